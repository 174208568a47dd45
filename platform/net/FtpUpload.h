#pragma once
// Sends one file to an FTP server on libcurl: passive mode, the login given apart from the address (never in
// a URL or a message), into a folder that must already exist on the server. An "ftps://" host speaks TLS
// from the first byte and its certificate and name are verified; there is no switch to turn that off.
// The same routine sends a file by SFTP, where the server is known by the SHA-256 of its host key.
#include <QString>

class TOptionsStore;

// An account on an FTP server. Host is "name", "name:port", "ftp://name[:port]" or "ftps://name[:port]".
struct TFtpAccount {
    QString Host;
    QString User;
    QString Password;
    bool Configured() const { return !Host.trimmed().isEmpty() && !User.isEmpty(); }
};

// The account kept in the options' user-only secrets file under group (values "Host", "User" and
// "Password"). Missing values read as empty and are written there empty, so that the file shows where the
// account goes.
TFtpAccount ReadFtpAccount(TOptionsStore& store, const QString& group);

// Where a transfer stopped: no session (address, connection, login or TLS), or the server refused the
// folder or the file.
enum class TFtpFailure { None, Connect, Folder, Store };

struct TFtpResult {
    TFtpFailure Failure = TFtpFailure::None;
    QString Error; // the client's own description; it holds neither the user nor the password
    bool Succeeded() const { return Failure == TFtpFailure::None; }
};

// Stores localFile as folder/remoteName: changes into folder (never creates it) and stores the file there.
// A folder or name that is not a single path part ("/", "..", a line end) is refused before connecting.
// A transfer that moves nothing for timeoutMs fails, as does a connection not made in that time.
TFtpResult FtpUpload(const TFtpAccount& account, const QString& localFile, const QString& folder,
                     const QString& remoteName, int timeoutMs);

// An account on an SFTP server. Host is "name", "name:port" or "sftp://name[:port]"; HostKeySha256 is the
// base64 SHA-256 of the server's public host key, as "ssh-keygen -l" shows it after "SHA256:".
struct TSftpAccount {
    QString Host;
    QString User;
    QString Password;
    QString HostKeySha256;
    bool Configured() const
    {
        return !Host.trimmed().isEmpty() && !User.isEmpty() && !HostKeySha256.trimmed().isEmpty();
    }
};

// Whether the transfer library of this build speaks SFTP.
bool SftpSupported();

// Stores localFile as remoteName in the account's own folder on the server. A server whose host key is not
// the configured one is refused before the login is sent; an account without a host key connects nowhere.
// A name that is not a single path part is refused before connecting. Time limits as FtpUpload's.
TFtpResult SftpUpload(const TSftpAccount& account, const QString& localFile, const QString& remoteName,
                      int timeoutMs);
