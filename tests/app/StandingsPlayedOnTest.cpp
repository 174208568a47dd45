// Adjust Standings on a group whose places go on into a knock-out, where the group's first has won its
// semi-final: a move that would take a place from a participant who has played on from it is refused with the
// later match named and writes nothing; moves among places that were not carried on, or whose later match has
// no result, go in. After every case the file, read again, ranks each played-on participant at the place it
// went on from. Links > Forward on a link whose line holds another entry says why it does nothing.
#include "app/window/Main.h"
#include "draws/MakeAllDraws.h"
#include "draws/ui/Links.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "reports/draws/roundrobin/Standings.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/StageEntries.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <map>
#include <optional>
#include <vector>

namespace {

const char* const Surnames[] = {"Abbott", "Bishop", "Carver", "Dalton", "Ellis", "Foster", "Garner", "Hale",
                                "Irwin",  "Jarvis", "Keller", "Lowe",   "Moss",  "Nash",   "Olsen",  "Price"};

// A command of the standings dialog on the row at a list position (top 0); -1: no row is chosen.
struct TStep {
    const char* Action;
    int Row = -1;
};

const TStep Manual{"actManual"};
const TStep Calculate{"actCalculate"};
TStep MoveUp(int row)
{
    return {"actMoveUp", row};
}
TStep MoveDown(int row)
{
    return {"actMoveDown", row};
}

struct TCase {
    const char* Name;
    // The manual ranks of group lines 1 to 4 before the places were forwarded; empty: calculated. Line n
    // wins against every line after it, so its calculated place is n.
    std::vector<int> RanksBefore;
    // Steps that go in, each in its own opening of the dialog, then the step looked at.
    std::vector<TStep> Steps;
    TStep Last;
    bool Refused;
    // The manual ranks of lines 1 to 4 in the file afterwards.
    std::vector<int> RanksAfter;
};

class StandingsPlayedOnTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The window of the general edition.
    void SetUp() override
    {
        FEdition.emplace(0);
        TFileWindowTest::SetUp();
        Window->resize(1400, 900);
        Window->show();
    }

    // Two groups of four into a knock-out of four, the groups played, their places forwarded and the first
    // semi-final won by the first of group A; the file is then opened again. Each case has a file of its own,
    // a copy of the one played with the same ranks.
    void MakeAndPlay(const std::vector<int>& ranksBefore)
    {
        Window->CloseTournament();
        FFile = FDir.filePath(QStringLiteral("case%1.zj").arg(++FFiles));
        if (const auto played = FPlayed.find(ranksBefore); played != FPlayed.end()) {
            ASSERT_TRUE(QFile::copy(played->second.File, FFile));
            FGroup = played->second.Group;
            FSemiFinal = played->second.SemiFinal;
            Window->OpenFile(FFile, false);
            ASSERT_TRUE(FTournament.Active());
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            return;
        }
        FPlayers = 0;
        const QString file = MakeFile(
            QStringLiteral("played%1.zj").arg(int(FPlayed.size())), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(spTableTennis)),
             QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, "
                            "lastsettype) values (1, 'Format', 1, 5, 11, 0, 0)")});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());

        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Doubles");
        event->FEventType = gtDoubles;
        event->Save();
        event->CheckStages();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TDrawFormat* format = FTournament.DrawFormats->Add();
        format->FName = QStringLiteral("Format");
        format->Save();
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->FDrawComposition = dcRoundRobinPlayoff;
        item->FMaxEntries = 64;
        item->FMaxGroupSize = 4;
        item->SetGroupMethod(1);
        item->SetNumToPlayoff(2);
        item->SetStageType(stMainDraw);
        item->SetDrawFormat(format);
        item->Save();
        AddPairs(main, 8);
        ScopedRandomSeed seed(5);
        TStageDrawMaker maker(main);
        maker.Calculate(format, nullptr);
        maker.Execute();
        ASSERT_EQ(main->FDrawList->Count(), 2);

        for (TDraw* group : *main->FDrawList) {
            for (TMatch* m : *group->FMatches)
                if (m->IsMatch() && m->FSource1 && m->FSource2)
                    Play(m, m->FSource1->FPlanning < m->FSource2->FPlanning ? wnSide1 : wnSide2);
        }
        TDraw* groupA = main->FDrawList->GetDraw(0);
        if (!ranksBefore.empty()) {
            for (int line = 1; line <= 4; ++line) {
                TMatch* row = groupA->EntryMatchByLineNr(line);
                row->FEntryStats->FManualRanking = ranksBefore[line - 1];
                row->Save();
            }
            groupA->CalculateRanking();
        }
        for (TDraw* group : *main->FDrawList)
            for (TLink* link : *group->FLinks)
                if (link->Linked())
                    link->AutoForward(true);

        TLink* first = groupA->FLinks->FindRanking(1);
        TLink* second = groupA->FLinks->FindRanking(2);
        ASSERT_TRUE(first && first->Forwarded() && second && second->Forwarded());
        const TMatch* firstLine = first->FMatches->First();
        TMatch* semiFinal = firstLine->FWinnerTo;
        ASSERT_TRUE(semiFinal && semiFinal->FSource1->FEntry && semiFinal->FSource2->FEntry);
        Play(semiFinal, semiFinal->FSource1 == firstLine ? wnSide1 : wnSide2);
        ASSERT_EQ(semiFinal->FEntry, firstLine->FEntry);
        // The second goes on into the other semi-final, which has no result.
        const TMatch* otherSemiFinal = second->FMatches->First()->FWinnerTo;
        ASSERT_TRUE(otherSemiFinal && otherSemiFinal != semiFinal && !otherSemiFinal->HasResult());

        FGroup = groupA->ID();
        FSemiFinal = semiFinal->ID();
        Window->CloseTournament();
        FPlayed[ranksBefore] = {file, FGroup, FSemiFinal};
        ASSERT_TRUE(QFile::copy(file, FFile));
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ExpectSound("as played");
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
    }

    void AddPairs(TStage* stage, int count) { AddDoublesPairs(FTournament, stage, count, Surnames, FPlayers); }

    // The side wins 11-3 three times.
    static void Play(TMatch* m, int winner)
    {
        for (int set = 1; set <= 3; ++set) {
            m->SetScores(set, 1, winner == wnSide1 ? 11 : 3);
            m->SetScores(set, 2, winner == wnSide1 ? 3 : 11);
        }
        m->SetWinner(winner);
        m->ProcessWinner();
    }

    TDraw* Group() const { return FTournament.Draws->ItemByID(FGroup); }
    TMatch* SemiFinal() const { return FTournament.Matches->ItemByID(FSemiFinal); }

    // The manual ranks of the group's lines 1 to 4 in the file.
    QStringList FileRanks() const
    {
        return Rows(FFile, QStringLiteral("select ifnull(ranking, 0) from playermatch where draw = %1 and planning "
                                          "% 1000 = 0 and ifnull(van1, 0) = 0 order by planning")
                               .arg(FGroup));
    }
    static QStringList Texts(const std::vector<int>& ranks)
    {
        QStringList texts;
        for (int rank : ranks)
            texts << QString::number(rank);
        return texts;
    }
    QStringList FileRows() const { return TableRows(FFile, {"playermatch", "link", "stageentry"}); }

    // A place forwarded through a link whose holder has played on is the place the group gives.
    void ExpectSound(const char* step)
    {
        SCOPED_TRACE(step);
        for (TLink* link : *FTournament.Links)
            if (link->Forwarded())
                for (const TMatch* target : *link->FMatches)
                    if (target->PlayedOnIn())
                        EXPECT_TRUE(link->IsCorrect()) << link->FName.toStdString();
    }

    // The group on the draw sheet, its popup's Adjust Standings..., the step in the dialog, Close. The names
    // in the standings list before and after the step.
    void Take(const TStep& step, QStringList* before = nullptr, QStringList* after = nullptr)
    {
        Window->Views().ShowMatchInDraw(Group()->EntryMatchByLineNr(1));
        const bool opened = WithModalDialog(
            "frmStandings", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawStandingsThis"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmStandings*>(d);
                ASSERT_EQ(dialog->SelectedDraw(), Group());
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvStandings"));
                const auto names = [list] {
                    QStringList texts;
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        texts << list->topLevelItem(i)->text(0);
                    return texts;
                };
                if (before)
                    *before = names();
                if (step.Row >= 0) {
                    ASSERT_LT(step.Row, list->topLevelItemCount());
                    list->setCurrentItem(list->topLevelItem(step.Row));
                }
                dialog->findChild<QAction*>(QLatin1String(step.Action))->trigger();
                if (after)
                    *after = names();
                dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            });
        EXPECT_TRUE(opened);
    }

    void Run(const TCase& c)
    {
        SCOPED_TRACE(c.Name);
        MakeAndPlay(c.RanksBefore);
        if (HasFatalFailure())
            return;
        for (const TStep& step : c.Steps) {
            FPrompter->Types.clear();
            Take(step);
            for (TMsgDlgType type : FPrompter->Types)
                ASSERT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
        }
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        const QStringList rowsBefore = FileRows();
        QStringList shownBefore;
        QStringList shownAfter;
        Take(c.Last, &shownBefore, &shownAfter);
        if (c.Refused) {
            EXPECT_EQ(FPrompter->Messages, QStringList{TMatch::PlayedOnMessage(SemiFinal())});
            EXPECT_EQ(FPrompter->Types, std::vector<TMsgDlgType>{TMsgDlgType::mtError});
            EXPECT_EQ(FileRows(), rowsBefore) << "the file changed";
            EXPECT_EQ(shownAfter, shownBefore);
        } else {
            for (TMsgDlgType type : FPrompter->Types)
                EXPECT_NE(type, TMsgDlgType::mtError) << FPrompter->Messages.join('|').toStdString();
        }
        EXPECT_EQ(FileRanks(), Texts(c.RanksAfter));
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ExpectSound("read again");
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    int FPlayers = 0;
    int FFiles = 0;
    struct TPlayed {
        QString File;
        int Group;
        int SemiFinal;
    };
    std::map<std::vector<int>, TPlayed> FPlayed; // the files as played, by the group's ranks before
    int FGroup = 0;
    int FSemiFinal = 0;
};

TEST_F(StandingsPlayedOnTest, AMoveThatTakesAPlayedOnPlaceIsRefusedAndOthersGoIn)
{
    const TCase cases[] = {
        {"Manual keeps the calculated order", {}, {}, Manual, false, {1, 2, 3, 4}},
        {"Move Up of the second onto the first, who has won in the knock-out",
         {},
         {Manual},
         MoveUp(1),
         true,
         {1, 2, 3, 4}},
        {"Move Down of the first", {}, {Manual}, MoveDown(0), true, {1, 2, 3, 4}},
        {"Move Down of the third: places 3 and 4 did not go on", {}, {Manual}, MoveDown(2), false, {1, 2, 4, 3}},
        {"Move Up of the third onto the second, whose semi-final has no result",
         {},
         {Manual},
         MoveUp(2),
         false,
         {1, 3, 2, 4}},
        {"Move Down of the first of a group ranked by hand", {2, 1, 3, 4}, {}, MoveDown(0), true, {2, 1, 3, 4}},
        {"Calculate would give the first place to the second", {2, 1, 3, 4}, {}, Calculate, true, {2, 1, 3, 4}},
        {"Calculate where only places 3 and 4 change", {1, 2, 4, 3}, {}, Calculate, false, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        Run(c);
        if (HasFatalFailure())
            return;
    }
}

// A group ranked by hand after its first had won in the knock-out, as an older program let it: its first
// two links are then "Occupied", and Forward on one says who holds its line and whom the place now gives;
// on a link forwarded as the group ranks, Forward says it is forwarded already. Nothing is written.
TEST_F(StandingsPlayedOnTest, ForwardOnAnOccupiedLinkSaysWhy)
{
    MakeAndPlay({});
    ASSERT_FALSE(HasFatalFailure());
    TDraw* group = Group();
    TMatch* line1 = group->EntryMatchByLineNr(1);
    TMatch* line2 = group->EntryMatchByLineNr(2);
    line1->FEntryStats->FManualRanking = 2;
    line1->Save();
    line2->FEntryStats->FManualRanking = 1;
    line2->Save();
    for (int line = 3; line <= 4; ++line) {
        TMatch* row = group->EntryMatchByLineNr(line);
        row->FEntryStats->FManualRanking = line;
        row->Save();
    }
    group->CalculateRanking();
    TLink* first = group->FLinks->FindRanking(1);
    TLink* second = group->FLinks->FindRanking(2);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->FMatches->First()->FEntry, line1->FEntry);
    ASSERT_FALSE(first->IsCorrect());

    FPrompter->Messages.clear();
    const QStringList rowsBefore = FileRows();
    QStringList messages;
    Window->Views().ShowMatchInDraw(line1);
    const bool opened = WithModalDialog(
        "frmLinks", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawLinksThis"))->Execute()); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvLink"));
            for (const TLink* link : {first, second}) {
                QTreeWidgetItem* row = nullptr;
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(1) == link->FName)
                        row = list->topLevelItem(i);
                ASSERT_NE(row, nullptr) << link->FName.toStdString();
                EXPECT_TRUE(row->text(2).startsWith(QStringLiteral("Occupied"))) << row->text(2).toStdString();
                list->setCurrentItem(row);
                FPrompter->Messages.clear();
                dialog->findChild<QAction*>(QStringLiteral("actForward"))->trigger();
                messages << FPrompter->Messages;
            }
            dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        });
    ASSERT_TRUE(opened);
    const auto occupied = [&](const TLink* link, const TMatch* holder, const TMatch* ranked) {
        return QStringLiteral("This link can not be forwarded: %1 already holds %2, while ranking #%3 of %4 is %5.")
            .arg(link->Target(), holder->FEntry->Caption(false), QString::number(link->FSourceRanking),
                 group->DrawName(), ranked->FEntry->Caption(false));
    };
    EXPECT_EQ(messages, (QStringList{occupied(first, line1, line2), occupied(second, line2, line1)}));
    EXPECT_EQ(FileRows(), rowsBefore) << "the file changed";

    // The other group's first, forwarded as its group ranks it.
    TDraw* other = nullptr;
    for (TDraw* draw : *group->FStage->FDrawList)
        if (draw != group)
            other = draw;
    ASSERT_NE(other, nullptr);
    TLink* forwarded = other->FLinks->FindRanking(1);
    ASSERT_TRUE(forwarded && forwarded->Forwarded() && forwarded->IsCorrect());
    FPrompter->Messages.clear();
    ASSERT_TRUE(WithModalDialog(
        "frmLinks", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawLinksThis"))->Execute()); },
        [&](QDialog* d) {
            auto* dialog = static_cast<TfrmLinks*>(d);
            dialog->SelectDraw(other);
            dialog->SelectLink(forwarded);
            ASSERT_EQ(dialog->SelectedLink(), forwarded);
            dialog->findChild<QAction*>(QStringLiteral("actForward"))->trigger();
            dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        }));
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("This link has already been forwarded: %1 stands on %2.")
                              .arg(forwarded->FMatches->First()->FEntry->Caption(false), forwarded->Target())});
    EXPECT_EQ(FileRows(), rowsBefore);
}

} // namespace
