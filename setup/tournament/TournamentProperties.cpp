/*
 * Builds and runs the dialog for a tournament's general settings: a menu on the left, a stack of
 * pages on the right and a footer with Import, OK and Cancel. The constructor creates the pages,
 * fills the fixed lists, loads the settings and model lists, and connects the signals last. Menu
 * entries carry a page number, since the sport decides which pages appear, and choosing an entry
 * switches the stack. OK closes the dialog only if SaveSettings succeeds. The embedded list pages
 * work on the model directly, and Import reloads just the parts that were brought in.
 */
#include "setup/tournament/TournamentProperties.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/finance/TournamentInformation.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"
#include "setup/SetupForm.h"
#include "setup/times/DaysTimesPages.h"
#include "setup/times/StringGrid.h"
#include "setup/tournament/TournamentListPages.h"
#include "setup/tournament/TournamentVocabularies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Indexed by the page constants, so the order must match them and the object names in NewPage. A
// page inserted in one place only would shift the titles of the pages after it.
const char* const kPageTitles[tpPageCount] = {
    "Info",         "Address",    "Division", "Events",     "Days",  "Times",     "Locations/Courts",
    "Round Robins", "Entry Fees", "Draws",    "Scheduling", "Score", "Officials", "Draw Format"};

bool PageExists(int page, bool judo)
{
    // Judo has divisions and a draw format page in place of events, entry fees, draws and
    // officials. Of the fourteen titles that leaves ten menu entries for judo and twelve for the
    // other sports.
    switch (page) {
    case tpDivision:
    case tpDrawFormat:
        return judo;
    case tpEvents:
    case tpEntryFees:
    case tpDraws:
    case tpOfficials:
        return !judo;
    default:
        return page >= 0 && page < tpPageCount;
    }
}

template <class W> W* Named(W* widget, const char* name)
{
    // Handing the widget back with its own type lets a control be created, named and assigned in
    // one expression.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* AddEdit(QWidget* page, QFormLayout* form, const QString& caption, const char* name, int maxLength = 0)
{
    auto* edit = Named(new QLineEdit(page), name);
    // Zero keeps the limit QLineEdit has by itself; it does not mean that nothing may be typed.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    form->addRow(caption, edit);
    return edit;
}

QCheckBox* AddCheck(QWidget* page, QFormLayout* form, const QString& caption, const char* name)
{
    auto* box = Named(new QCheckBox(caption, page), name);
    // The box carries its own caption, so it is added without a label and spans both columns of
    // the form.
    form->addRow(box);
    return box;
}

QSpinBox* AddSpin(QWidget* page, QFormLayout* form, const QString& caption, const char* name, int min, int max,
                  int step = 1)
{
    auto* box = Named(new QSpinBox(page), name);
    box->setRange(min, max);
    // The step affects the arrows and keys only. A box with step 5 still accepts a typed 7 if that
    // lies in its range.
    box->setSingleStep(step);
    form->addRow(caption, box);
    return box;
}

QComboBox* AddCombo(QWidget* page, QFormLayout* form, const QString& caption, const char* name)
{
    auto* box = Named(new QComboBox(page), name);
    form->addRow(caption, box);
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    // In a dialog, push buttons are auto-default from the start, and Enter would press the one
    // with the focus. With this off, Enter stays with the button that is made default, which is
    // OK.
    button->setAutoDefault(false);
    return button;
}

// The court word of the sport, capitalised and plural, as the locations list's column title.
QString CourtsColumnTitle()
{
    // Without a tournament the title falls back to tennis. Table tennis and judo have their own
    // words here; the other sports take the plural from CourtTerms.
    const int sport = ::Tournament ? int(::Tournament->FSport) : int(spTennis);
    return sport == spTableTennis ? QStringLiteral("Tables") : sport == spJudo ? QStringLiteral("Mats") : CourtTerms[2];
}
} // namespace

TfrmTournamentProperties::TfrmTournamentProperties(QWidget* parent, TImageList* images) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTournamentProperties"));
    setWindowTitle(QStringLiteral("Tournament Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetHelpContext(this, 8100);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    lbMenu = Named(new QListWidget(this), "lbMenu");
    lbMenu->setFixedWidth(150);
    body->addWidget(lbMenu);
    auto* right = new QVBoxLayout;
    lblCaption = Named(new QLabel(this), "lblCaption");
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSize(captionFont.pointSize() + 2);
    lblCaption->setFont(captionFont);
    right->addWidget(lblCaption);
    pcPages = Named(new QStackedWidget(this), "pcPages");
    right->addWidget(pcPages, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    auto* footer = new QHBoxLayout;
    btnImport = NewButton(this, "btnImport", QStringLiteral("Import"));
    footer->addWidget(btnImport);
    footer->addStretch();
    btnOK = NewButton(this, "btnOK", QStringLiteral("OK"));
    // NewButton switched auto-default off for the footer buttons, so OK has to be made the default
    // explicitly.
    btnOK->setDefault(true);
    btnCancel = NewButton(this, "btnCancel", QStringLiteral("Cancel"));
    footer->addWidget(btnOK);
    footer->addWidget(btnCancel);
    layout->addLayout(footer);

    // Everything below uses widgets that BuildPages creates, and BuildPages in turn needs pcPages
    // as the parent of the pages. This call therefore belongs between the frame and the filling.
    BuildPages();
    Events->Images = images;
    Locations->Images = images;
    // The dialog can be built without a tournament: it then uses organisation 0 and tennis for the
    // choices below.
    TTournament* t = ::Tournament;
    const int organization = t ? t->FOrganization : 0;
    const int sport = t ? int(t->FSport) : int(spTennis);
    const bool judo = sport == spJudo;

    // 1. the menu of the sport's pages, the time zones, the first page
    BuildMenu();
    LoadTimeZones();
    // ShowPage looks for its page among the menu rows, so the menu must have been built before
    // this call.
    ShowPage(tpInfo);
    // 2. the referee labels
    lblReferee->setText(QStringLiteral("Referee") + QStringLiteral(":"));
    lblRefereePhone->setText(QStringLiteral("Referee") + QStringLiteral(" ") + QStringLiteral("Phone") +
                             QStringLiteral(":"));
    lblRefereeEmail->setText(QStringLiteral("Referee") + QStringLiteral(" ") + QStringLiteral("E-mail") +
                             QStringLiteral(":"));
    // 3. the calendar and the times per day come with the days and times pages
    // 4. lists shown by organisation
    lblTournamentType->setVisible(false);
    cbTournamentType->setVisible(false);
    lblGrading->setVisible(false);
    cbGrading->setVisible(false);
    // The state has two controls in one row of the address page, a list and a free text box.
    // Exactly one of them is visible, as UseStateList decides.
    cbState->setVisible(UseStateList);
    edtState->setVisible(!UseStateList);
    // 5. the organisation's vocabularies
    const QList<TVocabularyItem> types = TournamentTypeList(organization);
    for (const TVocabularyItem& type : types)
        cbTournamentType->addItem(type.Text, type.Value);
    // The label and the list were hidden above and come back only if the organisation has types to
    // offer, so an empty list is never shown.
    lblTournamentType->setVisible(!types.isEmpty());
    cbTournamentType->setVisible(!types.isEmpty());
    // Grading is shown for this organisation alone and starts disabled; the key combination in
    // keyPressEvent switches it on and off.
    if (organization == KOrganizationLTA) {
        for (const TVocabularyItem& grade : GradingList())
            cbGrading->addItem(grade.Text, grade.Value);
        lblGrading->setVisible(true);
        cbGrading->setVisible(true);
        cbGrading->setEnabled(false);
    }
    for (const TVocabularyItem& system : PointsSystemList(organization, sport))
        cbPointsType->addItem(system.Text, system.Value);
    // 6. fixed lists
    cbFeeType->addItem(QStringLiteral("Sum Of Event Fees"), 0);
    // The value 1 is what FeeTypeChanged looks for when it decides whether the three fee boxes are
    // shown.
    cbFeeType->addItem(QStringLiteral("Number Of Events"), 1);
    // The currency number is both the position and the stored value, from 0 to 32, which makes 33
    // entries.
    for (int currency = 0; currency <= 32; ++currency)
        cbCurrency->addItem(CurrencyCode(currency), currency);
    cbCurrency->setCurrentIndex(0);
    cbMixedOrder->addItems({QStringLiteral("Unchanged"), QStringLiteral("Women First"), QStringLiteral("Men First")});
    // The item data carries the meaning. ShowCapacity below compares it with caByLocationCapacity,
    // so reordering the entries does no harm but changing their values does.
    cbCourtAvailability->addItem(QStringLiteral("Specify available %1 manually").arg(CourtTerms[3]),
                                 caByLocationCapacity);
    cbCourtAvailability->addItem(QStringLiteral("Calculate from availability per %1").arg(CourtTerms[1]),
                                 caByCourtAvailability);
    cbCourtAvailability->addItem(QStringLiteral("Unlimited %1").arg(CourtTerms[3]), caUnlimited);
    cbCheckIn->addItem(QStringLiteral("Per Match"), 0);
    cbCheckIn->addItem(QStringLiteral("Per Player"), 1);
    cbByes->addItem(QStringLiteral("Default"), 0);
    cbByes->addItem(QStringLiteral("DBV"), 1);
    cbByes->setCurrentIndex(0);
    cbByes->setVisible(false);
    // Positions and values part after the second entry: "Per week" is at index 2 but has the value
    // 101. Code that reads or sets this list has to go through the item data.
    const std::pair<const char*, int> periods[] = {{"Per day", 0},       {"Per 2 days", 1},    {"Per week", 101},
                                                   {"Per 2 weeks", 102}, {"Per 3 weeks", 103}, {"Per 4 weeks", 104}};
    for (const auto& [text, value] : periods)
        cbEventMaxMatchesPeriod->addItem(QLatin1String(text), value);
    cbEventMaxMatchesPeriod->setCurrentIndex(0);
    // 7. organisation 69 keeps its own order of the address fields and has no third address line
    if (organization == 69) {
        edtAddress3->setVisible(false);
        // AddEdit does not keep the label it makes, so the label is asked back from the form.
        // Hiding the edit alone would leave its caption standing.
        if (auto* form = qobject_cast<QFormLayout*>(Pages[tpAddress]->layout()))
            if (QWidget* label = form->labelForField(edtAddress3))
                label->setVisible(false);
        // Each call places its second widget after its first, so the calls form a chain and must
        // stay in this order: country, postal code, state, city, address 2, address 1. The state
        // link uses whichever of the two state controls is visible.
        setTabOrder(cbCountry, edtPostalCode);
        setTabOrder(edtPostalCode, UseStateList ? static_cast<QWidget*>(cbState) : edtState);
        setTabOrder(UseStateList ? static_cast<QWidget*>(cbState) : edtState, edtCity);
        setTabOrder(edtCity, edtAddress2);
        setTabOrder(edtAddress2, edtAddress1);
    }
    // 8. judo has no events, draws, officials or entry fees pages: the menu leaves them out
    // 9. loading
    LoadCountries();
    LoadStates();
    DaysTimes->Load();
    LoadSettings();
    // The grid and the capacity question are handed over before LoadLocations, so the first
    // filling of the list already has them.
    Locations->TimeGrid = DaysTimes->sgTimes;
    Locations->ShowCapacity = [this] {
        // No choice in the list counts as capacity per location, the same as the first entry.
        return cbCourtAvailability->currentIndex() < 0 ||
               cbCourtAvailability->currentData().toInt() == caByLocationCapacity;
    };
    // The location dialog stores its capacities on the slots and the page then counts the slots with a
    // time, so the days, slots and times typed so far are stored first: otherwise a day and its times
    // added in this opening would count nothing until the dialog is opened again.
    const auto storeDaysAndTimes = [this] {
        SaveCourtAvailability();
        DaysTimes->Store();
    };
    Locations->BeforeAdd = storeDaysAndTimes;
    Locations->BeforeEdit = storeDaysAndTimes;
    LoadEvents();
    LoadLocations();
    LoadEntryFormItems();
    LoadScoringFormats();
    LoadLeagues();
    LoadDrawFormats();
    LoadOfficials();
    // 10. court word in the draws options, no import in judo
    cbShowCourt->setText(QStringLiteral("Show %1 in draws").arg(CourtTerms[1]));
    btnImport->setVisible(!judo);
    // The button stays visible but grey when no import dialog is registered under its name.
    btnImport->setEnabled(Launchers().Has(ImportTournamentPropertiesLauncher));

    // Both boxes report their events to eventFilter, which cleans the tournament name when one of
    // them loses the focus.
    for (QLineEdit* edit : {edtTournament, edtVenue})
        edit->installEventFilter(this);
    // A menu row is not a page number. In judo the events page is left out, so row 3 is Days,
    // which is page 4; the number stored with the item finds the right widget. Row -1 arrives when
    // nothing is selected and is ignored.
    connect(lbMenu, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        const int page = lbMenu->item(row)->data(Qt::UserRole).toInt();
        pcPages->setCurrentWidget(Pages[page]);
        lblCaption->setText(lbMenu->item(row)->text());
    });
    // The connections are made after all the loading above, so filling the lists does not run
    // these handlers half-way through the construction.
    connect(cbPointsType, &QComboBox::currentIndexChanged, this, &TfrmTournamentProperties::PointsTypeChanged);
    connect(cbFeeType, &QComboBox::currentIndexChanged, this, &TfrmTournamentProperties::FeeTypeChanged);
    // The locations are listed again because the answer of ShowCapacity depends on this choice.
    connect(cbCourtAvailability, &QComboBox::currentIndexChanged, this, &TfrmTournamentProperties::LoadLocations);
    connect(btnRuleUp, &QPushButton::clicked, this, [this] { MoveRule(-1); });
    connect(btnRuleDown, &QPushButton::clicked, this, [this] { MoveRule(1); });
    connect(btnLogo, &QPushButton::clicked, this, [this] { BrowsePicture(edtLogo); });
    connect(btnBanner, &QPushButton::clicked, this, [this] { BrowsePicture(edtBanner); });
    connect(btnImport, &QPushButton::clicked, this, &TfrmTournamentProperties::ImportClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmTournamentProperties::OKClick);
    // Cancel only leaves out SaveSettings. What the list pages have already changed in the model
    // is not taken back.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 600);
}

TfrmTournamentProperties::~TfrmTournamentProperties() = default;

QWidget* TfrmTournamentProperties::NewPage(int page)
{
    auto* widget = new QWidget(pcPages);
    // In the order of the page constants, like kPageTitles, since both are indexed by the same
    // number.
    const char* const names[tpPageCount] = {"tsInfo",       "tsAddress",   "tsDivision",    "tsEvents",    "tsDays",
                                            "tsTimes",      "tsLocations", "tsRoundRobins", "tsEntryFees", "tsDraws",
                                            "tsScheduling", "tsScore",     "tsOfficials",   "tsDrawFormat"};
    widget->setObjectName(QLatin1String(names[page]));
    // The page is remembered under its number as well as added to the stack, so the menu can reach
    // it without relying on stack positions.
    Pages[page] = widget;
    pcPages->addWidget(widget);
    return widget;
}

// Pages are built for any sport, also those that PageExists keeps out of the menu. The loading
// code and the option tables can then use their widgets without asking whether they exist.
void TfrmTournamentProperties::BuildPages()
{
    // Info
    QWidget* info = NewPage(tpInfo);
    auto* form = new QFormLayout(info);
    edtTournament = AddEdit(info, form, QStringLiteral("Tournament Name:"), "edtTournament");
    edtTournamentNr = AddEdit(info, form, QStringLiteral("Tournament Number:"), "edtTournamentNr");
    lblTournamentType = Named(new QLabel(QStringLiteral("Tournament Type:"), info), "lblTournamentType");
    cbTournamentType = Named(new QComboBox(info), "cbTournamentType");
    form->addRow(lblTournamentType, cbTournamentType);
    lblGrading = Named(new QLabel(QStringLiteral("Grading:"), info), "lblGrading");
    cbGrading = Named(new QComboBox(info), "cbGrading");
    form->addRow(lblGrading, cbGrading);
    edtDirector = AddEdit(info, form, QStringLiteral("Tournament Organizer:"), "edtDirector");
    edtDirectorPhone = AddEdit(info, form, QStringLiteral("Organizer Phone:"), "edtDirectorPhone");
    edtDirectorEmail = AddEdit(info, form, QStringLiteral("Organizer E-mail:"), "edtDirectorEmail");
    lblReferee = Named(new QLabel(info), "lblReferee");
    edtReferee = Named(new QLineEdit(info), "edtReferee");
    form->addRow(lblReferee, edtReferee);
    lblRefereePhone = Named(new QLabel(info), "lblRefereePhone");
    edtRefereePhone = Named(new QLineEdit(info), "edtRefereePhone");
    form->addRow(lblRefereePhone, edtRefereePhone);
    lblRefereeEmail = Named(new QLabel(info), "lblRefereeEmail");
    edtRefereeEmail = Named(new QLineEdit(info), "edtRefereeEmail");
    form->addRow(lblRefereeEmail, edtRefereeEmail);
    lblCategory = Named(new QLabel(QStringLiteral("Category (Youth):"), info), "lblCategory");
    edtCategory = Named(new QLineEdit(info), "edtCategory");
    form->addRow(lblCategory, edtCategory);
    // Created and kept in the option table below, but not displayed; the label has to be hidden
    // together with its box.
    lblCategory->setVisible(false);
    edtCategory->setVisible(false);
    // The edit and the button are passed as references to the members, so the helper assigns them.
    // It also captures the variable form by reference and must be called while that still points
    // to the Info form, which is replaced for the next page.
    const auto pictureRow = [&](const QString& caption, QLineEdit*& edit, QPushButton*& button, const char* editName,
                                const char* buttonName) {
        auto* row = new QHBoxLayout;
        // A picture is named by its whole path, however deep its folder lies.
        edit = Named(new QLineEdit(info), editName);
        button = NewButton(info, buttonName, QStringLiteral("..."));
        row->addWidget(edit, 1);
        row->addWidget(button);
        form->addRow(caption, row);
    };
    pictureRow(QStringLiteral("Report logo:"), edtLogo, btnLogo, "edtLogo", "btnLogo");
    pictureRow(QStringLiteral("Sponsor Banner:"), edtBanner, btnBanner, "edtBanner", "btnBanner");

    // Address
    QWidget* address = NewPage(tpAddress);
    form = new QFormLayout(address);
    edtVenue = AddEdit(address, form, QStringLiteral("Venue:"), "edtVenue");
    edtWebsite = AddEdit(address, form, QStringLiteral("Website:"), "edtWebsite", 50);
    edtTwitter = AddEdit(address, form, QStringLiteral("Twitter:"), "edtTwitter", 50);
    edtPhone = AddEdit(address, form, QStringLiteral("Phone:"), "edtPhone", 50);
    edtFax = AddEdit(address, form, QStringLiteral("Fax:"), "edtFax", 50);
    edtEmail = AddEdit(address, form, QStringLiteral("Email:"), "edtEmail", 50);
    edtAddress1 = AddEdit(address, form, QStringLiteral("Address 1:"), "edtAddress1");
    edtAddress2 = AddEdit(address, form, QStringLiteral("Address 2:"), "edtAddress2");
    edtAddress3 = AddEdit(address, form, QStringLiteral("Address 3:"), "edtAddress3");
    edtPostalCode = AddEdit(address, form, QStringLiteral("Postal code:"), "edtPostalCode");
    edtCity = AddEdit(address, form, QStringLiteral("City:"), "edtCity", 50);
    auto* stateRow = new QHBoxLayout;
    cbState = Named(new QComboBox(address), "cbState");
    edtState = Named(new QLineEdit(address), "edtState");
    edtState->setMaxLength(50);
    stateRow->addWidget(cbState, 1);
    stateRow->addWidget(edtState, 1);
    form->addRow(QStringLiteral("State:"), stateRow);
    cbCountry = AddCombo(address, form, QStringLiteral("Country:"), "cbCountry");
    cbTimeZone = AddCombo(address, form, QStringLiteral("Time zone:"), "cbTimeZone");

    // The list pages keep their places.
    QWidget* division = NewPage(tpDivision);
    // A layout created with a widget as its parent installs itself on it, which is why it can be
    // fetched with layout() two lines further on.
    new QVBoxLayout(division);
    Divisions = new TDivisionListPage(division);
    division->layout()->addWidget(Divisions);
    QWidget* events = NewPage(tpEvents);
    new QVBoxLayout(events);
    Events = new TEventListPage(events);
    events->layout()->addWidget(Events);
    // Set after both list pages exist. A changed division can change its events, so the events
    // list is read again.
    Divisions->OnEventsChanged = [this] { LoadEvents(); };

    // Days and Times
    DaysTimes = new TDaysTimesPages(pcPages);
    // These two pages are made by TDaysTimesPages and not by NewPage, so they are entered in Pages
    // by hand. Without that the menu could not show them.
    Pages[tpDays] = DaysTimes->tsDays;
    Pages[tpTimes] = DaysTimes->tsTimes;
    // Four pages are in the stack at this point, 0 to 3, so Days and Times take the places 4 and 5
    // that their constants stand for.
    pcPages->insertWidget(tpDays, DaysTimes->tsDays);
    pcPages->insertWidget(tpTimes, DaysTimes->tsTimes);
    // The pages name the wanted page by its widget, which is turned into a page number here:
    // tsDays gives Days, anything else gives Times. Going through ShowPage keeps the menu in step.
    DaysTimes->OnShowPage = [this](QWidget* page) { ShowPage(page == DaysTimes->tsDays ? tpDays : tpTimes); };

    // Locations/Courts
    QWidget* locations = NewPage(tpLocations);
    auto* locationsLayout = new QVBoxLayout(locations);
    auto* availabilityForm = new QFormLayout;
    cbCourtAvailability =
        AddCombo(locations, availabilityForm, CourtTerms[0] + QStringLiteral(" availability:"), "cbCourtAvailability");
    locationsLayout->addLayout(availabilityForm);
    // The texts and the order are passed in because the list page itself is shared. The comparison
    // must stay a strict "less than": two locations with the same name have to give false both
    // ways.
    Locations = new TLocationListPage(
        locations,
        {{{QStringLiteral("Location"), 260}, {CourtsColumnTitle(), 60, true}, {QStringLiteral("Capacity"), 80, true}},
         QStringLiteral("Location"),
         QStringLiteral("This location can not be deleted, you need at least 1 location."),
         QStringLiteral("This location still has %1 in use.").arg(CourtTerms[3]),
         QStringLiteral("Are you sure you want to delete location %1?")},
        [](const TLocation* a, const TLocation* b) { return AnsiCompareText(a->FName, b->FName) < 0; });
    // A second name for the list inside the location page; the page owns it, and it is renamed to
    // match.
    lvLocations = Locations->List;
    lvLocations->setObjectName(QStringLiteral("lvLocations"));
    locationsLayout->addWidget(Locations, 1);

    // Round Robins
    QWidget* roundRobins = NewPage(tpRoundRobins);
    auto* rrLayout = new QVBoxLayout(roundRobins);
    auto* scoringForm = new QFormLayout;
    cbPointsType = AddCombo(roundRobins, scoringForm, QStringLiteral("Scoring:"), "cbPointsType");
    rrLayout->addLayout(scoringForm);
    // The points per match and per set each have a container of their own, so PointsTypeChanged
    // can show or hide a whole group with its labels in one call.
    gbPointsPerMatch = Named(new QWidget(roundRobins), "gbPointsPerMatch");
    form = new QFormLayout(gbPointsPerMatch);
    udMatchWon = AddSpin(gbPointsPerMatch, form, QStringLiteral("Match won"), "udMatchWon", 0, 100);
    udMatchDraw = AddSpin(gbPointsPerMatch, form, QStringLiteral("Match draw"), "udMatchDraw", 0, 100);
    udMatchLost = AddSpin(gbPointsPerMatch, form, QStringLiteral("Match lost"), "udMatchLost", 0, 100);
    // Inside the match group on purpose, so it disappears together with the points per match.
    cbNoLoserPointsWalkover =
        AddCheck(gbPointsPerMatch, form, QStringLiteral("No loser points for walkovers"), "cbNoLoserPointsWalkover");
    rrLayout->addWidget(gbPointsPerMatch);
    gbPointsPerSet = Named(new QWidget(roundRobins), "gbPointsPerSet");
    form = new QFormLayout(gbPointsPerSet);
    udSetWon1 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set won 1"), "udSetWon1", 0, 100);
    udSetWon2 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set won 2"), "udSetWon2", 0, 100);
    udSetWon3 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set won 3+"), "udSetWon3", 0, 100);
    udSetDraw = AddSpin(gbPointsPerSet, form, QStringLiteral("Set draw"), "udSetDraw", 0, 100);
    udSetLost1 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set lost 1"), "udSetLost1", 0, 100);
    udSetLost2 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set lost 2"), "udSetLost2", 0, 100);
    udSetLost3 = AddSpin(gbPointsPerSet, form, QStringLiteral("Set lost 3-"), "udSetLost3", 0, 100);
    rrLayout->addWidget(gbPointsPerSet);
    pnlStandings = Named(new QWidget(roundRobins), "pnlStandings");
    auto* standings = new QVBoxLayout(pnlStandings);
    standings->addWidget(new QLabel(QStringLiteral("Standings Calculation:"), pnlStandings));
    lbRules = Named(new QListWidget(pnlStandings), "lbRules");
    standings->addWidget(lbRules);
    auto* ruleButtons = new QHBoxLayout;
    btnRuleUp = NewButton(pnlStandings, "btnRuleUp", QStringLiteral("Move Up"));
    btnRuleDown = NewButton(pnlStandings, "btnRuleDown", QStringLiteral("Move Down"));
    ruleButtons->addWidget(btnRuleUp);
    ruleButtons->addWidget(btnRuleDown);
    ruleButtons->addStretch();
    standings->addLayout(ruleButtons);
    rrLayout->addWidget(pnlStandings, 1);

    // Entry Fees
    QWidget* fees = NewPage(tpEntryFees);
    auto* feesLayout = new QVBoxLayout(fees);
    form = new QFormLayout;
    cbFeeType = AddCombo(fees, form, QStringLiteral("Type:"), "cbFeeType");
    // Radio buttons with the same parent exclude each other, so these two need no button group. A
    // further radio button placed directly on this page would join them.
    rbFeePerEntry = Named(new QRadioButton(QStringLiteral("Based on entry"), fees), "rbFeePerEntry");
    rbFeePerParticipation =
        Named(new QRadioButton(QStringLiteral("Based on participation"), fees), "rbFeePerParticipation");
    auto* calculation = new QHBoxLayout;
    calculation->addWidget(rbFeePerEntry);
    calculation->addWidget(rbFeePerParticipation);
    form->addRow(QStringLiteral("Calculation"), calculation);
    feesLayout->addLayout(form);
    // The three amounts have their own container because FeeTypeChanged hides them when the fee is
    // the sum of the event fees.
    gbFees = Named(new QWidget(fees), "gbFees");
    form = new QFormLayout(gbFees);
    edtFee1 = AddEdit(gbFees, form, QStringLiteral("First Event:"), "edtFee1");
    edtFee2 = AddEdit(gbFees, form, QStringLiteral("Second Event:"), "edtFee2");
    edtFee3 = AddEdit(gbFees, form, QStringLiteral("Additional Event:"), "edtFee3");
    feesLayout->addWidget(gbFees);
    // A separate form below gbFees, so the currency stays visible when the amounts are hidden.
    form = new QFormLayout;
    cbCurrency = AddCombo(fees, form, QStringLiteral("Currency:"), "cbCurrency");
    feesLayout->addLayout(form);
    EntryFormItems = new TEntryFormItemListPage(
        fees, {{{QStringLiteral("Name"), 200}, {QStringLiteral("Fee"), 80, true}},
               QStringLiteral("Are you sure you want to delete %1?"),
               QStringLiteral("Do not use the extra items for your entry fee.\rThe entry fee can be set in the event "
                              "properties.\rThe extra items can be used for T-shirts or dinners for example.")});
    feesLayout->addWidget(EntryFormItems, 1);

    // Draws
    QWidget* draws = NewPage(tpDraws);
    form = new QFormLayout(draws);
    cbShowMatchNrs = AddCheck(draws, form, QStringLiteral("Show match numbers in draws"), "cbShowMatchNrs");
    cbShowDuration = AddCheck(draws, form, QStringLiteral("Show duration in draws"), "cbShowDuration");
    cbShowRoundRobinRounds =
        AddCheck(draws, form, QStringLiteral("Show round numbers in round robins"), "cbShowRoundRobinRounds");
    cbMixedOrder = AddCombo(draws, form, QStringLiteral("Mixed Doubles Order"), "cbMixedOrder");
    cbShowPartnersAlpha = AddCheck(draws, form, QStringLiteral("Show partners alphabetically"), "cbShowPartnersAlpha");
    cbOfficialNeutrality = AddCheck(draws, form, QStringLiteral("Check official neutrality"), "cbOfficialNeutrality");
    cbShowSeedBold = AddCheck(draws, form, QStringLiteral("Show seeds in bold font"), "cbShowSeedBold");
    cbShowByeNrs = AddCheck(draws, form, QStringLiteral("Show bye numbers"), "cbShowByeNrs");
    cbShowCourt = AddCheck(draws, form, QStringLiteral("Show court in draws"), "cbShowCourt");
    cbShowLocation = AddCheck(draws, form, QStringLiteral("Show location in draws"), "cbShowLocation");
    cbBalanceHomeAway =
        AddCheck(draws, form, QStringLiteral("Balance home and away in round robins"), "cbBalanceHomeAway");
    // The arrows go in steps of five minutes, from 0 to 90, while values in between can be typed.
    udPlayerBreakTime =
        AddSpin(draws, form, QStringLiteral("minutes break after match"), "udPlayerBreakTime", 0, 90, 5);
    cbCheckIn = AddCombo(draws, form, QStringLiteral("Check-in:"), "cbCheckIn");
    cbFirstCheckIn = AddCheck(draws, form, QStringLiteral("Show first check-in"), "cbFirstCheckIn");
    cbByes = Named(new QComboBox(draws), "cbByes");
    form->addRow(cbByes);

    // Scheduling
    QWidget* scheduling = NewPage(tpScheduling);
    form = new QFormLayout(scheduling);
    cbUseOOP = AddCheck(scheduling, form, QStringLiteral("Show order of play grid"), "cbUseOOP");
    cbRememberMaxMatches =
        AddCheck(scheduling, form, QStringLiteral("Remember maximum matches"), "cbRememberMaxMatches");
    // The limits in this group start at 1, so "no matches" cannot be entered; a spin box also
    // raises a smaller value set from code to its minimum.
    udMaxMatchesPerDay = AddSpin(scheduling, form, QStringLiteral("Per day:"), "udMaxMatchesPerDay", 1, 99);
    udMaxMatchesPerEvent = AddSpin(scheduling, form, QStringLiteral("Per event:"), "udMaxMatchesPerEvent", 1, 99);
    // It has no caption because it completes the limit per event just above it: so many matches
    // per day, per week and so on.
    cbEventMaxMatchesPeriod = AddCombo(scheduling, form, QString(), "cbEventMaxMatchesPeriod");
    udMaxSinglesPerDay = AddSpin(scheduling, form, QStringLiteral("Singles per day:"), "udMaxSinglesPerDay", 1, 99);
    udScheduleMatchDuration = AddSpin(scheduling, form, QStringLiteral("Avg match duration(for availability):"),
                                      "udScheduleMatchDuration", 0, 999);
    cbCheckNextMatchScheduled =
        AddCheck(scheduling, form, QStringLiteral("Check if next match is scheduled"), "cbCheckNextMatchScheduled");
    cbCheckNextMatchWarned =
        AddCheck(scheduling, form, QStringLiteral("Check next match warned"), "cbCheckNextMatchWarned");
    cbCheckSwapMatches =
        AddCheck(scheduling, form, QStringLiteral("Check if matches can be swapped"), "cbCheckSwapMatches");

    // Score
    QWidget* score = NewPage(tpScore);
    auto* scoreLayout = new QVBoxLayout(score);
    cbAutoCompleteScore = Named(new QCheckBox(QStringLiteral("Auto complete scores"), score), "cbAutoCompleteScore");
    scoreLayout->addWidget(cbAutoCompleteScore);
    // The same class serves the draw formats further down; the kind passed here decides which
    // objects it lists and which dialog it opens.
    ScoringFormats = new TFormatListPage(score, TFormatListPage::fkScoring);
    scoreLayout->addWidget(ScoringFormats, 1);

    QWidget* officials = NewPage(tpOfficials);
    new QVBoxLayout(officials);
    Officials = new TOfficialListPage(
        officials,
        {{{QStringLiteral("Name"), 180},
          {QStringLiteral("Country"), 60},
          {QStringLiteral("Club"), 140},
          {QStringLiteral("State"), 60}},
         QStringLiteral("Please select an official"),
         QStringLiteral("This official has matches assigned and cannot be deleted."),
         QStringLiteral("Are you sure you want to delete official %1?"),
         [](const TOfficial* official) {
             // One text for each of the four columns, in their order. Country and club may be
             // missing, and the official then gets an empty cell.
             return QStringList{official->FLName(), official->FCountry ? official->FCountry->FCode : QString(),
                                official->FClub ? official->FClub->FName : QString(), official->FState};
         }},
        nullptr);
    Officials->List->setObjectName(QStringLiteral("lvOfficials"));
    Officials->Direct = true;
    // The general edition's official dialog and the officials import.
    Officials->DialogLauncher = QStringLiteral("Official Properties");
    Officials->ImportLauncher = QStringLiteral("Import Officials");
    // The order comes from TOfficialList's own sort, so the pointers are put into a temporary
    // list, sorted there and copied back. The officials themselves are not copied, and the
    // caller's list holds the same ones afterwards.
    Officials->Arrange = [](QList<TOfficial*>& list) {
        TOfficialList sorted;
        for (TOfficial* official : list)
            sorted.Add(official);
        sorted.SortFunction();
        list.clear();
        for (int i = 0; i < sorted.Count(); ++i)
            list << sorted.Get(i);
    };
    Officials->OnEnterKey = [this] { Officials->EditClick(); };
    Officials->OnDeleteKey = [this] { Officials->DeleteClick(); };
    Officials->UpdateButtons();
    officials->layout()->addWidget(Officials);
    QWidget* drawFormat = NewPage(tpDrawFormat);
    new QVBoxLayout(drawFormat);
    DrawFormats = new TFormatListPage(drawFormat, TFormatListPage::fkDraw);
    drawFormat->layout()->addWidget(DrawFormats);

    // The options written and read as they are.
    FTextOptions = {{"Tournament", edtTournament, false},
                    {"TournamentNr", edtTournamentNr, false},
                    {"director", edtDirector, false},
                    {"DirectorPhone", edtDirectorPhone, false},
                    {"DirectorEmail", edtDirectorEmail, true},
                    {"Referee", edtReferee, false},
                    {"RefereePhone", edtRefereePhone, true},
                    {"RefereeEmail", edtRefereeEmail, true},
                    {"Category", edtCategory, false},
                    {"Location", edtVenue, false},
                    {"LocationWebsite", edtWebsite, true},
                    {"LocationTwitter", edtTwitter, true},
                    {"LocationPhone", edtPhone, false},
                    {"LocationFax", edtFax, false},
                    {"LocationEmail", edtEmail, true},
                    {"LocationAddress1", edtAddress1, false},
                    {"LocationAddress2", edtAddress2, false},
                    {"LocationAddress3", edtAddress3, false},
                    {"LocationPostalCode", edtPostalCode, false},
                    {"LocationCity", edtCity, false}};
    // The option name ties a box to its setting, not the caption or the object name:
    // ShowMatchNrsInDraws belongs to cbShowMatchNrs. The tables copy the widget pointers, so they
    // are filled at the end, when the controls exist. A new option needs its control created above
    // first.
    FBoolOptions = {{"ShowMatchNrsInDraws", cbShowMatchNrs, false},
                    {"ShowDurationInDraws", cbShowDuration, false},
                    {"ShowRoundRobinRounds", cbShowRoundRobinRounds, true},
                    {"ShowPartnersAlpha", cbShowPartnersAlpha, true},
                    {"OfficialNeutrality", cbOfficialNeutrality, false},
                    {"ShowSeedBold", cbShowSeedBold, true},
                    {"ShowByeNrs", cbShowByeNrs, true},
                    {"ShowCourtInDraws", cbShowCourt, false},
                    {"ShowLocationInDraws", cbShowLocation, false},
                    {"BalanceHomeAway", cbBalanceHomeAway, false},
                    {"FirstCheckIn", cbFirstCheckIn, false},
                    {"UseOOP", cbUseOOP, false},
                    {"RememberMaxMatches", cbRememberMaxMatches, true},
                    {"CheckNextMatchScheduled", cbCheckNextMatchScheduled, true},
                    {"CheckNextMatchWarned", cbCheckNextMatchWarned, false},
                    {"CheckSwapMatches", cbCheckSwapMatches, true},
                    {"AutoCompleteScore", cbAutoCompleteScore, true}};
    // The numbers lie inside the ranges given to the spin boxes: 30 within 0 to 90, 3 and 2 within
    // 1 to 99, 75 within 0 to 999. A spin box would silently clamp a value outside its range.
    FIntOptions = {{"PlayerBreakTime", udPlayerBreakTime, 30},
                   {"MaxMatchesPerDay", udMaxMatchesPerDay, 3},
                   {"MaxMatchesPerEvent", udMaxMatchesPerEvent, 2},
                   {"MaxSinglesPerDay", udMaxSinglesPerDay, 2},
                   {"ScheduleMatchDuration", udScheduleMatchDuration, 75}};
}

void TfrmTournamentProperties::BuildMenu()
{
    // Clearing first lets the menu be built again without double entries.
    lbMenu->clear();
    const bool judo = ::Tournament && ::Tournament->FSport == spJudo;
    for (int page = 0; page < tpPageCount; ++page)
        if (PageExists(page, judo)) {
            // Creating the item with the list as its parent adds it at the end, so the menu
            // follows the order of the page numbers.
            auto* item = new QListWidgetItem(QLatin1String(kPageTitles[page]), lbMenu);
            // The number kept here is what ShowPage, MenuPages and the row handler read; without
            // it a row could not be traced back to its page.
            item->setData(Qt::UserRole, page);
        }
}

void TfrmTournamentProperties::ShowPage(int page)
{
    // The page is shown by selecting its menu row; the handler of the row change then switches the
    // stack and the caption. A page the sport does not have, such as Events in judo, is not found
    // and nothing changes.
    for (int row = 0; row < lbMenu->count(); ++row)
        if (lbMenu->item(row)->data(Qt::UserRole).toInt() == page) {
            lbMenu->setCurrentRow(row);
            return;
        }
}

int TfrmTournamentProperties::CurrentPage() const
{
    // Asks the stack and not the menu, by comparing widgets, so the answer is the page that is
    // really in front. It is -1 if that widget is not one of the pages.
    for (int page = 0; page < tpPageCount; ++page)
        if (Pages[page] == pcPages->currentWidget())
            return page;
    return -1;
}

QList<int> TfrmTournamentProperties::MenuPages() const
{
    // The page numbers in menu order, for example 0, 1, 3, 4 at the start when there is no
    // Division page.
    QList<int> pages;
    for (int row = 0; row < lbMenu->count(); ++row)
        pages << lbMenu->item(row)->data(Qt::UserRole).toInt();
    return pages;
}

void TfrmTournamentProperties::PointsTypeChanged()
{
    // Without a choice the item data would convert to 0, which could be taken for a real type, so
    // the index is tested first and nothing is shown.
    const bool chosen = cbPointsType->currentIndex() >= 0;
    const int type = chosen ? cbPointsType->currentData().toInt() : -1;
    gbPointsPerMatch->setVisible(chosen && type == ptPointsPerMatch);
    gbPointsPerSet->setVisible(chosen && type == ptPointsPerSet);
    // Points per game have no boxes of their own but do use the standings rules, so this test
    // accepts one type more than the two above.
    pnlStandings->setVisible(chosen && (type == ptPointsPerMatch || type == ptPointsPerSet || type == ptPointsPerGame));
}

void TfrmTournamentProperties::FeeTypeChanged()
{
    // The amounts for the first, second and additional event matter only when the fee goes by the
    // number of events, which has the value 1.
    gbFees->setVisible(cbFeeType->currentIndex() >= 0 && cbFeeType->currentData().toInt() == 1);
}

void TfrmTournamentProperties::MoveRule(int step)
{
    const int row = lbRules->currentRow();
    const int target = row + step;
    // With five rules, moving row 4 down gives target 5 and stops here; moving row 0 up gives -1
    // and stops as well. No selection is row -1.
    if (row < 0 || target < 0 || target >= lbRules->count())
        return;
    // Taking the item out gives its ownership to this method until it is inserted again. The
    // target fits in both directions: from A B C, moving A down leaves B C, and inserting at 1
    // gives B A C.
    QListWidgetItem* item = lbRules->takeItem(row);
    lbRules->insertItem(target, item);
    // The selection follows the rule, so pressing the button again moves the same one further.
    lbRules->setCurrentRow(target);
    lbRules->scrollToItem(item);
}

bool TfrmTournamentProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == edtTournament || watched == edtVenue))
        CleanTournamentName();
    // The event is passed on in any case. Swallowing it would keep the box from handling its own
    // loss of focus.
    return QDialog::eventFilter(watched, event);
}

void TfrmTournamentProperties::CleanTournamentName()
{
    QString name = edtTournament->text();
    // Each of these six characters becomes a space, and only the ends are trimmed afterwards. The
    // text Open: "Spring" turns into Open and Spring with three spaces between them.
    for (QChar c :
         {QLatin1Char('"'), QLatin1Char(':'), QLatin1Char(';'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        name.replace(c, QLatin1Char(' '));
    name = name.trimmed();
    // Writing the text back resets the cursor and the undo history of the box, so it is done only
    // when something was replaced or trimmed.
    if (name != edtTournament->text())
        edtTournament->setText(name);
}

void TfrmTournamentProperties::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // The mask leaves out other flags, such as the one for the numeric keypad, and asks for Ctrl,
    // Alt and Shift all together.
    if ((event->modifiers() & all) == all) {
        if (event->key() == Qt::Key_P) {
            // The picker makes events of its own: the events list is read again after its OK.
            Launch<TEventPickerByCategoryLaunch>(EventPickerByCategoryLauncher, static_cast<QWidget*>(this));
            return;
        }
        if (event->key() == Qt::Key_E && ::Tournament && ::Tournament->FOrganization == KOrganizationLTA) {
            // A toggle: the same keys enable the grading and lock it again. Returning afterwards
            // keeps the key from the dialog's normal handling.
            cbGrading->setEnabled(!cbGrading->isEnabled());
            return;
        }
    }
    // Everything else goes to QDialog, which handles Enter for the default button and Esc for
    // closing.
    QDialog::keyPressEvent(event);
}

void TfrmTournamentProperties::BrowsePicture(QLineEdit* field)
{
    // Only the kinds of picture the program can show are offered.
    const QString filter = QStringLiteral(
        "All (*.png *.gif *.jpg *.jpeg *.bmp *.ico);;PNG graphics (*.png);;GIF Image (*.gif);;JPEG Image File "
        "(*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)");
    const QString current = field->text();
    // A path that no longer exists is not offered as the starting point; the chooser then gets an
    // empty one.
    const QString start = !current.isEmpty() && QFileInfo::exists(current) ? current : QString();
    const QString chosen = FileChooser().OpenFileName(this, QString(), start, filter);
    // An empty answer means the chooser was cancelled, and the field keeps its path.
    if (!chosen.isEmpty())
        field->setText(chosen);
}

void TfrmTournamentProperties::OKClick()
{
    // If saving is refused, the dialog stays open with everything that was typed.
    if (SaveSettings())
        accept();
}

void TfrmTournamentProperties::ImportClick()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    // Days may have been added or removed in the list without being stored. A different count
    // triggers the saving, so that the test below and the import work with the days on screen.
    if (DaysTimes->lvDays->topLevelItemCount() != t.TournamentDays->Count())
        DaysTimes->SaveDays();
    if (t.TournamentDays->Count() == 0) {
        ShowPage(tpDays);
        // Only the times depend on days, so the user may go on without them. The Days page is
        // brought up first, and anything other than Yes leaves the dialog there.
        if (MessageDlg(QStringLiteral("You do not have any days in your tournament, so you cannot import times.\r\n"
                                      "Are you sure you want to import now?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    // The import dialog reports through this structure what it has brought in. If it is cancelled
    // or absent, nothing is reloaded.
    TImportTournamentParts parts;
    const auto* launcher = Launchers().Find<TImportTournamentPropertiesLaunch>(ImportTournamentPropertiesLauncher);
    if (!launcher || !(*launcher)(this, parts))
        return;
    // Only the imported parts are read again. Reloading the rest would overwrite what was typed on
    // those pages but not yet saved.
    if (parts.Organizer)
        LoadOrganizer();
    if (parts.Address)
        LoadAddress();
    if (parts.Times) {
        // The number of times per day can have changed with the import, so the days are given that
        // many slots before the grid reads them. Without the setting it is 10.
        t.TournamentDays->SetNrOfTimesPerDay(ReadSettingInteger(QStringLiteral("NrTimes"), 10));
        DaysTimes->LoadTimes();
    }
    if (parts.EntryFee)
        LoadFees();
    if (parts.Events)
        LoadEvents();
    if (parts.Locations)
        LoadLocations();
    if (parts.ExtraItems)
        LoadEntryFormItems();
    if (parts.ScoringFormats)
        LoadScoringFormats();
    // Divisions and draw formats have no part in this: their pages belong to judo, where the
    // import button is hidden.
    if (parts.Officials)
        LoadOfficials();
}

void TfrmTournamentProperties::LoadEvents()
{
    // Runs at the start, after an import and whenever the division page reports a change.
    Events->Load();
}

void TfrmTournamentProperties::LoadLocations()
{
    // Besides the start and an import, this also runs as the handler of the court availability
    // list.
    Locations->Load();
}

void TfrmTournamentProperties::LoadEntryFormItems()
{
    EntryFormItems->Load();
}

void TfrmTournamentProperties::LoadScoringFormats()
{
    ScoringFormats->Load();
}

void TfrmTournamentProperties::LoadLeagues()
{
    Divisions->Load();
}

void TfrmTournamentProperties::LoadDrawFormats()
{
    DrawFormats->Load();
}

void TfrmTournamentProperties::LoadOfficials()
{
    Officials->Load();
}

bool TfrmTournamentProperties::EditOfficial(TOfficial* official)
{
    // Passes the official to the list page and returns its answer, so code that holds only the
    // dialog can open an official without knowing the page.
    return Officials->EditOfficial(official);
}

