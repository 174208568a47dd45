// Data migrations of older tournament files: after the structure upgrade has added what a file lacked,
// these move its data out of the old layout (flags, comma lists, setting slots, player columns) into the
// present tables. They work on the rows of the file; the model holds no tournament while they run.
#include "database/Datamod.h"
#include "model/core/ModelTypes.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QSet>
#include <functional>

namespace {

// Codes of the old layouts that the migrations read or write.
constexpr int OldEntryTypeAlternate = 2; // entry.entrytype of an entry on the alternates list
constexpr int OldEntryTypeExcluded = 3;  // entry.entrytype of an excluded entry
constexpr int MigratedPaymentType = 1;   // the paid amount becomes a cash payment
constexpr int DownloadedTournamentID = 1;
constexpr int DownloadFileType = 1; // files.filetype of a file of the federation download
constexpr int DownloadFileTag = 1;
constexpr int LeagueEventType = 1;
constexpr int GeneralLevelType = 1;
constexpr int GeneralRatingType = 1;
constexpr int PlayoffSizeOfOldFlag = 4;

// Runs the change of one row of a walk that goes on past a failing row: an error cancels that row.
template <class Change> void SkipRowOnError(TDBDataSet& rows, Change change)
{
    try {
        change();
    } catch (const Exception&) {
        rows.Cancel();
    }
}

// Edits the current row with the change-only writers and posts it; a row whose values were already
// those of the change is not written.
template <class Change> void EditRow(TDBDataSet& rows, Change change)
{
    rows.Edit();
    change();
    rows.Post();
}

void OpenMigrationQuery(TDBQuery& query, const char* sql)
{
    query.SetSQL(QLatin1String(sql));
    query.Open();
}

// The players that already have a row of the type in a table of per-player rows (level or rating
// entries): only for them must the cursor look for the row to edit, all others get a new row. A player
// is visited once, so the rows appended for one player are never looked for again.
QSet<int> PlayersWithRowOfType(TDBDataSet& rows, const char* typeColumn, int type)
{
    QSet<int> players;
    TDBField& typeField = FieldOf(rows, typeColumn);
    TDBField& player = FieldOf(rows, "playerid");
    for (rows.First(); !rows.Eof(); rows.Next())
        if (typeField.AsInteger() == type && !player.IsNull())
            players.insert(player.AsInteger());
    return players;
}

// Gives every player its row of the type in a table of per-player rows: the first row with the type and
// the player's id is edited, or else one is appended; copy fills it from the player's columns.
void ConvertPlayerColumnsToRows(TDBConnection* connection, const char* rowsSQL, const char* playersSQL,
                                const char* typeColumn, int type,
                                const std::function<void(TDBDataSet& row, TDBDataSet& player)>& copy)
{
    TDBQuery rows(connection);
    OpenMigrationQuery(rows, rowsSQL);
    TDBQuery players(connection);
    OpenMigrationQuery(players, playersSQL);
    const QSet<int> withRow = PlayersWithRowOfType(rows, typeColumn, type);
    const QString keyFields = QLatin1String(typeColumn) + QStringLiteral(";playerid");
    for (; !players.Eof(); players.Next()) {
        const int player = FieldOf(players, "id").AsInteger();
        if (withRow.contains(player) && rows.Locate(keyFields, QVariantList{type, player}))
            rows.Edit();
        else
            rows.Append();
        SetFieldInteger(FieldOf(rows, typeColumn), type);
        SetFieldInteger(FieldOf(rows, "playerid"), player);
        copy(rows, players);
        rows.Post();
    }
}

// The league name of an event's gender; 6 (any gender) and unknown genders have none.
QString LeagueGenderText(int gender)
{
    switch (gender) {
    case gdMen:
        return QStringLiteral("Men's");
    case gdWomen:
        return QStringLiteral("Women's");
    case gdMixed:
        return QStringLiteral("Mixed");
    case gdBoys:
        return QStringLiteral("Boys");
    case gdGirls:
        return QStringLiteral("Girls");
    case gdQuad:
        return QStringLiteral("Quad");
    default:
        return QString();
    }
}

QString MigratedLeagueName(int gender, int minAge, int maxAge)
{
    QString name = LeagueGenderText(gender);
    if (maxAge != 0)
        name += QStringLiteral(" -") + QString::number(maxAge);
    else if (minAge != 0)
        name += QStringLiteral(" +") + QString::number(minAge);
    return name;
}

// The ranking columns of the player table and the categories they rank in.
struct TRankingColumn {
    const char* Column;
    int GameType;
    bool Mixed; // looked up with the mixed gender instead of the player's
    int MaxAge;
    int MinAge;
};

const TRankingColumn MigratedRankingColumns[] = {
    {"ranking1", gtSingles, false, 0, 0},   {"ranking2", gtDoubles, false, 0, 0},
    {"ranking3", gtDoubles, true, 0, 0},    {"ranking12", gtSingles, false, 12, 0},
    {"ranking14", gtSingles, false, 14, 0}, {"ranking16", gtSingles, false, 16, 0},
    {"ranking18", gtSingles, false, 18, 0}, {"ranking35", gtSingles, false, 0, 35},
    {"ranking40", gtSingles, false, 0, 40}, {"ranking45", gtSingles, false, 0, 45},
    {"ranking50", gtSingles, false, 0, 50}, {"ranking55", gtSingles, false, 0, 55},
    {"ranking60", gtSingles, false, 0, 60}, {"ranking65", gtSingles, false, 0, 65},
    {"ranking70", gtSingles, false, 0, 70}, {"ranking75", gtSingles, false, 0, 75},
    {"ranking80", gtSingles, false, 0, 80},
};

// One ranking entry's key: its category and its player.
qint64 RankingEntryKey(int category, int player)
{
    return (qint64(category) << 32) | quint32(player);
}

// Old play-off places were numbered from 90001 (main) and from 93001 (consolation).
int ShiftPlayoffNumber(int value)
{
    if (value > 90000 && value < 93000)
        return value - 89998;
    if (value > 93000 && value < 99000)
        return value + 7002;
    return value;
}

} // namespace

// ---- the run order

void TDM::UpdateDataOfVersion(int fileVersion)
{
    struct TDataMigration {
        int RunBelow; // the migration runs for files of an older version
        void (TDM::*Run)();
    };
    // In the order they run. The play-off repair comes last: files made since it hold no old play-off
    // values, and in them its number ranges are ordinary lines of large draws.
    static const TDataMigration migrations[] = {
        {200310, &TDM::UpdateMatchTable200310},    {200502, &TDM::UpdateEntryTable200502},
        {200602, &TDM::UpdateEntryTable200602},    {200604, &TDM::UpdateEventTable200604},
        {200805, &TDM::UpdateExtraItems200805},    {200904, &TDM::UpdatePayments200904},
        {200907, &TDM::UpdateScoring200907},       {200911, &TDM::UpdateLocationCourts200911},
        {201104, &TDM::UpdateOOPCourts201104},     {201105, &TDM::UpdateTTVDraw201105},
        {201401, &TDM::UpdateEvent201402},         {201418, &TDM::UpdateLeague2014182},
        {201811, &TDM::UpdateDraws20191VendraQvf}, {201902, &TDM::UpdatePlayerData20192},
        {201905, &TDM::UpdatePlayerRating20193},   {202004, &TDM::UpdateStagesDB2020},
        {202401, &TDM::UpdateMatchCode20241},      {201011, &TDM::UpdatePlayoff201011},
    };
    // The structure upgrade has already written the current version: a file left half converted would
    // never be converted again, so everything goes back and the old version with it.
    try {
        RunInTransaction([&] {
            for (const TDataMigration& migration : migrations)
                if (fileVersion < migration.RunBelow)
                    (this->*migration.Run)();
        });
    } catch (...) {
        WriteSettingInteger(QStringLiteral("Version"), fileVersion);
        throw;
    }
}

// ---- the migrations

void TDM::UpdateMatchTable200310()
{
    TDBQuery matches(&ADOConnection1);
    OpenMigrationQuery(matches, "select id, walkover,retired,scorestatus from playermatch");
    TDBField& walkover = FieldOf(matches, "walkover");
    TDBField& retired = FieldOf(matches, "retired");
    for (; !matches.Eof(); matches.Next())
        SkipRowOnError(matches, [&] {
            const int status = walkover.AsBoolean() ? ssWalkover : retired.AsBoolean() ? ssRetired : ssNormal;
            if (status != ssNormal)
                EditRow(matches, [&] { SetFieldInteger(FieldOf(matches, "scorestatus"), status); });
        });
}

void TDM::UpdateEntryTable200502()
{
    TDBQuery entries(&ADOConnection1);
    OpenMigrationQuery(entries, "select * from entry");
    TDBField& exclude = FieldOf(entries, "exclude");
    for (; !entries.Eof(); entries.Next())
        SkipRowOnError(entries, [&] {
            if (exclude.AsBoolean())
                EditRow(entries, [&] { SetFieldInteger(FieldOf(entries, "entrytype"), OldEntryTypeExcluded); });
        });
}

void TDM::UpdateEntryTable200602()
{
    TDBQuery entries(&ADOConnection1);
    OpenMigrationQuery(entries, "select * from entry");
    TDBField& entryType = FieldOf(entries, "entrytype");
    TDBField& entryList = FieldOf(entries, "entrylist");
    for (; !entries.Eof(); entries.Next())
        SkipRowOnError(entries, [&] {
            int list = entryList.AsInteger();
            if (entryType.AsInteger() == OldEntryTypeAlternate)
                list = elbAlternates;
            else if (entryType.AsInteger() == OldEntryTypeExcluded)
                list = elbExclude;
            if (list != entryList.AsInteger())
                EditRow(entries, [&] { SetFieldInteger(entryList, list); });
        });
}

void TDM::UpdateEventTable200604()
{
    TDBQuery events(&ADOConnection1);
    OpenMigrationQuery(events, "select * from event");
    for (; !events.Eof(); events.Next())
        SkipRowOnError(events,
                       [&] { EditRow(events, [&] { SetFieldBoolean(FieldOf(events, "allowonlineentry"), true); }); });
}

void TDM::UpdateExtraItems200805()
{
    TDBQuery items(&ADOConnection1);
    OpenMigrationQuery(items, "select * from entryformitem");
    for (int k = 1; k <= 3; ++k)
        SkipRowOnError(items, [&] {
            const QString name = ReadSettingString(QStringLiteral("Item%1Name").arg(k), QString());
            const Currency fee = ReadSettingCurrency(QStringLiteral("Item%1Fee").arg(k), Currency());
            if (name.isEmpty())
                return;
            items.Append();
            SetFieldString(FieldOf(items, "fieldname"), name);
            SetFieldInteger(FieldOf(items, "fieldtype"), efNumber);
            SetFieldCurrency(FieldOf(items, "fee"), fee);
            items.Post();
        });

    TDBQuery quantities(&ADOConnection1);
    OpenMigrationQuery(quantities, "select * from playerentryformitem");
    TDBQuery players(&ADOConnection1);
    OpenMigrationQuery(players, "select id,item1,item2,item3 from player");
    const char* const itemColumns[] = {"item1", "item2", "item3"};
    for (; !players.Eof(); players.Next())
        for (int k = 1; k <= 3; ++k) {
            const int quantity = FieldOf(players, itemColumns[k - 1]).AsInteger();
            if (quantity <= 0)
                continue;
            SkipRowOnError(quantities, [&] {
                quantities.Append();
                SetFieldInteger(FieldOf(quantities, "entryformitemid"), k);
                SetFieldInteger(FieldOf(quantities, "playerid"), FieldOf(players, "id").AsInteger());
                SetFieldInteger(FieldOf(quantities, "quantity"), quantity);
                quantities.Post();
            });
        }
}

void TDM::UpdatePayments200904()
{
    TDBQuery players(&ADOConnection1);
    OpenMigrationQuery(players, "select id, payed from player");
    TDBQuery payments(&ADOConnection1);
    OpenMigrationQuery(payments, "select * from payment");
    for (; !players.Eof(); players.Next()) {
        const Currency paid = FieldOf(players, "payed").AsCurrency();
        if (paid <= Currency())
            continue;
        payments.Append();
        SetFieldInteger(FieldOf(payments, "player"), FieldOf(players, "id").AsInteger());
        SetFieldCurrency(FieldOf(payments, "amount"), paid);
        SetFieldDateTime(FieldOf(payments, "paymentdate"), Now());
        SetFieldInteger(FieldOf(payments, "paymenttype"), MigratedPaymentType);
        payments.Post();
    }
}

void TDM::UpdateScoring200907()
{
    TDBQuery formats(&ADOConnection1);
    OpenMigrationQuery(formats, "select * from scoringformat");
    if (!formats.IsEmpty())
        return;
    const int defaultScore = ::Tournament ? ::Tournament->DefaultScore : 0;
    formats.Append();
    SetFieldString(FieldOf(formats, "name"), QStringLiteral("Standard"));
    SetFieldInteger(FieldOf(formats, "numsets"), ReadSettingInteger(QStringLiteral("BestOf"), 3));
    SetFieldInteger(FieldOf(formats, "score"), ReadSettingInteger(QStringLiteral("AutoScoreMS"), defaultScore));
    SetFieldInteger(FieldOf(formats, "settype"), 0);
    SetFieldInteger(FieldOf(formats, "lastsettype"), 0);
    SetFieldBoolean(FieldOf(formats, "isdefault"), true);
    formats.Post();
}

void TDM::UpdateLocationCourts200911()
{
    TDBQuery locations(&ADOConnection1);
    OpenMigrationQuery(locations, "select * from location");
    if (locations.IsEmpty()) {
        locations.Append();
        SetFieldString(FieldOf(locations, "name"), QStringLiteral("Main Location"));
        locations.Post();
    }
    const int location = FieldOf(locations, "id").AsInteger();

    TDBQuery courts(&ADOConnection1);
    OpenMigrationQuery(courts, "select * from court");
    for (; !courts.Eof(); courts.Next())
        if (FieldOf(courts, "location").AsInteger() == 0)
            EditRow(courts, [&] { SetFieldInteger(FieldOf(courts, "location"), location); });

    TDBQuery times(&ADOConnection1);
    OpenMigrationQuery(times, "select * from tournamenttime");
    for (; !times.Eof(); times.Next())
        if (FieldOf(times, "location").IsNull())
            EditRow(times, [&] { SetFieldInteger(FieldOf(times, "location"), location); });
}

void TDM::UpdateOOPCourts201104()
{
    TDBQuery orders(&ADOConnection1);
    OpenMigrationQuery(orders, "select * from orderofplay");
    TDBQuery courts(&ADOConnection1);
    OpenMigrationQuery(courts, "select * from court");
    TDBQuery oopCourts(&ADOConnection1);
    oopCourts.SetSQL(QStringLiteral("select * from orderofplaycourt where orderofplay = @orderofplay"));
    for (; !orders.Eof(); orders.Next()) {
        const int orderOfPlay = FieldOf(orders, "id").AsInteger();
        oopCourts.Parameters().ParamByName(QStringLiteral("@orderofplay")).SetAsInteger(orderOfPlay);
        oopCourts.Open();
        while (!oopCourts.IsEmpty())
            oopCourts.Delete();

        TStringList items;
        items.SetCommaText(FieldOf(orders, "courts").AsString());
        for (int i = 0; i < items.Count(); ++i) {
            // An item that names no court keeps its place in the numbering.
            bool isNumber = false;
            const int courtID = items.Strings(i).toInt(&isNumber);
            if (!isNumber || !courts.Locate(QStringLiteral("id"), courtID))
                continue;
            oopCourts.Append();
            SetFieldInteger(FieldOf(oopCourts, "orderofplay"), orderOfPlay);
            SetFieldInteger(FieldOf(oopCourts, "court"), FieldOf(courts, "id").AsInteger());
            SetFieldInteger(FieldOf(oopCourts, "sortorder"), i + 1);
            oopCourts.Post();
        }
    }
}

void TDM::UpdateTTVDraw201105()
{
    TDBQuery draws(&ADOConnection1);
    OpenMigrationQuery(draws, "select id, showonttv from draw");
    for (; !draws.Eof(); draws.Next())
        EditRow(draws, [&] { SetFieldBoolean(FieldOf(draws, "showonttv"), true); });
}

void TDM::UpdateEvent201402()
{
    if (ReadSettingBool(QStringLiteral("KNLTBDownload"), false)) {
        TDBQuery events(&ADOConnection1);
        OpenMigrationQuery(events, "select * from event");
        for (; !events.Eof(); events.Next())
            SkipRowOnError(events, [&] {
                if (!FieldOf(events, "foreignid").AsString().isEmpty() &&
                    FieldOf(events, "tournamentid").AsInteger() == 0)
                    EditRow(events, [&] { SetFieldInteger(FieldOf(events, "tournamentid"), DownloadedTournamentID); });
            });
    }
    // The attached files' contents are not needed here.
    TDBQuery files(&ADOConnection1);
    OpenMigrationQuery(files, "select id, filetype, tag from files");
    for (; !files.Eof(); files.Next())
        SkipRowOnError(files, [&] {
            if (FieldOf(files, "filetype").AsInteger() == DownloadFileType)
                EditRow(files, [&] { SetFieldInteger(FieldOf(files, "tag"), DownloadFileTag); });
        });
}

void TDM::UpdateLeague2014182()
{
    if (!::Tournament || ::Tournament->FSport != spJudo)
        return;
    TDBQuery events(&ADOConnection1);
    OpenMigrationQuery(events, "select * from event");
    TDBQuery leagues(&ADOConnection1);
    OpenMigrationQuery(leagues, "select * from league");
    for (; !events.Eof(); events.Next())
        SkipRowOnError(events, [&] {
            const int gender = FieldOf(events, "gender").AsInteger();
            const int minAge = FieldOf(events, "min_age").AsInteger();
            const int maxAge = FieldOf(events, "max_age").AsInteger();
            // Compared as read, so that a league written with a gender or age of 0 (left NULL) is found.
            int league = 0;
            for (leagues.First(); !leagues.Eof(); leagues.Next())
                if (FieldOf(leagues, "gender").AsInteger() == gender &&
                    FieldOf(leagues, "min_age").AsInteger() == minAge &&
                    FieldOf(leagues, "max_age").AsInteger() == maxAge) {
                    league = FieldOf(leagues, "id").AsInteger();
                    break;
                }
            if (league == 0) {
                try {
                    leagues.Append();
                    SetFieldString(FieldOf(leagues, "name"), MigratedLeagueName(gender, minAge, maxAge));
                    SetFieldInteger(FieldOf(leagues, "eventtype"), LeagueEventType);
                    SetFieldInteger(FieldOf(leagues, "gender"), gender);
                    SetFieldInteger(FieldOf(leagues, "min_age"), minAge);
                    SetFieldInteger(FieldOf(leagues, "max_age"), maxAge);
                    leagues.Post();
                } catch (const Exception&) {
                    leagues.Cancel();
                    throw;
                }
                league = FieldOf(leagues, "id").AsInteger();
            }
            EditRow(events, [&] { SetFieldInteger(FieldOf(events, "league"), league); });
        });
}

void TDM::UpdateDraws20191VendraQvf()
{
    if (!IsFederationEdition(Edition()))
        return;
    TDBQuery events(&ADOConnection1);
    OpenMigrationQuery(events, "select id from event");
    TDBQuery group1(&ADOConnection1);
    group1.SetSQL(QStringLiteral("select * from draw where event = @event and drawgroup = 1"));
    TDBQuery group2(&ADOConnection1);
    group2.SetSQL(QStringLiteral("select * from draw where event = @event and drawgroup = 2"));
    const auto moveAll = [](TDBQuery& draws, int drawGroup) {
        for (draws.First(); !draws.Eof(); draws.Next())
            EditRow(draws, [&] { SetFieldInteger(FieldOf(draws, "drawgroup"), drawGroup); });
    };
    for (; !events.Eof(); events.Next()) {
        const int event = FieldOf(events, "id").AsInteger();
        group1.Parameters().ParamByName(QStringLiteral("@event")).SetAsInteger(event);
        group1.Open();
        group2.Parameters().ParamByName(QStringLiteral("@event")).SetAsInteger(event);
        group2.Open();
        const int type1 = group1.IsEmpty() ? 0 : FieldOf(group1, "drawtype").AsInteger();
        const bool qualification = !group1.IsEmpty() && FieldOf(group1, "qualification").AsBoolean();
        const int type2 = group2.IsEmpty() ? 0 : FieldOf(group2, "drawtype").AsInteger();
        if (type1 == 0 || qualification)
            continue;
        if (type2 == 0) {
            moveAll(group1, 2);
        } else if (type2 == dtQualifying) {
            // The qualifying draw was numbered after the main draw; it now plays first.
            moveAll(group1, 2);
            moveAll(group2, 1);
        } else {
            moveAll(group1, 3);
        }
    }
}

void TDM::UpdatePlayerLevelID20192()
{
    // Level ids are given by the program from now on (in our files the column has always been a plain
    // number, so the engine layer passes this over).
    ADOConnection1.Execute(QStringLiteral("ALTER TABLE playerlevel ALTER COLUMN ID NUMBER;"));
    ADOConnection1.Execute(
        QStringLiteral("update playerlevel set leveltype = 1 where (leveltype = 0) or (leveltype is null);"));

    ConvertPlayerColumnsToRows(&ADOConnection1, "select * from playerlevelentry",
                               "select id, level1,level2,level3 from player", "leveltype", GeneralLevelType,
                               [](TDBDataSet& row, TDBDataSet& player) {
                                   for (const char* column : {"level1", "level2", "level3"})
                                       if (const int level = FieldOf(player, column).AsInteger(); level != 0)
                                           SetFieldInteger(FieldOf(row, column), level);
                               });
}

void TDM::UpdatePlayerRankings20192()
{
    TRankingCategories* categories = ::Tournament ? ::Tournament->RankingCategories.get() : nullptr;
    if (!categories)
        return;
    TDBQuery players(&ADOConnection1);
    OpenMigrationQuery(players, "select id, gender, ranking1,ranking2,ranking3,ranking12,ranking14,ranking16,"
                                "ranking18, ranking35,ranking40,ranking45,ranking50,ranking55,ranking60,ranking65,"
                                "ranking70,ranking75,ranking80 from player");
    TDBQuery rankings(&ADOConnection1);
    OpenMigrationQuery(rankings, "select * from rankingentry");
    QSet<qint64> existing;
    for (; !rankings.Eof(); rankings.Next())
        existing.insert(RankingEntryKey(FieldOf(rankings, "rankingcategory").AsInteger(),
                                        FieldOf(rankings, "playerid").AsInteger()));

    for (; !players.Eof(); players.Next()) {
        const int player = FieldOf(players, "id").AsInteger();
        const int gender = FieldOf(players, "gender").AsInteger();
        if (gender == gdNone)
            continue;
        // AddRankingEntry: one column into one entry of the category it ranks in.
        for (const TRankingColumn& column : MigratedRankingColumns) {
            const int rank = FieldOf(players, column.Column).AsInteger();
            if (rank == 0)
                continue;
            const TRankingCategory* category =
                categories->FindCategory(column.Mixed ? int(gdMixed) : gender, column.GameType, column.MinAge,
                                         column.MaxAge, 0, 0, nullptr, nullptr);
            if (!category || existing.contains(RankingEntryKey(category->ID(), player)))
                continue;
            SkipRowOnError(rankings, [&] {
                rankings.Append();
                SetFieldInteger(FieldOf(rankings, "rankingcategory"), category->ID());
                SetFieldInteger(FieldOf(rankings, "playerid"), player);
                SetFieldInteger(FieldOf(rankings, "rank"), rank);
                rankings.Post();
                existing.insert(RankingEntryKey(category->ID(), player));
            });
        }
    }
}

void TDM::UpdatePlayerRating20193()
{
    ConvertPlayerColumnsToRows(&ADOConnection1, "select * from playerratingentry",
                               "select id, rating1,rating2,rating3 from player", "ratingtype", GeneralRatingType,
                               [](TDBDataSet& row, TDBDataSet& player) {
                                   for (const char* column : {"rating1", "rating2", "rating3"})
                                       SetFieldFloat(FieldOf(row, column), FieldOf(player, column).AsFloat());
                               });
}

void TDM::UpdateMatchCode20241() {}

void TDM::UpdatePlayoff201011()
{
    TDBQuery matches(&ADOConnection1);
    OpenMigrationQuery(matches, "select id, planning, van1, van2, wn, vn from playermatch");
    for (; !matches.Eof(); matches.Next())
        for (const char* column : {"planning", "van1", "van2", "wn", "vn"}) {
            TDBField& field = FieldOf(matches, column);
            const int shifted = ShiftPlayoffNumber(field.AsInteger());
            if (shifted != field.AsInteger())
                EditRow(matches, [&] { SetFieldInteger(field, shifted); });
        }

    TDBQuery draws(&ADOConnection1);
    OpenMigrationQuery(draws, "select id, playoff, playoffsize, consolationplayoff, consolationplayoffsize from draw");
    for (; !draws.Eof(); draws.Next()) {
        if (FieldOf(draws, "playoff").AsBoolean())
            EditRow(draws, [&] {
                SetFieldBoolean(FieldOf(draws, "playoff"), false);
                SetFieldInteger(FieldOf(draws, "playoffsize"), PlayoffSizeOfOldFlag);
            });
        if (FieldOf(draws, "consolationplayoff").AsBoolean())
            EditRow(draws, [&] {
                SetFieldBoolean(FieldOf(draws, "consolationplayoff"), false);
                SetFieldInteger(FieldOf(draws, "consolationplayoffsize"), PlayoffSizeOfOldFlag);
            });
    }
}

void TDM::UpdatePlayerData20192()
{
    UpdatePlayerLevelID20192();
    TTournament* t = ::Tournament;
    if (!t || t->FOrganization != KOrganizationLTA)
        return;
    TRankingCategories& categories = *t->RankingCategories;
    const int before = categories.Count();
    // The default categories must reach the file before rankings can point at them.
    t->FOnSaveRankingCategory = [this](TRankingCategory* category) { SaveRankingCategory(category); };
    // Left in the model, they would stand beside the same categories read by the load; after a rollback
    // they would carry ids no row has.
    const auto dropAdded = [&] {
        while (categories.Count() > before)
            categories.Delete(categories.Count() - 1);
    };
    try {
        InitRankingCategories();
        UpdatePlayerRankings20192();
    } catch (...) {
        dropAdded();
        throw;
    }
    dropAdded();
}
