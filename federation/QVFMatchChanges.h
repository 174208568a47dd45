#pragma once
// The changes the federation's system holds for the tournament's matches (results, courts and chair umpires
// entered on its side), matched to the matches by their federation reference, compared with the local data
// and written into the matches. Kept free of windows so that the download dialog stays thin.
#include "model/core/ModelTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TContract;

// The sets a result record of the federation carries.
inline constexpr int kQVFDeltaSets = 5;

// One set of a result record: the games of both sides and the loser's tie-break points (-1 when the set
// went without a tie-break, which is also how a match stores a set without one).
struct TDeltaSet {
    int Games1 = 0;
    int Games2 = 0;
    int TieBreak = -1;
    bool Played() const { return Games1 != 0 || Games2 != 0; }
    bool IsTieBreakSet() const { return (Games1 == 7 && Games2 == 6) || (Games1 == 6 && Games2 == 7); }
};

// The set from both sides' games and tie-break scores: only a 7-6 set has a tie-break.
TDeltaSet SplitDeltaSet(int side1Score, int side2Score, int side1TieBreakScore, int side2TieBreakScore);
// Set 1 to kQVFDeltaSets of a result record.
TDeltaSet DeltaSet(const TContract& record, int setNr);
// The score status of the federation's status of a result (TScoreStatusCode).
int QVFDeltaScoreStatus(int statusId);
// The result record as the list shows it, e.g. "6-4 7-6(5)  Ret.": sets 1 to 3 each followed by a blank
// (also when empty), sets 4 and 5 only when played, then the status word.
QString ScoreText(const TContract& record);
// The name of the scoring format of the record's format code; empty when the tournament has none such.
QString ScoringFormatText(const TContract& record);

// One downloaded change: a result record or a schedule record with the match it belongs to.
class TQVFMatchChange {
  public:
    TQVFMatchChange(TMatch* match, const TContract* qvfMatch, const TContract* qvfSchedule);

    const TContract* QVFMatch() const { return FQVFMatch; }
    TMatch* Match() const { return FMatch; }
    const TContract* QVFSchedule() const { return FQVFSchedule; }

    // Compares the record with the match and sets the four flags.
    void CheckFlags();
    // The court and the chair umpire the schedule record names; none when absent or unknown.
    TCourt* QVFCourt() const;
    TOfficial* QVFUmpire() const;
    QString UmpireText() const;

    bool ScoreUpdated = false;
    bool ScoringFormatUpdated = false;
    bool CourtUpdated = false;
    bool UmpireUpdated = false;

  private:
    TTournament* Tournament() const;

    const TContract* FQVFMatch;
    TMatch* FMatch;
    const TContract* FQVFSchedule;
};

using TQVFMatchChangeList = std::vector<std::unique_ptr<TQVFMatchChange>>;

// The changes of one download, over one or more tournament keys. It keeps the replies, whose records the
// changes point into.
class TQVFMatchChanges {
  public:
    void Clear();
    // The records of the reply whose federation reference names a match of the tournament become changes,
    // in the reply's order; the others are left out.
    void AddReply(std::unique_ptr<TContract> reply, const TTournament& tournament);

    const TQVFMatchChangeList& Results() const { return FResults; }
    const TQVFMatchChangeList& Schedules() const { return FSchedules; }
    // Schedule changes that move a match to another court: the user must change the order of play.
    int MovedCourts() const;
    int NumUpdates() const { return int(FResults.size() + FSchedules.size()); }

    // Writes every result into its match (winner, sets 1 to 5, score status, scoring format) and every changed
    // chair umpire; each match is saved at once and its result forwarded in the draw. Courts are never changed.
    // A result that may not go in is left out whole and written to the daily log: one that would take away or
    // turn a result whose players have played on, one for a match a side of which still waits for its player,
    // one that would let a bye win or play. The refusals, one line each naming the match and why (the later
    // match, the matches to decide first), are returned.
    QStringList ApplyChanges() const;

  private:
    std::vector<std::unique_ptr<TContract>> FReplies;
    TQVFMatchChangeList FResults;
    TQVFMatchChangeList FSchedules;
};
