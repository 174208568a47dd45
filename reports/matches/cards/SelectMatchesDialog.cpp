/*
 * Lets the user narrow the tournament's matches by ticked days, locations and events and by a time
 * window, and leaves the result in MatchList for the caller. Ticks and readable time changes lead
 * to Refresh, which rebuilds the list from nothing and updates the count and the OK button.
 * Confirm then sorts that same list in the chosen order and notes the page setting, while Cancel
 * empties it. FFilling holds back the rebuilding while many lines change at once.
 */
#include "reports/matches/cards/SelectMatchesDialog.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Holds a whole day number in the days list, but an object pointer in the locations and events
// lists.
constexpr int SelectionRole = Qt::UserRole;

// Rounds to the millisecond since a fraction such as 1/3 of a day is not exact in binary: 45000 +
// 1/3 should give 28800000 ms, 08:00, and not one millisecond less, which would fall before a
// window starting at 08:00. A fraction that rounds up to a full day wraps to 00:00.
QTime SelectionTimeOfDay(double value)
{
    const double fraction = value - std::floor(value);
    return QTime(0, 0).addMSecs(int(std::lround(fraction * 86400000.0)) % 86400000);
}

QTreeWidget* CheckList(QWidget* parent, const QString& name, const QString& column)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({column});
    return list;
}

// The new item is appended to the list, which owns it, so lines stand in the order of the calls
// until the list is sorted.
QTreeWidgetItem* AddLine(QTreeWidget* list, const QString& caption, QVariant value, bool ticked)
{
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, caption);
    item->setData(0, SelectionRole, value);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// False when the object has a line in the list and that line is unticked.
bool Allowed(const QTreeWidget* list, const void* object)
{
    // Compares the pointers themselves. In the locations list null finds the "<None>" line, so
    // that tick decides about matches without a location.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->data(0, SelectionRole).value<void*>() == object)
            return item->checkState(0) == Qt::Checked;
    }
    // An object without a line cannot be unticked, so it passes. The events list has no line for
    // null, so a match without a draw comes through here.
    return true;
}

// Ties the wait cursor to a scope, so that Refresh gives it back on its early return as well.
class TBusyCursor {
  public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// MatchList is created before the body runs because Refresh, called at the end, already uses it.
// The lists, times and order are filled before their signals are connected, so one Refresh at the
// end does for all of them.
TfrmSelectMatches::TfrmSelectMatches(QWidget* parent) : QDialog(parent), MatchList(std::make_unique<TMatchList>())
{
    setObjectName(QStringLiteral("frmSelectMatches"));
    setWindowTitle(QStringLiteral("Select Matches"));
    FFilling = true;
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // Builds one tab: a tick list with its All and None buttons and, where given, an extra widget
    // below. The list parameter is a reference to the dialog's own pointer, which is set here. The
    // suffix keeps object names apart, as in btnAllDays and btnAllEvents.
    const auto page = [&](const QString& title, QTreeWidget*& list, const QString& name, const QString& column,
                          const QString& suffix, QWidget* extra) {
        auto* tab = new QWidget(PageControl1);
        auto* grid = new QGridLayout(tab);
        list = CheckList(tab, name, column);
        grid->addWidget(list, 0, 0, 3, 1);
        auto* all = new QPushButton(QStringLiteral("All"), tab);
        all->setObjectName(QStringLiteral("btnAll") + suffix);
        auto* none = new QPushButton(QStringLiteral("None"), tab);
        none->setObjectName(QStringLiteral("btnNone") + suffix);
        grid->addWidget(all, 0, 1);
        grid->addWidget(none, 1, 1);
        if (extra)
            grid->addWidget(extra, 3, 0, 1, 2);
        QTreeWidget* target = list;
        connect(all, &QPushButton::clicked, this, [this, target] { SetAll(target, true); });
        connect(none, &QPushButton::clicked, this, [this, target] { SetAll(target, false); });
        PageControl1->addTab(tab, title);
    };
    auto* times = new QWidget(this);
    auto* timesLayout = new QHBoxLayout(times);
    edtTime1 = new QLineEdit(times);
    edtTime1->setObjectName(QStringLiteral("edtTime1"));
    // The mask asks for digits, but one can be left blank and then drops out of the text, as in
    // "8:00"; ReadTime accepts that through its second format.
    edtTime1->setInputMask(QStringLiteral("99:99"));
    edtTime2 = new QLineEdit(times);
    edtTime2->setObjectName(QStringLiteral("edtTime2"));
    edtTime2->setInputMask(QStringLiteral("99:99"));
    timesLayout->addWidget(new QLabel(QStringLiteral("Time :"), times));
    timesLayout->addWidget(edtTime1);
    timesLayout->addWidget(new QLabel(QStringLiteral("to"), times));
    timesLayout->addWidget(edtTime2);
    page(QStringLiteral("Days"), lvDays, QStringLiteral("lvDays"), QStringLiteral("Day"), QStringLiteral("Days"),
         times);
    page(QStringLiteral("Locations"), lvLocations, QStringLiteral("lvLocations"), QStringLiteral("Location"),
         QStringLiteral("Locations"), nullptr);
    page(QStringLiteral("Events"), lvEvents, QStringLiteral("lvEvents"), QStringLiteral("Event"),
         QStringLiteral("Events"), nullptr);

    auto* bottom = new QGridLayout;
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    chkNewPage = new QCheckBox(this);
    chkNewPage->setObjectName(QStringLiteral("chkNewPage"));
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(new QLabel(QStringLiteral("Order:"), this), 0, 0);
    bottom->addWidget(cbOrder, 0, 1);
    bottom->addWidget(chkNewPage, 1, 0, 1, 2);
    bottom->addWidget(lblCount, 2, 0, 1, 2);
    bottom->addWidget(btnOK, 0, 2);
    bottom->addWidget(btnCancel, 1, 2);
    layout->addLayout(bottom);

    // Days start unticked while locations and events start ticked, so the match list is empty and
    // OK disabled until a day is ticked.
    if (::Tournament) {
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            AddLine(lvDays, DayNameText(day->FDate) + QLatin1Char(' ') + DateToDisplayText(day->FDate),
                    std::floor(day->FDate), false);
        AddLine(lvLocations, QStringLiteral("<None>"), QVariant::fromValue<void*>(nullptr), true);
        for (TLocation* location : *::Tournament->Locations)
            AddLine(lvLocations, location->FName, QVariant::fromValue<void*>(location), true);
        for (TEvent* event : *::Tournament->Events)
            AddLine(lvEvents, event->FName, QVariant::fromValue<void*>(event), true);
    }
    // Days and events keep the tournament's order. For the days this matters, since Refresh takes
    // the first and last ticked lines as the start and end of the period.
    lvLocations->sortItems(0, Qt::AscendingOrder);
    edtTime1->setText(QStringLiteral("08:00"));
    edtTime2->setText(QStringLiteral("23:59"));
    // The value, not the position, is the sort order: Event stands second but carries 2.
    cbOrder->addItem(QStringLiteral("Time"), 0);
    cbOrder->addItem(QStringLiteral("Event"), 2);
    cbOrder->addItem(QStringLiteral("Location"), 1);
    cbOrder->addItem(CourtTerms[0], 3);
    cbOrder->setCurrentIndex(0);
    chkNewPage->setChecked(true);
    // Called by hand because the combo box is not connected yet and the page check box still lacks
    // its caption.
    OrderChanged();

    for (QTreeWidget* list : {lvDays, lvLocations, lvEvents})
        connect(list, &QTreeWidget::itemChanged, this, [this] {
            if (!FFilling)
                Refresh();
        });
    connect(edtTime1, &QLineEdit::textChanged, this, [this] { TimeChanged(edtTime1); });
    connect(edtTime2, &QLineEdit::textChanged, this, [this] { TimeChanged(edtTime2); });
    connect(cbOrder, &QComboBox::currentIndexChanged, this, [this] { OrderChanged(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Confirm())
            accept();
    });
    // Empties the list before closing, so the caller finds no matches in it.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Cancel();
        reject();
    });
    FFilling = false;
    Refresh();
}

TfrmSelectMatches::~TfrmSelectMatches() = default;

void TfrmSelectMatches::SetIncludeFinishedMatches(bool value)
{
    IncludeFinishedMatches = value;
    Refresh();
}

bool TfrmSelectMatches::ReadTime(QLineEdit* edit, QTime& time)
{
    time = QTime::fromString(edit->text().trimmed(), QStringLiteral("HH:mm"));
    if (!time.isValid())
        time = QTime::fromString(edit->text().trimmed(), QStringLiteral("H:mm"));
    return time.isValid();
}

// Builds the list anew from the ticks and times. It is cleared first, so an unreadable time leaves
// it empty, in step with the count of 0 and the disabled OK button.
void TfrmSelectMatches::Refresh()
{
    TBusyCursor busy;
    MatchList->Clear();
    // -1 means no ticked day found yet, which relies on day numbers not being negative.
    double firstDay = -1;
    double lastDay = -1;
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i)
        if (lvDays->topLevelItem(i)->checkState(0) == Qt::Checked) {
            lastDay = lvDays->topLevelItem(i)->data(0, SelectionRole).toDouble();
            if (firstDay < 0)
                firstDay = lastDay;
        }
    QTime from;
    QTime to;
    for (auto [edit, time] : {std::make_pair(edtTime1, &from), std::make_pair(edtTime2, &to)})
        if (!ReadTime(edit, *time)) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            if (edit->isEnabled())
                edit->setFocus();
            lblCount->setText(QStringLiteral("0"));
            btnOK->setEnabled(false);
            return;
        }
    if (::Tournament)
        for (int i = 0; i < lvDays->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = lvDays->topLevelItem(i);
            if (line->checkState(0) != Qt::Checked)
                continue;
            const double day = line->data(0, SelectionRole).toDouble();
            TMatchList dayMatches;
            for (TMatch* m : *::Tournament->Matches) {
                if (!m->IsMatch() || m->FPlayTime == 0 || std::floor(m->FPlayTime) != day)
                    continue;
                const QTime at = SelectionTimeOfDay(m->FPlayTime);
                // The times bound the whole period, not each day. With Friday to Sunday ticked and
                // 14:00 to 18:00, Friday counts from 14:00, Saturday in full and Sunday until
                // 18:00. With a single ticked day both limits fall on it.
                if ((day == firstDay && at < from) || (day == lastDay && at > to))
                    continue;
                if (!Allowed(lvLocations, m->CalcLocation()))
                    continue;
                if (!Allowed(lvEvents, m->FDraw ? m->FDraw->FEvent : nullptr))
                    continue;
                if (!IncludeFinishedMatches && m->Completed())
                    continue;
                dayMatches.Add(m);
            }
            // Sorted one day at a time and then appended, so the list runs day by day in the order
            // of the lines.
            dayMatches.SortTimeMatchOrder();
            for (int j = 0; j < dayMatches.Count(); ++j)
                MatchList->Add(dayMatches.Get(j));
        }
    lblCount->setText(QString::number(MatchList->Count()));
    btnOK->setEnabled(MatchList->Count() > 0);
}

void TfrmSelectMatches::SetAll(QTreeWidget* list, bool ticked)
{
    // Each changed tick would otherwise set off a Refresh over all matches; the flag cuts this
    // down to the one below.
    FFilling = true;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
    Refresh();
}

void TfrmSelectMatches::TimeChanged(QLineEdit* edit)
{
    if (FFilling)
        return;
    QTime time;
    QPalette palette = edit->palette();
    // A half-typed time only turns red. Calling Refresh here would bring up its message box while
    // the user is still typing, so the list and count stay as they were.
    if (!ReadTime(edit, time)) {
        palette.setColor(QPalette::Text, Qt::red);
        edit->setPalette(palette);
        return;
    }
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    edit->setPalette(palette);
    Refresh();
}

void TfrmSelectMatches::OrderChanged()
{
    // Keeps SortOrder in step with the box; an empty box counts as order 0, by time.
    SortOrder = cbOrder->currentIndex() >= 0 ? cbOrder->currentData().toInt() : 0;
    static const QString Groups[] = {QStringLiteral("Day"), QStringLiteral("Location"), QStringLiteral("Event")};
    // The group names are indexed by sort order, so 2 gives "New page for every Event". Order 3
    // lies beyond the array and takes the sport's word for a court.
    chkNewPage->setText(QStringLiteral("New page for every") + QLatin1Char(' ') +
                        (SortOrder >= 0 && SortOrder <= 2 ? Groups[SortOrder] : CourtTerms[0]));
}

// Works on the list left by the last Refresh and sorts it in place without gathering the matches
// again.
bool TfrmSelectMatches::Confirm()
{
    if (MatchList->Count() == 0) {
        MessageDlg(QStringLiteral("You have not selected any matches"), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    NewPage = chkNewPage->isChecked();
    SortOrder = cbOrder->currentIndex() >= 0 ? cbOrder->currentData().toInt() : 0;
    switch (SortOrder) {
    case 1:
        MatchList->SortLocation();
        break;
    case 2:
        MatchList->SortEventDrawTime();
        break;
    case 3:
        MatchList->SortCourt();
        break;
    default:
        MatchList->SortTimeMatchOrder();
        break;
    }
    return true;
}

void TfrmSelectMatches::Cancel()
{
    MatchList->Clear();
}
