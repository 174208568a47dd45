#pragma once
// The "Days" and "Times" pages of the tournament dialogs: the playing days (a calendar and a list) and the
// start times of each day's slots (a grid of days by slots). Added days and typed times stay in the pages
// until Store runs; a deleted day leaves the model at once. The federation dialog replaces how days are
// added, copied and stored.
#include <QObject>
#include <functional>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TStringGrid;

class TDaysTimesPages : public QObject {
    Q_OBJECT
  public:
    // The two pages are made as children of the host, which puts them into its page control.
    explicit TDaysTimesPages(QWidget* host);
    ~TDaysTimesPages() override;

    // Calendar, day list and grid from the model (and the previous-week date from the open file).
    void Load();
    void LoadDays();
    void LoadTimes();
    void UpdateTimes();
    virtual void SaveDays();
    void SaveTimes();
    // Writes "NrTimes" and gives every model day that many slots.
    void ApplyNrOfTimes();
    // What the dialog's OK stores: the number of slots, the days and the times, behind the busy window.
    void Store();

    // Page commands.
    virtual void AddDayClick();
    void DeleteDayClick();
    void OneDayClick();
    void AllDaysClick();
    virtual void CopyDaysClick();

    int NrOfTimes() const;
    // The grid row of the current day; 0 when the current row belongs to no day.
    int CurrentDayRow() const;
    // The previous-week date; 0 when not set (before 1 January 2000).
    double PreviousWeek() const;
    void SetPreviousWeek(double date);

    // Brings a page forward in the host; without it the pages look for a tab widget that holds them.
    std::function<void(QWidget* page)> OnShowPage;

    QWidget* tsDays;
    QWidget* tsTimes;
    QCalendarWidget* MonthCalendar1;
    QTreeWidget* lvDays;
    QPushButton* btnAddDay;
    QPushButton* btnDeleteDay;
    QLabel* lblPreviousWeek;
    QDateEdit* dtPreviousWeek;
    TStringGrid* sgTimes;
    QSpinBox* udTimes;
    QPushButton* btnOneDay;
    QPushButton* btnAllDays;
    QPushButton* btnCopyDays;

  protected:
    // Shows a page in the host's page control, when the pages are in one.
    void ShowPage(QWidget* page);
    // Refuses the time commands without a day row; true when there is one.
    bool NeedDayRow();
    void GenerateTimes(bool allDays);
    // Moves grid rows and their cells.
    void CopyRow(int from, int to);
    void ClearRow(int row);
    QTreeWidgetItem* AddListRow(double date);
    bool CheckTimeCell(int col, int row);
    void TimesPerDayChanged(int value);
};

// The date of a day-list row from its year, month and day columns; 0 when they make no date.
double DayRowDate(const QTreeWidgetItem* row);
