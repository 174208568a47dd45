/*
 * Builds the modal "Tournament Online" dialog, where an organiser sets what the online service
 * shows and accepts for the open tournament and starts the publication. The constructor creates
 * the widgets, fills the lists, narrows them to the organisation, edition and sport, and then
 * shows the settings; the order matters because later steps work on what earlier ones made. The
 * payment provider drives the currency list and account fields, the online entry choice drives the
 * entry fields. Publication and Stripe exchanges run through launchers looked up by name. Day and
 * event rows hold plain pointers into the global Tournament, which must outlive them.
 */
#include "online/ui/Publish.h"

#include "database/DatamodSettings.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ui/PublicationRun.h"
#include "online/ui/SelectStructure.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Counted in QString units (UTF-16), so a character outside the basic plane, such as an emoji,
// takes two of the 1000.
constexpr int kMaxDescription = 1000;
// Limits the text in the field only. FactsheetBrowseClick writes the full path to the setting, and
// that setting is what the upload reads.
constexpr int kMaxFactsheetName = 50;
// The service tells uploaded files apart by number: the backup goes as 1, the draws as 2 and the
// order of play as 4, so 3 must stay reserved for the factsheet.
constexpr int kFactsheetFileType = 3;
const char* const kInfoHost = "www.brackora.com";

bool In(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

QLabel* Caption(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QDateEdit* DateField(const char* name, QWidget* parent)
{
    auto* edit = Named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return edit;
}

QLineEdit* TimeField(const char* name, QWidget* parent)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMaximumWidth(60);
    return edit;
}

// The width follows the contents, because several of these lists are filled only after they are
// made and the currency list is filled again on each change of provider.
QComboBox* List(const char* name, QWidget* parent)
{
    auto* combo = Named(new QComboBox(parent), name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

// The entry whose attached number is the value; -1 when none has it.
int IndexOfObject(const QComboBox* combo, double value)
{
    // Comparing as double serves both the small whole numbers and the day values of cbFreeUntil;
    // both are exact in a double, so == is enough. An entry without attached data reads as 0 and
    // would match 0. With duplicates the first one wins.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toDouble() == value)
            return i;
    return -1;
}

// An empty selection gives 0, the same as an entry that carries 0, such as provider "None". Where
// 0 is a real choice, as in the currency list, the caller has to test the index itself, as
// FillCurrencies does.
int SelectedObject(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QString TimeText(TDateTime time)
{
    return TimeToHHNN(time);
}
} // namespace

// ApplyVariations has to come before FillDisplayOptions, which reads the ShowOnline flags it sets,
// and after BuildPages, whose widgets it hides. ShowSettings comes last, when the lists it works
// with have their entries.
TfrmPublish::TfrmPublish(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPublish"));
    setWindowTitle(QStringLiteral("Tournament Online"));
    setModal(true);
    BuildPages();
    pcPublish->setCurrentIndex(0);
    // Starts off; Ctrl+Alt+Shift+F5 in keyPressEvent turns it on.
    SavePublish = false;
    ShowDays();
    ShowOnlineEvents();
    BuildLists();
    FillProviders();
    // No provider is applied yet, so 0 asks for the full currency list. ApplyProviderRules fills
    // it again for the chosen provider.
    FillCurrencies(0);
    ApplyVariations();
    FillDisplayOptions();
    ShowSettings();
}

TfrmPublish::~TfrmPublish() = default;

// Without an open tournament the answer is 0, which matches none of the organisation numbers
// tested in this dialog, so the general rules apply.
int TfrmPublish::Organization() const
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// The number attached to the entry, not its position: the position of Stripe differs per
// organisation, but its number is 17 in each list.
int TfrmPublish::ProviderNumber() const
{
    return SelectedObject(cbOnlinePaymentMethod);
}

// Creates the widgets and connects their signals, but leaves the combo boxes empty for BuildLists,
// FillProviders and FillCurrencies. Widgets that do not suit the organisation are created too and
// hidden afterwards, so the other methods can use the pointers without testing them.
void TfrmPublish::BuildPages()
{
    auto* layout = new QVBoxLayout(this);
    // The header band of the system archive; without it the dialog simply starts with its pages.
    imgHeader = Named(new QLabel(this), "imgHeader");
    QImage header;
    LoadGraphicFromArchive(header, QStringLiteral("images\\header_publish.bmp"));
    if (!header.isNull()) {
        imgHeader->setPixmap(QPixmap::fromImage(header));
        imgHeader->setFixedHeight(header.height());
        // The band fades into white: a narrower dialog shows its left part.
        imgHeader->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        imgHeader->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    imgHeader->setVisible(!header.isNull());
    layout->addWidget(imgHeader);
    pcPublish = Named(new QTabWidget(this), "pcPublish");
    layout->addWidget(pcPublish);
    // Only the order of these calls fixes the order of the tabs. The other methods find a page
    // through indexOf, so a page can be moved or added without renumbering anything.
    const auto page = [this](const char* name, const QString& caption) {
        auto* widget = Named(new QWidget(pcPublish), name);
        pcPublish->addTab(widget, caption);
        return widget;
    };
    tsGeneral = page("tsGeneral", QStringLiteral("General"));
    tsOnlineEntry = page("tsOnlineEntry", QStringLiteral("Online Entry"));
    tsOnlineResults = page("tsOnlineResults", QStringLiteral("Online Results"));
    tsEvents = page("tsEvents", QStringLiteral("Events"));
    tsRegulations = page("tsRegulations", QStringLiteral("Regulations"));
    tsAvailability = page("tsAvailability", QStringLiteral("Availability"));
    tsPayments = page("tsPayments", QStringLiteral("Payments"));
    tsFactsheet = page("tsFactsheet", QStringLiteral("Factsheet"));

    // General
    auto* general = new QFormLayout(tsGeneral);
    cbScheduledMatches = List("cbScheduledMatches", tsGeneral);
    general->addRow(QStringLiteral("Show scheduled matches:"), cbScheduledMatches);
    memDescription = Named(new QPlainTextEdit(tsGeneral), "memDescription");
    connect(memDescription, &QPlainTextEdit::textChanged, this, [this] {
        // The service keeps at most this much of the message.
        const QString text = memDescription->toPlainText();
        // Setting the text fires textChanged again from inside this handler. The second pass sees
        // exactly 1000 units, fails the test and ends there; with >= instead of > it would never
        // stop.
        if (text.size() > kMaxDescription)
            memDescription->setPlainText(text.left(kMaxDescription));
    });
    general->addRow(QStringLiteral("Message:"), memDescription);
    chkAutoUpload = Named(new QCheckBox(QStringLiteral("Auto Upload Results"), tsGeneral), "chkAutoUpload");
    general->addRow(chkAutoUpload);
    lvDisplayOptions = Named(new QListWidget(tsGeneral), "lvDisplayOptions");
    general->addRow(lvDisplayOptions);
    lvTasks = Named(new QTreeWidget(tsGeneral), "lvTasks");
    lvTasks->setHeaderLabels({QStringLiteral("Task"), QStringLiteral("Status")});
    lvTasks->setRootIsDecorated(false);
    lvTasks->setSelectionMode(QAbstractItemView::NoSelection);
    lvTasks->setColumnWidth(0, 260);
    general->addRow(lvTasks);

    // Online Entry
    auto* entry = new QFormLayout(tsOnlineEntry);
    lblOnlineEntry = Caption(QStringLiteral("Online Entry:"), "lblOnlineEntry", tsOnlineEntry);
    cbOnlineEntry = List("cbOnlineEntry", tsOnlineEntry);
    entry->addRow(lblOnlineEntry, cbOnlineEntry);
    // The caption, date and time arrive as references to the member pointers, so one lambda can
    // fill in three members per row. The members have no usable value before their call here.
    const auto moment = [this, entry](QLabel*& caption, const QString& text, const char* labelName, QDateEdit*& date,
                                      const char* dateName, QLineEdit*& time, const char* timeName) {
        caption = Caption(text, labelName, tsOnlineEntry);
        date = DateField(dateName, tsOnlineEntry);
        time = TimeField(timeName, tsOnlineEntry);
        auto* row = new QHBoxLayout;
        row->addWidget(date);
        row->addWidget(new QLabel(QStringLiteral("Time:"), tsOnlineEntry));
        row->addWidget(time);
        row->addStretch();
        entry->addRow(caption, row);
    };
    moment(lblStartEntry, QStringLiteral("Start entry date:"), "lblStartEntry", edtStartEntry, "edtStartEntry",
           edtStartEntryTime, "edtStartEntryTime");
    moment(lblFinalEntry, QStringLiteral("Final entry date:"), "lblFinalEntry", edtFinalEntry, "edtFinalEntry",
           edtFinalEntryTime, "edtFinalEntryTime");
    moment(lblWithdrawal, QStringLiteral("Withdrawal date:"), "lblWithdrawal", edtWithdrawal, "edtWithdrawal",
           edtWithdrawalTime, "edtWithdrawalTime");
    // Same pattern as the moments above: the members are passed by reference and set here. The
    // numbers offered come later, from BuildLists.
    const auto maximum = [this, entry](QLabel*& caption, const QString& text, const char* labelName, QComboBox*& list,
                                       const char* listName) {
        caption = Caption(text, labelName, tsOnlineEntry);
        list = List(listName, tsOnlineEntry);
        entry->addRow(caption, list);
    };
    maximum(lblMaxEntries, QStringLiteral("Max total events per player:"), "lblMaxEntries", cbMaxEntries,
            "cbMaxEntries");
    maximum(lblMaxSingles, QStringLiteral("Max singles per player:"), "lblMaxSingles", cbMaxSingles, "cbMaxSingles");
    maximum(lblMaxDoubles, QStringLiteral("Max doubles per player:"), "lblMaxDoubles", cbMaxDoubles, "cbMaxDoubles");
    maximum(lblMaxMixed, QStringLiteral("Max mixed per player:"), "lblMaxMixed", cbMaxMixed, "cbMaxMixed");
    const auto check = [this, entry](const QString& text, const char* name) {
        auto* box = Named(new QCheckBox(text, tsOnlineEntry), name);
        entry->addRow(box);
        return box;
    };
    chkMemberID = check(QStringLiteral("Member ID required"), "chkMemberID");
    chkShowExtras = check(QStringLiteral("Show extra items on entry form"), "chkShowExtras");
    chkPreviousWeek = check(QStringLiteral("Ask if player plays tournament in previous week"), "chkPreviousWeek");
    chkOneAgeGroup = check(QStringLiteral("Enter only 1 age group"), "chkOneAgeGroup");
    chkPartnerRequired = check(QStringLiteral("Doubles partner required"), "chkPartnerRequired");
    chkShowRemarks = check(QStringLiteral("Show remarks"), "chkShowRemarks");
    btnStructure = Named(new QPushButton(QStringLiteral("Structure"), tsOnlineEntry), "btnStructure");
    // Nothing chosen there changes anything yet, so nothing shows the button.
    btnStructure->setVisible(false);
    entry->addRow(btnStructure);
    connect(btnStructure, &QPushButton::clicked, this, [this] {
        TfrmSelectStructure structure(this);
        structure.exec();
    });
    // QComboBox emits activated only when the user picks an entry, not when code sets the index.
    // Code that selects an entry itself must therefore call ApplyOnlineEntryRules as well.
    connect(cbOnlineEntry, &QComboBox::activated, this, [this] { ApplyOnlineEntryRules(); });

    // Online Results
    auto* results = new QFormLayout(tsOnlineResults);
    cbOnlineResults = List("cbOnlineResults", tsOnlineResults);
    results->addRow(QStringLiteral("Online Results:"), cbOnlineResults);
    edtOnlineResultsPassword = Named(new QLineEdit(tsOnlineResults), "edtOnlineResultsPassword");
    // The service needs the password itself, so the file keeps it; the screen does not show it.
    edtOnlineResultsPassword->setEchoMode(QLineEdit::Password);
    results->addRow(QStringLiteral("Password:"), edtOnlineResultsPassword);
    // The target "info" is no address. The label does not open links by itself, so the click
    // arrives as linkActivated and InfoOnlineResultsClick builds the real one.
    lblInfoOnlineResults = Caption(QStringLiteral("<a href=\"info\">Click here for more information</a>"),
                                   "lblInfoOnlineResults", tsOnlineResults);
    connect(lblInfoOnlineResults, &QLabel::linkActivated, this, [this] { InfoOnlineResultsClick(); });
    results->addRow(lblInfoOnlineResults);

    // Events
    auto* events = new QVBoxLayout(tsEvents);
    lvEvents = Named(new QTreeWidget(tsEvents), "lvEvents");
    lvEvents->setHeaderLabels({QStringLiteral("Event")});
    lvEvents->setRootIsDecorated(false);
    events->addWidget(lvEvents);

    // Regulations
    auto* regulations = new QVBoxLayout(tsRegulations);
    memRegulations = Named(new QPlainTextEdit(tsRegulations), "memRegulations");
    regulations->addWidget(memRegulations);
    btnLoadText = Named(new QPushButton(QStringLiteral("Load Text"), tsRegulations), "btnLoadText");
    regulations->addWidget(btnLoadText, 0, Qt::AlignLeft);
    // The dialog is the context object of this connection, as of the others here, so Qt drops the
    // connection when the dialog is destroyed and the lambda cannot run on a dead this.
    connect(btnLoadText, &QPushButton::clicked, this, [this] { LoadTextClick(); });

    // Availability
    auto* availability = new QFormLayout(tsAvailability);
    cbMaxDaysNotAvailable = List("cbMaxDaysNotAvailable", tsAvailability);
    availability->addRow(QStringLiteral("Max days not available:"), cbMaxDaysNotAvailable);
    lblWorkingTimes = Caption(QStringLiteral("Working times until:"), "lblWorkingTimes", tsAvailability);
    cbWorkingTimes = List("cbWorkingTimes", tsAvailability);
    availability->addRow(lblWorkingTimes, cbWorkingTimes);
    cbFreeUntil = List("cbFreeUntil", tsAvailability);
    availability->addRow(QStringLiteral("Dont count until:"), cbFreeUntil);
    lvDay = Named(new QTreeWidget(tsAvailability), "lvDay");
    lvDay->setHeaderLabels({QStringLiteral("Day"), QStringLiteral("Availability"), QStringLiteral("Start"),
                            QStringLiteral("End")});
    lvDay->setRootIsDecorated(false);
    availability->addRow(lvDay);
    connect(lvDay, &QTreeWidget::itemDoubleClicked, this, [this] { DayDoubleClick(); });

    // Payments
    auto* payments = new QFormLayout(tsPayments);
    cbOnlinePaymentMethod = List("cbOnlinePaymentMethod", tsPayments);
    payments->addRow(QStringLiteral("Online Payments Method:"), cbOnlinePaymentMethod);
    cbCurrency = List("cbCurrency", tsPayments);
    payments->addRow(QStringLiteral("Currency:"), cbCurrency);
    const auto field = [this, payments](QLabel*& caption, const QString& text, const char* labelName, QLineEdit*& edit,
                                        const char* editName) {
        caption = Caption(text, labelName, tsPayments);
        edit = Named(new QLineEdit(tsPayments), editName);
        payments->addRow(caption, edit);
    };
    field(lblPaypalEmail, QStringLiteral("Paypal Email Account:"), "lblPaypalEmail", edtPaypalEmail, "edtPaypalEmail");
    field(lblPaypalCertificate, QStringLiteral("Paypal Certificate Code:"), "lblPaypalCertificate",
          edtPaypalCertificate, "edtPaypalCertificate");
    // The provider's key goes to the service with the publication; the screen does not show it.
    edtPaypalCertificate->setEchoMode(QLineEdit::Password);
    field(lblDescriptor, QStringLiteral("CC Descriptor:"), "lblDescriptor", edtDescriptor, "edtDescriptor");
    lblSEPAIncasso = Caption(QStringLiteral("SEPA-Incasso:"), "lblSEPAIncasso", tsPayments);
    cbSEPAIncasso = List("cbSEPAIncasso", tsPayments);
    payments->addRow(lblSEPAIncasso, cbSEPAIncasso);
    field(lblStripeAccountName, QStringLiteral("Stripe Account Name:"), "lblStripeAccountName", edtStripeAccountName,
          "edtStripeAccountName");
    field(lblStripeAccount, QStringLiteral("Stripe Account ID:"), "lblStripeAccount", edtStripeAccount,
          "edtStripeAccount");
    chkEarlyBird = Named(new QCheckBox(QStringLiteral("Use early bird discount"), tsPayments), "chkEarlyBird");
    payments->addRow(chkEarlyBird);
    lblEarlyBirdDate = Caption(QStringLiteral("Early bird discount until:"), "lblEarlyBirdDate", tsPayments);
    edtEarlyBirdDate = DateField("edtEarlyBirdDate", tsPayments);
    payments->addRow(lblEarlyBirdDate, edtEarlyBirdDate);
    lblEarlyBirdAmount = Caption(QStringLiteral("Early bird amount:"), "lblEarlyBirdAmount", tsPayments);
    edtEarlyBirdAmount = Named(new QLineEdit(tsPayments), "edtEarlyBirdAmount");
    payments->addRow(lblEarlyBirdAmount, edtEarlyBirdAmount);
    // Starts empty; ApplyProviderRules writes the text for the chosen provider, and only a text
    // holding the link phrase gives linkActivated something to report.
    lblInfo = Caption(QString(), "lblInfo", tsPayments);
    lblInfo->setWordWrap(true);
    lblInfo->setCursor(Qt::PointingHandCursor);
    connect(lblInfo, &QLabel::linkActivated, this, [this] { InfoClick(); });
    payments->addRow(lblInfo);
    auto* stripe = new QHBoxLayout;
    btnStripeStatus = Named(new QPushButton(QStringLiteral("Check Status"), tsPayments), "btnStripeStatus");
    btnStripeLink = Named(new QPushButton(QStringLiteral("Link Stripe"), tsPayments), "btnStripeLink");
    stripe->addWidget(btnStripeStatus);
    stripe->addWidget(btnStripeLink);
    stripe->addStretch();
    payments->addRow(stripe);
    // Both buttons share one method and differ only in the launcher name. ApplyVariations shows
    // them for one organisation and enables each only if its launcher is registered.
    connect(btnStripeStatus, &QPushButton::clicked, this, [this] { RunStripeAction(StripeStatusName()); });
    connect(btnStripeLink, &QPushButton::clicked, this, [this] { RunStripeAction(StripeLinkName()); });
    // As with online entry, only a choice by the user arrives here. A provider selected by code
    // needs its own call of ApplyProviderRules, or the account fields and currencies stay those of
    // the previous one.
    connect(cbOnlinePaymentMethod, &QComboBox::activated, this, [this] { ApplyProviderRules(); });
    // Unlike activated, toggled also fires when code changes the box, but only when its state
    // really changes.
    connect(chkEarlyBird, &QCheckBox::toggled, this, [this](bool on) {
        edtEarlyBirdDate->setEnabled(on);
        edtEarlyBirdAmount->setEnabled(on);
    });

    // Factsheet
    auto* factsheet = new QHBoxLayout;
    auto* factsheetPage = new QVBoxLayout(tsFactsheet);
    edtFactsheet = Named(new QLineEdit(tsFactsheet), "edtFactsheet");
    edtFactsheet->setMaxLength(kMaxFactsheetName);
    // The path can only come from the browse button, so the text in the field and the stored
    // setting are written together.
    edtFactsheet->setReadOnly(true);
    btnFactsheetBrowse = Named(new QPushButton(QStringLiteral("..."), tsFactsheet), "btnFactsheetBrowse");
    btnUpload = Named(new QPushButton(QStringLiteral("Upload"), tsFactsheet), "btnUpload");
    factsheet->addWidget(new QLabel(QStringLiteral("Factsheet:"), tsFactsheet));
    factsheet->addWidget(edtFactsheet);
    factsheet->addWidget(btnFactsheetBrowse);
    factsheetPage->addLayout(factsheet);
    factsheetPage->addWidget(btnUpload, 0, Qt::AlignLeft);
    factsheetPage->addStretch();
    connect(btnFactsheetBrowse, &QPushButton::clicked, this, [this] { FactsheetBrowseClick(); });
    connect(btnUpload, &QPushButton::clicked, this, [this] { UploadFactsheet(); });

    // Below the pages
    auto* buttons = new QHBoxLayout;
    btnPDF = Named(new QPushButton(QStringLiteral("PDF"), this), "btnPDF");
    // Shown by Ctrl+Alt+Shift+F5 in keyPressEvent.
    btnPDF->setVisible(false);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press this one. For Publish below the same line keeps Enter from starting a
    // publication.
    btnPDF->setAutoDefault(false);
    buttons->addWidget(btnPDF);
    buttons->addStretch();
    btnPublish = Named(new QPushButton(QStringLiteral("Publish"), this), "btnPublish");
    // Tested once, while the dialog is built: a run registered later does not enable the button of
    // a dialog that is already open.
    btnPublish->setEnabled(Launchers().Has(PublicationRunName()));
    btnClose = Named(new QPushButton(QStringLiteral("Close"), this), "btnClose");
    btnClose->setAutoDefault(false);
    btnPublish->setAutoDefault(false);
    buttons->addWidget(btnPublish);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseClick(); });
    connect(btnPublish, &QPushButton::clicked, this, [this] { PublishClick(); });
    // Passing true writes the order-of-play PDFs as well; the key combination with P passes false
    // and gets the draws only.
    connect(btnPDF, &QPushButton::clicked, this, [this] { SavePublishedPDFsLocally(*this, true); });
}

// Fills the lists whose entries depend on the tournament's days and the edition, not on the
// organisation. Most entries carry the value they stand for as item data, so a selection can be
// found by value with IndexOfObject. Without a tournament the day lists keep only their fixed
// entries.
void TfrmPublish::BuildLists()
{
    const TTournament* t = ::Tournament;
    const auto days = [t] {
        QList<TTournamentDay*> list;
        if (t)
            for (TTournamentDay* day : *t->TournamentDays)
                list << day;
        return list;
    }();

    // These entries carry no data, so their position is their meaning: 0 is all, 1 is none, and
    // the day with index i sits at i + 2. With three days, index 4 means until the last day. An
    // extra entry at the front would shift every stored position.
    cbScheduledMatches->clear();
    cbScheduledMatches->addItem(QStringLiteral("All"));
    cbScheduledMatches->addItem(QStringLiteral("None"));
    for (const TTournamentDay* day : days)
        cbScheduledMatches->addItem(QStringLiteral("Until ") + DateToShortDayText(day->FDate));

    cbMaxDaysNotAvailable->clear();
    // "All" carries 0, meaning no maximum, and the numbers run up to the count of tournament days;
    // a four-day tournament offers All and 1 to 4.
    cbMaxDaysNotAvailable->addItem(QStringLiteral("All"), 0);
    for (int i = 1; i <= days.size(); ++i)
        cbMaxDaysNotAvailable->addItem(QString::number(i), i);

    cbWorkingTimes->clear();
    cbWorkingTimes->addItem(QString(), 0);
    // Minutes since midnight, from 900 (15:00) to 1170 (19:30) in steps of 30, which gives ten
    // times after the blank entry. For example 930 gives 930 / 60 = 15 and 930 % 60 = 30, shown as
    // "15:30"; the padding to two digits turns a remainder of 0 into "00".
    for (int minutes = 15 * 60; minutes <= 19 * 60 + 30; minutes += 30)
        cbWorkingTimes->addItem(QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0')),
                                minutes);

    cbOnlineEntry->clear();
    cbOnlineEntry->addItem(QStringLiteral("Off"), 0);
    // "Individual" and "On" both carry 1, so the value means the same in both forms of the list.
    // "Off" must stay first, because ApplyOnlineEntryRules takes an index above 0 as on.
    if (UseGroupEntries) {
        cbOnlineEntry->addItem(QStringLiteral("Individual"), 1);
        cbOnlineEntry->addItem(QStringLiteral("Group"), 2);
    } else {
        cbOnlineEntry->addItem(QStringLiteral("On"), 1);
    }
    cbOnlineResults->clear();
    cbOnlineResults->addItem(QStringLiteral("Off"), 0);
    cbOnlineResults->addItem(QStringLiteral("On"), 1);

    // The total starts at 1 while the maxima per kind below start at 0, so one kind can be closed
    // to a player but not all entries together.
    cbMaxEntries->clear();
    for (int i = 1; i <= 12; ++i)
        cbMaxEntries->addItem(QString::number(i), i);
    for (QComboBox* list : {cbMaxSingles, cbMaxDoubles, cbMaxMixed}) {
        list->clear();
        for (int i = 0; i <= 12; ++i)
            list->addItem(QString::number(i), i);
    }

    cbFreeUntil->clear();
    cbFreeUntil->addItem(QStringLiteral("None"), 0.0);
    // The attached number is the date without its time, held as a double, so a lookup by date has
    // to drop the time first. "None" carries 0.0.
    for (const TTournamentDay* day : days)
        cbFreeUntil->addItem(QStringLiteral("Until ") + DateToShortDayText(day->FDate), double(DateOf(day->FDate)));

    cbSEPAIncasso->clear();
    cbSEPAIncasso->addItem(QStringLiteral("None"), 0);
    cbSEPAIncasso->addItem(QStringLiteral("Required"), 1);
}

// Offers the payment providers by organisation and edition. The numbers are what ProviderNumber
// returns and what ApplyProviderRules, FillCurrencies and InfoClick test, so a new provider needs
// its number considered there too. The captions are only for the screen.
void TfrmPublish::FillProviders()
{
    const int org = Organization();
    cbOnlinePaymentMethod->clear();
    const auto add = [this](int number, const char* caption) {
        cbOnlinePaymentMethod->addItem(QString::fromLatin1(caption), number);
    };
    // Here "None" is left out. The first item added to an empty combo box becomes current, so
    // Stripe is chosen at once, and ApplyVariations disables the list.
    if (org == KOrganizationTennisAustralia) {
        add(17, "Stripe");
        return;
    }
    add(0, "None");
    // Stripe is offered here whatever UseStripe says, and the return keeps the general providers
    // below out of the list.
    if (org == KOrganizationLTA) {
        add(17, "Stripe");
        return;
    }
    // Paypal is the general choice; the two organisations excluded here get other providers from
    // the lines below, where UseStripe and UseIdeal are tested apart from the organisation.
    if (org != KOrganizationKNLTB && org != 99)
        add(2, "Paypal");
    if (UseStripe)
        add(17, "Stripe");
    if (org == 26)
        add(4, "NuPay");
    if (org == 99)
        add(18, "PayEx");
    if (org == 69)
        add(13, "GMO");
    if (org == 84)
        add(14, "MTC");
    if (org == 106)
        add(19, "CyberSource");
    if (org == 64)
        add(20, "Paytrail");
    if (org == 96)
        add(21, "MakeCommerce");
    if (org == 98)
        add(22, "Quickpay");
    if (org == 108)
        add(23, "PayDollar");
    if (UseIdeal)
        add(5, "iDEAL");
}

// Refills the list for a provider and keeps the chosen currency if the new list still has it. If
// not, the first code in the alphabet is selected. With number 5 chosen, changing to provider 19
// leaves only 2 and 29, so one of those is selected; changing back brings 5 into the list again
// but not back as the choice.
void TfrmPublish::FillCurrencies(int provider)
{
    // Read before the list is cleared. -1 stands for nothing chosen, because 0 is a real currency
    // number here; no entry carries -1, so the lookup below fails and the first entry is taken.
    const int chosen = cbCurrency->currentIndex() >= 0 ? cbCurrency->currentData().toInt() : -1;
    QList<int> numbers;
    if (provider == 19)
        numbers = {2, 29};
    else
        for (int i = 0; i <= 32; ++i)
            numbers << i;
    QList<QPair<QString, int>> entries;
    for (int number : numbers)
        entries.append({CurrencyCode(number), number});
    // Sorted by the code the user reads, not by number, so the position in the list says nothing
    // about the number; use the item data.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    cbCurrency->clear();
    for (const auto& [code, number] : entries)
        cbCurrency->addItem(code, number);
    const int keep = IndexOfObject(cbCurrency, chosen);
    cbCurrency->setCurrentIndex(keep >= 0 ? keep : 0);
}

// Lists only the options offered by the flags from ApplyVariations. Each item carries its own
// number because rows shift when an option is left out: without Show State and Show Club, the row
// after Show Flags holds at the earliest number 4.
void TfrmPublish::FillDisplayOptions()
{
    lvDisplayOptions->clear();
    const auto add = [this](bool offered, const QString& caption, int number) {
        if (!offered)
            return;
        auto* item = new QListWidgetItem(caption, lvDisplayOptions);
        item->setData(Qt::UserRole, number);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Needed even though unchecked is the natural start: Qt draws a check box only for an item
        // that has a check state.
        item->setCheckState(Qt::Unchecked);
    };
    add(ShowOnlineFlags, "Show Flags", 1);
    add(ShowOnlineState, "Show State", 2);
    add(ShowOnlineClub, "Show Club", 3);
    add(ShowOnlineRanking, "Show Ranking", 4);
    add(ShowOnlineRating, "Show Rating", 5);
    add(ShowOnlineLevel, QStringLiteral("Show ") + SportLevelCaption(QStringLiteral("Level")), 6);
    add(ShowOnlineReferee, "Show Referee", 7);
    // Number 9 stands above number 8 on the screen, so neither the row nor the order of the calls
    // may be used to derive the number.
    add(ShowFirstMatchTimes, "Only display first match times", 9);
    add(ShowHidePlayers, "Hide players before tournament", 8);
}

// Rebuilds the rows from the tournament's days, at the start and again after a day was edited. The
// selection is remembered by the text of the day, since clear() deletes the old items and any
// pointer to them is dead afterwards.
void TfrmPublish::ShowDays()
{
    const QString current = lvDay->currentItem() ? lvDay->currentItem()->text(0) : QString();
    lvDay->clear();
    if (!::Tournament)
        return;
    for (TTournamentDay* day : *::Tournament->TournamentDays) {
        auto* item = new QTreeWidgetItem(lvDay);
        item->setText(0, DateToShortDayText(day->FDate));
        item->setText(1, day->FAllowAvailability ? QStringLiteral("Yes") : QStringLiteral("No"));
        // The times are filled only for a day with availability; for the others both columns stay
        // blank, even if the day holds times.
        if (day->FAllowAvailability) {
            item->setText(2, TimeText(day->FStartAvailability));
            item->setText(3, TimeText(day->FEndAvailability));
        }
        // The row does not own the day. DayDoubleClick takes this pointer back out with the same
        // void* type, so both casts must change together.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(day)));
        if (item->text(0) == current)
            lvDay->setCurrentItem(item);
    }
}

void TfrmPublish::ShowOnlineEvents()
{
    lvEvents->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        // An event with a parent is skipped, so only top-level events get a row with a check box.
        if (event->FParentEvent)
            continue;
        auto* item = new QTreeWidgetItem(lvEvents);
        item->setText(0, event->FullName());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // This copies the event's state into the row. Ticking the box changes only the row; the
        // event itself is not touched by this method afterwards.
        item->setCheckState(0, event->FAllowOnlineEntry ? Qt::Checked : Qt::Unchecked);
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(event)));
    }
}

// A hidden tab keeps its index, its widgets and their values, so code may go on reading and
// writing fields of a page that is not shown.
void TfrmPublish::SetPageVisible(QWidget* page, bool visible)
{
    pcPublish->setTabVisible(pcPublish->indexOf(page), visible);
}

bool TfrmPublish::PageVisible(QWidget* page) const
{
    return pcPublish->isTabVisible(pcPublish->indexOf(page));
}

// Disables the tabs without hiding them, so the user still sees that the pages exist. The state is
// kept in FPagesEnabled so that the key combination with E can turn it round.
void TfrmPublish::SetOnlineEntryPagesEnabled(bool enabled)
{
    FPagesEnabled = enabled;
    for (QWidget* page : {tsOnlineEntry, tsRegulations, tsPayments})
        pcPublish->setTabEnabled(pcPublish->indexOf(page), enabled);
}

// Fits the dialog to the organisation, the edition and the sport. The general rules come first and
// the exceptions after them, and since a later call wins, the blocks for the federation editions
// and for judo can hide what earlier lines left visible. It must not move above the creation of
// the pages or below FillDisplayOptions.
void TfrmPublish::ApplyVariations()
{
    const int org = Organization();
    const int edition = Edition();
    // Editions 5 to 8 count as federation editions. They lose the entry, events, regulations,
    // availability and payment pages below, as well as the state and club options.
    const bool federation = edition >= 5 && edition <= 8;
    const int sport = ::Tournament ? int(::Tournament->FSport) : 0;

    btnStripeStatus->setVisible(org == KOrganizationTennisAustralia);
    btnStripeLink->setVisible(org == KOrganizationTennisAustralia);
    btnStripeStatus->setEnabled(Launchers().Has(StripeStatusName()));
    btnStripeLink->setEnabled(Launchers().Has(StripeLinkName()));
    SetPageVisible(tsOnlineResults, UseOnlineResults);
    SetPageVisible(tsFactsheet, org == 69);
    chkOneAgeGroup->setVisible(In(org, {26, KOrganizationTennisAustralia}));
    const bool dutch = In(org, {1, KOrganizationKNLTB});
    lblWorkingTimes->setVisible(dutch);
    cbWorkingTimes->setVisible(dutch);
    lblSEPAIncasso->setVisible(dutch);
    cbSEPAIncasso->setVisible(dutch);
    chkPreviousWeek->setVisible(dutch);
    if (org == KOrganizationTennisAustralia) {
        // Only one provider is in the list for this organisation, so there is nothing to choose.
        cbOnlinePaymentMethod->setEnabled(false);
        lblOnlineEntry->setVisible(false);
        cbOnlineEntry->setVisible(false);
    }
    if (org == KOrganizationLTA) {
        SetPageVisible(tsAvailability, false);
        // The pages start out disabled here; Ctrl+Alt+Shift+E switches them on and off for this
        // organisation only.
        SetOnlineEntryPagesEnabled(false);
    }
    ShowOnlineReferee = In(org, {KOrganizationLTA, 14, 27, 54, 88, 102, 141});
    ShowFirstMatchTimes = org == KOrganizationLTA && !federation;
    ShowOnlineRanking = UseOnlineRanking;
    ShowOnlineRating = UseRating;
    // The option makes sense only with levels defined, and the pointers are tested in order so
    // that a missing tournament or level list simply gives false.
    ShowOnlineLevel = ::Tournament && ::Tournament->PlayerLevels && ::Tournament->PlayerLevels->Count() > 0;
    ShowOnlineFlags = true;
    ShowHidePlayers = true;
    ShowOnlineState = !federation;
    ShowOnlineClub = !federation;
    // The casts give all entries of the braces the one type that the loop needs to deduce its
    // list.
    for (QWidget* w : {static_cast<QWidget*>(chkEarlyBird), static_cast<QWidget*>(lblEarlyBirdDate),
                       static_cast<QWidget*>(edtEarlyBirdDate), static_cast<QWidget*>(lblEarlyBirdAmount),
                       static_cast<QWidget*>(edtEarlyBirdAmount)})
        w->setVisible(UseEarlyBird);
    const bool withdrawal = UseWithdrawalDeadline;
    lblWithdrawal->setVisible(withdrawal);
    edtWithdrawal->setVisible(withdrawal);
    edtWithdrawalTime->setVisible(withdrawal);
    if (federation)
        for (QWidget* page : {tsPayments, tsAvailability, tsRegulations, tsEvents, tsOnlineEntry})
            SetPageVisible(page, false);
    if (sport == spJudo) {
        SetPageVisible(tsAvailability, false);
        SetPageVisible(tsEvents, false);
        // Captions are hidden along with their lists; a caption left behind would stand in the
        // form without a field.
        for (QWidget* w : std::initializer_list<QWidget*>{lblMaxEntries, cbMaxEntries, lblMaxSingles, cbMaxSingles,
                                                         lblMaxDoubles, cbMaxDoubles, lblMaxMixed, cbMaxMixed})
            w->setVisible(false);
    }
}

// Enables the entry fields when online entry is on, then applies the fixed rules of the tournament
// type and the organisation. The fixed rules must follow the loop, because the loop would enable
// their boxes again.
void TfrmPublish::ApplyOnlineEntryRules()
{
    const bool on = cbOnlineEntry->currentIndex() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             chkMemberID, chkShowExtras, chkShowRemarks, chkPartnerRequired, lblStartEntry, edtStartEntry,
             edtStartEntryTime, lblFinalEntry, edtFinalEntry, edtFinalEntryTime, lblWithdrawal, edtWithdrawal,
             edtWithdrawalTime, lblMaxEntries, cbMaxEntries, lblMaxSingles, cbMaxSingles, lblMaxDoubles, cbMaxDoubles,
             lblMaxMixed, cbMaxMixed, chkPreviousWeek})
        w->setEnabled(on);
    const TTournament* t = ::Tournament;
    // The member ID is compulsory in these cases: the box is ticked and locked even while online
    // entry is off.
    if ((t && t->FTournamentType == 1) || Organization() == KOrganizationLTA) {
        chkMemberID->setChecked(true);
        chkMemberID->setEnabled(false);
    }
    if (Organization() == KOrganizationLTA) {
        chkShowRemarks->setChecked(true);
        chkShowRemarks->setEnabled(false);
        // Locked, but its tick is left as it is, unlike the remarks box above, which is also
        // forced on.
        chkPartnerRequired->setEnabled(false);
    }
}

// Shows the fields that belong to the chosen provider. It first returns everything to a neutral
// state, so nothing of the previous provider stays behind, such as a locked currency or another
// provider's captions; then the switch adds what this provider needs. A provider without a case
// keeps the neutral state.
void TfrmPublish::ApplyProviderRules()
{
    const int org = Organization();
    const int provider = ProviderNumber();
    for (QWidget* w : std::initializer_list<QWidget*>{lblStripeAccountName, edtStripeAccountName, lblStripeAccount,
                                                     edtStripeAccount, lblPaypalEmail, edtPaypalEmail,
                                                     lblPaypalCertificate, edtPaypalCertificate, lblDescriptor,
                                                     edtDescriptor})
        w->setVisible(false);
    cbSEPAIncasso->setEnabled(true);
    cbCurrency->setEnabled(true);
    lblPaypalEmail->setText(QStringLiteral("Paypal Email Account:"));
    lblPaypalCertificate->setText(QStringLiteral("Paypal Certificate Code:"));
    lblInfo->setVisible(true);
    lblInfo->setText(QString());
    // Has to run before the switch, because the fixed currencies are looked up in the list filled
    // here and a later refill could change the selection.
    FillCurrencies(provider);

    // With an empty account caption the Paypal captions set above remain. The other providers
    // reuse the same two fields under their own captions, so one pair of fields serves them all.
    const auto accountFields = [this](const QString& account, const QString& key) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblPaypalEmail, edtPaypalEmail, lblPaypalCertificate,
                                                         edtPaypalCertificate})
            w->setVisible(true);
        if (!account.isEmpty()) {
            lblPaypalEmail->setText(account);
            lblPaypalCertificate->setText(key);
        }
    };
    // Selects the currency by its code and locks the list. The lock is lifted again at the top of
    // ApplyProviderRules when another provider is chosen.
    const auto fixCurrency = [this](const char* code) {
        for (int i = 0; i < cbCurrency->count(); ++i)
            if (cbCurrency->itemText(i) == QLatin1String(code))
                cbCurrency->setCurrentIndex(i);
        cbCurrency->setEnabled(false);
    };
    // The text is escaped first and the markup put in afterwards; the other way round the link and
    // line breaks would appear as plain characters. The search is case-sensitive, so in the Paypal
    // text "click here to visit" stays plain and only the closing "Click here for more
    // information" becomes a link.
    const auto infoText = [this](const QString& text) {
        lblInfo->setText(text.isEmpty() ? QString()
                                        : text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
                                                  .replace(QStringLiteral("Click here for more information"),
                                                           QStringLiteral("<a href=\"info\">Click here for more "
                                                                          "information</a>")));
    };
    switch (provider) {
    case 2:
        accountFields(QString(), QString());
        infoText(QStringLiteral("In order to use online payments you must have a valid Paypal account.\r\nPlease click "
                                "here to visit our website for more information on how to setup online payments. "
                                "Click here for more information"));
        break;
    case 17:
        for (QWidget* w : std::initializer_list<QWidget*>{lblStripeAccountName, edtStripeAccountName, lblStripeAccount,
                                                         edtStripeAccount})
            w->setVisible(true);
        // Read-only for the organisation that gets the Check Status and Link Stripe buttons; the
        // others type the account in themselves.
        edtStripeAccountName->setReadOnly(org == KOrganizationTennisAustralia);
        edtStripeAccount->setReadOnly(org == KOrganizationTennisAustralia);
        if (!In(org, {KOrganizationLTA, KOrganizationTennisAustralia}))
            infoText(QStringLiteral("You must first get a Stripe account connected to OrvaneLumetry.\r\nPlease note "
                                    "there is a service fee. Click here for more information"));
        break;
    case 18:
        fixCurrency("SEK");
        accountFields(QStringLiteral("Payex Merchant Account:"), QStringLiteral("Payex Encryption key:"));
        lblInfo->setVisible(false);
        break;
    case 13:
        fixCurrency("JPY");
        break;
    case 14:
        fixCurrency("MAD");
        break;
    case 20:
        fixCurrency("EUR");
        accountFields(QStringLiteral("Paytrail Merchant ID:"), QStringLiteral("Paytrail Secret:"));
        break;
    case 21:
        fixCurrency("EUR");
        break;
    case 22:
        fixCurrency("DKK");
        break;
    case 23:
        fixCurrency("HKD");
        break;
    case 5:
        // Euro is only preselected here and the list stays open, unlike the providers that go
        // through fixCurrency.
        for (int i = 0; i < cbCurrency->count(); ++i)
            if (cbCurrency->itemText(i) == QLatin1String("EUR"))
                cbCurrency->setCurrentIndex(i);
        // Index 0 is "None". SEPA-Incasso is reset as well as locked, so an earlier "Required"
        // does not stay selected behind a disabled list.
        cbSEPAIncasso->setCurrentIndex(0);
        cbSEPAIncasso->setEnabled(false);
        break;
    default:
        break;
    }
}

// When StoreSettings returns false the dialog stays open with what was typed. The result is
// Rejected even after storing, so a caller cannot tell from it whether settings were stored.
void TfrmPublish::CloseClick()
{
    if (StoreSettings())
        reject();
}

void TfrmPublish::PublishClick()
{
    if (!Launchers().Has(PublicationRunName()))
        return;
    Launch<TPublicationRunLauncher>(PublicationRunName(), this);
    // The run can store new values, such as the identity the service gives the tournament, so the
    // fields are filled again whatever its outcome.
    ShowSettings();
}

void TfrmPublish::RunStripeAction(const QString& name)
{
    // When the launcher did not run, nothing can have changed, and the fields keep what the user
    // typed.
    if (!Launch<TStripeActionLauncher>(name, this))
        return;
    ShowSettings();
}

void TfrmPublish::LoadTextClick()
{
    const QString file = FileChooser().OpenFileName(this, QStringLiteral("Load Text"), QString(),
                                                    QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (file.isEmpty())
        return;
    // Needed because the chooser also offers all files. Only the part after the last dot counts:
    // "rules.TXT" passes and "rules.txt.doc" is refused.
    if (!QFileInfo(file).suffix().toLower().contains(QLatin1String("txt"))) {
        ShowError(QStringLiteral("Please note you can only load text files (*.txt).\r\nPlease use copy and paste to "
                                 "copy the text from any other source."));
        return;
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Replaces the whole text in the field; the bytes are read as UTF-8, and text mode turns
    // Windows line ends into single ones.
    memRegulations->setPlainText(QString::fromUtf8(input.readAll()));
}

void TfrmPublish::FactsheetBrowseClick()
{
    const QString current = edtFactsheet->text();
    // The present file is the starting point only if it exists. The field holds at most 50
    // characters, so a longer path was cut, will normally not be found, and the chooser gets an
    // empty start.
    const QString folder = QFileInfo::exists(current) ? current : QString();
    const QString file =
        FileChooser().OpenFileName(this, QStringLiteral("Factsheet"), folder, QStringLiteral("Acrobat Files (*.pdf)"));
    if (file.isEmpty())
        return;
    edtFactsheet->setText(file);
    // Stored at once, not on closing, because UploadFactsheet reads the setting and can be pressed
    // right after browsing.
    WriteSettingMemoString(QStringLiteral("FactsheetFile"), file);
}

// Sends the chosen PDF to the service as a request of its own, apart from the publication. It
// needs the site code that ties the file to a published tournament; without one it says so and
// closes the dialog without storing the fields.
void TfrmPublish::UploadFactsheet()
{
    const QString code = ReadSettingString(QStringLiteral("SiteCode"), QString());
    if (code.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Your tournament has not been published. You can not publish the factsheet."));
        reject();
        return;
    }
    const QString file = ReadSettingMemoString(QStringLiteral("FactsheetFile"));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), code);
    {
        // The share mode lets the file be read while another program, such as a PDF viewer, has it
        // open. The inner block ends the stream's life before the request is sent.
        TFileStream stream(file, fmOpenRead | fmShareDenyNone);
        // The online name is always factsheet.pdf, whatever the local file is called.
        sync.AddFile(QStringLiteral("factsheet.pdf"), kFactsheetFileType, stream);
    }
    // 0 means the service accepted the request; with anything else the sync object itself is
    // handed over to show the error.
    if (sync.Synchronize() == 0)
        ShowInformation(QStringLiteral("Your factsheet has been uploaded."));
    else
        ShowSyncError(sync);
}

// The organisation is tested before the provider, since that organisation has its own Stripe page.
// Providers without a page of their own get the Paypal one.
void TfrmPublish::InfoClick()
{
    const int org = Organization();
    const int provider = ProviderNumber();
    QString page = QStringLiteral("paypal_en");
    if (org == KOrganizationTennisAustralia)
        page = QStringLiteral("stripe_en_aus");
    else if (provider == 5)
        page = QStringLiteral("ideal");
    else if (provider == 17)
        page = QStringLiteral("stripe_en");
    OpenInBrowser(QUrl(QStringLiteral("https://%1/link/redirect.aspx?id=%2").arg(QLatin1String(kInfoHost), page)));
}

void TfrmPublish::InfoOnlineResultsClick()
{
    OpenInBrowser(
        QUrl(QStringLiteral("https://%1/link/redirect.aspx?id=onlineresults_en").arg(QLatin1String(kInfoHost))));
}

// Opens the properties of the current day. Without a registered launcher, or when it returns
// false, the list stays as it is. ShowDays deletes all rows, so item must not be used after that
// call, while day still belongs to the tournament.
void TfrmPublish::DayDoubleClick()
{
    QTreeWidgetItem* item = lvDay->currentItem();
    auto* day = item ? static_cast<TTournamentDay*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
    if (!day)
        return;
    const auto* launcher = Launchers().Find<TDayPropertiesLauncher>(DayPropertiesName());
    if (launcher && (*launcher)(this, day))
        ShowDays();
}

// Handles Escape before QDialog sees it, since QDialog would close at once without calling
// CloseClick. Keys not handled here go on to QDialog.
void TfrmPublish::keyPressEvent(QKeyEvent* event)
{
    // "Close" is the cancel button: Escape stores too. Only the window's close box leaves without storing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseClick();
        return;
    }
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // All three modifiers must be down together; the mask ignores others, such as the keypad
    // modifier, which would make a plain comparison fail.
    if ((event->modifiers() & all) == all) {
        if (event->key() == Qt::Key_E && Organization() == KOrganizationLTA) {
            // FPagesEnabled holds the current state, so pressing the keys twice leads back to the
            // start. For other organisations the key falls through to QDialog.
            SetOnlineEntryPagesEnabled(!FPagesEnabled);
            return;
        }
        if (event->key() == Qt::Key_P) {
            SavePublishedPDFsLocally(*this, false);
            return;
        }
        if (event->key() == Qt::Key_F5) {
            btnPDF->setVisible(true);
            SavePublish = true;
            ShowMessage(QStringLiteral("save publish"));
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
