/*
 * Shows a player's matches in a tree used as a flat table, and opens or prints them from there.
 * SetPlayer only stores two pointers; showEvent then has FillList build the rows, so both objects
 * must live as long as the dialog uses them. Each row carries its match in column 0, and
 * SelectedMatch reads it back for the toolbar, the double click and the Enter key. MatchProperties
 * leaves the dialog open, while ShowDraw and ShowMatch close it with accept.
 */
#include "players/matches/PlayerMatches.h"

#include "foundation/FitColumns.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "players/PlayerImages.h"
#include "players/entries/RowPointer.h"
#include "players/matches/ReportPlayerMatches.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Used as column indexes, so the order must agree with the header labels set in the constructor.
enum TMatchColumn { mcIcon, mcDraw, mcRound, mcTeam1, mcTeam2, mcTime, mcCourt, mcLocation, mcScore };
// Kept beside the match pointer in column 0, so that IsMarked does not have to judge by the text
// colour.
constexpr int KMarkedRole = Qt::UserRole + 1;

// The list's grid lines, right of and below each cell. A style sheet on the items would draw them too, but
// it takes over the painting of the selected row as well: the selection colour is then lost and the selected
// (first) row shows its light text on white, as if it were empty.
class TGridLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell is painted first, so that its background and selection colour cannot cover the
        // lines.
        QStyledItemDelegate::paint(painter, option, index);
        // The view uses the same painter for further cells, so the pen must be put back.
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        // QRect's right and bottom edges lie inside the cell: for a cell at x 0 that is 24 wide,
        // the line is drawn at x 23.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};
} // namespace

TfrmPlayerMatches::TfrmPlayerMatches(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerMatches"));
    setWindowTitle(QStringLiteral("Player Matches"));
    auto* layout = new QVBoxLayout(this);
    tbMatch = new QToolBar(QStringLiteral("Match"), this);
    tbMatch->setObjectName(QStringLiteral("tbMatch"));
    tbMatch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [this](const QString& caption, const QString& name) {
        QAction* action = tbMatch->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    tbPrint = add(QStringLiteral("Print"), QStringLiteral("tbPrint"));
    tbMatchProperties = add(QStringLiteral("Match Properties"), QStringLiteral("tbMatchProperties"));
    tbShowDraw = add(QStringLiteral("Show Draw"), QStringLiteral("tbShowDraw"));
    tbShowMatch = add(QStringLiteral("Show Match"), QStringLiteral("tbShowMatch"));
    tbShowMatch->setIcon(PlayersImage(SportMatchImage));
    tbClose = add(QStringLiteral("Close"), QStringLiteral("tbClose"));
    layout->addWidget(tbMatch);

    lvMatch = new QTreeWidget(this);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    // The rows have no children, so the space for expand arrows is not needed.
    lvMatch->setRootIsDecorated(false);
    lvMatch->setAllColumnsShowFocus(true);
    lvMatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not own its delegate; the parent given here is what deletes it.
    lvMatch->setItemDelegate(new TGridLineDelegate(lvMatch));
    // Nine labels for mcIcon to mcScore. They also set the column count that FillList uses when
    // colouring.
    lvMatch->setHeaderLabels({QString(), QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Team1"),
                              QStringLiteral("Team2"), QStringLiteral("Time"), CourtTerms[0],
                              QStringLiteral("Location"), QStringLiteral("Score")});
    lvMatch->setColumnWidth(mcIcon, 24);
    layout->addWidget(lvMatch, 1);

    connect(tbPrint, &QAction::triggered, this, &TfrmPlayerMatches::PrintMatches);
    connect(tbMatchProperties, &QAction::triggered, this, &TfrmPlayerMatches::MatchProperties);
    connect(tbShowDraw, &QAction::triggered, this, &TfrmPlayerMatches::ShowDraw);
    connect(tbShowMatch, &QAction::triggered, this, &TfrmPlayerMatches::ShowMatch);
    // Ends with reject, unlike the two Show actions, so the opener can tell the cases apart by the
    // dialog's result.
    connect(tbClose, &QAction::triggered, this, &QDialog::reject);
    connect(lvMatch, &QTreeWidget::itemDoubleClicked, this, [this] { MatchProperties(); });
    resize(900, 420);
}

// Does not touch the rows; if the window is already visible, FillList has to be called as well.
void TfrmPlayerMatches::SetPlayer(TPlayer* player, TMatchList* matches)
{
    Player = player;
    MatchList = matches;
}

// Rebuilds the rows from scratch, so it can be called repeatedly. Without a player the title stays
// as it is, and without a match list the table stays empty.
void TfrmPlayerMatches::FillList()
{
    lvMatch->clear();
    if (Player)
        setWindowTitle(QStringLiteral("Matches of %1").arg(Player->FLName()));
    if (!MatchList)
        return;
    for (TMatch* match : *MatchList) {
        auto* item = new QTreeWidgetItem(lvMatch);
        // RowPointer stores the match, and SelectedMatch gets it back with RowObject; the row does
        // not own it.
        item->setData(0, Qt::UserRole, RowPointer(match));
        // The icon marks matches in which the player holds one of the four places; other matches
        // in the list are shown without it.
        if (Player && (match->Player1() == Player || match->Player2() == Player || match->Player3() == Player ||
                       match->Player4() == Player))
            item->setIcon(mcIcon, PlayersImage(SportMatchImage));
        item->setText(mcDraw, match->FDraw ? match->FDraw->DrawName() : QString());
        item->setText(mcRound, match->FRoundName);
        item->setText(mcTeam1, match->Team1(false, false, true));
        item->setText(mcTeam2, match->Team2(false, false, true));
        item->setText(mcTime, match->PlayTimeAsString());
        item->setText(mcCourt, match->FCourt ? match->FCourt->FName : QString());
        // The location is asked for through the match and may be null, like the draw and the
        // court; such cells stay empty.
        const TLocation* location = match->CalcLocation();
        item->setText(mcLocation, location ? location->FName : QString());
        item->setText(mcScore, match->GetScore());
        bool marked = false;
        // Compares the match with the others until the first clash. In a list of 10 without
        // clashes that makes 10 x 9 = 90 calls of Conflicts.
        for (const TMatch* other : *MatchList)
            if (other != match && match->Conflicts(other)) {
                marked = true;
                break;
            }
        item->setData(0, KMarkedRole, marked);
        const QColor colour = marked ? QColor(Qt::red) : QColor(Qt::black);
        // A tree item keeps its colour per column, so one call would colour a single cell.
        for (int column = 0; column < lvMatch->columnCount(); ++column)
            item->setForeground(column, colour);
    }
    // The sides' names were cut ("PLAYER 1, Fir…") beside empty time and court columns.
    FitColumnsToContents(lvMatch);
    // Selecting the first row gives the toolbar and Enter something to act on at once. An empty
    // table has no item 0 and is left alone.
    if (QTreeWidgetItem* first = lvMatch->topLevelItem(0)) {
        lvMatch->setCurrentItem(first);
        first->setSelected(true);
        lvMatch->setFocus();
    }
}

// A row number out of range gives no item and so false.
bool TfrmPlayerMatches::IsMarked(int row) const
{
    const QTreeWidgetItem* item = lvMatch->topLevelItem(row);
    return item && item->data(0, KMarkedRole).toBool();
}

// Goes by the selection, not the current row. The result is null when nothing is selected, and the
// callers then do nothing.
TMatch* TfrmPlayerMatches::SelectedMatch() const
{
    const QList<QTreeWidgetItem*> selected = lvMatch->selectedItems();
    return selected.isEmpty() ? nullptr : RowObject<TMatch>(selected.first()->data(0, Qt::UserRole));
}

void TfrmPlayerMatches::showEvent(QShowEvent* event)
{
    // Filled at each showing, before the base class handles the event; the selection therefore
    // goes back to the first row.
    FillList();
    QDialog::showEvent(event);
}

void TfrmPlayerMatches::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog sees the key, as it would use Enter to press a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ShowMatch();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Hands over just the player: the report collects the matches itself and does not use MatchList.
// The two flags mean no address and no page per player.
void TfrmPlayerMatches::PrintMatches()
{
    if (!Player)
        return;
    TPlayerList players;
    players.Add(Player);
    PreviewPlayerMatches(players, false, false);
}

void TfrmPlayerMatches::MatchProperties()
{
    if (TMatch* match = SelectedMatch())
        match->Properties();
}

void TfrmPlayerMatches::ShowDraw()
{
    // Without a selection the dialog stays open. The match is shown first, and then the dialog
    // gets out of the way.
    if (TMatch* match = SelectedMatch()) {
        match->ShowInDraw();
        accept();
    }
}

void TfrmPlayerMatches::ShowMatch()
{
    if (TMatch* match = SelectedMatch()) {
        match->Show();
        accept();
    }
}
