#pragma once
// The archive's file allocation table: a table header and one entry per stored file.
#include "foundation/AHdr.h"
#include "foundation/CBasic.h"

#include <memory>
#include <vector>

class TArchiveFATEntry {
public:
    // Version 102 stores name and path as short strings, every other version as UTF-16 strings; each
    // numeric field reports its own error ("Write error : Size." and so on).
    void SaveToStream(TStream& AStream, int32_t AVersion);
    void LoadFromStream(TStream& AStream, int32_t AVersion);
    // One listing line: name, path, mode, position, size, packed size and ratio in fixed columns.
    QString AsString() const;

    const QString& Name() const { return FName; }
    void SetName(const QString& AValue) { FName = AValue; }
    // Folder inside the archive, backslashes, no leading or trailing one; empty for the root.
    const QString& Path() const { return FPath; }
    void SetPath(const QString& AValue) { FPath = AValue; }
    int32_t Size() const { return FSize; }
    void SetSize(int32_t AValue) { FSize = AValue; }
    // Offset of the record, counted after the volume header.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t AValue) { FPosition = AValue; }
    int32_t SizeInArchive() const { return FSizeInArchive; }
    void SetSizeInArchive(int32_t AValue) { FSizeInArchive = AValue; }
    // The stored byte; values outside TCompressMode come from damaged or newer archives.
    uint8_t CompressMode() const { return FCompressMode; }
    void SetCompressMode(uint8_t AValue) { FCompressMode = AValue; }
    const QString& PhysicalFilename() const { return FPhysicalFilename; }
    void SetPhysicalFilename(const QString& AValue) { FPhysicalFilename = AValue; }
    TAction Action() const { return FAction; }
    void SetAction(TAction AValue) { FAction = AValue; }
    void* UserData() const { return FUserData; }
    void SetUserData(void* AValue) { FUserData = AValue; }

private:
    QString FName;
    QString FPath;
    int32_t FSize = 0;
    int32_t FPosition = 0;
    int32_t FSizeInArchive = 0;
    uint8_t FCompressMode = cmGood;
    QString FPhysicalFilename;
    TAction FAction = aNothing;
    void* FUserData = nullptr;
};

class TArchiveFAT {
public:
    // Frees every entry; the header goes back to the current version.
    void New();
    int32_t Count() const { return int32_t(FATEntries.size()); }
    // None for an index outside the table.
    TArchiveFATEntry* GetFATEntry(int32_t AIndex) const;
    TArchiveFATEntry* Files(int32_t AIndex) const { return GetFATEntry(AIndex); }
    // Appends a pending entry; it does not look for one of the same name.
    TArchiveFATEntry* AddFile(const QString& AFilename, const QString& APath, const QString& APhysicalFilename,
                              int32_t ASize, uint8_t ACompressMode);
    // An invalid index does nothing.
    void DeleteFile(int32_t AIndex);
    void DeleteAll() { New(); }
    void SaveToStream(TStream& AStream);
    // Appends what it reads to the table as it stands.
    void LoadFromStream(TStream& AStream);
    static QString DisplayHeader1();
    static QString DisplayHeader2();

    const TArchiveFATHeader& Header() const { return FHeader; }

private:
    std::vector<std::unique_ptr<TArchiveFATEntry>> FATEntries;
    TArchiveFATHeader FHeader;
};
