#pragma once
// "Start Tournament": for a new tournament of the Dutch federation, whether it is an official tournament
// (whose definition is downloaded next) or a club tournament.
#include <QDialog>

class QCommandLinkButton;
class QLabel;
class QPushButton;

class TfrmStartTournament : public QDialog {
    Q_OBJECT
  public:
    // The captions follow the organisation: Dutch for the federation, English elsewhere.
    explicit TfrmStartTournament(int organization, QWidget* owner = nullptr);

    // 0 none chosen, 1 official tournament, 2 club tournament.
    int Selection = 0;

    QLabel* lblQuestion;
    QCommandLinkButton* btnOfficial;
    QCommandLinkButton* btnClub;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void Choose(int selection);
    void OKClick();
};

// Opens the dialog modally; the selection it closed with OK, else 0.
int AskStartTournament(QWidget* owner, int organization);
