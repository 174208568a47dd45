// The draw lottery wizard driven as the organiser drives it: the not-empty question, the separation
// settings it stores and reads back, Finish writing the lottery into the file, and Cancel writing nothing.
#include "draws/ui/AutoLoot.h"
#include "database/DatamodSettings.h"
#include "draws/DrawMakerEngine.h"
#include "draws/MakeAllDraws.h"
#include "draws/ui/LotteryResultList.h"
#include "foundation/DebugLog.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/draws/ui/LotteryWizardFixture.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScopedDataDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <set>

namespace {

// Drives the lottery wizard through its buttons against a tournament built by the fixture, then
// checks the draw objects, stored settings and log table. Page numbers carry the flow: 0 is the
// event, 1 the second stage, 2 the qualifiers, 3 the separation choices and 4 the result, where
// Next has become Finish. Pages 1 and 2 are skipped when they have nothing to offer. The wizard's
// questions land in FPrompter, which uses up queued answers first and otherwise agrees, so a test
// queues only its refusals. Draws and entries are set up before the wizard opens, and results that
// must survive saving are read after Reopen.
class AutoLootTest : public LotteryWizardTest {
  protected:
    // Four entries of each of two clubs in the main stage.
    void AddTwoClubs()
    {
        TClub* north = AddClub(QStringLiteral("North"));
        TClub* south = AddClub(QStringLiteral("South"));
        // Indexes 0 to 3 go to North and 4 to 7 to South, so "Player 1" to "Player 4" share a
        // club. Tests rely on this numbering to tell an entry's club from its name.
        for (int i = 0; i < 8; ++i)
            AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1), i < 4 ? north : south);
    }

    // Hands the wizard over with its stage set and no button clicked, so the caller starts on page
    // 0. The caller owns it, and the tests end its scope before they reload the tournament or open
    // a second wizard.
    std::unique_ptr<TfrmAutoLoot> OpenWizard(TStage* stage)
    {
        auto wizard = std::make_unique<TfrmAutoLoot>();
        wizard->SetStage(stage);
        return wizard;
    }

    // From the event page to the result, with the separation page's choices made on the way.
    static void RunToResult(TfrmAutoLoot& w, const std::function<void()>& separation = {})
    {
        w.btnNext->click();
        ASSERT_EQ(w.ActivePage(), 3) << "no second stage and no qualifier links";
        if (separation)
            separation();
        w.btnNext->click();
        ASSERT_EQ(w.ActivePage(), 4);
    }

    // Lines count from 1. Empty lines are left out and an entry standing on two lines counts once,
    // so a size of 8 in a draw of 8 means every line holds a different entry.
    static std::set<TEntry*> EntriesOf(const TDraw* draw)
    {
        std::set<TEntry*> entries;
        for (int line = 1; line <= draw->FDrawSize; ++line)
            if (TEntry* entry = EntryOnLine(draw, line))
                entries.insert(entry);
        return entries;
    }
};

TEST_F(AutoLootTest, AStageWithEntriesInItsDrawsAsksBeforeGoingOnAndNoStays)
{
    TDraw* draw = MakeDraw(Main, 8);
    AddTwoClubs();
    TMatch* line1 = draw->EntryMatchByLineNr(1);
    line1->SetEntry(Main->FStageEntryList->GetStageEntry(0)->FEntry);
    line1->Save();

    auto w = OpenWizard(Main);
    EXPECT_EQ(w->windowTitle(), "Draw Wizard");
    EXPECT_EQ(w->lblPageTitle->text(), "Event");
    EXPECT_EQ(w->Event, Event);
    EXPECT_EQ(w->SelectedStage(), Main);
    EXPECT_EQ(w->lvDraws->topLevelItemCount(), 1);
    ASSERT_TRUE(w->btnNext->isEnabled());
    EXPECT_FALSE(w->btnBack->isEnabled());
    EXPECT_EQ(w->HelpContextId(), 4120);

    // Only this refusal is queued. It is used up by the first click, so the second click below
    // finds no queued answer and goes through.
    FPrompter->Answers.push_back(mrNo);
    w->btnNext->click();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "The following draw(s) are not empty:\r\n- Main\r\n\r\nClick yes to continue "
                                      "and clear the existing draw. Click no to cancel.");
    EXPECT_EQ(w->ActivePage(), 0);

    w->btnNext->click(); // Yes this time
    EXPECT_EQ(w->ActivePage(), 3);
    EXPECT_EQ(w->lblPageTitle->text(), "Separation");
    EXPECT_EQ(w->HelpContextId(), 4150);
    EXPECT_EQ(line1->FEntry, Main->FStageEntryList->GetStageEntry(0)->FEntry) << "nothing cleared before Finish";
}

TEST_F(AutoLootTest, EmptyDrawsGoOnWithoutAQuestionAndAStageWithoutDrawsKeepsNextDisabled)
{
    MakeDraw(Main, 8);
    AddTwoClubs();
    {
        // The block ends this wizard before the second event is added, so the next one is opened
        // on its own.
        auto w = OpenWizard(Main);
        w->btnNext->click();
        EXPECT_TRUE(FPrompter->Messages.isEmpty());
        EXPECT_EQ(w->ActivePage(), 3);
        EXPECT_TRUE(w->btnBack->isEnabled());
        w->btnBack->click();
        EXPECT_EQ(w->ActivePage(), 0);
    }
    TEvent* other = AddEvent(QStringLiteral("Women's Singles"));
    TStage* empty = other->FStages->ItemByStageType(stMainDraw);
    // The stage gets an entry but no draw, so the missing draw is what keeps Next disabled, not a
    // lack of players.
    AddStageEntry(empty, QStringLiteral("Anna"));
    auto w = OpenWizard(empty);
    EXPECT_EQ(w->SelectedStage(), empty);
    EXPECT_FALSE(w->btnNext->isEnabled());
}

// One choice on the separation page and the two settings it must leave behind. The stored
// separation depends on the organisation as well as on the button: RadioButton4 stores 7 under
// organisation 17 and 3 otherwise.
struct SeparationCase {
    const char* Name;
    int Organization;
    const char* Button;
    bool FirstRoundOnly;
    int StoredSeparation;
    // 1 when first round only was chosen, 2 for optimal separation.
    int StoredOptimization;
};

TEST_F(AutoLootTest, TheSeparationButtonsStoreTheirValueAndReadItBack)
{
    MakeDraw(Main, 8);
    AddTwoClubs();
    const SeparationCase cases[] = {
        {"county of organisation 17", 17, "RadioButton4", true, 7, 1},
        {"state elsewhere", 0, "RadioButton4", false, 3, 2},
        {"postal code", 0, "rbPostalcode", false, 9, 2},
        {"club, first round only", 0, "RadioButton2", true, 1, 1},
    };
    // The cases share one tournament and its settings. Neighbouring cases expect different
    // separations (7, 3, 9, 1), so a value left over from the case before cannot pass. From the
    // second case on the draw is already filled by the previous Finish, and the not-empty question
    // is agreed to by default.
    for (const SeparationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FTournament.FOrganization = c.Organization;
        {
            auto w = OpenWizard(Main);
            EXPECT_EQ(w->RadioButton4->text(), c.Organization == 17 ? "County" : "State");
            // isHidden reports whether the button itself was hidden, so the check does not depend
            // on the window being on screen.
            EXPECT_EQ(w->RadioButton6->isHidden(), c.Organization == 17) << "organisation 17 has no levels";
            RunToResult(*w, [&] {
                w->findChild<QRadioButton*>(QLatin1String(c.Button))->click();
                (c.FirstRoundOnly ? w->rgFirstRoundSeparation : w->rgOptimalSeparation)->click();
            });
            // On the result page this click is Finish; the settings are read after it.
            w->btnNext->click();
            EXPECT_EQ(w->result(), QDialog::Accepted);
        }
        // The fallback of -1 is none of the expected values, so a setting that was never written
        // fails the comparison.
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawSeparation"), -1), c.StoredSeparation);
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawOptimization"), -1), c.StoredOptimization);
        // A new wizard has only the stored settings to go by, so its checked buttons prove the way
        // back from number to button.
        auto again = OpenWizard(Main);
        EXPECT_TRUE(again->findChild<QRadioButton*>(QLatin1String(c.Button))->isChecked());
        EXPECT_EQ(again->rgFirstRoundSeparation->isChecked(), c.FirstRoundOnly);
        EXPECT_EQ(again->SeparationSetting(), c.StoredSeparation);
    }
}

TEST_F(AutoLootTest, FirstRoundOnlyAsTheWizardStoresItIsWhatMakeAllDraws)
{
    MakeDraw(Main, 8);
    AddTwoClubs();
    {
        auto w = OpenWizard(Main);
        RunToResult(*w, [&] {
            w->RadioButton2->click();
            w->rgFirstRoundSeparation->click();
        });
        w->btnNext->click();
    }
    // Pins the stored value first: if the count below is wrong, the fault then lies in how the
    // lotteries read the 1, not in how the wizard wrote it.
    ASSERT_EQ(ReadSettingInteger(QStringLiteral("DrawOptimization"), -1), 1);
    // Runs without the wizard, so the stored settings are its only source for the optimisation. If
    // it took 1 for anything but first round, the log would hold one such row instead of two.
    TStageDrawMaker(Main).Execute();
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from log where description like '%Optimization:First Round%'")).toInt(),
        2)
        << "the wizard's lottery and make-all's both ran first round only";
}

TEST_F(AutoLootTest, NoneAndAvailabilityForceOptimalSeparationAndAnEmptyTopX)
{
    MakeDraw(Main, 8);
    AddTwoClubs();
    auto w = OpenWizard(Main);
    w->btnNext->click();
    w->RadioButton2->click();
    EXPECT_EQ(w->cbTopX->count(), 4);
    EXPECT_EQ(w->cbTopX->itemText(1), "Separate top 2 from each Club");
    EXPECT_EQ(w->chkSeparateOddCouples->text(), "Separate doubles couples from different club");
    w->cbTopX->setCurrentIndex(2);
    // First round only and a top-X choice are both set before RadioButton7 is clicked, so that the
    // forced change to optimal and to index 0 can be seen as changes.
    w->rgFirstRoundSeparation->click();
    EXPECT_EQ(w->cbTopX->currentIndex(), 2) << "the optimisation keeps the top-X choice";

    w->RadioButton7->click();
    EXPECT_EQ(w->cbTopX->currentIndex(), 0);
    EXPECT_EQ(w->cbTopX->itemText(1), "Separate top 2 from each Group");
    EXPECT_FALSE(w->cbTopX->isEnabled());
    EXPECT_TRUE(w->rgOptimalSeparation->isChecked());
    EXPECT_FALSE(w->rgFirstRoundSeparation->isEnabled());
    EXPECT_TRUE(w->rgOptimalSeparation->isEnabled()) << "Availability still lets optimal be chosen";

    // Goes one step further than RadioButton7: here even the optimal button is disabled, which
    // leaves no optimisation to choose.
    w->RadioButton1->click();
    EXPECT_FALSE(w->rgOptimalSeparation->isEnabled());
    EXPECT_FALSE(w->chkSeparateOddCouples->isEnabled());
    EXPECT_EQ(w->chkSeparateOddCouples->text(), "Separate doubles couples from different Group");
}

TEST_F(AutoLootTest, FinishWritesTheLotteryOfTwoClubsSeparatedAndTheActionLog)
{
    TDraw* draw = MakeDraw(Main, 8);
    AddTwoClubs();
    {
        auto w = OpenWizard(Main);
        RunToResult(*w, [&] { w->RadioButton2->click(); });
        // The result: a header row for the draw and eight numbered rows.
        ASSERT_EQ(w->lvLottery->topLevelItemCount(), 9);
        EXPECT_EQ(w->lvLottery->topLevelItem(0)->text(0), "Main");
        EXPECT_TRUE(w->lvLottery->topLevelItem(0)->data(0, TLotteryResultList::HeaderRole).toBool());
        EXPECT_EQ(w->lvLottery->topLevelItem(1)->text(0), "1");
        EXPECT_EQ(w->lvLottery->topLevelItem(8)->text(0), "8");
        EXPECT_TRUE(w->lvLottery->Elimination());
        EXPECT_EQ(w->btnNext->text(), "Finish");
        // Zero errors can be reached here: four players of each club fill four first-round matches
        // with one of each.
        EXPECT_EQ(w->DrawMaker().BestNumErrors, 0);
        EXPECT_EQ(EntriesOf(draw).size(), 0u) << "nothing reaches the draw before Finish";

        w->btnNext->click();
        EXPECT_EQ(FPrompter->Messages.last(), "You will now save the draw.\r\nAre you sure you want to continue?");
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    // ID and name are copied before Reopen, since the draw is looked up anew by its ID afterwards.
    // The checks then see what was saved and not the objects the wizard worked on.
    const int drawID = draw->ID();
    const QString stageName = Main->FName;
    Reopen();
    const TDraw* saved = FTournament.Draws->ItemByID(drawID);
    ASSERT_TRUE(saved);
    EXPECT_EQ(EntriesOf(saved).size(), 8u);
    for (int line = 1; line <= 8; line += 2) {
        SCOPED_TRACE(line);
        const TEntry* a = EntryOnLine(saved, line);
        const TEntry* b = EntryOnLine(saved, line + 1);
        ASSERT_TRUE(a && b);
        // Players 1 to 4 are of the one club, 5 to 8 of the other.
        const auto north = [](const TEntry* e) { return e->FPlayer1->FName.mid(7).toInt() <= 4; };
        EXPECT_NE(north(a), north(b)) << "club separation in the first round";
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from log where actiongroupid = 4 and actionid = 4")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from log where description like '%Draw Made%'")).toInt(), 1);
    const QString pressed =
        Scalar(QStringLiteral("select description from log where description like '%Makedraw button pressed%'"))
            .toString();
    EXPECT_TRUE(pressed.contains(QStringLiteral("Event:Men's Singles")));
    EXPECT_TRUE(pressed.contains(QStringLiteral("Stage:") + stageName));
}

TEST_F(AutoLootTest, CancelBeforeFinishLeavesTheDrawsAndSettingsAsTheyWere)
{
    TDraw* draw = MakeDraw(Main, 8);
    AddTwoClubs();
    {
        auto w = OpenWizard(Main);
        // A separation is picked on purpose: if merely passing the page stored it, DrawSeparation
        // would no longer read as -1 at the end.
        RunToResult(*w, [&] { w->RadioButton5->click(); });
        // Queued only now, after the pages have been passed, so that the refusal meets the re-make
        // question and no earlier one.
        FPrompter->Answers.push_back(mrNo);
        w->Button2->click(); // re-make asked and declined
        EXPECT_EQ(FPrompter->Messages.last(), "Are you sure you want to re-make this draw?");
        w->btnCancel->click();
        EXPECT_EQ(w->result(), QDialog::Rejected);
    }
    const int drawID = draw->ID();
    Reopen();
    EXPECT_EQ(EntriesOf(FTournament.Draws->ItemByID(drawID)).size(), 0u);
    // Looks at the match table itself, so an entry written to any row would show, not just one on
    // the lines of this draw.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from playermatch where entry > 0")).toInt(), 0);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawSeparation"), -1), -1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from log where description like '%Draw Made%'")).toInt(), 0);
}

// Puts an entry in a main row and an entry with a winner in a consolation row, then finishes with
// the consolation box checked. The planning number tells the two apart: consolation rows start at
// 100000.
TEST_F(AutoLootTest, TheConsolationBoxOfOrganisation31ClearsOnlyConsolationRows)
{
    // The consolation rows inside a draw, which this lottery fills, are the general edition's.
    ScopedEdition general(0);
    FTournament.FOrganization = 31;
    TDraw* draw = MakeDraw(Main, 8, ctFirstRound);
    AddTwoClubs();
    TEntry* kept = Main->FStageEntryList->GetStageEntry(0)->FEntry;
    TMatch* mainLine = draw->EntryMatchByLineNr(1);
    mainLine->SetEntry(kept);
    mainLine->Save();
    // The other main lines hold players too, so that the consolation's rows wait for the losers of matches
    // still to play rather than take byes.
    for (int line = 2; line <= 8; ++line) {
        TMatch* row = draw->EntryMatchByLineNr(line);
        row->SetEntry(Main->FStageEntryList->GetStageEntry(line - 1)->FEntry);
        row->Save();
    }
    TMatch* consolationRow = nullptr;
    // Picks the consolation row with the lowest planning number among those that have a first
    // source. The result does not depend on the order of FMatches.
    for (TMatch* row : *draw->FMatches)
        if (row->FPlanning >= 100000 && row->FSource1 &&
            (!consolationRow || row->FPlanning < consolationRow->FPlanning))
            consolationRow = row;
    ASSERT_TRUE(consolationRow) << "a played-out consolation row";
    consolationRow->SetEntry(Main->FStageEntryList->GetStageEntry(1)->FEntry);
    // Both the entry and the winner are set, because both must be gone after the lottery.
    consolationRow->FWinner = wnSide1;
    consolationRow->Save();

    {
        auto w = OpenWizard(Main);
        EXPECT_FALSE(w->chkConsolation->isHidden());
        w->chkConsolation->setChecked(true);
        RunToResult(*w);
        w->btnNext->click();
        EXPECT_EQ(w->result(), QDialog::Accepted) << FPrompter->Messages.join('|').toStdString();
    }
    const int drawID = draw->ID();
    // The planning number is what identifies the row after Reopen, as the draw and its rows are
    // fetched again from there on.
    const int consolationPlanning = consolationRow->FPlanning;
    Reopen();
    const TDraw* saved = FTournament.Draws->ItemByID(drawID);
    ASSERT_TRUE(saved);
    const TMatch* line1 = saved->EntryMatchByLineNr(1);
    ASSERT_TRUE(line1 && line1->FEntry);
    EXPECT_EQ(line1->FEntry->FPlayer1->FName, "Player 1") << "a main row below 100000 is left alone";
    for (const TMatch* row : *saved->FMatches)
        if (row->FPlanning == consolationPlanning) {
            EXPECT_EQ(row->FWinner, wnNone) << "the consolation row was cleared";
            EXPECT_FALSE(row->FEntry);
        }
}

TEST_F(AutoLootTest, QualifierLinksOfLaterStagesAreOfferedAndMixedIn)
{
    TDraw* draw = MakeDraw(Main, 8);
    for (int i = 0; i < 6; ++i)
        AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1));
    // A qualifying stage shown after the main draw feeds it two places.
    TStage* qualifying = Event->AddStageType(stQualifying);
    // Puts the qualifying stage behind the main draw, so its links must be offered even though the
    // stage comes later in the order.
    qualifying->SetDisplayOrder(Main->FDisplayOrder + 1);
    qualifying->Save();
    TDraw* source = MakeDraw(qualifying, 4, ctNone, QStringLiteral("Q"));
    for (int place = 1; place <= 2; ++place) {
        // Each link gets a source draw and a place but no destination row, which is why the list
        // shows it as "Not Linked".
        TLink* link = FTournament.Links->Add();
        link->SetSourceDraw(source);
        link->FSourceRanking = place;
        link->FName = QStringLiteral("Qualifier %1").arg(place);
        link->Save();
    }

    auto w = OpenWizard(Main);
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 2);
    EXPECT_EQ(w->lblPageTitle->text(), "Qualifiers");
    ASSERT_GE(w->lvLink->topLevelItemCount(), 2);
    int checked = 0;
    for (int i = 0; i < w->lvLink->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = w->lvLink->topLevelItem(i);
        EXPECT_EQ(item->text(2), "Not Linked");
        // The list may hold more than these two links, so only rows with the name given above are
        // checked; the count then makes sure both were found.
        if (item->text(1).startsWith(QStringLiteral("Qualifier"))) {
            item->setCheckState(0, Qt::Checked);
            ++checked;
        }
    }
    ASSERT_EQ(checked, 2);
    w->btnNext->click();
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 4);
    // Going back visits pages 3 and 2 again. No box is checked a second time, so the two links
    // drawn at the end also show that the choice outlives the way back.
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), 3);
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), 2);
    w->btnNext->click();
    w->btnNext->click();
    // The third click is Finish: the first two lead from page 2 to 3 and from 3 to 4.
    w->btnNext->click();
    int linked = 0;
    for (int line = 1; line <= 8; ++line)
        if (const TMatch* row = draw->EntryMatchByLineNr(line); row->FLink)
            ++linked;
    EXPECT_EQ(linked, 2) << "both qualifier places are drawn into the main draw";
    // Six players and two qualifier places fill the eight lines exactly, so no player was pushed
    // out by a link.
    EXPECT_EQ(EntriesOf(draw).size(), 6u);
}

// Equal seed numbers collapse into one and different ones are joined by a slash, while 0 and 99999
// give an empty text. In the separation column 999999 drops the bracketed count, and a second name
// is added after a hyphen.
TEST(LotteryResultTexts, SeedAndSeparationColumns)
{
    EXPECT_EQ(TLotteryResultList::SeedText(3, 3), "3");
    EXPECT_EQ(TLotteryResultList::SeedText(5, 8), "5/8");
    EXPECT_EQ(TLotteryResultList::SeedText(99999, 99999), "");
    EXPECT_EQ(TLotteryResultList::SeedText(0, 0), "");
    EXPECT_EQ(TLotteryResultList::SeparationText("North", 2, ""), "North(2)");
    EXPECT_EQ(TLotteryResultList::SeparationText("North", 999999, "NL"), "North-NL");
}

} // namespace

namespace {

// Adds entries whose first two players carry the member IDs that the wizard's simulation and line
// count look for.
class AutoLootDeveloperTest : public AutoLootTest {
  protected:
    void AddTestMembers()
    {
        for (int i = 0; i < 8; ++i) {
            TStageEntry* stageEntry = AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1));
            if (i < 2) {
                stageEntry->FEntry->FPlayer1->FMemberID =
                    i == 0 ? QLatin1String(TfrmAutoLoot::TestMember1) : QLatin1String(TfrmAutoLoot::TestMember2);
                stageEntry->FEntry->FPlayer1->Save();
            }
        }
    }
};

TEST_F(AutoLootDeveloperTest, TheSimulationAppendsTheTestMembersLinesToTheLogFolder)
{
    // Declared before the ScopedDataDir that points at it. Destruction runs in reverse, so the
    // redirection ends before the folder is deleted.
    QTemporaryDir data;
    ScopedDataDir ownData(data.path());
    TDraw* draw = MakeDraw(Main, 8);
    AddTestMembers();
    if (!FTournament.TournamentInformation)
        FTournament.TournamentInformation = FTournament.TournamentInformations->Add();
    // The quotes in the name test the CSV escaping: the field is wrapped in quotes and each inner
    // quote is doubled. The name has no comma, so the plain split below still gives three fields.
    FTournament.TournamentInformation->FTournamentName = QStringLiteral("Open \"Cup\"");
    const QString csv = QDir(TDebugLog::Folder()).filePath(QLatin1String(TfrmAutoLoot::SimulationFileName));
    QFile::remove(csv);
    // Each run uses a new wizard on the same draw, so the second one starts with the draw filled
    // by the first and must add to the file rather than replace it.
    for (int run = 0; run < 2; ++run) {
        TfrmAutoLoot w;
        w.HideWarnings = true;
        w.Simulation = true;
        w.SetDraw(draw);
        w.RunBWFSimulation();
        EXPECT_EQ(w.result(), QDialog::Accepted) << "the fourth Next confirmed the save";
    }
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2) << "each run appends one row";
    const QStringList fields = rows.last().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], "\"Open \"\"Cup\"\"\"");
    const int line2 = fields[1].toInt();
    const int line1 = fields[2].toInt();
    EXPECT_TRUE(line1 >= 1 && line1 <= 8 && line2 >= 1 && line2 <= 8 && line1 != line2) << rows.last().toStdString();
    // The draw holds the lottery of the last run, so only the last row can be compared with it.
    // The third field is the line of TestMember1.
    const TEntry* onLine1 = EntryOnLine(draw, line1);
    ASSERT_TRUE(onLine1);
    EXPECT_EQ(onLine1->FPlayer1->FMemberID, TfrmAutoLoot::TestMember1);
}

// Logs saved within one second (the key pressed twice): each keeps its own file, the later one with a
// counter after the time.
TEST_F(AutoLootDeveloperTest, LogsOfTheSameSecondEachKeepTheirFile)
{
    MakeDraw(Main, 8);
    auto w = OpenWizard(Main);
    RunToResult(*w);
    QTemporaryDir data;
    ScopedDataDir ownData(data.path());
    // The clock stands still for all three key presses, so they get the same time stamp and the
    // counter alone keeps the names apart.
    ScopedClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
    for (int i = 0; i < 3; ++i)
        PressKey(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QDir folder(TDebugLog::Folder());
    QStringList names = folder.entryList(QDir::Files);
    names.sort();
    // The plain name comes last because '-' sorts before '.'. The counter starts at 2, with the
    // first file keeping the name without one.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Drawlog-20260304-101112-2.txt"),
                                  QStringLiteral("Drawlog-20260304-101112-3.txt"),
                                  QStringLiteral("Drawlog-20260304-101112.txt")}));
    for (const QString& name : names) {
        QFile log(folder.filePath(name));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("--ENTRIES"))) << name.toStdString();
    }
}

TEST_F(AutoLootDeveloperTest, TheLogGoesToADatedFileAndTheLineCountsAddUp)
{
    MakeDraw(Main, 8);
    AddTestMembers();
    auto w = OpenWizard(Main);
    RunToResult(*w);
    // A log folder and a time of the test's own: another test's log of the same second cannot take the name.
    QTemporaryDir data;
    ScopedDataDir ownData(data.path());
    ScopedClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));
    const QString name = w->SaveDrawLog();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(TDebugLog::Folder()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("Drawlog-20260304-101112.txt"));
    // The folder is new and belongs to this test, so the list also shows that one save writes
    // exactly one file.
    EXPECT_EQ(QDir(TDebugLog::Folder()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
    QFile log(name);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("--ENTRIES")));

    w->CountTestMemberLines(12);
    int total = 0;
    // The label holds pairs separated by spaces. Cutting the first and last character of each
    // leaves line:count, and the counts over all lines must add up to the 12 asked for.
    const QStringList pairs = w->lblBWF->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QStringList parts = pair.mid(1, pair.size() - 2).split(QLatin1Char(':'));
        ASSERT_EQ(parts.size(), 2) << pair.toStdString();
        EXPECT_TRUE(parts[0].toInt() >= 1 && parts[0].toInt() <= 8);
        total += parts[1].toInt();
    }
    EXPECT_EQ(total, 12);
}

TEST_F(AutoLootTest, Organisation83AddsItsQualifierPlacesToTheDrawItWasOpenedWith)
{
    FTournament.FOrganization = 83;
    TDraw* draw = MakeDraw(Main, 8);
    for (int i = 0; i < 6; ++i)
        AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1));
    // Opened with SetDraw instead of SetStage, so the new places have one given draw to go to.
    TfrmAutoLoot w;
    w.SetDraw(draw);
    EXPECT_FALSE(w.edtQLL->isHidden());
    // Two places beside six players fill the draw of eight.
    w.edtQLL->setValue(2);
    RunToResult(w);
    int places = 0;
    for (int i = 0; i < w.lvLottery->topLevelItemCount(); ++i)
        if (w.lvLottery->topLevelItem(i)->text(2) == "Qualifier/Lucky Loser")
            ++places;
    EXPECT_EQ(places, 2);
    int links = 0;
    // The links are already there on the result page, before Finish has been clicked.
    for (const TLink* link : *draw->FLinks)
        if (link->FName == "Qualifier/Lucky Loser")
            ++links;
    EXPECT_EQ(links, 2);
    // A second lottery reuses the links it made.
    w.MakeLottery();
    links = 0;
    for (const TLink* link : *draw->FLinks)
        if (link->FName == "Qualifier/Lucky Loser")
            ++links;
    EXPECT_EQ(links, 2);
}

} // namespace

namespace {

TEST_F(AutoLootTest, ATableTennisSecondStageDrawsTheGroupWinnersAndRunnersUp)
{
    FTournament.FSport = spTableTennis;
    // Four lines for the first two of each of two groups.
    TDraw* knockOut = MakeDraw(Main, 4);
    // The groups' stage follows the main draw's in the event's list.
    TStage* groups = Event->AddStageType(stGroupStage);
    groups->SetDisplayOrder(Main->FDisplayOrder + 1);
    groups->Save();
    // Brings the list in line with the display order just changed, so the groups' stage stands
    // after the main draw's before the wizard looks at it.
    Event->FStages->Sort();
    std::vector<TEntry*> placed;
    for (const char* name : {"A", "B"}) {
        TEventSettings plan;
        plan.FMainDrawType = dtRoundRobin;
        plan.FMainDrawSize = 3;
        plan.FMainDrawName = QStringLiteral("Group %1").arg(QLatin1String(name));
        plan.FMainDrawStage = groups;
        ::MakeDraws(Event, &plan);
        // Takes the last draw in the list, which is the one just made for this group.
        TDraw* group = groups->FDrawList->GetDraw(groups->FDrawList->Count() - 1);
        for (int line = 1; line <= 3; ++line) {
            TEntry* entry = AddStageEntry(groups, QStringLiteral("%1%2").arg(QLatin1String(name)).arg(line))->FEntry;
            TMatch* row = group->EntryMatchByLineNr(line);
            ASSERT_TRUE(row);
            row->SetEntry(entry);
            row->AddRankingStats();
            // Ranks are set by hand, equal to the line number, so no group match has to be played.
            // A1, A2, B1 and B2 are then the entries expected in the knock-out.
            row->FEntryStats->FManualRanking = line;
            if (line <= 2)
                placed.push_back(entry);
        }
    }

    auto w = OpenWizard(Main);
    // RunToResult does not fit here: the first Next stops on page 1, and choosing the second-stage
    // draw leads from there straight to page 4.
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 1) << "the second-stage page";
    EXPECT_TRUE(w->ShowSecondStage);
    EXPECT_FALSE(w->cbSeparation2->isEnabled());
    w->rbSecondStageDraw->click();
    EXPECT_TRUE(w->cbSeparation2->isEnabled());
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), 4);
    EXPECT_TRUE(w->RunSecondStage);
    const TDrawMaker& maker = w->DrawMaker();
    EXPECT_EQ(maker.SeparationType, 10);
    EXPECT_EQ(maker.PreviousStage, groups);
    // Compared as sets, since the order in which the maker collects the entries does not matter
    // here.
    EXPECT_EQ(std::set<TEntry*>(maker.SecondStageEntries->begin(), maker.SecondStageEntries->end()),
              std::set<TEntry*>(placed.begin(), placed.end()));
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), 1);
    w->btnNext->click();
    // The first Next makes the way to the result again and this one is Finish, so the draw can be
    // read below.
    w->btnNext->click();
    EXPECT_EQ(EntriesOf(knockOut), std::set<TEntry*>(placed.begin(), placed.end()));
    // Winners and runners-up of one group meet no sooner than the final.
    const auto groupOf = [&](int line) { return EntryOnLine(knockOut, line)->FPlayer1->FName.left(1); };
    EXPECT_NE(groupOf(1), groupOf(2));
    EXPECT_NE(groupOf(3), groupOf(4));
}

} // namespace
