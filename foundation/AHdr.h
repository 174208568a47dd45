#pragma once
// The archive file header and the file table header.
#include "foundation/AGCT.h"

// 9 bytes: int32 version (102), uint8 number of volume files, int32 maximum volume size (-1 for none).
class TArchiveHeader : public TArchiveCustomHeader {
public:
    TArchiveHeader() { New(); }
    // Leaves the number of volume files as it is.
    void New() override;
    void SaveToStream(TStream& AStream) override;
    void LoadFromStream(TStream& AStream) override;

    int32_t MaxArchiveFileSize() const { return FMaxArchiveFileSize; }
    void SetMaxArchiveFileSize(int32_t AValue) { FMaxArchiveFileSize = AValue; }
    uint8_t NrArchiveFiles() const { return FNrArchiveFiles; }
    void SetNrArchiveFiles(uint8_t AValue) { FNrArchiveFiles = AValue; }

private:
    int32_t FMaxArchiveFileSize = -1;
    uint8_t FNrArchiveFiles = 0;
};

// 8 bytes: int32 version (103; 102 for a table read in that version), int32 number of entries.
class TArchiveFATHeader : public TArchiveCustomHeader {
public:
    TArchiveFATHeader() { New(); }
    void New() override;
    void SaveToStream(TStream& AStream) override;
    void LoadFromStream(TStream& AStream) override;

    int32_t NrFATEntries() const { return FNrFATEntries; }
    void SetNrFATEntries(int32_t AValue) { FNrFATEntries = AValue; }

private:
    int32_t FNrFATEntries = 0;
};
