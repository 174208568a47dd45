// Results, linked lines and payments read back from a copy of the open file, and the same-tournament check.
#include "CopyFixture.h"

#include "exchange/copies/ResultsImport.h"
#include "exchange/copies/TournamentCopy.h"
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>

namespace {

class ResultsImportTest : public CopyFixture {
  protected:
    // Opens the copy as the wizard does and runs the results step.
    bool ImportResults(const QString& file)
    {
        EXPECT_EQ(OpenTournamentCopy(FCopy, file), TCopyCheck::Valid);
        FImport = std::make_unique<TResultsImport>(FCopy);
        return FImport->DoImportResults();
    }
    // The list lines as "draw: status", one a line.
    std::string Statuses() const
    {
        QStringList s;
        for (const TCopyImportLine& l : FImport->Lines)
            s << l.Draw + QStringLiteral(": ") + l.Status;
        return s.join(QLatin1Char('\n')).toStdString();
    }
    std::string Line(const QString& status) const
    {
        return (FTournament.Draws->ItemByID(5)->DrawName() + QStringLiteral(": ") + status).toStdString();
    }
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
    for (const QString& path : {FFile, FDir.filePath(QStringLiteral("sub/../tournament.zj")), link}) {
        EXPECT_EQ(OpenTournamentCopy(FCopy, path), TCopyCheck::OpenFile) << path.toStdString();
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
    f.write("not a database at all, not even close to one");
    f.close();
    EXPECT_EQ(OpenTournamentCopy(FCopy, junk), TCopyCheck::Unreadable);
    EXPECT_FALSE(FCopy.Connected());
}

TEST_F(ResultsImportTest, ResultsOfTheCopyAreTakenWithTheirDetailsAndForwarded)
{
    Exec("update playermatch set team1set1 = 1, team2set1 = 1, set1tiebreak = 4 where id = 201");
    const QString copy = Copy();
    // The other site decided the first semi-final with seven sets, a tie-break only in set 6, and an
    // official; the second with a score status and no winner.
    ExecIn(copy, "update playermatch set winner = 2, scorestatus = 0, team1set1 = 6, team2set1 = 7, "
                 "set1tiebreak = NULL, team1set6 = 3, team2set6 = 6, set6tiebreak = 8, team1set7 = 1, "
                 "team2set7 = 6, duration = 75, shuttles = 4, note = 'rain', official1 = 61, official2 = 999, "
                 "matchorder = 3, highlight = 2, status = 5, starttime = 46000.5, endtime = 46000.6 where id = 201");
    ExecIn(copy, "update playermatch set scorestatus = 1 where id = 202");
    Load();
    Exec("update court set playermatch = 201 where id = 41");
    FTournament.Courts->ItemByID(41)->FMatch = Match(201);
    const QByteArray copyBefore = Bytes(copy);

    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 2);
    EXPECT_EQ(Statuses(), "");

    TMatch* semi = Match(201);
    EXPECT_EQ(semi->FWinner, wnSide2);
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
    EXPECT_EQ(semi->FOfficial2, nullptr);
    EXPECT_EQ(semi->FEntry, FTournament.Entries->ItemByID(22)) << "the winner goes forward";
    EXPECT_EQ(Match(202)->FScoreStatus, ssWalkover);
    EXPECT_EQ(FTournament.Courts->ItemByID(41)->FMatch, nullptr) << "the decided match leaves its court";

    // All of it reached the file, and the copy is untouched.
    EXPECT_EQ(Value("playermatch", 201, "winner").toInt(), 2);
    EXPECT_EQ(Value("playermatch", 201, "team1set7").toInt(), 1);
    EXPECT_EQ(Value("playermatch", 201, "set1tiebreak").toInt(), 4);
    EXPECT_EQ(Value("playermatch", 202, "scorestatus").toInt(), 1);
    EXPECT_EQ(Value("court", 41, "playermatch").toInt(), 0);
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
    Match(201)->SetWinner(wnSide1);
    Match(201)->Save();

    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 0);
    EXPECT_EQ(Match(201)->FWinner, wnSide1) << "a result decided in both files keeps the open one";
    EXPECT_EQ(Match(202)->FWinner, wnNone);
    EXPECT_EQ(Statuses(), Line(QStringLiteral("Entries changed on match ") + Match(202)->MatchNrStr()));

    // Each structural difference of the draw, in the order they are tested.
    const struct {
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
        FCopy.Close();
        const QString changed = Copy(QStringLiteral("changed.zj"));
        ExecIn(changed, "update playermatch set winner = 1 where id = 202");
        ExecIn(changed, QString::fromLatin1(c.change));
        ASSERT_TRUE(ImportResults(changed));
        EXPECT_EQ(Statuses(), Line(QLatin1String(c.status))) << c.change;
        EXPECT_EQ(Match(202)->FWinner, wnNone) << c.change;
    }
}

TEST_F(ResultsImportTest, ALineFedByALinkTakesTheCopysEntry)
{
    Exec("insert into link (id, name) values (31, 'Q1')");
    Exec("update playermatch set entry = 0, link = 31 where id = 304");
    const QString copy = Copy();
    ExecIn(copy, "update playermatch set entry = 24 where id = 304");
    Load();
    ASSERT_EQ(Match(304)->FLink, FTournament.Links->ItemByID(31));

    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 1);
    EXPECT_EQ(Match(304)->FEntry, FTournament.Entries->ItemByID(24));
    EXPECT_EQ(Value("playermatch", 304, "entry").toInt(), 24);

    // An entry the open tournament does not know is not taken.
    Exec("update playermatch set entry = 0 where id = 304");
    FTournament.Clear();
    Load();
    FCopy.Close();
    ExecIn(copy, "update playermatch set entry = 999 where id = 304");
    ASSERT_TRUE(ImportResults(copy));
    EXPECT_EQ(FImport->Count, 0);
    EXPECT_EQ(Match(304)->FEntry, nullptr);
}

TEST_F(ResultsImportTest, PaymentsAreAddedOnceAndOnlyForKnownPlayers)
{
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
    EXPECT_EQ(Count("payment"), 3);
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
    ASSERT_TRUE(first.DoImportResults());
    EXPECT_EQ(first.Count, 1);
    TResultsImport again(FCopy);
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
    ScopedPrompter prompter;
    ASSERT_EQ(OpenTournamentCopy(FCopy, copy), TCopyCheck::Valid);
    TResultsImport import(FCopy);
    EXPECT_FALSE(import.DoImportResults());
    EXPECT_EQ(Value("playermatch", 201, "winner").toInt(), 0) << "the first result is rolled back too";
    EXPECT_EQ(Value("playermatch", 202, "winner").toInt(), 0);
    ASSERT_FALSE(prompter->Messages.isEmpty());
    EXPECT_TRUE(prompter->Messages.last().startsWith(QStringLiteral("The import could not be completed")))
        << prompter->Messages.join('|').toStdString();
}

} // namespace

namespace {
TEST_F(ResultsImportTest, EventsWithoutADrawGetADrawOfMatches)
{
    Exec("insert into event (id, name) values (2, 'Women Singles')");
    Load();
    AddMatchesDrawsToEventsWithoutDraws();
    const TEvent* women = FTournament.Events->ItemByID(2);
    ASSERT_EQ(women->FDraws->Count(), 1);
    EXPECT_EQ(women->FDraws->Get(0)->FName, QStringLiteral("Matches"));
    EXPECT_EQ(FTournament.Events->ItemByID(1)->FDraws->Count(), 1) << "an event with a draw gets none";
    EXPECT_EQ(Count("draw where event = 2 and drawtype = 16 and name = 'Matches'"), 1);
}
} // namespace
