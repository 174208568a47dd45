/*
 * Opens a spreadsheet for the import dialogs and reads its cells by mapped column.
 * OpenLinkWorkbook checks the file type, has OpenFile load the workbook, choose a sheet and
 * collect the header names, and then fills the mapping combo boxes. SearchField can afterwards
 * preselect a column, and the CellAs methods read through the column stored in the chosen item.
 * Sheet points into the workbook held by XLS, so it is valid only until the next load. Cell access
 * takes column before row here, but TSheet takes row before column.
 */
#include "exchange/imports/ImportExcel.h"

#include "platform/sheet/XlsReader.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {
bool IsNumeric(const TSheetCell& cell)
{
    return cell.Kind == TSheetCellKind::Number;
}

// A text cell typed as such; the text result of a formula is no input to convert.
bool IsPlainText(const TSheetCell& cell)
{
    return cell.Kind == TSheetCellKind::Text && !cell.Formula;
}

// Trims what the header texts may carry at both ends: blanks and control characters.
QString TrimControls(const QString& s)
{
    int start = 0, end = int(s.size());
    while (start < end && s[start].unicode() <= 32)
        ++start;
    while (end > start && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(start, end - start);
}
} // namespace

// Numbers are rounded and texts must be whole decimal integers: 12 as text gives 12, 12.5 as text
// gives 0. Since 0 also stands for an unreadable cell, callers can't tell the two apart.
int WorksheetCellAsInteger(const TSheet& sheet, int col, int row)
{
    const TSheetCell& cell = sheet.Cell(row, col);
    if (IsNumeric(cell)) {
        // A number no integer can hold is no integer either.
        if (!std::isfinite(cell.Number) || std::fabs(cell.Number) > double(std::numeric_limits<int>::max()))
            return 0;
        return int(Round(cell.Number));
    }
    if (IsPlainText(cell)) {
        bool ok = false;
        const int value = cell.Text.toInt(&ok, 10);
        return ok ? value : 0;
    }
    return 0;
}

double WorksheetCellAsFloat(const TSheet& sheet, int col, int row)
{
    const TSheetCell& cell = sheet.Cell(row, col);
    if (IsNumeric(cell))
        return cell.Number;
    if (IsPlainText(cell)) {
        // The user's decimal separator only: a group separator would make "1,5" fifteen under a point.
        QLocale locale;
        // Under a decimal point 1,5 is now refused and gives 0; under a decimal comma it gives
        // 1.5.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(cell.Text.trimmed(), &ok);
        return ok ? value : 0;
    }
    return 0;
}

// Takes numeric cells only. A date typed as text gives 0 and has to be read as a string and parsed
// by the caller.
TDateTime WorksheetCellAsDateTime(const TSheet& sheet, int col, int row)
{
    const TSheetCell& cell = sheet.Cell(row, col);
    return IsNumeric(cell) ? cell.Number : 0;
}

TExcelImport::TExcelImport() : XLS(std::make_unique<TWorkbook>()) {}

TExcelImport::~TExcelImport() = default;

// Returns true only with Sheet set and the field names collected from its first row. A failed read
// is reported in a message box, not raised; a cancelled sheet choice returns false silently.
bool TExcelImport::OpenFile(const QString& fileName, QWidget* owner)
{
    try {
        *XLS = ReadWorkbook(fileName);
        // The old pointer refers to the workbook just replaced, so it is cleared before anything
        // can leave the function.
        Sheet = nullptr;
        int filled = 0, lastFilled = -1;
        for (int i = 0; i < XLS->SheetCount(); ++i)
            if (XLS->Sheet(i).RowCount() > 0) {
                ++filled;
                lastFilled = i;
            }
        // The user is asked only when the choice is open: a lone sheet is taken even if empty, and
        // of several sheets the only one with rows is taken. Several filled sheets, or several
        // empty ones, bring up the selection.
        if (XLS->SheetCount() == 1)
            Sheet = &XLS->Sheet(0);
        else if (filled == 1)
            Sheet = &XLS->Sheet(lastFilled);
        else {
            int chosen = -1;
            Launch<TSelectSheetLauncher>(QLatin1String(SelectSheetLauncherName), owner, std::as_const(*XLS), chosen);
            // Starting from -1, an unanswered selection ends here with Sheet still null, so later
            // cell reads give empty values and LastRow gives -1.
            if (chosen < 0 || chosen >= XLS->SheetCount())
                return false;
            Sheet = &XLS->Sheet(chosen);
        }
        HeaderRow = 0;
        FieldNames.clear();
        for (int col = 0; col < Sheet->ColCount(); ++col) {
            const QString name = TrimControls(Sheet->Text(HeaderRow, col));
            // Columns without a header are left out, so a name's place in the list can differ from
            // its column; that is why the column is stored with it.
            if (!name.isEmpty())
                FieldNames.append({name, col});
        }
        return true;
    } catch (const ESheetLimitError& e) {
        // Handlers are tried in order, so this one stands ahead of the general ones to add the
        // limit's own message to the text.
        Sheet = nullptr;
        FieldNames.clear();
        MessageDlg(QLatin1String(FileCannotBeReadText) + QStringLiteral("\r\n") + e.Message(), TMsgDlgType::mtError,
                   mbOK);
    } catch (const Exception&) {
        Sheet = nullptr;
        FieldNames.clear();
        MessageDlg(QLatin1String(FileCannotBeReadText), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception&) { // memory the file asked for and did not get, among others
        Sheet = nullptr;
        FieldNames.clear();
        MessageDlg(QLatin1String(FileCannotBeReadText), TMsgDlgType::mtError, mbOK);
    }
    return false;
}

// Ignores case and returns the first match, so of two columns with the same header the left one
// wins.
int TExcelImport::ColByName(const QString& name) const
{
    for (const TFieldName& f : FieldNames)
        if (SameText(f.Name, name))
            return f.Column;
    return -1;
}

void TExcelImport::ListFieldNames(QComboBox* comboBox) const
{
    comboBox->clear();
    // The blank first item carries -1, which lets the user unmap a field: the cell readers answer
    // a negative column with an empty value.
    comboBox->addItem(QString(), -1);
    for (const TFieldName& f : FieldNames)
        comboBox->addItem(f.Name, f.Column);
}

// The combo box must have been filled by ListFieldNames, since the column is looked up among its
// item data. The name is recorded in LinkedNames even when no column matches, and the current
// selection then stays as it is.
void TExcelImport::SearchField(QComboBox* comboBox, const QString& name, const QString& alternativeName)
{
    LinkedNames << name;
    int col = ColByName(name);
    if (col < 0 && !alternativeName.isEmpty())
        col = ColByName(alternativeName);
    if (col < 0)
        return;
    const int index = comboBox->findData(col);
    if (index >= 0)
        comboBox->setCurrentIndex(index);
}

QString TExcelImport::CellAsString(const TSheet* sheet, int col, int row) const
{
    // Guards against a missing sheet, an unmapped column and a negative row, so callers may pass
    // the result of ComboColumn straight in.
    return sheet && col >= 0 && row >= 0 ? sheet->Text(row, col) : QString();
}

int TExcelImport::CellAsInteger(const TSheet* sheet, int col, int row) const
{
    return sheet && col >= 0 && row >= 0 ? WorksheetCellAsInteger(*sheet, col, row) : 0;
}

double TExcelImport::CellAsFloat(const TSheet* sheet, int col, int row) const
{
    return sheet && col >= 0 && row >= 0 ? WorksheetCellAsFloat(*sheet, col, row) : 0;
}

TDateTime TExcelImport::CellAsDateTime(const TSheet* sheet, int col, int row) const
{
    return sheet && col >= 0 && row >= 0 ? WorksheetCellAsDateTime(*sheet, col, row) : 0;
}

// Gives the sheet column stored with the selected item, not the item's index, which is shifted by
// the blank entry and by skipped headers. No combo box, no selection or data that isn't a number
// gives -1.
int TExcelImport::ComboColumn(const QComboBox* comboBox)
{
    if (!comboBox || comboBox->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int col = comboBox->currentData().toInt(&ok);
    return ok ? col : -1;
}

QString TExcelImport::CellAsString(const QComboBox* comboBox, int row) const
{
    return CellAsString(Sheet, ComboColumn(comboBox), row);
}

int TExcelImport::CellAsInteger(const QComboBox* comboBox, int row) const
{
    return CellAsInteger(Sheet, ComboColumn(comboBox), row);
}

double TExcelImport::CellAsFloat(const QComboBox* comboBox, int row) const
{
    return CellAsFloat(Sheet, ComboColumn(comboBox), row);
}

TDateTime TExcelImport::CellAsDateTime(const QComboBox* comboBox, int row) const
{
    return CellAsDateTime(Sheet, ComboColumn(comboBox), row);
}

int TExcelImport::LastRow() const
{
    return Sheet ? Sheet->RowCount() - 1 : -1;
}

bool OpenLinkWorkbook(TExcelImport& reader, const QString& fileName, QWidget* owner, QLineEdit* fileEdit,
                      std::span<QComboBox* const> combos)
{
    // Cleared first so that a refused or failed file leaves no name in the box; the name appears
    // only once the workbook is open.
    fileEdit->clear();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != QLatin1String("xls") && extension != QLatin1String("xlsx")) {
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    if (!reader.OpenFile(fileName, owner))
        return false;
    fileEdit->setText(fileName);
    // Refilling drops the earlier mapping of each combo box, so any preselection has to come after
    // this call.
    for (QComboBox* combo : combos)
        reader.ListFieldNames(combo);
    return true;
}
