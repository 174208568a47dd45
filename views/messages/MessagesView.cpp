// The messages view: the list of stored messages, its pictures and order, the preview, the status items,
// deleting, sending all and picking up confirmations.
#include "views/messages/MessagesView.h"

#include "dialogs/DialogLaunchers.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/players/Messages.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ListPages.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/messages/MessageLaunchers.h"
#include "views/players/PlayersView.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Shows the tournament's stored messages in a sortable list with a preview below it, and runs the
// commands on them. A row stores just the address of its message and computes its texts and
// picture when painted, so a changed status needs only RepaintList, while an added message needs
// ShowMessages to get a row. A message must therefore outlive its row. Selecting a row fills the
// preview, and a mouse press brings the status items up to date. The sending path checks the
// wizard, the mail server and the unsent count, in that order, before it opens anything.
constexpr int MessageRole = Qt::UserRole + 1;
const QColor SortColumnTint(247, 247, 247);

// The pictures of the statuses: an envelope or a phone, grey until sent, blue once sent, amber while
// waiting for a confirmation and green once confirmed.
QPixmap Picture(TMessagesView::TPicture picture)
{
    // A status unknown to StatusPicture arrives here as piNone and gives a null pixmap, so the row
    // shows no picture.
    if (picture == TMessagesView::piNone)
        return QPixmap();
    // Grey and "@" together are the picture of an unsent e-mail, which is why piUnsentEmail has no
    // case below. Each case changes only what differs from that.
    QColor colour = Qt::gray;
    QString mark = QStringLiteral("@");
    switch (picture) {
    case TMessagesView::piUnsentSMS:
        mark = QStringLiteral("S");
        break;
    case TMessagesView::piSentEmail:
        colour = QColor(40, 90, 200);
        break;
    case TMessagesView::piSentSMS:
        colour = QColor(40, 90, 200);
        mark = QStringLiteral("S");
        break;
    case TMessagesView::piWaiting:
        colour = QColor(230, 150, 20);
        mark = QStringLiteral("?");
        break;
    case TMessagesView::piConfirmed:
        colour = QColor(30, 150, 60);
        mark = QStringLiteral("\u2713");
        break;
    default:
        break;
    }
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be filled before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The box leaves one pixel free at the left and right and two at the top and bottom, so its
    // centre is that of the 16 by 16 pixmap, and the mark centred on the whole pixmap sits in its
    // middle.
    painter.drawRoundedRect(QRectF(1, 2, 14, 12), 2, 2);
    // Text is drawn with the pen, which was switched off so that the box has no outline.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return pixmap;
}

// A row shows its message as the message now is.
class TMessageItem : public QTreeWidgetItem {
  public:
    explicit TMessageItem(TTournamentMessage* message)
    {
        // The address travels as a quintptr, and ItemMessage reads it back as the same type. Both
        // sides must change together.
        setData(0, MessageRole, QVariant::fromValue(reinterpret_cast<quintptr>(message)));
    }
    QVariant data(int column, int role) const override
    {
        // This test has to come first: ItemMessage calls data again with MessageRole, and that
        // call must end in the base class or the two would call each other without end.
        if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::BackgroundRole)
            return QTreeWidgetItem::data(column, role);
        const TTournamentMessage* message = TMessagesView::ItemMessage(this);
        if (!message)
            return QTreeWidgetItem::data(column, role);
        // The cast relies on these rows being put in a TOrvaneListview and nowhere else. The list
        // is null until the row has been added, hence the test below.
        const auto* list = static_cast<const TOrvaneListview*>(treeWidget());
        if (role == Qt::BackgroundRole) {
            // The tint marks the sorted column but leaves out the picture column and a selected
            // row, whose highlight has to stay visible. An empty answer means the normal
            // background.
            if (list && column > 0 && column == list->SortColumn() && !isSelected())
                return SortColumnTint;
            return QVariant();
        }
        if (role == Qt::DecorationRole)
            return column == 0
                       ? QVariant(QIcon(Picture(TMessagesView::StatusPicture(message->FStatus, message->FMessageType))))
                       : QVariant();
        switch (column) {
        case 1:
            return message->FMessageType == mtSMS ? QStringLiteral("SMS") : QStringLiteral("E-mail");
        case 2:
            return MessageStatusName(message->FStatus);
        case 3:
            // A linked player's name comes before the stored address here, while Addressee prefers
            // the address for an e-mail.
            return message->FPlayer ? message->FPlayer->FormatName() : message->FEmail;
        case 4:
            // A time of 0 means there is none, and shows as a blank cell instead of a date.
            return message->FCreated != 0 ? DateTimeToStr(message->FCreated) : QString();
        case 5:
            return message->FSent != 0 ? DateTimeToStr(message->FSent) : QString();
        case 6:
            return message->FSubject;
        default:
            return QVariant();
        }
    }
};

// Splits text with any of the three kinds of line break. "a\r\nb\r" becomes "a\nb\n", splits into
// "a", "b" and an empty end, and returns "a" and "b". Only one empty end is dropped, so a blank
// line before it is kept, and an empty text gives no lines.
QStringList PlainLines(const QString& text)
{
    QString normal = text;
    // The pair must be replaced before the single "\r"; the other way round "\r\n" would turn into
    // two line breaks and add a blank line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

TMessageViewer::TMessageViewer(QWidget* parent) : QTextBrowser(parent)
{
    // With this off a click leaves the preview as it is; QTextBrowser would otherwise load the
    // link's target in place of the message.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

// Qt asks here for each picture or style sheet that a body names. Both arguments are ignored, so
// no type of resource and no form of address is an exception.
QVariant TMessageViewer::loadResource(int, const QUrl&)
{
    // A message's pictures and style sheets stay where they are: nothing is fetched for a preview.
    return QVariant();
}

TMessagesView::TMessagesView(TViewHost& host, TPlayersView& players) : FHost(host), FPlayers(players)
{
    // The page comes first, because the commands and the refresh callback work on the list it
    // creates.
    BuildPage();
    AttachCommands();
    FHost.SetViewRefresh(viMessages, [this] { ShowMessages(); });
    SetCommandsAvailable(ListPageTournamentOpen());
}

void TMessagesView::SetCommandsAvailable(bool available)
{
    // Only this command follows the tournament here; the state of the other three is not touched.
    FCommands.SetAvailable({"MessageGotoPlayer"}, available);
}

TMessagesView::~TMessagesView()
{
    // The host's callback holds a pointer to this view, so it has to be withdrawn before the view
    // is gone.
    FHost.SetViewRefresh(viMessages, nullptr);
}

void TMessagesView::AttachCommands()
{
    const TLaunchers& l = Launchers();
    FCommands.Attach("MessagesDelete", [this] { MessagesDelete(); });
    FCommands.Attach("MessageGotoPlayer", [this] { MessageGotoPlayer(); });
    // Registration is tested at the time of this call. MessagesSend tests for the wizard again,
    // since CheckUnsentMessages reaches it without the command.
    if (l.Has(MessageWizardName()))
        FCommands.Attach("MessagesSend", [this] { MessagesSend(); });
    if (l.Has(PickupMessageRepliesName()))
        FCommands.Attach("MessagesPickup", [this] { MessagesPickup(); });
}

void TMessagesView::BuildPage()
{
    QSplitter* splitter = nullptr;
    // BuildListPage also supplies the splitter, which is the parent of the preview panel below, so
    // the list must be built first.
    FList = BuildListPage(
        FHost.ViewPage(viMessages), splitter, QStringLiteral("lvMessage"),
        {{"", 20}, {"Type", 60}, {"Status", 140}, {"Player", 120}, {"Created", 120}, {"Sent", 120}, {"Subject", 180}});
    FList->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    FList->OnCompare = [this](TOrvaneListview*, QTreeWidgetItem* a, QTreeWidgetItem* b) { return Compare(a, b); };
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { MessageProperties(); });
    new TListPageInput(
        FList,
        [this](int key, Qt::KeyboardModifiers modifiers) {
            // Delete counts as handled even when no tournament is open; the key then simply does
            // nothing.
            if (key == Qt::Key_Delete) {
                if (ListPageTournamentOpen())
                    MessagesDelete();
                return true;
            }
            if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
                FList->selectAll();
                return true;
            }
            return false;
        },
        [this](const QPoint& position, Qt::MouseButton button) {
            const bool right = button == Qt::RightButton;
            // Both kinds of press go to MouseDown, which keeps the status items current, but only
            // the right button is reported as handled.
            MouseDown(position, right);
            return right;
        });

    auto* preview = new QWidget(splitter);
    preview->setObjectName(QStringLiteral("pnlMessagePreview"));
    auto* grid = new QGridLayout(preview);
    grid->setHorizontalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("To:"), preview), 0, 0);
    FTo = new QLabel(preview);
    FTo->setObjectName(QStringLiteral("lblTo"));
    grid->addWidget(FTo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Subject:"), preview), 1, 0);
    FSubject = new QLabel(preview);
    FSubject->setObjectName(QStringLiteral("lblSubject"));
    grid->addWidget(FSubject, 1, 1);
    FViewer = new TMessageViewer(preview);
    FViewer->setObjectName(QStringLiteral("HTMLMessage"));
    grid->addWidget(FViewer, 2, 0, 1, 2);
    // The second column takes the spare width, so the captions stay narrow.
    grid->setColumnStretch(1, 1);
    ShareListPage(splitter, 2);
}

QWidget* TMessagesView::Window() const
{
    return ListPageWindow(FList);
}

TTournamentMessage* TMessagesView::ItemMessage(const QTreeWidgetItem* item)
{
    // A null item gives null, and so does a row without a stored address, because the missing
    // value reads as 0.
    return item ? reinterpret_cast<TTournamentMessage*>(item->data(0, MessageRole).value<quintptr>()) : nullptr;
}

TTournamentMessage* TMessagesView::SelectedMessage() const
{
    return ItemMessage(SelectedListRow(*FList));
}

// The type decides between envelope and phone only for unsent messages and for mstSentEmail. A
// text message with mstSentEmail gives piSentSMS, and mstSentSMS gives piSentSMS for either type.
// Waiting and confirmed look the same for both.
TMessagesView::TPicture TMessagesView::StatusPicture(int status, int messageType)
{
    const bool sms = messageType == mtSMS;
    switch (status) {
    case mstNotSent:
        return sms ? piUnsentSMS : piUnsentEmail;
    case mstSentEmail:
        return sms ? piSentSMS : piSentEmail;
    case mstSentSMS:
        return piSentSMS;
    case mstAwaitingConfirmation:
        return piWaiting;
    case mstConfirmed:
        return piConfirmed;
    default:
        return piNone;
    }
}

void TMessagesView::ShowMessages()
{
    FList->BeginUpdate();
    FList->clear();
    // Without a tournament the list stays empty, but the steps after the loop still run and bring
    // the status bar, preview and command into line.
    if (::Tournament)
        for (TTournamentMessage* message : *::Tournament->TournamentMessages)
            FList->addTopLevelItem(new TMessageItem(message));
    FList->EndUpdate();
    FHost.UpdateStatusBar();
    // The rows were replaced, so no message is chosen any more and the preview must not go on
    // showing an old one.
    ShowMessagePreview(nullptr);
    SetCommandsAvailable(ListPageTournamentOpen());
}

void TMessagesView::RepaintList()
{
    // Painting calls data again, which reads the messages as they are now. It does not sort, add
    // or remove rows, nor refresh the preview.
    FList->viewport()->update();
}

QString TMessagesView::PreviewHTML(const TTournamentMessage& message)
{
    // The HTML body wins unless it is blank and there is plain text to use instead. With neither,
    // the blank body itself is returned.
    if (!message.FHTML.trimmed().isEmpty() || message.FPlainText.isEmpty())
        return message.FHTML;
    // Plain text is text: a "<" in it is shown, not obeyed.
    QString html;
    // Each line gets its own break, the last one too: "a", a blank line and "b" give three breaks.
    for (const QString& line : PlainLines(message.FPlainText))
        html += line.toHtmlEscaped() + QStringLiteral("<BR>\r\n");
    return html;
}

QString TMessagesView::Addressee(const TTournamentMessage& message)
{
    // A text message without a player has no addressee; its FEmail is not used in its place.
    if (message.FMessageType == mtSMS)
        return message.FPlayer ? NormalizePhoneNumber(message.FPlayer->FMobile, Configuration().CountryCode)
                               : QString();
    // Leaving here without a player also protects the last line, which reads the address through
    // FPlayer.
    if (!message.FEmail.isEmpty() || !message.FPlayer)
        return message.FEmail;
    return message.FPlayer->FEmail;
}

// The message is read once and not remembered, so a later change to it shows only after another
// call.
void TMessagesView::ShowMessagePreview(const TTournamentMessage* message)
{
    if (!message) {
        FViewer->clear();
        FTo->clear();
        FSubject->clear();
        return;
    }
    FViewer->setHtml(PreviewHTML(*message));
    FSubject->setText(message->FSubject);
    FTo->setText(Addressee(*message));
}

void TMessagesView::SelectionChanged()
{
    ShowMessagePreview(SelectedMessage());
}

// Each comparer stands at the index of its column in BuildPage, and a null entry falls back to
// CompareStatus. Inserting or moving a column there needs the same change here.
int TMessagesView::Compare(QTreeWidgetItem* a, QTreeWidgetItem* b) const
{
    // The picture, type and status columns sort by status.
    return CompareListPageRows<TTournamentMessage>(
        *FList, ItemMessage(a), ItemMessage(b),
        {nullptr, nullptr, nullptr, TTournamentMessageList::ComparePlayer, TTournamentMessageList::CompareCreated,
         TTournamentMessageList::CompareSent, TTournamentMessageList::CompareSubject},
        TTournamentMessageList::CompareStatus);
}

void TMessagesView::UpdateStatusItems()
{
    const TTournamentMessage* message = SelectedMessage();
    // Besides the right status, the confirming dialog must be registered, as MessageConfirmed does
    // its work through it.
    FConfirmedEnabled =
        message && message->FStatus == mstAwaitingConfirmation && Launchers().Has(ConfirmTournamentMessageName());
    FNotSentEnabled = message && message->FStatus != mstNotSent;
    // The two flags are already set at this point, so NotSentEnabled and ConfirmedEnabled answer
    // correctly even when there is no popup.
    if (QMenu* popup = FHost.Popup(QStringLiteral("PopupMessages"))) {
        const auto item = [this, popup](const char* name, bool enabled, void (TMessagesView::*run)()) {
            QAction* action = popup->findChild<QAction*>(QLatin1String(name));
            if (!action)
                return;
            action->setEnabled(enabled);
            // The menu's items are the window's; each is bound once to this view.
            if (!action->property("zjBound").toBool()) {
                action->setProperty("zjBound", true);
                // This runs on every press, so connecting each time would make one click run the
                // command several times. The tournament is tested at the click because it may have
                // closed since the binding.
                connect(action, &QAction::triggered, this, [this, run] {
                    if (ListPageTournamentOpen())
                        (this->*run)();
                });
            }
        };
        item("dxBarBtnMessageNotSent", FNotSentEnabled, &TMessagesView::MessageNotSent);
        item("dxBarBtnMessageConfirmed", FConfirmedEnabled, &TMessagesView::MessageConfirmed);
    }
}

void TMessagesView::MouseDown(const QPoint& position, bool right)
{
    // A left press with nothing selected changes nothing. A right press goes on, so the menu still
    // opens, with both status items disabled.
    if (!SelectedMessage() && !right)
        return;
    UpdateStatusItems();
    if (!right)
        return;
    if (QMenu* popup = FHost.Popup(QStringLiteral("PopupMessages")))
        FHost.RunPopup(popup, position);
}

void TMessagesView::MessageProperties()
{
    if (TTournamentMessage* message = SelectedMessage())
        Launch<TMessageDialogLauncher>(MessagePropertiesLauncher, Window(), message, FList.data());
}

void TMessagesView::MessageNotSent()
{
    TTournamentMessage* message = SelectedMessage();
    if (!message || message->FStatus == mstNotSent)
        return;
    // Only the status is set here, not the sent time. From now on UnsentCount includes the message
    // again, so it will be offered for sending.
    message->FStatus = mstNotSent;
    message->Save();
    RepaintList();
    FHost.UpdateStatusBar();
}

void TMessagesView::MessageConfirmed()
{
    TTournamentMessage* message = SelectedMessage();
    if (!message || message->FStatus != mstAwaitingConfirmation)
        return;
    // The status is not changed here: the launched dialog receives the message, and the repaint
    // then shows whatever status it has.
    Launch<TConfirmMessageLauncher>(ConfirmTournamentMessageName(), message);
    RepaintList();
    FHost.UpdateStatusBar();
}

void TMessagesView::MessageGotoPlayer()
{
    const TTournamentMessage* message = SelectedMessage();
    if (!message) {
        TellNoMessageChosen(QStringLiteral("There are no messages, so there is no player to show."));
        return;
    }
    // A message can be addressed to a bare e-mail address, in which case there is no player to go
    // to.
    if (!message->FPlayer) {
        ShowInformation(QStringLiteral("This message is not addressed to a player."));
        return;
    }
    ShowPlayerInPlayersView(FHost, FPlayers, message->FPlayer);
}

void TMessagesView::TellNoMessageChosen(const QString& none) const
{
    ShowInformation(FList->topLevelItemCount() == 0 ? none : QStringLiteral("Please select a message"));
}

void TMessagesView::MessagesDelete()
{
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    if (selected.isEmpty())
        TellNoMessageChosen(QStringLiteral("There are no messages to delete."));
    else if (AskYesNo(QStringLiteral("Are you sure you want to delete %1 message(s)?").arg(selected.size()))) {
        const bool current = DeleteSelectedListRows(*FList, [](QTreeWidgetItem* item) {
            if (TTournamentMessage* message = ItemMessage(item))
                message->Delete();
        });
        // When no row is left to take over, the preview is emptied by hand; it would otherwise
        // keep showing a deleted message.
        if (!current)
            ShowMessagePreview(nullptr);
    }
    FHost.UpdateStatusBar();
}

// Counts in the tournament and not in the list, so the result does not depend on the list having
// been refilled. Without a tournament it is 0.
int TMessagesView::UnsentCount()
{
    int count = 0;
    if (::Tournament)
        for (const TTournamentMessage* message : *::Tournament->TournamentMessages)
            count += message->FStatus == mstNotSent;
    return count;
}

bool TMessagesView::CheckMailServer()
{
    const TConfiguration& options = Configuration();
    if (options.EmailMethod == 0 && options.MailServer.trimmed().isEmpty()) {
        ShowError(QStringLiteral("No valid mailserver has been found in the program options."));
        // The answer is false even if the user now fills in a server, so the command has to be
        // started again.
        Launch<TProgramOptionsLauncher>(ProgramOptionsName(), Window(), 4);
        return false;
    }
    return true;
}

void TMessagesView::MessagesSend()
{
    // Messages are sent through the online service's wizard; without it there is nothing to send them with.
    if (!Launchers().Has(MessageWizardName())) {
        ShowInformation(QStringLiteral("Sending messages is not available in this version."));
        return;
    }
    // The server is checked before the messages are counted, so a missing server is reported even
    // when there is nothing to send.
    if (!CheckMailServer())
        return;
    if (UnsentCount() == 0) {
        ShowInformation(QStringLiteral("There are no messages to send."));
        return;
    }
    FHost.ShowView(viMessages);
    Launch<TMessageWizardLauncher>(MessageWizardName(), Window());
    // The rows stand for the same messages as before, so a repaint is enough to show their new
    // statuses.
    RepaintList();
    FHost.UpdateStatusBar();
}

void TMessagesView::MessagesPickup()
{
    Launch<TPickupMessageRepliesLauncher>(PickupMessageRepliesName(), Window());
    RepaintList();
}

void TMessagesView::CheckUnsentMessages()
{
    // The count comes first, so nothing is asked when there is nothing to send. After a yes,
    // MessagesSend still makes its own checks.
    if (UnsentCount() > 0 && AskYesNo(QStringLiteral("You have unsent messages, do you want to send them now?")))
        MessagesSend();
}

void TMessagesView::Clear()
{
    FList->clear();
    ShowMessagePreview(nullptr);
    // Set directly instead of asking ListPageTournamentOpen, so Clear may run while the tournament
    // is still there.
    SetCommandsAvailable(false);
}
