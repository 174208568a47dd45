// The entry summary panel: its widget and its refill from the active stage list.
#include "views/roster/EntrySummaryPanel.h"

#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Forms.h"
#include "views/roster/EntrySummary.h"
#include "views/roster/RosterView.h"

#include <QRegularExpression>
#include <QTextBrowser>

namespace {
constexpr int PanelHeight = 108;

// The documents head their tables with cells straight inside "thead"; the viewer would start a row of the
// outer table for each, so it gets them inside a row of their own.
QString ViewerText(QString document)
{
    static const QRegularExpression head(QStringLiteral("<thead>(.*?)</thead>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return document.replace(head, QStringLiteral("<thead><tr>\\1</tr></thead>"));
}
} // namespace

QTextBrowser* MakeEntrySummaryPanel(QWidget* parent, int edition)
{
    auto* panel = new QTextBrowser(parent);
    panel->setObjectName(QStringLiteral("HTMLViewer2"));
    panel->setFixedHeight(PanelHeight);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setReadOnly(true);
    panel->setOpenLinks(false);
    panel->setOpenExternalLinks(false);
    panel->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A label wider than the width its cell asks for widens the column, as in a browser: the viewer would
    // otherwise break it inside the word ("Tot" over "al") or leave its second word on a line of its own
    // beside no count, where the system's font is wider than the one the widths were chosen for.
    panel->document()->setDefaultStyleSheet(QStringLiteral("td, th { white-space: nowrap; }"));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setVisible(EditionShowsEntrySummary(edition));
    return panel;
}

void ShowEntrySummary(QTextBrowser* panel, const TEvent* event, const TOrvaneListview* list)
{
    if (!panel)
        return;
    if (!event || !list) {
        panel->setHtml(QString());
        return;
    }
    TScreenWaitCursor wait;
    QList<const TEntry*> entries;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (const TEntry* entry = TRosterView::ItemEntry(list->topLevelItem(row)))
            entries << entry;
    const TStage* stage = event->FStages->ItemByID(list->property("Tag").toInt());
    const TEntrySummaryInput input = EntrySummaryInput(*event, stage, std::move(entries));
    panel->setHtml(ViewerText(EntrySummaryDocument(Edition(), &input)));
}
