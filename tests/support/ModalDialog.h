#pragma once
// Answering a window's modal dialog from a test: the dialog runs its own event loop, so the test looks for it
// at every turn of that loop instead of waiting for the call to return.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

// Runs the call; when it opens the modal dialog of the object name, the dialog is handed to the inspector,
// which is to close it. Whether the dialog opened. The dialog is looked for at every turn of the event loops
// the call runs, as the call may pump events (a progress window) before it opens the dialog.
inline bool WithModalDialog(const char* name, const std::function<void()>& call,
                            const std::function<void(QDialog*)>& inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || dialog->objectName() != QLatin1String(name))
            return;
        seen = true;
        poll.stop();
        // A check that failed before closing the dialog, or an answer that threw, must not leave the test
        // waiting.
        const QPointer<QDialog> guarded(dialog);
        const auto close = qScopeGuard([&guarded] {
            if (guarded && guarded->isVisible())
                guarded->done(QDialog::Rejected);
        });
        inspect(dialog);
    });
    poll.start();
    call();
    poll.stop();
    return seen;
}
