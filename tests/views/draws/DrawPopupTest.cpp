// The right-click menu of a draw sheet: the players and highlight colours it gains for the clicked match,
// freed again once it has closed, and the highlight that goes to the stored match of a round robin.
#include "tests/views/DrawsViewFixture.h"

#include "platform/ui/Launchers.h"
#include "views/draws/DrawLaunchers.h"

#include <QMenu>

namespace {

// Tests the context menu of a draw by sending mouse downs to the draws view and reading the menu
// at the moment the host shows it. The fixture makes one event with one draw, and its popup hook
// copies the action texts and the highlight submenu's actions before it runs the test's own
// OnShown handler. What a click adds to the menu is gone again when the click has been handled, so
// the added actions have to be inspected or triggered inside OnShown, while the menu's size is
// compared with the fixed count afterwards.
class DrawPopupTest : public DrawsViewTest {
  protected:
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        Event = AddEvent("Men's Singles");
        Draw = AddDraw(Event, "Main");
        Views->ShowEvents();
        Choose(Event);
        Host->OnPopup = [this](QMenu* menu) {
            Shown.clear();
            for (QAction* action : menu->actions())
                Shown << (action->isSeparator() ? QStringLiteral("---") : action->text());
            QMenu* highlight = menu->findChild<QMenu*>("dxBarSubDrawHighlight");
            HighlightItems = highlight ? highlight->actions() : QList<QAction*>();
            // Runs after the copies are taken, so a handler that triggers an action cannot change
            // what Shown recorded for this popup.
            if (OnShown)
                OnShown(menu);
        };
    }
    QMenu* Popup() const { return Host->Popup("PopupDraw"); }
    void RightClick(TMatch* match)
    {
        // Without a match the current cell stays where the test put it, which lets a test click on
        // a cell that shows no match.
        if (match) {
            // A failed ASSERT leaves this helper only: the mouse down is not sent, and the calling
            // test goes on to its own checks.
            ASSERT_TRUE(ViewOf(Draw)->SelectMatch(match));
        }
        Draws().DrawMouseDown(ViewOf(Draw), Qt::RightButton, {}, 0, 0);
    }

    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    QStringList Shown;
    // Only the count is used once the click is over. The submenu is emptied when the menu closes,
    // so the actions themselves must be read from within OnShown.
    QList<QAction*> HighlightItems;
    std::function<void(QMenu*)> OnShown;
};

TEST_F(DrawPopupTest, AClickOfAnotherButtonShowsNothingAndNoSelectedCellShowsTheFixedMenuOnly)
{
    // The size before any click is the baseline; a click without a match must show exactly this
    // many entries.
    const int fixed = Popup()->actions().size();
    Draws().DrawMouseDown(ViewOf(Draw), Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(Host->PopupsShown, 0);
    // The current cell is one that shows no match.
    TOrvaneDraw* view = ViewOf(Draw);
    bool placed = false;
    // Both loops stop at the first usable cell. A cell without Data is just a candidate: it counts
    // when SelectedMatch is null after the move to it.
    for (int r = 0; r < view->Rows() && !placed; ++r)
        for (int c = 0; c < view->OrvaneTableRows()[r]->OrvaneTableCells.Count() && !placed; ++c)
            if (const TOrvaneTableCell* cell = view->GetCell(c, r); cell && !cell->Data) {
                view->SetColRow(c, r);
                placed = view->SelectedMatch() == nullptr;
            }
    ASSERT_TRUE(placed);
    RightClick(nullptr);
    EXPECT_EQ(Host->PopupsShown, 1);
    EXPECT_EQ(Shown.size(), fixed);
    EXPECT_TRUE(HighlightItems.isEmpty());
}

TEST_F(DrawPopupTest, AMatchOffersItsPlayersAndSevenHighlightsThatGoWhenTheMenuCloses)
{
    TPlayer* smith = AddPlayer("Smith", "John");
    TPlayer* young = AddPlayer("Young", "Anna");
    young->FMemo = "Left-handed";
    RowOfDraw(Draw, 4001)->SetEntry(AddEntry(Event, smith));
    RowOfDraw(Draw, 4002)->SetEntry(AddEntry(Event, young));
    TMatch* match = RowOfDraw(Draw, 3001);
    match->FHighlight = 3;
    Draw->FRevised = true;
    const int fixed = Popup()->actions().size();
    // Starts true and is and-ed with the state of each player button, so it turns false only if a
    // button was found and was disabled. With no button at all it would stay true and the check
    // below would fail.
    bool playerButtonsEnabled = true;
    OnShown = [&](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->objectName() == "PopupDrawPlayer")
                playerButtonsEnabled = playerButtonsEnabled && action->isEnabled();
    };
    RightClick(match);
    // The players of both source lines, after a bar.
    ASSERT_EQ(Shown.size(), fixed + 3);
    // The three entries past the fixed ones are one separator and two players.
    EXPECT_EQ(Shown.mid(fixed), QStringList({"---", smith->FormatName(), young->FormatName()}));
    EXPECT_FALSE(playerButtonsEnabled) << "no properties dialog to open yet";
    EXPECT_TRUE(Host->Actions().Find("DrawRevisedDraw")->isChecked());
    EXPECT_TRUE(Host->Actions().Find("DrawHighLightMatch")->isChecked());
    EXPECT_EQ(HighlightItems.size(), 7);
    // Nothing of this click stays for the next.
    EXPECT_EQ(Popup()->actions().size(), fixed);
    EXPECT_TRUE(Popup()->findChild<QMenu*>("dxBarSubDrawHighlight")->actions().isEmpty());

    OnShown = [&](QMenu* menu) {
        QStringList checked;
        for (QAction* item : menu->findChild<QMenu*>("dxBarSubDrawHighlight")->actions())
            checked << (item->isChecked() ? "x" : "-");
        // The items stand in the order of the highlight values from 0, so FHighlight 3 checks the
        // fourth of the seven.
        EXPECT_EQ(checked.join(""), "---x---");
    };
    RightClick(match);
    EXPECT_EQ(Host->PopupsShown, 2);
    // A second click would show leftovers as growth: the count must be back at the fixed size and
    // not three higher.
    EXPECT_EQ(Popup()->actions().size(), fixed);
}

TEST_F(DrawPopupTest, APlayerButtonOpensTheirPropertiesForTheDrawsEvent)
{
    TPlayer* smith = AddPlayer("Smith", "John");
    RowOfDraw(Draw, 4001)->SetEntry(AddEntry(Event, smith));
    QList<std::pair<TPlayer*, TEvent*>> opened;
    // Registered before the click, because without a launcher the player buttons are disabled, and
    // triggering a disabled QAction does nothing.
    TScopedLauncher<TPlayerPropertiesLauncher> recording(PlayerPropertiesLauncherName(),
                                                         [&](QWidget*, TPlayer* player, TEvent* event) {
                                                             opened.append({player, event});
                                                             return true;
                                                         });
    OnShown = [](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->objectName() == "PopupDrawPlayer")
                action->trigger();
    };
    RightClick(RowOfDraw(Draw, 4001));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first, smith);
    EXPECT_EQ(opened.first().second, Event);
}

TEST_F(DrawPopupTest, AHighlightIsStoredAndTheMirrorCellOfARoundRobinHighlightsTheStoredMatch)
{
    int saved = 0;
    T->FOnSaveMatch = [&saved](TMatch*) { ++saved; };
    TMatch* match = RowOfDraw(Draw, 3002);
    // Item 5 counted from 0 stores highlight 5. It is triggered while the menu is open, as the
    // submenu is empty afterwards.
    OnShown = [](QMenu* menu) { menu->findChild<QMenu*>("dxBarSubDrawHighlight")->actions().at(5)->trigger(); };
    RightClick(match);
    EXPECT_EQ(match->FHighlight, 5);
    EXPECT_EQ(saved, 1);

    TDraw* group = AddDraw(Event, "Group", dtRoundRobin, 4);
    Views->ShowDraws();
    Pages()->setCurrentIndex(1);
    ASSERT_EQ(Draws().GetActiveDrawView(), ViewOf(group));
    // In the round robin the pair has two cells: 1002 is the stored match and 2001 its mirror, for
    // which IsMatch is false. The highlight set with the mirror selected must land on 1002.
    TMatch* stored = RowOfDraw(group, 1002);
    TMatch* mirror = RowOfDraw(group, 2001);
    ASSERT_TRUE(stored->IsMatch());
    ASSERT_FALSE(mirror->IsMatch());
    ASSERT_TRUE(ViewOf(group)->SelectMatch(mirror));
    ASSERT_EQ(ViewOf(group)->SelectedMatch(), mirror);
    Draws().SetDrawMatchHighlight(2);
    EXPECT_EQ(stored->FHighlight, 2);
    EXPECT_EQ(mirror->FHighlight, 0);
    // One save for the menu's highlight and one for the group's; the mirror cell adds none.
    EXPECT_EQ(saved, 2);
}

} // namespace
