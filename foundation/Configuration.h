#pragma once
// The program options: the user's settings that belong to no tournament file (folders, recent files, window
// size, list fields, print choices, planning defaults, name and date styles, match list colours, phone,
// proxy, mail and television display settings). One set of values per edition and sport, kept in the options
// store of the edition (one group per sport, "SportID" on top). Passwords go to the store's user-only file.
#include "platform/ui/Graphics.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TOptionsStore;

// The edition code that names the options file: "QVFSZJ" for edition 6, "ZJ" for any edition without one.
QString EditionCode(int edition);

class TConfiguration {
  public:
    // The options of the current edition, in folder (the user's configuration folder unless a test says).
    explicit TConfiguration(const QString& folder = QString());
    ~TConfiguration();
    TConfiguration(const TConfiguration&) = delete;
    TConfiguration& operator=(const TConfiguration&) = delete;

    // Reads the sport's values. A sport used for the first time gets a group of its own, holding what the
    // object holds now, and takes over any values found on the file's top. A value that is missing keeps
    // what the object holds. The name and date styles are fixed after every load.
    void Load(const QString& aSportName);
    // Writes every value to the group of SportName; nothing without a sport name.
    void Save();
    // The file at the top of the three recent files (file names compared ignoring case); not saved.
    void AddRecentFile(const QString& TournamentName, const QString& FileName);
    // "SportID" on the file's top; -1 when the file or the value is missing.
    int GetLastUsedSport() const;
    // Writes "SportID" when the options file exists; does not create it.
    void SetLastUsedSport(int SportID);
    void DefaultValues() {}

    // The LTA account values are read and written only while the open tournament's organisation is 17. The
    // options know nothing of the tournament: the application tells them where to ask (none means 0).
    void SetOrganizationSource(std::function<int()> source) { FOrganizationSource = std::move(source); }

    const QString& EditionCodeName() const { return FEditionCode; }
    const QString& OptionsFileName() const;
    TOptionsStore& Store() { return *FStore; }

    bool Changed() const { return FChanged; }
    const QString& BmpDir() const { return FBmpDir; }

    // The sport whose group the last Load used; empty before the first.
    QString SportName;

    QString TournamentFolder;
    QString BackupFolder;
    QString Tournament1;
    QString TournamentFileName1;
    QString Tournament2;
    QString TournamentFileName2;
    QString Tournament3;
    QString TournamentFileName3;
    bool Maximized = true;
    QString MatchFields;
    QString EntryFields;
    int EntryOrder = 0;
    QString PlayerFields;
    int PlayerOrder = 0;
    // Draw-making settings per event size, as the comma text of the event settings.
    QString Event4;
    QString Event6;
    QString Event8;
    QString Event16;
    QString Event32;
    QString Event64;
    QString Event128;
    QString Event256;
    bool PrintColorDraw = false;
    bool PrintGroupDraws = false;
    int PrintSections = 0;
    int PrintSectionsSingles = 64;
    int PrintSectionsDoubles = 32;
    int FormWidth = 0;
    int FormHeight = 0;
    bool ShowMatchColors = true;
    bool MatchLine = true;
    bool ShowMatchFlags = true;
    bool ShowMatchSearch = true;
    TColor clWedstrijdNW = RGB(0, 0, 255);
    TColor clWedstrijdNWS = RGB(0, 255, 255);
    TColor clWedstrijdWS = RGB(0, 128, 0);
    TColor clWedstrijdWSS = RGB(0, 255, 0);
    TColor clWedstrijdAW = RGB(0, 0, 0);
    TColor clWedstrijdAWS = RGB(255, 255, 255);
    TColor clWedstrijdPL = RGB(255, 0, 0);
    TColor clWedstrijdPLS = RGB(255, 128, 0);
    TColor clWedstrijdBT = RGB(255, 0, 0);
    bool SetScreenSize = false;
    bool WColWidths = false;
    QString MatchColWidth1;
    QString MatchColWidth2;
    QString MatchColWidth3;
    int RestTime = 120;
    bool SinglesBeforeDoubles = false;
    QString SchemaFontNaam = QStringLiteral("Tahoma");
    int SchemaFontGrootte = 8;
    // 0 "Lastname, Firstname", 1 "Firstname LastName".
    int NaamDisplay = 1;
    // 0 not formatted, 1 first letter capitalised, 2 all capitals.
    int LastNameFormat = 1;
    int FirstNameFormat = 1;
    int DatumDisplay = 0;
    int TimeFormat = 0;
    int ScoreSheetShading = 2;
    QString CountryCode;
    QString PhonePrefix;
    QString PhoneComport = QStringLiteral("COM1");
    bool UseProxy = false;
    QString ProxyAddress;
    QString ProxyPort;
    QString LTAUsername;
    QString LTAPassword;
    bool LTARemember = false;
    bool UpdateCableNews = false;
    QString CableNewsIP;
    QString CableNewsEnabled;
    int CableNewsPort = 13333;
    // 0 SMTP, 1 a Gmail account, 2 an Office 365 account.
    int EmailMethod = 0;
    QString FromEmail;
    QString MailServer;
    int MailPort = 25;
    bool MailLogin = false;
    bool MailSSL = false;
    QString MailAccount;
    QString MailPassword;
    int PlayerWidth = 0;
    int PlayerHeight = 0;
    // Not stored.
    bool UnderlinePaymentDue = true;

  private:
    friend struct TConfigurationValues;
    bool LTAValuesApply() const;
    void SetFixedValues();

    QString FEditionCode;
    std::unique_ptr<TOptionsStore> FStore;
    std::function<int()> FOrganizationSource;
    bool FChanged = false;
    QString FBmpDir;
    bool FPrintShowScheduledMatches = false;
};

// The program's one options object, made with its defaults on first use.
TConfiguration& Configuration();

// The settings files beside the program and in the maker's data folder. They are only read; a missing file,
// section or key gives the default. Section and key names compare ignoring case.
struct TSettingsFileValues {
    // zj.ini
    int SplashTime = 3000;
    bool ExternalFeed = false;
    QString ExternalFeedFolder; // where the structure file goes; empty: the tournament's folder
    bool ShowForeignID = false;
    bool OverRuleApplicationDomain = false;
    bool OrvaneDebug = false;
    bool QVFExportResults = false;
    bool QVFUSTAResults = false;
    bool QVFHideWarning = false;
    bool LiveScoresEnabled = false;
    QString LiveScoresServer = QStringLiteral("127.0.0.1");
    bool TestVersion = false;
    bool TempServer = false;
    bool DevVersion = false;
    bool ZJSLogging = false;
    // qvf.ini, read in the federation editions only.
    bool ShowMatchID = false;
    // zjsettings.ini in the maker's data folder.
    bool AllowCourtPlan = false;
    // The organisation the installation works for; 0 is none in particular, also for a value that is not a
    // whole number at or above 0.
    int Organization = 0;
    // A line for the program's log per value that was set aside for its default.
    QStringList IgnoredSettings;
};

TSettingsFileValues ReadSettingsFiles();
