#pragma once
// What the lottery wizards share: their header picture, help topics and the model object a list row carries.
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

} // namespace lottery_wizard
