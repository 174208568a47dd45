#pragma once
// Closing the main window through its close confirmation, which a test answers like the user.
#include "tests/support/ModalDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// Runs the call that closes the window (its close, Tournament > Exit) and answers the confirmation with Yes or
// No; whether the confirmation showed. The question it showed goes to *question; inspect sees the dialog before
// the answer.
inline bool AnswerCloseConfirmation(const std::function<void()>& closing, bool yes, QString* question = nullptr,
                                    const std::function<void(QDialog*)>& inspect = {})
{
    return WithModalDialog("frmConfirmClose", closing, [&](QDialog* dialog) {
        if (question)
            *question = dialog->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
        if (inspect)
            inspect(dialog);
        dialog->findChild<QPushButton*>(yes ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))->click();
    });
}

// Closes the window and answers the confirmation with Yes or No; whether the window closed.
inline bool CloseAnswering(QWidget& window, bool yes, QString* question = nullptr,
                           const std::function<void(QDialog*)>& inspect = {})
{
    bool closed = false;
    const bool asked = AnswerCloseConfirmation([&] { closed = window.close(); }, yes, question, inspect);
    EXPECT_TRUE(asked) << "the close confirmation did not show";
    return closed;
}
