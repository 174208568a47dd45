#include "platform/system/OptionsStore.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QString OptionsFolder()
{
    const QString overridden = qEnvironmentVariable("ZJ_CONFIG_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(MakerFolderName());
}

namespace {

// The name among names equal to wanted ignoring case; wanted itself when there is none.
QString SpellingIn(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return wanted;
}

// Whether the store holds value at key already. The file keeps text, so a value written in an earlier run
// reads back as the text it was written as. A save rewrites every option; one that would write nothing new
// leaves the files alone, so that a start or a close without changes does not rewrite and sync them to disk.
bool HoldsValue(const QSettings& settings, const QString& key, const QVariant& value)
{
    if (!settings.contains(key))
        return false;
    const QVariant current = settings.value(key);
    if (current.typeId() == value.typeId())
        return current == value;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return current.typeId() == QMetaType::QString && current.toString() == value.toString();
    default:
        return false;
    }
}

// The secrets file is made user-only before anything is written into it.
void MakeUserOnlyFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

TOptionsStore::TOptionsStore(const QString& editionCode, const QString& folder)
    : FFileName(QDir(folder).filePath(editionCode + QStringLiteral(".ini"))),
      FSecretsFileName(QDir(folder).filePath(editionCode + QStringLiteral(".secrets"))),
      FSettings(std::make_unique<QSettings>(FFileName, QSettings::IniFormat)),
      FSecrets(std::make_unique<QSettings>(FSecretsFileName, QSettings::IniFormat))
{
}

TOptionsStore::~TOptionsStore()
{
    Flush();
}

QString TOptionsStore::KeyIn(const QSettings& settings, const QString& group, const QString& name)
{
    // QSettings compares names with case on this platform; the options file does not. A name spelled as the
    // file spells it is found at once: listing a group's names goes over every value of the file, and the
    // window reads hundreds of options as it starts.
    const QString asked = group.isEmpty() ? name : group + QLatin1Char('/') + name;
    if (settings.contains(asked))
        return asked;
    auto& reader = const_cast<QSettings&>(settings);
    if (group.isEmpty())
        return SpellingIn(reader.childKeys(), name);
    const QString groupName = SpellingIn(reader.childGroups(), group);
    reader.beginGroup(groupName);
    const QString key = SpellingIn(reader.childKeys(), name);
    reader.endGroup();
    return groupName + QLatin1Char('/') + key;
}

bool TOptionsStore::GroupExists(const QString& group) const
{
    if (group.isEmpty())
        return QFile::exists(FFileName);
    return FSettings->childGroups().contains(group, Qt::CaseInsensitive);
}

std::optional<QString> TOptionsStore::Read(const QString& group, const QString& name) const
{
    const QString key = KeyIn(*FSettings, group, name);
    if (!FSettings->contains(key))
        return std::nullopt;
    return FSettings->value(key).toString();
}

std::optional<int> TOptionsStore::ReadInteger(const QString& group, const QString& name) const
{
    const std::optional<QString> text = Read(group, name);
    if (!text)
        return std::nullopt;
    return StrToInt(*text);
}

std::optional<bool> TOptionsStore::ReadBool(const QString& group, const QString& name) const
{
    const std::optional<int> value = ReadInteger(group, name);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

void TOptionsStore::Write(const QString& group, const QString& name, const QVariant& value)
{
    const QVariant stored = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value;
    const QString key = KeyIn(*FSettings, group, name);
    if (!HoldsValue(*FSettings, key, stored))
        FSettings->setValue(key, stored);
}

std::optional<QString> TOptionsStore::ReadSecret(const QString& group, const QString& name) const
{
    const QString key = KeyIn(*FSecrets, group, name);
    if (!FSecrets->contains(key))
        return std::nullopt;
    return FSecrets->value(key).toString();
}

void TOptionsStore::WriteSecret(const QString& group, const QString& name, const QString& value)
{
    const QString key = KeyIn(*FSecrets, group, name);
    if (HoldsValue(*FSecrets, key, value))
        return;
    QDir().mkpath(QFileInfo(FSecretsFileName).absolutePath());
    MakeUserOnlyFile(FSecretsFileName);
    FSecrets->setValue(key, value);
    FSecrets->sync();
    MakeUserOnlyFile(FSecretsFileName);
}

void TOptionsStore::Flush()
{
    FSettings->sync();
    if (QFile::exists(FSecretsFileName)) {
        FSecrets->sync();
        MakeUserOnlyFile(FSecretsFileName);
    }
}
