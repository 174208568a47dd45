/*
 * Generates, edits and stores the pairings of one round of a Swiss ladder. The caller sets the
 * draw and the round first, because the first time the dialog is shown it runs MakeMatches, which
 * fills the grid from the ticked entries, the ranking and the earlier rounds. From then on the
 * line numbers in the grid are the working state: the user can change them, and Save checks and
 * stores what the grid says, not what the engine proposed. Making matches leaves the stored
 * pairings alone, while clearing the round writes to the draw at once.
 */
#include "draws/ui/MakeSwissLadder.h"

#include "controls/UndoneCommand.h"
#include "draws/SwissLadderEngine.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <set>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

namespace {

// One column for the row number, then line number, name and wins for each of the two teams: 1 + 3
// + 3.
constexpr int GridColumns = 7;

int RoundOf(const TMatch* cell)
{
    return cell->FPlanning % 1000;
}

// A missing row gives 0, the same value GridLine returns for a blank cell, so 0 means "no line"
// throughout.
int LineOf(const TMatch* row)
{
    return row ? row->FPlanning / 1000 : 0;
}

TEntry* SideEntry(const TMatch* source)
{
    return source ? source->FEntry : nullptr;
}

// A walkover, retirement or disqualification takes the loser out of the ladder.
bool EndsLosersLadder(int scoreStatus)
{
    return scoreStatus == ssWalkover || scoreStatus == ssRetired || scoreStatus == ssDisqualified;
}

} // namespace

TfrmMakeSwissLadder::TfrmMakeSwissLadder(QWidget* parent) : QDialog(parent), EntryList(std::make_unique<TEntryList>())
{
    setObjectName(QStringLiteral("frmMakeSwissLadder"));
    setWindowTitle(QStringLiteral("Generate Swiss Ladder Matches"));
    resize(820, 520);

    lvEntries = new QTreeWidget;
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    lvEntries->setRootIsDecorated(false);
    lvEntries->setHeaderLabels({QString(), QString(), QStringLiteral("Name")});
    lvEntries->setColumnWidth(0, 44);
    lvEntries->setColumnWidth(1, 20);
    // The view does not take ownership of its delegate, so the delegate gets the view as its
    // parent. ShowEntries casts it back to TEntryRowDelegate and relies on this type.
    lvEntries->setItemDelegate(new TEntryRowDelegate(lvEntries));
    sgMatches = new QTableWidget;
    sgMatches->setObjectName(QStringLiteral("sgMatches"));
    sgMatches->setColumnCount(GridColumns);
    sgMatches->setHorizontalHeaderLabels({QString(), QStringLiteral("#"), QStringLiteral("Team 1"),
                                          QStringLiteral("Wins"), QStringLiteral("#"), QStringLiteral("Team 2"),
                                          QStringLiteral("Wins")});
    sgMatches->verticalHeader()->setVisible(false);
    const int widths[GridColumns] = {30, 20, 150, 30, 20, 150, 30};
    for (int c = 0; c < GridColumns; ++c)
        sgMatches->setColumnWidth(c, widths[c]);

    auto* lblRound = new QLabel(QStringLiteral("Round:"));
    lblRound->setObjectName(QStringLiteral("lblRound"));
    lblRoundValue = new QLabel;
    lblRoundValue->setObjectName(QStringLiteral("lblRoundValue"));
    auto* lblMatches = new QLabel(QStringLiteral("Matches"));
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    auto makeButton = [](const char* name, const QString& text) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press
        // Make or Clear while one has the focus. With this off, OK stays the default button.
        button->setAutoDefault(false);
        return button;
    };
    auto* Button3 = makeButton("Button3", QStringLiteral("Make"));
    auto* btnClear = makeButton("btnClear", QStringLiteral("Clear"));
    auto* btnSave = makeButton("btnSave", QStringLiteral("OK"));
    btnSave->setDefault(true);
    auto* Button1 = makeButton("Button1", QStringLiteral("Cancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblRound);
    top->addWidget(lblRoundValue);
    top->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(lblMatches);
    right->addWidget(sgMatches, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvEntries, 1);
    lists->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(Button1);
    // The widgets were created without a parent; installing this layout on the dialog and adding
    // the others to it makes them children of the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(Button3, &QPushButton::clicked, this, &TfrmMakeSwissLadder::MakeMatches);
    connect(btnClear, &QPushButton::clicked, this, &TfrmMakeSwissLadder::ClearRound);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMakeSwissLadder::Save);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmMakeSwissLadder::~TfrmMakeSwissLadder() = default;

void TfrmMakeSwissLadder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Matches are generated on the first showing only. Showing the dialog again must not overwrite
    // numbers the user has typed into the grid.
    if (!FShown) {
        FShown = true;
        MakeMatches();
    }
}

TMatch* TfrmMakeSwissLadder::LineRow(int line) const
{
    return line > 0 ? Cell(line, 0) : nullptr;
}

TMatch* TfrmMakeSwissLadder::Cell(int line, int round) const
{
    if (!Draw)
        return nullptr;
    for (TMatch* row : *Draw->FMatches)
        if (row->FPlanning == line * 1000 + round)
            return row;
    return nullptr;
}

void TfrmMakeSwissLadder::InitGrid()
{
    // Two lines share a grid row, rounded up: a draw size of 7 or 8 gives 4 rows.
    const int rows = Draw ? (Draw->FDrawSize + 1) / 2 : 0;
    sgMatches->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString());
            // Only the two line-number columns can be edited. Names and wins are filled in by
            // MakeMatches and do not follow a number that is typed over.
            if (c != 1 && c != 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            sgMatches->setItem(r, c, item);
        }
}

void TfrmMakeSwissLadder::SetDraw(TDraw* aDraw)
{
    // The draw is set first because the three steps read it, and the entries must be loaded before
    // they can be shown. No matches are made here, as the round may not be set yet.
    Draw = aDraw;
    InitGrid();
    LoadEntries();
    ShowEntries();
}

void TfrmMakeSwissLadder::SetRound(int aRoundNr)
{
    RoundNR = aRoundNr;
    lblRoundValue->setText(QString::number(aRoundNr));
}

void TfrmMakeSwissLadder::LoadEntries()
{
    EntryList->Clear();
    if (!Draw)
        return;
    TMatchList lines;
    Draw->GetRoundRobinEntryMatches(&lines);
    // Lines without an entry are left out, so the position in this list can differ from the ladder
    // line number.
    for (const TMatch* line : lines)
        if (line->FEntry) {
            line->FEntry->FRandomTag = Random(10000) + 1;
            EntryList->Add(line->FEntry);
        }
}

void TfrmMakeSwissLadder::ShowEntries()
{
    lvEntries->clear();
    static_cast<TEntryRowDelegate*>(lvEntries->itemDelegate())
        ->SetRowHeight(TEntryRowDelegate::RowHeightFor(Draw ? Draw->FEvent : nullptr));
    int place = 0;
    for (TEntry* entry : *EntryList) {
        auto* item = new QTreeWidgetItem(lvEntries, {QString::number(++place), QString(),
                                                     TEntryRowDelegate::NameText(entry)});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // The tick starts from FChecked, but afterwards MakeMatches reads the tick in the list.
        // Changing it affects the pairings only when they are made again.
        item->setCheckState(0, entry->FChecked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, Qt::UserRole, ObjectData(entry));
        if (Images)
            item->setIcon(1, QIcon(Images->Picture(EntryImageIndex)));
    }
}

void TfrmMakeSwissLadder::SetTicked(int index, bool ticked)
{
    if (QTreeWidgetItem* item = lvEntries->topLevelItem(index))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

int TfrmMakeSwissLadder::GridLine(int row, int column) const
{
    const QTableWidgetItem* item = sgMatches->item(row, column);
    bool number = false;
    // Blank or non-numeric text counts as 0, so "abc" reads as no team. A negative number such as
    // -3 is passed through, and ValidateMatches reports it.
    const int line = item ? item->text().trimmed().toInt(&number) : 0;
    return number ? line : 0;
}

void TfrmMakeSwissLadder::SetGridLine(int row, int column, int line)
{
    if (QTableWidgetItem* item = sgMatches->item(row, column))
        item->setText(line ? QString::number(line) : QString());
}

void TfrmMakeSwissLadder::ClearGrid()
{
    // Starts at column 1 to keep the row numbers in column 0.
    for (int r = 0; r < sgMatches->rowCount(); ++r)
        for (int c = 1; c < GridColumns; ++c)
            if (QTableWidgetItem* item = sgMatches->item(r, c))
                item->setText(QString());
}

TSwissEntry* TfrmMakeSwissLadder::ChooseByeReceiver(TSwissEntries& participants)
{
    // The highest bye count bounds both searches, so each count that occurs is tried, the lowest
    // first. Within a count the search runs from the end of the list, so the caller must have
    // sorted it by rank.
    int mostByes = 0;
    for (int i = 0; i < participants.Count(); ++i)
        mostByes = std::max(mostByes, participants[i]->FNumByesInPreviousRounds);
    // Not having won the previous match weighs more than having few byes. With A (no byes, won)
    // and B (one bye, did not win), pass 0 finds nobody and pass 1 gives the bye to B.
    for (int j = 0; j <= mostByes; ++j)
        for (int i = participants.Count() - 1; i >= 0; --i) {
            TSwissEntry* candidate = participants[i];
            if (!candidate->FHasByeInCurrentRound && candidate->FNumByesInPreviousRounds == j &&
                !candidate->FWonPreviousRound) {
                candidate->FHasByeInCurrentRound = true;
                return candidate;
            }
        }
    // Every candidate won its previous match: the bye still has to go to someone.
    for (int j = 0; j <= mostByes; ++j)
        for (int i = participants.Count() - 1; i >= 0; --i) {
            TSwissEntry* candidate = participants[i];
            if (!candidate->FHasByeInCurrentRound && candidate->FNumByesInPreviousRounds == j) {
                candidate->FHasByeInCurrentRound = true;
                return candidate;
            }
        }
    // Reached when the list is empty or all its members already have a bye this round.
    return nullptr;
}

void TfrmMakeSwissLadder::MakeMatches()
{
    if (!Draw)
        return;
    std::set<const TEntry*> leftOut;
    for (int i = 0; i < lvEntries->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvEntries->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            leftOut.insert(ItemObject<TEntry>(item));
    }
    // The ranking is calculated before the wins and ranks of the lines are read below.
    Draw->CalculateRanking();
    // Looks at matches of earlier rounds only: when making round 4, rounds 1 to 3 count. If side 1
    // won by walkover, the entry on side 2 is left out of this round even though it is still
    // ticked.
    for (const TMatch* cell : *Draw->FMatches) {
        if (cell->FPlanning % 1000 == 0 || RoundOf(cell) >= RoundNR || !cell->IsMatch())
            continue;
        if (cell->FWinner == wnNone || !EndsLosersLadder(cell->FScoreStatus))
            continue;
        if (cell->FWinner == wnSide1)
            leftOut.insert(SideEntry(cell->FSource2));
        else if (cell->FWinner == wnSide2)
            leftOut.insert(SideEntry(cell->FSource1));
    }

    TMatchList lines;
    Draw->GetRoundRobinEntryMatches(&lines);
    TSwissEntries participants;
    for (const TMatch* line : lines) {
        TEntry* entry = line->FEntry;
        if (!entry || leftOut.count(entry))
            continue;
        TSwissEntry* swiss = participants.Add();
        swiss->FEntry = entry;
        swiss->FRandomTag = Random(10000) + 1;
        // A line without statistics keeps the initial wins and rank of its new participant.
        if (line->FEntryStats) {
            swiss->FNumWins = line->FEntryStats->FMatchesWon;
            swiss->FRank = line->FEntryStats->Ranking();
        }
        // Seeds shape the first two rounds only; later the results decide.
        if (RoundNR <= 2)
            if (const TStageEntry* stageEntry = entry->FStageEntries->FindStage(Draw->FStage)) {
                swiss->FSeed = stageEntry->Seed();
                swiss->FSeed1 = stageEntry->FSeed1;
                swiss->FSeed2 = stageEntry->FSeed2;
            }
        // Collects the entry's history from the rounds before this one. Byes are counted over all
        // of them, but the win flag looks only at the round just before: for round 4, byes come
        // from rounds 1 to 3 and the win from round 3. Both sides are tested for the win because
        // an entry can stand on either side of a cell.
        for (const TMatch* cell : *Draw->FMatches) {
            const int round = RoundOf(cell);
            if (cell->FPlanning % 1000 == 0 || round >= RoundNR)
                continue;
            // The line's own cell: its entry on side 1 and nobody on side 2.
            if (cell->FSource1 && SideEntry(cell->FSource1) == entry && !SideEntry(cell->FSource2))
                ++swiss->FNumByesInPreviousRounds;
            if (round == RoundNR - 1 && ((SideEntry(cell->FSource1) == entry && cell->FWinner == wnSide1) ||
                                         (SideEntry(cell->FSource2) == entry && cell->FWinner == wnSide2)))
                swiss->FWonPreviousRound = true;
        }
    }
    // ChooseByeReceiver searches from the end of the list, so this sort has to come before it.
    participants.SortRank();
    bool hasBye = false;
    if (participants.Count() % 2 == 1) {
        // The receiver is chosen among the real participants before the bye entry joins them.
        ChooseByeReceiver(participants);
        // The bye joins as a participant without an entry, which makes the number even: 7 entries
        // become 8 participants and 4 matches. Like its receiver, it is flagged as having the bye
        // before the next sort.
        TSwissEntry* bye = participants.Add();
        bye->FRandomTag = Random(10000) + 1;
        bye->FNumWins = 0;
        bye->FHasByeInCurrentRound = true;
        hasBye = true;
    }
    participants.SortByeWinsSeedRandom();

    TSwissEngine engine;
    for (const TMatch* cell : *Draw->FMatches) {
        const int round = RoundOf(cell);
        if (cell->FPlanning % 1000 == 0 || round < 1 || round >= RoundNR || !cell->IsMatch())
            continue;
        // Maps a side of an old match to its participant in this round. A side without an entry
        // becomes the bye participant when there is one, so an earlier bye counts as a match
        // already played against it.
        auto side = [&](const TMatch* source) -> TSwissEntry* {
            const TEntry* entry = SideEntry(source);
            if (!entry)
                return hasBye ? participants.FindEntry(nullptr) : nullptr;
            return participants.FindEntry(entry);
        };
        engine.PreviousMatches.AddMatch(side(cell->FSource1), side(cell->FSource2));
    }
    engine.InitSwissEntries(participants);
    // Cleared before generating, so when no solution is found the grid is empty and doesn't show
    // the previous proposal.
    ClearGrid();
    if (!engine.GenerateMatches()) {
        ShowError(QStringLiteral("The next round of matches cannot be generated. No solution is found."));
        Draw->CalculateRanking();
        return;
    }

    // The bye stands on the last line without an entry.
    TMatch* emptyLine = nullptr;
    for (TMatch* line : lines)
        if (!line->FEntry)
            emptyLine = line;
    // Stops at whichever ends first, the engine's matches or the grid's rows.
    for (int m = 0; m < engine.CurrentMatches.Count() && m < sgMatches->rowCount(); ++m) {
        const TSwissMatch* pairing = engine.CurrentMatches[m];
        const TSwissEntry* sides[2] = {pairing->FSwissEntry1, pairing->FSwissEntry2};
        for (int s = 0; s < 2; ++s) {
            const TSwissEntry* side = sides[s];
            if (!side)
                continue;
            TMatch* line = nullptr;
            if (side->FEntry) {
                for (TMatch* candidate : lines)
                    if (candidate->FEntry == side->FEntry)
                        line = candidate;
            } else {
                line = emptyLine;
            }
            // In a full draw there is no empty line for the bye, for instance when 7 of 8 entries
            // take part. That side then stays blank, and SaveMatches stores the opponent with
            // nobody on side 2, which later rounds count as a bye.
            if (!line)
                continue;
            // The first team fills columns 1 to 3 and the second columns 4 to 6, in each case line
            // number, name and wins.
            const int base = s == 0 ? 1 : 4;
            sgMatches->item(m, base)->setText(QString::number(LineOf(line)));
            const TSwissEntry* original = participants.FindEntry(side->FEntry);
            sgMatches->item(m, base + 2)->setText(QString::number(original ? original->FNumWins : 0));
            QString caption = QStringLiteral("Bye");
            if (side->FEntry) {
                caption = side->FEntry->Caption(false);
                if (!side->FSeed.isEmpty())
                    caption += QStringLiteral(" [%1]").arg(side->FSeed);
            }
            sgMatches->item(m, base + 1)->setText(caption);
        }
    }
    Draw->CalculateRanking();
}

bool TfrmMakeSwissLadder::ValidateMatches()
{
    if (!Draw)
        return false;
    // Problems are gathered first and shown together, so the user can correct them in one go.
    QStringList problems;
    const int size = Draw->FDrawSize;
    std::map<int, int> listed;
    for (int r = 0; r < sgMatches->rowCount(); ++r) {
        const int a = GridLine(r, 1);
        const int b = GridLine(r, 4);
        if (a < 0 || a > size || b < 0 || b > size)
            problems << QStringLiteral("Incorrect team on line %1.").arg(r + 1);
        // Blank cells read as 0 and are left out of the count, so a blank may occur more than
        // once. Numbers out of range were reported just above and are not counted either.
        for (int line : {a, b})
            if (line >= 1 && line <= size)
                ++listed[line];
    }
    for (const auto& [line, count] : listed)
        if (count > 1)
            problems << QStringLiteral("Team [%1] is listed %2 times.").arg(line).arg(count);
    for (const TMatch* cell : *Draw->FMatches) {
        const int round = RoundOf(cell);
        if (cell->FPlanning % 1000 == 0 || round < 1 || round >= RoundNR || !cell->IsMatch())
            continue;
        const int a = LineOf(cell->FSource1);
        const int b = LineOf(cell->FSource2);
        // Compares each grid row with the earlier match in both orders, so 3-5 is recognised as a
        // repeat of 5-3.
        for (int r = 0; r < sgMatches->rowCount(); ++r) {
            const int x = GridLine(r, 1);
            const int y = GridLine(r, 4);
            if ((x == a && y == b) || (x == b && y == a))
                problems << QStringLiteral("Match [%1-%2] is already played in round %3.").arg(x).arg(y).arg(round);
        }
    }
    if (problems.isEmpty())
        return true;
    ShowError(problems.join(QStringLiteral("\r\n")));
    return false;
}

void TfrmMakeSwissLadder::SaveMatches()
{
    if (!Draw || !::Tournament)
        return;
    TTransactionGuard transaction(::Tournament);
    TMatchList lines;
    Draw->GetRoundRobinEntryMatches(&lines);
    std::vector<TMatch*> unpaired;
    // Starts with all lines; each line found in the grid is struck off, and what remains is
    // emptied at the end.
    for (TMatch* line : lines)
        unpaired.push_back(line);
    auto pair = [&](TMatch* own, TMatch* other) {
        if (TMatch* cell = Cell(LineOf(own), RoundNR)) {
            cell->FSource1 = own;
            cell->FSource2 = other;
            cell->Save();
        }
        std::erase(unpaired, own);
    };
    for (int r = 0; r < sgMatches->rowCount(); ++r) {
        TMatch* a = LineRow(GridLine(r, 1));
        TMatch* b = LineRow(GridLine(r, 4));
        if (a)
            pair(a, b);
        if (b)
            pair(b, a);
    }
    // Lines that are no longer in the grid may still have an opponent from an earlier save.
    // Emptying their cells keeps the stored round equal to the grid.
    for (TMatch* line : unpaired)
        if (TMatch* cell = Cell(LineOf(line), RoundNR)) {
            cell->FSource1 = nullptr;
            cell->FSource2 = nullptr;
            cell->Save();
        }
    transaction.Commit();
    // The ranking is recalculated after the commit, once the new pairings are in place.
    Draw->CalculateRanking();
}

void TfrmMakeSwissLadder::ClearRound()
{
    if (!Draw || !::Tournament)
        return;
    std::vector<TMatch*> cells;
    for (TMatch* cell : *Draw->FMatches)
        if (cell->FPlanning % 1000 != 0 && RoundOf(cell) == RoundNR)
            cells.push_back(cell);
    // All cells are checked before the first one is changed, so a single result keeps the whole
    // round as it is.
    for (const TMatch* cell : cells)
        if (cell->FWinner != wnNone) {
            ShowError(QStringLiteral("This round has results already and cannot be cleared."));
            return;
        }
    if (!RunUndoableCommand(
            [&] {
                TTransactionGuard transaction(::Tournament);
                for (TMatch* cell : cells) {
                    cell->FSource1 = nullptr;
                    cell->FSource2 = nullptr;
                    cell->Save();
                }
                transaction.Commit();
            },
            this))
        return;
    // The grid is emptied only after the command has succeeded; otherwise it keeps its numbers.
    ClearGrid();
}

void TfrmMakeSwissLadder::Save()
{
    // The check must come first, because SaveMatches doesn't test for double or repeated teams: a
    // line listed twice would simply get the opponent from its last row. If the check or the
    // command fails, the dialog stays open with the grid unchanged.
    if (!ValidateMatches())
        return;
    if (!RunUndoableCommand([this] { SaveMatches(); }, this))
        return;
    accept();
}
