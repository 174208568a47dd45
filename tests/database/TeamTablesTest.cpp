// Teams, their members, the rubber templates of a team event and the rubbers of a team match are stored
// in the tournament file through the bound events and the commit, and read back so that the line-ups,
// the rubbers, the team match's score and the standings of the team draw are what they were; deleted
// members, rubbers and teams stay deleted; a file made before these tables gains them on its upgrade.
#include "TableFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScriptedPrompter.h"

#include "database/ADODBStructure.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

std::string Lines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

QString NameOf(const TPlayer* p)
{
    return p ? p->FName : QStringLiteral("-");
}

class TeamTablesTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    TOrvaneTransaction& Tr() { return *FTournament.Transaction(); }

    TPlayer* Person(const char* name, int gender)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = QLatin1String(name);
        p->FGender = gender;
        p->Save();
        return p;
    }
    TPlayer* Team(const char* name, TClub* club)
    {
        TPlayer* team = FTournament.Teams->Add();
        team->FPlayerType = pkTeam;
        team->FName = QLatin1String(name);
        team->SetClub(club);
        team->Save();
        return team;
    }
    TTeamPlayer* Member(TPlayer* team, TPlayer* person, int role, int order)
    {
        TTeamPlayer* m = FTournament.TeamPlayers->Add();
        m->SetTeam(team);
        m->SetPlayer(person);
        m->SetRole(role);
        m->FPlayerOrder = order;
        m->Save();
        return m;
    }
    void Template(TEvent* event, int matchType, int matchTypeNo, int order)
    {
        TEventSubMatch* t = FTournament.EventSubMatches->Add();
        t->SetEvent(event);
        t->FMatchType = matchType;
        t->FMatchTypeNo = matchTypeNo;
        t->FMatchOrder = order;
        t->Save();
    }
    // Sets of side 1 and side 2; a third value is the set's tie-break.
    static void Score(TSubMatch* r, int winner, std::initializer_list<std::initializer_list<int>> sets,
                      int status = ssNormal)
    {
        int setNr = 0;
        for (const auto& set : sets) {
            ++setNr;
            int valueNr = 0;
            for (int v : set)
                r->SetScores(setNr, ++valueNr, v);
        }
        r->FWinner = winner;
        r->FScoreStatus = status;
    }

    // Two teams of four of one club in a round robin of two, whose one team match has five rubbers made
    // from the event's templates, three of them played. Teams, members and templates go through model
    // transactions (the commit's writers, a membership waiting for its new team), the rubbers partly
    // through a transaction and partly through their own saves.
    void BuildTeamLeague()
    {
        TClub* club = FTournament.Clubs->Add();
        club->FName = QStringLiteral("Lawn Club");
        club->Save();
        const char* lionNames[] = {"Adams", "Baker", "Clark", "Dixon"};
        const char* tigerNames[] = {"Evans", "Ford", "Grant", "Hayes"};
        for (int i = 0; i < 4; ++i) {
            Lions << Person(lionNames[i], i < 2 ? gdMen : gdWomen);
            Tigers << Person(tigerNames[i], i < 2 ? gdMen : gdWomen);
        }

        Tr().BeginTransaction();
        TPlayer* lions = Team("Lions", club);
        // Stored in another order than their playing order, and of every kind of role.
        Member(lions, Lions[1], 1, 2);
        Member(lions, Lions[0], 5, 1);
        Member(lions, Lions[2], 2, 3);
        TTeamPlayer* withdrawn = Member(lions, Lions[3], 4, 0);
        withdrawn->FWithDrawn = true;
        withdrawn->FWithDrawalReason = 3;
        withdrawn->FWithDrawalNote = QStringLiteral("Injured");
        withdrawn->FWithDrawalDate = 46001.5;
        withdrawn->FWithDrawalReplacedByPlayer = Lions[2];
        withdrawn->Save();
        Tr().Commit();
        TPlayer* tigers = Team("Tigers", club);
        for (int i = 0; i < 4; ++i)
            Member(tigers, Tigers[i], 1, i + 1);

        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Team League");
        event->Save();
        TStage* stage = FTournament.Stages->Add();
        stage->FName = QStringLiteral("Main Draw");
        stage->FStageType = stMainDraw;
        stage->SetEvent(event);
        stage->Save();
        Tr().BeginTransaction();
        Template(event, mtcMenSingles, 1, 1);
        Template(event, mtcWomenSingles, 0, 2);
        Template(event, mtcMenSingles, 2, 3);
        Template(event, mtcMenDoubles, 0, 4);
        Template(event, mtcMixedDoubles, 0, 5);
        Tr().Commit();

        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Group A");
        draw->FDrawType = dtRoundRobin;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        draw->SetStage(stage);
        draw->Save();
        FModule.CreateDraw(draw);
        FModule.LoadDraw(draw);
        QList<TPlayer*> teams = {lions, tigers};
        for (TMatch* row : *draw->FMatches)
            if (!row->FSource1 && !teams.isEmpty()) {
                TEntry* entry = FTournament.Entries->Add();
                entry->SetEvent(event);
                entry->SetPlayer1(teams.takeFirst());
                entry->Save();
                row->SetEntry(entry);
                row->Save();
            } else if (row->FSource1 && row->FSource2) {
                TeamMatch = row;
            }
        ASSERT_TRUE(TeamMatch);
        ASSERT_TRUE(teams.isEmpty());
        TeamMatch->CreateSubMatches();
        ASSERT_EQ(TeamMatch->FSubMatches->Count(), 5);

        TScoringFormat* format = FTournament.ScoringFormats->Add();
        format->FName = QStringLiteral("Best of three");
        format->FNumSets = 3;
        format->Save();
        TCourt* court = FTournament.Courts->Add();
        court->FName = QStringLiteral("Centre");
        court->Save();
        const auto rubber = [&](int type, int no) { return TeamMatch->FSubMatches->ItemByMatchType(type, no); };
        // The home side is the line fed from the first source.
        const bool lionsHome = TeamMatch->FSource1->FEntry->FPlayer1 == lions;
        const auto sides = [&](TSubMatch* r, QList<TPlayer*> lion, QList<TPlayer*> tiger) {
            lion.resize(3);
            tiger.resize(3);
            const QList<TPlayer*>& home = lionsHome ? lion : tiger;
            const QList<TPlayer*>& away = lionsHome ? tiger : lion;
            r->SetTeam1Players(home[0], home[1], home[2]);
            r->SetTeam2Players(away[0], away[1], away[2]);
        };
        Tr().BeginTransaction();
        TSubMatch* ms1 = rubber(mtcMenSingles, 1);
        sides(ms1, {Lions[0]}, {Tigers[0]});
        Score(ms1, wnSide1, {{6, 4}, {6, 3}});
        ms1->FScoringFormat = format;
        ms1->SetCourt(court);
        ms1->FDuration = 61;
        ms1->FStartTime = 46000.5;
        ms1->Save();
        TSubMatch* ws = rubber(mtcWomenSingles, 0);
        sides(ws, {Lions[2]}, {Tigers[2]});
        Score(ws, wnSide2, {{4, 6}, {6, 7, 5}});
        ws->Save();
        TSubMatch* ms2 = rubber(mtcMenSingles, 2);
        sides(ms2, {Lions[1]}, {Tigers[1]});
        Score(ms2, wnSide1, {{7, 5}, {3, 1}}, ssRetired);
        ms2->Save();
        // Saved twice in the transaction: inserted, then updated.
        ms2->FShuttles = 4;
        ms2->Save();
        Tr().Commit();
        TSubMatch* md = rubber(mtcMenDoubles, 0);
        sides(md, {Lions[0], Lions[1]}, {Tigers[0], Tigers[1]});
        md->Save();
        TSubMatch* xd = rubber(mtcMixedDoubles, 0);
        xd->FTeam1BonusMatch = true;
        xd->FResultOverride = 2;
        xd->Save();

        int score1 = 0, score2 = 0;
        TeamMatch->CalculateTeamScore(score1, score2);
        TeamMatch->SetScores(1, 1, score1);
        TeamMatch->SetScores(1, 2, score2);
        TeamMatch->SetWinner(score1 > score2 ? wnSide1 : score2 > score1 ? wnSide2 : wnDrawn);
        TeamMatch->Save();
    }

    // What the model holds of the team competition, by names instead of ids, with what it computes from
    // it: two models hold the same competition when their descriptions are equal.
    QStringList Describe()
    {
        QStringList d;
        d << QStringLiteral("players=%1 teams=%2 listed=%3/%4")
                 .arg(FTournament.Players->Count())
                 .arg(FTournament.Teams->Count())
                 .arg(FTournament.PlayersList->Count())
                 .arg(FTournament.TeamsList->Count());
        for (TClub* club : *FTournament.Clubs) {
            QStringList teams;
            for (TPlayer* team : *club->FTeams)
                teams << team->FName;
            d << QStringLiteral("club %1 teams=%2 players=%3")
                     .arg(club->FName, teams.join(QLatin1Char(',')))
                     .arg(club->FPlayers->Count());
        }
        for (TPlayer* team : *FTournament.Teams) {
            d << QStringLiteral("team %1 type=%2 club=%3 entries=%4")
                     .arg(team->FName)
                     .arg(team->FPlayerType)
                     .arg(team->FClub ? team->FClub->FName : QStringLiteral("-"))
                     .arg(team->FEntries->Count());
            for (TTeamPlayer* m : *team->FTeamPlayers)
                d << QStringLiteral("  member %1 role=%2 playing=%3 order=%4 withdrawn=%5 %6 '%7' %8 by %9")
                         .arg(NameOf(m->FPlayer))
                         .arg(m->FRole)
                         .arg(int(m->IsPlayer()))
                         .arg(m->FPlayerOrder)
                         .arg(int(m->FWithDrawn))
                         .arg(m->FWithDrawalReason)
                         .arg(m->FWithDrawalNote)
                         .arg(m->FWithDrawalDate)
                         .arg(NameOf(m->FWithDrawalReplacedByPlayer));
        }
        for (TPlayer* p : *FTournament.Players)
            d << QStringLiteral("person %1 type=%2 memberships=%3 rubbers=%4")
                     .arg(p->FName)
                     .arg(p->FPlayerType)
                     .arg(p->FTeamPlayers->Count())
                     .arg(p->FSubMatches->Count());
        for (TEvent* e : *FTournament.Events) {
            QStringList templates;
            for (TEventSubMatch* t : *e->FEventSubMatches)
                templates << QStringLiteral("%1@%2").arg(t->GetMatchTypeName()).arg(t->FMatchOrder);
            d << QStringLiteral("event %1 templates=%2").arg(e->FName, templates.join(QLatin1Char(',')));
        }
        for (TMatch* m : *FTournament.Matches) {
            if (m->FSubMatches->IsEmpty())
                continue;
            d << QStringLiteral("team match %1 %2-%3 score=%4-%5 winner=%6")
                     .arg(m->FPlanning)
                     .arg(m->Entry1() ? NameOf(m->Entry1()->FPlayer1) : QStringLiteral("-"))
                     .arg(m->Entry2() ? NameOf(m->Entry2()->FPlayer1) : QStringLiteral("-"))
                     .arg(m->Team1CalcScore())
                     .arg(m->Team2CalcScore())
                     .arg(m->FWinner);
            for (TSubMatch* r : *m->FSubMatches)
                d << QStringLiteral("  rubber %1 order=%2 %3/%4/%5 - %6/%7/%8 '%9'")
                             .arg(r->GetMatchTypeName())
                             .arg(r->FMatchOrder)
                             .arg(NameOf(r->FTeam1Player1), NameOf(r->FTeam1Player2), NameOf(r->FTeam1Player3),
                                  NameOf(r->FTeam2Player1), NameOf(r->FTeam2Player2), NameOf(r->FTeam2Player3))
                             .arg(r->GetScore()) +
                         QStringLiteral(" winner=%1 status=%2 points=%3-%4 court=%5 format=%6 %7min %8 shuttles=%9")
                             .arg(r->FWinner)
                             .arg(r->FScoreStatus)
                             .arg(r->TeamPoints1())
                             .arg(r->TeamPoints2())
                             .arg(r->FCourt ? r->FCourt->FName : QStringLiteral("-"),
                                  r->FScoringFormat ? r->FScoringFormat->FName : QStringLiteral("-"))
                             .arg(r->FDuration)
                             .arg(r->FStartTime)
                             .arg(r->FShuttles) +
                         QStringLiteral(" bonus=%1/%2 override=%3 code=%4 matchid=%5")
                             .arg(int(r->FTeam1BonusMatch))
                             .arg(int(r->FTeam2BonusMatch))
                             .arg(r->FResultOverride)
                             .arg(r->FCode)
                             .arg(int(r->FMatchID == m->ID()));
        }
        for (TDraw* draw : *FTournament.Draws) {
            draw->CalculateRanking();
            for (TMatch* line : *draw->FMatches) {
                if (line->FSource1)
                    continue;
                QStringList values;
                for (int stat : {sstRanking, sstName, sstMatchPoints, sstNumPlayed, sstSets, sstGames, sstRubbers,
                                 sstTeamSets, sstTeamGames})
                    values << line->StandingValue(stat);
                d << QStringLiteral("standing %1 %2").arg(line->FPlanning).arg(values.join(QLatin1Char('|')));
            }
        }
        return d;
    }

    // Closes the file and the model, then opens the file as the program does.
    void Reopen()
    {
        FModule.Close();
        FTournament.Clear();
        FModule.Open();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }

    ScopedPrompter FPrompter;
    QList<TPlayer*> Lions, Tigers;
    TMatch* TeamMatch = nullptr;
};

TEST_F(TeamTablesTest, ATeamMatchReadsBackWithItsLineUpsRubbersScoreAndStandings)
{
    BuildTeamLeague();
    const QStringList written = Describe();
    // The description holds what the test is about.
    ASSERT_EQ(written.filter(QStringLiteral("  member")).size(), 8);
    ASSERT_EQ(written.filter(QStringLiteral("  rubber")).size(), 5);
    ASSERT_EQ(written.filter(QStringLiteral("'6-4 6-3 '")).size(), 1) << Lines(written);
    ASSERT_EQ(written.filter(QRegularExpression(QStringLiteral("^standing "))).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 8);
    EXPECT_EQ(Count(QStringLiteral("submatch")), 5);
    EXPECT_EQ(Count(QStringLiteral("eventsubmatch")), 5);
    EXPECT_EQ(Count(QStringLiteral("player where playertype = 2")), 2);
    // Persons keep rows that say nothing of a kind, as rows of files before teams did.
    EXPECT_EQ(Count(QStringLiteral("player where playertype is null")), 8);

    Reopen();
    EXPECT_EQ(Lines(Describe()), Lines(written));
    // No batch left a queue of these kinds behind.
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TeamTablesTest, DeletedMembersRubbersAndTeamsStayDeleted)
{
    BuildTeamLeague();
    TPlayer* lions = FTournament.Teams->GetItem(0);
    TTeamPlayer* dixon = lions->FTeamPlayers->FindPlayer(Lions[3]);
    ASSERT_TRUE(dixon && dixon->CanDelete());
    dixon->Delete();
    TSubMatch* xd = TeamMatch->FSubMatches->ItemByMatchType(mtcMixedDoubles, 0);
    xd->Delete();
    // A team deleted inside a transaction goes through the commit's delete queue.
    TPlayer* bears = Team("Bears", nullptr);
    Member(bears, Lions[3], 1, 1);
    ASSERT_EQ(Count(QStringLiteral("teamplayer")), 8);
    Tr().BeginTransaction();
    bears->Delete();
    Tr().Commit();
    const QStringList written = Describe();
    ASSERT_EQ(written.filter(QStringLiteral("  member")).size(), 7);
    ASSERT_EQ(written.filter(QStringLiteral("  rubber")).size(), 4);
    ASSERT_EQ(written.filter(QStringLiteral("team Bears")).size(), 0);

    Reopen();
    EXPECT_EQ(Lines(Describe()), Lines(written));
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 7);
    EXPECT_EQ(Count(QStringLiteral("submatch")), 4);
    EXPECT_EQ(Count(QStringLiteral("player where playertype = 2")), 2);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
}

// Rows that link nothing the file still has are left in the file and not loaded: a membership of a
// deleted person, a template of a deleted event, a rubber of a deleted team match.
TEST_F(TeamTablesTest, RowsWhosePartnerIsGoneAreNotLoaded)
{
    BuildTeamLeague();
    Exec(QStringLiteral("delete from player where name = 'Hayes'"));
    Exec(QStringLiteral("insert into eventsubmatch (event, matchtype) values (999, 1)"));
    Exec(QStringLiteral("insert into submatch (playermatch, matchtype) values (999, 1)"));

    Reopen();
    EXPECT_EQ(FTournament.TeamPlayers->Count(), 7);
    EXPECT_EQ(FTournament.EventSubMatches->Count(), 5);
    EXPECT_EQ(FTournament.SubMatches->Count(), 5);
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 8);
    EXPECT_EQ(Count(QStringLiteral("eventsubmatch")), 6);
    EXPECT_EQ(Count(QStringLiteral("submatch")), 6);
}

// A team event plays its rubbers with the scoring formats of its league scoring format, and a team match
// carries penalty points against each side and against each side's rubbers. Both are written through
// the row saves and through the commit, and read back after the file is closed and opened again.
TEST_F(TeamTablesTest, ALeagueScoringFormatAndATeamMatchsPenaltyPointsReadBackAfterReopen)
{
    BuildTeamLeague();
    TEvent* event = FTournament.Events->GetItem(0);
    const auto scoring = [&](const char* name, double sets) {
        TScoringFormat* f = FTournament.ScoringFormats->Add();
        f->FName = QLatin1String(name);
        f->FNumSets = sets;
        f->Save();
        return f;
    };
    TScoringFormat* proSet = scoring("Pro set", 1);
    TScoringFormat* bestOfFive = scoring("Best of five", 5);
    // The tournament's default league format (which the rubbers' scores may have made already) would give
    // the rubbers other formats.
    TLeagueScoringFormat* fallback = FTournament.LeagueScoringFormats->DefaultScoring();
    ASSERT_TRUE(fallback->FIsDefault);
    fallback->InitDefaultItems();
    for (TLeagueScoringFormatItem* item : *fallback->FLeagueScoringFormatItems) {
        item->SetScoringFormat(bestOfFive);
        item->Save();
    }
    TLeagueScoringFormat* league = FTournament.LeagueScoringFormats->Add();
    league->FName = QStringLiteral("League rubbers");
    league->Save();
    league->InitDefaultItems();
    league->FLeagueScoringFormatItems->FindMatchType(mtcMenDoubles)->SetScoringFormat(proSet);
    league->FLeagueScoringFormatItems->FindMatchType(mtcMenDoubles)->Save();
    // Changed inside a transaction: league formats are never queued, their rows are written at once.
    Tr().BeginTransaction();
    league->FLeagueScoringFormatItems->FindMatchType(mtcMixedDoubles)->SetScoringFormat(proSet);
    league->FLeagueScoringFormatItems->FindMatchType(mtcMixedDoubles)->Save();
    event->SetLeagueScoringFormat(league);
    event->Save();
    TeamMatch->FTeam1PenaltyPoints = 2;
    TeamMatch->FTeam2PenaltyPoints = 1;
    TeamMatch->Save();
    Tr().Commit();
    // And once more through the row saves.
    TeamMatch->FTeam1PenaltyPointsRubbers = 3;
    TeamMatch->FTeam2PenaltyPointsRubbers = 4;
    TeamMatch->Save();
    // A second team event, new inside a transaction, is written by the commit's batch.
    Tr().BeginTransaction();
    TEvent* cup = FTournament.Events->Add();
    cup->FName = QStringLiteral("Team Cup");
    cup->SetLeagueScoringFormat(fallback);
    cup->Save();
    Tr().Commit();
    ASSERT_GT(cup->ID(), 0);

    // Field by field, by names instead of ids.
    const auto formatName = [](const TScoringFormat* f) { return f ? f->FName : QStringLiteral("-"); };
    const auto describe = [&] {
        QStringList d;
        for (TLeagueScoringFormat* f : *FTournament.LeagueScoringFormats) {
            QStringList events;
            for (TEvent* e : *f->FEvents)
                events << e->FName;
            d << QStringLiteral("league format '%1' default=%2 items=%3 events=%4")
                     .arg(f->FName)
                     .arg(int(f->FIsDefault))
                     .arg(f->FLeagueScoringFormatItems->Count())
                     .arg(events.join(QLatin1Char(',')));
            for (TLeagueScoringFormatItem* item : *f->FLeagueScoringFormatItems)
                d << QStringLiteral("  item %1 %2").arg(item->FMatchType).arg(formatName(item->FScoringFormat));
        }
        for (TEvent* e : *FTournament.Events)
            d << QStringLiteral("event %1 league format=%2")
                     .arg(e->FName, e->FLeagueScoringFormat ? e->FLeagueScoringFormat->FName : QStringLiteral("-"));
        for (TMatch* m : *FTournament.Matches) {
            if (m->FSubMatches->IsEmpty())
                continue;
            d << QStringLiteral("team match %1 penalty %2/%3 rubbers %4/%5")
                     .arg(m->FPlanning)
                     .arg(m->FTeam1PenaltyPoints)
                     .arg(m->FTeam2PenaltyPoints)
                     .arg(m->FTeam1PenaltyPointsRubbers)
                     .arg(m->FTeam2PenaltyPointsRubbers);
            for (TSubMatch* r : *m->FSubMatches)
                d << QStringLiteral("  rubber %1 plays %2").arg(r->GetMatchTypeName(), formatName(r->GetMatchScoringFormat()));
        }
        return d + Describe();
    };
    const QStringList written = describe();
    // The description holds what the test is about.
    ASSERT_EQ(written.filter(QStringLiteral("event Team League league format=League rubbers")).size(), 1)
        << Lines(written);
    ASSERT_EQ(written.filter(QStringLiteral("event Team Cup league format=") + fallback->FName).size(), 1)
        << Lines(written);
    ASSERT_EQ(written.filter(QStringLiteral("penalty 2/1 rubbers 3/4")).size(), 1) << Lines(written);
    ASSERT_EQ(written.filter(QStringLiteral("plays Pro set")).size(), 2) << Lines(written);
    ASSERT_EQ(written.filter(QStringLiteral("plays Best of five")).size(), 0) << Lines(written);
    ASSERT_EQ(FTournament.LeagueScoringFormats->Count(), 2);
    const int fallbackItems = fallback->FLeagueScoringFormatItems->Count();
    const int leagueID = league->ID();
    EXPECT_EQ(Count(QStringLiteral("leaguescoringformat")), 2);
    EXPECT_EQ(Count(QStringLiteral("leaguescoringformatitem")),
              fallbackItems + league->FLeagueScoringFormatItems->Count());

    Reopen();
    EXPECT_EQ(Lines(describe()), Lines(written));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();

    // A deleted format and its items leave the file, and its events play by the default again.
    TLeagueScoringFormat* reread = FTournament.LeagueScoringFormats->ItemByID(leagueID);
    ASSERT_TRUE(reread);
    reread->Delete();
    TEvent* teamLeague = FTournament.Events->ItemByName(QStringLiteral("Team League"));
    ASSERT_TRUE(teamLeague);
    EXPECT_EQ(teamLeague->FLeagueScoringFormat, nullptr);
    teamLeague->Save();
    EXPECT_EQ(Count(QStringLiteral("leaguescoringformat")), 1);
    EXPECT_EQ(Count(QStringLiteral("leaguescoringformatitem")), fallbackItems);
    Reopen();
    EXPECT_EQ(FTournament.LeagueScoringFormats->Count(), 1);
    EXPECT_EQ(FTournament.Events->ItemByName(QStringLiteral("Team League"))->FLeagueScoringFormat, nullptr);
}

// Clearing a team match's result clears its penalty points with it, in the batch that clears a draw.
TEST_F(TeamTablesTest, ClearingATeamMatchsResultClearsItsStoredPenaltyPoints)
{
    BuildTeamLeague();
    TeamMatch->FTeam1PenaltyPoints = 2;
    TeamMatch->FTeam2PenaltyPointsRubbers = 1;
    TeamMatch->Save();
    const int id = TeamMatch->ID();
    ASSERT_EQ(Value(QStringLiteral("playermatch"), id, QStringLiteral("team1penaltypoints")).toInt(), 2);
    Tr().BeginTransaction();
    TeamMatch->ClearMatch(false, true, false, false, false, false);
    Tr().MatchListType = mltClearDraw;
    Tr().Commit();
    EXPECT_EQ(Value(QStringLiteral("playermatch"), id, QStringLiteral("team1penaltypoints")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("playermatch"), id, QStringLiteral("team2penaltypointsrubbers")).toInt(), 0);
}

// ---- a file made before the team tables

class OlderFileTest : public TeamTablesTest {
  protected:
    // Every row of every table, with the columns of the older file, a line per row.
    QStringList Snapshot(const QMap<QString, QStringList>& columns)
    {
        QStringList rows;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            for (const QStringList& row : Rows(QStringLiteral("select %1 from [%2] order by rowid")
                                                   .arg(it.value().join(QLatin1Char(',')), it.key())))
                rows << it.key() + QLatin1Char('|') + row.join(QLatin1Char('|'));
        return rows;
    }
    QMap<QString, QStringList> Columns()
    {
        QMap<QString, QStringList> columns;
        for (const QString& table : FModule.ADOConnection1.GetTableNames())
            for (const TDBColumnInfo& column : FModule.ADOConnection1.GetColumns(table))
                columns[table] << column.Name;
        return columns;
    }
};

TEST_F(OlderFileTest, OpensGainsTheTeamTablesAndKeepsEveryOtherRow)
{
    // A tournament of persons, written before the team tables existed.
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->Save();
    for (const char* name : {"Adams", "Baker", "Clark"}) {
        TPlayer* p = Person(name, gdMen);
        TEntry* e = FTournament.Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(p);
        e->Save();
    }
    // Opened once, as such a file was: the load adds the default formats a file must have.
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    Exec(QStringLiteral("drop table teamplayer"));
    Exec(QStringLiteral("drop table submatch"));
    Exec(QStringLiteral("drop table eventsubmatch"));
    Exec(QStringLiteral("alter table player drop column playertype"));
    const QMap<QString, QStringList> columns = Columns();
    ASSERT_FALSE(columns.contains(QStringLiteral("submatch")));
    const auto before = Snapshot(columns);
    FModule.Close();
    FTournament.Clear();

    // The first attempt meets the missing column and tells the caller to upgrade, showing nothing.
    FModule.Open();
    EXPECT_EQ(FModule.OpenTournament(1), -1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    FModule.Close();
    TDBStructure structure;
    structure.LoadFromFile(build_paths::GeneratedDataDir() + QStringLiteral("/zj.vds"));
    structure.UpdateMDB(FFile, DatabasePassword());
    FModule.Open();
    for (const char* table : {"teamplayer", "submatch", "eventsubmatch"})
        EXPECT_TRUE(FModule.ADOConnection1.TableExists(QLatin1String(table))) << table;
    EXPECT_EQ(Count(QStringLiteral("player where playertype is not null")), 0);
    EXPECT_EQ(Lines(Snapshot(columns)), Lines(before));

    // The second attempt is handed an empty model again, and reads every person as a person.
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(2), 0);
    EXPECT_EQ(FTournament.Players->Count(), 3);
    EXPECT_EQ(FTournament.Teams->Count(), 0);
    EXPECT_EQ(FTournament.Entries->Count(), 3);
    EXPECT_EQ(Lines(Snapshot(columns)), Lines(before)) << "loading changes no row";
}

} // namespace

TEST_F(OlderFileTest, GainsTheLeagueScoringTablesAndThePenaltyAndSortColumnsOnItsUpgrade)
{
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("Team League");
    event->Save();
    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(1), 0);
    Exec(QStringLiteral("drop table leaguescoringformatitem"));
    Exec(QStringLiteral("drop table leaguescoringformat"));
    for (const char* column : {"leaguescoringformat", "sortorder"})
        Exec(QStringLiteral("alter table event drop column %1").arg(QLatin1String(column)));
    for (const char* column : {"team1penaltypoints", "team2penaltypoints", "team1penaltypointsrubbers",
                               "team2penaltypointsrubbers"})
        Exec(QStringLiteral("alter table playermatch drop column %1").arg(QLatin1String(column)));
    const QMap<QString, QStringList> columns = Columns();
    const auto before = Snapshot(columns);
    FModule.Close();
    FTournament.Clear();

    FModule.Open();
    EXPECT_EQ(FModule.OpenTournament(1), -1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    FModule.Close();
    TDBStructure structure;
    structure.LoadFromFile(build_paths::GeneratedDataDir() + QStringLiteral("/zj.vds"));
    structure.UpdateMDB(FFile, DatabasePassword());
    FModule.Open();
    const QMap<QString, QStringList> upgraded = Columns();
    for (const char* table : {"leaguescoringformat", "leaguescoringformatitem"})
        EXPECT_TRUE(upgraded.contains(QLatin1String(table))) << table;
    EXPECT_TRUE(upgraded[QStringLiteral("event")].contains(QStringLiteral("leaguescoringformat")));
    EXPECT_TRUE(upgraded[QStringLiteral("event")].contains(QStringLiteral("sortorder")));
    EXPECT_TRUE(upgraded[QStringLiteral("playermatch")].contains(QStringLiteral("team2penaltypointsrubbers")));
    EXPECT_EQ(Lines(Snapshot(columns)), Lines(before));

    FTournament.Clear();
    ASSERT_EQ(FModule.OpenTournament(2), 0);
    ASSERT_EQ(FTournament.Events->Count(), 1);
    EXPECT_EQ(FTournament.Events->GetItem(0)->FLeagueScoringFormat, nullptr);
    EXPECT_EQ(FTournament.Events->GetItem(0)->FSortOrder, 0);
    EXPECT_EQ(FTournament.LeagueScoringFormats->Count(), 0);
}
