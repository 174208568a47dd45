#pragma once
// "Withdrawals": every withdrawal and retirement recorded in the tournament, to open, delete or print.
#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWithDrawal;

class TfrmWithdrawalsOverview : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmWithdrawalsOverview(QWidget* parent = nullptr);

    void FillList();
    void lvWithdrawalDblClick(QTreeWidgetItem* item);
    void btnDeleteClick();
    void btnPrintClick();
    // The players of the withdrawals that need follow-up, first name first, in collection order.
    static QStringList FollowUpNames();
    // The federation's withdrawal reports the edition prints; none in the editions without one, and in the
    // professional edition none for a tournament without the men's or women's tournament ID.
    static QList<int> WithdrawalReportTypes();

    QTreeWidget* lvWithdrawal;
    QPushButton* btnClose;
    QPushButton* btnPrint;
    QPushButton* btnDelete;
};
