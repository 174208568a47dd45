#pragma once
// The federation's e-mailed files imported as a user imports them: Tournament > Import QVF Data...,
// "Alternative option - Emailed files", the Tournament file chosen with Browse, Finish.
#include "app/window/Main.h"
#include "federation/ui/ImportQVFExcel.h"
#include "platform/ui/ActionManager.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// True when the wizard ran and closed at its end.
inline bool ImportEmailedFiles(TfrmMain& window, const QString& tournamentFile)
{
    ScopedFileChooser files;
    files->Answers.push_back(tournamentFile);
    bool closed = false;
    const bool opened = WithModalDialog(
        "frmImportQVFExcel", [&] { EXPECT_TRUE(window.Action("ImportQVFData")->Execute()); },
        [&](QDialog* d) {
            auto* wizard = static_cast<TfrmImportQVFExcel*>(d);
            wizard->rbEmailedFiles->click();
            wizard->btnNext->click();
            ASSERT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsEmailedFiles);
            wizard->btnBrowseMen->click();
            wizard->btnNext->click();
            closed = !wizard->isVisible();
        });
    return opened && closed;
}
