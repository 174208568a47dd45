/*
 * Sends the tournament's unsent messages in up to five pages: e-mail settings, e-mail progress,
 * SMS settings, SMS progress and a summary. NextClick drives the course: it checks the choices,
 * shows the progress page, runs the sending method for the chosen channel, recounts, and decides
 * on the next page. E-mails go out one by one through SendMail or together in one request to the
 * tournament's website; text messages go in one request after a check of the credits. A message's
 * stored status is what marks it as done, so whatever failed is found again by the next count.
 */
#include "online/ui/MessageWizard.h"

#include "database/DatamodSettings.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "foundation/HTMLHelp.h"
#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/players/Messages.h"
#include "online/Mail.h"
#include "online/OnlineMessages.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ui/MessageComposing.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kWizardHelpContext = 7010;
constexpr int kSMSLength = 160;
const char* const kSMSHelpdesk = "helpdesk@brackora.com";
// A placeholder in the stored HTML that must not reach the player: SendEmailMessage drops each
// line that contains it, SendWebMessages removes just the tag from the body.
const QString ConfirmationTag = QStringLiteral("<TAG:CONFIRMATION>");

// The values are the page positions in pcWizard and the rows of the titles in SetPage, so the
// constructor must add the pages in this order.
enum TWizardPage { wpEmail, wpSendingEmail, wpSMS, wpSendingSMS, wpSummary };

// A setting that was never stored reads as an empty text, which the callers test for.
QString WizardSetting(const char* name)
{
    return ReadSettingString(QLatin1String(name), QString());
}

// Where an e-mail goes: the player's address and name, else the message's own address.
void MessageAddress(const TTournamentMessage& message, QString& address, QString& name)
{
    // A linked player decides alone: when that player's address is empty the message's own address
    // is not tried, and the empty result is turned down by the address check before sending.
    if (message.FPlayer) {
        address = message.FPlayer->FEmail.trimmed();
        name = message.FPlayer->FLName();
    } else {
        address = message.FEmail.trimmed();
        name.clear();
    }
}

// Empty without a player, so a non-empty result also tells the caller that FPlayer is set.
QString InternationalMobile(const TTournamentMessage& message)
{
    return message.FPlayer ? NormalizePhoneNumber(message.FPlayer->FMobile, Configuration().CountryCode) : QString();
}

// The text of a text message without the line break that ends the stored text.
QString SMSText(const TTournamentMessage& message)
{
    QString text = message.FPlainText;
    // Only line breaks at the very end are taken off, so they do not count towards the length
    // limit: 160 characters followed by a carriage return and a line feed are stored as 162 but
    // still fit in one message.
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))))
        text.chop(1);
    return text;
}

// Goes through the matches linked to the message when it was composed; a message without links
// changes nothing.
void MarkMessagePlayerWarned(const TTournamentMessage& message)
{
    for (TMessageMatch* link : *message.FMessageMatchList)
        MarkPlayerWarned(link->FMatch, message.FPlayer);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Wrapping keeps long counts and explanations from widening the dialog.
    label->setWordWrap(true);
    return label;
}

// A page of the wizard that shows only the bar of the messages being sent.
TProgressBar* AddProgressPage(QStackedWidget* pages, const char* name)
{
    // The page takes the next free position in the stack, so the place of the call in the
    // constructor decides its number.
    auto* page = new QWidget(pages);
    auto* bar = new TProgressBar(page);
    bar->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addStretch();
    pages->addWidget(page);
    return bar;
}
} // namespace

TfrmMessageWizard::TfrmMessageWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessageWizard"));
    setWindowTitle(QStringLiteral("Send Messages"));
    setProperty("HelpContext", kWizardHelpContext);
    resize(620, 420);

    imgWizard = new QLabel(this);
    imgWizard->setObjectName(QStringLiteral("imgWizard"));
    QImage picture;
    LoadGraphicFromArchive(picture, QStringLiteral("wizard\\messagewizard.bmp"));
    // Without a readable picture the label stays empty and the wizard works as usual.
    if (!picture.isNull())
        imgWizard->setPixmap(QPixmap::fromImage(picture));
    lblTitle = NewLabel(this, "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblSubTitle = NewLabel(this, "lblSubTitle");
    pcWizard = new QStackedWidget(this);
    pcWizard->setObjectName(QStringLiteral("pcWizard"));

    // Page 0: e-mail settings.
    auto* emailPage = new QWidget(pcWizard);
    lblEmailCount = NewLabel(emailPage, "lblEmailCount");
    RadioButton1 = new QRadioButton(QStringLiteral("No confirmation"), emailPage);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Email confirmation"), emailPage);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    rbWebConfirmation = new QRadioButton(QStringLiteral("Website confirmation"), emailPage);
    rbWebConfirmation->setObjectName(QStringLiteral("rbWebConfirmation"));
    chkWarn = new QCheckBox(QStringLiteral("Set player status to warned"), emailPage);
    chkWarn->setObjectName(QStringLiteral("chkWarn"));
    // The positions in this inner stack are the values of EmailMethod: 0 for the SMTP settings, 1
    // for Gmail and 2 for Office 365.
    pgEmail = new QStackedWidget(emailPage);
    pgEmail->setObjectName(QStringLiteral("pgEmail"));
    auto* smtp = new QWidget(pgEmail);
    edtMaxEmails = new QSpinBox(smtp);
    edtMaxEmails->setObjectName(QStringLiteral("edtMaxEmails"));
    edtMaxEmails->setRange(0, 99999);
    edtMaxEmails->setValue(999);
    rbEmailOrganizer = new QRadioButton(smtp);
    rbEmailOrganizer->setObjectName(QStringLiteral("rbEmailOrganizer"));
    rbEmailOptions = new QRadioButton(smtp);
    rbEmailOptions->setObjectName(QStringLiteral("rbEmailOptions"));
    auto* smtpLayout = new QFormLayout(smtp);
    smtpLayout->addRow(QStringLiteral("Maximum number of e-mails:"), edtMaxEmails);
    smtpLayout->addRow(QStringLiteral("Sender:"), rbEmailOrganizer);
    smtpLayout->addRow(QString(), rbEmailOptions);
    pgEmail->addWidget(smtp);
    pgEmail->addWidget(NewLabel(pgEmail, "lblGmail",
                                QStringLiteral("The e-mails are sent through your Gmail account. The first time, your "
                                               "browser asks you to sign in and to allow the program to send mail.")));
    pgEmail->addWidget(NewLabel(pgEmail, "lblOffice365",
                                QStringLiteral("The e-mails are sent through your Office 365 account. The first time, "
                                               "your browser asks you to sign in and to allow the program to send "
                                               "mail.")));
    // The three confirmation choices form one exclusive group. The two sender buttons have another
    // parent widget, so choosing a sender does not clear the confirmation.
    auto* confirmation = new QButtonGroup(emailPage);
    for (QRadioButton* button : {RadioButton1, RadioButton2, rbWebConfirmation})
        confirmation->addButton(button);
    auto* emailLayout = new QVBoxLayout(emailPage);
    emailLayout->addWidget(lblEmailCount);
    emailLayout->addWidget(RadioButton1);
    emailLayout->addWidget(RadioButton2);
    emailLayout->addWidget(NewLabel(emailPage, "lblEmailConfirmation",
                                    QStringLiteral("With e-mail confirmation a read receipt is asked for by e-mail.")));
    emailLayout->addWidget(rbWebConfirmation);
    emailLayout->addWidget(
        NewLabel(emailPage, "lblWebConfirmation",
                 QStringLiteral("With website confirmation the match-related e-mails are sent by the "
                                "tournament's website, where the players confirm them.")));
    emailLayout->addWidget(chkWarn);
    emailLayout->addWidget(pgEmail);
    emailLayout->addStretch();
    pcWizard->addWidget(emailPage);

    // Page 1: sending e-mail.
    pbEmail = AddProgressPage(pcWizard, "pbEmail");

    // Page 2: SMS settings.
    auto* smsPage = new QWidget(pcWizard);
    lblSMSCount = NewLabel(smsPage, "lblSMSCount");
    lblWebsite = NewLabel(smsPage, "lblWebsite");
    // The label reports a click on its link only when link interaction is switched on, by mouse
    // and by keyboard.
    lblWebsite->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    chkWarnSMS = new QCheckBox(QStringLiteral("Set player status to warned"), smsPage);
    chkWarnSMS->setObjectName(QStringLiteral("chkWarnSMS"));
    auto* smsLayout = new QVBoxLayout(smsPage);
    smsLayout->addWidget(lblSMSCount);
    smsLayout->addWidget(NewLabel(smsPage, "lblPurchase",
                                  QStringLiteral("Text messages are sent by the tournament's website with SMS credits "
                                                 "that you buy there:")));
    smsLayout->addWidget(lblWebsite);
    smsLayout->addWidget(chkWarnSMS);
    smsLayout->addStretch();
    pcWizard->addWidget(smsPage);

    // Page 3: sending SMS.
    pbSMS = AddProgressPage(pcWizard, "pbSMS");

    // Page 4: summary.
    auto* summary = new QWidget(pcWizard);
    lblEmailSent = NewLabel(summary, "lblEmailSent");
    lblSMSSent = NewLabel(summary, "lblSMSSent");
    lblCreditsLeft = NewLabel(summary, "lblCreditsLeft");
    auto* summaryLayout = new QFormLayout(summary);
    summaryLayout->addRow(QStringLiteral("E-mail messages sent :"), lblEmailSent);
    summaryLayout->addRow(QStringLiteral("SMS messages sent :"), lblSMSSent);
    summaryLayout->addRow(QStringLiteral("SMS credits left :"), lblCreditsLeft);
    pcWizard->addWidget(summary);

    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnBack = new QPushButton(QStringLiteral("< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(QStringLiteral("Next >"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    auto* side = new QVBoxLayout;
    side->addWidget(lblTitle);
    side->addWidget(lblSubTitle);
    side->addWidget(pcWizard, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(imgWizard);
    body->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(btnNext, &QPushButton::clicked, this, &TfrmMessageWizard::NextClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { HTMLHelp().ShowContext(kWizardHelpContext); });
    // The link's own target is ignored; the page to open is named here.
    connect(lblWebsite, &QLabel::linkActivated, this, [this] { OpenWebsitePage(QStringLiteral("ordersms_en")); });
    for (QRadioButton* button : {RadioButton1, RadioButton2, rbWebConfirmation})
        connect(button, &QRadioButton::toggled, this, &TfrmMessageWizard::UpdateWarnChoice);
    // The mail log has no button: this key combination is the way to reach it.
    auto* copyLog = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_L), this);
    connect(copyLog, &QShortcut::activated, this, &TfrmMessageWizard::CopyMailLog);

    // Opening.
    SMSCredits = -1;
    EmailSent = 0;
    SMSSent = 0;
    CountMessages();
    const TConfiguration& options = Configuration();
    rbEmailOrganizer->setText(QStringLiteral("Organizer E-mail") + QLatin1Char(' ') +
                              QStringLiteral("(%1)").arg(WizardSetting("DirectorEmail")));
    rbEmailOptions->setText(QStringLiteral("Program Options") + QLatin1Char(' ') +
                            QStringLiteral("(%1)").arg(options.FromEmail));
    // An organiser without an address cannot send: the program options' address is the one that can.
    const bool organizerEmpty = WizardSetting("DirectorEmail").trimmed().isEmpty();
    // A stored 1 stands for the address from the program options, whatever the key's name
    // suggests; NextClick writes it the same way. With 0 stored, the program options are still
    // chosen when the organizer has no address and they have one.
    if (ReadSettingInteger(QStringLiteral("UseDirectorEmail"), 0) == 1 ||
        (organizerEmpty && !options.FromEmail.trimmed().isEmpty()))
        rbEmailOptions->setChecked(true);
    else
        rbEmailOrganizer->setChecked(true);
    // A method outside 0 to 2 shows the SMTP page.
    pgEmail->setCurrentIndex(options.EmailMethod >= 0 && options.EmailMethod <= 2 ? options.EmailMethod : 0);
    SetPage(wpEmail);
}

TfrmMessageWizard::~TfrmMessageWizard()
{
    // The log handler set by SendEmailMessage holds a pointer to this dialog, so it must be taken
    // away before the dialog is gone; a later log line would otherwise be delivered to a destroyed
    // object.
    SetMailLogHandler({});
}

// Recounts from the stored messages, at the opening and again after e-mails were sent, and resets
// the confirmation choice to suit what is left. With 2 match-related and 3 other e-mails,
// EmailCount is 5 and website confirmation is preselected.
void TfrmMessageWizard::CountMessages()
{
    SMSCount = 0;
    EmailCount = 0;
    NumEmailMatch = 0;
    NumEmailOther = 0;
    if (::Tournament)
        for (const TTournamentMessage* message : *::Tournament->TournamentMessages) {
            if (message->FStatus != mstNotSent)
                continue;
            // Every other message type is counted as an e-mail below.
            if (message->FMessageType == mtSMS) {
                ++SMSCount;
                continue;
            }
            ++EmailCount;
            if (message->FEmailType == emailMatch)
                ++NumEmailMatch;
            else
                ++NumEmailOther;
        }
    lblSMSCount->setText(QStringLiteral("You have %1 SMS messages to send.").arg(SMSCount));
    QString email = QStringLiteral("You have %1 email messages to send.").arg(EmailCount);
    if (NumEmailMatch > 0)
        email += QLatin1Char(' ') + QStringLiteral(" (%1 match-related)").arg(NumEmailMatch);
    if (NumEmailOther > 0)
        email += QLatin1Char(' ') + QStringLiteral(" (%1 not match-related)").arg(NumEmailOther);
    lblEmailCount->setText(email);
    const QString website = ::Tournament ? ::Tournament->FWebsite : QString();
    // The anchor is needed to make the text clickable; its target is just a marker, since the
    // click handler chooses the page.
    lblWebsite->setText(QStringLiteral("<a href=\"ordersms\">%1</a>").arg(website.toHtmlEscaped()));
    // The order of the two tests matters: the buttons exclude each other, so when both kinds are
    // waiting the second one wins. When neither is, the present choice stays.
    if (NumEmailOther > 0)
        RadioButton1->setChecked(true);
    if (NumEmailMatch > 0)
        rbWebConfirmation->setChecked(true);
    UpdateWarnChoice();
}

void TfrmMessageWizard::UpdateWarnChoice()
{
    // Marking players as warned goes with sending without confirmation. Under the other choices
    // the box is cleared as well as disabled, because SendEmailMessage looks at its check mark and
    // not at whether it is enabled.
    chkWarn->setEnabled(RadioButton1->isChecked());
    if (!chkWarn->isEnabled())
        chkWarn->setChecked(false);
}

int TfrmMessageWizard::Page() const
{
    return pcWizard->currentIndex();
}

// Shows a page and sets titles and buttons to match. The number must be one of TWizardPage, as it
// indexes the titles without a check. The summary is worked out at this moment, so the sending
// must be finished before that page is set.
void TfrmMessageWizard::SetPage(int page)
{
    static const char* const titles[][2] = {
        {"Email", "Please select your settings for email messages."},
        {"Sending email messages", ""},
        {"SMS", "Please select your settings for SMS messages."},
        {"Sending SMS messages", ""},
        {"Messages", "Your messages have been sent."},
    };
    pcWizard->setCurrentIndex(page);
    lblTitle->setText(QLatin1String(titles[page][0]));
    lblSubTitle->setText(page == wpSummary ? SummaryText() : QLatin1String(titles[page][1]));
    btnNext->setText(page == wpSummary ? QStringLiteral("Close") : QStringLiteral("Next >"));
    if (page == wpSummary) {
        lblEmailSent->setText(QString::number(EmailSent));
        lblSMSSent->setText(QString::number(SMSSent));
        // One credit is counted per text message: 10 credits and 3 messages sent leave 7. The
        // result does not go below 0, and unknown credits show as a question mark.
        lblCreditsLeft->setText(SMSCredits < 0 ? QStringLiteral("?") : QString::number(qMax(0, SMSCredits - SMSSent)));
    }
    btnBack->setEnabled(false);
    // Cancel works on the two settings pages only: while a batch is being sent, and on the
    // summary, it is disabled.
    btnCancel->setEnabled(page == wpEmail || page == wpSMS);
}

// Handles one step per click, from the page now shown. A sending page is passed within the click
// on the settings page before it: it is shown, the sending runs, and the next page is set before
// the method returns.
void TfrmMessageWizard::NextClick()
{
    switch (Page()) {
    case wpEmail:
        if (EmailCount > 0) {
            const bool web = rbWebConfirmation->isChecked();
            if (web) {
                // Other e-mails do not stop the run as long as there are match-related ones: after
                // the warning those are sent, and the others stay unsent. With nothing
                // match-related there is nothing for the website to do.
                if (NumEmailOther > 0) {
                    ShowWarning(QStringLiteral("You can only send match-related emails through the website. Other "
                                               "emails will have to be sent using a SMTP-mailserver.\r\n\r\nYou "
                                               "currently have %1 email messages which are not match-related.")
                                    .arg(NumEmailOther));
                    if (NumEmailMatch == 0)
                        return;
                }
                // The website identifies the tournament by this code, so an unpublished tournament
                // is refused before anything is sent.
                if (WizardSetting("SiteCode").trimmed().isEmpty()) {
                    ShowError(QStringLiteral(
                        "You have selected the web confirmation, but your tournament has not been published yet."));
                    return;
                }
            }
            WriteSettingInteger(QStringLiteral("UseDirectorEmail"), rbEmailOptions->isChecked() ? 1 : 0);
            // Checked before the sending page is shown: that page has no Cancel, so a refused sender leaves the
            // user on the page where it is chosen.
            if (!CheckFromAddress())
                return;
            SetPage(wpSendingEmail);
            // The sending that follows keeps the event loop busy, so the progress page is drawn
            // now instead of at the next idle moment.
            repaint();
            if (web)
                SendWebMessages();
            else
                SendEmailMessages();
            // Shows what the run left over. With 5 match-related and 2 other e-mails, a complete
            // website run leaves EmailCount at 2; the wizard goes back to the e-mail page, now
            // with "No confirmation" selected, so the 2 can be sent directly.
            CountMessages();
            if (EmailCount > 0) {
                SetPage(wpEmail);
                return;
            }
        }
        // The SMS pages are skipped when no text message is waiting.
        SetPage(SMSCount == 0 ? wpSummary : wpSMS);
        break;
    case wpSendingEmail:
        SetPage(wpSMS);
        break;
    case wpSMS:
        // The summary follows even when SendSMSMessages stopped early; SummaryText then reports
        // what is still unsent.
        if (SMSCount > 0) {
            SetPage(wpSendingSMS);
            repaint();
            SendSMSMessages();
        }
        SetPage(wpSummary);
        break;
    case wpSendingSMS:
        SetPage(wpSummary);
        break;
    default:
        accept();
        break;
    }
}

// The choice on the SMTP page decides, also when that page is hidden because another method is
// set. The result may be empty.
QString TfrmMessageWizard::SenderAddress() const
{
    return rbEmailOrganizer->isChecked() ? WizardSetting("DirectorEmail") : Configuration().FromEmail;
}

bool TfrmMessageWizard::CheckFromAddress()
{
    // Only method 0, SMTP, needs an address from these settings; the other methods pass without
    // one.
    if (Configuration().EmailMethod != 0 || !SenderAddress().trimmed().isEmpty())
        return true;
    if (rbEmailOrganizer->isChecked())
        ShowError(QStringLiteral("The organizer's e-mail address is empty. Enter it in the tournament properties "
                                 "(\"Organizer E-mail\") or choose \"Program Options\" as the sender."));
    else
        ShowError(QStringLiteral("No valid from address has been found in the program options."));
    return false;
}

// Looks at the stored messages and not just at this run's counters, so messages that were passed
// over, such as those without a usable number or address, are reported as unsent. With 4 sent and
// 1 left the text says that not all were sent.
QString TfrmMessageWizard::SummaryText() const
{
    int unsent = 0;
    // Each comparison adds 1 for an unsent message and 0 for any other.
    if (::Tournament)
        for (const TTournamentMessage* message : *::Tournament->TournamentMessages)
            unsent += message->FStatus == mstNotSent;
    if (EmailSent + SMSSent == 0)
        return unsent > 0 ? QStringLiteral("No messages have been sent: %1 message(s) are still unsent.").arg(unsent)
                          : QStringLiteral("No messages have been sent.");
    if (unsent > 0)
        return QStringLiteral("Not all messages have been sent: %1 message(s) are still unsent.").arg(unsent);
    return QStringLiteral("Your messages have been sent.");
}

void TfrmMessageWizard::OpenWebsitePage(const QString& id)
{
    // The site's pages are asked for over TLS only.
    const QString website = ::Tournament ? ::Tournament->FWebsite : QString();
    // The tournament's website is expected without a scheme, as one is put in front of it here.
    OpenInBrowser(QUrl(QStringLiteral("https://") + website + QStringLiteral("/link/redirect.aspx?id=") + id));
}

// Sends the unsent e-mails one at a time in list order. A message that fails, or that has an
// invalid address, keeps its status, so the recount afterwards finds it again. The run ends at the
// end of the list, at the user's wish after a failure, or at the set maximum.
void TfrmMessageWizard::SendEmailMessages()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    pbEmail->SetMax(EmailCount);
    pbEmail->SetPosition(0);
    TScreenWaitCursor wait;
    bool failed = false;
    // The end is fixed before the loop, which goes by position and not by iterator because pending
    // events are processed between messages.
    const int last = t->TournamentMessages->Count() - 1;
    for (int i = 0; i <= last; ++i) {
        TTournamentMessage* message = t->TournamentMessages->GetItem(i);
        if (message->FMessageType != mtEmail)
            continue;
        if (message->FStatus == mstNotSent) {
            QString address;
            QString name;
            MessageAddress(*message, address, name);
            // Reported and skipped; the progress bar does not move for it.
            if (!IsValidEmailAddress(address)) {
                ShowError(QStringLiteral("%1 (%2) is not a valid email-address.").arg(address, name));
                continue;
            }
            if (SendEmailMessage(message)) {
                pbEmail->StepBy(1);
            } else {
                // The help page about mail settings opens at the first failure of a run only, not
                // once for each message that fails.
                if (!failed)
                    OpenWebsitePage(QStringLiteral("sslmail"));
                failed = true;
                // There is nothing to ask at the last entry of the list, as nothing follows it.
                if (i < last && !AskYesNo(QStringLiteral("Do you want to continue sending email messages?")))
                    break;
            }
            // Lets the window redraw the bar between two messages, since the loop does not return
            // to the event loop.
            ProcessMessages();
        }
        // EmailSent counts over the whole life of the wizard, so an earlier run counts towards the
        // maximum too. With a maximum of 2 and 5 e-mails waiting, the loop stops after the second
        // one and 3 remain unsent.
        if (EmailSent >= edtMaxEmails->value()) {
            ShowInformation(QStringLiteral("You have set the maximum number of emails to %1. This number has now been "
                                           "reached.")
                                .arg(edtMaxEmails->value()));
            break;
        }
    }
}

// Sends one message and, on success, records it at once, so that a later failure in the run cannot
// cause it to be sent again. On failure nothing about the message changes. The caller must have
// checked the address.
bool TfrmMessageWizard::SendEmailMessage(TTournamentMessage* message)
{
    SetMailLogHandler([this](const QString& line) { CloudMailerLog(line); });
    QString address;
    QString name;
    MessageAddress(*message, address, name);
    TStringList to;
    to.Add(address);
    const TStringList plain = MemoLines(message->FPlainText);
    TStringList html = MemoLines(message->FHTML);
    // Runs from the last line to the first, so that a deletion does not move the lines still to be
    // tested. The whole line goes, along with any markup around the tag.
    for (int i = html.Count() - 1; i >= 0; --i)
        if (html.Strings(i).contains(ConfirmationTag, Qt::CaseSensitive))
            html.Delete(i);
    const bool sent = SendMail(to, plain, message->FSubject, SenderAddress(), html);
    if (sent) {
        message->FStatus = mstSentEmail;
        message->FSent = Now();
        message->Save();
        ++EmailSent;
        // Done after a successful send only, so a player is not marked for a mail that did not go
        // out.
        if (chkWarn->isChecked())
            MarkMessagePlayerWarned(*message);
    }
    return sent;
}

// Hands all match-related e-mails to the website in a single request, which therefore succeeds or
// fails as a whole: after an error every message is still unsent and can be tried again. The
// answer may give messages a new code, and all of them then wait for the player's confirmation.
void TfrmMessageWizard::SendWebMessages()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    pbEmail->SetMax(EmailCount);
    pbEmail->SetPosition(0);
    TScreenWaitCursor wait;
    TXZJSync sync(QStringLiteral("SENDMESSAGES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), WizardSetting("SiteCode"));
    // Collected first, because the same messages are needed again after the answer to set their
    // status.
    QList<TTournamentMessage*> selected;
    for (TTournamentMessage* message : *t->TournamentMessages) {
        QString address;
        QString name;
        MessageAddress(*message, address, name);
        if (message->FMessageType == mtEmail && message->FEmailType == emailMatch && IsValidEmailAddress(address) &&
            message->FStatus == mstNotSent)
            selected << message;
    }
    // Without a suitable message no request is made.
    if (selected.isEmpty())
        return;
    const QString from = Configuration().FromEmail;
    for (TTournamentMessage* message : selected) {
        // The bar follows the filling of the request; the transfer itself comes after the loop.
        pbEmail->StepBy(1);
        QString address;
        QString name;
        MessageAddress(*message, address, name);
        QString body = message->HTMLBody();
        // Only the tag is cut out here, in any letter case; the rest of its line stays in the
        // body.
        body.remove(ConfirmationTag, Qt::CaseInsensitive);
        TXMLNode* record = sync.AddMessage(QString(), from, name, address);
        // The message's own identifier travels along so that the answer can be matched to it
        // below.
        sync.AddStringItem(record, QStringLiteral("ReferenceCode"), message->FGUID);
        if (message->FPlayer && !message->FPlayer->FUserCode.isEmpty())
            sync.AddStringItem(record, QStringLiteral("Recipient_UserCode"), message->FPlayer->FUserCode);
        sync.AddStringItem(record, QStringLiteral("Subject"), message->FSubject);
        sync.AddStringItem(record, QStringLiteral("Body"), body);
    }
    // Zero stands for success. Leaving here, before any status is set, is what keeps the messages
    // available for another attempt.
    if (sync.Synchronize() != 0) {
        ShowSyncError(sync);
        return;
    }
    if (TXMLNode* result = sync.ResultNode())
        for (TXMLNode* node : result->Nodes()) {
            // The lookup uses the identifier that was sent, so it has to come before that
            // identifier is replaced by the service's code.
            TTournamentMessage* message =
                t->TournamentMessages->FindGUID(sync.GetItemAsString(node, QStringLiteral("ReferenceCode")));
            const QString code = sync.GetItemAsString(node, QStringLiteral("MessageCode"));
            // Without a code of the service's the message keeps the reference the confirmations can name.
            if (message && !code.isEmpty()) {
                message->FGUID = code;
                message->Save();
            }
        }
    for (TTournamentMessage* message : selected) {
        // Applies to all messages of the request, also to those for which the answer held no new
        // code.
        message->FStatus = mstAwaitingConfirmation;
        message->FSent = Now();
        message->Save();
        ++EmailSent;
    }
}

// Asks the website whether text messages can be sent and stores the number of credits. True means
// an enabled account with at least one credit; in every other case the user has already been told
// why. After a failed request SMSCredits keeps its earlier value.
bool TfrmMessageWizard::GetSMSSubscription()
{
    TXZJSync sync(QStringLiteral("GETSMSSUBSCRIPTION"));
    AddSyncHeader(sync, true);
    if (sync.Synchronize() != 0) {
        ShowSyncError(sync);
        return false;
    }
    TXMLNode* result = sync.ResultNode();
    if (!sync.GetItemAsBoolean(result, QStringLiteral("Subscription"))) {
        ShowError(
            QStringLiteral("Your SMS account has been disabled. Please contact %1.").arg(QLatin1String(kSMSHelpdesk)));
        return false;
    }
    SMSCredits = sync.GetItemAsInteger(result, QStringLiteral("Credits"));
    // The number is stored before this test, so an account without credits shows 0 in the summary
    // and not a question mark.
    if (SMSCredits > 0)
        return true;
    ShowError(QStringLiteral("You have no SMS credits. Please visit our website to purchase more SMS credits."));
    return false;
}

// Collects the messages that can be sent, settles what to do with long ones, takes as many as the
// credits allow and sends them in one request. Messages left out on the way stay unsent and are
// counted by SummaryText.
void TfrmMessageWizard::SendSMSMessages()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    pbSMS->SetMax(SMSCount);
    pbSMS->SetPosition(0);
    // Comes first, as the selection below is limited by the credits it fetches.
    if (!GetSMSSubscription())
        return;
    TScreenWaitCursor wait;
    QList<TTournamentMessage*> candidates;
    QStringList tooLong;
    for (TTournamentMessage* message : *t->TournamentMessages)
        if (message->FMessageType == mtSMS && !InternationalMobile(*message).isEmpty() &&
            !message->FPlainText.trimmed().isEmpty() && message->FStatus == mstNotSent) {
            candidates << message;
            // The player can be used without a test here, because a message without one has no
            // mobile number and did not become a candidate.
            if (SMSText(*message).size() > kSMSLength)
                tooLong << QStringLiteral("%1 (%2 characters)")
                               .arg(message->FPlayer->FLName())
                               .arg(SMSText(*message).size());
        }
    // A text message carries 160 characters: a longer one is sent cut only when the organiser says so.
    const bool cut =
        tooLong.isEmpty() ||
        AskYesNo(
            QStringLiteral("These SMS messages are longer than 160 characters:\r\n\r\n%1\r\n\r\nDo you want to send "
                           "them cut to their first 160 characters? Otherwise they are not sent.")
                .arg(tooLong.join(QStringLiteral("\r\n"))));
    TXZJSync sync(QStringLiteral("SENDSMSMESSAGES"));
    AddSyncHeader(sync, true);
    QList<TTournamentMessage*> taken;
    for (TTournamentMessage* message : candidates) {
        const QString text = SMSText(*message);
        // Tested before the credits, so a long message that is not to be cut uses no credit and
        // does not set off the warning.
        if (text.size() > kSMSLength && !cut)
            continue;
        // With 3 credits and 5 messages, three are taken; the fourth finds the number taken equal
        // to the credits, and the loop ends with a warning.
        if (taken.size() >= SMSCredits) {
            ShowWarning(QStringLiteral("You did not have enough credits to send all your messages."));
            break;
        }
        taken << message;
        pbSMS->StepBy(1);
        // A shorter text passes unchanged; one of 175 characters loses its last 15.
        sync.AddSMSMessage(QStringLiteral("tournament"), text.left(kSMSLength), InternationalMobile(*message));
    }
    // On failure no message has been touched yet, so all of them are still unsent.
    if (sync.Synchronize() != 0) {
        ShowError(QStringLiteral(
            "Could not connect to the webserver. Please check your internet connection and firewall settings."));
        ShowSyncError(sync);
        return;
    }
    // Only the messages that were in the request are marked; the rest of the candidates keep their
    // status.
    for (TTournamentMessage* message : taken) {
        message->FStatus = mstSentSMS;
        message->FSent = Now();
        message->Save();
        ++SMSSent;
        if (chkWarnSMS->isChecked())
            MarkMessagePlayerWarned(*message);
    }
}

// Replaces credentials in a log line with asterisks and keeps the words around them, so the log
// still shows which step took place. The patterns are built once, at the first call.
QString TfrmMessageWizard::BlankMailLogSecrets(const QString& line)
{
    // Takes everything up to the end of the line, so a header such as "Authorization: Bearer abc"
    // becomes "Authorization: *****".
    static const QRegularExpression authorization(QStringLiteral(R"((authorization\s*[:=]\s*)[^\r\n]*)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    // Catches a bearer token outside such a header; it ends at white space, a quote, a comma or a
    // semicolon.
    static const QRegularExpression bearer(QStringLiteral(R"((bearer\s+)[^\s"',;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Covers names followed by a colon or an equals sign, with or without quotes, so both JSON and
    // form data match. The value ends at the next separator: "code=abc&scope=mail" becomes
    // "code=*****&scope=mail".
    static const QRegularExpression named(
        QStringLiteral(
            R"re(((?:access_token|refresh_token|id_token|client_secret|code|password|token)"?\s*[:=]\s*"?)[^"&\s,;}]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = line;
    text.replace(authorization, QStringLiteral("\\1*****"));
    text.replace(bearer, QStringLiteral("\\1*****"));
    text.replace(named, QStringLiteral("\\1*****"));
    return text;
}

void TfrmMessageWizard::CloudMailerLog(const QString& message)
{
    // Blanked before it is kept, so CloudLog does not hold the line as it arrived, and CopyMailLog
    // can copy the list as it stands.
    CloudLog << BlankMailLogSecrets(message);
}

void TfrmMessageWizard::CopyMailLog()
{
    QGuiApplication::clipboard()->setText(CloudLog.join(QStringLiteral("\r\n")));
    ShowInformation(QStringLiteral("The mail log has been copied to your clipboard"));
}
