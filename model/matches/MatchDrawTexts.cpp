// The short texts of a match outside its score: the event code and round of the federation lists, the two
// lines and the score line of a row in the bracket, the play time, the press sentences and the log line.
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/matches/MatchByes.h"
#include "model/players/PlayerTexts.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

namespace {

// Composes the short texts that show a match in lists, brackets, press reports and the log. Each
// text is built anew from the match, its draw, its entries and the tournament's display settings,
// and nothing is stored. For a bracket row, the two player lines share the work: with an entry
// each shows one player, and without one a single line shows the link, bye or place. The score
// line gives the result if there is one and the schedule otherwise. The helpers above the methods
// hold the rules that several of these texts share.
bool IsDoublesDraw(const TMatch* m)
{
    return m->FDraw && m->FDraw->FEvent && m->FDraw->FEvent->IsDoubles();
}

int StageTypeOfDraw(const TDraw* draw)
{
    return draw && draw->FStage ? draw->FStage->FStageType : 0;
}

// A scheduled row is shown with its court or time only when the caller prints scheduled matches and its day
// is not after the last day printed.
bool ShowsSchedule(const TMatch* m, bool printScheduledMatches, TDateTime printScheduledDate)
{
    // The time of day is cut off before comparing, so a match at 45000.75 still shows when the
    // last day printed is 45000.
    return m->FPlayTime > 0 && printScheduledMatches && DateOf(m->FPlayTime) <= printScheduledDate;
}

// The text of a draw line without an entry; only one of the two lines of a row shows it.
QString EmptyLineText(const TMatch* m, bool printScheduledMatches, TDateTime printScheduledDate, bool secondLine)
{
    // The order of the tests is the priority: a link's name comes before a bye, and a bye before
    // the court and location. A row that is decided but has no entry reads as a bye, except for
    // the held-back loser.
    if (m->FLink)
        return m->FLink->FName;
    if (m->IsBye())
        return m->ByeName();
    // The row of a held-back loser stays empty for the referee to fill.
    if (m->FWinner != wnNone && !AwaitsHeldBackLoser(*m))
        return QStringLiteral("Bye");
    const TTournament* t = m->GetTournament();
    const TLocation* location = m->CalcLocation();
    if (!t || (!m->FCourt && !location) || !ShowsSchedule(m, printScheduledMatches, printScheduledDate) ||
        (!t->FShowCourtInDraws && !t->FShowLocationInDraws))
        return QString();
    QString text;
    if (t->FShowCourtInDraws && m->FCourt)
        text = m->FCourt->FName;
    if (t->FShowLocationInDraws && location) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        // The second line puts one more blank before the location: Court 1 and Hall give "Court 1
        // - Hall" on the first line and two blanks before Hall on the second.
        if (secondLine)
            text += QLatin1Char(' ');
        text += location->FName;
    }
    return text;
}

// The name, with the seed kept, switched to the initials when it does not fit the width.
QString FittedName(const TPlayer* player, const QString& seed, const TTextWidth& measure, int width)
{
    const QString text = player->FormatName() + seed;
    // A text exactly as wide as the space already counts as too wide. The initials are not
    // measured again, and without a measuring function the full name is used.
    if (measure && measure(text) >= width)
        return player->InitialName() + seed;
    return text;
}

bool HasPenaltyPoints(const TMatch* m)
{
    return m->FTeam1PenaltyPoints != 0 || m->FTeam2PenaltyPoints != 0 || m->FTeam1PenaltyPointsRubbers != 0 ||
           m->FTeam2PenaltyPointsRubbers != 0;
}

// Draw types in which the line below the match shows the result from the winner's side.
bool ShowsWinnerFirst(int drawType)
{
    // Any type not listed, a round robin for example, keeps the score as seen from side 1, even
    // when side 2 won.
    switch (drawType) {
    case dtElimination:
    case dtMonrad:
    case dtCompass:
    case dtQualifying:
    case dtMatchplay:
    case dtContinuousFeedIn:
    case dtAMT:
    case dtRankingSystem16_5:
    case dtDoubleElimination:
        return true;
    default:
        return false;
    }
}

QString MatchPressExtra(const TPlayer* player, int extra)
{
    if (!player)
        return QString();
    // Any number without a case gives an empty text; the press sentence still writes its commas
    // around it.
    switch (extra) {
    case 6:
        return player->FState;
    case 7:
        return player->FCountry ? player->FCountry->FCode : QString();
    case 15:
        return player->FClub ? player->FClub->FName : QString();
    default:
        return QString();
    }
}

// Writes one side of the press sentence, with the seed behind the last name. Singles give "A (1),
// X,", partners with the same extra "A and B (1), X,", and partners with different ones "A, X, and
// B (1), Y,". The final comma belongs to the sentence that AsPress continues.
QString MatchPressSide(const TMatch* m, const TEntry* entry, int nameFormat, int extra)
{
    const TPlayer* p1 = entry ? entry->FPlayer1 : nullptr;
    const TPlayer* p2 = entry ? entry->FPlayer2 : nullptr;
    const TStage* stage = m->FDraw ? m->FDraw->FStage : nullptr;
    const QString seedText = entry ? entry->StageSeed(stage) : QString();
    const QString seed = seedText.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(seedText);
    const QString name1 = PlayerPressName(p1, nameFormat);
    const QString extra1 = MatchPressExtra(p1, extra);
    if (!IsDoublesDraw(m))
        return name1 + seed + QStringLiteral(", ") + extra1 + QLatin1Char(',');
    const QString name2 = PlayerPressName(p2, nameFormat);
    const QString extra2 = MatchPressExtra(p2, extra);
    if (extra1 != extra2)
        return name1 + QStringLiteral(", ") + extra1 + QStringLiteral(", and ") + name2 + seed + QStringLiteral(", ") +
               extra2 + QLatin1Char(',');
    return name1 + QStringLiteral(" and ") + name2 + seed + QStringLiteral(", ") + extra1 + QLatin1Char(',');
}

QString EntryNamesForLog(const TEntry* entry)
{
    return entry ? PlayerNamesForLog({entry->FPlayer1, entry->FPlayer2}) : QString();
}

} // namespace

// Starts with the code of the match type and adds what sets the match apart: " RR" or Q for
// qualifying, C for consolation, and in two editions an age limit. The order of the steps is the
// order in the text.
QString TMatch::ShortEventName() const
{
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    if (!event)
        return QString();
    QString text = MatchTypeCode(event->MatchType());
    const int stageType = StageTypeOfDraw(FDraw);
    if (stageType == stQualifying)
        text += FDraw->IsRoundRobin() ? QStringLiteral(" RR") : QStringLiteral("Q");
    // The match or its stage may be a consolation; either way, and also when both are, a single C
    // is added.
    if (MatchDrawType() == mdtConsolation || stageType == stConsolation)
        text += QLatin1Char('C');
    const int edition = Edition();
    if (edition == 5 && event->FMaxAge != 0)
        text += QLatin1Char(' ') + QString::number(event->FMaxAge);
    if (edition == 6 && event->FMinAge != 0)
        text += QLatin1Char(' ') + QString::number(event->FMinAge);
    // This replaces the text instead of adding to it, so any Q, C or other addition made above is
    // dropped. It therefore has to stay the last step.
    if (edition == 7 && event->FGender == gdAnyGender)
        text = event->IsDoubles() ? QStringLiteral("JD") : QStringLiteral("JS");
    return text;
}

// Gives the position within the round and the number of positions in that round, for elimination
// and qualifying draws only.
QString TMatch::QVFRoundName() const
{
    if (!FDraw || (FDraw->FDrawType != dtElimination && FDraw->FDrawType != dtQualifying))
        return QString();
    int positions = FDraw->FDrawSize;
    // The size is halved once per round number: a draw of 32 in round 2 goes to 16 and then 8. A
    // planning of 3005 leaves 5 after the modulo, so the text is "[5/8]".
    for (int r = 0; r < FRoundNr; ++r)
        positions /= 2;
    return QStringLiteral("[%1/%2]").arg(FPlanning % 1000).arg(positions);
}

// The upper line of a row. With an entry it shows the first player and the seed, which the lower
// line does not repeat.
QString TMatch::Player1Line(const TTextWidth& measure, int width, bool printScheduledMatches,
                            TDateTime printScheduledDate) const
{
    if (FEntry) {
        if (!FEntry->FPlayer1)
            return QString();
        const QString seedText = FEntry->StageSeed(FDraw ? FDraw->FStage : nullptr);
        const QString seed = seedText.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(seedText);
        return FittedName(FEntry->FPlayer1, seed, measure, width);
    }
    // In doubles without an entry this line stays empty and Player2Line shows the text; in singles
    // it is the other way round. The two tests must stay opposite, or the text appears twice or
    // not at all.
    if (IsDoublesDraw(this))
        return QString();
    return EmptyLineText(this, printScheduledMatches, printScheduledDate, false);
}

QString TMatch::Player2Line(const TTextWidth& measure, int width, bool printScheduledMatches,
                            TDateTime printScheduledDate) const
{
    if (FEntry) {
        if (FEntry->FPlayer2)
            return FittedName(FEntry->FPlayer2, QString(), measure, width);
        // Only an entry that is looking for a partner gets the note; otherwise a missing second
        // player leaves the line empty.
        return FEntry->FPartnerWanted ? QStringLiteral("<Partner Wanted>") : QString();
    }
    if (!IsDoublesDraw(this))
        return QString();
    return EmptyLineText(this, printScheduledMatches, printScheduledDate, true);
}

// Builds the line from left to right: the pairing of a Swiss ladder, the match number, then either
// result or schedule, and last the mark for penalty points. A match without tournament or draw
// gives an empty text.
QString TMatch::ScoreLine(bool printScheduledMatches, TDateTime printScheduledDate) const
{
    const TTournament* t = GetTournament();
    if (!t || !FDraw)
        return QString();
    QString text;
    // The thousands of the planning number are the part shown: sources planned at 3000 and 7000
    // give "[3-7] ".
    if (FDraw->FDrawType == dtSwissLadder && FSource1 && FSource2)
        text = QStringLiteral("[%1-%2] ").arg(FSource1->FPlanning / 1000).arg(FSource2->FPlanning / 1000);
    if (!IsFederationEdition(Edition()) && t->FShowMatchNrsInDraws && FMatchNr != 0)
        text += MatchNrStr() + QStringLiteral(": ");

    const bool roundRobin = FDraw->IsRoundRobin();
    // A score status other than normal counts as a result even without a winner, so such a match
    // shows its score text and no schedule.
    if (FWinner != wnNone || FScoreStatus != ssNormal) {
        // The score is turned only when side 2 won a real match in a bracket type, so that the
        // winner's points come first. The mirrored cell of a round robin is not turned here.
        const bool reverse = FWinner == wnSide2 && IsMatch() && ShowsWinnerFirst(FDraw->FDrawType);
        text += reverse ? GetReverseScore() : GetScore();
        if (t->FShowDurationInDraws && FDuration > 0)
            text += QStringLiteral(" (%1')").arg(FDuration);
    } else {
        if (t->FShowRoundRobinRounds && roundRobin && FDraw->FDrawType != dtSwissLadder && FRoundNr != 0)
            text += QStringLiteral("R%1 ").arg(FRoundNr);
        // The mirrored cell of a round robin has no order-of-play cell of its own: its twin's is the one.
        const TMatch* twinConsulted = nullptr;
        if (ShowsSchedule(this, printScheduledMatches, printScheduledDate)) {
            text += DateToDisplayText(FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(FPlayTime);
            const TOrderOfPlayItem* item = FOrderOfPlayItems->LastScheduledItem();
            if (!item) {
                if (const TMatch* twin = GetReverseMatch()) {
                    item = twin->FOrderOfPlayItems->LastScheduledItem();
                    // Remembered for the court and location below: a mirrored cell shows them only
                    // when its twin had to be asked.
                    twinConsulted = twin;
                }
            }
            if (item) {
                // Trimming removes the blank that would stand before the comma if the time text is
                // empty.
                text = Trim(text) + QStringLiteral(", #%1").arg(item->RoundNr());
                // The court of the cell is added only when the setting for courts in draws is off;
                // with it on, a round robin cell gets its court further down.
                if (!t->FShowCourtInDraws) {
                    const TCourt* court = item->Court();
                    text += QStringLiteral(", ") + (court ? court->FName : QString());
                }
            }
        }
        if ((t->FShowCourtInDraws || t->FShowLocationInDraws) && roundRobin && FPlayTime != 0) {
            // A real match uses its own place. A mirrored cell takes that of the twin asked above,
            // and if none was asked this is null and no place is added.
            const TMatch* placed = IsMatch() ? this : twinConsulted;
            if (placed) {
                if (!text.isEmpty())
                    text += QLatin1Char(' ');
                if (t->FShowCourtInDraws && placed->FCourt)
                    text += placed->FCourt->FName;
                const TLocation* location = placed->CalcLocation();
                if (t->FShowLocationInDraws && location)
                    text += QLatin1Char(' ') + location->FName;
            }
        }
    }
    if (roundRobin) {
        // Penalty points are read from the real match of the pair, so both cells of a round robin
        // carry the mark.
        const TMatch* real = IsMatch() ? this : GetReverseMatch();
        if (real && HasPenaltyPoints(real))
            text += QStringLiteral(" *");
    }
    return text;
}

QString TMatch::PlayTimeAsString() const
{
    QString text = DateTimeToDisplayText(FPlayTime);
    if (const TOrderOfPlayItem* item = FOrderOfPlayItems->LastScheduledItem())
        text += QStringLiteral(" #%1").arg(item->RoundNr());
    return text;
}

// Side 2 is named first only when it won; in every other case side 1 stands before "def.", so the
// sentence is meaningful only for a decided match.
QString TMatch::AsPress(int nameFormat, int extra) const
{
    const QString side1 = MatchPressSide(this, Entry1(), nameFormat, extra);
    const QString side2 = MatchPressSide(this, Entry2(), nameFormat, extra);
    // Names and score have to turn together, or the winner would be printed with the loser's
    // points first.
    if (FWinner == wnSide2)
        return side2 + QStringLiteral(" def. ") + side1 + QLatin1Char(' ') + GetReverseScore() + QLatin1Char('.');
    return side1 + QStringLiteral(" def. ") + side2 + QLatin1Char(' ') + GetScore() + QLatin1Char('.');
}

// Keeps side 1 first whoever won, with the score from the same side, so unlike AsPress it also
// suits a team match without a winner.
QString TMatch::AsTeamPress() const
{
    return Team1(false, false, true) + QStringLiteral(" - ") + Team2(false, false, true) + QLatin1Char(' ') +
           GetScore();
}

QString TMatch::LogInfo() const
{
    // All values go into one call of arg, which fills the places in a single pass. With chained
    // calls, a name or draw containing "%3" would be taken for a place to fill.
    return QStringLiteral("Match[ID:%1] %2 %3-%4 [Score:%5][Winner:%6]")
        .arg(QString::number(FID), FDraw ? FDraw->DrawName() : QString(), EntryNamesForLog(Entry1()),
             EntryNamesForLog(Entry2()), GetScore(), QString::number(FWinner));
}
