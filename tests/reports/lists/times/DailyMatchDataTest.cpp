#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "reports/lists/times/DailyMatchData.h"
#include "tests/support/ListReport.h"

#include <gtest/gtest.h>

namespace {

class DailyMatchDataTest : public ::testing::Test {
  protected:
    TTournamentDay* AddDay(int dayOfMonth)
    {
        TTournamentDay* day = T.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 7, dayOfMonth);
        day->SetID(T.TournamentDays->Count());
        return day;
    }
    TCourt* AddCourt(const QString& name)
    {
        TCourt* court = T.Courts->Add();
        court->FName = name;
        court->SetID(T.Courts->Count());
        return court;
    }
    // A court's row of the day, played from start to end (hours and minutes).
    TDailyMatchData* AddRow(TTournamentDay* day, TCourt* court, int startH, int startM, int endH, int endM)
    {
        TDailyMatchData* row = T.DailyMatchDatas->Add();
        row->FTournamentDay = day;
        row->FCourt = court;
        row->FStartTime = day->FDate + EncodeTime(startH, startM, 0, 0);
        row->FEndTime = day->FDate + EncodeTime(endH, endM, 0, 0);
        return row;
    }
    QString Prepared(TqrDailyMatchData& report)
    {
        report.Init(T.DailyMatchDatas.get());
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        EXPECT_GE(report.Prepare(), 1);
        QStringList texts;
        for (int p = 1; p <= report.QRPrinter().PageCount(); ++p)
            texts << PageTexts(report.QRPrinter(), p);
        return texts.join(QLatin1Char('|'));
    }

    TTournament T;
};

TEST_F(DailyMatchDataTest, ADaysTotalRunsFromTheEarliestStartToTheLatestFinishAcrossItsCourts)
{
    TTournamentDay* day = AddDay(4);
    TTournamentDay* other = AddDay(5);
    TDailyMatchData* a = AddRow(day, AddCourt(QStringLiteral("C1")), 9, 0, 17, 30);
    TDailyMatchData* b = AddRow(day, AddCourt(QStringLiteral("C2")), 10, 0, 21, 15);
    AddRow(other, T.Courts->GetItem(0), 7, 0, 23, 0);  // another day's row never counts
    a->FNumMatches = 3;
    a->FDuration = 100;
    b->FNumMatches = 1;
    b->FDuration = 61;
    a->FEmptyTime = 10;
    a->FNumEmpty = 1;
    b->FEmptyTime = 20;
    b->FNumEmpty = 3;

    const TDailyMatchTotal total = DailyMatchDayTotal(*T.DailyMatchDatas, day);
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), total.Start), QStringLiteral("09:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), total.End), QStringLiteral("21:15"));
    EXPECT_EQ(total.Length, 12 * 60 + 15);
    EXPECT_EQ(total.NumMatches, 4);
    // Summed totals over summed counts, not the average of the courts' averages (33 and 61, or 10 and 7).
    EXPECT_EQ(total.AvgDuration(), 40);
    EXPECT_EQ(total.AvgEmpty(), 8);
    // Nothing counted behind the delay: no average.
    EXPECT_EQ(total.AvgDelay(), 0);

    TqrDailyMatchData report;
    const QString text = Prepared(report);
    EXPECT_TRUE(text.contains(QStringLiteral("|%1|09:00|21:15|12:15|40||8|4|").arg(day->AsString())))
        << text.toStdString();
    // The day heading once, the total line once.
    EXPECT_EQ(text.count(day->AsString()), 2) << text.toStdString();
}

TEST_F(DailyMatchDataTest, ACourtWithoutAveragesPrintsEmptyCellsAndTheTournamentTotalsEveryDay)
{
    TCourt* court = AddCourt(QStringLiteral("Centre"));
    for (int d = 1; d <= 3; ++d)
        AddRow(AddDay(d), court, 8, 0, 20, 0)->FNumMatches = 0;

    TqrDailyMatchData report;
    const QString text = Prepared(report);
    // Zero averages and a zero count print nothing in the court's line.
    EXPECT_TRUE(text.contains(QStringLiteral("Centre|08:00|20:00|12:00|||||"))) << text.toStdString();
    // The summary's count prints even at 0; three days of 12 hours make 36 hours.
    EXPECT_TRUE(text.contains(QStringLiteral("Total|36:00|0"))) << text.toStdString();
    EXPECT_EQ(report.TournamentLength, 36 * 60);
}

TEST(DailyMatchDataFormat, HoursAndMinutesKeepTwoDigitsAndGrowPastNinetyNineHours)
{
    EXPECT_EQ(HoursAndMinutes(0), QStringLiteral("00:00"));
    EXPECT_EQ(HoursAndMinutes(65), QStringLiteral("01:05"));
    EXPECT_EQ(HoursAndMinutes(100 * 60 + 5), QStringLiteral("100:05"));
    // A span read back from stored times a hair short of the minute still counts the whole minute.
    const TDateTime start = EncodeDate(2026, 7, 4) + EncodeTime(9, 0, 0, 0);
    EXPECT_EQ(WholeMinutesBetween(start, start + 510.0 / 1440.0 - 1e-9), 510);
}

} // namespace
