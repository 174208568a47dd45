#pragma once
// One weigh card: the tournament's logo and name over six framed rows (ID, name, club, country, category and
// weigh-in time of the judoka); the space below them stays free for the weights written in by hand.
#include "platform/report/QuickRep.h"

#include <QList>
#include <QString>

class TCanvas;
class TPlayer;

class TQRWeightCardLabel : public TQRPrintable {
  public:
    // The judoka of the card; none prints an empty card.
    const TPlayer* FPlayer = nullptr;

    void Print(double ofsX, double ofsY) override;
};

// The six rows of a judoka's card, caption and value; empty values without a judoka.
struct TWeightCardRow {
    QString Caption;
    QString Value;
    // The value's "&" marks the next character as a mnemonic (it is not shown and underlines that one).
    bool Prefix = false;
};
QList<TWeightCardRow> WeightCardRows(const TPlayer* player);

// The text as drawn with prefix processing: "&&" becomes "&", a lone "&" disappears.
QString WithoutMnemonics(const QString& text);

// Draws text on one line centred in r, lowering the canvas font a point at a time while the text is wider
// than r (down to the smallest size the report tools go to); the font is set back afterwards. With prefix an
// "&" underlines the next character and is itself not shown, nor measured.
void DrawTextFitted(TCanvas& canvas, const QString& text, const QRect& r, bool prefix);
