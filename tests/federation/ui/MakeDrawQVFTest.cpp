// The federation draw wizard driven as the referee drives it: the numbers page with its Q/LL places, the
// seeds, the lottery with its reserved places, going back, Finish writing the draw in one batch, the beach
// tour's refusal of players without a federation ID and the developer's simulation file.
#include "federation/ui/MakeDrawQVF.h"
#include "draws/DrawMakerEngine.h"
#include "draws/ui/LotteryResultList.h"
#include "foundation/DebugLog.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/InputBox.h"
#include "tests/draws/ui/LotteryWizardFixture.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Answers the seed question with the text given and keeps what it offered.
class TSeedInputBox : public IInputBox {
  public:
    // The offered text is stored before it is overwritten, because value carries the wizard's
    // suggestion in and the answer out. Returning true stands for a confirmed box, so a test that
    // uses this class cannot play a cancelled question.
    bool InputQuery(QWidget*, const QString& caption, const QString& prompt, QString& value) override
    {
        Asked << caption + QLatin1Char('/') + prompt;
        Offered << value;
        value = Answer;
        return true;
    }
    QString Answer;
    QStringList Asked, Offered;
};

// The stage Main, its Event and the prompter FPrompter come from the base fixture. The helpers
// here only fill the stage, open the wizard on it and read its lottery list, so each test picks
// its own edition and draw size first.
class MakeDrawQVFTest : public LotteryWizardTest {
  protected:
    // Chips run from 1 to count in the order of entry, so entry 0 is "Player 1" with chip 1. The
    // simulation test relies on this when it expects one column per chip. Only FPlayer1 is marked
    // validated, since these are singles entries.
    void Enter(TStage* stage, int count)
    {
        for (int i = 0; i < count; ++i) {
            TStageEntry* stageEntry = AddStageEntry(stage, QStringLiteral("Player %1").arg(i + 1));
            stageEntry->FChip = i + 1;
            stageEntry->FEntry->FPlayer1->FValidated = true;
        }
    }

    // The stage is handed over before the wizard is returned, so the first page already has its
    // texts when a test looks at it. The caller owns the wizard and drives it by button clicks
    // without showing it.
    std::unique_ptr<TfrmMakeDrawQVF> OpenWizard(TStage* stage)
    {
        auto wizard = std::make_unique<TfrmMakeDrawQVF>();
        wizard->SetStage(stage);
        return wizard;
    }

    // Reads one column of the top-level rows in list order. Empty texts are kept, so the index in
    // the result is the index of the row, and count() on the result tells how many rows carry a
    // given text.
    static QStringList LotteryTexts(const TfrmMakeDrawQVF& w, int column)
    {
        QStringList texts;
        for (int i = 0; i < w.lvLottery->topLevelItemCount(); ++i)
            texts << w.lvLottery->topLevelItem(i)->text(column);
        return texts;
    }
};

TEST_F(MakeDrawQVFTest, TheSeniorsDrawReservesQualifierPlacesAndFinishWritesItWithTheByesForwarded)
{
    ScopedEdition seniors(6);
    Event->FQualDrawSize = 8;
    Event->FMainDrawSize = 32;
    TDraw* draw = MakeDraw(Main, 32);
    Enter(Main, 16);

    auto w = OpenWizard(Main);
    EXPECT_EQ(w->objectName(), "frmMakeDrawQVF");
    EXPECT_EQ(w->lblDrawInfo->text(), "You will now make the " + Main->FName);
    EXPECT_TRUE(w->HasModifiedSeeding);
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgNumEntries);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << "an empty draw asks nothing";
    EXPECT_EQ(w->lblDrawSize->text(), "32");
    EXPECT_EQ(w->lblEntries->text(), "16");
    EXPECT_TRUE(w->edtQLL->isEnabled());
    w->edtQLL->setValue(2);
    // The byes are what remains of the draw: 32 lines less 16 entries less 2 reserved places gives
    // 14. The count at the end of this test finds the same 14 in the draw itself.
    EXPECT_EQ(w->lblByes->text(), "14");

    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgSeeds);
    EXPECT_EQ(w->NumSeeds, 4) << "16 entries and 2 Q/LL places";
    EXPECT_EQ(w->lvEntries->topLevelItemCount(), 16);

    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgLottery);
    EXPECT_EQ(w->btnNext->text(), "Finish");
    EXPECT_EQ(LotteryTexts(*w, 2).count("Qualifier/Lucky Loser"), 2);

    // Back clears the lottery only when the referee agrees.
    FPrompter->Answers = {mrNo};
    // Only one answer is queued. This click uses up the No and stays on the lottery page; the
    // second click finds the queue empty and the prompter agrees, so that one goes back.
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgLottery);
    EXPECT_EQ(FPrompter->Messages.last(),
              "If you go back your draw will be cleared. Are you sure you want to go back?");
    w->btnBack->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgSeeds);
    EXPECT_EQ(w->lvLottery->topLevelItemCount(), 0);
    w->btnNext->click();
    ASSERT_GT(w->lvLottery->topLevelItemCount(), 0) << "a new lottery after going back";
    EXPECT_EQ(LotteryTexts(*w, 2).count("Qualifier/Lucky Loser"), 2) << "the links are reused, not made again";
    // Counted in the draw's own link list and not in the wizard's rows: a second lottery that
    // added new links would leave 4 here even though the list still showed 2.
    int links = 0;
    for (const TLink* link : *draw->FLinks)
        links += link->FName == "Qualifier/Lucky Loser";
    EXPECT_EQ(links, 2);

    w->btnNext->click();
    EXPECT_EQ(FPrompter->Messages.last(), "You will now save the draw.\r\nAre you sure you want to continue?");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Each line falls into exactly one of three groups: it has an entry, it has a link, or it has
    // neither and is a bye. 16 + 2 + 14 makes the 32 lines, so a line lost or counted twice shows
    // up in one of the sums.
    int entries = 0, linked = 0, byes = 0;
    for (int line = 1; line <= 32; ++line) {
        const TMatch* row = draw->EntryMatchByLineNr(line);
        ASSERT_NE(row, nullptr);
        entries += row->FEntry != nullptr;
        linked += row->FLink != nullptr;
        byes += !row->FEntry && !row->FLink;
        // FShowBye follows the entry alone. A line reserved for a qualifier has a link but no
        // entry yet, so it is expected to carry the flag as well, just as the 14 real byes do.
        EXPECT_EQ(row->FShowBye, row->FEntry == nullptr) << "line " << line;
    }
    EXPECT_EQ(entries, 16);
    EXPECT_EQ(linked, 2);
    EXPECT_EQ(byes, 14);
    // The seeds drew byes: their first-round matches have them through already.
    int forwarded = 0;
    // A row with a first source is a match and not one of the 32 entry lines. An entry in such a
    // row, before anything has been played, can only have come through a bye. These rows also hold
    // an entry in the file, which is why the query below expects entries + forwarded and not just
    // 16.
    for (const TMatch* row : *draw->FMatches)
        forwarded += row->FSource1 && row->FEntry;
    EXPECT_GT(forwarded, 0);
    // Written to the file, and each lottery logged.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from playermatch where entry > 0")).toInt(), entries + forwarded);
    // Two lotteries were made: one on first reaching the page and one after going back. The Back
    // that was answered with No made none, so it adds no line to the log.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from log where actiongroupid = 4 and actionid = 4 and "
                                    "description like '%Makedraw button pressed%'"))
                  .toInt(),
              2);
}

TEST_F(MakeDrawQVFTest, ADrawWithEntriesAsksFirstButAConsolationNever)
{
    ScopedEdition seniors(6);
    TDraw* draw = MakeDraw(Main, 8);
    Enter(Main, 6);
    TMatch* line1 = draw->EntryMatchByLineNr(1);
    line1->SetEntry(Main->FStageEntryList->GetStageEntry(0)->FEntry);
    line1->Save();

    auto w = OpenWizard(Main);
    FPrompter->Answers = {mrNo};
    w->btnNext->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgStart);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "The following draw(s) are not empty:\r\n- " + draw->FName +
                                          "\r\n\r\nClick yes to continue and clear the existing draw. Click no to "
                                          "cancel.");

    // The same wizard and the same filled draw are used again, so the flag is the only difference
    // from the refused click. The message count stays at 1, which shows that the question was
    // skipped and not answered by default.
    w->Consolation = true;
    w->btnNext->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgNumEntries);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_FALSE(w->edtQLL->isEnabled()) << "a consolation reserves no Q/LL places";
}

TEST_F(MakeDrawQVFTest, TheBeachTourListsPlayersWithoutACompletedMembershipOrUnlockedID)
{
    ScopedEdition beach(8);
    Event->FSubGrading2 = QVFBeachSubGrading;
    MakeDraw(Main, 8);
    Enter(Main, 3);
    TPlayer* missing = Main->FStageEntryList->GetStageEntry(0)->FEntry->FPlayer1;
    TPlayer* unlocked = Main->FStageEntryList->GetStageEntry(1)->FEntry->FPlayer1;
    TPlayer* member = Main->FStageEntryList->GetStageEntry(2)->FEntry->FPlayer1;
    // Either mark is enough by itself: this player has only the flag value 128 and the next one
    // only the completed membership, and neither appears in the message. The first player has
    // neither mark and is the one listed.
    unlocked->FQVFFlagsHandled = 128;
    member->FMemberShipCompleted = true;

    auto w = OpenWizard(Main);
    w->btnNext->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgStart);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "These following player(s) do not have an QVFID and must not be included in the "
                                      "draw:\r\n" +
                                          missing->FormatName() + "\r");

    // The check runs again on each click of Next, so a membership completed while the wizard is
    // open lets the referee go on without opening it anew.
    missing->FMemberShipCompleted = true;
    w->btnNext->click();
    EXPECT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgNumEntries);
    // Other events of the beach tour are not checked.
    missing->FMemberShipCompleted = false;
    // The player lacks the membership again, so the call would refuse if it still looked at the
    // players. That it returns true is due to the event's sub-grading alone.
    Event->FSubGrading2 = 0;
    EXPECT_TRUE(w->CheckBeachMembership());
}

TEST_F(MakeDrawQVFTest, TheSimulationAppendsOneRowPerLotteryWithEachChipsLine)
{
    ScopedEdition seniors(6);
    // The order of these two matters: the data folder setting is declared after the temporary
    // directory and so is undone before that directory is removed. A folder of its own also keeps
    // rows of other runs out of the file, whose rows are counted below.
    QTemporaryDir data;
    ScopedDataDir dataDir(data.path());
    TDraw* draw = MakeDraw(Main, 8);
    Enter(Main, 5);

    auto w = OpenWizard(Main);
    w->Simulation = true;
    w->SimulationLotteries = 3;
    w->RunQVFSimulation();
    QFile file(QDir(TDebugLog::Folder()).filePath(QLatin1String(TfrmMakeDrawQVF::SimulationFileName)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    // Each row is one lottery, and field n holds the line drawn by chip n + 1. A row such as
    // 3,8,1,5,6 passes: five fields, five different values, all within 1 to 8. Two chips on one
    // line would shrink the list to four after the duplicates are removed.
    for (const QString& row : rows) {
        const QStringList fields = row.split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 5) << "one column per chip";
        QStringList lines = fields;
        lines.sort();
        lines.removeDuplicates();
        EXPECT_EQ(lines.size(), 5) << "five different lines: " << row.toStdString();
        for (const QString& line : fields)
            EXPECT_TRUE(line.toInt() >= 1 && line.toInt() <= draw->FDrawSize) << row.toStdString();
    }
    EXPECT_FALSE(draw->HasEntries()) << "the simulation saves nothing";
}

TEST_F(MakeDrawQVFTest, TheDeveloperKeysWriteBothLogsIntoTheLogFolderAndShowTheHiddenControls)
{
    ScopedEdition seniors(6);
    QTemporaryDir data;
    ScopedDataDir dataDir(data.path());
    MakeDraw(Main, 8);
    Enter(Main, 5);
    auto w = OpenWizard(Main);
    EXPECT_TRUE(w->Button2->isHidden()) << "the seniors hide Re-make Draw";
    EXPECT_TRUE(w->chkShowTopX->isHidden());
    // Three clicks lead from the start page over the entry numbers and the seeds to the lottery.
    // The key for the logs is pressed only there, when a lottery has been made that can be written
    // out.
    w->btnNext->click();
    w->btnNext->click();
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgLottery);

    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    PressKey(w.get(), Qt::Key_S, developer);
    // The list is sorted by name, so "Drawlog-" comes before "Lotterylog-" and the fixed indexes 0
    // and 1 below are reliable whatever follows the prefix.
    QStringList names = QDir(TDebugLog::Folder()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    EXPECT_TRUE(names[0].startsWith("Drawlog-") && names[0].endsWith(".txt")) << names[0].toStdString();
    EXPECT_TRUE(names[1].startsWith("Lotterylog-") && names[1].endsWith(".txt")) << names[1].toStdString();
    QFile drawLog(QDir(TDebugLog::Folder()).filePath(names[0]));
    ASSERT_TRUE(drawLog.open(QIODevice::ReadOnly));
    EXPECT_FALSE(drawLog.readAll().isEmpty());

    PressKey(w.get(), Qt::Key_F5, developer);
    EXPECT_FALSE(w->Button2->isHidden());
    EXPECT_FALSE(w->chkShowTopX->isHidden());
}

TEST_F(MakeDrawQVFTest, ADoubleClickChangesASeedOrSaysWhyNot)
{
    ScopedEdition seniors(6);
    MakeDraw(Main, 16);
    Enter(Main, 6);
    auto w = OpenWizard(Main);
    w->btnNext->click();
    w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgSeeds);
    ASSERT_EQ(w->NumSeeds, 2);
    // Nobody has seed points: nobody is seeded yet.
    for (const TStageEntry* row : w->SeedRows())
        ASSERT_EQ(row->FSeed1, 0);

    auto box = std::make_shared<TSeedInputBox>();
    // The former input box is kept and put back at the end of the test. The checks in between are
    // all EXPECT and not ASSERT, since a failed ASSERT would return early and leave this box in
    // place for later tests.
    const auto saved = SetInputBox(box);
    // The rows are fetched anew on each call because a changed seed reorders them. The entry to
    // follow through the moves is therefore held by its pointer in last and not by its index.
    const auto seedOf = [&w](int row) { return w->SeedRows()[size_t(row)]->FSeed1; };
    TStageEntry* last = w->SeedRows().back();
    box->Answer = QStringLiteral("x");
    w->ChangeSeed(w->lvEntries->topLevelItem(5));
    EXPECT_EQ(box->Asked, QStringList{"Please enter the seed value/Seed:"});
    EXPECT_EQ(FPrompter->Messages.last(), "x is not a valid seed value.");
    // The highest value allowed is one more than the seeds given so far, and at most NumSeeds.
    // With no seed given that is 1, so 2 is refused. Later two rows are seeded and NumSeeds is 2,
    // so the limit is 2 and not 3.
    box->Answer = QStringLiteral("2");
    w->ChangeSeed(w->lvEntries->topLevelItem(5));
    EXPECT_EQ(FPrompter->Messages.last(), "The seed value should be between 1 and 1.")
        << "the seed list has no place 2 yet";
    box->Answer = QStringLiteral("1");
    w->ChangeSeed(w->lvEntries->topLevelItem(5));
    EXPECT_EQ(last->FSeed1, 1);
    EXPECT_EQ(w->SeedRows().front(), last) << "the seeds come first";
    EXPECT_EQ(w->lvEntries->topLevelItem(0)->text(2), "1");

    // Another entry takes seed 1; the first moves to 2. A third at 3 is beyond the seeds.
    box->Answer = QStringLiteral("1");
    // Row 3 is an entry without a seed, so the box is offered an empty text. Giving it seed 1
    // inserts it before the present holder, who moves down to 2 instead of losing the seed.
    w->ChangeSeed(w->lvEntries->topLevelItem(3));
    EXPECT_EQ(last->FSeed1, 2);
    EXPECT_EQ(seedOf(0), 1);
    EXPECT_EQ(box->Offered.last(), "") << "the last row's seed is offered";
    box->Answer = QStringLiteral("3");
    w->ChangeSeed(w->lvEntries->topLevelItem(4));
    EXPECT_EQ(FPrompter->Messages.last(), "The seed value should be between 1 and 2.");
    SetInputBox(saved);
}

TEST_F(MakeDrawQVFTest, TheFirstPageNamesTheDrawAndTheRegulationsOfTheEdition)
{
    TStage* consolation = FTournament.Stages->Add();
    consolation->FStageType = stConsolation;
    consolation->FName = QStringLiteral("Consolation");
    consolation->SetEvent(Event);
    Event->FName = QStringLiteral("Main Draw Singles");
    // Each case pairs an edition with a stage. For the consolation, edition 8 puts the whole event
    // name in front, while edition 6 leaves out "Main Draw" and keeps the blank that followed it,
    // which gives the two blanks in the expected text.
    struct TCase {
        int Edition;
        TStage* Stage;
        QString Info;
        QString Regulations;
    };
    const TCase cases[] = {
        {6, Main, "You will now make the " + Main->FName, "QVF Seniors regulations"},
        {7, Main, "You will now make the " + Main->FName, "QVF Wheelchair regulations"},
        {8, consolation, "You will now make the Main Draw Singles Consolation", "QVF Beach regulations"},
        {6, consolation, "You will now make the  Singles Consolation", "QVF Seniors regulations"},
        {1, Main, "You will now make the " + Main->FName, "QVF Talvery Tour regulations"},
        {2, Main, "You will now make the " + Main->FName, "QVF Talvery Tour Juniors"},
    };
    for (const TCase& c : cases) {
        // The wizard's texts and its seeding flag depend on the edition, so the edition is set
        // before the wizard is made. Being declared first, it also outlives the wizard within each
        // round of the loop.
        ScopedEdition edition(c.Edition);
        auto w = OpenWizard(c.Stage);
        EXPECT_EQ(w->lblDrawInfo->text(), c.Info) << "edition " << c.Edition;
        EXPECT_TRUE(w->mmoDraw->toPlainText().contains(c.Regulations)) << "edition " << c.Edition;
        EXPECT_EQ(w->HasModifiedSeeding, c.Edition >= 6) << "edition " << c.Edition;
    }
}

TEST_F(MakeDrawQVFTest, ASaveStepThatFailsKeepsWhatWasWrittenAndSaysWhy)
{
    ScopedEdition seniors(6);
    MakeDraw(Main, 8);
    Enter(Main, 6);
    auto w = OpenWizard(Main);
    int checked = 0;
    // The hook is called while Finish places the entries. The counter lives in the test and is
    // captured by reference, so calls 1 and 2 pass and call 3 throws. The wizard must turn the
    // exception into a message, and the file must hold exactly the two rows of the calls that
    // passed.
    w->DrawMaker().CheckEntryConflicts = [&checked](TEntry*) {
        if (++checked == 3)
            throw Exception(QStringLiteral("The third entry cannot be placed."));
    };
    for (int page = 0; page < 3; ++page)
        w->btnNext->click();
    ASSERT_EQ(w->ActivePage(), TfrmMakeDrawQVF::pgLottery);
    w->btnNext->click();
    EXPECT_EQ(FPrompter->Messages.last(), "The third entry cannot be placed.");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from playermatch where entry > 0")).toInt(), 2)
        << "the two rows saved before the failure are committed";
}

} // namespace
