// The supervisor's reports from the main window: which commands the editions offer, the footer dialog before
// the fines and fees reports, one fines report per gender with a tournament ID, the follow-up warning of the
// offences report, the properties dialog before the record of officials, and each report printed from its
// preview and read back.
#include "app/federation/FederationReports.h"
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/QROrvanePreview.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

// A fixture for running report commands end to end. OpenIn builds the window and a small
// tournament, then Run triggers one command, answers the dialogs it raises, prints each preview to
// a single PDF path and returns the text read back, one entry per preview. The two share Window,
// FTournament and the Man, Woman and Violation pointers, which stay null until OpenIn has set
// them, so OpenIn has to come first in a test.
class FederationReportsCommandTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        // The base teardown runs while the edition chosen by the test is still in force; only then
        // is the edition dropped.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }
    // A main window of the edition with a tournament open: a man with money and a code violation, a woman.
    void OpenIn(int edition, const QString& mensID, const QString& womensID)
    {
        // The edition is set before the window is constructed, so the new window is built under
        // it.
        FEdition.emplace(edition);
        // The old window is destroyed first. Assigning the new one directly would construct it
        // while the old one still existed.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Window->OpenFile(MakeFile(QStringLiteral("supervisor.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
        // Init is called when either gender's information is missing, because both pointers are
        // dereferenced just below.
        if (!FTournament.MensInformation || !FTournament.WomensInformation)
            FTournament.TournamentInformations->Init();
        FTournament.MensInformation->FTournamentID = mensID;
        FTournament.WomensInformation->FTournamentID = womensID;
        // Stored where the program keeps them, as the properties dialog reads them again.
        WriteSettingString(QStringLiteral("TournamentIDMens"), mensID);
        WriteSettingString(QStringLiteral("TournamentIDWomens"), womensID);
        // The two players carry different amounts and genders, so a test can tell from the names
        // in the print which of them a report picked up.
        Man = AddPlayer(QStringLiteral("Ames"), gdMen);
        Man->FPaidInCash = Currency(30);
        Man->FQVFIDFee = Currency(30);
        Man->FHistoricFines = Currency(30);
        Woman = AddPlayer(QStringLiteral("Baker"), gdWomen);
        Woman->FPaidInCash = Currency(20);
        Woman->FHistoricFines = Currency(20);
        // The violation gives the offences report something to print for Ames. Its follow-up flag
        // is left alone here and is set only by the test that needs it.
        Violation = FTournament.CodeViolations->Add();
        Violation->SetPlayer(Man);
        Violation->FCode = 2;
        Violation->FStep = 1;
        Violation->FFine = Currency(10);
        // This comes last, once the IDs, players and violation are in place; the tests read the
        // actions' visible and enabled states after it.
        Window->InitMenus();
    }
    // Every player gets the first name Al, so Ames appears as "Ames, Al" in the printed reports
    // and as "Al Ames" in the follow-up warning. The member ID is derived from the name, for
    // example "Q-Ames".
    TPlayer* AddPlayer(const QString& name, int gender)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Al");
        player->FGender = gender;
        player->SetMemberID(QStringLiteral("Q-") + name);
        return player;
    }
    // Runs the command. The footer dialog is answered with the header (Cancel when none is given), the
    // properties dialog is cancelled, and each preview is printed and closed: the text of each print.
    QStringList Run(const char* command, const QString& header = QStringLiteral("Final"))
    {
        QStringList printed;
        QList<QWidget*> seen;
        QTimer poll;
        // An interval of zero fires on every pass of the event loop, including the nested loop of
        // a modal dialog. That is how the handler gets to act while the command below has not yet
        // returned.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (dialog->objectName() == QLatin1String("frmFinesFooterProperties")) {
                    Dialogs << dialog->objectName();
                    // An empty header takes the cancel path through Button2; otherwise the header
                    // is selected in the box and Button3 accepts the dialog.
                    if (header.isEmpty()) {
                        dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                    } else {
                        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cbHeader"));
                        box->setCurrentIndex(box->findText(header));
                        dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
                    }
                    // One dialog is handled per tick. Previews are looked at only in a tick that
                    // found neither of the two known dialogs.
                    return;
                }
                if (dialog->objectName() == QLatin1String("frmQVFTournamentProperties")) {
                    Dialogs << dialog->objectName();
                    // The page is read before the dialog is rejected, while the dialog is certain
                    // to exist. The cast relies on the object name checked above.
                    PropertiesPage = static_cast<TfrmQVFTournamentProperties*>(dialog)->CurrentPage();
                    dialog->reject();
                    return;
                }
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible() &&
                                                                        !preview->Busy() && preview->PageCount() > 0 &&
                                                                        !seen.contains(preview)) {
                    // Noted before printing, so a later tick that still finds this preview among
                    // the top-level widgets does not print it twice.
                    seen << preview;
                    // All prints go to the same path. Without the removal, a print that wrote
                    // nothing would be read back as the previous report.
                    QFile::remove(FPdfFile);
                    if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                        print->trigger();
                    const PdfToolResult text = PdfText(FPdfFile);
                    // A failed read still adds an entry, so the size of the list remains the
                    // number of previews printed.
                    printed << (text.Ran ? text.Output : QStringLiteral("<no PDF>"));
                    preview->close();
                }
        });
        poll.start();
        // The poll is active only around this call, so dialogs and previews are handled only if
        // the command runs an event loop before it returns.
        Window->Action(QLatin1String(command))->Run();
        poll.stop();
        return printed;
    }

    // Optional because each test picks its edition in OpenIn, after the fixture has been
    // constructed.
    std::optional<ScopedEdition> FEdition;
    TPlayer* Man = nullptr;
    TPlayer* Woman = nullptr;
    TCodeViolation* Violation = nullptr;
    // Names of the answered dialogs in order. Run only appends, so a test clears the list before a
    // run whose dialogs it wants to check alone.
    QStringList Dialogs;
    // Stays at -1 until Run meets the properties dialog.
    int PropertiesPage = -1;
    // The order of these members matters: the file path needs the directory, the printer needs the
    // path, and the scoped service needs the printer list. Destruction goes the other way, so the
    // service is released before the directory is removed.
    QTemporaryDir FPdf;
    QString FPdfFile = FPdf.filePath(QStringLiteral("out.pdf"));
    std::shared_ptr<TTestPrinterService> FPrinters = [this] {
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdfFile));
        return service;
    }();
    ScopedPrinterService FService{FPrinters};
};

TEST_F(FederationReportsCommandTest, TheSeniorsEditionPreviewsOffencesOfficialsAndFees)
{
    // Only the men's ID is given, which is enough for all three commands in this test.
    OpenIn(6, QStringLiteral("M-1"), QString());
    for (const char* command : {"ReportOffences", "ReportOfficials", "ReportFeesReportJuniors"}) {
        TCommandAction* action = Window->Action(QLatin1String(command));
        ASSERT_NE(action, nullptr) << command;
        EXPECT_TRUE(action->isVisible()) << command;
        EXPECT_TRUE(action->isEnabled()) << command;
    }
    EXPECT_EQ(Window->Action(QStringLiteral("ReportOffences"))->text(), "Offences Report");

    QStringList printed = Run("ReportOffences");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("OFFENCES REPORT"));
    EXPECT_TRUE(printed[0].contains("Ames, Al"));

    Dialogs.clear();
    printed = Run("ReportOfficials");
    EXPECT_EQ(Dialogs, QStringList{"frmQVFTournamentProperties"}) << "the properties come first";
    EXPECT_EQ(PropertiesPage, qpOfficials);
    // Run cancelled the properties dialog, yet the report still appears: cancelling there does not
    // end this command, unlike Cancel in the footer dialog.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("RECORD OF OFFICIALS"));

    Dialogs.clear();
    printed = Run("ReportFeesReportJuniors");
    EXPECT_EQ(Dialogs, QStringList{"frmFinesFooterProperties"});
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("FEES REPORT"));
    // "Final" is the header Run picks by default, so finding it shows that the choice in the
    // footer dialog reached the print.
    EXPECT_TRUE(printed[0].contains("Final"));
    EXPECT_TRUE(printed[0].contains("Ames, Al"));
    EXPECT_TRUE(printed[0].contains("Baker, Al")) << "the fees report lists both genders";

    // Cancel in the footer dialog ends the command.
    Dialogs.clear();
    EXPECT_TRUE(Run("ReportFeesReportJuniors", QString()).isEmpty());
    EXPECT_EQ(Dialogs, QStringList{"frmFinesFooterProperties"});
}

TEST_F(FederationReportsCommandTest, AWomensTournamentIDAloneGivesOneWomensFinesReportAndNoFeesReport)
{
    OpenIn(1, QString(), QStringLiteral("W-1"));
    TCommandAction* fines = Window->Action(QStringLiteral("ReportCashFinesCollection"));
    EXPECT_TRUE(fines->isVisible());
    EXPECT_TRUE(fines->isEnabled());
    EXPECT_EQ(fines->text(), "Fines Report");
    const QStringList printed = Run("ReportCashFinesCollection", QStringLiteral("Midweek"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("FINES REPORT"));
    EXPECT_TRUE(printed[0].contains("Midweek"));
    EXPECT_TRUE(printed[0].contains("Baker, Al"));
    // Ames has money recorded as well, but he is left out because the men have no tournament ID.
    EXPECT_FALSE(printed[0].contains("Ames, Al"));

    Dialogs.clear();
    EXPECT_TRUE(Run("ReportFeesReportJuniors").isEmpty()) << "no men's tournament ID, no fees report";
    // The footer dialog was still shown and answered, so the missing ID stops this command only
    // after that step.
    EXPECT_EQ(Dialogs, QStringList{"frmFinesFooterProperties"});
}

TEST_F(FederationReportsCommandTest, BothIDsGiveTheMensThenTheWomensFinesReport)
{
    OpenIn(1, QStringLiteral("M-1"), QStringLiteral("W-1"));
    const QStringList printed = Run("ReportCashFinesCollection");
    ASSERT_EQ(printed.size(), 2);
    // Entries follow the order in which the previews were printed, so index 0 is the men's report
    // and index 1 the women's.
    EXPECT_TRUE(printed[0].contains("Ames, Al"));
    EXPECT_TRUE(printed[1].contains("Baker, Al"));
}

TEST_F(FederationReportsCommandTest, TheOutstandingFinesListPreviewsThePlayersWhoOwe)
{
    OpenIn(1, QStringLiteral("M-1"), QString());
    TCommandAction* list = Window->Action(QStringLiteral("ReportFinesList"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->isEnabled());
    const QStringList printed = Run("ReportFinesList");
    ASSERT_EQ(printed.size(), 1);
    // The header may wrap the title before "USD".
    EXPECT_TRUE(printed[0].contains("Men's Outstanding Fines"));
    // The women's section is printed although only the men's ID is set; unlike the fines report,
    // this list is not limited to genders with an ID.
    EXPECT_TRUE(printed[0].contains("Women's Outstanding Fines"));
    EXPECT_TRUE(printed[0].contains("Ames, Al"));
    EXPECT_TRUE(printed[0].contains("Baker, Al"));
}

TEST_F(FederationReportsCommandTest, WithoutTournamentIDsTheOffencesReportOnlyWarnsOfTheFollowUps)
{
    OpenIn(6, QString(), QString());
    Violation->FFollowUp = true;
    ScopedPrompter prompter;
    EXPECT_TRUE(Run("ReportOffences").isEmpty());
    // The exact comparison also shows that the follow-up warning is the only message: the notice
    // about the missing tournament ID does not join it.
    EXPECT_EQ(prompter->Messages, QStringList{"The following players need follow-up.\r\nAl Ames"});
    EXPECT_EQ(FollowUpNames(FTournament), "Al Ames");
}

TEST_F(FederationReportsCommandTest, WithoutTheTournamentIDsTheyNeedTheReportsSayWhyNothingShows)
{
    OpenIn(6, QString(), QString());
    const struct {
        const char* Command;
        const char* Report;
    } cases[] = {{"ReportOffences", "offences report"},
                 {"ReportCashFinesCollection", "fines report"},
                 {"ReportFeesReportJuniors", "fees report"}};
    for (const auto& c : cases) {
        // A new prompter for each case, so Messages holds only what that command said. For the
        // first case the text ends in "there is no offences report to show."
        ScopedPrompter prompter;
        EXPECT_TRUE(Run(c.Command).isEmpty()) << c.Command;
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No tournament ID has been entered in the tournament "
                                                                 "properties, so there is no %1 to show.")
                                                      .arg(QLatin1String(c.Report))})
            << c.Command;
    }
}

TEST_F(FederationReportsCommandTest, WhoQualifiesForTheAccountingReports)
{
    OpenIn(6, QString(), QString());
    TPlayer* nobody = AddPlayer(QStringLiteral("Clark"), gdMen);
    // Clark has no amounts and no violation yet, so nothing qualifies him.
    EXPECT_FALSE(QualifiesForFinesReport(*nobody, false));
    nobody->FQVFRefundPaid = Currency(5);
    EXPECT_FALSE(QualifiesForFinesReport(*nobody, false));
    EXPECT_TRUE(QualifiesForFinesReport(*nobody, true)) << "a refund paid counts for the fees report";
    EXPECT_TRUE(QualifiesForFinesReport(*Man, false));
    TPlayer* fined = AddPlayer(QStringLiteral("Dunn"), gdWomen);
    TCodeViolation* violation = FTournament.CodeViolations->Add();
    violation->SetPlayer(fined);
    violation->FFine = Currency(7);
    // Dunn has no amounts of her own; the violation's fine of 7 is enough to qualify her.
    EXPECT_TRUE(QualifiesForFinesReport(*fined, false));
    TPlayerList owing;
    GatherOutstandingFines(FTournament, owing);
    // Four players exist, but Dunn is not listed: her violation's fine qualifies her for the fines
    // report without putting her here.
    ASSERT_EQ(owing.Count(), 3);
    EXPECT_EQ(owing.Get(0), Man);
    // Clark was added after Baker yet stands before her, so the list does not follow the order of
    // adding; the men come before the woman.
    EXPECT_EQ(owing.Get(1), nobody) << "a refund paid puts him on the list";
    EXPECT_EQ(owing.Get(2), Woman);
}

} // namespace
