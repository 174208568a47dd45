/*
 * Brings clubs from a spreadsheet into the open tournament in two stages. ReadClubRows copies the
 * mapped columns into staging rows, and ImportClubRows turns those rows into districts and clubs
 * inside one import transaction. The staging rows are the player import's TImportPlayer, so some
 * club values sit in fields named for something else; the table in ClubImportFields is the one
 * place that pairs them when reading, and ImportClubRows must use the same pairs when writing.
 */
#include "exchange/imports/ImportClub.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"

#include <QList>

// The entries must follow the order of TClubImportField, since both the table and the column array
// are indexed by it. The district's name travels in FirstName, its code in MiddleName and the
// contact in Name. Moving one here means changing the matching read in ImportClubRows too.
const std::array<TClubImportFieldInfo, ClubImportFieldCount>& ClubImportFields()
{
    static const std::array<TClubImportFieldInfo, ClubImportFieldCount> fields = {{
        {"cbClubID", "Club ID:", "Club ID", &TImportPlayer::MemberID},
        {"cbClub", "Club:", "Club", &TImportPlayer::Club},
        {"cbAbbreviation", "Abbreviation:", "Abbreviation", &TImportPlayer::Abbreviation},
        {"cbDistrict", "District:", "District", &TImportPlayer::FirstName},
        {"cbDistrictID", "District ID:", "District Code", &TImportPlayer::MiddleName},
        {"cbAddress", "Address:", "Address", &TImportPlayer::Address},
        {"cbAddress2", "Address 2:", "Address2", &TImportPlayer::Address2},
        {"cbAddress3", "Address 3:", "Address3", &TImportPlayer::Address3},
        {"cbPostalCode", "Postal code:", "Postalcode", &TImportPlayer::PostalCode},
        {"cbCity", "City:", "City", &TImportPlayer::City},
        {"cbState", "State:", "State", &TImportPlayer::State},
        {"cbCountry", "Country:", "Country", &TImportPlayer::Country},
        {"cbPhoneHome", "Phone Home:", "Phone", &TImportPlayer::PhoneHome},
        {"cbMobile", "Mobile:", "Mobile", &TImportPlayer::Mobile},
        {"cbEmail", "E-mail:", "E-mail", &TImportPlayer::Email},
        {"cbWebsite", "Website:", "Website", &TImportPlayer::Website},
        {"cbContact", "Contact:", "Contact", &TImportPlayer::Name},
    }};
    return fields;
}

void ReadClubRows(const TExcelImport& excel, const TClubImportColumns& columns, TImportPlayers& rows)
{
    rows.Clear();
    const int clubColumn = columns[cifClub];
    if (clubColumn < 0)
        return;
    // Data start right below the header row. LastRow is a 0-based index and -1 without a sheet, so
    // the loop then doesn't run.
    for (int row = excel.HeaderRow + 1; row <= excel.LastRow(); ++row) {
        // Trimming serves this test only: a club cell of blanks skips the row, while a kept name
        // is staged with its blanks.
        if (excel.CellAsString(excel.Sheet, clubColumn, row).trimmed().isEmpty())
            continue;
        TImportPlayer* staged = rows.Add();
        // A field without a column has -1 here, for which CellAsString gives an empty text, so
        // unmapped fields need no check.
        for (int f = 0; f < ClubImportFieldCount; ++f)
            staged->*ClubImportFields()[size_t(f)].Field = excel.CellAsString(excel.Sheet, columns[size_t(f)], row);
    }
}

QString ClubImportStatus(const TClubImportCounts& counts)
{
    return QStringLiteral("Status: %1 clubs added, %2 clubs updated.").arg(counts.Added).arg(counts.Updated);
}

// Both lambdas run inside RunImportTransaction: writes creates the records, completeRows saves the
// new clubs again. The tournament must be open, as its pointer is dereferenced at once. The counts
// are tallied while writing and aren't reset on failure, so they mean something only when the
// result is true.
bool ImportClubRows(const TImportPlayers& rows, TClubImportCounts& counts,
                    const std::function<void(int index, const TClubImportCounts& counts)>& progress)
{
    TTournament& t = *::Tournament;
    counts = TClubImportCounts();
    // The club batch of the commit stores the name and club id only: the new clubs are saved again, whole,
    // before the database transaction ends.
    QList<TClub*> added;
    const auto writes = [&] {
        for (int i = 0; i < rows.Count(); ++i) {
            const TImportPlayer& row = *rows.Items(i);
            // The code decides before the name, so a row with a known code joins that district
            // even if the name is spelled differently. A row with a code but no name creates no
            // district. This runs before the club lookup, so a row for an existing club can still
            // add a district, though that club isn't moved into it.
            TDistrict* district = t.Districts->FindDistrictCode(row.MiddleName);
            if (!district)
                district = t.Districts->FindName(row.FirstName);
            if (!district && !row.FirstName.isEmpty()) {
                district = t.Districts->Add();
                district->FName = row.FirstName;
                district->FCode = row.MiddleName;
                district->Save();
            }
            TClub* club = t.Clubs->FindClubID(row.MemberID);
            if (!club)
                club = t.Clubs->FindName(row.Club);
            if (!club) {
                ++counts.Added;
                club = t.Clubs->Add();
                club->FClubID = row.MemberID;
                club->FName = row.Club;
                club->FAbbreviation = row.Abbreviation;
                club->FContact = row.Name;
                club->FAddress = row.Address;
                club->FAddress2 = row.Address2;
                club->FAddress3 = row.Address3;
                club->FPostalCode = row.PostalCode;
                club->FCity = row.City;
                club->FState = row.State;
                // The country cell may hold a code or a name; the code is tried first.
                club->FCountry = t.Countries->FindCode(row.Country);
                if (!club->FCountry)
                    club->FCountry = t.Countries->FindName(row.Country);
                club->FPhone = row.PhoneHome;
                club->FMobile = row.Mobile;
                club->FEmail = row.Email;
                club->FWebsite = row.Website;
                club->SetDistrict(district);
                club->Save();
                added << club;
            } else
                ++counts.Updated;
            // Called while the records are still being written, so the last call comes before
            // completeRows and before the outcome is known.
            if (progress)
                progress(i, counts);
        }
    };
    const auto completeRows = [&] {
        for (TClub* club : added)
            club->Save();
    };
    return RunImportTransaction(writes, completeRows);
}
