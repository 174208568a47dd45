// The entry summary below the roster's stage lists: each edition's document for its main, qualifying and
// other lists, the counting rules that differ between editions, and the panel that follows the lists.
#include "tests/views/roster/RosterFixture.h"

#include "views/roster/EntrySummary.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The expected text is written with LF line ends; the document ends its lines with CR LF.
QString Crlf(const char* text)
{
    // The raw string literals below hold plain LF, so each one becomes exactly one CR LF. Text
    // that already held CR LF would come out with a doubled CR, so pass this function LF text
    // only.
    return QString::fromUtf8(text).replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// Everything from the body on, where the documents of one edition differ.
QString Body(const QString& document)
{
    // The search is for the bare tag, so a body tag with attributes would not be found.
    const qsizetype at = document.indexOf(QLatin1String("<body>"));
    // With no body tag the result is empty, so a comparison with an expected body fails instead of
    // matching some other part of the document.
    return at < 0 ? QString() : document.mid(at);
}

// The text ends with a line end after the closing head tag. That lets the whole expected document
// be formed by plain concatenation with a body constant, which starts at the body tag.
const char* const SeniorsHead = R"(<html>
<head>
    <title>Untitled Page</title>
    <style type="text/css">
    <!--
    body, table, tr, td {
      font: normal 9pt "Segoe UI", sans-serif;
      vertical-align: top;
    }
    table { border-collapse: collapse; margin-bottom: 1px; }
    table caption {
      padding: 0 0 4px 0;
      font-weight: bold;
      text-align: left;
    }
    td, th {
          padding: 0 2px 0 2px;
        }
    th {
      text-align: left;
      background-color: #f6f6f6;
    }
    td.alignc { text-align:center;}
    td.border,
    th.border,
    td.closingborder,
    th.closingborder {
      border-left: 1px solid #e8e9e4;
      border-right: 1px solid #e8e9e4;
      border-top: 1px solid #e8e9e4;
      text-align: center;
    }
    td.closingborder,
    th.closingborder { border-bottom: 1px solid #e8e9e4; }
    td.highlight,
    th.highlight {
      background-color: #fff;
      text-align: center;
    }
    th.highlight { background-color: #f6f6f6; }
    thead th, thead td {
      padding: 2px ;
      font-weight: bold;
      background-color: #fff;
    }
    thead td {
      text-align: center;
    }
    //-->
    </style>
</head>
)";

// Expected body for the eight entries of the first test. The rows give 3 + 2 + 1 = 6, yet Total is
// 8, because the two alternates have no row of their own but still stand in the list. The fourth
// column stays in place, empty, and the text ends without a line end. Indentation and cell widths
// are part of the comparison.
const char* const SeniorsSinglesMainBody = R"(<body>
<table width="600" cellspacing="0" cellpadding="0">
  <tbody>
  <tr>
    <td width="170">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th width="50">Players</th>
              <td width="50">Status</td>
        </thead>
        <tbody>
          <tr>
              <td width="50">DA</td>
              <td width="50" class="border">3</td>
          </tr>
          <tr>
              <td width="50">Q+LL</td>
              <td width="50" class="border">2</td>
          </tr>
          <tr>
              <td width="50">WC</td>
              <td width="50" class="border">1</td>
          </tr>
          <tr>
              <th width="50">Total</th>
              <th width="50" class="closingborder">8</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="150">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Sign In</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Not Req.</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">SIGN-IN</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">3</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Seeded</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Ranked</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Seeded</td>
              <td width="30" class="closingborder">2</td>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
    </td>
  </tr>
  </tbody>
</table>
</body>
</html>)";

// Expected body for five qualifying entries. Entered Qual 2 and Entered Alt 1 come from the accept
// types of the three entries still marked as entered. In the Status table QA takes the acceptance,
// protected ranking and special ranking entries, and with one wild card Total is 4. The entry
// moved to the main draw is shown below that Total as >MD and is not part of it. The sign is
// written as an entity in the HTML.
const char* const SeniorsQualifyingBody = R"(<body>
<table width="600" cellspacing="0" cellpadding="0">
  <tbody>
  <tr>
    <td width="170">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Players</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Entered Qual</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <td width="70">Entered Alt</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Total</td>
              <td width="30" class="border">3</td>
          </tr>
          <tr>
              <td width="70">OSA</td>
              <td width="30" class="closingborder">2</td>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="150">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Sign In</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Not Req.</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <td width="70">SIGN-IN</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">1</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
      <table cellspacing="0" cellpadding="0">
        <caption>Status</caption>
        <tbody>
          <tr>
              <td width="70">QA</td>
              <td width="30" class="border">3</td>
          </tr>
          <tr>
              <td width="70">Qual WC</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">4</th>
          </tr>
          <tr>
              <td width="70">&gt;MD</td>
              <td width="30" class="closingborder">1</td>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Seeded</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Ranked</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <td width="70">Seeded</td>
              <td width="30" class="closingborder">1</td>
          </tr>
        </tbody>
      </table>
    </td>
  </tr>
  </tbody>
</table>
</body>
</html>)";

// Expected body for three teams, with teams counted and not players: two direct acceptances and
// one alternate give Total 3, and a single signed-in team gives SIGN-IN 1. Unlike the singles
// table, this one has a row for alternates. The last column splits the same three teams into 2
// with a partner and 1 without.
const char* const SeniorsDoublesMainBody = R"(<body>
<table width="600" cellspacing="0" cellpadding="0">
  <tbody>
  <tr>
    <td width="170">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th width="50">Teams</th>
              <td width="50">Status</td>
        </thead>
        <tbody>
          <tr>
              <td width="70">DA</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <td width="70">A</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">WC</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">3</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="150">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Sign In</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Not Req.</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <td width="70">SIGN-IN</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">1</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
      <table cellspacing="0" cellpadding="0">
        <thead>
              <th colspan="2">Seeded</th>
        </thead>
        <tbody>
          <tr>
              <td width="70">Ranked</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Seeded</td>
              <td width="30" class="closingborder">0</td>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="140">
      <table cellspacing="0" cellpadding="0">
        <caption>Entries</caption>
        <tbody>
          <tr>
              <td width="70">Partnered</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <td width="70">Non-Partnered</td>
              <td width="30" class="closingborder">1</td>
          </tr>
        </tbody>
      </table>
    </td>
  </tr>
  </tbody>
</table>
</body>
</html>)";

// The body of a document whose columns of these widths are all empty.
QString EmptyColumnsBody(int tableWidth, std::initializer_list<int> widths)
{
    // The table width is passed separately because it need not be the sum of the columns: the
    // professional layout has 140 + 150 + 220 + 140 + 140 = 790 in a table of 800.
    QString body =
        QStringLiteral("<body>\n<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\">\n  <tbody>\n  <tr>\n")
            .arg(tableWidth);
    // An empty column still has its cell with its width, which is how the documents keep their
    // layout when a list has nothing to show there.
    for (int width : widths)
        body += QStringLiteral("    <td width=\"%1\">\n    </td>\n").arg(width);
    // No line end follows the closing html tag, the same as in the full documents.
    body += QStringLiteral("  </tr>\n  </tbody>\n</table>\n</body>\n</html>");
    // The body is put together with LF and converted once at the end, so no piece added above may
    // contain CR LF itself.
    return body.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// Builds entries directly in the model and turns a stage's list into the input of the summary
// functions. A test usually enters players with EnterWith or EnterPair, adjusts the returned entry
// where a rule needs it, then passes ListOf to one edition's function or, through DocumentOf, to
// the function that picks by edition number.
class EntrySummaryTest : public RosterViewTest {
  protected:
    // An entry of a new player with its stage entry's status (a code of the entry-status vocabulary) and
    // sign-in status.
    TEntry* EnterWith(TEvent* event, int stageType, int status, int signedIn = 0, int seed = 0)
    {
        // The counter is raised before use, so the players of a test are named P1, P2 and so on,
        // and no two calls share a name.
        TEntry* entry = Enter(event, StageOf(event, stageType), QStringLiteral("P%1").arg(++FPlayerNumber), seed);
        // The status belongs to the entry's place in one stage, so the same entry can have another
        // status elsewhere. The lookup result is used unchecked, which relies on Enter having just
        // placed the entry in this stage.
        entry->FStageEntries->FindStageType(stageType)->FStatus = status;
        // The sign-in code is kept on the entry itself and not per stage, so it is the same
        // whichever list the entry is counted in.
        entry->FSignedIn = signedIn;
        // Entries count as entered unless a test clears this through the returned pointer, as the
        // seniors qualifying test does for two of its five.
        entry->FEntered = true;
        return entry;
    }
    // A team is one entry with a second player. Status and sign-in are therefore set once per
    // team, and with partner false the second player is left unset, which is what the counters for
    // incomplete teams look at.
    TEntry* EnterPair(TEvent* event, int stageType, int status, int signedIn = 0, bool partner = true)
    {
        TEntry* entry = EnterWith(event, stageType, status, signedIn);
        // EnterWith has already raised the counter, so the partner gets the number of the first
        // player: P7 plays with Partner7.
        if (partner)
            entry->SetPlayer2(AddPlayer(QStringLiteral("Partner%1").arg(FPlayerNumber), QStringLiteral("X")));
        // The caller gets the entry after the partner is set, so both FPlayer1 and FPlayer2 can be
        // given points unless the pair was made without a partner.
        return entry;
    }
    // The player's points in the category of the event's gender and game type, without age limits.
    void GivePoints(TPlayer* player, const TEvent* event, double points, int rank = 0)
    {
        // The category is looked up before one is added, so that both partners of a team, given
        // points by two calls, end up in the same category.
        TRankingCategory* category =
            T->RankingCategories->FindCategory(event->FGender, event->FEventType, 0, 0, 0, 0, nullptr, nullptr);
        if (!category) {
            // Only gender and game type are filled in. The other properties keep their defaults,
            // and these have to agree with the zeros and nulls of the search above for a later
            // call to find this category again.
            category = T->RankingCategories->Add();
            category->FGender = event->FGender;
            category->FGameType = event->FEventType;
        }
        // Each call adds a new ranking entry and does not look for an existing one, so call this
        // once per player and event.
        TRankingEntry* ranking = T->RankingEntries->Add();
        ranking->SetRankingCategory(category);
        ranking->SetPlayer(player);
        ranking->FPoints = points;
        ranking->FRank = rank;
    }
    // The input of the list of the stage: every entry standing in it.
    static TEntrySummaryInput ListOf(const TEvent* event, int stageType)
    {
        // The stage must be one the event was created with, since its list is walked without a
        // check.
        const TStage* stage = StageOf(event, stageType);
        QList<const TEntry*> entries;
        // The entries are taken in the order of the stage's own list, as pointers. They stay part
        // of the event, so the input is meant to be used while the event exists.
        for (const TStageEntry* stageEntry : *stage->FStageEntryList)
            entries << stageEntry->FEntry;
        return EntrySummaryInput(*event, stage, entries);
    }
    static QString DocumentOf(int edition, const TEntrySummaryInput& input)
    {
        // The summary function takes a pointer, because null stands for no list at all. Callers
        // may pass a temporary: it lives until the end of their full expression, and the document
        // is returned as a string.
        return EntrySummaryDocument(edition, &input);
    }
    // GoogleTest creates a new fixture object for each test, so the numbering starts again at P1
    // every time.
    int FPlayerNumber = 0;
};

// Compares the full text, head included, where the later tests look at the body or at fragments. A
// change in the style block, the spacing or the line ends shows up here.
TEST_F(EntrySummaryTest, SeniorsSinglesMainListGivesTheWholeDocument)
{
    TEvent* event = AddEventWithStages("Men's 50", {stMainDraw, stQualifying});
    // This entry and the next have seeds 1 and 2, which gives Seeded 2. The sign-in codes 1, 14
    // and 5 of the three direct acceptances give SIGN-IN 2 and Not Req. 1.
    TEntry* first = EnterWith(event, stMainDraw, escDirectAcceptance, 1, 1);
    EnterWith(event, stMainDraw, escDirectAcceptance, 14, 2);
    EnterWith(event, stMainDraw, escDirectAcceptance, 5);
    // A team coach's sign-in is neither a sign-in nor "not required".
    EnterWith(event, stMainDraw, escQualifier, 13);
    // Together with the qualifier above, this makes 2 in the combined Q+LL row.
    EnterWith(event, stMainDraw, escLuckyLoser);
    EnterWith(event, stMainDraw, escWildCard);
    // Two alternates, so that the total differs from the sum of the rows: 8 entries against 6
    // shown.
    EnterWith(event, stMainDraw, escAlternate);
    EnterWith(event, stMainDraw, escAlternate);
    // Only this player has points, so Ranked is 1 although two entries are seeded. The two rows
    // are counted independently of each other.
    GivePoints(first->FPlayer1, event, 120.5);
    // A qualifying status of a main-list entry is not counted on the main list.
    Place(first, StageOf(event, stQualifying))->FStatus = escQualifyingAcceptance;

    const QString document = EntrySummarySeniors(ListOf(event, stMainDraw));
    EXPECT_EQ(document, Crlf(SeniorsHead) + Crlf(SeniorsSinglesMainBody));
    // Equal counts mean that every LF has its CR, so no bare LF has slipped into the document.
    EXPECT_EQ(document.count(QLatin1String("\n")), document.count(QLatin1String("\r\n")));
    EXPECT_FALSE(document.endsWith(QLatin1String("\r\n")));
    // Edition 6 must lead to the same text as the direct call, which ties the choice by edition
    // number to the seniors function.
    EXPECT_EQ(DocumentOf(6, ListOf(event, stMainDraw)), document);
}

// Covers the two other seniors lists with tables of their own, and then the doubles qualifying
// list, which has none. Only the bodies are compared, since the head is checked in the test above.
TEST_F(EntrySummaryTest, SeniorsQualifyingAndDoublesMainListsGiveTheirTables)
{
    TEvent* singles = AddEventWithStages("Men's 50", {stMainDraw, stQualifying});
    // The accept type decides between Entered Qual and Entered Alt, and the status decides the row
    // in the Status table. The two are set separately here so that a mix-up of them would change
    // the numbers: QA is 3 while Entered Qual is 2.
    EnterWith(singles, stQualifying, escQualifyingAcceptance, 9, 1)->FAcceptType = acQual;
    EnterWith(singles, stQualifying, escProtectedRanking)->FAcceptType = acQual;
    EnterWith(singles, stQualifying, escSpecialRanking)->FAcceptType = acAlternate;
    // A wild card that is not entered is left out of the Entered rows but still counts as Qual WC.
    EnterWith(singles, stQualifying, escWildCard)->FEntered = false;
    // This one is counted only in the >MD row of the Status table, below a Total of 4 that leaves
    // it out.
    EnterWith(singles, stQualifying, escToMainDraw)->FEntered = false;
    EXPECT_EQ(Body(EntrySummarySeniors(ListOf(singles, stQualifying))), Crlf(SeniorsQualifyingBody));

    TEvent* doubles = AddEventWithStages("Men's 50 Doubles", {stMainDraw, stQualifying}, gtDoubles);
    TEntry* ranked = EnterPair(doubles, stMainDraw, escDirectAcceptance, 12);
    EnterPair(doubles, stMainDraw, escDirectAcceptance);
    // A team without its partner is alone, whatever its status.
    EnterPair(doubles, stMainDraw, escAlternate, 0, false);
    // Both partners have points in the doubles category, and the team still adds just 1 to Ranked.
    GivePoints(ranked->FPlayer1, doubles, 10);
    GivePoints(ranked->FPlayer2, doubles, 20);
    EXPECT_EQ(Body(EntrySummarySeniors(ListOf(doubles, stMainDraw))), Crlf(SeniorsDoublesMainBody));
    // The doubles qualifying list shows its columns empty.
    EnterPair(doubles, stQualifying, escQualifyingAcceptance);
    // A team is entered first, so the empty columns come from the kind of list and not from a list
    // without entries.
    EXPECT_EQ(Body(EntrySummarySeniors(ListOf(doubles, stQualifying))), EmptyColumnsBody(600, {170, 150, 140, 140}));
}

// Separates two outcomes that are easily confused: a list without tables still gives a full
// document with empty columns, while a missing list or an edition without a summary gives an empty
// string.
TEST_F(EntrySummaryTest, OtherListsAndEventsShowEmptyColumnsAndNoListAnEmptyDocument)
{
    TEvent* event = AddEventWithStages("Men's 50", {stMainDraw, stLuckyLosers, stAlternates});
    // Each list gets a signed-in entry, so a table that was filled by mistake would show up as a
    // difference.
    EnterWith(event, stLuckyLosers, escLuckyLoser, 1);
    EnterWith(event, stAlternates, escAlternate, 1);
    for (int stageType : {stLuckyLosers, stAlternates})
        EXPECT_EQ(Body(EntrySummarySeniors(ListOf(event, stageType))), EmptyColumnsBody(600, {170, 150, 140, 140}))
            << stageType;
    // Events of any gender and quad events have no seniors summary.
    TEvent* anyGender = AddEventWithStages("Open", {stMainDraw}, gtSingles, gdAnyGender);
    // Both events differ from the men's event above in their gender value, and their main-draw
    // lists hold a signed-in direct acceptance that would be counted otherwise.
    TEvent* quad = AddEventWithStages("Quad", {stMainDraw}, gtSingles, gdQuad);
    for (TEvent* other : {anyGender, quad}) {
        EnterWith(other, stMainDraw, escDirectAcceptance, 1);
        EXPECT_EQ(Body(EntrySummarySeniors(ListOf(other, stMainDraw))), EmptyColumnsBody(600, {170, 150, 140, 140}));
    }
    // Without a list there is no frame either, not even the empty columns.
    EXPECT_TRUE(EntrySummaryDocument(6, nullptr).isEmpty());
    // The general edition has no summary at all.
    EXPECT_TRUE(DocumentOf(0, ListOf(event, stMainDraw)).isEmpty());
    EXPECT_FALSE(EditionShowsEntrySummary(0));
    // The number is streamed into the failure message, since the line alone would not tell which
    // edition of the loop failed.
    for (int edition : {1, 2, 5, 6, 7, 8})
        EXPECT_TRUE(EditionShowsEntrySummary(edition)) << edition;
}

// Checks the singles and doubles main lists of edition 1, which differ in their rows and also in
// what their totals include.
TEST_F(EntrySummaryTest, ProfessionalEditionUsesCaptionsAndItsOwnCounters)
{
    UseEdition(1);
    TEvent* singles = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying});
    // One entry for each of six statuses, all with sign-in code 1. Direct acceptance, protected
    // ranking and junior exempt share the first row, which gives 3. The entry sent to the
    // alternate list has no row but is in the Total: 3 + 1 + 1 + 0 = 5 shown, 6 in all.
    for (int status :
         {escDirectAcceptance, escProtectedRanking, escJuniorExempt, escSpecialExempt, escWildCard, escToAlternateList})
        EnterWith(singles, stMainDraw, status, 1);
    const QString main = EntrySummaryPro(ListOf(singles, stMainDraw));
    // No rules for heading blocks: every table has a caption.
    EXPECT_FALSE(main.contains(QLatin1String("thead")));
    EXPECT_TRUE(main.contains(QLatin1String("<table width=\"800\" cellspacing=\"0\" cellpadding=\"0\">")));
    // The fragment runs on into the empty cells, so it also proves that singles main lists show no
    // sign-in table here, although all six entries have a sign-in code. The spaces right after the
    // opening parenthesis belong to the expected text.
    EXPECT_TRUE(main.contains(Crlf(R"(      <table cellspacing="0" cellpadding="0">
        <caption>Accepted Players</caption>
        <tbody>
          <tr>
              <td width="90">DA+PR+JE+JR</td>
              <td width="30" class="border">3</td>
          </tr>
          <tr>
              <td width="90">SE</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="90">WC</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="90">Q+LL</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <th width="90">Total</th>
              <th width="30" class="closingborder">6</th>
          </tr>
        </tbody>
      </table>
    </td>
    <td width="150">
    </td>
    <td width="220">
    </td>
    <td width="140">
    </td>
    <td width="140">
    </td>)")));

    // Four teams are entered but the expected Total is 3, the sum of the rows. The doubles total
    // does not follow the length of the list as the singles total above does.
    TEvent* doubles = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles);
    EnterPair(doubles, stMainDraw, escDirectAcceptance, 1);
    EnterPair(doubles, stMainDraw, escToAlternateList, 5);
    EnterPair(doubles, stMainDraw, escAlternate, 1);
    // A team with one player has not signed in.
    EnterPair(doubles, stMainDraw, escWildCard, 10, false);
    const QString doublesMain = EntrySummaryPro(ListOf(doubles, stMainDraw));
    EXPECT_TRUE(doublesMain.contains(Crlf(R"(        <caption>Accepted Players</caption>
        <tbody>
          <tr>
              <td width="70">DA</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">WC</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">A</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">3</th>
          </tr>)")));
    // The codes 1, 5 and 1 of the complete teams give SIGN-IN 2 and Not Req. 1. The fourth team
    // has a code as well, but no partner, so the total stays 3.
    EXPECT_TRUE(doublesMain.contains(Crlf(R"(        <caption>Sign In</caption>
        <tbody>
          <tr>
              <td width="70">Not Req.</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">SIGN-IN</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">3</th>
          </tr>)")));
    // In the grid of methods, a letter cell is followed by its count. A place without a letter has
    // both cells present but blank, not 0, which keeps the columns aligned.
    EXPECT_TRUE(doublesMain.contains(Crlf(R"(              <td width="30" class="alignc">Ac</td>
              <td width="30" class="border">0</td>
              <td width="30" class="alignc"></td>
              <td width="30" class="border"></td>)")));
    EXPECT_TRUE(doublesMain.contains(QLatin1String("<td width=\"100\">Ranked PRO/PRO</td>")));
    // A mixed doubles event shows nothing in this edition.
    TEvent* mixed = AddEventWithStages("Mixed", {stMainDraw}, gtDoubles, gdMixed);
    EnterPair(mixed, stMainDraw, escDirectAcceptance, 1);
    // The frame keeps the five columns and the width of 800 of this edition, so only the tables
    // are missing.
    EXPECT_EQ(Body(EntrySummaryPro(ListOf(mixed, stMainDraw))), EmptyColumnsBody(800, {140, 150, 220, 140, 140}));
}

// Uses three qualifying entries with different statuses, rankings and sign-in codes, so that each
// table counts a different selection of the same list.
TEST_F(EntrySummaryTest, ProfessionalQualifyingListCountsRankingsAndMethods)
{
    UseEdition(1);
    TEvent* singles = AddEventWithStages("Women's Singles", {stMainDraw, stQualifying}, gtSingles, gdWomen);
    TEntry* pro = EnterWith(singles, stQualifying, escQualifyingAcceptance, 1);
    // This player has both kinds of ranking and is counted only as Ranked PRO. If the second value
    // counted too, Ranked QVF would be 2 and the total 3.
    pro->FPlayer1->FProRanking1 = 300;
    pro->FPlayer1->FRanking1 = 4;
    TEntry* federation = EnterWith(singles, stQualifying, escProtectedRanking, 8);
    federation->FPlayer1->FRanking1 = 12;
    // Only the statuses of players who are there count their ranking.
    TEntry* absent = EnterWith(singles, stQualifying, escWildCard, 2);
    // The ranking is there but is not counted, because of the wild card status. Without that rule
    // Ranked QVF would be 2.
    absent->FPlayer1->FRanking1 = 3;
    const QString document = EntrySummaryPro(ListOf(singles, stQualifying));
    EXPECT_TRUE(document.contains(Crlf(R"(              <td width="70">Ranked PRO</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Ranked QVF</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="border">2</th>)")));
    // The status table does count the wild card whose ranking was left out above: 2 accepted and 1
    // wild card.
    EXPECT_TRUE(document.contains(Crlf(R"(              <td width="70">QA+PR</td>
              <td width="30" class="border">2</td>
          </tr>
          <tr>
              <td width="70">Qual WC</td>
              <td width="30" class="border">1</td>)")));
    // The codes 1, 8 and 2 fall into three different rows, and Pres/SE remains in the table with
    // 0.
    EXPECT_TRUE(document.contains(Crlf(R"(              <td width="70">SIGN-IN</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Pres Elig</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Pres/SE</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <td width="70">Pres/SE/Q</td>
              <td width="30" class="border">1</td>)")));
    EXPECT_TRUE(document.contains(QLatin1String("<th width=\"80\">Entered Total</th>")));
    // The total row of the grid has four blank heading cells after its label, where no total is
    // shown.
    EXPECT_TRUE(document.contains(Crlf(R"(              <th width="30">Total</th>
              <th width="30"></th>
              <th width="30"></th>
              <th width="30"></th>
              <th width="30"></th>)")));
}

// The layout depends on the event's maximum age: three columns at 12, four at 14. Both the main
// and the qualifying list of the younger event are checked.
TEST_F(EntrySummaryTest, RegionalEditionDropsTheThirdColumnForTheYoungest)
{
    UseEdition(5);
    TEvent* young = AddEventWithStages("Boys 12", {stMainDraw, stQualifying}, gtSingles, gdBoys);
    young->FMaxAge = 12;
    // The entry is seeded on purpose. The word Seeded is then missing because the column is gone,
    // not because there was nothing to count.
    EnterWith(young, stMainDraw, escSpecialExempt, 3, 1);
    EnterWith(young, stQualifying, escQualifyingAcceptance, 2);
    const QString main = EntrySummaryVendra(ListOf(young, stMainDraw));
    // Counts the outer columns only. The line end in the pattern fixes the indentation at exactly
    // four spaces, while the cells of the inner tables are indented further and do not match.
    EXPECT_EQ(main.count(QLatin1String("\r\n    <td width=\"")), 3);
    EXPECT_TRUE(main.contains(QLatin1String("<td width=\"170\">")));
    EXPECT_FALSE(main.contains(QLatin1String("Seeded")));
    EXPECT_TRUE(main.contains(Crlf(R"(              <td width="50">SE</td>
              <td width="50" class="border">1</td>)")));
    // The qualifying list loses its status table and keeps its seeding, which counts main-draw seeds.
    const QString qualifying = EntrySummaryVendra(ListOf(young, stQualifying));
    EXPECT_EQ(qualifying.count(QLatin1String("\r\n    <td width=\"")), 3);
    EXPECT_FALSE(qualifying.contains(QLatin1String("<caption>Status</caption>")));
    EXPECT_TRUE(qualifying.contains(Crlf(R"(              <td width="70">Pres Elig</td>
              <td width="30" class="border">1</td>)")));

    TEvent* older = AddEventWithStages("Boys 14", {stMainDraw}, gtSingles, gdBoys);
    // This age brings back the fourth column, and with it the Ranked and Seeded rows.
    older->FMaxAge = 14;
    TEntry* ranked = EnterWith(older, stMainDraw, escDirectAcceptance, 13, 2);
    // Ranked is 1 through this ranking field of the player alone, with no points given. In the
    // seniors test the same row was reached through GivePoints.
    ranked->FPlayer1->FSeedRankingJunior14 = 7;
    const QString wide = EntrySummaryVendra(ListOf(older, stMainDraw));
    EXPECT_TRUE(wide.contains(QLatin1String("<table width=\"600\"")));
    EXPECT_EQ(wide.count(QLatin1String("\r\n    <td width=\"")), 4);
    EXPECT_TRUE(wide.contains(Crlf(R"(              <td width="70">Ranked</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Seeded</td>
              <td width="30" class="closingborder">1</td>)")));
    // Code 13 counts as a sign-in here, whereas the seniors summary puts it in neither row. The
    // meaning of a code has to be decided per edition.
    EXPECT_TRUE(wide.contains(Crlf(R"(              <td width="70">SIGN-IN</td>
              <td width="30" class="border">1</td>)")));
}

// Checks which statuses the juniors summary gathers under DA, and which stage a qualifying list
// takes its seeds from.
TEST_F(EntrySummaryTest, JuniorsCountTheirDirectStatusesAndUnder16Exempts)
{
    UseEdition(2);
    TEvent* event = AddEventWithStages("Boys' Singles", {stMainDraw, stQualifying}, gtSingles, gdBoys);
    // All four statuses end up in the one DA row, giving 4. Their code 13 gives SIGN-IN 4.
    for (int status : {escDirectAcceptance, escQVRDA, escU16QVRRR, escHostCountryPlace})
        EnterWith(event, stMainDraw, status, 13);
    // Has its own 16E row and is part of the Total of 5. Its code 3 is not counted as SIGN-IN,
    // which stays at 4.
    EnterWith(event, stMainDraw, escUnder16Exempt, 3);
    const QString main = EntrySummaryJuniors(ListOf(event, stMainDraw));
    EXPECT_TRUE(main.contains(Crlf(R"(              <td width="50">DA</td>
              <td width="50" class="border">4</td>
          </tr>
          <tr>
              <td width="50">16E</td>
              <td width="50" class="border">1</td>)")));
    EXPECT_TRUE(main.contains(Crlf(R"(              <th width="70">Sign In</th>
              <td width="30"></td>
        </thead>
        <tbody>
          <tr>
              <td width="70">SIGN-IN</td>
              <td width="30" class="border">4</td>)")));
    EXPECT_TRUE(main.contains(QLatin1String("<th width=\"50\" class=\"closingborder\">5</th>")));
    // A qualifying list's seeds are those of the main draw.
    TEntry* seeded = EnterWith(event, stQualifying, escQualifyingAcceptance);
    // The entry now stands in both stages: unseeded in qualifying, seeded 3 in the main draw.
    Place(seeded, StageOf(event, stMainDraw), 3);
    // This entry is seeded 2 in the qualifying stage only. The expected count is 1, so the seeds
    // of the two stages are not added together.
    EnterWith(event, stQualifying, escQualifyingAcceptance, 0, 2);
    EXPECT_TRUE(
        EntrySummaryJuniors(ListOf(event, stQualifying)).contains(Crlf(R"(              <td width="70">Seeded</td>
              <td width="30" class="closingborder">1</td>)")));
}

// Runs the same three entries through editions 7 and 8, which share these tables, and then looks
// at the doubles layout of edition 8.
TEST_F(EntrySummaryTest, WheelchairAndBeachLeavePhoneAndEmailOutOfSignIn)
{
    for (int edition : {7, 8}) {
        UseEdition(edition);
        TEvent* event = AddEventWithStages(QStringLiteral("Singles %1").arg(edition), {stMainDraw});
        // Of the codes 14, 10 and 6, one counts as SIGN-IN and one as Confirmed. The remaining one
        // is in neither row, and the total of 2 leaves it out too.
        EnterWith(event, stMainDraw, escDirectAcceptance, 14);
        EnterWith(event, stMainDraw, escDirectAcceptance, 10);
        EnterWith(event, stMainDraw, escWildCard, 6);
        // The document is requested by edition number, so one loop body serves both editions.
        const QString document = DocumentOf(edition, ListOf(event, stMainDraw));
        EXPECT_TRUE(document.contains(Crlf(R"(              <td width="70">SIGN-IN</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <td width="70">Confirmed</td>
              <td width="30" class="border">1</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">2</th>)")))
            << edition;
        EXPECT_TRUE(document.contains(Crlf(R"(              <th colspan="2">Accept Method</th>
        </thead>
        <tbody>
          <tr>
              <td width="20" class="alignc">A</td>)")))
            << edition;
        EXPECT_TRUE(document.contains(QLatin1String("<td width=\"200\">"))) << edition;
        // Ends this round's edition before UseEdition sets the next one, in the loop or right
        // after it.
        FEdition.reset();
    }
    // The beach edition's doubles lists show the letter grid under the wide heading, with partners.
    UseEdition(8);
    TEvent* doubles = AddEventWithStages("Beach Doubles", {stMainDraw, stQualifying}, gtDoubles);
    // The status has no row in the teams table, which is the case the last check needs: WC is 0
    // and the total is still 1.
    EnterPair(doubles, stQualifying, escQualifyingAcceptance, 1);
    const QString qualifying = EntrySummaryBeach(ListOf(doubles, stQualifying));
    EXPECT_TRUE(qualifying.contains(QLatin1String("<th colspan=\"8\">Accept Method</th>")));
    EXPECT_TRUE(qualifying.contains(QLatin1String("<caption>Entries</caption>")));
    // The teams' total counts the list's one team, as its tab does, though it has none of the statuses above.
    EXPECT_TRUE(qualifying.contains(Crlf(R"(              <td width="70">WC</td>
              <td width="30" class="border">0</td>
          </tr>
          <tr>
              <th width="70">Total</th>
              <th width="30" class="closingborder">1</th>)")))
        << qualifying.toStdString();
}

// The summaries consist of counts and fixed labels. Names contain markup here, so one that got in
// could also change the structure of the HTML.
TEST_F(EntrySummaryTest, NoNameReachesTheSummary)
{
    TEvent* event = AddEventWithStages("<Secret Event>", {stMainDraw});
    TEntry* entry = EnterWith(event, stMainDraw, escDirectAcceptance, 1);
    entry->FPlayer1->FName = QStringLiteral("<b>Smith</b>");
    for (int edition : {1, 2, 5, 6, 7, 8}) {
        // The search is for the plain word inside the tags, so a name would be found whether or
        // not its markup had been escaped.
        const QString document = DocumentOf(edition, ListOf(event, stMainDraw));
        EXPECT_FALSE(document.contains(QLatin1String("Smith"))) << edition;
        EXPECT_FALSE(document.contains(QLatin1String("Secret"))) << edition;
    }
}

// ---- The panel ----

TEST_F(EntrySummaryTest, PanelSitsUnderTheListsAndFollowsTabsAndRefills)
{
    // The edition is set before the roster is shown, because the panel's presence and its document
    // both depend on it.
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's 50", {stMainDraw, stQualifying});
    EnterWith(event, stMainDraw, escDirectAcceptance, 1);
    EnterWith(event, stMainDraw, escDirectAcceptance, 1);
    EnterWith(event, stQualifying, escToMainDraw);
    // The host needs a real size and must be shown first: a widget reports itself visible only if
    // its parents are shown, and the position check below needs a finished layout.
    Host->PageHost()->resize(900, 600);
    Host->PageHost()->show();
    ShowRosterOf(event);
    QTextBrowser* panel = Roster().HTMLViewer2();
    // An assertion that stops the test, since every later step uses the pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), "HTMLViewer2");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->height(), 108);
    // With this off, the text browser does not load the target of a link itself.
    EXPECT_FALSE(panel->openLinks());
    const QWidget* lists = Roster().pgEntries();
    // Both points are converted to the coordinates of the common parent, because the panel and the
    // lists each have their own. The panel's top edge must not be above the lists' bottom edge.
    EXPECT_GE(panel->mapTo(Roster().PageControl4(), QPoint(0, 0)).y(),
              lists->mapTo(Roster().PageControl4(), QPoint(0, lists->height())).y());
    EXPECT_TRUE(panel->toPlainText().contains(QLatin1String("Players")));
    // Qt's plain text may separate table cells by a line end or by a tab, so both forms are
    // accepted. The number 2 stands for the two direct acceptances entered above.
    EXPECT_TRUE(panel->toPlainText().contains(QLatin1String("DA\n2")) ||
                panel->toPlainText().contains(QLatin1String("DA\t2")))
        << panel->toPlainText().toStdString();

    // The viewer lays the four columns out side by side, in one row.
    QTextTable* outer = nullptr;
    // Only the direct children of the root frame are visited, so the nested tables are not
    // mistaken for the outer one. The cast gives null for a frame that is not a table, and outer
    // is then null after the loop, which the assertion below catches.
    for (QTextFrame* frame : panel->document()->rootFrame()->childFrames())
        if ((outer = qobject_cast<QTextTable*>(frame)))
            break;
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 4);

    // The tab to the qualifying list shows its tables; a refill counts the entries added since.
    Roster().TabSetEntries()->setCurrentIndex(1);
    // This label belongs to the qualifying tables and does not occur in the singles main list, so
    // finding it proves that the panel followed the tab.
    EXPECT_TRUE(panel->toPlainText().contains(QLatin1String("Qual WC")));
    // Entering a player changes only the model. The refresh that follows is what brings the new
    // count into the panel.
    EnterWith(event, stQualifying, escWildCard);
    Roster().RefreshStageEntryLists();
    EXPECT_TRUE(panel->toPlainText().contains(QLatin1String("Qual WC\n1")) ||
                panel->toPlainText().contains(QLatin1String("Qual WC\t1")))
        << panel->toPlainText().toStdString();

    // Closing empties it.
    Views->TournamentClosing();
    // The counts of a closed tournament must not stay on screen.
    EXPECT_TRUE(panel->toPlainText().isEmpty());
}

// The players' total counts every entry of the list, as the list's tab does, whether or not an entry has
// one of the statuses counted above it yet.
TEST_F(EntrySummaryTest, PanelTotalIsTheCountTheTabShows)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's 50", {stMainDraw, stQualifying});
    // These three entries have no status that the table lists, so they appear in the total only:
    // DA is 1 and Total is 4.
    for (int i = 0; i < 3; ++i)
        EnterWith(event, stMainDraw, escNone);
    EnterWith(event, stMainDraw, escDirectAcceptance);
    Host->PageHost()->resize(900, 600);
    Host->PageHost()->show();
    ShowRosterOf(event);
    QTextBrowser* panel = Roster().HTMLViewer2();
    ASSERT_NE(panel, nullptr);
    // Stops the test if another tab is selected, because the panel would then describe a list
    // other than the one whose tab text is compared.
    ASSERT_EQ(Roster().TabSetEntries()->currentIndex(), 0);
    EXPECT_EQ(Roster().TabSetEntries()->tabText(0), QStringLiteral("Main Draw - 4"));
    const QString text = panel->toPlainText();
    EXPECT_TRUE(text.contains(QLatin1String("DA\n1")) || text.contains(QLatin1String("DA\t1"))) << text.toStdString();
    // The Sign In table has a Total of its own, but nobody has signed in here, so a 4 can only
    // come from the players' table.
    EXPECT_TRUE(text.contains(QLatin1String("Total\n4")) || text.contains(QLatin1String("Total\t4")))
        << text.toStdString();
}

TEST_F(EntrySummaryTest, PanelIsHiddenInTheGeneralEdition)
{
    // Declared before the host and the views, so they are created under edition 0. Locals are
    // destroyed in reverse order, so the views are also gone before this object ends.
    ScopedEdition general(0);
    // This test uses a host and views of its own, built after the edition was set, instead of the
    // fixture's.
    TStandaloneViewHost host;
    TMainViews views(host);
    host.PageHost()->show();
    host.ShowView(viRoster);
    QTextBrowser* panel = views.RosterView().HTMLViewer2();
    // The panel object must exist in this edition too; it is hidden, not left out, so code that
    // uses the pointer works in either case.
    ASSERT_NE(panel, nullptr);
    // The host was shown and the roster selected beforehand. Otherwise the panel would be reported
    // as invisible merely because its parents were.
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
