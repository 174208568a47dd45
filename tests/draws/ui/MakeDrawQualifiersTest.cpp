// The wizard that places qualifiers and lucky losers: which entries it offers, how many places they fill,
// the warning when there are more entries than places, and what reaches the main draw on Finish.
#include "draws/ui/MakeDrawQualifiers.h"
#include "draws/DrawMakerEngine.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryResultList.h"
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <set>

namespace {

// Runs the qualifier wizard from a prepared main draw to the saved result. MakeDraws comes first,
// because it builds the qualifying draw that AddQualifier takes its places from and the linked
// lines the wizard fills; AddLuckyLoser supplies further candidates. OpenWizard then hands over
// the main draw, and the Next button leads from the places on page 0 to the entries on page 1 and
// the lottery on page 2, where it finishes and saves. Results are read back from the main draw's
// lines as a set of entries, so the tests do not depend on which line the lottery chose.
class MakeDrawQualifiersTest : public LotteryWizardTest {
  protected:
    // A qualifying stage with a qualifying draw of eight lines into four places, and an eight-line main draw
    // whose first `places` lines (from line 2 on, every second line) are qualifier places.
    void MakeDraws(int places)
    {
        Qualifying = Event->AddStageType(stQualifying);
        TEventSettings plan;
        plan.FMainDrawType = dtQualifying;
        plan.FMainDrawSize = 8;
        // Eight lines played down to four leave four final rows, which limits a test to four
        // qualifiers.
        plan.FMainDrawEndSize = 4;
        plan.FMainDrawName = QStringLiteral("Qualifying");
        plan.FMainDrawStage = Qualifying;
        ::MakeDraws(Event, &plan);
        // The call above needs its leading colons: inside this class the plain name finds this
        // method, which hides the free function.
        QualDraw = Qualifying->FDrawList->GetDraw(0);
        MainDraw = MakeDraw(Main, 8);
        for (int k = 0; k < places; ++k) {
            TLink* link = FTournament.Links->Add();
            link->SetSourceDraw(QualDraw);
            link->FSourceRanking = k + 1;
            link->FName = QStringLiteral("Q%1").arg(k + 1);
            link->Save();
            TMatch* row = MainDraw->EntryMatchByLineNr(2 + 2 * (k % 4) - (k / 4));
            row->SetLink(link);
            row->Save();
        }
    }

    // The complete flag matters in doubles alone, where false leaves out the partner. The event's
    // type therefore has to be set before entries are added.
    TEntry* AddEntry(const QString& name, bool complete = true)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(player);
        if (Event->IsDoubles() && complete) {
            TPlayer* partner = FTournament.Players->Add();
            partner->FName = name + QStringLiteral(" Partner");
            partner->Save();
            entry->SetPlayer2(partner);
        }
        entry->Save();
        return entry;
    }

    // The entry stands on one of the qualifying draw's last rows, the places it qualifies from.
    TEntry* AddQualifier(const QString& name, bool complete = true)
    {
        TEntry* entry = AddEntry(name, complete);
        // A row with no match for its winner to move on to is an end of the draw. Rows already
        // holding an entry are passed over, so successive calls take successive places.
        for (TMatch* row : *QualDraw->FMatches)
            if (!row->FWinnerTo && row->FPlanning < 100000 && !row->FEntry) {
                row->SetEntry(entry);
                row->Save();
                return entry;
            }
        // Marks the test as failed but carries on, because a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no free qualifying place";
        return entry;
    }

    TEntry* AddLuckyLoser(const QString& name, bool complete = true)
    {
        // The first call creates the stage and later calls reuse it, so the lucky losers share one
        // list in the order they were added.
        TStage* stage = Event->FStages->ItemByStageType(stLuckyLosers);
        if (!stage)
            stage = Event->AddStageType(stLuckyLosers);
        TEntry* entry = AddEntry(name, complete);
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->Save();
        return entry;
    }

    // The wizard is not shown; the tests click its buttons directly. The draw has to be set before
    // the first Next, as the places are counted from it.
    std::unique_ptr<TfrmMakeDrawQualifiers> OpenWizard()
    {
        auto wizard = std::make_unique<TfrmMakeDrawQualifiers>();
        wizard->SetDraw(MainDraw);
        return wizard;
    }

    // Empty lines are skipped and an entry on two lines would count once, so comparing with this
    // set tells who is in the draw but not how often.
    std::set<TEntry*> MainDrawEntries() const
    {
        std::set<TEntry*> entries;
        for (int line = 1; line <= 8; ++line)
            if (TEntry* entry = EntryOnLine(MainDraw, line))
                entries.insert(entry);
        return entries;
    }

    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    // These three stay null until MakeDraws has run.
    TStage* Qualifying = nullptr;
    TDraw* QualDraw = nullptr;
    TDraw* MainDraw = nullptr;
};

TEST_F(MakeDrawQualifiersTest, ThreeQualifiersFillThreeOfFivePlacesAndTwoStayByes)
{
    MakeDraws(5);
    const std::set<TEntry*> qualifiers = {AddQualifier(QStringLiteral("Ada")), AddQualifier(QStringLiteral("Bea")),
                                          AddQualifier(QStringLiteral("Cleo"))};
    auto w = OpenWizard();
    EXPECT_EQ(w->windowTitle(), "Draw Wizard Qualifiers");
    EXPECT_EQ(w->Event, Event);
    EXPECT_EQ(w->Stage, Main);
    EXPECT_EQ(w->lblMatches->text(), "5 matches available for Q/LL");
    ASSERT_TRUE(w->btnNext->isEnabled());
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 1);
    EXPECT_EQ(w->lblPageTitle->text(), "Entries of Men's Singles");
    EXPECT_EQ(w->lvQualifiers->topLevelItemCount(), 3);
    EXPECT_EQ(w->lblEntryInformation->text(), "You have currently selected 3 of 3 entries. Your draws provide "
                                              "space for 5 entries. Click a column name to sort the entries.");
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 2);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    const QStringList teams = Column(w->lvLottery, 2);
    // Five places less three entries leave two byes in the lottery.
    EXPECT_EQ(teams.count(QStringLiteral("Bye")), 2);
    EXPECT_EQ(w->lvLottery->topLevelItem(0)->text(0), "Main") << "the draw's header row";
    EXPECT_TRUE(MainDrawEntries().empty()) << "nothing reaches the draw before Finish";

    w->btnNext->click();
    // No answer was queued, so the prompter's default accepts and the wizard saves.
    EXPECT_EQ(FPrompter->Messages.last(), "You will now save the draw.\r\nAre you sure you want to continue?");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(MainDrawEntries(), qualifiers);
    // A place that got a bye must keep its link while its entry stays empty, and with three of
    // five filled there are two of these.
    int linkedEmpty = 0;
    for (int line = 1; line <= 8; ++line)
        if (const TMatch* row = MainDraw->EntryMatchByLineNr(line); row->FLink) {
            EXPECT_TRUE(row->FLink) << "the place keeps its link";
            if (!row->FEntry)
                ++linkedEmpty;
        }
    EXPECT_EQ(linkedEmpty, 2);
}

TEST_F(MakeDrawQualifiersTest, MoreEntriesThanPlacesWarnAndTheLastLuckyLoserStaysOut)
{
    // Two qualifiers and two lucky losers compete for three places. The qualifiers go first, then
    // the lucky losers in list order, so Cleo gets in and Dora stays out.
    MakeDraws(3);
    TEntry* q1 = AddQualifier(QStringLiteral("Ada"));
    TEntry* q2 = AddQualifier(QStringLiteral("Bea"));
    TEntry* ll1 = AddLuckyLoser(QStringLiteral("Cleo"));
    AddLuckyLoser(QStringLiteral("Dora"));
    auto w = OpenWizard();
    w->btnNext->click();
    EXPECT_EQ(w->lvLuckyLosers->topLevelItemCount(), 2);
    FPrompter->Answers.push_back(mrNo);
    w->btnNext->click();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "You have currently selected 4 entries. Your draws only provide space for 3 "
                                      "entries.\r\rAre you sure you want to continue?");
    EXPECT_EQ(w->ActivePage(), 1) << "No stays";
    // The queued No is used up, so this second Next is accepted and moves on to the lottery.
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 2);
    EXPECT_EQ(Column(w->lvLottery, 2).count(QStringLiteral("Bye")), 0);
    w->btnNext->click();
    EXPECT_EQ(MainDrawEntries(), (std::set<TEntry*>{q1, q2, ll1}));
}

// The lucky losers are offered in the order the window shows the Lucky Losers list (as stored without a window):
// when the places run short, the list's first is the one who comes.
TEST_F(MakeDrawQualifiersTest, TheLuckyLosersComeInTheOrderOfTheirList)
{
    const struct {
        bool Reversed; // the window shows the list the other way round
        QStringList Offered;
    } cases[] = {
        {false, {"Cleo", "Dora"}},
        {true, {"Dora", "Cleo"}},
    };
    // The draws and candidates are built once and serve both cases, so the loop has to undo what
    // would disturb the second.
    MakeDraws(3);
    TEntry* q1 = AddQualifier(QStringLiteral("Ada"));
    TEntry* q2 = AddQualifier(QStringLiteral("Bea"));
    TEntry* cleo = AddLuckyLoser(QStringLiteral("Cleo"));
    TEntry* dora = AddLuckyLoser(QStringLiteral("Dora"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reversed);
        FTournament.FOnOrderStageEntries = nullptr;
        if (c.Reversed)
            FTournament.FOnOrderStageEntries = [](const TStage* stage, TStageEntryList& entries) {
                ASSERT_EQ(stage->FStageType, stLuckyLosers);
                // Swaps the outer pair and moves inwards, which reverses the list in place; with
                // two entries that is one exchange.
                for (int i = 0, j = entries.Count() - 1; i < j; ++i, --j)
                    entries.Exchange(i, j);
            };
        auto w = OpenWizard();
        w->btnNext->click();
        EXPECT_EQ(Column(w->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName), c.Offered);
        // Drops the save prompt of the previous round, so the count below covers the warning
        // alone.
        FPrompter->Messages.clear();
        w->btnNext->click();
        EXPECT_EQ(FPrompter->Messages.size(), 1) << "more entries than places";
        ASSERT_EQ(w->ActivePage(), 2);
        w->btnNext->click();
        EXPECT_EQ(MainDrawEntries(), (std::set<TEntry*>{q1, q2, c.Reversed ? dora : cleo}));
        // Takes the placed lucky loser out again so that a place is open for the next case. Ada
        // and Bea stay in the draw, and the expected set still includes them.
        for (TMatch* row : *MainDraw->FMatches)
            if (row->FEntry == cleo || row->FEntry == dora) {
                row->SetEntry(nullptr);
                row->Save();
            }
    }
    FTournament.FOnOrderStageEntries = nullptr;
}

TEST_F(MakeDrawQualifiersTest, TheChecksFollowTheEntriesAndBackDiscardsTheLottery)
{
    MakeDraws(4);
    TEntry* ada = AddQualifier(QStringLiteral("Ada"));
    AddQualifier(QStringLiteral("Bea"));
    TEntry* cleo = AddLuckyLoser(QStringLiteral("Cleo"));
    auto w = OpenWizard();
    w->btnNext->click();
    // Clears the qualifiers alone. Cleo stays checked in the other list, so one qualifier checked
    // again makes two selected entries, and four places then show two byes.
    w->findChild<QPushButton*>(QStringLiteral("btnQualifiersNone"))->click();
    EXPECT_FALSE(ada->FChecked) << "the check marks follow in memory";
    w->lvQualifiers->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w->NumSelectedEntries, 2);
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 2);
    EXPECT_EQ(Column(w->lvLottery, 2).count(QStringLiteral("Bye")), 2);
    w->btnBack->click();
    ASSERT_EQ(w->ActivePage(), 1);
    // The refusal keeps the wizard on the entries page; the next Back finds no queued answer, is
    // accepted and empties the lottery list.
    FPrompter->Answers.push_back(mrNo);
    w->btnBack->click();
    EXPECT_EQ(FPrompter->Messages.last(),
              "If you go back your draw will be cleared. Are you sure you want to go back?");
    EXPECT_EQ(w->ActivePage(), 1);
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), 0);
    EXPECT_EQ(w->lvLottery->topLevelItemCount(), 0);
    // Leaving by Cancel must not write any of the drawn entries into the main draw.
    w->btnCancel->click();
    EXPECT_TRUE(MainDrawEntries().empty());
    EXPECT_TRUE(cleo->FChecked);
}

TEST_F(MakeDrawQualifiersTest, OnlyCompletePairsAreOfferedInDoublesOnTwoLineRows)
{
    // Set before any entry is added, since AddEntry asks the event whether a partner is needed.
    Event->FEventType = gtDoubles;
    Event->Save();
    MakeDraws(4);
    AddQualifier(QStringLiteral("Ada"));
    AddQualifier(QStringLiteral("Bea"), false);
    AddLuckyLoser(QStringLiteral("Cleo"));
    AddLuckyLoser(QStringLiteral("Dora"), false);
    auto w = OpenWizard();
    w->btnNext->click();
    // The partner stands on a second line inside the same cell, which is why the rows need the
    // greater height checked below.
    EXPECT_EQ(Column(w->lvQualifiers, TfrmMakeDrawQualifiers::ecName), QStringList{"Ada\nAda Partner"});
    EXPECT_EQ(Column(w->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName), QStringList{"Cleo\nCleo Partner"});
    auto* rows = static_cast<TEntryRowDelegate*>(w->lvQualifiers->itemDelegate());
    EXPECT_EQ(rows->RowHeight(), 33);
}

TEST_F(MakeDrawQualifiersTest, AQualifierAlreadyInTheMainDrawIsNotOfferedAgain)
{
    MakeDraws(2);
    TEntry* placed = AddQualifier(QStringLiteral("Ada"));
    AddQualifier(QStringLiteral("Bea"));
    TMatch* line1 = MainDraw->EntryMatchByLineNr(1);
    line1->SetEntry(placed);
    line1->Save();
    AddLuckyLoser(QStringLiteral("Bea")); // a lucky loser of the same name, another entry
    auto w = OpenWizard();
    w->btnNext->click();
    EXPECT_EQ(Column(w->lvQualifiers, TfrmMakeDrawQualifiers::ecName), QStringList{"Bea"});
    // Sorting by name, and by name again reverses the order.
    AddLuckyLoser(QStringLiteral("Abe"));
    // A new wizard is opened so that its lists include Abe, who was added after the first had
    // filled its own.
    auto again = OpenWizard();
    again->btnNext->click();
    again->SortList(again->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName);
    EXPECT_EQ(Column(again->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName), (QStringList{"Abe", "Bea"}));
    again->SortList(again->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName);
    EXPECT_EQ(Column(again->lvLuckyLosers, TfrmMakeDrawQualifiers::ecName), (QStringList{"Bea", "Abe"}));
}

// Needs no tournament file: the height follows from the event type alone, so two bare events are
// enough.
TEST(EntryRows, RowHeightsAndPartnerLine)
{
    TEvent singles;
    singles.FEventType = gtSingles;
    TEvent doubles;
    doubles.FEventType = gtDoubles;
    EXPECT_EQ(TEntryRowDelegate::RowHeightFor(&singles), 16);
    EXPECT_EQ(TEntryRowDelegate::RowHeightFor(&doubles), 33);
}

} // namespace
