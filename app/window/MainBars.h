#pragma once
// The layout of the main window's bars: the main menu tree, the toolbars in their order and the popup
// menus that the views open, as plain tables, and the builder that makes menus of them.
#include <span>

class QMenu;
class QWidget;
class TActionManager;

enum TMenuEntryKind {
    meAction,    // a command; Caption set when the entry shows its own caption instead of the command's
    meSeparator, // a line before the entry that follows
    meSubmenu,   // a submenu (Caption, Name) whose entries follow up to its meEnd
    meEnd,
    meRuntime, // a submenu that its view fills at run time; Link names the command it stands for, if any
    mePlain,   // a plain item (Caption, Name) that is no command; its view gives it a handler
};

struct TMenuEntry {
    TMenuEntryKind Kind;
    const char* Caption;
    const char* Name;
    const char* Link = nullptr;
};

// The main menu: one meSubmenu ... meEnd block per menu.
std::span<const TMenuEntry> MainMenuEntries();

struct TBarDef {
    const char* Caption;
    const char* Name;
    std::span<const TMenuEntry> Items; // meAction and meSeparator only
};
// Positions of the bars in the bar manager's order; the view switch finds its toolbar by position.
enum TBarPosition { bpMainMenu, bpTournament, bpRoster, bpDraw, bpMatch, bpStatus, bpNotes, bpJudo, bpCount };
// The toolbars, by position; the main menu and the status bar have no entry of their own here.
const TBarDef& ToolbarDef(TBarPosition position);

struct TPopupDef {
    const char* Name;
    std::span<const TMenuEntry> Entries;
};
// Every popup menu of the window.
std::span<const TPopupDef> PopupDefs();

// Fills the menu from the entries (up to the end of the span or the meEnd of the level); returns the
// number of entries read.
int FillMenu(QMenu* menu, std::span<const TMenuEntry> entries, TActionManager& actions);
