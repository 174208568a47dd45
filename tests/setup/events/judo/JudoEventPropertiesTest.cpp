// The weight category dialog: weights that name the category, the main draw's scoring format, and walking
// the division's list with Previous and Next (buttons and Page Up/Down).
#include "tests/setup/events/judo/JudoFixture.h"
#include "tests/support/KeyPress.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

TEST(JudoWeightLabelTest, NamesByTheWeightsThatAreSet)
{
    // A 0 means that side is not set, so {0, 0} has no label at all. 200, the highest value the
    // dialog's maximum field takes, is still named as an ordinary limit.
    const struct {
        int Min, Max;
        const char* Label;
    } cases[] = {{0, 0, ""}, {0, 73, "-73 kg"}, {100, 0, "+100 kg"}, {60, 66, "60-66 kg"}, {0, 200, "-200 kg"}};
    for (const auto& c : cases)
        EXPECT_EQ(JudoWeightLabel(c.Min, c.Max), QLatin1String(c.Label)) << c.Min << " " << c.Max;
}

class JudoEventPropertiesTest : public JudoFileTest {
  protected:
    // Overriding SetUp replaces the base version, so it is called explicitly, and first, before
    // the division is added.
    void SetUp() override
    {
        JudoFileTest::SetUp();
        League = AddLeague(QStringLiteral("Heren"), 1, 18, 0);
        // Neighbouring categories share their limit. Cats[0] is "-60 kg", Cats[1] is "60-66 kg"
        // and Cats[2] is "+66 kg"; the tests rely on these positions.
        for (auto [low, high] : {std::pair{0, 60}, {60, 66}, {66, 0}})
            Cats << AddWeight(League, low, high);
    }
    // The event is loaded through SetEvent, not the constructor. LV is left unset, so a test that
    // wants to walk must assign the list itself after opening.
    std::unique_ptr<TfrmJudoEventProperties> Open(TEvent* event)
    {
        auto dialog = std::make_unique<TfrmJudoEventProperties>();
        dialog->SetEvent(event);
        return dialog;
    }
    // The caller's list of the division's weights, each row carrying its event, with the row selected.
    void FillList(int selected)
    {
        // Rows are appended without clearing, so call this once per test. Row numbers then match
        // the positions in Cats.
        List.setColumnCount(1);
        for (TEvent* event : Cats) {
            // Passing the list as parent both adds the row and hands its ownership to the list.
            auto* row = new QTreeWidgetItem(&List);
            row->setText(0, event->FName);
            // The event travels as a plain void pointer in the first column's user data; the
            // walking tests show the dialog arriving at exactly these events.
            row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(event)));
        }
        SelectRow(&List, selected);
    }
    // This reports the current item, which in Qt is separate from the selected one, and gives -1
    // when there is none. A test that cares about the selection asks isSelected as well.
    int SelectedRow() const { return List.indexOfTopLevelItem(List.currentItem()); }

    TLeague* League = nullptr;
    // Plain pointers into the tournament. After Reopen the tests look categories up again by name
    // instead of using these.
    QList<TEvent*> Cats;
    // A fixture member, so it outlives the dialogs that point to it through LV.
    QTreeWidget List;
};

TEST_F(JudoEventPropertiesTest, ShowsTheWeightsOfTheEventOnItsOnePage)
{
    auto dialog = Open(Cats[1]);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Event Properties"));
    EXPECT_EQ(HelpContextOf(dialog.get()), 11020);
    EXPECT_EQ(dialog->PageControl1->count(), 1);
    EXPECT_EQ(dialog->PageControl1->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(dialog->edtMinWeight->value(), 60);
    EXPECT_EQ(dialog->edtMaxWeight->value(), 66);
    EXPECT_EQ(dialog->edtMaxWeight->maximum(), 200);
    EXPECT_EQ(dialog->edtMinWeight->minimum(), 0);
    for (const char* name : {"Button1", "Button2", "Button3", "btnPrevious", "btnNext"})
        EXPECT_NE(dialog->findChild<QPushButton*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("Apply"));
    EXPECT_TRUE(dialog->btnPrevious->text().isEmpty());
}

TEST_F(JudoEventPropertiesTest, TheWeightFieldsShowOnlyInJudo)
{
    // The sport is set before each dialog is opened, and each sport gets a new dialog.
    for (const auto& [sport, shown] : {std::pair{spJudo, true}, {spTennis, false}}) {
        FTournament.FSport = sport;
        auto dialog = Open(Cats[0]);
        // The dialog is never shown, so isVisible would be false for all four; isVisibleTo asks
        // whether they would appear if it were. The element type is spelled out because labels and
        // fields are different classes.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog->lblMinWeight, dialog->edtMinWeight,
                                                          dialog->lblMaxWeight, dialog->edtMaxWeight})
            EXPECT_EQ(w->isVisibleTo(dialog.get()), shown) << sport << " " << w->objectName().toStdString();
    }
}

TEST_F(JudoEventPropertiesTest, NoWeightAtAllIsRefusedAndTheEventStaysAsItWas)
{
    auto dialog = Open(Cats[1]);
    dialog->edtMinWeight->setValue(0);
    dialog->edtMaxWeight->setValue(0);
    // OK, Apply and Next each try to store first, so each must refuse, giving three messages.
    for (const char* button : {"Button3", "Button1", "btnNext"})
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    EXPECT_EQ(Prompter->Messages, QStringList(3, QStringLiteral("Please enter a minimum or maximum weight.")));
    EXPECT_EQ(Prompter->Types.front(), TMsgDlgType::mtError);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    Reopen();
    EXPECT_EQ(Weights(QStringLiteral("Heren")), QStringList({"-60 kg 0-60", "60-66 kg 60-66", "+66 kg 66-0"}));
}

TEST_F(JudoEventPropertiesTest, OkStoresTheWeightsAndNamesTheCategoryByThem)
{
    const struct {
        int Min, Max;
        const char* Name;
    } cases[] = {{0, 73, "-73 kg"}, {100, 0, "+100 kg"}, {60, 66, "60-66 kg"}};
    // All cases are stored on the same event, one after another. The last one restores 60-66,
    // which is why the list read after Reopen equals the starting one.
    for (const auto& c : cases) {
        auto dialog = Open(Cats[1]);
        dialog->edtMinWeight->setValue(c.Min);
        dialog->edtMaxWeight->setValue(c.Max);
        dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.Name;
        EXPECT_EQ(Cats[1]->FName, QLatin1String(c.Name));
    }
    Reopen();
    EXPECT_EQ(Weights(QStringLiteral("Heren")), QStringList({"-60 kg 0-60", "60-66 kg 60-66", "+66 kg 66-0"}));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(JudoEventPropertiesTest, ApplyStoresAndCancelKeepsWhatWasApplied)
{
    auto dialog = Open(Cats[0]);
    dialog->edtMaxWeight->setValue(73);
    dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_NE(dialog->result(), QDialog::Accepted) << "Apply keeps the dialog open";
    EXPECT_EQ(Cats[0]->FName, QStringLiteral("-73 kg"));
    // Only 73 was applied. This 81 is still pending when Cancel is clicked, so the stored weight
    // must remain 73.
    dialog->edtMaxWeight->setValue(81);
    dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    Reopen();
    EXPECT_EQ(Weights(QStringLiteral("Heren")).first(), QStringLiteral("-73 kg 0-73"));
}

TEST_F(JudoEventPropertiesTest, TheScoringChoiceIsTheMainDrawsScoringFormat)
{
    // "Short" is added before "Golden score", so the order expected in the choice below is that of
    // adding, not of the alphabet.
    TScoringFormat* shortSets = FTournament.ScoringFormats->Add();
    shortSets->FName = QStringLiteral("Short");
    shortSets->Save();
    TScoringFormat* golden = FTournament.ScoringFormats->Add();
    golden->FName = QStringLiteral("Golden score");
    golden->Save();
    TStage* main = MainDraw(Cats[0]);
    ASSERT_NE(main, nullptr);
    main->SetScoringFormat(golden);
    main->Save();

    auto dialog = Open(Cats[0]);
    QStringList entries;
    for (int i = 0; i < dialog->cbScoringFormat->count(); ++i)
        entries << dialog->cbScoringFormat->itemText(i);
    // Guards the look at the last two entries: the default entry plus the two formats added here.
    // Other formats may stand in between.
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries.first(), QStringLiteral("<Use tournament default>"));
    EXPECT_EQ(entries.mid(entries.size() - 2), QStringList({"Short", "Golden score"}));
    EXPECT_EQ(dialog->cbScoringFormat->currentText(), QStringLiteral("Golden score"));
    EXPECT_EQ(Open(Cats[1])->cbScoringFormat->currentIndex(), 0) << "a main draw without format";

    // The entries were collected in order, so a position in the list is also the index in the
    // choice.
    dialog->cbScoringFormat->setCurrentIndex(entries.indexOf(QStringLiteral("Short")));
    dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    // Before Reopen the same object is expected; afterwards the format is recognised by its name.
    EXPECT_EQ(main->FScoringFormat, shortSets);
    Reopen();
    TEvent* reread = FTournament.Leagues->ItemByName(QStringLiteral("Heren"))->FEvents->GetEvent(0);
    ASSERT_NE(MainDraw(reread), nullptr);
    ASSERT_NE(MainDraw(reread)->FScoringFormat, nullptr);
    EXPECT_EQ(MainDraw(reread)->FScoringFormat->FName, QStringLiteral("Short"));
}

TEST_F(JudoEventPropertiesTest, PreviousAndNextStoreThenWalkTheCallersList)
{
    FillList(1);
    auto dialog = Open(Cats[1]);
    dialog->LV = &List;
    // 66 becomes 67, so the name "60-67 kg" proves that Next stored the fields before it loaded
    // row 2, whose minimum is 66.
    dialog->edtMaxWeight->setValue(67);
    dialog->btnNext->click();
    EXPECT_EQ(Cats[1]->FName, QStringLiteral("60-67 kg")) << "stored before walking";
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_TRUE(List.topLevelItem(2)->isSelected());
    EXPECT_EQ(dialog->Event, Cats[2]);
    EXPECT_EQ(dialog->edtMinWeight->value(), 66);

    dialog->btnNext->click();
    EXPECT_EQ(SelectedRow(), 2) << "not beyond the last row";
    EXPECT_EQ(dialog->Event, Cats[2]);

    // Two steps back, from row 2 through row 1 to row 0.
    dialog->btnPrevious->click();
    dialog->btnPrevious->click();
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(dialog->Event, Cats[0]);
    dialog->btnPrevious->click();
    EXPECT_EQ(SelectedRow(), 0) << "not above the first row";

    // A refused save does not walk.
    dialog->edtMaxWeight->setValue(0);
    dialog->btnNext->click();
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Prompter->Messages, QStringList({"Please enter a minimum or maximum weight."}));
}

TEST_F(JudoEventPropertiesTest, PageUpAndDownWalkFromAnyControlWithoutSteppingTheField)
{
    FillList(0);
    auto dialog = Open(Cats[0]);
    dialog->LV = &List;
    // A Qt spin box steps its value by ten on Page Up and Page Down. Had the field taken this key,
    // 50 would have been stored on the way to row 1 instead of 60.
    PressKey(dialog->edtMaxWeight, Qt::Key_PageDown);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(dialog->Event, Cats[1]);
    EXPECT_EQ(Cats[0]->FMaxWeight, 60) << "the key did not step the field it was pressed on";
    PressKey(dialog->cbScoringFormat, Qt::Key_PageDown);
    EXPECT_EQ(SelectedRow(), 2);
    PressKey(dialog->edtMinWeight, Qt::Key_PageUp);
    EXPECT_EQ(SelectedRow(), 1);
    // The minimum of row 1, where the walk ended, and not the 66 of the row just left.
    EXPECT_EQ(dialog->edtMinWeight->value(), 60);
}

TEST_F(JudoEventPropertiesTest, WithoutAListNextStoresAndStaysOnTheEvent)
{
    auto dialog = Open(Cats[2]);
    dialog->edtMinWeight->setValue(90);
    dialog->btnNext->click();
    EXPECT_EQ(dialog->Event, Cats[2]);
    EXPECT_EQ(Cats[2]->FName, QStringLiteral("+90 kg"));
    // A list without a selected row: the same.
    FillList(0);
    // clearSelection leaves the current item where it is, so the list now has a current row but no
    // selected one.
    List.clearSelection();
    dialog->LV = &List;
    dialog->btnPrevious->click();
    EXPECT_EQ(dialog->Event, Cats[2]);
}

} // namespace
