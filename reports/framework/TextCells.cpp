/*
 * Creates single-line report labels from millimetre measures and sets their font.
 */
#include "reports/framework/TextCells.h"

void SetLabelPoints(TQRCustomLabel* label, const QFont& reportFont, double points, bool bold)
{
    // Returns before ParentFont is touched, so a plain label goes on following the report's font.
    if (points <= 0 && !bold)
        return;
    label->ParentFont = false;
    label->Font = reportFont;
    if (points > 0)
        label->Font.setPointSizeF(points);
    label->Font.setBold(bold);
}

TQRCustomLabel* AddMMCell(TQRBand* band, const QString& name, double left, double top, double width,
                          const QString& caption, Qt::Alignment alignment, bool bold, double points)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    // Labels are measured in tenths of a millimetre: 25 mm becomes 250, and the fixed height of 42
    // is 4.2 mm.
    label->Left = left * 10;
    label->Top = top * 10;
    label->Width = width * 10;
    label->Height = 42;
    label->AutoSize = false;
    label->WordWrap = false;
    label->Caption = caption;
    label->Alignment = alignment;
    SetLabelPoints(label, band->ParentReport()->Font, points, bold);
    return label;
}
