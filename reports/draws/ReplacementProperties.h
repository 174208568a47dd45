#pragma once
// "Replacement Properties": the lucky losers or alternates who came into a draw and the players they
// replaced; the second of each pair only in a doubles event.
#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TDraw;
class TPlayer;
class TReplacement;

class TfrmReplacementProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmReplacementProperties(QWidget* parent = nullptr);

    void SetReplacement(TDraw* draw, TReplacement* replacement);

    QLineEdit* edtPlayer1;
    QLineEdit* edtPlayer2;
    QLineEdit* edtReplacing1;
    QLineEdit* edtReplacing2;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TPlayer* FPlayer1 = nullptr;
    TPlayer* FPlayer2 = nullptr;
    TPlayer* FReplacing1 = nullptr;
    TPlayer* FReplacing2 = nullptr;

  private:
    struct TPlayerRow {
        QLabel* Label;
        QLineEdit* Edit;
        QPushButton* Select;
        QPushButton* Clear;
        TPlayer** Player;
    };
    TPlayerRow AddRow(int row, const QString& caption, const QString& name, TPlayer** player);
    void PlaceRow(const TPlayerRow& row, int gridRow);
    void ShowPlayers();
    void OKClicked();

    QGridLayout* FGrid;
    TPlayerRow FRows[4];
    TReplacement* Replacement = nullptr;
    TDraw* Draw = nullptr;
};
