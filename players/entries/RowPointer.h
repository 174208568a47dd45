#pragma once
// The players' entry windows keep the model object a row or choice stands for in its item data as a plain
// pointer value; the model owns the object and the window refills its rows when it changes.
#include <QVariant>

template <class T> QVariant RowPointer(T* object)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

template <class T> T* RowObject(const QVariant& value)
{
    return reinterpret_cast<T*>(value.value<quintptr>());
}
