// The judo weigh-in as the main window shows it: the navigation's "Weigh In" puts the weigh-in frame with
// the tournament's players on its page, and "Classify Player" moves the selected player into his category.
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeView>

namespace {

// Checks the weigh-in page on a small judo tournament built in memory: one league, two weight
// classes and two players, both entered in the lighter class. ShowWeighIn reaches the page through
// the navigation list; the tests then read the frame's player list, or select a row and trigger
// the classify action. The tournament object is shared by the whole process, so SetUp saves its
// sport, organisation and commit handler, and TearDown deletes the added records and restores
// those three.
class WeighInViewTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        TTournament& t = *::Tournament;
        FSavedSport = t.FSport;
        FSavedOrganization = t.FOrganization;
        t.FSport = spJudo;
        t.FOrganization = 0;
        t.SetActive(true);
        SetOrganizationDefaults(0, spJudo);
        // No file is open: the commit takes the queued rows as the file's handler does, and counts them.
        FSavedCommit = t.FOnCommitTransaction;
        // The handler captures the fixture, so TearDown has to put the saved one back before this
        // object is gone.
        t.FOnCommitTransaction = [this] {
            TOrvaneTransaction& tr = *::Tournament->Transaction();
            // Counted before ClearQueues, which would leave nothing to count.
            CommittedEntries += tr.EntryListSave->Count();
            tr.ClearQueues();
        };
        // The league has to exist before the classes, since AddClass attaches it to each event.
        League = t.Leagues->Add();
        League->FName = QStringLiteral("U18 Boys");
        League->FGender = gdBoys;
        Light = AddClass(55, 60);
        Heavy = AddClass(60, 66);
        Fits = AddJudoka(QStringLiteral("Adams"), 58.0, Light);
        // At 63.5 kg Brown is above Light's limit of 60 and within Heavy's 60 to 66, so he starts
        // in the wrong class; Adams, at 58.0, is already in the right one.
        Moves = AddJudoka(QStringLiteral("Brown"), 63.5, Light);
    }
    void TearDown() override
    {
        // Deletion runs opposite to creation, players, classes, then league, and while the test's
        // commit handler is still in place.
        for (TPlayer* player : Players)
            player->Delete();
        for (TEvent* event : {Light, Heavy})
            event->Delete();
        League->Delete();
        ::Tournament->FOnCommitTransaction = FSavedCommit;
        ::Tournament->FSport = FSavedSport;
        ::Tournament->FOrganization = FSavedOrganization;
        MainWindowTest::TearDown();
        SetOrganizationDefaults(0, 0);
    }
    TEvent* AddClass(int minWeight, int maxWeight)
    {
        TEvent* event = ::Tournament->Events->Add();
        // Named after the upper limit alone: 55 to 60 gives "-60 kg".
        event->FName = QStringLiteral("-%1 kg").arg(maxWeight);
        event->FGender = gdBoys;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->SetLeague(League);
        TStage* stage = ::Tournament->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        return event;
    }
    TPlayer* AddJudoka(const QString& name, double weight, TEvent* event)
    {
        TPlayer* player = ::Tournament->Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Judoka");
        // The classes are gdBoys while the players are gdMen; the classify test expects this
        // pairing to be accepted.
        player->FGender = gdMen;
        player->FDateOfBirth = EncodeDate(2010, 5, 6);
        player->FWeight = weight;
        TEntry* entry = ::Tournament->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        // Matches the main draw stage that AddClass gives each event.
        entry->SetToStageType(stMainDraw);
        // TearDown deletes what is listed here, so a player added inside a test, such as Clark, is
        // removed as well.
        Players.push_back(player);
        return player;
    }
    void ShowWeighIn()
    {
        // Built again on each call, because the tests set the edition only after SetUp has run.
        Window->BuildNavigation();
        // Emits the list's click signal directly, without a mouse event. If no item has this text
        // nothing happens, which the caller's check of the active page would reveal.
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->text() == QLatin1String("Weigh In"))
                Window->Navigation()->itemClicked(Window->Navigation()->item(i));
    }

    TLeague* League = nullptr;
    TEvent* Light = nullptr;
    TEvent* Heavy = nullptr;
    TPlayer* Fits = nullptr;
    TPlayer* Moves = nullptr;
    std::vector<TPlayer*> Players;
    int CommittedEntries = 0;

  private:
    TTournamentEvent FSavedCommit;
    TSport FSavedSport = 0;
    int FSavedOrganization = 0;
};

TEST_F(WeighInViewTest, TheWeighInPageShowsTheFrameWithThePlayers)
{
    ScopedEdition edition(6);
    ShowWeighIn();
    ASSERT_EQ(Window->ActivePage(), viWeighIn);
    QWidget* page = Window->PageHost()->currentWidget();
    ASSERT_EQ(page->objectName(), "tabWeighIn");
    auto* frame = page->findChild<QWidget*>(QStringLiteral("Frame_WeighIn1"));
    ASSERT_NE(frame, nullptr) << "the judo views placed the registered frame";
    EXPECT_TRUE(frame->isVisibleTo(Window.get()));
    auto* list = frame->findChild<QTreeView*>(QStringLiteral("lvPlayer"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Column 1 joins last and first name. Adams was added first and also sorts first, so these
    // rows do not tell sorting from order of adding.
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "Adams, Judoka");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "Brown, Judoka");
    // A player added while the view is away shows when it is shown again.
    AddJudoka(QStringLiteral("Clark"), 57.0, Light);
    Window->ShowView(viOverview);
    ShowWeighIn();
    // The list pointer dates from before the view was switched, so the frame is expected to be
    // kept and refreshed, not replaced.
    EXPECT_EQ(list->model()->rowCount(), 3);
}

TEST_F(WeighInViewTest, ClassifyPlayerMovesTheSelectedPlayer)
{
    ScopedEdition edition(6);
    ScopedPrompter prompter;
    ShowWeighIn();
    auto* list = Window->PageHost()->currentWidget()->findChild<QTreeView*>(QStringLiteral("lvPlayer"));
    ASSERT_NE(list, nullptr);
    TCommandAction* classify = Action("actJudoClassifyPlayer");
    ASSERT_NE(classify, nullptr);
    EXPECT_TRUE(classify->Available());
    EXPECT_TRUE(classify->isEnabled());
    // Row 1 is Brown, as the test above establishes; he must be current before the action is
    // triggered.
    list->setCurrentIndex(list->model()->index(1, 1));
    classify->trigger();
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(" | ").toStdString();
    EXPECT_EQ(Moves->FEntries->GetEntry(0)->FEvent, Heavy);
    EXPECT_TRUE(Moves->FWeightChecked);
    // The counter has run since SetUp, so a second entry saved at any commit would show here.
    EXPECT_EQ(CommittedEntries, 1);
    EXPECT_EQ(Fits->FEntries->GetEntry(0)->FEvent, Light) << "only the selected player";
}

} // namespace
