#pragma once
// The command set of the main window: every command with its category, caption, hint, shortcut, help
// topic and picture, and the commands that have no place in any menu or toolbar.
#include <QString>
#include <span>

class TActionManager;

struct TActionDef {
    const char* Name;
    const char* Category;
    const char* Caption;  // "&" marks the accelerator, "&&" is a literal "&"
    const char* Hint;     // nullptr: the caption without "&" and "..."
    const char* Shortcut; // portable key text, nullptr for none
    int HelpContext;      // 0 for none
    int ImageIndex;       // picture of the small image list, -1 for none
};

// Every command, category by category.
std::span<const TActionDef> MainActionDefs();
// The hint of a command whose hint is its caption: without the accelerator marks and the "...".
QString CaptionHint(const QString& caption);
// Makes every command in the manager, in the table's order, with its design states: all visible and
// available except the ones the window starts with hidden; "Show Match List" checked.
void CreateMainActions(TActionManager& manager);

// Commands that nothing runs: they get neither a handler nor a place in any menu or toolbar.
bool IsInertAction(const QString& name);
// Commands run by code, keys or links only: they have a handler but no menu or toolbar entry.
bool IsCodeOnlyAction(const QString& name);
