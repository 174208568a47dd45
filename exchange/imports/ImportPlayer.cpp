/*
 * Supplies the lookups and small conversions behind the staging rows of the imports. A member id
 * can be found by a pass over the rows or through a hash built once; both skip blank ids, ignore
 * the case of A-Z and give the first matching row, so they must be changed together.
 */
#include "exchange/imports/ImportPlayer.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

namespace {
// Characters up to code 32 count as blank, so an empty text is blank too, while a no-break space
// (160) is not.
bool BlankAfterTrim(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

// Serves players and rankings alike. The decltype only names the pointer type and calls nothing,
// so an empty collection is no problem. A blank id returns early, or it would match the first row
// without an id.
template <class Rows> auto* FindRowByMemberID(const Rows& rows, const QString& memberID)
{
    decltype(rows.GetItem(0)) none = nullptr;
    if (BlankAfterTrim(memberID))
        return none;
    for (auto* row : rows)
        if (SameText(row->MemberID, memberID))
            return row;
    return none;
}
} // namespace

// The flag is settled when the row is made; without a tournament it is false.
TImportPlayer::TImportPlayer()
    : HasAsianName(::Tournament && ::Tournament->FOrganization == AsianNameOrganization)
{
}

int TImportPlayer::GenderID() const
{
    if (Gender.isEmpty())
        return 0;
    // Only an ASCII first character is upper-cased: "male" gives 1 and "f" gives 2, while " M"
    // gives 0 because of its leading blank.
    const QChar first = Gender[0].unicode() < 128 ? QChar(Gender[0].toUpper()) : Gender[0];
    if (first == QLatin1Char('M'))
        return 1;
    if (first == QLatin1Char('F'))
        return 2;
    return 0;
}

TImportPlayer* TImportPlayers::FindMemberID(const QString& memberID) const
{
    return FindRowByMemberID(*this, memberID);
}

TImportPlayerIndex::TImportPlayerIndex(const TImportPlayers& rows)
{
    // The key folds A-Z only, as the comparison does; the first row of an id wins.
    for (TImportPlayer* row : rows) {
        if (BlankAfterTrim(row->MemberID))
            continue;
        const QString key = UpperCase(row->MemberID);
        // QHash::insert replaces an existing value, so without this check the last row of a
        // repeated id would win.
        if (!FByID.contains(key))
            FByID.insert(key, row);
    }
}

TImportPlayer* TImportPlayerIndex::Find(const QString& memberID) const
{
    return BlankAfterTrim(memberID) ? nullptr : FByID.value(UpperCase(memberID), nullptr);
}

TImportRanking* TImportRankings::FindMemberID(const QString& memberID) const
{
    return FindRowByMemberID(*this, memberID);
}

const QStringList& ImportColumnNames()
{
    static const QStringList names = {
        "Member ID", "Foreign ID", "Name",     "Firstname", "Middlename", "Address",       "Address2",
        "Address3",  "Postalcode", "City",     "State",     "Country",    "AsianName",     "County",
        "Memo",      "Phone Home", "Phone Work", "Mobile",  "Email",      "Gender",        "DOB",
        "Date of Birth", "Level1", "Level2",   "Level3",    "Club",       "District",      "EntryFee",
        "Ranking",   "Category",   "Ranking1", "Ranking2",  "Ranking3",   "Rating1",       "Rating2",
        "Rating3",   "RatingP",    "QVR S",    "QVR D",     "Points",     "Points1",       "Points2",
        "Points3",   "Matches",    "Paid",     "Discount",  "Seed",       "AcceptType",    "Event",
        "EventID",   "Partner",    "Back nr",  "Website",   "Weight",     "Para Class",    "Para Status"};
    return names;
}
