// Draw formats and seeding rules with their items: load, row saves, deletes and the defaults.
#include "LevelFixture.h"

namespace {

// Checks the draw format and seeding rule tables in both directions: rows written by SQL are
// loaded into model objects, and model objects are saved, deleted or created as defaults and then
// read back as raw rows. Formats and rules are handled before their items, because an item refers
// to its parent by id in the file and by pointer in the model. The tests share the fixture's
// FModule and FTournament, so those that loop over cases empty the tables they use before each
// pass.
class FormatTablesTest : public TableStepTest {};

// Runs the same three items through the load for sport 1 and sport 13. The only expected
// difference is what a stored group method of 0 turns into: 2 for sport 1 and 1 for sport 13.
TEST_F(FormatTablesTest, LoadFilesItemsByStageTypeAndFillsTheirDefaults)
{
    struct Case {
        TSport Sport;
        int GroupMethodOfZero;
    };
    for (const Case c : {Case{1, 2}, Case{13, 1}}) {
        SCOPED_TRACE(int(c.Sport));
        // A new model per pass keeps objects of the previous sport out of the counts. The sport is
        // set before the load because the group method fallback depends on it.
        TTournament tournament;
        tournament.FSport = c.Sport;
        // Both passes insert the same ids, so the rows of the pass before have to go first.
        Exec("delete from drawformat");
        Exec("delete from drawformatitem");
        Exec("insert into drawformat (id, name, isdefault) values (3, 'Juniors', 1)");
        // isdefault is left out here and must read as false.
        Exec("insert into drawformat (id, name) values (4, 'Seniors')");
        // Stage type 0 with every "never 0" column left 0; a qualifying item; one of no known format.
        Exec("insert into drawformatitem (id, drawformat, stagetype, maxentries, drawtype, playoffsize, consolation,"
             " groupmethod, maxroundrobinsize, numtoplayoff, numqual) values (10, 3, 0, 16, 9, 4, 3, 0, 6, 0, 0)");
        // The counterpart of item 10: its group method 3, playoff count 2 and qualifier count 8
        // are not 0, so they must load unchanged.
        Exec("insert into drawformatitem (id, drawformat, stagetype, groupmethod, numtoplayoff, numqual)"
             " values (11, 3, 2, 3, 2, 8)");
        Exec("insert into drawformatitem (id, drawformat, stagetype) values (12, 99, 1)");
        LoadInto(tournament, {&TDM::LoadDrawFormats, &TDM::LoadDrawFormatItems});

        ASSERT_EQ(tournament.DrawFormats->Count(), 2);
        TDrawFormat* juniors = tournament.DrawFormats->ItemByID(3);
        ASSERT_NE(juniors, nullptr);
        EXPECT_EQ(juniors->FName, QStringLiteral("Juniors"));
        EXPECT_TRUE(juniors->FIsDefault);
        EXPECT_FALSE(tournament.DrawFormats->ItemByID(4)->FIsDefault);

        ASSERT_EQ(tournament.DrawFormatItems->Count(), 3);
        TDrawFormatItem* main = tournament.DrawFormatItems->ItemByID(10);
        EXPECT_EQ(main->FStageType, stMainDraw);
        // Compares pointers: the item has to be linked to the loaded format object itself, not to
        // one with equal fields.
        EXPECT_EQ(main->FDrawFormat, juniors);
        EXPECT_EQ(main->FMaxEntries, 16);
        // Some columns and fields differ in name: drawtype loads into FDrawComposition,
        // maxroundrobinsize into FMaxGroupSize and numqual into FNumQualifiers.
        EXPECT_EQ(main->FDrawComposition, 9);
        EXPECT_EQ(main->FPlayoffSize, 4);
        EXPECT_EQ(main->FConsolation, 3);
        EXPECT_EQ(main->FGroupMethod, c.GroupMethodOfZero);
        EXPECT_EQ(main->FMaxGroupSize, 6);
        // The row holds 0 in both numtoplayoff and numqual; the load turns them into 1 and 4.
        EXPECT_EQ(main->FNumToPlayoff, 1);
        EXPECT_EQ(main->FNumQualifiers, 4);

        TDrawFormatItem* qual = tournament.DrawFormatItems->ItemByID(11);
        EXPECT_EQ(qual->FStageType, stQualifying);
        EXPECT_EQ(qual->FGroupMethod, 3);
        EXPECT_EQ(qual->FNumToPlayoff, 2);
        EXPECT_EQ(qual->FNumQualifiers, 8);
        // Stage type decides the list: item 10 with type 0 belongs in the main list and item 11
        // with type 2 in the qualifying list. A count of 1 in each shows that neither item landed
        // in both.
        ASSERT_EQ(juniors->FMainDrawFormatItems->Count(), 1);
        EXPECT_EQ(juniors->FMainDrawFormatItems->Get(0), main);
        ASSERT_EQ(juniors->FQualDrawFormatItems->Count(), 1);
        EXPECT_EQ(juniors->FQualDrawFormatItems->Get(0), qual);

        // An item whose format id 99 has no row is still loaded and counted among the three, with
        // a null format.
        EXPECT_EQ(tournament.DrawFormatItems->ItemByID(12)->FDrawFormat, nullptr);
    }
}

// Rule 5 has its columns filled while rule 6 has only a name; item 20 belongs to rule 5, and item
// 21 names rule 42, which does not exist.
TEST_F(FormatTablesTest, LoadOfSeedingRulesAndItems)
{
    Exec("insert into seedingrule (id, name, isdefault, seedmethod, seedpergroup, numseedspergroup, seedpersection,"
         " numseedspersection) values (5, 'Rating', 1, 7, 1, 2, 0, 3)");
    Exec("insert into seedingrule (id, name) values (6, 'Plain')");
    Exec("insert into seedingruleitem (id, seedingrule, maxentries, numseeds) values (20, 5, 16, 4)");
    Exec("insert into seedingruleitem (id, seedingrule, maxentries, numseeds) values (21, 42, 8, 2)");
    Load(&TDM::LoadSeedingRules);
    Load(&TDM::LoadSeedingRuleItems);

    ASSERT_EQ(FTournament.SeedingRules->Count(), 2);
    TSeedingRule* rating = FTournament.SeedingRules->ItemByID(5);
    EXPECT_EQ(rating->FName, QStringLiteral("Rating"));
    EXPECT_TRUE(rating->FIsDefault);
    EXPECT_EQ(rating->FSeedType, smUTR);
    EXPECT_TRUE(rating->FSeedPerGroup);
    EXPECT_EQ(rating->FNumSeedsPerGroup, 2);
    // The section flag is off, yet its number 3 must still load: the flag does not blank the
    // number.
    EXPECT_FALSE(rating->FSeedPerSection);
    EXPECT_EQ(rating->FNumSeedsPerSection, 3);
    // NULL columns read as 0 and false, not as the defaults a new rule gets.
    TSeedingRule* plain = FTournament.SeedingRules->ItemByID(6);
    EXPECT_FALSE(plain->FSeedPerGroup);
    EXPECT_EQ(plain->FNumSeedsPerSection, 0);
    EXPECT_EQ(plain->FSeedType, smRanking);

    TSeedingRuleItem* item = FTournament.SeedingRuleItems->ItemByID(20);
    EXPECT_EQ(item->FSeedingRule, rating);
    EXPECT_EQ(item->FMaxEntries, 16);
    EXPECT_EQ(item->FNumSeeds, 4);
    ASSERT_EQ(rating->FSeedingRuleItems->Count(), 1);
    EXPECT_EQ(FTournament.SeedingRuleItems->ItemByID(21)->FSeedingRule, nullptr);
}

// Each of the four record types takes the same path: the first save appends a row and gives the
// object an id above 0, then fields are changed and the object is saved again through the helper.
// The new values read back afterwards show that the second save wrote, and a row count of 1 shows
// that it edited the row instead of adding another.
TEST_F(FormatTablesTest, RowSavesAppendThenEditAndWriteNothingWhenUnchanged)
{
    TDrawFormat* format = FTournament.DrawFormats->Add();
    // 120 characters go in and the check below expects the first 100 in the file, so an overlong
    // name is cut and the save still succeeds.
    format->FName = QString(120, QLatin1Char('x')); // longer than its column
    FModule.SaveDrawFormat(format);
    const int formatID = format->ID();
    ASSERT_GT(formatID, 0);
    EXPECT_EQ(Value("drawformat", formatID, "name").toString(), QString(100, QLatin1Char('x')));
    format->FName = QStringLiteral("Open");
    format->FIsDefault = true;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveDrawFormat(format); });
    EXPECT_EQ(format->ID(), formatID);
    EXPECT_EQ(Count("drawformat"), 1);
    EXPECT_EQ(Value("drawformat", formatID, "name").toString(), QStringLiteral("Open"));
    EXPECT_EQ(Value("drawformat", formatID, "isdefault").toInt(), 1);

    TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
    // The format already has its id from the save above, which is the value the item's drawformat
    // column must hold.
    item->SetDrawFormat(format);
    item->FDrawComposition = 11;
    item->FConsolation = ctFirstMatch;
    item->FPlayoffSize = 8;
    FModule.SaveDrawFormatItem(item);
    const int itemID = item->ID();
    ASSERT_GT(itemID, 0);
    item->SetStageType(2);
    item->FMaxEntries = 24;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveDrawFormatItem(item); });
    EXPECT_EQ(item->ID(), itemID);
    EXPECT_EQ(Count("drawformatitem"), 1);
    const QStringList columns{"drawformat", "stagetype", "maxentries", "drawtype", "playoffsize", "consolation",
                              "groupmethod", "maxroundrobinsize", "numtoplayoff", "numqual"};
    // Matched to columns by position. The first six values were set above, with ctFirstMatch
    // stored as 2; the last four (2, 5, 1, 4) were never set here and are the defaults of a new
    // item.
    const QList<int> expected{formatID, 2, 24, 11, 8, 2, 2, 5, 1, 4};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(Value("drawformatitem", itemID, columns[i]).toInt(), expected[i]) << columns[i].toStdString();
    // Without a format the column goes back to NULL.
    item->SetDrawFormat(nullptr);
    FModule.SaveDrawFormatItem(item);
    EXPECT_TRUE(Value("drawformatitem", itemID, "drawformat").isNull());

    TSeedingRule* rule = FTournament.SeedingRules->Add();
    rule->FName = QStringLiteral("Rule");
    FModule.SaveSeedingRule(rule);
    const int ruleID = rule->ID();
    ASSERT_GT(ruleID, 0);
    rule->FSeedType = smQVRRanking;
    rule->FSeedPerSection = false;
    rule->FNumSeedsPerGroup = 3;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveSeedingRule(rule); });
    EXPECT_EQ(Count("seedingrule"), 1);
    EXPECT_EQ(Value("seedingrule", ruleID, "seedmethod").toInt(), 6);
    EXPECT_EQ(Value("seedingrule", ruleID, "seedpersection").toInt(), 0);
    // Neither this flag nor the 2 seeds per section below was set in the test; both are what a new
    // rule starts with.
    EXPECT_EQ(Value("seedingrule", ruleID, "seedpergroup").toInt(), 1);
    EXPECT_EQ(Value("seedingrule", ruleID, "numseedspergroup").toInt(), 3);
    EXPECT_EQ(Value("seedingrule", ruleID, "numseedspersection").toInt(), 2);

    TSeedingRuleItem* ruleItem = FTournament.SeedingRuleItems->Add();
    ruleItem->SetSeedingRule(rule);
    FModule.SaveSeedingRuleItem(ruleItem);
    const int ruleItemID = ruleItem->ID();
    ASSERT_GT(ruleItemID, 0);
    ruleItem->FMaxEntries = 32;
    ruleItem->FNumSeeds = 8;
    ExpectUnchangedSaveWritesNothing([&] { FModule.SaveSeedingRuleItem(ruleItem); });
    EXPECT_EQ(Count("seedingruleitem"), 1);
    EXPECT_EQ(Value("seedingruleitem", ruleItemID, "seedingrule").toInt(), ruleID);
    EXPECT_EQ(Value("seedingruleitem", ruleItemID, "maxentries").toInt(), 32);
    EXPECT_EQ(Value("seedingruleitem", ruleItemID, "numseeds").toInt(), 8);
}

// The deleted id alternates between 1 and 2 from table to table, so a delete that ignored its id
// or hit the wrong table would leave the wrong survivor.
TEST_F(FormatTablesTest, DeletesRemoveTheOneRowOnly)
{
    for (const char* table : {"drawformat", "drawformatitem", "seedingrule", "seedingruleitem"}) {
        Exec(QStringLiteral("insert into %1 (id) values (1)").arg(QLatin1String(table)));
        Exec(QStringLiteral("insert into %1 (id) values (2)").arg(QLatin1String(table)));
    }
    DeleteByID(&TDM::DeleteDrawFormat, 1);
    DeleteByID(&TDM::DeleteDrawFormatItem, 2);
    DeleteByID(&TDM::DeleteSeedingRule, 1);
    DeleteByID(&TDM::DeleteSeedingRuleItem, 2);
    EXPECT_EQ(Scalar("select id from drawformat").toInt(), 2);
    EXPECT_EQ(Scalar("select id from drawformatitem").toInt(), 1);
    EXPECT_EQ(Scalar("select id from seedingrule").toInt(), 2);
    EXPECT_EQ(Scalar("select id from seedingruleitem").toInt(), 1);
    // The single value read above cannot show a second row. If the drawformatitem delete did
    // nothing, the query could still return 1, but the sum would be 5.
    EXPECT_EQ(Count("drawformat") + Count("drawformatitem") + Count("seedingrule") + Count("seedingruleitem"), 4);
}

// InitDrawFormats picks its items by sport and organisation; the result is checked as a row, as a
// model object and after a reload.
TEST_F(FormatTablesTest, DefaultDrawFormatIsWrittenWithTheItemsOfSportAndOrganisation)
{
    struct Case {
        TSport Sport;
        int Organization;
        QList<QList<int>> Items; // composition, consolation, max entries, largest group, group method
    };
    // Within a case the items go up by max entries, as 5, 8, 256 in the first, and their order is
    // compared too. The first and third cases share sport 1, so their differences come from the
    // organisation alone.
    const Case cases[] = {
        {1, 0, {{3, 0, 5, 5, 2}, {1, 0, 8, 4, 2}, {0, 0, 256, 5, 2}}},
        {13, 0, {{1, 0, 10, 5, 2}, {0, 7, 256, 5, 2}}},
        {1, 123, {{3, 0, 6, 6, 1}, {1, 0, 256, 4, 1}}},
    };
    BindFormatEvents();
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 1, 13 and 12301.
        SCOPED_TRACE(c.Organization * 100 + int(c.Sport));
        // File and model are both emptied, or the count of 1 and the look at item 0 would meet the
        // previous case's format.
        Exec("delete from drawformat");
        Exec("delete from drawformatitem");
        FTournament.DrawFormatItems->Clear();
        FTournament.DrawFormats->Clear();
        FTournament.FSport = c.Sport;
        FTournament.FOrganization = c.Organization;
        FModule.InitDrawFormats();

        ASSERT_EQ(Count("drawformat"), 1);
        const int formatID = Scalar("select id from drawformat").toInt();
        EXPECT_EQ(FTournament.DrawFormats->GetItem(0)->ID(), formatID);
        EXPECT_EQ(Value("drawformat", formatID, "name").toString(), QStringLiteral("Default"));
        EXPECT_EQ(Value("drawformat", formatID, "isdefault").toInt(), 1);

        // What the file holds loads into a fresh model as the same format.
        TTournament reloaded;
        // The reloaded model is not given the case's sport, so the sport cannot supply the group
        // method compared below.
        LoadInto(reloaded, {&TDM::LoadDrawFormats, &TDM::LoadDrawFormatItems});
        ASSERT_EQ(reloaded.DrawFormats->Count(), 1);
        const TDrawFormatItemList& items = *reloaded.DrawFormats->GetItem(0)->FMainDrawFormatItems;
        ASSERT_EQ(items.Count(), c.Items.size());
        for (int i = 0; i < items.Count(); ++i) {
            const TDrawFormatItem* item = items[i];
            // Comparing one list shows all five values on a failure. The extra parentheses keep
            // the commas inside the braces from splitting the macro's arguments.
            EXPECT_EQ((QList<int>{item->FDrawComposition, item->FConsolation, item->FMaxEntries, item->FMaxGroupSize,
                                  item->FGroupMethod}),
                      c.Items[i]);
            EXPECT_EQ(item->FNumToPlayoff, 1);
            EXPECT_EQ(item->FStageType, stMainDraw);
        }
    }
}

// Organisations 99 and 104 get smRating, while 0 and 17 get smRanking; the items must be the same
// for all four.
TEST_F(FormatTablesTest, DefaultSeedingRuleSeedsByRatingInTwoOrganisations)
{
    BindFormatEvents();
    for (const auto& [organization, method] :
         {std::pair{0, smRanking}, std::pair{99, smRating}, std::pair{104, smRating}, std::pair{17, smRanking}}) {
        SCOPED_TRACE(organization);
        Exec("delete from seedingrule");
        Exec("delete from seedingruleitem");
        FTournament.SeedingRuleItems->Clear();
        FTournament.SeedingRules->Clear();
        FTournament.FOrganization = organization;
        FModule.InitSeedingRules();

        ASSERT_EQ(Count("seedingrule"), 1);
        const int ruleID = Scalar("select id from seedingrule").toInt();
        EXPECT_EQ(FTournament.SeedingRules->GetItem(0)->ID(), ruleID);
        EXPECT_EQ(Value("seedingrule", ruleID, "name").toString(), QStringLiteral("Default"));
        EXPECT_EQ(Value("seedingrule", ruleID, "isdefault").toInt(), 1);
        EXPECT_EQ(Value("seedingrule", ruleID, "seedmethod").toInt(), int(method));

        // Reads the table directly, so the check covers what was written and not what the model
        // holds. Ordering by id makes the row order fixed.
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select seedingrule, maxentries, numseeds from seedingruleitem order by id"));
        q.Open();
        QList<QList<int>> rows;
        for (; !q.Eof(); q.Next())
            rows << QList<int>{q.FieldByName("seedingrule").AsInteger(), q.FieldByName("maxentries").AsInteger(),
                               q.FieldByName("numseeds").AsInteger()};
        // Seeds are a quarter of the entries at each step: 8 gives 2 and 128 gives 32. Comparing
        // the whole list also catches a missing or extra row, or one tied to another rule.
        EXPECT_EQ(rows, (QList<QList<int>>{{ruleID, 8, 2}, {ruleID, 16, 4}, {ruleID, 32, 8}, {ruleID, 64, 16},
                                           {ruleID, 128, 32}}));
    }
}

} // namespace
