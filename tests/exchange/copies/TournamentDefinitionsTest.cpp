// Deleting a downloaded tournament definition unlinks its events.
#include "CopyFixture.h"

#include "exchange/copies/TournamentDefinitions.h"
#include "model/OrvaneTournament.h"

namespace {

// Links events to two downloaded definitions, deletes one and checks that its events lose both the
// link and the foreign ID, in the model and in the tables, while the other definition and its
// event stay.
class TournamentDefinitionsTest : public CopyFixture {};

TEST_F(TournamentDefinitionsTest, DeletingADefinitionUnlinksItsEvents)
{
    // Record 8 has information type 1 and must not be listed; 9 and 10 have type 5, which gives
    // the two definitions expected below.
    Exec("insert into tournamentinformation (id, informationtype, tournamentid) values (8, 1, '')");
    Exec("insert into tournamentinformation (id, informationtype, tournamentid) values (9, 5, 'T-9')");
    Exec("insert into tournamentinformation (id, informationtype, tournamentid) values (10, 5, 'T-10')");
    Exec("insert into event (id, name, tournamentinformationid, foreignid) values (2, 'W', 9, 'F2')");
    Exec("insert into event (id, name, tournamentinformationid, foreignid) values (3, 'X', 9, 'F3')");
    Exec("update event set tournamentinformationid = 9, foreignid = 'F1' where id = 1");
    // The control: this event hangs on record 10 and must keep its foreign ID when record 9 goes.
    Exec("insert into event (id, name, tournamentinformationid, foreignid) values (4, 'Y', 10, 'F4')");
    Load();
    QList<TTournamentInformation*> defs = TournamentDefinitions();
    ASSERT_EQ(defs.size(), 2) << "only downloaded records are definitions";
    EXPECT_EQ(defs[0]->FTournamentID, QStringLiteral("T-9"));
    EXPECT_EQ(defs[0]->FEvents->Count(), 3);

    ASSERT_TRUE(DeleteTournamentDefinition(defs[0]));
    // Three events, so that a delete which unlinks only the first one is caught.
    for (int id : {1, 2, 3}) {
        const TEvent* e = FTournament.Events->ItemByID(id);
        EXPECT_EQ(e->FTournamentInformation, nullptr);
        EXPECT_EQ(e->FForeignID, QString());
        EXPECT_EQ(Value("event", id, "tournamentinformationid").toInt(), 0) << id;
        EXPECT_EQ(Value("event", id, "foreignid").toString(), QString()) << id;
    }
    EXPECT_EQ(Value("event", 4, "foreignid").toString(), QStringLiteral("F4"));
    EXPECT_EQ(Count("tournamentinformation where id = 9"), 0);
    // Fetched again, since the old list still holds the pointer that was handed to the delete.
    defs = TournamentDefinitions();
    ASSERT_EQ(defs.size(), 1);
    EXPECT_EQ(defs[0]->FTournamentID, QStringLiteral("T-10"));
}

} // namespace
