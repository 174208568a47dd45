#pragma once
// The off-site copy of the tournament file that follows a results submission: its name on the federation's
// SFTP server, the account it goes in with, and the uploader that sends it. No widgets and no database: the
// results wizard makes the archive and reports the outcome.
//
// No account is part of the program. Host, user and password come from the user-only secrets file of the
// options (group "QVFBackup"), the server's host key from zj.ini [QVF] "BackupHostKey"; without all of
// them nothing connects.
#include "platform/net/FtpUpload.h"

#include <QString>
#include <memory>

inline const QString kBackupAccountGroup = QStringLiteral("QVFBackup");
inline const QString kBackupNotConfigured = QStringLiteral("The backup upload is not configured.");
inline const QString kBackupNoKey = QStringLiteral("No tournament key: the backup was not uploaded.");
inline const QString kBackupBadKey =
    QStringLiteral("The tournament key cannot name a file on the server: the backup was not uploaded.");
// A stalled transfer or an unanswered connection gives up after a minute.
inline constexpr int kBackupTimeoutMs = 60000;

// The name of the archive on the server: the trimmed men's key, then "_" and the women's key when it is
// there and differs (no "_" before it when the men's key is empty), then ".ZJBACKUP". Empty when both
// keys are empty.
QString BackupRemoteName(const QString& mensKey, const QString& womensKey);
// A key may name a file on the server only with letters, digits, "-" and "_": anything else could reach
// another folder or name another account's file.
bool IsBackupKey(const QString& key);

// The account as configured: host, user and password from the secrets file, the host key from zj.ini.
TSftpAccount ReadBackupAccount();

// Sends the archive; the real one speaks SFTP, tests put a recording one in its place.
class TBackupUploader {
  public:
    virtual ~TBackupUploader() = default;
    virtual TFtpResult Upload(const TSftpAccount& account, const QString& localFile, const QString& remoteName) = 0;
};

// The uploader in use; the SFTP one unless another was set.
TBackupUploader& BackupUploader();
// Puts another uploader in place (none: the SFTP one again) and returns the one it replaces.
std::shared_ptr<TBackupUploader> SetBackupUploader(std::shared_ptr<TBackupUploader> uploader);
