// The check of the players against the member database without a window: what the request sends, what of the
// reply is copied into the players and the file, and which findings remain.
#include "online/PlayerValidation.h"

#include "database/DatamodSettings.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/online/OnlineEntryFixture.h"

namespace {
using namespace reply;

// The ID must stay equal to the one SetUp gives the 'XD' event, because the test of the mixed
// event inserts its entry with a literal 5 and then asks for the event by this constant.
constexpr int MixedDoubles = 5;

// A player group of the reply with its status and further items and groups.
QString ReplyPlayer(int id, int status, std::initializer_list<QString> parts = {})
{
    // The status sits one level down in the Validation group, while the parts become its siblings
    // directly under the player. An item such as Lastname is therefore passed as a part, and flags
    // or ratings as a whole group.
    return G(QStringLiteral("Player"), {I("ID", id), G("Validation", {I("Status", status)}), Join(parts)});
}

// A test stores its data in the file, calls Reload to bring it into FTournament, and only then
// fetches its player pointers. Validate builds and matches a reply, Apply writes it into the
// players, and Findings evaluates the result. The switches the tests change are globals, so the
// fixture saves and restores them.
class PlayerValidationTest : public OnlineEntryTest {
  protected:
    // The mixed event and its stage are added to the file for every test, and Reload makes them
    // part of the tournament in memory. The UniCode setting gives the file a code of its own,
    // which the request is expected to carry when no downloaded definitions provide another.
    void SetUp() override
    {
        OnlineEntryTest::SetUp();
        // The values are taken before a test body can change them. TearDown reads them back by
        // position, so this order has to match the indexes there.
        FSavedSwitches = {UseMembershipStatus, UseQVR, UseAsianNames, ValidateWithTournamentDefinitions};
        FSavedDecimals = RatingDecimals;
        Exec("insert into event (id, name, eventtype, gender, sortorder) values (5, 'XD', 2, 3, 5)");
        Exec("insert into stage (id, event, stagetype, displayorder) values (14, 5, 1, 14)");
        Reload();
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("THIS-FILE"));
    }
    // The globals outlive the test object. Without this, a test that sets UseMembershipStatus or
    // UseQVR would change the outcome of whichever test runs next.
    void TearDown() override
    {
        UseMembershipStatus = FSavedSwitches[0];
        UseQVR = FSavedSwitches[1];
        UseAsianNames = FSavedSwitches[2];
        ValidateWithTournamentDefinitions = FSavedSwitches[3];
        RatingDecimals = FSavedDecimals;
        FTournament.FOrganization = 0;
        OnlineEntryTest::TearDown();
    }
    // The reply with the player groups loaded as the service's answer, each player matched to its group.
    std::vector<TValidationPlayer> Validate(std::initializer_list<QString> players, const QList<TPlayer*>& sent)
    {
        // FReply belongs to the fixture and is read again by Apply, so each call here replaces the
        // answer of the previous one. Apply the players of one call before calling Validate again,
        // as the loops in the tests do.
        FReply.LoadFromString(
            QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML><GROUP ID="Result">)") +
            G(QStringLiteral("Tournament"), {G(QStringLiteral("Players"), players)}) +
            QStringLiteral("</GROUP></ORVANEXML>"));
        std::vector<TValidationPlayer> validation;
        // Each entry starts without a group and with status 0. The vector is filled in place by
        // the matching, so a player the reply does not mention keeps its entry and can be reported
        // as unanswered.
        for (TPlayer* player : sent)
            validation.push_back({player, nullptr, 0});
        MatchValidationPlayers(FReply, ValidationPlayersNode(FReply), validation);
        return validation;
    }
    // The club list is empty, so nothing is applied for clubs that were validated themselves. A
    // club named inside a player's group is still handled, as part of that player.
    void Apply(std::vector<TValidationPlayer>& players)
    {
        std::vector<TValidationClub> clubs;
        ApplyValidationResults(FTournament, FReply, players, FReply, clubs);
    }
    // Findings are picked by player pointer and kept in the order they were collected. An empty
    // list means the player has no finding, and a comparison with a one-element list also proves
    // that no second finding slipped in.
    QList<int> Codes(const TValidationFindings& findings, const TPlayer* player) const
    {
        QList<int> codes;
        for (const TValidationFinding& finding : findings.Players)
            if (finding.Player == player)
                codes << finding.Code;
        return codes;
    }
    // The number is the one a player's accepted tournament is compared with. Tests that are not
    // about acceptance leave it empty, and no clubs are passed.
    TValidationFindings Findings(const std::vector<TValidationPlayer>& players, const QString& number = QString())
    {
        return CollectValidationFindings(FTournament, players, {}, number);
    }

    // Positions: 0 UseMembershipStatus, 1 UseQVR, 2 UseAsianNames, 3
    // ValidateWithTournamentDefinitions. A further switch needs the same position in SetUp and
    // TearDown.
    std::vector<bool> FSavedSwitches;
    int FSavedDecimals = 0;
};
} // namespace

TEST_F(PlayerValidationTest, TheRequestSendsOnlyPlayersWithAMemberIDOrADateOfBirth)
{
    // One player for each case: 10 has a member ID, 11 has neither a member ID nor a date of
    // birth, and 12 will have a date of birth only. The spaces around the member ID and name are
    // there to be trimmed.
    StorePlayer(10, QStringLiteral(" M-10 "), QStringLiteral(" Smith "), QStringLiteral("Ann"));
    StorePlayer(11, QString(), QStringLiteral("Nobody"), QStringLiteral("Known"));
    StorePlayer(12, QString(), QStringLiteral("Born"), QStringLiteral("Bea"));
    // StorePlayer is given no date of birth, so it is written straight into the file. The Reload
    // that follows is needed before the player in memory has it.
    Exec("update player set dob = 36000 where id = 12");
    Reload();
    QList<TPlayer*> all;
    for (TPlayer* player : *FTournament.Players)
        all << player;
    const QList<TPlayer*> sent = PlayersToValidate(all);
    QStringList names;
    for (const TPlayer* player : sent)
        names << player->FName;
    // Sorting makes the comparison independent of the order in which the tournament holds its
    // players.
    names.sort();
    EXPECT_EQ(names, QStringList({"Born", "Smith"}));

    TXZJSync sync(QString::fromLatin1(ValidateEntriesAction));
    BuildPlayerValidationRequest(sync, FTournament, sent, QStringLiteral("user"), QStringLiteral("secret"));
    const QString request = sync.AsUnicodeString();
    EXPECT_TRUE(request.contains(QStringLiteral(">VALIDATEENTRIES<"))) << request.toStdString();
    // The markup directly on both sides of M-10 proves the trimming: with the stored value " M-10
    // " a space would stand between the bracket and the text.
    EXPECT_TRUE(request.contains(QStringLiteral(R"(ID="MemberID" TYPE="String">M-10<)"))) << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral(">THIS-FILE<"))) << request.toStdString();
    EXPECT_FALSE(request.contains(QStringLiteral("GradingID"))) << "no grading outside the organisations with one";
    EXPECT_FALSE(request.contains(QStringLiteral("Nobody")));
    EXPECT_FALSE(request.contains(QStringLiteral(R"(ID="Middlename")"))) << "empty texts are left out";
}

// "Without errors" is said only when the service checked every player asked for; otherwise the organiser learns
// how many were checked, how many were not, and why.
TEST_F(PlayerValidationTest, TheEndOfARunSaysHowManyWereCheckedAndWhyOthersWereNot)
{
    // The four players cover the ways a check can end: 10 is sent and answered, 11 is sent but
    // missing from the reply, and 12 and 13 cannot be sent. The reply is the same in every case
    // and contains player 10 alone.
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Answered"), QStringLiteral("A"));
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Silent"), QStringLiteral("S"));
    StorePlayer(12, QString(), QStringLiteral("Anonymous"), QStringLiteral("N"));
    StorePlayer(13, QString(), QStringLiteral("Unknown"), QStringLiteral("U"));
    // Club 1 can be sent because it has a club ID; club 2 has an empty one and counts as not sent.
    Exec("insert into club (id, name, clubid) values (1, 'Numbered', 'C-1'), (2, 'Plain', '')");
    Reload();
    TPlayer* answered = Player(QStringLiteral("M-10"));
    TPlayer* silent = Player(QStringLiteral("M-11"));
    // Player() looks up by member ID, which these two do not have, so they are fetched by their
    // record ID.
    TPlayer* anonymous = FTournament.Players->ItemByID(12);
    TPlayer* unknown = FTournament.Players->ItemByID(13);
    TClub* numbered = FTournament.Clubs->ItemByID(1);
    TClub* plain = FTournament.Clubs->ItemByID(2);
    const QString answer = ReplyPlayer(10, ValidationStatusValidated);
    const QString notSent = QStringLiteral(
        " not checked: with neither a member ID nor a date of birth they cannot be sent to the service.");
    const QString notAnswered = QStringLiteral(" not checked: the service's reply does not mention them.");
    // Findings is handed to the text as a plain flag and does not come from real findings. Empty
    // Lines mean that no text is expected at all, as when everyone was checked and the findings
    // are already listed.
    const struct {
        const char* Name;
        QList<TPlayer*> Asked;
        QList<TClub*> Clubs;
        bool Findings;
        QStringList Lines;
    } cases[] = {
        {"everyone checked", {answered}, {}, false, {"The validation is completed without errors."}},
        {"everyone checked, findings listed", {answered}, {}, true, {}},
        {"nobody could be sent", {anonymous, unknown}, {}, false, {"0 of 2 players checked.", "2 players" + notSent}},
        {"one of two sent",
         {answered, unknown},
         {},
         false,
         {"1 of 2 players checked.", "1 player" + notSent, "No errors were found in what was checked."}},
        {"one left out of the reply, findings listed",
         {answered, silent},
         {},
         true,
         {"1 of 2 players checked.", "1 player" + notAnswered, "The errors found are listed."}},
        {"a club without club ID",
         {answered},
         {numbered, plain},
         false,
         {"1 of 1 player checked.", "0 of 2 clubs checked.",
          "1 club not checked: without a club ID they cannot be sent to the service.", "1 club" + notAnswered,
          "No errors were found in what was checked."}},
        {"nothing asked for", {}, {}, false, {"There are no players to validate."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Asked goes through the same filter as in a real run, so the difference between asked and
        // sent gives the players that could not be sent. For "one of two sent", 2 are asked, 1 is
        // sent and 1 is answered, which gives "1 of 2 players checked." and "1 player not
        // checked".
        const std::vector<TValidationPlayer> sent = Validate({answer}, PlayersToValidate(c.Asked));
        std::vector<TValidationClub> clubs;
        // The clubs are never matched to a reply and keep a null group with status 0. In the club
        // case 2 are asked and 1 is sent, so 0 of 2 are checked: one for lack of a club ID, the
        // other for lack of an answer.
        for (TClub* club : ClubsToValidate(c.Clubs))
            clubs.push_back({club, nullptr, 0});
        const TValidationCoverage coverage = ValidationCoverage(c.Asked, sent, c.Clubs, clubs);
        const QString text = ValidationCompletionText(coverage, c.Findings);
        // Splitting an empty string gives a list with one empty element, not an empty list, so the
        // case without text has to be mapped separately.
        EXPECT_EQ(text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n")), c.Lines);
    }
}

TEST_F(PlayerValidationTest, TheRequestCarriesTheGradingOfTheOrganisation)
{
    // Definitions downloaded for organisation 104: a 14 never replaces a 2 or 3, and a code comes with each.
    Exec("update tournamentinformation set category = 2, unicode = 'DEF-2' where id = 1");
    // This row and the next compete with row 1. KNLTB must still get grading 2 with DEF-2, so
    // neither the 14 nor the 3 stored under another information type may win.
    Exec("insert into tournamentinformation (id, informationtype, category, unicode) values (2, 5, 14, 'DEF-14')");
    Exec("insert into tournamentinformation (id, informationtype, category, unicode) values (3, 1, 3, 'GENERAL')");
    Reload();
    struct Case {
        int Organization;
        const char* Grading; // none: no GradingID
        const char* Code;
    };
    // Organisations 30 and 69 do send a GradingID, but with -999 and the file's own code.
    // Organisation 1 sends no GradingID, yet the code is still in its request.
    const Case cases[] = {{KOrganizationKNLTB, "2", "DEF-2"},
                          {30, "-999", "THIS-FILE"},
                          {69, "-999", "THIS-FILE"},
                          {1, nullptr, "THIS-FILE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Organization);
        FTournament.FOrganization = c.Organization;
        TXZJSync sync(QString::fromLatin1(ValidateEntriesAction));
        // The player list can stay empty because the grading and the code are written to the
        // request independently of the players.
        BuildPlayerValidationRequest(sync, FTournament, {}, QString(), QString());
        const QString request = sync.AsUnicodeString();
        if (c.Grading)
            EXPECT_TRUE(request.contains(QStringLiteral(R"(ID="GradingID" TYPE="Integer">%1<)").arg(c.Grading)))
                << request.toStdString();
        else
            EXPECT_FALSE(request.contains(QStringLiteral("GradingID")));
        EXPECT_TRUE(request.contains(QStringLiteral(">%1<").arg(c.Code))) << request.toStdString();
    }
}

TEST_F(PlayerValidationTest, DefinitionsSendTheEntriesOfChildEventsUnderTheirParent)
{
    ValidateWithTournamentDefinitions = true;
    Exec("update tournamentinformation set tournamentid = 'T-77' where id = 1");
    // Event 4 becomes a top-level event tied to definition row 1, which has just been given the
    // number T-77. Event 6 is then added as its child and holds the only entry this test adds.
    Exec("update event set tournamentinformationid = 1, parentevent = NULL where id = 4");
    Exec("insert into event (id, name, eventtype, gender, sortorder, parentevent) values (6, 'OS-B', 1, 1, 6, 4)");
    Exec("insert into stage (id, event, stagetype, displayorder) values (15, 6, 1, 15)");
    StorePlayer(20, QStringLiteral("M-20"), QStringLiteral("Child"), QStringLiteral("C"));
    Exec("insert into entry (id, event, player1) values (300, 6, 20)");
    Reload();
    TXZJSync sync(QString::fromLatin1(ValidateEntriesAction));
    // No players are passed, yet entry 300 is expected below: the entries come from the tournament
    // and not from this list.
    BuildPlayerValidationRequest(sync, FTournament, {}, QString(), QString());
    const QString request = sync.AsUnicodeString();
    EXPECT_TRUE(request.contains(QStringLiteral(R"(ID="Number" TYPE="String">T-77<)"))) << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral(">OS<"))) << "the parent event";
    EXPECT_FALSE(request.contains(QStringLiteral(">OS-B<"))) << "the child event itself is not sent";
    // The child's entry goes in with the parent's ID.
    const int entry = request.indexOf(QStringLiteral(R"(ID="ID" TYPE="Integer">300<)"));
    // The assertion has to stop the test here. With an index of -1, mid would return text from the
    // start of the request, and the next check would search the wrong place.
    ASSERT_GE(entry, 0) << request.toStdString();
    // The window of 300 characters ties the EventID to this entry. A search through the whole
    // request could find a 4 that belongs to something else.
    EXPECT_TRUE(request.mid(entry, 300).contains(QStringLiteral(R"(ID="EventID" TYPE="Integer">4<)")))
        << request.mid(entry, 300).toStdString();
}

TEST_F(PlayerValidationTest, StatusAndFlagsGiveTheirFindings)
{
    UseMembershipStatus = true;
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Gone"), QStringLiteral("G"));
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Flagged"), QStringLiteral("F"));
    Reload();
    TPlayer* gone = Player(QStringLiteral("M-10"));
    TPlayer* flagged = Player(QStringLiteral("M-11"));
    struct Case {
        const char* Item;
        bool Value;
        int Code;
        const char* Remark;
    };
    // Value is the state that causes the finding, so its sense differs: HasActiveMembership gives
    // 101 when false, while IsSuspended gives 102 when true.
    const Case cases[] = {{"HasActiveMembership", false, 101, "No active membership"},
                          {"IsSuspended", true, 102, "Suspended"},
                          {"TournamentParticipationLimitReached", true, 104, "Max tournaments"},
                          {"HasValidMedicalCertificate", false, 103, "Medical certificate not valid"},
                          {"HasSafeSportCertificate", false, 106, "Safesport certificate not valid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        // The reply repeats the stored member ID and names of the flagged player, so that no
        // difference is reported next to the flag. Every round uses the same two players, and a
        // flag left over from the round before would show up as a second code.
        auto players = Validate({ReplyPlayer(10, ValidationStatusNotFound),
                                 ReplyPlayer(11, ValidationStatusValidated,
                                             {S("MemberID", "M-11"), S("Lastname", "Flagged"), S("Firstname", "F"),
                                              G("Flags", {B(QLatin1String(c.Item), c.Value)})})},
                                {gone, flagged});
        Apply(players);
        const TValidationFindings findings = Findings(players);
        EXPECT_EQ(Codes(findings, gone), QList<int>({1}));
        // Checking the first and last finding relies on the order of the players sent: the one not
        // found comes first, the flagged one second.
        EXPECT_EQ(findings.Players.first().Remark, "Player not found in database");
        EXPECT_EQ(findings.Players.first().Comment, "Player not found in database");
        EXPECT_EQ(Codes(findings, flagged), QList<int>({c.Code}));
        EXPECT_EQ(findings.Players.last().Remark, QLatin1String(c.Remark));
        EXPECT_TRUE(flagged->FValidated) << "a validated player stays validated whatever its findings";
        EXPECT_FALSE(gone->FValidated);
        // Neither player counts: one was not found, and the other has a finding against him
        // although FValidated is set. The flag on the player and the tally are two different
        // things.
        EXPECT_EQ(findings.PlayersValidated, 0);
        EXPECT_EQ(ValidationTally(findings.PlayersValidated, findings.PlayersTotal), "0/2");
        // The check list holds one line per finding.
        EXPECT_EQ(FTournament.PlayerCheckList->Count(), 2);
    }
}

TEST_F(PlayerValidationTest, AcceptanceInThisTournamentIsNoFinding)
{
    UseMembershipStatus = true;
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Here"), QStringLiteral("H"));
    Reload();
    TPlayer* player = Player(QStringLiteral("M-10"));
    auto players = Validate({ReplyPlayer(10, ValidationStatusValidated,
                                         {S("MemberID", "M-10"), S("Lastname", "Here"), S("Firstname", "H"),
                                          G("Flags", {S("AcceptedTournament", "t-500")})})},
                            {player});
    Apply(players);
    // The number is kept as received, in lower case. The next check passes T-500 and expects no
    // finding, so the comparison must ignore case.
    EXPECT_EQ(player->FConcurrency, "t-500");
    EXPECT_TRUE(Codes(Findings(players, QStringLiteral("T-500")), player).isEmpty());
    // The same applied players are evaluated again with another number. Collecting findings needs
    // no new reply, as the accepted tournament is already stored in the player.
    const TValidationFindings other = Findings(players, QStringLiteral("T-501"));
    ASSERT_EQ(Codes(other, player), QList<int>({105}));
    EXPECT_EQ(other.Players.first().Remark, "Accepted in other tournament(t-500)");
}

TEST_F(PlayerValidationTest, RatingNumbersAreRoundedToTheOrganisationsDecimals)
{
    struct Case {
        int Decimals;
        double Value;
        double Stored;
    };
    // Rounding works for 1 to 4 decimals. Outside that range the value is returned unchanged, so 0
    // does not round 3.14159 to 3, and 5 leaves it as it is.
    const Case cases[] = {{1, 3.14159, 3.1},    {2, 3.14159, 3.14},    {3, 3.14159, 3.142},
                          {4, 3.14159, 3.1416}, {0, 3.14159, 3.14159}, {5, 3.14159, 3.14159}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundValidationRating(c.Value, c.Decimals), c.Stored) << c.Decimals;

    // Both globals must be set before Apply: UseQVR for the QVR group of the reply, and
    // RatingDecimals so that 3.14159 is stored as 3.14.
    UseQVR = true;
    RatingDecimals = 2;
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Rated"), QStringLiteral("R"));
    Reload();
    TPlayer* player = Player(QStringLiteral("M-10"));
    auto players =
        Validate({ReplyPlayer(10, ValidationStatusValidated,
                              {S("MemberID", "M-10"), S("Lastname", "Rated"), S("Firstname", "R"),
                               G("QVR", {F("Singles", "3.14159"), F("Doubles", "2.5"), I("SinglesConfidence", 80)})})},
                 {player});
    Apply(players);
    EXPECT_DOUBLE_EQ(player->FTPlayerQVR->FQVRSinglesPoints, 3.14);
    EXPECT_DOUBLE_EQ(player->FTPlayerQVR->FQVRDoublesPoints, 2.5);
    EXPECT_EQ(player->FTPlayerQVR->FQVRSinglesConfidence, 80);
    // Reading the file again separates what was saved from what was only changed in memory. The
    // player is looked up anew because the earlier pointer belongs to the state before the reload.
    Reload();
    ASSERT_NE(Player(QStringLiteral("M-10")), nullptr);
    EXPECT_DOUBLE_EQ(Player(QStringLiteral("M-10"))->FTPlayerQVR->FQVRSinglesPoints, 3.14) << "stored in the file";
}

TEST_F(PlayerValidationTest, RatingsWithoutAMixedValueKeepTheMixedRating)
{
    FTournament.FUseMixedRating = true;
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Mixed"), QStringLiteral("M"));
    Reload();
    // Set a second time so that the flag is on during Apply, whatever Reload made of it.
    FTournament.FUseMixedRating = true;
    TPlayer* player = Player(QStringLiteral("M-10"));
    // Both rating types start with a mixed rating of 7.5 and no reply value for it, so a reply
    // that overwrote it with zero would be noticed in either type.
    for (int type : {1, 2}) {
        TRatingEntry* rating = FTournament.RatingEntries->Add();
        rating->SetPlayer(player);
        rating->FRatingType = type;
        rating->FRating3 = 7.5;
    }
    // The reply uses both forms: a Rating inside Ratings names its type, here 2, and a Rating
    // directly under the player has no TypeID and goes to type 1.
    auto players =
        Validate({ReplyPlayer(10, ValidationStatusValidated,
                              {S("MemberID", "M-10"), S("Lastname", "Mixed"), S("Firstname", "M"),
                               G("Ratings", {G("Rating", {I("TypeID", 2), F("Singles", "4.5"), F("Doubles", "5.5")})}),
                               G("Rating", {F("Singles", "1.5")})})},
                 {player});
    Apply(players);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const TRatingEntry* rating = player->FRatingEntries->FindRatingType(type);
        // A failed assertion leaves the test, so the checks after the loop can use the entries of
        // types 1 and 2 without testing for null again.
        ASSERT_NE(rating, nullptr);
        EXPECT_DOUBLE_EQ(rating->FRating3, 7.5);
    }
    EXPECT_DOUBLE_EQ(player->FRatingEntries->FindRatingType(2)->FRating1, 4.5);
    EXPECT_DOUBLE_EQ(player->FRatingEntries->FindRatingType(2)->FRating2, 5.5);
    EXPECT_DOUBLE_EQ(player->FRatingEntries->FindRatingType(1)->FRating1, 1.5);
}

TEST_F(PlayerValidationTest, ASinglesLevelAlsoSetsTheDoublesAndWithMixedLevelsTheMixedLevel)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Level"), QStringLiteral("L"));
    Reload();
    // The reply names a level by its number, and the player's entry points to the tournament's
    // level object. The checks therefore compare with these two pointers.
    TPlayerLevel* three = FTournament.PlayerLevels->AddLevel(3, 1, QStringLiteral("L3"));
    TPlayerLevel* five = FTournament.PlayerLevels->AddLevel(5, 1, QStringLiteral("L5"));
    TPlayer* player = Player(QStringLiteral("M-10"));
    for (const bool mixedLevels : {false, true}) {
        SCOPED_TRACE(mixedLevels);
        FTournament.FUseMixedLevel = mixedLevels;
        // The second round would otherwise start with the levels of the first and pass even if
        // Apply set nothing. In the first round there may be no entry yet.
        if (TPlayerLevelEntry* old = player->FPlayerLevelEntries->FindPlayerLevelType(1))
            old->FLevel1 = old->FLevel2 = old->FLevel3 = nullptr;
        auto players = Validate(
            {ReplyPlayer(10, ValidationStatusValidated,
                         {S("Lastname", "Level"), G("Levels", {G("Level", {I("TypeID", 1), I("Singles", 3)})})})},
            {player});
        Apply(players);
        const TPlayerLevelEntry* entry = player->FPlayerLevelEntries->FindPlayerLevelType(1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->FLevel1, three);
        EXPECT_EQ(entry->FLevel2, three);
        // The mixed level follows the singles only while the tournament uses mixed levels;
        // otherwise it stays null.
        EXPECT_EQ(entry->FLevel3, mixedLevels ? three : nullptr);
    }
    // A doubles level replaces the doubles (and mixed) level the singles set.
    auto players =
        Validate({ReplyPlayer(10, ValidationStatusValidated,
                              {S("Lastname", "Level"),
                               G("Levels", {G("Level", {I("TypeID", 1), I("Singles", 3), I("Doubles", 5)})})})},
                 {player});
    // FUseMixedLevel is still true from the last round of the loop. Singles 3 first gives 3, 3, 3
    // for singles, doubles and mixed; doubles 5 then makes it 3, 5, 5.
    Apply(players);
    const TPlayerLevelEntry* entry = player->FPlayerLevelEntries->FindPlayerLevelType(1);
    EXPECT_EQ(entry->FLevel1, three);
    EXPECT_EQ(entry->FLevel2, five);
    EXPECT_EQ(entry->FLevel3, five);
}

TEST_F(PlayerValidationTest, ARankingGoesToTheExactCategoryWithTheGameTypeCompletedFromTheAges)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Ranked"), QStringLiteral("R"));
    Reload();
    FTournament.FUseDoublesRanking = false;
    // This category has no age limits and is the target of the first reply line: game type 0 with
    // ages 0 and 0 is completed to 1, and rank 7 ends up here.
    TRankingCategory* singles = FTournament.RankingCategories->Add();
    singles->FGender = 1;
    singles->FGameType = 1;
    // It differs from the open category only in its maximum age, so a match on gender and game
    // type alone would put rank 3 in the wrong place.
    TRankingCategory* under14 = FTournament.RankingCategories->Add();
    under14->FGender = 1;
    under14->FGameType = 1;
    under14->FMaxAge = 14;
    TPlayer* player = Player(QStringLiteral("M-10"));
    // Without a game type the open category counts as singles; the under-14 line names its game type, and a
    // line for a category the tournament does not have is passed over.
    auto players = Validate(
        {ReplyPlayer(10, ValidationStatusValidated,
                     {S("Lastname", "Ranked"),
                      G("Ranking", {G("Line", {I("GenderID", 1), I("GameTypeID", 0), I("Min_Age", 0), I("Max_Age", 0),
                                               G("Entry", {I("Rank", 7), F("Points", "12.5")})}),
                                    G("Line", {I("GenderID", 1), I("GameTypeID", 1), I("Min_Age", 0), I("Max_Age", 14),
                                               G("Entry", {I("Rank", 3), F("Points", "40")})}),
                                    G("Line", {I("GenderID", 1), I("GameTypeID", 2), I("Min_Age", 0), I("Max_Age", 14),
                                               G("Entry", {I("Rank", 1), F("Points", "90")})})})})},
        {player});
    Apply(players);
    // Three lines arrive and two entries result. The third line has game type 2, for which no
    // category exists; it must neither add an entry nor overwrite rank 3 with its rank 1.
    ASSERT_EQ(player->FRankingEntries->Count(), 2);
    const TRankingEntry* open = player->FRankingEntries->FindCategory(singles);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->FRank, 7);
    EXPECT_DOUBLE_EQ(open->FPoints, 12.5);
    const TRankingEntry* junior = player->FRankingEntries->FindCategory(under14);
    ASSERT_NE(junior, nullptr);
    EXPECT_EQ(junior->FRank, 3);
}

TEST_F(PlayerValidationTest, ContactDataIsTakenOnlyByTheOrganisationsThatKeepIt)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Contact"), QStringLiteral("C"));
    Exec("update player set city = 'Old Town', email = 'old@example.org'");
    Reload();
    TPlayer* player = Player(QStringLiteral("M-10"));
    // The order matters: organisation 1 has to run while the stored city is still the old one.
    // After organisation 14 the new city would be in the player, and the check for an untouched
    // value would fail.
    for (const int organization : {1, 14}) {
        SCOPED_TRACE(organization);
        FTournament.FOrganization = organization;
        auto players = Validate({ReplyPlayer(10, ValidationStatusValidated,
                                             {S("Lastname", "Contact"), S("Address1", "1 High Street"),
                                              S("City", "New Town"), S("Email", "")})},
                                {player});
        Apply(players);
        EXPECT_EQ(player->FCity, organization == 14 ? "New Town" : "Old Town");
        EXPECT_EQ(player->FAddress, organization == 14 ? "1 High Street" : "");
        EXPECT_EQ(player->FEmail, "old@example.org") << "an empty item replaces nothing";
    }
}

TEST_F(PlayerValidationTest, TwoMenInAMixedEventAreListedButTheEntryStillCounts)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("First"), QStringLiteral("A"));
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Second"), QStringLiteral("B"));
    // There is no condition on purpose: both partners have to be men for the finding to arise.
    Exec("update player set gender = 1");
    Exec("insert into entry (id, event, player1, player2) values (400, 5, 10, 11)");
    Reload();
    TPlayer* first = Player(QStringLiteral("M-10"));
    TPlayer* second = Player(QStringLiteral("M-11"));
    // Only the first player is sent. The partner is known from the entry alone, which is why the
    // tallies below have a total of one player.
    auto players = Validate({ReplyPlayer(10, ValidationStatusValidated,
                                         {S("MemberID", "M-10"), S("Lastname", "First"), S("Firstname", "A")})},
                            {first});
    Apply(players);
    const TValidationFindings findings = Findings(players);
    ASSERT_EQ(Codes(findings, first), QList<int>({7}));
    EXPECT_EQ(findings.Players.first().Remark, "2 men in mixed event");
    // The remark is the bare text, while the comment puts the full name of the event in front, so
    // a player with several entries can be told which one is meant.
    EXPECT_EQ(findings.Players.first().Comment, "[" + Event(MixedDoubles)->FullName() + "] 2 men in mixed event");
    EXPECT_EQ(ValidationTally(findings.EntriesValidated, findings.EntriesTotal), "1/1");
    // A finding with code 7 does not take the player out of the tally, unlike the membership
    // flags, where a validated player with a finding is not counted.
    EXPECT_EQ(ValidationTally(findings.PlayersValidated, findings.PlayersTotal), "1/1");
    EXPECT_NE(second, nullptr);
}

TEST_F(PlayerValidationTest, TheLaterOfTwoGroupsWithOneIDIsApplied)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Old"), QStringLiteral("O"));
    Reload();
    TPlayer* player = Player(QStringLiteral("M-10"));
    // Both groups carry ID 10 and are valid in themselves; only the last name shows which one was
    // matched.
    auto players = Validate({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Earlier")}),
                             ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Later")})},
                            {player});
    Apply(players);
    EXPECT_EQ(player->FName, "Later");
    // Value reads the player's record in the file, so the name and the validated mark are shown to
    // be saved and not just set in memory.
    EXPECT_EQ(Value(QStringLiteral("player"), 10, QStringLiteral("name")).toString(), "Later");
    EXPECT_EQ(Value(QStringLiteral("player"), 10, QStringLiteral("validated")).toInt(), 1);
}

TEST_F(PlayerValidationTest, ClubsAndDistrictsAreFoundByTheirCodesOrMade)
{
    Exec("insert into district (id, name, code) values (1, 'North', 'nd')");
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Member"), QStringLiteral("M"));
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Newcomer"), QStringLiteral("N"));
    Reload();
    TPlayer* member = Player(QStringLiteral("M-10"));
    TPlayer* newcomer = Player(QStringLiteral("M-11"));
    // The club and its district are both groups named "Group" and differ only by nesting: the one
    // directly under the player is the club, the one inside it is the district.
    const auto club = [](const char* name, const char* number, const QString& district) {
        return G("Group", {S("Name", QLatin1String(name)), S("Number", QLatin1String(number)), district});
    };
    // For the first player, club C-1 is unknown and is made, while ND matches the stored code nd.
    // For the second, C-1 already exists, but SD matches no district and a second one is made.
    auto players =
        Validate({ReplyPlayer(10, ValidationStatusValidated,
                              {S("Lastname", "Member"),
                               club("Rackets", "C-1", G("Group", {S("Name", "North"), S("Number", "ND")}))}),
                  ReplyPlayer(11, ValidationStatusValidated,
                              {S("Lastname", "Newcomer"),
                               club("Rackets", "C-1", G("Group", {S("Name", "South"), S("Number", "SD")}))})},
                 {member, newcomer});
    Apply(players);
    ASSERT_NE(member->FClub, nullptr);
    EXPECT_EQ(member->FClub, newcomer->FClub) << "the club made for the first is found by its ID for the second";
    ASSERT_NE(member->FClub->FDistrict, nullptr);
    // This is checked after both players were applied. The second reply names South for the same
    // club, and the club still keeps North.
    EXPECT_EQ(member->FClub->FDistrict->FName, "North") << "the district found by its code, ignoring case";
    EXPECT_EQ(FTournament.Districts->Count(), 2) << "the unknown district was made";
    EXPECT_EQ(Scalar("select count(*) from club where clubid = 'C-1'").toInt(), 1);
}

TEST_F(PlayerValidationTest, OnlyAMemberIDDifferenceCountsAsNone)
{
    StorePlayer(10, QStringLiteral("OLD-1"), QStringLiteral("Müller"), QStringLiteral("Jo"));
    Reload();
    const TPlayer& player = *Player(QStringLiteral("OLD-1"));
    TOnlinePlayerData data;
    data.MemberID = QStringLiteral("NEW-1");
    data.LastName = QStringLiteral("MULLER");
    data.FirstName = QStringLiteral("jo");
    // The member IDs differ here too, OLD-1 against NEW-1, but a member ID that is the sole
    // difference is not reported.
    EXPECT_TRUE(ValidationDifferences(player, data, 0).isEmpty()) << "accents and case are no difference";
    data.FirstName = QStringLiteral("Joe");
    // Once the given name differs as well, the member ID is reported along with it, and it comes
    // first in the list.
    EXPECT_EQ(ValidationDifferences(player, data, 0),
              QStringList({"Member-ID is different.", "Given name is different."}));
    EXPECT_EQ(ValidationDifferences(player, data, 5), QStringList({"Given name is different."}))
        << "the regional federation does not compare member IDs";
}

TEST_F(PlayerValidationTest, NonValidatedPlayersLeaveOutThoseOnTheExcludeList)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Entered"), QStringLiteral("E"), {MensSingles});
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Excluded"), QStringLiteral("X"));
    StorePlayer(12, QStringLiteral("M-12"), QStringLiteral("Done"), QStringLiteral("D"), {MensSingles});
    // The excluded player has a member ID and is not validated, so his entry in stage 4 is the one
    // thing that can keep him out of the list below.
    Exec("insert into entry (id, event, player1) values (500, 1, 11)");
    Exec("insert into stageentry (entry, stage) values (500, 4)");
    Exec("update player set validated = 1 where id = 12");
    Reload();
    QStringList names;
    // With false the list leaves out the excluded player and the one already validated. With true,
    // as checked below, all three are returned.
    for (const TPlayer* player : InteractiveValidationPlayers(FTournament, false))
        names << player->FName;
    EXPECT_EQ(names, QStringList({"Entered"}));
    EXPECT_EQ(InteractiveValidationPlayers(FTournament, true).size(), 3);
}
