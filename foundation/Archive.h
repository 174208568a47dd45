#pragma once
// The system's own container file: volume header, archive header, file table, then the compressed
// records of the stored files, optionally over several volume files. Used for the read-only system data
// archive ZJSYS.DAT and for the files the program writes itself (backups, uploads).
// Changes are never written in place: additions and deletions gather in the table, and ProcessChanges
// writes the whole archive into a temporary file that then takes the archive's place.
#include "foundation/AFAT.h"
#include "foundation/FStream.h"

#include <functional>
#include <memory>

enum TArchiveState : uint8_t { asNoFileLoaded = 0, asFileLoaded = 1, asFileModified = 2 };

using TArchiveProgressEvent =
    std::function<void(int32_t ACurrentFileNr, int32_t ATotalNrFiles, const QString& AFilename)>;

class TArchive {
public:
    TArchive();
    ~TArchive();
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    // Failures pass on with the archive closed.
    void Open(const QString& AFilename);
    // An archive held in AStream from its position 0; the stream stays the caller's.
    void OpenFromStream(TStream& AStream);
    // Creates AFilename as an empty archive (header and table only).
    void New(const QString& AFilename);
    // Writes header and table at the start; no file data (those come with ProcessChanges).
    void Save();
    void Close();

    // Adds the disk file APath + AFilename under the entry path and name taken from AFilename (either
    // slash separates); an entry of the same name is replaced. Raises EArchiveError "File not found.".
    void AddFile(const QString& APath, const QString& AFilename);
    // Adds one entry read from AStream and rewrites the archive at once.
    void AddFileStreamAndSave(const QString& APath, const QString& AFilename, TStream& AStream);
    void DeleteFile(int32_t AIndex);
    void DeleteAll();
    // Rewrites the archive with the pending additions and deletions into a temporary file, puts it on the
    // disk, and only then lets it take the archive's name; any failure leaves the archive as it was and
    // raises. A cancel (EAbort) leaves it as well.
    void ProcessChanges();

    // Index of the entry whose "path\name" (or name alone for the root) equals AFilename, the case of A
    // to Z ignored; -1 when there is none.
    int32_t FilenameToIndex(const QString& AFilename) const;
    // Writes the uncompressed bytes of the entry at AStream's position. Raises EArchiveError "Unknown
    // compression type." for a mode this program does not know, and "Read error." for an entry whose
    // record does not lie between the end of the table and the end of the data.
    void ExtractFileToStream(TStream& AStream, int32_t AIndex);
    // An entry refused as above creates no file.
    void ExtractToFile(const QString& ADestFilename, int32_t AIndex);
    // Into ADestDir, inside the entry's folder when RecurseSubdirectories. An entry whose path or name is
    // absolute, names a drive or climbs out with ".." is refused with EArchiveError "Invalid file name.",
    // so a crafted archive cannot write outside ADestDir.
    void ExtractFile(const QString& ADestDir, int32_t AIndex);
    void ExtractAll(const QString& ADestDir);
    // Every entry whose name (not path) equals AFileSpec, the case of A to Z ignored; no wildcards.
    void Extract(const QString& ADestDir, const QString& AFileSpec);
    void CancelCurrentOperation() { FCancelCurrentOperation = true; }

    TArchiveState State() const { return FState; }
    bool RecurseSubdirectories() const { return FRecurseSubdirectories; }
    void SetRecurseSubdirectories(bool AValue) { FRecurseSubdirectories = AValue; }
    TCompressMode CompressMode() const { return FCompressMode; }
    void SetCompressMode(TCompressMode AValue) { FCompressMode = AValue; }
    int32_t MaxArchiveFileSize() const { return FMaxArchiveFileSize; }
    void SetMaxArchiveFileSize(int32_t AValue);
    int64_t FileSize() const;
    const QString& Filename() const { return FFilename; }
    int32_t NrArchiveFiles() const { return FHeader.NrArchiveFiles(); }
    const TDiskChangeEvent& OnDiskChange() const { return FOnDiskChange; }
    void SetOnDiskChange(TDiskChangeEvent AValue);
    const TArchiveProgressEvent& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TArchiveProgressEvent AValue) { FOnProgress = std::move(AValue); }
    const TProgressEvent& OnFileProgress() const { return FOnFileProgress; }
    void SetOnFileProgress(TProgressEvent AValue) { FOnFileProgress = std::move(AValue); }

    const TArchiveFAT& FAT() const { return FFAT; }
    const TArchiveHeader& Header() const { return FHeader; }

private:
    void OpenStream(std::unique_ptr<TFragmentedStream> AStream, const QString& AFilename);
    std::unique_ptr<TCompressor> CompressorFor(const TArchiveFATEntry& AEntry) const;
    void CheckRecord(const TArchiveFATEntry& AEntry) const;
    const TArchiveFATEntry& ExtractableEntry(int32_t AIndex) const;
    void Rewrite(TStream* ASource);
    void ReplaceArchive(const QString& ATempName, int32_t AOldVolumes, int32_t ANewVolumes);

    TArchiveHeader FHeader;
    TArchiveFAT FFAT;
    TArchiveState FState = asNoFileLoaded;
    bool FCancelCurrentOperation = false;
    bool FRecurseSubdirectories = true;
    TCompressMode FCompressMode = cmGZip;
    int32_t FMaxArchiveFileSize = -1;
    TDiskChangeEvent FOnDiskChange;
    TArchiveProgressEvent FOnProgress;
    TProgressEvent FOnFileProgress;
    std::unique_ptr<TFragmentedStream> Stream;
    // Where the records begin: the stream position after the table as it was read or written.
    int64_t FDataStart = 0;
    QString FFilename;
};

// Gives the file AFrom the name ATo in one step, replacing a file of that name: at every moment the name
// holds a whole file. False when the rename failed (both files then stay as they were).
bool RenameOver(const QString& AFrom, const QString& ATo);

// Writes a GZip archive at AArchive that holds the one file AFile (the way backups store a tournament).
void ArchiveOneFile(const QString& AArchive, const QString& AFile);

// A uniquely named file in the temporary folder for an archive that must not outlive its use (it may hold
// players' personal data): removed when the object goes, whichever way. Path() is empty when no file could
// be made.
class TTemporaryArchive {
public:
    TTemporaryArchive();
    ~TTemporaryArchive();
    TTemporaryArchive(const TTemporaryArchive&) = delete;
    TTemporaryArchive& operator=(const TTemporaryArchive&) = delete;
    const QString& Path() const { return FPath; }

private:
    QString FPath;
};

// The system data archive's file name; it lies in the program's folder.
extern const char* const SystemArchiveName;

// Extracts the member AName ("folder\name" or "folder/name") of ZJSYS.DAT in the program's folder into
// AStream at its position. False when the archive or the member is missing, or the archive is set aside; a
// damaged archive raises.
bool ExtractFromSystemArchive(const QString& AName, TStream& AStream);
// The same from ZJSYS.DAT in folder, whether set aside or not: for work that runs beside the start, before the
// program's folder can be asked for and before the archive's check has said whether it is set aside.
bool ExtractFromSystemArchiveIn(const QString& folder, const QString& AName, TStream& AStream);

// Sets the system data archive aside for the rest of the run (or takes it back): every look-up then finds
// nothing, as when the file is missing. The start sets aside an archive it found damaged, after saying so,
// so that nothing later trips over it.
void SetAsideSystemArchive(bool aside = true);
bool IsSystemArchiveSetAside();
