#pragma once
// The import to the player database: a spreadsheet (columns linked by the user), the German federation's
// player list (";"-separated, fixed columns) or the Dutch member list (XML) read into staging rows, then
// written to the player database's table "players", all of it in one transaction. Nothing of the open
// tournament is touched.
#include "exchange/imports/ImportPlayer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class TDBConnection;
class TExcelImport;

enum class TPlayerDbSourceKind { Sheet, GermanList, DutchList };

// The fields a spreadsheet links, in the order of the wizard's combo boxes.
enum TPlayerDbField {
    pdfMemberID, pdfName, pdfFirstName, pdfMiddleName, pdfAddress, pdfAddress2, pdfAddress3, pdfPostalCode,
    pdfCity, pdfState, pdfCountry, pdfCounty, pdfPhoneHome, pdfPhoneWork, pdfMobile, pdfEmail, pdfGender, pdfDOB,
    pdfClub, pdfLevel1, pdfLevel2, pdfLevel3, pdfRating1, pdfRating2, pdfRating3, pdfParaClass, pdfParaClassStatus,
    PlayerDbFieldCount
};

struct TPlayerDbFieldInfo {
    const char* ComboName;
    const char* Label;
    const char* DefaultName;
    const char* Alternative;
    int Page; // 1 or 2
};
const std::array<TPlayerDbFieldInfo, PlayerDbFieldCount>& PlayerDbFields();
// Whether the field's combo box is shown and preselected for the open tournament's organisation and settings.
bool PlayerDbFieldShown(TPlayerDbField field);

using TPlayerDbColumns = std::array<int, PlayerDbFieldCount>;
TPlayerDbColumns NoPlayerDbColumns();

// A person of a German list: where its line lies in the list's bytes, its texts read from there only when
// they are shown or written, and what the list gives as numbers. A list has tens of thousands of lines: a
// text of its own for each field, or the wizards' staging row made for every kind of import, costs more
// than the insert.
struct TGermanListRow {
    qsizetype Line = 0;   // where its line begins; a repeated member id's row reads its last line
    qsizetype Length = 0; // without the line's end
    TDateTime DOB = 0;
    int Gender = 0; // 1 male, 2 female, 0 neither: the first digit of the member id
    int DTBRGJUAK = 0, DTBRGSEN = 0, NumWins = 0, NumMatches = 0;
    bool DTBRLJ = false, DTBRLU = false, DTBRLA = false, DTBRLS = false;
    // "M", "F" or "", as the result page shows it.
    QString GenderText() const;
};

// The texts of a German list's row, decoded.
struct TGermanListTexts {
    QString MemberID, Name, FirstName, Address, PostalCode, City, PhoneHome, Mobile, Email, Country,
        RankingStatus, DistrictID, District, ClubID, Club;
};

// The staging rows with the line of the file each came from (the spreadsheet's row counted from 1, the
// list's line, the member list's person): a German list's in German, the others' in Rows.
struct TPlayerDbRows {
    TImportPlayers Rows;
    std::vector<TGermanListRow> German;
    // The bytes German's lines lie in, shared with the list (not copied): Windows-1252, or UTF-8 when
    // GermanUtf8.
    QByteArray GermanBytes;
    bool GermanUtf8 = false;
    QList<int> Lines;
    int Count() const { return Rows.Count() + int(German.size()); }
    TGermanListTexts GermanTexts(size_t index) const;
    void Clear()
    {
        Rows.Clear();
        German.clear();
        GermanBytes.clear();
        GermanUtf8 = false;
        Lines.clear();
    }
};

inline constexpr const char* NoMemberIDLinkedText =
    "You did not link the member ID field.\r\nWithout a member ID the data will not be added to the player database.";
inline constexpr const char* ErrorReadingFileText = "Error reading file.";

// The rows of the chosen sheet that have a member id. Returns the error to show (no member-id column) or "".
QString ReadPlayerDbSheet(const TExcelImport& excel, const TPlayerDbColumns& columns, TPlayerDbRows& rows,
                          const std::function<void(int percent)>& progress = {});

// What a list may hold; one beyond is refused whole with the line named.
struct TPlayerDbListLimits {
    qint64 FileBytes = 100LL << 20;
    int Lines = 1048576;
};

// A German list as its file holds it: its bytes (a list of tens of thousands of lines is neither decoded
// whole nor copied line by line; a field is decoded when it is used), and how many of its lines count (empty
// lines at its end do not). A file without a byte-order mark is Windows-1252, kept as it is; one with a
// mark is decoded by it and kept as UTF-8.
struct TGermanList {
    QByteArray Bytes;
    bool Utf8 = false;
    int Lines = 0;
    QString Text() const;
    void Clear()
    {
        Bytes.clear();
        Utf8 = false;
        Lines = 0;
    }
};

// The German list when the file is one (its first line begins with "SPIDNUMMER"); the encoding by
// byte-order mark, else Windows-1252. False, with the error to show, otherwise.
bool LoadGermanList(const QString& fileName, TGermanList& list, QString& error,
                    const TPlayerDbListLimits& limits = TPlayerDbListLimits());
// The fields of one line: ";" splits; a field in double quotes may hold ";" and doubled quotes.
QStringList SplitGermanLine(const QString& line);
// The persons of the list (the header line skipped); a repeated member id overwrites its row. Returns the
// error to show (a line with fewer than 36 fields, with no rows kept) or "".
QString ReadGermanList(const TGermanList& list, TPlayerDbRows& rows,
                       const std::function<void(int percent)>& progress = {});

// Whether the file is a Dutch member list: an XML document whose root's first child element is "speler"
// (any case). error gets the parser's message with line and column for a file that does not parse.
bool IsDutchList(const QString& fileName, QString& error);
// Every child element of the root is a person. Returns the error to show or "".
QString ReadDutchList(const QString& fileName, TPlayerDbRows& rows);

struct TPlayerDbCounts {
    int Added = 0;
    int Updated = 0;
};
// "Status: %d players added, %d players updated."
QString PlayerDbImportStatus(const TPlayerDbCounts& counts);

// Writes the rows to the player database in one transaction: a spreadsheet or member list finds each
// player by member id (ignoring case) and writes a new player whole, a found one only in the columns the
// source carries (the linked ones for a spreadsheet); a German list replaces every player of its first
// row's gender. Returns "" when everything was written; otherwise nothing was, and the error names the line.
QString WritePlayerDbRows(TDBConnection& db, const TPlayerDbRows& rows, TPlayerDbSourceKind kind,
                          const TPlayerDbColumns& columns, TPlayerDbCounts& counts,
                          const std::function<void(int index, const TPlayerDbCounts& counts)>& progress = {});
