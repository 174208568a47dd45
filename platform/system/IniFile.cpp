/*
 * Reads an INI file once, in the constructor, into a list of sections and a list of values, and
 * answers lookups from these; later changes to the file are not seen. Section and key names
 * compare without regard to case. A file that cannot be opened leaves both lists empty, so the
 * reads fall back on their defaults.
 */
#include "platform/system/IniFile.h"

#include "platform/rtl/SysUtils.h"

#include <QFile>

namespace {

// A value written in quotes is read without them.
QString UnquotedIniValue(const QString& value)
{
    // The length test keeps a lone quote from counting as a pair.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString section;
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            // For "[Main]" the bracket is at 5, so 4 characters are taken; without a closing
            // bracket the rest of the line is the name.
            section = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            inSection = true;
            if (!SectionExists(section))
                FSections.append(section);
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips lines ahead of the first section and those with no "=" or nothing before it. The
        // first "=" divides: "a=b=c" gives "b=c".
        if (!inSection || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of two equal keys holds.
        if (!Find(section, key))
            FValues.append({section, key, UnquotedIniValue(line.mid(equals + 1).trimmed())});
    }
}

const TIniFile::TIniValue* TIniFile::Find(const QString& section, const QString& key) const
{
    for (const TIniValue& value : FValues)
        if (value.Section.compare(section, Qt::CaseInsensitive) == 0 &&
            value.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FSections.contains(section, Qt::CaseInsensitive);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return Find(section, key) != nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const TIniValue* value = Find(section, key);
    // A key present with an empty value gives the empty text, not the default.
    return value ? value->Value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const TIniValue* value = Find(section, key);
    if (!value)
        return def;
    QString text = value->Value;
    // "0x1F" is read like "$1F".
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = QLatin1Char('$') + text.mid(2);
    return StrToIntDef(text, def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any number other than 0 is true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}
