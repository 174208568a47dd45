#pragma once
// Text cells placed in millimetres, as the supervisor's and the offence reports lay out their forms.
#include "platform/report/QuickRep.h"

#include <QString>

// A one-line cell; positions and sizes in millimetres from the band's top-left corner. Points 0 keeps the
// report's font size; a right-aligned cell is given its box.
TQRCustomLabel* AddMMCell(TQRBand* band, const QString& name, double left, double top, double width,
                          const QString& caption = {}, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false,
                          double points = 0);
// Gives the label the report's font at that size (0 keeps it) and weight; neither asked leaves it on the
// report's font.
void SetLabelPoints(TQRCustomLabel* label, const QFont& reportFont, double points, bool bold);
