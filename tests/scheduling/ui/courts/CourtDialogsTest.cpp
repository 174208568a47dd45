// Match numbering, the day properties and the draw locations on the planning windows' tournament.
#include "model/core/SportTerminology.h"
#include "scheduling/ui/courts/DrawLocation.h"
#include "scheduling/ui/courts/MatchNumbers.h"
#include "scheduling/ui/courts/TournamentDayProperties.h"
#include "tests/scheduling/ui/courts/CourtPlanFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// ---- match numbering

class MatchNumbersTest : public CourtPlanTest {
  protected:
    // The matches must exist before this call: they are classified first and the dialog is then
    // built on the result. A second call replaces Form, so a test that opens again works with a
    // new dialog, and widget pointers taken from the old one are no longer valid.
    TfrmMatchNumbers& Open()
    {
        T->ClassifyAllMatches();
        Form = std::make_unique<TfrmMatchNumbers>(nullptr, T.get());
        return *Form;
    }
    // Reads the label of the dialog now in Form, so Open() has to come first; the found widget is
    // used without a null check.
    QString Count() const { return Form->findChild<QLabel*>(QStringLiteral("lblMatches"))->text(); }
    QComboBox* Location() const { return Form->findChild<QComboBox*>(QStringLiteral("cbLocation")); }
    std::unique_ptr<TfrmMatchNumbers> Form;
};

// Covers both ends of the location filter: the count shown before OK and the matches numbered by
// OK must follow the same choice.
TEST_F(MatchNumbersTest, AllNumbersTheMatchesWithoutALocationAndALocationOnlyItsOwn)
{
    TMatch* nowhere = Singles(At(1, 9));
    TMatch* north = Singles(At(1, 10), AddPlayer(QStringLiteral("B"), 1));
    north->SetCourt(Court1);
    TMatch* finished = Singles(At(1, 11), AddPlayer(QStringLiteral("C"), 1));
    // A match that already has a winner is still counted and numbered.
    finished->SetWinner(1);
    TMatch* nextDay = Singles(At(2, 9), AddPlayer(QStringLiteral("D"), 1));
    Open();
    EXPECT_EQ(Form->SelectedDay(), T->TournamentDays->GetItem(0)) << "the first day from today on";
    EXPECT_EQ(Location()->itemText(0), QStringLiteral("<All>"));
    // The three matches of day 1; nextDay is on day 2 and stays out of the count, and later keeps
    // number 0.
    EXPECT_EQ(Count(), QStringLiteral("3"));
    // Entry 1 is North, which holds only the match on Court 1. Going back to entry 0 must bring
    // the full set back before OK.
    Location()->setCurrentIndex(1);
    EXPECT_EQ(Count(), QStringLiteral("1"));
    Location()->setCurrentIndex(0);
    // Starting at 9999 makes the second and third match cross the four-digit border: 9:00 gets
    // 9999, 10:00 gets 10000 and 11:00 gets 10001.
    Form->findChild<QSpinBox*>(QStringLiteral("udStartValue"))->setValue(9999);
    Form->OK();
    EXPECT_EQ(nowhere->FMatchNr, 9999);
    EXPECT_EQ(north->FMatchNr, 10000) << "numbers run past 9999";
    EXPECT_EQ(north->FFixtureMatchNr, 10000);
    EXPECT_EQ(finished->FMatchNr, 10001);
    EXPECT_EQ(nextDay->FMatchNr, 0);
    EXPECT_EQ(SaveCount(nowhere) + SaveCount(north) + SaveCount(finished), 3);
    // One commit carries the whole numbering. The fixture collects the matches of a transaction at
    // its commit, so Saved is filled by then.
    EXPECT_EQ(CommitKinds, std::vector<TMatchListType>{mltRoundNr});
    EXPECT_EQ(Form->result(), QDialog::Accepted);

    // Only North now: the match without a location keeps its number.
    Saved.clear();
    // The new dialog does not carry on from the 9999 entered before: north goes from 10000 to 1.
    Open();
    Location()->setCurrentIndex(1);
    Form->OK();
    EXPECT_EQ(north->FMatchNr, 1);
    EXPECT_EQ(nowhere->FMatchNr, 9999);
    EXPECT_EQ(Saved, std::vector<TMatch*>{north});
}

// The matches are created in the reverse of the expected order, so numbering them as they were
// added would fail. Match order is compared before the court: order 2 on Court 1 comes after order
// 1 on Court 2, and the court only decides between the two matches of order 1.
TEST_F(MatchNumbersTest, MatchesAtOneTimeAreNumberedByMatchOrderThenCourt)
{
    TMatch* secondInOrder = Singles(At(1, 9));
    secondInOrder->FMatchOrder = 2;
    secondInOrder->SetCourt(Court1);
    TMatch* firstOnCourt2 = Singles(At(1, 9), AddPlayer(QStringLiteral("B"), 1));
    firstOnCourt2->FMatchOrder = 1;
    firstOnCourt2->SetCourt(Court2);
    TMatch* firstOnCourt1 = Singles(At(1, 9), AddPlayer(QStringLiteral("C"), 1));
    firstOnCourt1->FMatchOrder = 1;
    firstOnCourt1->SetCourt(Court1);
    Open().OK();
    EXPECT_EQ(firstOnCourt1->FMatchNr, 1);
    EXPECT_EQ(firstOnCourt2->FMatchNr, 2);
    EXPECT_EQ(secondInOrder->FMatchNr, 3);
}

// In a round robin the same meeting stands in the draw twice, once from each player's line. Both
// rows must show one number, and the twin must not use up a number of its own.
TEST_F(MatchNumbersTest, TheTwinOfARoundRobinMatchTakesItsNumbers)
{
    TDraw* draw = NewEventDraw(QStringLiteral("RR"), gtSingles);
    draw->FDrawType = dtRoundRobin;
    TMatch* line1 = NewRow(1000, draw);
    TMatch* line2 = NewRow(2000, draw);
    line1->SetEntry(AddEntry(draw->FEvent, Ames));
    line2->SetEntry(AddEntry(draw->FEvent, AddPlayer(QStringLiteral("B"), 1)));
    TMatch* match = NewRow(1002, draw);
    TMatch* twin = NewRow(2001, draw);
    // The sources are crossed: match has line1 against line2, twin has line2 against line1.
    // Together with the equal time this makes them one meeting seen from both sides.
    match->FSource1 = twin->FSource2 = line1;
    match->FSource2 = twin->FSource1 = line2;
    match->FPlayTime = twin->FPlayTime = At(1, 9);
    TMatch* later = Singles(At(1, 10), AddPlayer(QStringLiteral("C"), 1));
    Open();
    EXPECT_EQ(Count(), QStringLiteral("2")) << "the twin is no match of its own";
    Form->OK();
    EXPECT_EQ(match->FMatchNr, 1);
    EXPECT_EQ(twin->FMatchNr, 1);
    EXPECT_EQ(twin->FFixtureMatchNr, 1);
    // The next number after the pair is 2, not 3.
    EXPECT_EQ(later->FMatchNr, 2);
    // The comparison includes the order: the numbered matches are saved first, in number order,
    // and the twin follows at the end.
    EXPECT_EQ(Saved, (std::vector<TMatch*>{match, later, twin}));
}

TEST_F(MatchNumbersTest, WhenEveryDayHasPassedNothingIsSelectedAndOKDoesNothing)
{
    TMatch* m = Singles(At(1, 9));
    // A number set beforehand shows whether OK touches the match; with 0 a reset would go
    // unnoticed.
    m->FMatchNr = 7;
    // The clock has to be set before Open(), which picks the day while the dialog is built. 1 June
    // lies after both days of the tournament.
    Clock.Set(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    Open();
    EXPECT_EQ(Form->SelectedDay(), nullptr);
    EXPECT_EQ(Count(), QStringLiteral("0"));
    Form->OK();
    EXPECT_EQ(m->FMatchNr, 7);
    EXPECT_TRUE(Saved.empty());

    // During the tournament today's day is chosen.
    Clock.Set(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    Open();
    EXPECT_EQ(Form->SelectedDay(), T->TournamentDays->GetItem(1));
}

// ---- day properties

class DayPropertiesTest : public CourtPlanTest {
  protected:
    // The day's fields are filled before SetTournamentDay, which loads the widgets from them. Day
    // belongs to the tournament and outlives the dialog, so tests can read from it what OK or
    // Apply stored.
    TfrmTournamentDayProperties& Open(bool allow, TDateTime start, TDateTime end)
    {
        Day = T->TournamentDays->GetItem(0);
        Day->FAllowAvailability = allow;
        Day->FStartAvailability = start;
        Day->FEndAvailability = end;
        Form = std::make_unique<TfrmTournamentDayProperties>();
        Form->SetTournamentDay(Day);
        return *Form;
    }
    QComboBox* Start() const { return Form->findChild<QComboBox*>(QStringLiteral("cbStart")); }
    QComboBox* End() const { return Form->findChild<QComboBox*>(QStringLiteral("cbEnd")); }
    // The result is a fraction of a day: Time(10, 30) is 10.5 / 24 = 0.4375.
    static TDateTime Time(int hour, int minute = 0) { return EncodeTime(hour, minute, 0, 0); }

    TTournamentDay* Day = nullptr;
    std::unique_ptr<TfrmTournamentDayProperties> Form;
};

// 07:00 to 23:30 in half hours gives 34 times, and the entry at index 0 makes 35. Both lists have
// this size, but the end list closes with 00:00. A stored 0 is therefore shown differently: as
// entry 0 for the start and as 00:00, entry 34, for the end.
TEST_F(DayPropertiesTest, TheListsHoldTheHalfHours)
{
    Open(false, 0, 0);
    EXPECT_EQ(Start()->count(), 35);
    EXPECT_EQ(Start()->itemText(0), QString());
    EXPECT_EQ(Start()->itemText(1), QStringLiteral("07:00"));
    EXPECT_EQ(Start()->itemText(34), QStringLiteral("23:30"));
    EXPECT_EQ(End()->count(), 35);
    EXPECT_EQ(End()->itemText(34), QStringLiteral("00:00"));
    EXPECT_EQ(Start()->currentIndex(), 0);
    EXPECT_EQ(End()->currentIndex(), 34);
    EXPECT_FALSE(Start()->isEnabled()) << "availability is off";
    EXPECT_EQ(Form->findChild<QLineEdit*>(QStringLiteral("edtName"))->text(), Day->AsString());
}

// An end of 00:00 is stored as 0 yet counts as the end of the day. A plain comparison of the
// stored numbers would refuse 22:00 to 00:00, because 22 / 24 is greater than 0. Equal times are
// refused like reversed ones.
TEST_F(DayPropertiesTest, OKStoresTheTimesOrRefusesAStartNotBeforeTheEnd)
{
    const struct {
        const char* start;
        const char* end;
        bool stored;
        TDateTime storedStart;
        TDateTime storedEnd;
    } cases[] = {
        {"10:00", "10:00", false, 0, 0},
        {"10:30", "10:00", false, 0, 0},
        {"10:00", "10:30", true, Time(10), Time(10, 30)},
        {"", "09:00", true, 0, Time(9)},
        {"22:00", "00:00", true, Time(22), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end);
        // Messages and the save counter live in the fixture and add up over the cases, so each
        // case starts from zero.
        Prompter->Messages.clear();
        SavedDays = 0;
        // Every case starts from 08:00 to 20:00, times that no case enters, so a refused OK that
        // still wrote something would show.
        Open(true, Time(8), Time(20));
        Start()->setCurrentIndex(Start()->findText(QLatin1String(c.start)));
        End()->setCurrentIndex(End()->findText(QLatin1String(c.end)));
        Form->OK();
        EXPECT_EQ(Form->result() == QDialog::Accepted, c.stored);
        if (c.stored) {
            EXPECT_TRUE(Prompter->Messages.isEmpty());
            EXPECT_EQ(Day->FStartAvailability, c.storedStart);
            EXPECT_EQ(Day->FEndAvailability, c.storedEnd);
            EXPECT_EQ(SavedDays, 1);
        } else {
            EXPECT_EQ(Prompter->Messages, QStringList{"The start-time must be earlier than the end-time."});
            EXPECT_EQ(Day->FStartAvailability, Time(8)) << "nothing is stored";
            EXPECT_EQ(Day->FEndAvailability, Time(20));
            EXPECT_EQ(SavedDays, 0);
        }
    }
}

TEST_F(DayPropertiesTest, UncheckingStoresOnlyTheFlag)
{
    Open(true, Time(8), Time(20));
    Form->findChild<QCheckBox*>(QStringLiteral("chkAvailability"))->setChecked(false);
    // Entry 5 is 09:00, counting from 07:00 at entry 1. The list is changed although the box is
    // off, to prove that OK ignores the lists then and keeps 08:00.
    Start()->setCurrentIndex(5);
    Form->OK();
    EXPECT_FALSE(Day->FAllowAvailability);
    EXPECT_EQ(Day->FStartAvailability, Time(8));
    EXPECT_EQ(Day->FEndAvailability, Time(20));
}

// 07:15 and 21:45 are not among the half hours, so the dialog has to add them to its lists.
// Otherwise an OK without any edit would change the stored times.
TEST_F(DayPropertiesTest, AStoredTimeOffTheHalfHoursSurvivesOK)
{
    Open(true, Time(7, 15), Time(21, 45));
    EXPECT_EQ(Start()->currentText(), QStringLiteral("07:15"));
    EXPECT_EQ(Start()->currentIndex(), 2) << "after 07:00, in time order";
    EXPECT_EQ(End()->currentText(), QStringLiteral("21:45"));
    Form->OK();
    EXPECT_EQ(Day->FStartAvailability, Time(7, 15));
    EXPECT_EQ(Day->FEndAvailability, Time(21, 45));
}

TEST_F(DayPropertiesTest, ApplyStoresAndStaysOpen)
{
    Open(false, 0, 0);
    // The dialog must be shown first, or the later check that it is still visible could not
    // succeed.
    Form->show();
    Form->findChild<QCheckBox*>(QStringLiteral("chkAvailability"))->setChecked(true);
    EXPECT_TRUE(Start()->isEnabled());
    Start()->setCurrentIndex(Start()->findText(QStringLiteral("09:00")));
    Form->Apply();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Day->FAllowAvailability);
    EXPECT_EQ(Day->FStartAvailability, Time(9));
    EXPECT_EQ(SavedDays, 1);
}

// ---- draw locations

class DrawLocationTest : public CourtPlanTest {
  protected:
    // The base class builds the tournament, so it runs first. The index in Draws is also the row
    // in lvDraw and the index used with Locations() and Courts(). Only draw 1 starts with a
    // location and a court.
    void SetUp() override
    {
        CourtPlanTest::SetUp();
        for (const char* name : {"MS", "WS", "MD"})
            Draws.push_back(NewEventDraw(QLatin1String(name), gtSingles));
        Draws[1]->FLocation = South;
        Draws[1]->FCourt = Court3;
    }
    TfrmDrawLocation& Open()
    {
        Form = std::make_unique<TfrmDrawLocation>(nullptr, T.get());
        return *Form;
    }
    QTreeWidget* List(const char* name) const { return Form->findChild<QTreeWidget*>(QLatin1String(name)); }
    // Replaces the selection of the list instead of adding to it; an empty row list would leave
    // nothing selected.
    void SelectRows(const char* list, std::initializer_list<int> rows)
    {
        List(list)->clearSelection();
        for (int row : rows)
            List(list)->topLevelItem(row)->setSelected(true);
    }
    QString Cell(int row, int column) const { return List("lvDraw")->topLevelItem(row)->text(column); }

    std::vector<TDraw*> Draws;
    std::unique_ptr<TfrmDrawLocation> Form;
};

TEST_F(DrawLocationTest, AllCourtsGivesALocationWithoutACourt)
{
    Open();
    EXPECT_EQ(Cell(1, 1), QStringLiteral("South"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Court 3"));
    EXPECT_EQ(List("lvCourt")->topLevelItem(0)->text(0), QStringLiteral("<All Courts>"));
    EXPECT_EQ(List("lvCourt")->topLevelItemCount(), 3) << "North's two courts";
    // Only draws are selected here. That Assign still gives North and all courts shows that the
    // dialog opens with a location and a court row already chosen.
    SelectRows("lvDraw", {0, 2});
    Form->Assign();
    EXPECT_EQ(Cell(0, 1), QStringLiteral("North"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("<All Courts>"));
    EXPECT_EQ(Form->Locations().GetLocation(2), North);
    // The row for all courts is held as a null court next to a set location.
    EXPECT_EQ(Form->Courts().GetCourt(2), nullptr);
    // A court of the chosen location.
    SelectRows("lvCourt", {2});
    SelectRows("lvDraw", {1});
    Form->Assign();
    EXPECT_EQ(Cell(1, 1), QStringLiteral("North"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Court 2"));
    EXPECT_EQ(Draws[0]->FLocation, nullptr) << "nothing changes before OK";
    Form->OK();
    EXPECT_EQ(Draws[0]->FLocation, North);
    EXPECT_EQ(Draws[0]->FCourt, nullptr);
    EXPECT_EQ(Draws[1]->FLocation, North);
    EXPECT_EQ(Draws[1]->FCourt, Court2);
}

TEST_F(DrawLocationTest, OKSavesOnlyTheChangedDrawsAndCancelNone)
{
    Open();
    SelectRows("lvDraw", {1});
    Form->Clear();
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(Form->Courts().GetCourt(1), nullptr);
    // Leaving by reject must drop the cleared values: they were only held in the dialog, and the
    // draw keeps Court 3.
    Form->reject();
    EXPECT_TRUE(SavedDraws.empty());
    EXPECT_EQ(Draws[1]->FCourt, Court3);

    Open();
    SelectRows("lvDraw", {0, 1});
    // The location is chosen before the court because the court list follows it: row 1 is Court 1
    // under North but Court 3 under South.
    SelectRows("lvLocation", {1});
    SelectRows("lvCourt", {1});
    Form->Assign();
    Form->OK();
    EXPECT_EQ(SavedDraws, std::vector<TDraw*>{Draws[0]}) << "South's court 3 was Draw 2's already";
}

TEST_F(DrawLocationTest, AssignAsksForWhatIsMissingInTheSportsWords)
{
    // The terms are set before Open(), since the dialog takes its texts from them when it is
    // built.
    CourtTerms = {QStringLiteral("Table"), QStringLiteral("table"), QStringLiteral("Tables"), QStringLiteral("tables")};
    Open();
    EXPECT_EQ(List("lvCourt")->topLevelItem(0)->text(0), QStringLiteral("<All Tables>"));
    EXPECT_EQ(List("lvDraw")->headerItem()->text(2), QStringLiteral("Table"));
    // Nothing is selected in lvDraw yet, so the draw is asked for first. The second Assign has a
    // draw but no court row, and the messages of both calls are compared together.
    Form->Assign();
    SelectRows("lvDraw", {0});
    List("lvCourt")->clearSelection();
    Form->Assign();
    EXPECT_EQ(Prompter->Messages, QStringList({"Please select a draw.", "Please select a table."}));
    EXPECT_EQ(Form->Locations().GetLocation(0), nullptr);

    // Without locations.
    Prompter->Messages.clear();
    // The draw and the courts let go of their locations before the list is cleared, so that none
    // of them still points to a removed one.
    Draws[1]->FLocation = nullptr;
    Draws[1]->FCourt = nullptr;
    for (TCourt* court : *T->Courts)
        court->SetLocation(nullptr);
    T->Locations->Clear();
    Open();
    EXPECT_EQ(List("lvLocation")->topLevelItemCount(), 0);
    EXPECT_EQ(List("lvCourt")->topLevelItemCount(), 0);
    SelectRows("lvDraw", {0});
    // Neither a location nor a court can be chosen now, and only the location is asked for: it is
    // checked before the court.
    Form->Assign();
    EXPECT_EQ(Prompter->Messages, QStringList{"Please select a location."});
}

} // namespace
