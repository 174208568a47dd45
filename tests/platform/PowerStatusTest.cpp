// The power status read from the kernel's power supply folder.
#include "platform/system/PowerStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds one supply as the kernel lays it out: a folder per supply with one small file per
// property. It returns void because ASSERT_TRUE needs that, and a failed open leaves only this
// helper, not the test that called it.
void WriteSupply(const QDir& root, const QString& name, const QMap<QString, QByteArray>& values)
{
    root.mkpath(name);
    for (auto it = values.begin(); it != values.end(); ++it) {
        QFile file(root.filePath(name + u'/' + it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The kernel ends such a value with a line break, so the reader has to cope with one after
        // the 80.
        file.write(it.value() + '\n');
    }
}

struct TPowerCase {
    const char* Name;
    // Maps a supply's folder name to its properties, each a file name with its content.
    QMap<QString, QMap<QString, QByteArray>> Supplies;
    int ACLine, Flag, Life;
};

class PowerStatusTest : public ::testing::TestWithParam<TPowerCase> {};

TEST_P(PowerStatusTest, ReadsTheSupplies)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (auto it = GetParam().Supplies.begin(); it != GetParam().Supplies.end(); ++it)
        WriteSupply(root, it.key(), it.value());
    TPowerStatus status;
    // A folder without supplies is still a successful reading with values of its own, unlike the
    // missing folder tested below.
    ASSERT_TRUE(ReadPowerStatus(status, dir.path()));
    EXPECT_EQ(status.ACLineStatus, GetParam().ACLine);
    EXPECT_EQ(status.BatteryFlag, GetParam().Flag);
    EXPECT_EQ(status.BatteryLifePercent, GetParam().Life);
}

// The flag follows the charge: 80 percent gives 1, 20 gives 2 and 3 gives 4, with 8 added while
// charging. Without a system battery it is 128 and the life is 255, also when a mouse brings a
// battery of Device scope. A discharging battery with no mains folder still gives line status 0.
INSTANTIATE_TEST_SUITE_P(
    Supplies, PowerStatusTest,
    ::testing::Values(TPowerCase{"NoSupplyAtAll", {}, 255, 128, 255},
                      TPowerCase{"MainsOnlyDesktop", {{"AC", {{"type", "Mains"}, {"online", "1"}}}}, 1, 128, 255},
                      TPowerCase{"LaptopOnBatteryHigh",
                                 {{"AC", {{"type", "Mains"}, {"online", "0"}}},
                                  {"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Discharging"}}}},
                                 0,
                                 1,
                                 80},
                      TPowerCase{"LaptopChargingLow",
                                 {{"AC", {{"type", "Mains"}, {"online", "1"}}},
                                  {"BAT0", {{"type", "Battery"}, {"capacity", "20"}, {"status", "Charging"}}}},
                                 1,
                                 2 | 8,
                                 20},
                      TPowerCase{"CriticalWithoutMainsFolder",
                                 {{"BAT1", {{"type", "Battery"}, {"capacity", "3"}, {"status", "Discharging"}}}},
                                 0,
                                 4,
                                 3},
                      TPowerCase{"AMouseBatteryIsNoSystemBattery",
                                 {{"hid-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "10"}}},
                                  {"AC", {{"type", "Mains"}, {"online", "1"}}}},
                                 1,
                                 128,
                                 255}),
    [](const ::testing::TestParamInfo<TPowerCase>& info) { return std::string(info.param.Name); });

TEST(PowerStatusReadTest, AMissingFolderIsNoReadingAndLeavesTheStatus)
{
    TPowerStatus status;
    // Set beforehand, so that a failed call that cleared or refilled the status would show.
    status.ACLineStatus = 1;
    EXPECT_FALSE(ReadPowerStatus(status, QStringLiteral("/nonexistent/power_supply")));
    EXPECT_EQ(status.ACLineStatus, 1);
}

} // namespace
