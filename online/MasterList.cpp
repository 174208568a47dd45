/*
 * Fetches the member and ranking lists from the online service and writes them to the player
 * database. The download hands its reply to the storing step, which writes the members first and
 * then the acceptance, seeding and national rankings, since the ranking updates find their rows by
 * the player code the members brought in. Each list runs in a transaction of its own, so lists
 * already committed stay when a later one fails or is cancelled. The first result other than
 * Stored stops the remaining lists and is returned; for a failure the error text is kept in the
 * object.
 */
#include "online/MasterList.h"

#include "database/DatamodSettings.h"
#include "database/OrvaneDBTools.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/OnlineEntries.h"
#include "online/SyncServices.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kMemberInsert =
    "INSERT INTO players (memberid, playerid, name, firstname, country, dob,gender,hasolaccount,membershipcompleted,"
    "qvfidobtained,onsiteiosfee,suspended,maxtournaments)  VALUES (@memberid,@playerid,@name,@firstname,@country,"
    "@dob,@gender,@hasolaccount,@membershipcompleted,@qvfidobtained,@onsiteiosfee,@suspended,@maxtournaments);";
constexpr const char* kNationalRankingUpdate =
    "UPDATE [players] SET [nationalranking] = @nationalranking, [rankingcountry] = @rankingcountry WHERE [playerid] "
    "= @playerid;";

// One list's transaction: what is not committed when it ends is rolled back, whether the list failed or
// was cancelled, so that no transaction is left open on the player database.
class TListTransaction {
  public:
    // If starting the transaction throws, the object was never constructed and its destructor does
    // not run, so there is no rollback of something that never began.
    explicit TListTransaction(TDBConnection& connection) : FConnection(connection) { FConnection.BeginTrans(); }
    ~TListTransaction()
    {
        if (FOpen) {
            // An exception leaving a destructor ends the program, and this one often runs while
            // another exception is already on its way.
            try {
                FConnection.RollbackTrans();
            } catch (const Exception&) {
                // The error that ended the list is the one to report.
            }
        }
    }
    // A copy would end the same transaction a second time.
    TListTransaction(const TListTransaction&) = delete;
    TListTransaction& operator=(const TListTransaction&) = delete;
    void Commit()
    {
        // With the flag down the destructor leaves the committed list alone.
        FOpen = false;
        FConnection.CommitTrans();
    }
    void Rollback()
    {
        // The flag goes down first so that the destructor does not roll back again.
        FOpen = false;
        FConnection.RollbackTrans();
    }

  private:
    TDBConnection& FConnection;
    bool FOpen = true;
};

// A null group gives an empty list, so callers can loop over an optional part of the reply without
// checking it. The list holds pointers into the reply, not copies of its nodes.
QList<TXMLNode*> Children(TXMLNode* group)
{
    QList<TXMLNode*> children;
    if (group)
        for (int i = 0; i < group->Nodes().Count(); ++i)
            children << group->Nodes().Items(i);
    return children;
}

// The attribute's name is matched without regard to case. The group must not be null; a group
// without the attribute gives an empty string.
QString GroupID(TXMLNode* group)
{
    for (int i = 0; i < group->Attributes().Count(); ++i)
        if (group->Attributes().Items(i)->Name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            return group->Attributes().Items(i)->Value();
    return QString();
}

// Runs parallel to kJuniorLists: the same index must mean the same list in both. Index 2, for
// example, pairs BU16 with BS 16.
const TMasterListCategory kSeedCategories[] = {
    {QStringLiteral("BS 14"), 1, 1, 0, 14},
    {QStringLiteral("GS 14"), 2, 1, 0, 14},
    {QStringLiteral("BS 16"), 1, 1, 0, 16},
    {QStringLiteral("GS 16"), 2, 1, 0, 16},
};
const char* const kJuniorLists[] = {"BU14", "GU14", "BU16", "GU16"};

} // namespace

// An unknown kind gives an empty name, which StorePlayerRankingColumn takes as nothing to do.
QString MasterListRankingColumn(int kind)
{
    switch (kind) {
    case mrkAcceptance14:
        return QStringLiteral("vdr14acceptranking");
    case mrkAcceptance16:
        return QStringLiteral("vdr16acceptranking");
    case mrkSeeding14:
        return QStringLiteral("vdr14seedranking");
    case mrkSeeding16:
        return QStringLiteral("vdr16seedranking");
    default:
        return QString();
    }
}

// Only a reference is kept, so the connection must outlive this object.
TMasterListDownload::TMasterListDownload(TDBConnection& playerDatabase) : FConnection(playerDatabase) {}

// Returns the result as well, so that a failing step can record its text and leave in one
// statement.
TMasterListResult TMasterListDownload::Fail(const QString& text)
{
    FErrorText = text;
    return TMasterListResult::Failed;
}

TMasterListResult TMasterListDownload::DownloadMasterList()
{
    FErrorText.clear();
    TXZJSync sync(QString::fromLatin1(MasterListAction));
    AddSyncHeader(sync, false);
    sync.AddActionData(QStringLiteral("Code"), ReadSettingString(QStringLiteral("SiteCode"), QString()));
    sync.ApplySyncLogging();
    if (sync.Synchronize() != SYNC_OK)
        return Fail(SyncErrorText(sync));
    // The copy is written before anything is stored, so it is there even when storing the lists
    // fails.
    if (!ReplyCopyFile.isEmpty()) {
        try {
            sync.SaveToFile(ReplyCopyFile);
        } catch (const Exception&) {
            // The copy is for the organiser's own records; the download does not depend on it.
        }
    }
    return StoreMasterList(sync);
}

// Also usable with a reply that did not come from DownloadMasterList. A reply without a result
// node or without rankings is no error: what is there is stored and the rest passed over.
TMasterListResult TMasterListDownload::StoreMasterList(const TXZJSync& reply)
{
    FErrorText.clear();
    TXMLNode* result = reply.ResultNode();
    if (!result)
        return TMasterListResult::Stored;
    TMasterListResult done = StoreMembers(reply, result);
    if (done != TMasterListResult::Stored)
        return done;
    TXMLNode* rankings = reply.GetGroup(result, QStringLiteral("Rankings"));
    if (!rankings)
        return done;
    // Skips a list that the reply lacks, and every list after the first that failed or was
    // cancelled; done is shared by all the calls below and carries that outcome to the end.
    const auto run = [&](TXMLNode* list, const std::function<TMasterListResult(TXMLNode*)>& store) {
        if (list && done == TMasterListResult::Stored)
            done = store(list);
    };
    const auto juniorList = [&](TXMLNode* group, int index) {
        return group ? reply.GetGroup(group, QLatin1String(kJuniorLists[index])) : nullptr;
    };

    TXMLNode* acceptance = reply.GetGroup(rankings, QStringLiteral("AcceptRanking"));
    // Indexes 0 and 1 are the under 14 lists, 2 and 3 the under 16 ones. Boys and girls share a
    // column, so BU14 and GU14 both write vdr14acceptranking, each for its own players.
    for (int i = 0; i < 4; ++i)
        run(juniorList(acceptance, i), [&](TXMLNode* list) {
            return StorePlayerRankingColumn(reply, list, i < 2 ? mrkAcceptance14 : mrkAcceptance16);
        });

    TXMLNode* seeding = reply.GetGroup(rankings, QStringLiteral("SeedRanking"));
    for (int i = 0; i < 4; ++i)
        run(juniorList(seeding, i), [&](TXMLNode* list) {
            // The seeding lists go either into ranking categories with an entry per player, or
            // into a column of the player's row; the switch decides for all four.
            if (UseRankingCategories)
                return StoreRankingCategoryEntries(reply, list, kSeedCategories[i]);
            return StorePlayerRankingColumn(reply, list, i < 2 ? mrkSeeding14 : mrkSeeding16);
        });

    TXMLNode* groups = reply.GetGroup(rankings, QStringLiteral("GroupRanking"));
    // Unlike the junior lists these have a level more: the group holds countries, and the
    // countries hold the players' lines.
    for (const char* id : {"BU12", "GU12"})
        run(groups ? reply.GetGroup(groups, QLatin1String(id)) : nullptr,
            [&](TXMLNode* group) { return StoreNationalRankings(reply, group); });
    return done;
}

// Adds a row per member and updates none. When the reply has no players, an empty transaction is
// committed and the result is still Stored.
TMasterListResult TMasterListDownload::StoreMembers(const TXZJSync& reply, TXMLNode* result)
{
    const QList<TXMLNode*> members = Children(reply.GetGroup(result, QStringLiteral("Players")));
    const TTournament* t = ::Tournament;
    try {
        // Declared before the command, so on leaving the block the command is destroyed first and
        // an open transaction is rolled back after it. On an exception this happens before the
        // handler below records the text.
        TListTransaction transaction(FConnection);
        TDBCommand insert(&FConnection);
        insert.SetCommandText(QLatin1String(kMemberInsert));
        insert.Prepare();
        const int last = int(members.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            // Checked before each member; cancelling takes back all members added in this run, not
            // just the current one.
            if (Cancelled()) {
                transaction.Rollback();
                return TMasterListResult::Cancelled;
            }
            // Reports the index and the last index, not a count: three members give 0 of 2, 1 of 2
            // and 2 of 2. Members skipped below for want of an ID are reported too.
            if (OnProgress)
                OnProgress(i, last);
            TXMLNode* member = members[i];
            const auto text = [&](const char* id) { return reply.GetItemAsString(member, QLatin1String(id)); };
            const QString memberID = text("MemberID");
            if (memberID.isEmpty())
                continue;
            insert.ParamByName(QLatin1String("memberid")).SetAsString(memberID);
            // The reply's code becomes the playerid, the key by which the ranking updates later
            // find this row.
            insert.ParamByName(QLatin1String("playerid")).SetAsString(text("code"));
            insert.ParamByName(QLatin1String("name")).SetAsString(text("lastname"));
            insert.ParamByName(QLatin1String("firstname")).SetAsString(text("firstname"));
            TDBParameter& country = insert.ParamByName(QLatin1String("country"));
            const QString countryCode = text("Country");
            // The reply's country code is looked up in the open tournament's countries and the
            // code found there is stored. Without a tournament, a code or a match the parameter is
            // cleared, because the command is reused and would otherwise still carry the previous
            // member's country.
            if (const TCountry* found =
                    t && !countryCode.isEmpty() ? t->Countries->FindOrvaneCode(countryCode) : nullptr)
                country.SetAsString(found->FCode);
            else
                country.Clear();
            // Only the date counts; a time of day in the reply is cut off.
            insert.ParamByName(QLatin1String("dob"))
                .SetAsDateTime(DateOf(reply.GetItemAsDateTime(member, QStringLiteral("dob"))));
            insert.ParamByName(QLatin1String("gender"))
                .SetAsInteger(reply.GetItemAsInteger(member, QStringLiteral("GenderId")));
            // A member without flags has none of them set.
            TXMLNode* flags = reply.GetGroup(member, QStringLiteral("Flags"));
            const auto flag = [&](const char* id) {
                return flags ? reply.GetItemAsBoolean(flags, QLatin1String(id)) : false;
            };
            insert.ParamByName(QLatin1String("hasolaccount")).SetAsBoolean(flag("HasOLAccount"));
            insert.ParamByName(QLatin1String("membershipcompleted"))
                .SetAsBoolean(flag("MembershipRegistrationCompleted"));
            insert.ParamByName(QLatin1String("qvfidobtained")).SetAsBoolean(flag("MembershipActiveForNonProCircuit"));
            insert.ParamByName(QLatin1String("onsiteiosfee"))
                .SetAsFloat(
                    flags ? reply.GetItemAsFloat(flags, QStringLiteral("MembershipFeesOutstandingForNonProCircuit"))
                          : 0.0);
            insert.ParamByName(QLatin1String("suspended")).SetAsBoolean(flag("IsSuspended"));
            // A yes or no, despite the column's name: whether the limit has been reached, not how
            // many tournaments are allowed.
            insert.ParamByName(QLatin1String("maxtournaments"))
                .SetAsBoolean(flag("TournamentParticipationLimitReached"));
            insert.Execute();
        }
        transaction.Commit();
    } catch (const Exception& e) {
        return Fail(e.Message());
    }
    return TMasterListResult::Stored;
}

// Writes one ranking into a column of existing player rows. A line whose player is not in the
// table changes nothing, and players missing from the list keep the value they had.
TMasterListResult TMasterListDownload::StorePlayerRankingColumn(const TOrvaneXml& reply, TXMLNode* list, int kind)
{
    const QString column = MasterListRankingColumn(kind);
    if (column.isEmpty() || !list)
        return TMasterListResult::Stored;
    try {
        TListTransaction transaction(FConnection);
        TDBCommand update(&FConnection);
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed names of MasterListRankingColumn. The seeding kind for 14 gives SET
        // [vdr14seedranking] = @rank.
        update.SetCommandText(
            QStringLiteral("UPDATE [players] SET [%1] = @rank WHERE [playerid] = @playerid;").arg(column));
        update.Prepare();
        for (TXMLNode* line : Children(list)) {
            update.ParamByName(QLatin1String("playerid"))
                .SetAsString(reply.GetItemAsString(line, QStringLiteral("Player")));
            update.ParamByName(QLatin1String("rank"))
                .SetAsInteger(reply.GetItemAsInteger(line, QStringLiteral("Rank")));
            update.Execute();
        }
        transaction.Commit();
    } catch (const Exception& e) {
        return Fail(e.Message());
    }
    return TMasterListResult::Stored;
}

// Finds the category by name alone, or adds it. An existing row is returned as it is, even when
// its gender or ages differ from those passed in.
int TMasterListDownload::RankingCategoryID(const TMasterListCategory& category)
{
    TDBCommand find(&FConnection);
    find.SetCommandText(QStringLiteral("select id from rankingcategory where name = @name"));
    find.ParamByName(QLatin1String("name")).SetAsString(category.Name);
    const QVariant id = find.ExecuteScalar();
    if (!id.isNull())
        return id.toInt();
    TDBCommand add(&FConnection);
    add.SetCommandText(
        QStringLiteral("insert into rankingcategory (name, gender, gametype, minage, maxage, rankingtype, "
                       "edition) values (@name, @gender, @gametype, @minage, @maxage, 0, 0)"));
    add.ParamByName(QLatin1String("name")).SetAsString(category.Name);
    add.ParamByName(QLatin1String("gender")).SetAsInteger(category.Gender);
    add.ParamByName(QLatin1String("gametype")).SetAsInteger(category.GameType);
    add.ParamByName(QLatin1String("minage")).SetAsInteger(category.MinAge);
    add.ParamByName(QLatin1String("maxage")).SetAsInteger(category.MaxAge);
    add.Execute();
    // Must directly follow the insert, as another insert on this connection would change the
    // answer.
    return int(FConnection.LastInsertId());
}

TMasterListResult TMasterListDownload::StoreRankingCategoryEntries(const TOrvaneXml& reply, TXMLNode* list,
                                                                   const TMasterListCategory& category)
{
    if (!list)
        return TMasterListResult::Stored;
    try {
        // Done before the transaction begins, so a category added here remains even when its
        // entries are rolled back. An error in it still ends in the handler below.
        const int categoryID = RankingCategoryID(category);
        TListTransaction transaction(FConnection);
        TOrvaneQueryBuilder builder;
        TOrvaneDBTable& table = OrvaneDBSchemas()
                                    .FindSchema(QStringLiteral("playerdb"), &FConnection)
                                    .OrvaneDBTables.Items(QStringLiteral("rankingentry"));
        builder.SetTable(&table);
        // These fields shape the insert command, so they must stay in step with the parameters
        // filled in the loop.
        for (const char* field : {"rankingcategory", "playerid", "rank", "points"})
            builder.Params.append(&table.OrvaneDBFields.Items(QLatin1String(field)));
        TDBCommand insert(&FConnection);
        insert.SetCommandText(builder.InsertCommand());
        insert.Prepare();
        for (TXMLNode* line : Children(list)) {
            if (Cancelled()) {
                transaction.Rollback();
                return TMasterListResult::Cancelled;
            }
            insert.ParamByName(QLatin1String("rankingcategory")).SetAsInteger(categoryID);
            insert.ParamByName(QLatin1String("playerid"))
                .SetAsString(reply.GetItemAsString(line, QStringLiteral("Player")));
            insert.ParamByName(QLatin1String("rank"))
                .SetAsString(QString::number(reply.GetItemAsInteger(line, QStringLiteral("Rank"))));
            insert.ParamByName(QLatin1String("points"))
                .SetAsFloat(reply.GetItemAsFloat(line, QStringLiteral("Points")));
            insert.Execute();
        }
        transaction.Commit();
    } catch (const Exception& e) {
        return Fail(e.Message());
    }
    return TMasterListResult::Stored;
}

// One transaction covers all countries of the group, so an error in one takes back the others as
// well.
TMasterListResult TMasterListDownload::StoreNationalRankings(const TOrvaneXml& reply, TXMLNode* group)
{
    if (!group)
        return TMasterListResult::Stored;
    try {
        TListTransaction transaction(FConnection);
        TDBCommand update(&FConnection);
        update.SetCommandText(QLatin1String(kNationalRankingUpdate));
        update.Prepare();
        for (TXMLNode* country : Children(group)) {
            const QString code = GroupID(country);
            // Without a code there is no ranking country to store, so the whole country is passed
            // over.
            if (code.isEmpty())
                continue;
            for (TXMLNode* line : Children(country)) {
                update.ParamByName(QLatin1String("playerid"))
                    .SetAsString(reply.GetItemAsString(line, QStringLiteral("Player")));
                update.ParamByName(QLatin1String("rankingcountry")).SetAsString(code);
                update.ParamByName(QLatin1String("nationalranking"))
                    .SetAsInteger(reply.GetItemAsInteger(line, QStringLiteral("Rank")));
                update.Execute();
            }
        }
        transaction.Commit();
    } catch (const Exception& e) {
        return Fail(e.Message());
    }
    return TMasterListResult::Stored;
}

// Makes sure each ranking category of the open tournament has a row in the player database; the
// IDs are not needed here. Names already present are left alone, so calling it again adds nothing.
// Unlike the storing methods it catches no exception: a database error reaches the caller.
void TMasterListDownload::InitMasterListRankingCategories()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return;
    for (const TRankingCategory* category : *t->RankingCategories)
        RankingCategoryID(
            {category->FName, category->FGender, category->FGameType, category->FMinAge, category->FMaxAge});
}
