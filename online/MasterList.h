#pragma once
// The federation's master list of members, fetched from the online service for the tournament's site with
// "GETMASTERLIST" and written into the player database: the members into `players`, the junior acceptance
// and seed rankings into their `players` columns (or, where the organisation keeps rankings per ranking
// category, as entries of the categories "BS 14", "GS 14", "BS 16" and "GS 16"), and the national group
// rankings into `nationalranking` with the country in `rankingcountry`. The player dialogs' master-list
// readers read exactly these columns.
//
// Each list is written in a transaction of its own. A database error rolls that list back and ends the
// download with the error; a cancel rolls the list in progress back and ends it too; the lists already
// written stay. The download shows nothing: the caller shows ErrorText().
#include "online/XZJSync.h"

#include <QString>
#include <functional>

class TDBConnection;

inline constexpr const char* MasterListAction = "GETMASTERLIST";

// The `players` columns of the ranking lists: acceptance 14 and 16, seeding 14 and 16.
enum TMasterListRankingKind : int {
    mrkAcceptance14 = 1,
    mrkAcceptance16 = 2,
    mrkSeeding14 = 3,
    mrkSeeding16 = 4,
};
// Empty for a kind outside the four.
QString MasterListRankingColumn(int kind);

// A ranking category of the player database, found by its name or made with these values.
struct TMasterListCategory {
    QString Name;
    int Gender = 0;
    int GameType = 0;
    int MinAge = 0;
    int MaxAge = 0;
};

enum class TMasterListResult { Stored, Cancelled, Failed };

class TMasterListDownload {
  public:
    // The connection stays the caller's and must be open.
    explicit TMasterListDownload(TDBConnection& playerDatabase);

    // The progress window of the setup wizard: the member count so far out of the last index, and whether
    // its Cancel was pressed. Without them nothing shows and nothing cancels.
    std::function<void(int position, int maximum)> OnProgress;
    std::function<bool()> IsCancelled;
    // When set, a copy of the reply is written to this file (a failure to write it is ignored).
    QString ReplyCopyFile;

    // Sends the request for the file's site code and stores the reply. Failed with the exchange's error when
    // the service gave no list.
    TMasterListResult DownloadMasterList();
    // The members, then the acceptance, seed and national rankings of a reply, in that order.
    TMasterListResult StoreMasterList(const TXZJSync& reply);
    // Each ranking line's rank into the column of the kind, for the player of its player ID.
    TMasterListResult StorePlayerRankingColumn(const TOrvaneXml& reply, TXMLNode* list, int kind);
    // Each ranking line as an entry of the category of that name, made first when the database has none.
    TMasterListResult StoreRankingCategoryEntries(const TOrvaneXml& reply, TXMLNode* list,
                                                  const TMasterListCategory& category);
    // The lines of each country group (its ID attribute is the country code; a group without one is left
    // out) as the national ranking and ranking country of their players.
    TMasterListResult StoreNationalRankings(const TOrvaneXml& reply, TXMLNode* group);
    // The tournament's ranking categories that the player database does not have by name.
    void InitMasterListRankingCategories();

    const QString& ErrorText() const { return FErrorText; }

  private:
    TMasterListResult StoreMembers(const TXZJSync& reply, TXMLNode* result);
    // The ID of the category of that name, made when missing.
    int RankingCategoryID(const TMasterListCategory& category);
    bool Cancelled() const { return IsCancelled && IsCancelled(); }
    TMasterListResult Fail(const QString& text);

    TDBConnection& FConnection;
    QString FErrorText;
};
