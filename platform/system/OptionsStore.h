#pragma once
// The user's program options: one INI file per edition code in the user's configuration folder, one group
// per sport. Group and value names compare ignoring case, so a value saved as "formWidth" is the
// "FormWidth" read back. Passwords never go into the options file: they live in a file of their own beside
// it that only the user may read or write.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

// The folder of the options files: ZJ_CONFIG_DIR when set (tests), else the user's configuration folder
// followed by the maker's folder.
QString OptionsFolder();

class TOptionsStore {
public:
    // The store of the edition code ("QVFSZJ"): "<code>.ini" and, for passwords, "<code>.secrets" in folder.
    TOptionsStore(const QString& editionCode, const QString& folder = OptionsFolder());
    ~TOptionsStore();
    TOptionsStore(const TOptionsStore&) = delete;
    TOptionsStore& operator=(const TOptionsStore&) = delete;

    const QString& FileName() const { return FFileName; }
    const QString& SecretsFileName() const { return FSecretsFileName; }

    // A group (sport) exists once a value has been written to it. The empty group is the file's top, which
    // exists once the file does.
    bool GroupExists(const QString& group) const;
    // The text of a value; nothing when the group or the value is missing.
    std::optional<QString> Read(const QString& group, const QString& name) const;
    // A whole number; nothing when missing; raises EConvertError when the text is no integer.
    std::optional<int> ReadInteger(const QString& group, const QString& name) const;
    // Stored as 1 and 0; any number but 0 reads as true. Raises EConvertError for a text that is no number.
    std::optional<bool> ReadBool(const QString& group, const QString& name) const;
    // Keeps the spelling of a name already in the file, whatever the case asked.
    void Write(const QString& group, const QString& name, const QVariant& value);

    // Passwords: the same groups, in the secrets file (created user-only, 0600).
    std::optional<QString> ReadSecret(const QString& group, const QString& name) const;
    void WriteSecret(const QString& group, const QString& name, const QString& value);

    // Writes pending changes to disk.
    void Flush();

private:
    static QString KeyIn(const QSettings& settings, const QString& group, const QString& name);
    QString FFileName;
    QString FSecretsFileName;
    std::unique_ptr<QSettings> FSettings;
    std::unique_ptr<QSettings> FSecrets;
};
