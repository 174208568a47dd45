// The draw footer and replacement dialogs: storing date and time, the last direct acceptance from a chosen
// player, replacements added, cancelled, shown and deleted, and a dateless draw left alone by Cancel.
#include "tests/reports/draws/DrawReportFixture.h"

#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/ReplacementProperties.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

using TPickLauncher = bool(QWidget*, TPlayer*&);

// Must be called before the click that opens the dialog. That click does not return until the
// dialog closes, so act runs from the dialog's own event loop and has to close it, with OK or
// Cancel, or the test hangs. The timer fires once; if no such dialog is visible then, act is not
// run.
void WhenReplacementShown(std::function<void(TfrmReplacementProperties*)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TfrmReplacementProperties*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                // Leaving at once matters: the widget list was taken before act ran, and closing
                // the dialog may have destroyed widgets it still names.
                return;
            }
    });
}

// The tests drive the real dialogs by clicking their buttons and compare the fields with the draw
// behind them. Player selection is answered by a replaced launcher, and questions by a scripted
// prompter.
class DrawFooterDialogTest : public DrawReportTest {
  protected:
    TPlayer* NewPlayer(const QString& name, const QString& first)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FFirstName = first;
        player->Save();
        return player;
    }
    // The picker answers with the players in turn.
    std::unique_ptr<TScopedLauncher<TPickLauncher>> Picks(QList<TPlayer*> players)
    {
        // The replacement lasts as long as the returned object, so a test must keep it in a
        // variable while it clicks. The lambda holds its own copy of the list and its own
        // position: each call hands out the next player, and after the last one it returns false
        // and leaves chosen untouched, like a cancelled selection.
        return std::make_unique<TScopedLauncher<TPickLauncher>>(
            QStringLiteral("SelectPlayer"), [players, next = 0](QWidget*, TPlayer*& chosen) mutable {
                if (next >= players.size())
                    return false;
                chosen = players[next++];
                return true;
            });
    }
};

TEST_F(DrawFooterDialogTest, DateAndTimeAreStoredTogetherAndCancelLeavesADatelessDrawAlone)
{
    TDraw* draw = LoadedDraw(dtElimination, 16);
    ASSERT_EQ(draw->FDrawDate, 0);
    {
        TfrmDrawFooterProperties dialog;
        dialog.SetDraw(draw);
        // The dialog offers today for a draw whose stored date is 0. Cancel must not write that
        // proposal back, which the check after this block confirms.
        EXPECT_EQ(dialog.dtpDate->date(), QDate::currentDate());
        dialog.btnCancel->click();
    }
    EXPECT_EQ(draw->FDrawDate, 0);

    TPlayer* rep = NewPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    auto picks = Picks({rep});
    TfrmDrawFooterProperties dialog;
    dialog.SetDraw(draw);
    // The date field is deliberately given a time too. The stored value has to take 12 May from
    // here and 14:30 from dtpTime, so 9:15 must not show up in the result.
    dialog.dtpDate->setDateTime(QDateTime(QDate(2026, 5, 12), QTime(9, 15)));
    dialog.dtpTime->setTime(QTime(14, 30));
    dialog.edtLastDirectAcceptance->setText(QStringLiteral("Jones (GBR)"));
    dialog.btnSelectRepresentative1->click();
    EXPECT_EQ(dialog.edtRepresentative1->text(), rep->LFName());
    // Apply stores the fields while the dialog stays usable, so the same dialog can go on to clear
    // the representative.
    dialog.btnApply->click();
    EXPECT_EQ(draw->FDrawDate, EncodeDateTime(2026, 5, 12, 14, 30, 0, 0));
    EXPECT_EQ(draw->FLastDirectAcceptance, QStringLiteral("Jones (GBR)"));
    EXPECT_EQ(draw->FRepresentative1, rep);
    dialog.btnClearRepresentative1->click();
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Apply had already stored the representative, so null here shows that OK writes an emptied
    // field as well as a filled one.
    EXPECT_EQ(draw->FRepresentative1, nullptr);
}

TEST_F(DrawFooterDialogTest, LastDirectAcceptanceComesFromThePlayersEntryOrIsEmptied)
{
    TDraw* draw = LoadedDraw(dtElimination, 16);
    TEntry* entry = NewEntry(QStringLiteral("Entered"), MainStage);
    TPlayer* outsider = NewPlayer(QStringLiteral("Outsider"), QStringLiteral("Olga"));
    // The first pick has an entry in the event. The second is a player without one, which leads to
    // the message.
    auto picks = Picks({entry->FPlayer1, outsider});
    ScopedPrompter prompter;
    TfrmDrawFooterProperties dialog;
    dialog.SetDraw(draw);
    dialog.btnSelectLastDirectAcceptance->click();
    EXPECT_EQ(dialog.edtLastDirectAcceptance->text(), entry->Caption(true));
    EXPECT_TRUE(prompter->Messages.isEmpty());
    dialog.btnSelectLastDirectAcceptance->click();
    // A failed lookup empties the field; keeping the caption from the first pick would show a
    // player who was not the last one chosen.
    EXPECT_TRUE(dialog.edtLastDirectAcceptance->text().isEmpty());
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Player %1 is not found in event %2.")
                                                  .arg(outsider->LFName(), Event->FullName())});
}

TEST_F(DrawFooterDialogTest, AddCancelLeavesNoReplacementAndDoublesRowsJoinTheNames)
{
    Event->FEventType = gtDoubles;
    TDraw* draw = LoadedDraw(dtElimination, 16);
    // A replacement is held in the tournament's list as well as the draw's, so both counts are
    // checked after Cancel, and again after Delete.
    const int before = FTournament.Replacements->Count();
    TfrmDrawFooterProperties dialog;
    dialog.SetDraw(draw);
    WhenReplacementShown([](TfrmReplacementProperties* r) { r->btnCancel->click(); });
    dialog.btnAdd->click();
    EXPECT_EQ(FTournament.Replacements->Count(), before);
    EXPECT_EQ(draw->FReplacements->Count(), 0);
    EXPECT_EQ(dialog.lvReplacements->topLevelItemCount(), 0);

    QList<TPlayer*> players{NewPlayer(QStringLiteral("Alpha"), QStringLiteral("A")),
                            NewPlayer(QStringLiteral("Beta"), QStringLiteral("B")),
                            NewPlayer(QStringLiteral("Gamma"), QStringLiteral("C")),
                            NewPlayer(QStringLiteral("Delta"), QStringLiteral("D"))};
    // The picker hands out players in the order of the clicks below: Alpha and Beta come in, Gamma
    // and Delta are replaced. Column 0 must then read Alpha/Beta and column 1 Gamma/Delta.
    auto picks = Picks(players);
    WhenReplacementShown([](TfrmReplacementProperties* r) {
        EXPECT_TRUE(r->edtPlayer2->isVisibleTo(r));
        for (const char* name : {"btnSelectPlayer1", "btnSelectPlayer2", "btnSelectReplacing1", "btnSelectReplacing2"})
            r->findChild<QPushButton*>(QLatin1String(name))->click();
        r->btnOK->click();
    });
    dialog.btnAdd->click();
    ASSERT_EQ(draw->FReplacements->Count(), 1);
    ASSERT_EQ(dialog.lvReplacements->topLevelItemCount(), 1);
    QTreeWidgetItem* row = dialog.lvReplacements->topLevelItem(0);
    // The new row is selected by the dialog itself. The Delete clicks below depend on that, as the
    // test selects nothing.
    EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(row->text(0), players[0]->LFName() + "/" + players[1]->LFName());
    EXPECT_EQ(row->text(1), players[2]->LFName() + "/" + players[3]->LFName());

    // Deleting asks first; No keeps it, Yes removes row and replacement.
    ScopedPrompter prompter;
    // Answers are used in order, so the first Delete gets No and the second Yes.
    prompter->Answers = {mrNo, mrYes};
    dialog.btnDelete->click();
    EXPECT_EQ(draw->FReplacements->Count(), 1);
    dialog.btnDelete->click();
    EXPECT_EQ(prompter->Messages.last(), QStringLiteral("Are you sure you want to delete this replacement?"));
    EXPECT_EQ(draw->FReplacements->Count(), 0);
    EXPECT_EQ(FTournament.Replacements->Count(), before);
    EXPECT_EQ(dialog.lvReplacements->topLevelItemCount(), 0);
    // Without a selection Edit and Delete do nothing.
    dialog.btnEdit->click();
    dialog.btnDelete->click();
    // The two messages are the questions from the two Delete clicks above; a third would mean that
    // Delete asked without a row to delete.
    EXPECT_EQ(prompter->Messages.size(), 2);
}

TEST_F(DrawFooterDialogTest, ASinglesReplacementHidesTheSecondPlayers)
{
    TDraw* draw = LoadedDraw(dtElimination, 16);
    TReplacement* replacement = FTournament.Replacements->Add();
    replacement->SetDraw(draw);
    replacement->FPlayer1 = NewPlayer(QStringLiteral("Lucky"), QStringLiteral("L"));
    TfrmReplacementProperties dialog;
    dialog.SetReplacement(draw, replacement);
    // This dialog is never shown, so isVisible() would be false for every field. isVisibleTo()
    // tells whether the field would appear if the dialog were shown.
    EXPECT_FALSE(dialog.edtPlayer2->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.edtReplacing2->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.edtPlayer1->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.edtPlayer1->text(), replacement->FPlayer1->LFName());
    dialog.findChild<QPushButton*>(QStringLiteral("btnClearPlayer1"))->click();
    dialog.btnCancel->click();
    // The clear button empties the dialog's field only; after Cancel the replacement still has its
    // player.
    EXPECT_NE(replacement->FPlayer1, nullptr);
}

} // namespace
