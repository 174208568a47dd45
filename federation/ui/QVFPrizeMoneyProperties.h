#pragma once
// The professional edition's prize money dialog: the rounds the player reached, the amounts won in the
// table's currency and what remains in local currency after taxes, the entry fee, fines and other items,
// as a grid whose column 2 the user types into. Nothing reaches the player before OK, Preview or Print.
#include "federation/PrizeMoneyCalculation.h"
#include "federation/ui/PrizeMoneyReceiptOutput.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TPlayer;
class TTournamentInformation;

class TfrmQVFPrizeMoneyProperties : public QDialog {
  public:
    explicit TfrmQVFPrizeMoneyProperties(QWidget* parent = nullptr);

    // Opens the dialog for the player, modally.
    static void Execute(QWidget* parent, TPlayer* player);

    void SetPlayer(TPlayer* player);

    // Column 2 into columns 3 and 4.
    void CalculateGrid();
    // The codes of the two lists; 0 for a list without selection.
    void ReadRounds();
    // Stores column 2 and the rounds into the player and saves it.
    void SavePlayer();
    void PrintReceipt(bool preview);

    void cbSinglesRoundChange();
    void Button1Click(); // flags and fines
    void Button4Click(); // auto result
    void Button3Click(); // OK

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

    TPlayer* Player = nullptr;
    TTournamentInformation* TournamentInformation = nullptr;
    int SinglesRound = 0;
    int DoublesRound = 0;
    TPrizeMoneyGrid Grid;
    // Where Preview and Print send the receipt.
    TPrizeMoneyReceiptOutput OnOutput = &ShowOrPrintPrizeMoneyReceipt;

    QLabel* lblName = nullptr;
    QLabel* lblMemberID = nullptr;
    QLabel* lblSingles = nullptr; // "Singles:"
    QLabel* lblDoubles = nullptr; // "Doubles:"
    QLabel* lblSinglesDraws = nullptr;
    QLabel* lblDoublesDraws = nullptr;
    QComboBox* cbSinglesRound = nullptr;
    QComboBox* cbDoublesRound = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void StringGrid1SelectCell(int row, int column, int previousRow, int previousColumn);
    void PaintCells();
    // Widens the caption and unit columns to their texts and the grid to its columns.
    void FitGrid();
    TPrizeMoneyCurrency TableCurrency() const;
    // Colours the caption of the round list as the last match's next match asks.
    static void MarkCaption(QLabel* caption, bool marked);
    void SelectRound(QComboBox* list, int code);
    bool FFilling = false;
    // The cell being typed into and its text so far; -1 when no edit is under way.
    int FEditRow = -1;
    QString FEditText;
};
