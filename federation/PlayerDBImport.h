#pragma once
// The federation's data in the player database: the master list with the members' play status, the
// officials, the ranking lists (ranking columns of the master list, ranking categories and their entries)
// and the rating numbers, from the replies of the federation service or from the files the federation
// e-mails instead.
//
// Every step works the same way: the reply or file is read first; then the step's tables are emptied and
// filled in one transaction of the player-database connection, which is committed before the file is
// compacted. A failed request, an unreadable file, a database error or a cancel therefore leaves the rows
// the tables held before, and the step's task reports "Failed" with the reason. The steps show no window:
// progress, cancel and messages go through a sink that the import wizard connects to its progress window.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TContract;
class TDBConnection;
class TXMLNode;
struct TRankingData; // a reply's or a file's ranking lists, read alike

// The kinds of a federation tournament key.
enum TFederationKeyType : int {
    fktMen = 1,
    fktWomen = 2,
    fktJuniors = 3,
    fktSeniors = 4,
    fktWheelchair = 5, // also the beach edition's downloads
    fktBeach = 7,      // the beach edition's e-mailed files
};

// What the steps tell the import wizard. Tasks are the lines of its progress window, named by the
// constants below and by the ranking-list slots ("BS18_Ranking", ...).
class TPlayerDBImportSink {
  public:
    virtual ~TPlayerDBImportSink() = default;
    // The progress bar of the running task.
    virtual void Progress(int position, int count) { (void)position, (void)count; }
    // True once the user has cancelled the progress window; the running step then stops and keeps the
    // previous rows.
    virtual bool Cancelled() { return false; }
    virtual void TaskDone(const QString& task) { (void)task; }
    // The task line shows "Failed"; the message says why (empty when there is nothing to say).
    virtual void TaskFailed(const QString& task, const QString& message) { (void)task, (void)message; }
    // An error box; the wizard hides its progress window while it shows it.
    virtual void ShowError(const QString& message) { (void)message; }
};

inline const QString kTaskMasterList = QStringLiteral("MasterList");
inline const QString kTaskOfficials = QStringLiteral("Officials");
inline const QString kTaskRankingCategories = QStringLiteral("RankingCategories");
inline const QString kTaskNationalRankings = QStringLiteral("NationalRankings");
inline const QString kTaskRatings = QStringLiteral("Ratings");
inline const QString kStepCancelled = QStringLiteral("Cancelled by the user.");

// The column of the master list that a ranking kind (0 to 8) writes; empty for any other kind. The column
// name of a statement comes only from here, never from a reply or a file.
QString RankingKindColumn(int kind);

// Only the digits and "(", ")", "+" and "-" of the number, in their order.
QString CleanPhoneNumber(const QString& number);
// The date of the child element written "yyyy-mm-dd" (characters 1-4, 6-7 and 9-10); 0 when the child is
// missing, a part is 0 or the text is no date.
TDateTime XMLNodeDate(const TXMLNode* node, const QString& child);
// The child's text read as a number with "." or "," as the decimal separator, whatever the user's locale;
// 0 when the child is missing or its text is no number.
double XMLNodeFloat(const TXMLNode* node, const QString& child);

class TPlayerDBImport {
  public:
    // The connection is the player database's (the data module's second connection); it is closed and
    // opened again around each compaction.
    TPlayerDBImport(TDBConnection& connection, TPlayerDBImportSink& sink);
    ~TPlayerDBImport();
    TPlayerDBImport(const TPlayerDBImport&) = delete;
    TPlayerDBImport& operator=(const TPlayerDBImport&) = delete;

    // A request of the service: the reply, or an exception of the service client.
    using TFetch = std::function<std::unique_ptr<TContract>()>;

    // ==== The service's replies ====
    // GetPlayerPlayStatuses: replaces the master list of the key type's genders (1 men, 2 women, 3 to 5
    // both, 7 none) by the reply's players.
    bool DownloadMasterList(int keyType, const TFetch& fetch);
    // The same with the reply in hand.
    bool ImportMasterList(int keyType, const TContract& playStatuses);
    // GetOfficials: replaces the officials.
    bool DownloadOfficials(const TFetch& fetch);
    bool ImportOfficials(const TContract& officials);
    // GetTournamentRankings: the ranking lists the key type needs (ranking categories in the seniors,
    // wheelchair and beach editions), the national rankings and the rating numbers.
    bool DownloadRankings(int keyType, const TFetch& fetch);
    bool ImportRankings(int keyType, const TContract& rankingPackage);

    // ==== The e-mailed files ====
    bool ImportMasterListXML(int keyType, const QString& fileName);
    bool ImportOfficialsXML(const QString& fileName);
    bool ImportRankingsXML(const QString& fileName, int keyType);
    bool ImportRatingListsXML(const QString& fileName);

    // Compaction after each step; the benchmark times it apart.
    bool CompactAfterStep = true;
    // Compacts the player database's file; the connection is opened again also when that fails.
    void CompactPlayerDatabase();
    // A player database of an older structure (an integer player id in the ratings) is replaced by a new
    // empty one before the master list is written; the program gives the way to do it.
    std::function<void()> OnRecreatePlayerDatabase;
    // The per-file settings of the ranking dates (the open tournament's float settings by default).
    std::function<double(const QString& name)> ReadFloatSetting;
    std::function<void(const QString& name, double value)> WriteFloatSetting;

  private:
    struct TPlayRow;
    bool RunStep(const QString& task, const std::function<void()>& write);
    // The rows are read one at a time into one record, so that a list of a hundred thousand members is not
    // copied once more; read gives false for an element that is no row.
    using TReadPlayRow = std::function<bool(int index, TPlayRow& row)>;
    bool ReplaceMasterList(int keyType, bool filePath, int count, const TReadPlayRow& read);
    void InsertMasterList(int count, const TReadPlayRow& read, bool filePath);
    bool RunRankings(int keyType, bool filePath, const TRankingData& data);
    void CheckCancel();

    TDBConnection& FConnection;
    TPlayerDBImportSink& FSink;
    QString FRunningTask;
};
