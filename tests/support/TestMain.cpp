// Shared main of every test executable: offscreen Qt, private data and options folders, fixed English texts.
#include "platform/rtl/DateTime.h"

#include <QApplication>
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
    QApplication app(argc, argv);
    FormatSettings() = TFormatSettings::Invariant();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
