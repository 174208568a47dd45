/*
 * Lets the user tick blocks, categories or events and previews the weigh list of their entries; it
 * also supplies the block rows and the "nothing to print" check that the weigh card dialog shares.
 * The rows carry a pointer to their model object, and the check marks in the trees are the only
 * record of the choice. On OK the entries of the tab shown are collected, checked, sorted to suit
 * the merge option and passed to Preview, after which the dialog closes.
 */
#include "judo/ui/PrintWeighList.h"

#include "judo/ReportWeighList.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int WeighBlockImage = 272;
constexpr int WeighLeagueImage = 60;
// PrintWeighCards.cpp reads the block rows through its own constant of the same value, so a change
// here must be made there too.
constexpr int WeighListRole = Qt::UserRole + 1;

QTreeWidget* NewWeighList(QWidget* parent, const QString& name, const QString& caption)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels({caption});
    list->setRootIsDecorated(false);
    return list;
}

QTreeWidgetItem* AddWeighRow(QTreeWidget* list, const QString& caption, void* object, const TImageList* images,
                             int imageIndex)
{
    auto* item = new QTreeWidgetItem(list, {caption});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, WeighListRole, QVariant::fromValue(object));
    // A negative index means no picture: the row is then added without an icon, as it is when
    // there is no image list.
    if (images && imageIndex >= 0)
        item->setIcon(0, QIcon(images->Picture(imageIndex)));
    return item;
}

// The objects of the checked rows, in row order.
template <class T> QList<T*> CheckedWeighObjects(const QTreeWidget* list)
{
    // The cast trusts the caller: T has to be the type that the rows of this list were filled
    // with.
    QList<T*> objects;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (const QTreeWidgetItem* item = list->topLevelItem(row); item->checkState(0) == Qt::Checked)
            objects << static_cast<T*>(item->data(0, WeighListRole).value<void*>());
    return objects;
}

} // namespace

// The missing tick is tested first, because without ticks there are no entries either and the
// second message would mislead. With ticked 2 and entries 0 the second message is shown and the
// result is false.
bool WeighEntriesToPrint(int ticked, int entries, const QString& rows)
{
    if (ticked == 0)
        ShowInformation(QStringLiteral("Please tick one or more %1 to print.").arg(rows));
    else if (entries == 0)
        ShowInformation(QStringLiteral("The ticked %1 have no entries to print.").arg(rows));
    return ticked > 0 && entries > 0;
}

void FillWeighBlockList(QTreeWidget* list, const TImageList* images)
{
    if (!::Tournament)
        return;
    // Sorting works on a local list, so the tournament's own order of blocks stays as it is.
    TEventScheduleBlockList blocks;
    for (TEventScheduleBlock* block : *::Tournament->EventScheduleBlocks)
        blocks.Add(block);
    blocks.Sort();
    for (TEventScheduleBlock* block : blocks)
        AddWeighRow(list, block->AsDateString(), block, images, WeighBlockImage);
}

TfrmPrintWeighList::TfrmPrintWeighList(QWidget* parent, const TImageList* images) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintWeighList"));
    setWindowTitle(QStringLiteral("Select Events"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    lvBlock = NewWeighList(PageControl1, QStringLiteral("lvBlock"), QStringLiteral("Block"));
    lvCategory = NewWeighList(PageControl1, QStringLiteral("lvCategory"), QStringLiteral("Category"));
    lvEvent = NewWeighList(PageControl1, QStringLiteral("lvEvent"), QStringLiteral("Event"));
    PageControl1->addTab(lvBlock, QStringLiteral("Block"));
    PageControl1->addTab(lvCategory, QStringLiteral("Category"));
    PageControl1->addTab(lvEvent, QStringLiteral("Event"));
    chkMergeList = new QCheckBox(QStringLiteral("Merge list"), this);
    chkMergeList->setObjectName(QStringLiteral("chkMergeList"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkMergeList);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(420, 460);

    Preview = [](TqrWeighList& report) { PreviewReport(report); };
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FillWeighBlockList(lvBlock, images);
    if (!::Tournament)
        return;
    for (TLeague* league : *::Tournament->Leagues)
        AddWeighRow(lvCategory, league->FName, league, images, WeighLeagueImage);
    for (TEvent* event : *::Tournament->Events)
        AddWeighRow(lvEvent, event->FullName(), event, images, EventStatusImageIndex(event->FEventStatus));
}

void TfrmPrintWeighList::CollectEntries(TEntryList& entries) const
{
    // Compared by widget rather than by index, so the order of the tabs can change without
    // touching this method. That works because each tree is itself the tab page.
    const QWidget* shown = PageControl1->currentWidget();
    if (shown == lvBlock) {
        for (const TEventScheduleBlock* block : CheckedWeighObjects<TEventScheduleBlock>(lvBlock))
            for (const TEvent* event : *block->FEvents)
                AddWeighEntries(event, entries);
    } else if (shown == lvCategory) {
        for (const TLeague* league : CheckedWeighObjects<TLeague>(lvCategory))
            for (const TEvent* event : *league->FEvents)
                AddWeighEntries(event, entries);
    } else if (shown == lvEvent) {
        for (const TEvent* event : CheckedWeighObjects<TEvent>(lvEvent))
            AddWeighEntries(event, entries);
    }
}

void TfrmPrintWeighList::Confirm()
{
    TEntryList entries;
    CollectEntries(entries);
    const QWidget* shown = PageControl1->currentWidget();
    const auto* list = qobject_cast<const QTreeWidget*>(shown);
    // Only the number of ticked rows is needed here, so the pointers are read as void and one call
    // serves the three trees, whatever their rows hold.
    const int ticked = list ? int(CheckedWeighObjects<void>(list).size()) : 0;
    const QString rows = shown == lvBlock      ? QStringLiteral("blocks")
                         : shown == lvCategory ? QStringLiteral("categories")
                                               : QStringLiteral("events");
    if (!WeighEntriesToPrint(ticked, entries.Count(), rows))
        return;
    // The entries are sorted before the report receives them: by player name across the categories
    // for a merged list, with SortName for separate ones. MergeList must agree with the order
    // chosen here.
    if (chkMergeList->isChecked())
        entries.SortPlayerName();
    else
        entries.SortName();
    // entries is declared before the report and so outlives it, which matters because Init is
    // given its address.
    TqrWeighList report;
    report.Init(&entries);
    report.MergeList = chkMergeList->isChecked();
    Preview(report);
    accept();
}
