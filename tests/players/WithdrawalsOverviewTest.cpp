// The withdrawals overview: its rows, the follow-up warning of "Print", deleting after the question and
// reopening a withdrawal in its dialog.
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "players/WithdrawalReportLauncher.h"
#include "players/WithdrawalsOverview.h"
#include "tests/players/PlayersFixture.h"

#include <QPushButton>
#include <QTreeWidget>

// Fixture with two withdrawals that are opposites: Ann's has a medical certificate and needs no
// follow-up, Bob's is the reverse. Each Yes/No column and the follow-up warning can therefore be
// traced to one record. The dialogs read the tournament when they are made, so a test builds its
// dialog after the records are in place.
class WithdrawalsOverviewTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // Writes a line to the log for each deletion reported, so the delete test can tell that a
        // refused question reported none.
        T->FOnDeleteWithdrawal = [this](TWithDrawal*) { Log << "DeleteWithdrawal"; };
        Ann = AddPlayer(QStringLiteral("Lee"), gdWomen, QStringLiteral("Ann"));
        Bob = AddPlayer(QStringLiteral("Ray"), gdMen, QStringLiteral("Bob"));
        First = Add(Ann, 1, QStringLiteral("R16"), true, false);
        Second = Add(Bob, 2, QStringLiteral("QF"), false, true);
    }
    // Builds a complete record by setting its fields directly. The date is the same number for
    // each record, so a test can work out its display text once.
    TWithDrawal* Add(TPlayer* player, int type, const QString& round, bool medical, bool followUp)
    {
        TWithDrawal* w = T->Withdrawals->Add();
        w->SetPlayer(player);
        w->FWithdrawalType = type;
        w->FRound = round;
        w->FMedicalCertificate = medical;
        w->FFollowUp = followUp;
        w->FDate = 46000;
        return w;
    }
    // Collects the texts of all columns, so one comparison covers the whole row and fails when a
    // column is added, dropped or moved.
    static QStringList Row(const QTreeWidget* list, int row)
    {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts << list->topLevelItem(row)->text(c);
        return texts;
    }
    TPlayer* Ann = nullptr;
    TPlayer* Bob = nullptr;
    TWithDrawal* First = nullptr;
    TWithDrawal* Second = nullptr;
};

TEST_F(WithdrawalsOverviewTest, ListsEveryWithdrawalInCollectionOrder)
{
    TfrmWithdrawalsOverview d;
    ASSERT_EQ(d.lvWithdrawal->topLevelItemCount(), 2);
    // Formatted by the program's own helper, so the expected row does not depend on how dates are
    // written.
    const QString date = DateToDisplayText(46000);
    // Type 1 reads "Withdrawal" and type 2 "Retirement". The last two columns are the certificate
    // and the follow-up, so Ann's row ends in Yes, No and Bob's in No, Yes.
    EXPECT_EQ(Row(d.lvWithdrawal, 0), (QStringList{Ann->FormatName(), "R16", date, "Withdrawal", "Yes", "No"}));
    EXPECT_EQ(Row(d.lvWithdrawal, 1), (QStringList{Bob->FormatName(), "QF", date, "Retirement", "No", "Yes"}));
}

TEST_F(WithdrawalsOverviewTest, PrintWarnsAboutThePlayersThatNeedFollowUp)
{
    // The professional edition without tournament IDs has no report to print: the warning is all.
    ScopedEdition professional(1);
    TfrmWithdrawalsOverview d;
    d.btnPrint->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"The following players need follow-up.\r\nBob Ray"});

    // The flag changes while the dialog is open. The next click has to look at the record as it is
    // now, not as it was when the list was filled.
    Second->FFollowUp = false;
    Prompts->Messages.clear();
    d.btnPrint->click();
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

TEST_F(WithdrawalsOverviewTest, DeleteAsksFirst)
{
    TfrmWithdrawalsOverview d;
    d.lvWithdrawal->setCurrentItem(d.lvWithdrawal->topLevelItem(0));
    // This answer is for the first click. The second click finds no new answer queued and the
    // deletion goes ahead.
    Prompts->Answers = {mrNo};
    d.btnDelete->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Are you sure you want to delete this withdrawal?"});
    EXPECT_EQ(d.lvWithdrawal->topLevelItemCount(), 2);
    EXPECT_EQ(T->Withdrawals->Count(), 2);

    d.btnDelete->click();
    EXPECT_EQ(d.lvWithdrawal->topLevelItemCount(), 1);
    EXPECT_EQ(T->Withdrawals->Count(), 1);
    // One entry after two clicks: the refused one never reached the collection.
    EXPECT_EQ(Log, QStringList{"DeleteWithdrawal"});
    // The player's own list must let go of the withdrawal as well as the tournament's collection.
    EXPECT_TRUE(Ann->FWithdrawals->IsEmpty());
}

TEST_F(WithdrawalsOverviewTest, DoubleClickOpensTheWithdrawalAndRefillsAfterOk)
{
    TfrmWithdrawalsOverview d;
    // Puts a lambda in the place of the properties dialog. Returning true reports OK, after which
    // the overview has to fill its rows again.
    TScopedLauncher<bool(QWidget*, TWithDrawal*)> dialog(QStringLiteral("WithdrawalProperties"),
                                                        [](QWidget*, TWithDrawal* w) {
                                                            // Changes the record and not the row, so the new
                                                            // round can appear in the list only through a
                                                            // refill.
                                                            w->FRound = QStringLiteral("SF");
                                                            return true;
                                                        });
    // Raises the signal directly, which spares the test a visible window and mouse positions.
    emit d.lvWithdrawal->itemDoubleClicked(d.lvWithdrawal->topLevelItem(1), 0);
    EXPECT_EQ(d.lvWithdrawal->topLevelItem(1)->text(1), QStringLiteral("SF"));
    // A refill makes the selection easy to lose; the row that was opened has to be selected again.
    EXPECT_TRUE(d.lvWithdrawal->topLevelItem(1)->isSelected());
}

// Without the federation's list print, "Print" says that the edition's report is not available instead of
// printing nothing without a word; editions without such a report say nothing.
TEST_F(WithdrawalsOverviewTest, PrintSaysTheWithdrawalReportIsNotAvailableInTheEditionsThatHaveOne)
{
    // Without a follow-up there is no warning, so the messages hold nothing but what is said about
    // the report.
    Second->FFollowUp = false;
    const QString notAvailable = QStringLiteral("The withdrawal report is not available in this version.");
    // Types are the report numbers expected for an edition and its two tournament IDs. In edition
    // 1 each ID brings its own report: "M1" alone gives 101, both IDs give 101 and 102, and none
    // gives an empty list.
    struct Case {
        int Edition;
        QString MensID;
        QString WomensID;
        QList<int> Types;
    } cases[] = {
        {6, {}, {}, {104}},  {2, {}, {}, {103}}, {0, {}, {}, {}},
        {1, {}, {}, {}},     {1, "M1", {}, {101}}, {1, "M1", "W1", {101, 102}},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        // Each round adds fresh records and points the tournament at them, so the IDs of an
        // earlier round play no part.
        T->MensInformation = T->TournamentInformations->Add();
        T->MensInformation->FTournamentID = c.MensID;
        T->WomensInformation = T->TournamentInformations->Add();
        T->WomensInformation->FTournamentID = c.WomensID;
        EXPECT_EQ(TfrmWithdrawalsOverview::WithdrawalReportTypes(), c.Types) << c.Edition << " " << c.MensID.toStdString();
        Prompts->Messages.clear();
        TfrmWithdrawalsOverview d;
        d.btnPrint->click();
        // The message comes once however many reports there are: the case with 101 and 102 still
        // expects a single line.
        EXPECT_EQ(Prompts->Messages, c.Types.isEmpty() ? QStringList() : QStringList{notAvailable}) << c.Edition;
    }
    // Takes the last round's IDs away before the next check.
    T->MensInformation = T->WomensInformation = nullptr;

    // After the follow-up warning, as the report would print after it.
    ScopedEdition seniors(6);
    Second->FFollowUp = true;
    Prompts->Messages.clear();
    TfrmWithdrawalsOverview d;
    d.btnPrint->click();
    EXPECT_EQ(Prompts->Messages, (QStringList{"The following players need follow-up.\r\nBob Ray", notAvailable}));
}

// With the federation's list print, "Print" previews each report of the edition after the follow-up warning.
TEST_F(WithdrawalsOverviewTest, PrintPreviewsTheEditionsWithdrawalReports)
{
    QList<int> previewed;
    // Notes each report in the prompt messages as well as in its own list. Sharing one list with
    // the warning is what lets the test check that the warning comes first.
    TScopedLauncher<TWithdrawalReportLauncher> report(WithdrawalReportLauncherName(), [&](QWidget*, int type) {
        Prompts->Messages << QStringLiteral("report %1").arg(type);
        previewed << type;
        return true;
    });
    const struct {
        int Edition;
        QList<int> Types;
    } cases[] = {{6, {104}}, {2, {103}}, {1, {101, 102}}, {0, {}}};
    for (const auto& c : cases) {
        ScopedEdition edition(c.Edition);
        T->MensInformation = T->TournamentInformations->Add();
        // Both IDs are set in each round, so the differences come from the edition alone; edition
        // 0 has no report even with them.
        T->MensInformation->FTournamentID = QStringLiteral("M1");
        T->WomensInformation = T->TournamentInformations->Add();
        T->WomensInformation->FTournamentID = QStringLiteral("W1");
        previewed.clear();
        Prompts->Messages.clear();
        TfrmWithdrawalsOverview d;
        d.btnPrint->click();
        EXPECT_EQ(previewed, c.Types) << c.Edition;
        // Bob's follow-up flag is still set from SetUp, so each round starts with the warning.
        // Edition 1 then expects "report 101" and "report 102", in that order.
        QStringList expected{"The following players need follow-up.\r\nBob Ray"};
        for (int type : c.Types)
            expected << QStringLiteral("report %1").arg(type);
        EXPECT_EQ(Prompts->Messages, expected) << c.Edition;
    }
    T->MensInformation = T->WomensInformation = nullptr;
}
