// The alphabetical match list: a player's name and country, the day's matches by time with their cell or
// play time, "NO MATCH", matches reached only by winning, the location column, and a player's lines kept on
// one page without ever leaving a page empty.
#include "tests/reports/matches/OOPReportFixture.h"

#include "model/players/Clubs.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/qrOOPPlayerList.h"

#include <QRegularExpression>

namespace {

class PlayerListTest : public OOPReportTest {
  protected:
    void SetUp() override
    {
        OOPReportTest::SetUp();
        Semi1->FRoundName = QStringLiteral("SF");
        Final->FRoundName = QStringLiteral("F");
        Report.ReportDate = Day1->FDate;
    }

    TDateTime At(TTournamentDay* day, int hour, int minute = 0) const
    {
        return day->FDate + EncodeTime(hour, minute, 0, 0);
    }

    int Print()
    {
        Report.Init(&Players, Oop);
        return Prepare(Report);
    }

    // The texts of one printed line (those sharing a top), left to right; empty cells left out.
    QStringList LineOf(int page, const QString& firstText) const
    {
        const TCanvasOp* first = FindText(Report, page, firstText);
        if (!first)
            return {};
        QStringList line;
        for (const TCanvasOp* op : Report.QRPrinter().Page(page).Texts())
            if (op->Rect.top() == first->Rect.top() && !op->Text.trimmed().isEmpty())
                line << op->Text;
        return line;
    }

    // Players "Player 01" ... without a match.
    void AddIdlePlayers(int count)
    {
        for (int i = 1; i <= count; ++i)
            Players.Add(AddPlayer(QStringLiteral("Player %1").arg(i, 2, 10, QLatin1Char('0')), 1));
    }

    // A player with that many single matches on the first day, each in its own event, an hour apart.
    TPlayer* BusyPlayer(const QString& name, int matches)
    {
        TPlayer* player = AddPlayer(name, 1);
        for (int i = 0; i < matches; ++i)
            MatchInNewEvent(QStringLiteral("Event %1").arg(i + 1), player, At(Day1, 8, i));
        return player;
    }

    int Count(int page, const QString& text) const { return int(Texts(Report, page).count(text)); }
    // The match lines of the event on the page.
    int EventLines(int page, int event) const
    {
        return int(Texts(Report, page).filter(QRegularExpression(QStringLiteral("^ Event %1 ").arg(event))).size());
    }

    TPlayerList Players;
    TqrOOPPlayerList Report;
};

TEST_F(PlayerListTest, APlayersMatchesOfTheDayFollowTheNameByTimeWithTheirCellsAndWhatTheyDependOn)
{
    ScopedEdition seniors(6);
    Stage->FName = QStringLiteral("Main Draw");
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("NED");
    P1->FCountry = country;
    Semi1->FPlayTime = At(Day1, 10);
    Semi1->SetCourt(Court1);
    TOrderOfPlayItem* cell = Place(1, Court1, Semi1);
    cell->FOrderOfPlayType = oltStartingAt;
    cell->FTime = EncodeTime(10, 0, 0, 0);
    // The final is on the day without a cell; Anna plays it only by winning her semi-final.
    Final->FPlayTime = At(Day1, 16, 30);
    // A match of another day is left out.
    MatchInNewEvent(QStringLiteral("Mixed"), P1, At(Day2, 9));
    Players.Add(P1);
    Report.ShowLocation = true;
    ASSERT_EQ(Print(), 1);

    EXPECT_EQ(LineOf(1, QStringLiteral(" Ames, Anna (NED)")),
              QStringList({" Ames, Anna (NED)", " Starting at 10:00", " Men's Singles - Main Draw SF#1 ", " Centre"}));
    EXPECT_EQ(LineOf(1, QStringLiteral(" 16:30")), QStringList({" 16:30", " Men's Singles - Main Draw F**if won**"}));
    const TCanvasOp* name = FindText(Report, 1, QStringLiteral(" Ames, Anna (NED)"));
    EXPECT_LT(name->Rect.top(), FindText(Report, 1, QStringLiteral(" 16:30"))->Rect.top());
    EXPECT_TRUE(Texts(Report, 1).filter(QStringLiteral("Mixed")).isEmpty()) << "the next day's match is left out";
    for (const QString heading : {"Player", "Time", "Match", "Location"}) {
        const TCanvasOp* op = FindText(Report, 1, QLatin1Char(' ') + heading);
        ASSERT_NE(op, nullptr) << heading.toStdString();
        EXPECT_TRUE(op->Font.bold());
        EXPECT_EQ(op->Font.pointSize(), 8);
    }
    EXPECT_EQ(Report.QROrvaneHeader1->ReportTitle, QStringLiteral("Alphabetical Match List \rFriday 01 May 2026"));
}

TEST_F(PlayerListTest, TheMatchTextFollowsTheEditionAndTheMatchNumbers)
{
    Semi1->FPlayTime = At(Day1, 10);
    Semi1->FMatchNr = 7;
    Stage->FName = QStringLiteral("Main Draw");
    T->FShowMatchNrsInDraws = true;
    Players.Add(P1);
    struct Case {
        int Edition;
        QString Text;
    };
    const Case cases[] = {
        {0, " #7 Men's Singles SF"}, {6, " #7 Men's Singles - Main Draw SF"}, {2, " #7 " + Semi1->ShortEventName()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        ASSERT_EQ(Print(), 1);
        EXPECT_EQ(LineOf(1, QStringLiteral(" Ames, Anna")), QStringList({" Ames, Anna", " 10:00", c.Text}));
    }
}

TEST_F(PlayerListTest, APlayerWithoutAMatchOnTheDayPrintsNoMatchAndTheLocationColumnCanBeLeftOut)
{
    Final->FPlayTime = At(Day2, 10);
    Players.Add(P3);
    ASSERT_EQ(Print(), 1);
    EXPECT_EQ(LineOf(1, QStringLiteral(" Clark, Cleo")), QStringList({" Clark, Cleo", " NO MATCH"}));
    EXPECT_EQ(FindText(Report, 1, QStringLiteral(" Location")), nullptr);
    EXPECT_NE(FindText(Report, 1, QStringLiteral(" Match")), nullptr);
}

TEST_F(PlayerListTest, APlayersFiveMatchesMoveToTheNextPageTogether)
{
    // A4 holds 52 lines under the headings: 49 idle players leave room for three lines only.
    AddIdlePlayers(49);
    Players.Add(BusyPlayer(QStringLiteral("Zeller"), 5));
    ASSERT_EQ(Print(), 2);
    EXPECT_EQ(Count(1, QStringLiteral(" NO MATCH")), 49);
    EXPECT_EQ(FindText(Report, 1, QStringLiteral(" Zeller")), nullptr);
    EXPECT_NE(FindText(Report, 2, QStringLiteral(" Zeller")), nullptr);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(EventLines(2, i), 1) << i;

    // With one idle player less the five lines still fit the first page.
    Players.Clear();
    AddIdlePlayers(46);
    Players.Add(BusyPlayer(QStringLiteral("Young"), 5));
    ASSERT_EQ(Print(), 1);
}

TEST_F(PlayerListTest, ABlockTallerThanAPageIsNeverMovedOffTheTopOfAPage)
{
    Report.Page.PaperSize = QPageSize(QPageSize::A6);
    // A6 holds 16 lines under the headings; the first player's 20 lines start on the first page.
    Players.Add(BusyPlayer(QStringLiteral("Abbott"), 20));
    ASSERT_EQ(Print(), 2);
    EXPECT_NE(FindText(Report, 1, QStringLiteral(" Abbott")), nullptr);
    EXPECT_EQ(EventLines(1, 1), 1);

    // After another player's line it moves on once, to the top of the next page, and runs over from there.
    Players.Clear();
    AddIdlePlayers(1);
    Players.Add(BusyPlayer(QStringLiteral("Baxter"), 20));
    ASSERT_EQ(Print(), 3);
    EXPECT_EQ(Texts(Report, 1).filter(QStringLiteral("Baxter")).size(), 0);
    EXPECT_NE(FindText(Report, 2, QStringLiteral(" Baxter")), nullptr);
}

TEST_F(PlayerListTest, TheHeaderTextBandPrintsOnlyWithAText)
{
    Players.Add(P2);
    ASSERT_EQ(Print(), 1);
    EXPECT_EQ(FindText(Report, 1, QStringLiteral("Seniors Cup")), nullptr);
    Report.HeaderText = QStringLiteral("Seniors Cup");
    ASSERT_EQ(Print(), 1);
    EXPECT_NE(FindText(Report, 1, QStringLiteral("Seniors Cup")), nullptr);
}

} // namespace
