#pragma once
// The played matches of a Dutch online league competition, exported as a spreadsheet, loaded into the open
// tournament: the last singles and the last doubles event receive the players (by member id), their entries and
// the matches with winner and set scores, as loose matches of a list-of-matches draw. Players and entries are
// found again; every qualifying row adds a match, except one whose score holds a game no game of the draw's format
// ends with, which is logged and left out. The run writes in one transaction.
#include <QString>
#include <QStringList>
#include <functional>

class TSheet;

class TOnlineCompetitionImport {
  public:
    // A line for the window's log.
    std::function<void(const QString&)> OnLog;
    // The row being imported and the last row.
    std::function<void(int row, int lastRow)> OnProgress;

    // True when the matches were written. A tournament without a singles or doubles event, or a sheet
    // without rows, is reported and leaves nothing open.
    bool Import(const TSheet& sheet);
    // Matches added by the last run.
    int MatchesAdded = 0;
    // The rows the last run left out for their score, each naming the sheet row, the member ids and the game.
    QStringList Refused;

  private:
    void Log(const QString& text)
    {
        if (OnLog)
            OnLog(text);
    }
};
