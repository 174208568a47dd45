#pragma once
// Taking the records of the online entries reply into the open tournament: an entrant record becomes a
// player with his personal data, club, payments, entries, availability and form answers; a group entry of a
// club's registration becomes (or refreshes) one entry with its players, club, stage and seeds. The entries
// wizard, the acceptance download and the setup wizard call these for each record they take in.
//
// Each record (and each group entry) is written all or nothing: when anything fails half-way, nothing of that
// record reaches the file, the tournament is read again from the file (the model keeps no undo), the failure
// is told and the call answers false; the caller goes on with the next record, which finds its players again
// by their IDs, since no model object is held from one record to the next.
//
// The records of one taker share the file's transaction, each in a savepoint of its own (see TImportBatch):
// a failed record is rolled back alone, and what the others wrote reaches the disk when FinishTakeIn is
// called or the taker ends (a take-in cancelled half-way keeps the records taken), and at least every second.
#include "exchange/imports/ImportTransaction.h"
#include "model/core/ModelTypes.h"
#include "online/XZJSync.h"

#include <QStringList>
#include <functional>
#include <memory>

// The federation's master-list refresh of a player taken in (edition 5, and organisations 83, 102 and 126,
// which also read the player's ranking entries): registered by the federation's part under this name;
// nothing is refreshed while none is.
using TOnlineEntrantRefresh = void(TPlayer* player, bool readRankings);
inline constexpr const char* OnlineEntrantRefreshName = "RefreshOnlineEntrantFromMasterList";

class TOnlineEntryTaker {
  public:
    // The reply being taken in; every lookup of partners and statuses reads it.
    explicit TOnlineEntryTaker(TXZJSync& reply);
    ~TOnlineEntryTaker();
    TOnlineEntryTaker(const TOnlineEntryTaker&) = delete;
    TOnlineEntryTaker& operator=(const TOnlineEntryTaker&) = delete;

    // The main window's list of member numbers of online entrants that the organiser deleted. Without it
    // the list is read from, and stored in, the file's memo setting of the same name.
    QStringList* DeletedInternetPlayers = nullptr;
    // The entries wizard's log: "<name> (<member number>) added" for each entrant taken in.
    std::function<void(const QString& line)> OnLog;

    // One entrant record. True when it was taken in or passed over (a new entrant withdrawn from every
    // event), false when it failed.
    bool EntryToTournament(TXMLNode* record);
    // One group entry (a child of a registration record's GroupEntries group). False when it failed.
    bool GroupEntryToTournament(TXMLNode* groupEntry);
    // One record of the federation's acceptance list: its player and his accepted entries, with accept type,
    // position and stage. A record without an accepted line is passed over (true). False when it failed.
    bool AcceptanceEntryToTournament(TXMLNode* record);
    // Commits the records taken so far. False when the file refused them (the tournament was read again and
    // the failure told); the taker may go on with more records either way.
    bool FinishTakeIn() { return FBatch.Commit(); }

    // The player's entry in one event made or brought up to date; true when a new entry was made. The event
    // text is extended by the event's line.
    bool AddEventEntry(TEvent* event, TPlayer* player, TPlayer* partner, const QString& partnerMemberID,
                       const QString& partnerName, int partnerStatus, QString& eventText, int acceptType,
                       int acceptPosition, int organizerAcceptType, TDateTime signInDate);
    // The tournament player who partners the player in the event by the reply (or by the partner's name);
    // none when there is none.
    TPlayer* FindPartner(TEvent* event, const QString& partnerName, const TPlayer* player) const;
    // The Status of the event's line in the record of that member number (ignoring case); 0 without such a
    // record or line, or when the reply cannot be read.
    int PartnerEventStatus(const QString& memberID, const TEvent* event) const;
    // The entry's online partner name from its first player's own record: that record's partner name for
    // the entry's event. Nothing when the first player has no online entrant number.
    void RestoreOnlinePartnerName(TEntry* entry) const;

  private:
    void TakeEntrant(TXMLNode* record);
    void TakeAcceptance(TXMLNode* record);
    // The entrant's name, address, numbers, gender and birth date; the bank account when asked.
    void TakePersonalData(TXMLNode* record, TPlayer* player, bool bankAccount);
    void TakeGroupEntry(TXMLNode* groupEntry);
    void ForgetDeletedEntrant(TXMLNode* record, const QString& memberID);
    // The tournament's player of the record, by its online entry ID and else by its member ID (none when
    // neither is known); the entrant is no longer on the list of deleted online entrants.
    TPlayer* KnownEntrant(TXMLNode* record);
    void TakeClub(TXMLNode* record, TPlayer* player);
    void TakePayments(TXMLNode* record, TPlayer* player, TClub* club);
    void DropLeftEvents(TXMLNode* record, TPlayer* player);
    void TakeEventLine(TXMLNode* record, TXMLNode* line, TPlayer* player, QString& eventText);
    void TakeLevels(TXMLNode* line, TPlayer* player);
    // The partner of a full-partner entry, made from the line when new; with ownEntry he gets an entry of his
    // own in the event when he has none.
    TPlayer* FullPartner(TXMLNode* line, TEvent* event, QString& partnerMemberID, bool ownEntry = true);
    void TakeAvailability(TXMLNode* record, TPlayer* player);
    void TakeFormAnswers(TXMLNode* record, TPlayer* player);
    TPlayer* TakeGroupPlayer(TXMLNode* record, TXMLNode* playerGroup, bool first);
    void TakeGroupRanking(TXMLNode* playerGroup, TPlayer* player, const TEvent* event);

    void SaveClub(TClub* club);
    // Saves the online entry records the event lines left waiting for their new player's row (written first).
    void SaveWaitingOnlineEntries();
    struct TReplyIndex;
    TReplyIndex& Index() const;

    TXZJSync& FReply;
    QString FLogLine;
    QList<TClub*> FSavedClubs; // of the record being written
    QList<TOnlineEntry*> FWaitingOnlineEntries; // of the record being written, whose player has no row yet
    mutable std::unique_ptr<TReplyIndex> FIndex;
    TImportBatch FBatch;
};
