// The draws view in the main window: placed on its page, handed out to the other parts, given the
// tournament's draw handlers when a file opens, and showing the file's events and draw sheets.
#include "app/window/Main.h"
#include "controls/FlagPictures.h"
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/draws/DrawsView.h"
#include "views/roster/RosterView.h"

#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class DrawsViewWiringTest : public TFileWindowTest<TfrmMain> {};

TEST_F(DrawsViewWiringTest, TheViewSitsOnItsPageAndShowsTheOpenFilesEventsAndDrawSheets)
{
    EXPECT_EQ(MainViews(), &Window->Views());
    QWidget* drawsPage = Window->Page(piDraws);
    auto* tree = drawsPage->findChild<QTreeWidget*>("tvEvent");
    auto* sheets = drawsPage->findChild<QTabWidget*>("pgDraw");
    ASSERT_TRUE(tree && sheets);
    EXPECT_NE(Window->Page(piRoster)->findChild<QTreeWidget*>("tvRosterEvent"), nullptr);

    const QString file =
        MakeFile(QStringLiteral("draws.zj"), 202501,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles'), (2, 'Doubles')"),
                  QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 'Main & Plate', 1, 1, 1, 4)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr) values "
                                 "(5, 1, 3001, 2001, 2), (5, 1, 3002, 2001, 2), (5, 1, 3003, 2002, 2), "
                                 "(5, 1, 3004, 2002, 2)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, wn, roundnr) values "
                                 "(5, 1, 2001, 3001, 3002, 1001, 1), (5, 1, 2002, 3003, 3004, 1001, 1)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                                 "(5, 1, 1001, 2001, 2002, 0)")});
    // The first show gives the data module the maker of draw views with the view's handlers.
    Window->show();
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_TRUE(FTournament.FOnSelectEntry && FTournament.FOnSelectConsolationEntry && FTournament.FOnInvalidateDraw &&
                FTournament.FOnEventStatusChanged && FTournament.FOnReadDrawTemplate && FTournament.FOnShowMatchInDraw);
    EXPECT_EQ(tree->topLevelItemCount(), 2);

    Window->ShowView(viDraws);
    EXPECT_EQ(Window->HeaderText().trimmed(), "Draws");
    // Showing the view chose the first event; the draw is the other's.
    ASSERT_NE(TEventTrees::GetSelectedEvent(tree), nullptr);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    QTreeWidgetItem* singles = tree->findItems("Singles", Qt::MatchExactly).value(0);
    QTreeWidgetItem* doubles = tree->findItems("Doubles", Qt::MatchExactly).value(0);
    ASSERT_TRUE(singles && doubles);
    tree->setCurrentItem(singles);
    ASSERT_EQ(sheets->count(), 1);
    EXPECT_TRUE(sheets->tabText(0).startsWith("Main && Plate")) << sheets->tabText(0).toStdString();
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), sheets->widget(0));

    // The sheet's cursor drives the window's draw commands.
    TDraw* draw = view->FDraw;
    TMatch* final = nullptr;
    for (TMatch* m : *draw->FMatches)
        if (m->FPlanning == 1001)
            final = m;
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(view->SelectMatch(final));
    view->Change();
    EXPECT_TRUE(Window->Action("DrawMatchProperties")->Available());
    EXPECT_FALSE(Window->Action("DrawSelectEntry")->Available());

    // The sheet's flag column draws the badges of the open tournament's countries.
    ASSERT_EQ(view->Images(), &CountryFlagPictures());
    const TCountry* netherlands = FTournament.Countries->FindCode(QStringLiteral("NED"));
    ASSERT_NE(netherlands, nullptr);
    EXPECT_FALSE(view->Images()->Picture(netherlands->FImageIndex).isNull());
    EXPECT_EQ(view->Images()->Picture(netherlands->FImageIndex).toImage(),
              FlagBadgePicture(QStringLiteral("NED"), view->Images()->Width(), view->Images()->Height()).toImage());

    tree->setCurrentItem(doubles);
    ASSERT_EQ(sheets->count(), 1);
    EXPECT_EQ(sheets->tabText(0), QString());
    // Another event's sheet has no match selected: the commands of the previous draw's match go off.
    for (const char* name : {"DrawMatchProperties", "DrawSchedule", "DrawClearMatch", "DrawShowMatch"})
        EXPECT_FALSE(Window->Action(name)->Available()) << name;
    // Back on the draw, its sheet's own selection counts again.
    tree->setCurrentItem(singles);
    EXPECT_TRUE(Window->Action("DrawMatchProperties")->Available());

    // Closing leaves no node and no tab; the draw's views went with the draw.
    Window->CloseTournament();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(sheets->count(), 0);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

// The commands on a whole draw wait for a tournament; with one open but no draw to work on, each says so
// instead of doing nothing.
TEST_F(DrawsViewWiringTest, TheDrawWideCommandsWaitForATournamentAndSayWhenNoDrawIsChosen)
{
    const char* const commands[] = {"DrawForwardByes", "DrawRevisedDraw", "actDrawScoringFormat"};
    Window->show();
    for (const char* name : commands) {
        ASSERT_NE(Window->Action(name), nullptr) << name;
        EXPECT_FALSE(Window->Action(name)->isEnabled()) << name;
    }
    Window->OpenFile(MakeFile(QStringLiteral("nodraws.zj"), 202501,
                              {QStringLiteral("insert into event (id, name) values (1, 'Singles')")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    Window->ShowView(viDraws);
    ASSERT_EQ(Window->Views().GetActiveDrawView(), nullptr);
    for (const char* name : commands) {
        FPrompter->Messages.clear();
        EXPECT_TRUE(Window->Action(name)->isEnabled()) << name;
        EXPECT_TRUE(Window->Action(name)->Execute()) << name;
        EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Please select a draw")}) << name;
    }
    Window->CloseTournament();
    for (const char* name : commands)
        EXPECT_FALSE(Window->Action(name)->isEnabled()) << name;
}

// "Revised" marks the draw on show, and a second time takes the mark off again.
TEST_F(DrawsViewWiringTest, RevisedTogglesTheMarkOfTheDrawOnShow)
{
    Window->show();
    Window->OpenFile(MakeFile(QStringLiteral("revised.zj"), 202501,
                              {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                               QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, "
                                              "drawsize) values (5, 1, 'Main', 1, 1, 1, 2)"),
                               QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr) values "
                                              "(5, 1, 2001, 1001, 1), (5, 1, 2002, 1001, 1)"),
                               QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) "
                                              "values (5, 1, 1001, 2001, 2002, 0)")}),
                     false);
    ASSERT_TRUE(FTournament.Active());
    Window->ShowView(viDraws);
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_TRUE(view && view->FDraw);
    const bool before = view->FDraw->FRevised;
    EXPECT_TRUE(Window->Action("DrawRevisedDraw")->Execute());
    EXPECT_EQ(view->FDraw->FRevised, !before);
    EXPECT_TRUE(Window->Action("DrawRevisedDraw")->Execute());
    EXPECT_EQ(view->FDraw->FRevised, before);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    // The draw's two lines are empty: there is no bye to forward, and the user is told so.
    EXPECT_TRUE(Window->Action("DrawForwardByes")->Execute());
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Singles - Main has no byes to forward.")});
}

// Draw "Properties..." on the Draws view opens the draw on show, whatever the roster's draw list has chosen
// (here another event's draw, then nothing); "Delete Draw" with no row chosen says what to choose instead of
// asking whether to delete 0 draws, and deletes nothing.
TEST_F(DrawsViewWiringTest, PropertiesOpensTheDrawOnShowAndDeleteDrawAsksForARowChosen)
{
    // The general edition's window: the federation editions take both commands away.
    ScopedEdition edition(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    Window->OpenFile(
        MakeFile(QStringLiteral("properties.zj"), 202501,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles'), (2, 'Doubles')"),
                  QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 'Main', 1, 1, 1, 2), (6, 2, 'Other', 1, 1, 1, 2)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr) values "
                                 "(5, 1, 2001, 1001, 1), (5, 1, 2002, 1001, 1), (6, 2, 2001, 1001, 1), "
                                 "(6, 2, 2002, 1001, 1)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) "
                                 "values (5, 1, 1001, 2001, 2002, 0), (6, 2, 1001, 2001, 2002, 0)")}),
        false);
    ASSERT_TRUE(FTournament.Active());
    TCommandAction* properties = Window->Action("DrawProperties");
    TCommandAction* remove = Window->Action("DrawDelete");
    ASSERT_TRUE(properties && remove);

    // The roster shows the other event with its draw chosen.
    QTreeWidget* rosterTree = Window->Views().EventTrees().RosterTree();
    TOrvaneListview* rosterDraws = Window->Views().RosterView().lvRosterDraw();
    ASSERT_TRUE(rosterTree && rosterDraws);
    Window->ShowView(viRoster);
    rosterTree->setCurrentItem(rosterTree->findItems("Doubles", Qt::MatchExactly).value(0));
    ASSERT_EQ(rosterDraws->topLevelItemCount(), 1);
    rosterDraws->setCurrentItem(rosterDraws->topLevelItem(0));
    rosterDraws->topLevelItem(0)->setSelected(true);

    Window->ShowView(viDraws);
    QTreeWidget* drawsTree = Window->Page(piDraws)->findChild<QTreeWidget*>("tvEvent");
    drawsTree->setCurrentItem(drawsTree->findItems("Singles", Qt::MatchExactly).value(0));
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_TRUE(view && view->FDraw);
    ASSERT_EQ(view->FDraw->FName, "Main");
    const auto opened = [&] {
        QString name;
        const bool seen = WithModalDialog(
            "frmDrawProperties", [&] { EXPECT_TRUE(properties->Execute()); },
            [&](QDialog* dialog) { name = dialog->findChild<QLineEdit*>("edtName")->text(); });
        return seen ? name : QStringLiteral("no dialog");
    };
    FPrompter->Messages.clear();
    EXPECT_EQ(opened(), "Main");
    rosterDraws->clearSelection();
    rosterDraws->setCurrentItem(nullptr);
    EXPECT_EQ(opened(), "Main");
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();

    // In the roster with no row of its list chosen, Delete Draw says so.
    Window->ShowView(viRoster);
    ASSERT_GT(rosterDraws->topLevelItemCount(), 0);
    rosterDraws->clearSelection();
    EXPECT_TRUE(remove->Execute());
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"Please select the draws to delete in the draw list of the Roster view."});
    EXPECT_EQ(FTournament.Draws->Count(), 2);
}

} // namespace
