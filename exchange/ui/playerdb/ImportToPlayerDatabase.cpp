/*
 * Imports people from a spreadsheet, a German list or a Dutch list into the player database given
 * to the constructor. OpenImportFile recognises the source by extension and content and records it
 * in ImportType, which then picks the reader in ReadFile and the source kind in DoImport. All
 * readers fill FRows, the staging rows that ShowRows displays and WritePlayerDbRows stores. The
 * window stays open after the import to show the counts.
 */
#include "exchange/ui/playerdb/ImportToPlayerDatabase.h"

#include "exchange/imports/ImportExcel.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessagePrompter.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

namespace {
constexpr int PlayerDbWizardLTAOrganization = 17;

// Without an open tournament the answer is false, so the general labels and level columns are
// used.
bool WizardLTA()
{
    return ::Tournament && ::Tournament->FOrganization == PlayerDbWizardLTAOrganization;
}

// A field is searched for among the headers exactly when it is shown. The list must keep the order
// of TPlayerDbField, because positions and enum values are used for one another.
std::vector<TImportField> PlayerDbImportFields()
{
    std::vector<TImportField> fields = TImportField::All(PlayerDbFields());
    for (int f = 0; f < PlayerDbFieldCount; ++f)
        fields[size_t(f)].Shown = fields[size_t(f)].Searched = PlayerDbFieldShown(TPlayerDbField(f));
    if (WizardLTA())
        fields[pdfState].Label = QStringLiteral("County:");
    return fields;
}
} // namespace

TfrmImport::TfrmImport(TDBConnection& database, QWidget* parent)
    : TImportWizard(parent, {.Name = QStringLiteral("frmImport"),
                             .Caption = QStringLiteral("Import To Player Database"),
                             .HelpContext = 12200,
                             .FileFilter = QStringLiteral("Excel files (*.xls *.xlsx);;Alle Files (*)"),
                             .What = QStringLiteral("players"),
                             .ResultSubtitle = QStringLiteral(
                                 "Verify the result before finally importing it into the playerdatabase"),
                             .FinishOnResult = false}),
      FDatabase(database)
{
    AddFileChoice(AddFilePage(), TFileRow::Captioned);
    AddFieldPages({QStringLiteral("tsFields"), QStringLiteral("tsFields2")}, PlayerDbImportFields(), 10, true);

    const bool lta = WizardLTA();
    // The two level headings depend on the same WizardLTA test that ShowRows uses to choose
    // between ratings and levels; change both together.
    AddResultPage({"Name", "First Name", "Middle Name", "Address", "Postal Code", "City", "State", "Country",
                   "Phone Home", "Phone Work", "Mobile", "E-mail", "Gender", "DOB", "Member ID",
                   lta ? "Rating1" : "Level 1", lta ? "Rating2" : "Level 2", "Club"},
                  TResultTools::None);
    AddImportPage();
    resize(640, 480);
    ShowPage(FFilePage);
}

TfrmImport::~TfrmImport() = default;

// Takes the file only if its branch succeeds. ImportType changes only then, so after a refusal it
// still holds the earlier value, and ValidFile is what tells whether there is a file to read.
bool TfrmImport::OpenImportFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    ValidFile = false;
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlsx")) {
        if (ExcelImport->OpenFile(fileName, this)) {
            ImportType = itExcel;
            ValidFile = true;
        }
    } else if (extension == QLatin1String("csv")) {
        QString error;
        // The list is loaded into ImportFile already here; ReadFile later works from that copy and
        // does not open the file again.
        if (LoadGermanList(fileName, ImportFile, error)) {
            ImportType = itTennisGermany;
            ValidFile = true;
        } else
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
    } else if (extension == QLatin1String("xml")) {
        QString error;
        // Here the document is only recognised. Its people are read in ReadFile, which opens it by
        // FileName.
        if (IsDutchList(fileName, error)) {
            ImportType = itTASXML;
            ValidFile = true;
        } else if (!error.isEmpty())
            // A file that does not parse is told where; a well-formed other document is passed over silently.
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
    } else
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
    return TakeFile(fileName, ValidFile);
}

TPlayerDbColumns TfrmImport::MappedColumns() const
{
    return ColumnsOf<TPlayerDbColumns>();
}

// Runs the reader for the accepted source. A reader's text comes back through ReadRows, and the
// staging rows are listed afterwards in any case.
bool TfrmImport::ReadFile()
{
    const auto read = [this](const TReadProgress& progress) {
        switch (ImportType) {
        case itExcel:
            return ReadPlayerDbSheet(*ExcelImport, MappedColumns(), FRows, progress);
        case itTennisGermany:
            return ReadGermanList(ImportFile, FRows, progress);
        case itTASXML:
            return ReadDutchList(FileName, FRows);
        default:
            FRows.Clear();
            return QString();
        }
    };
    ReadRows(read, true);
    ShowRows();
    return true;
}

void TfrmImport::ShowRows()
{
    const bool lta = WizardLTA();
    // A rating or date of 0 means none was given and is shown as a blank cell.
    const auto rating = [](double r) { return r == 0 ? QString() : RatingToText(r); };
    const auto date = [](TDateTime d) { return d == 0 ? QString() : DateToStr(d); };
    // Builds one line without a parent, to be handed to FillResult. The texts must follow the
    // headings set in the constructor.
    const auto line = [](const QStringList& texts, const QString& gender) {
        auto* item = new QTreeWidgetItem(texts);
        const QString g = gender.toLower();
        // Compares the whole text, not its first letter: "V" and "f" give 173, while anything
        // else, an empty text included, gives 172.
        item->setData(0, ImageIndexRole, g == QLatin1String("v") || g == QLatin1String("f") ? 173 : 172);
        return item;
    };
    // The rows themselves decide which layout is used, not ImportType. This relies on German being
    // empty for the other sources; if it held old rows, they would be listed in place of the new
    // ones. An empty German list falls through to the general rows.
    if (!FRows.German.empty()) {
        // A German list carries no middle name, state, work phone, levels or ratings.
        FillResult(FRows.Count(), [&](int row) {
            const TGermanListRow& p = FRows.German[size_t(row)];
            const TGermanListTexts t = FRows.GermanTexts(size_t(row));
            const QString gender = p.GenderText();
            return line({t.Name, t.FirstName, QString(), t.Address, t.PostalCode, t.City, QString(), t.Country,
                         t.PhoneHome, QString(), t.Mobile, t.Email, gender, date(p.DOB), t.MemberID, QString(),
                         QString(), t.Club},
                        gender);
        });
        return;
    }
    FillResult(FRows.Rows.Count(), [&](int row) {
        const TImportPlayer* p = FRows.Rows.Items(row);
        return line({p->Name, p->FirstName, p->MiddleName, p->Address, p->PostalCode, p->City, p->State, p->Country,
                     p->PhoneHome, p->PhoneWork, p->Mobile, p->Email, p->Gender, date(p->DOB), p->MemberID,
                     lta ? rating(p->Rating1) : p->Level1, lta ? rating(p->Rating2) : p->Level2, p->Club},
                    p->Gender);
    });
}

// Writes the staging rows to the player database. A failure can arrive as a returned text or as an
// exception; both end up in error, so there is a single path for reporting it.
void TfrmImport::DoImport()
{
    StartImport(FRows.Count());
    const TPlayerDbSourceKind kind = ImportType == itTennisGermany ? TPlayerDbSourceKind::GermanList
                                     : ImportType == itTASXML      ? TPlayerDbSourceKind::DutchList
                                                                   : TPlayerDbSourceKind::Sheet;
    TPlayerDbCounts counts;
    QString error;
    try {
        error = WritePlayerDbRows(
            FDatabase, FRows, kind, MappedColumns(), counts,
            [this](int index, const TPlayerDbCounts& now) { ImportStep(index, PlayerDbImportStatus(now)); });
    } catch (const Exception& e) {
        error = e.Message();
    }
    // Reached after an exception too, because the catch above swallows it, so StartImport is
    // matched in both outcomes.
    EndImport();
    if (error.isEmpty()) {
        // Success leaves the window open with the final counts; there is no accept here, unlike in
        // the entries wizard.
        lblStatus->setText(PlayerDbImportStatus(counts));
        return;
    }
    ShowNothingImported();
    MessageDlg(error, TMsgDlgType::mtError, mbOK);
}
