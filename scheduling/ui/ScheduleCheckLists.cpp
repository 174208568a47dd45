/*
 * Runs checks over the tournament's schedule and shows what they find in dialogs, one row for a
 * player and a match, from which the user can open the match, jump to it or print the list. A
 * check fills a TMatchValidations, Fill turns it into rows and remembers the players and matches,
 * and Print rebuilds records from those for the report. The day lists repeat this through Compute
 * whenever the day or a limit changes. The dialogs read the global Tournament and store raw
 * pointers to its matches and days in their items, so those objects must outlive the rows. Free
 * functions at the top supply the report preview, the help key and the limits kept in the
 * settings.
 */
#include "scheduling/ui/ScheduleCheckLists.h"

#include "database/DatamodSettings.h"
#include "foundation/HTMLHelp.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/schedule/qrConflicts.h"
#include "scheduling/ScheduleChecks.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the one replaceable preview step, created on first use. It is returned by reference so
// that SetConflictsReportPreview can exchange it in place.
TConflictsReportPreview& ReportPreview()
{
    static TConflictsReportPreview preview = [](TqrConflicts& report) {
        TQRCustomPreviewInterface::ShowModal(report);
    };
    return preview;
}

// Item data under this role marks a row as a match row; an item without it is treated as a group
// header.
constexpr int CheckListMatchRole = Qt::UserRole + 1;

} // namespace

// Hands back the preview that was installed before, so a caller can put it back afterwards. With
// an empty one installed, the report is still set up but nothing is shown.
TConflictsReportPreview SetConflictsReportPreview(TConflictsReportPreview preview)
{
    std::swap(ReportPreview(), preview);
    return preview;
}

// The report gets a pointer to the validations, not a copy made here, so they must stay alive
// until the preview returns.
void PreviewConflictsReport(const TMatchValidations& validations, const QString& title, const TImageList* images)
{
    TqrConflicts report;
    report.Init(&validations);
    report.ImageList = images;
    SetupReportPrinter(report);
    report.QROrvaneHeader1->ReportTitle = title;
    // Takes off one override cursor, such as an hourglass set by the caller, before the preview
    // waits for the user; without one this does nothing.
    QGuiApplication::restoreOverrideCursor();
    if (ReportPreview())
        ReportPreview()(report);
}

// The shortcut is owned by the window and goes with it, and the topic is captured by value, so
// nothing has to be cleaned up.
void SetCheckHelpTopic(QWidget* window, int topic)
{
    window->setProperty("HelpContext", topic);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(help, &QShortcut::activated, window, [topic] { HTMLHelp().ShowContext(topic); });
}

QString CheckDayText(TDateTime date)
{
    return DateToShortDayText(date);
}

// Starts from the fallback and overlays what the planners use. The rest time is always replaced,
// by the setting or 150, and held to 0..1440, so a stored 2000 becomes 1440. A maximum replaces
// the fallback only when it is positive.
TPlanningLimits PlannersLimits(const TPlanningLimits& fallback)
{
    TPlanningLimits limits = fallback;
    // The checks offer up to a day of rest; the planners up to two.
    limits.RestTime = std::clamp(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 150), 0, 1440);
    const TTournament* t = ::Tournament;
    const bool remembered = t && t->FRememberMaxMatches;
    // Zero or a negative number leaves the fallback's limit standing; larger values are capped, so
    // 120 becomes 99.
    const auto take = [](int value, int& limit) {
        if (value > 0)
            limit = std::min(value, 99);
    };
    take(remembered ? t->FMaxMatchesPerDay : DefaultMaxMatchesPerDay, limits.MaxMatchesPerDay);
    take(remembered ? t->FMaxMatchesPerEventPerDay : DefaultMaxMatchesPerEventDay, limits.MaxMatchesPerEvent);
    take(remembered ? t->FMaxSinglesPerDay : DefaultMaxSinglesPerDay, limits.MaxSinglesPerDay);
    return limits;
}

// A check without a value of its own follows the planners' value; WriteCheckLimit keeps that link
// by storing only values that differ.
int ReadCheckLimit(const QString& key, int plannersValue)
{
    return ReadSettingInteger(key, plannersValue);
}

// Equal values delete the key instead of storing a copy. With a planners' value of 150, choosing
// 120 stores 120; going back to 150 removes the key, and if the planners later use 180 the check
// opens with 180 too.
void WriteCheckLimit(const QString& key, int value, int plannersValue)
{
    if (value == plannersValue)
        DeleteSetting(key);
    else
        WriteSettingInteger(key, value);
}

// --- the shared shape

TfrmCheckList::TfrmCheckList(QWidget* owner, TImageList* images, const QString& caption, const QString& name)
    : QDialog(owner), FImages(images)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMatch = new QToolBar(QStringLiteral("Match"), this);
    tbMatch->setObjectName(QStringLiteral("tbMatch"));
    tbMatch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tbMatch);
    FBody = new QVBoxLayout;
    // The body takes all the height below the toolbar; derived dialogs add their own panels to it,
    // under the list.
    layout->addLayout(FBody, 1);
    lvMatch = new QTreeWidget(this);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    lvMatch->setRootIsDecorated(false);
    lvMatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMatch->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMatch->setAlternatingRowColors(false);
    FBody->addWidget(lvMatch, 1);
    // Double-clicking a group header only does what the tree itself does, because headers carry no
    // match data.
    connect(lvMatch, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, CheckListMatchRole).isValid())
            MatchProperties();
    });
    SetColumns({QStringLiteral("Name"), QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Time")},
               {120, 120, 60, 130});
}

TfrmCheckList::~TfrmCheckList() = default;

// Looks a toolbar action up by its exact caption, so changing a caption also changes the key
// callers must use. Returns null when nothing matches.
QAction* TfrmCheckList::Command(const QString& caption) const
{
    for (QAction* action : tbMatch->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Column 0 is an untitled narrow column for the icon, so every caption and width moves one to the
// right: four captions give five columns, with the first caption in column 1.
void TfrmCheckList::SetColumns(const QStringList& captions, const QList<int>& widths)
{
    lvMatch->setColumnCount(int(captions.size()) + 1);
    lvMatch->setHeaderLabels(QStringList{QString()} + captions);
    lvMatch->setColumnWidth(0, 20);
    for (int i = 0; i < widths.size(); ++i)
        lvMatch->setColumnWidth(i + 1, widths[i]);
}

// Adds the row under the given header, or at the top level without one. Texts go to fixed columns
// 1 to 4, whatever captions SetColumns has set. A null player or match leaves its cells blank.
QTreeWidgetItem* TfrmCheckList::AddRow(TPlayer* player, TMatch* match, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(lvMatch);
    // The icon appears only when the player is one of the match's own four players.
    const bool plays = match && player &&
                       (match->Player1() == player || match->Player2() == player || match->Player3() == player ||
                        match->Player4() == player);
    if (plays && FImages)
        item->setIcon(0, QIcon(FImages->Picture(SportMatchImage)));
    item->setText(1, player ? player->FLName() : QString());
    if (match) {
        item->setText(2, match->FDraw ? match->FDraw->DrawName() : QString());
        item->setText(3, match->FRoundName);
        item->setText(4, match->FPlayTime != 0 ? match->PlayTimeAsString() : QString());
    }
    // Set even for a null match: the value is then a valid 0, so the row still counts as a match
    // row but SelectedMatch returns null for it.
    item->setData(0, CheckListMatchRole, QVariant::fromValue<quintptr>(quintptr(match)));
    return item;
}

// The current item may be unselected, so both states are tested. A group header has no data and
// converts to 0, which also gives null.
TMatch* TfrmCheckList::SelectedMatch() const
{
    QTreeWidgetItem* item = lvMatch->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return reinterpret_cast<TMatch*>(item->data(0, CheckListMatchRole).value<quintptr>());
}

// Walks down to the first match row, opening headers on the way. If header A is empty and header B
// has a row, the step goes from A to the item below it, B, and then to B's first child. A list
// without match rows is left without a selection.
void TfrmCheckList::SelectFirstRow()
{
    QTreeWidgetItem* first = lvMatch->topLevelItemCount() ? lvMatch->topLevelItem(0) : nullptr;
    // Grouped lists hold their rows under the group headers.
    while (first && !first->data(0, CheckListMatchRole).isValid()) {
        first->setExpanded(true);
        first = first->childCount() ? first->child(0) : lvMatch->itemBelow(first);
    }
    if (!first)
        return;
    lvMatch->setCurrentItem(first);
    first->setSelected(true);
    lvMatch->setFocus();
}

// Selecting waits until the dialog is shown, because derived constructors add their rows after the
// base constructor has finished.
void TfrmCheckList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SelectFirstRow();
}

// Enter is taken here and not passed on, so QDialog cannot press a default button with it. With no
// match selected the dialog simply stays open.
void TfrmCheckList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ShowMatch();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmCheckList::MatchProperties()
{
    if (TMatch* match = SelectedMatch())
        match->Properties();
}

void TfrmCheckList::ShowDraw()
{
    if (TMatch* match = SelectedMatch()) {
        match->ShowInDraw();
        accept();
    }
}

// Closes the dialog once the match has been shown, while MatchProperties leaves it open.
void TfrmCheckList::ShowMatch()
{
    if (TMatch* match = SelectedMatch()) {
        match->Show();
        accept();
    }
}

// --- lists of a player and match per row

TfrmPlayerMatchList::TfrmPlayerMatchList(QWidget* owner, TImageList* images, const QString& caption,
                                         const QString& name)
    : TfrmCheckList(owner, images, caption, name), FConflictPlayers(std::make_unique<TPlayerList>()),
      FConflictMatches(std::make_unique<TMatchList>())
{
    const auto add = [this](const QString& caption, auto slot) {
        QAction* action = tbMatch->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("Match Properties"), [this] { MatchProperties(); });
    add(QStringLiteral("Show Draw"), [this] { ShowDraw(); });
    add(QStringLiteral("Show Match"), [this] { ShowMatch(); });
    add(QStringLiteral("Print"), [this] { Print(); });
    add(QStringLiteral("Close"), [this] { reject(); });
}

TfrmPlayerMatchList::~TfrmPlayerMatchList() = default;

// Keeps the two lists in step with each other: entry i of both comes from the same validation,
// which Print relies on. Only the player and match pointers are taken over, so the caller may drop
// the rows afterwards.
void TfrmPlayerMatchList::Fill(const TMatchValidations& rows)
{
    lvMatch->setUpdatesEnabled(false);
    lvMatch->clear();
    FConflictPlayers->Clear();
    FConflictMatches->Clear();
    for (const TMatchValidation* v : rows) {
        FConflictPlayers->Add(v->FPlayer);
        FConflictMatches->Add(v->FMatch);
        AddRow(v->FPlayer, v->FMatch);
    }
    lvMatch->setUpdatesEnabled(true);
}

void TfrmPlayerMatchList::Print()
{
    const QString title = PrintTitle();
    // An empty title means there is nothing to print; the day lists return one while no day is
    // selected.
    if (title.isEmpty())
        return;
    TMatchValidations records;
    for (int i = 0; i < FConflictPlayers->Count(); ++i) {
        TMatchValidation* v = records.Add();
        v->FPlayer = FConflictPlayers->Get(i);
        v->FMatch = FConflictMatches->Get(i);
    }
    PreviewConflictsReport(records, title, FImages);
}

TfrmConflicts::TfrmConflicts(QWidget* owner, TImageList* images)
    : TfrmPlayerMatchList(owner, images, QStringLiteral("Conflicts"), QStringLiteral("frmConflicts"))
{
    SetCheckHelpTopic(this, 4420);
    TMatchValidations rows;
    if (::Tournament)
        CheckConflicts(*::Tournament, rows);
    Fill(rows);
}

// --- the day lists

TfrmDayCheckList::TfrmDayCheckList(QWidget* owner, TImageList* images, const QString& caption, const QString& name)
    : TfrmPlayerMatchList(owner, images, caption, name)
{
    FBottom = new QWidget(this);
    FBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* row = new QHBoxLayout(FBottom);
    cbDay = new QComboBox(FBottom);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    cbDay->setMaxVisibleItems(15);
    row->addWidget(cbDay);
    row->addStretch(1);
    Body()->addWidget(FBottom);
}

// Signals are blocked so that refilling does not start a computation for each change. The derived
// dialog picks the day afterwards and calls Compute itself.
void TfrmDayCheckList::FillDays()
{
    const QSignalBlocker quiet(cbDay);
    cbDay->clear();
    if (!::Tournament)
        return;
    for (TTournamentDay* day : *::Tournament->TournamentDays)
        cbDay->addItem(CheckDayText(day->FDate), QVariant::fromValue<quintptr>(quintptr(day)));
    // A combo box selects its first entry when items are added to an empty one, so the selection
    // is cleared explicitly.
    cbDay->setCurrentIndex(-1);
}

TTournamentDay* TfrmDayCheckList::SelectedDay() const
{
    if (cbDay->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<TTournamentDay*>(cbDay->currentData().value<quintptr>());
}

// Without a day or tournament the empty rows still go to Fill, which clears the old result.
// Derived constructors call this, not the base constructor, where the call to ComputeDay could not
// yet reach the derived class.
void TfrmDayCheckList::Compute()
{
    TMatchValidations rows;
    if (const TTournamentDay* day = SelectedDay(); day && ::Tournament)
        ComputeDay(day, rows);
    Fill(rows);
}

TfrmPlayerRestTime::TfrmPlayerRestTime(QWidget* owner, TImageList* images, bool useOrderOfPlay)
    : TfrmDayCheckList(owner, images, QStringLiteral("Player Rest Time"), QStringLiteral("frmPlayerRestTime"))
{
    SetCheckHelpTopic(this, 4430);
    auto* row = static_cast<QHBoxLayout*>(FBottom->layout());
    auto* restLabel = new QLabel(QStringLiteral("Rest Time:"), FBottom);
    udRestTime = new QSpinBox(FBottom);
    udRestTime->setObjectName(QStringLiteral("udRestTime"));
    udRestTime->setRange(0, 1440);
    udRestTime->setSingleStep(5);
    lblOOP = new QLabel(QStringLiteral("OOP:"), FBottom);
    udOOP = new QSpinBox(FBottom);
    udOOP->setObjectName(QStringLiteral("udOOP"));
    udOOP->setRange(0, 99);
    // Positions 1 to 4 lie between the day box at 0 and the stretch, which moves to the end and
    // keeps the controls on the left.
    row->insertWidget(1, restLabel);
    row->insertWidget(2, udRestTime);
    row->insertWidget(3, lblOOP);
    row->insertWidget(4, udOOP);
    lblOOP->setVisible(useOrderOfPlay);
    udOOP->setVisible(useOrderOfPlay);

    // The ranges are set before the values, so the spin boxes clamp whatever the settings hold.
    // The change signals are connected only at the end, so loading leads to a single Compute.
    udRestTime->setValue(ReadCheckLimit(QStringLiteral("checkresttime"), PlannersLimits({}).RestTime));
    udOOP->setValue(ReadSettingInteger(QStringLiteral("checkresttimeOOP"), 2));
    FillDays();
    const int dayID = ReadSettingInteger(QStringLiteral("checkresttimeday"), -1);
    for (int i = 0; i < cbDay->count(); ++i) {
        auto* day = reinterpret_cast<TTournamentDay*>(cbDay->itemData(i).value<quintptr>());
        if (day->FID == dayID) {
            const QSignalBlocker quiet(cbDay);
            cbDay->setCurrentIndex(i);
        }
    }
    // Falls back to the first day when no day was remembered or its ID does not occur in this
    // tournament.
    if (cbDay->currentIndex() < 0 && cbDay->count() > 0) {
        const QSignalBlocker quiet(cbDay);
        cbDay->setCurrentIndex(0);
    }
    Compute();
    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { Compute(); });
    connect(udRestTime, &QSpinBox::valueChanged, this, [this] { Compute(); });
    connect(udOOP, &QSpinBox::valueChanged, this, [this] { Compute(); });
}

// Uses the tournament unchecked: Compute calls this only after testing both the day and the
// tournament.
void TfrmPlayerRestTime::ComputeDay(const TTournamentDay* day, TMatchValidations& rows) const
{
    CheckRestTime(*::Tournament, day->FDate, udRestTime->value(), udOOP->value(), rows);
}

QString TfrmPlayerRestTime::PrintTitle() const
{
    const TTournamentDay* day = SelectedDay();
    if (!day)
        return QString();
    // The arg call applies only to the last literal, so the day text is never searched for
    // placeholders. A rest time of 150 ends the title with " (150')".
    return QStringLiteral("Rest Time ") + CheckDayText(day->FDate) + QStringLiteral(" (%1')").arg(udRestTime->value());
}

// Accepting and rejecting both pass through done, so the limits are saved however the dialog is
// closed, Escape included. The remembered day is left as it was when none is selected.
void TfrmPlayerRestTime::done(int result)
{
    WriteCheckLimit(QStringLiteral("checkresttime"), udRestTime->value(), PlannersLimits({}).RestTime);
    WriteSettingInteger(QStringLiteral("checkresttimeOOP"), udOOP->value());
    if (const TTournamentDay* day = SelectedDay())
        WriteSettingInteger(QStringLiteral("checkresttimeday"), day->FID);
    TfrmDayCheckList::done(result);
}

// Opens on the first day each time; unlike the rest time list it stores no choices.
TfrmConflictSingleDouble::TfrmConflictSingleDouble(QWidget* owner, TImageList* images)
    : TfrmDayCheckList(owner, images, QStringLiteral("Singles After Doubles..."),
                       QStringLiteral("frmConflictSingleDouble"))
{
    SetCheckHelpTopic(this, 4440);
    FillDays();
    if (cbDay->count() > 0) {
        const QSignalBlocker quiet(cbDay);
        cbDay->setCurrentIndex(0);
    }
    Compute();
    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { Compute(); });
}

void TfrmConflictSingleDouble::ComputeDay(const TTournamentDay* day, TMatchValidations& rows) const
{
    CheckSinglesAfterDoubles(*::Tournament, day->FDate, rows);
}

QString TfrmConflictSingleDouble::PrintTitle() const
{
    const TTournamentDay* day = SelectedDay();
    return day ? QStringLiteral("Singles after doubles ") + CheckDayText(day->FDate) : QString();
}
