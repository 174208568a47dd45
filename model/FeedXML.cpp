// The elements of the television feed: an event with its stages, entries and shown draws; a draw with its
// rows, entries and standings; the row of a draw; and a match with its players, officials, sets and rubbers.
// The feed's readers go by these exact lines, so their layout, attribute order and line breaks stay as they
// are. Every value is escaped: a name must not be able to end an attribute or add an element.
#include "model/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Needed only where a match is built as one string; the other elements go into a string list line
// by line.
const QString FeedLineBreak = QStringLiteral("\r\n");

// QString::number writes plain digits without grouping by locale, so a number reads the same on
// every machine.
QString FeedNumber(const QString& name, int value)
{
    return FeedAttribute(name, QString::number(value));
}

// The last day of play whose dates the draw feed shows: 0 every day, 1 no day, n up to the (n-1)-th day of
// the tournament (every day when the tournament has fewer).
TDateTime FeedPrintDate(const TTournament* t)
{
    // Used as a limit, this day number lies beyond real dates of play, so it holds back none of
    // them.
    constexpr TDateTime everyDay = 99999;
    const int days = t ? t->FTVDisplayDays : 0;
    if (days == 0)
        return everyDay;
    if (days == 1)
        return 0;
    // The setting is one ahead of the day's number and the list counts from 0, hence minus 2. With
    // 3 the limit is item 1, the second day; if the tournament has just one day, 1 >= 1 holds and
    // every day is shown.
    if (days - 2 >= t->TournamentDays->Count())
        return everyDay;
    return t->TournamentDays->GetItem(days - 2)->FDate;
}

// The four players of a match as the feed numbers them: the side shown first on positions 1 and 2.
struct FeedSides {
    // Both arrays start out as nulls, and a side without an entry leaves its two player places
    // null. Readers must test each pointer.
    std::array<const TEntry*, 2> Entries{};
    std::array<const TPlayer*, 4> Players{};
};

FeedSides FeedSidesOf(const TMatch* m)
{
    FeedSides sides;
    // The reversal is settled here once, so names, countries and seeds taken from this result
    // follow the shown order. Scores are not part of it and have to be swapped separately.
    sides.Entries = {m->FReverseHomeAway ? m->Entry2() : m->Entry1(), m->FReverseHomeAway ? m->Entry1() : m->Entry2()};
    for (size_t side = 0; side < 2; ++side)
        if (const TEntry* e = sides.Entries[side]) {
            // Side 0 fills places 0 and 1, side 1 fills places 2 and 3. In singles the second
            // place of each side normally stays null.
            sides.Players[side * 2] = e->FPlayer1;
            sides.Players[side * 2 + 1] = e->FPlayer2;
        }
    return sides;
}

// The official must not be null; TMatch::AsXML tests both before calling. No line break is added,
// so two officials and the closing tag end up on one line.
void AppendFeedOfficial(QString& xml, const TOfficial* official, bool second)
{
    // The second official's element has two blanks after its name; the feed's readers were written for that.
    xml += second ? QStringLiteral("<OFFICIAL ") : QStringLiteral("<OFFICIAL");
    xml += FeedAttribute(QStringLiteral("N"), official->FName);
    xml += FeedAttribute(QStringLiteral("F"), official->FFirstName);
    xml += FeedAttribute(QStringLiteral("M"), official->FMiddleName);
    xml += FeedAttribute(QStringLiteral("C"), official->FCountry ? official->FCountry->FCode : QString());
    xml += FeedAttribute(QStringLiteral("ID"), second ? QStringLiteral("2") : QStringLiteral("1"));
    xml += QStringLiteral(" />");
}

// Items joined by commas; an item holding a blank, a comma or the quote is quoted, its quotes doubled.
QString FeedList(const QStringList& items, QChar quote)
{
    TStringList list;
    list.QuoteChar = quote;
    for (const QString& item : items)
        list.Add(item);
    return list.DelimitedText();
}

// Writes the ranking table of a draw, or nothing when the draw has no tournament or no ranked
// rows.
void AppendFeedStandings(const TDraw* draw, TStringList* xml)
{
    const TTournament* t = draw->GetTournament();
    if (!t || draw->FRankingList->Count() == 0)
        return;
    // A Swiss ladder has a list of statistics of its own. Captions and values must both be taken
    // from the list chosen here, because a reader pairs them by position: the third value belongs
    // to the third caption.
    const TStatList* stats = draw->FDrawType == dtSwissLadder ? t->SwissStatList.get() : t->StatList.get();
    QStringList captions;
    for (const TStat* stat : *stats)
        captions << stat->FCaption;
    xml->Add(QStringLiteral("  <STANDINGS") + FeedAttribute(QStringLiteral("STATNAMES"), FeedList(captions, u'"')) +
             QLatin1Char('>'));
    for (const TMatch* row : *draw->FRankingList) {
        // A ranked row without statistics is left out, so the number of STANDING elements can be
        // lower than that of ranked rows.
        const TEntryStats* st = row->FEntryStats.get();
        if (!st)
            continue;
        QStringList values;
        for (const TStat* stat : *stats)
            values << row->StandingValue(stat->FStatID);
        // The values are quoted with the apostrophe and the captions with the double quote. The
        // finished list then passes through FeedAttribute like any other value, so the list's
        // quotes are escaped inside the attribute.
        xml->Add(QStringLiteral("    <STANDING") + FeedNumber(QStringLiteral("PLANNING"), row->FPlanning) +
                 FeedNumber(QStringLiteral("ENTRY"), row->FEntry ? row->FEntry->FID : 0) +
                 FeedAttribute(QStringLiteral("LINK"), row->FLink ? row->FLink->FName : QString()) +
                 FeedAttribute(QStringLiteral("STATS"), FeedList(values, u'\'')) +
                 FeedNumber(QStringLiteral("RANK"), st->Ranking()) + FeedNumber(QStringLiteral("PL"), st->FNumPlayed) +
                 FeedNumber(QStringLiteral("PT"), st->FMatchPoints) + FeedNumber(QStringLiteral("BHZ"), st->FBHZ) +
                 QStringLiteral(" />"));
    }
    xml->Add(QStringLiteral("  </STANDINGS>"));
}

} // namespace

// Writes one row of a draw, with references in place of details: the entry and the rubbers appear
// by ID, and 0 stands for no entry. TDraw::AsXML writes the entries themselves after the rows.
void TMatch::DrawXML(TStringList* xml) const
{
    xml->Add(QStringLiteral("    <MATCH") + FeedNumber(QStringLiteral("ID"), FID) +
             FeedNumber(QStringLiteral("PLANNING"), FPlanning) +
             FeedNumber(QStringLiteral("ENTRY"), FEntry ? FEntry->FID : 0) +
             FeedAttribute(QStringLiteral("LINK"), FLink ? FLink->FName : QString()) +
             FeedAttribute(QStringLiteral("COURT"), FCourt ? FCourt->FName : QString()) +
             FeedAttribute(QStringLiteral("PLAYTIME"), ScoreLine(true, FeedPrintDate(GetTournament()))) +
             FeedNumber(QStringLiteral("ROUNDNR"), FRoundNr) + FeedAttribute(QStringLiteral("ROUNDNAME"), FRoundName) +
             FeedNumber(QStringLiteral("MATCHNR"), FMatchNr) + QLatin1Char('>'));
    // Only the rubber's ID is given here, while AsXML lets each rubber write itself in full.
    for (const TSubMatch* rubber : *FSubMatches)
        xml->Add(QStringLiteral("      <SUBMATCH") + FeedNumber(QStringLiteral("ID"), rubber->FID) +
                 QStringLiteral(" />"));
    xml->Add(QStringLiteral("    </MATCH>"));
}

// Builds the match as a single string with line breaks inside and none after the last tag. This
// differs from DrawXML, which adds separate lines to the caller's list.
QString TMatch::AsXML() const
{
    // A match may stand without a draw; event and stage are then null, and the event attributes
    // become empty text, 0 for EID and 0 for D.
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const TTournament* t = GetTournament();
    const FeedSides sides = FeedSidesOf(this);

    QString xml = QStringLiteral("  <MATCH") + FeedNumber(QStringLiteral("ID"), FID);
    xml += FeedAttribute(QStringLiteral("E"), event ? event->FullName() : QString());
    xml += FeedNumber(QStringLiteral("EID"), event ? event->FID : 0);
    xml += FeedAttribute(QStringLiteral("R"), FRoundName);
    xml += FeedAttribute(QStringLiteral("D"), event && event->IsDoubles() ? QStringLiteral("1") : QStringLiteral("0"));
    if (FCourt)
        xml += FeedAttribute(QStringLiteral("CT"), FCourt->FName);
    // Positions count from 0 here and from 1 in the feed. Position 2 is the first player of the
    // second side and yields N3, F3, M3, A3 and ID3. Missing players get empty values and a 0 for
    // A, so the set of attributes stays the same for singles and doubles.
    for (size_t pos = 0; pos < 4; ++pos) {
        const TPlayer* p = sides.Players[pos];
        const QString nr = QString::number(pos + 1);
        QString lastName = p ? p->FName : QString();
        // A side still waiting for its entry shows what the draw shows in its place.
        if (pos % 2 == 0 && !sides.Entries[pos / 2])
            lastName = pos == 0 ? Team1(false, false, false) : Team2(false, false, false);
        xml += FeedAttribute(QStringLiteral("N") + nr, lastName);
        xml += FeedAttribute(QStringLiteral("F") + nr, p ? p->FFirstName : QString());
        xml += FeedAttribute(QStringLiteral("M") + nr, p ? p->FMiddleName : QString());
        xml += FeedNumber(QStringLiteral("A") + nr, p && p->FHasAsianName ? 1 : 0);
        xml += FeedAttribute(QStringLiteral("ID") + nr, p ? p->FMemberID : QString());
    }
    // The countries have a loop of their own because C1 to C4 follow the complete block of names.
    // Moving them into the loop above would change the attribute order.
    for (size_t pos = 0; pos < 4; ++pos) {
        const TPlayer* p = sides.Players[pos];
        xml += FeedAttribute(QStringLiteral("C%1").arg(pos + 1), p && p->FCountry ? p->FCountry->FCode : QString());
    }
    const TStage* stage = FDraw ? FDraw->FStage : nullptr;
    // S1 and S2 hold the seeds of the shown sides for this match's stage. The attribute S further
    // down, without a number, is the score.
    for (size_t side = 0; side < 2; ++side)
        xml += FeedAttribute(QStringLiteral("S%1").arg(side + 1),
                             sides.Entries[side] ? sides.Entries[side]->StageSeed(stage) : QString());
    xml += FeedAttribute(QStringLiteral("T"), TimeToDisplayText(FPlayTime));
    xml += FeedNumber(QStringLiteral("W"), FWinner);
    // CI is written for tennis alone, so for another sport the attribute is absent, not 0.
    if (t && t->FSport == spTennis)
        xml += FeedNumber(QStringLiteral("CI"), IsComplete() ? 1 : 0);
    // The score text has to be turned round together with the sides, or it would read against the
    // names above.
    xml += FeedAttribute(QStringLiteral("S"), FReverseHomeAway ? GetReverseScore() : GetScore());
    // At most one of WO and RET is written. A status outside both groups adds no attribute, so a
    // reader learns of a normal finish from their absence.
    switch (FScoreStatus) {
    case ssWalkover:
    case ssWalkoverUnacceptable:
    case ssDefault:
    case ssWalkoverMedical:
        xml += QStringLiteral(" WO=\"1\"");
        break;
    case ssRetired:
    case ssDisqualified:
    case ssResY:
    case ssResN:
    case ssDisY:
    case ssDisN:
        xml += QStringLiteral(" RET=\"1\"");
        break;
    default:
        break;
    }
    xml += QLatin1Char('>') + FeedLineBreak;

    // The element is written even when the match has no officials, and the same goes for SETS
    // below. SUBMATCHES appears only when there are rubbers.
    xml += QStringLiteral("  <OFFICIALS>") + FeedLineBreak;
    if (FOfficial1)
        AppendFeedOfficial(xml, FOfficial1, false);
    if (FOfficial2)
        AppendFeedOfficial(xml, FOfficial2, true);
    xml += QStringLiteral("  </OFFICIALS>") + FeedLineBreak;

    xml += QStringLiteral("  <SETS>") + FeedLineBreak;
    // The bound is the seven sets a TScore holds. An unplayed set is skipped without a trace, and
    // SET carries no set number.
    for (int s = 1; s <= 7; ++s) {
        if (!SetPlayed(s))
            continue;
        // The value numbers are exchanged for a reversed match: a set stored as 6 and 4 is written
        // with S1 as 4 and S2 as 6.
        xml += QStringLiteral("    <SET") + FeedNumber(QStringLiteral("S1"), FScores.Get(s, FReverseHomeAway ? 2 : 1)) +
               FeedNumber(QStringLiteral("S2"), FScores.Get(s, FReverseHomeAway ? 1 : 2)) + QStringLiteral("/>") +
               FeedLineBreak;
    }
    xml += QStringLiteral("  </SETS>") + FeedLineBreak;

    if (FSubMatches->Count() > 0) {
        xml += QStringLiteral("  <SUBMATCHES>") + FeedLineBreak;
        // Each rubber appends to the same string, so it lands between the tags around this loop.
        for (const TSubMatch* rubber : *FSubMatches)
            rubber->AsXML(xml);
        xml += QStringLiteral("  </SUBMATCHES>") + FeedLineBreak;
    }
    xml += QStringLiteral("  </MATCH>");
    return xml;
}

// The rows go first because walking them also collects the entries for the block after them. A row
// names its entry by ID only.
void TDraw::AsXML(TStringList* xml) const
{
    // NAME holds the result of DrawName() and DRAWNAME the stored name, so the two can differ.
    // True is written as -1 in DOUBLES, whereas the attribute D of a match uses 1.
    xml->Add(QStringLiteral("  <DRAW") + FeedNumber(QStringLiteral("ID"), FID) +
             FeedNumber(QStringLiteral("DRAWTYPE"), FDrawType) + FeedNumber(QStringLiteral("DRAWSIZE"), FDrawSize) +
             FeedNumber(QStringLiteral("DRAWENDSIZE"), FDrawEndSize) +
             FeedAttribute(QStringLiteral("NAME"), DrawName()) + FeedAttribute(QStringLiteral("DRAWNAME"), FName) +
             FeedNumber(QStringLiteral("COLUMNS"), FColumns) +
             FeedAttribute(QStringLiteral("DOUBLES"),
                           FEvent && FEvent->IsDoubles() ? QStringLiteral("-1") : QStringLiteral("0")) +
             FeedNumber(QStringLiteral("PLAYOFF"), FPlayOffSize) +
             FeedNumber(QStringLiteral("EVENT"), FEvent ? FEvent->FID : 0) +
             FeedNumber(QStringLiteral("STAGE"), FStage ? FStage->FID : 0) +
             FeedNumber(QStringLiteral("POSITION"), FPosition) + QLatin1Char('>'));

    xml->Add(QStringLiteral("  <MATCHES>"));
    // An entry usually stands in several rows, for instance again after each win, but is written
    // once. The vector keeps the order of first appearance, which a set ordered by pointer would
    // lose.
    std::vector<const TEntry*> entries;
    for (const TMatch* row : *FMatches) {
        row->DrawXML(xml);
        if (row->FEntry && std::find(entries.begin(), entries.end(), row->FEntry) == entries.end())
            entries.push_back(row->FEntry);
    }
    xml->Add(QStringLiteral("  </MATCHES>"));

    xml->Add(QStringLiteral("  <ENTRIES>"));
    for (const TEntry* entry : entries)
        entry->DrawXML(xml);
    xml->Add(QStringLiteral("  </ENTRIES>"));

    AppendFeedStandings(this, xml);
    xml->Add(QStringLiteral("  </DRAW>"));
}

// Writes stages, then entries, then draws, with each draw nested in full inside its event.
void TEvent::AsXML(TStringList* xml) const
{
    xml->Add(QStringLiteral("  <EVENT") + FeedNumber(QStringLiteral("ID"), FID) +
             FeedAttribute(QStringLiteral("NAME"), FName) + QLatin1Char('>'));
    xml->Add(QStringLiteral("  <STAGES>"));
    for (const TStage* stage : *FStages)
        xml->Add(QStringLiteral("  <STAGE") + FeedNumber(QStringLiteral("ID"), stage->FID) +
                 FeedAttribute(QStringLiteral("NAME"), stage->FName) +
                 FeedNumber(QStringLiteral("STAGETYPE"), stage->FStageType) + QStringLiteral(" />"));
    xml->Add(QStringLiteral("  </STAGES>"));
    xml->Add(QStringLiteral("  <ENTRIES>"));
    // All entries of the event are listed, whether or not they stand in a shown draw. One that
    // does is written again inside that draw's own ENTRIES.
    for (const TEntry* entry : *FEntries)
        entry->DrawXML(xml);
    xml->Add(QStringLiteral("  </ENTRIES>"));
    xml->Add(QStringLiteral("<DRAWS>"));
    // A draw without the FShowOnTTV flag is left out entirely; an event with no shown draws still
    // gets an empty DRAWS element.
    for (const TDraw* draw : *FDraws)
        if (draw->FShowOnTTV)
            draw->AsXML(xml);
    xml->Add(QStringLiteral("</DRAWS>"));
    xml->Add(QStringLiteral("  </EVENT>"));
}
