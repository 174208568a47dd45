#pragma once
// "Income and Expenditure": the tournament's budget lines on two tabs, each with its total, added, changed
// and deleted in place and saved at once; "Print" previews them. The line dialog edits one line's name and
// amount.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TIncome;
class TIncomes;
class TQuickRep;

class TfrmIncomeProperties : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmIncomeProperties(QWidget* parent = nullptr);

    // Fills the fields from the line and names the window after its kind.
    void SetIncome(TIncome* income);
    // Stores the fields in the line and saves it (OK and Apply).
    void StoreIncome();

    TIncome* Income = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
};

class TfrmIncome : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmIncome(QWidget* parent = nullptr);

    // The line dialog, run modally; a test answers it instead.
    std::function<int(TfrmIncomeProperties& dialog)> OnEditLine;
    // Shows the report; the modal preview unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* lvIncome = nullptr;
    QTreeWidget* lvExpenditure = nullptr;
    QLabel* lblTotalIncome = nullptr;
    QLabel* lblTotalExpenditure = nullptr;
    QPushButton* btnAddIncome = nullptr;
    QPushButton* btnDeleteIncome = nullptr;
    QPushButton* btnAddExpenditure = nullptr;
    QPushButton* btnDeleteExpenditure = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;

    // The list and total of the kind (0 income, 1 expenditure) refilled from its collection, the line
    // selected when given.
    void FillList(int type, const TIncome* select = nullptr);
    void AddLine(int type);
    void EditLine(int type);
    void DeleteLine(int type);
    void PrintClick();

  private:
    TIncomes* Lines(int type) const;
    QTreeWidget* List(int type) const { return type == 0 ? lvIncome : lvExpenditure; }
    int RunLineDialog(TIncome* line);
};
