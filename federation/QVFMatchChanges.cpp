/*
 * Downloaded federation replies become change objects that pair one record with one local match,
 * are compared with it, and can then be written into it. AddReply looks up the matches, lets
 * CheckFlags mark what differs, and keeps the reply, because the changes hold plain pointers to
 * its records. ApplyChanges reads the sets again through the same DeltaSet helper as the
 * comparison and the display text, so a set means the same in all three places. Results and
 * schedules share one class, with just one of the two record pointers set.
 */
#include "federation/QVFMatchChanges.h"

#include "federation/FederationContracts.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "model/matches/Score.h"

namespace {

// The federation's status of a result.
enum TQVFResultStatus : int { qrsAbandoned = 3, qrsWalkover = 5, qrsDefault = 7, qrsRetired = 9 };

// The sets read in full; beyond them a set shows only when it was played.
constexpr int kAlwaysShownSets = 3;

// The values of a match for the elements of one set of a result record, e.g. "Set2Side1TieBreakScore".
int SetValue(const TContract& record, int setNr, int side, bool tieBreak)
{
    const QByteArray name = QStringLiteral("Set%1Side%2%3")
                                .arg(setNr)
                                .arg(side)
                                .arg(tieBreak ? QLatin1StringView("TieBreakScore") : QLatin1StringView("Score"))
                                .toLatin1();
    return int(record.Int(name.constData()));
}

TScoringFormat* RecordScoringFormat(const TContract& record)
{
    return QVFScoringFormat(int(record.Int("ScoringFormatId")));
}

} // namespace

// The record carries both sides' tie-break points while a match stores the loser's alone, so the
// smaller one is kept: 7-6 with 7 and 5 gives 5. A 6-4 set keeps -1 whatever points the record
// holds.
TDeltaSet SplitDeltaSet(int side1Score, int side2Score, int side1TieBreakScore, int side2TieBreakScore)
{
    TDeltaSet set{side1Score, side2Score, -1};
    if (set.IsTieBreakSet())
        set.TieBreak = std::min(side1TieBreakScore, side2TieBreakScore);
    return set;
}

TDeltaSet DeltaSet(const TContract& record, int setNr)
{
    return SplitDeltaSet(SetValue(record, setNr, 1, false), SetValue(record, setNr, 2, false),
                         SetValue(record, setNr, 1, true), SetValue(record, setNr, 2, true));
}

// A code outside the four known ones, 0 included, becomes a normal score.
int QVFDeltaScoreStatus(int statusId)
{
    switch (statusId) {
    case qrsAbandoned:
        return ssAbandoned;
    case qrsWalkover:
        return ssWalkover;
    case qrsDefault:
        return ssDefault;
    case qrsRetired:
        return ssRetired;
    default:
        return ssNormal;
    }
}

QString ScoreText(const TContract& record)
{
    QString text;
    for (int setNr = 1; setNr <= kQVFDeltaSets; ++setNr) {
        const TDeltaSet set = DeltaSet(record, setNr);
        // Sets 1 to 3 go on even when empty and then add just their blank: a lone 6-4 with a
        // retirement gives 6-4, three blanks and "Ret.".
        if (setNr > kAlwaysShownSets && !set.Played())
            continue;
        if (set.Played())
            text += QStringLiteral("%1-%2").arg(set.Games1).arg(set.Games2);
        if (set.IsTieBreakSet())
            text += QStringLiteral("(%1)").arg(set.TieBreak);
        text += QLatin1Char(' ');
    }
    switch (int(record.Int("StatusId"))) {
    case qrsAbandoned:
        text += QStringLiteral("Abandoned");
        break;
    case qrsWalkover:
        text += QStringLiteral("w.o.");
        break;
    case qrsDefault:
        text += QStringLiteral("Default");
        break;
    case qrsRetired:
        text += QStringLiteral("Ret.");
        break;
    default:
        break;
    }
    return text;
}

QString ScoringFormatText(const TContract& record)
{
    const TScoringFormat* format = RecordScoringFormat(record);
    return format ? format->FName : QString();
}

TQVFMatchChange::TQVFMatchChange(TMatch* match, const TContract* qvfMatch, const TContract* qvfSchedule)
    : FQVFMatch(qvfMatch), FMatch(match), FQVFSchedule(qvfSchedule)
{
}

TTournament* TQVFMatchChange::Tournament() const
{
    return FMatch ? FMatch->GetTournament() : nullptr;
}

TCourt* TQVFMatchChange::QVFCourt() const
{
    const TTournament* t = Tournament();
    // An element that was not sent and one sent as nil both mean that no court is named, so
    // neither may reach the lookup as a number.
    if (!t || !FQVFSchedule || !FQVFSchedule->Specified("CourtId") || FQVFSchedule->IsNil("CourtId"))
        return nullptr;
    return t->Courts->ItemByID(int(FQVFSchedule->Int("CourtId")));
}

TOfficial* TQVFMatchChange::QVFUmpire() const
{
    const TTournament* t = Tournament();
    if (!t || !FQVFSchedule)
        return nullptr;
    return t->Officials->ItemByOfficialID(FQVFSchedule->String("ChairUmpireId"));
}

QString TQVFMatchChange::UmpireText() const
{
    if (const TOfficial* official = QVFUmpire())
        return official->FormatName();
    return FQVFSchedule ? FQVFSchedule->String("ChairUmpireId") : QString();
}

// The flags are cleared first, so the method can run again after the match has changed. A change
// without a match keeps them all false, and just the flags that belong to the record at hand are
// computed.
void TQVFMatchChange::CheckFlags()
{
    ScoreUpdated = false;
    ScoringFormatUpdated = false;
    CourtUpdated = false;
    UmpireUpdated = false;
    if (!FMatch)
        return;
    if (FQVFMatch) {
        ScoreUpdated = FMatch->FWinner != int(FQVFMatch->Int("WinningSide"));
        // The loop stops at the first difference. Slot 3 of a set is the tie-break, where the
        // match and DeltaSet both use -1 for none, so an equal 6-4 does not count as changed.
        for (int setNr = 1; setNr <= kQVFDeltaSets && !ScoreUpdated; ++setNr) {
            const TDeltaSet set = DeltaSet(*FQVFMatch, setNr);
            ScoreUpdated = FMatch->GetScores(setNr, 1) != set.Games1 || FMatch->GetScores(setNr, 2) != set.Games2 ||
                           FMatch->GetScores(setNr, 3) != set.TieBreak;
        }
        ScoringFormatUpdated = RecordScoringFormat(*FQVFMatch) != FMatch->GetMatchScoringFormat();
    }
    if (FQVFSchedule) {
        CourtUpdated = QVFCourt() != FMatch->FCourt;
        const TOfficial* umpire = QVFUmpire();
        // The second test catches an id that names no known official while the match has no
        // umpire: both pointers are null then, yet the record does name somebody.
        UmpireUpdated =
            umpire != FMatch->FOfficial1 || (!FMatch->FOfficial1 && !FQVFSchedule->String("ChairUmpireId").isEmpty());
    }
}

void TQVFMatchChanges::Clear()
{
    FResults.clear();
    FSchedules.clear();
    FReplies.clear();
}

void TQVFMatchChanges::AddReply(std::unique_ptr<TContract> reply, const TTournament& tournament)
{
    if (!reply)
        return;
    const auto add = [&](const char* element, TQVFMatchChangeList& list, bool result) {
        // A reply's type may lack either list; asking the type first lets one method take results
        // and schedules alike.
        if (reply->Type().IndexOf(element) < 0)
            return;
        for (const auto& record : reply->Items(element)) {
            TMatch* match = tournament.Matches->ItemByQVFREF(record->String("PublicMatchId"));
            if (!match)
                continue;
            auto change = std::make_unique<TQVFMatchChange>(match, result ? record.get() : nullptr,
                                                            result ? nullptr : record.get());
            change->CheckFlags();
            list.push_back(std::move(change));
        }
    };
    add("MatchChangeDelta", FResults, true);
    add("MatchScheduleChangeDelta", FSchedules, false);
    FReplies.push_back(std::move(reply));
}

int TQVFMatchChanges::MovedCourts() const
{
    int moved = 0;
    for (const auto& change : FSchedules)
        if (change->CourtUpdated)
            ++moved;
    return moved;
}

QStringList TQVFMatchChanges::ApplyChanges() const
{
    QStringList refused;
    for (const auto& change : FResults) {
        TMatch* match = change->Match();
        const TContract& record = *change->QVFMatch();
        const int winner = int(record.Int("WinningSide"));
        const int scoreStatus = QVFDeltaScoreStatus(int(record.Int("StatusId")));
        // The record's games go under the record's format; a mistyped game is left out with its result.
        TScore score = match->FScores;
        for (int setNr = 1; setNr <= kQVFDeltaSets; ++setNr) {
            const TDeltaSet set = DeltaSet(record, setNr);
            score.Set(setNr, 1, set.Games1);
            score.Set(setNr, 2, set.Games2);
        }
        const TScoringFormat* format = RecordScoringFormat(record);
        // The refusal is decided on a copy of the score before anything is written, so a refused
        // match stays untouched and the loop goes on with the next. When there is no format for
        // the record's code, the format found for the match itself judges the games.
        if (QString why = RefusedResultText(*match, winner, scoreStatus, score,
                                            format ? format : match->FindMatchScoringFormat());
            !why.isEmpty()) {
            WriteDebugLog(QStringLiteral("Federation result not taken: ") + why);
            refused << why;
            continue;
        }
        match->SetWinner(winner);
        for (int setNr = 1; setNr <= kQVFDeltaSets; ++setNr) {
            const TDeltaSet set = DeltaSet(record, setNr);
            match->SetScores(setNr, 1, set.Games1);
            match->SetScores(setNr, 2, set.Games2);
            // A set that now went without a tie-break must not keep the one of the result it replaces.
            match->SetScores(setNr, 3, set.TieBreak);
        }
        match->SetScoreStatus(scoreStatus);
        match->FScoringFormat = RecordScoringFormat(record);
        // The match is saved complete with winner, sets, status and format before its result moves
        // on in the draw.
        match->Save();
        match->ProcessWinner();
    }
    for (const auto& change : FSchedules)
        if (change->UmpireUpdated) {
            change->Match()->SetOfficial1(change->QVFUmpire());
            change->Match()->Save();
        }
    return refused;
}
