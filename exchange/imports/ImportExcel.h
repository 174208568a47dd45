#pragma once
// The one spreadsheet reader of every import: it opens an .xls or .xlsx workbook, settles which sheet holds
// the data, takes that sheet's first row as the field names, fills the mapping combo boxes of an import
// with them and hands out typed cell values by column or by the column chosen in a mapping combo box.
// Rows and columns are 0-based.
#include "platform/rtl/DateTime.h"
#include "platform/sheet/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class QComboBox;
class QLineEdit;
class QWidget;

// The sheet choice of a workbook with several filled sheets, opened by name: the dialog in the program, an
// answer in tests. It sets the index of the chosen sheet, or leaves -1 when the user cancels.
using TSelectSheetLauncher = void(QWidget* owner, const TWorkbook& workbook, int& sheetIndex);
inline constexpr const char* SelectSheetLauncherName = "SelectSheet";

// The message of a file whose extension no import reads.
inline constexpr const char* UnknownExtensionText = "This file has an unknown file extension and can not be read.";

// The message of a workbook that cannot be read.
inline constexpr const char* FileCannotBeReadText = "This file cannot be read.";

// A cell of the sheet as a number (numbers rounded half to even; a text that is a decimal integer; 0 for
// every other cell), as a floating value (a text read with the user's locale) and as a date-time (a
// number cell only). A cell outside the sheet is an empty cell.
int WorksheetCellAsInteger(const TSheet& sheet, int col, int row);
double WorksheetCellAsFloat(const TSheet& sheet, int col, int row);
TDateTime WorksheetCellAsDateTime(const TSheet& sheet, int col, int row);

class TExcelImport {
  public:
    struct TFieldName {
        QString Name;
        int Column;
    };

    TExcelImport();
    ~TExcelImport();
    TExcelImport(const TExcelImport&) = delete;
    TExcelImport& operator=(const TExcelImport&) = delete;

    // Reads the workbook and chooses its sheet: the only sheet, else the only one with cells, else the
    // user's choice. False when the user cancels (nothing shown) or the file cannot be read (told).
    bool OpenFile(const QString& fileName, QWidget* owner = nullptr);
    // The column of the first field name equal to the name ignoring the case of A-Z; -1 when none is.
    int ColByName(const QString& name) const;
    // An empty item (column -1), then each field name with its column.
    void ListFieldNames(QComboBox* comboBox) const;
    // Chooses the column headed by the name, else by the alternative; records the name in LinkedNames.
    void SearchField(QComboBox* comboBox, const QString& name, const QString& alternativeName = QString());

    // By sheet, column and row; empty text or 0 without a sheet or when the cell cannot be read.
    QString CellAsString(const TSheet* sheet, int col, int row) const;
    int CellAsInteger(const TSheet* sheet, int col, int row) const;
    double CellAsFloat(const TSheet* sheet, int col, int row) const;
    TDateTime CellAsDateTime(const TSheet* sheet, int col, int row) const;
    // On the chosen sheet, in the column of the combo box's chosen item; empty or 0 without one.
    QString CellAsString(const QComboBox* comboBox, int row) const;
    int CellAsInteger(const QComboBox* comboBox, int row) const;
    double CellAsFloat(const QComboBox* comboBox, int row) const;
    TDateTime CellAsDateTime(const QComboBox* comboBox, int row) const;

    // The last row of the chosen sheet that holds a cell; -1 for an empty sheet or none chosen.
    int LastRow() const;
    // The column of the combo box's chosen item; -1 for none.
    static int ComboColumn(const QComboBox* comboBox);

    QList<TFieldName> FieldNames;
    QStringList LinkedNames;
    std::unique_ptr<TWorkbook> XLS;
    const TSheet* Sheet = nullptr;
    int HeaderRow = 0;
};

// Opens the workbook whose columns an import wizard links: only .xls and .xlsx files are taken (another
// extension gets the unknown-extension message; the reader tells its own errors). A file that is not taken
// clears the name shown, so no earlier sheet stays in use; a taken one shows its name, and every combo box
// lists its columns.
bool OpenLinkWorkbook(TExcelImport& reader, const QString& fileName, QWidget* owner, QLineEdit* fileEdit,
                      std::span<QComboBox* const> combos);
