/*
 * Builds the dialog in code and carries values between its fields and the stored settings. The
 * constructor makes the widgets and connects the buttons, then FormCreate fills the lists from the
 * open tournament and ends in LoadSettings, which puts the stored values on top. SaveSettings goes
 * the other way and writes to the draws, the program's configuration, the list of display hosts
 * and, with a tournament open, that tournament and its file's settings. Testing and closing both
 * save before they send, so that the feed is made from what the dialog shows. The dialog also
 * works without an open tournament; it then shows defaults and keeps the program-wide part.
 */
#include "network/ui/TournamentTV.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "network/ui/TournamentTVFeed.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/InputBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#define S QStringLiteral

namespace {

constexpr int DrawRole = Qt::UserRole;
// Stored by SaveSettings when the port field does not hold a whole number.
constexpr int DefaultPort = 13333;

// In this format "nn" stands for the minutes, because "mm" is the month. The seconds are dropped,
// so 9:30:15 is shown as 09:30.
QString TimeText(TDateTime time)
{
    return FormatDateTime(S("hh:nn"), time);
}

// "9:30", "09:30" and "9:30:00" are times; anything else gives the field's default.
TDateTime TimeOrDefault(const QString& text, TDateTime fallback)
{
    // A format has to match the whole text, so "9:30:00" fails the first one and is read by the
    // second. The result is a fraction of a day: 9:30 gives about 0.3958. "24:00" is no valid time
    // and ends in the fallback.
    for (const QString& format : {S("H:mm"), S("H:mm:ss")}) {
        const QTime time = QTime::fromString(text.trimmed(), format);
        if (time.isValid())
            return EncodeTime(time.hour(), time.minute(), time.second(), 0);
    }
    return fallback;
}

// The 30 is seen only without an open tournament, because LoadSettings otherwise replaces it. A
// stored value outside 0 to 9999 is pulled to the nearer end by the spin box; 0 is allowed and
// leaves its list of matches empty.
QSpinBox* MaximumBox(QWidget* parent, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 9999);
    box->setValue(30);
    return box;
}

// Eight characters are just enough for "23:59:59", the longest form TimeOrDefault reads.
QLineEdit* TimeBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setMaxLength(8);
    return box;
}

// Takes boxes that exist already, so the caller can keep them as members; adding them to the grid
// makes the group their parent.
QGroupBox* MatchGroup(QWidget* parent, const QString& title, QSpinBox* most, QLineEdit* from, QLineEdit* to)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(S("Maximum #:")), 0, 0);
    grid->addWidget(most, 0, 1);
    grid->addWidget(new QLabel(S("From")), 1, 0);
    grid->addWidget(from, 1, 1);
    grid->addWidget(new QLabel(S("To")), 2, 0);
    grid->addWidget(to, 2, 1);
    return group;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a QDialog push buttons are auto-default unless told otherwise, so Enter in a text field
    // would press one of them, for instance adding a host or closing the dialog.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The lists have to exist before FormCreate fills them, which is why it is called last.
TfrmTournamentTV::TfrmTournamentTV(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmTournamentTV"));
    setWindowTitle(S("Zizevizero RI"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(S("PageControl1"));
    layout->addWidget(FPages);

    // Made without a parent; addTab hands the page to the tab widget, which deletes it with the
    // dialog.
    auto* general = new QWidget;
    general->setObjectName(S("tsGeneral"));
    auto* grid = new QGridLayout(general);
    grid->addWidget(new QLabel(S("IP Address:")), 0, 0);
    lvTTV = new QListWidget(general);
    lvTTV->setObjectName(S("lvTTV"));
    grid->addWidget(lvTTV, 1, 0, 1, 2);
    auto* hostButtons = new QVBoxLayout;
    Button1 = Button(general, S("Button1"), S("Add"));
    Button2 = Button(general, S("Button2"), S("Delete"));
    hostButtons->addWidget(Button1);
    hostButtons->addWidget(Button2);
    hostButtons->addStretch();
    grid->addLayout(hostButtons, 1, 2);
    auto* lblPort = new QLabel(S("Port:"), general);
    lblPort->setObjectName(S("lblPort"));
    grid->addWidget(lblPort, 2, 0);
    edtPort = new QLineEdit(general);
    edtPort->setObjectName(S("edtPort"));
    grid->addWidget(edtPort, 2, 1);
    chkAutoUpdate = new QCheckBox(S("Automatic Update"), general);
    chkAutoUpdate->setObjectName(S("chkAutoUpdate"));
    grid->addWidget(chkAutoUpdate, 3, 0, 1, 2);
    grid->addWidget(new QLabel(S("Location:")), 4, 0);
    cbLocation = new QComboBox(general);
    cbLocation->setObjectName(S("cbLocation"));
    grid->addWidget(cbLocation, 4, 1);
    // These boxes are made ahead of the groups because MatchGroup gets them as arguments.
    udMaxScheduled = MaximumBox(general, S("udMaxScheduled"));
    edtScheduledTime1 = TimeBox(general, S("edtScheduledTime1"), S("00:00"));
    edtScheduledTime2 = TimeBox(general, S("edtScheduledTime2"), S("23:59"));
    udMaxfinished = MaximumBox(general, S("udMaxfinished"));
    edtFinishedTime1 = TimeBox(general, S("edtFinishedTime1"), S("00:00"));
    edtFinishedTime2 = TimeBox(general, S("edtFinishedTime2"), S("23:59"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(
        MatchGroup(general, S("Scheduled Matches"), udMaxScheduled, edtScheduledTime1, edtScheduledTime2));
    groups->addWidget(MatchGroup(general, S("Finished Matches"), udMaxfinished, edtFinishedTime1, edtFinishedTime2));
    grid->addLayout(groups, 5, 0, 1, 3);
    Button3 = Button(general, S("Button3"), S("Test"));
    grid->addWidget(Button3, 6, 0);
    FPages->addTab(general, S("General"));

    auto* draws = new QWidget;
    draws->setObjectName(S("tsDraws"));
    auto* drawGrid = new QGridLayout(draws);
    lvDraw = new QListWidget(draws);
    lvDraw->setObjectName(S("lvDraw"));
    drawGrid->addWidget(lvDraw, 0, 0, 1, 3);
    Button4 = Button(draws, S("Button4"), S("All"));
    Button5 = Button(draws, S("Button5"), S("None"));
    drawGrid->addWidget(Button4, 1, 0);
    drawGrid->addWidget(Button5, 1, 1);
    drawGrid->addWidget(new QLabel(S("Show scheduled matches:")), 2, 0);
    cbDays = new QComboBox(draws);
    cbDays->setObjectName(S("cbDays"));
    drawGrid->addWidget(cbDays, 2, 1, 1, 2);
    FPages->addTab(draws, S("Draws"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Button7 = Button(this, S("Button7"), S("Close"));
    bottom->addWidget(Button7);
    layout->addLayout(bottom);

    // Passing the dialog as context ends the connections together with it, so no lambda runs on a
    // deleted dialog.
    connect(Button1, &QPushButton::clicked, this, [this] { AddHost(); });
    connect(Button2, &QPushButton::clicked, this, [this] { DeleteHost(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Test(); });
    connect(Button4, &QPushButton::clicked, this, [this] { CheckAllDraws(true); });
    connect(Button5, &QPushButton::clicked, this, [this] { CheckAllDraws(false); });
    connect(Button7, &QPushButton::clicked, this, [this] { CloseAndSend(); });

    FormCreate();
}

// Fills the rows that depend on the tournament. It is meant to run once: the combo boxes and the
// draw list are not cleared first, so a second call would double their rows.
void TfrmTournamentTV::FormCreate()
{
    FPages->setCurrentIndex(0);
    const TTournament* t = ::Tournament;
    // Each row carries its location's ID as data, and 0 stands for all locations; LoadSettings
    // searches for that ID.
    cbLocation->addItem(S("<All>"), 0);
    if (t)
        for (const TLocation* location : *t->Locations)
            cbLocation->addItem(location->FName, location->FID);
    cbLocation->setCurrentIndex(0);
    if (t)
        for (const TEvent* event : *t->Events)
            for (TDraw* draw : *event->FDraws) {
                auto* item = new QListWidgetItem(draw->DrawName(), lvDraw);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(draw->FShowOnTTV ? Qt::Checked : Qt::Unchecked);
                // The row keeps the bare address of the draw, which SaveSettings follows later, so
                // the draws must stay alive as long as the dialog can save.
                item->setData(DrawRole, QVariant::fromValue(static_cast<void*>(draw)));
            }
    // The row number itself is what gets stored: 0 is all, 1 is none, 2 is until the first
    // tournament day, 3 until the second. A row put in between would change the meaning of stored
    // values.
    cbDays->addItem(S("<All>"));
    cbDays->addItem(S("<None>"));
    if (t)
        for (const TTournamentDay* day : *t->TournamentDays)
            cbDays->addItem(S("Until ") + DateToStr(day->FDate));
    cbDays->setCurrentIndex(0);
    // Has to come after the combo boxes are filled, since it selects among their rows.
    LoadSettings();
}

// Replaces what the fields show with the stored values. It runs at the start and again when a test
// has been answered, and leaves the ticks of the draws alone, as those are set from the tournament
// in FormCreate.
void TfrmTournamentTV::LoadSettings()
{
    const TConfiguration& options = Configuration();
    chkAutoUpdate->setChecked(options.UpdateCableNews);
    // Without this the reload after a test would list every host twice.
    lvTTV->clear();
    const TTournamentTVClients& clients = TournamentTVClients();
    for (int i = 0; i < clients.Count(); ++i) {
        auto* item = new QListWidgetItem(clients.Items(i)->FIP, lvTTV);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(clients.Items(i)->FEnabled ? Qt::Checked : Qt::Unchecked);
    }
    edtPort->setText(QString::number(options.CableNewsPort));

    int locationID = 0;
    int days = 0;
    // A failure of the first read leaves both values at 0, which means all locations and all days.
    try {
        locationID = ReadSettingInteger(S("TournamentTVLocation"), 0);
        days = ReadSettingInteger(S("TVScheduledMatches"), 0);
    } catch (const Exception&) {
        // Without an open file the dialog shows the defaults.
    }
    // findData gives -1 for a location that is no longer in the tournament; the box then goes back
    // to the first row.
    const int location = cbLocation->findData(locationID);
    cbLocation->setCurrentIndex(location >= 0 ? location : 0);
    if (const TTournament* t = ::Tournament) {
        udMaxScheduled->setValue(t->FMaxTVScheduledMatches);
        edtScheduledTime1->setText(TimeText(t->FTVScheduledTime1));
        edtScheduledTime2->setText(TimeText(t->FTVScheduledTime2));
        udMaxfinished->setValue(t->FMaxTVFinishedMatches);
        edtFinishedTime1->setText(TimeText(t->FTVFinishedTime1));
        edtFinishedTime2->setText(TimeText(t->FTVFinishedTime2));
    }
    // With three tournament days the rows are 0 to 4, so a stored 5 falls back to 0.
    cbDays->setCurrentIndex(days >= 0 && days < cbDays->count() ? days : 0);
}

// Stores the fields from the most general to the file's own: the part after the check for a
// tournament needs one, the part before it does not. Values in memory are set before the file is
// written, so they hold even when writing fails.
void TfrmTournamentTV::SaveSettings()
{
    for (int i = 0; i < lvDraw->count(); ++i) {
        QListWidgetItem* item = lvDraw->item(i);
        auto* draw = static_cast<TDraw*>(item->data(DrawRole).value<void*>());
        const bool shown = item->checkState() == Qt::Checked;
        // Only a draw whose tick differs from its flag is saved, so closing the dialog unchanged
        // saves no draw.
        if (draw && draw->FShowOnTTV != shown) {
            draw->FShowOnTTV = shown;
            draw->Save();
        }
    }

    TConfiguration& options = Configuration();
    options.UpdateCableNews = chkAutoUpdate->isChecked();
    // An empty field or "abc" leaves number false and gives DefaultPort; blanks around the digits
    // are ignored.
    bool number = false;
    const int port = edtPort->text().trimmed().toInt(&number);
    options.CableNewsPort = number ? port : DefaultPort;

    TTournamentTVClients& clients = TournamentTVClients();
    // The stored list is rebuilt from the rows, so deleted hosts disappear and the order of the
    // rows is kept. Without the clearing each save would append the whole list again.
    clients.Clear();
    for (int i = 0; i < lvTTV->count(); ++i) {
        TTournamentTVClient* client = clients.Add();
        client->FIP = lvTTV->item(i)->text();
        client->FEnabled = lvTTV->item(i)->checkState() == Qt::Checked;
    }
    clients.SaveConfiguration();

    const int locationID = cbLocation->currentIndex() > 0 ? cbLocation->currentData().toInt() : 0;
    TTournament* t = ::Tournament;
    if (!t)
        return;
    t->FMaxTVScheduledMatches = udMaxScheduled->value();
    // Text that is no time opens the window on its side: "9.30" as a start becomes 00:00, as an
    // end 23:59.
    t->FTVScheduledTime1 = TimeOrDefault(edtScheduledTime1->text(), EncodeTime(0, 0, 0, 0));
    t->FTVScheduledTime2 = TimeOrDefault(edtScheduledTime2->text(), EncodeTime(23, 59, 0, 0));
    t->FMaxTVFinishedMatches = udMaxfinished->value();
    t->FTVFinishedTime1 = TimeOrDefault(edtFinishedTime1->text(), EncodeTime(0, 0, 0, 0));
    t->FTVFinishedTime2 = TimeOrDefault(edtFinishedTime2->text(), EncodeTime(23, 59, 0, 0));
    // The index is -1 when no row is selected; the former choice then stays.
    if (cbDays->currentIndex() >= 0)
        t->FTVDisplayDays = cbDays->currentIndex();
    try {
        WriteSettingInteger(S("TournamentTVLocation"), locationID);
        WriteSettingInteger(S("MaxTVScheduledMatches"), t->FMaxTVScheduledMatches);
        WriteSettingFloat(S("TVScheduledTime1"), t->FTVScheduledTime1);
        WriteSettingFloat(S("TVScheduledTime2"), t->FTVScheduledTime2);
        WriteSettingInteger(S("MaxTVFinishedMatches"), t->FMaxTVFinishedMatches);
        WriteSettingFloat(S("TVFinishedTime1"), t->FTVFinishedTime1);
        WriteSettingFloat(S("TVFinishedTime2"), t->FTVFinishedTime2);
        // Despite its name this setting holds the row chosen in cbDays, not a number of matches;
        // the limit is kept under "MaxTVScheduledMatches". LoadSettings reads it back as a row
        // number.
        WriteSettingInteger(S("TVScheduledMatches"), t->FTVDisplayDays);
    } catch (const Exception&) {
        // Without an open file the tournament's values hold until the next file is opened.
    }
}

// The new host is enabled at once but lives in the list alone until SaveSettings runs. Cancelling
// the question adds nothing.
void TfrmTournamentTV::AddHost()
{
    QString address;
    if (!InputBoxService().InputQuery(this, windowTitle(), S("IP-Address:"), address))
        return;
    auto* item = new QListWidgetItem(address.left(MaxAddressLength), lvTTV);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

void TfrmTournamentTV::DeleteHost()
{
    // Deleting a QListWidgetItem also takes it out of its list. Without a current row there is
    // nothing to delete.
    if (QListWidgetItem* item = lvTTV->currentItem())
        delete item;
}

// Saves first, so the test uses the hosts and the port on screen; this holds even if the list
// turns out to be empty. The answer arrives later through the callback, and its text lists the
// addresses that failed.
void TfrmTournamentTV::Test()
{
    SaveSettings();
    if (lvTTV->count() == 0) {
        ShowInformation(S("There is no IP address to test: add the address of the TV computer first."));
        return;
    }
    // The user may close the dialog before the answer comes. The guarded pointer is null by then,
    // so the message still appears but no field is touched.
    QPointer<TfrmTournamentTV> self(this);
    TestTournamentTV([self](const QString& failed) {
        if (!failed.isEmpty())
            MessageDlg(S("The data could not be delivered to the following IP(s):\r\n") + failed, TMsgDlgType::mtError,
                       mbOK);
        else
            ShowInformation(S("The data was delivered to every IP address of the list."));
        // The sender may have disabled a host meanwhile.
        if (self)
            self->LoadSettings();
    });
}

// Changes the ticks alone; the draws themselves follow in SaveSettings.
void TfrmTournamentTV::CheckAllDraws(bool checked)
{
    for (int i = 0; i < lvDraw->count(); ++i)
        lvDraw->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The settings are stored before the feed is asked for, because the feed reads them and not the
// fields. FSent is set before accept, so whoever was waiting for the dialog finds it true.
void TfrmTournamentTV::CloseAndSend()
{
    SaveSettings();
    SendTournamentTV();
    FSent = true;
    accept();
}
