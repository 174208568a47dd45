// The player commands: add and its cancel, delete with its refusals, the deleted online players, merge,
// reset check-in, the roster and the fees and flags dialogs.
#include "PlayersViewFixture.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

#include <QTemporaryDir>

namespace {
// Properties that answer OK or Cancel and count their calls.
struct TPropertiesAnswer {
    // Read at the moment the dialog is launched, so a test can change the answer between two
    // commands on the same object.
    bool Ok = true;
    int Calls = 0;
    // Filled before the answer is given, so it also names the player of a cancelled add, who by
    // then has left T->Players.
    TPlayer* Last = nullptr;
    // The callback holds this, so the object must stay where it was created. Declared last, it is
    // set up after the fields it writes and goes before them.
    TScopedLauncher<TPlayerPropertiesLauncher> Launcher{PlayerPropertiesLauncherName(),
                                                              [this](QWidget*, TPlayer* p, TEvent*) {
                                                                  ++Calls;
                                                                  Last = p;
                                                                  return Ok;
                                                              }};
};
} // namespace

TEST_F(PlayersViewTest, AddThenCancelLeavesNoPlayerAndOkSelectsTheNewOne)
{
    ScopedPrompter prompter;
    AddPlayer(QStringLiteral("Adams"));
    View().LoadPlayers();
    TPropertiesAnswer answer;
    answer.Ok = false;
    View().PlayerAdd();
    EXPECT_EQ(answer.Calls, 1);
    // The one left is Adams: the cancelled player must be gone from the collection, the players
    // list and the table model alike.
    EXPECT_EQ(T->Players->Count(), 1);
    EXPECT_EQ(T->PlayersList->Count(), 1);
    EXPECT_EQ(View().Model().rowCount(), 1);
    EXPECT_TRUE(prompter->Messages.isEmpty());

    answer.Ok = true;
    {
        // The block limits edition 6 to this one add; the sanctioned flag and the roster reminder
        // checked below come from an add made under it.
        ScopedEdition edition(6);
        View().PlayerAdd();
    }
    ASSERT_EQ(T->Players->Count(), 2);
    EXPECT_EQ(View().SelectedPlayer(), answer.Last);
    EXPECT_TRUE(answer.Last->FSanctioned);
    EXPECT_GT(answer.Last->FEntryDate, 0.0);
    // The prompter has collected messages since the start of the test, so this also shows that the
    // cancelled add gave no reminder.
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Please do not forget to insert this player into a roster.")});
}

TEST_F(PlayersViewTest, AddSetsTheEditionsIDFee)
{
    TPropertiesAnswer answer;
    // Pairs of edition number and expected fee. The answer stays OK, so every pass adds another
    // player and Last is the one made under that pass's edition.
    const std::pair<int, double> fees[] = {{1, 65.0}, {7, 10.0}, {8, 25.0}, {6, 0.0}};
    for (const auto& [editionNumber, fee] : fees) {
        // A new prompter for each pass takes up messages such as the roster reminder of edition 6,
        // which are not checked here.
        ScopedPrompter prompter;
        ScopedEdition edition(editionNumber);
        View().PlayerAdd();
        ASSERT_NE(answer.Last, nullptr);
        EXPECT_DOUBLE_EQ(answer.Last->FQVFIDFee.ToDouble(), fee) << editionNumber;
    }
}

TEST_F(PlayersViewTest, DeletingThreeOfWhichTwoAreInDrawsDeletesOne)
{
    // No answers are scripted at first, and a question without a scripted answer lets the deletion
    // go ahead.
    ScopedPrompter prompter;
    TEvent* event = AddEvent(QStringLiteral("MS"));
    TPlayer* a = AddPlayer(QStringLiteral("Adams"));
    TPlayer* b = AddPlayer(QStringLiteral("Brown"));
    TPlayer* c = AddPlayer(QStringLiteral("Clark"));
    // Adams and Clark are in a draw and Brown is not, so of the three selected 3 - 2 = 1 can go.
    // The refused ones are reported together, as a count.
    PutInDraw(AddEntry(event, a));
    PutInDraw(AddEntry(event, c));
    View().LoadPlayers();
    SelectRows({a, b, c});
    View().PlayerDelete();
    EXPECT_EQ(ListOrder(), (QList<TPlayer*>{a, c}));
    EXPECT_EQ(View().Model().rowCount(), 2);
    EXPECT_EQ(prompter->Messages,
              (QStringList{QStringLiteral("Delete 3 players?"),
                           QStringLiteral("2 players could not be deleted. These players are still in 1 or more draws")}));

    prompter->Messages.clear();
    // With a single player selected, both the question and the refusal use their singular wording,
    // and the question gives the name.
    SelectRows({a});
    View().PlayerDelete();
    EXPECT_EQ(prompter->Messages,
              (QStringList{QStringLiteral("Delete player %1?").arg(a->FormatName()),
                           QStringLiteral("This player cannot be deleted. This player still is in 1 or more draws")}));

    // No answers Yes: nothing goes.
    prompter->Messages.clear();
    prompter->Answers.push_back(mrNo);
    TPlayer* d = AddPlayer(QStringLiteral("Dean"));
    View().LoadPlayers();
    SelectRows({d});
    View().PlayerDelete();
    // Adams and Clark remain from the earlier steps, and Dean makes three because the question was
    // answered No.
    EXPECT_EQ(T->Players->Count(), 3);
}

TEST_F(PlayersViewTest, ProfessionalEditionKeepsPlayersOnTheFinesReport)
{
    ScopedPrompter prompter;
    ScopedEdition edition(1);
    TPlayer* a = AddPlayer(QStringLiteral("Adams"));
    // The cash payment is the one thing besides the name that sets Adams apart from Brown: it puts
    // him on the fines report and so keeps him from being deleted.
    a->FPaidInCash = Currency(5);
    TPlayer* b = AddPlayer(QStringLiteral("Brown"));
    View().LoadPlayers();
    SelectRows({a, b});
    View().PlayerDelete();
    EXPECT_EQ(ListOrder(), QList<TPlayer*>{a});
    // The first message is the question before deleting, the second the refusal. The size is
    // asserted because the next check indexes the list.
    ASSERT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(prompter->Messages[1],
              a->FormatName() + QStringLiteral(" cannot be deleted. This player is listed on the fines report."));
}

TEST_F(PlayersViewTest, DeletedOnlinePlayersMemberIDIsKeptOnce)
{
    // The setting is written to a file of the settings tables.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("t.zj"));
    TDBConnection::CreateDatabase(file, DatabasePassword());
    {
        // The connection lives in its own block so that it is gone before the data module opens
        // the same file.
        TDBConnection c;
        c.Open(file, DatabasePassword());
        const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
        const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
        c.CreateTable(QStringLiteral("Settings"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
        // Same columns as Settings, but with a memo as value; the list of deleted players is read
        // back as a memo setting at the end.
        c.CreateTable(QStringLiteral("SettingsMemo"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
    }
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    // The global points at a local object from here on, so it has to be set back to null before
    // the test returns.
    DM = &module;
    QStringList deleted;
    View().SetDeletedInternetPlayers(&deleted);
    // Two online players share one member ID: the first deletion records M-17, the second must
    // find it there and add nothing.
    for (int i = 0; i < 2; ++i) {
        TPlayer* online = AddPlayer(QStringLiteral("Online"));
        online->FEntryMethod = 1;
        online->FMemberID = QStringLiteral("M-17");
        View().DeletePlayer(online);
    }
    // The entry method is left at its default here, so M-18 must not be recorded although the
    // player is deleted like the others.
    TPlayer* manual = AddPlayer(QStringLiteral("Manual"));
    manual->FMemberID = QStringLiteral("M-18");
    View().DeletePlayer(manual);
    EXPECT_EQ(deleted, QStringList{QStringLiteral("M-17")});
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("DeletedInternetPlayers")).trimmed(), QStringLiteral("M-17"));
    EXPECT_EQ(T->Players->Count(), 0);
    DM = nullptr;
}

TEST_F(PlayersViewTest, MergeNeedsTwoPlayersOfDifferentEvents)
{
    ScopedPrompter prompter;
    TEvent* event = AddEvent(QStringLiteral("MS"));
    TPlayer* a = AddPlayer(QStringLiteral("Adams"));
    TPlayer* b = AddPlayer(QStringLiteral("Brown"));
    TPlayer* c = AddPlayer(QStringLiteral("Clark"));
    // Adams and Brown share the event, which rules out merging them; Clark has no entry and can be
    // merged with either.
    AddEntry(event, a);
    AddEntry(event, b);
    View().LoadPlayers();
    QList<std::pair<TPlayer*, TPlayer*>> merged;
    // Stands in for the merge dialog: it records the pair and changes no player, so the same
    // players serve all three attempts.
    TScopedLauncher<TMergePlayerLauncher> merge(MergePlayerName(), [&](QWidget*, TPlayer* first, TPlayer* second) {
        merged << std::make_pair(first, second);
        return true;
    });
    SelectRows({a});
    View().PlayerMerge();
    SelectRows({a, b});
    View().PlayerMerge();
    EXPECT_TRUE(merged.isEmpty());
    EXPECT_EQ(prompter->Messages,
              (QStringList{QStringLiteral("You must select 2 players for a merge."),
                           QStringLiteral("These players cannot be merged, because they are entered in the same "
                                          "event(%1).")
                               .arg(event->FullName())}));
    SelectRows({c, a});
    View().PlayerMerge();
    ASSERT_EQ(merged.size(), 1);
    // The rows were given as Clark, Adams, yet the pair arrives as Adams, Clark: the order given
    // to SelectRows does not decide who is first.
    EXPECT_EQ(merged[0], std::make_pair(a, c));
}

TEST_F(PlayersViewTest, ResetCheckInSavesOnlyWhatChangedInOneTransaction)
{
    ScopedPrompter prompter;
    TPlayer* in = AddPlayer(QStringLiteral("Adams"));
    in->FCheckedIn = true;
    AddPlayer(QStringLiteral("Brown"));
    TMatch* checked = T->Matches->Add();
    // The reset clears the two lowest bits and keeps the rest: 0x13 becomes 0x10. The other match
    // already has 0x10, so it must not be saved.
    checked->FStatus = 0x13;
    TMatch* clear = T->Matches->Add();
    clear->FStatus = 0x10;
    QList<TPlayer*> committedPlayers;
    // Starts at a value other than the expected one, so the check below passes only if the commit
    // handler has run.
    TPlayerListType committedType = pltValidate;
    T->FOnCommitTransaction = [&] {
        TOrvaneTransaction* t = T->Transaction();
        committedType = t->PlayerListType;
        for (int i = 0; i < t->PlayerListSave->Count(); ++i)
            committedPlayers << t->PlayerListSave->GetPlayer(i);
        // The handler takes the place of the real saving: it copies the players out and empties
        // the list, so that a second commit would not report them again.
        t->PlayerListSave->Clear();
    };
    QList<TMatch*> savedMatches;
    T->FOnSaveMatch = [&](TMatch* m) { savedMatches << m; };
    View().PlayerResetCheckin();
    EXPECT_EQ(prompter->Messages,
              QStringList{QStringLiteral("Are you sure what want to reset the check-in status for all players?")});
    EXPECT_FALSE(in->FCheckedIn);
    EXPECT_EQ(committedPlayers, QList<TPlayer*>{in});
    EXPECT_EQ(committedType, pltCheckIn);
    EXPECT_EQ(savedMatches, QList<TMatch*>{checked});
    EXPECT_EQ(checked->FStatus, 0x10);
    EXPECT_EQ(clear->FStatus, 0x10);
    // Both handlers refer to local variables of this test, so they are removed before those
    // variables go.
    T->FOnCommitTransaction = nullptr;
    T->FOnSaveMatch = nullptr;
}

TEST_F(PlayersViewTest, FindInRosterShowsASingleListAtOnceAndAsksAmongSeveral)
{
    ScopedPrompter prompter;
    TPlayer* none = AddPlayer(QStringLiteral("Adams"));
    View().FindPlayerInRoster(none);
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("This player is not entered in any event")});

    TEvent* ms = AddEvent(QStringLiteral("MS"));
    TPlayer* p = AddPlayer(QStringLiteral("Brown"));
    TEntry* entry = AddEntry(ms, p);
    TStageEntry* first = T->StageEntries->Add();
    first->SetEntry(entry);
    // The event comes with a stage of its own, and the player is now in exactly one entry list.
    first->SetStage((*ms->FStages)[0]);
    QList<TStageEntry*> shown;
    View().SetOnShowPlayerInEntryList([&](TStageEntry* s) { shown << s; });
    int asked = 0;
    TScopedLauncher<TFindPlayerInEntryListsLauncher> picker(
        FindPlayerInEntryListsName(), [&](QWidget*, const TPlayerEntryListRows& rows, TStageEntry*& chosen) {
            ++asked;
            EXPECT_EQ(rows.size(), 2u);
            // Picks the last row, not the first, so the final check can tell the picked list from
            // the one shown earlier.
            chosen = std::get<2>(rows.back());
            return true;
        });
    View().FindPlayerInRoster(p);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(shown, QList<TStageEntry*>{first});

    // A second stage of the same event with the same entry gives the player two lists, and now the
    // picker has to be asked.
    TStage* qualifying = T->Stages->Add();
    qualifying->SetEvent(ms);
    TStageEntry* second = T->StageEntries->Add();
    second->SetEntry(entry);
    second->SetStage(qualifying);
    View().FindPlayerInRoster(p);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, (QList<TStageEntry*>{first, second}));
}

TEST_F(PlayersViewTest, FeesAndFlagsFollowEditionAndOrganisation)
{
    TPlayer* p = AddPlayer(QStringLiteral("Adams"));
    QStringList opened;
    TScopedLauncher<TPlayerFlagsLauncher> pro(PlayerQVFFlagsName(), [&](QWidget*, TPlayer*) { opened << "pro"; });
    TScopedLauncher<TPlayerFlagsLauncher> seniors(PlayerQVFSeniorsFlagsName(),
                                                  [&](QWidget*, TPlayer*) { opened << "seniors"; });
    TScopedLauncher<TPlayerFlagsLauncher> juniors(PlayerQVFJuniorsFlagsName(),
                                                  [&](QWidget*, TPlayer*) { opened << "juniors"; });
    struct TCase {
        int Edition;
        int Organization;
        QStringList Expected;
    };
    // Edition, organisation and the dialogs expected, in order. Edition 6 opens the seniors'
    // flags, and organisation 102 adds the juniors' after them; edition 0 opens none unless the
    // organisation calls for it, as 141 does.
    const TCase cases[] = {
        {1, 0, {"pro"}},           {6, 0, {"seniors"}},       {6, 102, {"seniors", "juniors"}},
        {2, 102, {"juniors"}},     {7, 0, {"juniors"}},       {0, 0, {}},
        {0, 141, {"juniors"}},
    };
    for (const TCase& c : cases) {
        ScopedEdition edition(c.Edition);
        T->FOrganization = c.Organization;
        opened.clear();
        View().ShowPlayerFlags(p);
        // Comparing whole lists checks the order of the dialogs too, and that none opens twice.
        EXPECT_EQ(opened, c.Expected) << c.Edition << " " << c.Organization;
    }
}
