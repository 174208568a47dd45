#include "platform/ui/GeneralErrorHandler.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/system/Services.h"

#include <QEvent>
#include <utility>

namespace {
TGeneralErrorSink& ErrorLog()
{
    static TGeneralErrorSink log;
    return log;
}

TGeneralErrorSink& ErrorObserver()
{
    static TGeneralErrorSink observer;
    return observer;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (event)
            event->ignore();
        HandleGeneralError(std::current_exception());
    }
    return false;
}

void HandleGeneralError(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    const QString text = ExceptionText(error);
    // The handler itself must not fail on the way: an error from the log or the box would end the program
    // after all. Copies of the sinks, as one may be replaced while the box's event loop runs.
    try {
        if (const TGeneralErrorSink log = ErrorLog())
            log(QStringLiteral("Error: ") + text);
    } catch (...) {
    }
    try {
        MessageDlg(text, TMsgDlgType::mtError, mbOK);
    } catch (...) {
    }
    if (const TGeneralErrorSink observer = ErrorObserver())
        observer(text);
}

TGeneralErrorSink SetGeneralErrorLog(TGeneralErrorSink log)
{
    return std::exchange(ErrorLog(), std::move(log));
}

TGeneralErrorSink SetGeneralErrorObserver(TGeneralErrorSink observer)
{
    return std::exchange(ErrorObserver(), std::move(observer));
}
