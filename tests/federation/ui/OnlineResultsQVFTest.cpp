// "Online Results": the federation's match changes downloaded from the loopback federation service into a copy
// of the empty tournament file, as the list shows them, what "Process" writes into the file and when the
// checkpoint of the next download moves.
#include "federation/ui/OnlineResultsQVF.h"

#include "database/DatamodSettings.h"
#include "federation/FederationContractTypes.h"
#include "model/core/UtcTime.h"
#include "model/matches/RefusedResults.h"
#include "platform/system/Services.h"
#include "tests/federation/ui/QVFServiceFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace qvf_fixture;

namespace {

// A checkpoint stored by an earlier download: 1 December 2026, 08:30 UTC.
constexpr TDateTime kEarlierCheckpoint = 46357.0 + 8.5 / 24;

// Holds one tournament with a decided match, two courts and an umpire, and a dialog is run against
// it. Expected values are read from the file through StoredInt or Value where storing matters, and
// from the objects where the state in memory matters.
class OnlineResultsQVFTest : public QVFServiceTest {
  protected:
    // The base class is set up first because it provides the tournament and the data module used
    // here. The save hook is installed before any row is added, so that the Save calls in AddRow
    // already reach the file.
    void SetUp() override
    {
        QVFServiceTest::SetUp();
        // Matches are saved through the data module at once, as the open program does.
        FTournament.FOnSaveMatch = [this](TMatch* m) { FModule.SaveMatch(m); };
        // The same key is given to the dialog in Dialog(), and the download test looks for it in
        // the body of the request.
        FTournament.MensInformation->FTournamentID = QStringLiteral("S-123");
        Draw = FTournament.Draws->Add();
        Draw->FDrawType = dtElimination;
        Match = AddMatch(2001);
        Court1 = AddCourt(QStringLiteral("Centre"));
        Court2 = AddCourt(QStringLiteral("Court 2"));
        Match->SetCourt(Court1);
        Umpire = FTournament.Officials->Add();
        Umpire->FOfficialID = QStringLiteral("U-61");
        Umpire->FID = 61;
        // Stored: 6-3 7-6(5), side 1.
        Match->SetWinner(wnSide1);
        // The second number selects the value within the set: 1 and 2 are the games of the sides,
        // 3 is the tie-break. So {2, 3, 5} stores the 5 of 7-6(5). The first set has no third
        // value because it had no tie-break.
        for (const auto& [set, value, score] : {std::tuple{1, 1, 6}, {1, 2, 3}, {2, 1, 7}, {2, 2, 6}, {2, 3, 5}})
            Match->SetScores(set, value, score);
        Match->Save();
        // The fraction 8.5 / 24 of a day is 08:30, and the download test expects the request to
        // carry the whole value as 2026-12-01T08:30:00. Tests that expect the checkpoint to stay
        // compare with this same constant.
        WriteSettingFloat(kQVFChangeDeltaDownload, kEarlierCheckpoint);
    }

    // Builds a match with its two entry lines and links them both ways: the match points to its
    // sources and each line to the match its winner goes to. For planning 2001 the lines get 20010
    // and 20011. The players are called Side1 and Side2 in each match built here, so a caption
    // alone does not tell two matches apart.
    TMatch* AddMatch(int planning)
    {
        TMatch* lines[2];
        for (int side = 0; side < 2; ++side) {
            TPlayer* player = FTournament.Players->Add();
            player->SetName(QStringLiteral("Side%1").arg(side + 1));
            TEntry* entry = FTournament.Entries->Add();
            entry->SetPlayer1(player);
            lines[side] = AddRow(planning * 10 + side);
            lines[side]->SetEntry(entry);
        }
        TMatch* match = AddRow(planning);
        match->FSource1 = lines[0];
        match->FSource2 = lines[1];
        lines[0]->FWinnerTo = match;
        lines[1]->FWinnerTo = match;
        return match;
    }
    // Planning and draw are set before the save, so the row is written with them. AddMatch sets
    // the source links only afterwards; they are in memory until the caller saves the row again.
    TMatch* AddRow(int planning)
    {
        TMatch* m = FTournament.Matches->Add();
        m->FPlanning = planning;
        m->SetDraw(Draw);
        m->FStoreDrawInfo = true;
        m->Save();
        return m;
    }
    TCourt* AddCourt(const QString& name)
    {
        TCourt* court = FTournament.Courts->Add();
        // The count already includes the court just added, so the first court gets 41 and the
        // second 42. The reply's CourtId 42 therefore means "Court 2", while the match starts on
        // "Centre" with 41.
        court->FID = FTournament.Courts->Count() + 40;
        court->FName = name;
        return court;
    }

    // The reply of the service: a result 6-4 7-6(5) retired, won by side 2, for the match and one for a match
    // of another tournament; the match moved to court 2 with the chair umpire U-61.
    static std::unique_ptr<TContract> ChangeReply(const QString& reference)
    {
        // Both results are identical apart from their match ID, so the one that is left out can
        // only be left out for that ID. The tie-break is sent with the points of both sides, 7 and
        // 5; the list and the file keep only the 5.
        auto reply = MakeContract(ChangeDeltaDataContractType());
        for (const QString& id : {reference, QStringLiteral("X-999")}) {
            TContract& result = reply->AddItem("MatchChangeDelta");
            result.SetString("PublicMatchId", id);
            result.SetInt("WinningSide", 2);
            result.SetInt("StatusId", 9);
            result.SetInt("ScoringFormatId", 0);
            result.SetInt("Set1Side1Score", 6);
            result.SetInt("Set1Side2Score", 4);
            result.SetInt("Set2Side1Score", 7);
            result.SetInt("Set2Side2Score", 6);
            result.SetInt("Set2Side1TieBreakScore", 7);
            result.SetInt("Set2Side2TieBreakScore", 5);
        }
        TContract& schedule = reply->AddItem("MatchScheduleChangeDelta");
        schedule.SetString("PublicMatchId", reference);
        schedule.SetInt("CourtId", 42);
        schedule.SetString("ChairUmpireId", QStringLiteral("U-61"));
        return reply;
    }
    // Must be called before the download, as it prepares the service's reply. The match ID is
    // taken from the fixture's match, so the first result and the schedule change find their match
    // and X-999 does not.
    void AnswerChanges() { Answer("GetTournamentChangeDelta", *ChangeReply(Match->QVFMatchID())); }

    // Only the men's key is filled in, so one download makes one request. A test that wants a
    // second request, or none at all, changes the keys on the dialog returned here.
    std::unique_ptr<TfrmOnlineResultsQVF> Dialog()
    {
        auto dialog = std::make_unique<TfrmOnlineResultsQVF>();
        dialog->MensTournamentKey = QStringLiteral("S-123");
        dialog->edtUsername->setText(QStringLiteral("director"));
        dialog->edtPassword->setText(QStringLiteral("pw"));
        return dialog;
    }
    // An index beyond the list gives a null row and with it an empty list of texts. Callers read
    // the result with value(), which then yields an empty string, so a missing row fails a
    // comparison instead of crashing the test.
    static QStringList Row(const QTreeWidget* list, int index)
    {
        QStringList texts;
        const QTreeWidgetItem* row = list->topLevelItem(index);
        for (int column = 0; row && column < list->columnCount(); ++column)
            texts << row->text(column);
        return texts;
    }
    // Unlike Row this does not test for a missing item, so the caller has to assert the number of
    // rows first.
    static bool Bold(const QTreeWidget* list, int index, int column)
    {
        return list->topLevelItem(index)->font(column).bold();
    }
    // Reads the column from the file and not from the match object, so a value that was changed
    // only in memory is not seen. The cast is needed because Value is not a const function, while
    // this helper is.
    int StoredInt(const char* column) const
    {
        return const_cast<OnlineResultsQVFTest*>(this)
            ->Value(QStringLiteral("playermatch"), Match->ID(), QLatin1String(column))
            .toInt();
    }

    // The tournament's lists create these objects through Add, and the fixture only keeps pointers
    // to them. Nothing here deletes them.
    TDraw* Draw = nullptr;
    TMatch* Match = nullptr;
    TCourt* Court1 = nullptr;
    TCourt* Court2 = nullptr;
    TOfficial* Umpire = nullptr;
    // Time stands still at this moment unless a test advances it, so a checkpoint can be compared
    // exactly. It lies after the earlier checkpoint, so a checkpoint that moved is always a
    // different value.
    ScopedClock Clock{QDateTime(QDate(2026, 12, 16), QTime(6, 15), Qt::UTC)};
};

TEST_F(OnlineResultsQVFTest, ADownloadListsTheMatchedChangesWithTheDifferencesInBold)
{
    AnswerChanges();
    auto dialog = Dialog();
    dialog->btnDownload->click();

    EXPECT_EQ(Operations(), QStringList{QStringLiteral("GetTournamentChangeDelta")});
    const QString body = QString::fromUtf8(RequestBody(QStringLiteral("GetTournamentChangeDelta")));
    EXPECT_TRUE(body.contains(QStringLiteral(">S-123<"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("2026-12-01T08:30:00"))) << "the stored checkpoint, as UTC";
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
    // The reply holds three records: two results and one schedule change. The result for X-999
    // finds no match in the tournament, which leaves one result and one schedule change.
    EXPECT_EQ(dialog->NumUpdates, 2) << "the other tournament's result is left out";

    ASSERT_EQ(dialog->lvResults->topLevelItemCount(), 1);
    const QStringList result = Row(dialog->lvResults, 0);
    EXPECT_EQ(result.value(5), QStringLiteral("6-4 7-6(5)  Ret."));
    EXPECT_EQ(result.value(3), Match->Entry1() ? Match->Entry1()->Caption(false) : QString());
    // Bold marks a difference from what is stored: the score goes from 6-3 to 6-4 and so on, so
    // its column is bold. Column 4 is the counter-check that the row is not simply bold
    // throughout.
    EXPECT_TRUE(Bold(dialog->lvResults, 0, 5));
    EXPECT_FALSE(Bold(dialog->lvResults, 0, 4));
    ASSERT_EQ(dialog->lvSchedule->topLevelItemCount(), 1);
    EXPECT_EQ(Row(dialog->lvSchedule, 0).value(5), QStringLiteral("Court 2"));
    EXPECT_TRUE(Bold(dialog->lvSchedule, 0, 5));
    EXPECT_TRUE(Bold(dialog->lvSchedule, 0, 6));
    EXPECT_TRUE(dialog->pnlCourts->isVisibleTo(dialog.get()));
}

TEST_F(OnlineResultsQVFTest, ProcessStoresTheResultsAndTheUmpireAtOnceLeavesTheCourtAndMovesTheCheckpoint)
{
    AnswerChanges();
    auto dialog = Dialog();
    dialog->btnDownload->click();
    // Taken after the download, but the clock has not moved since, so it equals the time the
    // download began. Only then is the clock advanced, which makes that time differ from the time
    // of Process. Without the step the test could not tell which of the two was stored as the
    // checkpoint.
    const TDateTime began = NowUTC();
    Clock.Advance(60000);
    dialog->Button1->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(StoredInt("winner"), wnSide2);
    EXPECT_EQ(StoredInt("scorestatus"), ssRetired);
    EXPECT_EQ(StoredInt("team1set1"), 6);
    EXPECT_EQ(StoredInt("team2set1"), 4);
    // -1 stands for a set without a tie-break. The first set ended 6-4 and has none; the second
    // ended 7-6 and stores the 5.
    EXPECT_EQ(StoredInt("set1tiebreak"), -1);
    EXPECT_EQ(StoredInt("set2tiebreak"), 5);
    EXPECT_EQ(StoredInt("official1"), Umpire->ID());
    // The schedule change named court 42 and the list showed it, but Process takes only the umpire
    // from that record. The match in memory must still be on the court it had before.
    EXPECT_EQ(Match->FCourt, Court1) << "the order of play stays the user's";
    EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), began)
        << "the time the download began, not the time of Process";
}

TEST_F(OnlineResultsQVFTest, CancelAfterADownloadChangesNothing)
{
    AnswerChanges();
    auto dialog = Dialog();
    dialog->btnDownload->click();
    dialog->Button2->click();

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Memory and file are both checked: a dialog that changed the match object but did not save it
    // would pass the check of the file alone.
    EXPECT_EQ(Match->FWinner, wnSide1);
    EXPECT_EQ(StoredInt("winner"), wnSide1);
    EXPECT_EQ(Match->FOfficial1, nullptr);
    EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint);
}

TEST_F(OnlineResultsQVFTest, ProcessWithoutADownloadKeepsTheStoredCheckpoint)
{
    auto dialog = Dialog();
    dialog->show();
    // Accepting the dialog is not enough to move the checkpoint. Were it moved without a request,
    // the changes made at the federation since the last download would be skipped by the next one.
    dialog->Button1->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Operations().isEmpty());
    EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint);
}

TEST_F(OnlineResultsQVFTest, AKeyThatFailsIsReportedTheOtherIsStillAskedAndTheCheckpointStays)
{
    AnswerChanges();
    // The women's tournament's request fails; the men's goes through.
    Intercept = [](const TStandInRequest& request) -> std::optional<TStandInReply> {
        // Only the request that carries the women's key gets the fault. Returning nullopt leaves
        // the other request to the prepared reply, so the two keys have different outcomes within
        // a single download.
        if (request.Body.contains(">W-7<"))
            return TSoapResponder::Fault(QStringLiteral("The tournament is closed."), QString());
        return std::nullopt;
    };
    auto dialog = Dialog();
    dialog->WomensTournamentKey = QStringLiteral("W-7");
    dialog->btnDownload->click();

    EXPECT_EQ(Operations().size(), 2);
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_TRUE(Prompter->Messages[0].contains(QStringLiteral("The tournament is closed.")))
        << Prompter->Messages[0].toStdString();
    EXPECT_EQ(dialog->NumUpdates, 2);
    // The two keys share one checkpoint. Moving it for the men's success would also move it past
    // the women's changes that never arrived, so it stays, and the men's changes are simply sent a
    // second time.
    dialog->Button1->click();
    EXPECT_EQ(StoredInt("winner"), wnSide2) << "what did come is applied";
    EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint)
        << "the changes of the failed key must come again";
}

TEST_F(OnlineResultsQVFTest, WithoutChangesTheListSaysSo)
{
    Answer("GetTournamentChangeDelta", *MakeContract(ChangeDeltaDataContractType()));
    auto dialog = Dialog();
    dialog->btnDownload->click();

    EXPECT_EQ(dialog->NumUpdates, 0);
    ASSERT_EQ(dialog->lvResults->topLevelItemCount(), 1);
    // The notice is a row of its own, so the list has one item although there are no updates.
    // RowChange returns null for it, and code that walks the rows has to expect that. The schedule
    // list gets no such row.
    EXPECT_EQ(Row(dialog->lvResults, 0).value(1), QStringLiteral("No results found online."));
    EXPECT_EQ(TfrmOnlineResultsQVF::RowChange(dialog->lvResults->topLevelItem(0)), nullptr);
    EXPECT_EQ(dialog->lvSchedule->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog->pnlCourts->isVisibleTo(dialog.get()));
}

// The federation sends a result that may not go in: it takes away or turns the semi-final whose winner has
// played the final, it decides the final while neither semi-final is decided, or it lets a bye win or play
// against the semi-final's bye. Process leaves that match as it was, names it with the reason in one message and
// keeps the checkpoint, so that the change comes again; the other semi-final's correction and the chair
// umpire, a change of its own, go in. The one result the bye gives goes in, and the checkpoint moves on.
TEST_F(OnlineResultsQVFTest, AResultThatMayNotGoInIsRefusedNamedAndComesAgainWhileTheRestGoesIn)
{
    TMatch* other = AddMatch(2002);
    TMatch* final = AddRow(1001);
    // The pointer to member chooses the side of the final that each semi-final feeds: the first
    // one FSource1, the second one FSource2. The link back through FWinnerTo is set in the same
    // step, so that both directions agree.
    for (auto [semi, source] : {std::pair{Match, &TMatch::FSource1}, std::pair{other, &TMatch::FSource2}}) {
        final->*source = semi;
        semi->FWinnerTo = final;
    }
    // Kept aside because the bye state empties this line. The next call of prepare puts the entry
    // back from here when its case needs two players.
    TEntry* side2 = Match->FSource2->FEntry;
    // PlayedOn: both semi-finals and the final are decided; the record is for the first semi-final (stored
    // 6-3 7-6(5)). Undecided: nothing is decided; the record is for the final. Bye: the first semi-final's
    // second line is empty and the bye has decided it, as the draw does; the record is for that semi-final.
    enum class TState { PlayedOn, Undecided, Bye };
    const auto prepare = [&](TState state) {
        // All three matches are cleared before each case, whatever the case before left in them.
        // Removing the entry matters as much as removing the winner: it is what carries a player
        // into the next round, and a leftover would make an undecided semi-final look decided.
        for (TMatch* m : {final, other, Match}) {
            m->SetWinner(wnNone);
            m->SetScoreStatus(ssNormal);
            for (int set = 1; set <= 2; ++set)
                for (int value = 1; value <= 3; ++value)
                    m->SetScores(set, value, value == 3 ? -1 : 0);
            m->SetEntry(nullptr);
            m->SetOfficial1(nullptr);
            m->Save();
        }
        Match->FSource2->SetEntry(state == TState::Bye ? nullptr : side2);
        Match->FSource2->Save();
        if (state == TState::PlayedOn) {
            for (const auto& [set, value, score] : {std::tuple{1, 1, 6}, {1, 2, 3}, {2, 1, 7}, {2, 2, 6}, {2, 3, 5}})
                Match->SetScores(set, value, score);
            // The order of the pairs counts: both semi-finals are processed before the final, so
            // that the final has its two players by the time its own winner is set.
            for (auto [match, winner] :
                 {std::pair{Match, wnSide1}, std::pair{other, wnSide2}, std::pair{final, wnSide1}}) {
                match->SetWinner(winner);
                match->ProcessWinner();
                match->Save();
            }
        } else if (state == TState::Bye) {
            ASSERT_TRUE(Match->ForwardBye());
            Match->Save();
        }
    };
    // In the played-on cases the semi-final's winner, side 1, has already won the final, so
    // neither clearing nor turning it is allowed. The undecided cases aim at the final itself. Of
    // the bye cases only the last goes in: side 1 wins with normal status and no games, which is
    // exactly what the bye had already decided.
    const struct {
        const char* name;
        TState state;
        int winner;
        int statusId;       // the federation's: 0 normal, 5 walkover, 9 retired
        bool games;         // 6-4 7-6(5)
        const char* reason; // a part of the refusal; none when the result goes in
    } cases[] = {
        {"taken away", TState::PlayedOn, wnNone, 9, true, "Clear the result of that match first."},
        {"given to the other side", TState::PlayedOn, wnSide2, 9, true, "Clear the result of that match first."},
        {"the final's score before the semi-finals", TState::Undecided, wnSide1, 0, true, "Decide first: "},
        {"the final's walkover before the semi-finals", TState::Undecided, wnSide2, 5, false, "Decide first: "},
        {"the win given to the bye", TState::Bye, wnSide2, 0, false, "a bye cannot win"},
        {"a walkover against the bye", TState::Bye, wnSide1, 5, false, "a bye cannot win"},
        {"a retirement against the bye", TState::Bye, wnSide1, 9, true, "a bye cannot win"},
        {"the bye's own result", TState::Bye, wnSide1, 0, false, nullptr},
    };
    // What a refused result must leave of its match in the file.
    const auto stored = [this](const TMatch* m) {
        // The umpire's column is left out on purpose, since the umpire is stored even when the
        // result is refused. With it in the list the comparison of before and after would fail for
        // each refused case.
        QStringList values;
        for (const char* column : {"winner", "scorestatus", "entry", "team1set1", "team2set1", "set2tiebreak"})
            values << Value(QStringLiteral("playermatch"), m->ID(), QLatin1String(column)).toString();
        return values.join(QLatin1Char('|')).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.state);
        // An ASSERT inside the lambda returns from the lambda only, not from the test. Without
        // this check the loop would go on with a bye that was not forwarded.
        if (HasFatalFailure())
            return;
        TMatch* target = c.state == TState::Undecided ? final : Match;
        // The names depend on the state. Played on: the winner's opponent in the final that must
        // be cleared first. Undecided: one name from each semi-final, so both must be mentioned.
        // Bye: the only player of the match.
        QStringList named; // what the refusal must name
        if (c.state == TState::PlayedOn)
            named << final->Team2(false, false, false);
        else if (c.state == TState::Undecided)
            named << Match->Team1(false, false, false) << other->Team2(false, false, false);
        else
            named << Match->FSource1->FEntry->Caption(false);
        Prompter->Messages.clear();
        WriteSettingFloat(kQVFChangeDeltaDownload, kEarlierCheckpoint);
        auto reply = ChangeReply(target->QVFMatchID());
        TContract& record = *reply->Items("MatchChangeDelta")[0];
        record.SetInt("WinningSide", c.winner);
        record.SetInt("StatusId", c.statusId);
        // The reply comes with the score 6-4 7-6(5). Cases without games set all six values to 0,
        // as a walkover or a bye has no score.
        if (!c.games)
            for (const char* score : {"Set1Side1Score", "Set1Side2Score", "Set2Side1Score", "Set2Side2Score",
                                      "Set2Side1TieBreakScore", "Set2Side2TieBreakScore"})
                record.SetInt(score, 0);
        reply->Items("MatchScheduleChangeDelta")[0]->SetString("PublicMatchId", target->QVFMatchID());
        // The second semi-final gets 3-6 2-6 with side 2 as winner. In the played-on state side 2
        // had won it already, so the player in the final stays the same and only the score
        // changes. That is why this correction goes in although the final has been played.
        TContract& correction = reply->AddItem("MatchChangeDelta");
        correction.SetString("PublicMatchId", other->QVFMatchID());
        correction.SetInt("WinningSide", wnSide2);
        correction.SetInt("Set1Side1Score", 3);
        correction.SetInt("Set1Side2Score", 6);
        correction.SetInt("Set2Side1Score", 2);
        correction.SetInt("Set2Side2Score", 6);
        Answer("GetTournamentChangeDelta", *reply);
        // Worked out before the dialog runs, while the matches are still in the prepared state.
        // Process also stores the correction of the other semi-final, and after that the undecided
        // case would no longer have two open semi-finals to name. An empty text means that the
        // result may go in.
        const QString why = RefusedResultText(*target, c.winner, QVFDeltaScoreStatus(c.statusId), c.games);
        ASSERT_EQ(why.isEmpty(), c.reason == nullptr) << why.toStdString();
        const std::string before = stored(target);
        auto dialog = Dialog();
        dialog->btnDownload->click();
        dialog->Button1->click();

        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // This holds for refused and accepted results alike: the umpire comes from the schedule
        // record, which Process handles apart from the result.
        EXPECT_EQ(Value(QStringLiteral("playermatch"), target->ID(), QStringLiteral("official1")).toInt(), Umpire->ID())
            << "the chair umpire is a change of its own";
        EXPECT_EQ(Value(QStringLiteral("playermatch"), other->ID(), QStringLiteral("winner")).toInt(), wnSide2);
        EXPECT_EQ(Value(QStringLiteral("playermatch"), other->ID(), QStringLiteral("team1set1")).toInt(), 3);
        if (c.reason) {
            EXPECT_EQ(stored(target), before);
            EXPECT_EQ(Prompter->Messages.size(), 1);
            EXPECT_TRUE(Prompter->Messages.value(0).contains(why)) << Prompter->Messages.join('|').toStdString();
            EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
            for (const QString& name : named)
                EXPECT_TRUE(why.contains(name)) << name.toStdString() << " in " << why.toStdString();
            EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint);
        } else {
            EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
            EXPECT_EQ(Value(QStringLiteral("playermatch"), target->ID(), QStringLiteral("winner")).toInt(), c.winner);
            EXPECT_EQ(final->Entry1(), Match->FSource1->FEntry) << "the bye's opponent went on";
            // Only a difference is checked here. The exact value, the time the download began, is
            // the subject of the Process test above.
            EXPECT_NE(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint);
        }
    }
}

// A result whose set no set of its format ends with is left out and named with the set, under the format the
// record gives (two sets and a match tie-break for code 2); a valid result and a retirement in its second set go
// in.
TEST_F(OnlineResultsQVFTest, AResultWithASetNoSetEndsWithIsLeftOutAndNamed)
{
    // Two formats are needed to show that the record's code decides. Code 0 is judged by the
    // default format, which the first case's message names as "Best of three"; code 2 is judged by
    // the one with FLastSettype 101.
    TScoringFormat* sets = FTournament.ScoringFormats->Add();
    sets->FName = QStringLiteral("Best of three");
    sets->FNumSets = 3;
    sets->FIsDefault = true;
    TScoringFormat* tieBreak = FTournament.ScoringFormats->Add();
    tieBreak->FName = QStringLiteral("Match tie-break");
    tieBreak->FNumSets = 3;
    tieBreak->FLastSettype = 101;
    // The sets are written with the winner's games first, and the winner is side 2 throughout. The
    // messages read from side 1, so {8, 2} appears as 2-8 and {10, 9} as 9-10. The last case has
    // the set 3-2, which no format ends with, and still goes in because status 9 says that play
    // stopped there.
    const struct {
        const char* name;
        int formatId;
        int statusId; // the federation's: 0 normal, 9 retired
        std::vector<std::pair<int, int>> sets;
        const char* reason; // the refusal's naming of the set, side 1 first; none when the result goes in
    } cases[] = {
        {"seven all in a set", 0, 0, {{6, 4}, {7, 7}},
         "Set 2 reads 7-7, which no set of the scoring format \"Best of three\""},
        {"a set past six-four", 0, 0, {{8, 2}, {6, 4}}, "Set 1 reads 2-8, which no set of"},
        {"a match tie-break at 10-9", 2, 0, {{6, 4}, {4, 6}, {10, 9}},
         "Set 3 reads 9-10, which no set of the scoring format \"Match tie-break\" ends with."},
        {"a match tie-break to ten", 2, 0, {{6, 4}, {4, 6}, {10, 8}}, nullptr},
        {"a retirement in the second set", 0, 9, {{6, 4}, {3, 2}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prompter->Messages.clear();
        WriteSettingFloat(kQVFChangeDeltaDownload, kEarlierCheckpoint);
        // Taken anew for each case, because the match is not reset between them. The columns cover
        // the winner and one value from each of the three sets, so a refused result that was
        // written in part would show.
        const QStringList before = {QString::number(StoredInt("winner")), QString::number(StoredInt("team1set1")),
                                    QString::number(StoredInt("team2set2")), QString::number(StoredInt("team1set3"))};
        auto reply = MakeContract(ChangeDeltaDataContractType());
        TContract& record = reply->AddItem("MatchChangeDelta");
        record.SetString("PublicMatchId", Match->QVFMatchID());
        record.SetInt("WinningSide", wnSide2);
        record.SetInt("StatusId", c.statusId);
        record.SetInt("ScoringFormatId", c.formatId);
        // The index counts from 0 and the field names from 1, so index 0 fills Set1Side1Score and
        // Set1Side2Score. The name is built as a temporary inside the call; its characters live
        // until the call has ended, so the pointer must not be kept for later use.
        for (size_t set = 0; set < c.sets.size(); ++set) {
            // Side 2 wins: the record's sets read from side 1.
            record.SetInt(QStringLiteral("Set%1Side1Score").arg(set + 1).toLatin1().constData(), c.sets[set].second);
            record.SetInt(QStringLiteral("Set%1Side2Score").arg(set + 1).toLatin1().constData(), c.sets[set].first);
        }
        Answer("GetTournamentChangeDelta", *reply);
        auto dialog = Dialog();
        dialog->btnDownload->click();
        dialog->Button1->click();

        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        if (c.reason) {
            ASSERT_EQ(Prompter->Messages.size(), 1);
            const QString& warning = Prompter->Messages[0];
            EXPECT_TRUE(warning.contains(QLatin1String(c.reason))) << warning.toStdString();
            // The message has to say which match is meant and not just which set. The names are
            // those AddMatch gave to the two players.
            EXPECT_TRUE(warning.contains(QStringLiteral("Side1 - Side2"))) << warning.toStdString();
            EXPECT_EQ((QStringList{QString::number(StoredInt("winner")), QString::number(StoredInt("team1set1")),
                                   QString::number(StoredInt("team2set2")), QString::number(StoredInt("team1set3"))}),
                      before);
            EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), kEarlierCheckpoint)
                << "the change is offered again once the federation has put it right";
        } else {
            EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
            EXPECT_EQ(StoredInt("winner"), wnSide2);
            EXPECT_EQ(StoredInt("scorestatus"), QVFDeltaScoreStatus(c.statusId));
            // Side 2 won, so its games are the first number of the pair. For the retirement case
            // the file must hold 3 for side 2 and 2 for side 1 in the second set.
            EXPECT_EQ(StoredInt("team2set2"), c.sets[1].first);
            EXPECT_EQ(StoredInt("team1set2"), c.sets[1].second);
        }
    }
}

TEST_F(OnlineResultsQVFTest, WithoutATournamentKeyNothingIsAskedAndTheUserIsTold)
{
    auto dialog = Dialog();
    // The women's key was never set, so with this one cleared no key is left. The user name and
    // password are still filled in, which leaves the missing key as the only reason for the
    // message.
    dialog->MensTournamentKey.clear();
    dialog->btnDownload->click();

    EXPECT_TRUE(Operations().isEmpty());
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_TRUE(Prompter->Messages[0].contains(QStringLiteral("tournamentkey")));
}

} // namespace
