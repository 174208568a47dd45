/*
 * Checks the set-up dialogs that other parts open through the launcher registry instead of calling
 * the dialogs directly. Each test adds its objects to the global tournament, finds a launcher by
 * type and name, and calls it inside WithModalDialog, whose callback fills in and closes the
 * dialog while the call is still waiting. The launcher's bool then tells whether the dialog closed
 * with OK, and the objects show whether the input was taken over.
 */
#include "app/tournament/SetupLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

class SetupLaunchersTest : public MainWindowTest {
  protected:
    // Adds a doubles event that differs from the others in name and gender only, so the gender
    // decides which events are offered as targets.
    TEvent* AddEvent(const QString& name, int gender)
    {
        TEvent* event = ::Tournament->Events->Add();
        event->FName = name;
        event->FEventType = gtDoubles;
        event->FGender = gender;
        return event;
    }
};

TEST_F(SetupLaunchersTest, SelectEventListsTheTargetsOverTheMainWindow)
{
    ASSERT_NE(::Tournament, nullptr);
    TEvent* men = AddEvent(QStringLiteral("Men's Doubles"), gdMen);
    AddEvent(QStringLiteral("Women's Doubles"), gdWomen);
    TEvent* open = AddEvent(QStringLiteral("Open Doubles"), gdAnyGender);
    // Find gives a null pointer when nothing is registered under this name and type, hence the
    // check before the call.
    const auto* launch = Launchers().Find<TSelectEventLaunch>(SelectEventLauncher);
    ASSERT_NE(launch, nullptr);

    // Starts on the men's event, so finding the open event here afterwards proves that the
    // launcher wrote the choice back.
    TEvent* chosen = men;
    bool ok = true;
    EXPECT_TRUE(WithModalDialog(
        "frmSelectEvent", [&] { ok = (*launch)(men, chosen); },
        [&](QDialog* dialog) {
            EXPECT_EQ(dialog->parentWidget(), Window.get());
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"));
            // A failing ASSERT inside a callback leaves the callback only; the test itself goes on
            // after WithModalDialog.
            ASSERT_NE(list, nullptr);
            // Three events exist, but with the men's event as the source just two are listed, the
            // second being the open one.
            ASSERT_EQ(list->topLevelItemCount(), 2);
            EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Open Doubles"));
            // The status pictures come from the main window's small pictures.
            EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
            list->setCurrentItem(list->topLevelItem(1));
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, open);

    // Without a source event all three events are listed. Button2 closes the dialog without a
    // choice: the result turns false and chosen, still the open event from the first call, is set
    // to null.
    EXPECT_TRUE(WithModalDialog(
        "frmSelectEvent", [&] { ok = (*launch)(nullptr, chosen); },
        [](QDialog* dialog) {
            EXPECT_EQ(dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"))->topLevelItemCount(), 3);
            dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(chosen, nullptr);
}

TEST_F(SetupLaunchersTest, StageAndDrawFormatDialogsTellWhetherTheyClosedWithOk)
{
    TEvent* event = AddEvent(QStringLiteral("Men's Doubles"), gdMen);
    TStage* stage = ::Tournament->Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stQualifying;
    stage->FName = QStringLiteral("Qualifying");
    const auto* stageLaunch = Launchers().Find<TStagePropertiesLaunch>(StagePropertiesLauncher);
    ASSERT_NE(stageLaunch, nullptr);
    // Set to the opposite of what is expected, here and before the draw format call, so a launcher
    // that returned nothing useful could not pass by luck.
    bool ok = false;
    EXPECT_TRUE(WithModalDialog(
        "frmStageProperties", [&] { ok = (*stageLaunch)(stage); },
        [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Qualifying A"));
            dialog->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        }));
    EXPECT_TRUE(ok);
    // OK carries the edited name into the stage object itself.
    EXPECT_EQ(stage->FName, QStringLiteral("Qualifying A"));

    TDrawFormat* format = ::Tournament->DrawFormats->Add();
    format->FName = QStringLiteral("Club");
    const auto* formatLaunch = Launchers().Find<TDrawFormatPropertiesLaunch>(DrawFormatPropertiesLauncher);
    ASSERT_NE(formatLaunch, nullptr);
    ok = true;
    EXPECT_TRUE(WithModalDialog(
        "frmDrawFormatProperties", [&] { ok = (*formatLaunch)(format); },
        [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Renamed"));
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    EXPECT_FALSE(ok);
    // The text typed before Cancel must not reach the format.
    EXPECT_EQ(format->FName, QStringLiteral("Club"));
}

TEST_F(SetupLaunchersTest, TheEventDialogOpensOverTheMainWindowOnTheEvent)
{
    TEvent* event = AddEvent(QStringLiteral("Men's Doubles"), gdMen);
    const auto* launch = Launchers().Find<TEventPropertiesLaunch>(EventPropertiesLauncher);
    ASSERT_NE(launch, nullptr);
    bool ok = false;
    EXPECT_TRUE(WithModalDialog(
        "frmEventProperties", [&] { ok = (*launch)(event, nullptr); },
        [&](QDialog* dialog) {
            EXPECT_EQ(dialog->parentWidget(), Window.get());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("Men's Doubles"));
            // The footer's pictures come from the main window's small pictures.
            EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->icon().isNull());
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    EXPECT_FALSE(ok);
    // Without an event the launcher answers false at once. It is called outside WithModalDialog,
    // so there is no callback here to close a dialog.
    EXPECT_FALSE((*launch)(nullptr, nullptr));
}

} // namespace
