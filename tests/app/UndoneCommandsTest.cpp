// A command that raises between the start of its transaction and its commit is undone whole: the file and
// the model are as before the command, the user is told why, the command's dialog closes, and the next
// ordinary save is written to the file (no transaction is left open to queue it for ever).
#include "draws/DrawWizard.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QString DiskFull = QStringLiteral("The disk is full.");

// The clock every saved match stamps: its call number Failing raises, as a save failing part-way through a
// command would; every other call answers.
class RaisingClock : public IClock {
  public:
    explicit RaisingClock(int failing) : FFailing(failing) {}
    QDateTime CurrentDateTime() override { return Step(QDateTime::currentDateTime()); }
    QDateTime CurrentDateTimeUtc() override { return Step(QDateTime::currentDateTimeUtc()); }

  private:
    QDateTime Step(const QDateTime& now)
    {
        if (++FCalls == FFailing)
            throw Exception(DiskFull);
        return now;
    }
    int FFailing;
    int FCalls = 0;
};

class ScopedRaisingClock {
  public:
    explicit ScopedRaisingClock(int failing) : FSaved(SetClock(std::make_shared<RaisingClock>(failing))) {}
    ~ScopedRaisingClock() { SetClock(FSaved); }

  private:
    std::shared_ptr<IClock> FSaved;
};

enum class TRaise {
    // The commit's writing cannot start: the model has made every change, none is written.
    AtCommit,
    // The second match (or, in a command that saves no match, the second record) the command saves raises:
    // the first is queued, the rest not made.
    InASave,
};

class UndoneCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        FFile = MakeFile(QStringLiteral("undone.zj"), TfrmMain::CurrentStructureVersion);
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());

        TEvent* singles = AddEvent(QStringLiteral("Singles"));
        TEvent* ladder = AddEvent(QStringLiteral("Ladder"));
        TEvent* league = AddEvent(QStringLiteral("League"));
        for (int i = 1; i <= 6; ++i) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = QStringLiteral("Player %1").arg(i);
            player->Save();
            for (TEvent* event : {singles, ladder, league})
                if (event != league || i <= 4) {
                    TEntry* entry = FTournament.Entries->Add();
                    entry->SetEvent(event);
                    entry->SetPlayer1(player);
                    entry->Save();
                    entry->AddToStageType(stMainDraw);
                }
        }
        FSinglesID = singles->ID();

        TDraw* swiss = MakeDraw(ladder, dtSwissLadder, 6);
        ASSERT_TRUE(swiss);
        PlaceEntries(ladder, swiss);
        FLadderID = swiss->ID();

        TDraw* group = MakeDraw(league, dtRoundRobin, 4);
        ASSERT_TRUE(group);
        PlaceEntries(league, group);
        FLeagueDrawID = group->ID();
        group->FFixtureTemplate = FourTeamTemplate();
        group->Save();
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2026, 6, 1);
        day->Save();
        int hour = 9;
        for (TMatch* m : *group->FMatches)
            if (m->FPlanning % 1000 != 0) {
                m->FPlayTime = day->FDate + EncodeTime(hour++, 0, 0, 0);
                m->Save();
            }
    }

    // The event's entries on the draw's lines, in order.
    static void PlaceEntries(const TEvent* event, TDraw* draw)
    {
        int line = 0;
        for (TEntry* entry : *event->FEntries)
            if (TMatch* row = draw->FMatches->ItemByDrawPlanning(draw->ID(), ++line * 1000)) {
                row->SetEntry(entry);
                row->Save();
            }
    }

    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        return event;
    }

    // A draw as the draw makers make it, in the event's main draw stage.
    TDraw* MakeDraw(TEvent* event, TDrawType type, int size)
    {
        TStage* stage = event->FStages->ItemByStageType(stMainDraw);
        TEventSettings plan;
        plan.FMainDrawType = type;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = event->FName;
        plan.FMainDrawStage = stage;
        MakeDraws(event, &plan);
        return stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(stage->FDrawList->Count() - 1) : nullptr;
    }

    // Four teams meeting once, round by round (the circle method).
    TFixtureTemplate* FourTeamTemplate()
    {
        TFixtureTemplate* fixture = FTournament.FixtureTemplates->Add();
        fixture->FName = QStringLiteral("Four");
        fixture->FDrawSize = 4;
        fixture->FStages = 1;
        fixture->Save();
        const int rounds[3][2][2] = {{{1, 4}, {2, 3}}, {{4, 3}, {1, 2}}, {{2, 4}, {3, 1}}};
        int matchNr = 1;
        for (int round = 0; round < 3; ++round)
            for (const auto& pair : rounds[round]) {
                TFixtureTemplateItem* item = FTournament.FixtureTemplateItems->Add();
                item->SetFixtureTemplate(fixture);
                item->FMatchNr = matchNr++;
                item->FTeam1 = pair[0];
                item->FTeam2 = pair[1];
                item->FRound = round + 1;
                item->FStage = 1;
                item->Save();
            }
        return fixture;
    }

    // The rows the commands write, table by table.
    QStringList FileRows() const
    {
        QStringList rows;
        for (const char* table : {"event", "stage", "entry", "stageentry", "draw", "playermatch"})
            for (const QString& row :
                 Rows(FFile, QStringLiteral("select * from %1 order by id").arg(QLatin1String(table))))
                rows << QLatin1String(table) + QLatin1Char(':') + row;
        return rows;
    }

    // What the commands change in the model.
    QStringList ModelState() const
    {
        QStringList state;
        for (const TEvent* e : *FTournament.Events)
            state << QStringLiteral("event %1 %2 %3").arg(e->ID()).arg(e->FName).arg(e->FEntries->Count());
        for (const TEntry* e : *FTournament.Entries)
            state << QStringLiteral("entry %1 %2 %3 %4")
                         .arg(e->ID())
                         .arg(e->FEvent ? e->FEvent->ID() : 0)
                         .arg(e->FAcceptType)
                         .arg(e->FAcceptPosition);
        for (const TStageEntry* s : *FTournament.StageEntries)
            state << QStringLiteral("stageentry %1 %2 %3 %4")
                         .arg(s->ID())
                         .arg(s->FStage ? s->FStage->ID() : 0)
                         .arg(s->FSeed1)
                         .arg(s->FSeed2);
        for (const TMatch* m : *FTournament.Matches)
            state << QStringLiteral("match %1 %2 %3 %4 %5 %6")
                         .arg(m->ID())
                         .arg(m->FPlanning)
                         .arg(m->FSource1 ? m->FSource1->FPlanning : 0)
                         .arg(m->FSource2 ? m->FSource2->FPlanning : 0)
                         .arg(m->FMatchNr)
                         .arg(m->FRoundNr);
        state.sort();
        return state;
    }

    // The file is opened again once the command's dialog has closed; bounded.
    bool WaitForReload() const
    {
        QElapsedTimer waited;
        waited.start();
        while (Window->ReloadPending() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !Window->ReloadPending();
    }

    static QPushButton* Button(QDialog* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_TRUE(button) << name;
        return button;
    }

    TEvent* Singles() const { return FTournament.Events->ItemByID(FSinglesID); }

    QString FFile;
    int FSinglesID = 0;
    int FLadderID = 0;
    int FLeagueDrawID = 0;
};

struct TCommandCase {
    const char* Name;
    const char* Dialog;
    TRaise Raise;
};

TEST_F(UndoneCommandsTest, ACommandThatRaisesPartWayLeavesFileAndModelAsBeforeAndTellsWhy)
{
    const TCommandCase cases[] = {
        {"automatic seeding", "frmAutoSeed", TRaise::AtCommit},
        {"automatic seeding", "frmAutoSeed", TRaise::InASave},
        {"automatic acceptance", "frmAutoAccept", TRaise::AtCommit},
        {"automatic acceptance", "frmAutoAccept", TRaise::InASave},
        {"split event", "frmSplitEvent", TRaise::AtCommit},
        {"split event", "frmSplitEvent", TRaise::InASave},
        {"Swiss ladder round", "frmMakeSwissLadder", TRaise::AtCommit},
        {"Swiss ladder round", "frmMakeSwissLadder", TRaise::InASave},
        {"fixtures' Execute", "frmFixtures", TRaise::AtCommit},
        {"fixtures' Execute", "frmFixtures", TRaise::InASave},
        {"match numbers", "frmMatchNumbers", TRaise::AtCommit},
        {"match numbers", "frmMatchNumbers", TRaise::InASave},
    };
    int renamed = 0;
    for (const TCommandCase& c : cases) {
        const std::string trace =
            std::string(c.Name) + (c.Raise == TRaise::AtCommit ? ", raising at the commit" : ", raising in a save");
        SCOPED_TRACE(trace);
        ASSERT_TRUE(FTournament.Active());
        const QStringList fileBefore = FileRows();
        const QStringList modelBefore = ModelState();
        FPrompter->Messages.clear();
        FPrompter->Types.clear();

        std::unique_ptr<ScopedRaisingClock> clock;
        // The handler stays bound until the file is read again, so it keeps its own flag.
        const auto armed = std::make_shared<bool>(c.Raise == TRaise::AtCommit);
        const TTournamentEvent write = FTournament.FOnCommitTransaction;
        FTournament.FOnCommitTransaction = [armed, write] {
            if (std::exchange(*armed, false))
                throw Exception(DiskFull);
            write();
        };
        // Matches stamp the clock at each save; entries, stage entries and events do not, so for their
        // commands the second record that joins the transaction raises.
        const QString dialog = QLatin1String(c.Dialog);
        const bool savesMatches = dialog != QLatin1String("frmAutoSeed") &&
                                  dialog != QLatin1String("frmAutoAccept") && dialog != QLatin1String("frmSplitEvent");
        const auto queued = std::make_shared<int>(0);
        const auto arm = [&] {
            if (c.Raise != TRaise::InASave)
                return;
            if (savesMatches) {
                clock = std::make_unique<ScopedRaisingClock>(2);
                return;
            }
            FTournament.Transaction()->FOnQueue = [queued] {
                if (++*queued == 2)
                    throw Exception(DiskFull);
            };
        };

        TEvent* singles = Singles();
        TStage* main = singles->FStages->ItemByStageType(stMainDraw);
        TDraw* ladder = FTournament.Draws->ItemByID(FLadderID);
        TDraw* leagueDraw = FTournament.Draws->ItemByID(FLeagueDrawID);
        std::function<void()> launch;
        std::function<void(QDialog*)> run;
        if (dialog == QLatin1String("frmAutoSeed")) {
            launch = [&] { Launch<TAutoSeedLauncher>(AutoSeedLauncherName(), Window.get(), singles, main); };
            run = [&](QDialog* d) {
                arm();
                Button(d, "btnSeed2")->click();
            };
        } else if (dialog == QLatin1String("frmAutoAccept")) {
            launch = [&] { Launch<TAutoAcceptLauncher>(AutoAcceptLauncherName(), Window.get(), singles); };
            run = [&](QDialog* d) {
                arm();
                Button(d, "btnAssign")->click();
            };
        } else if (dialog == QLatin1String("frmSplitEvent")) {
            launch = [&] { Launch<TSplitEventLauncher>(SplitEventLauncherName(), Window.get(), singles); };
            run = [&](QDialog* d) {
                // Sections made (the list starts at two without making them), so that the split has events
                // and stages to make.
                auto* sections = d->findChild<QSpinBox*>(QStringLiteral("udSections"));
                ASSERT_TRUE(sections);
                sections->setValue(3);
                sections->setValue(2);
                arm();
                Button(d, "btnSplit")->click();
            };
        } else if (dialog == QLatin1String("frmMakeSwissLadder")) {
            launch = [&] {
                Launch<TSwissLadderRoundLauncher>(SwissLadderRoundLauncherName(), Window.get(), ladder, 1);
            };
            run = [&](QDialog* d) {
                Button(d, "Button3")->click();
                arm();
                Button(d, "btnSave")->click();
            };
        } else if (dialog == QLatin1String("frmFixtures")) {
            // The Draw menu's command; the menu shows it with the draws only, so it is run as the menu runs it.
            launch = [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawFixtures"))->Run()); };
            run = [&](QDialog* d) {
                auto* draws = d->findChild<QTreeWidget*>(QStringLiteral("lvDraw"));
                ASSERT_TRUE(draws);
                for (int i = 0; i < draws->topLevelItemCount(); ++i)
                    if (draws->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == leagueDraw)
                        draws->setCurrentItem(draws->topLevelItem(i));
                ASSERT_TRUE(draws->currentItem());
                arm();
                Button(d, "btnExecute")->click();
            };
        } else {
            launch = [&] { Window->Action(QStringLiteral("DrawMatchNrs"))->Execute(); };
            run = [&](QDialog* d) {
                auto* days = d->findChild<QTreeWidget*>(QStringLiteral("lvDay"));
                ASSERT_TRUE(days && days->topLevelItemCount() == 1);
                days->topLevelItem(0)->setSelected(true);
                arm();
                Button(d, "btnOK")->click();
            };
        }
        bool closed = false;
        EXPECT_TRUE(WithModalDialog(c.Dialog, launch, [&](QDialog* d) {
            run(d);
            closed = !d->isVisible();
        }));
        clock.reset();
        FTournament.Transaction()->FOnQueue = nullptr;
        EXPECT_TRUE(closed) << "the dialog's records are read again, so it closes";
        if (c.Raise == TRaise::InASave && !savesMatches)
            EXPECT_GE(*queued, 2) << "the raise came part-way through the command's saves";

        // The split asks first; the error is the one message of its kind.
        QStringList errors;
        for (int i = 0; i < FPrompter->Messages.size(); ++i)
            if (FPrompter->Types.at(size_t(i)) == TMsgDlgType::mtError)
                errors << FPrompter->Messages.at(i);
        EXPECT_EQ(errors, QStringList{QStringLiteral("The changes could not be completed, and none of them was "
                                                     "stored:\r\n") +
                                      DiskFull})
            << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(*armed) << "the raise was reached";
        ASSERT_TRUE(WaitForReload());
        ASSERT_TRUE(FTournament.Active());
        EXPECT_FALSE(FTournament.Transaction()->InTransaction());
        EXPECT_EQ(FileRows(), fileBefore);
        EXPECT_EQ(ModelState(), modelBefore);

        // An ordinary save afterwards reaches the file.
        const QString name = QStringLiteral("Singles %1").arg(++renamed);
        Singles()->FName = name;
        Singles()->Save();
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select name from event where id = %1").arg(FSinglesID)).toString(),
                  name);
    }
}

// The reload reads the file the undone command ran on. Closed before the reload comes (the command's message
// was still up), that file is not opened again, and a file opened in its place is not read again either:
// the change it holds only in the model stays.
TEST_F(UndoneCommandsTest, TheReloadLeavesAloneWhatWasOpenedAfterTheCommandsFileClosed)
{
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another file opened meanwhile" : "no file open");
        if (!FTournament.Active())
            Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // Stands for the message that tells why: the reload waits for it.
        QDialog message(Window.get());
        message.setModal(true);
        message.show();
        try {
            TTransactionGuard command(&FTournament);
            Singles()->FName = QStringLiteral("Never stored");
            Singles()->Save();
            throw Exception(DiskFull);
        } catch (const Exception&) {
        }
        ASSERT_TRUE(Window->ReloadPending());
        Window->CloseTournament();
        QString other;
        if (another) {
            other = MakeFile(QStringLiteral("other.zj"), TfrmMain::CurrentStructureVersion);
            Window->OpenFile(other, false);
            ASSERT_TRUE(FTournament.Active());
            TEvent* held = FTournament.Events->Add();
            held->FName = QStringLiteral("Held in the model only");
        }
        message.hide();
        ASSERT_TRUE(WaitForReload());
        EXPECT_EQ(FTournament.Active(), another);
        if (another) {
            EXPECT_EQ(DM->TournamentFileName(), other);
            ASSERT_EQ(FTournament.Events->Count(), 1) << "the other file was read again";
            EXPECT_EQ(FTournament.Events->GetItem(0)->FName, QStringLiteral("Held in the model only"));
            Window->CloseTournament();
        }
    }
}

TEST_F(UndoneCommandsTest, ACommandThatCompletesIsWrittenAndReadsBackTheSame)
{
    // The same command without a raise: one transaction of the file, committed.
    TEvent* singles = Singles();
    TStage* main = singles->FStages->ItemByStageType(stMainDraw);
    EXPECT_TRUE(WithModalDialog(
        "frmAutoSeed", [&] { Launch<TAutoSeedLauncher>(AutoSeedLauncherName(), Window.get(), singles, main); },
        [&](QDialog* d) {
            Button(d, "btnSeed2")->click();
            EXPECT_TRUE(d->isVisible());
            Button(d, "btnClose")->click();
        }));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Window->ReloadPending());
    EXPECT_EQ(DM->ADOConnection1.TransactionLevel(), 0);
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from stageentry where seed1 > 0")).toInt(), 2);
    const QStringList model = ModelState();
    Window->OpenFile(FFile, false);
    EXPECT_EQ(ModelState(), model);
}

} // namespace
