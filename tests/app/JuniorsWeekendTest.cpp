// A juniors' weekend run as a referee runs it: the federation's e-mailed files (tests/app/juniors-emailed, a
// boys' under-18 event with a qualifying of 16 > 4, a main draw of 16 and a consolation of 8, and a girls'
// under-18 event of four groups of 4 into a knock-out of 4) imported through Tournament > Import QVF Data...
// and "Alternative option - Emailed files" into a new file. The draws are filled line by line and played as
// results go in. The import builds a knock-out that the group places are linked into, so the group winners
// reach it when the last group result goes in through the match dialog; the first-round losers of a finished
// main draw are copied into the consolation from the roster's Copy To; and an event reads finished only once
// every draw of it has been made and decided. The boys' part runs in the seniors edition as well, whose roster
// shares the road. The main draw's qualifier lines filled with Select Entry's placeholder buttons hold the
// participants the buttons name.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "controls/OrvaneDraw.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "federation/ui/ImportQVFExcel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ImportEmailedFiles.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/MainViews.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

class JuniorsWeekendTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A new file in a window of the edition, with the player database the window opens on its first showing.
    void OpenNew(int edition, const QString& name = QStringLiteral("weekend.zj"))
    {
        Window.reset();
        FEdition.emplace(edition);
        Window = std::make_unique<TfrmMain>();
        FFile = MakeFile(name, TfrmMain::CurrentStructureVersion);
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
    }

    // The e-mailed files, under the tournament key of the edition's prefix, in a folder of their own; the
    // Tournament file's path.
    QString MailedFiles(const QString& prefix) const
    {
        const QString source = build_paths::SourceDir() + QStringLiteral("/tests/app/juniors-emailed");
        const QString folder = FDir.filePath(QStringLiteral("mail"));
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& name : QDir(source).entryList(QDir::Files)) {
            QFile in(QDir(source).filePath(name));
            EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name.toStdString();
            QByteArray text = in.readAll();
            text.replace("J-WKND26", prefix.toUtf8() + "WKND26");
            QFile out(QDir(folder).filePath(QString(name).replace(QStringLiteral("J-"), prefix)));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        return QDir(folder).filePath(prefix + QStringLiteral("WKND26-Tournament.XML"));
    }

    // Tournament > Import QVF Data..., the e-mailed files, the Tournament file chosen with Browse, Finish.
    void Import(const QString& prefix)
    {
        ASSERT_TRUE(ImportEmailedFiles(*Window, MailedFiles(prefix))) << FPrompter->Messages.join(u'|').toStdString();
    }

    TEvent* Event(const char* name) const { return FTournament.Events->ItemByName(QLatin1String(name)); }
    static std::vector<TDraw*> Draws(const TEvent* event, int stageType)
    {
        std::vector<TDraw*> draws;
        for (TDraw* draw : *event->FDraws)
            if (draw->FStage && draw->FStage->FStageType == stageType)
                draws.push_back(draw);
        return draws;
    }
    static TDraw* Draw(const TEvent* event, int stageType)
    {
        const std::vector<TDraw*> draws = Draws(event, stageType);
        return draws.empty() ? nullptr : draws.front();
    }
    // The entries of the stage, in the roster's order of the file (its stage entries' order).
    static std::vector<TEntry*> StageEntries(const TStage* stage)
    {
        std::vector<TEntry*> entries;
        for (TStageEntry* stageEntry : *stage->FStageEntryList)
            entries.push_back(stageEntry->FEntry);
        return entries;
    }
    static std::vector<TEntry*> StageEntries(const TEvent* event, int stageType)
    {
        const TStage* stage = event->FStages->ItemByStageType(stageType);
        return stage ? StageEntries(stage) : std::vector<TEntry*>{};
    }

    // The entries on the draw's lines 1, 2, ... as the draw making leaves them.
    static void Fill(TDraw* draw, const std::vector<TEntry*>& entries)
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            TMatch* line = draw->EntryMatchByLineNr(int(i) + 1);
            ASSERT_NE(line, nullptr) << draw->FName.toStdString() << " line " << i + 1;
            line->SetEntry(entries[i]);
            line->Save();
        }
        draw->CalculateRanking();
    }

    // The side wins 6-3 6-3, as the match dialog stores a result.
    static void Play(TMatch* m, int winner)
    {
        for (int set = 1; set <= 2; ++set) {
            m->SetScores(set, 1, winner == wnSide1 ? 6 : 3);
            m->SetScores(set, 2, winner == wnSide1 ? 3 : 6);
        }
        m->SetWinner(winner);
        m->ProcessWinner();
    }
    // The matches of the draw that can be played now, in the draw's order.
    static std::vector<TMatch*> Playable(const TDraw* draw)
    {
        std::vector<TMatch*> matches;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->IsPlayable() && m->FWinner == wnNone && SoundnessHoldsSomeone(m->FSource1) &&
                SoundnessHoldsSomeone(m->FSource2))
                matches.push_back(m);
        return matches;
    }
    // Every match of the knock-out played round by round, the upper line winning.
    static void PlayOut(const TDraw* draw)
    {
        for (std::vector<TMatch*> round = Playable(draw); !round.empty(); round = Playable(draw))
            for (TMatch* m : round)
                Play(m, wnSide1);
    }
    // The group played so that the lines finish in their order; the last match through the match dialog.
    void PlayGroup(TDraw* group)
    {
        std::vector<TMatch*> matches = Playable(group);
        ASSERT_EQ(matches.size(), 6u) << group->FName.toStdString();
        const auto upperWins = [](const TMatch* m) {
            return m->FSource1->LineNr() < m->FSource2->LineNr() ? wnSide1 : wnSide2;
        };
        for (size_t i = 0; i + 1 < matches.size(); ++i)
            Play(matches[i], upperWins(matches[i]));
        TMatch* last = matches.back();
        Window->Views().ShowMatchInDraw(last);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        ASSERT_TRUE(view && view->SelectedMatch() == last);
        view->Change();
        bool closed = false;
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                const int side = upperWins(last);
                for (int set = 1; set <= 2; ++set) {
                    dialog->ScoreEditBox1->Score.Set(set, side, 6);
                    dialog->ScoreEditBox1->Score.Set(set, 3 - side, 3);
                }
                (side == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2)->click();
                dialog->btnOK->click();
                closed = !dialog->isVisible();
            }));
        EXPECT_TRUE(closed);
    }

    // The roster's list of the stage, the entries selected in it, and the entry menu's item of the submenu
    // chosen as a right click on the list opens it.
    void RunEntryMenu(TStage* stage, const std::vector<TEntry*>& selected, const char* submenu, const QString& item)
    {
        ASSERT_FALSE(selected.empty());
        Window->Views().ShowPlayerInEntryList(selected.front(), selected.front()->FStageEntries->FindStage(stage));
        TOrvaneListview* list = Window->Views().RosterView().GetActiveEntryListview();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(Window->Views().RosterView().GetSelectedStage(), stage);
        list->clearSelection();
        QTreeWidgetItem* first = nullptr;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            for (TEntry* entry : selected)
                if (TRosterView::ItemEntry(list->topLevelItem(row)) == entry) {
                    list->topLevelItem(row)->setSelected(true);
                    first = first ? first : list->topLevelItem(row);
                }
        ASSERT_NE(first, nullptr);
        // A click on the submenu, then on its item, as the mouse gives them.
        const auto click = [](QWidget* widget, const QPoint& at) {
            const QPoint global = widget->mapToGlobal(at);
            QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &release);
        };
        bool chosen = false;
        QStringList offered;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            poll.stop();
            const auto close = qScopeGuard([popup] {
                if (popup->isVisible())
                    popup->close();
            });
            QMenu* sub = popup->findChild<QMenu*>(QLatin1String(submenu));
            ASSERT_TRUE(sub && sub->menuAction()->isVisible()) << submenu;
            click(popup, popup->actionGeometry(sub->menuAction()).center());
            ASSERT_TRUE(ProcessEventsUntil([sub] { return sub->isVisible(); }, 30000)) << submenu;
            for (QAction* action : sub->actions()) {
                offered << action->text();
                if (action->text() == item && !chosen) {
                    chosen = true;
                    click(sub, sub->actionGeometry(action).center());
                }
            }
        });
        poll.start();
        emit list->customContextMenuRequested(list->visualItemRect(first).center());
        poll.stop();
        EXPECT_TRUE(chosen) << "offered: " << offered.join(u'|').toStdString();
    }

    // Who lost the knock-out's first round.
    static std::vector<TEntry*> FirstRoundLosers(const TDraw* draw)
    {
        std::vector<TEntry*> losers;
        for (const TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FSource1 && !m->FSource1->FSource1 && m->FWinner != wnNone)
                losers.push_back(m->FWinner == wnSide1 ? m->FSource2->FEntry : m->FSource1->FEntry);
        return losers;
    }

    // The boys' qualifying played, the main draw made of the direct entries and the qualifiers and played;
    // the consolation filled from the roster's Copy To and played.
    void RunBoys(TEvent* boys)
    {
        TDraw* qualifying = Draw(boys, stQualifying);
        TDraw* main = Draw(boys, stMainDraw);
        TDraw* consolation = Draw(boys, stConsolation);
        ASSERT_TRUE(qualifying && main && consolation);
        EXPECT_EQ(qualifying->FDrawSize, 16);
        EXPECT_EQ(qualifying->FDrawEndSize, 4);
        EXPECT_EQ(main->FDrawSize, 16);
        EXPECT_EQ(consolation->FDrawSize, 8);
        EXPECT_NE(boys->FEventStatus, esFinished) << "nothing made yet";

        const std::vector<TEntry*> qualifiers = StageEntries(boys, stQualifying);
        const std::vector<TEntry*> direct = StageEntries(boys, stMainDraw);
        ASSERT_EQ(qualifiers.size(), 16u);
        ASSERT_EQ(direct.size(), 12u);
        Fill(qualifying, qualifiers);
        PlayOut(qualifying);
        EXPECT_TRUE(Playable(qualifying).empty());
        EXPECT_NE(boys->FEventStatus, esFinished) << "the qualifying played, the main draw not made";

        std::vector<TEntry*> lines = direct;
        for (TMatch* m : *qualifying->FMatches)
            if (m->IsMatch() && !m->FWinnerTo && m->FWinner != wnNone) {
                TEntry* qualifier = m->FWinner == wnSide1 ? m->FSource1->FEntry : m->FSource2->FEntry;
                qualifier->AddToStage(main->FStage);
                lines.push_back(qualifier);
            }
        ASSERT_EQ(lines.size(), 16u);
        Fill(main, lines);
        PlayOut(main);
        EXPECT_EQ(main->FDrawStats->FNumResults, 15);
        EXPECT_NE(boys->FEventStatus, esFinished) << "the main draw played, the consolation not made";

        // The first-round losers go into the consolation from the main draw's list, each as a copy.
        const std::vector<TEntry*> losers = FirstRoundLosers(main);
        ASSERT_EQ(losers.size(), 8u);
        FPrompter->Messages.clear();
        RunEntryMenu(main->FStage, losers, "dxBarSubEntryCopyTo", consolation->FStage->FName);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
        EXPECT_EQ(StageEntries(consolation->FStage).size(), 8u);
        for (TEntry* loser : losers) {
            EXPECT_TRUE(loser->FStageEntries->FindStage(consolation->FStage)) << loser->Caption(false).toStdString();
            EXPECT_TRUE(loser->FStageEntries->FindStage(main->FStage)) << "still in the main draw's list";
        }
        EXPECT_EQ(
            Scalar(FFile,
                   QStringLiteral("select count(*) from stageentry where stage = %1").arg(consolation->FStage->ID()))
                .toInt(),
            8);

        Fill(consolation, StageEntries(consolation->FStage));
        PlayOut(consolation);
        EXPECT_EQ(consolation->FDrawStats->FNumResults, 7);
        EXPECT_EQ(boys->FEventStatus, esFinished);
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
};

TEST_F(JuniorsWeekendTest, TheImportedWeekendFillsItsConsolationAndKnockOutAndFinishesWhenAllIsPlayed)
{
    OpenNew(2);
    ASSERT_NO_FATAL_FAILURE(Import(QStringLiteral("J-")));
    // The files' ranking list is empty, which the import says; its rating lists are optional, so the QVR step
    // completed without them; of the draws it has nothing to say.
    EXPECT_EQ(FPrompter->Messages,
              QStringList({QStringLiteral("Boys ranking not found."),
                           QStringLiteral("The import ended, but these steps did not complete:\r\nRanking Lists")}));
    TEvent* boys = Event("BS18");
    TEvent* girls = Event("GS18");
    ASSERT_TRUE(boys && girls);
    EXPECT_EQ(FTournament.Entries->Count(), 44);
    // The overview shown all along names the tournament the files brought, not the new file's.
    EXPECT_TRUE(Window->OverviewPage()->HTMLViewer1->PageText().contains(QStringLiteral("<h1>Juniors Weekend</h1>")));

    // The girls' groups and the knock-out their winners are linked into, one group a line.
    const std::vector<TDraw*> groups = Draws(girls, stMainDraw);
    TDraw* knockOut = Draw(girls, stPlayoff);
    ASSERT_EQ(groups.size(), 4u);
    ASSERT_NE(knockOut, nullptr);
    EXPECT_EQ(knockOut->FName, QStringLiteral("Girls Singles Knock-Out"));
    ASSERT_EQ(knockOut->FDrawSize, 4);
    std::vector<const TDraw*> feeding;
    for (int line = 1; line <= 4; ++line) {
        const TMatch* row = knockOut->EntryMatchByLineNr(line);
        ASSERT_TRUE(row && row->FLink) << "line " << line;
        EXPECT_EQ(row->FLink->FSourceRanking, 1) << "line " << line;
        feeding.push_back(row->FLink->FSourceDraw);
    }
    EXPECT_EQ(std::set<const TDraw*>(feeding.begin(), feeding.end()),
              std::set<const TDraw*>(groups.begin(), groups.end()));

    // The groups made of the sixteen girls and played; each winner reaches the knock-out as her group's last
    // result goes in.
    const std::vector<TEntry*> girlsEntries = StageEntries(girls, stMainDraw);
    ASSERT_EQ(girlsEntries.size(), 16u);
    for (size_t g = 0; g < groups.size(); ++g)
        Fill(groups[g],
             std::vector<TEntry*>(girlsEntries.begin() + long(4 * g), girlsEntries.begin() + long(4 * g + 4)));
    for (TDraw* group : groups) {
        SCOPED_TRACE(group->FName.toStdString());
        EXPECT_NE(girls->FEventStatus, esFinished);
        ASSERT_NO_FATAL_FAILURE(PlayGroup(group));
    }
    EXPECT_NE(girls->FEventStatus, esFinished) << "the groups played, the knock-out not";
    for (int line = 1; line <= 4; ++line) {
        const TMatch* row = knockOut->EntryMatchByLineNr(line);
        ASSERT_TRUE(row->FEntry) << "line " << line;
        EXPECT_EQ(row->FEntry, row->FLink->FSourceDraw->EntryMatchByLineNr(1)->FEntry) << "line " << line;
    }
    EXPECT_EQ(StageEntries(girls, stPlayoff).size(), 4u);
    PlayOut(knockOut);
    EXPECT_EQ(knockOut->FDrawStats->FNumResults, 3);
    EXPECT_EQ(girls->FEventStatus, esFinished);

    ASSERT_NO_FATAL_FAILURE(RunBoys(boys));
    EXPECT_EQ(DecidedForNobody(FTournament), QStringList());
    EXPECT_EQ(WaitingForever(FTournament), QStringList());
    EXPECT_EQ(Rows(FFile, DecidedForNobodyInFile()), QStringList());

    // The file read again says the same.
    Window->CloseTournament();
    Window->OpenFile(FFile, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(Event("BS18")->FEventStatus, esFinished);
    EXPECT_EQ(Event("GS18")->FEventStatus, esFinished);
}

// The boys' main draw filled with the direct entries, its last four lines through Select Entry and a placeholder
// button, once the qualifying is played: "Q" brings the four qualifiers and "LL" the four beaten finalists that
// Copy Qualifying Finalists put on the Lucky Losers list, in the order the roster shows that list, each line its
// own, under the status the button names; neither takes the other's kind of link.
TEST_F(JuniorsWeekendTest, ThePlaceholderButtonsBringTheParticipantsTheyName)
{
    const struct {
        const char* Button;
        bool Winners;
        int Status;
        const char* Name;
    } cases[] = {
        {"btnQ", true, escQualifier, "Qualifier"},
        {"btnLL", false, escLuckyLoser, "Lucky Loser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        ASSERT_NO_FATAL_FAILURE(OpenNew(2, QLatin1String(c.Button) + QStringLiteral(".zj")));
        ASSERT_NO_FATAL_FAILURE(Import(QStringLiteral("J-")));
        TEvent* boys = Event("BS18");
        ASSERT_NE(boys, nullptr);
        TDraw* qualifying = Draw(boys, stQualifying);
        TDraw* main = Draw(boys, stMainDraw);
        ASSERT_TRUE(qualifying && main);
        Fill(qualifying, StageEntries(boys, stQualifying));
        PlayOut(qualifying);
        std::vector<TEntry*> expected;
        for (const TMatch* m : *qualifying->FMatches)
            if (m->IsMatch() && !m->FWinnerTo && m->FWinner != wnNone)
                expected.push_back((m->FWinner == wnSide1) == c.Winners ? m->FSource1->FEntry : m->FSource2->FEntry);
        ASSERT_EQ(expected.size(), 4u);
        const std::vector<TEntry*> direct = StageEntries(boys, stMainDraw);
        ASSERT_EQ(direct.size(), 12u);
        Fill(main, direct);
        if (!c.Winners) {
            TStage* luckyLosers = boys->FStages->ItemByStageType(stLuckyLosers);
            ASSERT_NE(luckyLosers, nullptr);
            TEntry* finalist = expected.front();
            Window->Views().ShowPlayerInEntryList(finalist, finalist->FStageEntries->FindStage(qualifying->FStage));
            ASSERT_TRUE(Window->Action(QStringLiteral("EntryCopyQualifyingFinalists"))->Execute());
            Window->Views().ShowPlayerInEntryList(finalist, finalist->FStageEntries->FindStage(luckyLosers));
            const TOrvaneListview* list = Window->Views().RosterView().GetActiveEntryListview();
            ASSERT_TRUE(list && Window->Views().RosterView().GetSelectedStage() == luckyLosers);
            std::vector<TEntry*> shown;
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                shown.push_back(TRosterView::ItemEntry(list->topLevelItem(row)));
            ASSERT_TRUE(std::is_permutation(shown.begin(), shown.end(), expected.begin(), expected.end()));
            expected = shown;
        }

        FPrompter->Messages.clear();
        for (int line = 13; line <= 16; ++line) {
            TMatch* row = main->EntryMatchByLineNr(line);
            ASSERT_NE(row, nullptr);
            Window->Views().ShowMatchInDraw(row);
            TOrvaneDraw* view = Window->Views().GetActiveDrawView();
            ASSERT_TRUE(view && view->SelectedMatch() == row) << "line " << line;
            ASSERT_TRUE(WithModalDialog(
                "frmSelectEntry", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawSelectEntry"))->Execute()); },
                [&](QDialog* d) { d->findChild<QPushButton*>(QLatin1String(c.Button))->click(); }))
                << "line " << line;
        }
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
        for (int line = 13; line <= 16; ++line) {
            SCOPED_TRACE(line);
            const TMatch* row = main->EntryMatchByLineNr(line);
            EXPECT_EQ(row->FEntry, expected[size_t(line - 13)]);
            ASSERT_NE(row->FLink, nullptr);
            EXPECT_EQ(row->FLink->FSourceRanking > 0, c.Winners);
            EXPECT_EQ(row->FLink->FName, QLatin1String(c.Name));
            const TStageEntry* listed = row->FEntry ? row->FEntry->FStageEntries->FindStage(main->FStage) : nullptr;
            ASSERT_NE(listed, nullptr) << "on the main draw's list";
            EXPECT_EQ(listed->FStatus, c.Status);
            EXPECT_EQ(
                Scalar(FFile, QStringLiteral("select entry from playermatch where id = %1").arg(row->ID())).toInt(),
                row->FEntry->ID());
        }
    }
}

// The seniors edition's roster copies the losers of the same weekend's boys' event alike.
TEST_F(JuniorsWeekendTest, TheSeniorsRosterCopiesTheLosersIntoTheConsolationAlike)
{
    OpenNew(6);
    ASSERT_NO_FATAL_FAILURE(Import(QStringLiteral("S-")));
    TEvent* boys = Event("BS18");
    ASSERT_NE(boys, nullptr);
    ASSERT_NO_FATAL_FAILURE(RunBoys(boys));
}

} // namespace
