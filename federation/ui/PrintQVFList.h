#pragma once
// "Print Entry Lists": the federation's paper lists of one event (sign-in sheets, chip, seed and roster
// lists, lucky losers, alternates, doubles ranking information) and the player lists, printed, previewed or
// written to a workbook. The withdrawals overview and the national-ranking selection use it without showing
// it, for the withdrawal reports and the selection list.
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;
class TEntryList;
class TEvent;
class TPlayerList;
class TQuickRep;
class TReportColumnList;
class TReportColumns;
class TWithdrawalList;

class TfrmPrintQVFList : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmPrintQVFList(QWidget* parent = nullptr);
    ~TfrmPrintQVFList() override;

    // Select the event or the report type in its list; nothing happens when the list lacks it.
    void SetEvent(TEvent* event);
    void SetReportType(int reportType);

    // Checks, builds, titles and prints one entry list (preview: the modal preview, else the printer).
    void PrintEntryList(bool Preview, int Report, TEvent* Event);
    // The same for a player or withdrawal list.
    void PrintPlayerList(bool Preview, int Report);
    // The selected entry list of the selected event into a workbook the user names.
    void ExportToExcel();
    void LoadSettings();
    void SaveSettings();

    // The rows and columns of an entry list; the rows of a player or withdrawal list.
    void BuildEntryReport(TEvent* event, int reportType);
    void AddStageEntries(TEvent* event, int reportType, int stageType);
    void BuildPlayerReport(int reportType);

    // Where a test looks at the finished report instead of the preview or the printer.
    std::function<void(TQuickRep& report, bool preview)> OnReport;

    int SelectedReportType() const;
    TEvent* SelectedEvent() const;
    // The Show choice's number; -1 when nothing is chosen.
    int ShowObject() const;

    std::unique_ptr<TEntryList> EntryList;
    std::unique_ptr<TPlayerList> PlayerList;
    std::unique_ptr<TWithdrawalList> WithdrawalList;
    std::unique_ptr<TReportColumns> ReportColumns;
    std::unique_ptr<TReportColumnList> ReportColumnList;

    QTreeWidget* lvEvent = nullptr;
    QTreeWidget* lvReport = nullptr;
    QLabel* lblSignInPages = nullptr;
    QSpinBox* edtSignInPages = nullptr;
    QLabel* Label5 = nullptr;
    QDateEdit* dtDeadlineDate = nullptr;
    QTimeEdit* dtDeadlineTime = nullptr;
    QLabel* lblPlace = nullptr;
    QLineEdit* edtPlace = nullptr;
    QLabel* lblSignInOrder = nullptr;
    QComboBox* cbSignInOrder = nullptr;
    QLabel* lblFreeText = nullptr;
    QLineEdit* edtFreeText = nullptr;
    QLabel* lblShow = nullptr;
    QComboBox* cbShow = nullptr;
    QPushButton* BtnPreview = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button3 = nullptr;

  private:
    void PrintOrPreview(bool preview);
    void lvReportSelectItem();
    void SortEntries(int reportType);
    void Show(TQuickRep& report, bool preview);
};
