/*
 * Runs the saving and deletion of tournament messages, their links to matches, match warnings,
 * mail templates and tournament files. The first three wait in save queues of the transaction
 * while one is running, and otherwise go straight to the tournament's handlers. Templates and
 * files have no queue and report at once. Delete detaches a record and clears it from its save
 * queue before removing it from its collection, so no queued pointer outlives the record.
 */
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Stream.h"

using namespace model;

TTournamentMessage::TTournamentMessage(TModelCollectionBase* collection)
    : FMessageMatchList(std::make_unique<TMessageMatchList>())
{
    (void)collection;
    // A new message has its own GUID at once and counts as an e-mail of the type other until the
    // caller says otherwise.
    FGUID = NewGuidString();
    FMessageType = mtEmail;
    FEmailType = emailOther;
}

// Destroying the unique_ptr to the match list needs the complete list type, which this unit has.
TTournamentMessage::~TTournamentMessage() = default;

void TTournamentMessage::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->InTransaction())
        tr->TournamentMessageListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveTournamentMessage, this);
}

void TTournamentMessage::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    // The links point back to this message through FTournamentMessage, so they are deleted while
    // the message still exists.
    DeleteAll(*FMessageMatchList);
    if (t) {
        // Save may have queued this message more than once, so all occurrences are taken out.
        RemoveAll<TTournamentMessage>(*t->Transaction()->TournamentMessageListSave, this);
        Fire(t->FOnDeleteTournamentMessage, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TTournamentMessage::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FTournamentMessages);
}

TMessageMatch::TMessageMatch(TModelCollectionBase* collection)
{
    (void)collection;
}

void TMessageMatch::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // Repeated saves in one transaction leave a single queue entry, unlike those of a message,
    // which are added each time.
    if (tr->InTransaction())
        AddOnce<TMessageMatch>(*tr->MessageMatchListSave, this);
    else
        Fire(t->FOnSaveMessageMatch, this);
}

void TMessageMatch::Delete()
{
    TTournament* t = GetTournament();
    // Both ends are released before the handler runs: the message's list and the match's list no
    // longer hold this link when it is reported as deleted.
    SetTournamentMessage(nullptr);
    SetMatch(nullptr);
    if (t) {
        RemoveAll<TMessageMatch>(*t->Transaction()->MessageMatchListSave, this);
        Fire(t->FOnDeleteMessageMatch, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TMessageMatch::SetTournamentMessage(TTournamentMessage* value)
{
    SetRef(this, FTournamentMessage, value, &TTournamentMessage::FMessageMatchList);
}

void TMessageMatch::SetMatch(TMatch* value)
{
    SetRef(this, FMatch, value, &TMatch::FMessageMatches);
}

TMatchWarning::TMatchWarning(TModelCollectionBase* collection)
{
    (void)collection;
    FGUID = NewGuidString();
}

void TMatchWarning::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // One queue entry is enough: the queue holds the pointer, so later changes to the warning are
    // seen through it.
    if (tr->InTransaction())
        AddOnce<TMatchWarning>(*tr->MatchWarningListSave, this);
    else
        Fire(t->FOnSaveMatchWarning, this);
}

void TMatchWarning::Delete()
{
    TTournament* t = GetTournament();
    SetMatch(nullptr);
    SetPlayer(nullptr);
    if (t) {
        TOrvaneTransaction* tr = t->Transaction();
        // Out of the save queue in any case: the commit must never meet a freed warning.
        RemoveAll<TMatchWarning>(*tr->MatchWarningListSave, this);
        // During a transaction the deletion is put off. The ID is noted instead of the pointer,
        // because the object leaves its collection below and may be gone by the time of the
        // commit. A second request for the same ID adds nothing.
        if (tr->InTransaction())
            AddIDOnce(tr->MatchWarningListDelete, FID);
        else
            Fire(t->FOnDeleteMatchWarning, this);
    }
    // Has to stay last, since the warning may not survive its removal and FID is read above.
    if (Collection())
        Collection()->Remove(this);
}

void TMatchWarning::SetMatch(TMatch* value)
{
    SetRef(this, FMatch, value, &TMatch::FMatchWarnings);
}

void TMatchWarning::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FMatchWarnings);
}

TMailTemplate::TMailTemplate(TModelCollectionBase* collection)
{
    (void)collection;
}

void TMailTemplate::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveMailTemplate, this);
}

void TMailTemplate::Delete()
{
    // A template has no queue entry or reference to clear, so the handler is told and the template
    // then leaves its collection.
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteMailTemplate, this);
    if (Collection())
        Collection()->Remove(this);
}

TTournamentFile::TTournamentFile(TModelCollectionBase* collection)
{
    (void)collection;
}

TTournamentFile::~TTournamentFile() = default;

void TTournamentFile::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveTournamentFile, this);
}

void TTournamentFile::Delete()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteTournamentFile, this);
    if (Collection())
        Collection()->Remove(this);
}
