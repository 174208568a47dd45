#pragma once
// The commands that compose e-mails and text messages to players and store them as tournament messages:
// for chosen players, for the players view's selected player, for first matches, and for one match of one
// player. The composing dialog itself (templates, creating the messages) is the online service's; it is
// reached by name, and the commands that need it stay disabled until it is registered.
#include "model/core/ModelTypes.h"
#include "views/ListPages.h"

#include <QObject>
#include <QStringList>

class QWidget;
class TMatch;
class TMessagesView;
class TPlayer;
class TPlayersView;
class TViewHost;

class TPlayerMessages : public QObject {
    Q_OBJECT
  public:
    TPlayerMessages(TViewHost& host, TPlayersView& players, TMessagesView& messages);
    ~TPlayerMessages() override;

    // Attaches the commands whose dialogs are registered by now.
    void AttachCommands();

    // Text messages need the program options' country code: else the information, the options, and false.
    bool CheckCountryCode();

    void PlayersMail();
    void PlayersSMS();
    void PlayerSendEmail();
    void PlayerSendSMS();
    void ReportFirstMatchMail();
    void ReportFirstMatchSMS();
    // Composes the message about the match for the player; at once it is created without the dialog.
    // True when created, or when the dialog closed with OK.
    bool SendMatchMessage(TPlayer* player, TMatch* match, bool sendAtOnce, TEmailType emailType,
                          TMessageType messageType);
    // The body of that message: the player's name, a blank line, the draw and what became of the match
    // against the last time the player confirmed (0: none).
    static QStringList MatchMessageBody(const TPlayer& player, const TMatch& match, double previousTime);
    // The time the player last confirmed for the match, when it is not the match's time now; 0 otherwise.
    static double PreviousConfirmedTime(TPlayer& player, TMatch& match);

  private:
    // After composing: the refilled messages view and the offer to send.
    void Composed();
    QWidget* Window() const;

    TViewHost& FHost;
    TPlayersView& FPlayers;
    TMessagesView& FMessages;
    TListPageCommands FCommands{FHost};
};
