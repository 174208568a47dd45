#include "exchange/ui/ranking/ImportRanking.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ranking/RankingDownload.h"
#include "exchange/imports/ranking/RankingSheet.h"
#include "foundation/Progress.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <array>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int ImportRankingHelpContext = 2600;
constexpr const char* ImportRankingPicture = "wizard\\importwizard.bmp";
constexpr int RankingMaleImageIndex = 172;
constexpr int RankingFemaleImageIndex = 173;
// Where a combo item keeps its reply node.
constexpr int NodeRole = Qt::UserRole;

const QStringList& DefaultColumnNames()
{
    static const QStringList names{QStringLiteral("Member ID"), QStringLiteral("Ranking"), QStringLiteral("Points"),
                                   QStringLiteral("Category")};
    return names;
}

QComboBox* NewCombo(QWidget* page, QGridLayout* grid, const QString& caption, const char* name)
{
    auto* combo = new QComboBox(page);
    combo->setObjectName(QLatin1String(name));
    auto* label = new QLabel(caption, page);
    label->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

QRadioButton* NewRadio(QWidget* page, const QString& caption, const char* name, bool checked)
{
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(QLatin1String(name));
    radio->setChecked(checked);
    page->layout()->addWidget(radio);
    return radio;
}

QString RankText(int value)
{
    return value == 0 ? QStringLiteral("-") : QString::number(value);
}

QString PointsText(double points)
{
    const int rounded = int(std::nearbyint(points));
    return rounded == 0 ? QStringLiteral("-") : QString::number(rounded);
}

TXMLNode* NodeOf(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? nullptr : static_cast<TXMLNode*>(combo->currentData(NodeRole).value<void*>());
}
} // namespace

TfrmImportRanking::TfrmImportRanking(QWidget* parent, const TImageList* images)
    : TWizardForm(parent, QStringLiteral("Import Ranking"), ImportRankingHelpContext,
                  QLatin1String(ImportRankingPicture)),
      ExcelImport(std::make_unique<TExcelImport>()), Sync(std::make_unique<TXZJSync>(QStringLiteral("GETRANKINGLIST"))),
      RankingSync(std::make_unique<TXZJSync>(QStringLiteral("DOWNLOADRANKING"))), FImages(images)
{
    setObjectName(QStringLiteral("frmImportRanking"));
    btnNext->setDefault(true);
    TakePlayerList();

    QWidget* source = AddPage(QStringLiteral("tsSource"));
    AddText(source, QStringLiteral("Import your rankings from an Excel file."));
    rbExcel = NewRadio(source, QStringLiteral("Excel Import"), "rbExcel", true);
    rbInternet = NewRadio(source, QStringLiteral("Internet Download"), "rbInternet", false);
    lblInternet = AddText(source, QStringLiteral("Or download the rankings of your organization that are hosted on "
                                                 "the online service."));
    lblInternet->setObjectName(QStringLiteral("lblInternet"));
    rbInternet->setVisible(UseOnlineRanking);
    lblInternet->setVisible(UseOnlineRanking);
    if (UseOnlineRanking)
        rbInternet->setChecked(true);
    btnResetAll = new QPushButton(QStringLiteral("Reset All"), source);
    btnResetAll->setObjectName(QStringLiteral("btnResetAll"));
    btnResetAll->setAutoDefault(false);
    source->layout()->addWidget(btnResetAll);
    chkSaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), source);
    chkSaveFiles->setObjectName(QStringLiteral("chkSaveFiles"));
    chkSaveFiles->setVisible(false);
    source->layout()->addWidget(chkSaveFiles);
    static_cast<QVBoxLayout*>(source->layout())->addStretch();

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file,
            QStringLiteral("Make sure the data is on the first sheet and the first row contains the field names."));
    AddText(file, QStringLiteral("Default column names"), true);
    lbDefaultNames = new QListWidget(file);
    lbDefaultNames->setObjectName(QStringLiteral("lbDefaultNames"));
    lbDefaultNames->addItems(DefaultColumnNames());
    file->layout()->addWidget(lbDefaultNames);
    edtFileName = AddFileRow(file, QStringLiteral("edtFileName"), btnFile, QStringLiteral("btnFile"));

    QWidget* byType = AddPage(QStringLiteral("tsFields"));
    auto* typeGrid = new QGridLayout;
    cbMemberID = NewCombo(byType, typeGrid, QStringLiteral("Member ID:"), "cbMemberID");
    cbRanking1 = NewCombo(byType, typeGrid, QStringLiteral("Ranking:"), "cbRanking1");
    cbPoints = NewCombo(byType, typeGrid, QStringLiteral("Points:"), "cbPoints");
    cbRankingType = NewCombo(byType, typeGrid, QStringLiteral("Ranking Type:"), "cbRankingType");
    typeGrid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(byType->layout())->addLayout(typeGrid);
    for (const TRankingTypeInfo& type : OfferedRankingTypes())
        cbRankingType->addItem(type.Text, type.Value);
    cbRankingType->setCurrentIndex(-1);
    AddText(byType, QStringLiteral("Players not found in ranking"), true);
    rbResetRanking = NewRadio(byType, QStringLiteral("Reset ranking"), "rbResetRanking", true);
    rbKeepRanking = NewRadio(byType, QStringLiteral("Keep current ranking"), "rbKeepRanking", false);
    static_cast<QVBoxLayout*>(byType->layout())->addStretch();

    QWidget* byCategory = AddPage(QStringLiteral("tsFieldsCategory"));
    // The fields on the left, the names the categories must have on the right: the page is not tall
    // enough for both one under the other.
    auto* categoryColumns = new QHBoxLayout;
    auto* categoryFields = new QVBoxLayout;
    auto* categoryGrid = new QGridLayout;
    cbRCMemberID = NewCombo(byCategory, categoryGrid, QStringLiteral("Member ID:"), "cbRCMemberID");
    cbRCRanking = NewCombo(byCategory, categoryGrid, QStringLiteral("Ranking:"), "cbRCRanking");
    cbRCCategory = NewCombo(byCategory, categoryGrid, QStringLiteral("Ranking category:"), "cbRCCategory");
    cbRCPoints = NewCombo(byCategory, categoryGrid, QStringLiteral("Points:"), "cbRCPoints");
    categoryGrid->setColumnStretch(1, 1);
    categoryFields->addLayout(categoryGrid);
    auto* notFound = new QLabel(QStringLiteral("Players not found in ranking"), byCategory);
    QFont bold = notFound->font();
    bold.setBold(true);
    notFound->setFont(bold);
    categoryFields->addWidget(notFound);
    rbRCResetRanking = new QRadioButton(QStringLiteral("Reset ranking"), byCategory);
    rbRCResetRanking->setObjectName(QStringLiteral("rbRCResetRanking"));
    rbRCResetRanking->setChecked(true);
    rbRCKeepRanking = new QRadioButton(QStringLiteral("Keep current ranking"), byCategory);
    rbRCKeepRanking->setObjectName(QStringLiteral("rbRCKeepRanking"));
    categoryFields->addWidget(rbRCResetRanking);
    categoryFields->addWidget(rbRCKeepRanking);
    categoryFields->addStretch();
    auto* categoryNames = new QVBoxLayout;
    auto* valid = new QLabel(QStringLiteral("Valid category names"), byCategory);
    valid->setFont(bold);
    categoryNames->addWidget(valid);
    lbCategories = new QListWidget(byCategory);
    lbCategories->setObjectName(QStringLiteral("lbCategories"));
    if (::Tournament)
        for (const TRankingCategory* c : *::Tournament->RankingCategories)
            lbCategories->addItem(c->FName);
    categoryNames->addWidget(lbCategories);
    categoryColumns->addLayout(categoryFields, 3);
    categoryColumns->addLayout(categoryNames, 2);
    static_cast<QVBoxLayout*>(byCategory->layout())->addLayout(categoryColumns);

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    edtSearch = new QLineEdit(result);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    result->layout()->addWidget(edtSearch);
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setHeaderLabels(
        {QStringLiteral("Player"), QStringLiteral("Member ID"), QStringLiteral("Ranking"), QStringLiteral("Points")});
    lvResult->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvResult->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    result->layout()->addWidget(lvResult);

    AddImportingPage(lblStatus, pbImport);

    QWidget* download = AddPage(QStringLiteral("tsDownload"));
    auto* downloadGrid = new QGridLayout;
    cbRanking = NewCombo(download, downloadGrid, QStringLiteral("Ranking:"), "cbRanking");
    cbPublication = NewCombo(download, downloadGrid, QStringLiteral("Publication Date:"), "cbPublication");
    chkReset = new QCheckBox(download);
    chkReset->setObjectName(QStringLiteral("chkReset"));
    chkReset->setChecked(true);
    auto* resetLabel = new QLabel(QStringLiteral("Reset:"), download);
    resetLabel->setBuddy(chkReset);
    const int resetRow = downloadGrid->rowCount();
    downloadGrid->addWidget(resetLabel, resetRow, 0);
    downloadGrid->addWidget(chkReset, resetRow, 1);
    downloadGrid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(download->layout())->addLayout(downloadGrid);
    static_cast<QVBoxLayout*>(download->layout())->addStretch();

    QWidget* processing = AddPage(QStringLiteral("tsProcessing"));
    auto* processingGrid = new QGridLayout;
    pbCategory = new TProgressBar(processing);
    pbCategory->setObjectName(QStringLiteral("pbCategory"));
    pbTotal = new TProgressBar(processing);
    pbTotal->setObjectName(QStringLiteral("pbTotal"));
    processingGrid->addWidget(new QLabel(QStringLiteral("Category:"), processing), 0, 0);
    processingGrid->addWidget(pbCategory, 0, 1);
    processingGrid->addWidget(new QLabel(QStringLiteral("Total:"), processing), 1, 0);
    processingGrid->addWidget(pbTotal, 1, 1);
    processingGrid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(processing->layout())->addLayout(processingGrid);
    lvCategories = new QTreeWidget(processing);
    lvCategories->setObjectName(QStringLiteral("lvCategories"));
    lvCategories->setHeaderLabels({QStringLiteral("Category")});
    lvCategories->setRootIsDecorated(false);
    processing->layout()->addWidget(lvCategories);

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnResetAll, &QPushButton::clicked, this, [this] { btnResetAllClick(); });
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { SearchChanged(text); });
    connect(cbRanking, &QComboBox::currentIndexChanged, this, [this] { FillPublications(); });

    ShowPage(pgSource);
}

TfrmImportRanking::~TfrmImportRanking() = default;

void TfrmImportRanking::TakePlayerList()
{
    PlayerList.clear();
    if (::Tournament)
        for (TPlayer* p : *::Tournament->Players)
            PlayerList << p;
}

void TfrmImportRanking::ShowPage(int page)
{
    const QString fields = QStringLiteral("Please select the fields to link to");
    const QString importing = QStringLiteral("Please wait while the ranking is imported");
    switch (page) {
    case pgSource:
    case pgDownload:
        SetPage(page, QStringLiteral("Source"), QStringLiteral("Select where to import from"));
        break;
    case pgFile:
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        break;
    case pgFieldsType:
    case pgFieldsCategory:
        SetPage(page, QStringLiteral("Fields"), fields);
        break;
    case pgResult:
        SetPage(page, QStringLiteral("Result"),
                QStringLiteral("Please verify the result before finally importing it into your tournament"));
        break;
    case pgImporting:
        SetPage(page, QStringLiteral("Importing"), importing);
        btnNext->setText(QStringLiteral("Finish"));
        break;
    default:
        SetPage(page, QStringLiteral("Importing"), importing);
        btnNext->setText(QStringLiteral("Close"));
        break;
    }
    UpdateButtons();
}

void TfrmImportRanking::UpdateButtons()
{
    const int page = ActivePage();
    const bool working = page == pgImporting || page == pgProcessing;
    btnBack->setEnabled(!FWorking && !working && page != pgSource);
    if (page == pgFile)
        btnNext->setEnabled(ValidFile && !FWorking);
    else if (working)
        btnNext->setEnabled(FDone);
    else
        btnNext->setEnabled(!FWorking);
    btnCancel->setEnabled(!working && !FWorking);
}

void TfrmImportRanking::keyPressEvent(QKeyEvent* event)
{
    const auto hidden = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if (event->modifiers() == hidden && event->key() == Qt::Key_I) {
        MessageDlg(DefaultColumnNames().join(QStringLiteral("\r\n")), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (event->modifiers() == hidden && event->key() == Qt::Key_F5) {
        chkSaveFiles->setVisible(true);
        return;
    }
    TWizardForm::keyPressEvent(event);
}

void TfrmImportRanking::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                                        QStringLiteral("Excel files (*.xls *.xlsx)"));
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

bool TfrmImportRanking::OpenImportFile(const QString& fileName)
{
    ValidFile = OpenLinkWorkbook(*ExcelImport, fileName, this, edtFileName,
                                 std::array{cbMemberID, cbRanking1, cbPoints, cbRCMemberID, cbRCRanking, cbRCCategory,
                                            cbRCPoints});
    ImportType = ValidFile ? itExcel : itNone;
    UpdateButtons();
    return ValidFile;
}

void TfrmImportRanking::btnNextClick()
{
    switch (ActivePage()) {
    case pgSource:
        if (rbExcel->isChecked())
            ShowPage(pgFile);
        else if (GetRankingList())
            ShowPage(pgDownload);
        break;
    case pgFile:
        if (!ValidFile)
            return;
        ExcelImport->SearchField(cbMemberID, QStringLiteral("Member ID"));
        ExcelImport->SearchField(cbRCMemberID, QStringLiteral("Member ID"));
        ExcelImport->SearchField(cbRanking1, QStringLiteral("Ranking"));
        ExcelImport->SearchField(cbRCRanking, QStringLiteral("Ranking"));
        ExcelImport->SearchField(cbPoints, QStringLiteral("Points"));
        ExcelImport->SearchField(cbRCPoints, QStringLiteral("Points"));
        ExcelImport->SearchField(cbRCCategory, QStringLiteral("Category"));
        FFieldsPage = UseRankingCategories ? pgFieldsCategory : pgFieldsType;
        ShowPage(FFieldsPage);
        break;
    case pgFieldsType:
        ReadByType();
        break;
    case pgFieldsCategory:
        ReadByCategory();
        break;
    case pgResult:
        if (MessageDlg(QStringLiteral("You will now import the ranking into your tournament.\r\nAre you sure you want "
                                      "to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        ShowPage(pgImporting);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (UseRankingCategories)
            DoImportRankingCategories();
        else
            DoImportRanking();
        break;
    case pgDownload:
        DownloadRanking();
        break;
    default:
        if (FDone)
            accept();
        break;
    }
}

void TfrmImportRanking::btnBackClick()
{
    switch (ActivePage()) {
    case pgFile:
    case pgDownload:
        ShowPage(pgSource);
        break;
    case pgFieldsType:
    case pgFieldsCategory:
        ShowPage(pgFile);
        break;
    case pgResult:
        ShowPage(FFieldsPage);
        break;
    default:
        break;
    }
}

void TfrmImportRanking::ReadByType()
{
    if (cbRankingType->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a ranking type."), TMsgDlgType::mtError, mbOK);
        return;
    }
    SetScreenCursor(Qt::WaitCursor);
    FWorking = true;
    UpdateButtons();
    ShowProgressWindow(windowTitle());
    TRankingSheetColumns columns;
    columns.MemberID = TExcelImport::ComboColumn(cbMemberID);
    columns.Ranking = TExcelImport::ComboColumn(cbRanking1);
    columns.Points = TExcelImport::ComboColumn(cbPoints);
    ReadRankingTypeRows(*ExcelImport, columns, FImportPlayers, [](int percent) { SetProgressPosition(percent); });
    CloseProgressWindow();
    FillResultByType();
    FWorking = false;
    SetScreenCursor(Qt::ArrowCursor);
    ShowPage(pgResult);
}

void TfrmImportRanking::ReadByCategory()
{
    TRankingSheetColumns columns;
    columns.MemberID = TExcelImport::ComboColumn(cbRCMemberID);
    columns.Ranking = TExcelImport::ComboColumn(cbRCRanking);
    columns.Category = TExcelImport::ComboColumn(cbRCCategory);
    columns.Points = TExcelImport::ComboColumn(cbRCPoints);
    if (columns.Category < 0 || columns.MemberID < 0 || columns.Ranking < 0) {
        MessageDlg(QStringLiteral("Please select all fields."), TMsgDlgType::mtError, mbOK);
        return;
    }
    SetScreenCursor(Qt::WaitCursor);
    FWorking = true;
    UpdateButtons();
    ShowProgressWindow(windowTitle());
    const QStringList unknown = ReadRankingCategoryRows(*ExcelImport, columns, FImportRankings,
                                                        [](int percent) { SetProgressPosition(percent); });
    FillResultByCategory();
    if (!unknown.isEmpty())
        MessageDlg(UnknownCategoriesText(unknown), TMsgDlgType::mtError, mbOK);
    CloseProgressWindow();
    FWorking = false;
    SetScreenCursor(Qt::ArrowCursor);
    ShowPage(pgResult);
}

void TfrmImportRanking::FillResultByType()
{
    lvResult->clear();
    QList<QTreeWidgetItem*> items;
    const TImportPlayerIndex byID(FImportPlayers);
    for (TPlayer* p : PlayerList) {
        QStringList columns{p->FormatName(), p->FMemberID};
        if (const TImportPlayer* row = byID.Find(p->FMemberID))
            columns << RankText(row->Ranking1) << PointsText(row->Points1);
        auto* item = new QTreeWidgetItem(columns);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        if (FImages)
            item->setIcon(0, FImages->Picture(p->FGender == 2 ? RankingFemaleImageIndex : RankingMaleImageIndex));
        items << item;
    }
    lvResult->addTopLevelItems(items);
}

void TfrmImportRanking::FillResultByCategory()
{
    lvResult->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < FImportRankings.Count(); ++i) {
        const TImportRanking* row = FImportRankings.Items(i);
        auto* item = new QTreeWidgetItem(QStringList{row->Player ? row->Player->FormatName() : QString(), row->MemberID,
                                                     QString::number(row->Ranking),
                                                     QString::number(int(std::nearbyint(row->Points)))});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvResult->addTopLevelItems(items);
}

void TfrmImportRanking::SearchChanged(const QString& text)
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

void TfrmImportRanking::DoImportRanking()
{
    FWorking = true;
    FDone = false;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    pbImport->SetMax(std::max(0, int(PlayerList.size()) - 1));
    pbImport->SetPosition(0);
    const int type = cbRankingType->currentData().toInt();
    FinishImport(WriteRankingByType(PlayerList, FImportPlayers, type, rbResetRanking->isChecked(), [this](int index) {
        pbImport->SetPosition(index);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }));
}

void TfrmImportRanking::DoImportRankingCategories()
{
    FWorking = true;
    FDone = false;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    pbImport->SetMax(std::max(0, FImportRankings.Count() - 1));
    pbImport->SetPosition(0);
    FinishImport(WriteRankingByCategory(FImportRankings, rbRCResetRanking->isChecked(), [this](int index) {
        pbImport->SetPosition(index);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }));
}

void TfrmImportRanking::FinishImport(bool written)
{
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->SetPosition(pbImport->Max());
    FWorking = false;
    FDone = true;
    if (written) {
        accept();
        return;
    }
    // The tournament was read again from its file: nothing staged points into it any more.
    TakePlayerList();
    FImportPlayers.Clear();
    FImportRankings.Clear();
    lblStatus->setText(QStringLiteral("Status: nothing was imported."));
    btnNext->setText(QStringLiteral("Close"));
    UpdateButtons();
}

void TfrmImportRanking::btnResetAllClick()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to reset all rankings in this tournament?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SetScreenCursor(Qt::WaitCursor);
    const bool written = ResetAllRankings(PlayerList);
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->SetPosition(0);
    if (!written)
        TakePlayerList();
}

void TfrmImportRanking::SaveReply(const TXZJSync& sync, const QString& name) const
{
    // A copy for whoever looks into a reply; it may fail without harm.
    if (chkSaveFiles->isChecked())
        SaveSyncDump(sync, name);
}

bool TfrmImportRanking::GetRankingList()
{
    const QSignalBlocker block(cbRanking);
    cbRanking->clear();
    cbPublication->clear();
    Sync->Init(QStringLiteral("GETRANKINGLIST"));
    AddSyncHeader(*Sync);
    SetScreenCursor(Qt::WaitCursor);
    const int result = Sync->Synchronize();
    SetScreenCursor(Qt::ArrowCursor);
    if (result != 0) {
        ShowSyncError(*Sync);
        return false;
    }
    SaveReply(*Sync, QStringLiteral("ranking.xml"));
    TXMLNode* rankings = Sync->ResultNode();
    if (!rankings || rankings->Nodes().Count() == 0) {
        MessageDlg(QStringLiteral("No rankings were found for your organization."), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    int selection = 0;
    for (int i = 0; i < rankings->Nodes().Count(); ++i) {
        TXMLNode* node = rankings->Nodes().Items(i);
        cbRanking->addItem(Sync->GetItemAsString(node, QStringLiteral("Name")), QVariant::fromValue<void*>(node));
        if (Sync->GetItemAsBoolean(node, QStringLiteral("Default")))
            selection = i;
    }
    cbRanking->setCurrentIndex(selection);
    FillPublications();
    return true;
}

void TfrmImportRanking::FillPublications()
{
    cbPublication->clear();
    TXMLNode* ranking = NodeOf(cbRanking);
    TXMLNode* publications = ranking ? Sync->GetGroup(ranking, QStringLiteral("Publications")) : nullptr;
    if (!publications)
        return;
    for (int i = 0; i < publications->Nodes().Count(); ++i) {
        TXMLNode* node = publications->Nodes().Items(i);
        cbPublication->addItem(PublicationCaption(*Sync, node), QVariant::fromValue<void*>(node));
    }
    cbPublication->setCurrentIndex(cbPublication->count() > 0 ? 0 : -1);
}

void TfrmImportRanking::MarkStep(int line, bool done)
{
    QTreeWidgetItem* item = lvCategories->topLevelItem(line);
    if (!item)
        return;
    item->setIcon(0, style()->standardIcon(done ? QStyle::SP_DialogApplyButton : QStyle::SP_BrowserReload));
    if (!done) {
        lvCategories->scrollToItem(item);
        lvCategories->setCurrentItem(item);
        lvCategories->setFocus();
    }
}

void TfrmImportRanking::SetCurrentProgress(int position, int maximum)
{
    pbCategory->SetMax(maximum);
    pbCategory->SetPosition(position);
    pbCategory->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmImportRanking::DownloadRanking()
{
    TXMLNode* ranking = NodeOf(cbRanking);
    TXMLNode* publication = NodeOf(cbPublication);
    if (!ranking || !publication)
        return;
    const QString rankingCode = Sync->GetItemAsString(ranking, QStringLiteral("Code"));
    const QString publicationCode = Sync->GetItemAsString(publication, QStringLiteral("Code"));
    const QString rankingText = cbRanking->currentText();
    const QString publicationText = cbPublication->currentText();
    FWorking = true;
    FDone = false;
    ShowPage(pgProcessing);
    lvCategories->clear();
    SetScreenCursor(Qt::WaitCursor);
    // The exchange blocks; the page shows that it is under way before it starts.
    pbTotal->SetMarquee(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    RankingSync->SetTimeout(DownloadTimeout);
    RankingSync->Init(QStringLiteral("DOWNLOADRANKING"));
    AddSyncHeader(*RankingSync);
    RankingSync->AddActionData(QStringLiteral("RankingCode"), rankingCode);
    RankingSync->AddActionData(QStringLiteral("PublicationCode"), publicationCode);
    IsBWFJuniorRanking = IsJuniorRankingCode(rankingCode);
    const int result = RankingSync->Synchronize();
    pbTotal->SetMarquee(false);
    FWorking = false;
    FDone = true;
    if (result != 0) {
        SetScreenCursor(Qt::ArrowCursor);
        ShowSyncError(*RankingSync);
        UpdateButtons();
        return;
    }
    SaveReply(*RankingSync, QStringLiteral("rankings.xml"));
    FWorking = true;
    FDone = false;
    TXMLNode* categories = RankingSync->ResultNode();
    for (const QString& line : DownloadStepLines(*RankingSync, categories, chkReset->isChecked()))
        new QTreeWidgetItem(lvCategories, {line});
    pbTotal->SetMax(categories ? categories->Nodes().Count() : 0);
    pbTotal->SetPosition(0);

    TRankingDownload download;
    download.Reply = RankingSync.get();
    download.Result = categories;
    download.RankingCode = rankingCode;
    download.Reset = chkReset->isChecked();
    download.Players = PlayerList;
    TDownloadFeedback feedback;
    feedback.Mark = [this](int line, bool done) { MarkStep(line, done); };
    feedback.Current = [this](int position, int maximum) { SetCurrentProgress(position, maximum); };
    feedback.Total = [this](int position) {
        pbTotal->SetPosition(position);
        repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool written = WriteDownloadedRanking(download, feedback);
    SetScreenCursor(Qt::ArrowCursor);
    if (written) {
        TTournamentLog& log = TheTournamentLog();
        log.Add(QStringLiteral("Ranking downloaded"));
        log.Add(QStringLiteral("Name:") + rankingText);
        log.Add(QStringLiteral("Publication:") + publicationText);
        SaveTournamentLog(1, 1, 0);
    } else {
        TakePlayerList();
    }
    FWorking = false;
    FDone = true;
    UpdateButtons();
}
