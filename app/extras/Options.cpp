/*
 * The options dialog copies the program's configuration into tabbed pages of boxes and writes it
 * back when the user presses OK. The constructor builds the pages and then runs FormCreate, which
 * hides what does not suit the open tournament or the edition and calls LoadConfig last.
 * LoadConfig and SaveConfig go page by page and pass over the hidden ones, so the visible tabs
 * decide which settings can change. The match colours travel through the palettes of hidden sample
 * labels, found by option name in one table. The click handlers adjust dependent boxes and are
 * also called directly where no signal would come.
 */
#include "app/extras/Options.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSslSocket>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kOptionsHelpContext = 13000;
// SaveConfig falls back on this when the typed mail port is not a number; 25 is the standard SMTP
// port.
constexpr int kDefaultMailPort = 25;
// The organisation whose tournaments keep their own player names, match colours and date format.
constexpr int kOrganizationWithoutNameStyles = 28;
const char* const kMakerSite = "https://www.orvanelumetry.com";

const char* const kCountryCodeError =
    "Please enter a correct country code.\r\nCountry codes can not start with a 0\r\nExample: 1 is USA, 31 is "
    "Netherlands,44 is UK, 61 is Australia";
const char* const kSslMissing = "The SSL add-on files are missing. Please check the online FAQ.";

// The match list colours of the options and their samples: the first eight colour a sample's text, the
// last one fills the thin sample of the line under players who did not pay.
struct TColorOption {
    const char* Name;
    // A pointer to member, so one loop can read or write the nine colours with options.*Value
    // instead of nine separate lines.
    TColor TConfiguration::*Value;
};
// The position in this table is also the position in FColorSamples. A new entry needs a matching
// sample, the loops that count to 9 adjusted, and kLineSample moved if the line colour shifts.
const TColorOption kColorOptions[9] = {
    {"clWedstrijdPL", &TConfiguration::clWedstrijdPL}, {"clWedstrijdPLS", &TConfiguration::clWedstrijdPLS},
    {"clWedstrijdNW", &TConfiguration::clWedstrijdNW}, {"clWedstrijdNWS", &TConfiguration::clWedstrijdNWS},
    {"clWedstrijdWS", &TConfiguration::clWedstrijdWS}, {"clWedstrijdWSS", &TConfiguration::clWedstrijdWSS},
    {"clWedstrijdAW", &TConfiguration::clWedstrijdAW}, {"clWedstrijdAWS", &TConfiguration::clWedstrijdAWS},
    {"clWedstrijdBT", &TConfiguration::clWedstrijdBT},
};
// The index of clWedstrijdBT, the one sample whose colour is kept as the background (Window) and
// not as the text colour.
constexpr int kLineSample = 8;

// Compares the text of the names, not the pointers, because callers pass their own literals. A
// name that is not in the table gives -1, which SampleColor answers with colour 0 and
// SetSampleColor by doing nothing, so a misspelt name passes silently.
int ColorOptionIndex(const char* option)
{
    for (int i = 0; i < 9; ++i)
        if (qstrcmp(kColorOptions[i].Name, option) == 0)
            return i;
    return -1;
}

QComboBox* DropDownList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

// A stored value chooses the item at its position; a value without an item leaves no selection.
void SelectIndex(QComboBox* box, int value)
{
    // In the three-item date list a stored 2 selects "Date", while a stored 5 gives -1 and an
    // empty box. StoreIndex then leaves the 5 alone when the options are saved.
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
}

// The chosen item's position; with nothing chosen the stored value stays as it is, where storing the
// missing choice would make it -1.
void StoreIndex(const QComboBox* box, int& value)
{
    if (box->currentIndex() >= 0)
        value = box->currentIndex();
}

void StoreIndex(const TRadioGroup* group, int& value)
{
    if (group->ItemIndex() >= 0)
        value = group->ItemIndex();
}

// Enabled boxes have the window colour, disabled ones the colour of a button's face.
void EnableBox(QLabel* label, QLineEdit* box, bool enabled)
{
    label->setEnabled(enabled);
    box->setEnabled(enabled);
    QPalette colours = box->palette();
    // The colours come from the style's standard palette because the box's own Base role holds
    // whatever the previous call put there, so a disabled box could not find its way back to the
    // window colour.
    colours.setColor(QPalette::Base, enabled ? box->style()->standardPalette().color(QPalette::Base)
                                             : box->style()->standardPalette().color(QPalette::Button));
    box->setPalette(colours);
}

QLineEdit* LineEdit(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption)
{
    auto* label = new QLabel(QLatin1String(caption), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QSpinBox* NumberBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range also limits later setValue calls: a value outside 1 to 99 is pulled to the nearest
    // end.
    box->setRange(1, 99);
    box->setValue(3);
    return box;
}
} // namespace

// Each button gets its position in the list as its ID, which is what lets ItemIndex and
// SetItemIndex treat button IDs as item positions. The button group belongs to this widget and is
// deleted with it. No button is checked at the start.
TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FButtons(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FButtons->addButton(button, i);
        column->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    // Gives -1 when no button is checked; StoreIndex relies on that to leave the stored value
    // unchanged.
    return FButtons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index without a button, such as -1 or 3 in a group of three, finds nothing here and falls
    // through to clearing the choice.
    if (QAbstractButton* button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No choice: the exclusive group would keep the last one otherwise.
    FButtons->setExclusive(false);
    for (QAbstractButton* button : FButtons->buttons())
        button->setChecked(false);
    // Exclusive again, so that the next click unticks the other buttons.
    FButtons->setExclusive(true);
}

// Finds the Tournaments folder under the user's documents, or under the root folder when no
// documents path is known. It also creates the folder, so calling it has an effect on disk. The
// result of mkpath is not looked at: the path is returned even when the folder could not be made.
QString DefaultTournamentFolder()
{
    QString documents = GetSpecialFolderPath(CSIDL_PERSONAL);
    if (documents.isEmpty())
        documents = QDir::rootPath();
    const QString folder = QDir(documents).filePath(QStringLiteral("Tournaments"));
    QDir().mkpath(folder);
    return folder;
}

std::function<bool()>& TfrmOptions::SslAvailable()
{
    // One function object shared by all dialogs and handed out by reference, so a caller can
    // replace the check, for instance to act as if SSL were absent. It is asked again at each use,
    // not remembered.
    static std::function<bool()> available = [] { return QSslSocket::supportsSsl(); };
    return available;
}

QString TfrmOptions::SslHelpAddress()
{
    return QLatin1String(kMakerSite) + QStringLiteral("/link/redirect.aspx?id=sslmail");
}

TfrmOptions::TfrmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("HelpContext", kOptionsHelpContext);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // The braces run the Build calls from left to right, and the order here fixes the tab indexes:
    // General 0, Player Names 1, Match Colors 2, Scheduling 3, Internet 4. A hidden tab keeps its
    // index, so FStartPage stays valid whatever FormCreate hides. Reordering the rows changes
    // which page a given FStartPage means.
    const std::tuple<QWidget*, const char*, int> pages[] = {
        {BuildGeneralPage(), "General", 13010},          {BuildNamesPage(), "Player Names", 13050},
        {BuildMatchColorsPage(), "Match Colors", 13020}, {BuildSchedulingPage(), "Scheduling", 13030},
        {BuildInternetPage(), "Internet", 13040},
    };
    for (const auto& [page, caption, help] : pages) {
        page->setProperty("HelpContext", help);
        // The pages are created without a parent; addTab makes the tab widget their owner.
        PageControl1->addTab(page, QLatin1String(caption));
    }

    auto* buttons = new QHBoxLayout;
    btnDefault = new QPushButton(QStringLiteral("Default"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnDefault);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    // Must come last: it hides tabs, which have to be added first, and fills boxes on the pages
    // built above.
    FormCreate();
}

QWidget* TfrmOptions::BuildGeneralPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* form = new QFormLayout(TabSheet1);
    // Builds one row of label, box and Browse button. The box and button are references to the
    // dialog's members, so the call also sets those pointers.
    const auto folderRow = [this, form](const char* caption, const char* boxName, const char* buttonName,
                                        QLineEdit*& box, QPushButton*& button) {
        auto* row = new QHBoxLayout;
        box = LineEdit(TabSheet1, boxName);
        button = new QPushButton(QStringLiteral("Browse"), TabSheet1);
        button->setObjectName(QLatin1String(buttonName));
        row->addWidget(box, 1);
        row->addWidget(button);
        form->addRow(QLatin1String(caption), row);
        // The click handler outlives this call, so it keeps its own copy of the pointer to the
        // box.
        QLineEdit* target = box;
        connect(button, &QPushButton::clicked, this, [this, target] { BrowseFolder(target); });
    };
    folderRow("Tournament folder:", "edtTournamentFolder", "btnBrowseTournamentFolder", edtTournamentFolder,
              btnBrowseTournamentFolder);
    folderRow("Backup folder:", "edtBackupFolder", "btnBrowseBackupFolder", edtBackupFolder, btnBrowseBackupFolder);
    cbSetScreenSize = CheckBox(TabSheet1, "cbSetScreenSize", "Remember Height");
    cbWColWidths = CheckBox(TabSheet1, "cbWColWidths", "Remember Width");
    form->addRow(cbSetScreenSize);
    form->addRow(cbWColWidths);
    lblDatumDisplay = Label(TabSheet1, "lblDatumDisplay", "Date Format:");
    cbDatumDisplay = DropDownList(TabSheet1, "cbDatumDisplay",
                                  {QStringLiteral("Day + Date"), QStringLiteral("Day"), QStringLiteral("Date")});
    form->addRow(lblDatumDisplay, cbDatumDisplay);
    cbTimeFormat = DropDownList(TabSheet1, "cbTimeFormat",
                                {QStringLiteral("Windows"), QStringLiteral("14:30"), QStringLiteral("02:30 pm")});
    form->addRow(Label(TabSheet1, "lblTimeFormat", "Time Format:"), cbTimeFormat);
    edtCountryCode = LineEdit(TabSheet1, "edtCountryCode");
    edtCountryCode->setMaxLength(3);
    // Lets through up to three digits but does not stop a leading zero: "031" can be typed and is
    // turned down only in btnOKClick.
    edtCountryCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtCountryCode));
    form->addRow(Label(TabSheet1, "lblCountryCode", "Country code:"), edtCountryCode);
    edtPhonePrefix = LineEdit(TabSheet1, "edtPhonePrefix");
    form->addRow(Label(TabSheet1, "lblPhonePrefix", "Phone Prefix:"), edtPhonePrefix);
    QStringList ports;
    for (int port = 1; port <= 8; ++port)
        ports << QStringLiteral("COM%1").arg(port);
    cbPhoneComport = DropDownList(TabSheet1, "cbPhoneComport", ports);
    form->addRow(Label(TabSheet1, "lblPhoneComport", "Phone Comport:"), cbPhoneComport);
    lblScoreSheetShading = Label(TabSheet1, "lblScoreSheetShading", "Scoresheet Shading:");
    cbScoreSheetShading = DropDownList(
        TabSheet1, "cbScoreSheetShading",
        {QStringLiteral("None"), QStringLiteral("Light"), QStringLiteral("Medium"), QStringLiteral("Dark")});
    form->addRow(lblScoreSheetShading, cbScoreSheetShading);
    return TabSheet1;
}

// The groups list their choices in the order of the stored numbers, because LoadConfig and
// SaveConfig use the item position as the value: "CAPITALIZE" is 2 for both the last and the first
// name.
QWidget* TfrmOptions::BuildNamesPage()
{
    TabNames = new QWidget;
    TabNames->setObjectName(QStringLiteral("TabNames"));
    auto* row = new QHBoxLayout(TabNames);
    const QStringList formats = {QStringLiteral("Do not format"), QStringLiteral("Capitalize first letter"),
                                 QStringLiteral("CAPITALIZE")};
    rgNaamDisplay =
        new TRadioGroup(QStringLiteral("Order"),
                        {QStringLiteral("Lastname, Firstname"), QStringLiteral("Firstname LastName")}, TabNames);
    rgNaamDisplay->setObjectName(QStringLiteral("rgNaamDisplay"));
    rgLastNameFormat = new TRadioGroup(QStringLiteral("Last Name"), formats, TabNames);
    rgLastNameFormat->setObjectName(QStringLiteral("rgLastNameFormat"));
    rgFirstNameFormat = new TRadioGroup(QStringLiteral("First Name"), formats, TabNames);
    rgFirstNameFormat->setObjectName(QStringLiteral("rgFirstNameFormat"));
    for (TRadioGroup* group : {rgNaamDisplay, rgLastNameFormat, rgFirstNameFormat})
        row->addWidget(group, 0, Qt::AlignTop);
    return TabNames;
}

QWidget* TfrmOptions::BuildMatchColorsPage()
{
    TabMatchColors = new QWidget;
    TabMatchColors->setObjectName(QStringLiteral("TabMatchColors"));
    auto* column = new QVBoxLayout(TabMatchColors);
    cbMatchLine = CheckBox(TabMatchColors, "cbMatchLine", "Draw line between match times");
    cbShowMatchColors = CheckBox(TabMatchColors, "cbShowMatchColors", "Use colors in match overview");
    cbShowMatchFlags = CheckBox(TabMatchColors, "cbShowMatchFlags", "Show flags in match overview");
    for (QCheckBox* box : {cbMatchLine, cbShowMatchColors, cbShowMatchFlags})
        column->addWidget(box);
    column->addStretch();
    // The samples carry the colours through the dialog; the user does not pick colours here.
    for (int i = 0; i < 9; ++i) {
        // The label is never shown; its palette is the storage that SetSampleColor writes and
        // SampleColor reads. The index i must match the table.
        FColorSamples[i] = new QLabel(TabMatchColors);
        FColorSamples[i]->setObjectName(QStringLiteral("smp") + QLatin1String(kColorOptions[i].Name));
        FColorSamples[i]->hide();
    }
    return TabMatchColors;
}

QWidget* TfrmOptions::BuildSchedulingPage()
{
    TabScheduling = new QWidget;
    TabScheduling->setObjectName(QStringLiteral("TabScheduling"));
    auto* form = new QFormLayout(TabScheduling);
    cbRememberMaxMatches = CheckBox(TabScheduling, "cbRememberMaxMatches", "Remember maximum matches");
    form->addRow(cbRememberMaxMatches);
    edtMaxPerDay = NumberBox(TabScheduling, "edtMaxPerDay");
    edtMaxPerEventDay = NumberBox(TabScheduling, "edtMaxPerEventDay");
    edtMaxSinglesPerDay = NumberBox(TabScheduling, "edtMaxSinglesPerDay");
    form->addRow(QStringLiteral("Per day:"), edtMaxPerDay);
    form->addRow(QStringLiteral("Per event per day:"), edtMaxPerEventDay);
    form->addRow(QStringLiteral("Singles per day:"), edtMaxSinglesPerDay);
    cbCheckNextMatch = CheckBox(TabScheduling, "cbCheckNextMatch", "Check if next match is scheduled");
    form->addRow(cbCheckNextMatch);
    connect(cbRememberMaxMatches, &QCheckBox::toggled, this, [this] { cbRememberMaxMatchesClick(); });
    // The box starts unticked and no signal has been sent yet, so this call brings the three
    // number boxes into the matching disabled state. It has to follow their creation.
    cbRememberMaxMatchesClick();
    return TabScheduling;
}

QWidget* TfrmOptions::BuildInternetPage()
{
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto* column = new QVBoxLayout(TabSheet4);

    auto* proxy = new QGroupBox(QStringLiteral("Proxy Server"), TabSheet4);
    auto* proxyForm = new QFormLayout(proxy);
    cbUseProxy = CheckBox(proxy, "cbUseProxy", "Use a proxy server");
    proxyForm->addRow(cbUseProxy);
    lblProxyAddress = Label(proxy, "lblProxyAddress", "Address:");
    edtProxyAddress = LineEdit(proxy, "edtProxyAddress");
    proxyForm->addRow(lblProxyAddress, edtProxyAddress);
    lblProxyPort = Label(proxy, "lblProxyPort", "Port:");
    edtProxyPort = LineEdit(proxy, "edtProxyPort");
    proxyForm->addRow(lblProxyPort, edtProxyPort);
    column->addWidget(proxy);

    auto* mail = new QGroupBox(QStringLiteral("Email"), TabSheet4);
    auto* mailColumn = new QVBoxLayout(mail);
    auto* methodForm = new QFormLayout;
    cbEmailMethod = new QComboBox(mail);
    cbEmailMethod->setObjectName(QStringLiteral("cbEmailMethod"));
    // The stored method is the item's data, not its position, so the items can be put in another
    // order without changing the meaning of a saved option. Method 0 is the one that
    // cbEmailMethodChange shows pnlSMTP for.
    cbEmailMethod->addItem(QStringLiteral("SMTP"), 0);
    cbEmailMethod->addItem(QStringLiteral("GMail"), 1);
    cbEmailMethod->addItem(QStringLiteral("Office 365 : Hotmail/Outlook/Live"), 2);
    methodForm->addRow(Label(mail, "lblEmailMethod", "Method:"), cbEmailMethod);
    mailColumn->addLayout(methodForm);
    pnlSMTP = new QWidget(mail);
    pnlSMTP->setObjectName(QStringLiteral("pnlSMTP"));
    auto* smtp = new QFormLayout(pnlSMTP);
    smtp->setContentsMargins(0, 0, 0, 0);
    edtFromEmail = LineEdit(pnlSMTP, "edtFromEmail");
    smtp->addRow(QStringLiteral("From email address:"), edtFromEmail);
    edtMailServer = LineEdit(pnlSMTP, "edtMailServer");
    smtp->addRow(QStringLiteral("Outgoing mail (SMTP):"), edtMailServer);
    edtMailPort = LineEdit(pnlSMTP, "edtMailPort");
    smtp->addRow(QStringLiteral("Port:"), edtMailPort);
    auto* sslRow = new QHBoxLayout;
    cbMailSSL = CheckBox(pnlSMTP, "cbMailSSL", "This server requires an encrypted connection (SSL)");
    btnSSLHelp = new QPushButton(QStringLiteral("Help"), pnlSMTP);
    btnSSLHelp->setObjectName(QStringLiteral("btnSSLHelp"));
    sslRow->addWidget(cbMailSSL, 1);
    sslRow->addWidget(btnSSLHelp);
    smtp->addRow(sslRow);
    cbMailLogin = CheckBox(pnlSMTP, "cbMailLogin", "My server requires authentication");
    smtp->addRow(cbMailLogin);
    lblMailAccount = Label(pnlSMTP, "lblMailAccount", "Account Name:");
    edtMailAccount = LineEdit(pnlSMTP, "edtMailAccount");
    smtp->addRow(lblMailAccount, edtMailAccount);
    lblMailPassword = Label(pnlSMTP, "lblMailPassword", "Password:");
    edtMailPassword = LineEdit(pnlSMTP, "edtMailPassword");
    edtMailPassword->setEchoMode(QLineEdit::Password);
    smtp->addRow(lblMailPassword, edtMailPassword);
    mailColumn->addWidget(pnlSMTP);
    column->addWidget(mail);
    column->addStretch();

    connect(cbUseProxy, &QCheckBox::toggled, this, [this] { cbUseProxyClick(); });
    connect(cbMailLogin, &QCheckBox::toggled, this, [this] { cbMailLoginClick(); });
    connect(cbMailSSL, &QCheckBox::toggled, this, [this] { cbMailSSLClick(); });
    connect(cbEmailMethod, &QComboBox::currentIndexChanged, this, [this] { cbEmailMethodChange(); });
    connect(btnSSLHelp, &QPushButton::clicked, this, [] {
        // ExecuteFile may throw, and an exception must not leave a handler called by Qt's event
        // loop, which does not support that. The user gets the message instead.
        try {
            ExecuteFile(SslHelpAddress());
        } catch (const Exception& e) {
            ShowError(e.Message());
        }
    });
    // Both check boxes start unticked, so these calls grey out the proxy and account boxes before
    // any toggle arrives.
    cbUseProxyClick();
    cbMailLoginClick();
    return TabSheet4;
}

// Fits the dialog to its surroundings once, at construction. The steps that hide tabs come before
// LoadConfig because it asks PageShown for each page; hiding a page afterwards would leave its
// boxes loaded but its changes unsaved.
void TfrmOptions::FormCreate()
{
    PageControl1->setCurrentWidget(TabSheet1);
    const TTournament* t = ::Tournament;
    const auto hide = [this](QWidget* page) { PageControl1->setTabVisible(PageControl1->indexOf(page), false); };
    // No open tournament counts as an ordinary organisation: t may be null and is tested before
    // each use.
    if (t && t->FOrganization == kOrganizationWithoutNameStyles) {
        hide(TabScheduling);
        hide(TabMatchColors);
        hide(TabNames);
        lblDatumDisplay->hide();
        cbDatumDisplay->hide();
    }
    const int edition = Edition();
    // These editions keep only the Internet page, which therefore has to become the current one in
    // place of the hidden General page.
    if (edition == 6 || edition == 7 || edition == 8) {
        hide(TabSheet1);
        hide(TabScheduling);
        hide(TabMatchColors);
        hide(TabNames);
        PageControl1->setCurrentWidget(TabSheet4);
    }
    // Only the row's widgets are hidden, not the page. LoadConfig still fills the list and
    // SaveConfig stores the same choice again, so the shading survives an OK given with another
    // sport open.
    if (!t || t->FSport != spBadminton) {
        lblScoreSheetShading->hide();
        cbScoreSheetShading->hide();
    }
    // Hidden for every organisation and edition. The page must still be built, because
    // btnDefaultClick sets its boxes without asking whether they exist.
    hide(TabScheduling);
    cbEmailMethod->setCurrentIndex(0);
    // The list already stands at its first item after being filled, so setting index 0 sends no
    // signal and the panel has to be updated by hand.
    cbEmailMethodChange();
    LoadConfig();
}

void TfrmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show chooses a page; when the dialog is hidden and shown again, the user's
    // last page stays in front.
    if (FShown)
        return;
    FShown = true;
    // The first show picks its own page, unless a command asked for the page that holds what it needs.
    if (QWidget* start = PageControl1->widget(FStartPage); start && PageShown(start))
        PageControl1->setCurrentWidget(start);
    else if (PageShown(TabSheet1))
        PageControl1->setCurrentWidget(TabSheet1);
    else if (PageShown(TabSheet4))
        PageControl1->setCurrentWidget(TabSheet4);
}

bool TfrmOptions::PageShown(QWidget* page) const
{
    // Asks whether the tab is visible, not the page widget. A page widget is invisible whenever
    // another tab is in front or the dialog is not shown yet, and LoadConfig would then skip pages
    // it has to fill.
    return PageControl1->isTabVisible(PageControl1->indexOf(page));
}

TColor TfrmOptions::SampleColor(const char* option) const
{
    const int i = ColorOptionIndex(option);
    if (i < 0)
        return 0;
    const QPalette& colours = FColorSamples[i]->palette();
    return QColorToColor(colours.color(i == kLineSample ? QPalette::Window : QPalette::WindowText));
}

void TfrmOptions::SetSampleColor(const char* option, TColor color)
{
    // Changes a copy of the palette and sets it back, leaving the other colour roles of the label
    // as they were.
    const int i = ColorOptionIndex(option);
    if (i < 0)
        return;
    QPalette colours = FColorSamples[i]->palette();
    colours.setColor(i == kLineSample ? QPalette::Window : QPalette::WindowText, ColorToQColor(color));
    FColorSamples[i]->setPalette(colours);
}

// Copies the configuration into the boxes of the visible pages. Setting a check box or list sends
// its signal only when the value changes, so the handlers for the proxy, login and mail method are
// called explicitly as well, to bring the dependent boxes in line in either case.
void TfrmOptions::LoadConfig()
{
    const TConfiguration& options = Configuration();
    if (PageShown(TabSheet1)) {
        cbSetScreenSize->setChecked(options.SetScreenSize);
        cbWColWidths->setChecked(options.WColWidths);
        edtTournamentFolder->setText(options.TournamentFolder);
        edtBackupFolder->setText(options.BackupFolder);
        SelectIndex(cbDatumDisplay, options.DatumDisplay);
        SelectIndex(cbTimeFormat, options.TimeFormat);
        edtCountryCode->setText(options.CountryCode);
        edtPhonePrefix->setText(options.PhonePrefix);
        // The port is stored by its text. A name outside COM1 to COM8 is not found and leaves no
        // selection, and SaveConfig then writes COM1.
        cbPhoneComport->setCurrentIndex(cbPhoneComport->findText(options.PhoneComport));
        SelectIndex(cbScoreSheetShading, options.ScoreSheetShading);
    }
    if (PageShown(TabNames)) {
        rgNaamDisplay->SetItemIndex(options.NaamDisplay);
        rgLastNameFormat->SetItemIndex(options.LastNameFormat);
        rgFirstNameFormat->SetItemIndex(options.FirstNameFormat);
    }
    if (PageShown(TabMatchColors)) {
        cbMatchLine->setChecked(options.MatchLine);
        cbShowMatchColors->setChecked(options.ShowMatchColors);
        cbShowMatchFlags->setChecked(options.ShowMatchFlags);
        for (const TColorOption& colour : kColorOptions)
            SetSampleColor(colour.Name, options.*colour.Value);
    }
    if (PageShown(TabSheet4)) {
        cbUseProxy->setChecked(options.UseProxy);
        edtProxyAddress->setText(options.ProxyAddress);
        edtProxyPort->setText(options.ProxyPort);
        cbUseProxyClick();
        // An unknown method finds no item and gives -1: pnlSMTP is hidden, and SaveConfig leaves
        // the stored method unchanged.
        cbEmailMethod->setCurrentIndex(cbEmailMethod->findData(options.EmailMethod));
        cbEmailMethodChange();
        edtFromEmail->setText(options.FromEmail);
        edtMailServer->setText(options.MailServer);
        edtMailPort->setText(QString::number(options.MailPort));
        cbMailSSL->setChecked(options.MailSSL);
        cbMailLogin->setChecked(options.MailLogin);
        edtMailAccount->setText(options.MailAccount);
        edtMailPassword->setText(options.MailPassword);
        // Has to follow the two texts above. With the login unticked it clears them again, so an
        // account stored without login shows as empty boxes.
        cbMailLoginClick();
    }
}

// Writes the visible pages back into the shared configuration object and saves it once at the end.
// Settings of a hidden page keep their stored values, because its boxes were never loaded and
// would overwrite them with blanks.
void TfrmOptions::SaveConfig()
{
    TConfiguration& options = Configuration();
    if (PageShown(TabSheet1)) {
        options.SetScreenSize = cbSetScreenSize->isChecked();
        options.WColWidths = cbWColWidths->isChecked();
        // Accepts the typed text only when it names an existing folder. Empty text, a file or a
        // missing folder is replaced by DefaultTournamentFolder, which creates that folder on the
        // way.
        const auto folder = [](const QLineEdit* box) {
            const QString typed = box->text();
            return !typed.isEmpty() && QFileInfo(typed).isDir() ? typed : DefaultTournamentFolder();
        };
        options.TournamentFolder = folder(edtTournamentFolder);
        options.BackupFolder = folder(edtBackupFolder);
        StoreIndex(cbDatumDisplay, options.DatumDisplay);
        StoreIndex(cbTimeFormat, options.TimeFormat);
        // Set after StoreIndex, so that both styles take the value that was really kept, including
        // the old one when nothing was selected.
        DateDisplayStyle = uint8_t(options.DatumDisplay);
        TimeDisplayStyle = uint8_t(options.TimeFormat);
        options.PhonePrefix = edtPhonePrefix->text();
        options.PhoneComport =
            cbPhoneComport->currentIndex() >= 0 ? cbPhoneComport->currentText() : QStringLiteral("COM1");
        StoreIndex(cbScoreSheetShading, options.ScoreSheetShading);
        options.CountryCode = edtCountryCode->text();
    }
    if (PageShown(TabNames)) {
        StoreIndex(rgNaamDisplay, options.NaamDisplay);
        StoreIndex(rgLastNameFormat, options.LastNameFormat);
        StoreIndex(rgFirstNameFormat, options.FirstNameFormat);
    }
    if (PageShown(TabMatchColors)) {
        options.MatchLine = cbMatchLine->isChecked();
        options.ShowMatchColors = cbShowMatchColors->isChecked();
        options.ShowMatchFlags = cbShowMatchFlags->isChecked();
        for (const TColorOption& colour : kColorOptions)
            options.*colour.Value = SampleColor(colour.Name);
    }
    if (PageShown(TabSheet4)) {
        options.ProxyAddress = edtProxyAddress->text();
        options.ProxyPort = edtProxyPort->text();
        // Without this test an empty selection would be stored as 0, since the missing data
        // converts to 0, and so turn an unknown method into SMTP.
        if (cbEmailMethod->currentIndex() >= 0)
            options.EmailMethod = cbEmailMethod->currentData().toInt();
        options.FromEmail = edtFromEmail->text();
        options.MailServer = edtMailServer->text();
        bool number = false;
        const int port = edtMailPort->text().trimmed().toInt(&number);
        // " 587 " gives 587 after trimming; empty text or "abc" fails the conversion and gives 25.
        options.MailPort = number ? port : kDefaultMailPort;
        options.MailSSL = cbMailSSL->isChecked();
        options.MailLogin = cbMailLogin->isChecked();
        options.MailAccount = edtMailAccount->text();
        options.MailPassword = edtMailPassword->text();
    }
    options.UseProxy = cbUseProxy->isChecked();
    options.Save();
}

// Checks the country code before anything is stored: "031" shows the error and keeps the dialog
// open, while "31" or an empty box goes on to save and close. When the General page is hidden its
// box was never filled, so the check passes.
void TfrmOptions::btnOKClick()
{
    const QString code = edtCountryCode->text();
    if (!code.isEmpty() && code.startsWith(QLatin1Char('0'))) {
        ShowError(QLatin1String(kCountryCodeError));
        return;
    }
    SaveConfig();
    accept();
}

// Changes boxes and samples only. Nothing reaches the configuration until OK, and Cancel drops it
// all. Folders, name styles and Internet settings are left as they are.
void TfrmOptions::btnDefaultClick()
{
    cbSetScreenSize->setChecked(false);
    cbWColWidths->setChecked(false);
    cbShowMatchColors->setChecked(true);
    // The RGB arguments are red, green and blue, so RGB(0, 0, 255) is blue. SaveConfig later reads
    // these colours back from the samples.
    const std::pair<const char*, TColor> defaults[] = {
        {"clWedstrijdNW", RGB(0, 0, 255)}, {"clWedstrijdNWS", RGB(0, 255, 255)},
        {"clWedstrijdWS", RGB(0, 128, 0)}, {"clWedstrijdWSS", RGB(0, 255, 0)},
        {"clWedstrijdAW", RGB(0, 0, 0)},   {"clWedstrijdAWS", RGB(255, 255, 255)},
        {"clWedstrijdBT", RGB(255, 0, 0)},
    };
    for (const auto& [option, colour] : defaults)
        SetSampleColor(option, colour);
    cbRememberMaxMatches->setChecked(true);
    edtMaxPerDay->setValue(DefaultMaxMatchesPerDay);
    edtMaxPerEventDay->setValue(DefaultMaxMatchesPerEventDay);
    edtMaxSinglesPerDay->setValue(DefaultMaxSinglesPerDay);
}

void TfrmOptions::BrowseFolder(QLineEdit* box)
{
    const QString folder = FileChooser().FolderName(this, QStringLiteral("Select a folder"), box->text());
    // An empty answer means no folder was chosen, and the text in the box stays.
    if (!folder.isEmpty())
        box->setText(folder);
}

void TfrmOptions::cbUseProxyClick()
{
    const bool on = cbUseProxy->isChecked();
    EnableBox(lblProxyAddress, edtProxyAddress, on);
    EnableBox(lblProxyPort, edtProxyPort, on);
}

// Unticking the login empties the account and password at once, and ticking it again does not
// bring them back. LoadConfig therefore ticks the box before it fills in the two texts.
void TfrmOptions::cbMailLoginClick()
{
    const bool on = cbMailLogin->isChecked();
    EnableBox(lblMailAccount, edtMailAccount, on);
    EnableBox(lblMailPassword, edtMailPassword, on);
    if (!on) {
        edtMailAccount->clear();
        edtMailPassword->clear();
    }
}

// Runs at each toggle but acts only when the box is ticked and SSL support is absent. It then
// explains this, unticks the box and opens the help page.
void TfrmOptions::cbMailSSLClick()
{
    if (!cbMailSSL->isChecked() || SslAvailable()())
        return;
    ShowInformation(QLatin1String(kSslMissing));
    // This sends toggled again and enters the handler a second time; the box is then unticked, so
    // that call returns at the first test.
    cbMailSSL->setChecked(false);
    try {
        ExecuteFile(SslHelpAddress());
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TfrmOptions::cbRememberMaxMatchesClick()
{
    const bool on = cbRememberMaxMatches->isChecked();
    for (QSpinBox* box : {edtMaxPerDay, edtMaxPerEventDay, edtMaxSinglesPerDay})
        box->setEnabled(on);
}

void TfrmOptions::cbEmailMethodChange()
{
    // With nothing selected the item data is missing and converts to 0, the same as SMTP, so the
    // index has to be tested too.
    pnlSMTP->setVisible(cbEmailMethod->currentData().toInt() == 0 && cbEmailMethod->currentIndex() >= 0);
}
