#pragma once
// "Send Messages": sends the tournament's unsent messages. E-mails go one by one through the configured
// e-mail method, or the match-related ones in one upload to the online service, which asks the players to
// confirm on the website; text messages go in one upload to the service within the credits it reports.
#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TProgressBar;
class TTournamentMessage;

class TfrmMessageWizard : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMessageWizard(QWidget* parent = nullptr);
    ~TfrmMessageWizard() override;

    void CountMessages();
    void SetPage(int page);
    int Page() const;
    void NextClick();
    // The cloud mailer's log while the wizard exists; what could open the mailbox is blanked first.
    void CloudMailerLog(const QString& message);
    void CopyMailLog();
    // A log line without access tokens, secrets and authorisation headers.
    static QString BlankMailLogSecrets(const QString& line);

    QStringList CloudLog;
    int SMSCredits = -1;
    int SMSCount = 0;
    int EmailCount = 0;
    int NumEmailMatch = 0;
    int NumEmailOther = 0;
    int EmailSent = 0;
    int SMSSent = 0;

    QLabel* lblTitle;
    QLabel* lblSubTitle;
    QLabel* imgWizard;
    QStackedWidget* pcWizard;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* rbWebConfirmation;
    QCheckBox* chkWarn;
    QLabel* lblEmailCount;
    QStackedWidget* pgEmail;
    QSpinBox* edtMaxEmails;
    QRadioButton* rbEmailOrganizer;
    QRadioButton* rbEmailOptions;
    TProgressBar* pbEmail;
    QLabel* lblSMSCount;
    QLabel* lblWebsite;
    QCheckBox* chkWarnSMS;
    TProgressBar* pbSMS;
    QLabel* lblEmailSent;
    QLabel* lblSMSSent;
    QLabel* lblCreditsLeft;
    QPushButton* btnHelp;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnCancel;

  private:
    void UpdateWarnChoice();
    bool CheckFromAddress();
    void SendEmailMessages();
    bool SendEmailMessage(TTournamentMessage* message);
    void SendWebMessages();
    void SendSMSMessages();
    bool GetSMSSubscription();
    QString SenderAddress() const;
    // The summary page's subtitle: what this run sent, and what is still unsent.
    QString SummaryText() const;
    void OpenWebsitePage(const QString& id);
};
