#pragma once
// The match card: a small card handed to the players before a match with the tournament, event and round,
// time and court, both sides, a score box per set for each side, and where winner and loser play next. All
// distances are millimetres or fractions of the card's own height, so one drawing serves six and eight
// cards a page.
#include "platform/report/QuickRep.h"

class TMatch;
class TPlayer;

class TQRMatchCardLabel : public TQRPrintable {
  public:
    TMatch* FMatch = nullptr; // not owned
    // Player detail under each side: 0 none, 1 country, 2 county, 3 state, 4 club.
    int FShowExtraInfo = 0;
    bool FShowMatchNr = false;

    // The card's texts.
    QString DrawLine() const;
    QString WinnerLine() const;
    QString LoserLine() const;
    // The detail of a side: the first player's, then the partner's when it differs ignoring case.
    QString DetailText(const TPlayer* first, const TPlayer* partner) const;
    // The set columns: the scoring format's sets (one more in table tennis, the result); at least one.
    int SetColumns() const;

    void Print(double ofsX, double ofsY) override;
};
