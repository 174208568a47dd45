/*
 * Lists the seedable entries of one stage in a chosen order and hands that list to the free
 * seeding functions inside an undoable command. SetEvent offers the event's stages; SetStage then
 * picks one, chooses a starting order from the organization and the event, and calls ApplyOrder.
 * FillList reloads FRows from the selected stage, SortSeedOrder arranges it and ShowRows rebuilds
 * the tree from it, so FRows is the state the handlers share and the tree merely pictures it.
 * SeedOrder keeps the last order that cbSeed could really offer.
 */
#include "draws/ui/AutoSeedDialog.h"

#include "controls/UndoneCommand.h"
#include "database/DatamodSettings.h"
#include "draws/AutoSeed.h"
#include "draws/ui/EntryColumns.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

namespace {


// Both QVR orders share one caption, while smRRPercentage leaves the switch and gets the general
// text at the end.
QString BlanksCaption(TSeedMethod order)
{
    switch (order) {
    case smRanking:
        return QStringLiteral("Do not seed players without ranking");
    case smRating:
        return QStringLiteral("Do not seed players without rating");
    case smPoints:
        return QStringLiteral("Do not seed players without points");
    case smLevel:
        return QStringLiteral("Do not seed players without level");
    case smRecentForm:
        return QStringLiteral("Do not seed players without recent form");
    case smQVR:
    case smQVRRanking:
        return QStringLiteral("Do not seed players without QVR");
    case smUTR:
        return QStringLiteral("Do not seed players without UTR");
    case smRRPercentage:
        break;
    }
    // The box has no effect in this order.
    return QStringLiteral("Do not seed players without a value");
}

// The columns whose cells show the entry's own text on one line.
bool IsEntryValue(int tag)
{
    // 84 is the Recent Form column and 121 to 123 are the Match%, Set% and Game% columns added in
    // the constructor. ShowRows passes the answer on to EntryCellText.
    return tag == 84 || tag == 121 || tag == 122 || tag == 123;
}

} // namespace

// The boxes are filled before their signals are connected, so building the dialog does not run
// ApplyOrder. The list stays empty here because no stage has been given yet.
TfrmAutoSeed::TfrmAutoSeed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoSeed"));
    setWindowTitle(QStringLiteral("Automatic Seeding"));
    resize(760, 520);
    const int organization = TournamentOrganization();

    cbStage = new QComboBox;
    cbStage->setObjectName(QStringLiteral("cbStage"));
    cbSeed = new QComboBox;
    cbSeed->setObjectName(QStringLiteral("cbSeed"));
    // The method travels as an int in the item data, where SelectOrder finds it again and
    // ApplyOrder casts it back. Positions in the box depend on the settings, so an index says
    // nothing about the order.
    const auto offer = [this](const char* caption, TSeedMethod order) {
        cbSeed->addItem(QLatin1String(caption), int(order));
    };
    if (UseRating)
        offer("Rating", smRating);
    if (UseRanking)
        offer("Ranking", smRanking);
    if (UsePoints)
        offer("Points", smPoints);
    if (UseLevel)
        cbSeed->addItem(SportLevelCaption(QStringLiteral("Level")), int(smLevel));
    // These two orders depend on the organization alone, not on one of the Use settings.
    if (organization == KOrganizationLTA) {
        offer("QVR & Ranking", smQVRRanking);
        offer("Recent Form", smRecentForm);
    }
    if (UseQVR)
        offer("QVR", smQVR);
    if (UseUTR)
        offer("UTR", smUTR);
    if (organization == 126)
        offer("RR Percentage", smRRPercentage);
    cbSeedType = new QComboBox;
    cbSeedType->setObjectName(QStringLiteral("cbSeedType"));
    cbSeedType->addItem(QStringLiteral("1, 2, 3, 4, 5, 6..."), SeedTypeSingle);
    cbSeedType->addItem(QStringLiteral("1, 2, 3/4, 5/8..."), SeedTypeBlocks);
    // The comparison gives 0 or 1, which is used as the index: a stored SeedTypeBlocks selects the
    // second item, and any other stored value falls back to the first.
    cbSeedType->setCurrentIndex(ReadSettingInteger(QStringLiteral("AutoSeedType"), SeedTypeSingle) == SeedTypeBlocks);
    chkBlanks = new QCheckBox;
    chkBlanks->setObjectName(QStringLiteral("chkBlanks"));
    chkBlanks->setChecked(organization == 31 || organization == 69 || organization == 83 || organization == 102 ||
                          organization == 126 || organization == 141);
    udNumSeedsRR = new QSpinBox;
    udNumSeedsRR->setObjectName(QStringLiteral("udNumSeedsRR"));
    udNumSeedsRR->setRange(0, 128);
    udNumSeedsRR->setValue(4);
    udNumGroups = new QSpinBox;
    udNumGroups->setObjectName(QStringLiteral("udNumGroups"));
    udNumGroups->setRange(1, 128);
    udNumGroups->setValue(4);

    lvEntries = new QTreeWidget;
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    lvEntries->setRootIsDecorated(false);
    lvEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    lvEntries->setItemDelegate(new TEntryRowDelegate(lvEntries));
    // The first number is the tag by which ShowRows decides what a cell holds. The first four
    // columns are fixed, which places the icon column, tag 2, at index 1; the optional ones follow
    // from index 4.
    QList<TEntryListColumn> columns{{1, QString(), 28, true}, {2, QString(), 20, false},
                                    {4, QStringLiteral("Name"), 140, false}, {202, QStringLiteral("Seed"), 70, false}};
    const auto add = [&columns](int tag, const char* caption, int width, bool right) {
        columns.append({tag, QLatin1String(caption), width, right});
    };
    if (UseQVR)
        add(115, "QVR", 70, true);
    if (UseUTR)
        add(117, "UTR", 70, true);
    if (UseRating)
        add(10, "Rating", 70, true);
    if (UseRanking)
        add(11, "Ranking", 70, true);
    if (UsePoints)
        add(12, "Points", 70, true);
    if (UseLevel)
        columns.append({9, SportLevelCaption(QStringLiteral("Level")), 70, false});
    if (organization == KOrganizationLTA)
        add(84, "Recent Form", 60, true);
    if (organization == 126) {
        add(121, "Match%", 60, true);
        add(122, "Set%", 60, true);
        add(123, "Game%", 60, true);
    }
    SetEntryColumns(lvEntries, columns);
    // The header reports sectionClicked only while its sections are clickable, and HeaderClicked
    // depends on that signal.
    lvEntries->header()->setSectionsClickable(true);
    FPage = new QTabWidget;
    FPage->addTab(lvEntries, QString());

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("Stage:")), 0, 0);
    settings->addWidget(cbStage, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("Order:")), 1, 0);
    settings->addWidget(cbSeed, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("Seeds:")), 2, 0);
    settings->addWidget(cbSeedType, 2, 1);
    settings->addWidget(chkBlanks, 3, 0, 1, 2);
    auto* elimination = new QHBoxLayout;
    for (int n : {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512}) {
        auto* button = new QPushButton(QString::number(n));
        button->setObjectName(QStringLiteral("btnSeed%1").arg(n));
        // Push buttons in a QDialog are auto-default, so Enter could press one. A seeding button
        // writes at once, hence the property is switched off here and for btnSeedRR.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, n] { SeedElimination(n); });
        elimination->addWidget(button);
    }
    auto* roundRobin = new QHBoxLayout;
    roundRobin->addWidget(new QLabel(QStringLiteral("Seeds:")));
    roundRobin->addWidget(udNumSeedsRR);
    roundRobin->addWidget(new QLabel(QStringLiteral("#Groups:")));
    roundRobin->addWidget(udNumGroups);
    auto* btnSeedRR = new QPushButton(QStringLiteral("Seed"));
    btnSeedRR->setObjectName(QStringLiteral("btnSeedRR"));
    btnSeedRR->setAutoDefault(false);
    roundRobin->addWidget(btnSeedRR);
    roundRobin->addStretch();
    auto* btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    roundRobin->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(elimination);
    layout->addLayout(roundRobin);
    layout->addWidget(FPage, 1);

    connect(btnSeedRR, &QPushButton::clicked, this, &TfrmAutoSeed::SeedRoundRobin);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A change of stage reloads and shows the rows without SortSeedOrder, so they appear as
    // SeedableStageEntries returns them until an order is applied.
    connect(cbStage, &QComboBox::currentIndexChanged, this, [this] {
        FillList();
        ShowRows();
    });
    connect(cbSeed, &QComboBox::currentIndexChanged, this, &TfrmAutoSeed::ApplyOrder);
    connect(cbSeedType, &QComboBox::currentIndexChanged, this, &TfrmAutoSeed::ApplyOrder);
    connect(lvEntries->header(), &QHeaderView::sectionClicked, this, &TfrmAutoSeed::HeaderClicked);
    connect(lvEntries, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The stage entry is kept rather than the item, because ShowRows clears the tree and
        // deletes the item that was clicked. The loop below finds the new item for the same entry
        // and makes it current again.
        TStageEntry* row = ItemObject<TStageEntry>(item);
        if (!row || !row->FEntry)
            return;
        row->FEntry->Properties();
        ShowRows();
        for (int i = 0; i < lvEntries->topLevelItemCount(); ++i)
            if (ItemObject<TStageEntry>(lvEntries->topLevelItem(i)) == row)
                lvEntries->setCurrentItem(lvEntries->topLevelItem(i));
    });

    // An order that cbSeed does not offer leaves SeedOrder at its initial smRanking.
    switch (organization) {
    case 1:
    case 99:
    case 104:
        SelectOrder(smRating);
        break;
    case KOrganizationLTA:
        SelectOrder(smLevel);
        break;
    case 31:
        SelectOrder(smUTR);
        break;
    case 48:
    case 65:
    case 123:
        SelectOrder(smPoints);
        break;
    default:
        SelectOrder(smRanking);
        break;
    }
    // SelectOrder blocks the signal of cbSeed, so ApplyOrder has not run and the caption must be
    // set by hand.
    chkBlanks->setText(BlanksCaption(SeedOrder));
}

// FRows holds plain pointers, so closing the dialog leaves the stage entries themselves alone.
TfrmAutoSeed::~TfrmAutoSeed() = default;

// Chooses an order without running ApplyOrder; the caller does that when it wants the list sorted.
// An order that is not offered empties the box but leaves SeedOrder as it was, so a valid method
// remains in force.
void TfrmAutoSeed::SelectOrder(TSeedMethod order)
{
    const int index = cbSeed->findData(int(order));
    const QSignalBlocker block(cbSeed);
    cbSeed->setCurrentIndex(index);
    if (index >= 0)
        SeedOrder = order;
}

int TfrmAutoSeed::SeedType() const
{
    return cbSeedType->currentData().toInt();
}

// Fills the stage box but not the list, which SetStage loads afterwards. A null event is stored
// and leaves the title and the box unchanged.
void TfrmAutoSeed::SetEvent(TEvent* event)
{
    Event = event;
    if (!event)
        return;
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + event->FName);
    // Without the blocker, clearing and filling the box would run the stage handler and reload the
    // list along the way.
    const QSignalBlocker block(cbStage);
    cbStage->clear();
    for (TStage* stage : *event->FStages)
        if (stage->CanHaveDraws())
            cbStage->addItem(stage->FName, ObjectData(stage));
    cbStage->setCurrentIndex(cbStage->count() > 0 ? 0 : -1);
}

TStage* TfrmAutoSeed::SelectedStage() const
{
    return cbStage->currentIndex() < 0 ? nullptr : static_cast<TStage*>(cbStage->currentData().value<void*>());
}

// Selects the stage, picks the order that suits its event and sorts. A null stage changes nothing,
// and a stage that is not in the box leaves the current selection in place.
void TfrmAutoSeed::SetStage(TStage* stage)
{
    if (!stage)
        return;
    {
        const QSignalBlocker block(cbStage);
        const int index = cbStage->findData(ObjectData(stage));
        if (index >= 0)
            cbStage->setCurrentIndex(index);
    }
    FillList();
    const int organization = TournamentOrganization();
    const TEvent* event = stage->FEvent;
    if (event && (organization == 1 || organization == 104))
        SelectOrder(event->IsNrt() ? smRanking : smRating);
    // Later matches override earlier ones, starting from smLevel. With FGrading 3, an FMaxAge of
    // 10 gives smRecentForm, 14 gives smRanking and 0 gives smQVRRanking; FGrading 6 or 7 gives
    // smQVRRanking whatever the age. If the chosen order is not offered, the previous SeedOrder
    // survives.
    if (event && organization == KOrganizationLTA) {
        const int g = event->FGrading;
        const bool graded = g >= 1 && g <= 5;
        SelectOrder(smLevel);
        if ((event->FMaxAge == 9 || event->FMaxAge == 10) && graded)
            SelectOrder(smRecentForm);
        if (event->FMaxAge >= 11 && event->FMaxAge <= 18 && graded)
            SelectOrder(smRanking);
        if ((event->FMaxAge == 0 || (event->FMinAge >= 30 && event->FMinAge <= 99)) && graded)
            SelectOrder(smQVRRanking);
        if (g == 6 || g == 7)
            SelectOrder(smQVRRanking);
    }
    ApplyOrder();
}

// Replaces FRows, which also discards any sorting or reversal, so a caller that needs an order
// must sort afterwards. The tree still shows the old rows until ShowRows runs.
void TfrmAutoSeed::FillList()
{
    const TStage* stage = SelectedStage();
    FRows = SeedableStageEntries(stage);
    FPage->setTabText(0, stage ? stage->FName : QString());
    // The cast relies on the delegate that the constructor installed; another delegate class there
    // would break it.
    static_cast<TEntryRowDelegate*>(lvEntries->itemDelegate())
        ->SetRowHeight(TEntryRowDelegate::RowHeightFor(stage ? stage->FEvent : nullptr));
}

// Rebuilds the items in the order of FRows and keeps the entry pointer in column 0 for the
// double-click handler. All earlier items are deleted, so item pointers must not be held across
// this call.
void TfrmAutoSeed::ShowRows()
{
    lvEntries->clear();
    int place = 0;
    for (TStageEntry* row : FRows) {
        const TEntry* entry = row->FEntry;
        auto* item = new QTreeWidgetItem(lvEntries);
        item->setData(0, Qt::UserRole, ObjectData(row));
        for (int c = 0; c < lvEntries->columnCount(); ++c) {
            const int tag = EntryColumnTag(lvEntries, c);
            QString text;
            switch (tag) {
            case 1:
                // The number is the place in the list as shown, so after a reversal the former
                // last row becomes 1.
                text = QString::number(++place);
                break;
            case 2:
                break;
            case 4:
                text = TEntryRowDelegate::NameText(entry);
                break;
            case 202:
                text = row->Seed();
                break;
            default:
                text = EntryCellText(entry, tag, row->FStage, IsEntryValue(tag));
                break;
            }
            item->setText(c, text);
            if (lvEntries->headerItem()->textAlignment(c) & Qt::AlignRight)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (Images)
            item->setIcon(1, QIcon(Images->Picture(EntryImageIndex)));
    }
}

// With nothing selected in cbSeed the previous SeedOrder is used. FillList has to come before the
// sort because it reloads FRows, and clearing FSortColumn makes the next header click sort rather
// than reverse.
void TfrmAutoSeed::ApplyOrder()
{
    if (cbSeed->currentIndex() >= 0)
        SeedOrder = TSeedMethod(cbSeed->currentData().toInt());
    FillList();
    chkBlanks->setText(BlanksCaption(SeedOrder));
    SortSeedOrder(FRows, SeedOrder);
    FSortColumn = -1;
    ShowRows();
}

// The clicked column does not choose the sort key, which remains SeedOrder; it only decides
// between sorting and reversing. Clicking column 0 three times sorts, reverses and sorts again.
// Columns 4 and 5, counted by position, are not remembered, so repeated clicks there keep sorting.
void TfrmAutoSeed::HeaderClicked(int column)
{
    if (column == 4 || column == 5 || column != FSortColumn) {
        SortSeedOrder(FRows, SeedOrder);
        FSortColumn = column == 4 || column == 5 ? -1 : column;
    } else {
        // The same column again turns the list round.
        std::reverse(FRows.begin(), FRows.end());
        FSortColumn = -1;
    }
    ShowRows();
}

void TfrmAutoSeed::SeedElimination(int n)
{
    // The seed type is stored before the command runs, so the choice is kept even when the command
    // does not succeed.
    WriteSettingInteger(QStringLiteral("AutoSeedType"), SeedType());
    // The leading :: is needed because the member of the same name hides the free function. FRows
    // goes in with its present order, including a reversal made by a header click.
    if (!RunUndoableCommand([&] { ::SeedElimination(FRows, n, SeedType(), chkBlanks->isChecked(), SeedOrder); },
                            this))
        return;
    ShowRows();
}

// Follows the same steps as SeedElimination, with the seed and group counts read when the command
// runs. The spin boxes keep the group count at 1 or more.
void TfrmAutoSeed::SeedRoundRobin()
{
    WriteSettingInteger(QStringLiteral("AutoSeedType"), SeedType());
    if (!RunUndoableCommand(
            [&] {
                ::SeedRoundRobin(FRows, udNumSeedsRR->value(), udNumGroups->value(), SeedType(),
                                 chkBlanks->isChecked(), SeedOrder);
            },
            this))
        return;
    ShowRows();
}
