#pragma once
// Thin routines over the operating system: GUID texts, the temporary and special folders, the system's text
// of an error number, opening documents and starting programs (through the injectable opener of
// platform/system/Opener.h, never through a shell) and the program's data folder.
#include <QString>
#include <QStringList>

class QUrl;

// A new GUID as 36 characters: upper-case hex digits grouped 8-4-4-4-12 with "-", no braces.
QString NewGUIDString();

// The system's temporary folder, ending with a path delimiter.
QString GetTempDirectory();

// Shell folder numbers the program asks for.
enum : int {
    CSIDL_DESKTOP = 0,
    CSIDL_PERSONAL = 5, // the user's documents
    CSIDL_DESKTOPDIRECTORY = 16,
    CSIDL_APPDATA = 26,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_COMMON_APPDATA = 35,
    CSIDL_MYPICTURES = 39,
};
// The file-system path of a special folder; empty for a number this system has no folder for.
QString GetSpecialFolderPath(int folder);

// The system's message text for an error number (the C library's error numbers here), without trailing
// blanks, control characters and "."; at most 256 characters; empty when the system has no text. The
// insert text fills the message's first "%1"; the system's texts here have none. Raises ERangeError for
// a negative number.
QString SystemErrorText(int error, const QString& insertText = QString());

// Opens a document or address with its default handler, or starts a program file with the arguments.
// Returns the new process's id, 0 when no new process of our own was started (a handler took a document).
// Raises Exception naming the file or address and why it did not open when nothing opened.
qint64 ExecuteFile(const QString& file, const QStringList& arguments = QStringList());
// "The web page <address> could not be opened: ..." / "The file <file> could not be opened: ...".
QString CouldNotOpenText(const QString& where);
// Hands a web address or local file to the desktop; when nothing takes it the user is told what and where,
// and the result is false.
bool OpenInBrowser(const QUrl& url);

// Starts a program with the arguments, working in the program's own folder. The new process's id, or 0
// when it could not be started.
qint64 StartProgram(const QString& file, const QStringList& arguments = QStringList());

// The program's data folder (common application data, maker's folder, application title) with a trailing
// delimiter; created with its parents when missing.
QString GetProgramDataFolder();
// The maker's folder under the common application data, with a trailing delimiter; created when missing.
QString GetMakerDataFolder();

// The machine's identity, 36 lower-case characters grouped 8-4-4-4-12: the system's machine id, else one
// made on first use and kept in the user's configuration folder. Raises Exception when neither can be had.
QString GetComputerGUID();
// The same from a given machine id file and keeping folder.
QString GetComputerGUID(const QString& machineIdFile, const QString& keepFolder);
// The machine's network name and the logged-on user's name, each at most 256 characters.
QString GetComputerNameString();
QString GetUserNameString();
// The language the online service is told: always 1.
int GetLanguageID();

// Copies the whole source file into the target (created or overwritten). Raises EFOpenError when the source
// cannot be read and EFCreateError when the target cannot be made.
void CopyFileByStream(const QString& source, const QString& target);
