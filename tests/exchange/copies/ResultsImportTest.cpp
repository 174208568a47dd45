// Results, linked lines and payments read back from a copy of the open file, and the same-tournament check.
#include "CopyFixture.h"

#include "exchange/copies/ResultsImport.h"
#include "exchange/copies/TournamentCopy.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>

namespace {

// Reads results, linked entries and payments from a changed copy back into the open tournament. A
// test copies the file, changes the copy with ExecIn, loads the open file, and lets ImportResults
// check the copy and run the import. The outcome is then compared in three places: the importer's
// count and list lines, the model, and the open file's rows. FCopy is the connection the importer
// reads from, so it has to be open before an import and be closed before its file is replaced or
// compared.
class ResultsImportTest : public CopyFixture {
  protected:
    // Opens the copy as the wizard does and runs the results step.
    bool ImportResults(const QString& file)
    {
        // EXPECT and not ASSERT, because a Google Test ASSERT can only be used in a function that
        // returns void.
        EXPECT_EQ(OpenTournamentCopy(FCopy, file), TCopyCheck::Valid);
        // A new importer for each run, so the count and the lines of an earlier run do not carry
        // over.
        FImport = std::make_unique<TResultsImport>(FCopy);
        return FImport->DoImportResults();
    }
    // The list lines as "draw: status", one a line.
    std::string Statuses() const
    {
        // With no lines the result is the empty string, which the tests use for "nothing was
        // refused".
        QStringList s;
        for (const TCopyImportLine& l : FImport->Lines)
            s << l.Draw + QStringLiteral(": ") + l.Status;
        return s.join(QLatin1Char('\n')).toStdString();
    }
    // The expected line for draw 5, with the draw's name taken from the model; the tournament must
    // be loaded first.
    std::string Line(const QString& status) const
    {
        return (FTournament.Draws->ItemByID(5)->DrawName() + QStringLiteral(": ") + status).toStdString();
    }
    // Declared before FImport, so it is destroyed after it; the importer is built on this
    // connection.
    TDBConnection FCopy;
    std::unique_ptr<TResultsImport> FImport;
};

TEST_F(ResultsImportTest, TheOpenFileAndAnotherTournamentAreRefused)
{
    Load();
    // The open file itself, by its own path, by a path through "..", and through a symbolic link.
    const QString link = FDir.filePath(QStringLiteral("link.zj"));
    ASSERT_TRUE(QFile::link(FFile, link));
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("sub")));
    // Three spellings of one file. Comparing the paths as text would catch only the first, so the
    // check has to resolve ".." and the link. The folder "sub" must exist for the second path to
    // lead anywhere.
    for (const QString& path : {FFile, FDir.filePath(QStringLiteral("sub/../tournament.zj")), link}) {
        EXPECT_EQ(OpenTournamentCopy(FCopy, path), TCopyCheck::OpenFile) << path.toStdString();
        // A refused file leaves the connection closed, so the same object can be used for the next
        // one.
        EXPECT_FALSE(FCopy.Connected());
    }

    const QString other = Copy(QStringLiteral("other.zj"));
    ExecIn(other, "update settings set Value = 'Elsewhere-1' where name = 'UniCode'");
    EXPECT_EQ(OpenTournamentCopy(FCopy, other), TCopyCheck::OtherTournament);
    EXPECT_FALSE(FCopy.Connected());

    // The identity compares without regard to case.
    const QString same = Copy(QStringLiteral("same.zj"));
    ExecIn(same, "update settings set Value = 'SITE-20250101' where name = 'UniCode'");
    EXPECT_EQ(OpenTournamentCopy(FCopy, same), TCopyCheck::Valid);
    EXPECT_TRUE(FCopy.Connected());

    const QString junk = FDir.filePath(QStringLiteral("junk.zj"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and can be read, but its content is no database, so it must be reported as
    // unreadable and not as another tournament.
    f.write("not a database at all, not even close to one");
    f.close();
    EXPECT_EQ(OpenTournamentCopy(FCopy, junk), TCopyCheck::Unreadable);
    EXPECT_FALSE(FCopy.Connected());
}

TEST_F(ResultsImportTest, ResultsOfTheCopyAreTakenWithTheirDetailsAndForwarded)
{
    // Written before the copy is made, so both files start with a tie-break of 4. The copy then
    // sets its own to NULL, which makes the difference between "no value" and "another value"
    // visible.
    Exec("update playermatch set team1set1 = 1, team2set1 = 1, set1tiebreak = 4 where id = 201");
    const QString copy = Copy();
    // The other site decided the first semi-final with seven sets, a tie-break only in set 6, and an
    // official; the second with a score status and no winner.
    ExecIn(copy, "update playermatch set winner = 2, scorestatus = 0, team1set1 = 6, team2set1 = 7, "
                 "set1tiebreak = NULL, team1set6 = 3, team2set6 = 6, set6tiebreak = 8, team1set7 = 1, "
                 "team2set7 = 6, duration = 75, shuttles = 4, note = 'rain', official1 = 61, official2 = 999, "
                 "matchorder = 3, highlight = 2, status = 5, starttime = 46000.5, endtime = 46000.6 where id = 201");
    // A score status without a winner: the import has to treat the match as having a result all
    // the same.
    ExecIn(copy, "update playermatch set scorestatus = 1 where id = 202");
    Load();
    // The model is already loaded, so the court is given its match in the table and on the object.
    // The copy was made earlier and does not know of it.
    Exec("update court set playermatch = 201 where id = 41");
    FTournament.Courts->ItemByID(41)->FMatch = Match(201);
    const QByteArray copyBefore = Bytes(copy);

    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 2);
    EXPECT_EQ(Statuses(), "");

    TMatch* semi = Match(201);
    EXPECT_EQ(semi->FWinner, wnSide2);
    // The first argument is the set, the second the column: 1 and 2 are the sides' games and 3 the
    // tie-break.
    EXPECT_EQ(semi->GetScores(1, 1), 6);
    EXPECT_EQ(semi->GetScores(1, 2), 7);
    EXPECT_EQ(semi->GetScores(1, 3), 4) << "a null tie-break leaves the open value";
    EXPECT_EQ(semi->GetScores(6, 3), 8);
    EXPECT_EQ(semi->GetScores(7, 2), 6);
    EXPECT_EQ(semi->FDuration, 75);
    EXPECT_EQ(semi->FShuttles, 4);
    EXPECT_EQ(semi->FNote, QStringLiteral("rain"));
    EXPECT_EQ(semi->FMatchOrder, 3);
    EXPECT_EQ(semi->FStatus, 5);
    EXPECT_EQ(semi->FOfficial1, FTournament.Officials->ItemByID(61));
    // The copy names official 999, whom the open tournament does not have, so the field stays null
    // while the rest of the result is taken.
    EXPECT_EQ(semi->FOfficial2, nullptr);
    EXPECT_EQ(semi->FEntry, FTournament.Entries->ItemByID(22)) << "the winner goes forward";
    EXPECT_EQ(Match(202)->FScoreStatus, ssWalkover);
    EXPECT_EQ(FTournament.Courts->ItemByID(41)->FMatch, nullptr) << "the decided match leaves its court";

    // All of it reached the file, and the copy is untouched.
    EXPECT_EQ(Value("playermatch", 201, "winner").toInt(), 2);
    EXPECT_EQ(Value("playermatch", 201, "team1set7").toInt(), 1);
    // The tie-break kept in the model is also still in the row, so saving did not overwrite it
    // with the copy's NULL.
    EXPECT_EQ(Value("playermatch", 201, "set1tiebreak").toInt(), 4);
    EXPECT_EQ(Value("playermatch", 202, "scorestatus").toInt(), 1);
    EXPECT_EQ(Value("court", 41, "playermatch").toInt(), 0);
    // Closed before the bytes are compared, so the file is read without a connection open on it.
    FCopy.Close();
    EXPECT_EQ(Bytes(copy), copyBefore);
}

TEST_F(ResultsImportTest, OpenResultsChangedSidesAndChangedDrawsAreKept)
{
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set winner = 2 where id = 201");
    ExecIn(copy, "update playermatch set winner = 1 where id = 202");
    ExecIn(copy, "update playermatch set entry = 0 where id = 303"); // a side of the second semi-final moved
    Load();
    // Decided only after the copy was made, and for the other side, so the two files now
    // contradict each other.
    Match(201)->SetWinner(wnSide1);
    Match(201)->Save();

    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 0);
    EXPECT_EQ(Match(201)->FWinner, wnSide1) << "a result decided in both files keeps the open one";
    EXPECT_EQ(Match(202)->FWinner, wnNone);
    // Only the match with changed sides is listed. Match 201, decided in both files, is passed
    // over without a line.
    EXPECT_EQ(Statuses(), Line(QStringLiteral("Entries changed on match ") + Match(202)->MatchNrStr()));

    // Each structural difference of the draw, in the order they are tested.
    const struct {
        // The last case changes both type and size and expects only the type to be named, which
        // fixes the order of the tests and shows that the first difference ends them.
        const char* change;
        const char* status;
    } cases[] = {
        {"delete from draw where id = 5", "Draw not found"},
        {"update draw set drawtype = 2 where id = 5", "Drawtype different"},
        {"update draw set drawsize = 8 where id = 5", "Drawsize different"},
        {"update draw set drawendsize = 2 where id = 5", "Drawsize different"},
        {"update draw set consolation = 1 where id = 5", "Consolation different"},
        {"update draw set drawtype = 2, drawsize = 8 where id = 5", "Drawtype different"},
    };
    for (const auto& c : cases) {
        // Closed first, because Copy deletes the file of this name before it writes the new one.
        FCopy.Close();
        const QString changed = Copy(QStringLiteral("changed.zj"));
        // Gives each copy a result that could be taken, so the match staying undecided below is
        // due to the draw's difference.
        ExecIn(changed, "update playermatch set winner = 1 where id = 202");
        ExecIn(changed, QString::fromLatin1(c.change));
        ASSERT_TRUE(ImportResults(changed));
        EXPECT_EQ(Statuses(), Line(QLatin1String(c.status))) << c.change;
        EXPECT_EQ(Match(202)->FWinner, wnNone) << c.change;
    }
}

// The other site let in a result this file cannot follow: the final while neither semi-final is decided here,
// or a result for the second semi-final, whose fourth line is a bye, that lets the bye win or play. The match
// stays as it was and the list names it with the reason; the result of another draw still goes in. The one
// result the bye gives, its opponent's win without a score, goes in.
TEST_F(ResultsImportTest, AResultTheMatchCannotTakeHereIsListedAndTheRestIsTaken)
{
    // Entry 0 on the fourth line makes it a bye, so match 202 is entry 23 against nobody.
    Exec("update playermatch set entry = 0 where id = 304");
    // Another event's draw of two lines, whose match the copy decides each time.
    Exec("insert into event (id, name) values (2, 'Women Singles')");
    Exec("insert into draw (id, name, event, drawsize, drawendsize, drawtype, consolation) "
         "values (6, 'Ladies', 2, 2, 0, 1, 0)");
    for (int i = 0; i < 2; ++i) {
        Exec(QStringLiteral("insert into entry (id, event, player1) values (%1, 2, %2)").arg(25 + i).arg(101 + i));
        Exec(QStringLiteral("insert into playermatch (id, draw, event, planning, entry, wn) "
                            "values (%1, 6, 2, %2, %3, 1001)")
                 .arg(402 + i)
                 .arg(2001 + i)
                 .arg(25 + i));
    }
    Exec("insert into playermatch (id, draw, event, planning, van1, van2, matchnr) values (401, 6, 2, 1001, 2001, "
         "2002, 1)");
    // The cases for match 101 have no decided semi-finals to draw its sides from. Those for match
    // 202 set a winner, a walkover and a score against the bye; only a plain win for side 1 is
    // accepted, and it has no reason.
    const struct {
        const char* name;
        int match;
        int winner;
        int scoreStatus;
        bool games;         // 6-3 in the first set
        const char* reason; // a part of the listed line; none when the result is taken
    } cases[] = {
        {"the final's score before the semi-finals", 101, wnSide1, ssNormal, true, "Decide first: "},
        {"the final's walkover before the semi-finals", 101, wnSide2, ssWalkover, false, "Decide first: "},
        {"the win given to the bye", 202, wnSide2, ssNormal, false, "a bye cannot win"},
        {"a walkover against the bye", 202, wnSide1, ssWalkover, false, "a bye cannot win"},
        {"a score against the bye", 202, wnSide1, ssNormal, true, "a bye cannot win"},
        {"the bye's own result", 202, wnSide1, ssNormal, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FCopy.Close();
        // Match 401 was decided by the case before. Left so, it would count as decided in the open
        // file and would not be taken again.
        Exec("update playermatch set winner = 0, entry = 0 where id = 401");
        // Clearing and loading brings the model back in line with the row just reset; the copy is
        // made from the same state.
        FTournament.Clear();
        Load();
        const QString copy = Copy(QStringLiteral("other-site.zj"));
        // In every case this result must go in, which shows that a refused match does not stop the
        // import.
        ExecIn(copy, "update playermatch set winner = 1 where id = 401");
        // The note is sent along with each result, so that taking a refused one in part would also
        // show.
        ExecIn(copy, QStringLiteral("update playermatch set winner = %1, scorestatus = %2, team1set1 = %3, "
                                    "team2set1 = %4, note = 'other site' where id = %5")
                         .arg(c.winner)
                         .arg(c.scoreStatus)
                         .arg(c.games ? 6 : 0)
                         .arg(c.games ? 3 : 0)
                         .arg(c.match));
        TMatch* target = Match(c.match);
        // Asked before the import, while the match is still undecided. The list line must then
        // carry this same text.
        const QString why = RefusedResultText(*target, c.winner, c.scoreStatus, c.games);
        ASSERT_EQ(why.isEmpty(), c.reason == nullptr) << why.toStdString();

        ASSERT_TRUE(ImportResults(copy));
        EXPECT_EQ(Match(401)->FWinner, wnSide1) << "the other draw's result";
        EXPECT_EQ(Value("playermatch", 401, "winner").toInt(), wnSide1);
        if (c.reason) {
            // Only match 401 counts; the refused one is listed instead.
            EXPECT_EQ(FImport->Count, 1);
            EXPECT_EQ(Statuses(), Line(why));
            EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
            const QList<int> named = c.match == 101 ? QList<int>{201, 202} : QList<int>{303};
            for (int line : named) {
                const TMatch* m = Match(line);
                // A semi-final has source matches, so the name of its first side is used. A first
                // line has none and is known by its own entry.
                const QString name = m->FSource1 ? m->Team1(false, false, false) : m->FEntry->Caption(false);
                EXPECT_TRUE(why.contains(name)) << name.toStdString() << " in " << why.toStdString();
            }
            EXPECT_EQ(target->FWinner, wnNone);
            EXPECT_EQ(target->FScoreStatus, ssNormal);
            EXPECT_FALSE(target->HasScore());
            EXPECT_TRUE(target->FNote.isEmpty());
            EXPECT_EQ(target->FEntry, nullptr);
            // The row is checked as well as the object, since a refused result must not have been
            // written either.
            EXPECT_EQ(Value("playermatch", c.match, "winner").toInt(), wnNone);
            EXPECT_TRUE(Value("playermatch", c.match, "note").toString().isEmpty());
        } else {
            // Match 401 and the bye's match, so both results count.
            EXPECT_EQ(FImport->Count, 2);
            EXPECT_EQ(Statuses(), "");
            EXPECT_EQ(target->FWinner, c.winner);
            EXPECT_EQ(target->FEntry, FTournament.Entries->ItemByID(23)) << "the bye's opponent goes forward";
            EXPECT_EQ(Value("playermatch", c.match, "winner").toInt(), c.winner);
        }
    }
}

TEST_F(ResultsImportTest, ALineFedByALinkTakesTheCopysEntry)
{
    // The fourth line is fed by a link and has no entry in either file yet. The other site then
    // fills it in, as would happen once the linked place is known.
    Exec("insert into link (id, name) values (31, 'Q1')");
    Exec("update playermatch set entry = 0, link = 31 where id = 304");
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set entry = 24 where id = 304");
    Load();
    ASSERT_EQ(Match(304)->FLink, FTournament.Links->ItemByID(31));

    ASSERT_TRUE(ImportResults(copy));
    // A filled line counts just as a result does: no match was decided here.
    EXPECT_EQ(FImport->Count, 1);
    EXPECT_EQ(Match(304)->FEntry, FTournament.Entries->ItemByID(24));
    EXPECT_EQ(Value("playermatch", 304, "entry").toInt(), 24);

    // An entry the open tournament does not know is not taken.
    Exec("update playermatch set entry = 0 where id = 304");
    // The import above had set entry 24 on the object, so the model is loaded again after the row
    // is put back to 0.
    FTournament.Clear();
    Load();
    FCopy.Close();
    // The copy names an entry that is not in the open tournament, so the line stays empty and
    // nothing is counted.
    ExecIn(copy, "update playermatch set entry = 999 where id = 304");
    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 0);
    EXPECT_EQ(Match(304)->FEntry, nullptr);
}

TEST_F(ResultsImportTest, PaymentsAreAddedOnceAndOnlyForKnownPlayers)
{
    // The copy already holds payment 1 of the open file, which must be recognised and not added a
    // second time.
    const QString copy = Copy();
    // The same payment; one on another date; one of another code; one of a player the open file lacks.
    ExecIn(copy, "insert into payment (player, amount, paymentdate, paymenttype, code) "
                 "values (101, 10, 46001.25, 1, 'C1')");
    ExecIn(copy, "insert into payment (player, amount, paymentdate, paymenttype, code) "
                 "values (102, 12.5, 46000.25, 2, 'c1')");
    ExecIn(copy, "insert into player (id, name) values (999, 'New')");
    ExecIn(copy, "insert into payment (player, amount, paymentdate, paymenttype, code) "
                 "values (999, 5, 46000, 1, 'X')");
    Load();

    ASSERT_EQ(OpenTournamentCopy(FCopy, copy), TCopyCheck::Valid);
    TResultsImport import(FCopy);
    ASSERT_TRUE(import.DoImportPayments());
    // The one payment that was there, plus those of 46001.25 for player 101 and of player 102. The
    // one of player 999 is left out, and the player is not brought in either.
    EXPECT_EQ(Count("payment"), 3);
    // The two payments of player 101 differ in their date alone, so the date is part of what makes
    // a payment the same.
    EXPECT_EQ(FTournament.Players->ItemByID(101)->FPayments->Count(), 2);
    const TPayment* added = FTournament.Players->ItemByID(102)->FPayments->Get(0);
    EXPECT_EQ(added->FAmount, Currency::FromDouble(12.5));
    EXPECT_EQ(added->FCode, QStringLiteral("c1"));
    EXPECT_DOUBLE_EQ(added->FPaymentDate, 46000.25);
    EXPECT_EQ(added->FPaymentType, 2);

    // A second run, results and payments, adds nothing.
    ExecIn(copy, "update playermatch set winner = 1 where id = 201");
    FCopy.Close();
    ASSERT_EQ(OpenTournamentCopy(FCopy, copy), TCopyCheck::Valid);
    TResultsImport first(FCopy);
    // Takes the new result before the repeat, so the second run below meets a match that is
    // decided in both files.
    ASSERT_TRUE(first.DoImportResults());
    EXPECT_EQ(first.Count, 1);
    TResultsImport again(FCopy);
    // Both steps run again on the same copy with a new importer, so it is the state of the open
    // tournament that keeps things from being added twice, not a memory of the first run.
    ExpectWritesNothing([&] {
        ASSERT_TRUE(again.DoImportResults());
        ASSERT_TRUE(again.DoImportPayments());
    });
    EXPECT_EQ(again.Count, 0);
    EXPECT_EQ(Count("payment"), 3);
}

TEST_F(ResultsImportTest, AFailedWriteLeavesTheOpenFileAsItWas)
{
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set winner = 1 where id = 201");
    ExecIn(copy, "update playermatch set winner = 2 where id = 202");
    Load();
    // The second match's row cannot be written.
    Exec("create trigger refuse before update on playermatch when new.id = 202 "
         "begin select raise(abort, 'disk full'); end");
    // Catches the message of the failed import, so it has to be in place before the import runs.
    ScopedPrompter prompter;
    ASSERT_EQ(OpenTournamentCopy(FCopy, copy), TCopyCheck::Valid);
    TResultsImport import(FCopy);
    // A failed write is reported by the return value and a message; the call does not throw.
    EXPECT_FALSE(import.DoImportResults());
    // Read from the file. Match 201 could be written on its own, so a 0 here shows that all
    // results share one transaction.
    EXPECT_EQ(Value("playermatch", 201, "winner").toInt(), 0) << "the first result is rolled back too";
    EXPECT_EQ(Value("playermatch", 202, "winner").toInt(), 0);
    // Guards the call to last() below, which must not be made on an empty list.
    ASSERT_FALSE(prompter->Messages.isEmpty());
    EXPECT_TRUE(prompter->Messages.last().startsWith(QStringLiteral("The import could not be completed")))
        << prompter->Messages.join('|').toStdString();
}

} // namespace

namespace {
// Event 2 starts without a draw and event 1 has one, so a single call shows both outcomes.
TEST_F(ResultsImportTest, EventsWithoutADrawGetADrawOfMatches)
{
    Exec("insert into event (id, name) values (2, 'Women Singles')");
    Load();
    AddMatchesDrawsToEventsWithoutDraws();
    const TEvent* women = FTournament.Events->ItemByID(2);
    ASSERT_EQ(women->FDraws->Count(), 1);
    EXPECT_EQ(women->FDraws->Get(0)->FName, QStringLiteral("Matches"));
    EXPECT_EQ(FTournament.Events->ItemByID(1)->FDraws->Count(), 1) << "an event with a draw gets none";
    // The new draw is also in the table, with draw type 16, so it was saved and not only added to
    // the model.
    EXPECT_EQ(Count("draw where event = 2 and drawtype = 16 and name = 'Matches'"), 1);
}
} // namespace
