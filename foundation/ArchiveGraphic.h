#pragma once
// Pictures and texts kept in the system data archive (ZJSYS.DAT in the program's folder): the busy
// window's picture, the wizards' side pictures, the draw layout templates.
#include <QString>

class QImage;
class TMemoryStream;
class TStringList;

// Loads the member with the name ("busy.bmp", "wizard\makedrawwizard.bmp") into the graphic; a member the
// archive does not hold leaves it empty. A damaged archive raises.
void LoadGraphicFromArchive(QImage& graphic, const QString& name);

// Replaces the lines of the list with the member's UTF-8 text; a member the archive does not hold empties
// the list. A damaged archive raises.
void LoadStringsFromArchive(TStringList& strings, const QString& name);

// Decodes the member as a JPEG picture; a member the archive does not hold, or one that is no JPEG, leaves
// the picture empty. A damaged archive raises.
void LoadJPEGFromArchive(QImage& picture, const QString& name);

// Writes the member into the stream from its current position, then sets the position to 0; a member the
// archive does not hold leaves the stream as it was. A damaged archive raises.
void LoadStreamFromArchive(TMemoryStream& stream, const QString& name);

// True when every member of the archive file extracts to the size its table records; a member that fails
// to extract makes it false too, and the remaining members are still checked. An archive that cannot be
// opened raises.
bool IsValidArchive(const QString& fileName);

// What the user must be told of the system data archive in the program's folder: which file is missing and
// where it was looked for, or that the file there cannot be read; empty when it is there and reads whole.
QString SystemArchiveProblem();
// The same for the archive in the folder given. Nothing of it is shared, so any thread may call it.
QString SystemArchiveProblem(const QString& folder);
