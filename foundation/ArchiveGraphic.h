#pragma once
// Pictures and texts kept in the system data archive (ZJSYS.DAT in the program's folder): the busy
// window's picture, the wizards' side pictures, the draw layout templates.
#include <QString>

class QImage;
class TStringList;

// Loads the member with the name ("busy.bmp", "wizard\makedrawwizard.bmp") into the graphic; a member the
// archive does not hold leaves it empty. A damaged archive raises.
void LoadGraphicFromArchive(QImage& graphic, const QString& name);

// Replaces the lines of the list with the member's UTF-8 text; a member the archive does not hold empties
// the list. A damaged archive raises.
void LoadStringsFromArchive(TStringList& strings, const QString& name);
