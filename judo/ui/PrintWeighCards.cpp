/*
 * Lets the user choose whose weigh cards to print, by schedule block, club or player, and previews
 * them as one report. The constructor builds the three tabs, connects them and fills them from
 * ::Tournament; ClubList and PlayerList hold the sorted candidates, and a change of search text
 * refills the tree from them. A check on a club or player row goes into SelectedClubs or
 * SelectedPlayers, which outlast the rows, while checked blocks are read from the tree itself.
 * Confirm then collects the entries of the tab shown, orders them and hands them to Preview.
 */
#include "judo/ui/PrintWeighCards.h"

#include "database/DatamodSettings.h"
#include "judo/ReportWeighCards.h"
#include "judo/ReportWeighList.h"
#include "judo/ui/PrintWeighList.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CardClubImage = 50;
constexpr int CardPlayerImage = 172;
constexpr int CardWomanImage = 173;
// FillWeighBlockList fills lvBlock and stores the block under its own constant, WeighListRole,
// which is also Qt::UserRole + 1. The two must stay equal, or CardRowObject finds null on the
// block rows and their entries are left out.
constexpr int CardRowRole = Qt::UserRole + 1;
// The index of "Player name" in cbSortOrder; it has to follow the order in which the constructor
// adds the items.
constexpr int CardsByPlayerName = 1;

QLineEdit* NewCardSearchBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(QStringLiteral("Search"));
    box->setClearButtonEnabled(true);
    return box;
}

QTreeWidget* NewCardList(QWidget* parent, const QString& name, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 220);
    return list;
}

// The search text matches when it is blank or the name holds it, the case of the letters aside.
bool SearchMatches(const QString& name, const QString& search)
{
    // Trimming serves the blank test alone; the search itself keeps its spaces. So "de " finds "de
    // Vries" but not "Adele", while a text of nothing but spaces lets all names through.
    return search.trimmed().isEmpty() || name.contains(search, Qt::CaseInsensitive);
}

QTreeWidgetItem* AddCardRow(QTreeWidget* list, const QStringList& texts, void* object, bool checked,
                            const TImageList* images, int imageIndex)
{
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, CardRowRole, QVariant::fromValue(object));
    if (images)
        item->setIcon(0, QIcon(images->Picture(imageIndex)));
    return item;
}

// T has to be the type the row was filled with, since a cast from void* checks nothing. A missing
// item or a row without the data gives null.
template <class T> T* CardRowObject(const QTreeWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(0, CardRowRole).value<void*>()) : nullptr;
}

// Adds to or removes from the selection as the row is checked or not.
template <class T, class List> void FollowCardCheck(const QTreeWidgetItem* item, List& selection)
{
    T* object = CardRowObject<T>(item);
    if (!object)
        return;
    // itemChanged also comes for changes other than the check mark, so the list is looked up
    // first: a checked object that is already in it is not added twice, and an unchecked one that
    // is not there is left alone.
    const int at = selection.IndexOf(object);
    if (item->checkState(0) == Qt::Checked && at < 0)
        selection.Add(object);
    else if (item->checkState(0) != Qt::Checked && at >= 0)
        selection.Delete(at);
}

} // namespace

TfrmPrintWeighCards::TfrmPrintWeighCards(QWidget* parent, const TImageList* images) : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmPrintWeighCards"));
    setWindowTitle(QStringLiteral("Print Weigh Cards"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    lvBlock = NewCardList(PageControl1, QStringLiteral("lvBlock"), {QStringLiteral("Block")});
    PageControl1->addTab(lvBlock, QStringLiteral("Block"));

    auto* clubPage = new QWidget(PageControl1);
    edtSearchClub = NewCardSearchBox(clubPage, QStringLiteral("edtSearchClub"));
    lvClub = NewCardList(clubPage, QStringLiteral("lvClub"), {QStringLiteral("Club"), QStringLiteral("Players")});
    auto* clubLayout = new QVBoxLayout(clubPage);
    clubLayout->addWidget(edtSearchClub);
    clubLayout->addWidget(lvClub, 1);
    PageControl1->addTab(clubPage, QStringLiteral("Club"));

    auto* playerPage = new QWidget(PageControl1);
    edtSearchPlayer = NewCardSearchBox(playerPage, QStringLiteral("edtSearchPlayer"));
    lvPlayer = NewCardList(playerPage, QStringLiteral("lvPlayer"), {QStringLiteral("Player"), QStringLiteral("Club")});
    auto* playerLayout = new QVBoxLayout(playerPage);
    playerLayout->addWidget(edtSearchPlayer);
    playerLayout->addWidget(lvPlayer, 1);
    PageControl1->addTab(playerPage, QStringLiteral("Player"));

    lblSortOrder = new QLabel(QStringLiteral("Order:"), this);
    cbSortOrder = new QComboBox(this);
    cbSortOrder->setObjectName(QStringLiteral("cbSortOrder"));
    cbSortOrder->addItem(QStringLiteral("Club, Player name"));
    cbSortOrder->addItem(QStringLiteral("Player name"));
    cbSortOrder->setCurrentIndex(0);
    lblSortOrder->setBuddy(cbSortOrder);
    chkPrintStacked = new QCheckBox(QStringLiteral("Print Stacked"), this);
    chkPrintStacked->setObjectName(QStringLiteral("chkPrintStacked"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* options = new QHBoxLayout;
    options->addWidget(lblSortOrder);
    options->addWidget(cbSortOrder);
    options->addStretch();
    options->addWidget(chkPrintStacked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    resize(460, 500);

    // Confirm calls this member when OK is pressed, so it can be replaced after construction to
    // receive the report without a window.
    Preview = [](TqrWeighCards& report) { PreviewReport(report); };
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtSearchClub, &QLineEdit::textChanged, this, [this] { FillClubList(); });
    connect(edtSearchPlayer, &QLineEdit::textChanged, this, [this] { FillPlayerList(); });
    connect(lvClub, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ClubChecked(item); });
    connect(lvPlayer, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { PlayerChecked(item); });

    FillWeighBlockList(lvBlock, images);
    if (::Tournament) {
        // Players of a type other than pkPerson get no row. Both lists are sorted once here; a
        // refill walks them in order, so the filtered rows stay sorted without another sort.
        for (TPlayer* player : *::Tournament->Players)
            if (player->FPlayerType == pkPerson)
                PlayerList.Add(player);
        PlayerList.SortName();
        for (TClub* club : *::Tournament->Clubs)
            ClubList.Add(club);
        ClubList.Sort();
    }
    // Both fills read the search boxes, which are still empty here, so the trees start with the
    // whole of ClubList and PlayerList.
    FillClubList();
    FillPlayerList();
    chkPrintStacked->setChecked(ReadSettingBool(QStringLiteral("PrintWeighCardStacked"), false));
}

void TfrmPrintWeighCards::FillClubList()
{
    // Building the rows sets flags, check states and data, and each of these would otherwise send
    // itemChanged to ClubChecked. The blocker silences the tree's own signals until the method
    // returns; the display still updates, as the model's signals are not blocked.
    const QSignalBlocker quiet(lvClub);
    lvClub->clear();
    const QString search = edtSearchClub->text();
    for (TClub* club : ClubList)
        if (SearchMatches(club->FName, search))
            AddCardRow(lvClub, {club->FName, QString::number(club->FPlayers->Count())}, club,
                       SelectedClubs.IndexOf(club) >= 0, FImages, CardClubImage);
}

void TfrmPrintWeighCards::FillPlayerList()
{
    const QSignalBlocker quiet(lvPlayer);
    lvPlayer->clear();
    const QString search = edtSearchPlayer->text();
    // The search looks at the formatted name shown in the first column, not at the club. A player
    // without a club gets an empty second column.
    for (TPlayer* player : PlayerList) {
        const QString name = player->FormatName();
        if (SearchMatches(name, search))
            AddCardRow(lvPlayer, {name, player->FClub ? player->FClub->FName : QString()}, player,
                       SelectedPlayers.IndexOf(player) >= 0, FImages,
                       player->FGender == gdWomen ? CardWomanImage : CardPlayerImage);
    }
}

void TfrmPrintWeighCards::ClubChecked(QTreeWidgetItem* item)
{
    FollowCardCheck<TClub>(item, SelectedClubs);
}

void TfrmPrintWeighCards::PlayerChecked(QTreeWidgetItem* item)
{
    FollowCardCheck<TPlayer>(item, SelectedPlayers);
}

void TfrmPrintWeighCards::CollectEntries(TEntryList& entries) const
{
    // The numbers follow the addTab calls in the constructor: 0 is Block, 1 Club, 2 Player. Moving
    // a tab means changing them here and in Confirm.
    const int tab = PageControl1->currentIndex();
    if (tab == 0) {
        for (int row = 0; row < lvBlock->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = lvBlock->topLevelItem(row);
            if (item->checkState(0) != Qt::Checked)
                continue;
            if (const auto* block = CardRowObject<TEventScheduleBlock>(item))
                for (const TEvent* event : *block->FEvents)
                    AddWeighEntries(event, entries);
        }
    } else if (tab == 1) {
        // The selection is read instead of the tree, so a club hidden by the search text still
        // counts, and the clubs come in the order they were checked.
        for (const TClub* club : SelectedClubs)
            for (const TPlayer* player : *club->FPlayers)
                AddPlayerWeighEntries(player, entries);
    } else if (tab == 2) {
        for (const TPlayer* player : SelectedPlayers)
            AddPlayerWeighEntries(player, entries);
    }
}

void TfrmPrintWeighCards::Confirm()
{
    // Saved before the check for entries, so the choice is kept even when there is nothing to
    // print.
    WriteSettingBool(QStringLiteral("PrintWeighCardStacked"), chkPrintStacked->isChecked());
    TEntryList entries;
    CollectEntries(entries);
    const int tab = PageControl1->currentIndex();
    // Counts what was chosen, not the entries found, so that the message can tell the cases apart:
    // two clubs without entries give 2 and 0, and the user reads that the ticked clubs have no
    // entries.
    int ticked = 0;
    if (tab == 0) {
        for (int row = 0; row < lvBlock->topLevelItemCount(); ++row)
            ticked += lvBlock->topLevelItem(row)->checkState(0) == Qt::Checked;
    } else {
        ticked = tab == 1 ? SelectedClubs.Count() : SelectedPlayers.Count();
    }
    const QString rows = tab == 0   ? QStringLiteral("blocks")
                         : tab == 1 ? QStringLiteral("clubs")
                                    : QStringLiteral("players");
    if (!WeighEntriesToPrint(ticked, entries.Count(), rows))
        return;
    // The order has to be settled before the report gets the list. Combo index 0 passes false for
    // the name order, index 1 passes true.
    OrderWeighCards(entries, cbSortOrder->currentIndex() == CardsByPlayerName, chkPrintStacked->isChecked());
    // The report is given the address of entries, which is declared earlier and so is destroyed
    // after it.
    TqrWeighCards report;
    report.Init(&entries);
    Preview(report);
    accept();
}
