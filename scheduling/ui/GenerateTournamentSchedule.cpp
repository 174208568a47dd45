/*
 * Two dialogs around the daily schedule. The first shows the planning choices, fills them from the
 * stored settings, and on OK stores them again, copies them into a TDailyScheduleSettings and runs
 * the generator, leaving the result in Placed. Its opener is expected to call SetTournamentDay and
 * SetScheduleType before OK, because the day and the type decide what is generated and which panel
 * shows. The second edits the match filter of one schedule row; OK and Apply share Store, and only
 * OK closes.
 */
#include "scheduling/ui/GenerateTournamentSchedule.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "scheduling/DailyMatchList.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range also limits values set from code: a stored 150 put into a box of 0 to 100 shows as
// 100. The step only affects the arrows and keys, so with a step of 5 a typed 7 is still accepted.
QSpinBox* GenerateUpDown(QWidget* parent, const char* name, int low, int high, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// The item data is the 1 or 0 that goes to the settings and is compared in btnOKClick. "Yes" comes
// first, so it is what the box shows before a value is selected and what SelectData falls back to.
QComboBox* YesNo(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QStringLiteral("Yes"), 1);
    box->addItem(QStringLiteral("No"), 0);
    return box;
}

// Selects by item data, not by position. A value that no item carries selects the first item: a
// stored 7 in a Yes/No box shows "Yes".
void SelectData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// A box without a current item has invalid data and counts as 0, which reads as "No" for the
// Yes/No boxes.
int DataOf(const QComboBox* box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : 0;
}

} // namespace

TfrmGenerateTournamentSchedule::TfrmGenerateTournamentSchedule(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmGenerateTournamentSchedule"));
    setWindowTitle(QStringLiteral("Generate Daily Schedule"));
    cbMatchOrder = new QComboBox(this);
    cbMatchOrder->setObjectName(QStringLiteral("cbMatchOrder"));
    cbMatchOrder->addItem(QStringLiteral("Top to bottom"), int(mroTopToBottom));
    cbMatchOrder->addItem(QStringLiteral("Bottom to top"), int(mroBottomToTop));
    cbMatchOrder->addItem(QStringLiteral("Prio num matches per player"), int(mroPrioNumMatchesPerPlayer));
    cbMatchOrder->addItem(QStringLiteral("Shuffle"), int(mroShuffle));

    // The fields that only matter when planning on times share this panel, so that SetScheduleType
    // can hide them together; the match order stays outside because it is shown for both types.
    pnlTimes = new QWidget(this);
    pnlTimes->setObjectName(QStringLiteral("pnlTimes"));
    udMaxMatchesPerTimeSlot = GenerateUpDown(pnlTimes, "udMaxMatchesPerTimeSlot", 0, 100);
    udRestTime = GenerateUpDown(pnlTimes, "udRestTime", 0, 2880, 5);
    cbCourt = YesNo(pnlTimes, "cbCourt");
    cbLocation = YesNo(pnlTimes, "cbLocation");
    auto* times = new QFormLayout(pnlTimes);
    times->setContentsMargins(0, 0, 0, 0);
    times->addRow(QStringLiteral("Max matches per time slot:"), udMaxMatchesPerTimeSlot);
    times->addRow(QStringLiteral("Rest time:"), udRestTime);
    times->addRow(QStringLiteral("Assign courts:"), cbCourt);
    times->addRow(QStringLiteral("Assign location:"), cbLocation);

    pnlOOP = new QWidget(this);
    pnlOOP->setObjectName(QStringLiteral("pnlOOP"));
    udRoundsBetweenMatches = GenerateUpDown(pnlOOP, "udRoundsBetweenMatches", 0, 20);
    auto* oop = new QFormLayout(pnlOOP);
    oop->setContentsMargins(0, 0, 0, 0);
    oop->addRow(QStringLiteral("Rounds between matches:"), udRoundsBetweenMatches);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* order = new QFormLayout;
    order->addRow(QStringLiteral("Match Order:"), cbMatchOrder);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(order);
    layout->addWidget(pnlTimes);
    layout->addWidget(pnlOOP);
    layout->addStretch();
    layout->addLayout(buttons);

    // Without DM the stored values are not read and the boxes keep their starting state: 0 in the
    // spin boxes and the first item in the combo boxes.
    if (DM) {
        SelectData(cbMatchOrder, ReadSettingInteger(QStringLiteral("MultiRoundMatchOrder"), mroTopToBottom));
        udMaxMatchesPerTimeSlot->setValue(ReadSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), 0));
        udRestTime->setValue(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 150));
        SelectData(cbCourt, ReadSettingInteger(QStringLiteral("MultiRoundCourts"), 1));
        SelectData(cbLocation, ReadSettingInteger(QStringLiteral("MultiRoundLocations"), 1));
        udRoundsBetweenMatches->setValue(ReadSettingInteger(QStringLiteral("RoundsBetweenMatches"), 1));
    }
    // Run once by hand because the court choice just loaded may already fix the location.
    // NumLocations is still 0 here, so only the court choice counts until SetTournamentDay runs.
    UpdateLocationChoice();
    // activated is sent only for a choice by the user, not when code sets the index, so code that
    // changes the court choice has to call UpdateLocationChoice itself.
    connect(cbCourt, &QComboBox::activated, this, [this] { cbCourtChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmGenerateTournamentSchedule::~TfrmGenerateTournamentSchedule() = default;

void TfrmGenerateTournamentSchedule::SetTournamentDay(TTournamentDay* ADay)
{
    FTournamentDay = ADay;
    // This generator is built only to read its location count, so default settings will do; the
    // one that plans is made in btnOKClick with the user's choices. The count may lock the
    // location box, hence the update afterwards.
    TGenerateTournamentSchedule rows(::Tournament, ADay, TDailyScheduleSettings());
    NumLocations = rows.NumLocations;
    UpdateLocationChoice();
}

// Each panel is hidden for one type only: 0 hides the order of play panel and 1 hides the times
// panel. Before the first call both are visible.
void TfrmGenerateTournamentSchedule::SetScheduleType(int AType)
{
    FScheduleType = AType;
    pnlOOP->setVisible(AType != 0);
    pnlTimes->setVisible(AType != 1);
}

// Forcing the location replaces an earlier "No", and unlocking does not bring it back. With one
// location, switching courts to "Yes" and then to "No" leaves the location box enabled but still
// at "Yes". The forced value is also what OK stores.
void TfrmGenerateTournamentSchedule::UpdateLocationChoice()
{
    // Courts belong to a location, and rows at two locations each need theirs.
    if (DataOf(cbCourt) == 1 || NumLocations >= 2) {
        SelectData(cbLocation, 1);
        cbLocation->setEnabled(false);
    } else {
        cbLocation->setEnabled(true);
    }
}

void TfrmGenerateTournamentSchedule::cbCourtChange()
{
    UpdateLocationChoice();
}

// The choices are stored before the generation starts, so they are kept for the next time even
// when the generation throws. Values of the hidden panel are stored and passed on as well.
void TfrmGenerateTournamentSchedule::btnOKClick()
{
    WriteSettingInteger(QStringLiteral("MultiRoundMatchOrder"), DataOf(cbMatchOrder));
    WriteSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), udMaxMatchesPerTimeSlot->value());
    WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), udRestTime->value());
    WriteSettingInteger(QStringLiteral("MultiRoundCourts"), DataOf(cbCourt));
    WriteSettingInteger(QStringLiteral("MultiRoundLocations"), DataOf(cbLocation));
    WriteSettingInteger(QStringLiteral("RoundsBetweenMatches"), udRoundsBetweenMatches->value());
    TDailyScheduleSettings settings;
    settings.MatchOrder = DataOf(cbMatchOrder);
    settings.MaxMatchesPerTimeSlot = udMaxMatchesPerTimeSlot->value();
    settings.RestTime = udRestTime->value();
    settings.AssignCourts = DataOf(cbCourt) == 1;
    // A locked box still returns its data, so a forced location arrives here as true.
    settings.AssignLocation = DataOf(cbLocation) == 1;
    settings.RoundsBetweenMatches = udRoundsBetweenMatches->value();
    TGenerateTournamentSchedule generation(::Tournament, FTournamentDay, settings);
    SetScreenCursor(Qt::WaitCursor);
    try {
        // Only type 1 plans on the order of play; any other value takes the route on times.
        Placed = FScheduleType == 1 ? generation.GenerateOnOOP() : generation.GenerateOnTimes();
    } catch (...) {
        SetScreenCursor(Qt::ArrowCursor);
        throw;
    }
    SetScreenCursor(Qt::ArrowCursor);
    // Closes as accepted whatever the count was; the opener can read Placed to tell whether
    // anything was planned.
    accept();
}

// ---- one row's filter ----------------------------------------------------------------------------

TfrmTournamentScheduleProperties::TfrmTournamentScheduleProperties(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmTournamentScheduleProperties"));
    setWindowTitle(QStringLiteral("Tournament Schedule Properties"));
    cbMatchFilter = new QComboBox(this);
    cbMatchFilter->setObjectName(QStringLiteral("cbMatchFilter"));
    // The order here is the display order; the filter number travels as item data. Filter 3, for
    // instance, stands at position 1, so positions must not be stored as filters.
    for (const int filter : {0, 3, 4, 1, 2, 5, 6})
        cbMatchFilter->addItem(MatchSelectionName(filter), filter);
    // Adding items selects the first one, so the selection is cleared to make Store refuse until a
    // filter is set or chosen.
    cbMatchFilter->setCurrentIndex(-1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Filter:"), cbMatchFilter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTournamentScheduleProperties::~TfrmTournamentScheduleProperties() = default;

// A filter number that is not offered gives -1 from findData and leaves the box empty, so the user
// has to choose before Store succeeds. A null row is kept as null, and the title and box stay as
// they were.
void TfrmTournamentScheduleProperties::SetTournamentSchedule(TTournamentSchedule* ASchedule)
{
    TournamentSchedule = ASchedule;
    if (!ASchedule)
        return;
    const TMatch* match = ASchedule->FMatch;
    // The row may have no match, and the match no draw; the missing part is left empty, so a row
    // without a match gets just the dash.
    setWindowTitle((match && match->FDraw ? match->FDraw->FullDrawName() : QString()) + QStringLiteral(" - ") +
                   (match ? match->FRoundName : QString()));
    cbMatchFilter->setCurrentIndex(cbMatchFilter->findData(ASchedule->FMatchFilter));
}

// The choice is checked before the row, so an empty box gives the message even when no row is set.
// Apply ignores the result, while btnOKClick needs it to decide on closing.
bool TfrmTournamentScheduleProperties::Store()
{
    if (cbMatchFilter->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a match filter."), TMsgDlgType::mtError, mbOK);
        cbMatchFilter->setFocus();
        return false;
    }
    if (!TournamentSchedule)
        return false;
    TournamentSchedule->FMatchFilter = cbMatchFilter->currentData().toInt();
    TournamentSchedule->Save();
    return true;
}

void TfrmTournamentScheduleProperties::btnOKClick()
{
    if (Store())
        accept();
}
