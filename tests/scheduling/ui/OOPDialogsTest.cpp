// The order-of-play dialogs: filling, conversion, the day's and a cell's properties, and the daily
// generation's settings and row filter.
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ColorChooser.h"
#include "scheduling/ui/ConvertOOP.h"
#include "scheduling/ui/FillOOP.h"
#include "scheduling/ui/GenerateTournamentSchedule.h"
#include "scheduling/ui/OOPProperties.h"
#include "tests/scheduling/ui/OOPDialogFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// Checks the order-of-play dialogs by the same round trip: a test prepares the model, hands it to
// a dialog, edits the fields, stores or confirms, and then reads back the model and the settings.
// Questions and refusals are caught in Prompts, which answers from a list the test sets
// beforehand. The dialogs write straight into the shared order of play and tournament, so within
// one test a later step or loop case starts from what the earlier one left.
class OOPDialogsTest : public OOPDialogTest {
  protected:
    static QTreeWidgetItem* CourtLine(const QTreeWidget* list, const TCourt* court)
    {
        // A line carries its court as an untyped pointer in the first column, so identity is
        // compared, not the name. Callers use the result at once, so the court they pass must be
        // in the list.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == court)
                return list->topLevelItem(i);
        return nullptr;
    }
};

TEST_F(OOPDialogsTest, FillKeepsRoundsBetweenAPlayersMatchesAndCountsWhatFindsNoCell)
{
    // Three rounds on three courts make nine cells. The two matches of Ames and eight others are
    // ten, so exactly one finds no place.
    Oop->FNumRounds = 3;
    TMatch* again = MatchInNewEvent(QStringLiteral("Doubles"), P1, 0);
    TfrmFillOOP dialog;
    dialog.OrderOfPlay = Oop;
    EXPECT_EQ(dialog.udRoundsBetweenMatches->value(), 1);
    EXPECT_EQ(dialog.cbLocation->itemText(0), QStringLiteral("<All>"));
    // Semi1 goes in first and takes round 1. With one round kept free between matches, the second
    // match of Ames can be no earlier than round 3.
    for (TMatch* m : {Semi1, again})
        dialog.MatchList->Add(m);
    for (int i = 0; i < 8; ++i)
        dialog.MatchList->Add(OtherMatch(QStringLiteral("E%1").arg(i)));
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(again->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Get(0)->RoundNr(), 1);
    EXPECT_EQ(again->FOrderOfPlayItems->Get(0)->RoundNr(), 3) << "two lines away from Ames's first match";
    EXPECT_EQ(Prompts->Messages, QStringList{"1 matches could not be scheduled with the current settings"});
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("RoundsBetweenMatches"), -1), 1);
}

TEST_F(OOPDialogsTest, ConversionRefusesAnHourOf25AndChangesNothing)
{
    // A time and a court make this match fit for conversion, so finding no cell for it afterwards
    // shows that the refusal came before any work.
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Semi1->SetCourt(Court1);
    Oop->FNumRounds = 6;
    TfrmConvertOOP dialog;
    EXPECT_EQ(dialog.Time1->text(), QStringLiteral("08:00"));
    EXPECT_EQ(dialog.Time2->text(), QStringLiteral("23:59"));
    EXPECT_EQ(dialog.lvCourt->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.cbTime->count(), 4);
    dialog.Time2->setText(QStringLiteral("25:00"));
    // The return value -1 reports the refusal; the rounds and cells checked below must be as they
    // were.
    EXPECT_EQ(dialog.btnDoItClick(), -1);
    EXPECT_EQ(Prompts->Messages, QStringList{"Not a valid time"});
    EXPECT_EQ(Oop->FNumRounds, 6);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 0);
}

TEST_F(OOPDialogsTest, LoweringTheRoundsBelowAUsedLineAsksAndYesDropsTheCells)
{
    Oop->FNumRounds = 6;
    // Round 5 lies beyond the new limit of 4, while the cell in round 1 lies within it and must
    // survive.
    Place(5, Court2, Semi1);
    TOrderOfPlayItem* low = Place(1, Court1, Semi2);
    // No has to come first: it leaves six rounds and the cell in place, so the second case meets
    // the same question. After Yes there would be nothing left to ask about.
    const struct {
        int answer;
        bool stored;
    } cases[] = {{mrNo, false}, {mrYes, true}};
    for (const auto& c : cases) {
        Prompts->Messages.clear();
        Prompts->Answers = {c.answer};
        TfrmOOPProperties dialog;
        dialog.SetOOP(Oop);
        dialog.udRounds->setValue(4);
        EXPECT_EQ(dialog.Store(), c.stored);
        ASSERT_EQ(Prompts->Messages.size(), 1);
        EXPECT_TRUE(Prompts->Messages[0].startsWith(QStringLiteral("Rounds higher than 4 still has matches")));
        EXPECT_EQ(Oop->FNumRounds, c.stored ? 4 : 6);
    }
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 0) << "the cell beyond the last line is gone";
    // Comparing pointers shows that the cell is the same object, not a new one made in its place.
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Court1, 1), low);
}

TEST_F(OOPDialogsTest, UncheckingAUsedCourtAsksAndNoKeepsIt)
{
    Place(1, Court2, Semi1);
    Semi1->SetCourt(Court2);
    Oop->FReleased = 0;
    // A fixed clock makes the release moment exact, so it can be compared for equality.
    ScopedClock clock(QDateTime(QDate(2026, 4, 30), QTime(18, 15)));
    TfrmOOPProperties dialog;
    dialog.SetOOP(Oop);
    EXPECT_EQ(Oop->FReleased, EncodeDate(2026, 4, 30) + EncodeTime(18, 15, 0, 0))
        << "released at once, even before any OK";
    // Loading the courts sets their check boxes too, and those changes must not be taken for the
    // user's.
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << "filling asks nothing";
    Prompts->Answers = {mrNo};
    CourtLine(dialog.lvCourt, Court2)->setCheckState(0, Qt::Unchecked);
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages[0].startsWith(QStringLiteral("Court 2 still has matches assigned.")));
    // The No puts the check mark back. That change must not ask again, which the unchanged message
    // count further down confirms.
    EXPECT_EQ(CourtLine(dialog.lvCourt, Court2)->checkState(0), Qt::Checked);
    CourtLine(dialog.lvCourt, Court3)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Prompts->Messages.size(), 1) << "an unused court goes without a question";
    dialog.reject();
    // Rejecting the dialog does not take back the release that loading it has set.
    EXPECT_NE(Oop->FReleased, 0);
}

TEST_F(OOPDialogsTest, TheFederationEditionsShowTheCountryAndStoreIt)
{
    // Edition 6 hides the choice and stores 1 whatever it holds; edition 0 shows it and stores the
    // chosen 3.
    const struct {
        int edition;
        bool showHidden;
        int stored;
    } cases[] = {{6, true, 1}, {0, false, 3}};
    for (const auto& c : cases) {
        ScopedEdition edition(c.edition);
        TfrmOOPProperties dialog;
        dialog.SetOOP(Oop);
        // The dialog is not shown in this test, so isVisible would be false for its fields;
        // isHidden reports only what was hidden on purpose.
        EXPECT_EQ(dialog.cbMatchExtra->isHidden(), c.showHidden) << c.edition;
        EXPECT_EQ(dialog.shpTXTColor->isHidden(), !c.showHidden) << c.edition;
        dialog.cbMatchExtra->setCurrentIndex(3);
        ASSERT_TRUE(dialog.Store());
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("OOPExtra"), -1), c.stored) << c.edition;
        EXPECT_EQ(T->FOOPExtra, c.stored);
    }
}

class ScriptedColorChooser : public IColorChooser {
  public:
    bool ChooseColor(QWidget*, QColor& colour) override
    {
        // The starting colour must be kept before the reference is overwritten, because the same
        // parameter carries the answer back.
        Started = colour;
        colour = QColor(200, 10, 20);
        return true;
    }
    QColor Started;
};

TEST_F(OOPDialogsTest, TheHeaderColourComesFromTheColourChooser)
{
    ScopedEdition edition(1);
    auto chooser = std::make_shared<ScriptedColorChooser>();
    const auto saved = SetColorChooser(chooser);
    // Pure blue would arrive as red if the model's colour value and QColor were converted with
    // their channels swapped.
    Oop->FHeaderTextColor = RGB(0, 0, 255);
    TfrmOOPProperties dialog;
    dialog.SetOOP(Oop);
    dialog.shpTXTColorClick();
    // The earlier chooser goes back before the assertions, since a failed ASSERT would leave the
    // test and keep the scripted one installed for later tests.
    SetColorChooser(saved);
    EXPECT_EQ(chooser->Started, QColor(0, 0, 255));
    ASSERT_TRUE(dialog.Store());
    EXPECT_EQ(Oop->FHeaderTextColor, RGB(200, 10, 20));
}

TEST_F(OOPDialogsTest, ACellStoresATimeOnlyForHeadingsThatShowOne)
{
    TOrderOfPlayItem* cell = Place(2, Court1, Semi1);
    cell->FTime = EncodeTime(10, 0, 0, 0);
    // Heading type 1 shows a time and type 0 does not; the test moves from one to the other.
    cell->FOrderOfPlayType = 1;
    TfrmOOPItemProperties dialog;
    dialog.SetOOPItem(cell);
    EXPECT_EQ(dialog.cbHeading->count(), 10);
    EXPECT_EQ(dialog.cbHeading->itemText(0), QStringLiteral("Starting at "));
    EXPECT_TRUE(dialog.edtTime->isEnabled());
    dialog.edtTime->setText(QStringLiteral("9:30"));
    ASSERT_TRUE(dialog.Store());
    // A time is a fraction of a day, 9:30 being 9.5 / 24 or about 0.396, so it is compared with a
    // tolerance for rounding.
    EXPECT_DOUBLE_EQ(cell->FTime, EncodeTime(9, 30, 0, 0));

    dialog.edtTime->setText(QStringLiteral("half past"));
    EXPECT_FALSE(dialog.Store());
    EXPECT_EQ(Prompts->Messages, QStringList{"half past is not a valid time."});
    EXPECT_DOUBLE_EQ(cell->FTime, EncodeTime(9, 30, 0, 0));

    // The type is the item's data, not its position: the first entry is "Starting at ", so index 0
    // would choose the wrong heading.
    dialog.cbHeading->setCurrentIndex(dialog.cbHeading->findData(0));
    EXPECT_FALSE(dialog.edtTime->isEnabled());
    // Setting text from code works on a disabled field as well, so a time is there that Store has
    // to ignore.
    dialog.edtTime->setText(QStringLiteral("11:00"));
    dialog.edtFreeText->setText(QStringLiteral("Indoors"));
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cell->FOrderOfPlayType, 0);
    EXPECT_EQ(cell->FTime, 0) << "a Followed by cell keeps no time";
    EXPECT_EQ(cell->FText, QStringLiteral("Indoors"));
}

TEST_F(OOPDialogsTest, GenerationFixesTheLocationWithCourtsOrTwoLocations)
{
    TfrmGenerateTournamentSchedule dialog;
    dialog.SetTournamentDay(Day1);
    dialog.SetScheduleType(0);
    EXPECT_FALSE(dialog.pnlTimes->isHidden());
    EXPECT_TRUE(dialog.pnlOOP->isHidden());
    EXPECT_EQ(dialog.cbCourt->currentText(), QStringLiteral("Yes"));
    EXPECT_FALSE(dialog.cbLocation->isEnabled());
    dialog.cbCourt->setCurrentIndex(dialog.cbCourt->findText(QStringLiteral("No")));
    // The handler is called by hand, so the check does not depend on which signal of the box it is
    // connected to.
    dialog.cbCourtChange();
    EXPECT_TRUE(dialog.cbLocation->isEnabled());

    // Rows at two locations on the day.
    TLocation* other = T->Locations->Add();
    other->FID = 2;
    for (TLocation* location : {Location, other}) {
        TTournamentSchedule* row = T->TournamentSchedules->Add();
        row->SetMatch(location == Location ? Semi1 : Final);
        row->FTournamentDay = Day1;
        row->FLocation = location;
    }
    // The rows were added after the first call, so the day is set again to have them counted.
    // Courts were switched to No before, which leaves the two locations as the reason for the
    // lock.
    dialog.SetTournamentDay(Day1);
    EXPECT_EQ(dialog.NumLocations, 2);
    EXPECT_EQ(dialog.cbLocation->currentText(), QStringLiteral("Yes"));
    EXPECT_FALSE(dialog.cbLocation->isEnabled());
    dialog.SetScheduleType(1);
    EXPECT_TRUE(dialog.pnlTimes->isHidden());
}

TEST_F(OOPDialogsTest, TheRowFilterMustBeChosen)
{
    TTournamentSchedule* row = T->TournamentSchedules->Add();
    row->SetMatch(Semi1);
    row->FTournamentDay = Day1;
    TfrmTournamentScheduleProperties dialog;
    dialog.SetTournamentSchedule(row);
    EXPECT_EQ(dialog.windowTitle(), Draw->FullDrawName() + QStringLiteral(" - ") + Semi1->FRoundName);
    EXPECT_EQ(dialog.cbMatchFilter->currentText(), MatchSelectionName(0));
    // Index -1 means no selection at all, which differs from the first filter, the one a new row
    // starts with.
    dialog.cbMatchFilter->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.Store());
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a match filter."});
    // The lookup goes by the filter's number, so the test holds whatever the order of the entries.
    dialog.cbMatchFilter->setCurrentIndex(dialog.cbMatchFilter->findData(4));
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(row->FMatchFilter, 4);
}

} // namespace
