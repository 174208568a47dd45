/*
 * Runs a wizard that brings chosen parts of a tournament file, or a judo database, in through an
 * importer. AcceptSource sets ValidFile and ImportType together, and the other steps rely on that
 * pair: UpdateNext opens the way forward with it, btnNextClick picks the route and RunImport picks
 * the importer. For a tournament file, the check boxes on the first page decide which list pages
 * are visited, and the ticks on those pages become the ids in Choice. Showing the import page
 * starts the import itself, so ShowPage must go there only when the choices are final.
 */
#include "exchange/ui/setup/ImportTournament.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ImportTournamentHelpContext = 11015;
constexpr const char* ImportTournamentPicture = "wizard\\importwizard.bmp";

// The caption and name must be Latin-1 text. Auto-default is switched off because Qt turns it on
// for buttons in a dialog, where Enter could then press whichever of them has the focus.
QPushButton* WizardButton(QWidget* owner, const char* name, const char* caption)
{
    auto* b = new QPushButton(QLatin1String(caption), owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void TickAll(QTreeWidget* list, bool tick)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
}

// Gives the ids in row order, reading column 0 where Fill put both the id and the check state. A
// list that was never filled gives an empty result.
QList<int> TickedIds(const QTreeWidget* list)
{
    QList<int> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            ids << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return ids;
}

// Replaces all rows, so ticks set earlier are lost. Each item belongs to the list from its
// construction, and clear() deletes the old ones.
void Fill(QTreeWidget* list, const QList<TSetupSourceRow>& rows)
{
    list->clear();
    for (const TSetupSourceRow& row : rows) {
        auto* item = new QTreeWidgetItem(list, row.Texts);
        item->setData(0, Qt::UserRole, row.Id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so this line is needed even
        // though every row starts unticked.
        item->setCheckState(0, Qt::Unchecked);
    }
}
} // namespace

TfrmImportTournament::TfrmImportTournament(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Import Tournament Properties"), ImportTournamentHelpContext,
                  QLatin1String(ImportTournamentPicture))
{
    setObjectName(QStringLiteral("frmImportTournament"));

    QWidget* file = AddPage(QStringLiteral("tsFile"));
    // The cast relies on AddPage giving the page a vertical box layout; the plain QLayout that
    // layout() returns has no addLayout.
    auto* fileLayout = static_cast<QVBoxLayout*>(file->layout());
    auto* fileRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Tournament File:"), file);
    edtFileName = new QLineEdit(file);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setReadOnly(true);
    caption->setBuddy(edtFileName);
    btnBrowse = WizardButton(file, "btnBrowse", "Browse");
    fileRow->addWidget(caption);
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnBrowse);
    fileLayout->addLayout(fileRow);
    auto* boxes = new QGridLayout;
    auto box = [file](const char* name, const char* text) {
        auto* b = new QCheckBox(QLatin1String(text), file);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cbOrganizer = box("cbOrganizer", "Organizer");
    cbAddress = box("cbAddress", "Address");
    cbEvents = box("cbEvents", "Events");
    cbLocations = box("cbLocations", "Locations");
    cbEntryFee = box("cbEntryFee", "Entry Fee");
    cbExtraItems = box("cbExtraItems", "Extra Items");
    cbOfficials = box("cbOfficials", "Officials");
    cbScoringFormats = box("cbScoringFormats", "Scoringformats");
    cbTimes = box("cbTimes", "Times");
    const std::array<QCheckBox*, 9> all{cbOrganizer,  cbAddress,   cbEvents,         cbLocations, cbEntryFee,
                                        cbExtraItems, cbOfficials, cbScoringFormats, cbTimes};
    // Fills the grid downwards, five boxes to a column: cbOrganizer at index 0 goes to row 0,
    // column 0, cbExtraItems at 5 to row 0, column 1, and cbTimes at 8 to row 3, column 1.
    for (size_t i = 0; i < all.size(); ++i) {
        boxes->addWidget(all[i], int(i % 5), int(i / 5));
        connect(all[i], &QCheckBox::toggled, this, [this] { UpdateNext(); });
    }
    fileLayout->addLayout(boxes);
    auto* allRow = new QHBoxLayout;
    btnAll = WizardButton(file, "btnAll", "All");
    btnNone = WizardButton(file, "btnNone", "None");
    allRow->addWidget(btnAll);
    allRow->addWidget(btnNone);
    allRow->addStretch();
    fileLayout->addLayout(allRow);
    fileLayout->addStretch();
    // The array of pointers is captured by value, since the local one is gone by the time the
    // button is clicked. Disabled boxes are passed over, so cbTimes stays clear when there is no
    // day to receive times.
    connect(btnAll, &QPushButton::clicked, this, [this, all] {
        for (QCheckBox* b : all)
            if (b->isEnabled())
                b->setChecked(true);
        UpdateNext();
    });
    connect(btnNone, &QPushButton::clicked, this, [this, all] {
        for (QCheckBox* b : all)
            b->setChecked(false);
        UpdateNext();
    });

    // Builds one list page with its own All and None buttons and returns the list for the caller
    // to keep. The connections use the list as their context, so they end when it is destroyed.
    auto listPage = [this](const char* page, const char* listName, const char* allName, const char* noneName,
                           const QStringList& columns) {
        QWidget* p = AddPage(QLatin1String(page));
        auto* list = new QTreeWidget(p);
        list->setObjectName(QLatin1String(listName));
        list->setHeaderLabels(columns);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        p->layout()->addWidget(list);
        auto* row = new QHBoxLayout;
        QPushButton* allButton = WizardButton(p, allName, "All");
        QPushButton* noneButton = WizardButton(p, noneName, "None");
        row->addWidget(allButton);
        row->addWidget(noneButton);
        row->addStretch();
        static_cast<QVBoxLayout*>(p->layout())->addLayout(row);
        connect(allButton, &QPushButton::clicked, list, [list] { TickAll(list, true); });
        connect(noneButton, &QPushButton::clicked, list, [list] { TickAll(list, false); });
        return list;
    };
    lvEvents = listPage("tsEvents", "lvEvents", "btnEventsAll", "btnEventsNone", {QStringLiteral("Name")});
    lvLocations = listPage("tsLocations", "lvLocations", "btnLocationsAll", "btnLocationsNone",
                           {QStringLiteral("Name"), QStringLiteral("City")});
    lvExtraItems = listPage("tsExtraItems", "lvExtraItems", "btnExtraItemsAll", "btnExtraItemsNone",
                            {QStringLiteral("Name"), QStringLiteral("Fee")});
    lvScoringFormats = listPage("tsScoringFormats", "lvScoringFormats", "btnScoringFormatsAll", "btnScoringFormatsNone",
                                {QStringLiteral("Name")});
    lvOfficials =
        listPage("tsOfficials", "lvOfficials", "btnOfficialsAll", "btnOfficialsNone", {QStringLiteral("Name")});

    QWidget* importing = AddPage(QStringLiteral("tsImport"));
    lbLog = new QListWidget(importing);
    lbLog->setObjectName(QStringLiteral("lbLog"));
    importing->layout()->addWidget(lbLog);

    // Times go into the slots of the open tournament's days, so they need a day to go to.
    cbTimes->setEnabled(::Tournament && ::Tournament->TournamentDays->Count() > 0);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    // Comes last, because showing the file page runs UpdateNext, which reads the check boxes made
    // above.
    ShowPage(pgFile);
}

TfrmImportTournament::~TfrmImportTournament() = default;

void TfrmImportTournament::btnBrowseClick()
{
    // An empty name means the dialog was cancelled; the source accepted before then stays in
    // force.
    const QString file =
        FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(),
                                   QStringLiteral("Tournament files (*.zj);;Judo databases (*.mdb)"));
    if (!file.isEmpty())
        AcceptSource(file);
}

// Tries a file as the new source and returns whether it can be imported from. The ending .mdb, in
// any letter case, selects the judo route; every other name goes to FImport, which judges it by
// itself. ImportType is itNone whenever ValidFile is false.
bool TfrmImportTournament::AcceptSource(const QString& fileName)
{
    // Lets go of the judo database of an earlier choice first, so that FJudoSource is set only
    // while ImportType is itJBN.
    FJudoSource.reset();
    if (fileName.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
        // A file that is not such a database is not taken, without a word; a missing reader is said.
        if (!FMdbReader.Available()) {
            ValidFile = false;
            ImportType = itNone;
            MessageDlg(TMdbExport::MissingProgramText(), TMsgDlgType::mtError, mbOK);
            UpdateNext();
            return false;
        }
        // The source is held locally until IsJudoDatabase has approved it. A refused one is
        // destroyed on return and never reaches FJudoSource.
        auto source = std::make_unique<TMdbJudoSource>(fileName, FMdbReader);
        ValidFile = IsJudoDatabase(*source);
        ImportType = ValidFile ? itJBN : itNone;
        if (ValidFile) {
            FJudoSource = std::move(source);
            edtFileName->setText(fileName);
        }
        UpdateNext();
        return ValidFile;
    }
    // Only an unknown extension gets a message here; any other result than Opened just leaves the
    // source invalid and the Next button disabled.
    const TSetupSourceOpen opened = FImport.Open(fileName);
    ValidFile = opened == TSetupSourceOpen::Opened;
    ImportType = ValidFile ? itZJ : itNone;
    if (opened == TSetupSourceOpen::UnknownExtension)
        MessageDlg(QLatin1String(UnknownExtensionText), TMsgDlgType::mtInformation, mbOK);
    if (ValidFile)
        edtFileName->setText(fileName);
    UpdateNext();
    return ValidFile;
}

// Next needs a valid source and at least one ticked box. On the other pages ShowPage sets the
// button, so a call made there must leave it alone.
void TfrmImportTournament::UpdateNext()
{
    if (ActivePage() != pgFile)
        return;
    const bool any = cbOrganizer->isChecked() || cbAddress->isChecked() || cbEvents->isChecked() ||
                     cbLocations->isChecked() || cbEntryFee->isChecked() || cbExtraItems->isChecked() ||
                     cbOfficials->isChecked() || cbScoringFormats->isChecked() || cbTimes->isChecked();
    btnNext->setEnabled(any && ValidFile);
}

// The file and import pages fall to false. The loops in btnNextClick and btnBackClick therefore
// need their own bounds to stop at those two.
bool TfrmImportTournament::PageTicked(int page) const
{
    switch (page) {
    case pgEvents:
        return cbEvents->isChecked();
    case pgLocations:
        return cbLocations->isChecked();
    case pgExtraItems:
        return cbExtraItems->isChecked();
    case pgScoringFormats:
        return cbScoringFormats->isChecked();
    case pgOfficials:
        return cbOfficials->isChecked();
    default:
        return false;
    }
}

QTreeWidget* TfrmImportTournament::PageList(int page) const
{
    switch (page) {
    case pgEvents:
        return lvEvents;
    case pgLocations:
        return lvLocations;
    case pgExtraItems:
        return lvExtraItems;
    case pgScoringFormats:
        return lvScoringFormats;
    default:
        return lvOfficials;
    }
}

// Runs each time the file page is left with Next, so going back that far and forward again clears
// the ticks of the chosen kinds. Moving between the list pages keeps them.
void TfrmImportTournament::FillLists()
{
    if (cbEvents->isChecked())
        Fill(lvEvents, FImport.Events());
    if (cbLocations->isChecked())
        Fill(lvLocations, FImport.Locations());
    if (cbExtraItems->isChecked())
        Fill(lvExtraItems, FImport.ExtraItems());
    if (cbScoringFormats->isChecked())
        Fill(lvScoringFormats, FImport.ScoringFormats());
    if (cbOfficials->isChecked())
        Fill(lvOfficials, FImport.Officials());
}

TSetupImportChoice TfrmImportTournament::Choice() const
{
    TSetupImportChoice c;
    c.Organizer = cbOrganizer->isChecked();
    c.Address = cbAddress->isChecked();
    c.Events = cbEvents->isChecked();
    c.Locations = cbLocations->isChecked();
    c.EntryFee = cbEntryFee->isChecked();
    c.ExtraItems = cbExtraItems->isChecked();
    c.Officials = cbOfficials->isChecked();
    c.ScoringFormats = cbScoringFormats->isChecked();
    // The box is tested for being enabled as well, so times are asked for only when the open
    // tournament has days to take them.
    c.Times = cbTimes->isEnabled() && cbTimes->isChecked();
    // The ids are collected whatever the flags above say. A list filled on an earlier pass keeps
    // its rows and ticks after its box is cleared, so the flag and the ids of a kind belong
    // together.
    c.EventIds = TickedIds(lvEvents);
    c.LocationIds = TickedIds(lvLocations);
    c.ExtraItemIds = TickedIds(lvExtraItems);
    c.ScoringFormatIds = TickedIds(lvScoringFormats);
    c.OfficialIds = TickedIds(lvOfficials);
    return c;
}

// On the import page this button reads Close and ends the dialog as accepted. Elsewhere it moves
// on to the next page that has something to tick.
void TfrmImportTournament::btnNextClick()
{
    const int page = ActivePage();
    if (page == pgImport) {
        accept();
        return;
    }
    if (page == pgFile) {
        if (!ValidFile || ImportType == itNone)
            return;
        // The judo database has no lists to tick: it goes straight to the import.
        if (ImportType == itJBN) {
            ShowPage(pgImport);
            return;
        }
        FillLists();
    }
    // Pages of unticked kinds are skipped, which needs the list pages to be numbered between
    // pgFile and pgImport. With only events and officials ticked, Next on pgEvents passes over
    // locations, extra items and scoring formats; with only the organizer ticked, the loop runs
    // from pgFile right up to pgImport.
    int next = page + 1;
    while (next < pgImport && !PageTicked(next))
        ++next;
    ShowPage(next);
}

void TfrmImportTournament::btnBackClick()
{
    const int page = ActivePage();
    // There is no way back from the import page, as the import has already run by then.
    if (page == pgFile || page == pgImport)
        return;
    // The same walk downwards; it ends on pgFile when no earlier list page is ticked.
    int previous = page - 1;
    while (previous > pgFile && !PageTicked(previous))
        --previous;
    ShowPage(previous);
}

void TfrmImportTournament::ShowPage(int page)
{
    switch (page) {
    case pgFile:
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        break;
    case pgEvents:
        SetPage(page, QStringLiteral("Events"), QStringLiteral("Please tick the events you wish to import"));
        break;
    case pgLocations:
        SetPage(page, QStringLiteral("Locations"), QStringLiteral("Please tick the locations you wish to import"));
        break;
    case pgExtraItems:
        SetPage(page, QStringLiteral("Extra Items"), QStringLiteral("Please tick the extra items you wish to import"));
        break;
    case pgScoringFormats:
        SetPage(page, QStringLiteral("Scoringformats"),
                QStringLiteral("Please tick the scoringformats you wish to import"));
        break;
    case pgOfficials:
        SetPage(page, QStringLiteral("Officials"), QStringLiteral("Please tick the officials you wish to import"));
        break;
    default:
        SetPage(pgImport, QStringLiteral("Import"), QStringLiteral("Please wait while the data is imported"));
        break;
    }
    btnNext->setText(page == pgImport ? QStringLiteral("Close") : QStringLiteral("Next"));
    // Back is open on the list pages only, matching the test at the top of btnBackClick.
    btnBack->setEnabled(page != pgFile && page != pgImport);
    // RunImport works inside this call, so the page's title and buttons are set before it starts.
    // Next returns as Close when it is done, while Cancel stays disabled because the import can no
    // longer be called off.
    if (page == pgImport) {
        btnNext->setEnabled(false);
        btnCancel->setEnabled(false);
        RunImport();
        btnNext->setEnabled(true);
    } else if (page == pgFile) {
        UpdateNext();
    } else {
        btnNext->setEnabled(true);
    }
}

// Called from within the import, before control is back in the event loop. An ordinary update()
// would wait for that loop, whereas repaint() draws at once.
void TfrmImportTournament::Log(const QString& line)
{
    lbLog->addItem(line);
    lbLog->scrollToBottom();
    // Each line shows while the import goes on.
    lbLog->repaint();
}

// Hands the importers a callback that writes to lbLog and keeps their result in FImported. The
// wait cursor is put on a stack by Qt, so each set needs its restore.
void TfrmImportTournament::RunImport()
{
    if (ImportType == itNone)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto log = [this](const QString& line) { Log(line); };
    if (ImportType == itJBN && FJudoSource)
        FImported = ImportJudoDatabase(*FJudoSource, log);
    else if (ImportType == itZJ)
        FImported = FImport.Import(Choice(), log);
    QApplication::restoreOverrideCursor();
    // A false result gets its own line whichever importer ran. After success, a closing line is
    // added here for the judo database only.
    if (!FImported)
        Log(QStringLiteral("Nothing was imported."));
    else if (ImportType == itJBN)
        Log(QStringLiteral("Import klaar"));
}
