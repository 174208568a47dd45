#pragma once
// Court signs: a large sheet put up at a court announcing the match to be played there, with the event and
// round, the logo, both sides in big letters, time and court, and a row of set boxes per side for keeping
// the score. One or two signs to a page.
#include "platform/report/QuickRep.h"

class TMatch;
class TMatchList;

class TQRMatchSign : public TQRPrintable {
  public:
    TMatch* FMatch = nullptr; // not owned
    bool FShowRound = false;
    bool FShowMatchNr = false;

    // The sign's texts: the title, and the player line of a player of a side (with the seed where asked).
    QString Title() const;
    QString PlayerLine(const class TPlayer* player, bool withSeed, int side) const;

    void Print(double ofsX, double ofsY) override;
};

class TqrMatchSigns : public TQuickRep {
  public:
    TqrMatchSigns();

    // The matches, not owned; one sign to a landscape page.
    void Init(TMatchList* matchList);
    // 1: a sign filling a landscape page; 2: two 110 mm signs on an upright page, each band ruled on top.
    void SetSignsPerPage(int count);

    TMatchList* MatchList = nullptr;
    bool ShowRound = false;
    bool ShowMatchNr = false;
    TQRBand* DetailBand1 = nullptr;
    TQRMatchSign* QRMatchSign1 = nullptr;

  private:
    int FRow = 0;
};
