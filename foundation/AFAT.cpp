/*
 * Keeps the table of stored files in memory and moves it to and from a stream. The header goes
 * first in both directions, because it carries the entry count and the version that selects the
 * text format of each entry. An entry's fields are then written and read in one fixed order, with
 * stream failures raised as exceptions. The listing lines and their headings share the same column
 * widths.
 */
#include "foundation/AFAT.h"

#include "foundation/CStream.h"

namespace {
constexpr int32_t ShortStringVersion = 102;

void WriteText(const QString& AText, TStream& AStream, int32_t AVersion)
{
    if (AVersion == ShortStringVersion)
        StreamWriteShortString(AText, AStream);
    else
        StreamWriteUnicodeString(AText, AStream);
}

void ReadText(TStream& AStream, QString& AText, int32_t AVersion)
{
    if (AVersion == ShortStringVersion)
        StreamReadShortString(AStream, AText);
    else
        StreamReadUnicodeString(AStream, AText);
}

QString ModeText(uint8_t AMode)
{
    switch (AMode) {
    case cmStore:
        return QStringLiteral("Store");
    case cmFast:
        return QStringLiteral("Fast");
    case cmGood:
        return QStringLiteral("Good");
    default:
        return QStringLiteral("Unknown");
    }
}
} // namespace

void TArchiveFATEntry::SaveToStream(TStream& AStream, int32_t AVersion)
{
    WriteText(FName, AStream, AVersion);
    WriteText(FPath, AStream, AVersion);
    // The four numeric fields take 4 + 4 + 4 + 1 = 13 bytes, copied straight from memory.
    // LoadFromStream has to keep the same order and sizes. The physical file name, action and user
    // data are not stored.
    ArchiveWrite(AStream, &FSize, 4, "Write error : Size.");
    ArchiveWrite(AStream, &FPosition, 4, "Write error : Position.");
    ArchiveWrite(AStream, &FSizeInArchive, 4, "Write error : SizeInArchive.");
    ArchiveWrite(AStream, &FCompressMode, 1, "Write error : CompressMode.");
}

void TArchiveFATEntry::LoadFromStream(TStream& AStream, int32_t AVersion)
{
    // An entry read from an archive already has its data there, so nothing is pending for it.
    FAction = aNothing;
    ReadText(AStream, FName, AVersion);
    ReadText(AStream, FPath, AVersion);
    ArchiveRead(AStream, &FSize, 4, "Read error : Size.");
    ArchiveRead(AStream, &FPosition, 4, "Read error : Position.");
    ArchiveRead(AStream, &FSizeInArchive, 4, "Read error : SizeInArchive.");
    ArchiveRead(AStream, &FCompressMode, 1, "Read error : CompressMode.");
}

QString TArchiveFATEntry::AsString() const
{
    // The packed size as a percentage of the original: 50 of 200 bytes gives 25%. An empty file
    // shows 0% and avoids a division by zero.
    const QString ratio = FSize <= 0
                              ? QStringLiteral("0%")
                              : QString::number(Round(double(FSizeInArchive) / double(FSize) * 100)) + QLatin1Char('%');
    // The widths add up to 13 + 15 + 8 + 9 + 9 + 9 + 6 = 69 and must match DisplayHeader1. Padding
    // does not cut, so a longer name shifts the columns after it.
    return PadRight(UpperCase(FName), 13) + PadRight(UpperCase(FPath), 15) + PadLeft(ModeText(FCompressMode), 8) +
           PadLeft(QString::number(FPosition), 9) + PadLeft(QString::number(FSize), 9) +
           PadLeft(QString::number(FSizeInArchive), 9) + PadLeft(ratio, 6);
}

void TArchiveFAT::New()
{
    FATEntries.clear();
    FHeader.New();
}

TArchiveFATEntry* TArchiveFAT::GetFATEntry(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    return FATEntries[size_t(AIndex)].get();
}

TArchiveFATEntry* TArchiveFAT::AddFile(const QString& AFilename, const QString& APath, const QString& APhysicalFilename,
                                       int32_t ASize, uint8_t ACompressMode)
{
    auto entry = std::make_unique<TArchiveFATEntry>();
    entry->SetAction(aAdd);
    entry->SetName(AFilename);
    entry->SetPath(APath);
    entry->SetSize(ASize);
    entry->SetPhysicalFilename(APhysicalFilename);
    entry->SetCompressMode(ACompressMode);
    FATEntries.push_back(std::move(entry));
    // The table owns the entry. The pointer survives later additions, since the vector moves only
    // the unique_ptrs, and ends with DeleteFile or New.
    return FATEntries.back().get();
}

void TArchiveFAT::DeleteFile(int32_t AIndex)
{
    // Entries after the removed one move down by one index.
    if (GetFATEntry(AIndex))
        FATEntries.erase(FATEntries.begin() + AIndex);
}

void TArchiveFAT::SaveToStream(TStream& AStream)
{
    // The count is set just before saving, because LoadFromStream reads exactly that many entries.
    FHeader.SetNrFATEntries(Count());
    FHeader.SaveToStream(AStream);
    for (const auto& entry : FATEntries)
        entry->SaveToStream(AStream, FHeader.Version());
}

void TArchiveFAT::LoadFromStream(TStream& AStream)
{
    FHeader.LoadFromStream(AStream);
    for (int32_t i = 0; i < FHeader.NrFATEntries(); ++i) {
        // The entry joins the table before it is read, so after a read error the table also holds
        // the one being read.
        FATEntries.push_back(std::make_unique<TArchiveFATEntry>());
        FATEntries.back()->LoadFromStream(AStream, FHeader.Version());
    }
}

QString TArchiveFAT::DisplayHeader1()
{
    return PadRight(QStringLiteral("Name"), 13) + PadRight(QStringLiteral("Path"), 15) +
           PadLeft(QStringLiteral("Mode"), 8) + PadLeft(QStringLiteral("Position"), 9) +
           PadLeft(QStringLiteral("Size"), 9) + PadLeft(QStringLiteral("Packed"), 9) +
           PadLeft(QStringLiteral("Ratio"), 6);
}

QString TArchiveFAT::DisplayHeader2()
{
    return QString(70, QLatin1Char('-'));
}
