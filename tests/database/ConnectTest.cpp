// The binding of the tournament's save and delete events: every save event of a stored kind writes its
// row in its own table, every delete event deletes it, the log can only be written, the events of kinds
// this module does not store stay as they were, and binding twice changes nothing.
#include "TableFixture.h"

#include <QFile>

namespace {

// What a save through the event left behind: the object's id and the way to fire its delete event.
struct Stored {
    // Read through the item pointer at each call instead of being copied, so the id can be asked
    // for again after the delete event. That works because the event removes the row and leaves
    // the object in its collection.
    std::function<int()> Id;
    // Holds the tournament by reference and the item by raw pointer, so it may be called only
    // while that tournament lives and still owns the object.
    std::function<void()> Delete;
};

// One line of the table that drives the tests. Kind is pasted into the event names and also
// becomes the test name, so it must be unique and a plain identifier. Table need not be unique:
// Player and Team both store into "player".
struct KindCase {
    const char* Kind;
    const char* Table;
    // Creates the object, fires its save event at once and hands back the Stored handle. Anything
    // the row depends on must therefore be set inside the Make lambda, before it returns. The
    // directory matters only to the kind that needs a real file on disk.
    std::function<Stored(TTournament&, const QString& dir)> Save;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase. Without it a failing test would print the parameter as raw bytes instead of, for
// example, "Player".
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.Kind;
}

// The events are fired as the model fires them; an event left unbound throws when called.
#define KIND(Kind, Table, Type, Make)                                                                    \
    KindCase                                                                                             \
    {                                                                                                    \
        #Kind, Table, [](TTournament& t, const QString& dir) {                                           \
            Type* item = (Make)(t, dir);                                                                 \
            t.FOnSave##Kind(item);                                                                       \
            return Stored{[item] { return item->ID(); }, [&t, item] { t.FOnDelete##Kind(item); }};      \
        }                                                                                                \
    }

// Every kind with a save and a delete event, in the order of the binding.
const KindCase kKinds[] = {
    KIND(Player, "player", TPlayer, [](TTournament& t, const QString&) { return t.Players->Add(); }),
    KIND(Entry, "entry", TEntry, [](TTournament& t, const QString&) { return t.Entries->Add(); }),
    KIND(OnlineEntry, "onlineentry", TOnlineEntry, [](TTournament& t, const QString&) { return t.OnlineEntries->Add(); }),
    KIND(PlayerLevel, "playerlevel", TPlayerLevel, [](TTournament& t, const QString&) { return t.PlayerLevels->Add(); }),
    KIND(Club, "club", TClub, [](TTournament& t, const QString&) { return t.Clubs->Add(); }),
    KIND(District, "district", TDistrict, [](TTournament& t, const QString&) { return t.Districts->Add(); }),
    KIND(Availability, "availability", TAvailability, [](TTournament& t, const QString&) { return t.Availabilities->Add(); }),
    KIND(TournamentDay, "tournamentday", TTournamentDay, [](TTournament& t, const QString&) { return t.TournamentDays->Add(); }),
    KIND(TournamentTime, "tournamenttime", TTournamenttime, [](TTournament& t, const QString&) { return t.TournamentDays->Add()->FTournamentTimes->Add(); }),
    KIND(Location, "location", TLocation, [](TTournament& t, const QString&) { return t.Locations->Add(); }),
    KIND(Court, "court", TCourt, [](TTournament& t, const QString&) { return t.Courts->Add(); }),
    KIND(CourtType, "courttype", TCourtType, [](TTournament& t, const QString&) { return t.CourtTypes->Add(); }),
    KIND(Event, "event", TEvent, [](TTournament& t, const QString&) { return t.Events->Add(); }),
    KIND(League, "league", TLeague, [](TTournament& t, const QString&) { return t.Leagues->Add(); }),
    KIND(LeagueScoringFormat, "leaguescoringformat", TLeagueScoringFormat, [](TTournament& t, const QString&) { return t.LeagueScoringFormats->Add(); }),
    KIND(LeagueScoringFormatItem, "leaguescoringformatitem", TLeagueScoringFormatItem, [](TTournament& t, const QString&) { return t.LeagueScoringFormatItems->Add(); }),
    KIND(Draw, "draw", TDraw, [](TTournament& t, const QString&) { return t.Draws->Add(); }),
    KIND(Link, "link", TLink, [](TTournament& t, const QString&) { return t.Links->Add(); }),
    KIND(Payment, "payment", TPayment, [](TTournament& t, const QString&) { return t.Payments->Add(); }),
    KIND(Match, "playermatch", TMatch, [](TTournament& t, const QString&) { return t.Matches->Add(); }),
    KIND(Note, "notes", TNote, [](TTournament& t, const QString&) { return t.Notes->Add(); }),
    KIND(OrderOfPlay, "orderofplay", TOrderOfPlay, [](TTournament& t, const QString&) { return t.OrderOfPlays->Add(); }),
    KIND(OrderOfPlayItem, "orderofplayitem", TOrderOfPlayItem, [](TTournament& t, const QString&) { return t.OrderOfPlayItems->Add(); }),
    KIND(Income, "income", TIncome, [](TTournament& t, const QString&) { return t.Incomes->Add(); }),
    KIND(CodeViolation, "codeviolation", TCodeViolation, [](TTournament& t, const QString&) { return t.CodeViolations->Add(); }),
    KIND(TournamentMessage, "message", TTournamentMessage, [](TTournament& t, const QString&) { return t.TournamentMessages->Add(); }),
    KIND(MessageMatch, "messagematch", TMessageMatch, [](TTournament& t, const QString&) { return t.MessageMatches->Add(); }),
    KIND(Replacement, "replacement", TReplacement, [](TTournament& t, const QString&) { return t.Replacements->Add(); }),
    KIND(EntryFormItem, "entryformitem", TEntryFormItem, [](TTournament& t, const QString&) { return t.EntryFormItems->Add(); }),
    KIND(PlayerEntryFormItem, "playerentryformitem", TPlayerEntryFormItem, [](TTournament& t, const QString&) { return t.PlayerEntryFormItems->Add(); }),
    KIND(ScoringFormat, "scoringformat", TScoringFormat, [](TTournament& t, const QString&) { return t.ScoringFormats->Add(); }),
    KIND(RankingCategory, "rankingcategory", TRankingCategory, [](TTournament& t, const QString&) { return t.RankingCategories->Add(); }),
    KIND(RankingEntry, "rankingentry", TRankingEntry, [](TTournament& t, const QString&) { return t.RankingEntries->Add(); }),
    KIND(PlayerLevelEntry, "playerlevelentry", TPlayerLevelEntry, [](TTournament& t, const QString&) { return t.PlayerLevelEntries->Add(); }),
    KIND(RatingEntry, "playerratingentry", TRatingEntry, [](TTournament& t, const QString&) { return t.RatingEntries->Add(); }),
    KIND(RatingSection, "ratingsection", TRatingSection, [](TTournament& t, const QString&) { return t.RatingSections->Add(); }),
    KIND(EventPrizeMoney, "eventprizemoney", TEventPrizeMoney, [](TTournament& t, const QString&) { return t.EventPrizeMoneys->Add(); }),
    KIND(PlayerPrizeMoney, "playerprizemoney", TPlayerPrizeMoney, [](TTournament& t, const QString&) { return t.PlayerPrizeMoneys->Add(); }),
    KIND(Withdrawal, "withdrawal", TWithDrawal, [](TTournament& t, const QString&) { return t.Withdrawals->Add(); }),
    KIND(MatchWarning, "matchwarning", TMatchWarning, [](TTournament& t, const QString&) { return t.MatchWarnings->Add(); }),
    KIND(TournamentFile, "files", TTournamentFile, [](TTournament& t, const QString& dir) {
        // The stored-file save reads the file's bytes from disk.
        TTournamentFile* file = t.TournamentFiles->Add();
        // The path must be set before the save event fires, as that is where the save looks for
        // the bytes.
        file->FFileName = dir + QStringLiteral("/logo.png");
        // The local QFile closes and flushes when the lambda returns, which is before the macro
        // fires the save event. Keeping it open longer could let the save read a file that is
        // still empty.
        QFile f(file->FFileName);
        f.open(QIODevice::WriteOnly);
        f.write("logo");
        return file;
    }),
    KIND(TournamentInformation, "tournamentinformation", TTournamentInformation, [](TTournament& t, const QString&) { return t.TournamentInformations->Add(); }),
    KIND(PlayerQVR, "playerqvr", TPlayerQVR, [](TTournament& t, const QString&) { return t.Players->Add()->FTPlayerQVR.get(); }),
    KIND(PlayerUTR, "playerutr", TPlayerUTR, [](TTournament& t, const QString&) { return t.Players->Add()->FTPlayerUTR.get(); }),
    KIND(Official, "Official", TOfficial, [](TTournament& t, const QString&) { return t.Officials->Add(); }),
    KIND(FixtureTemplate, "fixturetemplate", TFixtureTemplate, [](TTournament& t, const QString&) { return t.FixtureTemplates->Add(); }),
    KIND(FixtureTemplateItem, "fixturetemplateitem", TFixtureTemplateItem, [](TTournament& t, const QString&) { return t.FixtureTemplateItems->Add(); }),
    KIND(Fixture, "fixture", TFixture, [](TTournament& t, const QString&) { return t.Fixtures->Add(); }),
    KIND(FixtureItem, "fixtureitem", TFixtureItem, [](TTournament& t, const QString&) { return t.FixtureItems->Add(); }),
    KIND(EventSchedule, "eventschedule", TEventSchedule, [](TTournament& t, const QString&) { return t.EventSchedules->Add(); }),
    KIND(EventScheduleItem, "eventscheduleitem", TEventScheduleItem, [](TTournament& t, const QString&) { return t.EventScheduleItems->Add(); }),
    KIND(EventScheduleBlock, "eventscheduleblock", TEventScheduleBlock, [](TTournament& t, const QString&) { return t.EventScheduleBlocks->Add(); }),
    KIND(EventPart, "eventpart", TEventPart, [](TTournament& t, const QString&) { return t.EventParts->Add(); }),
    KIND(DrawFormat, "drawformat", TDrawFormat, [](TTournament& t, const QString&) { return t.DrawFormats->Add(); }),
    KIND(DrawFormatItem, "drawformatitem", TDrawFormatItem, [](TTournament& t, const QString&) { return t.DrawFormatItems->Add(); }),
    KIND(SeedingRule, "seedingrule", TSeedingRule, [](TTournament& t, const QString&) { return t.SeedingRules->Add(); }),
    KIND(SeedingRuleItem, "seedingruleitem", TSeedingRuleItem, [](TTournament& t, const QString&) { return t.SeedingRuleItems->Add(); }),
    KIND(MailTemplate, "mailtemplate", TMailTemplate, [](TTournament& t, const QString&) { return t.MailTemplates->Add(); }),
    KIND(TournamentSchedule, "tournamentschedule", TTournamentSchedule, [](TTournament& t, const QString&) { return t.TournamentSchedules->Add(); }),
    KIND(Stage, "stage", TStage, [](TTournament& t, const QString&) { return t.Stages->Add(); }),
    KIND(EntryStage, "stageentry", TStageEntry, [](TTournament& t, const QString&) { return t.StageEntries->Add(); }),
    KIND(Team, "player", TPlayer, [](TTournament& t, const QString&) {
        // A team is a TPlayer held in its own collection and stored in the same table as a person.
        // The type is set here because the macro saves the object as soon as the lambda returns
        // it.
        TPlayer* team = t.Teams->Add();
        team->FPlayerType = pkTeam;
        return team;
    }),
    // A membership links a team and a person that have rows.
    KIND(TeamPlayer, "teamplayer", TTeamPlayer, [](TTournament& t, const QString&) {
        // Both ends are linked before the save. The ids 1 and 2 must differ, because teams and
        // persons share the "player" table and one id there can stand for only one of them.
        TTeamPlayer* membership = t.TeamPlayers->Add();
        membership->SetTeam(AddWithID(*t.Teams, 1));
        membership->SetPlayer(AddWithID(*t.Players, 2));
        return membership;
    }),
    KIND(EventSubMatch, "eventsubmatch", TEventSubMatch, [](TTournament& t, const QString&) { return t.EventSubMatches->Add(); }),
    KIND(SubMatch, "submatch", TSubMatch, [](TTournament& t, const QString&) { return t.SubMatches->Add(); }),
};

#undef KIND

// Starts each test with the events already bound once, so a test that calls ConnectDB itself is
// testing a repeated binding.
class ConnectTest : public TableTest {
  protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base has to be called by hand, and
        // first, since the binding works on the module and tournament it prepares.
        TableTest::SetUp();
        FModule.ConnectDB();
    }
    // Counts instead of fetching, so a missing row gives 0 and a doubled one would show as 2. The
    // table name is spliced into the text because SQL cannot take it as a bound parameter; for
    // location and 5 the query reads "select count(*) from location where id=5".
    int RowsWithId(const QString& table, int id)
    {
        return Scalar(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)).toInt();
    }
};

// Each kind with the events bound once, and bound a second time: the second binding must reach the
// same handler, not a neighbour's nor a second copy of it.
class ConnectKindTest : public ConnectTest, public ::testing::WithParamInterface<std::tuple<KindCase, int>> {};

// Walks one record through its life using the events alone. Checking the id catches a handler that
// writes to another table, and checking the total catches one that writes or deletes more than its
// own row.
TEST_P(ConnectKindTest, SaveWritesTheRowAndDeleteRemovesIt)
{
    const auto& [c, bindings] = GetParam();
    // Starts at 1 because SetUp has already bound once: with bindings at 1 the loop does nothing,
    // with 2 it binds one more time.
    for (int i = 1; i < bindings; ++i)
        FModule.ConnectDB();
    const QString table = QLatin1String(c.Table);
    // The totals are compared with this count instead of with fixed numbers, so the test does not
    // depend on the table being empty at the start.
    const int before = Count(table);

    const Stored stored = c.Save(FTournament, FDir.path());
    // Fatal on purpose: without a positive id given by the save, the row lookups below would
    // search for a record that was never stored and their results would mean nothing.
    ASSERT_GT(stored.Id(), 0);
    EXPECT_EQ(RowsWithId(table, stored.Id()), 1);
    EXPECT_EQ(Count(table), before + 1);

    stored.Delete();
    // The id is read again here, after the delete. Should a handler ever reset it, this lookup
    // would find nothing for the wrong reason, and the total on the next check would still tell
    // whether the row is gone.
    EXPECT_EQ(RowsWithId(table, stored.Id()), 0);
    EXPECT_EQ(Count(table), before);
}

// Combine pairs each kind with 1 and with 2 bindings, so a new line in kKinds brings two tests
// without further work.
INSTANTIATE_TEST_SUITE_P(EveryStoredKind, ConnectKindTest, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<KindCase, int>>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. Location gives "Location" for a single binding and
                             // "Location_BoundTwice" for the repeated one.
                             return std::string(std::get<0>(info.param).Kind) +
                                    (std::get<1>(info.param) == 1 ? "" : "_BoundTwice");
                         });

// The log has a save event and no delete event at all.
template <class T>
constexpr bool HasLogDeleteEvent = requires(T& t) { t.FOnDeleteTournamentLog; };
// The requires expression depends on a template parameter, so a missing member makes it false
// instead of stopping the compiler. If TTournament gains such an event, the build fails here and
// the tests for the log have to be thought over again.
static_assert(!HasLogDeleteEvent<TTournament>);

TEST_F(ConnectTest, TheLogIsWrittenAndStaysThroughTheDeletes)
{
    // The four arguments end up in actiongroupid, actionid, description and data1, in that order.
    // They are all different, so two swapped columns would show in the joined text below.
    FTournament.FOnSaveTournamentLog(3, 4, QStringLiteral("Draw made"), 17);
    ASSERT_EQ(Count(QStringLiteral("log")), 1);
    // Joining the columns checks them in one query. In SQL a NULL operand makes the whole joined
    // text NULL, so a column left unfilled fails the comparison too.
    EXPECT_EQ(Scalar(QStringLiteral("select actiongroupid || '/' || actionid || '/' || description || '/' || data1 from log"))
                  .toString(),
              QStringLiteral("3/4/Draw made/17"));

    // Deleting records of every kind takes no log line away (the event delete adds its own).
    for (const KindCase& c : kKinds)
        c.Save(FTournament, FDir.path()).Delete();
    EXPECT_GE(Count(QStringLiteral("log")), 1);
    // The total alone could be met by lines that the deletes add. Counting by description shows
    // that the original line is still there, exactly once.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from log where description = 'Draw made'")).toInt(), 1);
}

// Events of the tournament that the binding leaves as it finds them, each told by whether it is set.
struct OtherEvent {
    // The full member name, unlike Kind above, which leaves out the FOnSave or FOnDelete prefix.
    // It labels failures and is compared as text in the rebinding test.
    const char* Name;
    // Takes the tournament as an argument, so that one constant table can be asked about the fresh
    // tournament of each test.
    std::function<bool(const TTournament&)> Assigned;
};

#define EVENT(Name) OtherEvent{#Name, [](const TTournament& t) { return bool(t.Name); }}

// Both tests below go through this list. An event that ConnectDB starts to bind has to leave it,
// or both will fail.
const OtherEvent kUnbound[] = {
    EVENT(FOnSaveParaClass),         EVENT(FOnDeleteParaClass),
    EVENT(FOnBeginTransaction),      EVENT(FOnCommitTransaction),
    EVENT(FOnSaveCountry),           EVENT(FOnDeleteCountry),
    EVENT(FOnSaveOfficialFunction),  EVENT(FOnDeleteOfficialFunction),
    EVENT(FOnSaveMatchOfficial),     EVENT(FOnDeleteMatchOfficial),
    EVENT(FOnSaveMatchList),
};

#undef EVENT

TEST_F(ConnectTest, EventsOfOtherKindsStayUnassigned)
{
    // The checks are non-fatal and carry the event's name, so a single run reports each event that
    // was bound unexpectedly.
    for (const OtherEvent& e : kUnbound)
        EXPECT_FALSE(e.Assigned(FTournament)) << e.Name;
}

TEST_F(ConnectTest, BindingAgainKeepsWhatOthersBoundAndTouchesNoRow)
{
    // The application frame binds these itself; a later binding must not undo that.
    int paraClassSaves = 0;
    int begins = 0;
    // This handler and the next refer to counters local to the test, so they may be called only
    // while its body runs.
    FTournament.FOnSaveParaClass = [&](TParaClass*) { ++paraClassSaves; };
    FTournament.FOnBeginTransaction = [&] { ++begins; };

    // ConnectDB is called for the second time here, after the foreign handlers are in place;
    // called earlier, it could not show whether they survive.
    ExpectWritesNothing([&] { FModule.ConnectDB(); });

    // A null item will do, because the handler bound above ignores its argument. Were it replaced
    // by the rebinding, the counter would stay at 0.
    FTournament.FOnSaveParaClass(nullptr);
    FTournament.FOnBeginTransaction();
    EXPECT_EQ(paraClassSaves, 1);
    EXPECT_EQ(begins, 1);
    for (const OtherEvent& e : kUnbound) {
        // The std::string on one side makes this compare text. Two plain char pointers would be
        // compared by address. The result is true for the two events bound above and false for the
        // rest of the list.
        const bool boundByTheTest = e.Name == std::string("FOnSaveParaClass") || e.Name == std::string("FOnBeginTransaction");
        EXPECT_EQ(e.Assigned(FTournament), boundByTheTest) << e.Name;
    }

    // A record saved twice through the bound event keeps one row.
    TLocation* location = FTournament.Locations->Add();
    location->FName = QStringLiteral("Once");
    // The first save inserts the row and gives the location its id; the second must find that id
    // and update. A second insert would make the count below 2.
    location->Save();
    location->Save();
    EXPECT_EQ(Count(QStringLiteral("location")), 1);
    FTournament.FOnDeleteLocation(location);
    EXPECT_EQ(Count(QStringLiteral("location")), 0);
}

} // namespace
