/*
 * Asks which judo events to draw and how, and connects this and the schedule dialog to
 * TJudoPlanning. Block rows are a shortcut: checking one passes its state to the event rows of
 * that block, and the event rows alone decide the result. Confirm saves the options and accepts
 * when at least one event is checked; Selection then turns the rows and options into a
 * TJudoDrawSelection. AttachJudoPlanningDialogs installs the handlers that open the dialogs, and
 * its selection handler reads Selection after the dialog has closed.
 */
#include "judo/ui/SelectJudoEvents.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "judo/ui/GenerateScheduleJudo.h"
#include "judo/ui/JudoDrawPrinting.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int JudoBlockImageIndex = 272;
constexpr int EventRole = Qt::UserRole + 1;
constexpr int SelectBlockRole = Qt::UserRole + 2;

QString CountText(int count)
{
    // Zero is shown as an empty cell, so events without approved entries stand out in the list.
    return count == 0 ? QString() : QString::number(count);
}

QString StartText(TDateTime start)
{
    // A start of 0 stands for no start time and gives an empty cell instead of a date.
    if (start == 0)
        return QString();
    return DateToDisplayText(start) + QLatin1Char(' ') + FormatDateTime(QStringLiteral("t"), start);
}

} // namespace

TfrmSelectJudoEvents::TfrmSelectJudoEvents(QWidget* parent, TImageList* images) : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmSelectJudoEvents"));
    setWindowTitle(QStringLiteral("Make Draws"));
    lvBlock = new QTreeWidget(this);
    lvBlock->setObjectName(QStringLiteral("lvBlock"));
    lvBlock->setHeaderLabels({QStringLiteral("Block")});
    lvBlock->setRootIsDecorated(false);
    lvEvent = new QTreeWidget(this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels(
        {QStringLiteral("Event"), QStringLiteral("Entries"), QStringLiteral("Approved"), QStringLiteral("Time")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->header()->setSectionsClickable(true);
    // The first entry names std::pair so that the element type can be deduced; the braces after it
    // are converted to that type.
    for (const auto& [column, width] : {std::pair{0, 200}, {1, 60}, {2, 70}, {3, 150}})
        lvEvent->setColumnWidth(column, width);
    chkPrintDraws = new QCheckBox(QStringLiteral("Print Draws"), this);
    chkPrintDraws->setObjectName(QStringLiteral("chkPrintDraws"));
    cbMakeDrawType = new QComboBox(this);
    cbMakeDrawType->setObjectName(QStringLiteral("cbMakeDrawType"));
    cbMakeDrawType->addItem(QStringLiteral("Normal"), int(jmdNormal));
    cbMakeDrawType->addItem(QStringLiteral("Separate District"), int(jmdSeparateDistrict));
    cbMakeDrawType->addItem(QStringLiteral("Group by weight"), int(jmdGroupByWeight));
    lblMax = new QLabel(QStringLiteral("Max:"), this);
    edtGroupSize = new QSpinBox(this);
    edtGroupSize->setObjectName(QStringLiteral("edtGroupSize"));
    // The spin box forces values into this range, so a stored group size of 9 is shown as 5 and
    // one of 2 as 3.
    edtGroupSize->setRange(3, 5);
    btnAll = new QPushButton(QStringLiteral("All"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"), this);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(lvBlock, 2);
    lists->addWidget(lvEvent, 5);
    auto* options = new QHBoxLayout;
    options->addWidget(chkPrintDraws);
    options->addStretch();
    options->addWidget(cbMakeDrawType);
    options->addWidget(lblMax);
    options->addWidget(edtGroupSize);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAll);
    buttons->addWidget(btnNone);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    resize(760, 420);

    // The lists are filled and the settings restored before the signals are connected, so none of
    // this runs BlockChanged or UpdateGroupSize.
    FillBlocks();
    FillEvents();
    cbMakeDrawType->setCurrentIndex(0);
    chkPrintDraws->setChecked(ReadSettingBool(QStringLiteral("MultiMakeDrawPrint"), false));
    // A stored type that the combo box does not offer gives -1, and the first item, Normal, stays
    // selected.
    const int type = cbMakeDrawType->findData(ReadSettingInteger(QStringLiteral("JudoMakeDrawType"), jmdNormal));
    if (type >= 0)
        cbMakeDrawType->setCurrentIndex(type);
    edtGroupSize->setValue(ReadSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 5));
    // Called directly because the combo box is not connected yet, and because choosing the index
    // it already has would send no signal.
    UpdateGroupSize();

    connect(cbMakeDrawType, &QComboBox::currentIndexChanged, this, [this] { UpdateGroupSize(); });
    connect(lvBlock, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { BlockChanged(item); });
    // A click on the column already sorted upwards turns it downwards; any other click sorts
    // upwards. After Entries ascending, a second click on Entries gives descending, and a click on
    // Time gives ascending again.
    connect(lvEvent->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::SortOrder order =
            column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        SortEvents(column, order);
    });
    // A double click works as OK: it takes the checked rows, not the row that was clicked.
    connect(lvEvent, &QTreeWidget::itemDoubleClicked, this, [this] { Confirm(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectJudoEvents::FillBlocks()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    // The blocks are sorted in a local list, which leaves the tournament's own order alone.
    TEventScheduleBlockList blocks;
    for (TEventScheduleBlock* block : *t->EventScheduleBlocks)
        blocks.Add(block);
    blocks.Sort();
    for (TEventScheduleBlock* block : blocks) {
        auto* item = new QTreeWidgetItem(lvBlock, {block->AsDateString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, SelectBlockRole, QVariant::fromValue(static_cast<void*>(block)));
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(JudoBlockImageIndex)));
    }
}

void TfrmSelectJudoEvents::FillEvents()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TEvent* event : *t->Events) {
        // An event without entries gets no row, so it cannot be chosen, and SetEvent passes over
        // it.
        if (event->FEntries->Count() == 0)
            continue;
        auto* item =
            new QTreeWidgetItem(lvEvent, {event->FullName(), CountText(event->FEntries->Count()),
                                          CountText(event->NumWeightChecked()), StartText(event->JudoStartTime())});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, EventRole, QVariant::fromValue(static_cast<void*>(event)));
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(EventStatusImageIndex(event->FEventStatus))));
    }
}

TEvent* TfrmSelectJudoEvents::EventOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<TEvent*>(item->data(0, EventRole).value<void*>()) : nullptr;
}

void TfrmSelectJudoEvents::BlockChanged(QTreeWidgetItem* item)
{
    const auto* block = static_cast<const TEventScheduleBlock*>(item->data(0, SelectBlockRole).value<void*>());
    if (!block)
        return;
    // Unchecking a block also clears events of it that were checked by hand. Events of other
    // blocks or without a block keep their state, and nothing leads back from the event rows to
    // the block row.
    const Qt::CheckState state = item->checkState(0);
    for (int row = 0; row < lvEvent->topLevelItemCount(); ++row) {
        QTreeWidgetItem* eventItem = lvEvent->topLevelItem(row);
        if (const TEvent* event = EventOf(eventItem); event && event->FBlock == block)
            eventItem->setCheckState(0, state);
    }
}

void TfrmSelectJudoEvents::UpdateGroupSize()
{
    // The maximum applies to grouping by weight alone, so its label and box are hidden for the
    // other types.
    const bool byWeight = MakeDrawType() == jmdGroupByWeight;
    lblMax->setVisible(byWeight);
    edtGroupSize->setVisible(byWeight);
}

int TfrmSelectJudoEvents::MakeDrawType() const
{
    const QVariant data = cbMakeDrawType->currentData();
    return data.isValid() ? data.toInt() : int(jmdNormal);
}

void TfrmSelectJudoEvents::SetEvent(TEvent* event)
{
    // An event that has no row is passed over without a message.
    for (int row = 0; row < lvEvent->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvEvent->topLevelItem(row);
        if (EventOf(item) == event) {
            item->setCheckState(0, Qt::Checked);
            lvEvent->scrollToItem(item);
        }
    }
}

void TfrmSelectJudoEvents::CheckAll(bool checked)
{
    for (int row = 0; row < lvEvent->topLevelItemCount(); ++row)
        lvEvent->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Sorts by the events behind the rows rather than by the cell texts, where "10" would come before
// "9" and empty cells would count as text.
void TfrmSelectJudoEvents::SortEvents(int column, Qt::SortOrder order)
{
    FSortColumn = column;
    FSortOrder = order;
    std::vector<QTreeWidgetItem*> items;
    // takeTopLevelItem hands the item over to the caller, so each one must be added back below or
    // it is lost. The check marks live in the items and survive the move.
    while (lvEvent->topLevelItemCount() > 0)
        items.push_back(lvEvent->takeTopLevelItem(0));
    const auto compare = [column](const TEvent* a, const TEvent* b) {
        switch (column) {
        case 1:
            return TEventList::CompareNumEntries(a, b);
        case 2:
            return TEventList::CompareNumApproved(a, b);
        case 3:
            return TEventList::CompareJudoStartTime(a, b);
        default:
            return TEventList::CompareEventOrder(a, b);
        }
    };
    // Rows that compare equal keep their former order in both directions, since descending flips
    // the test instead of reversing the list. Entries of 8, 4 and 8 become 8, 8, 4 with the two
    // eights in their old order. Equal rows give false either way, as the sort requires.
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int result = compare(EventOf(a), EventOf(b));
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });
    for (QTreeWidgetItem* item : items)
        lvEvent->addTopLevelItem(item);
    lvEvent->header()->setSortIndicatorShown(true);
    lvEvent->header()->setSortIndicator(column, order);
}

TJudoDrawSelection TfrmSelectJudoEvents::Selection() const
{
    TJudoDrawSelection selection;
    // The events are gathered in row order, so a sort by a column also sets the order in the
    // selection.
    for (int row = 0; row < lvEvent->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvEvent->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            if (TEvent* event = EventOf(item))
                selection.Events.push_back(event);
    }
    // The group size is not part of the selection; Confirm stores it in the setting
    // JudoMakeDrawGroupSize.
    selection.MakeDrawType = MakeDrawType();
    // isHidden tells whether the box itself was hidden. isVisible would not do, because the
    // selection is read after the dialog has closed, when its children no longer count as visible.
    selection.PrintDraws = chkPrintDraws->isChecked() && !chkPrintDraws->isHidden();
    return selection;
}

void TfrmSelectJudoEvents::Confirm()
{
    // The options are saved even when no event is checked; in that case the dialog then simply
    // stays open.
    WriteSettingBool(QStringLiteral("MultiMakeDrawPrint"), chkPrintDraws->isChecked());
    WriteSettingInteger(QStringLiteral("JudoMakeDrawType"), MakeDrawType());
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), edtGroupSize->value());
    if (!Selection().Events.empty())
        accept();
}

void AttachJudoPlanningDialogs(TJudoPlanning& planning, QWidget* parent, TImageList* images)
{
    // The handler looks at OnPrintEventDraws through this pointer when the dialog opens, so it
    // sees the value set further down or a later one. parent and images are captured as plain
    // pointers and must stay valid as long as the handlers can be called.
    TJudoPlanning* owner = &planning;
    planning.OnSelectEvents = [owner, parent, images](const TEventList* preset, TJudoDrawSelection& selection) {
        TfrmSelectJudoEvents dialog(parent, images);
        // Printing is offered where the caller prints the draws of a category.
        dialog.chkPrintDraws->setVisible(bool(owner->OnPrintEventDraws));
        // The preset events are checked on top of a list that starts unchecked, as a new dialog is
        // made for each call.
        if (preset)
            for (TEvent* event : *preset)
                dialog.SetEvent(event);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Written on acceptance alone; after Cancel the caller's selection is unchanged and the
        // result is false.
        selection = dialog.Selection();
        return true;
    };
    // "Print Draws" prints the categories whose draws were made, wherever the dialog was opened from.
    planning.OnPrintEventDraws = [parent](TEvent* event) { PrintJudoEventDraws(event, false, parent); };
    // The result tells the caller whether the dialog was accepted.
    planning.OnGenerateScheduleDialog = [parent, images](TEventSchedule* schedule) {
        TfrmGenerateScheduleJudo dialog(parent, images);
        dialog.SetEventSchedule(schedule);
        return dialog.exec() == QDialog::Accepted;
    };
}
