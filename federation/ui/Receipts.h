#pragma once
// "Receipts": the entry-fee receipts of the chosen players, several to a page for cutting, or one a page;
// collated, so that the cut piles stacked slot after slot give the chosen order back.
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class TPlayer;
class TPlayerList;
class TQuickRep;

class TfrmReceipts : public QDialog {
    Q_OBJECT

  public:
    // Keeps its own copy of the players, in the given order.
    TfrmReceipts(const QList<TPlayer*>& players, QWidget* parent = nullptr);
    ~TfrmReceipts() override;

    // Shows the report; the modal preview unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    std::unique_ptr<TPlayerList> PlayerList;
    QCheckBox* chkOnePerPage = nullptr;
    QCheckBox* chkCollate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();
};
