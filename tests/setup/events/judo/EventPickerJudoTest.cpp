// The judo age-class picker: one row per age class of the event list, and on OK a division per ticked age
// class (the existing one of its gender and ages when there is one) with a weight category per list row.
#include "setup/events/judo/EventPickerJudo.h"
#include "tests/setup/events/judo/JudoFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Weights, ages and the contest time are per row, but EventType is fixed at 1, the value the OK
// test expects back on the division and on each of its categories.
TEventCandidate Row(const char* caption, int gender, int minAge, int maxAge, int minWeight, int maxWeight,
                    int contestTime)
{
    TEventCandidate c;
    c.Caption = QLatin1String(caption);
    c.Gender = gender;
    c.EventType = 1;
    c.MinAge = minAge;
    c.MaxAge = maxAge;
    c.MinWeight = minWeight;
    c.MaxWeight = maxWeight;
    c.ContestTime = contestTime;
    return c;
}

// Two age classes as the federation's list gives them: one caption per age class on each of its rows.
std::vector<TEventCandidate> AgeClassRows()
{
    // A 0 stands for a bound that is not set. The boys' rows give under 30, 30 to 34 and over 34;
    // the third spells its caption in lower case to test the grouping. The two Dames rows differ
    // in contest time, 4 and 5, so a test can tell the age class's value from the row's own.
    return {Row("Jongens -13", 1, 0, 12, 0, 30, 2), Row("Jongens -13", 1, 0, 12, 30, 34, 2),
            Row("jongens -13", 1, 0, 12, 34, 0, 2), Row("Dames", 2, 18, 0, 0, 0, 4), Row("Dames", 2, 18, 0, 0, 52, 5)};
}

class EventPickerJudoTest : public JudoFileTest {
  protected:
    // The dialog is never run modally: tests click its buttons and then read result(). The source
    // is a callable, so a test can pass its own in place of AgeClassRows and see whether the
    // dialog calls it.
    std::unique_ptr<TfrmPickEventJudo> Open(const TEventListSource& source = AgeClassRows)
    {
        return std::make_unique<TfrmPickEventJudo>(nullptr, &FTournament, nullptr, source);
    }
    // The row counts age classes, not event rows: with the default source 0 is Jongens -13 and 1
    // is Dames. There is no range check, and topLevelItem returns null for a row that does not
    // exist.
    static void Tick(TfrmPickEventJudo& dialog, int row)
    {
        dialog.lvEvent->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
};

TEST_F(EventPickerJudoTest, ListsEachCaptionOnceWithTheValuesOfItsFirstRow)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Categories"));
    EXPECT_EQ(HelpContextOf(dialog.get()), 11020);
    EXPECT_EQ(dialog->edtFee->text(), AmountToText(Currency(0)));
    QStringList headers;
    for (int column = 0; column < dialog->lvEvent->columnCount(); ++column)
        headers << dialog->lvEvent->headerItem()->text(column);
    EXPECT_EQ(headers, QStringList({"Name", "Gender", "Min", "Max", "Contest Time"}));
    // "jongens -13" is the same caption apart from case.
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 0), QStringList({"Jongens -13", "Dames"}));
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 1), QStringList({"Men", "Women"}));
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 2), QStringList({"", "18"})) << "no age shows empty";
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 3), QStringList({"12", ""}));
    EXPECT_EQ(ColumnTexts(dialog->lvEvent, 4), QStringList({"2", "4"})) << "the first row's contest time";
    const QTreeWidgetItem* ladies = dialog->lvEvent->topLevelItem(1);
    EXPECT_EQ(ladies->checkState(0), Qt::Unchecked);
    // The numbers sit in the item data beside the displayed text. That matters for a bound that is
    // not set: the maximum age shows as an empty text but still reads as 0 here.
    EXPECT_EQ(ladies->data(JudoPickerGenderColumn, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(ladies->data(JudoPickerMinAgeColumn, Qt::UserRole).toInt(), 18);
    EXPECT_EQ(ladies->data(JudoPickerMaxAgeColumn, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(ladies->data(JudoPickerContestTimeColumn, Qt::UserRole).toInt(), 4);
}

TEST_F(EventPickerJudoTest, OtherOrganisationsGetAnEmptyListWithoutReadingTheEventList)
{
    for (int organization : {0, 92, 104}) {
        FTournament.FOrganization = organization;
        bool read = false;
        // The lambda stands in for the event list and only records that it was called. It holds
        // read by reference, which works because the dialog is declared after read and so is
        // destroyed first in each pass.
        auto dialog = Open([&] {
            read = true;
            return AgeClassRows();
        });
        EXPECT_EQ(dialog->lvEvent->topLevelItemCount(), 0) << organization;
        EXPECT_FALSE(read) << organization;
    }
    // The counter-check: the same fixture lists its two age classes once the organisation is 93,
    // so the empty lists above come from the organisation and not from the rows.
    FTournament.FOrganization = 93;
    EXPECT_EQ(Open()->lvEvent->topLevelItemCount(), 2);
}

TEST_F(EventPickerJudoTest, OkMakesADivisionPerTickedAgeClassWithAWeightCategoryPerRow)
{
    auto dialog = Open();
    Tick(*dialog, 0);
    Tick(*dialog, 1);
    dialog->edtFee->setText(QStringLiteral("12"));
    dialog->Button1->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(QLatin1Char('|')).toStdString();

    // From here on everything is looked up again by name, so the checks do not lean on objects
    // held from before Reopen.
    Reopen();
    ASSERT_EQ(FTournament.Leagues->Count(), 2);
    const TLeague* boys = FTournament.Leagues->ItemByName(QStringLiteral("Jongens -13"));
    ASSERT_NE(boys, nullptr);
    EXPECT_EQ(boys->FGender, 1);
    EXPECT_EQ(boys->FEventType, 1);
    EXPECT_EQ(boys->FMinAge, 0);
    EXPECT_EQ(boys->FMaxAge, 12);
    EXPECT_EQ(boys->FFee, Currency(12));
    EXPECT_EQ(boys->FContestTime, 2);
    // Each text is the category's name followed by its minimum and maximum. The row 0, 30 becomes
    // "-30 kg", 30, 34 becomes "30-34 kg" and 34, 0 becomes "+34 kg".
    EXPECT_EQ(Weights(QStringLiteral("Jongens -13")), QStringList({"-30 kg 0-30", "30-34 kg 30-34", "+34 kg 34-0"}));
    // A row without weights gives a category without a name.
    EXPECT_EQ(Weights(QStringLiteral("Dames")), QStringList({" 0-0", "-52 kg 0-52"}));
    // Three boys' rows plus two Dames rows.
    ASSERT_EQ(FTournament.Events->Count(), 5);
    for (const TEvent* event : *FTournament.Events) {
        EXPECT_EQ(event->FEventType, 1);
        // Gender and ages are compared with the event's own division, so one loop covers both age
        // classes.
        EXPECT_EQ(event->FGender, event->FLeague->FGender);
        EXPECT_EQ(event->FMinAge, event->FLeague->FMinAge);
        EXPECT_EQ(event->FMaxAge, event->FLeague->FMaxAge);
        EXPECT_EQ(event->FFee, Currency(12));
        EXPECT_FALSE(event->FStages->IsEmpty()) << "the fixed stages are made";
    }
    const TEvent* last = FTournament.Leagues->ItemByName(QStringLiteral("Dames"))->FEvents->GetEvent(1);
    EXPECT_EQ(last->FContestTime, 5) << "each category keeps its own row's contest time";
}

TEST_F(EventPickerJudoTest, AnExistingDivisionOfTheSameGenderAndAgesTakesTheWeightsWithItsOwnFee)
{
    // The name differs from the picked caption on purpose: the match has to come from gender 1 and
    // ages 0 to 12 alone. The last argument is the fee, 7.
    TLeague* existing = AddLeague(QStringLiteral("My boys"), 1, 0, 12, 7);
    // A near miss that differs in the maximum age only, 14 instead of 12. It must not receive the
    // weights.
    AddLeague(QStringLiteral("Other ages"), 1, 0, 14, 9);
    auto dialog = Open();
    Tick(*dialog, 0);
    // 25 differs from both existing fees, so a category that took the typed fee would show up in
    // the loop below.
    dialog->edtFee->setText(QStringLiteral("25"));
    dialog->Button1->click();
    EXPECT_EQ(FTournament.Leagues->Count(), 2) << "no new division";
    EXPECT_EQ(existing->FEvents->Count(), 3);
    for (const TEvent* event : *existing->FEvents)
        EXPECT_EQ(event->FFee, Currency(7)) << event->FName.toStdString();
    EXPECT_EQ(existing->FName, QStringLiteral("My boys"));
}

TEST_F(EventPickerJudoTest, PickingAnAgeClassTwiceMakesItsWeightsTwice)
{
    // The first pass creates the division; the second finds it by gender and ages, so there is
    // still one division. Its categories are not compared with those already there, so each row is
    // added again.
    for (int time = 0; time < 2; ++time) {
        auto dialog = Open();
        Tick(*dialog, 1);
        dialog->Button1->click();
    }
    EXPECT_EQ(FTournament.Leagues->Count(), 1);
    // The equal categories stand side by side, so this is not the order of adding, which would
    // alternate between the two.
    EXPECT_EQ(Weights(QStringLiteral("Dames")), QStringList({" 0-0", " 0-0", "-52 kg 0-52", "-52 kg 0-52"}));
}

TEST_F(EventPickerJudoTest, AFeeThatIsNoAmountKeepsTheDialogOpenAndAddsNothing)
{
    auto dialog = Open();
    // A ticked row is needed for the zero counts at the end to mean something, since without one
    // OK adds nothing anyway.
    Tick(*dialog, 0);
    for (const char* fee : {"abc", ""}) {
        // Both fees are tried on the same open dialog. Clearing the messages lets each pass expect
        // exactly one; Types is not cleared, which is why its last entry is checked.
        Prompter->Messages.clear();
        dialog->edtFee->setText(QLatin1String(fee));
        dialog->Button1->click();
        EXPECT_EQ(Prompter->Messages, QStringList({"Invalid amount entered"})) << fee;
        EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtError);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
    }
    EXPECT_EQ(FTournament.Leagues->Count(), 0);
    EXPECT_EQ(FTournament.Events->Count(), 0);
}

TEST_F(EventPickerJudoTest, NothingTickedAddsNothingAndCloses)
{
    auto dialog = Open();
    // The fee is left as the dialog filled it in, the text of amount 0, and that passes the amount
    // check.
    dialog->Button1->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FTournament.Leagues->Count(), 0);
    EXPECT_EQ(FTournament.Events->Count(), 0);
}

} // namespace
