/*
 * Drives the main window's small dialogs: the court surface question, the warning for a winner's
 * next match, notes, and the results taken in from finished live-score matches. Tests start from a
 * prepared file or from the draw of four built by the fixture, open a dialog through the window or
 * directly, and act on its widgets. They then compare three places: the objects in memory, the
 * rows stored in the file, and the messages caught by the prompter. The live-score tests add a
 * client filled with finished matches and counters for the TV senders.
 */
#include "app/matches/FinishedMatches.h"
#include "app/window/Main.h"
#include "app/window/NextMatchWarned.h"
#include "app/players/NoteProperties.h"
#include "app/window/SelectSurface.h"
#include "database/Datamod.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/draws/Draws.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/matches/RefusedResults.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "network/TVFeed.h"
#include "network/ZJLivescore.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Both texts are compared whole with what the prompter caught, so a change of wording in the
// program has to be made here too. %1 takes the surface name.
const char* const SurfacesSetText = "All court surfaces have been set to %1. You can change individual courts to other "
                                    "surfaces if needed in tournament properties.";
const char* const WinnerEnteredQuestion = "A winner is already entered. Do you still want to process the score?";

// Finds a widget by its object name and reports the name when there is none. It uses EXPECT
// because gtest allows ASSERT only in functions that return nothing.
template <class T> T* Child(QWidget* parent, const char* name)
{
    auto* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Holds the open file, the draw and its three matches, and helpers that read the file back.
class SmallDialogsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        // The surface tests choose an organisation, and SetOrganizationDefaults derives settings
        // such as UseCourtSurfaces from it. Both steps are needed to put the next test back on the
        // plain defaults.
        FTournament.FOrganization = 0;
        SetOrganizationDefaults();
        TFileWindowTest::TearDown();
    }

    // An open file with a knock-out draw of four: Adams, Brown, Clark and Davis on its lines, the
    // semi-finals and the final still to play.
    void OpenWithDraw()
    {
        File = MakeFile(QStringLiteral("dialogs.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->FEventType = gtSingles;
        // The event is saved before its stages are made, and the stages must exist before the
        // search for the main draw below.
        event->Save();
        event->CheckStages();
        TStage* mainStage = nullptr;
        for (TStage* stage : *event->FStages)
            if (stage->FStageType == stMainDraw)
                mainStage = stage;
        ASSERT_NE(mainStage, nullptr);
        Draw = FTournament.Draws->Add();
        Draw->FName = QStringLiteral("Main Draw");
        Draw->SetEvent(event);
        Draw->SetStage(mainStage);
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 4;
        Draw->FDrawEndSize = 1;
        Draw->Save();
        // CreateDraw and LoadDraw come after the save, and the rows that Row() looks up are there
        // only after both.
        FModule.CreateDraw(Draw);
        FModule.LoadDraw(Draw);
        int line = 0;
        // The order fixes who meets whom: Adams and Brown stand on the first two lines and meet in
        // the first semi-final, Clark and Davis in the second.
        for (const char* name : {"Adams", "Brown", "Clark", "Davis"}) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = QLatin1String(name);
            player->FFirstName = QStringLiteral("Al");
            player->Save();
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            entry->Save();
            // Lines are numbered from 3001, so Adams is 3001 and Davis 3004.
            TMatch* row = Row(3001 + line++);
            ASSERT_NE(row, nullptr);
            row->SetEntry(entry);
            row->Save();
            // Players keeps the order of the lines: index 0 is Adams, 1 Brown, 2 Clark and 3
            // Davis.
            Players << player;
        }
        // The thousands count down to the final: 3001 to 3004 are the lines, 2001 and 2002 the
        // semi-finals, 1001 the final.
        Semi1 = Row(2001);
        Semi2 = Row(2002);
        Final = Row(1001);
        ASSERT_TRUE(Semi1 && Semi2 && Final);
    }
    // Looks a row up by its planning number within this draw; the result can be null, which the
    // callers above assert against.
    TMatch* Row(int planning) const { return Draw->FMatches->ItemByDrawPlanning(Draw->ID(), planning); }
    // Sets the winner and lets ProcessWinner carry the result on, which puts the winner of a
    // semi-final into the final. It does not call Save itself.
    void Decide(TMatch* match, int winner)
    {
        match->SetWinner(winner);
        match->ProcessWinner();
    }
    // Surface 0 stands for a court that has none yet.
    TCourt* AddCourt(const QString& name, int surface = 0)
    {
        TCourt* court = FTournament.Courts->Add();
        court->FName = name;
        court->FCourtSurface = surface;
        court->Save();
        return court;
    }
    // Reads from the file and not from the objects, so it shows what was really stored.
    QString Scalar(const QString& sql) const { return ScalarOfFile(File, sql).toString(); }

    QString File;
    TDraw* Draw = nullptr;
    TMatch* Semi1 = nullptr;
    TMatch* Semi2 = nullptr;
    TMatch* Final = nullptr;
    QList<TPlayer*> Players;
};

// ---- court surfaces

TEST_F(SmallDialogsTest, OnlyACourtWithoutSurfaceAsksForOneAndOnlyThoseCourtsTakeIt)
{
    // The organisation decides whether surfaces are in use, so it is set before the file is
    // opened, as opening is what asks the question.
    FTournament.FOrganization = KOrganizationTennisAustralia;
    SetOrganizationDefaults();
    ASSERT_TRUE(UseCourtSurfaces);
    // Courts One and Three have a surface, 2 and 4, and Two has none. One court without a surface
    // is enough to bring up the question.
    const QString file =
        MakeFile(QStringLiteral("surfaces.zj"), 202501,
                 {QStringLiteral("insert into court (id, name, courtsurface) values (1, 'One', 2)"),
                  QStringLiteral("insert into court (id, name) values (2, 'Two')"),
                  QStringLiteral("insert into court (id, name, courtsurface) values (3, 'Three', 4)")});
    QStringList offered;
    QString note;
    // Starts true, so the false expected later must have been read from the button.
    bool okWithoutSurface = true;
    const bool asked = WithModalDialog(
        "frmSelectSurface", [&] { Window->OpenFile(file, false); },
        [&](QDialog* d) {
            auto* list = Child<QTreeWidget>(d, "lvSurface");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                offered << list->topLevelItem(i)->text(0);
            note = Child<QLabel>(d, "lblCourtSurfaceInfo")->text();
            // OK waits for a surface.
            okWithoutSurface = Child<QPushButton>(d, "btnOK")->isEnabled();
            // The third row, Syn Grass, is stored as 3: the number is one more than the row's
            // index.
            list->setCurrentItem(list->topLevelItem(2));
            Child<QPushButton>(d, "btnOK")->click();
        });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(okWithoutSurface);
    EXPECT_EQ(offered, QStringList({"Hardcourt", "Clay", "Syn Grass", "Grass"}));
    EXPECT_EQ(note, CourtSurfaceHint);
    ASSERT_TRUE(FTournament.Active());
    // Only court Two takes the 3; One and Three keep the 2 and 4 they came with.
    EXPECT_EQ(Rows(file, QStringLiteral("select name, courtsurface from court order by id")),
              QStringList({"One|2", "Two|3", "Three|4"}));
    EXPECT_EQ(FPrompter->Messages, QStringList{QString::fromLatin1(SurfacesSetText).arg("Syn Grass")});

    // Now that every court has one, opening asks nothing.
    Window->CloseTournament();
    // Forgets the message of the first opening, so the empty list below speaks for the second one
    // alone.
    FPrompter->Messages.clear();
    EXPECT_FALSE(WithModalDialog(
        "frmSelectSurface", [&] { Window->OpenFile(file, false); }, [](QDialog*) {}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    // Asked directly, the check is also content when every court has a surface.
    EXPECT_TRUE(Window->CheckCourtSurfaces());
}

// Cancel, Escape and the close box each close the question: no surface is given, nothing is said, the file
// stays open as it was, and the next opening asks again.
TEST_F(SmallDialogsTest, CancellingTheSurfaceQuestionLeavesTheCourtsAsTheyWere)
{
    FTournament.FOrganization = KOrganizationTennisAustralia;
    SetOrganizationDefaults();
    // One file serves all three ways of closing. That the question comes up each time shows that
    // the cancel before it stored nothing.
    const QString file = MakeFile(QStringLiteral("cancel.zj"), 202501,
                                  {QStringLiteral("insert into court (id, name, courtsurface) values (1, 'One', 2)"),
                                   QStringLiteral("insert into court (id, name) values (2, 'Two')")});
    const std::pair<const char*, std::function<void(QDialog*)>> ways[] = {
        {"Cancel", [](QDialog* d) { Child<QPushButton>(d, "btnCancel")->click(); }},
        {"Escape",
         [](QDialog* d) {
             // The key goes straight to the dialog, so the outcome does not depend on which widget
             // has the focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &escape);
         }},
        {"close box", [](QDialog* d) { d->close(); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        bool closed = false;
        EXPECT_TRUE(WithModalDialog(
            "frmSelectSurface", [&] { Window->OpenFile(file, false); },
            [&](QDialog* d) {
                cancel(d);
                // Read inside the callback, while the dialog is known to exist.
                closed = !d->isVisible();
            }));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(FTournament.Active());
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
        // Court Two still reads 0, no surface, and One keeps its 2.
        EXPECT_EQ(Rows(file, QStringLiteral("select name, courtsurface from court order by id")),
                  QStringList({"One|2", "Two|0"}));
        // Closing the file makes the next pass a real opening, with its own check of the courts.
        Window->CloseTournament();
    }
}

// The surfaces are those of courts: a file of a sport played on mats, tables or boards is not asked for one,
// in the federation edition as in the general one; a tennis file of the same organisation is.
TEST_F(SmallDialogsTest, AFileOfASportWithoutCourtsAsksNoCourtSurface)
{
    const struct {
        int Edition;
        int Sport;
        bool Asks;
    } cases[] = {{6, spJudo, false},  {0, spJudo, false},  {0, spTableTennis, false},
                 {0, spDarts, false}, {6, spTennis, true}, {0, spTennis, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << ", sport " << c.Sport);
        // Ends with the pass, so each case runs under its own edition.
        const ScopedEdition edition(c.Edition);
        // Set again in each pass because a file is opened and closed in between.
        FTournament.FOrganization = KOrganizationTennisAustralia;
        SetOrganizationDefaults();
        // The counter gives each case a file of its own: sport1.zj, sport2.zj and so on. The sport
        // is stored in the file's settings, and opening the file must read it from there.
        const QString file =
            MakeFile(QStringLiteral("sport%1.zj").arg(++n), 202501,
                     {QStringLiteral("insert into court (id, name) values (1, 'One')"),
                      QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(c.Sport)});
        const bool asked = WithModalDialog(
            "frmSelectSurface", [&] { Window->OpenFile(file, false); },
            [](QDialog* d) { Child<QPushButton>(d, "btnCancel")->click(); });
        EXPECT_EQ(asked, c.Asks);
        EXPECT_TRUE(FTournament.Active());
        // Shows that the sport came from the file; otherwise a question left out could have had
        // another cause.
        EXPECT_EQ(int(FTournament.FSport), c.Sport);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
        Window->CloseTournament();
    }
}

TEST_F(SmallDialogsTest, AnOrganisationWithoutSurfacesNeverAsks)
{
    const QString file = MakeFile(QStringLiteral("plain.zj"), 202501,
                                  {QStringLiteral("insert into court (id, name) values (1, 'One')")});
    EXPECT_FALSE(WithModalDialog(
        "frmSelectSurface", [&] { Window->OpenFile(file, false); }, [](QDialog*) {}));
    EXPECT_TRUE(FTournament.Active());
    // Without surfaces in use the check passes although court One has none.
    EXPECT_TRUE(Window->CheckCourtSurfaces());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST(SelectSurface, ADoubleClickChoosesTheSurfaceAndNothingChosenKeepsItOpen)
{
    // The form is used by itself, without a main window or a file.
    TfrmSelectSurface form(104);
    EXPECT_EQ(form.windowTitle(), "Select Surface");
    EXPECT_EQ(form.SelectedSurface, 0);
    ASSERT_EQ(form.lvSurface->topLevelItemCount(), 7);
    form.show();
    EXPECT_FALSE(form.btnOK->isEnabled());
    // With no row chosen this must leave the form open and give no result.
    form.ChooseSelected();
    EXPECT_TRUE(form.isVisible());
    QTreeWidgetItem* item = form.lvSurface->topLevelItem(4);
    form.lvSurface->setCurrentItem(item);
    // The signal is sent by hand in place of a real double click; the slot behind it does the
    // rest.
    emit form.lvSurface->itemDoubleClicked(item, 0);
    // Row index 4 gives surface 5, one more than the index.
    EXPECT_EQ(form.SelectedSurface, 5);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}

// ---- the winner's next match

TEST_F(SmallDialogsTest, TheNextMatchDialogNamesTheAdvancingSideAsTheNextMatchShowsIt)
{
    OpenWithDraw();
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    // The dialog shows this time, and the window asks about a next match only when it has one.
    Final->SetPlayTime(EncodeDateTime(2025, 6, 1, 14, 30, 0, 0));
    Final->Save();
    TPlayer* adams = Players[0];
    TPlayer* davis = Players[3];
    // Winner 1 of the first semi-final stands on side 1 and winner 2 of the second on side 2,
    // whose first player is Player3. The checks below rest on this.
    ASSERT_EQ(Final->Player1(), adams);
    ASSERT_EQ(Final->Player3(), davis);
    // Only Davis is marked as warned, so the tick tells which side of the final the dialog has
    // read.
    Final->SetPlayerWarned(davis, true);

    TfrmNextMatchWarned straight;
    straight.SetMatch(Semi1);
    EXPECT_EQ(straight.windowTitle(), "Next Match winner");
    EXPECT_EQ(straight.lblPlayTime->text(), QStringLiteral("Scheduled ") + Final->PlayTimeAsString());
    EXPECT_EQ(straight.chkWarned->text(), Semi1->Entry1()->Caption(false));
    EXPECT_FALSE(straight.chkWarned->isChecked());

    // Shown the other way round, winner 1 of the semi-final stands on the second side of the final.
    Final->FReverseHomeAway = true;
    TfrmNextMatchWarned reversed;
    reversed.SetMatch(Semi1);
    EXPECT_EQ(reversed.chkWarned->text(), Semi1->Entry2()->Caption(false));
    EXPECT_TRUE(reversed.chkWarned->isChecked());
}

TEST_F(SmallDialogsTest, StoringTheWarningMarksThePlayersOfTheWinnersSide)
{
    OpenWithDraw();
    // The question depends on this setting of the tournament, which is turned off again at the
    // end.
    FTournament.FCheckNextMatchWarned = true;
    Decide(Semi1, wnSide1);
    // Without a time for the final nothing is asked.
    EXPECT_FALSE(WithModalDialog(
        "frmNextMatchWarned", [&] { Window->ShowNextMatchWarning(Semi1); }, [](QDialog*) {}));

    Final->SetPlayTime(EncodeDateTime(2025, 6, 1, 14, 30, 0, 0));
    Final->Save();
    QString time;
    const bool asked = WithModalDialog(
        "frmNextMatchWarned", [&] { Window->ShowNextMatchWarning(Semi1); },
        [&](QDialog* d) {
            time = Child<QLabel>(d, "lblPlayTime")->text();
            Child<QCheckBox>(d, "chkWarned")->setChecked(true);
            Child<QPushButton>(d, "btnOK")->click();
        });
    EXPECT_TRUE(asked);
    EXPECT_EQ(time, QStringLiteral("Scheduled ") + Final->PlayTimeAsString());
    // Players[0] is Adams, the winner of the first semi-final.
    EXPECT_TRUE(Final->IsPlayerWarned(Players[0]));
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from matchwarning where player = %1 and match = %2 and status = %3")
                   .arg(Players[0]->ID())
                   .arg(Final->ID())
                   .arg(int(mwsConfirmed))),
        "1");

    // Off again by Apply, and nothing at all while the tournament does not check warnings.
    TfrmNextMatchWarned form;
    // A new form reads the state back, and its tick shows that the stored warning is found again.
    form.SetMatch(Semi1);
    EXPECT_TRUE(form.chkWarned->isChecked());
    form.chkWarned->setChecked(false);
    form.btnApply->click();
    EXPECT_FALSE(Final->IsPlayerWarned(Players[0]));
    // The final still has its time and its player, so this setting alone keeps the question away.
    FTournament.FCheckNextMatchWarned = false;
    EXPECT_FALSE(WithModalDialog(
        "frmNextMatchWarned", [&] { Window->ShowNextMatchWarning(Semi1); }, [](QDialog*) {}));
}

// ---- notes

TEST_F(SmallDialogsTest, ClearingThePlayerAndOKStoresTheNoteWithoutOneAndEveryOKStoresAgain)
{
    OpenWithDraw();
    // Stops the clock at 9:15, so the time stamps of the note can be compared exactly.
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 15)));
    TNote* note = FTournament.Notes->Add();
    note->FPlayer = Players[1];
    // The note holds a Windows line break. The editor works with a plain line feed, so the form
    // has to turn one into the other both ways.
    note->FNote = QStringLiteral("Call about\r\nthe doubles");
    note->FDueDate = EncodeDate(2025, 6, 3);
    note->Save();

    TfrmNoteProperties form;
    form.SetNote(note);
    EXPECT_EQ(form.windowTitle(), "Note Properties");
    EXPECT_EQ(form.edtPlayer->text(), "Brown, Al");
    EXPECT_EQ(form.DateTimePicker1->date(), QDate(2025, 6, 3));
    EXPECT_EQ(form.edtNote->toPlainText(), "Call about\nthe doubles");
    // Filling the fields must not count as a change by the user.
    EXPECT_FALSE(form.NoteChanged);
    // The players' part gives "..." its player choice.
    EXPECT_TRUE(form.btnSelectPlayer->isEnabled());

    // Cancel stores nothing.
    form.edtNote->setPlainText(QStringLiteral("Changed"));
    // The note object keeps its old text, line break included.
    form.btnCancel->click();
    EXPECT_EQ(note->FNote, "Call about\r\nthe doubles");

    // Loads the note again, which also drops the text left in the editor by the cancelled edit.
    form.SetNote(note);
    form.btnClearPlayer->click();
    EXPECT_EQ(form.edtPlayer->text(), QString());
    form.btnOK->click();
    EXPECT_EQ(note->FPlayer, nullptr);
    // coalesce turns an empty player into 0, so the row starts with "0|" once the player is
    // cleared.
    const QString select =
        QStringLiteral("select coalesce(player, 0), timestamp, note from notes where id = %1").arg(note->ID());
    const QStringList first = Rows(File, select);
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].startsWith("0|")) << first[0].toStdString();
    // The time stamp is that of the stopped clock and not of the note's due date.
    EXPECT_DOUBLE_EQ(note->FTimeStamp, EncodeDateTime(2025, 6, 1, 9, 15, 0, 0));

    // The change mark stays: a second OK stores the note again with the time now.
    clock.Advance(60 * 60 * 1000);
    // One hour, 3,600,000 milliseconds, has passed: 9:15 has become 10:15.
    form.btnOK->click();
    EXPECT_DOUBLE_EQ(note->FTimeStamp, EncodeDateTime(2025, 6, 1, 10, 15, 0, 0));
    // Nothing was edited between the two saves, so the time stamp is what makes the rows differ.
    EXPECT_NE(Rows(File, select), first);
    // From the third field on the row is the note's text, stored with its Windows line break
    // again.
    EXPECT_EQ(Rows(File, select)[0].section('|', 2), "Call about\r\nthe doubles");
}

TEST_F(SmallDialogsTest, ThePlayerChoiceOfThePlayersPartGivesTheNoteItsPlayer)
{
    OpenWithDraw();
    // Players[2] is Clark, seen below as "Clark, Al".
    TPlayer* chosen = Players[2];
    bool answer = false;
    SetSelectPlayerDialog([chosen, &answer](QWidget*, TPlayer*& player) {
        player = chosen;
        return answer;
    });
    TNote* note = FTournament.Notes->Add();
    note->Save();
    TfrmNoteProperties form;
    form.SetNote(note);
    ASSERT_TRUE(form.btnSelectPlayer->isEnabled());
    // Cancelled: nothing changes.
    form.btnSelectPlayer->click();
    EXPECT_EQ(form.Player(), nullptr);
    EXPECT_FALSE(form.NoteChanged);
    answer = true;
    form.btnSelectPlayer->click();
    SetSelectPlayerDialog({});
    EXPECT_EQ(form.Player(), chosen);
    EXPECT_EQ(form.edtPlayer->text(), "Clark, Al");
    EXPECT_TRUE(form.NoteChanged);
    // Apply stores the note, and the file is then asked for the player's id.
    form.btnApply->click();
    EXPECT_EQ(note->FPlayer, chosen);
    EXPECT_EQ(Scalar(QStringLiteral("select player from notes where id = %1").arg(note->ID())),
              QString::number(chosen->ID()));
}

TEST_F(SmallDialogsTest, AddingANoteMakesOneDueTodayAndOpensItsDialog)
{
    // Nothing to add to without a tournament.
    Window->NotesAddExecute();
    // No dialog is expected either: nothing here would close one.
    EXPECT_EQ(FTournament.Notes->Count(), 0);

    OpenWithDraw();
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 15)));
    const bool shown = WithModalDialog(
        "frmNoteProperties", [&] { Window->Action(QStringLiteral("NotesAdd"))->Execute(); },
        [](QDialog* d) {
            Child<QPlainTextEdit>(d, "edtNote")->setPlainText("Balls for court 3");
            Child<QPushButton>(d, "btnOK")->click();
        });
    EXPECT_TRUE(shown);
    ASSERT_EQ(FTournament.Notes->Count(), 1);
    // The command made the note itself; the dialog only gave it its text.
    const TNote* note = FTournament.Notes->GetItem(0);
    EXPECT_EQ(note->FNote, "Balls for court 3");
    // A whole day without the 9:15 of the clock.
    EXPECT_DOUBLE_EQ(note->FDueDate, EncodeDate(2025, 6, 1));
    EXPECT_EQ(Rows(File, QStringLiteral("select note from notes")), QStringList{"Balls for court 3"});
}

// ---- finished live-score matches

class FinishedMatchesTest : public SmallDialogsTest {
  protected:
    // Adds a live-score client to the open draw and replaces the two TV senders with counters.
    void SetUp() override
    {
        SmallDialogsTest::SetUp();
        OpenWithDraw();
        // A table tennis file: its games go to eleven.
        FTournament.FSport = spTableTennis;
        FTournament.DefaultScore = 11;
        auto client = std::make_unique<TZJLivescore>(spTableTennis);
        // The window takes ownership of the client in the next line. This plain pointer is kept so
        // the tests can still fill and read its list of matches.
        Client = client.get();
        Window->SetLiveScoreClient(std::move(client));
        SetTVPendingSender([this] { ++PendingSends; });
        SetTournamentTVSender([this] { ++TournamentSends; });
    }
    void TearDown() override
    {
        // The senders hold a pointer to this object, so they are removed before the rest of the
        // fixture is taken down.
        SetTVPendingSender({});
        SetTournamentTVSender({});
        SmallDialogsTest::TearDown();
    }
    // A finished match of the client whose first set holds one game per pair of points (the last score
    // of the game), with the running games counted by who won each.
    ZJLivescore::TMatch* AddFinished(int id, int winner, const std::vector<std::pair<int, int>>& games)
    {
        // The client's list makes and keeps the match; the pointer returned is for further
        // settings, such as a retirement.
        ZJLivescore::TMatch* live = Client->FinishedMatches().Add();
        live->FID = id;
        live->FWinner = winner;
        // A fixed duration of 35, which shows in the file whether a result was taken in.
        live->FDuration = 35;
        live->FTeam1Player1 = QStringLiteral("P%1a").arg(id);
        live->FTeam2Player1 = QStringLiteral("P%1b").arg(id);
        ZJCommon::TSet* set = live->FSets.Add();
        int won1 = 0;
        int won2 = 0;
        // For 11-5 and 7-11 the running count is 1-0 after the first game and 1-1 after the
        // second. The points are the single score of each game.
        for (const auto& [t1, t2] : games) {
            ZJCommon::TGame* game = set->FGames.Add();
            (t1 > t2 ? won1 : won2)++;
            game->FTeam1Points = won1;
            game->FTeam2Points = won2;
            ZJCommon::TScore* score = game->FScores.Add();
            score->FTeam1Score = t1;
            score->FTeam2Score = t2;
        }
        return live;
    }
    // The fields are the winner, the duration, and the points of sets 1, 2 and 4; set 3 is not
    // read. A set that was not played reads 0|0, and without a row the text is empty.
    QString MatchRow(const TMatch* match)
    {
        return Rows(File, QStringLiteral("select winner, duration, team1set1, team2set1, team1set2, team2set2, "
                                         "team1set4, team2set4 from playermatch where id = %1")
                              .arg(match->ID()))
            .value(0);
    }
    // The id of the match stored on the court, 0 when the court is free.
    QString CourtMatch(const TCourt* court)
    {
        return Rows(File, QStringLiteral("select playermatch from court where id = %1").arg(court->ID())).value(0);
    }

    // Belongs to the window, see SetUp.
    TZJLivescore* Client = nullptr;
    int PendingSends = 0;
    int TournamentSends = 0;
};

TEST_F(FinishedMatchesTest, TheMatchesOfTheTournamentAreListedCheckedAndTakenIn)
{
    TCourt* centre = AddCourt(QStringLiteral("Centre"));
    TCourt* second = AddCourt(QStringLiteral("Court 2"));
    // Match and court point at each other and both are saved, as the result must later change the
    // court in memory and in the file.
    for (auto [match, court] : {std::pair{Semi1, centre}, std::pair{Semi2, second}}) {
        match->SetCourt(court);
        match->Save();
        court->FMatch = match;
        court->Save();
    }
    // The second semi-final is added first on purpose: the list must follow the courts and not the
    // order in which results came in.
    AddFinished(Semi2->ID(), wnNone, {{11, 5}, {7, 11}});
    // No match of this tournament has this id, so it must not be listed and must stay with the
    // client.
    AddFinished(99999, wnSide1, {{11, 0}});
    AddFinished(Semi1->ID(), wnSide1, {{11, 7}, {9, 11}, {11, 5}, {11, 8}});

    // The live-score link shows the command once its courts report finished matches.
    Window->Action(QStringLiteral("ExtraFinishedMatches"))->setVisible(true);
    // One text per row, with the columns joined by bars and "checked" added for a ticked row.
    QStringList rows;
    const bool shown = WithModalDialog(
        "frmFinishedMatches", [&] { Window->Action(QStringLiteral("ExtraFinishedMatches"))->Execute(); },
        [&](QDialog* d) {
            auto* list = Child<QTreeWidget>(d, "lvMatches");
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells << item->text(c);
                rows << cells.join('|') + (item->checkState(0) == Qt::Checked ? "|checked" : "");
            }
            Child<QPushButton>(d, "btnProcessScore")->click();
        });
    EXPECT_TRUE(shown);
    const QString event = Semi1->DrawName();
    // The count in front of the brackets is the one before the last game. The first semi-final
    // ends 11-7, 9-11, 11-5, 11-8: after three games it stands 2-1, and 11-8 is the fourth. The
    // second shows 1-0 and then 7-11.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("Centre|%1|P%2a||P%2b||2-1 (11-8)|checked").arg(event).arg(Semi1->ID()),
                           QStringLiteral("Court 2|%1|P%2a||P%2b||1-0 (7-11)|checked").arg(event).arg(Semi2->ID())}));

    // Sets, winner and duration reach the file; the decided match leaves its court, the other keeps it.
    EXPECT_EQ(MatchRow(Semi1), "1|35|11|7|9|11|11|8");
    // No winner was reported, so the field is 0 while the two sets and the duration are stored all
    // the same.
    EXPECT_EQ(MatchRow(Semi2), "0|35|11|5|7|11|0|0");
    EXPECT_EQ(Final->Entry1(), Semi1->FEntry);
    // The court is freed in the file and, on the next line, in memory.
    EXPECT_EQ(CourtMatch(centre), "0");
    EXPECT_EQ(centre->FMatch, nullptr);
    EXPECT_EQ(CourtMatch(second), QString::number(Semi2->ID()));
    // Only the match of no tournament is left; the command stays for it.
    ASSERT_EQ(Client->FinishedMatches().Count(), 1);
    EXPECT_EQ(Client->FinishedMatches()[0]->FID, 99999);
    EXPECT_TRUE(Window->Action(QStringLiteral("ExtraFinishedMatches"))->isVisible());
    // One TV message for the batch, then the Zizevizero RI documents.
    EXPECT_EQ(PendingSends, 1);
    EXPECT_EQ(TournamentSends, 1);
    // No TV update is left waiting after the batch.
    EXPECT_EQ(TVUpdateCount(), 0);
}

TEST_F(FinishedMatchesTest, AnEnteredWinnerIsAskedAboutAndAnUncheckedMatchIsLeft)
{
    // The first semi-final already has the other side as its winner, which is what brings up the
    // question.
    Decide(Semi1, wnSide2);
    AddFinished(Semi1->ID(), wnSide1, {{11, 1}});
    AddFinished(Semi2->ID(), wnSide2, {{1, 11}});
    TfrmFinishedMatches form(*Window);
    // A form made by hand gets its client here; RefreshList reads the finished matches from it.
    form.ZJClient = Client;
    form.RefreshList();
    ASSERT_EQ(form.lvMatches->topLevelItemCount(), 2);
    // Both on no court: the order of the list is the order of the finished matches.
    form.lvMatches->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // One answer is enough, as the unchecked match is not processed and so asks nothing.
    FPrompter->Answers = {mrNo};
    form.ProcessScores();
    EXPECT_EQ(FPrompter->Messages, QStringList{WinnerEnteredQuestion});
    EXPECT_EQ(Semi1->FWinner, wnSide2);
    EXPECT_EQ(Semi2->FWinner, wnNone);
    // Neither the refused nor the unchecked match is taken from the client, so both can be
    // processed later.
    EXPECT_EQ(Client->FinishedMatches().Count(), 2);
    EXPECT_EQ(form.lvMatches->topLevelItemCount(), 2);

    // Yes takes the new result in.
    form.RefreshList();
    // Refreshing has ticked both rows again. The second match has no winner yet, so again a single
    // answer is used.
    FPrompter->Answers = {mrYes};
    form.ProcessScores();
    EXPECT_EQ(Semi1->FWinner, wnSide1);
    EXPECT_EQ(Semi2->FWinner, wnSide2);
    EXPECT_EQ(Client->FinishedMatches().Count(), 0);
    // Only the first field, the winner, matters here.
    EXPECT_EQ(MatchRow(Semi1).section('|', 0, 0), "1");
}

// A court's result that would take away or turn a semi-final whose winner has played the final changes
// nothing of it, is named in one message and in the daily log, and stays with the client to be taken in once
// the final is cleared; a same-winner correction of the other semi-final still goes in.
TEST_F(FinishedMatchesTest, AResultWhoseWinnerPlayedOnIsRefusedNamedAndKeptWhileTheRestGoesIn)
{
    // Started before any result is processed, since the log file is read back at the end of each
    // pass.
    StartDebugLog();
    // The semi-finals come before the final, because deciding them puts the two players into it.
    for (auto [match, winner] : {std::pair{Semi1, wnSide1}, std::pair{Semi2, wnSide2}, std::pair{Final, wnSide1}}) {
        match->SetScores(1, winner, 11);
        // 3 - winner is the other side: 2 for winner 1 and 1 for winner 2. Each match thus reads
        // 11-4 in its first set for the winner.
        match->SetScores(1, 3 - winner, 4);
        Decide(match, winner);
        match->Save();
    }
    const struct {
        const char* name;
        int winner;
    } cases[] = {{"taken away", wnNone}, {"given to the other side", wnSide2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FPrompter->Messages.clear();
        // The refused match stays with the client, so each pass has to begin with an empty list
        // and no old messages.
        Client->FinishedMatches().Clear();
        const QString semi1Before = MatchRow(Semi1);
        // The text that the processing is expected to use. It is not empty when the result may not
        // go in, and it is worked out before anything is processed.
        const QString why = RefusedResultText(*Semi1, c.winner);
        ASSERT_FALSE(why.isEmpty());
        // The points differ from the stored 11-4, so a set taken over by mistake would show in the
        // row.
        AddFinished(Semi1->ID(), c.winner, {{5, 11}, {6, 11}});
        AddFinished(Semi2->ID(), wnSide2, {{9, 11}, {8, 11}});
        TfrmFinishedMatches form(*Window);
        form.ZJClient = Client;
        form.RefreshList();
        ASSERT_EQ(form.lvMatches->topLevelItemCount(), 2);
        form.ProcessScores();

        EXPECT_EQ(MatchRow(Semi1), semi1Before);
        EXPECT_EQ(Semi1->FWinner, wnSide1);
        // Not even the duration of 35 has been taken over.
        EXPECT_EQ(Semi1->FDuration, 0);
        EXPECT_EQ(Final->Entry1(), Semi1->FEntry);
        EXPECT_EQ(Final->FWinner, wnSide1);
        // Winner 2 stays the winner, so only the sets and the duration change, from 4-11 to 9-11
        // and 8-11.
        EXPECT_EQ(MatchRow(Semi2), "2|35|9|11|8|11|0|0") << "the correction with the same winner goes in";
        // Only the other semi-final was asked about; the refusal names the final and says to clear it.
        EXPECT_EQ(FPrompter->Messages.count(WinnerEnteredQuestion), 1);
        ASSERT_FALSE(FPrompter->Messages.isEmpty());
        EXPECT_TRUE(FPrompter->Messages.last().contains(why)) << FPrompter->Messages.last().toStdString();
        EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtWarning);
        EXPECT_TRUE(why.contains(Final->Team2(false, false, false))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("Clear the result of that match first."))) << why.toStdString();
        ASSERT_EQ(Client->FinishedMatches().Count(), 1);
        EXPECT_EQ(Client->FinishedMatches()[0]->FID, Semi1->ID());
        ASSERT_EQ(form.lvMatches->topLevelItemCount(), 1);
        // Each row keeps the id of its match as hidden data in the first column.
        EXPECT_EQ(form.lvMatches->topLevelItem(0)->data(0, Qt::UserRole).toInt(), Semi1->ID());
        QFile log(DebugLog().FileName());
        // The log is read from its file, so the entry must have been written out by now.
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(why));
    }
}

// A court's result with a game no game to eleven ends with (two clear points are needed past ten all) changes
// nothing of its match, is named with the game in the message and the daily log, and stays with the client for
// the referee; a retirement that stopped at ten all goes in.
TEST_F(FinishedMatchesTest, AResultWithAGameNoGameEndsWithIsRefusedNamedAndKept)
{
    StartDebugLog();
    // The second game breaks the rule: from 11-11 it would have to go on to 13-11. The games
    // around it are sound, yet the whole result is held back.
    AddFinished(Semi1->ID(), wnSide1, {{11, 7}, {12, 11}, {11, 5}});
    // 10-10 is no finished game either, but the retirement explains why it stopped there.
    AddFinished(Semi2->ID(), wnSide2, {{5, 11}, {10, 10}})->FWinnerScoreStatus = ssRetired;
    const QString semi1Before = MatchRow(Semi1);
    TfrmFinishedMatches form(*Window);
    form.ZJClient = Client;
    form.RefreshList();
    ASSERT_EQ(form.lvMatches->topLevelItemCount(), 2);
    form.ProcessScores();

    EXPECT_EQ(MatchRow(Semi1), semi1Before);
    EXPECT_EQ(Semi1->FWinner, wnNone);
    EXPECT_EQ(Semi2->FWinner, wnSide2);
    EXPECT_EQ(Semi2->FScoreStatus, ssRetired);
    EXPECT_EQ(MatchRow(Semi2), "2|35|5|11|10|10|0|0");
    // One message and no question about a winner, since neither match had one.
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    const QString& warning = FPrompter->Messages[0];
    EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtWarning);
    // The message names both teams, the number of the game and its score, so the referee can find
    // the result.
    const QString named = QStringLiteral("(%1 - %2): Game 2 reads 12-11, which no game of")
                              .arg(Semi1->Team1(false, false, false), Semi1->Team2(false, false, false));
    EXPECT_TRUE(warning.contains(named)) << warning.toStdString();
    ASSERT_EQ(Client->FinishedMatches().Count(), 1);
    EXPECT_EQ(Client->FinishedMatches()[0]->FID, Semi1->ID());
    QFile log(DebugLog().FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(named));
}

TEST_F(FinishedMatchesTest, AScoreWithoutWinnerKeepsTheCourtAndMoreGamesThanSetsAreLeftOut)
{
    TCourt* court = AddCourt(QStringLiteral("Centre"));
    // Only the court points at the match here; the match is not given the court.
    court->FMatch = Semi1;
    court->Save();
    TfrmFinishedMatches form(*Window);
    ZJLivescore::TMatch* live =
        AddFinished(Semi1->ID(), wnNone, {{11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {11, 6}, {11, 7}, {11, 8}});
    live->FSets.GetSet(0)->FGames.Add(); // a game without scores gives no set
    // Calls the step for one match directly, without the list, its ticks or the questions.
    form.ProcessLiveScore(*live, *Semi1);
    // The seventh set holds the seventh game, 11-7. The eighth game, 11-8, must not have replaced
    // it.
    EXPECT_EQ(Semi1->GetScores(7, 1), 11);
    EXPECT_EQ(Semi1->GetScores(7, 2), 7);
    EXPECT_EQ(Semi1->FWinner, wnNone);
    // Without a winner the match counts as still going on, so the court stays taken.
    EXPECT_EQ(court->FMatch, Semi1);
    EXPECT_EQ(CourtMatch(court), QString::number(Semi1->ID()));

    // Without sets only winner, status and duration are taken.
    ZJLivescore::TMatch* bare = Client->FinishedMatches().Add();
    // This match has no sets, as in a walkover, and so brings no points.
    bare->FWinner = wnSide2;
    bare->FWinnerScoreStatus = ssWalkover;
    form.ProcessLiveScore(*bare, *Semi1);
    EXPECT_EQ(Semi1->FWinner, wnSide2);
    EXPECT_EQ(Semi1->FScoreStatus, ssWalkover);
    // The 11 of the first call is still there: a result without sets does not wipe the ones
    // entered.
    EXPECT_EQ(Semi1->GetScores(1, 1), 11);
    // Now there is a winner, and the court is freed.
    EXPECT_EQ(court->FMatch, nullptr);
}

TEST_F(FinishedMatchesTest, WithoutAClientTheListIsEmptyAndTheCommandHides)
{
    // The window owned the client, so the plain pointer in the fixture must not be used from here
    // on.
    Window->SetLiveScoreClient(nullptr);
    // Shown by hand first, so that finding it hidden at the end is the work of the dialog's
    // command.
    Window->Action(QStringLiteral("ExtraFinishedMatches"))->setVisible(true);
    // Starts at -1, so the 0 expected below also proves that the dialog opened.
    int rows = -1;
    WithModalDialog(
        "frmFinishedMatches", [&] { Window->FinishedMatchesExecute(); },
        [&](QDialog* d) {
            rows = Child<QTreeWidget>(d, "lvMatches")->topLevelItemCount();
            Child<QPushButton>(d, "btnClose")->click();
        });
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(Window->Action(QStringLiteral("ExtraFinishedMatches"))->isVisible());
}
} // namespace
