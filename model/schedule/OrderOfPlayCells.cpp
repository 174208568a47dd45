// The text lines of an order-of-play cell with their bold and italic flags, in the normal view style (full
// names) and the schedule view style (initials with each player's other active events).
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"

#include <utility>

namespace {

// " (%s)" with what the OOPExtra setting asks for; member ID and state are shown even when empty. Only
// match cells show the county.
QString OOPExtraText(const TPlayer* player, int extra, bool matchCell)
{
    QString value;
    switch (extra) {
    case oeCountry:
        if (!player->FCountry)
            return QString();
        value = player->FCountry->FCode;
        break;
    case oeMemberID:
        value = player->FMemberID;
        break;
    case oeClub:
        if (!player->FClub)
            return QString();
        value = player->FClub->FName;
        break;
    case oeState:
        value = player->FState;
        break;
    case oeCounty:
        if (!matchCell || !player->FCounty)
            return QString();
        value = player->FCounty->FCode;
        break;
    default:
        return QString();
    }
    return QStringLiteral(" (%1)").arg(value);
}

// The result part of the score line, for a match or a rubber: a game entered without a winner is still to
// be finished; the score reads from the winner's side.
template <class Played> QString OOPScoreText(const Played* played)
{
    switch (played->FWinner) {
    case wnNone:
        if (played->Completed())
            return played->GetScore();
        return played->HasScore() ? QStringLiteral("To finish ") + played->GetScore() : QString();
    case wnSide2:
        return played->GetReverseScore();
    default:
        return played->GetScore();
    }
}

// Officials are shown from the tournament's setting on screen, and from the day's own choice while a
// report prints it.
bool OOPOfficialsShown(const TTournament* t, const TOrderOfPlay* oop)
{
    if (oop && oop->FIsPrinting)
        return oop->FPrintOfficials;
    return t && t->FShowOfficials;
}

// An official behind the score line: badminton names the role first; outside the federation editions the
// official's country follows.
QString OOPOfficialText(const TTournament* t, const TOrderOfPlay* oop, const TOfficial* official,
                        const QString& badmintonRole)
{
    if (!official || !OOPOfficialsShown(t, oop))
        return QString();
    QString text;
    if (t && t->FSport == spBadminton)
        text += badmintonRole;
    text += QLatin1Char(' ') + official->InitialName();
    if (!IsFederationEdition(Edition()) && official->FCountry)
        text += QStringLiteral(" (%1)").arg(official->FCountry->FCode);
    return text;
}

// The headings that name a time take it in place of their first "%s"; a time of 0:00 leaves it empty.
QString OOPHeadingText(int lineType, TDateTime time)
{
    QString text = OOPLineTypeText(lineType);
    switch (lineType) {
    case oltStartingAt:
    case oltNotBefore:
    case oltAfterRestNotBefore:
    case oltNotBeforeCourtTBA:
    case oltAfterRestNBCourtTBA:
    case oltAfterRestCourtTimeTBA:
        if (const int at = text.indexOf(QLatin1String("%s")); at >= 0)
            text.replace(at, 2, TimeToDisplayText(time));
        break;
    default:
        break;
    }
    return text;
}

const TEvent* OOPMatchEvent(const TMatch* match)
{
    return match && match->FDraw ? match->FDraw->FEvent : nullptr;
}

// The name line of the cell that a side line kind shows.
int OOPNameLineOfKind(int kind)
{
    switch (kind) {
    case oclSideAUpper:
        return 2;
    case oclSideALower:
        return 1;
    case oclSideBUpper:
        return 3;
    case oclSideBLower:
        return 4;
    default:
        return 0;
    }
}

// The upper name line of a side ends in " /" when the partner's line follows: always on side A, whose upper
// line is empty in singles, and on side B in doubles.
bool OOPLineEndsInSlash(int line, bool doubles)
{
    return line == 2 || (line == 3 && doubles);
}

// Both players of the entry of a row into one name line of the cell.
void OOPPutEntryPlayers(std::array<TPlayer*, 2>& line, const TMatch* row)
{
    if (!row || !row->FEntry)
        return;
    line[0] = row->FEntry->FPlayer1;
    line[1] = row->FEntry->FPlayer2;
}

} // namespace

// --- name lines of a match

TPlayer* TMatch::GetPlayerOnLine(int LineNr) const
{
    const TEvent* event = OOPMatchEvent(this);
    const bool doubles = event && event->IsDoubles();
    if (FReverseHomeAway)
        return PlayerOnCellLine(doubles, LineNr, Player3(), Player4(), Player1(), Player2());
    return PlayerOnCellLine(doubles, LineNr, Player1(), Player2(), Player3(), Player4());
}

QString TMatch::OOPLine(int ItemType, bool& FontBold, bool& FontItalic, int OOPExtra, TOOPViewStyle ViewStyle) const
{
    FontBold = false;
    FontItalic = false;
    if (ItemType < 1 || ItemType > 4)
        return QString();
    const bool shownFirst = ItemType <= 2;
    // Side A (lines 1 and 2) is side 1 unless home and away are shown reversed.
    const bool isSide1 = shownFirst != FReverseHomeAway;
    const TMatch* side = isSide1 ? FSource1 : FSource2;
    FontBold = FWinner == (isSide1 ? wnSide1 : wnSide2);
    const bool schedule = ViewStyle == vsSchedule;

    if (side && side->FEntry) {
        const TPlayer* player = GetPlayerOnLine(ItemType);
        if (!player)
            return QString();
        QString text = schedule ? player->Initials() : player->FLName() + OOPExtraText(player, OOPExtra, true);
        const bool innerLine = ItemType == 1 || ItemType == 3;
        if (innerLine && !schedule && FDraw && side->FEntry->HasStageSeed(FDraw->FStage, false))
            text += QStringLiteral(" [%1]").arg(side->FEntry->StageSeed(FDraw->FStage));
        const TEvent* event = OOPMatchEvent(this);
        if (OOPLineEndsInSlash(ItemType, event && event->IsDoubles()))
            text += QStringLiteral(" /");
        return text;
    }

    // Still undecided: the two who may come, the first on the side's upper line and "or" the second below
    // it. They are those of the side shown on these lines, so that a reversed match does not show the other
    // side's candidates (or none) here.
    FontItalic = true;
    QString first;
    QString second;
    if (isSide1)
        PossibleTeam1(first, second);
    else
        PossibleTeam2(first, second);
    const bool upperLine = ItemType == 2 || ItemType == 3;
    if (upperLine)
        return first;
    return second.isEmpty() ? QString() : QStringLiteral("or ") + second;
}

// --- the cell

TPlayer* TOrderOfPlayItem::GetPlayerOnLine(int LineNr) const
{
    if (FSubMatch)
        return FSubMatch->GetPlayerOnLine(LineNr);
    if (FMatch)
        return FMatch->GetPlayerOnLine(LineNr);
    return nullptr;
}

void TOrderOfPlayItem::DetectPlayers()
{
    Players = {};
    // Players[line - 1][player - 1]
    // A rubber's lines are those its name lines show, so that a team match shown home and away reversed
    // marks the players where they stand.
    if (FSubMatch)
        for (int line = 1; line <= 4; ++line)
            Players[size_t(line - 1)][0] = FSubMatch->GetPlayerOnLine(line);
    if (!FMatch)
        return;
    const TEvent* event = OOPMatchEvent(FMatch);
    const bool doubles = event && event->IsDoubles();
    const TMatch* side1 = FMatch->FSource1;
    if (side1 && side1->FEntry) {
        if (doubles) {
            Players[1][0] = side1->FEntry->FPlayer1;
            Players[0][0] = side1->FEntry->FPlayer2;
        } else {
            Players[0][0] = side1->FEntry->FPlayer1;
        }
    } else if (side1) {
        OOPPutEntryPlayers(Players[1], side1->FSource1);
        OOPPutEntryPlayers(Players[0], side1->FSource2);
    }
    const TMatch* side2 = FMatch->FSource2;
    if (side2 && side2->FEntry) {
        Players[2][0] = side2->FEntry->FPlayer1;
        Players[3][0] = side2->FEntry->FPlayer2;
    } else if (side2) {
        OOPPutEntryPlayers(Players[2], side2->FSource1);
        OOPPutEntryPlayers(Players[3], side2->FSource2);
    }
    if (FMatch->FReverseHomeAway) {
        if (doubles) {
            std::swap(Players[1], Players[2]);
            std::swap(Players[0], Players[3]);
        } else {
            std::swap(Players[0], Players[2]);
        }
    }
}

QString TOrderOfPlayItem::PlayerScheduleDisPlayName(const TPlayer* Player1, const TPlayer* Player2) const
{
    const TEvent* cellEvent = OOPMatchEvent(FMatch);
    const auto withOtherEvents = [this, cellEvent](const TPlayer* player) {
        QString text = player->Initials();
        for (const TEntry* entry : *player->FEntries)
            if ((!FMatch || entry->FEvent != cellEvent) && entry->Active() && entry->FEvent)
                text += QLatin1Char(' ') + entry->FEvent->FName;
        return text;
    };
    QString text;
    if (Player1)
        text = withOtherEvents(Player1);
    if (Player2)
        text += QLatin1Char('+') + withOtherEvents(Player2);
    return text;
}

QString TOrderOfPlayItem::GetString(int ItemType, bool& FontBold, bool& FontItalic, TOOPViewStyle ViewStyle) const
{
    FontBold = false;
    FontItalic = false;
    const TTournament* t = GetTournament();
    const bool federation = IsFederationEdition(Edition());
    const int extra = t ? t->FOOPExtra : oeNone;
    QString text;
    switch (ItemType) {
    case oclHeading:
        if (FMatch || FSubMatch) {
            text = OOPHeadingText(FOrderOfPlayType, FTime);
            FontBold = true;
        }
        break;

    case oclEvent: {
        const bool showMatchNrs = t && t->FShowMatchNrsInDraws;
        if (FMatch && federation) {
            text = FMatch->ShortEventName();
            if (showMatchNrs)
                text += QLatin1Char(' ') + FMatch->MatchNrStr();
            text +=
                QLatin1Char(' ') + (OOPOfficialsShown(t, FOrderOfPlay) ? FMatch->QVFRoundName() : FMatch->FRoundName);
        } else if (FMatch) {
            const TEvent* event = OOPMatchEvent(FMatch);
            text = (event ? event->FullName() : QString()) + QStringLiteral("  ") + FMatch->FRoundName;
            if (FMatch->MatchDrawType() == mdtPlayOff)
                text += QLatin1Char(' ') + FMatch->PlayoffTitle();
            if (showMatchNrs)
                text += QLatin1Char(' ') + FMatch->MatchNrStr();
        }
        if (FSubMatch && federation)
            text = FSubMatch->GetMatchTypeName();
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += FText;
        FontItalic = true;
        break;
    }

    case oclSideAUpper:
    case oclSideALower:
    case oclSideBUpper:
    case oclSideBLower: {
        const int line = OOPNameLineOfKind(ItemType);
        const bool sideA = line <= 2;
        if (FSubMatch) {
            const bool reversed = FSubMatch->FMatch && FSubMatch->FMatch->FReverseHomeAway;
            const int sideAWinner = reversed ? wnSide2 : wnSide1;
            const int sideBWinner = reversed ? wnSide1 : wnSide2;
            FontBold = FSubMatch->FWinner == (sideA ? sideAWinner : sideBWinner);
            if (const TPlayer* player = FSubMatch->GetPlayerOnLine(line)) {
                text = player->FLName() + OOPExtraText(player, extra, false);
                if (OOPLineEndsInSlash(line, FSubMatch->IsDoubles()))
                    text += QStringLiteral(" /");
            }
        } else if (FMatch && ViewStyle == vsSchedule) {
            text = PlayerScheduleDisPlayName(Players[size_t(line - 1)][0], Players[size_t(line - 1)][1]);
        } else if (FMatch) {
            text = FMatch->OOPLine(line, FontBold, FontItalic, extra, ViewStyle);
        }
        break;
    }

    case oclVersus:
        if (FMatch || FSubMatch)
            text = QStringLiteral("vs.");
        break;

    case oclScoreUmpire:
        if (FSubMatch)
            text = OOPScoreText(FSubMatch);
        else if (FMatch)
            text = OOPScoreText(FMatch);
        text += OOPOfficialText(t, FOrderOfPlay,
                                FSubMatch ? FSubMatch->FOfficial1 : (FMatch ? FMatch->FOfficial1 : nullptr),
                                QStringLiteral("U: "));
        break;

    case oclSecondOfficial:
        text = OOPOfficialText(t, FOrderOfPlay,
                               FSubMatch ? FSubMatch->FOfficial2 : (FMatch ? FMatch->FOfficial2 : nullptr),
                               QStringLiteral("SJ: "));
        break;

    case oclTeamDraw:
        if (FSubMatch && FSubMatch->FMatch)
            text = FSubMatch->FMatch->DrawName();
        FontItalic = true;
        break;

    case oclTeams:
        if (FSubMatch) {
            if (const TMatch* teamMatch = FSubMatch->FMatch) {
                const TEntry* home = teamMatch->FReverseHomeAway ? teamMatch->Entry2() : teamMatch->Entry1();
                const TEntry* away = teamMatch->FReverseHomeAway ? teamMatch->Entry1() : teamMatch->Entry2();
                if (home && home->FPlayer1 && away && away->FPlayer1)
                    text =
                        home->FPlayer1->FName + QStringLiteral(" - ") + away->FPlayer1->FName + QStringLiteral(" - ");
            }
            text += FSubMatch->GetMatchTypeName();
        }
        FontItalic = true;
        break;

    default:
        break;
    }
    return text;
}
