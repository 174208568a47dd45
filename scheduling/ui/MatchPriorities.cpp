/*
 * Fills a list of matches, sorts it by priority and shows it as rows that each carry a pointer to
 * their match. SelectedMatch turns the selected row back into that match, and the toolbar
 * commands, the keys, the double click and the player list below go through it. BuildList runs at
 * the first show and again after a match was planned; selecting a row then refreshes the players.
 */
#include "scheduling/ui/MatchPriorities.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ui/ScheduleCheckLists.h"

#include <QAction>
#include <QKeyEvent>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the match pointer of a row in column 0; BuildList writes it and SelectedMatch reads it, so
// both must use the same role and type.
constexpr int UrgentMatchRole = Qt::UserRole + 1;

QTreeWidget* UrgentList(QWidget* parent, const char* name, const QStringList& captions, const QList<int>& widths)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}

// Takes the highest count among up to four players, skipping empty places. Players with 3 and 5
// matches give 5; a match without players gives 0.
int MostMatchesToFinal(const TMatch* match)
{
    int most = 0;
    for (const TPlayer* p : {match->Player1(), match->Player2(), match->Player3(), match->Player4()})
        if (p)
            most = std::max(most, p->MaxMatchesToFinal());
    return most;
}

} // namespace

// The match list exists from here on, so MatchList() can be used before the dialog is shown, but
// it stays empty until BuildList runs.
TfrmMatchPriorities::TfrmMatchPriorities(QWidget* owner, TImageList* images)
    : QDialog(owner), FImages(images), FMatchList(std::make_unique<TMatchList>())
{
    setObjectName(QStringLiteral("frmMatchPriorities"));
    setWindowTitle(QStringLiteral("Urgent Matches"));
    resize(820, 520);
    SetCheckHelpTopic(this, 4420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMatch = new QToolBar(QStringLiteral("Match"), this);
    tbMatch->setObjectName(QStringLiteral("tbMatch"));
    tbMatch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tbMatch);
    // The caption is also the key by which Command finds the action, so changing a caption here
    // breaks callers that look it up.
    const auto add = [this](const QString& caption, auto slot) {
        QAction* action = tbMatch->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("Plan Match"), [this] { PlanMatch(); });
    add(QStringLiteral("Show Draw"), [this] { ShowDraw(); });
    add(QStringLiteral("Show Match"), [this] { ShowMatch(); });
    add(QStringLiteral("Close"), [this] { reject(); });

    auto* split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split, 1);
    lvMatch = UrgentList(split, "lvMatch",
                         {QString(), QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Team1"),
                          QStringLiteral("Team2"), QStringLiteral("Matches"), QStringLiteral("Not Available%"),
                          QStringLiteral("Priority")},
                         {20, 110, 70, 200, 200, 60, 60, 60});
    lvPlayer = UrgentList(split, "lvPlayer",
                          {QStringLiteral("Player"), QStringLiteral("Active Events"), QStringLiteral("Matches"),
                           QStringLiteral("Not Available%")},
                          {180, 240, 80, 80});
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // Lets eventFilter see the keys before the list handles them, which F7 needs while the list
    // has the focus.
    lvMatch->installEventFilter(this);
    connect(lvMatch, &QTreeWidget::itemDoubleClicked, this, [this] { PlanMatch(); });
    connect(lvMatch, &QTreeWidget::itemSelectionChanged, this, [this] { ShowPlayers(); });
}

TfrmMatchPriorities::~TfrmMatchPriorities() = default;

// Compares the whole caption exactly, including case, and gives null when no toolbar action has
// it.
QAction* TfrmMatchPriorities::Command(const QString& caption) const
{
    for (QAction* action : tbMatch->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Builds only once by itself: hiding and showing the dialog again keeps the old rows, and an
// earlier direct call of BuildList also counts, because that sets FBuilt.
void TfrmMatchPriorities::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FBuilt)
        BuildList();
}

void TfrmMatchPriorities::BuildList()
{
    FBuilt = true;
    FMatchList->Clear();
    if (::Tournament)
        for (TMatch* match : *::Tournament->UnscheduledMatches)
            if (match->Entry1() && match->Entry2()) {
                match->CalculateSchedulePriority();
                FMatchList->Add(match);
            }
    FMatchList->SortPriority();
    // Painting is held back while the rows are replaced and must be switched on again below, or
    // the list would stay frozen.
    lvMatch->setUpdatesEnabled(false);
    lvMatch->clear();
    for (TMatch* match : *FMatchList) {
        auto* item = new QTreeWidgetItem(lvMatch);
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(SportMatchImage)));
        item->setText(1, match->FDraw ? match->FDraw->DrawName() : QString());
        item->setText(2, match->FRoundName);
        item->setText(3, match->Team1(false, false, false));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(4, match->Team2(false, false, false));
        item->setText(5, QString::number(MostMatchesToFinal(match)));
        item->setText(6, QString::number(match->NotAvailablePercentage()));
        item->setText(7, QString::number(match->CalculateSchedulePriority()));
        for (int c : {5, 6, 7})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The row keeps a bare pointer and does not own the match, so it is usable only as long as
        // the match exists.
        item->setData(0, UrgentMatchRole, QVariant::fromValue<quintptr>(quintptr(match)));
    }
    lvMatch->setUpdatesEnabled(true);
    // SelectedMatch wants a row that is both current and selected, so both are set; the selection
    // change then fills the player list. With no rows there is nothing to select, and the player
    // list is emptied directly.
    if (lvMatch->topLevelItemCount() > 0) {
        lvMatch->setCurrentItem(lvMatch->topLevelItem(0));
        lvMatch->topLevelItem(0)->setSelected(true);
        lvMatch->setFocus();
    } else {
        lvPlayer->clear();
    }
}

// The current row can be unselected, and then it does not count. Callers must expect null.
TMatch* TfrmMatchPriorities::SelectedMatch() const
{
    QTreeWidgetItem* item = lvMatch->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return reinterpret_cast<TMatch*>(item->data(0, UrgentMatchRole).value<quintptr>());
}

void TfrmMatchPriorities::ShowPlayers()
{
    lvPlayer->clear();
    const TMatch* match = SelectedMatch();
    if (!match)
        return;
    for (const TPlayer* p : {match->Player1(), match->Player2(), match->Player3(), match->Player4()}) {
        if (!p)
            continue;
        auto* item = new QTreeWidgetItem(lvPlayer);
        item->setText(0, p->FormatName());
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(p->FGender == 2 ? CheckFemalePlayerImage : CheckMalePlayerImage)));
        // Lists only active entries that have an event, each followed by two spaces; a player
        // without any gets an empty cell.
        QString events;
        for (const TEntry* entry : *p->FEntries)
            if (entry->Active() && entry->FEvent)
                events += entry->FEvent->FullName() + QStringLiteral("  ");
        item->setText(1, events);
        item->setText(2, QString::number(p->MaxMatchesToFinal()));
        item->setText(3, QString::number(p->NotAvailablePercentage(true)));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmMatchPriorities::PlanMatch()
{
    TMatch* match = SelectedMatch();
    if (!match)
        return;
    // A play time of 0 afterwards means the match is still unplanned, so the rows and the
    // selection stay. Otherwise the rebuild recalculates the priorities and moves the selection to
    // the first row.
    match->Plan();
    if (match->FPlayTime != 0)
        BuildList();
}

// Closes the dialog after showing the match in its draw. Without a selection nothing happens and
// the dialog stays open; ShowMatch works the same way.
void TfrmMatchPriorities::ShowDraw()
{
    if (TMatch* match = SelectedMatch()) {
        match->ShowInDraw();
        accept();
    }
}

void TfrmMatchPriorities::ShowMatch()
{
    if (TMatch* match = SelectedMatch()) {
        match->Show();
        accept();
    }
}

// Returning true ends the handling of F7, so the list does not see it too. Other events go on to
// the base class.
bool TfrmMatchPriorities::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvMatch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
        PlanMatch();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter shows the match, and the early return keeps QDialog from applying its own default button
// handling. Other keys, such as Escape, keep their usual effect in the base class.
void TfrmMatchPriorities::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ShowMatch();
        return;
    }
    QDialog::keyPressEvent(event);
}
