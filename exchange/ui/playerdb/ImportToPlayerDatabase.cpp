#include "exchange/ui/playerdb/ImportToPlayerDatabase.h"

#include "exchange/imports/ImportExcel.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ImportToPlayerDatabaseHelpContext = 12200;
constexpr int PlayerDbWizardLTAOrganization = 17;

bool WizardLTA()
{
    return ::Tournament && ::Tournament->FOrganization == PlayerDbWizardLTAOrganization;
}

} // namespace

TfrmImport::TfrmImport(TDBConnection& database, QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Import To Player Database"), ImportToPlayerDatabaseHelpContext,
                  QStringLiteral("wizard\\importwizard.bmp")),
      ExcelImport(std::make_unique<TExcelImport>()), FDatabase(database)
{
    setObjectName(QStringLiteral("frmImport"));
    btnNext->setDefault(true);

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file, QStringLiteral("Make sure the data is on the first sheet and the first row contains the "
                                         "field names."));
    edtFileName = AddFileRow(file, QStringLiteral("edtFileName"), btnFile, QStringLiteral("btnFile"));
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    QWidget* pages[2] = {AddPage(QStringLiteral("tsFields")), AddPage(QStringLiteral("tsFields2"))};
    QGridLayout* grids[2] = {new QGridLayout, new QGridLayout};
    int used[2] = {0, 0};
    for (int f = 0; f < PlayerDbFieldCount; ++f) {
        const TPlayerDbFieldInfo& info = PlayerDbFields()[size_t(f)];
        QWidget* page = pages[info.Page - 1];
        auto* combo = new QComboBox(page);
        combo->setObjectName(QLatin1String(info.ComboName));
        auto* label = new QLabel(f == pdfState && WizardLTA() ? QStringLiteral("County:") : QLatin1String(info.Label),
                                 page);
        label->setBuddy(combo);
        Combos[size_t(f)] = combo;
        Labels[size_t(f)] = label;
        const bool shown = PlayerDbFieldShown(TPlayerDbField(f));
        combo->setVisible(shown);
        label->setVisible(shown);
        if (!shown)
            continue;
        int& n = used[info.Page - 1];
        grids[info.Page - 1]->addWidget(label, n % 10, (n / 10) * 2);
        grids[info.Page - 1]->addWidget(combo, n % 10, (n / 10) * 2 + 1);
        ++n;
    }
    for (int p = 0; p < 2; ++p) {
        grids[p]->setVerticalSpacing(2);
        grids[p]->setColumnStretch(1, 1);
        grids[p]->setColumnStretch(3, 1);
        static_cast<QVBoxLayout*>(pages[p]->layout())->addLayout(grids[p]);
        static_cast<QVBoxLayout*>(pages[p]->layout())->addStretch();
    }

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    const bool lta = WizardLTA();
    lvResult->setHeaderLabels({"Name", "First Name", "Middle Name", "Address", "Postal Code", "City", "State",
                               "Country", "Phone Home", "Phone Work", "Mobile", "E-mail", "Gender", "DOB",
                               "Member ID", lta ? "Rating1" : "Level 1", lta ? "Rating2" : "Level 2", "Club"});
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    result->layout()->addWidget(lvResult);

    AddImportingPage(lblStatus, pbImport);

    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    resize(640, 480);
    ShowPage(0);
}

TfrmImport::~TfrmImport() = default;

void TfrmImport::ShowPage(int page)
{
    switch (page) {
    case 0: SetPage(0, QStringLiteral("File"), QStringLiteral("Select the file to import from")); break;
    case 1:
    case 2: SetPage(page, QStringLiteral("Fields"), QStringLiteral("Please select the fields to link to")); break;
    case 3:
        SetPage(3, QStringLiteral("Result"),
                QStringLiteral("Verify the result before finally importing it into the playerdatabase"));
        break;
    default:
        SetPage(4, QStringLiteral("Importing"), QStringLiteral("Please wait while the players are imported"));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    }
    UpdateButtons();
}

void TfrmImport::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(!FBusy && !FImporting && page != 0 && page != 4);
    btnNext->setEnabled(!FBusy && !FImporting && (page != 0 || ValidFile));
    btnCancel->setEnabled(!FBusy && !FImporting && page != 4);
}

void TfrmImport::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                                        QStringLiteral("Excel files (*.xls *.xlsx);;Alle Files (*)"));
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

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
        if (LoadGermanList(fileName, ImportFile, error)) {
            ImportType = itTennisGermany;
            ValidFile = true;
        } else
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
    } else if (extension == QLatin1String("xml")) {
        QString error;
        if (IsDutchList(fileName, error)) {
            ImportType = itTASXML;
            ValidFile = true;
        } else if (!error.isEmpty())
            // A file that does not parse is told where; a well-formed other document is passed over silently.
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
    } else
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
    if (ValidFile) {
        FileName = fileName;
        edtFileName->setText(fileName);
        for (QComboBox* combo : Combos)
            ExcelImport->ListFieldNames(combo);
    }
    UpdateButtons();
    return ValidFile;
}

TPlayerDbColumns TfrmImport::MappedColumns() const
{
    TPlayerDbColumns columns = NoPlayerDbColumns();
    for (int f = 0; f < PlayerDbFieldCount; ++f)
        columns[size_t(f)] = TExcelImport::ComboColumn(Combos[size_t(f)]);
    return columns;
}

void TfrmImport::ReadFile()
{
    FBusy = true;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    ShowProgressWindow(windowTitle());
    const auto progress = [](int percent) { SetProgressPosition(percent); };
    QString error;
    switch (ImportType) {
    case itExcel: error = ReadPlayerDbSheet(*ExcelImport, MappedColumns(), FRows, progress); break;
    case itTennisGermany: error = ReadGermanList(ImportFile, FRows, progress); break;
    case itTASXML: error = ReadDutchList(FileName, FRows); break;
    default: FRows.Clear(); break;
    }
    CloseProgressWindow();
    SetScreenCursor(Qt::ArrowCursor);
    FBusy = false;
    if (!error.isEmpty())
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
    FillResult();
    UpdateButtons();
}

void TfrmImport::FillResult()
{
    lvResult->clear();
    const bool lta = WizardLTA();
    const auto rating = [](double r) { return r == 0 ? QString() : RatingToText(r); };
    QList<QTreeWidgetItem*> items;
    for (const TImportPlayer* p : FRows.Rows) {
        auto* item = new QTreeWidgetItem(QStringList{
            p->Name, p->FirstName, p->MiddleName, p->Address, p->PostalCode, p->City, p->State, p->Country,
            p->PhoneHome, p->PhoneWork, p->Mobile, p->Email, p->Gender, p->DOB == 0 ? QString() : DateToStr(p->DOB),
            p->MemberID, lta ? rating(p->Rating1) : p->Level1, lta ? rating(p->Rating2) : p->Level2, p->Club});
        const QString g = p->Gender.toLower();
        item->setData(0, ImageIndexRole, g == QLatin1String("v") || g == QLatin1String("f") ? 173 : 172);
        items << item;
    }
    lvResult->addTopLevelItems(items);
}

void TfrmImport::btnNextClick()
{
    switch (ActivePage()) {
    case 0:
        if (!ValidFile)
            return;
        if (ImportType == itTennisGermany || ImportType == itTASXML) {
            ShowPage(3);
            ReadFile();
        } else {
            ExcelImport->LinkedNames.clear();
            for (int f = 0; f < PlayerDbFieldCount; ++f)
                if (PlayerDbFieldShown(TPlayerDbField(f))) {
                    const TPlayerDbFieldInfo& info = PlayerDbFields()[size_t(f)];
                    ExcelImport->SearchField(Combos[size_t(f)], QLatin1String(info.DefaultName),
                                             QLatin1String(info.Alternative));
                }
            ShowPage(1);
        }
        break;
    case 1: ShowPage(2); break;
    case 2:
        ShowPage(3);
        ReadFile();
        break;
    case 3:
        if (MessageDlg(QStringLiteral("You will now import the players into the database.\r\nAre you sure you want "
                                      "to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        ShowPage(4);
        DoImport();
        break;
    default: accept(); break;
    }
}

void TfrmImport::btnBackClick()
{
    switch (ActivePage()) {
    case 1: ShowPage(0); break;
    case 2: ShowPage(1); break;
    // Back from the result returns to where the rows came from.
    case 3: ShowPage(ImportType == itExcel ? 2 : 0); break;
    default: break;
    }
}

void TfrmImport::DoImport()
{
    FImporting = true;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    pbImport->setRange(0, std::max(0, FRows.Rows.Count() - 1));
    pbImport->setValue(0);
    const TPlayerDbSourceKind kind = ImportType == itTennisGermany ? TPlayerDbSourceKind::GermanList
                                     : ImportType == itTASXML     ? TPlayerDbSourceKind::DutchList
                                                                  : TPlayerDbSourceKind::Sheet;
    TPlayerDbCounts counts;
    QString error;
    try {
        error = WritePlayerDbRows(FDatabase, FRows, kind, MappedColumns(), counts,
                                  [this](int index, const TPlayerDbCounts& now) {
                                      lblStatus->setText(PlayerDbImportStatus(now));
                                      pbImport->setValue(index);
                                      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  });
    } catch (const Exception& e) {
        error = e.Message();
    }
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->setValue(pbImport->maximum());
    lblStatus->setText(error.isEmpty() ? PlayerDbImportStatus(counts) : QStringLiteral("Status: nothing was imported."));
    FImporting = false;
    UpdateButtons();
    if (!error.isEmpty())
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
}
