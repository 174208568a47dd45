// The judo federation's database as a set-up source, from tables held in memory: categories, weight classes,
// judokas with their clubs and entries, only of the competition read, and nothing twice.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "database/Datamod.h"
#include "exchange/imports/setup/JudoDatabase.h"
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"

#include <QMap>

namespace {
// Tables held in memory, by name (ignoring case).
class TMemoryJudoSource : public IJudoSource {
  public:
    // Keys are stored in lower case, which lets Table find a name in any spelling. Putting the
    // same name twice replaces the earlier table.
    void Put(const QString& name, TMdbTable table) { FTables.insert(name.toLower(), std::move(table)); }
    // Hands out a copy, so a caller can change its table without affecting the next read. For an
    // unknown name it returns false, leaves the table argument as it was and puts the name as
    // asked for into the error, which the last test looks for in the message.
    bool Table(const QString& name, TMdbTable& table, QString& error) override
    {
        const auto found = FTables.constFind(name.toLower());
        if (found == FTables.constEnd()) {
            error = QStringLiteral("The table \"%1\" does not exist.").arg(name);
            return false;
        }
        table = *found;
        return true;
    }

  private:
    QMap<QString, TMdbTable> FTables;
};

// Builds a table from text cells. Each row must list its values in the order of the columns, since
// nothing here checks the lengths.
TMdbTable Table(const QStringList& columns, const QList<QStringList>& rows)
{
    TMdbTable t;
    t.Columns = columns;
    t.Rows = rows;
    return t;
}

class JudoDatabaseTest : public ImportFileTest {
  protected:
    // Fills a source with two competitions, game index 93 and 12, of which 93 is the one expected
    // to be read. Several rows lead nowhere on purpose: weight class 9/1 has no category, and two
    // selected judokas point to a missing person, club or class.
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // Column names come in the letter case the database has; the reader finds them in any case.
        FSource.Put("tournament data", Table({"group", "minimum age", "maximum age", "event nr", "game index"},
                                             {{"Heren -18", "15", "17", "4", "93"},
                                              {"Dames U21", "18", "20", "5", "93"},
                                              {"Jeugd", "8", "10", "6", "93"},
                                              {"Heren oud", "30", "99", "7", "12"}}));
        // A class is identified by event number and class number together: 4 and 1 become the
        // foreign id "41". The group column supplies the age limit, and a weight limit of 0 stands
        // on the open side, as in "+60 kg" with 60 and 0.
        FSource.Put("weight categories",
                    Table({"event nr", "class nr", "weight category", "group", "lower limit", "upper limit",
                           "game index"},
                          {{"4", "1", "-60 kg", "U18", "0", "60", "93"},
                           {"4", "2", "Heren +60 kg", "-18", "60", "0", "93"},
                           {"6", "1", "-30 kg", "Jeugd", "0", "30", "93"},
                           {"9", "1", "no category", "U18", "0", "50", "93"},
                           {"7", "1", "other game", "U40", "0", "90", "12"}}));
        // Kim's genus is neither M nor F, to test a person whose gender cannot be read.
        FSource.Put("Judokas", Table({"indexnr", "plr_lname", "plr_fname", "genus"},
                                     {{"101", "Jansen", "Piet", "M"},
                                      {"102", "Bakker", "Anna", "F"},
                                      {"103", "Visser", "Kim", "x"},
                                      {"104", "Smit", "Jan", "M"}}));
        FSource.Put("clubs", Table({"Plr_Clb_Id", "club"}, {{"7", "Budo Oost"}, {"8", "Kenamju"}}));
        FSource.Put("selected judokas", Table({"indexnr", "plr_clb_id", "event nr", "class nr", "game index"},
                                              {{"101", "7", "4", "1", "93"},
                                               {"103", "8", "4", "2", "93"},
                                               {"104", "7", "6", "1", "93"},
                                               {"105", "7", "4", "1", "93"},  // no such judoka
                                               {"102", "9", "9", "1", "93"},  // no such club, no such class
                                               {"101", "7", "7", "1", "12"}})); // another competition
    }
    // The log is cleared first, so after each call FLog holds the lines of that run alone.
    bool Import()
    {
        FLog.clear();
        return ImportJudoDatabase(FSource, [this](const QString& line) { FLog << line; });
    }
    TMemoryJudoSource FSource;
    QStringList FLog;
    ScopedPrompter FPrompter;
};

TEST_F(JudoDatabaseTest, CategoriesWeightClassesJudokasClubsAndEntriesOfOneCompetitionAreImported)
{
    ASSERT_TRUE(Import());
    // Categories 4, 5 and 6; classes 41, 42 and 61; both clubs; all four judokas. Of the six
    // selections three remain: 101 in 41, 103 in 42 and 104 in 61. The others fail on a missing
    // judoka, a missing class and the other competition.
    EXPECT_EQ(FLog, (QStringList{"3 categorieen", "3 onderdelen", "2 clubs", "4 judokas", "3 inschrijvingen"}));
    // What follows is read back from the file.
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);

    ASSERT_EQ(FTournament.Leagues->Count(), 3) << "the other competition's category is not read";
    struct LeagueCase {
        const char* foreignId;
        const char* name;
        int gender, minAge, maxAge;
    };
    // The category's gender follows from its name: Heren gives men, Dames women, and Jeugd, which
    // names neither, any gender. The ages come from their own columns, not from the digits in the
    // name.
    for (const LeagueCase& c : {LeagueCase{"4", "Heren -18", gdMen, 15, 17}, LeagueCase{"5", "Dames U21", gdWomen, 18, 20},
                                LeagueCase{"6", "Jeugd", gdAnyGender, 8, 10}}) {
        const TLeague* league = FTournament.Leagues->ItemByForeignID(c.foreignId);
        ASSERT_NE(league, nullptr) << c.name;
        EXPECT_EQ(league->FName, c.name);
        EXPECT_EQ(league->FGender, c.gender) << c.name;
        EXPECT_EQ(league->FMinAge, c.minAge) << c.name;
        EXPECT_EQ(league->FMaxAge, c.maxAge) << c.name;
    }
    EXPECT_EQ(Count("league"), 3);

    struct EventCase {
        const char* foreignId;
        const char* name;
        const char* league;
        int gender, maxAge, minWeight, maxWeight;
    };
    // An event takes its gender from its own name and not from its category: "-60 kg" accepts any
    // gender although category 4 is for men. The maximum age is read from the group, so "U18" and
    // "-18" both give 18, and "Jeugd", without digits, gives 0.
    for (const EventCase& c : {EventCase{"41", "-60 kg", "4", gdAnyGender, 18, 0, 60},
                               EventCase{"42", "Heren +60 kg", "4", gdMen, 18, 60, 0},
                               EventCase{"61", "-30 kg", "6", gdAnyGender, 0, 0, 30}}) {
        const TEvent* event = FTournament.Events->ItemByForeignID(c.foreignId);
        ASSERT_NE(event, nullptr) << c.name;
        EXPECT_EQ(event->FName, c.name);
        EXPECT_EQ(event->FLeague, FTournament.Leagues->ItemByForeignID(c.league)) << c.name;
        EXPECT_EQ(event->FEventType, gtSingles) << c.name;
        EXPECT_EQ(event->FGender, c.gender) << c.name;
        EXPECT_EQ(event->FMaxAge, c.maxAge) << c.name << ": the digits of the group, when it has any";
        EXPECT_EQ(event->FMinWeight, c.minWeight) << c.name;
        EXPECT_EQ(event->FMaxWeight, c.maxWeight) << c.name;
        EXPECT_FALSE(event->FSeparateSeeding) << c.name;
    }
    EXPECT_EQ(FTournament.Events->Count(), 3) << "a class without its category is skipped";

    const TPlayer* piet = FTournament.Players->ItemByMemberID("101");
    const TPlayer* anna = FTournament.Players->ItemByMemberID("102");
    const TPlayer* kim = FTournament.Players->ItemByMemberID("103");
    // Stops here if one is missing, since the checks below use all three pointers.
    ASSERT_TRUE(piet && anna && kim);
    EXPECT_EQ(piet->FName, "Jansen");
    EXPECT_EQ(piet->FFirstName, "Piet");
    EXPECT_EQ(piet->FGender, gdMen);
    EXPECT_EQ(anna->FGender, gdWomen);
    EXPECT_EQ(kim->FGender, 0) << "only M and F give a gender";
    ASSERT_NE(piet->FClub, nullptr);
    EXPECT_EQ(piet->FClub->FName, "Budo Oost");
    EXPECT_EQ(kim->FClub->FClubID, "8");
    EXPECT_EQ(anna->FClub, nullptr) << "a club number the clubs table lacks gives no club";
    // 105 occurs only among the selected judokas; a selection alone must not create a player.
    EXPECT_EQ(FTournament.Players->ItemByMemberID("105"), nullptr);
    EXPECT_EQ(Count("club"), 2);

    EXPECT_EQ(Count("entry"), 3);
    // Looking up the event by foreign id and the player within it shows that each entry landed in
    // the right class, which the count alone would not.
    EXPECT_NE(FTournament.Events->ItemByForeignID("41")->FEntries->FindPlayer(piet), nullptr);
    EXPECT_NE(FTournament.Events->ItemByForeignID("42")->FEntries->FindPlayer(kim), nullptr);
    EXPECT_EQ(Count("stageentry"), 3) << "every entry stands in its event's main draw";
}

TEST_F(JudoDatabaseTest, ASecondRunAndAJudokaAlreadyThereAddOnlyWhatIsNew)
{
    // Carries the member id of Jan Smit but other names, so the import can recognise him only by
    // that id. The tournament is reloaded so that the model knows him before the import starts.
    Exec("insert into player (id, memberid, name, firstname) values (1, '104', 'Smit-Old', 'Johannes')");
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    ASSERT_TRUE(Import());
    const TPlayer* jan = FTournament.Players->ItemByMemberID("104");
    ASSERT_NE(jan, nullptr);
    EXPECT_EQ(jan->FName, "Smit-Old") << "a judoka already in the tournament keeps his details";
    EXPECT_EQ(jan->FFirstName, "Johannes");
    EXPECT_NE(FTournament.Events->ItemByForeignID("61")->FEntries->FindPlayer(jan), nullptr) << "but gets his entry";
    // The fourth line counts judokas added: three, since 104 was already there.
    EXPECT_EQ(FLog.at(3), "3 judokas");

    ExpectWritesNothing([&] { ASSERT_TRUE(Import()); });
    // Classes, clubs and judokas report what was added and drop to 0. The lines for categories and
    // entries still say 3, although the run writes nothing, so they cannot be read as numbers of
    // new rows.
    EXPECT_EQ(FLog, (QStringList{"3 categorieen", "0 onderdelen", "0 clubs", "0 judokas", "3 inschrijvingen"}));
    EXPECT_EQ(FTournament.Leagues->Count(), 3);
    EXPECT_EQ(FTournament.Events->Count(), 3);
    // The player inserted by hand and the three added by the first run.
    EXPECT_EQ(Count("player"), 4);
}

TEST_F(JudoDatabaseTest, ATableThatCannotBeReadStopsTheImportBeforeAnythingIsWritten)
{
    // Holds the categories and nothing else, so the first table can be read and the next one is
    // missing. A category row that could be imported is present, which makes it visible if
    // anything were written before all tables are read.
    TMemoryJudoSource partial;
    partial.Put("tournament data", Table({"group", "minimum age", "maximum age", "event nr", "game index"},
                                         {{"Heren", "0", "0", "1", "93"}}));
    ExpectWritesNothing([&] {
        EXPECT_FALSE(ImportJudoDatabase(partial, [this](const QString& line) { FLog << line; }));
    });
    // Not even the line for the categories may appear, although their table was readable.
    EXPECT_TRUE(FLog.isEmpty());
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().contains("weight categories")) << FPrompter->Messages.first().toStdString();
    // Checked in memory too, since a category left in the model would not show up as a write.
    EXPECT_EQ(FTournament.Leagues->Count(), 0);
    EXPECT_FALSE(IsJudoDatabase(partial)) << "without a judokas table it is no such database";
    EXPECT_TRUE(IsJudoDatabase(FSource));
}
} // namespace
