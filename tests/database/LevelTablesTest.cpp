// Levels, para classes, ratings, ranking categories and entries, and the players' rating-number and
// UTR records: load, row saves, deletes and the batch writers.
#include "LevelFixture.h"

namespace {

// Exercises the module's loads, row saves, deletes and batch writers for these tables, checking
// the database rows as well as the model objects. A test either inserts rows by SQL, loads them
// and follows the pointers between the objects, or fills objects, saves them and compares the rows
// as text, where an empty column reads "NULL". FTournament and FModule are shared by the steps of
// a test, so objects added early are the ones later loads link to. Players have to be added to the
// model before a load that refers to them, because no test here loads the player table.
class LevelTablesTest : public TableStepTest {
  protected:
    // Takes the type as well as the id because ids repeat across types: AddLevel(1, 4, ...) and
    // AddLevel(3, 4, ...) give two different levels that both have id 4.
    TPlayerLevel* AddLevel(int levelType, int id, const QString& name)
    {
        TPlayerLevel* level = AddWithID(*FTournament.PlayerLevels, id);
        level->SetLevelType(levelType);
        level->FName = name;
        return level;
    }
};

TEST_F(LevelTablesTest, LevelsShareIdsAcrossTypesAndEntriesFindTheirOwnType)
{
    // The rows go in with type 2 before type 1 and type 0 last, so that the order of insertion
    // differs from the order expected after the load. The stored keys (type, id) are (2,5), (1,5)
    // and (0,6), which sort to Six, Five of one, Five of two.
    Exec("insert into playerlevel (id, leveltype, name) values (5, 2, 'Five of two')");
    Exec("insert into playerlevel (id, leveltype, name) values (5, 1, 'Five of one')");
    Exec("insert into playerlevel (id, leveltype, name) values (6, 0, 'Six')");
    // One entry of type 2 covers three cases: level 5 exists under its own type, level 6 exists
    // under another type only, and 0 names no level.
    Exec("insert into playerlevelentry (id, playerid, leveltype, level1, level2, level3) values (30, 7, 2, 5, 6, 0)");
    // Player 99 is not in the model. The entry must still load, without a player but with its
    // level.
    Exec("insert into playerlevelentry (id, playerid, leveltype, level1) values (31, 99, 1, 6)");
    TPlayer* player = AddPlayer(7);
    // Levels come first, since the entries look their levels up among those already in the model.
    LoadInto(FTournament, {&TDM::LoadPlayerLevels, &TDM::LoadPlayerLevelEntries});

    // Ordered by the stored level type, then id; type 0 is read as type 1.
    ASSERT_EQ(FTournament.PlayerLevels->Count(), 3);
    // Six is first although its id is the highest: the sort uses the stored type 0, while the
    // object already reports type 1.
    TPlayerLevel* six = FTournament.PlayerLevels->GetItem(0);
    EXPECT_EQ(six->FName, QStringLiteral("Six"));
    EXPECT_EQ(six->FLevelType, 1);
    TPlayerLevel* fiveOfOne = FTournament.PlayerLevels->GetItem(1);
    EXPECT_EQ(fiveOfOne->FName, QStringLiteral("Five of one"));
    TPlayerLevel* fiveOfTwo = FTournament.PlayerLevels->GetItem(2);
    EXPECT_EQ(fiveOfTwo->FName, QStringLiteral("Five of two"));

    TPlayerLevelEntry* entry = FTournament.PlayerLevelEntries->ItemByID(30);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FLevelType, 2);
    EXPECT_EQ(entry->FPlayer, player);
    // The link must work in both directions: the entry points to the player and the player's own
    // list holds the entry.
    EXPECT_EQ(player->FPlayerLevelEntries->Count(), 1);
    EXPECT_EQ(entry->FLevel1, fiveOfTwo);
    EXPECT_EQ(entry->FLevel2, nullptr); // level 6 exists under type 1 only
    EXPECT_EQ(entry->FLevel3, nullptr);
    TPlayerLevelEntry* orphan = FTournament.PlayerLevelEntries->ItemByID(31);
    EXPECT_EQ(orphan->FPlayer, nullptr);
    // Found although the entry has type 1 and the level was stored with type 0, so the lookup has
    // to compare with the corrected type.
    EXPECT_EQ(orphan->FLevel1, six);

    // Deleting (type 1, id 5) leaves (type 2, id 5).
    FModule.DeletePlayerLevel(fiveOfOne);
    // The delete must use type and id together. By id alone both fives would go and this list
    // would be empty.
    EXPECT_EQ(Rows("select leveltype, name from playerlevel where id=5"),
              (QList<QStringList>{{"2", "Five of two"}}));
}

TEST_F(LevelTablesTest, LevelAndParaClassSavesWriteTheModelsId)
{
    TPlayerLevel* a = AddLevel(1, 4, QStringLiteral("A"));
    // Same id as the level above but another type, so saving it must add a second row and leave
    // the row of A as it is.
    TPlayerLevel* otherType = AddLevel(3, 4, QStringLiteral("A of three"));
    FModule.SavePlayerLevel(a);
    FModule.SavePlayerLevel(otherType);
    // The id was set before the save and must be kept; the save may not replace it with a newly
    // generated one.
    EXPECT_EQ(a->ID(), 4);
    a->FName = QStringLiteral("A+");
    // The new name is still unsaved here. No other save runs before the rows are compared, so the
    // save made inside this call has to write "A+".
    ExpectUnchangedSaveWritesNothing([&] { FModule.SavePlayerLevel(a); });
    EXPECT_EQ(Rows("select id, leveltype, name from playerlevel order by leveltype"),
              (QList<QStringList>{{"4", "1", "A+"}, {"4", "3", "A of three"}}));

    TParaClass* paraClass = AddWithID(*FTournament.ParaClasses, 12);
    paraClass->FName = QStringLiteral("T12");
    FModule.SaveParaClass(paraClass);
    EXPECT_EQ(paraClass->ID(), 12);
    paraClass->FName = QStringLiteral("T12 (visual)");
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveParaClass(paraClass); });
    EXPECT_EQ(Rows("select id, name from paraclass"), (QList<QStringList>{{"12", "T12 (visual)"}}));

    // A second, empty tournament, so that the values checked come from the database and not from
    // the objects still held by FTournament.
    TTournament reloaded;
    LoadInto(reloaded, {&TDM::LoadParaClasses});
    ASSERT_EQ(reloaded.ParaClasses->Count(), 1);
    EXPECT_EQ(reloaded.ParaClasses->GetItem(0)->ID(), 12);
    EXPECT_EQ(reloaded.ParaClasses->GetItem(0)->FName, QStringLiteral("T12 (visual)"));
}

TEST_F(LevelTablesTest, LoadOfRatingsAndRankings)
{
    Exec("insert into playerlevel (id, leveltype, name) values (2, 1, 'B')");
    Exec("insert into playerlevel (id, leveltype, name) values (3, 1, 'C')");
    // Level 3 exists under types 1 and 4, because a category stores a level id without a type and
    // the load has to choose one of them.
    Exec("insert into playerlevel (id, leveltype, name) values (3, 4, 'C4')");
    Exec("insert into paraclass (id, name) values (8, 'W1')");
    Exec("insert into playerratingentry (id, playerid, ratingtype, rating1, rating2, rating3)"
         " values (40, 7, 2, 1.5, 2.25, 3.125)");
    // Player 55 is not in the model, so this rating must load with a null player.
    Exec("insert into playerratingentry (id, playerid, ratingtype) values (41, 55, 1)");
    Exec("insert into rankingcategory (id, name, gender, gametype, minage, maxage, level, paraclass, rankingtype,"
         " edition) values (50, 'Men 35', 1, 2, 35, 39, 3, 8, 4, 2024)");
    // Neither level 77 nor para class 78 exists; the category itself must survive that.
    Exec("insert into rankingcategory (id, name, level, paraclass) values (51, 'Lost', 77, 78)");
    Exec("insert into rankingentry (id, rankingcategory, playerid, rank, points) values (60, 50, 7, 12, 345.5)");
    // Both references are missing here: no category 52 and no player 56.
    Exec("insert into rankingentry (id, rankingcategory, playerid, rank) values (61, 52, 56, 1)");
    TPlayer* player = AddPlayer(7);
    // The order matters: levels and para classes before the categories that point to them, and
    // categories before their entries.
    LoadInto(FTournament, {&TDM::LoadPlayerLevels, &TDM::LoadParaClasses, &TDM::LoadRatingEntries,
                           &TDM::LoadRankingCategories, &TDM::LoadRankingEntries});

    TRatingEntry* rating = FTournament.RatingEntries->ItemByID(40);
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->FPlayer, player);
    EXPECT_EQ(player->FRatingEntries->Count(), 1);
    EXPECT_EQ(rating->FRatingType, 2);
    // The three numbers are sums of powers of two (3.125 is 3 + 1/8), so they have an exact binary
    // form and can be compared with plain equality.
    EXPECT_EQ(rating->FRating1, 1.5);
    EXPECT_EQ(rating->FRating2, 2.25);
    EXPECT_EQ(rating->FRating3, 3.125);
    EXPECT_EQ(FTournament.RatingEntries->ItemByID(41)->FPlayer, nullptr);

    TRankingCategory* men35 = FTournament.RankingCategories->ItemByID(50);
    ASSERT_NE(men35, nullptr);
    EXPECT_EQ(men35->FName, QStringLiteral("Men 35"));
    // The six values all differ, so two columns read into each other's fields would show up here.
    EXPECT_EQ((QList<int>{men35->FGender, men35->FGameType, men35->FMinAge, men35->FMaxAge, men35->FRankingType,
                          men35->FRankingEdition}),
              (QList<int>{1, 2, 35, 39, 4, 2024}));
    // The level by id alone: the first loaded, which is the one of the lowest type.
    ASSERT_NE(men35->FLevel, nullptr);
    EXPECT_EQ(men35->FLevel->FName, QStringLiteral("C"));
    ASSERT_NE(men35->FParaClass, nullptr);
    EXPECT_EQ(men35->FParaClass->FName, QStringLiteral("W1"));
    TRankingCategory* lost = FTournament.RankingCategories->ItemByID(51);
    EXPECT_EQ(lost->FLevel, nullptr);
    EXPECT_EQ(lost->FParaClass, nullptr);

    TRankingEntry* ranked = FTournament.RankingEntries->ItemByID(60);
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ(ranked->FRankingCategory, men35);
    // The load also has to enter the ranking in the category's list, not only set the pointer.
    EXPECT_EQ(men35->FRankingEntries->Count(), 1);
    EXPECT_EQ(ranked->FPlayer, player);
    EXPECT_EQ(player->FRankingEntries->Count(), 1);
    EXPECT_EQ(ranked->FRank, 12);
    EXPECT_EQ(ranked->FPoints, 345.5);
    TRankingEntry* stray = FTournament.RankingEntries->ItemByID(61);
    // A ranking entry with nothing to attach to is kept in the tournament's list with null
    // references instead of being dropped.
    EXPECT_EQ(stray->FRankingCategory, nullptr);
    EXPECT_EQ(stray->FPlayer, nullptr);
}

TEST_F(LevelTablesTest, PlayersOwnRecordsTakeTheirRowsAndRowsOfOthersStay)
{
    Exec("insert into playerqvr (id, playerid, singlespoints, singlesconfidence, doublespoints, doublesconfidence)"
         " values (70, 7, 8.5, 80, 7.25, 60)");
    // Player 98 is not in the model, so this row finds no record to fill. It must be passed over,
    // not deleted.
    Exec("insert into playerqvr (id, playerid, singlespoints) values (71, 98, 1)");
    Exec("insert into playerutr (id, playerid, singlespoints, singlespoints2, singlesstatus, singlesmasked,"
         " doublespoints, doublespoints2, doublesstatus, doublesmasked, colorballrating, colorballratingvalue)"
         " values (80, 7, 9.5, 9.25, 1, 1, 8.5, 8.25, 2, 0, 3, 44)");
    // A second row of the same player: the last one read wins.
    Exec("insert into playerutr (id, playerid, singlespoints) values (81, 8, 1.0)");
    Exec("insert into playerutr (id, playerid, singlespoints) values (82, 8, 2.0)");
    Exec("insert into playerutr (id, playerid) values (83, 98)");
    TPlayer* seven = AddPlayer(7);
    TPlayer* eight = AddPlayer(8);
    LoadInto(FTournament, {&TDM::LoadPlayerQVRs, &TDM::LoadPlayerUTRs});

    // The record belongs to the player and exists without a load, which only fills it. That is why
    // there is no separate list to search here.
    const TPlayerQVR& qvr = *seven->FTPlayerQVR;
    EXPECT_EQ(qvr.ID(), 70);
    EXPECT_EQ(qvr.FPlayer, seven);
    EXPECT_EQ(qvr.FQVRSinglesPoints, 8.5);
    EXPECT_EQ(qvr.FQVRSinglesConfidence, 80);
    EXPECT_EQ(qvr.FQVRDoublesPoints, 7.25);
    EXPECT_EQ(qvr.FQVRDoublesConfidence, 60);
    // Player 8 has no row, so the record is there but keeps id 0, which marks it as not stored.
    EXPECT_EQ(eight->FTPlayerQVR->ID(), 0);

    const TPlayerUTR& utr = *seven->FTPlayerUTR;
    EXPECT_EQ(utr.ID(), 80);
    EXPECT_EQ((QList<double>{utr.FSinglesPoints, utr.FSinglesPoints2, utr.FDoublesPoints, utr.FDoublesPoints2}),
              (QList<double>{9.5, 9.25, 8.5, 8.25}));
    EXPECT_EQ((QList<int>{utr.FSinglesStatus, utr.FSinglesMasked, utr.FDoublesStatus, utr.FDoublesMasked,
                          utr.FColorBallRating, utr.FColorBallRatingValue}),
              (QList<int>{1, 1, 2, 0, 3, 44}));
    // Id and points must come from the same row: 82 with 2.0, not a mix with row 81 and its 1.0.
    EXPECT_EQ(eight->FTPlayerUTR->ID(), 82);
    EXPECT_EQ(eight->FTPlayerUTR->FSinglesPoints, 2.0);
    // Loading removes nothing: rows 71 and 83 of the unknown player and the overruled row 81 are
    // still there, which makes 2 and 4.
    EXPECT_EQ(Count("playerqvr"), 2);
    EXPECT_EQ(Count("playerutr"), 4);
}

TEST_F(LevelTablesTest, RowSavesOfEntriesCategoriesAndRecords)
{
    TPlayer* player = AddPlayer(7);
    TPlayerLevel* level = AddLevel(2, 3, QStringLiteral("L3"));
    TParaClass* paraClass = AddWithID(*FTournament.ParaClasses, 9);

    // Added without an id, so the first save must insert and put the new id into the object.
    TPlayerLevelEntry* levelEntry = FTournament.PlayerLevelEntries->Add();
    levelEntry->SetPlayer(player);
    levelEntry->FLevelType = 2;
    // FLevel1 stays null on purpose, to show that a missing level is stored as NULL and not as 0.
    levelEntry->FLevel2 = level;
    FModule.SavePlayerLevelEntry(levelEntry);
    ASSERT_GT(levelEntry->ID(), 0);
    // Changed after the insert, so the next save has to update. The single expected row, with
    // level 3 in both level2 and level3, shows that no second row was made.
    levelEntry->FLevel3 = level;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SavePlayerLevelEntry(levelEntry); });
    EXPECT_EQ(Rows(QStringLiteral("select playerid, leveltype, level1, level2, level3 from playerlevelentry")),
              (QList<QStringList>{{"7", "2", "NULL", "3", "3"}}));

    TRatingEntry* rating = FTournament.RatingEntries->Add();
    rating->SetPlayer(player);
    // Saved with nothing but the player; the type and the numbers then have to arrive through an
    // update.
    FModule.SaveRatingEntry(rating);
    ASSERT_GT(rating->ID(), 0);
    rating->FRatingType = 3;
    rating->FRating1 = 4.5;
    // FRating2 is skipped, and its column is expected as NULL from this row save. The negative
    // value checks that the sign survives.
    rating->FRating3 = -1.25;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveRatingEntry(rating); });
    EXPECT_EQ(Rows(QStringLiteral("select playerid, ratingtype, rating1, rating2, rating3 from playerratingentry")),
              (QList<QStringList>{{"7", "3", "4.5", "NULL", "-1.25"}}));

    TRankingCategory* category = FTournament.RankingCategories->Add();
    // Only the name is set for the insert, so every other value expected below comes from the
    // update. FMinAge is never set and its column stays NULL.
    category->FName = QStringLiteral("Girls 14");
    FModule.SaveRankingCategory(category);
    ASSERT_GT(category->ID(), 0);
    category->FGender = 5;
    category->FGameType = 1;
    category->FMaxAge = 14;
    // The level has type 2 and id 3; the category's row holds just the id, "3".
    category->FLevel = level;
    category->FParaClass = paraClass;
    category->FRankingType = 2;
    category->FRankingEdition = 2025;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveRankingCategory(category); });
    EXPECT_EQ(Rows(QStringLiteral("select name, gender, gametype, minage, maxage, level, paraclass, rankingtype, edition"
                                  " from rankingcategory")),
              (QList<QStringList>{{"Girls 14", "5", "1", "NULL", "14", "3", "9", "2", "2025"}}));

    // Without a player the column is NULL.
    TRankingEntry* ranking = FTournament.RankingEntries->Add();
    ranking->SetRankingCategory(category);
    ranking->FRank = 3;
    ranking->FPoints = 120.5;
    FModule.SaveRankingEntry(ranking);
    ASSERT_GT(ranking->ID(), 0);
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveRankingEntry(ranking); });
    EXPECT_EQ(Rows(QStringLiteral("select rankingcategory, playerid, rank, points from rankingentry")),
              (QList<QStringList>{{QString::number(category->ID()), "NULL", "3", "120.5"}}));

    // No SetPlayer is needed: the record already knows its player, as playerid 7 in the expected
    // row shows.
    TPlayerQVR& qvr = *player->FTPlayerQVR;
    qvr.FQVRSinglesPoints = 6.5;
    qvr.FQVRDoublesConfidence = 70;
    FModule.SavePlayerQVR(&qvr);
    ASSERT_GT(qvr.ID(), 0);
    // Kept to prove that the second save updates the row under the same id instead of inserting
    // another.
    const int qvrID = qvr.ID();
    qvr.FQVRSinglesConfidence = 90;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SavePlayerQVR(&qvr); });
    EXPECT_EQ(qvr.ID(), qvrID);
    EXPECT_EQ(Rows(QStringLiteral("select playerid, singlespoints, singlesconfidence, doublespoints, doublesconfidence"
                                  " from playerqvr")),
              (QList<QStringList>{{"7", "6.5", "90", "NULL", "70"}}));

    // A new UTR record: one row with every column, the masked flags where the load reads them.
    TPlayerUTR& utr = *player->FTPlayerUTR;
    utr.FSinglesPoints = 11.5;
    utr.FSinglesPoints2 = 11.25;
    utr.FSinglesStatus = 1;
    utr.FSinglesMasked = 1;
    utr.FDoublesPoints = 10.5;
    utr.FDoublesPoints2 = 10.25;
    utr.FDoublesStatus = 2;
    utr.FDoublesMasked = 1;
    utr.FColorBallRating = 4;
    utr.FColorBallRatingValue = 55;
    // Nothing has saved this record yet, so the first save made inside this call is the insert,
    // and the id checked next comes from it.
    ExpectUnchangedSaveWritesNothing([&] { FModule.SavePlayerUTR(&utr); });
    ASSERT_GT(utr.ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select id, playerid, singlespoints, singlespoints2, singlesstatus, singlesmasked,"
                                  " doublespoints, doublespoints2, doublesstatus, doublesmasked, colorballrating,"
                                  " colorballratingvalue from playerutr")),
              (QList<QStringList>{{QString::number(utr.ID()), "7", "11.5", "11.25", "1", "1", "10.5", "10.25", "2", "1",
                                   "4", "55"}}));
}

TEST_F(LevelTablesTest, DeletesLeaveTheRowsThatReferToTheDeleted)
{
    // The rows hold little more than their ids. Entry 60 refers to category 50 and level entry 30
    // to level 3, and both of those are deleted below.
    Exec("insert into rankingcategory (id, name) values (50, 'Cat')");
    Exec("insert into rankingentry (id, rankingcategory) values (60, 50)");
    Exec("insert into playerlevel (id, leveltype) values (3, 1)");
    Exec("insert into playerlevelentry (id, leveltype, level1) values (30, 1, 3)");
    Exec("insert into playerratingentry (id) values (40)");
    Exec("insert into playerqvr (id) values (70)");
    Exec("insert into playerutr (id) values (80)");
    Exec("insert into playerqvr (id) values (71)");

    // Nothing has been loaded at this point, so these deletes have to manage with the id alone.
    DeleteByID(&TDM::DeleteRankingCategory, 50);
    DeleteByID(&TDM::DeletePlayerLevel, 3); // a new level's type is 1
    DeleteByID(&TDM::DeleteRatingEntry, 40);
    DeleteByID(&TDM::DeletePlayerQVR, 70);
    DeleteByID(&TDM::DeletePlayerUTR, 80);
    // One playerqvr row is left, number 71: deleting 70 may not touch its neighbour.
    EXPECT_EQ((QList<int>{Count("rankingcategory"), Count("playerlevel"), Count("playerratingentry"), Count("playerqvr"),
                          Count("playerutr")}),
              (QList<int>{0, 0, 0, 1, 0}));

    // What referred to the deleted rows stays and loads without them.
    LoadInto(FTournament, {&TDM::LoadPlayerLevels, &TDM::LoadPlayerLevelEntries, &TDM::LoadRankingCategories,
                           &TDM::LoadRankingEntries});
    // An assert, because GetItem(0) below needs an entry in the list.
    ASSERT_EQ(FTournament.RankingEntries->Count(), 1);
    EXPECT_EQ(FTournament.RankingEntries->GetItem(0)->FRankingCategory, nullptr);
    ASSERT_EQ(FTournament.PlayerLevelEntries->Count(), 1);
    EXPECT_EQ(FTournament.PlayerLevelEntries->GetItem(0)->FLevel1, nullptr);

    TRankingEntry* entry = FTournament.RankingEntries->GetItem(0);
    TPlayerLevelEntry* levelEntry = FTournament.PlayerLevelEntries->GetItem(0);
    FModule.DeleteRankingEntry(entry);
    FModule.DeletePlayerLevelEntry(levelEntry);
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Count("rankingentry") + Count("playerlevelentry"), 0);
}

TEST_F(LevelTablesTest, BatchWritersBindTheirColumns)
{
    TPlayer* player = AddPlayer(7);
    TPlayerLevel* level = AddLevel(1, 2, QStringLiteral("B"));

    TPlayerLevelEntryList levelEntries;
    TPlayerLevelEntry* levelEntry = FTournament.PlayerLevelEntries->Add();
    levelEntry->SetPlayer(player);
    levelEntry->FLevelType = 1;
    // FLevel2 is left out between the two, so a shifted binding would move the NULL away from the
    // middle column.
    levelEntry->FLevel1 = level;
    levelEntry->FLevel3 = level;
    levelEntries.Add(levelEntry);
    levelEntries.Add(levelEntry); // twice: inserted once, then updated under its new id
    FModule.WritePlayerLevelEntryBatch(levelEntries);
    ASSERT_GT(levelEntry->ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select id, playerid, leveltype, level1, level2, level3 from playerlevelentry")),
              (QList<QStringList>{{QString::number(levelEntry->ID()), "7", "1", "2", "NULL", "2"}}));

    TRatingEntryList ratings;
    // No player is set, so the batch writer has to bind NULL for playerid.
    TRatingEntry* rating = FTournament.RatingEntries->Add();
    rating->FRatingType = 2;
    rating->FRating1 = 0.5;
    rating->FRating2 = 1.5;
    rating->FRating3 = 2.5;
    ratings.Add(rating);
    FModule.WriteRatingEntryBatch(ratings);
    ASSERT_GT(rating->ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select playerid, ratingtype, rating1, rating2, rating3 from playerratingentry")),
              (QList<QStringList>{{"NULL", "2", "0.5", "1.5", "2.5"}}));

    TPlayerQVRList qvrs;
    TPlayerQVR& qvr = *player->FTPlayerQVR;
    // Four different values, so that singles and doubles, or points and confidence, cannot be
    // exchanged unnoticed.
    qvr.FQVRSinglesPoints = 3.5;
    qvr.FQVRSinglesConfidence = 10;
    qvr.FQVRDoublesPoints = 4.5;
    qvr.FQVRDoublesConfidence = 20;
    qvrs.Add(&qvr);
    FModule.WritePlayerQVRBatch(qvrs);
    ASSERT_GT(qvr.ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select id, playerid, singlespoints, singlesconfidence, doublespoints,"
                                  " doublesconfidence from playerqvr")),
              (QList<QStringList>{{QString::number(qvr.ID()), "7", "3.5", "10", "4.5", "20"}}));

    TPlayerUTRList utrs;
    TPlayerUTR& utr = *player->FTPlayerUTR;
    utr.FSinglesPoints = 1.5;
    utr.FSinglesPoints2 = 2.5;
    utr.FSinglesStatus = 3;
    utr.FSinglesMasked = 1;
    utr.FDoublesPoints = 4.5;
    utr.FDoublesPoints2 = 5.5;
    utr.FDoublesStatus = 6;
    // FDoublesMasked was not set above; it is the field whose column must read "0".
    utr.FColorBallRating = 7;
    utr.FColorBallRatingValue = 8;
    utrs.Add(&utr);
    FModule.WritePlayerUTRBatch(utrs);
    ASSERT_GT(utr.ID(), 0);
    // Zeros are written as such, not left NULL.
    EXPECT_EQ(Rows(QStringLiteral("select playerid, singlespoints, singlespoints2, singlesstatus, singlesmasked,"
                                  " doublespoints, doublespoints2, doublesstatus, doublesmasked, colorballrating,"
                                  " colorballratingvalue from playerutr")),
              (QList<QStringList>{{"7", "1.5", "2.5", "3", "1", "4.5", "5.5", "6", "0", "7", "8"}}));
    utr.FDoublesMasked = 1;
    // The same queue again: the record now has an id, so this pass must update. The count stays 1
    // and the flag goes from 0 to 1.
    FModule.WritePlayerUTRBatch(utrs);
    EXPECT_EQ(Count("playerutr"), 1);
    EXPECT_EQ(Value("playerutr", utr.ID(), "doublesmasked").toInt(), 1);
}

TEST_F(LevelTablesTest, TenRankingEntriesAreInsertedInQueueOrderWithTheirOwnIds)
{
    // This test does not save the category; the entries' rows need only its id, 50.
    TRankingCategory* category = AddWithID(*FTournament.RankingCategories, 50);
    TRankingEntryList queue;
    for (int rank = 1; rank <= 10; ++rank) {
        TRankingEntry* e = FTournament.RankingEntries->Add();
        e->SetRankingCategory(category);
        // Odd ranks get players 101, 103 up to 109 and even ranks get none. Bound values and NULL
        // therefore alternate from row to row, and a player left over from the row before would
        // show.
        e->SetPlayer(rank % 2 ? AddPlayer(100 + rank) : nullptr);
        e->FRank = rank;
        e->FPoints = 1.5 * rank;
        queue.Add(e);
    }
    FModule.WriteRankingEntryBatch(queue);
    QList<QStringList> expected;
    for (int i = 0; i < queue.Count(); ++i) {
        const TRankingEntry* e = queue[i];
        ASSERT_GT(e->ID(), 0);
        // Rising ids prove the insert order, and they let the list built in queue order be
        // compared with rows read in id order.
        if (i > 0) {
            EXPECT_GT(e->ID(), queue[i - 1]->ID());
        }
        // Each expected row is built from the object's own id, so an id handed to the wrong entry
        // makes the rank and points disagree.
        expected << QStringList{QString::number(e->ID()), "50", e->FPlayer ? QString::number(e->FPlayer->ID()) : "NULL",
                                QString::number(e->FRank), QString::number(e->FPoints)};
    }
    EXPECT_EQ(Rows(QStringLiteral("select id, rankingcategory, playerid, rank, points from rankingentry order by id")),
              expected);
}

} // namespace
