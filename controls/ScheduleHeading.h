#pragma once
// The print heading that the order of play and the mat schedule share: a framed block six lines high with
// the tournament's name, the sheet's title and day, the time of printing, the website and the program's
// title, and the tournament's logo in a square box on the right.
#include <QImage>
#include <QString>

class QPainter;
class TTournament;

struct TScheduleHeading {
    QImage Logo;        // no logo box when null
    QString Title;      // the tournament's name
    int TitleSize = 16; // points before shrinking to fit
    QString Subtitle;   // the sheet's title followed by its day
    QString Website;
};

// Draws the heading with its top left corner at (X, Y), AWidth wide.
void PaintScheduleHeading(QPainter& Canvas, int X, int Y, int AWidth, const TScheduleHeading& Heading);

// The logo a heading shows: the tournament's stored picture (FromPicture), else the picture of its logo file
// when the name is not blank and the file exists. Null when there is none or it cannot be read.
QImage ScheduleHeadingLogo(const TTournament& Tournament, bool FromPicture);
