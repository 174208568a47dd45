#pragma once
// The draw printing commands: "Print Draws..." of the reports and of the draws view, the per-draw "Print..."
// and the draw's "Footer...".
class QWidget;
class TActionManager;

// Attaches them; the dialogs open over the owner.
void AttachDrawPrinting(TActionManager& actions, QWidget* owner);
