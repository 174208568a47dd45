/*
 * Reads players from an Excel sheet into the staging rows of an entries import, and tells the
 * wizard which fields to list, search and show. The field table and the column map are both
 * indexed by TEntryImportField, so the order of that enum ties them together. A column map starts
 * with each field at -1; once the chosen columns are filled in, ReadEntrySheet walks the sheet
 * through it. The predicates look at the open tournament and the global option flags on each call,
 * so their answers change with the tournament.
 */
#include "exchange/imports/ImportDates.h"
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/entries/EntrySources.h"

#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"

#include <cmath>

namespace {
// The profile whose players have counties and no levels.
constexpr int LTAOrganization = 17;
// The profile whose events carry a foreign id.
constexpr int EventIDOrganization = 13;

// Null while no tournament is open. Organization and Sport then give 0, and the predicates test
// the pointer before they read an option from it.
const TTournament* OpenTournament()
{
    return ::Tournament;
}
int Organization()
{
    return OpenTournament() ? OpenTournament()->FOrganization : 0;
}
int Sport()
{
    return OpenTournament() ? int(OpenTournament()->FSport) : 0;
}

// Amounts as the currency keeps them: four decimals, rounded.
Currency CellCurrency(const TExcelImport& excel, int col, int row)
{
    // Scaling by 10000 before rounding keeps four decimals: 12.34567 becomes 123456.7, rounds to
    // 123457 and ends as 12.3457. Halves round away from zero.
    const double value = excel.CellAsFloat(excel.Sheet, col, row);
    return Currency::FromDouble(std::round(value * 10000.0) / 10000.0);
}
} // namespace

const std::array<TEntryImportFieldInfo, EntryImportFieldCount>& EntryImportFields()
{
    // Rows are found by position, so they must stand in the order of TEntryImportField. A row left
    // out still compiles: the later ones move up one field and the last is left with null
    // pointers.
    static const std::array<TEntryImportFieldInfo, EntryImportFieldCount> fields = {{
        {"cbMemberID", "Member ID:", "Member ID", "", 1},
        {"cbName", "Name:", "Name", "", 1},
        {"cbFirstname", "First name:", "Firstname", "", 1},
        {"cbMiddleName", "Middle name:", "Middlename", "", 1},
        {"cbAddress", "Address:", "Address", "", 1},
        {"cbAddress2", "Address 2:", "Address2", "", 1},
        {"cbAddress3", "Address 3:", "Address3", "", 1},
        {"cbPostalCode", "Postal code:", "Postalcode", "", 1},
        {"cbCity", "City:", "City", "", 1},
        {"cbState", "State:", "State", "", 1},
        {"cbCountry", "Country:", "Country", "", 1},
        {"cbAsianName", "Asian Name:", "AsianName", "", 1},
        {"cbPhoneHome", "Phone Home:", "Phone Home", "", 1},
        {"cbPhoneWork", "Phone Work:", "Phone Work", "", 1},
        {"cbMobile", "Mobile:", "Mobile", "", 1},
        {"cbEmail", "E-mail:", "Email", "", 1},
        {"cbGender", "Gender:", "Gender", "", 1},
        {"cbDOB", "Date of birth:", "DOB", "", 1},
        {"cbLevel1", "Level Singles:", "Level1", "", 2},
        {"cbLevel2", "Level Doubles:", "Level2", "", 2},
        {"cbLevel3", "Level Mixed:", "Level3", "", 2},
        {"cbClub", "Club:", "Club", "", 1},
        {"cbCounty", "County:", "County", "", 1},
        {"cbMemo", "Memo:", "Memo", "", 1},
        {"cbRanking1", "Ranking Singles:", "Ranking1", "Rank", 2},
        {"cbRanking2", "Ranking Doubles:", "Ranking2", "", 2},
        {"cbRanking3", "Ranking Mixed:", "Ranking3", "", 2},
        {"cbRating1", "Rating Singles:", "Rating1", "", 2},
        {"cbRating2", "Rating Doubles:", "Rating2", "", 2},
        {"cbRating3", "Rating Mixed:", "Rating3", "", 2},
        {"cbPoints1", "Points Singles:", "Points1", "", 2},
        {"cbPoints2", "Points Doubles:", "Points2", "", 2},
        {"cbPoints3", "Points Mixed:", "Points3", "", 2},
        {"cbPaid", "Paid:", "Paid", "", 2},
        {"cbDiscount", "Discount:", "Discount", "", 2},
        {"cbSeed", "Seed:", "Seed", "", 2},
        {"cbAcceptType", "Accept Type:", "AcceptType", "", 2},
        {"cbEvent", "Event:", "Event", "", 2},
        {"cbPartner", "Partner ID:", "Partner", "", 2},
        {"cbBackNr", "Back Nr:", "Back nr", "", 2},
        {"cbWeight", "Weight:", "Weight", "", 2},
        {"cbEventForeignID", "EventID:", "EventID", "", 2},
        {"cbBankAccount", "Bank Account:", "", "", 1},
        {"cbAccountName", "Account Name:", "", "", 1},
    }};
    return fields;
}

bool EntryFieldListed(TEntryImportField field)
{
    const TTournament* t = OpenTournament();
    // Fields without a case are listed for any tournament, and even when none is open. The bank
    // fields are never listed, so a sheet's headers are not searched for them.
    switch (field) {
    case eifAsianName: return Sport() == spBadminton;
    case eifLevel2: return t && t->FUseDoublesLevel;
    case eifLevel3: return t && t->FUseMixedLevel;
    case eifCounty: return Organization() == LTAOrganization;
    case eifRanking2: return t && t->FUseDoublesRanking;
    case eifRanking3: return t && t->FUseMixedRanking;
    case eifRating3: return t && t->FUseMixedRating;
    case eifPoints1:
    case eifPoints2: return UsePoints;
    case eifPoints3: return UsePoints && t && t->FUseMixedPoints;
    case eifEventForeignID: return Organization() == EventIDOrganization;
    case eifBankAccount:
    case eifAccountName: return false;
    default: return true;
    }
}

bool EntryFieldSearched(TEntryImportField field)
{
    // The Asian-name column is looked for in every sport, though listed in one.
    return field == eifAsianName || EntryFieldListed(field);
}

bool EntryFieldShown(TEntryImportField field)
{
    const TTournament* t = OpenTournament();
    const bool lta = Organization() == LTAOrganization;
    // Stricter than EntryFieldListed for several fields: Level1 hides for the county profile,
    // Rating1 and Rating2 need UseRating, BackNr needs its option and Weight needs judo. Those
    // stay listed while hidden, so a matching header can still map them.
    switch (field) {
    case eifAsianName: return Sport() == spBadminton;
    case eifLevel1: return !lta;
    case eifLevel2: return !lta && t && t->FUseDoublesLevel;
    case eifLevel3: return !lta && t && t->FUseMixedLevel;
    case eifCounty: return lta;
    case eifRanking2: return t && t->FUseDoublesRanking;
    case eifRanking3: return t && t->FUseMixedRanking;
    case eifRating1:
    case eifRating2: return UseRating;
    case eifRating3: return UseRating && t && t->FUseMixedRating;
    case eifPoints1:
    case eifPoints2: return UsePoints;
    case eifPoints3: return UsePoints && t && t->FUseMixedPoints;
    case eifBackNr: return t && t->FUseBackNr;
    case eifWeight: return Sport() == spJudo;
    case eifBankAccount:
    case eifAccountName: return false;
    default: return true;
    }
}

QStringList EntryDefaultColumnNames()
{
    QStringList names;
    // The two bank fields have an empty default name, but as they are never listed no blank entry
    // gets into the result.
    for (int f = 0; f < EntryImportFieldCount; ++f)
        if (EntryFieldListed(TEntryImportField(f)))
            names << QLatin1String(EntryImportFields()[size_t(f)].DefaultName);
    return names;
}

TEntryImportColumns NoEntryImportColumns()
{
    TEntryImportColumns columns;
    // Column 0 counts as mapped, since the readers test for >= 0. A map left at zero would
    // therefore point all fields at the first column.
    columns.fill(-1);
    return columns;
}

QString SheetGender(const QString& cell)
{
    const QString text = Trim(cell).toUpper();
    if (text.isEmpty())
        return QString();
    // Only the first character counts, so "male" and "Heren" give M while "female" and "Vrouw"
    // give F. The empty test above must come first, as there is no character to read in a blank
    // cell.
    const QChar first = text[0];
    if (first == QLatin1Char('M') || first == QLatin1Char('H'))
        return QStringLiteral("M");
    if (first == QLatin1Char('V') || first == QLatin1Char('F') || first == QLatin1Char('W'))
        return QStringLiteral("F");
    return QString();
}

TDateTime SheetDateOfBirth(TDateTime cellDate, const QString& cellText)
{
    const auto tooEarly = [](TDateTime d) { return d == 0 || YearOf(d) < 1910; };
    TDateTime dob = cellDate;
    // The text is tried only when the date value is missing or too early. A cell holding the
    // number 1985, if taken as an Excel day count, falls in 1905 and so gets its second chance
    // here.
    if (tooEarly(dob))
        dob = ShortDateTextToDate(cellText);
    if (!tooEarly(dob))
        return dob;
    // With no usable date so far, "1985" becomes 1 January 1985. The length is that of the
    // untrimmed text, so a year with a space beside it is five characters long and skips this
    // branch.
    if (cellText.size() == 4) {
        bool ok = false;
        const int year = cellText.toInt(&ok);
        TDateTime result = 0;
        if (ok && year >= 1910 && year <= 2050 && TryEncodeDate(year, 1, 1, result))
            return result;
        // Four characters that are no year from 1910 to 2050, such as "1899", end here as no date
        // and are not offered to DateFromDigits.
        return 0;
    }
    return DateFromDigits(cellText);
}

void ReadEntrySheet(const TExcelImport& excel, const TEntryImportColumns& columns, TImportPlayers& rows,
                    const std::function<void(int percent)>& progress)
{
    rows.Clear();
    const auto col = [&columns](TEntryImportField f) { return columns[size_t(f)]; };
    // A field without a column still calls the cell reader, with column -1, so TExcelImport has to
    // accept that value. Fields that need a different treatment when unmapped test col() first.
    const auto text = [&](TEntryImportField f, int row) { return excel.CellAsString(excel.Sheet, col(f), row); };
    const int lastRow = excel.LastRow();
    // Fields copied just as the cell gives them, without trimming. A new plain text field needs
    // only a pair here; name, first name, gender, dates and numbers are converted separately
    // below.
    static constexpr std::pair<TEntryImportField, QString TImportPlayer::*> plainTexts[] = {
        {eifMiddleName, &TImportPlayer::MiddleName},
        {eifAddress, &TImportPlayer::Address},
        {eifAddress2, &TImportPlayer::Address2},
        {eifAddress3, &TImportPlayer::Address3},
        {eifPostalCode, &TImportPlayer::PostalCode},
        {eifCity, &TImportPlayer::City},
        {eifState, &TImportPlayer::State},
        {eifCountry, &TImportPlayer::Country},
        {eifPhoneHome, &TImportPlayer::PhoneHome},
        {eifPhoneWork, &TImportPlayer::PhoneWork},
        {eifMobile, &TImportPlayer::Mobile},
        {eifEmail, &TImportPlayer::Email},
        {eifLevel1, &TImportPlayer::Level1},
        {eifLevel2, &TImportPlayer::Level2},
        {eifLevel3, &TImportPlayer::Level3},
        {eifClub, &TImportPlayer::Club},
        {eifCounty, &TImportPlayer::County},
        {eifMemo, &TImportPlayer::Memo},
        {eifBankAccount, &TImportPlayer::BankAccount},
        {eifAccountName, &TImportPlayer::AccountName},
        {eifSeed, &TImportPlayer::Seed},
        {eifAcceptType, &TImportPlayer::AcceptType},
        {eifEvent, &TImportPlayer::Event},
        {eifEventForeignID, &TImportPlayer::EventForeignID},
        {eifPartner, &TImportPlayer::EventPartnerID},
    };
    for (int row = excel.HeaderRow + 1; row <= lastRow; ++row) {
        // Reported before the name test, so skipped rows move the bar too. Row 5 of 200 gives 2.5
        // and is reported as 3; the last row gives 100.
        if (progress && lastRow > 0)
            progress(int(std::lround(row * 100.0 / lastRow)));
        // The name decides whether a row is a player. A row without one is passed over and does
        // not end the reading, so gaps in the sheet are allowed.
        const QString name = Trim(text(eifName, row));
        if (name.isEmpty())
            continue;
        TImportPlayer* p = rows.Add();
        p->MemberID = text(eifMemberID, row);
        // Splits at the first comma: "Jansen, Piet" gives name Jansen and first name Piet, and
        // "Smith, John, Jr" gives first name "John, Jr". A first name found this way is cut to 100
        // characters.
        const int comma = name.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            p->Name = Trim(name.left(comma));
            p->FirstName = Trim(name.mid(comma + 1)).left(100);
        } else
            p->Name = name;
        // A mapped first-name column wins over the part after the comma, even when its cell is
        // empty. The name itself stays cut at the comma.
        if (col(eifFirstName) >= 0)
            p->FirstName = text(eifFirstName, row);
        for (const auto& [field, member] : plainTexts)
            p->*member = text(field, row);
        // Any text starting with Y or 1 means yes, in either case of the letter; everything else,
        // a blank included, means no. Without a column the flag keeps the value of a new row.
        if (col(eifAsianName) >= 0) {
            const QString asian = Trim(text(eifAsianName, row)).toUpper();
            p->HasAsianName = asian.startsWith(QLatin1Char('Y')) || asian.startsWith(QLatin1Char('1'));
        }
        if (col(eifGender) >= 0)
            p->Gender = SheetGender(text(eifGender, row));
        // Both forms of the cell are passed on, because a birth date may be stored as a real date
        // or typed as text.
        if (col(eifDOB) >= 0)
            p->DOB = SheetDateOfBirth(excel.CellAsDateTime(excel.Sheet, col(eifDOB), row), text(eifDOB, row));
        p->Ranking1 = excel.CellAsInteger(excel.Sheet, col(eifRanking1), row);
        p->Ranking2 = excel.CellAsInteger(excel.Sheet, col(eifRanking2), row);
        p->Ranking3 = excel.CellAsInteger(excel.Sheet, col(eifRanking3), row);
        p->BackNr = excel.CellAsInteger(excel.Sheet, col(eifBackNr), row);
        // Ratings and points are read as text and go through the same conversion, unlike rankings,
        // which are read as integers.
        p->Rating1 = TextToRating(text(eifRating1, row));
        p->Rating2 = TextToRating(text(eifRating2, row));
        p->Rating3 = TextToRating(text(eifRating3, row));
        p->Points1 = TextToRating(text(eifPoints1, row));
        p->Points2 = TextToRating(text(eifPoints2, row));
        p->Points3 = TextToRating(text(eifPoints3, row));
        p->Weight = excel.CellAsFloat(excel.Sheet, col(eifWeight), row);
        p->Paid = CellCurrency(excel, col(eifPaid), row);
        p->Discount = CellCurrency(excel, col(eifDiscount), row);
    }
}
