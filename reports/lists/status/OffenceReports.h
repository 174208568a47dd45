#pragma once
// Shared pieces of the offence and official reports, laid out in millimetres.
#include "platform/report/QuickRep.h"

#include <QString>

// A one-line cell at (left, top) millimetres with the width; a right-aligned cell is given its box.
TQRCustomLabel* AddMMCell(TQRBand* band, const QString& name, double left, double top, double width,
                          const QString& caption = {}, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);
