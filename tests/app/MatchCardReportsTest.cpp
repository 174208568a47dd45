// The court signs opened by name from the match lists and the order of play: one sign a page, previewed.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/matches/cards/SelectMatchesDialog.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "views/matches/MatchLaunchers.h"
#include "views/oop/OOPLaunchers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the call; when a preview shows its first page the page text is kept and the preview closed.
QString SignPreviewStatus(const std::function<void()>& call)
{
    // Stays a null string unless a tick of the timer sees the first page, so a call that shows no
    // preview returns QString().
    QString status;
    QTimer poll;
    // With an interval of 0 the timer ticks whenever the event loop has nothing else to handle, so
    // the preview is looked at again and again while it makes its pages.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("dxBarStatic2"));
                // Until the label reads "Page 1 of ..." this tick gives up and the timer, still
                // running, tries again on the next one.
                if (!label || !label->text().startsWith(QStringLiteral("Page 1 of")))
                    return;
                status = label->text();
                // Stopped before the close, so that no further tick finds the preview while it is
                // going away. The text is already copied by then.
                poll.stop();
                w->close();
                return;
            }
    });
    // Started before the call, because the ticks have to come from the event loop that runs inside
    // it while the preview is open.
    poll.start();
    call();
    // Needed when no preview came up: the handler stops the timer only after it has read a page
    // text.
    poll.stop();
    return status;
}

class MatchCardReportsTest : public TFileWindowTest<TfrmMain> {};

TEST_F(MatchCardReportsTest, TheSignLaunchersPreviewOneSignAPage)
{
    Window->OpenFile(MakeFile(QStringLiteral("signs.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    TMatch* first = FTournament.Matches->Add();
    TMatch* second = FTournament.Matches->Add();
    // Both launchers are looked up first, so a name that isn't registered with this signature
    // fails here and not inside the launch.
    ASSERT_TRUE(Launchers().Find<TMatchSignLauncher>(MatchSignLauncherName()));
    ASSERT_TRUE(Launchers().Find<TMatchSignsLauncher>(MatchSignsLauncherName()));
    // One match makes one sign, hence one page in all; the list of two below gives "Page 1 of 2".
    EXPECT_EQ(SignPreviewStatus([&] { Launch<TMatchSignLauncher>(MatchSignLauncherName(), first); }),
              QStringLiteral("Page 1 of 1"));
    TMatchList matches;
    matches.Add(first);
    matches.Add(second);
    EXPECT_EQ(SignPreviewStatus([&] { Launch<TMatchSignsLauncher>(MatchSignsLauncherName(), &matches); }),
              QStringLiteral("Page 1 of 2"));
    // An empty order of play shows nothing.
    TMatchList none;
    EXPECT_EQ(SignPreviewStatus([&] { Launch<TMatchSignsLauncher>(MatchSignsLauncherName(), &none); }), QString());
}

TEST_F(MatchCardReportsTest, MatchSignsOpensTheDayDialog)
{
    Window->OpenFile(MakeFile(QStringLiteral("signday.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("signs.pdf")));
    ScopedPrinterService printers(service);
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchSigns"));
    // The null test comes first, so an unknown action name fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    const bool opened = WithModalDialog(
        "frmMatchSigns", [&] { action->Run(); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            // The modal dialog has to be closed from in here, since action->Run() doesn't return
            // while it is open.
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Match Signs"));
}

TEST_F(MatchCardReportsTest, MatchCardsOpensTheSelectionWithoutFinishedMatches)
{
    Window->OpenFile(MakeFile(QStringLiteral("cards.zj"), 202501), false);
    ASSERT_TRUE(FTournament.Active());
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("cards.pdf")));
    ScopedPrinterService printers(service);
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchCards"));
    ASSERT_TRUE(action && action->HasHandler());
    QString title;
    // Starts as true, the opposite of what is expected: if the dialog isn't a TfrmSelectMatches
    // the cast gives null, the value stays true and the last check fails.
    bool includeFinished = true;
    const bool opened = WithModalDialog(
        "frmSelectMatches", [&] { action->Run(); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            if (auto* selection = qobject_cast<TfrmSelectMatches*>(dialog))
                includeFinished = selection->IncludeFinishedMatches;
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Select Matches"));
    EXPECT_FALSE(includeFinished);
}

} // namespace
