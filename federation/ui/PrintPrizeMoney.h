#pragma once
// "Print Prize Money": the prize money list of all players who played, previewed as the edition's report or
// written to a workbook. Print closes the window; Excel leaves it open for another run.
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class TQuickRep;

class TfrmPrintPrizeMoney : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmPrintPrizeMoney(QWidget* parent = nullptr);

    // Shows the report; the modal preview unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QCheckBox* chkOnlyPrizeMoney = nullptr;
    QPushButton* Button1 = nullptr; // Print
    QPushButton* btnExcel = nullptr;
    QPushButton* btnCancel = nullptr;

    void Button1Click();
    // Asks for the file and writes the workbook; false when cancelled or nothing could be written.
    bool ExportWorkbook();
};
