/*
 * Turns a day's timed schedule into that day's order of play, limited to the checked courts and a
 * window of times. The constructor fills the day and court lists from the current tournament and
 * stores plain pointers to its days and courts in the item data, so those objects must outlive the
 * dialog's use of them. Choosing a day refills the slot times, and btnDoItClick reads day, times
 * and courts back from the controls before handing them to ConvertScheduleToOOP.
 */
#include "scheduling/ui/ConvertOOP.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ConvertOOP.h"
#include "scheduling/TimeOfDayText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* ConvertTimeField(QWidget* parent, const char* name, const QString& text)
{
    // The mask limits what can be typed at each position, not the value as a whole: 29:75 fits it
    // too. That is why btnDoItClick still parses both fields before using them.
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Two digits of hours and two of minutes, as the original mask "!90:00;1;_".
    field->setInputMask(QStringLiteral("90:00;_"));
    field->setText(text);
    return field;
}

} // namespace

TfrmConvertOOP::TfrmConvertOOP(QWidget* AOwner, TImageList* Images) : QDialog(AOwner), FTournament(::Tournament)
{
    setObjectName(QStringLiteral("frmConvertOOP"));
    setWindowTitle(QStringLiteral("Convert Order of Play"));
    cbDay = new QComboBox(this);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* toOOP = new QWidget;
    toOOP->setObjectName(QStringLiteral("tsScheduleToOOP"));
    lvCourt = new QTreeWidget(toOOP);
    lvCourt->setObjectName(QStringLiteral("lvCourt"));
    lvCourt->setRootIsDecorated(false);
    lvCourt->setHeaderLabels({CourtTerms[0]});
    Time1 = ConvertTimeField(toOOP, "Time1", QStringLiteral("08:00"));
    Time2 = ConvertTimeField(toOOP, "Time2", QStringLiteral("23:59"));
    btnDoIt = new QPushButton(QStringLiteral("Do It !"), toOOP);
    btnDoIt->setObjectName(QStringLiteral("btnDoIt"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could start a
    // conversion from here. Apply and Cancel opt out as well, which leaves Enter to OK.
    btnDoIt->setAutoDefault(false);
    auto* window = new QHBoxLayout;
    window->addWidget(new QLabel(QStringLiteral("Time :"), toOOP));
    window->addWidget(Time1);
    window->addWidget(new QLabel(QStringLiteral("to"), toOOP));
    window->addWidget(Time2);
    window->addStretch();
    window->addWidget(btnDoIt);
    auto* toOOPLayout = new QVBoxLayout(toOOP);
    toOOPLayout->addWidget(new QLabel(CourtTerms[2] + QLatin1Char(':'), toOOP));
    toOOPLayout->addWidget(lvCourt, 1);
    toOOPLayout->addLayout(window);
    PageControl1->addTab(toOOP, QStringLiteral("Schedule To OOP"));

    auto* toSchedule = new QWidget;
    toSchedule->setObjectName(QStringLiteral("tsOOPToSchedule"));
    cbTime = new QComboBox(toSchedule);
    cbTime->setObjectName(QStringLiteral("cbTime"));
    auto* toScheduleLayout = new QFormLayout(toSchedule);
    toScheduleLayout->addRow(QStringLiteral("Time:"), cbTime);
    PageControl1->addTab(toSchedule, QStringLiteral("OOP to Schedule"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("Day:"), this));
    dayRow->addWidget(cbDay, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dayRow);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(420, 460);

    if (FTournament) {
        // With no DM, or nothing stored, the ID is -1; an ID that matches no day leaves the first
        // day selected.
        const int dayID = DM ? ReadSettingInteger(QStringLiteral("checkresttimeday"), -1) : -1;
        int selected = 0;
        // The count is read before the day is added, so it equals the index that day is about to
        // get. With day IDs 4, 7 and 9 and a stored 7, the count is 1 when 7 is reached, and index
        // 1 is selected.
        for (TTournamentDay* day : *FTournament->TournamentDays) {
            if (day->ID() == dayID)
                selected = cbDay->count();
            cbDay->addItem(DateToShortDayText(day->FDate), QVariant::fromValue(static_cast<void*>(day)));
        }
        cbDay->setCurrentIndex(cbDay->count() > 0 ? selected : -1);
        // This sorts the tournament's own list, not a copy, so its order changes for other readers
        // too.
        FTournament->Courts->Sort();
        for (TCourt* court : *FTournament->Courts) {
            auto* item = new QTreeWidgetItem(lvCourt, {court->FullName()});
            if (Images && SportCourtImage >= 0 && SportCourtImage < Images->Count())
                item->setIcon(0, QIcon(Images->Picture(SportCourtImage)));
            // Stored as void*, so btnDoItClick must cast it back to exactly TCourt*.
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(court)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        }
    }
    // Called by hand because the signal is connected only afterwards; this way filling cbDay does
    // not refill the times again and again.
    cbDayChange();

    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { cbDayChange(); });
    connect(btnDoIt, &QPushButton::clicked, this, [this] { btnDoItClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConvertOOP::~TfrmConvertOOP() = default;

// Null when the combo box is empty, because the invalid QVariant it then returns converts to a
// null pointer. Callers have to test for that.
TTournamentDay* TfrmConvertOOP::SelectedDay() const
{
    return static_cast<TTournamentDay*>(cbDay->currentData().value<void*>());
}

void TfrmConvertOOP::cbDayChange()
{
    cbTime->clear();
    if (const TTournamentDay* day = SelectedDay())
        for (TTournamenttime* slot : *day->FTournamentTimes)
            cbTime->addItem(TimeToDisplayText(slot->FTime));
}

// Every check comes before the conversion, so -1 means it was not started. A missing day or order
// of play returns silently; an unreadable time is reported and its field gets the focus.
int TfrmConvertOOP::btnDoItClick()
{
    TTournamentDay* day = SelectedDay();
    if (!day || !FTournament || !FTournament->OrderOfPlays->ItemByDay(day))
        return -1;
    TDateTime times[2] = {0, 0};
    QLineEdit* fields[2] = {Time1, Time2};
    for (int i = 0; i < 2; ++i)
        if (!TryReadTimeOfDay(fields[i]->text(), times[i])) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            fields[i]->setFocus();
            return -1;
        }
    // Unchecked courts are simply left out, so with none checked the converter receives an empty
    // list.
    TCourtList courts;
    for (int i = 0; i < lvCourt->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvCourt->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            courts.Add(static_cast<TCourt*>(item->data(0, Qt::UserRole).value<void*>()));
    }
    // The callback lets an order of play that is shown on screen rebuild its view. The
    // dynamic_cast gives null when no view of that type is attached, and the rebuild is then
    // skipped.
    return ConvertScheduleToOOP(FTournament, day, courts, times[0], times[1], [](TOrderOfPlay* oop) {
        if (auto* view = dynamic_cast<TOrvaneOrderOfPlay*>(oop->FOrvaneOrderOfPlay))
            view->InitOrderOfPlay();
    });
}
