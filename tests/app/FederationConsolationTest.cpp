// The federation editions' consolation (the seniors' "Bonus Draw") is a knock-out of its own beside the main
// draw. Walked as a referee does: the main draw made with the roster's Make Draw and played to its end, the
// losers of its first two rounds copied to the consolation list with Copy To, Make Draw on that list, and the
// consolation played to its end. Besides: a lottery that places nobody is never saved, in either draw wizard.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "draws/DrawWizard.h"
#include "draws/EventDraws.h"
#include "draws/ui/AutoLoot.h"
#include "federation/FederationContracts.h"
#include "federation/QVFResultsBuilder.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/draws/DrawSections.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/roster/RosterEntryLists.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <set>

namespace federation_consolation {

// One walk: the edition, singles or doubles, the entries of the main draw of 16 and the losers of its first
// two rounds that go on into the consolation of 16.
struct TConsolationCase {
    const char* Name;
    int Edition;
    bool Doubles;
    int MainEntries;
    int Losers;
    const char* DrawWord; // how the edition names its consolation draw
};

void PrintTo(const TConsolationCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TConsolationCase ConsolationCases[] = {
    {"SeniorsSevenLosers", 6, false, 11, 7, " Bonus Draw"},
    {"SeniorsTwelveLosers", 6, false, 16, 12, " Bonus Draw"},
    {"SeniorsDoubles", 6, true, 11, 7, " Bonus Draw"},
    {"WheelchairNineLosers", 7, false, 13, 9, " Consolation"},
};

// 1 May 2026, the tournament's one day.
constexpr int KConsolationDay = 46143;

std::string RowText(const TMatch* m)
{
    return SoundnessMatch(m).toStdString();
}

// A match's depth in its knock-out: 1 for a first-round match, 2 for the round after it.
int Depth(const TMatch* m)
{
    if (!m || !m->FSource1)
        return 0;
    return 1 + std::max(Depth(m->FSource1), Depth(m->FSource2));
}

class FederationConsolationFixture : public TFileWindowTest<TfrmMain> {
  protected:
    void Open(int edition)
    {
        Window.reset();
        FEdition.emplace(edition);
        Window = std::make_unique<TfrmMain>();
        File = MakeFile(
            QStringLiteral("consolation.zj"), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                            "values (1, 'Format', 1, 3, 6, 0, 0)"),
             QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)").arg(KConsolationDay)});
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FTournamentYear = 2026;
    }

    // An event whose draw settings give a main draw of 16 and a consolation of 16, its draws built as the
    // tournament's properties of a federation edition build them, and the entries accepted into its main stage.
    TEvent* AddEvent(bool doubles, int entries, bool partners = true)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = doubles ? QStringLiteral("Men's Doubles 60") : QStringLiteral("Men's Singles 60");
        event->FEventType = doubles ? gtDoubles : gtSingles;
        event->FGender = gdMen;
        event->FMainDrawSize = 16;
        event->FConsolationSize = 16;
        event->FQualDrawSize = 0;
        event->Save();
        event->CheckStages();
        // The general edition makes its draws by the draw wizard instead.
        if (IsFederationEdition(Edition()))
            BuildEventDraws(event);
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        for (int i = 0; i < entries; ++i) {
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            for (int partner = 0; partner < (doubles && partners ? 2 : 1); ++partner) {
                TPlayer* player = FTournament.Players->Add();
                player->FName = QStringLiteral("Player%1").arg(++FPlayers, 3, 10, QLatin1Char('0'));
                player->FFirstName = QStringLiteral("Pat");
                player->FGender = gdMen;
                player->FValidated = true;
                player->SetDateOfBirth(EncodeDate(1960, 1, 1));
                player->Save();
                if (partner == 0)
                    entry->SetPlayer1(player);
                else
                    entry->SetPlayer2(player);
            }
            entry->Save();
            TStageEntry* stageEntry = FTournament.StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(main);
            stageEntry->FStatus = escDirectAcceptance;
            stageEntry->Save();
        }
        Window->Views().TournamentOpened();
        return event;
    }

    static TDraw* DrawOf(const TEvent* event, int stageType)
    {
        const TStage* stage = event->FStages->ItemByStageType(stageType);
        return stage && stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(0) : nullptr;
    }

    // The roster on the event's list of the stage, as the referee chooses it.
    void ChooseList(TEvent* event, const TStage* stage)
    {
        Window->ShowView(viRoster);
        Window->Views().SelectEventInTrees(event);
        auto* tabs = Window->findChild<QTabBar*>(QStringLiteral("TabSetEntries"));
        ASSERT_NE(tabs, nullptr);
        for (int tab = 0; tab < tabs->count() && Window->Views().GetSelectedStage() != stage; ++tab)
            tabs->setCurrentIndex(tab);
        ASSERT_EQ(Window->Views().GetSelectedStage(), stage);
    }

    // The roster's Make Draw on the list, through the draw wizard's pages to Finish; the lottery page's
    // rows (line, players) are handed back.
    QList<QStringList> MakeDraw(TEvent* event, const TStage* stage)
    {
        QList<QStringList> lottery;
        ChooseList(event, stage);
        if (HasFatalFailure())
            return lottery;
        TCommandAction* makeDraw = Window->Action(QStringLiteral("EntryMakeDraw"));
        EXPECT_TRUE(makeDraw->isEnabled());
        bool finished = false;
        const bool opened = WithModalDialog(
            "frmMakeDrawQVF", [&] { makeDraw->Run(); },
            [&](QDialog* dialog) {
                auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLottery"));
                for (int page = 0; page < 3; ++page)
                    next->click();
                ASSERT_EQ(next->text(), QStringLiteral("Finish"));
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* item = list->topLevelItem(i);
                    lottery << QStringList{item->text(0), item->text(2)};
                }
                next->click();
                finished = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
            });
        EXPECT_TRUE(opened) << FPrompter->Messages.join('|').toStdString();
        EXPECT_TRUE(finished) << FPrompter->Messages.join('|').toStdString();
        return lottery;
    }

    // The entries chosen in the active list, and its popup's Copy To item of the stage.
    void CopyTo(const std::set<const TEntry*>& entries, const TStage* target)
    {
        TOrvaneListview* list = Window->Views().RosterView().GetActiveEntryListview();
        ASSERT_NE(list, nullptr);
        list->clearSelection();
        int chosen = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (entries.count(TRosterView::ItemEntry(list->topLevelItem(row)))) {
                list->topLevelItem(row)->setSelected(true);
                ++chosen;
            }
        ASSERT_EQ(chosen, int(entries.size()));
        bool copied = false;
        QTimer popup;
        popup.setInterval(0);
        QObject::connect(&popup, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (QMenu* copyTo = menu->findChild<QMenu*>(QStringLiteral("dxBarSubEntryCopyTo")))
                for (QAction* item : copyTo->actions())
                    if (!copied && item->text() == target->FName) {
                        copied = true;
                        item->trigger();
                    }
            menu->close();
        });
        popup.start();
        Window->Views().RosterEntryLists().lvEntriesMouseDown(list, list->mapToGlobal(QPoint(10, 10)));
        popup.stop();
        ASSERT_TRUE(copied) << "no Copy To item for " << target->FName.toStdString();
    }

    // The result as the match dialog stores it, and the draw moved on; the loser is handed back.
    const TEntry* GiveResult(TMatch* m, int winner, int status)
    {
        const int sets = status == ssWalkover ? 0 : 2;
        for (int set = 1; set <= sets; ++set) {
            const bool broken = status == ssRetired && set == 2;
            m->SetScores(set, 1, winner == wnSide1 ? (broken ? 2 : 6) : (broken ? 1 : 3));
            m->SetScores(set, 2, winner == wnSide1 ? (broken ? 1 : 3) : (broken ? 2 : 6));
        }
        EXPECT_EQ(m->ResultRefusal(winner, status, sets > 0), QString()) << RowText(m);
        const TEntry* loser = winner == wnSide1 ? m->FSource2->FEntry : m->FSource1->FEntry;
        m->SetWinner(winner);
        m->SetScoreStatus(status);
        m->Save();
        m->ProcessWinner();
        return loser;
    }

    // Every match between two participants gets a result until none is left: one walkover, one retirement
    // (where the draw has matches enough), side 1 mostly winning. Each loser is handed back with the depth of
    // the match it lost.
    std::map<const TEntry*, int> PlayOut(TDraw* draw, bool walkoverAndRetirement)
    {
        std::map<const TEntry*, int> losers;
        int given = 0;
        bool refusalSeen = false;
        for (int round = 0; round < 16; ++round) {
            const std::vector<TMatch*> ready = ReadyMatches(draw);
            if (ready.empty())
                break;
            for (TMatch* m : ready) {
                if (m->Completed() || !m->FSource1->FEntry || !m->FSource2->FEntry)
                    continue;
                // A later match waits for its participants.
                for (const TMatch* other : *draw->FMatches)
                    if (!refusalSeen && other->IsMatch() && !other->Completed() &&
                        (other->FSource1->WaitsForParticipant() || other->FSource2->WaitsForParticipant())) {
                        EXPECT_NE(other->ResultRefusal(wnSide1, ssNormal, true), QString()) << RowText(other);
                        refusalSeen = true;
                    }
                int status = ssNormal;
                if (walkoverAndRetirement && given == 0)
                    status = ssWalkover;
                else if (walkoverAndRetirement && given == 1)
                    status = ssRetired;
                const int winner = ++given % 3 == 0 ? wnSide2 : wnSide1;
                losers[GiveResult(m, winner, status)] = Depth(m);
                EXPECT_EQ(DecidedForNobody(FTournament), QStringList()) << "after " << RowText(m);
            }
        }
        if (walkoverAndRetirement) {
            EXPECT_GE(given, 2) << "no match for the walkover and the retirement";
            EXPECT_TRUE(refusalSeen) << "no match waited for its participants while the draw was under way";
        }
        return losers;
    }

    // The draw is played out: every match between two participants decided, nothing waits, nothing is left to
    // play or listed, its winner placed.
    void ExpectPlayedOut(TDraw* draw)
    {
        for (TMatch* m : *draw->FMatches) {
            if (!m->IsMatch())
                continue;
            if (m->FSource1->FEntry && m->FSource2->FEntry)
                EXPECT_TRUE(m->FWinner == wnSide1 || m->FWinner == wnSide2) << "undecided: " << RowText(m);
            EXPECT_FALSE(m->WaitsForParticipant()) << "still waits: " << RowText(m);
            EXPECT_FALSE(m->IsPlayable() && m->FWinner == wnNone) << "still playable: " << RowText(m);
            EXPECT_LT(FTournament.ScheduledMatches->IndexOf(m), 0) << "still scheduled: " << RowText(m);
            EXPECT_LT(FTournament.UnscheduledMatches->IndexOf(m), 0) << "still to schedule: " << RowText(m);
        }
        draw->CalculateStats();
        EXPECT_EQ(EventStatusOfStats(*draw->FDrawStats), esFinished) << draw->FName.toStdString();
        TEntryList winners;
        draw->WinnerByPos(&winners, 1);
        EXPECT_EQ(winners.Count(), 1) << "no winner placed in " << draw->FName.toStdString();
    }

    // The rows of the file as memory holds them.
    QStringList MatchRows() const
    {
        QStringList rows;
        for (const TMatch* m : *FTournament.Matches) {
            QString scores;
            for (int set = 1; set <= 3; ++set)
                scores += QStringLiteral(" %1-%2").arg(m->GetScores(set, 1)).arg(m->GetScores(set, 2));
            rows << QStringLiteral("%1 %2: winner %3 status %4 entry %5 bye %6%7")
                        .arg(m->FDraw ? m->FDraw->FName : QString())
                        .arg(m->FPlanning)
                        .arg(m->FWinner)
                        .arg(m->FScoreStatus)
                        .arg(m->FEntry ? m->FEntry->ID() : 0)
                        .arg(m->FShowBye)
                        .arg(scores);
        }
        rows.sort();
        return rows;
    }

    std::optional<ScopedEdition> FEdition;
    QString File;
    int FPlayers = 0;
};

class FederationConsolationTest : public FederationConsolationFixture,
                                  public ::testing::WithParamInterface<TConsolationCase> {};

TEST_P(FederationConsolationTest, TheLosersPlayTheirOwnDrawToItsEnd)
{
    const TConsolationCase& c = GetParam();
    Open(c.Edition);
    if (HasFatalFailure())
        return;
    TEvent* event = AddEvent(c.Doubles, c.MainEntries);
    TDraw* main = DrawOf(event, stMainDraw);
    TDraw* consolation = DrawOf(event, stConsolation);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(consolation, nullptr);
    ASSERT_TRUE(consolation->FName.endsWith(QLatin1String(c.DrawWord))) << consolation->FName.toStdString();
    ASSERT_EQ(consolation->FDrawSize, 16);
    ASSERT_EQ(consolation->FConsolationSize, 0);

    // The main draw, drawn and played to its end.
    ScopedRandomSeed fixed(7 + uint64_t(c.MainEntries));
    MakeDraw(event, event->FStages->ItemByStageType(stMainDraw));
    if (HasFatalFailure())
        return;
    int drawn = 0;
    for (const TMatch* row : *main->FMatches)
        drawn += !row->FSource1 && row->FEntry;
    ASSERT_EQ(drawn, c.MainEntries);
    const std::map<const TEntry*, int> mainLosers = PlayOut(main, false);
    ExpectPlayedOut(main);

    // The losers of its first two rounds go on to the consolation list.
    std::set<const TEntry*> losers;
    for (const auto& [entry, depth] : mainLosers)
        if (depth <= 2)
            losers.insert(entry);
    ASSERT_EQ(int(losers.size()), c.Losers);
    TStage* consolationStage = event->FStages->ItemByStageType(stConsolation);
    ChooseList(event, event->FStages->ItemByStageType(stMainDraw));
    CopyTo(losers, consolationStage);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(consolationStage->FStageEntryList->Count(), c.Losers);

    // Make Draw on the consolation list: the lottery shows the draw's lines, its players and its byes.
    FPrompter->Messages.clear();
    const QList<QStringList> lottery = MakeDraw(event, consolationStage);
    if (HasFatalFailure())
        return;
    int lotteryPlayers = 0, lotteryByes = 0;
    for (const QStringList& row : lottery) {
        lotteryByes += row[1] == QLatin1String("Bye");
        lotteryPlayers += row[1] != QLatin1String("Bye") && !row[1].isEmpty();
    }
    EXPECT_EQ(lotteryPlayers, c.Losers);
    EXPECT_EQ(lotteryByes, 16 - c.Losers);
    EXPECT_TRUE(FPrompter->Messages.contains(
        QStringLiteral("You will now save the draw.\r\nAre you sure you want to continue?")));

    // The draw holds the losers on its lines and byes on the others; a player facing a bye stands in the next
    // round. The main draw kept its results.
    std::set<const TEntry*> placed;
    int byes = 0;
    for (const TMatch* row : *consolation->FMatches) {
        if (row->FSource1)
            continue;
        if (row->FEntry)
            placed.insert(row->FEntry);
        else {
            ++byes;
            EXPECT_TRUE(row->FShowBye) << "an empty line not shown as a bye: " << RowText(row);
        }
    }
    EXPECT_EQ(placed, losers);
    EXPECT_EQ(byes, 16 - c.Losers);
    for (const TMatch* m : *consolation->FMatches) {
        if (!m->IsMatch() || m->FSource1->FSource1)
            continue;
        const TMatch* alone = m->FSource1->FEntry && !m->FSource2->FEntry   ? m->FSource1
                              : !m->FSource1->FEntry && m->FSource2->FEntry ? m->FSource2
                                                                            : nullptr;
        if (alone)
            EXPECT_EQ(m->FEntry, alone->FEntry)
                << "a player facing a bye does not stand in the next round: " << RowText(m);
    }
    for (const TMatch* m : *main->FMatches)
        if (m->IsMatch() && m->FSource1->FEntry && m->FSource2->FEntry)
            EXPECT_TRUE(m->FWinner == wnSide1 || m->FWinner == wnSide2) << "the main draw lost " << RowText(m);

    // The draws view shows the consolation as a draw of its own, and the federation's print cuts that sheet
    // into its pages.
    Window->ShowView(viDraws);
    TMatch* firstLine = nullptr;
    for (TMatch* row : *consolation->FMatches)
        if (!firstLine && !row->FSource1 && row->FEntry)
            firstLine = row;
    ASSERT_NE(firstLine, nullptr);
    Window->Views().ShowMatchInDraw(firstLine);
    TOrvaneDraw* view = Window->Views().GetActiveDrawView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FDraw, consolation);
    EXPECT_EQ(view->FDrawSubType, odMain);
    EXPECT_TRUE(IsFederationSectionable(consolation));
    TDrawSectionList sections;
    EXPECT_GT(AddFederationDrawSections(view, sections), 0);
    for (const TDrawSection* section : sections)
        EXPECT_EQ(section->OrvaneDraw, view);
    sections.FreeSections();

    // The consolation played to its end.
    PlayOut(consolation, true);
    ExpectPlayedOut(consolation);
    // Its places are its own: the event's places come from the main draw alone.
    consolation->CalculateFinalPositions();
    TEntryList consolationWinner, mainWinner;
    consolation->WinnerByPos(&consolationWinner, 1);
    main->WinnerByPos(&mainWinner, 1);
    ASSERT_EQ(consolationWinner.Count(), 1);
    EXPECT_TRUE(losers.count(consolationWinner.GetEntry(0)));
    EXPECT_EQ(WaitingForever(FTournament), QStringList());
    EXPECT_EQ(DecidedForNobody(FTournament), QStringList());

    // The federation's results carry the consolation as a draw sheet of its own, with its matches and its
    // players; the main draw's sheet carries no consolation rows.
    {
        TQVFResultsBuilder builder(&FTournament);
        TPlayerList players;
        const std::unique_ptr<TContract> package = builder.BuildPackage(0, &players);
        const TContract* sheet = nullptr;
        for (const auto& tournament : package->Items("Tournaments"))
            for (const auto& detail : tournament->Items("TournamentDetails"))
                for (const auto& each : detail->Items("Drawsheets")) {
                    EXPECT_NE(each->String("ProviderDrawsheetId"), QString::number(main->ID() + 100000));
                    if (each->String("ProviderDrawsheetId") == QString::number(consolation->ID()))
                        sheet = each.get();
                }
        ASSERT_NE(sheet, nullptr) << "no draw sheet of the consolation";
        EXPECT_EQ(sheet->Int("ClassificationId"), c.Edition == 6 ? 106 : 60);
        EXPECT_EQ(sheet->Int("DrawsizeFrom"), 16);
        int matches = 0;
        for (const TMatch* m : *consolation->FMatches)
            matches += m->IsMatch();
        EXPECT_EQ(int(sheet->Items("Matches").size()), matches);
        EXPECT_EQ(int(sheet->Items("DrawsheetPlayers").size()), c.Losers * (c.Doubles ? 2 : 1));
    }

    // The file holds what memory held.
    const QStringList inMemory = MatchRows();
    Window->CloseTournament();
    Window->OpenFile(File, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(MatchRows(), inMemory);
    EXPECT_EQ(WaitingForever(FTournament), QStringList()) << "as read again";
    EXPECT_EQ(DecidedForNobody(FTournament), QStringList()) << "as read again";
}

// A lottery that places nobody is no made draw: Finish says why, naming the draw, and the draw stays as it was.
class LotteryRefusalTest : public FederationConsolationFixture {
  protected:
    QStringList DrawRows() const
    {
        return RowsOfFile(
            File, QStringLiteral("select planning, entry, winner, showbye from playermatch order by draw, planning"));
    }
};

TEST_F(LotteryRefusalTest, TheFederationWizardSavesNoDrawWithoutItsEntries)
{
    Open(6);
    if (HasFatalFailure())
        return;
    // Doubles entries still waiting for their partners: the lottery has nobody to place.
    TEvent* event = AddEvent(true, 6, false);
    const TDraw* main = DrawOf(event, stMainDraw);
    ASSERT_NE(main, nullptr);
    const QStringList before = DrawRows();
    ChooseList(event, event->FStages->ItemByStageType(stMainDraw));
    bool stayed = false;
    const bool opened = WithModalDialog(
        "frmMakeDrawQVF", [&] { Window->Action(QStringLiteral("EntryMakeDraw"))->Run(); },
        [&](QDialog* dialog) {
            auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
            for (int page = 0; page < 3; ++page)
                next->click();
            ASSERT_EQ(next->text(), QStringLiteral("Finish"));
            FPrompter->Messages.clear();
            next->click();
            stayed = dialog->isVisible();
            dialog->reject();
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(
        FPrompter->Messages,
        QStringList({QStringLiteral("There are no entries to place in the draw \"%1\", so the draw was not saved.")
                         .arg(main->FName)}));
    EXPECT_EQ(DrawRows(), before);
}

TEST_F(LotteryRefusalTest, MakeDrawsSavesNoConsolationLotteryWithoutConsolationLines)
{
    Open(0);
    if (HasFatalFailure())
        return;
    // The organisation that draws a stage's consolation by a lottery of its own, on a draw without one.
    FTournament.FOrganization = 31;
    Window->InitMenus();
    TEvent* event = AddEvent(false, 6);
    TStage* stage = event->FStages->ItemByStageType(stMainDraw);
    TEventSettings plan;
    plan.FMainDrawType = dtElimination;
    plan.FMainDrawSize = 8;
    plan.FMainDrawName = QStringLiteral("Main Draw");
    plan.FMainDrawStage = stage;
    MakeDraws(event, &plan);
    const TDraw* draw = DrawOf(event, stMainDraw);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->FConsolation, ctNone);
    Window->Views().TournamentOpened();
    const QStringList before = DrawRows();
    ChooseList(event, stage);
    bool stayed = false;
    const bool opened = WithModalDialog(
        "frmAutoLoot", [&] { Window->Action(QStringLiteral("DrawMakeDraw"))->Run(); },
        [&](QDialog* dialog) {
            auto* wizard = static_cast<TfrmAutoLoot*>(dialog);
            ASSERT_TRUE(wizard->chkConsolation->isVisible());
            wizard->chkConsolation->setChecked(true);
            for (int page = 0; page < 4 && wizard->btnNext->text() != QStringLiteral("Finish"); ++page)
                wizard->btnNext->click();
            ASSERT_EQ(wizard->btnNext->text(), QStringLiteral("Finish"));
            FPrompter->Messages.clear();
            wizard->btnNext->click();
            stayed = wizard->isVisible();
            wizard->reject();
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(FPrompter->Messages,
              QStringList({QStringLiteral("The lottery found no line to fill in the draw \"%1\", so the draw was not "
                                          "saved.")
                               .arg(draw->FName)}));
    EXPECT_EQ(DrawRows(), before);
}

INSTANTIATE_TEST_SUITE_P(Editions, FederationConsolationTest, ::testing::ValuesIn(ConsolationCases),
                         [](const ::testing::TestParamInfo<TConsolationCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace federation_consolation
