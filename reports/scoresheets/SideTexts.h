#pragma once
// The text of one side on the squash and set sheets: the player, a line break and the partner when there is
// one; and how a box shows it: on its lines for a doubles match, on one line otherwise.
#include <QString>

inline QString SideText(const QString& player, const QString& partner)
{
    return partner.isEmpty() ? player : player + QStringLiteral("\r\n") + partner;
}

// The lines the canvas draws: a line feed starts a new line; on one line the break becomes a blank.
inline QString SideLines(const QString& side, bool doubles)
{
    QString text = side;
    return doubles ? text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                   : text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}
