// A lucky loser placed by a loser link. A qualifying draw of eight with two qualifiers feeds a main knock-out of
// sixteen; the qualifying finals bring their winners onto the main draw's qualifier lines. A main-draw player who
// withdraws before he plays is replaced through Select Entry > Links by the loser link of a decided qualifying
// final: the line holds the beaten finalist at once, as a lucky loser ("LL"), its match can be played, and the
// withdrawn player leaves the main draw's list, so the list holds sixteen entries for sixteen lines; reopened,
// the file says the same. A loser link put on a line before its final is decided shows the link until the final
// is decided (through the match dialog) or the link forwarded by hand (Links > Forward); either way the
// finalist comes as a lucky loser.
#include "app/window/Main.h"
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
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"
#include "views/roster/RosterView.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// 1 May 2026, the tournament's one day.
constexpr int KDay = 46143;
// The roster column of an entry's status in the list's stage.
constexpr int KStatusColumn = 203;

const char* const Surnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner", "Hale",
                                "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",  "Nash",   "Oakes",  "Price",
                                "Quinn",  "Reid",   "Shaw",   "Tree",   "Upton", "Vance",  "Wade",   "Young"};

enum class TForwardWay { FinalDecided, LinksForward };

struct TForwardRoad {
    const char* Name;
    TForwardWay Way;
};

class LuckyLoserLinkTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The singles event with its qualifying draw of eight (two qualifiers) and its main knock-out of sixteen,
    // made by the program's draw making; the qualifying draw played to its end but for the final of qualifier 1
    // when `finalOneDecided` is false, its qualifiers brought into the main draw, and the file opened again. With
    // `mainMadeLast` the main draw is made once the qualifying draw is played, and nothing is forwarded.
    void MakeFile(bool finalOneDecided, bool mainMadeLast = false)
    {
        FEdition.emplace(0);
        Window = std::make_unique<TfrmMain>();
        FFile = TFileWindowTest::MakeFile(QStringLiteral("lucky.zj"), TfrmMain::CurrentStructureVersion,
                                          OneDayFileStatements(spTennis, KDay));
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());

        const TQualifyingEvent made = AddQualifyingEvent(FTournament, 2);
        TDrawFormat* format = made.Format;
        TStage* main = made.Main;
        TStage* qualifying = made.Qualifying;
        int next = 0;
        AddStageEntries(FTournament, qualifying, 8, 1, Surnames, next);
        AddStageEntries(FTournament, main, 14, 1, Surnames, next);
        ScopedRandomSeed seed(3);
        const auto makeDraw = [format](TStage* stage) {
            TStageDrawMaker maker(stage);
            maker.Calculate(format, nullptr);
            maker.Execute();
        };
        makeDraw(qualifying);
        if (!mainMadeLast)
            makeDraw(main);
        ASSERT_EQ(qualifying->FDrawList->Count(), 1);
        TDraw* qualifyingDraw = qualifying->FDrawList->GetDraw(0);
        ASSERT_EQ(qualifyingDraw->FDrawType, dtQualifying);

        // Round by round, side 1 winning; the final of qualifier 1 waits when asked.
        FLoserLink = qualifyingDraw->FLinks->FindRanking(-1);
        ASSERT_NE(FLoserLink, nullptr);
        TMatch* finalOne = FLoserLink->SourceMatch();
        ASSERT_TRUE(finalOne && finalOne->FSource1 && !finalOne->FWinnerTo) << "the final of qualifier 1";
        for (bool played = true; played;) {
            played = false;
            for (TMatch* m : *qualifyingDraw->FMatches)
                if (m->IsMatch() && m->FWinner == wnNone && m->FSource1->FEntry && m->FSource2->FEntry &&
                    (finalOneDecided || m != finalOne)) {
                    PlaySide1StraightSets(m);
                    played = true;
                }
        }
        ASSERT_EQ(finalOne->FWinner != wnNone, finalOneDecided);
        if (mainMadeLast)
            makeDraw(main);
        else
            for (TLink* link : *qualifyingDraw->FLinks)
                if (link->Linked())
                    link->AutoForward(true);
        ASSERT_EQ(main->FDrawList->Count(), 1);
        TDraw* mainDraw = main->FDrawList->GetDraw(0);
        ASSERT_EQ(mainDraw->FDrawSize, 16);

        // The line the withdrawn player stands on: the first from line 5 on with a main-list player beside
        // another, so that its match waits for nobody but him.
        for (int line = 5; line <= 16 && !FLine; ++line) {
            TMatch* row = mainDraw->EntryMatchByLineNr(line);
            TMatch* beside = mainDraw->EntryMatchByLineNr(line % 2 ? line + 1 : line - 1);
            if (row && beside && row->FEntry && !row->FLink && beside->FEntry)
                FLine = row->ID();
        }
        ASSERT_NE(FLine, 0);
        FWithdrawn = Match(FLine)->FEntry->ID();
        FMainStage = main->ID();
        FLoserLinkID = FLoserLink->ID();
        FFinalOne = finalOne->ID();
        Reopen();
    }

    void Reopen()
    {
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        FLoserLink = FTournament.Links->ItemByID(FLoserLinkID);
        ASSERT_NE(FLoserLink, nullptr);
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
    }

    TMatch* Match(int id) const { return FTournament.Matches->ItemByID(id); }
    TStage* MainStage() const { return FTournament.Stages->ItemByID(FMainStage); }

    // The beaten finalist of qualifier 1.
    TEntry* LuckyLoser() const
    {
        const TMatch* finalOne = Match(FFinalOne);
        if (!finalOne || !finalOne->FEntry)
            return nullptr;
        return finalOne->FSource1->FEntry == finalOne->FEntry ? finalOne->FSource2->FEntry : finalOne->FSource1->FEntry;
    }

    bool ShowOnSheet(TMatch* m)
    {
        Window->Views().ShowMatchInDraw(m);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        return view && view->SelectedMatch() == m;
    }

    // Select Entry on the line, the loser link chosen on its Links page.
    void SelectLoserLink()
    {
        ASSERT_TRUE(ShowOnSheet(Match(FLine)));
        const QString name = FLoserLink->FName;
        const bool opened = WithModalDialog(
            "frmSelectEntry", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawSelectEntry"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmSelectEntry*>(d);
                dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLink"));
                const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << "the loser link is offered: " << name.toStdString();
                list->setCurrentItem(found.front());
                found.front()->setSelected(true);
                EXPECT_TRUE(dialog->ChooseSelected());
            });
        ASSERT_TRUE(opened);
    }

    // The status of the entry on the main draw's list; -1 when he is not on it.
    int MainStatus(const TEntry* entry) const
    {
        const TStageEntry* listed = entry ? entry->FStageEntries->FindStage(MainStage()) : nullptr;
        return listed ? listed->FStatus : -1;
    }

    // The line holds the lucky loser with the link, its match can take a result, and the main draw's list holds
    // one entry per line: the qualifiers "Q", the lucky loser "LL", the withdrawn player gone to the Exclude list.
    // The file holds the same.
    void ExpectLuckyLoserInPlace(const char* step)
    {
        SCOPED_TRACE(step);
        TMatch* line = Match(FLine);
        TEntry* lucky = LuckyLoser();
        ASSERT_NE(lucky, nullptr);
        EXPECT_EQ(line->FEntry, lucky) << "the line holds the beaten finalist";
        EXPECT_EQ(line->FLink, FLoserLink);
        EXPECT_TRUE(FLoserLink->Forwarded() && FLoserLink->IsCorrect());
        const TMatch* round = line->FWinnerTo;
        ASSERT_NE(round, nullptr);
        EXPECT_FALSE(round->FSource1->WaitsForParticipant() || round->FSource2->WaitsForParticipant());
        EXPECT_EQ(round->ResultRefusal(wnSide1, ssNormal, true), QString()) << "its match can be played";

        TStage* main = MainStage();
        EXPECT_EQ(main->FStageEntryList->Count(), 16) << "one entry per line";
        EXPECT_EQ(MainStatus(lucky), int(escLuckyLoser));
        const TDraw* mainDraw = line->FDraw;
        int qualifiers = 0;
        for (const TMatch* m : *mainDraw->FMatches)
            if (!m->FSource1 && m->FLink && m->FLink != FLoserLink && m->FEntry) {
                ++qualifiers;
                EXPECT_EQ(MainStatus(m->FEntry), int(escQualifier));
            }
        EXPECT_EQ(qualifiers, 2);
        const TEntry* withdrawn = FTournament.Entries->ItemByID(FWithdrawn);
        ASSERT_NE(withdrawn, nullptr);
        EXPECT_EQ(MainStatus(withdrawn), -1) << "the withdrawn player left the main draw's list";
        EXPECT_TRUE(withdrawn->IsOnExcludeList());
        EXPECT_TRUE(withdrawn->FMatches->IsEmpty());

        // The roster's list of the main draw, as the referee reads it.
        TStageEntry* luckyListed = lucky->FStageEntries->FindStage(main);
        ASSERT_NE(luckyListed, nullptr);
        Window->Views().ShowPlayerInEntryList(lucky, luckyListed);
        TRosterView& roster = Window->Views().RosterView();
        TOrvaneListview* list = roster.GetActiveEntryListview();
        ASSERT_TRUE(list && roster.GetSelectedStage() == main);
        EXPECT_EQ(list->topLevelItemCount(), 16);
        int statusColumn = -1;
        for (int c = 0; c < list->columnCount(); ++c)
            if (TRosterView::ColumnID(list, c) == KStatusColumn)
                statusColumn = c;
        ASSERT_GE(statusColumn, 0) << "the list shows the status";
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const TEntry* entry = TRosterView::ItemEntry(list->topLevelItem(i));
            EXPECT_NE(entry ? entry->ID() : 0, FWithdrawn);
            if (entry == lucky)
                EXPECT_EQ(list->topLevelItem(i)->text(statusColumn), QStringLiteral("LL"));
            const QString status = list->topLevelItem(i)->text(statusColumn);
            if (!status.isEmpty())
                shown << status;
        }
        shown.sort();
        EXPECT_EQ(shown, QStringList({"LL", "Q", "Q"}));

        // The file: the line, the list and the statuses.
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(FLine)).toInt(),
                  lucky->ID());
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select link from playermatch where id = %1").arg(FLine)).toInt(),
                  FLoserLinkID);
        EXPECT_EQ(
            Scalar(FFile, QStringLiteral("select count(*) from stageentry where stage = %1").arg(FMainStage)).toInt(),
            16);
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select status from stageentry where stage = %1 and entry = %2")
                                    .arg(FMainStage)
                                    .arg(lucky->ID()))
                      .toInt(),
                  int(escLuckyLoser));
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from stageentry where stage = %1 and entry = %2")
                                    .arg(FMainStage)
                                    .arg(FWithdrawn))
                      .toInt(),
                  0);
        const QStringList forNobody = Rows(FFile, DecidedForNobodyInFile());
        EXPECT_TRUE(forNobody.isEmpty()) << forNobody.join(QLatin1Char(' ')).toStdString();
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    TLink* FLoserLink = nullptr;
    int FLoserLinkID = 0;
    int FLine = 0;
    int FWithdrawn = 0;
    int FMainStage = 0;
    int FFinalOne = 0;
};

TEST_F(LuckyLoserLinkTest, ALoserLinkOfADecidedFinalBringsTheLuckyLoserAtOnceAndTheWithdrawnPlayerLeavesTheList)
{
    MakeFile(true);
    ASSERT_FALSE(HasFatalFailure());
    const QString withdrawn = FTournament.Entries->ItemByID(FWithdrawn)->Caption(false);
    SelectLoserLink();
    // Asked to replace him, then whether he is withdrawn; both answered Yes.
    ASSERT_EQ(FPrompter->Messages.size(), 2) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FPrompter->Messages[0],
              QStringLiteral("Are you sure you want to replace %1 by %2?").arg(withdrawn, FLoserLink->FName));
    EXPECT_TRUE(FPrompter->Messages[1].startsWith(withdrawn + QStringLiteral(" no longer stands in a draw of ")))
        << FPrompter->Messages[1].toStdString();
    ExpectLuckyLoserInPlace("at once");
    Reopen();
    ExpectLuckyLoserInPlace("reopened");
}

TEST_F(LuckyLoserLinkTest, ThePlayerReplacedStaysOnTheListWhenTheRefereeSaysHeIsNotWithdrawn)
{
    MakeFile(true);
    ASSERT_FALSE(HasFatalFailure());
    FPrompter->Answers = {mrYes, mrNo};
    SelectLoserLink();
    ASSERT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_EQ(Match(FLine)->FEntry, LuckyLoser());
    const TEntry* replaced = FTournament.Entries->ItemByID(FWithdrawn);
    EXPECT_EQ(MainStatus(replaced), int(escNone)) << "he stays on the main draw's list, to be placed again";
    EXPECT_FALSE(replaced->IsOnExcludeList());
    EXPECT_EQ(MainStage()->FStageEntryList->Count(), 17);
}

TEST_F(LuckyLoserLinkTest, AMainDrawMadeOnceTheQualifyingIsDecidedHoldsItsQualifiersAtOnce)
{
    MakeFile(true, true);
    ASSERT_FALSE(HasFatalFailure());
    const TDraw* mainDraw = Match(FLine)->FDraw;
    int qualifiers = 0;
    for (const TMatch* m : *mainDraw->FMatches)
        if (!m->FSource1 && m->FLink) {
            ++qualifiers;
            TEntry* qualifier = m->FLink->DecidedEntry();
            ASSERT_NE(qualifier, nullptr) << m->FLink->FName.toStdString();
            EXPECT_EQ(m->FEntry, qualifier) << "the line holds its qualifier: " << m->FLink->FName.toStdString();
            EXPECT_EQ(MainStatus(qualifier), int(escQualifier));
            EXPECT_EQ(Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(m->ID())).toInt(),
                      qualifier->ID());
            EXPECT_TRUE(m->FWinnerTo && !m->FWinnerTo->FSource1->WaitsForParticipant() &&
                        !m->FWinnerTo->FSource2->WaitsForParticipant())
                << "its match waits for nobody";
        }
    EXPECT_EQ(qualifiers, 2);
    EXPECT_EQ(MainStage()->FStageEntryList->Count(), 16);
}

TEST_F(LuckyLoserLinkTest, ALoserLinkDoesNotPutALuckyLoserWhoStandsInTheMainDrawOnASecondLine)
{
    MakeFile(true);
    ASSERT_FALSE(HasFatalFailure());
    // The referee already put him on another line by hand, beside a bye or in another player's place.
    TEntry* lucky = LuckyLoser();
    ASSERT_NE(lucky, nullptr);
    TMatch* other = nullptr;
    for (TMatch* m : *Match(FLine)->FDraw->FMatches)
        if (!m->FSource1 && m->ID() != FLine && m->FEntry && !m->FLink && !other)
            other = m;
    ASSERT_NE(other, nullptr);
    lucky->AddToStage(MainStage());
    other->PlaceParticipant(lucky, nullptr);
    SelectLoserLink();
    TMatch* line = Match(FLine);
    EXPECT_EQ(line->FEntry, nullptr);
    EXPECT_EQ(line->FLink, FLoserLink) << "the line shows the link";
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from playermatch where entry = %1 and draw = %2")
                                .arg(lucky->ID())
                                .arg(line->FDraw->ID()))
                  .toInt(),
              1)
        << "he stands on one line of the main draw";
}

class LuckyLoserLaterTest : public LuckyLoserLinkTest, public ::testing::WithParamInterface<TForwardRoad> {};

const TForwardRoad ForwardRoads[] = {
    {"the final decided in the match dialog", TForwardWay::FinalDecided},
    {"Links > Forward once the final is decided", TForwardWay::LinksForward},
};

INSTANTIATE_TEST_SUITE_P(Roads, LuckyLoserLaterTest, ::testing::ValuesIn(ForwardRoads), [](const auto& info) {
    return info.param.Way == TForwardWay::FinalDecided ? "FinalDecided" : "LinksForward";
});

TEST_P(LuckyLoserLaterTest, ALoserLinkOfAnOpenFinalShowsTheLinkUntilTheFinalIsDecided)
{
    MakeFile(false);
    ASSERT_FALSE(HasFatalFailure());
    SelectLoserLink();
    TMatch* line = Match(FLine);
    EXPECT_EQ(line->FEntry, nullptr) << "nobody is decided yet";
    EXPECT_EQ(line->FLink, FLoserLink);
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select link from playermatch where id = %1").arg(FLine)).toInt(),
              FLoserLinkID);

    // Until the final sends him, the match of the link's line takes no result: nobody known would win or lose it.
    TMatch* round = line->FWinnerTo;
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(ShowOnSheet(round));
    FPrompter->Messages.clear();
    const bool refusedOpened = WithModalDialog(
        "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMatchProperties"))->Execute()); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmMatchProperties*>(d);
            dialog->rbTeam1->click();
            dialog->btnOK->click();
            if (dialog->isVisible())
                dialog->reject();
        });
    ASSERT_TRUE(refusedOpened);
    EXPECT_EQ(round->FWinner, wnNone);
    EXPECT_TRUE(FPrompter->Messages.join(QLatin1Char('|')).contains(FLoserLink->FName + QStringLiteral(" has not come yet")))
        << FPrompter->Messages.join(QLatin1Char('|')).toStdString();

    // The final, side 1 winning, from the qualifying draw's sheet.
    TMatch* finalOne = Match(FFinalOne);
    ASSERT_TRUE(ShowOnSheet(finalOne));
    const bool forwardByHand = GetParam().Way == TForwardWay::LinksForward;
    if (forwardByHand) {
        // The result stored elsewhere (a court device): only the link's forwarding brings the loser.
        PlaySide1StraightSets(finalOne);
        ASSERT_EQ(Match(FLine)->FEntry, nullptr);
        const bool opened = WithModalDialog(
            "frmLinks", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawLinks"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmLinks*>(d);
                // The qualifier's link, then the loser's.
                for (TLink* link : {finalOne->FDraw->FLinks->FindRanking(1), FLoserLink}) {
                    dialog->SelectLink(link);
                    ASSERT_EQ(dialog->SelectedLink(), link);
                    dialog->findChild<QAction*>(QStringLiteral("actForward"))->trigger();
                }
                dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
            });
        ASSERT_TRUE(opened);
    } else {
        const bool opened = WithModalDialog(
            "frmMatchProperties",
            [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMatchProperties"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                dialog->rbTeam1->click();
                dialog->btnOK->click();
            });
        ASSERT_TRUE(opened);
        ASSERT_EQ(Match(FFinalOne)->FWinner, wnSide1) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    }
    ExpectLuckyLoserInPlace("once the final is decided");
    Reopen();
    ExpectLuckyLoserInPlace("reopened");
}

} // namespace
