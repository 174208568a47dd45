// The prize money view: filling the rows and the total row by the layout in use, the find box and the
// player's prize money dialog.
#include "views/prizemoney/PrizeMoneyView.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Column 0 of a player's row keeps the raw player pointer under this role. The total row never
// gets one, and that absence is how the code tells it apart.
constexpr int KPlayerRole = Qt::UserRole;

// The default layout: the federation's statement.
struct TDefaultColumn {
    const char* Caption;
    int Width;
    bool Right;
};
// The order is a contract: FillPrizeMoneyRow and UpdatePrizeMoneyTotals build their cell lists by
// position, and both read Right from here by the same index. A column added, removed or moved here
// must change in both lists too.
const TDefaultColumn KDefaultColumns[] = {
    {"", 20, false},         {"Name", 140, false},   {"Nat", 38, false},      {"Singles", 60, true},
    {"Doubles", 60, true},   {"Taxes", 60, true},    {"Entry Fee", 60, true}, {"USD Fines Deductions", 80, true},
    {"Other P", 60, true},   {"Other C", 60, true},  {"Total", 60, true},     {"Paid", 60, true},
    {"Comment", 100, false},
};

// Rows and the total row both format through here, so their amounts always look alike.
QString Amount(Currency value)
{
    return FloatToTextBlankZero(ffFixed, 15, 2, value.ToDouble());
}

// A recorded payment wins; without one the grand total stands in. With 300 paid of 500 it gives
// 300, with 0 paid of 500 it gives 500. The raw value is tested, so no rounding through a double
// can hide a small payment.
Currency PaidOrGrandTotal(const TPlayer& p)
{
    return p.FTotalPrizeMoneyPaid.Raw() != 0 ? p.FTotalPrizeMoneyPaid : p.FPrizeMoneyGrandTotal;
}

// One entry holding at least one match is enough, whatever the state of that match. An entry may
// lack a match list, but the player's entry list itself must exist.
bool HasPlayed(const TPlayer& p)
{
    for (const TEntry* entry : *p.FEntries)
        if (entry->FMatches && entry->FMatches->Count() > 0)
            return true;
    return false;
}

// Search folds both the typed text and the names through this, so the two sides compare alike.
QString PrizeSearchKey(const QString& text)
{
    return RemoveAccents(text).toUpper();
}

// Qt stacks override cursors, so each set needs exactly one restore. Tying the pair to a scope
// keeps that true on the early return in ShowPrizeMoney as well.
class TPrizeWaitCursor {
  public:
    TPrizeWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPrizeWaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TPrizeMoneyView::TPrizeMoneyView(TViewHost& host) : FHost(host)
{
    // The page comes first, because the command attached next works on the list built here.
    BuildPage();
    // The result is remembered so that the destructor detaches the command only if this view
    // really attached it.
    FAttached = FHost.Actions().Attach(QStringLiteral("actPlayerPrizeMoney"), [this] { PlayerPrizeMoney(); });
    if (TCommandAction* action = FHost.Actions().Find(QStringLiteral("actPlayerPrizeMoney")))
        action->SetAvailable(PrizeMoneyCommandAvailable());
}

bool TPrizeMoneyView::PrizeMoneyCommandAvailable()
{
    return Launchers().Has(QVFPrizeMoneyPropertiesName()) || Launchers().Has(PrizeMoneyPropertiesName());
}

TPrizeMoneyView::~TPrizeMoneyView()
{
    if (FAttached)
        FHost.Actions().Detach(QStringLiteral("actPlayerPrizeMoney"));
    // The guarded pointer turns null if the page and its widgets were destroyed before this view.
    if (FSearch)
        FSearch->removeEventFilter(this);
    // Takes the find box and the list along as children. If the panel is already gone the pointer
    // is null and the delete does nothing.
    delete FPanel.data();
}

void TPrizeMoneyView::BuildPage()
{
    QWidget* page = FHost.ViewPage(viPrizeMoney);
    FPanel = new QWidget(page);
    FPanel->setObjectName(QStringLiteral("pnlPrizeMoney"));
    auto* column = new QVBoxLayout(FPanel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Find:"), FPanel);
    FSearch = new QLineEdit(FPanel);
    FSearch->setObjectName(QStringLiteral("edtFindPrizeMoney"));
    label->setBuddy(FSearch);
    findRow->addWidget(label);
    findRow->addWidget(FSearch);
    findRow->addStretch(1);
    column->addLayout(findRow);
    FList = new QTreeWidget(FPanel);
    FList->setObjectName(QStringLiteral("lvPrizeMoney"));
    FList->setRootIsDecorated(false);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Grid lines between the cells. A style rule with a border paints the cell itself, selected or not, so the
    // selected row needs its own rule: without one its text was drawn in the selection's colour on the
    // list's white, and the row the user chose or Find jumped to looked empty.
    FList->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    column->addWidget(FList, 1);
    // The clicked item is not passed on: the press has already made it current, and
    // PlayerPrizeMoney works from the current row.
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { PlayerPrizeMoney(); });
    connect(FSearch, &QLineEdit::textChanged, this, &TPrizeMoneyView::Search);
    // Lets the find box keep the focus while Enter, Up and Down act on the list, see
    // SearchKeyDown.
    FSearch->installEventFilter(this);
    // Without a host page the panel has no parent and is placed nowhere; the destructor still
    // deletes it.
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(FPanel);
    }
    // No generic columns are set yet at this point, so the list starts in the default layout.
    ApplyColumns();
    FHost.SetViewRefresh(viPrizeMoney, [this] { ShowPrizeMoney(); });
}

void TPrizeMoneyView::SetColumns(const QList<TPlayerViewColumn>& columns)
{
    // Changing the columns also empties the list; the rows come back with the next ShowPrizeMoney.
    FGeneric = columns;
    ApplyColumns();
}

void TPrizeMoneyView::ApplyColumns()
{
    // Rows filled for the previous layout would show their amounts under the wrong headings, so
    // they go first.
    FList->clear();
    QStringList captions;
    QList<int> widths;
    QList<bool> right;
    if (GenericLayout()) {
        for (const TPlayerViewColumn& c : std::as_const(FGeneric)) {
            captions << c.Caption;
            widths << c.Width;
            right << bool(c.Alignment & Qt::AlignRight);
        }
    } else {
        for (const TDefaultColumn& c : KDefaultColumns) {
            captions << QLatin1String(c.Caption);
            widths << c.Width;
            right << c.Right;
        }
    }
    // Needed when the new set is smaller: setting the labels can add columns but does not remove
    // surplus ones.
    FList->setColumnCount(int(captions.size()));
    FList->setHeaderLabels(captions);
    for (int i = 0; i < captions.size(); ++i) {
        // A heading wider than its design width ("USD Fines Deductions") widens its column rather than
        // lose its first letters to the right alignment.
        FList->header()->resizeSection(i, std::max(widths[i], FList->header()->sectionSizeHint(i)));
        FList->headerItem()->setTextAlignment(i, (right[i] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    FList->header()->setSectionResizeMode(0, QHeaderView::Fixed);
}

TPlayer* TPrizeMoneyView::PlayerOf(const QTreeWidgetItem* row)
{
    // The total row holds no data under the role, so the empty variant converts to a null pointer,
    // the same answer as for no row.
    return row ? static_cast<TPlayer*>(row->data(0, KPlayerRole).value<void*>()) : nullptr;
}

void TPrizeMoneyView::ShowPrizeMoney()
{
    TPrizeWaitCursor wait;
    FList->clear();
    if (!::Tournament || !::Tournament->Players)
        return;
    // A separate list is sorted by name, so the tournament's own player order stays as it is.
    TPlayerList played;
    for (TPlayer* p : *::Tournament->Players)
        if (HasPlayed(*p))
            played.Add(p);
    played.SortName();
    FList->setUpdatesEnabled(false);
    for (int i = 0; i < played.Count(); ++i) {
        TPlayer* p = played.GetPlayer(i);
        auto* row = new QTreeWidgetItem(FList);
        row->setData(0, KPlayerRole, QVariant::fromValue<void*>(p));
        // FillPrizeMoneyRow only reads amounts already stored, so the calculation has to come
        // before it.
        p->CalculatePrizeMoney();
        FillPrizeMoneyRow(row, p);
    }
    FList->setUpdatesEnabled(true);
    // Comes last: the list was cleared, so no total row exists and a new one is appended below the
    // players.
    UpdatePrizeMoneyTotals();
}

void TPrizeMoneyView::FillPrizeMoneyRow(QTreeWidgetItem* row, TPlayer* player)
{
    if (!row || !player)
        return;
    // The row may have been filled before, as after the dialog, and an id unknown to the switch
    // writes nothing, so old contents must go first.
    for (int i = 0; i < FList->columnCount(); ++i) {
        row->setText(i, QString());
        row->setIcon(i, QIcon());
    }
    const TImageList& images = FHost.SmallImages();
    const QIcon gender(images.Picture(player->FGender == 2 ? TPlayersView::FemaleImageIndex : TPlayersView::MaleImageIndex));
    if (!GenericLayout()) {
        const TPlayer& p = *player;
        // Amounts that reduce the payout are stored positive and negated for display: a tax of 30
        // shows as minus 30. The total row applies the same signs.
        const QStringList cells = {QString(),
                                   p.LFName(),
                                   p.GetStringValue(102),
                                   Amount(p.FSinglesPrizeMoney),
                                   Amount(p.FDoublesPrizeMoney),
                                   Amount(-p.FTotalTax),
                                   Amount(-p.FQVFEntryFee),
                                   Amount(-p.FPrizeMoneyDeductionUSD),
                                   Amount(-p.FOtherItemsPaid),
                                   Amount(p.FOtherItemsCollected),
                                   Amount(p.FPrizeMoneyGrandTotal),
                                   Amount(PaidOrGrandTotal(p)),
                                   p.FPrizeMoneyComment};
        row->setIcon(0, gender);
        for (int i = 0; i < cells.size() && i < FList->columnCount(); ++i) {
            row->setText(i, cells[i]);
            if (KDefaultColumns[i].Right)
                row->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
        return;
    }
    // The generic layout takes its amounts from this list instead of the statement fields, and the
    // list must exist for every player, listed or not, since the totals read it too.
    const TPlayerPrizeMoneyList& list = *player->FPlayerPrizeMoneys;
    for (int i = 0; i < FGeneric.size(); ++i) {
        row->setTextAlignment(i, FGeneric[i].Alignment | Qt::AlignVCenter);
        switch (FGeneric[i].Id) {
        case 1:
            row->setIcon(i, gender);
            break;
        case 2:
            row->setText(i, player->LFName());
            break;
        case 3:
            row->setText(i, Amount(list.SinglesPrizeMoney()));
            break;
        case 4:
            row->setText(i, Amount(list.DoublesPrizeMoney()));
            break;
        case 5:
            row->setText(i, Amount(list.MixedPrizeMoney()));
            break;
        case 6:
            row->setText(i, Amount(list.Total()));
            break;
        case 7:
            // Shows the recorded payment alone, without the fallback to the grand total that the
            // default layout uses.
            row->setText(i, Amount(player->FTotalPrizeMoneyPaid));
            break;
        default:
            break;
        }
    }
}

QTreeWidgetItem* TPrizeMoneyView::TotalRow() const
{
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        if (!PlayerOf(FList->topLevelItem(i)))
            return FList->topLevelItem(i);
    return nullptr;
}

void TPrizeMoneyView::UpdatePrizeMoneyTotals()
{
    // An existing total row is reused, so an update after the dialog neither adds a second one nor
    // moves it.
    QTreeWidgetItem* total = TotalRow();
    if (!total)
        total = new QTreeWidgetItem(FList);
    for (int i = 0; i < FList->columnCount(); ++i)
        total->setText(i, QString());
    if (!::Tournament || !::Tournament->Players)
        return;
    // Every player counts, also those not listed.
    if (!GenericLayout()) {
        Currency singles, doubles, tax, fee, deduction, otherPaid, otherCollected, grand, paid;
        for (const TPlayer* p : *::Tournament->Players) {
            singles += p->FSinglesPrizeMoney;
            doubles += p->FDoublesPrizeMoney;
            tax += p->FTotalTax;
            fee += p->FQVFEntryFee;
            deduction += p->FPrizeMoneyDeductionUSD;
            otherPaid += p->FOtherItemsPaid;
            otherCollected += p->FOtherItemsCollected;
            grand += p->FPrizeMoneyGrandTotal;
            // The fallback is decided per player, not on the sums. One player paid 300 of 500 and
            // another paid 0 of 200 give 300 + 200 = 500 here, beside a grand total of 700.
            paid += PaidOrGrandTotal(*p);
        }
        const QStringList cells = {QString(),        QStringLiteral("Total"), QString(),
                                   Amount(singles),  Amount(doubles),         Amount(-tax),
                                   Amount(-fee),     Amount(-deduction),      Amount(-otherPaid),
                                   Amount(otherCollected), Amount(grand),     Amount(paid),
                                   QString()};
        for (int i = 0; i < cells.size() && i < FList->columnCount(); ++i) {
            total->setText(i, cells[i]);
            if (KDefaultColumns[i].Right)
                total->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
        return;
    }
    // Indexed directly by column id, so the slots 3 to 7 are used and the lower ones stay idle. A
    // new amount id needs a larger array, a sum in the loop and a wider range check below.
    Currency sums[8];
    for (const TPlayer* p : *::Tournament->Players) {
        const TPlayerPrizeMoneyList& list = *p->FPlayerPrizeMoneys;
        sums[3] += list.SinglesPrizeMoney();
        sums[4] += list.DoublesPrizeMoney();
        sums[5] += list.MixedPrizeMoney();
        sums[6] += list.Total();
        sums[7] += p->FTotalPrizeMoneyPaid;
    }
    for (int i = 0; i < FGeneric.size(); ++i) {
        const int id = FGeneric[i].Id;
        total->setTextAlignment(i, FGeneric[i].Alignment | Qt::AlignVCenter);
        if (id == 2)
            total->setText(i, QStringLiteral("Total"));
        else if (id >= 3 && id <= 7)
            total->setText(i, Amount(sums[id]));
    }
}

void TPrizeMoneyView::PlayerPrizeMoney()
{
    QTreeWidgetItem* row = FList->currentItem();
    // A row can be current without being selected, and then nothing opens. The total row yields no
    // player and stops here too.
    TPlayer* player = row && row->isSelected() ? PlayerOf(row) : nullptr;
    if (!player)
        return;
    player->CalculatePrizeMoney();
    const QString name = Edition() == 1 ? QVFPrizeMoneyPropertiesName() : PrizeMoneyPropertiesName();
    if (!Launch<TPrizeMoneyLauncher>(name, FList->window(), player))
        return;
    // The dialog may have changed what the amounts are derived from, so they are computed again
    // before this one row and the totals are rewritten; the other rows are left alone.
    player->CalculatePrizeMoney();
    FillPrizeMoneyRow(row, player);
    UpdatePrizeMoneyTotals();
}

void TPrizeMoneyView::SelectRow(QTreeWidgetItem* row)
{
    if (!row)
        return;
    FList->clearSelection();
    FList->setCurrentItem(row);
    row->setSelected(true);
    FList->scrollToItem(row);
}

void TPrizeMoneyView::Search(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // The key must match the start of the name as LFName gives it. Outer spaces are dropped, so "
    // li " searches for "LI". The first match from the top wins, and without a match the selection
    // stays.
    const QString key = PrizeSearchKey(text.trimmed());
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FList->topLevelItem(i);
        if (TPlayer* p = PlayerOf(row); p && PrizeSearchKey(p->LFName()).startsWith(key)) {
            SelectRow(row);
            return;
        }
    }
}

bool TPrizeMoneyView::SearchKeyDown(int key)
{
    QTreeWidgetItem* current = FList->currentItem();
    // Without a selected row every key is left to the find box.
    if (!current || !current->isSelected())
        return false;
    int index = FList->indexOfTopLevelItem(current);
    bool taken = true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PlayerPrizeMoney();
        break;
    case Qt::Key_Up:
        index = std::max(0, index - 1);
        break;
    case Qt::Key_Down:
        // Both steps stop at the ends: with 5 rows, Down on index 4 gives min(4, 5) = 4. The total
        // row counts as a row and can be reached.
        index = std::min(FList->topLevelItemCount() - 1, index + 1);
        break;
    default:
        taken = false;
        break;
    }
    // Runs for other keys as well; the index is then unchanged, so the same row is selected again
    // and scrolled into view.
    SelectRow(FList->topLevelItem(index));
    return taken;
}

bool TPrizeMoneyView::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a taken key from the find box; any other key goes on to it and is typed
    // as usual.
    if (watched == FSearch && event->type() == QEvent::KeyPress &&
        SearchKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QObject::eventFilter(watched, event);
}
