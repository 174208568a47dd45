#pragma once
// The "TV Interface" dialog: the address of the TV system and the automatic update switch of the open
// file, buttons that send the players, the tournament, the standings and the matches at once, and the TV
// log. "Close" stores the switch and the address and points the TV client at the address.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmTVInterface : public QDialog {
  public:
    // Shows the first page with the open file's settings and log.
    explicit TfrmTVInterface(QWidget* parent = nullptr);
    ~TfrmTVInterface() override;

  private:
    void FormCreate();
    // The check box and address from the file; the TV client is pointed at the address shown.
    void LoadSettings();
    void SaveSettings();
    void LoadLog();
    // Runs a send with the wait cursor, then shows the log with its outcome.
    void Send(void (*send)());

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtTVIP = nullptr;
    QCheckBox* chkLiveTV = nullptr;
    QPushButton* btnPlayers = nullptr;
    QPushButton* btnTournament = nullptr;
    QPushButton* btnStandings = nullptr;
    QPushButton* btnMatches = nullptr;
    QPushButton* btnTeams = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button7 = nullptr;
};
