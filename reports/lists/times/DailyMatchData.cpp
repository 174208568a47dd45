/*
 * Prints a line per court and day, a total after each day and one for the tournament. Init hands
 * over the rows, StartRecords clears the running sums, and FillRecord copies one row into the
 * labels and sets the key that opens a day's group. Where the next row has another day, the footer
 * sums the finished day afresh from the whole list and adds it to the tournament sums, which the
 * summary reads last. Rows must arrive grouped by day, or a day would be totalled and counted more
 * than once.
 */
#include "reports/lists/times/DailyMatchData.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "reports/lists/times/MmLayout.h"

namespace {

// The division runs in double so that the result is rounded, not cut: 200 over 3 gives 67 where
// int division gives 66. A count of 0 yields 0, which DailyIntOrEmpty then prints as a blank.
int DailyAverage(int total, int count)
{
    return count == 0 ? 0 : int(Round(double(total) / count));
}

QString DailyIntOrEmpty(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

QString DailyClockTime(TDateTime value)
{
    return FormatDateTime(QStringLiteral("hh:nn"), value);
}

void DailyBigBold(TQRCustomLabel* label)
{
    label->Font.setPointSize(12);
    label->Height = 53;
}

} // namespace

// The day's average weighs each court by its matches. Two matches of 60 minutes in all on one
// court and one of 60 on another give 120 / 3 = 40, not the 45 that averaging 30 and 60 would
// give.
int TDailyMatchTotal::AvgDuration() const
{
    return DailyAverage(Duration, NumMatches);
}
int TDailyMatchTotal::AvgDelay() const
{
    return DailyAverage(Delay, NumDelay);
}
int TDailyMatchTotal::AvgEmpty() const
{
    return DailyAverage(EmptyTime, NumEmpty);
}

// A TDateTime counts days, so the difference times 86400 is seconds: 17:30 minus 09:00 gives
// 30600, and 30600 / 60 is 510. Left-over seconds are dropped, so 119 seconds count as 1 minute.
int WholeMinutesBetween(TDateTime start, TDateTime end)
{
    // Counted in whole seconds first so that 17:30 minus 09:00 is not a hair under 510 minutes.
    const int64_t seconds = Round((end - start) * 86400.0);
    return int(seconds / 60);
}

// 510 becomes "08:30": 510 / 60 is 8 and 510 % 60 is 30, each padded with a zero to two digits.
QString HoursAndMinutes(int minutes)
{
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, zero).arg(minutes % 60, 2, 10, zero);
}

// Courts in play from 09:00 to 17:30 and from 10:00 to 18:15 give a day from 09:00 to 18:15 with a
// Length of 555 minutes; the courts' own lengths are not added up. Rows are matched by the day's
// address, wherever they stand in the list. A null day gives a total of zeros.
TDailyMatchTotal DailyMatchDayTotal(const TDailyMatchDatas& rows, const TTournamentDay* day)
{
    TDailyMatchTotal total;
    if (!day)
        return total;
    total.Start = DateOf(day->FDate) + EncodeTime(23, 59, 59, 0);
    for (const TDailyMatchData* row : rows) {
        if (row->FTournamentDay != day)
            continue;
        if (row->FStartTime < total.Start)
            total.Start = row->FStartTime;
        if (row->FEndTime > total.End)
            total.End = row->FEndTime;
        total.EmptyTime += row->FEmptyTime;
        total.Duration += row->FDuration;
        total.Delay += row->FDelay;
        total.NumMatches += row->FNumMatches;
        total.NumDelay += row->FNumDelay;
        total.NumEmpty += row->FNumEmpty;
    }
    // Needs the final Start and End, so it comes after the loop. The day must have at least one
    // row, which holds for FillDayTotal because it takes the day from a row.
    total.Length = WholeMinutesBetween(total.Start, total.End);
    return total;
}

TqrDailyMatchData::TqrDailyMatchData() : TListReportBase(QStringLiteral("Start and finishing times"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Height = 3.7;
    AddHeading(QStringLiteral("lblCourtHeading"), MmPx(0), MmPx(10.8), QStringLiteral("Court"));
    AddHeading(QStringLiteral("lblStartHeading"), MmPx(51.9), MmPx(10.8), QStringLiteral("Start"), true);
    AddHeading(QStringLiteral("lblEndHeading"), MmPx(66.7), MmPx(10.8), QStringLiteral("End"), true);
    AddHeading(QStringLiteral("lblLengthHeading"), MmPx(79.1), MmPx(15.3), QStringLiteral("Length"), true);
    AddHeading(QStringLiteral("lblDurationHeading"), MmPx(100.5), MmPx(15.3), QStringLiteral("Duration"), true);
    AddHeading(QStringLiteral("lblDelayHeading"), MmPx(121.7), MmPx(10.8), QStringLiteral("Delay"), true);
    AddHeading(QStringLiteral("lblEmptyHeading"), MmPx(138.6), MmPx(10.8), QStringLiteral("Empty"), true);
    AddHeading(QStringLiteral("lblMatchesHeading"), MmPx(156.6), MmPx(17.2), QStringLiteral("#Matches"), true);

    // The rows of one day follow each other, so a change of the day's ID starts the day's group.
    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 5.3;
    GroupHeaderBand1->OnGroupKey = [this] { return FGroupKey; };
    lblDay = AddCell(GroupHeaderBand1, QStringLiteral("lblDay"), 0, MmPx(80), {}, false, true, MmPx(1.1));
    DailyBigBold(lblDay);

    DetailBand1->Height = 3.7;
    DetailBand1->Frame.DrawTop = true;
    lblCourt = AddCell(DetailBand1, QStringLiteral("lblCourt"), 0, MmPx(21.4));
    // Each value's right edge meets its heading's: Start ends at 51.9 + 10.8 = 62.7 above and at
    // 54.0 + 8.7 = 62.7 here. The footer and summary cells keep the same edges, so a column has to
    // be moved in all of them.
    lblStart = AddCell(DetailBand1, QStringLiteral("lblStart"), MmPx(54.0), MmPx(8.7), {}, true);
    lblEnd = AddCell(DetailBand1, QStringLiteral("lblEnd"), MmPx(68.8), MmPx(8.7), {}, true);
    lblLength = AddCell(DetailBand1, QStringLiteral("lblLength"), MmPx(85.7), MmPx(8.7), {}, true);
    lblDuration = AddCell(DetailBand1, QStringLiteral("lblDuration"), MmPx(107.2), MmPx(8.7), {}, true);
    lblDelay = AddCell(DetailBand1, QStringLiteral("lblDelay"), MmPx(123.8), MmPx(8.7), {}, true);
    lblEmpty = AddCell(DetailBand1, QStringLiteral("lblEmpty"), MmPx(140.8), MmPx(8.7), {}, true);
    lblMatches = AddCell(DetailBand1, QStringLiteral("lblMatches"), MmPx(165.1), MmPx(8.7), {}, true);

    // The report engine has no group footer: the day's total follows the day's last court as the detail's
    // child, left out after every other court.
    GroupFooterBand1 = DetailBand1->ChildBand();
    GroupFooterBand1->Name = QStringLiteral("GroupFooterBand1");
    GroupFooterBand1->Height = 5.3;
    GroupFooterBand1->BeforePrint = [this](TQRBand*, bool& printBand) {
        // When this band prints, index already points past the row just printed, so that row is
        // index - 1. The end of the list is tested first, which keeps Row(index) from reading
        // beyond the last row. With days A, A, B a total prints at index 2 and again at index 3.
        const int current = index - 1;
        printBand = current >= 0 && (index >= RecordCount() || Row(index)->FTournamentDay != Row(current)->FTournamentDay);
        if (printBand)
            FillDayTotal();
    };
    lblDayName = AddCell(GroupFooterBand1, QStringLiteral("lblDayName"), 0, MmPx(24.6), {}, false, true);
    lblDayStart = AddCell(GroupFooterBand1, QStringLiteral("lblDayStart"), MmPx(54.0), MmPx(8.7), {}, true, true);
    lblDayEnd = AddCell(GroupFooterBand1, QStringLiteral("lblDayEnd"), MmPx(68.8), MmPx(8.7), {}, true, true);
    lblDayLength = AddCell(GroupFooterBand1, QStringLiteral("lblDayLength"), MmPx(83.6), MmPx(10.8), {}, true, true);
    lblDayDuration = AddCell(GroupFooterBand1, QStringLiteral("lblDayDuration"), MmPx(107.2), MmPx(8.7), {}, true, true);
    lblDayDelay = AddCell(GroupFooterBand1, QStringLiteral("lblDayDelay"), MmPx(123.8), MmPx(8.7), {}, true, true);
    lblDayEmpty = AddCell(GroupFooterBand1, QStringLiteral("lblDayEmpty"), MmPx(140.8), MmPx(8.7), {}, true, true);
    lblDayMatches = AddCell(GroupFooterBand1, QStringLiteral("lblDayMatches"), MmPx(163.0), MmPx(10.8), {}, true, true);

    SummaryBand1 = AddBand(rbSummary);
    SummaryBand1->Name = QStringLiteral("SummaryBand1");
    SummaryBand1->Height = 10.6;
    SummaryBand1->Frame.DrawTop = true;
    DailyBigBold(AddCell(SummaryBand1, QStringLiteral("lblTotal"), MmPx(1.1), MmPx(40), QStringLiteral("Total"), false, true,
                    MmPx(1.6)));
    lblTotalLength = AddCell(SummaryBand1, QStringLiteral("lblTotalLength"), MmPx(83.6), MmPx(10.8), {}, true, true,
                             MmPx(3.2));
    // Read at print time, because the sum grows until the last day's footer has run.
    lblTotalLength->OnPrint = [this](TQRCustomLabel*, QString& text) { text = HoursAndMinutes(TournamentLength); };
    lblTotalMatches = AddCell(SummaryBand1, QStringLiteral("lblTotalMatches"), MmPx(163.0), MmPx(10.8), {}, true, true,
                              MmPx(3.2));
    lblTotalMatches->OnPrint = [this](TQRCustomLabel*, QString& text) {
        text = QString::number(TournamentTotalMatches);
    };
}

// Only the pointer is kept, so the rows must outlive the printing. With null, RecordCount reports
// no records.
void TqrDailyMatchData::Init(TDailyMatchDatas* dailyMatchDatas)
{
    DailyMatchDatas = dailyMatchDatas;
    Title = QStringLiteral("Start and finishing times");
}

int TqrDailyMatchData::RecordCount() const
{
    return DailyMatchDatas ? DailyMatchDatas->Count() : 0;
}

void TqrDailyMatchData::StartRecords()
{
    TournamentTotalMatches = 0;
    TournamentLength = 0;
    FGroupKey.clear();
}

void TqrDailyMatchData::FillRecord(int i)
{
    const TDailyMatchData* row = Row(i);
    const TTournamentDay* day = row->FTournamentDay;
    FGroupKey = day ? QString::number(day->ID()) : QString();
    lblDay->Caption = day ? day->AsString() : QString();
    lblCourt->Caption = row->FCourt ? row->FCourt->FName : QString();
    lblStart->Caption = DailyClockTime(row->FStartTime);
    lblEnd->Caption = DailyClockTime(row->FEndTime);
    lblLength->Caption = HoursAndMinutes(WholeMinutesBetween(row->FStartTime, row->FEndTime));
    lblDuration->Caption = DailyIntOrEmpty(row->AvgDuration());
    lblDelay->Caption = DailyIntOrEmpty(row->AvgDelay());
    lblEmpty->Caption = DailyIntOrEmpty(row->AvgEmpty());
    lblMatches->Caption = DailyIntOrEmpty(row->FNumMatches);
}

void TqrDailyMatchData::FillDayTotal()
{
    const TTournamentDay* day = Row(index - 1)->FTournamentDay;
    const TDailyMatchTotal total = DailyMatchDayTotal(*DailyMatchDatas, day);
    lblDayName->Caption = day ? day->AsString() : QString();
    lblDayStart->Caption = DailyClockTime(total.Start);
    lblDayEnd->Caption = DailyClockTime(total.End);
    lblDayLength->Caption = HoursAndMinutes(total.Length);
    lblDayDuration->Caption = DailyIntOrEmpty(total.AvgDuration());
    lblDayDelay->Caption = DailyIntOrEmpty(total.AvgDelay());
    lblDayEmpty->Caption = DailyIntOrEmpty(total.AvgEmpty());
    lblDayMatches->Caption = DailyIntOrEmpty(total.NumMatches);
    // Each day is counted once, in the final pass as in the first, because the totals restart each pass.
    TournamentTotalMatches += total.NumMatches;
    // The days' lengths are added, so the nights between them do not count: 555 and 510 minutes
    // give 1065, shown as "17:45".
    TournamentLength += total.Length;
}
