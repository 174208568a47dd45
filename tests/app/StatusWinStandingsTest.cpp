// A judo pool of four whose results the referee enters in the match dialog: a contest won by hansoku-make or
// withdrawal (ResY, ResN, DisY, DisN) with nothing on the board counts as won by ippon, so the judoka who won it
// goes ahead of one level on wins who won his by waza-ari. The standings dialog lists them so, and the pool's
// cells show how the contest was won.
#include "app/window/Main.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/roundrobin/Standings.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ScoreEntryWindow.h"
#include "tests/support/ModalDialog.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/matches/MatchesView.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <optional>

namespace {

const char* const Judoka[] = {"Abe", "Baker", "Cole", "Dunn"};

// One contest between two lines of the pool as the referee enters it: the winner's score (judo's one set,
// 10 ippon, 7 waza-ari, 5 yuko; 0 for none) and the status it was won by.
struct TContest {
    int Winner; // line
    int Loser;  // line
    int Points;
    int Status = ssNormal;
};

class StatusWinStandingsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        FEdition.emplace(0);
        TFileWindowTest::SetUp();
        const QString file = MakeFile(
            QStringLiteral("pool.zj"), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(spJudo)),
             QStringLiteral("insert into Settings (name, Value) values ('PointsType', '%1')").arg(int(ptJudo)),
             QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                            "values (1, 'Judo', 1, 1, 10, 0, 0)")});
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.FPointsType, ptJudo);

        TStage* main =
            MakeSinglesDraw(FTournament, QStringLiteral("-60 kg"), QStringLiteral("Pool"), dcRoundRobin, 4, Judoka, 5)
                .Main;
        ASSERT_EQ(main->FDrawList->Count(), 1);
        FPool = main->FDrawList->GetDraw(0);
        ASSERT_TRUE(FPool->IsRoundRobin());
        ASSERT_EQ(FPool->FDrawSize, 4);
        // The judoka on the pool's lines in the order they entered, as Select Entry puts them.
        for (int line = 1; line <= 4; ++line) {
            TMatch* row = FPool->EntryMatchByLineNr(line);
            ASSERT_NE(row, nullptr) << line;
            if (!row->FEntry)
                row->PlaceParticipant(main->FStageEntryList->Get(line - 1)->FEntry, nullptr);
            ASSERT_NE(row->FEntry, nullptr) << line;
        }
        Window->Views().EventTrees().ShowEvents();
    }

    // The pool's match between the two lines.
    TMatch* Contest(int line1, int line2) const
    {
        const TMatch* a = FPool->EntryMatchByLineNr(line1);
        const TMatch* b = FPool->EntryMatchByLineNr(line2);
        for (TMatch* m : *FPool->FMatches)
            if (m->IsMatch() && ((m->FSource1 == a && m->FSource2 == b) || (m->FSource1 == b && m->FSource2 == a)))
                return m;
        return nullptr;
    }

    // The contest entered in the match dialog from the Matches view: the status, the winner's points, the winner,
    // OK; the dialog must close.
    void Enter(const TContest& contest)
    {
        TMatch* m = Contest(contest.Winner, contest.Loser);
        ASSERT_NE(m, nullptr);
        const int winner = m->FSource1 == FPool->EntryMatchByLineNr(contest.Winner) ? wnSide1 : wnSide2;
        TMatchesView& matches = Window->Views().MatchesView();
        matches.ShowMatch(m);
        ASSERT_EQ(matches.SelectedMatchOfActiveList(), m);
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        bool closed = false;
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("MatchPropertiesLV")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                const int status = dialog->cbScoreStatus->findData(contest.Status);
                ASSERT_GE(status, 0) << "the judo dialog offers no status " << contest.Status;
                dialog->cbScoreStatus->setCurrentIndex(status);
                dialog->ScoreEditBox1->Score.Set(1, winner, contest.Points);
                dialog->ScoreEditBox1->Score.Set(1, 3 - winner, 0);
                (winner == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2)->click();
                dialog->btnOK->click();
                closed = !dialog->isVisible();
                if (!closed)
                    dialog->reject();
            }));
        ASSERT_TRUE(closed) << FPrompter->Messages.join('|').toStdString();
        ASSERT_EQ(m->FWinner, winner);
        ASSERT_EQ(m->FScoreStatus, contest.Status);
    }

    // The standings dialog's list: each line's judoka with his rank, top first.
    QStringList Standings()
    {
        QStringList rows;
        const bool opened = WithModalDialog(
            "frmStandings",
            [&] { EXPECT_TRUE(Launch<TStandingsLauncher>(StandingsLauncherName(), Window.get(), FPool)); },
            [&](QDialog* dialog) {
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvStandings"));
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QString team = list->topLevelItem(i)->text(0);
                    QString name;
                    for (const char* judoka : Judoka)
                        if (team.contains(QLatin1String(judoka)))
                            name = QLatin1String(judoka);
                    rows << QStringLiteral("%1 %2").arg(list->topLevelItem(i)->text(2), name);
                }
                dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            });
        EXPECT_TRUE(opened);
        return rows;
    }

    // The judoka on the line.
    QString Name(int line) const { return FPool->EntryMatchByLineNr(line)->FEntry->FPlayer1->FName; }

    std::optional<ScopedEdition> FEdition;
    TDraw* FPool = nullptr;
};

TEST_F(StatusWinStandingsTest, AStatusWinCountsAsIpponAndShowsHowItWasWon)
{
    // Lines 1 and 2 win two contests each, lines 3 and 4 one each. Line 2 beat line 1, but judo ranks by the
    // points of the wins first: line 1's status win over line 4 and waza-ari over line 3 are 17 points against
    // line 2's two waza-ari, 14. Without the status win's ippon line 1 had 7 and came second.
    for (const TContest& contest :
         {TContest{1, 3, 7}, TContest{2, 1, 7}, TContest{2, 4, 7}, TContest{3, 2, 10}, TContest{4, 3, 5}})
        Enter(contest);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList expected = {QStringLiteral("1 ") + Name(1), QStringLiteral("2 ") + Name(2),
                                  QStringLiteral("3 ") + Name(3), QStringLiteral("4 ") + Name(4)};
    TMatch* statusWin = Contest(1, 4);
    ASSERT_NE(statusWin, nullptr);
    const bool lineOneIsSide1 = statusWin->FSource1 == FPool->EntryMatchByLineNr(1);
    for (const int status : {ssDisY, ssDisN, ssResY, ssResN}) {
        const QString word = ScoreStatusName(status);
        SCOPED_TRACE(word.toStdString());
        Enter({1, 4, 0, status});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Standings(), expected);
        const TEntryStats* one = FPool->EntryMatchByLineNr(1)->FEntryStats.get();
        const TEntryStats* four = FPool->EntryMatchByLineNr(4)->FEntryStats.get();
        EXPECT_EQ(one->FGamesFor, 17);
        EXPECT_EQ(one->FMatchesWon, 2);
        EXPECT_EQ(four->FGamesFor, 5);
        EXPECT_EQ(four->FMatchesLost, 2);
        // The pool's two cells of the contest: the winner's says how he won, the loser's how he lost.
        const TMatch* mirror = statusWin->GetReverseMatch();
        ASSERT_NE(mirror, nullptr);
        const QString won = word + QStringLiteral(" Won");
        const QString lost = word + QStringLiteral(" Lost");
        EXPECT_TRUE(statusWin->ScoreLine(false, 0).endsWith(lineOneIsSide1 ? won : lost))
            << statusWin->ScoreLine(false, 0).toStdString();
        EXPECT_TRUE(mirror->ScoreLine(false, 0).endsWith(lineOneIsSide1 ? lost : won))
            << mirror->ScoreLine(false, 0).toStdString();
    }

    // A waza-ari in place of the status win is worth less than line 2's two: line 2 goes first.
    Enter({1, 4, 7});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Standings(), (QStringList{QStringLiteral("1 ") + Name(2), QStringLiteral("2 ") + Name(1),
                                        QStringLiteral("3 ") + Name(3), QStringLiteral("4 ") + Name(4)}));
}

} // namespace
