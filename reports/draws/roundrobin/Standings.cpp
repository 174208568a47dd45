/*
 * Two dialogs for round robin groups: one edits the ranking order of a draw, the other enters
 * match results by mouse click. In the first, the selected item of the left tree decides what the
 * right tree shows, and both trees carry bare model pointers in their items. A ranking command
 * checks the selection, asks whether later draws block the change, writes and saves manual ranks,
 * then goes through Recalculate, which rebuilds the list. The second dialog borrows draw views,
 * redirects their mouse handler to itself and has to hand them back before it is destroyed.
 */
#include "reports/draws/roundrobin/Standings.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Holds a TDraw pointer in the draws tree and a TMatch pointer in the standings tree. StateRole is
// the next role up, so both values fit on column 0 of one item.
constexpr int DrawRole = Qt::UserRole;

QAction* AddToolAction(QToolBar* bar, const QString& name, const QString& caption, bool checkable)
{
    QAction* action = bar->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

// The stretch added before the button pushes it to the right edge. Clicking it accepts the dialog;
// no changes wait for that moment, because the ranking commands save as they run.
QPushButton* AddCloseButton(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return close;
}

// Use this on items of lvDraws alone. The pointer travels as void*, so the cast back has to name
// the type that was stored; an item of the other tree would be misread without any error.
TDraw* DrawOfItem(const QTreeWidgetItem* item)
{
    return item ? static_cast<TDraw*>(item->data(0, DrawRole).value<void*>()) : nullptr;
}

// The counterpart for items of lvStandings, which store a TMatch under the same role.
TMatch* RowOfItem(const QTreeWidgetItem* item)
{
    return item ? static_cast<TMatch*>(item->data(0, DrawRole).value<void*>()) : nullptr;
}

// The ranking rows that the standings show: the draw's lines, at most its size.
QList<TMatch*> RankingRows(const TDraw* draw)
{
    QList<TMatch*> rows;
    if (!draw || !draw->FRankingList)
        return rows;
    // Both limits are needed: with a size of 4 and 6 entries in the list the first four are taken,
    // with 3 entries just those three.
    for (int i = 0; i < draw->FDrawSize && i < draw->FRankingList->Count(); ++i)
        rows << draw->FRankingList->Get(i);
    return rows;
}

} // namespace

// ---- TfrmStandings ----------------------------------------------------------------------------------

TfrmStandings::TfrmStandings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStandings"));
    setWindowTitle(QStringLiteral("Adjust Standings"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    actCalculate = AddToolAction(bar, QStringLiteral("actCalculate"), QStringLiteral("Calculate"), true);
    actManual = AddToolAction(bar, QStringLiteral("actManual"), QStringLiteral("Manual"), true);
    bar->addSeparator();
    actMoveUp = AddToolAction(bar, QStringLiteral("actMoveUp"), QStringLiteral("Move Up"), false);
    actMoveDown = AddToolAction(bar, QStringLiteral("actMoveDown"), QStringLiteral("Move Down"), false);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    lvDraws = new QTreeWidget(splitter);
    lvDraws->setObjectName(QStringLiteral("lvDraws"));
    lvDraws->setRootIsDecorated(false);
    lvDraws->setHeaderLabels({QStringLiteral("Draw"), QStringLiteral("Ready")});
    lvDraws->setColumnWidth(0, 180);
    lvStandings = new QTreeWidget(splitter);
    lvStandings->setObjectName(QStringLiteral("lvStandings"));
    lvStandings->setRootIsDecorated(false);
    // The popup of the standings holds the toolbar's commands.
    lvStandings->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvStandings->addActions({actMoveUp, actMoveDown, actCalculate, actManual});
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    btnClose = AddCloseButton(this, layout);

    // These handlers listen to triggered, which setChecked does not emit, so ShowMode can correct
    // the buttons without starting a command.
    connect(actCalculate, &QAction::triggered, this, [this] { Calculate(); });
    connect(actManual, &QAction::triggered, this, [this] { Manual(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { MoveUp(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { MoveDown(); });
    connect(lvDraws, &QTreeWidget::currentItemChanged, this, [this] { ShowStandings(); });

    // The columns have to exist before a draw is selected, since ShowStandings works out the
    // number of statistic columns from the tree. The last call also covers an empty list, where no
    // selection change would set the buttons.
    FillDraws();
    BuildStandingsColumns();
    if (lvDraws->topLevelItemCount() > 0)
        lvDraws->setCurrentItem(lvDraws->topLevelItem(0));
    ShowStandings();
}

int TfrmStandings::DrawState(const TDraw* draw)
{
    // A null draw gives 1, the same as a manually ranked one.
    return draw && draw->IsCalculated() ? 0 : 1;
}

bool TfrmStandings::CheckDrawChosen(const TDraw* draw) const
{
    // The message depends on the cause: an empty tree means there is nothing to pick, otherwise
    // the user merely has not picked yet.
    if (draw)
        return true;
    ShowInformation(lvDraws->topLevelItemCount() == 0
                        ? QStringLiteral("The tournament has no round robin draws: only their standings can be adjusted.")
                        : QStringLiteral("Please select a draw."));
    return false;
}

void TfrmStandings::FillDraws()
{
    lvDraws->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws) {
            if (!draw->IsRoundRobin())
                continue;
            // Constructing the item with the tree as parent appends it. The item keeps a plain
            // pointer to the draw and does not own it.
            auto* item = new QTreeWidgetItem(lvDraws);
            item->setText(0, draw->DrawName());
            item->setText(1, draw->Ready() ? QStringLiteral("Yes") : QStringLiteral("No"));
            item->setData(0, DrawRole, QVariant::fromValue<void*>(draw));
            item->setData(0, StateRole, DrawState(draw));
        }
    // A long draw name ("Seniors Men -60 kg - Group A") widens its column beyond the design width rather
    // than end in "..."; the list scrolls sideways when it needs more than its pane.
    const int designed = lvDraws->header()->sectionSize(0);
    lvDraws->resizeColumnToContents(0);
    lvDraws->header()->resizeSection(0, std::max(designed, lvDraws->header()->sectionSize(0)));
}

// Three fixed columns come first, then one per statistic in StatList order. ShowStandings fills
// cells by the same positions, so a change to the fixed columns must be made in both places,
// including the offset of 3.
void TfrmStandings::BuildStandingsColumns()
{
    QStringList captions = {QStringLiteral("Team"), QStringLiteral("MR"), QStringLiteral("Rnk")};
    QList<int> widths = {200, 30, 30};
    if (::Tournament && ::Tournament->StatList)
        for (TStat* stat : *::Tournament->StatList) {
            captions << stat->FCaption;
            widths << stat->FWidth;
        }
    lvStandings->setColumnCount(int(captions.size()));
    lvStandings->setHeaderLabels(captions);
    for (int c = 0; c < widths.size(); ++c)
        lvStandings->setColumnWidth(c, widths[c]);
}

TDraw* TfrmStandings::SelectedDraw() const
{
    return DrawOfItem(lvDraws->currentItem());
}

TMatch* TfrmStandings::SelectedRow() const
{
    const QTreeWidgetItem* item = lvStandings->currentItem();
    // In Qt the current item can be unselected, for instance after the selection was cleared.
    // Asking for both keeps a move from acting on a row the user does not see highlighted.
    return item && item->isSelected() ? RowOfItem(item) : nullptr;
}

// Finds the row by pointer, which still works after the tree was rebuilt because the new items
// refer to the same TMatch objects. Without a match the selection stays as it is.
void TfrmStandings::SelectRow(const TMatch* row)
{
    for (int i = 0; i < lvStandings->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvStandings->topLevelItem(i);
        if (RowOfItem(item) == row) {
            lvStandings->setCurrentItem(item);
            item->setSelected(true);
            lvStandings->scrollToItem(item);
            return;
        }
    }
}

void TfrmStandings::ShowDraw(TDraw* draw)
{
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvDraws->topLevelItem(i);
        if (DrawOfItem(item) == draw) {
            // Changing the current item fires currentItemChanged, and that handler fills the
            // standings. A draw that is not listed changes nothing.
            lvDraws->setCurrentItem(item);
            lvDraws->scrollToItem(item);
            return;
        }
    }
}

void TfrmStandings::ShowMode()
{
    const TDraw* draw = SelectedDraw();
    const bool calculated = draw && draw->IsCalculated();
    // With no draw selected both buttons are released; otherwise exactly one is pressed.
    actCalculate->setChecked(draw && calculated);
    actManual->setChecked(draw && !calculated);
}

void TfrmStandings::ShowStandings()
{
    // Clearing deletes the items and with them the selection, so a caller that wants to keep a row
    // selected has to select it again afterwards.
    lvStandings->clear();
    TDraw* draw = SelectedDraw();
    // Runs before the early return so that the buttons are also released when no draw is selected.
    ShowMode();
    if (!draw)
        return;
    // Whatever lies beyond the three fixed columns is a statistic: 7 columns give 4 statistics,
    // written to columns 3 to 6.
    const int statColumns = lvStandings->columnCount() - 3;
    for (TMatch* row : RankingRows(draw)) {
        auto* item = new QTreeWidgetItem(lvStandings);
        item->setData(0, DrawRole, QVariant::fromValue<void*>(row));
        // The name comes from the entry; a line without one falls back to the name of its link,
        // and a line with neither stays blank.
        item->setText(0, row->FEntry ? row->FEntry->Caption(false) : row->FLink ? row->FLink->FName : QString());
        const TEntryStats* stats = row->FEntryStats.get();
        // A manual ranking of 0 stands for "none", so the cell is left empty instead of showing 0.
        if (stats && stats->FManualRanking != 0)
            item->setText(1, QString::number(stats->FManualRanking));
        item->setText(2, stats ? QString::number(stats->FCalcRanking) : QString());
        for (int s = 0; s < statColumns && ::Tournament->StatList; ++s)
            item->setText(3 + s, row->StandingValue(::Tournament->StatList->Get(s)->FStatID));
    }
}

// Expects the ranks to be written and saved already, and the draw to be the current one in the
// tree, since the state is stored on the current item. The ranking is computed first because the
// state and the list are both read from its outcome. A null select leaves no standings row
// selected.
void TfrmStandings::Recalculate(TDraw* draw, const TMatch* select)
{
    draw->CalculateRanking();
    if (QTreeWidgetItem* item = lvDraws->currentItem())
        item->setData(0, StateRole, DrawState(draw));
    ShowStandings();
    if (select)
        SelectRow(select);
}

// Swaps the selected row with its neighbour; step is -1 for up and 1 for down. With manual ranks A
// 1, B 2, C 3, moving C up gives index 2 and other 1, so C gets 3 - 1 = 2 and B takes over C's
// former 3.
void TfrmStandings::Move(int step)
{
    TDraw* draw = SelectedDraw();
    TMatch* row = SelectedRow();
    if (!CheckDrawChosen(draw))
        return;
    if (!row) {
        ShowInformation(QStringLiteral("Please select the entry to move."));
        return;
    }
    const QList<TMatch*> rows = RankingRows(draw);
    const int index = int(rows.indexOf(row));
    const int other = index + step;
    // Moving the first row up or the last row down ends here without a message.
    if (index < 0 || other < 0 || other >= rows.size())
        return;
    TEntryStats* stats = row->FEntryStats.get();
    // Rank 0 means the draw is not in manual mode; adding the step to it would create a rank out
    // of nothing.
    if (!stats || stats->FManualRanking == 0) {
        ShowInformation(QStringLiteral("This draw is not ranked manually.\r\nUse the button \"Manual\" to switch."));
        return;
    }
    TMatch* neighbour = rows[other];
    // Kept before the row's own rank changes, because the neighbour receives it below.
    const int former = stats->FManualRanking;
    // A place whose participant has played on in a later draw stays with it until that result is cleared.
    if (TMatch::SayPlayedOn(draw->PlaceChangeBlocker({{row, former + step}, {neighbour, former}})))
        return;
    stats->FManualRanking += step;
    if (neighbour->FEntryStats)
        neighbour->FEntryStats->FManualRanking = former;
    // Both rows are saved, as the swap changed two ranks.
    row->Save();
    neighbour->Save();
    Recalculate(draw, row);
}

void TfrmStandings::MoveUp()
{
    Move(-1);
}

void TfrmStandings::MoveDown()
{
    Move(1);
}

// Switches the selected draw to calculated ranking by setting its manual ranks to 0. The button is
// checkable, so Qt has already toggled it when this runs; each early exit therefore calls ShowMode
// to put it back to the real mode.
void TfrmStandings::Calculate()
{
    TDraw* draw = SelectedDraw();
    if (!draw) {
        CheckDrawChosen(draw);
        ShowMode();
        return;
    }
    if (draw->IsCalculated()) {
        ShowMode();
        return;
    }
    // The places the rows would take once the manual ranks are gone. They are checked before the
    // question, so the user is not asked to confirm a switch that is then refused.
    QHash<const TMatch*, int> calculated;
    for (const TMatch* row : RankingRows(draw))
        if (row->FEntryStats)
            calculated.insert(row, row->FEntryStats->FCalcRanking);
    if (TMatch::SayPlayedOn(draw->PlaceChangeBlocker(calculated))) {
        ShowMode();
        return;
    }
    if (MessageDlg(QStringLiteral("This action will clear your manual ranking.\r\nAre you sure you want to switch "
                                  "this draw to calculated rankings?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
        ShowMode();
        return;
    }
    for (TMatch* row : RankingRows(draw)) {
        if (row->FEntryStats)
            row->FEntryStats->FManualRanking = 0;
        row->Save();
    }
    Recalculate(draw, nullptr);
}

// Switches the selected draw to manual ranking by numbering its rows in their present order. As in
// Calculate, every early exit restores the buttons through ShowMode.
void TfrmStandings::Manual()
{
    TDraw* draw = SelectedDraw();
    if (!draw) {
        CheckDrawChosen(draw);
        ShowMode();
        return;
    }
    if (!draw->IsCalculated()) {
        ShowMode();
        return;
    }
    // The current order from the draw's first place: a stored position of 0 would give the first row rank 0,
    // which reads as no manual rank at all. It splits tied places, which may take a place from a participant
    // who went on from it.
    QHash<const TMatch*, int> defaults;
    // The size of the hash serves as the counter: with a first position of 1, three rows get 1, 2
    // and 3.
    for (const TMatch* row : RankingRows(draw))
        defaults.insert(row, draw->FirstPosition() + int(defaults.size()));
    if (TMatch::SayPlayedOn(draw->PlaceChangeBlocker(defaults))) {
        ShowMode();
        return;
    }
    if (MessageDlg(QStringLiteral("This action will switch to manual ranking.\r\nA default order will be filled in, "
                                  "which you need to correct.\r\nAre you sure you want to switch this draw to manual "
                                  "rankings?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
        ShowMode();
        return;
    }
    // The ranks come from the hash that was checked above, so what is stored is what was checked.
    for (TMatch* row : RankingRows(draw)) {
        if (row->FEntryStats)
            row->FEntryStats->FManualRanking = defaults.value(row);
        row->Save();
    }
    Recalculate(draw, nullptr);
}

// ---- TfrmRoundRobinResults --------------------------------------------------------------------------

TfrmRoundRobinResults::TfrmRoundRobinResults(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoundRobinResults"));
    setWindowTitle(QStringLiteral("Round Robin Results"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // The standings commands share the toolbar of the standings dialog but have no work to do here.
    actCalculate = AddToolAction(bar, QStringLiteral("actCalculate"), QStringLiteral("Calculate"), false);
    actManual = AddToolAction(bar, QStringLiteral("actManual"), QStringLiteral("Manual"), false);
    bar->addSeparator();
    actMoveUp = AddToolAction(bar, QStringLiteral("actMoveUp"), QStringLiteral("Move Up"), false);
    actMoveDown = AddToolAction(bar, QStringLiteral("actMoveDown"), QStringLiteral("Move Down"), false);
    for (QAction* action : {actCalculate, actManual, actMoveUp, actMoveDown})
        action->setEnabled(false);
    layout->addWidget(bar);
    pcDraws = new QTabWidget(this);
    pcDraws->setObjectName(QStringLiteral("pcDraws"));
    layout->addWidget(pcDraws, 1);
    btnClose = AddCloseButton(this, layout);
}

TfrmRoundRobinResults::~TfrmRoundRobinResults()
{
    // This body runs before the base class deletes the child widgets. A view still parented to its
    // page would be deleted with it, and its handler would keep a pointer to this dialog.
    for (int i = 0; i < pcDraws->count(); ++i)
        if (QWidget* page = pcDraws->widget(i))
            for (TOrvaneDraw* view : page->findChildren<TOrvaneDraw*>(Qt::FindDirectChildrenOnly)) {
                // The opener points the view's mouse back at its window; until then it points nowhere.
                view->OnMouseDown = nullptr;
                view->hide();
                view->setParent(nullptr);
            }
}

void TfrmRoundRobinResults::SetOrvaneDraw(TOrvaneDraw* view)
{
    if (!view)
        return;
    auto* page = new QWidget(pcDraws);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reparenting hides a widget in Qt, hence the explicit show below.
    view->setParent(page);
    layout->addWidget(view);
    view->show();
    // A single ampersand in a tab text marks a shortcut key and is not drawn; doubling it shows
    // the name as it is.
    pcDraws->addTab(page, view->TabName().replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Replaces whatever handler the view had. The lambda captures the dialog, so it must be
    // removed before the dialog goes, which the destructor does.
    view->OnMouseDown = [this, view](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        DrawMouseDown(view, button);
    };
}

void TfrmRoundRobinResults::DrawMouseDown(TOrvaneDraw* view, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !view)
        return;
    TMatch* clicked = view->SelectedMatch();
    if (!clicked)
        return;
    const int line = clicked->FPlanning / 1000;
    const int column = clicked->FPlanning % 1000;
    // The clicked cell may be the mirrored one, in which case the result is stored on its
    // counterpart.
    TMatch* match = clicked->IsMatch() ? clicked : clicked->GetReverseMatch();
    if (!match)
        return;
    const int winner = line >= column ? wnSide2 : wnSide1;
    // Clicking for the winner already recorded does nothing, so its detailed score is kept.
    if (match->FWinner == winner)
        return;
    // Once the group's places have played on in a later draw, its results stay until that result is cleared.
    if (TMatch::SayPlayedOn(match->ResultChangeBlocker(winner)))
        return;
    // The click writes a one-set score: a line still empty has nobody to give it to.
    if (match->SayResultRefused(winner, match->FScoreStatus, true))
        return;
    if (match->FWinner != wnNone &&
        MessageDlg(QStringLiteral("This match has a result of %1.\r\nAre you sure you want to overwrite this result?")
                       .arg(match->GetScore()),
                   TMsgDlgType::mtInformation, mbYes | mbNo) != mrYes)
        return;
    match->SetWinner(winner);
    // Sets of an overwritten result would contradict the new winner, so only the one set is left.
    match->FScores = TScore::Cleared();
    // The winner's side gets 1 and the other 0. Winner and score are both in place before
    // ProcessWinner runs.
    match->FScores.Set(1, 1, winner == wnSide1 ? 1 : 0);
    match->FScores.Set(1, 2, winner == wnSide1 ? 0 : 1);
    match->ProcessWinner();
    view->viewport()->update();
    // This only informs: the result is already entered, and a tie matters once the group is
    // complete.
    TDraw* draw = match->FDraw;
    if (draw && draw->Ready() && !draw->IsRankingUnique())
        ShowWarning(QStringLiteral("This round robin group is finished and some players/teams are tied."));
}
