#pragma once
// The results form: one boxed card per match still to be played, on which the desk writes the result; each
// card shows draw and round, both sides with their region and their next match of the day, and an empty
// score column per set. 21 cards to a landscape page, three columns of seven.
#include "platform/report/QuickRep.h"

#include <memory>

class TImageList;
class TLocation;
class TMatch;
class TMatchList;
class TPlayer;
class TQROrvaneHeader;

// The card's icons: image 2 marks a next match at another location, image 3 a next match (and the footer).
const TImageList& ResultCardImages();

class TQRMatchResultLabel : public TQRPrintable {
  public:
    TMatch* Match = nullptr; // not owned; may be none
    int ShowExtraInfo = 0;   // region kind after each name (0 none ... 4 club)
    bool ShowMatchNr = false;
    const TImageList* Images = nullptr; // not owned
    bool ShowNewTimeIndicator = false;

    void Print(double ofsX, double ofsY) override;

  private:
    void DrawResultLabel(double ofsX, double ofsY);
    void DrawPlayerLine(const TPlayer* player, QRect r, bool owes, const QString& extra);
};

// True when the card of match opens a new time slot after previous: another play time, or the same time on
// another order-of-play line. False for the first card (no previous).
bool NewTimeIndicator(const TMatch* previous, const TMatch* match);

class TqrMatchResults : public TQuickRep {
  public:
    TqrMatchResults();

    // The matches in print order; not owned.
    void Init(TMatchList* matchList);

    TMatchList* MatchList = nullptr;
    int index = 0;
    const TLocation* Location = nullptr; // named in the title; not owned
    int ShowExtraInfo = 0;
    bool ShowMatchNr = false;

    TQRBand* PageHeaderBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQRMatchResultLabel* QRMatchResultLabel1 = nullptr;

  private:
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);
};
