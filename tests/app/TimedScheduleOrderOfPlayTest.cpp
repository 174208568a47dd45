// The order of play of a file whose matches were planned by time on a court, as the general edition plans:
// the match panel counts them as scheduled and the day's grid shows each on its court, in the federation
// edition and in the general edition with its order of play switched on, while a file the order of play
// planned keeps its cells as they are. And the officials page of a file without days shows its headings whole.
#include "tests/app/FileWindowFixture.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "platform/system/Edition.h"
#include "views/MainViews.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>
#include <set>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KDay = 46143;

class TimedScheduleOrderOfPlayTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // A window of the edition, as the program makes it.
    void StartIn(int edition)
    {
        Window->CloseTournament();
        Window.reset();
        FEdition.reset();
        FEdition = std::make_unique<ScopedEdition>(edition);
        Window = std::make_unique<TfrmMain>();
        Window->resize(1400, 900);
        Window->show();
    }
    // A knock-out draw of four players on two courts, its semi-finals planned by time on Court 1 (11:30 and
    // 10:00) and its final at 15:00 on Court 2; the order of play switched on for the general edition. The
    // statements given come after.
    QString TimedFile(const QString& name, const QStringList& more = {})
    {
        QStringList statements = {
            QStringLiteral("insert into Settings (name, Value) values ('UseOOP', '-1')"),
            QStringLiteral("insert into location (id, name) values (1, 'Park')"),
            QStringLiteral("insert into court (id, name, location, sortorder) values "
                           "(1, 'Court 1', 1, 1), (2, 'Court 2', 1, 2)"),
            QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)").arg(KDay),
            QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
            QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values (1, 'Main', 1, 1, 1)"),
            QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                           "values (5, 1, 1, 'Main', 1, 1, 1, 4)")};
        for (int line = 1; line <= 4; ++line)
            statements << QStringLiteral("insert into player (id, name, firstname, gender, playertype) values "
                                         "(%1, 'Player %1', 'A', 1, 1)")
                              .arg(10 + line)
                       << QStringLiteral("insert into entry (id, event, player1) values (%1, 1, %1)").arg(10 + line)
                       << QStringLiteral("insert into playermatch (draw, event, planning, wn, entry, roundnr) "
                                         "values (5, 1, %1, %2, %3, 0)")
                              .arg(3000 + line)
                              .arg(2000 + (line + 1) / 2)
                              .arg(10 + line);
        statements << QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, wn, roundnr, "
                                     "plandate, court) values "
                                     "(21, 5, 1, 2001, 3001, 3002, 1001, 1, %1, 1), "
                                     "(22, 5, 1, 2002, 3003, 3004, 1001, 1, %2, 1), "
                                     "(23, 5, 1, 1001, 2001, 2002, 0, 2, %3, 2)")
                          .arg(KDay + 11.5 / 24, 0, 'f', 10)
                          .arg(KDay + 10.0 / 24, 0, 'f', 10)
                          .arg(KDay + 15.0 / 24, 0, 'f', 10);
        return MakeFile(name, TfrmMain::CurrentStructureVersion, statements + more);
    }
    void OpenOrderOfPlay(const QString& file)
    {
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->ShowView(viOrderOfPlay);
    }
    QWidget* Page(int page) const { return Window->PageHost()->widget(page); }
    QString MatchCount() const { return Page(piOrderOfPlay)->findChild<QLabel*>("lblInfo")->text(); }
    TMatch* MatchOf(int id) const { return FTournament.Matches->ItemByID(id); }
    TCourt* Court(int id) const { return FTournament.Courts->ItemByID(id); }
    // The match and heading of the day's cell of the court on the line; "-" for a cell that does not exist.
    QString CellText(int court, int line) const
    {
        const TOrderOfPlay* oop = FTournament.OrderOfPlays->ItemByDay(FTournament.TournamentDays->GetItem(0));
        const TOrderOfPlayItem* cell = oop ? oop->FOrderOfPlayItems->ItemByCourtRound(Court(court), line) : nullptr;
        if (!cell)
            return QStringLiteral("-");
        bool bold = false;
        bool italic = false;
        return QStringLiteral("%1 %2")
            .arg(cell->FMatch ? cell->FMatch->ID() : 0)
            .arg(cell->GetString(oclHeading, bold, italic, vsNormal));
    }
    // The cells of the grid on the order of play's page that show a match.
    int GridMatches() const
    {
        auto* tabs = Page(piOrderOfPlay)->findChild<QTabWidget*>("pgOOP");
        auto* grid = tabs && tabs->currentWidget() ? tabs->currentWidget()->findChild<TOrvaneOrderOfPlay*>() : nullptr;
        if (!grid)
            return -1;
        std::set<const TOrderOfPlayItem*> shown;
        for (const TOrvaneTableRow* row : grid->OrvaneTableRows())
            for (const TOrvaneTableCell* cell : row->OrvaneTableCells)
                if (auto* item = static_cast<const TOrderOfPlayItem*>(cell->Data); item && item->FMatch)
                    shown.insert(item);
        return int(shown.size());
    }

    std::unique_ptr<ScopedEdition> FEdition;
};

TEST_F(TimedScheduleOrderOfPlayTest, MatchesPlannedByTimeShowInTheGridAndCountAsScheduled)
{
    for (int edition : {6, 0}) {
        SCOPED_TRACE(edition);
        StartIn(edition);
        const QString file = TimedFile(QStringLiteral("timed%1.zj").arg(edition));
        OpenOrderOfPlay(file);
        EXPECT_EQ(MatchCount(), QStringLiteral("Total matches: 2, Not scheduled: 0"));
        EXPECT_EQ(CellText(1, 1), QStringLiteral("22 Starting at 10:00"));
        EXPECT_EQ(CellText(1, 2), QStringLiteral("21 Not Before 11:30"));
        EXPECT_EQ(CellText(2, 1), QStringLiteral("23 Starting at 15:00"));
        EXPECT_EQ(GridMatches(), 3);
        EXPECT_NEAR(MatchOf(21)->FPlayTime, KDay + 11.5 / 24, 1e-6) << "the match keeps its time";
        EXPECT_EQ(MatchOf(21)->FCourt, Court(1));

        // The cells are the file's, once.
        Window->CloseTournament();
        EXPECT_EQ(Rows(file, QStringLiteral("select match from orderofplayitem where match <> 0 order by match")),
                  QStringList({"21", "22", "23"}));
        OpenOrderOfPlay(file);
        EXPECT_EQ(Rows(file, QStringLiteral("select count(*) from orderofplayitem where match <> 0")),
                  QStringList({"3"}));
        EXPECT_EQ(MatchCount(), QStringLiteral("Total matches: 2, Not scheduled: 0"));
        Window->CloseTournament();
    }
}

// A file the order of play planned: its semi-final on line 3 of Court 2 stays there alone, and the other
// semi-final, given a time on Court 1 afterwards, takes Court 1's first line; the final, given a time on Court 2
// while the file is open, follows Court 2's semi-final.
TEST_F(TimedScheduleOrderOfPlayTest, AFileTheOrderOfPlayPlannedKeepsItsCells)
{
    StartIn(6);
    const QString file = TimedFile(
        QStringLiteral("planned.zj"),
        {QStringLiteral("update playermatch set plandate = %1, court = 2 where id = 21").arg(KDay),
         QStringLiteral("update playermatch set plandate = 0, court = 0 where id = 23"),
         QStringLiteral("insert into orderofplay (id, day, numrounds) values (1, 1, 3)"),
         QStringLiteral("insert into orderofplaycourt (orderofplay, court, sortorder) values (1, 1, 1), (1, 2, 2)"),
         QStringLiteral("insert into orderofplayitem (orderofplay, planning, match, orderofplaytype) values "
                        "(1, 3002, 21, 0)")});
    OpenOrderOfPlay(file);
    EXPECT_EQ(CellText(2, 3), QStringLiteral("21 Followed by"));
    EXPECT_EQ(MatchOf(21)->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(CellText(1, 1), QStringLiteral("22 Starting at 10:00"));
    EXPECT_EQ(MatchCount(), QStringLiteral("Total matches: 2, Not scheduled: 0"));
    EXPECT_EQ(GridMatches(), 2);

    // The final given a time on Court 2 while the file is open (as the match dialog does) takes its cell when the
    // order of play is shown again.
    TMatch* final = MatchOf(23);
    final->SetPlayTime(KDay + 16.0 / 24);
    final->SetCourt(Court(2));
    final->Save();
    Window->ShowView(viMatches);
    Window->ShowView(viOrderOfPlay);
    EXPECT_EQ(CellText(2, 4), QStringLiteral("23 Not Before 16:00")) << "after the court's last match, on a line added";
    EXPECT_EQ(GridMatches(), 3);
    Window->CloseTournament();
    EXPECT_EQ(Rows(file, QStringLiteral("select match || ' ' || planning from orderofplayitem where match <> 0 "
                                        "order by match")),
              QStringList({"21 3002", "22 1001", "23 4002"}));
}

// A semi-final placed by time and then given another court while the file is open (as the match dialog does)
// leaves its cell on the grid for one on its new court when the order of play is shown again, once.
TEST_F(TimedScheduleOrderOfPlayTest, AMatchGivenAnotherCourtLeavesItsCell)
{
    StartIn(6);
    const QString file = TimedFile(QStringLiteral("moved.zj"));
    OpenOrderOfPlay(file);
    ASSERT_EQ(CellText(1, 1), QStringLiteral("22 Starting at 10:00"));
    TMatch* semi = MatchOf(22);
    semi->SetCourt(Court(2));
    semi->Save();
    Window->ShowView(viMatches);
    Window->ShowView(viOrderOfPlay);
    EXPECT_EQ(CellText(1, 1), QStringLiteral("0 ")) << "the old cell is freed";
    EXPECT_EQ(CellText(2, 2), QStringLiteral("22 Not Before 10:00")) << "after the new court's last match";
    EXPECT_EQ(semi->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(semi->FCourt, Court(2));
    EXPECT_NEAR(semi->FPlayTime, KDay + 10.0 / 24, 1e-6);
    EXPECT_EQ(GridMatches(), 3);
    EXPECT_EQ(MatchCount(), QStringLiteral("Total matches: 2, Not scheduled: 0"));
    Window->CloseTournament();
    EXPECT_EQ(Rows(file, QStringLiteral("select match || ' ' || planning from orderofplayitem where match <> 0 "
                                        "order by match")),
              QStringList({"21 2001", "22 2002", "23 1002"}));
}

// Order of play > Officials on a file without days: the day's match list is empty, and each of its headings and
// those of the statistics show whole.
TEST_F(TimedScheduleOrderOfPlayTest, TheOfficialsPageShowsItsHeadingsWholeWithoutDays)
{
    StartIn(6);
    OpenOrderOfPlay(MakeFile(QStringLiteral("nodays.zj"), TfrmMain::CurrentStructureVersion));
    ASSERT_EQ(FTournament.TournamentDays->Count(), 0);
    Page(piOrderOfPlay)->findChild<QPushButton*>("btnOOPOfficials")->click();
    ASSERT_EQ(Window->PageHost()->currentIndex(), int(piOfficials));
    auto* tabs = Page(piOfficials)->findChild<QTabWidget*>("PageControl1");
    for (const char* name : {"lvOfficialMatch", "lvOfficialStatistics"}) {
        SCOPED_TRACE(name);
        auto* list = Page(piOfficials)->findChild<QTreeWidget*>(name);
        ASSERT_NE(list, nullptr);
        if (list->objectName() == QLatin1String("lvOfficialStatistics"))
            tabs->setCurrentIndex(1);
        EXPECT_EQ(list->topLevelItemCount(), 0);
        for (int column = 0; column < list->columnCount(); ++column)
            if (!list->headerItem()->text(column).isEmpty())
                EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column))
                    << list->headerItem()->text(column).toStdString();
    }
}

} // namespace
