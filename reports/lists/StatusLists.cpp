/*
 * Two reports on how play went. The event statistics print two lists in a row, so they replace the
 * base's data handler with NeedData, which serves the qualifying rows, then switches to the
 * main-draw rows and asks for a page break between them. The elimination status uses the normal
 * record walk and works out each player's state from his entries and their matches as the row is
 * filled. Both borrow their lists, which must outlive the run.
 */
#include "reports/lists/StatusLists.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

// --- event statistics

namespace {

// These are right edges, and each cell starts 50 to the left of its own. The first value column
// therefore runs from 131 to 181, clear of the row labels that end at 120.
constexpr int ValueEnds[8] = {181, 237, 293, 357, 417, 473, 525, 577};
constexpr const char* RoundHeadings[8] = {"128", "64", "32", "16", "QF", "SF", "Final", "Total"};
// The statistics' column index of each printed column: rounds 128 to the final, then the total.
constexpr int RoundIndex[8] = {7, 6, 5, 4, 3, 2, 1, 0};
constexpr int ValueWidth = 50;

QString BlankZero(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

TqrEventStatistics::TqrEventStatistics() : TListReportBase(QStringLiteral("Duration Statistics"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Enabled = false;
    // The five rows start at 38, 54, 70, 86 and 102, so the last one ends at 118, inside the 124.
    DetailBand1->Height = LayoutTenths(124) / 10;
    DetailBand1->Frame.DrawTop = true;
    lblCaption = AddCell(DetailBand1, QStringLiteral("lblCaption"), 0, 600, {}, false, true, 2);
    lblCaption->Font.setPointSize(12);
    lblCaption->Height = LayoutTenths(20);
    for (int c = 0; c < 8; ++c)
        AddCell(DetailBand1, QStringLiteral("lblHeading%1").arg(c), ValueEnds[c] - ValueWidth, ValueWidth,
                QString::fromLatin1(RoundHeadings[c]), true, true, 22);
    const char* rows[5] = {"Total time", "Matches", "Average", "Maximum", "Minimum"};
    for (int r = 0; r < 5; ++r) {
        TQRCustomLabel* label = AddCell(DetailBand1, QStringLiteral("lblRow%1").arg(r), 0, 120,
                                        QString::fromLatin1(rows[r]), false, false, 38 + 16 * r);
        // Kept because UseShuttleCaptions renames this one row label.
        if (r == 0)
            lblTotalTime = label;
        for (int c = 0; c < 8; ++c)
            Values[r][c] = AddCell(DetailBand1, QStringLiteral("lblValue%1_%2").arg(r).arg(c), ValueEnds[c] - ValueWidth,
                                   ValueWidth, {}, true, false, 38 + 16 * r);
    }
    // The two lists one after the other: the base walks one list only.
    OnNeedData = [this](TQuickRep*, bool& moreData) { NeedData(moreData); };
    // NeedData can only ask for the break; it happens here, just before the row prints. Clearing
    // the flag limits it to the first main-draw row. FPrintedAny records that something has
    // printed, which NeedData checks when it switches lists.
    DetailBand1->BeforePrint = [this](TQRBand*, bool&) {
        if (FNewPage)
            NewColumn();
        FNewPage = false;
        FPrintedAny = true;
    };
}

// The main list comes first in the parameters, although the qualifying list prints first.
void TqrEventStatistics::Init(const TEventStatistics* main, const TEventStatistics* qualifying)
{
    EventStatisticsM = main;
    EventStatisticsQ = qualifying;
    Title = QStringLiteral("Duration Statistics");
}

// Call this after Init, which sets the title back to the duration one.
void TqrEventStatistics::UseShuttleCaptions()
{
    Title = QStringLiteral("Shuttle Statistics");
    lblTotalTime->Caption = QStringLiteral("Total Shuttles");
}

// Each run must begin with the qualifying list again, as the previous run left EventStatistics on
// the main one.
void TqrEventStatistics::StartRecords()
{
    ListNr = 0;
    EventStatistics = EventStatisticsQ;
    FNewPage = false;
    FPrintedAny = false;
}

int TqrEventStatistics::RecordCount() const
{
    return EventStatistics ? EventStatistics->Count() : 0;
}

void TqrEventStatistics::NeedData(bool& moreData)
{
    // RecordCount follows EventStatistics, so the same call measures the old list before the
    // switch and the new one after it. With 3 qualifying and 2 main rows, the fourth call finds
    // index 3, switches, resets to 0 and serves the first main row. A null or empty qualifying
    // list switches on the first call. ListNr keeps the switch from happening twice.
    if (index >= RecordCount() && ListNr == 0) {
        ListNr = 1;
        index = 0;
        EventStatistics = EventStatisticsM;
        // The main-draw rows start a page of their own; without qualifying rows they start on the first.
        FNewPage = FPrintedAny && RecordCount() > 0;
    }
    moreData = index < RecordCount();
    if (!moreData)
        return;
    FillRecord(index);
    ++index;
}

void TqrEventStatistics::FillRecord(int index)
{
    const TEventStatistic* row = EventStatistics->GetItem(index);
    lblCaption->Caption = row->FCaption;
    for (int c = 0; c < 8; ++c) {
        // Printed columns and stored columns run in opposite order: printed column 4, "QF", reads
        // index 3.
        const int k = RoundIndex[c];
        Values[0][c]->Caption = BlankZero(row->TotalTime[k]);
        Values[1][c]->Caption = BlankZero(row->Matches[k]);
        Values[2][c]->Caption = row->Average[k] == 0 ? QString() : QString::number(row->Average[k], 'f', 1);
        Values[3][c]->Caption = BlankZero(row->Maximum[k]);
        // A minimum above 9998 prints blank, just as 0 does: 9998 still shows, 9999 does not.
        Values[4][c]->Caption = row->Minimum[k] > 9998 ? QString() : BlankZero(row->Minimum[k]);
    }
}

// --- elimination status

TqrPlayersEliminationStatus::TqrPlayersEliminationStatus()
    : TListReportBase(QStringLiteral("Players Elimination Status"), QPageLayout::Portrait)
{
    AddHeading(QStringLiteral("lblNameHeading"), 0, 245, QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblEventsPlayedHeading"), 251, 124, QStringLiteral("Events Played"));
    AddHeading(QStringLiteral("lblEventsLostHeading"), 379, 124, QStringLiteral("Events Lost"));
    AddHeading(QStringLiteral("lblEliminatedHeading"), 507, 100, QStringLiteral("Tot. Eliminated"));
    AddHeading(QStringLiteral("lblDateLostHeading"), 611, 100, QStringLiteral("Date Lost"));
    ColumnHeaderBand1->Frame.DrawBottom = true;
    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 0, 245);
    lblEventsPlayed = AddCell(DetailBand1, QStringLiteral("lblEventsPlayed"), 251, 124);
    lblEventsLost = AddCell(DetailBand1, QStringLiteral("lblEventsLost"), 379, 124);
    lblEliminated = AddCell(DetailBand1, QStringLiteral("lblEliminated"), 507, 100);
    lblDateLost = AddCell(DetailBand1, QStringLiteral("lblDateLost"), 611, 100);
    lblDateLost->ParentFont = false;
}

int TqrPlayersEliminationStatus::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrPlayersEliminationStatus::FillRecord(int index)
{
    const TPlayer* player = PlayerList->GetPlayer(index);
    QString name = player->LFName();
    if (player->FCountry)
        name += QStringLiteral(" (%1)").arg(player->FCountry->FCode);
    lblName->Caption = name;

    QString played;
    QString lost;
    bool allLost = true;
    // Collects the latest play time among the FWinnerTo matches across all entries. It stays 0 if
    // there is none, and then no date is printed.
    TDateTime lastNext = 0;
    for (int i = 0; i < player->FEntries->Count(); ++i) {
        const TEntry* entry = player->FEntries->GetEntry(i);
        for (int m = 0; m < entry->FMatches->Count(); ++m)
            if (const TMatch* next = entry->FMatches->GetMatch(m)->FWinnerTo)
                lastNext = std::max(lastNext, next->FPlayTime);
        // An entry without matches counts neither as played nor as still running, so it doesn't
        // keep the player from being shown as eliminated.
        if (entry->FMatches->Count() == 0)
            continue;
        const QString event = entry->FEvent ? entry->FEvent->FullName() : QString();
        played += event + QLatin1Char(' ');
        // Nothing left to play is not lost: a champion has won his event.
        if (entry->OutOfEvent())
            lost += event + QLatin1Char(' ');
        else
            allLost = false;
    }
    lblEventsPlayed->Caption = played;
    lblEventsLost->Caption = lost;
    lblEliminated->Caption = allLost ? QStringLiteral("Yes") : QStringLiteral("-");
    // Starts each row from the report's font. Bold is only set in the branch with a date, so
    // without this copy the bold of one player would carry over to the next.
    lblDateLost->Font = Font;
    if (allLost && lastNext > 0) {
        lblDateLost->Caption = DateToDisplayText(lastNext);
        // Compares calendar days without the time, so any time today prints bold.
        lblDateLost->Font.setBold(DateOf(lastNext) == DateOf(Now()));
    } else {
        lblDateLost->Caption = allLost ? QString() : QStringLiteral(" ");
    }
}
