/*
 * Applies what other workstations send to the open tournament and builds the replies.
 * MCReceiveData takes each request: an update is copied and queued, while a request for tournament
 * data or for new records is answered at once through the main thread. ProcessMCUpdate carries out
 * an update, record by record, on objects that already exist, and AddMCRecords makes new rows and
 * reports their IDs. Both work on the global Tournament and return without doing anything when
 * there is none or when the message has no Update group with a Tournament in it. Windows are
 * reached only through hooks, each of which may be empty.
 */
#include "network/ui/MCExchange.h"

#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

#define S QStringLiteral

namespace {

// Bounds both the reading of set records and the clearing of the sets after them, so that a longer
// list in a message cannot reach past the seventh set.
constexpr int kMaxSets = 7;

// The organisations whose elimination draws do not forward their places when a match decides them.
bool KeepsEliminationLinks(int organization)
{
    // Compared with the tournament's FOrganization in UpdateMatch; a number added here stops the
    // forwarding for that organisation's draws other than round robins.
    static constexpr int kOrganizations[] = {28, 31, 39, 41, 57, 59, 85};
    return std::find(std::begin(kOrganizations), std::end(kOrganizations), organization) != std::end(kOrganizations);
}

// The record groups of a collection group, by position, whatever their names.
QList<TXMLNode*> Records(TXMLNode* ACollection)
{
    // Holds pointers into the document, which keeps owning the nodes, so the list may be used only
    // while that document lives. A null collection gives an empty list, which lets callers loop
    // over a group that the message does not have.
    QList<TXMLNode*> records;
    if (!ACollection)
        return records;
    for (int i = 0; i < ACollection->Nodes().Count(); ++i) {
        TXMLNode* node = ACollection->Nodes().Items(i);
        if (node->Name() == QLatin1String("GROUP"))
            records << node;
    }
    return records;
}

// Rounds instead of cutting off, because a decimal fraction is seldom exact in a double: a scaled
// value of 28.999999999999996 becomes 29 raw units and not 28.
Currency Money(double AValue)
{
    return Currency::FromRaw(Round(AValue * Currency::Scale));
}

// Runs one record's change; a failure is logged by the record and the next record goes on.
void ApplyRecord(const QString& AKind, int AID, const std::function<void()>& AWork)
{
    // Two handlers because the two exception types give their text differently, one as a QString
    // and one as bytes read as UTF-8. Nothing is rolled back: what AWork changed before it threw
    // stays changed.
    try {
        AWork();
    } catch (const Exception& error) {
        WriteDebugLog(S("Workstation network: update of %1 %2 failed: %3").arg(AKind).arg(AID).arg(error.Message()));
    } catch (const std::exception& error) {
        WriteDebugLog(S("Workstation network: update of %1 %2 failed: %3")
                          .arg(AKind)
                          .arg(AID)
                          .arg(QString::fromUtf8(error.what())));
    }
}

// Whether the sets of a record hold any games.
bool SetsHoldGames(TZJMCXml& x, TXMLNode* sets)
{
    // Looks only at the games of the two sides; a tie-break value alone does not count as a score.
    // Set records after the seventh are ignored, just as UpdateMatch ignores them.
    const QList<TXMLNode*> records = Records(sets);
    const int count = int(std::min<qsizetype>(records.size(), kMaxSets));
    for (int i = 0; i < count; ++i)
        if (x.GetItemAsInteger(records[i], S("T1")) != 0 || x.GetItemAsInteger(records[i], S("T2")) != 0)
            return true;
    return false;
}

// Works in a fixed order: check the result, copy the fields, copy the sets, process the winner,
// and only then tell the window and forward the draw's links. The check throws before the first
// change, so a refused record leaves the match as it was; ApplyRecord catches and logs it.
void UpdateMatch(TTournament& t, TZJMCXml& x, TXMLNode* r, TMatch* m, const TMCWindowHooks& AHooks)
{
    // The record carries the whole match: one whose result may not go in (its players have played on, a side
    // still waits for its player, a bye would win or play) is refused whole, and logged like any record that
    // fails. A record without sets leaves the match's own, so those are the score it would hold. Its games were
    // confirmed by a referee at the other workstation as this program asks them (perhaps kept with Yes), so they
    // come over as they stand.
    const int winner = x.GetItemAsInteger(r, S("Winner"));
    const int scoreStatus = x.GetItemAsInteger(r, S("ScoreStatus"));
    TXMLNode* sets = x.GetGroup(r, S("Sets"));
    // A missing Sets group and an empty one differ. Without the group the match's present score
    // counts and is kept; with an empty group there is no score, and the code below sets the games
    // of all seven sets to 0.
    const bool withScore = sets ? SetsHoldGames(x, sets) : m->HasScore();
    if (const QString refused = RefusedResultText(*m, winner, scoreStatus, withScore); !refused.isEmpty())
        throw Exception(refused);
    m->CacheUpdate();
    m->SetWinner(winner);
    m->SetScoreStatus(scoreStatus);
    m->SetDuration(x.GetItemAsInteger(r, S("Duration")));
    m->FShuttles = x.GetItemAsInteger(r, S("Shuttles"));
    m->FMatchOrder = x.GetItemAsInteger(r, S("MatchOrder"));
    m->FStatus = x.GetItemAsInteger(r, S("Status"));
    m->FHighlight = x.GetItemAsInteger(r, S("Highlight"));
    m->FNote = x.GetItemAsString(r, S("Note"));
    // An ID that is not in the list makes the lookup return null, and that null is passed on; the
    // officials below work the same way.
    m->SetCourt(t.Courts->ItemByID(x.GetItemAsInteger(r, S("CourtID"))));
    m->SetOfficial1(t.Officials->ItemByID(x.GetItemAsInteger(r, S("Official1ID"))));
    m->SetOfficial2(t.Officials->ItemByID(x.GetItemAsInteger(r, S("Official2ID"))));
    m->FScoreSheetPrinted = x.GetItemAsBoolean(r, S("ScoreSheetPrinted"));
    m->FForwardLoser = x.GetItemAsBoolean(r, S("ForwardLoser"));
    m->FStartTime = x.GetItemAsDateTime(r, S("StartTime"));
    m->FEndTime = x.GetItemAsDateTime(r, S("EndTime"));
    if (sets) {
        const QList<TXMLNode*> records = Records(sets);
        const int count = int(std::min<qsizetype>(records.size(), kMaxSets));
        for (int i = 0; i < count; ++i) {
            // SetScores counts sets from 1, hence i + 1. Its second argument picks the value: 1
            // and 2 for the games of the sides, 3 for the tie-break, which is -1 when the record
            // has no TB item, so that a real 0 can be told apart.
            m->SetScores(i + 1, 1, x.GetItemAsInteger(records[i], S("T1")));
            m->SetScores(i + 1, 2, x.GetItemAsInteger(records[i], S("T2")));
            m->SetScores(i + 1, 3, x.GetItemAsInteger(records[i], S("TB"), -1));
        }
        // Clears games left from a longer earlier score. With three set records this runs over
        // sets 4 to 7; with seven it does not run.
        for (int i = count + 1; i <= kMaxSets; ++i) {
            m->SetScores(i, 1, 0);
            m->SetScores(i, 2, 0);
        }
    }
    // Has to come after the winner, the score status and the sets, so that it works on the whole
    // new result and not on a mix with the old one.
    m->ProcessWinner();
    // Only tennis moves the match here, and the direction follows from IsComplete as it stands
    // after the new result has been processed.
    if (t.FSport == spTennis) {
        if (m->IsComplete())
            m->MoveCompleteMatch();
        else
            m->MoveIncompleteMatch();
    }
    // Covers any decided match, whether or not it was on court; the hook has to cope with one that
    // was not.
    if (m->FWinner != wnNone && AHooks.MatchOffCourt)
        AHooks.MatchOffCourt(m);
    // For a listed organisation, such as 28, only a round robin goes on to forward its links; for
    // others the draw type does not matter. In both cases the draw must be ready and the match
    // must not be a consolation match. The null test stands first because the later tests read the
    // draw.
    TDraw* draw = m->FDraw;
    if (draw && (!KeepsEliminationLinks(t.FOrganization) || draw->FDrawType == dtRoundRobin) && draw->Ready() &&
        m->MatchDrawType() != mdtConsolation)
        for (TLink* link : *draw->FLinks)
            link->AutoForward(true);
}

// Fills a warning from its record for both the update and the add path. It neither sets the ID nor
// saves, so the caller must call Save afterwards.
void SetMatchWarning(TTournament& t, TZJMCXml& x, TXMLNode* r, TMatchWarning* w)
{
    w->FGUID = x.GetItemAsString(r, S("GUID"));
    w->SetMatch(t.Matches->ItemByID(x.GetItemAsInteger(r, S("MatchID"))));
    w->SetPlayer(t.Players->ItemByID(x.GetItemAsInteger(r, S("PlayerID"))));
    w->FPlayTime = x.GetItemAsDateTime(r, S("PlayTime"));
    w->FTimeStamp = x.GetItemAsDateTime(r, S("TimeStamp"));
    w->FStatus = x.GetItemAsInteger(r, S("Status"));
}

} // namespace

// Takes matches before courts, so a match decided in this update is reported off court before the
// court records say what is on each court now. Records whose ID is unknown here are skipped
// without a log line; new ones come in through AddMCRecords.
void ProcessMCUpdate(TZJMCXml& AXml, const TMCWindowHooks& AHooks)
{
    TTournament* t = ::Tournament;
    TXMLNode* update = AXml.XmlRoot() ? AXml.GetGroup(AXml.XmlRoot(), S("Update")) : nullptr;
    TXMLNode* tournament = update ? AXml.GetGroup(update, S("Tournament")) : nullptr;
    if (!t || !tournament)
        return;
    TZJMCXml& x = AXml;
    // Each record is applied on its own, so one refused match does not hold back the matches,
    // courts and players after it.
    for (TXMLNode* r : Records(x.GetGroup(tournament, S("Matches")))) {
        const int id = x.GetItemAsInteger(r, S("ID"));
        if (TMatch* m = t->Matches->ItemByID(id))
            ApplyRecord(S("match"), id, [&] { UpdateMatch(*t, x, r, m, AHooks); });
    }
    for (TXMLNode* r : Records(x.GetGroup(tournament, S("Courts")))) {
        const int id = x.GetItemAsInteger(r, S("ID"));
        TCourt* court = t->Courts->ItemByID(id);
        if (!court)
            continue;
        // The court record states what is on the court now: a MatchID that is found puts that
        // match there, and one that is not found, such as 0 for no match, frees the court.
        ApplyRecord(S("court"), id, [&] {
            if (TMatch* m = t->Matches->ItemByID(x.GetItemAsInteger(r, S("MatchID")))) {
                if (AHooks.MatchToCourt)
                    AHooks.MatchToCourt(m, court);
            } else if (AHooks.FreeCourt) {
                AHooks.FreeCourt(court);
            }
        });
    }
    // Fetched on its own, unlike the other collections, because the weigh-in window is refreshed
    // once after all players and only when the message has a Players group at all.
    if (TXMLNode* players = x.GetGroup(tournament, S("Players"))) {
        for (TXMLNode* r : Records(players)) {
            const int id = x.GetItemAsInteger(r, S("ID"));
            TPlayer* p = t->Players->ItemByID(id);
            if (!p)
                continue;
            // The items are read without a fallback of their own, so a player record has to carry
            // all of them and not just the changed ones.
            ApplyRecord(S("player"), id, [&] {
                p->FWeightChecked = x.GetItemAsBoolean(r, S("WeightChecked"));
                p->FEntryWeight = x.GetItemAsFloat(r, S("EntryWeight"));
                p->FWeight = x.GetItemAsFloat(r, S("Weight"));
                p->FWeight2 = x.GetItemAsFloat(r, S("Weight2"));
                p->FLastTimeOnCourt = x.GetItemAsDateTime(r, S("LastTimeOnCourt"));
                p->FCheckedIn = x.GetItemAsBoolean(r, S("CheckedIn"));
                p->FFirstCheckIn = x.GetItemAsBoolean(r, S("FirstCheckIn"));
                p->FDiscount = Money(x.GetItemAsFloat(r, S("Discount")));
                p->Save();
            });
        }
        if (AHooks.RefreshWeighIn)
            AHooks.RefreshWeighIn();
    }
    for (TXMLNode* r : Records(x.GetGroup(tournament, S("MatchWarnings")))) {
        const int id = x.GetItemAsInteger(r, S("ID"));
        TMatchWarning* w = t->MatchWarnings->ItemByID(id);
        if (!w)
            continue;
        ApplyRecord(S("notification"), id, [&] {
            SetMatchWarning(*t, x, r, w);
            w->Save();
        });
    }
}

// Adds rows and writes one reply record for each into ATournament. There is no ApplyRecord around
// the work, so an exception leaves the function and the records after it are not added.
void AddMCRecords(TXMLNode* ATournament, TZJMCXml& AXMLin, TZJMCXml& AXMLout)
{
    TTournament* t = ::Tournament;
    TXMLNode* update = AXMLin.XmlRoot() ? AXMLin.GetGroup(AXMLin.XmlRoot(), S("Update")) : nullptr;
    TXMLNode* tournament = update ? AXMLin.GetGroup(update, S("Tournament")) : nullptr;
    if (!t || !tournament)
        return;
    TZJMCXml& x = AXMLin;
    // A new record is always a new row: the ID the sender names may be another record of this file, which
    // the row saver would overwrite. The sender recognises its record in the reply by its GUID.
    for (TXMLNode* r : Records(x.GetGroup(tournament, S("MatchWarnings")))) {
        TMatchWarning* w = t->MatchWarnings->Add();
        SetMatchWarning(*t, x, r, w);
        w->Save();
        // The ID is read after Save, once the row has been written, and goes back together with
        // the GUID so that the sender can link its own record to it.
        TXMLNode* record = AXMLout.AddMatchWarning(ATournament, w->ID());
        AXMLout.AddStringItem(record, S("GUID"), w->FGUID);
    }
    for (TXMLNode* r : Records(x.GetGroup(tournament, S("Payments")))) {
        TPayment* p = t->Payments->Add();
        p->FGUID = x.GetItemAsString(r, S("GUID"));
        p->SetPlayer(t->Players->ItemByID(x.GetItemAsInteger(r, S("PlayerID"))));
        p->FAmount = Money(x.GetItemAsFloat(r, S("Amount")));
        p->FPaymentDate = x.GetItemAsDateTime(r, S("PaymentDate"));
        p->FPaymentType = x.GetItemAsInteger(r, S("PaymentType"));
        p->FCode = x.GetItemAsString(r, S("Code"));
        p->Save();
        // Replies with the amount as stored, after rounding to Currency, and not with the number
        // the sender gave.
        TXMLNode* record = AXMLout.AddPayment(ATournament, p->ID(), p->FAmount.ToDouble());
        // A payment whose PlayerID was not found here has no player, and its reply then carries no
        // PlayerID item.
        if (p->FPlayer)
            AXMLout.AddIntegerItem(record, S("PlayerID"), p->FPlayer->ID());
        AXMLout.AddStringItem(record, S("GUID"), p->FGUID);
    }
}

// Chooses the work by the action's name. An action that matches none of the three leaves AXMLout
// untouched. The two answered at once build their reply inside RunInMainThread, as they use the
// tournament's objects.
void MCReceiveData(TZJMCBase& ASender, const QString& AAction, TZJMCXml& AXMLin, TZJMCXml& AXMLout,
                   const std::function<TMCSnapshotOptions()>& AOptions)
{
    const auto is = [&](const char* name) { return AAction.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("SENDUPDATE")) {
        // The queue gets a document of its own, made by writing the request out as text and
        // reading it in again, because AXMLin belongs to the caller and the update may be carried
        // out after this call has returned. Nothing is added to the reply here.
        auto copy = std::make_unique<TZJMCXml>();
        copy->LoadFromString(AXMLin.AsUnicodeString());
        ASender.QueueUpdate(std::move(copy));
    } else if (is("SENDTOURNAMENTINFO")) {
        const QString code = ASender.TournamentCode();
        // The work captures locals and both documents by reference, so this relies on
        // RunInMainThread returning only after the work is done. AOptions is called inside it and
        // thus on the main thread; without it the default options apply.
        ASender.RunInMainThread([&] {
            TXMLNode* result = AXMLout.AddGroup(AXMLout.XmlRoot(), S("Result"));
            TXMLNode* tournament = AXMLout.AddGroup(result, S("Tournament"));
            AddTournamentToMCXml(tournament, AXMLout, code, AOptions ? AOptions() : TMCSnapshotOptions());
        });
    } else if (is("ADDRECORD")) {
        // The Result and Tournament groups are made before any record is added, so the reply has
        // them even when the request holds nothing to add.
        ASender.RunInMainThread([&] {
            TXMLNode* result = AXMLout.AddGroup(AXMLout.XmlRoot(), S("Result"));
            TXMLNode* tournament = AXMLout.AddGroup(result, S("Tournament"));
            AddMCRecords(tournament, AXMLin, AXMLout);
        });
    }
}

#undef S
