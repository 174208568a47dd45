/*
 * Imports officials from a workbook through the base wizard's sheet pages. ReadFile turns the
 * linked columns into staging rows and lists them sorted, and DoImport follows that list back to
 * the rows.
 */
#include "exchange/ui/officials/ImportOfficials.h"

#include "model/OrvaneTournament.h"

#include <QTreeWidget>

namespace {
// Where a result row keeps the index of its staging row.
constexpr int RowIndexRole = Qt::UserRole;

// Expects the list in the order of the field enum, since oifAsianName is used as its position.
std::vector<TImportField> OfficialFields(bool badminton)
{
    std::vector<TImportField> fields = TImportField::All(OfficialImportFields());
    fields[oifAsianName].Shown = badminton;
    return fields;
}
} // namespace

TfrmImportOfficials::TfrmImportOfficials(QWidget* parent)
    : TImportWizard(parent, PlainTexts(QStringLiteral("frmImportOfficials"), QStringLiteral("officials"))),
      FBadminton(::Tournament && ::Tournament->FSport == spBadminton)
{
    AddSheetPages(OfficialFields(FBadminton), OfficialImportFieldCount, false,
                  {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Country")},
                  TResultTools::TickAndFind);
    lblAsianName = Labels[oifAsianName];
}

TfrmImportOfficials::~TfrmImportOfficials() = default;

// The base class opens the workbook and sets ValidFile; ImportType merely follows its answer, so a
// refused file resets it to itNone.
bool TfrmImportOfficials::OpenImportFile(const QString& fileName)
{
    ImportType = TImportWizard::OpenImportFile(fileName) ? itExcel : itNone;
    return ValidFile;
}

bool TfrmImportOfficials::ReadFile()
{
    return ReadRows(
        [this](const TReadProgress&) {
            auto columns = ColumnsOf<TOfficialImportColumns>();
            // Outside badminton the Asian-name list is hidden, so a column it linked by itself is not taken.
            if (!FBadminton)
                columns[oifAsianName] = -1;
            ReadOfficialRows(*ExcelImport, columns, FImportOfficials);
            FillResult(FImportOfficials.Count(), [this](int row) {
                const TImportOfficial* official = FImportOfficials.Items(row);
                QTreeWidgetItem* line = TickedLine({official->LastName, official->FirstName, official->Country});
                line->setData(0, RowIndexRole, row);
                return line;
            });
            lvResult->sortItems(0, Qt::AscendingOrder);
            return QString();
        },
        false);
}

void TfrmImportOfficials::DoImport()
{
    StartImport(FImportOfficials.Count());
    // The rows go in the list's order, which is the order the user checked them in.
    QList<const TImportOfficial*> rows;
    // Rebuilds the rows line by line so that they match the ticks from TickedLines. In the example
    // above this gives Adams, then Smith; passing the staging rows unsorted would pair ticks with
    // the wrong officials.
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        rows << FImportOfficials.Items(lvResult->topLevelItem(i)->data(0, RowIndexRole).toInt());
    ImportOfficialRows(rows, TickedLines(),
                       [this](int index, int added) { ImportStep(index, OfficialImportStatus(added, 0)); });
    EndImport();
}
