#pragma once
// Labels on a label sheet: the texts to print, one a label, and the report that places them in the sheet's
// columns with the page laid out from the sheet.
#include "platform/report/QuickRep.h"
#include "platform/rtl/Collection.h"

#include <QString>

class TLabelData;
class TQROrvaneLabel;

// One label's text; its lines are separated by CR LF.
class TPrintLabel : public TCollectionItem {
  public:
    QString FCaption;
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
};

class TPrintLabels : public TOwnedCollection<TPrintLabel> {
  public:
    TPrintLabel* Add();
    void SetItem(int index, const TPrintLabel* value);
};

// One detail band a label, the label's text centred in the cell that fills the band.
class TqrLabels : public TQuickRep {
  public:
    TqrLabels();

    // The texts to print; the report does not own them.
    void Init(TPrintLabels* labels);

    TQRBand* DetailBand1 = nullptr;
    TQROrvaneLabel* QROrvaneLabel1 = nullptr;
    TPrintLabels* PrintLabels = nullptr;
    // The next label to print.
    int index = 0;
};

// The page of the report from the sheet: margins, column space and columns, the band's height, and the
// label cell sized to the band. The printer (and so the paper) is left as the report has it.
void LayoutLabelSheet(TqrLabels& report, const TLabelData& sheet);
