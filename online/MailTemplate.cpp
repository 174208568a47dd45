/*
 * Fills an HTML mail, held as a list of lines, and optionally its plain text, by replacing tags
 * and variables in place. The tags go first: tournament name, page header, page footer, body. With
 * a player the percent-sign variables follow, so they also work inside the header, footer and body
 * lines just inserted. The fragments come last, each built as one string that may hold line breaks
 * and lands inside a single list item. The open tournament is read through a global pointer that
 * may be null.
 */
#include "online/MailTemplate.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/StringList.h"

namespace {

const QString TournamentNameTag = QStringLiteral("<TAG:TOURNAMENTNAME>");

QString Escaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// Empty when no tournament is open or it has no information; the name tag then simply disappears
// from the mail.
QString OpenTournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

// The name goes in as given: the caller passes the escaped name for the HTML and the raw one for
// the plain text.
void ReplaceTournamentName(TStringList& lines, const QString& tournamentName)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.Strings(i).contains(TournamentNameTag)) {
            QString line = lines.Strings(i);
            line.replace(TournamentNameTag, tournamentName, Qt::CaseInsensitive);
            lines.SetString(i, line);
        }
}

// Each line holding the tag gives way to the lines (with the suffix). The scan goes on after the inserted
// lines, so a tag among them cannot make it run forever.
void ReplaceTagLines(TStringList& html, const QString& tag, const TStringList* lines, const QString& suffix)
{
    int i = 0;
    while (i < html.Count()) {
        if (!html.Strings(i).contains(tag)) {
            ++i;
            continue;
        }
        // The whole line goes, with whatever else stood on it, and a null list puts nothing in its
        // place. With the lines A, tag, B and a header of x and y, the tag at 1 is deleted, x goes
        // in at 1 and y at 2, and the scan resumes at 3, which is B.
        html.Delete(i);
        if (lines)
            for (int j = 0; j < lines->Count(); ++j)
                html.Insert(i++, lines->Strings(j) + suffix);
    }
}

// Test and replacement both ignore case, so %FirstName% works like %firstname%. The value is
// inserted unchanged; escaping it for HTML is the caller's part.
void ReplaceVariable(TStringList& lines, const QString& name, const QString& value)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.Strings(i).contains(name, Qt::CaseInsensitive)) {
            QString line = lines.Strings(i);
            line.replace(name, value, Qt::CaseInsensitive);
            lines.SetString(i, line);
        }
}

// The fixed layout of the fragments' lines.
QString Heading(const QString& text)
{
    return QStringLiteral("  <h3 class=\"h3title\">") + text + QStringLiteral("</h3>");
}
const QString TableStart = QStringLiteral("\t<table border=\"0\" class=\"ruler\">");
const QString RowStart = QStringLiteral("        <tr>");
const QString RowEnd = QStringLiteral("        </tr>");
const QString TableEnd = QStringLiteral("  </table>");
QString HeaderCell(const QString& caption)
{
    return QStringLiteral("          <td><strong>") + caption + QStringLiteral("</strong></td>");
}
// The text must already be HTML: it is not escaped here, because some callers pass markup such as
// the star of a match time.
QString Cell(const QString& text)
{
    return QStringLiteral("          <td>") + text + QStringLiteral("</td>");
}
// The trailing non-breaking space keeps the cell from being empty when there is no text, as for an
// entry without a partner.
QString PaddedCell(const QString& text)
{
    return QStringLiteral("          <td>") + text + QStringLiteral("&nbsp;</td>");
}

QString DayText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("ddd ddddd"), value);
}

// Walks the tournament's days, not the player's records, so a record for a date outside the
// tournament does not show. The rows are collected before the heading because the heading's form
// depends on whether there are any.
QString AvailabilityFragment(const TPlayer& player)
{
    QStringList rows;
    const TTournament* t = ::Tournament;
    if (t && t->TournamentDays)
        for (int i = 0; i < t->TournamentDays->Count(); ++i) {
            const TTournamentDay* day = t->TournamentDays->GetItem(i);
            const TAvailability* record = player.FAvailability->ItemByDate(day->FDate);
            // A day without a record, or with no bits set in it, gets no row.
            if (!record || record->AvailabilityBits.IsEmpty())
                continue;
            rows << RowStart << Cell(DayText(day->FDate)) << PaddedCell(record->AsString()) << RowEnd;
        }
    if (rows.isEmpty())
        return Heading(QStringLiteral("Not available") + QStringLiteral(": ") + QStringLiteral("None"));
    QStringList lines{
        Heading(QStringLiteral("Not available")), TableStart, RowStart, HeaderCell(QStringLiteral("Date")),
        HeaderCell(QStringLiteral("Time")),       RowEnd};
    lines << rows << TableEnd;
    return lines.join(QStringLiteral("\r\n"));
}

// Compares addresses, so the player must be the very object the entry points to. A null entry, a
// side not yet known, counts as not playing.
bool PlaysIn(const TEntry* entry, const TPlayer* player)
{
    return entry && (entry->FPlayer1 == player || entry->FPlayer2 == player);
}

// The matches the %matches% table lists, in time order.
void ListedMatches(const TPlayer& player, const TMailMatchOptions& options, TMatchList& list)
{
    player.MatchesToPlay(&list, false, false);
    list.SortTime();
    // Runs backwards so that a deletion does not shift the matches still to be checked.
    // Unscheduled matches (time 0) go, and Trunc compares whole days: with an UntilDate of 45000,
    // a match at 45000.75 stays and one at 45001.25 goes.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TDateTime playTime = list[i]->FPlayTime;
        if (playTime == 0 || Trunc(playTime) > Trunc(options.UntilDate))
            list.Delete(i);
    }
    // The selection below counts in list order, so the list must be in time order for the first
    // match counted to be the earliest.
    list.SortTime();
    if (options.Selection != 2 && options.Selection != 3)
        return;
    // Each entry stands for one event, and its matches are counted from one again.
    for (const TEntry* entry : *player.FEntries) {
        int seen = 0;
        // The index moves on only when the match stays; after a deletion the next match has slid
        // into the same position.
        for (int i = 0; i < list.Count();) {
            const TMatch* m = list[i];
            if (!m->FDraw || m->FDraw->FEvent != entry->FEvent) {
                ++i;
                continue;
            }
            ++seen;
            // With four elimination matches in an event, selection 2 keeps the first and selection
            // 3 the first two. Under selection 3 a round robin match is kept whatever its count.
            const bool drop = options.Selection == 2 ? seen > 1 : seen > 2 && !m->FDraw->IsRoundRobin();
            if (drop)
                list.Delete(i);
            else
                ++i;
        }
    }
}

// Returns HTML for a cell. The starred flag is only ever set here, never cleared, so one flag
// passed through all rows tells the table afterwards whether the footnote is needed.
QString MatchTimeText(const TMatch& match, const TPlayer& player, bool& starred)
{
    QString text = DayText(match.FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(match.FPlayTime);
    if (const TOrderOfPlayItem* item = match.FOrderOfPlayItems->ItemByDate(match.FPlayTime))
        text += QStringLiteral(" Round %1 ").arg(item->RoundNr());
    // The player is in neither entry, so taking part hangs on an earlier result; the star marks
    // that.
    if (!PlaysIn(match.Entry1(), &player) && !PlaysIn(match.Entry2(), &player)) {
        text += QStringLiteral("<strong>*</strong>");
        starred = true;
    }
    return text;
}

// The court comes first, with its location when it has one, as in a court 3 in Hall A giving the
// court term, then 3, Hall A in brackets. Without a court the calculated location stands alone,
// and without either the text is empty.
QString MatchLocationText(const TMatch& match)
{
    if (match.FCourt) {
        QString text = QStringLiteral(" (") + CourtTerms[0] + QStringLiteral(": ") + Escaped(match.FCourt->FName);
        if (match.FCourt->FLocation)
            text += QStringLiteral(", ") + Escaped(match.FCourt->FLocation->FName);
        return text + QLatin1Char(')');
    }
    if (const TLocation* location = match.CalcLocation())
        return QLatin1Char('(') + Escaped(location->FName) + QLatin1Char(')');
    return QString();
}

QString MatchesFragment(const TPlayer& player, const TMailMatchOptions& options, TMatchList* matchesOut)
{
    TMatchList list;
    ListedMatches(player, options, list);
    // Without matches the placeholder is replaced by nothing, so not even a heading appears.
    if (list.Count() == 0)
        return QString();
    QStringList lines{Heading(QStringLiteral("Matches ") + Escaped(player.FLName())), TableStart, RowStart,
                      HeaderCell(QStringLiteral("Event")), HeaderCell(QStringLiteral("Time"))};
    if (options.ShowLocation)
        lines << HeaderCell(QStringLiteral("Location"));
    lines << RowEnd;
    bool starred = false;
    for (int i = 0; i < list.Count(); ++i) {
        const TMatch& m = *list[i];
        lines << RowStart;
        lines << Cell(m.FDraw && m.FDraw->FEvent ? Escaped(m.FDraw->FEvent->FullName()) : QString());
        lines << Cell(MatchTimeText(m, player, starred));
        if (options.ShowLocation)
            lines << PaddedCell(MatchLocationText(m));
        lines << RowEnd;
        // Filled in the same loop as the rows, so the caller's list has the table's matches in the
        // table's order.
        if (matchesOut)
            matchesOut->Add(list[i]);
    }
    if (starred)
        lines << RowStart << QStringLiteral("          <td colspan=\"2\">* = Depending on previous match.</td>")
              << RowEnd;
    lines << TableEnd;
    return lines.join(QStringLiteral("\r\n"));
}

// Null when the entry has no stage entries; callers must also check the stage inside it.
const TStageEntry* FirstStageEntry(const TEntry& entry)
{
    return entry.FStageEntries && entry.FStageEntries->Count() > 0 ? entry.FStageEntries->Get(0) : nullptr;
}

// The heading and column titles are written even for a player without entries.
QString EntriesFragment(const TPlayer& player)
{
    QStringList lines{Heading(QStringLiteral("Entries")),
                      TableStart,
                      RowStart,
                      HeaderCell(QStringLiteral("Event")),
                      HeaderCell(QStringLiteral("Status")),
                      HeaderCell(QStringLiteral("Partner")),
                      RowEnd};
    for (const TEntry* entry : *player.FEntries) {
        const TStageEntry* stageEntry = FirstStageEntry(*entry);
        const QString status =
            stageEntry && stageEntry->FStage ? StageTypeName(stageEntry->FStage->FStageType) : QString();
        QString partner;
        if (entry->FEvent && entry->FEvent->IsDoubles()) {
            // The partner is the other side of the pair, whichever side this player is on. If that
            // side is empty, the wanted text appears only when the entry asks for a partner.
            const TPlayer* other = entry->FPlayer1 == &player ? entry->FPlayer2 : entry->FPlayer1;
            if (other)
                partner = Escaped(other->FormatName());
            else if (entry->FPartnerWanted)
                partner = Escaped(QStringLiteral("<Partner Wanted>"));
        }
        lines << RowStart << Cell(entry->FEvent ? Escaped(entry->FEvent->FullName()) : QString()) << PaddedCell(status)
              << PaddedCell(partner) << RowEnd;
    }
    lines << TableEnd;
    return lines.join(QStringLiteral("\r\n"));
}

// The events whose first stage entry is in the exclusion stage, as a plain comma-separated text
// without table or heading; empty when there are none.
QString ExcludedText(const TPlayer& player)
{
    QStringList names;
    for (const TEntry* entry : *player.FEntries) {
        const TStageEntry* stageEntry = FirstStageEntry(*entry);
        if (stageEntry && stageEntry->FStage && stageEntry->FStage->FStageType == stExclude && entry->FEvent)
            names << Escaped(entry->FEvent->FullName());
    }
    return names.join(QStringLiteral(", "));
}

// A fragment is built only when its placeholder is there: the match list costs a walk over every entry.
void ReplaceFragment(TStringList& html, const QString& name, const std::function<QString()>& build)
{
    bool needed = false;
    for (int i = 0; i < html.Count() && !needed; ++i)
        needed = html.Strings(i).contains(name, Qt::CaseInsensitive);
    // The fragment is built once and the same text goes to every line that holds the placeholder.
    if (needed)
        ReplaceVariable(html, name, build());
}

} // namespace

TMailMatchOptions InitMailMatchOptions(TDateTime untilDate)
{
    TMailMatchOptions options;
    options.UntilDate = untilDate;
    options.ShowLocation = false;
    options.Selection = 1;
    return options;
}

void ExpandMailTemplate(TStringList& html, const QString& tournamentName, const TStringList* header,
                        const TStringList* body, const TStringList* footer, TStringList* plain)
{
    for (int i = 0; i < html.Count(); ++i)
        if (html.Strings(i).contains(QStringLiteral("<body background=")))
            html.SetString(i, QStringLiteral("<body>"));
    // The name is replaced before the header, footer and body go in, so this step touches the
    // template's own lines only.
    ReplaceTournamentName(html, Escaped(tournamentName));
    if (plain)
        ReplaceTournamentName(*plain, tournamentName);
    ReplaceTagLines(html, QStringLiteral("<TAG:PAGEHEADER>"), header, QStringLiteral("<BR>"));
    ReplaceTagLines(html, QStringLiteral("<TAG:PAGEFOOTER>"), footer, QStringLiteral("<BR>"));
    ReplaceTagLines(html, QStringLiteral("<TAG:BODY>"), body, QString());
}

void ExpandMailTemplate(TStringList& html, const TStringList* header, const TStringList* body,
                        const TStringList* footer, TStringList* plain, const TPlayer* player,
                        const TMailMatchOptions& options, TMatchList* matchesOut)
{
    // Cleared before anything can return early. It stays empty without a player, and also when the
    // template has no %matches%, since the table is then not built.
    if (matchesOut)
        matchesOut->Clear();
    const QString tournamentName = OpenTournamentName();
    ExpandMailTemplate(html, tournamentName, header, body, footer, plain);
    if (!player)
        return;
    ReplaceVariable(html, QStringLiteral("%firstname%"), Escaped(player->FFirstName));
    ReplaceVariable(html, QStringLiteral("%fullname%"), Escaped(player->FLName()));
    ReplaceVariable(html, QStringLiteral("%tournament%"), Escaped(tournamentName));
    if (plain) {
        ReplaceVariable(*plain, QStringLiteral("%firstname%"), player->FFirstName);
        ReplaceVariable(*plain, QStringLiteral("%fullname%"), player->FormatName());
        ReplaceVariable(*plain, QStringLiteral("%tournament%"), tournamentName);
    }
    // The fragments are HTML and go into the HTML lines only. The lambdas capture by reference,
    // which holds because each is called, if at all, before its ReplaceFragment returns.
    ReplaceFragment(html, QStringLiteral("%availability%"), [&] { return AvailabilityFragment(*player); });
    ReplaceFragment(html, QStringLiteral("%matches%"), [&] { return MatchesFragment(*player, options, matchesOut); });
    ReplaceFragment(html, QStringLiteral("%entered%"), [&] { return EntriesFragment(*player); });
    ReplaceFragment(html, QStringLiteral("%excluded%"), [&] { return ExcludedText(*player); });
}
