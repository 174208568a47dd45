#pragma once
// The ranking lists of the player-database import: a reply's and a file's lists read into one form, the
// slots the lists fill by their dates, the slots each key type writes, and the writers of ranking
// columns, ranking categories, national rankings and rating numbers. The writers run inside the step's
// transaction and open none of their own.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class TContract;
class TDBConnection;
class TPlayerDBImportSink;
class TXMLNode;

struct TRankedPlayer {
    QString PlayerId;
    int Rank = 0;
    double Points = 0;
};

struct TRankingList {
    int AgeCategoryId = 0, TennisBodyId = 0, PlayerTypeId = 0, RankCategoryId = 0;
    TDateTime RankDate = 0; // the day, in UTC
    std::vector<TRankedPlayer> Players;
};

struct TNationalList {
    QString CountryCode;
    std::vector<TRankedPlayer> Players;
};

struct TRatingList {
    int PlayerTypeId = 0;
    std::vector<std::pair<QString, double>> Players; // id, rating
};

struct TRankingData {
    std::vector<TRankingList> World;
    std::vector<TNationalList> National;
    std::vector<TRatingList> Ratings;
};

// The day a date and time of a reply falls on in UTC (a text without offset is UTC); 0 for no date.
TDateTime UtcDayOf(const QString& xsDateTime);

TRankingData ReadRankingPackage(const TContract& package);
// The RankingList file's top element; points and ratings are read with "." or "," as decimal separator.
TRankingData ReadRankingFile(const TXMLNode* root);

enum TRankingSlot : int {
    rsMS_ProRanking,
    rsMS_AcceptProRanking,
    rsMD_ProRanking,
    rsMS_Ranking,
    rsMS_AcceptRanking,
    rsMD_Ranking,
    rsMD_AcceptRanking,
    rsWS_ProRanking,
    rsWS_AcceptProRanking,
    rsWD_ProRanking,
    rsWS_Ranking,
    rsWS_AcceptRanking,
    rsWD_Ranking,
    rsWD_AcceptRanking,
    rsBS18_Ranking,
    rsBS18_AcceptRanking,
    rsGS18_Ranking,
    rsGS18_AcceptRanking,
    rsCount
};
QString RankingSlotName(TRankingSlot slot);
bool IsJuniorSlot(TRankingSlot slot);

// The list each slot holds, none when no list fell on its date.
using TRankingSlots = std::array<const TRankingList*, rsCount>;
// Each list fills the slots whose date (a per-file setting chosen by its player type and tennis body) falls
// on the list's day; a later list takes the slot of an earlier one.
TRankingSlots FillRankingSlots(const std::vector<TRankingList>& lists,
                               const std::function<double(const QString&)>& readSetting);

struct TSlotWrite {
    TRankingSlot Slot;
    int Kind;            // the ranking kind, which names the column
    bool Required;       // on the service's replies
    const char* Message; // why a required slot stops the step
};
// The slots a key type writes, in order; none for the key types without ranking columns.
const std::vector<TSlotWrite>& SlotWrites(int keyType);

// The per-file setting that keeps the date of the edition's ranking categories.
QString RankingCategoryDateSetting(int edition);

class TRankingWriter {
  public:
    TRankingWriter(TDBConnection& connection, TPlayerDBImportSink& sink, std::function<void()> checkCancel);
    // The rank of every listed player (rank above 0) into the kind's column; an unknown kind writes nothing.
    void WriteColumn(const TRankingList& list, int kind);
    void WriteNational(const TNationalList& list);
    // The list as a ranking category (found by gender, game type and ages, else added) with its entries.
    void WriteCategory(const TRankingList& list, int edition, bool filePath);
    // Every rating above 0, as singles (1) or doubles (2) points.
    void WriteRatings(const TRatingList& list, int kind);

  private:
    TDBConnection& FConnection;
    TPlayerDBImportSink& FSink;
    std::function<void()> FCheckCancel;
};
