/*
 * Stores label-sheet definitions as small binary records and keeps the loaded ones in a list that
 * owns them. InitLabelManager points the shared list at the label folder and calls Load, which
 * gives each definition its path before reading it. Callers change the definitions in place
 * through the pointers they get, and the changes reach the disk only through a save. Such a
 * pointer lasts until its definition is deleted or the list is cleared or loaded again.
 */
#include "reports/framework/LabelManager.h"

#include "foundation/CStream.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <cstdint>

namespace {
// Written in front of every record; readers take it as it comes, so files of other versions load alike.
const char* const LabelFileMagic = "OL1.0";
} // namespace

// --- TLabelData ---

void TLabelData::LoadFromFile(const QString& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    ReadLabelData(stream);
}

void TLabelData::SaveToFile(const QString& fileName)
{
    TFileStream stream(fileName, fmCreate);
    WriteLabelData(stream);
}

void TLabelData::Save()
{
    if (!FFilename.isEmpty())
        SaveToFile(FFilename);
}

void TLabelData::ReadLabelData(TStream& stream)
{
    QByteArray text;
    // The second read replaces the first, so the leading mark is dropped and text ends up holding
    // the name.
    StreamReadAnsiString(stream, text);
    StreamReadAnsiString(stream, text);
    // Everything is read before anything is kept: a file that ends early leaves the definition as it was.
    int32_t numbers[10];
    // Ten 32-bit integers, 40 bytes, matched to the fields by position alone; the order must stay
    // that of WriteLabelData.
    for (int32_t& number : numbers)
        number = stream.ReadValue<int32_t>();
    FName = FromWindows1252(text);
    FNrHorzLabels = numbers[0];
    FNrVertLabels = numbers[1];
    FLabelWithMM = numbers[2];
    FLabelHeightMM = numbers[3];
    FMarginLeftMM = numbers[4];
    FMarginTopMM = numbers[5];
    FMarginRightMM = numbers[6];
    FMarginBottomMM = numbers[7];
    FSpaceBetweenLabelsHorzMM = numbers[8];
    FSpaceBetweenLabelsVertMM = numbers[9];
}

void TLabelData::WriteLabelData(TStream& stream) const
{
    StreamWriteAnsiString(QByteArray(LabelFileMagic), stream);
    StreamWriteAnsiString(ToWindows1252(FName), stream);
    for (const int number : {FNrHorzLabels, FNrVertLabels, FLabelWithMM, FLabelHeightMM, FMarginLeftMM, FMarginTopMM,
                             FMarginRightMM, FMarginBottomMM, FSpaceBetweenLabelsHorzMM, FSpaceBetweenLabelsVertMM})
        stream.WriteValue(int32_t(number));
}

// --- TLabelManager ---

TLabelManager::TLabelManager() = default;

TLabelManager::~TLabelManager() = default;

void TLabelManager::Load()
{
    const QDir folder(FDirectory.isEmpty() ? ProgramFolder() : FDirectory);
    ClearLabelDefinitions();
    // Hidden and system files count too. The sorting fixes the index each definition gets.
    const QStringList entries = folder.entryList({QStringLiteral("*.oll")}, QDir::Files | QDir::Hidden | QDir::System,
                                                 QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        auto data = std::make_unique<TLabelData>();
        // Set before reading because LoadFromFile leaves it alone; Save and Delete later use this
        // path.
        data->FFilename = folder.filePath(entry);
        try {
            data->LoadFromFile(data->FFilename);
        } catch (const std::exception&) {
            // The half-made definition is freed here and the remaining files still load.
            continue;
        }
        FLabels.push_back(std::move(data));
    }
}

void TLabelManager::ClearLabelDefinitions()
{
    FLabels.clear();
}

TLabelData* TLabelManager::GetLabels(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FLabels[size_t(index)].get();
}

int TLabelManager::GetLabelIndexByName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FLabels[size_t(i)]->FName, name))
            return i;
    return -1;
}

TLabelData* TLabelManager::GetLabelByName(const QString& name) const
{
    // A name that is not found gives -1, which GetLabels turns into null.
    return GetLabels(GetLabelIndexByName(name));
}

int TLabelManager::New()
{
    // The new definition has no file name, so Save passes over it until the caller sets FFilename.
    FLabels.push_back(std::make_unique<TLabelData>());
    return Count() - 1;
}

void TLabelManager::Save()
{
    for (const auto& data : FLabels)
        data->Save();
}

void TLabelManager::Delete(int index)
{
    TLabelData* data = GetLabels(index);
    if (!data)
        return;
    if (!data->FFilename.isEmpty()) {
        // Write permission comes first because Windows refuses to remove a read-only file.
        QFile::setPermissions(data->FFilename,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile::remove(data->FFilename);
    }
    // Later definitions move down by one: after Delete(2), the former index 3 is 2.
    FLabels.erase(FLabels.begin() + index);
}

TLabelManager& LabelManager()
{
    static TLabelManager manager;
    return manager;
}

QString LabelFolder()
{
    return QDir(CommonAppDataFolder()).filePath(QStringLiteral("Labels")) + QLatin1Char('/');
}

void InitLabelManager()
{
    TLabelManager& manager = LabelManager();
    manager.FDirectory = LabelFolder();
    // The folder must exist before Load lists it; on a first start the list is simply empty.
    QDir().mkpath(manager.FDirectory);
    manager.Load();
}
