#pragma once
// The entries import's writing: each checked staging row finds or creates its tournament player, gives it
// the details its source carries, its levels, rankings, ratings and payment, and its entries (by the row's
// event, by the events chosen in the wizard, by the event id of the workbook per event, or in judo by
// weight). Everything is one transaction: a row that fails undoes the whole import.
#include "exchange/imports/entries/EntrySources.h"

#include <QList>
#include <QString>
#include <functional>

class TEvent;
class TStageEntry;

enum class TEntrySourceKind { Sheet, Tournament, Accreditation, EventWorkbook };

// An event stage offered in the wizard's event list.
struct TEntryImportEvent {
    TEvent* Event = nullptr;
    int StageType = 0; // the main stage (1) or the qualifying stage (2)
    bool Checked = false;
};

struct TEntryImportInput {
    const TImportPlayers* Rows = nullptr;
    // Per row index whether its result row is checked; rows past the list count as checked.
    QList<bool> Checked;
    QList<TEntryImportEvent> Events;
    bool LinkPartners = false;
    TEntrySourceKind Kind = TEntrySourceKind::Sheet;
    // For a spreadsheet: the mapped column of each field (a field without one is not written to a matched
    // player). The other kinds carry their own fields.
    TEntryImportColumns Columns = NoEntryImportColumns();
};

struct TEntryImportCounts {
    int Added = 0;
    int Updated = 0;
};

// "Status: %d players added, %d players updated."
QString EntryImportStatus(const TEntryImportCounts& counts);

// "3/4" gives seeds 3 and 4, "5" gives 5 and 0; a part that is no number gives 0. Nothing without a stage
// entry.
void ApplySeedText(const QString& seed, TStageEntry* stageEntry);

// Whether a source of the kind (with these columns for a spreadsheet) carries the field, so that a matched
// player's value is replaced by the row's.
bool EntrySourceCarries(TEntrySourceKind kind, const TEntryImportColumns& columns, TEntryImportField field);

// Writes the checked rows. progress is told after every row (checked or not) with its index. False when the
// writing failed: then nothing was written, the tournament was read again from its file and the user was
// told which row failed.
bool ImportEntryRows(const TEntryImportInput& input, TEntryImportCounts& counts,
                     const std::function<void(int index, const TEntryImportCounts& counts)>& progress = {});
