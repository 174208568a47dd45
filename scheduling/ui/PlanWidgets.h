#pragma once
// The pieces the planning windows build their filters and settings from: combo entries that stand for a model
// object (the object as the entry's data), the spin boxes and colour squares of their legends, and the court
// filter that follows the chosen location.
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QVariant>

class QIcon;
class QLabel;
class QSpinBox;
class QWidget;
class TLocation;
class TOrvaneComboBoxEx;
class TTournament;

template <class T> T* ObjectAt(const QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return nullptr;
    return static_cast<T*>(box->itemData(index).value<void*>());
}

template <class T> T* SelectedObject(const QComboBox* box)
{
    return ObjectAt<T>(box, box->currentIndex());
}

template <class T> int IndexOfObject(const QComboBox* box, const T* object)
{
    for (int i = 0; i < box->count(); ++i)
        if (ObjectAt<T>(box, i) == object)
            return i;
    return -1;
}

inline QVariant Pointer(const void* object)
{
    return QVariant::fromValue(const_cast<void*>(object));
}

QSpinBox* UpDown(QWidget* parent, const char* name, int low, int high, int step);
QLabel* Swatch(QWidget* parent, TColor colour);

// Refills the court filter: "<All Courts>" (in the sport's word) first, then the courts of the location, or without one
// every court of the tournament followed by " - " and its location's name; sorted by text with "<All Courts>" chosen.
// The caller keeps the box's change handler away while this runs.
void FillCourtFilterItems(TOrvaneComboBoxEx* box, TLocation* location, TTournament* t, const QIcon& courtPicture);
