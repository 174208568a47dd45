// The elements of the television feed: an event with its stages, entries and shown draws; a draw with its
// rows, entries and standings; the row of a draw; and a match with its players, officials, sets and rubbers.
// The feed's readers go by these exact lines, so their layout, attribute order and line breaks stay as they
// are. Every value is escaped: a name must not be able to end an attribute or add an element.
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Turns the tournament into feed text in two forms. An event opens its element, lets the draws
// marked for the feed add themselves, and closes it; a draw writes its rows first, gathers the
// entries it meets on them, and then writes those entries and the standings. All of this goes line
// by line into one list handed from call to call, so the order of the calls is the order of the
// output. A match with its players, officials, sets and rubbers is instead returned as one string
// that carries its own line breaks.
const QString FeedLineBreak = QStringLiteral("\r\n");

// The last day of play whose dates the draw feed shows: 0 every day, 1 no day, n up to the (n-1)-th day of
// the tournament (every day when the tournament has fewer).
TDateTime FeedPrintDate(const TTournament* t)
{
    // Later than the day of any real match, so the test "day not after the last day printed" in
    // the match's score line lets every date through. A missing tournament counts as setting 0 and
    // ends here too.
    constexpr TDateTime everyDay = 99999;
    const int days = t ? t->FTVDisplayDays : 0;
    if (days == 0)
        return everyDay;
    // Day 0 lies before every dated match, so the same test then hides every schedule, while
    // results are still shown.
    if (days == 1)
        return 0;
    // With three tournament days, setting 4 gives index 2, the third and last day. Setting 5 would
    // give index 3, past the end of the list, and so means every day.
    if (days - 2 >= t->TournamentDays->Count())
        return everyDay;
    return t->TournamentDays->GetItem(days - 2)->FDate;
}

// The four players of a match as the feed numbers them: the side shown first on positions 1 and 2.
struct FeedSides {
    // Side 0 owns player positions 0 and 1, side 1 owns 2 and 3. Everything starts as null, so a
    // missing entry or partner is a null pointer that readers of the struct must test.
    std::array<const TEntry*, 2> Entries{};
    std::array<const TPlayer*, 4> Players{};
};

FeedSides FeedSidesOf(const TMatch* m)
{
    FeedSides sides;
    // FReverseHomeAway exchanges the sides here. The set scores and the score text in
    // TMatch::AsXML turn on the same flag, so names and points stay on the same side; a change to
    // one needs the other.
    sides.Entries = {m->FReverseHomeAway ? m->Entry2() : m->Entry1(), m->FReverseHomeAway ? m->Entry1() : m->Entry2()};
    for (size_t side = 0; side < 2; ++side)
        if (const TEntry* e = sides.Entries[side]) {
            // The second side (side 1) fills indexes 2 and 3, which the feed numbers as players 3
            // and 4.
            sides.Players[side * 2] = e->FPlayer1;
            sides.Players[side * 2 + 1] = e->FPlayer2;
        }
    return sides;
}

// Adds neither indent nor line break: the officials of a match and the closing tag behind them
// share one line. The caller tests that the official exists.
void AppendFeedOfficial(QString& xml, const TOfficial* official, bool second)
{
    // The second official's element has two blanks after its name; the feed's readers were written for that.
    xml += second ? QLatin1String("<OFFICIAL ") : QLatin1String("<OFFICIAL");
    AppendFeedAttribute(xml, u"N", official->FName);
    AppendFeedAttribute(xml, u"F", official->FFirstName);
    AppendFeedAttribute(xml, u"M", official->FMiddleName);
    AppendFeedAttribute(xml, u"C", official->FCountry ? official->FCountry->FCode : QString());
    // This is the official's place in the match, 1 or 2, not the number of a stored record.
    AppendFeedAttribute(xml, u"ID", second ? 2 : 1);
    xml += QLatin1String(" />");
}

// Items joined by commas; an item holding a blank, a comma or the quote is quoted, its quotes doubled.
QString FeedList(const QStringList& items, QChar quote)
{
    TStringList list;
    // The quote has to be set before the text is read, as it decides which items get quoted.
    // Captions use the double quote and values the apostrophe: the captions Points and Sets won
    // become Points,"Sets won" before the attribute is escaped.
    list.QuoteChar = quote;
    for (const QString& item : items)
        list.Add(item);
    return list.DelimitedText();
}

// Writes no STANDINGS element at all for a draw without a tournament or with an empty ranking
// list. Otherwise it adds one head line with the captions and one line for each ranked row that
// has statistics.
void AppendFeedStandings(const TDraw* draw, TStringList* xml)
{
    const TTournament* t = draw->GetTournament();
    if (!t || draw->FRankingList->Count() == 0)
        return;
    // Captions and values both walk this one list in the same order, so the n-th value of a row
    // belongs to the n-th caption. A Swiss ladder has a list of its own; using different lists for
    // the two loops would shift the columns.
    const TStatList* stats = draw->FDrawType == dtSwissLadder ? t->SwissStatList.get() : t->StatList.get();
    QStringList captions;
    for (const TStat* stat : *stats)
        captions << stat->FCaption;
    QString head = QStringLiteral("  <STANDINGS");
    AppendFeedAttribute(head, u"STATNAMES", FeedList(captions, u'"'));
    xml->Add(head + QLatin1Char('>'));
    for (const TMatch* row : *draw->FRankingList) {
        const TEntryStats* st = row->FEntryStats.get();
        // A ranked row without statistics is left out, so there can be fewer STANDING lines than
        // rows in the ranking list.
        if (!st)
            continue;
        QStringList values;
        for (const TStat* stat : *stats)
            values << row->StandingValue(stat->FStatID);
        QString line = QStringLiteral("    <STANDING");
        AppendFeedAttribute(line, u"PLANNING", row->FPlanning);
        AppendFeedAttribute(line, u"ENTRY", row->FEntry ? row->FEntry->FID : 0);
        AppendFeedAttribute(line, u"LINK", row->FLink ? row->FLink->FName : QString());
        AppendFeedAttribute(line, u"STATS", FeedList(values, u'\''));
        AppendFeedAttribute(line, u"RANK", st->Ranking());
        AppendFeedAttribute(line, u"PL", st->FNumPlayed);
        AppendFeedAttribute(line, u"PT", st->FMatchPoints);
        AppendFeedAttribute(line, u"BHZ", st->FBHZ);
        xml->Add(line + QLatin1String(" />"));
    }
    xml->Add(QStringLiteral("  </STANDINGS>"));
}

} // namespace

// Writes a row of the draw, whether or not anybody stands on it: a row without an entry gives
// entry number 0. The rubbers are listed by their ID alone; their details are in the text of
// TMatch::AsXML.
void TMatch::DrawXML(TStringList* xml) const
{
    QString line = QStringLiteral("    <MATCH");
    AppendFeedAttribute(line, u"ID", FID);
    AppendFeedAttribute(line, u"PLANNING", FPlanning);
    AppendFeedAttribute(line, u"ENTRY", FEntry ? FEntry->FID : 0);
    AppendFeedAttribute(line, u"LINK", FLink ? FLink->FName : QString());
    AppendFeedAttribute(line, u"COURT", FCourt ? FCourt->FName : QString());
    // Despite the attribute's name this is the whole score line: the result once there is one,
    // otherwise the schedule, and that only up to the last day the feed may show.
    AppendFeedAttribute(line, u"PLAYTIME", ScoreLine(true, FeedPrintDate(GetTournament())));
    AppendFeedAttribute(line, u"ROUNDNR", FRoundNr);
    AppendFeedAttribute(line, u"ROUNDNAME", FRoundName);
    AppendFeedAttribute(line, u"MATCHNR", FMatchNr);
    xml->Add(line + QLatin1Char('>'));
    for (const TSubMatch* rubber : *FSubMatches) {
        QString rubberLine = QStringLiteral("      <SUBMATCH");
        AppendFeedAttribute(rubberLine, u"ID", rubber->FID);
        xml->Add(rubberLine + QLatin1String(" />"));
    }
    xml->Add(QStringLiteral("    </MATCH>"));
}

// Builds the element from the first side shown to the second. The match may lack a draw, an event,
// a court or entries; each of these is tested, and a missing event is passed on as an empty name
// and number 0.
QString TMatch::AsXML() const
{
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const TTournament* t = GetTournament();
    const FeedSides sides = FeedSidesOf(this);

    QString xml = QStringLiteral("  <MATCH");
    AppendFeedAttribute(xml, u"ID", FID);
    AppendFeedAttribute(xml, u"E", event ? event->FullName() : QString());
    AppendFeedAttribute(xml, u"EID", event ? event->FID : 0);
    AppendFeedAttribute(xml, u"R", FRoundName);
    AppendFeedAttribute(xml, u"D", event && event->IsDoubles() ? 1 : 0);
    if (FCourt)
        AppendFeedAttribute(xml, u"CT", FCourt->FName);
    // pos / 2 picks the side and pos % 2 the player within it. Position 2 is thus the first player
    // of the second side and writes N3, F3, M3, A3 and ID3.
    for (size_t pos = 0; pos < 4; ++pos) {
        const TPlayer* p = sides.Players[pos];
        const QString nr = QString::number(pos + 1);
        QString lastName = p ? p->FName : QString();
        // A side still waiting for its entry shows what the draw shows in its place.
        if (pos % 2 == 0 && !sides.Entries[pos / 2])
            lastName = pos == 0 ? Team1(false, false, false) : Team2(false, false, false);
        AppendFeedAttribute(xml, QString(QLatin1Char('N') + nr), lastName);
        AppendFeedAttribute(xml, QString(QLatin1Char('F') + nr), p ? p->FFirstName : QString());
        AppendFeedAttribute(xml, QString(QLatin1Char('M') + nr), p ? p->FMiddleName : QString());
        AppendFeedAttribute(xml, QString(QLatin1Char('A') + nr), p && p->FHasAsianName ? 1 : 0);
        AppendFeedAttribute(xml, QString(QLatin1String("ID") + nr), p ? p->FMemberID : QString());
    }
    // A loop of its own, because C1 to C4 have to follow the name attributes of all four players.
    // Merging it with the loop above would change the attribute order.
    for (size_t pos = 0; pos < 4; ++pos) {
        const TPlayer* p = sides.Players[pos];
        AppendFeedAttribute(xml, QString(QLatin1Char('C') + QString::number(pos + 1)),
                            p && p->FCountry ? p->FCountry->FCode : QString());
    }
    // The seed is asked for by stage, as an entry can be seeded differently from one stage to
    // another. Without a draw the stage is null.
    const TStage* stage = FDraw ? FDraw->FStage : nullptr;
    for (size_t side = 0; side < 2; ++side)
        AppendFeedAttribute(xml, QString(QLatin1Char('S') + QString::number(side + 1)),
                            sides.Entries[side] ? sides.Entries[side]->StageSeed(stage) : QString());
    AppendFeedAttribute(xml, u"T", TimeToDisplayText(FPlayTime));
    AppendFeedAttribute(xml, u"W", FWinner);
    // For other sports the attribute is absent, which is not the same as 0.
    if (t && t->FSport == spTennis)
        AppendFeedAttribute(xml, u"CI", IsComplete() ? 1 : 0);
    AppendFeedAttribute(xml, u"S", FReverseHomeAway ? GetReverseScore() : GetScore());
    // A match gets WO, RET or neither, never both. A default is grouped with the walkovers and a
    // disqualification with the retirements; a status not listed here, such as the normal one,
    // adds nothing.
    switch (FScoreStatus) {
    case ssWalkover:
    case ssWalkoverUnacceptable:
    case ssDefault:
    case ssWalkoverMedical:
        xml += QLatin1String(" WO=\"1\"");
        break;
    case ssRetired:
    case ssDisqualified:
    case ssResY:
    case ssResN:
    case ssDisY:
    case ssDisN:
        xml += QLatin1String(" RET=\"1\"");
        break;
    default:
        break;
    }
    // The start tag stays open until here because WO and RET are still attributes of it.
    xml += QLatin1Char('>') + FeedLineBreak;

    xml += QStringLiteral("  <OFFICIALS>") + FeedLineBreak;
    if (FOfficial1)
        AppendFeedOfficial(xml, FOfficial1, false);
    if (FOfficial2)
        AppendFeedOfficial(xml, FOfficial2, true);
    xml += QStringLiteral("  </OFFICIALS>") + FeedLineBreak;

    xml += QStringLiteral("  <SETS>") + FeedLineBreak;
    // Sets that were not played are skipped without a placeholder, so a reader sees only the
    // played ones, in order.
    for (int s = 1; s <= 7; ++s) {
        if (!SetPlayed(s))
            continue;
        xml += QLatin1String("    <SET");
        // With the sides exchanged, a set stored as 15 for side 1 and 21 for side 2 is written as
        // S1 21 and S2 15.
        AppendFeedAttribute(xml, u"S1", FScores.Get(s, FReverseHomeAway ? 2 : 1));
        AppendFeedAttribute(xml, u"S2", FScores.Get(s, FReverseHomeAway ? 1 : 2));
        xml += QLatin1String("/>");
        xml += FeedLineBreak;
    }
    xml += QStringLiteral("  </SETS>") + FeedLineBreak;

    // Without rubbers the SUBMATCHES element is missing altogether, unlike OFFICIALS and SETS,
    // which are written even when empty.
    if (FSubMatches->Count() > 0) {
        xml += QStringLiteral("  <SUBMATCHES>") + FeedLineBreak;
        for (const TSubMatch* rubber : *FSubMatches)
            rubber->AsXML(xml);
        xml += QStringLiteral("  </SUBMATCHES>") + FeedLineBreak;
    }
    // No line break follows the last tag, so the string can be added to a list as one item.
    xml += QStringLiteral("  </MATCH>");
    return xml;
}

// Adds the complete element of the draw to the list. The rows come before the entries because the
// entries are only known once the rows have been walked.
void TDraw::AsXML(TStringList* xml) const
{
    QString head = QStringLiteral("  <DRAW");
    AppendFeedAttribute(head, u"ID", FID);
    AppendFeedAttribute(head, u"DRAWTYPE", FDrawType);
    AppendFeedAttribute(head, u"DRAWSIZE", FDrawSize);
    AppendFeedAttribute(head, u"DRAWENDSIZE", FDrawEndSize);
    AppendFeedAttribute(head, u"NAME", DrawName());
    AppendFeedAttribute(head, u"DRAWNAME", FName);
    AppendFeedAttribute(head, u"COLUMNS", FColumns);
    // Doubles is written as -1 here, but as 1 in the D attribute of a match; the two are not
    // interchangeable for a reader.
    AppendFeedAttribute(head, u"DOUBLES", FEvent && FEvent->IsDoubles() ? -1 : 0);
    AppendFeedAttribute(head, u"PLAYOFF", FPlayOffSize);
    // A draw without event or stage writes 0 for it; the feed has no other way to say "none".
    AppendFeedAttribute(head, u"EVENT", FEvent ? FEvent->FID : 0);
    AppendFeedAttribute(head, u"STAGE", FStage ? FStage->FID : 0);
    AppendFeedAttribute(head, u"POSITION", FPosition);
    xml->Add(head + QLatin1Char('>'));

    xml->Add(QStringLiteral("  <MATCHES>"));
    std::vector<const TEntry*> entries;
    for (const TMatch* row : *FMatches) {
        row->DrawXML(xml);
        // An entry that advances stands on several rows, yet it is listed once, at its first
        // appearance. The linear search keeps the order of the rows, which a sorted set of
        // pointers would lose.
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

// Leaves EVENT and DRAWS open. The caller adds the draws next and must then call FeedClosingXML,
// or the elements stay unclosed.
void TEvent::FeedOpeningXML(TStringList* xml) const
{
    QString head = QStringLiteral("  <EVENT");
    AppendFeedAttribute(head, u"ID", FID);
    AppendFeedAttribute(head, u"NAME", FName);
    xml->Add(head + QLatin1Char('>'));
    xml->Add(QStringLiteral("  <STAGES>"));
    for (const TStage* stage : *FStages) {
        QString line = QStringLiteral("  <STAGE");
        AppendFeedAttribute(line, u"ID", stage->FID);
        AppendFeedAttribute(line, u"NAME", stage->FName);
        AppendFeedAttribute(line, u"STAGETYPE", stage->FStageType);
        xml->Add(line + QLatin1String(" />"));
    }
    xml->Add(QStringLiteral("  </STAGES>"));
    xml->Add(QStringLiteral("  <ENTRIES>"));
    // These are all entries of the event, while the ENTRIES of a draw hold only those standing on
    // its rows.
    for (const TEntry* entry : *FEntries)
        entry->DrawXML(xml);
    xml->Add(QStringLiteral("  </ENTRIES>"));
    xml->Add(QStringLiteral("<DRAWS>"));
}

// Closes what FeedOpeningXML left open, the inner element first.
void TEvent::FeedClosingXML(TStringList* xml)
{
    xml->Add(QStringLiteral("</DRAWS>"));
    xml->Add(QStringLiteral("  </EVENT>"));
}

void TEvent::AsXML(TStringList* xml) const
{
    FeedOpeningXML(xml);
    // A draw not marked for the feed is skipped whole; when none is marked, the DRAWS element is
    // still written, but empty.
    for (const TDraw* draw : *FDraws)
        if (draw->FShowOnTTV)
            draw->AsXML(xml);
    FeedClosingXML(xml);
}
