#pragma once
// The entry summary panel HTMLViewer2 of the roster's Entries sheet: made once with the view, filled with
// the summary of the active stage list whenever that list or its entries change.
class QTextBrowser;
class QWidget;
class TEvent;
class TOrvaneListview;

// The read-only panel, 108 pixels high, white and without a border; it follows no link and loads nothing.
// Only the editions with a summary show it.
QTextBrowser* MakeEntrySummaryPanel(QWidget* parent, int edition);

// Loads the build's edition's summary of the list into the panel; an empty document without an event or
// a list.
void ShowEntrySummary(QTextBrowser* panel, const TEvent* event, const TOrvaneListview* list);
