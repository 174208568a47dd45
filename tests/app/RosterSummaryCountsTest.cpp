// The roster's summary below a qualifying list, in every edition that shows one: a qualifying draw of sixteen
// with four qualifiers, seeded 1 to 8, made and played; Roster > Qualifying > "Copy Qualifying Finalists"
// puts the winners of the finals into the main draw. The qualifying tab then counts the seeds of the stage its
// edition counts (the qualifying list's own, or the main draw's in the juniors' and the regional editions),
// the entries marked to move to the main draw, and the main tab its own seeds and the qualifiers; every label
// stands on one line beside its count.
#include "app/window/Main.h"
#include "draws/MakeAllDraws.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/StageEntries.h"
#include "views/MainViews.h"
#include "views/roster/RosterView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <optional>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KSummaryDay = 46143;

const char* const SummarySurnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner",
                                       "Hale",   "Irwin",  "Jarvis", "Keller", "Lowe",  "Moss",   "Nash",
                                       "Oakes",  "Price",  "Quinn",  "Reid",   "Shaw",  "Tree",   "Upton",
                                       "Vance",  "Wade",   "Young",  "Zeller", "Archer", "Baxter", "Crane",
                                       "Drake"};

struct TSummaryCase {
    int Edition;
    // What the qualifying tab shows: its Seeded count, and its ">MD" count (-1: the edition shows no such row).
    int QualifyingSeeded;
    int ToMainDraw;
    // What the main tab shows: its Seeded count (-1: none shown) and its qualifiers (-1: counted in no row).
    int MainSeeded;
    int MainQualifiers;
};

const TSummaryCase SummaryCases[] = {
    // The professional edition's qualifying status table has no ">MD" row, and its singles main list shows only
    // the accepted players, the qualifiers with the lucky losers.
    {1, 8, -1, -1, 4},
    // The juniors' and the regional editions count main-draw seeds on both lists: no qualifying entry has one.
    {2, 0, 1, 4, 4},
    {5, 0, 1, 4, 4},
    {6, 8, 1, 4, 4},
    {7, 8, 1, 4, 4},
    {8, 8, 1, 4, 4},
};

class RosterSummaryCountsTest : public TFileWindowTest<TfrmMain>, public ::testing::WithParamInterface<TSummaryCase> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        // The window of the edition.
        FEdition.emplace(GetParam().Edition);
        Window = std::make_unique<TfrmMain>();
        const QString file = MakeFile(QStringLiteral("summary.zj"), TfrmMain::CurrentStructureVersion,
                                      OneDayFileStatements(spTennis, KSummaryDay));
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        const TQualifyingEvent made = AddQualifyingEvent(FTournament, 4);
        // An under-18 men's event: the regional edition shows the qualifying status only above the age of 12.
        made.Event->FGender = gdMen;
        made.Event->FMaxAge = 18;
        made.Event->Save();
        made.Event->InsertStageTypeAfter(stLuckyLosers, made.Qualifying);
        Main = made.Main;
        Qualifying = made.Qualifying;
        int next = 0;
        AddStageEntries(FTournament, Qualifying, 16, 1, SummarySurnames, next);
        AddStageEntries(FTournament, Main, 12, 1, SummarySurnames, next);
        const auto seed = [](TStage* stage, int status, int seeds) {
            int seeded = 0;
            for (TStageEntry* stageEntry : *stage->FStageEntryList) {
                stageEntry->FStatus = status;
                if (seeded < seeds)
                    stageEntry->FSeed1 = ++seeded;
                stageEntry->Save();
            }
        };
        seed(Qualifying, escQualifyingAcceptance, 8);
        seed(Main, escDirectAcceptance, 4);
        ScopedRandomSeed random(5);
        for (TStage* stage : {Qualifying, Main}) {
            TStageDrawMaker maker(stage);
            maker.Calculate(made.Format, nullptr);
            maker.Execute();
            ASSERT_EQ(stage->FDrawList->Count(), 1);
        }
        TDraw* draw = Qualifying->FDrawList->GetDraw(0);
        for (std::vector<TMatch*> ready = ReadyMatches(draw); !ready.empty(); ready = ReadyMatches(draw))
            for (TMatch* m : ready)
                PlaySide1StraightSets(m);
        // One more entry of the qualifying list, marked to move up to the main draw after the draw was made.
        AddStageEntries(FTournament, Qualifying, 1, 1, SummarySurnames, next);
        TStageEntry* movingUp = Qualifying->FStageEntryList->Get(Qualifying->FStageEntryList->Count() - 1);
        movingUp->FStatus = escToMainDraw;
        movingUp->Save();
        Window->Views().TournamentOpened();
    }

    // The roster shows the stage's list, its first entry selected.
    void ShowList(TStage* stage)
    {
        TStageEntry* first = stage->FStageEntryList->Get(0);
        Window->Views().ShowPlayerInEntryList(first->FEntry, first);
        ASSERT_EQ(Window->Views().RosterView().GetSelectedStage(), stage);
    }

    QTextBrowser* Panel() const { return Window->Views().RosterView().HTMLViewer2(); }

    // The count the summary shows beside the label's last row; -1 when no row has the label.
    int Count(const QString& label) const
    {
        const QStringList lines = Panel()->toPlainText().split(QLatin1Char('\n'));
        for (qsizetype i = lines.size() - 2; i >= 0; --i)
            if (lines[i].trimmed() == label)
                return lines[i + 1].trimmed().toInt();
        return -1;
    }

    // The texts of the summary that the viewer lays out on more than one line.
    QStringList WrappedTexts() const
    {
        QTextDocument* document = Panel()->document();
        document->documentLayout()->documentSize(); // laid out
        QStringList wrapped;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.layout() && block.layout()->lineCount() > 1)
                wrapped << block.text();
        return wrapped;
    }

    std::optional<ScopedEdition> FEdition;
    TStage* Main = nullptr;
    TStage* Qualifying = nullptr;
};

TEST_P(RosterSummaryCountsTest, TheQualifyingTabCountsItsSeedsAndTheMainTabItsQualifiers)
{
    const TSummaryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowList(Qualifying));
    FPrompter->Messages.clear();
    ASSERT_TRUE(Window->Action(QStringLiteral("EntryCopyQualifyingFinalists"))->Execute());
    ASSERT_EQ(FPrompter->Messages.size(), 1) << "asked once, answered Yes";
    int qualifiers = 0;
    for (const TStageEntry* stageEntry : *Main->FStageEntryList)
        qualifiers += stageEntry->FStatus == escQualifier;
    ASSERT_EQ(qualifiers, 4);

    ASSERT_EQ(Window->Views().RosterView().GetSelectedStage(), Qualifying);
    EXPECT_EQ(Count(QStringLiteral("Seeded")), c.QualifyingSeeded);
    EXPECT_EQ(Count(QStringLiteral(">MD")), c.ToMainDraw);
    EXPECT_EQ(Count(QStringLiteral("Entered Qual")), 0);
    EXPECT_EQ(Count(QStringLiteral("OSA")), 17);
    EXPECT_EQ(WrappedTexts(), QStringList());

    ASSERT_NO_FATAL_FAILURE(ShowList(Main));
    EXPECT_EQ(Count(QStringLiteral("Seeded")), c.MainSeeded);
    EXPECT_EQ(Count(QStringLiteral("Q+LL")), c.MainQualifiers);
    EXPECT_EQ(WrappedTexts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Editions, RosterSummaryCountsTest, ::testing::ValuesIn(SummaryCases),
                         [](const auto& info) { return "Edition" + std::to_string(info.param.Edition); });

} // namespace
