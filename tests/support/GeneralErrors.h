#pragma once
// A test that means an exception to escape an event's handling: while the scope lasts, the general error
// handler's errors are recorded here instead of failing the test.
#include "platform/ui/GeneralErrorHandler.h"

#include <QStringList>

class ExpectGeneralErrors {
  public:
    ExpectGeneralErrors()
    {
        FSaved = SetGeneralErrorObserver([this](const QString& text) { Errors << text; });
    }
    ~ExpectGeneralErrors() { SetGeneralErrorObserver(FSaved); }
    ExpectGeneralErrors(const ExpectGeneralErrors&) = delete;
    ExpectGeneralErrors& operator=(const ExpectGeneralErrors&) = delete;

    QStringList Errors;

  private:
    TGeneralErrorSink FSaved;
};
