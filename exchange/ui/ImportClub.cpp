/*
 * Fills the shared import wizard with what is particular to clubs. The base class provides the
 * pages and reads the workbook; OpenImportFile checks the extension, ReadFile turns the sheet into
 * staging rows in FImportPlayers and shows them, and DoImport writes those same rows to the
 * tournament. ReadFile must therefore have run before DoImport has anything to write.
 */
#include "exchange/ui/ImportClub.h"

#include "exchange/imports/ImportExcel.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessagePrompter.h"

#include <QFileInfo>
#include <QTreeWidget>

TfrmImportClubs::TfrmImportClubs(QWidget* parent)
    : TImportWizard(
          parent, {.Name = QStringLiteral("frmImportClubs"),
                   .HelpContext = 2450,
                   .What = QStringLiteral("clubs"),
                   .ResultSubtitle = QStringLiteral("Verify the result before finally importing it into the database")})
{
    // The fields are split over two columns with the odd one in the first: seventeen fields give
    // (17 + 1) / 2 = 9.
    AddSheetPages(TImportField::All(ClubImportFields()), (ClubImportFieldCount + 1) / 2, true,
                  {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("District")}, TResultTools::None);
    lvResult->setSelectionMode(QAbstractItemView::NoSelection);
    // Seventeen mappings in two columns need more room than the frame's pages.
    setFixedSize(600, 420);
}

TfrmImportClubs::~TfrmImportClubs() = default;

bool TfrmImportClubs::OpenImportFile(const QString& fileName)
{
    // An unknown extension is refused before anything changes; a file that does not open is not taken, and
    // neither is the one before it: its sheet is gone.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != QLatin1String("xls") && extension != QLatin1String("xlsx")) {
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    ImportType = TImportWizard::OpenImportFile(fileName) ? itExcel : itNone;
    return ValidFile;
}

bool TfrmImportClubs::ReadFile()
{
    const auto read = [this](const TReadProgress&) {
        ReadClubRows(*ExcelImport, ColumnsOf<TClubImportColumns>(), FImportPlayers);
        FillResult(FImportPlayers.Count(), [this](int row) {
            const TImportPlayer* club = FImportPlayers.Items(row);
            // The staging rows are of the type used for players, so the district travels in
            // FirstName and is shown under the District heading.
            return new QTreeWidgetItem(QStringList{club->MemberID, club->Club, club->FirstName});
        });
        return QString();
    };
    return ReadRows(read, false);
}

void TfrmImportClubs::DoImport()
{
    StartImport(FImportPlayers.Count());
    TClubImportCounts counts;
    // The callback runs during the import and turns the running counts into the status text of the
    // wizard.
    ImportClubRows(FImportPlayers, counts,
                   [this](int index, const TClubImportCounts& now) { ImportStep(index, ClubImportStatus(now)); });
    EndImport();
}
