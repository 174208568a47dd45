#include "exchange/imports/entries/EntryWriter.h"
#include "exchange/ui/entries/ImportEntries.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

TEntrySourceKind TfrmImportEntries::SourceKind() const
{
    switch (ImportType) {
    case itTournament: return TEntrySourceKind::Tournament;
    case itSICC: return TEntrySourceKind::Accreditation;
    case itVENDRA: return TEntrySourceKind::EventWorkbook;
    default: return TEntrySourceKind::Sheet;
    }
}

void TfrmImportEntries::DoImportEntries()
{
    FImporting = true;
    FImportDone = false;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);

    TEntryImportInput input;
    input.Rows = &FImportPlayers;
    input.Kind = SourceKind();
    if (ImportType == itExcel)
        input.Columns = MappedColumns();
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        input.Checked << (lvResult->topLevelItem(i)->checkState(0) == Qt::Checked);
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEvents->topLevelItem(i);
        input.Events << TEntryImportEvent{
            static_cast<TEvent*>(item->data(0, EventRole).value<void*>()),
            item->data(0, StageMarkerRole).toString() == QLatin1String("Q") ? int(stQualifying) : int(stMainDraw),
            item->checkState(0) == Qt::Checked};
    }
    input.LinkPartners = cbLinkPartners->isChecked();

    pbImport->setRange(0, std::max(0, FImportPlayers.Count() - 1));
    pbImport->setValue(0);
    TEntryImportCounts counts;
    const bool done = ImportEntryRows(input, counts, [this](int index, const TEntryImportCounts& now) {
        lblStatus->setText(EntryImportStatus(now));
        pbImport->setValue(index);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->setValue(pbImport->maximum());
    FImporting = false;
    FImportDone = true;
    if (done) {
        lblStatus->setText(EntryImportStatus(counts));
        accept();
        return;
    }
    // Nothing was written and the user has been told why; only closing is left.
    lblStatus->setText(QStringLiteral("Status: nothing was imported."));
    btnCancel->setText(QStringLiteral("Close"));
    UpdateButtons();
}
