#pragma once
// Closing the main window through its close confirmation, which a test answers like the user.
#include "tests/support/ModalDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// Closes the window and answers the confirmation with Yes or No; whether the window closed. The question it
// showed goes to *question; inspect sees the dialog before the answer.
inline bool CloseAnswering(QWidget& window, bool yes, QString* question = nullptr,
                           const std::function<void(QDialog*)>& inspect = {})
{
    bool closed = false;
    const bool asked = WithModalDialog(
        "frmConfirmClose", [&] { closed = window.close(); },
        [&](QDialog* dialog) {
            if (question)
                *question = dialog->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
            if (inspect)
                inspect(dialog);
            dialog->findChild<QPushButton*>(yes ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))->click();
        });
    EXPECT_TRUE(asked) << "the close confirmation did not show";
    return closed;
}
