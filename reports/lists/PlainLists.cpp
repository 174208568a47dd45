/*
 * Six list reports share one flow: a constructor lays out headings and one set of detail cells,
 * Init stores a borrowed list, RecordCount gives its length, and FillRecord overwrites the
 * captions of the same cells for one record at a time. The lists are read while the report runs,
 * so they must stay alive and unchanged until it is done. The club list and the tournament
 * overview also use StartRecords, one to reset its running total, the other to apply its column
 * words. The draws report adds a group band whose key FillRecord sets along with the cells.
 */
#include "reports/lists/PlainLists.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Summaries.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"

// --- draws

TqrDraws::TqrDraws() : TListReportBase(QStringLiteral("Draws"), QPageLayout::Portrait)
{
    // The left and width given here are repeated by the matching cells on the detail band below,
    // so a column is moved or resized in both places.
    AddHeading(QStringLiteral("lblNameHeading"), 8, 100, QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblSizeHeading"), 112, 40, QStringLiteral("Size"), true);
    AddHeading(QStringLiteral("lblStageHeading"), 140, 45, QStringLiteral("Stage"), true);
    AddHeading(QStringLiteral("lblTypeHeading"), 228, 132, QStringLiteral("Type"));
    AddHeading(QStringLiteral("lblPlayoffHeading"), 364, 46, QStringLiteral("Playoff"));
    AddHeading(QStringLiteral("lblConsolationHeading"), 412, 100, QStringLiteral("Consolation"));
    AddHeading(QStringLiteral("lblConsPlayoffHeading"), 516, 78, QStringLiteral("Cons.Playoff"));
    AddHeading(QStringLiteral("lblQualificationHeading"), 596, 80, QStringLiteral("Qualification"));

    // Each event's draws under the event's name.
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = LayoutTenths(20) / 10;
    // The key is read through the callback when the band asks for it, not stored now, so it
    // follows the draw that FillRecord loaded last.
    GroupHeaderBand1->OnGroupKey = [this] { return GROUPDRAWS(); };
    lblEvent = AddCell(GroupHeaderBand1, QStringLiteral("lblEvent"), 0, 600, {}, false, true, 2);

    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 8, 100);
    lblSize = AddCell(DetailBand1, QStringLiteral("lblSize"), 112, 40, {}, true);
    lblStage = AddCell(DetailBand1, QStringLiteral("lblStage"), 140, 45, {}, true);
    lblType = AddCell(DetailBand1, QStringLiteral("lblType"), 228, 132);
    lblPlayoff = AddCell(DetailBand1, QStringLiteral("lblPlayoff"), 364, 46);
    lblConsolation = AddCell(DetailBand1, QStringLiteral("lblConsolation"), 412, 100);
    lblConsPlayoff = AddCell(DetailBand1, QStringLiteral("lblConsPlayoff"), 516, 78);
    lblQualification = AddCell(DetailBand1, QStringLiteral("lblQualification"), 596, 80);
}

int TqrDraws::RecordCount() const
{
    // A report without a list has no records. That matters because FillRecord uses the pointer
    // unchecked and relies on an index below this count.
    return FDraws ? FDraws->Count() : 0;
}

void TqrDraws::FillRecord(int index)
{
    const TDraw* draw = FDraws->GetDraw(index);
    const TEvent* event = draw->FEvent;
    // Grouping goes by the event's id, so two events with the same name keep separate keys. Draws
    // without an event share the empty key and an empty heading. Nothing here sorts the draws:
    // they come in the order of the list.
    FGroupKey = event ? QString::number(event->FID) : QString();
    lblEvent->Caption = event ? event->FullName() : QString();
    lblName->Caption = draw->FName;
    lblSize->Caption = draw->DrawSizeString();
    lblStage->Caption = draw->FStage ? draw->FStage->FName : QString();
    lblType->Caption = DrawTypeName(draw->FDrawType);
    // A size of 0 or less prints blank rather than as a number: 8 gives "8", 0 gives nothing. The
    // consolation play-off below follows the same rule.
    lblPlayoff->Caption = draw->FPlayOffSize > 0 ? QString::number(draw->FPlayOffSize) : QString();
    lblConsolation->Caption = ConsolationTypeName(draw->FConsolation);
    lblConsPlayoff->Caption =
        draw->FConsolationPlayOffSize > 0 ? QString::number(draw->FConsolationPlayOffSize) : QString();
    lblQualification->Caption.clear();
}

// --- partner wanted

TqrPartnerWanted::TqrPartnerWanted() : TListReportBase(QStringLiteral("Partner Wanted"), QPageLayout::Landscape)
{
    AddHeading(QStringLiteral("lblEventHeading"), 0, 112, QStringLiteral("Event"));
    AddHeading(QStringLiteral("lblPlayerHeading"), 116, 156, QStringLiteral("Player"));
    AddHeading(QStringLiteral("lblGenderHeading"), 276, 52, QStringLiteral("Gender"));
    AddHeading(QStringLiteral("lblClubHeading"), 332, 204, QStringLiteral("Club"));
    AddHeading(QStringLiteral("lblCountryHeading"), 540, 200, QStringLiteral("Country"));
    lblEvent = AddCell(DetailBand1, QStringLiteral("lblEvent"), 0, 112);
    lblPlayer = AddCell(DetailBand1, QStringLiteral("lblPlayer"), 116, 156);
    lblGender = AddCell(DetailBand1, QStringLiteral("lblGender"), 276, 52);
    lblClub = AddCell(DetailBand1, QStringLiteral("lblClub"), 332, 204);
    lblCountry = AddCell(DetailBand1, QStringLiteral("lblCountry"), 540, 200);
}

int TqrPartnerWanted::RecordCount() const
{
    return FEntries ? FEntries->Count() : 0;
}

void TqrPartnerWanted::FillRecord(int index)
{
    const TEntry* entry = FEntries->GetEntry(index);
    // Only the entry's first player is read. An entry without one still takes up a row, with its
    // event and blank player columns.
    const TPlayer* player = entry->FPlayer1;
    lblEvent->Caption = entry->FEvent ? entry->FEvent->FullName() : QString();
    lblPlayer->Caption = player ? player->FormatName() : QString();
    // A missing player counts as gender 0. Whatever matches neither gdMen nor gdWomen prints as a
    // single space.
    const int gender = player ? player->FGender : 0;
    lblGender->Caption = gender == gdMen ? QStringLiteral("M") : gender == gdWomen ? QStringLiteral("F") : QStringLiteral(" ");
    lblClub->Caption = player && player->FClub ? player->FClub->FName : QStringLiteral(" ");
    lblCountry->Caption = player && player->FCountry ? player->FCountry->FName : QStringLiteral(" ");
}

// --- players per club

TqrClubList::TqrClubList() : TListReportBase(QStringLiteral("Clubs"), QPageLayout::Portrait)
{
    AddHeading(QStringLiteral("lblClubHeading"), 120, 240, QStringLiteral("Club"));
    AddHeading(QStringLiteral("lblPlayersHeading"), 367, 70, QStringLiteral("Players"), true);
    lblClub = AddCell(DetailBand1, QStringLiteral("lblClub"), 120, 240);
    // Wrapping and stretching go together here: a club name wider than the 240 of its cell
    // continues on further lines instead of being cut off.
    lblClub->WordWrap = true;
    lblClub->AutoStretch = true;
    lblPlayers = AddCell(DetailBand1, QStringLiteral("lblPlayers"), 367, 70, {}, true);

    SummaryBand1 = AddBand(rbSummary);
    SummaryBand1->Name = QStringLiteral("SummaryBand1");
    SummaryBand1->Height = LayoutTenths(24) / 10;
    AddCell(SummaryBand1, QStringLiteral("lblTotalCaption"), 120, 240, QStringLiteral("total"), false, true, 4);
    lblTotal = AddCell(SummaryBand1, QStringLiteral("lblTotal"), 367, 70, {}, true, true, 4);
    // The text is fetched when the label prints. FTotal is still 0 while the constructor runs and
    // only grows as the records are filled, so a caption set here would be wrong.
    lblTotal->OnPrint = [this](TQRCustomLabel*, QString& text) { text = QString::number(FTotal); };
}

int TqrClubList::RecordCount() const
{
    return FClubs ? FClubs->Count() : 0;
}

// Fills one club row and adds its count to the total. Clubs with 12 and 7 players and a null row
// for 3 players without a club print 12, 7 and 3, and the total becomes 22. This needs
// StartRecords to set FTotal to 0 before a new run; otherwise a second run would continue from 22.
void TqrClubList::FillRecord(int index)
{
    const TClub* club = FClubs->GetClub(index);
    int count = 0;
    if (club) {
        lblClub->Caption = club->FName;
        count = club->FPlayers ? club->FPlayers->Count() : 0;
    } else {
        lblClub->Caption = QStringLiteral("<None>");
        // No club object holds these players, so they are counted by going through all players of
        // the global tournament. Without a tournament the row shows 0.
        if (const TTournament* t = ::Tournament)
            for (int i = 0; i < t->Players->Count(); ++i)
                if (!t->Players->GetItem(i)->FClub)
                    ++count;
    }
    lblPlayers->Caption = QString::number(count);
    // Counted here, once per record: the label's print runs in both passes.
    FTotal += count;
}

// --- tournament overview

namespace {

// One numeric column of the overview: its caption and a pointer to the int member of TEventInfo
// that it prints. Fields of another type, such as the average, can't go in this table.
struct TOverviewColumn {
    const char* Caption;
    int TEventInfo::*Field;
};

// The order here is the printed order, and both the constructor and FillRecord loop over it, so a
// new column needs just a new row. The captions also become part of the label names: "Entries"
// gives lblEntriesHeading and lblEntries.
const TOverviewColumn OverviewColumns[] = {
    {"Entries", &TEventInfo::FNumEntries},  {"Excluded", &TEventInfo::FNotInDraw},
    {"Entered", &TEventInfo::FEntered},     {"Matches", &TEventInfo::FNumMatches},
    {"Unscheduled", &TEventInfo::FNumPlan}, {"Played", &TEventInfo::FNumPlayed},
    {"Walkovers", &TEventInfo::FWalkovers}, {"Sets", &TEventInfo::FSets},
    {"Games", &TEventInfo::FGames},         {"Minutes", &TEventInfo::FMinutes},
};
// The event column ends at 226, which leaves a gap of 4. Each later column advances by 68 but is
// 64 wide, keeping the same gap. The ten table columns start at 230, 298 and so on up to 842, and
// the average takes 910 to 974.
constexpr int OverviewFirstColumn = 230;
constexpr int OverviewColumnWidth = 68;

} // namespace

TqrOverview::TqrOverview() : TListReportBase(QStringLiteral("Tournament Overview"), QPageLayout::Landscape)
{
    AddHeading(QStringLiteral("lblEventHeading"), 0, 226, QStringLiteral("Event"));
    // Cells is filled in print order and FillRecord depends on it: index 0 is the event, 1 to 10
    // are the table's columns and 11 is the average.
    Cells.push_back(AddCell(DetailBand1, QStringLiteral("lblEvent"), 0, 226));
    int left = OverviewFirstColumn;
    for (const TOverviewColumn& column : OverviewColumns) {
        const QString caption = QString::fromLatin1(column.Caption);
        TQRCustomLabel* heading =
            AddHeading(QStringLiteral("lbl%1Heading").arg(caption), left, OverviewColumnWidth - 4, caption, true);
        // These two headings are remembered because their words can change per sport. The table
        // must keep the captions "Sets" and "Games" exactly, since StartRecords uses both pointers
        // without a null check.
        if (caption == QLatin1String("Sets"))
            lblSetsHeading = heading;
        else if (caption == QLatin1String("Games"))
            lblGamesHeading = heading;
        Cells.push_back(AddCell(DetailBand1, QStringLiteral("lbl%1").arg(caption), left, OverviewColumnWidth - 4, {}, true));
        left += OverviewColumnWidth;
    }
    AddHeading(QStringLiteral("lblAvgHeading"), left, OverviewColumnWidth - 4, QStringLiteral("Avg."), true);
    Cells.push_back(AddCell(DetailBand1, QStringLiteral("lblAvg"), left, OverviewColumnWidth - 4, {}, true));
}

// Copies the words in when a run starts rather than in the constructor, so a caller can still set
// SetsCaption and GamesCaption on the finished object.
void TqrOverview::StartRecords()
{
    lblSetsHeading->Caption = SetsCaption;
    lblGamesHeading->Caption = GamesCaption;
}

int TqrOverview::RecordCount() const
{
    return FRows ? FRows->Count() : 0;
}

void TqrOverview::FillRecord(int index)
{
    const TEventInfo* row = FRows->GetItem(index);
    Cells[0]->Caption = row->FEventName;
    int k = 1;
    // Reads each field through its member pointer. After the ten columns k stands at 11, which is
    // the average's cell, so the line after the loop depends on where this one ends.
    for (const TOverviewColumn& column : OverviewColumns)
        Cells[k++]->Caption = QString::number(row->*column.Field);
    // The average has two fixed decimals: 37.5 prints as "37.50".
    Cells[k]->Caption = QString::number(row->FAvgMinutes, 'f', 2);
}

// --- event strength

TqrStrength::TqrStrength() : TListReportBase(QStringLiteral("Tournament Overview"), QPageLayout::Landscape)
{
    AddHeading(QStringLiteral("lblEventHeading"), 0, 170, QStringLiteral("Event"));
    AddHeading(QStringLiteral("lblAvgRankHeading"), 176, 84, QStringLiteral("Avg Rank"), true);
    AddHeading(QStringLiteral("lblNumRankedHeading"), 289, 100, QStringLiteral("Num Ranked"), true);
    // 377 + 10 is 387, the left edge of the lblStrength cell below.
    AddHeading(QStringLiteral("lblStrengthHeading"), 377 + 10, 90, QStringLiteral("Set Strength"), true);
    lblEvent = AddCell(DetailBand1, QStringLiteral("lblEvent"), 0, 170);
    lblAvgRank = AddCell(DetailBand1, QStringLiteral("lblAvgRank"), 176, 84, {}, true);
    lblNumRanked = AddCell(DetailBand1, QStringLiteral("lblNumRanked"), 289, 100, {}, true);
    lblStrength = AddCell(DetailBand1, QStringLiteral("lblStrength"), 387, 90, {}, true);
}

int TqrStrength::RecordCount() const
{
    return FEvents ? FEvents->Count() : 0;
}

void TqrStrength::FillRecord(int index)
{
    TEvent* event = FEvents->GetEvent(index);
    lblEvent->Caption = event->FName;
    lblAvgRank->Caption = FloatToTextBlankZero(ffFixed, 15, 3, event->Top8AVGRank());
    lblNumRanked->Caption = QString::number(event->FNumRanked);
    // A grading of 0 prints blank, unlike the number of ranked players above, where 0 prints as
    // "0".
    lblStrength->Caption = event->FGrading != 0 ? QString::number(event->FGrading) : QString();
}

// --- notes

TqrNotes::TqrNotes() : TListReportBase(QStringLiteral("Notes"), QPageLayout::Portrait)
{
    // No column headings: each note is its own block under a line.
    ColumnHeaderBand1->Enabled = false;
    // The 56 holds three layers: the player line at 4, the time stamp line at 20 and the memo from
    // 36 to 52.
    DetailBand1->Height = LayoutTenths(56) / 10;
    DetailBand1->Frame.DrawTop = true;
    lblPlayer = AddCell(DetailBand1, QStringLiteral("lblPlayer"), 0, 268, {}, false, true, 4);
    lblPhoneHome = AddCell(DetailBand1, QStringLiteral("lblPhoneHome"), 272, 116, {}, false, false, 4);
    lblPhoneOffice = AddCell(DetailBand1, QStringLiteral("lblPhoneOffice"), 392, 116, {}, false, false, 4);
    lblMobile = AddCell(DetailBand1, QStringLiteral("lblMobile"), 512, 116, {}, false, false, 4);
    lblModified = AddCell(DetailBand1, QStringLiteral("lblModified"), 0, 116, QStringLiteral("Modified:"), false, true, 20);
    lblTimeStamp = AddCell(DetailBand1, QStringLiteral("lblTimeStamp"), 120, 300, {}, false, false, 20);
    // The label has its own font, because FillRecord strikes the time stamp out for some notes and
    // not for others.
    lblTimeStamp->ParentFont = false;
    memNote = DetailBand1->Add<TQRMemo>();
    memNote->Name = QStringLiteral("memNote");
    memNote->Top = LayoutTenths(36);
    memNote->Height = LayoutTenths(16);
    memNote->AutoSize = false;
    memNote->AutoStretch = true;
    memNote->WordWrap = true;
}

int TqrNotes::RecordCount() const
{
    return FNotes ? FNotes->Count() : 0;
}

void TqrNotes::FillRecord(int index)
{
    const TNote* note = FNotes->GetNote(index);
    // A note without a player still prints its time stamp and text, under an empty name and empty
    // phone numbers.
    const TPlayer* player = note->FPlayer;
    lblPlayer->Caption = player ? player->FormatName() : QString();
    lblPhoneHome->Caption = player ? player->FPhone : QString();
    lblPhoneOffice->Caption = player ? player->FPhoneOffice : QString();
    lblMobile->Caption = player ? player->FMobile : QString();
    lblTimeStamp->Caption = DateToShortDayText(note->FTimeStamp) + QLatin1Char(' ') + TimeToDisplayText(note->FTimeStamp);
    // The report's font is copied first and the strike-out set after it. The other way round, the
    // copy would wipe the strike-out of a checked note.
    lblTimeStamp->Font = Font;
    lblTimeStamp->Font.setStrikeOut(note->FChecked);
    // Cells measure in tenths of the band's unit, as the division by 10 in the band heights shows,
    // so a band 190 wide needs a memo of 1900.
    memNote->Width = DetailBand1->Width() * 10;
    memNote->Caption = note->FNote;
}
