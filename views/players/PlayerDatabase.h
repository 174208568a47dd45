#pragma once
// The commands of the "Player Database" submenu and the clubs export: copying the tournament's players into
// the player database (the data module's second connection), exporting that database and the clubs to
// workbooks, clearing it, and downloading it anew without losing the old one when the download fails.
#include <QString>
#include <functional>

class QWidget;
class TViewHost;

struct TPlayerCopyCounts {
    int Added = 0;
    int Changed = 0;
    int NotAdded = 0;
};

class TPlayerDatabaseCommands {
  public:
    TPlayerDatabaseCommands(TViewHost& host, std::function<QWidget*()> window);

    // "Copy To Player Database": asks first; the counts of what it did.
    TPlayerCopyCounts DoExportToPlayerDatabase();
    // "Export Player Database" and "Export Clubs": a workbook written through the file chooser.
    void ExportPlayerDatabase();
    void ExportClubs();
    void ClearDatabase();
    // "Download Player Database...": the old file is kept aside until the download has succeeded.
    void DownloadPlayerDatabase();

    // The player database file, and how the window opens it (making it from the system data when
    // missing); without an opener the download is not offered.
    static QString PlayerDatabaseFileName();
    void SetOnOpenPlayerDatabase(std::function<void()> opener) { FOnOpenPlayerDatabase = std::move(opener); }
    bool CanDownload() const;

    // The headers of the player database workbook for the open tournament and organisation.
    static QStringList PlayerDatabaseHeaders();
    static constexpr const char* XlsFilter = "XLSX (*.xlsx)";

  private:
    QWidget* Window() const { return FWindow ? FWindow() : nullptr; }

    TViewHost& FHost;
    std::function<QWidget*()> FWindow;
    std::function<void()> FOnOpenPlayerDatabase;
};
