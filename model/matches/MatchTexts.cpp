// The texts of a row: the names of its two sides while they are references to feeding rows or
// players, the text of an empty line, and the score text in both directions. Views, reports,
// exports and the change notice of Save all read a result through these.
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/draws/Byes.h"
#include "model/matches/MatchByes.h"
#include "model/matches/Score.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <cstdlib>

using namespace model;

namespace {

// A scoring format with this set type makes ScoreText put the difference in points in front of the
// sets.
constexpr int kRacketlonSetType = 299;

// " - " with the date and time of a scheduled feeding row.
QString PlayTimeSuffix(const TMatch* m)
{
    // A play time of 0 means not scheduled, so there is nothing to append.
    if (m->FPlayTime == 0)
        return QString();
    return QStringLiteral(" - ") + DateToDisplayText(m->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(m->FPlayTime);
}

// The short names of the players of a row's entry, "??" while the row has none.
QString ShortNames(const TMatch* row)
{
    if (!row->FEntry)
        return QStringLiteral("??");
    QString text = row->FEntry->FPlayer1 ? row->FEntry->FPlayer1->InitialName() : QString();
    if (row->FEntry->FPlayer2)
        text += QLatin1Char('+') + row->FEntry->FPlayer2->InitialName();
    return text;
}

// "Won", "Lost" or "Draw" for a round-robin result, from the side whose view the text takes.
QString RoundRobinOutcome(int winner, bool reverse)
{
    // The reverse view swaps won and lost, while a draw reads the same from both sides. Without a
    // result the text is empty, which ScoreText takes as nothing to add.
    switch (winner) {
    case wnSide1:
        return reverse ? QStringLiteral("Lost") : QStringLiteral("Won");
    case wnSide2:
        return reverse ? QStringLiteral("Won") : QStringLiteral("Lost");
    case wnDrawn:
        return QStringLiteral("Draw");
    default:
        return QString();
    }
}

QString StatusSuffix(int scoreStatus)
{
    // An empty result means that the status adds nothing to the score. Walkovers and "No Match"
    // have no case here because ScoreText returns their text before it asks for a suffix.
    switch (scoreStatus) {
    case ssRetired:
        return QStringLiteral("Ret.");
    case ssDisqualified:
        return QStringLiteral("Dis.");
    case ssPenalties:
        return QStringLiteral("Penalties");
    case ssAbandoned:
        return QStringLiteral("Abandoned");
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        return QStringLiteral("Def.");
    case ssNotPlayed:
        return QStringLiteral("Not Played");
    case ssWithdrawal:
        return QStringLiteral("Withdrawal");
    case ssNoShow:
        return QStringLiteral("No Show");
    case ssExtraTime:
        return QStringLiteral("Extra Time");
    case ssPromoted:
        return QStringLiteral("Promoted");
    // Judo's hansoku-make and withdrawal kinds: a contest won so shows how, most often with no score at all.
    case ssResY: case ssResN: case ssDisY: case ssDisN:
        return ScoreStatusName(scoreStatus);
    default:
        return QString();
    }
}

} // namespace

// --- counts over the calculated score

namespace {

// Counts sets with strictly more points than the opponent, so level sets and unplayed 0-0 sets
// count for neither side. The opponent's column is 3 - side, which turns 1 into 2 and 2 into 1.
int SetsWonBy(const TScore& scores, int side)
{
    int sets = 0;
    for (int s = 1; s <= 7; ++s)
        if (scores.Get(s, side) > scores.Get(s, 3 - side))
            ++sets;
    return sets;
}

} // namespace

// Counts on the calculated scores, while ScoreText prints the points of the single sets from
// FScores.
int TMatch::SetsFor() const
{
    return SetsWonBy(FCalcScores, 1);
}

int TMatch::SetsAgainst() const
{
    return SetsWonBy(FCalcScores, 2);
}

// Seen from side 1, so it is negative when side 2 has more games; ScoreText turns the sign for the
// reverse view.
int TMatch::GameSaldo() const
{
    return GamesFor() - GamesAgainst();
}

int TMatch::SetCount() const
{
    // Searches from the last set down, so the result is the number of the last set with points,
    // not the number of sets filled: points in sets 1 and 3 give 3.
    for (int s = 7; s >= 1; --s)
        if (FScores.Get(s, 1) != 0 || FScores.Get(s, 2) != 0)
            return s;
    const TTournament* t = GetTournament();
    // A decided match without points counts as one set when the tournament shows 0-0, in line with
    // the "0-0" that ScoreText gives it.
    return FWinner != wnNone && t && t->FShow0_0 ? 1 : 0;
}

// --- score text

QString TMatch::GetScore() const
{
    return ScoreText(false);
}

QString TMatch::GetReverseScore() const
{
    return ScoreText(true);
}

QString TMatch::ScoreText(bool reverse) const
{
    const int a = reverse ? 2 : 1; // the side whose view the text takes
    const int b = 3 - a;
    const bool roundRobin = FDraw && FDraw->IsRoundRobin();
    // Adds the outcome in round-robin draws only, for example "w.o. Won". In other draws, or
    // without a winner, the text comes back unchanged.
    const auto withOutcome = [&](QString text) {
        const QString outcome = RoundRobinOutcome(FWinner, reverse);
        if (roundRobin && !outcome.isEmpty())
            text += QLatin1Char(' ') + outcome;
        return text;
    };

    // Walkovers return before the sets are read, so points that were entered do not show up in the
    // text.
    if (FScoreStatus == ssWalkover || FScoreStatus == ssWalkoverUnacceptable || FScoreStatus == ssWalkoverMedical)
        return withOutcome(FScoreStatus == ssWalkoverMedical ? QStringLiteral("w.o. Medical") : QStringLiteral("w.o."));
    if (FScoreStatus == ssNoMatch)
        return QStringLiteral("No Match");

    const TTournament* t = GetTournament();
    QString text;
    if (t && t->FSport == spTableTennis) {
        const int won = reverse ? SetsAgainst() : SetsFor();
        const int lost = reverse ? SetsFor() : SetsAgainst();
        // While neither side has won a set the text stays empty, even if points are already
        // stored.
        if (won != 0 || lost != 0) {
            // Sets of 11-7, 8-11 and 11-9 give "2-1 (7 -8 9)", and the reverse view gives "1-2 (-7
            // 8 -9)".
            text = QStringLiteral("%1-%2 (").arg(won).arg(lost);
            for (int s = 1; s <= 7; ++s) {
                // The space is added before the test for an empty set, so unplayed sets leave
                // blanks at the end, which the Trim after the loop removes.
                if (s > 1)
                    text += QLatin1Char(' ');
                const int own = FScores.Get(s, a);
                const int other = FScores.Get(s, b);
                if (own == 0 && other == 0)
                    continue;
                // The loser's points, negative when the side of this view lost the set.
                text += own < other ? QStringLiteral("-%1").arg(own) : QString::number(other);
            }
            text = Trim(text) + QLatin1Char(')');
        }
    } else {
        const TScoringFormat* format = GetMatchScoringFormat();
        for (int s = 1; s <= 7; ++s) {
            const int own = FScores.Get(s, a);
            const int other = FScores.Get(s, b);
            if (own == 0 && other == 0)
                continue;
            // The last possible set of the format stands in brackets when it is a deciding
            // tie-break, such as "[10-7]"; without a known format no set is bracketed.
            const bool bracketed = format && s == format->FNumSets && IsDecidingTieBreakType(format->FLastSettype);
            text +=
                bracketed ? QStringLiteral("[%1-%2]").arg(own).arg(other) : QStringLiteral("%1-%2").arg(own).arg(other);
            // The third column holds the tie-break points. A negative value means that there was
            // no tie-break, while 0 is a real value and is printed, as in "7-6(0)".
            if (FScores.Get(s, 3) >= 0)
                text += QStringLiteral("(%1)").arg(FScores.Get(s, 3));
            // The space separates the sets and also stands between the last set and a status text,
            // as in "6-4 2-1 Ret.".
            text += QLatin1Char(' ');
        }
        if (format && format->FSettype == kRacketlonSetType && !text.isEmpty()) {
            // The difference starts from side 1's view. In an elimination draw the sign is dropped
            // first, so the normal view shows a lead and the reverse view a deficit, whichever
            // side won: -5 becomes "+5" and, reversed, "-5". In other draws -5 stays "-5" and,
            // reversed, becomes "+5".
            int d = GameSaldo();
            if (FDraw && FDraw->IsElimination())
                d = std::abs(d);
            if (reverse)
                d = -d;
            // The plus sign has to be written out, while a negative number brings its own sign.
            text = d >= 0 ? QStringLiteral("+%1 (%2)").arg(d).arg(Trim(text))
                          : QStringLiteral("%1 (%2)").arg(d).arg(Trim(text));
        }
    }

    const QString suffix = StatusSuffix(FScoreStatus);
    if (!suffix.isEmpty()) {
        // A retirement before the first point still shows a score and reads "0-0 Ret.".
        if (FScoreStatus == ssRetired && text.isEmpty())
            text = QStringLiteral("0-0 ");
        text = withOutcome(text + suffix);
    }
    // Runs after the suffix, so it applies to a decided match that has neither points nor a status
    // text.
    if (text.isEmpty() && FWinner != wnNone && t && t->FShow0_0)
        text = QStringLiteral("0-0");
    return text;
}

// --- names of the sides

QString TMatch::ByeName() const
{
    QString result = QStringLiteral("Bye");
    // The federation edition leaves the bye blank unless the row asks for it; the cases below may
    // still set, extend or clear the text.
    if (IsFederationEdition(Edition()) && !FShowBye)
        result.clear();
    if (!FDraw)
        return result;
    const TTournament* t = GetTournament();
    const bool showByeNumbers = t && t->FShowByeNrs;
    switch (FDraw->FDrawType) {
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
    case dtRoundRobin5Times:
    case dtRoundRobin6Times:
        // A round-robin row without a first source is named "Bye" even when the edition has
        // blanked the text above.
        if (!FSource1)
            result = QStringLiteral("Bye");
        return result;
    case dtQualifying:
    case dtMatchplay:
        return result;
    case dtAMT: {
        // Only the lower lines of an AMT draw carry their bye number.
        const int bye = ByeNumber(FDraw->FDrawSize, FPlanning % 1000);
        if (showByeNumbers && bye != 0 && FPlanning / 1000 > 7)
            result += QStringLiteral(" %1").arg(bye);
        return result;
    }
    default: {
        // The last three digits of the planning number are the line. A consolation is numbered as
        // a draw of half the size, so for a draw of 32 the bye numbers are those of a draw of 16.
        int bye = ByeNumber(IsConsolation() ? FDraw->FDrawSize / 2 : FDraw->FDrawSize, FPlanning % 1000);
        if (IsConsolation() && FDraw->FConsolation == ctTriplePlate)
            bye = 0;
        if (showByeNumbers && bye != 0)
            result += QStringLiteral(" %1").arg(bye);
        // The repechage consolations show no bye at all. This has to come last, because it also
        // removes a number that was added just above.
        if (IsConsolation() &&
            (FDraw->FConsolation == ctRepechageSemiFinalist || FDraw->FConsolation == ctRepechageAllRounds))
            result.clear();
        return result;
    }
    }
}

QString TMatch::SourceName(bool showWinner) const
{
    if (!FDraw)
        return QString();
    // Round-robin rows do not refer to feeding matches: the text is "Bye" without a first source
    // and empty otherwise.
    if (FDraw->IsRoundRobin())
        return FSource1 ? QString() : QStringLiteral("Bye");

    const TTournament* t = GetTournament();
    QString reference;
    if (FSource1) {
        if (t && t->FShowMatchNrsInDraws) {
            if (FSource1->FWinnerTo)
                reference = FSource1->FWinnerTo->MatchNrStr();
        } else {
            // Without match numbers the reference is the range of lines that feed this row. One
            // walk follows the first sources to the top line, the other the second sources to the
            // bottom line; ends at planning 4005 and 4008 give 5-8.
            const TMatch* first = this;
            while (first->FSource1)
                first = first->FSource1;
            const TMatch* last = this;
            while (last->FSource2)
                last = last->FSource2;
            reference = QStringLiteral(" %1-%2").arg(first->FPlanning % 1000).arg(last->FPlanning % 1000);
        }
    }
    const QString loser = QStringLiteral("Loser %1").arg(reference);
    // In a progressive knockout a row that already has a winner is shown as "Bye" in place of a
    // winner or loser reference.
    const bool progressiveBye = FDraw->FDrawType == dtProgressiveKnockout && FWinner != wnNone;

    if (IsLoser()) {
        QString result = loser;
        if (MatchDrawType() == mdtConsolation && FDraw->FConsolation == ctFirstMatch && FSource1 &&
            FSource1->FSource1) {
            // A first-match consolation only takes losers whose first match was a real one.
            const int byes = FeederByeCount();
            // No byes among the feeders gives "No Match", one makes the loser conditional with
            // "If", two to four keep the plain loser text, and more than four leave it blank.
            if (byes == 0)
                result = QStringLiteral("No Match");
            else if (byes == 1)
                result = QStringLiteral("If ") + loser;
            else if (byes > 4)
                result.clear();
        }
        return progressiveBye ? QStringLiteral("Bye") : result;
    }
    // SideText passes showWinner as false and builds its own "Winner" text, so for its calls this
    // step is passed over and the tests below decide.
    if (FSource1 && showWinner)
        return progressiveBye ? QStringLiteral("Bye") : QStringLiteral("Winner %1").arg(reference);
    if (IsBye())
        return IsFederationEdition(Edition()) ? QString() : ByeName();
    if (FWinner != wnNone)
        return QStringLiteral("Bye");
    if (FDraw->FDrawType == dtDoubleElimination && FPlanning == 3002)
        return QStringLiteral("Cons. Winner");
    return QString();
}

namespace {

void PossibleFrom(const TMatch* match, const TMatch* side, bool first, QString& team1, QString& team2)
{
    // Both texts are cleared first, so a missing side or one whose entry is known leaves them
    // empty instead of holding the caller's old values.
    team1.clear();
    team2.clear();
    if (!side || side->FEntry)
        return;
    if (side->FSource1) {
        team1 = ShortNames(side->FSource1);
        if (side->FSource2)
            team2 = ShortNames(side->FSource2);
        return;
    }
    // Reached only when the side has no first source. SideText calls back into this function only
    // for sides with both sources, so the two cannot call each other without end.
    team1 = first ? match->Team1(false, false, false) : match->Team2(false, false, false);
}

QString SideText(const TMatch* match, const TMatch* side, bool first, bool showCountry, bool shortName, bool showSeed)
{
    if (!side)
        return QString();
    // The tests go from the most to the least definite knowledge, and the first that fits wins:
    // the entry, a link, a bye, a loser reference, two known candidates, and last the number of
    // the feeding match.
    if (TEntry* entry = side->FEntry) {
        QString text = shortName ? entry->InitialCaption(showCountry) : entry->Caption(showCountry);
        // An entry can take part in several stages, so the seed is taken from the stage of this
        // match's draw. The search stops at that stage even when it has no seed.
        if (showSeed && match->FDraw)
            for (TStageEntry* se : *entry->FStageEntries)
                if (se->FStage == match->FDraw->FStage) {
                    if (!se->Seed().isEmpty())
                        text += QStringLiteral(" [%1]").arg(se->Seed());
                    break;
                }
        return text;
    }
    if (side->FLink)
        return side->FLink->FName;
    if (side->IsBye())
        return side->SourceName(false);
    // A loser's place that goes to a bye reads "Bye" unless it still awaits a held-back loser;
    // then, as in the ordinary case, the reference and the time of the row are shown.
    if (side->IsLoser())
        return side->IsByeWinner() && !AwaitsHeldBackLoser(*side) ? QStringLiteral("Bye")
                                                                  : side->SourceName(false) + PlayTimeSuffix(side);
    if (side->IsByeWinner())
        return QStringLiteral("Bye");
    // While the feeding match is undecided but both its players are known, they are named
    // directly, as in "A+B or C+D" for two pairs.
    if (side->FWinner == wnNone && side->FSource1 && side->FSource2 && side->FSource1->FEntry &&
        side->FSource2->FEntry) {
        QString one, two;
        PossibleFrom(match, side, first, one, two);
        return one + QStringLiteral(" or ") + two;
    }
    return QStringLiteral("Winner %1").arg(side->MatchNrStr()) + PlayTimeSuffix(side);
}

} // namespace

QString TMatch::Team1(bool showCountry, bool shortName, bool showSeed) const
{
    // Home and away swapped: side 1 is shown where side 2 stands and the other way round.
    if (FReverseHomeAway)
        return SideText(this, FSource2, false, showCountry, shortName, showSeed);
    return SideText(this, FSource1, true, showCountry, shortName, showSeed);
}

// Mirrors Team1: both test the same flag, so the two sides change places together and neither is
// shown twice.
QString TMatch::Team2(bool showCountry, bool shortName, bool showSeed) const
{
    if (FReverseHomeAway)
        return SideText(this, FSource1, true, showCountry, shortName, showSeed);
    return SideText(this, FSource2, false, showCountry, shortName, showSeed);
}

void TMatch::PossibleTeam1(QString& team1, QString& team2) const
{
    PossibleFrom(this, FSource1, true, team1, team2);
}

void TMatch::PossibleTeam2(QString& team1, QString& team2) const
{
    PossibleFrom(this, FSource2, false, team1, team2);
}

// --- the change notice of Save

QString TMatch::CacheText() const
{
    // Starts with the winner as a number, so the text is never empty, and NoticeChange can read an
    // empty FCacheString as no snapshot taken.
    QString text = QString::number(FWinner) + QString::number(FScoreStatus) + GetScore();
    // The court is part of the text, so moving the match to another court counts as a change even
    // when the result stays the same.
    if (FCourt)
        text += QStringLiteral("C%1").arg(FCourt->FID);
    return text;
}

// Takes the snapshot and must run before the match is changed; NoticeChange afterwards compares
// the new state with it.
void TMatch::CacheUpdate()
{
    FCacheString = CacheText();
}

void TMatch::NoticeChange()
{
    // Without a snapshot nobody asked to compare; the text is not even built then.
    if (FCacheString.isEmpty())
        return;
    // The event fires only when winner, status, score text or court differ from the snapshot. A
    // change of play time alone does not show in it.
    if (TTournament* t = GetTournament(); t && FCacheString != CacheText())
        Fire(t->FOnUploadMatch, this);
    // The snapshot is used up whether or not the event fired, so a second call does nothing until
    // CacheUpdate has run again.
    FCacheString.clear();
}
