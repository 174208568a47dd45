#pragma once
// The club import: spreadsheet rows with a club name become staging rows, and the confirmed rows become the
// districts and clubs the tournament does not have yet, all in one transaction.
#include "exchange/imports/ImportPlayer.h"

#include <QString>
#include <array>
#include <functional>

class TExcelImport;

// The fields a club import maps, in the order of the wizard's combo boxes.
enum TClubImportField {
    cifClubID, cifClub, cifAbbreviation, cifDistrict, cifDistrictID, cifAddress, cifAddress2, cifAddress3,
    cifPostalCode, cifCity, cifState, cifCountry, cifPhoneHome, cifMobile, cifEmail, cifWebsite, cifContact,
    ClubImportFieldCount
};

struct TClubImportFieldInfo {
    const char* ComboName;   // the mapping combo box
    const char* Label;       // its caption
    const char* DefaultName; // the header text that preselects it
    QString TImportPlayer::*Field; // where a staging row keeps the value
};
const std::array<TClubImportFieldInfo, ClubImportFieldCount>& ClubImportFields();

// The column of each field, -1 for a field without one.
using TClubImportColumns = std::array<int, ClubImportFieldCount>;

// Reads every data row of the chosen sheet with a club name into the rows (cleared first). Values are kept
// as read, untrimmed; without a club column nothing is staged.
void ReadClubRows(const TExcelImport& excel, const TClubImportColumns& columns, TImportPlayers& rows);

struct TClubImportCounts {
    int Added = 0;
    int Updated = 0;
};

// "Status: %d clubs added, %d clubs updated."
QString ClubImportStatus(const TClubImportCounts& counts);

// Adds the districts and clubs of the rows the tournament lacks; a club it has (same club id, else same name)
// is counted as updated and left as it is. progress is told after each row with its index. False when the
// writing failed: then nothing was written and the tournament has been read again from its file.
bool ImportClubRows(const TImportPlayers& rows, TClubImportCounts& counts,
                    const std::function<void(int index, const TClubImportCounts& counts)>& progress = {});
