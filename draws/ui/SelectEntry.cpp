/*
 * Builds a dialog with three list pages and turns a pick into public fields that the caller reads
 * once the dialog is accepted. SetMatch has to come first, because the filling methods take the
 * draw's stage from Match. FillEntries hangs the stage entry and a search caption on each row;
 * Search and ChooseSelected work on the list of the page shown, whereas ChoosePlaceholder reads
 * the link rows whichever page is shown. The outcome lies in Entry, Link, ByeSelected and
 * LuckyLoser.
 */
#include "draws/ui/SelectEntry.h"

#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

namespace {

// One column of the entry lists; Tag is what FillEntries passes to the entry to get the cell's
// text.
struct TEntryColumn {
    const char* Caption;
    int Tag;
    int Width; // 0: the list's default
    bool Right;
};

// The position in this table is the column index in the lists. Index 2 is fixed: MakeEntryList
// swaps Status for Chip there, so a row inserted before it would make the chip column replace the
// wrong one.
constexpr TEntryColumn EntryColumns[] = {
    {"Name", TfrmSelectEntry::ctName, 200, false},   {"Seed", TfrmSelectEntry::ctSeed, 60, true},
    {"Status", TfrmSelectEntry::ctStatus, 0, false}, {"Order", TfrmSelectEntry::ctOrder, 0, false},
    {"Rating", TfrmSelectEntry::ctRating, 55, true}, {"Ranking", TfrmSelectEntry::ctRanking, 60, true},
    {"Stage", TfrmSelectEntry::ctStage, 80, false},
};

constexpr int TagRole = Qt::UserRole + 10;

// The columns that hold values of the entry rather than of a player: a second player's line leaves them empty.
bool IsEntryColumn(int tag)
{
    return tag == TfrmSelectEntry::ctOrder || tag == TfrmSelectEntry::ctChip || tag == TfrmSelectEntry::ctSeed ||
           tag == TfrmSelectEntry::ctStatus || tag == TfrmSelectEntry::ctStage;
}

QTreeWidget* MakeEntryList(const char* name, bool chipColumn)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(int(std::size(EntryColumns)));
    QStringList captions;
    for (const TEntryColumn& column : EntryColumns)
        captions << QLatin1String(column.Caption);
    if (chipColumn)
        captions[2] = QStringLiteral("Chip");
    list->setHeaderLabels(captions);
    for (int c = 0; c < int(std::size(EntryColumns)); ++c) {
        // The caption and the tag must switch together: with chipColumn, column 2 gets ctChip
        // (201) where the table has ctStatus (203).
        const int tag = chipColumn && c == 2 ? TfrmSelectEntry::ctChip : EntryColumns[c].Tag;
        list->headerItem()->setData(c, TagRole, tag);
        if (EntryColumns[c].Width > 0)
            list->setColumnWidth(c, EntryColumns[c].Width);
    }
    // The list is the delegate's parent and so deletes it. SetMatch casts the item delegate back
    // to TEntryRowDelegate without a check, so another delegate type here would break it.
    list->setItemDelegate(new TEntryRowDelegate(list));
    return list;
}

} // namespace

TfrmSelectEntry::TfrmSelectEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectEntry"));
    setWindowTitle(QStringLiteral("Select Entry"));
    resize(640, 460);
    const bool federation = IsFederationEdition(Edition());

    LVSearchEdit1 = new QLineEdit;
    LVSearchEdit1->setObjectName(QStringLiteral("LVSearchEdit1"));
    FPages = new QTabWidget;
    FPages->setObjectName(QStringLiteral("PageControl1"));
    lvMain = MakeEntryList("lvMain", federation);
    lvAllEntries = MakeEntryList("lvAllEntries", false);
    lvLink = new QTreeWidget;
    lvLink->setObjectName(QStringLiteral("lvLink"));
    lvLink->setRootIsDecorated(false);
    lvLink->setHeaderLabels({QStringLiteral("Name")});
    FPages->addTab(lvMain, QStringLiteral("Main Draw Entries"));
    FPages->addTab(lvAllEntries, QStringLiteral("All Entries"));
    FPages->addTab(lvLink, QStringLiteral("Links"));
    // The caption without a count is kept apart, so that SetAllEntries builds the tab text anew
    // instead of adding one count after another.
    FAllEntriesCaption = QStringLiteral("All Entries");

    auto makeButton = [](const char* name, const QString& text) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        // Buttons in a dialog are auto-default in Qt, so Enter would press whichever has the
        // focus; with this off, Enter goes to btnOK, the default button.
        button->setAutoDefault(false);
        return button;
    };
    auto* btnOK = makeButton("btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    auto* btnCancel = makeButton("btnCancel", QStringLiteral("Cancel"));
    btnBye = makeButton("btnBye", QStringLiteral("&Bye"));
    btnQ = makeButton("btnQ", QStringLiteral("&Q"));
    btnLL = makeButton("btnLL", QStringLiteral("&LL"));
    btnA = makeButton("btnA", QStringLiteral("&A"));
    btnQLL = makeButton("btnQLL", QStringLiteral("Q/LL"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnBye, btnQ, btnLL, btnA, btnQLL})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LVSearchEdit1);
    layout->addWidget(FPages, 1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { ChooseSelected(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBye, &QPushButton::clicked, this, [this] { ChooseBye(); });
    connect(btnQ, &QPushButton::clicked, this, [this] { ChoosePlaceholder(phQualifier); });
    connect(btnLL, &QPushButton::clicked, this, [this] { ChoosePlaceholder(phLuckyLoser); });
    connect(btnA, &QPushButton::clicked, this, [this] { ChoosePlaceholder(phAlternate); });
    connect(btnQLL, &QPushButton::clicked, this, [this] { ChoosePlaceholder(phQualifierOrLuckyLoser); });
    for (QTreeWidget* list : {lvMain, lvAllEntries, lvLink})
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseSelected(); });
    connect(LVSearchEdit1, &QLineEdit::textEdited, this, &TfrmSelectEntry::Search);

    // This has to follow the layout: setVisible(true) on a button that has no parent yet would
    // open it as a window of its own.
    ApplyEditionButtons();
    FPages->setCurrentIndex(0);
}

TfrmSelectEntry::~TfrmSelectEntry() = default;

// Shows all five bye and placeholder buttons in a federation edition and none otherwise, then adds
// buttons by organization. Organization 69 outside a federation edition thus gets Q/LL and A,
// while Bye, Q and LL stay hidden. Without a tournament the organization counts as 0 and adds
// nothing.
void TfrmSelectEntry::ApplyEditionButtons()
{
    const bool federation = IsFederationEdition(Edition());
    if (federation)
        FPages->setTabVisible(2, false);
    for (QPushButton* b : {btnBye, btnQ, btnQLL, btnLL, btnA})
        b->setVisible(federation);
    const int organization = ::Tournament ? ::Tournament->FOrganization : 0;
    if (organization == 31)
        btnQLL->setVisible(true);
    if (organization == 31 || organization == 69) {
        btnQLL->setVisible(true);
        btnA->setVisible(true);
    }
}

// Call this before the lists are filled, since they read the draw's stage through Match. A null
// match, or one without a draw, passes a null event to RowHeightFor.
void TfrmSelectEntry::SetMatch(TMatch* aMatch)
{
    Match = aMatch;
    const TEvent* event = aMatch && aMatch->FDraw ? aMatch->FDraw->FEvent : nullptr;
    const int height = TEntryRowDelegate::RowHeightFor(event);
    for (QTreeWidget* list : {lvMain, lvAllEntries})
        static_cast<TEntryRowDelegate*>(list->itemDelegate())->SetRowHeight(height);
}

QTreeWidget* TfrmSelectEntry::SearchList() const
{
    return qobject_cast<QTreeWidget*>(FPages->currentWidget());
}

TStageEntry* TfrmSelectEntry::RowStageEntry(const QTreeWidgetItem* item)
{
    return ItemObject<TStageEntry>(item);
}

void TfrmSelectEntry::FillEntries(QTreeWidget* list, const TStageEntryList* source)
{
    list->clear();
    if (!source)
        return;
    // The caller's list keeps its own order: the dialog sorts a copy.
    TStageEntryList sorted;
    for (TStageEntry* stageEntry : *source)
        sorted.Add(stageEntry);
    if (Edition() == 1)
        sorted.SortChip();
    else
        sorted.SortName();
    const TStage* drawStage = Match && Match->FDraw ? Match->FDraw->FStage : nullptr;
    for (TStageEntry* stageEntry : sorted) {
        const TEntry* entry = stageEntry->FEntry;
        // A stage entry without an entry gets no row. ChooseSelected relies on this when it uses
        // FEntry unchecked, and the counts in the tabs, taken from the rows, leave it out.
        if (!entry)
            continue;
        auto* item = new QTreeWidgetItem(list);
        item->setData(0, Qt::UserRole, ObjectData(stageEntry));
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(EntryImageIndex)));
        const TStage* stage = stageEntry->FStage ? stageEntry->FStage : drawStage;
        for (int c = 0; c < list->columnCount(); ++c) {
            const int tag = list->headerItem()->data(c, TagRole).toInt();
            // A pair gives two lines in one cell: the name column shows both players split by a
            // line break, while Seed keeps the single value asked with the first player.
            QString text = entry->GetStringValue(tag, entry->FPlayer1, stage);
            if (entry->FPlayer2 && !IsEntryColumn(tag))
                text += QLatin1Char('\n') + entry->GetStringValue(tag, entry->FPlayer2, stage);
            item->setText(c, text);
            if (c < int(std::size(EntryColumns)) && EntryColumns[c].Right)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // The search compares the entry's caption, whatever the name column shows.
        item->setData(0, Qt::UserRole + 1, entry->LFCaption());
    }
}

void TfrmSelectEntry::SetStageEntries(const TStageEntryList* list)
{
    FillEntries(lvMain, list);
    const TStage* stage = Match && Match->FDraw ? Match->FDraw->FStage : nullptr;
    FPages->setTabText(0, (stage ? stage->FName : QStringLiteral("Main Draw Entries")) + QStringLiteral(" - ") +
                              QString::number(lvMain->topLevelItemCount()));
}

void TfrmSelectEntry::SetAllEntries(const TStageEntryList* list)
{
    // The consolation path offers the stage's entries only.
    FPages->setTabVisible(1, list != nullptr);
    FillEntries(lvAllEntries, list);
    FPages->setTabText(1, FAllEntriesCaption + QStringLiteral(" - ") +
                              QString::number(lvAllEntries->topLevelItemCount()));
}

void TfrmSelectEntry::SetLinks(const TLinkList* list)
{
    // Clearing comes before the null test because ChoosePlaceholder searches these rows even while
    // the page is hidden; old links would otherwise still be picked.
    lvLink->clear();
    if (!list) {
        FPages->setTabVisible(2, false);
        return;
    }
    for (TLink* link : *list) {
        auto* item = new QTreeWidgetItem(lvLink, {link->FName});
        item->setData(0, Qt::UserRole, ObjectData(link));
    }
    FPages->setTabText(2, QStringLiteral("Links - ") + QString::number(lvLink->topLevelItemCount()));
}

// Works in two passes: first the rows whose caption begins with the text, case ignored, then, in
// lvMain alone, a row with exactly that chip number. Typing 12 selects a caption starting with 12
// if there is one, else chip 12, but not chip 120. Without a hit the selection stays as it was.
void TfrmSelectEntry::Search(const QString& text)
{
    QTreeWidget* list = SearchList();
    if (!list || text.isEmpty())
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const QString caption = list == lvLink ? item->text(0) : item->data(0, Qt::UserRole + 1).toString();
        if (caption.startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return;
        }
    }
    bool number = false;
    const int chip = text.toInt(&number);
    if (!number || list != lvMain)
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const TStageEntry* stageEntry = RowStageEntry(item);
        if (stageEntry && stageEntry->FChip == chip) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return;
        }
    }
}

// Takes the choice from the page shown and closes the dialog. Entry and Link exclude each other
// here, so either kind of choice resets the other field.
bool TfrmSelectEntry::ChooseSelected()
{
    QTreeWidget* list = SearchList();
    QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    // A row can stay current after it has been deselected, and such a row does not count as
    // chosen.
    if (item && !item->isSelected())
        item = nullptr;
    if (list == lvLink) {
        if (!item) {
            ShowError(QStringLiteral("Please select a link"));
            return false;
        }
        Link = ItemObject<TLink>(item);
        Entry = nullptr;
        accept();
        return true;
    }
    if (!item) {
        ShowError(QStringLiteral("Please select an entry"));
        return false;
    }
    TStageEntry* chosen = RowStageEntry(item);
    Entry = chosen->FEntry;
    SwitchPlayer12 = false;
    Link = nullptr;
    if (list == lvAllEntries) {
        TStage* drawStage = Match && Match->FDraw ? Match->FDraw->FStage : nullptr;
        // The entry must belong to the draw's stage. If its present stage is exclusive, the
        // existing stage entry is moved; otherwise, or if it has no stage, it stays as it is and
        // the entry gets a further stage entry, unless it already has one for the draw's stage.
        if (drawStage && chosen->FStage != drawStage) {
            if (chosen->FStage && chosen->FStage->IsExclusive()) {
                chosen->SetStage(drawStage);
                chosen->Save();
            } else if (!Entry->FStageEntries->FindStage(drawStage) && ::Tournament) {
                TStageEntry* added = ::Tournament->StageEntries->Add();
                added->SetEntry(Entry);
                added->SetStage(drawStage);
                added->Save();
            }
        }
    }
    accept();
    return true;
}

void TfrmSelectEntry::ChooseBye()
{
    ByeSelected = true;
    accept();
}

namespace {

QString PlaceholderName(TfrmSelectEntry::TPlaceholder placeholder)
{
    switch (placeholder) {
    case TfrmSelectEntry::phQualifier:
        return QStringLiteral("Qualifier");
    case TfrmSelectEntry::phLuckyLoser:
        return QStringLiteral("Lucky Loser");
    case TfrmSelectEntry::phAlternate:
        return QStringLiteral("Alternate");
    case TfrmSelectEntry::phQualifierOrLuckyLoser:
        break;
    }
    return QStringLiteral("Qualifier/Lucky Loser");
}

// A link to a winner's place brings a qualifier, one to a loser's place a lucky loser, and an alternate comes
// from no draw's place at all: the placeholder takes only a link whose participant it names, or the line
// would hold a qualifying loser as a qualifier (or a qualifier as a lucky loser) under the wrong name.
bool FitsPlaceholder(const TLink* link, TfrmSelectEntry::TPlaceholder placeholder)
{
    // The sign of FSourceRanking decides: 1 fits Q and Q/LL, -1 fits LL and Q/LL, and 0 fits every
    // placeholder.
    switch (placeholder) {
    case TfrmSelectEntry::phQualifier:
        return link->FSourceRanking >= 0;
    case TfrmSelectEntry::phLuckyLoser:
        return link->FSourceRanking <= 0;
    case TfrmSelectEntry::phAlternate:
        return link->FSourceRanking == 0;
    case TfrmSelectEntry::phQualifierOrLuckyLoser:
        break;
    }
    return true;
}

} // namespace

// Takes the first listed link that fits, or adds a new one, then gives it the placeholder's name
// and saves it, also when the link was already there. Without a fitting link and without a
// tournament nothing is chosen and the dialog stays open.
void TfrmSelectEntry::ChoosePlaceholder(TPlaceholder placeholder)
{
    TLink* link = nullptr;
    for (int row = 0; row < lvLink->topLevelItemCount() && !link; ++row) {
        TLink* listed = ItemObject<TLink>(lvLink->topLevelItem(row));
        if (listed && FitsPlaceholder(listed, placeholder))
            link = listed;
    }
    if (!link && ::Tournament) {
        link = ::Tournament->Links->Add();
        link->FSourceRanking = 0;
        link->FInternalSourceRanking = 0;
        TDraw* draw = Match ? Match->FDraw : nullptr;
        // The new link gets this draw as its source only if one of the draw's matches already has
        // a link; otherwise the source draw is null.
        bool drawHasLink = false;
        if (draw)
            for (const TMatch* row : *draw->FMatches)
                if (row->FLink) {
                    drawHasLink = true;
                    break;
                }
        link->SetSourceDraw(drawHasLink ? draw : nullptr);
    }
    if (!link)
        return;
    link->FName = PlaceholderName(placeholder);
    link->Save();
    Link = link;
    Entry = nullptr;
    LuckyLoser = false;
    // The lucky loser is the one the Lucky Losers list offers first, not whoever the link's place would bring;
    // an empty list leaves the line to the placeholder.
    if (placeholder == phLuckyLoser && Match && Match->FDraw && Match->FDraw->FEvent)
        if (TEntry* next = Match->FDraw->FEvent->NextLuckyLoser(Match->FDraw->FStage)) {
            // This is the one path that sets Entry and Link together; LuckyLoser tells the caller
            // so.
            Entry = next;
            LuckyLoser = true;
        }
    accept();
}
