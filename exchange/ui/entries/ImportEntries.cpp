/*
 * Builds the wizard that brings players and their entries into the open tournament and steers the
 * user through its pages. OpenImportFile settles the kind of source in ImportType, and that value
 * later picks the reader in ReadFile, decides whether columns are mapped and chooses the way on
 * from the result page. The readers fill the staging rows in FImportPlayers, which ShowRows turns
 * into result lines. The events ticked in lvEvents join them when the import runs, so the file
 * must be accepted and read before that point.
 */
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
#include "platform/ui/Forms.h"
#include "platform/ui/MessagePrompter.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int EntriesLTAOrganization = 17;
constexpr int EntriesMaleImageIndex = 172;
constexpr int EntriesFemaleImageIndex = 173;

// Judges by the first letter alone, in either case: "female", "V" and "w" all count. An empty text
// gives false, so such a player gets the male picture in ShowRows.
bool FemaleGender(const QString& gender)
{
    const QString g = gender.left(1).toUpper();
    return g == QLatin1String("F") || g == QLatin1String("V") || g == QLatin1String("W");
}

// Zero stands for no ranking and leaves the cell blank: 0 gives an empty text, 12 gives "12".
QString ResultNumber(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

// Adapts the general field list to the open tournament. The list is indexed by TEntryImportField,
// so its order must stay that of the enum: the loop casts each position to a field, and the label
// changes below use the enum values as positions. Without an open tournament the general labels
// stay.
std::vector<TImportField> EntryFields()
{
    const bool judo = ::Tournament && ::Tournament->FSport == spJudo;
    const bool lta = ::Tournament && ::Tournament->FOrganization == EntriesLTAOrganization;
    std::vector<TImportField> fields = TImportField::All(EntryImportFields());
    for (int f = 0; f < EntryImportFieldCount; ++f) {
        fields[size_t(f)].Shown = EntryFieldShown(TEntryImportField(f));
        fields[size_t(f)].Searched = EntryFieldSearched(TEntryImportField(f));
    }
    if (lta)
        fields[eifState].Label = QStringLiteral("County:");
    if (judo)
        fields[eifLevel1].Label = LevelTerm + QLatin1Char(':');
    return fields;
}
} // namespace

// The pages are added in the order of TPage, because ShowPage and the page checks use those enum
// values as page numbers. Adding or moving a page here means changing the enum as well. The two
// field pages from the single AddFieldPages call take the numbers 1 and 2.
TfrmImportEntries::TfrmImportEntries(QWidget* parent, const TImageList* images)
    : TImportWizard(parent, {.Name = QStringLiteral("frmImportEntries"),
                             .Caption = QStringLiteral("Import Entries"),
                             .HelpContext = 12600,
                             .FileFilter = QStringLiteral("All files (*.xls *.xlsx *.zj);;Excel files "
                                                          "(*.xls *.xlsx);;Tournament files (*.zj)"),
                             .What = QStringLiteral("players"),
                             .Importing = QStringLiteral("Please wait while the entries are imported"),
                             .Into = QStringLiteral("your tournament"),
                             .FinishOnResult = false}),
      FImages(images)
{
    SetClosesWithCancel(true);

    QWidget* file = AddFilePage();
    AddText(file, QStringLiteral("Tournament files"), true);
    AddText(file, QStringLiteral("You can pickup players directly from your previous tournaments."));
    lbDefaultNames = AddDefaultNames(file, EntryDefaultColumnNames());
    AddFileChoice(file, TFileRow::Captioned);

    AddFieldPages({QStringLiteral("tsFields"), QStringLiteral("tsFields2")}, EntryFields(), 12, true);

    // These headings fix the column order; ShowRows must supply its texts in the same order.
    AddResultPage(
        {"Name",        "First Name",
         "Middle Name", "Address",
         "Postal Code", "City",
         "State",       "Country",
         "Phone Home",  "Phone Work",
         "Mobile",      "E-mail",
         "Gender",      "DOB",
         "Member ID",   ::Tournament && ::Tournament->FSport == spJudo ? LevelTerm : QStringLiteral("Level 1"),
         "Level 2",     "Club",
         "Ranking1",    "Ranking2"},
        TResultTools::TickAndFind);

    QWidget* events = AddPage(QStringLiteral("tsEvents"));
    lvEvents = new QTreeWidget(events);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->setHeaderHidden(true);
    lvEvents->setRootIsDecorated(false);
    events->layout()->addWidget(lvEvents);
    cbLinkPartners = new QCheckBox(QStringLiteral("Link partners in odd and even rows"), events);
    cbLinkPartners->setObjectName(QStringLiteral("cbLinkPartners"));
    events->layout()->addWidget(cbLinkPartners);

    AddImportPage();

    // Needs lvEvents, so it comes after the events page has been built.
    FillEvents();
    resize(680, 520);
    ShowPage(pgFile);
}

TfrmImportEntries::~TfrmImportEntries() = default;

// Lists one line for each main draw and each qualifying stage that exists. An event with both
// gives two lines, marked "M" and "Q"; an event with only a main draw gives one. With no open
// tournament the list stays empty.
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
                // The line keeps a plain pointer and does not own the event, so the event must
                // live as long as the line is used. DoImport casts it back to TEvent.
                item->setData(0, EventRole, QVariant::fromValue<void*>(event));
                item->setData(0, StageMarkerRole, QLatin1String(marker));
                const int image = EventStatusImageIndex(int(event->FEventStatus));
                item->setData(0, ImageIndexRole, image);
                if (FImages)
                    item->setIcon(0, FImages->Picture(image));
            }
}

QString TfrmImportEntries::ResultSubtitle() const
{
    return QStringLiteral("%1 players found. Please verify the result before finally importing it into your "
                          "tournament")
        .arg(FImportPlayers.Count());
}

// On this page Next starts the import, hence the button text.
void TfrmImportEntries::ShowOtherPage(int page)
{
    SetPage(page, QStringLiteral("Events"), QStringLiteral("Please select the events for these entries"));
    btnNext->setText(QStringLiteral("Finish"));
}

// Chooses the source by the extension, in either case, and sets ImportType to match. TakeFile gets
// the outcome in ValidFile for every branch, also when the file is refused.
bool TfrmImportEntries::OpenImportFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlsx")) {
        // Cleared before the attempt, so that both a false result and an exception from OpenFile
        // leave the file refused.
        ValidFile = false;
        try {
            if (ExcelImport->OpenFile(fileName, this)) {
                // The same workbook extension leads to two sources. As itVENDRA the file skips the
                // column mapping, since ReadsFields is true for itExcel alone, and is read by
                // ReadEventWorkbook.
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
        // Taken on its extension alone; the contents are first looked at when ReadFile calls
        // ReadAccreditationList.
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
    return TakeFile(fileName, ValidFile);
}

// The base class links by the default names first. Level 1 gets a second search under the sport's
// own term, but only while it is still unlinked, so a column already found is not replaced. An
// empty term is not searched for.
void TfrmImportEntries::LinkFields()
{
    TImportWizard::LinkFields();
    if (TExcelImport::ComboColumn(Combo(eifLevel1)) < 0 && !LevelTerm.isEmpty() && EntryFieldSearched(eifLevel1))
        ExcelImport->SearchField(Combo(eifLevel1), LevelTerm);
}

TEntryImportColumns TfrmImportEntries::MappedColumns() const
{
    return ColumnsOf<TEntryImportColumns>();
}

// Hands ReadRows the reader that fits ImportType; each one fills the same FImportPlayers, so
// ShowRows need not know the source. Only the sheet reader takes the mapped columns.
bool TfrmImportEntries::ReadFile()
{
    // A list is read at once, without the progress window.
    ReadRows(
        [this](const TReadProgress& progress) -> QString {
            switch (ImportType) {
            case itExcel:
                ReadEntrySheet(*ExcelImport, MappedColumns(), FImportPlayers, progress);
                return {};
            case itTournament:
                ReadTournamentPlayers(FileName, FImportPlayers, progress);
                return {};
            case itSICC:
                return ReadAccreditationList(FileName, FImportPlayers);
            case itVENDRA:
                ReadEventWorkbook(FileName, FImportPlayers);
                return {};
            default:
                // With no known source the staging rows are emptied, so rows of an earlier file
                // cannot be shown again.
                FImportPlayers.Clear();
                return {};
            }
        },
        ImportType != itSICC);
    ShowRows();
    return true;
}

void TfrmImportEntries::ShowRows()
{
    FillResult(FImportPlayers.Count(), [this](int row) {
        const TImportPlayer& p = *FImportPlayers.Items(row);
        // The twenty texts follow the headings given to AddResultPage in the constructor. A birth
        // date or ranking of 0 becomes a blank cell.
        QTreeWidgetItem* line = TickedLine({p.Name,
                                            p.FirstName,
                                            p.MiddleName,
                                            p.Address,
                                            p.PostalCode,
                                            p.City,
                                            p.State,
                                            p.Country,
                                            p.PhoneHome,
                                            p.PhoneWork,
                                            p.Mobile,
                                            p.Email,
                                            p.Gender,
                                            p.DOB == 0 ? QString() : DateToStr(p.DOB),
                                            p.MemberID,
                                            p.Level1,
                                            p.Level2,
                                            p.Club,
                                            ResultNumber(p.Ranking1),
                                            ResultNumber(p.Ranking2)});
        // Ties the line to its staging row by index, so that the link does not depend on where the
        // line stands.
        line->setData(0, RowIndexRole, row);
        const int image = FemaleGender(p.Gender) ? EntriesFemaleImageIndex : EntriesMaleImageIndex;
        line->setData(0, ImageIndexRole, image);
        if (FImages)
            line->setIcon(0, FImages->Picture(image));
        return line;
    });
    if (ActivePage() == pgResult)
        ShowPage(pgResult); // the subtitle counts the rows
}

void TfrmImportEntries::ShowLinkedNames()
{
    MessageDlg(ExcelImport->LinkedNames.join(QStringLiteral("\r\n")), TMsgDlgType::mtInformation, mbOK);
}

// Ctrl+Shift+F shows the column names kept in LinkedNames. The modifiers must match exactly, so
// the same key with Alt held too goes to the base class like other keys.
void TfrmImportEntries::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ShowLinkedNames();
        return;
    }
    TImportWizard::keyPressEvent(event);
}

bool TfrmImportEntries::EventColumnChosen() const
{
    return TExcelImport::ComboColumn(Combo(eifEvent)) >= 0;
}

// There are three ways on. An event workbook follows the base class; rows that name their event,
// and any judo tournament, go straight to the import; the rest stop at the events page so that the
// user can tick events.
void TfrmImportEntries::ResultNext()
{
    if (ImportType == itVENDRA) {
        TImportWizard::ResultNext();
    } else if (EventColumnChosen() || (::Tournament && ::Tournament->FSport == spJudo)) {
        // DoImport is called directly here, so the importing page has to be brought up first.
        ShowPage(pgImporting);
        DoImport();
    } else {
        ShowPage(pgEvents);
    }
}

// Leaving the events page with nothing ticked needs a Yes, unless an event column is linked. An
// empty event list counts as nothing ticked and asks as well.
void TfrmImportEntries::OtherNext(int page)
{
    if (page != pgEvents)
        return;
    bool anyChecked = false;
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i)
        anyChecked = anyChecked || lvEvents->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!anyChecked && !EventColumnChosen() &&
        MessageDlg(QStringLiteral("You did not select any event for these players. Are you sure you want to "
                                  "continue?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The base version is called on purpose: the override in this class would lead straight back
    // to the events page when no event column is linked.
    TImportWizard::ResultNext();
}

void TfrmImportEntries::OtherBack(int page)
{
    if (page == pgEvents)
        ShowPage(pgResult);
}
