#pragma once
// A settings file of sections and "key=value" lines, read only. Section and key names compare ignoring case,
// as the program's settings files always did; a missing file, section or key gives the default.
#include <QList>
#include <QString>

class TIniFile {
  public:
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A value that is no whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Read as a whole number: any number but 0 is true; a value that is no number gives the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

  private:
    struct TIniValue {
        QString Section;
        QString Key;
        QString Value;
    };
    const TIniValue* Find(const QString& section, const QString& key) const;
    QString FFileName;
    QStringList FSections;
    QList<TIniValue> FValues;
};
