/*
 * Keeps an archive as an open stream, a header and a table, and turns table edits into a new file.
 * Adding and deleting touch the table and the state; Rewrite then builds a complete temporary
 * archive from old records and new sources, and ReplaceArchive renames it into place and reopens
 * it. Extraction checks an entry's record against the stream before decompressing it. The
 * functions at the end use TArchive for one-shot jobs: look-ups in the system archive, packing a
 * single file, and a self-removing temporary file.
 */
#include "foundation/Archive.h"

#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

const char* const SystemArchiveName = "ZJSYS.DAT";

namespace {
bool IsSlash(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The part after the last slash of either kind, and the part up to it.
QString NamePart(const QString& AFilename)
{
    // Walks back from the end, so "a\b/c.txt" gives "c.txt" and a text ending in a slash gives an
    // empty name.
    qsizetype i = AFilename.size();
    while (i > 0 && !IsSlash(AFilename[i - 1]))
        --i;
    return AFilename.mid(i);
}

QString FolderPart(const QString& AFilename)
{
    // The closing slash stays on: "a\b.txt" gives "a\". Callers that store the result strip it.
    return AFilename.left(AFilename.size() - NamePart(AFilename).size());
}

QString ToArchivePath(QString APath)
{
    return APath.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString ToDiskPath(QString APath)
{
    return APath.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString LookupName(const TArchiveFATEntry& AEntry)
{
    // An entry in the root has no separator before its name; "\name" would never match what
    // callers look up.
    return AEntry.Path().isEmpty() ? AEntry.Name() : AEntry.Path() + QLatin1Char('\\') + AEntry.Name();
}

int32_t CheckedInt32(int64_t AValue)
{
    // Positions and sizes go into the table as int32_t, so anything above 2147483647 raises here
    // instead of wrapping to a wrong offset.
    if (AValue < 0 || AValue > std::numeric_limits<int32_t>::max())
        throw ERangeError(QStringLiteral("Range check error"));
    return int32_t(AValue);
}

// The name with its extension (after the last "." of the file name) replaced, or AExt appended.
QString ChangeFileExt(const QString& AFilename, const QString& AExt)
{
    const qsizetype dot = AFilename.lastIndexOf(QLatin1Char('.'));
    const QString name = NamePart(AFilename);
    // A dot before the name part belongs to a folder. In "a.b/file" the dot is at 1 and the name
    // starts at 4, so the extension is appended; "x/data.arc" has its own replaced.
    if (dot < 0 || dot < AFilename.size() - name.size())
        return AFilename + AExt;
    return AFilename.left(dot) + AExt;
}

bool HasDrive(const QString& AText)
{
    return AText.size() >= 2 && AText[1] == QLatin1Char(':') && AText[0].isLetter();
}

// The stored path and name of an entry come from the file: an archive made elsewhere must not be able to
// place a file outside the folder it is extracted into.
void CheckExtractable(const TArchiveFATEntry& AEntry)
{
    const QString& path = AEntry.Path();
    const QString& name = AEntry.Name();
    bool bad = path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/')) || HasDrive(path);
    // Both slashes are made one kind before splitting, so ".." is found as a whole component:
    // "a/../b" is refused, "a..b" is not.
    for (const QString& part : QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
        bad = bad || part == QLatin1String("..");
    // The name must be a single component. An empty one or "." would stand for the folder itself.
    bad = bad || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || HasDrive(name) ||
          name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
    if (bad)
        throw EArchiveError(QStringLiteral("Invalid file name."));
}

void SyncFolder(const QString& AFolder)
{
    // A rename lasts through a power cut once the folder holding it has been synced. This is best
    // effort: a folder that cannot be opened is passed over.
    const int fd = ::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool RenameOver(const QString& AFrom, const QString& ATo)
{
    // rename() replaces the target in one step.
    return std::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) == 0;
}

TArchive::TArchive() = default;

TArchive::~TArchive()
{
    // Nothing is saved here; additions and deletions not yet put through ProcessChanges are
    // dropped.
    Close();
}

void TArchive::OpenStream(std::unique_ptr<TFragmentedStream> AStream, const QString& AFilename)
{
    try {
        Stream = std::move(AStream);
        FHeader.LoadFromStream(*Stream);
        FFAT.New();
        FFAT.LoadFromStream(*Stream);
        // Must be taken straight after the table is read: CheckRecord refuses records that start
        // before this position.
        FDataStart = Stream->Position();
    } catch (...) {
        // Resets everything filled so far, so that a half-read table cannot be used after the
        // exception.
        Stream.reset();
        FHeader.New();
        FFAT.New();
        FState = asNoFileLoaded;
        throw;
    }
    // The limit stored in the file replaces the one set before opening, so a later rewrite splits
    // the archive as before unless SetMaxArchiveFileSize is called after Open.
    FMaxArchiveFileSize = FHeader.MaxArchiveFileSize();
    FFilename = AFilename;
    FCancelCurrentOperation = false;
    FState = asFileLoaded;
}

void TArchive::Open(const QString& AFilename)
{
    Close();
    std::unique_ptr<TFragmentedStream> stream;
    try {
        stream = std::make_unique<TFragmentedStream>(AFilename, fmOpenRead | fmShareDenyNone, 0);
    } catch (...) {
        FFAT.New();
        FState = asNoFileLoaded;
        throw;
    }
    // Installed before OpenStream reads the header, so the handler is already in place for the
    // first reads.
    stream->SetOnDiskChange(FOnDiskChange);
    OpenStream(std::move(stream), AFilename);
}

void TArchive::OpenFromStream(TStream& AStream)
{
    Close();
    std::unique_ptr<TFragmentedStream> stream;
    try {
        stream = std::make_unique<TFragmentedMemoryStream>(AStream);
    } catch (...) {
        FFAT.New();
        FState = asNoFileLoaded;
        throw;
    }
    // The empty name marks an archive without a file of its own; Rewrite tests for it and raises.
    OpenStream(std::move(stream), QString());
}

void TArchive::New(const QString& AFilename)
{
    Close();
    Stream = std::make_unique<TFragmentedStream>(AFilename, fmCreate, FMaxArchiveFileSize);
    Stream->SetOnDiskChange(FOnDiskChange);
    FFilename = AFilename;
    FHeader.New();
    // FHeader.New has just put the limit back to -1, while FMaxArchiveFileSize survives Close, so
    // it is copied in again.
    FHeader.SetMaxArchiveFileSize(FMaxArchiveFileSize);
    FFAT.New();
    FCancelCurrentOperation = false;
    // Save returns at once in the state asNoFileLoaded, so the state has to change before the
    // call.
    FState = asFileModified;
    Save();
}

void TArchive::Save()
{
    if (FState == asNoFileLoaded)
        return;
    Stream->Seek(0, TSeekOrigin::soBeginning);
    FHeader.SaveToStream(*Stream);
    FFAT.SaveToStream(*Stream);
    // The table's length may differ from the last time, and CheckRecord needs the current end of
    // it.
    FDataStart = Stream->Position();
    FState = asFileLoaded;
}

void TArchive::Close()
{
    if (FState == asNoFileLoaded)
        return;
    // Pending changes are lost with the table. The volume limit, compression mode and handlers
    // stay for the next New or Open.
    FState = asNoFileLoaded;
    Stream.reset();
    FHeader.New();
    FFAT.New();
}

void TArchive::AddFile(const QString& APath, const QString& AFilename)
{
    const QString diskFile = ToDiskPath(AddTrailingBackslash(APath) + RemoveLeadingBackslash(AFilename));
    const QFileInfo info(diskFile);
    if (!info.isFile())
        throw EArchiveError(QStringLiteral("File not found."));
    const QString name = NamePart(AFilename);
    // "docs/a.txt" is stored as path "docs" and name "a.txt".
    const QString path = RemoveTrailingBackslash(ToArchivePath(FolderPart(AFilename)));
    const int32_t existing = FilenameToIndex(path.isEmpty() ? name : path + QLatin1Char('\\') + name);
    if (existing >= 0)
        FFAT.DeleteFile(existing);
    int64_t size = 0;
    {
        TFileStream file(diskFile, fmOpenRead | fmShareDenyNone);
        // Just the size is taken now. Rewrite opens the file again by its physical name, so it
        // must still be there when ProcessChanges runs.
        size = file.Size();
    }
    FFAT.AddFile(name, path, diskFile, CheckedInt32(size), FCompressMode);
    FState = asFileModified;
}

void TArchive::AddFileStreamAndSave(const QString& APath, const QString& AFilename, TStream& AStream)
{
    const QString physical = AddTrailingBackslash(APath) + RemoveLeadingBackslash(AFilename);
    // Rewrite compresses from the current position to the end, so going back to 0 stores the
    // stream whole.
    AStream.SetPosition(0);
    const int64_t size = AStream.Size();
    FFAT.AddFile(NamePart(AFilename), RemoveTrailingBackslash(ToArchivePath(FolderPart(AFilename))), physical,
                 CheckedInt32(size), FCompressMode);
    // Rewrite reads each entry marked aAdd from this one stream, so no addition from AddFile may
    // be pending here.
    Rewrite(&AStream);
}

void TArchive::DeleteFile(int32_t AIndex)
{
    FCancelCurrentOperation = false;
    FFAT.DeleteFile(AIndex);
    // The record's bytes stay in the file until ProcessChanges writes an archive without them.
    FState = asFileModified;
}

void TArchive::DeleteAll()
{
    FCancelCurrentOperation = false;
    FFAT.DeleteAll();
    FState = asFileModified;
}

void TArchive::ProcessChanges()
{
    // Without a source stream, each addition is read from its own file on disk.
    Rewrite(nullptr);
}

std::unique_ptr<TCompressor> TArchive::CompressorFor(const TArchiveFATEntry& AEntry) const
{
    std::unique_ptr<TCompressor> compressor = CreateCompressor(AEntry.CompressMode());
    // The mode comes from the table, so an archive may name one for which no compressor can be
    // created.
    if (!compressor)
        throw EArchiveError(QStringLiteral("Unknown compression type."));
    if (FOnFileProgress)
        compressor->SetOnProgress(FOnFileProgress);
    return compressor;
}

void TArchive::Rewrite(TStream* ASource)
{
    // Clears a cancel left from an earlier operation, which would otherwise stop this one at its
    // first entry.
    FCancelCurrentOperation = false;
    if (FState == asNoFileLoaded)
        return;
    // An archive read from a caller's stream has no file to take the place of.
    if (FFilename.isEmpty())
        throw EArchiveError(QStringLiteral("Write error."));
    // Further volumes take their names from the first one's; with volumes about, the temporary archive
    // keeps the whole name as its stem, so its volumes never meet those still being read.
    const int32_t oldVolumes = Stream->NrFragments();
    const bool volumes = FMaxArchiveFileSize > 0 || oldVolumes > 1;
    // "games.dat" is built as "games.$T$" when single, and as "games.dat.$T$" when volumes are
    // involved.
    const QString tempName =
        volumes ? FFilename + QStringLiteral(".$T$") : ChangeFileExt(FFilename, QStringLiteral(".$T$"));
    int32_t newVolumes = 1;
    try {
        TFragmentedStream dest(tempName, fmCreate, FMaxArchiveFileSize);
        dest.SetOnDiskChange(FOnDiskChange);
        // This first pass reserves the room. Positions and packed sizes are known only after the
        // records are written, so header and table are written again over the same bytes below;
        // both passes must take equal length, or the first record is overwritten.
        FHeader.SaveToStream(dest);
        FFAT.SaveToStream(dest);
        const int32_t count = FFAT.Count();
        for (int32_t i = 0; i < count; ++i) {
            // Tested before each entry, so a cancel made during one takes effect at the next. The
            // exception passes through the handler below, which removes the temporary volumes.
            if (FCancelCurrentOperation)
                throw EAbort(QStringLiteral("Operation aborted"));
            TArchiveFATEntry& entry = *FFAT.GetFATEntry(i);
            if (FOnProgress)
                FOnProgress(i, count, entry.Name());
            if (entry.Action() == aAdd) {
                const int32_t position = CheckedInt32(dest.Position());
                entry.SetPosition(position);
                std::unique_ptr<TBufferedFileStream> file;
                TStream* source = ASource;
                if (!source) {
                    file =
                        std::make_unique<TBufferedFileStream>(entry.PhysicalFilename(), fmOpenRead | fmShareDenyNone);
                    source = file.get();
                }
                CompressorFor(entry)->CompressStream(*source, dest, CheckedInt32(source->Size() - source->Position()));
                // The packed size is the distance the target moved: from 500 to 740 makes 240.
                entry.SetSizeInArchive(CheckedInt32(dest.Position() - position));
            } else if (entry.Action() == aNothing) {
                // Check and seek use the entry's position in the old archive, so both must come
                // before SetPosition gives it the new one. The packed bytes are copied as they
                // are, without being decompressed.
                CheckRecord(entry);
                const int32_t position = CheckedInt32(dest.Position());
                Stream->Seek(entry.Position(), TSeekOrigin::soBeginning);
                CopyStreamBytes(*Stream, dest, entry.SizeInArchive());
                entry.SetPosition(position);
            } else {
                throw EArchiveError(QStringLiteral("Invalid action."));
            }
            entry.SetAction(aNothing);
        }
        dest.Seek(0, TSeekOrigin::soBeginning);
        newVolumes = dest.NrFragments();
        // The header keeps the count in one byte; 256 would be stored as 0.
        if (newVolumes > 255)
            throw ERangeError(QStringLiteral("Range check error"));
        FHeader.SetNrArchiveFiles(uint8_t(newVolumes));
        FHeader.SaveToStream(dest);
        FFAT.SaveToStream(dest);
        if (FOnProgress)
            FOnProgress(count, count, QStringLiteral("Ready."));
        // Nothing of the archive is touched before every byte of its successor is on the disk.
        if (!dest.Finish())
            throw EArchiveError(QStringLiteral("Write error."));
    } catch (...) {
        // Nor is anything of a successor that could not be written left behind.
        for (int32_t k = 0; k == 0 || QFileInfo::exists(TFragmentedStream::FragmentName(tempName, k)); ++k)
            QFile::remove(TFragmentedStream::FragmentName(tempName, k));
        throw;
    }
    // The target stream went out of scope with the try block, so the temporary volumes are closed
    // before they are renamed.
    ReplaceArchive(tempName, oldVolumes, newVolumes);
}

void TArchive::ReplaceArchive(const QString& ATempName, int32_t AOldVolumes, int32_t ANewVolumes)
{
    const QString filename = FFilename;
    // Releases the old volumes before others take their names.
    Close();
    // Further volumes first, the first volume (which says how many there are) last. Only the first
    // volume's replacement is a single step.
    bool ok = true;
    // Stops at the first failure, which also keeps the first volume from being replaced.
    for (int32_t k = 1; ok && k < ANewVolumes; ++k)
        ok = RenameOver(TFragmentedStream::FragmentName(ATempName, k), TFragmentedStream::FragmentName(filename, k));
    ok = ok && RenameOver(ATempName, filename);
    if (ok) {
        // Volumes the new archive no longer needs: going from 4 to 2 removes numbers 2 and 3.
        for (int32_t k = ANewVolumes; k < AOldVolumes; ++k)
            QFile::remove(TFragmentedStream::FragmentName(filename, k));
        SyncFolder(QFileInfo(filename).absolutePath());
    }
    // Reopened after success and failure alike, so table and positions come from what is on the
    // disk; a failed rename is reported afterwards.
    Open(filename);
    if (!ok)
        throw EArchiveError(QStringLiteral("Write error."));
}

int32_t TArchive::FilenameToIndex(const QString& AFilename) const
{
    // The first match wins. Slashes are not converted here, so a name with a folder must be given
    // with backslashes.
    for (int32_t i = 0; i < FFAT.Count(); ++i)
        if (SameText(LookupName(*FFAT.GetFATEntry(i)), AFilename))
            return i;
    return -1;
}

void TArchive::CheckRecord(const TArchiveFATEntry& AEntry) const
{
    if (!Stream)
        throw EArchiveError(QStringLiteral("Read error."));
    // The numbers come from the file: a record must lie between the end of the table and the end of the
    // data, or a damaged or crafted archive hands out its own header and table as the entry's content.
    const int64_t position = AEntry.Position();
    const int64_t size = AEntry.SizeInArchive();
    // With the table ending at 200 and 1000 bytes in all, a record at 900 may hold 100 bytes but
    // not 101. The sum is made in 64 bits, so two large values cannot wrap round and pass.
    if (position < FDataStart || size < 0 || position + size > Stream->Size())
        throw EArchiveError(QStringLiteral("Read error."));
}

const TArchiveFATEntry& TArchive::ExtractableEntry(int32_t AIndex) const
{
    const TArchiveFATEntry* entry = FFAT.GetFATEntry(AIndex);
    if (!entry)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
    CheckRecord(*entry);
    return *entry;
}

void TArchive::ExtractFileToStream(TStream& AStream, int32_t AIndex)
{
    FCancelCurrentOperation = false;
    const TArchiveFATEntry* entry = &ExtractableEntry(AIndex);
    std::unique_ptr<TCompressor> compressor = CompressorFor(*entry);
    Stream->Seek(entry->Position(), TSeekOrigin::soBeginning);
    compressor->DecompressStream(*Stream, AStream, entry->SizeInArchive());
    compressor.reset();
    // Bytes already decompressed remain in AStream; ExtractToFile throws them away with its
    // temporary file.
    if (FCancelCurrentOperation)
        throw EAbort(QStringLiteral("Operation aborted"));
}

void TArchive::ExtractToFile(const QString& ADestFilename, int32_t AIndex)
{
    // A refused entry leaves no file behind, and one that fails on the way leaves a file of that name as it
    // was: the entry is written beside it and takes its name only when whole.
    CompressorFor(ExtractableEntry(AIndex));
    const QString tempName = ADestFilename + QStringLiteral(".$T$");
    try {
        TBufferedFileStream dest(tempName, fmCreate);
        ExtractFileToStream(dest, AIndex);
        // A full disk must not pass for a file extracted whole.
        if (!dest.FlushToDisk())
            throw EArchiveError(QStringLiteral("Write error."));
    } catch (...) {
        QFile::remove(tempName);
        throw;
    }
    // The temporary file was closed at the end of the try block, so its full content is in place
    // before it gets the name.
    if (!RenameOver(tempName, ADestFilename)) {
        QFile::remove(tempName);
        throw EArchiveError(QStringLiteral("Write error."));
    }
}

void TArchive::ExtractFile(const QString& ADestDir, int32_t AIndex)
{
    const TArchiveFATEntry* entry = FFAT.GetFATEntry(AIndex);
    if (!entry)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
    // Both checks come before mkpath, so a refused entry does not even create a folder.
    CheckExtractable(*entry);
    CheckRecord(*entry);
    QString folder = ADestDir;
    // Without subdirectories all entries land in ADestDir itself, and of two with equal names the
    // later one replaces the earlier.
    if (FRecurseSubdirectories && !entry->Path().isEmpty())
        folder = QDir(ADestDir).filePath(ToDiskPath(entry->Path()));
    QDir().mkpath(folder);
    ExtractToFile(QDir(folder).filePath(entry->Name()), AIndex);
}

void TArchive::ExtractAll(const QString& ADestDir)
{
    // The first entry that fails ends the run; files extracted before it remain.
    for (int32_t i = 0; i < FFAT.Count(); ++i)
        ExtractFile(ADestDir, i);
}

void TArchive::Extract(const QString& ADestDir, const QString& AFileSpec)
{
    // Goes on after a match, since the same name may occur in several folders.
    for (int32_t i = 0; i < FFAT.Count(); ++i)
        if (SameText(FFAT.GetFATEntry(i)->Name(), AFileSpec))
            ExtractFile(ADestDir, i);
}

void TArchive::SetMaxArchiveFileSize(int32_t AValue)
{
    // The two values can differ: Close puts the header back to -1 while the field keeps its limit.
    // With no archive open the new value just waits for New.
    if (AValue != FMaxArchiveFileSize || AValue != FHeader.MaxArchiveFileSize()) {
        FMaxArchiveFileSize = AValue;
        FHeader.SetMaxArchiveFileSize(AValue);
        if (FState != asNoFileLoaded)
            FState = asFileModified;
    }
}

int64_t TArchive::FileSize() const
{
    return FState == asNoFileLoaded || !Stream ? 0 : Stream->Size();
}

void TArchive::SetOnDiskChange(TDiskChangeEvent AValue)
{
    FOnDiskChange = std::move(AValue);
    // The open stream holds its own handler, so it is told as well; the field serves streams made
    // later.
    if (Stream)
        Stream->SetOnDiskChange(FOnDiskChange);
}

namespace {
bool& SystemArchiveSetAside()
{
    // One flag for the whole process, kept inside a function so that it is reached through this
    // accessor.
    static bool aside = false;
    return aside;
}
} // namespace

void SetAsideSystemArchive(bool aside)
{
    SystemArchiveSetAside() = aside;
}

bool IsSystemArchiveSetAside()
{
    return SystemArchiveSetAside();
}

bool ExtractFromSystemArchive(const QString& AName, TStream& AStream)
{
    // The flag is tested first, so the program's folder is not asked for once the archive is set
    // aside.
    return !SystemArchiveSetAside() && ExtractFromSystemArchiveIn(ProgramFolder(), AName, AStream);
}

bool ExtractFromSystemArchiveIn(const QString& folder, const QString& AName, TStream& AStream)
{
    const QString file = QDir(folder).filePath(QString::fromLatin1(SystemArchiveName));
    // Open would raise for a missing file, whereas callers expect a plain false.
    if (!QFileInfo(file).isFile())
        return false;
    TArchive archive;
    archive.Open(file);
    // Stored paths use backslashes, so "wizard/a.bmp" has to become "wizard\a.bmp" to be found.
    const int32_t index = archive.FilenameToIndex(ToArchivePath(AName));
    if (index < 0)
        return false;
    archive.ExtractFileToStream(AStream, index);
    return true;
}

void ArchiveOneFile(const QString& AArchive, const QString& AFile)
{
    const QFileInfo info(AFile);
    TArchive archive;
    // Starts from an empty archive, replacing what AArchive held; the file's data follows with
    // ProcessChanges.
    archive.New(AArchive);
    archive.SetCompressMode(cmGZip);
    // The bare file name puts the entry in the root, without the folder it came from.
    archive.AddFile(info.absolutePath(), info.fileName());
    archive.ProcessChanges();
    archive.Close();
}

TTemporaryArchive::TTemporaryArchive()
{
    QTemporaryFile unique(QDir::tempPath() + QStringLiteral("/~XXXXXX"));
    // The QTemporaryFile object ends with this constructor; with automatic removal on, the file
    // would go with it and the name would no longer be reserved.
    unique.setAutoRemove(false);
    if (unique.open())
        FPath = unique.fileName();
}

TTemporaryArchive::~TTemporaryArchive()
{
    if (!FPath.isEmpty())
        QFile::remove(FPath);
}
