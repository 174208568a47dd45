#pragma once
// Which commands, submenus and controls of the main window the user sees and may use, and the captions
// some of them take, as one function of the program's switches. The window applies the result; items the
// result does not name keep what the window's design, the keys and the views gave them.
#include <QHash>
#include <QString>
#include <optional>

struct TMenuSwitches {
    int Edition = 0;
    int Sport = 0;
    int Organization = 0;
    bool Open = false;      // a tournament file is open
    bool UseOOP = false;    // the order of play is in use
    bool DrawFrame = false; // the live draw is in use
    // The organisation profile's switches.
    bool UseOnlineResults = false;
    bool UseInternetSignIn = false;
    bool UsePlayerValidation = false;
    bool UseTournamentImport = false;
    bool UseGroupEntries = false;
    bool UseCodeViolations = false;
    bool UseSubmitResults = false;
    bool UsePlayerDatabaseDownload = false;
};

struct TItemState {
    std::optional<bool> Visible;
    std::optional<bool> Enabled; // for a command: whether it is available
    std::optional<QString> Caption;
};

// Names of the items that are no command: the submenus by their object names, and these controls.
inline constexpr const char* KNavigationBar = "nbMain";
inline constexpr const char* KPlayerSearchBox = "edtPlayerSearch";
inline constexpr const char* KOverviewLogTab = "tabLog";
inline constexpr const char* KOrderOfPlayFillButton = "btnFillOOP";
inline constexpr const char* KNoteDialHomeButton = "btnNoteDialHome";
inline constexpr const char* KNoteDialWorkButton = "btnNoteDialWork";
inline constexpr const char* KNoteDialMobileButton = "btnNoteDialMobile";
inline constexpr const char* KNoteShowPlayerButton = "btnNoteShowPlayer";

// The state of every item the switches decide, by command name, submenu name or control name.
using TMenuStates = QHash<QString, TItemState>;
TMenuStates MenuStates(const TMenuSwitches& switches);

// The switches as the program holds them now: the edition, the tournament's sport, organisation and
// state, and the organisation profile; the two per-file switches come from the window.
TMenuSwitches CurrentMenuSwitches(bool useOOP, bool drawFrame);

// The commands whose availability follows nothing but their views: the rules never change it on their
// own (only the edition rules that hide and disable a command do).
bool KeepsAvailability(const QString& command);

// The commands on a view's chosen row: unavailable while no file is open, otherwise as their view sets them.
bool FollowsChosenRow(const QString& command);
