/*
 * Carries out the publication of the open tournament from the publish dialog: checks, the main
 * request to the online service, then the file uploads. The button handler runs the pre-checks and
 * then the run, which does its own checks, stores the dialog's settings, sends the tournament
 * document and ticks off rows in a task list. The reply's site code and web ID are written to the
 * settings, and the backup and PDF uploads read them from there, so the uploads must come after
 * the reply is stored. The PDF routines can also write into a local folder without contacting the
 * service. The Stripe and iDeal helpers query the service for the state of the payment account,
 * both within a run and, for Stripe, from launchers registered at the end.
 */
#include "online/ui/PublicationRun.h"

#include "controls/OrvaneDraw.h"
#include "controls/OrvaneOrderOfPlay.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "database/TournamentArchive.h"
#include "database/DrawSheets.h"
#include "foundation/Archive.h"
#include "foundation/Helpers.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/events/EventSources.h"
#include "online/OnlineMessages.h"
#include "online/PublishTournament.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ui/Incasso.h"
#include "online/ui/Publish.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/DrawSections.h"
#include "reports/draws/PrintDrawsQVF.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/matches/oopprint/PrintOOP.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTime>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <memory>

namespace {
// The file type numbers that accompany uploaded files. A draw PDF also carries the draw's ID as
// its code and an order of play its day code, while the backup goes with an empty code.
constexpr int kBackupFileType = 1;
constexpr int kDrawFileType = 2;
constexpr int kOrderOfPlayFileType = 4;
constexpr int kLogCategoryOnline = 2;
constexpr int kLogActionPublish = 2;
constexpr int kRunOfficialTournament = 1;
constexpr int kRunDownloadedDefinition = 5;
// These are compared with the number behind the chosen row of the payment method list and with the
// stored OnlinePaymentMethod setting, so they must match the numbers used there.
constexpr int kProviderNone = 0;
constexpr int kProviderPaypal = 2;
constexpr int kProviderIdeal = 5;
constexpr int kProviderStripe = 17;
constexpr int kProviderPayex = 18;
// Currencies are numbered separately from providers: 17 is SEK here and Stripe in the provider
// list, so the two kinds must not be mixed in a comparison.
constexpr int kCurrencyZAR = 19;
constexpr int kCurrencySEK = 17;
constexpr int kOrganizationGrading = 72;
constexpr int kOrganizationTwoEvents = 31;

const char* const kTaskConnect = "Connect to website";
const char* const kTaskSend = "Send tournament data";
const char* const kTaskPDFs = "Send draw PDF's";
const char* const kTaskFinished = "Finished publication";

// The task rows' state images: done, executing, failed.
enum TTaskImage { tiDone = 0, tiExecuting = 1, tiFailed = 2 };

bool RunInEditions(std::initializer_list<int> editions)
{
    return std::find(editions.begin(), editions.end(), Edition()) != editions.end();
}

// An empty result means the service has not yet given this tournament a code: StoreReply writes
// the setting, and GetStripeSubscription treats an empty code as "not published".
QString PublishedSiteCode()
{
    return ReadSettingString(QStringLiteral("SiteCode"), QString());
}

// Gives 0 when no tournament is open, so the callers can build a host name without testing the
// global first.
int RunOrganization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// The checks of a page are skipped when its tab is hidden, since the user could not correct a
// field there.
bool RunPageShown(const TfrmPublish& dialog, QWidget* page)
{
    return dialog.pcPublish->isTabVisible(dialog.pcPublish->indexOf(page));
}

// Shows the page and puts the cursor into the field the message names.
void ShowRunField(TfrmPublish& dialog, QWidget* page, QWidget* field)
{
    // The page comes to the front before the focus is set, because a widget on a page that is not
    // showing cannot take the cursor at once.
    dialog.pcPublish->setCurrentWidget(page);
    if (field)
        field->setFocus();
}

// An empty selection gives 0, and so does a row whose data is not a number. The payment checks
// rely on this: 0 equals kProviderNone for the provider and counts as "no currency chosen" for the
// currency.
int RunSelectedNumber(const QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

// One matching format is enough. "9:30", "9:5", "09:30" and "9:30:15" pass, also with blanks
// around them; "24:00", "9.30" and an empty field fail every format and are refused.
bool ValidRunTime(const QString& text)
{
    for (const char* format : {"H:mm", "H:m", "HH:mm", "H:mm:ss"})
        if (QTime::fromString(text.trimmed(), QLatin1String(format)).isValid())
            return true;
    return false;
}

// The path must begin with a slash, as nothing is put between host and path. Both values are
// filled in by a single arg call, so a percent sign in the path is not taken for a place marker.
QString OnlineHostPage(const QString& path)
{
    return QStringLiteral("https://%1%2").arg(OrganizationOwnHost(RunOrganization()), path);
}

// Sends a request of files; false, with the service's reason shown, when it was refused.
bool SendPublishedFiles(TXZJSync& sync)
{
    if (sync.Synchronize() == 0)
        return true;
    ShowSyncError(sync);
    return false;
}

// The switch of the start-up settings that lets a tournament without a sanction be published after a warning.
std::function<bool()>& OverRuleApplicationDomainSwitch()
{
    // The function object is empty until SetPublishOverRuleSwitch has been called, so it must be
    // tested before it is called. Being a local static it is constructed on first use, whatever
    // the order in which other statics are set up.
    static std::function<bool()> overRule;
    return overRule;
}
} // namespace

// Replaces the switch for the whole process. Passing an empty function takes it away again, after
// which a tournament without a sanction is refused outright.
void SetPublishOverRuleSwitch(std::function<bool()> overRule)
{
    OverRuleApplicationDomainSwitch() = std::move(overRule);
}

// ---- the task list --------------------------------------------------------------------------------------

void TfrmPublish::AddTask(const QString& task)
{
    // The row belongs to the tree widget, which deletes it on clear(). Rows must be added in the
    // order in which they will be executed, since StartNextTask simply moves down by one.
    new QTreeWidgetItem(lvTasks, {task, QString()});
    ProcessMessages();
}

void TfrmPublish::StartNextTask()
{
    // CurrentTask is -1 before the first task, so the first call lands on row 0. Moving on does
    // not close the previous row: TaskDone or TaskFailed has to be called before this, or that row
    // keeps showing "Executing".
    ++CurrentTask;
    if (QTreeWidgetItem* row = lvTasks->topLevelItem(CurrentTask)) {
        row->setText(1, QStringLiteral("Executing"));
        // The state is stored as a number beside the icon, because an icon cannot be read back as
        // a state.
        row->setData(0, Qt::UserRole, int(tiExecuting));
        row->setIcon(0, style()->standardIcon(QStyle::SP_BrowserReload));
    }
    ProcessMessages();
}

void TfrmPublish::TaskDone()
{
    // Acts on the row last started. Before the first StartNextTask, or past the last row,
    // topLevelItem gives null and nothing is marked.
    if (QTreeWidgetItem* row = lvTasks->topLevelItem(CurrentTask)) {
        row->setText(1, QStringLiteral("OK"));
        row->setData(0, Qt::UserRole, int(tiDone));
        row->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    ProcessMessages();
}

void TfrmPublish::TaskFailed()
{
    // Marks the row only. Whether the run stops or goes on after a failure is decided by the
    // caller: a refused main request ends the run, a failed backup or PDF upload does not.
    if (QTreeWidgetItem* row = lvTasks->topLevelItem(CurrentTask)) {
        row->setText(1, QStringLiteral("Failed"));
        row->setData(0, Qt::UserRole, int(tiFailed));
        row->setIcon(0, style()->standardIcon(QStyle::SP_DialogCancelButton));
    }
    ProcessMessages();
}

// ---- the button ----------------------------------------------------------------------------------------

bool PublishPreChecks(TfrmPublish& ADialog)
{
    // Stops at the first problem found, so the user sees one message at a time. The tournament's
    // own data is tested first, then the direct debit consent, and the fields of the online entry
    // page last.
    TTournament* t = ::Tournament;
    if (!t)
        return false;
    const int org = t->FOrganization;
    for (TLocation* location : *t->Locations)
        if (location->FName.trimmed().isEmpty()) {
            ShowError(QStringLiteral("1 or more locations have no name. Please check your tournament properties (TAB "
                                     "Locations/Courts) before publishing."));
            return false;
        }
    for (TEvent* event : *t->Events)
        for (TDraw* draw : *event->FDraws)
            if (draw->FName.trimmed().isEmpty()) {
                ShowError(QStringLiteral("In event %1 you have a draw with an empty name. Please specify a drawname "
                                         "before publishing")
                              .arg(event->FullName()));
                return false;
            }
    // Court names are taken as typed: a name of blanks is a name.
    for (TCourt* court : *t->Courts)
        if (court->FName.isEmpty()) {
            ShowError(QStringLiteral("1 or more courts have no name. Please check your tournament properties (TAB "
                                     "Locations/Courts) before publishing."));
            return false;
        }
    for (TEntryFormItem* item : *t->EntryFormItems)
        if (item->FFieldName.isEmpty()) {
            ShowError(QStringLiteral("1 or more extra items have no name. Please check your tournament properties (TAB "
                                     "Entry Fees) before publishing."));
            return false;
        }
    if (org == KOrganizationKNLTB && t->FTournamentType == kRunOfficialTournament) {
        // One downloaded definition among the tournament's information records is enough. The test
        // applies only to official tournaments of this organisation; its other tournament types
        // pass without one.
        bool definition = false;
        for (TTournamentInformation* info : *t->TournamentInformations)
            definition = definition || info->FTournamentInformationType == kRunDownloadedDefinition;
        if (!definition) {
            ShowError(QStringLiteral("Dit is een KNLTB-toernooi. U dient eerst een toernooi-definitie te downloaden "
                                     "voordat u kunt publiceren.\r\n\r\n U kunt dit doen via menu Toernooi - KNLTB - "
                                     "Download Toernooi Definitie."));
            return false;
        }
    }
    // Two answers are needed to get past a missing sanction: the switch must be set and return
    // true, and the user must answer Yes. Without the switch there is no question, only the
    // refusal.
    if (PublishNeedsSanction && t->TournamentInformations->TournamentOrganization() == -1) {
        const auto& overRule = OverRuleApplicationDomainSwitch();
        if (overRule && overRule()) {
            if (MessageDlg(QStringLiteral("WARNING: This tournament does not have a sanction form loaded. Are you sure "
                                          "you want to publish this tournament?"),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return false;
        } else {
            ShowError(QStringLiteral("You cannot publish this tournament. This tournament does not have a tournament "
                                     "application downloaded. Please download a tournament application sanctioned by "
                                     "[%1] using menu Tournament > Import Tournament Data.")
                          .arg(t->FOrganizationName));
            return false;
        }
    }
    // The consent is remembered in a setting, so the form is shown once and not at each
    // publication. Choosing no direct debit deletes it, which makes the form come back when direct
    // debit is chosen again later. The consent is stored at once and stays given even if a check
    // further down stops this publication.
    if (ADialog.cbSEPAIncasso->currentIndex() <= 0) {
        DeleteSetting(QStringLiteral("IncassoApproved"));
    } else if (!ReadSettingBool(QStringLiteral("IncassoApproved"), false)) {
        TfrmIncasso consent(&ADialog);
        if (consent.exec() != QDialog::Accepted)
            return false;
        WriteSettingBool(QStringLiteral("IncassoApproved"), true);
    }
    // The two times are tested whenever the page is shown, also when online entry itself is
    // switched off.
    if (RunPageShown(ADialog, ADialog.tsOnlineEntry)) {
        for (QLineEdit* field : {ADialog.edtStartEntryTime, ADialog.edtFinalEntryTime})
            if (!ValidRunTime(field->text())) {
                ShowRunField(ADialog, ADialog.tsOnlineEntry, field);
                ShowError(QStringLiteral("Not a valid time."));
                return false;
            }
        bool readable = false;
        int maxEntries = ADialog.cbMaxEntries->currentText().toInt(&readable);
        // Text that is not a number counts as 2, so the test for three zeros below still applies.
        // A typed "0" is readable and stays 0, which skips that test. For example, a blank maximum
        // with singles, doubles and mixed all at "0" can be refused, while a maximum of "0" with
        // the same three is not.
        if (!readable)
            maxEntries = 2;
        if (ADialog.cbOnlineEntry->currentIndex() > 0 && ADialog.cbMaxEntries->isVisible() && maxEntries > 0 &&
            ADialog.cbMaxSingles->currentText() == QLatin1String("0") &&
            ADialog.cbMaxDoubles->currentText() == QLatin1String("0") &&
            ADialog.cbMaxMixed->currentText() == QLatin1String("0")) {
            ShowRunField(ADialog, ADialog.tsOnlineEntry, ADialog.cbMaxSingles);
            ShowError(QStringLiteral("You cannot set the maximum singles and doubles and mixed to 0."));
            return false;
        }
    }
    return true;
}

// Runs the publication at most twice. The second run follows only when the service answered that
// the data was changed online and the user agreed to overwrite it; it repeats the run's checks and
// builds the document and the task list afresh.
void PublishButtonClick(TfrmPublish& ADialog)
{
    if (!PublishPreChecks(ADialog))
        return;
    // The task list processes window messages while the run is under way, so a button left enabled
    // could start a second run inside the first.
    ADialog.btnPublish->setEnabled(false);
    // The confirmation is shared state outside this function. It is cleared before the first run
    // so that an earlier answer cannot count for this publication, and again on both ways out.
    SetPublishOverwriteConfirmed(false);
    try {
        if (PublishTournamentNew(ADialog) == PublishChangedOnline &&
            MessageDlg(QStringLiteral("Do you want to overwrite the tournament data from Online Brackora for this "
                                      "tournament?\r\n\r\n!!! If you click YES you will overwrite all existing draws, "
                                      "matches, plannings and results created with Online Brackora !!!"),
                       TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes) {
            // Must be set before the second run starts and stay set until it returns, as the run
            // also reads it for the line it writes in the tournament log.
            SetPublishOverwriteConfirmed(true);
            PublishTournamentNew(ADialog);
        }
    } catch (...) {
        // An exception passes on to the caller, but first the confirmation is withdrawn and the
        // button given back; otherwise the dialog would stay unable to publish.
        SetPublishOverwriteConfirmed(false);
        ADialog.btnPublish->setEnabled(true);
        throw;
    }
    SetPublishOverwriteConfirmed(false);
    ADialog.btnPublish->setEnabled(true);
}

// ---- the run ---------------------------------------------------------------------------------------------

namespace {
// Needs an open tournament: the pointer is used without a test, and PublishTournamentNew returns
// before this call when there is none. Nothing is stored here, so a refusal leaves the settings as
// they were.
bool RunChecks(TfrmPublish& dialog)
{
    TTournament* t = ::Tournament;
    const int org = t->FOrganization;
    if (t->TournamentDays->Count() == 0) {
        ShowError(QStringLiteral("Please add some days in the tournament properties before publishing."));
        return false;
    }
    if (t->Events->Count() == 0) {
        // The federation editions' tournament properties add no events: their events come from elsewhere.
        const QString federation = NoEventsFromTheFederationText(Edition(), QStringLiteral("publishing"));
        ShowError(!federation.isEmpty()
                      ? federation
                      : QStringLiteral("Please add some events in the tournament properties before publishing."));
        return false;
    }
    if (UseCourtSurfaces && t->Courts->Count() == 0) {
        ShowError(QStringLiteral("Please add at least 1 court in the tournament properties before publishing."));
        return false;
    }
    if (org == kOrganizationGrading) {
        // The names are gathered first so that one message lists them all. With three events of
        // which two have grading 0, those two names appear, each on its own line.
        QString missing;
        for (TEvent* event : *t->Events)
            if (event->FGrading == 0)
                missing += event->FName + QStringLiteral("\r\n");
        if (!missing.isEmpty()) {
            ShowError(QStringLiteral("You must have a grading for each event. Please check the event properties in "
                                     "tournament properties.\r\nThe following events have no grading:\r\n%1")
                          .arg(missing));
            return false;
        }
    }
    // The listed editions are exempt from the city, country and time zone checks. In the others
    // all three settings must be filled, and the time zone is asked for only once city and country
    // are there.
    if (!RunInEditions({1, 2, 5, 6, 7, 8})) {
        if (ReadSettingString(QStringLiteral("LocationCountry"), QString()).isEmpty() ||
            ReadSettingString(QStringLiteral("LocationCity"), QString()).isEmpty()) {
            ShowError(QStringLiteral("Please specify the city and country in the tournament properties before "
                                     "publishing."));
            return false;
        }
        if (ReadSettingString(QStringLiteral("TimeZone"), QString()).isEmpty()) {
            ShowError(QStringLiteral("Please specify the timezone in the tournament properties before publishing."));
            return false;
        }
    }
    if (dialog.cbOnlineEntry->currentIndex() > 0) {
        // Only ticked events are counted, and only when an online entry choice beyond the first is
        // selected. One ticked event is enough in general, but the organisation with the two-event
        // rule needs two: there 0 gives the first message and 1 the second.
        int ticked = 0;
        for (int i = 0; i < dialog.lvEvents->topLevelItemCount(); ++i)
            if (dialog.lvEvents->topLevelItem(i)->checkState(0) == Qt::Checked)
                ++ticked;
        if (ticked == 0) {
            ShowError(QStringLiteral("You have not selected any events for online entry."));
            return false;
        }
        if (org == kOrganizationTwoEvents && ticked < 2) {
            dialog.pcPublish->setCurrentWidget(dialog.tsEvents);
            ShowError(QStringLiteral("It is mandatory to have at least 2 events open for online entry."));
            return false;
        }
    }
    const int provider = RunSelectedNumber(dialog.cbOnlinePaymentMethod);
    const int currency = RunSelectedNumber(dialog.cbCurrency);
    // Shows the payments page with the field at fault and returns false, so that a check can
    // refuse with a single return statement.
    const auto refuse = [&dialog](QWidget* field, const char* text) {
        ShowRunField(dialog, dialog.tsPayments, field);
        ShowError(QString::fromLatin1(text));
        return false;
    };
    // The missing currency is dealt with before the provider rules. Payex without a currency
    // therefore gets "Please select a currency" and not the message that the currency is
    // unsupported, although 0 differs from SEK as well.
    if (provider != kProviderNone && currency <= 0)
        return refuse(dialog.cbCurrency, "Please select a currency for your online payment");
    if (provider == kProviderPaypal && currency == kCurrencyZAR)
        return refuse(dialog.cbCurrency, "The currency you have selected is not supported by Paypal");
    if (provider == kProviderPayex) {
        if (currency != kCurrencySEK)
            return refuse(dialog.cbCurrency, "The currency you have selected is not supported by Payex");
        if (dialog.edtPaypalEmail->text().trimmed().isEmpty())
            return refuse(dialog.edtPaypalEmail, "Please enter your online payment account.");
        if (dialog.edtPaypalCertificate->text().trimmed().isEmpty())
            return refuse(dialog.edtPaypalCertificate, "Please enter your online payment key.");
    }
    return true;
}

// The reply's identity of the tournament, kept where the reply gives one.
void StoreReply(TXZJSync& sync)
{
    // A reply without a result node changes nothing, and an empty code or an ID of 0 leaves the
    // stored value in place. A later publication whose reply lacks the ID thus goes on naming its
    // PDFs with the earlier one.
    TXMLNode* result = sync.ResultNode();
    if (!result)
        return;
    const QString webCode = sync.GetItemAsString(result, QStringLiteral("WEBCODE"));
    if (!webCode.isEmpty())
        WriteSettingString(QStringLiteral("SiteCode"), webCode);
    const QString linkCode = sync.GetItemAsString(result, QStringLiteral("Code"));
    if (!linkCode.isEmpty())
        WriteSettingString(QStringLiteral("LinkCode"), linkCode);
    const int webID = sync.GetItemAsInteger(result, QStringLiteral("ID"));
    if (webID != 0)
        WriteSettingInteger(QStringLiteral("WebID"), webID);
    // The fee notice appears only when the reply has a settings group, the stored payment method
    // is Paypal and the reply's flag is not set. Without that group nothing is known about the fee
    // and nothing is shown.
    if (TXMLNode* settings = sync.GetGroup(result, QStringLiteral("Settings"))) {
        const bool feePaid = sync.GetItemAsBoolean(settings, QStringLiteral("15021"));
        if (ReadSettingInteger(QStringLiteral("OnlinePaymentMethod"), 0) == kProviderPaypal && !feePaid) {
            ShowInformation(QStringLiteral("You have selected Paypal as the payment method for online entries.\r\n"
                                           "Before the online payments are enabled you need to pay the service fee."
                                           "\r\nYou will now be taken to the website to complete this."));
            Opener().OpenUrl(QUrl(OnlineHostPage(QStringLiteral("/link/onlinepaymentservicefee.aspx?id=%1").arg(webID))));
        }
    }
}

// Called after the service has accepted the data, since it resets the counters of results and
// draws changed since the last publication. Calling it after a refusal would make unpublished
// changes look published.
void RestartBookkeeping(const std::optional<TDateTime>& lastDay)
{
    TTournament* t = ::Tournament;
    WriteSettingFloat(QStringLiteral("LastPublication"), Now());
    // Taken back from the setting and not from a second call of Now(), so that the field and the
    // stored moment are the same.
    t->FPublishedUntil = ReadSettingFloat(QStringLiteral("LastPublication"), 0);
    t->SetNumResultsAutoPublished(0);
    t->SetNumDrawsChanged(0);
    t->ResetStatus();

    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Publish"));
    if (PublishOverwriteConfirmed())
        log.Add(QStringLiteral("Overwrite online tournament: confirmed YES by user"));
    // No line is written when no day applies, so the log shows the difference between publishing
    // scheduled matches up to a day and not publishing them.
    if (lastDay)
        log.Add(QStringLiteral("Show scheduled matches:") + DateToShortDayText(*lastDay));
    SaveTournamentLog(kLogCategoryOnline, kLogActionPublish, 0);
}

// The request never reached the service.
bool IsConnectionFailure(int resultID)
{
    return resultID == SYNC_NO_CONNECTION || resultID == SYNC_TIMEOUT || resultID == SYNC_TRANSFER_FAILED;
}

} // namespace

// Returns the service's result number when the main request was refused, otherwise 0. That 0
// covers a completed run, a run with failed uploads and a run stopped by a check, so a caller
// cannot read it as success; PublishButtonClick only compares it with PublishChangedOnline.
int PublishTournamentNew(TfrmPublish& ADialog)
{
    TTournament* t = ::Tournament;
    if (!t)
        return 0;
    const int org = t->FOrganization;
    // The checks come first so that refused input is not stored. From here on the payment provider
    // is read from the settings and no longer from the dialog's list.
    if (!RunChecks(ADialog) || !ADialog.StoreSettings())
        return 0;
    const int provider = ReadSettingInteger(QStringLiteral("OnlinePaymentMethod"), 0);
    // Refreshes the account fields silently before the document is written. They are looked at
    // again at the end of the run. On a first publication there is no site code yet, so the call
    // returns without asking the service.
    if (org == kOrganizationTwoEvents && provider == kProviderStripe)
        CheckStripeStatus(ADialog, false);
    if (provider == kProviderIdeal && !CheckIdealSubscription())
        return 0;

    ADialog.pcPublish->setCurrentWidget(ADialog.tsGeneral);
    ADialog.lvTasks->clear();
    // With PDFs the rows are 0 connect, 1 send, 2 PDFs and 3 finished; without them "finished" is
    // row 2. Each StartNextTask below must match one AddTask here, or the states end up on the
    // wrong rows.
    ADialog.CurrentTask = -1;
    ADialog.AddTask(QLatin1String(kTaskConnect));
    ADialog.AddTask(QLatin1String(kTaskSend));
    if (PublishDrawPdfs)
        ADialog.AddTask(QLatin1String(kTaskPDFs));
    ADialog.AddTask(QLatin1String(kTaskFinished));
    // The connection is made by the request that sends the data: "Connect to website" is only known to be
    // done once that request had an answer.
    ADialog.StartNextTask();

    TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
    {
        TScreenWaitCursor wait;
        WriteTournament(sync, 0);
        // The diagnostic copy goes through the dump helper, which leaves out the payment secrets and the
        // results password that the document carries.
        if (ADialog.SavePublish)
            SaveSyncDump(sync, QStringLiteral("publish"));
        // Any result but 0 ends the run before the bookkeeping, so the changes still count as
        // unpublished. If the service answered with a refusal, "Connect to website" becomes OK and
        // "Send tournament data" Failed; after a connection failure the first row itself is the
        // failed one.
        if (sync.Synchronize() != 0) {
            const int refused = sync.ResultID();
            if (!IsConnectionFailure(refused)) {
                ADialog.TaskDone();
                ADialog.StartNextTask();
            }
            ADialog.TaskFailed();
            ShowSyncError(sync);
            return refused;
        }
        ADialog.TaskDone();
        ADialog.StartNextTask();
    }
    // Has to come before the uploads: they send the site code with each request and build the PDF
    // names from the web ID, and on a first publication both are only known from this reply.
    StoreReply(sync);
    RestartBookkeeping(ScheduledMatchesLastDay(ADialog));
    // The backup is counted under "Send tournament data", the row started after the main request.
    // Its failure marks the row but does not stop the run, as the service has already accepted the
    // tournament.
    if (UploadTournamentBackup())
        ADialog.TaskDone();
    else
        ADialog.TaskFailed();
    if (PublishDrawPdfs) {
        ADialog.StartNextTask();
        // Both results are put in variables before they are combined, so that the orders of play
        // are still sent when the draws failed. Calling them inside one && expression would skip
        // the second.
        const bool draws = UploadDrawPDFs(ADialog, false);
        const bool days = UploadOrderOfPlayPDFs(ADialog, false);
        if (draws && days)
            ADialog.TaskDone();
        else
            ADialog.TaskFailed();
    }
    ShowClientMessages();
    ADialog.StartNextTask();
    ADialog.TaskDone();

    // Asks for the Stripe link only while entries can still come in. The dates are compared
    // without their times, so a tournament whose entry closes earlier today still counts as open.
    // The link can be requested now because the reply has supplied the site code, which
    // GetStripeSubscription insists on.
    if (org == kOrganizationTwoEvents && provider == kProviderStripe &&
        ReadSettingInteger(QStringLiteral("OnlineEntry"), 0) > 0 &&
        DateOf(Now()) <= DateOf(ReadSettingFloat(QStringLiteral("FinalEntry"), 0)) &&
        (ADialog.edtStripeAccountName->text().trimmed().isEmpty() ||
         ADialog.edtStripeAccount->text().trimmed().isEmpty())) {
        ShowError(QStringLiteral("You have activated online entry.\r\nHowever you must still setup the link to "
                                 "Stripe.\r\nYou will now be directed to the Stripe website."));
        ADialog.pcPublish->setCurrentWidget(ADialog.tsPayments);
        OpenStripeConnectLink(ADialog);
    }
    return 0;
}

// ---- the files -----------------------------------------------------------------------------------------

QString TournamentBackupName()
{
    // Characters that a file name cannot hold are removed from the tournament name. Without a
    // tournament or its information record only the extension remains.
    const TTournament* t = ::Tournament;
    const QString name = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    return RemoveInvalidFileNameChars(name) + QStringLiteral(".ZJBACKUP");
}

// Packs the open tournament into a temporary archive and sends it as a single file. Returns false
// after telling the user, whether the archive could not be made, packing it failed or the service
// refused it.
bool UploadTournamentBackup()
{
    // Whatever happens below, the archive does not stay behind in the temporary folder.
    const TTemporaryArchive archive;
    if (archive.Path().isEmpty()) {
        ShowInformation(QStringLiteral("Cannot create a temporary file."));
        return false;
    }
    TScreenWaitCursor wait;
    try {
        ArchiveOpenTournament(archive.Path());

        TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
        AddSyncHeader(sync, true);
        sync.AddActionData(QStringLiteral("Code"), PublishedSiteCode());
        {
            // The stream lives only for the AddFile call, so the archive is closed again before
            // the request goes out and before the temporary file is removed.
            TFileStream file(archive.Path(), fmOpenRead | fmShareDenyNone);
            sync.AddFile(TournamentBackupName(), kBackupFileType, QString(), file);
        }
        return SendPublishedFiles(sync);
    } catch (const std::exception& error) {
        // The wait cursor object is declared outside the try block and is still active here, so
        // the arrow is set by hand before the message is shown.
        SetScreenCursor(Qt::ArrowCursor);
        ShowInformation(QString::fromUtf8(error.what()));
        return false;
    }
}

// Gives the last day whose scheduled matches are published, or nothing when none are. Stored
// choice 0 means all and gives the final tournament day, 1 means none, and any other choice takes
// the day selected in the dialog.
std::optional<TDateTime> ScheduledMatchesLastDay(const TfrmPublish& ADialog)
{
    const TTournament* t = ::Tournament;
    if (!t || t->TournamentDays->Count() == 0)
        return std::nullopt;
    const int choice = ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), 0);
    if (choice == 0)
        return t->TournamentDays->GetItem(t->TournamentDays->Count() - 1)->FDate;
    if (choice == 1)
        return std::nullopt;
    // The list starts with two rows that are not days, so row 2 is the first tournament day, with
    // index 0. A row before that, or beyond the number of days, gives no day.
    const int index = ADialog.cbScheduledMatches->currentIndex() - 2;
    if (index < 0 || index >= t->TournamentDays->Count())
        return std::nullopt;
    return t->TournamentDays->GetItem(index)->FDate;
}

namespace {
// Where the PDFs are written: the folder given, or a temporary one that goes when the upload is done.
class TPdfFolder {
  public:
    explicit TPdfFolder(const QString& folder) : FFolder(folder) {}
    QString FilePath(const QString& name) const
    {
        // An empty folder name selects the temporary directory. That directory is removed with
        // this object, so the object has to stay alive until the files in it have been read.
        return QDir(FFolder.isEmpty() ? FTemporary.path() : FFolder).filePath(name);
    }

  private:
    QString FFolder;
    QTemporaryDir FTemporary;
};

void AddPublishedPdf(TXZJSync& sync, const QString& path, const QString& name, int fileType, const QString& fileCode)
{
    // A document nothing was drawn on is never written: there is nothing of it to send.
    if (!QFileInfo(path).isFile())
        return;
    // Opened only after the PDF writer has been destroyed by its own block in the callers, because
    // the writer completes the file when it goes.
    TFileStream file(path, fmOpenRead | fmShareDenyNone);
    sync.AddFile(name, fileType, fileCode, file);
}

QString PublishedDayCode(TDateTime day)
{
    // Year, month and day without separators make the code usable in a file name and keep the
    // names in date order when sorted as text.
    return FormatDateTime(QStringLiteral("yyyymmdd"), day);
}
} // namespace

// Prints one PDF per draw and either sends them together in one request or, with ASaveLocally,
// leaves them in AFolder, or in the program's folder if that is empty. AWritten is filled in the
// local case only. Without a tournament there is nothing to do, which counts as success.
bool UploadDrawPDFs(TfrmPublish& ADialog, bool ASaveLocally, const QString& AFolder, QStringList* AWritten)
{
    TTournament* t = ::Tournament;
    if (!t)
        return true;
    const int webID = ReadSettingInteger(QStringLiteral("WebID"), 0);
    const int scheduled = ReadSettingInteger(QStringLiteral("PrintSchedulesMatches"), 0);
    // Worked out once, as the choice is the same for all draws. The same offset of 2 applies as in
    // ScheduledMatchesLastDay, but here a missing day does not mean "none": the setting read above
    // decides that.
    const std::optional<TDateTime> chosenDay = [&]() -> std::optional<TDateTime> {
        const int index = ADialog.cbScheduledMatches->currentIndex() - 2;
        if (index < 0 || index >= t->TournamentDays->Count())
            return std::nullopt;
        return t->TournamentDays->GetItem(index)->FDate;
    }();
    // Declared before the request object, so the temporary directory is removed after the request
    // is finished with.
    TPdfFolder folder(ASaveLocally ? (AFolder.isEmpty() ? ProgramFolder() : AFolder) : QString());
    TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), PublishedSiteCode());
    TfrmPrintDrawsQVF printer;
    for (TEvent* event : *t->Events)
        for (TDraw* draw : *event->FDraws) {
            TDrawViewList views;
            for (const auto& base : DrawSheets(*draw))
                if (auto* view = dynamic_cast<TOrvaneDraw*>(base.get())) {
                    view->FPrintOfficials = false;
                    if (scheduled == 1) {
                        view->FPrintScheduledMatches = false;
                    } else {
                        view->FPrintScheduledMatches = true;
                        // "All" and "None" in the dialog carry no day: then every scheduled match shows.
                        view->FPrintScheduledDate = scheduled != 0 && chosenDay ? *chosenDay : NoScheduledDateLimit();
                    }
                    views << view;
                }
            // A draw with no sheet of the drawable kind gets no PDF, and no file is created for
            // it.
            if (views.isEmpty())
                continue;
            // With web ID 812 and draw ID 33 the name is "812_33.pdf". The draw's ID keeps two
            // draws with the same name apart.
            const QString name = QStringLiteral("%1_%2.pdf").arg(webID).arg(draw->ID());
            const QString path = folder.FilePath(name);
            {
                // The inner block ends the writer's life before the file is added or looked for
                // below. Inside the block the document is not yet complete on disk.
                QPdfWriter pdf(path);
                InitPdfDocument(pdf);
                if (IsFederationSectionable(draw))
                    printer.PrintSections(views, false, &pdf);
                else
                    printer.PrintScaled(views, &pdf);
            }
            if (!ASaveLocally)
                AddPublishedPdf(sync, path, name, kDrawFileType, QString::number(draw->ID()));
            else if (AWritten && QFileInfo(path).isFile())
                *AWritten << path;
        }
    // In the local case the || stops before the request, so nothing is sent and the result is
    // true. Otherwise all the PDFs added in the loop travel in this one request.
    return ASaveLocally || SendPublishedFiles(sync);
}

// Prints one PDF for each day up to the last published day that has an order of play, and sends or
// keeps them as UploadDrawPDFs does. When scheduled matches are not published there is no last
// day, and the function succeeds without contacting the service.
bool UploadOrderOfPlayPDFs(TfrmPublish& ADialog, bool ASaveLocally, const QString& AFolder, QStringList* AWritten)
{
    TTournament* t = ::Tournament;
    const std::optional<TDateTime> lastDay = ScheduledMatchesLastDay(ADialog);
    if (!t || !lastDay)
        return true;
    const int webID = ReadSettingInteger(QStringLiteral("WebID"), 0);
    TPdfFolder folder(ASaveLocally ? (AFolder.isEmpty() ? ProgramFolder() : AFolder) : QString());
    TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), PublishedSiteCode());
    TfrmPrintOOP printer;
    for (TTournamentDay* day : *t->TournamentDays) {
        // Later days are skipped and the loop goes on, so the result does not depend on the order
        // of the days. Only the date part counts, which keeps the last day itself in whatever time
        // it carries.
        if (DateOf(day->FDate) > DateOf(*lastDay))
            continue;
        TOrderOfPlay* oop = t->OrderOfPlays->ItemByDay(day);
        if (!oop)
            continue;
        // Holds the view only when one has to be made here, because the order of play has none of
        // the right kind attached. It lives until the end of this pass, so the borrowed pointer
        // stays valid while printing; an attached view is not deleted here.
        std::unique_ptr<TOrvaneOrderOfPlay> own;
        auto* view = dynamic_cast<TOrvaneOrderOfPlay*>(oop->FOrvaneOrderOfPlay);
        if (!view) {
            own = std::make_unique<TOrvaneOrderOfPlay>();
            own->SetOrderOfPlay(oop);
            view = own.get();
        }
        const QString name = QStringLiteral("%1_%2.pdf").arg(webID).arg(PublishedDayCode(day->FDate));
        const QString path = folder.FilePath(name);
        {
            QPdfWriter pdf(path);
            InitPdfDocument(pdf);
            // Set before printing starts, so that it already holds for the first page.
            if (oop->FLandscape)
                pdf.setPageOrientation(QPageLayout::Landscape);
            try {
                printer.PrintPDF(view, &pdf);
            } catch (const std::exception&) {
                // A day that cannot be rendered still goes as the document stands.
            }
        }
        if (!ASaveLocally)
            AddPublishedPdf(sync, path, name, kOrderOfPlayFileType, PublishedDayCode(day->FDate));
        else if (AWritten && QFileInfo(path).isFile())
            *AWritten << path;
    }
    return ASaveLocally || SendPublishedFiles(sync);
}

namespace {
// Whether a file can be made in the folder: tried, since the folder's permission bits do not tell it for
// every user and file system.
bool CanWriteInto(const QString& folder)
{
    // The empty name is refused first, since an empty path could otherwise be taken for the
    // current directory when the test file is placed.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The X's are replaced by a unique text, so no existing file is touched, and the test file is
    // deleted again when the object goes.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("~zjXXXXXX")));
    return probe.open();
}
} // namespace

// Writes the PDFs without publishing. The program's folder is preferred and the tournament file's
// folder is the fallback; if neither can be written to, nothing is printed.
void SavePublishedPDFsLocally(TfrmPublish& ADialog, bool AOrderOfPlay)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    const QString program = QDir::toNativeSeparators(ProgramFolder());
    // Stays empty when there is no data module or the tournament has no file yet. CanWriteInto
    // refuses an empty name, so this ends in the error below unless the program's folder can be
    // used.
    const QString tournament = DM && !DM->TournamentFileName().isEmpty()
                                   ? QDir::toNativeSeparators(QFileInfo(DM->TournamentFileName()).absolutePath())
                                   : QString();
    const bool inProgram = CanWriteInto(program);
    const QString folder = inProgram ? program : tournament;
    if (!inProgram && !CanWriteInto(folder)) {
        ShowError(QStringLiteral("The PDFs were not written: neither the program's folder %1 nor the tournament's "
                                 "folder %2 can be written to.")
                      .arg(program, tournament));
        return;
    }
    QStringList written;
    try {
        TScreenWaitCursor wait;
        // The folder is passed on explicitly, because with an empty one the routine would choose
        // the program's folder itself, even if that cannot be written to.
        UploadDrawPDFs(ADialog, true, folder, &written);
        if (AOrderOfPlay)
            UploadOrderOfPlayPDFs(ADialog, true, folder, &written);
    } catch (const std::exception& error) {
        // PDFs completed before the exception stay in the folder, and a failure in the draws also
        // skips the orders of play. The text therefore says that not all could be written.
        ShowError(
            QStringLiteral("The PDFs could not all be written to %1: %2").arg(folder, QString::fromUtf8(error.what())));
        return;
    }
    // The list holds only files found on disk after printing, so an empty list means that no
    // document came about, even if there were draws.
    if (written.isEmpty()) {
        ShowInformation(AOrderOfPlay ? QStringLiteral("No PDF was written: the tournament has no draw and no order "
                                                      "of play to print.")
                                     : QStringLiteral("No PDF was written: the tournament has no draw to print."));
        return;
    }
    QString where = QStringLiteral("%1 PDF file(s) were written to %2.").arg(written.size()).arg(folder);
    // The user is told why the files are not in the usual folder; the sentence is put before the
    // count.
    if (!inProgram)
        where = QStringLiteral("The program's folder %1 cannot be written to, so the PDFs went to the tournament's "
                               "folder.\r\n")
                    .arg(program) +
                where;
    ShowInformation(where);
}

// ---- payment providers ---------------------------------------------------------------------------------

bool GetStripeSubscription(bool ARequestLink, bool AShowErrors, TStripeSubscription& AResult)
{
    // The code identifies the tournament to the service, so without it no request is made. AResult
    // is left as the caller had it in this one case; after this point it is always cleared first.
    if (PublishedSiteCode().isEmpty()) {
        if (AShowErrors)
            ShowError(QStringLiteral("This tournament has not been published, so you cannot use the this function."));
        return false;
    }
    AResult = TStripeSubscription();
    TXZJSync sync(QStringLiteral("GETSTRIPESUBSCRIPTION"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), PublishedSiteCode());
    if (ARequestLink)
        sync.AddActionData(QStringLiteral("RequestConnectLink"), true);
    if (sync.Synchronize() != 0) {
        if (AShowErrors)
            ShowSyncError(sync);
        return false;
    }
    // A reply without a result node still returns true, with AResult as it was cleared. The caller
    // must therefore look at Enabled or ConnectLink and not at the return value alone.
    if (TXMLNode* result = sync.ResultNode()) {
        AResult.ConnectLink = sync.GetItemAsString(result, QStringLiteral("ConnectLink"));
        AResult.Enabled = sync.GetItemAsBoolean(result, QStringLiteral("Enabled"));
        if (AResult.Enabled) {
            AResult.AccountName = sync.GetItemAsString(result, QStringLiteral("AccountName"));
            AResult.AccountCode = sync.GetItemAsString(result, QStringLiteral("AccountCode"));
        }
    }
    return true;
}

// Copies the account from the service into both the settings and the dialog, so the two agree. If
// Stripe is not enabled, or the request fails, the stored account is left alone. With
// AShowMessages false, as during a run, all this happens without a message.
void CheckStripeStatus(TfrmPublish& ADialog, bool AShowMessages)
{
    TStripeSubscription stripe;
    if (!GetStripeSubscription(false, AShowMessages, stripe))
        return;
    if (stripe.Enabled) {
        WriteSettingString(QStringLiteral("SettingStripeAccountName"), stripe.AccountName);
        WriteSettingString(QStringLiteral("SettingStripeAccount"), stripe.AccountCode);
        ADialog.edtStripeAccountName->setText(stripe.AccountName);
        ADialog.edtStripeAccount->setText(stripe.AccountCode);
        if (AShowMessages)
            ShowInformation(QStringLiteral("Stripe is enabled and your information has been updated."));
    } else if (AShowMessages) {
        ShowInformation(QStringLiteral("Stripe is not enabled for this tournament. Please click on the [Link Stripe] "
                                       "button to setup Stripe payments."));
    }
}

void OpenStripeConnectLink(TfrmPublish&)
{
    TStripeSubscription stripe;
    // Asks for a link and shows errors itself. The service may answer without one, for which
    // nothing is opened.
    if (GetStripeSubscription(true, true, stripe) && !stripe.ConnectLink.isEmpty())
        Opener().OpenUrl(QUrl(stripe.ConnectLink));
}

// Returns false only when the request itself failed, which stops the publication. A subscription
// that is not enabled, or still lacks validation or a contract, gives true: the user is informed
// and the run goes on.
bool CheckIdealSubscription()
{
    TXZJSync sync(QStringLiteral("GETIDEALSUBSCRIPTION"));
    AddSyncHeader(sync, true);
    if (sync.Synchronize() != 0) {
        ShowSyncError(sync);
        return false;
    }
    TXMLNode* result = sync.ResultNode();
    if (!result || !sync.GetItemAsBoolean(result, QStringLiteral("Enabled")))
        return true;
    const bool validated = sync.GetItemAsBoolean(result, QStringLiteral("Validated"));
    const bool contract = sync.GetItemAsBoolean(result, QStringLiteral("Contract"));
    const QString account = sync.GetItemAsString(result, QStringLiteral("BankAccount"));
    const QString holder = sync.GetItemAsString(result, QStringLiteral("BankAccountName"));
    const QString code = sync.GetItemAsString(result, QStringLiteral("ValidationCode"));
    // The account details are shown only when they differ from those last stored, and then stored,
    // so the same message does not return at the next publication.
    if (account != ReadSettingString(QStringLiteral("IdealAccount"), QString()) ||
        holder != ReadSettingString(QStringLiteral("IdealAccountName"), QString())) {
        ShowInformation(
            QStringLiteral("De ontvangen iDeal betalingen worden overgemaakt op rekening %1 ten name van %2.")
                .arg(account, holder));
        WriteSettingString(QStringLiteral("IdealAccount"), account);
        WriteSettingString(QStringLiteral("IdealAccountName"), holder);
    }
    // The text lists only what is lacking: with a validated account and no contract it has the
    // contract line alone. This is not remembered, so the message and the web page come back at
    // every publication until both are in order.
    if (!validated || !contract) {
        QString text = QStringLiteral("Let op! U heeft iDeal betalingen geactiveerd.\r\n\r\n");
        if (!validated)
            text += QStringLiteral("-uw bankrekening is nog niet gevalideerd.\r\n");
        if (!contract)
            text += QStringLiteral("-uw contract is nog niet ontvangen.\r\n");
        text += QStringLiteral("\r\nDit komt omdat u iDeal voor de eerste keer gaat gebruiken.\r\n\r\n"
                               "De deelnemers kunnen direct na het publiceren al wel met iDeal betalen, maar wij kunnen "
                               "het inschrijfgeld pas uitbetalen als uw bankrekening is gevalideerd.\r\n\r\n"
                               "Lees aub op onze website de instructies.\r\nGebruik als validatiecode : ") +
                code +
                QStringLiteral("\r\n\r\nNB: Indien u reeds heeft betaald, dan kan het zijn dat uw betaling nog niet "
                               "is verwerkt.");
        ShowError(text);
        Opener().OpenUrl(QUrl(OnlineHostPage(QStringLiteral("/link/redirect.aspx?id=idealactiveren"))));
    }
    return true;
}

// Must run before anything looks these actions up by name. The dialog is passed as a pointer and
// used without a test, so a launcher must be given an existing one. The status action shows its
// messages here, unlike the same check during a run.
void RegisterPublicationLaunchers()
{
    TLaunchers& l = Launchers();
    l.Register<TPublicationRunLauncher>(PublicationRunName(), [](TfrmPublish* dialog) { PublishButtonClick(*dialog); });
    l.Register<TStripeActionLauncher>(StripeStatusName(), [](TfrmPublish* dialog) { CheckStripeStatus(*dialog, true); });
    l.Register<TStripeActionLauncher>(StripeLinkName(), [](TfrmPublish* dialog) { OpenStripeConnectLink(*dialog); });
}
