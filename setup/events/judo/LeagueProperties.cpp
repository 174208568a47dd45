/*
 * Edits a division, its weight categories and its grading on three pages. SetLeague loads the
 * fields and has FillEvents build the list of events; ApplyChanges checks the input, stores the
 * division and copies its shared values to its events. The buttons beside the list work on the
 * events directly, and EditWeights opens the weight dialog for one of them. Rows hold bare event
 * pointers, so after a change in number or order the list is rebuilt, or the row removed, and the
 * selection set again. The division has to be set before the buttons are of use.
 */
#include "setup/events/judo/LeagueProperties.h"

#include "controls/UndoneCommand.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "setup/SetupAmounts.h"
#include "setup/events/judo/JudoEventProperties.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

constexpr int kLeagueHelpContext = 6006;
constexpr int kLeaguePagesHelpContext = 9400;
// Equals the "+1" entry of the list and is stored when that list has no selection.
constexpr int kLeagueDefaultMatchBreak = 60;

// Wraps pointers as plain void*, the type LeagueChoice and RowEvent ask for when they read them
// back. Null stands for "<None>" or the tournament default.
QVariant LeaguePointerData(void* p)
{
    return QVariant::fromValue(p);
}

// T has to be the type the list was filled with, as the cast from void* checks nothing. No
// selection gives null, the same as the first entry of the level and draw format lists.
template <class T> T* LeagueChoice(const QComboBox* box)
{
    return box->currentIndex() < 0 ? nullptr : static_cast<T*>(box->currentData().value<void*>());
}

QSpinBox* LeagueNumberField(QWidget* parent, const char* name, int low, int high, int initial)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(low, high);
    field->setValue(initial);
    return field;
}

QComboBox* LeagueChoiceList(QWidget* parent, const char* name, int rows = 10)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxVisibleItems(rows);
    return box;
}

// The question before a weight category goes; its entries go with it.
QString WeightDeleteQuestion(const TEvent* event)
{
    const int entries = event->FEntries->Count();
    // An event with 3 entries gets the longer question, which names the 3 and warns that they go
    // too.
    if (entries == 0)
        return QStringLiteral("Are you sure you want to delete event %1?").arg(event->FName);
    return QStringLiteral("The event %1 still has %2 entries. Are you sure you want to delete event %3?")
               .arg(event->FName)
               .arg(entries)
               .arg(event->FName) +
           QStringLiteral("\r\nIf you click yes all entries in this event will be deleted.");
}

} // namespace

// Builds the pages first and fills the choice lists last, from the global tournament. Without a
// tournament the level and draw format lists hold just their null entry. No division is loaded
// here; that is left to SetLeague.
TfrmLeagueProperties::TfrmLeagueProperties(QWidget* parent, TImageList* images)
    : TSetupForm(parent, QStringLiteral("Division Properties")), FImages(images)
{
    setObjectName(QStringLiteral("frmLeagueProperties"));
    resize(349, 413);
    SetHelpContext(this, kLeagueHelpContext);
    FLayout->setContentsMargins(5, 5, 5, 5);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setProperty("HelpContext", kLeaguePagesHelpContext);

    // General
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* general = new QGridLayout(TabSheet1);
    edtName = new QLineEdit(TabSheet1);
    edtName->setObjectName(QStringLiteral("edtName"));
    cbGender = LeagueChoiceList(TabSheet1, "cbGender");
    cbMinLevel = LeagueChoiceList(TabSheet1, "cbMinLevel");
    cbMaxLevel = LeagueChoiceList(TabSheet1, "cbMaxLevel");
    edtMinAge = LeagueNumberField(TabSheet1, "edtMinAge", 0, 100, 0);
    edtMaxAge = LeagueNumberField(TabSheet1, "edtMaxAge", 0, 100, 0);
    edtFee = new QLineEdit(TabSheet1);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    // A spin box forces a value into its range: a division with contest time 0 shows 1, and Apply
    // then stores 1. The golden score time may be 0.
    edtContestTime = LeagueNumberField(TabSheet1, "edtContestTime", 1, 100, 1);
    edtGoldenScoreTime = LeagueNumberField(TabSheet1, "edtGoldenScoreTime", 0, 100, 100);
    cbMatchBreak = LeagueChoiceList(TabSheet1, "cbMatchBreak");
    cbDrawFormat = LeagueChoiceList(TabSheet1, "cbDrawFormat", 15);
    // The order of this table sets both the rows of the page and the tab order, so a new field
    // needs just one line here.
    const std::pair<const char*, QWidget*> rows[] = {{"Name:", edtName},
                                                     {"Gender:", cbGender},
                                                     {"Min. Level:", cbMinLevel},
                                                     {"Max. Level:", cbMaxLevel},
                                                     {"Min. Age:", edtMinAge},
                                                     {"Max. Age:", edtMaxAge},
                                                     {"Fee:", edtFee},
                                                     {"Contest Time:", edtContestTime},
                                                     {"Golden Score:", edtGoldenScoreTime},
                                                     {"Extra duration:", cbMatchBreak},
                                                     {"Draw Format:", cbDrawFormat}};
    int row = 0;
    QWidget* previous = nullptr;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QLatin1String(caption), TabSheet1);
        label->setBuddy(field);
        general->addWidget(label, row, 0);
        general->addWidget(field, row, 1);
        // The first field has no predecessor to be chained to; the others follow the field above
        // them.
        if (previous)
            setTabOrder(previous, field);
        previous = field;
        ++row;
    }
    general->setColumnStretch(1, 1);
    // After the loop, row is the number of the first empty row (11 for the 11 fields), which takes
    // up the spare height and keeps the fields at the top.
    general->setRowStretch(row, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("General"));

    // Weights
    tabEvents = new QWidget(PageControl1);
    tabEvents->setObjectName(QStringLiteral("tabEvents"));
    auto* weights = new QHBoxLayout(tabEvents);
    lvEvent = new QTreeWidget(tabEvents);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Event"), QString()});
    lvEvent->setColumnWidth(0, 180);
    lvEvent->setRootIsDecorated(false);
    lvEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvEvent->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvEvent->setSelectionMode(QAbstractItemView::SingleSelection);
    weights->addWidget(lvEvent, 1);
    auto* buttons = new QVBoxLayout;
    // Holds the addresses of the button members, so that the loop can store each new button in its
    // member. The connections below need those members set.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> commands[] = {
        {&Button4, {"Button4", "Add"}},
        {&Button5, {"Button5", "Edit"}},
        {&Button6, {"Button6", "Delete"}},
        {&Button21, {"Button21", "Move Up"}},
        {&Button22, {"Button22", "Move Down"}}};
    for (const auto& [button, names] : commands) {
        *button = new QPushButton(QLatin1String(names.second), tabEvents);
        (*button)->setObjectName(QLatin1String(names.first));
        (*button)->setAutoDefault(false);
        buttons->addWidget(*button);
    }
    buttons->addStretch();
    weights->addLayout(buttons);
    PageControl1->addTab(tabEvents, QStringLiteral("Weights"));
    connect(Button4, &QPushButton::clicked, this, &TfrmLeagueProperties::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmLeagueProperties::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmLeagueProperties::Button6Click);
    connect(Button21, &QPushButton::clicked, this, &TfrmLeagueProperties::Button21Click);
    connect(Button22, &QPushButton::clicked, this, &TfrmLeagueProperties::Button22Click);
    // The signal carries the item and column, which Button5Click does not take; it works on the
    // selected row, which the double click has just set.
    connect(lvEvent, &QTreeWidget::itemDoubleClicked, this, [this] { Button5Click(); });

    // Grading
    tsGrading = new QWidget(PageControl1);
    tsGrading->setObjectName(QStringLiteral("tsGrading"));
    auto* grading = new QGridLayout(tsGrading);
    cbGrading = LeagueChoiceList(tsGrading, "cbGrading", 30);
    auto* gradingLabel = new QLabel(QStringLiteral("Grading:"), tsGrading);
    gradingLabel->setBuddy(cbGrading);
    grading->addWidget(gradingLabel, 0, 0);
    grading->addWidget(cbGrading, 0, 1);
    grading->setColumnStretch(1, 1);
    grading->setRowStretch(1, 1);
    PageControl1->addTab(tsGrading, QStringLiteral("Grading"));

    FLayout->addWidget(PageControl1, 1);
    AddFooter(true, "Button1", "Button2", "Button3");

    // The choice lists.
    for (int gender = 1; gender <= 6; ++gender)
        cbGender->addItem(GenderName(gender), gender);
    // Both lists get the same entries, with null first, so a level can be looked up by its pointer
    // in either of them.
    for (QComboBox* box : {cbMinLevel, cbMaxLevel}) {
        box->addItem(QStringLiteral("<None>"), LeaguePointerData(nullptr));
        if (::Tournament)
            for (TPlayerLevel* level : *::Tournament->PlayerLevels)
                box->addItem(level->FName, LeaguePointerData(level));
        box->setCurrentIndex(0);
    }
    // The text and the stored number use different units: "+0.5" stores 30 and "+2" stores 120.
    // SetLeague selects by the number, so the texts may change but the numbers are data.
    const std::pair<const char*, int> breaks[] = {{"+0", 0}, {"+0.5", 30}, {"+1", 60}, {"+2", 120}, {"+3", 180}};
    for (const auto& [text, seconds] : breaks)
        cbMatchBreak->addItem(QLatin1String(text), seconds);
    cbDrawFormat->addItem(QStringLiteral("<Use tournament default>"), LeaguePointerData(nullptr));
    if (::Tournament)
        for (TDrawFormat* format : *::Tournament->DrawFormats)
            cbDrawFormat->addItem(format->FName, LeaguePointerData(format));
    cbDrawFormat->setCurrentIndex(0);
    // The codes are what gets stored in the division and its events; the position in the list
    // carries no meaning.
    const std::pair<const char*, int> gradings[] = {{"<None>", 0},
                                                    {"A+: Internationaal kampioenschap", 1},
                                                    {"A: NK of aangewezen internationaal", 2},
                                                    {"B: DK of (inter-) nationaal", 3},
                                                    {"C: Regionaal", 4},
                                                    {"D: Instap", 5},
                                                    {"E: Randori", 6}};
    for (const auto& [text, code] : gradings)
        cbGrading->addItem(QString::fromUtf8(text), code);
    CenterOnMainForm(this);
}

TfrmLeagueProperties::~TfrmLeagueProperties() = default;

// Copies the division into the controls and rebuilds the event list. With null the controls keep
// what they show, but ApplyChanges then refuses to store.
void TfrmLeagueProperties::SetLeague(TLeague* league)
{
    FLeague = league;
    if (!FLeague)
        return;
    edtName->setText(FLeague->FName);
    SelectItemData(cbGender, FLeague->FGender);
    // Levels and draw formats are found by pointer, so they have to be the objects of the global
    // tournament that filled the lists.
    SelectItemData(cbMinLevel, LeaguePointerData(FLeague->FMinLevel));
    SelectItemData(cbMaxLevel, LeaguePointerData(FLeague->FMaxLevel));
    SelectItemData(cbMatchBreak, FLeague->FMatchBreak);
    SelectItemData(cbDrawFormat, LeaguePointerData(FLeague->FDrawFormat));
    SelectItemData(cbGrading, FLeague->FGrading);
    edtMinAge->setValue(FLeague->FMinAge);
    edtMaxAge->setValue(FLeague->FMaxAge);
    edtContestTime->setValue(FLeague->FContestTime);
    edtGoldenScoreTime->setValue(FLeague->FGoldenScoreTime);
    edtFee->setText(AmountToText(FLeague->FFee));
    FillEvents();
}

// Gives -1, 0 or 1 by comparing rather than subtracting, which cannot overflow: sort orders 2 and
// 5 give -1.
int TfrmLeagueProperties::lvEventCompare(const TEvent* event1, const TEvent* event2)
{
    return event1->FSortOrder < event2->FSortOrder ? -1 : event1->FSortOrder > event2->FSortOrder ? 1 : 0;
}

// The counterpart of the row data set in FillEvents. A null row gives null, so the result of a
// lookup can be passed straight in.
TEvent* TfrmLeagueProperties::RowEvent(const QTreeWidgetItem* row)
{
    return row ? static_cast<TEvent*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TfrmLeagueProperties::FillEvents()
{
    // Clearing destroys the row items and the selection with them. Callers that want an event to
    // stay selected have to remember the event, not its row, and call SelectEvent afterwards.
    lvEvent->clear();
    if (!FLeague)
        return;
    FLeague->FEvents->SortDisplayOrder();
    // The sort runs on a copy of the pointers, so the order within the division's own list is not
    // touched by it.
    std::vector<TEvent*> events;
    for (TEvent* event : *FLeague->FEvents)
        events.push_back(event);
    // Events of equal sort order keep their display order.
    std::stable_sort(events.begin(), events.end(),
                     [](const TEvent* a, const TEvent* b) { return lvEventCompare(a, b) < 0; });
    for (TEvent* event : events) {
        auto* row = new QTreeWidgetItem(lvEvent);
        row->setText(0, event->FName);
        row->setData(0, Qt::UserRole, LeaguePointerData(event));
        if (FImages)
            row->setIcon(0, QIcon(FImages->Picture(EventStatusImageIndex(event->FEventStatus))));
    }
}

// Finds the row by the event's address, which still holds after FillEvents has made new rows. When
// no row has the event, the selection stays as it is.
void TfrmLeagueProperties::SelectEvent(TEvent* event)
{
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvEvent->topLevelItem(i);
        if (RowEvent(row) != event)
            continue;
        lvEvent->clearSelection();
        // The current row and the selected row are separate things in a tree widget; both are set
        // so that the keyboard and the buttons work from the same row.
        lvEvent->setCurrentItem(row);
        row->setSelected(true);
        lvEvent->scrollToItem(row);
        return;
    }
}

// Goes by the selection, not the current row. The list allows a single selected row, so the first
// is the one.
TEvent* TfrmLeagueProperties::SelectedEvent() const
{
    const QList<QTreeWidgetItem*> selected = lvEvent->selectedItems();
    return selected.isEmpty() ? nullptr : RowEvent(selected.first());
}

// The checks all come before the first assignment, so refused input leaves the division and its
// events as they were. Button4Click relies on the result to know whether it may go on.
bool TfrmLeagueProperties::ApplyChanges()
{
    if (!FLeague)
        return false;
    // Blanks alone do not count as a name. The trimming serves the test; the name is stored below
    // as typed.
    if (edtName->text().trimmed().isEmpty()) {
        // The page is brought forward first, as the user may be on another one and would not see
        // the field.
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("Please enter a name for this division."), edtName);
        return false;
    }
    if (cbGender->currentIndex() < 0) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("Please select a gender"), cbGender);
        return false;
    }
    Currency fee;
    // The sign is looked at only when the text could be read. A fee of 0 is accepted, a negative
    // one is not.
    if (!LocaleTextToAmount(edtFee->text(), fee) || fee.Raw() < 0) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("Invalid amount entered"), edtFee);
        return false;
    }
    FLeague->FFee = fee;
    FLeague->FGender = cbGender->currentData().toInt();
    FLeague->FMinAge = edtMinAge->value();
    FLeague->FMaxAge = edtMaxAge->value();
    FLeague->FMinLevel = LeagueChoice<TPlayerLevel>(cbMinLevel);
    FLeague->FMaxLevel = LeagueChoice<TPlayerLevel>(cbMaxLevel);
    FLeague->FContestTime = edtContestTime->value();
    FLeague->FGoldenScoreTime = edtGoldenScoreTime->value();
    FLeague->FMatchBreak =
        cbMatchBreak->currentIndex() < 0 ? kLeagueDefaultMatchBreak : cbMatchBreak->currentData().toInt();
    FLeague->SetDrawFormat(LeagueChoice<TDrawFormat>(cbDrawFormat));
    // Unlike the extra duration there is no fallback: without a selection the division keeps its
    // grading.
    if (cbGrading->currentIndex() >= 0)
        FLeague->FGrading = cbGrading->currentData().toInt();
    FLeague->FName = edtName->text();
    FLeague->Save();
    // The division's values replace those of its events, including a contest time that an event
    // had of its own. Golden score time and extra duration are not copied here.
    for (TEvent* event : *FLeague->FEvents) {
        // The name is worked out again from the event's weights, so a name given in any other way
        // does not survive Apply.
        event->FName = JudoWeightLabel(event->FMinWeight, event->FMaxWeight);
        event->FEventType = FLeague->FEventType;
        event->FGender = FLeague->FGender;
        event->FMinAge = FLeague->FMinAge;
        event->FMaxAge = FLeague->FMaxAge;
        event->FMinLevel = FLeague->FMinLevel;
        event->FMaxLevel = FLeague->FMaxLevel;
        event->FFee = FLeague->FFee;
        event->FContestTime = FLeague->FContestTime;
        event->SetDrawFormat(FLeague->FDrawFormat);
        event->FGrading = FLeague->FGrading;
        event->Save();
    }
    // The rows show the new names.
    TEvent* selected = SelectedEvent();
    // The rows are given new texts in place and not rebuilt, so they and their event pointers stay
    // valid.
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i)
        if (const TEvent* event = RowEvent(lvEvent->topLevelItem(i)))
            lvEvent->topLevelItem(i)->setText(0, event->FName);
    if (selected)
        SelectEvent(selected);
    return true;
}

// Runs the weight dialog modally and tells whether it was closed with OK. False does not mean that
// nothing changed, since Apply, Previous and Next store at once.
bool TfrmLeagueProperties::EditWeights(TEvent* event, bool withList)
{
    TfrmJudoEventProperties dialog(this, FImages);
    // A new event has no row yet, so without the list Previous and Next have nothing to walk.
    if (withList)
        dialog.LV = lvEvent;
    dialog.SetEvent(event);
    return dialog.exec() == QDialog::Accepted;
}

void TfrmLeagueProperties::Button4Click()
{
    // Storing the division first matters because the new event copies its values from the
    // division, not from the controls. When the input is refused, no event is added.
    if (!ApplyChanges() || !::Tournament)
        return;
    TEvent* event = ::Tournament->Events->Add();
    event->SetLeague(FLeague);
    event->FGender = FLeague->FGender;
    event->FEventType = FLeague->FEventType;
    event->FMinAge = FLeague->FMinAge;
    event->FMaxAge = FLeague->FMaxAge;
    event->FMinLevel = FLeague->FMinLevel;
    event->FMaxLevel = FLeague->FMaxLevel;
    event->FFee = FLeague->FFee;
    event->Save();
    // The weight dialog reads the main draw's scoring format, so the stages are dealt with before
    // it opens.
    event->CheckStages();
    if (EditWeights(event, false)) {
        FillEvents();
        SelectEvent(event);
    } else {
        // The event was already saved before its weights were asked for, so Cancel has to remove
        // it again. The list was not refilled in the meantime, so no row points to it.
        event->Delete();
    }
}

void TfrmLeagueProperties::Button5Click()
{
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    // Previous and Next may have walked to another row: that one is selected afterwards.
    const bool ok = EditWeights(event, true);
    // Has to be read before FillEvents, which clears the selection.
    TEvent* shown = SelectedEvent();
    if (ok) {
        FillEvents();
        // The event first opened is the fallback when no row is selected any more.
        SelectEvent(shown ? shown : event);
    }
}

void TfrmLeagueProperties::Button6Click()
{
    TEvent* event = SelectedEvent();
    // The transaction below needs a tournament, so without one the question is not even asked.
    if (!event || !::Tournament)
        return;
    if (MessageDlg(WeightDeleteQuestion(event), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Entries, draws and the event leave the file together, or none of them does.
    if (!RunUndoableCommand(
            [&] {
                TTransactionGuard transaction(::Tournament);
                // What hangs on the event goes first, while the event and its collections still
                // exist.
                model::DeleteAll(*event->FEntries);
                model::DeleteAll(*event->FDraws);
                // Deleting the item also takes it out of the tree. It goes before its event, so
                // that no row is left with a pointer to a deleted one. A selected row is certain
                // here, as the event came from it.
                delete lvEvent->selectedItems().first();
                event->Delete();
                transaction.Commit();
            },
            this))
        return;
    // The tree makes another row current when one is deleted, but the buttons go by the selection.
    // Selecting the current row lets the user carry on from there; in an empty list there is none.
    if (QTreeWidgetItem* focused = lvEvent->currentItem()) {
        lvEvent->clearSelection();
        focused->setSelected(true);
    }
}

void TfrmLeagueProperties::Button21Click()
{
    TEvent* event = SelectedEvent();
    // The event is tested first: only when there is one is the selection known to be non-empty, as
    // first() requires. Index 0 is the top row, which cannot move up.
    if (!event || lvEvent->indexOfTopLevelItem(lvEvent->selectedItems().first()) <= 0)
        return;
    // The move is made in the division's list; the rows are then rebuilt from it and the same
    // event selected, so repeated clicks keep moving it.
    FLeague->FEvents->MoveUp(event);
    FillEvents();
    SelectEvent(event);
}

void TfrmLeagueProperties::Button22Click()
{
    TEvent* event = SelectedEvent();
    // With 4 rows the last index is 3, and 3 >= 4 - 1 stops the move there; row 2 may still go
    // down.
    if (!event || lvEvent->indexOfTopLevelItem(lvEvent->selectedItems().first()) >= lvEvent->topLevelItemCount() - 1)
        return;
    FLeague->FEvents->MoveDown(event);
    FillEvents();
    SelectEvent(event);
}
