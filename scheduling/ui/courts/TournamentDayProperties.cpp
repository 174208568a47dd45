/*
 * Edits the availability setting and time window of one tournament day. SetTournamentDay copies
 * the day into the controls and Store copies them back, with both Apply and OK going through
 * Store. Times travel as minutes since midnight in the item data of the two combo boxes; the item
 * text is just for show. The value 0 stands for no time: it is the blank first item of the start
 * list and the closing "00:00" of the end list, and both become a TDateTime of 0.
 */
#include "scheduling/ui/courts/TournamentDayProperties.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int DayFirstHalfHour = 7 * 60;
constexpr int DayLastHalfHour = 23 * 60 + 30;

// Pads both parts to two digits: 545 minutes gives "09:05".
QString DayMinutesText(int minutes)
{
    return QString::asprintf("%.02d:%.02d", minutes / 60, minutes % 60);
}

void DayAddHalfHours(QComboBox* box)
{
    // Both limits are included, so 420 to 1410 in steps of 30 gives 34 items, "07:00" to "23:30".
    for (int minutes = DayFirstHalfHour; minutes <= DayLastHalfHour; minutes += 30)
        box->addItem(DayMinutesText(minutes), minutes);
}

// Seconds and milliseconds are dropped, so 09:30:40 counts as 570 and still matches the 09:30
// item.
int DayMinutesOfDay(TDateTime time)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(time, hour, minute, second, msec);
    return hour * 60 + minute;
}

int DayHourOf(TDateTime time)
{
    return DayMinutesOfDay(time) / 60;
}

// Selects the item of that many minutes. A stored time that is no listed half hour gets an item of its own,
// in time order, so that OK keeps it instead of storing nothing.
void DaySelectMinutes(QComboBox* box, int minutes)
{
    int at = box->findData(minutes);
    if (at < 0) {
        // The blank item leads and "00:00" closes the list; a time goes between them.
        at = box->count();
        for (int i = 0; i < box->count(); ++i) {
            const int value = box->itemData(i).toInt();
            // A stored 09:15 is 555 minutes: the loop stops at 570 and the time goes in before
            // "09:30". For 23:45 (1425) no item is later, so the end list stops at its closing 0,
            // while the start list, whose 0 at index 0 is skipped, gets the time appended.
            if ((value == 0 && i > 0) || value > minutes) {
                at = i;
                break;
            }
        }
        box->insertItem(at, DayMinutesText(minutes), minutes);
    }
    box->setCurrentIndex(at);
}

TDateTime DaySelectedTime(const QComboBox* box)
{
    // No selection reads as 0, the same result as the blank item and "00:00", which Store takes as
    // no limit.
    if (box->currentIndex() < 0)
        return 0;
    const int minutes = box->currentData().toInt();
    return EncodeTime(minutes / 60, minutes % 60, 0, 0);
}

} // namespace

TfrmTournamentDayProperties::TfrmTournamentDayProperties(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTournamentDayProperties"));
    setWindowTitle(QStringLiteral("Day Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, QStringLiteral("General"));
    auto* form = new QFormLayout(general);
    edtName = new QLineEdit(general);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setReadOnly(true);
    edtName->setEnabled(false);
    form->addRow(edtName);
    chkAvailability = new QCheckBox(QStringLiteral("Player can specify availability"), general);
    chkAvailability->setObjectName(QStringLiteral("chkAvailability"));
    form->addRow(chkAvailability);
    cbStart = new QComboBox(general);
    cbStart->setObjectName(QStringLiteral("cbStart"));
    cbStart->setMaxVisibleItems(40);
    cbStart->addItem(QString(), 0);
    DayAddHalfHours(cbStart);
    cbEnd = new QComboBox(general);
    cbEnd->setObjectName(QStringLiteral("cbEnd"));
    cbEnd->setMaxVisibleItems(40);
    DayAddHalfHours(cbEnd);
    cbEnd->addItem(QStringLiteral("00:00"), 0);
    form->addRow(QStringLiteral("Start:"), cbStart);
    form->addRow(QStringLiteral("End:"), cbEnd);
    layout->addWidget(pages);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // Keeps a focused button from taking the Enter key away from OK, the default button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* btnApply = button("btnApply", "Apply");
    QPushButton* btnCancel = button("btnCancel", "Cancel");
    QPushButton* btnOK = button("btnOK", "OK");
    btnOK->setDefault(true);
    layout->addLayout(buttons);

    connect(chkAvailability, &QCheckBox::toggled, this, [this] { EnableTimes(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal comes only on a change and the box starts unchecked, so the combo boxes
    // must be disabled here once.
    EnableTimes();
}

TfrmTournamentDayProperties::~TfrmTournamentDayProperties() = default;

void TfrmTournamentDayProperties::EnableTimes()
{
    cbStart->setEnabled(chkAvailability->isChecked());
    cbEnd->setEnabled(chkAvailability->isChecked());
}

void TfrmTournamentDayProperties::SetTournamentDay(TTournamentDay* day)
{
    FTournamentDay = day;
    // Without a day the controls keep what they show, and Store refuses, so OK does not close the
    // dialog.
    if (!day)
        return;
    edtName->setText(day->AsString());
    chkAvailability->setChecked(day->FAllowAvailability);
    EnableTimes();
    if (DayHourOf(day->FStartAvailability) != 0)
        DaySelectMinutes(cbStart, DayMinutesOfDay(day->FStartAvailability));
    else
        cbStart->setCurrentIndex(0);
    if (DayHourOf(day->FEndAvailability) != 0)
        DaySelectMinutes(cbEnd, DayMinutesOfDay(day->FEndAvailability));
    else
        cbEnd->setCurrentIndex(cbEnd->count() - 1);
}

bool TfrmTournamentDayProperties::Store()
{
    if (!FTournamentDay)
        return false;
    // With availability off the day's times are left alone, so ticking the box again later brings
    // back the earlier window.
    if (chkAvailability->isChecked()) {
        const TDateTime start = DaySelectedTime(cbStart);
        const TDateTime end = DaySelectedTime(cbEnd);
        // A 0 on either side is an open limit and is not compared; otherwise an end of 00:00 would
        // lie before any start. 18:00 to 00:00 passes, 18:00 to 18:00 is refused.
        if (start != 0 && end != 0 && !(start < end)) {
            MessageDlg(QStringLiteral("The start-time must be earlier than the end-time."), TMsgDlgType::mtError,
                       mbOK);
            return false;
        }
        FTournamentDay->FStartAvailability = start;
        FTournamentDay->FEndAvailability = end;
    }
    FTournamentDay->FAllowAvailability = chkAvailability->isChecked();
    FTournamentDay->Save();
    return true;
}

void TfrmTournamentDayProperties::Apply()
{
    Store();
}

void TfrmTournamentDayProperties::OK()
{
    if (Store())
        accept();
}
