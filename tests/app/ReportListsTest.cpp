// The main window's list commands: the printer test where the command has one, the records gathered from the
// open file, and the modal preview on its first page.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "database/DatamodSettings.h"
#include "reports/lists/ActivePlayers.h"
#include "reports/lists/Winners.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Closes the preview when it shows its first page, keeping the page text; runs while the object lives.
class TPreviewCloser {
  public:
    // The timer is a member and the connection ends with it, so the lambda cannot run with a dead
    // object. Create the closer before the call that opens the preview, because that call blocks
    // until the preview is closed.
    explicit TPreviewCloser(std::function<void()> whenShown = {}) : FWhenShown(std::move(whenShown))
    {
        // An interval of 0 fires on every pass of whichever event loop is running, so the poll
        // also works inside the nested loop of a modal window.
        FPoll.setInterval(0);
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                    auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                    // The window can be visible before its page text is set. Returning here leaves
                    // the timer running, so the next tick tries again: an empty text waits, "Page
                    // 1 of 1" goes on.
                    if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                        return;
                    Status = label->text();
                    // Runs while the preview is still open, so a test can look at the state that
                    // holds before the preview returns to its caller.
                    if (FWhenShown)
                        FWhenShown();
                    // Stopped before the close, so that no later tick finds the same window again
                    // while it is closing.
                    FPoll.stop();
                    w->close();
                    // Ends the walk after the first match; one closer handles one preview.
                    return;
                }
        });
        FPoll.start();
    }
    // Stays empty until a preview has shown its first page, so an empty text after the call means
    // that none was seen.
    QString Status;

  private:
    QTimer FPoll;
    std::function<void()> FWhenShown;
};

// Runs the command; when its preview opens, its page text is kept and the preview closed. Empty when no
// preview opened.
QString PreviewStatus(TCommandAction* action)
{
    QString status;
    QTimer poll;
    poll.setInterval(0);
    // The lambda holds references to locals. That holds up because poll is destroyed before this
    // function is left for good, and the connection goes with it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                    return;
                status = label->text();
                poll.stop();
                w->close();
                return;
            }
    });
    // Started before Run, which does not return until the modal preview has been closed by the
    // poll.
    poll.start();
    action->Run();
    // Needed when no preview opened: nothing in the lambda has stopped the timer then.
    poll.stop();
    return status;
}

class ReportListsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Gives the lists a little of each kind of record: two events, a draw, clubs, players, entries
    // and a note. A failed assertion leaves only this helper.
    void OpenListFile()
    {
        // The rows differ on purpose-relevant points: Clark has club 0, which matches neither
        // inserted club, the Doubles entry names only player1, and the draw belongs to Singles.
        const QString file = MakeFile(
            QStringLiteral("lists.zj"), 202501,
            {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1), (2, 'Doubles', 2)"),
             QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 'Main', 1, 1, 1, 2)"),
             QStringLiteral("insert into club (id, name) values (1, 'TC Alpha'), (2, 'TC Beta')"),
             QStringLiteral("insert into player (id, name, club) values (1, 'Ames', 1), (2, 'Baker', 2), (3, 'Clark', 0)"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 2, 1), (2, 1, 3)"),
             QStringLiteral("insert into notes (id, player, timestamp, checked, note) values (1, 1, 46000, 0, 'Call')")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // Ends the old scope before the new service is installed; the assignment alone would do it
        // in the opposite order.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

// Command names that must refuse to run without a printer. A command added here is covered by both
// loops, the refusal without a printer and the preview with one.
const char* const PrinterLists[] = {"ReportDrawList", "ReportPlayersPerClub", "ReportTournamentOverview",
                                    "ReportEventStrength", "ReportNotes", "ReportDurationStats",
                                    "ReportShuttleStats"};
// Commands that must preview even when the printer service is empty.
const char* const PrinterlessLists[] = {"ReportPartnerWanted", "ReportPlayersEliminationStatus", "ReportSeedingList"};

TEST_F(ReportListsTest, WithoutAPrinterOnlyTheListsWithoutPrinterTestPreview)
{
    OpenListFile();
    WithPrinter(false);
    for (const char* name : PrinterLists) {
        ScopedPrompter prompter;
        TCommandAction* action = Window->Action(QString::fromLatin1(name));
        // Stops the whole test at the first missing command, because the next line uses the
        // pointer. The null test comes first, so HasHandler is not called on null.
        ASSERT_TRUE(action && action->HasHandler()) << name;
        // An empty text means that no preview opened; the message checked next shows that the
        // printer test was the reason.
        EXPECT_EQ(PreviewStatus(action), QString()) << name;
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")})
            << name;
    }
    for (const char* name : PrinterlessLists) {
        ScopedPrompter prompter;
        EXPECT_EQ(PreviewStatus(Window->Action(QString::fromLatin1(name))), QStringLiteral("Page 1 of 1")) << name;
        EXPECT_TRUE(prompter->Messages.isEmpty()) << name;
        // A null override cursor means that each cursor the command set was also restored, so no
        // wait cursor is left behind.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ReportListsTest, WithAPrinterEveryListPreviewsOnItsFirstPageAndLeavesTheCursorNormal)
{
    OpenListFile();
    WithPrinter(true);
    for (const char* name : PrinterLists) {
        ScopedPrompter prompter;
        EXPECT_EQ(PreviewStatus(Window->Action(QString::fromLatin1(name))), QStringLiteral("Page 1 of 1")) << name;
        // On failure the unexpected messages are printed as one line, joined with "|".
        EXPECT_TRUE(prompter->Messages.isEmpty()) << name << prompter->Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;
    }
}

TEST_F(ReportListsTest, WinnersStartsWithTheFileDefaultsAndStoresTheChoiceAfterThePreview)
{
    OpenListFile();
    WithPrinter(false);
    {
        ScopedPrompter prompter;
        EXPECT_FALSE(WithModalDialog("frmPrintWinners", [this] { Window->Action(QStringLiteral("ReportWinners"))->Run(); },
                                     [](QDialog*) {}));
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
    }
    WithPrinter(true);
    // Starts as true so that the later EXPECT_FALSE passes only if the callback really ran and
    // read false during the preview.
    bool storedDuringPreview = true;
    QString status;
    const bool opened = WithModalDialog(
        "frmPrintWinners", [this] { Window->Action(QStringLiteral("ReportWinners"))->Run(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmPrintWinners*>(d);
            // These four checks fix what the dialog shows before a choice was ever stored: only
            // the consolation winner ticked, and the club as the extra.
            EXPECT_FALSE(dialog->chkSemis->isChecked());
            EXPECT_TRUE(dialog->chkConsWinner->isChecked());
            EXPECT_FALSE(dialog->chkConsRunnerUp->isChecked());
            EXPECT_EQ(dialog->cbWinnerExtra->currentText(), QStringLiteral("Club"));
            // Both values are moved away from what the dialog started with, so a stored choice can
            // be told from a default.
            dialog->chkSemis->setChecked(true);
            dialog->cbWinnerExtra->setCurrentIndex(1);
            // Reads the setting while the preview is open. The closer must exist before the click
            // on Button1, which returns only after the preview is closed.
            TPreviewCloser closer([&] { storedDuringPreview = ReadSettingBool(QStringLiteral("WinnersSemis"), false); });
            dialog->Button1->click();
            status = closer.Status;
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    // Together with the next check this fixes the order: the setting is still unset while the
    // preview shows and is stored once it has closed.
    EXPECT_FALSE(storedDuringPreview);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("WinnersSemis"), false));
    // The fallback 2 differs from the expected 1, so the 1 can only come from a stored value.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("WinnerExtra"), 2), 1);
}

TEST_F(ReportListsTest, ActivePlayersStoresTheMinimumAndPreviewsWithoutAPrinter)
{
    OpenListFile();
    WithPrinter(false);
    QString status;
    const bool opened = WithModalDialog(
        "frmActivePlayers", [this] { Window->Action(QStringLiteral("ReportActivePlayers"))->Run(); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmActivePlayers*>(d);
            // The starting value equals the fallback used at the end of the test, so 3, which lies
            // within the maximum of 10, is a real change.
            EXPECT_EQ(dialog->UpDown1->value(), 1);
            EXPECT_EQ(dialog->UpDown1->maximum(), 10);
            dialog->UpDown1->setValue(3);
            TPreviewCloser closer;
            dialog->Button1->click();
            status = closer.Status;
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    // With nothing stored this would read the fallback 1; reading 3 proves that the dialog saved
    // the value.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NumActivePlayers"), 1), 3);
}

} // namespace
