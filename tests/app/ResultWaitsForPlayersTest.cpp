// A result for a match whose players are not both known yet, for a bye, or for a double elimination's deciding
// match that the final made needless. On files the program's draw making made, every road of the window that
// writes a result (the match dialog from the Matches view, the draw sheet and the order of play, Round Robin
// Results, Clear Match and the Delete key on the draw sheet) refuses it with an error that says why (and which
// matches to decide first), keeps the match dialog open and leaves the file as it was, and Process Score of the
// live score's finished matches keeps such a result with the client; after each road no match of the file is
// decided for a side that holds nobody. The match dialog offers no bye as the winner, neither by its radio nor
// by its key; the results that may go in still do.
#include "app/matches/FinishedMatches.h"
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "controls/OrvaneOrderOfPlay.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/DrawMakerEngine.h"
#include "draws/DrawWizard.h"
#include "draws/MakeAllDraws.h"
#include "model/OrvaneTournament.h"
#include "network/ZJLivescore.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/DrawSheetClick.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/StageEntries.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/matches/MatchesView.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KDay = 46143;

const char* const Surnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner", "Hale",
                                "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",  "Nash",   "Oakes",  "Price",
                                "Quinn",  "Reed",   "Shaw",   "Tate",   "Upton", "Vance",  "Walsh",  "Young"};

// The match a road is taken on, as the draw the program made holds it.
enum class TTarget {
    FirstRound,     // both lines hold a player
    SecondRound,    // both sides are first-round matches not yet decided
    LosersRow,      // both sides are the loser rows of first-round matches not yet decided (a compass's West)
    ByeMatch,       // a player beside an empty line of a knock-out
    DecidingMatch,  // a double elimination's deciding match, which the final made needless
    EmptyLineMatch, // a group's match against its empty line
};

enum class TWay { DialogFromMatches, DialogFromDraw, DialogFromOOP, ClearMatch, DeleteKey, RoundRobinResults };

// What the dialog is given before OK: 6-3 6-4 for the side, a walkover for it, no winner, or nothing.
enum class TResult { Score, Walkover, Unknown, Unchanged };

struct TRoad {
    const char* Name;
    TTarget Target;
    TWay Way;
    TResult Result;
    bool Refused;
};

class ResultWaitsForPlayersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A new file of the sport in a window of the general edition, with a singles event whose draw-format item
    // has the composition; the item is handed to `configure` before it is saved.
    TStage* OpenNew(TSport sport, int composition, const std::function<void(TDrawFormatItem*)>& configure = {})
    {
        Window.reset();
        FEdition.emplace(0);
        Window = std::make_unique<TfrmMain>();
        FFile =
            MakeFile(QStringLiteral("waits.zj"), TfrmMain::CurrentStructureVersion, OneDayFileStatements(sport, KDay));
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        EXPECT_TRUE(FTournament.Active());
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Singles");
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        FFormat = FTournament.DrawFormats->Add();
        FFormat->FName = QStringLiteral("Format");
        FFormat->Save();
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->FDrawComposition = composition;
        item->FMaxEntries = 64;
        item->SetStageType(stMainDraw);
        item->SetDrawFormat(FFormat);
        if (configure)
            configure(item);
        item->Save();
        return event->FStages->ItemByStageType(stMainDraw);
    }

    void AddPlayers(TStage* stage, int count) { AddStageEntries(FTournament, stage, count, 1, Surnames, FPlayers); }

    // The stage's draws, as the program's draw making and lottery make them; the first that holds the target.
    TDraw* MakeDraw(TStage* stage, TTarget target)
    {
        ScopedRandomSeed seed(7);
        TStageDrawMaker maker(stage);
        maker.Calculate(FFormat, nullptr);
        maker.Execute();
        for (int i = 0; i < stage->FDrawList->Count(); ++i)
            if (TDraw* draw = stage->FDrawList->GetDraw(i); Find(draw, target))
                return draw;
        return nullptr;
    }

    // The side wins 6-3 6-3, as the match dialog stores a result.
    static void Play(TMatch* m, int winner = wnSide1)
    {
        for (int set = 1; set <= 2; ++set) {
            m->SetScores(set, 1, winner == wnSide1 ? 6 : 3);
            m->SetScores(set, 2, winner == wnSide1 ? 3 : 6);
        }
        m->SetWinner(winner);
        m->ProcessWinner();
    }

    static bool IsLine(const TMatch* row) { return !row->FSource1; }
    // A match between two lines that hold players.
    static bool IsFirstRound(const TMatch* m)
    {
        return m->IsMatch() && !m->IsLoser() && IsLine(m->FSource1) && IsLine(m->FSource2) &&
               SoundnessHoldsSomeone(m->FSource1) && SoundnessHoldsSomeone(m->FSource2);
    }

    // The first match of the draw, by its planning, that the target names.
    static TMatch* Find(const TDraw* draw, TTarget target)
    {
        std::vector<TMatch*> rows(draw->FMatches->begin(), draw->FMatches->end());
        std::sort(rows.begin(), rows.end(),
                  [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; });
        const auto undecidedFirstRound = [](const TMatch* m) { return IsFirstRound(m) && m->FWinner == wnNone; };
        for (TMatch* m : rows) {
            if (!m->IsMatch() || m->IsLoser())
                continue;
            const TMatch* s1 = m->FSource1;
            const TMatch* s2 = m->FSource2;
            switch (target) {
            case TTarget::FirstRound:
                if (IsFirstRound(m))
                    return m;
                break;
            case TTarget::SecondRound:
                if (undecidedFirstRound(s1) && undecidedFirstRound(s2))
                    return m;
                break;
            case TTarget::LosersRow:
                if (s1->IsLoser() && s2->IsLoser() && undecidedFirstRound(s1->GetReverseMatch()) &&
                    undecidedFirstRound(s2->GetReverseMatch()))
                    return m;
                break;
            case TTarget::ByeMatch:
                if (!draw->IsRoundRobin() && IsLine(s1) && IsLine(s2) && SoundnessHoldsSomeone(s1) != SoundnessHoldsSomeone(s2))
                    return m;
                break;
            case TTarget::DecidingMatch:
                if (draw->FDrawType == dtDoubleElimination && m->FPlanning == 1001)
                    return m;
                break;
            case TTarget::EmptyLineMatch:
                if (draw->IsRoundRobin() && SoundnessHoldsSomeone(s1) != SoundnessHoldsSomeone(s2))
                    return m;
                break;
            }
        }
        return nullptr;
    }

    // The targets' matches on the court, an hour apart from 10:00, so that the Matches view lists them as
    // scheduled and the order of play holds them; then the file is read again, as the program reads it.
    void ScheduleAndReopen(const TDraw* draw, std::initializer_list<TTarget> targets)
    {
        int hour = 10;
        for (TTarget target : targets) {
            TMatch* m = Find(draw, target);
            ASSERT_NE(m, nullptr) << "the draw has no such match";
            FTargets.push_back({target, m->ID()});
            m->SetPlayTime(KDay + hour++ / 24.0);
            m->SetCourt(FTournament.Courts->ItemByID(1));
            m->Save();
        }
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ExpectNoByeDecides("as made");
    }

    TMatch* Target(TTarget target) const
    {
        for (const auto& [kind, id] : FTargets)
            if (kind == target)
                return FTournament.Matches->ItemByID(id);
        return nullptr;
    }

    // The rows of the file that a refused result must leave alone.
    QStringList FileRows() const { return TableRows(FFile, {"playermatch", "entry", "link", "stageentry"}); }

    // No match of the file is decided for a side that holds nobody (the undecided matches' "Bye" winner).
    void ExpectNoByeDecides(const char* step)
    {
        const QStringList wrong = Rows(FFile, DecidedForNobodyInFile());
        EXPECT_TRUE(wrong.isEmpty()) << step << ": decided for nobody, match|planning|winner: "
                                     << wrong.join(QLatin1Char(' ')).toStdString();
    }

    // The side that holds a player in a match against a bye or an empty line, else side 1.
    static int PlayerSide(const TMatch* m)
    {
        return SoundnessHoldsSomeone(m->FSource1) || !SoundnessHoldsSomeone(m->FSource2) ? wnSide1 : wnSide2;
    }

    // The surnames of the players a row holds, or of those on the lines of the match it is (or is the loser
    // row of).
    static QStringList PlayerNames(const TMatch* row)
    {
        if (row->IsLoser())
            row = row->GetReverseMatch();
        if (row->FEntry)
            return {row->FEntry->FPlayer1->FName};
        if (!row->FSource1)
            return {};
        return PlayerNames(row->FSource1) + PlayerNames(row->FSource2);
    }

    // The refusal says why for the target: the matches to decide first by their numbers and players, the player
    // a bye faces, or the final that decided the draw.
    static void ExpectReason(const QString& message, TTarget target, const TMatch* m)
    {
        QStringList needed;
        switch (target) {
        case TTarget::SecondRound:
        case TTarget::LosersRow:
            needed << QStringLiteral("not both of its players are known") << QStringLiteral("Decide first");
            for (const TMatch* side : {m->FSource1, m->FSource2}) {
                const TMatch* first = side->IsLoser() ? side->GetReverseMatch() : side;
                if (first->FWinner == wnNone)
                    needed << first->MatchNrStr() + QLatin1Char(':') << PlayerNames(first);
            }
            break;
        case TTarget::EmptyLineMatch:
            needed << QStringLiteral("not both of its players are known") << QStringLiteral("empty line");
            break;
        case TTarget::ByeMatch:
            needed << QStringLiteral("a bye cannot win")
                   << PlayerNames(PlayerSide(m) == wnSide1 ? m->FSource1 : m->FSource2);
            break;
        case TTarget::DecidingMatch:
            needed << QStringLiteral("won the final") << PlayerNames(m->FSource1);
            break;
        case TTarget::FirstRound:
            break;
        }
        for (const QString& part : needed)
            EXPECT_TRUE(message.contains(part)) << "no \"" << part.toStdString() << "\" in: " << message.toStdString();
    }

    TOrvaneDraw* ShowOnSheet(TMatch* m)
    {
        Window->Views().ShowMatchInDraw(m);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        EXPECT_TRUE(view && view->SelectedMatch() == m);
        if (view)
            view->Change();
        return view;
    }

    // The dialog given the result, OK; whether it stayed open (the test then cancels it).
    static bool Enter(TfrmMatchProperties* dialog, TResult result, int side)
    {
        QRadioButton* winner = side == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2;
        switch (result) {
        case TResult::Score:
            for (int set = 1; set <= 2; ++set) {
                dialog->ScoreEditBox1->Score.Set(set, side, 6);
                dialog->ScoreEditBox1->Score.Set(set, 3 - side, 2 + set);
            }
            winner->click();
            break;
        case TResult::Walkover:
            dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(int(ssWalkover)));
            winner->click();
            break;
        case TResult::Unknown:
            dialog->rbUnknown->click();
            break;
        case TResult::Unchanged:
            break;
        }
        dialog->btnOK->click();
        return dialog->isVisible();
    }

    // Takes the road; false when its command, view or dialog was not there.
    bool Take(const TRoad& road, TMatch* target)
    {
        const int side = PlayerSide(target);
        std::optional<bool> stayedOpen;
        const auto inDialog = [&](const char* command) {
            const bool opened = WithModalDialog(
                "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action(QLatin1String(command))->Execute()); },
                [&](QDialog* d) { stayedOpen = Enter(static_cast<TfrmMatchProperties*>(d), road.Result, side); });
            if (stayedOpen)
                EXPECT_EQ(*stayedOpen, road.Refused) << "the dialog stays open only on a refusal";
            return opened;
        };
        switch (road.Way) {
        case TWay::DialogFromMatches:
            Window->Views().MatchesView().ShowMatch(target);
            return inDialog("MatchPropertiesLV");
        case TWay::DialogFromDraw:
            return ShowOnSheet(target) && inDialog("DrawMatchProperties");
        case TWay::DialogFromOOP: {
            Window->ShowView(viOrderOfPlay);
            if (!target->FOrderOfPlayItems || target->FOrderOfPlayItems->Count() != 1)
                return false;
            TOrderOfPlayItem* cell = target->FOrderOfPlayItems->Get(0);
            auto* grid = static_cast<TOrvaneOrderOfPlay*>(cell->FOrderOfPlay->FOrvaneOrderOfPlay);
            return grid && grid->SelectOOPItem(cell) && inDialog("OOPDoMatchProperties");
        }
        case TWay::ClearMatch:
            return ShowOnSheet(target) && Window->Action(QStringLiteral("DrawClearMatch"))->Execute();
        case TWay::DeleteKey:
            if (TOrvaneDraw* view = ShowOnSheet(target)) {
                PressKey(view, Qt::Key_Delete);
                return true;
            }
            return false;
        case TWay::RoundRobinResults: {
            if (!ShowOnSheet(target))
                return false;
            bool clicked = false;
            const bool opened = WithModalDialog(
                "frmRoundRobinResults",
                [&] { EXPECT_TRUE(Window->Action(QStringLiteral("actDrawRoundRobinResults"))->Execute()); },
                [&](QDialog* d) {
                    auto* view = d->findChild<TOrvaneDraw*>();
                    ASSERT_NE(view, nullptr);
                    clicked = ClickDrawCell(view, target);
                    d->reject();
                });
            return opened && clicked;
        }
        }
        return false;
    }

    // Each road from the file as the roads before left it: a refused one says why and changes nothing; one that
    // may go in says nothing wrong and stores its result.
    void TakeRoads(std::initializer_list<TRoad> roads)
    {
        for (const TRoad& road : roads) {
            SCOPED_TRACE(road.Name);
            TMatch* target = Target(road.Target);
            ASSERT_NE(target, nullptr);
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            const QStringList before = FileRows();
            ASSERT_TRUE(Take(road, target)) << "the road is not there";
            if (road.Refused) {
                EXPECT_TRUE(FPrompter->Types.size() == 1 && FPrompter->Types.front() == TMsgDlgType::mtError)
                    << FPrompter->Messages.join('|').toStdString();
                ExpectReason(FPrompter->Messages.value(0), road.Target, target);
                EXPECT_TRUE(FileRows() == before) << "the file changed";
            } else {
                for (TMsgDlgType type : FPrompter->Types)
                    EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
                const int stored =
                    Scalar(FFile,
                           QStringLiteral("select ifnull(winner, 0) from playermatch where id = %1").arg(target->ID()))
                        .toInt();
                // The grid gives the match to the side of the cell clicked; the dialog to the side chosen.
                if (road.Way == TWay::RoundRobinResults)
                    EXPECT_TRUE(stored == wnSide1 || stored == wnSide2) << stored;
                else if (road.Result == TResult::Score || road.Result == TResult::Walkover)
                    EXPECT_EQ(stored, PlayerSide(target));
            }
            ExpectNoByeDecides(road.Name);
        }
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    TDrawFormat* FFormat = nullptr;
    int FPlayers = 0;
    std::vector<std::pair<TTarget, int>> FTargets;
};

// A compass of 16 made by lottery, nothing played: a quarter-final between two undecided first-round matches
// and a West row between their losers take no result from any dialog; a first-round match still does.
TEST_F(ResultWaitsForPlayersTest, Compass)
{
    TStage* stage = OpenNew(spTennis, dcCompass);
    AddPlayers(stage, 16);
    TDraw* draw = MakeDraw(stage, TTarget::LosersRow);
    ASSERT_TRUE(draw && draw->FDrawType == dtCompass);
    ScheduleAndReopen(draw, {TTarget::SecondRound, TTarget::LosersRow, TTarget::FirstRound});
    if (HasFatalFailure())
        return;
    TakeRoads({
        {"the Matches view's dialog, 6-3 6-4", TTarget::SecondRound, TWay::DialogFromMatches, TResult::Score, true},
        {"the draw sheet's dialog, 6-3 6-4", TTarget::SecondRound, TWay::DialogFromDraw, TResult::Score, true},
        {"the order of play's dialog, 6-3 6-4", TTarget::SecondRound, TWay::DialogFromOOP, TResult::Score, true},
        {"the draw sheet's dialog on the West row, 6-3 6-4", TTarget::LosersRow, TWay::DialogFromDraw, TResult::Score,
         true},
        {"the Matches view's dialog on the West row, a walkover", TTarget::LosersRow, TWay::DialogFromMatches,
         TResult::Walkover, true},
        {"the draw sheet's dialog on a first-round match, 6-3 6-4", TTarget::FirstRound, TWay::DialogFromDraw,
         TResult::Score, false},
    });
}

// A knock-out of 8, nothing played: a walkover in the second round is refused on every dialog; in the first
// round it goes in.
TEST_F(ResultWaitsForPlayersTest, KnockOutWalkover)
{
    TStage* stage = OpenNew(spTennis, dcElimination);
    AddPlayers(stage, 8);
    TDraw* draw = MakeDraw(stage, TTarget::SecondRound);
    ASSERT_TRUE(draw && draw->FDrawSize == 8);
    ScheduleAndReopen(draw, {TTarget::SecondRound, TTarget::FirstRound});
    if (HasFatalFailure())
        return;
    TakeRoads({
        {"the Matches view's dialog", TTarget::SecondRound, TWay::DialogFromMatches, TResult::Walkover, true},
        {"the draw sheet's dialog", TTarget::SecondRound, TWay::DialogFromDraw, TResult::Walkover, true},
        {"the order of play's dialog", TTarget::SecondRound, TWay::DialogFromOOP, TResult::Walkover, true},
        {"the draw sheet's dialog on a first-round match", TTarget::FirstRound, TWay::DialogFromDraw, TResult::Walkover,
         false},
    });
}

// The live score's finished matches of a knock-out of 8, nothing played: Process Score keeps the second-round
// result with the client and says why, and takes the first-round result in.
TEST_F(ResultWaitsForPlayersTest, FinishedMatchesKeepAResultThatWaits)
{
    TStage* stage = OpenNew(spTennis, dcElimination);
    AddPlayers(stage, 8);
    TDraw* draw = MakeDraw(stage, TTarget::SecondRound);
    ASSERT_TRUE(draw && draw->FDrawSize == 8);
    ScheduleAndReopen(draw, {TTarget::SecondRound});
    if (HasFatalFailure())
        return;
    const TMatch* second = Target(TTarget::SecondRound);
    // A first-round match of the other half: its result leaves both sides of the second-round match waiting.
    const TMatch* first = nullptr;
    for (const TMatch* m : *second->FDraw->FMatches)
        if (IsFirstRound(m) && m != second->FSource1 && m != second->FSource2)
            first = m;
    ASSERT_NE(first, nullptr);
    auto owned = std::make_unique<TZJLivescore>(spTennis);
    TZJLivescore* client = owned.get();
    Window->SetLiveScoreClient(std::move(owned));
    for (const TMatch* m : {second, first}) {
        // Side 1 wins 6-3 6-4: each game of the first live set is a set of the match.
        ZJLivescore::TMatch* live = client->FinishedMatches().Add();
        live->FID = m->ID();
        live->FWinner = wnSide1;
        ZJCommon::TSet* set = live->FSets.Add();
        for (int games : {3, 4}) {
            ZJCommon::TScore* score = set->FGames.Add()->FScores.Add();
            score->FTeam1Score = 6;
            score->FTeam2Score = games;
        }
    }
    const QString secondBefore =
        Rows(FFile, QStringLiteral("select * from playermatch where id = %1").arg(second->ID())).value(0);
    FPrompter->Messages.clear();
    FPrompter->Types.clear();
    Window->Action(QStringLiteral("ExtraFinishedMatches"))->setVisible(true);
    const bool shown = WithModalDialog(
        "frmFinishedMatches", [&] { Window->Action(QStringLiteral("ExtraFinishedMatches"))->Execute(); },
        [&](QDialog* d) {
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("lvMatches"));
            ASSERT_TRUE(list && list->topLevelItemCount() == 2);
            d->findChild<QPushButton*>(QStringLiteral("btnProcessScore"))->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Rows(FFile, QStringLiteral("select * from playermatch where id = %1").arg(second->ID())).value(0),
              secondBefore);
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select winner from playermatch where id = %1").arg(first->ID())).toInt(),
              int(wnSide1));
    ASSERT_EQ(client->FinishedMatches().Count(), 1);
    EXPECT_EQ(client->FinishedMatches()[0]->FID, second->ID());
    ASSERT_EQ(FPrompter->Types, std::vector<TMsgDlgType>{TMsgDlgType::mtWarning})
        << FPrompter->Messages.join('|').toStdString();
    ExpectReason(FPrompter->Messages.value(0), TTarget::SecondRound, second);
    ExpectNoByeDecides("after Process Score");
}

// A knock-out of 4 with three players: the bye gave its match to the player beside it. The dialog offers the
// bye's side as winner neither by its radio nor by its key; a walkover or a score for the player is refused;
// OK on the bye's own result goes in.
TEST_F(ResultWaitsForPlayersTest, ByeOnlyLoses)
{
    TStage* stage = OpenNew(spTennis, dcElimination);
    AddPlayers(stage, 3);
    TDraw* draw = MakeDraw(stage, TTarget::ByeMatch);
    ASSERT_TRUE(draw && draw->FDrawSize == 4);
    ScheduleAndReopen(draw, {TTarget::ByeMatch});
    if (HasFatalFailure())
        return;
    TMatch* byeMatch = Target(TTarget::ByeMatch);
    const int player = PlayerSide(byeMatch);
    ASSERT_EQ(byeMatch->FWinner, player) << "the bye decided the match";

    ASSERT_TRUE(ShowOnSheet(byeMatch));
    ASSERT_TRUE(WithModalDialog(
        "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmMatchProperties*>(d);
            QRadioButton* byeRadio = player == wnSide1 ? dialog->rbTeam2 : dialog->rbTeam1;
            QRadioButton* playerRadio = player == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2;
            EXPECT_FALSE(byeRadio->isEnabled());
            EXPECT_TRUE(playerRadio->isEnabled());
            EXPECT_TRUE(playerRadio->isChecked());
            // F5 chooses side 1, F6 side 2: the bye's key leaves the player the winner.
            EXPECT_FALSE(dialog->FormKeyDown(player == wnSide1 ? Qt::Key_F6 : Qt::Key_F5));
            EXPECT_TRUE(playerRadio->isChecked());
            // Not even with a status that lets the other winners be chosen.
            dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(int(ssRetired)));
            EXPECT_FALSE(byeRadio->isEnabled());
            dialog->reject();
        }));

    TakeRoads({
        {"a walkover for the player", TTarget::ByeMatch, TWay::DialogFromDraw, TResult::Walkover, true},
        {"a score for the player", TTarget::ByeMatch, TWay::DialogFromDraw, TResult::Score, true},
        {"OK on the bye's own result", TTarget::ByeMatch, TWay::DialogFromDraw, TResult::Unchanged, false},
    });
    EXPECT_EQ(Target(TTarget::ByeMatch)->FWinner, player);
}

// Table tennis (whose draw menu offers Round Robin Results): groups of four made for seven players leave one
// line empty. A click on the cell of a match against it, and the dialog, are refused; a match between two
// players still takes its result.
TEST_F(ResultWaitsForPlayersTest, GroupWithAnEmptyLine)
{
    TStage* stage = OpenNew(spTableTennis, dcRoundRobinPlayoff, [](TDrawFormatItem* item) {
        item->FMaxGroupSize = 4;
        item->SetGroupMethod(1);
        item->SetNumToPlayoff(1);
    });
    AddPlayers(stage, 7);
    const TDraw* group = MakeDraw(stage, TTarget::EmptyLineMatch);
    ASSERT_NE(group, nullptr) << "no group with an empty line";
    ScheduleAndReopen(group, {TTarget::EmptyLineMatch, TTarget::FirstRound});
    if (HasFatalFailure())
        return;
    TakeRoads({
        {"Round Robin Results: a click on the cell", TTarget::EmptyLineMatch, TWay::RoundRobinResults, TResult::Score,
         true},
        {"the draw sheet's dialog", TTarget::EmptyLineMatch, TWay::DialogFromDraw, TResult::Score, true},
        {"Round Robin Results on a match between two players", TTarget::FirstRound, TWay::RoundRobinResults,
         TResult::Score, false},
    });
}

// A double elimination of four, the final won by the winners' side player: the deciding match is not played,
// and Clear Match, the Delete key and the dialog cannot take its result away; OK on it as it is goes in.
TEST_F(ResultWaitsForPlayersTest, DecidedByTheFinal)
{
    // The double elimination is made as the draw wizard makes it; the stage's draw-format item is left unused.
    TStage* stage = OpenNew(spTennis, dcElimination);
    AddPlayers(stage, 4);
    TEventSettings settings;
    settings.FMainDrawType = dtDoubleElimination;
    settings.FMainDrawSize = 4;
    settings.FMainDrawStage = stage;
    MakeDraws(stage->FEvent, &settings);
    ASSERT_EQ(stage->FDrawList->Count(), 1);
    TDraw* draw = stage->FDrawList->GetDraw(0);
    ASSERT_EQ(draw->FDrawType, dtDoubleElimination);
    {
        ScopedRandomSeed seed(7);
        TDrawMaker lottery;
        lottery.Stage = stage;
        lottery.Execute();
        lottery.SaveLottery();
    }
    // Every match side 1 winning, round by round, up to the final.
    for (bool played = true; played;) {
        played = false;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && !m->IsLoser() && m->FWinner == wnNone && SoundnessHoldsSomeone(m->FSource1) &&
                SoundnessHoldsSomeone(m->FSource2)) {
                Play(m);
                played = true;
            }
    }
    TMatch* deciding = Find(draw, TTarget::DecidingMatch);
    ASSERT_TRUE(deciding && deciding->IsDecidedByFinal()) << "the final decided the draw";
    ScheduleAndReopen(draw, {TTarget::DecidingMatch});
    if (HasFatalFailure())
        return;
    TakeRoads({
        {"Clear Match", TTarget::DecidingMatch, TWay::ClearMatch, TResult::Unknown, true},
        {"the Delete key", TTarget::DecidingMatch, TWay::DeleteKey, TResult::Unknown, true},
        {"the draw sheet's dialog, Unknown", TTarget::DecidingMatch, TWay::DialogFromDraw, TResult::Unknown, true},
        {"the draw sheet's dialog, 6-3 6-4", TTarget::DecidingMatch, TWay::DialogFromDraw, TResult::Score, true},
        {"the draw sheet's dialog as it is", TTarget::DecidingMatch, TWay::DialogFromDraw, TResult::Unchanged, false},
    });
    EXPECT_TRUE(Target(TTarget::DecidingMatch)->IsDecidedByFinal());
}

} // namespace
