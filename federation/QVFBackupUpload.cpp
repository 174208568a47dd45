/*
 * Supplies the pieces of the off-site backup: a server file name built from the tournament keys, a
 * check on those keys, the account read from two stores, and the uploader that does the sending.
 * The uploader is process-wide state: one installed through SetBackupUploader takes precedence
 * over the built-in SFTP one, which remains the fallback.
 */
#include "federation/QVFBackupUpload.h"

#include "foundation/Configuration.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/OptionsStore.h"

#include <QDir>

namespace {

class TSftpUploader : public TBackupUploader {
  public:
    TFtpResult Upload(const TSftpAccount& account, const QString& localFile, const QString& remoteName) override
    {
        return SftpUpload(account, localFile, remoteName, kBackupTimeoutMs);
    }
};

std::shared_ptr<TBackupUploader>& InstalledUploader()
{
    static std::shared_ptr<TBackupUploader> uploader;
    return uploader;
}

} // namespace

QString BackupRemoteName(const QString& mensKey, const QString& womensKey)
{
    QString name = mensKey.trimmed();
    const QString women = womensKey.trimmed();
    if (!women.isEmpty() && women != name) {
        if (!name.isEmpty())
            name += QLatin1Char('_');
        name += women;
    }
    if (name.isEmpty())
        return QString();
    return name + QStringLiteral(".ZJBACKUP");
}

bool IsBackupKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (const QChar ch : key) {
        // Compared by code unit because QChar's own letter test would also accept accented and
        // non-Latin letters. A dot, slash or space fails.
        const char16_t c = ch.unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

TSftpAccount ReadBackupAccount()
{
    TOptionsStore store(EditionCode(Edition()));
    const TFtpAccount login = ReadFtpAccount(store, kBackupAccountGroup);
    TSftpAccount account;
    account.Host = login.Host;
    account.User = login.User;
    account.Password = login.Password;
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    // A missing entry yields an empty host key, and surrounding blanks are dropped.
    account.HostKeySha256 = ini.ReadString(QStringLiteral("QVF"), QStringLiteral("BackupHostKey"), QString()).trimmed();
    return account;
}

TBackupUploader& BackupUploader()
{
    static TSftpUploader sftp;
    // The slot may be the only owner of this object, so the returned reference must not be kept
    // across a call to SetBackupUploader.
    if (const std::shared_ptr<TBackupUploader>& installed = InstalledUploader())
        return *installed;
    return sftp;
}

std::shared_ptr<TBackupUploader> SetBackupUploader(std::shared_ptr<TBackupUploader> uploader)
{
    std::shared_ptr<TBackupUploader> previous = std::move(InstalledUploader());
    InstalledUploader() = std::move(uploader);
    return previous;
}
