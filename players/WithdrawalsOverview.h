#pragma once
// "Withdrawals": every withdrawal and retirement recorded in the tournament, to open, delete or print.
#include <QDialog>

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

    QTreeWidget* lvWithdrawal;
    QPushButton* btnClose;
    QPushButton* btnPrint;
    QPushButton* btnDelete;
};
