// The entry summary documents of the federation editions: the shared frame and sub-table mark-up, the
// counting of one list, and each edition's choice of tables.
#include "views/roster/EntrySummary.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"

#include <QHash>
#include <initializer_list>
#include <optional>

namespace {

// Indents one line of the document; a count of 0 returns the text unchanged.
QString Blanks(int count, const QString& text)
{
    return QString(count, QLatin1Char(' ')) + text;
}

// ---- Cells ----

QString Cell(const char* tag, int width, const QString& cls, const QString& text)
{
    // The text is inserted as mark-up, not escaped, so callers write entities themselves.
    QString open = QLatin1Char('<') + QLatin1String(tag);
    // A width of 0 leaves the attribute out, as the blank separator cells do; an empty class is
    // left out likewise.
    if (width > 0)
        open += QStringLiteral(" width=\"%1\"").arg(width);
    if (!cls.isEmpty())
        open += QStringLiteral(" class=\"%1\"").arg(cls);
    return open + QLatin1Char('>') + text + QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
}
QString Td(int width, const QString& text = QString(), const QString& cls = QString())
{
    return Cell("td", width, cls, text);
}
QString Th(int width, const QString& text = QString(), const QString& cls = QString())
{
    return Cell("th", width, cls, text);
}
// These three are class names of the style block in Document, and a name changed in one place must
// change in the other. Border draws the left, right and top edges; Closing adds the bottom one.
const QString Border = QStringLiteral("border");
const QString Closing = QStringLiteral("closingborder");
const QString Centred = QStringLiteral("alignc");
const QString Space = QStringLiteral("&nbsp;");

using TRow = QStringList;

// A label and its count; the count of the table's closing row carries the closing border.
TRow Plain(const QString& label, int count, int labelWidth = 70, int countWidth = 30, bool closing = false)
{
    // With the default widths, label DA and count 12 give a 70-wide cell and a 30-wide cell with
    // the top and side borders. Only a closing row gets the bottom border, as the next row's top
    // edge closes the others.
    return {Td(labelWidth, label), Td(countWidth, QString::number(count), closing ? Closing : Border)};
}
TRow Last(const QString& label, int count, int labelWidth = 70, int countWidth = 30)
{
    return Plain(label, count, labelWidth, countWidth, true);
}
// Uses header cells, which the style block shades. Pass Border as the class when another row
// follows the total, as the entered total above OSA does; the default closes the table.
TRow Total(int count, int labelWidth = 70, int countWidth = 30, const QString& label = QStringLiteral("Total"),
           const QString& cls = Closing)
{
    return {Th(labelWidth, label), Th(countWidth, QString::number(count), cls)};
}

// One small table inside a column. Caption and Heading are alternatives: a caption that is not
// empty wins and Heading is then ignored.
struct TSubTable {
    // A caption line, or else the heading block's cells.
    QString Caption;
    QStringList Heading;
    QList<TRow> Rows;
};

// Returns finished, indented lines, which Document places between the opening and closing tags of
// a column cell. Rows and headings hold ready-made cells, so nothing is formatted here but the
// indentation.
QStringList SubTableLines(const TSubTable& table)
{
    QStringList lines;
    lines << Blanks(6, QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">"));
    if (!table.Caption.isEmpty()) {
        lines << Blanks(8, QStringLiteral("<caption>") + table.Caption + QStringLiteral("</caption>"));
    } else {
        lines << Blanks(8, QStringLiteral("<thead>"));
        for (const QString& cell : table.Heading)
            lines << Blanks(14, cell);
        lines << Blanks(8, QStringLiteral("</thead>"));
    }
    lines << Blanks(8, QStringLiteral("<tbody>"));
    for (const TRow& row : table.Rows) {
        lines << Blanks(10, QStringLiteral("<tr>"));
        for (const QString& cell : row)
            lines << Blanks(14, cell);
        lines << Blanks(10, QStringLiteral("</tr>"));
    }
    lines << Blanks(8, QStringLiteral("</tbody>"));
    lines << Blanks(6, QStringLiteral("</table>"));
    return lines;
}

// ---- The frame ----

struct TColumn {
    int Width = 0;
    // None for an empty column.
    std::optional<TSubTable> Table;
};

// Builds the whole page: the style block, then one outer table with a single row whose cells are
// the columns. The width is that of the outer table; the callers choose column widths that fit in
// it.
QString Document(int tableWidth, const QList<TColumn>& columns, bool headRules)
{
    QStringList lines;
    // Serves the fixed lines; those with a number or a class filled in are appended to the list
    // directly.
    const auto add = [&lines](int blanks, const char* text) { lines << Blanks(blanks, QLatin1String(text)); };
    add(0, "<html>");
    add(0, "<head>");
    add(4, "<title>Untitled Page</title>");
    add(4, "<style type=\"text/css\">");
    add(4, "<!--");
    add(4, "body, table, tr, td {");
    // The window always took the font of the newer systems.
    add(6, "font: normal 9pt \"Segoe UI\", sans-serif;");
    add(6, "vertical-align: top;");
    add(4, "}");
    add(4, "table { border-collapse: collapse; margin-bottom: 1px; }");
    add(4, "table caption {");
    add(6, "padding: 0 0 4px 0;");
    add(6, "font-weight: bold;");
    add(6, "text-align: left;");
    add(4, "}");
    add(4, "td, th {");
    add(10, "padding: 0 2px 0 2px;");
    add(8, "}");
    add(4, "th {");
    add(6, "text-align: left;");
    add(6, "background-color: #f6f6f6;");
    add(4, "}");
    add(4, "td.alignc { text-align:center;}");
    add(4, "td.border,");
    add(4, "th.border,");
    add(4, "td.closingborder,");
    add(4, "th.closingborder {");
    add(6, "border-left: 1px solid #e8e9e4;");
    add(6, "border-right: 1px solid #e8e9e4;");
    add(6, "border-top: 1px solid #e8e9e4;");
    add(6, "text-align: center;");
    add(4, "}");
    add(4, "td.closingborder,");
    add(4, "th.closingborder { border-bottom: 1px solid #e8e9e4; }");
    add(4, "td.highlight,");
    add(4, "th.highlight {");
    add(6, "background-color: #fff;");
    add(6, "text-align: center;");
    add(4, "}");
    add(4, "th.highlight { background-color: #f6f6f6; }");
    // These rules style heading blocks. The professional edition gives its tables captions instead
    // and passes false; the other editions pass true.
    if (headRules) {
        add(4, "thead th, thead td {");
        add(6, "padding: 2px ;");
        add(6, "font-weight: bold;");
        add(6, "background-color: #fff;");
        add(4, "}");
        add(4, "thead td {");
        add(6, "text-align: center;");
        add(4, "}");
    }
    add(4, "//-->");
    add(4, "</style>");
    add(0, "</head>");
    add(0, "<body>");
    lines << QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\">").arg(tableWidth);
    add(2, "<tbody>");
    add(2, "<tr>");
    for (const TColumn& column : columns) {
        lines << Blanks(4, QStringLiteral("<td width=\"%1\">").arg(column.Width));
        // A column without a table still writes its cell with its width, which keeps the columns
        // after it in place.
        if (column.Table)
            lines << SubTableLines(*column.Table);
        add(4, "</td>");
    }
    add(2, "</tr>");
    add(2, "</tbody>");
    add(0, "</table>");
    add(0, "</body>");
    add(0, "</html>");
    // The lines are joined with carriage return and line feed, and none follows the last line.
    return lines.join(QStringLiteral("\r\n"));
}

// Columns of these widths, with the tables given in order (none for an empty column).
QList<TColumn> Columns(std::initializer_list<int> widths, std::initializer_list<std::optional<TSubTable>> tables)
{
    // Pairs widths and tables by position. Five widths and one table give one filled column and
    // four empty ones; tables beyond the last width would be dropped. To leave a gap in the
    // middle, pass an empty optional there.
    QList<TColumn> columns;
    auto table = tables.begin();
    for (int width : widths) {
        TColumn column;
        column.Width = width;
        if (table != tables.end())
            column.Table = *table++;
        columns << column;
    }
    return columns;
}

// ---- Counting ----

struct TCounts {
    // The tally of one document, starting from zero. No edition fills every field, so before a
    // table shows a count, check that the edition's loop or CountShared adds to it. Many additions
    // are of a bool, which counts as 0 or 1.
    int DA = 0, WC = 0, Q = 0, LL = 0, A = 0, SE = 0, JE = 0, JR = 0, U16E = 0;
    int QA = 0, QualWC = 0, ToMD = 0;
    int NotReq = 0, SignIn = 0, PresElig = 0, PresSE = 0, PresSEQ = 0, ApplySE = 0, Confirmed = 0;
    int Ranked = 0, Seeded = 0;
    int RankedPro = 0, RankedQVF = 0, RankedProPro = 0, RankedProQVF = 0, RankedQVFQVF = 0;
    int EnteredQual = 0, EnteredAlt = 0, OSA = 0;
    int Partnered = 0, NonPartnered = 0;
    // Acceptance-method codes, upper-cased.
    QHash<QString, int> Accept;
    // The code is upper-cased as the keys are, so "Aa" finds the count stored under "AA". A code
    // that never occurred gives 0 and is not added to the hash.
    int AcceptCount(const char* code) const { return Accept.value(QString::fromLatin1(code).toUpper()); }
    // Adds just the codes named, so the list must repeat the codes of the grid it totals; a code
    // named twice would count twice.
    int AcceptSum(std::initializer_list<const char*> codes) const
    {
        int sum = 0;
        for (const char* code : codes)
            sum += AcceptCount(code);
        return sum;
    }
};

// Compares exactly, including case, and an empty code matches nothing. An entry without a stage
// entry therefore adds to no status count.
bool OneOf(const QString& code, std::initializer_list<const char*> codes)
{
    if (code.isEmpty())
        return false;
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// Gives null both for an entry without stage entries and for one that has none of this stage type,
// so callers need one test.
const TStageEntry* StageEntryOf(const TEntry* entry, int stageType)
{
    return entry->FStageEntries ? entry->FStageEntries->FindStageType(stageType) : nullptr;
}

// The status code of the entry's stage entry of the stage type; empty without one.
QString Status(const TEntry* entry, int stageType)
{
    const TStageEntry* stageEntry = StageEntryOf(entry, stageType);
    return stageEntry ? EntryStatusCode(stageEntry->FStatus) : QString();
}

// Compares the displayed name of the sign-in status, not its number. The names in the lists must
// keep the exact spelling that SignedInStatusName returns, or the count silently stays 0.
bool SignedIn(const TEntry* entry, std::initializer_list<const char*> names)
{
    return OneOf(SignedInStatusName(entry->FSignedIn), names);
}

// Seeded means a first seed above 0 in the given stage; no entry in that stage counts as unseeded.
bool Seeded(const TEntry* entry, int stageType)
{
    const TStageEntry* stageEntry = StageEntryOf(entry, stageType);
    return stageEntry && stageEntry->FSeed1 > 0;
}

// Youth singles are included unless the caller says otherwise; the professional edition passes
// false, so boys' and girls' singles get no tables there.
bool IsSingles(int matchType, bool youth = true)
{
    return matchType == mtcMenSingles || matchType == mtcWomenSingles ||
           (youth && (matchType == mtcBoysSingles || matchType == mtcGirlsSingles));
}
// Mixed and youth doubles are chosen separately. An edition may count mixed doubles in its loop
// and yet leave them out when it picks the tables.
bool IsDoubles(int matchType, bool mixed, bool youth)
{
    return matchType == mtcMenDoubles || matchType == mtcWomenDoubles || (mixed && matchType == mtcMixedDoubles) ||
           (youth && (matchType == mtcBoysDoubles || matchType == mtcGirlsDoubles));
}

// Guards every counting loop. For any other list the counts stay zero, and the editions return a
// page whose columns are empty.
bool Counted(const TEntrySummaryInput& input)
{
    return input.StageType == stMainDraw || input.StageType == stQualifying;
}

// What every edition counts alike: partners, entered and on-site entries, the seeds of a stage type, and
// the main-list and qualifying-list statuses all editions share.
void CountShared(const TEntrySummaryInput& input, const TEntry* entry, int seedStageType, TCounts& c)
{
    // An entry without a second player counts as non-partnered, singles entries too; only tables
    // for doubles show these two counts.
    ++(entry->FPlayer2 ? c.Partnered : c.NonPartnered);
    // An entered player with another acceptance type adds to neither count, so the two need not
    // add up to all entered players.
    if (entry->FEntered && entry->FAcceptType == acQual)
        ++c.EnteredQual;
    if (entry->FEntered && entry->FAcceptType == acAlternate)
        ++c.EnteredAlt;
    if (!entry->FEntered)
        ++c.OSA;
    // The seed stage is passed separately from the list's own stage: the juniors and Vendra
    // editions read main-draw seeds for their qualifying lists too.
    if (Seeded(entry, seedStageType))
        ++c.Seeded;
    // The other branch can take qualifying for granted because callers test Counted first.
    if (input.StageType == stMainDraw) {
        const QString status = Status(entry, stMainDraw);
        c.WC += OneOf(status, {"WC"});
        c.Q += OneOf(status, {"Q"});
        c.LL += OneOf(status, {"LL"});
    } else {
        const QString status = Status(entry, stQualifying);
        // QA also takes in PR and SR, which have no row of their own in the qualifying tables.
        c.QA += OneOf(status, {"QA", "PR", "SR"});
        c.QualWC += OneOf(status, {"WC"});
        c.ToMD += OneOf(status, {">MD"});
    }
}

// Stores codes in upper case to match the lookups. An entry without an acceptance method is left
// out, so a grid's total can be lower than the number of entries.
void CountAccept(TCounts& c, const QString& code)
{
    if (!code.isEmpty())
        ++c.Accept[code.toUpper()];
}

// Tested before the rankings of both partners are read, since either pointer may be null.
bool BothPlayers(const TEntry* entry)
{
    return entry->FPlayer1 && entry->FPlayer2;
}

// ---- Sub-tables shared by several editions ----

// The statuses of the list and, as total, every entry of it: the count its tab shows.
TSubTable PlayersAndStatus(const TCounts& c, int total, std::initializer_list<const char*> rows)
{
    // The total is passed in and is not the sum of the rows. With 20 DA, 4 WC and an entry count
    // of 30 it shows 30, the other 6 having statuses without a row.
    TSubTable t;
    t.Heading = {Th(50, QStringLiteral("Players")), Td(50, QStringLiteral("Status"))};
    for (const char* row : rows) {
        const QString label = QLatin1String(row);
        // A label without a branch below shows 0, so a new row label needs its own branch here.
        int count = 0;
        if (label == QLatin1String("DA"))
            count = c.DA;
        else if (label == QLatin1String("16E"))
            count = c.U16E;
        else if (label == QLatin1String("SE"))
            count = c.SE;
        else if (label == QLatin1String("Q+LL"))
            count = c.Q + c.LL;
        else if (label == QLatin1String("WC"))
            count = c.WC;
        t.Rows << Plain(label, count, 50, 50);
    }
    t.Rows << Total(total, 50, 50);
    return t;
}

// As with PlayersAndStatus, the total is the entry count of the list and can exceed the three rows
// above it.
TSubTable TeamsAndStatus(const TCounts& c, int total)
{
    TSubTable t;
    t.Heading = {Th(50, QStringLiteral("Teams")), Td(50, QStringLiteral("Status"))};
    t.Rows = {Plain(QStringLiteral("DA"), c.DA), Plain(QStringLiteral("A"), c.A), Plain(QStringLiteral("WC"), c.WC),
              Total(total)};
    return t;
}

QStringList SignInHeading()
{
    return {QStringLiteral("<th colspan=\"2\">Sign In</th>")};
}

// The sign-in table of these labelled counts, with their sum as total.
TSubTable SignInTable(const QList<std::pair<QString, int>>& rows)
{
    // Here the total is the sum of the rows given: 18 signed in and 3 on another row show 21.
    // Labels must stand for separate statuses, or an entry would be counted twice.
    TSubTable t;
    t.Heading = SignInHeading();
    int sum = 0;
    for (const auto& [label, count] : rows) {
        t.Rows << Plain(label, count);
        sum += count;
    }
    t.Rows << Total(sum);
    return t;
}

// No total row, because the two counts overlap: a ranked entry may be seeded as well.
TSubTable Seeding(const TCounts& c)
{
    TSubTable t;
    t.Heading = {QStringLiteral("<th colspan=\"2\">Seeded</th>")};
    t.Rows = {Plain(QStringLiteral("Ranked"), c.Ranked), Last(QStringLiteral("Seeded"), c.Seeded)};
    return t;
}

// OSA counts entries that were not entered and stands below the total without being part of it: 24
// and 6 give a total of 30, whatever OSA shows. The total is a plain row since it is not the last.
TSubTable QualifyingPlayers(const TCounts& c)
{
    TSubTable t;
    t.Heading = {QStringLiteral("<th colspan=\"2\">Players</th>")};
    t.Rows = {Plain(QStringLiteral("Entered Qual"), c.EnteredQual), Plain(QStringLiteral("Entered Alt"), c.EnteredAlt),
              Plain(QStringLiteral("Total"), c.EnteredQual + c.EnteredAlt), Last(QStringLiteral("OSA"), c.OSA)};
    return t;
}

// The last row counts entries moved on to the main draw and lies outside the total of the two rows
// above it.
TSubTable QualifyingStatus(const TCounts& c)
{
    TSubTable t;
    t.Caption = QStringLiteral("Status");
    t.Rows = {Plain(QStringLiteral("QA"), c.QA), Plain(QStringLiteral("Qual WC"), c.QualWC), Total(c.QA + c.QualWC),
              Last(QStringLiteral("&gt;MD"), c.ToMD)};
    return t;
}

// Splits the entries by whether they have a second player, so the two rows together cover every
// entry counted.
TSubTable Partners(const TCounts& c)
{
    TSubTable t;
    t.Caption = QStringLiteral("Entries");
    t.Rows = {Plain(QStringLiteral("Partnered"), c.Partnered), Last(QStringLiteral("Non-Partnered"), c.NonPartnered)};
    return t;
}

// An acceptance-method code and its count in a grid.
TRow& AddPair(TRow& row, const QString& code, int count, int labelWidth)
{
    // Appends two cells to the caller's row and returns that same row, not a new one.
    row << Td(labelWidth, code, Centred) << Td(30, QString::number(count), Border);
    return row;
}

// Codes in rows of pairs split by a blank cell, the heading of that span and the blank total row.
TSubTable LetterGrid(const TCounts& c, const QList<QStringList>& rows, const QString& heading, int pairs)
{
    // Each list of codes becomes one row, and the total sums the codes shown. A code that occurs
    // among the entries but is missing from the grid is not in the total.
    TSubTable t;
    t.Heading = {heading};
    int sum = 0;
    for (const QStringList& codes : rows) {
        TRow row;
        for (int i = 0; i < codes.size(); ++i) {
            if (i > 0)
                row << Td(0, Space);
            const int count = c.Accept.value(codes[i].toUpper());
            AddPair(row, codes[i], count, 20);
            sum += count;
        }
        t.Rows << row;
    }
    // The total row must have as many cells as the rows above. Two pairs take 5 cells (code,
    // count, blank, code, count) and three take 8, so pairs has to equal the number of codes per
    // row.
    TRow total{Th(20, QStringLiteral("Total"))};
    for (int i = 1; i < pairs; ++i)
        total << Th(30) << Th(0, Space) << Th(20);
    total << Th(30, QString::number(sum), Closing);
    t.Rows << total;
    return t;
}

// The codes read down the columns, A to C on the left and D to F on the right, which is why the
// rows are given as A and D, B and E, C and F.
TSubTable LettersAToF(const TCounts& c, const QString& heading)
{
    return LetterGrid(c, {{"A", "D"}, {"B", "E"}, {"C", "F"}}, heading, 2);
}

const QString Colspan2Accept = QStringLiteral("<th colspan=\"2\">Accept Method</th>");
const QString Colspan8Accept = QStringLiteral("<th colspan=\"8\">Accept Method</th>");

// ---- The professional edition ----

QString ProDocument(const TEntrySummaryInput& input)
{
    TCounts c;
    const bool main = input.StageType == stMainDraw;
    // Mixed doubles are counted like the others here, but the layouts below cover men's and
    // women's doubles, so a mixed list ends with empty columns.
    const bool doubles = IsDoubles(input.MatchType, true, false);
    if (Counted(input))
        for (const TEntry* entry : input.Entries) {
            // Seeds are read from the stage of the list itself, main draw or qualifying.
            CountShared(input, entry, input.StageType, c);
            if (main) {
                // PR and SR are counted as DA, while JE and JR keep counts of their own that the
                // singles table adds to its first row.
                const QString status = Status(entry, stMainDraw);
                c.DA += OneOf(status, {"DA", "PR", "SR"});
                c.SE += OneOf(status, {"SE"});
                c.JE += OneOf(status, {"JE"});
                c.JR += OneOf(status, {"JR"});
                c.A += OneOf(status, {">Alt"});
                if (doubles) {
                    // A team without its partner has not signed in, whatever it says.
                    if (SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email"}) && BothPlayers(entry))
                        ++c.SignIn;
                    c.NotReq += SignedIn(entry, {"Not Req."});
                    // The main list of doubles also shows the qualifying acceptance method. Any
                    // code containing ADE after a space is gathered under ADE, and a plain ADE
                    // reaches the same key through CountAccept.
                    const QString code = entry->AcceptMethod(stQualifying);
                    if (code.contains(QLatin1String(" ADE"), Qt::CaseInsensitive))
                        ++c.Accept[QStringLiteral("ADE")];
                    else
                        CountAccept(c, code);
                    // The seeding priority sorts teams into the three ranked rows: A for PRO/PRO,
                    // B for PRO/QVF and C for QVF/QVF. Any other value adds to none.
                    const QString prio = entry->QVFProDoublesSeedPrio();
                    c.RankedProPro += prio == QLatin1String("A");
                    c.RankedProQVF += prio == QLatin1String("B");
                    c.RankedQVFQVF += prio == QLatin1String("C");
                }
            } else {
                c.SignIn += SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email", "Phone+Email"});
                c.PresElig += SignedIn(entry, {"Pres Elig"});
                c.PresSE += SignedIn(entry, {"Pres/SE"});
                c.PresSEQ += SignedIn(entry, {"Pres/SE/Q"});
                // The acceptance grid of qualifying appears for singles only, so other lists need
                // no count.
                if (IsSingles(input.MatchType, false))
                    CountAccept(c, entry->AcceptMethod(stQualifying));
                // Only entries with one of these sign-in statuses are looked at. The pro ranking
                // comes first: a player with pro ranking 210 and a second ranking of 15 counts
                // once, as pro, and the other count takes those whose pro ranking is 0.
                if (SignedIn(entry, {"Signed-in", "Not Req.", "Pres/SE/Q", "Online", "Phone", "SupRef", "Email",
                                     "Phone+Email"}) &&
                    entry->FPlayer1) {
                    if (entry->FPlayer1->FProRanking1 != 0)
                        ++c.RankedPro;
                    else if (entry->FPlayer1->FRanking1 != 0)
                        ++c.RankedQVF;
                }
            }
        }
    // In this edition the main-draw total is the sum of the status counts, where the others show
    // the entry count of the list.
    const int total = c.DA + c.JE + c.JR + c.SE + c.WC + c.Q + c.LL + c.A;
    // Five columns for each layout below; a layout with fewer tables leaves the rest empty and the
    // page keeps its shape.
    const auto widths = {140, 150, 220, 140, 140};
    const bool singles = IsSingles(input.MatchType, false);
    const bool proDoubles = input.MatchType == mtcMenDoubles || input.MatchType == mtcWomenDoubles;

    if (singles && main) {
        TSubTable accepted;
        accepted.Caption = QStringLiteral("Accepted Players");
        accepted.Rows = {Plain(QStringLiteral("DA+PR+JE+JR"), c.DA + c.JE + c.JR, 90),
                         Plain(QStringLiteral("SE"), c.SE, 90), Plain(QStringLiteral("WC"), c.WC, 90),
                         Plain(QStringLiteral("Q+LL"), c.Q + c.LL, 90), Total(total, 90)};
        return Document(800, Columns(widths, {accepted}), false);
    }
    if (singles && input.StageType == stQualifying) {
        TSubTable players;
        players.Caption = QStringLiteral("Players");
        // The entered total carries the plain border because the OSA row still follows and closes
        // the table.
        players.Rows = {Plain(QStringLiteral("Entered Qual"), c.EnteredQual, 80),
                        Plain(QStringLiteral("Entered Alt"), c.EnteredAlt, 80),
                        Total(c.EnteredQual + c.EnteredAlt, 80, 30, QStringLiteral("Entered Total"), Border),
                        Last(QStringLiteral("OSA"), c.OSA, 80)};
        TSubTable signIn;
        signIn.Caption = QStringLiteral("Sign In");
        signIn.Rows = {Plain(QStringLiteral("SIGN-IN"), c.SignIn), Plain(QStringLiteral("Pres Elig"), c.PresElig),
                       Plain(QStringLiteral("Pres/SE"), c.PresSE), Plain(QStringLiteral("Pres/SE/Q"), c.PresSEQ),
                       Total(c.SignIn + c.PresElig + c.PresSE + c.PresSEQ)};
        TSubTable accept;
        accept.Caption = QStringLiteral("Accept Method");
        // Reads down the columns: A, B, C1, then C2, D, E, then F, G1, G2. Three pairs without
        // blank cells make six cells, which the total row below matches.
        const QList<QStringList> grid = {{"A", "C2", "F"}, {"B", "D", "G1"}, {"C1", "E", "G2"}};
        for (const QStringList& codes : grid) {
            TRow row;
            for (const QString& code : codes)
                AddPair(row, code, c.Accept.value(code.toUpper()), 30);
            accept.Rows << row;
        }
        // The nine codes are named again for the total; a code added to the grid must be added
        // here too.
        accept.Rows << TRow{
            Th(30, QStringLiteral("Total")),
            Th(30),
            Th(30),
            Th(30),
            Th(30),
            Th(30, QString::number(c.AcceptSum({"A", "B", "C1", "C2", "D", "E", "F", "G1", "G2"})), Closing)};
        TSubTable status;
        status.Caption = QStringLiteral("Status");
        status.Rows = {Plain(QStringLiteral("QA+PR"), c.QA), Plain(QStringLiteral("Qual WC"), c.QualWC),
                       Total(c.QA + c.QualWC)};
        TSubTable seeding;
        seeding.Caption = QStringLiteral("Seeded");
        // The total covers the two ranked rows alone. Seeded follows outside it, since a seeded
        // player may also be ranked.
        seeding.Rows = {Plain(QStringLiteral("Ranked PRO"), c.RankedPro),
                        Plain(QStringLiteral("Ranked QVF"), c.RankedQVF),
                        Total(c.RankedPro + c.RankedQVF, 70, 30, QStringLiteral("Total"), Border),
                        Last(QStringLiteral("Seeded"), c.Seeded)};
        return Document(800, Columns(widths, {players, signIn, accept, status, seeding}), false);
    }
    if (proDoubles && main) {
        TSubTable accepted;
        accepted.Caption = QStringLiteral("Accepted Players");
        accepted.Rows = {Plain(QStringLiteral("DA"), c.DA), Plain(QStringLiteral("WC"), c.WC),
                         Plain(QStringLiteral("A"), c.A), Total(total)};
        TSubTable signIn;
        signIn.Caption = QStringLiteral("Sign In");
        signIn.Rows = {Plain(QStringLiteral("Not Req."), c.NotReq), Plain(QStringLiteral("SIGN-IN"), c.SignIn),
                       Total(c.NotReq + c.SignIn)};
        TSubTable accept;
        accept.Caption = QStringLiteral("Accept Method");
        // The lower-case letters are for display; the counts are looked up in upper case, so "Ad"
        // reads the key "AD" and stays apart from "ADE".
        const QList<QStringList> grid = {{"ADE", "Ad"}, {"Aa", "Ae"}, {"Ab", "Af"}};
        for (const QStringList& codes : grid) {
            TRow row;
            for (const QString& code : codes)
                AddPair(row, code, c.Accept.value(code.toUpper()), 30);
            accept.Rows << row;
        }
        // Seven codes do not fill rows of two, so the last one stands alone and two empty cells
        // bring its row to the four cells of the others.
        TRow lastRow;
        AddPair(lastRow, QStringLiteral("Ac"), c.AcceptCount("Ac"), 30);
        lastRow << Td(30, QString(), Centred) << Td(30, QString(), Border);
        accept.Rows << lastRow;
        accept.Rows << TRow{Th(30, QStringLiteral("Total")), Th(30), Th(30),
                            Th(30, QString::number(c.AcceptSum({"ADE", "Aa", "Ab", "Ac", "Ad", "Ae", "Af"})), Closing)};
        TSubTable seeding;
        seeding.Caption = QStringLiteral("Seeded");
        // The longer labels get 100 and 20 instead of the default 70 and 30.
        seeding.Rows = {Plain(QStringLiteral("Ranked PRO/PRO"), c.RankedProPro, 100, 20),
                        Plain(QStringLiteral("Ranked PRO/QVF"), c.RankedProQVF, 100, 20),
                        Plain(QStringLiteral("Ranked QVF/QVF"), c.RankedQVFQVF, 100, 20),
                        Last(QStringLiteral("Seeded"), c.Seeded, 100, 20)};
        // The empty fourth column is passed explicitly so that the seeding table stays in the
        // fifth, where the qualifying layout has it too.
        return Document(800, Columns(widths, {accepted, signIn, accept, std::nullopt, seeding}), false);
    }
    // Lists without a layout, such as doubles qualifying, still return a full page with empty
    // columns, not an empty string.
    return Document(800, Columns(widths, {}), false);
}

// ---- The juniors edition ----

QString JuniorsDocument(const TEntrySummaryInput& input)
{
    TCounts c;
    const bool main = input.StageType == stMainDraw;
    const bool singles = IsSingles(input.MatchType);
    const bool doubles = IsDoubles(input.MatchType, true, true);
    if (Counted(input))
        for (const TEntry* entry : input.Entries) {
            // Seeds come from the main draw whichever list is shown.
            CountShared(input, entry, stMainDraw, c);
            if (main) {
                const QString status = Status(entry, stMainDraw);
                // Six statuses are folded into DA; 16E is counted separately and has its own row
                // in the singles table.
                c.DA += OneOf(status, {"DA", "JRR", "HP", "NP", "QVR", "16R"});
                c.SE += OneOf(status, {"SE"});
                c.U16E += OneOf(status, {"16E"});
                c.A += OneOf(status, {"A"});
            }
            c.SignIn += SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email", "TmCoach", "Phone+Email"});
            c.ApplySE += SignedIn(entry, {"Apply SE"});
            // Singles and doubles read different acceptance methods, so their codes never mix: the
            // singles grid shows A to F and the doubles grid 1A to 3C.
            if (singles) {
                c.Ranked += entry->FPlayer1 && entry->FPlayer1->FSeedRankingJunior != 0;
                CountAccept(c, entry->JuniorAcceptMethod());
            } else if (doubles) {
                // A team counts as ranked when both partners have a junior seed ranking; one
                // ranked partner is not enough.
                c.Ranked += BothPlayers(entry) && entry->FPlayer1->FSeedRankingJunior != 0 &&
                            entry->FPlayer2->FSeedRankingJunior != 0;
                CountAccept(c, entry->JuniorAcceptMethodDoubles());
            }
        }
    // The five widths add up to the page width of 800.
    const auto widths = {170, 150, 200, 140, 140};
    if (singles && main) {
        TSubTable signIn;
        // The main list leaves out the Apply SE count, which the qualifying list shows, so the
        // total equals its single row.
        signIn.Heading = {Th(70, QStringLiteral("Sign In")), Td(30)};
        signIn.Rows = {Plain(QStringLiteral("SIGN-IN"), c.SignIn), Total(c.SignIn)};
        return Document(800,
                        Columns(widths, {PlayersAndStatus(c, input.EntryCount, {"DA", "16E", "SE", "Q+LL", "WC"}),
                                         signIn, LettersAToF(c, Colspan2Accept), Seeding(c)}),
                        true);
    }
    // Fills all five columns; the main list has no qualifying status table and leaves the last
    // column empty.
    if (singles && input.StageType == stQualifying)
        return Document(800,
                        Columns(widths, {QualifyingPlayers(c),
                                         SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn},
                                                      {QStringLiteral("Apply SE"), c.ApplySE}}),
                                         LettersAToF(c, Colspan2Accept), QualifyingStatus(c), Seeding(c)}),
                        true);
    // Mixed doubles are not accepted here, although the loop above counted them, so such a list
    // gets the empty page at the end.
    if (IsDoubles(input.MatchType, false, true) && main)
        return Document(
            800,
            Columns(widths,
                    {TeamsAndStatus(c, input.EntryCount), SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn}}),
                     LetterGrid(c, {{"1A", "1B", "1C"}, {"2A", "2B", "2C"}, {"3A", "3B", "3C"}}, Colspan8Accept, 3),
                     Seeding(c)}),
            true);
    return Document(800, Columns(widths, {}), true);
}

// ---- The regional federation's edition ----

QString VendraDocument(const TEntrySummaryInput& input)
{
    TCounts c;
    const bool main = input.StageType == stMainDraw;
    // The ranking test goes by the event type, while the choice of tables below goes by the match
    // type.
    const bool doublesEvent = input.EventType == gtDoubles;
    if (Counted(input))
        for (const TEntry* entry : input.Entries) {
            CountShared(input, entry, stMainDraw, c);
            if (main) {
                const QString status = Status(entry, stMainDraw);
                c.DA += OneOf(status, {"DA"});
                c.SE += OneOf(status, {"SE"});
                c.A += OneOf(status, {"A"});
            }
            c.SignIn += SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email", "TmCoach", "Phone+Email"});
            c.ApplySE += SignedIn(entry, {"Apply SE"});
            c.PresElig += SignedIn(entry, {"Pres Elig"});
            // Rankings are those for this event, so input.Event must still exist when the document
            // is built. A team needs both partners ranked.
            if (doublesEvent)
                c.Ranked += BothPlayers(entry) && entry->FPlayer1->EventRanking(input.Event) != 0 &&
                            entry->FPlayer2->EventRanking(input.Event) != 0;
            else
                c.Ranked += entry->FPlayer1 && entry->FPlayer1->EventRanking(input.Event) != 0;
        }
    // The youngest age groups are not seeded: their lists have no third column.
    const bool wide = input.MaxAge > 12;
    // An upper age of 12 or less gives three columns, 14 gives four. The page stays 600 wide
    // either way, with the three columns taking 460 of it.
    const QList<int> widths = wide ? QList<int>{170, 150, 140, 140} : QList<int>{170, 150, 140};
    // Callers always name four tables, and the third is dropped for narrow lists. The list of
    // tables then has exactly as many items as widths, which the loop relies on when it indexes
    // both.
    const auto layout = [&](std::optional<TSubTable> first, std::optional<TSubTable> second,
                            std::optional<TSubTable> third, std::optional<TSubTable> fourth) {
        QList<TColumn> columns;
        QList<std::optional<TSubTable>> tables = {first, second};
        if (wide)
            tables << third;
        tables << fourth;
        for (int i = 0; i < widths.size(); ++i)
            columns << TColumn{widths[i], tables[i]};
        return Document(600, columns, true);
    };
    const TSubTable signInOnly = SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn}});
    if (IsSingles(input.MatchType) && main)
        return layout(PlayersAndStatus(c, input.EntryCount, {"DA", "SE", "Q+LL", "WC"}), signInOnly, Seeding(c),
                      std::nullopt);
    if (IsSingles(input.MatchType) && input.StageType == stQualifying)
        return layout(QualifyingPlayers(c),
                      SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn},
                                   {QStringLiteral("Apply SE"), c.ApplySE},
                                   {QStringLiteral("Pres Elig"), c.PresElig}}),
                      QualifyingStatus(c), Seeding(c));
    // Women's, men's, boys' and girls' doubles share this layout; mixed doubles fall through to
    // the empty one.
    if (IsDoubles(input.MatchType, false, true) && main)
        return layout(TeamsAndStatus(c, input.EntryCount), signInOnly, Seeding(c), std::nullopt);
    // Keeps the column frame of the other layouts, narrow or wide, with no tables in it.
    return layout(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

// ---- The seniors edition ----

QString SeniorsDocument(const TEntrySummaryInput& input)
{
    TCounts c;
    const bool main = input.StageType == stMainDraw;
    const bool singles = IsSingles(input.MatchType);
    const bool doubles = IsDoubles(input.MatchType, true, true);
    if (Counted(input))
        for (const TEntry* entry : input.Entries) {
            // Seeds are read from the stage of the list, unlike in the juniors edition, which
            // reads the main draw for both.
            CountShared(input, entry, input.StageType, c);
            if (main) {
                const QString status = Status(entry, stMainDraw);
                c.DA += OneOf(status, {"DA"});
                c.A += OneOf(status, {"A"});
            }
            // Sign-in is counted for both stages, because the same sign-in table serves every
            // layout below.
            c.NotReq += SignedIn(entry, {"Not Req."});
            c.SignIn += SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email", "Phone+Email"});
            // Ranked here means having points other than 0. Singles use the event points of the
            // player, doubles the senior seed points, which both partners must have.
            if (singles)
                c.Ranked += entry->FPlayer1 && entry->FPlayer1->EventPoints(input.Event) != 0;
            else if (doubles)
                c.Ranked += BothPlayers(entry) && entry->FPlayer1->SeniorSeedPoints(input.Event) != 0 &&
                            entry->FPlayer2->SeniorSeedPoints(input.Event) != 0;
        }
    const auto widths = {170, 150, 140, 140};
    const TSubTable signIn =
        SignInTable({{QStringLiteral("Not Req."), c.NotReq}, {QStringLiteral("SIGN-IN"), c.SignIn}});
    if (singles && main)
        return Document(
            600, Columns(widths, {PlayersAndStatus(c, input.EntryCount, {"DA", "Q+LL", "WC"}), signIn, Seeding(c)}),
            true);
    if (singles && input.StageType == stQualifying)
        return Document(600, Columns(widths, {QualifyingPlayers(c), signIn, QualifyingStatus(c), Seeding(c)}), true);
    // Mixed doubles are included here, and the fourth column holds the partner counts in place of
    // the qualifying status.
    if (doubles && main)
        return Document(600, Columns(widths, {TeamsAndStatus(c, input.EntryCount), signIn, Seeding(c), Partners(c)}),
                        true);
    return Document(600, Columns(widths, {}), true);
}

// ---- The wheelchair and beach editions ----

enum class TAcceptRule { Wheelchair, Beach };

// One count and one set of layouts serve both editions. The rule decides which acceptance method
// is read for each entry and which doubles layout applies; the singles layouts are the same for
// both.
QString WheelchairOrBeachDocument(const TEntrySummaryInput& input, TAcceptRule rule)
{
    TCounts c;
    const bool main = input.StageType == stMainDraw;
    // Layouts go by the event type, not the match type, so men's, women's, youth and mixed lists
    // need no separate cases.
    const bool singlesEvent = input.EventType == gtSingles;
    const bool doublesEvent = input.EventType == gtDoubles;
    if (Counted(input))
        for (const TEntry* entry : input.Entries) {
            CountShared(input, entry, input.StageType, c);
            if (main) {
                const QString status = Status(entry, stMainDraw);
                c.DA += OneOf(status, {"DA"});
                c.A += OneOf(status, {"A"});
            }
            c.SignIn += SignedIn(entry, {"Signed-in", "Online", "Phone", "SupRef", "Email"});
            c.Confirmed += SignedIn(entry, {"Confirmed"});
            if (singlesEvent)
                c.Ranked += entry->FPlayer1 && entry->FPlayer1->Rank(input.Event) != 0;
            else if (doublesEvent)
                c.Ranked += BothPlayers(entry) && entry->FPlayer1->Rank(input.Event) != 0 &&
                            entry->FPlayer2->Rank(input.Event) != 0;
            // Beach reads the method for the stage of the list, whatever the event type.
            // Wheelchair has one method for singles and another for doubles, and other event types
            // add nothing.
            if (rule == TAcceptRule::Beach)
                CountAccept(c, entry->AcceptMethod(input.StageType));
            else if (singlesEvent)
                CountAccept(c, entry->WheelAcceptMethod());
            else if (doublesEvent)
                CountAccept(c, entry->WheelAcceptMethodDoubles());
        }
    const auto widths = {170, 150, 200, 140, 140};
    const TSubTable signInConfirmed =
        SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn}, {QStringLiteral("Confirmed"), c.Confirmed}});
    // Read after the loop, since it is a copy of the finished count and serves both singles
    // layouts.
    const int countA = c.AcceptCount("A");
    if (singlesEvent && main) {
        TSubTable accept;
        accept.Heading = {Colspan2Accept};
        TRow row;
        AddPair(row, QStringLiteral("A"), countA, 20);
        accept.Rows = {row, TRow{Th(20, QStringLiteral("Total")), Th(30, QString::number(countA), Closing)}};
        return Document(800,
                        Columns(widths, {PlayersAndStatus(c, input.EntryCount, {"DA", "Q+LL", "WC"}), signInConfirmed,
                                         accept, Seeding(c)}),
                        true);
    }
    if (singlesEvent && input.StageType == stQualifying) {
        // The qualifying list names its one method "AB" and shows the count of code A.
        TSubTable accept;
        accept.Heading = {Colspan2Accept};
        TRow row;
        AddPair(row, QStringLiteral("AB"), countA, 20);
        accept.Rows = {row, TRow{Th(20, QStringLiteral("Total")), Th(30), Th(0, Space), Th(20),
                                 Th(30, QString::number(countA), Closing)}};
        return Document(
            800, Columns(widths, {QualifyingPlayers(c), signInConfirmed, accept, QualifyingStatus(c), Seeding(c)}),
            true);
    }
    const TSubTable signInOnly = SignInTable({{QStringLiteral("SIGN-IN"), c.SignIn}});
    // Wheelchair doubles have a layout for the main draw alone; their qualifying list falls
    // through to the empty page.
    if (doublesEvent && rule == TAcceptRule::Wheelchair && main) {
        TSubTable accept;
        accept.Heading = {Colspan8Accept};
        // One code to a row, A1 to A3. The total names the same three codes again, so both places
        // change together.
        for (const char* code : {"A1", "A2", "A3"}) {
            TRow row;
            AddPair(row, QLatin1String(code), c.AcceptCount(code), 20);
            accept.Rows << row;
        }
        accept.Rows << TRow{Th(20, QStringLiteral("Total")), Th(30), Th(0, Space), Th(20),
                            Th(30, QString::number(c.AcceptSum({"A1", "A2", "A3"})), Closing)};
        return Document(
            800, Columns(widths, {TeamsAndStatus(c, input.EntryCount), signInOnly, accept, Seeding(c), Partners(c)}),
            true);
    }
    // Beach doubles use the same tables for main draw and qualifying. The Counted test keeps other
    // stage types out, which would otherwise show tables full of zeros.
    if (doublesEvent && rule == TAcceptRule::Beach && Counted(input))
        return Document(800,
                        Columns(widths, {TeamsAndStatus(c, input.EntryCount), signInOnly,
                                         LettersAToF(c, Colspan8Accept), Seeding(c), Partners(c)}),
                        true);
    return Document(800, Columns(widths, {}), true);
}

} // namespace

// Gathers what the documents need from the event and the stage tab. Without a stage the type is 0
// and the count is the number of entries passed in.
TEntrySummaryInput EntrySummaryInput(const TEvent& event, const TStage* stage, QList<const TEntry*> entries)
{
    TEntrySummaryInput input;
    // Only the address is kept, and the entries are plain pointers too, so the event and its
    // entries must outlive the input.
    input.Event = &event;
    input.MatchType = event.MatchType();
    input.EventType = event.FEventType;
    input.StageType = stage ? stage->FStageType : 0;
    input.MaxAge = event.FMaxAge;
    // The count comes from the whole stage list, even when the caller passes fewer entries. It has
    // to be taken before the next line moves the entries away, or the fallback would read an
    // emptied list.
    input.EntryCount = stage ? stage->FStageEntryList->Count() : int(entries.size());
    input.Entries = std::move(entries);
    return input;
}

QString EntrySummaryPro(const TEntrySummaryInput& input)
{
    return ProDocument(input);
}

QString EntrySummaryJuniors(const TEntrySummaryInput& input)
{
    return JuniorsDocument(input);
}

QString EntrySummaryVendra(const TEntrySummaryInput& input)
{
    return VendraDocument(input);
}

QString EntrySummarySeniors(const TEntrySummaryInput& input)
{
    return SeniorsDocument(input);
}

QString EntrySummaryWheelchair(const TEntrySummaryInput& input)
{
    return WheelchairOrBeachDocument(input, TAcceptRule::Wheelchair);
}

QString EntrySummaryBeach(const TEntrySummaryInput& input)
{
    return WheelchairOrBeachDocument(input, TAcceptRule::Beach);
}

// Picks the document by edition number. A missing input or an edition without a case gives an
// empty string, which differs from the page with empty columns that a list without a layout gets.
QString EntrySummaryDocument(int edition, const TEntrySummaryInput* input)
{
    if (!input)
        return QString();
    switch (edition) {
    case 1:
        return EntrySummaryPro(*input);
    case 2:
        return EntrySummaryJuniors(*input);
    case 5:
        return EntrySummaryVendra(*input);
    case 6:
        return EntrySummarySeniors(*input);
    case 7:
        return EntrySummaryWheelchair(*input);
    case 8:
        return EntrySummaryBeach(*input);
    default:
        return QString();
    }
}

// Asks the platform's own test, not the switch above. An edition that test accepts but the switch
// lacks would show an empty summary, so the two must be kept in step.
bool EditionShowsEntrySummary(int edition)
{
    return IsFederationEdition(edition);
}
