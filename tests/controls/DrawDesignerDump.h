#pragma once
// Reading a laid-out bracket sheet the way the draw view and the printed sections do: columns and lines,
// dumped as short texts that a test compares whole.
#include "controls/OrvaneDrawDesigner.h"
#include "model/core/ModelTypes.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One line as "planning@row" followed by its marks: s score, o source, > right connector, < left
// connector, [left caption], {right caption}.
inline QString DumpLine(const TDrawLine& line)
{
    QString s = QStringLiteral("%1@%2").arg(line.Planning()).arg(line.Row());
    if (line.ShowScore())
        s += QLatin1Char('s');
    if (line.ShowSource())
        s += QLatin1Char('o');
    if (line.FrameRight())
        s += QLatin1Char('>');
    if (line.FrameLeft())
        s += QLatin1Char('<');
    if (!line.CaptionLeft().isEmpty())
        s += QStringLiteral("[%1]").arg(line.CaptionLeft());
    if (!line.CaptionRight().isEmpty())
        s += QStringLiteral("{%1}").arg(line.CaptionRight());
    return s;
}

// The lines of column c (counted from 1), blank-separated.
inline QString DumpColumn(const TDrawDesigner& d, int c)
{
    QStringList lines;
    for (const TDrawLine* line : d.Columns.Items(c - 1)->DrawLines())
        lines << DumpLine(*line);
    return lines.join(QLatin1Char(' '));
}

// Every column, one text each.
inline QStringList DumpColumns(const TDrawDesigner& d)
{
    QStringList columns;
    for (int c = 1; c <= d.Columns.Count(); ++c)
        columns << DumpColumn(d, c);
    return columns;
}

inline std::vector<int> LineCounts(const TDrawDesigner& d)
{
    std::vector<int> counts;
    for (const TDrawDesignerColumn* column : d.Columns)
        counts.push_back(column->NumLinesInColumn());
    return counts;
}

// The planning numbers of a column (counted from 1), in order.
inline std::vector<int> Plannings(const TDrawDesigner& d, int c)
{
    std::vector<int> plannings;
    for (const TDrawLine* line : d.Columns.Items(c - 1)->DrawLines())
        plannings.push_back(line->Planning());
    return plannings;
}

// The line with the planning number and its column (counted from 1); nil and 0 when there is none.
inline const TDrawLine* FindLine(const TDrawDesigner& d, int planning, int* column = nullptr)
{
    for (int c = 1; c <= d.Columns.Count(); ++c)
        for (const TDrawLine* line : d.Columns.Items(c - 1)->DrawLines())
            if (line->Planning() == planning) {
                if (column)
                    *column = c;
                return line;
            }
    if (column)
        *column = 0;
    return nullptr;
}

// A bracket with the arguments most layouts use: numbered by level, right-aligned, at position 1.
struct BracketArgs {
    int Offset = 0;
    bool Auto = false;
    int Size = 8;
    int Rounds = 0;
    TBracketType Type = btStandard;
    bool RightAlign = true;
    int Position = 1;
    bool Qualification = false;
    bool Consolation = false;
    int LastFeedInRound = 0;
    const char* Caption = "";
};

inline void Bracket(TDrawDesigner& d, const BracketArgs& a)
{
    d.DrawBracket(a.Offset, a.Auto, a.Size, a.Rounds, a.Type, a.RightAlign, a.Position, a.Qualification,
                  a.Consolation, a.LastFeedInRound, QString::fromUtf8(a.Caption));
}
