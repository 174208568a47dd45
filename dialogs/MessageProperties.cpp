/*
 * Shows one tournament message read-only and lets the user page through the list it was opened
 * from. SetTournamentMessage fills the labels and the browser, using MessageBodyHtml and
 * MessageAddressee to turn the record into display text. The arrow buttons and the Page Up and
 * Page Down keys lead to Step, which moves the selection in the list view and loads the message
 * found there, so list and dialog stay on the same row.
 */
#include "dialogs/MessageProperties.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A message body is outside text: it shows what it holds and fetches nothing, neither from the network nor
// from the disk.
class TMessageBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    // Images and style sheets named in a body are requested here. The base class would try to read
    // them from files, so the call must not be passed on.
    QVariant loadResource(int type, const QUrl& name) override
    {
        (void)type;
        (void)name;
        return {};
    }
};

// A stamp of 0 means no time was set and gives an empty text, for example for a message not sent
// yet.
QString StampText(TDateTime value)
{
    return value == 0 ? QString() : QLocale().toString(DateTimeToQDateTime(value), QLocale::ShortFormat);
}

} // namespace

// HTML wins unless it is blank; otherwise the plain text is converted. Example: "a<b", CR LF, "c",
// LF becomes "a&lt;b<BR>", CR LF, "c<BR>".
QString MessageBodyHtml(const TTournamentMessage& message)
{
    if (!message.FHTML.trimmed().isEmpty() || message.FPlainText.isEmpty())
        return message.FHTML;
    // The pair CR LF comes first in the pattern, or it would count as two line breaks.
    QStringList lines = message.FPlainText.split(QRegularExpression("\r\n|\r|\n"));
    // A closing line feed leaves an empty last piece, which would show as an extra blank line.
    if (message.FPlainText.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    // Escaping comes before the tag is added, or the tag itself would be shown as text.
    for (QString& line : lines)
        line = line.toHtmlEscaped() + "<BR>";
    return lines.join("\r\n");
}

// A text message is addressed by the player's mobile number and has no addressee without a player;
// other messages fall back to the address stored in the message.
QString MessageAddressee(const TTournamentMessage& message)
{
    const TPlayer* p = message.FPlayer;
    if (message.FMessageType == mtSMS)
        return p ? p->FLName() + " - " + NormalizePhoneNumber(p->FMobile, Configuration().CountryCode) : QString();
    if (p)
        return p->FLName() + " - " + p->FEmail;
    return message.FEmail;
}

TfrmMessageProperties::TfrmMessageProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMessageProperties");
    setWindowTitle("Message Properties");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    const auto row = [&](int r, const QString& caption, const char* name) {
        fields->addWidget(new QLabel(caption, this), r, 0);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        // Subjects and names may contain markup characters; as plain text they appear exactly as
        // stored.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fields->addWidget(value, r, 1);
        return value;
    };
    lblTo = row(0, "To:", "lblTo");
    lblSubject = row(1, "Subject:", "lblSubject");
    lblCreated = row(2, "Created:", "lblCreated");
    lblSent = row(3, "Sent:", "lblSent");
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    HTMLMessage = new TMessageBrowser(this);
    HTMLMessage->setObjectName("HTMLMessage");
    // Clicking a link neither replaces the message in the browser nor opens another program.
    HTMLMessage->setOpenLinks(false);
    HTMLMessage->setOpenExternalLinks(false);
    HTMLMessage->setStyleSheet("QTextBrowser { background: white; }");
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    HTMLMessage->document()->setDefaultFont(font);
    layout->addWidget(HTMLMessage, 1);
    auto* buttons = new QHBoxLayout;
    btnPrevious = new QPushButton(QString::fromUtf8("\u25C0"), this);
    btnPrevious->setObjectName("btnPrevious");
    btnNext = new QPushButton(QString::fromUtf8("\u25B6"), this);
    btnNext->setObjectName("btnNext");
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    // An auto-default button takes over Enter while it has the focus; switched off, Enter stays
    // with OK.
    for (QPushButton* b : {btnPrevious, btnNext})
        b->setAutoDefault(false);
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 420);
    // Must follow the creation of the controls, since it reaches only children that exist by now.
    // The browser's inner viewport is included.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The message is not copied, so it must outlive its display. With null the controls keep what they
// showed before.
void TfrmMessageProperties::SetTournamentMessage(TTournamentMessage* message)
{
    TournamentMessage = message;
    if (!message)
        return;
    HTMLMessage->setHtml(MessageBodyHtml(*message));
    lblSubject->setText(message->FSubject);
    lblTo->setText(MessageAddressee(*message));
    lblCreated->setText(StampText(message->FCreated));
    lblSent->setText(StampText(message->FSent));
}

// Moves from the first selected row among rows of the same parent. Without a list or a selection,
// or past either end, nothing happens: row 0 with delta -1 gives -1 and returns.
void TfrmMessageProperties::Step(int delta)
{
    if (!LV || !LV->model() || !LV->selectionModel())
        return;
    const QModelIndexList selected = LV->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const QModelIndex current = selected.first();
    const int row = current.row() + delta;
    if (row < 0 || row >= LV->model()->rowCount(current.parent()))
        return;
    const QModelIndex target = LV->model()->index(row, 0, current.parent());
    // The list's model has to supply the message pointer as void* under UserRole in column 0.
    auto* message = static_cast<TTournamentMessage*>(target.data(Qt::UserRole).value<void*>());
    LV->selectionModel()->clearSelection();
    // Selects the whole row, because selectedRows, which the next step relies on, reports only
    // fully selected rows. The old selection is cleared first since Select adds to it.
    LV->selectionModel()->setCurrentIndex(target, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    LV->scrollTo(target);
    SetTournamentMessage(message);
}

void TfrmMessageProperties::Next()
{
    Step(1);
}

void TfrmMessageProperties::Previous()
{
    Step(-1);
}

// Sees the keys before the focused control does. Returning true consumes them, so the browser does
// not scroll, even when the list has no further message.
bool TfrmMessageProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp) {
            Previous();
            return true;
        }
        if (key == Qt::Key_PageDown) {
            Next();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
