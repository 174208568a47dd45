#pragma once
// The officials import: spreadsheet rows read as text into staging rows, and the ticked rows added to the
// tournament as new officials, one by one.
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TExcelImport;

// One row of the sheet as read.
class TImportOfficial {
  public:
    QString LastName;
    QString FirstName;
    QString OfficialID;
    QString Country; // a country code or a country name
    QString State;
    QString Club;
    bool HasAsianName = false;
};

class TImportOfficials {
  public:
    TImportOfficial* Add();
    TImportOfficial* Items(int i) const { return FItems.at(i).get(); }
    // Writing an item copies the given one into it.
    void SetItem(int i, const TImportOfficial& value) { *FItems.at(i) = value; }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

  private:
    std::vector<std::unique_ptr<TImportOfficial>> FItems;
};

// The fields an officials import maps, in the order of the wizard's combo boxes.
enum TOfficialImportField {
    oifLastName,
    oifFirstName,
    oifCountry,
    oifState,
    oifClub,
    oifOfficialID,
    oifAsianName,
    OfficialImportFieldCount
};

struct TOfficialImportFieldInfo {
    const char* ComboName;   // the mapping combo box
    const char* Label;       // its caption
    const char* DefaultName; // the header text that preselects it, compared ignoring case
};
const std::array<TOfficialImportFieldInfo, OfficialImportFieldCount>& OfficialImportFields();

// The column of each field, -1 for a field without one.
using TOfficialImportColumns = std::array<int, OfficialImportFieldCount>;

// Whether an Asian-name cell asks for the family name first: upper-cased and trimmed it starts with Y or 1.
bool IsAsianNameCell(const QString& cell);

// Reads every row below the header of the chosen sheet into the rows (cleared first), as text; a field
// without a column reads empty.
void ReadOfficialRows(const TExcelImport& excel, const TOfficialImportColumns& columns, TImportOfficials& rows);

// "Status: %d officials added, %d officials updated."
QString OfficialImportStatus(int added, int updated);

// Adds every ticked row as a new official of the tournament (existing officials are never matched), finding
// the country by code, then by name, and the club by its name as read ignoring case (created when missing);
// each official and club is saved as it is made. progress is told after every row, ticked or not, with its
// index and the number added so far. Returns the number added.
int ImportOfficialRows(const QList<const TImportOfficial*>& rows, const QList<bool>& ticked,
                       const std::function<void(int index, int added)>& progress = {});
