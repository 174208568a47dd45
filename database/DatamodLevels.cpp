// Player levels and level entries, para classes, ratings, ranking categories and entries, and the
// rating-number and UTR records of the players: load, row saves and deletes, and the batch writers of
// the kinds a model transaction queues.
#include "database/Datamod.h"
#include "database/IdIndex.h"
#include "database/RowFields.h"
#include "model/OrvaneTournament.h"

// Carries player levels, para classes, ratings, rankings and the two per-player point records
// between the model and their tables. Loads depend on each other: players, levels, para classes
// and categories must be there before the rows that refer to them. Levels and para classes bring
// their own ids, which are written as a column; the other kinds take the id that SaveRow returns.
// Some kinds can also be written as a list through WriteBatch, so their columns are spelled out in
// a load, a row save and a batch writer that have to agree.
void TDM::LoadPlayerLevels(TDBQuery& Q)
{
    // The order matters where the same id stands under several level types. With id 3 under types
    // 1 and 2, the level of type 1 is added first, so a look-up by id alone, which takes the first
    // match, finds that one.
    LoadRows(Q, QStringLiteral("select * from playerlevel order by leveltype,id"), [&] {
        TPlayerLevel* level = Tournament->PlayerLevels->Add();
        level->SetID(FieldOf(Q, "id").AsInteger());
        level->SetLevelType(FieldOf(Q, "leveltype").AsInteger());
        level->FName = FieldOf(Q, "name").AsString();
    });
}

// Has to run before LoadRankingCategories, which finds para classes by id.
void TDM::LoadParaClasses(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from paraclass"), [&] {
        TParaClass* paraClass = Tournament->ParaClasses->Add();
        paraClass->SetID(FieldOf(Q, "id").AsInteger());
        paraClass->FName = FieldOf(Q, "name").AsString();
    });
}

// Needs both players and player levels loaded. It streams the rows and finds players through an
// index.
void TDM::LoadPlayerLevelEntries(TDBQuery& Q)
{
    // The index is made once, outside the row handler, from the tournament's players. Built inside
    // it, it would be made anew for each row.
    const TIdIndex<TPlayer> players(*Tournament->Players);
    // The reader is tied to Q, the same query that StreamRows runs, and takes the place of FieldOf
    // in this load.
    TRowFields field(Q);
    StreamRows(Q, QStringLiteral("select * from playerlevelentry"), [&] {
        TPlayerLevelEntry* entry = Tournament->PlayerLevelEntries->Add();
        entry->SetID(field("id").AsInteger());
        // The level type first: a level is known by its id within the entry's level type.
        entry->FLevelType = field("leveltype").AsInteger();
        entry->SetPlayer(players.Find(field("playerid").AsInteger()));
        const TPlayerLevels& levels = *Tournament->PlayerLevels;
        // The level type is part of the key here. With entry type 2 and level1 = 3, the level
        // sought is number 3 of type 2, even if type 1 also has a number 3.
        entry->FLevel1 = levels.ItemByLevelTypeID(entry->FLevelType, field("level1").AsInteger());
        entry->FLevel2 = levels.ItemByLevelTypeID(entry->FLevelType, field("level2").AsInteger());
        entry->FLevel3 = levels.ItemByLevelTypeID(entry->FLevelType, field("level3").AsInteger());
    });
}

// Follows the same pattern as LoadPlayerLevelEntries, with a player index and streamed rows. The
// ratings are plain numbers, so only the players have to be loaded first.
void TDM::LoadRatingEntries(TDBQuery& Q)
{
    const TIdIndex<TPlayer> players(*Tournament->Players);
    TRowFields field(Q);
    StreamRows(Q, QStringLiteral("select * from playerratingentry"), [&] {
        TRatingEntry* entry = Tournament->RatingEntries->Add();
        entry->SetID(field("id").AsInteger());
        entry->FRatingType = field("ratingtype").AsInteger();
        entry->SetPlayer(players.Find(field("playerid").AsInteger()));
        entry->FRating1 = field("rating1").AsFloat();
        entry->FRating2 = field("rating2").AsFloat();
        entry->FRating3 = field("rating3").AsFloat();
    });
}

// Needs player levels and para classes beforehand, and has to run before the ranking entries,
// which look up their category by id.
void TDM::LoadRankingCategories(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from rankingcategory"), [&] {
        TRankingCategory* category = Tournament->RankingCategories->Add();
        category->SetID(FieldOf(Q, "id").AsInteger());
        category->FName = FieldOf(Q, "name").AsString();
        category->FGender = FieldOf(Q, "gender").AsInteger();
        category->FGameType = FieldOf(Q, "gametype").AsInteger();
        // The age columns are minage and maxage in this table, while the league table spells them
        // min_age and max_age.
        category->FMinAge = FieldOf(Q, "minage").AsInteger();
        category->FMaxAge = FieldOf(Q, "maxage").AsInteger();
        // The category stores the level's id alone: the first level with it, whatever its type.
        category->FLevel = Tournament->PlayerLevels->ItemByID(FieldOf(Q, "level").AsInteger());
        category->FParaClass = Tournament->ParaClasses->ItemByID(FieldOf(Q, "paraclass").AsInteger());
        category->FRankingType = FieldOf(Q, "rankingtype").AsInteger();
        // The column is called edition, the member FRankingEdition; SaveRankingCategory uses the
        // same pair.
        category->FRankingEdition = FieldOf(Q, "edition").AsInteger();
    });
}

// Joins a category and a player, so both lists must be filled first.
void TDM::LoadRankingEntries(TDBQuery& Q)
{
    // Players are found through an index because there is a look-up for each row; categories are
    // searched directly in their list.
    const TIdIndex<TPlayer> players(*Tournament->Players);
    LoadRows(Q, QStringLiteral("select * from rankingentry"), [&] {
        TRankingEntry* entry = Tournament->RankingEntries->Add();
        entry->SetID(FieldOf(Q, "id").AsInteger());
        entry->SetRankingCategory(
            Tournament->RankingCategories->ItemByID(FieldOf(Q, "rankingcategory").AsInteger()));
        entry->SetPlayer(players.Find(FieldOf(Q, "playerid").AsInteger()));
        entry->FRank = FieldOf(Q, "rank").AsInteger();
        entry->FPoints = FieldOf(Q, "points").AsFloat();
    });
}

void TDM::LoadPlayerQVRs(TDBQuery& Q)
{
    // The record is the player's own; a row of a player the tournament lacks stays in the file unread.
    LoadRows(Q, QStringLiteral("select * from playerqvr"), [&] {
        TPlayer* player = Tournament->Players->ItemByID(FieldOf(Q, "playerid").AsInteger());
        // The return leaves only the handler of this row, not the load, so the following rows are
        // still read.
        if (!player)
            return;
        // The record already exists as part of the player, so the row fills it in place and no
        // list gets a new object. If a player had two rows, the later one would overwrite the
        // values of the earlier one.
        TPlayerQVR& qvr = *player->FTPlayerQVR;
        qvr.SetID(FieldOf(Q, "id").AsInteger());
        // The record gets its link back to the player here; SavePlayerQVR and WritePlayerQVRBatch
        // write the playerid column from it.
        qvr.SetPlayer(player);
        qvr.FQVRSinglesPoints = FieldOf(Q, "singlespoints").AsFloat();
        qvr.FQVRSinglesConfidence = FieldOf(Q, "singlesconfidence").AsInteger();
        qvr.FQVRDoublesPoints = FieldOf(Q, "doublespoints").AsFloat();
        qvr.FQVRDoublesConfidence = FieldOf(Q, "doublesconfidence").AsInteger();
    });
}

// Works like LoadPlayerQVRs: the players must be loaded, and each row fills the record its player
// already owns.
void TDM::LoadPlayerUTRs(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from playerutr"), [&] {
        TPlayer* player = Tournament->Players->ItemByID(FieldOf(Q, "playerid").AsInteger());
        // As with the other record, a row without its player is passed over and the load goes on.
        if (!player)
            return;
        // A reference, not a copy: the assignments below change the player's own record.
        TPlayerUTR& utr = *player->FTPlayerUTR;
        utr.SetID(FieldOf(Q, "id").AsInteger());
        utr.SetPlayer(player);
        utr.FSinglesPoints = FieldOf(Q, "singlespoints").AsFloat();
        utr.FSinglesPoints2 = FieldOf(Q, "singlespoints2").AsFloat();
        // Status and masked are read and saved as integers, so values other than 0 and 1 survive a
        // round trip.
        utr.FSinglesStatus = FieldOf(Q, "singlesstatus").AsInteger();
        utr.FSinglesMasked = FieldOf(Q, "singlesmasked").AsInteger();
        utr.FDoublesPoints = FieldOf(Q, "doublespoints").AsFloat();
        utr.FDoublesPoints2 = FieldOf(Q, "doublespoints2").AsFloat();
        utr.FDoublesStatus = FieldOf(Q, "doublesstatus").AsInteger();
        utr.FDoublesMasked = FieldOf(Q, "doublesmasked").AsInteger();
        utr.FColorBallRating = FieldOf(Q, "colorballrating").AsInteger();
        utr.FColorBallRatingValue = FieldOf(Q, "colorballratingvalue").AsInteger();
    });
}

// The row is found by level type and id together, since an id is unique only within its type. For
// type 2 and id 5 the text becomes "where leveltype= 2 and id= ", with the 5 passed on its own.
void TDM::SavePlayerLevel(TPlayerLevel* ALevel)
{
    // The model gives the id, so it is written rather than read back.
    SaveRow(QStringLiteral("select * from playerlevel where leveltype= %1 and id= ").arg(ALevel->FLevelType),
            ALevel->ID(), [&](TDBQuery& row) {
                // The id must be written here, because a new row would otherwise lack the number
                // by which entries find the level. The result of SaveRow is not used, as the
                // model's id stands.
                SetFieldInteger(row.FieldByName("id"), ALevel->ID());
                // This is the same member that went into the condition above. A level whose type
                // was changed is therefore sought under the new type, not under the one it was
                // stored with.
                SetFieldInteger(row.FieldByName("leveltype"), ALevel->FLevelType);
                SetFieldString(row.FieldByName("name"), ALevel->FName);
            });
}

void TDM::DeletePlayerLevel(TPlayerLevel* ALevel)
{
    // Only the level of its own type: the same id may stand under another type.
    DeleteRow(QStringLiteral("delete from playerlevel where leveltype= %1 and id= ").arg(ALevel->FLevelType),
              ALevel->ID());
}

// Para classes have no type, so the id alone finds the row. As with player levels, the id comes
// from the model, is written as a column and is not replaced by the result of SaveRow.
void TDM::SaveParaClass(TParaClass* AParaClass)
{
    SaveRow(QStringLiteral("select * from paraclass where id= "), AParaClass->ID(), [&](TDBQuery& row) {
        SetFieldInteger(row.FieldByName("id"), AParaClass->ID());
        SetFieldString(row.FieldByName("name"), AParaClass->FName);
    });
}

// The player and the three levels must have their ids before this save.
void TDM::SavePlayerLevelEntry(TPlayerLevelEntry* AEntry)
{
    AEntry->SetID(SaveRow(QStringLiteral("select * from playerlevelentry where id= "), AEntry->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("playerid"), AEntry->FPlayer);
        SetFieldInteger(row.FieldByName("leveltype"), AEntry->FLevelType);
        // Only the level's reference goes into the column. Its type is not repeated for each level
        // but stands once in leveltype, so the three levels should be of the entry's own type;
        // otherwise the next load would look them up under the wrong one.
        SetFieldReference(row.FieldByName("level1"), AEntry->FLevel1);
        SetFieldReference(row.FieldByName("level2"), AEntry->FLevel2);
        SetFieldReference(row.FieldByName("level3"), AEntry->FLevel3);
    }));
}

// Removes the entry's row; neither the player nor the levels it names are affected.
void TDM::DeletePlayerLevelEntry(TPlayerLevelEntry* AEntry)
{
    DeleteRow(QStringLiteral("delete from playerlevelentry where id= "), AEntry->ID());
}

// The table is playerratingentry although the type is TRatingEntry; the load, the delete and the
// batch writer use the same name.
void TDM::SaveRatingEntry(TRatingEntry* AEntry)
{
    AEntry->SetID(SaveRow(QStringLiteral("select * from playerratingentry where id= "), AEntry->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("playerid"), AEntry->FPlayer);
        SetFieldInteger(row.FieldByName("ratingtype"), AEntry->FRatingType);
        SetFieldFloat(row.FieldByName("rating1"), AEntry->FRating1);
        SetFieldFloat(row.FieldByName("rating2"), AEntry->FRating2);
        SetFieldFloat(row.FieldByName("rating3"), AEntry->FRating3);
    }));
}

// The row is found by the entry's id, not by player and rating type, so the entry must carry the
// id it was loaded or saved with.
void TDM::DeleteRatingEntry(TRatingEntry* AEntry)
{
    DeleteRow(QStringLiteral("delete from playerratingentry where id= "), AEntry->ID());
}

// Must run before the entries of the category are saved, because they store its id.
void TDM::SaveRankingCategory(TRankingCategory* ACategory)
{
    ACategory->SetID(
        SaveRow(QStringLiteral("select * from rankingcategory where id= "), ACategory->ID(), [&](TDBQuery& row) {
            SetFieldString(row.FieldByName("name"), ACategory->FName);
            SetFieldInteger(row.FieldByName("gender"), ACategory->FGender);
            SetFieldInteger(row.FieldByName("gametype"), ACategory->FGameType);
            SetFieldInteger(row.FieldByName("minage"), ACategory->FMinAge);
            SetFieldInteger(row.FieldByName("maxage"), ACategory->FMaxAge);
            // The reference holds no level type, which is why LoadRankingCategories can only look
            // the level up by id.
            SetFieldReference(row.FieldByName("level"), ACategory->FLevel);
            SetFieldReference(row.FieldByName("paraclass"), ACategory->FParaClass);
            SetFieldInteger(row.FieldByName("rankingtype"), ACategory->FRankingType);
            SetFieldInteger(row.FieldByName("edition"), ACategory->FRankingEdition);
        }));
}

// Deletes the category's row alone; ranking entries that refer to it are deleted through
// DeleteRankingEntry.
void TDM::DeleteRankingCategory(TRankingCategory* ACategory)
{
    DeleteRow(QStringLiteral("delete from rankingcategory where id= "), ACategory->ID());
}

// Needs a saved category and a player with an id, as both are stored as references. The rank is an
// integer and the points a float, as in the load.
void TDM::SaveRankingEntry(TRankingEntry* AEntry)
{
    AEntry->SetID(SaveRow(QStringLiteral("select * from rankingentry where id= "), AEntry->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("rankingcategory"), AEntry->FRankingCategory);
        SetFieldReference(row.FieldByName("playerid"), AEntry->FPlayer);
        SetFieldInteger(row.FieldByName("rank"), AEntry->FRank);
        SetFieldFloat(row.FieldByName("points"), AEntry->FPoints);
    }));
}

// Goes by the entry's id, so the other entries of the same player or category stay.
void TDM::DeleteRankingEntry(TRankingEntry* AEntry)
{
    DeleteRow(QStringLiteral("delete from rankingentry where id= "), AEntry->ID());
}

// The record has an id of its own, separate from the player's: the row is found by the former, and
// playerid links it to the player.
void TDM::SavePlayerQVR(TPlayerQVR* AQVR)
{
    AQVR->SetID(SaveRow(QStringLiteral("select * from playerqvr where id= "), AQVR->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("playerid"), AQVR->FPlayer);
        SetFieldFloat(row.FieldByName("singlespoints"), AQVR->FQVRSinglesPoints);
        SetFieldInteger(row.FieldByName("singlesconfidence"), AQVR->FQVRSinglesConfidence);
        SetFieldFloat(row.FieldByName("doublespoints"), AQVR->FQVRDoublesPoints);
        SetFieldInteger(row.FieldByName("doublesconfidence"), AQVR->FQVRDoublesConfidence);
    }));
}

// Deletes the row only. The record remains part of the player with its values and its id, neither
// of which is reset here.
void TDM::DeletePlayerQVR(TPlayerQVR* AQVR)
{
    DeleteRow(QStringLiteral("delete from playerqvr where id= "), AQVR->ID());
}

// Writes the eleven columns that LoadPlayerUTRs reads besides the id. The same eleven stand in
// WritePlayerUTRBatch, so a new column has to go into all three.
void TDM::SavePlayerUTR(TPlayerUTR* AUTR)
{
    AUTR->SetID(SaveRow(QStringLiteral("select * from playerutr where id= "), AUTR->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("playerid"), AUTR->FPlayer);
        SetFieldFloat(row.FieldByName("singlespoints"), AUTR->FSinglesPoints);
        SetFieldFloat(row.FieldByName("singlespoints2"), AUTR->FSinglesPoints2);
        SetFieldInteger(row.FieldByName("singlesstatus"), AUTR->FSinglesStatus);
        SetFieldInteger(row.FieldByName("singlesmasked"), AUTR->FSinglesMasked);
        SetFieldFloat(row.FieldByName("doublespoints"), AUTR->FDoublesPoints);
        SetFieldFloat(row.FieldByName("doublespoints2"), AUTR->FDoublesPoints2);
        SetFieldInteger(row.FieldByName("doublesstatus"), AUTR->FDoublesStatus);
        SetFieldInteger(row.FieldByName("doublesmasked"), AUTR->FDoublesMasked);
        SetFieldInteger(row.FieldByName("colorballrating"), AUTR->FColorBallRating);
        SetFieldInteger(row.FieldByName("colorballratingvalue"), AUTR->FColorBallRatingValue);
    }));
}

// The player's record stays as it is in memory; only its row goes, found by the record's own id.
void TDM::DeletePlayerUTR(TPlayerUTR* AUTR)
{
    DeleteRow(QStringLiteral("delete from playerutr where id= "), AUTR->ID());
}

// Writes a whole list with one set of columns, where SavePlayerLevelEntry handles a single entry.
// The lambda is given an entry and the command and binds that entry's values.
void TDM::WritePlayerLevelEntryBatch(TPlayerLevelEntryList& AList)
{
    WriteBatch<TPlayerLevelEntry>(
        QStringLiteral("playerlevelentry"), {"playerid", "leveltype", "level1", "level2", "level3"}, AList,
        [](TPlayerLevelEntry* e, TDBCommand& c) {
            // The parameters bear the column names with an @ in front. Each name in the list above
            // needs its binding here, so a column added to one has to be added to the other.
            BindReference(c.ParamByName("@playerid"), e->FPlayer);
            c.ParamByName("@leveltype").SetAsInteger(e->FLevelType);
            // The level pointers go to BindReference untested, as they go to SetFieldReference in
            // the row save.
            BindReference(c.ParamByName("@level1"), e->FLevel1);
            BindReference(c.ParamByName("@level2"), e->FLevel2);
            BindReference(c.ParamByName("@level3"), e->FLevel3);
        });
}

// The batch form of SaveRatingEntry, with the same five columns. The id is not in the list, since
// it is no value the lambda binds.
void TDM::WriteRatingEntryBatch(TRatingEntryList& AList)
{
    WriteBatch<TRatingEntry>(QStringLiteral("playerratingentry"),
                             {"playerid", "ratingtype", "rating1", "rating2", "rating3"}, AList,
                             [](TRatingEntry* e, TDBCommand& c) {
                                 BindReference(c.ParamByName("@playerid"), e->FPlayer);
                                 c.ParamByName("@ratingtype").SetAsInteger(e->FRatingType);
                                 c.ParamByName("@rating1").SetAsFloat(e->FRating1);
                                 c.ParamByName("@rating2").SetAsFloat(e->FRating2);
                                 c.ParamByName("@rating3").SetAsFloat(e->FRating3);
                             });
}

// The categories and players of the queued entries must have their ids by now, because the rows
// store them as references.
void TDM::WriteRankingEntryBatch(TRankingEntryList& AList)
{
    WriteBatch<TRankingEntry>(QStringLiteral("rankingentry"), {"rankingcategory", "playerid", "rank", "points"},
                              AList, [](TRankingEntry* e, TDBCommand& c) {
                                  BindReference(c.ParamByName("@rankingcategory"), e->FRankingCategory);
                                  BindReference(c.ParamByName("@playerid"), e->FPlayer);
                                  c.ParamByName("@rank").SetAsInteger(e->FRank);
                                  c.ParamByName("@points").SetAsFloat(e->FPoints);
                              });
}

// Takes the players' own records, the same objects that LoadPlayerQVRs fills. Their link to the
// player must be set, as playerid is bound from it.
void TDM::WritePlayerQVRBatch(TPlayerQVRList& AList)
{
    WriteBatch<TPlayerQVR>(
        QStringLiteral("playerqvr"),
        {"playerid", "singlespoints", "singlesconfidence", "doublespoints", "doublesconfidence"}, AList,
        [](TPlayerQVR* q, TDBCommand& c) {
            BindReference(c.ParamByName("@playerid"), q->FPlayer);
            c.ParamByName("@singlespoints").SetAsFloat(q->FQVRSinglesPoints);
            c.ParamByName("@singlesconfidence").SetAsInteger(q->FQVRSinglesConfidence);
            c.ParamByName("@doublespoints").SetAsFloat(q->FQVRDoublesPoints);
            c.ParamByName("@doublesconfidence").SetAsInteger(q->FQVRDoublesConfidence);
        });
}

// Eleven columns are named and eleven parameters bound, in the same order, which makes the two
// lists easy to compare. The binding itself goes by name, so the spelling has to match exactly.
void TDM::WritePlayerUTRBatch(TPlayerUTRList& AList)
{
    WriteBatch<TPlayerUTR>(QStringLiteral("playerutr"),
                           {"playerid", "singlespoints", "singlespoints2", "singlesstatus", "singlesmasked",
                            "doublespoints", "doublespoints2", "doublesstatus", "doublesmasked", "colorballrating",
                            "colorballratingvalue"},
                           AList, [](TPlayerUTR* u, TDBCommand& c) {
                               BindReference(c.ParamByName("@playerid"), u->FPlayer);
                               c.ParamByName("@singlespoints").SetAsFloat(u->FSinglesPoints);
                               c.ParamByName("@singlespoints2").SetAsFloat(u->FSinglesPoints2);
                               c.ParamByName("@singlesstatus").SetAsInteger(u->FSinglesStatus);
                               c.ParamByName("@singlesmasked").SetAsInteger(u->FSinglesMasked);
                               c.ParamByName("@doublespoints").SetAsFloat(u->FDoublesPoints);
                               c.ParamByName("@doublespoints2").SetAsFloat(u->FDoublesPoints2);
                               c.ParamByName("@doublesstatus").SetAsInteger(u->FDoublesStatus);
                               c.ParamByName("@doublesmasked").SetAsInteger(u->FDoublesMasked);
                               // The two colour ball values are bound as integers, unlike the
                               // singles and doubles points, which are floats; the load and the
                               // row save make the same distinction.
                               c.ParamByName("@colorballrating").SetAsInteger(u->FColorBallRating);
                               c.ParamByName("@colorballratingvalue").SetAsInteger(u->FColorBallRatingValue);
                           });
}
