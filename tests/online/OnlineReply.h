#pragma once
// Pieces of an online entries reply as the service writes them: typed items, groups and line groups, put
// together into one document whose result group holds the records.
#include "online/XZJSync.h"

#include <QString>
#include <initializer_list>

namespace reply {

inline QString Item(const QString& id, const char* type, const QString& value)
{
    return QStringLiteral(R"(<ITEM ID="%1" TYPE="%2">%3</ITEM>)").arg(id, QLatin1String(type), value);
}
inline QString S(const QString& id, const QString& value)
{
    return Item(id, "String", value);
}
inline QString I(const QString& id, int value)
{
    return Item(id, "Integer", QString::number(value));
}
inline QString F(const QString& id, const QString& value)
{
    return Item(id, "Float", value);
}
inline QString B(const QString& id, bool value)
{
    return Item(id, "Bool", value ? "true" : "false");
}
inline QString D(const QString& id, int y, int mm, int d, int h = 0, int m = 0)
{
    return QStringLiteral(
               R"(<ITEM ID="%1" TYPE="DateTime"><DATETIME Y="%2" MM="%3" D="%4" H="%5" M="%6" S="0" MS="0"/></ITEM>)")
        .arg(id)
        .arg(y)
        .arg(mm)
        .arg(d)
        .arg(h)
        .arg(m);
}
inline QString Join(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString& part : parts)
        text += part;
    return text;
}
// A group, and a line of a line group (the service's element names of lines are its own affair).
inline QString G(const QString& id, std::initializer_list<QString> parts)
{
    return QStringLiteral(R"(<GROUP ID="%1">%2</GROUP>)").arg(id, Join(parts));
}
inline QString Line(std::initializer_list<QString> parts)
{
    return G(QStringLiteral("Line"), parts);
}
inline QString Record(std::initializer_list<QString> parts)
{
    return G(QStringLiteral("Entry"), parts);
}

// Loads the records into the document as the reply of the request.
inline void LoadReply(TXZJSync& document, std::initializer_list<QString> records)
{
    document.LoadFromString(QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML><GROUP ID="Result">)") +
                            Join(records) + QStringLiteral("</GROUP></ORVANEXML>"));
}

} // namespace reply
