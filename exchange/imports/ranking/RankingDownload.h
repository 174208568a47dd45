#pragma once
// The ranking downloaded from the online service, written into the tournament: which ranking category a
// downloaded category node stands for, the organisations' rules for the player fields a ranked row writes
// (a table, one rule per group of organisations), the reset before a download, the recent-form pass of the
// recent-form ranking, and the whole write in one import transaction. The reply is read through the
// envelope that holds it; nothing here talks to the service.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TOrvaneXml;
class TXMLNode;
class TPlayer;
class TPlayerLevel;
class TParaClass;
class TRankingCategory;

// The ranking codes the service gives the BWF junior ranking and the recent-form ranking (compared
// ignoring case).
inline constexpr const char* JuniorRankingCode = "69898A9D-BF33-4749-B1BA-5B80A71DD630";
inline constexpr const char* RecentFormRankingCode = "D00FDFC1-B1AB-403F-8478-80BBA94D9565";
bool IsJuniorRankingCode(const QString& code);
bool IsRecentFormRankingCode(const QString& code);

// "%d-%d (%s)": year, week and the publication date as "dd MMM yy".
QString PublicationCaption(const TOrvaneXml& reply, TXMLNode* publication);

// A game type of 0 becomes singles (1) for organisation -27, for a tournament without doubles ranking when
// both ages are 0, and for one without junior doubles ranking when the maximum age is at most 21.
int DefaultRankingGameType(int gameType, int minAge, int maxAge);

// What a category node of the download describes.
struct TDownloadedCategory {
    int Gender = 0;
    int GameType = 0;
    int MinAge = 0;
    int MaxAge = 0;
    int LevelID = 0;
    int ParaClassID = 0;
    TPlayerLevel* Level = nullptr;
    TParaClass* ParaClass = nullptr;
};

// Reads the node's gender, game type (defaulted), ages, level and para class of the tournament.
TDownloadedCategory ReadDownloadedCategory(const TOrvaneXml& reply, TXMLNode* node);
// The tournament's category for the download's reset: found with the ages normalised.
TRankingCategory* MatchingRankingCategory(const TDownloadedCategory& category);
// The organisations' own mapping of genders, game types and ages before the category is looked up.
void AdjustDownloadedCategory(TDownloadedCategory& category);
// The category with exactly these values; in badminton a junior category also under the age below and
// without minimum age, a senior one also without maximum age.
TRankingCategory* FindDownloadedCategory(const TDownloadedCategory& category);

// One ranked row of a category node, with the players it names (P2 may be missing).
struct TDownloadedRank {
    TDownloadedCategory Category;
    TPlayer* P1 = nullptr;
    TPlayer* P2 = nullptr;
    int Rank = 0;
    double Points = 0;
    int ProtectedRank = 0;
    bool JuniorRanking = false; // the BWF junior ranking is being downloaded
};

// The player fields that the organisations write from a ranked row when the tournament keeps no ranking
// categories. Write changes the players' fields and tells whether P2 was written.
struct TOrganizationRankingRule {
    std::vector<int> Organizations;
    bool (*Write)(const TDownloadedRank& row);
};
const std::vector<TOrganizationRankingRule>& OrganizationRankingRules();
// Applies the organisation's rule (nothing for an organisation without one); true when P2 was written.
bool ApplyOrganizationRankingRule(int organization, const TDownloadedRank& row);

// The lines of the download's step list: the reset (when asked), then the name of each category node.
QStringList DownloadStepLines(const TOrvaneXml& reply, TXMLNode* result, bool reset);

struct TRankingDownload {
    const TOrvaneXml* Reply = nullptr;
    TXMLNode* Result = nullptr; // the reply's result group, holding the category nodes
    QString RankingCode;
    bool Reset = true;
    QList<TPlayer*> Players;
};

// How the download shows its work: a step line busy or done, the current and the total progress.
struct TDownloadFeedback {
    std::function<void(int line, bool done)> Mark;
    std::function<void(int position, int maximum)> Current;
    std::function<void(int position)> Total;
};

// Writes the downloaded ranking (or, for the recent-form ranking, the entries' recent form) in one import
// transaction. False when the writing failed: nothing was written and the user was told.
bool WriteDownloadedRanking(const TRankingDownload& download, const TDownloadFeedback& feedback = {});
