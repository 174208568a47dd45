#pragma once
// A federation tournament as the tournament and entry-list imports use it, read either from the service's
// tournament package or from the e-mailed Tournament file. Both sources are read into these records first,
// so that one set of import rules serves both; what differs between the sources (the prize money, the end
// date, how absent values read) is settled by the two readers.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <vector>

class TContract;
class TXMLNode;

// The federation editions by number, as Edition() gives them.
namespace qvf_editions {
constexpr int KProfessional = 1;
constexpr int KJuniors = 2;
constexpr int KSeniors = 6;
constexpr int KWheelchair = 7;
constexpr int KBeach = 8;
} // namespace qvf_editions

struct TQVFDrawSheet {
    int AgeCategoryId = 0;
    int ClassificationId = 0;
    int DrawsizeFrom = 0;
    int DrawsizeTo = 0;
    int MatchScoringFormatId = 0;
    int MatchTypeId = 0;
    int PlayerTypeId = 0;
    int StructureId = 0;
    int WheelchairDrawTypeId = 0;
    TDateTime StartDate = 0; // 0 when absent
    TDateTime EndDate = 0;
};

struct TQVFTournamentDetail {
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    std::vector<TQVFDrawSheet> DrawSheets;
};

// One ranking list a rule names for acceptance or for seeding.
struct TQVFRankingList {
    int TennisBodyId = 0;
    int PlayerTypeId = 0;
    int AgeCategoryId = 0;
    int RankCategoryId = 0;
    int TennisCategoryId = 0;
    TDateTime RankDate = 0;
};

struct TQVFRankingRule {
    int MatchTypeId = 0;
    std::vector<TQVFRankingList> EntryRankings;
    std::vector<TQVFRankingList> SeedingRankings;
};

struct TQVFOfficial {
    bool Present = false;
    QString GivenName;
    QString FamilyName;
    QString OnsiteTelephoneNumber;
    QString EmailAddress;
};

struct TQVFEntryPlayer {
    QString PlayerId;
    int NationalRank = 0;
    QString NationalRankCountryCode;
    int ProtectedRank = 0;
    bool ProtectedRankUsedFlag = false;
    TDateTime WithdrawalDate = 0;
    QString WithdrawalReasonCode;
    bool HasWorldRating = false;
    double WorldRating = 0;
};

struct TQVFEntry {
    int Position = 0;
    int SectionId = 0;
    int SpecialCategoryId = 0;
    int StatusId = 0;
    std::vector<TQVFEntryPlayer> Players;
};

struct TQVFEntryList {
    int MatchTypeId = 0;
    int PlayerTypeId = 0;
    int AgeCategoryId = 0;
    int WheelchairDrawTypeId = 0;
    std::vector<TQVFEntry> Entries;
};

struct TQVFTournament {
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    int TournamentCategoryId = 0;
    int TournamentEntryCategoryId = 0;
    int TennisCategoryId = 0;
    int CalendarYear = 0;
    int RegionId = 0;
    int PrizeMoneyCurrencyTypeId = 0;
    // Whole currency units, already rounded or cut as the source asks.
    int PrizeMoney = 0;
    bool HospitalityPaidFlag = false;
    QString Location;
    QString CountryCode;
    QString ProviderTournamentId;
    QString MediaName;
    std::vector<TQVFTournamentDetail> Details;
    std::vector<TQVFRankingRule> RankingRules;
    TQVFOfficial Director;
    TQVFOfficial Referee;
    std::vector<TQVFEntryList> EntryLists;
};

// A player the package describes.
struct TQVFPackagePlayer {
    QString ProviderPlayerId;
    QString FamilyName;
    QString GivenName;
    int GenderId = 0;
    TDateTime BirthDate = 0; // 0 when absent
    QString NationalityCountryCode;
};

struct TQVFPackage {
    std::vector<TQVFTournament> Tournaments;
    std::vector<TQVFPackagePlayer> Players;
};

// A date and time of the service taken as UTC; 0 for a text that is no date.
TDateTime QVFServiceDate(const QString& text);
// The prize money of the service: the decimal read as a number, rounded to the nearest whole unit with
// halves to the even neighbour.
int QVFServicePrizeMoney(const QString& decimal);
// The prize money of the e-mailed file: the text up to its first "." read as a whole number, 0 when it is none.
int QVFFilePrizeMoney(const QString& text);
// A date of the e-mailed file, written "yyyy-mm-dd" and read by character position; 0 when the element is
// missing, a part is 0 or the parts make no date.
TDateTime QVFFileDate(const TXMLNode* parent, const QString& name);

// The service's GetTournament reply (a TournamentPackageDataContract).
TQVFPackage ReadQVFPackage(const TContract& package);
// One TournamentDataContractV1 element of the e-mailed Tournament file: of its details only the first.
TQVFTournament ReadQVFFileTournament(const TXMLNode* tournament);
// One player element of the file's Players.
TQVFPackagePlayer ReadQVFFilePlayer(const TXMLNode* player);
