/*
 * Drives the tournament data wizard from its menu command through one click on Next, and expects
 * that click to accept the dialog. The caller supplies the tournament key, while the user name and
 * password are fixed.
 */
#pragma once
// Tournament > Import Tournament Data... run as a referee runs it: the wizard's first page with the master list
// ticked, logged in with a tournament key, Next.
#include "app/window/Main.h"
#include "platform/ui/ActionManager.h"
#include "tests/support/ModalDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void RunImportTournamentData(TfrmMain* window, const QString& tournamentKey)
{
    TCommandAction* command = window->Action(QStringLiteral("TournamentImportTournament"));
    // A failed ASSERT returns from this void function only, so a caller that must stop as well has
    // to check for a fatal failure itself.
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isVisible());
    ASSERT_TRUE(command->isEnabled());
    bool accepted = false;
    EXPECT_TRUE(WithModalDialog(
        "frmTournamentWizard", [command] { command->Execute(); },
        [&accepted, &tournamentKey](QDialog* dialog) {
            ASSERT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("chkMasterList"))->isChecked());
            dialog->findChild<QLineEdit*>(QStringLiteral("edtUserName"))->setText(QStringLiteral("referee"));
            dialog->findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(QStringLiteral("s3cret"));
            dialog->findChild<QLineEdit*>(QStringLiteral("edtTournamentKey"))->setText(tournamentKey);
            dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
            // Read straight after the click, before the reject below can overwrite the result.
            accepted = dialog->result() == QDialog::Accepted;
            // If Next left the wizard open, it is rejected here so that its modal loop ends;
            // accepted stays false and the last check reports it.
            if (dialog->isVisible())
                dialog->reject();
        }));
    EXPECT_TRUE(accepted);
}
