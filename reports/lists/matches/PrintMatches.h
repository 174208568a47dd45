#pragma once
// The match lists per day: the dialog that picks days, a time window, a location, an order and the columns,
// the report whose columns are laid out at run time from that choice, and the workbook with a sheet per day.
#include "reports/framework/ListReportBase.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TLocation;
class TMatch;
class TMatchList;
class TTournament;
class TTournamentDay;

// A column the dialog offers: the catalogue's ID, full caption, heading caption and print width (layout
// pixels at 96 per inch).
struct TMatchPrintColumn {
    int ColumnID = 0;
    QString Caption;
    QString PrintCaption;
    int PrintWidth = 0;
};
// The offered columns in list order for the tournament's sport.
QList<TMatchPrintColumn> OfferedMatchColumns(const TTournament& tournament);

// A time of day typed as "hh:nn"; false when it does not read as one (hour 25, minute 60, blanks).
bool ReadPrintTime(const QString& text, double& time);
// The play time's time of day lies inside the window, both ends included (compared in whole minutes).
bool InPrintWindow(double playTime, double time1, double time2);
// The matches of one day item: the day's scheduled and finished matches, or for none ("Not scheduled") the
// unscheduled ones and the finished ones without a play time. Appended to the list.
void AppendDayMatches(const TTournament& tournament, const TTournamentDay* day, TMatchList& matches);
// The print list of the day items (none is "Not scheduled"): matches outside the window dropped when one is
// given, then those of another location than the chosen one.
void SelectPrintMatches(const TTournament& tournament, const QList<const TTournamentDay*>& days,
                        const double* time1, const double* time2, const TLocation* location, TMatchList& matches);

class TqrMatchesPerDay : public TListReportBase {
  public:
    TqrMatchesPerDay();
    void Init(const TMatchList* matchList) { MatchList = matchList; }
    // Lays the chosen columns out on the column header and detail bands; draw and court names widen or
    // narrow their columns, the score column widens to the longest score, a row that is full starts a new one
    // 20 pixels lower.
    void BuildColumns(const QList<TMatchPrintColumn>& columns);
    // The text of a cell of the column ID for the current match.
    QString CellText(int columnID) const;
    // The group value: the current match's day.
    QString GROUPMATCHPERDAY() const { return FGroupKey; }

    const TMatchList* MatchList = nullptr;
    const TMatch* Match = nullptr;
    int VolgordeVeld = 0;
    bool ShowCountry = false, ShowMemberID = false, ShowClub = false, ShowState = false;
    bool ShowSeed = true;
    const TLocation* Location = nullptr;
    TQRBand* GroupBand = nullptr;
    TQRCustomLabel* lblDummy = nullptr;
    // The built labels, tagged with their column IDs.
    std::vector<TQRCustomLabel*> Headings;
    std::vector<TQRCustomLabel*> Cells;
    std::vector<int> CellTags;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    // The side in the "Team 1" column is the one Team2 displays (it won), and the extra code of an entry.
    bool FirstIsTeam2() const;
    // The stored side (side 1 or side 2) in the "Team 1" column.
    int FirstSide() const;
    QString Code(const class TEntry* entry) const;
    QString SideText(bool first, bool shortName) const;
    QString FGroupKey;
};

// Writes the workbook: one sheet per day item with matches (location filter, no time window), the ticked
// fields as columns. False, and nothing written, when no day item has a match.
bool WriteMatchListWorkbook(const QString& fileName, const TTournament& tournament,
                            const QList<const TTournamentDay*>& days, const TLocation* location,
                            const QList<TMatchPrintColumn>& fields, bool byCourt, int extra);

class TfrmPrintMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintMatches(QWidget* owner = nullptr);

    // Preview or print; false when a time did not read or nothing was there to print.
    bool PrintMatchList(bool preview);
    void ExportMatchListXlsx();
    void CloseClick();

    // The ticked day items in list order (none for "Not scheduled") and the ticked fields.
    QList<const TTournamentDay*> TickedDays() const;
    QList<TMatchPrintColumn> TickedFields() const;

    QTreeWidget* lvDay = nullptr;
    QTreeWidget* lvFields = nullptr;
    QLineEdit* Time1 = nullptr;
    QLineEdit* Time2 = nullptr;
    QComboBox* cbLocation = nullptr;
    QComboBox* cbSortering = nullptr;
    QComboBox* cbMatchExtra = nullptr;
    QPushButton *Button6 = nullptr, *Button7 = nullptr;
    QPushButton *Button3 = nullptr, *Button1 = nullptr, *Button4 = nullptr, *Button2 = nullptr;
    // Shows the prepared report; tests replace it.
    std::function<void(TqrMatchesPerDay&, bool preview)> Show;

  private:
    void SaveTimeWindow();
    QList<TMatchPrintColumn> FColumns;
};
