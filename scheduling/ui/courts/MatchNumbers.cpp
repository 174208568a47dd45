/*
 * Lets the user pick a day and perhaps a location, then gives the matches found a run of
 * consecutive numbers. The constructor fills both choices, and every later change of either
 * recounts the matches. The count and the numbering take their matches from the same method, so
 * the figure on screen is the number of matches OK will number. OK sorts them, writes the numbers
 * in memory to each match and its reverse match, and then saves them in one transaction inside an
 * undoable command. The dialog closes only after that command succeeds.
 */
#include "scheduling/ui/courts/MatchNumbers.h"

#include "controls/UndoneCommand.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "model/OrvaneTournament.h"
#include "model/core/Transaction.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ui/PlanWidgets.h"
#include "reports/framework/DayChoice.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int NumbersLocationImage = 49;
// Item data role under which a day row keeps its TTournamentDay pointer, stored as an integer.
constexpr int NumbersDayRole = Qt::UserRole + 1;

// The hourglass for the length of a renumbering.
struct TNumbersWaitCursor {
    // Qt stacks override cursors, so each set needs one restore. Leaving it to the destructor
    // covers the early return after a failed save as well as the normal end.
    TNumbersWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TNumbersWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The signals are connected last, so filling the list and the combo box does not trigger a recount
// for every step.
TfrmMatchNumbers::TfrmMatchNumbers(QWidget* owner, TTournament* tournament, TImageList* images)
    : QDialog(owner), FTournament(tournament)
{
    setObjectName(QStringLiteral("frmMatchNumbers"));
    setWindowTitle(QStringLiteral("Match Numbers"));
    auto* layout = new QHBoxLayout(this);
    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setRootIsDecorated(false);
    lvDay->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDay->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->setColumnWidth(0, 138);
    layout->addWidget(lvDay);

    auto* right = new QGridLayout;
    right->addWidget(new QLabel(QStringLiteral("Location:"), this), 0, 0);
    cbLocation = new TOrvaneComboBoxEx(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    cbLocation->setMaxVisibleItems(20);
    right->addWidget(cbLocation, 0, 1);
    right->addWidget(new QLabel(QStringLiteral("Start Value:"), this), 1, 0);
    udStartValue = UpDown(this, "udStartValue", 0, 9999, 1);
    udStartValue->setValue(1);
    right->addWidget(udStartValue, 1, 1);
    right->addWidget(new QLabel(QStringLiteral("Matches:"), this), 2, 0);
    lblMatches = new QLabel(QStringLiteral("0"), this);
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    right->addWidget(lblMatches, 2, 1);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    right->addLayout(buttons, 4, 0, 1, 2);
    right->setRowStretch(3, 1);
    layout->addLayout(right);

    // Preselects the first day in list order that is today or later. With days on 3, 4 and 5 June
    // and today being the 4th, the row of the 4th is chosen. The time of day is cut off on both
    // sides, so today itself still counts.
    const TDateTime today = DateOf(Now());
    QTreeWidgetItem* first = nullptr;
    if (FTournament)
        for (TTournamentDay* day : *FTournament->TournamentDays) {
            auto* item = new QTreeWidgetItem(lvDay, {DateToShortDayText(day->FDate)});
            item->setData(0, NumbersDayRole, QVariant::fromValue<quintptr>(quintptr(day)));
            if (!first && DateOf(day->FDate) >= today)
                first = item;
        }
    if (first) {
        lvDay->setCurrentItem(first);
        first->setSelected(true);
        lvDay->scrollToItem(first);
    } else {
        // When all days are past, nothing is selected. SelectedDay() then gives null and the count
        // keeps its initial 0 until the user picks a day.
        lvDay->setCurrentItem(nullptr);
        lvDay->clearSelection();
    }
    // The first entry carries a null pointer, which MatchesConcerned() takes as no location
    // filter.
    cbLocation->addItem(QStringLiteral("<All>"), Pointer(nullptr));
    if (FTournament)
        for (TLocation* location : *FTournament->Locations)
            cbLocation->addItem(images ? QIcon(images->Picture(NumbersLocationImage)) : QIcon(), location->FName,
                                Pointer(location));
    cbLocation->setCurrentIndex(0);
    ShowCount();

    connect(lvDay, &QTreeWidget::itemSelectionChanged, this, [this] { ShowCount(); });
    connect(cbLocation, &QComboBox::currentIndexChanged, this, [this] { ShowCount(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmMatchNumbers::~TfrmMatchNumbers() = default;

// Reads the selection rather than the current item, and returns null when no row is selected. The
// pointer belongs to the tournament, not to the row.
TTournamentDay* TfrmMatchNumbers::SelectedDay() const
{
    const QList<QTreeWidgetItem*> selected = lvDay->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return reinterpret_cast<TTournamentDay*>(selected.first()->data(0, NumbersDayRole).value<quintptr>());
}

TLocation* TfrmMatchNumbers::SelectedLocation() const
{
    return SelectedObject<TLocation>(cbLocation);
}

// Empties the list first, so without a tournament or a chosen day the caller gets an empty list
// and no leftovers.
void TfrmMatchNumbers::MatchesConcerned(TMatchList& list) const
{
    list.Clear();
    TTournamentDay* day = SelectedDay();
    if (!FTournament || !day)
        return;
    FTournament->GetMatchesPerDay(day, &list);
    // Runs from the back because deleting shifts the later entries down: removing index 2 moves
    // index 3 into its place, and that one has already been tested.
    if (TLocation* location = SelectedLocation())
        for (int i = list.Count() - 1; i >= 0; --i)
            if (list.Get(i)->CalcLocation() != location)
                list.Delete(i);
}

void TfrmMatchNumbers::ShowCount()
{
    if (!SelectedDay())
        return;
    TMatchList matches;
    MatchesConcerned(matches);
    lblMatches->setText(QString::number(matches.Count()));
}

void TfrmMatchNumbers::OK()
{
    if (!FTournament || !CheckDayChosen(SelectedDay()))
        return;
    btnOK->setEnabled(false);
    {
        TNumbersWaitCursor wait;
        TMatchList matches;
        MatchesConcerned(matches);
        // The order after this sort decides which match gets which number.
        matches.SortTimeMatchOrder();
        TMatchList reverses;
        // Numbers run on past 9999 when the day has more matches than that range.
        int n = udStartValue->value();
        // Each pass uses up one number, shared by a match and its reverse. Three matches from
        // start value 101 get 101, 102 and 103, however many of them have a reverse match.
        for (TMatch* m : matches) {
            m->FMatchNr = n;
            m->FFixtureMatchNr = n;
            if (TMatch* reverse = m->GetReverseMatch()) {
                reverse->FMatchNr = n;
                reverse->FFixtureMatchNr = n;
                // Keeps a reverse match from being listed, and so saved, twice.
                if (reverses.IndexOf(reverse) < 0)
                    reverses.Add(reverse);
            }
            ++n;
        }
        // Nothing of the numbering is stored when a save fails; the dialog's matches are read again from the
        // file.
        if (!RunUndoableCommand(
                [&] {
                    // Commit comes after the last save, so an exception from any save leaves this
                    // block without reaching it.
                    TTransactionGuard transaction(FTournament, true);
                    for (TMatch* m : matches)
                        m->Save();
                    for (TMatch* m : reverses)
                        m->Save();
                    transaction->MatchListType = mltRoundNr;
                    transaction.Commit();
                },
                this))
            return;
    }
    // The inner block has ended here, so the normal cursor is back before the dialog closes.
    btnOK->setEnabled(true);
    accept();
}
