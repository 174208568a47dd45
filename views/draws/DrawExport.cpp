/*
 * Turns the on-screen draw views into an XLSX workbook. The command asks for a file name and the
 * scheduled-match choice, then walks events and stages and builds one worksheet for each stage
 * that holds draws. Each worksheet is filled from top to bottom by a single running row counter,
 * while every view is held in export state for as long as its cells are read. The list of sheet
 * names is shared by all the calls for one workbook, and the book is saved once, after the last
 * sheet.
 */
#include "views/draws/DrawExport.h"

#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

namespace {

// The view shows what an export needs while it is read, and goes back to its screen state on every exit.
class TExportingView {
  public:
    TExportingView(TOrvaneDraw* view, bool showScheduledMatches) : FView(view)
    {
        FView->Exporting = true;
        FView->FPrintScheduledMatches = showScheduledMatches;
    }
    // Sets fixed values instead of remembered ones: scheduled matches are switched on again
    // whatever the user chose for the export.
    ~TExportingView()
    {
        FView->Exporting = false;
        FView->FPrintScheduledMatches = true;
    }
    // A copy would reset the view when it was destroyed, while the original was still exporting.
    TExportingView(const TExportingView&) = delete;
    TExportingView& operator=(const TExportingView&) = delete;

  private:
    TOrvaneDraw* FView;
};

// The cell's items as one text: a line break between items that both say something, a blank after each.
QString CellText(const TOrvaneTableCell& cell, bool& bold)
{
    // Items "A" and "B" give "A ", a line break, then "B ". One bold item makes the whole cell
    // bold, since the flag is only ever raised here.
    QString text;
    for (int i = 0; i < cell.Items.Count(); ++i) {
        const TOrvaneTableCellItem* item = cell.Items[i];
        QString itemText = item->Text;
        itemText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (i > 0 && !text.isEmpty() && !itemText.isEmpty())
            text += QLatin1Char('\n');
        text += itemText + QLatin1Char(' ');
        bold = bold || item->FontBold;
    }
    return text;
}

} // namespace

int ExportDrawsToSheet(TXlsxWriter& book, const QList<TDraw*>& draws, bool showScheduledMatches,
                       const QString& title, QStringList& sheetNames)
{
    const QString name = TXlsxWriter::SheetNameFor(RemoveInvalidFileNameChars(title), sheetNames);
    const int sheet = book.AddSheet(name);
    sheetNames << name;
    book.HideGridLines(sheet);

    TTournament* t = ::Tournament;
    TSheetCellStyle tournamentStyle;
    tournamentStyle.Bold = true;
    tournamentStyle.FontSize = 12;
    TSheetCellStyle titleStyle;
    titleStyle.Bold = true;
    titleStyle.FontSize = 16;
    const QString tournamentName =
        t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    book.WriteText(sheet, 0, 0, tournamentName, tournamentStyle);
    book.WriteText(sheet, 1, 0, title, titleStyle);
    book.WriteText(sheet, 2, 0, ApplicationTitle() + QStringLiteral(" - ") + (t ? t->FWebsite : QString()));
    // Rows 0 to 2 hold the heading lines, so the views start at row 3.
    int row = 3;

    for (TDraw* draw : draws) {
        const TDrawSheets& sheets = DrawSheets(*draw);
        for (size_t v = 0; v < sheets.size(); ++v) {
            auto* view = dynamic_cast<TOrvaneDraw*>(sheets[v].get());
            if (!view)
                continue;
            // Must come before the table rows are fetched, so that they are read in export state;
            // it ends with this pass of the loop.
            TExportingView exporting(view, showScheduledMatches);
            // The first view of a lone draw goes without a name, as the sheet title stands above
            // it. If that view has four rows, they fill rows 3 to 6, row 7 stays empty and a
            // second view's name goes on row 8.
            if (draws.size() > 1 || v > 0)
                book.WriteText(sheet, row++, 0, view->DrawName(), titleStyle);
            const TOrvaneTableRows& rows = view->OrvaneTableRows();
            for (int r = 0; r < rows.Count(); ++r, ++row) {
                const TOrvaneTableRow* tableRow = rows[r];
                int col = 0;
                for (int c = 0; c < tableRow->Cols(); ++c) {
                    TOrvaneTableCell* cell = tableRow->OrvaneTableCells[c];
                    // The column does not advance for a hidden cell, so the visible cells after it
                    // move left.
                    if (!cell->Visible)
                        continue;
                    view->FillCellInformation(cell);
                    TSheetCellStyle style;
                    style.ThinLeftBorder = cell->FrameLeft;
                    style.ThinRightBorder = cell->FrameRight;
                    style.ThinTopBorder = cell->FrameTop;
                    style.ThinBottomBorder = cell->FrameBottom;
                    style.Wrap = true;
                    // Kept apart from the write because it also sets the bold flag, which must be
                    // settled before the style is passed on.
                    const QString text = CellText(*cell, style.Bold);
                    book.WriteText(sheet, row, col++, text, style);
                }
            }
            ++row; // one empty row after each view
        }
    }
    book.AutoFitColumns(sheet, 1, 100);
    return sheet;
}

bool ExportDrawsToExcel(QWidget* parent)
{
    TTournament* t = ::Tournament;
    if (!t || !t->Active())
        return false;
    const QString tournamentName = t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    const QString fileName = SaveFileNameWithExtension(
        parent, QStringLiteral("Export To Excel"),
        RemoveInvalidFileNameChars(QStringLiteral("Draws ") + tournamentName), QStringLiteral("XLSX (*.xlsx)"),
        QStringLiteral(".xlsx"));
    // An empty name means no file was chosen, so nothing is created.
    if (fileName.isEmpty())
        return false;
    const bool showScheduled =
        MessageDlg(QStringLiteral("Do you want to show the scheduled matches?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) == mrYes;
    try {
        TXlsxWriter book(fileName);
        QStringList sheetNames;
        for (TEvent* event : *t->Events) {
            event->FDraws->Sort();
            for (TStage* stage : *event->FStages) {
                stage->FDrawList->Sort();
                if (stage->FDrawList->Count() == 0)
                    continue;
                QList<TDraw*> draws;
                // Copied after the sort, so the sheet follows the sorted order.
                for (TDraw* draw : *stage->FDrawList)
                    draws << draw;
                ExportDrawsToSheet(book, draws, showScheduled,
                                   event->FName + QStringLiteral("-") + stage->FName, sheetNames);
            }
        }
        book.Save();
    } catch (const ESheetError& error) {
        ShowError(error.Message());
        return false;
    }
    return true;
}
