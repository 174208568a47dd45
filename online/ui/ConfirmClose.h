#pragma once
// "Confirm": asked when the program closes. Besides Yes and No it shows what is still waiting to go online
// (unsent messages, the last backup, the last publication) with buttons that do that work at once through
// the main window's commands.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmConfirmClose : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmConfirmClose(QWidget* owner = nullptr);

    // Refreshes the three buttons from the open tournament.
    void ShowStatus();

    QLabel* lblCaption;
    QPushButton* btnSendMessages;
    QPushButton* btnBackup;
    QPushButton* btnPublish;
    QPushButton* btnYes;
    QPushButton* btnNo;

  private:
    void RunCommand(const char* name);
    void YesClick();
};

// The whole close question: the dialog with the question filled in; true when the program may close.
bool ConfirmProgramClose(QWidget* owner, const QString& question);
// Whether that question is the confirmation window, whose "Send Messages" already offers the unsent
// messages; otherwise it is a plain question, and the caller offers them first.
bool CloseIsConfirmedByWindow();
