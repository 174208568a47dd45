#pragma once
// The score-sheet report: one umpire sheet per match (two pages per match in tennis), each on a page of its
// own, filled from the match before its band prints. The matches whose sheets went to a printer are marked
// printed after that run; a preview marks nothing.
#include "platform/report/QuickRep.h"

class TMatch;
class TMatchList;
class TSubMatch;
class TSubMatchList;
class TQRTelFormulier;

class TqrScoreSheet : public TQuickRep {
  public:
    // The paper follows the open tournament's sport: A4 landscape, portrait for squash, table tennis and
    // volleyball, whose sheets are taller than wide.
    TqrScoreSheet();

    TQRBand* DetailBand1 = nullptr;
    TQRTelFormulier* QRTelFormulier1 = nullptr;
    // A run of this report has gone to a printer.
    bool IsPrinted = false;

    // One sheet per entry, in list order; an empty entry prints a blank sheet. Not owned.
    void SetMatchList(TMatchList* matches);
    // One sheet per rubber of team matches instead. Not owned.
    void SetSubMatchList(TSubMatchList* subMatches);
    TMatchList* MatchList() const { return FMatchList; }

    // Fills the sheet's player fields from the match (sides swapped when it shows home and away reversed);
    // a side without an entry shows the match's text for it in its first region field.
    static void FillPlayerFields(TQRTelFormulier& sheet, const TMatch* match, int regionKind);
    static void FillPlayerFields(TQRTelFormulier& sheet, const TSubMatch* subMatch);

  private:
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);
    void QuickRepAfterPrint();
    void CopyTournament(bool withTitleAndReferee);
    void Advance();

    TMatchList* FMatchList = nullptr;
    TSubMatchList* FSubMatchList = nullptr;
    int FIndex = 0;
    TMatch* FMatch = nullptr;
    TSubMatch* FSubMatch = nullptr;
};
