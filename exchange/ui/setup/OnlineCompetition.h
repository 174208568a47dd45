#pragma once
// A maintenance window that loads the played matches of an online league competition from a spreadsheet export.
#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class TProgressBar;
class TWorkbook;

class TfrmImportOnlineCompetitie : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmImportOnlineCompetitie(QWidget* parent = nullptr);
    ~TfrmImportOnlineCompetitie() override;

    // Excel: chooses the export and reads the whole workbook.
    void btnExcelClick();
    // Reads the workbook; false (with the reason in the log) when it cannot be read.
    bool ReadWorkbook(const QString& fileName);
    // Import: the first sheet into the tournament.
    void Button1Click();
    // Fills the category grid: lines "2" to "20" with their categories; the marks do not change the import.
    void Button2Click();

    QPushButton* btnExcel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPlainTextEdit* Memo1;
    TProgressBar* ProgressBar1;
    QTableWidget* lvEvent;
    QTreeWidget* lvTournament;
    QSpinBox* edtYear;
    QPushButton* btnRefresh;
    QLabel* lblEvents;
    QLabel* lblMatches;

  private:
    void Log(const QString& line);
    std::unique_ptr<TWorkbook> FWorkbook;
};
