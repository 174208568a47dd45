// The judo division dialogs as the tournament dialog's divisions page reaches them: by name through the
// launcher registry, each answering whether the user closed it with OK.
#include "app/judo/JudoSetupLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Each test changes the global Tournament, so the fixture saves its organization and sport
// beforehand and puts them back afterwards. Leagues that a test creates are listed in Added and
// deleted at the end.
class JudoSetupLaunchersTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NE(::Tournament, nullptr);
        FSavedOrganization = ::Tournament->FOrganization;
        FSavedSport = ::Tournament->FSport;
    }
    // The leagues are deleted and the two settings restored before the base class's TearDown,
    // since both steps still work through the global Tournament.
    void TearDown() override
    {
        for (TLeague* league : Added)
            league->Delete();
        ::Tournament->FOrganization = FSavedOrganization;
        ::Tournament->FSport = FSavedSport;
        MainWindowTest::TearDown();
    }
    // Finds the button by its Qt object name, not its caption. click() runs the connected slots
    // before it returns, and the name must exist in the dialog because the lookup result is used
    // unchecked.
    static void Click(QDialog* dialog, const char* button)
    {
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    }

    // Tests add a league here as soon as they hold it, so it is removed even when a later
    // assertion ends the test early.
    std::vector<TLeague*> Added;

  private:
    int FSavedOrganization = 0;
    TSport FSavedSport = 0;
};

TEST_F(JudoSetupLaunchersTest, TheCategoryPickerAnswersWhetherItClosedWithOk)
{
    auto* launcher = Launchers().Find<TJudoCategoriesLaunch>(QLatin1String(JudoCategoriesLauncher));
    ASSERT_NE(launcher, nullptr) << "registered under its name with bool(QWidget*)";
    ::Tournament->FOrganization = 91;
    ::Tournament->FSport = spJudo;
    const int leagues = ::Tournament->Leagues->Count();

    // Starts as the opposite of the expected answer, so a launcher that never ran could not pass
    // the check below.
    bool answer = true;
    EXPECT_TRUE(WithModalDialog(
        "frmPickEventJudo", [&] { answer = (*launcher)(Window.get()); },
        [](QDialog* dialog) {
            // The federation's own event list from the system archive: a row per age class and gender.
            EXPECT_EQ(dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"))->topLevelItemCount(), 12);
            Click(dialog, "Button2");
        }));
    EXPECT_FALSE(answer);

    answer = false;
    EXPECT_TRUE(WithModalDialog(
        "frmPickEventJudo", [&] { answer = (*launcher)(Window.get()); },
        [](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"));
            // Only the first row is ticked, so exactly one division is expected from this run.
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            Click(dialog, "Button1");
        }));
    EXPECT_TRUE(answer);
    // The count was taken before both runs, so one extra league also shows that the cancelled run
    // added none. It is fatal because the next line takes the last league as the new one.
    ASSERT_EQ(::Tournament->Leagues->Count(), leagues + 1);
    TLeague* made = ::Tournament->Leagues->GetItem(::Tournament->Leagues->Count() - 1);
    Added.push_back(made);
    EXPECT_EQ(made->FName, QStringLiteral("Jongens -11"));
    // "-11" means under eleven, so the oldest age admitted is 10.
    EXPECT_EQ(made->FMaxAge, 10);
    EXPECT_EQ(made->FEvents->Count(), 7) << "its six weights and the open class above them";
    // Each deletion shortens the list, so index 0 is taken again until it is empty: seven passes
    // for the seven events. This happens before TearDown deletes the league itself.
    while (!made->FEvents->IsEmpty())
        made->FEvents->GetEvent(0)->Delete();
}

// Without the federation's event list there are no age classes to pick: the picker says why and stays shut
// instead of opening an empty list.
TEST_F(JudoSetupLaunchersTest, ThePickerSaysWhyThereIsNothingToPick)
{
    // In place before the launcher runs, so that the message is recorded for the comparison below.
    ScopedPrompter prompter;
    auto* launcher = Launchers().Find<TJudoCategoriesLaunch>(QLatin1String(JudoCategoriesLauncher));
    ASSERT_NE(launcher, nullptr);
    ::Tournament->FOrganization = 0;
    ::Tournament->FSport = spJudo;
    const int leagues = ::Tournament->Leagues->Count();
    bool answer = true;
    // False here means that no dialog of this name came up, so the empty callback has nothing to
    // do.
    EXPECT_FALSE(WithModalDialog(
        "frmPickEventJudo", [&] { answer = (*launcher)(Window.get()); }, [](QDialog*) {}));
    EXPECT_FALSE(answer);
    EXPECT_EQ(prompter->Messages,
              QStringList{"There are no age classes to pick: only the judo federation's organisations have an event "
                          "list of age classes and weights. Add the divisions with Add instead."});
    EXPECT_EQ(::Tournament->Leagues->Count(), leagues);
}

TEST_F(JudoSetupLaunchersTest, TheDivisionDialogEditsTheLeagueItIsGiven)
{
    auto* launcher = Launchers().Find<TDivisionPropertiesLaunch>(QLatin1String(DivisionPropertiesLauncher));
    ASSERT_NE(launcher, nullptr) << "registered under its name with bool(QWidget*, TLeague*)";
    TLeague* league = ::Tournament->Leagues->Add();
    Added.push_back(league);
    league->FName = QStringLiteral("Heren");
    league->FGender = 1;
    league->Save();

    bool answer = true;
    EXPECT_TRUE(WithModalDialog(
        "frmLeagueProperties", [&] { answer = (*launcher)(Window.get(), league); },
        [](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Division Properties"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text(), QStringLiteral("Heren"));
            Click(dialog, "Button2");
        }));
    EXPECT_FALSE(answer);

    answer = false;
    EXPECT_TRUE(WithModalDialog(
        "frmLeagueProperties", [&] { answer = (*launcher)(Window.get(), league); },
        [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Heren senioren"));
            // OK is Button3 in this dialog, whereas the category picker uses Button1; Button2
            // cancels in both.
            Click(dialog, "Button3");
        }));
    EXPECT_TRUE(answer);
    // Read from the same league object that was handed to the launcher, so the edit must have
    // reached it and not a copy.
    EXPECT_EQ(league->FName, QStringLiteral("Heren senioren"));
}

} // namespace
