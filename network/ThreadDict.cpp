/*
 * Loads and saves the packet numbers as text lines, holding the dictionary's lock throughout, so
 * other threads wait for the file work and never see a half-loaded list.
 */
#include "network/ThreadDict.h"

#include <QFile>
#include <QSaveFile>

void TPacketIDList::LoadFromFile(const QString& AFileName)
{
    std::lock_guard guard(FLock);
    // Cleared before the file is opened, so a missing file leaves an empty list and not the old
    // numbers.
    FDict->clear();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        // Takes off the CR that splitting at LF leaves behind.
        line = line.trimmed();
        const qsizetype comma = line.indexOf(',');
        if (comma < 0)
            continue;
        bool keyOk = false, valueOk = false;
        // Only the first comma separates: "5,6,7" gives the value "6,7", which is no number, and
        // the line is skipped.
        const int key = line.left(comma).toInt(&keyOk, 10);
        const int value = line.mid(comma + 1).toInt(&valueOk, 10);
        if (keyOk && valueOk)
            (*FDict)[key] = value;
    }
}

void TPacketIDList::SaveToFile(const QString& AFileName)
{
    std::lock_guard guard(FLock);
    QByteArray text;
    for (const auto& [key, value] : *FDict)
        text += QByteArray::number(key) + ',' + QByteArray::number(value) + "\r\n";
    // Written aside and renamed, so that a crash while writing leaves the previous numbers readable.
    QSaveFile file(AFileName);
    // The rename happens in commit, so a failure at any of the three steps leaves the old file in
    // place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(AFileName));
}
