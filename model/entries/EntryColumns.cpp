// The texts, numbers and fractions an entry yields in the entry list and report columns, and the
// entry's standings and final position in a stage.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/NumberTexts.h"
#include "platform/system/Edition.h"

namespace {

QString YesNoText(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// "PRO " or "QVF " before a ranking; nothing for an unranked player.
QString PrefixedRanking(const char* prefix, int ranking)
{
    return ranking == 0 ? QString() : QLatin1String(prefix) + QString::number(ranking);
}

// The country of a national ranking (when set), a blank and the ranking in at least three digits.
QString NationalRankingText(const TPlayer* p, int ranking)
{
    const QString code = p->FRankingCountry ? p->FRankingCountry->FCode : QString();
    // A ranking of 7 for GER gives "GER 007" and 1234 stays "GER 1234". Without a ranking country
    // the text starts with the blank.
    return code + QLatin1Char(' ') + QString::asprintf("%.03d", ranking);
}

// Shows the national ranking only while no national acceptance ranking is stored.
// EntryNationalRank requires that one to be set, so for the same player at most one of the two
// returns a text.
QString SignInNationalRank(const TPlayer* p)
{
    return p->FNationalRanking != 0 && p->FAcceptNationalRanking == 0 ? NationalRankingText(p, p->FNationalRanking)
                                                                       : QString();
}

QString EntryNationalRank(const TPlayer* p)
{
    return p->FAcceptRanking == 0 && p->FAcceptNationalRanking != 0
               ? NationalRankingText(p, p->FAcceptNationalRanking)
               : QString();
}

// The entry's first draw row that carries standings statistics.
const TMatch* FirstStandingsRow(const TEntry* entry)
{
    // The order of FMatches decides which row is used. The text, integer and float getters all
    // come through here, so columns 120 to 123 read the same row whichever getter is called.
    // Callers must handle null, the result for an entry with no standings.
    for (const TMatch* m : *entry->FMatches)
        if (m->FEntryStats)
            return m;
    return nullptr;
}

// Null either when no stage was given or when the lookup finds nothing; callers treat both as an
// empty column.
const TStageEntry* StageEntryOf(const TEntry* entry, const TStage* stage)
{
    return stage ? entry->FStageEntries->FindStage(stage) : nullptr;
}

// The round name of the row the entry's highest row feeds.
QString LostInRoundName(const TEntry* entry)
{
    QString text;
    int highest = -1;
    for (const TMatch* m : *entry->FMatches) {
        // The strict comparison keeps the first of several rows with the same round number. A new
        // highest row that feeds no other row raises the mark but leaves the text found so far,
        // and an entry with no rows returns an empty text.
        if (m->FRoundNr > highest) {
            highest = m->FRoundNr;
            if (m->FWinnerTo)
                text = m->FWinnerTo->FRoundName;
        }
    }
    return text;
}

bool ProtectedRankingUsed(const TEntry* entry, const TPlayer* player)
{
    // The player is matched by pointer, so it must be the same object the entry holds; anyone
    // outside the pair gets false.
    const bool first = player == entry->FPlayer1;
    if (!first && player != entry->FPlayer2)
        return false;
    if (entry->FEvent && entry->FEvent->IsDoubles()) {
        int bestSiRnkUsed = 0, combinedMerit = 0, bestMerit = 0;
        bool usedP1 = false, usedP2 = false;
        // In doubles the merit calculation decides whose protected ranking counted, so its two
        // flags are used instead of the stored ones. The three numbers are only there to satisfy
        // the call.
        entry->CalculateMeritsMD(bestSiRnkUsed, combinedMerit, bestMerit, usedP1, usedP2);
        return first ? usedP1 : usedP2;
    }
    return first ? entry->FProtectedRanking1 : entry->FProtectedRanking2;
}

// The seed-rank column: the entry's first player decides whether the professional or the federation
// singles ranking is shown.
QString SeedRankText(const TEntry* entry, const TPlayer* player)
{
    const TPlayer* first = entry->FPlayer1;
    const bool pro = first && first->FProRanking1 > 0;
    const bool federation = first && first->FRanking1 > 0;
    // The kind is chosen once from player 1, so both partners show the same kind of ranking. If
    // player 1 has professional 0 and federation 30, the partner's federation ranking is shown
    // even if the partner has a professional one. When player 1 has neither, the professional kind
    // is used. A partner with no ranking of the chosen kind gets an empty text.
    if (pro || !federation)
        return PrefixedRanking("PRO ", player->FProRanking1);
    return PrefixedRanking("QVF ", player->FRanking1);
}

QString SevenDayInfo(int proRanking, int federationRanking)
{
    // A professional ranking takes precedence, and the federation one is used only when that is 0.
    // If both are 0 the result is empty, because PrefixedRanking drops zeros.
    if (proRanking != 0)
        return PrefixedRanking("PRO ", proRanking);
    return PrefixedRanking("QVF ", federationRanking);
}

// Handles the columns that need no player. An id not listed here returns an empty text, which lets
// GetStringValue ask PlayerColumnText for every id without sorting them first.
QString EntryColumnText(const TEntry* e, int id, const TStage* stage)
{
    // Without a stage the acceptance method is worked out for the main draw, but se stays null, so
    // the seed, status and chip columns are empty.
    const int stageType = stage ? stage->FStageType : stMainDraw;
    const TStageEntry* se = StageEntryOf(e, stage);
    switch (id) {
    case 22:
        return SignedInStatusName(e->FSignedIn);
    case 23:
        return e->FEntered ? QStringLiteral("Y") : QStringLiteral("N");
    case 24:
        return NonZeroText(e->FAcceptTieBreak);
    case 25:
    case 206:
        return se ? NonZeroText(se->FSeedTB) : QString();
    case 28:
        return e->AcceptMethod(stageType);
    case 29: {
        QString text = AcceptTypeName(e->FAcceptType);
        // The position is appended in three digits, so position 7 adds " 007". Position 0 adds
        // nothing, and neither do on-site alternates and on-site wild cards, whatever their
        // position.
        if (e->FAcceptPosition != 0 && e->FAcceptType != acOnSiteAlternate && e->FAcceptType != acOnSiteWildCard)
            text += QString::asprintf(" %03d", e->FAcceptPosition);
        return text;
    }
    case 40:
        return NonZeroText(e->CombinedPro_or_QVFRanking());
    case 43: {
        const int ranking = e->CombinedSeedRanking();
        // Only edition 1 puts a priority letter in front; every other edition shows the bare
        // number.
        if (Edition() != 1)
            return NonZeroText(ranking);
        const QString letter = e->QVFProDoublesSeedPrio();
        // Both parts are needed: ranking 45 with letter B gives B-0045, while a ranking of 0 or a
        // letter other than A, B or C leaves the column empty.
        if (ranking == 0 || (letter != QLatin1String("A") && letter != QLatin1String("B") && letter != QLatin1String("C")))
            return QString();
        return letter + QString::asprintf("-%.*d", 4, ranking);
    }
    case 47:
        return SignedInStatusName(e->FSignedInConsolation);
    case 48:
        return NonZeroText(e->CombinedAcceptRanking());
    case 64:
        return e->JuniorAcceptMethod();
    case 65:
        return e->JuniorAcceptMethodDoubles();
    case 68:
        return e->VendraAcceptMethod();
    case 69:
        return e->VendraAcceptMethodDoubles();
    case 71:
        return e->SeniorAcceptMethod();
    case 72:
        return e->SeniorAcceptMethodDoubles();
    case 84:
        return NonZeroText(e->FRecentForm);
    case 85:
        return e->WheelAcceptMethod();
    case 86:
        return e->WheelAcceptMethodDoubles();
    case 105:
        return NonZeroText(e->CombinedRankWheel());
    case 120:
    case 121:
    case 122:
    case 123: {
        // The order must follow the case labels, because id - 120 is the index: column 122 reads
        // element 2, the set percentage. A further column needs both a label and an element in the
        // same place.
        static const int statIDs[] = {sstRanking, sstMatchPercentage, sstSetPercentage, sstGamePercentage};
        const TMatch* row = FirstStandingsRow(e);
        return row ? row->StandingValue(statIDs[id - 120]) : QString();
    }
    case 201:
        return se ? NonZeroText(se->FChip) : QString();
    case 202:
        return se ? se->Seed() : QString();
    case 203:
    case 207:
    case 208:
        return se ? EntryStatusCode(se->FStatus) : QString();
    case 204:
        return NonZeroText(e->FNationalOrder);
    case 205:
        return LostInRoundName(e);
    case 209:
        return NonZeroText(e->FReserve);
    case 212:
        return Edition() == 1 && e->FEvent && e->FEvent->IsDoubles() && e->FEntered ? QStringLiteral("Not Req")
                                                                                     : QString();
    case 299:
        // Unlike most number columns this one also prints zero, as 0%.
        return QString::number(e->NotAvailablePercentage(0)) + QLatin1Char('%');
    case 300:
        // The stage needs no check of its own, since se can only be set when a stage was passed.
        return se ? stage->FName : QString();
    default:
        return QString();
    }
}

// Expects a non-null player, which GetStringValue makes sure of. The entry is passed too because
// some columns depend on its event, its entered flag or the partner.
QString PlayerColumnText(const TEntry* e, int id, const TPlayer* p)
{
    const TEvent* event = e->FEvent;
    switch (id) {
    case 3:
        return p->FMemo;
    case 4:
        return p->FormatName();
    case 5:
        return p->LFName();
    case 7:
        return IsQVFEdition(Edition()) ? p->QVFIDDisplay() : p->FMemberID;
    case 9:
        return p->EventLevelAsString(event);
    case 10:
        return p->EventRatingAsString(event);
    case 11:
        return p->EventRankingAsString(event);
    case 12:
        return p->EventPointsAsString(event);
    case 13:
        return GenderCode(p->FGender);
    case 14:
        return DateToEditionText(p->FDateOfBirth);
    case 15:
        return p->FClub ? p->FClub->FName : QString();
    case 17:
        return p->FState;
    case 19:
        return p->FCountry ? p->FCountry->FCode : QString();
    case 16:  // district code
    case 20:  // entry date and time
    case 49:  // current weight
    case 50:  // para class
    case 51:  // para-class status
    case 59:  // county code
    case 101: // events
    case 102: // category ranks
    case 103:
    case 104:
    case 114: // plays the previous week
    {
        // The same values as the player's own columns of those numbers.
        static const QHash<int, int> playerColumn = {{16, 16}, {20, 30}, {49, 52},   {50, 59},   {51, 60},  {59, 35},
                                                     {101, 99}, {102, 121}, {103, 122}, {104, 123}, {114, 47}};
        // Each label above needs a key in this table. A label without one would make value()
        // return 0 and ask the player for column 0. Column 20, for example, becomes the player's
        // column 30.
        return p->GetStringValue(playerColumn.value(id));
    }
    case 26:
        return SignInNationalRank(p);
    case 27:
        return NonZeroText(p->FAcceptRanking);
    case 33:
        return ProtectedRankingUsed(e, p) ? QStringLiteral("Yes") : QString();
    case 34:
        return EntryNationalRank(p);
    case 35:
        return NonZeroText(p->FRanking1);
    case 36:
        return NonZeroText(p->FRanking2);
    case 37:
        return p->FRegOnlineService ? QStringLiteral("Y") : QString();
    case 38:
        return NonZeroText(p->FRankingSi7Day);
    case 39:
        return NonZeroText(p->FRankingDo7Day);
    case 41:
        return e->FEntered ? QString() : p->EventPointsAsString(event);
    // The first ranking that is set wins: professional, then federation, then national.
    // EntryNationalRank tests for a missing federation ranking itself, which at this point is
    // already certain.
    case 44:
        if (p->FAcceptProRanking != 0)
            return PrefixedRanking("PRO ", p->FAcceptProRanking);
        if (p->FAcceptRanking != 0)
            return PrefixedRanking("QVF ", p->FAcceptRanking);
        return EntryNationalRank(p);
    case 45:
        // Filled only until the entry is marked as entered; after that the column goes blank.
        // Before that the order is the same as for column 44, but with the seven-day rankings and
        // the sign-in national ranking.
        if (e->FEntered)
            return QString();
        if (p->FProRankingSi7Day != 0)
            return PrefixedRanking("PRO ", p->FProRankingSi7Day);
        if (p->FRankingSi7Day != 0)
            return PrefixedRanking("QVF ", p->FRankingSi7Day);
        return SignInNationalRank(p);
    case 46:
        // The number carries no prefix, so the text doesn't tell which of the two rankings it came
        // from.
        return NonZeroText(p->FProRankingDo7Day != 0 ? p->FProRankingDo7Day : p->FRankingDo7Day);
    case 52:
        return p->FPhone;
    case 53:
        return p->FPhoneOffice;
    case 54:
        return p->FMobile;
    case 55:
        return p->FName;
    case 56:
        return p->FFirstName;
    case 58:
        return p->FEmail;
    case 60:
        // Edition 5 takes the ranking that belongs to the entry's event, the others the junior
        // ranking stored with the player. Column 62 makes the same choice for the seed ranking.
        return NonZeroText(Edition() == 5 ? p->EventAcceptRanking(event) : p->FAcceptRankingJunior);
    case 61:
        return NonZeroText(p->FAcceptRankingPro);
    case 62:
        return NonZeroText(Edition() == 5 ? p->EventRanking(event) : p->FSeedRankingJunior);
    case 63:
        return NonZeroText(p->FSeedRankingPro);
    case 73:
        return PointsToText(p->OAGPoints(event));
    case 74:
        return PointsToText(p->SeniorSeedPoints(event));
    case 75:
        return PointsToText(p->SiOAGPoints(event));
    case 76:
        return PointsToText(p->DoOAGPoints(event));
    case 77:
        return PointsToText(p->SeniorSeedPointsDoubles(event));
    case 81:
        return NonZeroText(p->FNumMatches);
    case 82:
        return NonZeroText(p->FNumWins);
    case 83:
        return NonZeroText(p->entryAgeGroup());
    case 87:
        return NonZeroText(p->WheelSeedRank(event));
    case 88:
        return NonZeroText(p->Rank(event));
    case 89:
        return YesNoText(p->FQuadPlayer);
    case 90:
        return p->FParaClassificationCode;
    case 91:
        return NonZeroText(p->FDTBRGJUAK);
    case 92:
        return NonZeroText(p->FDTBRGSEN);
    case 95:
        return QString::number(p->SeasonAge());
    case 96:
        return YesNoText(p->FPassport);
    case 97:
        return YesNoText(e->FPlayUp);
    case 98:
        return p->FOnlineEntryInfo;
    case 106:
        return NonZeroText(p->FAcceptProRanking);
    case 107:
        return NonZeroText(p->FProRankingSi7Day);
    case 108:
        return NonZeroText(p->FProRankingDo7Day);
    case 109:
        return SeedRankText(e, p);
    case 110:
        return SevenDayInfo(p->FProRankingSi7Day, p->FRankingSi7Day);
    case 111:
        return SevenDayInfo(p->FProRankingDo7Day, p->FRankingDo7Day);
    case 112:
        return NonZeroText(p->FProRanking1);
    case 113:
        return NonZeroText(p->FProRanking2);
    case 115:
        return p->EventQVRAsString(event);
    case 116:
        return p->EventQVRConfAsString(event);
    case 117:
        return p->EventUTRAsString(event);
    case 118:
        return p->EventUTRStatus(event) == 4 ? QStringLiteral("P") : QString();
    case 119:
        return p->EventUTRCBRAsString(event);
    case 151:
        return p->FWeightChecked ? QStringLiteral("Y") : QStringLiteral("N");
    case 211:
        // Equal positions are written once: 3 and 3 give 3, while 3 and 5 give 3/5.
        return e->FPosition1 == e->FPosition2 ? QString::number(e->FPosition1)
                                              : QStringLiteral("%1/%2").arg(e->FPosition1).arg(e->FPosition2);
    default:
        return QString();
    }
}

} // namespace

QString TEntry::GetStringValue(int id, const TPlayer* player, const TStage* stage) const
{
    // Both switches are asked, and a non-empty player text replaces the entry's. They share no id
    // at present, so the order matters only if an id is added to both. Without a player, the
    // player columns come back empty.
    QString text = EntryColumnText(this, id, stage);
    if (player) {
        const QString playerText = PlayerColumnText(this, id, player);
        if (!playerText.isEmpty())
            text = playerText;
    }
    return text;
}

// Works in two steps: the first switch takes values of the entry itself, the second those of the
// player. Ids found in neither return 0.
int TEntry::GetIntegerValue(int id, const TPlayer* player, const TStage* stage) const
{
    int value = 0;
    switch (id) {
    case 24:
        value = FAcceptTieBreak;
        break;
    case 25:
    case 206: {
        const TStageEntry* se = StageEntryOf(this, stage);
        value = se ? se->FSeedTB : 0;
        break;
    }
    case 84:
        value = FRecentForm;
        break;
    case 204:
        value = FNationalOrder;
        break;
    case 205:
        // Starts at -1 so that an entry with no row in a qualifying draw ranks below one with a
        // row in round 0. Rows without a draw or stage are skipped. The number is a round of
        // qualifying, whereas the text of this column is a round name taken from any stage.
        value = -1;
        for (const TMatch* m : *FMatches)
            if (m->FDraw && m->FDraw->FStage && m->FDraw->FStage->FStageType == stQualifying && m->FRoundNr > value)
                value = m->FRoundNr;
        break;
    case 299:
        value = NotAvailablePercentage(0);
        break;
    default:
        break;
    }
    // Column 120 is in the second switch although its value comes from the entry's own row, so
    // without a player it returns 0.
    if (!player)
        return value;
    switch (id) {
    case 11:
        return player->EventRanking(FEvent);
    case 27:
        return player->FAcceptRanking;
    case 35:
        return player->FRanking1;
    case 36:
        return player->FRanking2;
    case 38:
        return player->FRankingSi7Day;
    case 39:
        return player->FRankingDo7Day;
    case 60:
        return player->FAcceptRankingJunior;
    case 61:
        return player->FAcceptRankingPro;
    case 62:
        return player->FSeedRankingJunior;
    case 63:
        return player->FSeedRankingPro;
    case 120: {
        const TMatch* row = FirstStandingsRow(this);
        // The statistics can be read unchecked here, as FirstStandingsRow returns only rows that
        // have them.
        return row ? row->FEntryStats->Ranking() : 0;
    }
    default:
        // Passes on what the first switch found, so entry columns keep their value when a player
        // is given as well.
        return value;
    }
}

// Only the three percentage columns have a fraction. The result is 0 both for an entry without
// standings and for any other id, so a caller can't tell these from a real 0 percent.
double TEntry::GetFloatValue(int id, const TPlayer* /*player*/, const TStage* /*stage*/) const
{
    const TMatch* row = FirstStandingsRow(this);
    if (!row)
        return 0;
    switch (id) {
    case 121:
        return row->FEntryStats->FMatchPercentage;
    case 122:
        return row->FEntryStats->FSetPercentage;
    case 123:
        return row->FEntryStats->FGamePercentage;
    default:
        return 0;
    }
}

TDrawFinalPosition* TEntry::StageFinalPosition(const TStage* stage) const
{
    // The draws are reached through the entry's own rows, so a draw in which it has no row is not
    // searched. Rows of other stages and draws without a final position list are skipped, and the
    // first hit ends the search. Null means no position was found for this stage.
    for (const TMatch* m : *FMatches) {
        const TDraw* draw = m->FDraw;
        if (!draw || draw->FStage != stage || !draw->DrawFinalPositionList)
            continue;
        if (TDrawFinalPosition* found = draw->DrawFinalPositionList->FindEntry(this))
            return found;
    }
    return nullptr;
}

int TEntry::RoundRobinRanking(const TStage* stage) const
{
    // 999 is returned when the entry has no standings in this stage, which places it behind any
    // smaller ranking when sorted ascending. The loop doesn't stop at a match, so with several
    // matching rows the last one in FMatches decides, where FirstStandingsRow would take the
    // first.
    int ranking = 999;
    for (const TMatch* m : *FMatches)
        if (m->FEntryStats && m->FDraw && m->FDraw->FStage == stage)
            ranking = m->FEntryStats->Ranking();
    return ranking;
}
