/*
 * Drives the stage, prize money and event choice dialogs on a tournament held in memory. A test
 * fills the model, hands one object to a dialog, acts through the dialog's widgets and then
 * compares the model's fields. Two records kept by the fixture complete the check: Log gets an
 * entry from the tournament's save hooks, and the scripted prompter keeps the messages shown. The
 * model has to be filled before the dialog is built, because the choices are read from it. Log and
 * the prompter live as long as the test, so a loop over cases adds to them unless it clears them.
 */
#include "foundation/LVSearchEdit.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"
#include "setup/EventPrizeMoneyProperties.h"
#include "setup/SelectEvent.h"
#include "setup/StageProperties.h"
#include "tests/setup/SetupFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The formats are added as Short, then Long, and the tests rely on that order: in both format
// boxes index 0 is the tournament default, 1 is Short and 2 is Long.
class StagePropertiesTest : public SetupTest {
  protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Short = AddScoringFormat(QStringLiteral("Short sets"));
        Long = AddScoringFormat(QStringLiteral("Long sets"));
    }

    // Writes the fields directly and causes no save, so a "SaveStage" in Log can only come from
    // the dialog.
    TStage* AddStage(int type, const QString& name)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = type;
        stage->FName = name;
        return stage;
    }

    TEvent* Event = nullptr;
    TScoringFormat* Short = nullptr;
    TScoringFormat* Long = nullptr;
};

TEST_F(StagePropertiesTest, OffersTheChoosableTypesAndTheFormatsAfterTheDefault)
{
    // No stage is set here: both boxes must already be filled when the dialog has been built.
    TfrmStageProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stage Properties"));
    QStringList types;
    for (int i = 0; i < dialog.cbType->count(); ++i)
        types << dialog.cbType->itemText(i);
    // The main draw, alternates and exclude are not on offer. A stage that already has one of
    // these types still shows it once SetStage has run, as the next two tests check.
    EXPECT_EQ(types, (QStringList{"Qualifying", "Pre-Qualifying", "Playoff", "Group Stage", "Lucky Losers",
                                  "Consolation", "Q-Consolation", "Extra"}));
    QStringList formats;
    for (int i = 0; i < dialog.cbScoringFormatMain->count(); ++i)
        formats << dialog.cbScoringFormatMain->itemText(i);
    EXPECT_EQ(formats, (QStringList{"<Use tournament default>", "Short sets", "Long sets"}));
}

TEST_F(StagePropertiesTest, TheMainDrawKeepsItsTypeAndName)
{
    TStage* main = AddStage(stMainDraw, QStringLiteral("Main Draw"));
    main->SetScoringFormat(Long);
    TfrmStageProperties dialog;
    dialog.SetStage(main);
    EXPECT_FALSE(dialog.edtName->isEnabled());
    EXPECT_FALSE(dialog.cbType->isEnabled());
    EXPECT_EQ(dialog.cbType->currentText(), QStringLiteral("Main Draw"));
    // The dialog is never shown, so isVisible() would be false for every widget; isVisibleTo()
    // tells whether the box would appear together with the dialog.
    EXPECT_TRUE(dialog.cbScoringFormatMain->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.cbScoringFormatMain->currentText(), QStringLiteral("Long sets"));

    // click() also works on a dialog that was never shown. OK saves the stage once even though
    // nothing was changed.
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(main->FStageType, int(stMainDraw));
    EXPECT_EQ(main->FScoringFormat, Long);
    EXPECT_EQ(Log, QStringList{"SaveStage"});
}

TEST_F(StagePropertiesTest, StagesWithoutDrawsHideTheFormats)
{
    struct Case {
        int Type;
        bool TypeChoosable;
    };
    for (const Case& c : {Case{stAlternates, false}, Case{stExclude, false}, Case{stLuckyLosers, true}}) {
        SCOPED_TRACE(c.Type);
        // In this edition a qualifying stage does show its consolation format, so the boxes hidden
        // below are hidden by the stage type and not by the edition.
        ScopedEdition general(0);
        TStage* stage = AddStage(c.Type, StageTypeName(c.Type));
        TfrmStageProperties dialog;
        dialog.SetStage(stage);
        EXPECT_EQ(dialog.cbType->isEnabled(), c.TypeChoosable);
        EXPECT_EQ(dialog.cbType->currentData().toInt(), c.Type);
        // The list type is spelled out because combo box and label pointers would not deduce to
        // one common type.
        for (QWidget* hidden : std::initializer_list<QWidget*>{dialog.cbScoringFormatMain, dialog.lblScoringFormatMain,
                                                               dialog.cbScoringFormatCons, dialog.lblScoringFormatCons})
            EXPECT_FALSE(hidden->isVisibleTo(&dialog)) << hidden->objectName().toStdString();
    }
}

TEST_F(StagePropertiesTest, TheFederationEditionsNeitherShowNorChangeTheConsolationFormat)
{
    TStage* stage = AddStage(stQualifying, QStringLiteral("Qualifying"));
    stage->SetScoringFormatCons(Short);
    // The test depends on running in edition 6 without setting it; in edition 0 the consolation
    // box would be visible and its choice stored.
    ASSERT_EQ(Edition(), 6);
    TfrmStageProperties dialog;
    dialog.SetStage(stage);
    EXPECT_FALSE(dialog.cbScoringFormatCons->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.lblScoringFormatCons->isVisibleTo(&dialog));
    // Moves the hidden box away from Short. If the dialog stored this box in edition 6,
    // FScoringFormatCons would become null, which the last check would catch.
    dialog.cbScoringFormatCons->setCurrentIndex(0);
    dialog.cbScoringFormatMain->setCurrentIndex(2);
    dialog.btnApply->click();
    EXPECT_EQ(stage->FScoringFormat, Long);
    EXPECT_EQ(stage->FScoringFormatCons, Short);
}

TEST_F(StagePropertiesTest, StoresTheNameAsTypedTheTypeAndBothFormats)
{
    ScopedEdition general(0);
    TStage* stage = AddStage(stQualifying, QStringLiteral("Qualifying"));
    stage->SetScoringFormat(Short);
    TfrmStageProperties dialog;
    dialog.SetStage(stage);
    EXPECT_TRUE(dialog.cbScoringFormatCons->isVisibleTo(&dialog));
    // An unset consolation format shows the default item and stays unset.
    EXPECT_EQ(dialog.cbScoringFormatCons->currentIndex(), 0);
    // The blanks around the name must survive: the name is stored as typed, although a name of
    // blanks alone is refused.
    dialog.edtName->setText(QStringLiteral("  Group phase "));
    dialog.cbType->setCurrentIndex(dialog.cbType->findData(int(stGroupStage)));
    // Index 0 stands for no format of its own, so Short is replaced by a null pointer and the
    // stage must also leave Short's list of stages.
    dialog.cbScoringFormatMain->setCurrentIndex(0);
    dialog.btnApply->click();
    EXPECT_EQ(stage->FName, QStringLiteral("  Group phase "));
    EXPECT_EQ(stage->FStageType, int(stGroupStage));
    EXPECT_EQ(stage->FScoringFormat, nullptr);
    EXPECT_EQ(stage->FScoringFormatCons, nullptr);
    EXPECT_EQ(Short->FStages->Count(), 0);

    // Apply left the dialog open for further changes. This second store sets only the consolation
    // format and enters the stage in FConsStages, a list apart from FStages.
    dialog.cbScoringFormatCons->setCurrentIndex(2);
    dialog.btnOK->click();
    EXPECT_EQ(stage->FScoringFormatCons, Long);
    EXPECT_EQ(Long->FConsStages->IndexOf(stage), 0);
    // One save for Apply and one for OK, however many fields changed.
    EXPECT_EQ(Log, (QStringList{"SaveStage", "SaveStage"}));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(StagePropertiesTest, AStageWhoseFormatIsGoneKeepsIt)
{
    // This format is never added to the tournament's list, so the box has no item for it and
    // stands at -1. Apply must tell that apart from index 0, which would clear the format.
    TScoringFormat gone;
    TStage* stage = AddStage(stQualifying, QStringLiteral("Qualifying"));
    stage->SetScoringFormat(&gone);
    {
        TfrmStageProperties dialog;
        dialog.SetStage(stage);
        EXPECT_EQ(dialog.cbScoringFormatMain->currentIndex(), -1);
        dialog.btnApply->click();
        EXPECT_EQ(stage->FScoringFormat, &gone);
    }
    // The stage belongs to the fixture's tournament and outlives this local format, so the link is
    // cut before the format is destroyed.
    stage->SetScoringFormat(nullptr);
}

TEST_F(StagePropertiesTest, RefusesAnEmptyNameAndAMissingType)
{
    // Focus is the object name of the widget that must have the focus after the refusal; Child
    // looks it up and reports a wrong name.
    struct Case {
        int Type;
        QString Name;
        QString Message;
        const char* Focus;
    };
    // Each case breaks one rule only: the first has an offered type and a blank name, the second a
    // good name and a type without an item.
    const Case cases[] = {
        {stQualifying, QStringLiteral("   "), QStringLiteral("Please enter a stage name."), "edtName"},
        // A type the list does not offer leaves the choice empty.
        {stSecondDraw, QStringLiteral("Second"), QStringLiteral("Please select a stage type."), "cbType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Prompter->Messages.clear();
        TStage* stage = AddStage(c.Type, QStringLiteral("Before"));
        TfrmStageProperties dialog;
        // Shown first, because isVisible() below can prove that OK left the dialog open only if it
        // was open before.
        dialog.show();
        dialog.SetStage(stage);
        dialog.edtName->setText(c.Name);
        dialog.btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Message});
        // Only Messages is cleared between the cases, so the kind of the latest message is the
        // last element of Types.
        EXPECT_EQ(Prompter.P->Types.back(), TMsgDlgType::mtError);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(&dialog, c.Focus));
        // In the second case the typed name was valid, yet it is not stored either: both checks
        // come before the first write to the stage.
        EXPECT_EQ(stage->FName, QStringLiteral("Before"));
        EXPECT_TRUE(Log.isEmpty());
    }
}

// --- prize money

TEST_F(SetupTest, PrizeMoneyReadsTheLocaleAndStoresWhatItCannotReadAsZero)
{
    // Dutch writes a decimal comma and groups thousands with a dot. It is set before the dialog is
    // built, so showing and reading the amounts both follow it.
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    TEventPrizeMoney* prize = T->EventPrizeMoneys->Add();
    // The raw value counts ten-thousandths: 25000 is 2.5 and is shown as "2,50", and the "1,5"
    // typed later is stored as 15000.
    prize->FAmount = Currency::FromRaw(25000);
    prize->FPosition1 = 5;
    prize->FPosition2 = 8;
    TfrmEventPrizeMoneyProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event Prize Money Properties"));
    dialog.SetEventPrizeMoney(prize);
    EXPECT_EQ(dialog.edtAmount->text(), QStringLiteral("2,50"));
    EXPECT_EQ(dialog.edtPosition1->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog.edtPosition2->text(), QStringLiteral("8"));

    dialog.edtAmount->setText(QStringLiteral("1,5"));
    dialog.edtPosition1->setText(QStringLiteral("3"));
    dialog.edtPosition2->setText(QStringLiteral("4"));
    // Button1 stores and leaves the dialog in use; Button3 further down stores and accepts.
    Child<QPushButton>(&dialog, "Button1")->click();
    EXPECT_EQ(prize->FAmount, Currency::FromRaw(15000));
    EXPECT_EQ(prize->FPosition1, 3);
    EXPECT_EQ(prize->FPosition2, 4);

    // Read as 1234.56789, which is 12345678.9 ten-thousandths and is rounded to 12345679.
    dialog.edtAmount->setText(QStringLiteral("1.234,56789"));
    Child<QPushButton>(&dialog, "Button1")->click();
    EXPECT_EQ(prize->FAmount, Currency::FromRaw(12345679));

    // Text that is no number and an empty field both become zero without a message, and the save
    // still takes place.
    dialog.edtAmount->setText(QStringLiteral("lots"));
    dialog.edtPosition1->setText(QString());
    dialog.edtPosition2->setText(QStringLiteral("x"));
    Child<QPushButton>(&dialog, "Button3")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prize->FAmount, Currency());
    EXPECT_EQ(prize->FPosition1, 0);
    EXPECT_EQ(prize->FPosition2, 0);
    EXPECT_EQ(Log, (QStringList{"SaveEventPrizeMoney", "SaveEventPrizeMoney", "SaveEventPrizeMoney"}));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

// --- event choice

class SelectEventTest : public SetupTest {
  protected:
    TEvent* AddEvent(const QString& name, int gameType, int gender)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = gameType;
        event->FGender = gender;
        return event;
    }
};

TEST_F(SelectEventTest, ListsTheEventsAnEntryOfTheSourceMayGoTo)
{
    // The order of adding is the order of the rows, and GetItem below counts on it: 2 is the
    // women's, 3 the boys' and 5 the girls' doubles.
    TEvent* ms = AddEvent(QStringLiteral("Men's Singles"), gtSingles, gdMen);
    TEvent* md = AddEvent(QStringLiteral("Men's Doubles"), gtDoubles, gdMen);
    AddEvent(QStringLiteral("Women's Doubles"), gtDoubles, gdWomen);
    AddEvent(QStringLiteral("Boys' Doubles"), gtDoubles, gdBoys);
    TEvent* xd = AddEvent(QStringLiteral("Mixed Doubles"), gtDoubles, gdMixed);
    AddEvent(QStringLiteral("Girls' Doubles"), gtDoubles, gdGirls);
    AddEvent(QStringLiteral("Open Doubles"), gtDoubles, gdAnyGender);
    TEvent* quad = AddEvent(QStringLiteral("Quad Doubles"), gtDoubles, gdQuad);

    struct Case {
        TEvent* Source;
        QStringList Listed;
    };
    // The game type must match first, so the singles source gets no doubles. Men then take men,
    // boys and any gender, mixed takes mixed and any gender, and quad takes every doubles event.
    // Without a source nothing is filtered out.
    const Case cases[] = {
        {md, {"Men's Doubles", "Boys' Doubles", "Open Doubles"}},
        {xd, {"Mixed Doubles", "Open Doubles"}},
        {quad,
         {"Men's Doubles", "Women's Doubles", "Boys' Doubles", "Mixed Doubles", "Girls' Doubles", "Open Doubles",
          "Quad Doubles"}},
        {ms, {"Men's Singles"}},
        {nullptr,
         {"Men's Singles", "Men's Doubles", "Women's Doubles", "Boys' Doubles", "Mixed Doubles", "Girls' Doubles",
          "Open Doubles", "Quad Doubles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source ? c.Source->FName.toStdString() : "none");
        TfrmSelectEvent dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Event"));
        // The source has to be set before FillEvents, which builds the rows from it.
        dialog.SourceEvent = c.Source;
        dialog.FillEvents();
        EXPECT_EQ(ColumnTexts(dialog.lvEvent, 0), c.Listed);
    }
    // Women and girls go together as men and boys do.
    TEvent* wd = T->Events->GetItem(2);
    EXPECT_TRUE(TfrmSelectEvent::EventFits(wd, T->Events->GetItem(5)));
    EXPECT_FALSE(TfrmSelectEvent::EventFits(wd, T->Events->GetItem(3)));
}

TEST_F(SelectEventTest, OkTakesTheSelectedRowAndStaysOpenWithoutOne)
{
    AddEvent(QStringLiteral("Men's Doubles"), gtDoubles, gdMen);
    TEvent* boys = AddEvent(QStringLiteral("Boys' Doubles"), gtDoubles, gdBoys);
    TfrmSelectEvent dialog;
    dialog.show();
    ASSERT_EQ(dialog.lvEvent->topLevelItemCount(), 2);
    // Makes sure that no row is selected, so that the click meets the empty case: Event stays null
    // and the dialog stays open.
    dialog.lvEvent->clearSelection();
    dialog.Button1->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Event, nullptr);

    // The search box selects the first row whose caption starts with the text, ignoring case.
    dialog.LVSearchEdit1->setText(QStringLiteral("boy"));
    ASSERT_EQ(dialog.lvEvent->selectedItems().size(), 1);
    EXPECT_EQ(dialog.lvEvent->selectedItems().front()->text(0), QStringLiteral("Boys' Doubles"));
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Event, boys);
}

TEST_F(SelectEventTest, ADoubleClickChoosesAndTheRowsShowTheEventStatus)
{
    TEvent* men = AddEvent(QStringLiteral("Men's Doubles"), gtDoubles, gdMen);
    men->FEventStatus = esNoDraws;
    TImageList images;
    // Each picture has its own number as its red value, so the colour read back from a row's icon
    // tells which picture was used: red 114 is picture 114.
    for (int i = 0; i <= 120; ++i) {
        QPixmap picture(16, 16);
        picture.fill(QColor(i, 0, 0));
        images.Add(picture);
    }
    TfrmSelectEvent dialog;
    dialog.Images = &images;
    dialog.show();
    QTreeWidgetItem* row = dialog.lvEvent->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(114, 0, 0));
    // The signal is emitted directly, without the mouse press that would select the row. The
    // choice is taken from the selection and not from the row passed along, so nothing is chosen
    // yet.
    emit dialog.lvEvent->itemDoubleClicked(row, 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // nothing was selected yet
    SelectRow(dialog.lvEvent, 0);
    emit dialog.lvEvent->itemDoubleClicked(row, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Event, men);
}

} // namespace

namespace {
TEST(SetupHelpTest, TheEventDialogsCarryTheirHelpContexts)
{
    // No tournament is made for this test, so the three dialogs must be constructible without one.
    TfrmStageProperties stage;
    TfrmEventPrizeMoneyProperties prize;
    TfrmSelectEvent select;
    EXPECT_EQ(HelpContextOf(&stage), 6006);
    EXPECT_EQ(HelpContextOf(&prize), 11200);
    EXPECT_EQ(HelpContextOf(&select), 9600);
}
} // namespace
