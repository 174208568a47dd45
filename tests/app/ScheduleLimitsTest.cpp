// The schedule's limits from the draws menu: "Schedule Tournament..." names what kept the matches it could not
// place from every time (the limit with the value it planned with), and leads on only with a draw chosen;
// "Validate Schedule..." judges the schedule by the limits the planners use until the user sets others.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/Schedule.h"
#include "platform/system/Edition.h"
#include "scheduling/ui/AutoPlanWizard.h"
#include "scheduling/ui/ScheduleValidation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Ann plays two singles events, one final each: against Bea in the first, against Cleo in the second.
class ScheduleLimitsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Builds a file with two draws of two players, opens it in the window, gives the tournament
    // one day with a time for each of the hours, and collects the two finals. It only appends to
    // Finals, so a test that opens several files has to empty the list in between, or the count of
    // 2 at the end fails.
    void OpenFile(const QString& name, std::initializer_list<int> hours)
    {
        Window->show();
        // In each draw the rows planned 2001 and 2002 hold the entries, and 1001 is the match
        // between them through van1 and van2. Player 1 has entry 1 in event 1 and entry 3 in event
        // 2, so both finals need her and compete for her time.
        Window->OpenFile(
            MakeFile(name, 202501,
                     {QStringLiteral("insert into event (id, name, eventtype) values (1, 'Open', 1), (2, 'Plate', 1)"),
                      QStringLiteral("insert into player (id, name, firstname, gender) values (1, 'Adams', 'Ann', 2), "
                                     "(2, 'Brown', 'Bea', 2), (3, 'Clark', 'Cleo', 2)"),
                      QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2), (3, 2, 1), "
                                     "(4, 2, 3)"),
                      QStringLiteral("insert into stage (id, event, name, displayorder, stagetype) values "
                                     "(1, 1, 'Main Draw', 1, 1), (2, 2, 'Main Draw', 1, 1)"),
                      QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, "
                                     "drawsize) values (5, 1, 1, 'Open', 1, 1, 1, 2), (6, 2, 2, 'Plate', 1, 1, 1, 2)"),
                      QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr, entry) values "
                                     "(5, 1, 2001, 1001, 1, 1), (5, 1, 2002, 1001, 1, 2), "
                                     "(6, 2, 2001, 1001, 1, 3), (6, 2, 2002, 1001, 1, 4)"),
                      QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                                     "(5, 1, 1001, 2001, 2002, 0), (6, 2, 1001, 2001, 2002, 0)")}),
            false);
        ASSERT_TRUE(FTournament.Active());
        // Courts are no constraint here, which leaves the players' own limits as the reason a
        // match finds no time.
        FTournament.FCourtAvailability = caUnlimited;
        // As many times as hours, so the loop below fills each slot: {9, 10} gives slot 0 at 9:00
        // and slot 1 at 10:00.
        FTournament.TournamentDays->SetNrOfTimesPerDay(int(hours.size()));
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = Day;
        int slot = 0;
        for (int hour : hours)
            day->FTournamentTimes->GetItem(slot++)->FTime = EncodeTime(hour, 0, 0, 0);
        // The entry rows are in Matches too; the planning number 1001 picks out the real match of
        // each draw.
        for (TMatch* m : *FTournament.Matches)
            if (m->FPlanning == 1001)
                Finals << m;
        ASSERT_EQ(Finals.size(), 2);
    }
    // Shared by the tournament day and the play times a test sets itself, so that those fall on a
    // day the tournament has.
    const TDateTime Day = EncodeDate(2099, 5, 1);
    QList<TMatch*> Finals;
};

// The general edition, whose draws menu has the command.
TEST_F(ScheduleLimitsTest, ScheduleTournamentNamesTheLimitThatKeptAMatchFromEveryTime)
{
    // The edition has to be set before the window is built, so the fixture's window is dropped and
    // a new one made under it. The reset comes first so that the old window is gone before the new
    // one is constructed.
    ScopedEdition edition(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    const QString Counted = QStringLiteral("1 of 2 matches scheduled.\r\n\r\nPlease change your settings and schedule "
                                           "again.\r\n\r\nWhat kept the match that was not scheduled from every time:");
    // Each of the first four cases lets one limit bind. Times at 9:00 and 10:00 are 60 minutes
    // apart, so a rest of 120 shuts out the second final while a rest of 60 just fits; with 9:00
    // alone both finals would need Ann at once.
    const struct {
        const char* name;
        std::initializer_list<int> hours;
        int rest, perDay, singles;
        QString message;
    } cases[] = {
        {"matches per day", {9, 10}, 0, 1, 3, Counted + "\r\n- the maximum of 1 match per day per player (1 match)"},
        {"singles per day",
         {9, 10},
         0,
         3,
         1,
         Counted + "\r\n- the maximum of 1 singles match per day per player (1 match)"},
        {"rest time",
         {9, 10},
         120,
         3,
         3,
         Counted + "\r\n- the rest time of 120 minutes between a player's matches (1 match)"},
        {"one time only", {9}, 0, 3, 3, Counted + "\r\n- a player's other match at the same time (1 match)"},
        {"room enough", {9, 10}, 60, 3, 3, QStringLiteral("2 of 2 matches scheduled.")},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFile(QStringLiteral("plan%1.zj").arg(++file), c.hours);
        FPrompter->Messages.clear();
        // The dialog is modal, so the trigger does not return until it closes; everything done to
        // the wizard therefore sits in the second function.
        ASSERT_TRUE(WithModalDialog(
            "frmAutoPlan", [&] { Window->Action("DrawScheduleTournament")->trigger(); },
            [&](QDialog* dialog) {
                auto* wizard = static_cast<TfrmAutoPlan*>(dialog);
                ASSERT_EQ(wizard->lvDraw->topLevelItemCount(), 2);
                // Without a draw Next would lead to a run that schedules nothing.
                EXPECT_FALSE(wizard->btnNext->isEnabled());
                // One checked draw is enough for Next. None then takes it away again, and All
                // selects both draws, which the run needs for its total of 2 matches.
                wizard->lvDraw->topLevelItem(0)->setCheckState(0, Qt::Checked);
                EXPECT_TRUE(wizard->btnNext->isEnabled());
                wizard->btnNone->click();
                EXPECT_FALSE(wizard->btnNext->isEnabled());
                wizard->btnAll->click();
                ASSERT_TRUE(wizard->btnNext->isEnabled());
                wizard->btnNext->click();
                ASSERT_EQ(wizard->ActivePage(), 1);
                // All four limits are set in every case, so no default or value from an earlier
                // case decides the outcome. The limit per event stays at 3 and never binds, as Ann
                // has one match in each event.
                wizard->udRestTime->setValue(c.rest);
                wizard->udMaxMatches->setValue(c.perDay);
                wizard->udMaxMatchesPerEvent->setValue(3);
                wizard->udMaxSingles->setValue(c.singles);
                wizard->btnNext->click(); // Finish, confirmed by the prompter
            }));
        // The confirmation comes first and the result second, hence index 1 below.
        ASSERT_EQ(FPrompter->Messages.size(), 2) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(FPrompter->Messages[1], c.message);
        // A play time of 0 means not placed. The count is checked against the leading digit of the
        // expected message, so the report and the actual schedule have to agree.
        int placed = 0;
        for (const TMatch* m : Finals)
            placed += m->FPlayTime != 0;
        EXPECT_EQ(placed, c.message.startsWith('2') ? 2 : 1);
        // The finals belong to the tournament being closed, so their pointers are dropped before
        // the next file is opened.
        Window->CloseTournament();
        Finals.clear();
    }
}

// Ann's two singles finals two hours apart on one day, within the limits the tournament plans with.
TEST_F(ScheduleLimitsTest, ValidationJudgesByThePlannersLimitsUntilTheUserSetsOthers)
{
    OpenFile(QStringLiteral("validate.zj"), {9, 10, 11});
    FTournament.FRememberMaxMatches = true;
    FTournament.FMaxMatchesPerDay = 3;
    FTournament.FMaxMatchesPerEventPerDay = 2;
    FTournament.FMaxSinglesPerDay = 2;
    WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), 90);
    // The finals are 120 minutes apart against a rest of 90, and Ann's 2 matches, both singles and
    // one per event, stay within 3, 2 and 2. Nothing is reported until the singles limit falls to
    // 1.
    Finals[0]->FPlayTime = Day + EncodeTime(9, 0, 0, 0);
    Finals[1]->FPlayTime = Day + EncodeTime(11, 0, 0, 0);

    // The rows of a group of the list, as "name|comment".
    const auto rows = [](TfrmScheduleValidation* dialog, const char* group) {
        // A group that is absent and one without rows both give an empty list.
        QStringList out;
        for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* header = dialog->List()->topLevelItem(i);
            if (header->text(0) != QLatin1String(group))
                continue;
            for (int j = 0; j < header->childCount(); ++j)
                out << header->child(j)->text(1) + '|' + header->child(j)->text(5);
        }
        return out;
    };
    // The steps build on each other and cannot be reordered. The second stores a limit of 1, the
    // third opens with it although the tournament has 2, the fourth sets 2 again, equal to the
    // tournament's, which removes the stored one, and the fifth therefore follows the tournament
    // down to 1.
    const struct {
        const char* step;
        int setSingles; // what the user sets on the settings page; 0: nothing
        int tournament; // the tournament's singles limit before the dialog opens
        int shown;      // the limit the dialog opens with
        QStringList singles;
        bool ownKey; // the file keeps a singles limit of the validation's own
    } cases[] = {
        {"the planners' limits", 0, 2, 2, {}, false},
        {"the user's own limit", 1, 2, 2, {}, true},
        {"kept on reopening", 0, 2, 1, {"Ann ADAMS|2 Singles matches"}, true},
        {"set back to the planners'", 2, 2, 1, {"Ann ADAMS|2 Singles matches"}, false},
        {"follows the planners", 0, 1, 1, {"Ann ADAMS|2 Singles matches"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        FTournament.FMaxSinglesPerDay = c.tournament;
        ASSERT_TRUE(WithModalDialog(
            "frmScheduleValidation", [&] { Window->Action("DrawValidateSchedule")->trigger(); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmScheduleValidation*>(d);
                EXPECT_EQ(dialog->udRestTime->value(), 90);
                EXPECT_EQ(dialog->udMaxMatches->value(), 3);
                EXPECT_EQ(dialog->udMaxMatchesPerEvent->value(), 2);
                EXPECT_EQ(dialog->udMaxSingles->value(), c.shown);
                EXPECT_EQ(rows(dialog, "Rest Time"), QStringList());
                EXPECT_EQ(rows(dialog, "Max matches"), QStringList());
                EXPECT_EQ(rows(dialog, "Max singles"), c.singles);
                if (c.setSingles) {
                    // The limit is changed on page 1, and the list is read after returning to page
                    // 0. Ann has 2 singles, so a limit of 1 gives a row and 2 gives none.
                    dialog->PageControl1->setCurrentIndex(1);
                    dialog->udMaxSingles->setValue(c.setSingles);
                    dialog->PageControl1->setCurrentIndex(0);
                    EXPECT_EQ(rows(dialog, "Max singles").isEmpty(), c.setSingles >= 2);
                }
                // The limit set above outlasts the rejected dialog, as the next step relies on.
                dialog->reject();
            }));
        // The default of -1 stands for a key that is not in the file.
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("CheckMaxSinglesNr"), -1) != -1, c.ownKey);
    }
    // The planners' limits are never stored as the validation's own.
    for (const char* key : {"checkresttime", "CheckMaxMatchesNr", "CheckMaxPerEventNr"})
        EXPECT_EQ(ReadSettingInteger(QLatin1String(key), -1), -1) << key;
}

} // namespace
