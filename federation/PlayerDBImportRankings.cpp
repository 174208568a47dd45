/*
 * Turns ranking data from a service reply or an XML file into one common form, sorts the world
 * lists into slots, and writes ranks, category entries and ratings to the database. Both readers
 * fill TRankingData, so later steps need not know the source. FillRankingSlots compares the day of
 * a list with dates from the settings and returns pointers into the caller's lists, which must
 * therefore outlive the slots. SlotWrites pairs slots with the ranking kinds that WriteColumn
 * turns into column names. The writers share one connection and one cancel callback, and skip
 * ranks or ratings of 0 or less.
 */
#include "federation/PlayerDBImportRankings.h"

#include "federation/FederationContracts.h"
#include "federation/PlayerDBImport.h"
#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QTimeZone>

// Reduces a timestamp to its UTC day, so that lists can be compared by day whatever offset the
// text carries. For example, 23:30 at offset -05:00 is 04:30 UTC and yields the following day.
TDateTime UtcDayOf(const QString& xsDateTime)
{
    QDateTime value = QDateTime::fromString(xsDateTime, Qt::ISODateWithMs);
    // An unreadable or empty text gives 0, which the rest of the code treats as no date.
    if (!value.isValid())
        return 0;
    // Qt marks a text without an offset as local time. Rebuilding the value with the same clock
    // reading in UTC keeps the computer's time zone from moving it to a neighbouring day.
    if (value.timeSpec() == Qt::LocalTime)
        value = QDateTime(value.date(), value.time(), QTimeZone::utc());
    return QDateToDateTime(value.toUTC().date());
}

// ==== Reading ====

namespace {
// Passes the raw text of the field to UtcDayOf, so an offset in the text is still taken into
// account; a missing field gives 0.
TDateTime ContractDay(const TContract& c, const char* name)
{
    const auto value = c.DateTime(name);
    return value ? UtcDayOf(value->Text) : 0;
}
// A missing number becomes 0, which WriteRatings later skips.
double ContractNumber(const TContract& c, const char* name)
{
    const auto value = c.Decimal(name);
    return value ? TextToFloat(value->Text) : 0;
}

// Accepts a null node, and gives an empty string when either the node or the named child is
// absent, so callers need no checks of their own.
QString Text(const TXMLNode* node, const char* name)
{
    const TXMLNode* child = node ? node->FindNode(QLatin1String(name)) : nullptr;
    return child ? child->Text() : QString();
}
// Surrounding blanks are dropped before conversion, so " 12 " gives 12. Missing, empty or
// non-integer text such as "12.5" gives 0, and a rank of 0 is skipped by the writers.
int Int(const TXMLNode* node, const char* name)
{
    return Text(node, name).trimmed().toInt();
}
} // namespace

// Copies the three groups of a reply into TRankingData. Null items are passed over, both as lists
// and as players, and a list without players is still added.
TRankingData ReadRankingPackage(const TContract& package)
{
    TRankingData data;
    for (const auto& w : package.Items("WorldRankings")) {
        if (!w)
            continue;
        TRankingList list;
        list.AgeCategoryId = int(w->Int("AgeCategoryId"));
        list.TennisBodyId = int(w->Int("TennisBodyId"));
        list.PlayerTypeId = int(w->Int("PlayerTypeId"));
        list.RankCategoryId = int(w->Int("RankCategoryId"));
        // The slots are chosen by this day, so a list without a usable date stays at 0 and fills
        // no slot.
        list.RankDate = ContractDay(*w, "RankDate");
        for (const auto& p : w->Items("WorldRankingPlayers"))
            if (p)
                list.Players.push_back({p->String("PlayerId"), int(p->Int("Rank")), ContractNumber(*p, "TotalPoints")});
        data.World.push_back(std::move(list));
    }
    for (const auto& n : package.Items("NationalRankings")) {
        if (!n)
            continue;
        TNationalList list;
        list.CountryCode = n->String("CountryCode");
        // National entries carry no points here; the 0 only completes the shared TRankedPlayer
        // form.
        for (const auto& p : n->Items("NationalRankingPlayers"))
            if (p)
                list.Players.push_back({p->String("PlayerId"), int(p->Int("Rank")), 0});
        data.National.push_back(std::move(list));
    }
    for (const auto& r : package.Items("WorldRatings")) {
        if (!r)
            continue;
        TRatingList list;
        list.PlayerTypeId = int(r->Int("PlayerTypeId"));
        for (const auto& p : r->Items("WorldRatingPlayers"))
            if (p)
                list.Players.emplace_back(p->String("PlayerId"), ContractNumber(*p, "Rating"));
        data.Ratings.push_back(std::move(list));
    }
    return data;
}

// Builds the same structure from XML as ReadRankingPackage does from a reply. A missing section
// leaves its vector empty, and a null root gives empty data instead of an error.
TRankingData ReadRankingFile(const TXMLNode* root)
{
    TRankingData data;
    if (!root)
        return data;
    // Child nodes are taken as lists by position under the section, without a look at their
    // element names; the same holds for the player nodes below them.
    if (const TXMLNode* world = root->FindNode(QStringLiteral("WorldRankings")))
        for (const TXMLNode* w : world->Nodes()) {
            TRankingList list;
            list.AgeCategoryId = Int(w, "AgeCategoryId");
            list.TennisBodyId = Int(w, "TennisBodyId");
            list.PlayerTypeId = Int(w, "PlayerTypeId");
            list.RankCategoryId = Int(w, "RankCategoryId");
            list.RankDate = XMLNodeDate(w, QStringLiteral("RankDate"));
            if (const TXMLNode* players = w->FindNode(QStringLiteral("WorldRankingPlayers")))
                for (const TXMLNode* p : players->Nodes())
                    list.Players.push_back(
                        {Text(p, "PlayerId"), Int(p, "Rank"), XMLNodeFloat(p, QStringLiteral("TotalPoints"))});
            data.World.push_back(std::move(list));
        }
    if (const TXMLNode* national = root->FindNode(QStringLiteral("NationalRankings")))
        for (const TXMLNode* n : national->Nodes()) {
            TNationalList list;
            list.CountryCode = Text(n, "CountryCode");
            if (const TXMLNode* players = n->FindNode(QStringLiteral("NationalRankingPlayers")))
                for (const TXMLNode* p : players->Nodes())
                    list.Players.push_back({Text(p, "PlayerId"), Int(p, "Rank"), 0});
            data.National.push_back(std::move(list));
        }
    if (const TXMLNode* ratings = root->FindNode(QStringLiteral("WorldRatings")))
        for (const TXMLNode* r : ratings->Nodes()) {
            TRatingList list;
            list.PlayerTypeId = Int(r, "PlayerTypeId");
            if (const TXMLNode* players = r->FindNode(QStringLiteral("WorldRatingPlayers")))
                for (const TXMLNode* p : players->Nodes())
                    list.Players.emplace_back(Text(p, "PlayerId"), XMLNodeFloat(p, QStringLiteral("Rating")));
            data.Ratings.push_back(std::move(list));
        }
    return data;
}

// ==== Slots ====

namespace {
// Indexed directly by TRankingSlot, so the order must match the enum exactly. A slot added to the
// enum without a string here would leave a null pointer at the end.
const char* const SlotNames[rsCount] = {
    "MS_ProRanking",      "MS_AcceptProRanking", "MD_ProRanking",     "MS_Ranking",          "MS_AcceptRanking",
    "MD_Ranking",         "MD_AcceptRanking",    "WS_ProRanking",     "WS_AcceptProRanking", "WD_ProRanking",
    "WS_Ranking",         "WS_AcceptRanking",    "WD_Ranking",        "WD_AcceptRanking",    "BS18_Ranking",
    "BS18_AcceptRanking", "GS18_Ranking",        "GS18_AcceptRanking"};

// The dates a list is matched against; the doubles dates of men and women are kept apart.
enum TRankDate { rdNone, rdAccept, rdSeed, rdAcceptMD, rdSeedMD, rdAcceptWD, rdSeedWD, rdCount };

enum TBody { bdFederation, bdProfessional };
// Maps id 1 to the federation and ids 2 and 3 to the professional body. Other ids also return
// bdProfessional, so the result means something only when known is true.
TBody BodyOf(int tennisBodyId, bool& known)
{
    known = tennisBodyId >= 1 && tennisBodyId <= 3;
    return tennisBodyId == 1 ? bdFederation : bdProfessional;
}

// The settings that hold each date, by player type and tennis body.
struct TDateSettings {
    int PlayerType;
    TBody Body;
    const char* Names[rdCount]; // by TRankDate; null: stays 0
};
// Names are placed by their TRankDate position, hence the nullptr fillers; entries left off the
// end are null too. In the women's professional row, for instance, the last name stands at index
// 6, rdSeedWD. Reordering TRankDate means reordering these rows.
const TDateSettings DateSettings[] = {
    {1,
     bdProfessional,
     {nullptr, "AcceptProRankingDateMens", "SeedProRankingDateMens", nullptr, "SeedProRankingDateMD"}},
    {1,
     bdFederation,
     {nullptr, "AcceptRankingDateMens", "SeedRankingDateMens", "AcceptRankingDateMD", "SeedRankingDateMD"}},
    {2,
     bdProfessional,
     {nullptr, "AcceptProRankingDateWomens", "SeedProRankingDateWomens", nullptr, nullptr, nullptr,
      "SeedProRankingDateWD"}},
    {2,
     bdFederation,
     {nullptr, "AcceptRankingDateWomens", "SeedRankingDateWomens", nullptr, nullptr, "AcceptRankingDateWD",
      "SeedRankingDateWD"}},
    {4, bdFederation, {nullptr, "AcceptRankingDateBoys", "SeedRankingDateBoys"}},
    {5, bdFederation, {nullptr, "AcceptRankingDateGirls", "SeedRankingDateGirls"}},
};

// Which lists go to which slots: age category, tennis body, player type and rank category (0: any).
struct TSlotRule {
    // Compared for equality, so 0 here stands for age category 0 itself and not for any age; the
    // wildcard applies to RankCategory alone.
    int Age;
    TBody Body;
    int PlayerType;
    int RankCategory;
    TRankingSlot SeedSlot;
    TRankDate SeedDate;
    TRankingSlot AcceptSlot; // rsCount: none
    TRankDate AcceptDate;
};
// A row gives a seed slot and, where there is one, an acceptance slot, each with its own date.
// Professional doubles have no acceptance slot, so they use rsCount with rdNone. The junior rows
// accept any rank category.
const TSlotRule SlotRules[] = {
    {0, bdProfessional, 1, 1, rsMS_ProRanking, rdSeed, rsMS_AcceptProRanking, rdAccept},
    {0, bdFederation, 1, 1, rsMS_Ranking, rdSeed, rsMS_AcceptRanking, rdAccept},
    {0, bdProfessional, 1, 2, rsMD_ProRanking, rdSeedMD, rsCount, rdNone},
    {0, bdFederation, 1, 2, rsMD_Ranking, rdSeedMD, rsMD_AcceptRanking, rdAcceptMD},
    {0, bdProfessional, 2, 1, rsWS_ProRanking, rdSeed, rsWS_AcceptProRanking, rdAccept},
    {0, bdFederation, 2, 1, rsWS_Ranking, rdSeed, rsWS_AcceptRanking, rdAccept},
    {0, bdProfessional, 2, 2, rsWD_ProRanking, rdSeedWD, rsCount, rdNone},
    {0, bdFederation, 2, 2, rsWD_Ranking, rdSeedWD, rsWD_AcceptRanking, rdAcceptWD},
    {1, bdFederation, 4, 0, rsBS18_Ranking, rdSeed, rsBS18_AcceptRanking, rdAccept},
    {1, bdFederation, 5, 0, rsGS18_Ranking, rdSeed, rsGS18_AcceptRanking, rdAccept},
};
} // namespace

// Gives an empty string for rsCount or a value outside the enum, so the name table is not read out
// of bounds.
QString RankingSlotName(TRankingSlot slot)
{
    return slot >= 0 && slot < rsCount ? QLatin1String(SlotNames[slot]) : QString();
}

bool IsJuniorSlot(TRankingSlot slot)
{
    return slot == rsBS18_Ranking || slot == rsBS18_AcceptRanking || slot == rsGS18_Ranking ||
           slot == rsGS18_AcceptRanking;
}

// Works out the dates for a list's player type and body, then tries the list against the slot
// rules. A list of age 0, body 1, player type 1 and rank category 2 whose day equals both
// SeedRankingDateMD and AcceptRankingDateMD fills rsMD_Ranking and rsMD_AcceptRanking. The result
// points into lists, so that vector must not be changed or destroyed while the slots are in use.
TRankingSlots FillRankingSlots(const std::vector<TRankingList>& lists,
                               const std::function<double(const QString&)>& readSetting)
{
    // Value initialisation sets the pointers to null, which is how an unfilled slot is recognised.
    TRankingSlots filled{};
    for (const TRankingList& list : lists) {
        // Reset for each list, so dates of one player type cannot leak into the matching of the
        // next; dates without a setting stay 0.
        double dates[rdCount] = {};
        bool known = false;
        const TBody body = BodyOf(list.TennisBodyId, known);
        if (!known)
            continue;
        for (const TDateSettings& s : DateSettings)
            if (s.PlayerType == list.PlayerTypeId && s.Body == body)
                for (int d = rdAccept; d < rdCount; ++d)
                    if (s.Names[d])
                        dates[d] = readSetting(QLatin1String(s.Names[d]));
        // A setting of 0 means no date was chosen. Testing for it first keeps an undated list,
        // whose RankDate is also 0, from matching an unset date.
        const auto onDate = [&](TRankDate d) {
            return d != rdNone && dates[d] != 0 && IsSameDay(dates[d], list.RankDate);
        };
        for (const TSlotRule& r : SlotRules) {
            if (r.Age != list.AgeCategoryId || r.Body != body || r.PlayerType != list.PlayerTypeId ||
                (r.RankCategory != 0 && r.RankCategory != list.RankCategoryId))
                continue;
            // The two dates are tested independently, so one list can serve for both seeding and
            // acceptance when both settings name its day.
            if (onDate(r.SeedDate))
                filled[size_t(r.SeedSlot)] = &list;
            if (r.AcceptSlot != rsCount && onDate(r.AcceptDate))
                filled[size_t(r.AcceptSlot)] = &list;
        }
    }
    return filled;
}

// Returns references to static vectors, so the result stays valid after the call and no copy is
// needed. Boys and girls share kinds 0 and 4, and men and women share kinds such as 1 and 3, so
// those lists go to the same columns. Order matters if a player stands in two of them: the later
// write replaces the earlier rank.
const std::vector<TSlotWrite>& SlotWrites(int keyType)
{
    static const char* const MensSingles = "Men's Singles ranking not found.";
    static const std::vector<TSlotWrite> juniors = {
        {rsBS18_Ranking, 0, true, "Boys ranking not found."},
        {rsBS18_AcceptRanking, 4, true, "Boys entryranking not found."},
        {rsGS18_Ranking, 0, true, "Girls ranking not found."},
        {rsGS18_AcceptRanking, 4, true, "Girls entryranking not found."},
        {rsMS_ProRanking, 1, true, MensSingles},
        {rsMS_AcceptProRanking, 3, false, ""},
        {rsWS_ProRanking, 1, false, ""},
        {rsWS_AcceptProRanking, 3, false, ""},
    };
    static const std::vector<TSlotWrite> men = {
        {rsMS_ProRanking, 1, true, MensSingles}, {rsMS_AcceptProRanking, 3, false, ""}, {rsMD_ProRanking, 2, false, ""},
        {rsMS_Ranking, 5, true, MensSingles},    {rsMS_AcceptRanking, 7, false, ""},    {rsMD_Ranking, 6, false, ""},
    };
    static const std::vector<TSlotWrite> women = {
        {rsWS_ProRanking, 1, false, ""}, {rsWS_AcceptProRanking, 3, false, ""}, {rsWD_ProRanking, 2, false, ""},
        {rsWS_Ranking, 5, false, ""},    {rsWS_AcceptRanking, 7, false, ""},    {rsWD_Ranking, 6, false, ""},
    };
    static const std::vector<TSlotWrite> none;
    switch (keyType) {
    case fktJuniors:
        return juniors;
    case fktMen:
        return men;
    case fktWomen:
        return women;
    default:
        return none;
    }
}

// Editions without a ranking category date give an empty name, which a caller has to test before
// reading a setting.
QString RankingCategoryDateSetting(int edition)
{
    switch (edition) {
    case 6:
        return QStringLiteral("SeedRankingDateSeniors");
    case 7:
        return QStringLiteral("SeedRankingDateWheelchair");
    case 8:
        return QStringLiteral("SeedRankingDateBeach");
    default:
        return QString();
    }
}

// ==== Writing ====

TRankingWriter::TRankingWriter(TDBConnection& connection, TPlayerDBImportSink& sink, std::function<void()> checkCancel)
    : FConnection(connection), FSink(sink), FCheckCancel(std::move(checkCancel))
{
}

// Runs one prepared UPDATE per ranked player, changing just the two parameter values. Players
// absent from the list keep whatever the column already holds, as nothing is cleared first.
void TRankingWriter::WriteColumn(const TRankingList& list, int kind)
{
    const QString column = RankingKindColumn(kind);
    if (column.isEmpty())
        return;
    TDBCommand update(&FConnection);
    // A column name cannot be bound as a parameter, so it is put into the text; it comes from
    // RankingKindColumn and not from the imported data.
    update.SetCommandText(
        QStringLiteral("UPDATE [players] SET [%1] = @rank WHERE [playerid] = @playerid;").arg(column));
    TDBParameter& rank = update.ParamByName(QStringLiteral("rank"));
    TDBParameter& playerid = update.ParamByName(QStringLiteral("playerid"));
    const int count = int(list.Players.size());
    for (int i = 0; i < count; ++i) {
        // The callback returns nothing, so it can end the loop only by throwing. Calling it before
        // the write means that this player's row is then left unwritten.
        FCheckCancel();
        FSink.Progress(i + 1, count);
        const TRankedPlayer& p = list.Players[size_t(i)];
        // Progress was already reported above, so skipped players count too and the bar still
        // reaches its end.
        if (p.Rank <= 0)
            continue;
        rank.SetAsInteger(p.Rank);
        playerid.SetAsString(p.PlayerId);
        update.Execute();
    }
}

// Writes country and rank in one statement so that they stay a matching pair; a player without a
// rank above 0 keeps both old values.
void TRankingWriter::WriteNational(const TNationalList& list)
{
    TDBCommand update(&FConnection);
    update.SetCommandText(QStringLiteral("UPDATE [players] SET [rankingcountry] = @rankingcountry, [nationalranking] = "
                                         "@nationalranking  WHERE [playerid] = @playerid;"));
    TDBParameter& country = update.ParamByName(QStringLiteral("rankingcountry"));
    TDBParameter& rank = update.ParamByName(QStringLiteral("nationalranking"));
    TDBParameter& playerid = update.ParamByName(QStringLiteral("playerid"));
    for (const TRankedPlayer& p : list.Players) {
        FCheckCancel();
        if (p.Rank <= 0)
            continue;
        country.SetAsString(list.CountryCode);
        rank.SetAsInteger(p.Rank);
        playerid.SetAsString(p.PlayerId);
        update.Execute();
    }
}

// Translates the list's ids into gender, game type and age limits, finds or adds the matching
// category, then inserts the entries. Player type 1, rank category 2 and age category 5 give
// gender 1, game type 2, minimum age 40 and the name "MD 40". Entries are added without removing
// earlier ones.
void TRankingWriter::WriteCategory(const TRankingList& list, int edition, bool filePath)
{
    int playerType = list.PlayerTypeId;
    int gameType = list.RankCategoryId;
    // The federation sends mixed doubles as a category of its own.
    if (gameType == 5 && (filePath ? edition >= 6 && edition <= 8 : edition == 6)) {
        playerType = 3;
        gameType = 2;
    }
    QString name;
    int gender = 0;
    // Types 1 to 5 keep their number as the gender, but type 6 becomes 7, and type 7 becomes 3 or
    // 6 depending on filePath. The gender is part of the lookup key, so changing a number would
    // make existing categories impossible to find.
    switch (playerType) {
    case 1:
        name = QStringLiteral("M"), gender = 1;
        break;
    case 2:
        name = QStringLiteral("W"), gender = 2;
        break;
    case 3:
        name = QStringLiteral("X"), gender = 3;
        break;
    case 4:
        name = QStringLiteral("B"), gender = 4;
        break;
    case 5:
        name = QStringLiteral("G"), gender = 5;
        break;
    case 6:
        name = QStringLiteral("Q"), gender = 7;
        break;
    case 7:
        if (filePath)
            name = QStringLiteral("X"), gender = 3;
        else
            gender = 6;
        break;
    default:
        break;
    }
    if (gameType == 1)
        name += QLatin1Char('S');
    else if (gameType == 2)
        name += QLatin1Char('D');
    int minAge = 0, maxAge = 0;
    const int age = list.AgeCategoryId;
    // Age category 1 is the one case with an upper limit; the others set a minimum age or leave
    // both at 0.
    if (age == 1) {
        name += QStringLiteral(" 18");
        maxAge = 18;
    } else if (age >= 4 && age <= 14) {
        // Steps of five years from 35: category 4 gives 35, 5 gives 40 and 14 gives 85. Categories
        // 15 and 16 fall outside this series and are set separately as 30 and 90.
        minAge = 35 + (age - 4) * 5;
        name += QStringLiteral(" %1").arg(minAge);
    } else if (age == 15) {
        minAge = 30;
        name += QStringLiteral(" 30");
    } else if (age == 16) {
        minAge = 90;
        name += QStringLiteral(" 90");
    }

    // 0 means not found and leads to the insert below. The inner block destroys the query before
    // further commands run on the connection.
    int category = 0;
    {
        TDBQuery q(&FConnection);
        // The name and the edition are not part of the search, so a renamed category is still
        // found and reused.
        q.SetSQL(QStringLiteral("select id from rankingcategory where gender = :gender and gametype = :gametype and "
                                "minage = :minage and maxage = :maxage"));
        q.Parameters().ParamByName(QStringLiteral("gender")).SetAsInteger(gender);
        q.Parameters().ParamByName(QStringLiteral("gametype")).SetAsInteger(gameType);
        q.Parameters().ParamByName(QStringLiteral("minage")).SetAsInteger(minAge);
        q.Parameters().ParamByName(QStringLiteral("maxage")).SetAsInteger(maxAge);
        q.Open();
        if (!q.IsEmpty()) {
            q.First();
            category = q.Fields(0).AsInteger();
        }
    }
    if (category == 0) {
        TDBCommand add(&FConnection);
        add.SetCommandText(QStringLiteral("INSERT INTO rankingcategory (name, gender, gametype, minage, maxage, "
                                          "rankingtype, edition) VALUES (:name, :gender, :gametype, :minage, :maxage, "
                                          "0, 0)"));
        add.ParamByName(QStringLiteral("name")).SetAsString(name);
        add.ParamByName(QStringLiteral("gender")).SetAsInteger(gender);
        add.ParamByName(QStringLiteral("gametype")).SetAsInteger(gameType);
        add.ParamByName(QStringLiteral("minage")).SetAsInteger(minAge);
        add.ParamByName(QStringLiteral("maxage")).SetAsInteger(maxAge);
        add.Execute();
        // Has to be read directly after the insert, since another insert on this connection would
        // change the value.
        category = int(FConnection.LastInsertId());
    }

    TDBCommand insert(&FConnection);
    insert.SetCommandText(QStringLiteral("INSERT INTO rankingentry (rankingcategory, playerid, rank, points) VALUES "
                                         "(@rankingcategory, @playerid, @rank, @points)"));
    TDBParameter& categoryParam = insert.ParamByName(QStringLiteral("rankingcategory"));
    TDBParameter& playerid = insert.ParamByName(QStringLiteral("playerid"));
    TDBParameter& rank = insert.ParamByName(QStringLiteral("rank"));
    TDBParameter& points = insert.ParamByName(QStringLiteral("points"));
    for (const TRankedPlayer& p : list.Players) {
        FCheckCancel();
        if (p.Rank <= 0)
            continue;
        categoryParam.SetAsInteger(category);
        playerid.SetAsString(p.PlayerId);
        rank.SetAsInteger(p.Rank);
        points.SetAsFloat(p.Points);
        insert.Execute();
    }
}

// Adds a new row for each positive rating and does not look for an existing one. Kind 2 fills the
// doubles points; any other kind fills the singles points.
void TRankingWriter::WriteRatings(const TRatingList& list, int kind)
{
    TDBCommand insert(&FConnection);
    insert.SetCommandText(
        kind == 2 ? QStringLiteral("INSERT INTO playerqvr (playerid, doublespoints) VALUES (@playerid, @points)")
                  : QStringLiteral("INSERT INTO playerqvr (playerid, singlespoints) VALUES (@playerid, @points)"));
    TDBParameter& playerid = insert.ParamByName(QStringLiteral("playerid"));
    TDBParameter& points = insert.ParamByName(QStringLiteral("points"));
    const int count = int(list.Players.size());
    for (int i = 0; i < count; ++i) {
        FCheckCancel();
        // Reports after every hundredth player and after the last, so 250 players give reports at
        // 100, 200 and 250. The test comes before the rating check, so a skipped last player still
        // completes the progress.
        if ((i + 1) % 100 == 0 || i + 1 == count)
            FSink.Progress(i + 1, count);
        const auto& [id, rating] = list.Players[size_t(i)];
        if (rating <= 0)
            continue;
        playerid.SetAsString(id);
        points.SetAsFloat(rating);
        insert.Execute();
    }
}
