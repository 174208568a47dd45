#pragma once
// A player's prize money as a list of items, one per event, with the amount paid out so far. Items are
// stored as soon as they are added, edited or deleted; the amount paid waits for OK, Preview or Print.
#include "federation/ui/PrizeMoneyReceiptOutput.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TImageList;
class TPlayer;
class TPlayerPrizeMoney;
class TTournamentInformation;
class TfrmPlayerPrizeMoneyProperties;

class TfrmPrizeMoneyProperties : public QDialog {
  public:
    explicit TfrmPrizeMoneyProperties(QWidget* parent = nullptr, const TImageList* images = nullptr);

    // Opens the dialog for the player, modally.
    static void Execute(QWidget* parent, TPlayer* player, const TImageList* images);

    void SetPlayer(TPlayer* player);
    void FillPrizeMoneyList();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void AutoResultClick();
    void SavePlayer();
    void PrintReceipt(bool preview);

    // The item on the selected row; none without a selection.
    TPlayerPrizeMoney* SelectedItem() const;

    TPlayer* Player = nullptr;
    TTournamentInformation* TournamentInformation = nullptr;
    // Runs the item dialog; its modal result. Tests answer it.
    std::function<int(TfrmPlayerPrizeMoneyProperties& dialog)> OnItemDialog;
    TPrizeMoneyReceiptOutput OnOutput = &ShowOrPrintPrizeMoneyReceipt;

    QLabel* lblName = nullptr;
    QLabel* lblEvents = nullptr;
    QTreeWidget* lvPrizeMoney = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* edtPrizeMoneyPaid = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAutoResult = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPrint = nullptr;

  private:
    int RunItemDialog(TPlayerPrizeMoney* item);
    const TImageList* FImages = nullptr;
};
