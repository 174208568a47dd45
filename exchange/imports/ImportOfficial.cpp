/*
 * Turns the rows of a spreadsheet into officials of the open tournament in two steps.
 * ReadOfficialRows first copies the sheet as text into staging rows, using one column number per
 * field. ImportOfficialRows then takes pointers to those rows with their ticks and makes an
 * official of each ticked one, resolving country and club on the way. The staging rows must
 * therefore outlive the second step, and clearing them ends the pointers.
 */
#include "exchange/imports/ImportOfficial.h"

#include "exchange/imports/ImportExcel.h"
#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"

TImportOfficial* TImportOfficials::Add()
{
    // Each row is a heap object of its own, so the returned pointer stays valid while the vector
    // grows; Clear ends it.
    FItems.push_back(std::make_unique<TImportOfficial>());
    return FItems.back().get();
}

const std::array<TOfficialImportFieldInfo, OfficialImportFieldCount>& OfficialImportFields()
{
    // The entries must stand in the order of TOfficialImportField, because the enum value is the
    // index of a field here and in TOfficialImportColumns.
    static const std::array<TOfficialImportFieldInfo, OfficialImportFieldCount> fields = {{
        {"cbLastName", "Last Name:", "Name"},
        {"cbFirstName", "First Name:", "Firstname"},
        {"cbCountry", "Country:", "Country"},
        {"cbState", "State:", "State"},
        {"cbClub", "Club:", "Club"},
        {"cbMemberID", "Member-ID:", "Member-ID"},
        {"cbAsianName", "Asian Name:", "AsianName"},
    }};
    return fields;
}

bool IsAsianNameCell(const QString& cell)
{
    // " yes" becomes "YES" and counts, as does "1"; an empty cell or "no" does not.
    const QString text = cell.toUpper().trimmed();
    return text.startsWith(QLatin1Char('Y')) || text.startsWith(QLatin1Char('1'));
}

void ReadOfficialRows(const TExcelImport& excel, const TOfficialImportColumns& columns, TImportOfficials& rows)
{
    rows.Clear();
    const auto cell = [&](TOfficialImportField field, int row) {
        return excel.CellAsString(excel.Sheet, columns[size_t(field)], row);
    };
    // LastRow is -1 for an empty sheet, so the loop then adds nothing.
    for (int row = excel.HeaderRow + 1; row <= excel.LastRow(); ++row) {
        TImportOfficial* staged = rows.Add();
        staged->LastName = cell(oifLastName, row);
        staged->FirstName = cell(oifFirstName, row);
        staged->OfficialID = cell(oifOfficialID, row);
        staged->Country = cell(oifCountry, row);
        staged->State = cell(oifState, row);
        staged->Club = cell(oifClub, row);
        // Without a mapped column the flag keeps its default of false.
        if (columns[oifAsianName] >= 0)
            staged->HasAsianName = IsAsianNameCell(cell(oifAsianName, row));
    }
}

QString OfficialImportStatus(int added, int updated)
{
    return QStringLiteral("Status: %1 officials added, %2 officials updated.").arg(added).arg(updated);
}

namespace {
// The club of the name as read (not trimmed), ignoring case; created when the tournament has none. A name
// of blanks means no club.
TClub* ClubOfName(TTournament& t, const QString& name)
{
    if (name.trimmed().isEmpty())
        return nullptr;
    TClub* found = nullptr;
    for (TClub* club : *t.Clubs)
        if (QString::compare(club->FName, name, Qt::CaseInsensitive) == 0) {
            found = club;
            break;
        }
    // The new club joins the list searched above, so a later row with the same name in other
    // capitals finds it instead of adding a second one.
    if (!found) {
        found = t.Clubs->Add();
        found->FName = name;
    }
    found->Save();
    return found;
}
} // namespace

int ImportOfficialRows(const QList<const TImportOfficial*>& rows, const QList<bool>& ticked,
                       const std::function<void(int index, int added)>& progress)
{
    TTournament& t = *::Tournament;
    int added = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // A row beyond the end of the tick list counts as not ticked.
        if (i < ticked.size() && ticked[i]) {
            const TImportOfficial& row = *rows[i];
            TOfficial* official = t.Officials->Add();
            official->FName = row.LastName;
            official->FFirstName = row.FirstName;
            official->FOfficialID = row.OfficialID;
            // The code goes first; the name is tried only when no country has that code.
            official->FCountry = t.Countries->FindCode(row.Country);
            if (!official->FCountry)
                official->FCountry = t.Countries->FindName(row.Country);
            official->FState = row.State;
            official->FClub = ClubOfName(t, row.Club);
            official->FHasAsianName = row.HasAsianName;
            official->Save();
            ++added;
        }
        if (progress)
            progress(i, added);
    }
    return added;
}
