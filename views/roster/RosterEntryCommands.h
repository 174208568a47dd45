#pragma once
// The roster's commands on the entries of the selected event and of the active stage list: properties,
// partners, statuses, consolation sign-in, renumbering, re-validation, moves and copies to other events,
// inserting and deleting, printing, the event dialogs (acceptance, seeding, national ranking, split), the
// qualifying finalists, and the federation editions' Make Draw and Chip List. Loops over the selected rows
// run from the last row of the list to the first, so that a row taken out never moves one still to come.
#include <QList>
#include <QString>
#include <functional>

class QTreeWidgetItem;
class TEntry;
class TEvent;
class TMainViews;
class TMatch;
class TOrvaneListview;
class TPlayer;
class TStage;
class TViewHost;

class TRosterEntryCommands {
  public:
    TRosterEntryCommands(TViewHost& host, TMainViews& views);
    ~TRosterEntryCommands();
    TRosterEntryCommands(const TRosterEntryCommands&) = delete;
    TRosterEntryCommands& operator=(const TRosterEntryCommands&) = delete;

    // Enables the commands whose dialogs are registered and that fit the roster's state.
    void UpdateEntryActions();
    // The entry summary below the lists is rebuilt through this after the statuses, sign-ins or the list
    // change; none while the summary is not there.
    void SetOnShowEntrySummary(std::function<void()> handler) { FOnShowEntrySummary = std::move(handler); }
    void ShowEntrySummary();

    // ==== Operations of the window that dialogs and the model's events reach ====
    // Opens the edition's entry dialog; the lists are refilled after OK.
    void EntryProperties(TEntry* entry);
    void DoReplacePartner(TMatch* match);
    void SetEntryPartner(TEntry* entry, TPlayer* player, bool partnerWanted, TPlayer* newPartner);
    // Gives the active stage's stage entries of the selected rows the status; the number changed.
    int SetEntryStatus(TOrvaneListview* list, int status);
    void SetEntrySignInConsolation(TOrvaneListview* list, int value);

    // ==== The commands ====
    void EntryPrintThisExecute();
    void entryRenumberExecute();
    void EntryReValidateExecute();
    void EntrySelectNationalRankingExecute();
    void EntrySplitEventExecute();
    void EntrySwitch12Execute();
    void EntryMoveToEventExecute();
    void EntryCopyToEventExecute();
    void EntryAutoAcceptExecute();
    void EntryAutoSeedExecute();
    void EntryDeleteEntryExecute();
    void EntryInsertEntryExecute();
    void EntryCopyQualifyingFinalistsExecute();
    void EntryMakeDrawExecute();
    void EntryChipNumbersExecute();

    // The seed count of a chip list: the match type's and stage's number of seeds.
    static int ChipSeedCount(int edition, const TEvent& event, int stageType);

  private:
    TEvent* GetSelectedEvent() const;
    TStage* GetSelectedStage() const;
    TOrvaneListview* GetActiveEntryListview() const;
    // The selected rows of the list from the last to the first.
    static QList<QTreeWidgetItem*> SelectedItemsBackwards(const TOrvaneListview* list);
    static QList<TEntry*> ListEntries(const TOrvaneListview* list);
    void RefreshStageEntryLists();
    void RemoveFromEntryListviews(const TEntry* entry);
    bool OnEntriesPage() const;
    bool RunPlayerValidation();
    // Whether the command has entries to act on: the chosen rows (or, for a command on the whole list, its
    // rows); when there are none the user is told what is missing.
    bool EntriesChosen(const TOrvaneListview* list, bool chosenRows) const;

    TViewHost& FHost;
    TMainViews& FViews;
    QList<QString> FAttached;
    std::function<void()> FOnShowEntrySummary;
};
