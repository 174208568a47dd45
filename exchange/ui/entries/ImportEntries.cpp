#include "exchange/ui/entries/ImportEntries.h"

#include "exchange/imports/ImportExcel.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/events/Events.h"
#include "platform/db/Connection.h"
#include "platform/system/Edition.h"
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
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ImportEntriesHelpContext = 12600;
constexpr const char* ImportEntriesPicture = "wizard\\importwizard.bmp";
constexpr int EntriesLTAOrganization = 17;
constexpr int EntriesMaleImageIndex = 172;
constexpr int EntriesFemaleImageIndex = 173;
const char* const ImportQuestion =
    "You will now import the players into your tournament.\r\nAre you sure you want to continue?";

bool FemaleGender(const QString& gender)
{
    const QString g = gender.left(1).toUpper();
    return g == QLatin1String("F") || g == QLatin1String("V") || g == QLatin1String("W");
}

QString ResultNumber(int value)
{
    return value == 0 ? QString() : QString::number(value);
}
} // namespace

TfrmImportEntries::TfrmImportEntries(QWidget* parent, const TImageList* images)
    : TWizardForm(parent, QStringLiteral("Import Entries"), ImportEntriesHelpContext,
                  QLatin1String(ImportEntriesPicture)),
      ExcelImport(std::make_unique<TExcelImport>()), FImages(images)
{
    setObjectName(QStringLiteral("frmImportEntries"));
    btnNext->setDefault(true);

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file, QStringLiteral("Make sure the data is on the first sheet and the first row contains the "
                                        "field names."));
    AddText(file, QStringLiteral("Tournament files"), true);
    AddText(file, QStringLiteral("You can pickup players directly from your previous tournaments."));
    AddText(file, QStringLiteral("Default column names"), true);
    lbDefaultNames = new QListWidget(file);
    lbDefaultNames->setObjectName(QStringLiteral("lbDefaultNames"));
    lbDefaultNames->addItems(EntryDefaultColumnNames());
    file->layout()->addWidget(lbDefaultNames);
    edtFileName = AddFileRow(file, QStringLiteral("edtFileName"), btnFile, QStringLiteral("btnFile"));

    QWidget* person = AddPage(QStringLiteral("tsFields"));
    QWidget* entry = AddPage(QStringLiteral("tsFields2"));
    QGridLayout* grids[2] = {new QGridLayout, new QGridLayout};
    int used[2] = {0, 0};
    const bool judo = ::Tournament && ::Tournament->FSport == spJudo;
    const bool lta = ::Tournament && ::Tournament->FOrganization == EntriesLTAOrganization;
    for (int f = 0; f < EntryImportFieldCount; ++f) {
        const TEntryImportFieldInfo& info = EntryImportFields()[size_t(f)];
        QWidget* page = info.Page == 1 ? person : entry;
        QString caption = QLatin1String(info.Label);
        if (f == eifState && lta)
            caption = QStringLiteral("County:");
        if (f == eifLevel1 && judo)
            caption = LevelTerm + QLatin1Char(':');
        auto* combo = new QComboBox(page);
        combo->setObjectName(QLatin1String(info.ComboName));
        combo->setEditable(false);
        auto* label = new QLabel(caption, page);
        label->setBuddy(combo);
        Combos[size_t(f)] = combo;
        Labels[size_t(f)] = label;
        const bool shown = EntryFieldShown(TEntryImportField(f));
        combo->setVisible(shown);
        label->setVisible(shown);
        if (!shown)
            continue;
        QGridLayout* grid = grids[info.Page - 1];
        int& n = used[info.Page - 1];
        grid->addWidget(label, n % 12, (n / 12) * 2);
        grid->addWidget(combo, n % 12, (n / 12) * 2 + 1);
        ++n;
    }
    for (int p = 0; p < 2; ++p) {
        grids[p]->setVerticalSpacing(2);
        grids[p]->setColumnStretch(1, 1);
        grids[p]->setColumnStretch(3, 1);
        QWidget* page = p == 0 ? person : entry;
        static_cast<QVBoxLayout*>(page->layout())->addLayout(grids[p]);
        static_cast<QVBoxLayout*>(page->layout())->addStretch();
    }

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setHeaderLabels({"Name", "First Name", "Middle Name", "Address", "Postal Code", "City", "State",
                               "Country", "Phone Home", "Phone Work", "Mobile", "E-mail", "Gender", "DOB",
                               "Member ID", judo ? LevelTerm : QStringLiteral("Level 1"), "Level 2", "Club",
                               "Ranking1", "Ranking2"});
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    result->layout()->addWidget(lvResult);
    auto* resultButtons = new QHBoxLayout;
    btnAll = new QPushButton(QStringLiteral("All"), result);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnAll->setAutoDefault(false);
    btnNone = new QPushButton(QStringLiteral("None"), result);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    btnNone->setAutoDefault(false);
    edtSearch = new QLineEdit(result);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    resultButtons->addWidget(btnAll);
    resultButtons->addWidget(btnNone);
    resultButtons->addStretch();
    resultButtons->addWidget(edtSearch);
    static_cast<QVBoxLayout*>(result->layout())->addLayout(resultButtons);

    QWidget* events = AddPage(QStringLiteral("tsEvents"));
    lvEvents = new QTreeWidget(events);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->setHeaderHidden(true);
    lvEvents->setRootIsDecorated(false);
    events->layout()->addWidget(lvEvents);
    cbLinkPartners = new QCheckBox(QStringLiteral("Link partners in odd and even rows"), events);
    cbLinkPartners->setObjectName(QStringLiteral("cbLinkPartners"));
    events->layout()->addWidget(cbLinkPartners);

    AddImportingPage(lblStatus, pbImport);

    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { SearchResult(text); });

    FillEvents();
    resize(680, 520);
    ShowPage(pgFile);
}

TfrmImportEntries::~TfrmImportEntries() = default;

void TfrmImportEntries::FillEvents()
{
    lvEvents->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events)
        for (const auto& [stageType, marker] : {std::pair{int(stMainDraw), "M"}, std::pair{int(stQualifying), "Q"}})
            if (TStage* stage = event->FStages->ItemByStageType(stageType)) {
                auto* item = new QTreeWidgetItem(lvEvents, {event->FullName() + QLatin1Char(' ') + stage->FName});
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, Qt::Unchecked);
                item->setData(0, EventRole, QVariant::fromValue<void*>(event));
                item->setData(0, StageMarkerRole, QLatin1String(marker));
                const int image = EventStatusImageIndex(int(event->FEventStatus));
                item->setData(0, ImageIndexRole, image);
                if (FImages)
                    item->setIcon(0, FImages->Picture(image));
            }
}

void TfrmImportEntries::ShowPage(int page)
{
    switch (page) {
    case pgFile: SetPage(page, QStringLiteral("File"), QStringLiteral("Select the file to import from")); break;
    case pgPerson:
    case pgEntry: SetPage(page, QStringLiteral("Fields"), QStringLiteral("Please select the fields to link to")); break;
    case pgResult:
        SetPage(page, QStringLiteral("Result"),
                QStringLiteral("%1 players found. Please verify the result before finally importing it into your "
                               "tournament")
                    .arg(FImportPlayers.Count()));
        break;
    case pgEvents:
        SetPage(page, QStringLiteral("Events"), QStringLiteral("Please select the events for these entries"));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    default:
        SetPage(page, QStringLiteral("Importing"), QStringLiteral("Please wait while the entries are imported"));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    }
    UpdateButtons();
}

void TfrmImportEntries::UpdateButtons()
{
    const int page = ActivePage();
    if (page == pgImporting) {
        // While the rows are written nothing may interrupt; afterwards only closing is left.
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        btnCancel->setEnabled(FImportDone);
        return;
    }
    btnBack->setEnabled(!FBusy && page != pgFile);
    btnNext->setEnabled(!FBusy && (page != pgFile || ValidFile));
    btnCancel->setEnabled(!FBusy);
}

void TfrmImportEntries::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("All files (*.xls *.xlsx *.zj);;Excel files (*.xls *.xlsx);;Tournament files (*.zj)"));
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

bool TfrmImportEntries::OpenImportFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlsx")) {
        ValidFile = false;
        try {
            if (ExcelImport->OpenFile(fileName, this)) {
                ImportType = Edition() == 5 ? itVENDRA : itExcel;
                ValidFile = true;
            }
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()) +
                           QStringLiteral("\r\nThis file could not be opened.\r\nPlease make sure the file is not in "
                                          "use by any other program."),
                       TMsgDlgType::mtError, mbOK);
        }
    } else if (extension == QLatin1String("csv")) {
        ImportType = itSICC;
        ValidFile = true;
    } else if (extension == QLatin1String("zj")) {
        // Only a file of ours with our password is taken; it is opened again, read only, when it is read.
        TDBConnection probe;
        try {
            probe.OpenReadOnly(fileName, DatabasePassword());
            ImportType = itTournament;
            ValidFile = true;
        } catch (const Exception&) {
            ValidFile = false;
        }
    } else {
        ValidFile = false;
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
    }
    if (ValidFile) {
        FileName = fileName;
        edtFileName->setText(fileName);
        for (QComboBox* combo : Combos)
            ExcelImport->ListFieldNames(combo);
    }
    UpdateButtons();
    return ValidFile;
}

void TfrmImportEntries::AutoMapFields()
{
    ExcelImport->LinkedNames.clear();
    for (int f = 0; f < EntryImportFieldCount; ++f) {
        if (!EntryFieldSearched(TEntryImportField(f)))
            continue;
        const TEntryImportFieldInfo& info = EntryImportFields()[size_t(f)];
        ExcelImport->SearchField(Combos[size_t(f)], QLatin1String(info.DefaultName), QLatin1String(info.Alternative));
        if (f == eifLevel1 && TExcelImport::ComboColumn(Combos[size_t(f)]) < 0 && !LevelTerm.isEmpty())
            ExcelImport->SearchField(Combos[size_t(f)], LevelTerm);
    }
}

TEntryImportColumns TfrmImportEntries::MappedColumns() const
{
    TEntryImportColumns columns = NoEntryImportColumns();
    for (int f = 0; f < EntryImportFieldCount; ++f)
        columns[size_t(f)] = TExcelImport::ComboColumn(Combos[size_t(f)]);
    return columns;
}

void TfrmImportEntries::ReadFile()
{
    FBusy = true;
    UpdateButtons();
    SetScreenCursor(Qt::WaitCursor);
    const bool withProgress = ImportType != itSICC;
    if (withProgress)
        ShowProgressWindow(windowTitle());
    const auto progress = [](int percent) { SetProgressPosition(percent); };
    QString error;
    try {
        switch (ImportType) {
        case itExcel: ReadEntrySheet(*ExcelImport, MappedColumns(), FImportPlayers, progress); break;
        case itTournament: ReadTournamentPlayers(FileName, FImportPlayers, progress); break;
        case itSICC: error = ReadAccreditationList(FileName, FImportPlayers); break;
        case itVENDRA: ReadEventWorkbook(FileName, FImportPlayers); break;
        default: FImportPlayers.Clear(); break;
        }
    } catch (const Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (withProgress)
        CloseProgressWindow();
    SetScreenCursor(Qt::ArrowCursor);
    FBusy = false;
    if (!error.isEmpty())
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
    FillResult();
    UpdateButtons();
}

void TfrmImportEntries::FillResult()
{
    lvResult->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < FImportPlayers.Count(); ++i) {
        const TImportPlayer& p = *FImportPlayers.Items(i);
        auto* item = new QTreeWidgetItem(QStringList{
            p.Name, p.FirstName, p.MiddleName, p.Address, p.PostalCode, p.City, p.State, p.Country, p.PhoneHome,
            p.PhoneWork, p.Mobile, p.Email, p.Gender, p.DOB == 0 ? QString() : DateToStr(p.DOB), p.MemberID,
            p.Level1, p.Level2, p.Club, ResultNumber(p.Ranking1), ResultNumber(p.Ranking2)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        item->setData(0, RowIndexRole, i);
        const int image = FemaleGender(p.Gender) ? EntriesFemaleImageIndex : EntriesMaleImageIndex;
        item->setData(0, ImageIndexRole, image);
        if (FImages)
            item->setIcon(0, FImages->Picture(image));
        items << item;
    }
    lvResult->addTopLevelItems(items);
    if (ActivePage() == pgResult)
        ShowPage(pgResult); // the subtitle counts the rows
}

void TfrmImportEntries::SetAllChecked(bool checked)
{
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        lvResult->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmImportEntries::SearchResult(const QString& text)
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

void TfrmImportEntries::ShowLinkedNames()
{
    MessageDlg(ExcelImport->LinkedNames.join(QStringLiteral("\r\n")), TMsgDlgType::mtInformation, mbOK);
}

void TfrmImportEntries::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ShowLinkedNames();
        return;
    }
    TWizardForm::keyPressEvent(event);
}

bool TfrmImportEntries::EventColumnChosen() const
{
    return TExcelImport::ComboColumn(Combo(eifEvent)) >= 0;
}

void TfrmImportEntries::btnNextClick()
{
    switch (ActivePage()) {
    case pgFile:
        if (!ValidFile)
            return;
        if (ImportType == itExcel) {
            AutoMapFields();
            ShowPage(pgPerson);
        } else {
            ShowPage(pgResult);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            ReadFile();
        }
        break;
    case pgPerson: ShowPage(pgEntry); break;
    case pgEntry:
        ReadFile();
        ShowPage(pgResult);
        break;
    case pgResult:
        if (ImportType == itVENDRA) {
            if (MessageDlg(QLatin1String(ImportQuestion), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            ShowPage(pgImporting);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            DoImportEntries();
        } else if (EventColumnChosen() || (::Tournament && ::Tournament->FSport == spJudo)) {
            ShowPage(pgImporting);
            DoImportEntries();
        } else
            ShowPage(pgEvents);
        break;
    case pgEvents: {
        bool anyChecked = false;
        for (int i = 0; i < lvEvents->topLevelItemCount(); ++i)
            anyChecked = anyChecked || lvEvents->topLevelItem(i)->checkState(0) == Qt::Checked;
        if (!anyChecked && !EventColumnChosen() &&
            MessageDlg(QStringLiteral("You did not select any event for these players. Are you sure you want to "
                                      "continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        if (MessageDlg(QLatin1String(ImportQuestion), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        ShowPage(pgImporting);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        DoImportEntries();
        break;
    }
    default: accept(); break;
    }
}

void TfrmImportEntries::btnBackClick()
{
    switch (ActivePage()) {
    case pgPerson: ShowPage(pgFile); break;
    case pgEntry: ShowPage(pgPerson); break;
    case pgResult: ShowPage(ImportType == itExcel ? pgEntry : pgFile); break;
    case pgEvents: ShowPage(pgResult); break;
    default: break;
    }
}
