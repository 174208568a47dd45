/*
 * Carries results, link-fed lines and payments from a copy's database into the global Tournament.
 * Draws are found by id, and their lines by planning number, which names the same place in both
 * files only while the draw has the same shape. Each import does its work inside the function it
 * hands to RunImportTransaction, whose answer it returns. Draws run in play order and lines in
 * round order, because a match is compared with the copy by the entries standing on its sides at
 * that moment, so earlier rounds must be filled in first. Refusals are collected in Lines while
 * the run goes on.
 */
#include "exchange/copies/ResultsImport.h"

#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QVariantMap>

namespace {
// A row of the copy, columns by lower-case name; ids and codes are read as integers whatever the column holds.
using TCopyRow = QHash<QString, QVariant>;

// The values are taken out of the query, so a row stays usable after the query moves on or closes.
// Keys are lower case, so lookups must be written in lower case too.
TCopyRow ReadRow(TDBQuery& q)
{
    TCopyRow row;
    for (int i = 0; i < q.FieldCount(); ++i)
        row.insert(q.Fields(i).FieldName().toLower(), q.Fields(i).Value());
    return row;
}

// A missing column, a null and text that is no number all give 0. Use IsNull where null and 0 mean
// different things.
int IntOf(const TCopyRow& row, const char* column)
{
    return row.value(QLatin1String(column)).toInt();
}

double FloatOf(const TCopyRow& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

// A column the copy does not have counts as null as well.
bool IsNull(const TCopyRow& row, const QString& column)
{
    const QVariant v = row.value(column);
    return !v.isValid() || v.isNull();
}

// The entry of the copy's row with that id; -999 when the copy has no such row.
int CopyEntryOfRow(TDBConnection& copy, int rowId)
{
    TDBQuery q(&copy);
    q.SetSQL(QStringLiteral("select entry from playermatch where id = :id"));
    q.Parameters().ParamByName(QLatin1String("id")).SetAsInteger(rowId);
    q.Open();
    // -999 and not 0, because EntryId gives 0 for a line without an entry: a row missing from the
    // copy would otherwise pass for an equally empty side.
    return q.Eof() ? -999 : q.Fields(0).AsInteger();
}

int EntryId(const TMatch* row)
{
    return row && row->FEntry ? row->FEntry->ID() : 0;
}
} // namespace

// Lines and Count start afresh with each run and grow while it is going on, so Count stands for
// stored results only when the answer is true.
bool TResultsImport::DoImportResults()
{
    Lines.clear();
    Count = 0;
    return RunImportTransaction([this] {
        TTournament& t = *::Tournament;
        for (int e = 0; e < t.Events->Count(); ++e) {
            // The sorting is done on a separate list, which leaves the event's own collection in
            // its order.
            TDrawList draws;
            const TDrawList& own = *t.Events->GetItem(e)->FDraws;
            for (int d = 0; d < own.Count(); ++d)
                draws.Add(own.Get(d));
            draws.SortPlayOrder();
            for (int d = 0; d < draws.Count(); ++d) {
                if (OnProgress)
                    OnProgress();
                ImportDraw(draws.Get(d));
            }
        }
    });
}

// Checks first that the copy's draw has the same type, sizes and consolation, then walks the lines
// of this file and looks up each one's counterpart. A line that is no match can only receive an
// entry through its link; a match can only receive a result.
void TResultsImport::ImportDraw(TDraw* draw)
{
    TDBQuery q(&FCopy);
    q.SetSQL(QStringLiteral("select * from Draw where id = :id"));
    q.Parameters().ParamByName(QLatin1String("id")).SetAsInteger(draw->ID());
    q.Open();
    const QString name = draw->DrawName();
    if (q.Eof()) {
        AddLine(name, QStringLiteral("Draw not found"));
        return;
    }
    const TCopyRow copyDraw = ReadRow(q);
    q.Close();
    // From here on planning numbers are trusted to mean the same place, which holds only for draws
    // of equal shape; the first difference found is reported and nothing of the draw is taken.
    if (IntOf(copyDraw, "drawtype") != int(draw->FDrawType)) {
        AddLine(name, QStringLiteral("Drawtype different"));
        return;
    }
    if (IntOf(copyDraw, "drawsize") != draw->FDrawSize || IntOf(copyDraw, "drawendsize") != draw->FDrawEndSize) {
        AddLine(name, QStringLiteral("Drawsize different"));
        return;
    }
    if (IntOf(copyDraw, "consolation") != draw->FConsolation) {
        AddLine(name, QStringLiteral("Consolation different"));
        return;
    }

    QHash<int, TCopyRow> byPlanning;
    q.SetSQL(QStringLiteral("select * from playermatch where draw = :draw order by planning / 1000 desc, "
                            "planning % 1000 asc"));
    q.Parameters().ParamByName(QLatin1String("draw")).SetAsInteger(draw->ID());
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const TCopyRow row = ReadRow(q);
        const int planning = IntOf(row, "planning");
        // Of several rows with the same planning the first one read is kept. The hash is only used
        // for lookup; the order of processing comes from SortEventRound below.
        if (!byPlanning.contains(planning))
            byPlanning.insert(planning, row);
    }
    q.Close();

    TTournament& t = *::Tournament;
    TMatchList rows;
    for (int i = 0; i < draw->FMatches->Count(); ++i)
        rows.Add(draw->FMatches->Get(i));
    rows.SortEventRound();
    for (int i = 0; i < rows.Count(); ++i) {
        TMatch* m = rows.Get(i);
        const auto found = byPlanning.constFind(m->FPlanning);
        if (found == byPlanning.constEnd())
            continue;
        const TCopyRow& row = *found;
        if (!m->IsMatch()) {
            // A line fed by a link that the other site has filled.
            if (!m->FLink || m->FEntry || IntOf(row, "link") != m->FLink->ID())
                continue;
            // No entry in the copy, or one whose id this file does not know, leaves the line empty
            // without a report.
            const int entryId = IntOf(row, "entry");
            TEntry* entry = entryId != 0 ? t.Entries->ItemByID(entryId) : nullptr;
            if (!entry)
                continue;
            // A result a bye alone decided for the link follows the entry, unless its winner has played on.
            if (const TMatch* later = m->PlacementBlocker(entry, m->FLink)) {
                AddLine(name, TMatch::PlayedOnMessage(later));
                continue;
            }
            // Lines count too, but only a result calls OnResultImported, whose next call then
            // carries the higher number.
            m->PlaceParticipant(entry, m->FLink);
            ++Count;
            continue;
        }
        // A result of this site is never overwritten.
        if (m->FWinner != wnNone || m->FScoreStatus != ssNormal)
            continue;
        // A row counts as decided by a winner or by a score status beyond normal; either is
        // enough, so a status without a winner also goes on to the checks below.
        const int winner = IntOf(row, "winner");
        const int scoreStatus = IntOf(row, "scorestatus");
        if (winner <= wnNone && scoreStatus <= ssNormal)
            continue;
        // A result belongs to the entries that played it. With entry 12 on a side here and entry
        // 15 on the same row in the copy, the result would go to the wrong entry, so the match is
        // reported instead.
        bool sidesKept = true;
        for (const TMatch* side : {m->FSource1, m->FSource2})
            if (side && CopyEntryOfRow(FCopy, side->ID()) != EntryId(side))
                sidesKept = false;
        if (!sidesKept) {
            AddLine(name, QStringLiteral("Entries changed on match ") + m->MatchNrStr());
            continue;
        }
        // Builds the column name from its arguments: set 2 of side 1 is read from "team1set2".
        const auto games = [&row](int set, int side) {
            return IntOf(row, QStringLiteral("team%1set%2").arg(side).arg(set).toLatin1().constData());
        };
        // One game or point other than 0 in seven sets makes a score; sets stored as 0-0 do not.
        bool withScore = false;
        for (int set = 1; set <= 7 && !withScore; ++set)
            withScore = games(set, 1) != 0 || games(set, 2) != 0;
        // The other site may have let a result in that this file cannot follow (a match whose players are
        // not both known here, a bye that wins or plays). Its games are the other site's referee's, confirmed
        // there as this program asks them (perhaps kept with Yes), so they come over as they stand.
        if (const QString why = RefusedResultText(*m, winner, scoreStatus, withScore); !why.isEmpty()) {
            AddLine(name, why);
            continue;
        }
        ++Count;
        if (OnResultImported)
            OnResultImported(Count);
        for (int set = 1; set <= 7; ++set) {
            m->SetScores(set, 1, games(set, 1));
            m->SetScores(set, 2, games(set, 2));
            // Index 3 holds the set's tie-break. A null is passed over, so that it does not turn
            // into a tie-break of 0.
            const QString tieBreak = QStringLiteral("set%1tiebreak").arg(set);
            if (!IsNull(row, tieBreak))
                m->SetScores(set, 3, row.value(tieBreak).toInt());
        }
        m->SetWinner(winner);
        m->FStatus = IntOf(row, "status");
        m->SetScoreStatus(scoreStatus);
        m->FMatchOrder = IntOf(row, "matchorder");
        m->SetDuration(IntOf(row, "duration"));
        m->FShuttles = IntOf(row, "shuttles");
        m->FStartTime = FloatOf(row, "starttime");
        m->FEndTime = FloatOf(row, "endtime");
        m->FHighlight = IntOf(row, "highlight");
        m->FNote = row.value(QStringLiteral("note")).toString();
        m->FNoteTimeStamp = FloatOf(row, "notetimestamp");
        m->FScoreSheetPrinted = row.value(QStringLiteral("scoresheetprinted")).toBool();
        m->FForwardLoser = row.value(QStringLiteral("forwardloser")).toBool();
        m->FShowBye = row.value(QStringLiteral("showbye")).toBool();
        m->SetOfficial1(t.Officials->ItemByID(IntOf(row, "official1")));
        m->SetOfficial2(t.Officials->ItemByID(IntOf(row, "official2")));
        // Runs once the scores, winner and status are all in place, and before Save, so that it
        // works on the complete result.
        m->ProcessWinner();
        m->Save();
        // A match taken for its score status alone has no winner and keeps its court.
        if (m->FWinner == wnNone)
            continue;
        // All courts are searched without stopping at the first, and the callback comes once per
        // match however many were freed.
        bool freed = false;
        for (int c = 0; c < t.Courts->Count(); ++c) {
            TCourt* court = t.Courts->GetItem(c);
            if (court->FMatch != m)
                continue;
            court->FMatch = nullptr;
            court->Save();
            freed = true;
        }
        if (freed && OnCourtsFreed)
            OnCourtsFreed();
    }
}

bool TResultsImport::DoImportPayments()
{
    return RunImportTransaction([this] {
        TTournament& t = *::Tournament;
        // Players of this file whose id is not in the copy are passed over without a query for
        // their payments.
        QSet<int> copyPlayers;
        {
            // The inner block ends this query before the queries per player start on the same
            // connection.
            TDBQuery q(&FCopy);
            q.SetSQL(QStringLiteral("select id from player"));
            q.Open();
            for (; !q.Eof(); q.Next())
                copyPlayers.insert(q.Fields(0).AsInteger());
        }
        for (int p = 0; p < t.Players->Count(); ++p) {
            TPlayer* player = t.Players->GetItem(p);
            if (!copyPlayers.contains(player->ID()))
                continue;
            if (OnProgress)
                OnProgress();
            TDBQuery q(&FCopy);
            q.SetSQL(QStringLiteral("select * from payment where player = :player"));
            q.Parameters().ParamByName(QLatin1String("player")).SetAsInteger(player->ID());
            q.Open();
            for (; !q.Eof(); q.Next()) {
                const int type = q.FieldByName(QLatin1String("paymenttype")).AsInteger();
                const Currency amount = q.FieldByName(QLatin1String("amount")).AsCurrency();
                const QString code = q.FieldByName(QLatin1String("code")).AsString();
                const TDateTime date = q.FieldByName(QLatin1String("paymentdate")).AsDateTime();
                // Payments are compared by content, not by id: type, amount, code and date must
                // all be equal. One of 25 that differs only in its date is another payment and is
                // added, and so is one whose code was changed in either file.
                bool known = false;
                for (int i = 0; i < player->FPayments->Count() && !known; ++i) {
                    const TPayment* own = player->FPayments->Get(i);
                    known = own->FPaymentType == type && own->FAmount == amount && own->FCode == code &&
                            own->FPaymentDate == date;
                }
                if (known)
                    continue;
                TPayment* payment = t.Payments->Add();
                payment->SetPlayer(player);
                payment->FPaymentDate = date;
                payment->FAmount = amount;
                payment->FPaymentType = type;
                payment->FCode = code;
                payment->Save();
            }
        }
    });
}

// Needs an open tournament. An event with even one draw is left alone; the draws are saved one by
// one, with no transaction opened here.
void AddMatchesDrawsToEventsWithoutDraws()
{
    // The draw of loose matches has a stored code of its own that the draw types do not name.
    constexpr int MatchesDrawTypeCode = 16;
    TTournament& t = *::Tournament;
    for (int e = 0; e < t.Events->Count(); ++e) {
        TEvent* event = t.Events->GetItem(e);
        if (event->FDraws->Count() > 0)
            continue;
        TDraw* draw = t.Draws->Add();
        draw->FDrawType = TDrawType(MatchesDrawTypeCode);
        draw->FName = QStringLiteral("Matches");
        draw->SetEvent(event);
        draw->Save();
    }
}
