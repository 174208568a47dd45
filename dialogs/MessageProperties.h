#pragma once
// "Message Properties": one e-mail or text message to a player, read-only: addressee, subject, when it was
// made and sent, and the body as HTML. Opened from a list of messages it steps to the previous and next
// message of that list (the buttons, Page Up and Page Down).
#include <QDialog>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QTextBrowser;
class TTournamentMessage;

// The HTML body the dialog shows: the HTML text, or when that is empty the plain text, escaped, with "<BR>"
// after every line.
QString MessageBodyHtml(const TTournamentMessage& message);
// The addressee: the player's name with the mobile number (text messages) or e-mail address, else the
// message's own address.
QString MessageAddressee(const TTournamentMessage& message);

class TfrmMessageProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMessageProperties(QWidget* parent = nullptr);

    void SetTournamentMessage(TTournamentMessage* message);
    // Steps to the next or previous item of LV; nothing without a list, a selected item or a neighbour.
    void Next();
    void Previous();

    TTournamentMessage* TournamentMessage = nullptr; // not owned
    // The list the dialog was opened from; each item holds its message (a pointer in the user role). Not owned.
    QAbstractItemView* LV = nullptr;

    QLabel* lblTo;
    QLabel* lblSubject;
    QLabel* lblCreated;
    QLabel* lblSent;
    QTextBrowser* HTMLMessage;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnOK;

  protected:
    // The dialog sees Page Up and Page Down before the message panel would scroll with them.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Step(int delta);
};
