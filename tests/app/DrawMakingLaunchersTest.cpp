// The draw-making dialogs that the Draw commands open by name: each is registered by the main window,
// opens modally with the draw it is given and answers whether it closed with OK.
#include "draws/ui/DrawClear.h"
#include "draws/ui/DrawProperties.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "views/draws/DrawCommandLaunchers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// Runs each draw-making launcher against a small draw loaded from a file and compares its answer
// with the button clicked. A launcher does not return while its dialog is open, so WhileModal
// polls from a timer inside the dialog's event loop, and Click presses the button that ends it.
// Values shown by a dialog are copied out during that step, before the launcher returns.
class DrawMakingLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Runs the action on the first modal dialog with the name while the launch runs; false when none showed.
    static bool WhileModal(const QString& name, const std::function<void(QDialog*)>& action,
                           const std::function<void()>& launch)
    {
        bool seen = false;
        QTimer poll;
        // An interval of zero fires whenever the event loop has nothing else to do, so the dialog
        // is met soon after it opens, however long the launch takes to get there.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Other modal dialogs are passed over, and once the action has run later ticks do
            // nothing.
            if (seen || !dialog || dialog->objectName() != name)
                return;
            // Set before the action, since the action may run an event loop of its own, in which
            // this timer can fire again.
            seen = true;
            action(dialog);
            // A dialog that stayed open fails the test instead of holding it.
            if (dialog->isVisible()) {
                ADD_FAILURE() << name.toStdString() << " stayed open";
                dialog->reject();
            }
        });
        poll.start();
        launch();
        return seen;
    }

    static void Click(QDialog* dialog, const char* button)
    {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
        // A missing button ends Click here with a failure; the dialog then is still visible, and
        // WhileModal rejects it so that the test can go on.
        ASSERT_TRUE(b) << button;
        b->click();
    }
};

TEST_F(DrawMakingLaunchersTest, EachDialogOpensUnderItsNameAndAnswersWhetherItClosedWithOK)
{
    // The smallest draw with a final: size 2, with rows 2001 and 2002 both naming 1001 in wn, and
    // row 1001 naming them back in van1 and van2.
    const QString file =
        MakeFile(QStringLiteral("launch.zj"), TfrmMain::CurrentStructureVersion,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                  QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 'Main', 1, 1, 1, 2)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, wn) values (5, 1, 2001, 1001), "
                                 "(5, 1, 2002, 1001)"),
                  QStringLiteral(
                      "insert into playermatch (draw, event, planning, van1, van2) values (5, 1, 1001, 2001, 2002)")});
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    TDraw* draw = FTournament.Draws->ItemByID(5);
    ASSERT_TRUE(draw);
    draw->FEvent->CheckStages();
    // The inserted draw row names no stage, so the draw is put into the event's main draw stage by
    // hand, once CheckStages has run.
    draw->SetStage(draw->FEvent->FStages->ItemByStageType(stMainDraw));

    const auto* makeAll = Launchers().Find<TMakeAllDrawsLauncher>(MakeAllDrawsLauncherName());
    const auto* properties = Launchers().Find<TDrawPropertiesLauncher>(DrawPropertiesLauncherName());
    const auto* clear = Launchers().Find<TDrawClearLauncher>(DrawClearLauncherName());
    const auto* layout = Launchers().Find<TDrawLayoutLauncher>(DrawLayoutLauncherName());
    ASSERT_TRUE(makeAll && properties && clear && layout);

    bool result = false;
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmMakeAllDraws"), [](QDialog* d) { Click(d, "btnClose"); },
        [&] { result = (*makeAll)(Window.get()); }));
    // Close answers true for this dialog, whereas the calculation dialog further down answers
    // false to a button of the same name.
    EXPECT_TRUE(result);

    // Starts as true, so the false expected later shows that the launcher wrote its answer through
    // the reference.
    bool consolationChanged = true;
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmDrawProperties"),
        [](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Renamed"));
            Click(d, "btnOK");
        },
        [&] { result = (*properties)(Window.get(), draw, consolationChanged); }));
    EXPECT_TRUE(result);
    EXPECT_FALSE(consolationChanged);
    EXPECT_EQ(draw->FName, QStringLiteral("Renamed"));

    int checked = -1;
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmDrawClear"),
        [&](QDialog* d) {
            // The cast is valid because WhileModal runs this step only on a dialog named
            // frmDrawClear. The count is taken before Cancel, while the dialog surely exists.
            checked = static_cast<TfrmDrawClear*>(d)->CheckedDraws().size();
            Click(d, "btnCancel");
        },
        [&] { result = (*clear)(Window.get(), draw); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(checked, 1) << "the given draw starts checked";

    // The layout dialog is opened without a draw: null is accepted, and OK still answers true.
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmDrawLayout"), [](QDialog* d) { Click(d, "btnOK"); },
        [&] { result = (*layout)(Window.get(), nullptr); }));
    EXPECT_TRUE(result);

    const auto* wizard = Launchers().Find<TDrawWizardLauncher>(DrawWizardLauncherName());
    const auto* calculation = Launchers().Find<TDrawCalculationLauncher>(DrawCalculationLauncherName());
    ASSERT_TRUE(wizard && calculation);
    QString shownEvent;
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmDrawWizard"),
        [&](QDialog* d) {
            shownEvent = d->findChild<QLabel*>(QStringLiteral("lblEventInfo"))->text();
            Click(d, "btnCancel");
        },
        [&] { result = (*wizard)(Window.get(), draw->FEvent); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(shownEvent, draw->FEvent->FullName());
    EXPECT_TRUE(WhileModal(
        QStringLiteral("frmCalculation"), [](QDialog* d) { Click(d, "btnClose"); },
        [&] { result = (*calculation)(Window.get()); }));
    EXPECT_FALSE(result);
    // The one draw is the one loaded from the file, so opening and leaving the wizard and the
    // calculation added none.
    EXPECT_EQ(draw->FEvent->FDraws->Count(), 1) << "nothing made without Finish or Create";
}

} // namespace
