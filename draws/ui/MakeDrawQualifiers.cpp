/*
 * Places the winners of an event's first qualifying stage and its lucky losers on the empty linked
 * lines of its main draws. Selecting an event collects those lines as places and fills two
 * candidate lists, whose check marks CountEntries copies into the entries. MakeLottery then pairs
 * the checked rows, in list order, with the places in random order, and SaveDraws puts the pairs
 * into the matches. FPlaces is the state shared by these steps: it is filled on selection, given
 * its entries by the lottery and read by the save. Rows are rebuilt often, so what must survive is
 * kept in the entries or in list properties.
 */
#include "draws/ui/MakeDrawQualifiers.h"

#include "draws/DrawMakerEngine.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryPrompts.h"
#include "draws/ui/LotteryResultList.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace lottery_wizard;

namespace {

// The page numbers follow the order of the AddPage calls in the constructor; ShowPage,
// UpdateButtons and the button handlers all switch on them, so a new page has to be added in both
// places.
constexpr int QPageEvent = 0;
constexpr int QPageEntries = 1;
constexpr int QPageLottery = 2;
constexpr int QPageSaving = 3;
// Larger than a real seed, so that entries without one sort behind the seeded ones in ascending
// order.
constexpr int NoSeed = 99999;
// The sort state hangs on each list widget as a property, so the two candidate lists are sorted
// independently of each other.
const char* const SortColumnProperty = "zjSortColumn";
const char* const SortAscendingProperty = "zjSortAscending";

// A doubles entry takes part only as a complete pair.
bool Offerable(const TEntry* entry)
{
    // An entry without an event passes, as does any singles entry; a null entry is refused, which
    // lets callers hand over the entry of an undecided match unchecked.
    return entry && (!entry->FEvent || !entry->FEvent->IsDoubles() || entry->IsComplete());
}

// The seed as a sort key. A missing entry, a missing stage entry and a seed of 0 all give NoSeed:
// seed 3 against an unseeded entry compares as 3 - 99999 = -99996, so the seed comes first.
int SeedOf(const TEntry* entry, const TStage* stage)
{
    const TStageEntry* stageEntry = entry && entry->FStageEntries ? entry->FStageEntries->FindStage(stage) : nullptr;
    return stageEntry && stageEntry->FSeed1 > 0 ? stageEntry->FSeed1 : NoSeed;
}

// The seed as shown in the list; unlike SeedOf it leaves the text empty when the entry has no
// record for the stage.
QString SeedText(const TEntry* entry, const TStage* stage)
{
    const TStageEntry* stageEntry = entry && entry->FStageEntries ? entry->FStageEntries->FindStage(stage) : nullptr;
    return stageEntry ? stageEntry->Seed() : QString();
}

// A pair counts from the later of its two players' dates, since it is complete only then. The
// entry itself must not be null.
TDateTime EntryDate(const TEntry* entry)
{
    TDateTime date = entry->FPlayer1 ? entry->FPlayer1->FEntryDate : TDateTime{};
    if (entry->FPlayer2 && entry->FPlayer2->FEntryDate > date)
        date = entry->FPlayer2->FEntryDate;
    return date;
}

// Compares rather than subtracts, because dates are fractional: a difference of 0.5 turned into an
// int would be 0 and make two different times equal.
int CompareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

TfrmMakeDrawQualifiers::TfrmMakeDrawQualifiers(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Draw Wizard Qualifiers"), HelpEvent, QLatin1String(EventWizardPicture)),
      QualDraws(std::make_unique<TDrawList>()), MainDraws(std::make_unique<TDrawList>()),
      MatchPlaceHolders(std::make_unique<TMatchPlaceHolders>()),
      EntryPlaceHolders(std::make_unique<TEntryPlaceHolders>()), FPlaces(std::make_unique<TMatchPlaceHolderList>())
{
    setObjectName(QStringLiteral("frmMakeDrawQualifiers"));

    // Pages are numbered in the order they are added here, matching QPageEvent to QPageSaving.
    QWidget* event = AddPage(QStringLiteral("tabEvent"), HelpEvent);
    lvEvent = new QTreeWidget(event);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Event")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->setSelectionMode(QAbstractItemView::SingleSelection);
    lblMatches = new QLabel(event);
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    event->layout()->addWidget(lvEvent);
    event->layout()->addWidget(lblMatches);

    QWidget* entries = AddPage(QStringLiteral("tabEntries"), HelpEntries);
    lblEntryInformation = new QLabel(entries);
    lblEntryInformation->setObjectName(QStringLiteral("lblEntryInformation"));
    lblEntryInformation->setWordWrap(true);
    entries->layout()->addWidget(lblEntryInformation);
    tabEntries = new QTabWidget(entries);
    tabEntries->setObjectName(QStringLiteral("tabEntries"));
    // Builds one candidate tab with its list and its All and None buttons. The buttons capture
    // their own list, so they leave the other tab's marks alone.
    const auto addTab = [this](const char* listName, const char* caption, const char* allName, const char* noneName) {
        auto* tab = new QWidget(tabEntries);
        auto* layout = new QVBoxLayout(tab);
        QTreeWidget* list = MakeEntryList(tab, listName);
        layout->addWidget(list, 1);
        auto* row = new QHBoxLayout;
        auto* all = new QPushButton(QStringLiteral("All"), tab);
        all->setObjectName(QLatin1String(allName));
        all->setAutoDefault(false);
        auto* none = new QPushButton(QStringLiteral("None"), tab);
        none->setObjectName(QLatin1String(noneName));
        none->setAutoDefault(false);
        row->addWidget(all);
        row->addWidget(none);
        row->addStretch();
        layout->addLayout(row);
        tabEntries->addTab(tab, QLatin1String(caption));
        connect(all, &QPushButton::clicked, this, [this, list] { CheckAll(list, true); });
        connect(none, &QPushButton::clicked, this, [this, list] { CheckAll(list, false); });
        return list;
    };
    lvQualifiers = addTab("lvQualifiers", "Qualifiers", "btnQualifiersAll", "btnQualifiersNone");
    lvLuckyLosers = addTab("lvLuckyLosers", "Lucky Losers", "btnLuckyLosersAll", "btnLuckyLosersNone");
    // The casts hold because MakeEntryList gives each list a TEntryRowDelegate; a different
    // delegate there would break them.
    FQualifierRows = static_cast<TEntryRowDelegate*>(lvQualifiers->itemDelegate());
    FLuckyLoserRows = static_cast<TEntryRowDelegate*>(lvLuckyLosers->itemDelegate());
    entries->layout()->addWidget(tabEntries);
    // Connected only after both lists exist: adding the first tab already changes the current
    // index, and CountEntries walks both lists.
    connect(tabEntries, &QTabWidget::currentChanged, this, [this] { CountEntries(); });

    QWidget* lottery = AddPage(QStringLiteral("tabLottery"), HelpLottery);
    lvLottery = new TLotteryResultList(lottery);
    lvLottery->setObjectName(QStringLiteral("lvLottery"));
    lottery->layout()->addWidget(lvLottery);
    Button2 = new QPushButton(QStringLiteral("Re-make Draw"), lottery);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    lottery->layout()->addWidget(Button2);

    QWidget* saving = AddPage(QStringLiteral("TabSave"), HelpSaving);
    lblStatus = new QLabel(QStringLiteral("Status:"), saving);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbSave = new TProgressBar(saving);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setTextVisible(false);
    // The bar shows only that work is going on; SaveDraws reports no position to it.
    pbSave->SetMarquee(true);
    saving->layout()->addWidget(lblStatus);
    saving->layout()->addWidget(pbSave);
    static_cast<QVBoxLayout*>(saving->layout())->addStretch();

    setFixedSize(640, 460);
    connect(lvEvent, &QTreeWidget::itemSelectionChanged, this, [this] { EventSelected(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // Images is still null at this point, so these rows have no icons. To show them, ShowEvents
    // must be called again once Images is set, and before SetDraw, because rebuilding the list
    // drops the selection.
    ShowEvents();
    tabEntries->setCurrentIndex(0);
    ShowPage(QPageEvent);
}

TfrmMakeDrawQualifiers::~TfrmMakeDrawQualifiers() = default;

QTreeWidget* TfrmMakeDrawQualifiers::MakeEntryList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels({QString(), QString(), QString(), QStringLiteral("Name"), QStringLiteral("Seed"),
                           QStringLiteral("Rating"), QStringLiteral("Ranking"), QStringLiteral("Date")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setItemDelegate(new TEntryRowDelegate(list));
    list->header()->setSectionsClickable(true);
    list->header()->resizeSection(ecCheck, 24);
    list->header()->resizeSection(ecNumber, 30);
    list->header()->resizeSection(ecIcon, 24);
    list->header()->resizeSection(ecName, 200);
    // -1 means not sorted yet: the rows stand in the order in which FillCandidates found them, and
    // a double-click then leaves that order alone.
    list->setProperty(SortColumnProperty, -1);
    list->setProperty(SortAscendingProperty, true);
    connect(list->header(), &QHeaderView::sectionClicked, this, [this, list](int column) { SortList(list, column); });
    // The check box column alone matters here. FFilling holds the count back while code, not the
    // user, is changing the rows.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == ecCheck && !FFilling)
            CountEntries();
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this, list](QTreeWidgetItem* item) { EntryDoubleClicked(list, item); });
    return list;
}

void TfrmMakeDrawQualifiers::ShowEvents()
{
    lvEvent->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        bool qualifying = false;
        bool elimination = false;
        // Both kinds of draw are needed, one to supply winners and one to receive them. This looks
        // at draw types only; EventSelected also asks for stage types, so a listed event can still
        // turn out to have no places.
        for (const TDraw* draw : *event->FDraws) {
            qualifying = qualifying || draw->FDrawType == dtQualifying;
            elimination = elimination || draw->FDrawType == dtElimination;
        }
        if (!qualifying || !elimination)
            continue;
        auto* item = new QTreeWidgetItem(lvEvent, {event->FName});
        item->setData(0, Qt::UserRole, ObjectData(event));
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(event->FEventStatus))));
    }
}

void TfrmMakeDrawQualifiers::SetDraw(TDraw* draw)
{
    Draw = draw;
    if (!draw)
        return;
    // Set before a row is selected, because the selection leads through EventSelected to FillList,
    // which reads the seeds for Stage. EventSelected itself never changes Stage.
    Stage = draw->FStage;
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i)
        if (ItemObject<TEvent>(lvEvent->topLevelItem(i)) == draw->FEvent) {
            lvEvent->setCurrentItem(lvEvent->topLevelItem(i));
            lvEvent->topLevelItem(i)->setSelected(true);
            lvEvent->scrollToItem(lvEvent->topLevelItem(i));
        }
}

void TfrmMakeDrawQualifiers::EventSelected()
{
    Event = lvEvent->selectedItems().isEmpty() ? nullptr : ItemObject<TEvent>(lvEvent->currentItem());
    // Everything from the previous event goes first, so that clearing the selection or choosing an
    // event without suitable draws leaves empty lists. FPlaces points at the objects of
    // MatchPlaceHolders and the result list shows them, so the three are emptied together.
    QualDraws->Clear();
    MainDraws->Clear();
    MatchPlaceHolders->Clear();
    FPlaces->Clear();
    lvLottery->clear();
    lblMatches->clear();
    FFilling = true;
    lvQualifiers->clear();
    lvLuckyLosers->clear();
    FFilling = false;
    if (Event) {
        const TStage* qualifying = nullptr;
        for (TDraw* draw : *Event->FDraws) {
            if (!draw->FStage || draw->FStage->FStageType != stQualifying || draw->FDrawType != dtQualifying)
                continue;
            // The winners of a second qualifying stage are not qualifiers of the main draw.
            if (!qualifying)
                qualifying = draw->FStage;
            // The first qualifying stage met in the event's draw order is the one that counts, and
            // all its qualifying draws are taken, each supplying its own winner.
            if (draw->FStage == qualifying)
                QualDraws->Add(draw);
        }
        if (QualDraws->Count() > 0)
            for (TDraw* draw : *Event->FDraws)
                if (draw->FStage && draw->FStage->FStageType == stMainDraw)
                    MainDraws->Add(draw);
        if (MainDraws->Count() > 0) {
            for (TDraw* draw : *MainDraws)
                for (TMatch* row : *draw->FMatches)
                    if (!row->FSource1 && row->FLink && !row->FEntry) {
                        // Lines that already hold an entry were passed over, so running the wizard
                        // again offers just the places still open.
                        TMatchPlaceHolder* place = MatchPlaceHolders->Add();
                        place->FMatch = row;
                        // MakeLottery gives each place a new random number before it sorts, so
                        // this one does not decide the result.
                        place->FRandom = Random(999);
                        FPlaces->Add(place);
                    }
            lblMatches->setText(QString::number(FPlaces->Count()) + QStringLiteral(" matches available for Q/LL"));
            FillCandidates();
        }
    }
    UpdateButtons();
}

void TfrmMakeDrawQualifiers::FillCandidates()
{
    // Rows of a doubles event hold two lines of text, and the lists use uniform row heights, so
    // the height is set before the rows are made.
    const int height = TEntryRowDelegate::RowHeightFor(Event);
    FQualifierRows->SetRowHeight(height);
    FLuckyLoserRows->SetRowHeight(height);
    QList<TEntry*> qualifiers;
    for (const TDraw* draw : *QualDraws)
        for (TMatch* row : *draw->FMatches) {
            // A row whose winner moves on to another match is not the end of the draw, so its
            // entry has not qualified yet. An undecided last match has no entry and drops out
            // through Offerable.
            if (row->FWinnerTo || row->FPlanning >= ConsolationPlanning || !Offerable(row->FEntry))
                continue;
            if (qualifiers.contains(row->FEntry))
                continue;
            // A qualifier who already has a match in one of the main draws was placed earlier and
            // must not be offered a second time.
            bool inMain = false;
            for (const TMatch* own : *row->FEntry->FMatches)
                inMain = inMain || MainDraws->Contains(own->FDraw);
            if (!inMain)
                qualifiers << row->FEntry;
        }
    // In the Lucky Losers list's own order: when the places run short, the list's first are the ones who come.
    QList<TEntry*> luckyLosers;
    // An entry that is already listed as a qualifier is left out, so nobody can be checked in both
    // lists. IsComplete is asked here of singles entries too, which Offerable lets through without
    // it.
    for (TEntry* entry : Event->LuckyLosersInListOrder())
        if (Offerable(entry) && entry->IsComplete() && !qualifiers.contains(entry))
            luckyLosers << entry;
    FillList(lvQualifiers, qualifiers, QualifierImageIndex);
    FillList(lvLuckyLosers, luckyLosers, LuckyLoserImageIndex);
    CountEntries();
}

void TfrmMakeDrawQualifiers::FillList(QTreeWidget* list, const QList<TEntry*>& entries, int imageIndex)
{
    // Without this flag the marks would be lost: storing the entry in column 0 already signals a
    // change in the check column, CountEntries would read the box as still unchecked and write
    // false into FChecked, and the box would then be set from that false.
    FFilling = true;
    const int selectedRow = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    Q_UNUSED(selectedRow);
    list->clear();
    const bool doubles = Event && Event->IsDoubles();
    int number = 0;
    for (TEntry* entry : entries) {
        QString rating, ranking, date;
        for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
            if (!player || (player == entry->FPlayer2 && !doubles))
                continue;
            // The second player's values go on a second line: rankings 12 and 30 become "12", a
            // line break, "30". With no first player the break still comes, which keeps the
            // partner on the lower line.
            const QString separator = player == entry->FPlayer2 ? QStringLiteral("\n") : QString();
            rating += separator + player->EventRatingAsString(Event);
            ranking += separator + player->EventRankingAsString(Event);
            date += separator + (player->FEntryDate != 0 ? DateToStr(player->FEntryDate) : QString());
        }
        auto* item = new QTreeWidgetItem(list, {QString(), QString::number(++number), QString(),
                                                TEntryRowDelegate::NameText(entry), SeedText(entry, Stage), rating,
                                                ranking, date});
        item->setData(0, Qt::UserRole, ObjectData(entry));
        item->setTextAlignment(ecNumber, Qt::AlignRight | Qt::AlignVCenter);
        // The mark comes from the entry, so it survives a rebuild of the rows and is still there
        // when the event is selected again.
        item->setCheckState(ecCheck, entry->FChecked ? Qt::Checked : Qt::Unchecked);
        if (Images)
            item->setIcon(ecIcon, QIcon(Images->Picture(imageIndex)));
        item->setData(ecIcon, Qt::UserRole, imageIndex);
    }
    FFilling = false;
}

QList<TEntry*> TfrmMakeDrawQualifiers::ListEntries(const QTreeWidget* list) const
{
    QList<TEntry*> entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        entries << ItemObject<TEntry>(list->topLevelItem(i));
    return entries;
}

void TfrmMakeDrawQualifiers::SortList(QTreeWidget* list, int column)
{
    int sortColumn = list->property(SortColumnProperty).toInt();
    bool ascending = list->property(SortAscendingProperty).toBool();
    // A new column starts ascending and the same column flips: with -1 stored, the first click on
    // Seed gives ascending, the second descending, and a click on Name after that ascending again.
    ascending = column == sortColumn ? !ascending : true;
    sortColumn = column;
    list->setProperty(SortColumnProperty, sortColumn);
    list->setProperty(SortAscendingProperty, ascending);
    static_cast<TEntryRowDelegate*>(list->itemDelegate())->SetSortColumn(sortColumn);
    // The check marks live in the entries, so the rows can be made again in the new order.
    CountEntries();
    // Takes the entries out of the rows now, since FillList deletes the rows before it makes new
    // ones.
    QList<TEntry*> entries = ListEntries(list);
    const TStage* stage = Stage;
    const auto compare = [column, stage](const TEntry* a, const TEntry* b) {
        int result = 0;
        switch (column) {
        // Equal seeds, which includes all unseeded entries, are ordered by rating and then by
        // ranking.
        case ecSeed:
            result = SeedOf(a, stage) - SeedOf(b, stage);
            if (result == 0)
                result = CompareEntryRating(a, b);
            if (result == 0)
                result = CompareEntryRanking(a, b);
            break;
        case ecRating:
            result = CompareEntryRating(a, b);
            if (result == 0)
                result = CompareEntryRanking(a, b);
            break;
        case ecRanking:
            result = CompareEntryRanking(a, b);
            if (result == 0)
                result = CompareEntryRating(a, b);
            break;
        case ecDate:
            result = CompareNumbers(EntryDate(a), EntryDate(b));
            break;
        // The check, number and icon columns have no order of their own and sort by name as well.
        default:
            result = CompareEntryName(a, b);
            break;
        }
        return result;
    };
    // Both directions use a strict comparison, as std::stable_sort requires, so equal entries keep
    // their present order even when descending.
    std::stable_sort(entries.begin(), entries.end(), [&](const TEntry* a, const TEntry* b) {
        return ascending ? compare(a, b) < 0 : compare(a, b) > 0;
    });
    // The rows are numbered afresh in the new order. This order is more than display: MakeLottery
    // takes the checked entries from the top, so sorting can change who gets a place when places
    // run short.
    FillList(list, entries, list == lvQualifiers ? QualifierImageIndex : LuckyLoserImageIndex);
    list->viewport()->update();
}

void TfrmMakeDrawQualifiers::CheckAll(QTreeWidget* list, bool checked)
{
    // Holds back the count that each changed box would set off; one count at the end covers them
    // all.
    FFilling = true;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(ecCheck, checked ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
    CountEntries();
}

void TfrmMakeDrawQualifiers::EntryDoubleClicked(QTreeWidget* list, QTreeWidgetItem* item)
{
    TEntry* entry = ItemObject<TEntry>(item);
    if (!entry)
        return;
    // Seed or rating may have been changed there, so a sorted list is put in order again
    // afterwards.
    entry->Properties();
    const int column = list->property(SortColumnProperty).toInt();
    if (column >= 0) {
        // Sorting by the same column again would reverse it: keep the order's direction.
        list->setProperty(SortAscendingProperty, !list->property(SortAscendingProperty).toBool());
        SortList(list, column);
    }
    // Sorting has deleted the old rows, including the one passed in, so the row is looked up again
    // by its entry and must not be reached through item.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (ItemObject<TEntry>(list->topLevelItem(i)) == entry) {
            list->setCurrentItem(list->topLevelItem(i));
            list->scrollToItem(list->topLevelItem(i));
        }
}

void TfrmMakeDrawQualifiers::CountEntries()
{
    int checked = 0;
    int rows = 0;
    // Both tabs count together, whichever is in front: 4 of 6 qualifiers and 1 of 3 lucky losers
    // give "5 of 9 entries".
    for (const QTreeWidget* list : {lvQualifiers, lvLuckyLosers})
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            const bool on = item->checkState(ecCheck) == Qt::Checked;
            if (TEntry* entry = ItemObject<TEntry>(item))
                entry->FChecked = on;
            ++rows;
            if (on)
                ++checked;
        }
    NumSelectedEntries = checked;
    MaxNumEntries = FPlaces->Count();
    lblEntryInformation->setText(
        QStringLiteral("You have currently selected %1 of %2 entries.").arg(checked).arg(rows) + QLatin1Char(' ') +
        QStringLiteral("Your draws provide space for %1 entries.").arg(MaxNumEntries) + QLatin1Char(' ') +
        QStringLiteral("Click a column name to sort the entries."));
}

void TfrmMakeDrawQualifiers::MakeLottery()
{
    EntryPlaceHolders->Clear();
    // Qualifiers are taken before lucky losers, so when places are short the lucky losers are the
    // first to miss out.
    for (const QTreeWidget* list : {lvQualifiers, lvLuckyLosers})
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(ecCheck) == Qt::Checked) {
                TEntryPlaceHolder* holder = EntryPlaceHolders->Add();
                holder->FEntry = ItemObject<TEntry>(list->topLevelItem(i));
            }
    // A second list of the same places is shuffled, while FPlaces keeps the order of the draws for
    // the display.
    TMatchPlaceHolderList order;
    for (TMatchPlaceHolder* place : *FPlaces) {
        place->FRandom = Random(999);
        // The holders of the previous lottery were cleared above, so a place that stays empty this
        // time must not keep pointing at one.
        place->FEntryPlaceHolder = nullptr;
        order.Add(place);
    }
    order.SortSeedingRandom();
    // Stops at the shorter side. With 4 places and 3 entries one random place stays empty; with 4
    // places and 6 entries the first four get in and the last two are left out.
    for (int k = 0; k < order.Count() && k < EntryPlaceHolders->Count(); ++k)
        order.GetMatchPlaceHolder(k)->FEntryPlaceHolder = EntryPlaceHolders->Items(k);
    lvLottery->SetImages(Images);
    lvLottery->SetElimination(true);
    lvLottery->ShowPlaces(*FPlaces, Stage, TLotteryResultList::rnLineNr);
}

void TfrmMakeDrawQualifiers::ShowPage(int page)
{
    switch (page) {
    case QPageEvent:
        SetPage(page, QStringLiteral("Event"),
                QStringLiteral("Select the event and the stage of draws you wish to make"));
        break;
    case QPageEntries:
        SetPage(page, QStringLiteral("Entries of %1").arg(Event ? Event->FName : QString()),
                QStringLiteral("Select the entries to use. Double-click an entry to adjust the seeding."));
        break;
    case QPageLottery:
        SetPage(page, QStringLiteral("Result"),
                QStringLiteral("Please verify the result. Press finish to accept and save the changes."));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    default:
        SetPage(page, QStringLiteral("Saving"), QStringLiteral("Please wait while your draw is saved."));
        break;
    }
    UpdateButtons();
}

void TfrmMakeDrawQualifiers::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(page != QPageEvent && page != QPageSaving);
    // Next needs an event on the first page and is locked on the saving page while FSaving is set;
    // on the pages between it is always open, even with nothing checked.
    btnNext->setEnabled(page == QPageEvent ? Event != nullptr : page != QPageSaving || !FSaving);
    btnCancel->setEnabled(page != QPageSaving);
}

void TfrmMakeDrawQualifiers::btnNextClick()
{
    switch (ActivePage()) {
    case QPageEvent:
        if (!Event)
            return;
        // An event without places never reached FillCandidates, so the totals could still be those
        // of the event before; this brings them up to date.
        CountEntries();
        ShowPage(QPageEntries);
        break;
    case QPageEntries:
        CountEntries();
        // Too many entries bring a warning, not a refusal: after Yes the surplus simply gets no
        // place in the lottery.
        if (NumSelectedEntries > MaxNumEntries &&
            MessageDlg(QStringLiteral("You have currently selected %1 entries. Your draws only provide space for %2 "
                                      "entries.\r\rAre you sure you want to continue?")
                           .arg(NumSelectedEntries)
                           .arg(MaxNumEntries),
                       TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return;
        // Each arrival from the entries page makes a new lottery, so going back and forward again
        // replaces the earlier result.
        ShowPage(QPageLottery);
        MakeLottery();
        break;
    case QPageLottery:
        if (MessageDlg(QStringLiteral("You will now save the draw.\r\nAre you sure you want to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
            SaveDraws();
        break;
    default:
        break;
    }
}

void TfrmMakeDrawQualifiers::btnBackClick()
{
    switch (ActivePage()) {
    case QPageEntries:
        // The result list is still filled after stepping back from the lottery page; a false
        // answer keeps the wizard on the entries page.
        if (!lottery_wizard::ClearLotteryToGoBack(lvLottery))
            return;
        ShowPage(QPageEvent);
        break;
    case QPageLottery:
        ShowPage(QPageEntries);
        break;
    default:
        break;
    }
}

void TfrmMakeDrawQualifiers::Button2Click()
{
    if (lottery_wizard::ConfirmRemakeDraw())
        MakeLottery();
}

void TfrmMakeDrawQualifiers::SaveDraws()
{
    // A result a bye alone decided for a qualifier's line follows the qualifier; once its winner has played on,
    // nothing is saved until that result is cleared.
    for (const TMatchPlaceHolder* place : *FPlaces) {
        // This loop covers all places before the first one is written, so a blocked line stops the
        // save with no draw half filled.
        const TEntryPlaceHolder* holder = place->FEntryPlaceHolder;
        if (holder && holder->FEntry && place->FMatch &&
            TMatch::SayPlayedOn(place->FMatch->PlacementBlocker(holder->FEntry, place->FMatch->FLink)))
            return;
    }
    // Set before ShowPage, because that updates the buttons and Next is to be disabled from the
    // start.
    FSaving = true;
    ShowPage(QPageSaving);
    // Lets the saving page paint before the loop below occupies the thread. Waiting clicks are
    // handled here too, but Back, Next and Cancel are already disabled, so none of them can start
    // a second save.
    QApplication::processEvents();
    for (TMatchPlaceHolder* place : *FPlaces) {
        const TEntryPlaceHolder* holder = place->FEntryPlaceHolder;
        // Places that got no entry in the lottery are left untouched and stay open for a later
        // run.
        if (!holder || !holder->FEntry || !place->FMatch)
            continue;
        // Takes the same entry and link that the check above was made with; the two calls have to
        // stay in step.
        place->FMatch->PlaceParticipant(holder->FEntry, place->FMatch->FLink);
    }
    FSaving = false;
    UpdateButtons();
    accept();
}
