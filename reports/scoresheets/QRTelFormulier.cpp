/*
 * Holds the parts of the umpire's sheet that are shared between sports or only measure: choosing
 * the sheet by Sport, emptying the match fields, and the helpers for shading, dotted lines and the
 * badminton grid. Print draws from the fields as they stand, so ClearMatchFields and the filling
 * of the fields have to come before it.
 */
#include "reports/scoresheets/QRTelFormulier.h"

#include "platform/report/Canvas.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <cmath>

TQRTelFormulier::TQRTelFormulier()
{
    Name = QStringLiteral("QRTelFormulier1");
    const QDir folder(ProgramFolder());
    HeaderLogo = folder.filePath(QStringLiteral("scoresheetheader.jpg"));
    FooterLogo = folder.filePath(QStringLiteral("scoresheetfooter.jpg"));
}

void TQRTelFormulier::ClearMatchFields()
{
    // A new match text must be added to this list too, otherwise the value of one match would
    // still stand on the next match's sheet.
    for (QString* text :
         {&Club1, &Club2, &Club3, &Club4, &T1P1, &T1P2, &T1P3, &T2P1, &T2P2, &T2P3, &BackNr1, &BackNr2, &BackNr3,
          &BackNr4, &EventName, &DrawName, &RoundName, &CourtName, &NoString, &PlayTimeString, &PlayDateString,
          &SubMatchNrString, &ReportAppTitle, &StartTime, &EndTime, &Duration, &Shuttles, &Official1,
          &Official1Country, &Official2, &Official2Country, &Referee, &Team1, &Team2, &TournamentName, &Website,
          &TournamentLogo})
        text->clear();
    PlayDate = 0;
    BestOfSets = 0;
    MatchNr = 0;
    IsDoubles = false;
    IsTriples = false;
    ScoreSheetInfo = 0;
}

void TQRTelFormulier::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    switch (Sport) {
    case 0:
        PrintTennis(ofsX, ofsY);
        break;
    case 1:
        PrintSquashSheet(ofsX, ofsY);
        break;
    case 2:
        PrintBadmintonSheet(ofsX, ofsY);
        break;
    case 3:
        PrintTableTennisSheet(ofsX, ofsY);
        break;
    case 4:
        PrintSetSheet(ofsX, ofsY);
        break;
    default:
        // The sports without a sheet of their own (padel, pickleball, ...) get an empty band.
        break;
    }
}

QColor TQRTelFormulier::ShadingColor(int shading)
{
    switch (shading) {
    case 1:
        return QColor(0xE0, 0xE0, 0xE0);
    case 2:
        return QColor(0xC0, 0xC0, 0xC0);
    case 3:
        return QColor(0x80, 0x80, 0x80);
    default:
        return QColor(Qt::white);
    }
}

void TQRTelFormulier::DrawDottedLeader(TCanvas& canvas, const QString& text, double x, double xEnd, double y)
{
    if (!text.isEmpty())
        canvas.TextOut(x, y, text);
    const double start = x + (text.isEmpty() ? 0.0 : canvas.TextWidth(text));
    const double dot = canvas.TextWidth(QStringLiteral("."));
    // A zero dot width would divide by zero below, and a text that already reaches the end needs
    // no dots.
    if (dot <= 0 || start >= xEnd)
        return;
    // Each dot starts where the previous one ends, as long as it starts left of the end.
    const int dots = int(std::ceil((xEnd - start) / dot));
    canvas.TextOut(start, y, QString(dots, QLatin1Char('.')));
}

int TQRTelFormulier::BadmintonGridColumn(int width)
{
    return int(Round((width - 430) / 35.0));
}

// Built from the rounded column width, so it only comes near the band's width: 1850 gives 1420 /
// 35 = 40.57, a column of 41 and a right edge of 1865.
int TQRTelFormulier::BadmintonGridRight(int width)
{
    return 35 * BadmintonGridColumn(width) + 430;
}

int TQRTelFormulier::BadmintonScoreRowHeight(int bestOfSets)
{
    return bestOfSets > 3 ? 60 : 70;
}

