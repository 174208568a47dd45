#pragma once
// The sources of the entries import: a spreadsheet with one player per row, another tournament file, an
// accreditation list and (in the regional-federation edition) a workbook with one sheet per event. Each
// reader fills the staging rows (cleared first); the wizard only maps columns and shows the rows.
#include "exchange/imports/ImportPlayer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TExcelImport;

// The fields an entries import maps, in the order the wizard lists and searches their default names.
enum TEntryImportField {
    eifMemberID, eifName, eifFirstName, eifMiddleName, eifAddress, eifAddress2, eifAddress3, eifPostalCode,
    eifCity, eifState, eifCountry, eifAsianName, eifPhoneHome, eifPhoneWork, eifMobile, eifEmail, eifGender,
    eifDOB, eifLevel1, eifLevel2, eifLevel3, eifClub, eifCounty, eifMemo, eifRanking1, eifRanking2, eifRanking3,
    eifRating1, eifRating2, eifRating3, eifPoints1, eifPoints2, eifPoints3, eifPaid, eifDiscount, eifSeed,
    eifAcceptType, eifEvent, eifPartner, eifBackNr, eifWeight, eifEventForeignID, eifBankAccount, eifAccountName,
    EntryImportFieldCount
};

struct TEntryImportFieldInfo {
    const char* ComboName;   // the mapping combo box
    const char* Label;       // its caption
    const char* DefaultName; // the header the automatic mapping looks for; empty for none
    const char* Alternative; // the header looked for when the default is missing; empty for none
    int Page;                // the wizard page that holds it (1 person, 2 entry)
};
const std::array<TEntryImportFieldInfo, EntryImportFieldCount>& EntryImportFields();

// Whether the field's default name is listed on the file page (and searched: a hidden combo box still takes
// part in the mapping), and whether its combo box is shown, for the open tournament and profile.
bool EntryFieldListed(TEntryImportField field);
bool EntryFieldSearched(TEntryImportField field);
bool EntryFieldShown(TEntryImportField field);
// The default column names listed on the file page, in table order.
QStringList EntryDefaultColumnNames();

// What a text list or another file may hold. Lists come from anywhere; one beyond these is refused whole
// (the line named) rather than half read. The defaults hold far more players than any tournament has.
struct TEntrySourceLimits {
    qint64 FileBytes = 100LL << 20;
    int Lines = 1048576; // also the most players read from another tournament file
    int FieldChars = 32767;
};

// The column of each field, -1 for a field without one.
using TEntryImportColumns = std::array<int, EntryImportFieldCount>;
TEntryImportColumns NoEntryImportColumns();

// The gender of a spreadsheet cell by its first character once trimmed and upper-cased: M or H men, V, F or
// W women, "" otherwise.
QString SheetGender(const QString& cell);
// A date of birth from a spreadsheet cell: its date value, else (also for a date before 1910) the text in the
// short date form, else a four-character year from 1910 to 2050 (1 January) or six or eight digits; 0 when
// none of these gives a date.
TDateTime SheetDateOfBirth(TDateTime cellDate, const QString& cellText);

// Reads every data row of the chosen sheet with a name into the rows. progress gets 0..100.
void ReadEntrySheet(const TExcelImport& excel, const TEntryImportColumns& columns, TImportPlayers& rows,
                    const std::function<void(int percent)>& progress = {});

// The players of another tournament file, by name and first name, opened only to read. Raises Exception
// when the file cannot be opened (not ours, wrong password) or read; rows read before an error stay.
void ReadTournamentPlayers(const QString& fileName, TImportPlayers& rows,
                           const std::function<void(int percent)>& progress = {},
                           const TEntrySourceLimits& limits = TEntrySourceLimits());


// A "|"-separated accreditation list with a header line; the encoding by its byte-order mark, else
// Windows-1252. Returns the error to show ("Column AD_NO not found", a file that cannot be read or is beyond
// the limits) with no rows read, or an empty text.
QString ReadAccreditationList(const QString& fileName, TImportPlayers& rows,
                              const TEntrySourceLimits& limits = TEntrySourceLimits());

// A workbook with one sheet per singles event of the open tournament (sheets named after other events or
// after doubles events are passed over). Raises Exception when the file cannot be read.
void ReadEventWorkbook(const QString& fileName, TImportPlayers& rows);
