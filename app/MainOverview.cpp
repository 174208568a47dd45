// The overview page in its first form: without a tournament the links that start work (new, open and the
// recent files), with one the tournament's name, file and size.
#include "app/Main.h"

#include "database/Datamod.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"

#include <QFileInfo>
#include <QLayout>
#include <QTextBrowser>
#include <QUrl>

namespace {
// Only the caption is escaped, so the command must be a plain action name. "TournamentNew" becomes
// the address "zj:TournamentNew", whose path is the name looked up on a click.
QString OverviewLink(const QString& command, const QString& caption)
{
    return QStringLiteral("<p><a href=\"zj:%1\">%2</a></p>").arg(command, caption.toHtmlEscaped());
}
} // namespace

// The browser is made on the first call and reused afterwards. The page is a snapshot, so it has
// to be called again to show a changed tournament or recent list.
void TfrmMain::ShowOverviewHTML()
{
    if (!FOverview) {
        FOverview = new QTextBrowser(Page(piOverview));
        FOverview->setObjectName(QStringLiteral("htmlOverview"));
        // Otherwise the browser would try to load the "zj:" address itself and leave the page.
        FOverview->setOpenLinks(false);
        // The overview page must already exist and have a layout.
        Page(piOverview)->layout()->addWidget(FOverview);
        connect(FOverview, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            if (link.scheme() == QLatin1String("zj"))
                if (TCommandAction* action = Action(link.path()))
                    action->Execute();
        });
    }
    QString html;
    const TTournament* t = ::Tournament;
    if (t && t->Active()) {
        const QString name = t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
        // Both texts go into one arg call, so a "%2" inside a tournament name is not taken for a
        // placeholder.
        html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                   .arg(name.toHtmlEscaped(), (DM ? DM->TournamentFileName() : QString()).toHtmlEscaped());
        html += QStringLiteral("<p>%1 players, %2 events, %3 matches</p>")
                    .arg(t->Players->Count())
                    .arg(t->Events->Count())
                    .arg(t->Matches->Count());
        html += OverviewLink(QStringLiteral("TournamentClose"), QStringLiteral("Close Tournament"));
    } else {
        html = QStringLiteral("<h2>%1</h2>").arg(ApplicationTitle().toHtmlEscaped());
        html += OverviewLink(QStringLiteral("TournamentNew"), QStringLiteral("New Tournament"));
        html += OverviewLink(QStringLiteral("TournamentOpen"), QStringLiteral("Open Tournament"));
        const TConfiguration& options = Configuration();
        // Pairs of pointers to the configuration's name and file name, in slot order.
        const std::pair<const QString*, const QString*> recent[] = {
            {&options.Tournament1, &options.TournamentFileName1},
            {&options.Tournament2, &options.TournamentFileName2},
            {&options.Tournament3, &options.TournamentFileName3},
        };
        for (int i = 0; i < 3; ++i) {
            const auto& [name, fileName] = recent[i];
            // An empty slot is skipped but keeps its number: if only the third is filled, its link
            // still runs "TournamentOpenLast3".
            if (fileName->isEmpty())
                continue;
            // A slot without a name shows the bare file name; one with a name shows it followed by
            // the stored file name in brackets.
            const QString caption = name->isEmpty() ? QFileInfo(*fileName).fileName()
                                                    : *name + QStringLiteral(" (") + *fileName + QLatin1Char(')');
            html += OverviewLink(QStringLiteral("TournamentOpenLast%1").arg(i + 1), caption);
        }
    }
    FOverview->setHtml(html);
}
