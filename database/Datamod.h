#pragma once
// The data module: the connections to the open tournament file and to the player database, and the
// tables of the per-file settings. There is one instance, DM, made by the program block.
#include "database/DatamodFields.h"
#include "database/DatamodSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <functional>

class TDM;
// Progress of the long draw and time-slot operations: the data module, a value and its maximum.
using TProgressUpdate = std::function<void(TDM* Sender, int AValue, int AMax)>;

class TDM {
  public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // The components, in the order the module creates them.
    TDBConnection ADOConnection1; // the open tournament file
    TDBTable tbSettings;          // "Settings": texts, integers, booleans
    TDBTable tbSettingsMemo;      // "SettingsMemo": long texts and string lists
    TDBConnection ADOConnection2; // the player database, opened by the application frame
    TDBTable tbSettingsFloat;     // "SettingsFloat": floating-point numbers and money

    // The file Open connects to, set by the caller before Open (what the connection string held).
    void SetTournamentFileName(const QString& fileName) { FTournamentFileName = fileName; }
    const QString& TournamentFileName() const { return FTournamentFileName; }

    // Connects the tournament file with the database password setting and opens the settings tables.
    // A file without "SettingsFloat" still opens; the float settings then fail on use. Any other
    // failure raises to the caller.
    void Open();
    // Disconnects; the settings tables close with the connection.
    void Close();

    // The sequence every row save shares: opens the select text followed by the id in decimal, appends
    // a row when it finds none and edits the row otherwise, lets fill assign the columns (through the
    // change-only writers), posts, and returns the row's id. Nothing is caught: on an error the row is
    // not posted and the id is not read.
    int SaveRow(const QString& selectText, int id, const std::function<void(TDBQuery& row)>& fill);
    // Runs the delete text followed by the id in decimal.
    void DeleteRow(const QString& deleteText, int id);

    const TProgressUpdate& OnDrawProgressUpdate() const { return FOnProgressUpdate; }
    void SetOnDrawProgressUpdate(const TProgressUpdate& handler) { FOnProgressUpdate = handler; }

  private:
    QString FTournamentFileName;
    TProgressUpdate FOnProgressUpdate;
};

// The one data module of the program; null until the program block makes it.
extern TDM* DM;
