// The insert player dialog on a copy of the empty player database the build makes: the master-list search,
// the federation status of a row, the player made from the master list, the player checks and the entry.
#include "PlayersFixture.h"

#include "database/Datamod.h"
#include "platform/db/Command.h"
#include "platform/system/Edition.h"
#include "players/InsertPlayer.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

namespace {
// One row for the players table, bound column by column in AddRow. The pointers are not owned and
// need to live only until AddRow returns. Gender is 1 for the men and 2 for the women in these
// tests.
struct MasterRow {
    const char* MemberID;
    const char* Name;
    const char* FirstName;
    int Gender;
    bool Quad;
};
} // namespace

// Each test works with two stores: the tournament model behind T, and the player database behind
// FModule.ADOConnection2. The database is a private copy, so rows added or deleted in one test
// cannot show up in another.
class InsertPlayerTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below use T to hang the log hooks on the
        // tournament.
        PlayersTest::SetUp();
        // A fatal assertion here ends SetUp, and the test body is then skipped. TearDown still
        // runs, so it has to cope with a database that was never opened.
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy carries the permissions of the source along. If the generated file is
        // read-only, the copy would be too, and the inserts of AddRow would fail without this
        // line.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        // DM is a plain pointer to a member of this fixture. It has to be set before a dialog is
        // built, and TearDown clears it again so that it does not outlive the fixture.
        DM = &FModule;
        T->FOnSaveEntry = [this](TEntry*) { Log << "SaveEntry"; };
        T->FOnDeleteEntry = [this](TEntry*) { Log << "DeleteEntry"; };
    }
    void TearDown() override
    {
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    // Adds a row to the master list and returns its row ID. The values are bound as parameters, so
    // names and member IDs with quotes, such as O'Brien or A'1, go in as they are. Passing false
    // for membership gives the row that the status test expects as "QVFID not registered".
    int AddRow(const MasterRow& r, bool membership = true)
    {
        TDBCommand c(&FModule.ADOConnection2);
        c.SetCommandText(QStringLiteral("insert into players (memberid, name, firstname, gender, quadplayer, "
                                        "membershipcompleted, sanctioned) values (:m, :n, :f, :g, :q, :c, 1)"));
        c.Parameters().ParamByName(QStringLiteral("m")).SetAsString(QString::fromUtf8(r.MemberID));
        c.Parameters().ParamByName(QStringLiteral("n")).SetAsString(QString::fromUtf8(r.Name));
        c.Parameters().ParamByName(QStringLiteral("f")).SetAsString(QString::fromUtf8(r.FirstName));
        c.Parameters().ParamByName(QStringLiteral("g")).SetAsInteger(r.Gender);
        c.Parameters().ParamByName(QStringLiteral("q")).SetAsBoolean(r.Quad);
        c.Parameters().ParamByName(QStringLiteral("c")).SetAsBoolean(membership);
        c.Execute();
        return int(FModule.ADOConnection2.LastInsertId());
    }
    // Changes columns that AddRow does not fill. The assignment is pasted into the statement as
    // SQL text, so one call can set several columns and string values need their own quotes. The
    // member ID is bound. A member ID that matches no row changes nothing and raises no failure
    // here.
    void Set(const QString& memberID, const QString& assignment)
    {
        TDBCommand c(&FModule.ADOConnection2);
        c.SetCommandText(QStringLiteral("update players set ") + assignment + QStringLiteral(" where memberid = :m"));
        c.Parameters().ParamByName(QStringLiteral("m")).SetAsString(memberID);
        c.Execute();
    }
    // Adds an event with one stage and remembers that stage in Stage. Dialog reads Stage, so the
    // event passed to Dialog has to be the one added last. A stage added later with AddStageType
    // directly leaves Stage alone.
    TEvent* AddEvent(int gameType, int gender, int stageType = stMainDraw)
    {
        TEvent* e = T->Events->Add();
        e->FName = QStringLiteral("Event");
        e->FEventType = gameType;
        e->FGender = gender;
        Stage = e->AddStageType(stageType);
        return e;
    }
    // Last names in the order the search holds them, so a comparison checks both the filter and
    // the sorting.
    QStringList Names(TMasterListSearch& s)
    {
        QStringList names;
        for (int i = 0; i < s.Count(); ++i)
            names << s.Row(i).Name;
        return names;
    }
    // Makes the row current and selected in one step, as a click would. The number is the row of
    // the view's model, so it depends on the sorting and filter in force at that moment.
    static void Select(QTreeView* view, int row)
    {
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The dialog on the event's stage, on the page asked for.
    std::unique_ptr<TfrmInsertPlayer> Dialog(TEvent* event, bool masterList)
    {
        // Each call gives a new dialog owned by the caller, so no selection or chosen first player
        // carries over from an earlier one. Init comes before the page is set, and the page then
        // decides whether Insert takes its player from the master list or from the player list.
        auto d = std::make_unique<TfrmInsertPlayer>();
        d->Init(event, Stage->ID(), Stage);
        d->PageControl1->setCurrentWidget(masterList ? d->TabMasterList : d->TabPlayerList);
        return d;
    }

    // Being a member, this is in force before SetUp runs. A ScopedEdition inside a test body is
    // built later and destroyed earlier, so the two nest.
    ScopedEdition General{0}; // a test of another edition says so
    // Declared before FModule on purpose or not, the order matters: members are destroyed in
    // reverse, so the module is gone before the directory with its database file is removed.
    QTemporaryDir FDir;
    TDM FModule;
    // Set by AddEvent and not owned here. It is null until then, so AddEvent has to precede
    // Dialog.
    TStage* Stage = nullptr;
};

TEST_F(InsertPlayerTest, TheMasterListSearchFiltersByNameStartOrMemberIDAndGenderInNameOrder)
{
    // The rows are inserted out of name order, so a search that returned them in insertion order
    // would fail. The member IDs V2 and xvan are there to tell a match on the name from a match on
    // the ID.
    for (const MasterRow& r : {MasterRow{"100", "Zwart", "Bob", 1, false}, MasterRow{"M12", "Aalders", "Jan", 1, false},
                               MasterRow{"OB1", "O'Brien", "Pat", 1, false}, MasterRow{"V2", "Dijk", "Anna", 2, true},
                               MasterRow{"X3", "Vanderbilt", "Cor", 1, false}, MasterRow{"xvan", "Berg", "Els", 2, false},
                               MasterRow{"X4", "Aalders", "Ada", 2, false}})
        AddRow(r);
    struct Case {
        const char* Search;
        int Gender;
        bool Quad;
        QStringList Expected;
    };
    // Gender 0 takes both genders, and blanks count as no search text. "van" finds Vanderbilt by
    // the start of the name, whatever the case, and Berg by the member ID xvan. "12" finds Aalders
    // through M12, so an ID also matches past its start. "%" finds nothing, so it is taken as a
    // character and not as a wildcard.
    const Case cases[] = {
        {"", 0, false, {"Aalders", "Aalders", "Berg", "Dijk", "O'Brien", "Vanderbilt", "Zwart"}},
        {"  ", 1, false, {"Aalders", "O'Brien", "Vanderbilt", "Zwart"}},
        {"van", 0, false, {"Berg", "Vanderbilt"}},
        {"O'Brien", 0, false, {"O'Brien"}},
        {"12", 0, false, {"Aalders"}},
        {"%", 0, false, {}},
        {"", 2, true, {"Dijk"}},
    };
    TMasterListSearch search(&FModule.ADOConnection2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Search);
        // The same search object is refilled for each case, so rows left over from the case before
        // would break the comparison.
        search.Refill(QString::fromUtf8(c.Search), c.Gender, c.Quad);
        EXPECT_EQ(Names(search), c.Expected);
    }
    // Equal last names go by first name.
    search.Refill(QString(), 0, false);
    // The list of last names cannot tell the two Aalders apart. Jan was inserted before Ada, so
    // Ada in row 0 shows the sorting on first name.
    EXPECT_EQ(search.Row(0).FirstName, QStringLiteral("Ada"));
}

// One dialog is taken through the whole path: a first player, the partner step, back again, and
// then a complete team. Each page has one woman and one man to offer, so a count of 1 proves the
// gender filter at each step.
TEST_F(InsertPlayerTest, AMixedPairListsWomenFirstThenMenOnBothPages)
{
    AddRow({"W1", "Wit", "Wilma", 2, false});
    AddRow({"M1", "Mol", "Max", 1, false});
    AddPlayer(QStringLiteral("Vrouw"), gdWomen)->CopyToPlayersList();
    AddPlayer(QStringLiteral("Man"), gdMen)->CopyToPlayersList();
    TEvent* event = AddEvent(gtDoubles, gdMixed);
    auto d = Dialog(event, true);
    EXPECT_EQ(d->btnNext->text(), QStringLiteral("Next >"));
    ASSERT_EQ(d->Search.Count(), 1);
    EXPECT_EQ(d->Search.Row(0).Name, QStringLiteral("Wit"));
    // The player list is already filtered although the master-list page is the current one, so
    // both pages are filled whichever is shown.
    ASSERT_EQ(d->PlayerList->Count(), 1);
    EXPECT_EQ(d->PlayerList->GetPlayer(0)->FGender, int(gdWomen));
    Select(d->lvMasterlist, 0);
    // The first insertion makes no entry yet. It keeps the woman as Player1, turns the button into
    // "Insert" and refills both lists with men.
    d->Insert();
    EXPECT_EQ(d->CurrentPlayer(), 2);
    EXPECT_EQ(d->btnNext->text(), QStringLiteral("Insert"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Insert Team, Select partner for ") + d->Player1->LFName());
    ASSERT_EQ(d->Search.Count(), 1);
    EXPECT_EQ(d->Search.Row(0).Name, QStringLiteral("Mol"));
    d->PageControl1->setCurrentWidget(d->TabPlayerList);
    ASSERT_EQ(d->PlayerList->Count(), 1);
    EXPECT_EQ(d->PlayerList->GetPlayer(0)->FGender, int(gdMen));
    // Back keeps the first player made from the player database in the tournament.
    TPlayer* first = d->Player1;
    // The pointer is taken before this call because Back resets Player1 to null. The player object
    // itself stays in the tournament and is found again by its member ID.
    d->Back();
    EXPECT_EQ(d->Player1, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Insert Team"));
    EXPECT_EQ(T->Players->ItemByMemberID(QStringLiteral("W1")), first);
    // The partner is a man from the player list.
    Select(d->lvPlayerList, 0);
    // This round mixes the pages: Vrouw comes from the player list as the first player, then M1
    // comes from the master list as her partner. The dialog accepts only after the second
    // insertion.
    d->Insert();
    d->PageControl1->setCurrentWidget(d->TabMasterList);
    Select(d->lvMasterlist, 0);
    d->Insert();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_NE(d->Entry, nullptr);
    EXPECT_EQ(d->Entry->FPlayer1->FName, QStringLiteral("Vrouw"));
    EXPECT_EQ(d->Entry->FPlayer2->FMemberID, QStringLiteral("M1"));
}

// The status function is tried on single rows first, then the same result is followed into the
// dialog's list: its status, cells, colour and tooltip.
TEST_F(InsertPlayerTest, TheFederationStatusOfARowFollowsItsFindingsLaterRulesWinning)
{
    ScopedEdition edition(6);
    T->MensInformation = T->TournamentInformations->Add();
    // The concurrency of a row is compared with this ID without regard to case. C2 holds 't1' and
    // so gives no finding, while the 'X' of C1 names something else and gives status 3.
    T->MensInformation->FTournamentID = QStringLiteral("T1");
    AddRow({"F1", "Fines", "A", 1, false});
    Set(QStringLiteral("F1"), QStringLiteral("historicfines = 12.5, wcsinglesmain = 2"));
    AddRow({"N1", "Nomember", "B", 1, false}, false);
    AddRow({"C1", "Concurrent", "C", 1, false});
    Set(QStringLiteral("C1"), QStringLiteral("concurrency = 'X'"));
    AddRow({"C2", "Same", "D", 1, false});
    Set(QStringLiteral("C2"), QStringLiteral("concurrency = 't1'"));
    struct Case {
        const char* MemberID;
        int Status;
        QString Text;
    };
    // The text gathers the findings, each closed by a carriage return, while the status is a
    // single number. F1 has fines of 12.5, printed as 12.50, and 2 wild cards, so it gets two
    // lines of text but one status, 1. A row without findings gives 0 and an empty text.
    const Case cases[] = {
        {"F1", 1, "Historic Fines: 12.50\rSi: Max Main Draw WC reached (2)\r"},
        {"N1", 3, "QVFID not registered\r"},
        {"C1", 3, "Concurrency: X\r"},
        {"C2", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MemberID);
        TMasterListRow row;
        ASSERT_TRUE(ReadMasterListRow(&FModule.ADOConnection2, QString::fromUtf8(c.MemberID), row));
        QString text;
        EXPECT_EQ(MasterListStatus(row, 6, text), c.Status);
        EXPECT_EQ(text, c.Text);
    }
    // In the list: the icon, the hidden member ID and the light red member-ID cell of an unregistered row.
    TEvent* event = AddEvent(gtSingles, gdMen);
    auto d = Dialog(event, true);
    // Setting the text is enough to refill the search, so row 0 below is the unregistered player
    // and not the first of all the rows.
    d->edtSearch->setText(QStringLiteral("Nomember"));
    ASSERT_EQ(d->Search.Count(), 1);
    // The sum is 183 only for status 3, the same status the table above gives for N1.
    EXPECT_EQ(d->MasterListRowStatus(0) + 180, 183);
    EXPECT_TRUE(d->MasterListCells(0).at(1).isEmpty());
    // Column 1 holds the member ID. The red belongs to that cell alone, which is why its neighbour
    // is checked too, and the model has to hand out the same colour as its background role.
    EXPECT_TRUE(d->MasterListCellRed(0, 1));
    EXPECT_FALSE(d->MasterListCellRed(0, 2));
    EXPECT_EQ(d->lvMasterlist->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    // The tooltip is the status text without the closing carriage return.
    EXPECT_EQ(d->lvMasterlist->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("QVFID not registered"));
}

TEST_F(InsertPlayerTest, AMemberIDWithQuotesIsFoundAndAKnownPlayerIsRefreshedKeepingHisFines)
{
    TEvent* event = AddEvent(gtSingles, gdMen);
    auto d = Dialog(event, true);
    for (const char* id : {"A'1", "B\"2"}) {
        SCOPED_TRACE(id);
        AddRow({id, "Quote", "Q", 1, false});
        // Called directly, without a selection in the list, so that only the lookup by member ID
        // is tested. One ID has a single quote and the other a double quote, either of which could
        // end a string in SQL text put together by hand.
        TPlayer* p = d->PlayerFromMasterList(QString::fromUtf8(id));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FMemberID, QString::fromUtf8(id));
        EXPECT_TRUE(p->FValidated);
    }
    AddRow({"K1", "Known", "Kees", 1, false});
    // These values differ from those of the known player below, 99 against 5 and 'Z' against
    // empty. The checks can therefore tell a field that was kept from one that was copied.
    Set(QStringLiteral("K1"), QStringLiteral("historicfines = 99, concurrency = 'Z', suspended = 1"));
    // The seniors edition also runs the federation's master-list update, which copies the fines.
    for (int e : {0, 6}) {
        SCOPED_TRACE(e);
        ScopedEdition edition(e);
        TPlayer* known = AddPlayer(QStringLiteral("Old"));
        // The lower-case "k1" has to match the K1 of the master list. Otherwise a second player
        // would be made, and both the pointer and the count below would differ.
        known->SetMemberID(QStringLiteral("k1"));
        known->FHistoricFines = Currency::FromDouble(5);
        const int count = T->Players->Count();
        // Cleared so that the "SavePlayer" looked for below comes from this refresh and not from
        // setting the player up.
        Log.clear();
        EXPECT_EQ(d->PlayerFromMasterList(QStringLiteral("K1")), known);
        EXPECT_EQ(T->Players->Count(), count);
        EXPECT_EQ(known->FHistoricFines, Currency::FromDouble(5));
        EXPECT_TRUE(known->FConcurrency.isEmpty());
        EXPECT_TRUE(known->FSuspended);
        EXPECT_TRUE(known->FValidated);
        // Compared in upper case, so the check is on the name being refreshed and not on its
        // capitals.
        EXPECT_EQ(known->FName.toUpper(), QStringLiteral("KNOWN"));
        EXPECT_TRUE(Log.contains(QStringLiteral("SavePlayer")));
        // Gives K1 free again. Without this the second round could find the player of the first,
        // and the call after the loop would refresh a known player instead of making a new one.
        known->SetMemberID(QStringLiteral("used"));
    }
    // A new player takes the amounts of the master list.
    TPlayer* fresh = d->PlayerFromMasterList(QStringLiteral("K1"));
    EXPECT_EQ(fresh->FHistoricFines, Currency::FromDouble(99));
    EXPECT_EQ(fresh->FConcurrency, QStringLiteral("Z"));
    // An ID that is not in the master list gives null and not an empty player.
    EXPECT_EQ(d->PlayerFromMasterList(QStringLiteral("nobody")), nullptr);
}

TEST_F(InsertPlayerTest, SinglesEntriesOfAcceptTypeFourAreNumberedFromOne)
{
    ScopedEdition edition(1);
    TEvent* event = AddEvent(gtSingles, gdMen);
    event->FQualDrawSize = 0;
    for (const char* name : {"Een", "Twee"})
        AddPlayer(QString::fromLatin1(name))->CopyToPlayersList();
    auto d = Dialog(event, false);
    std::vector<int> positions;
    for (const char* name : {"Een", "Twee"}) {
        // A new dialog for each player, so the number cannot come from a counter in the dialog. It
        // has to follow from the entries already in the event.
        auto dialog = Dialog(event, false);
        dialog->edtSearch->setText(QString::fromLatin1(name));
        dialog->Insert(); // the first row is selected by the search
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_NE(dialog->Entry, nullptr);
        EXPECT_EQ(dialog->Entry->FAcceptType, int(acOnSiteAlternate));
        EXPECT_EQ(dialog->Entry->FSignedIn, int(sicSignedIn));
        EXPECT_NE(dialog->Entry->FStageEntries->Count(), 0);
        positions.push_back(dialog->Entry->FAcceptPosition);
    }
    // The first entry gets position 1 and the next 2. Both have the same accept type, so they
    // share one numbering.
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    // The first question was about the first entry, whose caption is read here after the fact. It
    // was answered with yes, which is why the entries above are signed in.
    EXPECT_EQ(Prompts->Messages.first(), QStringLiteral("Do you also want to sign-in ") +
                                             event->FEntries->GetEntry(0)->Caption(false) + QStringLiteral("?"));
}

TEST_F(InsertPlayerTest, InTheSeniorsEditionAMainDrawWithAQualifyingDrawAsksNothingAndGivesAWildCard)
{
    ScopedEdition edition(6);
    TEvent* event = AddEvent(gtSingles, gdMen);
    // With a qualifying draw size of 16 on a main-draw stage, this edition asks no question. The
    // entry becomes a wild card and stays not signed in, unlike the entries of the test before.
    event->FQualDrawSize = 16;
    AddPlayer(QStringLiteral("Senior"))->CopyToPlayersList();
    auto d = Dialog(event, false);
    Select(d->lvPlayerList, 0);
    d->Insert();
    ASSERT_NE(d->Entry, nullptr);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(d->Entry->FAcceptType, int(acOnSiteWildCard));
    EXPECT_EQ(d->Entry->FSignedIn, int(sicNone));
}

// In an event with a minimum age a player without a date of birth has no age group to compare: the insertion
// says so instead of letting the entry in for the draw to stop on later. A player of the age goes in.
TEST_F(InsertPlayerTest, InTheSeniorsEditionAnAgeEventTakesNoPlayerWhoseAgeCannotBeChecked)
{
    ScopedEdition edition(6);
    // The age follows from the tournament year: someone born in 1960 counts as 65 in 2025, above
    // the minimum of 50.
    T->FTournamentYear = 2025;
    TEvent* event = AddEvent(gtSingles, gdMen);
    event->FMinAge = 50;
    // A date of 0 stands for no date of birth. The case is tried from both pages, since a player
    // fresh from the master list takes another way into the tournament than one in the player
    // list.
    const struct {
        const char* name;
        bool masterList;
        TDateTime born;
        bool entered;
    } cases[] = {
        {"Unborn", false, 0, false},
        {"Newcomer", true, 0, false},
        {"Veteran", false, EncodeDate(1960, 1, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, because the count of exactly one message below must not include
        // those of an earlier case.
        Prompts->Messages.clear();
        const QString name = QString::fromLatin1(c.name);
        if (c.masterList) {
            // AddRow fills no date of birth, so the player made from this row has none either.
            AddRow({c.name, c.name, "N", 1, false});
        } else {
            TPlayer* player = AddPlayer(name);
            player->SetDateOfBirth(c.born);
            player->CopyToPlayersList();
        }
        auto d = Dialog(event, c.masterList);
        // The row picked is the last one of the list in use. The player of the case has to be
        // there, because the selection goes by row and not by name.
        const int row = c.masterList ? d->Search.Count() - 1 : T->Players->Count() - 1;
        Select(c.masterList ? d->lvMasterlist : d->lvPlayerList, row);
        d->Insert();
        EXPECT_EQ(d->Entry != nullptr, c.entered);
        if (c.entered) {
            // Only the edition's usual sign-in question is asked.
            EXPECT_FALSE(Prompts->Messages.join('|').contains(QStringLiteral("date of birth")))
                << Prompts->Messages.join('|').toStdString();
            continue;
        }
        // One message means that the refusal comes alone: no sign-in question is asked for a
        // player who is not entered.
        ASSERT_EQ(Prompts->Messages.size(), 1);
        EXPECT_TRUE(Prompts->Messages[0].endsWith(
            QStringLiteral(" has no date of birth, so the age cannot be checked for %1. Enter the date of birth in "
                           "the player's properties first.")
                .arg(event->FullName())))
            << Prompts->Messages[0].toStdString();
    }
}

TEST_F(InsertPlayerTest, AnExcludedDoublesPlayerIsReusedAfterYesAndAListedPlayerClosesTheDialog)
{
    TEvent* event = AddEvent(gtDoubles, gdMen);
    // Added straight to the event, so Stage still points to the main draw and the dialog opens
    // there.
    TStage* exclude = event->AddStageType(stExclude);
    TPlayer* a = AddPlayer(QStringLiteral("Aap"));
    TPlayer* b = AddPlayer(QStringLiteral("Beer"));
    a->CopyToPlayersList();
    b->CopyToPlayersList();
    // An entry with a first player but no partner, placed on the exclude list. It makes Aap
    // excluded while Beer has no entry at all.
    TEntry* old = T->Entries->Add();
    old->SetEvent(event);
    old->SetPlayer1(a);
    old->AddToStage(exclude);
    auto d = Dialog(event, false);
    // The answer has to be queued before Insert, which asks the question while it runs.
    Prompts->Answers = {mrYes};
    Select(d->lvPlayerList, 0);
    d->Insert();
    EXPECT_EQ(d->CurrentPlayer(), 2);
    EXPECT_EQ(Prompts->Messages.first(),
              QStringLiteral("%1 is on the exclude list of %2. Do you want to re-use this player to make a new team?")
                  .arg(a->FLName(), event->FullName()));
    // Beer is still in row 1 here, so the player already chosen is not taken out of the list for
    // the partner step.
    Select(d->lvPlayerList, 1);
    d->Insert();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Entry->FPlayer1, a);
    EXPECT_EQ(d->Entry->FPlayer2, b);
    EXPECT_TRUE(Log.contains(QStringLiteral("DeleteEntry")));
    // The old entry is deleted when the new team is made, so Aap ends up with one entry and not
    // two.
    EXPECT_EQ(a->FEntries->Count(), 1);

    // Now listed: the message, the hook shows the entry, and the dialog closes with cancel.
    TEntry* shown = nullptr;
    // The hook is static and therefore shared by the dialogs. It captures a local variable by
    // reference, so it is set back to null right after the insertion, before that variable goes
    // out of scope.
    TfrmInsertPlayer::SetShowPlayerInEntryList([&](TEntry* e, TStageEntry*) { shown = e; });
    auto again = Dialog(event, false);
    Select(again->lvPlayerList, 0);
    again->Insert();
    TfrmInsertPlayer::SetShowPlayerInEntryList(nullptr);
    EXPECT_EQ(Prompts->Messages.last(), QStringLiteral("%1 is already listed in event %2").arg(a->FLName(), event->FullName()));
    // The hook receives the team made by the first dialog, which is the entry that stands in the
    // way.
    EXPECT_EQ(shown, d->Entry);
    EXPECT_EQ(again->result(), QDialog::Rejected);
    EXPECT_EQ(again->Entry, nullptr);
}

TEST_F(InsertPlayerTest, ARowWhoseMemberNumberIsGoneGivesAMessageAndNoEntry)
{
    TEvent* event = AddEvent(gtSingles, gdMen);
    AddRow({"G1", "Gone", "G", 1, false});
    AddRow({"", "Empty", "E", 1, false});
    auto d = Dialog(event, true);
    // Empty sorts before Gone, so row 0 is the player without a member ID and row 1 is G1.
    ASSERT_EQ(d->Search.Count(), 2);
    // Both rows were shown before the member was removed from the player database.
    EXPECT_EQ(d->MasterListCells(1).at(1), QStringLiteral("G1"));
    // Deleted behind the dialog's back: the list is not refilled and goes on showing G1. Insert
    // has to look the player up again and notice that he is missing.
    FModule.ADOConnection2.Execute(QStringLiteral("delete from players where memberid = 'G1'"));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        Prompts->Messages.clear();
        Select(d->lvMasterlist, row);
        d->Insert();
        EXPECT_EQ(Prompts->Messages, QStringList{"This player can no longer be found in the player database."});
        // 0 is the result of a dialog that has just been built and also the value of
        // QDialog::Rejected, so this says that the dialog was not accepted.
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->Entry, nullptr);
    }
    EXPECT_EQ(T->Entries->Count(), 0);
}

TEST_F(InsertPlayerTest, TheSeniorsTournamentTypeDecidesTheSignInQuestion)
{
    ScopedEdition edition(6);
    struct Case {
        int GameType;
        int TournamentType;
        bool Asks;
    };
    // Type 3 is the one that asks in singles and type 1 the one that asks in doubles. The same
    // type can thus give different answers: type 1 asks for a pair but not for a single player.
    const Case cases[] = {{gtSingles, 1, false}, {gtSingles, 2, false}, {gtSingles, 3, true}, {gtSingles, 4, false},
                          {gtSingles, 5, false}, {gtDoubles, 1, true},  {gtDoubles, 2, false}, {gtDoubles, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.GameType).arg(c.TournamentType).toStdString());
        T->FEntryCategory = c.TournamentType;
        // Each round adds its own event and players, so entries from an earlier case cannot count
        // as already listed.
        TEvent* event = AddEvent(c.GameType, gdAnyGender, stQualifying);
        TPlayer* a = AddPlayer(QStringLiteral("A"));
        TPlayer* b = AddPlayer(QStringLiteral("B"));
        Prompts->Messages.clear();
        auto d = Dialog(event, false);
        // InsertEntry takes the players by pointer, so no list has to be filled and no row
        // selected. The partner is null in singles.
        d->InsertEntry(a, c.GameType == gtDoubles ? b : nullptr);
        ASSERT_NE(d->Entry, nullptr);
        EXPECT_EQ(Prompts->Messages.size(), c.Asks ? 1 : 0);
        // The prompter answers Yes: a question signs in.
        EXPECT_EQ(d->Entry->FSignedIn, c.Asks ? int(sicSignedIn) : int(sicNone));
        // In doubles the accept type is 10 whether or not the question is asked. In singles it
        // follows the question: an alternate when it is asked, a wild card when it is not.
        EXPECT_EQ(d->Entry->FAcceptType,
                  c.GameType == gtDoubles ? 10 : (c.Asks ? int(acOnSiteAlternate) : int(acOnSiteWildCard)));
    }
}
