#pragma once
// The dialogs of other parts that the roster's entry commands open by name through the launcher registry
// (platform/ui/Launchers.h): their names and the signatures their launchers are registered with. Each shows
// its dialog modally over the given parent and returns true when it closed with OK. A command whose dialog
// has no launcher stays disabled. The event commands (automatic seeding and acceptance, split event) open
// the names of views/draws/DrawCommandLaunchers.h; "Select Event" is the set-up part's (app/tournament/SetupLaunchers.h).
#include <QString>

class QTreeWidget;
class QWidget;
class TEntry;
class TEvent;
class TMatch;
class TPlayerList;
class TStage;

// The entry's properties: each edition has its own dialog. The general one is given the roster's active list
// (none when another window is active) for its Previous and Next.
using TEntryPropertiesLauncher = bool(QWidget*, TEntry*, QTreeWidget* List);
inline QString EntryPropertiesLauncherName(int edition)
{
    switch (edition) {
    case 1:
        return QStringLiteral("QVF Entry Properties");
    case 2:
        return QStringLiteral("QVF Juniors Entry Properties");
    case 5:
        return QStringLiteral("VENDRA Entry Properties");
    case 6:
    case 7:
    case 8:
        return QStringLiteral("QVF Seniors Entry Properties");
    default:
        return QStringLiteral("Entry Properties");
    }
}

// Replacing the partner of the entry on the match's row.
using TReplacePartnerLauncher = bool(QWidget*, TMatch*);
inline QString ReplacePartnerLauncherName()
{
    return QStringLiteral("Replace Partner");
}

// "Print Entries" of the general edition, with the event preselected (none: the dialog's own choice).
using TPrintEntriesLauncher = bool(QWidget*, TEvent*);
inline QString PrintEntriesLauncherName()
{
    return QStringLiteral("Print Entries");
}
// "Print Entry Lists" of the federation editions; report type 0 leaves the dialog's own choice, 2 is the Main
// Draw list, 3 the Qualifying list.
using TPrintQVFListLauncher = bool(QWidget*, TEvent*, int ReportType);
inline QString PrintQVFListLauncherName()
{
    return QStringLiteral("Print Entry Lists");
}

// Selection on national ranking for the event.
using TSelectNationalRankingLauncher = bool(QWidget*, TEvent*);
inline QString SelectNationalRankingLauncherName()
{
    return QStringLiteral("Selection on National Ranking");
}

// "Insert Player" into a stage of the event (its ID is the list's tag); NewEntry is the entry it made.
using TInsertPlayerLauncher = bool(QWidget*, TEvent*, int StageID, TStage*, TEntry*& NewEntry);
inline QString InsertPlayerLauncherName()
{
    return QStringLiteral("Insert Player");
}

// The federation draw wizard prepared for the stage.
using TMakeDrawQVFLauncher = bool(QWidget*, TStage*);
inline QString MakeDrawQVFLauncherName()
{
    return QStringLiteral("Draw Wizard QVF");
}

// "Chip List" of the stage, given the first entry of the roster's list.
using TChipListLauncher = bool(QWidget*, TStage*, TEntry* First);
inline QString ChipListLauncherName()
{
    return QStringLiteral("Chip List");
}

// The player validation that fits the edition, run on the players of the list.
using TValidatePlayersLauncher = bool(QWidget*, TPlayerList*);
inline QString ValidatePlayersLauncherName()
{
    return QStringLiteral("Validate Players");
}

// "Select Event" of the set-up part (registered as app/tournament/SetupLaunchers.h says): the source event picks which
// events are listed; the chosen event comes back on OK.
using TSelectEventLauncher = bool(TEvent* Source, TEvent*& Chosen);
inline QString SelectEventLauncherName()
{
    return QStringLiteral("Select Event");
}

// "Entry Offence Properties" of the match dialogs' part (registered as dialogs/DialogLaunchers.h says), on an
// entry offence the caller made or found; a caller that made one deletes it again when this returns false.
class TCodeViolation;
using TEntryOffenceLauncher = bool(QWidget*, TCodeViolation*);
inline QString EntryOffenceLauncherName()
{
    return QStringLiteral("EntryOffenceProperties");
}
