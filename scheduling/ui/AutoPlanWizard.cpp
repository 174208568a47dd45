/*
 * Leads the user through choosing draws, setting limits and running the planner over the matches
 * found. The constructor builds all three pages, fills them from the stored settings and only then
 * connects the signals; ShowPage switches between pages and sets the buttons. Finish turns the
 * controls into a TAutoPlanSettings, lets TAutoPlan collect and place the matches while the bar
 * follows, and hands the counts and refusals to ReportResult. The combo boxes and the tree carry
 * model pointers in their item data, so the model objects must outlive the wizard. The settings
 * are written back when the form is destroyed.
 */
#include "scheduling/ui/AutoPlanWizard.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"
#include "scheduling/CourtShortage.h"
#include "scheduling/PlanMatches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int DrawsHelpContext = 4320;
constexpr int SettingsHelpContext = 4310;
constexpr int ProgressHelpContext = 4300;

QSpinBox* WizardUpDown(QWidget* parent, const char* name, int low, int high, int step)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// Reads back the draw pointer that the constructor put in column 0 as a void pointer; role, column
// and type must stay the same in both places.
TDraw* WizardDrawOf(const QTreeWidgetItem* item)
{
    return static_cast<TDraw*>(item->data(0, Qt::UserRole).value<void*>());
}

} // namespace

// The pages must be added in this order, because ShowPage, UpdateNext and the button handlers
// address them by the indexes 0, 1 and 2.
TfrmAutoPlan::TfrmAutoPlan(QWidget* AOwner)
    : TWizardForm(AOwner, QStringLiteral("Automatic Scheduling"), DrawsHelpContext,
                  QStringLiteral("wizard\\planwizard.bmp")),
      PlanMatchList(std::make_unique<TMatchList>()), FTournament(::Tournament)
{
    setObjectName(QStringLiteral("frmAutoPlan"));
    setFixedSize(640, 440);

    // Page 1: the draws.
    QWidget* tsDraws = AddPage(QStringLiteral("tsDraws"), DrawsHelpContext);
    lvDraw = new QTreeWidget(tsDraws);
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    lvDraw->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
                             QStringLiteral("Stage"), QStringLiteral("Consolation"), QStringLiteral("Playoff"),
                             QStringLiteral("Qualification")});
    lvDraw->setColumnWidth(0, 24);
    btnAll = new QPushButton(QStringLiteral("All"), tsDraws);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    // In a dialog a push button is auto-default, so without this the Enter key could press All or
    // None when it has the focus.
    btnAll->setAutoDefault(false);
    btnNone = new QPushButton(QStringLiteral("None"), tsDraws);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    btnNone->setAutoDefault(false);
    auto* drawButtons = new QHBoxLayout;
    drawButtons->addWidget(btnAll);
    drawButtons->addWidget(btnNone);
    drawButtons->addStretch();
    auto* drawsLayout = static_cast<QVBoxLayout*>(tsDraws->layout());
    drawsLayout->addWidget(lvDraw, 1);
    drawsLayout->addLayout(drawButtons);
    // Without a tournament the tree stays empty, and UpdateNext then keeps Next disabled.
    if (FTournament)
        for (TEvent* event : *FTournament->Events)
            for (TStage* stage : *event->FStages)
                for (TDraw* draw : *stage->FDrawList) {
                    auto* item = new QTreeWidgetItem(
                        lvDraw, {draw->DrawName(), draw->DrawName(), DrawTypeName(draw->FDrawType),
                                 QString::number(draw->FDrawSize), stage->FName,
                                 ConsolationTypeName(draw->FConsolation),
                                 draw->FPlayOffSize > 0 ? QString::number(draw->FPlayOffSize) : QString(), QString()});
                    // The item only refers to the draw, which stays the tournament's. CheckedDraws
                    // gets it back through WizardDrawOf.
                    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(draw)));
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(0, Qt::Unchecked);
                }

    // Page 2: the settings.
    QWidget* tsSettings = AddPage(QStringLiteral("tsSettings"), SettingsHelpContext);
    auto* settings = static_cast<QVBoxLayout*>(tsSettings->layout());
    auto* start = new QGroupBox(QStringLiteral("Start From"), tsSettings);
    auto* startRow = new QHBoxLayout(start);
    cbDay = new QComboBox(start);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    cbTime = new QComboBox(start);
    cbTime->setObjectName(QStringLiteral("cbTime"));
    startRow->addWidget(cbDay, 1);
    startRow->addWidget(cbTime);
    auto* rest = new QGroupBox(QStringLiteral("Rest Time"), tsSettings);
    auto* restRow = new QHBoxLayout(rest);
    udRestTime = WizardUpDown(rest, "udRestTime", 0, 2880, 5);
    restRow->addWidget(udRestTime);
    restRow->addStretch();
    auto* matches = new QGroupBox(QStringLiteral("Matches"), tsSettings);
    auto* matchesRow = new QHBoxLayout(matches);
    cbMatches = new QComboBox(matches);
    cbMatches->setObjectName(QStringLiteral("cbMatches"));
    cbMatches->addItems({QStringLiteral("Only first matches, also for players with a bye"),
                         QStringLiteral("Only matches where both players are known"), QStringLiteral("All matches")});
    // Finish passes the index of this box on as the selection, so the order of the three texts
    // must match the values of the pms constants.
    cbMatches->setCurrentIndex(pmsFirstMatches);
    matchesRow->addWidget(cbMatches, 1);
    auto* maximum = new QGroupBox(QStringLiteral("Maximum matches"), tsSettings);
    auto* maximumForm = new QFormLayout(maximum);
    udMaxMatches = WizardUpDown(maximum, "udMaxMatches", 1, 99, 1);
    maximumForm->addRow(QStringLiteral("Per day:"), udMaxMatches);
    udMaxMatchesPerEvent = WizardUpDown(maximum, "udMaxMatchesPerEvent", 1, 99, 1);
    cbEventMaxMatchPeriod = new QComboBox(maximum);
    cbEventMaxMatchPeriod->setObjectName(QStringLiteral("cbEventMaxMatchPeriod"));
    // Each period value travels as item data beside its text, so the rows can be reordered without
    // changing what is stored or planned with.
    const struct {
        const char* Text;
        int Period;
    } periods[] = {{"Per day", empPerDay},        {"Per 2 days", empPer2Days},   {"Per week", empPerWeek},
                   {"Per 2 weeks", empPer2Weeks}, {"Per 3 weeks", empPer3Weeks}, {"Per 4 weeks", empPer4Weeks}};
    for (const auto& period : periods)
        cbEventMaxMatchPeriod->addItem(QLatin1String(period.Text), period.Period);
    auto* perEvent = new QHBoxLayout;
    perEvent->addWidget(udMaxMatchesPerEvent);
    perEvent->addWidget(cbEventMaxMatchPeriod);
    maximumForm->addRow(QStringLiteral("Per event:"), perEvent);
    udMaxSingles = WizardUpDown(maximum, "udMaxSingles", 1, 99, 1);
    maximumForm->addRow(QStringLiteral("Singles per day:"), udMaxSingles);
    chkForwardByes = new QCheckBox(QStringLiteral("Forward players with byes to the next round"), tsSettings);
    chkForwardByes->setObjectName(QStringLiteral("chkForwardByes"));
    chkForwardByes->setChecked(true);
    auto* columns = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(start);
    leftColumn->addWidget(rest);
    columns->addLayout(leftColumn, 1);
    columns->addWidget(maximum);
    settings->addLayout(columns);
    // Under both columns: beside the maximums the choice was cut to "…also for players with a b".
    settings->addWidget(matches);
    settings->addWidget(chkForwardByes);
    settings->addStretch();

    // Page 3: the progress.
    QWidget* tsProgress = AddPage(QStringLiteral("tsProgress"), ProgressHelpContext);
    ProgressBar1 = new TProgressBar(tsProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto* progress = static_cast<QVBoxLayout*>(tsProgress->layout());
    progress->addStretch();
    progress->addWidget(ProgressBar1);
    progress->addStretch();

    // The settings as stored, or as the tournament remembers them.
    if (FTournament)
        for (TTournamentDay* day : *FTournament->TournamentDays)
            cbDay->addItem(DateToShortDayText(day->FDate), QVariant::fromValue(static_cast<void*>(day)));
    cbDay->setCurrentIndex(cbDay->count() > 0 ? 0 : -1);
    // Called by hand because the signal is not connected yet; without it the time box would start
    // empty for the first day.
    cbDayChange();
    // 150 is used when there is no data module or no stored value. A spin box limits what it is
    // given to its range, so a stored 5000 would show as 2880.
    udRestTime->setValue(DM ? ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 150) : 150);
    int period = empPerDay;
    // The tournament's own maximums count only when it is set to remember them; otherwise the
    // defaults apply, with the period per day. StoreSettings tests the same flag before writing
    // them back.
    if (FTournament && FTournament->FRememberMaxMatches) {
        udMaxMatches->setValue(FTournament->FMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(FTournament->FMaxMatchesPerEventPerDay);
        udMaxSingles->setValue(FTournament->FMaxSinglesPerDay);
        period = FTournament->FEventMaxMatchesPeriod;
    } else {
        udMaxMatches->setValue(DefaultMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(DefaultMaxMatchesPerEventDay);
        udMaxSingles->setValue(DefaultMaxSinglesPerDay);
    }
    // A remembered period that is not in the list gives index -1, which leaves the box without a
    // choice and makes SelectedPeriod return -1.
    cbEventMaxMatchPeriod->setCurrentIndex(cbEventMaxMatchPeriod->findData(period));

    connect(btnAll, &QPushButton::clicked, this, [this] { btnAllClick(); });
    connect(btnNone, &QPushButton::clicked, this, [this] { btnNoneClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { cbDayChange(); });
    // Fires for a click on a check box and also for each row that All or None changes, which keeps
    // Next in step with the checks.
    connect(lvDraw, &QTreeWidget::itemChanged, this, [this] { UpdateNext(); });
    ShowPage(0);
}

TfrmAutoPlan::~TfrmAutoPlan()
{
    // Storing here covers Finish, Cancel and closing alike. The controls can still be read,
    // because the child widgets are deleted by the base class destructor, after this body.
    StoreSettings();
}

void TfrmAutoPlan::StoreSettings()
{
    // Without a data module nothing is kept, not even in the tournament's fields.
    if (!DM)
        return;
    WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), udRestTime->value());
    // The rest time is written in every case, the maximums only for a tournament that remembers
    // them. They go both to its fields, which the constructor reads next time, and to the
    // settings.
    if (FTournament && FTournament->FRememberMaxMatches) {
        FTournament->FMaxMatchesPerDay = udMaxMatches->value();
        FTournament->FMaxMatchesPerEventPerDay = udMaxMatchesPerEvent->value();
        FTournament->FEventMaxMatchesPeriod = SelectedPeriod();
        FTournament->FMaxSinglesPerDay = udMaxSingles->value();
        WriteSettingInteger(QStringLiteral("MaxMatchesPerDay"), FTournament->FMaxMatchesPerDay);
        WriteSettingInteger(QStringLiteral("MaxMatchesPerEvent"), FTournament->FMaxMatchesPerEventPerDay);
        WriteSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), FTournament->FEventMaxMatchesPeriod);
        WriteSettingInteger(QStringLiteral("MaxSinglesPerDay"), FTournament->FMaxSinglesPerDay);
    }
}

int TfrmAutoPlan::SelectedPeriod() const
{
    // With nothing selected the item data is invalid, and toInt would turn that into 0, which
    // could pass for a real period; -1 keeps the two apart.
    const QVariant data = cbEventMaxMatchPeriod->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void TfrmAutoPlan::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(0, QStringLiteral("Draws"), QStringLiteral("Select the draws you wish to schedule"));
        btnBack->setEnabled(false);
        // Must follow SetPage, because UpdateNext does nothing unless the first page is the active
        // one. It brings Next back in line with the checks after a return from the settings.
        UpdateNext();
        break;
    case 1:
        SetPage(1, QStringLiteral("Settings"), QStringLiteral("Please verify all settings before proceeding"));
        btnNext->setText(QStringLiteral("Finish"));
        btnNext->setEnabled(true);
        break;
    default:
        SetPage(2, QStringLiteral("Scheduling"), QStringLiteral("Please wait while your matches are being scheduled"));
        // All three buttons are off during the run, so the user cannot start a second one or leave
        // the page with them while matches are being placed.
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        btnCancel->setEnabled(false);
        break;
    }
}

void TfrmAutoPlan::UpdateNext()
{
    if (ActivePage() != 0)
        return;
    bool checked = false;
    // Stops at the first checked draw, since one is enough to enable Next.
    for (int i = 0; i < lvDraw->topLevelItemCount() && !checked; ++i)
        checked = lvDraw->topLevelItem(i)->checkState(0) == Qt::Checked;
    btnNext->setEnabled(checked);
}

void TfrmAutoPlan::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
}

void TfrmAutoPlan::btnNextClick()
{
    // Guards against calls that do not come from the button itself, which could otherwise move on
    // with no draw checked or start the run again.
    if (!btnNext->isEnabled())
        return;
    if (ActivePage() == 0)
        ShowPage(1);
    else if (ActivePage() == 1)
        Finish();
}

void TfrmAutoPlan::btnAllClick()
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        lvDraw->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmAutoPlan::btnNoneClick()
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        lvDraw->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmAutoPlan::cbDayChange()
{
    // Cleared before the day is looked up, so that no slots of the previous day remain when there
    // is no current day.
    cbTime->clear();
    const auto* day = static_cast<TTournamentDay*>(cbDay->currentData().value<void*>());
    if (!day)
        return;
    for (TTournamenttime* slot : *day->FTournamentTimes)
        cbTime->addItem(slot->AsString(), QVariant::fromValue(static_cast<void*>(slot)));
    cbTime->setCurrentIndex(cbTime->count() > 0 ? 0 : -1);
}

void TfrmAutoPlan::CheckedDraws(TDrawList& Draws) const
{
    // The draws are added in the order of the tree, which is by event, then stage, then draw. The
    // list passed in is not emptied first.
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        if (lvDraw->topLevelItem(i)->checkState(0) == Qt::Checked)
            Draws.Add(WizardDrawOf(lvDraw->topLevelItem(i)));
}

// Returns false only when the user declines the question, with the wizard still on the settings
// page. Otherwise it plans, reports and closes the dialog.
bool TfrmAutoPlan::Finish()
{
    if (MessageDlg(QStringLiteral("You are about to schedule matches. Are you sure you want to continue?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    ShowPage(2);
    // Planning runs in this same call, before control returns to the event loop, so the progress
    // page has to be painted now.
    repaint();
    SetScreenCursor(Qt::WaitCursor);
    TAutoPlanSettings settings;
    const auto* day = static_cast<TTournamentDay*>(cbDay->currentData().value<void*>());
    const auto* slot = static_cast<TTournamenttime*>(cbTime->currentData().value<void*>());
    // Joins the date of the day with the time of the slot: day 45000 and a slot at 0.375 give
    // 45000.375, which is 09:00. When either is missing the start is 0.
    settings.StartFrom = day && slot ? DateOf(day->FDate) + TimeOf(slot->FTime) : 0;
    settings.RestTime = udRestTime->value();
    settings.Selection = cbMatches->currentIndex();
    settings.MaxMatchesPerDay = udMaxMatches->value();
    settings.MaxMatchesPerEvent = udMaxMatchesPerEvent->value();
    settings.EventMaxMatchesPeriod = SelectedPeriod();
    settings.MaxSinglesPerDay = udMaxSingles->value();
    settings.ForwardByes = chkForwardByes->isChecked();
    TDrawList draws;
    CheckedDraws(draws);
    TPlanRefusals refusals;
    if (FTournament) {
        TAutoPlan planner(FTournament, settings);
        planner.CollectPlanMatches(draws);
        if (planner.PlanMatchList->Count() > 0)
            ProgressBar1->SetMax(planner.PlanMatchList->Count());
        // The batch write reports its own progress on the same bar.
        TProgressUpdate saved;
        if (DM) {
            // The handler in place is remembered because the one set here captures this wizard and
            // must not stay behind when the run ends. Both the normal path and the catch block put
            // the old one back.
            saved = DM->OnDrawProgressUpdate();
            DM->SetOnDrawProgressUpdate([this](TDM*, int value, int max) {
                ProgressBar1->SetMax(max);
                ProgressBar1->SetPosition(value);
            });
        }
        try {
            ScheduledCount = planner.PlanMatches([this](int done, int) { ProgressBar1->SetPosition(done); });
        } catch (...) {
            // A failed run must leave the old handler and the normal cursor behind before the
            // exception goes on to the caller.
            if (DM)
                DM->SetOnDrawProgressUpdate(saved);
            SetScreenCursor(Qt::ArrowCursor);
            throw;
        }
        if (DM)
            DM->SetOnDrawProgressUpdate(saved);
        // The planner ends with this block, so its match list and refusals are copied out for the
        // report and for whoever reads PlanMatchList afterwards.
        PlanMatchList->Clear();
        for (TMatch* m : *planner.PlanMatchList)
            PlanMatchList->Add(m);
        refusals = planner.Refusals();
    }
    SetScreenCursor(Qt::ArrowCursor);
    if (FTournament)
        ReportResult(ScheduledCount, PlanMatchList->Count(), settings.StartFrom, refusals);
    // Comes after the report, so the message is shown while the wizard is still open.
    accept();
    return true;
}

// Chooses one of three messages: everything placed, nothing placed for lack of courts, or some
// matches left over.
void TfrmAutoPlan::ReportResult(int placed, int total, TDateTime from, const TPlanRefusals& refusals)
{
    const QString counted = QStringLiteral("%1 of %2 matches scheduled.").arg(placed).arg(total);
    // Also true for 0 of 0, which is why the text below looks at the total: 12 of 12 shows the
    // count alone, 0 of 0 adds the reason.
    if (placed == total) {
        // Nothing collected: the chosen draws hold no match the chosen kind of matches takes.
        const QString why =
            total == 0 ? QStringLiteral("\r\n\r\nThe chosen draws have no match without a time that can be played "
                                        "under \"%1\".")
                             .arg(cbMatches->currentText())
                       : QString();
        MessageDlg(counted + why, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Nothing placed because no court is offered from the start on: the message names the setting to change.
    const QString shortage = placed == 0 ? CourtShortageReason(*FTournament, nullptr, nullptr, from) : QString();
    if (!shortage.isEmpty()) {
        MessageDlg(counted + QStringLiteral("\r\n\r\n") + shortage, TMsgDlgType::mtError, mbOK);
        return;
    }
    // The planner's own findings follow: which limit, with the value used, kept the others from every time.
    QString text = counted + QStringLiteral("\r\n\r\nPlease change your settings and schedule again.");
    // The refusals may have no text, and then the message ends with the advice instead of trailing
    // blank lines.
    if (const QString why = refusals.Text(); !why.isEmpty())
        text += QStringLiteral("\r\n\r\n") + why;
    MessageDlg(text, TMsgDlgType::mtError, mbOK);
}
