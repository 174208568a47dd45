#pragma once
// The "Brackora Network" settings dialog: the network password and the switch of the workstation
// network, stored in the open file and applied to the endpoint at once when "Close" is pressed; the Log
// page shows the TV link's log. Closing the window otherwise saves nothing.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmMCInterface : public QDialog {
  public:
    explicit TfrmMCInterface(QWidget* parent = nullptr);

    // Applies the saved switch and password to the endpoint; returns why the network could not be
    // switched on, empty when all went well.
    std::function<QString(bool enabled, const QString& password)> OnApply;
    // The vendor's web site ("https://..." without a closing slash); the information link opens a page there.
    QString WebSite;

    // Fills the controls from the open file's settings.
    void LoadSettings();
    // "Close": false (the dialog stays open) when the box is ticked without a password.
    bool Save();

    // The password without leading and trailing blanks and control characters.
    static QString TrimPassword(const QString& text);

  private:
    void OpenInformation();

    QTabWidget* FPages = nullptr;
    QLineEdit* edtPassword = nullptr;
    QCheckBox* chkMatchControl = nullptr;
    QLabel* lblInfoOnlineResults = nullptr;
    QPushButton* btnTournament = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button7 = nullptr;
};
