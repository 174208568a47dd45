/*
 * Decides from the edition, the organization and the report type what a paper list holds, what it
 * is called and which texts stand on it. A constant table keyed by report type gives the layout,
 * while the functions beside it answer through switches and short lists of types, so a new type
 * has to be entered in several places. QVFReportItems offers the types, QVFEntryListCheck tests a
 * chosen one against the event, and the title functions and PadQVFEntryRows supply the heading and
 * the blank rows. Nothing changes between calls; the mailboxes are read from the ini file whenever
 * a text needs them.
 */
#include "federation/QVFListRules.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"

#include <QDir>

namespace {

using O = TQVFListOrder;
using B = TQVFListBlock;

// The footer captions of the table below: the sign-in types 1 and 11 to 14 use KListClosed, the
// other rows KDate.
const QString KDate = QStringLiteral("Date");
const QString KListClosed = QStringLiteral("List Closed:");

const QList<TQVFListType>& ListTypes()
{
    // Built once, on the first call, and constant afterwards, which lets QVFListType hand out
    // pointers into it. The values follow the field order of TQVFListType. A row drawing on
    // several stages has no list stage (0), except type 1, which lists qualifying and then
    // alternates but shows the qualifying values. Types 99 and above name no stage at all, so
    // their rows cannot come from stage entries.
    static const QList<TQVFListType> types = {
        {1, {stQualifying, stAlternates}, stQualifying, O::SignIn, true, B::Deadline, KListClosed},
        {2, {stMainDraw}, stMainDraw, O::Chip, false, B::None, KDate},
        {3, {stQualifying}, stQualifying, O::QChip, false, B::None, KDate},
        {4, {stMainDraw, stQualifying, stAlternates}, 0, O::Name, false, B::None, KDate},
        {5, {stLuckyLosers}, stLuckyLosers, O::LuckyLoser, false, B::Deadline, KDate},
        {6, {stAlternates}, stAlternates, O::AcceptMethod, true, B::Deadline, KDate},
        {7, {stMainDraw}, stMainDraw, O::StatusAcceptMethod, true, B::None, KDate},
        {8, {stQualifying}, stQualifying, O::QStatusAcceptMethod, true, B::None, KDate},
        {9, {stExclude}, stExclude, O::QVFOrder, false, B::None, KDate},
        {10, {stConsolation}, 0, O::Consolation, false, B::None, KDate},
        {11, {stMainDraw}, stMainDraw, O::SignIn, true, B::Deadline, KListClosed},
        {12, {stQualifying}, stQualifying, O::SignIn, true, B::Deadline, KListClosed},
        {13, {stConsolation}, 0, O::StageEntry, true, B::Deadline, KListClosed},
        {14, {stQConsolation}, 0, O::StageEntry, true, B::Deadline, KListClosed},
        {15, {stMainDraw, stQualifying}, 0, O::Name, true, B::None, KDate},
        {17, {stMainDraw}, stMainDraw, O::SeedSeniorPoints, false, B::None, KDate},
        {18, {stQualifying}, stQualifying, O::SeedSeniorPoints, false, B::None, KDate},
        {99, {}, 0, O::NationalRanking, false, B::None, KDate},
        {101, {}, 0, O::Withdrawal, false, B::Memo, KDate},
        {102, {}, 0, O::Withdrawal, false, B::Memo, KDate},
        {103, {}, 0, O::Withdrawal, false, B::Memo, KDate},
        {104, {}, 0, O::Withdrawal, false, B::Memo, KDate},
        {106, {}, 0, O::PlayerName, true, B::None, KDate},
        {107, {}, 0, O::PlayerName, true, B::None, KDate},
    };
    return types;
}

bool TypeIn(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

// Editions 5 and 6 call the consolation the bonus draw.
bool BonusDraw(int edition)
{
    return edition == 5 || edition == 6;
}

QString ConsolationSignInCaption(int edition)
{
    return BonusDraw(edition) ? QStringLiteral("BONUS DRAW SIGN-IN") : QStringLiteral("CONSOLATION SIGN-IN");
}

QString AlternatesCaption(int edition)
{
    return IsFederationEdition(edition) ? QStringLiteral("Alternates") : QStringLiteral("Reserve List");
}

// The second line of the title. Doubles shortens only the sign-in names; the other lists are
// called the same for singles and doubles. Type 4 has no case because QVFEntryListTitle sends it
// to DoublesRankingTitle, and an unknown type gives an empty name.
QString ListName(int edition, const TEvent& event, int type)
{
    const bool doubles = event.IsDoubles();
    switch (type) {
    case 1:
    case 12:
        return doubles ? QStringLiteral("Sign-In") : QStringLiteral("QUALIFYING SIGN-IN");
    case 11:
        return doubles ? QStringLiteral("Sign-In") : QStringLiteral("MAIN DRAW SIGN-IN");
    case 13:
        return doubles ? QStringLiteral("Sign-In") : ConsolationSignInCaption(edition);
    case 14:
        return doubles ? QStringLiteral("Sign-In") : QStringLiteral("CONSOLATION SIGN-IN");
    case 2:
        return QStringLiteral("Chip List");
    case 3:
        return QStringLiteral("Qualifying Chip List");
    case 5:
        return QStringLiteral("LUCKY LOSERS");
    case 6:
        return AlternatesCaption(edition);
    case 7:
        return QStringLiteral("Main Draw Roster");
    case 8:
        return QStringLiteral("Qualifying Roster");
    case 9:
        return QStringLiteral("Excluded");
    case 10:
        return BonusDraw(edition) ? QStringLiteral("Bonus Draw Roster") : QStringLiteral("Consolation Roster");
    case 15:
        return QStringLiteral("Accompanying Person");
    case 17:
        return QStringLiteral("Seed List");
    case 18:
        return QStringLiteral("Qualifying Seed List");
    case 99:
        return QStringLiteral("Selection on National Ranking");
    default:
        return QString();
    }
}

// The event line of the title: the federation's own names for its categories.
QString EventLine(int edition, const TEvent& event)
{
    const int match = event.MatchType();
    // The fallback for editions and match types without a name of their own below, for example
    // mixed doubles in edition 1. It ends in a space, which the fixed names replace along with the
    // rest.
    QString line = event.FName + QLatin1Char(' ');
    switch (edition) {
    case 1:
    case 6:
        // The seniors' edition names mixed doubles too, and adds the age the category starts at.
        switch (match) {
        case mtcMenSingles:
            line = QStringLiteral("Men's Singles");
            break;
        case mtcWomenSingles:
            line = QStringLiteral("Women's Singles");
            break;
        case mtcMenDoubles:
            line = QStringLiteral("Men's Doubles");
            break;
        case mtcWomenDoubles:
            line = QStringLiteral("Women's Doubles");
            break;
        case mtcMixedDoubles:
            if (edition == 6)
                line = QStringLiteral("Mixed Doubles");
            break;
        default:
            break;
        }
        // An event without a minimum age has no age category: a "0" after its name would name one.
        if (edition == 6 && event.FMinAge > 0)
            line += QLatin1Char(' ') + QString::number(event.FMinAge);
        break;
    // Both editions use junior names even when the event carries an adult match type, so men's and
    // boys' singles both become "Boys Singles". In edition 5 a maximum age of 14 then makes it
    // "Boys Singles 14"; edition 2 adds no age.
    case 2:
    case 5:
        switch (match) {
        case mtcMenSingles:
        case mtcBoysSingles:
            line = QStringLiteral("Boys Singles");
            break;
        case mtcWomenSingles:
        case mtcGirlsSingles:
            line = QStringLiteral("Girls Singles");
            break;
        case mtcMenDoubles:
        case mtcBoysDoubles:
            line = QStringLiteral("Boys Doubles");
            break;
        case mtcWomenDoubles:
        case mtcGirlsDoubles:
            line = QStringLiteral("Girls Doubles");
            break;
        default:
            break;
        }
        // The regional edition names the age category by the age it ends at; an event without a maximum age
        // has none, and a "0" after its name would name one.
        if (edition == 5 && event.FMaxAge > 0)
            line += QLatin1Char(' ') + QString::number(event.FMaxAge);
        break;
    // These editions print the event's name as it stands, without the fallback's trailing space.
    case 7:
    case 8:
        line = event.FName;
        break;
    default:
        break;
    }
    return line;
}

// The report lists singles players with their doubles ranking, so only singles match types yield a
// title; QVFEntryListCheck turns doubles events away for type 4. The editions handled here, 1, 2
// and 5, are the ones QVFReportItems offers type 4 in. With no match the title is empty, not a
// heading without its first line.
QString DoublesRankingTitle(int edition, const TEvent& event)
{
    const int match = event.MatchType();
    QString who;
    if (edition == 1) {
        if (match == mtcMenSingles)
            who = QStringLiteral("Men's");
        else if (match == mtcWomenSingles)
            who = QStringLiteral("Women's");
    } else if (edition == 2 || edition == 5) {
        if (match == mtcMenSingles || match == mtcBoysSingles)
            who = QStringLiteral("Boys");
        else if (match == mtcWomenSingles || match == mtcGirlsSingles)
            who = QStringLiteral("Girls");
    }
    return who.isEmpty() ? QString() : who + QLatin1Char('\r') + QStringLiteral("Doubles Ranking Information");
}

// The ini file in the program folder is opened on each call. A missing key and a value of nothing
// but blanks both end up empty after trimming and give the built-in fallback.
QString ConfiguredMailbox(const char* key, const char* fallback)
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    const QString box = ini.ReadString(QStringLiteral("QVF"), QLatin1String(key), QString()).trimmed();
    return box.isEmpty() ? QLatin1String(fallback) : box;
}

const QString KIndent = QStringLiteral("        ");
const QString KParagraph = QStringLiteral("\r\n\r\n");

} // namespace

// The result points into the static table: it stays valid while the program runs and must not be
// deleted. Numbers without a row, such as 0, 16 or 105, give null, so callers have to test it.
const TQVFListType* QVFListType(int type)
{
    for (const TQVFListType& t : ListTypes())
        if (t.Type == type)
            return &t;
    return nullptr;
}

bool IsQVFSignInReport(int type)
{
    return TypeIn(type, {1, 11, 12, 13, 14});
}

bool IsQVFChipReport(int type)
{
    return type == 2 || type == 3;
}

QList<TQVFReportItem> QVFReportItems(int edition, int organization)
{
    QList<TQVFReportItem> items;
    // Appends one line with the dialog's caption, which can differ from the printed name in
    // ListName: type 9 is "Exclude Roster" here and "Excluded" on paper. A type without a case
    // gets an empty caption, so adding a type to the loops below needs a case here as well.
    const auto add = [&items, edition](int type) {
        QString caption;
        switch (type) {
        case 2:
            caption = QStringLiteral("Main Draw Chip List");
            break;
        case 3:
            caption = QStringLiteral("Qualifying Chip List");
            break;
        case 4:
            caption = QStringLiteral("Doubles Ranking Information");
            break;
        case 5:
            caption = QStringLiteral("Lucky Losers");
            break;
        case 6:
            caption = AlternatesCaption(edition);
            break;
        case 7:
            caption = QStringLiteral("Main Draw Roster");
            break;
        case 8:
            caption = QStringLiteral("Qualifying Roster");
            break;
        case 9:
            caption = QStringLiteral("Exclude Roster");
            break;
        case 10:
            caption = QStringLiteral("Bonus Draw Roster");
            break;
        case 11:
            caption = QStringLiteral("MAIN DRAW SIGN-IN");
            break;
        case 12:
            caption = QStringLiteral("QUALIFYING SIGN-IN");
            break;
        case 13:
            caption = ConsolationSignInCaption(edition);
            break;
        case 15:
            caption = QStringLiteral("Accompanying Person");
            break;
        case 17:
            caption = QStringLiteral("Main Draw Seed List");
            break;
        case 18:
            caption = QStringLiteral("Qualifying Seed List");
            break;
        case 106:
            caption = QStringLiteral("Men's Player list");
            break;
        case 107:
            caption = QStringLiteral("Women's Player list");
            break;
        default:
            break;
        }
        items.append({type, caption});
    };
    switch (edition) {
    case 1:
        for (int t : {11, 12, 2, 3, 4})
            add(t);
        break;
    case 2:
    case 7:
    case 8:
        for (int t : {11, 13, 12})
            add(t);
        if (edition == 8)
            for (int t : {2, 3})
                add(t);
        if (edition == 2)
            add(4);
        break;
    case 5:
        for (int t : {11, 13, 12, 4})
            add(t);
        break;
    case 6:
        for (int t : {11, 13, 12, 106, 107, 17, 18})
            add(t);
        break;
    default:
        for (int t : {11, 12})
            add(t);
        break;
    }
    // These lists follow in every edition, after the edition's own. Edition 2 with an organization
    // other than 31 thus offers 11, 13, 12, 4, 7, 8, 5, 6, 9.
    for (int t : {7, 8, 5, 6, 9})
        add(t);
    // Appended directly, not through add: the caption of type 13 stays "CONSOLATION SIGN-IN" here
    // even where the edition says bonus draw, and type 14, offered nowhere else, has no case in
    // add.
    if (organization == 31) {
        items.append({13, QStringLiteral("CONSOLATION SIGN-IN")});
        items.append({14, QStringLiteral("QUALIFYING CONSOLATION SIGN-IN")});
    }
    if (edition == 5)
        for (int t : {10, 15})
            add(t);
    return items;
}

// The same types whose table row has the Deadline block; the two must be kept in step, or the
// dialog would offer a deadline that the list has no block for.
bool QVFDeadlineEnabled(int type)
{
    return TypeIn(type, {1, 5, 6, 11, 12, 13, 14});
}

// The two deadline lists that are not sign-in sheets.
bool QVFFreeTextEnabled(int type)
{
    return type == 5 || type == 6;
}

bool QVFSignInOptionsEnabled(int type)
{
    return IsQVFSignInReport(type);
}

QString QVFListCaption(int edition)
{
    return IsFederationEdition(edition) ? QStringLiteral("Print Entry Lists") : QStringLiteral("Print Sign In Lists");
}

QString QVFSignInOrderCaption(int edition)
{
    switch (edition) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
        return QStringLiteral("QVF Order");
    case 5:
        return QStringLiteral("VDR Order");
    default:
        return QStringLiteral("Acceptance Order");
    }
}

QString QVFDefaultPlace(int edition)
{
    return edition >= 5 && edition <= 8 ? QStringLiteral("Referee\u2019s Office")
                                        : QStringLiteral("Supervisor's Office");
}

// Edition 7 gives 16:00, or about 0.667, the others 18:00, or 0.75. The hours are floating-point
// literals because integer division would yield 0.
double QVFDefaultDeadlineTime(int edition)
{
    return (edition == 7 ? 16.0 : 18.0) / 24.0;
}

// The numbers are those ShowColumnID takes and are not positions in the list: Club is the fourth
// item, at index 3, but has number 4. Organization 17 gets County (2) in place of State (3), so
// the list has four items either way.
QList<TQVFShowItem> QVFShowItems(int organization)
{
    return {{QStringLiteral("<None>"), 0},
            {QStringLiteral("Country"), 1},
            organization == 17 ? TQVFShowItem{QStringLiteral("County"), 2} : TQVFShowItem{QStringLiteral("State"), 3},
            {QStringLiteral("Club"), 4}};
}

// The checks run in order and the first failure is returned. The null test has to stay ahead of
// the later ones, which read the event.
QString QVFEntryListCheck(int edition, int organization, const TEvent* event, int type)
{
    if (type == 0)
        return QStringLiteral("Please select a report");
    if (!event)
        return QStringLiteral("Please select an event");
    if (type == 4 && event->IsDoubles())
        return QStringLiteral("Please select a singles event for this report.");
    // These are the editions whose own list in QVFReportItems includes type 13.
    if (TypeIn(edition, {2, 5, 6, 7, 8}) && type == 13 && event->FConsolationSize == 0)
        return QStringLiteral("This event has no consolation.");
    // This comes on top of the size check above. In edition 1, which that check leaves out, it
    // alone decides whether the event has a consolation.
    if (organization == 31) {
        if (type == 13 && !event->ShowConsolationRoster())
            return QStringLiteral("This event has no consolation.");
        if (type == 14 && !event->ShowQualConsolationRoster())
            return QStringLiteral("This event has no qualifying consolation.");
    }
    return QString();
}

// For example, edition 6, women's doubles with minimum age 40 and type 7 give "Women's Doubles
// 40", a carriage return and "Main Draw Roster". Type 4 has no event line, as its own title
// already says whom it covers.
QString QVFEntryListTitle(int edition, const TEvent& event, int type)
{
    if (type == 4)
        return DoublesRankingTitle(edition, event);
    return EventLine(edition, event) + QLatin1Char('\r') + ListName(edition, event, type);
}

QString QVFPlayerListTitle(int type)
{
    if (type >= 101 && type <= 104)
        return QStringLiteral("WITHDRAWAL / RETIREMENT REPORT");
    if (type == 106)
        return QStringLiteral("Men's\rRanking Information");
    if (type == 107)
        return QStringLiteral("Women's\rRanking Information");
    return QString();
}

// Blank rows are null entries, so code that walks the list afterwards must expect them. Two pages
// of singles ask for 40 rows: 33 entries get 7 blanks, while 45 entries stay as they are, since
// nothing is ever cut. A second call with the same arguments adds nothing.
void PadQVFEntryRows(TEntryList& list, int type, int signInPages, bool doubles)
{
    if (IsQVFSignInReport(type)) {
        const int rows = signInPages * (doubles ? 10 : 20);
        while (list.Count() < rows)
            list.Add(nullptr);
    } else if (type == 5 && list.IsEmpty()) {
        list.Add(nullptr);
    }
}

QString QVFJuniorsMailbox()
{
    return ConfiguredMailbox("JuniorsMailbox", "juniors@qvf.example");
}

QString QVFSeniorsMailbox()
{
    return ConfiguredMailbox("SeniorsMailbox", "seniors@qvf.example");
}

// Types 101 and 102 share one text, differing only in the tour's events, and have their own
// wording of the medical note. The pieces prepared first serve 103 and 104. Type 103 uses the lead
// twice, once for reports during the week, split at the Friday deadline, and once for the copy
// sent after the event.
QString QVFWithdrawalMemo(int type)
{
    const QString shortReason = QStringLiteral(
        "Please give a short reason for the withdrawal/retirement (e.g. left ankle), but do not attach the Medical "
        "Certificate itself.");
    const QString lead = QStringLiteral(
        "For Singles and Doubles Main Draw withdrawals or retirements, please email a copy of this form to:");
    const QString immediately = KIndent + QStringLiteral("immediately after the event: to ");
    switch (type) {
    case 101:
    case 102:
        return QStringLiteral(
                   "For Singles and Doubles Main Draw Withdrawals, please email a PDF of this form before "
                   "Saturday 12 noon GMT to all Supervisors of the following week\u2019s QVF Talvery Tour ") +
               (type == 101 ? QStringLiteral("Men\u2019s/ events") : QStringLiteral("Women\u2019s events")) +
               QStringLiteral(" (for Contact details, see the Officiating Portal). After the tournament, also email as "
                              "outlined in the Checklists.") +
               KParagraph +
               QStringLiteral("Please give a short reason for the withdrawal/retirement (e.g. left ankle), but do not "
                              "attach any Medical Certificate.") +
               KParagraph + QStringLiteral("Please only report the offending player.");
    case 103:
        return lead + QStringLiteral("\r\n") + KIndent + QStringLiteral("before Friday 12.00 GMT: to ") +
               QVFJuniorsMailbox() + QStringLiteral("\r\n") + KIndent +
               QStringLiteral("after Friday 12.00 GMT: to the Referees of the following week's QVF Juniors Circuit "
                              "event") +
               KParagraph + lead + QStringLiteral("\r\n") + immediately + QVFJuniorsMailbox() + KParagraph +
               shortReason + KParagraph + QStringLiteral("Please only report the offending player(s).");
    case 104:
        return lead + QStringLiteral("\r\n") + immediately + QVFSeniorsMailbox() + KParagraph + shortReason +
               KParagraph + QStringLiteral("Please only report the offending player(s).");
    default:
        return QString();
    }
}

// Caption and event name are joined before the cleaning, so both pass through it. No file
// extension is added here.
QString QVFExportFileName(const QString& reportCaption, const QString& eventName)
{
    return RemoveInvalidFileNameChars(reportCaption + QLatin1Char(' ') + eventName);
}

// WriteEntrySheet passes an empty name when no entry in the list has an event.
QString QVFEntrySheetName(const QString& eventName)
{
    return TXlsxWriter::SheetNameFor(eventName, {});
}
