#pragma once
// A list of names inside a message box: a box grows with its text, and a list of thousands of lines pushes
// its OK button off the screen. The box shows the first lines and says how many more there are.
#include <QString>
#include <QStringList>

inline constexpr int kListExcerptLines = 20;

// The first lines joined by line breaks; when there are more, a last line with their number and the total.
inline QString ListExcerpt(const QStringList& lines, int shown = kListExcerptLines)
{
    if (lines.size() <= shown)
        return lines.join(QStringLiteral("\r\n"));
    return lines.mid(0, shown).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n... and %1 more (%2 in all).").arg(lines.size() - shown).arg(lines.size());
}
