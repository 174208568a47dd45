#pragma once
// The choice of the sheet that holds an import's data, for a workbook with several filled sheets.
#include <QDialog>

class QListWidget;
class QPushButton;
class TWorkbook;

class TfrmSelectSheet : public QDialog {
  public:
    explicit TfrmSelectSheet(QWidget* parent = nullptr);

    // One item per sheet, in workbook order; no sheet chosen.
    void SetXLS(const TWorkbook& workbook);
    // OK and a double click: the selected item's sheet becomes the choice and the dialog closes; without a
    // selection nothing happens.
    void Button1Click();

    // The dialog shown modally; the chosen sheet's index, -1 after Cancel.
    static void Choose(QWidget* owner, const TWorkbook& workbook, int& sheetIndex);

    QListWidget* lvSheet;
    QPushButton* Button1;
    QPushButton* Button2;
    int Sheet = -1; // index in the workbook
};
