#pragma once
// The tournament action log: important user actions (downloads, publishing, draws, uploads, opening and
// closing the file, event changes) are kept in the tournament database's table "log". The code that acts
// fills TheTournamentLog() with detail lines and calls SaveTournamentLog; the entry reaches the database
// only through the handler that the open tournament connects (SetOnSaveTournamentLog). The foundation
// knows nothing of the tournament: the tournament forwards the hook to its own OnSaveTournamentLog.
#include "platform/rtl/StringList.h"

#include <QString>
#include <functional>

class TDBConnection;

// ActionGroup (category), Action, Log (the detail lines, each ended by CR LF), Data.
using TTournamentLogEvent = std::function<void(int ActionGroup, int Action, const QString& Log, int Data)>;

class TTournamentLog : public TStringList {
  public:
    // Adds "COMPUTER: " with the machine's network name and "USER: " with the logged-on user's name.
    void AddComputerInfo();

    const TTournamentLogEvent& OnSaveTournamentLog() const { return FOnSaveTournamentLog; }
    void SetOnSaveTournamentLog(TTournamentLogEvent handler) { FOnSaveTournamentLog = std::move(handler); }

  private:
    TTournamentLogEvent FOnSaveTournamentLog;
};

// The program-wide log object.
TTournamentLog& TheTournamentLog();

// Hands the collected lines to the handler (when one is connected) with the category, action and data,
// then empties the log object in every case; without a handler the entry is lost.
void SaveTournamentLog(int actionGroup, int action, int data);

// Display texts of categories (1-9) and actions; empty for numbers without one.
QString LogCategoryName(int actionGroup);
QString LogActionName(int action);

// Writes the stored log, newest first, to an .xlsx file with the single sheet "Log": a bold header row
// with a thin bottom border, then time, category, action and details per row. The file is written also
// when reading the table fails; that failure then reaches the caller.
void ExportTournamentLog(const QString& fileName, TDBConnection& connection);
