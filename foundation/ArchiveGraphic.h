#pragma once
// Pictures kept in the system data archive (ZJSYS.DAT in the program's folder): the busy window's
// picture, the wizards' side pictures.
#include <QString>

class QImage;

// Loads the member with the name ("busy.bmp", "wizard\makedrawwizard.bmp") into the graphic; a member the
// archive does not hold leaves it empty. A damaged archive raises.
void LoadGraphicFromArchive(QImage& graphic, const QString& name);
