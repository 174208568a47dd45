#pragma once
// Round-robin groups for the notice board: per event a title, then the event's groups side by side, each a
// framed label with the group's name, when and where it starts and its numbered lines with the players. A row
// holds groups of one event only and is as high as its largest group.
#include "platform/report/QuickRep.h"

#include <vector>

class TDraw;
class TDrawList;
class TQROrvaneHeader;
class TQROrvaneFooter;

class TQRRoundRobinGroupLabel : public TQRPrintable {
  public:
    TQRRoundRobinGroupLabel();

    TDraw* FDraw = nullptr; // none: the label prints nothing
    bool FShowCourt = false;
    bool FShowStartTime = false;
    bool FShowClub = false;
    bool FShowState = false;
    bool FShowCountry = false;
    bool FShowMemberID = false;
    QFont Font;

    // The height the group needs in printer pixels: with h the height of "0" at 8 points, 2h and one h per
    // line (two for doubles), and half an h below.
    int CalculateGroupHeight(int DrawSize, bool IsDoubles) const;
    // The line under the name: a blank, the weekday and time of the group's first scheduled match and its
    // courts, as chosen; empty when no match of the group is scheduled.
    QString StartText() const;
    // The text of one player on a line, with the chosen extras in brackets.
    QString PlayerText(const class TPlayer* player) const;

    void Print(double ofsX, double ofsY) override;
};

class TqrGroups : public TQuickRep {
  public:
    TqrGroups();

    // The groups to print; all groups of one event follow each other. Not owned.
    void Init(const TDrawList* drawList);
    // Replaces the row's labels by N new ones, side by side across the band.
    void SetNumLabels(int N);
    int NumLabels() const { return int(LabelList.size()); }
    // Writes every text of the report in the family (tests pin a font installed everywhere).
    void UseFontFamily(const QString& family);

    bool ShowStartTime = false;
    bool ShowCourt = false;
    bool ShowClub = false;
    bool ShowCountry = false;
    bool ShowState = false;
    bool ShowMemberID = false;

    std::vector<TQRRoundRobinGroupLabel*> LabelList; // the row's labels; owned by the detail band
    TDraw* FirstDraw = nullptr;
    const TDrawList* DrawList = nullptr;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* QRGroup1 = nullptr;
    TQRCustomLabel* lblEvent = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;

    // The ID of the event of the current row as a text.
    QString DrawGroups() const;

  private:
    void NextRow();
    void KeepEventTogether();
    void PlaceLabels();

    int FCounter = 0;
    int FPrintedOnPage = 0;
};
