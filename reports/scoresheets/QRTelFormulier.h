#pragma once
// The umpire's score sheet of one match, drawn as one report cell: the sheet's layout follows the sport, and
// everything it prints comes from its own fields, which the score-sheet report fills before every band. An
// empty field gives the blank form (a dotted line or an empty box) for the umpire to fill in by hand.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"
#include "reports/framework/RasterPicture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class TCanvas;

class TQRTelFormulier : public TQRPrintable {
  public:
    TQRTelFormulier();

    // The scorecard's left and right logos (tennis); kept for the whole run.
    QImage Logo1;
    QImage Logo2;
    // Which page of a tennis match is printed: 1 the scorecard and the set 3 sheet, 0 the set 1 and 2 sheets.
    int TennisPage = 0;

    // Region texts of T1P1, T1P2, T2P1 and T2P2 (country code, county, state or club, see ScoreSheetInfo).
    QString Club1;
    QString Club2;
    QString Club3;
    QString Club4;
    QString T1P1;
    QString T1P2;
    QString T1P3;
    QString T2P1;
    QString T2P2;
    QString T2P3;
    QString BackNr1;
    QString BackNr2;
    QString BackNr3;
    QString BackNr4;
    QString EventName;
    QString DrawName;
    QString RoundName;
    QString CourtName;
    QString NoString;
    QString PlayTimeString;
    QString PlayDateString;
    QString SubMatchNrString;
    TDateTime PlayDate = 0;
    QString ReportAppTitle;
    QString StartTime;
    QString EndTime;
    QString Duration;
    QString Shuttles;
    QString Official1;
    QString Official1Country;
    QString Official2;
    QString Official2Country;
    QString Referee;
    int BestOfSets = 0;
    int MatchNr = 0;
    QString Team1;
    QString Team2;
    QString TournamentName;
    QString Website;
    // The tournament's logo file; read as a raster picture only.
    QString TournamentLogo;
    // Fill of the shaded boxes, 0 to 3 (ShadingColor).
    int Shading = 2;
    // The sheet layout: the tournament's sport (0 tennis, 1 squash, 2 badminton, 3 table tennis, 4 volleyball);
    // any other value prints nothing.
    int Sport = 0;
    bool IsDoubles = false;
    bool IsTriples = false;
    // The kind of the Club texts: 0 none, 1 country code, 2 county, 3 state, 4 club.
    int ScoreSheetInfo = 0;
    // The table-tennis sheet's header and footer pictures beside the program file.
    QString HeaderLogo;
    QString FooterLogo;
    // The font the sheets start from (the report's); the sheets set only size and style.
    QFont Font;

    // Empties every field that describes a match (texts, numbers, the doubles flags); the pictures, the
    // shading, the sport, the tennis page and the picture files stay.
    void ClearMatchFields();

    // Draws the sheet that Sport selects at the band offsets (tenths of a millimetre); nothing outside the
    // final pass or while disabled. The sheets may reach beyond the band's height.
    void Print(double ofsX, double ofsY) override;

    // The fill colour of a shading: 0 white, 1 #E0E0E0, 2 #C0C0C0, 3 #808080; other values white.
    static QColor ShadingColor(int shading);
    // Writes text at (x, y), then dots directly after it on the same line while the next dot would start
    // left of xEnd (the last one may reach past it). Device pixels.
    static void DrawDottedLeader(TCanvas& canvas, const QString& text, double x, double xEnd, double y);

    // The badminton sheet's geometry for a band W tenths of a millimetre wide: the grid's column width and
    // its right edge (tenths of a millimetre, without the extra device pixel).
    static int BadmintonGridColumn(int width);
    static int BadmintonGridRight(int width);
    // The height of one game row of the badminton score column (tenths of a millimetre).
    static int BadmintonScoreRowHeight(int bestOfSets);

    // The tennis sheets' pen width in device pixels for a nominal width: w × round(dpi ÷ 72) while the run
    // goes to a printer, w in the preview; never below 1.
    int ScaledPenWidth(int w) const;
    static int ScaledPenWidthFor(int w, bool toPrinter, int dpi);

  private:
    void PrintBadmintonSheet(double ofsX, double ofsY);
    void PrintTennis(double ofsX, double ofsY);
    void PrintSquashSheet(double ofsX, double ofsY);
    void PrintTableTennisSheet(double ofsX, double ofsY);
    void PrintSetSheet(double ofsX, double ofsY);
    void PrintTennisScorecard(double ofsX, double ofsY);
    void PrintTennisPointSheet(double ofsX, double ofsY, int part);
    // A line from the pen position to (x, y) with ScaledPenWidth(w); the pen is 1 pixel wide afterwards.
    void ThickLineTo(TCanvas& canvas, double x, double y, int w) const;
};

// The edge of the set sheet's point rows (tenths of a millimetre from the sheet's top): row 0 starts at 750,
// row 30 ends at 2350, each 1600 ÷ 30 rounded to a whole tenth.
int SetSheetPointRowEdge(int row);

