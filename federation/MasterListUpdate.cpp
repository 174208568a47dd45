/*
 * Copies a player's row from the second database connection into the tournament's player, and
 * loads his rating and ranking entries from the same database. UpdatePlayerFromMasterList first
 * settles which row is his, then overwrites his fields by edition, and for some editions hands
 * over to LoadPlayerRankingsFromPlayerDB. Ranking lists are tied to tournament categories by
 * TournamentCategoryOf, which RankingListsWithoutCategory also uses, so both agree on which lists
 * are taken. Two callbacks, for matching juniors and for the progress window, are kept as shared
 * state and do nothing until they are registered.
 */
#include "federation/MasterListUpdate.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"

#include <utility>

namespace {
// The rows of players whose column equals the value.
void SelectPlayers(TDBQuery& q, const char* column, const QString& value)
{
    // Only the value is bound as a parameter. The column name becomes part of the SQL text, so it
    // must be a fixed name from the code and not input.
    q.SetSQL(QStringLiteral("select * from players where %1 = :value").arg(QLatin1String(column)));
    q.Parameters().ParamByName(QStringLiteral("value")).SetAsString(value);
    q.Open();
}

// These four readers return 0, false or empty text for a column the query does not have, because
// the columns differ between player databases or queries. A caller that assigns the result
// directly therefore clears the player's field when the column is absent.
int Int(TDBQuery& q, const char* column)
{
    TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsInteger() : 0;
}
bool Bool(TDBQuery& q, const char* column)
{
    TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsBoolean() : false;
}
QString Text(TDBQuery& q, const char* column)
{
    TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}
Currency Money(TDBQuery& q, const char* column)
{
    TDBField* f = q.FindField(QLatin1String(column));
    return f ? f->AsCurrency() : Currency();
}

// The list's value, unless the list has none: then the field keeps its own.
void TakeGiven(QString& field, const QString& value)
{
    // A value of blanks alone counts as none; any other value is stored untrimmed.
    if (!value.trimmed().isEmpty())
        field = value;
}

// The country of the code, kept as it was when the code is empty.
void SetCountry(TCountry*& field, const QString& code, TCountry* (TCountries::*find)(const QString&) const)
{
    if (code.trimmed().isEmpty())
        return;
    // The lookup is passed as a member function pointer because the editions read the code in
    // different ways. Its result replaces the field even when the lookup finds no country.
    field = (::Tournament->Countries.get()->*find)(code);
}

// The tournament's category of a ranking category of the player database: the one of its name, else the one
// that ranks the same players (the federation names its juniors' lists "BS 18" where the beach edition's own
// category is "BS18"). None when the tournament has no such category.
TRankingCategory* TournamentCategoryOf(const QString& name, int gender, int gameType, int minAge, int maxAge)
{
    TRankingCategories& categories = *::Tournament->RankingCategories;
    if (TRankingCategory* named = categories.ItemByName(name.trimmed()))
        return named;
    // A row that says nothing of whom it ranks is known by its name alone.
    if (gender == 0 || gameType == 0)
        return nullptr;
    return categories.FindCategoryExact(gender, gameType, minAge, maxAge, 0, 0, nullptr, nullptr);
}

// The query must return name, gender, gametype, minage and maxage under exactly these names. If
// gender or gametype is absent it reads as 0, and the match then rests on the name alone.
TRankingCategory* TournamentCategoryOf(TDBQuery& q)
{
    return TournamentCategoryOf(Text(q, "name"), Int(q, "gender"), Int(q, "gametype"), Int(q, "minage"),
                                Int(q, "maxage"));
}

// The static inside the function is created on first use, so a callback can be registered during
// start-up whatever the order in which the source files are initialised.
TJuniorMatcher& JuniorMatcher()
{
    static TJuniorMatcher matcher;
    return matcher;
}
TImportProgressVisibility& ProgressVisibility()
{
    static TImportProgressVisibility visibility;
    return visibility;
}

// A player with ID 0 has not been stored yet. The loaders call this before they save records that
// belong to him.
void EnsureStored(TPlayer* player)
{
    if (player->ID() == 0)
        player->Save();
}
} // namespace

TJuniorMatcher SetJuniorMatcher(TJuniorMatcher matcher)
{
    // Handing back the previous matcher lets a caller install its own for a while and restore the
    // old one afterwards.
    return std::exchange(JuniorMatcher(), std::move(matcher));
}

TImportProgressVisibility SetImportProgressVisibility(TImportProgressVisibility visibility)
{
    return std::exchange(ProgressVisibility(), std::move(visibility));
}

void ShowImportProgress(bool visible)
{
    if (ProgressVisibility())
        ProgressVisibility()(visible);
}

void UpdatePlayerFromMasterList(TPlayer* player)
{
    if (!player || !DM || !DM->ADOConnection2.Connected())
        return;
    TDBConnection* connection = &DM->ADOConnection2;
    // Without a member ID the player is looked up by his federation player ID. The member ID is
    // taken only from a single hit, since two or more rows would leave open which one is his. If
    // there is still no member ID after that, nothing else is changed.
    if (player->FMemberID.trimmed().isEmpty()) {
        const QString foreignID = player->FForeignID.trimmed();
        if (!foreignID.isEmpty()) {
            TDBQuery byPlayerID(connection);
            SelectPlayers(byPlayerID, "playerid", foreignID);
            if (byPlayerID.RecordCount() == 1)
                player->SetMemberID(Text(byPlayerID, "memberid"));
        }
        if (player->FMemberID.trimmed().isEmpty())
            return;
    }
    TDBQuery q(connection);
    SelectPlayers(q, "memberid", player->FMemberID);
    if (q.IsEmpty() && Edition() == 2) {
        // A junior the master list does not know by his member id is tied to a member by the user.
        if (!JuniorMatcher())
            return;
        const TMasterListMatch match = JuniorMatcher()(player);
        if (match.MemberID.trimmed().isEmpty())
            return;
        // The query object is used again for the chosen member, so the first, empty result is
        // closed before new SQL is set.
        q.Close();
        SelectPlayers(q, "memberid", match.MemberID);
    }
    // Up to here at most the member ID has been filled in. From here on the row overwrites the
    // player's data.
    if (q.IsEmpty())
        return;
    q.First();
    player->SetName(Text(q, "name"));
    player->SetFirstName(Text(q, "firstname"));
    // After a junior match this replaces the unknown member ID with the chosen member's, so the
    // next update finds the row directly.
    player->SetMemberID(Text(q, "memberid"));
    // A date of birth that reads as 0 means none is given, and the player keeps the one he has.
    if (q.FieldByName(QLatin1String("dob")).AsFloat() != 0)
        player->SetDateOfBirth(q.FieldByName(QLatin1String("dob")).AsDateTime());
    // Must be set before the edition switch, because LoadPlayerRankingsFromPlayerDB looks the
    // entries up by this ID.
    player->FForeignID = Text(q, "playerid");

    const int edition = Edition();
    switch (edition) {
    case 1:
        SetCountry(player->FCountry, Text(q, "country"), &TCountries::FindISOCode);
        player->FRanking1 = Int(q, "ranking1");
        player->FRanking2 = Int(q, "ranking2");
        player->FProRanking1 = Int(q, "proranking1");
        player->FProRanking2 = Int(q, "proranking2");
        // The 7-day rankings are filled from the same columns as the rankings above, so both sets
        // are equal after an update.
        player->FRankingSi7Day = Int(q, "ranking1");
        player->FRankingDo7Day = Int(q, "ranking2");
        player->FProRankingSi7Day = Int(q, "proranking1");
        player->FProRankingDo7Day = Int(q, "proranking2");
        player->FAcceptRanking = Int(q, "acceptranking");
        player->FAcceptProRanking = Int(q, "acceptproranking");
        // Unlike the nationality, the ranking country has no guard for an empty code: whatever the
        // lookup returns replaces the old value.
        player->FRankingCountry = ::Tournament->Countries->FindISOCode(Text(q, "rankingcountry"));
        player->FNationalRanking = Int(q, "nationalranking");
        break;
    case 2:
        SetCountry(player->FCountry, Text(q, "country"), &TCountries::FindISOCode);
        player->FSeedRankingJunior = Int(q, "qvf18ranking");
        player->FSeedRankingPro = Int(q, "proranking1");
        player->FAcceptRankingJunior = Int(q, "qvf18acceptranking");
        player->FAcceptRankingPro = Int(q, "acceptproranking");
        player->FRankingCountry = ::Tournament->Countries->FindISOCode(Text(q, "rankingcountry"));
        player->FAcceptNationalRanking = Int(q, "nationalranking");
        break;
    case 5:
        // Edition 5 looks the nationality up with FindCode and the ranking country with
        // FindOrvaneCode, where the other editions use FindISOCode.
        SetCountry(player->FCountry, Text(q, "country"), &TCountries::FindCode);
        player->FSeedRankingJunior14 = Int(q, "vdr14seedranking");
        player->FSeedRankingJunior16 = Int(q, "vdr16seedranking");
        player->FAcceptRankingJunior14 = Int(q, "vdr14acceptranking");
        player->FAcceptRankingJunior16 = Int(q, "vdr16acceptranking");
        player->FHasOLAccount = Bool(q, "hasolaccount");
        player->FRankingCountry = ::Tournament->Countries->FindOrvaneCode(Text(q, "rankingcountry"));
        player->FNationalRanking = Int(q, "nationalranking");
        break;
    case 6:
        SetCountry(player->FCountry, Text(q, "country"), &TCountries::FindISOCode);
        player->FPlaysPreviousWeek = Bool(q, "playedpreviousweek");
        // For a player with ID 0 this call also saves him, before the flags, fees and fines below
        // are filled in. Those still need a save by the caller.
        LoadPlayerRankingsFromPlayerDB(player);
        break;
    case 7:
        SetCountry(player->FCountry, Text(q, "country"), &TCountries::FindISOCode);
        player->FQuadPlayer = Bool(q, "quadplayer");
        player->FParaClassificationCode = Text(q, "paraclass");
        LoadPlayerRankingsFromPlayerDB(player);
        break;
    // Edition 8 takes only the ranking entries here and leaves nationality and ranking country as
    // they were.
    case 8:
        LoadPlayerRankingsFromPlayerDB(player);
        break;
    default:
        break;
    }
    // These fields are taken in every edition and assigned without a check, so an empty or absent
    // column resets the player's value.
    player->FQVFIDObtained = Bool(q, "qvfidobtained");
    player->FConcurrency = Text(q, "concurrency");
    player->FQVFIDFee = Money(q, "onsiteiosfee");
    player->FHistoricFines = Money(q, "historicfines");
    player->FUSD500Fines = Money(q, "usd500fines");
    player->FCurrentYearFines = Money(q, "currentyearfines");
    player->FTotalAmountDue = Money(q, "totalamountdue");
    player->FMinimumPayment = Money(q, "minimumpayment");
    // A list without contact data (the online master list has none) must not wipe what the player gave.
    TakeGiven(player->FPhone, Text(q, "phonehome"));
    TakeGiven(player->FMobile, Text(q, "mobile"));
    TakeGiven(player->FEmail, Text(q, "email"));
    player->FSuspended = Bool(q, "suspended");
    player->FSanctioned = Bool(q, "sanctioned");
    player->FAgeFlag = Bool(q, "ageflag");
    player->FMemberShipCompleted = Bool(q, "membershipcompleted");
    player->FWCSinglesMain = Int(q, "wcsinglesmain");
    player->FWCSinglesQual = Int(q, "wcsinglesqual");
    player->FWCDoublesMain = Int(q, "wcdoublesmain");
    player->FWCDoublesQual = Int(q, "wcdoublesqual");
    player->FWCUsageAllowanceSingles = Int(q, "wcusageallowancesingles");
    player->FWCUsageAllowanceDoubles = Int(q, "wcusageallowancedoubles");
    // Set only when a row was found; each early return above leaves the flag as it was.
    player->FValidated = true;
}

void LoadPlayerRatingFromPlayerDB(TPlayer* player)
{
    if (!player || !DM || !DM->ADOConnection2.Connected())
        return;
    // An empty id would match every row the import wrote without one.
    if (player->FForeignID.trimmed().isEmpty())
        return;
    // Runs before the query, so a new player is stored even when no rating row turns up.
    EnsureStored(player);
    TDBQuery q(&DM->ADOConnection2);
    q.SetSQL(QStringLiteral("select * from playerqvr where playerid = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsString(player->FForeignID);
    q.Open();
    if (q.IsEmpty())
        return;
    // An existing rating record is reused, so loading again updates it. When no row was found, the
    // return above keeps the old record and its points.
    if (!player->FTPlayerQVR) {
        player->FTPlayerQVR = std::make_unique<TPlayerQVR>();
        player->FTPlayerQVR->SetPlayer(player);
    }
    q.First();
    player->FTPlayerQVR->FQVRSinglesPoints = q.FieldByName(QLatin1String("singlespoints")).AsFloat();
    player->FTPlayerQVR->FQVRDoublesPoints = q.FieldByName(QLatin1String("doublespoints")).AsFloat();
    player->FTPlayerQVR->Save();
}

void LoadPlayerRankingsFromPlayerDB(TPlayer* player)
{
    if (!player || !DM || !DM->ADOConnection2.Connected())
        return;
    if (player->FForeignID.trimmed().isEmpty())
        return;
    EnsureStored(player);
    TDBQuery q(&DM->ADOConnection2);
    // The aliases supply the column names TournamentCategoryOf reads, and name, gender and the
    // ages come from the joined category, not from the entry.
    q.SetSQL(QStringLiteral("select rankingcategory.name as name, rankingcategory.gender as gender, "
                            "rankingcategory.gametype as gametype, rankingcategory.minage as minage, "
                            "rankingcategory.maxage as maxage, rankingentry.rank as rank, rankingentry.points as "
                            "points from rankingentry left join rankingcategory on rankingentry.rankingcategory = "
                            "rankingcategory.id where playerid = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsString(player->FForeignID);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TRankingCategory* category = TournamentCategoryOf(q);
        if (!category)
            continue;
        // Looking for an existing entry first keeps one entry per category when the rankings are
        // loaded again. If two lists lead to the same tournament category, the row read last sets
        // rank and points. Entries whose list has gone from the database are not removed.
        TRankingEntry* entry = player->FRankingEntries->FindCategory(category);
        if (!entry) {
            entry = ::Tournament->RankingEntries->Add();
            entry->SetRankingCategory(category);
            entry->SetPlayer(player);
        }
        entry->FRank = Int(q, "rank");
        entry->FPoints = q.FieldByName(QLatin1String("points")).AsFloat();
        entry->Save();
    }
}

QStringList RankingListsWithoutCategory()
{
    QStringList names;
    if (!::Tournament || !DM || !DM->ADOConnection2.Connected())
        return names;
    TDBQuery q(&DM->ADOConnection2);
    // The subselect leaves out lists that rank nobody, since a missing category loses no data for
    // them.
    q.SetSQL(QStringLiteral("select name, gender, gametype, minage, maxage from rankingcategory where id in "
                            "(select rankingcategory from rankingentry) order by id"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (!TournamentCategoryOf(q))
            names << Text(q, "name");
    return names;
}
