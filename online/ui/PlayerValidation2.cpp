/*
 * Validates the players and clubs it was given in one run, started by Next or, when no log-on is
 * needed, by the first show. StartValidation calls ValidatePlayers, then ValidateClubs, and goes
 * on to ApplyResults only when both succeed, so results are applied after the last exchange. Each
 * exchange runs on a background thread while the window goes on processing events; FRunning keeps
 * out a second start and FExchanging keeps the window from closing. The results pages are then
 * filled from ValidationPlayers and ValidationClubs.
 */
#include "online/ui/PlayerValidation2.h"
#include "online/ui/ValidationLogOn.h"

#include "model/core/EnumTexts.h"

#include "database/DatamodSettings.h"
#include "foundation/FProgress.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/report/QuickRep.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "reports/drawmaking/qrPlayerCheck.h"
#include "reports/framework/QROrvanePreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <future>

namespace {
QTreeWidget* MakeFindingList(const QString& name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* MakeTallyLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}
} // namespace

// Reads the switch from zj.ini in the program folder. Without the file or the entry the answer is
// false.
bool ValidationDumpSwitch()
{
    const TIniFile zj(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    return zj.ReadBool(QStringLiteral("ORVANE"), QStringLiteral("SaveValidation"), false);
}

// Players and clubs have a document each, because the answer about the players is still needed in
// ApplyResults after the clubs have been exchanged.
TfrmPlayerValidation2::TfrmPlayerValidation2(QWidget* parent)
    : QDialog(parent), PlayerSync(QLatin1String(ValidateEntriesAction)), ClubSync(QLatin1String(ValidateEntriesAction))
{
    setObjectName(QStringLiteral("frmPlayerValidation2"));
    setWindowTitle(QStringLiteral("Player Validation"));
    setProperty("HelpContext", 12600);
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* login = new QWidget(pcMain);
    auto* form = new QFormLayout(login);
    TValidationLogOn logOn = AddValidationLogOnRows(form, login);
    edtUserName = logOn.UserName;
    edtPassword = logOn.Password;
    // Fills in logOn.SaveFiles, so the box can be taken from it only after this call.
    AddSaveFilesRow(form, logOn, login);
    cbSaveFiles = logOn.SaveFiles;
    btnNext = new QPushButton(QStringLiteral("Next"), login);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    form->addRow(btnNext);
    pcMain->addWidget(login);

    auto* results = new QWidget(pcMain);
    auto* resultsLayout = new QVBoxLayout(results);
    auto* top = new QHBoxLayout;
    lblPlayersCaption = MakeTallyLabel(QStringLiteral("lblPlayersCaption"), results);
    lblPlayers = MakeTallyLabel(QStringLiteral("lblPlayers"), results);
    lblEntriesCaption = MakeTallyLabel(QStringLiteral("lblEntriesCaption"), results);
    lblEntries = MakeTallyLabel(QStringLiteral("lblEntries"), results);
    lblClubsCaption = MakeTallyLabel(QStringLiteral("lblClubsCaption"), results);
    lblClubs = MakeTallyLabel(QStringLiteral("lblClubs"), results);
    for (QLabel* label : {lblPlayersCaption, lblPlayers, lblEntriesCaption, lblEntries, lblClubsCaption, lblClubs})
        top->addWidget(label);
    top->addStretch();
    resultsLayout->addLayout(top);
    pcResults = new QTabWidget(results);
    pcResults->setObjectName(QStringLiteral("pcResults"));
    tsPlayers = new QWidget(pcResults);
    tsPlayers->setObjectName(QStringLiteral("tsPlayers"));
    (new QVBoxLayout(tsPlayers))
        ->addWidget(lvValidate = MakeFindingList(QStringLiteral("lvValidate"),
                                                 {QString(), QStringLiteral("Member ID"), QStringLiteral("Name"),
                                                  QStringLiteral("Gender"), QStringLiteral("DOB"),
                                                  QStringLiteral("Event"), QStringLiteral("Remark")},
                                                 tsPlayers));
    tsClubs = new QWidget(pcResults);
    tsClubs->setObjectName(QStringLiteral("tsClubs"));
    (new QVBoxLayout(tsClubs))
        ->addWidget(lvClub = MakeFindingList(
                        QStringLiteral("lvClub"),
                        {QString(), QStringLiteral("ClubID"), QStringLiteral("Name"), QStringLiteral("Remark")},
                        tsClubs));
    pcResults->addTab(tsPlayers, QStringLiteral("Players"));
    pcResults->addTab(tsClubs, QStringLiteral("Clubs"));
    // The Clubs tab and its two labels stay hidden until SetClubList is given a list with at least
    // one club.
    pcResults->setTabVisible(1, false);
    resultsLayout->addWidget(pcResults);
    pcMain->addWidget(results);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // Print is enabled by RunPlayerValidation after a successful exchange.
    btnPrint->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    for (QLabel* label : {lblClubsCaption, lblClubs})
        label->setVisible(false);
    // Read once, so a change to the file takes effect when the dialog is next created.
    SaveValidation = ValidationDumpSwitch();
    TournamentNumber = ReadSettingString(QStringLiteral("TournamentNr"), QString());
    // The preview is a replaceable function, so a caller can take the report without a modal
    // window opening. This is the default.
    OnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };

    // With a log-on the organiser starts the run; without one it starts when the window first shows.
    pcMain->setCurrentIndex(ValidationNeedsLogin ? 0 : 1);
    // The page is switched before the run, so progress and results appear over the second page.
    // Next itself is on the first page and disappears with it.
    connect(btnNext, &QPushButton::clicked, this, [this] {
        pcMain->setCurrentIndex(1);
        ValidationStarted = true;
        StartValidation();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPlayerValidation2::Print);
    auto* showSaveFiles = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F5), this);
    // Ticks the box as well as showing it, so the copies are written from the next exchange on.
    connect(showSaveFiles, &QShortcut::activated, this, [this] {
        cbSaveFiles->setVisible(true);
        cbSaveFiles->setChecked(true);
    });
}

TfrmPlayerValidation2::~TfrmPlayerValidation2() = default;

// Only the pointer is kept. The list stays the caller's and must outlive the run, because Coverage
// reads it again at the end.
void TfrmPlayerValidation2::SetPlayerList(TPlayerList* APlayerList)
{
    FPlayerList = APlayerList;
}

// An empty list hides the tab and the labels just as a null one does. StartValidation looks at the
// pointer alone, so an empty list still gets its task, and ValidateClubs then returns at once.
void TfrmPlayerValidation2::SetClubList(TClubList* AClubList)
{
    FClubList = AClubList;
    const bool clubs = FClubList && FClubList->Count() > 0;
    pcResults->setTabVisible(1, clubs);
    lblClubsCaption->setVisible(clubs);
    lblClubs->setVisible(clubs);
}

// A window can be shown more than once, so ValidationStarted limits the automatic start to the
// first time. With a log-on the run waits for Next.
void TfrmPlayerValidation2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ValidationStarted || ValidationNeedsLogin)
        return;
    ValidationStarted = true;
    // After the window has painted itself, so that the organiser sees what is running.
    QMetaObject::invokeMethod(
        this, [this] { StartValidation(); }, Qt::QueuedConnection);
}

// Escape and the Close button both arrive here. During an exchange they are ignored; the user can
// close the window once the service has answered.
void TfrmPlayerValidation2::reject()
{
    if (!FExchanging)
        QDialog::reject();
}

void TfrmPlayerValidation2::done(int result)
{
    // The background task still uses the window's documents.
    if (!FExchanging)
        QDialog::done(result);
}

void TfrmPlayerValidation2::closeEvent(QCloseEvent* event)
{
    // The background task still uses the window's documents.
    if (FExchanging) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Runs all steps in order and stops at the first that fails. The task list is built to match: the
// club task is added only when there is a club list.
void TfrmPlayerValidation2::StartValidation()
{
    // The wait for the service processes events: a second start meanwhile would send everything twice.
    if (FRunning)
        return;
    FRunning = true;
    FFormProgress = std::make_unique<TFormProgress>(this);
    FFormProgress->setWindowTitle(QStringLiteral("Running validation"));
    FFormProgress->ClearTasks();
    FFormProgress->AddTask(QStringLiteral("Prepare data"));
    FFormProgress->AddTask(QStringLiteral("Running validation"));
    if (FClubList)
        FFormProgress->AddTask(QStringLiteral("Running club validation"));
    FFormProgress->AddTask(QStringLiteral("Save data"));
    // Its destructor runs on every way out of the function, so the early returns below need no
    // clean-up of their own. It also runs after the closing message of ApplyResults, which means
    // FRunning stays set while that is open. ValidationDone is set after a failed run too; FFailed
    // tells the two apart.
    struct TRelease {
        TfrmPlayerValidation2& Window;
        ~TRelease()
        {
            Window.FRunning = false;
            Window.ValidationDone = true;
            SetScreenCursor(Qt::ArrowCursor);
            if (Window.FFormProgress)
                Window.FFormProgress->hide();
        }
    } release{*this};
    FFailed = false;
    // On false, Fail has already shown the error and closed the window.
    if (!ValidatePlayers())
        return;
    if (FClubList && !ValidateClubs())
        return;
    ApplyResults();
}

// Returns the whole list as it was handed over, before PlayersToValidate narrows it. Coverage
// needs this full list to tell who was left out.
QList<TPlayer*> TfrmPlayerValidation2::PlayersAsked() const
{
    QList<TPlayer*> players;
    if (FPlayerList)
        for (TPlayer* player : *FPlayerList)
            players << player;
    return players;
}

QList<TClub*> TfrmPlayerValidation2::ClubsAsked() const
{
    QList<TClub*> clubs;
    if (FClubList)
        for (TClub* club : *FClubList)
            clubs << club;
    return clubs;
}

// Having nobody to send counts as success, so that the clubs are still validated. The entries of
// an earlier run are cleared then, as they would otherwise be applied and counted again.
bool TfrmPlayerValidation2::ValidatePlayers()
{
    const QList<TPlayer*> players = PlayersToValidate(PlayersAsked());
    if (players.isEmpty()) {
        ValidationPlayers.clear();
        return true;
    }
    return RunPlayerValidation(players);
}

// Works like ValidatePlayers: no clubs to send is a success with an empty result.
bool TfrmPlayerValidation2::ValidateClubs()
{
    const QList<TClub*> clubs = ClubsToValidate(ClubsAsked());
    if (clubs.isEmpty()) {
        ValidationClubs.clear();
        return true;
    }
    return RunClubValidation(clubs);
}

// Either the box or the switch in the ini file is enough, so unticking the box does not stop
// copies that the file asks for.
bool TfrmPlayerValidation2::Dumping() const
{
    return cbSaveFiles->isChecked() || SaveValidation;
}

// Sends the document on a second thread and handles window events until the answer is there,
// looking about every millisecond. The thread uses the document by reference, so it must stay
// untouched and alive meanwhile; that is why FExchanging blocks closing.
int TfrmPlayerValidation2::Exchange(TXZJSync& sync)
{
    FFormProgress->SetMarquee(true);
    FExchanging = true;
    // The task touches only the document; the model is changed afterwards, here.
    std::future<int> task = std::async(std::launch::async, [&sync] { return sync.Synchronize(); });
    while (task.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QApplication::processEvents();
    // Cleared before the result is returned, because Fail closes the window through done, which
    // refuses while the flag is set. If the task threw, get throws the exception again here, with
    // the flag already reset.
    FExchanging = false;
    FFormProgress->SetMarquee(false);
    return task.get();
}

// Ends a run whose exchange failed. The progress window is hidden before the error is shown, and
// the dialog closes after the user has read it.
void TfrmPlayerValidation2::Fail(TXZJSync& sync)
{
    FFailed = true;
    FFormProgress->hide();
    FFormProgress->CompleteTask(2);
    ShowSyncError(sync);
    QDialog::reject();
}

bool TfrmPlayerValidation2::RunPlayerValidation(const QList<TPlayer*>& players)
{
    TTournament& t = *::Tournament;
    lvValidate->clear();
    // Points into the previous answer, which the new request replaces.
    PlayersNode = nullptr;
    FFormProgress->show();
    FFormProgress->BeginFirstTask();
    // The sorting is done in a list of its own, so the order of the caller's list does not change.
    TPlayerList sorted;
    for (TPlayer* player : players)
        sorted.Add(player);
    sorted.SortName();
    QList<TPlayer*> sent;
    ValidationPlayers.clear();
    for (int i = 0; i < sorted.Count(); ++i) {
        // An entry starts without a node and with 0 as its result; MatchValidationPlayers
        // completes it from the answer. The entries and the players sent are filled together and
        // so have the same order.
        ValidationPlayers.push_back({sorted.GetPlayer(i), nullptr, 0});
        sent << sorted.GetPlayer(i);
        FFormProgress->UpdateProgress(i + 1, sorted.Count());
    }
    BuildPlayerValidationRequest(PlayerSync, t, sent, edtUserName->text(), edtPassword->text());
    FFormProgress->CompleteTask(0);
    SetScreenCursor(Qt::WaitCursor);
    // The copies go through the dump helper, which blanks the log-on.
    if (Dumping())
        SaveSyncDump(PlayerSync, QStringLiteral("Validation-out"));
    // PlayerSync holds the request before this call and the answer after it, so each copy has to
    // be saved on its own side of it.
    if (Exchange(PlayerSync) != SYNC_OK) {
        Fail(PlayerSync);
        return false;
    }
    FFormProgress->CompleteTask(0);
    if (Dumping())
        SaveSyncDump(PlayerSync, QStringLiteral("ValidationResult"));
    PlayersNode = ValidationPlayersNode(PlayerSync);
    MatchValidationPlayers(PlayerSync, PlayersNode, ValidationPlayers);
    btnPrint->setEnabled(true);
    SetScreenCursor(Qt::ArrowCursor);
    return true;
}

// Does for the clubs what RunPlayerValidation does for the players, with the same log-on but its
// own document. The clubs are sent in the order given, without sorting.
bool TfrmPlayerValidation2::RunClubValidation(const QList<TClub*>& clubs)
{
    TTournament& t = *::Tournament;
    lvClub->clear();
    ClubsNode = nullptr;
    FFormProgress->show();
    ValidationClubs.clear();
    for (int i = 0; i < clubs.size(); ++i) {
        ValidationClubs.push_back({clubs[i], nullptr, 0});
        FFormProgress->UpdateProgress(i + 1, int(clubs.size()));
    }
    BuildClubValidationRequest(ClubSync, t, clubs, edtUserName->text(), edtPassword->text());
    FFormProgress->CompleteTask(0);
    if (Dumping())
        SaveSyncDump(ClubSync, QStringLiteral("Validationclubs-out"));
    if (Exchange(ClubSync) != SYNC_OK) {
        Fail(ClubSync);
        return false;
    }
    if (Dumping())
        SaveSyncDump(ClubSync, QStringLiteral("ValidationClubsResult"));
    ClubsNode = ValidationClubsNode(ClubSync);
    MatchValidationClubs(ClubSync, ClubsNode, ValidationClubs);
    FFormProgress->hide();
    return true;
}

// Writes the results to the model, then shows them. The order matters: the lists and tallies are
// read from the players and entries after the changes.
void TfrmPlayerValidation2::ApplyResults()
{
    TTournament& t = *::Tournament;
    ApplyValidationResults(t, PlayerSync, ValidationPlayers, ClubSync, ValidationClubs);
    if (FFormProgress)
        FFormProgress->CompleteTask(0);
    ShowPlayerResults();
    ShowClubResults();
    // When only clubs have remarks, their tab is opened, as the Players tab would be empty.
    if (lvValidate->topLevelItemCount() == 0 && lvClub->topLevelItemCount() > 0)
        pcResults->setCurrentWidget(tsClubs);
    const TValidationCoverage coverage = Coverage();
    const QString text =
        ValidationCompletionText(coverage, lvValidate->topLevelItemCount() > 0 || lvClub->topLevelItemCount() > 0);
    // An empty text means there is nothing to report, and no message appears.
    if (text.isEmpty())
        return;
    // A run that left players out must not read as a clean one.
    if (coverage.Complete())
        ShowInformation(text);
    else
        ShowWarning(text);
}

// Sets what was asked against what was validated. If 10 players were handed over and 8 were sent,
// ValidationPlayers has 8 entries, and the other two can be found only through the full list.
TValidationCoverage TfrmPlayerValidation2::Coverage() const
{
    return ValidationCoverage(PlayersAsked(), ValidationPlayers, ClubsAsked(), ValidationClubs);
}

// Makes a row for each finding, not for each player, so a player can appear more than once with
// different events or remarks. The tallies come from the same findings as the rows.
void TfrmPlayerValidation2::ShowPlayerResults()
{
    lvValidate->clear();
    const TValidationFindings findings =
        CollectValidationFindings(*::Tournament, ValidationPlayers, ValidationClubs, TournamentNumber);
    for (const TValidationFinding& finding : findings.Players) {
        const TPlayer& player = *finding.Player;
        auto* row = new QTreeWidgetItem(lvValidate);
        row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(finding.Player));
        row->setText(1, player.FMemberID);
        row->setText(2, player.FormatName());
        row->setText(3, GenderCode(player.FGender));
        row->setText(4, player.FDateOfBirth != 0 ? DateToStr(player.FDateOfBirth) : QString());
        // A finding need not belong to an event; the cell is blank then.
        row->setText(5, finding.Event ? finding.Event->FullName() : QString());
        row->setText(6, finding.Remark);
    }
    lblPlayersCaption->setText(QStringLiteral("Players validated"));
    lblPlayers->setText(ValidationTally(findings.PlayersValidated, findings.PlayersTotal));
    lblEntriesCaption->setText(QStringLiteral("Entries validated"));
    lblEntries->setText(ValidationTally(findings.EntriesValidated, findings.EntriesTotal));
}

// Lists only the clubs that were not found; any other result counts as validated. With 5 clubs and
// one not found there is one row, and the tally is made from 4 and 5.
void TfrmPlayerValidation2::ShowClubResults()
{
    lvClub->clear();
    int validated = 0;
    for (const TValidationClub& club : ValidationClubs) {
        if (club.ValidationResult != ValidationStatusNotFound) {
            ++validated;
            continue;
        }
        auto* row = new QTreeWidgetItem(lvClub);
        row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(club.Club));
        row->setText(1, club.Club->FClubID);
        row->setText(2, club.Club->FName);
        row->setText(3, QStringLiteral("Club not found in database"));
    }
    lblClubsCaption->setText(QStringLiteral("Clubs validated"));
    lblClubs->setText(ValidationTally(validated, int(ValidationClubs.size())));
}

// Sets up the printer before the report is filled from the tournament's check list. The tournament
// keeps ownership of that list; the report gets a plain pointer. With OnPreview empty nothing is
// shown.
void TfrmPlayerValidation2::Print()
{
    TqrPlayerCheck report;
    SetupReportPrinter(report);
    report.Init(::Tournament->PlayerCheckList.get());
    if (OnPreview)
        OnPreview(report);
}
