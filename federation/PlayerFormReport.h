#pragma once
// The one-page form reports printed for one player (fines receipt, fees receipt, medical certificate, prize
// money receipt): the federation's form header on top, the player's form in the detail band below it, one
// record, the program's title as the print job's and the report's title.
#include "platform/report/QuickRep.h"

#include <functional>
#include <vector>

class TEvent;
class TPlayer;
class TQROrvaneHeader;

// The event the federation header of a player's receipt shows: that of his first entry; none without one.
const TEvent* ReceiptEvent(const TPlayer* player);

class TPlayerFormReport : public TQuickRep {
  public:
    // Remembers the player (not owned); the caller then previews or prints.
    void Init(TPlayer* aPlayer) { Player = aPlayer; }

    TQRBand* PageHeaderBand1 = nullptr;
    TQRBand* DetailBand1 = nullptr;
    TQROrvaneHeader* QROrvaneHeader1 = nullptr;
    TPlayer* Player = nullptr;

  protected:
    // Where the header's event comes from: the player's first entry at each print, or left to the report.
    enum class THeaderEvent { FirstEntry, Own };

    // The header titled title above a detail band detailHeight millimetres high.
    TPlayerFormReport(const QString& title, double detailHeight, THeaderEvent headerEvent);

    // Adds the player's form to the detail band: it is handed the player at each print.
    template <class TForm> TForm* AddForm()
    {
        TForm* form = DetailBand1->Add<TForm>();
        FSpanning.push_back(form);
        FShowPlayer = [form](TPlayer* player) { form->Player = player; };
        return form;
    }
    // A printable that spans the detail band from its left edge, whatever the page's width.
    void SpanDetail(TQRPrintable* printable) { FSpanning.push_back(printable); }

  private:
    std::vector<TQRPrintable*> FSpanning;
    std::function<void(TPlayer*)> FShowPlayer;
    int index = 0;
};
