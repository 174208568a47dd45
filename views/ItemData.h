#pragma once
// The views keep the model object a list row, tab or combo entry stands for in its item data, as a plain
// pointer value: the model owns the object and the view rebuilds its rows whenever the object goes.
#include <QVariant>

template <class T> QVariant DataFor(T* object)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

template <class T> T* DataOf(const QVariant& value)
{
    return reinterpret_cast<T*>(value.value<quintptr>());
}
