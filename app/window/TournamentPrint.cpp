#include "app/window/TournamentPrint.h"

#include "app/commands/CommandHost.h"
#include "app/window/OverviewPage.h"
#include "platform/report/Printers.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/oop/OOPLaunchers.h"

#include <QPageRanges>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// The smallest margins the start page is printed with, in millimetres.
constexpr double kMinimumMargin = 10.0;

// Whether the view's print command would run: attached, and left available by the rules.
bool CanRun(const char* name)
{
    TActionManager* actions = MainActionManager();
    TCommandAction* action = actions ? actions->Find(QLatin1String(name)) : nullptr;
    return action && action->HasHandler() && action->Available();
}

// Runs the view's print command when the rules leave it available: a command the edition only hides from
// the menus still prints from here, one it disables does not.
void RunCommand(const char* name)
{
    if (CanRun(name))
        MainActionManager()->Find(QLatin1String(name))->Run();
}

// The judo pages are shown in judo only, where the rules leave their lists' commands on; should they not
// be, the command says so rather than doing nothing.
void RunJudoCommand(const char* name)
{
    if (CanRun(name))
        RunCommand(name);
    else
        ShowInformation(NothingToPrintOnJudoPageText());
}

void PrintOverview(TOverviewPage* page, const QString& title)
{
    if (!page)
        return;
    switch (page->PageControl3->currentIndex()) {
    // The court usage has no print of its own: the start page is printed there too.
    case otTournament:
    case otCourtUsage:
        RunReportCommand({}, [&](THourglass& hourglass) {
            hourglass.Reset();
            PrintHtmlViewer(*page->HTMLViewer1, title);
        });
        break;
    case otStatistics:
        RunCommand("ReportTournamentOverview");
        break;
    default:
        break;
    }
}

} // namespace

QString NothingToPrintOnMessagesText()
{
    return QStringLiteral("There is nothing to print on the Messages page.");
}

QString NothingToPrintOnJudoPageText()
{
    return QStringLiteral("There is nothing to print on this page outside a judo tournament.");
}

bool PrintHtmlViewer(const QTextBrowser& viewer, const QString& title)
{
    if (!PrintersAvailable())
        return false;
    const std::shared_ptr<IReportPrinterDevice> printer = CurrentPrinter();
    if (!printer)
        return false;
    const QMarginsF unprintable = printer->UnprintableMargins();
    const QMarginsF margins(std::max(unprintable.left(), kMinimumMargin), std::max(unprintable.top(), kMinimumMargin),
                            std::max(unprintable.right(), kMinimumMargin),
                            std::max(unprintable.bottom(), kMinimumMargin));
    const QPageLayout layout(printer->PaperSize(), printer->Orientation(), margins, QPageLayout::Millimeter);
    std::unique_ptr<QPagedPaintDevice> job = printer->StartJob(title, layout);
    // The user cancelled the printer's file choice.
    if (!job)
        return false;
    QPageRanges pages;
    pages.addRange(1, 100);
    job->setPageRanges(pages);
    viewer.print(job.get());
    return true;
}

void AttachTournamentPrint(TCommandHost& window, std::function<TOverviewPage*()> overview)
{
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    THostPointer main(window);
    actions->Attach(QStringLiteral("TournamentPrint"), [main, overview] {
        if (!main)
            return;
        switch (main->ActivePage()) {
        case viOverview:
            PrintOverview(overview(), main->DialogOwner()->windowTitle());
            break;
        case viPlayers:
            RunCommand("ReportPlayers");
            break;
        // Both pages of the roster, entries and draws, print the entry lists.
        // The federation editions print their federation's lists; until that dialog is there, the entry
        // lists every edition has.
        case viRoster:
            RunCommand(IsFederationEdition(Edition()) && CanRun("ReportQVFList") ? "ReportQVFList" : "ReportEntries");
            break;
        case viDraws:
            RunCommand("ReportDraws");
            break;
        case viMatches:
            RunCommand("ReportMatches");
            break;
        case viNotes:
            RunCommand("ReportNotes");
            break;
        case viOrderOfPlay:
            if (CanRun("OOPPrint"))
                RunCommand("OOPPrint");
            else
                ShowInformation(NoOrderOfPlayToPrintText());
            break;
        case viPrizeMoney:
            RunCommand("ReportPrizeMoney");
            break;
        // The command stays enabled on every page, so the messages say that they have nothing to print
        // rather than doing nothing.
        case viMessages:
            ShowInformation(NothingToPrintOnMessagesText());
            break;
        // The judo pages print their own lists: the mat planning of the blocks, and the weigh list.
        case viMatSchedule:
            RunJudoCommand("actReportMatScheduleJudo");
            break;
        case viWeighIn:
            RunJudoCommand("ReportWeighList");
            break;
        default:
            break;
        }
    });
}
