/*
 * Stores and reloads the two fixed-size headers field by field. The base class goes first and the
 * derived fields follow in the same order, so a Save and its Load must change together or old
 * archives stop reading.
 */
#include "foundation/AHdr.h"

void TArchiveHeader::New()
{
    CorrectVersion = FVersion = 102;
    FMaxArchiveFileSize = -1;
}

void TArchiveHeader::SaveToStream(TStream& AStream)
{
    TArchiveCustomHeader::SaveToStream(AStream);
    // A single byte: TArchive::Rewrite refuses more than 255 volumes before it sets this count.
    ArchiveWrite(AStream, &FNrArchiveFiles, 1, "Write error.");
    ArchiveWrite(AStream, &FMaxArchiveFileSize, 4, "Write error.");
}

void TArchiveHeader::LoadFromStream(TStream& AStream)
{
    TArchiveCustomHeader::LoadFromStream(AStream);
    ArchiveRead(AStream, &FNrArchiveFiles, 1, "Read error.");
    ArchiveRead(AStream, &FMaxArchiveFileSize, 4, "Read error.");
}

void TArchiveFATHeader::New()
{
    CorrectVersion = FVersion = 103;
    FNrFATEntries = 0;
}

void TArchiveFATHeader::SaveToStream(TStream& AStream)
{
    TArchiveCustomHeader::SaveToStream(AStream);
    ArchiveWrite(AStream, &FNrFATEntries, 4, "Write error.");
}

void TArchiveFATHeader::LoadFromStream(TStream& AStream)
{
    TArchiveCustomHeader::LoadFromStream(AStream);
    ArchiveRead(AStream, &FNrFATEntries, 4, "Read error.");
}
