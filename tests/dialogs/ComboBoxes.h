#pragma once
// Reading and choosing the numbered entries of the dialogs' drop-down lists.
#include <QComboBox>
#include <QList>
#include <QStringList>

// The numbers the entries carry, in order.
inline QList<int> Numbers(const QComboBox* box)
{
    QList<int> numbers;
    for (int i = 0; i < box->count(); ++i)
        numbers << box->itemData(i).toInt();
    return numbers;
}

inline QStringList Captions(const QComboBox* box)
{
    QStringList captions;
    for (int i = 0; i < box->count(); ++i)
        captions << box->itemText(i);
    return captions;
}

// Selects the entry of that number (none when the list lacks it).
inline void Choose(QComboBox* box, int number)
{
    box->setCurrentIndex(box->findData(number));
}
