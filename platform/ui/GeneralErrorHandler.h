#pragma once
// The general error handler. An exception that escapes the handling of an event (a command chosen, a button
// clicked, a window closed) is caught once, at the application object, instead of ending the program: its text
// is written to the program's log and shown in an error box through the prompter, and the program goes on with
// the file as the command's transaction guard left it while the exception passed. The event counts as not
// handled, so that a close whose handling failed leaves its window open. A command the user chooses hands its
// error to the same handler itself (TCommandAction), before it would unwind through Qt's own frames.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Logs, shows and reports the exception; a silent abort (EAbort, a command given up on purpose) passes quietly.
void HandleGeneralError(const std::exception_ptr& error);

using TGeneralErrorSink = std::function<void(const QString& text)>;
// Where each error is written down (the main window's daily log); returns the previous one.
TGeneralErrorSink SetGeneralErrorLog(TGeneralErrorSink log);
// Called with each error once it has been shown; the tests make it a failure of the test that caused the error,
// so that no fault hides behind the handler. Returns the previous one.
TGeneralErrorSink SetGeneralErrorObserver(TGeneralErrorSink observer);
