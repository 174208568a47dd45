// The event pickers as the tournament dialogs reach them: by name through the launcher registry.
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "setup/events/pickers/StandardEvents.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Launches the event pickers by their registered names, answers them through their widgets and
// checks what comes back to the caller. The last test opens no dialog and reads the event list
// workbook directly, checking its size and its two end rows.
class EventPickerLaunchersTest : public MainWindowTest {};

TEST_F(EventPickerLaunchersTest, TheCodePickerHandsBackTheTickedRowsAndTheFee)
{
    QList<TPickedEvent> rows;
    QString fee;
    bool picked = false;
    // rows and fee are filled through the launch itself, so picked needs both a successful launch
    // and at least one row.
    EXPECT_TRUE(WithModalDialog(
        "frmPickEvent", [&] { picked = Launch<TEventPickerLaunch>(EventPickerLauncher, Window.get(), rows, fee) && !rows.isEmpty(); },
        [](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"));
            // Ticks the second row, not the first, so a picker that simply handed back its top row
            // would not pass by chance.
            list->topLevelItem(1)->setCheckState(0, Qt::Checked);
            dialog->findChild<QLineEdit*>(QStringLiteral("edtFee"))->setText(QStringLiteral("7"));
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }));
    EXPECT_TRUE(picked);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Gender, QStringLiteral("Women"));
    EXPECT_EQ(rows[0].Type, QStringLiteral("Singles"));
    EXPECT_EQ(fee, QStringLiteral("7"));
}

TEST_F(EventPickerLaunchersTest, TheCategoryPickerOpensByName)
{
    ASSERT_NE(::Tournament, nullptr);
    bool launched = false;
    EXPECT_TRUE(WithModalDialog(
        "frmPickEvent2", [&] { launched = Launch<TEventPickerByCategoryLaunch>(EventPickerByCategoryLauncher, Window.get()); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click(); }));
    // No event is chosen here; the launch must report success even so.
    EXPECT_TRUE(launched);
}

TEST_F(EventPickerLaunchersTest, TheJudoFederationsEventListComesWithTheSystemArchive)
{
    const std::vector<TEventCandidate> rows = ReadEventListWorkbook();
    // Asserted, since front() and back() below are undefined on an empty list.
    ASSERT_EQ(rows.size(), 93u);
    EXPECT_EQ(rows.front().Caption, QStringLiteral("Jongens -11")) << "column A names the age class";
    EXPECT_EQ(rows.front().Gender, 1);
    // The caption's "-11" means under eleven, so the highest age allowed is 10.
    EXPECT_EQ(rows.front().MaxAge, 10);
    EXPECT_EQ(rows.front().MaxWeight, 24);
    EXPECT_EQ(rows.front().ContestTime, 2);
    EXPECT_EQ(rows.back().Caption, QStringLiteral("Dames Senioren")) << "the last row is read too";
    EXPECT_EQ(rows.back().Gender, 2);
    EXPECT_EQ(rows.back().MinWeight, 78);
}

} // namespace
