/*
 * Runs the dialog that gives one match a day, time, court and location, or lets it swap or shift
 * with another match. The constructor builds and fills the widgets, then SetMatch loads a match,
 * hands the limits to the grid and takes a backup of the planning. The dialog and the grid share
 * one TPlanEngine: a grid change sets the engine's selection, from which the details, swap
 * candidates, court choice and OK button are refreshed. Button1Click writes the choice to the
 * match and saves it, while closing in another way restores the backup.
 */
#include "scheduling/ui/Planning.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/HTMLHelp.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanningBatch.h"
#include "scheduling/ui/CourtUsageGraph.h"
#include "scheduling/ui/PlanGrid.h"
#include "scheduling/ui/PlanWidgets.h"
#include "scheduling/ui/SwapMatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int LocationImage = 49;
constexpr int EventImage = 57;
constexpr int PlayerImage = 172;
constexpr int FemalePlayerImage = 173;
constexpr int DrawLocationImage = 223;
constexpr int SwapImage = 267;
constexpr int ShiftImage = 271;
// Column 0 of a swap line carries the address of the engine's own TSwapMatch under this role. The
// line does not own it, so the list has to be refilled whenever the engine replaces its
// candidates.
constexpr int SwapMatchRole = Qt::UserRole + 1;
constexpr int PlanHelpContext = 4400;

// Gives null for a null match, a match without a draw or a draw without an event, so callers test
// the result before using it.
const TEvent* EventOf(const TMatch* match)
{
    return match && match->FDraw ? match->FDraw->FEvent : nullptr;
}

// Compares addresses, so the same player must be the same object. The match itself must not be
// null.
bool HasPlayer(const TMatch* match, const TPlayer* player)
{
    return match->Player1() == player || match->Player2() == player || match->Player3() == player ||
           match->Player4() == player;
}

} // namespace

QColor TPlanInfoDelegate::TextColor(const QModelIndex& index)
{
    return index.data(PlanInfoFlaggedRole).toBool() ? QColor(Qt::red) : QColor(Qt::black);
}

// Both the normal and the highlighted text colour are set. With Text alone, a flagged line would
// lose its red as soon as it was selected.
void TPlanInfoDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor colour = TextColor(index);
    option->palette.setColor(QPalette::Text, colour);
    option->palette.setColor(QPalette::HighlightedText, colour);
}

// ---- creation --------------------------------------------------------------------------------------

TfrmPlan::TfrmPlan(QWidget* AOwner, TImageList* Images, int HighlightImageIndex) : QDialog(AOwner), FImages(Images)
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("Planning"));
    FLoading = true;

    pgMain = new QTabWidget(this);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    tabPlanning = new QWidget;
    tabPlanning->setObjectName(QStringLiteral("tabPlanning"));
    tabSwap = new QWidget;
    tabSwap->setObjectName(QStringLiteral("tabSwap"));
    pgMain->addTab(tabPlanning, QStringLiteral("Planning"));
    pgMain->addTab(tabSwap, QStringLiteral("Swap"));

    // Legend and filters.
    Panel4 = new QWidget(tabPlanning);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* legend = new QGridLayout(Panel4);
    lblNoCourts = new QLabel(QStringLiteral("No courts"), Panel4);
    lblNoCourts->setObjectName(QStringLiteral("lblNoCourts"));
    lblNoAvailableCourts = new QLabel(QStringLiteral("No available courts"), Panel4);
    lblNoAvailableCourts->setObjectName(QStringLiteral("lblNoAvailableCourts"));
    // An entry with a Label uses one of the two labels kept as members, because FormCreate
    // rewrites their text with the sport's word for courts; the others get a fresh label from
    // Text. Two of these colours are given to the grid again below, as ColorNoCourts and
    // ColorPreviousMatch, so a change here needs the same change there.
    const struct {
        TColor Colour;
        QLabel* Label;
        const char* Text;
    } legendItems[] = {{4210752, lblNoCourts, nullptr},
                       {10551200, lblNoAvailableCourts, nullptr},
                       {8421631, nullptr, "Player not available"},
                       {8438015, nullptr, "Rest time"},
                       {8454143, nullptr, "Singles before doubles"},
                       {12632256, nullptr, "Match before or after"},
                       {RGB(255, 255, 255), nullptr, "Available for this match"},
                       {16744576, nullptr, "Current scheduled time"}};
    // Counts grid rows through the whole panel. The eight colours take rows 0 to 7, Swap 8, Shift
    // 9, the location filter 10 and 11, the court filter 12 and 13, and row 14 takes the stretch
    // that keeps everything at the top. In each two-column row the second call does the increment.
    int row = 0;
    for (const auto& entry : legendItems) {
        legend->addWidget(Swatch(Panel4, entry.Colour), row, 0);
        legend->addWidget(entry.Label ? entry.Label : new QLabel(QLatin1String(entry.Text), Panel4), row, 1);
        ++row;
    }
    auto* swapSample = new QLabel(QStringLiteral("<b>1</b>"), Panel4);
    legend->addWidget(swapSample, row, 0);
    legend->addWidget(new QLabel(QStringLiteral("Swap"), Panel4), row++, 1);
    legend->addWidget(new QLabel(QStringLiteral("1"), Panel4), row, 0);
    legend->addWidget(new QLabel(QStringLiteral("Shift"), Panel4), row++, 1);
    legend->addWidget(new QLabel(QStringLiteral("Location-filter:"), Panel4), row++, 0, 1, 2);
    cbLocationFilter = new TOrvaneComboBoxEx(Panel4);
    cbLocationFilter->setObjectName(QStringLiteral("cbLocationFilter"));
    legend->addWidget(cbLocationFilter, row++, 0, 1, 2);
    lblCourtFilter = new QLabel(Panel4);
    lblCourtFilter->setObjectName(QStringLiteral("lblCourtFilter"));
    legend->addWidget(lblCourtFilter, row++, 0, 1, 2);
    cbCourtFilter = new TOrvaneComboBoxEx(Panel4);
    cbCourtFilter->setObjectName(QStringLiteral("cbCourtFilter"));
    legend->addWidget(cbCourtFilter, row++, 0, 1, 2);
    legend->setRowStretch(row, 1);

    CourtUsageGraph1 = new TCourtUsageGraph(tabPlanning);
    CourtUsageGraph1->setObjectName(QStringLiteral("CourtUsageGraph1"));
    CourtUsageGraph1->setFixedHeight(100);
    PlanGrid1 = new TPlanGrid(tabPlanning);
    PlanGrid1->setObjectName(QStringLiteral("PlanGrid1"));
    // The grid as this dialog keeps it; SetMatch overwrites the limits before any row is built.
    PlanGrid1->ColorPreviousMatch = 12632256;
    PlanGrid1->ColorNoCourts = 4210752;
    PlanGrid1->SetRestTime(120);
    PlanGrid1->SetMaxMatchesPerDay(3);
    PlanGrid1->SetPlanImageIndex(26);
    PlanGrid1->SetDefaultColWidth(30);
    PlanGrid1->SetBorderWidth(5);
    PlanGrid1->SetRightClickSelect(true);
    PlanGrid1->SetMultiSelect(false);
    PlanGrid1->SetImages(FImages);

    lvPlanInfo = new QTreeWidget(tabPlanning);
    lvPlanInfo->setObjectName(QStringLiteral("lvPlanInfo"));
    lvPlanInfo->setRootIsDecorated(false);
    lvPlanInfo->setHeaderLabels({QStringLiteral("Details"), QStringLiteral("Events"), QStringLiteral("Max Matches")});
    lvPlanInfo->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvPlanInfo->headerItem()->setTextAlignment(2, Qt::AlignRight);
    // The list does not take ownership of its delegate, so the delegate gets the list as its
    // parent and is deleted with it.
    lvPlanInfo->setItemDelegate(new TPlanInfoDelegate(lvPlanInfo));

    // The tabs and the stacked pages are tied by index alone: 0 is the match note and 1 the player
    // note. TabSet1Change copies the index across, so both must be added in the same order.
    TabSet1 = new QTabBar(tabPlanning);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->addTab(QStringLiteral("Match Note "));
    TabSet1->addTab(QStringLiteral("Player Note "));
    PageControl1 = new QStackedWidget(tabPlanning);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* matchNote = new QWidget;
    auto* matchNoteLayout = new QGridLayout(matchNote);
    MemoMatch = new QPlainTextEdit(matchNote);
    MemoMatch->setObjectName(QStringLiteral("MemoMatch"));
    MemoMatch->setStyleSheet(QStringLiteral("background-color: #ffffe0"));
    cbHighLight = new QComboBox(matchNote);
    cbHighLight->setObjectName(QStringLiteral("cbHighLight"));
    lblMemoTimeStamp = new QLabel(matchNote);
    lblMemoTimeStamp->setObjectName(QStringLiteral("lblMemoTimeStamp"));
    matchNoteLayout->addWidget(MemoMatch, 0, 0, 1, 2);
    matchNoteLayout->addWidget(cbHighLight, 1, 0);
    matchNoteLayout->addWidget(lblMemoTimeStamp, 1, 1);
    auto* playerNote = new QWidget;
    auto* playerNoteLayout = new QVBoxLayout(playerNote);
    lblPhone = new QLabel(playerNote);
    lblPhone->setObjectName(QStringLiteral("lblPhone"));
    MemoPlayer = new QPlainTextEdit(playerNote);
    MemoPlayer->setObjectName(QStringLiteral("MemoPlayer"));
    MemoPlayer->setReadOnly(true);
    MemoPlayer->setStyleSheet(QStringLiteral("background-color: #ffffcc"));
    playerNoteLayout->addWidget(lblPhone);
    playerNoteLayout->addWidget(MemoPlayer);
    PageControl1->addWidget(matchNote);
    PageControl1->addWidget(playerNote);

    // Court and limits.
    auto* limits = new QFormLayout;
    lblCourt = new QLabel(QStringLiteral("Court:"), tabPlanning);
    lblCourt->setObjectName(QStringLiteral("lblCourt"));
    cbCourt = new QComboBox(tabPlanning);
    cbCourt->setObjectName(QStringLiteral("cbCourt"));
    limits->addRow(lblCourt, cbCourt);
    chkAssignCourt = new QCheckBox(QStringLiteral("Auto Assign Court"), tabPlanning);
    chkAssignCourt->setObjectName(QStringLiteral("chkAssignCourt"));
    limits->addRow(chkAssignCourt);
    // The unit is minutes, as the rest time check in AddPlayerLine uses it; the upper limit of
    // 2880 is 48 hours.
    udRestTime = UpDown(tabPlanning, "udRestTime", 0, 2880, 5);
    limits->addRow(QStringLiteral("Rest time:"), udRestTime);
    udMaxMatches = UpDown(tabPlanning, "udMaxMatches", 1, 99, 1);
    limits->addRow(QStringLiteral("Max matches per day:"), udMaxMatches);
    udMaxMatchesPerEvent = UpDown(tabPlanning, "udMaxMatchesPerEvent", 1, 99, 1);
    cbEventMaxMatchPeriod = new QComboBox(tabPlanning);
    cbEventMaxMatchPeriod->setObjectName(QStringLiteral("cbEventMaxMatchPeriod"));
    auto* perEvent = new QHBoxLayout;
    perEvent->addWidget(udMaxMatchesPerEvent);
    perEvent->addWidget(cbEventMaxMatchPeriod);
    limits->addRow(QStringLiteral("Max matches per event:"), perEvent);
    udMaxSingles = UpDown(tabPlanning, "udMaxSingles", 1, 99, 1);
    limits->addRow(QStringLiteral("Max singles per day:"), udMaxSingles);
    chkSinglesBeforeDoubles = new QCheckBox(QStringLiteral("Singles before doubles"), tabPlanning);
    chkSinglesBeforeDoubles->setObjectName(QStringLiteral("chkSinglesBeforeDoubles"));
    limits->addRow(chkSinglesBeforeDoubles);
    chkForceren = new QCheckBox(QStringLiteral("Force planning"), tabPlanning);
    chkForceren->setObjectName(QStringLiteral("chkForceren"));
    limits->addRow(chkForceren);

    auto* info = new QVBoxLayout;
    info->addWidget(lvPlanInfo, 1);
    info->addWidget(TabSet1);
    info->addWidget(PageControl1);
    info->addLayout(limits);
    auto* centre = new QVBoxLayout;
    centre->addWidget(CourtUsageGraph1);
    centre->addWidget(PlanGrid1, 1);
    auto* planning = new QHBoxLayout(tabPlanning);
    planning->addWidget(Panel4);
    planning->addLayout(centre, 1);
    planning->addLayout(info);

    // The swap page.
    lvMatch = new QTreeWidget(tabSwap);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    lvMatch->setRootIsDecorated(false);
    // FillSwapList writes its ten texts in this order and puts the swap or shift icon on column 9,
    // so a column that is added or moved here has to change there and in the widths below too.
    lvMatch->setHeaderLabels({QString(), QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Team1"),
                              QStringLiteral("Team2"), QStringLiteral("Time"), CourtTerms[0],
                              QStringLiteral("Location"), QStringLiteral("New Time"), QStringLiteral("Type")});
    const int swapWidths[] = {20, 120, 60, 160, 160, 120, 55, 60, 130, 60};
    for (int c = 0; c < 10; ++c)
        lvMatch->setColumnWidth(c, swapWidths[c]);
    lvMatch->headerItem()->setTextAlignment(3, Qt::AlignRight);
    cbSwapLocationFilter = new TOrvaneComboBoxEx(tabSwap);
    cbSwapLocationFilter->setObjectName(QStringLiteral("cbSwapLocationFilter"));
    btnSwap = new QPushButton(QStringLiteral("Swap"), tabSwap);
    btnSwap->setObjectName(QStringLiteral("btnSwap"));
    auto* swapBar = new QHBoxLayout;
    swapBar->addWidget(new QLabel(QStringLiteral("Location-filter:"), tabSwap));
    swapBar->addWidget(cbSwapLocationFilter);
    swapBar->addStretch();
    swapBar->addWidget(btnSwap);
    auto* swapPage = new QVBoxLayout(tabSwap);
    swapPage->addWidget(lvMatch, 1);
    swapPage->addLayout(swapBar);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgMain, 1);
    layout->addLayout(buttons);

    // Runs before the handlers are connected below, so filling the combos and setting their first
    // entries does not start a recalculation while no match has been set.
    FormCreate();
    setProperty("HelpContext", PlanHelpContext);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { HTMLHelp().ShowContext(PlanHelpContext); });
    // Entry 0 means no highlight and keeps no icon; entries 1 to 6 take six consecutive pictures,
    // so entry 3 shows HighlightImageIndex + 2. FormCreate must have added the entries by now, and
    // a negative index leaves them all without icons.
    if (HighlightImageIndex >= 0)
        for (int i = 1; i <= 6; ++i)
            cbHighLight->setItemIcon(i, Picture(HighlightImageIndex + i - 1));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSwap, &QPushButton::clicked, this, [this] { btnSwapClick(); });
    // valueChanged also fires when code calls setValue, which is why the four Edit handlers test
    // FLoading. The check boxes use clicked and the period combo uses activated, which fire for
    // the user's actions but not for setChecked or setCurrentIndex, so SetMatch can set those
    // without side effects.
    connect(udRestTime, &QSpinBox::valueChanged, this, [this] { Edit1Change(); });
    connect(udMaxMatches, &QSpinBox::valueChanged, this, [this] { Edit2Change(); });
    connect(udMaxMatchesPerEvent, &QSpinBox::valueChanged, this, [this] { Edit3Change(); });
    connect(udMaxSingles, &QSpinBox::valueChanged, this, [this] { Edit4Change(); });
    connect(chkForceren, &QCheckBox::clicked, this, [this] { chkForcerenClick(); });
    connect(chkSinglesBeforeDoubles, &QCheckBox::clicked, this, [this] { chkSinglesBeforeDoublesClick(); });
    connect(chkAssignCourt, &QCheckBox::clicked, this, [this] { chkAssignCourtClick(); });
    connect(cbEventMaxMatchPeriod, &QComboBox::activated, this, [this] { cbEventMaxMatchPeriodChange(); });
    cbLocationFilter->OnChange = [this](TOrvaneComboBoxEx*) { cbLocationFilterChange(); };
    cbCourtFilter->OnChange = [this](TOrvaneComboBoxEx*) { cbCourtFilterChange(); };
    cbSwapLocationFilter->OnChange = [this](TOrvaneComboBoxEx*) { cbSwapLocationFilterChange(); };
    connect(pgMain, &QTabWidget::currentChanged, this, [this] { pgMainChange(); });
    PlanGrid1->OnChange = [this](QWidget*) { PlanGrid1Change(); };
    PlanGrid1->OnDblClick = [this](QWidget*) { PlanGrid1DblClick(); };
    connect(lvPlanInfo, &QTreeWidget::itemSelectionChanged, this, [this] { lvPlanInfoSelectItem(); });
    connect(TabSet1, &QTabBar::currentChanged, this, [this] { TabSet1Change(); });
    connect(MemoMatch, &QPlainTextEdit::textChanged, this, [this] { MemoMatchChange(); });
    FLoading = false;
}

TfrmPlan::~TfrmPlan() = default;

// The engine belongs to the grid; the dialog keeps no copy. Whatever is changed through this
// reference is what the grid works with, even from a const method.
TPlanEngine& TfrmPlan::Engine() const
{
    return PlanGrid1->PlanEngine;
}

// An index outside the list, or a missing list, gives an empty icon, so callers can compute an
// index such as SportCourtImage + 1 without checking it first.
QIcon TfrmPlan::Picture(int index) const
{
    if (!FImages || index < 0 || index >= FImages->Count())
        return QIcon();
    return QIcon(FImages->Picture(index));
}

void TfrmPlan::FormCreate()
{
    // The form follows the room the screen offers.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A screen 1366 wide gives a 1280 form and 310 for the details column, one of 1100 gives 1024
    // and 310, and one of 900 gives 800 and 190. Below 800 the form takes the width of the screen,
    // and with no screen at all 1024 is assumed.
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    int formWidth = std::min(screenWidth, 800);
    int detailsWidth = 190;
    if (screenWidth >= 1024) {
        formWidth = 1024;
        detailsWidth += 120;
    }
    if (screenWidth >= 1280)
        formWidth = 1280;
    // A fixed dialog: its size follows the screen, not the user.
    setFixedSize(formWidth, 640);
    lvPlanInfo->setColumnWidth(0, detailsWidth);
    // The numbers' columns were narrower than their headings ("ent" for "Events") and stood past the list's
    // right edge: they take their headings' width, and the list the room all its columns need, which the
    // grid beside it, wider than its cells, gives up.
    QHeaderView* infoHeader = lvPlanInfo->header();
    infoHeader->setStretchLastSection(false);
    lvPlanInfo->setColumnWidth(1, std::max(24, infoHeader->sectionSizeHint(1)));
    lvPlanInfo->setColumnWidth(2, std::max(30, infoHeader->sectionSizeHint(2)));
    lvPlanInfo->setMinimumWidth(infoHeader->length() + 2 * lvPlanInfo->frameWidth() +
                                lvPlanInfo->verticalScrollBar()->sizeHint().width());

    // The data equals the value kept in the match's FHighlight, from 0 for none up to 6. SetMatch
    // and Button1Click go by this data and not by the position.
    cbHighLight->addItem(QString(), 0);
    for (int i = 1; i <= 6; ++i)
        cbHighLight->addItem(QString(), i);

    // The enum value travels as the entry's data, so the order of the lines can change without
    // changing what is stored.
    const struct {
        const char* Text;
        int Period;
    } periods[] = {{"Per day", empPerDay},        {"Per 2 days", empPer2Days},   {"Per week", empPerWeek},
                   {"Per 2 weeks", empPer2Weeks}, {"Per 3 weeks", empPer3Weeks}, {"Per 4 weeks", empPer4Weeks}};
    for (const auto& period : periods)
        cbEventMaxMatchPeriod->addItem(QLatin1String(period.Text), period.Period);
    cbEventMaxMatchPeriod->setCurrentIndex(0);

    TTournament* t = ::Tournament;
    // Both combos get the same entries in the same order. pgMainChange depends on this, as it
    // copies the index of one to the other.
    for (TOrvaneComboBoxEx* box : {cbLocationFilter, cbSwapLocationFilter}) {
        box->BeginUpdate();
        box->addItem(QStringLiteral("<All>"), Pointer(nullptr));
        if (t)
            for (TLocation* location : *t->Locations)
                box->addItem(Picture(LocationImage),
                             location->FName + QLatin1Char(' ') +
                                 QStringLiteral("(%1 %2)").arg(location->FCourts->Count()).arg(CourtTerms[3]),
                             Pointer(location));
        box->EndUpdate();
        box->setCurrentIndex(IndexOfObject<TLocation>(box, nullptr));
    }

    // Entry 0 is the one without a court. UpdateCourtChoice starts its loop at 1 and falls back to
    // 0, so this entry has to stay first; FillCourtList rebuilds the list with the same layout.
    cbCourt->addItem(QStringLiteral("<None>"), Pointer(nullptr));
    if (t)
        for (TCourt* court : *t->Courts)
            cbCourt->addItem(Picture(SportCourtImage), court->FName, Pointer(court));

    lblCourt->setText(CourtTerms[0] + QLatin1Char(':'));
    lblNoCourts->setText(QStringLiteral("No %1").arg(CourtTerms[3]));
    lblNoAvailableCourts->setText(QStringLiteral("No available %1").arg(CourtTerms[3]));
    chkAssignCourt->setText(QStringLiteral("Auto Assign %1").arg(CourtTerms[2]));
    lblCourtFilter->setText(QStringLiteral("%1-filter:").arg(CourtTerms[0]));

    PlanGrid1->SetPlanImageIndex(SportMatchImage);
    lblPhone->clear();
    MatchMemoChanged = false;
    pgMain->setCurrentIndex(0);
    TabSet1->setCurrentIndex(0);
    PageControl1->setCurrentIndex(0);

    CourtUsageGraph1->SetTournament(t);
    LoadSettings();
}

void TfrmPlan::LoadSettings()
{
    // Just the automatic court choice is read here, since it does not depend on a match. The
    // limits wait for SetMatch, which may take them from the tournament.
    chkAssignCourt->setChecked(ReadSettingBool(QStringLiteral("PlanningAssignCourt"), false));
}

// ---- preparing for a match -------------------------------------------------------------------------

void TfrmPlan::SetMatch(TMatch* aMatch)
{
    // Has to run before the dialog is shown. It gives the engine the tournament and the match
    // first, then the limits, then the filters, and takes the backup last. Without a match, or
    // with one outside a tournament, it stops after storing the pointer.
    Match = aMatch;
    TTournament* t = aMatch ? aMatch->GetTournament() : nullptr;
    if (!t)
        return;
    TPlanEngine& engine = Engine();
    // Keeps the spin boxes' handlers and the note's handler quiet while their values are set.
    // Otherwise each setValue would push its own limit into the grid and trigger a change there;
    // instead the limits are handed over together below.
    FLoading = true;
    PlanGrid1->BeginUpdate();
    engine.FInitPlanning = true;
    PlanGrid1->SetTournament(t);
    engine.FUseSwapMatches = t->FCheckSwapMatches;
    engine.SetMatch(aMatch);

    // The tournament's own limits apply when it remembers them, otherwise the defaults with a
    // period of one day. The rest time and singles before doubles do not follow this choice.
    int period = empPerDay;
    if (t->FRememberMaxMatches) {
        udMaxMatches->setValue(t->FMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(t->FMaxMatchesPerEventPerDay);
        udMaxSingles->setValue(t->FMaxSinglesPerDay);
        period = t->FEventMaxMatchesPeriod;
    } else {
        udMaxMatches->setValue(DefaultMaxMatchesPerDay);
        udMaxMatchesPerEvent->setValue(DefaultMaxMatchesPerEventDay);
        udMaxSingles->setValue(DefaultMaxSinglesPerDay);
    }
    cbEventMaxMatchPeriod->setCurrentIndex(cbEventMaxMatchPeriod->findData(period));
    udRestTime->setValue(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 150));
    chkSinglesBeforeDoubles->setChecked(Configuration().SinglesBeforeDoubles);

    PlanGrid1->SetMaxMatchesPerDay(udMaxMatches->value());
    PlanGrid1->SetMaxMatchesPerEvent(udMaxMatchesPerEvent->value());
    const QVariant periodData = cbEventMaxMatchPeriod->currentData();
    // A period that is not among the entries makes findData return -1, which leaves the combo
    // without a choice and its data invalid; the grid then gets -1 as well.
    PlanGrid1->SetEventMaxMatchesPeriod(periodData.isValid() ? periodData.toInt() : -1);
    PlanGrid1->SetMaxSinglesPerDay(udMaxSingles->value());
    PlanGrid1->SetRestTime(udRestTime->value());
    PlanGrid1->SetSinglesBeforeDoubles(chkSinglesBeforeDoubles->isChecked());

    cbHighLight->setCurrentIndex(cbHighLight->findData(aMatch->FHighlight));
    lblMemoTimeStamp->setText(aMatch->FNoteTimeStamp != 0 ? DateTimeToDisplayText(aMatch->FNoteTimeStamp) : QString());
    MemoMatch->setPlainText(aMatch->FNote);
    // Loading the note is not an edit. Button1Click renews the note's time stamp when this flag is
    // set, so it must be clear before the user starts typing.
    MatchMemoChanged = false;
    FLoading = false;

    TDraw* draw = aMatch->FDraw;
    // The filters start from the most specific place known: the location of the match's court,
    // else the match's own location, else the draw's location and court. For a match with a court,
    // the court filter is narrowed just when the draw is tied to that same court; otherwise the
    // other courts of the location stay available.
    if (aMatch->FCourt) {
        cbLocationFilter->setCurrentIndex(IndexOfObject(cbLocationFilter, aMatch->FCourt->FLocation));
        cbLocationFilterChange();
        if (draw && draw->FCourt && draw->FCourt == aMatch->FCourt) {
            cbCourtFilter->setCurrentIndex(IndexOfObject(cbCourtFilter, draw->FCourt));
            cbCourtFilterChange();
        }
    } else if (aMatch->FLocation) {
        cbLocationFilter->setCurrentIndex(IndexOfObject(cbLocationFilter, aMatch->FLocation));
        cbLocationFilterChange();
    } else {
        cbLocationFilter->setCurrentIndex(IndexOfObject<TLocation>(cbLocationFilter, draw ? draw->FLocation : nullptr));
        cbLocationFilterChange();
        cbCourtFilter->setCurrentIndex(IndexOfObject<TCourt>(cbCourtFilter, draw ? draw->FCourt : nullptr));
        cbCourtFilterChange();
    }
    if (draw && draw->FLocation) {
        const int own = IndexOfObject(cbLocationFilter, draw->FLocation);
        // Index 0 is the entry for all locations and -1 means not found; neither may get the
        // draw's icon.
        if (own > 0)
            cbLocationFilter->setItemIcon(own, Picture(DrawLocationImage));
    }
    // Must follow the filter handlers, because they rebuild cbCourt and lose its choice. If the
    // filters leave out the match's court, the choice falls back to the entry without one.
    const int court = IndexOfObject(cbCourt, aMatch->FCourt);
    cbCourt->setCurrentIndex(court >= 0 ? court : 0);

    // This is the state that RestorePlanning is called to bring back in done and btnSwapClick, so
    // the engine must be fully set up for the match before it is taken.
    engine.BackupPlanning();
    engine.FInitPlanning = false;
    PlanGrid1->GotoFirstAvailableTime();
    // Asked for after the first available time, so where this moves the cell it overrides the
    // previous call.
    PlanGrid1->GotoExistingTime();
    PlanGrid1->EndUpdate();
}

void TfrmPlan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnMainForm(this);
    // The current cell was placed before the grid had its size: show the day from its first slot when the
    // cell fits so.
    PlanGrid1->SetLeftCol(1);
    if (PlanGrid1->GetVisibleRange().LastCol < PlanGrid1->Col())
        PlanGrid1->SetCol(PlanGrid1->Col());
    FormActivate();
}

void TfrmPlan::FormActivate()
{
    // showEvent calls this once the grid is visible, since the focus is given just to a visible
    // and enabled grid. A match without a draw leaves the draw's name empty in the title.
    if (Match)
        setWindowTitle(QStringLiteral("Planning %1 - %2")
                           .arg(Match->FDraw ? Match->FDraw->DrawName() : QString(), Match->FRoundName));
    Button1->setEnabled(PlanGrid1->PlanningValid());
    if (PlanGrid1->isEnabled() && PlanGrid1->isVisible())
        PlanGrid1->setFocus();
}

// ---- limits ----------------------------------------------------------------------------------------

void TfrmPlan::Edit1Change()
{
    // The four Edit handlers share this pattern: do nothing while values are being loaded or when
    // the grid already has the value, otherwise pass it on and have the grid announce a change.
    // The comparison avoids a needless recalculation.
    if (FLoading || udRestTime->value() == PlanGrid1->RestTime())
        return;
    PlanGrid1->SetRestTime(udRestTime->value());
    PlanGrid1->Change();
}

void TfrmPlan::Edit2Change()
{
    if (FLoading || udMaxMatches->value() == PlanGrid1->MaxMatchesPerDay())
        return;
    PlanGrid1->SetMaxMatchesPerDay(udMaxMatches->value());
    PlanGrid1->Change();
}

void TfrmPlan::Edit3Change()
{
    if (FLoading || udMaxMatchesPerEvent->value() == PlanGrid1->MaxMatchesPerEvent())
        return;
    PlanGrid1->SetMaxMatchesPerEvent(udMaxMatchesPerEvent->value());
    PlanGrid1->Change();
}

void TfrmPlan::Edit4Change()
{
    if (FLoading || udMaxSingles->value() == PlanGrid1->MaxSinglesPerDay())
        return;
    PlanGrid1->SetMaxSinglesPerDay(udMaxSingles->value());
    PlanGrid1->Change();
}

void TfrmPlan::cbEventMaxMatchPeriodChange()
{
    const QVariant data = cbEventMaxMatchPeriod->currentData();
    // No choice counts as -1, the same value SetMatch passes in that case, so the comparison with
    // the grid's period holds.
    const int period = data.isValid() ? data.toInt() : -1;
    if (FLoading || period == PlanGrid1->EventMaxMatchesPeriod())
        return;
    PlanGrid1->SetEventMaxMatchesPeriod(period);
    PlanGrid1->Change();
}

void TfrmPlan::chkForcerenClick()
{
    // Needs no FLoading test, as this runs on a click by the user. The choice lasts as long as the
    // dialog; Button1Click does not store it.
    PlanGrid1->SetForcePlanning(chkForceren->isChecked());
    PlanGrid1->Change();
}

void TfrmPlan::chkSinglesBeforeDoublesClick()
{
    PlanGrid1->SetSinglesBeforeDoubles(chkSinglesBeforeDoubles->isChecked());
    PlanGrid1->Change();
}

// ---- filters and courts ----------------------------------------------------------------------------

TLocation* TfrmPlan::SelectedLocation() const
{
    // Null means that all locations are shown, and callers treat it as no restriction.
    return SelectedObject<TLocation>(cbLocationFilter);
}

TCourt* TfrmPlan::SelectedFilterCourt() const
{
    return SelectedObject<TCourt>(cbCourtFilter);
}

void TfrmPlan::cbLocationFilterChange()
{
    // Refills the court filter for the new location and then runs cbCourtFilterChange itself. The
    // refill leaves the filter on its unfiltered entry, so the court read below is null: a change
    // of location drops an earlier choice of court.
    FillCourtFilter();
    FillCourtList();
    TLocation* location = SelectedLocation();
    TCourt* court = SelectedFilterCourt();
    TPlanEngine& engine = Engine();
    engine.SetLocation(location);
    // The plan courts come before the availability, which is to be worked out for the courts now
    // in use, and the grid reports its change after both so that the details read the new numbers.
    engine.UpdatePlanCourts(location, court, nullptr);
    engine.SetCourtAvailability();
    PlanGrid1->Change();
    PlanGrid1->viewport()->update();
    // The graph recounts the tournament's slots: after the engine, with the same courts.
    CourtUsageGraph1->SetLocation(location);
    CourtUsageGraph1->UpdatePlanCourts(location, court);
}

void TfrmPlan::cbCourtFilterChange()
{
    TLocation* location = SelectedLocation();
    TCourt* court = SelectedFilterCourt();
    // The court list shows a single court while one is filtered, so it is rebuilt before the
    // engine is narrowed in the same way. The location is unchanged here and is not set again.
    FillCourtList();
    TPlanEngine& engine = Engine();
    engine.UpdatePlanCourts(location, court, nullptr);
    engine.SetCourtAvailability();
    PlanGrid1->Change();
    PlanGrid1->viewport()->update();
    CourtUsageGraph1->UpdatePlanCourts(location, court);
}

void TfrmPlan::FillCourtFilter()
{
    TTournament* t = Match ? Match->GetTournament() : ::Tournament;
    // The handler is taken off the box during the refill, because clearing, adding and sorting
    // could each run it with a half-filled list. Once it is back, cbCourtFilterChange is called a
    // single time by hand. The box's member is set to null explicitly, since a moved-from function
    // has no defined content.
    const auto handler = std::move(cbCourtFilter->OnChange);
    cbCourtFilter->OnChange = nullptr;
    FillCourtFilterItems(cbCourtFilter, SelectedLocation(), t, Picture(SportCourtImage));
    cbCourtFilter->OnChange = handler;
    cbCourtFilterChange();
}

TDateTime TfrmPlan::CourtListTime() const
{
    // Returns 0 when no day is chosen, which UpdateCourtChoice tests for. Otherwise the day is the
    // whole part and the time the fraction: day 45000 with 18:00 gives 45000.75.
    const TDateTime day = PlanGrid1->Day();
    return day == 0 ? 0 : day + TimeOf(PlanGrid1->Time());
}

void TfrmPlan::FillCourtList()
{
    TTournament* t = Match ? Match->GetTournament() : ::Tournament;
    const TDateTime T = CourtListTime();
    cbCourt->clear();
    cbCourt->addItem(QStringLiteral("<None>"), Pointer(nullptr));
    cbCourt->setCurrentIndex(0);
    const auto add = [&](TCourt* court, const QString& caption) {
        cbCourt->addItem(Picture(SportCourtImage),
                         court->Available(T) ? caption
                                             : caption + QStringLiteral(" - ") + QStringLiteral("not available"),
                         Pointer(court));
    };
    // The narrowest filter wins: one chosen court, else the courts of the location, else those of
    // the whole tournament. In the last case FullName is used, because courts of different
    // locations may share a short name. Unavailable courts stay in the list and are marked in
    // their text.
    if (TCourt* court = SelectedFilterCourt())
        add(court, court->FName);
    else if (TLocation* location = SelectedLocation())
        for (TCourt* court : *location->FCourts)
            add(court, court->FName);
    else if (t)
        for (TCourt* court : *t->Courts)
            add(court, court->FullName());
}

void TfrmPlan::UpdateCourtChoice()
{
    // The list is rebuilt on each call because its texts depend on the chosen time; that resets
    // the choice, which is then worked out again below.
    FillCourtList();
    int selected = 0;
    const TDateTime T = CourtListTime();
    // Starts at 1 because entry 0 holds a null pointer. With automatic assignment the first court
    // that is neither busy nor unavailable is taken: if entry 1 is busy, 2 is unavailable and 3
    // and 4 are free, selected becomes 3. Without it selected stays 0, but the icons are still
    // updated.
    for (int i = 1; i < cbCourt->count(); ++i) {
        const TCourt* court = ObjectAt<TCourt>(cbCourt, i);
        if (court->Busy(T)) {
            cbCourt->setItemIcon(i, Picture(SportCourtImage + 1));
            continue;
        }
        cbCourt->setItemIcon(i, Picture(SportCourtImage));
        if (chkAssignCourt->isChecked() && selected == 0 && court->Available(T))
            selected = i;
    }
    const TPlanEngine& engine = Engine();
    // At the match's original time its original court goes before the automatic choice, even when
    // that court counts as busy, so returning to the old slot offers the old court. If the filters
    // hide that court, the result of the loop stands.
    if (T != 0 && CompareDateTime(T, engine.orgPlayTime) == 0 && engine.orgCourt) {
        const int own = IndexOfObject(cbCourt, engine.orgCourt);
        if (own >= 0)
            selected = own;
    }
    cbCourt->setCurrentIndex(selected);
}

void TfrmPlan::chkAssignCourtClick()
{
    UpdateCourtChoice();
}

// ---- the selected slot -----------------------------------------------------------------------------

void TfrmPlan::PlanGrid1Change()
{
    TPlanEngine& engine = Engine();
    // The grid's first column and row are headers, so column 5 and row 2 become (4, 1) in the
    // engine. This has to come first, because the engine's time and day below are looked up from
    // Selection.
    engine.Selection = QPoint(PlanGrid1->Col() - 1, PlanGrid1->Row() - 1);
    TTournamenttime* T = engine.GetTournamentTime();
    TTournamentDay* D = engine.GetTournamentDay();
    // The graph's day is replaced when it differs, whereas the time is passed on at every change,
    // also when it is null because no time is selected.
    if (D && D != CourtUsageGraph1->TournamentDay())
        CourtUsageGraph1->SetTournamentDay(D);
    CourtUsageGraph1->SetTournamentTime(T);
    // The details, the swap lines and the court choice all read the engine's new selection, so
    // they are refreshed after it is set, and the OK button follows the grid's verdict on that
    // cell.
    FillPlanInfo(D, T);
    FillSwapList();
    UpdateCourtChoice();
    Button1->setEnabled(PlanGrid1->PlanningValid());
}

QTreeWidgetItem* TfrmPlan::AddInfoLine(const QString& text, int image, bool flagged, TPlanInfoKind kind, void* object)
{
    auto* item = new QTreeWidgetItem(lvPlanInfo, {text});
    item->setIcon(0, Picture(image));
    item->setData(0, PlanInfoFlaggedRole, flagged);
    item->setData(0, PlanInfoKindRole, int(kind));
    item->setData(0, PlanInfoObjectRole, Pointer(object));
    // The delegate asks each cell for its flag, so the flag goes on all three columns to colour
    // the whole line. Kind and object stay on column 0, where lvPlanInfoSelectItem reads them.
    for (int c = 0; c < 3; ++c)
        item->setData(c, PlanInfoFlaggedRole, flagged);
    return item;
}

void TfrmPlan::FillPlanInfo(TTournamentDay* D, TTournamenttime* T)
{
    // Rebuilding the list deletes its items, so the position of the selected line is remembered
    // and not the item. -1 means that nothing was selected.
    const int selectedIndex = lvPlanInfo->currentItem() && lvPlanInfo->currentItem()->isSelected()
                                  ? lvPlanInfo->indexOfTopLevelItem(lvPlanInfo->currentItem())
                                  : -1;
    // Clearing and reselecting would run lvPlanInfoSelectItem, which changes the notes and the
    // tab. The former value is put back instead of false, so a call made during a larger load does
    // not end that load's protection.
    const bool wasLoading = FLoading;
    FLoading = true;
    lvPlanInfo->setUpdatesEnabled(false);
    lvPlanInfo->clear();
    TTournament* t = Match ? Match->GetTournament() : nullptr;
    // Without both a day and a time the list stays empty, for instance when just a day is
    // selected.
    if (T && D && t) {
        const bool unlimited = t->FCourtAvailability == caUnlimited;
        const int free = T->PlanCourtsFree();
        const int available = T->PlanCourtsAvailable();
        // The line turns red when no court is left after those in use: 6 available and 5 used
        // leaves 1 and stays black, 6 used leaves 0 and turns red.
        AddInfoLine(unlimited ? QStringLiteral("Unlimited %1 available").arg(CourtTerms[3])
                              : QStringLiteral("%1 of %2 %3 available").arg(free).arg(available).arg(CourtTerms[3]),
                    SportCourtImage, available - T->FPlanCourtsUsed < 1, pikCourts, nullptr);
        TLocation* location = SelectedLocation();
        if (!unlimited && location && !SelectedFilterCourt())
            AddInfoLine(QStringLiteral("%1 of %2 %3 available at %4")
                            .arg(free)
                            .arg(available)
                            .arg(CourtTerms[3], location->FName),
                        LocationImage, free < 1, pikCourts, nullptr);
        const TPlanEngine& engine = Engine();
        const QPoint cell(PlanGrid1->Col() - 1, PlanGrid1->Row() - 1);
        // The sign is tested before each cast, because -1 converted to size_t would become a huge
        // number. Rows index the days and columns the time slots of that day.
        if (cell.y() >= 0 && size_t(cell.y()) < engine.SwapDays.size() && cell.x() >= 0 &&
            size_t(cell.x()) < engine.SwapDays[size_t(cell.y())]->SwapTimes.size()) {
            const size_t count = engine.SwapDays[size_t(cell.y())]->SwapTimes[size_t(cell.x())]->SwapMatches.size();
            if (count > 0)
                AddInfoLine(QStringLiteral("%1 matches available to swap with").arg(count), SportMatchImage, false,
                            pikCourts, nullptr);
        }
        // The slot's position in the day is also its bit number in an availability record. A set
        // bit means not available.
        const int slotIndex = T->Index();
        const TDateTime date = DateOf(D->FDate);
        if (TEvent* event = const_cast<TEvent*>(EventOf(Match))) {
            for (TAvailability* record : *event->FAvailability)
                if (IsSameDay(record->FDate, date) && AvailabilityBitSet(record->ConvertedBits, slotIndex)) {
                    AddInfoLine(event->FullName() + QStringLiteral(" not available"), EventImage, true, pikEvent,
                                event);
                    // Several records may cover the slot, but one line for the event is enough.
                    break;
                }
            // Both limits are inclusive: an event that starts on the 10th gives no warning for a
            // slot on the 10th, but does for one on the 9th. A date of 0 means no limit.
            if (event->FStartDate > 0 && event->FStartDate > date)
                AddInfoLine(event->FullName() + QStringLiteral(" start date is ") +
                                DateToDisplayText(event->FStartDate),
                            EventImage, true, pikEvent, event);
            if (event->FEndDate > 0 && event->FEndDate < date)
                AddInfoLine(event->FullName() + QStringLiteral(" end date is ") + DateToDisplayText(event->FEndDate),
                            EventImage, true, pikEvent, event);
        }
        for (TPlayer* player : *engine.FPlayers)
            AddPlayerLine(player, D, T);
        // The selection returns to the same position, still under FLoading, so moving through the
        // grid does not switch the note tab or reload the player's note.
        if (selectedIndex >= 0 && selectedIndex < lvPlanInfo->topLevelItemCount())
            lvPlanInfo->setCurrentItem(lvPlanInfo->topLevelItem(selectedIndex));
    }
    lvPlanInfo->setUpdatesEnabled(true);
    FLoading = wasLoading;
}

void TfrmPlan::AddPlayerLine(TPlayer* player, TTournamentDay* D, TTournamenttime* T)
{
    const TPlanEngine& engine = Engine();
    TTournament* t = Match->GetTournament();
    const TDateTime date = DateOf(D->FDate);
    const TDateTime slotTime = date + TimeOf(T->FTime);
    const int slotIndex = T->Index();
    const QString name = player->FormatName();
    QString text = name + QStringLiteral(" available");
    bool flagged = false;
    // Each finding replaces the previous text, so the line ends up showing the last one while the
    // flag stays set. The order of the checks below is therefore their rising priority, with a
    // match at the same time as the strongest.
    const auto say = [&](const QString& line) {
        text = line;
        flagged = true;
    };
    const TEvent* planned = EventOf(Match);
    const bool plannedDoubles = planned && planned->IsDoubles();
    const auto beforeAfter = [&](const TMatch* m) { return engine.BeforeAfterMatches->Contains(m); };

    for (const TEntry* entry : *player->FEntries)
        for (const TMatch* m : *entry->FScheduledMatches) {
            // The match being planned is no conflict with itself. Other matches of the same draw
            // are skipped too, unless the engine lists them as coming before or after this one.
            if (m == Match || (m->FDraw == Match->FDraw && !beforeAfter(m)))
                continue;
            const TEvent* other = EventOf(m);
            if (engine.FSinglesBeforeDoubles && other && m->FPlayTime != 0 && IsSameDay(m->FPlayTime, date)) {
                const TDateTime otherTime = TimeOf(m->FPlayTime);
                const TDateTime ownTime = TimeOf(T->FTime);
                // Applies within one day and in both directions. Planning doubles at 14:00 is
                // flagged when the player has singles at 16:00, and planning singles at 16:00 is
                // flagged when there are doubles at 14:00. Equal times do not count here.
                if ((plannedDoubles && !other->IsDoubles() && otherTime > ownTime) ||
                    (!plannedDoubles && other->IsDoubles() && otherTime < ownTime))
                    say(name + QStringLiteral(" Singles before doubles"));
            }
            // Times are in days, so the difference times 24 * 60 gives minutes, rounded to hide
            // floating-point noise. A match at 10:00 and a slot at 12:00 are 120 minutes apart:
            // too close for a rest time of 150, but allowed for 120. The distance counts in both
            // directions.
            if (m->FPlayTime != 0 &&
                std::nearbyint(std::abs(m->FPlayTime - slotTime) * 24 * 60) < PlanGrid1->RestTime())
                say(name + QStringLiteral(" Rest Time"));
        }
    // One limit message is enough, so the search stops at the first hit: matches per day, then
    // singles per day, then matches per event.
    for (int type : {int(pitMaxMatchesPerDay), int(pitMaxSinglesPerDay), int(pitMaxMatchesPerEvent)})
        if (const TPlanInfo* info = engine.PlanInfoList.FindPlanInfo(player, date, type)) {
            say(info->FComment);
            break;
        }
    if (player->FPlaysPreviousWeek && t->FPreviousWeekDate != 0 && DateOf(t->FPreviousWeekDate) >= date)
        say(name + QStringLiteral(" plays previous week"));
    for (const TAvailability* record : *player->FAvailability)
        if (IsSameDay(record->FDate, date) && AvailabilityBitSet(record->ConvertedBits, slotIndex))
            say(name + QStringLiteral(" not available"));
    // A second pass over the same matches, kept separate so that a clash at exactly this time
    // replaces the weaker messages found above, including those about rest time and availability.
    for (const TEntry* entry : *player->FEntries)
        for (const TMatch* m : *entry->FScheduledMatches) {
            if (m == Match || CompareDateTime(m->FPlayTime, slotTime) != 0)
                continue;
            const TEvent* other = EventOf(m);
            // A match at the same time counts when it belongs to another event, to another stage
            // of the draw, or comes before or after the planned match. Without a draw on either
            // side, just the last reason applies.
            const bool counts =
                (m->FDraw && Match->FDraw && (other != planned || m->FDraw->FStage != Match->FDraw->FStage)) ||
                beforeAfter(m);
            if (!counts)
                continue;
            QString line = QStringLiteral("%1 plays %2").arg(name, other ? other->FullName() : QString());
            // The entry can have a scheduled match in which the player holds none of the four
            // places; the question mark shows that taking part is not certain.
            if (!HasPlayer(m, player))
                line += QLatin1Char('?');
            say(line);
        }

    QString hidden;
    for (const TEntry* entry : *player->FEntries) {
        hidden += entry->FEvent ? entry->FEvent->FullName() : QString();
        if (!entry->Active())
            hidden += QStringLiteral(" Not active");
        hidden += QLatin1Char('\r');
        // The matches are sorted in a list of their own, so the order of the entry's scheduled
        // matches is not disturbed. Matches that already have a winner are left out of the text.
        TMatchList sorted;
        for (TMatch* m : *entry->FScheduledMatches)
            sorted.Add(m);
        sorted.SortTime();
        for (const TMatch* m : sorted)
            if (m->FWinner == wnNone)
                hidden += m->FRoundName + QLatin1Char(' ') + DateTimeToDisplayText(m->FPlayTime) +
                          QStringLiteral("  ") + m->Team1(false, false, false) + QStringLiteral(" - ") +
                          m->Team2(false, false, false) + QLatin1Char('\r');
        hidden += QLatin1Char('\r');
    }
    QTreeWidgetItem* item =
        AddInfoLine(text, player->FGender == gdWomen ? FemalePlayerImage : PlayerImage, flagged, pikPlayer, player);
    item->setText(1, QString::number(player->ActiveEvents()));
    item->setText(2, QString::number(player->MaxMatchesToFinal()));
    item->setTextAlignment(1, Qt::AlignRight);
    item->setTextAlignment(2, Qt::AlignRight);
    // The third column is too narrow to read: its text shows as the line's tip.
    for (int c = 0; c < 3; ++c)
        item->setToolTip(c, hidden);
}

void TfrmPlan::lvPlanInfoSelectItem()
{
    if (FLoading)
        return;
    const QTreeWidgetItem* item = lvPlanInfo->currentItem();
    // The kind is tested before the pointer is cast, because event lines store a TEvent under the
    // same role and court lines store null.
    if (item && item->isSelected() && item->data(0, PlanInfoKindRole).toInt() == pikPlayer) {
        const auto* player = static_cast<const TPlayer*>(item->data(0, PlanInfoObjectRole).value<void*>());
        MemoPlayer->setPlainText(player->FMemo);
        lblPhone->setText(QStringLiteral("%1  %2  %3").arg(player->FPhone, player->FPhoneOffice, player->FMobile));
        TabSet1->setCurrentIndex(1);
    } else {
        MemoPlayer->clear();
        lblPhone->clear();
        TabSet1->setCurrentIndex(0);
    }
    // The tab bar sends no signal when its index stays the same, so the page is brought in line
    // explicitly.
    TabSet1Change();
}

void TfrmPlan::TabSet1Change()
{
    PageControl1->setCurrentIndex(TabSet1->currentIndex());
}

void TfrmPlan::MemoMatchChange()
{
    // Text put in by SetMatch does not count as an edit; just later changes lead to a new time
    // stamp.
    if (!FLoading)
        MatchMemoChanged = true;
}

// ---- swapping --------------------------------------------------------------------------------------

void TfrmPlan::FillSwapList()
{
    // The selected candidate is remembered by address and that address is just compared below, not
    // followed, so it does no harm if the engine has replaced its candidates since.
    const QTreeWidgetItem* current = lvMatch->currentItem();
    const void* remembered =
        current && current->isSelected() ? current->data(0, SwapMatchRole).value<void*>() : nullptr;
    lvMatch->setUpdatesEnabled(false);
    lvMatch->clear();
    TLocation* filter = SelectedObject<TLocation>(cbSwapLocationFilter);
    QTreeWidgetItem* again = nullptr;
    // Goes through all days and slots of the engine and not just the selected cell, so the list
    // offers every candidate that passes the location filter. Time shows when the other match
    // plays now, New Time the time stored in the candidate.
    for (const auto& day : Engine().SwapDays)
        for (const auto& slot : day->SwapTimes)
            for (const auto& candidate : slot->SwapMatches) {
                TMatch* m = candidate->FMatch;
                if (filter && m->CalcLocation() != filter)
                    continue;
                const bool shift = candidate->FSwapType == smShift;
                auto* item = new QTreeWidgetItem(
                    lvMatch, {QString(), m->FDraw ? m->FDraw->DrawName() : QString(), m->FRoundName,
                              m->Team1(false, false, false), m->Team2(false, false, false), m->PlayTimeAsString(),
                              m->FCourt ? m->FCourt->FName : QString(),
                              m->FCourt && m->FCourt->FLocation ? m->FCourt->FLocation->FName : QString(),
                              DateTimeToDisplayText(candidate->FPlayTime),
                              shift ? QStringLiteral("Shift") : QStringLiteral("Swap")});
                item->setIcon(9, Picture(shift ? ShiftImage : SwapImage));
                item->setTextAlignment(3, Qt::AlignRight);
                item->setData(0, SwapMatchRole, Pointer(candidate.get()));
                if (candidate.get() == remembered)
                    again = item;
            }
    if (again) {
        lvMatch->setCurrentItem(again);
        lvMatch->scrollToItem(again);
    }
    lvMatch->setUpdatesEnabled(true);
}

void TfrmPlan::cbSwapLocationFilterChange()
{
    FillSwapList();
}

void TfrmPlan::pgMainChange()
{
    // Takes over the location of the planning page when the swap page has no filter of its own
    // yet; a location chosen there earlier is kept. Copying the index works because both combos
    // were filled with the same entries.
    if (SelectedObject<TLocation>(cbSwapLocationFilter) == nullptr && SelectedLocation()) {
        cbSwapLocationFilter->setCurrentIndex(cbLocationFilter->currentIndex());
        cbSwapLocationFilterChange();
    }
}

void TfrmPlan::PlanGrid1DblClick()
{
    const TPlanEngine& engine = Engine();
    const int x = PlanGrid1->Col() - 1, y = PlanGrid1->Row() - 1;
    // A cell without candidates leaves the planning page in front. The signs are tested before the
    // casts, as in FillPlanInfo.
    if (y < 0 || x < 0 || size_t(y) >= engine.SwapDays.size() ||
        size_t(x) >= engine.SwapDays[size_t(y)]->SwapTimes.size() ||
        engine.SwapDays[size_t(y)]->SwapTimes[size_t(x)]->SwapMatches.empty())
        return;
    const TDateTime slotTime = PlanGrid1->Day() + TimeOf(PlanGrid1->Time());
    for (int i = 0; i < lvMatch->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvMatch->topLevelItem(i);
        const auto* candidate = static_cast<const TSwapMatch*>(item->data(0, SwapMatchRole).value<void*>());
        // Looks for the candidate whose match now plays at the clicked time. If the location
        // filter hides it, no line is selected, but the swap page still opens.
        if (candidate && CompareDateTime(candidate->FMatch->FPlayTime, slotTime) == 0) {
            lvMatch->setCurrentItem(item);
            lvMatch->scrollToItem(item);
            break;
        }
    }
    pgMain->setCurrentWidget(tabSwap);
}

void TfrmPlan::btnSwapClick()
{
    QTreeWidgetItem* item = lvMatch->currentItem();
    if (!item || !item->isSelected()) {
        MessageDlg(QStringLiteral("Please select a match to swap with."), TMsgDlgType::mtError, mbOK);
        return;
    }
    auto* candidate = static_cast<TSwapMatch*>(item->data(0, SwapMatchRole).value<void*>());
    // Puts back the planning saved by SetMatch before the swap dialog starts to work with the
    // match. When that dialog is accepted, accept closes this one without a second restore,
    // because done restores for other results.
    Engine().RestorePlanning();
    TfrmSwapMatch dialog(this);
    dialog.SetSwapMatches(Match, candidate);
    if (dialog.exec() == QDialog::Accepted)
        accept();
}

// ---- confirming and closing ------------------------------------------------------------------------

void TfrmPlan::Button1Click()
{
    if (!PlanGrid1->PlanningValid() || !Match)
        return;
    WriteSettingBool(QStringLiteral("PlanningAssignCourt"), chkAssignCourt->isChecked());
    TPlanEngine& engine = Engine();
    TTournamentDay* day = engine.GetTournamentDay();
    // A day without a time is allowed, but needs a confirmation. Any answer other than Yes returns
    // before the match is touched and leaves the dialog open.
    if (day && !engine.GetTournamentTime() &&
        MessageDlg(QStringLiteral("You only selected a day, and not a time. Are you sure you want to schedule this "
                                  "match on %1?")
                       .arg(day->AsString()),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return;
    Configuration().RestTime = udRestTime->value();
    Configuration().SinglesBeforeDoubles = chkSinglesBeforeDoubles->isChecked();
    TTournament* t = Match->GetTournament();
    // The limits go back to the tournament and to the settings just when the tournament remembers
    // them; otherwise they applied to this session of the dialog alone.
    if (t->FRememberMaxMatches) {
        const QVariant period = cbEventMaxMatchPeriod->currentData();
        t->FMaxMatchesPerDay = udMaxMatches->value();
        t->FMaxMatchesPerEventPerDay = udMaxMatchesPerEvent->value();
        t->FEventMaxMatchesPeriod = period.isValid() ? period.toInt() : -1;
        t->FMaxSinglesPerDay = udMaxSingles->value();
        WriteSettingInteger(QStringLiteral("MaxMatchesPerDay"), t->FMaxMatchesPerDay);
        WriteSettingInteger(QStringLiteral("MaxMatchesPerEvent"), t->FMaxMatchesPerEventPerDay);
        WriteSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), t->FEventMaxMatchesPeriod);
        WriteSettingInteger(QStringLiteral("MaxSinglesPerDay"), t->FMaxSinglesPerDay);
        WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), udRestTime->value());
    }
    const QVariant highlight = cbHighLight->currentData();
    Match->FHighlight = highlight.isValid() ? highlight.toInt() : 0;
    Match->FNote = MemoMatch->toPlainText();
    // The stamp tells when the note was edited, so confirming without typing in it keeps the old
    // one.
    if (MatchMemoChanged)
        Match->FNoteTimeStamp = Now();
    Match->SetPlayTime(engine.SelectedTime());
    Match->SetCourt(SelectedObject<TCourt>(cbCourt));
    // Depends on SetCourt having run: the location filter is used as the match's location just
    // when no court was set. With a court the place is already known from the court.
    if (!Match->FCourt)
        Match->SetLocation(SelectedLocation());
    Match->FStatus = 0;
    // The order is calculated after the time and place are set and before Save, so that what is
    // stored belongs to the new slot. The twin follows last, when the match has its final values.
    Match->CalculateMatchOrder();
    Match->Save();
    MoveTwinWithMatch(Match);
    accept();
}

void TfrmPlan::done(int r)
{
    // Cancel, Escape and the window's close button all end here, so this one test covers them.
    // Without a match SetMatch took no backup, and there is nothing to restore.
    if (r != QDialog::Accepted && Match)
        Engine().RestorePlanning();
    QDialog::done(r);
}
