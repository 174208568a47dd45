#pragma once
// What every result workbook export shares: the workbook that only reaches its target once it is complete,
// the header row's look, the walk over the tournament's matches and the values several workbooks write
// alike (round-robin places, the score from the winner's side, the badminton category, numeric member IDs).
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TXlsxWriter;
class TDraw;
class TEntry;
class TEvent;
class TMatch;
class TPlayer;

// A workbook written beside its target under a temporary name and put in the target's place only when it
// was written completely: an export stopped half-way leaves an existing file as it was and no stray file.
class TResultWorkbook {
  public:
    explicit TResultWorkbook(const QString& fileName);
    ~TResultWorkbook();
    TResultWorkbook(const TResultWorkbook&) = delete;
    TResultWorkbook& operator=(const TResultWorkbook&) = delete;

    // Adds a sheet at the end with its header texts in row 1, each bold with a thin bottom border; data
    // rows start in row 2 (index 1).
    int AddSheet(const QString& name, const QStringList& headers, int headerRow = 0);
    // Cells by 0-based row and column. An empty text writes no cell.
    void Text(int sheet, int row, int col, const QString& text);
    void Int(int sheet, int row, int col, int value);
    void DateTime(int sheet, int row, int col, TDateTime value);
    // The whole days of the value shown as a date, and the fraction of the day shown as a time.
    void Date(int sheet, int row, int col, TDateTime value);
    void Time(int sheet, int row, int col, TDateTime value);
    TXlsxWriter& Writer() { return *FWriter; }
    // Writes the file and puts it in the target's place; raises ESheetError when either fails, the target
    // then unchanged.
    void Save();

  private:
    QString FTarget;
    QString FTempName;
    std::unique_ptr<TXlsxWriter> FWriter;
    bool FSaved = false;
};

// Events in the order of the tournament's collection (those takeEvent accepts; all without one), each
// event's draws sorted, each draw's rows in list order, and only the rows that are matches.
void ForEachResultMatch(const std::function<bool(const TEvent*)>& takeEvent,
                        const std::function<void(TEvent*, TDraw*, TMatch*)>& visit);
// The standings rank of the entry in the match's draw; 0 (no cell) outside the plain round robins (types
// 2, 4, 8 and 9), or in every round robin when anyRoundRobin is set, and when the entry is not ranked.
int RoundRobinPosition(const TDraw* draw, const TEntry* entry, bool anyRoundRobin = false);
// The score as the winner's side sees it: side 2's view when side 2 won, else side 1's.
QString ScoreFromWinnerSide(const TMatch* match);
// "MS", "WS", "MD", "WD", "MX" from the event's type and gender (empty for others), with "Q" appended in a
// qualifying stage.
QString BadmintonCategoryCode(const TDraw* draw);
// A member ID as a whole number; 0 when it is none.
int MemberIDNumber(const QString& memberID);
// The player's country code; empty without a player or a country.
QString CountryCodeOf(const TPlayer* player);
// A per-file setting of the open tournament file; the default without one.
QString ResultSettingString(const QString& name, const QString& def = QString());
double ResultSettingFloat(const QString& name, double def);
// The tournament's name from its information record; empty without an open tournament.
QString ResultTournamentName();
