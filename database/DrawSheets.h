#pragma once
// A draw's sheets (its views, their cells and layout) cost far more to make than the draw's rows cost to
// read, and most draws of a large tournament are never looked at in a session. Loading a draw therefore
// leaves them unmade; whatever shows, prints or exports a draw asks for them here, and the data module
// makes them the first time. Code that only touches the sheets already made (repainting, detaching them
// from a window) reads TDraw::FOrvaneDraws itself and so makes none.
#include <memory>
#include <vector>

class TDraw;
class TDrawViewBase;

using TDrawSheets = std::vector<std::unique_ptr<TDrawViewBase>>;

// The draw's sheets, made through the data module's view maker when the draw has none yet. Nothing is
// made while the draw is being loaded (its rows are not all there), without a data module or an open
// file, or without a maker.
const TDrawSheets& DrawSheets(TDraw& draw);
