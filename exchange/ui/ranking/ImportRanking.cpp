/*
 * Brings rankings into the open tournament, from a spreadsheet or by download. The spreadsheet
 * path runs from the file page over one of two field pages to the result page, with
 * UseRankingCategories choosing between ranking types and ranking categories, and ends in
 * DoImport. The download path fetches the list of rankings with Sync, lets the user pick a ranking
 * and publication, and then fetches and writes it in DownloadRanking with RankingSync. Both share
 * PlayerList, plain pointers to the tournament's players, which must be taken again whenever a
 * write fails.
 */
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
#include <array>
#include <cmath>

namespace {
constexpr int RankingMaleImageIndex = 172;
constexpr int RankingFemaleImageIndex = 173;
// Where a combo item keeps its reply node.
constexpr int NodeRole = Qt::UserRole;

// One shared list serves both the file page and the message shown by keyPressEvent, so the two
// cannot differ.
const QStringList& DefaultColumnNames()
{
    static const QStringList names{QStringLiteral("Member ID"), QStringLiteral("Ranking"), QStringLiteral("Points"),
                                   QStringLiteral("Category")};
    return names;
}

// Adds a captioned combo box as a new row at the bottom of the grid. The row number is read once,
// before anything is added, because adding the label makes the grid grow and a second reading
// would put the combo box a row lower.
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

// Radio buttons with the same parent exclude one another in Qt, so those made for one page form a
// single group without a button group.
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

// Points are shown as whole numbers, and what rounds to zero as a dash. In the default rounding
// mode halves go to the even number: 0.4 gives "-", 12.5 gives "12" and 13.5 gives "14".
QString PointsText(double points)
{
    const int rounded = int(std::nearbyint(points));
    return rounded == 0 ? QStringLiteral("-") : QString::number(rounded);
}

// A result line: the player, the member id, the ranking and the points, the numbers to the right.
QTreeWidgetItem* RankingLine(const QStringList& columns)
{
    auto* line = new QTreeWidgetItem(columns);
    line->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    line->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    return line;
}

// Gives the reply node behind the selected item, or null when nothing is selected. The combo box
// does not own the node: it belongs to the reply held by Sync, so the pointer is good only while
// that reply is kept.
TXMLNode* NodeOf(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? nullptr : static_cast<TXMLNode*>(combo->currentData(NodeRole).value<void*>());
}

// The columns the sheet links, by ranking type and by ranking category.
TImportField RankingField(const char* label, const char* comboName, const char* header)
{
    return {.Label = QLatin1String(label), .ComboName = QLatin1String(comboName), .DefaultName = QLatin1String(header)};
}
// The order matters, since the constructor picks the combo boxes by position: these three become
// Combos[0] to Combos[2], and the four category fields Combos[3] to Combos[6]. A field added here
// shifts all that follow.
const std::array<TImportField, 3> TypeFields{RankingField("Member ID:", "cbMemberID", "Member ID"),
                                             RankingField("Ranking:", "cbRanking1", "Ranking"),
                                             RankingField("Points:", "cbPoints", "Points")};
const std::array<TImportField, 4> CategoryFields{
    RankingField("Member ID:", "cbRCMemberID", "Member ID"), RankingField("Ranking:", "cbRCRanking", "Ranking"),
    RankingField("Ranking category:", "cbRCCategory", "Category"), RankingField("Points:", "cbRCPoints", "Points")};
} // namespace

// The page enum numbers the pages in the order they are added here, so both must change together.
// Two exchange objects are kept because the items of cbRanking and cbPublication point into the
// reply of Sync, which has to stay intact while RankingSync fetches the ranking itself.
TfrmImportRanking::TfrmImportRanking(QWidget* parent, const TImageList* images)
    : TImportWizard(parent, {.Name = QStringLiteral("frmImportRanking"),
                             .Caption = QStringLiteral("Import Ranking"),
                             .HelpContext = 2600,
                             .What = QStringLiteral("ranking"),
                             .Importing = QStringLiteral("Please wait while the ranking is imported"),
                             .ResultSubtitle = QStringLiteral("Please verify the result before finally importing it "
                                                              "into your tournament"),
                             .Into = QStringLiteral("your tournament"),
                             .FinishOnResult = false}),
      Sync(std::make_unique<TXZJSync>(QStringLiteral("GETRANKINGLIST"))),
      RankingSync(std::make_unique<TXZJSync>(QStringLiteral("DOWNLOADRANKING"))), FImages(images)
{
    TakePlayerList();

    QWidget* source = AddPage(QStringLiteral("tsSource"));
    // The wizard starts at the choice of source, which comes before the file page.
    SetFirstPage(pgSource);
    AddText(source, QStringLiteral("Import your rankings from an Excel file."));
    rbExcel = NewRadio(source, QStringLiteral("Excel Import"), "rbExcel", true);
    rbInternet = NewRadio(source, QStringLiteral("Internet Download"), "rbInternet", false);
    lblInternet = AddText(source, QStringLiteral("Or download the rankings of your organization that are hosted on "
                                                 "the online service."));
    lblInternet->setObjectName(QStringLiteral("lblInternet"));
    rbInternet->setVisible(UseOnlineRanking);
    lblInternet->setVisible(UseOnlineRanking);
    // Ticking this button unticks rbExcel, as both sit on the same page. Where online rankings are
    // not used, the button is hidden and Excel stays chosen, so OtherNext takes the file path.
    if (UseOnlineRanking)
        rbInternet->setChecked(true);
    btnResetAll = new QPushButton(QStringLiteral("Reset All"), source);
    btnResetAll->setObjectName(QStringLiteral("btnResetAll"));
    btnResetAll->setAutoDefault(false);
    source->layout()->addWidget(btnResetAll);
    chkSaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), source);
    chkSaveFiles->setObjectName(QStringLiteral("chkSaveFiles"));
    // Stays hidden until keyPressEvent reveals it; SaveReply reads its state even while it is
    // hidden.
    chkSaveFiles->setVisible(false);
    source->layout()->addWidget(chkSaveFiles);
    static_cast<QVBoxLayout*>(source->layout())->addStretch();

    QWidget* file = AddFilePage();
    lbDefaultNames = AddDefaultNames(file, DefaultColumnNames());
    AddFileChoice(file, TFileRow::Captioned);

    QWidget* byType = AddPage(QStringLiteral("tsFields"));
    QGridLayout* typeGrid = AddFieldGrid(byType, TypeFields, int(TypeFields.size()) + 1, false);
    cbMemberID = Combos[0];
    cbRanking1 = Combos[1];
    cbPoints = Combos[2];
    cbRankingType = NewCombo(byType, typeGrid, QStringLiteral("Ranking Type:"), "cbRankingType");
    static_cast<QVBoxLayout*>(byType->layout())->addLayout(typeGrid);
    for (const TRankingTypeInfo& type : OfferedRankingTypes())
        cbRankingType->addItem(type.Text, type.Value);
    // A combo box selects its first item by itself when it is filled. Clearing that makes the user
    // choose, and FieldsComplete refuses to go on until a type is selected.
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
    categoryFields->addLayout(AddFieldGrid(byCategory, CategoryFields, int(CategoryFields.size()), false));
    cbRCMemberID = Combos[3];
    cbRCRanking = Combos[4];
    cbRCCategory = Combos[5];
    cbRCPoints = Combos[6];
    auto* notFound = new QLabel(QStringLiteral("Players not found in ranking"), byCategory);
    QFont bold = notFound->font();
    bold.setBold(true);
    notFound->setFont(bold);
    categoryFields->addWidget(notFound);
    // Made by hand and not with NewRadio, which would put the button in the page's own layout and
    // not in the left column. The page is still the parent, so the two exclude one another.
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
    // Shows the category names of the open tournament, for the user to compare with the sheet:
    // rows of other categories are left out when it is read.
    if (::Tournament)
        for (const TRankingCategory* c : *::Tournament->RankingCategories)
            lbCategories->addItem(c->FName);
    categoryNames->addWidget(lbCategories);
    categoryColumns->addLayout(categoryFields, 3);
    categoryColumns->addLayout(categoryNames, 2);
    static_cast<QVBoxLayout*>(byCategory->layout())->addLayout(categoryColumns);

    AddResultPage(
        {QStringLiteral("Player"), QStringLiteral("Member ID"), QStringLiteral("Ranking"), QStringLiteral("Points")},
        TResultTools::FindAbove);
    lvResult->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvResult->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);

    AddImportPage();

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
    AddWorkPage(pgProcessing);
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

    connect(btnResetAll, &QPushButton::clicked, this, [this] { btnResetAllClick(); });
    // Choosing another ranking refills the publications that belong to it. GetRankingList blocks
    // this signal while it fills the combo box.
    connect(cbRanking, &QComboBox::currentIndexChanged, this, [this] { FillPublications(); });

    ShowPage(pgSource);
}

TfrmImportRanking::~TfrmImportRanking() = default;

// Copies the pointers, not the players, so the list is valid only as long as the tournament keeps
// those objects. It is taken at the start and again after each failed write. Without an open
// tournament it is empty.
void TfrmImportRanking::TakePlayerList()
{
    PlayerList.clear();
    if (::Tournament)
        for (TPlayer* p : *::Tournament->Players)
            PlayerList << p;
}

// The last branch serves the source page, which has no test of its own; a new page with its own
// heading needs a branch before it.
void TfrmImportRanking::ShowOtherPage(int page)
{
    if (page == pgProcessing) {
        SetPage(page, QStringLiteral("Importing"), QStringLiteral("Please wait while the ranking is imported"));
        btnNext->setText(QStringLiteral("Close"));
    } else if (page == pgDownload) {
        // Headed by what it asks for, not by the source page it follows.
        SetPage(page, QStringLiteral("Download Ranking"),
                QStringLiteral("Select the ranking and its publication date"));
    } else {
        SetPage(page, QStringLiteral("Source"), QStringLiteral("Select where to import from"));
    }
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
    TImportWizard::keyPressEvent(event);
}

// The field page is settled before the base class does the linking, so that the wizard uses the
// page that fits the mode: categories or ranking types.
void TfrmImportRanking::LinkFields()
{
    SetFieldPages({UseRankingCategories ? pgFieldsCategory : pgFieldsType});
    TImportWizard::LinkFields();
}

// From the source page the download path goes on only if GetRankingList succeeds. On an error or
// an empty list the user stays on the source page and can still choose Excel.
void TfrmImportRanking::OtherNext(int page)
{
    if (page == pgSource) {
        if (rbExcel->isChecked())
            ShowPage(pgFile);
        else if (GetRankingList())
            ShowPage(pgDownload);
    } else if (page == pgDownload) {
        DownloadRanking();
    }
}

void TfrmImportRanking::OtherBack(int page)
{
    if (page == pgDownload)
        ShowPage(pgSource);
}

// Says whether the wizard may leave the field page, and tells the user what is lacking. By type,
// only the ranking type is checked here, not the linked columns. By category, the category, member
// ID and ranking columns must be linked, while points may stay unlinked: a points column of -1
// still passes.
bool TfrmImportRanking::FieldsComplete()
{
    if (ActivePage() == pgFieldsType) {
        if (cbRankingType->currentIndex() >= 0)
            return true;
        MessageDlg(QStringLiteral("Please select a ranking type."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (TExcelImport::ComboColumn(cbRCCategory) >= 0 && TExcelImport::ComboColumn(cbRCMemberID) >= 0 &&
        TExcelImport::ComboColumn(cbRCRanking) >= 0)
        return true;
    MessageDlg(QStringLiteral("Please select all fields."), TMsgDlgType::mtError, mbOK);
    return false;
}

// Reads the sheet into one of two staging lists, FImportPlayers by type or FImportRankings by
// category, and fills the result list from the same one. DoImport tests UseRankingCategories again
// to choose its list, so the setting must not change between reading and importing.
bool TfrmImportRanking::ReadFile()
{
    ReadRows(
        [this](const TReadProgress& progress) {
            TRankingSheetColumns columns;
            if (!UseRankingCategories) {
                columns.MemberID = TExcelImport::ComboColumn(cbMemberID);
                columns.Ranking = TExcelImport::ComboColumn(cbRanking1);
                columns.Points = TExcelImport::ComboColumn(cbPoints);
                ReadRankingTypeRows(*ExcelImport, columns, FImportPlayers, progress);
                FillResultByType();
                return QString();
            }
            columns.MemberID = TExcelImport::ComboColumn(cbRCMemberID);
            columns.Ranking = TExcelImport::ComboColumn(cbRCRanking);
            columns.Category = TExcelImport::ComboColumn(cbRCCategory);
            columns.Points = TExcelImport::ComboColumn(cbRCPoints);
            const QStringList unknown = ReadRankingCategoryRows(*ExcelImport, columns, FImportRankings, progress);
            FillResultByCategory();
            // The rows of categories the tournament does not have are left out, and the categories named.
            return unknown.isEmpty() ? QString() : UnknownCategoriesText(unknown);
        },
        true);
    return true;
}

// Lists the tournament's players, not the rows of the sheet, and looks each one up by member ID. A
// player who is not in the sheet keeps blank ranking and points cells, while one who is found with
// a ranking of 0 shows "-". Sheet rows that match no player do not appear.
void TfrmImportRanking::FillResultByType()
{
    const TImportPlayerIndex byID(FImportPlayers);
    FillResult(int(PlayerList.size()), [&](int index) {
        const TPlayer* p = PlayerList[index];
        QStringList columns{p->FormatName(), p->FMemberID};
        // A player who is not found leaves only two texts in columns, which is what keeps the last
        // two cells blank.
        if (const TImportPlayer* row = byID.Find(p->FMemberID))
            columns << RankText(row->Ranking1) << PointsText(row->Points1);
        QTreeWidgetItem* line = RankingLine(columns);
        if (FImages)
            line->setIcon(0, FImages->Picture(p->FGender == 2 ? RankingFemaleImageIndex : RankingMaleImageIndex));
        return line;
    });
}

// Here each line is a staging row, so a player can appear once for each category. A row without a
// player gets a blank name but still shows its member ID, and zeros are shown as 0, not as a dash.
void TfrmImportRanking::FillResultByCategory()
{
    FillResult(FImportRankings.Count(), [this](int index) {
        const TImportRanking* row = FImportRankings.Items(index);
        return RankingLine({row->Player ? row->Player->FormatName() : QString(), row->MemberID,
                            QString::number(row->Ranking), QString::number(int(std::nearbyint(row->Points)))});
    });
}

// Starts the writing for the mode in use. By category the progress counts staging rows. By type it
// counts players, because the reset choice also concerns players who are not in the sheet, and
// those can be reached only through PlayerList.
void TfrmImportRanking::DoImport()
{
    if (UseRankingCategories) {
        StartImport(FImportRankings.Count());
        FinishImport(WriteRankingByCategory(FImportRankings, rbRCResetRanking->isChecked(),
                                            [this](int index) { ImportStep(index); }));
        return;
    }
    StartImport(int(PlayerList.size()));
    // Holds the value stored with the item in the constructor, not its position. FieldsComplete
    // has made sure that a type is selected.
    const int type = cbRankingType->currentData().toInt();
    FinishImport(WriteRankingByType(PlayerList, FImportPlayers, type, rbResetRanking->isChecked(),
                                    [this](int index) { ImportStep(index); }));
}

// The common end of both import modes. Success closes the window; after a failure it stays open
// with a fresh player list and empty staging rows, so that no pointer to the old tournament
// objects is left behind.
void TfrmImportRanking::FinishImport(bool written)
{
    EndImport();
    if (written) {
        accept();
        return;
    }
    // The tournament was read again from its file: nothing staged points into it any more.
    TakePlayerList();
    FImportPlayers.Clear();
    FImportRankings.Clear();
    ShowNothingImported();
    btnNext->setText(QStringLiteral("Close"));
}

// Resets the rankings of all players in PlayerList after a Yes, independently of any file or
// download. The wizard stays on the source page, so an import can follow.
void TfrmImportRanking::btnResetAllClick()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to reset all rankings in this tournament?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SetScreenCursor(Qt::WaitCursor);
    const bool written = ResetAllRankings(PlayerList);
    SetScreenCursor(Qt::ArrowCursor);
    pbImport->SetPosition(0);
    // As in FinishImport, the players are taken again after a failed write, because the old
    // pointers may no longer be used.
    if (!written)
        TakePlayerList();
}

// Does nothing unless chkSaveFiles is ticked, and the user sees that box only after pressing
// Ctrl+Alt+Shift+F5.
void TfrmImportRanking::SaveReply(const TXZJSync& sync, const QString& name) const
{
    // A copy for whoever looks into a reply; it may fail without harm.
    if (chkSaveFiles->isChecked())
        SaveSyncDump(sync, name);
}

// Fetches the rankings on offer and fills the two combo boxes of the download page. The result is
// true only when there is at least one ranking to choose; otherwise the user has been told why,
// and OtherNext stays where it is.
bool TfrmImportRanking::GetRankingList()
{
    // Without the block, clearing the combo box and adding the first item would each change the
    // selection and run FillPublications on a half-filled list.
    const QSignalBlocker block(cbRanking);
    // Both combo boxes are emptied before Sync starts a new exchange, because their items point to
    // nodes of the previous reply.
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
    // The first ranking is selected unless one is marked as default. If several are marked, the
    // last wins: with marks on items 1 and 3 the selection ends at 3.
    int selection = 0;
    for (int i = 0; i < rankings->Nodes().Count(); ++i) {
        TXMLNode* node = rankings->Nodes().Items(i);
        cbRanking->addItem(Sync->GetItemAsString(node, QStringLiteral("Name")), QVariant::fromValue<void*>(node));
        if (Sync->GetItemAsBoolean(node, QStringLiteral("Default")))
            selection = i;
    }
    cbRanking->setCurrentIndex(selection);
    // Called by hand, since the signal that would normally do it is still blocked.
    FillPublications();
    return true;
}

// Refills the publications for the selected ranking. With no selection, or a ranking without a
// Publications group, the combo box stays empty.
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
    // Selects the first publication, or none when the group is empty; DownloadRanking then finds
    // no node and does nothing.
    cbPublication->setCurrentIndex(cbPublication->count() > 0 ? 0 : -1);
}

// Shows a step as running or finished by its icon. A line number outside the list is ignored. A
// running step is also scrolled into view and selected, so the list follows the work; finishing a
// step leaves the selection alone.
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

// The writing runs on the user interface thread, so the bar is repainted and events are handled
// here by hand. User input is held back, which stops a click or key press from starting something
// else in the middle of the write.
void TfrmImportRanking::SetCurrentProgress(int position, int maximum)
{
    pbCategory->SetMax(maximum);
    pbCategory->SetPosition(position);
    pbCategory->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Downloads the selected publication and writes it into the tournament. The work runs in a fixed
// order: show the processing page, exchange, list the steps, write, and then log or recover.
// StartWork must be matched by EndWork on every way out after it.
void TfrmImportRanking::DownloadRanking()
{
    TXMLNode* ranking = NodeOf(cbRanking);
    TXMLNode* publication = NodeOf(cbPublication);
    // Leaves before the page changes, so without a ranking and a publication the user simply stays
    // on the download page.
    if (!ranking || !publication)
        return;
    // The codes go into the request, while the texts as the user saw them are kept for the log.
    const QString rankingCode = Sync->GetItemAsString(ranking, QStringLiteral("Code"));
    const QString publicationCode = Sync->GetItemAsString(publication, QStringLiteral("Code"));
    const QString rankingText = cbRanking->currentText();
    const QString publicationText = cbPublication->currentText();
    ShowPage(pgProcessing);
    StartWork();
    lvCategories->clear();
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
    // The marquee has already been stopped for both outcomes. On an error the work is ended before
    // the message appears, and nothing has been written, so PlayerList is still good.
    if (result != 0) {
        EndWork();
        ShowSyncError(*RankingSync);
        return;
    }
    SaveReply(*RankingSync, QStringLiteral("rankings.xml"));
    TXMLNode* categories = RankingSync->ResultNode();
    // Each line is owned by lvCategories, its parent. MarkStep finds a line by its position, so
    // these lines must stand in the order in which WriteDownloadedRanking reports its steps.
    for (const QString& line : DownloadStepLines(*RankingSync, categories, chkReset->isChecked()))
        new QTreeWidgetItem(lvCategories, {line});
    // The total counts the categories in the reply; a reply without a result node gives 0.
    pbTotal->SetMax(categories ? categories->Nodes().Count() : 0);
    pbTotal->SetPosition(0);

    TRankingDownload download;
    // Only lent: RankingSync keeps owning the reply, and the nodes in categories live inside it,
    // so it must not start another exchange before the write has returned.
    download.Reply = RankingSync.get();
    download.Result = categories;
    download.RankingCode = rankingCode;
    download.Reset = chkReset->isChecked();
    download.Players = PlayerList;
    TDownloadFeedback feedback;
    // The callbacks capture this window and run during the call below, which is why the processing
    // page can follow the write step by step.
    feedback.Mark = [this](int line, bool done) { MarkStep(line, done); };
    feedback.Current = [this](int position, int maximum) { SetCurrentProgress(position, maximum); };
    feedback.Total = [this](int position) {
        pbTotal->SetPosition(position);
        repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool written = WriteDownloadedRanking(download, feedback);
    // Only a successful write is logged. After a failure the players are taken again, since the
    // old pointers may no longer be used, and the page stays open in both cases.
    if (written) {
        TTournamentLog& log = TheTournamentLog();
        log.Add(QStringLiteral("Ranking downloaded"));
        log.Add(QStringLiteral("Name:") + rankingText);
        log.Add(QStringLiteral("Publication:") + publicationText);
        SaveTournamentLog(1, 1, 0);
    } else {
        TakePlayerList();
    }
    EndWork();
}
