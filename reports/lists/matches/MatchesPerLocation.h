#pragma once
// The match list of one location over a range of days: one line per match, a line under the last match of
// each play time, and the dialog that picks the location and the days.
#include "reports/framework/ListReportBase.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TLocation;
class TMatch;
class TMatchList;
class TTournament;

// The location's scheduled and finished matches on its courts, played from the first day's date to the last
// day's date (both included; nothing when "From" is after "To").
void SelectMatchesPerLocation(const TTournament& tournament, const TLocation& location, double from,
                              double to, TMatchList& matches);
// Why the selection is empty, as the dialog says it instead of printing a page without matches: the days
// the wrong way round, or no match of those days on the location's courts, with the matches of those days
// that have a time but no court yet (they belong to no location).
QString NoMatchesPerLocationText(const TTournament& tournament, const TLocation& location, double from, double to);

class TqrMatchesPerLocation : public TListReportBase {
  public:
    TqrMatchesPerLocation();
    void Init(const TMatchList* matchList) { MatchList = matchList; }
    // The group value: the current match's day.
    QString GROUPMATCHPERLOCATION() const { return FGroupKey; }

    const TMatchList* MatchList = nullptr;
    const TMatch* Match = nullptr;
    TQRBand* GroupBand = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblNr = nullptr, *lblTime = nullptr, *lblCourt = nullptr,
                   *lblRound = nullptr, *lblTeam1 = nullptr, *lblTeam2 = nullptr, *lblScore = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    QString FGroupKey;
};

class TfrmMatchesPerLocation : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchesPerLocation(QWidget* owner = nullptr);
    // Previews the selected location's list; false, after saying why, when no location is selected, the
    // tournament has no days or the location has no matches on the days chosen.
    bool PrintSelection();

    QTreeWidget* lvLocation = nullptr;
    QComboBox* cbDayStart = nullptr;
    QComboBox* cbDayEnd = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
};
