// The draw properties dialog: its dependent lists, the checks and questions of an apply, and the draw
// adapted in place or rebuilt with the rows fed by its links kept on their places.
#include "draws/ui/DrawProperties.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The tests compare whole messages, so the wording and the \r\n breaks must equal the dialog's
// text character for character.
const QString TypeQuestion = QStringLiteral(
    "You are about to change the type of this draw.\r\nThis will result in an empty new draw.\r\nAre you sure you "
    "want to continue?");
// Differs from the type question in one word only, which is how the tests tell which of the two
// changes was asked about.
const QString SizeQuestion = QStringLiteral(
    "You are about to change the size of this draw.\r\nThis will result in an empty new draw.\r\nAre you sure you "
    "want to continue?");
const QString CombinationRefused =
    QStringLiteral("The combination of playoffsize and consolation you have selected is not possible.");

// Drives the dialog through its lists by visible text, the way a user would, and then reads the
// draw to see whether an apply stored, rebuilt or refused the change.
class DrawPropertiesTest : public LotteryWizardTest {
  protected:
    // Makes one group in the main draw stage and returns the last draw of the stage's list,
    // relying on a new draw being appended there.
    TDraw* MakeRoundRobin(int size, const QString& name)
    {
        TEventSettings plan;
        plan.FMainDrawType = dtRoundRobin;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = name;
        plan.FMainDrawStage = Main;
        MakeDraws(Event, &plan);
        return Main->FDrawList->GetDraw(Main->FDrawList->Count() - 1);
    }
    // Choosing an item makes the dialog update its dependent lists, so the order of calls matters:
    // type first, then size, then the rest. The assertion stops a missing text from becoming index
    // -1, which would clear the selection. It also needs the function to return void.
    static void Select(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    // Returns the items in list order, so a comparison checks order and completeness as well as
    // the texts.
    static QStringList Texts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

// Runs one dialog through a chain of choices without applying any. Each step starts from the lists
// the previous one left.
TEST_F(DrawPropertiesTest, TheListsFollowTypeSizeAndConsolation)
{
    TDraw* draw = MakeDraw(Main, 32);
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Main"));
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("32"));
    // The playoffs run up to the draw size, each step doubling the last place: 4, 8, 16, 32. For a
    // draw of 4 only "3-4" is left further down.
    EXPECT_EQ(Texts(dialog.cbPlayoffSize),
              (QStringList{"<None>", "3-4", "3-4, 5-8", "3-4, 5-8, 9-16", "3-4, 5-8, 9-16, 17-32"}));
    EXPECT_TRUE(dialog.cbConsolation->isEnabled());
    // The dialog itself is not shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the list would appear with the dialog.
    EXPECT_FALSE(dialog.cbDrawRounds->isVisibleTo(&dialog));

    Select(dialog.cbConsolation, QStringLiteral("Full Feed-In"));
    // The last feed-in round belongs to a feed-in consolation. Choosing one enables the list and
    // preselects a round; going back to none disables it and returns it to the first item.
    EXPECT_TRUE(dialog.cbLastFeedIn->isEnabled());
    EXPECT_EQ(dialog.cbLastFeedIn->currentText(), QStringLiteral("QF"));
    Select(dialog.cbConsolation, QStringLiteral("<None>"));
    EXPECT_FALSE(dialog.cbLastFeedIn->isEnabled());
    EXPECT_EQ(dialog.cbLastFeedIn->currentIndex(), 0);

    Select(dialog.cbSize, QStringLiteral("4"));
    EXPECT_FALSE(dialog.cbConsolation->isEnabled());
    EXPECT_EQ(Texts(dialog.cbPlayoffSize), (QStringList{"<None>", "3-4"}));

    Select(dialog.cbType, QStringLiteral("Qualifying Draw"));
    // Sizes of this form exist only after the type has changed. EndSizeOf() takes the number after
    // the ">", so "32 > 8" gives 8.
    Select(dialog.cbSize, QStringLiteral("32 > 8"));
    EXPECT_EQ(TfrmDrawProperties::EndSizeOf(dialog.cbSize->currentText()), 8);
    // The playoffs start above the 8 places that qualify and run to the full size, which leaves 16
    // and 32.
    EXPECT_EQ(Texts(dialog.cbPlayoffSize), (QStringList{"<None>", "Top 16", "Top 32"}));

    Select(dialog.cbType, QStringLiteral("Round Robin"));
    // The new type brings its own sizes, so the earlier choice is gone and 5 is selected.
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("5"));
    EXPECT_FALSE(dialog.cbPlayoffSize->isEnabled());
    EXPECT_FALSE(dialog.cbConsolationPlayoffSize->isEnabled());
}

TEST_F(DrawPropertiesTest, AnImpossiblePlayoffAndConsolationIsRefusedWhileAPossibleOneIsStored)
{
    TDraw* draw = MakeDraw(Main, 16);
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    Select(dialog.cbConsolation, QStringLiteral("First Match"));
    Select(dialog.cbPlayoffSize, QStringLiteral("3-4, 5-8"));
    EXPECT_FALSE(dialog.ApplyDraw());
    // The refusal must come before anything is stored: the draw keeps having no consolation and
    // the changed flag stays false.
    EXPECT_EQ(FPrompter->Messages, QStringList{CombinationRefused});
    EXPECT_EQ(draw->FConsolation, ctNone);
    EXPECT_FALSE(dialog.ConsolationChanged);

    // The same dialog goes on after the refusal with a smaller playoff, so a failed apply must not
    // leave it unusable.
    Select(dialog.cbPlayoffSize, QStringLiteral("3-4"));
    EXPECT_TRUE(dialog.ApplyDraw());
    // The one message is the earlier refusal, so the second apply added none.
    EXPECT_EQ(FPrompter->Messages.size(), 1) << "a draw without a consolation asks nothing";
    EXPECT_EQ(draw->FConsolation, ctFirstMatch);
    // The playoff is stored as the last place played, so "3-4" becomes 4.
    EXPECT_EQ(draw->FPlayOffSize, 4);
    EXPECT_TRUE(dialog.ConsolationChanged);
    bool consolationRows = false;
    // Consolation rows share the draw's match list and are told apart by a planning number above
    // ConsolationPlanning.
    for (const TMatch* row : *draw->FMatches)
        consolationRows = consolationRows || row->FPlanning > lottery_wizard::ConsolationPlanning;
    EXPECT_TRUE(consolationRows);
}

TEST_F(DrawPropertiesTest, ARoundRobinIsResizedWithoutAQuestionAndAnEliminationRebuiltAfterOne)
{
    TDraw* group = MakeRoundRobin(6, QStringLiteral("Group"));
    // Counted before the resize. Six entries have 15 pairings and eight have 28, so the larger
    // group needs more rows.
    const int groupRows = group->FMatches->Count();
    {
        TfrmDrawProperties dialog;
        dialog.SetDraw(group);
        EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("6"));
        Select(dialog.cbSize, QStringLiteral("8"));
        EXPECT_TRUE(dialog.ApplyDraw());
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_EQ(group->FDrawSize, 8);
    EXPECT_GT(group->FMatches->Count(), groupRows);
    EXPECT_TRUE(group->EntryMatchByLineNr(8));

    TDraw* main = MakeDraw(Main, 16);
    TStageEntry* placed = AddStageEntry(Main, QStringLiteral("Placed"));
    main->EntryMatchByLineNr(1)->SetEntry(placed->FEntry);
    main->EntryMatchByLineNr(1)->Save();
    TfrmDrawProperties dialog;
    dialog.SetDraw(main);
    Select(dialog.cbSize, QStringLiteral("32"));
    EXPECT_TRUE(dialog.ApplyDraw());
    // Holds only the elimination's question, and the apply went on after it without an answer
    // being set by the test.
    EXPECT_EQ(FPrompter->Messages, QStringList{SizeQuestion});
    EXPECT_EQ(main->FDrawSize, 32);
    ASSERT_TRUE(main->EntryMatchByLineNr(32));
    EXPECT_FALSE(EntryOnLine(main, 1)) << "the rebuilt draw is empty";
}

TEST_F(DrawPropertiesTest, ATypeChangeAnsweredNoChangesNothingNotEvenTheName)
{
    TDraw* draw = MakeDraw(Main, 8);
    const int rows = draw->FMatches->Count();
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    // Changes the name together with the type, to show that the name is not written before the
    // question is answered.
    dialog.edtName->setText(QStringLiteral("Renamed"));
    Select(dialog.cbType, QStringLiteral("Round Robin"));
    // Sets the answer for the type question. The apply then returns false and the draw keeps its
    // name, type and number of rows.
    FPrompter->Answers = {mrNo};
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{TypeQuestion});
    EXPECT_EQ(draw->FName, QStringLiteral("Main"));
    EXPECT_EQ(draw->FDrawType, dtElimination);
    EXPECT_EQ(draw->FMatches->Count(), rows);

    // A name of spaces counts as no name and is refused with a request to enter one.
    dialog.edtName->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages.last(), QStringLiteral("Please enter a name for this draw"));
}

TEST_F(DrawPropertiesTest, RowsFedByARebuiltDrawTakeItsNewLinkForTheSamePlace)
{
    TDraw* group = MakeRoundRobin(4, QStringLiteral("Group"));
    TDraw* main = MakeDraw(Main, 4, ctNone, QStringLiteral("Final"));
    // A group of four has one link for each of its four places, which lets another draw's row
    // refer to a place in it.
    ASSERT_EQ(group->FLinks->Count(), 4);
    TMatch* fed = main->EntryMatchByLineNr(1);
    fed->SetLink(group->FLinks->FindRanking(2));
    fed->Save();

    TfrmDrawProperties dialog;
    dialog.SetDraw(group);
    Select(dialog.cbType, QStringLiteral("Round Robin - Home and Away"));
    // Chosen again after the type, which may reset the size. Keeping 4 means that place 2 still
    // exists in the new group.
    Select(dialog.cbSize, QStringLiteral("4"));
    EXPECT_TRUE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{TypeQuestion});
    EXPECT_EQ(group->FDrawType, dtRoundRobinHomeAndAway);
    // The row keeps its place but must point at a link the rebuilt group holds now. Source draw
    // and ranking show that it is the same place, and IndexOf() that the link is in the group's
    // current list.
    ASSERT_TRUE(fed->FLink);
    EXPECT_EQ(fed->FLink->FSourceDraw, group);
    EXPECT_EQ(fed->FLink->FSourceRanking, 2);
    EXPECT_TRUE(group->FLinks->IndexOf(fed->FLink) >= 0);
}

// A draw made where the lists offered its kind keeps it when the dialog is opened where they do not (another
// organisation or sport): the dialog shows the draw's own type, size and settings, and OK without a change
// asks nothing and leaves the draw's rows, links and entries as they were.
struct TForeignDraw {
    // Serves both as the name of the draw and as the trace text that identifies the failing case.
    const char* Name;
    int Type;
    int Size;
    // Stays 0 for kinds without an end size. The draw must still have this value after the apply.
    int EndSize = 0;
    int Consolation = ctNone;
    // The last place played off, so 8 is shown as "3-4, 5-8".
    int PlayOff = 0;
    int OpenedUnder = 0; // the organisation the dialog is opened under
    const char* TypeText;
    const char* SizeText;
    // Null means that the case does not check this list. The type and size texts are checked for
    // every case.
    const char* ConsolationText = nullptr;
    const char* PlayOffText = nullptr;
    int Sport = spTennis;
};

// Designated initialisers must follow the order in which the fields are declared. Fields that are
// left out take the defaults above.
const TForeignDraw ForeignDraws[] = {
    {.Name = "AMT under the ranking system's organisation",
     .Type = dtAMT,
     .Size = 32,
     .OpenedUnder = 16,
     .TypeText = "AMT",
     .SizeText = "32"},
    {.Name = "ranking system under Tennis Australia",
     .Type = dtRankingSystem16_5,
     .Size = 16,
     .OpenedUnder = 31,
     .TypeText = "Ranking System 16/5",
     .SizeText = "16"},
    {.Name = "qualifying draw with a consolation elsewhere",
     .Type = dtQualifying,
     .Size = 16,
     .EndSize = 4,
     .Consolation = ctFullFeedIn,
     .OpenedUnder = 0,
     .TypeText = "Qualifying Draw",
     .SizeText = "16 > 4",
     .ConsolationText = "Full Feed-In"},
    {.Name = "triple plate under the LTA",
     .Type = dtElimination,
     .Size = 16,
     .Consolation = ctTriplePlate,
     .OpenedUnder = 17,
     .TypeText = "Elimination",
     .SizeText = "16",
     .ConsolationText = "Triple Plate"},
    {.Name = "eight places played off under the LTA",
     .Type = dtElimination,
     .Size = 16,
     .PlayOff = 8,
     .OpenedUnder = 17,
     .TypeText = "Elimination",
     .SizeText = "16",
     .PlayOffText = "3-4, 5-8"},
    {.Name = "continuous feed-in under the LTA",
     .Type = dtContinuousFeedIn,
     .Size = 16,
     .OpenedUnder = 17,
     .TypeText = "Continuous Feed-in",
     .SizeText = "16"},
    {.Name = "compass of 64 under the LTA",
     .Type = dtCompass,
     .Size = 64,
     .OpenedUnder = 17,
     .TypeText = "Compass",
     .SizeText = "64"},
    {.Name = "double elimination in tennis",
     .Type = dtDoubleElimination,
     .Size = 8,
     .OpenedUnder = 0,
     .TypeText = "Double Elimination",
     .SizeText = "8"},
};

TEST_F(DrawPropertiesTest, ADrawOfAKindTheListsDoNotOfferIsShownAsItIsAndKeptByAnUnchangedOK)
{
    // The draws are made under this organisation and opened under another, so it is put back at
    // the start of each round and once more after the loop.
    const int organization = FTournament.FOrganization;
    for (const TForeignDraw& kind : ForeignDraws) {
        SCOPED_TRACE(kind.Name);
        FTournament.FOrganization = organization;
        TEventSettings plan;
        plan.FMainDrawType = kind.Type;
        plan.FMainDrawSize = kind.Size;
        plan.FMainDrawEndSize = kind.EndSize;
        plan.FMainDrawName = QLatin1String(kind.Name);
        plan.FMainDrawStage = Main;
        plan.FConsolation = kind.Consolation;
        plan.FPlayOffSize = kind.PlayOff;
        // Only the full feed-in case carries a last feed-in round. The other plans leave it at 0.
        plan.FLastFeedInRound = kind.Consolation == ctFullFeedIn ? 8 : 0;
        MakeDraws(Event, &plan);
        // The draws of all cases pile up in the same stage, so the newest one is the last of the
        // list.
        TDraw* draw = Main->FDrawList->GetDraw(Main->FDrawList->Count() - 1);
        ASSERT_EQ(draw->FDrawType, kind.Type);
        // The number of draws grows with each case, which gives every placed entry a name of its
        // own.
        TStageEntry* placed = AddStageEntry(Main, QStringLiteral("Placed %1").arg(Main->FDrawList->Count()));
        TMatch* first = draw->EntryMatchByLineNr(1);
        ASSERT_NE(first, nullptr);
        first->SetEntry(placed->FEntry);
        first->Save();
        // Keeps the addresses in order. Comparing them later also catches a rebuild that yields
        // the same number of rows or links.
        const std::vector<TMatch*> rows(draw->FMatches->begin(), draw->FMatches->end());
        const std::vector<TLink*> links(draw->FLinks->begin(), draw->FLinks->end());

        // Switched after the draw was made and before the dialog is built, so that the dialog
        // fills its lists for the other organisation.
        FTournament.FOrganization = kind.OpenedUnder;
        // Drops messages from earlier steps, so the check below sees only what this dialog asked.
        FPrompter->Messages.clear();
        TfrmDrawProperties dialog;
        dialog.SetDraw(draw);
        EXPECT_EQ(dialog.cbType->currentText(), QLatin1String(kind.TypeText));
        EXPECT_EQ(dialog.cbSize->currentText(), QLatin1String(kind.SizeText));
        if (kind.ConsolationText)
            EXPECT_EQ(dialog.cbConsolation->currentText(), QLatin1String(kind.ConsolationText));
        if (kind.PlayOffText)
            EXPECT_EQ(dialog.cbPlayoffSize->currentText(), QLatin1String(kind.PlayOffText));
        // Nothing was selected in between. A type or size that the dialog failed to show as it is
        // would look like a change here and lead to a question or a rebuild.
        EXPECT_TRUE(dialog.ApplyDraw());
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(draw->FDrawType, kind.Type);
        EXPECT_EQ(draw->FDrawSize, kind.Size);
        EXPECT_EQ(draw->FDrawEndSize, kind.EndSize);
        EXPECT_EQ(draw->FConsolation, kind.Consolation);
        EXPECT_EQ(draw->FPlayOffSize, kind.PlayOff);
        EXPECT_EQ(std::vector<TMatch*>(draw->FMatches->begin(), draw->FMatches->end()), rows);
        EXPECT_EQ(std::vector<TLink*>(draw->FLinks->begin(), draw->FLinks->end()), links);
        EXPECT_EQ(EntryOnLine(draw, 1), placed->FEntry);
        EXPECT_FALSE(dialog.ConsolationChanged);
    }
    FTournament.FOrganization = organization;
}

TEST_F(DrawPropertiesTest, AFederationDrawShowsItsFieldAsSizeAndKeepsItsRows)
{
    // The federation editions show a draw of 32 for 24 entries as "24", which the knock-out sizes lack.
    ScopedEdition juniors(2);
    TDraw* draw = MakeDraw(Main, 32);
    // The size list now has to show 24 while the draw itself stays at 32. Taking the shown number
    // for a new draw size would ask about a change nobody made.
    draw->FMaxEntries = 24;
    draw->Save();
    const std::vector<TMatch*> rows(draw->FMatches->begin(), draw->FMatches->end());
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("24"));
    // An unchanged OK must leave both numbers alone: 32 as the draw size and 24 as the entry
    // limit.
    EXPECT_TRUE(dialog.ApplyDraw());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(draw->FDrawSize, 32);
    EXPECT_EQ(draw->FMaxEntries, 24);
    EXPECT_EQ(std::vector<TMatch*>(draw->FMatches->begin(), draw->FMatches->end()), rows);

    // A real change of the type still asks, and No keeps the draw.
    Select(dialog.cbType, QStringLiteral("Compass"));
    // The answer No ends the apply before the rebuild, so the draw must still hold the same row
    // objects.
    FPrompter->Answers = {mrNo};
    EXPECT_FALSE(dialog.ApplyDraw());
    EXPECT_EQ(FPrompter->Messages, QStringList{TypeQuestion});
    EXPECT_EQ(draw->FDrawType, dtElimination);
    EXPECT_EQ(std::vector<TMatch*>(draw->FMatches->begin(), draw->FMatches->end()), rows);
}

// The organisation's profile hides some columns from the list; a draw that shows one keeps it on OK.
TEST_F(DrawPropertiesTest, AColumnTheProfileHidesStaysOnTheDraw)
{
    constexpr int ColumnLevel = 2; // the "Level" column's bit
    // UseLevel is shared state outside the test, so its value is kept here and put back at the
    // end.
    const bool level = UseLevel;
    // Has to be off before the dialog is built, as it decides whether the column is listed.
    UseLevel = false;
    TDraw* draw = MakeDraw(Main, 8);
    // The hidden column is the only one set, so losing it would leave the draw with 0.
    draw->SetColumns(ColumnLevel);
    draw->Save();
    TfrmDrawProperties dialog;
    dialog.SetDraw(draw);
    bool listed = false;
    // Each item carries its column's bit as user data, which finds the column without relying on
    // its caption.
    for (int i = 0; i < dialog.lvColumns->topLevelItemCount(); ++i)
        listed = listed || dialog.lvColumns->topLevelItem(i)->data(0, Qt::UserRole).toInt() == ColumnLevel;
    EXPECT_FALSE(listed);
    EXPECT_TRUE(dialog.ApplyDraw());
    // The bit has no item in the list, so the checked items alone would give 0. OK has to carry
    // hidden bits over from the draw.
    EXPECT_EQ(draw->FColumns, ColumnLevel);
    UseLevel = level;
}

} // namespace
