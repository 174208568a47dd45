/*
 * Checks the draws page of the event dialog, where the sizes and draw types of the main draw,
 * qualifying and consolation are chosen. A test usually puts sizes into the event, opens the
 * dialog, picks items and confirms with OK, then compares the event's fields, the questions asked
 * and in places the row in the file. The event must be complete before the dialog opens, because
 * the page is filled from it at that moment. The offered sizes and types depend on the edition,
 * which is 6 unless a test sets another before opening. From the status esNoSchedule on, a changed
 * size asks for confirmation, so those tests script the answers beforehand.
 */
#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "tests/setup/events/EventDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

class EventDrawsPageTest : public EventDialogTest {
  protected:
    // A member, so it is in force before SetUp runs and until the test is over. A test for another
    // edition puts its own ScopedEdition on top of it before it opens the dialog.
    ScopedEdition Seniors{6};

    // The user picks the item of the text.
    static void Choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        // A failed ASSERT leaves only this function and not the calling test, which goes on with
        // the box unchanged.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Qt emits activated only for a choice by the user and not for setCurrentIndex, so it is
        // sent by hand to let the page react.
        emit box->activated(index);
    }
    // The sizes left out become 0, so a call also wipes qualifying and consolation sizes stored
    // earlier. A draw size counts lines and a max counts entries, which may be fewer. Other fields
    // set before the call are saved along with the sizes.
    void SetSizes(int main, int mainMax, int qual = 0, int qualEnd = 0, int qualMax = 0, int consolation = 0)
    {
        Event->FMainDrawSize = main;
        Event->FMainMaxEntries = mainMax;
        Event->FQualDrawSize = qual;
        Event->FQualEndSize = qualEnd;
        Event->FQualMaxEntries = qualMax;
        Event->FConsolationSize = consolation;
        Event->Save();
    }
    // OK on a dialog of the event; whether it closed.
    bool Confirm(TfrmEventProperties& dialog)
    {
        // Without this the dialog would count as closed whatever OK did, since a dialog that was
        // never shown is not visible either.
        dialog.show();
        dialog.btnOK->click();
        return !dialog.isVisible();
    }
};

TEST_F(EventDrawsPageTest, SeniorsOfferTheirSizesAndFollowTheChosenMainSize)
{
    auto dialog = Open();
    EXPECT_TRUE(PageShown(*dialog, dialog->TabDraws));
    EXPECT_EQ(dialog->lblConsolationCaption->text(), QStringLiteral("Bonus Draw"));
    EXPECT_EQ(ItemTexts(dialog->cbConsolation), (QStringList{"<None>", "4", "8", "16", "32", "64"}));
    EXPECT_EQ(ItemTexts(dialog->cbMainDraw),
              (QStringList{"<None>", "3", "4", "5", "6", "7", "8", "12", "16", "24", "32", "48", "64", "96", "128"}));
    // An item reads as the size of the qualifying, then the number of qualifiers.
    EXPECT_EQ(dialog->cbQualifying->itemText(5), QStringLiteral("16 > 2"));

    // Five entries leave one draw type and no qualifying: the box is disabled and shows none.
    Choose(dialog->cbMainDraw, QStringLiteral("5"));
    EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition), QStringList{"Round Robin"});
    EXPECT_FALSE(dialog->cbQualifying->isEnabled());
    EXPECT_EQ(dialog->cbQualifying->currentText(), QStringLiteral("<None>"));

    Choose(dialog->cbMainDraw, QStringLiteral("6"));
    EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition), QStringList{"Round Robin + playoff"});

    Choose(dialog->cbMainDraw, QStringLiteral("16"));
    EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition), QStringList{"Elimination"});
    EXPECT_TRUE(dialog->cbQualifying->isEnabled());
    EXPECT_TRUE(dialog->cbConsolation->isEnabled());
    // Choosing a qualifying also ticks separate seeding.
    Choose(dialog->cbQualifying, QStringLiteral("16 > 4"));
    EXPECT_TRUE(dialog->chkSeparateSeeding->isChecked());
    Choose(dialog->cbConsolation, QStringLiteral("8"));

    // A small size takes the consolation back to none.
    Choose(dialog->cbMainDraw, QStringLiteral("4"));
    EXPECT_EQ(dialog->cbConsolation->currentText(), QStringLiteral("<None>"));
    EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition), (QStringList{"Round Robin", "Elimination"}));
    // Four is the size here that leaves a choice between two types, so the type is picked
    // explicitly; Round Robin is stored as 3.
    Choose(dialog->cbMainDrawComposition, QStringLiteral("Round Robin"));
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_EQ(Event->FMainDrawSize, 4);
    EXPECT_EQ(Event->FMainMaxEntries, 4);
    EXPECT_EQ(Event->FMainDrawComposition, 3);
    EXPECT_EQ(Event->FQualDrawSize, 0);
    EXPECT_EQ(Event->FConsolationSize, 0);
    // Reads the row back, since the fields above would also be right if OK had changed only the
    // model.
    EXPECT_EQ(Scalar(QStringLiteral("select maindrawsize from event where id = %1").arg(Event->ID())).toInt(), 4);
}

TEST_F(EventDrawsPageTest, TheGeneralEditionHidesThePage)
{
    ScopedEdition general(0);
    auto dialog = Open();
    EXPECT_FALSE(PageShown(*dialog, dialog->TabDraws));
    // Changed after the dialog has read the event. If OK wrote the hidden page back, the older
    // sizes would overwrite 32 and 24.
    SetSizes(32, 24);
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_EQ(Event->FMainDrawSize, 32);
    EXPECT_EQ(Event->FMainMaxEntries, 24);
}

TEST_F(EventDrawsPageTest, AFieldSmallerThanItsDrawShowsTheFieldAndConfirmsWithoutAQuestion)
{
    // Set ahead of SetSizes, whose save then writes it as well.
    Event->FMainDrawComposition = 0;
    SetSizes(32, 24, 0, 0, 0, 8);
    // From this status on a changed size asks a question, so the empty message list proves that
    // the page saw no change.
    Event->FEventStatus = esNoSchedule;
    auto dialog = Open();
    // The page shows the 24 entries and not the 32 lines. OK must map 24 back to the stored pair
    // of 32 and 24 instead of storing a draw of 24.
    EXPECT_EQ(dialog->cbMainDraw->currentText(), QStringLiteral("24"));
    EXPECT_EQ(dialog->cbConsolation->currentText(), QStringLiteral("8"));
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(" | ").toStdString();
    EXPECT_EQ(Event->FMainDrawSize, 32);
    EXPECT_EQ(Event->FMainMaxEntries, 24);
    EXPECT_EQ(Event->FConsolationSize, 8);
}

TEST_F(EventDrawsPageTest, AStoredSizeTheEditionDoesNotOfferSurvives)
{
    // The seniors' list goes from 16 to 24, so 20 has no item of its own; the page has to show it
    // all the same, or OK would replace it.
    SetSizes(20, 20);
    auto dialog = Open();
    EXPECT_EQ(dialog->cbMainDraw->currentText(), QStringLiteral("20"));
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_EQ(Event->FMainDrawSize, 20);
    EXPECT_EQ(Event->FMainMaxEntries, 20);
}

TEST_F(EventDrawsPageTest, AMainDrawStoredWithoutItsNumberOfEntriesIsNotChangedByAnUnchangedPage)
{
    // Files hold 0 for "as many entries as lines": the page shows the size and must not take it for a new one.
    Event->FMainDrawComposition = 0;
    SetSizes(32, 0);
    Event->FEventStatus = esNoSchedule;
    auto dialog = Open();
    EXPECT_EQ(dialog->cbMainDraw->currentText(), QStringLiteral("32"));
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(" | ").toStdString();
    EXPECT_EQ(Event->FMainDrawSize, 32);
    // The zero stays: OK does not fill in the 32 that it stands for.
    EXPECT_EQ(Event->FMainMaxEntries, 0);
}

TEST_F(EventDrawsPageTest, ChangedSizesAskFromNoScheduleOnAndNoKeepsEventAndDraws)
{
    Event->FMainDrawComposition = 0;
    // A main draw of 16, a qualifying of 16 lines for 4 qualifiers and a consolation of 8; the
    // three draws made next have the same sizes.
    SetSizes(16, 16, 16, 4, 0, 8);
    // The draws the sizes were made into; the page never touches them.
    for (int size : {16, 16, 8}) {
        TDraw* draw = FTournament.Draws->Add();
        draw->SetEvent(Event);
        draw->FDrawSize = size;
        draw->Save();
    }
    const int draws = Event->FDraws->Count();
    const QString main = QStringLiteral("You are about to change the size of the Main Draw.\r\nThis will result in an "
                                        "empty draw.\r\nAre you sure you want to continue?");
    const QString qualifying = QStringLiteral("You are about to change the size of the qualifying.\r\nThis will "
                                              "result in an empty draw.\r\nAre you sure you want to continue?");
    const QString consolation = QStringLiteral("You are about to change the size of the consolation.\r\nThis will "
                                               "result in an empty draw.\r\nAre you sure you want to continue?");

    // Below the status nothing is asked.
    Event->FEventStatus = esNoPlayersInDraw;
    {
        // The status just set is too early for questions, so going from 16 to 32 is stored at
        // once.
        auto dialog = Open();
        Choose(dialog->cbMainDraw, QStringLiteral("32"));
        ASSERT_TRUE(Confirm(*dialog));
        EXPECT_TRUE(Prompter->Messages.isEmpty());
        EXPECT_EQ(Event->FMainDrawSize, 32);
    }
    // Undoes the 32 that was just stored, so that every step below starts from the same sizes.
    SetSizes(16, 16, 16, 4, 0, 8);
    Event->FEventStatus = esNoSchedule;
    // Answers are given in the order of the questions, and Asked holds the questions that must
    // then appear.
    struct Step {
        std::deque<int> Answers;
        QStringList Asked;
        bool Stored;
    };
    // The order is main draw, qualifying, consolation, and the first No ends it: after Yes and No
    // the consolation is not asked about any more.
    const Step steps[] = {
        {{mrNo}, {main}, false},
        {{mrYes, mrNo}, {main, qualifying}, false},
        {{mrYes, mrYes, mrNo}, {main, qualifying, consolation}, false},
        {{mrYes, mrYes, mrYes}, {main, qualifying, consolation}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Asked.size());
        Prompter->Messages.clear();
        Prompter->Answers = step.Answers;
        // A new dialog for each step, because the one before still holds the choices that were
        // refused.
        auto dialog = Open();
        Choose(dialog->cbMainDraw, QStringLiteral("32"));
        Choose(dialog->cbQualifying, QStringLiteral("32 > 8"));
        Choose(dialog->cbConsolation, QStringLiteral("16"));
        EXPECT_EQ(Confirm(*dialog), step.Stored);
        EXPECT_EQ(Prompter->Messages, step.Asked);
        // An early Yes stores nothing by itself. With Yes, Yes, No the main draw is still 16, so
        // all questions are answered before the first field is written.
        EXPECT_EQ(Event->FMainDrawSize, step.Stored ? 32 : 16);
        EXPECT_EQ(Event->FQualDrawSize, step.Stored ? 32 : 16);
        EXPECT_EQ(Event->FConsolationSize, step.Stored ? 16 : 8);
        EXPECT_EQ(Event->FDraws->Count(), draws);
    }
}

TEST_F(EventDrawsPageTest, QualifyingPairsAreStoredNormalisedAndReloadSelected)
{
    // Size is the number of lines stored for the chosen pair, and a MaxEntries of 0 means that no
    // smaller field is kept.
    struct Case {
        int Edition;
        QString Chosen;
        int Size, Qualifiers, MaxEntries;
        QString Reloaded;
    };
    // Each stored size gives every qualifier 4 or 8 lines: 32 for 4, 32 for 8 and 48 for 6. The
    // first and third case keep the chosen number as MaxEntries and show it again. The second
    // keeps 0, so "24 > 8" comes back as "32 > 8".
    const Case cases[] = {
        {2, QStringLiteral("24 > 4"), 32, 4, 24, QStringLiteral("24 > 4")},
        {1, QStringLiteral("24 > 8"), 32, 8, 0, QStringLiteral("32 > 8")},
        {6, QStringLiteral("32 > 6"), 48, 6, 32, QStringLiteral("32 > 6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chosen.toStdString());
        ScopedEdition edition(c.Edition);
        FTournament.MensInformation = nullptr;
        // Clears the qualifying that the case before has stored.
        SetSizes(32, 32);
        {
            auto dialog = Open();
            // The test is about what gets stored, so the box is opened by hand, whatever the
            // edition and the event would allow.
            dialog->cbQualifying->setEnabled(true);
            Choose(dialog->cbQualifying, c.Chosen);
            ASSERT_TRUE(Confirm(*dialog));
        }
        EXPECT_EQ(Event->FQualDrawSize, c.Size);
        EXPECT_EQ(Event->FQualEndSize, c.Qualifiers);
        EXPECT_EQ(Event->FQualMaxEntries, c.MaxEntries);
        auto dialog = Open();
        EXPECT_EQ(dialog->cbQualifying->currentText(), c.Reloaded);
    }
}

TEST_F(EventDrawsPageTest, ProfessionalQualifyingFollowsThePrizeMoney)
{
    ScopedEdition professional(1);
    TTournamentInformation info;
    // The tournament now points to a local object, which dies before the tournament does; the
    // pointer is therefore set back to null below, before the test ends.
    FTournament.MensInformation = &info;
    for (const int money : {15000, 60000}) {
        // Set before Open, because the page decides on the qualifying when it gets the event: it
        // is open at 15000 and closed at 60000.
        info.FPrizeMoney = money;
        auto dialog = Open();
        EXPECT_EQ(dialog->cbQualifying->isEnabled(), money == 15000) << money;
        EXPECT_FALSE(dialog->cbMainDrawComposition->isVisibleTo(dialog.get()));
        EXPECT_FALSE(dialog->cbConsolation->isVisibleTo(dialog.get()));
    }
    FTournament.MensInformation = nullptr;
    Event->FEventType = gtDoubles;
    auto dialog = Open();
    EXPECT_EQ(ItemTexts(dialog->cbMainDraw), (QStringList{"16", "32", "48"}));
    EXPECT_FALSE(dialog->chkSeparateSeeding->isVisibleTo(dialog.get()));
    // The next event, a singles one, shows the box again.
    TEvent* singles = AddEvent(QStringLiteral("Men's Singles 2"));
    // The same dialog gets another event, so what the doubles event hid must be shown again and
    // the size list filled anew: 16 is offered for doubles only.
    dialog->SetEvent(singles);
    EXPECT_TRUE(dialog->chkSeparateSeeding->isVisibleTo(dialog.get()));
    EXPECT_EQ(ItemTexts(dialog->cbMainDraw), (QStringList{"32", "48"}));
}

TEST_F(EventDrawsPageTest, RegionalAndJuniorDoublesHaveNoQualifying)
{
    for (const int edition : {2, 5}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        Event->FEventType = gtDoubles;
        // The event does hold a qualifying of 16 for 4, yet the page must show the first item and
        // keep the box closed.
        SetSizes(16, 16, 16, 4, 0);
        auto dialog = Open();
        EXPECT_FALSE(dialog->cbQualifying->isEnabled());
        EXPECT_EQ(dialog->cbQualifying->currentIndex(), 0);
        EXPECT_FALSE(dialog->chkSeparateSeeding->isEnabled());
        if (edition == 5) {
            EXPECT_FALSE(dialog->cbMainDrawComposition->isEnabled());
            EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition),
                      (QStringList{"Elimination", "Round Robin + playoff", "Round Robin"}));
            // The type box is disabled in this edition, but the page still sets it to suit the
            // size: 4 gives Round Robin.
            Choose(dialog->cbMainDraw, QStringLiteral("4"));
            EXPECT_EQ(dialog->cbMainDrawComposition->currentText(), QStringLiteral("Round Robin"));
        }
    }
}

TEST_F(EventDrawsPageTest, RegionalDrawTypesOpenForTheirAgeGroupsAndCategories)
{
    ScopedEdition regional(5);
    // The number in the setting's name matches the event's maximum age below. Both must be in
    // place before the dialog opens.
    WriteSettingInteger(QStringLiteral("Category12"), 2);
    Event->FMaxAge = 12;
    // A qualifying of 16 with an end size of 0 has no number of qualifiers, so its item reads just
    // "16".
    SetSizes(8, 8, 16, 0, 0);
    auto dialog = Open();
    EXPECT_EQ(dialog->lblConsolationCaption->text(), QStringLiteral("Bonus Draw"));
    EXPECT_TRUE(dialog->cbMainDrawComposition->isEnabled());
    EXPECT_EQ(dialog->cbQualifying->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(dialog->cbQualComposition->isEnabled());
    Choose(dialog->cbQualifying, QStringLiteral("16 > 4"));
    EXPECT_TRUE(dialog->cbQualComposition->isEnabled());
    // At 24 the qualifying type closes and falls back to Elimination. The main draw does the same
    // when it goes from 8 to 16.
    Choose(dialog->cbQualifying, QStringLiteral("24 > 4"));
    EXPECT_FALSE(dialog->cbQualComposition->isEnabled());
    EXPECT_EQ(dialog->cbQualComposition->currentText(), QStringLiteral("Elimination"));
    Choose(dialog->cbMainDraw, QStringLiteral("16"));
    EXPECT_FALSE(dialog->cbMainDrawComposition->isEnabled());
    EXPECT_EQ(dialog->cbMainDrawComposition->currentText(), QStringLiteral("Elimination"));
    // An age group above 90 in its category also offers 128.
    WriteSettingInteger(QStringLiteral("Category12"), 91);
    // The setting is read on opening, so a new dialog is needed to see the longer list.
    auto again = Open();
    EXPECT_EQ(again->cbMainDraw->itemText(again->cbMainDraw->count() - 1), QStringLiteral("128"));
}

TEST_F(EventDrawsPageTest, WheelchairAndBeachOfferTheirDrawTypes)
{
    for (const int edition : {7, 8}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        SetSizes(8, 8);
        auto dialog = Open();
        EXPECT_EQ(dialog->lblConsolationCaption->text(), QStringLiteral("Consolation"));
        EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition),
                  (QStringList{"Elimination", "Elimination + 3/4 playoff", "Round Robin + playoff",
                               "RR + Playoff(2 per group)", "Round Robin + all positions"}));
        // Of the five types for 8 entries, the two elimination types drop out for 7.
        Choose(dialog->cbMainDraw, QStringLiteral("7"));
        EXPECT_EQ(ItemTexts(dialog->cbMainDrawComposition),
                  (QStringList{"Round Robin + playoff", "RR + Playoff(2 per group)", "Round Robin + all positions"}));
        Choose(dialog->cbMainDraw, QStringLiteral("16"));
        Choose(dialog->cbQualifying, QStringLiteral("8 > 2"));
        EXPECT_TRUE(dialog->cbQualComposition->isEnabled());
        // Both pairs have 4 lines per qualifier, but only edition 7 keeps the type open for the
        // larger one.
        Choose(dialog->cbQualifying, QStringLiteral("16 > 4"));
        EXPECT_EQ(dialog->cbQualComposition->isEnabled(), edition == 7);
        // The number of types does not follow from the box being open: edition 7 has it open with
        // one item, edition 8 closed with two.
        EXPECT_EQ(ItemTexts(dialog->cbQualComposition).size(), edition == 8 ? 2 : 1);
    }
}

// An event of four groups of 4 into a knock-out, a draw type the lists of most editions do not offer for 16
// entries: its page shows that type and OK without a change stores it again, so the groups stay; a change
// of the type would replace the groups, and the one holding entries is named first; No keeps everything.
TEST_F(EventDrawsPageTest, AGroupEventShowsItsOwnDrawTypeAndNamesTheGroupsAChangeWouldEmpty)
{
    const QString question = QStringLiteral(
        "You are about to change the draws of this event.\r\nThese draws hold entries or results and will be "
        "deleted or emptied:\r\nGroup A\r\nAre you sure you want to continue?");
    for (const int edition : {2, 5, 6, 7}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        // A new event for each edition, so the type changed at the end of one pass does not reach
        // the next.
        TEvent* event = AddEvent(QStringLiteral("Groups %1").arg(edition));
        event->FMainDrawComposition = dcRoundRobinPlayoff;
        event->FMainDrawSize = 16;
        event->FMainMaxEntries = 16;
        event->Save();
        // Makes the draws from the type and sizes set above, so these must come first.
        BuildEventDraws(event);
        QStringList names;
        for (const TDraw* draw : *event->FDraws)
            names << draw->FName;
        // Only the first four names are compared, because the knock-out draw comes after the
        // groups.
        ASSERT_EQ(names.mid(0, 4), (QStringList{"Group A", "Group B", "Group C", "Group D"}));
        TDraw* groupA = event->FDraws->GetDraw(0);
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->Save();
        // One entry on the first line of Group A is enough to make it a draw that holds something.
        // The other groups stay empty, which is why the question names Group A alone.
        groupA->EntryMatchByLineNr(1)->SetEntry(entry);
        groupA->EntryMatchByLineNr(1)->Save();
        // Keeps the pointers themselves, so the comparison after No also fails if the draws were
        // replaced by equal new ones.
        const std::vector<TDraw*> draws(event->FDraws->begin(), event->FDraws->end());
        Prompter->Messages.clear();
        {
            auto dialog = Open(event);
            EXPECT_EQ(dialog->cbMainDrawComposition->currentText(), QStringLiteral("Round Robin + playoff"));
            ASSERT_TRUE(Confirm(*dialog));
        }
        EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(" | ").toStdString();
        EXPECT_EQ(event->FMainDrawComposition, dcRoundRobinPlayoff);
        // Lists the draws that no longer suit the event's settings; after an unchanged OK there
        // must be none.
        for (const TDraw* replaced : DrawsReplacedByEventDraws(event))
            ADD_FAILURE() << "replaced " << replaced->FName.toStdString();

        auto dialog = Open(event);
        QComboBox* types = dialog->cbMainDrawComposition;
        const int elimination = types->findText(QStringLiteral("Elimination"));
        ASSERT_GE(elimination, 0);
        // Only the type changes and the sizes stay at 16, so a single question is expected and no
        // question about a size.
        types->setCurrentIndex(elimination);
        Prompter->Answers = {mrNo};
        EXPECT_FALSE(Confirm(*dialog));
        EXPECT_EQ(Prompter->Messages, QStringList{question}) << Prompter->Messages.join(" | ").toStdString();
        EXPECT_EQ(event->FMainDrawComposition, dcRoundRobinPlayoff);
        EXPECT_EQ(std::vector<TDraw*>(event->FDraws->begin(), event->FDraws->end()), draws);
        // No has to hold in three places: the event's field, its draws and the row in the file.
        EXPECT_EQ(Scalar(QStringLiteral("select drawcomposition from event where id = %1").arg(event->ID())).toInt(),
                  dcRoundRobinPlayoff);
        // Yes lets the change through: the event's draws then follow it.
        Prompter->Messages.clear();
        Prompter->Answers = {mrYes};
        // The same dialog is confirmed again. It stayed open after No and still has Elimination
        // selected.
        ASSERT_TRUE(Confirm(*dialog));
        EXPECT_EQ(Prompter->Messages, QStringList{question});
        EXPECT_EQ(event->FMainDrawComposition, dcElimination);
        // OK stores the type but leaves the draws to be replaced later: four groups and the
        // knock-out make at least five that no longer suit the event.
        EXPECT_GE(DrawsReplacedByEventDraws(event).size(), 5u) << "the groups and the knock-out";
    }
}

// A change whose draws hold nothing asks nothing beyond the size questions: only draws with entries or
// results are named.
TEST_F(EventDrawsPageTest, AChangeOfEmptyDrawsIsStoredWithoutTheQuestion)
{
    ScopedEdition juniors(2);
    Event->FMainDrawComposition = 0;
    SetSizes(16, 16);
    BuildEventDraws(Event);
    // There is a draw for the change from 16 to 32 to replace, but no entry was put into it, so
    // there is nothing to name in a question.
    ASSERT_EQ(Event->FDraws->Count(), 1);
    auto dialog = Open();
    Choose(dialog->cbMainDraw, QStringLiteral("32"));
    ASSERT_TRUE(Confirm(*dialog));
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(" | ").toStdString();
    EXPECT_EQ(Event->FMainDrawSize, 32);
}

} // namespace
