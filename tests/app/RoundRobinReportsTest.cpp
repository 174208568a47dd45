// The round-robin standings dialogs opened by name from the main window, the Draw commands that open them,
// and "Draw Standings", which previews the standings of the open file's groups.
#include "app/reports/RoundRobinReports.h"
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "draws/ui/SelectDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/roundrobin/Standings.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"

#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawCommands.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs the command; when its preview shows its first page the page text is kept and the preview closed.
QString StandingsPreviewStatus(TCommandAction* action)
{
    // Stays empty when no preview reaches its first page during the run; the tests read an empty
    // result as "nothing was previewed".
    QString status;
    QTimer poll;
    // With an interval of zero the poll fires on every pass of an event loop. It is stopped as
    // soon as Run returns, so it can only see a preview whose loop runs inside the command.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                // The label is looked up afresh on each tick. Returning without stopping the poll
                // means "not ready yet": the window may be visible before its page text is set,
                // and the next tick tries again.
                auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                    return;
                // The text is copied before the close, while the label is sure to exist, and the
                // poll is stopped first so that events handled during the close cannot bring the
                // lambda in a second time.
                status = label->text();
                poll.stop();
                w->close();
                return;
            }
    });
    poll.start();
    action->Run();
    // Still needed when no preview came up, as only the lambda's success path stops the timer.
    poll.stop();
    return status;
}

// Opens one-draw files in the main window and sends printing to a PDF printer. Open has to run
// before FirstDraw or any command; it may run twice in a test if the tournament is closed in
// between.
class RoundRobinReportsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A file with a singles event whose one draw is of the draw type given.
    void Open(int drawType)
    {
        // The draw type goes into the file name as well as into the draw's row, so a test that
        // opens two types gets two separate files.
        const QString file =
            MakeFile(QStringLiteral("groups%1.zj").arg(drawType), 202501,
                     {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
                      QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                     "values (5, 1, 'Group A', 1, 1, %1, 4)")
                          .arg(drawType)});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // The old scope has to end before the next begins. Assigning the result of make_unique
        // alone would build the second scope while the first still stood, and end the first after
        // it; this shows on the second Open of a test.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    TDraw* FirstDraw() const { return FTournament.Draws->Count() ? FTournament.Draws->GetItem(0) : nullptr; }
    // Declared before FService and so destroyed after it: the printer service is gone before the
    // directory its PDF is written to is removed.
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
};

// Launches the dialog with a draw and reads from inside the modal loop which draw it shows. The
// close button has to end it as accepted, not as cancelled.
TEST_F(RoundRobinReportsTest, AdjustStandingsOpensWithTheDrawPreselectedAndCloseIsOK)
{
    Open(dtRoundRobin);
    TDraw* draw = FirstDraw();
    ASSERT_NE(draw, nullptr);
    ASSERT_NE(Launchers().Find<TStandingsLauncher>(StandingsLauncherName()), nullptr);
    TDraw* shown = nullptr;
    bool result = false;
    const bool opened = WithModalDialog(
        "frmStandings", [&] { EXPECT_TRUE(Launch<TStandingsLauncher>(StandingsLauncherName(), Window.get(), draw)); },
        [&](QDialog* dialog) {
            // The cast relies on the dialog's object name, "frmStandings", which WithModalDialog
            // was asked for. The selection is copied out here because the dialog may be gone once
            // the launch returns.
            shown = static_cast<TfrmStandings*>(dialog)->SelectedDraw();
            dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            // click() runs the button's handler before it returns, so the dialog's result is
            // already set when it is read here.
            result = dialog->result() == QDialog::Accepted;
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, draw);
    EXPECT_TRUE(result);
    // The Draw menu's commands open it now that it is there.
    for (const char* name : {"DrawStandings", "DrawStandingsThis"}) {
        // These commands are only asked whether they have a handler; they are not run.
        TCommandAction* action = Window->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action) << name;
        EXPECT_TRUE(action->HasHandler()) << name;
    }
    EXPECT_TRUE(Window->Action(QStringLiteral("actDrawRoundRobinResults"))->HasHandler());
}

TEST_F(RoundRobinReportsTest, RoundRobinResultsTakesTheLentViewAndGivesItBack)
{
    // The view lives on the stack. A dialog that kept it as a child would delete it on its own
    // destruction, which is why the parent must be null again after the close.
    TOrvaneDraw view;
    view.FDraw = nullptr;
    bool inTab = false;
    const bool opened = WithModalDialog(
        "frmRoundRobinResults",
        [&] { EXPECT_TRUE(Launch<TRoundRobinResultsLauncher>(RoundRobinResultsLauncherName(), Window.get(), &view)); },
        [&](QDialog* dialog) {
            auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pcDraws"));
            // The first two conditions guard the third: widget(0) is only asked for when the tab
            // control exists and has exactly one page. The view must be a direct child of that
            // page.
            inTab = pages && pages->count() == 1 && view.parentWidget() == pages->widget(0);
            dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(inTab);
    EXPECT_EQ(view.parentWidget(), nullptr) << "the dialog let go of the view";
}

// Runs the same command on a file without groups and on one with a group. The first run has to
// give one message and no preview, the second a preview and no message.
TEST_F(RoundRobinReportsTest, DrawStandingsPreviewsTheGroupsAndSaysSoWithoutOne)
{
    Open(dtElimination);
    TCommandAction* action = Window->Action(QStringLiteral("ReportDrawStandings"));
    ASSERT_TRUE(action && action->HasHandler());
    FPrompter->Messages.clear();
    EXPECT_EQ(StandingsPreviewStatus(action), QString());
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"The tournament has no round robin draws, so there are no standings to print."});
    // The way out with a message must leave no wait cursor behind; the same is checked after the
    // preview below.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    Window->CloseTournament();
    Open(dtRoundRobin);
    // The action is fetched again for the second file, and the messages are cleared so that the
    // first file's message is not counted against this run.
    action = Window->Action(QStringLiteral("ReportDrawStandings"));
    FPrompter->Messages.clear();
    EXPECT_EQ(StandingsPreviewStatus(action), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RoundRobinReportsTest, GroupLabelsAndMatPlanningOpenTheirPrintDialogs)
{
    Open(dtRoundRobin);
    struct {
        const char* Action;
        const char* Dialog;
        const char* Title;
    } const commands[] = {{"actReportDrawGroups", "frmPrintDrawGroup", "Print Draw Group"},
                          {"actReportMatScheduleJudo", "frmPrintScheduleJudo", "Print Mat Planning"}};
    for (const auto& command : commands) {
        TCommandAction* action = Window->Action(QString::fromLatin1(command.Action));
        ASSERT_TRUE(action && action->HasHandler()) << command.Action;
        QString title;
        const bool opened = WithModalDialog(
            command.Dialog, [&] { action->Run(); },
            [&](QDialog* dialog) {
                // The title is read before the click, while the dialog is still open; Cancel then
                // ends the modal loop so that the command returns.
                title = dialog->windowTitle();
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            });
        EXPECT_TRUE(opened) << command.Action;
        EXPECT_EQ(title, QString::fromLatin1(command.Title));
    }
}

TEST_F(RoundRobinReportsTest, ThePrintSettingsOpenByNameForThePrintDrawsDialog)
{
    Open(dtRoundRobin);
    // Starts at -1 so that a callback that never ran cannot be taken for a list with no groups.
    // The file has one draw, so one top-level item is expected.
    int groups = -1;
    const bool opened = WithModalDialog(
        "frmRoundRobinPrintSettings",
        [&] { EXPECT_TRUE(Launch<bool(QWidget*)>(RoundRobinPrintSettingsLauncherName(), Window.get())); },
        [&](QDialog* dialog) {
            groups = dialog->findChild<QTreeWidget*>(QStringLiteral("lvDraws"))->topLevelItemCount();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(groups, 1);
}

TEST_F(RoundRobinReportsTest, FormAndOverviewPreviewThePickedGroupsAndNothingWhenNoneIsPicked)
{
    Open(dtRoundRobin);
    TDraw* draw = FirstDraw();
    ASSERT_NE(draw, nullptr);
    bool pick = false;
    QList<std::pair<bool, bool>> asked;
    // Answers the draw picker for the rest of the test without showing it. It returns true in both
    // cases, so with pick false it acts like a dialog confirmed with nothing chosen, not like a
    // cancelled one.
    TScopedLauncher<TDrawPickerLauncher> picker(DrawPickerLauncherName(),
                                                [&](QWidget*, bool multi, bool roundRobinOnly, QList<TDraw*>& draws) {
                                                    asked << std::make_pair(multi, roundRobinOnly);
                                                    draws.clear();
                                                    if (pick)
                                                        draws << draw;
                                                    return true;
                                                });
    for (const char* name : {"ReportRoundRobinForm", "ReportRoundRobinOverview"}) {
        TCommandAction* action = Window->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action && action->HasHandler()) << name;
        pick = false;
        EXPECT_EQ(StandingsPreviewStatus(action), QString()) << name;
        pick = true;
        EXPECT_EQ(StandingsPreviewStatus(action), QStringLiteral("Page 1 of 1")) << name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Two commands, each run once without and once with a draw, make four questions. This is
    // checked before the judo part, which runs the form command once more.
    EXPECT_EQ(asked.size(), 4);
    for (const auto& [multi, roundRobinOnly] : asked)
        EXPECT_TRUE(multi && roundRobinOnly);

    // In judo the form goes to the judo form's report when it is there.
    FTournament.FSport = spJudo;
    const TDrawList* judoDraws = nullptr;
    int judoCount = 0;
    bool judoPreview = false;
    TScopedLauncher<TJudoRoundRobinFormLauncher> judo(JudoRoundRobinFormLauncherName(),
                                                      [&](const TDrawList* draws, bool preview) {
                                                          judoDraws = draws;
                                                          // The count is taken during the call. After it the
                                                          // list pointer is only compared with null, never
                                                          // followed.
                                                          judoCount = draws ? draws->Count() : 0;
                                                          judoPreview = preview;
                                                          return true;
                                                      });
    // pick is still true from the loop's last pass, so the picker hands over the one draw. No
    // preview window appears because the launcher above takes the report and shows nothing, hence
    // the empty status.
    EXPECT_EQ(StandingsPreviewStatus(Window->Action(QStringLiteral("ReportRoundRobinForm"))), QString());
    EXPECT_NE(judoDraws, nullptr);
    EXPECT_EQ(judoCount, 1);
    EXPECT_TRUE(judoPreview) << "the report command previews";
}

} // namespace
