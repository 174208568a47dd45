#pragma once
// The daily log: a plain text file per day with one time-stamped line per event (start, stop, court
// changes, result entry). It lies in "Log" under the program's data folder and is named by the day the
// log was started ("yyyymmdd.log"); a run past midnight keeps its first day's file. Lines are appended in
// the ANSI code page and write errors are ignored: a lost line never stops the program.
#include <QString>

class TDebugLog {
  public:
    // The log folder: the program's data folder, then "Log".
    static QString Folder();
    // Creates the folder when missing (raising Exception when it cannot), fixes the file name for this
    // run and enables the log.
    void Start();
    // Appends one line when enabled; otherwise nothing.
    void Write(const QString& text) const;
    bool Enabled() const { return FEnabled; }
    const QString& FileName() const { return FFileName; }

  private:
    bool FEnabled = false;
    QString FFileName;
};

// The program-wide log that the main window starts.
TDebugLog& DebugLog();
void StartDebugLog();
void WriteDebugLog(const QString& text);

// Opens the file for appending (creating it), writes one log line stamped with the current time and closes
// it; every error is swallowed.
void AppendLogLine(const QString& fileName, const QString& text);
