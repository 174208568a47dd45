/*
 * Sets up a tournament for its sport: the number of sets, the default score, and which standing
 * rules and statistics columns are offered under which captions. SportSetup gathers these as plain
 * data from the sport, tournament type and organisation, and TTournament::InitSport writes them
 * into the tournament, finding each ID in the Rules and Stats catalogues. Those catalogues must be
 * filled and FOrganization set before InitSport runs. InitEntryStatus is a separate step that
 * reads the FSport stored by InitSport, so it belongs after it.
 */
#include "model/core/SportInit.h"

#include "model/draws/StandingRules.h"
#include "model/finance/Summaries.h"
#include "model/core/Tournament.h"
#include "platform/system/Services.h"

namespace {

// Rule captions of the sports that count games and points instead of sets and games.
const QList<QPair<int, QString>> kGamePointRules = {
    {2, "Game Difference"}, {3, "Point Difference"}, {6, "Relative Game Difference"}, {7, "Relative Point Difference"}};
// The same, with the two "for" rules.
const QList<QPair<int, QString>> kGamePointForRules = {
    {2, "Game Difference"},           {3, "Point Difference"}, {6, "Relative Game Difference"},
    {7, "Relative Point Difference"}, {17, "Games For"},       {4, "Points For"}};
// Individual draws count games and points in columns 51 and 52, leagues in 54 and 55, hence two
// lists; the wrong one would rename columns that are not shown.
const QList<QPair<int, QString>> kGamePointColumns = {{51, "Games"}, {52, "Points"}};
const QList<QPair<int, QString>> kGamePointLeagueColumns = {{54, "Games"}, {55, "Points"}};

// The rules every league of a racquet sport starts with.
const QList<int> kLeagueRules = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10, 19};

bool WinsOrganization(int organization)
{
    switch (organization) {
    case 17:
    case 26:
    case 84:
    case 104:
    case 126:
    case 131:
        return true;
    default:
        return false;
    }
}

// For a type other than the two tested here the ID lists stay empty, and InitSport then offers no
// rules or columns. The helpers for the other racquet sports, darts and judo work the same way.
void TennisLists(TSportSetup& s, TTournamentType type, int organization)
{
    if (type == ttRacquet) {
        s.RuleIDs = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26};
        // 104 must be tested first because WinsOrganization accepts it too. So 104 gets columns 3,
        // 2, 51, 52, 21, 22; organisation 17 gets 4, 3, 21, 22; and one in neither group, such as
        // 5, gets 3, 2, 51, 52.
        if (organization == 104)
            s.StatIDs = {3, 2, 51, 52, 21, 22};
        else if (WinsOrganization(organization))
            s.StatIDs = {4, 3, 21, 22};
        else
            s.StatIDs = {3, 2, 51, 52};
        if (WinsOrganization(organization))
            s.StatCaptions = {{4, "Wins"}};
    } else if (type == ttRacquetLeague) {
        s.RuleIDs = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10, 19, 21, 13, 14, 22, 15};
        s.StatIDs = {3, 4, 5, 6, 2, 53};
        // Columns are appended in the order they are to stand: for 17 and 28 the list ends in 53,
        // 54, 21, 55, 22, for others in 53, 54, 55.
        if (organization == 17 || organization == 28)
            s.StatIDs << 54 << 21 << 55 << 22;
        else
            s.StatIDs << 54 << 55;
    }
}

void SquashLists(TSportSetup& s, TTournamentType type)
{
    if (type == ttRacquet) {
        s.RuleIDs = {1, 2, 3, 4, 17, 5, 6, 7, 16, 18, 15, 10, 19};
        s.StatIDs = {2, 3, 51, 52};
        s.RuleCaptions = kGamePointForRules;
        s.StatCaptions = kGamePointColumns;
    } else if (type == ttRacquetLeague) {
        s.RuleIDs = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10};
        s.StatIDs = {2, 3, 4, 5, 6, 53, 54, 55};
        s.RuleCaptions = kGamePointForRules;
        s.StatCaptions = kGamePointLeagueColumns;
    }
}

// Badminton, Pickleball and Speedminton share their individual draws; their leagues differ a little.
void ShuttleLists(TSportSetup& s, TSport sport, TTournamentType type)
{
    if (type == ttRacquet) {
        s.RuleIDs = {1, 2, 3, 5, 6, 7, 15, 10};
        s.StatIDs = {2, 3, 51, 52};
        s.RuleCaptions = kGamePointRules;
        s.StatCaptions = kGamePointColumns;
    } else if (type == ttRacquetLeague) {
        s.RuleIDs = kLeagueRules;
        // Speedminton leagues go without rule 15 and columns 4, 5 and 6. The append below changes
        // only this setup's copy, not kLeagueRules.
        if (sport == spSpeedminton) {
            s.StatIDs = {2, 3, 53, 54, 55};
        } else {
            s.RuleIDs << 15;
            s.StatIDs = {3, 4, 5, 6, 2, 53, 54, 55};
        }
        s.RuleCaptions = kGamePointForRules;
        s.StatCaptions = kGamePointLeagueColumns;
    }
}

void TableTennisLists(TSportSetup& s, TTournamentType type)
{
    // Table tennis offers rule 4 but not rule 17 in both types, so neither of the shared caption
    // lists fits and it has its own.
    const QList<QPair<int, QString>> rules = {{2, "Game Difference"},
                                              {3, "Point Difference"},
                                              {4, "Points For"},
                                              {6, "Relative Game Difference"},
                                              {7, "Relative Point Difference"}};
    if (type == ttRacquet) {
        s.RuleIDs = {1, 2, 3, 4, 5, 6, 7, 15};
        s.StatIDs = {2, 3, 51, 52};
        s.RuleCaptions = rules;
        s.StatCaptions = kGamePointColumns;
    } else if (type == ttRacquetLeague) {
        s.RuleIDs = {1, 11, 2, 3, 4, 5, 12, 6, 7, 16, 18, 19};
        s.StatIDs = {2, 3, 53, 54, 55};
        s.RuleCaptions = rules;
        s.StatCaptions = kGamePointLeagueColumns;
    }
}

// Darts and judo.
void DuelLists(TSportSetup& s, TSport sport, TTournamentType type)
{
    if (type == ttRacquet) {
        s.RuleIDs = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14};
        // Legs are column 52 in an individual draw but 53 in a league, so the caption follows the
        // type. Judo renames nothing and shows column 9 where darts has 51 and 52.
        if (sport == spDarts) {
            s.StatIDs = {2, 3, 51, 52};
            s.StatCaptions = {{52, "Legs"}};
        } else {
            s.StatIDs = {2, 3, 9};
        }
    } else if (type == ttRacquetLeague) {
        s.RuleIDs = kLeagueRules;
        s.StatIDs = {2, 3, 4, 5, 6, 53};
        if (sport == spDarts)
            s.StatCaptions = {{53, "Legs"}};
    }
}

} // namespace

// Works out the setup without touching a tournament. The order of RuleIDs and StatIDs matters,
// because InitSport fills its lists in that order; an ID without a caption here keeps its
// catalogue caption. The organisation counts only for tennis and padel, and the team sports ignore
// the tournament type.
TSportSetup SportSetup(TSport sport, TTournamentType tournamentType, int organization)
{
    TSportSetup s;
    s.Known = true;
    switch (sport) {
    case spTennis:
    case spPadel:
        s.PointsName = QStringLiteral("Games");
        s.NumSets = 3;
        s.DefaultScore = 6;
        TennisLists(s, tournamentType, organization);
        break;
    case spSquash:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 5;
        s.DefaultScore = 11;
        SquashLists(s, tournamentType);
        break;
    case spBadminton:
    case spPickleball:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 3;
        // A pickleball game is played to 11, a badminton game to 21.
        s.DefaultScore = sport == spPickleball ? 11 : 21;
        ShuttleLists(s, sport, tournamentType);
        break;
    case spSpeedminton:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 5;
        s.DefaultScore = 16;
        ShuttleLists(s, sport, tournamentType);
        break;
    case spTableTennis:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 7;
        s.DefaultScore = 11;
        TableTennisLists(s, tournamentType);
        break;
    case spDarts:
        s.PointsName = QStringLiteral("Legs");
        s.NumSets = 5;
        s.DefaultScore = 6;
        DuelLists(s, sport, tournamentType);
        break;
    case spJudo:
        // Judo has no word of its own for a scoring unit: the previous sport's stays.
        s.NumSets = 1;
        s.DefaultScore = 10;
        DuelLists(s, sport, tournamentType);
        break;
    case spVolleyball:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 5;
        s.DefaultScore = 0;
        s.RuleIDs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 16};
        s.StatIDs = {2, 3, 4, 6, 51, 13, 52, 14};
        s.RuleCaptions = {{3, "Point Difference"},
                          {4, "Points For"},
                          {7, "Relative Point Difference"},
                          {9, "Point Ratio"},
                          {24, "Relative Point Ratio"}};
        s.StatCaptions = {{9, "P+"}, {10, "P-"}, {14, "PRatio"}, {52, "Points"}};
        break;
    case spSoccer:
    case spHockey:
    case spHandball:
    case spKorfball:
        s.PointsName = QStringLiteral("Goals");
        s.NumSets = 1;
        s.DefaultScore = 0;
        s.Show0_0 = true;
        s.RuleIDs = {1, 3, 4, 5, 7, 9, 16};
        s.StatIDs = {2, 3, 4, 5, 6, 52};
        s.RuleCaptions = {{3, "Goal Difference"}, {4, "Goals For"}, {7, "Relative Goal Difference"}, {9, "Goal Ratio"}};
        s.StatCaptions = {{52, "Goals"}};
        break;
    case spBasketball:
        s.PointsName = QStringLiteral("Points");
        s.NumSets = 1;
        s.DefaultScore = 0;
        s.Show0_0 = true;
        s.RuleIDs = {1, 3, 4, 5, 7, 9, 24};
        s.StatIDs = {2, 3, 4, 5, 6, 52};
        s.RuleCaptions = {{3, "Point Difference"},
                          {4, "Points For"},
                          {7, "Relative Point Difference"},
                          {9, "Point Ratio"},
                          {24, "Relative Point Ratio"}};
        s.StatCaptions = {{9, "P+"}, {10, "P-"}, {52, "Points"}};
        break;
    default:
        // Taking Known back tells InitSport to leave the other values unused and show its message.
        s.Known = false;
        break;
    }
    return s;
}

QList<int> SwissStatIDs()
{
    return {3, 4, 23, 51, 52};
}

namespace {

// The statuses badminton adds to both the main draw and qualifying.
const QList<int> kBadmintonStatusCodes = {escPromotedToMainDraw,     escSubstitution, escPromotedFromReserves,
                                          escPromotedFromQualifying, escDidNotShow,   escForcedWithdrawal,
                                          escSeedWithdrawalMove};

} // namespace

QList<int> MainStatusCodes(TSport sport)
{
    QList<int> codes = {escNone, escWildCard, escLuckyLoser, escQualifier, escDisqualified, escWithdrawn};
    if (sport == spTennis || sport == spPadel)
        codes << escDirectAcceptance << escProtectedRanking << escSpecialExempt << escAlternate;
    else if (sport == spSquash)
        codes << escAlternate;
    else if (sport == spBadminton)
        codes << kBadmintonStatusCodes;
    return codes;
}

// Differs from the main draw in two places: tennis and padel have escQualifyingAcceptance instead
// of escDirectAcceptance, and squash adds nothing, so it has escAlternate in the main draw only.
QList<int> QualStatusCodes(TSport sport)
{
    QList<int> codes = {escNone, escWildCard, escLuckyLoser, escQualifier, escDisqualified, escWithdrawn};
    if (sport == spTennis || sport == spPadel)
        codes << escQualifyingAcceptance << escProtectedRanking << escSpecialExempt << escAlternate;
    else if (sport == spBadminton)
        codes << kBadmintonStatusCodes;
    return codes;
}

namespace {

// Sports rename some rules and columns. Every sport starts again from the catalogue captions, so that a
// caption one sport gave does not stay with the next sport, which does not set it.
void RestoreCatalogueCaptions(TTournament& tournament)
{
    // After soccer, for example, rule 3 reads "Goal Difference"; tennis gives it no caption, so
    // without this loop the word would stay. An empty catalogue caption is not copied, so a rule
    // without one keeps its text instead of going blank.
    for (TRule* rule : *tournament.Rules) {
        const QString caption = DefaultRuleCaption(rule->FRuleID);
        if (!caption.isEmpty())
            rule->FCaption = caption;
    }
    for (TStat* stat : *tournament.Stats) {
        const QString caption = DefaultStatCaption(stat->FStatID);
        if (!caption.isEmpty())
            stat->FCaption = caption;
    }
}

} // namespace

void TTournament::InitSport(TSport aSport, TTournamentType tournamentType)
{
    FSport = aSport;
    RuleList->Clear();
    StatList->Clear();
    SwissStatList->Clear();
    // Must run before the captions of the new sport are set below, or it would undo them.
    RestoreCatalogueCaptions(*this);
    // The organisation is read at this point, so a later change of it reaches the tennis and padel
    // lists only when InitSport runs again.
    const TSportSetup setup = SportSetup(aSport, tournamentType, FOrganization);
    if (setup.Known) {
        if (setup.PointsName)
            PointsName = *setup.PointsName;
        NumSets = setup.NumSets;
        DefaultScore = setup.DefaultScore;
        // Only switched on: a sport without the flag leaves FShow0_0 as it is.
        if (setup.Show0_0)
            FShow0_0 = true;
        // An ID missing from the catalogue is skipped without a message, so the list can end up
        // shorter than RuleIDs. The statistics and the two caption loops do the same.
        for (int id : setup.RuleIDs)
            if (TRule* rule = Rules->ItemByID(id))
                RuleList->Add(rule);
        for (int id : setup.StatIDs)
            if (TStat* stat = Stats->ItemByID(id))
                StatList->Add(stat);
        for (const auto& [id, caption] : setup.RuleCaptions)
            if (TRule* rule = Rules->ItemByID(id))
                rule->FCaption = caption;
        for (const auto& [id, caption] : setup.StatCaptions)
            if (TStat* stat = Stats->ItemByID(id))
                stat->FCaption = caption;
    } else {
        // By now FSport is set and the rule and statistics lists are empty, while PointsName,
        // NumSets and DefaultScore keep their former values. The method still goes on to fill the
        // Swiss columns and fire the event.
        ShowMessage(QString::fromUtf8(SportNotInitializedMessage));
    }
    for (int id : SwissStatIDs())
        if (TStat* stat = Stats->ItemByID(id))
            SwissStatList->Add(stat);
    // Fired last, so that a handler finds the lists, captions and scores of the new sport in
    // place.
    model::Fire(FOnChangeSport, this);
}

void TTournament::InitEntryStatus()
{
    // A status code is used as a position in the set. Clearing first removes what the previous
    // sport allowed, such as escAlternate in the main draw after a change from squash to soccer.
    MainStatus.reset();
    QualStatus.reset();
    for (int status : MainStatusCodes(FSport))
        MainStatus.set(size_t(status));
    for (int status : QualStatusCodes(FSport))
        QualStatus.set(size_t(status));
}
