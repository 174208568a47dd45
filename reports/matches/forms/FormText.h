#pragma once
// How the match forms and the result cards write their texts: a face of the report's at a size, never
// underlined, and a text brought down to its box a point at a time.
#include "platform/report/QuickRep.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QFont>

inline QFont FormFont(const QFont& base, int points, bool bold)
{
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(false);
    return font;
}

// Lowers the size a point at a time while the text is wider than the width, not below the engine's floor;
// a text still too wide is then cut off by its box.
inline void ShrinkFormText(TCanvas& canvas, const QString& text, int width)
{
    while (canvas.TextWidth(text) > width && canvas.Font.pointSizeF() - 1 >= ShrinkToFitMinimumPointSize)
        canvas.Font.setPointSizeF(canvas.Font.pointSizeF() - 1);
}
