/*
 * Builds and runs a tournament properties dialog whose menu, buttons and date fields depend on the
 * federation edition. The constructor creates the pages, fills the menu, applies the edition and
 * then loads the data; a menu row leads to its page through the page number stored in it. The
 * event and round lists keep pointers to the objects of the global tournament in their rows, and
 * the click handlers work on those objects. Editing, picking and deleting events and setting the
 * live flags change the tournament at once, while OK closes the dialog only when SaveSettings
 * succeeds.
 */
#include "setup/federation/QVFTournamentProperties.h"

#include "controls/UndoneCommand.h"
#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/events/EventSources.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Launchers.h"
#include "setup/SetupForm.h"
#include "setup/events/EventProperties.h"
#include "setup/federation/QVFEditions.h"
#include "setup/lists/SetupListPages.h"
#include "setup/times/StringGrid.h"
#include "setup/tournament/TournamentProperties.h"
#include <QCalendarWidget>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One row of the menu table. Page is the index into Pages, and is not the row the entry gets in
// the menu.
struct TQvfMenuEntry {
    int Page;
    const char* Caption;
    QList<int> Editions; // empty: every edition
};

// The table's order is the menu's order. The regional edition, for example, ends up with Info,
// Categories, Events, Days, Courts and Officials.
const TQvfMenuEntry kQvfMenu[] = {
    {qpInfo, "Info", {}},
    {qpMens, "Mens", {qeProfessional}},
    {qpWomens, "Womens", {qeProfessional}},
    {qpBoys, "Boys", {qeJuniors}},
    {qpGirls, "Girls", {qeJuniors}},
    {qpSenior, "Masters", {qeSeniors}},
    {qpWheelchair, "Wheelchair", {qeWheelchair}},
    {qpBeach, "Beach", {qeBeach}},
    {qpVendra, "Categories", {qeRegional}},
    {qpEvents, "Events", {}},
    {qpDays, "Days", {}},
    {qpTimes, "Times", {qeSeniors}},
    {qpCourts, "Courts", {}},
    {qpOfficials, "Officials", {}},
    {qpPrizeMoney, "Prize Money", {qeProfessional}},
    {qpEntryFee, "EntryFee", {qeSeniors}},
    {qpSettings, "Settings", {qeSeniors}},
    {qpLivescore, "Livescore", {qeProfessional, qeWheelchair}},
};

// Returns the widget it names, so that creating, naming and assigning fit in one expression with
// the type kept.
template <class W> W* QvfNamed(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* QvfEdit(QWidget* page, QFormLayout* form, const QString& caption, const char* name, int maxLength = 0)
{
    auto* edit = QvfNamed(new QLineEdit(page), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    form->addRow(caption, edit);
    return edit;
}

// Each item carries its number as item data, so code reads currentData and not the position. Qt
// selects the first item added to an empty box; the reset to -1 makes "nothing chosen" the
// starting state, which readers must check for.
QComboBox* QvfCombo(QWidget* page, QFormLayout* form, const QString& caption, const char* name,
                    const QList<std::pair<const char*, int>>& items)
{
    auto* box = QvfNamed(new QComboBox(page), name);
    for (const auto& [text, value] : items)
        box->addItem(QLatin1String(text), value);
    box->setCurrentIndex(-1);
    form->addRow(caption, box);
    return box;
}

// Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus or
// comes first. Turning that off leaves Enter to the button made the default, OK.
QPushButton* QvfButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = QvfNamed(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

// "48", or "32 > 8" for a qualifying draw with its number of qualifiers.
QString QvfDrawSizeText(int maxEntries, int drawSize, int qualifiers = 0)
{
    // The entry limit wins over the draw size: a limit of 48 in a draw of 64 shows "48". Without a
    // limit, a draw of 32 with 8 qualifiers shows "32 > 8".
    QString text = QString::number(maxEntries != 0 ? maxEntries : drawSize);
    if (qualifiers != 0)
        text += QStringLiteral(" > %1").arg(qualifiers);
    return text;
}

// Empty without a tournament, so the list loaders need no check of their own. The pointers are the
// tournament's own events, not copies.
QList<TEvent*> QvfEventsInOrder()
{
    QList<TEvent*> events;
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events)
            events.append(event);
    return events;
}

// Ties the wait cursor to a scope: it is restored on every way out, an exception included. Qt
// stacks override cursors, so nested uses are balanced too.
struct TQvfBusy {
    TQvfBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TQvfBusy() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// Translates a page number of the general tournament dialog to the matching one of this dialog.
// Division and events share the Events page, and a page without a counterpart leads to Info.
int QVFPageOfTournamentPage(int page)
{
    switch (page) {
    case tpDivision:
    case tpEvents:
        return qpEvents;
    case tpDays:
        return qpDays;
    case tpTimes:
        return qpTimes;
    case tpLocations:
        return qpCourts;
    case tpDrawFormat:
        return qpOfficials;
    default:
        return qpInfo;
    }
}

// --- days and times

void TQVFDaysTimesPages::SaveDays()
{
    if (!::Tournament)
        return;
    // Brings the stored days in line with the list in two passes: first the listed days that are
    // missing are added, then the stored days that are no longer listed are deleted. Days in both
    // keep their object and its settings.
    TTournamentDays& days = *::Tournament->TournamentDays;
    QList<double> listed;
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i) {
        const double date = DayRowDate(lvDays->topLevelItem(i));
        listed.append(date);
        if (!days.ItemByDate(date)) {
            TTournamentDay* day = days.Add();
            day->FDate = date;
            day->FAllowAvailability = false;
            day->Save();
        }
    }
    // Runs from the end so that a deletion doesn't shift the indexes still to be visited.
    for (int i = days.Count() - 1; i >= 0; --i) {
        TTournamentDay* day = days.GetItem(i);
        if (!std::any_of(listed.begin(), listed.end(), [day](double date) { return IsSameDay(day->FDate, date); }))
            day->Delete();
    }
}

// Adds the calendar's selected day to the day list and a row for it to the times grid, keeping the
// grid in date order. Only the controls change; SaveDays stores the day later.
void TQVFDaysTimesPages::AddDayClick()
{
    const double date = QDateToDateTime(MonthCalendar1->selectedDate());
    for (int i = 0; i < lvDays->topLevelItemCount(); ++i)
        if (IsSameDay(DayRowDate(lvDays->topLevelItem(i)), date)) {
            MessageDlg(QStringLiteral("This day is already used in your tournament."), TMsgDlgType::mtInformation,
                       mbOK);
            return;
        }
    AddListRow(date);
    // The old row count is the index of the new bottom row: a heading and three days make 4 rows,
    // so the added row has index 4.
    const int last = sgTimes->RowCount();
    sgTimes->SetRowCount(last + 1);
    int r = 1;
    // Stops at the first row without a day (row object 0) or with a later one. With Monday in row
    // 1 and Wednesday in row 2, a new Tuesday stops at 2; Wednesday then moves to row 3 and
    // Tuesday takes row 2.
    while (r < last && sgTimes->RowObject(r) != 0 && sgTimes->RowObject(r) <= date)
        ++r;
    // Moves rows down starting at the bottom; from the top, each copy would overwrite the row that
    // is to be copied next.
    for (int i = last; i > r; --i)
        CopyRow(i - 1, i);
    ClearRow(r);
    sgTimes->SetCell(0, r, DateToDisplayText(date));
    // The row object holds the date as a number. The insertion search above and CopyDaysClick rely
    // on it to tell rows with a day from blank ones.
    sgTimes->SetRowObject(r, DateOf(date));
    lvDays->sortItems(0, Qt::AscendingOrder);
}

void TQVFDaysTimesPages::CopyDaysClick()
{
    // Row 0 is the heading, so 0 means that there is no day to copy from.
    const int current = CurrentDayRow();
    if (current == 0) {
        MessageDlg(QStringLiteral("Please add some days to your tournament before defining playing times."),
                   TMsgDlgType::mtError, mbOK);
        ShowPage(tsDays);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to copy the times from the selected day to all days?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Rows without a day are left alone. Column 0 holds the date and must not be copied, so the
    // columns start at 1; the source row is merely copied onto itself.
    for (int row = 1; row < sgTimes->RowCount(); ++row)
        if (sgTimes->RowObject(row) != 0)
            for (int col = 1; col < sgTimes->ColCount(); ++col)
                sgTimes->SetCell(col, row, sgTimes->Cell(col, current));
}

// --- the dialog

TfrmQVFTournamentProperties::TfrmQVFTournamentProperties(QWidget* parent) : QDialog(parent), FEdition(Edition())
{
    setObjectName(QStringLiteral("frmQVFTournamentProperties"));
    setWindowTitle(QStringLiteral("Tournament Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetHelpContext(this, 11000);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* pnlMenu = QvfNamed(new QWidget(this), "pnlMenu");
    auto* menuLayout = new QVBoxLayout(pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    lvMenu = QvfNamed(new QListWidget(pnlMenu), "lvMenu");
    pnlMenu->setFixedWidth(141);
    menuLayout->addWidget(lvMenu);
    body->addWidget(pnlMenu);
    auto* right = new QVBoxLayout;
    auto* pnlCaption = QvfNamed(new QWidget(this), "pnlCaption");
    pnlCaption->setFixedHeight(24);
    auto* captionLayout = new QHBoxLayout(pnlCaption);
    captionLayout->setContentsMargins(4, 0, 4, 0);
    lblCaption = QvfNamed(new QLabel(pnlCaption), "lblCaption");
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);
    captionLayout->addWidget(lblCaption);
    right->addWidget(pnlCaption);
    // A stacked widget has no tabs, so the menu is the user's only way from page to page.
    PageControl1 = QvfNamed(new QStackedWidget(this), "PageControl1");
    right->addWidget(PageControl1, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    Button1 = QvfButton(this, "Button1", QStringLiteral("OK"));
    Button1->setDefault(true);
    Button2 = QvfButton(this, "Button2", QStringLiteral("Cancel"));
    footer->addWidget(Button1);
    footer->addWidget(Button2);
    layout->addLayout(footer);

    // The order counts: SetupEdition works on controls that BuildPages creates, and ShowPage
    // searches the rows that BuildMenu adds.
    BuildPages();
    BuildMenu();
    SetupEdition();
    ShowPage(qpInfo);
    // AddDayClick takes the calendar's selected date, so pressing Add without choosing a day adds
    // today.
    DaysTimes->MonthCalendar1->setSelectedDate(QDate::currentDate());

    // Loading follows the building of the pages, when the handlers for the fee type and the prize
    // money table are already connected. A change that loading makes to those boxes therefore
    // updates their dependent fields too.
    LoadSettings();
    LoadEvents();
    Courts->Load();
    DaysTimes->LoadDays();
    DaysTimes->LoadTimes();
    Officials->Load();
    EntryFee->Load();
    LoadRounds();

    // Translates the chosen row to its page through the stored page number and copies the menu
    // text to the caption. The row is -1 when the list loses its current item, and then there is
    // nothing to show.
    connect(lvMenu, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        const int page = lvMenu->item(row)->data(Qt::UserRole).toInt();
        PageControl1->setCurrentWidget(Pages[page]);
        lblCaption->setText(lvMenu->item(row)->text());
    });
    // A false result from SaveSettings keeps the dialog open with the input as it was.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (SaveSettings())
            accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog sees the key whichever control has the focus.
    auto* pickByCategory = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E), this);
    connect(pickByCategory, &QShortcut::activated, this, &TfrmQVFTournamentProperties::PickByCategory);
    resize(860, 600);
}

TfrmQVFTournamentProperties::~TfrmQVFTournamentProperties() = default;

// The page is recorded in Pages but not yet put into the stack; BuildPages does that at its end,
// so pages can be created in any order.
QWidget* TfrmQVFTournamentProperties::NewPage(int page, const char* name)
{
    auto* widget = QvfNamed(new QWidget(PageControl1), name);
    Pages[page] = widget;
    return widget;
}

// Creates a date field named after its key and registers the pair in DateSettings. Only the dates
// the edition asks for are created, so that list holds no others.
QDateEdit* TfrmQVFTournamentProperties::AddDate(QWidget* page, QFormLayout* form, const QString& caption,
                                                const char* key)
{
    auto* edit = new QDateEdit(page);
    edit->setObjectName(QStringLiteral("dt") + QLatin1String(key));
    edit->setCalendarPopup(true);
    form->addRow(caption, edit);
    DateSettings.append({key, edit});
    return edit;
}

// Creates the pages of all editions, whatever the current one is, so the controls held in members
// exist in each of them; the menu decides which pages can be reached. The extra date fields are
// the exception and are made per edition.
void TfrmQVFTournamentProperties::BuildPages()
{
    // Info
    QWidget* info = NewPage(qpInfo, "TabSheet1");
    auto* form = new QFormLayout(info);
    edtTournament = QvfEdit(info, form, QStringLiteral("Tournament Name:"), "edtTournament");
    dtWeekOf = QvfNamed(new QDateEdit(info), "dtWeekOf");
    dtWeekOf->setCalendarPopup(true);
    // The field is the week's Monday, as its label says: any day chosen or stored stands for its week.
    connect(dtWeekOf, &QDateEdit::dateChanged, dtWeekOf, [this](const QDate& date) {
        // Sunday is day 7, so the offset is 1 - 7 = -6 and the field goes back to the Monday
        // before. Setting the date calls this handler once more, but that date is a Monday and the
        // recursion ends.
        if (date.isValid() && date.dayOfWeek() != Qt::Monday)
            dtWeekOf->setDate(date.addDays(Qt::Monday - date.dayOfWeek()));
    });
    form->addRow(QStringLiteral("Week of (Monday):"), dtWeekOf);
    chkAutoCompleteScore = QvfNamed(new QCheckBox(QStringLiteral("Auto complete score"), info), "chkAutoCompleteScore");
    form->addRow(chkAutoCompleteScore);
    edtManager = QvfEdit(info, form, QStringLiteral("Tournament Director:"), "edtManager");
    edtMgrPhone = QvfEdit(info, form, QStringLiteral("Phone:"), "edtMgrPhone");
    edtMgrEmail = QvfEdit(info, form, QStringLiteral("E-mail:"), "edtMgrEmail");
    // The label has no text yet, because the official's title depends on the edition; SetupEdition
    // fills it in.
    lblReferee = QvfNamed(new QLabel(info), "lblReferee");
    edtReferee = QvfNamed(new QLineEdit(info), "edtReferee");
    form->addRow(lblReferee, edtReferee);
    edtRefEmail = QvfEdit(info, form, QStringLiteral("E-mail:"), "edtRefEmail");
    edtLocation = QvfEdit(info, form, QStringLiteral("City:"), "edtLocation", 50);
    edtHostNation = QvfEdit(info, form, QStringLiteral("Nation:"), "edtHostNation", 50);
    // This field has no form row and is hidden, so the user can't see or change its text on this
    // page.
    edtLogo = QvfNamed(new QLineEdit(info), "edtLogo");
    edtLogo->setVisible(false);
    auto* banner = new QHBoxLayout;
    // The banner is named by its whole path: a cut one would be written back at OK.
    edtSponsorBanner = QvfNamed(new QLineEdit(info), "edtSponsorBanner");
    Button14 = QvfButton(info, "Button14", QStringLiteral("..."));
    banner->addWidget(edtSponsorBanner, 1);
    banner->addWidget(Button14);
    form->addRow(QStringLiteral("Sponsor Banner:"), banner);
    lblRegion = QvfNamed(new QLabel(QStringLiteral("Region:"), info), "lblRegion");
    cbRegion = QvfNamed(new QComboBox(info), "cbRegion");
    cbRegion->addItems({QStringLiteral("Other"), QStringLiteral("Vendra"), QStringLiteral("USA")});
    form->addRow(lblRegion, cbRegion);
    lblJuniorCurrency = QvfNamed(new QLabel(QStringLiteral("Currency:"), info), "lblJuniorCurrency");
    edtJuniorCurrency = QvfNamed(new QLineEdit(info), "edtJuniorCurrency");
    form->addRow(lblJuniorCurrency, edtJuniorCurrency);
    lblJuniorExchangeRate = QvfNamed(new QLabel(QStringLiteral("USD1 ="), info), "lblJuniorExchangeRate");
    edtJuniorExchangeRate = QvfNamed(new QLineEdit(info), "edtJuniorExchangeRate");
    form->addRow(lblJuniorExchangeRate, edtJuniorExchangeRate);

    // Mens and Womens
    const bool professional = FEdition == qeProfessional;
    // The junior pages reuse four date keys of the professional pages. The two conditions exclude
    // each other, so a key is never registered twice.
    const bool juniors = FEdition == qeJuniors;
    QWidget* mens = NewPage(qpMens, "tabMens");
    form = new QFormLayout(mens);
    edtMensTournamentID = QvfEdit(mens, form, QStringLiteral("Tournament Key:"), "edtMensTournamentID");
    edtMensTournamentName = QvfEdit(mens, form, QStringLiteral("Tournament Name:"), "edtMensTournamentName");
    chkMensHospitality = QvfNamed(new QCheckBox(QStringLiteral("Hospitality"), mens), "chkMensHospitality");
    form->addRow(chkMensHospitality);
    QWidget* womens = NewPage(qpWomens, "tabWomens");
    auto* wform = new QFormLayout(womens);
    edtWomensTournamentID = QvfEdit(womens, wform, QStringLiteral("Tournament Key:"), "edtWomensTournamentID");
    edtWomensTournamentName = QvfEdit(womens, wform, QStringLiteral("Tournament Name:"), "edtWomensTournamentName");
    chkWomensHospitality = QvfNamed(new QCheckBox(QStringLiteral("Hospitality"), womens), "chkWomensHospitality");
    wform->addRow(chkWomensHospitality);
    if (professional) {
        AddDate(mens, form, QStringLiteral("Si Main Draw Start:"), "MensSiMainDrawStart");
        AddDate(mens, form, QStringLiteral("Si Qual Draw Start:"), "MensSiQualDrawStart");
        AddDate(womens, wform, QStringLiteral("Si Main Draw Start:"), "WomensSiMainDrawStart");
        AddDate(womens, wform, QStringLiteral("Si Qual Draw Start:"), "WomensSiQualDrawStart");
        AddDate(mens, form, QStringLiteral("Accept. PRO Ranking Date:"), "AcceptProRankingDateMens");
        AddDate(mens, form, QStringLiteral("Accept. QVF Ranking Date:"), "AcceptRankingDateMens");
        AddDate(mens, form, QStringLiteral("Seed PRO Ranking Date:"), "SeedProRankingDateMens");
        AddDate(mens, form, QStringLiteral("Seed QVF Ranking Date:"), "SeedRankingDateMens");
        AddDate(womens, wform, QStringLiteral("Accept. PRO Ranking Date:"), "AcceptProRankingDateWomens");
        AddDate(womens, wform, QStringLiteral("Accept. QVF Ranking Date:"), "AcceptRankingDateWomens");
        AddDate(womens, wform, QStringLiteral("Seed PRO Ranking Date:"), "SeedProRankingDateWomens");
        AddDate(womens, wform, QStringLiteral("Seed QVF Ranking Date:"), "SeedRankingDateWomens");
    }

    // Boys and Girls
    QWidget* boys = NewPage(qpBoys, "TabBoys");
    form = new QFormLayout(boys);
    edtBoysTournamentID = QvfEdit(boys, form, QStringLiteral("Tournament Key:"), "edtBoysTournamentID");
    chkBoysHospitality = QvfNamed(new QCheckBox(QStringLiteral("Hospitality"), boys), "chkBoysHospitality");
    form->addRow(chkBoysHospitality);
    QWidget* girls = NewPage(qpGirls, "tabGirls");
    wform = new QFormLayout(girls);
    edtGirlsTournamentID = QvfEdit(girls, wform, QStringLiteral("Tournament Key:"), "edtGirlsTournamentID");
    chkGirlsHospitality = QvfNamed(new QCheckBox(QStringLiteral("Hospitality"), girls), "chkGirlsHospitality");
    wform->addRow(chkGirlsHospitality);
    if (juniors) {
        AddDate(boys, form, QStringLiteral("Si Main Draw Start:"), "MensSiMainDrawStart");
        AddDate(boys, form, QStringLiteral("Si Qual Draw Start:"), "MensSiQualDrawStart");
        AddDate(girls, wform, QStringLiteral("Si Main Draw Start:"), "WomensSiMainDrawStart");
        AddDate(girls, wform, QStringLiteral("Si Qual Draw Start:"), "WomensSiQualDrawStart");
        AddDate(boys, form, QStringLiteral("Seed Ranking Date:"), "SeedRankingDateBoys");
        AddDate(girls, wform, QStringLiteral("Seed Ranking Date:"), "SeedRankingDateGirls");
    }

    // Masters
    QWidget* senior = NewPage(qpSenior, "TabSenior");
    form = new QFormLayout(senior);
    edtSeniorTournamentID = QvfEdit(senior, form, QStringLiteral("Tournament Key:"), "edtSeniorTournamentID");
    // The item data holds the tournament type's number, "2A" being 4, so the order or wording of
    // the items can change without changing what a choice means.
    cbSeniorTournamentType = QvfCombo(senior, form, QStringLiteral("Tournament Type"), "cbSeniorTournamentType",
                                      {{"1A", 1}, {"1B", 2}, {"1C", 3}, {"2A", 4}, {"2B", 5}});
    cbSeniorTournamentCategory = QvfCombo(senior, form, QStringLiteral("Category"), "cbSeniorTournamentCategory",
                                          {{"Grade 1", 22},
                                           {"Grade 2", 23},
                                           {"Grade 3", 24},
                                           {"Grade 4", 25},
                                           {"Grade 5", 26},
                                           {"Grade A", 27},
                                           {"Grade B", 28},
                                           {"Grade B1", 29},
                                           {"Grade B2", 30},
                                           {"World Championships", 88},
                                           {"Regional Championships 1", 89},
                                           {"Regional Championships 2", 90},
                                           {"Regional Championships 3", 91},
                                           {"QVF Masters 1000", 105},
                                           {"QVF Masters 700", 106},
                                           {"QVF Masters 400", 107},
                                           {"QVF Masters 200", 108},
                                           {"QVF Masters 100", 109}});
    // Both boxes show their value without letting the user change it.
    cbSeniorTournamentType->setEnabled(false);
    cbSeniorTournamentCategory->setEnabled(false);
    if (FEdition == qeSeniors)
        AddDate(senior, form, QStringLiteral("Seed Ranking Date:"), "SeedRankingDateSeniors");

    // Wheelchair and Beach
    QWidget* wheelchair = NewPage(qpWheelchair, "tabWheelchair");
    form = new QFormLayout(wheelchair);
    edtWheelchairTournamentID =
        QvfEdit(wheelchair, form, QStringLiteral("Tournament Key:"), "edtWheelchairTournamentID");
    cbWheelChairCategory = QvfCombo(wheelchair, form, QStringLiteral("Category:"), "cbWheelChairCategory",
                                    {{"QVF Masters Series", 44},
                                     {"QVF Junior Series", 43},
                                     {"Grand Slam", 77},
                                     {"QVF Junior Grand Slam", 122},
                                     {"1000", 74},
                                     {"500", 75},
                                     {"250", 76},
                                     {"175", 123},
                                     {"100", 124},
                                     {"50", 125},
                                     {"Regional Games", 127},
                                     {"QVF 1 Series", 39},
                                     {"QVF 2 Series", 40},
                                     {"QVF 3 Series", 41},
                                     {"QVF Future Series", 42},
                                     {"Super Series", 45},
                                     {"Paralympics", 51}});
    cbWheelChairCategory->setEnabled(false);
    if (FEdition == qeWheelchair)
        AddDate(wheelchair, form, QStringLiteral("Seed Ranking Date:"), "SeedRankingDateWheelchair");
    QWidget* beach = NewPage(qpBeach, "TabBeach");
    form = new QFormLayout(beach);
    edtBeachTournamentID = QvfEdit(beach, form, QStringLiteral("Tournament Key:"), "edtBeachTournamentID");
    cbBeachCategory = QvfCombo(beach, form, QStringLiteral("Category:"), "cbBeachCategory",
                               {{"QVF Beach Tennis Championships", 96}, {"QVF Beach Tennis Regular Tour", 98}});
    cbBeachCategory->setEnabled(false);
    if (FEdition == qeBeach)
        AddDate(beach, form, QStringLiteral("Seed Ranking Date:"), "SeedRankingDateBeach");

    // Categories of the regional federation
    QWidget* vendra = NewPage(qpVendra, "tabVendra");
    form = new QFormLayout(vendra);
    edtVendraTournamentID = QvfEdit(vendra, form, QStringLiteral("Tournament Key:"), "edtVendraTournamentID");
    // The 14 and 16 & under boxes share this list, with one item more for 14. The 12 & under box
    // has its own, because its special entries carry other numbers.
    const QList<std::pair<const char*, int>> older = {{"Category 1", 1},
                                                      {"Category 2", 2},
                                                      {"Category 3", 3},
                                                      {"Super Category", 4},
                                                      {"QVF/Tennis Vendra Development Championship", 97},
                                                      {"Tennis Vendra Masters", 98},
                                                      {"Vendraan Junior Championships", 99}};
    cbCategory12 = QvfCombo(vendra, form, QStringLiteral("12 & under:"), "cbCategory12",
                            {{"Category 1", 1},
                             {"Category 2", 2},
                             {"Category 3", 3},
                             {"Tennis Vendra Festival", 96},
                             {"Invitational", 95}});
    cbCategory14 = QvfCombo(vendra, form, QStringLiteral("14 & under:"), "cbCategory14",
                            older + QList<std::pair<const char*, int>>{{"Small States", 100}});
    cbCategory16 = QvfCombo(vendra, form, QStringLiteral("16 & under:"), "cbCategory16", older);

    // Events
    QWidget* events = NewPage(qpEvents, "TabSheet2");
    auto* eventsLayout = new QVBoxLayout(events);
    lvEvent = QvfNamed(new QTreeWidget(events), "lvEvent");
    lvEvent->setRootIsDecorated(false);
    QStringList headings = {QStringLiteral("Name"), QStringLiteral("Gender"), QStringLiteral("Type"),
                            QStringLiteral("Main"), QStringLiteral("Qualifying")};
    // LoadEvents adds the consolation text under the same condition. The two must agree, or the
    // texts and headings would no longer line up.
    if (!professional)
        headings << QStringLiteral("Consolation");
    lvEvent->setHeaderLabels(headings);
    // There is a width for the longest heading list; the loop runs over the headings, so the
    // professional edition leaves the sixth unused.
    const int widths[] = {140, 58, 56, 65, 65, 65};
    for (int i = 0; i < headings.size(); ++i)
        lvEvent->setColumnWidth(i, widths[i]);
    // The filter gives this list its Return and Delete keys, see eventFilter.
    lvEvent->installEventFilter(this);
    eventsLayout->addWidget(lvEvent, 1);
    auto* eventButtons = new QHBoxLayout;
    Button4 = QvfButton(events, "Button4", QStringLiteral("Edit"));
    Button5 = QvfButton(events, "Button5", QStringLiteral("Delete"));
    btnPick = QvfButton(events, "btnPick", QStringLiteral("Pick"));
    eventButtons->addWidget(btnPick);
    eventButtons->addWidget(Button4);
    eventButtons->addWidget(Button5);
    eventButtons->addStretch();
    eventsLayout->addLayout(eventButtons);

    // Days and Times
    DaysTimes = new TQVFDaysTimesPages(PageControl1);
    // Lets the days and times code ask for a page without knowing this dialog's numbers. Any page
    // other than tsDays is taken to be the times page.
    DaysTimes->OnShowPage = [this](QWidget* page) { ShowPage(page == DaysTimes->tsDays ? qpDays : qpTimes); };
    DaysTimes->tsDays->setObjectName(QStringLiteral("TabSheet3"));
    DaysTimes->tsTimes->setObjectName(QStringLiteral("tabTimes"));
    Pages[qpDays] = DaysTimes->tsDays;
    Pages[qpTimes] = DaysTimes->tsTimes;
    Button3 = QvfButton(DaysTimes->tsTimes, "Button3", QStringLiteral("Import"));
    // The Import button belongs to this dialog but sits beside the copy button, so the layout is
    // looked up through that button's parent.
    if (auto* bar = DaysTimes->btnCopyDays->parentWidget()->findChild<QHBoxLayout*>())
        bar->addWidget(Button3);

    // Courts
    Courts = new TLocationListPage(
        PageControl1,
        {{{QStringLiteral("Location"), 260},
          {QStringLiteral("Courts"), 60, true},
          {QStringLiteral("Capacity"), 80, true}},
         QStringLiteral("Location"),
         QStringLiteral("This location can not be deleted, you need at least 1 location."),
         QStringLiteral("This location still has courts assigned."),
         QStringLiteral("Are you sure you want to delete location %1?")},
        [](const TLocation* a, const TLocation* b) { return AnsiCompareText(a->FName, b->FName) < 0; });
    Courts->setObjectName(QStringLiteral("TabSheet4"));
    // The courts page works with the same times grid, so it sees time slots that have not been
    // stored yet.
    Courts->TimeGrid = DaysTimes->sgTimes;
    // As the dialog's OK stores them: the location dialog's capacities and the page's count need the
    // slots and their times of the days added in this opening.
    const auto storeDaysAndTimes = [this] {
        // The number of times is applied first, then the days are stored, then their times, so
        // that the times of a newly added day have a stored day to belong to.
        DaysTimes->ApplyNrOfTimes();
        DaysTimes->SaveDays();
        DaysTimes->SaveTimes();
    };
    Courts->BeforeAdd = storeDaysAndTimes;
    Courts->BeforeEdit = storeDaysAndTimes;
    Pages[qpCourts] = Courts;

    // Officials
    auto* officialsPage = NewPage(qpOfficials, "tabOfficial");
    auto* officialsLayout = new QVBoxLayout(officialsPage);
    Officials = new TOfficialListPage(
        officialsPage,
        {{{QStringLiteral("Name"), 160}, {QStringLiteral("Function"), 110}, {QStringLiteral("Official ID"), 100}},
         QStringLiteral("Please select an official"),
         QStringLiteral("This official has matches assigned and cannot be deleted."),
         QStringLiteral("Are you sure you want to delete official %1?")},
        [](const TOfficial* a, const TOfficial* b) {
            // Officials are sorted by function, then by certification, and by name only when both
            // are equal. The name comparison ignores case.
            if (a->FQVFfunction != b->FQVFfunction)
                return a->FQVFfunction < b->FQVFfunction;
            if (a->FCertification != b->FCertification)
                return a->FCertification < b->FCertification;
            return AnsiCompareText(a->LFName(), b->LFName()) < 0;
        });
    Officials->Direct = FEdition == qeRegional;
    // Passed as a function and not as a value, so the page gets the week as the Info page shows it
    // at the moment of asking, including a change not yet saved.
    Officials->WeekOf = [this] { return QDateToDateTime(dtWeekOf->date()); };
    Officials->UpdateButtons();
    officialsLayout->addWidget(Officials, 1);
    chkShowOfficials = QvfNamed(
        new QCheckBox(QStringLiteral("Show officials on-screen in Draws and OP"), officialsPage), "chkShowOfficials");
    officialsLayout->addWidget(chkShowOfficials);

    // Prize Money
    QWidget* prize = NewPage(qpPrizeMoney, "TabPrizeMoney");
    form = new QFormLayout(prize);
    // The dots in the texts only group the thousands; the item data holds the plain amount, 15000
    // for "15.000".
    cbMensPrizeMoney = QvfCombo(prize, form, QStringLiteral("Mens:"), "cbMensPrizeMoney",
                                {{"0", 0}, {"15.000", 15000}, {"30.000", 30000}});
    cbWomensPrizeMoney = QvfCombo(
        prize, form, QStringLiteral("Womens:"), "cbWomensPrizeMoney",
        {{"0", 0}, {"15.000", 15000}, {"30.000", 30000}, {"40.000", 40000}, {"60.000", 60000}, {"100.000", 100000}});
    cbPrizemoneyTable =
        QvfCombo(prize, form, QStringLiteral("Prizemoney Table:"), "cbPrizemoneyTable", {{"USD", 0}, {"EUR", 1}});
    edtCurrency = QvfEdit(prize, form, QStringLiteral("Payment Currency:"), "edtCurrency");
    edtExchangeRate = QvfEdit(prize, form, QStringLiteral("Exchange Rate:"), "edtExchangeRate");
    edtResidentTax = QvfEdit(prize, form, QStringLiteral("Resident Tax%:"), "edtResidentTax");
    edtNonResidentTax = QvfEdit(prize, form, QStringLiteral("Non-Resident Tax%:"), "edtNonResidentTax");

    // EntryFee
    QWidget* feePage = NewPage(qpEntryFee, "TabEntryFee");
    auto* feeLayout = new QVBoxLayout(feePage);
    form = new QFormLayout;
    cbFeeType = QvfCombo(feePage, form, QStringLiteral("Type:"), "cbFeeType",
                         {{"Sum Of Event Fees", 0}, {"Number Of Events", 1}});
    auto* calculation = new QHBoxLayout;
    // Both buttons have feePage as their parent, which makes Qt treat them as one exclusive pair.
    rbFeeEntry = QvfNamed(new QRadioButton(QStringLiteral("Based on entry"), feePage), "rbFeeEntry");
    rbFeeParticipation =
        QvfNamed(new QRadioButton(QStringLiteral("Based on participation"), feePage), "rbFeeParticipation");
    calculation->addWidget(rbFeeEntry);
    calculation->addWidget(rbFeeParticipation);
    form->addRow(QStringLiteral("Calculation"), calculation);
    feeLayout->addLayout(form);
    // The three fees sit in a widget of their own so that FeeTypeChanged can show or hide them
    // together.
    grpFeeType = QvfNamed(new QWidget(feePage), "grpFeeType");
    form = new QFormLayout(grpFeeType);
    edtFee1 = QvfEdit(grpFeeType, form, QStringLiteral("First Event:"), "edtFee1");
    edtFee2 = QvfEdit(grpFeeType, form, QStringLiteral("Second Event:"), "edtFee2");
    edtFee3 = QvfEdit(grpFeeType, form, QStringLiteral("Additional Event:"), "edtFee3");
    feeLayout->addWidget(grpFeeType);
    EntryFee = new TEntryFormItemListPage(feePage, {{{QStringLiteral("Name"), 120}, {QStringLiteral("Fee"), 80, true}},
                                                    QStringLiteral("Are you sure you want to delete %1?")});
    feeLayout->addWidget(EntryFee, 1);

    // Settings
    QWidget* settings = NewPage(qpSettings, "TabSettings");
    auto* settingsLayout = new QVBoxLayout(settings);
    ChkShowLocationInDraws =
        QvfNamed(new QCheckBox(QStringLiteral("Show location in draws"), settings), "ChkShowLocationInDraws");
    settingsLayout->addWidget(ChkShowLocationInDraws);
    settingsLayout->addStretch();

    // Livescore
    QWidget* livescore = NewPage(qpLivescore, "tabLivescore");
    auto* liveLayout = new QVBoxLayout(livescore);
    lvRound = QvfNamed(new QTreeWidget(livescore), "lvRound");
    lvRound->setRootIsDecorated(false);
    lvRound->setHeaderLabels({QStringLiteral("Draw"), QStringLiteral("Round")});
    lvRound->setColumnWidth(0, 200);
    liveLayout->addWidget(lvRound, 1);
    auto* liveButtons = new QHBoxLayout;
    Button9 = QvfButton(livescore, "Button9", QStringLiteral("All"));
    Button10 = QvfButton(livescore, "Button10", QStringLiteral("None"));
    btnLivescoreOn = QvfButton(livescore, "btnLivescoreOn", QStringLiteral("Livescore On"));
    btnLivescoreOff = QvfButton(livescore, "btnLivescoreOff", QStringLiteral("Livescore Off"));
    btnVideoStreamingOn = QvfButton(livescore, "btnVideoStreamingOn", QStringLiteral("Video Streaming On"));
    btnVideoStreamingOff = QvfButton(livescore, "btnVideoStreamingOff", QStringLiteral("Video Streaming Off"));
    for (QPushButton* button :
         {Button9, Button10, btnLivescoreOn, btnLivescoreOff, btnVideoStreamingOn, btnVideoStreamingOff})
        liveButtons->addWidget(button);
    liveButtons->addStretch();
    liveLayout->addLayout(liveButtons);

    // The pages enter the stack in the order of their numbers, after all of them have been
    // created. The stack becomes their parent and deletes them.
    for (QWidget* page : Pages)
        PageControl1->addWidget(page);

    for (QLineEdit* edit : {edtTournament, edtMensTournamentName, edtWomensTournamentName})
        edit->installEventFilter(this);
    connect(Button14, &QPushButton::clicked, this, [this] {
        const QString filter = QStringLiteral(
            "All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps "
            "(*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
        const QString current = edtSponsorBanner->text();
        // The file dialog starts at the current banner only if that file exists; otherwise it gets
        // no starting path. Cancelling returns an empty name and leaves the field alone.
        const QString start = !current.isEmpty() && QFileInfo::exists(current) ? current : QString();
        const QString chosen = FileChooser().OpenFileName(this, QString(), start, filter);
        if (!chosen.isEmpty())
            edtSponsorBanner->setText(chosen);
    });
    connect(cbPrizemoneyTable, &QComboBox::currentIndexChanged, this,
            &TfrmQVFTournamentProperties::PrizeMoneyTableChanged);
    connect(cbFeeType, &QComboBox::currentIndexChanged, this, &TfrmQVFTournamentProperties::FeeTypeChanged);
    connect(Button4, &QPushButton::clicked, this, &TfrmQVFTournamentProperties::EditEventClick);
    // The lambda drops the item and column that the signal passes; a double click has made that
    // row current, and EditEventClick works from the current row.
    connect(lvEvent, &QTreeWidget::itemDoubleClicked, this, [this] { EditEventClick(); });
    connect(Button5, &QPushButton::clicked, this, &TfrmQVFTournamentProperties::DeleteEventClick);
    connect(btnPick, &QPushButton::clicked, this, &TfrmQVFTournamentProperties::PickClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmQVFTournamentProperties::ImportTimesClick);
    // Changes the check marks only; no match is touched until one of the four live-score or
    // streaming buttons is pressed.
    const auto checkAll = [this](bool on) {
        for (int i = 0; i < lvRound->topLevelItemCount(); ++i)
            lvRound->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    };
    connect(Button9, &QPushButton::clicked, this, [checkAll] { checkAll(true); });
    connect(Button10, &QPushButton::clicked, this, [checkAll] { checkAll(false); });
    connect(btnLivescoreOn, &QPushButton::clicked, this, [this] { SetRoundsLivescore(1); });
    connect(btnLivescoreOff, &QPushButton::clicked, this, [this] { SetRoundsLivescore(0); });
    connect(btnVideoStreamingOn, &QPushButton::clicked, this, [this] { SetRoundsVideoStreaming(1); });
    connect(btnVideoStreamingOff, &QPushButton::clicked, this, [this] { SetRoundsVideoStreaming(0); });

    // Held in a function member so that the way an event is opened can be replaced. The result is
    // true only when the event dialog is accepted, and EditEventClick treats anything else as a
    // cancel.
    OpenEvent = [this](TEvent* event, QTreeWidget* list) {
        TfrmEventProperties dialog(this);
        dialog.LV = list;
        dialog.SetEvent(event);
        return dialog.exec() == QDialog::Accepted;
    };
}

// The page number is stored in each item because rows and pages differ: in the regional edition
// row 1 is Categories, while the table's second entry is Mens.
void TfrmQVFTournamentProperties::BuildMenu()
{
    lvMenu->clear();
    for (const TQvfMenuEntry& entry : kQvfMenu)
        if (entry.Editions.isEmpty() || entry.Editions.contains(FEdition)) {
            auto* item = new QListWidgetItem(QLatin1String(entry.Caption), lvMenu);
            item->setData(Qt::UserRole, entry.Page);
        }
    if (lvMenu->count() > 0)
        lvMenu->setCurrentRow(0);
}

// Applies what depends on the edition outside the menu: the referee label, the region or currency
// fields, and which event and court buttons are shown. It needs the finished pages.
void TfrmQVFTournamentProperties::SetupEdition()
{
    const bool professional = FEdition == qeProfessional;
    lblRegion->setVisible(professional);
    cbRegion->setVisible(professional);
    switch (FEdition) {
    case qeRegional:
        lblReferee->setText(QStringLiteral("Referee") + QStringLiteral(":"));
        break;
    case qeSeniors:
    case qeWheelchair:
        lblReferee->setText(QStringLiteral("QVF Referee:"));
        break;
    default:
        lblReferee->setText(QStringLiteral("QVF Supervisor:"));
        break;
    }
    // These fields take the place of the region choice: exactly one of the two groups is visible
    // in any edition.
    for (QWidget* w : std::initializer_list<QWidget*>{lblJuniorCurrency, edtJuniorCurrency, lblJuniorExchangeRate,
                                                      edtJuniorExchangeRate})
        w->setVisible(!professional);
    // The visibility also governs the keyboard, since eventFilter ignores the Delete key while
    // this button is hidden.
    Button5->setVisible(FEdition == qeBeach);
    btnPick->setVisible(FEdition == qeWheelchair || FEdition == qeBeach);
    // Pick is shown but greyed out when no event picker has been registered with the launchers.
    btnPick->setEnabled(Launchers().Has(EventPickerLauncher));
    // The professional and junior editions can look at the court list but get no buttons to add,
    // edit or delete locations.
    const bool courtCommands = !(professional || FEdition == qeJuniors);
    Courts->btnAdd->setVisible(courtCommands);
    Courts->btnEdit->setVisible(courtCommands);
    Courts->btnDelete->setVisible(courtCommands);
}

// Selects the menu row and not the page itself. A page that the edition's menu lacks is ignored:
// asking for Times in the beach edition leaves the current page as it is.
void TfrmQVFTournamentProperties::ShowPage(int page)
{
    for (int row = 0; row < lvMenu->count(); ++row)
        if (lvMenu->item(row)->data(Qt::UserRole).toInt() == page) {
            lvMenu->setCurrentRow(row);
            return;
        }
}

// Compares widgets rather than menu rows, so it reports the page really on view; -1 means that the
// stack's widget is not one of Pages.
int TfrmQVFTournamentProperties::CurrentPage() const
{
    for (int page = 0; page < qpPageCount; ++page)
        if (Pages[page] == PageControl1->currentWidget())
            return page;
    return -1;
}

QList<int> TfrmQVFTournamentProperties::MenuPages() const
{
    QList<int> pages;
    for (int row = 0; row < lvMenu->count(); ++row)
        pages << lvMenu->item(row)->data(Qt::UserRole).toInt();
    return pages;
}

bool TfrmQVFTournamentProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == edtTournament || watched == edtMensTournamentName || watched == edtWomensTournamentName))
        CleanTournamentName();
    // Returning true keeps the key from travelling on. An unhandled Return would reach the dialog,
    // press its default button OK and close it. The visibility tests tie each key to its button,
    // so a hidden command can't be run from the keyboard.
    if (watched == lvEvent && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Button4->isVisible()) {
            EditEventClick();
            return true;
        }
        if (key == Qt::Key_Delete && Button5->isVisible()) {
            DeleteEventClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmQVFTournamentProperties::keyPressEvent(QKeyEvent* event)
{
    QDialog::keyPressEvent(event);
}

void TfrmQVFTournamentProperties::PickByCategory()
{
    // The picker makes events of its own: the list shows them after its OK.
    const auto* picker = Launchers().Find<TEventPickerByCategoryLaunch>(EventPickerByCategoryLauncher);
    // Without a registered picker the shortcut does nothing, and after a cancelled one the list
    // isn't reloaded.
    if (picker && (*picker)(this))
        LoadEvents();
}

void TfrmQVFTournamentProperties::CleanTournamentName()
{
    // Replaces the characters that Windows doesn't allow in file names by blanks, one for one, so
    // "Open 5/6" becomes "Open 5 6". The field is written only when something changed, because
    // setText moves the cursor to the end.
    QString name = edtTournament->text();
    for (QChar c : QStringLiteral("\"*/:<>?\\|"))
        name.replace(c, QLatin1Char(' '));
    if (name != edtTournament->text())
        edtTournament->setText(name);
}

void TfrmQVFTournamentProperties::PrizeMoneyTableChanged()
{
    // The index is checked first because the box can stand at -1, where currentData holds no
    // value. The euro table fixes the payment currency, so the field is filled in and locked.
    const bool euro = cbPrizemoneyTable->currentIndex() >= 0 && cbPrizemoneyTable->currentData().toInt() == 1;
    edtCurrency->setEnabled(!euro);
    if (euro)
        edtCurrency->setText(QStringLiteral("EUR"));
}

void TfrmQVFTournamentProperties::FeeTypeChanged()
{
    // The fees per first, second and additional event matter only when counting events (item data
    // 1). With nothing chosen, the group stays hidden.
    grpFeeType->setVisible(cbFeeType->currentIndex() >= 0 && cbFeeType->currentData().toInt() == 1);
}

// --- events

void TfrmQVFTournamentProperties::LoadEvents()
{
    // Clearing deletes all rows and with them the selection, so callers that want an event
    // selected afterwards must look up its new row.
    lvEvent->clear();
    const bool consolation = FEdition != qeProfessional;
    for (TEvent* event : QvfEventsInOrder()) {
        QStringList texts = {event->FName, GenderName(event->FGender), GameTypeName(event->FEventType),
                             QvfDrawSizeText(event->FMainMaxEntries, event->FMainDrawSize),
                             QvfDrawSizeText(event->FQualMaxEntries, event->FQualDrawSize, event->FQualEndSize)};
        if (consolation)
            texts << (event->FConsolationSize > 0 ? QString::number(event->FConsolationSize) : QString());
        auto* row = new QTreeWidgetItem(lvEvent, texts);
        // The row carries the event's address as a plain pointer, which QvfRowEvent turns back
        // into a TEvent; both must use column 0 and the same role.
        row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(event));
    }
}

namespace {
TEvent* QvfRowEvent(const QTreeWidgetItem* row)
{
    return row ? static_cast<TEvent*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}
} // namespace

// Returns the event of the selected row, or null after telling the user why there is none, so
// callers just return on null. The text passed in is for an empty list only; otherwise the user is
// asked to select an event.
TEvent* TfrmQVFTournamentProperties::SelectedEventOrSay(const QString& none) const
{
    QTreeWidgetItem* row = lvEvent->currentItem();
    // A row can be current without being selected, so both are required; otherwise a command could
    // act on a row that isn't highlighted.
    TEvent* event = row && row->isSelected() ? QvfRowEvent(row) : nullptr;
    if (!event)
        MessageDlg(lvEvent->topLevelItemCount() == 0 ? none : QStringLiteral("Please select an event"),
                   TMsgDlgType::mtInformation, mbOK);
    return event;
}

void TfrmQVFTournamentProperties::EditEventClick()
{
    // The page has no Add: without events the user is told where they come from.
    const QString federation = NoEventsFromTheFederationText(FEdition, QStringLiteral("editing them"));
    // The federation's text takes precedence; when it is empty for this edition, the plain message
    // is used.
    TEvent* event =
        SelectedEventOrSay(federation.isEmpty() ? QStringLiteral("The tournament has no events to edit.") : federation);
    if (!event)
        return;
    if (ReadSettingBool(QStringLiteral("BlockEventEdit"), false)) {
        MessageDlg(QStringLiteral("Sorry, event editing is not allowed in this tournament"), TMsgDlgType::mtError,
                   mbOK);
        return;
    }
    // Taken before the dialog opens, because the dialog changes the event itself and the old
    // settings could not be compared afterwards.
    const TEventDrawSettings before = TEventDrawSettings::Of(event);
    if (!OpenEvent || !OpenEvent(event, lvEvent))
        return;
    {
        // The inner block ends the wait cursor once the draws are built and the list is reloaded.
        TQvfBusy busy;
        // The dialog asked before settings that replace draws holding entries or results were stored. With
        // the settings as they were, no existing draw is deleted or emptied; missing ones are still made.
        if (!(TEventDrawSettings::Of(event) == before) || DrawsReplacedByEventDraws(event).empty())
            BuildEventDraws(event);
        LoadEvents();
    }
    // LoadEvents has replaced all rows, so the edited event is found again by its pointer and not
    // by its old row, and is then scrolled into view.
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i)
        if (QvfRowEvent(lvEvent->topLevelItem(i)) == event) {
            lvEvent->setCurrentItem(lvEvent->topLevelItem(i));
            lvEvent->scrollToItem(lvEvent->topLevelItem(i));
        }
}

// Deletes the selected event together with its draws. An event that still has entries is refused
// before the user is asked to confirm.
void TfrmQVFTournamentProperties::DeleteEventClick()
{
    TEvent* event = SelectedEventOrSay(QStringLiteral("The tournament has no events to delete."));
    if (!event)
        return;
    QTreeWidgetItem* row = lvEvent->currentItem();
    if (event->FEntries->Count() > 0) {
        MessageDlg(QStringLiteral("This event still has entries."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete event %1?").arg(event->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Takes the first draw until none is left; the loop ends only because deleting a draw also
    // removes it from the event's list.
    while (event->FDraws->Count() > 0)
        event->FDraws->Get(0)->Delete();
    // The row goes before its event, so no row is left pointing to a deleted object.
    delete row;
    event->Delete();
    // Qt makes a neighbouring row current, but SelectedEventOrSay also wants it selected.
    // Selecting it allows several events to be deleted in a row.
    if (QTreeWidgetItem* current = lvEvent->currentItem())
        current->setSelected(true);
}

void TfrmQVFTournamentProperties::PickClick()
{
    // The picker reports through this callback, with the fee still as the text that was typed;
    // AddPickedEvents converts it.
    PickEvents(this, [this](const QList<TPickedEvent>& rows, const QString& fee) { AddPickedEvents(rows, fee); });
}

void TfrmQVFTournamentProperties::AddPickedEvents(const QList<TPickedEvent>& rows, const QString& fee)
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    Currency amount;
    // A fee that can't be read counts as zero, so the picked events are still added.
    if (!ReadEventPickerFee(fee, amount))
        amount = Currency();
    for (const TPickedEvent& picked : rows) {
        TEvent* event =
            AddPickedEvent(t, picked.Name, PickedEventGender(picked.Gender, true), PickedEventType(picked.Type),
                           picked.Level, PickedEventNumber(picked.MinAge), PickedEventNumber(picked.MaxAge));
        if (PickedEventSeededSeparately(*event))
            event->SetSeparateSeeding(true);
        // In the wheelchair edition the grading follows from the name: "MS2" and "MS2C" contain a
        // 2 and get 4, "MS" and "MSC" get 3.
        if (FEdition == qeWheelchair)
            event->FGrading = event->FName.contains(QLatin1Char('2')) ? 4 : 3;
        event->FFee = amount;
        // The draw sizes are set before Save so that they are stored with the event. The stages
        // and draws follow, as they build on the saved event.
        event->InitQVFDrawSize();
        event->Save();
        event->CheckStages();
        BuildEventDraws(event);
    }
    LoadEvents();
}

// --- times import

void TfrmQVFTournamentProperties::ImportTimesClick()
{
    const QString file =
        FileChooser().OpenFileName(this, QString(), QString(), QStringLiteral("Tournament files (*.zj)"));
    if (!file.isEmpty())
        ImportTimes(file);
}

void TfrmQVFTournamentProperties::ImportTimes(const QString& fileName)
{
    // The other file is only read: a connection of its own that cannot write, and no password is needed.
    TDBConnection other;
    // Everything is read into these two variables first. The pages change only after the whole
    // file has been read, so a file that fails halfway leaves the times as they were.
    int nrTimes = 0;
    QList<QList<double>> dayTimes; // per day in order, the time of each slot index
    try {
        other.OpenReadOnly(fileName);
        TDBQuery setting(&other);
        setting.SetSQL(QStringLiteral("select value from settings where lower(name) = 'nrtimes'"));
        setting.Open();
        // A missing setting, or a text that is no number, leaves 0, and the import then ends
        // without changing anything.
        if (!setting.Eof())
            nrTimes = setting.FieldByName(QLatin1String("value")).AsString().trimmed().toInt();
        setting.Close();
        if (nrTimes <= 0)
            return;
        // One row per slot and location: every slot index of a day is taken once.
        TDBQuery slotRows(&other);
        slotRows.SetSQL(QStringLiteral("select * from tournamenttime order by tournamentday, indexnr"));
        slotRows.Open();
        double day = 0;
        int lastIndex = 0;
        bool first = true;
        while (!slotRows.Eof()) {
            const double rowDay = slotRows.FieldByName(QLatin1String("tournamentday")).AsDateTime();
            const int index = slotRows.FieldByName(QLatin1String("indexnr")).AsInteger();
            // A new date starts a new list; within a day, a repeated slot index is another
            // location's row and is skipped. Rows with indexes 0, 0, 1, 1 for two locations give
            // two times. This relies on the query's order, which puts equal indexes next to each
            // other.
            if (first || rowDay != day) {
                dayTimes.append(QList<double>());
                day = rowDay;
                first = false;
            } else if (index == lastIndex) {
                slotRows.Next();
                continue;
            }
            lastIndex = index;
            dayTimes.last().append(slotRows.FieldByName(QLatin1String("tournamenttime")).AsDateTime());
            slotRows.Next();
        }
        slotRows.Close();
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("%1 is not a tournament file.").arg(fileName), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The number of times is set before the grid is filled, because the loop below stops at the
    // grid's last column.
    DaysTimes->udTimes->setValue(nrTimes);
    TStringGrid* grid = DaysTimes->sgTimes;
    // Days are matched by position and not by date: the first day of the file goes to row 1, below
    // the heading. Days beyond the grid's rows are dropped, and rows beyond the file's days keep
    // their times.
    for (int d = 0; d < dayTimes.size(); ++d) {
        const int row = d + 1;
        if (row >= grid->RowCount())
            break;
        for (int s = 0; s < dayTimes[d].size(); ++s) {
            const int col = s + 1;
            if (col >= grid->ColCount())
                break;
            const double time = dayTimes[d][s];
            // In this format "nn" stands for minutes, as "mm" means months. Only the cell's text
            // changes; storing it is left to SaveTimes.
            grid->SetCell(col, row, FormatDateTime(QStringLiteral("hh:nn"), time));
        }
    }
}

// --- live scoring

void TfrmQVFTournamentProperties::LoadRounds()
{
    lvRound->clear();
    for (TEvent* event : QvfEventsInOrder())
        for (int d = 0; d < event->FDraws->Count(); ++d) {
            TDraw* draw = event->FDraws->Get(d);
            // The draw fills this list with matches that each stand for a round, so the list shows
            // one row per round and not one per match.
            TMatchList rounds;
            draw->Rounds(&rounds);
            for (int r = 0; r < rounds.Count(); ++r) {
                TMatch* match = rounds.Get(r);
                auto* row = new QTreeWidgetItem(lvRound, {draw->DrawName(), match->FRoundName});
                // Setting a state is also what makes Qt draw a check box in the row.
                row->setCheckState(0, Qt::Unchecked);
                row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(match));
            }
        }
}

void TfrmQVFTournamentProperties::SetRoundsLivescore(int value)
{
    SetRoundsFlag(value, true);
}

void TfrmQVFTournamentProperties::SetRoundsVideoStreaming(int value)
{
    SetRoundsFlag(value, false);
}

// Sets one of two flags, live score or video streaming, on all matches of the checked rounds. The
// buttons pass 1 for on and 0 for off.
void TfrmQVFTournamentProperties::SetRoundsFlag(int value, bool livescore)
{
    if (!::Tournament)
        return;
    TQvfBusy busy;
    // The flags are written whole or, when a save raises, not at all.
    RunUndoableCommand(
        [&] {
            // The guard covers all checked rounds at once. An exception in any save leaves before
            // Commit, so the earlier saves of this run are not kept either.
            TTransactionGuard transaction(::Tournament);
            for (int i = 0; i < lvRound->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = lvRound->topLevelItem(i);
                if (row->checkState(0) != Qt::Checked)
                    continue;
                auto* roundMatch = static_cast<TMatch*>(row->data(0, Qt::UserRole).value<void*>());
                TMatchList matches;
                // The row holds only one match of its round; this call collects the others, so the
                // flag reaches the whole round.
                roundMatch->MatchesInSameRound(&matches, false);
                for (int m = 0; m < matches.Count(); ++m) {
                    TMatch* match = matches.Get(m);
                    // Matches that already have the value are neither set nor saved, so pressing
                    // the same button twice writes no match the second time.
                    if (livescore && match->FLivescore != value) {
                        match->SetLivescore(value);
                        match->Save();
                    } else if (!livescore && match->FVideoStreaming != value) {
                        match->SetVideoStreaming(value);
                        match->Save();
                    }
                }
            }
            // The round-number batch writes no live-score or streaming columns: the full match batch does, so
            // that the flags reach the file.
            transaction->MatchListType = mltBatch;
            transaction.Commit();
        },
        this);
}
