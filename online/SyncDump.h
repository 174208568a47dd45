#pragma once
// Copies of the documents exchanged with the online service, for whoever has to look into an exchange: the
// online windows' hidden "SaveFiles" boxes and the zj.ini logging switch all write through here. The copies
// go into the log folder under a plain file name, and no password or secret setting reaches them.
#include <QString>

class TOrvaneXml;

// The copy's path: the log folder and the name reduced to letters, digits, "-" and "_", with ".xml".
QString SyncDumpFileName(const QString& AName);

// Blanks, in place, every Password item (logins, accounts), the user name of a log-on and the values of the
// secret settings.
void BlankSyncSecrets(TOrvaneXml& ADocument);

// Write the copy; false when it could not be written, which callers may ignore.
bool SaveSyncDump(const TOrvaneXml& ADocument, const QString& AName);
bool SaveSyncDump(const QString& AXml, const QString& AName);
