#pragma once
// The messages view (page "TabMessages"): the stored e-mails and text messages in lvMessage with a picture
// per status, and below it the preview of the selected message (addressee, subject and body). From here
// the unsent messages are sent, confirmations picked up, statuses set by hand and messages deleted.
#include "foundation/OrvaneListview.h"
#include "views/ListPages.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTextBrowser>

class TPlayersView;
class TTournamentMessage;
class TViewHost;

// A viewer of message bodies: it follows no link and loads nothing, from outside or from disk.
class TMessageViewer : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TMessageViewer(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

class TMessagesView : public QObject {
    Q_OBJECT
  public:
    TMessagesView(TViewHost& host, TPlayersView& players);
    ~TMessagesView() override;

    TOrvaneListview* lvMessage() const { return FList.data(); }
    QLabel* lblTo() const { return FTo.data(); }
    QLabel* lblSubject() const { return FSubject.data(); }
    QTextBrowser* HTMLMessage() const { return FViewer.data(); }

    // Refills the list from the tournament's messages and empties the preview.
    void ShowMessages();
    void ShowMessagePreview(const TTournamentMessage* message);
    // Repaints the rows (their texts follow their messages).
    void RepaintList();
    // What the preview loads: the HTML body, or when that is blank the plain text, escaped, with "<BR>"
    // after each line.
    static QString PreviewHTML(const TTournamentMessage& message);
    // To whom it goes: an SMS to the player's mobile number in international digits, an e-mail to its own
    // address or else the player's.
    static QString Addressee(const TTournamentMessage& message);
    // The picture of a status and type.
    enum TPicture { piNone, piUnsentEmail, piUnsentSMS, piSentEmail, piSentSMS, piWaiting, piConfirmed };
    static TPicture StatusPicture(int status, int messageType);

    // Sending by the mail server needs a server: else the error, the options on their mail page, and false.
    bool CheckMailServer();
    // Offers to send the unsent messages now.
    void CheckUnsentMessages();
    static int UnsentCount();

    void MessagesSend();
    void MessagesPickup();
    void MessagesDelete();
    void MessageGotoPlayer();
    void MessageProperties();
    // The status items of the right-click menu.
    void MessageNotSent();
    void MessageConfirmed();
    // Enables the status items for the selected message: "Confirmed" only while it waits for a confirmation,
    // "Not Sent" for any status but not sent.
    void UpdateStatusItems();
    bool NotSentEnabled() const { return FNotSentEnabled; }
    bool ConfirmedEnabled() const { return FConfirmedEnabled; }

    TTournamentMessage* SelectedMessage() const;
    static TTournamentMessage* ItemMessage(const QTreeWidgetItem* item);
    // Attaches the commands whose dialogs are registered by now; the others stay disabled.
    void AttachCommands();
    void Clear();

  private:
    void BuildPage();
    void SetCommandsAvailable(bool available);
    // Tells what a command on the chosen message lacks: the text given when the list is empty, else a choice.
    void TellNoMessageChosen(const QString& none) const;
    void SelectionChanged();
    void MouseDown(const QPoint& position, bool right);
    int Compare(QTreeWidgetItem* a, QTreeWidgetItem* b) const;
    QWidget* Window() const;

    TViewHost& FHost;
    TPlayersView& FPlayers;
    QPointer<TOrvaneListview> FList;
    QPointer<QLabel> FTo;
    QPointer<QLabel> FSubject;
    QPointer<TMessageViewer> FViewer;
    TListPageCommands FCommands{FHost};
    bool FNotSentEnabled = false;
    bool FConfirmedEnabled = false;
};
