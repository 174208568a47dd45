/*
 * Turns the model's numeric codes into display texts. Typically a function passes its code to
 * Lookup with one constant table, so a new code means a new row there; an unknown code gives an
 * empty text unless the function names a fallback. Some functions choose first: surfaces by
 * organisation, accept types by edition and organisation, offences by edition. Withdrawal reasons
 * and notifications also pass through WithEditionFederation. Texts that depend on the edition or
 * the open tournament are worked out at each call. ParaClassStatusFromCode alone goes from text
 * back to code.
 */
#include "model/core/EnumTexts.h"

#include "model/core/Organizations.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <QRegularExpression>
#include <iterator>

namespace {

// A row states its code instead of implying it by position, so tables can have gaps and large
// jumps, such as 9998 and 9999 among the stage types.
struct CodeText {
    int code;
    // UTF-8, as both Lookup and the surface functions decode it that way; one withdrawal reason
    // holds a typographic apostrophe.
    const char* text;
};

// The table is taken as an array reference, so its length N comes from the type and cannot
// disagree with the table. A plain pointer does not compile here, which is why the surface
// functions run their own loop.
template <size_t N> QString Lookup(const CodeText (&table)[N], int code, const char* fallback = "")
{
    // The first row with the code wins, so a repeated code would leave the later row unreachable.
    // The tables are short enough for a linear scan and need no sorting.
    for (const CodeText& entry : table)
        if (entry.code == code)
            return QString::fromUtf8(entry.text);
    // With the default fallback an unknown code gives an empty string. EntryOffenceName relies on
    // that to see that a table has no row for its code.
    return QString::fromUtf8(fallback);
}

// The regional federation's edition names itself where the texts name the federation; the player-number
// brand stays as it is.
QString WithEditionFederation(const QString& text)
{
    // Other editions get the text back unchanged.
    if (Edition() != 5)
        return text;
    // The lookahead skips the name where ID follows: "Released by QVF" becomes "Released by VD",
    // while "Withdrawal via QVFID" stays as it is. Being static, the pattern is built once, at the
    // first use in edition 5.
    static const QRegularExpression federation(QStringLiteral("QVF(?!ID)"));
    QString result = text;
    // Replaces all occurrences in a copy, as the argument is const.
    result.replace(federation, QStringLiteral("VD"));
    return result;
}

// There is no row for 14, so SportName gives an empty text for it, as for any unlisted number.
const CodeText kSports[] = {
    {0, "Tennis"},     {1, "Squash"},     {2, "Badminton"}, {3, "Table Tennis"}, {4, "Volleybal"},    {5, "Soccer"},
    {6, "Hockey"},     {7, "BasketBall"}, {8, "HandBall"},  {9, "KorfBall"},     {10, "Speedminton"}, {11, "Darts"},
    {12, "Racketlon"}, {13, "Judo"},      {15, "Padel"},    {16, "Pickleball"},  {17, "Bowls"}};

// The codes come in blocks with gaps: 6, 15 and 16, for example, have no text. The codes from 101
// carry no gender letter.
const CodeText kMatchTypes[] = {{1, "MS"},  {2, "WS"},  {3, "MD"},  {4, "WD"},  {5, "XD"},  {7, "QS"},  {11, "BS"},
                                {12, "GS"}, {13, "BD"}, {14, "GD"}, {17, "QD"}, {101, "S"}, {102, "D"}, {103, "T"}};

const CodeText kGameTypes[] = {{0, "<None>"}, {1, "Singles"}, {2, "Doubles"}};

// These numbers are also the ones GenderCode takes, but only 1 and 2 have a letter there. Boys (4)
// and Girls (5) have a name here and an empty code.
const CodeText kGenders[] = {{0, "<None>"}, {1, "Men"},   {2, "Women"},      {3, "Mixed"},
                             {4, "Boys"},   {5, "Girls"}, {6, "Any Gender"}, {7, "Quad"}};

const CodeText kGenderCodes[] = {{1, "M"}, {2, "F"}};

// Keyed by the enumerators, so the texts follow when their values change. A new status needs a row
// here and a case in EventStatusImageIndex.
const CodeText kEventStatuses[] = {{esNoRoster, "No entries"},
                                   {esNoDraws, "No draws"},
                                   {esNoPlayersInDraw, "No players in draw"},
                                   {esNoSchedule, "Not scheduled"},
                                   {esPartialSchedule, "Partially scheduled"},
                                   {esScheduled, "Scheduled"},
                                   {esFinished, "Finished"}};

// A number without a row, such as 9, shows as the asterisk that StageTypeName passes as its
// fallback.
const CodeText kStageTypes[] = {{1, "Main Draw"},    {2, "Qualifying"},    {3, "Lucky Losers"},  {4, "Pre-Qualifying"},
                                {5, "Consolation"},  {6, "Q-Consolation"}, {7, "Second Draw"},   {8, "Playoff"},
                                {10, "Group Stage"}, {99, "Extra"},        {9998, "Alternates"}, {9999, "Exclude"}};

// Not the same numbering as kDrawCompositions: Round Robin is 2 and Monrad 3 here, while there
// Monrad is 2 and Round Robin 3. A code of one kind passed to the other's function gives a
// plausible but different text.
const CodeText kDrawTypes[] = {{0, "<None>"},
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
                               {18, "Double Elimination"}};

// Zero is a real choice here, Elimination, whereas among the draw types it stands for none. A
// composition left at 0 therefore reads as Elimination.
const CodeText kDrawCompositions[] = {{0, "Elimination"},
                                      {1, "Round Robin + playoff"},
                                      {2, "Monrad"},
                                      {3, "Round Robin"},
                                      {4, "Round Robin + all positions"},
                                      {6, "Round Robin - Home and Away"},
                                      {7, "Round Robin - 3 Times"},
                                      {9, "Qualifying Draw"},
                                      {10, "Compass"},
                                      {11, "Round Robin + compass"},
                                      {12, "RR + Playoff(2 per group)"}};

const CodeText kConsolationTypes[] = {{1, "First Round"},           {2, "First Match"},
                                      {3, "Full Feed-In"},          {4, "Custom"},
                                      {5, "Triple Plate"},          {6, "Repechage (Semi finalist)"},
                                      {7, "Repechage (All rounds)"}};

const CodeText kMatchSelections[] = {
    {0, "All matches"}, {1, "Skip playing prev week"},  {2, "Playing prev week"},      {3, "Top half"},
    {4, "Bottom half"}, {5, "Skip matches with links"}, {6, "Only matches with links"}};

// The texts are returned with the %s still in them. Types 1, 2, 4, 6 and 7 have one, for which the
// caller has to fill in a time; the others can be shown as they are.
const CodeText kOOPLineTypes[] = {{0, "Followed by"},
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
                                  {14, "After 45 min"}};

const CodeText kFirstMatchStatuses[] = {{fmNoDrawMade, "No draw made"},
                                        {fmNotInDraw, "Not in draw"},
                                        {fmNotScheduled, "Not scheduled"},
                                        {fmScheduled, "Scheduled"}};

const CodeText kTournamentGrades[] = {{22, "Grade 1"},  {23, "Grade 2"}, {24, "Grade 3"}, {25, "Grade 4"},
                                      {26, "Grade 5"},  {27, "Grade A"}, {28, "Grade B"}, {29, "Grade B1"},
                                      {30, "Grade B2"}, {31, "Grade B3"}};

// Surface numbers only have a meaning together with the organisation. Number 1 is Hardcourt in
// this table, Gravel in the next one and Clay in kSurfaces131, so a stored number must not be
// carried over to another organisation unconverted.
const CodeText kSurfacesAustralia[] = {{1, "Hardcourt"}, {2, "Clay"}, {3, "Syn Grass"}, {4, "Grass"}};
const CodeText kSurfacesNetherlands[] = {
    {1, "Gravel"},    {2, "Hardcourt"},      {3, "Kunstgras"}, {4, "Roodzand Kunstgras"},
    {5, "Padelbaan"}, {6, "Tenniskidsbaan"}, {7, "Beachveld"}};
const CodeText kSurfacesVendra[] = {{1, "Acryllic"}, {2, "Artificial Clay"}, {3, "Artificial Grass"},
                                    {4, "Asphalt"},  {5, "Carpet"},          {6, "Clay"},
                                    {7, "Concrete"}, {8, "Grass"},           {9, "Other"}};
const CodeText kSurfaces131[] = {{1, "Clay"}, {2, "Hard"}, {3, "Indoor Clay"}, {4, "Indoor Hard"}, {5, "Carpet"}};

// Code 9 has a short text but no name.
const CodeText kEntryStatusNames[] = {{0, "<None>"},
                                      {1, "Wild Card"},
                                      {2, "Lucky Loser"},
                                      {3, "Qualifier"},
                                      {4, "Direct Acceptance"},
                                      {5, "Qualifying Acceptance"},
                                      {6, ">MD"},
                                      {7, "Disqualified"},
                                      {8, "Junior Reserved"},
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
                                      {111, "Seed Withdrawal Move"}};

// Goes with kEntryStatusNames, but the two do not cover the same codes: 0 has a name and no short
// text here. A leading > belongs to the text in both tables.
const CodeText kEntryStatusCodes[] = {
    {1, "WC"},    {2, "LL"},    {3, "Q"},     {4, "DA"},    {5, "QA"},     {6, ">MD"},   {7, "DSQ"},
    {8, "JR"},    {9, "IR"},    {10, "JRR"},  {21, "PR"},   {22, "SR"},    {23, "SE"},   {24, "JE"},
    {25, "A"},    {26, ">Alt"}, {27, ">W/D"}, {28, ">Med"}, {29, ">Qual"}, {30, "16E"},  {31, "HP"},
    {32, "NP"},   {33, "FU"},   {34, "JGSE"}, {35, "QVR"},  {36, "16R"},   {104, "PMD"}, {105, "SUB"},
    {106, "PFR"}, {107, "PFQ"}, {108, "DNS"}, {109, "WDN"}, {110, "FWDN"}, {111, "SWM"}};

const CodeText kSignedInStatuses[] = {{1, "Signed-in"}, {2, "Pres Elig"},   {3, "Apply SE"}, {4, "MDO"},
                                      {5, "Not Req."},  {6, "Confirmed"},   {7, "Pres/SE"},  {8, "Pres/SE/Q"},
                                      {9, "Online"},    {10, "Phone"},      {11, "SupRef"},  {12, "Email"},
                                      {13, "TmCoach"},  {14, "Phone+Email"}};

// Type 3 is left out on purpose, as its text depends on the edition and the organisation;
// AcceptTypeName settles it before it gets to this table. Types 8 and 9 have no row and give an
// empty text.
const CodeText kAcceptTypes[] = {{1, "Main"},  {2, "Qual"}, {4, "OSA"},   {5, "Q WCM"}, {6, "A WCM"},
                                 {7, "A WCQ"}, {10, "Do"},  {11, "OSWC"}, {12, "PreQ"}};

const CodeText kEntryMethods[] = {{0, "Manual"}, {1, "Internet"}};

// Read in both directions, so the texts must stay different from each other even when case is
// ignored.
const CodeText kParaClassStatuses[] = {{1, "N"}, {2, "R"}, {3, "C"}};

// Zero has no row, so a currency that is not set reads "Other", the same as an unknown one.
const CodeText kCurrencies[] = {
    {1, "EUR"},  {2, "USD"},  {3, "CAD"},  {4, "AUD"},  {5, "NZD"},  {6, "GBP"},  {7, "CHF"},  {8, "CZK"},
    {9, "DKK"},  {10, "HKD"}, {11, "HUF"}, {12, "ILS"}, {13, "JPY"}, {14, "MXN"}, {15, "NOK"}, {16, "PLN"},
    {17, "SEK"}, {18, "SGD"}, {19, "ZAR"}, {20, "BRL"}, {21, "MYR"}, {22, "PHP"}, {23, "TWD"}, {24, "THB"},
    {25, "TRY"}, {26, "INR"}, {27, "KWN"}, {28, "MAD"}, {29, "LBP"}, {30, "RUB"}, {31, "HNL"}, {32, "HRK"}};

const CodeText kPaymentMethods[] = {
    {1, "Cash"},          {2, "Online"},       {3, "CreditCard"}, {4, "Bank"},          {5, "Incasso CLIEOP (oud)"},
    {6, "Paypal"},        {7, "Active"},       {8, "NuPay"},      {9, "Cheque"},        {10, "iDeal"},
    {12, "Incasso SEPA"}, {13, "GMO"},         {14, "MTC"},       {16, "iDeal2"},       {17, "Stripe"},
    {18, "PayEx"},        {19, "CyberSource"}, {20, "Paytrail"},  {21, "MakeCommerce"}, {22, "Quickpay"},
    {23, "PayDollar"},    {1000, "Admin"}};

// Name and short code stand in separate tables keyed by the same number; a new type needs a row in
// both, or one of the two functions returns an empty text.
const CodeText kWithdrawalTypeNames[] = {{1, "Withdrawal"}, {2, "Retirement"}};
const CodeText kWithdrawalTypeCodes[] = {{1, "W/D"}, {2, "Ret."}};

const CodeText kLateWithdrawalReasonNames[] = {{1, "No Reason"},
                                               {2, "Valid OSM received"},
                                               {3, "On-site medical issued - current tournament"},
                                               {4, "NOT-valid OSM received"},
                                               {5, "Playing previous week\u2019s event"},
                                               {6, "No SE Available"},
                                               {7, "Released by QVF - add Notes"},
                                               {8, "Other reason - add Notes"},
                                               {9, "Player late for Sign-in"}};
// Reasons 2 and 3 share the text OSM, so a reason cannot be recovered from its short text.
const CodeText kLateWithdrawalReasonCodes[] = {{1, "No Reason Given"}, {2, "OSM"},   {3, "OSM"},
                                               {4, "NOT-valid OSM"},   {5, "PPWE"},  {6, "No SE"},
                                               {7, "Released by QVF"}, {8, "Other"}, {9, "Late for Sign-in"}};

// In edition 5 row 1 reads "VD withdrawal form received", while rows 3, 13 and 14 keep QVFID.
const CodeText kWithdrawalNotificationNames[] = {{1, "QVF withdrawal form received"},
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
                                                 {55, "Other"}};
// The codes from 51 have no code text.
const CodeText kWithdrawalNotificationCodes[] = {{1, "WD Form"},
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
                                                 {14, "QVFID online withdrawal from Qual"}};

// Holds only the offences that edition 6 words differently, which are 1, 3 and 5. The other codes
// come from kEntryOffences, so a row is needed here only where the wording differs.
const CodeText kEntryOffencesSeniors[] = {{1, "Late withdrawal - before draw is published"},
                                          {3, "Late withdrawal - after singles draw is published"},
                                          {5, "Late withdrawal - after draw is made, bef. 1st doubles match"}};
const CodeText kEntryOffences[] = {{1, "Late withdrawal - before Q sign-in deadline"},
                                   {2, "Late withdrawal - PUN 15"},
                                   {3, "Late withdrawal - after Q sign-in, bef. 1st match"},
                                   {4, "No-Show"},
                                   {5, "Doubles"},
                                   {6, "No-Show Entry Fee"},
                                   {8, "Late withdrawal"},
                                   {9, "Late withdrawal - One tournament"},
                                   {51, "Before event (after withdrawal deadline)"},
                                   {52, "During event (after 2pm day before)"},
                                   {53, "Failing to appear without withdrawing"}};

// Covers fewer codes than kOffenceCodes: 25, 45, 48, 51 and those from 101 on have a short code
// but no name here.
const CodeText kOffenceNames[] = {{1, "Unreasonable delay"},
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
                                  {50, "Late Withdrawal (After the draw)"}};

// The full set of short codes. CodeViolationReportCode uses it only for ranges above 100; for the
// lower codes it takes kReportCodes.
const CodeText kOffenceCodes[] = {
    {1, "Del"},      {2, "AOb"},          {3, "VOb"},          {4, "BA"},       {5, "RA"},       {6, "VA"},
    {7, "PhA"},      {8, "CC"},           {9, "BE"},           {10, "UnC"},     {11, "Pm"},      {21, "D&E"},
    {22, "Late WD"}, {23, "Concurrency"}, {24, "Punctuality"}, {25, "NS"},      {26, "CU"},      {27, "REA"},
    {28, "LC"},      {29, "FCM"},         {30, "SI"},          {31, "TV"},      {32, "CER"},     {33, "MC"},
    {34, "PUN10"},   {35, "PUN15"},       {36, "EFNP"},        {37, "HB"},      {38, "STR"},     {39, "PAE"},
    {40, "OTH"},     {41, "PC"},          {42, "D"},           {43, "LT"},      {44, "PAY"},     {45, "NSEF"},
    {48, "SM"},      {49, "LWB"},         {50, "LWA"},         {51, "ILC"},     {101, "WQ12QS"}, {102, "WQ57QS"},
    {103, "ZQ12AS"}, {104, "ZQ57AS"},     {105, "WM12QS"},     {106, "WM57QS"}, {107, "WM12S"},  {108, "WM57S"},
    {109, "ZM12S"},  {110, "ZM57S"},      {111, "WQ12S"},      {112, "WQ57S"},  {113, "PFLWMD"}, {114, "PFLWQD"},
    {121, "LWFD"},   {122, "LWQSD"},      {123, "LWSD"},       {131, "DM12S"},  {132, "DM57S"},  {133, "LWDSD"},
    {134, "LWDD"},   {135, "DM12DS"},     {136, "DM57DS"},     {151, "WDB"},    {152, "WDD"},    {153, "WDF"}};

// The report's own spelling of the codes: 1 is DOG here and Del in kOffenceCodes, 2 is AOB and not
// AOb. Some codes have no row here, among them 11, 22 and 24, and give an empty text.
const CodeText kReportCodes[] = {{1, "DOG"},   {2, "AOB"},  {3, "VOB"},  {4, "BA"},   {5, "RA"},     {6, "VA"},
                                 {7, "PHA"},   {8, "CC"},   {9, "BE"},   {10, "UNC"}, {21, "D&E"},   {25, "NS"},
                                 {28, "LC"},   {29, "FCM"}, {32, "CER"}, {33, "MC"},  {34, "PUN10"}, {35, "PUN15"},
                                 {36, "EFNP"}, {37, "HB"},  {38, "STR"}, {39, "PAE"}, {40, "OTH"},   {42, "D"},
                                 {43, "LT"},   {45, "NSEF"}};

const CodeText kPenaltySteps[] = {
    {1, "WARNING"},       {2, "POINT"},         {3, "GAME"},      {4, "DEFAULT"},           {5, "CODE VIOLATION"},
    {6, "POINT PENALTY"}, {7, "MATCH DEFAULT"}, {8, "OFF COURT"}, {9, "IMMEDIATE DEFAULT"}, {12, "SOFT WARNING"}};

// The steps differ from those of kPenaltySteps. Steps 5, 6, 7 and 12 have a name but no prefix, so
// a report code is printed bare for them; step 11 has a prefix but no name.
const CodeText kPenaltyPrefixes[] = {{1, "W-"}, {2, "P-"}, {3, "G-"}, {4, "D-"}, {8, "O-"}, {9, "Di-"}, {11, "AM-"}};

// Neither 0 nor 20 has a row, so both give an empty text.
const CodeText kScoreStatuses[] = {{1, "w.o."},          {2, "Ret."},
                                   {3, "Dis."},          {4, "No Match"},
                                   {5, "Penalties"},     {6, "Walkover(onacceptabel)"},
                                   {7, "Abandoned"},     {8, "Def."},
                                   {9, "Not Played"},    {10, "Def. Misconduct"},
                                   {11, "Def. Other"},   {12, "Withdrawal"},
                                   {13, "No Show"},      {14, "Extra Time"},
                                   {15, "w.o. Medical"}, {16, "ResY"},
                                   {17, "ResN"},         {18, "DisY"},
                                   {19, "DisN"},         {21, "Promoted"}};

const CodeText kOfficialBadges[] = {{1, "Gold"},         {2, "Silver"},      {3, "Bronze"},        {4, "White"},
                                    {5, "Green"},        {6, "National"},    {7, "International"}, {101, "TA Level A"},
                                    {102, "TA Level B"}, {103, "TA Level C"}};

const CodeText kOfficialFunctions[] = {{1, "Referee"},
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
                                       {14, "Doctor"}};

// Zero has a text of its own, so a message that was never sent reads "Not sent" and not as an
// empty string.
const CodeText kMessageStatuses[] = {
    {0, "Not sent"}, {1, "Sent per e-mail"}, {2, "Waiting for confirmation"}, {3, "Sent per SMS"}, {100, "Confirmed"}};

} // namespace

QString SportName(int sport)
{
    return Lookup(kSports, sport);
}
QString MatchTypeCode(int matchType)
{
    return Lookup(kMatchTypes, matchType);
}
QString GameTypeName(int gameType)
{
    return Lookup(kGameTypes, gameType);
}
QString GenderName(int gender)
{
    return Lookup(kGenders, gender);
}
QString GenderCode(int gender)
{
    return Lookup(kGenderCodes, gender);
}
QString EventStatusText(TEventStatus status)
{
    return Lookup(kEventStatuses, status);
}
// Picture positions that do not follow the order of the statuses, so they cannot be calculated
// from the status: esNoRoster has 118 and esNoDraws 114. The argument is a plain int, so a value
// outside the enum can arrive and gives -1.
int EventStatusImageIndex(int status)
{
    switch (status) {
    case esNoRoster:
        return 118;
    case esNoDraws:
        return 114;
    case esNoPlayersInDraw:
        return 120;
    case esNoSchedule:
        return 116;
    case esPartialSchedule:
        return 115;
    case esScheduled:
        return 117;
    case esFinished:
        return 119;
    default:
        return -1;
    }
}
QString StageTypeName(int stageType)
{
    // An unknown stage type shows as an asterisk, which is visible in a list where an empty text
    // would not be.
    return Lookup(kStageTypes, stageType, "*");
}
QString DrawTypeName(int drawType)
{
    return Lookup(kDrawTypes, drawType);
}
QString DrawFormatTypeName(int drawComposition)
{
    return Lookup(kDrawCompositions, drawComposition);
}
QString ConsolationTypeName(int consolation)
{
    return Lookup(kConsolationTypes, consolation);
}
QString MatchSelectionName(int selection)
{
    return Lookup(kMatchSelections, selection);
}
QString OOPLineTypeText(int lineType)
{
    return Lookup(kOOPLineTypes, lineType);
}
QString FirstMatchStatusName(TFirstMatchStatus status)
{
    return Lookup(kFirstMatchStatuses, status);
}
QString TournamentGradeName(int grade)
{
    return Lookup(kTournamentGrades, grade);
}

namespace {
// The surface table of the organisation; an empty span for an organisation without one.
std::pair<const CodeText*, size_t> SurfaceTable(int organization)
{
    // Organisations 1 and 104 share one table, so a change to it affects both.
    switch (organization) {
    case 31:
        return {kSurfacesAustralia, std::size(kSurfacesAustralia)};
    case 1:
    case 104:
        return {kSurfacesNetherlands, std::size(kSurfacesNetherlands)};
    case 41:
        return {kSurfacesVendra, std::size(kSurfacesVendra)};
    case 131:
        return {kSurfaces131, std::size(kSurfaces131)};
    default:
        // The zero count keeps the loops of both callers from running, so the null pointer is
        // never read.
        return {nullptr, 0};
    }
}
} // namespace

// Repeats Lookup's scan because SurfaceTable hands out a pointer and a count. An organisation
// without a table and a number missing from the table both give an empty string.
QString SurfaceName(int surface, int organization)
{
    const auto [table, count] = SurfaceTable(organization);
    for (size_t i = 0; i < count; ++i)
        if (table[i].code == surface)
            return QString::fromUtf8(table[i].text);
    return QString();
}

// Lists the code and text pairs in table order, with the same texts SurfaceName gives. The code
// must be kept with a choice, not its place in the list: codes start at 1 and places at 0. An
// organisation without a table gives an empty list.
QList<std::pair<int, QString>> SurfaceList(int organization)
{
    const auto [table, count] = SurfaceTable(organization);
    QList<std::pair<int, QString>> surfaces;
    for (size_t i = 0; i < count; ++i)
        surfaces.append({table[i].code, QString::fromUtf8(table[i].text)});
    return surfaces;
}

// Uses the open tournament's organisation, so the same number can give another text once a
// different tournament is open. With data of another organisation, call the version with two
// arguments.
QString SurfaceName(int surface)
{
    return SurfaceName(surface, TournamentOrganization());
}

QString EntryStatusName(int status)
{
    return Lookup(kEntryStatusNames, status);
}
QString EntryStatusCode(int status)
{
    return Lookup(kEntryStatusCodes, status);
}
QString SignedInStatusName(int status)
{
    return Lookup(kSignedInStatuses, status);
}

QString AcceptTypeName(int acceptType, int organization)
{
    // Only type 3 has a text that varies; the rest come straight from the table.
    if (acceptType != 3)
        return Lookup(kAcceptTypes, acceptType);
    // The edition is asked first, and in a federation edition the organisation no longer matters.
    // Organisation 1 gives "Alt" there and "Res" in other editions.
    if (IsFederationEdition(Edition()))
        return QStringLiteral("Alt");
    // Outside the federation editions these four organisations also use "Alt"; any other number,
    // unknown ones included, gets "Res".
    switch (organization) {
    case 83:
    case 102:
    case 126:
    case 141:
        return QStringLiteral("Alt");
    default:
        return QStringLiteral("Res");
    }
}

// Fills in the open tournament's organisation, which matters only for type 3.
QString AcceptTypeName(int acceptType)
{
    return AcceptTypeName(acceptType, TournamentOrganization());
}

QString EntryMethodName(int method)
{
    return Lookup(kEntryMethods, method);
}
QString ParaClassStatusCode(int status)
{
    return Lookup(kParaClassStatuses, status);
}

// The reverse of ParaClassStatusCode. Case is ignored, so "r" gives 2, but blanks are not trimmed.
// An empty or unknown text gives 0, which has no row and so turns back into an empty text.
int ParaClassStatusFromCode(const QString& code)
{
    for (const CodeText& entry : kParaClassStatuses)
        if (AnsiSameText(code, QString::fromUtf8(entry.text)))
            return entry.code;
    return 0;
}

QString CurrencyCode(int currency)
{
    // Unlike the other lookups this never returns an empty text, so a caller cannot tell a missing
    // currency from an unlisted one by the result.
    return Lookup(kCurrencies, currency, "Other");
}
QString PaymentMethodName(int method)
{
    return Lookup(kPaymentMethods, method);
}

QString WithdrawalTypeName(int withdrawalType)
{
    return Lookup(kWithdrawalTypeNames, withdrawalType);
}
QString WithdrawalTypeCode(int withdrawalType)
{
    return Lookup(kWithdrawalTypeCodes, withdrawalType);
}

QString LateWithdrawalReasonName(int reason)
{
    // The text is looked up first and the name replaced afterwards, so a single table serves all
    // editions. In edition 5 reason 7 reads "Released by VD - add Notes".
    return WithEditionFederation(Lookup(kLateWithdrawalReasonNames, reason));
}

QString LateWithdrawalReasonCode(int reason)
{
    return WithEditionFederation(Lookup(kLateWithdrawalReasonCodes, reason));
}

QString WithdrawalNotificationName(int notification)
{
    return WithEditionFederation(Lookup(kWithdrawalNotificationNames, notification));
}

QString WithdrawalNotificationCode(int notification)
{
    // The codes from 51 have no row and reach the replacement as an empty text, which stays empty.
    return WithEditionFederation(Lookup(kWithdrawalNotificationCodes, notification));
}

QString EntryOffenceName(int offence)
{
    // Edition 6 tries its own table first. Offence 1 gives "Late withdrawal - before draw is
    // published" there, and offence 4, which that table lacks, goes on to the general one and
    // gives "No-Show".
    if (Edition() == 6) {
        const QString seniors = Lookup(kEntryOffencesSeniors, offence);
        if (!seniors.isEmpty())
            return seniors;
    }
    return Lookup(kEntryOffences, offence);
}

QString CodeViolationOffenceName(int code)
{
    // Edition 1 uses a wider wording for code 28 only; in other editions the table gives "Leaving
    // the Court".
    if (code == 28 && Edition() == 1)
        return QStringLiteral("Leaving the Court/Tournament");
    return Lookup(kOffenceNames, code);
}

QString CodeViolationOffenceCode(int code)
{
    return Lookup(kOffenceCodes, code);
}

QString CodeViolationReportCode(int code, int step)
{
    // The entry-offence codes print as they are listed; the other entry-offence codes (113, 114 and 151 on)
    // have no report code.
    QString text;
    // The upper bounds leave gaps that must stay in step with kOffenceCodes: a code added at 124,
    // for instance, would print empty until its range is extended here. Code 105 gives WM12QS.
    if ((code >= 101 && code <= 112) || (code >= 121 && code <= 123) || (code >= 131 && code <= 136))
        text = Lookup(kOffenceCodes, code);
    else
        text = Lookup(kReportCodes, code);

    const int edition = Edition();
    // Outside editions 2 and 6 the penalty step has no influence on the report code.
    if (edition != 2 && edition != 6)
        return text;
    // For these offences the step goes in front of the code: code 5 with step 2 gives "P-RA", code
    // 28 with step 9 gives "Di-LC". A step without a prefix, such as 5, leaves plain "RA". Code 1
    // is not in the range and is handled below.
    if ((code >= 2 && code <= 10) || code == 28)
        return Lookup(kPenaltyPrefixes, step) + text;
    // For the remaining offences a default replaces the code instead of preceding it: code 1 with
    // step 4 gives "D-DEF", with step 1 plain "DOG". This includes the codes above 100. Codes 35
    // and 43 are exempt and print PUN15 and LT whatever the step.
    if (code != 35 && code != 43) {
        if (step == 4)
            return QStringLiteral("D-DEF");
        if (step == 9)
            return QStringLiteral("Di-DEF");
    }
    return text;
}

// Gives the full name of a step; the short prefix for the same number is only used inside
// CodeViolationReportCode.
QString CodeViolationPenaltyName(int step)
{
    return Lookup(kPenaltySteps, step);
}

QString ScoreStatusName(int status)
{
    return Lookup(kScoreStatuses, status);
}
QString OfficialBadgeName(int certification)
{
    return Lookup(kOfficialBadges, certification);
}
QString OfficialFunctionName(int function)
{
    return Lookup(kOfficialFunctions, function);
}

QString MessageStatusName(int status)
{
    return Lookup(kMessageStatuses, status);
}
