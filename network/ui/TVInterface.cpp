/*
 * Builds the dialog in code: the constructor makes the widgets of both tabs and then calls
 * FormCreate, which fills them from the open file's settings and registers LoadLog as the handler
 * for a changed TV log. A click on a connected send button goes through Send to one of the feed's
 * functions, and the outcome comes back later through the stored log rather than as a return
 * value. Settings are written when the Close button is clicked, and the destructor takes the log
 * handler out again.
 */
#include "network/ui/TVInterface.h"

#include "database/DatamodSettings.h"
#include "network/ZJTVBase.h"
#include "network/ui/TVInterfaceFeed.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The caption is what the user sees, while the object name is what findChild and style sheets go
// by, so the two are passed separately.
QPushButton* TVButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TfrmTVInterface::TfrmTVInterface(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTVInterface"));
    setWindowTitle(QStringLiteral("TV Interface"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // The page starts without a parent; addTab below hands it to the tab widget, which then owns
    // it and its children.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* grid = new QGridLayout(general);
    grid->addWidget(new QLabel(QStringLiteral("IP Address:")), 0, 0);
    edtTVIP = new QLineEdit(general);
    edtTVIP->setObjectName(QStringLiteral("edtTVIP"));
    grid->addWidget(edtTVIP, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Auto Update:")), 1, 0);
    chkLiveTV = new QCheckBox(general);
    chkLiveTV->setObjectName(QStringLiteral("chkLiveTV"));
    grid->addWidget(chkLiveTV, 1, 1);

    auto* sends = new QHBoxLayout;
    btnPlayers = TVButton(QStringLiteral("Players"), QStringLiteral("btnPlayers"), general);
    btnTournament = TVButton(QStringLiteral("Tournament"), QStringLiteral("btnTournament"), general);
    btnStandings = TVButton(QStringLiteral("Standings"), QStringLiteral("btnStandings"), general);
    btnMatches = TVButton(QStringLiteral("Matches"), QStringLiteral("btnMatches"), general);
    btnTeams = TVButton(QStringLiteral("Teams"), QStringLiteral("btnTeams"), general);
    for (QPushButton* button : {btnPlayers, btnTournament, btnStandings, btnMatches, btnTeams})
        sends->addWidget(button);
    grid->addLayout(sends, 2, 0, 1, 3);
    // The feed functions take no arguments and return nothing, so each fits the plain function
    // pointer that Send expects.
    connect(btnPlayers, &QPushButton::clicked, this, [this] { Send(SendTVPlayers); });
    connect(btnTournament, &QPushButton::clicked, this, [this] { Send(SendTVTournamentInfo); });
    connect(btnStandings, &QPushButton::clicked, this, [this] { Send(SendTVAllStandings); });
    connect(btnMatches, &QPushButton::clicked, this, [this] { Send(SendTVMatches); });

    // A list of further TV systems has no place in the feed yet: the buttons are there but offer nothing.
    auto* servers = new QHBoxLayout;
    btnAdd = TVButton(QStringLiteral("Add"), QStringLiteral("btnAdd"), general);
    btnDelete = TVButton(QStringLiteral("Delete"), QStringLiteral("btnDelete"), general);
    for (QPushButton* button : {btnAdd, btnDelete}) {
        button->setEnabled(false);
        servers->addWidget(button);
    }
    servers->addStretch(1);
    grid->addLayout(servers, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    PageControl1->addTab(general, QStringLiteral("General"));

    auto* log = new QWidget;
    log->setObjectName(QStringLiteral("tsLog"));
    auto* logLayout = new QVBoxLayout(log);
    Memo1 = new QPlainTextEdit(log);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    logLayout->addWidget(Memo1);
    PageControl1->addTab(log, QStringLiteral("Log"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button7 = TVButton(QStringLiteral("Close"), QStringLiteral("Button7"), this);
    Button7->setDefault(true);
    // Saving comes before accept. Leaving by Escape or the window's close button goes through
    // QDialog's reject instead, so edits to the address and the switch are then dropped.
    connect(Button7, &QPushButton::clicked, this, [this] {
        SaveSettings();
        accept();
    });
    buttons->addWidget(Button7);
    layout->addLayout(buttons);
    resize(440, 300);
    // Stays last, since FormCreate uses the tabs, the edit, the check box and the memo made above.
    FormCreate();
}

TfrmTVInterface::~TfrmTVInterface()
{
    // The handler holds this dialog's pointer and is kept by the feed beyond the dialog's life;
    // left in place, an answer arriving later would call LoadLog on a destroyed object.
    SetOnTVLogChanged({});
}

void TfrmTVInterface::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    LoadSettings();
    LoadLog();
    // The sends are answered after the button's click is over: each answer's line shows as it comes.
    SetOnTVLogChanged([this] { LoadLog(); });
    // The TV system takes no teams from this program.
    btnTeams->setEnabled(false);
}

void TfrmTVInterface::LoadSettings()
{
    chkLiveTV->setChecked(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    edtTVIP->setText(ReadSettingString(QStringLiteral("LiveTVIP"), QString()));
    if (TZJTVClient* client = TVClient())
        client->SetServerName(edtTVIP->text());
}

void TfrmTVInterface::SaveSettings()
{
    WriteSettingBool(QStringLiteral("LiveTVEnabled"), chkLiveTV->isChecked());
    WriteSettingString(QStringLiteral("LiveTVIP"), edtTVIP->text());
    // Reads the address back from the settings, so it has to follow the writes above.
    ApplyTVServerSetting();
}

void TfrmTVInterface::LoadLog()
{
    // Rebuilds the whole text from the stored memo instead of appending, because AddTVLog puts new
    // lines at the top and drops old ones from the end.
    TStringList lines;
    ReadSettingMemo(QStringLiteral("LiveTVLog"), lines);
    QStringList text;
    for (int i = 0; i < lines.Count(); ++i)
        text << lines.Strings(i);
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TfrmTVInterface::Send(void (*send)())
{
    // The send hands its message over without waiting for the answer, so this reload shows what is
    // stored so far; the answer's line arrives through the handler set in FormCreate.
    send();
    LoadLog();
}
