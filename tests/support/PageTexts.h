#pragma once
// Checks on a recorded report page: texts their boxes cut off, and what one band draws over the next.
#include "platform/report/Canvas.h"

#include <QStringList>
#include <algorithm>

// The width a text of the op takes on the page it was recorded on.
inline double RecordedTextWidth(const TCanvasRecord& page, const TCanvasOp& op)
{
    TRecordingCanvas measure(page.Size, page.Dpi);
    measure.Font = op.Font;
    return measure.TextWidth(op.Text);
}

// The single-line texts of a page drawn into a box narrower than themselves and clipped to it, so that the
// page shows only a part of them ("Positior" for "Position"). Half a pixel is allowed for rounding.
inline QStringList CutTexts(const TCanvasRecord& page)
{
    QStringList cut;
    for (const TCanvasOp* op : page.Texts()) {
        if ((op->Flags & Qt::TextDontClip) || op->Angle != 0 || op->Text.trimmed().isEmpty())
            continue;
        if (RecordedTextWidth(page, *op) > op->Rect.width() + 0.5)
            cut << op->Text;
    }
    return cut;
}

// The lowest point the page's ops reach before the first op for which isStart is true (what the bands
// drawn before it drew), leaving out the ops for which skip is true; -1 when no op starts there.
template <typename Start, typename Skip> double BottomBefore(const TCanvasRecord& page, Start isStart, Skip skip)
{
    double bottom = -1;
    for (const TCanvasOp& op : page.Ops) {
        if (isStart(op))
            return bottom;
        if (op.Kind == TCanvasOpKind::Clip || op.Kind == TCanvasOpKind::Unclip || skip(op))
            continue;
        QRectF area = op.Rect.normalized();
        if (op.Kind == TCanvasOpKind::Text) {
            // A text reaches down by its line height, whatever box it was written into.
            TRecordingCanvas measure(page.Size, page.Dpi);
            measure.Font = op.Font;
            area.setHeight(std::min(area.height(), measure.TextHeight(op.Text)));
        }
        bottom = std::max(bottom, area.bottom());
    }
    return -1;
}

// The first text op of the page that reads text; null when there is none.
inline const TCanvasOp* FirstText(const TCanvasRecord& page, const QString& text)
{
    for (const TCanvasOp* op : page.Texts())
        if (op->Text == text)
            return op;
    return nullptr;
}
