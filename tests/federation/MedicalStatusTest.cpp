// The standing the on-site medical certificate prints for a player, per entry kind, and whether it may be
// used to appeal a late-withdrawal penalty: worked out from the rows the player's entries stand on and his
// on-site medical offences.
#include "federation/MedicalStatus.h"
#include "tests/model/ModelFixture.h"

#include <functional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The four times differ, so an expected date also tells where it came from. The offence falls on
// the day of the semi-finals but at midnight, so it cannot be confused with the match at 10:00.
const TDateTime Qualifying = EncodeDate(2026, 4, 30) + EncodeTime(9, 0, 0, 0);
const TDateTime SemiTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
const TDateTime FinalTime = EncodeDate(2026, 5, 2) + EncodeTime(14, 0, 0, 0);
const TDateTime OffenceDay = EncodeDate(2026, 5, 1);

// Helpers that build one situation after another inside a single test. Fresh replaces the whole
// tournament, so pointers taken before it, such as P1, Semi1 or P5, must be read again afterwards.
class MedicalStatusTest : public ModelTest {
  protected:
    // A fresh tournament: the four-line main draw of the fixture, the semi-finals and the final scheduled.
    void Fresh()
    {
        // The old tournament is released first; assigning the new one directly would create it
        // while the old still exists.
        T.reset();
        T = std::make_unique<TTournament>();
        BuildGraph();
        Semi1->FPlayTime = SemiTime;
        Semi2->FPlayTime = SemiTime;
        Final->FPlayTime = FinalTime;
        // The fifth player starts without any entry, so a case can give him exactly the rows it
        // needs, while P1 already stands in the main draw.
        P5 = AddPlayer("Evans", 1);
    }
    // The entry played the final of a two-line qualifying draw, which the side won.
    void Qualify(TEntry* entry, int winner)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stQualifying;
        TDraw* draw = T->Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(Event);
        draw->SetStage(stage);
        // The entry is always side 1 of this match: wnSide1 as winner means it qualified, wnSide2
        // that it went out in qualifying. The opponent is a new player made for this match.
        TMatch* match = TwoLineMatch(draw, entry, AddEntry(Event, AddPlayer("Qualifier", 1)), Qualifying);
        Decide(match, winner);
    }
    // An on-site medical of this tournament for the player, in the event (none: any event).
    void OnSiteMedical(TPlayer* player, TEvent* event, int reason = lwrOnSiteMedicalIssued)
    {
        TCodeViolation* violation = T->CodeViolations->Add();
        violation->SetPlayer(player);
        violation->FOffenceType = otEntryOffence;
        // A null event is stored as it is and stands for an offence that applies to the player's
        // entries in any event.
        violation->FEvent = event;
        violation->FReason = reason;
        violation->FDate = OffenceDay;
    }
    // A doubles event of the first two players whose first match is still to be decided.
    void UndecidedDoubles()
    {
        TDraw* draw = NewEventDraw("Men's Doubles", gtDoubles);
        TEntry* team = AddEntry(draw->FEvent, P1, P2);
        TEntry* other = AddEntry(draw->FEvent, P3, P4);
        // The match is left without a winner on purpose: it makes the doubles standing "Still in
        // the draw MD" with the final's time as its date.
        TwoLineMatch(draw, team, other, FinalTime);
    }

    TPlayer* P5 = nullptr;
};

TEST_F(MedicalStatusTest, StatusesDatesAndAppealFromTheEntries)
{
    struct Case {
        const char* Name;
        // Run after Fresh. The lambdas capture the fixture and not the players, so they read P1,
        // P5 and the matches of the tournament just built.
        std::function<void()> Arrange;
        // A flag and not a player pointer, because the table is filled before the loop builds the
        // players it is used with.
        bool FifthPlayer; // the certificate is the fifth player's, else the first's
        int Singles;
        QString SinglesText;
        TDateTime SinglesDate;
        int Doubles;
        QString DoublesText;
        TDateTime DoublesDate;
        int Appeal;
    };
    const Case cases[] = {
        {"lost in the second main-draw round after qualifying",
         [this] {
             // P1 has both a qualifying win and main-draw matches; the main draw decides, so the
             // result is "Lost MD" dated on the final and not a qualifying standing.
             Qualify(EntryList[0], wnSide1);
             Decide(Semi1, wnSide1);
             Decide(Semi2, wnSide1);
             Decide(Final, wnSide2);
         },
         false, msLost, "Lost MD", FinalTime, msNoDecision, "N/A", 0, maNotValid},
        {"lost in the qualifying only", [this] { Qualify(AddEntry(Event, P5), wnSide2); }, true, msLost, "Lost QD",
         Qualifying, msNoDecision, "N/A", 0, maNotValid},
        {"next match undecided", [this] { Decide(Semi1, wnSide1); }, false, msInTheDraw, "Still in the draw MD",
         FinalTime, msNoDecision, "N/A", 0, maValid},
        {"gave a walkover", [this] { Decide(Semi1, wnSide2, ssWalkover); }, false, msWithdrawn, "Withdrawn MD",
         SemiTime, msNoDecision, "N/A", 0, maValid},
        {"retired", [this] { Decide(Semi1, wnSide2, ssRetired); }, false, msRetired, "Retired MD", SemiTime,
         msNoDecision, "N/A", 0, maValid},
        {"won the final",
         [this] {
             // A winner has no match left and no day of withdrawal or defeat, so his date stays 0.
             Decide(Semi1, wnSide1);
             Decide(Semi2, wnSide1);
             Decide(Final, wnSide1);
         },
         false, msWon, "Won MD", 0, msNoDecision, "N/A", 0, maNotValid},
        {"an entry without matches", [this] { AddEntry(Event, P5); }, true, msNoMatches, "N/A", 0, msNoDecision, "N/A",
         0, maNotValid},
        {"an on-site medical for the event and no matches",
         [this] {
             // With no match to take them from, the text has no draw suffix and the date is that
             // of the offence.
             AddEntry(Event, P5);
             OnSiteMedical(P5, Event);
         },
         true, msLateWithdrawal, "LWD", OffenceDay, msNoDecision, "N/A", 0, maValid},
        {"an on-site medical without an event counts for every entry",
         [this] {
             AddEntry(Event, P5);
             OnSiteMedical(P5, nullptr);
         },
         true, msLateWithdrawal, "LWD", OffenceDay, msNoDecision, "N/A", 0, maValid},
        {"an on-site medical of another event or another reason does not count",
         [this] {
             // Two offences that each miss one condition: the first has the right reason but
             // another event, the second the right event but another reason. The standing stays
             // that of an entry without matches.
             AddEntry(Event, P5);
             OnSiteMedical(P5, NewEventDraw("Other", gtSingles)->FEvent);
             OnSiteMedical(P5, Event, lwrValidOSMReceived);
         },
         true, msNoMatches, "N/A", 0, msNoDecision, "N/A", 0, maNotValid},
        {"a later walkover replaces the on-site medical",
         [this] {
             OnSiteMedical(P1, Event);
             Decide(Semi1, wnSide2, ssWalkover);
         },
         false, msWithdrawn, "Withdrawn MD", SemiTime, msNoDecision, "N/A", 0, maValid},
        {"a lost match keeps the on-site medical",
         [this] {
             // The medical outranks the defeat, but draw and date are taken from the match: "LWD
             // MD" at 10:00 on the semi-final day, not plain "LWD" at midnight.
             OnSiteMedical(P1, Event);
             Decide(Semi1, wnSide2);
         },
         false, msLateWithdrawal, "LWD MD", SemiTime, msNoDecision, "N/A", 0, maValid},
        {"the doubles decide the appeal of a singles winner",
         [this] {
             // Winning the singles alone gives no appeal, as in the earlier case. The undecided
             // doubles turn it to valid, so one entry kind that allows the appeal is enough.
             Decide(Semi1, wnSide1);
             Decide(Semi2, wnSide1);
             Decide(Final, wnSide1);
             UndecidedDoubles();
         },
         false, msWon, "Won MD", 0, msInTheDraw, "Still in the draw MD", FinalTime, maValid},
    };
    for (const Case& c : cases) {
        Fresh();
        c.Arrange();
        TMedicalStatus status;
        CalculateAppealStatus(c.FifthPlayer ? P5 : P1, status);
        EXPECT_EQ(status.SinglesStatus, c.Singles) << c.Name;
        // The table has no column for the draw; it is checked through the suffix of the text, MD,
        // QD or none.
        EXPECT_EQ(MedicalStatusText(status.SinglesStatus, status.SinglesDraw), c.SinglesText) << c.Name;
        EXPECT_EQ(status.SinglesDate, c.SinglesDate) << c.Name;
        EXPECT_EQ(status.DoublesStatus, c.Doubles) << c.Name;
        EXPECT_EQ(MedicalStatusText(status.DoublesStatus, status.DoublesDraw), c.DoublesText) << c.Name;
        EXPECT_EQ(status.DoublesDate, c.DoublesDate) << c.Name;
        EXPECT_EQ(status.AppealStatus, c.Appeal) << c.Name;
    }
}

TEST_F(MedicalStatusTest, ALaterEntryOfTheSameKindOverwritesAnEarlierOne)
{
    Fresh();
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide1);
    Decide(Final, wnSide1);
    // P1 has already won the first singles. His second entry has no matches, yet it replaces
    // status and draw alike: the later entry counts, not the better result.
    TEvent* later = NewEventDraw("Men's Singles B", gtSingles)->FEvent;
    AddEntry(later, P1);
    TMedicalStatus status;
    CalculateAppealStatus(P1, status);
    EXPECT_EQ(status.SinglesStatus, msNoMatches);
    EXPECT_EQ(status.SinglesDraw, mdNone);
    EXPECT_EQ(status.AppealStatus, maNotValid);
}

TEST_F(MedicalStatusTest, WithoutAPlayerNothingChanges)
{
    TMedicalStatus status;
    // Values other than those of a player without entries, so that a reset would show up as a
    // change.
    status.SinglesStatus = msRetired;
    status.SinglesDate = OffenceDay;
    status.AppealStatus = maValid;
    CalculateAppealStatus(nullptr, status);
    EXPECT_EQ(status.SinglesStatus, msRetired);
    EXPECT_EQ(status.SinglesDate, OffenceDay);
    EXPECT_EQ(status.AppealStatus, maValid);
}

// Needs no tournament, hence a plain TEST under its own suite name; gtest does not allow TEST and
// TEST_F to be mixed in one suite.
TEST(MedicalStatusText, WordsAndDrawSuffixes)
{
    // The text is the status word followed by the draw's suffix, so msRetired with mdQualifying
    // gives "Retired QD". Two different statuses, no decision and no matches, both read "N/A".
    const struct {
        int Status, Draw;
        const char* Text;
    } cases[] = {{msNoDecision, mdNone, "N/A"},
                 {msLateWithdrawal, mdNone, "LWD"},
                 {msWithdrawn, mdMainDraw, "Withdrawn MD"},
                 {msRetired, mdQualifying, "Retired QD"},
                 {msLost, mdMainDraw, "Lost MD"},
                 {msWon, mdMainDraw, "Won MD"},
                 {msNoMatches, mdNone, "N/A"},
                 {msInTheDraw, mdQualifying, "Still in the draw QD"}};
    for (const auto& c : cases)
        EXPECT_EQ(MedicalStatusText(c.Status, c.Draw), QLatin1String(c.Text)) << c.Status;
}

} // namespace
