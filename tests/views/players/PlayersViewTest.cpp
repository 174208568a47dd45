// The players list: rows read from the player list, sorting by column id, the kept selection, the find box,
// the coloured cells and the double click.
#include "PlayersViewFixture.h"
#include "tests/support/KeyPress.h"

#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/ViewIds.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

// LoadPlayers settles which rows there are; the text of a cell is made from the player each time
// the model is asked.
TEST_F(PlayersViewTest, RowsAreThePlayerListReadWhenAsked)
{
    TPlayer* smith = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    View().LoadPlayers();
    ASSERT_EQ(View().Model().rowCount(), 1);
    EXPECT_EQ(View().Model().index(0, Column(2)).data().toString(), QStringLiteral("Smith, Ann"));
    // No copy is kept: a changed name shows at once.
    smith->FName = QStringLiteral("Jones");
    EXPECT_EQ(View().Model().index(0, Column(2)).data().toString(), QStringLiteral("Jones, Ann"));
}

TEST_F(PlayersViewTest, ColumnClickSortsByTheColumnsOwnSortAndKeepsTheSelection)
{
    TEvent* ms = AddEvent(QStringLiteral("MS"));
    TEvent* ws = AddEvent(QStringLiteral("WS"));
    TPlayer* a = AddPlayer(QStringLiteral("Adams"));
    TPlayer* b = AddPlayer(QStringLiteral("Brown"));
    TPlayer* c = AddPlayer(QStringLiteral("Clark"));
    AddEntry(ws, a);
    AddEntry(ms, c);
    AddEntry(ws, b);
    View().LoadPlayers();
    EXPECT_EQ(ListOrder(), (QList<TPlayer*>{a, b, c}));
    // The selection belongs to the player, not to the row number, so Brown has to stay selected
    // through the sorts below.
    View().SelectPlayer(b);

    // Events: the same order as the list's own events sort gives.
    View().ColumnClick(Column(99));
    // The expected order is not written out but taken from SortEvents on a second list with the
    // same players, so this test holds the column to that sort, whatever its rules for ties.
    TPlayerList expected;
    for (TPlayer* p : {a, b, c})
        expected.Add(p);
    expected.SortEvents();
    QList<TPlayer*> expectedOrder;
    for (int i = 0; i < expected.Count(); ++i)
        expectedOrder << expected.GetPlayer(i);
    EXPECT_EQ(ListOrder(), expectedOrder);
    EXPECT_EQ(View().SelectedPlayer(), b);

    // The same column again turns the direction; the header shows it.
    View().ColumnClick(Column(99));
    EXPECT_FALSE(View().SortAscending());
    // Turning the direction mirrors the whole order, the two WS players included.
    std::reverse(expectedOrder.begin(), expectedOrder.end());
    EXPECT_EQ(ListOrder(), expectedOrder);
    EXPECT_EQ(View().lvPlayer()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(View().SelectedPlayer(), b);

    // A picture column has no sort of its own: by name.
    View().ColumnClick(Column(101));
    // Another column starts ascending again, though the last one stood at descending.
    EXPECT_TRUE(View().SortAscending());
    EXPECT_EQ(ListOrder(), (QList<TPlayer*>{a, b, c}));
    EXPECT_EQ(View().SelectedPlayer(), b);
}

TEST_F(PlayersViewTest, FindSelectsTheFirstLastNameInListOrderIgnoringAccentsAndCase)
{
    TPlayer* adams = AddPlayer(QStringLiteral("Adams"));
    TPlayer* dean = AddPlayer(QStringLiteral("Dean"));
    TPlayer* dejean = AddPlayer(QString::fromUtf8("Déjean"));
    TPlayer* demir = AddPlayer(QStringLiteral("DEMIR"));
    AddPlayer(QStringLiteral("Dupont"));
    View().LoadPlayers();
    View().SelectPlayer(adams);

    // A blank box changes nothing.
    View().edtPlayerSearch()->setText(QStringLiteral("   "));
    EXPECT_EQ(View().SelectedPlayer(), adams);

    View().edtPlayerSearch()->setText(QStringLiteral("de"));
    // Dean, DEMIR and Déjean fit; Adams in row 0 doesn't, so row 1 is the first match.
    EXPECT_EQ(View().SelectedPlayer(), ListOrder()[1]);
    EXPECT_EQ(View().SelectedPlayer(), dean);
    // The accented and upper-case names are found alike.
    View().edtPlayerSearch()->setText(QStringLiteral("dej"));
    EXPECT_EQ(View().SelectedPlayer(), dejean);
    View().edtPlayerSearch()->setText(QStringLiteral("dem"));
    EXPECT_EQ(View().SelectedPlayer(), demir);
    // In descending order (Dupont, Déjean, DEMIR, Dean, Adams) the first match is another player.
    View().ColumnClick(Column(2));
    View().ColumnClick(Column(2));
    // Two clicks must end in descending order, or the next find would stop at Dean again.
    ASSERT_FALSE(View().SortAscending());
    View().edtPlayerSearch()->setText(QStringLiteral("de"));
    // The sort puts Déjean after DEMIR, although a plain e would come before: the order minds the
    // accent that the find ignores.
    EXPECT_EQ(View().SelectedPlayer(), dejean);
    // No match leaves the selection.
    View().edtPlayerSearch()->setText(QStringLiteral("zz"));
    EXPECT_EQ(View().SelectedPlayer(), dejean);
    // A find replaces the selection; rows found earlier don't stay selected.
    EXPECT_EQ(View().lvPlayer()->selectionModel()->selectedRows().size(), 1);
}

TEST_F(PlayersViewTest, FindBoxKeysStepTheRowsWithinTheList)
{
    TPlayer* a = AddPlayer(QStringLiteral("Adams"));
    TPlayer* b = AddPlayer(QStringLiteral("Brown"));
    View().LoadPlayers();
    QLineEdit* box = View().edtPlayerSearch();
    // No selected row: the keys are the box's own.
    EXPECT_FALSE(View().SearchKeyDown(Qt::Key_Down));
    View().SelectPlayer(a);
    // Adams is the first row and Brown the last, so stepping stops at both ends instead of going
    // round.
    PressKey(box, Qt::Key_Up);
    EXPECT_EQ(View().SelectedPlayer(), a);
    PressKey(box, Qt::Key_Down);
    EXPECT_EQ(View().SelectedPlayer(), b);
    PressKey(box, Qt::Key_Down);
    EXPECT_EQ(View().SelectedPlayer(), b);

    int opened = 0;
    TScopedLauncher<TPlayerPropertiesLauncher> properties(PlayerPropertiesLauncherName(),
                                                                [&](QWidget*, TPlayer* p, TEvent*) {
                                                                    EXPECT_EQ(p, b);
                                                                    ++opened;
                                                                    return false;
                                                                });
    // Return in the box opens the properties of the row that the arrow keys reached.
    PressKey(box, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
}

TEST_F(PlayersViewTest, NameAndMemberIDCellsAreColouredForValidationAndInvalidIDs)
{
    // The flag is global to the process, so it is put back at the end for the tests that run
    // after.
    const bool savedValidation = UsePlayerValidation;
    UsePlayerValidation = true;
    T->FOrganization = KOrganizationEightDigits;
    TPlayer* checked = AddPlayer(QStringLiteral("Adams"));
    checked->FValidated = true;
    // Eight digits fit this organisation; 12AB below has neither the length nor digits alone.
    checked->FMemberID = QStringLiteral("12345678");
    TPlayer* unchecked = AddPlayer(QStringLiteral("Brown"));
    unchecked->FMemberID = QStringLiteral("12AB");
    View().LoadPlayers();
    QTreeView* list = View().lvPlayer();
    QWidget* window = list->window();
    Host->ShowView(viPlayers);
    // The view is shown at a known size so that both rows and both columns are laid out and
    // painted.
    window->resize(800, 400);
    window->show();
    // A selected or current row is painted in the highlight colour, which would hide the cell
    // colours.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    // visualRect gives viewport coordinates, so the picture is taken of the viewport and not of
    // the whole list.
    const QImage image = list->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int id) {
        const QRect cell = list->visualRect(View().Model().index(row, Column(id)));
        // Right of the text, inside the cell.
        return image.pixelColor(cell.right() - 2, cell.center().y());
    };
    EXPECT_NE(colourAt(0, 2), TPlayersView::NotValidatedColor());
    EXPECT_EQ(colourAt(1, 2), TPlayersView::NotValidatedColor());
    // The two columns are checked apart: Adams passes both rules and Brown breaks both.
    EXPECT_NE(colourAt(0, 14), TPlayersView::InvalidMemberIDColor());
    EXPECT_EQ(colourAt(1, 14), TPlayersView::InvalidMemberIDColor());
    UsePlayerValidation = savedValidation;
}

TEST_F(PlayersViewTest, DoubleClickOpensFlagsOnTheFlagCellAndPropertiesElsewhere)
{
    ScopedEdition edition(6);
    TPlayer* p = AddPlayer(QStringLiteral("Adams"));
    View().LoadPlayers();
    QTreeView* list = View().lvPlayer();
    // The clicks are given as points, so the list needs a size in which both cells lie.
    list->resize(600, 200);
    int flags = 0;
    int properties = 0;
    TScopedLauncher<TPlayerFlagsLauncher> seniors(PlayerQVFSeniorsFlagsName(), [&](QWidget*, TPlayer* shown) {
        EXPECT_EQ(shown, p);
        ++flags;
    });
    TScopedLauncher<TPlayerPropertiesLauncher> dialog(PlayerPropertiesLauncherName(),
                                                            [&](QWidget*, TPlayer* shown, TEvent* event) {
                                                                EXPECT_EQ(shown, p);
                                                                // A player opened from this list comes without an
                                                                // event.
                                                                EXPECT_EQ(event, nullptr);
                                                                ++properties;
                                                                return true;
                                                            });
    View().ListDoubleClick(list->visualRect(View().Model().index(0, Column(103))).center());
    // Both counters are checked after each click, so one that opens both dialogs fails.
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(properties, 0);
    View().ListDoubleClick(list->visualRect(View().Model().index(0, Column(2))).center());
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(properties, 1);
}

TEST_F(PlayersViewTest, TipsShowMemoOnlineInformationAndNothingElsewhere)
{
    TPlayer* p = AddPlayer(QStringLiteral("Adams"));
    p->FMemo = QStringLiteral("  needs a late start \r\n");
    p->FOnlineEntryInfo = QStringLiteral(" paid online ");
    // CellTip depends on the player and the column id alone, so no view is loaded. Blanks and the
    // line break at the ends are dropped; the name column gives an empty string.
    EXPECT_EQ(TPlayersViewModel::CellTip(*p, 26), QStringLiteral("needs a late start"));
    EXPECT_EQ(TPlayersViewModel::CellTip(*p, 42), QStringLiteral("paid online"));
    EXPECT_EQ(TPlayersViewModel::CellTip(*p, 2), QString());
}

// The list refilled out of sight (an open refills it before anything shows it) keeps its widths until it is
// shown; then its columns fit the names of its rows, as a list refilled on screen does.
TEST_F(PlayersViewTest, AListRefilledOutOfSightFitsItsColumnsWhenShown)
{
    AddPlayer(QStringLiteral("Vandenberghe-Oosterhuizen"), QStringLiteral("Maximiliaan Alexander"));
    QTreeView* list = View().lvPlayer();
    const int name = Column(2);
    // If the list were visible, LoadPlayers could fit the columns at once and the next check would
    // prove nothing.
    ASSERT_FALSE(list->isVisible());
    View().LoadPlayers();
    // 132 is the width the fixture gave the name column.
    EXPECT_EQ(list->columnWidth(name), 132);

    QWidget* window = list->window();
    Host->ShowView(viPlayers);
    window->resize(800, 400);
    window->show();
    ASSERT_TRUE(list->isVisible());
    // The name was chosen too long for 132 pixels, so fitting has to widen the column.
    EXPECT_GT(list->columnWidth(name), 132);
}
