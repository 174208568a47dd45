/*
 * Drives the event properties dialog against a tournament and its file, and checks what the user
 * sees, what reaches the event object and what reaches the database. Nearly every test sets
 * organisation, edition, settings and records first, then opens the dialog, edits its controls and
 * presses Apply or OK. Confirmation is all or nothing: a refused check leaves object, file and
 * change log alone. Stages, prize money lines and availability have their own paths, with nested
 * dialogs answered by callbacks and questions answered through the recording Prompter.
 */
#include "controls/AvailabilityGrid.h"
#include "database/DatamodSettings.h"
#include "setup/EventPrizeMoneyProperties.h"
#include "setup/SelectEvent.h"
#include "setup/StageProperties.h"
#include "tests/setup/events/EventDialogFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class EventPropertiesTest : public EventDialogTest {
  protected:
    // Edition 0 is the default of these tests. Those that need another one open a ScopedEdition of
    // their own inside the body.
    ScopedEdition General{0};

    // Count takes a table name with an optional where clause, so the condition can be passed along
    // with the table.
    int StagesInFile() { return Count(QStringLiteral("stage where event = %1").arg(Event->ID())); }
    // Returns the stored text as it is. The test compares it before and after, so no currency
    // conversion can hide a change.
    QString FeeInFile()
    {
        return Scalar(QStringLiteral("select fee from event where id = %1").arg(Event->ID())).toString();
    }
};

// --- confirmation

TEST_F(EventPropertiesTest, ConfirmationRefusesInOrderAndChangesNothingUntilAllChecksPass)
{
    FTournament.FOrganization = 72; // a grading is required there
    Event->FFee = Currency::FromDouble(5);
    Event->FGrading = 0;
    // Puts the starting fee into the file, so that the later comparison has a stored value to
    // compare with.
    Event->Save();
    const QString feeBefore = FeeInFile();
    auto dialog = Open();
    dialog->show();
    EXPECT_EQ(dialog->edtFee->text(), QStringLiteral("5.00"));

    // All the faults are entered at once: a blank name, ages the wrong way round and no grading.
    // Each attempt can then show only the first fault left, which fixes the order of the checks.
    dialog->edtName->setText(QStringLiteral("   "));
    dialog->edtFee->setText(QStringLiteral("12.50"));
    dialog->edtMinAge->setValue(20);
    dialog->edtMaxAge->setValue(10);
    // Starts on a page that none of the checks belongs to, so each refusal has to switch pages
    // itself.
    dialog->PageControl1->setCurrentWidget(dialog->TabStages);

    // One attempt to confirm: Mend repairs the fault reported before, then the next message, page
    // and focus are expected. A null Focus means that the focus is not checked.
    struct Step {
        std::function<void()> Mend; // run before the attempt
        QString Message;
        QWidget* Focus;
        QWidget* Page;
    };
    // The order is name, fee, ages, grading. An empty fee and a negative one are both invalid; an
    // empty one is not read as zero. The last step sets the maximum age to 0, which passes with a
    // minimum of 20, so 0 means no upper limit.
    const Step steps[] = {
        {[] {}, QStringLiteral("Please enter an event name"), dialog->edtName, dialog->TabSheet1},
        {[&] {
             dialog->edtName->setText(QStringLiteral(" Open Singles "));
             dialog->edtFee->setText(QString());
         },
         QStringLiteral("Invalid amount entered"), dialog->edtFee, dialog->TabSheet1},
        {[&] { dialog->edtFee->setText(QStringLiteral("-1")); }, QStringLiteral("Invalid amount entered"),
         dialog->edtFee, dialog->TabSheet1},
        {[&] { dialog->edtFee->setText(QStringLiteral("12.50")); },
         QStringLiteral("The minimum age must be lower as the maximum age."), nullptr, dialog->TabSheet1},
        {[&] { dialog->edtMaxAge->setValue(0); }, QStringLiteral("Please set a grading for this event."),
         dialog->cbGrading, dialog->TabGrading},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Message.toStdString());
        // Cleared before each attempt, so that the comparison below also proves that a single
        // message appeared and the checks stopped there.
        Prompter->Messages.clear();
        step.Mend();
        dialog->btnOK->click();
        EXPECT_EQ(Prompter->Messages, QStringList{step.Message});
        EXPECT_EQ(Prompter.P->Types.back(), TMsgDlgType::mtError);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->PageControl1->currentWidget(), step.Page);
        if (step.Focus) {
            EXPECT_EQ(dialog->focusWidget(), step.Focus);
        }
        // Nothing reached the event or the file, the fee included.
        EXPECT_EQ(Event->FName, QStringLiteral("Men's Singles"));
        // In the last steps the box already holds a valid 12.50, yet the event must keep 5 because
        // a later check fails. Storing each field as soon as it passes would break this.
        EXPECT_EQ(Event->FFee, Currency::FromDouble(5));
        EXPECT_EQ(Event->FMinAge, 0);
        EXPECT_EQ(FeeInFile(), feeBefore);
        EXPECT_TRUE(EditLogRows().isEmpty());
    }
    Prompter->Messages.clear();
    dialog->cbGrading->setCurrentIndex(dialog->cbGrading->findText(QStringLiteral("Provincial")));
    dialog->btnOK->click();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The name was typed with a blank on either side and is stored trimmed.
    EXPECT_EQ(Event->FName, QStringLiteral("Open Singles"));
    EXPECT_EQ(Event->FFee, Currency::FromDouble(12.5));
    EXPECT_EQ(Event->FMinAge, 20);
    EXPECT_EQ(Event->FGrading, 4);
    EXPECT_EQ(Scalar(QStringLiteral("select name from event where id = %1").arg(Event->ID())).toString(),
              QStringLiteral("Open Singles"));
}

TEST_F(EventPropertiesTest, TheFeeIsReadInTheUsersLocale)
{
    // Set before Open, since the dialog already formats the fee when it loads the event.
    ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Event->FFee = Currency::FromDouble(7.5);
    auto dialog = Open();
    EXPECT_EQ(dialog->edtFee->text(), QStringLiteral("7,50"));
    // In Dutch notation the dot groups thousands and the comma starts the decimals, so this is
    // 1234.5. Read in English notation it would not be.
    dialog->edtFee->setText(QStringLiteral("1.234,5"));
    dialog->btnApply->click();
    EXPECT_EQ(Event->FFee, Currency::FromDouble(1234.5));
}

// --- the General page

TEST_F(EventPropertiesTest, GendersAndTypesFollowTheEditionOrganisationAndSport)
{
    // The expected texts are full lists in order. The indexes used elsewhere, such as 1 for Women,
    // depend on that order.
    struct Case {
        int Edition;
        int Organization;
        TSport Sport;
        QStringList Genders;
        QStringList Types;
    };
    const QStringList five{"Men", "Women", "Mixed", "Boys", "Girls"};
    const QStringList both{"Singles", "Doubles"};
    // Organisations 31 and 85 lose "Any Gender" in edition 0, while 72 gains "Quad". Edition 7
    // offers both even for 31, so the edition overrides the organisation there. Judo drops
    // "Doubles".
    const Case cases[] = {
        {0, 0, 0, five + QStringList{"Any Gender"}, both},
        {0, 31, 0, five, both},
        {0, 85, 0, five, both},
        {0, 72, 0, five + QStringList{"Any Gender", "Quad"}, both},
        {7, 31, 0, five + QStringList{"Any Gender", "Quad"}, both},
        {0, 0, spJudo, five + QStringList{"Any Gender"}, {"Singles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Edition << '/' << c.Organization << '/' << c.Sport);
        ScopedEdition edition(c.Edition);
        FTournament.FOrganization = c.Organization;
        FTournament.FSport = c.Sport;
        auto dialog = Open();
        EXPECT_EQ(ItemTexts(dialog->cbGender), c.Genders);
        EXPECT_EQ(ItemTexts(dialog->cbType), c.Types);
        EXPECT_EQ(dialog->edtMinWeight->isVisibleTo(dialog->TabSheet1), c.Sport == spJudo);
    }
}

// An empty selection means that the stored value is not on offer, not that the user cleared it. OK
// must therefore leave such a field alone.
TEST_F(EventPropertiesTest, AValueTheListsDoNotOfferShowsNothingAndIsKept)
{
    FTournament.FOrganization = 31;
    TPlayerLevel* other = FTournament.PlayerLevels->Add();
    other->FName = QStringLiteral("Other type");
    // The level box offers type 2 here, so this level of type 3 is missing from the list although
    // the event uses it.
    other->FLevelType = 3;
    TPlayerLevel* level = FTournament.PlayerLevels->Add();
    level->FName = QStringLiteral("A");
    level->FLevelType = 2;
    Event->FGender = gdAnyGender;
    Event->FMaxLevel = other;
    auto dialog = Open();
    EXPECT_EQ(ItemTexts(dialog->cbLevel), (QStringList{"<None>", "A"}));
    EXPECT_EQ(dialog->cbGender->currentIndex(), -1);
    EXPECT_EQ(dialog->cbLevel->currentIndex(), -1);
    dialog->btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Event->FGender, int(gdAnyGender));
    EXPECT_EQ(Event->FMaxLevel, other);

    auto again = Open();
    // Index 0 is "<None>", so 1 is level "A"; in the gender box index 1 is Women. A real choice
    // does replace the kept values.
    again->cbLevel->setCurrentIndex(1);
    again->cbGender->setCurrentIndex(1);
    again->btnApply->click();
    EXPECT_EQ(Event->FMaxLevel, level);
    EXPECT_EQ(Event->FGender, int(gdWomen));
}

// Runs the same edits with both switches off and on, because hidden controls can still hold values
// and Apply has to know which of them to ignore.
TEST_F(EventPropertiesTest, TheProfileSwitchesShowParaClassesAndEntryLimits)
{
    TParaClass* paraClass = FTournament.ParaClasses->Add();
    paraClass->FName = QStringLiteral("Class 1");
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        UseParaClasses = on;
        UseOnlineEntryLimits = on;
        // Set again in each pass, so that the values expected with the switches off are known.
        Event->FMaxOnlineEntries = 32;
        Event->FMaxReserveEntries = 5;
        auto dialog = Open();
        EXPECT_EQ(dialog->cbParaClass->isVisibleTo(dialog->TabSheet1), on);
        EXPECT_EQ(dialog->edtMaxEntries->isVisibleTo(dialog->TabSheet1), on);
        EXPECT_EQ(dialog->chkReserveList->isVisibleTo(dialog->TabSheet1), on);
        EXPECT_EQ(ItemTexts(dialog->cbParaClass), (QStringList{"<None>", "Class 1"}));
        if (on) {
            EXPECT_EQ(dialog->edtMaxEntries->value(), 32);
            EXPECT_TRUE(dialog->chkReserveList->isChecked());
        }
        // These edits are made even when the controls are hidden. With the switch off, 16 must not
        // replace the stored 32.
        dialog->edtMaxEntries->setValue(16);
        dialog->chkReserveList->setChecked(true);
        dialog->cbParaClass->setCurrentIndex(1);
        dialog->btnApply->click();
        EXPECT_EQ(Event->FMaxOnlineEntries, on ? 16 : 32);
        // The reserve list is only a check box, so confirming it checked stores 9999 in place of
        // the earlier 5.
        EXPECT_EQ(Event->FMaxReserveEntries, on ? 9999 : 5);
        // Unlike the limits, the para class is stored in both passes, whether its box is shown or
        // not.
        EXPECT_EQ(Event->FParaClass, paraClass);
    }
}

// Edition 6 hides the level, age and fee fields and locks name, gender and type; the second half
// opens the same event in edition 0 for contrast.
TEST_F(EventPropertiesTest, TheFederationEditionsHideTheLimitsAndLockTheIdentity)
{
    ScopedEdition seniors(6);
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Event Properties"));
    EXPECT_EQ(HelpContextOf(dialog.get()), 11020);
    // The list type is spelled out because the controls are of different classes and no common
    // type could be deduced from them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{dialog->cbLevel, dialog->edtMinAge, dialog->edtMaxAge,
                                                           dialog->edtFee, dialog->lblFee})
        EXPECT_FALSE(hidden->isVisibleTo(dialog->TabSheet1)) << hidden->objectName().toStdString();
    EXPECT_EQ(dialog->lblSeparateSeeding->text(), QStringLiteral("Qual. Event:"));
    for (QWidget* locked : std::initializer_list<QWidget*>{dialog->edtName, dialog->cbGender, dialog->cbType})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_FALSE(PageShown(*dialog, dialog->tabAvailability));
    EXPECT_TRUE(PageShown(*dialog, dialog->TabStages));

    // Lies over the edition set above. Locals end in reverse order, so this one is undone before
    // the outer one.
    ScopedEdition general(0);
    auto plain = Open();
    EXPECT_EQ(plain->lblSeparateSeeding->text(), QStringLiteral("Sep. Seeding:"));
    EXPECT_TRUE(plain->edtName->isEnabled());
    EXPECT_TRUE(PageShown(*plain, plain->tabAvailability));
    EXPECT_FALSE(PageShown(*plain, plain->TabPrizeMoney));
    EXPECT_FALSE(PageShown(*plain, plain->tabDates));
    EXPECT_EQ(plain->PageControl1->currentWidget(), plain->TabSheet1);
}

// Two separate locks are tested. A record locks the fields of its own event and is judged anew at
// each SetEvent; the link setting locks them for every event the dialog shows.
TEST_F(EventPropertiesTest, TheLtaLinkLocksForTheDialogsLifeAnInformationRecordPerEvent)
{
    FTournament.FOrganization = 104;
    TEvent* downloaded = AddEvent(QStringLiteral("Downloaded"));
    downloaded->SetTournamentInformation(FTournament.TournamentInformations->Add());
    auto dialog = Open(downloaded);
    // The name is made read-only while the other fields are disabled, so the two kinds of control
    // need different checks.
    EXPECT_TRUE(dialog->edtName->isReadOnly());
    EXPECT_FALSE(dialog->cbGender->isEnabled());
    EXPECT_FALSE(dialog->edtMinAge->isEnabled());
    EXPECT_TRUE(dialog->chkSeparateSeeding->isEnabled());
    // The next event has no record: its fields are free again.
    dialog->SetEvent(Event);
    EXPECT_FALSE(dialog->edtName->isReadOnly());
    EXPECT_TRUE(dialog->cbGender->isEnabled());
    EXPECT_TRUE(dialog->edtMinAge->isEnabled());

    // Has to be written before the next Open, which reads it and shows the notice.
    WriteSettingString(QStringLiteral("LTASiebelID"), QStringLiteral("A-17"));
    auto linked = Open();
    // The openings above showed no message, so the one expected here comes from the linked dialog.
    // The assertion also guards front() below.
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_TRUE(Prompter->Messages.front().startsWith(
        QStringLiteral("This tournament has been created by connecting to the LTA database.\r\nThis enables")));
    EXPECT_EQ(Prompter.P->Types.back(), TMsgDlgType::mtInformation);
    // Event has no record but stays locked here, in contrast to the unlinked dialog above. Only
    // the separate seeding box still depends on the record, and the fee stays editable.
    for (TEvent* event : {downloaded, Event}) {
        linked->SetEvent(event);
        EXPECT_TRUE(linked->edtName->isReadOnly());
        EXPECT_FALSE(linked->cbType->isEnabled());
        EXPECT_FALSE(linked->cbLevel->isEnabled());
        EXPECT_EQ(linked->chkSeparateSeeding->isEnabled(), event == downloaded);
        EXPECT_TRUE(linked->edtFee->isEnabled());
    }
}

// --- stages

TEST_F(EventPropertiesTest, StandardStagesCannotBeDeletedNorStagesInUse)
{
    // Joins the three stages the event starts with, so the list has four rows. A qualifying stage
    // may be deleted in principle, and the entry added next is what prevents it.
    TStage* qualifying = Event->AddStageType(stQualifying);
    TStageEntry* entry = FTournament.StageEntries->Add();
    entry->SetStage(qualifying);
    auto dialog = Open();
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 1), (QStringList{"Main Draw", "Qualifying", "Alternates", "Exclude"}));
    // Column 3 counts the entries; the 1 is the entry just placed in the qualifying stage.
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 3), (QStringList{"0", "1", "0", "0"}));
    const int before = StagesInFile();
    struct Case {
        int Row;
        QString Message;
    };
    // Rows 0, 2 and 3 are refused for their type and row 1 for its entry. Each refusal is a plain
    // message without a question, and the row stays.
    for (const Case& c : {Case{0, "This is a standard stage and it cannot be deleted."},
                          Case{2, "This is a standard stage and it cannot be deleted."},
                          Case{3, "This is a standard stage and it cannot be deleted."},
                          Case{1, "This stage has draws or entries, so it cannot be deleted."}}) {
        SCOPED_TRACE(c.Row);
        Prompter->Messages.clear();
        SelectRow(dialog->lvStages, c.Row);
        dialog->btnDeleteStage->click();
        EXPECT_EQ(Prompter->Messages, QStringList{c.Message});
        EXPECT_EQ(dialog->lvStages->topLevelItemCount(), 4);
    }
    EXPECT_EQ(Event->FStages->Count(), 4);
    EXPECT_EQ(StagesInFile(), before);
    // Unlinks the entry, so that it no longer refers to the stage when the fixture is taken down.
    entry->SetStage(nullptr);
}

// A main draw is a standard stage only while it is the last one. With two of them either may go,
// after a question.
TEST_F(EventPropertiesTest, OneOfTwoEmptyMainDrawsGoesAfterYes)
{
    TStage* second = Event->AddStageType(stMainDraw);
    auto dialog = Open();
    // Looks the row up by name instead of assuming a position. When nothing matches, value(0) is
    // null and the index becomes -1, which the assertion catches.
    const int row = dialog->lvStages->indexOfTopLevelItem(
        dialog->lvStages->findItems(second->FName, Qt::MatchExactly).value(0));
    ASSERT_GE(row, 0);
    SelectRow(dialog->lvStages, row);
    // A single answer is queued, so No applies to the first click only. The second click asks the
    // same question again and goes through.
    Prompter->Answers.push_back(mrNo);
    dialog->btnDeleteStage->click();
    EXPECT_EQ(Event->FStages->Count(), 4);
    dialog->btnDeleteStage->click();
    EXPECT_EQ(Prompter->Messages, (QStringList{"Are you sure you want to delete stage Main Draw #2?",
                                               "Are you sure you want to delete stage Main Draw #2?"}));
    EXPECT_EQ(Event->FStages->Count(), 3);
    EXPECT_EQ(dialog->lvStages->topLevelItemCount(), 3);
    EXPECT_EQ(StagesInFile(), 3);
    // The last main draw stays.
    Prompter->Messages.clear();
    // Row 0 is now the only main draw, so the refusal for standard stages applies to it again.
    SelectRow(dialog->lvStages, 0);
    dialog->btnDeleteStage->click();
    EXPECT_EQ(Prompter->Messages, QStringList{"This is a standard stage and it cannot be deleted."});
}

TEST_F(EventPropertiesTest, ANewQualifyingStageLandsRightAfterTheMainDraw)
{
    // Gives the event a stage between the main draw and the alternates. Appending the new stage,
    // or placing it just before the alternates, would then give a wrong order.
    Event->AddStageType(stLuckyLosers);
    auto dialog = Open();
    ASSERT_EQ(ColumnTexts(dialog->lvStages, 1), (QStringList{"Main Draw", "Lucky Losers", "Alternates", "Exclude"}));
    // The click blocks in the nested dialog, so the second callback has to fill it in and close
    // it. The result tells whether a dialog of that name came up at all.
    const bool opened = WithModalDialog("frmStageProperties", [&] { dialog->btnAddStage->click(); },
                                        [](QDialog* d) {
                                            auto* stage = static_cast<TfrmStageProperties*>(d);
                                            stage->edtName->setText(QStringLiteral("Qualifying"));
                                            // The type is chosen by its stored value, so the test
                                            // does not depend on the order of the box.
                                            stage->cbType->setCurrentIndex(stage->cbType->findData(int(stQualifying)));
                                            stage->btnOK->click();
                                        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 1),
              (QStringList{"Main Draw", "Qualifying", "Lucky Losers", "Alternates", "Exclude"}));
    // The new row becomes the current one, which the move buttons below need as their starting
    // point.
    EXPECT_EQ(dialog->lvStages->currentItem()->text(0), QStringLiteral("Qualifying"));
    EXPECT_TRUE(dialog->lvStages->currentItem()->isSelected());
    EXPECT_EQ(StagesInFile(), 5);
    // Moving it up and down again.
    dialog->btnStageUpClick();
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 0).value(0), QStringLiteral("Qualifying"));
    dialog->btnStageUpClick(); // the first row stays
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 0).value(0), QStringLiteral("Qualifying"));
    // Brings the stage back from row 0 to row 1. The selection has to move along with it, or the
    // next click would move another stage.
    dialog->btnStageDownClick();
    EXPECT_EQ(ColumnTexts(dialog->lvStages, 0).value(1), QStringLiteral("Qualifying"));
    EXPECT_EQ(dialog->lvStages->currentItem()->text(0), QStringLiteral("Qualifying"));
}

// A new stage or prize money line exists while its dialog is open, so cancelling has to remove it
// from the tournament's list, the event's list, the file and the view.
TEST_F(EventPropertiesTest, AddThenCancelLeavesNoStageAndNoPrizeMoneyLine)
{
    // This organisation shows the prize money page, which organisation 0 hides.
    FTournament.FOrganization = 31;
    auto dialog = Open();
    EXPECT_TRUE(PageShown(*dialog, dialog->TabPrizeMoney));
    const int stages = FTournament.Stages->Count();
    ASSERT_TRUE(WithModalDialog("frmStageProperties", [&] { dialog->btnAddStage->click(); },
                                [](QDialog* d) { d->reject(); }));
    EXPECT_EQ(FTournament.Stages->Count(), stages);
    EXPECT_EQ(Event->FStages->Count(), 3);
    EXPECT_EQ(StagesInFile(), 3);
    EXPECT_EQ(dialog->lvStages->topLevelItemCount(), 3);

    // Apply inside the line's dialog does not keep it when that dialog is cancelled.
    ASSERT_TRUE(WithModalDialog("frmEventPrizeMoneyProperties", [&] { dialog->btnAddPrizeMoney->click(); },
                                [](QDialog* d) {
                                    auto* line = static_cast<TfrmEventPrizeMoneyProperties*>(d);
                                    line->edtAmount->setText(QStringLiteral("100"));
                                    line->edtPosition1->setText(QStringLiteral("1"));
                                    // Apply is pressed before the cancel on purpose, so that the
                                    // line has been confirmed once and still has to disappear.
                                    line->btnApply->click();
                                    line->reject();
                                }));
    EXPECT_EQ(FTournament.EventPrizeMoneys->Count(), 0);
    EXPECT_EQ(Event->FEventPrizeMoneys->Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("eventprizemoney")), 0);
    EXPECT_EQ(dialog->lvPrizeMoney->topLevelItemCount(), 0);

    ASSERT_TRUE(WithModalDialog("frmEventPrizeMoneyProperties", [&] { dialog->btnAddPrizeMoney->click(); },
                                [](QDialog* d) {
                                    auto* line = static_cast<TfrmEventPrizeMoneyProperties*>(d);
                                    line->edtAmount->setText(QStringLiteral("250"));
                                    // The two positions form a range, shown in one column as
                                    // "5/8".
                                    line->edtPosition1->setText(QStringLiteral("5"));
                                    line->edtPosition2->setText(QStringLiteral("8"));
                                    line->btnOK->click();
                                }));
    ASSERT_EQ(Event->FEventPrizeMoneys->Count(), 1);
    EXPECT_EQ(ColumnTexts(dialog->lvPrizeMoney, 1), QStringList{"5/8"});
    EXPECT_TRUE(dialog->lvPrizeMoney->currentItem()->isSelected());
    // Deleting a line asks no question, as the empty message list at the end confirms.
    dialog->btnDeletePrizeMoney->click();
    EXPECT_EQ(Event->FEventPrizeMoneys->Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("eventprizemoney")), 0);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

// --- availability

TEST_F(EventPropertiesTest, SavingTheGridDeletesClearedDaysAndCreatesMarkedOnes)
{
    // The days start on 1 June 2026, so the third is 3 June, the date expected for the new record
    // below.
    AddDays(3);
    TAvailability* first = FTournament.Availabilities->Add();
    // Type 4 together with the event's ID ties the record to this event; the query further down
    // uses the same pair.
    first->FObjectType = 4;
    first->FObjectID = Event->ID();
    first->FDate = EncodeDate(2026, 6, 1);
    first->AvailabilityBits.Set(40);
    first->Save();
    // Save writes the row, and this call adds the record to the event's own list, which the next
    // assertion checks.
    first->LinkToObject();
    ASSERT_EQ(Event->FAvailability->Count(), 1);
    ASSERT_EQ(Count(QStringLiteral("availability")), 1);

    auto dialog = Open();
    TAvailabilityGrid* grid = dialog->AvailabilityGrid;
    // An unchanged grid stores nothing.
    dialog->btnApply->click();
    EXPECT_EQ(Count(QStringLiteral("availability")), 1);

    // The rectangle is left, top, right, bottom. Column 0 stands for the whole day and row 1 for
    // the first day. Marking it available clears the stored bit, and a record without bits is
    // deleted on Apply.
    grid->SetSelection(TGridRect{0, 1, 0, 1}); // the whole first day
    dialog->actAvailable->trigger();
    grid->SetSelection(TGridRect{1, 3, 1, 3}); // 7:00 on the third day
    dialog->actNotAvailable->trigger();
    EXPECT_TRUE(dialog->AvailabilityChanged);
    dialog->btnApply->click();
    EXPECT_FALSE(dialog->AvailabilityChanged);

    // One record went and one came, so the count is 1 as before. The date and the ID are what show
    // that it is a different record.
    ASSERT_EQ(Event->FAvailability->Count(), 1);
    TAvailability* created = Event->FAvailability->GetAvailability(0);
    EXPECT_EQ(created->FObjectType, 4);
    EXPECT_EQ(created->FObjectID, Event->ID());
    EXPECT_TRUE(IsSameDay(created->FDate, EncodeDate(2026, 6, 3)));
    EXPECT_FALSE(AvailabilityBitsEmpty(created->AvailabilityBits));
    EXPECT_EQ(FTournament.Availabilities->Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("availability")), 1);
    EXPECT_EQ(Count(QStringLiteral("availability where objecttype = 4 and objectid = %1").arg(Event->ID())), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select id from availability")).toInt(), created->ID());
}

// The copy replaces the contents of the grid, and the event's own records change only with Apply.
TEST_F(EventPropertiesTest, CopyFromTheSameEventChangesNothing)
{
    AddDays(1);
    TEvent* other = AddEvent(QStringLiteral("Women's Singles"));
    TAvailability* marked = FTournament.Availabilities->Add();
    marked->FObjectType = 4;
    marked->FObjectID = other->ID();
    marked->FDate = EncodeDate(2026, 6, 1);
    marked->AvailabilityBits.Set(50);
    marked->Save();
    marked->LinkToObject();
    auto dialog = Open();
    // Opens the selection dialog, picks a row and confirms it. The row is captured by value for
    // the callback, while the dialog is reached by reference.
    auto choose = [&](int row) {
        return WithModalDialog("frmSelectEvent", [&] { dialog->btnCopyFrom->click(); },
                               [row](QDialog* d) {
                                   auto* select = static_cast<TfrmSelectEvent*>(d);
                                   SelectRow(select->lvEvent, row);
                                   select->Button1Click();
                               });
    };
    ASSERT_TRUE(choose(0)); // the event itself
    EXPECT_FALSE(dialog->AvailabilityChanged);
    // Item 0 of the edit list is the first day, the only one in this test.
    EXPECT_TRUE(AvailabilityBitsEmpty(dialog->AvailabilityGrid->EditList.GetItem(0)->AvailabilityBits));
    ASSERT_TRUE(choose(1));
    EXPECT_TRUE(dialog->AvailabilityChanged);
    EXPECT_TRUE(dialog->AvailabilityGrid->EditList.GetItem(0)->AvailabilityBits.Get(50));
    dialog->btnApply->click();
    ASSERT_EQ(Event->FAvailability->Count(), 1);
    EXPECT_TRUE(Event->FAvailability->GetAvailability(0)->AvailabilityBits.Get(50));
    // The source event keeps its record: the marks are copied, not moved.
    EXPECT_EQ(other->FAvailability->Count(), 1);
}

// --- the change log

TEST_F(EventPropertiesTest, AChangedDescriptionWritesOneEditRowWithTheLoadedText)
{
    Event->FForeignID = QStringLiteral("F-9");
    auto dialog = Open();
    // Confirming without a change must not write a log row.
    dialog->btnApply->click();
    EXPECT_TRUE(EditLogRows().isEmpty());
    // The name is not part of the description: a rename alone is not logged.
    dialog->edtName->setText(QStringLiteral("Open Singles"));
    dialog->btnApply->click();
    EXPECT_TRUE(EditLogRows().isEmpty());

    dialog->edtMinAge->setValue(35);
    dialog->btnApply->click();
    ASSERT_EQ(EditLogRows().size(), 1);
    // The name in the row is the current one, already changed by the unlogged rename. The
    // properties are built from gender, type and limits, and the text from loading stands beside
    // them.
    EXPECT_EQ(EditLogRows().front(),
              QStringLiteral("EDIT Event\r\nID:%1\r\nName:Open Singles\r\nForeignID:F-9\r\nProperties:Men Singles "
                             "MinAge:35\r\nPrev Properties:Men Singles\r\n")
                  .arg(Event->ID()));
    // The loaded text stays the reference.
    dialog->edtMinAge->setValue(40);
    dialog->btnApply->click();
    ASSERT_EQ(EditLogRows().size(), 2);
    // The minimum age went from 35 to 40, but the earlier text is still the one without any age,
    // because Apply does not renew the reference.
    EXPECT_TRUE(EditLogRows().back().endsWith(QStringLiteral("Prev Properties:Men Singles\r\n")));
}

// --- walking the caller's list

TEST_F(EventPropertiesTest, PreviousAndNextApplyAndWalkTheCallersList)
{
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    // Declared before the dialog that points to it, so it is destroyed after the dialog.
    QTreeWidget list;
    for (TEvent* event : {Event, second}) {
        auto* item = new QTreeWidgetItem(&list, {event->FName});
        // The dialog finds the event of a row through this pointer. It is stored as void*, so the
        // reader has to ask for that same type.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(event)));
    }
    SelectRow(&list, 0);
    // Built by hand instead of through Open, because the list has to be attached as well.
    auto dialog = std::make_unique<TfrmEventProperties>();
    dialog->LV = &list;
    dialog->SetEvent(Event);

    dialog->edtName->setText(QStringLiteral("Men's Open"));
    // On the first row there is nowhere to go, but the edit is still applied. Previous and Next
    // confirm first and move afterwards.
    dialog->btnPrevious->click();
    EXPECT_EQ(Event->FName, QStringLiteral("Men's Open"));
    EXPECT_EQ(dialog->Event, Event);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));

    EXPECT_EQ(dialog->scNext->key(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(dialog->scPrevious->key(), QKeySequence(Qt::Key_PageUp));
    emit dialog->scNext->activated();
    EXPECT_EQ(dialog->Event, second);
    EXPECT_EQ(dialog->edtName->text(), QStringLiteral("Women's Singles"));
    // The caller's list follows the dialog, with the old row deselected.
    EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{list.topLevelItem(1)});
    dialog->btnNext->click(); // the last row stays
    EXPECT_EQ(dialog->Event, second);

    // A refused confirmation does not move.
    dialog->edtName->clear();
    dialog->btnPrevious->click();
    EXPECT_EQ(dialog->Event, second);
    EXPECT_EQ(Prompter->Messages, QStringList{"Please enter an event name"});
}

// --- dates

TEST_F(EventPropertiesTest, DatesShowTheEventsOrTheTournamentsDays)
{
    // This organisation shows the Dates page, which organisation 0 hides.
    FTournament.FOrganization = 99;
    AddDays(3);
    // Only the start date is set, so the two pairs of controls show both states. The end pair is
    // unchecked and disabled, and offers the last tournament day, 3 June.
    Event->FStartDate = EncodeDate(2026, 6, 2);
    auto dialog = Open();
    EXPECT_TRUE(PageShown(*dialog, dialog->tabDates));
    EXPECT_TRUE(dialog->chkStartDate->isChecked());
    EXPECT_EQ(dialog->dtpStartDate->date(), QDate(2026, 6, 2));
    EXPECT_TRUE(dialog->dtpStartDate->isEnabled());
    EXPECT_FALSE(dialog->chkEndDate->isChecked());
    EXPECT_EQ(dialog->dtpEndDate->date(), QDate(2026, 6, 3));
    EXPECT_FALSE(dialog->dtpEndDate->isEnabled());
    dialog->btnApply->click();
    EXPECT_EQ(Event->FStartDate, EncodeDate(2026, 6, 2));
    // A date that is only suggested must not be stored: unchecked means 0.
    EXPECT_EQ(Event->FEndDate, 0.0);

    dialog->chkStartDate->setChecked(false);
    // click() emits the clicked signal as a user would, which setChecked does not. The date field
    // has to become enabled in response.
    dialog->chkEndDate->click();
    EXPECT_TRUE(dialog->dtpEndDate->isEnabled());
    dialog->btnApply->click();
    EXPECT_EQ(Event->FStartDate, 0.0);
    EXPECT_EQ(Event->FEndDate, EncodeDate(2026, 6, 3));
}

// For this organisation the page holds entry and withdrawal dates with times, and starts locked.
// Start and end date have no visible check boxes and are taken from the tournament days.
TEST_F(EventPropertiesTest, TheLtaStoresEntryDatesWithTheirTimes)
{
    FTournament.FOrganization = 17;
    AddDays(2);
    Event->FEntryEndDate = EncodeDateTime(2026, 5, 20, 18, 30, 0, 0);
    Event->FLTAEntryRestrictions = 2;
    auto dialog = Open();
    EXPECT_TRUE(PageShown(*dialog, dialog->tabDates));
    EXPECT_FALSE(dialog->tabDates->isEnabled());
    EXPECT_FALSE(dialog->chkStartDate->isVisibleTo(dialog->tabDates));
    EXPECT_TRUE(dialog->dtpEntryEndDate->isVisibleTo(dialog->tabDates));
    EXPECT_EQ(dialog->edtEntryEndTime->text(), QStringLiteral("18:30"));
    // The event has no entry start, so its time shows as midnight.
    EXPECT_EQ(dialog->edtEntryStartTime->text(), QStringLiteral("00:00"));
    // The stored number is the position in the list: 0 is "None", 1 "Staged" and 2 "Weeklong".
    EXPECT_EQ(dialog->cbLTAEntryRestrictions->currentText(), QStringLiteral("Weeklong"));
    EXPECT_EQ(ItemTexts(dialog->cbLTAEntryRestrictions), (QStringList{"None", "Staged", "Weeklong", "County"}));
    emit dialog->scUnlock->activated();
    EXPECT_TRUE(dialog->tabDates->isEnabled());

    dialog->dtpWithdrawalDate->setDate(QDate(2026, 5, 25));
    // Date and time are separate controls and are joined on Apply: 25 May and 9:15 become one
    // value. A single digit for the hour is accepted.
    dialog->edtWithdrawalTime->setText(QStringLiteral("9:15"));
    // Text that is no time does not refuse the confirmation; the time part becomes 0.
    dialog->edtEntryStartTime->setText(QStringLiteral("late"));
    dialog->btnApply->click();
    EXPECT_EQ(Event->FEntryEndDate, EncodeDateTime(2026, 5, 20, 18, 30, 0, 0));
    EXPECT_EQ(Event->FWithdrawalDate, EncodeDateTime(2026, 5, 25, 9, 15, 0, 0));
    EXPECT_EQ(TimeOf(Event->FEntryStartDate), 0.0);
    // With two days from 1 June the event gets 1 and 2 June, although it had no dates of its own
    // and the boxes are hidden.
    EXPECT_EQ(Event->FStartDate, EncodeDate(2026, 6, 1));
    EXPECT_EQ(Event->FEndDate, EncodeDate(2026, 6, 2));
    EXPECT_EQ(Event->FLTAEntryRestrictions, 2);
}

} // namespace
