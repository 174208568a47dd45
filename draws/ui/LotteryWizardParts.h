#pragma once
// What the lottery wizards share: their header picture, help topics and the model object a list row carries.
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVariant>

namespace lottery_wizard {

inline constexpr const char* EventWizardPicture = "wizard\\eventwizard.bmp";
inline constexpr int HelpSaving = 4100;
inline constexpr int HelpEntries = 4110;
inline constexpr int HelpEvent = 4120;
inline constexpr int HelpQualifiers = 4130;
inline constexpr int HelpLottery = 4140;
inline constexpr int HelpSeparation = 4150;
// Consolation places count from this planning number up.
inline constexpr int ConsolationPlanning = 100000;

template <class T> T* ItemObject(const QTreeWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

inline QVariant ObjectData(const void* object)
{
    return QVariant::fromValue(const_cast<void*>(object));
}

// Ctrl+Alt+Shift+S: the lines into "<prefix>-<date and time>.txt" in the log folder ("-2", "-3" ... after the
// time when a log of that second is there already); the file's name, empty when it could not be written (a
// developer aid: a failed write only loses the copy).
QString SaveDatedLog(const QString& prefix, const QStringList& lines);
// The developer runs: one row of fields appended to the file in the log folder; false when it could not be.
bool AppendSimulationRow(const QString& fileName, const QStringList& fields);
// A text field of such a row, quoted.
QString CsvField(const QString& text);

} // namespace lottery_wizard
