#pragma once
// "Not Warned": the notifications of players who have not yet been told the current time of an unfinished
// match. From here a message about the match is made for the selected players (e-mail or SMS), or it is
// recorded that they were told. The notifications of every open match are refreshed whenever the window
// becomes active.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TMatch;
class TMatchWarning;
class TPlayer;

class TfrmPlayerNotWarned : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerNotWarned(QWidget* parent = nullptr);

    // The message about the match for the player (the main window's composing): shown for editing or made at
    // once; true when it was made.
    std::function<bool(TPlayer*, TMatch*, bool showMailDialog, TEmailType, TMessageType)> OnSendMatchMessage;

    // What becoming active does: the notifications of the open matches refreshed and the list filled.
    void Activate();
    void FillList();
    void SetWarned();
    void CreateEmails();
    void CreateSMS();
    void ShowDraw();
    void ShowMatch();
    void MatchProperties();
    void UpdateMatchIcons(const TMatch* match);

    // The icon an item shows, by its notification.
    enum TWarnedIcon { wiNone, wiEmail, wiSMS, wiConfirmedTime, wiConfirmedNoTime, wiConfirmed };
    static TWarnedIcon ItemIcon(const TMatchWarning& warning);
    static TMatchWarning* ItemWarning(const QTreeWidgetItem* item);

    QTreeWidget* lvMatch;
    QLineEdit* edtName;
    QCheckBox* chkShowSent;
    QToolBar* tbMatch;
    QAction* tbPrint;
    QAction* tbShowDraw;
    QAction* tbShowMatch;
    QAction* tbClose;
    QAction* tbMatchProperties;
    QAction* tbSetWarned;
    QAction* tbEmail;
    QAction* tbSMS;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateMessages(TMessageType type);
    void ShowIcon(QTreeWidgetItem* item);
    TMatchWarning* SelectedWarning() const;
    // While a command walks the items it holds, a dialog it opens gives the window back its activation: the
    // list is not refilled under it.
    bool FWorking = false;
};
