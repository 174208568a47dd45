// Every code set's display texts, as the vocabulary lists them, and the codes between them that have none.
#include "model/core/EnumTexts.h"
#include "model/core/Tournament.h"

#include "platform/system/Edition.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Checks code-to-text routines against tables of expected texts. The plain sets share one table of
// CodeSet entries, which a single test walks with listed and unlisted codes. Texts that depend on
// edition, organisation, penalty step or open tournament have tests of their own, which work out
// the expected text by rule and mostly pin a few results as literals. The edition is program-wide
// state, so tests set it through a ScopedEdition before calling a routine whose text depends on
// it.
struct CodeSet {
    // Used for more than the failure trace: Unlisted picks the fallback text by this name, so it
    // must match the spelling there.
    const char* name;
    // Takes a plain int so that codes outside an enumeration can be passed too. A routine that
    // needs an organisation as well does not fit here and has its own test.
    QString (*routine)(int);
    // A code listed with an empty QString expects the same as one left out, because Qt treats null
    // and empty strings as equal. The exceptions are sets with a fallback text, where leaving the
    // code out would expect that fallback.
    std::vector<std::pair<int, QString>> texts;
};

// Texts in the general edition.
const std::vector<CodeSet>& CodeSets()
{
    // Built once, on the first call, and shared after that. It holds only expected literals and
    // function addresses, so the edition in force at that moment does not affect it; the routines
    // run later, under the edition the test sets.
    static const std::vector<CodeSet> sets = {
        {"SportName",
         SportName,
         {{0, "Tennis"},
          {1, "Squash"},
          {2, "Badminton"},
          {3, "Table Tennis"},
          {4, "Volleybal"},
          {5, "Soccer"},
          {6, "Hockey"},
          {7, "BasketBall"},
          {8, "HandBall"},
          {9, "KorfBall"},
          {10, "Speedminton"},
          {11, "Darts"},
          {12, "Racketlon"},
          {13, "Judo"},
          {15, "Padel"},
          {16, "Pickleball"},
          {17, "Bowls"}}},
        {"MatchTypeCode",
         MatchTypeCode,
         {{1, "MS"},
          {2, "WS"},
          {3, "MD"},
          {4, "WD"},
          {5, "XD"},
          {7, "QS"},
          {11, "BS"},
          {12, "GS"},
          {13, "BD"},
          {14, "GD"},
          {17, "QD"},
          {101, "S"},
          {102, "D"},
          {103, "T"}}},
        {"DrawTypeName",
         DrawTypeName,
         {{0, "<None>"},
          {1, "Elimination"},
          {2, "Round Robin"},
          {3, "Monrad"},
          {4, "Round Robin - Home and Away"},
          {5, "Compass"},
          {6, "Qualifying Draw"},
          {7, "Matchplay"},
          {8, "Round Robin - 3 Times"},
          {9, "Round Robin - 4 Times"},
          {10, "Continuous Feed-in"},
          {11, "AMT"},
          {12, "Round Robin - 5 Times"},
          {13, "Round Robin - 6 Times"},
          {14, "Ranking System 16/5"},
          {15, "Progressive Knockout"},
          {17, "Swiss Ladder"},
          {18, "Double Elimination"}}},
        {"OOPLineTypeText",
         OOPLineTypeText,
         {{0, "Followed by"},
          {1, "Starting at %s"},
          {2, "Not Before %s"},
          {3, "After Rest, Time TBA"},
          {4, "After Rest, Not Before %s"},
          {5, "Court and Time TBA"},
          {6, "Not before %s, Court TBA"},
          {7, "After rest, NB %s, Court TBA"},
          {8, "After rest, Court & Time TBA"},
          {9, "Time TBA"},
          {10, "After 10 min"},
          {11, "After 15 min"},
          {12, "After 20 min"},
          {13, "After 30 min"},
          {14, "After 45 min"}}},
        {"CurrencyCode",
         CurrencyCode,
         {{1, "EUR"},  {2, "USD"},  {3, "CAD"},  {4, "AUD"},  {5, "NZD"},  {6, "GBP"},  {7, "CHF"},  {8, "CZK"},
          {9, "DKK"},  {10, "HKD"}, {11, "HUF"}, {12, "ILS"}, {13, "JPY"}, {14, "MXN"}, {15, "NOK"}, {16, "PLN"},
          {17, "SEK"}, {18, "SGD"}, {19, "ZAR"}, {20, "BRL"}, {21, "MYR"}, {22, "PHP"}, {23, "TWD"}, {24, "THB"},
          {25, "TRY"}, {26, "INR"}, {27, "KWN"}, {28, "MAD"}, {29, "LBP"}, {30, "RUB"}, {31, "HNL"}, {32, "HRK"}}},
        {"PaymentMethodName", PaymentMethodName, {{1, "Cash"},
                                                  {2, "Online"},
                                                  {3, "CreditCard"},
                                                  {4, "Bank"},
                                                  {5, "Incasso CLIEOP (oud)"},
                                                  {6, "Paypal"},
                                                  {7, "Active"},
                                                  {8, "NuPay"},
                                                  {9, "Cheque"},
                                                  {10, "iDeal"},
                                                  {12, "Incasso SEPA"},
                                                  {13, "GMO"},
                                                  {14, "MTC"},
                                                  {16, "iDeal2"},
                                                  {17, "Stripe"},
                                                  {18, "PayEx"},
                                                  {19, "CyberSource"},
                                                  {20, "Paytrail"},
                                                  {21, "MakeCommerce"},
                                                  {22, "Quickpay"},
                                                  {23, "PayDollar"},
                                                  {1000, "Admin"}}},
        {"EntryStatusName",
         EntryStatusName,
         {{0, "<None>"},
          {1, "Wild Card"},
          {2, "Lucky Loser"},
          {3, "Qualifier"},
          {4, "Direct Acceptance"},
          {5, "Qualifying Acceptance"},
          {6, ">MD"},
          {7, "Disqualified"},
          {8, "Junior Reserved"},
          {9, QString()},
          {10, "Junior Regional Reserved"},
          {21, "Protected Ranking"},
          {22, "Special Ranking"},
          {23, "Special Exempt"},
          {24, "Junior Exempt"},
          {25, "Alternate"},
          {26, ">Alternate List"},
          {27, ">Withdrew"},
          {28, ">Medical"},
          {29, ">Qualifying List"},
          {30, "Under 16 Exempt"},
          {31, "Host Country Place"},
          {32, "NOC Universality Place"},
          {33, "Feed Up"},
          {34, "Junior Grand Slam Exempt"},
          {35, "QVR DA"},
          {36, "16U QVR RR"},
          {104, "Promoted to main draw"},
          {105, "Substitution"},
          {106, "Promoted from reserves"},
          {107, "Promoted from qualifying"},
          {108, "Did not show"},
          {109, "Withdrawn"},
          {110, "Forced Withdrawal"},
          {111, "Seed Withdrawal Move"}}},
        {"EntryStatusCode",
         EntryStatusCode,
         {{0, QString()}, {1, "WC"},    {2, "LL"},    {3, "Q"},     {4, "DA"},    {5, "QA"},     {6, ">MD"},
          {7, "DSQ"},     {8, "JR"},    {9, "IR"},    {10, "JRR"},  {21, "PR"},   {22, "SR"},    {23, "SE"},
          {24, "JE"},     {25, "A"},    {26, ">Alt"}, {27, ">W/D"}, {28, ">Med"}, {29, ">Qual"}, {30, "16E"},
          {31, "HP"},     {32, "NP"},   {33, "FU"},   {34, "JGSE"}, {35, "QVR"},  {36, "16R"},   {104, "PMD"},
          {105, "SUB"},   {106, "PFR"}, {107, "PFQ"}, {108, "DNS"}, {109, "WDN"}, {110, "FWDN"}, {111, "SWM"}}},
        {"LateWithdrawalReasonName",
         LateWithdrawalReasonName,
         {{1, "No Reason"},
          {2, "Valid OSM received"},
          {3, "On-site medical issued - current tournament"},
          {4, "NOT-valid OSM received"},
          {5, "Playing previous week’s event"},
          {6, "No SE Available"},
          {7, "Released by QVF - add Notes"},
          {8, "Other reason - add Notes"},
          {9, "Player late for Sign-in"}}},
        {"LateWithdrawalReasonCode",
         LateWithdrawalReasonCode,
         {{1, "No Reason Given"},
          {2, "OSM"},
          {3, "OSM"},
          {4, "NOT-valid OSM"},
          {5, "PPWE"},
          {6, "No SE"},
          {7, "Released by QVF"},
          {8, "Other"},
          {9, "Late for Sign-in"}}},
        {"WithdrawalNotificationName",
         WithdrawalNotificationName,
         {{1, "QVF withdrawal form received"},
          {2, "Other notification from QVF"},
          {3, "Withdrawal via QVFID"},
          {4, "Player on site"},
          {5, "Other (unusual circum.) - add Notes"},
          {6, "Signed-in but no-show for first match"},
          {7, "Unofficial communication only (Telephone/Email)"},
          {8, "Only medical certificate received"},
          {9, "Unsuccessfully pres elig into Main Draw"},
          {10, "No contact from player"},
          {11, "Online Withdrawal"},
          {12, "Unsuccessfully preserved Eligibility"},
          {13, "QVFID online withdrawal from Main"},
          {14, "QVFID online withdrawal from Qual"},
          {51, "Email"},
          {52, "Face to face"},
          {53, "Telephone"},
          {54, "None"},
          {55, "Other"}}},
        {"WithdrawalNotificationCode",
         WithdrawalNotificationCode,
         {{1, "WD Form"},
          {2, "QVF"},
          {3, "QVFID"},
          {4, "Player on site"},
          {5, "Other"},
          {6, "Q No Appearance"},
          {7, "Unofficial WD"},
          {8, "Medical only"},
          {9, "MD Ineligibility"},
          {10, "No contact"},
          {11, "Online Withdrawal"},
          {12, "Unsucc. Pr.E."},
          {13, "QVFID online withdrawal from Main"},
          {14, "QVFID online withdrawal from Qual"},
          {51, QString()},
          {52, QString()},
          {53, QString()},
          {54, QString()},
          {55, QString()}}},
        {"GameTypeName", GameTypeName, {{0, "<None>"}, {1, "Singles"}, {2, "Doubles"}}},
        {"StageTypeName",
         StageTypeName,
         {{1, "Main Draw"},
          {2, "Qualifying"},
          {3, "Lucky Losers"},
          {4, "Pre-Qualifying"},
          {5, "Consolation"},
          {6, "Q-Consolation"},
          {7, "Second Draw"},
          {8, "Playoff"},
          {10, "Group Stage"},
          {99, "Extra"},
          {9998, "Alternates"},
          {9999, "Exclude"}}},
        {"DrawFormatTypeName",
         DrawFormatTypeName,
         {{0, "Elimination"},
          {1, "Round Robin + playoff"},
          {2, "Monrad"},
          {3, "Round Robin"},
          {4, "Round Robin + all positions"},
          {6, "Round Robin - Home and Away"},
          {7, "Round Robin - 3 Times"},
          {9, "Qualifying Draw"},
          {10, "Compass"},
          {11, "Round Robin + compass"},
          {12, "RR + Playoff(2 per group)"}}},
        {"ConsolationTypeName",
         ConsolationTypeName,
         {{1, "First Round"},
          {2, "First Match"},
          {3, "Full Feed-In"},
          {4, "Custom"},
          {5, "Triple Plate"},
          {6, "Repechage (Semi finalist)"},
          {7, "Repechage (All rounds)"}}},
        {"MatchSelectionName",
         MatchSelectionName,
         {{0, "All matches"},
          {1, "Skip playing prev week"},
          {2, "Playing prev week"},
          {3, "Top half"},
          {4, "Bottom half"},
          {5, "Skip matches with links"},
          {6, "Only matches with links"}}},
        {"TournamentGradeName",
         TournamentGradeName,
         {{22, "Grade 1"},
          {23, "Grade 2"},
          {24, "Grade 3"},
          {25, "Grade 4"},
          {26, "Grade 5"},
          {27, "Grade A"},
          {28, "Grade B"},
          {29, "Grade B1"},
          {30, "Grade B2"},
          {31, "Grade B3"}}},
        {"SignedInStatusName",
         SignedInStatusName,
         {{1, "Signed-in"},
          {2, "Pres Elig"},
          {3, "Apply SE"},
          {4, "MDO"},
          {5, "Not Req."},
          {6, "Confirmed"},
          {7, "Pres/SE"},
          {8, "Pres/SE/Q"},
          {9, "Online"},
          {10, "Phone"},
          {11, "SupRef"},
          {12, "Email"},
          {13, "TmCoach"},
          {14, "Phone+Email"}}},
        {"EntryMethodName", EntryMethodName, {{0, "Manual"}, {1, "Internet"}}},
        {"ParaClassStatusCode", ParaClassStatusCode, {{1, "N"}, {2, "R"}, {3, "C"}}},
        {"CodeViolationOffenceName",
         CodeViolationOffenceName,
         {{1, "Unreasonable delay"},
          {2, "Audible obscenity"},
          {3, "Visible obscenity"},
          {4, "Ball abuse"},
          {5, "Racket abuse"},
          {6, "Verbal abuse"},
          {7, "Physical abuse"},
          {8, "Coaching & coaches"},
          {9, "Best efforts"},
          {10, "Unsportsmanlike conduct"},
          {11, "Post match"},
          {21, "Dress and Equipment"},
          {22, "Late Withdrawal"},
          {23, "Entering two tournaments concurrently"},
          {24, "Punctuality"},
          {26, "Conduct Unbecoming"},
          {27, "Abuse of racquets or equipment"},
          {28, "Leaving the Court"},
          {29, "Failure to complete a match"},
          {30, "Spectator Interference"},
          {31, "Time Violation"},
          {32, "Ceremonies"},
          {33, "Media Conference"},
          {34, "Punctuality 10 min"},
          {35, "Punctuality 15 min"},
          {36, "Unpaid Entry fee"},
          {37, "Hotel bill"},
          {38, "Stringing bill"},
          {39, "Playing another event"},
          {40, "Other"},
          {41, "Partisan crowd"},
          {42, "Default"},
          {43, "Leaving the Tournament"},
          {44, "Not paid"},
          {49, "Late Withdrawal (Before the draw)"},
          {50, "Late Withdrawal (After the draw)"}}},
        {"CodeViolationOffenceCode",
         CodeViolationOffenceCode,
         {{1, "Del"},      {2, "AOb"},          {3, "VOb"},          {4, "BA"},       {5, "RA"},       {6, "VA"},
          {7, "PhA"},      {8, "CC"},           {9, "BE"},           {10, "UnC"},     {11, "Pm"},      {21, "D&E"},
          {22, "Late WD"}, {23, "Concurrency"}, {24, "Punctuality"}, {25, "NS"},      {26, "CU"},      {27, "REA"},
          {28, "LC"},      {29, "FCM"},         {30, "SI"},          {31, "TV"},      {32, "CER"},     {33, "MC"},
          {34, "PUN10"},   {35, "PUN15"},       {36, "EFNP"},        {37, "HB"},      {38, "STR"},     {39, "PAE"},
          {40, "OTH"},     {41, "PC"},          {42, "D"},           {43, "LT"},      {44, "PAY"},     {45, "NSEF"},
          {48, "SM"},      {49, "LWB"},         {50, "LWA"},         {51, "ILC"},     {101, "WQ12QS"}, {102, "WQ57QS"},
          {103, "ZQ12AS"}, {104, "ZQ57AS"},     {105, "WM12QS"},     {106, "WM57QS"}, {107, "WM12S"},  {108, "WM57S"},
          {109, "ZM12S"},  {110, "ZM57S"},      {111, "WQ12S"},      {112, "WQ57S"},  {113, "PFLWMD"}, {114, "PFLWQD"},
          {121, "LWFD"},   {122, "LWQSD"},      {123, "LWSD"},       {131, "DM12S"},  {132, "DM57S"},  {133, "LWDSD"},
          {134, "LWDD"},   {135, "DM12DS"},     {136, "DM57DS"},     {151, "WDB"},    {152, "WDD"},    {153, "WDF"}}},
        {"CodeViolationPenaltyName",
         CodeViolationPenaltyName,
         {{1, "WARNING"},
          {2, "POINT"},
          {3, "GAME"},
          {4, "DEFAULT"},
          {5, "CODE VIOLATION"},
          {6, "POINT PENALTY"},
          {7, "MATCH DEFAULT"},
          {8, "OFF COURT"},
          {9, "IMMEDIATE DEFAULT"},
          {12, "SOFT WARNING"}}},
        {"ScoreStatusName", ScoreStatusName, {{1, "w.o."},          {2, "Ret."},
                                              {3, "Dis."},          {4, "No Match"},
                                              {5, "Penalties"},     {6, "Walkover(onacceptabel)"},
                                              {7, "Abandoned"},     {8, "Def."},
                                              {9, "Not Played"},    {10, "Def. Misconduct"},
                                              {11, "Def. Other"},   {12, "Withdrawal"},
                                              {13, "No Show"},      {14, "Extra Time"},
                                              {15, "w.o. Medical"}, {16, "ResY"},
                                              {17, "ResN"},         {18, "DisY"},
                                              {19, "DisN"},         {21, "Promoted"}}},
        {"OfficialBadgeName",
         OfficialBadgeName,
         {{1, "Gold"},
          {2, "Silver"},
          {3, "Bronze"},
          {4, "White"},
          {5, "Green"},
          {6, "National"},
          {7, "International"},
          {101, "TA Level A"},
          {102, "TA Level B"},
          {103, "TA Level C"}}},
        {"OfficialFunctionName",
         OfficialFunctionName,
         {{1, "Referee"},
          {2, "QVF Supervisor"},
          {3, "Qualifying Supervisor"},
          {4, "Assistant Referee"},
          {5, "Qualifying Referee"},
          {6, "Assistant Qualifying Referee"},
          {7, "End-of-Week Referee"},
          {8, "Review Official"},
          {9, "Chief Umpire"},
          {10, "Chair Umpire"},
          {11, "Court Supervisor"},
          {12, "Linesperson"},
          {13, "Physiotherapist"},
          {14, "Doctor"}}},
        {"MessageStatusName",
         MessageStatusName,
         {{0, "Not sent"},
          {1, "Sent per e-mail"},
          {2, "Waiting for confirmation"},
          {3, "Sent per SMS"},
          {100, "Confirmed"}}},
        {"GenderName",
         GenderName,
         {{0, "<None>"},
          {1, "Men"},
          {2, "Women"},
          {3, "Mixed"},
          {4, "Boys"},
          {5, "Girls"},
          {6, "Any Gender"},
          {7, "Quad"}}},
        {"GenderCode", GenderCode, {{1, "M"}, {2, "F"}}},
        {"WithdrawalTypeName", WithdrawalTypeName, {{1, "Withdrawal"}, {2, "Retirement"}}},
        {"WithdrawalTypeCode", WithdrawalTypeCode, {{1, "W/D"}, {2, "Ret."}}},
        {"EntryOffenceName",
         EntryOffenceName,
         {{1, "Late withdrawal - before Q sign-in deadline"},
          {2, "Late withdrawal - PUN 15"},
          {3, "Late withdrawal - after Q sign-in, bef. 1st match"},
          {4, "No-Show"},
          {5, "Doubles"},
          {6, "No-Show Entry Fee"},
          {8, "Late withdrawal"},
          {9, "Late withdrawal - One tournament"},
          {51, "Before event (after withdrawal deadline)"},
          {52, "During event (after 2pm day before)"},
          {53, "Failing to appear without withdrawing"}}},
    };
    // Returned by reference to the static table, so callers may keep pointers and iterators into
    // it.
    return sets;
}

// What a code that a set does not list gives.
QString Unlisted(const std::string& set)
{
    // Stage types answer an unknown code with a star instead of nothing: 9 is not listed and gives
    // "*", while its neighbour 10 gives "Group Stage".
    if (set == "StageTypeName")
        return QStringLiteral("*");
    // The currency list runs from 1 to 32, so 0, 33 and negative codes all expect "Other".
    if (set == "CurrencyCode")
        return QStringLiteral("Other");
    // The remaining sets stay silent for a code they do not know, so a caller sees an empty text
    // and no error.
    return QString();
}

TEST(EnumTexts, EveryCodeSetGivesItsTextsAndNothingForOtherCodes)
{
    // The tables hold the general edition's wording. Under edition 5, for instance, the withdrawal
    // texts say VD where the table says QVF, and the comparison would fail.
    ScopedEdition edition(0);
    std::vector<int> probes;
    // Every code from -2 to 1001 is tried, 1004 in all, so that gaps inside a set are tested as
    // well as its ends. The range reaches past 1000, the highest payment method.
    for (int code = -2; code <= 1001; ++code)
        probes.push_back(code);
    // Stage types also use 9998 and 9999. These two and their direct neighbours are added singly,
    // which spares a walk through the thousands between.
    probes.insert(probes.end(), {9997, 9998, 9999, 10000});

    for (const CodeSet& set : CodeSets()) {
        SCOPED_TRACE(set.name);
        std::map<int, QString> listed;
        // emplace leaves the first entry in place and returns false for a repeated code. Without
        // this check a code typed twice in the table would silently lose its second text.
        for (const auto& [code, text] : set.texts)
            EXPECT_TRUE(listed.emplace(code, text).second) << "listed twice: " << code;
        for (int code : probes) {
            const auto it = listed.find(code);
            // Both directions are covered here: a listed code must give its text, and an unlisted
            // one must give the set's fallback, so a text added to a routine but not to the table
            // fails as well.
            EXPECT_EQ(set.routine(code), it == listed.end() ? Unlisted(set.name) : it->second) << code;
        }
    }
}

TEST(EnumTexts, DeclaredEnumerationsWithTexts)
{
    const std::pair<TEventStatus, const char*> events[] = {{esNoRoster, "No entries"},
                                                           {esNoDraws, "No draws"},
                                                           {esNoPlayersInDraw, "No players in draw"},
                                                           {esNoSchedule, "Not scheduled"},
                                                           {esPartialSchedule, "Partially scheduled"},
                                                           {esScheduled, "Scheduled"},
                                                           {esFinished, "Finished"}};
    // The code goes into the message because the texts alone do not show which status was asked
    // for.
    for (const auto& [status, text] : events)
        EXPECT_EQ(EventStatusText(status), QString::fromUtf8(text)) << status;

    // The first member is an int, not the enumeration, so that 7 and -1 can be passed as well.
    // Both expect -1, the answer for a status without a picture. The picture numbers do not follow
    // the order of the statuses, so they cannot be computed from them.
    const std::pair<int, int> pictures[] = {{esNoRoster, 118},       {esNoDraws, 114},   {esNoPlayersInDraw, 120},
                                            {esNoSchedule, 116},     {esPartialSchedule, 115}, {esScheduled, 117},
                                            {esFinished, 119},       {7, -1},            {-1, -1}};
    for (const auto& [status, picture] : pictures)
        EXPECT_EQ(EventStatusImageIndex(status), picture) << status;

    // A lost first match has an empty name, so a caller that shows this text shows nothing for it.
    const std::pair<TFirstMatchStatus, const char*> first[] = {{fmNoDrawMade, "No draw made"},
                                                               {fmNotInDraw, "Not in draw"},
                                                               {fmNotScheduled, "Not scheduled"},
                                                               {fmScheduled, "Scheduled"},
                                                               {fmLost, ""}};
    for (const auto& [status, text] : first)
        EXPECT_EQ(FirstMatchStatusName(status), QString::fromUtf8(text)) << status;
}

TEST(EnumTexts, CourtSurfacesFollowTheOrganisation)
{
    // Keyed by organisation; a surface's number is its position in the row plus one. The order is
    // therefore part of the expectation: inserting a name in the middle would renumber those after
    // it. The same number means different things elsewhere: 1 is Hardcourt for organisation 31 and
    // Gravel for 1.
    const std::map<int, std::vector<const char*>> rows = {
        {31, {"Hardcourt", "Clay", "Syn Grass", "Grass"}},
        {1, {"Gravel", "Hardcourt", "Kunstgras", "Roodzand Kunstgras", "Padelbaan", "Tenniskidsbaan", "Beachveld"}},
        {104, {"Gravel", "Hardcourt", "Kunstgras", "Roodzand Kunstgras", "Padelbaan", "Tenniskidsbaan", "Beachveld"}},
        {41,
         {"Acryllic", "Artificial Clay", "Artificial Grass", "Asphalt", "Carpet", "Clay", "Concrete", "Grass",
          "Other"}},
        {131, {"Clay", "Hard", "Indoor Clay", "Indoor Hard", "Carpet"}},
    };
    // Organisations without a row are walked too, and must give no surfaces at all. The range
    // starts at -1 and ends beyond 131, the highest organisation that has a row.
    for (int org = -1; org <= 146; ++org) {
        const auto row = rows.find(org);
        // The longest row has nine names, so 10 lies past the end of every row, and -1 and 0 lie
        // before the first.
        for (int surface = -1; surface <= 10; ++surface) {
            QString expected;
            // The bounds are tested before indexing, since surface - 1 would otherwise reach
            // outside the row; a number out of range keeps the empty expectation.
            if (row != rows.end() && surface >= 1 && surface <= int(row->second.size()))
                expected = QString::fromUtf8(row->second[surface - 1]);
            EXPECT_EQ(SurfaceName(surface, org), expected) << org << " " << surface;
        }
        // The list offers the same surfaces, numbered from 1 in order.
        QList<std::pair<int, QString>> listed;
        if (row != rows.end())
            for (size_t i = 0; i < row->second.size(); ++i)
                listed.append({int(i) + 1, QString::fromUtf8(row->second[i])});
        // For an organisation without surfaces the list must be empty, which fits SurfaceName
        // giving no text for it.
        EXPECT_EQ(SurfaceList(org), listed) << org;
    }
    // Literal checks beside the computed ones: the eighth of nine names for organisation 41, and
    // nothing for 31, whose row stops at four.
    EXPECT_EQ(SurfaceName(8, 41), QStringLiteral("Grass"));
    EXPECT_EQ(SurfaceName(8, 31), QString());
}

TEST(EnumTexts, AcceptTypesAndTheReserveListByEditionAndOrganisation)
{
    // Codes 3, 8 and 9 are missing here. Code 3 depends on edition and organisation and is worked
    // out below; 8 and 9 have no text, like -1, 0 and 13 at the ends of the loop.
    const std::map<int, const char*> listed = {{1, "Main"},  {2, "Qual"}, {4, "OSA"},   {5, "Q WCM"}, {6, "A WCM"},
                                               {7, "A WCQ"}, {10, "Do"},  {11, "OSWC"}, {12, "PreQ"}};
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        ScopedEdition scoped(edition);
        // Seven editions, 148 organisations and 15 codes make 15540 combinations, so the fixed
        // texts are also shown not to vary with edition or organisation.
        for (int org = -1; org <= 146; ++org) {
            for (int code = -1; code <= 13; ++code) {
                QString expected;
                // The reserve list reads "Alt" in every edition tried except 0. In edition 0 it
                // does so only for organisations 83, 102, 126 and 141, and the rest get "Res".
                // Since || binds tighter than ?:, the whole chain is the condition.
                if (code == 3)
                    expected = edition != 0 || org == 83 || org == 102 || org == 126 || org == 141
                                   ? QStringLiteral("Alt")
                                   : QStringLiteral("Res");
                else if (listed.count(code))
                    expected = QString::fromUtf8(listed.at(code));
                EXPECT_EQ(AcceptTypeName(code, org), expected) << edition << " " << org << " " << code;
            }
        }
    }
    // The loop repeats the rule in its own expectation, so a mistake made in both places would
    // pass. These literals pin one organisation on either side of it.
    ScopedEdition general(0);
    EXPECT_EQ(AcceptTypeName(3, 102), QStringLiteral("Alt"));
    EXPECT_EQ(AcceptTypeName(3, 17), QStringLiteral("Res"));
}

TEST(EnumTexts, ParaClassStatusFromCodeIgnoresCase)
{
    // The reverse of ParaClassStatusCode, with 0 for anything it does not know. The whole text
    // must match: "NR" is not read as N, and " N" fails because blanks are not trimmed, so a
    // caller with padded input has to trim it first.
    const std::pair<const char*, int> cases[] = {{"N", 1}, {"n", 1}, {"R", 2},  {"r", 2}, {"C", 3},
                                                 {"c", 3}, {"", 0},  {"NR", 0}, {"X", 0}, {" N", 0}};
    for (const auto& [code, status] : cases)
        EXPECT_EQ(ParaClassStatusFromCode(QString::fromUtf8(code)), status) << code;
}

TEST(EnumTexts, RegionalEditionNamesItselfInsteadOfTheFederation)
{
    // Edition 5 writes VD where the others write QVF, but only where QVF stands as a word of its
    // own. QVFID stays as it is, so a blanket text replacement would be wrong: it would turn
    // "Withdrawal via QVFID" into "Withdrawal via VDID".
    ScopedEdition edition(5);
    EXPECT_EQ(WithdrawalNotificationCode(2), QStringLiteral("VD"));
    EXPECT_EQ(WithdrawalNotificationName(1), QStringLiteral("VD withdrawal form received"));
    EXPECT_EQ(WithdrawalNotificationName(2), QStringLiteral("Other notification from VD"));
    EXPECT_EQ(WithdrawalNotificationName(3), QStringLiteral("Withdrawal via QVFID"));
    EXPECT_EQ(WithdrawalNotificationCode(3), QStringLiteral("QVFID"));
    EXPECT_EQ(WithdrawalNotificationName(13), QStringLiteral("QVFID online withdrawal from Main"));
    EXPECT_EQ(LateWithdrawalReasonName(7), QStringLiteral("Released by VD - add Notes"));
    EXPECT_EQ(LateWithdrawalReasonCode(7), QStringLiteral("Released by VD"));
    // A reason that does not name the federation keeps its text in this edition. The apostrophe is
    // the typographic one, U+2019, so a plain ' would not match.
    EXPECT_EQ(LateWithdrawalReasonName(5), QString::fromUtf8("Playing previous week\u2019s event"));
    // Other routines keep the federation's name.
    EXPECT_EQ(OfficialFunctionName(2), QStringLiteral("QVF Supervisor"));
    for (int edition : {0, 1, 2, 6, 7, 8}) {
        // Set inside the scope of edition 5 and ended with each pass, so the editions nest and the
        // outer one is in force again between passes. The loop variable hides the outer object of
        // the same name.
        ScopedEdition other(edition);
        EXPECT_EQ(WithdrawalNotificationCode(2), QStringLiteral("QVF")) << edition;
        EXPECT_EQ(LateWithdrawalReasonName(7), QStringLiteral("Released by QVF - add Notes")) << edition;
    }
}

TEST(EnumTexts, EditionWordings)
{
    {
        ScopedEdition seniors(6);
        // Edition 6 rewords offences 1, 3 and 5 among those tried here, while 2 reads as in the
        // general table. The texts are tied to the moment the draw is published or made rather
        // than to the sign-in.
        EXPECT_EQ(EntryOffenceName(1), QStringLiteral("Late withdrawal - before draw is published"));
        EXPECT_EQ(EntryOffenceName(3), QStringLiteral("Late withdrawal - after singles draw is published"));
        EXPECT_EQ(EntryOffenceName(5), QStringLiteral("Late withdrawal - after draw is made, bef. 1st doubles match"));
        EXPECT_EQ(EntryOffenceName(2), QStringLiteral("Late withdrawal - PUN 15"));
        // Code 7 is a gap in the general table too; this edition does not fill it.
        EXPECT_EQ(EntryOffenceName(7), QString());
        EXPECT_EQ(CodeViolationOffenceName(28), QStringLiteral("Leaving the Court"));
    }
    {
        ScopedEdition professional(1);
        // Of the two editions tried here only edition 1 adds "/Tournament"; edition 6 above keeps
        // the general text. The next check shows that it does not take over edition 6's entry
        // offence wording.
        EXPECT_EQ(CodeViolationOffenceName(28), QStringLiteral("Leaving the Court/Tournament"));
        EXPECT_EQ(EntryOffenceName(1), QStringLiteral("Late withdrawal - before Q sign-in deadline"));
    }
}

// The report codes without the penalty rule.
const std::map<int, const char*>& ReportCodes()
{
    // Kept apart from the CodeViolationOffenceCode table because the two differ: code 1 is "DOG"
    // here and "Del" there, and codes 11, 22 and 41 have an offence code but no report code. A
    // code missing from this map is expected to give an empty text.
    static const std::map<int, const char*> codes = {
        {1, "DOG"},      {2, "AOB"},      {3, "VOB"},      {4, "BA"},       {5, "RA"},       {6, "VA"},
        {7, "PHA"},      {8, "CC"},       {9, "BE"},       {10, "UNC"},     {21, "D&E"},     {25, "NS"},
        {28, "LC"},      {29, "FCM"},     {32, "CER"},     {33, "MC"},      {34, "PUN10"},   {35, "PUN15"},
        {36, "EFNP"},    {37, "HB"},      {38, "STR"},     {39, "PAE"},     {40, "OTH"},     {42, "D"},
        {43, "LT"},      {45, "NSEF"},    {101, "WQ12QS"}, {102, "WQ57QS"}, {103, "ZQ12AS"}, {104, "ZQ57AS"},
        {105, "WM12QS"}, {106, "WM57QS"}, {107, "WM12S"},  {108, "WM57S"},  {109, "ZM12S"},  {110, "ZM57S"},
        {111, "WQ12S"},  {112, "WQ57S"},  {121, "LWFD"},   {122, "LWQSD"},  {123, "LWSD"},   {131, "DM12S"},
        {132, "DM57S"},  {133, "LWDSD"},  {134, "LWDD"},   {135, "DM12DS"}, {136, "DM57DS"}};
    return codes;
}

TEST(EnumTexts, ReportCodesCarryNoPenaltyOutsideJuniorsAndSeniors)
{
    // These are the editions where the penalty step must make no difference; 2 and 6 follow other
    // rules and have the next test.
    for (int edition : {0, 1, 5, 7, 8}) {
        ScopedEdition scoped(edition);
        for (int code = 0; code <= 160; ++code) {
            const auto it = ReportCodes().find(code);
            const QString expected = it == ReportCodes().end() ? QString() : QString::fromUtf8(it->second);
            // The expectation is fixed before this loop, so thirteen steps must all give the same
            // text. A code without a report code stays empty even at step 4, unlike in editions 2
            // and 6.
            for (int step = 0; step <= 12; ++step)
                EXPECT_EQ(CodeViolationReportCode(code, step), expected) << edition << " " << code << " " << step;
        }
    }
}

TEST(EnumTexts, ReportCodesInJuniorsAndSeniorsCarryThePenalty)
{
    // Keyed by penalty step. Steps 1 to 4 stand for W, P, G and D, in line with WARNING, POINT,
    // GAME and DEFAULT in the penalty table. Steps 0, 5, 6, 7, 10 and 12 have no prefix.
    const std::map<int, const char*> prefixes = {{1, "W-"}, {2, "P-"},  {3, "G-"},  {4, "D-"},
                                                 {8, "O-"}, {9, "Di-"}, {11, "AM-"}};
    for (int edition : {2, 6}) {
        ScopedEdition scoped(edition);
        for (int code = 0; code <= 160; ++code) {
            const auto it = ReportCodes().find(code);
            const QString plain = it == ReportCodes().end() ? QString() : QString::fromUtf8(it->second);
            for (int step = 0; step <= 12; ++step) {
                QString expected = plain;
                // Three groups of offences. Codes 2 to 10 and 28 put the prefix before their own
                // code; 35 and 43 ignore the step; for the others a default replaces the code
                // altogether.
                if ((code >= 2 && code <= 10) || code == 28) {
                    // A step without a prefix keeps the plain code: offence 2 at step 5 stays
                    // "AOB". Every offence in this group has a report code, so a prefix never
                    // stands alone.
                    if (prefixes.count(step))
                        expected = QString::fromUtf8(prefixes.at(step)) + plain;
                } else if (code != 35 && code != 43) {
                    // This holds even for offences with no report code: code 0 is empty at step 3
                    // but "D-DEF" at step 4. Other steps leave the code as it is, so offence 1 at
                    // step 1 is "DOG" without a "W-".
                    if (step == 4)
                        expected = QStringLiteral("D-DEF");
                    else if (step == 9)
                        expected = QStringLiteral("Di-DEF");
                }
                EXPECT_EQ(CodeViolationReportCode(code, step), expected) << edition << " " << code << " " << step;
            }
        }
        // One literal for each of the three groups: prefix added, code replaced, step ignored.
        // They do not depend on the rule worked out above.
        EXPECT_EQ(CodeViolationReportCode(2, 1), QStringLiteral("W-AOB"));
        EXPECT_EQ(CodeViolationReportCode(1, 4), QStringLiteral("D-DEF"));
        EXPECT_EQ(CodeViolationReportCode(35, 4), QStringLiteral("PUN15"));
    }
}

TEST(EnumTexts, OneArgumentFormsFollowTheOpenTournament)
{
    ScopedEdition general(0);
    // The test needs to start with no tournament open. One left behind by an earlier test would
    // supply its own organisation and make the next two checks meaningless, so the test stops
    // here.
    ASSERT_EQ(Tournament, nullptr);
    EXPECT_EQ(AcceptTypeName(3), QStringLiteral("Res"));
    // With no tournament there is no organisation to choose surfaces by, so the result is an empty
    // text; the reserve list above falls back to the general wording.
    EXPECT_EQ(SurfaceName(1), QString());

    // Creating the tournament is enough: nothing here assigns the global pointer, yet the calls
    // below already follow this object. It lasts until the end of the test, when the unique_ptr
    // destroys it.
    auto tournament = std::make_unique<TTournament>();
    tournament->FOrganization = 41;
    EXPECT_EQ(SurfaceName(1), QStringLiteral("Acryllic"));
    // Organisation 41 has its own surfaces but is not one of the four that say "Alt", so the two
    // routines react to it differently.
    EXPECT_EQ(AcceptTypeName(3), QStringLiteral("Res"));
    tournament->FOrganization = 102;
    // The organisation is read at each call: changing the field is enough, with no refresh in
    // between.
    EXPECT_EQ(AcceptTypeName(3), QStringLiteral("Alt"));
    EXPECT_EQ(AcceptTypeName(1), QStringLiteral("Main"));
}

} // namespace
