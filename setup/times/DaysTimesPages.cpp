/*
 * Fills two dialog pages, one listing the playing days and one with a grid of start times, and
 * writes what was edited back to the tournament model. Load copies model to widgets, the day list
 * first because the grid takes its day rows from it; Store goes the other way. Row 0 and column 0
 * of the grid are headings, and a day's row carries its date serial as row object, with 0 for no
 * day. List, grid and model are matched by position as well as by date, so the three have to be in
 * date order whenever times are loaded or saved.
 */
#include "setup/times/DaysTimesPages.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "setup/times/MaakTijden.h"
#include "setup/times/StringGrid.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Shared by the cell editor, which refuses text while it is typed in, and by CheckTimeCell, so
// both refusals read the same.
void TellInvalidTime(const QString& text)
{
    MessageDlg(QStringLiteral("\"%1\" is not a valid time.").arg(text), TMsgDlgType::mtError, mbOK);
}

const QString KNoDaysForTimes =
    QStringLiteral("Please add some days to your tournament before defining playing times.");
// Column 0 of the day list shows the date as text; these hidden columns hold its parts as plain
// numbers, which sorting, the duplicate check and DayRowDate read.
constexpr int KYearColumn = 1;
constexpr int KMonthColumn = 2;
constexpr int KDayColumn = 3;

// Rows ordered by year, month and day, read as numbers, when both rows have them.
class TDayRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree sorts through this operator. It ignores the sort column, so sorting on column 0
    // still gives date order rather than the order of the displayed text. For 30-9-2024 against
    // 1-10-2024 the years tie and 9 < 10 decides, whereas as text "10" would come before "9".
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // A row without the date columns compares as equal to the others instead of being read as
        // date 0.
        if (columnCount() <= KDayColumn || other.columnCount() <= KDayColumn)
            return false;
        for (int column : {KYearColumn, KMonthColumn, KDayColumn}) {
            const int a = text(column).toInt();
            const int b = other.text(column).toInt();
            if (a != b)
                return a < b;
        }
        return false;
    }
};

// Auto-default is switched off so that Enter in the surrounding dialog does not press a page
// button in place of the dialog's own default button.
QPushButton* AddPageButton(QWidget* page, QBoxLayout* row, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Without a tournament the value compared is 0. Load uses the tournament without a further check
// once this returns true, so 0 must stay outside the accepted organizations.
bool ShowsPreviousWeek()
{
    const int organization = ::Tournament ? ::Tournament->FOrganization : 0;
    return organization == 1 || organization == KOrganizationKNLTB;
}

bool FileOpen()
{
    return DM && DM->ADOConnection1.Connected();
}

// Day zero of the date serials, standing for "no date" in the date editor, which cannot be empty.
// PreviousWeek and SetPreviousWeek translate between it and 0.
const QDate KNotSet(1899, 12, 30);
} // namespace

// Text that is no number reads as 0, so an incomplete row fails to encode and gives 0, the value
// SaveDays skips.
double DayRowDate(const QTreeWidgetItem* row)
{
    double date = 0;
    if (!row || !TryEncodeDate(row->text(KYearColumn).toInt(), row->text(KMonthColumn).toInt(),
                               row->text(KDayColumn).toInt(), date))
        return 0;
    return date;
}

// Both pages are children of the host, and so is this object, which ties their lifetimes to it.
// The signals are connected at the end, when the widgets their handlers use exist.
TDaysTimesPages::TDaysTimesPages(QWidget* host) : QObject(host)
{
    tsDays = new QWidget(host);
    tsDays->setObjectName(QStringLiteral("tsDays"));
    auto* days = new QHBoxLayout(tsDays);
    MonthCalendar1 = new QCalendarWidget(tsDays);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    days->addWidget(MonthCalendar1);
    auto* dayButtons = new QVBoxLayout;
    btnAddDay = AddPageButton(tsDays, dayButtons, QStringLiteral("Add"), "btnAddDay");
    btnDeleteDay = AddPageButton(tsDays, dayButtons, QStringLiteral("Delete"), "btnDeleteDay");
    dayButtons->addStretch();
    days->addLayout(dayButtons);
    auto* listColumn = new QVBoxLayout;
    lvDays = new QTreeWidget(tsDays);
    lvDays->setObjectName(QStringLiteral("lvDays"));
    lvDays->setColumnCount(4);
    lvDays->setHeaderLabels({QStringLiteral("Date")});
    lvDays->setHeaderHidden(true);
    lvDays->setRootIsDecorated(false);
    for (int column : {KYearColumn, KMonthColumn, KDayColumn})
        lvDays->setColumnHidden(column, true);
    lvDays->setSelectionMode(QAbstractItemView::SingleSelection);
    listColumn->addWidget(lvDays);
    auto* previousWeek = new QHBoxLayout;
    lblPreviousWeek = new QLabel(QStringLiteral("Block previous week until:"), tsDays);
    lblPreviousWeek->setObjectName(QStringLiteral("lblPreviousWeek"));
    dtPreviousWeek = new QDateEdit(tsDays);
    dtPreviousWeek->setObjectName(QStringLiteral("dtPreviousWeek"));
    // The unset date is also the lowest one the editor accepts, so it can be shown but nothing
    // before it can be chosen.
    dtPreviousWeek->setMinimumDate(KNotSet);
    dtPreviousWeek->setCalendarPopup(true);
    dtPreviousWeek->setDate(KNotSet);
    previousWeek->addWidget(lblPreviousWeek);
    previousWeek->addWidget(dtPreviousWeek);
    listColumn->addLayout(previousWeek);
    days->addLayout(listColumn, 1);
    // Decided once, while the pages are built; Load asks again before it fills in the date, but
    // does not change the visibility.
    const bool previous = ShowsPreviousWeek();
    lblPreviousWeek->setVisible(previous);
    dtPreviousWeek->setVisible(previous);

    tsTimes = new QWidget(host);
    tsTimes->setObjectName(QStringLiteral("tsTimes"));
    auto* times = new QVBoxLayout(tsTimes);
    auto* timesBar = new QHBoxLayout;
    timesBar->addWidget(new QLabel(QStringLiteral("Times per day:"), tsTimes));
    udTimes = new QSpinBox(tsTimes);
    udTimes->setObjectName(QStringLiteral("udTimes"));
    // LoadTimes clamps to the same bounds, so a change here has to be made there too.
    udTimes->setRange(1, 96);
    timesBar->addWidget(udTimes);
    timesBar->addStretch();
    btnOneDay = AddPageButton(tsTimes, timesBar, QStringLiteral("1 Day"), "btnOneDay");
    btnAllDays = AddPageButton(tsTimes, timesBar, QStringLiteral("All Days"), "btnAllDays");
    btnCopyDays = AddPageButton(tsTimes, timesBar, QStringLiteral("Copy"), "btnCopyDays");
    times->addLayout(timesBar);
    sgTimes = new TStringGrid(tsTimes);
    sgTimes->setObjectName(QStringLiteral("sgTimes"));
    auto* timeEditor = new TTimeMaskDelegate(sgTimes);
    timeEditor->OnRefuse = [](const QString& text) { TellInvalidTime(text); };
    sgTimes->setItemDelegate(timeEditor);
    sgTimes->verticalHeader()->setFixedWidth(120);
    // The heading row only: a row stands for a day, so there is none before the first day.
    sgTimes->SetRowCount(1);
    sgTimes->SetColCount(2);
    // Checks the cell's text again on leaving it, in addition to the editor's own refusal above.
    sgTimes->OnLeaveCell = [this](int col, int row) { return CheckTimeCell(col, row); };
    times->addWidget(sgTimes, 1);

    connect(btnAddDay, &QPushButton::clicked, this, [this] { AddDayClick(); });
    connect(btnDeleteDay, &QPushButton::clicked, this, &TDaysTimesPages::DeleteDayClick);
    connect(btnOneDay, &QPushButton::clicked, this, &TDaysTimesPages::OneDayClick);
    connect(btnAllDays, &QPushButton::clicked, this, &TDaysTimesPages::AllDaysClick);
    connect(btnCopyDays, &QPushButton::clicked, this, [this] { CopyDaysClick(); });
    connect(udTimes, &QSpinBox::valueChanged, this, &TDaysTimesPages::TimesPerDayChanged);
}

TDaysTimesPages::~TDaysTimesPages() = default;

// The calendar starts on the day after the last playing day, so that Add continues the series:
// with days up to 14 June it stands on 15 June. Without days it starts today.
void TDaysTimesPages::Load()
{
    QDate start = QDate::currentDate();
    if (::Tournament && ::Tournament->TournamentDays->Count() > 0) {
        double last = 0;
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            last = std::max(last, DateOf(day->FDate));
        start = DateTimeToQDate(IncDay(last, 1));
    }
    MonthCalendar1->setSelectedDate(start);
    if (ShowsPreviousWeek()) {
        double previous = FileOpen() ? ReadSettingFloat(QStringLiteral("PreviousWeekDate"), 0) : 0;
        // A stored date before 2000 counts as not set. The day before the first playing day
        // replaces it, and the sort is what makes item 0 the first. Without playing days the value
        // stays below 2000 and the editor shows the unset date.
        if (previous < EncodeDate(2000, 1, 1) && ::Tournament->TournamentDays->Count() > 0) {
            ::Tournament->TournamentDays->Sort();
            previous = DateOf(::Tournament->TournamentDays->GetItem(0)->FDate) - 1;
        }
        SetPreviousWeek(previous);
    }
    // The list has to be filled before the grid, because LoadTimes calls UpdateTimes, which takes
    // the day rows from the list.
    LoadDays();
    LoadTimes();
}

// Appends the row at the end, so the caller sorts afterwards. The date is kept twice: as serial
// without time of day in the user role, for the grid and for deleting, and as separate numbers for
// sorting and saving.
QTreeWidgetItem* TDaysTimesPages::AddListRow(double date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    auto* row = new TDayRow(
        lvDays, {DateToShortDayText(date), QString::number(year), QString::number(month), QString::number(day)});
    row->setIcon(0, lvDays->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    row->setData(0, Qt::UserRole, DateOf(date));
    return row;
}

// Starts again from the model, so days added to the list but not yet stored disappear from it.
void TDaysTimesPages::LoadDays()
{
    lvDays->clear();
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            AddListRow(DateOf(day->FDate));
    lvDays->sortItems(0, Qt::AscendingOrder);
}

void TDaysTimesPages::LoadTimes()
{
    if (!::Tournament)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    // Sorting the model puts day i at grid row i + 1, the same place it has in the date-sorted
    // list.
    days.Sort();
    const int slotCount = days.FNrOfTimesPerDay;
    {
        // Blocked so that setting the value does not run TimesPerDayChanged; the columns are set
        // below from the model's number.
        const QSignalBlocker block(udTimes);
        udTimes->setValue(std::clamp(slotCount, 1, 96));
    }
    sgTimes->verticalHeader()->setFixedWidth(120);
    UpdateTimes();
    // The model's own counts have the last word over those UpdateTimes took from the widgets. With
    // 0 slots in the model the spin box shows 1, but the grid keeps just its heading column.
    sgTimes->SetRowCount(days.Count() + 1);
    sgTimes->SetColCount(slotCount + 1);
    for (int col = 1; col <= slotCount; ++col)
        sgTimes->SetCell(col, 0, QStringLiteral("#%1").arg(col));
    for (int i = 0; i < days.Count(); ++i) {
        TTournamentDay* day = days.GetItem(i);
        sgTimes->SetCell(0, i + 1, day->AsString());
        sgTimes->SetRowObject(i + 1, DateOf(day->FDate));
        for (int j = 0; j < slotCount; ++j) {
            // A day may hold fewer slots than the tournament's number; the cells beyond its last
            // slot stay empty.
            TTournamenttime* slot = j < day->FTournamentTimes->Count() ? day->FTournamentTimes->GetItem(j) : nullptr;
            sgTimes->SetCell(j + 1, i + 1,
                             slot && slot->HasTime() ? FormatDateTime(QStringLiteral("hh:nn"), slot->FTime)
                                                     : QString());
        }
    }
}

// Brings the grid's size, headings and row dates in line with the list and the spin box. The time
// cells are not moved, so the rows must already be in list order; AddDayClick and DeleteDayClick
// see to that by shifting whole rows.
void TDaysTimesPages::UpdateTimes()
{
    const int slotCount = udTimes->value();
    sgTimes->SetColCount(slotCount + 1);
    sgTimes->SetRowCount(lvDays->topLevelItemCount() + 1);
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvDays->topLevelItem(i);
        sgTimes->SetCell(0, i + 1, row->text(0));
        sgTimes->SetRowObject(i + 1, row->data(0, Qt::UserRole).toDouble());
    }
    // Moves the current cell off the heading row as soon as there is a day, so the time commands
    // have a row to work on.
    if (lvDays->topLevelItemCount() > 0 && sgTimes->Row() < 1 && slotCount > 0)
        sgTimes->SetCurrent(1, 1);
    for (int col = 1; col <= slotCount; ++col)
        sgTimes->SetCell(col, 0, QStringLiteral("#%1").arg(col));
}

void TDaysTimesPages::TimesPerDayChanged(int value)
{
    sgTimes->SetColCount(value + 1);
    for (int col = 1; col <= value; ++col)
        sgTimes->SetCell(col, 0, QStringLiteral("#%1").arg(col));
}

int TDaysTimesPages::NrOfTimes() const
{
    return udTimes->value();
}

// The unset date 30-12-1899 lies before 2000 and gives 0; 5-5-2024 gives its own serial.
double TDaysTimesPages::PreviousWeek() const
{
    const QDate date = dtPreviousWeek->date();
    return date < QDate(2000, 1, 1) ? 0 : QDateToDateTime(date);
}

void TDaysTimesPages::SetPreviousWeek(double date)
{
    dtPreviousWeek->setDate(date < EncodeDate(2000, 1, 1) ? KNotSet : DateTimeToQDate(date));
}

// Heading, date and times travel together, because the date in the row object is what identifies
// the row. The target is overwritten, so a caller shifting several rows must begin at the end
// where the free row is.
void TDaysTimesPages::CopyRow(int from, int to)
{
    sgTimes->SetCell(0, to, sgTimes->Cell(0, from));
    sgTimes->SetRowObject(to, sgTimes->RowObject(from));
    for (int col = 1; col < sgTimes->ColCount(); ++col)
        sgTimes->SetCell(col, to, sgTimes->Cell(col, from));
}

// A row object of 0 marks the row as belonging to no day; CurrentDayRow and CopyDaysClick test for
// it.
void TDaysTimesPages::ClearRow(int row)
{
    sgTimes->SetCell(0, row, QString());
    sgTimes->SetRowObject(row, 0);
    for (int col = 1; col < sgTimes->ColCount(); ++col)
        sgTimes->SetCell(col, row, QString());
}

// Changes the list and the grid but not the model, which gets the day in SaveDays. The new day's
// grid row is inserted at its date so that typed times stay beside their own days.
void TDaysTimesPages::AddDayClick()
{
    const double date = QDateToDateTime(MonthCalendar1->selectedDate());
    bool used = false;
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvDays->topLevelItem(i);
        if (row->text(KYearColumn).compare(QString::number(year), Qt::CaseInsensitive) == 0 &&
            row->text(KMonthColumn).compare(QString::number(month), Qt::CaseInsensitive) == 0 &&
            row->text(KDayColumn).compare(QString::number(day), Qt::CaseInsensitive) == 0)
            used = true;
    }
    if (used) {
        MessageDlg(QStringLiteral("This day is already used in your tournament."), TMsgDlgType::mtInformation, mbOK);
    } else {
        AddListRow(date);
        const int last = sgTimes->RowCount();
        sgTimes->SetRowCount(last + 1);
        // Finds the first row with a later date. With rows for the 10th and 12th, adding the 11th
        // makes last 3; row 1 is passed, row 2 is later, so r is 2. The old row 2 moves to row 3
        // and row 2 is cleared for the new day. A date after the others ends at r = last, the row
        // just added.
        int r = 1;
        while (r < last && sgTimes->RowObject(r) != 0 && sgTimes->RowObject(r) <= date)
            ++r;
        // Runs from the bottom up, so a row is copied down before the row above overwrites it.
        for (int i = last; i > r; --i)
            CopyRow(i - 1, i);
        ClearRow(r);
        sgTimes->SetCell(0, r, DateToDisplayText(date));
        sgTimes->SetRowObject(r, date);
    }
    // Moves on even when the day was refused as used, so pressing Add repeatedly steps through
    // consecutive days.
    MonthCalendar1->setSelectedDate(DateTimeToQDate(IncDay(date, 1)));
    // The new list row was appended at the end; sorting gives it the same position as its grid
    // row.
    lvDays->sortItems(0, Qt::AscendingOrder);
    if (PreviousWeek() == 0 && ::Tournament && ::Tournament->TournamentDays->Count() > 0)
        SetPreviousWeek(date - 1);
}

// Unlike adding, deleting reaches the model at once, after the check for assigned matches and the
// question. A day that was added but not stored has no model day, so that check is passed over and
// just the two widgets change.
void TDaysTimesPages::DeleteDayClick()
{
    QTreeWidgetItem* row = lvDays->currentItem();
    // A tree can have a current row that is not selected; such a row is not deleted.
    if (!row || !row->isSelected())
        return;
    const double date = row->data(0, Qt::UserRole).toDouble();
    TTournamentDay* day = ::Tournament ? ::Tournament->TournamentDays->ItemByDate(date) : nullptr;
    if (day && !day->CanDelete()) {
        MessageDlg(QStringLiteral("This day cannot be deleted. It is assigned to one or more matches"),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete day %1?").arg(DateToDisplayText(date)),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int last = sgTimes->RowCount() - 1;
    for (int r = 1; r <= last; ++r)
        if (sgTimes->RowObject(r) == DateOf(date)) {
            // Shifts the later rows up by one, top down, so a row is read before it is
            // overwritten. The last row is then a duplicate and is cut off.
            for (int i = r; i < last; ++i)
                CopyRow(i + 1, i);
            // The deleted day's row goes, rather than staying behind as a row of no day.
            sgTimes->SetRowCount(last);
            // The row count has changed and last no longer fits it, so the search must stop here.
            break;
        }
    if (day)
        day->Delete();
    // Deleting the item also takes it out of the tree. It comes last, after everything that needed
    // the row.
    delete row;
}

// False for text that is neither empty nor a readable time, after telling the user. Heading cells
// pass unchecked.
bool TDaysTimesPages::CheckTimeCell(int col, int row)
{
    if (col < 1 || row < 1)
        return true;
    const QString text = sgTimes->Cell(col, row);
    double time = 0;
    if (IsEmptyTimeText(text) || TryStrToTime(text, time))
        return true;
    TellInvalidTime(text);
    return false;
}

int TDaysTimesPages::CurrentDayRow() const
{
    int row = sgTimes->Row();
    // A grid whose cell nobody has chosen yet stands on its first day, as it shows it: "add some days" is
    // only for a tournament without any.
    if (row < 1 && sgTimes->RowCount() > 1)
        row = 1;
    return row >= 1 && sgTimes->RowObject(row) != 0 ? row : 0;
}

bool TDaysTimesPages::NeedDayRow()
{
    if (CurrentDayRow() > 0)
        return true;
    MessageDlg(KNoDaysForTimes, TMsgDlgType::mtError, mbOK);
    return false;
}

// Asks for the settings once and applies them to the current row or to the rows of the whole grid.
// Cancelling leaves the grid as it was.
void TDaysTimesPages::GenerateTimes(bool allDays)
{
    if (!NeedDayRow())
        return;
    const int current = CurrentDayRow();
    TfrmMaakTijden dialog(tsTimes->window());
    // The day's times are handed over as text before MaakTijden clears the row; with "Add" chosen
    // they are put back among the new ones.
    if (!allDays)
        for (int col = 1; col < sgTimes->ColCount(); ++col) {
            const QString text = sgTimes->Cell(col, current);
            // An untouched editor is no time of the day.
            if (!IsEmptyTimeText(text))
                dialog.ExistingTimes.append(text);
        }
    dialog.sgPreview->SetColCount(sgTimes->ColCount());
    // The limit is the number of slots per day, so no more times can be asked for than the grid
    // has columns.
    dialog.udMaxTimes->setMaximum(NrOfTimes());
    dialog.udMaxTimes->setValue(NrOfTimes());
    // Existing times are collected for a single day only, so adding to them is impossible for all
    // days and replacing is forced.
    if (allDays) {
        dialog.rbAdd->setEnabled(false);
        dialog.rbReplace->setChecked(true);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool replace = dialog.rbReplace->isChecked();
    if (allDays)
        for (int row = 1; row < sgTimes->RowCount(); ++row)
            dialog.MaakTijden(sgTimes, row, dialog.udMaxTimes->value(), replace);
    else
        dialog.MaakTijden(sgTimes, current, dialog.udMaxTimes->value(), replace);
}

void TDaysTimesPages::OneDayClick()
{
    GenerateTimes(false);
}

void TDaysTimesPages::AllDaysClick()
{
    GenerateTimes(true);
}

// Copies the times of one day over those of the checked days, empty cells included. Without any
// day it brings the Days page forward after the message.
void TDaysTimesPages::CopyDaysClick()
{
    if (!NeedDayRow()) {
        ShowPage(tsDays);
        return;
    }
    // The grid's own days, added or not, so that rows and dates cannot drift apart.
    QList<TCopyDay> days;
    for (int row = 1; row < sgTimes->RowCount(); ++row)
        if (sgTimes->RowObject(row) != 0)
            days.append({sgTimes->Cell(0, row), sgTimes->RowObject(row)});
    TfrmCopyDays dialog(tsTimes->window());
    dialog.SetDays(days);
    dialog.SetDay(sgTimes->RowObject(CurrentDayRow()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    double from = 0;
    if (!dialog.FromDay(from))
        return;
    // Returns 0 when the date has no row; row 0 is the heading, so it cannot be mistaken for a
    // day.
    auto rowOf = [this](double serial) {
        for (int row = 1; row < sgTimes->RowCount(); ++row)
            if (sgTimes->RowObject(row) == serial)
                return row;
        return 0;
    };
    const int source = rowOf(from);
    if (source == 0)
        return;
    for (double to : dialog.ToDays()) {
        const int target = rowOf(to);
        // The dialog checks the days by default, the source among them, so the source is passed
        // over here.
        if (target == 0 || target == source)
            continue;
        // Starts at column 1, leaving the target's heading and date in place.
        for (int col = 1; col < sgTimes->ColCount(); ++col)
            sgTimes->SetCell(col, target, sgTimes->Cell(col, source));
    }
}

// The handler, when set, replaces the search. Otherwise the nearest tab widget above the page is
// used; it need not be the direct parent, hence the climb. Without one nothing happens.
void TDaysTimesPages::ShowPage(QWidget* page)
{
    if (OnShowPage) {
        OnShowPage(page);
        return;
    }
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setCurrentWidget(page);
            return;
        }
}

// Makes the model's days equal to the list in two passes: listed days the model lacks are added,
// then model days missing from the list are deleted. Days in both are left untouched and keep
// their times.
void TDaysTimesPages::SaveDays()
{
    if (!::Tournament)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    QList<double> listed;
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i) {
        const double date = DayRowDate(lvDays->topLevelItem(i));
        if (date == 0)
            continue;
        listed.append(date);
        if (!days.ItemByDate(date)) {
            TTournamentDay* day = days.Add();
            day->FDate = date;
            day->FAllowAvailability = DayAllowsAvailability;
            day->Save();
        }
    }
    // Goes backwards so that a day dropping out of the collection does not shift the ones still to
    // be looked at.
    for (int i = days.Count() - 1; i >= 0; --i) {
        TTournamentDay* day = days.GetItem(i);
        const bool kept =
            std::any_of(listed.begin(), listed.end(), [day](double date) { return IsSameDay(day->FDate, date); });
        if (!kept)
            day->Delete();
    }
    days.Sort();
    // Item 0 is the first day only because of the sort just before.
    if (PreviousWeek() == 0 && days.Count() > 0) {
        SetPreviousWeek(DateOf(days.GetItem(0)->FDate) - 1);
        if (FileOpen())
            WriteSettingFloat(QStringLiteral("PreviousWeekDate"), PreviousWeek());
    }
}

// Reads grid row i + 1 for model day i, without comparing dates. The grid must therefore hold the
// same days in the same order as the sorted model.
void TDaysTimesPages::SaveTimes()
{
    if (!::Tournament)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    days.Sort();
    const int slotCount = days.FNrOfTimesPerDay;
    const int total = days.Count() * slotCount;
    for (int i = 0; i < days.Count(); ++i) {
        TTournamentDay* day = days.GetItem(i);
        for (int j = 0; j < slotCount && j < day->FTournamentTimes->Count(); ++j) {
            // Progress in percent over all slots: with 4 days of 10 slots, day index 2 and slot
            // index 5 give 25 * 100 / 40 = 62.
            SetProgressPosition(total > 0 ? (i * slotCount + j) * 100 / total : 0);
            const QString text = sgTimes->Cell(j + 1, i + 1);
            double time = 0;
            // Empty and unreadable text are both stored as 0.
            if (IsEmptyTimeText(text) || !TryStrToTime(text, time))
                time = 0;
            day->FTournamentTimes->GetItem(j)->FTime = time;
        }
        // Sorted after the whole day is written; sorting earlier would move slots while they are
        // still addressed by column.
        day->FTournamentTimes->Sort();
    }
    if (!DM)
        return;
    // The handler is taken off again after saving, so later work of the data module does not draw
    // progress here.
    DM->SetOnDrawProgressUpdate([](TDM*, int value, int) { SetProgressPosition(value); });
    DM->SaveTournamentTimes();
    DM->SetOnDrawProgressUpdate(nullptr);
}

void TDaysTimesPages::ApplyNrOfTimes()
{
    if (FileOpen())
        WriteSettingInteger(QStringLiteral("NrTimes"), NrOfTimes());
    if (::Tournament)
        ::Tournament->TournamentDays->SetNrOfTimesPerDay(NrOfTimes());
}

// The order matters: SaveTimes needs the slot count from ApplyNrOfTimes and the days from
// SaveDays, and reads rows that UpdateTimes has lined up with the list.
void TDaysTimesPages::Store()
{
    ShowProgressWindow(QString());
    UpdateTimes();
    ApplyNrOfTimes();
    SaveDays();
    SaveTimes();
    CloseProgressWindow();
}
