// The federation's results package and juniors results file, from the open tournament.
#include "federation/QVFResultsBuilder.h"

#include "database/DatamodSettings.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QTimeZone>
#include <algorithm>

namespace {

// The model's date-times are wall-clock values; the federation takes them as they are, read as UTC.
TXSDateTime AsUtcDateTime(TDateTime value)
{
    // The zone is only a label here: 14:00 in the model goes out as 14:00 UTC, with no shift by
    // the computer's own time zone.
    return TXSDateTime::FromDateTime(QDateTime(DateTimeToQDate(value), DateTimeToQTime(value), QTimeZone::utc()));
}

// This text is the key by which the records refer to each other: a match names its players, an
// order of play its matches and courts. StoreOffenceIds turns it back into a number to find the
// violation, so it must stay the plain decimal ID.
QString RecordId(const TModelItem* item)
{
    return QString::number(item->ID());
}

bool IsBeachDraw(const TDraw* draw)
{
    return draw->FEvent && draw->FEvent->QVFBeachEvent();
}

bool IsBeachMatch(const TMatch* match)
{
    return match->FDraw && IsBeachDraw(match->FDraw);
}

// An entry without rows has not been placed in a draw, and the player lists leave it out.
bool EntryHasRows(const TEntry* entry)
{
    return entry->FMatches->Count() > 0;
}

bool HasEntryWithRows(const TPlayer* player)
{
    for (const TEntry* entry : *player->FEntries)
        if (EntryHasRows(entry))
            return true;
    return false;
}

// The null test lets callers pass both players of an entry without asking whether it is a singles
// entry. The order of first appearance is kept.
void AddPlayerOnce(TPlayerList* list, TPlayer* player)
{
    if (player && !list->Contains(player))
        list->Add(player);
}

// The entries standing on rows of the draw, each once, in row order.
void DrawEntriesOnce(const TDraw* draw, TEntryList* entries)
{
    // A row without an entry is passed over, and an entry that stands on several rows is taken at
    // its first one.
    for (TMatch* row : *draw->FMatches)
        if (row->FEntry && !entries->Contains(row->FEntry))
            entries->Add(row->FEntry);
}

// Whether one of the entry's rows in the draw has a planning number that passes.
template <class Pass> bool EntryHasRowInDraw(const TEntry* entry, const TDraw* draw, Pass pass)
{
    // An entry can have rows in more than one draw, so the draw is compared before the planning
    // number is handed to the test. Callers use the test to tell main rows (below 100000) from
    // consolation rows (above it).
    for (const TMatch* row : *entry->FMatches)
        if (row->FDraw == draw && pass(row->FPlanning))
            return true;
    return false;
}

// The codes do not follow the ages throughout, which is why this is a table: 35 to 85 give 4 to
// 14, but 30 gives 15 and 90 gives 16. Only these exact ages match; 36 gives 0, and callers then
// send no category for it.
int AgeCategoryByMinimumAge(int minAge)
{
    switch (minAge) {
    case 30:
        return 15;
    case 35:
        return 4;
    case 40:
        return 5;
    case 45:
        return 6;
    case 50:
        return 7;
    case 55:
        return 8;
    case 60:
        return 9;
    case 65:
        return 10;
    case 70:
        return 11;
    case 75:
        return 12;
    case 80:
        return 13;
    case 85:
        return 14;
    case 90:
        return 16;
    default:
        return 0;
    }
}

// Elimination and qualifying draws share one structure; 0 stands for a draw type without a code,
// and callers leave the element out.
int DrawStructureId(const TDraw* draw)
{
    switch (draw->FDrawType) {
    case dtElimination:
    case dtQualifying:
        return 1;
    case dtRoundRobin:
        return 2;
    default:
        return 0;
    }
}

// A missing event counts as singles, so callers may pass the null event of a draw or match
// straight in.
int EventMatchTypeId(const TEvent* event)
{
    return event && event->IsDoubles() ? 2 : 1;
}

// The maximum number of entries goes first where it is set, and the size of the draw stands in for
// 0.
int DrawSizeFromOf(const TDraw* draw)
{
    return draw->FMaxEntries != 0 ? draw->FMaxEntries : draw->FDrawSize;
}

// The late-withdrawal reasons the model has no use for apart from the appeal types.
constexpr int kNotValidOSMReceived = 4, kNoSEAvailable = 6, kReleasedByQVF = 7;

// The late-withdrawal reasons of a violation as the federation's appeal types; 0 for none.
int OffenceAppealTypeId(const TCodeViolation* violation, int edition)
{
    // Edition 2 has one code for each reason, whatever the player's gender, and does not ask
    // whether the violation is an automatic appeal.
    if (edition == 2) {
        switch (violation->FReason) {
        case lwrValidOSMReceived:
            return 55;
        case lwrOnSiteMedicalIssued:
            return 54;
        case kNotValidOSMReceived:
            return 57;
        case lwrPlayingPreviousWeek:
            return 58;
        case kNoSEAvailable:
            return 59;
        case kReleasedByQVF:
            return 60;
        default:
            return 0;
        }
    }
    // Edition 1 codes depend on the player's gender, so a violation without a player has none, and
    // neither has one that is not an automatic appeal.
    if (edition != 1 || !violation->AutoAppeal() || !violation->FPlayer)
        return 0;
    const int gender = violation->FPlayer->FGender;
    const int reason = violation->FReason;
    const bool man = gender == gdMen, woman = gender == gdWomen;
    // A gender other than men or women has no code here; without this test it would fall to the
    // women's code in the choices below.
    if (!man && !woman)
        return 0;
    switch (reason) {
    case lwrValidOSMReceived:
        return man ? 48 : 37;
    case lwrOnSiteMedicalIssued:
        return man ? 42 : 43;
    case lwrPlayingPreviousWeek:
        return man ? 47 : 23;
    default:
        return 0;
    }
    return 0;
}

// The row is the set number less one; the columns are games of side 1, games of side 2, tie-break
// points of side 1 and tie-break points of side 2. BuildMatch and WriteXmlMatch both index by
// these positions, so the column order must not change.
const char* const kSetScoreElements[5][4] = {
    {"Set1Side1Score", "Set1Side2Score", "Set1Side1TieBreakScore", "Set1Side2TieBreakScore"},
    {"Set2Side1Score", "Set2Side2Score", "Set2Side1TieBreakScore", "Set2Side2TieBreakScore"},
    {"Set3Side1Score", "Set3Side2Score", "Set3Side1TieBreakScore", "Set3Side2TieBreakScore"},
    {"Set4Side1Score", "Set4Side2Score", "Set4Side1TieBreakScore", "Set4Side2TieBreakScore"},
    {"Set5Side1Score", "Set5Side2Score", "Set5Side1TieBreakScore", "Set5Side2TieBreakScore"},
};

} // namespace

TQVFResultsBuilder::TQVFResultsBuilder(TTournament* tournament) : FTournament(tournament)
{
    // The flag set here decides in several places whether consolation play goes out: the extra
    // drawsheets, the order of play, the officials' match roles and the players of the juniors
    // file.
    const int edition = Edition();
    UploadConsolation = edition == 6 || edition == 8;
}

// BuildTournament sends these keys as RequesterTournamentId, so they must be filled before the
// package is built. A setting that does not exist reads as an empty key.
void TQVFResultsBuilder::ReadTournamentKeys()
{
    TournamentIDMens = ReadSettingString(QStringLiteral("TournamentIDMens"), QString());
    TournamentIDWomens = ReadSettingString(QStringLiteral("TournamentIDWomens"), QString());
}

// ---- conversions ----

int TQVFResultsBuilder::QVFMatchStatus(const TMatch* row)
{
    switch (row->FScoreStatus) {
    // Only a normal score goes on to the tests below the switch. The other statuses settle the
    // answer at once, whether or not a winner is set.
    case ssNormal:
        break;
    case ssWalkover:
        return 5;
    case ssRetired:
        return 9;
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        return 7;
    case ssAbandoned:
        return 3;
    case ssNotPlayed:
        return 6;
    default:
        return 0;
    }
    if (row->FWinner != wnNone) {
        // Unlike the juniors' status a source that was decided without a participant is a bye here too.
        const auto bye = [](const TMatch* source) { return source && (source->IsBye() || source->HasBye()); };
        return bye(row->FSource1) || bye(row->FSource2) ? 4 : 2;
    }
    // Without a winner the first set decides: games in it give 8, none give 1.
    return row->SetPlayed(1) ? 8 : 1;
}

// There is no case for escQualifyingAcceptance; the callers turn it into escDirectAcceptance
// before they ask, which gives 1. A new caller has to do the same or it gets 0.
int TQVFResultsBuilder::QVFEntryClassification(int entryStatus)
{
    switch (entryStatus) {
    case escWildCard:
        return 4;
    case escLuckyLoser:
        return 10;
    case escQualifier:
        return 2;
    case escDirectAcceptance:
        return 1;
    case escJuniorReserved:
        return 22;
    case escJuniorRegionalReserved:
        return 23;
    case escProtectedRanking:
        return 5;
    case escSpecialRanking:
        return 6;
    case escSpecialExempt:
        return 7;
    case escJuniorExempt:
        return 8;
    case escAlternate:
        return 3;
    case escUnder16Exempt:
        return 13;
    case escHostCountryPlace:
        return 17;
    case escNOCUniversalityPlace:
        return 16;
    case escJuniorGrandSlamExempt:
        return 25;
    case escQVRDA:
        return 32;
    case escU16QVRRR:
        return 33;
    default:
        return 0;
    }
}

// The result is 3 when all draws of the events are complete, 1 when there are none or none has
// started, and 2 for anything between. Two complete draws beside one not started give 2.
int TQVFResultsBuilder::QVFTournamentStatus(const TEventList* events)
{
    int all = 0, complete = 0, waiting = 0, empty = 0;
    for (const TEvent* event : *events)
        for (const TDraw* draw : *event->FDraws) {
            ++all;
            const int code = draw->QVFJuniorStatusCode();
            if (code == qjdComplete)
                ++complete;
            else if (code == qjdNotStarted)
                ++waiting;
            // Emptiness is counted apart from the status code, as it matters just for the edition
            // 6 rule below.
            if (draw->IsEmpty())
                ++empty;
        }
    // Without this test no draws at all would pass as complete, since 0 equals 0 in the comparison
    // below.
    if (all == 0)
        return 1;
    // The seniors leave draws nobody entered standing; once play has finished elsewhere they do not hold
    // the tournament open.
    if (Edition() == 6 && complete > 0)
        complete += empty;
    if (complete == all)
        return 3;
    if (waiting == all)
        return 1;
    return 2;
}

// A match keeps just the loser's tie-break points, so the winner's are worked out: 7 for a loser
// on 5 or fewer, otherwise two more than the loser. 7-6 with 5 gives 7 and 5; 6-7 with 8 gives 8
// and 10.
void TQVFResultsBuilder::SplitTieBreak(int games1, int games2, int tieBreak, int& points1, int& points2)
{
    points1 = 0;
    points2 = 0;
    // A negative value marks a set without a tie-break, and both points stay 0.
    if (tieBreak < 0)
        return;
    const int winnerPoints = tieBreak > 5 ? tieBreak + 2 : 7;
    // The side with more games gets the winner's points; with equal games side 2 gets them.
    if (games2 >= games1) {
        points1 = tieBreak;
        points2 = winnerPoints;
    } else {
        points2 = tieBreak;
        points1 = winnerPoints;
    }
}

// Draws of the same event and stage are counted in list order, and the place of the asked draw
// among them is its number. With three such groups at indexes 2, 5 and 6, index 5 gives 2. A draw
// that is alone gets 0, which tells callers to send no sub group.
int TQVFResultsBuilder::SubGroupNumber(const TDrawList* draws, int index)
{
    const TDraw* draw = draws->Get(index);
    int count = 0, place = 0;
    for (int i = 0; i < draws->Count(); ++i) {
        const TDraw* other = draws->Get(i);
        if (other->FEvent != draw->FEvent || other->FStage != draw->FStage)
            continue;
        ++count;
        if (i == index)
            place = count;
    }
    return count == 1 ? 0 : place;
}

// Two genders have their own player type; the other values go out unchanged, so the model's
// numbers for them are part of the exchange format.
int TQVFResultsBuilder::QVFPlayerType(int eventGender)
{
    switch (eventGender) {
    case gdAnyGender:
        return 4;
    case gdQuad:
        return 6;
    default:
        return eventGender;
    }
}

// In this pattern "nn" is the minutes, because "mm" is the month. The invariant settings keep the
// text the same whatever the user's regional settings are.
QString TQVFResultsBuilder::FormatDateTimeText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value, TFormatSettings::Invariant());
}

// The last set's type alone decides, and a missing format counts as 1, the code of an ordinary
// final set.
int TQVFResultsBuilder::ScoringFormatCode(const TScoringFormat* format)
{
    // The federation knows a match tie-break of 10 (or 7) points in place of the final set as its own format.
    constexpr int kMatchTieBreakTo10 = 101, kMatchTieBreakTo7 = 103;
    return format && (format->FLastSettype == kMatchTieBreakTo10 || format->FLastSettype == kMatchTieBreakTo7) ? 2 : 1;
}

// ---- the package ----

void TQVFResultsBuilder::SubmissionEvents(TEventList* events) const
{
    // The events are added to what the list already holds; clearing it is up to the caller.
    const bool beachOnly = Edition() == 8;
    for (TEvent* event : *FTournament->Events)
        if (!beachOnly || event->QVFBeachEvent())
            events->Add(event);
}

// The steps depend on each other: the officials need the number of tournament records, and the
// order of play writes its id into tournament records that must already exist. The player list is
// filled for the caller as well, who gets players in it that have no record in the package.
std::unique_ptr<TContract> TQVFResultsBuilder::BuildPackage(TDateTime publicationDate, TPlayerList* playerList)
{
    auto package = MakeContract(TournamentPackageDataContractType());
    const int edition = Edition();
    int records = 0;
    if (edition == 1) {
        // Edition 1 sends men and women as separate tournaments and skips a gender without events.
        // The record number counts only those sent, so with women's events alone theirs is
        // TournamentID1.
        for (int gender : {int(gdMen), int(gdWomen)}) {
            bool any = false;
            for (const TEvent* event : *FTournament->Events)
                any = any || event->FGender == gender;
            if (any)
                BuildTournament(package->AddItem("Tournaments"), gender, ++records);
        }
    } else if (edition == 2 || edition == 6 || edition == 7 || edition == 8) {
        BuildTournament(package->AddItem("Tournaments"), 0, ++records);
    }
    BuildOfficials(*package, records);
    // The list belongs to the caller and may still hold the players of an earlier build.
    playerList->Clear();
    CollectPlayers(playerList);
    BuildPlayers(*package, playerList);
    BuildOrderOfPlay(*package, publicationDate);
    return package;
}

// The gender counts for edition 1 only; the other editions build one tournament and pass 0.
bool TQVFResultsBuilder::DrawPasses(const TDraw* draw, int gender) const
{
    switch (Edition()) {
    case 1:
        return draw->FEvent && draw->FEvent->FGender == gender;
    case 6:
        return !draw->IsEmpty();
    case 8:
        return IsBeachDraw(draw);
    default:
        return true;
    }
}

void TQVFResultsBuilder::BuildTournament(TContract& record, int gender, int recordNr)
{
    const int edition = Edition();
    TEventList events;
    // For edition 1 the gender selects the events; otherwise all events go in, except that edition
    // 8 takes the beach events alone.
    for (TEvent* event : *FTournament->Events)
        if (edition == 1 ? event->FGender == gender : edition != 8 || event->QVFBeachEvent())
            events.Add(event);
    // 0 means that the edition has no category, and the element is then left out.
    int category = 0;
    switch (edition) {
    case 1:
        category = gender == gdWomen ? 2 : 1;
        break;
    case 2:
        category = 3;
        break;
    case 6:
        category = 4;
        break;
    case 7:
        category = 5;
        break;
    case 8:
        category = 6;
        break;
    default:
        break;
    }
    // BuildOfficials composes the same text for its tournament roles, so both places must change
    // together.
    const QString providerId = QStringLiteral("TournamentID%1").arg(recordNr);
    record.SetInt("TournamentTypeId", 1);
    if (category != 0)
        record.SetInt("TennisCategoryId", category);
    record.SetString("RequesterTournamentId",
                     edition == 1 && gender == gdWomen ? TournamentIDWomens : TournamentIDMens);
    // This status looks at all draws of the selected events, while the one in the detail below
    // starts from the events of the draws that passed DrawPasses. The two can differ, for instance
    // when an event's draws were all dropped as empty.
    record.SetInt("StatusId", QVFTournamentStatus(&events));
    record.SetString("ProviderTournamentId", providerId);
    record.SetString("OrderOfPlayId", QStringLiteral("1"));

    TContract& detail = record.AddItem("TournamentDetails");
    detail.SetString("ProviderTournamentDetailId", providerId);
    detail.SetString("OrderOfPlayId", QStringLiteral("1"));
    TDrawList mainDraws;
    for (TDraw* draw : *FTournament->Draws)
        if (DrawPasses(draw, gender))
            mainDraws.Add(draw);
    // The sub group is counted within the draws being sent, so a draw that was filtered out leaves
    // no gap in the numbers.
    for (int i = 0; i < mainDraws.Count(); ++i)
        BuildDrawsheet(detail.AddItem("Drawsheets"), mainDraws[i], false, SubGroupNumber(&mainDraws, i));
    // A draw with a consolation part gets a second drawsheet. The consolation sheets are numbered
    // in a list of their own, because not every draw in a group need have one.
    if (UploadConsolation) {
        TDrawList consolations;
        for (TDraw* draw : mainDraws)
            if (draw->FConsolationSize > 0)
                consolations.Add(draw);
        for (int i = 0; i < consolations.Count(); ++i)
            BuildDrawsheet(detail.AddItem("Drawsheets"), consolations[i], true, SubGroupNumber(&consolations, i));
    }
    // Each event goes in once, however many of its draws are sent; a repeated event would have its
    // draws counted twice in the status.
    TEventList drawEvents;
    for (TDraw* draw : mainDraws)
        if (draw->FEvent && !drawEvents.Contains(draw->FEvent))
            drawEvents.Add(draw->FEvent);
    detail.SetInt("StatusId", QVFTournamentStatus(&drawEvents));
}

// The dates are the earliest and latest days with a scheduled match. Rows without a play time are
// skipped, since their 0 would otherwise win as the earliest day.
void TQVFResultsBuilder::PlayDates(const TDraw* draw, TDateTime& first, TDateTime& last) const
{
    first = 0;
    last = 0;
    for (const TMatch* row : *draw->FMatches) {
        if (row->FPlayTime == 0)
            continue;
        // Dropping the time lets two matches of one day compare as equal and gives the sheet whole
        // days.
        const TDateTime day = DateOf(row->FPlayTime);
        if (first == 0 || day < first)
            first = day;
        if (last == 0 || day > last)
            last = day;
    }
    // A draw with nothing scheduled gets today for both dates, so callers need not handle an empty
    // range.
    if (first == 0) {
        first = Date();
        last = first;
    }
}

// Called once for the main part of a draw and, with consolation set, again for its consolation
// part. The flag changes the id, the size, the classification, the scoring format and which rows
// count; the rest comes from the same draw both times.
void TQVFResultsBuilder::BuildDrawsheet(TContract& sheet, TDraw* draw, bool consolation, int subGroup)
{
    const int edition = Edition();
    const TEvent* event = draw->FEvent;
    const TStage* stage = draw->FStage;
    const int stageType = stage ? stage->FStageType : 0;
    // The offset keeps the two sheets of one draw apart: draw 12 goes out as 12 and its
    // consolation as 100012.
    sheet.SetString("ProviderDrawsheetId", QString::number(draw->ID() + (consolation ? 100000 : 0)));
    if (const int structure = DrawStructureId(draw))
        sheet.SetInt("StructureId", structure);
    sheet.SetInt("DrawsizeFrom", consolation ? draw->FConsolationSize : DrawSizeFromOf(draw));

    // The tests run from weak to strong, and a later one overrides an earlier one. A round robin
    // in a qualifying stage ends as 1, not 2; a consolation sheet ends as 60 whatever its stage.
    int classification = stageType == stQualifying ? 2 : 1;
    if (draw->FDrawType == dtRoundRobin)
        classification = 1;
    if (stageType == stConsolation)
        classification = edition == 6 ? 106 : 60;
    if (consolation)
        classification = 60;
    sheet.SetInt("ClassificationId", classification);

    // The stage has separate formats for main and consolation play. Without a stage, or with no
    // format set on it, the tournament's default is used.
    TScoringFormat* format = stage ? (consolation ? stage->FScoringFormatCons : stage->FScoringFormat) : nullptr;
    if (!format)
        format = FTournament->ScoringFormats->FindDefaultScoring();
    sheet.SetInt("MatchScoringFormatId", ScoringFormatCode(format));
    // Groups 1 to 8 go out as 5 to 12. A draw that is alone in its stage has 0 and gets no
    // element, and neither does a ninth group.
    if (subGroup >= 1 && subGroup <= 8)
        sheet.SetInt("SubGroupId", subGroup + 4);
    if (edition == 7 && event)
        sheet.SetInt("WheelchairDrawTypeId", event->FGrading);
    sheet.SetInt("MatchTypeId", EventMatchTypeId(event));
    if (event) {
        sheet.SetInt("PlayerTypeId", QVFPlayerType(event->FGender));
        // The sheet has room for one category, so a minimum age in the table takes the place of
        // the one for a maximum age of 18.
        int age = event->FMaxAge == 18 ? 1 : 0;
        if (const int byMinimum = AgeCategoryByMinimumAge(event->FMinAge))
            age = byMinimum;
        if (age != 0)
            sheet.SetInt("AgeCategoryId", age);
    }
    sheet.SetInt("StatusId", draw->QVFJuniorStatusCode());
    TDateTime first = 0, last = 0;
    PlayDates(draw, first, last);
    sheet.SetDateTime("StartDate", AsUtcDateTime(first));
    sheet.SetDateTime("EndDate", AsUtcDateTime(last));

    const bool roundRobin = draw->IsRoundRobin();
    int running = 0;
    for (const TMatch* row : *draw->FMatches) {
        // Consolation rows have planning numbers above 100000. Each sheet takes its own range, and
        // rows that are not matches, such as the lines that hold an entry, are not sent.
        if (!row->IsMatch() || (consolation ? row->FPlanning < 100000 : row->FPlanning > 100000))
            continue;
        TContract& match = sheet.AddItem("Matches");
        if (roundRobin) {
            // A round robin has no rounds to send, so its matches are simply numbered in row
            // order, counting only those that were sent.
            match.SetInt("DrawsheetPosition", ++running);
        } else {
            match.SetInt("RoundNumber", row->FRoundNr);
            // The last three digits are the place within the round: planning number 3002 gives
            // position 2, and so does 103002 in the consolation.
            match.SetInt("DrawsheetPosition", row->FPlanning % 1000);
        }
        BuildMatch(match, row);
    }
    BuildDrawsheetPlayers(sheet, draw, consolation);
}

void TQVFResultsBuilder::BuildMatch(TContract& match, const TMatch* row) const
{
    const TEvent* event = row->FDraw ? row->FDraw->FEvent : nullptr;
    match.SetString("ProviderMatchId", RecordId(row));
    match.SetString("RequesterMatchId", row->QVFMatchID());
    match.SetInt("MatchTypeId", EventMatchTypeId(event));
    // The winner field can hold values other than the two sides; those are not sent as a winning
    // side.
    if (row->FWinner == wnSide1 || row->FWinner == wnSide2)
        match.SetInt("WinningSide", row->FWinner);
    match.SetInt("StatusId", QVFMatchStatus(row));
    match.SetBoolean("IsLiveScoringProvided", row->FLivescore == 1);
    match.SetBoolean("IsLiveVideoStreamingProvided", row->FVideoStreaming == 1);
    // The reason and the time go together; the time is that of the match's last update, as no
    // separate one is read for the override.
    if (row->FResultOverride > 0) {
        match.SetInt("MatchResultOverriddenBySupervisorReasonId", row->FResultOverride);
        match.SetDateTime("MatchResultOverriddenBySupervisorUtcDateAndTime", AsUtcDateTime(row->FLastUpdatedUTC));
    }
    // Players 1 and 2 form side 1, players 3 and 4 side 2. In singles the partners are null and
    // their elements are left out.
    const std::pair<const char*, TPlayer*> sides[] = {{"Side1Player1Id", row->Player1()},
                                                      {"Side1Player2Id", row->Player2()},
                                                      {"Side2Player1Id", row->Player3()},
                                                      {"Side2Player2Id", row->Player4()}};
    for (const auto& [element, player] : sides)
        if (player)
            match.SetString(element, RecordId(player));
    match.SetInt("ScoringFormatId", ScoringFormatCode(row->FindMatchScoringFormat()));
    // All five sets are sent here, unplayed ones as zeros, unlike in the juniors file, which skips
    // them.
    for (int set = 1; set <= 5; ++set) {
        const int games1 = row->FScores.Get(set, 1), games2 = row->FScores.Get(set, 2);
        int points1 = 0, points2 = 0;
        SplitTieBreak(games1, games2, row->FScores.Get(set, 3), points1, points2);
        const char* const* names = kSetScoreElements[set - 1];
        match.SetInt(names[0], games1);
        match.SetInt(names[1], games2);
        match.SetInt(names[2], points1);
        match.SetInt(names[3], points2);
    }
    // The flag goes to the side that lost through misconduct, hence the crossing: a win by side 2
    // flags side 1. In doubles both partners are flagged.
    if (row->FScoreStatus == ssDefaultMisconduct) {
        const bool doubles = event && event->IsDoubles();
        if (row->FWinner == wnSide2) {
            match.SetBoolean("Side1Player1NoPointAllocationFlag", true);
            if (doubles)
                match.SetBoolean("Side1Player2NoPointAllocationFlag", true);
        } else if (row->FWinner == wnSide1) {
            match.SetBoolean("Side2Player1NoPointAllocationFlag", true);
            if (doubles)
                match.SetBoolean("Side2Player2NoPointAllocationFlag", true);
        }
    }
}

// Entries are gathered from the rows, their players listed once, and each player then gets one
// record with entry status, seeding and final position. The consolation sheet lists only entries
// that have a row in the consolation part.
void TQVFResultsBuilder::BuildDrawsheetPlayers(TContract& sheet, TDraw* draw, bool consolation) const
{
    TEntryList entries;
    DrawEntriesOnce(draw, &entries);
    TPlayerList players;
    for (const TEntry* entry : entries) {
        const bool qualifies = EntryHasRowInDraw(
            entry, draw, [consolation](int planning) { return consolation ? planning > 100000 : planning < 100000; });
        if (qualifies) {
            AddPlayerOnce(&players, entry->FPlayer1);
            AddPlayerOnce(&players, entry->FPlayer2);
        }
    }
    TMatchList lines;
    const bool roundRobin = draw->IsRoundRobin();
    // These rows give each entry its line in the group even when it has no statistics yet.
    if (roundRobin)
        draw->GetRoundRobinEntryMatches(&lines);
    for (const TPlayer* player : players) {
        // The list of players holds no entries, so the entry is looked up again; its rows and
        // stage data fill the record.
        const TEntry* entry = entries.FindPlayer(player);
        if (!entry)
            continue;
        TContract& record = sheet.AddItem("DrawsheetPlayers");
        record.SetString("PlayerId", RecordId(player));
        if (const TStageEntry* stageEntry = entry->FStageEntries->FindStage(draw->FStage)) {
            // A status of 0 means none was set and sends nothing.
            if (stageEntry->FStatus != 0)
                record.SetInt("EntryClassificationId",
                              QVFEntryClassification(stageEntry->FStatus == escQualifyingAcceptance
                                                         ? int(escDirectAcceptance)
                                                         : stageEntry->FStatus));
            if (stageEntry->FSeed1 != 0)
                record.SetInt("Seeding", stageEntry->FSeed1);
        }
        // 999 is higher than any position worked out below and stays when no row gives one, so it
        // is sent as it is.
        int position = 999;
        if (roundRobin) {
            for (const TMatch* line : lines)
                if (line->FEntry == entry) {
                    record.SetInt("RoundRobinPosition", line->FPlanning / 1000);
                    break;
                }
            for (const TMatch* row : *entry->FMatches) {
                if (row->FDraw != draw || row->FPlanning % 1000 != 0 || !row->FEntryStats)
                    continue;
                const TEntryStats& stats = *row->FEntryStats;
                const int standing = stats.Ranking();
                record.SetInt("RoundRobinPosition", row->FPlanning / 1000);
                // First and second place go out as 1 and 2; from third on 8 is added, so third is
                // 11 and 32nd is 40. Other standings leave the position as it was.
                if (standing == 1 || standing == 2)
                    position = standing;
                else if (standing >= 3 && standing <= 32)
                    position = standing + 8;
                // A group not ranked yet has no standing; counted from a later first place it would give a
                // negative order, which the element cannot hold and which would stop the whole upload.
                if (standing >= draw->FirstPosition())
                    record.SetInt("DisplayOrder", standing - draw->FirstPosition() + 1);
                // The counts come from the statistics on the group line, so an entry without them
                // gets none of these elements.
                record.SetInt("MatchWinCount", stats.FMatchesWon);
                record.SetInt("MatchLossCount", stats.FMatchesLost);
                record.SetInt("SetWinCount", stats.FSetsFor);
                record.SetInt("SetLossCount", stats.FSetsAgainst);
                record.SetInt("GameWinCount", stats.FGamesFor);
                record.SetInt("GameLossCount", stats.FGamesAgainst);
            }
            // While the group is not ready its standings are provisional; 0 keeps the final
            // position out of the record.
            if (!draw->Ready())
                position = 0;
        } else {
            for (const TMatch* row : *entry->FMatches) {
                if (row->FDraw != draw || (consolation ? row->FPlanning < 100000 : row->FPlanning > 100000))
                    continue;
                // The thousands are the round part of the planning number, with the consolation's
                // 100000 taken off first. The lowest one over the entry's rows counts: rows 4003,
                // 3002 and 2001 give 2, and 104003 gives 4.
                position = std::min(position, (row->FPlanning % 100000) / 1000);
            }
        }
        if (position != 0)
            record.SetInt("FinalPositionId", position);
    }
}

// Both players of each entry on a draw row are taken, so a partner comes in through either
// player's entries; AddPlayerOnce stops the repeats.
void TQVFResultsBuilder::CollectPlayers(TPlayerList* playerList) const
{
    const bool beachOnly = Edition() == 8;
    for (TPlayer* player : *FTournament->Players) {
        for (const TEntry* entry : *player->FEntries) {
            if (!EntryHasRows(entry) || (beachOnly && !(entry->FEvent && entry->FEvent->QVFBeachEvent())))
                continue;
            AddPlayerOnce(playerList, entry->FPlayer1);
            AddPlayerOnce(playerList, entry->FPlayer2);
        }
        // A player with a code violation is listed even without a draw row, since the code of
        // conduct report takes its offences from a list of players. BuildPlayers passes such a
        // player over.
        if (player->FCodeViolations->Count() > 0)
            AddPlayerOnce(playerList, player);
    }
}

void TQVFResultsBuilder::BuildPlayers(TContract& package, const TPlayerList* playerList) const
{
    for (const TPlayer* player : *playerList) {
        // The list can hold players who are there for a violation alone; the package names only
        // those who stand in a draw.
        if (!HasEntryWithRows(player))
            continue;
        TContract& record = package.AddItem("Players");
        record.SetString("ProviderPlayerId", RecordId(player));
        record.SetString("RequesterPlayerId", player->FForeignID);
    }
}

void TQVFResultsBuilder::BuildOrderOfPlay(TContract& package, TDateTime publicationDate)
{
    const bool beachOnly = Edition() == 8;
    // Releases noted for an earlier package that was not committed are dropped, so CommitReleases
    // works on the latest build alone.
    FPendingReleases.clear();
    TContract& oop = package.AddItem("OrderOfPlays");
    oop.SetString("ProviderOrderOfPlayId", QStringLiteral("1"));
    // This reaches just the tournament records already in the package, which is why the
    // tournaments are built first.
    for (const auto& record : package.Items("Tournaments"))
        record->SetString("OrderOfPlayId", QStringLiteral("1"));

    for (const TLocation* location : *FTournament->Locations) {
        TContract& record = oop.AddItem("OrderOfPlayLocations");
        record.SetString("Description", location->FName);
        record.SetString("ProviderOrderOfPlayLocationId", RecordId(location));
    }
    // The display order is the place in the sorted list, so the sort has to come before the
    // numbering. It reorders the tournament's own list of courts.
    FTournament->Courts->Sort();
    int displayOrder = 0;
    for (const TCourt* court : *FTournament->Courts) {
        TContract& record = oop.AddItem("OrderOfPlayCourts");
        record.SetString("Description", court->FName);
        record.SetString("ProviderOrderOfPlayCourtId", RecordId(court));
        record.SetInt("DisplayOrder", ++displayOrder);
        if (court->FLocation)
            record.SetString("OrderOfPlayLocationId", RecordId(court->FLocation));
    }

    // An entry without a court gets neither element, and a court without a location gives just its
    // own id.
    const auto setCourt = [](TContract& record, const TCourt* court) {
        if (!court)
            return;
        record.SetString("OrderOfPlayCourtId", RecordId(court));
        if (court->FLocation)
            record.SetString("OrderOfPlayLocationId", RecordId(court->FLocation));
    };
    for (TOrderOfPlay* order : *FTournament->OrderOfPlays) {
        const TTournamentDay* day = order->FTournamentDay;
        // Only days up to the publication date go out. A publication date of 0 sends no day at
        // all, though the locations and courts above are still included.
        if (!day || !order->IsUsed() || publicationDate == 0 || CompareDateTime(day->FDate, publicationDate) > 0)
            continue;
        const TDateTime date = DateOf(day->FDate);
        TContract& record = oop.AddItem("OrderOfPlayDays");
        record.SetDateTime("PlayDate", AsUtcDateTime(date));
        record.SetString("PlayDateString", FormatDateTime(QStringLiteral("yyyy-mm-dd"), date));
        TDateTime released = order->FReleased;
        // A day that goes out for the first time is given the present moment, but the model is not
        // touched yet. The time is only noted, so a package that is built and then not sent leaves
        // the day unreleased; CommitReleases writes the same time later.
        if (released == 0) {
            released = Now();
            FPendingReleases.push_back({order, released});
        }
        record.SetDateTime("PublicationDateAndTime", AsUtcDateTime(released));
        record.SetString("PublicationDateAndTimeString", FormatDateTimeText(released));
        // The writer escapes every text once; escaping here as well would send "&amp;amp;".
        record.SetString("HeaderNote", order->FHeaderText);
        // The first text always opens the note, even when empty; the other two follow on lines of
        // their own if they hold anything.
        QString footer = order->FText1;
        for (const QString* text : {&order->FText2, &order->FText3})
            if (!text->isEmpty())
                footer += QStringLiteral("\r\n") + *text;
        record.SetString("FooterNote", footer);

        // The matches sent from the order itself are remembered, so that the pass over the whole
        // day below does not send them again.
        TMatchList sent;
        for (const TOrderOfPlayItem* item : *order->FOrderOfPlayItems) {
            TMatch* match = item->FMatch;
            if (!match || (!UploadConsolation && match->FPlanning >= 100000) || (beachOnly && !IsBeachMatch(match)))
                continue;
            TContract& entry = record.AddItem("OrderOfPlayMatches");
            entry.SetString("MatchId", RecordId(match));
            setCourt(entry, item->Court());
            // The schedule types within this range go out one higher than in the model; for others
            // the element is left out.
            if (item->FOrderOfPlayType >= oltFollowedBy && item->FOrderOfPlayType <= oltTimeTBA)
                entry.SetInt("OrderOfPlayScheduleTypeId", item->FOrderOfPlayType + 1);
            // The item holds a time of day, and the day of the order supplies the date, whatever
            // date part the item's time may have.
            const TDateTime when = date + TimeOf(item->FTime);
            entry.SetDateTime("ScheduleDateAndTime", AsUtcDateTime(when));
            entry.SetString("ScheduleDateAndTimeString", FormatDateTimeText(when));
            entry.SetString("ScheduleNote", item->FText);
            entry.SetString("PublicMatchNumber", QString::number(item->FPlanning / 1000));
            sent.Add(match);
        }
        TMatchList dayMatches;
        FTournament->GetMatchesPerDay(day, &dayMatches);
        // Matches planned for the day but missing from its order follow here. A play time of
        // midnight means that no time was set, so such a match is passed over.
        for (TMatch* match : dayMatches) {
            if (sent.Contains(match) || DateTimeToQTime(match->FPlayTime).msecsSinceStartOfDay() == 0 ||
                (!UploadConsolation && match->FPlanning > 100000) || (beachOnly && !IsBeachMatch(match)))
                continue;
            TContract& entry = record.AddItem("OrderOfPlayMatches");
            entry.SetString("MatchId", RecordId(match));
            // These matches have no item to give a schedule type or a note, so they all get a
            // fixed type, and their court and time come from the match.
            entry.SetInt("OrderOfPlayScheduleTypeId", 2);
            setCourt(entry, match->FCourt);
            entry.SetDateTime("ScheduleDateAndTime", AsUtcDateTime(match->FPlayTime));
            entry.SetString("PublicMatchNumber", QStringLiteral("1"));
        }
    }
}

// Writes the release times that BuildOrderOfPlay noted, which makes the model agree with the times
// in the package. Until this runs, each further build gives the days a new time.
void TQVFResultsBuilder::CommitReleases()
{
    for (const TPendingRelease& pending : FPendingReleases) {
        // The day may have gone, or been released by other means, since the package was built.
        bool present = false;
        for (const TOrderOfPlay* order : *FTournament->OrderOfPlays)
            present = present || order == pending.OrderOfPlay;
        // The order matters: the noted pointer is compared with the living orders first and is
        // read only if it is among them. A day that already has a release time keeps it.
        if (!present || pending.OrderOfPlay->FReleased != 0)
            continue;
        pending.OrderOfPlay->FReleased = pending.Released;
        pending.OrderOfPlay->Save();
    }
    // A second call then finds nothing to do.
    FPendingReleases.clear();
}

// The count of tournament records comes from BuildPackage, because an official gets one role for
// each of them beside the roles in single matches.
void TQVFResultsBuilder::BuildOfficials(TContract& package, int tournamentRecords) const
{
    // An empty array tells the federation there are none.
    package.Assign(package.Index("TournamentOfficials"), TXsdType::ContractArray);
    for (const TOfficial* official : *FTournament->Officials) {
        TContract& record = package.AddItem("TournamentOfficials");
        const QString officialId = RecordId(official);
        record.SetString("ProviderTournamentOfficialId", officialId);
        record.SetString("RequesterTournamentOfficialId", official->FOfficialID);
        record.SetString("FamilyName", official->FName);
        record.SetString("GivenName", official->FFirstName);
        record.SetInt("GenderId", 0);
        if (official->FCountry)
            record.SetString("NationalityCountryCode", official->FCountry->FISOCode);
        for (const TMatch* match : *official->FMatches) {
            // Without the consolation sheets the package holds no such match, so a role in it
            // would point to nothing.
            if (!UploadConsolation && match->FPlanning > 100000)
                continue;
            TContract& role = record.AddItem("MatchRoles");
            role.SetString("TournamentOfficialId", officialId);
            role.SetInt("RoleId", official->FQVFfunction);
            role.SetString("ContextId", RecordId(match));
        }
        // The context id must equal the ProviderTournamentId of a tournament record: with two
        // records the official gets roles for TournamentID1 and TournamentID2.
        for (int n = 1; n <= tournamentRecords; ++n) {
            TContract& role = record.AddItem("TournamentRoles");
            role.SetString("TournamentOfficialId", officialId);
            role.SetInt("RoleId", official->FQVFfunction);
            role.SetString("ContextId", QStringLiteral("TournamentID%1").arg(n));
        }
    }
}

namespace {
// Both reports to the federation begin with these links, which tie the local player ids used in
// the rest of the report to the federation's own.
void AddPlayerLinks(TContract& record, const TPlayerList* playerList)
{
    for (const TPlayer* player : *playerList) {
        TContract& link = record.AddItem("PlayerLinks");
        link.SetString("ProviderPlayerId", RecordId(player));
        link.SetString("RequesterPlayerId", player->FForeignID);
    }
}
} // namespace

// The caller must have set PublicTournamentId in the record beforehand, since the appeal notes may
// read it. The offences are taken player by player, so a violation is reported only if its player
// is in the list.
void TQVFResultsBuilder::BuildCodeOfConduct(TContract& record, const TPlayerList* playerList) const
{
    const int edition = Edition();
    AddPlayerLinks(record, playerList);
    for (const TPlayer* player : *playerList)
        for (const TCodeViolation* violation : *player->FCodeViolations) {
            TContract& offence = record.AddItem("PlayerCodeOfConductOffences");
            // The player on the violation goes first; the one whose list it stands in serves when
            // none is set.
            offence.SetString("PlayerId", RecordId(violation->FPlayer ? violation->FPlayer : player));
            offence.SetString("ProviderOffenceId", RecordId(violation));
            // The federation's id is known only after StoreOffenceIds has stored it. Sent without
            // one, the offence is still recognisable by the provider's id.
            if (!violation->FForeignID.isEmpty())
                offence.SetString("RequesterOffenceId", violation->FForeignID);
            offence.SetDateTime("OffenceDate", AsUtcDateTime(violation->FDate));
            // The element is left out when there is no fine; otherwise the amount goes as text
            // through ToString(4) and not as a floating-point number.
            if (!violation->FFine.IsZero())
                offence.SetDecimal("FineAmount", TXSDecimal{violation->FFine.ToString(4)});
            offence.SetString("OffenceNote", violation->FDescription);
            offence.SetString("OffenceTypeCode", CodeViolationReportCode(violation->FCode, violation->FStep));
            offence.SetString("AppealNote", violation->FReason == lwrOnSiteMedicalIssued
                                                ? record.String("PublicTournamentId")
                                                : violation->FTournamentKey);
            // 0 means that the reason has no appeal type in this edition.
            if (const int appeal = OffenceAppealTypeId(violation, edition))
                offence.SetInt("AppealTypeId", appeal);
        }
}

// Each player in the list gets a payment, also when nothing was collected, so the choice of
// players lies with the caller.
void TQVFResultsBuilder::BuildFinesCollected(TContract& record, const TPlayerList* playerList) const
{
    AddPlayerLinks(record, playerList);
    for (const TPlayer* player : *playerList) {
        TContract& payment = record.AddItem("PlayerCodeOfConductOffencePayments");
        payment.SetString("PlayerId", RecordId(player));
        payment.SetDecimal("PaymentAmount", TXSDecimal{player->QVFCollectedFines().ToString(4)});
    }
}

// Reads the offences of a record back into the model: the provider id, which BuildCodeOfConduct
// made from the violation's ID, finds the violation, and the federation's id is saved on it. The
// next report then sends that id along.
void TQVFResultsBuilder::StoreOffenceIds(const TContract& record) const
{
    for (const auto& offence : record.Items("PlayerCodeOfConductOffences")) {
        bool number = false;
        int id = offence->String("ProviderOffenceId").toInt(&number);
        // A failed conversion returns 0 in Qt; -1 is put in its place so that unreadable text is
        // not looked up as the ID 0.
        if (!number)
            id = -1;
        TCodeViolation* violation = FTournament->CodeViolations->ItemByID(id);
        // The violation may have been deleted since the report was made; its offence is then
        // passed over.
        if (!violation)
            continue;
        violation->FForeignID = offence->String("RequesterOffenceId");
        violation->Save();
    }
}

// ---- the juniors results file ----

void TQVFResultsBuilder::WriteXmlLine(int indent, const QString& text)
{
    // The lines go to the list that ExportQVFJunior_Results has set; outside that call the pointer
    // is null, so the WriteXml methods may be used only from within it.
    FLines->Add(QString(indent, QLatin1Char(' ')) + text);
}

// Both values are put in by one call, so a "%1" inside a name or key is not replaced a second
// time, as it would be with two calls in a row. The element name is not escaped and must be a
// plain XML name.
void TQVFResultsBuilder::WriteXmlElement(int indent, const QString& name, const QString& value)
{
    // Keys and names may hold markup characters; numbers and plain texts come out as they are.
    WriteXmlLine(indent, QStringLiteral("<%1>%2</%1>").arg(name, XMLEncodeText(value)));
}

void TQVFResultsBuilder::WriteXmlDate(int indent, const QString& name, TDateTime date)
{
    // A date of 0 means none, and the element is left out instead of showing the calendar's day
    // zero.
    if (date == 0)
        return;
    WriteXmlElement(indent, name, FormatDateTime(QStringLiteral("yyyy-mm-dd"), date));
}

void TQVFResultsBuilder::ExportQVFJunior_Results(TStringList* resultLines, const TEventList* events)
{
    resultLines->Clear();
    // The list is borrowed for the length of this call; the writing methods reach it through the
    // member, and it is reset at the end so that no pointer to the caller's list remains.
    FLines = resultLines;
    WriteXmlLine(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    WriteXmlLine(0, QStringLiteral("<TournamentPackageDataContractV1 "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"));
    WriteXmlLine(0, QStringLiteral("<Tournaments>"));
    WriteXmlLine(0, QStringLiteral("<TournamentDataContractV1>"));
    WriteXmlElement(0, QStringLiteral("TournamentTypeId"), QStringLiteral("1"));
    if (events->Count() > 0) {
        // The first event stands for all of them, so the caller should pass events of one sex:
        // boys use the men's tournament key, girls the women's. Any other gender writes no key.
        const int gender = events->Get(0)->FGender;
        const TTournamentInformation* information = nullptr;
        if (gender == gdMen || gender == gdBoys)
            information = FTournament->MensInformation;
        else if (gender == gdWomen || gender == gdGirls)
            information = FTournament->WomensInformation;
        if (information)
            WriteXmlElement(0, QStringLiteral("RequesterTournamentId"), information->FTournamentID);
    }
    WriteXmlElement(0, QStringLiteral("StatusId"), QString::number(QVFTournamentStatus(events)));
    WriteXmlLine(0, QStringLiteral("<Drawsheets>"));
    TDrawList draws;
    for (const TEvent* event : *events)
        for (TDraw* draw : *event->FDraws)
            if (!draw->IsEmpty())
                draws.Add(draw);
    // The sub group numbers follow the place in this list, so it is sorted before they are taken.
    draws.Sort();
    // Draws not started are left out, but they still count for the sub group. Of three groups with
    // only the second under way, that one is still number 2, and it keeps its number once the
    // first begins.
    for (int i = 0; i < draws.Count(); ++i)
        if (draws[i]->QVFJuniorStatusCode() != qjdNotStarted)
            WriteXmlDrawsheet(draws[i], 0, SubGroupNumber(&draws, i));
    WriteXmlLine(0, QStringLiteral("</Drawsheets>"));
    WriteXmlLine(0, QStringLiteral("</TournamentDataContractV1>"));
    WriteXmlLine(0, QStringLiteral("</Tournaments>"));
    WriteXmlLine(0, QStringLiteral("<Players>"));
    // The players of the whole tournament are written, not just those of the given events, as long
    // as they stand in some draw.
    for (const TPlayer* player : *FTournament->PlayersList) {
        if (!HasEntryWithRows(player))
            continue;
        WriteXmlLine(2, QStringLiteral("<PlayerDataContractV1>"));
        WriteXmlElement(2, QStringLiteral("ProviderPlayerId"), RecordId(player));
        WriteXmlElement(2, QStringLiteral("RequesterPlayerId"), player->FForeignID);
        WriteXmlLine(2, QStringLiteral("</PlayerDataContractV1>"));
    }
    WriteXmlLine(0, QStringLiteral("</Players>"));
    WriteXmlLine(0, QStringLiteral("</TournamentPackageDataContractV1>"));
    FLines = nullptr;
}

void TQVFResultsBuilder::WriteXmlDrawsheet(TDraw* draw, int indent, int subGroup)
{
    const TEvent* event = draw->FEvent;
    const int inner = indent + 2;
    // Wraps the plain number elements at the inner indent, since most values of a sheet are
    // numbers.
    const auto number = [this, inner](const char* name, int value) {
        WriteXmlElement(inner, QLatin1String(name), QString::number(value));
    };
    WriteXmlLine(indent, QStringLiteral("<DrawsheetDataContractV1>"));
    WriteXmlElement(indent, QStringLiteral("ProviderDrawsheetId"), RecordId(draw));
    number("ClassificationId", draw->FStage && draw->FStage->FStageType == stQualifying ? 2 : 1);
    if (const int structure = DrawStructureId(draw))
        number("StructureId", structure);
    number("MatchTypeId", EventMatchTypeId(event));
    if (event) {
        number("PlayerTypeId", QVFPlayerType(event->FGender));
        // The file lists every category that holds; the package sends one.
        if (event->FMaxAge == 18)
            number("AgeCategoryId", 1);
        // The range is narrower than the table: minimum ages 30 and 90 have a code there but are
        // not written to this file.
        if (event->FMinAge >= 35 && event->FMinAge <= 85)
            if (const int byMinimum = AgeCategoryByMinimumAge(event->FMinAge))
                number("AgeCategoryId", byMinimum);
    }
    number("DrawsizeFrom", DrawSizeFromOf(draw));
    // The end size is written only where one is set, for a draw that is not played down to a
    // single winner.
    if (draw->FDrawEndSize != 0)
        number("DrawsizeTo", draw->FDrawEndSize);
    if (subGroup >= 1 && subGroup <= 8)
        number("SubGroupId", subGroup + 4);
    TDateTime first = 0, last = 0;
    PlayDates(draw, first, last);
    WriteXmlDate(inner, QStringLiteral("StartDate"), first);
    WriteXmlDate(inner, QStringLiteral("EndDate"), last);
    number("StatusId", draw->QVFJuniorStatusCode());
    WriteXmlLine(inner, QStringLiteral("<Matches>"));
    // A match counts as known when at least one of its sources has an entry or a link; a match
    // with nothing on either side is not written.
    const auto known = [](const TMatch* source) { return source && (source->FEntry || source->FLink); };
    // The running number counts the written matches only, and just a round robin uses it as the
    // position.
    int running = 0;
    for (const TMatch* row : *draw->FMatches)
        if (row->IsMatch() && (known(row->FSource1) || known(row->FSource2)))
            WriteXmlMatch(row, inner, ++running);
    WriteXmlLine(inner, QStringLiteral("</Matches>"));
    WriteXmlLine(inner, QStringLiteral("<DrawsheetPlayers>"));
    WriteXmlPlayers(draw, inner);
    WriteXmlLine(inner, QStringLiteral("</DrawsheetPlayers>"));
    WriteXmlLine(indent, QStringLiteral("</DrawsheetDataContractV1>"));
}

void TQVFResultsBuilder::WriteXmlMatch(const TMatch* row, int indent, int runningNr)
{
    const TEvent* event = row->FDraw ? row->FDraw->FEvent : nullptr;
    const int inner = indent + 2;
    const auto number = [this, inner](const QString& name, int value) {
        WriteXmlElement(inner, name, QString::number(value));
    };
    WriteXmlLine(indent, QStringLiteral("<MatchDataContractV1>"));
    number(QStringLiteral("MatchTypeId"), EventMatchTypeId(event));
    if (row->FDraw && row->FDraw->IsRoundRobin()) {
        number(QStringLiteral("DrawsheetPosition"), runningNr);
    } else {
        number(QStringLiteral("RoundNumber"), row->FRoundNr);
        number(QStringLiteral("DrawsheetPosition"), row->FPlanning % 1000);
    }
    if (row->FWinner == wnSide1 || row->FWinner == wnSide2)
        number(QStringLiteral("WinningSide"), row->FWinner);
    // The juniors have their own status rule in the model; QVFMatchStatus, which the package uses,
    // treats byes differently.
    number(QStringLiteral("StatusId"), row->QVFJuniorMatchStatus());
    const std::pair<const char*, TPlayer*> sides[] = {{"Side1Player1Id", row->Player1()},
                                                      {"Side1Player2Id", row->Player2()},
                                                      {"Side2Player1Id", row->Player3()},
                                                      {"Side2Player2Id", row->Player4()}};
    for (const auto& [element, player] : sides)
        if (player)
            WriteXmlElement(inner, QLatin1String(element), RecordId(player));
    number(QStringLiteral("ScoringFormatId"), ScoringFormatCode(row->FindMatchScoringFormat()));
    for (int set = 1; set <= 5; ++set) {
        const int games1 = row->FScores.Get(set, 1), games2 = row->FScores.Get(set, 2);
        // A set without games is skipped, so a tie-break value stored with it is not written
        // either.
        if (games1 == 0 && games2 == 0)
            continue;
        const int tieBreak = row->FScores.Get(set, 3);
        int points1 = 0, points2 = 0;
        SplitTieBreak(games1, games2, tieBreak, points1, points2);
        const char* const* names = kSetScoreElements[set - 1];
        number(QLatin1String(names[0]), games1);
        // The points stand directly behind the games of their side, and only when the set had a
        // tie-break. 7-6 with 5 writes 7, 7, 6 and 5.
        if (tieBreak >= 0)
            number(QLatin1String(names[2]), points1);
        number(QLatin1String(names[1]), games2);
        if (tieBreak >= 0)
            number(QLatin1String(names[3]), points2);
    }
    // As in the package the losing side is marked, here with "Y" in place of a boolean; without a
    // winning side nobody is.
    if (row->FScoreStatus == ssDefaultMisconduct && (row->FWinner == wnSide1 || row->FWinner == wnSide2)) {
        const QString side = row->FWinner == wnSide2 ? QStringLiteral("Side1") : QStringLiteral("Side2");
        WriteXmlElement(inner, side + QStringLiteral("Player1NoPointAllocationFlag"), QStringLiteral("Y"));
        if (event && event->IsDoubles())
            WriteXmlElement(inner, side + QStringLiteral("Player2NoPointAllocationFlag"), QStringLiteral("Y"));
    }
    WriteXmlLine(indent, QStringLiteral("</MatchDataContractV1>"));
}

// Each entry is worked out once and then written for each of its players, so doubles partners get
// the same position, line, status and seeding.
void TQVFResultsBuilder::WriteXmlPlayers(TDraw* draw, int indent)
{
    const int inner = indent + 2;
    const bool roundRobin = draw->IsRoundRobin();
    // Readiness matters for a round robin alone, where standings can still change; in other draws
    // the position reached is written at any time.
    const bool ready = !roundRobin || draw->Ready();
    TEntryList entries;
    DrawEntriesOnce(draw, &entries);
    for (const TEntry* entry : entries) {
        // With consolation play switched off, an entry that stands only on consolation rows does
        // not belong in the list.
        if (!UploadConsolation && !EntryHasRowInDraw(entry, draw, [](int planning) { return planning < 100000; }))
            continue;
        int position = 999, line = 0;
        for (const TMatch* row : *entry->FMatches) {
            if (row->FDraw != draw)
                continue;
            if (roundRobin) {
                if (row->FPlanning % 1000 != 0)
                    continue;
                // The line is taken before the statistics are looked at, so an entry keeps its
                // place in the group even when it has none.
                line = row->FPlanning / 1000;
                if (!row->FEntryStats)
                    continue;
                const int standing = row->FEntryStats->Ranking();
                // Third to eighth place become 11 to 16. Here the range ends at 8, while the
                // package goes on to 32.
                if (standing == 1 || standing == 2)
                    position = standing;
                else if (standing >= 3 && standing <= 8)
                    position = standing + 8;
            } else if (UploadConsolation || row->FPlanning <= 100000) {
                position = std::min(position, row->FPlanning / 1000);
            }
        }
        // Clearing the position keeps it out of the file; the group line is still written.
        if (!ready)
            position = 0;
        const TStageEntry* stageEntry = entry->FStageEntries->FindStage(draw->FStage);
        for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
            if (!player)
                continue;
            WriteXmlLine(indent, QStringLiteral("<DrawsheetPlayerDataContractV1>"));
            WriteXmlElement(inner, QStringLiteral("PlayerId"), RecordId(player));
            if (position != 0)
                WriteXmlElement(inner, QStringLiteral("FinalPositionId"), QString::number(position));
            if (line != 0)
                WriteXmlElement(inner, QStringLiteral("RoundRobinPosition"), QString::number(line));
            if (stageEntry) {
                if (stageEntry->FStatus != 0)
                    WriteXmlElement(inner, QStringLiteral("EntryClassificationId"),
                                    QString::number(QVFEntryClassification(
                                        stageEntry->FStatus == escQualifyingAcceptance ? int(escDirectAcceptance)
                                                                                       : stageEntry->FStatus)));
                if (stageEntry->FSeed1 != 0)
                    WriteXmlElement(inner, QStringLiteral("Seeding"), QString::number(stageEntry->FSeed1));
            }
            WriteXmlLine(indent, QStringLiteral("</DrawsheetPlayerDataContractV1>"));
        }
    }
}

// The bytes are UTF-8, as the XML declaration in the first line says. Each line, the last one too,
// ends with a carriage return and a line feed.
QByteArray TQVFResultsBuilder::JuniorResultsText(const TStringList& lines)
{
    QByteArray text;
    for (int i = 0; i < lines.Count(); ++i)
        text += lines.Strings(i).toUtf8() + "\r\n";
    return text;
}
