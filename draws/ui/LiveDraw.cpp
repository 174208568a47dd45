/*
 * Runs the window from which entries of a stage are put on the lines of a draw one at a time while
 * a display follows along. The chosen stage and the search text decide what FillLists shows, and
 * the rows carry plain model pointers that the commands read back. CopyInDraw and Remove change
 * the draw, refill the lists and send the feed through the callback given at construction. The
 * profile and draw buttons send commands that carry only ids. ShowLiveDraw keeps a single window,
 * remembered in a guarded pointer.
 */
#include "draws/ui/LiveDraw.h"

#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "network/TVCommand.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

namespace {

QPointer<TfrmLiveDraw>& OpenWindow()
{
    // A QPointer turns null when its window is destroyed, so the static never points at a dead
    // window.
    static QPointer<TfrmLiveDraw> window;
    return window;
}

// A draw's line n is its row with planning number n × 1000.
TMatch* DrawLine(const TDraw* draw, int line)
{
    for (TMatch* row : *draw->FMatches)
        if (row->FPlanning == line * 1000)
            return row;
    return nullptr;
}

QString UpperLFName(const TPlayer* player)
{
    // Upper case on both sides makes the search ignore case, as FillLists raises the search text
    // too.
    return player ? player->LFName().toUpper() : QString();
}

QString Id(const TModelItem* item)
{
    // A null item gives an empty id.
    return item ? QString::number(item->ID()) : QString();
}

} // namespace

TfrmLiveDraw::TfrmLiveDraw(QWidget* parent, std::function<void()> sendTournamentTV)
    : QDialog(parent), FSendTournamentTV(std::move(sendTournamentTV))
{
    setObjectName(QStringLiteral("frmLiveDraw"));
    setWindowTitle(QStringLiteral("LiveDraw"));
    setModal(false);
    resize(820, 520);

    cbStage = new QComboBox;
    cbStage->setObjectName(QStringLiteral("cbStage"));
    edtSearch = new QLineEdit;
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    lvStageEntries = new QTreeWidget;
    lvStageEntries->setObjectName(QStringLiteral("lvStageEntries"));
    lvStageEntries->setRootIsDecorated(false);
    lvStageEntries->setHeaderLabels({QString(), QStringLiteral("S"), QStringLiteral("NAT"), QStringLiteral("Name"),
                                     QStringLiteral("Name"), QStringLiteral("Draw")});
    lvStageEntries->setColumnWidth(0, 24);
    lvStageEntries->setColumnWidth(1, 40);
    lvStageEntries->setColumnWidth(2, 45);
    lvStageEntries->setColumnWidth(3, 170);
    lvStageEntries->setColumnWidth(4, 170);
    lvDraw = new QTreeWidget;
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    lvDraw->setHeaderLabels({QString(), QStringLiteral("Name")});
    lvDraw->setColumnWidth(0, 24);
    chkAutoShowDraw = new QCheckBox(QStringLiteral("Auto ShowDraw"));
    chkAutoShowDraw->setObjectName(QStringLiteral("chkAutoShowDraw"));

    auto makeButton = [this](const char* name, const QString& text, void (TfrmLiveDraw::*slot)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        // Keeps Enter in the search box from pressing one of the buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton("btnProfile", QStringLiteral("Profile"), &TfrmLiveDraw::ShowProfile));
    buttons->addWidget(makeButton("btnShowDraws", QStringLiteral("Show Draws"), &TfrmLiveDraw::ShowDraws));
    buttons->addWidget(makeButton("btnShowDraw", QStringLiteral("Show Draw"), &TfrmLiveDraw::ShowDraw));
    buttons->addWidget(makeButton("btnCopyInDraw", QStringLiteral("Copy in Draw"), &TfrmLiveDraw::CopyInDraw));
    buttons->addWidget(makeButton("btnRemove", QStringLiteral("Remove"), &TfrmLiveDraw::Remove));
    buttons->addWidget(chkAutoShowDraw);
    buttons->addStretch();
    buttons->addWidget(makeButton("btnUpdate", QStringLiteral("UPDATE !"), &TfrmLiveDraw::Update));

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(edtSearch);
    left->addWidget(lvStageEntries, 1);
    lists->addLayout(left, 3);
    lists->addWidget(lvDraw, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbStage);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    if (::Tournament)
        for (const TEvent* event : *::Tournament->Events) {
            // Events below another event are not offered, nor are stages without a draw.
            if (event->FParentEvent)
                continue;
            for (TStage* stage : *event->FStages)
                if (stage->FDrawList->Count() > 0)
                    cbStage->addItem(event->FName + QStringLiteral(" - ") + stage->FName, ObjectData(stage));
        }
    cbStage->setCurrentIndex(cbStage->count() > 0 ? 0 : -1);

    // Connected after the box is filled, since the first item added becomes current and would
    // start a refill too early.
    connect(cbStage, &QComboBox::currentIndexChanged, this, [this] { FillLists(); });
    connect(edtSearch, &QLineEdit::textChanged, this, [this] {
        FillLists();
        // The operator types on while the lists follow.
        edtSearch->setFocus();
    });
    connect(lvStageEntries, &QTreeWidget::itemDoubleClicked, this, [this] { ShowProfile(); });
    connect(lvDraw, &QTreeWidget::itemDoubleClicked, this, [this] { ShowDraw(); });
    // The main window follows the operator's choice of draw, but not the row changes that
    // FillLists causes.
    connect(lvDraw, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FFilling)
            ShowSelectedDrawInMain();
    });
    FillLists();
    SendFeed();
}

TfrmLiveDraw::~TfrmLiveDraw()
{
    // Clears the pointer only if it is this window, so a dialog created separately does not make
    // Instance forget the open one.
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
}

TfrmLiveDraw* TfrmLiveDraw::Instance()
{
    return OpenWindow().data();
}

TStage* TfrmLiveDraw::SelectedStage() const
{
    // Index -1, when no stage has a draw, gives null, and FillLists then leaves both lists empty.
    return cbStage->currentIndex() < 0 ? nullptr : static_cast<TStage*>(cbStage->currentData().value<void*>());
}

TStageEntry* TfrmLiveDraw::SelectedStageEntry() const
{
    return ItemObject<TStageEntry>(lvStageEntries->currentItem());
}

TDraw* TfrmLiveDraw::SelectedDraw() const
{
    return ItemObject<TDraw>(lvDraw->currentItem());
}

void TfrmLiveDraw::SelectStageEntry(const TStageEntry* stageEntry)
{
    for (int i = 0; i < lvStageEntries->topLevelItemCount(); ++i)
        if (ItemObject<TStageEntry>(lvStageEntries->topLevelItem(i)) == stageEntry) {
            lvStageEntries->setCurrentItem(lvStageEntries->topLevelItem(i));
            lvStageEntries->scrollToItem(lvStageEntries->topLevelItem(i));
            return;
        }
}

void TfrmLiveDraw::SelectDraw(const TDraw* draw)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        if (ItemObject<TDraw>(lvDraw->topLevelItem(i)) == draw) {
            lvDraw->setCurrentItem(lvDraw->topLevelItem(i));
            lvDraw->scrollToItem(lvDraw->topLevelItem(i));
            return;
        }
}

void TfrmLiveDraw::FillLists()
{
    FFilling = true;
    // Read before the lists are cleared, since clearing destroys the rows. Afterwards the two
    // pointers are only compared with the new rows.
    const TStageEntry* keptEntry = SelectedStageEntry();
    const TDraw* keptDraw = SelectedDraw();
    lvStageEntries->clear();
    lvDraw->clear();
    if (TStage* stage = SelectedStage()) {
        const QString search = edtSearch->text().toUpper();
        TStageEntryList found;
        for (TStageEntry* stageEntry : *stage->FStageEntryList) {
            const TEntry* entry = stageEntry->FEntry;
            if (!entry)
                continue;
            // An empty search keeps every entry; otherwise a match on either player is enough, so
            // a doubles pair is found by the partner's name too.
            if (search.isEmpty() || UpperLFName(entry->FPlayer1).contains(search) ||
                (entry->FPlayer2 && UpperLFName(entry->FPlayer2).contains(search)))
                found.Add(stageEntry);
        }
        found.SortName();
        for (TStageEntry* stageEntry : found) {
            const TEntry* entry = stageEntry->FEntry;
            // The draw column shows where the entry's first match is. It is empty for an entry
            // without matches, the only kind CopyInDraw accepts.
            const TMatch* first = entry->FMatches->Count() > 0 ? entry->FMatches->Get(0) : nullptr;
            auto* item = new QTreeWidgetItem(
                lvStageEntries,
                {QString(), stageEntry->Seed(),
                 entry->FPlayer1 && entry->FPlayer1->FCountry ? entry->FPlayer1->FCountry->FCode : QString(),
                 entry->FPlayer1 ? entry->FPlayer1->LFName() : QString(),
                 entry->FPlayer2 ? entry->FPlayer2->LFName() : QString(),
                 first && first->FDraw ? first->FDraw->FName : QString()});
            item->setData(0, Qt::UserRole, ObjectData(stageEntry));
            if (Images)
                item->setIcon(0, QIcon(Images->Picture(EntryImageIndex)));
        }
        for (TDraw* draw : *stage->FDrawList) {
            auto* item = new QTreeWidgetItem(lvDraw, {QString(), draw->FName});
            item->setData(0, Qt::UserRole, ObjectData(draw));
            if (Images)
                item->setIcon(0, QIcon(Images->Picture(DrawImageIndex)));
        }
    }
    // Restored while FFilling is still set, so a refill does not make the main window jump. An
    // entry the search no longer finds stays unselected.
    SelectStageEntry(keptEntry);
    SelectDraw(keptDraw);
    FFilling = false;
}

void TfrmLiveDraw::SendFeed()
{
    if (FSendTournamentTV)
        FSendTournamentTV();
}

void TfrmLiveDraw::ShowSelectedDrawInMain()
{
    const TDraw* draw = SelectedDraw();
    if (TMatch* line = draw ? DrawLine(draw, 1) : nullptr)
        line->ShowInDraw();
}

void TfrmLiveDraw::CopyInDraw()
{
    TStageEntry* stageEntry = SelectedStageEntry();
    TDraw* draw = SelectedDraw();
    if (!stageEntry || !stageEntry->FEntry || !draw)
        return;
    TEntry* entry = stageEntry->FEntry;
    // Counts matches in whichever draw they are, so an entry already placed elsewhere is refused
    // too.
    if (entry->FMatches->Count() > 0) {
        ShowError(QStringLiteral("This entry is already in the draw"));
        return;
    }
    for (int line = 1; line <= draw->FDrawSize; ++line) {
        TMatch* row = DrawLine(draw, line);
        if (!row || row->FEntry)
            continue;
        // A bye line whose bye let the other line's player play on stays a bye until that result is cleared.
        if (TMatch::SayPlayedOn(row->PlacementBlocker(entry, row->FLink)))
            return;
        row->PlaceParticipant(entry, row->FLink);
        draw->Invalidate();
        FillLists();
        // Clearing a filled box refills the lists once more through textChanged. An empty box
        // sends no signal, so the focus is set separately below.
        edtSearch->clear();
        edtSearch->setFocus();
        // Sent before the optional command to show the draw, so the new placement is on its way
        // first.
        SendFeed();
        if (chkAutoShowDraw->isChecked())
            ShowDraw();
        return;
    }
    // Reached only when no line was free, because a placement returns from inside the loop.
    ShowError(QStringLiteral("This draw is full"));
}

void TfrmLiveDraw::Remove()
{
    TStageEntry* stageEntry = SelectedStageEntry();
    TDraw* draw = SelectedDraw();
    if (!stageEntry || !stageEntry->FEntry || !draw)
        return;
    TEntry* entry = stageEntry->FEntry;
    if (entry->FMatches->Count() == 0) {
        ShowError(QStringLiteral("This entry is not in the draw"));
        return;
    }
    // Off its lines first, as a user's clear takes it: a result a bye alone gave it goes with it, and one who has
    // played on stays until that result is cleared. Then off any row left.
    std::vector<TMatch*> lines;
    for (TMatch* row : *entry->FMatches)
        if (!row->FSource1)
            lines.push_back(row);
    // Every line is checked before the first is cleared, so a refusal does not leave the entry
    // half removed.
    for (const TMatch* row : lines)
        if (TMatch::SayPlayedOn(row->PlacementBlocker(nullptr, row->FLink)))
            return;
    for (TMatch* row : lines)
        row->PlaceParticipant(nullptr, row->FLink);
    while (entry->FMatches->Count() > 0) {
        // The first row is taken each time because clearing it shortens the list; with three rows
        // left the loop runs three times.
        TMatch* row = entry->FMatches->Get(0);
        row->SetEntry(nullptr);
        row->Save();
        // A row that kept its entry would never leave the list.
        if (entry->FMatches->Count() > 0 && entry->FMatches->Get(0) == row)
            break;
    }
    SendFeed();
    draw->Invalidate();
    FillLists();
}

void TfrmLiveDraw::ShowProfile()
{
    // Sends the id of the entry, not that of its place in the stage.
    if (const TStageEntry* stageEntry = SelectedStageEntry())
        SendTournamentTVCommand(QStringLiteral("PROFILE"), Id(stageEntry->FEntry));
}

void TfrmLiveDraw::ShowDraws()
{
    // Event and stage ids alone ask for the stage; ShowDraw adds the draw's id as a third.
    if (const TStage* stage = SelectedStage())
        SendTournamentTVCommand(QStringLiteral("LIVEDRAW"), Id(stage->FEvent), Id(stage));
}

void TfrmLiveDraw::ShowDraw()
{
    const TStage* stage = SelectedStage();
    const TDraw* draw = SelectedDraw();
    if (stage && draw)
        SendTournamentTVCommand(QStringLiteral("LIVEDRAW"), Id(stage->FEvent), Id(stage), Id(draw));
}

void TfrmLiveDraw::Update()
{
    SendFeed();
}

TfrmLiveDraw* ShowLiveDraw(QWidget* parent, std::function<void()> sendTournamentTV)
{
    // A window already open is reused, and the parent and callback of the later call are then
    // ignored.
    if (!OpenWindow()) {
        auto* window = new TfrmLiveDraw(parent, std::move(sendTournamentTV));
        // Closing destroys the window, so the next call builds a new one and reads the stages
        // again.
        window->setAttribute(Qt::WA_DeleteOnClose);
        OpenWindow() = window;
    }
    // Also runs for a window already open, bringing it back to the front.
    OpenWindow()->show();
    OpenWindow()->raise();
    OpenWindow()->activateWindow();
    return OpenWindow().data();
}
