#pragma once
// The "Zizevizero RI" settings dialog: the display hosts, the automatic update, the port, the location
// shown, the limits and time windows of the scheduled and finished matches, the draws shown and up to
// which day the draws show scheduled times. "Test" and "Close" store the settings; closing the window
// otherwise keeps the former ones.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TfrmTournamentTV : public QDialog {
  public:
    explicit TfrmTournamentTV(QWidget* parent = nullptr);

    void LoadSettings();
    void SaveSettings();
    // True once "Close" stored the settings and sent the feed.
    bool Sent() const { return FSent; }

    // The most characters of an address that "Add" keeps.
    static constexpr int MaxAddressLength = 50;

  private:
    void FormCreate();
    void AddHost();
    void DeleteHost();
    void Test();
    void CheckAllDraws(bool checked);
    void CloseAndSend();

    bool FSent = false;
    QTabWidget* FPages = nullptr;
    QListWidget* lvTTV = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* edtPort = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    QComboBox* cbLocation = nullptr;
    QSpinBox* udMaxScheduled = nullptr;
    QLineEdit* edtScheduledTime1 = nullptr;
    QLineEdit* edtScheduledTime2 = nullptr;
    QSpinBox* udMaxfinished = nullptr;
    QLineEdit* edtFinishedTime1 = nullptr;
    QLineEdit* edtFinishedTime2 = nullptr;
    QPushButton* Button3 = nullptr;
    QListWidget* lvDraw = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QComboBox* cbDays = nullptr;
    QPushButton* Button7 = nullptr;
};
