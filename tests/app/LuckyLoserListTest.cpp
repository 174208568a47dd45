// The lucky losers come in the order of the Lucky Losers list. A qualifying draw of sixteen with four qualifiers
// feeds a main knock-out of sixteen; the qualifying is played out, the final of qualifier 1 ending in a
// retirement; the main draw is made; Roster > Qualifying > "Copy Qualifying Finalists" puts the four beaten
// finalists on the Lucky Losers list. Main-draw players then withdraw, and each one's line is given a lucky loser
// through Select Entry: "&LL" in the juniors' edition, a loser link of the Links page in the general edition. Each
// time the one who comes is the list's first not yet in the draw, as the roster shows the list, never the loser
// of the final a place names; the referee sorting the list the other way changes who comes next. With nobody on
// the list the line keeps the placeholder and nobody comes.
#include "app/window/Main.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/MakeAllDraws.h"
#include "draws/ui/Links.h"
#include "draws/ui/SelectEntry.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/StageEntries.h"
#include "tests/app/TurnedScore.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/roster/RosterView.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>
#include <vector>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KListDay = 46143;

const char* const ListSurnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis",  "Foster", "Garner",
                                "Hale",   "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",   "Nash",
                                "Oakes",  "Price",  "Quinn",  "Reid",   "Shaw",   "Tree",   "Upton",
                                "Vance",  "Wade",   "Young",  "Zeller", "Archer", "Baxter", "Crane"};

// How the referee asks for a lucky loser: the "&LL" button, or a loser link on the Links page (the general
// edition shows no "&LL").
struct TLuckyLoserRoad {
    int Edition;
    bool Button;
    const char* Name;
};

const TLuckyLoserRoad Roads[] = {
    {2, true, "JuniorsLLButton"},
    {0, false, "GeneralLoserLink"},
};

class LuckyLoserListTest : public TFileWindowTest<TfrmMain>, public ::testing::WithParamInterface<TLuckyLoserRoad> {
  protected:
    // The event with its qualifying and main draws made by the program's draw making, the qualifying played (the
    // final of qualifier 1 lost by retirement, the loser of every final the finalist later in the alphabet), and,
    // when asked, the beaten finalists copied onto the Lucky Losers list by the roster's command.
    void MakeFile(bool copyFinalists)
    {
        FEdition.emplace(GetParam().Edition);
        Window = std::make_unique<TfrmMain>();
        FFile = TFileWindowTest::MakeFile(QStringLiteral("luckylist.zj"), TfrmMain::CurrentStructureVersion,
                                          OneDayFileStatements(spTennis, KListDay));
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());

        const TQualifyingEvent made = AddQualifyingEvent(FTournament, 4);
        TDrawFormat* format = made.Format;
        TStage* main = made.Main;
        TStage* qualifying = made.Qualifying;
        TStage* luckyLosers = made.Event->InsertStageTypeAfter(stLuckyLosers, qualifying);
        ASSERT_TRUE(main && qualifying && luckyLosers);
        int next = 0;
        AddStageEntries(FTournament, qualifying, 16, 1, ListSurnames, next);
        AddStageEntries(FTournament, main, 12, 1, ListSurnames, next);
        ScopedRandomSeed seed(5);
        const auto makeDraw = [format](TStage* stage) {
            TStageDrawMaker maker(stage);
            maker.Calculate(format, nullptr);
            maker.Execute();
        };
        makeDraw(qualifying);
        ASSERT_EQ(qualifying->FDrawList->Count(), 1);
        TDraw* qualifyingDraw = qualifying->FDrawList->GetDraw(0);
        ASSERT_EQ(qualifyingDraw->FDrawType, dtQualifying);
        TLink* loserOne = qualifyingDraw->FLinks->FindRanking(-1);
        ASSERT_NE(loserOne, nullptr);
        TMatch* finalOne = loserOne->SourceMatch();
        ASSERT_TRUE(finalOne && finalOne->FSource1 && !finalOne->FWinnerTo) << "the final of qualifier 1";

        for (std::vector<TMatch*> ready = ReadyMatches(qualifyingDraw); !ready.empty();
             ready = ReadyMatches(qualifyingDraw))
            for (TMatch* m : ready) {
                if (m->FWinnerTo) {
                    PlaySide1StraightSets(m);
                    continue;
                }
                const bool laterLoses = CompareEntryName(m->FSource1->FEntry, m->FSource2->FEntry) < 0;
                GiveResult(m, laterLoses ? wnSide1 : wnSide2, m == finalOne ? ssRetired : ssNormal);
            }
        ASSERT_NE(finalOne->FWinner, wnNone);
        FFinalOneLoser = (finalOne->FWinner == wnSide1 ? finalOne->FSource2 : finalOne->FSource1)->FEntry;
        ASSERT_EQ(finalOne->FScoreStatus, ssRetired);

        makeDraw(main);
        ASSERT_EQ(main->FDrawList->Count(), 1);
        ASSERT_EQ(main->FDrawList->GetDraw(0)->FDrawSize, 16);
        const int mainDraw = main->FDrawList->GetDraw(0)->ID();
        const int finalOneLoser = FFinalOneLoser->ID();
        const int stages[] = {main->ID(), luckyLosers->ID(), qualifying->ID()};
        // The window reads the file as the referee opens it.
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        FMain = FTournament.Draws->ItemByID(mainDraw);
        FFinalOneLoser = FTournament.Entries->ItemByID(finalOneLoser);
        FMainStage = FTournament.Stages->ItemByID(stages[0]);
        FLuckyLosers = FTournament.Stages->ItemByID(stages[1]);
        FQualifyingStage = FTournament.Stages->ItemByID(stages[2]);
        ASSERT_TRUE(FMain && FFinalOneLoser && FMainStage && FLuckyLosers && FQualifyingStage);
        if (copyFinalists)
            ASSERT_NO_FATAL_FAILURE(CopyQualifyingFinalists());
        FPrompter->Messages.clear();
    }

    void GiveResult(TMatch* m, int winner, int status)
    {
        for (int set = 1; set <= 2; ++set) {
            const bool broken = status == ssRetired && set == 2;
            m->SetScores(set, 1, winner == wnSide1 ? (broken ? 2 : 6) : (broken ? 1 : 3));
            m->SetScores(set, 2, winner == wnSide1 ? (broken ? 1 : 3) : (broken ? 2 : 6));
        }
        m->SetWinner(winner);
        m->SetScoreStatus(status);
        m->Save();
        m->ProcessWinner();
    }

    // The roster shows the event's stage, its first entry selected.
    TOrvaneListview* ShowList(TStage* stage)
    {
        TStageEntry* first = stage->FStageEntryList->Count() > 0 ? stage->FStageEntryList->Get(0) : nullptr;
        if (!first)
            return nullptr;
        Window->Views().ShowPlayerInEntryList(first->FEntry, first);
        TRosterView& roster = Window->Views().RosterView();
        return roster.GetSelectedStage() == stage ? roster.GetActiveEntryListview() : nullptr;
    }

    void CopyQualifyingFinalists()
    {
        ASSERT_NE(ShowList(FQualifyingStage), nullptr);
        FPrompter->Messages.clear();
        ASSERT_TRUE(Window->Action(QStringLiteral("EntryCopyQualifyingFinalists"))->Execute());
        ASSERT_EQ(FPrompter->Messages.size(), 1) << "asked once, answered Yes";
        ASSERT_EQ(FLuckyLosers->FStageEntryList->Count(), 4);
    }

    // The Lucky Losers list, as the roster shows it.
    std::vector<TEntry*> ShownList()
    {
        std::vector<TEntry*> shown;
        if (TOrvaneListview* list = ShowList(FLuckyLosers))
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                shown.push_back(TRosterView::ItemEntry(list->topLevelItem(row)));
        return shown;
    }

    // The lines of main-draw players (no link, an opponent beside), in line order.
    std::vector<TMatch*> DirectLines() const
    {
        std::vector<TMatch*> lines;
        for (int line = 1; line <= 16; ++line) {
            TMatch* row = FMain->EntryMatchByLineNr(line);
            TMatch* beside = FMain->EntryMatchByLineNr(line % 2 ? line + 1 : line - 1);
            if (row && beside && row->FEntry && !row->FLink && beside->FEntry)
                lines.push_back(row);
        }
        return lines;
    }

    // Select Entry on the line of a player who withdraws; the lucky loser asked for by the road.
    void AskForLuckyLoser(TMatch* line)
    {
        Window->Views().ShowMatchInDraw(line);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        ASSERT_TRUE(view && view->SelectedMatch() == line);
        const bool opened = WithModalDialog(
            "frmSelectEntry", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawSelectEntry"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmSelectEntry*>(d);
                if (GetParam().Button) {
                    dialog->findChild<QPushButton*>(QStringLiteral("btnLL"))->click();
                    return;
                }
                dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLink"));
                QStringList loserLinks;
                for (const TLink* link : *FQualifyingStage->FDrawList->GetDraw(0)->FLinks)
                    if (link->IsLoserLink())
                        loserLinks << link->FName;
                QTreeWidgetItem* loser = nullptr;
                for (int row = 0; row < list->topLevelItemCount() && !loser; ++row)
                    if (loserLinks.contains(list->topLevelItem(row)->text(0)))
                        loser = list->topLevelItem(row);
                ASSERT_NE(loser, nullptr) << "a loser link is offered";
                list->setCurrentItem(loser);
                loser->setSelected(true);
                EXPECT_TRUE(dialog->ChooseSelected());
            });
        ASSERT_TRUE(opened);
    }

    int MainStatus(const TEntry* entry) const
    {
        const TStageEntry* listed = entry->FStageEntries->FindStage(FMainStage);
        return listed ? listed->FStatus : -1;
    }

    // The line holds the lucky loser as the list's own, in the window and in the file; the player he replaced
    // left the main draw's list.
    void ExpectLuckyLoser(const TMatch* line, const TEntry* expected, int replaced)
    {
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(line->FEntry, expected) << "the line holds " << expected->Caption(false).toStdString() << ", not "
                                          << (line->FEntry ? line->FEntry->Caption(false).toStdString() : "nobody");
        EXPECT_EQ(MainStatus(expected), int(escLuckyLoser));
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(line->ID())).toInt(),
                  expected->ID());
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select status from stageentry where stage = %1 and entry = %2")
                                    .arg(FMainStage->ID())
                                    .arg(expected->ID()))
                      .toInt(),
                  int(escLuckyLoser));
        EXPECT_EQ(MainStatus(FTournament.Entries->ItemByID(replaced)), -1) << "the withdrawn player left the list";
        EXPECT_EQ(FMainStage->FStageEntryList->Count(), 16) << "one entry per line";
    }

    // The qualifying final the entry lost.
    TMatch* FinalLostBy(const TEntry* entry) const
    {
        for (TMatch* m : *FQualifyingStage->FDrawList->GetDraw(0)->FMatches)
            if (m->IsMatch() && !m->FWinnerTo && (m->FWinner == wnSide1 || m->FWinner == wnSide2) &&
                (m->FWinner == wnSide1 ? m->FSource2 : m->FSource1)->FEntry == entry)
                return m;
        return nullptr;
    }

    // The match dialog on the final, its winner given to the other side, OK: true when the dialog closed (the
    // change went in); a refused change keeps it open, and it is cancelled.
    bool GiveFinalToTheOtherSide(TMatch* final)
    {
        Window->Views().ShowMatchInDraw(final);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        EXPECT_TRUE(view && view->SelectedMatch() == final);
        bool closed = false;
        const bool opened = WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMatchProperties"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                TurnScoreRound(dialog->ScoreEditBox1->Score);
                (final->FWinner == wnSide1 ? dialog->rbTeam2 : dialog->rbTeam1)->click();
                dialog->btnOK->click();
                closed = !dialog->isVisible();
                if (!closed)
                    dialog->reject();
            });
        EXPECT_TRUE(opened);
        return closed;
    }

    QStringList Errors() const
    {
        QStringList errors;
        for (std::size_t i = 0; i < FPrompter->Types.size(); ++i)
            if (FPrompter->Types[i] == TMsgDlgType::mtError)
                errors << FPrompter->Messages.value(int(i));
        return errors;
    }

    int StoredWinner(const TMatch* m) const
    {
        return Scalar(FFile, QStringLiteral("select ifnull(winner, 0) from playermatch where id = %1").arg(m->ID()))
            .toInt();
    }

    int StoredEntry(const TMatch* m) const
    {
        return Scalar(FFile, QStringLiteral("select ifnull(entry, 0) from playermatch where id = %1").arg(m->ID()))
            .toInt();
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    TDraw* FMain = nullptr;
    TStage* FMainStage = nullptr;
    TStage* FQualifyingStage = nullptr;
    TStage* FLuckyLosers = nullptr;
    TEntry* FFinalOneLoser = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Roads, LuckyLoserListTest, ::testing::ValuesIn(Roads),
                         [](const auto& info) { return std::string(info.param.Name); });

// Three withdrawals: the first two lines take the list's first and second; the referee then sorts the list the
// other way round, and the third line takes the first of the rest in that order.
TEST_P(LuckyLoserListTest, TheLuckyLoserIsTheListsFirstNotYetInTheDraw)
{
    ASSERT_NO_FATAL_FAILURE(MakeFile(true));
    const std::vector<TEntry*> list = ShownList();
    ASSERT_EQ(list.size(), 4u);
    ASSERT_NE(list.front(), FFinalOneLoser) << "the list does not put the loser of the first final first";
    const std::vector<TMatch*> lines = DirectLines();
    ASSERT_GE(lines.size(), 3u);

    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int replaced = lines[k]->FEntry->ID();
        ASSERT_NO_FATAL_FAILURE(AskForLuckyLoser(lines[k]));
        ASSERT_NO_FATAL_FAILURE(ExpectLuckyLoser(lines[k], list[k], replaced));
    }

    // The referee clicks the list's sort column again: the list reads the other way round.
    TOrvaneListview* shown = ShowList(FLuckyLosers);
    ASSERT_NE(shown, nullptr);
    shown->header()->sectionClicked(shown->SortColumn());
    ASSERT_FALSE(shown->SortAscending());
    const std::vector<TEntry*> reordered = ShownList();
    ASSERT_EQ(reordered, std::vector<TEntry*>(list.rbegin(), list.rend()));
    const int replaced = lines[2]->FEntry->ID();
    ASSERT_NO_FATAL_FAILURE(AskForLuckyLoser(lines[2]));
    // Of the two left, the one the reversed list shows first: the list's last.
    ExpectLuckyLoser(lines[2], list[3], replaced);
}

// Nobody on the list: the line shows the placeholder and holds nobody, though the final a loser link names is
// decided; forwarded once the list is filled, the link brings the list's first.
TEST_P(LuckyLoserListTest, AnEmptyListLeavesThePlaceholder)
{
    ASSERT_NO_FATAL_FAILURE(MakeFile(false));
    ASSERT_EQ(FLuckyLosers->FStageEntryList->Count(), 0);
    const std::vector<TMatch*> lines = DirectLines();
    ASSERT_FALSE(lines.empty());
    TMatch* line = lines.front();
    ASSERT_NO_FATAL_FAILURE(AskForLuckyLoser(line));
    EXPECT_EQ(line->FEntry, nullptr);
    ASSERT_NE(line->FLink, nullptr);
    if (GetParam().Button)
        EXPECT_EQ(line->FLink->FName, QStringLiteral("Lucky Loser"));
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(line->ID())).toInt(), 0);
    EXPECT_EQ(MainStatus(FFinalOneLoser), -1) << "the beaten finalist did not come";

    // Once the list is filled, Links > Forward of the line's link brings the list's first, whoever lost the final
    // the link was made for.
    ASSERT_NO_FATAL_FAILURE(CopyQualifyingFinalists());
    const std::vector<TEntry*> list = ShownList();
    ASSERT_EQ(list.size(), 4u);
    TLink* placeholder = line->FLink;
    FPrompter->Messages.clear();
    if (GetParam().Button) {
        // The federation editions have no Links dialog: "&LL" again on the line.
        ASSERT_NO_FATAL_FAILURE(AskForLuckyLoser(line));
    } else {
        // The dialog opens on the draw on screen: the qualifying draw, whose links it lists.
        Window->Views().ShowMatchInDraw(FQualifyingStage->FDrawList->GetDraw(0)->FMatches->Last());
        const bool opened = WithModalDialog(
            "frmLinks", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawLinks"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmLinks*>(d);
                dialog->SelectLink(placeholder);
                ASSERT_EQ(dialog->SelectedLink(), placeholder);
                EXPECT_EQ(TfrmLinks::TeamText(placeholder), list.front()->Caption(false)) << "the one it would bring";
                dialog->findChild<QAction*>(QStringLiteral("actForward"))->trigger();
                dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
            });
        ASSERT_TRUE(opened);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
    }
    EXPECT_EQ(line->FEntry, list.front());
    ASSERT_NE(line->FLink, nullptr);
    if (!GetParam().Button)
        EXPECT_EQ(line->FLink, placeholder);
    EXPECT_EQ(MainStatus(list.front()), int(escLuckyLoser));
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(line->ID())).toInt(),
              list.front()->ID());
}

// The list's first lucky loser, placed on a withdrawn player's line, wins his first main-draw match. His own
// qualifying final may then not be given to him, from the match dialog, until that result is cleared; the final
// of the first qualifier (whose loser is not on the line, though a loser link may name it) is the referee's to
// correct and leaves the lucky loser where he is. Once the main-draw result is cleared, his own final corrected
// makes him its qualifier on the qualifier's line, and his lucky loser's line takes the list's next.
TEST_P(LuckyLoserListTest, ALuckyLoserWhoPlayedOnHoldsHisOwnFinal)
{
    ASSERT_NO_FATAL_FAILURE(MakeFile(true));
    const std::vector<TEntry*> list = ShownList();
    ASSERT_EQ(list.size(), 4u);
    TEntry* lucky = list.front();
    const std::vector<TMatch*> lines = DirectLines();
    ASSERT_FALSE(lines.empty());
    TMatch* line = lines.front();
    ASSERT_NO_FATAL_FAILURE(AskForLuckyLoser(line));
    ASSERT_EQ(line->FEntry, lucky);
    TMatch* ownFinal = FinalLostBy(lucky);
    TMatch* finalOne = FinalLostBy(FFinalOneLoser);
    ASSERT_TRUE(ownFinal && finalOne && ownFinal != finalOne);
    TMatch* mainMatch = line->FWinnerTo;
    ASSERT_NE(mainMatch, nullptr);
    PlaySide1StraightSets(mainMatch);
    ASSERT_NE(mainMatch->FWinner, wnNone);

    const int ownWinner = ownFinal->FWinner;
    FPrompter->Messages.clear();
    FPrompter->Types.clear();
    EXPECT_FALSE(GiveFinalToTheOtherSide(ownFinal)) << "the dialog stays open";
    EXPECT_EQ(Errors(), QStringList{TMatch::PlayedOnMessage(mainMatch)})
        << FPrompter->Messages.join(u'|').toStdString();
    EXPECT_EQ(ownFinal->FWinner, ownWinner);
    EXPECT_EQ(StoredWinner(ownFinal), ownWinner);

    const int oneWinner = finalOne->FWinner;
    FPrompter->Messages.clear();
    FPrompter->Types.clear();
    EXPECT_TRUE(GiveFinalToTheOtherSide(finalOne));
    EXPECT_TRUE(Errors().isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
    EXPECT_NE(finalOne->FWinner, oneWinner);
    EXPECT_EQ(StoredWinner(finalOne), finalOne->FWinner);
    EXPECT_EQ(line->FEntry, lucky) << "the lucky loser on the line stays";
    EXPECT_EQ(StoredEntry(line), lucky->ID());
    EXPECT_EQ(MainStatus(lucky), int(escLuckyLoser));

    // The main-draw result cleared, his own final goes to him: he comes as its qualifier, once in the draw.
    Window->Views().ShowMatchInDraw(mainMatch);
    ASSERT_TRUE(Window->Action(QStringLiteral("DrawClearMatch"))->Execute());
    ASSERT_EQ(mainMatch->FWinner, wnNone);
    FPrompter->Messages.clear();
    FPrompter->Types.clear();
    EXPECT_TRUE(GiveFinalToTheOtherSide(ownFinal));
    EXPECT_TRUE(Errors().isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
    ASSERT_EQ(ownFinal->FEntry, lucky);
    std::vector<const TMatch*> held;
    for (const TMatch* row : *FMain->FMatches)
        if (!row->FSource1 && row->FEntry == lucky)
            held.push_back(row);
    ASSERT_EQ(held.size(), 1u) << "one line of the main draw";
    EXPECT_NE(held.front(), line);
    EXPECT_EQ(MainStatus(lucky), int(escQualifier));
    EXPECT_EQ(line->FEntry, list[1]) << "the list's next not yet in the draw";
    EXPECT_EQ(MainStatus(list[1]), int(escLuckyLoser));
    EXPECT_EQ(StoredEntry(line), list[1]->ID());
    EXPECT_EQ(StoredEntry(held.front()), lucky->ID());
}

} // namespace
