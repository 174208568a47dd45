// The division dialog: its choice lists, loading and the three checks of saving, the settings and names it
// copies onto the weight categories, and the Weights page's Add, Edit, Delete and moves.
#include "setup/events/judo/LeagueProperties.h"
#include "tests/setup/events/judo/JudoFixture.h"
#include "tests/support/ModalDialog.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Returns one string per entry in index order, read from the given role. With Qt::UserRole the
// numeric codes behind the captions come back as text, so captions and codes can be compared in
// the same way; an entry without data in that role gives an empty string.
QStringList Items(const QComboBox* box, int role = Qt::DisplayRole)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemData(i, role).toString();
    return items;
}

// The buttons are reached by object name: Button1 saves, Button3 saves and accepts the dialog,
// Button4 adds a weight, Button5 edits it, Button6 deletes it, and Button21 and Button22 move it
// up and down. The levels and the draw format are made before a dialog is opened, because the
// tests pick them from the end of its choice lists.
class LeaguePropertiesTest : public JudoFileTest {
  protected:
    // The base goes first, since the levels and the format are added to the tournament it
    // prepares.
    void SetUp() override
    {
        JudoFileTest::SetUp();
        // The order matters: Levels[0] is A and Levels[1] is B, and the level combos are expected
        // to end with the two in this order.
        for (const char* name : {"A", "B"}) {
            TPlayerLevel* level = FTournament.PlayerLevels->Add();
            level->FName = QLatin1String(name);
            level->Save();
            Levels << level;
        }
        Format = FTournament.DrawFormats->Add();
        Format->FName = QStringLiteral("Pools");
        Format->Save();
    }
    // Creates the dialog and loads the league without running it modally, so a test can fill in
    // fields, click and read result() in sequence. The caller owns the dialog. A null league is
    // accepted and leaves the choice lists filled.
    std::unique_ptr<TfrmLeagueProperties> Open(TLeague* league)
    {
        auto dialog = std::make_unique<TfrmLeagueProperties>();
        dialog->SetLeague(league);
        return dialog;
    }
    // Looks the button up by object name anywhere below the dialog, so the name must belong to an
    // existing QPushButton. The click runs its handler before returning, which lets the next line
    // check the outcome.
    static void Click(TfrmLeagueProperties& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(QLatin1String(button))->click();
    }
    // Gives the top-level index of the first selected row, or -1 when nothing is selected.
    static int SelectedRow(const TfrmLeagueProperties& dialog)
    {
        const QList<QTreeWidgetItem*> rows = dialog.lvEvent->selectedItems();
        return rows.isEmpty() ? -1 : dialog.lvEvent->indexOfTopLevelItem(rows.first());
    }
    // A division with three weights: -60, 60-66 and +66 (named wrongly, as an import may leave them).
    TLeague* Heren()
    {
        // The arguments are gender 1 (Men), ages 18 and 0, and a fee of 5. Tests that expect a
        // refused or unchanged value compare with these.
        TLeague* league = AddLeague(QStringLiteral("Heren"), 1, 18, 0, 5);
        // A weight of 0 leaves that side open: 0-60 is labelled "-60 kg" and 66-0 "+66 kg". The
        // names x, y and z differ from those labels, so a test can tell from the name alone
        // whether a weight has been renamed by a save.
        AddWeight(league, 0, 60, QStringLiteral("x"));
        AddWeight(league, 60, 66, QStringLiteral("y"));
        AddWeight(league, 66, 0, QStringLiteral("z"));
        return league;
    }
    // Each entry is tied to its event before it is saved, so the row in the file already belongs
    // to that weight.
    void AddEntries(TEvent* event, int count)
    {
        for (int i = 0; i < count; ++i) {
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->Save();
        }
    }
    // Needs an event whose stages exist, as AddWeight makes them; otherwise MainDraw returns null
    // and the draw would have no stage. The draws are named Pool 1, Pool 2 and so on.
    void AddDraws(TEvent* event, int count)
    {
        for (int i = 0; i < count; ++i) {
            TDraw* draw = FTournament.Draws->Add();
            draw->SetEvent(event);
            draw->SetStage(MainDraw(event));
            draw->FName = QStringLiteral("Pool %1").arg(i + 1);
            draw->FDrawSize = 4;
            draw->Save();
        }
    }

    // Pointers to objects added to the tournament's own lists. After Reopen the tests look levels
    // and the format up by name instead of using these.
    QList<TPlayerLevel*> Levels;
    TDrawFormat* Format = nullptr;
};

TEST_F(LeaguePropertiesTest, TheWindowAndItsChoiceLists)
{
    // With no league given, the values checked here are those the dialog shows before a division
    // is loaded.
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Division Properties"));
    EXPECT_EQ(HelpContextOf(dialog.get()), 6006);
    EXPECT_EQ(dialog->PageControl1->property("HelpContext").toInt(), 9400);
    QStringList pages;
    for (int i = 0; i < dialog->PageControl1->count(); ++i)
        pages << dialog->PageControl1->tabText(i);
    EXPECT_EQ(pages, QStringList({"General", "Weights", "Grading"}));
    EXPECT_EQ(Items(dialog->cbGender), QStringList({"Men", "Women", "Mixed", "Boys", "Girls", "Any Gender"}));
    // The codes start at 1 while the combo index starts at 0, so index 3, Boys, is stored as 4.
    // The saving tests rely on this shift.
    EXPECT_EQ(Items(dialog->cbGender, Qt::UserRole), QStringList({"1", "2", "3", "4", "5", "6"}));
    // Only the first entry and the last two are compared, so levels that the file already had may
    // stand between them.
    for (QComboBox* box : {dialog->cbMinLevel, dialog->cbMaxLevel}) {
        EXPECT_EQ(Items(box).first(), QStringLiteral("<None>"));
        EXPECT_EQ(Items(box).mid(box->count() - 2), QStringList({"A", "B"}));
        EXPECT_EQ(box->currentIndex(), 0);
    }
    EXPECT_EQ(Items(dialog->cbMatchBreak), QStringList({"+0", "+0.5", "+1", "+2", "+3"}));
    // Each code is the caption times 60: "+0.5" gives 30 and "+3" gives 180.
    EXPECT_EQ(Items(dialog->cbMatchBreak, Qt::UserRole), QStringList({"0", "30", "60", "120", "180"}));
    EXPECT_EQ(Items(dialog->cbDrawFormat).first(), QStringLiteral("<Use tournament default>"));
    EXPECT_EQ(Items(dialog->cbDrawFormat).last(), QStringLiteral("Pools"));
    EXPECT_EQ(dialog->cbDrawFormat->currentIndex(), 0);
    EXPECT_EQ(Items(dialog->cbGrading),
              QStringList({"<None>", "A+: Internationaal kampioenschap", "A: NK of aangewezen internationaal",
                           "B: DK of (inter-) nationaal", "C: Regionaal", "D: Instap", "E: Randori"}));
    // Here code and index are equal, so choosing index 5, "D: Instap", stores 5.
    EXPECT_EQ(Items(dialog->cbGrading, Qt::UserRole), QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(dialog->edtContestTime->minimum(), 1);
    EXPECT_EQ(dialog->edtContestTime->maximum(), 100);
    EXPECT_EQ(dialog->edtGoldenScoreTime->value(), 100);
    EXPECT_EQ(dialog->edtMaxAge->maximum(), 100);
    QStringList headers;
    for (int column = 0; column < dialog->lvEvent->columnCount(); ++column)
        headers << dialog->lvEvent->headerItem()->text(column);
    EXPECT_EQ(headers, QStringList({"Event", ""}));
}

TEST_F(LeaguePropertiesTest, LoadsTheLeagueAndListsItsWeightsBySortOrder)
{
    TLeague* league = Heren();
    // These values are set on the object without a Save, so the dialog must read the division from
    // the model and not from the file.
    league->FMinLevel = Levels[0];
    league->FMaxLevel = Levels[1];
    league->FMatchBreak = 120;
    league->FGrading = 3;
    league->FContestTime = 4;
    league->FGoldenScoreTime = 2;
    league->SetDrawFormat(Format);
    // The sort orders run against the order of creation: x gets 2, y gets 1 and z gets 0, which
    // makes the expected rows z, y, x.
    league->FEvents->GetEvent(0)->FSortOrder = 2;
    league->FEvents->GetEvent(1)->FSortOrder = 1;
    league->FEvents->GetEvent(2)->FSortOrder = 0;
    auto dialog = Open(league);
    EXPECT_EQ(dialog->edtName->text(), QStringLiteral("Heren"));
    EXPECT_EQ(dialog->cbGender->currentText(), QStringLiteral("Men"));
    EXPECT_EQ(dialog->cbMinLevel->currentText(), QStringLiteral("A"));
    EXPECT_EQ(dialog->cbMaxLevel->currentText(), QStringLiteral("B"));
    EXPECT_EQ(dialog->cbMatchBreak->currentText(), QStringLiteral("+2"));
    EXPECT_EQ(dialog->cbDrawFormat->currentText(), QStringLiteral("Pools"));
    EXPECT_EQ(dialog->cbGrading->currentText(), QStringLiteral("B: DK of (inter-) nationaal"));
    EXPECT_EQ(dialog->edtMinAge->value(), 18);
    EXPECT_EQ(dialog->edtMaxAge->value(), 0);
    EXPECT_EQ(dialog->edtContestTime->value(), 4);
    EXPECT_EQ(dialog->edtGoldenScoreTime->value(), 2);
    EXPECT_EQ(dialog->edtFee->text(), AmountToText(Currency(5)));
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"z", "y", "x"}));

    // Values that no entry has leave the combo without a selection.
    league->FMatchBreak = 45;
    // Gender codes run from 1 to 6 and grading codes from 0 to 6, so 0 and 9 match nothing, and a
    // break of 45 falls between 30 and 60. The dialog must not pick the nearest entry, since that
    // would change the division at the next save.
    league->FGender = 0;
    league->FGrading = 9;
    auto other = Open(league);
    EXPECT_EQ(other->cbMatchBreak->currentIndex(), -1);
    EXPECT_EQ(other->cbGender->currentIndex(), -1);
    EXPECT_EQ(other->cbGrading->currentIndex(), -1);
}

TEST_F(LeaguePropertiesTest, ANewDivisionAsksForTheNameBeforeTheGender)
{
    // A division fresh from Add has an empty name and a gender that matches no entry, so both
    // checks fail at first and their order becomes visible.
    TLeague* league = FTournament.Leagues->Add();
    league->Save();
    auto dialog = Open(league);
    EXPECT_EQ(dialog->cbGender->currentIndex(), -1);
    // Another page is put in front before each failing save; only then does finding TabSheet1 in
    // front prove that the check switched to it.
    dialog->PageControl1->setCurrentWidget(dialog->tsGrading);
    // Spaces alone count as no name, although a name that passes the check is stored with its
    // spaces.
    dialog->edtName->setText(QStringLiteral("   "));
    Click(*dialog, "Button3");
    EXPECT_EQ(Prompter->Messages, QStringList({"Please enter a name for this division."}));
    EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabSheet1);

    dialog->PageControl1->setCurrentWidget(dialog->tabEvents);
    dialog->edtName->setText(QStringLiteral("Junioren"));
    Click(*dialog, "Button3");
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Please select a gender"));
    EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabSheet1);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(league->FName.isEmpty()) << "nothing stored before the checks pass";

    // Index 3 is Boys, so the file must hold gender 4 after the reopen.
    dialog->cbGender->setCurrentIndex(3);
    Click(*dialog, "Button3");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Still the two earlier messages: a save that passes its checks asks nothing.
    EXPECT_EQ(Prompter->Messages.size(), 2);
    // Reading the division back after a reopen shows that it reached the file and not just the
    // model. It is looked up by name, because the old pointer belongs to the state before the
    // reopen.
    Reopen();
    ASSERT_NE(FTournament.Leagues->ItemByName(QStringLiteral("Junioren")), nullptr);
    EXPECT_EQ(FTournament.Leagues->ItemByName(QStringLiteral("Junioren"))->FGender, 4);
}

TEST_F(LeaguePropertiesTest, AFeeThatIsNoAmountOrNegativeIsRefused)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    // A negative number, a text that is no number and an empty field must all give the same
    // message. The messages are cleared in each round, so every value has to raise exactly one,
    // and the same dialog stays usable after a refusal.
    for (const char* fee : {"-1", "abc", ""}) {
        Prompter->Messages.clear();
        dialog->edtFee->setText(QLatin1String(fee));
        Click(*dialog, "Button1");
        EXPECT_EQ(Prompter->Messages, QStringList({"Invalid amount entered"})) << fee;
    }
    // The fee is checked before anything is stored: the division keeps its 5 and the copying onto
    // the weights has not begun.
    EXPECT_EQ(league->FFee, Currency(5));
    EXPECT_EQ(league->FEvents->GetEvent(0)->FName, QStringLiteral("x")) << "no weight renamed";
}

TEST_F(LeaguePropertiesTest, SavingCopiesTheDivisionOntoItsWeightsAndNamesThemByWeight)
{
    TLeague* league = Heren();
    // A weight open on both sides has an empty label. It is added last, yet the saved division
    // lists it first.
    AddWeight(league, 0, 0, QStringLiteral("open"));
    // A weight of another division, there to show that the copying stops at the edited division's
    // own weights.
    AddWeight(AddLeague(QStringLiteral("Dames"), 2, 18, 0), 0, 52, QStringLiteral("untouched"));
    auto dialog = Open(league);
    // The trailing space is deliberate, and the lookups after the reopen have to repeat it.
    dialog->edtName->setText(QStringLiteral("Heren senioren "));
    dialog->cbGender->setCurrentIndex(3); // boys
    dialog->edtMinAge->setValue(15);
    dialog->edtMaxAge->setValue(17);
    // Levels A and B are the last two entries, so they are chosen by counting from the end; the
    // draw format below is chosen in the same way.
    dialog->cbMinLevel->setCurrentIndex(dialog->cbMinLevel->count() - 2);
    dialog->cbMaxLevel->setCurrentIndex(dialog->cbMaxLevel->count() - 1);
    dialog->edtFee->setText(QStringLiteral("7"));
    dialog->edtContestTime->setValue(3);
    dialog->edtGoldenScoreTime->setValue(1);
    // Index 1 is "+0.5", which is stored as 30.
    dialog->cbMatchBreak->setCurrentIndex(1);
    dialog->cbDrawFormat->setCurrentIndex(dialog->cbDrawFormat->count() - 1);
    dialog->cbGrading->setCurrentIndex(5);
    Click(*dialog, "Button1");
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(QLatin1Char('|')).toStdString();
    // The rows already show the new names after the save, without opening the dialog again.
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"", "-60 kg", "60-66 kg", "+66 kg"}));

    Reopen();
    const TLeague* saved = FTournament.Leagues->ItemByName(QStringLiteral("Heren senioren "));
    ASSERT_NE(saved, nullptr) << "the name as typed, not trimmed";
    EXPECT_EQ(saved->FGender, 4);
    EXPECT_EQ(saved->FFee, Currency(7));
    EXPECT_EQ(saved->FMatchBreak, 30);
    EXPECT_EQ(saved->FGoldenScoreTime, 1);
    EXPECT_EQ(saved->FGrading, 5);
    ASSERT_NE(saved->FDrawFormat, nullptr);
    EXPECT_EQ(saved->FDrawFormat->FName, QStringLiteral("Pools"));
    // The first row begins with a space because the open weight's name is empty and the pattern
    // puts a space between name and weights.
    EXPECT_EQ(Weights(QStringLiteral("Heren senioren ")),
              QStringList({" 0-0", "-60 kg 0-60", "60-66 kg 60-66", "+66 kg 66-0"}));
    // Every weight must carry the division's values, including those that had other names or none.
    // The ASSERT lines end the test before a missing level or format would be dereferenced.
    for (const TEvent* event : *saved->FEvents) {
        EXPECT_EQ(event->FGender, 4);
        EXPECT_EQ(event->FEventType, 1);
        EXPECT_EQ(event->FMinAge, 15);
        EXPECT_EQ(event->FMaxAge, 17);
        ASSERT_NE(event->FMinLevel, nullptr);
        ASSERT_NE(event->FMaxLevel, nullptr);
        EXPECT_EQ(event->FMinLevel->FName, QStringLiteral("A"));
        EXPECT_EQ(event->FMaxLevel->FName, QStringLiteral("B"));
        EXPECT_EQ(event->FFee, Currency(7));
        EXPECT_EQ(event->FContestTime, 3);
        ASSERT_NE(event->FDrawFormat, nullptr);
        EXPECT_EQ(event->FDrawFormat->FName, QStringLiteral("Pools"));
        EXPECT_EQ(event->FGrading, 5);
    }
    EXPECT_EQ(Weights(QStringLiteral("Dames")), QStringList({"untouched 0-52"}));
}

TEST_F(LeaguePropertiesTest, UnselectedChoicesSaveTheirDefaults)
{
    TLeague* league = Heren();
    // Format, level and grading are first given values other than the defaults, so that a cleared
    // field can be told from one that was left alone.
    league->SetDrawFormat(Format);
    league->FMinLevel = Levels[0];
    league->FGrading = 4;
    auto dialog = Open(league);
    // Index -1 is the state that loading leaves for a value without an entry, so this also covers
    // saving a division loaded with unknown codes.
    for (QComboBox* box : {dialog->cbMatchBreak, dialog->cbMinLevel, dialog->cbDrawFormat, dialog->cbGrading})
        box->setCurrentIndex(-1);
    Click(*dialog, "Button3");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // An unselected break becomes 60, the code of "+1", and not the first entry's 0. Level and
    // format become null, while grading is the exception and keeps its old value.
    EXPECT_EQ(league->FMatchBreak, 60);
    EXPECT_EQ(league->FMinLevel, nullptr);
    EXPECT_EQ(league->FDrawFormat, nullptr);
    EXPECT_EQ(league->FGrading, 4) << "no grading chosen keeps the league's";
    // The kept grading is copied onto the weights as well.
    EXPECT_EQ(league->FEvents->GetEvent(0)->FGrading, 4);
}

TEST_F(LeaguePropertiesTest, AddSavesTheDivisionFirstAndCancelledWeightsLeaveNothing)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    // An empty name makes the division's own check fail, which must stop Add before any weight is
    // created.
    dialog->edtName->clear();
    Click(*dialog, "Button4");
    EXPECT_EQ(Prompter->Messages, QStringList({"Please enter a name for this division."}));
    EXPECT_EQ(FTournament.Events->Count(), 3) << "no weight without a saved division";

    dialog->edtName->setText(QStringLiteral("Heren"));
    dialog->edtFee->setText(QStringLiteral("9"));
    // The first function opens the weight dialog and stays inside its click while the second one
    // works that dialog. Button2 cancels it.
    EXPECT_TRUE(WithModalDialog(
        "frmJudoEventProperties", [&] { Click(*dialog, "Button4"); },
        [](QDialog* weights) { weights->findChild<QPushButton*>(QStringLiteral("Button2"))->click(); }));
    EXPECT_EQ(league->FFee, Currency(9)) << "the division was saved before the weight was made";
    // A new weight already exists while its dialog is open, so cancelling has to remove it from
    // the tournament, the division, the event table and the visible list; each is counted.
    EXPECT_EQ(FTournament.Events->Count(), 3);
    EXPECT_EQ(league->FEvents->Count(), 3);
    EXPECT_EQ(Count(QStringLiteral("event")), 3);
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 3);
}

TEST_F(LeaguePropertiesTest, AddedWeightsTakeTheDivisionsSettingsAndAreSelected)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    // Chosen in the dialog only, not saved by the test. The new weight can have level B only
    // because Add stores the division first and then copies its settings.
    dialog->cbMaxLevel->setCurrentIndex(dialog->cbMaxLevel->count() - 1);
    TEvent* shown = nullptr;
    EXPECT_TRUE(WithModalDialog(
        "frmJudoEventProperties", [&] { Click(*dialog, "Button4"); },
        [&](QDialog* d) {
            // The cast relies on the object name given above, which identifies the weight dialog.
            auto* weights = static_cast<TfrmJudoEventProperties*>(d);
            shown = weights->Event;
            EXPECT_EQ(weights->LV, nullptr) << "a new weight walks no list";
            // The maximum is left at 0, so the weight is 90-0 and gets the name "+90 kg".
            weights->edtMinWeight->setValue(90);
            weights->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        }));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FLeague, league);
    EXPECT_EQ(shown->FGender, 1);
    EXPECT_EQ(shown->FMinAge, 18);
    EXPECT_EQ(shown->FFee, Currency(5));
    EXPECT_EQ(shown->FMaxLevel, Levels[1]);
    EXPECT_NE(MainDraw(shown), nullptr) << "the fixed stages are made";
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 4);
    // Guards the next line, which takes the first selected item and needs the selection not to be
    // empty.
    ASSERT_GE(SelectedRow(*dialog), 0);
    EXPECT_EQ(TfrmLeagueProperties::RowEvent(dialog->lvEvent->selectedItems().first()), shown);
    Reopen();
    EXPECT_EQ(Weights(QStringLiteral("Heren")).last(), QStringLiteral("+90 kg 90-0"));
}

TEST_F(LeaguePropertiesTest, EditWalksTheDivisionsWeightsAndSelectsTheOneShownLast)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    Click(*dialog, "Button5");
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << "nothing selected: nothing happens";
    SelectRow(dialog->lvEvent, 0);
    // The signal is emitted directly, so opening by double click is tested without mouse
    // positions. Row 0 is the weight 0-60.
    EXPECT_TRUE(WithModalDialog(
        "frmJudoEventProperties", [&] { emit dialog->lvEvent->itemDoubleClicked(dialog->lvEvent->topLevelItem(0), 0); },
        [&](QDialog* d) {
            auto* weights = static_cast<TfrmJudoEventProperties*>(d);
            // The weight dialog gets the list to walk through, unlike for a new weight, where LV
            // is null.
            EXPECT_EQ(weights->LV, dialog->lvEvent);
            EXPECT_EQ(weights->edtMaxWeight->value(), 60);
            // Moves on to 60-66, so the new maximum of 68 belongs to the second weight.
            weights->btnNext->click();
            weights->edtMaxWeight->setValue(68);
            weights->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        }));
    // Only the two weights that were shown get new names. The third is still z, which also shows
    // that Edit does not save the division first, because that would have renamed it to "+66 kg".
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"-60 kg", "60-68 kg", "z"}));
    // The selection follows the weight shown last, although row 0 was the one opened.
    EXPECT_EQ(SelectedRow(*dialog), 1);
}

TEST_F(LeaguePropertiesTest, DeletingAWeightWithEntriesAndDrawsLeavesNoneOfThem)
{
    TLeague* league = Heren();
    TEvent* event = league->FEvents->GetEvent(1);
    AddEntries(event, 3);
    AddDraws(event, 2);
    // One entry in another weight must survive: the file holds 4 entries before the deletion and 1
    // after it.
    AddEntries(league->FEvents->GetEvent(0), 1);
    ASSERT_EQ(Count(QStringLiteral("entry")), 4);
    ASSERT_EQ(Count(QStringLiteral("draw")), 2);
    auto dialog = Open(league);
    SelectRow(dialog->lvEvent, 1);

    // Only the first question gets a queued No. The second click has no answer prepared and relies
    // on the prompter's default, which confirms the deletion.
    Prompter->Answers = {mrNo};
    Click(*dialog, "Button6");
    const QString question = QStringLiteral("The event y still has 3 entries. Are you sure you want to delete event "
                                            "y?\r\nIf you click yes all entries in this event will be deleted.");
    EXPECT_EQ(Prompter->Messages, QStringList({question}));
    EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtConfirmation);
    EXPECT_EQ(event->FEntries->Count(), 3) << "No changes nothing";
    EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 3);

    // From here on the weight is gone, so the checks go through the lists and the file and no
    // longer use the event pointer.
    Click(*dialog, "Button6");
    EXPECT_EQ(Prompter->Messages.size(), 2);
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"x", "z"}));
    // Selected row and current item have to agree after the deletion; which row that is stays
    // open.
    EXPECT_EQ(SelectedRow(*dialog), dialog->lvEvent->indexOfTopLevelItem(dialog->lvEvent->currentItem()));
    EXPECT_EQ(league->FEvents->Count(), 2);
    EXPECT_EQ(FTournament.Entries->Count(), 1);
    EXPECT_EQ(FTournament.Draws->Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("entry")), 1);
    EXPECT_EQ(Count(QStringLiteral("draw")), 0);
    Reopen();
    // The remaining weights are still called x and z, so deleting does not run the saving that
    // renames them.
    EXPECT_EQ(Weights(QStringLiteral("Heren")), QStringList({"x 0-60", "z 66-0"}));
}

TEST_F(LeaguePropertiesTest, DeletingAWeightWithoutEntriesAsksTheShortQuestion)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    // Without a selection the click must end before the question is asked.
    Click(*dialog, "Button6");
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << "nothing selected";
    SelectRow(dialog->lvEvent, 2);
    Click(*dialog, "Button6");
    // This weight has no entries, so the question leaves out the count and the warning about
    // deleting them.
    EXPECT_EQ(Prompter->Messages, QStringList({"Are you sure you want to delete event z?"}));
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"x", "y"}));
    EXPECT_EQ(FTournament.Events->Count(), 2);
}

TEST_F(LeaguePropertiesTest, MovesChangeTheOrderOnlyWithinTheList)
{
    TLeague* league = Heren();
    auto dialog = Open(league);
    SelectRow(dialog->lvEvent, 0);
    Click(*dialog, "Button21");
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"x", "y", "z"})) << "the first row stays";
    SelectRow(dialog->lvEvent, 2);
    Click(*dialog, "Button22");
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"x", "y", "z"})) << "the last row stays";

    // Row 2 is still selected after the refused move, so z moves up one place and the selection
    // goes with it to row 1.
    Click(*dialog, "Button21");
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"x", "z", "y"}));
    EXPECT_EQ(SelectedRow(*dialog), 1);
    // Row 0 is x; moving it down past z gives z, x, y.
    SelectRow(dialog->lvEvent, 0);
    Click(*dialog, "Button22");
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"z", "x", "y"}));
    EXPECT_EQ(SelectedRow(*dialog), 1);
    // The league's list holds the new order, each sort order its position (the file keeps no event order).
    QStringList order;
    // The list is read as it stands, without the sorting that Weights does first, so a move that
    // changed only the visible rows would fail here.
    for (const TEvent* event : *league->FEvents)
        order << QStringLiteral("%1:%2").arg(event->FName).arg(event->FSortOrder);
    EXPECT_EQ(order, QStringList({"z:0", "x:1", "y:2"}));
}

} // namespace
