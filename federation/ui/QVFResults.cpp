/*
 * Drives a two-page wizard that sends the open tournament to the federation's service and then
 * uploads a copy of the tournament file over SFTP. The first page takes the login and how far the
 * order of play is published; the second shows each step as a line of a task list. Finish stores
 * the publication choice in the settings, and the submission reads it back from there, not from
 * the list. Results go out first, then code of conduct records and collected fines if the
 * tournament is complete and the user has confirmed, and the backup follows when SubmitResults
 * returns true. The methods share the global Tournament, which may be null, and CurrentTask, a
 * plain counter that stays right as long as each AddTask is followed by StartNextTask.
 */
#include "federation/ui/QVFResults.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "database/TournamentArchive.h"
#include "federation/FederationService.h"
#include "federation/QVFBackupUpload.h"
#include "federation/QVFResultsBuilder.h"
#include "federation/ui/OnlineResultsQVF.h"
#include "federation/ui/ServiceCallScope.h"
#include "foundation/Archive.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

// Stored choices are 0 for all days, 1 for none and 2 upwards for a day, where 2 is the first
// tournament day. The list shows None before All, so its first two positions are swapped against
// these values.
constexpr int KChoiceAll = 0;
constexpr int KChoiceNone = 1;
// A file that never stored a choice publishes no order of play until the referee picks how far: the stored
// 0 means "All" to the online publication, so the missing setting must not read as 0 here.
constexpr int KChoiceFirstRun = KChoiceNone;
// Highest choice that can stand for a day. ChoiceOfIndex, IndexOfChoice and DayOfChoice treat
// anything above it as None, so they must go on sharing this limit.
constexpr int KLastDayChoice = 255;
constexpr int KStatusComplete = 3;
// The state of a task is kept as item data beside its text, so that ShowSubmissionEnd can judge
// the outcome without reading captions.
constexpr int TaskStateRole = Qt::UserRole + 1;
// The picture of the publication days among the main window's small pictures.
constexpr int KDayPicture = 83;

// The captions of the results, conduct and fines tasks get the tournament key appended, for
// example the two keys of a combined package joined by a slash; the backup caption stands alone.
const QString kResultsTask = QStringLiteral("Upload tournament data");
const QString kConductTask = QStringLiteral("Upload tournament code of conduct");
const QString kFinesTask = QStringLiteral("Upload tournament fines collected");
const QString kBackupTask = QStringLiteral("Upload backup");

// Asked in editions 1 and 2 once the tournament is complete. OK also switches on the code of
// conduct step; Cancel ends the submission before anything is sent.
const QString kConfirmProfessional = QStringLiteral(
    "The Officials Report including the Supervisor, Chief Umpire, Chair Umpires, Off-court Umpires, and other "
    "officials must be correctly completed. Incorrect and / or incomplete information may constitute a breach of "
    "the Code of Conduct for Officials and / or maybe filed for discussion at the End-of-Year Re-Certification "
    "Meeting. \r\n\r\nPlayers’ Code of Conduct Records, the Officials Records together with the final results "
    "will be submitted to QVF at this time. \r\n\r\nThe data can be re-submitted if necessary (e.g. in case of "
    "amendments) but only until Monday 12.00 hrs GMT. After that changes can only be made after contacting QVF "
    "Officiating. \r\n\r\nTo Exit without submitting any data, select Cancel. ");
// The same question for edition 6, with the same effect of OK and Cancel.
const QString kConfirmSeniors = QStringLiteral(
    "The tournament is now complete. Players’ Code of Conduct records together with the final results will be "
    "submitted to the QVF at this time.\r\nResults and Code of Conduct records can be re-submitted if necessary "
    "(e.g. in case of amendments) but only until 1200hrs GMT of the day after the official tournament end "
    "date.\r\nTo exit without submitting any data, select Cancel..");
const QString kPendingMatchUpdates = QStringLiteral(
    "You cannot upload the new order of play or results at this moment. This may be due to pending match results "
    "that need to be downloaded, or changes made to matches while offline. \r\n\r\nto proceed, please:  \r\n1. "
    "Sync your data with the latest updates. \r\n2. Review any changes made since your last upload. \r\n3. "
    "Resubmit the updated order of play and results. \r\n");

// The argument completes the words "for your ...", so callers pass "mens tournament", "womens
// tournament" or just "tournament".
QString NoKeyText(const QString& whose)
{
    return QStringLiteral("No valid tournamentkey has been found for your %1 in the tournament properties.\r\nThe "
                          "results cannot be sent to the QVF.")
        .arg(whose);
}

// The program's own exceptions carry their text as a QString, which is taken unchanged; the text
// of other exceptions is bytes and is read as UTF-8.
QString ExceptionText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

// How a failed service call ended the step it was in.
enum class TCallFailure { Fault, Transport };

// Tells the user about a failed call in the order the service's failures are told apart; a fault of the
// service ends only the step, anything that kept the service from answering ends the submission.
TCallFailure ReportCallFailure(const std::exception& error)
{
    // Faults raised by the service are tested first. The two declared fault contracts show their
    // message alone; another remote exception gets its class name in front, because its text may
    // mean little by itself.
    if (const auto* remote = dynamic_cast<const ERemotableException*>(&error)) {
        if (dynamic_cast<const FatalFaultContract*>(remote) || dynamic_cast<const NonFatalFaultContract*>(remote))
            ShowMessage(remote->Message());
        else
            ShowMessage(remote->ClassName() + QStringLiteral(": ") + remote->Message());
        return TCallFailure::Fault;
    }
    // An answer that cannot be parsed shows the connection text but counts as a fault, so
    // SubmitResults still goes on to the code of conduct step.
    if (dynamic_cast<const EDOMParseError*>(&error)) {
        MessageDlg(ResultsConnectionFailureText(), TMsgDlgType::mtError, mbOK);
        return TCallFailure::Fault;
    }
    // Without a configured service a further call could not succeed either, so this ends the
    // submission like a lost connection.
    if (dynamic_cast<const EServiceNotConfigured*>(&error)) {
        MessageDlg(ServiceNotConfiguredText(), TMsgDlgType::mtError, mbOK);
        return TCallFailure::Transport;
    }
    // Everything left over is taken as a failure to reach the service. The original text is added
    // below the general advice, since it may be the sole clue to the cause.
    MessageDlg(ResultsConnectionFailureText() + QStringLiteral("\r\n\r\n") + ExceptionText(error), TMsgDlgType::mtError,
               mbOK);
    return TCallFailure::Transport;
}

// Names the host in brackets when one is set. The error is appended after arg() has run, so a
// percent sign followed by a digit in the error text is not taken for a placeholder.
QString BackupFailureText(const QString& host, const QString& error)
{
    const QString server = host.trimmed().isEmpty() ? QStringLiteral("the QVF's file server")
                                                    : QStringLiteral("the QVF's file server (%1)").arg(host.trimmed());
    return QStringLiteral("The automatic upload of a back-up file of your tournament to the QVF failed.\r\n\r\n"
                          "Please check that this PC and any firewall or security software allow SFTP traffic to "
                          "%1.\r\n\r\nPlease note: This notification on its own does not indicate a problem with "
                          "any results upload, it just means that a current copy of your tournament file could "
                          "not be saved off-site at this time. Please try again later.\r\n\r\n")
               .arg(server) +
           error;
}

// A waiting task, whose state is -1, falls to the default and gets an empty icon.
QIcon TaskIcon(const QWidget* widget, int state)
{
    switch (state) {
    case TfrmQVFResults::KTaskDone:
        return widget->style()->standardIcon(QStyle::SP_DialogApplyButton);
    case TfrmQVFResults::KTaskRunning:
        return widget->style()->standardIcon(QStyle::SP_MediaPlay);
    case TfrmQVFResults::KTaskFailed:
        return widget->style()->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return QIcon();
    }
}

} // namespace

QString ResultsConnectionFailureText()
{
    return QStringLiteral("Sorry, a connection to the QVF server cannot be established.\r\n\r\nPlease check that "
                          "your internet connection is active by opening the QVF's public web site in your "
                          "browser.\r\n\r\nPlease check that no firewall or security software blocks access to the "
                          "QVF's domain.\r\n\r\nIf you have checked that you are able to browse the above websites "
                          "without problems but continue to receive this message then please contact the QVF Pro "
                          "Circuits department.");
}

// Builds both pages, fills the day list and then loads the stored choices. The list must be filled
// before LoadChoices, which checks the stored position against the number of items.
TfrmQVFResults::TfrmQVFResults(QWidget* parent, const TImageList* images)
    : TWizardForm(parent, QStringLiteral("QVF Results"), 12600, QStringLiteral("wizard\\importwizard.bmp")),
      FImages(images)
{
    setObjectName(QStringLiteral("frmQVFResults"));
    setMinimumSize(560, 440);
    lblPageSubtitle->setWordWrap(true);
    const int edition = Edition();

    QWidget* user = AddPage(QStringLiteral("tsUserData"));
    auto* userLayout = static_cast<QVBoxLayout*>(user->layout());
    // The cast is unchecked: it relies on AddPage giving the page a QVBoxLayout. Another layout
    // type there would make the calls on userLayout undefined.
    auto* grid = new QGridLayout;
    userLayout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Username:"), user), 0, 0);
    edtUsername = new QLineEdit(user);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    grid->addWidget(edtUsername, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), user), 1, 0);
    edtPassword = new QLineEdit(user);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtPassword, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Publish order of play:"), user), 2, 0);
    cbDays = new QComboBox(user);
    cbDays->setObjectName(QStringLiteral("cbDays"));
    grid->addWidget(cbDays, 2, 1);
    lblWarning = new QLabel(user);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignCenter);
    userLayout->addWidget(lblWarning);
    cbIncludeNextDay = new QCheckBox(QStringLiteral("Include next day’s OOP"), user);
    cbIncludeNextDay->setObjectName(QStringLiteral("cbIncludeNextDay"));
    userLayout->addWidget(cbIncludeNextDay);
    cbSubmitWithout = new QCheckBox(QStringLiteral("Submit without including next day’s OOP"), user);
    cbSubmitWithout->setObjectName(QStringLiteral("cbSubmitWithout"));
    userLayout->addWidget(cbSubmitWithout);
    btnGetUpdate = new QPushButton(QStringLiteral("Check for match updates"), user);
    btnGetUpdate->setObjectName(QStringLiteral("btnGetUpdate"));
    // Push buttons in a Qt dialog are auto-default, so Enter in the login fields could otherwise
    // trigger this check instead of Finish.
    btnGetUpdate->setAutoDefault(false);
    auto* updateRow = new QHBoxLayout;
    updateRow->addWidget(btnGetUpdate);
    updateRow->addStretch();
    userLayout->addLayout(updateRow);

    gbPublishedDate = new QGroupBox(QStringLiteral("Published Date"), user);
    gbPublishedDate->setObjectName(QStringLiteral("gbPublishedDate"));
    auto* dateLayout = new QGridLayout(gbPublishedDate);
    lblPublishedDate = new QLabel(gbPublishedDate);
    lblPublishedDate->setObjectName(QStringLiteral("lblPublishedDate"));
    dateLayout->addWidget(lblPublishedDate, 0, 0, 1, 2);
    dtpPublished = new QDateEdit(gbPublishedDate);
    dtpPublished->setObjectName(QStringLiteral("dtpPublished"));
    dtpPublished->setCalendarPopup(true);
    dateLayout->addWidget(dtpPublished, 1, 0, 1, 2);
    Button1 = new QPushButton(QStringLiteral("Set Date"), gbPublishedDate);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Clear Date"), gbPublishedDate);
    Button2->setObjectName(QStringLiteral("Button2"));
    btnReset = new QPushButton(QStringLiteral("Reset warnings"), gbPublishedDate);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    for (QPushButton* button : {Button1, Button2, btnReset})
        button->setAutoDefault(false);
    dateLayout->addWidget(Button1, 0, 2);
    dateLayout->addWidget(Button2, 1, 2);
    dateLayout->addWidget(btnReset, 2, 2);
    userLayout->addWidget(gbPublishedDate);
    // Stays hidden until keyPressEvent sees its key combination.
    gbPublishedDate->hide();

    cbUploadCodeOfConduct = new QCheckBox(QStringLiteral("Upload Code of Conduct"), user);
    cbUploadCodeOfConduct->setObjectName(QStringLiteral("cbUploadCodeOfConduct"));
    cbUploadOfficials = new QCheckBox(QStringLiteral("Upload Officials"), user);
    cbUploadOfficials->setObjectName(QStringLiteral("cbUploadOfficials"));
    // These two boxes are not put into the layout and stay hidden; SubmitResults sets them itself
    // and uses the first as its flag for the code of conduct step.
    cbUploadCodeOfConduct->hide();
    cbUploadOfficials->hide();
    userLayout->addStretch();

    QWidget* progress = AddPage(QStringLiteral("tsProgress"));
    lblProgress =
        AddText(progress, QStringLiteral("Please wait while the results are transmitted to the QVF. This process may "
                                         "take several minutes."));
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lvTasks = new QTreeWidget(progress);
    lvTasks->setObjectName(QStringLiteral("lvTasks"));
    lvTasks->setRootIsDecorated(false);
    lvTasks->setSelectionMode(QAbstractItemView::NoSelection);
    lvTasks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTasks->setHeaderLabels({QStringLiteral("Task"), QStringLiteral("Status")});
    lvTasks->setColumnWidth(0, 300);
    lvTasks->setColumnWidth(1, 90);
    progress->layout()->addWidget(lvTasks);

    // Handed to the results builder at the start of each submission; it is true for editions 6 and
    // 8.
    UploadConsolation = edition == 6 || edition == 8;
    // The manual check is offered in edition 1, the same edition in which btnNextClick runs the
    // check by itself before submitting.
    btnGetUpdate->setVisible(edition == 1);
    if (edition != 1)
        cbUploadOfficials->setChecked(true);

    // The order of the items matters: ChoiceOfIndex and IndexOfChoice rely on None at 0, All at 1
    // and the days from 2 on.
    cbDays->addItem(QStringLiteral("None"));
    cbDays->addItem(QStringLiteral("All"));
    // The picture is taken only if the list reaches that far, so a missing or shorter image list
    // gives day items without an icon.
    const QIcon dayPicture = FImages && KDayPicture < FImages->Count() ? QIcon(FImages->Picture(KDayPicture)) : QIcon();
    // The days must be added in the order of TournamentDays with none left out, because
    // DayOfChoice finds a day by its position: item 4 is the day at index 2.
    if (const TTournament* t = ::Tournament)
        for (TTournamentDay* day : *t->TournamentDays)
            cbDays->addItem(dayPicture,
                            QStringLiteral("Until and incl.") + QLatin1Char(' ') +
                                FormatDateTime(QStringLiteral("ddd ddddd"), day->FDate),
                            QVariant::fromValue(reinterpret_cast<quintptr>(day)));
    cbDays->setCurrentIndex(0);

    connect(btnNext, &QPushButton::clicked, this, &TfrmQVFResults::btnNextClick);
    connect(btnGetUpdate, &QPushButton::clicked, this, &TfrmQVFResults::btnGetUpdateClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmQVFResults::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmQVFResults::Button2Click);
    connect(btnReset, &QPushButton::clicked, this, &TfrmQVFResults::btnResetClick);

    // The choices are loaded before cbDays is connected, so setting the stored item does not run
    // the warning; it is then computed once, explicitly, for the item that ended up selected.
    ShowPage(1);
    LoadChoices();
    connect(cbDays, &QComboBox::currentIndexChanged, this, [this] { UpdatePublicationWarning(); });
    UpdatePublicationWarning();
}

TfrmQVFResults::~TfrmQVFResults() = default;

// Runs the wizard modally. The result tells whether it was opened, not whether anything was sent:
// false means there is no open tournament, true follows even after a cancel or a failure.
bool TfrmQVFResults::Execute(QWidget* parent, const TImageList* images)
{
    if (!::Tournament)
        return false;
    TfrmQVFResults wizard(parent, images);
    wizard.exec();
    return true;
}

// Turns a list position into the stored choice: 0 becomes 1 (None), 1 becomes 0 (All), and a day
// keeps its number, so item 4 is stored as 4. Positions above 255 cannot be stored as a day and
// become None. A position of -1 must be kept out by the caller, as it would be returned unchanged.
int TfrmQVFResults::ChoiceOfIndex(int index)
{
    if (index == 0 || index > KLastDayChoice)
        return KChoiceNone;
    if (index == 1)
        return KChoiceAll;
    return index;
}

// The inverse of ChoiceOfIndex for stored values. A negative value counts as All, and one above
// 255 as None. The result may lie beyond the end of the list if the file now has fewer days, which
// LoadChoices checks.
int TfrmQVFResults::IndexOfChoice(int choice)
{
    if (choice <= KChoiceAll)
        return 1;
    if (choice == KChoiceNone || choice > KLastDayChoice)
        return 0;
    return choice;
}

// Returns the last day whose order of play is published, or null if none is. All gives the last
// day of the list. With three days, choice 4 gives index 2, the third day, while choice 5 gives
// index 3, which is out of range and yields null.
TTournamentDay* TfrmQVFResults::DayOfChoice(int choice)
{
    const TTournament* t = ::Tournament;
    if (!t || t->TournamentDays->Count() == 0)
        return nullptr;
    if (choice <= KChoiceAll)
        return t->TournamentDays->GetItem(t->TournamentDays->Count() - 1);
    if (choice == KChoiceNone || choice > KLastDayChoice || choice - 2 >= t->TournamentDays->Count())
        return nullptr;
    return t->TournamentDays->GetItem(choice - 2);
}

void TfrmQVFResults::LoadChoices()
{
    edtUsername->setText(FederationUserName());
    int index = 0;
    // A setting that cannot be read must not keep the wizard from opening; None is then selected,
    // so that nothing is published by accident.
    try {
        index = IndexOfChoice(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), KChoiceFirstRun));
    } catch (const std::exception&) {
        index = 0;
    }
    // A stored day that the list no longer has falls back to None. With three days the list has
    // five items, so a stored 5 selects item 0.
    cbDays->setCurrentIndex(index < cbDays->count() ? index : 0);
}

// Callers count the pages from 1, while SetPage and ActivePage count from 0. UpdateButtons comes
// last because it looks at the page now active.
void TfrmQVFResults::ShowPage(int page)
{
    if (page == 1) {
        SetPage(0, QStringLiteral("Results"),
                QStringLiteral("You are about to send your results to the QVF. Please enter the username and "
                               "password."));
    } else {
        SetPage(1, QStringLiteral("Wait"), QStringLiteral("Please wait while the data is sent to the QVF."));
        lblProgress->setText(QStringLiteral("Please wait while the results are transmitted to the QVF. This process "
                                            "may take several minutes."));
    }
    UpdateButtons();
}

// The same button serves as Finish and as Close; btnNextClick tells the two apart by the active
// page, just as the captions do here.
void TfrmQVFResults::UpdateButtons()
{
    if (ActivePage() == 0) {
        btnBack->setEnabled(true);
        btnNext->setText(QStringLiteral("Finish"));
    } else {
        btnBack->setEnabled(false);
        btnNext->setText(QStringLiteral("Close"));
    }
}

// Edition 1 warns when a match is scheduled after the last published day. Both boxes are hidden
// and cleared at each call, so an answer given for one day does not carry over to another.
// btnNextClick then reads the hidden state to know whether an answer is required.
void TfrmQVFResults::UpdatePublicationWarning()
{
    const TTournament* t = ::Tournament;
    const TTournamentDay* day = DayOfChoice(ChoiceOfIndex(cbDays->currentIndex()));
    TDateTime latest = 0;
    if (t)
        for (const TMatch* match : *t->ScheduledMatches)
            latest = std::max(latest, match->FPlayTime);
    lblWarning->hide();
    cbIncludeNextDay->hide();
    cbSubmitWithout->hide();
    cbIncludeNextDay->setChecked(false);
    cbSubmitWithout->setChecked(false);
    // Without a published day, which is the case for None, there is no date to compare and the
    // warning stays hidden.
    if (Edition() != 1 || !day)
        return;
    // The dates are compared without their times. A match at 10:30 on the 14th triggers the
    // warning when the 12th is chosen, but a late match on the 12th does not.
    if (DateOf(latest) > DateOf(day->FDate)) {
        lblWarning->setText(QStringLiteral("There are matches scheduled for ") + DateToStr(DateOf(latest)) +
                            QStringLiteral(" but OOP will be published until ") + DateToStr(DateOf(day->FDate)) +
                            QStringLiteral(". Please change the date if you are ready to publish."));
        lblWarning->show();
        cbIncludeNextDay->show();
        cbSubmitWithout->show();
    }
}

// Writes the choice that SubmitResults later reads. A list without selection leaves the stored
// value alone.
void TfrmQVFResults::StorePublicationChoice()
{
    if (cbDays->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), ChoiceOfIndex(cbDays->currentIndex()));
}

void TfrmQVFResults::btnNextClick()
{
    // On the second page the button reads Close, so it just ends the dialog.
    if (ActivePage() != 0) {
        accept();
        return;
    }
    // isHidden reports whether the box itself was hidden, which makes it the sign that the warning
    // applies. One of the two boxes must then be ticked before anything is stored or sent.
    if (!cbIncludeNextDay->isHidden() && !cbIncludeNextDay->isChecked() && !cbSubmitWithout->isChecked()) {
        ShowError(QStringLiteral("Please select if you want to include the next day's OOP."));
        return;
    }
    if (!cbIncludeNextDay->isHidden() && cbIncludeNextDay->isChecked() &&
        cbDays->currentIndex() + 1 < cbDays->count()) {
        // The change of the item would hide the boxes again and clear them; the choice is made now.
        const QSignalBlocker quiet(cbDays);
        cbDays->setCurrentIndex(cbDays->currentIndex() + 1);
    }
    // Must come before RunSubmission, which takes the publication day from the settings; without
    // it the submission would publish up to the day chosen the last time.
    StorePublicationChoice();
    // Should the wizard stay on this page, the warning speaks of the choice now stored, and a second Next
    // does not move it again.
    UpdatePublicationWarning();
    // Found updates or a cancelled check keep the wizard from submitting; the choice stored above
    // remains.
    if (Edition() == 1 && CheckMatchUpdates(true))
        return;
    ShowPage(2);
    // Lets the progress page be painted before the calls to the service begin.
    QCoreApplication::processEvents();
    RunSubmission();
}

void TfrmQVFResults::btnGetUpdateClick()
{
    CheckMatchUpdates(false);
}

// Downloads the federation's match changes and shows them if there are some. True means that the
// caller must not go on: either updates were found or the user cancelled. Even after the user has
// dealt with the updates the submission does not resume; Finish has to be pressed again.
bool TfrmQVFResults::CheckMatchUpdates(bool beforeSubmitting)
{
    // Neither a second check nor the submission may start while this one waits for the federation; both
    // buttons come back however the check ends.
    struct TBusyButtons {
        QPushButton* Check;
        QPushButton* Next;
        TBusyButtons(QPushButton* check, QPushButton* next) : Check(check), Next(next)
        {
            Check->setEnabled(false);
            Next->setEnabled(false);
        }
        ~TBusyButtons()
        {
            Check->setEnabled(true);
            Next->setEnabled(true);
        }
        // A copy would enable the buttons a second time when it is destroyed, possibly while the
        // check is still running.
        TBusyButtons(const TBusyButtons&) = delete;
        TBusyButtons& operator=(const TBusyButtons&) = delete;
    } busy(btnGetUpdate, btnNext);

    // Declared after busy and so destroyed before it: the call scope has ended by the time the two
    // buttons become enabled again.
    TServiceCallScope scope({btnCancel});
    TfrmOnlineResultsQVF dialog(this, FImages);
    dialog.UserName = edtUsername->text();
    dialog.Password = edtPassword->text();
    if (const TTournament* t = ::Tournament) {
        if (const TTournamentInformation* men = t->MensInformation)
            dialog.MensTournamentKey = men->FTournamentID.trimmed();
        if (const TTournamentInformation* women = t->WomensInformation)
            dialog.WomensTournamentKey = women->FTournamentID.trimmed();
    }
    // The download runs before the dialog is shown, so the user sees it only if there is something
    // to decide.
    dialog.DownloadResults();
    if (scope.Cancelled())
        return true; // cancelled while the changes came down: the wizard is closing
    if (dialog.NumUpdates > 0) {
        // Before a submission the user is first told why the upload does not start; after a manual
        // check the dialog opens straight away.
        if (beforeSubmitting)
            ShowInformation(kPendingMatchUpdates);
        dialog.exec();
        return true;
    }
    // Before a submission, finding nothing is the normal case and passes without a message.
    if (!beforeSubmitting)
        ShowInformation(QStringLiteral("No match updates where found."));
    return false;
}

void TfrmQVFResults::RunSubmission()
{
    CurrentTask = -1;
    lvTasks->clear();
    // While a request waits only Cancel is live; it abandons the request and ends the submission, so that
    // nothing of it reaches a tournament closed after the wizard.
    // However the submission ends, an error escaping it among them, the page stops asking to wait.
    const auto ended = qScopeGuard([this] { ShowSubmissionEnd(); });
    TServiceCallScope scope({btnCancel});
    // The backup is skipped when SubmitResults returns false, so no backup line appears in the
    // list then.
    if (SubmitResults())
        UploadBackup();
}

// Derives the closing text from the task lines alone. No lines means the submission ended before
// its first step, for instance at a missing key. Two lines with the results done and the backup
// failed give the text about a step that did not complete.
void TfrmQVFResults::ShowSubmissionEnd()
{
    const int lines = lvTasks->topLevelItemCount();
    // Starts false for an empty list, because no step at all must not read as success.
    bool allDone = lines > 0;
    for (int line = 0; line < lines; ++line)
        allDone = allDone && TaskState(line) == KTaskDone;
    const QString outcome = lines == 0 ? QStringLiteral("Nothing was sent to the QVF.")
                            : allDone  ? QStringLiteral("The data has been sent to the QVF.")
                                       : QStringLiteral("Sending the data to the QVF stopped: the task list shows "
                                                         "which step did not complete.");
    lblPageTitle->setText(QStringLiteral("Finished"));
    lblPageSubtitle->setText(outcome);
    if (lblProgress)
        lblProgress->setText(outcome + QStringLiteral(" Press Close to close the wizard."));
}

// ---- the task list ----

void TfrmQVFResults::AddTask(const QString& caption)
{
    auto* line = new QTreeWidgetItem(lvTasks, {caption, QString()});
    // The state -1 marks a line as waiting; it differs from done, so a task that was added but not
    // started counts as incomplete at the end.
    line->setData(0, TaskStateRole, -1);
    // Each change to the list is followed by this call, since the service calls that follow would
    // otherwise delay its painting.
    QCoreApplication::processEvents();
}

void TfrmQVFResults::StartNextTask()
{
    // The counter moves on even if there is no such line; topLevelItem returns null then, and the
    // display is left unchanged.
    ++CurrentTask;
    if (QTreeWidgetItem* line = lvTasks->topLevelItem(CurrentTask)) {
        line->setData(0, TaskStateRole, KTaskRunning);
        line->setIcon(0, TaskIcon(this, KTaskRunning));
        line->setText(1, QStringLiteral("Executing"));
    }
    QCoreApplication::processEvents();
}

void TfrmQVFResults::FinishTask()
{
    if (QTreeWidgetItem* line = lvTasks->topLevelItem(CurrentTask)) {
        line->setData(0, TaskStateRole, KTaskDone);
        line->setIcon(0, TaskIcon(this, KTaskDone));
        line->setText(1, QStringLiteral("OK"));
    }
    QCoreApplication::processEvents();
}

// Marks the current task as failed. A reason is added to the caption and repeated as a tooltip,
// because the column may be too narrow for it; without a reason just the status changes.
void TfrmQVFResults::FailTask(const QString& reason)
{
    if (QTreeWidgetItem* line = lvTasks->topLevelItem(CurrentTask)) {
        line->setData(0, TaskStateRole, KTaskFailed);
        line->setIcon(0, TaskIcon(this, KTaskFailed));
        line->setText(1, QStringLiteral("Failed"));
        if (!reason.isEmpty()) {
            line->setText(0, line->text(0) + QStringLiteral(": ") + reason);
            line->setToolTip(0, reason);
        }
    }
    QCoreApplication::processEvents();
}

// Also returns -1 for a line that does not exist, the same value as for a waiting task.
int TfrmQVFResults::TaskState(int line) const
{
    const QTreeWidgetItem* item = lvTasks->topLevelItem(line);
    return item ? item->data(0, TaskStateRole).toInt() : -1;
}

// ---- the submission ----

bool TfrmQVFResults::SubmitResults()
{
    TTournament* t = ::Tournament;
    if (!t)
        return false;
    const int edition = Edition();
    TQVFResultsBuilder builder(t);
    builder.UploadConsolation = UploadConsolation;
    builder.ReadTournamentKeys();
    TEventList events;
    builder.SubmissionEvents(&events);
    const QString mensKey = t->MensInformation ? t->MensInformation->FTournamentID.trimmed() : QString();
    const QString womensKey = t->WomensInformation ? t->WomensInformation->FTournamentID.trimmed() : QString();
    const QString noEvents = QStringLiteral(
        "No valid events have been found in this file. Possibly the tournament definition has not been imported.");

    // Edition 1 holds separate keys for men and women, and each is required only if the file has
    // events of that gender. A file with women's events alone passes without a men's key.
    if (edition == 1) {
        bool men = false, women = false;
        for (const TEvent* event : events) {
            men = men || event->FGender == gdMen;
            women = women || event->FGender == gdWomen;
        }
        if (men && mensKey.isEmpty()) {
            MessageDlg(NoKeyText(QStringLiteral("mens tournament")), TMsgDlgType::mtConfirmation, mbOK);
            return false;
        }
        if (women && womensKey.isEmpty()) {
            MessageDlg(NoKeyText(QStringLiteral("womens tournament")), TMsgDlgType::mtConfirmation, mbOK);
            return false;
        }
        if (!men && !women) {
            ShowError(noEvents);
            return false;
        }
    } else {
        if (events.Count() == 0) {
            ShowError(noEvents);
            return false;
        }
        // The other editions check the single key held in MensInformation, whatever the gender of
        // the events.
        if (mensKey.isEmpty()) {
            MessageDlg(NoKeyText(QStringLiteral("tournament")), TMsgDlgType::mtConfirmation, mbOK);
            return false;
        }
    }

    const int choice = std::max(0, ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), KChoiceFirstRun));
    const TTournamentDay* day = DayOfChoice(choice);
    // A date of 0 stands for no published order of play; it is what None leads to, and also a
    // stored day the tournament does not have.
    const TDateTime publication = day ? DateOf(day->FDate) : TDateTime(0);

    // Reset for each submission, so that a confirmation given earlier in the same wizard does not
    // send the code of conduct again unasked.
    cbUploadCodeOfConduct->setChecked(false);
    cbUploadOfficials->setChecked(true);
    if (TQVFResultsBuilder::QVFTournamentStatus(&events) == KStatusComplete) {
        QString question;
        if (edition == 1 || edition == 2)
            question = kConfirmProfessional;
        else if (edition == 6)
            question = kConfirmSeniors;
        // Editions without a question go on with the results alone: their conduct flag stays off
        // even when the tournament is complete.
        if (!question.isEmpty()) {
            if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk)
                return false;
            cbUploadCodeOfConduct->setChecked(true);
        }
    }

    TPlayerList players;
    // Building also fills players, from which the offenders and payers are picked further down;
    // the list must therefore stay alive until the end of the method.
    std::unique_ptr<TContract> package = builder.BuildPackage(publication, &players);
    QStringList keys;
    for (const auto& record : package->Items("Tournaments"))
        keys << record->String("RequesterTournamentId");
    if (keys.isEmpty()) {
        ShowError(noEvents);
        return false;
    }
    // The service is asked about the last tournament of the package on behalf of the whole
    // package. With keys A and B it is asked about B, and both are sent in one call.
    const QString lastKey = keys.last();
    const QString user = edtUsername->text();
    const std::unique_ptr<ClientCredentialsDataContract> credentials = MakeClientCredentials(user, edtPassword->text());
    std::shared_ptr<TournamentManagementServiceContract> client;
    // Creates the client at its first use, inside the try blocks, so that a failure to create it
    // is reported like a failed call. Both steps share one client; if creating it fails, the next
    // use tries again.
    const auto service = [&client]() -> const TournamentManagementServiceContract& {
        if (!client)
            client = GetTournamentManagementServiceContract(false, QString(), std::make_shared<TOrvaneHTTPRIO>());
        return *client;
    };

    // The results.
    bool resultsAccepted = false;
    bool resultsRefused = false;
    {
        TScreenWaitCursor wait;
        AddTask(kResultsTask + QLatin1Char(' ') + keys.join(QLatin1Char('/')));
        StartNextTask();
        try {
            // Asking first lets the service decline without a fault. The local records below
            // change only after the upload call has returned, so a failure leaves the published
            // date, the releases and the status as they were.
            if (service().IsTournamentResultsUploadable(credentials.get(), lastKey)) {
                service().SetTournamentResults(credentials.get(), package.get());
                // The date is kept both in the settings and in the open tournament;
                // SetPublishedDate writes the same pair, and the two have to stay equal.
                WriteSettingFloat(QStringLiteral("LastPublicationCompleted"), publication);
                t->FPublishedUntil = publication;
                builder.CommitReleases();
                t->ResetStatus();
                FinishTask();
                resultsAccepted = true;
            } else {
                resultsRefused = true;
                FailTask();
            }
            // Remembers the user name for the next wizard, also after a refusal, since the service
            // did answer; an exception skips this line.
            FederationUserName() = user;
        } catch (const EServiceCallCancelled&) {
            FailTask();
            return false;
        } catch (const std::exception& error) {
            FailTask();
            // The wait cursor is still in force inside this block, so the arrow is set before a
            // message box asks for a click.
            SetScreenCursor(Qt::ArrowCursor);
            // A fault ends just this step and the code of conduct may still be sent; a transport
            // failure would hit the following calls too and ends the submission.
            if (ReportCallFailure(error) == TCallFailure::Transport)
                return false;
        }
    }
    // Shown after the block, when the wait cursor is gone. A refusal does not return here: the
    // conduct step may still run.
    if (resultsRefused)
        ShowInformation(kResultsNotAccepted);

    // The code of conduct and the fines collected.
    const bool conductStep = cbUploadCodeOfConduct->isChecked() && t->CodeViolations->Count() > 0 &&
                             (edition == 1 || edition == 2 || edition == 6);
    // Without a conduct step the result depends on the results upload alone, so a fault or a
    // refusal there means no backup.
    if (!conductStep)
        return resultsAccepted;
    bool conductCompleted = true;
    {
        TScreenWaitCursor wait;
        try {
            struct TRecord {
                QString Id;
                int Gender; // 0: every player of the package
            };
            std::vector<TRecord> records;
            // Edition 1 makes one record for each gender with an identifier, so a combined
            // tournament is sent in two parts; the other editions make one record for the last
            // key, covering both genders.
            if (edition == 1) {
                if (!builder.TournamentIDMens.isEmpty())
                    records.push_back({builder.TournamentIDMens, int(gdMen)});
                if (!builder.TournamentIDWomens.isEmpty())
                    records.push_back({builder.TournamentIDWomens, int(gdWomen)});
            } else {
                records.push_back({lastKey, 0});
            }
            // A refusal marks the current line and is shown at once, but the loop goes on, as the
            // other tournament may still be accepted.
            const auto refused = [&] {
                conductCompleted = false;
                FailTask();
                ShowInformation(kResultsNotAccepted);
            };
            for (const TRecord& r : records) {
                TPlayerList offenders;
                for (TPlayer* player : players)
                    if (player->FCodeViolations->Count() > 0 && (r.Gender == 0 || player->FGender == r.Gender))
                        offenders.Add(player);
                // A tournament without offenders gets no record and no task line, so the list does
                // not show a step that had nothing to send.
                if (offenders.Count() == 0)
                    continue;
                auto record = MakeContract(TournamentCodeOfConductDataContractType());
                record->SetString("PublicTournamentId", r.Id);
                builder.BuildCodeOfConduct(*record, &offenders);
                AddTask(kConductTask + QLatin1Char(' ') + r.Id);
                StartNextTask();
                if (service().IsTournamentCodeOfConductUploadable(credentials.get(), r.Id)) {
                    service().SetTournamentCodeOfConduct(credentials.get(), record.get());
                    FinishTask();
                    // Runs after the upload call has returned, so a refused or failed record does
                    // not leave identifiers behind in the tournament.
                    builder.StoreOffenceIds(*record);
                } else {
                    refused();
                }
            }
            // Collected fines are sent in edition 1, whose records each carry a gender, so the
            // filter needs no case for gender 0. Players whose collected amount is not above an
            // empty Currency are left out.
            if (edition == 1)
                for (const TRecord& r : records) {
                    TPlayerList payers;
                    for (TPlayer* player : players)
                        if (player->FGender == r.Gender && player->QVFCollectedFines() > Currency())
                            payers.Add(player);
                    if (payers.Count() == 0)
                        continue;
                    auto record = MakeContract(TournamentCodeOfConductPaymentDataContractType());
                    record->SetString("PublicTournamentId", r.Id);
                    builder.BuildFinesCollected(*record, &payers);
                    AddTask(kFinesTask + QLatin1Char(' ') + r.Id);
                    StartNextTask();
                    // Fines are subject to the same question to the service as the conduct
                    // records; there is no separate one for payments.
                    if (service().IsTournamentCodeOfConductUploadable(credentials.get(), r.Id)) {
                        service().SetTournamentCodeOfConductPayment(credentials.get(), record.get());
                        FinishTask();
                    } else {
                        refused();
                    }
                }
        } catch (const EServiceCallCancelled&) {
            FailTask();
            return false;
        } catch (const std::exception& error) {
            conductCompleted = false;
            FailTask();
            SetScreenCursor(Qt::ArrowCursor);
            if (ReportCallFailure(error) == TCallFailure::Transport)
                return false;
        }
    }
    // A refused results upload is no submission, whatever the code of conduct did.
    return resultsAccepted || (conductCompleted && !resultsRefused);
}

// ---- the backup ----

bool TfrmQVFResults::UploadBackup()
{
    AddTask(kBackupTask);
    StartNextTask();
    const TTournament* t = ::Tournament;
    const QString mensKey = t && t->MensInformation ? t->MensInformation->FTournamentID.trimmed() : QString();
    const QString womensKey = t && t->WomensInformation ? t->WomensInformation->FTournamentID.trimmed() : QString();
    const QString remoteName = BackupRemoteName(mensKey, womensKey);
    if (remoteName.isEmpty()) {
        FailTask(kBackupNoKey);
        return false;
    }
    // An empty key is allowed here because a name could be made from the other one; a key that is
    // present must have the expected form.
    for (const QString& key : {mensKey, womensKey})
        if (!key.isEmpty() && !IsBackupKey(key)) {
            FailTask(kBackupBadKey);
            return false;
        }
    const TSftpAccount account = ReadBackupAccount();
    if (!account.Configured()) {
        FailTask(kBackupNotConfigured);
        return false;
    }
    if (!DM) {
        FailTask();
        return false;
    }

    // Declared outside the try block so that the temporary archive outlives the upload that reads
    // it.
    const TTemporaryArchive archive;
    if (archive.Path().isEmpty()) {
        FailTask();
        ShowInformation(BackupFailureText(account.Host, QStringLiteral("Cannot create a temporary file.")));
        return false;
    }
    // Errors are collected here and shown after the block, once the wait cursor is gone. An empty
    // text means success from here on.
    QString error;
    {
        TScreenWaitCursor wait;
        try {
            ArchiveOpenTournament(archive.Path());
            const TFtpResult sent = BackupUploader().Upload(account, archive.Path(), remoteName);
            // An upload that fails without a text gets a general one, since an empty error would
            // be taken for success below.
            if (!sent.Succeeded())
                error = sent.Error.isEmpty() ? QStringLiteral("The upload failed.") : sent.Error;
        } catch (const std::exception& e) {
            error = ExceptionText(e);
        }
    }
    if (!error.isEmpty()) {
        // A server's text could echo the login; the password never reaches the box.
        if (!account.Password.isEmpty())
            error.replace(account.Password, QStringLiteral("***"));
        FailTask();
        ShowInformation(BackupFailureText(account.Host, error));
        return false;
    }
    FinishTask();
    return true;
}

// ---- the published date ----

void TfrmQVFResults::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if ((event->modifiers() & all) == all && (event->key() == Qt::Key_I || event->key() == Qt::Key_F5)) {
        ShowPublishedDate();
        event->accept();
        return;
    }
    TWizardForm::keyPressEvent(event);
}

void TfrmQVFResults::ShowPublishedDate()
{
    gbPublishedDate->show();
    RefreshPublishedDate();
    // The picker starts at today, not at the stored date, which is shown in the label above it.
    dtpPublished->setDate(DateTimeToQDate(Now()));
}

void TfrmQVFResults::RefreshPublishedDate()
{
    const TTournament* t = ::Tournament;
    const TDateTime date = t ? t->FPublishedUntil : TDateTime(0);
    // A date of 0 means nothing was published and shows as an empty label instead of the day that
    // number would format to.
    lblPublishedDate->setText(date == 0 ? QString() : DateToStr(date));
}

// Changes the record of what was published without contacting the service. It writes the same
// setting and field as an accepted results upload, then refreshes the label.
void TfrmQVFResults::SetPublishedDate(TDateTime date)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    WriteSettingFloat(QStringLiteral("LastPublicationCompleted"), date);
    t->FPublishedUntil = date;
    RefreshPublishedDate();
}

void TfrmQVFResults::Button1Click()
{
    SetPublishedDate(DateOf(QDateToDateTime(dtpPublished->date())));
}

void TfrmQVFResults::Button2Click()
{
    // 0 is the value for nothing published, the same that a submission with the choice None
    // stores.
    SetPublishedDate(0);
}

void TfrmQVFResults::btnResetClick()
{
    // The same reset that follows an accepted results upload, here without sending anything.
    if (TTournament* t = ::Tournament)
        t->ResetStatus();
}
