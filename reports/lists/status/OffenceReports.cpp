/*
 * Places a text cell on a band, turning millimetres into the label's tenths: 2.1 becomes 21, and
 * the fixed height of 42 is 4.2 mm.
 */
#include "reports/lists/status/OffenceReports.h"

TQRCustomLabel* AddMMCell(TQRBand* band, const QString& name, double left, double top, double width,
                          const QString& caption, Qt::Alignment alignment, bool bold)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = left * 10;
    label->Top = top * 10;
    label->Width = width * 10;
    label->Height = 42;
    label->AutoSize = false;
    label->WordWrap = false;
    label->Caption = caption;
    label->Alignment = alignment;
    if (bold) {
        // With ParentFont on, the band's font would replace the bold one.
        label->ParentFont = false;
        label->Font = band->ParentReport()->Font;
        label->Font.setBold(true);
    }
    return label;
}
