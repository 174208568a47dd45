#include "exchange/ui/officials/ImportOfficials.h"

#include "exchange/imports/ImportExcel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ImportOfficialsHelpContext = 0;
constexpr const char* ImportOfficialsPicture = "wizard\\importofficial.bmp";
// Where a result row keeps the index of its staging row.
constexpr int RowIndexRole = Qt::UserRole;

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

TfrmImportOfficials::TfrmImportOfficials(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Import"), ImportOfficialsHelpContext, QLatin1String(ImportOfficialsPicture)),
      ExcelImport(std::make_unique<TExcelImport>())
{
    setObjectName(QStringLiteral("frmImportOfficials"));
    btnNext->setDefault(true);

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file,
            QStringLiteral("Make sure the data is on the first sheet and the first row contains the field names."));
    auto* fileRow = new QHBoxLayout;
    edtFileName = new QLineEdit(file);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setReadOnly(true);
    btnFile = NewButton(file, "btnFile", QStringLiteral("..."));
    btnFile->setFixedWidth(32);
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnFile);
    static_cast<QVBoxLayout*>(file->layout())->addLayout(fileRow);
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    QWidget* fields = AddPage(QStringLiteral("tsFields"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int f = 0; f < OfficialImportFieldCount; ++f) {
        const TOfficialImportFieldInfo& info = OfficialImportFields()[size_t(f)];
        auto* combo = new QComboBox(fields);
        combo->setObjectName(QLatin1String(info.ComboName));
        auto* label = new QLabel(QLatin1String(info.Label), fields);
        label->setBuddy(combo);
        grid->addWidget(label, f, 0);
        grid->addWidget(combo, f, 1);
        Combos[size_t(f)] = combo;
        if (f == oifAsianName)
            lblAsianName = label;
    }
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(fields->layout())->addLayout(grid);
    static_cast<QVBoxLayout*>(fields->layout())->addStretch();
    // The name order only matters in badminton.
    FBadminton = ::Tournament && ::Tournament->FSport == spBadminton;
    lblAsianName->setVisible(FBadminton);
    Combos[oifAsianName]->setVisible(FBadminton);

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setHeaderLabels({QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Country")});
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    result->layout()->addWidget(lvResult);
    auto* resultRow = new QHBoxLayout;
    btnAll = NewButton(result, "btnAll", QStringLiteral("All"));
    btnNone = NewButton(result, "btnNone", QStringLiteral("None"));
    edtSearch = new QLineEdit(result);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    resultRow->addWidget(btnAll);
    resultRow->addWidget(btnNone);
    resultRow->addStretch();
    resultRow->addWidget(edtSearch);
    static_cast<QVBoxLayout*>(result->layout())->addLayout(resultRow);

    AddImportingPage(lblStatus, pbImport);

    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { TickAll(false); });
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { SearchChanged(text); });
    connect(edtFileName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    ShowPage(0);
}

TfrmImportOfficials::~TfrmImportOfficials() = default;

void TfrmImportOfficials::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(0, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        btnNext->setText(QStringLiteral("Next"));
        break;
    case 1:
        SetPage(1, QStringLiteral("Fields"), QStringLiteral("Please select the fields to link to"));
        btnNext->setText(QStringLiteral("Next"));
        break;
    case 2:
        SetPage(2, QStringLiteral("Result"),
                QStringLiteral("Verify the result before finally importing it into the tournament"));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    default:
        SetPage(3, QStringLiteral("Importing"), QStringLiteral("Please wait while the officials are imported"));
        btnNext->setText(QStringLiteral("Close"));
        break;
    }
    UpdateButtons();
}

void TfrmImportOfficials::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(!FImporting && (page == 1 || page == 2));
    if (page == 0)
        btnNext->setEnabled(ValidFile);
    else if (page == 3)
        btnNext->setEnabled(FImported);
    else
        btnNext->setEnabled(!FImporting);
    btnCancel->setEnabled(page != 3);
}

void TfrmImportOfficials::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                                        QStringLiteral("Excel files (*.xls *.xlsx)"));
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

bool TfrmImportOfficials::OpenImportFile(const QString& fileName)
{
    // A refused file leaves no valid file, and no earlier one either: its sheet is no longer the one shown.
    ValidFile = OpenLinkWorkbook(*ExcelImport, fileName, this, edtFileName, Combos);
    ImportType = ValidFile ? itExcel : itNone;
    UpdateButtons();
    return ValidFile;
}

void TfrmImportOfficials::btnNextClick()
{
    switch (ActivePage()) {
    case 0:
        if (!ValidFile)
            return;
        for (int f = 0; f < OfficialImportFieldCount; ++f)
            ExcelImport->SearchField(Combos[size_t(f)], QLatin1String(OfficialImportFields()[size_t(f)].DefaultName));
        ShowPage(1);
        break;
    case 1:
        ShowPage(2);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ReadFile();
        break;
    case 2:
        if (MessageDlg(QStringLiteral("You will now import the officials into the database.\r\nAre you sure you "
                                      "want to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        ShowPage(3);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        DoImport();
        break;
    default:
        accept();
        break;
    }
}

void TfrmImportOfficials::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
    else if (ActivePage() == 2)
        ShowPage(1);
    else if (ActivePage() == 3 && !FImporting)
        ShowPage(2);
}

void TfrmImportOfficials::ReadFile()
{
    SetScreenCursor(Qt::WaitCursor);
    FImporting = true;
    UpdateButtons();
    TOfficialImportColumns columns;
    for (int f = 0; f < OfficialImportFieldCount; ++f)
        columns[size_t(f)] = TExcelImport::ComboColumn(Combos[size_t(f)]);
    // Outside badminton the Asian-name list is hidden, so a column it linked by itself is not taken.
    if (!FBadminton)
        columns[oifAsianName] = -1;
    ReadOfficialRows(*ExcelImport, columns, FImportOfficials);
    lvResult->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < FImportOfficials.Count(); ++i) {
        const TImportOfficial* row = FImportOfficials.Items(i);
        auto* item = new QTreeWidgetItem(QStringList{row->LastName, row->FirstName, row->Country});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        item->setData(0, RowIndexRole, i);
        items << item;
    }
    lvResult->addTopLevelItems(items);
    lvResult->sortItems(0, Qt::AscendingOrder);
    FImporting = false;
    SetScreenCursor(Qt::ArrowCursor);
    UpdateButtons();
}

void TfrmImportOfficials::TickAll(bool ticked)
{
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        lvResult->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmImportOfficials::SearchChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvResult->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvResult->setCurrentItem(item);
            lvResult->scrollToItem(item);
            return;
        }
    }
}

void TfrmImportOfficials::DoImport()
{
    FImporting = true;
    FImported = false;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    pbImport->setRange(0, std::max(0, FImportOfficials.Count() - 1));
    pbImport->setValue(0);
    // The rows go in the list's order, which is the order the user checked them in.
    QList<const TImportOfficial*> rows;
    QList<bool> ticked;
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvResult->topLevelItem(i);
        rows << FImportOfficials.Items(item->data(0, RowIndexRole).toInt());
        ticked << (item->checkState(0) == Qt::Checked);
    }
    ImportOfficialRows(rows, ticked, [this](int index, int added) {
        lblStatus->setText(OfficialImportStatus(added, 0));
        pbImport->setValue(index);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->setValue(pbImport->maximum());
    FImporting = false;
    FImported = true;
    UpdateButtons();
}
