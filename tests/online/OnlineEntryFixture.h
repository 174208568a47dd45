#pragma once
// A small tournament in a copy of the empty tournament file, its save events and commit bound as the program
// binds them: a singles event with a qualifying stage, a doubles event and a singles event without one, an
// event of another tournament kept in the same file, and three entry-form items. The reply to take in is
// loaded into FReply.
#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "tests/database/TableFixture.h"
#include "tests/online/OnlineReply.h"
#include "tests/support/ScriptedPrompter.h"

// Event and entry-form item IDs of the fixture.
constexpr int MensSingles = 1;   // "MS", foreign ID "R-MS", stages Main, Qualifying, Alternates, Exclude
constexpr int MensDoubles = 2;   // "MD", foreign ID "R-MD", stages Main, Alternates, Exclude
constexpr int WomensSingles = 3; // "WS", no foreign ID, stages Main, Alternates, Exclude
constexpr int OtherSingles = 4;  // "OS" of another tournament information record
constexpr int ShirtItem = 1;     // text
constexpr int DinnerItem = 2;    // number
constexpr int ParkingItem = 3;   // yes/no

class OnlineEntryTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        Exec("insert into settings (name, value) values ('UniCode', 'THIS-FILE')");
        Exec("insert into tournamentinformation (id, informationtype, unicode) values (1, 5, 'OTHER-FILE')");
        Exec("insert into event (id, name, eventtype, gender, foreignid, sortorder) values (1, 'MS', 1, 1, 'R-MS', 1)");
        Exec("insert into event (id, name, eventtype, gender, foreignid, sortorder) values (2, 'MD', 2, 1, 'R-MD', 2)");
        Exec("insert into event (id, name, eventtype, gender, sortorder) values (3, 'WS', 1, 2, 3)");
        Exec("insert into event (id, name, eventtype, gender, sortorder, tournamentinformationid) "
             "values (4, 'OS', 1, 1, 4, 1)");
        const int stages[][3] = {{1, 1, 1},    {2, 1, 2},     {3, 1, 9998}, {4, 1, 9999}, {5, 2, 1},
                                 {6, 2, 9998}, {7, 2, 9999},  {8, 3, 1},    {9, 3, 9998}, {10, 3, 9999},
                                 {11, 4, 1},   {12, 4, 9998}, {13, 4, 9999}};
        for (const auto& s : stages)
            Exec(QStringLiteral("insert into stage (id, event, stagetype, displayorder) values (%1, %2, %3, %1)")
                     .arg(s[0])
                     .arg(s[1])
                     .arg(s[2]));
        Exec("insert into entryformitem (id, fieldname, fieldtype, displayorder) values (1, 'Shirt', 2, 1)");
        Exec("insert into entryformitem (id, fieldname, fieldtype, displayorder) values (2, 'Dinner', 1, 2)");
        Exec("insert into entryformitem (id, fieldname, fieldtype, displayorder) values (3, 'Parking', 3, 3)");
        Reload();
    }
    void Reload()
    {
        FTournament.Clear();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    // A player already in the file, with an entry of his own in each of the events named.
    void StorePlayer(int id, const QString& memberID, const QString& last, const QString& first,
                     std::initializer_list<int> events = {}, int onlineEntrantID = 0)
    {
        Exec(QStringLiteral("insert into player (id, memberid, name, firstname, onlineentrantid, playertype) "
                            "values (%1, '%2', '%3', '%4', %5, 1)")
                 .arg(id)
                 .arg(memberID, last, first)
                 .arg(onlineEntrantID));
        for (int event : events) {
            const int entry = ++FLastEntry;
            Exec(QStringLiteral("insert into entry (id, event, player1) values (%1, %2, %3)")
                     .arg(entry)
                     .arg(event)
                     .arg(id));
            Exec(QStringLiteral("insert into stageentry (entry, stage) values (%1, %2)")
                     .arg(entry)
                     .arg(MainStage(event)));
        }
    }
    static int MainStage(int event)
    {
        return event == MensSingles ? 1 : event == MensDoubles ? 5 : event == WomensSingles ? 8 : 11;
    }
    // A played match row of a draw of the event that holds the entry.
    void StoreMatch(int entry, int event)
    {
        const int id = ++FLastMatch;
        Exec(QStringLiteral(
                 "insert into draw (id, name, event, stage, drawsize, drawtype) values (%1, 'D%1', %2, %3, 2, 1)")
                 .arg(id)
                 .arg(event)
                 .arg(MainStage(event)));
        Exec(QStringLiteral("insert into playermatch (id, draw, event, entry, planning) values (%1, %1, %2, %3, 1)")
                 .arg(id)
                 .arg(event)
                 .arg(entry));
    }

    TPlayer* Player(const QString& memberID) const { return FTournament.Players->ItemByMemberID(memberID); }
    TEvent* Event(int id) const { return FTournament.Events->ItemByID(id); }
    TEntry* EntryOf(const QString& memberID, int event) const
    {
        TPlayer* player = Player(memberID);
        return player ? player->FEntries->FindEvent(Event(event)) : nullptr;
    }
    // The stage type of the entry's one stage entry; 0 without, -1 with several.
    static int StageTypeOf(const TEntry* entry)
    {
        if (!entry || entry->FStageEntries->Count() == 0)
            return 0;
        if (entry->FStageEntries->Count() > 1)
            return -1;
        return entry->FStageEntries->Get(0)->FStage->FStageType;
    }

    // Every record of the reply taken in as the wizard takes them: one at a time, each on its own.
    QList<bool> TakeAll(TOnlineEntryTaker& taker)
    {
        QList<bool> results;
        for (TXMLNode* record : OnlineEntryRecords(FReply))
            results << taker.EntryToTournament(record);
        return results;
    }
    QList<bool> TakeAll()
    {
        TOnlineEntryTaker taker(FReply);
        return TakeAll(taker);
    }
    QList<bool> TakeGroupEntries()
    {
        TOnlineEntryTaker taker(FReply);
        QList<bool> results;
        for (TXMLNode* record : OnlineEntryRecords(FReply))
            for (TXMLNode* groupEntry : ReplyLines(FReply, record, QStringLiteral("GroupEntries")))
                results << taker.GroupEntryToTournament(groupEntry);
        return results;
    }

    TXZJSync FReply{QString::fromLatin1(OnlineEntriesAction)};
    ScopedPrompter FPrompter;
    int FLastEntry = 100;
    int FLastMatch = 0;
};
