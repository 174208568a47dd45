#pragma once
// The computer's power status as the court devices report it to the live-score server: whether it runs on
// the mains, its battery's state and charge. 255 stands for unknown in each.
#include <QString>

struct TPowerStatus {
    int ACLineStatus = 255;       // 0 off line, 1 on line
    int BatteryFlag = 255;        // 1 high, 2 low, 4 critical, 8 charging (added), 128 no battery
    int BatteryLifePercent = 255; // 0..100
};

// Reads the status from the power supply folder of the kernel (one sub-folder per supply, with the files
// "type", "online", "capacity" and "status"). False when the folder cannot be read; the status is then
// left as it was.
bool ReadPowerStatus(TPowerStatus& status, const QString& folder = QStringLiteral("/sys/class/power_supply"));
