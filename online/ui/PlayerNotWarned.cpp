/*
 * Fills a list with the match notifications that players have not confirmed yet and lets commands
 * work on the selected rows. Activate refreshes the notifications of unfinished matches and then
 * calls FillList, which deletes outdated ones, filters the rest and ties a row to each
 * notification that remains. The commands go back from row to notification through ItemWarning,
 * change its status, save it and redraw the icon, but do not refill the list. While FWorking is
 * set, Activate returns early, so the rows are not rebuilt by a change of window.
 */
#include "online/ui/PlayerNotWarned.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Transaction.h"
#include "model/players/Messages.h"
#include "online/OnlineMessages.h"
#include "online/ui/MessageComposing.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Qt::UserRole on column 0 already holds the pointer to the notification, so the icon number takes
// the next role.
constexpr int kIconRole = Qt::UserRole + 1;

QString AnnouncedTime(TDateTime value)
{
    return DateToDisplayText(value) + QLatin1Char(' ') + TimeToDisplayText(value);
}

// The earlier confirmation is looked up in the player's own notifications by match, so both must
// be present; without either one there is nothing to look up and the result is null.
TMatchWarning* LastConfirmedOf(const TMatchWarning& warning)
{
    return warning.FPlayer && warning.FMatch ? warning.FPlayer->FMatchWarnings->LastConfirmation(warning.FMatch)
                                             : nullptr;
}

} // namespace

TfrmPlayerNotWarned::TfrmPlayerNotWarned(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerNotWarned"));
    setWindowTitle(QStringLiteral("Not Warned"));
    resize(900, 500);

    tbMatch = new QToolBar(QStringLiteral("Match"), this);
    tbMatch->setObjectName(QStringLiteral("tbMatch"));
    // The object name is set apart from the caption, so an action can be found by name whatever
    // text it shows.
    const auto add = [this](const QString& caption, const char* name) {
        QAction* action = tbMatch->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    tbPrint = add(QStringLiteral("Print"), "tbPrint");
    // The list has no print of its own.
    tbPrint->setVisible(false);
    tbShowDraw = add(QStringLiteral("Show Draw"), "tbShowDraw");
    tbShowMatch = add(QStringLiteral("Show Match"), "tbShowMatch");
    tbClose = add(QStringLiteral("Close"), "tbClose");
    tbMatchProperties = add(QStringLiteral("Match Properties"), "tbMatchProperties");
    tbSetWarned = add(QStringLiteral("Set Warned"), "tbSetWarned");
    tbEmail = add(QStringLiteral("Email"), "tbEmail");
    tbSMS = add(QStringLiteral("SMS"), "tbSMS");

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    chkShowSent = new QCheckBox(QStringLiteral("Show sent messages"), this);
    chkShowSent->setObjectName(QStringLiteral("chkShowSent"));
    lvMatch = new QTreeWidget(this);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    lvMatch->setRootIsDecorated(false);
    // Several rows can be selected for SetWarned and CreateMessages. The commands that open one
    // match go through SelectedWarning, which takes a single row.
    lvMatch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The order of these seven headings must agree with the column numbers 0 to 6 that FillList
    // writes to.
    lvMatch->setHeaderLabels({QStringLiteral("Player"), QStringLiteral("Draw"), QStringLiteral("Time"),
                              QStringLiteral("Confirmed"), QStringLiteral("Mobile"), QStringLiteral("Phone"),
                              QStringLiteral("Office")});

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Name:"), this));
    filter->addWidget(edtName);
    filter->addWidget(chkShowSent);
    filter->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbMatch);
    layout->addLayout(filter);
    layout->addWidget(lvMatch, 1);

    connect(tbShowDraw, &QAction::triggered, this, &TfrmPlayerNotWarned::ShowDraw);
    connect(tbShowMatch, &QAction::triggered, this, &TfrmPlayerNotWarned::ShowMatch);
    connect(tbClose, &QAction::triggered, this, &QDialog::reject);
    connect(tbMatchProperties, &QAction::triggered, this, &TfrmPlayerNotWarned::MatchProperties);
    connect(tbSetWarned, &QAction::triggered, this, &TfrmPlayerNotWarned::SetWarned);
    connect(tbEmail, &QAction::triggered, this, &TfrmPlayerNotWarned::CreateEmails);
    connect(tbSMS, &QAction::triggered, this, &TfrmPlayerNotWarned::CreateSMS);
    connect(lvMatch, &QTreeWidget::itemDoubleClicked, this, [this] { MatchProperties(); });
    // Each change of the text or the check box rebuilds the whole list. FillList takes no
    // arguments, so Qt drops the text or the state that the signal carries and FillList reads the
    // widgets itself.
    connect(edtName, &QLineEdit::textChanged, this, &TfrmPlayerNotWarned::FillList);
    connect(chkShowSent, &QCheckBox::toggled, this, &TfrmPlayerNotWarned::FillList);
}

bool TfrmPlayerNotWarned::event(QEvent* e)
{
    // The base class handles the event first, so the dialog is in its activated state before the
    // refresh starts. Its answer is returned unchanged.
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        Activate();
    return handled;
}

// Enter opens the match of the selected row and is not passed on to QDialog, which would look for
// a default button. Enter pressed in the name filter ends up here too, because a line edit lets
// the key through to its parent.
void TfrmPlayerNotWarned::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ShowMatch();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Brings the notifications up to date before listing them: CheckMatchWarnings runs for entries
// that are real matches and are not completed, and FillList then reads the result. Without a
// tournament, or while a command has set FWorking, nothing happens and the rows stay as they are.
void TfrmPlayerNotWarned::Activate()
{
    TTournament* t = ::Tournament;
    if (!t || FWorking)
        return;
    ProcessMessages();
    TScreenWaitCursor wait;
    TTransactionGuard transaction(t);
    for (TMatch* match : *t->Matches)
        if (match->IsMatch() && !match->Completed())
            match->CheckMatchWarnings();
    // Called before Commit, so the outdated notifications that FillList deletes belong to the same
    // transaction as the refreshed ones.
    FillList();
    transaction.Commit();
}

// Turns the number stored by FillList back into the pointer. A null item, or one without stored
// data, gives null, so callers test the result. The row does not own the notification.
TMatchWarning* TfrmPlayerNotWarned::ItemWarning(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TMatchWarning*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// The notification's own status goes first; an earlier confirmation counts only when the status is
// neither confirmed nor sent. For example, a player confirmed 10:00 and the match moved to 11:00:
// the new notification has a play time and gives wiConfirmedTime. Had the match lost its time,
// FPlayTime would be 0 and the result wiConfirmedNoTime.
TfrmPlayerNotWarned::TWarnedIcon TfrmPlayerNotWarned::ItemIcon(const TMatchWarning& warning)
{
    if (warning.FStatus == mwsConfirmed)
        return wiConfirmed;
    if (warning.FStatus == mwsSent2)
        return wiEmail;
    if (warning.FStatus == mwsSent1)
        return wiSMS;
    if (LastConfirmedOf(warning))
        return warning.FPlayTime != 0 ? wiConfirmedTime : wiConfirmedNoTime;
    return wiNone;
}

void TfrmPlayerNotWarned::ShowIcon(QTreeWidgetItem* item)
{
    const TMatchWarning* warning = ItemWarning(item);
    if (!warning)
        return;
    const TWarnedIcon icon = ItemIcon(*warning);
    item->setData(0, kIconRole, int(icon));
    // SP_CustomBase stands for "no picture" here. It stays in place for wiNone, and the last line
    // then sets an empty icon, which also clears one left from an earlier status.
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (icon) {
    case wiEmail:
        pixmap = QStyle::SP_DialogSaveButton;
        break;
    case wiSMS:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case wiConfirmedTime:
        pixmap = QStyle::SP_BrowserReload;
        break;
    case wiConfirmedNoTime:
        pixmap = QStyle::SP_BrowserStop;
        break;
    case wiConfirmed:
        pixmap = QStyle::SP_DialogApplyButton;
        break;
    case wiNone:
        break;
    }
    item->setIcon(0, pixmap == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(pixmap));
}

// Rebuilds the list from the tournament's notifications in three steps: drop outdated ones,
// collect those that pass the filters, then sort them and make the rows. It changes data as well
// as the display, because outdated notifications are deleted on the way.
void TfrmPlayerNotWarned::FillList()
{
    TTournament* t = ::Tournament;
    // Cleared before anything else, so that no row keeps a pointer to a notification deleted
    // below, and so that the list is empty when there is no tournament.
    lvMatch->clear();
    if (!t)
        return;
    // Accents and case are removed from both the filter and the name, so "jose" finds "José": both
    // sides become "JOSE".
    const QString filter = RemoveAccents(edtName->text().trimmed()).toUpper();
    TMatchWarningList listed;
    // Walked from the end, so that an entry leaving the list on Delete does not shift those still
    // to be visited. If index 3 of 5 goes, 2, 1 and 0 keep their places.
    for (int i = t->MatchWarnings->Count() - 1; i >= 0; --i) {
        TMatchWarning* warning = t->MatchWarnings->GetItem(i);
        // Confirmed notifications are passed over before the clean-up, so they are kept even
        // without a match. They are what the Confirmed column and the reconfirmation icons are
        // based on.
        if (warning->FStatus == mwsConfirmed)
            continue;
        // Notifications of a match that is gone, of a place the player lost, or of a time that is no longer
        // the match's were never sent and never will be.
        if (!warning->FMatch || (warning->FStatus == mwsNew && (!PlaysInMatch(*warning->FMatch, warning->FPlayer) ||
                                                                warning->FMatch->FPlayTime != warning->FPlayTime))) {
            warning->Delete();
            continue;
        }
        // A sent notification with an outdated time gets past the deletion above and is left out
        // here if it is not the last warning.
        if (warning->FMatch->Completed() || !warning->IsLastWarning())
            continue;
        const bool sent = warning->FStatus == mwsSent1 || warning->FStatus == mwsSent2;
        if (sent && !chkShowSent->isChecked())
            continue;
        // A notification without a player has no name to compare, so it is listed, with "-" as its
        // name, only while the filter is empty.
        if (!filter.isEmpty() &&
            (!warning->FPlayer || !RemoveAccents(warning->FPlayer->FormatName()).toUpper().contains(filter)))
            continue;
        listed.Add(warning);
    }
    listed.SortWarningTime();
    for (TMatchWarning* warning : listed) {
        const TPlayer* player = warning->FPlayer;
        const TMatchWarning* confirmed = LastConfirmedOf(*warning);
        auto* item = new QTreeWidgetItem(lvMatch);
        item->setText(0, player ? player->FLName() : QStringLiteral("-"));
        item->setText(1, warning->FDrawName);
        item->setText(2, warning->FPlayTime != 0 ? AnnouncedTime(warning->FPlayTime) : QStringLiteral("Not Scheduled"));
        item->setText(3, confirmed ? AnnouncedTime(confirmed->FPlayTime) : QString());
        item->setText(4, player ? player->FMobile : QString());
        item->setText(5, player ? player->FPhone : QString());
        item->setText(6, player ? player->FPhoneOffice : QString());
        // Must be stored before ShowIcon, which reads the notification back from the row.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(warning)));
        ShowIcon(item);
    }
    for (int column = 0; column < lvMatch->columnCount(); ++column)
        lvMatch->resizeColumnToContents(column);
}

// Prefers the selection and falls back to the current row, which can exist without being selected.
// In an empty list both are missing and the result is null.
TMatchWarning* TfrmPlayerNotWarned::SelectedWarning() const
{
    const QList<QTreeWidgetItem*> selected = lvMatch->selectedItems();
    return selected.isEmpty() ? ItemWarning(lvMatch->currentItem()) : ItemWarning(selected.first());
}

void TfrmPlayerNotWarned::ShowDraw()
{
    // The window closes only when there was a match to show; otherwise it stays open and nothing
    // happens.
    if (TMatchWarning* warning = SelectedWarning(); warning && warning->FMatch) {
        warning->FMatch->ShowInDraw();
        accept();
    }
}

void TfrmPlayerNotWarned::ShowMatch()
{
    if (TMatchWarning* warning = SelectedWarning(); warning && warning->FMatch) {
        warning->FMatch->Show();
        accept();
    }
}

void TfrmPlayerNotWarned::MatchProperties()
{
    TMatchWarning* warning = SelectedWarning();
    if (!warning || !warning->FMatch)
        return;
    TMatch* match = warning->FMatch;
    {
        // The flag covers just the time the properties are open, so the window regaining
        // activation then does not refill the list. The rollback restores the old value on leaving
        // the block.
        const QScopedValueRollback working(FWorking, true);
        match->Properties();
    }
    UpdateMatchIcons(match);
}

// Several players of one match can each have a row, so the loop goes on after the first hit. Only
// the icons change; the texts wait for the next fill.
void TfrmPlayerNotWarned::UpdateMatchIcons(const TMatch* match)
{
    for (int i = 0; i < lvMatch->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvMatch->topLevelItem(i);
        if (const TMatchWarning* warning = ItemWarning(item); warning && warning->FMatch == match)
            ShowIcon(item);
    }
}

// Records the selected players as told. Only a selection of more than one row is asked about
// first. The rows stay visible with the confirmed icon, and the next FillList leaves them out.
void TfrmPlayerNotWarned::SetWarned()
{
    const QList<QTreeWidgetItem*> selected = lvMatch->selectedItems();
    if (selected.size() > 1 &&
        !AskYesNo(QStringLiteral("Are you sure you want to set %1 confirmations?").arg(selected.size())))
        return;
    const QScopedValueRollback working(FWorking, true);
    for (QTreeWidgetItem* item : selected) {
        TMatchWarning* warning = ItemWarning(item);
        if (!warning)
            continue;
        MarkPlayerWarned(warning->FMatch, warning->FPlayer);
        warning->FStatus = mwsConfirmed;
        warning->Save();
        ShowIcon(item);
    }
}

void TfrmPlayerNotWarned::CreateEmails()
{
    CreateMessages(mtEmail);
}

void TfrmPlayerNotWarned::CreateSMS()
{
    CreateMessages(mtSMS);
}

// Makes one message for each selected row that can be reached by the given type. Rows without a
// player or an address, and those whose message was not made, keep their status and so still count
// as not sent.
void TfrmPlayerNotWarned::CreateMessages(TMessageType type)
{
    const QList<QTreeWidgetItem*> selected = lvMatch->selectedItems();
    // The handler is set from outside; without it the command does nothing.
    if (selected.isEmpty() || !OnSendMatchMessage)
        return;
    const bool several = selected.size() > 1;
    if (several && !AskYesNo(QStringLiteral("Are you sure you want to create %1 messages?").arg(selected.size())))
        return;
    const QString country = Configuration().CountryCode;
    const QScopedValueRollback working(FWorking, true);
    for (QTreeWidgetItem* item : selected) {
        lvMatch->scrollToItem(item);
        TMatchWarning* warning = ItemWarning(item);
        TPlayer* player = warning ? warning->FPlayer : nullptr;
        if (!player)
            continue;
        // An SMS needs a mobile number that is still not empty after normalising for the
        // configured country; an e-mail needs an address that is more than spaces.
        if (type == mtSMS ? NormalizePhoneNumber(player->FMobile, country).isEmpty()
                          : player->FEmail.trimmed().isEmpty())
            continue;
        // With one row selected the third argument is true and the message is shown for editing;
        // with several it is false and each is made at once.
        if (!OnSendMatchMessage(player, warning->FMatch, !several, type == mtSMS ? emailOther : emailMatch, type))
            continue;
        // The status also tells the type: ItemIcon shows mwsSent1 as SMS and mwsSent2 as e-mail. A
        // second message of the other type replaces the first status.
        warning->FStatus = type == mtSMS ? mwsSent1 : mwsSent2;
        warning->Save();
        ShowIcon(item);
    }
}
