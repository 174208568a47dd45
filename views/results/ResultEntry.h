#pragma once
// Every road to a result ends here: a match list, a draw cell and an order-of-play cell fire the
// tournament's match-properties events, and this opens the match dialog (pre-filled when a court device
// already reported the match finished) and does what follows a result: the court is freed, the live-score
// server and the television feeds are told, withdrawals can be recorded, a finished draw offers to settle
// its ties or forward its players, the next match can be scheduled, the next Swiss round generated, and
// a changed winner is logged.
#include "network/LivescoreCourts.h"

#include <QString>
#include <functional>

class QWidget;
class TDraw;
class TMainViews;
class TMatch;
class TOrderOfPlayItem;
class TViewHost;
class TWithDrawal;
class TZJLivescore;
struct TLiveScoreResult;
struct TViewTVHooks;
namespace ZJLivescore {
class TMatch;
}

// What the window lends result entry; an empty hook skips its step, as a switched-off feed does.
struct TResultEntryHooks {
    // The live-score client whose finished matches pre-fill the dialog; none while live score is off.
    std::function<TZJLivescore*()> LiveScoreClient;
    // The court records of the live-score client; none while live score is off.
    std::function<ILivescoreCourts*()> LiveScoreCourts;
    // Sends a court record's officials to the live-score server (without waiting for it).
    std::function<bool(ZJCommon::TCourt& court)> UpdateMatchInformation;
    // Reports a walkover through a court record with its winner and winner score status; false when it
    // could not be sent at all (a refusal of the server is told when it comes).
    std::function<bool(ZJCommon::TCourt& court, int winner, int winnerScoreStatus)> SetMatchWalkover;
    // The next-match warning ("Next Match winner") for the match.
    std::function<void(TMatch* match)> ShowNextMatchWarned;
    // The daily log line writer; the program's daily log when empty.
    std::function<void(const QString&)> Log;
};

class TResultEntry {
  public:
    TResultEntry(TViewHost& host, TMainViews& views, const TViewTVHooks& tvHooks);

    TResultEntryHooks& Hooks() { return FHooks; }

    // The handler of the tournament's OnMatchProperties: the dialog and everything that follows it.
    void DoMatchProperties(TMatch* match);
    // The handler of OnOOPMatchProperties: the item's match, when it has one, then the status line.
    void DoOOPMatchProperties(TOrderOfPlayItem* item);
    // Copies the match's officials into the live-score court that carries it and sends the court.
    void UpdateLivescoreOfficials(TMatch* match);

    // The dialogs result entry and the draw commands open by name.
    void ShowWithdrawalProperties(TWithDrawal* withdrawal);
    void ShowStandingsForDraw(TDraw* draw);
    void GenerateSwissLadderRound(TDraw* draw, int round);

    // The dialog's pre-fill from a finished live-score match, in the court's side numbering: the dialog
    // mirrors score and winner alike for a match shown home/away reversed.
    static TLiveScoreResult LiveScorePreFill(const ZJLivescore::TMatch& item, int sport);

    // The organisations whose referees record withdrawals on a walkover or retirement, and those whose
    // draw-finished and next-match questions are asked for round robins only.
    static bool AsksForWithdrawals(int organization);
    static bool ChecksRoundRobinsOnly(int organization);

  private:
    QWidget* Parent() const;
    void Log(const QString& line) const;
    void ConsumeFinishedMatch(int matchID);
    void ReportWalkover(TMatch* match);
    void AskForWithdrawals(TMatch* match);
    void ForwardQualifyingPlaces(TMatch* match);
    void CheckDraw(TMatch* match, int oldWinner);

    TViewHost& FHost;
    TMainViews& FViews;
    const TViewTVHooks& FTVHooks;
    TResultEntryHooks FHooks;
};
