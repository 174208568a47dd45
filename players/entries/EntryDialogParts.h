#pragma once
// What the entry dialogs of every edition share: the partner box ("<None>", "<Partner Wanted>", then the
// possible partners), the partner change it stores, and the list of the entry's places in the stages.
class QComboBox;
class QTreeWidget;
class TEntry;
class TPlayer;

extern const char* const EntryPartnerWantedText;

// Lists the partners the entry's first player may have and selects the entry's own (or "<Partner Wanted>").
void FillEntryPartners(QComboBox* box, TEntry* entry);
// The player chosen in the box; none for "<None>", "<Partner Wanted>" or no choice.
TPlayer* ChosenPartner(const QComboBox* box);
bool PartnerWantedChosen(const QComboBox* box);
// A chosen player other than the entry's two becomes its partner (through the main window's hook); the
// partner-wanted flag follows the box. The entry is saved by the caller.
void StoreEntryPartner(const QComboBox* box, TEntry* entry);

// One row per stage entry, in the stages' order: stage, status, seed and, with a fourth column, the seed
// tie-break (empty for none). Each row carries its stage entry (players/entries/RowPointer.h).
void FillEntryStageEntries(QTreeWidget* list, TEntry* entry);
