// The rating sections window as the main window reaches it: by name through the launcher registry and by the
// Draw menu's command, with the Dutch error when the tournament holds no rating events.
#include "app/draws/RatingLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "setup/rating/Rating.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/draws/DrawCommandLaunchers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

// Opens the rating sections window modally and reads its event box and split button from a
// callback, which then closes it so that the opening call can return. The two tests are opposites:
// with no rating event the box is empty, splitting is disabled and one error is raised; with one
// event added the box shows it, splitting is enabled and no message appears. Both rely on the
// prompter held by the fixture to collect the messages.
class RatingLaunchersTest : public MainWindowTest {
  protected:
    ScopedPrompter Prompter;
};

// One message with three line breaks inside, compared whole as a single list entry, so wording and
// \r\n must match exactly.
const QString NoRatingEvents = QStringLiteral(
    "Er zijn geen rating onderdelen gevonden in dit toernooi.\r\n"
    "De rating onderdelen komen alleen binnen via de KNLTB toernooi definitie download.\r\n"
    "Als u rating onderdelen mist dan dient u contact op te nemen met de KNLTB.\r\n"
    "De KNLTB kan de definitie aanpassen, waarna u opnieuw kunt downloaden.");

TEST_F(RatingLaunchersTest, WithoutRatingEventsTheWindowOpensWithTheFourLineError)
{
    ASSERT_NE(::Tournament, nullptr);
    // Starts at -1, so the 0 expected below proves the box was really counted.
    int events = -1;
    bool launched = false;
    EXPECT_TRUE(WithModalDialog("frmRating",
                                [&] { launched = Launch<TTournamentDialogLauncher>(RatingSectionsLauncherName(), Window.get()); },
                                [&](QDialog* dialog) {
                                    // Lets work queued while the window opens finish before its
                                    // controls are read.
                                    QCoreApplication::processEvents();
                                    events = dialog->findChild<QComboBox*>(QStringLiteral("cbEvent"))->count();
                                    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnSplit"))->isEnabled());
                                    dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
                                }));
    // The launch counts as successful even though the window had only an error to report.
    EXPECT_TRUE(launched);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Prompter->Messages, QStringList{NoRatingEvents});
}

TEST_F(RatingLaunchersTest, TheDrawCommandOpensTheWindowOnTheRatingEvent)
{
    TCommandAction* command = Action("DrawRatingSections");
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->HasHandler());
    // Added to the tournament in memory before the command runs, so the window finds it when it
    // opens.
    TEvent* event = ::Tournament->Events->Add();
    event->FName = QStringLiteral("DE 7-9");
    event->FEventType = gtSingles;
    event->FSubGrading = 1101;
    QString chosen;
    bool splitEnabled = false;
    EXPECT_TRUE(WithModalDialog("frmRating", [&] { command->Run(); }, [&](QDialog* dialog) {
        QCoreApplication::processEvents();
        chosen = dialog->findChild<QComboBox*>(QStringLiteral("cbEvent"))->currentText();
        splitEnabled = dialog->findChild<QPushButton*>(QStringLiteral("btnSplit"))->isEnabled();
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    }));
    EXPECT_EQ(chosen, "DE 7-9");
    EXPECT_TRUE(splitEnabled);
    // The message texts are joined into the failure output, so an unexpected error can be read
    // there.
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
