/*
 * Plans the open matches of a round in memory and saves them on OK. Prepare fills the controls and
 * sorts the matches into lists that narrow step by step: RoundMatches is shown, AllowedMatches may
 * be planned, FilteredAllowedMatches is what the user kept, and ScheduledMatches is the order of
 * planning. A change of filter or order rebuilds ScheduledMatches and plans again, while a new
 * limit or grid position only plans again. Matches carry tentative values while the dialog is
 * open, so FTakenFrom remembers the court and location to give back. Two pickers at the end choose
 * the allowed courts and matches.
 */
#include "scheduling/ui/RoundPlanning.h"

#include "scheduling/ui/PlanWidgets.h"

#include "controls/CourtUsage.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanningBatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both numbers index the picture list given to the constructor. The first marks an ordinary
// location in the filter, the second the location that belongs to the draw being planned.
constexpr int RoundLocationImage = 49;
constexpr int RoundDrawLocationImage = 223;

// Reads back the object stored as an untyped pointer in column 0 of a row. The cast is unchecked,
// so T must be exactly the type that was stored there: TCourt in the courts picker, TDraw or
// TMatch in the matches picker, depending on the list.
template <class T> T* RoundItemObject(const QTreeWidgetItem* item)
{
    return static_cast<T*>(item->data(0, Qt::UserRole).value<void*>());
}

QPushButton* RoundButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Inside a dialog a push button is auto-default unless told otherwise and would take over the
    // Enter key when it has the focus. Switching that off leaves Enter to the OK button.
    button->setAutoDefault(false);
    return button;
}

// Gives an empty icon when there is no picture list or the index lies outside it, so callers can
// pass any index without checking first.
QIcon RoundPictureOf(const TImageList* images, int index)
{
    if (!images || index < 0 || index >= images->Count())
        return QIcon();
    return QIcon(images->Picture(index));
}

} // namespace

// ---- creation --------------------------------------------------------------------------------------

TfrmPlanRound::TfrmPlanRound(QWidget* AOwner, TImageList* Images)
    : QDialog(AOwner), RoundMatches(std::make_unique<TMatchList>()), AllowedMatches(std::make_unique<TMatchList>()),
      FilteredAllowedMatches(std::make_unique<TMatchList>()), ScheduledMatches(std::make_unique<TMatchList>()),
      AllowedCourts(std::make_unique<TCourtList>()), FImages(Images)
{
    setObjectName(QStringLiteral("frmPlanRound"));
    setWindowTitle(QStringLiteral("Planning"));
    // Held until the end of the constructor, because OrderChange, LimitChange and
    // CourtUsage1Change return at once while it is set.
    FLoading = true;
    TTournament* t = ::Tournament;

    auto* limits = new QFormLayout;
    udRestTime = UpDown(this, "udRestTime", 0, 2880, 5);
    limits->addRow(QStringLiteral("Rest time:"), udRestTime);
    udMaxMatchesPerTimeSlot = UpDown(this, "udMaxMatchesPerTimeSlot", 0, 100, 1);
    limits->addRow(QStringLiteral("Max matches per time slot:"), udMaxMatchesPerTimeSlot);
    udMaxMatches = UpDown(this, "udMaxMatches", 1, 99, 1);
    limits->addRow(QStringLiteral("Max matches per day:"), udMaxMatches);
    udMaxMatchesPerEvent = UpDown(this, "udMaxMatchesPerEvent", 1, 99, 1);
    cbEventMaxMatchPeriod = new QComboBox(this);
    cbEventMaxMatchPeriod->setObjectName(QStringLiteral("cbEventMaxMatchPeriod"));
    const struct {
        const char* Text;
        int Period;
    } periods[] = {{"Per day", empPerDay},        {"Per 2 days", empPer2Days},   {"Per week", empPerWeek},
                   {"Per 2 weeks", empPer2Weeks}, {"Per 3 weeks", empPer3Weeks}, {"Per 4 weeks", empPer4Weeks}};
    // The period value travels as item data, so SelectedPeriod reads the constant itself and does
    // not depend on the position of the line in the box.
    for (const auto& period : periods)
        cbEventMaxMatchPeriod->addItem(QLatin1String(period.Text), period.Period);
    cbEventMaxMatchPeriod->setCurrentIndex(0);
    auto* perEvent = new QHBoxLayout;
    perEvent->addWidget(udMaxMatchesPerEvent);
    perEvent->addWidget(cbEventMaxMatchPeriod);
    limits->addRow(QStringLiteral("Max matches per event:"), perEvent);
    udMaxSingles = UpDown(this, "udMaxSingles", 1, 99, 1);
    limits->addRow(QStringLiteral("Max singles per day:"), udMaxSingles);
    chkSkipByes = new QCheckBox(QStringLiteral("Skip matches with bye"), this);
    chkSkipByes->setObjectName(QStringLiteral("chkSkipByes"));
    limits->addRow(chkSkipByes);
    chkForwardByes = new QCheckBox(QStringLiteral("Forward byes"), this);
    chkForwardByes->setObjectName(QStringLiteral("chkForwardByes"));
    limits->addRow(chkForwardByes);
    chkAssignCourts = new QCheckBox(QStringLiteral("Auto Assign %1").arg(CourtTerms[2]), this);
    chkAssignCourts->setObjectName(QStringLiteral("chkAssignCourts"));
    limits->addRow(chkAssignCourts);
    chkReverseMatches = new QCheckBox(QStringLiteral("Reverse Matches"), this);
    chkReverseMatches->setObjectName(QStringLiteral("chkReverseMatches"));
    limits->addRow(chkReverseMatches);
    cbCourt = new QComboBox(this);
    cbCourt->setObjectName(QStringLiteral("cbCourt"));
    limits->addRow(QStringLiteral("Start %1:").arg(CourtTerms[1]), cbCourt);
    cbLocationFilter = new TOrvaneComboBoxEx(this);
    cbLocationFilter->setObjectName(QStringLiteral("cbLocationFilter"));
    limits->addRow(QStringLiteral("Location-filter:"), cbLocationFilter);
    cbCourtFilter = new TOrvaneComboBoxEx(this);
    cbCourtFilter->setObjectName(QStringLiteral("cbCourtFilter"));
    limits->addRow(QStringLiteral("%1-filter:").arg(CourtTerms[0]), cbCourtFilter);
    BtnSelectCourts = RoundButton(this, "BtnSelectCourts", QStringLiteral("<All %1>").arg(CourtTerms[2]));
    limits->addRow(CourtTerms[2] + QLatin1Char(':'), BtnSelectCourts);
    btnMatchFilter = RoundButton(this, "btnMatchFilter", QStringLiteral("Filter"));
    limits->addRow(btnMatchFilter);

    // The legend in the usage grid's own colours.
    CourtUsage1 = new TCourtUsage(this);
    CourtUsage1->setObjectName(QStringLiteral("CourtUsage1"));
    auto* legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("Available %1:").arg(CourtTerms[2]), this), 0, 0, 1, 2);
    const struct {
        TColor Colour;
        QString Text;
    } legendItems[] = {{CourtUsage1->ColorNoCourts(), QStringLiteral("No %1").arg(CourtTerms[3])},
                       {CourtUsage1->ColorCourtsBusy(), QStringLiteral("No available %1").arg(CourtTerms[3])},
                       {CourtUsage1->ColorCurrentSchedule(), QStringLiteral("Current scheduled time")}};
    // Row 0 holds the heading. Each entry uses the same row for its swatch and its text, and the
    // increment on the second widget moves to the next row.
    int row = 1;
    for (const auto& entry : legendItems) {
        legend->addWidget(Swatch(this, entry.Colour), row, 0);
        legend->addWidget(new QLabel(entry.Text, this), row++, 1);
    }
    legend->setColumnStretch(1, 1);

    lvMatch = new QTreeWidget(this);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    lvMatch->setRootIsDecorated(false);
    lvMatch->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMatch->setHeaderLabels({QString(), QStringLiteral("Team 1"), QStringLiteral("Team 2"), QStringLiteral("Time"),
                              CourtTerms[0]});
    const int widths[] = {24, 180, 180, 160, 120};
    for (int c = 0; c < 5; ++c)
        lvMatch->setColumnWidth(c, widths[c]);
    lblMatches = new QLabel(this);
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    btn1 = RoundButton(this, "btn1", QString());
    btn1->setVisible(false);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = RoundButton(this, "Button2", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMatches, 1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* left = new QVBoxLayout;
    left->addLayout(limits);
    left->addLayout(legend);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(CourtUsage1, 1);
    right->addWidget(lvMatch, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The filters.
    cbLocationFilter->BeginUpdate();
    // The null object stands for no location filter: SelectedLocation then returns null, and
    // FillStartCourts offers the courts of the whole tournament.
    cbLocationFilter->addItem(QStringLiteral("<All>"), Pointer(nullptr));
    if (t)
        for (TLocation* location : *t->Locations)
            cbLocationFilter->addItem(Picture(RoundLocationImage),
                                      location->FName + QLatin1Char(' ') +
                                          QStringLiteral("(%1 %2)").arg(location->FCourts->Count()).arg(CourtTerms[3]),
                                      Pointer(location));
    cbLocationFilter->SetSorted(true);
    cbLocationFilter->EndUpdate();
    // The box has been sorted by now, so the line for all locations is looked up by its null
    // object and not by its position.
    cbLocationFilter->setCurrentIndex(IndexOfObject<TLocation>(cbLocationFilter, nullptr));

    resize(1000, 700);
    // The dialog never runs off the screen's bottom.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (height() > screen->availableGeometry().height())
            resize(width(), screen->availableGeometry().height());

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn1, &QPushButton::clicked, this, [this] { CourtUsage1->GotoFirstAvailableTime(); });
    connect(BtnSelectCourts, &QPushButton::clicked, this, [this] { BtnSelectCourtsClick(); });
    connect(btnMatchFilter, &QPushButton::clicked, this, [this] { btnMatchFilterClick(); });
    // The clicked signal comes from the user and not from setChecked, so LoadSettings and
    // UpdateCourtsButton can set these boxes without starting a plan. The box for forwarding byes
    // is not connected here because it has no effect until OK.
    for (QCheckBox* box : {chkSkipByes, chkAssignCourts, chkReverseMatches})
        connect(box, &QCheckBox::clicked, this, [this] { OrderChange(); });
    // The activated signal is sent for a choice by the user only, so FillStartCourts can clear and
    // refill this box without planning on each step.
    connect(cbCourt, &QComboBox::activated, this, [this] { OrderChange(); });
    // Unlike clicked and activated, valueChanged is also sent when code sets the value.
    // FEditsAttached stays false until the dialog is shown, so the values loaded by Prepare
    // beforehand do not each plan the round.
    for (QSpinBox* box : {udRestTime, udMaxMatchesPerTimeSlot, udMaxMatches, udMaxMatchesPerEvent, udMaxSingles})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (FEditsAttached)
                LimitChange();
        });
    connect(cbEventMaxMatchPeriod, &QComboBox::activated, this, [this] {
        if (FEditsAttached)
            LimitChange();
    });
    cbLocationFilter->OnChange = [this](TOrvaneComboBoxEx*) { cbLocationFilterChange(); };
    cbCourtFilter->OnChange = [this](TOrvaneComboBoxEx*) { cbCourtFilterChange(); };
    CourtUsage1->OnChange = [this](QWidget*) { CourtUsage1Change(); };
    FLoading = false;
}

// The matches are written to here, so they must outlive the dialog.
TfrmPlanRound::~TfrmPlanRound()
{
    // Tentative times left no trace as former times; from now on changes keep them again.
    for (TMatch* m : *RoundMatches)
        m->FUpdatePreviousPlayTime = true;
}

QIcon TfrmPlanRound::Picture(int index) const
{
    return RoundPictureOf(FImages, index);
}

// Call this before showing the dialog. The order counts: the settings come first because every
// plan reads the limits, the grid needs its tournament before SetMatch gives it a location, and
// the grid looks for its first available time once the order of matches is built. BeginUpdate and
// EndUpdate on the grid enclose it all; LoadSettings nests its own pair inside.
void TfrmPlanRound::Prepare(TMatch* aMatch, const TMatchList& Matches, int aPlanType)
{
    CourtUsage1->BeginUpdate();
    LoadSettings();
    PlanType = aPlanType;
    CourtUsage1->SetTournament(aMatch ? aMatch->GetTournament() : ::Tournament);
    SetMatch(aMatch);
    SetMatchList(Matches);
    CourtUsage1->GotoFirstAvailableTime();
    CourtUsage1->EndUpdate();
}

void TfrmPlanRound::LoadSettings()
{
    CourtUsage1->BeginUpdate();
    udMaxMatchesPerTimeSlot->setValue(ReadSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), 0));
    udRestTime->setValue(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 150));
    chkSkipByes->setChecked(ReadSettingBool(QStringLiteral("RoundPlanningSkipByes"), true));
    chkForwardByes->setChecked(ReadSettingBool(QStringLiteral("RoundPlanningForwardByes"), true));
    chkAssignCourts->setChecked(ReadSettingBool(QStringLiteral("RoundPlanningAssignCourts"), false));
    const TTournament* t = ::Tournament;
    int period = empPerDay;
    // When the tournament remembers its limits they are taken from it, and Button1Click writes
    // them back under the same condition. Otherwise the defaults apply, with the singles limit
    // starting from the same default as the limit per event.
    if (t && t->FRememberMaxMatches) {
        udMaxMatches->setValue(t->FMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(t->FMaxMatchesPerEventPerDay);
        udMaxSingles->setValue(t->FMaxSinglesPerDay);
        period = t->FEventMaxMatchesPeriod;
    } else {
        udMaxMatches->setValue(DefaultMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(DefaultMaxMatchesPerEventDay);
        udMaxSingles->setValue(DefaultMaxMatchesPerEventDay);
    }
    // A period that is not among the six lines gives index -1, which leaves the box without a
    // selection; SelectedPeriod then returns -1 as well.
    cbEventMaxMatchPeriod->setCurrentIndex(cbEventMaxMatchPeriod->findData(period));
    CourtUsage1->EndUpdate();
}

// ---- the match and the round -----------------------------------------------------------------------

void TfrmPlanRound::SetMatch(TMatch* aMatch)
{
    Match = aMatch;
    TDraw* draw = aMatch ? aMatch->FDraw : nullptr;
    setWindowTitle(QStringLiteral("Planning %1 - %2")
                       .arg(draw ? draw->DrawName() : QString(), aMatch ? aMatch->FRoundName : QString()));
    const int location = IndexOfObject<TLocation>(cbLocationFilter, draw ? draw->FLocation : nullptr);
    cbLocationFilter->setCurrentIndex(location >= 0 ? location : 0);
    cbLocationFilterChange();
    const int court = IndexOfObject<TCourt>(cbCourtFilter, draw ? draw->FCourt : nullptr);
    cbCourtFilter->setCurrentIndex(court >= 0 ? court : 0);
    cbCourtFilterChange();
    // A draw with its own court starts with that court as the only allowed one. An empty list
    // means there is no restriction, and PlanOneMatch then passes null to the engine.
    AllowedCourts->Clear();
    if (draw && draw->FCourt)
        AllowedCourts->Add(draw->FCourt);
    UpdateCourtsButton();
    if (draw && draw->FLocation) {
        const int own = IndexOfObject(cbLocationFilter, draw->FLocation);
        if (own > 0)
            cbLocationFilter->setItemIcon(own, Picture(RoundDrawLocationImage));
    }
}

// Sorts the round into the lists and builds the order, but does not plan by itself. The matches
// must still have their real values here, since the test for a free match and the values kept in
// FTakenFrom are both read from them.
void TfrmPlanRound::SetMatchList(const TMatchList& Matches)
{
    RoundMatches->Clear();
    AllowedMatches->Clear();
    FilteredAllowedMatches->Clear();
    for (TMatch* m : Matches) {
        RoundMatches->Add(m);
        // Planning sets and clears times many times over while the user tries settings. With this
        // off, those trial times are not kept as former times; the destructor switches it on
        // again.
        m->FUpdatePreviousPlayTime = false;
        // A match with a winner or a time stays out of the planning and is merely shown, in grey.
        // This is also why GiveBack can restore the time as a plain 0: no other value can have
        // been there before.
        if (m->FWinner == wnNone && m->FPlayTime == 0) {
            AllowedMatches->Add(m);
            FilteredAllowedMatches->Add(m);
            // Planning takes the court and location away: what a match gets back when it ends unplanned.
            FTakenFrom.emplace(m, TTakenFrom{m->FCourt, m->FLocation});
        }
    }
    BuildScheduledMatches();
}

// Undoes the planning of one match in memory, without saving. The time goes back to 0 and the
// court and location to those in FTakenFrom; a match without an entry there ends with neither.
void TfrmPlanRound::GiveBack(TMatch* aMatch)
{
    aMatch->SetPlayTime(0);
    const auto taken = FTakenFrom.find(aMatch);
    aMatch->SetCourt(taken != FTakenFrom.end() ? taken->second.Court : nullptr);
    aMatch->SetLocation(taken != FTakenFrom.end() ? taken->second.Location : nullptr);
}

// Rebuilds the planning order from the filtered matches and the two order boxes. It leaves the
// matches without tentative times, so callers that want a result follow it with
// PlanScheduledMatches.
void TfrmPlanRound::BuildScheduledMatches()
{
    // A match that leaves the order is no longer taken: it has its own court and location again.
    for (TMatch* m : *ScheduledMatches)
        GiveBack(m);
    ScheduledMatches->Clear();
    const int count = FilteredAllowedMatches->Count();
    const bool reverse = chkReverseMatches->isChecked();
    for (int i = 0; i < count; ++i) {
        // Reversed, the index runs from the back: with 4 matches, i = 0 takes match 3 and i = 3
        // takes match 0.
        TMatch* m = FilteredAllowedMatches->Get(reverse ? count - 1 - i : i);
        if (chkSkipByes->isChecked() && !m->IsPlayable())
            continue;
        ScheduledMatches->Add(m);
    }
}

// Empties all matches of the order before the first is planned again. Otherwise the times and
// courts of the previous run would still be set on the later matches while the earlier ones look
// for a place.
void TfrmPlanRound::ClearScheduledTimes()
{
    for (TMatch* m : *ScheduledMatches) {
        m->SetPlayTime(0);
        m->SetCourt(nullptr);
        m->SetLocation(nullptr);
    }
    CourtUsage1->Recalculate();
}

// Plans the whole order from scratch, one match after the other. Each result is set on the match
// at once, so the following matches are planned with it in place, and the order of
// ScheduledMatches decides who chooses first. Afterwards the list, the grid and the summary line
// are refreshed from the outcome.
void TfrmPlanRound::PlanScheduledMatches()
{
    SetScreenCursor(Qt::WaitCursor);
    ClearScheduledTimes();
    PlannedCount = 0;
    UnplannedCount = 0;
    for (TMatch* m : *ScheduledMatches) {
        if (PlanOneMatch(m)) {
            ++PlannedCount;
        } else {
            ++UnplannedCount;
            // An unplanned match keeps nothing of the planning: its own court and location come back (a day
            // chosen without a slot still gives the day's date).
            const auto taken = FTakenFrom.find(m);
            if (taken != FTakenFrom.end()) {
                m->SetCourt(taken->second.Court);
                m->SetLocation(taken->second.Location);
            }
        }
    }
    FillMatchList();
    // The grid gets its own copy of the order and must recalculate after it is filled, as the
    // recalculation in ClearScheduledTimes ran when the matches had no times.
    CourtUsage1->ScheduledMatches.Clear();
    for (TMatch* m : *ScheduledMatches)
        CourtUsage1->ScheduledMatches.Add(m);
    CourtUsage1->Recalculate();
    SetScreenCursor(Qt::ArrowCursor);

    QString text = QStringLiteral("Scheduled: %1 matches.").arg(PlannedCount);
    QFont font = lblMatches->font();
    QPalette palette = lblMatches->palette();
    if (UnplannedCount == 0) {
        font.setBold(false);
        palette.setColor(QPalette::WindowText, Qt::black);
    } else {
        text += QLatin1Char(' ') +
                QStringLiteral("%1 matches could not be scheduled with the current settings.").arg(UnplannedCount);
        font.setBold(true);
        palette.setColor(QPalette::WindowText, Qt::red);
    }
    lblMatches->setText(text);
    lblMatches->setFont(font);
    lblMatches->setPalette(palette);
}

// Looks for the first slot for one match with a fresh engine, starting at the grid's chosen day
// and slot, and sets the time and possibly a court or location on the match. True means a time was
// found. False leaves the match without a time, except when a day is chosen without a slot.
bool TfrmPlanRound::PlanOneMatch(TMatch* aMatch)
{
    TTournamentDay* day = CourtUsage1->TournamentDay();
    TTournamenttime* slot = CourtUsage1->TournamentTime();
    if (day && !slot) {
        // The match gets the bare date but still counts as not scheduled. Because its time is no
        // longer 0, FillMatchList shows the date and not the red text, and Button1Click saves it.
        aMatch->SetPlayTime(DateOf(day->FDate));
        return false;
    }
    TTournament* t = aMatch->GetTournament();
    if (!t)
        return false;
    TLocation* location = SelectedLocation();
    TCourt* filterCourt = SelectedFilterCourt();

    // The planning grid of this step would only forward to its engine: the engine alone does.
    TPlanEngine engine;
    // The settings are all handed over between setting this flag and clearing it again; the search
    // starts only after that.
    engine.FInitPlanning = true;
    engine.SetTournament(t);
    engine.SetMatch(aMatch);
    engine.SetLocation(location);
    engine.SetCourt(filterCourt);
    engine.FMaxMatchesPerTimeSlotType = PlanType == 1 ? 1 : 0;
    // The allowed courts are passed as null when none are picked, so an empty list is never taken
    // for a choice of zero courts.
    engine.UpdatePlanCourts(location, filterCourt, AllowedCourts->Count() > 0 ? AllowedCourts.get() : nullptr);
    // The search starts no earlier than the date of the chosen day joined with the time of the
    // chosen slot. With no day chosen the bound is 0.
    engine.SetMatchNotBefore(day && slot ? DateOf(day->FDate) + TimeOf(slot->FTime) : 0);
    // With a single court selected in the filter, the limit per time slot from the spin box is not
    // used and 0 is passed.
    engine.FMaxMatchesPerTimeSlot = filterCourt ? 0 : udMaxMatchesPerTimeSlot->value();
    engine.SetRestTime(udRestTime->value());
    engine.SetMaxMatchesPerDay(udMaxMatches->value());
    engine.SetMaxMatchesPerEvent(udMaxMatchesPerEvent->value());
    engine.SetEventMaxMatchesPeriod(SelectedPeriod());
    engine.SetMaxSinglesPerDay(udMaxSingles->value());
    engine.FInitPlanning = false;
    // Both tests are needed: the search must find a time, and the engine must also accept the
    // resulting plan. If either fails, the match keeps the time 0 it got from ClearScheduledTimes.
    if (!engine.GotoFirstAvailableTime() || !engine.PlanningValid())
        return false;
    const TTournamentDay* chosenDay = engine.GetTournamentDay();
    const TTournamenttime* chosenSlot = engine.GetTournamentTime();
    aMatch->SetPlayTime(DateOf(chosenDay->FDate) + (chosenSlot ? TimeOf(chosenSlot->FTime) : 0));

    if (chkAssignCourts->isChecked()) {
        // The rotation from the start court to the last, then from the first; the same for every match, so
        // that matches at one time fill the courts in that order.
        TCourtList rotation;
        // The first line of the box is the one for no court and has a null object, which the loop
        // skips. With the lines none, A, B, C and B chosen, start is 2, the indexes run 2, 3, 0,
        // 1, and the rotation is B, C, A. With none chosen they run 0, 1, 2, 3 and give A, B, C.
        // The maximum turns the -1 of a box without a selection into 0.
        const int start = std::max(cbCourt->currentIndex(), 0);
        for (int i = 0; i < cbCourt->count(); ++i) {
            TCourt* court = ObjectAt<TCourt>(cbCourt, (start + i) % cbCourt->count());
            if (!court || rotation.Contains(court))
                continue;
            if (AllowedCourts->Count() > 0 && !AllowedCourts->Contains(court))
                continue;
            rotation.Add(court);
        }
        // The first court that is both open and unoccupied at the found time is taken. If there is
        // none, the match keeps its time without a court and still counts as scheduled.
        for (TCourt* court : rotation)
            if (court->Available(aMatch->FPlayTime) && !court->Busy(aMatch->FPlayTime)) {
                aMatch->SetCourt(court);
                break;
            }
    } else if (location) {
        // Without automatic courts, the selected location is all the place a match gets, and the
        // list shows it in square brackets.
        aMatch->SetLocation(location);
    }
    return true;
}

// ---- filters, courts and matches -------------------------------------------------------------------

TLocation* TfrmPlanRound::SelectedLocation() const
{
    return ObjectAt<TLocation>(cbLocationFilter, cbLocationFilter->currentIndex());
}

TCourt* TfrmPlanRound::SelectedFilterCourt() const
{
    return ObjectAt<TCourt>(cbCourtFilter, cbCourtFilter->currentIndex());
}

// Returns the period constant of the chosen line, or -1 when no line is selected.
int TfrmPlanRound::SelectedPeriod() const
{
    const QVariant data = cbEventMaxMatchPeriod->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// FillCourtFilter ends in cbCourtFilterChange, so the round is already planned once before the
// grid is told of the new location. The grid is then updated and the order built and planned
// again.
void TfrmPlanRound::cbLocationFilterChange()
{
    FillCourtFilter();
    CourtUsage1->SetLocation(SelectedLocation());
    CourtUsage1->UpdatePlanCourts(SelectedLocation(), SelectedFilterCourt());
    BuildScheduledMatches();
    PlanScheduledMatches();
}

void TfrmPlanRound::FillCourtFilter()
{
    TTournament* t = ::Tournament;
    // The handler is taken off while the box is refilled, so intermediate selections do not plan
    // the round, and is then called once by hand. The explicit null is needed because a moved-from
    // callable need not be empty.
    const auto handler = std::move(cbCourtFilter->OnChange);
    cbCourtFilter->OnChange = nullptr;
    FillCourtFilterItems(cbCourtFilter, SelectedLocation(), t, Picture(SportCourtImage));
    cbCourtFilter->OnChange = handler;
    cbCourtFilterChange();
}

void TfrmPlanRound::cbCourtFilterChange()
{
    FillStartCourts();
    CourtUsage1->UpdatePlanCourts(SelectedLocation(), SelectedFilterCourt());
    BuildScheduledMatches();
    PlanScheduledMatches();
}

// Offers the courts that the filters leave: the filtered court alone, else those of the location,
// else all of the tournament. In the last case full names are used, as courts of several locations
// stand together. Refilling always sets the start court back to none, so the user's choice does
// not survive a filter change.
void TfrmPlanRound::FillStartCourts()
{
    TTournament* t = ::Tournament;
    cbCourt->clear();
    cbCourt->addItem(QStringLiteral("<None>"), Pointer(nullptr));
    cbCourt->setCurrentIndex(0);
    if (TCourt* court = SelectedFilterCourt())
        cbCourt->addItem(Picture(SportCourtImage), court->FName, Pointer(court));
    else if (TLocation* location = SelectedLocation())
        for (TCourt* court : *location->FCourts)
            cbCourt->addItem(Picture(SportCourtImage), court->FName, Pointer(court));
    else if (t)
        for (TCourt* court : *t->Courts)
            cbCourt->addItem(Picture(SportCourtImage), court->FullName(), Pointer(court));
}

void TfrmPlanRound::UpdateCourtsButton()
{
    QStringList names;
    for (const TCourt* court : *AllowedCourts)
        names << court->FName;
    BtnSelectCourts->setText(names.isEmpty() ? QStringLiteral("<All %1>").arg(CourtTerms[2])
                                             : names.join(QStringLiteral(", ")));
    // Picking courts makes sense only if they are assigned, so the box is ticked and locked. When
    // the choice is emptied the box is unlocked but stays ticked. Ticking it here sends no clicked
    // signal, so the caller has to plan afterwards.
    if (AllowedCourts->Count() > 0) {
        chkAssignCourts->setChecked(true);
        chkAssignCourts->setEnabled(false);
    } else {
        chkAssignCourts->setEnabled(true);
    }
}

void TfrmPlanRound::BtnSelectCourtsClick()
{
    TfrmSelectCourts dialog(this, FImages);
    // The picker works on its own copy of the list, so Cancel leaves AllowedCourts untouched.
    for (TCourt* court : *AllowedCourts)
        dialog.CourtList->Add(court);
    dialog.FillCourts(Match ? Match->GetTournament() : ::Tournament);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Accepting with no court ticked empties the list, which again means all courts.
    AllowedCourts->Clear();
    for (TCourt* court : *dialog.CourtList)
        AllowedCourts->Add(court);
    UpdateCourtsButton();
    // The start box is not narrowed to the picked courts; PlanOneMatch leaves out the others when
    // it builds the rotation.
    FillStartCourts();
    BuildScheduledMatches();
    PlanScheduledMatches();
}

void TfrmPlanRound::btnMatchFilterClick()
{
    TfrmSelectRoundMatches dialog(this, FImages);
    dialog.SetMatches(*AllowedMatches, *FilteredAllowedMatches);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FilteredAllowedMatches->Clear();
    for (TMatch* m : *dialog.SelectedMatchList)
        FilteredAllowedMatches->Add(m);
    // The caption shows when matches are left out: 3 kept of 8 gives "Filter 3/8", and keeping all
    // 8 gives plain "Filter".
    btnMatchFilter->setText(FilteredAllowedMatches->Count() == AllowedMatches->Count()
                                ? QStringLiteral("Filter")
                                : QStringLiteral("Filter") + QStringLiteral(" %1/%2")
                                                                 .arg(FilteredAllowedMatches->Count())
                                                                 .arg(AllowedMatches->Count()));
    // Rebuilding gives the matches that were filtered out their own court and location back before
    // the rest are planned.
    BuildScheduledMatches();
    PlanScheduledMatches();
}

// For changes that alter which matches are planned or in what sequence. LimitChange is the lighter
// counterpart: it keeps the order and only plans again.
void TfrmPlanRound::OrderChange()
{
    if (FLoading)
        return;
    BuildScheduledMatches();
    PlanScheduledMatches();
}

void TfrmPlanRound::LimitChange()
{
    if (FLoading)
        return;
    PlanScheduledMatches();
}

void TfrmPlanRound::CourtUsage1Change()
{
    if (FLoading)
        return;
    PlanScheduledMatches();
}

// ---- the list --------------------------------------------------------------------------------------

void TfrmPlanRound::FillMatchList()
{
    lvMatch->setUpdatesEnabled(false);
    lvMatch->clear();
    for (TMatch* m : *RoundMatches) {
        const bool inOrder = ScheduledMatches->Contains(m);
        QString time;
        if (!inOrder)
            time = m->FPlayTime != 0 ? QStringLiteral("(%1)").arg(DateTimeToDisplayText(m->FPlayTime)) : QString();
        else
            time = m->FPlayTime != 0 ? DateTimeToDisplayText(m->FPlayTime) : QStringLiteral("Not Scheduled");
        QString place;
        if (m->FCourt)
            place = m->FCourt->FullName();
        else if (m->FLocation)
            place = QStringLiteral("[%1]").arg(m->FLocation->FName);
        auto* item = new QTreeWidgetItem(
            lvMatch, {QString(), m->Team1(false, false, false), m->Team2(false, false, false), time, place});
        item->setIcon(0, Picture(SportMatchImage));
        item->setData(0, Qt::UserRole, Pointer(m));
        if (!inOrder) {
            item->setForeground(3, QColor(Qt::gray));
        } else if (m->FPlayTime == 0) {
            item->setForeground(3, QColor(Qt::red));
            QFont bold = item->font(3);
            bold.setBold(true);
            item->setFont(3, bold);
        }
    }
    lvMatch->setUpdatesEnabled(true);
}

// ---- confirming and closing ------------------------------------------------------------------------

void TfrmPlanRound::Button1Click()
{
    WriteSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), udMaxMatchesPerTimeSlot->value());
    WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), udRestTime->value());
    WriteSettingBool(QStringLiteral("RoundPlanningSkipByes"), chkSkipByes->isChecked());
    WriteSettingBool(QStringLiteral("RoundPlanningForwardByes"), chkForwardByes->isChecked());
    WriteSettingBool(QStringLiteral("RoundPlanningAssignCourts"), chkAssignCourts->isChecked());
    TTournament* t = Match ? Match->GetTournament() : ::Tournament;
    if (t && t->FRememberMaxMatches) {
        t->FMaxMatchesPerDay = udMaxMatches->value();
        t->FMaxMatchesPerEventPerDay = udMaxMatchesPerEvent->value();
        t->FEventMaxMatchesPeriod = SelectedPeriod();
        t->FMaxSinglesPerDay = udMaxSingles->value();
        WriteSettingInteger(QStringLiteral("MaxMatchesPerDay"), t->FMaxMatchesPerDay);
        WriteSettingInteger(QStringLiteral("MaxMatchesPerEvent"), t->FMaxMatchesPerEventPerDay);
        WriteSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), t->FEventMaxMatchesPeriod);
        WriteSettingInteger(QStringLiteral("MaxSinglesPerDay"), t->FMaxSinglesPerDay);
    }
    if (t) {
        SetScreenCursor(Qt::WaitCursor);
        try {
            // All saves run inside one planning batch. The order number is calculated before each
            // save so that the saved match carries it. Matches that found no time are saved too,
            // with the court and location they got back.
            RunInPlanningBatch(t, [this] {
                TMatch* first = nullptr;
                for (TMatch* m : *ScheduledMatches) {
                    m->CalculateMatchOrder();
                    m->Save();
                    MoveTwinWithMatch(m);
                    if (!first && m->FPlayTime != 0)
                        first = m;
                }
                // The event's status is updated once, after all saves, through the first match in
                // the order that has a time. If none has one, the status is left alone.
                if (first && first->FDraw && first->FDraw->FEvent)
                    first->FDraw->FEvent->UpdateStatus();
            });
        } catch (...) {
            // The wait cursor is removed before the exception goes on. accept is then not reached,
            // so the dialog does not close as confirmed.
            SetScreenCursor(Qt::ArrowCursor);
            throw;
        }
        SetScreenCursor(Qt::ArrowCursor);
    }
    // This goes through the filtered matches and not the planned order, so matches dropped from
    // the order by the skip box are reached as well.
    if (chkForwardByes->isChecked())
        for (TMatch* m : *FilteredAllowedMatches)
            if (m->IsMatch())
                m->ForwardBye();
    accept();
}

// Cancel, Escape and the window's close button all arrive here through reject, so this is the one
// place that undoes the tentative planning. It covers AllowedMatches and not just the current
// order, which also takes in matches that a filter or the skip box has removed.
void TfrmPlanRound::done(int r)
{
    if (r != QDialog::Accepted) {
        // Every match taken goes back as it was: no time, and its own court and location.
        for (TMatch* m : *AllowedMatches)
            GiveBack(m);
        CourtUsage1->ScheduledMatches.Clear();
    }
    QDialog::done(r);
}

void TfrmPlanRound::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnMainForm(this);
    // From here on the limit boxes react. Setting it earlier would plan the round for each value
    // that LoadSettings puts in.
    FEditsAttached = true;
}

// ---- the courts picker -----------------------------------------------------------------------------

TfrmSelectCourts::TfrmSelectCourts(QWidget* AOwner, TImageList* Images)
    : QDialog(AOwner), CourtList(std::make_unique<TCourtList>()), FImages(Images)
{
    setObjectName(QStringLiteral("frmSelectCourts"));
    setWindowTitle(QStringLiteral("Select %1").arg(CourtTerms[2]));
    lvCourts = new QTreeWidget(this);
    lvCourts->setObjectName(QStringLiteral("lvCourts"));
    lvCourts->setRootIsDecorated(false);
    lvCourts->setHeaderLabels({CourtTerms[0]});
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = RoundButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvCourts, 1);
    layout->addLayout(buttons);
    resize(300, 400);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvCourts, &QTreeWidget::itemDoubleClicked, this, [this] { btnOKClick(); });
}

TfrmSelectCourts::~TfrmSelectCourts() = default;

// CourtList serves both ways: the caller fills it before this call, and its courts start ticked.
// Without a tournament the list stays empty.
void TfrmSelectCourts::FillCourts(TTournament* aTournament)
{
    lvCourts->clear();
    if (!aTournament)
        return;
    for (TCourt* court : *aTournament->Courts) {
        auto* item = new QTreeWidgetItem(lvCourts, {court->FullName()});
        item->setIcon(0, RoundPictureOf(FImages, SportCourtImage));
        item->setData(0, Qt::UserRole, Pointer(court));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, CourtList->Contains(court) ? Qt::Checked : Qt::Unchecked);
    }
}

// Replaces CourtList by the ticked courts, in the tournament's order and not in the order of
// ticking. A double click on a row ends here as well.
void TfrmSelectCourts::btnOKClick()
{
    CourtList->Clear();
    for (int i = 0; i < lvCourts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvCourts->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            CourtList->Add(RoundItemObject<TCourt>(item));
    }
    accept();
}

// ---- the matches picker ----------------------------------------------------------------------------

TfrmSelectRoundMatches::TfrmSelectRoundMatches(QWidget* AOwner, TImageList* Images)
    : QDialog(AOwner), DrawList(std::make_unique<TDrawList>()), SelectedMatchList(std::make_unique<TMatchList>()),
      FImages(Images)
{
    setObjectName(QStringLiteral("frmSelectRoundMatches"));
    setWindowTitle(QStringLiteral("Select Matches"));
    lvDraws = new QTreeWidget(this);
    lvDraws->setObjectName(QStringLiteral("lvDraws"));
    lvDraws->setRootIsDecorated(false);
    lvDraws->setHeaderLabels({QString(), QStringLiteral("Draw")});
    lvMatches = new QTreeWidget(this);
    lvMatches->setObjectName(QStringLiteral("lvMatches"));
    lvMatches->setRootIsDecorated(false);
    lvMatches->setHeaderLabels({QString(), QStringLiteral("Draw"), QStringLiteral("Team 1"), QStringLiteral("Team 2")});
    btnAll = RoundButton(this, "btnAll", QStringLiteral("All"));
    btnNone = RoundButton(this, "btnNone", QStringLiteral("None"));
    btnTopHalf = RoundButton(this, "btnTopHalf", QStringLiteral("Top half"));
    btnBottomHalf = RoundButton(this, "btnBottomHalf", QStringLiteral("Bottom half"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = RoundButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAll, btnNone, btnTopHalf, btnBottomHalf})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvDraws, 1);
    lists->addWidget(lvMatches, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(700, 450);
    connect(btnAll, &QPushButton::clicked, this, [this] { btnAllClick(); });
    connect(btnNone, &QPushButton::clicked, this, [this] { btnNoneClick(); });
    connect(btnTopHalf, &QPushButton::clicked, this, [this] { btnTopHalfClick(); });
    connect(btnBottomHalf, &QPushButton::clicked, this, [this] { btnBottomHalfClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking a box by code sends itemChanged too, so each bulk change has to run between
    // BeginUpdate and EndUpdate or the caption is counted again for every row.
    connect(lvMatches, &QTreeWidget::itemChanged, this, [this] { UpdateCaption(); });
    connect(lvDraws, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { DrawItemChanged(item); });
}

TfrmSelectRoundMatches::~TfrmSelectRoundMatches() = default;

// Fills the picker with one row per match of All and ticks those in Selected. It runs inside an
// update bracket, because setting the check states would otherwise call the change handlers on
// half-filled lists.
void TfrmSelectRoundMatches::SetMatches(const TMatchList& All, const TMatchList& Selected)
{
    BeginUpdate();
    lvMatches->clear();
    lvDraws->clear();
    DrawList->Clear();
    for (TMatch* m : All) {
        auto* item = new QTreeWidgetItem(lvMatches, {QString(), m->FDraw ? m->FDraw->DrawName() : QString(),
                                                     m->Team1(false, false, false), m->Team2(false, false, false)});
        item->setIcon(0, RoundPictureOf(FImages, SportMatchImage));
        item->setData(0, Qt::UserRole, Pointer(m));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // Collects each draw once, however many of its matches are listed. Matches without a draw
        // add nothing.
        if (m->FDraw && !DrawList->Contains(m->FDraw))
            DrawList->Add(m->FDraw);
    }
    for (int i = 0; i < lvMatches->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvMatches->topLevelItem(i);
        if (Selected.Contains(RoundItemObject<TMatch>(item)))
            item->setCheckState(0, Qt::Checked);
    }
    // Ticking by draw is of use only when there is something to choose between; with a single draw
    // the list is hidden and stays empty.
    if (DrawList->Count() >= 2) {
        for (TDraw* draw : *DrawList) {
            auto* item = new QTreeWidgetItem(lvDraws, {QString(), draw->DrawName()});
            item->setData(0, Qt::UserRole, Pointer(draw));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        }
        lvDraws->setVisible(true);
    } else {
        lvDraws->setVisible(false);
    }
    EndUpdate();
}

// Brackets can be nested. Only the outermost end brings the counter to 0 and refreshes the
// caption, so each BeginUpdate needs exactly one EndUpdate.
void TfrmSelectRoundMatches::EndUpdate()
{
    if (--FUpdateCount == 0)
        UpdateCaption();
}

int TfrmSelectRoundMatches::CheckedCount() const
{
    int count = 0;
    for (int i = 0; i < lvMatches->topLevelItemCount(); ++i)
        count += lvMatches->topLevelItem(i)->checkState(0) == Qt::Checked;
    return count;
}

void TfrmSelectRoundMatches::UpdateCaption()
{
    if (FUpdateCount > 0)
        return;
    setWindowTitle(QStringLiteral("Select Matches") +
                   QStringLiteral(" (%1 of %2)").arg(CheckedCount()).arg(lvMatches->topLevelItemCount()));
}

// Copies the state of a draw's box to all its matches. It works in this direction only: ticking a
// single match does not change the box of its draw. A match without a draw is never affected, as
// the draws in the list are not null.
void TfrmSelectRoundMatches::DrawItemChanged(QTreeWidgetItem* item)
{
    if (FUpdateCount > 0)
        return;
    const TDraw* draw = RoundItemObject<TDraw>(item);
    const Qt::CheckState state = item->checkState(0);
    BeginUpdate();
    for (int i = 0; i < lvMatches->topLevelItemCount(); ++i) {
        QTreeWidgetItem* match = lvMatches->topLevelItem(i);
        if (RoundItemObject<TMatch>(match)->FDraw == draw)
            match->setCheckState(0, state);
    }
    EndUpdate();
}

void TfrmSelectRoundMatches::btnAllClick()
{
    BeginUpdate();
    // Both lists are set so that the draw boxes agree with the matches. The open bracket keeps
    // DrawItemChanged from running for each draw.
    for (QTreeWidget* list : {lvDraws, lvMatches})
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    EndUpdate();
}

void TfrmSelectRoundMatches::btnNoneClick()
{
    BeginUpdate();
    for (QTreeWidget* list : {lvDraws, lvMatches})
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    EndUpdate();
}

// Ticks one half of the rows and clears the other, replacing earlier ticks; the draw boxes stay as
// they are. With an odd count the middle row belongs to the bottom half: for 5 rows, 5 / 2 is 2,
// so top ticks rows 0 and 1 and bottom ticks rows 2, 3 and 4.
void TfrmSelectRoundMatches::CheckHalf(bool top)
{
    BeginUpdate();
    const int count = lvMatches->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        lvMatches->topLevelItem(i)->setCheckState(0, (i < count / 2) == top ? Qt::Checked : Qt::Unchecked);
    EndUpdate();
}

void TfrmSelectRoundMatches::btnTopHalfClick()
{
    CheckHalf(true);
}

void TfrmSelectRoundMatches::btnBottomHalfClick()
{
    CheckHalf(false);
}

// Collects the ticked matches in the order of the rows, which is the order of the list given to
// SetMatches. The planning sequence therefore survives filtering.
void TfrmSelectRoundMatches::btnOKClick()
{
    SelectedMatchList->Clear();
    for (int i = 0; i < lvMatches->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvMatches->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            SelectedMatchList->Add(RoundItemObject<TMatch>(item));
    }
    accept();
}
