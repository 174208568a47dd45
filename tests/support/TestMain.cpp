// Shared main of every test executable: offscreen Qt, private data and options folders, fixed English texts.
// The application object is the program's own, with its general error handler: an exception that escapes an
// event's handling fails the test that caused it, unless the test expects it (tests/support/GeneralErrors.h).
#include "platform/rtl/DateTime.h"
#include "platform/ui/GeneralErrorHandler.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("ZJ_DATA_DIR"))
        qputenv("ZJ_DATA_DIR", dataDir.path().toLocal8Bit());
    QTemporaryDir configDir;
    if (qEnvironmentVariableIsEmpty("ZJ_CONFIG_DIR"))
        qputenv("ZJ_CONFIG_DIR", configDir.path().toLocal8Bit());
    TApplication app(argc, argv);
    SetGeneralErrorObserver([](const QString& text) {
        ADD_FAILURE() << "an exception escaped the handling of an event: " << text.toStdString();
    });
    FormatSettings() = TFormatSettings::Invariant();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
