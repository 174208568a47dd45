/*
 * Two wizards bring data from a copy of the open tournament's file back into that tournament.
 * TCopyImportWizard supplies the file page: ChooseCopy opens the copy on conImport and sets
 * ValidFile, and each wizard's UpdateButtons enables Next on page 0 only while that flag is set.
 * The imports read from the same conImport, so ChooseCopy must have accepted a file before one
 * starts. They run inside the click handler and process messages as they go, which is why Next is
 * disabled around them.
 */
#include "exchange/ui/copies/CopyWizards.h"

#include "database/Datamod.h"
#include "exchange/copies/ResultsImport.h"
#include "exchange/copies/ScheduleImport.h"
#include "exchange/copies/TournamentCopy.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int CopyImportHelpContext = 11200;
constexpr const char* CopyImportPicture = "wizard\\importwizard.bmp";
constexpr const char* CopyFilesFilter = "Tournament files (*.zj)";
// The role that holds a list line's model object.
constexpr int CopyObjectRole = Qt::UserRole;

// The box starts ticked, so a user who changes nothing gets what it offers. The page must already
// have a layout, since the box is added to it.
QCheckBox* AddCopyCheck(QWidget* page, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    page->layout()->addWidget(box);
    return box;
}

// Widths are applied by column position; columns beyond the end of the width list keep Qt's
// default. The list lands in the page's own layout, from which a caller may move it.
QTreeWidget* AddCopyList(QWidget* page, const char* name, const QStringList& columns, const QList<int>& widths)
{
    auto* list = new QTreeWidget(page);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    page->layout()->addWidget(list);
    return list;
}

// Holds the wait cursor for the length of a scope, so an early return or an exception ends it too.
// The destructor sets the arrow instead of restoring an earlier cursor, so of two nested objects
// the inner one would already end the wait. Copying is deleted because a copy's destructor would
// reset the cursor as well.
class TCopyWaitCursor {
  public:
    TCopyWaitCursor() { SetScreenCursor(Qt::WaitCursor); }
    ~TCopyWaitCursor() { SetScreenCursor(Qt::ArrowCursor); }
    TCopyWaitCursor(const TCopyWaitCursor&) = delete;
    TCopyWaitCursor& operator=(const TCopyWaitCursor&) = delete;
};
} // namespace

// ---- the shared part ----

TCopyImportWizard::TCopyImportWizard(QWidget* parent, const QString& caption)
    : TWizardForm(parent, caption, CopyImportHelpContext, QLatin1String(CopyImportPicture))
{
    btnHelp->setObjectName(QStringLiteral("Button10"));
}

// Call this from a derived constructor, not from this class's own: filling the field fires
// textChanged, which calls UpdateButtons, and that is pure virtual here.
QWidget* TCopyImportWizard::AddFilePage(const QStringList& labels)
{
    QWidget* page = AddPage(QStringLiteral("File"));
    for (const QString& text : labels)
        AddText(page, text);
    Edit1 = AddFileRow(page, QStringLiteral("Edit1"), Button3, QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // The copy last imported from is offered again, but must be chosen anew before it is read.
    const QString last = ReadSettingMemoString(QLatin1String(ImportResultsFileSetting));
    if (!last.isEmpty() && QFileInfo(last).isFile())
        Edit1->setText(last);
    return page;
}

void TCopyImportWizard::Button3Click()
{
    // The earlier acceptance is dropped before the chooser opens, so cancelling it leaves the old
    // name in the field but Next disabled.
    ValidFile = false;
    const QString file = FileChooser().OpenFileName(this, QStringLiteral("Open"), QFileInfo(Edit1->text()).path(),
                                                    QLatin1String(CopyFilesFilter));
    if (!file.isEmpty())
        ChooseCopy(file);
    UpdateButtons();
}

bool TCopyImportWizard::ChooseCopy(const QString& fileName)
{
    // Cleared first because the check below uses conImport for the new file; each refusal can then
    // simply return with no copy accepted.
    ValidFile = false;
    switch (OpenTournamentCopy(conImport, fileName)) {
    case TCopyCheck::OpenFile:
        MessageDlg(QLatin1String(CopyIsOpenFileText), TMsgDlgType::mtError, mbOK);
        Edit1->clear();
        return false;
    case TCopyCheck::OtherTournament:
        MessageDlg(QLatin1String(CopyOfOtherTournamentText), TMsgDlgType::mtError, mbOK);
        Edit1->clear();
        return false;
    case TCopyCheck::Unreadable:
        return false;
    case TCopyCheck::Valid:
        break;
    }
    // setText fires textChanged while ValidFile is still false, and fires nothing when the name is
    // unchanged. The UpdateButtons call after the flag is set is therefore what enables Next.
    Edit1->setText(fileName);
    ValidFile = true;
    UpdateButtons();
    return true;
}

void TCopyImportWizard::StoreImportFile()
{
    // A name that is no existing file leaves the earlier setting in place. Both wizards share this
    // setting, so a copy used for results is offered for the schedule too.
    if (QFileInfo(Edit1->text()).isFile())
        WriteSettingMemoString(QLatin1String(ImportResultsFileSetting), Edit1->text());
}

// ---- results and payments ----

TfrmImportResults::TfrmImportResults(QWidget* parent) : TCopyImportWizard(parent, QStringLiteral("Import Results"))
{
    setObjectName(QStringLiteral("frmImportResults"));
    QWidget* file = AddFilePage(
        {QStringLiteral("If you are running your tournament at multiple locations you can use a copy of the "
                        "tournament file at each location. The results and payments can be imported back into "
                        "the original file."),
         QStringLiteral("Results will only be imported if  the draw has not been altered."),
         QStringLiteral("Details of player payments will only be imported where the amount paid for a player has "
                        "increased. IE no refunds should be dealt with on a secondary file.")});
    chkImportResults = AddCopyCheck(file, "chkImportResults", QStringLiteral("Import Results"));
    chkImportPayments = AddCopyCheck(file, "chkImportPayments", QStringLiteral("Import Payments"));
    btnGroen = new QPushButton(QStringLiteral("Groen"), file);
    btnGroen->setObjectName(QStringLiteral("btnGroen"));
    // Keeps Enter from pressing this button, which a push button in a dialog may otherwise answer
    // to.
    btnGroen->setAutoDefault(false);
    btnGroen->hide();
    file->layout()->addWidget(btnGroen);
    // The lambda captures nothing, so this runs without regard to a chosen copy or ValidFile.
    connect(btnGroen, &QPushButton::clicked, this, [] { AddMatchesDrawsToEventsWithoutDraws(); });
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    QWidget* fields = AddPage(QStringLiteral("Fields"));
    lblNumResults = AddText(fields, QString());
    lblNumResults->setObjectName(QStringLiteral("lblNumResults"));
    lvDraw = AddCopyList(fields, "lvDraw", {QStringLiteral("Draw"), QStringLiteral("Status")}, {180, 240});

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    ShowPage(0);
}

void TfrmImportResults::keyPressEvent(QKeyEvent* event)
{
    // The modifiers are compared exactly: Ctrl+F5 alone, or a further modifier held as well, goes
    // on to the base class.
    if (event->key() == Qt::Key_F5 &&
        event->modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        btnGroen->show();
        return;
    }
    TCopyImportWizard::keyPressEvent(event);
}

// The wizard runs one way, from page 0 to page 1: Back is disabled on both, and Cancel stays
// disabled once the import page is shown.
void TfrmImportResults::ShowPage(int page)
{
    if (page == 0) {
        SetPage(0, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        btnNext->setText(QStringLiteral("Finish"));
    } else {
        SetPage(1, QStringLiteral("Wait"), QStringLiteral("Please wait while the results are imported."));
        btnNext->setText(QStringLiteral("Close"));
        btnCancel->setEnabled(false);
        lblNumResults->clear();
    }
    btnBack->setEnabled(false);
    UpdateButtons();
}

void TfrmImportResults::UpdateButtons()
{
    // On the import page Next is left alone, since btnNextClick switches it around the import
    // itself.
    if (ActivePage() == 0)
        btnNext->setEnabled(ValidFile);
}

// The same button is Finish on page 0 and Close on page 1. Finish does nothing without an accepted
// copy or with both boxes unticked; otherwise the results go first, then the payments, and the
// file is remembered last.
void TfrmImportResults::btnNextClick()
{
    if (ActivePage() != 0) {
        accept();
        return;
    }
    if (!ValidFile || (!chkImportResults->isChecked() && !chkImportPayments->isChecked()))
        return;
    ShowPage(1);
    // The progress callbacks process messages, so without this a click on Close could arrive in
    // the middle of the import and end the dialog under it.
    btnNext->setEnabled(false);
    lvDraw->clear();
    if (chkImportResults->isChecked())
        DoImportResults();
    if (chkImportPayments->isChecked())
        DoImportPayments();
    StoreImportFile();
    btnNext->setEnabled(true);
}

// The count label follows the import while it runs, but the draw lines are added only after it has
// finished, from import.Lines.
void TfrmImportResults::DoImportResults()
{
    TCopyWaitCursor wait;
    TResultsImport import(conImport);
    import.OnProgress = [] { ProcessMessages();
};
import.OnResultImported = [this](int count) { lblNumResults->setText(QString::asprintf("%d results imported.", count));
}
;
import.DoImportResults();
for (const TCopyImportLine& line : import.Lines)
    new QTreeWidgetItem(lvDraw, {line.Draw, line.Status});
}

// Works with its own TResultsImport on the same connection. Unlike the results, the payments add
// nothing to the list or the count label.
void TfrmImportResults::DoImportPayments()
{
    TCopyWaitCursor wait;
    TResultsImport import(conImport);
    import.OnProgress = [] { ProcessMessages();
};
import.DoImportPayments();
}

// ---- one day's schedule ----

TfrmImportSchedule::TfrmImportSchedule(QWidget* parent) : TCopyImportWizard(parent, QStringLiteral("Import Schedule"))
{
    setObjectName(QStringLiteral("frmImportSchedule"));
    QWidget* file = AddFilePage(
        {QStringLiteral("If you are running a large tournament you can schedule in a copy of the tournament file. "
                        "The schedule and officials can be imported back into the original file."),
         QStringLiteral("You can select the day for which you want to import the schedule."),
         QStringLiteral("The officials assigned to matches throughout the day can be imported.")});
    chkImportSchedule = AddCopyCheck(file, "chkImportSchedule", QStringLiteral("Import Schedule"));
    chkImportOfficials = AddCopyCheck(file, "chkImportOfficials", QStringLiteral("Import Officials"));
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    QWidget* dayPage = AddPage(QStringLiteral("Day"));
    auto* lists = new QHBoxLayout;
    static_cast<QVBoxLayout*>(dayPage->layout())->addLayout(lists);
    lvDay = AddCopyList(dayPage, "lvDay", {QStringLiteral("Day")}, {138});
    lvLocation = AddCopyList(dayPage, "lvLocation", {QStringLiteral("Location")}, {220});
    // AddCopyList has put both lists into the page's vertical layout; adding them to this row
    // takes them out of it, as a Qt widget sits in one layout at a time.
    lists->addWidget(lvDay);
    lists->addWidget(lvLocation);

    QWidget* matches = AddPage(QStringLiteral("Matches"));
    lblNumMatches = AddText(matches, QString());
    lblNumMatches->setObjectName(QStringLiteral("lblNumMatches"));
    lvMatch = AddCopyList(matches, "lvMatch", {QStringLiteral("Match"), QStringLiteral("Time")}, {280, 140});

    // The first day from tomorrow on is offered; none when every day has passed.
    const TDateTime tomorrow = std::floor(Date()) + 1;
    bool selected = false;
    if (::Tournament)
        for (int i = 0; i < ::Tournament->TournamentDays->Count(); ++i) {
            TTournamentDay* day = ::Tournament->TournamentDays->GetItem(i);
            auto* item = new QTreeWidgetItem(
                lvDay, {FormatDateTime(QStringLiteral("ddd"), day->FDate) + QLatin1Char(' ') + DateToStr(day->FDate)});
            item->setData(0, CopyObjectRole, QVariant::fromValue<void*>(day));
            // The whole part of a TDateTime is the day. If today is 45000, tomorrow is 45001: a
            // day stored as 45001.5 is floored to 45001 and taken, one stored as 45000.9 is not.
            // The first match in the order of TournamentDays wins, even if a later entry has an
            // earlier date.
            if (!selected && std::floor(day->FDate) >= tomorrow) {
                lvDay->setCurrentItem(item);
                selected = true;
            }
        }
    // With no line selected, btnNextClick stays on the day page until the user picks a day.
    if (!selected)
        lvDay->setCurrentItem(nullptr);
    // This line carries a null pointer, so LocationTicked finds it when it is asked about a null
    // location.
    auto* none = new QTreeWidgetItem(lvLocation, {QStringLiteral("<None>")});
    none->setData(0, CopyObjectRole, QVariant::fromValue<void*>(nullptr));
    none->setCheckState(0, Qt::Checked);
    if (::Tournament)
        for (int i = 0; i < ::Tournament->Locations->Count(); ++i) {
            TLocation* location = ::Tournament->Locations->GetItem(i);
            auto* item = new QTreeWidgetItem(lvLocation, {location->FName});
            item->setData(0, CopyObjectRole, QVariant::fromValue<void*>(location));
            item->setCheckState(0, Qt::Checked);
        }
    // Sorting may change the rows freely, because lines are found again by their stored pointer
    // and not by position.
    lvLocation->sortItems(0, Qt::AscendingOrder);

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    ShowPage(0);
}

// Page 2 is the end of the way: Back and Cancel are disabled there and the button reads Close. The
// match label is emptied on each page change.
void TfrmImportSchedule::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(0, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        btnNext->setText(QStringLiteral("Finish"));
        btnBack->setEnabled(false);
        break;
    case 1:
        SetPage(1, QStringLiteral("Day"), QStringLiteral("Please select the day you want to import."));
        break;
    default:
        SetPage(2, QStringLiteral("Wait"), QStringLiteral("Please wait while the schedule is imported."));
        btnNext->setText(QStringLiteral("Close"));
        btnBack->setEnabled(false);
        btnCancel->setEnabled(false);
        break;
    }
    lblNumMatches->clear();
    UpdateButtons();
}

void TfrmImportSchedule::UpdateButtons()
{
    if (ActivePage() == 0)
        btnNext->setEnabled(ValidFile);
}

// ValidFile is not touched on the way back, so the accepted copy need not be chosen again.
void TfrmImportSchedule::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
}

// Moves one page on per click: page 0 needs an accepted copy, page 1 a selected day, and page 2
// only closes. The file is remembered on leaving page 0, before anything is imported.
void TfrmImportSchedule::btnNextClick()
{
    switch (ActivePage()) {
    case 0:
        if (!ValidFile)
            return;
        ShowPage(1);
        StoreImportFile();
        return;
    case 1: {
        QTreeWidgetItem* item = lvDay->currentItem();
        if (!item || !item->isSelected())
            return;
        ShowPage(2);
        if (chkImportSchedule->isChecked()) {
            // Set after ShowPage and held for the whole import, because OnLine processes messages
            // and a click on Close would otherwise be handled while lines are still being added.
            btnNext->setEnabled(false);
            DoImportSchedule(static_cast<TTournamentDay*>(item->data(0, CopyObjectRole).value<void*>()));
            btnNext->setEnabled(true);
        }
        return;
    }
    default:
        accept();
    }
}

// Imports one day, with the dialog answering through callbacks: LocationTicked reads the check
// boxes at the moment it is asked, and OnLine appends a line as each one is reported. Both capture
// this, which holds because the import object is local and ends before the dialog does.
void TfrmImportSchedule::DoImportSchedule(TTournamentDay* day)
{
    TCopyWaitCursor wait;
    lvMatch->clear();
    TScheduleImport import(conImport);
    import.ImportOfficials = chkImportOfficials->isChecked();
    import.LocationTicked = [this](const TLocation* location) {
        for (int i = 0;
    i < lvLocation->topLevelItemCount(); ++i)
    {
        QTreeWidgetItem* item = lvLocation->topLevelItem(i);
        if (item->data(0, CopyObjectRole).value<void*>() == location)
            return item->checkState(0) == Qt::Checked;
    }
    // A location without a line in the list counts as unticked.
    return false;
};
import.OnLine = [this](const TScheduleImportLine& line) {
    auto* item = new QTreeWidgetItem(lvMatch, {line.Match, line.Time});
// Keeps the newest line in view; processing messages afterwards lets it be painted while the
// import is still running.
lvMatch->scrollToItem(item);
ProcessMessages();
}
;
import.DoImportSchedule(day);
}
