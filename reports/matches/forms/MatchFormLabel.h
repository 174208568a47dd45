#pragma once
// Match forms: one strip a match, cut along the dashed line and handed to the court. Badminton gets a form
// with umpire and service judge and a three-game grid; every other sport the location, a set grid sized by
// the scoring format and the times of the winner's and loser's next matches.
#include "platform/report/QuickRep.h"

class TMatch;
class TMatchList;
class TPlayer;
class TQROrvaneFooter;

// The set columns of the standard form: width C = 450 / sets rounded half to even, the first from
// 2150 - sets * C (tenths of a millimetre). At least one set.
void MatchFormSetColumns(int sets, int& width, int& left);
// The draw's name on the standard form, with the consolation wording of the edition.
QString MatchFormDrawName(const TMatch* match, int edition);
// The time shown: the first order-of-play item's time when the play time has no time part.
double MatchFormShownTime(const TMatch* match);

class TQRMatchFormLabel : public TQRPrintable {
  public:
    TMatch* Match = nullptr; // not owned
    int ShowExtraInfo = 0;

    // The player has another scheduled match on this match's day.
    bool HasOtherMatchThatDay(const TPlayer* player) const;
    void Print(double ofsX, double ofsY) override;

  private:
    void PrintBadmintonForm(const QRect& cell);
    void PrintStandardForm(const QRect& cell);
};

class TqrMatchForm : public TQuickRep {
  public:
    TqrMatchForm();
    void Init(TMatchList* matchList);

    TMatchList* MatchList = nullptr;
    int index = 0;
    int ShowExtraInfo = 0;
    TQRBand* DetailBand1 = nullptr;
    TQRMatchFormLabel* QRMatchFormLabel1 = nullptr;
    TQRBand* PageFooterBand1 = nullptr;
    TQROrvaneFooter* QROrvaneFooter1 = nullptr;
};
