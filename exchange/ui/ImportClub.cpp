#include "exchange/ui/ImportClub.h"

#include "exchange/imports/ImportExcel.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ImportClubsHelpContext = 2450;
constexpr const char* ImportClubsPicture = "wizard\\importwizard.bmp";

} // namespace

TfrmImportClubs::TfrmImportClubs(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Import"), ImportClubsHelpContext, QLatin1String(ImportClubsPicture)),
      ExcelImport(std::make_unique<TExcelImport>())
{
    setObjectName(QStringLiteral("frmImportClubs"));
    btnNext->setDefault(true);

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file, QStringLiteral("Make sure the data is on the first sheet and the first row contains the field names."));
    auto* fileRow = new QHBoxLayout;
    edtFileName = new QLineEdit(file);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setReadOnly(true);
    btnFile = new QPushButton(QStringLiteral("..."), file);
    btnFile->setObjectName(QStringLiteral("btnFile"));
    btnFile->setAutoDefault(false);
    btnFile->setFixedWidth(32);
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnFile);
    static_cast<QVBoxLayout*>(file->layout())->addLayout(fileRow);
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    QWidget* fields = AddPage(QStringLiteral("tsFields"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const int perColumn = (ClubImportFieldCount + 1) / 2;
    for (int f = 0; f < ClubImportFieldCount; ++f) {
        const TClubImportFieldInfo& info = ClubImportFields()[size_t(f)];
        auto* combo = new QComboBox(fields);
        combo->setObjectName(QLatin1String(info.ComboName));
        auto* label = new QLabel(QLatin1String(info.Label), fields);
        label->setBuddy(combo);
        grid->addWidget(label, f % perColumn, (f / perColumn) * 2);
        grid->addWidget(combo, f % perColumn, (f / perColumn) * 2 + 1);
        Combos[size_t(f)] = combo;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    static_cast<QVBoxLayout*>(fields->layout())->addLayout(grid);
    static_cast<QVBoxLayout*>(fields->layout())->addStretch();

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("District")});
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    lvResult->setSelectionMode(QAbstractItemView::NoSelection);
    result->layout()->addWidget(lvResult);

    AddImportingPage(lblStatus, pbImport);

    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    // Seventeen mappings in two columns need more room than the frame's pages.
    setFixedSize(600, 420);
    ShowPage(0);
}

TfrmImportClubs::~TfrmImportClubs() = default;

void TfrmImportClubs::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(0, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        break;
    case 1:
        SetPage(1, QStringLiteral("Fields"), QStringLiteral("Please select the fields to link to"));
        break;
    case 2:
        SetPage(2, QStringLiteral("Result"),
                QStringLiteral("Verify the result before finally importing it into the database"));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    default:
        SetPage(3, QStringLiteral("Importing"), QStringLiteral("Please wait while the clubs are imported"));
        btnNext->setText(QStringLiteral("Close"));
        break;
    }
    UpdateButtons();
}

void TfrmImportClubs::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(!FImporting && (page == 1 || page == 2));
    btnNext->setEnabled(page == 0 ? ValidFile : !FImporting);
    btnCancel->setEnabled(!FImporting && page != 3);
}

void TfrmImportClubs::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                                        QStringLiteral("Excel files (*.xls *.xlsx)"));
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

bool TfrmImportClubs::OpenImportFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != QLatin1String("xls") && extension != QLatin1String("xlsx")) {
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    // A file that does not open is not taken, and neither is the one before it: its sheet is gone.
    ValidFile = false;
    ImportType = itNone;
    edtFileName->clear();
    if (ExcelImport->OpenFile(fileName, this)) {
        ImportType = itExcel;
        edtFileName->setText(fileName);
        ValidFile = true;
        for (QComboBox* combo : Combos)
            ExcelImport->ListFieldNames(combo);
    }
    UpdateButtons();
    return ValidFile;
}

void TfrmImportClubs::btnNextClick()
{
    switch (ActivePage()) {
    case 0:
        if (!ValidFile)
            return;
        for (int f = 0; f < ClubImportFieldCount; ++f)
            ExcelImport->SearchField(Combos[size_t(f)], QLatin1String(ClubImportFields()[size_t(f)].DefaultName));
        ShowPage(1);
        break;
    case 1:
        ShowPage(2);
        ReadFile();
        break;
    case 2:
        if (MessageDlg(QStringLiteral("You will now import the clubs into the database.\r\nAre you sure you want to "
                                      "continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        ShowPage(3);
        DoImport();
        break;
    default:
        accept();
        break;
    }
}

void TfrmImportClubs::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
    else if (ActivePage() == 2)
        ShowPage(1);
}

void TfrmImportClubs::ReadFile()
{
    SetScreenCursor(Qt::WaitCursor);
    btnBack->setEnabled(false);
    btnNext->setEnabled(false);
    TClubImportColumns columns;
    for (int f = 0; f < ClubImportFieldCount; ++f)
        columns[size_t(f)] = TExcelImport::ComboColumn(Combos[size_t(f)]);
    ReadClubRows(*ExcelImport, columns, FImportPlayers);
    lvResult->clear();
    QList<QTreeWidgetItem*> items;
    for (TImportPlayer* row : FImportPlayers)
        items << new QTreeWidgetItem(QStringList{row->MemberID, row->Club, row->FirstName});
    lvResult->addTopLevelItems(items);
    SetScreenCursor(Qt::ArrowCursor);
    UpdateButtons();
}

void TfrmImportClubs::DoImport()
{
    FImporting = true;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    pbImport->setRange(0, std::max(0, FImportPlayers.Count() - 1));
    pbImport->setValue(0);
    TClubImportCounts counts;
    ImportClubRows(FImportPlayers, counts, [this](int index, const TClubImportCounts& now) {
        lblStatus->setText(ClubImportStatus(now));
        pbImport->setValue(index);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->setValue(pbImport->maximum());
    FImporting = false;
    UpdateButtons();
}
