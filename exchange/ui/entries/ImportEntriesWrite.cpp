/*
 * Carries out the confirmed import: DoImport gathers the staging rows, their ticks and the event
 * lines into one TEntryImportInput, hands it to ImportEntryRows and closes the window if that
 * succeeds.
 */
#include "exchange/imports/entries/EntryWriter.h"
#include "exchange/ui/entries/ImportEntries.h"

#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

TEntrySourceKind TfrmImportEntries::SourceKind() const
{
    switch (ImportType) {
    case itTournament:
        return TEntrySourceKind::Tournament;
    case itSICC:
        return TEntrySourceKind::Accreditation;
    case itVENDRA:
        return TEntrySourceKind::EventWorkbook;
    default:
        return TEntrySourceKind::Sheet;
    }
}

void TfrmImportEntries::DoImport()
{
    StartImport(FImportPlayers.Count());
    TEntryImportInput input;
    input.Rows = &FImportPlayers;
    input.Kind = SourceKind();
    // Only a mapped sheet has columns to pass on; for the other sources Columns keeps its initial
    // value.
    if (ImportType == itExcel)
        input.Columns = MappedColumns();
    input.Checked = TickedLines();
    // Unticked events are passed too, each with its own Checked flag. The marker set by FillEvents
    // turns back into a stage type here: "Q" means qualifying, anything else the main draw.
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEvents->topLevelItem(i);
        input.Events << TEntryImportEvent{
            static_cast<TEvent*>(item->data(0, EventRole).value<void*>()),
            item->data(0, StageMarkerRole).toString() == QLatin1String("Q") ? int(stQualifying) : int(stMainDraw),
            item->checkState(0) == Qt::Checked};
    }
    input.LinkPartners = cbLinkPartners->isChecked();

    TEntryImportCounts counts;
    const bool done = ImportEntryRows(
        input, counts, [this](int index, const TEntryImportCounts& now) { ImportStep(index, EntryImportStatus(now)); });
    EndImport();
    if (done) {
        lblStatus->setText(EntryImportStatus(counts));
        accept();
        return;
    }
    // Nothing was written and the user has been told why; only closing is left.
    ShowNothingImported();
}
