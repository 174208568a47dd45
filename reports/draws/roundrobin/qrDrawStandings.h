#pragma once
// The printed standings of round-robin draws: per event a heading, per draw its name, the column headings
// and one row per line with the rank, the name and the tournament's standings columns. A draw's standings
// never split over two pages. Positions are layout pixels at 96 dpi.
#include "platform/report/QuickRep.h"

#include <vector>

class TDraw;
class TDrawList;
class TQROrvaneHeader;
class TQROrvaneFooter;
class TStatList;

// A label that remembers which standings column it shows.
class TQRStatLabel : public TQRCustomLabel {
  public:
    int Tag = 0;
};

class TqrDrawStandings : public TQuickRep {
  public:
    TqrDrawStandings();

    // The draws to print, not owned.
    void Init(const TDrawList* drawList);
    // The variable columns: "Standings" over the rows, the rank and name labels, then from 280 on one
    // heading and one value label per standings column (32 wide, 52 for IDs above 50).
    void AddColumns(const TStatList* stats);
    // Writes every text of the report in the family (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    const TDrawList* DrawList = nullptr;
    TDraw* Draw = nullptr;
    // [0] rank, [1] name, [2..] one per standings column; owned by their band.
    std::vector<TQRStatLabel*> StatLabels;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* GroupHeaderBand1 = nullptr; // the event
    TQRCustomLabel* lblEvent = nullptr;
    TQRBand* DetailBand1 = nullptr; // the draw
    TQRCustomLabel* lblDraw = nullptr;
    TQRBand* SubDetail1 = nullptr;       // the rows
    TQRBand* GroupHeaderBand2 = nullptr; // the headings over a draw's rows
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

    // The ID of the current draw's event as a text; empty without one.
    QString GroupDrawStandings() const;

  private:
    void KeepDrawTogether();
    void FillRow();

    int FDrawIndex = -1;
    int FRow = 0;
    int FPrintedOnPage = 0;
};

// Layout pixels (96 per inch) in tenths of a millimetre.
double StandingsTenths(int pixels);
