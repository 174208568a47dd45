/*
 * Implements how player messages, their match links, match-time warnings, mail templates and
 * tournament files are saved, deleted and linked. Save does nothing without a tournament;
 * otherwise messages, links and warnings go into the transaction's list while it queues, and
 * straight to the tournament's save handler when it does not. Templates and files always use the
 * handler. Delete cuts references and clears queued saves where the type has them, reports the
 * deletion, and leaves the collection last.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Stream.h"

using namespace model;

// The two types have no initialiser in the class, so they must be set here. A message is an e-mail
// of the general kind until its maker changes that.
TTournamentMessage::TTournamentMessage(TModelCollectionBase* collection)
    : FMessageMatchList(std::make_unique<TMessageMatchList>())
{
    (void)collection;
    FGUID = NewGuidString();
    FMessageType = mtEmail;
    FEmailType = emailOther;
}

// Defined here because the header declares the class before TMessageMatchList is complete, and the
// owning pointer needs the full type to destroy the list.
TTournamentMessage::~TTournamentMessage() = default;

void TTournamentMessage::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
        tr->TournamentMessageListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveTournamentMessage, this);
}

void TTournamentMessage::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    DeleteAll(*FMessageMatchList);
    if (t) {
        // Save may have queued the message several times, so every entry has to go. The delete
        // handler is then fired at once, even while the transaction queues.
        RemoveAll<TTournamentMessage>(*t->Transaction()->TournamentMessageListSave, this);
        Fire(t->FOnDeleteTournamentMessage, this);
    }
    // Leaving the collection is the last step, as the item may not outlive it; keep any use of its
    // members above this.
    if (Collection())
        Collection()->Remove(this);
}

void TTournamentMessage::SetPlayer(TPlayer* value)
{
    // SetRef receives both the field and the player's list, so change the addressee through here;
    // assigning FPlayer directly would bypass the list.
    SetRef(this, FPlayer, value, &TPlayer::FTournamentMessages);
}

QString TTournamentMessage::HTMLBody() const
{
    TStringList lines;
    lines.SetText(FHTML);
    int first = -1;
    // Works on whole lines and ignores case, so text sharing a line with the tag is kept. With
    // several tables, everything between the first opening and the last closing line is included.
    for (int i = 0; i < lines.Count() && first < 0; ++i)
        if (LowerCase(lines.Strings(i)).contains(QLatin1String("<table")))
            first = i;
    int last = -1;
    for (int i = lines.Count() - 1; i >= 0 && last < 0; --i)
        if (LowerCase(lines.Strings(i)).contains(QLatin1String("</table")))
            last = i;
    QString body;
    // A closing line before the first opening one, say 0 and 2, gives an empty result, as does a
    // missing tag.
    if (first >= 0 && last >= first)
        for (int i = first; i <= last; ++i)
            body += lines.Strings(i) + QLatin1String("\r\n");
    return body;
}

namespace {

// A GUID in its registry form loses its braces; any other text (a message code) stays as it is.
QString MessageGuidWithoutBraces(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')))
        return text.mid(1, text.size() - 2);
    return text;
}

QString MessagePlayerName(const TTournamentMessage* message)
{
    return message->FPlayer ? message->FPlayer->LFName() : QString();
}

}  // namespace

TTournamentMessage* TTournamentMessages::FindGUID(const QString& guid) const
{
    // Only the whole GUID names a message: a part of one would confirm whichever message happens to
    // contain it.
    const QString wanted = MessageGuidWithoutBraces(guid);
    // "{}" is also empty by now, so it cannot match a message that has no GUID.
    if (wanted.isEmpty())
        return nullptr;
    for (TTournamentMessage* message : *this)
        if (MessageGuidWithoutBraces(message->FGUID) == wanted)
            return message;
    return nullptr;
}

int TTournamentMessageList::CompareStatus(const TTournamentMessage* a, const TTournamentMessage* b)
{
    return CompareValues(a->FStatus, b->FStatus);
}

int TTournamentMessageList::CompareCreated(const TTournamentMessage* a, const TTournamentMessage* b)
{
    return CompareDateTime(a->FCreated, b->FCreated);
}

int TTournamentMessageList::CompareSent(const TTournamentMessage* a, const TTournamentMessage* b)
{
    return CompareDateTime(a->FSent, b->FSent);
}

int TTournamentMessageList::ComparePlayer(const TTournamentMessage* a, const TTournamentMessage* b)
{
    return AnsiCompareText(MessagePlayerName(a), MessagePlayerName(b));
}

int TTournamentMessageList::CompareSubject(const TTournamentMessage* a, const TTournamentMessage* b)
{
    return AnsiCompareText(a->FSubject, b->FSubject);
}

void TTournamentMessageList::SortCreated_Desc()
{
    // The arguments are swapped to turn the oldest-first comparison into newest first.
    ExchangeSort([](const TTournamentMessage* a, const TTournamentMessage* b) { return CompareCreated(b, a); });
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
    if (tr->Queues())
        AddOnce<TMessageMatch>(*tr->MessageMatchListSave, this);
    else
        Fire(t->FOnSaveMessageMatch, this);
}

void TMessageMatch::Delete()
{
    TTournament* t = GetTournament();
    // Both ends are released before the link goes, so that neither the message nor the match keeps
    // it in its list.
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
    if (tr->Queues())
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
        // While queueing, only the ID is kept for the commit, because the warning itself may be
        // gone by then.
        if (tr->Queues())
            AddIDOnce(tr->MatchWarningListDelete, FID);
        else
            Fire(t->FOnDeleteMatchWarning, this);
    }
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

// The handler is fired even while a transaction queues, so a template's save does not wait for the
// commit.
void TMailTemplate::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveMailTemplate, this);
}

void TMailTemplate::Delete()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteMailTemplate, this);
    if (Collection())
        Collection()->Remove(this);
}

TTournamentFile::TTournamentFile(TModelCollectionBase* collection)
{
    (void)collection;
}

// Kept out of the header so that the owned stream is destroyed where its full type is known.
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
