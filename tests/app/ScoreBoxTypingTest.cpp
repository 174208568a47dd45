// The match dialog as a referee drives it with the keyboard and the mouse: the keys go to whatever has the
// keyboard, as typed, without a pause, and OK is clicked with the mouse, so that the score box loses the
// keyboard before OK acts. A winner picked with F4 to F7 stays picked when the score box is left, and OK then
// asks, refuses or stores as Enter does; the games typed with Tab between the cells are the games stored, in
// every sport and in the general and the federation editions.
#include "tests/app/ScoreEntryWindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

const char* const TypingSurnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner", "Hale",
                                "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",  "Nash",   "Oakes",  "Price"};

// How OK is given: a mouse click on the button, or Enter in the score box.
enum class TOkWay { Click, Enter };

const char* OkWayName(TOkWay ok)
{
    return ok == TOkWay::Click ? "OK clicked" : "Enter";
}

} // namespace

class ScoreBoxTypingTest : public TScoreEntryWindowTest {
  protected:
    // A new file of the sport and format in a window of the edition, with a knock-out of 16 made by the
    // program's draw making, nothing played.
    void OpenNew(int edition, TSport sport, const TFileScoring& format)
    {
        ASSERT_NO_FATAL_FAILURE(OpenScoringFile("typing", edition, sport, format));
        const TSinglesDraw made = MakeSinglesDraw(FTournament, QStringLiteral("Singles"), QStringLiteral("Format"),
                                                  dcElimination, 16, TypingSurnames, 7);
        TStage* stage = made.Main;
        ASSERT_EQ(stage->FDrawList->Count(), 1);
        const TDraw* draw = stage->FDrawList->GetDraw(0);
        FFirstRound.clear();
        FSecondRound.clear();
        for (TMatch* m : *draw->FMatches) {
            if (!m->IsMatch() || !m->FSource1)
                continue;
            const bool firstRound = !m->FSource1->FSource1 && !m->FSource2->FSource1;
            const bool secondRound = !firstRound && m->FSource1->FSource1 && !m->FSource1->FSource1->FSource1;
            if (firstRound)
                FFirstRound.push_back(m);
            else if (secondRound)
                FSecondRound.push_back(m);
        }
        const auto byPlanning = [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; };
        std::sort(FFirstRound.begin(), FFirstRound.end(), byPlanning);
        std::sort(FSecondRound.begin(), FSecondRound.end(), byPlanning);
        ASSERT_EQ(FFirstRound.size(), 8u);
        ASSERT_EQ(FSecondRound.size(), 4u);
        // The file read again, as the program reads a draw it made.
        std::vector<int> first, second;
        for (const TMatch* m : FFirstRound)
            first.push_back(m->ID());
        for (const TMatch* m : FSecondRound)
            second.push_back(m->ID());
        ASSERT_NO_FATAL_FAILURE(ReadFileAgain());
        FFirstRound.clear();
        FSecondRound.clear();
        for (int id : first)
            FFirstRound.push_back(FTournament.Matches->ItemByID(id));
        for (int id : second)
            FSecondRound.push_back(FTournament.Matches->ItemByID(id));
    }

    static void GiveOk(TfrmMatchProperties* dialog, TOkWay ok)
    {
        if (ok == TOkWay::Click)
            ClickOk(dialog);
        else
            PressKey(Qt::Key_Return);
    }

    // The match's sets as the file holds them, "7-6(5) 6-4", with its winner.
    QString Stored(const TMatch* m) const
    {
        const QStringList values = MatchColumns(
            m, 7,
            {QStringLiteral("team1set%1"), QStringLiteral("team2set%1"), QStringLiteral("ifnull(set%1tiebreak, -1)")},
            {QStringLiteral("ifnull(winner, 0)")});
        if (values.isEmpty())
            return QStringLiteral("no row");
        QStringList sets;
        for (int set = 0; set < 7; ++set) {
            const int a = values[set * 3].toInt();
            const int b = values[set * 3 + 1].toInt();
            const int points = values[set * 3 + 2].toInt();
            if (a == 0 && b == 0)
                continue;
            sets << QStringLiteral("%1-%2").arg(a).arg(b) + (points >= 0 ? QStringLiteral("(%1)").arg(points) : QString());
        }
        return sets.join(QLatin1Char(' ')) + QStringLiteral(" winner %1").arg(values.last());
    }

    // A second-round match neither of whose first-round matches is decided: neither of its players is known.
    TMatch* UndecidedSecondRound() const
    {
        for (TMatch* m : FSecondRound)
            if (m->FSource1->FWinner == wnNone && m->FSource2->FWinner == wnNone)
                return m;
        return nullptr;
    }

    QStringList FileRows() const { return TableRows(FFile, {"playermatch", "entry", "stageentry"}); }

    std::vector<TMatch*> FFirstRound;
    std::vector<TMatch*> FSecondRound;
};

// A winner picked with a key and no score: OK clicked with the mouse asks about the missing score as Enter does,
// and Yes stores the winner; a key that contradicts the typed score, and a winner picked for a match whose
// players are not known yet, are refused: the dialog stays open and the file is left as it was.
TEST_F(ScoreBoxTypingTest, AWinnerPickedByKeySurvivesLeavingTheScoreBox)
{
    OpenNew(0, spTennis, {3, 6, 0, 0});
    if (HasFatalFailure())
        return;
    const struct {
        const char* what;
        bool playersKnown;
        const char* keys; // typed before the winner key
        Qt::Key winnerKey;
        QString asked;
        bool refused;
        const char* stored;
    } cases[] = {
        {"F5, no score", true, "", Qt::Key_F5, "You selected a winner without entering a score.", false, " winner 1"},
        {"F6, no score", true, "", Qt::Key_F6, "You selected a winner without entering a score.", false, " winner 2"},
        {"6-3 6-3 typed, then F6", true, "6\t3\t6\t3", Qt::Key_F6,
         "Please check the selected winner: the score gives the match to", true, nullptr},
        {"F6 while the players are not known", false, "", Qt::Key_F6, "not both of its players are known", true,
         nullptr},
    };
    size_t nextFirstRound = 0;
    for (TOkWay ok : {TOkWay::Click, TOkWay::Enter})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + OkWayName(ok));
            TMatch* m = c.playersKnown ? FFirstRound.at(nextFirstRound++) : UndecidedSecondRound();
            ASSERT_NE(m, nullptr);
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            const QStringList before = FileRows();
            bool stayedOpen = false;
            ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                TypeKeys(QString::fromLatin1(c.keys));
                PressKey(c.winnerKey);
                const QRadioButton* picked = c.winnerKey == Qt::Key_F5 ? dialog->rbTeam1 : dialog->rbTeam2;
                ASSERT_TRUE(picked->isChecked());
                GiveOk(dialog, ok);
                EXPECT_TRUE(picked->isChecked()) << "the winner picked by key was lost";
                stayedOpen = dialog->isVisible();
            }));
            ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
            EXPECT_TRUE(FPrompter->Messages.front().contains(c.asked)) << FPrompter->Messages.front().toStdString();
            EXPECT_EQ(FPrompter->Types.front(), c.refused ? TMsgDlgType::mtError : TMsgDlgType::mtWarning);
            EXPECT_EQ(stayedOpen, c.refused);
            if (c.refused)
                EXPECT_TRUE(FileRows() == before) << "a refused result changed the file";
            else
                EXPECT_EQ(Stored(m), QString::fromLatin1(c.stored));
        }
}

// Scores typed at full speed with Tab between the cells, OK clicked with the mouse: the file holds the games as
// typed and the winner they give, in every sport, in the general and in the federation editions.
TEST_F(ScoreBoxTypingTest, TheGamesTypedWithTabAreTheGamesStored)
{
    const struct {
        const char* what;
        int edition;
        TSport sport;
        TFileScoring format;
        std::vector<std::pair<const char*, const char*>> typed; // keys, stored
    } groups[] = {
        {"tennis",
         0,
         spTennis,
         {3, 6, 0, 0},
         {{"6\t3\t6\t3", "6-3 6-3 winner 1"},
          {"7\t5\t6\t4", "7-5 6-4 winner 1"},
          {"6\t1\t6\t2", "6-1 6-2 winner 1"},
          {"3\t6\t4\t6", "3-6 4-6 winner 2"},
          {"7\t6\t5\t6\t4", "7-6(5) 6-4 winner 1"},
          {"6\t4\t3\t6\t7\t5", "6-4 3-6 7-5 winner 1"}}},
        {"tennis in the juniors edition",
         2,
         spTennis,
         {3, 6, 0, 0},
         {{"6\t3\t6\t3", "6-3 6-3 winner 1"},
          {"7\t5\t6\t4", "7-5 6-4 winner 1"},
          {"6\t1\t6\t2", "6-1 6-2 winner 1"},
          {"6\t7\t3\t4\t6", "6-7(3) 4-6 winner 2"}}},
        {"tennis with a match tie-break in the juniors edition",
         2,
         spTennis,
         {3, 6, 0, 101},
         {{"6\t4\t3\t6\t10\t8", "6-4 3-6 10-8 winner 1"}, {"6\t3\t6\t3", "6-3 6-3 winner 1"}}},
        {"tennis in the seniors edition", 6, spTennis, {3, 6, 0, 0}, {{"6\t3\t6\t3", "6-3 6-3 winner 1"},
                                                                      {"7\t5\t6\t4", "7-5 6-4 winner 1"}}},
        {"padel", 0, spPadel, {3, 6, 0, 0}, {{"6\t2\t6\t4", "6-2 6-4 winner 1"}}},
        {"badminton", 0, spBadminton, {3, 21, 0, 0}, {{"21\t15\t21\t18", "21-15 21-18 winner 1"},
                                                      {"19\t21\t21\t23", "19-21 21-23 winner 2"}}},
        {"table tennis",
         0,
         spTableTennis,
         {5, 11, 0, 0},
         {{"11\t7\t11\t9\t11\t5", "11-7 11-9 11-5 winner 1"}, {"12\t10\t8\t11\t11\t3\t11\t6", "12-10 8-11 11-3 11-6 winner 1"}}},
        {"squash", 0, spSquash, {5, 11, 0, 0}, {{"11\t4\t11\t9\t11\t7", "11-4 11-9 11-7 winner 1"}}},
        {"pickleball", 0, spPickleball, {3, 11, 1601, 1601}, {{"11\t6\t11\t8", "11-6 11-8 winner 1"}}},
        {"volleyball", 0, spVolleyball, {3, 25, 1102, 1102}, {{"25\t20\t25\t23", "25-20 25-23 winner 1"}}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.what);
        OpenNew(group.edition, group.sport, group.format);
        if (HasFatalFailure())
            return;
        ASSERT_LE(group.typed.size(), FFirstRound.size());
        size_t next = 0;
        for (const auto& [keys, stored] : group.typed) {
            SCOPED_TRACE(QString::fromLatin1(keys).replace(QLatin1Char('\t'), QLatin1String(" Tab ")).toStdString());
            TMatch* m = FFirstRound.at(next++);
            FPrompter->Messages.clear();
            ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                TypeKeys(QString::fromLatin1(keys));
                GiveOk(dialog, TOkWay::Click);
                EXPECT_FALSE(dialog->isVisible());
            }));
            EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
            EXPECT_EQ(Stored(m), QString::fromLatin1(stored));
        }
    }
}

