// The weigh-in frame driven as the referee does: filters and search, the weights typed into the list,
// the approval box, the buttons that ask first, classifying, the events filter and the overview.
#include "judo/ui/FrameWeighIn.h"
#include "model/core/NumberTexts.h"
#include "platform/rtl/SysUtils.h"
#include "tests/judo/JudoFixture.h"

#include "foundation/OrvaneComboBoxEx.h"
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

namespace {

// Each test starts with three players whose surnames sort as Alvarez, Berg, Cole. Jose's 58 kg fit
// his category, Heavy's 62 kg are too much for the same one, and Approved fits and is the only one
// already approved. The frame is really shown, since the editor, the focus and the painted cells
// are tested too.
class FrameWeighInTest : public JudoTest {
  protected:
    void SetUp() override
    {
        JudoTest::SetUp();
        Jose = Judoka("José", 58.0, From55);
        Jose->FName = "Alvarez";
        Heavy = Judoka("Hank", 62.0, From55);
        Heavy->FName = "Berg";
        Approved = Judoka("Carl", 64.0, From60, true);
        Approved->FName = "Cole";
        Frame = std::make_unique<TFrame_WeighIn>();
        Frame->resize(1100, 600);
        Frame->show();
        // The players must exist before this call, which fills the list from the tournament.
        // Processing the events afterwards gives the list its layout, which the cell positions
        // depend on.
        Frame->InitFrame();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The frame goes first, because it works on the tournament that the base class then takes
        // down.
        Frame.reset();
        JudoTest::TearDown();
    }
    // Widgets are found by their object names, so renaming one in the frame breaks the tests here.
    // A missing widget is reported by its name, but the caller still receives nullptr.
    template <class W> W* Find(const char* name) const
    {
        W* widget = Frame->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTreeView* List() const { return Find<QTreeView>("lvPlayer"); }
    QAbstractItemModel* Rows() const { return List()->model(); }
    // The players' names in the order the list shows them, after search and filters.
    QStringList Names() const
    {
        QStringList names;
        for (int r = 0; r < Rows()->rowCount(); ++r)
            names << Rows()->index(r, wcPlayer).data().toString();
        return names;
    }
    // Filters, sorting and reloading change the rows, so the tests ask for a player's row just
    // before using it. A player who is filtered out gives -1.
    int RowOf(const TPlayer* player) const
    {
        for (int r = 0; r < Rows()->rowCount(); ++r)
            if (Frame->Model().PlayerAt(r) == player)
                return r;
        return -1;
    }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }
    void PressAt(const QModelIndex& index, Qt::MouseButton button)
    {
        // An item view receives its mouse input on the viewport, so the events go there and not to
        // the tree itself. The release carries no pressed buttons, as the only one has just gone
        // up.
        const QPoint at = List()->visualRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, List()->viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(List()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, List()->viewport()->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(List()->viewport(), &release);
    }
    // Clicks a weight cell as the user does and waits, with a bound, for the editor the click opens.
    QLineEdit* OpenEditor(const TPlayer* player, int column)
    {
        const QModelIndex index = Rows()->index(RowOf(player), column);
        // The signal is sent directly, and the editor opens later from the event loop. After 5
        // seconds the editor is returned even if it is still hidden, so callers check its
        // visibility. If it is open already the wait ends at once, which makes this unsuitable for
        // moving it to another cell.
        emit List()->clicked(index);
        QLineEdit* editor = Frame->ListViewEditor();
        QDeadlineTimer deadline(5000);
        while (!editor->isVisible() && !deadline.hasExpired())
            QApplication::processEvents();
        return editor;
    }
    static void Type(QLineEdit* editor, const QString& text, int key = Qt::Key_Return)
    {
        // The new text replaces the whole old one, then the key finishes the input. The event is
        // handed to the editor directly, so it arrives even without the focus.
        editor->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
    }

    std::unique_ptr<TFrame_WeighIn> Frame;
    TPlayer* Jose = nullptr;
    TPlayer* Heavy = nullptr;
    TPlayer* Approved = nullptr;
};

TEST_F(FrameWeighInTest, TheListShowsEachPlayersWeighIn)
{
    EXPECT_EQ(Names(), QStringList({"Alvarez, José", "Berg, Hank", "Cole, Carl"}));
    ASSERT_EQ(Rows()->columnCount(), 9);
    QStringList headers;
    for (int c = 0; c < Rows()->columnCount(); ++c)
        headers << Rows()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"", "Player", "Entry Weight", "Weight 1", "Weight 2", "Event", "Auto Event", "Club",
                                    "Starttime"}));
    const int heavy = RowOf(Heavy);
    EXPECT_EQ(Rows()->index(heavy, wcWeight1).data().toString(), WeightToText(62.0));
    EXPECT_TRUE(Rows()->index(heavy, wcWeight2).data().toString().isEmpty());
    // The text of the event cell ends with a space, unlike that of the automatic event, and the
    // comparison is exact.
    EXPECT_EQ(Rows()->index(heavy, wcEvent).data().toString(), From55->FullName() + " ");
    // 62 kg belong in the next category, which is proposed here. A player who already stands in
    // the right one, as Jose does, gets an empty cell.
    EXPECT_EQ(Rows()->index(heavy, wcAutoEvent).data().toString(), From60->FullName());
    EXPECT_EQ(Rows()->index(RowOf(Jose), wcAutoEvent).data().toString(), "") << "entered in his category";
    EXPECT_EQ(Rows()->index(RowOf(Approved), wcApproved).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Rows()->index(heavy, wcApproved).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Weight and event outside the category are light red; the fitting ones are not.
    const QColor warning(255, 128, 128);
    EXPECT_EQ(Rows()->index(heavy, wcWeight1).data(Qt::BackgroundRole).value<QColor>(), warning);
    EXPECT_EQ(Rows()->index(heavy, wcEvent).data(Qt::BackgroundRole).value<QColor>(), warning);
    // An invalid value means that the model sets no background at all and leaves the colour to the
    // view.
    EXPECT_FALSE(Rows()->index(RowOf(Jose), wcWeight1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Rows()->index(RowOf(Jose), wcEvent).data(Qt::BackgroundRole).isValid());

    // The painted list shows the light red in the weight cell.
    const QImage picture = List()->viewport()->grab().toImage();
    const QRect cell = List()->visualRect(Rows()->index(heavy, wcWeight1));
    // The point two pixels in from the lower right corner lies within the cell but away from its
    // border. The fitting cell is checked as well, so a list painted red all over would not pass.
    EXPECT_EQ(picture.pixelColor(cell.right() - 2, cell.bottom() - 2), warning);
    const QRect fitting = List()->visualRect(Rows()->index(RowOf(Jose), wcWeight1));
    EXPECT_NE(picture.pixelColor(fitting.right() - 2, fitting.bottom() - 2), warning);
}

TEST_F(FrameWeighInTest, TheAutoEventTellsWhatIsMissing)
{
    // Each of the three players lacks just one thing needed to find a category, so each text can
    // be traced to one cause. A birth date of 0 and a weight of 0 mean that none is known.
    TPlayer* noGender = Judoka("Ned", 50, nullptr);
    noGender->FName = "Dunn";
    noGender->FGender = gdNone;
    TPlayer* noBirth = Judoka("Ed", 50, nullptr);
    noBirth->FName = "Eyre";
    noBirth->FDateOfBirth = 0;
    TPlayer* noWeight = Judoka("Fred", 0, nullptr);
    noWeight->FName = "Fox";
    Frame->InitFrame();
    EXPECT_EQ(Rows()->index(RowOf(noGender), wcAutoEvent).data().toString(), "[No gender] ");
    EXPECT_EQ(Rows()->index(RowOf(noBirth), wcAutoEvent).data().toString(), "[No DOB] ");
    // Gender and age are known here, so the text can already name the class and say that only the
    // weight is missing.
    EXPECT_EQ(Rows()->index(RowOf(noWeight), wcAutoEvent).data().toString(), "[U18 Boys - WEIGHT]");
    EXPECT_TRUE(Rows()->index(RowOf(noWeight), wcAutoEvent).data(Qt::BackgroundRole).isValid());
}

TEST_F(FrameWeighInTest, SearchAndFiltersNarrowTheList)
{
    // Differs from the first José in upper case and in the accented capital. The search for "jose"
    // must find both, so it ignores case as well as accents.
    TPlayer* upper = Judoka("JOSÉ", 58.0, From55, true);
    upper->FName = "Zorn";
    TClub* north = T->Clubs->Add();
    north->FName = "North";
    Heavy->SetClub(north);
    Frame->InitFrame();

    auto* search = Find<QLineEdit>("edtSearchName");
    search->setText("jose");
    EXPECT_EQ(Names(), QStringList({"Alvarez, José", "Zorn, JOSÉ"}));
    // A search text of blanks only is no filter: all 4 players are back.
    search->setText(" ");
    EXPECT_EQ(Rows()->rowCount(), 4);

    Find<QCheckBox>("chkNotapproved")->click();
    EXPECT_EQ(Names(), QStringList({"Alvarez, José", "Berg, Hank"}));
    // Switched off again, because the filters work together and the club filter is to be seen
    // alone.
    Find<QCheckBox>("chkNotapproved")->click();

    auto* clubs = Find<TOrvaneComboBoxEx>("cbClubFilter");
    ASSERT_EQ(clubs->count(), 2);
    EXPECT_EQ(clubs->itemText(0), "<All>");
    clubs->setCurrentIndex(1);
    // Qt sends activated only when the user picks an entry, not when code sets the index, so the
    // test sends it itself.
    emit clubs->activated(1);
    EXPECT_EQ(Names(), QStringList({"Berg, Hank"}));
}

TEST_F(FrameWeighInTest, ApproveAllAsksFirst)
{
    // Only one answer is prepared. The second press below gets the prompter's default, which lets
    // the command go ahead.
    Prompter->Answers = {mrNo};
    Click("btnApproveAll");
    ASSERT_EQ(Prompter->Messages, QStringList{"Are you sure you want to approve all?"});
    EXPECT_FALSE(Jose->FWeightChecked || Heavy->FWeightChecked);
    EXPECT_TRUE(Commits.empty());

    Click("btnApproveAll");
    EXPECT_TRUE(Jose->FWeightChecked && Heavy->FWeightChecked && Approved->FWeightChecked);
    ASSERT_EQ(Commits.size(), 1u);
    EXPECT_EQ(Commits[0].Players, pltWeightCheck);
    // Two players saved, not three: the one who was approved before is not written again. Both
    // saves lie in a single commit.
    EXPECT_EQ(Commits[0].PlayersSaved, 2);

    Click("btnApproveNone");
    EXPECT_EQ(Prompter->Messages.last(), "Are you sure you want to disapprove all?");
    EXPECT_FALSE(Jose->FWeightChecked || Heavy->FWeightChecked || Approved->FWeightChecked);
}

TEST_F(FrameWeighInTest, TheWeightEditorStoresValidWeightsOnly)
{
    QLineEdit* editor = OpenEditor(Approved, wcWeight1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), WeightToText(64.0));
    EXPECT_EQ(editor->height(), List()->visualRect(Rows()->index(RowOf(Approved), wcWeight1)).height());
    EXPECT_EQ(Frame->EditPlayer(), Approved);

    Type(editor, "six");
    EXPECT_EQ(Prompter->Messages, QStringList{"This is not a valid weight."});
    // After a refusal the editor stays open with the text selected, so the next weight typed
    // replaces it.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->selectedText(), "six");
    EXPECT_DOUBLE_EQ(Approved->FWeight, 64.0);

    // Too heavy for his category: stored, and the approval goes.
    Type(editor, WeightToText(66.5));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Frame->EditPlayer(), nullptr);
    EXPECT_DOUBLE_EQ(Approved->FWeight, 66.5);
    EXPECT_FALSE(Approved->FWeightChecked);
    // The list of saved players holds first names.
    EXPECT_TRUE(SavedPlayers.contains("Carl"));
}

// A minus sign, an exponent or a weight no judoka has is a slip of the keys: the referee is told and the weight
// and approval stay as they were until a weight is typed.
TEST_F(FrameWeighInTest, AnImpossibleWeightIsRefusedAndTheOldWeightAndApprovalStay)
{
    QLineEdit* editor = OpenEditor(Approved, wcWeight1);
    ASSERT_TRUE(editor->isVisible());
    // Each text is refused for its own reason. "+64" would be exactly his present weight and fails
    // by its sign alone, and 400.5 lies above the accepted range. A typed 0 is refused too,
    // although an emptied cell stores 0 as no weight.
    for (const char* text : {"-3", "1e9", "1e308", "0", "400.5", "+64"}) {
        SCOPED_TRACE(text);
        Prompter->Messages.clear();
        Type(editor, QLatin1String(text));
        EXPECT_EQ(Prompter->Messages, QStringList{"This is not a valid weight."});
        // The editor remains open through all the refusals, so the loop goes on typing into it
        // without opening it again.
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->selectedText(), QLatin1String(text));
        EXPECT_DOUBLE_EQ(Approved->FWeight, 64.0);
        EXPECT_TRUE(Approved->FWeightChecked);
        EXPECT_EQ(Rows()->index(RowOf(Approved), wcWeight1).data().toString(), WeightToText(64.0));
    }
    // Checked after the loop, so it covers all six texts: not one of them led to a save.
    EXPECT_TRUE(SavedPlayers.isEmpty());
    // A weight he can have fits his category: stored, still approved.
    Prompter->Messages.clear();
    Type(editor, WeightToText(63.5));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_DOUBLE_EQ(Approved->FWeight, 63.5);
    EXPECT_TRUE(Approved->FWeightChecked);
}

TEST_F(FrameWeighInTest, AnEmptiedCellStoresNoWeightAndKeepsTheApproval)
{
    QLineEdit* editor = OpenEditor(Approved, wcWeight2);
    ASSERT_TRUE(editor->isVisible());
    Type(editor, WeightToText(65.0));
    EXPECT_DOUBLE_EQ(Approved->FWeight2, 65.0);
    EXPECT_TRUE(Approved->FWeightChecked);
    editor = OpenEditor(Approved, wcWeight2);
    // Blanks count as an emptied cell, and the Enter key of the number pad finishes the input just
    // as Return does.
    Type(editor, "  ", Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(Approved->FWeight2, 0);
    EXPECT_TRUE(Approved->FWeightChecked);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(FrameWeighInTest, LeavingTheEditorStoresTheWeight)
{
    // Focus events reach only the active window. Without this the editor would never gain the
    // focus, and so could not lose it either.
    Frame->activateWindow();
    QApplication::processEvents();
    QLineEdit* editor = OpenEditor(Jose, wcWeight1);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(editor->hasFocus());
    editor->setText(WeightToText(59.5));
    Find<QLineEdit>("edtSearchName")->setFocus();
    QDeadlineTimer deadline(5000);
    while (editor->isVisible() && !deadline.hasExpired())
        QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_DOUBLE_EQ(Jose->FWeight, 59.5);
    // He was not approved before: storing a weight that fits his category approves him, just as
    // one that does not fit takes the approval away.
    EXPECT_TRUE(Jose->FWeightChecked);
}

// A refused weight is said once: the focus going elsewhere afterwards closes the editor on the old weight
// without a second message, and Escape brings the old weight back at any time.
TEST_F(FrameWeighInTest, ARefusedWeightIsToldOnceAndEscapeBringsTheOldWeightBack)
{
    Frame->activateWindow();
    QApplication::processEvents();
    auto* search = Find<QLineEdit>("edtSearchName");
    const QString old = WeightToText(64.0);
    const auto cellText = [&] { return Rows()->index(RowOf(Approved), wcWeight1).data().toString(); };
    // Moves the focus and waits until the editor has closed. When it is closed already this only
    // sets the focus.
    const auto leaveTo = [&](QWidget* widget) {
        widget->setFocus();
        QDeadlineTimer deadline(5000);
        while (Frame->ListViewEditor()->isVisible() && !deadline.hasExpired())
            QApplication::processEvents();
    };
    const auto press = [](QWidget* widget, int key) {
        // Qt offers a key as a shortcut override before it sends the key press. Both are sent here
        // in that order, so a handler at either stage sees the key.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &override);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    };

    // Return refuses "abc" once; the focus leaving afterwards says nothing more and shows the old weight.
    QLineEdit* editor = OpenEditor(Approved, wcWeight1);
    ASSERT_TRUE(editor->isVisible());
    Type(editor, "abc");
    EXPECT_EQ(Prompter->Messages, QStringList{"This is not a valid weight."});
    ASSERT_TRUE(editor->isVisible());
    leaveTo(search);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Frame->EditPlayer(), nullptr);
    // The focus moves to and fro a few more times, to bring out a second message if leaving the
    // editor were handled more than once.
    leaveTo(List());
    search->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Prompter->Messages, QStringList{"This is not a valid weight."}) << "one message";
    EXPECT_EQ(cellText(), old);
    EXPECT_DOUBLE_EQ(Approved->FWeight, 64.0);

    // Leaving with a text never refused before: one message, and the editor closes on the old weight.
    Prompter->Messages.clear();
    editor = OpenEditor(Approved, wcWeight1);
    ASSERT_TRUE(editor->isVisible());
    editor->setText("abc");
    leaveTo(search);
    EXPECT_FALSE(editor->isVisible());
    List()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Prompter->Messages, QStringList{"This is not a valid weight."});
    EXPECT_EQ(cellText(), old);

    // Escape after a refusal, and Escape over a good weight: the old weight, nothing stored, nothing said.
    for (const char* typed : {"abc", "70"}) {
        SCOPED_TRACE(typed);
        Prompter->Messages.clear();
        editor = OpenEditor(Approved, wcWeight1);
        ASSERT_TRUE(editor->isVisible());
        editor->setText(QLatin1String(typed));
        // "abc" is refused by Return first, while "70" is only typed. 70 kg would be a valid
        // weight but too heavy for his category, so storing it by mistake would show in the weight
        // and in the approval.
        if (QLatin1String(typed) == QLatin1String("abc"))
            press(editor, Qt::Key_Return);
        // Counted before Escape: 1 message after "abc" and none after "70". Neither Escape nor the
        // focus leaving afterwards may add one.
        const int told = Prompter->Messages.size();
        press(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(Frame->EditPlayer(), nullptr);
        search->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(Prompter->Messages.size(), told);
        EXPECT_EQ(cellText(), old);
        EXPECT_DOUBLE_EQ(Approved->FWeight, 64.0);
        EXPECT_TRUE(Approved->FWeightChecked);
    }
    // No save in the whole test so far, neither from the refusals nor from leaving or Escape.
    EXPECT_TRUE(SavedPlayers.isEmpty());

    // Another weight cell chosen after a refusal opens there at once, without a second message.
    Prompter->Messages.clear();
    editor = OpenEditor(Approved, wcWeight1);
    Type(editor, "abc");
    ASSERT_EQ(Prompter->Messages.size(), 1);
    // The editor is open already: the wait is for it to move.
    emit List()->clicked(Rows()->index(RowOf(Jose), wcWeight1));
    QDeadlineTimer deadline(5000);
    // Visibility says nothing here, as the editor is on screen the whole time; the player it edits
    // shows that it has moved.
    while (Frame->EditPlayer() != Jose && !deadline.hasExpired())
        QApplication::processEvents();
    EXPECT_EQ(Frame->EditPlayer(), Jose);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), WeightToText(58.0));
    EXPECT_EQ(Prompter->Messages.size(), 1);
    EXPECT_DOUBLE_EQ(Approved->FWeight, 64.0);
}

TEST_F(FrameWeighInTest, OnlyTheWeightColumnsOpenTheEditor)
{
    emit List()->clicked(Rows()->index(RowOf(Jose), wcEvent));
    // The event loop gets one turn, so that an opening that was merely queued would still come to
    // light.
    QApplication::processEvents();
    EXPECT_FALSE(Frame->ListViewEditor()->isVisible());
    EXPECT_EQ(Frame->EditPlayer(), nullptr);
}

TEST_F(FrameWeighInTest, TheCheckBoxColumnTogglesTheApproval)
{
    PressAt(Rows()->index(RowOf(Jose), wcApproved), Qt::LeftButton);
    EXPECT_TRUE(Jose->FWeightChecked);
    // Saved at once by the click on the box, and once only.
    EXPECT_EQ(SavedPlayers, QStringList{"José"});
    PressAt(Rows()->index(RowOf(Jose), wcApproved), Qt::LeftButton);
    EXPECT_FALSE(Jose->FWeightChecked);
    // Elsewhere in the row the approval stays.
    PressAt(Rows()->index(RowOf(Jose), wcClub), Qt::LeftButton);
    EXPECT_FALSE(Jose->FWeightChecked);
    // With this switch off the box still shows the approval but no longer reacts to the mouse.
    Frame->WeightApprovedCheckbox = false;
    PressAt(Rows()->index(RowOf(Jose), wcApproved), Qt::LeftButton);
    EXPECT_FALSE(Jose->FWeightChecked);
}

TEST_F(FrameWeighInTest, ClassifyRefusesAPlayerInADraw)
{
    PutInDraw(Heavy);
    // The command works on the current row, so this takes the place of the user's selection.
    List()->setCurrentIndex(Rows()->index(RowOf(Heavy), wcPlayer));
    Frame->ClassifyPlayerSelection();
    EXPECT_EQ(Prompter->Messages,
              QStringList{"Hank Berg is in a draw of " + From55->FullName() + " and cannot be moved."});
    EXPECT_EQ(Heavy->FEntries->GetEntry(0)->FEvent, From55);
    // The refusal comes before anything is written, so there is no commit, not even an empty one.
    EXPECT_TRUE(Commits.empty());

    // The button skips him silently and moves the others.
    TPlayer* other = Judoka("Otto", 70.0, From55);
    // The list must be filled again, because the button works on the players shown and Otto was
    // added after the first filling.
    Frame->InitFrame();
    Click("btnClassify");
    EXPECT_EQ(Prompter->Messages.last(),
              "Are you sure you want to automatically re-assign the events for these players?");
    // The last message is the question itself, so the button left the player in the draw alone
    // without naming him.
    EXPECT_EQ(Heavy->FEntries->GetEntry(0)->FEvent, From55);
    EXPECT_EQ(other->FEntries->GetEntry(0)->FEvent, Over66);
    EXPECT_TRUE(other->FWeightChecked);
    // The button's whole run ends in one commit, whatever the number of players moved.
    ASSERT_EQ(Commits.size(), 1u);
    EXPECT_EQ(Commits[0].Entries, eltImport);
}

TEST_F(FrameWeighInTest, ClassifySelectionMovesAndApproves)
{
    List()->setCurrentIndex(Rows()->index(RowOf(Heavy), wcPlayer));
    Frame->ClassifyPlayerSelection();
    // A single selected player is moved without a question, unlike the button, which handles the
    // whole list.
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(Heavy->FEntries->GetEntry(0)->FEvent, From60);
    EXPECT_TRUE(Heavy->FWeightChecked);
    // He now stands in the category that his weight calls for, so nothing is proposed any more.
    EXPECT_EQ(Rows()->index(RowOf(Heavy), wcAutoEvent).data().toString(), "");
}

TEST_F(FrameWeighInTest, ACommandThatCannotBeStoredSaysWhyAndIsTakenBack)
{
    const QString undone =
        QStringLiteral("The changes could not be completed, and none of them was stored:\r\nThe disk is full.");
    int rollbacks = 0;
    T->FOnRollbackTransaction = [&] { ++rollbacks; };
    // The commit fails and so does each save of a player, so both kinds of command meet an error:
    // those that run in a transaction and those that store a single row.
    T->FOnCommitTransaction = [] { throw Exception(QStringLiteral("The disk is full.")); };
    T->FOnSavePlayer = [](TPlayer*) { throw Exception(QStringLiteral("The disk is full.")); };
    // The last number is the expected count of rollbacks: 1 for the commands on many players,
    // which run in a transaction, and 0 for a single row, which has none to take back.
    const struct {
        const char* name;
        std::function<void()> run;
        int rollbacks;
    } commands[] = {
        {"Classify", [this] { Click("btnClassify"); }, 1},
        {"All", [this] { Click("btnApproveAll"); }, 1},
        {"the approval box", [this] { PressAt(Rows()->index(RowOf(Jose), wcApproved), Qt::LeftButton); }, 0},
        {"a weighing", [this] { Type(OpenEditor(Jose, wcWeight1), WeightToText(59.0)); }, 0},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        Prompter->Messages.clear();
        Prompter->Types.clear();
        rollbacks = 0;
        command.run();
        ASSERT_FALSE(Prompter->Messages.isEmpty());
        // Only the last message is compared, because the commands on many players ask their
        // question first.
        EXPECT_EQ(Prompter->Messages.last(), undone);
        EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtError);
        EXPECT_EQ(rollbacks, command.rollbacks);
        // A transaction left open would carry over into the next command of the table.
        EXPECT_FALSE(T->Transaction()->InTransaction());
    }
    // The single rows keep what they held; the batches are read again from the file by the main window.
    EXPECT_DOUBLE_EQ(Jose->FWeight, 58.0);
    EXPECT_TRUE(Commits.empty());
}

TEST_F(FrameWeighInTest, TheEventsTabFiltersByGenderAndBlock)
{
    TEvent* girls = AddClass(AddLeague("U18 Girls", gdGirls), "-52 kg", 48, 52);
    TPlayer* girl = Judoka("Gina", 50.0, girls);
    girl->FGender = gdWomen;
    TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
    // Only From60 gets a block. The second block stays without events and still has its box on the
    // events tab.
    From60->SetBlock(block);
    T->EventScheduleBlocks->Add();
    Frame->InitFrame();
    EXPECT_EQ(Rows()->index(RowOf(Approved), wcStarttime).data().toString(), block->AsDateString());
    EXPECT_TRUE(Rows()->index(RowOf(Jose), wcStarttime).data().toString().isEmpty()) << "his event has no block";
    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(1);
    ASSERT_EQ(Frame->BlockCheckList().size(), 2u);
    auto* events = Find<QListWidget>("lvEvent");
    // The entry for players without an event, the fixture's four categories and the girls' one
    // make 6.
    ASSERT_EQ(events->count(), 6);
    EXPECT_EQ(events->item(0)->text(), "[No event]");

    Find<QCheckBox>("chkWeightWomen")->click();
    // The list is looked at after changing back to its tab, where the choice made on the events
    // tab takes effect.
    pages->setCurrentIndex(0);
    EXPECT_EQ(Names(), QStringList({"Judoka, Gina"}));

    pages->setCurrentIndex(1);
    // Clicked a second time to switch the filter off, so that only the block filter works next.
    Find<QCheckBox>("chkWeightWomen")->click();
    Frame->BlockCheckList()[0]->click();
    pages->setCurrentIndex(0);
    // The block's event and the events without a block; the rebuilt block boxes start unchecked.
    EXPECT_EQ(Names(), QStringList({"Alvarez, José", "Berg, Hank", "Cole, Carl", "Judoka, Gina"}));

    pages->setCurrentIndex(1);
    // With nothing chosen the list is empty: no choice does not mean all events.
    Click("btnEventsNone");
    pages->setCurrentIndex(0);
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(FrameWeighInTest, TheOverviewListsTheCategorysPlayers)
{
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    TWeightUsage* grid = Frame->WeightUsage1();
    ASSERT_EQ(grid->Tournament(), T.get());
    const auto columnOf = [grid](const TEvent* event) {
        // Column 0 is left out of the search, and the categories are looked for in row 1. With no
        // match the result is -1.
        for (int c = 1; c < grid->Columns(); ++c)
            if (grid->EventAt(c, 1) == event)
                return c;
        return -1;
    };
    const int col = columnOf(From55);
    ASSERT_NE(col, -1);
    auto* entries = Find<QTreeWidget>("lvEntries");
    ASSERT_EQ(grid->SelectedEvent(), Under55) << "the first cell is current";
    EXPECT_EQ(entries->topLevelItemCount(), 0);
    // The first tab counts approved players only, and Carl is the one approved player of this
    // category.
    grid->SelectCell(grid->GetCell(columnOf(From60), 1));
    ASSERT_EQ(grid->SelectedEvent(), From60);
    ASSERT_EQ(entries->topLevelItemCount(), 1) << "the approved player of the cell selected";
    EXPECT_EQ(entries->topLevelItem(0)->text(0), "Cole, Carl");
    grid->SelectCell(grid->GetCell(col, 1));
    EXPECT_EQ(entries->topLevelItemCount(), 0) << "nobody approved";
    Find<QTabBar>("TabSet1")->setCurrentIndex(1);
    EXPECT_EQ(grid->WeightUsageType(), wuNotApproved);
    ASSERT_EQ(entries->topLevelItemCount(), 2);
    EXPECT_EQ(entries->topLevelItem(0)->text(0), "Alvarez, José");
    // Column 1 shows 0 although he was weighed at 58 kg, so it is not the first weighing that
    // stands here.
    EXPECT_EQ(entries->topLevelItem(0)->text(1), WeightToText(0));
    Find<QTabBar>("TabSet1")->setCurrentIndex(2);
    // Nobody in this category is approved, so the third tab lists the same number of players as
    // the second.
    EXPECT_EQ(entries->topLevelItemCount(), 2);
}

} // namespace
