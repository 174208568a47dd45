// The element tables of the federation's results and uploads. One row per element, in the order the
// service writes them, which is not always alphabetical; names are the service's own, misspellings
// included, since the service matches them exactly.
#include "federation/FederationContractTypes.h"

#include <initializer_list>

namespace {
// Short names keep a row on one line. One is a single nested contract and Array a list of them;
// rows of these two kinds carry a fifth value, the address of the nested table. Ints is a list of
// plain numbers and has no table behind it, so its row stops at four values.
constexpr TXsdType Str = TXsdType::String, Int = TXsdType::Int, Short = TXsdType::Short, Byte = TXsdType::Byte,
                   Bool = TXsdType::Boolean, Date = TXsdType::DateTime, Dec = TXsdType::Decimal,
                   One = TXsdType::Contract, Array = TXsdType::ContractArray, Ints = TXsdType::IntArray;
// These fill the third and fourth place of a row. In XML Schema terms Opt lets the element be left
// out and Nil lets it be present without a value, so Req with Nil means it must be there but may
// be nil. All four are plain bools: Opt and Nil are both true, so a swapped pair compiles without
// complaint and changes the meaning.
constexpr bool Opt = true, Req = false, Nil = true, NoNil = false;

using TRows = std::vector<TElementType>;

// Rows that several tables carry alike stand once and are joined in where they belong, so the tables
// cannot drift apart.
TRows Join(std::initializer_list<TRows> parts)
{
    // The parts are appended in the order given, and that becomes the element order of the table.
    // A new row must go into the part where it falls in the service's order, even when a part has
    // to be split in two for it.
    TRows rows;
    for (const TRows& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// How the referee of a detail or a tie can be reached, as both records carry it.
TRows RefereeAvailabilityElements()
{
    // In both tables that take them, these four rows stand between IsOutdoor and the first row on
    // live scoring. The function returns a fresh vector, so each table keeps its own copy, but an
    // edit here changes the detail and the tie together.
    return {
        {"IsRefereeEmailAccessInHotel", Bool, Opt, NoNil},
        {"IsRefereeEmailAccessInOnsiteOffice", Bool, Opt, NoNil},
        {"IsRefereeEmailAlwaysAccessible", Bool, Opt, NoNil},
        {"IsRefereePrivateMobileInUse", Bool, Opt, NoNil},
    };
}

// The particulars of the referee of a detail or a tie.
TRows RefereeContactElements()
{
    // Both tables place these twelve rows directly after RankingProcessingRules. They are all
    // text, telephone and room numbers included, so a leading zero or plus sign is kept. A row
    // that applies to the detail alone or to the tie alone does not belong here; it goes into a
    // part of that table.
    return {
        {"RefereeAdditionalOnsiteMobile", Str, Opt, Nil},
        {"RefereeEmailAddress", Str, Opt, Nil},
        {"RefereeFamilyName", Str, Opt, Nil},
        {"RefereeGivenName", Str, Opt, Nil},
        {"RefereeHotelFax", Str, Opt, Nil},
        {"RefereeHotelName", Str, Opt, Nil},
        {"RefereeHotelRoomNumber", Str, Opt, Nil},
        {"RefereeHotelTelephone", Str, Opt, Nil},
        {"RefereeNationalityCountryCode", Str, Opt, Nil},
        {"RefereeOnsiteOfficeTelephone", Str, Opt, Nil},
        {"RefereePrivateMobile", Str, Opt, Nil},
        {"RefereePublicPersonId", Str, Opt, Nil},
    };
}

// The standing of a player or a team on a drawsheet.
TRows DrawsheetStandingElements()
{
    // These seven rows open both the player and the team table of a drawsheet, and the rows in
    // which the two differ follow. Game counts are Short while match counts are Byte, so the two
    // kinds of count do not have the same range.
    return {
        {"DisplayOrder", Byte, Opt, Nil},   {"EntryClassificationId", Int, Opt, Nil},
        {"FinalPositionId", Int, Opt, Nil}, {"GameLossCount", Short, Opt, Nil},
        {"GameWinCount", Short, Opt, Nil},  {"MatchLossCount", Byte, Opt, Nil},
        {"MatchWinCount", Byte, Opt, Nil},
    };
}

// The games and tie-breaks of five sets, as a match and its change both carry them.
TRows SetScoreElements()
{
    // Five sets times two sides times two figures, the games and the tie-break, make 20 rows. They
    // run by set, then side, then figure. All of them are optional and nillable, so a match of two
    // sets can leave out the 12 rows of sets 3 to 5.
    return {
        {"Set1Side1Score", Short, Opt, Nil}, {"Set1Side1TieBreakScore", Short, Opt, Nil},
        {"Set1Side2Score", Short, Opt, Nil}, {"Set1Side2TieBreakScore", Short, Opt, Nil},
        {"Set2Side1Score", Short, Opt, Nil}, {"Set2Side1TieBreakScore", Short, Opt, Nil},
        {"Set2Side2Score", Short, Opt, Nil}, {"Set2Side2TieBreakScore", Short, Opt, Nil},
        {"Set3Side1Score", Short, Opt, Nil}, {"Set3Side1TieBreakScore", Short, Opt, Nil},
        {"Set3Side2Score", Short, Opt, Nil}, {"Set3Side2TieBreakScore", Short, Opt, Nil},
        {"Set4Side1Score", Short, Opt, Nil}, {"Set4Side1TieBreakScore", Short, Opt, Nil},
        {"Set4Side2Score", Short, Opt, Nil}, {"Set4Side2TieBreakScore", Short, Opt, Nil},
        {"Set5Side1Score", Short, Opt, Nil}, {"Set5Side1TieBreakScore", Short, Opt, Nil},
        {"Set5Side2Score", Short, Opt, Nil}, {"Set5Side2TieBreakScore", Short, Opt, Nil},
    };
}
} // namespace

// The root of the tournament tree: from here the tables of the schedule, the players, the
// officials and the tournaments are reached through the fifth value of the rows. Tournaments is
// the one required element; it may still be nil, since Req says nothing about the value.
const TContractType& TournamentPackageDataContractType()
{
    // A local static is built on the first call and shared afterwards, so the address of the
    // returned reference stays valid and other tables can hold it. Taking the address calls the
    // nested function, so nested tables are finished first and destroyed last. The tables must
    // therefore never form a circle: a table that reached itself would re-enter its own
    // initialisation, which is undefined behaviour.
    static const TContractType type{"TournamentPackageDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"OrderOfPlays", Array, Opt, Nil, &OrderOfPlayDataContractV2Type()},
                                        {"Players", Array, Opt, Nil, &DataExchangePlayerDataContractType()},
                                        {"TournamentOfficials", Array, Opt, Nil, &TournamentOfficialDataContractType()},
                                        {"Tournaments", Array, Req, Nil, &TournamentDataContractType()},
                                    }};
    return type;
}

// The widest parent of the tree, with 37 rows, of which five lead to further tables: teams,
// details, entry lists, ranking rules and the supplementary record. Just two elements are
// required. ProviderTournamentId may be nil, whereas TournamentTypeId may not, so a tournament
// without a type cannot be expressed at all.
const TContractType& TournamentDataContractType()
{
    // IsOutdoor is a Byte here but a Boolean in the detail and the tie, so its value cannot be
    // written the same way at all three levels. The start of live scoring has a Date row and a Str
    // row side by side; the detail and the tie have just the Str row.
    static const TContractType type{
        "TournamentDataContract",
        TSoapNamespace::DataExchange,
        {
            {"BallName", Str, Opt, Nil},
            {"BallSpeed", Str, Opt, Nil},
            {"CalendarYear", Short, Opt, Nil},
            {"CountryCode", Str, Opt, Nil},
            {"EndDate", Date, Opt, Nil},
            {"HospitalityPaidFlag", Bool, Opt, NoNil},
            {"IsLiveScoringProvided", Bool, Opt, Nil},
            {"IsOutdoor", Byte, Opt, Nil},
            {"LiveScoringStartDateAndTime", Date, Opt, Nil},
            {"LiveScoringStartDateAndTimeString", Str, Opt, Nil},
            {"LocalTimeZone", Dec, Opt, Nil},
            {"LocalTimeZoneLocationId", Int, Opt, Nil},
            {"Location", Str, Opt, Nil},
            {"MediaName", Str, Opt, Nil},
            {"OfficialName", Str, Opt, Nil},
            {"OrderOfPlayId", Str, Opt, Nil},
            {"PrizeMoney", Dec, Opt, Nil},
            {"PrizeMoneyCurrencyTypeId", Int, Opt, Nil},
            {"PromotionalName", Str, Opt, Nil},
            {"ProviderTournamentId", Str, Req, Nil},
            {"RankCalcEndDate", Date, Opt, Nil},
            {"RankCalcStartDate", Date, Opt, Nil},
            {"RegionId", Int, Opt, Nil},
            {"RequesterTournamentId", Str, Opt, Nil},
            {"SiteName", Str, Opt, Nil},
            {"StartDate", Date, Opt, Nil},
            {"StatusId", Int, Opt, Nil},
            {"SurfaceCategoryId", Int, Opt, Nil},
            {"Teams", Array, Opt, Nil, &TeamDataContractType()},
            {"TennisCategoryId", Int, Opt, Nil},
            {"TournamentCategoryId", Int, Opt, Nil},
            {"TournamentDetails", Array, Opt, Nil, &TournamentDetailDataContractType()},
            {"TournamentEntryCategoryId", Int, Opt, Nil},
            {"TournamentEntryLists", Array, Opt, Nil, &TournamentEntryListDataContractType()},
            {"TournamentRankingProcessingRules", Array, Opt, Nil, &TournamentRankingProcessingRuleDataContractType()},
            {"TournamentSupplementary", One, Opt, Nil, &TournamentSupplementaryDataContractType()},
            {"TournamentTypeId", Int, Req, NoNil},
        }};
    return type;
}

// The two officials are single nested contracts (One), not lists, so there is room for at most one
// director and one referee. Both rows point at the same table: the second call returns the one
// that the first has built.
const TContractType& TournamentSupplementaryDataContractType()
{
    static const TContractType type{"TournamentSupplementaryDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"TournamentDirector", One, Opt, Nil, &TennisOfficialDataContractType()},
                                        {"TournamentReferee", One, Opt, Nil, &TennisOfficialDataContractType()},
                                    }};
    return type;
}

// A contact record in which everything is optional, nillable text. It has no id of any kind, so a
// person given here cannot be matched by key to an entry of TournamentOfficials. The onsite
// numbers have rows of their own beside the general telephone and fax numbers.
const TContractType& TennisOfficialDataContractType()
{
    static const TContractType type{"TennisOfficialDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"EmailAddress", Str, Opt, Nil},
                                        {"FamilyName", Str, Opt, Nil},
                                        {"FaxNumber", Str, Opt, Nil},
                                        {"GivenName", Str, Opt, Nil},
                                        {"MobileTelephoneNumber", Str, Opt, Nil},
                                        {"NationalityCountryCode", Str, Opt, Nil},
                                        {"OnsiteFaxNumber", Str, Opt, Nil},
                                        {"OnsiteTelephoneNumber", Str, Opt, Nil},
                                        {"TelephoneNumber", Str, Opt, Nil},
                                    }};
    return type;
}

// One person with the roles held at four levels: match, tie, tournament detail and tournament. The
// four arrays share one role table, so the level of a role is told by the array it stands in and
// not by the role itself. A new level would need a new array row, not a change to the role table.
const TContractType& TournamentOfficialDataContractType()
{
    // GenderId may be nil in this table, unlike in OfficialDataContract, where the same name is
    // declared NoNil. Both the provider's and the requester's id are optional here, so a record
    // can arrive with neither of them.
    static const TContractType type{
        "TournamentOfficialDataContract",
        TSoapNamespace::DataExchange,
        {
            {"FamilyName", Str, Opt, Nil},
            {"GenderId", Byte, Opt, Nil},
            {"GivenName", Str, Opt, Nil},
            {"MatchRoles", Array, Opt, Nil, &TournamentOfficialRoleDataContractType()},
            {"NationalityCountryCode", Str, Opt, Nil},
            {"ProviderTournamentOfficialId", Str, Opt, Nil},
            {"RequesterTournamentOfficialId", Str, Opt, Nil},
            {"TieRoles", Array, Opt, Nil, &TournamentOfficialRoleDataContractType()},
            {"TournamentDetailRoles", Array, Opt, Nil, &TournamentOfficialRoleDataContractType()},
            {"TournamentRoles", Array, Opt, Nil, &TournamentOfficialRoleDataContractType()},
            {"UserName", Str, Opt, Nil},
        }};
    return type;
}

// The role names its subject by a text id in ContextId instead of nesting a contract. This also
// keeps the tables free of circles, as officials point to roles but roles lead to no table. RoleId
// is Opt with NoNil: it may be left out, but when it is present it needs a value.
const TContractType& TournamentOfficialRoleDataContractType()
{
    static const TContractType type{"TournamentOfficialRoleDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"ContextId", Str, Opt, Nil},
                                        {"RoleId", Byte, Opt, NoNil},
                                        {"TournamentOfficialId", Str, Opt, Nil},
                                    }};
    return type;
}

// Courts, days and locations are three lists side by side, not nested in one another. They are
// tied together by text ids: a scheduled match carries a court id and a location id, and a court
// carries a location id. A reader needs all three lists before it can resolve a match to its
// place.
const TContractType& OrderOfPlayDataContractV2Type()
{
    // Each of the three lists may be left out or nil, and so may both ids of the schedule itself.
    // A match can thus carry a court id while the list of courts is absent.
    static const TContractType type{
        "OrderOfPlayDataContractV2",
        TSoapNamespace::DataExchange,
        {
            {"OrderOfPlayCourts", Array, Opt, Nil, &OrderOfPlayCourtDataContractType()},
            {"OrderOfPlayDays", Array, Opt, Nil, &OrderOfPlayDayDataContractType()},
            {"OrderOfPlayLocations", Array, Opt, Nil, &OrderOfPlayLocationDataContractType()},
            {"ProviderOrderOfPlayId", Str, Opt, Nil},
            {"RequesterOrderOfPlayId", Str, Opt, Nil},
        }};
    return type;
}

// One day of the schedule with its matches and notes. The play date and the publication moment
// each have two rows, a Date and a Str whose name ends in String. The table makes both optional
// and does not say which of them counts when they differ.
const TContractType& OrderOfPlayDayDataContractType()
{
    static const TContractType type{"OrderOfPlayDayDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"FooterNote", Str, Opt, Nil},
                                        {"HeaderNote", Str, Opt, Nil},
                                        {"OrderOfPlayMatches", Array, Opt, Nil, &OrderOfPlayMatchDataContractType()},
                                        {"PlayDate", Date, Opt, Nil},
                                        {"PlayDateString", Str, Opt, Nil},
                                        {"PublicationDateAndTime", Date, Opt, Nil},
                                        {"PublicationDateAndTimeString", Str, Opt, Nil},
                                    }};
    return type;
}

// The match is referred to by MatchId and not nested, so scores and players are not repeated in
// the schedule. MatchId is the single required row; court, location and time may all be missing,
// as for a match that is listed before it has a place.
const TContractType& OrderOfPlayMatchDataContractType()
{
    // OrderOfPlayCourtId and OrderOfPlayLocationId are text, as are the provider ids of the court
    // and location tables. The planned time again comes as a Date row followed by a Str row.
    static const TContractType type{"OrderOfPlayMatchDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"MatchId", Str, Req, Nil},
                                        {"OrderOfPlayCourtId", Str, Opt, Nil},
                                        {"OrderOfPlayLocationId", Str, Opt, Nil},
                                        {"OrderOfPlayScheduleTypeId", Byte, Opt, Nil},
                                        {"PublicMatchNumber", Str, Opt, Nil},
                                        {"ScheduleDateAndTime", Date, Opt, Nil},
                                        {"ScheduleDateAndTimeString", Str, Opt, Nil},
                                        {"ScheduleNote", Str, Opt, Nil},
                                    }};
    return type;
}

// Description and the provider's court id are both required yet nillable, so the elements must be
// written even when there is nothing to put in them. DisplayOrder is the opposite case: it may be
// omitted, but it may not be nil. It is an Int here and a Byte in the standing rows of a
// drawsheet.
const TContractType& OrderOfPlayCourtDataContractType()
{
    static const TContractType type{"OrderOfPlayCourtDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"Description", Str, Req, Nil},
                                        {"DisplayOrder", Int, Opt, NoNil},
                                        {"OrderOfPlayLocationId", Str, Opt, Nil},
                                        {"ProviderOrderOfPlayCourtId", Str, Req, Nil},
                                        {"RequesterOrderOfPlayCourtId", Str, Opt, Nil},
                                    }};
    return type;
}

// Unlike for a court, the description of a location may be left out; its provider id must be
// present. That id is what the rows named OrderOfPlayLocationId in the court and match tables are
// there to refer to, so a location without one could not be pointed at.
const TContractType& OrderOfPlayLocationDataContractType()
{
    static const TContractType type{"OrderOfPlayLocationDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"Description", Str, Opt, Nil},
                                        {"ProviderOrderOfPlayLocationId", Str, Req, Nil},
                                        {"RequesterOrderOfPlayLocationId", Str, Opt, Nil},
                                    }};
    return type;
}

// One event of the tournament with its drawsheets and its teams. The record is joined from five
// parts of 6, 4, 8, 12 and 8 rows, 38 in all. The two referee blocks are shared with the tie, and
// the parts around them are cut so that the whole stays in alphabetical order.
const TContractType& TournamentDetailDataContractType()
{
    // Joining happens once, while the static is initialised, and the finished rows are then moved
    // or copied into the table. Editing the order of the parts reorders the elements themselves,
    // so a block cannot be shifted for looks.
    static const TContractType type{
        "TournamentDetailDataContract",
        TSoapNamespace::DataExchange,
        Join({
            {
                {"CountryCode", Str, Opt, Nil},
                {"Drawsheets", Array, Opt, Nil, &DrawsheetDataContractType()},
                {"EndDate", Date, Opt, Nil},
                {"GroupId", Int, Opt, Nil},
                {"IsLiveScoringProvided", Bool, Opt, Nil},
                {"IsOutdoor", Bool, Opt, Nil},
            },
            RefereeAvailabilityElements(),
            {
                {"LiveScoringStartDateAndTimeString", Str, Opt, Nil},
                {"LocalTimeZoneLocationId", Int, Opt, Nil},
                {"Location", Str, Opt, Nil},
                {"MediaName", Str, Opt, Nil},
                {"OfficialName", Str, Opt, Nil},
                {"OrderOfPlayId", Str, Opt, Nil},
                {"ProviderTournamentDetailId", Str, Req, Nil},
                {"RankingProcessingRules", Array, Opt, Nil, &TournamentRankingProcessingRuleDataContractType()},
            },
            RefereeContactElements(),
            {
                {"RegionId", Int, Opt, Nil},
                {"RequesterTournamentDetailId", Str, Opt, Nil},
                {"SiteName", Str, Opt, Nil},
                {"StartDate", Date, Opt, Nil},
                {"StatusId", Int, Opt, Nil},
                {"SurfaceCategoryId", Int, Opt, Nil},
                {"TournamentDetailTeams", Array, Opt, Nil, &TournamentDetailTeamDataContractType()},
                {"ZoneId", Int, Opt, Nil},
            },
        }),
    };
    return type;
}

// The place of a team within one detail. The team and its squad are given by text ids, while their
// full records hang under Teams of the tournament. Seeding and FinalPositionId occur in
// TeamDataContract too, so a team can have one value for the tournament and another for each
// detail.
const TContractType& TournamentDetailTeamDataContractType()
{
    static const TContractType type{"TournamentDetailTeamDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"EntryClassificationId", Int, Opt, Nil},
                                        {"FinalPositionId", Int, Opt, Nil},
                                        {"Seeding", Byte, Opt, Nil},
                                        {"SquadId", Str, Opt, Nil},
                                        {"TeamId", Str, Opt, Nil},
                                    }};
    return type;
}

// The list of entries for one event, with its deadlines and the number of places by kind of entry.
// Two arrays hold players: Entries for those who entered, and a separate one for wild cards given
// to players who did not. Code that collects all players has to walk both.
const TContractType& TournamentEntryListDataContractType()
{
    // The counts of places are Byte and nillable, so an unknown number can be told apart from
    // zero. PlayerTypeId is the one row that may not be nil; MatchTypeId, AgeCategoryId and
    // ClassificationId beside it may be.
    static const TContractType type{"TournamentEntryListDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"AgeCategoryId", Int, Opt, Nil},
                                        {"ClassificationId", Int, Opt, Nil},
                                        {"DirectAcceptanceQualifying", Byte, Opt, Nil},
                                        {"DirectAcceptancesMainDraw", Byte, Opt, Nil},
                                        {"Entries", Array, Opt, Nil, &TournamentEntryListEntryDataContractType()},
                                        {"EntryDeadlineDate", Date, Opt, Nil},
                                        {"ExemptsMainDraw", Byte, Opt, Nil},
                                        {"FreezeDeadlineDate", Date, Opt, Nil},
                                        {"MatchTypeId", Int, Opt, Nil},
                                        {"Name", Str, Opt, Nil},
                                        {"NonEnteredWildCardPlayers", Array, Opt, Nil,
                                         &TournamentEntryListNonEnteredWildCardPlayerDataContractType()},
                                        {"PlayerTypeId", Int, Opt, NoNil},
                                        {"WheelchairDrawTypeId", Int, Opt, Nil},
                                        {"WildCardsMainDraw", Byte, Opt, Nil},
                                        {"WildCardsQualifying", Byte, Opt, Nil},
                                        {"WithdrawalDeadlineDate", Date, Opt, Nil},
                                    }};
    return type;
}

// One line of the entry list. Players is an array and not a single contract, so the same table
// serves a singles entry with one player and a doubles entry with two. It is required, but the
// table sets no minimum number, so an empty list is not ruled out here.
const TContractType& TournamentEntryListEntryDataContractType()
{
    // WeightedRankPoints is a Dec and belongs to the entry as a whole, whereas the ranks and
    // points of the single players are in the nested table.
    static const TContractType type{"TournamentEntryListEntryDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"Players", Array, Req, Nil, &TournamentEntryListEntryPlayerDataContractType()},
                                        {"Position", Short, Opt, Nil},
                                        {"SectionId", Int, Opt, Nil},
                                        {"SpecialCategoryId", Int, Opt, Nil},
                                        {"StatusId", Int, Opt, Nil},
                                        {"WeightedRankPoints", Dec, Opt, Nil},
                                    }};
    return type;
}

// The ranks of one player as they apply to this entry, with PlayerId as the link to the full
// player record. This is the table where the order is plainly not alphabetical: two Qvf rows stand
// before NationalRank. They must stay there, since sorting the rows would change the order in
// which the service has them.
const TContractType& TournamentEntryListEntryPlayerDataContractType()
{
    // ProtectedRankUsedFlag is NoNil while ProtectedRank is Nil: a player may have no protected
    // rank, but a flag that is sent must say true or false. Ranks are Short, whereas the points
    // and the rating are Dec because they can have fractions.
    static const TContractType type{"TournamentEntryListEntryPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"QvfWorldJuniorRank", Short, Opt, Nil},
                                        {"QvfWorldProRank", Short, Opt, Nil},
                                        {"NationalRank", Short, Opt, Nil},
                                        {"NationalRankCountryCode", Str, Opt, Nil},
                                        {"PlayerId", Str, Req, Nil},
                                        {"PrimaryWorldRank", Short, Opt, Nil},
                                        {"PrimaryWorldRankPoints", Dec, Opt, Nil},
                                        {"Priority", Byte, Opt, Nil},
                                        {"ProtectedRank", Short, Opt, Nil},
                                        {"ProtectedRankUsedFlag", Bool, Opt, NoNil},
                                        {"SecondaryWorldRank", Short, Opt, Nil},
                                        {"WithdrawalDate", Date, Opt, Nil},
                                        {"WithdrawalReasonCode", Str, Opt, Nil},
                                        {"WorldRating", Dec, Opt, Nil},
                                    }};
    return type;
}

// Both rows are required, which is rare in these tables: a wild card outside the entries says
// nothing without a player and the section it is for. Only SectionId is barred from being nil; in
// an ordinary entry the same element is optional and nillable.
const TContractType& TournamentEntryListNonEnteredWildCardPlayerDataContractType()
{
    static const TContractType type{"TournamentEntryListNonEnteredWildCardPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"PlayerId", Str, Req, Nil},
                                        {"SectionId", Int, Req, NoNil},
                                    }};
    return type;
}

// A team as it stands in the tournament, with its squads nested below. Other records refer to it
// by TeamId, so ProviderTeamId is required here; the requester's own id may be absent. Squads is
// an array, so one team can take part with more than one selection of players.
const TContractType& TeamDataContractType()
{
    // Name and CountryCode may both be left out, so a reader cannot count on having either of them
    // as a label and must be ready to fall back on the id.
    static const TContractType type{"TeamDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"AgeCategoryId", Int, Opt, Nil},
                                        {"CountryCode", Str, Opt, Nil},
                                        {"FinalPositionId", Int, Opt, Nil},
                                        {"Name", Str, Opt, Nil},
                                        {"PlayerTypeId", Int, Opt, Nil},
                                        {"ProviderTeamId", Str, Req, Nil},
                                        {"RequesterTeamId", Str, Opt, Nil},
                                        {"Seeding", Byte, Opt, Nil},
                                        {"Squads", Array, Opt, Nil, &SquadDataContractType()},
                                    }};
    return type;
}

// The captain is given twice over: by CaptainPlayerId and by name and nationality written out.
// Each of these rows is optional on its own, so a captain who has no player id can still be named.
// The members follow as nested records, and the squad is identified by its required provider id.
const TContractType& SquadDataContractType()
{
    static const TContractType type{"SquadDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"CaptainFamilyName", Str, Opt, Nil},
                                        {"CaptainGivenName", Str, Opt, Nil},
                                        {"CaptainNationalityCountryCode", Str, Opt, Nil},
                                        {"CaptainPlayerId", Str, Opt, Nil},
                                        {"ProviderSquadId", Str, Req, Nil},
                                        {"RequesterSquadId", Str, Opt, Nil},
                                        {"SquadMembers", Array, Opt, Nil, &SquadMemberDataContractType()},
                                    }};
    return type;
}

// A member carries names as well as the required PlayerId, so a squad can be read without looking
// the player up. IsWithdrawn may not be nil, while the date, reason, note and replacement that go
// with it may be; a withdrawal can therefore be reported before its reason is known.
const TContractType& SquadMemberDataContractType()
{
    // The replacement is a player id and not a nested member. Nesting the member table in itself
    // would make its static depend on its own initialisation.
    static const TContractType type{"SquadMemberDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"DoublesWorldRank", Short, Opt, Nil},
                                        {"FamilyName", Str, Opt, Nil},
                                        {"GivenName", Str, Opt, Nil},
                                        {"IsWithdrawn", Bool, Opt, NoNil},
                                        {"NationalityCountryCode", Str, Opt, Nil},
                                        {"PlayerId", Str, Req, Nil},
                                        {"SinglesWorldRank", Short, Opt, Nil},
                                        {"SquadNumber", Byte, Opt, NoNil},
                                        {"WithdrawalDate", Date, Opt, Nil},
                                        {"WithdrawalReasonId", Int, Opt, Nil},
                                        {"WithdrawalReasonNote", Str, Opt, Nil},
                                        {"WithdrawalReplacedByPlayerId", Str, Opt, Nil},
                                    }};
    return type;
}

// One draw with its participants and what they played. Players and teams have separate arrays, and
// so do matches and ties; a tie has matches of its own below it. Code that wants every match of a
// draw must therefore look under Matches and under the Matches of each of the Ties.
const TContractType& DrawsheetDataContractType()
{
    // All 20 rows are optional and nillable, the provider's id included. The order is by character
    // code: MatchScoringFormatId and MatchTypeId come before Matches because capitals sort before
    // small letters. A sort that ignores case would move Matches in front of both.
    static const TContractType type{"DrawsheetDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"AgeCategoryId", Int, Opt, Nil},
                                        {"ClassificationId", Int, Opt, Nil},
                                        {"DrawsheetPlayers", Array, Opt, Nil, &DrawsheetPlayerDataContractType()},
                                        {"DrawsheetTeams", Array, Opt, Nil, &DrawsheetTeamDataContractType()},
                                        {"DrawsizeFrom", Short, Opt, Nil},
                                        {"DrawsizeTo", Short, Opt, Nil},
                                        {"EndDate", Date, Opt, Nil},
                                        {"MatchScoringFormatId", Int, Opt, Nil},
                                        {"MatchTypeId", Int, Opt, Nil},
                                        {"Matches", Array, Opt, Nil, &MatchDataContractType()},
                                        {"PlayerTypeId", Int, Opt, Nil},
                                        {"ProviderDrawsheetId", Str, Opt, Nil},
                                        {"RequesterDrawsheetId", Str, Opt, Nil},
                                        {"StartDate", Date, Opt, Nil},
                                        {"StatusId", Int, Opt, Nil},
                                        {"StructureId", Int, Opt, Nil},
                                        {"SubGroupId", Int, Opt, Nil},
                                        {"TieDrawsheetStructureId", Int, Opt, Nil},
                                        {"Ties", Array, Opt, Nil, &TieDataContractType()},
                                        {"WheelchairDrawTypeId", Int, Opt, Nil},
                                    }};
    return type;
}

// The standing of one player, 7 shared rows and 6 of its own, 13 in all. QualifyingPoints has no
// counterpart in the team table. PlayerId is optional here, although most other tables that have a
// row of that name require it, so a line without a player is allowed.
const TContractType& DrawsheetPlayerDataContractType()
{
    static const TContractType type{
        "DrawsheetPlayerDataContract",
        TSoapNamespace::DataExchange,
        Join({
            DrawsheetStandingElements(),
            {
                {"PlayerId", Str, Opt, Nil},
                {"QualifyingPoints", Dec, Opt, Nil},
                {"RoundRobinPosition", Byte, Opt, Nil},
                {"Seeding", Byte, Opt, Nil},
                {"SetLossCount", Short, Opt, Nil},
                {"SetWinCount", Short, Opt, Nil},
            },
        }),
    };
    return type;
}

// The standing of one team: the 7 shared rows and 7 of its own. It differs from the player table
// in TeamId and in the won and lost ties, and it has no QualifyingPoints. The round robin, seeding
// and set rows are written out in both tables, so a change to them has to be made twice.
const TContractType& DrawsheetTeamDataContractType()
{
    // The shared rows can stand as one block because their names, from DisplayOrder to
    // MatchWinCount, sort before everything that follows in either table. A shared row with a
    // later name, such as SetWinCount, could not simply be added to the block.
    static const TContractType type{
        "DrawsheetTeamDataContract",
        TSoapNamespace::DataExchange,
        Join({
            DrawsheetStandingElements(),
            {
                {"RoundRobinPosition", Byte, Opt, Nil},
                {"Seeding", Byte, Opt, Nil},
                {"SetLossCount", Short, Opt, Nil},
                {"SetWinCount", Short, Opt, Nil},
                {"TeamId", Str, Opt, Nil},
                {"TieLossCount", Byte, Opt, Nil},
                {"TieWinCount", Byte, Opt, Nil},
            },
        }),
    };
    return type;
}

// One match, used both directly under a drawsheet and under a tie. It consists of 31 rows, the 20
// set scores and 23 more, 74 in all. MatchTypeId and StatusId are the two required rows and
// neither may be nil; even the ids of the match and the players are optional.
const TContractType& MatchDataContractType()
{
    // The set scores come before SetsStatistics because digits sort before letters, Set5 before
    // Sets. Players are given by id per side and place, two to a side, so singles leave the
    // Player2 rows unused. The NoPointAllocation flags are NoNil, whereas the points beside them
    // may be nil. LiveScoreboardElasedTimeInMinutes keeps its spelling, since names are matched
    // exactly.
    static const TContractType type{
        "MatchDataContract",
        TSoapNamespace::DataExchange,
        Join({
            {
                {"DrawsheetPosition", Short, Opt, Nil},
                {"EndDateAndTimeLocal", Date, Opt, Nil},
                {"EndDateAndTimeUTC", Date, Opt, Nil},
                {"IsHawkEyeInUse", Bool, Opt, Nil},
                {"IsLiveRubber", Bool, Opt, Nil},
                {"IsLiveScoringProvided", Bool, Opt, Nil},
                {"IsLiveVideoStreamingProvided", Bool, Opt, Nil},
                {"LiveScoreboardBestOfSets", Int, Opt, Nil},
                {"LiveScoreboardCurrentGameStatusAdditionalInfo", Str, Opt, Nil},
                {"LiveScoreboardCurrentGameStatusId", Int, Opt, Nil},
                {"LiveScoreboardCurrentMatchStatusAdditionalInfo", Str, Opt, Nil},
                {"LiveScoreboardCurrentMatchStatusId", Int, Opt, Nil},
                {"LiveScoreboardCurrentServingPlayer", Int, Opt, Nil},
                {"LiveScoreboardCurrentServingSide", Int, Opt, Nil},
                {"LiveScoreboardCurrentSetNumber", Byte, Opt, Nil},
                {"LiveScoreboardElasedTimeInMinutes", Int, Opt, Nil},
                {"LiveScoreboardSide1CurrentGameScore", Str, Opt, Nil},
                {"LiveScoreboardSide1CurrentSetGamesWon", Byte, Opt, Nil},
                {"LiveScoreboardSide1SetsWon", Byte, Opt, Nil},
                {"LiveScoreboardSide2CurrentGameScore", Str, Opt, Nil},
                {"LiveScoreboardSide2CurrentSetGamesWon", Byte, Opt, Nil},
                {"LiveScoreboardSide2SetsWon", Byte, Opt, Nil},
                {"MatchResultOverriddenBySupervisorReasonId", Int, Opt, Nil},
                {"MatchResultOverriddenBySupervisorUtcDateAndTime", Date, Opt, Nil},
                {"MatchTypeId", Int, Req, NoNil},
                {"ProviderMatchId", Str, Opt, Nil},
                {"RequesterMatchId", Str, Opt, Nil},
                {"RoundCode", Str, Opt, Nil},
                {"RoundNumber", Byte, Opt, Nil},
                {"RubberNumber", Byte, Opt, Nil},
                {"ScoringFormatId", Int, Opt, Nil},
            },
            SetScoreElements(),
            {
                {"SetsStatistics", Array, Opt, Nil, &SetStatisticsDataContractType()},
                {"Side1Player1BonusPoints", Dec, Opt, Nil},
                {"Side1Player1Id", Str, Opt, Nil},
                {"Side1Player1NoPointAllocationFlag", Bool, Opt, NoNil},
                {"Side1Player1RoundPoints", Dec, Opt, Nil},
                {"Side1Player2BonusPoints", Dec, Opt, Nil},
                {"Side1Player2Id", Str, Opt, Nil},
                {"Side1Player2NoPointAllocationFlag", Bool, Opt, NoNil},
                {"Side1Player2RoundPoints", Dec, Opt, Nil},
                {"Side1TeamId", Str, Opt, Nil},
                {"Side2Player1BonusPoints", Dec, Opt, Nil},
                {"Side2Player1Id", Str, Opt, Nil},
                {"Side2Player1NoPointAllocationFlag", Bool, Opt, NoNil},
                {"Side2Player1RoundPoints", Dec, Opt, Nil},
                {"Side2Player2BonusPoints", Dec, Opt, Nil},
                {"Side2Player2Id", Str, Opt, Nil},
                {"Side2Player2NoPointAllocationFlag", Bool, Opt, NoNil},
                {"Side2Player2RoundPoints", Dec, Opt, Nil},
                {"Side2TeamId", Str, Opt, Nil},
                {"StartDateAndTimeLocal", Date, Opt, Nil},
                {"StartDateAndTimeUTC", Date, Opt, Nil},
                {"StatusId", Int, Req, NoNil},
                {"WinningSide", Int, Opt, Nil},
            },
        }),
    };
    return type;
}

// The figures of one set; Set tells which one, and it may be omitted but not nil. A match holds an
// array of these, separate from its Set1 to Set5 score rows, so the statistics can be absent while
// the score is complete.
const TContractType& SetStatisticsDataContractType()
{
    // Serve speeds take 8 rows per player: average and fastest, first and second serve, in KPH and
    // in MPH. With two players on two sides that makes 32. The two units are independent rows, so
    // a change to one does not carry over to the other. Counts are whole numbers and no
    // percentages are kept.
    static const TContractType type{"SetStatisticsDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"DurationInHours", Short, Opt, Nil},
                                        {"DurationInMins", Byte, Opt, Nil},
                                        {"EndDateAndTime", Date, Opt, Nil},
                                        {"EndDateAndTimeString", Str, Opt, Nil},
                                        {"Set", Byte, Opt, NoNil},
                                        {"Side1AceCount", Short, Opt, Nil},
                                        {"Side1BackhandWinners", Short, Opt, Nil},
                                        {"Side1BreakPointsCount", Short, Opt, Nil},
                                        {"Side1BreakPointsWonCount", Short, Opt, Nil},
                                        {"Side1DoubleFaultCount", Short, Opt, Nil},
                                        {"Side1FirstServeAceCount", Short, Opt, Nil},
                                        {"Side1FirstServeCount", Short, Opt, Nil},
                                        {"Side1FirstServeInCount", Short, Opt, Nil},
                                        {"Side1FirstServeInWonCount", Short, Opt, Nil},
                                        {"Side1ForcedErrors", Short, Opt, Nil},
                                        {"Side1ForehandWinners", Short, Opt, Nil},
                                        {"Side1NetPointsTotal", Short, Opt, Nil},
                                        {"Side1NetPointsWon", Short, Opt, Nil},
                                        {"Side1NetWinners", Short, Opt, Nil},
                                        {"Side1Player1Average1stServeKPH", Short, Opt, Nil},
                                        {"Side1Player1Average1stServeMPH", Short, Opt, Nil},
                                        {"Side1Player1Average2ndServeKPH", Short, Opt, Nil},
                                        {"Side1Player1Average2ndServeMPH", Short, Opt, Nil},
                                        {"Side1Player1Fastest1stServeKPH", Short, Opt, Nil},
                                        {"Side1Player1Fastest1stServeMPH", Short, Opt, Nil},
                                        {"Side1Player1Fastest2ndServeKPH", Short, Opt, Nil},
                                        {"Side1Player1Fastest2ndServeMPH", Short, Opt, Nil},
                                        {"Side1Player2Average1stServeKPH", Short, Opt, Nil},
                                        {"Side1Player2Average1stServeMPH", Short, Opt, Nil},
                                        {"Side1Player2Average2ndServeKPH", Short, Opt, Nil},
                                        {"Side1Player2Average2ndServeMPH", Short, Opt, Nil},
                                        {"Side1Player2Fastest1stServeKPH", Short, Opt, Nil},
                                        {"Side1Player2Fastest1stServeMPH", Short, Opt, Nil},
                                        {"Side1Player2Fastest2ndServeKPH", Short, Opt, Nil},
                                        {"Side1Player2Fastest2ndServeMPH", Short, Opt, Nil},
                                        {"Side1ReturnOfServeWinners", Short, Opt, Nil},
                                        {"Side1SecondServeAceCount", Short, Opt, Nil},
                                        {"Side1SecondServeCount", Short, Opt, Nil},
                                        {"Side1SecondServeInCount", Short, Opt, Nil},
                                        {"Side1SecondServeInWonCount", Short, Opt, Nil},
                                        {"Side1ServiceWinners", Short, Opt, Nil},
                                        {"Side1TotalPointsWonCount", Short, Opt, Nil},
                                        {"Side1UnforcedErrors", Short, Opt, Nil},
                                        {"Side2AceCount", Short, Opt, Nil},
                                        {"Side2BackhandWinners", Short, Opt, Nil},
                                        {"Side2BreakPointsCount", Short, Opt, Nil},
                                        {"Side2BreakPointsWonCount", Short, Opt, Nil},
                                        {"Side2DoubleFaultCount", Short, Opt, Nil},
                                        {"Side2FirstServeAceCount", Short, Opt, Nil},
                                        {"Side2FirstServeCount", Short, Opt, Nil},
                                        {"Side2FirstServeInCount", Short, Opt, Nil},
                                        {"Side2FirstServeInWonCount", Short, Opt, Nil},
                                        {"Side2ForcedErrors", Short, Opt, Nil},
                                        {"Side2ForehandWinners", Short, Opt, Nil},
                                        {"Side2NetPointsTotal", Short, Opt, Nil},
                                        {"Side2NetPointsWon", Short, Opt, Nil},
                                        {"Side2NetWinners", Short, Opt, Nil},
                                        {"Side2Player1Average1stServeKPH", Short, Opt, Nil},
                                        {"Side2Player1Average1stServeMPH", Short, Opt, Nil},
                                        {"Side2Player1Average2ndServeKPH", Short, Opt, Nil},
                                        {"Side2Player1Average2ndServeMPH", Short, Opt, Nil},
                                        {"Side2Player1Fastest1stServeKPH", Short, Opt, Nil},
                                        {"Side2Player1Fastest1stServeMPH", Short, Opt, Nil},
                                        {"Side2Player1Fastest2ndServeKPH", Short, Opt, Nil},
                                        {"Side2Player1Fastest2ndServeMPH", Short, Opt, Nil},
                                        {"Side2Player2Average1stServeKPH", Short, Opt, Nil},
                                        {"Side2Player2Average1stServeMPH", Short, Opt, Nil},
                                        {"Side2Player2Average2ndServeKPH", Short, Opt, Nil},
                                        {"Side2Player2Average2ndServeMPH", Short, Opt, Nil},
                                        {"Side2Player2Fastest1stServeKPH", Short, Opt, Nil},
                                        {"Side2Player2Fastest1stServeMPH", Short, Opt, Nil},
                                        {"Side2Player2Fastest2ndServeKPH", Short, Opt, Nil},
                                        {"Side2Player2Fastest2ndServeMPH", Short, Opt, Nil},
                                        {"Side2ReturnOfServeWinners", Short, Opt, Nil},
                                        {"Side2SecondServeAceCount", Short, Opt, Nil},
                                        {"Side2SecondServeCount", Short, Opt, Nil},
                                        {"Side2SecondServeInCount", Short, Opt, Nil},
                                        {"Side2SecondServeInWonCount", Short, Opt, Nil},
                                        {"Side2ServiceWinners", Short, Opt, Nil},
                                        {"Side2TotalPointsWonCount", Short, Opt, Nil},
                                        {"Side2TotalWinners", Short, Opt, Nil},
                                        {"Side2UnforcedErrors", Short, Opt, Nil},
                                        {"StartDateAndTime", Date, Opt, Nil},
                                        {"StartDateAndTimeString", Str, Opt, Nil},
                                    }};
    return type;
}

// A meeting of two teams, with its rubbers as nested matches. It is joined from parts of 6, 4, 11,
// 12 and 16 rows, 49 in all. The referee blocks are those of the detail, so a tie can have a
// referee of its own. ProviderTieId is the one required row.
const TContractType& TieDataContractType()
{
    // MatchDataContractType() is the table that the drawsheet uses as well, so a row added to a
    // match appears at both levels. DrawsheetPosition is a Byte here and a Short in the match, and
    // StatusId is optional but not nillable, where the match requires it. Such differences are why
    // these rows are not in a shared block.
    static const TContractType type{
        "TieDataContract",
        TSoapNamespace::DataExchange,
        Join({
            {
                {"CountryCode", Str, Opt, Nil},
                {"DrawsheetPosition", Byte, Opt, Nil},
                {"EndDate", Date, Opt, Nil},
                {"HomeSide", Int, Opt, Nil},
                {"IsLiveScoringProvided", Bool, Opt, Nil},
                {"IsOutdoor", Bool, Opt, Nil},
            },
            RefereeAvailabilityElements(),
            {
                {"LiveScoreboardCurrentRubber", Byte, Opt, Nil},
                {"LiveScoringStartDateAndTimeString", Str, Opt, Nil},
                {"LocalTimeZoneLocationId", Int, Opt, Nil},
                {"Location", Str, Opt, Nil},
                {"LocationNationCode", Str, Opt, Nil},
                {"Matches", Array, Opt, Nil, &MatchDataContractType()},
                {"MediaName", Str, Opt, Nil},
                {"OfficialName", Str, Opt, Nil},
                {"OrderOfPlayId", Str, Opt, Nil},
                {"ProviderTieId", Str, Req, Nil},
                {"RankingProcessingRules", Array, Opt, Nil, &TournamentRankingProcessingRuleDataContractType()},
            },
            RefereeContactElements(),
            {
                {"RequesterTieId", Str, Opt, Nil},
                {"RoundCode", Str, Opt, Nil},
                {"RoundNumber", Byte, Opt, Nil},
                {"RubberScoringFormatId", Int, Opt, Nil},
                {"Side1Score", Byte, Opt, Nil},
                {"Side1SquadId", Str, Opt, Nil},
                {"Side1TeamId", Str, Opt, Nil},
                {"Side2Score", Byte, Opt, Nil},
                {"Side2SquadId", Str, Opt, Nil},
                {"Side2TeamId", Str, Opt, Nil},
                {"SiteName", Str, Opt, Nil},
                {"StartDate", Date, Opt, Nil},
                {"StatusId", Int, Opt, NoNil},
                {"SurfaceCategoryId", Int, Opt, Nil},
                {"TieDrawsheetStructureId", Int, Opt, Nil},
                {"WinningSide", Int, Opt, Nil},
            },
        }),
    };
    return type;
}

// The second root in the data exchange namespace, for rankings instead of tournaments. All five
// lists are optional, so a package can bring a single kind of ranking. Players has the same table
// as in the tournament package, and the ranking rows refer to players by id.
const TContractType& RankingPackageDataContractType()
{
    static const TContractType type{"RankingPackageDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"NationalRankings", Array, Opt, Nil, &NationalRankingDataContractType()},
                                        {"Players", Array, Opt, Nil, &DataExchangePlayerDataContractType()},
                                        {"PrizeMoneyRankings", Array, Opt, Nil, &PrizeMoneyRankingDataContractType()},
                                        {"WorldRankings", Array, Opt, Nil, &WorldRankingDataContractType()},
                                        {"WorldRatings", Array, Opt, Nil, &WorldRatingDataContractType()},
                                    }};
    return type;
}

// One list of a ranking: which one it is and as of which date, with the ranked players below. The
// table is used in three places: in the ranking package, and for the entry rankings and the
// seeding rankings of a processing rule. A change for one of these uses reaches the others.
const TContractType& WorldRankingDataContractType()
{
    // The category, date, body and year-end rows are NoNil, so when they are sent they hold a
    // value. AgeCategoryId, PlayerTypeId and RankTypeId may be nil, so code that tells lists apart
    // by them must cope with a missing value.
    static const TContractType type{"WorldRankingDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"AgeCategoryId", Int, Opt, Nil},
                                        {"PlayerTypeId", Int, Opt, Nil},
                                        {"RankCategoryId", Int, Opt, NoNil},
                                        {"RankDate", Date, Opt, NoNil},
                                        {"RankTypeId", Int, Opt, Nil},
                                        {"TennisBodyId", Int, Opt, NoNil},
                                        {"TennisCategoryId", Int, Opt, NoNil},
                                        {"WorldRankingPlayers", Array, Opt, Nil, &WorldRankingPlayerDataContractType()},
                                        {"YearEndFlag", Bool, Opt, NoNil},
                                    }};
    return type;
}

// One player's place in a world ranking. Rank may be nil, but RankEqualFlag may not, so a shared
// place is marked by the flag and need not be worked out from equal numbers. Points are Dec, split
// into bonus, qualifying and round points beside a total that has a row of its own.
const TContractType& WorldRankingPlayerDataContractType()
{
    static const TContractType type{"WorldRankingPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"BonusPoints", Dec, Opt, Nil},
                                        {"PlayerId", Str, Req, Nil},
                                        {"QualifyingPoints", Dec, Opt, Nil},
                                        {"Rank", Short, Opt, Nil},
                                        {"RankEqualFlag", Bool, Opt, NoNil},
                                        {"RoundPoints", Dec, Opt, Nil},
                                        {"TotalPoints", Dec, Opt, Nil},
                                        {"TournamentsPlayed", Byte, Opt, Nil},
                                    }};
    return type;
}

// A rating list has a head much like that of a world ranking but without RankTypeId, TennisBodyId
// and YearEndFlag. The date and category rows keep their Rank names although the list holds
// ratings; they must not be renamed to fit, because the names are matched exactly.
const TContractType& WorldRatingDataContractType()
{
    static const TContractType type{"WorldRatingDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"AgeCategoryId", Int, Opt, Nil},
                                        {"PlayerTypeId", Int, Opt, Nil},
                                        {"RankCategoryId", Int, Opt, NoNil},
                                        {"RankDate", Date, Opt, NoNil},
                                        {"TennisCategoryId", Int, Opt, NoNil},
                                        {"WorldRatingPlayers", Array, Opt, Nil, &WorldRatingPlayerDataContractType()},
                                    }};
    return type;
}

// A rating has neither a rank nor a flag for equal places, just the player and a decimal value.
// Rating may be left out or be nil, so a listed player need not have a rating; PlayerId must be
// there.
const TContractType& WorldRatingPlayerDataContractType()
{
    static const TContractType type{"WorldRatingPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"PlayerId", Str, Req, Nil},
                                        {"Rating", Dec, Opt, Nil},
                                    }};
    return type;
}

// A ranking of one country. CountryCode takes the place that TennisBodyId has in a world ranking,
// and there is no year-end flag. CountryCode is optional and nillable, so the table itself does
// not ensure that a list says which country it belongs to.
const TContractType& NationalRankingDataContractType()
{
    // The array of players stands third, between CountryCode and PlayerTypeId, because its name
    // sorts there. In the world ranking the array comes near the end, so the position of the list
    // is not the same from one ranking table to the next.
    static const TContractType type{
        "NationalRankingDataContract",
        TSoapNamespace::DataExchange,
        {
            {"AgeCategoryId", Int, Opt, Nil},
            {"CountryCode", Str, Opt, Nil},
            {"NationalRankingPlayers", Array, Opt, Nil, &NationalRankingPlayerDataContractType()},
            {"PlayerTypeId", Int, Opt, Nil},
            {"RankCategoryId", Int, Opt, NoNil},
            {"RankDate", Date, Opt, NoNil},
            {"RankTypeId", Int, Opt, Nil},
            {"TennisCategoryId", Int, Opt, NoNil},
        }};
    return type;
}

// Here Rank is required and may not be nil, unlike in the world and prize money rankings, where it
// is optional and nillable. Code that handles the three kinds alike has to allow for a missing
// rank in the other two. No points are carried.
const TContractType& NationalRankingPlayerDataContractType()
{
    static const TContractType type{"NationalRankingPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"PlayerId", Str, Req, Nil},
                                        {"Rank", Short, Req, NoNil},
                                        {"RankEqualFlag", Bool, Opt, NoNil},
                                    }};
    return type;
}

// It has the same eight head rows as a world ranking, with the same types and flags; just the
// array of players differs. That array sorts into third place here and into eighth place there, so
// the head is split at a different point in each table. A change to a head row has to be made in
// both.
const TContractType& PrizeMoneyRankingDataContractType()
{
    static const TContractType type{
        "PrizeMoneyRankingDataContract",
        TSoapNamespace::DataExchange,
        {
            {"AgeCategoryId", Int, Opt, Nil},
            {"PlayerTypeId", Int, Opt, Nil},
            {"PrizeMoneyRankingPlayers", Array, Opt, Nil, &PrizeMoneyRankingPlayerDataContractType()},
            {"RankCategoryId", Int, Opt, NoNil},
            {"RankDate", Date, Opt, NoNil},
            {"RankTypeId", Int, Opt, Nil},
            {"TennisBodyId", Int, Opt, NoNil},
            {"TennisCategoryId", Int, Opt, NoNil},
            {"YearEndFlag", Bool, Opt, NoNil},
        }};
    return type;
}

// The amount is a Dec with no currency row beside it, neither here nor in the list above it, so
// the table does not tell which currency is meant. The amount and the rank are both nillable, and
// equal ranks are marked by the flag.
const TContractType& PrizeMoneyRankingPlayerDataContractType()
{
    static const TContractType type{"PrizeMoneyRankingPlayerDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"PlayerId", Str, Req, Nil},
                                        {"PrizeMoney", Dec, Opt, Nil},
                                        {"Rank", Short, Opt, Nil},
                                        {"RankEqualFlag", Bool, Opt, NoNil},
                                    }};
    return type;
}

// Tells which rankings apply to entry and to seeding for one combination of classification, match
// type and player type. Those three rows are NoNil, since they select the rule. The tournament,
// the detail and the tie each have a list of such rules, so rules can be given at three levels;
// the table does not state which level prevails.
const TContractType& TournamentRankingProcessingRuleDataContractType()
{
    // Both arrays hold complete ranking lists, players included, through the same nested table.
    // They are separate rows, so seeding can follow another list than entry does.
    static const TContractType type{"TournamentRankingProcessingRuleDataContract",
                                    TSoapNamespace::DataExchange,
                                    {
                                        {"ClassificationId", Int, Opt, NoNil},
                                        {"EntryRankings", Array, Opt, Nil, &WorldRankingDataContractType()},
                                        {"MatchTypeId", Int, Opt, NoNil},
                                        {"PlayerTypeId", Int, Opt, NoNil},
                                        {"SeedingRankings", Array, Opt, Nil, &WorldRankingDataContractType()},
                                    }};
    return type;
}

// From this table down to the end the namespace is TournamentManagement instead of DataExchange.
// Nested tables stay in the namespace of their parent here, so a record from the upper part of the
// file cannot be put under these without mixing the two. CreationDate dates the list as a whole.
const TContractType& PlayerPlayStatusesDataContractType()
{
    static const TContractType type{"PlayerPlayStatusesDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"CreationDate", Date, Opt, NoNil},
                                        {"Players", Array, Opt, Nil, &PlayerPlayStatusDataContractType()},
                                    }};
    return type;
}

// What a tournament needs to know about a player before play: eligibility, fees, fines and wild
// card allowance. Apart from GenderId and MembershipRegistrationCompletedFlag all rows may be nil,
// so most flags have three states. A nil SuspendedFlag is not the same as false, and code that
// turns it into a bool loses that.
const TContractType& PlayerPlayStatusDataContractType()
{
    // BirthDate and BirthYear are independent rows, so a year can be given where the full date is
    // not. Amounts due are Dec without a currency row. The wild card allowances come as a total
    // for singles and doubles, and again for main draw and qualifying, and the table does not tie
    // these figures together.
    static const TContractType type{"PlayerPlayStatusDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"AgeEligibilityRulesBreachedFlag", Bool, Opt, Nil},
                                        {"BirthDate", Date, Opt, Nil},
                                        {"BirthYear", Short, Opt, Nil},
                                        {"CurrentYearFinesOutstanding", Dec, Opt, Nil},
                                        {"DisabilitySportsClassificationCode", Str, Opt, Nil},
                                        {"DoublesMainDrawWildCardAllowance", Byte, Opt, Nil},
                                        {"DoublesQualifyingDrawWildCardAllowance", Byte, Opt, Nil},
                                        {"DoublesWildCardAllowance", Byte, Opt, Nil},
                                        {"EmailAddress", Str, Opt, Nil},
                                        {"FamilyName", Str, Opt, Nil},
                                        {"GenderId", Byte, Opt, NoNil},
                                        {"GivenName", Str, Opt, Nil},
                                        {"LandlineTelephoneNumber", Str, Opt, Nil},
                                        {"LastUpdatedDate", Date, Opt, Nil},
                                        {"MembershipFeesOutstanding", Dec, Opt, Nil},
                                        {"MembershipId", Str, Opt, Nil},
                                        {"MembershipRegistrationCompletedFlag", Bool, Opt, NoNil},
                                        {"MinimumPaymentRequired", Dec, Opt, Nil},
                                        {"MobileTelephoneNumber", Str, Opt, Nil},
                                        {"NationalityCountryCode", Str, Opt, Nil},
                                        {"PreviousYearsFinesOutstanding", Dec, Opt, Nil},
                                        {"PublicPlayerId", Str, Opt, Nil},
                                        {"QuadPlayerFlag", Bool, Opt, Nil},
                                        {"SanctionedFlag", Bool, Opt, Nil},
                                        {"SeniorsPlayedInPreviousWeeksWorldTeamChampsFlag", Bool, Opt, Nil},
                                        {"SinglesMainDrawWildCardAllowance", Byte, Opt, Nil},
                                        {"SinglesQualifyingDrawWildCardAllowance", Byte, Opt, Nil},
                                        {"SinglesWildCardAllowance", Byte, Opt, Nil},
                                        {"SuspendedFlag", Bool, Opt, Nil},
                                        {"TournamentCommitment", Str, Opt, Nil},
                                    }};
    return type;
}

// The envelope for the list of officials, shaped like the one for play statuses: a date that may
// not be nil, and an array that may be. The V1 is part of the contract's name, so it appears in
// the string as well as in the function name and both have to agree with the service.
const TContractType& OfficialsDataContractV1Type()
{
    static const TContractType type{"OfficialsDataContractV1",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"CreationDate", Date, Opt, NoNil},
                                        {"Officials", Array, Opt, Nil, &OfficialDataContractType()},
                                    }};
    return type;
}

// An official in the general list, as opposed to one appointed to a tournament, who is described
// by TournamentOfficialDataContract and has roles. Here there are three certifications instead,
// each a nillable Byte, so an official can lack any of them. GenderId and LastUpdatedDate may not
// be nil.
const TContractType& OfficialDataContractType()
{
    static const TContractType type{"OfficialDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"ChairUmpireCertificationId", Byte, Opt, Nil},
                                        {"ChiefUmpireCertificationId", Byte, Opt, Nil},
                                        {"EmailAddress", Str, Opt, Nil},
                                        {"FamilyName", Str, Opt, Nil},
                                        {"GenderId", Byte, Opt, NoNil},
                                        {"GivenName", Str, Opt, Nil},
                                        {"LastUpdatedDate", Date, Opt, NoNil},
                                        {"NationalityCountryCode", Str, Opt, Nil},
                                        {"PublicOfficialId", Str, Opt, Nil},
                                        {"RefereeCertificationId", Byte, Opt, Nil},
                                    }};
    return type;
}

// The changes since an earlier moment, in two lists: one for results and one for the schedule.
// They are separate records, so a match that was both moved and played can appear in each list and
// is recognised by its PublicMatchId. Either list may be absent when nothing of its kind has
// changed.
const TContractType& ChangeDeltaDataContractType()
{
    static const TContractType type{
        "ChangeDeltaDataContract",
        TSoapNamespace::TournamentManagement,
        {
            {"CreationDate", Date, Opt, NoNil},
            {"MatchChangeDelta", Array, Opt, Nil, &MatchChangeDeltaItemDataContractType()},
            {"MatchScheduleChangeDelta", Array, Opt, Nil, &MatchScheduleChangeDeltaItemDataContractType()},
        }};
    return type;
}

// A changed result: 3 rows, the 20 set scores shared with the match, and 6 more, 29 in all. Apart
// from MatchTypeId everything may be nil, even the id of the match. Since the set rows come from
// the same function, a change to them there alters the match and its change alike.
const TContractType& MatchChangeDeltaItemDataContractType()
{
    // The match is named by PublicMatchId here, while MatchDataContract has a provider's and a
    // requester's id, so the two records have no id element of the same name. Players are given by
    // id, two to a side, as in the match.
    static const TContractType type{
        "MatchChangeDeltaItemDataContract",
        TSoapNamespace::TournamentManagement,
        Join({
            {
                {"MatchTypeId", Int, Opt, NoNil},
                {"PublicMatchId", Str, Opt, Nil},
                {"ScoringFormatId", Int, Opt, Nil},
            },
            SetScoreElements(),
            {
                {"Side1Player1Id", Str, Opt, Nil},
                {"Side1Player2Id", Str, Opt, Nil},
                {"Side2Player1Id", Str, Opt, Nil},
                {"Side2Player2Id", Str, Opt, Nil},
                {"StatusId", Int, Opt, Nil},
                {"WinningSide", Int, Opt, Nil},
            },
        }),
    };
    return type;
}

// A changed place or time of a match, without any score. CourtId is an Int here, whereas the
// schedule of the tournament package uses text for its court ids, so the two cannot be compared as
// they stand. SchdeuleDate must keep this spelling, because the service matches the name exactly.
// It may not be nil.
const TContractType& MatchScheduleChangeDeltaItemDataContractType()
{
    static const TContractType type{"MatchScheduleChangeDeltaItemDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"ChairUmpireId", Str, Opt, Nil},
                                        {"CourtId", Int, Opt, Nil},
                                        {"MatchTypeId", Int, Opt, NoNil},
                                        {"PublicMatchId", Str, Opt, Nil},
                                        {"SchdeuleDate", Date, Opt, NoNil},
                                    }};
    return type;
}

// The upload of conduct offences for one tournament. Removal and delivery go in one message: one
// list names offences to delete by number, the other carries the offences in full. All parts are
// optional, so a message that merely deletes, or merely adds, is possible.
const TContractType& TournamentCodeOfConductDataContractType()
{
    // The one row in these tables that uses Ints: it holds bare numbers and so has no fifth value.
    // The offences themselves have text ids for provider and requester, so a number must not be
    // taken from those without a conversion. PlayerLinks comes along to connect the player ids of
    // both sides.
    static const TContractType type{
        "TournamentCodeOfConductDataContract",
        TSoapNamespace::TournamentManagement,
        {
            {"PlayerCodeOfConductOffenceIdsToDelete", Ints, Opt, Nil},
            {"PlayerCodeOfConductOffences", Array, Opt, Nil, &PlayerCodeOfConductOffenceDataContractType()},
            {"PlayerLinks", Array, Opt, Nil, &PlayerLinkDataContractType()},
            {"PublicTournamentId", Str, Opt, Nil},
        }};
    return type;
}

// One offence of one player. FineAmount and OffenceDate are NoNil, so when they are written they
// need a value; an offence without a fine leaves the element out or sends zero. The appeal has a
// type and a note of its own, both nillable, for the case that there was none.
const TContractType& PlayerCodeOfConductOffenceDataContractType()
{
    static const TContractType type{"PlayerCodeOfConductOffenceDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"AppealNote", Str, Opt, Nil},
                                        {"AppealTypeId", Byte, Opt, Nil},
                                        {"FineAmount", Dec, Opt, NoNil},
                                        {"OffenceDate", Date, Opt, NoNil},
                                        {"OffenceNote", Str, Opt, Nil},
                                        {"OffenceTypeCode", Str, Opt, Nil},
                                        {"PlayerId", Str, Opt, Nil},
                                        {"ProviderOffenceId", Str, Opt, Nil},
                                        {"RequesterOffenceId", Str, Opt, Nil},
                                    }};
    return type;
}

// The payments have an envelope of their own, apart from the offences, with the same PlayerLinks
// and PublicTournamentId rows. Nothing can be deleted through this one. The player links are
// repeated here, so a payment message can be understood without the offence message that went
// before it.
const TContractType& TournamentCodeOfConductPaymentDataContractType()
{
    static const TContractType type{"TournamentCodeOfConductPaymentDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"PlayerCodeOfConductOffencePayments", Array, Opt, Nil,
                                         &PlayerCodeOfConductOffencePaymentDataContractType()},
                                        {"PlayerLinks", Array, Opt, Nil, &PlayerLinkDataContractType()},
                                        {"PublicTournamentId", Str, Opt, Nil},
                                    }};
    return type;
}

// A payment names the player and the amount, not the offence it is for, so it cannot be assigned
// to a single offence from this record. Two payments by one player also have nothing here to tell
// them apart when the amounts are equal.
const TContractType& PlayerCodeOfConductOffencePaymentDataContractType()
{
    static const TContractType type{"PlayerCodeOfConductOffencePaymentDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"PaymentAmount", Dec, Opt, NoNil},
                                        {"PlayerId", Str, Opt, Nil},
                                    }};
    return type;
}

// Pairs the id a player has with the provider with the id used by the requester. Both rows are
// required, as half a pair links nothing, yet both are nillable, so the table alone does not
// guarantee two usable ids. The table serves the offence and the payment upload alike.
const TContractType& PlayerLinkDataContractType()
{
    static const TContractType type{"PlayerLinkDataContract",
                                    TSoapNamespace::TournamentManagement,
                                    {
                                        {"ProviderPlayerId", Str, Req, Nil},
                                        {"RequesterPlayerId", Str, Req, Nil},
                                    }};
    return type;
}
