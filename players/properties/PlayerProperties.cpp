/*
 * Builds a tabbed dialog for editing one player and adapts it to the tournament at hand. The
 * constructor creates the pages, adds them as tabs, fills the lists from the global tournament,
 * then shows, hides, relabels or moves rows to suit the edition, sport and organization. Most
 * fields sit in a small row widget with their caption, and the later steps reach that row through
 * the field's parent, so pages must be built before anything is filled or hidden. The dialog size
 * and the availability zoom are stored on closing and read back by the next constructor.
 */
#include "players/properties/PlayerProperties.h"

#include "controls/AvailabilityGrid.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "players/PlayerImages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int KImagePrevious = 112;
constexpr int KImageNext = 113;
constexpr int KMatchImage = 167;
// Shared minimum width of the captions, which lines the fields up in a column. The uncaptioned
// address lines are indented by the same value.
constexpr int KLabelWidth = 110;

// Creates the widget, stores it in the caller's field and returns it, so a call can sit directly
// inside the field list given to AddRow. The field is overwritten without a look at its old value;
// the old widget, if there was one, stays with its parent.
template <class W> W* Named(QWidget* parent, W*& field, const char* name)
{
    field = new W(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// The minimum width is only a starting value: a caller may lower it on the returned label, as the
// entry time caption does.
QLabel* NewLabel(QWidget* parent, QLabel*& label, const char* name, const QString& caption)
{
    Named(parent, label, name)->setText(caption);
    label->setMinimumWidth(KLabelWidth);
    return label;
}

// One row of a page: the caption, then its fields side by side. The row is a widget of its own so that it
// can be hidden or moved whole.
QWidget* AddRow(QVBoxLayout* rows, QLabel* label, std::initializer_list<QWidget*> fields)
{
    // The layout must already be installed on a widget, because the row takes that widget as its
    // parent. PageRows sees to this by giving the page to the layout's constructor.
    auto* row = new QWidget(rows->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null label gives a row without a caption, whose fields start at the left edge.
    if (label) {
        label->setParent(row);
        layout->addWidget(label);
    }
    for (QWidget* field : fields) {
        // Row() depends on this parent link to find the row again from one of its fields. With
        // stretch 1 for each field and none for the label, the fields share the spare width.
        field->setParent(row);
        layout->addWidget(field, 1);
    }
    rows->addWidget(row);
    return row;
}

// A page's rows stacked from the top.
QVBoxLayout* PageRows(QWidget* page)
{
    auto* rows = new QVBoxLayout(page);
    rows->setSpacing(2);
    return rows;
}

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A row of a list with its object and its picture.
void AddItem(QComboBox* list, const QString& text, void* object, int image = -1)
{
    // The object is stored as a plain void pointer, so code reading the item back must ask for
    // void* and cast it. A negative image number gives an empty icon.
    list->addItem(image >= 0 ? PlayersImage(image) : QIcon(), text, QVariant::fromValue(object));
}

// Fills a list by name while the collection itself keeps its order, since only a copy of the
// pointers is sorted. T has to be named in the call because it cannot be deduced from a lambda.
// The list keeps raw pointers and owns nothing, so the items must outlive their use through the
// list.
template <class T, class Collection>
void FillSorted(QComboBox* list, const Collection& items, const std::function<QString(T*)>& text,
                const std::function<int(T*)>& image)
{
    std::vector<T*> sorted;
    for (T* item : items)
        sorted.push_back(item);
    // Case is ignored, so "ajax" and "Ajax" compare equal; the stable sort then leaves them in
    // collection order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](T* a, T* b) { return text(a).compare(text(b), Qt::CaseInsensitive) < 0; });
    // Added outside the sort so that it stays first whatever the names are. Its null object is how
    // a reader recognizes that nothing was chosen.
    AddItem(list, QStringLiteral("<None>"), nullptr);
    for (T* item : sorted)
        AddItem(list, text(item), item, image(item));
}
} // namespace

// Works in a fixed order: pages, tabs, buttons, list contents, appearance, and last the saved size
// and zoom. The later steps use widgets without checking for null, so a new field must be created
// in one of the page builders.
TfrmPlayerProperties::TfrmPlayerProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerProperties"));
    setWindowTitle(QStringLiteral("Player Properties"));
    setProperty("HelpContext", 2100);
    setMinimumSize(379, 492);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(false); // the tabs wrap rather than scroll
    layout->addWidget(PageControl1, 1);

    struct PageDef {
        QWidget*& Page;
        const char* Name;
        const char* Caption;
        int Help;
    };
    // The builders only create and connect widgets. BuildRankingCategories has to come after
    // BuildSportPage, which creates the panel it fills, and PageControl1 must already exist
    // because the availability page connects to its signal.
    tsGeneral = BuildGeneralPage();
    tsAddress = BuildAddressPage();
    tsSport = BuildSportPage();
    tsEvents = BuildEventsPage();
    tsAvailability = BuildAvailabilityPage();
    BuildRankingCategories();
    tsFee = BuildFeePage();
    tsNote = new QWidget(this);
    tsMessages = BuildMessagesPage();
    tsCodeViolations = BuildCodeViolationsPage();
    Named(tsNote, PlayerMemo, "PlayerMemo");
    PlayerMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe0; }"));
    PageRows(tsNote)->addWidget(PlayerMemo);
    // The order of this table is the order of the tabs. It is set up after the builders have run,
    // when the page pointers hold real widgets.
    const PageDef pages[] = {
        {tsGeneral, "tsGeneral", "General", 2100},
        {tsAddress, "tsAddress", "Address", 2200},
        {tsSport, "tsSport", "Sport", 2201},
        {tsEvents, "tsEvents", "Events", 2202},
        {tsAvailability, "tsAvailability", "Availability", 2203},
        {tsFee, "tsFee", "Fee", 2204},
        {tsNote, "tsNote", "Note", 2205},
        {tsMessages, "tsMessages", "Messages", 2206},
        {tsCodeViolations, "tsCodeViolations", "Code Violations", 0},
    };
    for (const PageDef& p : pages) {
        p.Page->setObjectName(QLatin1String(p.Name));
        // A help number of 0 leaves the property unset, as for Code Violations.
        if (p.Help)
            p.Page->setProperty("HelpContext", p.Help);
        // Adding the first tab makes it current and emits currentChanged. The handler connected by
        // BuildAvailabilityPage ignores that signal because General is not its page.
        PageControl1->addTab(p.Page, QLatin1String(p.Caption));
    }

    auto* buttons = new QHBoxLayout;
    Named(this, btnPrevious, "btnPrevious")->setIcon(PlayersImage(KImagePrevious));
    Named(this, btnNext, "btnNext")->setIcon(PlayersImage(KImageNext));
    btnPrevious->setIconSize(QSize(16, 16));
    btnNext->setIconSize(QSize(16, 16));
    // The arrows fall back to text when no picture could be loaded, so the buttons are never
    // blank.
    if (btnPrevious->icon().isNull())
        btnPrevious->setText(QStringLiteral("<"));
    if (btnNext->icon().isNull())
        btnNext->setText(QStringLiteral(">"));
    Named(this, btnApply, "btnApply")->setText(QStringLiteral("Apply"));
    Named(this, btnCancel, "btnCancel")->setText(QStringLiteral("Cancel"));
    Named(this, btnOK, "btnOK")->setText(QStringLiteral("OK"));
    btnOK->setDefault(true);
    // Push buttons in a dialog are auto-default, so Enter would press whichever of these had the
    // focus. It is turned off for the whole bottom row and then given back to OK alone.
    for (QPushButton* b : {btnPrevious, btnNext, btnApply, btnCancel, btnOK})
        b->setAutoDefault(false);
    btnOK->setAutoDefault(true);
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmPlayerProperties::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPlayerProperties::btnNextClick);
    connect(btnApply, &QPushButton::clicked, this, &TfrmPlayerProperties::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPlayerProperties::btnOKClick);
    scPrevious = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    scNext = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    // The keys click the buttons instead of calling the handlers, so a disabled button also
    // disables its key.
    connect(scPrevious, &QShortcut::activated, btnPrevious, &QPushButton::click);
    connect(scNext, &QShortcut::activated, btnNext, &QPushButton::click);

    FillLists();
    ApplyAppearance();

    const TConfiguration& options = Configuration();
    // A stored size counts only when both values are positive, and each is raised to the dialog's
    // minimum: 300 by 600 becomes 379 by 600.
    if (options.PlayerWidth > 0 && options.PlayerHeight > 0)
        resize(std::max(options.PlayerWidth, 379), std::max(options.PlayerHeight, 492));
    // The zoom is kept in the tournament's settings, so without an active tournament it stays at
    // 60.
    int zoom = 60;
    if (DM && ::Tournament && ::Tournament->Active())
        zoom = ReadSettingInteger(QStringLiteral("PlayerAvailabilityView"), 60);
    QToolButton* zoomButton = zoom == 15 ? btnZoom15 : zoom == 30 ? btnZoom30 : btnZoom60;
    // setChecked does not emit clicked, so the grid has to be told its factor separately. The
    // factor is 60 divided by the zoom: 15 gives 4 and 30 gives 2. An unexpected stored value is
    // treated as 60.
    zoomButton->setChecked(true);
    AvailabilityGrid1->SetZoomFactor(zoom == 15 ? 4 : zoom == 30 ? 2 : 1);
}

TfrmPlayerProperties::~TfrmPlayerProperties() = default;

// Valid only for fields placed by AddRow. For another widget the parent is a whole page or panel,
// and hiding the result would hide all of that.
QWidget* TfrmPlayerProperties::Row(QWidget* field) const
{
    return field->parentWidget();
}

// Keeps its layout in FGeneralRows because ApplyAppearance may later insert rows from the address
// page here.
QWidget* TfrmPlayerProperties::BuildGeneralPage()
{
    auto* page = new QWidget(this);
    FGeneralRows = PageRows(page);
    QVBoxLayout* rows = FGeneralRows;
    AddRow(rows, NewLabel(page, lblName, "lblName", QStringLiteral("Last Name:")), {Named(page, edtName, "edtName")});
    AddRow(rows, NewLabel(page, lblFirstName, "lblFirstName", QStringLiteral("First Name:")),
           {Named(page, edtFirstName, "edtFirstName")});
    AddRow(rows, NewLabel(page, lblMiddlename, "lblMiddlename", QStringLiteral("Middle Name:")),
           {Named(page, edtMiddlename, "edtMiddlename")});
    // The blank first item lets the box show no gender; Male is index 1 and Female index 2.
    Named(page, cbGender, "cbGender")->addItems({QString(), QStringLiteral("Male"), QStringLiteral("Female")});
    AddRow(rows, NewLabel(page, lblGender, "lblGender", QStringLiteral("Gender:")), {cbGender});
    AddRow(rows, NewLabel(page, lblDOB, "lblDOB", QStringLiteral("Date of Birth:")), {Named(page, edtDOB, "edtDOB")});
    Named(page, lblOngeldig, "lblOngeldig")->setText(QStringLiteral("Invalid"));
    lblOngeldig->setStyleSheet(QStringLiteral("color: red;"));
    lblOngeldig->hide();
    AddRow(rows, NewLabel(page, lblMemberID, "lblMemberID", QStringLiteral("Member ID:")),
           {Named(page, edtMemberID, "edtMemberID"), lblOngeldig});
    Named(page, btnClub, "btnClub")->setText(QStringLiteral("..."));
    btnClub->setMaximumWidth(30);
    AddRow(rows, NewLabel(page, lblClub, "lblClub", QStringLiteral("Club:")), {Named(page, cbClub, "cbClub"), btnClub});
    Named(page, dtEntryDate, "dtEntryDate")->setCalendarPopup(true);
    // This caption stands between two fields of the same row, so it drops the column width that
    // NewLabel gave it.
    NewLabel(page, lblEntryTime, "lblEntryTime", QStringLiteral("Time:"))->setMinimumWidth(0);
    AddRow(rows, NewLabel(page, lblEntryDate, "lblEntryDate", QStringLiteral("Entry Date:")),
           {dtEntryDate, lblEntryTime, Named(page, edtEntryTime, "edtEntryTime")});
    Named(page, cbEntryMethod, "cbEntryMethod")->addItems({QStringLiteral("Manual"), QStringLiteral("Internet")});
    AddRow(rows, NewLabel(page, lblEntryMethod, "lblEntryMethod", QStringLiteral("Entry Method:")), {cbEntryMethod});
    AddRow(rows, NewLabel(page, lblBackNr, "lblBackNr", QStringLiteral("Back Nr:")),
           {Named(page, edtBackNr, "edtBackNr")});
    AddRow(rows, NewLabel(page, lblQuad, "lblQuad", QStringLiteral("Quad Player:")), {Named(page, chkQuad, "chkQuad")});
    AddRow(rows, NewLabel(page, lblForeignID, "lblForeignID", QStringLiteral("Foreign ID:")),
           {Named(page, edtForeignID, "edtForeignID")});
    Named(page, chkAsianName, "chkAsianName")->setText(QStringLiteral("Asian Name Formatting"));
    AddRow(rows, nullptr, {chkAsianName});
    AddRow(rows, nullptr, {Named(page, lblPlayerNr, "lblPlayerNr")});
    // The stretch takes the spare height and keeps the rows at the top. Rows added later must be
    // inserted by index, as ApplyAppearance does, or they would end up below it.
    rows->addStretch();
    // textChanged also fires when code sets the text, so this handler runs while a player is being
    // loaded into the fields, not just during typing. Both ID fields share it.
    connect(edtMemberID, &QLineEdit::textChanged, this, &TfrmPlayerProperties::edtMemberIDChange);
    connect(edtForeignID, &QLineEdit::textChanged, this, &TfrmPlayerProperties::edtMemberIDChange);
    connect(edtMemberID, &QLineEdit::editingFinished, this, &TfrmPlayerProperties::edtMemberIDExit);
    connect(btnClub, &QPushButton::clicked, this, &TfrmPlayerProperties::btnClubClick);
    return page;
}

// Keeps its layout in FAddressRows so that ApplyAppearance can reorder these rows or move them to
// the general page.
QWidget* TfrmPlayerProperties::BuildAddressPage()
{
    auto* page = new QWidget(this);
    FAddressRows = PageRows(page);
    QVBoxLayout* rows = FAddressRows;
    AddRow(rows, NewLabel(page, lblAddress, "lblAddress", QStringLiteral("Address:")),
           {Named(page, edtAddress, "edtAddress")});
    // With no caption to push it right, the field is indented by 110 + 6 = 116 pixels to start
    // about where the captioned fields do.
    AddRow(rows, nullptr, {Named(page, edtAddress2, "edtAddress2")})
        ->layout()
        ->setContentsMargins(KLabelWidth + 6, 0, 0, 0);
    AddRow(rows, nullptr, {Named(page, edtAddress3, "edtAddress3")})
        ->layout()
        ->setContentsMargins(KLabelWidth + 6, 0, 0, 0);
    AddRow(rows, NewLabel(page, lblPostalCode, "lblPostalCode", QStringLiteral("PostalCode:")),
           {Named(page, edtPostalCode, "edtPostalCode")});
    AddRow(rows, NewLabel(page, lblCity, "lblCity", QStringLiteral("City:")), {Named(page, edtCity, "edtCity")});
    // The row holds both a free text box and a list for the state. The list starts hidden, and
    // ApplyAppearance swaps the two when UseStateList is set.
    AddRow(rows, NewLabel(page, lblState, "lblState", QStringLiteral("State:")),
           {Named(page, edtState, "edtState"), Named(page, cbState, "cbState")});
    AddRow(rows, NewLabel(page, lblCountry, "lblCountry", QStringLiteral("Country:")),
           {Named(page, cbCountry, "cbCountry")});
    AddRow(rows, NewLabel(page, lblPhoneHome, "lblPhoneHome", QStringLiteral("Phone Home:")),
           {Named(page, edtPhoneHome, "edtPhoneHome")});
    AddRow(rows, NewLabel(page, lblPhoneOffice, "lblPhoneOffice", QStringLiteral("Phone Office:")),
           {Named(page, edtPhoneOffice, "edtPhoneOffice")});
    AddRow(rows, NewLabel(page, lblMobile, "lblMobile", QStringLiteral("Mobile:")),
           {Named(page, edtMobile, "edtMobile")});
    AddRow(rows, NewLabel(page, lblEmail, "lblEmail", QStringLiteral("Email:")), {Named(page, edtEmail, "edtEmail")});
    AddRow(rows, NewLabel(page, lblBankAccountName, "lblBankAccountName", QStringLiteral("Account Name:")),
           {Named(page, edtBankAccountName, "edtBankAccountName")});
    AddRow(rows, NewLabel(page, lblBankAccount, "lblBankAccount", QStringLiteral("Bank Account:")),
           {Named(page, edtBankAccount, "edtBankAccount")});
    rows->addStretch();
    cbState->hide();
    // Account numbers are typed in capitals.
    connect(edtBankAccount, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            // setText puts the cursor at the end, which would make it jump while typing in the
            // middle; a cursor at position 3 of 10 is put back at 3. The new text does not start
            // this handler again, because textEdited fires for the user's edits only.
            const int at = edtBankAccount->cursorPosition();
            edtBankAccount->setText(text.toUpper());
            edtBankAccount->setCursorPosition(at);
        }
    });
    connect(edtBankAccount, &QLineEdit::textChanged, this, &TfrmPlayerProperties::edtBankAccountChange);
    return page;
}

// In the level, rating, ranking and points rows the fields ending in 1, 2 and 3 stand for singles,
// doubles and mixed. All are created here, and ApplyAppearance hides those the tournament does not
// use.
QWidget* TfrmPlayerProperties::BuildSportPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* rows = PageRows(page);
    AddRow(rows, NewLabel(page, lblLevel, "lblLevel", QStringLiteral("Level S/D:")),
           {Named(page, cbLevel1, "cbLevel1"), Named(page, cbLevelTennisKids, "cbLevelTennisKids"),
            Named(page, cbLevel2, "cbLevel2"), Named(page, cbLevel3, "cbLevel3")});
    AddRow(rows, NewLabel(page, lblRating, "lblRating", QStringLiteral("Rating S/D:")),
           {Named(page, edtRating1, "edtRating1"), Named(page, edtRating2, "edtRating2"),
            Named(page, edtRating3, "edtRating3")});
    AddRow(rows, NewLabel(page, lblCounty, "lblCounty", QStringLiteral("Play County:")),
           {Named(page, cbCounty, "cbCounty")});
    AddRow(rows, NewLabel(page, lblParaClass, "lblParaClass", QStringLiteral("Para Class:")),
           {Named(page, cbParaClass, "cbParaClass")});
    AddRow(rows, NewLabel(page, lblParaStatus, "lblParaStatus", QStringLiteral("Para Status:")),
           {Named(page, cbParaStatus, "cbParaStatus")});
    AddRow(rows, NewLabel(page, lblLevelPadel, "lblLevelPadel", QStringLiteral("Padel Level/Rating:")),
           {Named(page, cbLevelPadel, "cbLevelPadel"), Named(page, edtRatingPadel, "edtRatingPadel")});
    AddRow(rows, NewLabel(page, lblQVR, "lblQVR", QStringLiteral("QVR S/D:")),
           {Named(page, edtQVRSingles, "edtQVRSingles"), Named(page, edtQVRDoubles, "edtQVRDoubles")});

    // The weight rows have a panel of their own so that one call can hide or show them together;
    // ApplyAppearance shows them for judo only.
    pnlWeight = new QWidget(page);
    pnlWeight->setObjectName(QStringLiteral("pnlWeight"));
    QVBoxLayout* weight = PageRows(pnlWeight);
    weight->setContentsMargins(0, 0, 0, 0);
    // These captions are never changed later, so one local pointer is reused for them. The labels
    // live on through their parent and can still be found by object name.
    QLabel* label = nullptr;
    AddRow(weight, NewLabel(pnlWeight, label, "lblWeight", QStringLiteral("Weigh-In 1:")),
           {Named(pnlWeight, edtWeight, "edtWeight")});
    AddRow(weight, NewLabel(pnlWeight, label, "lblWeight2", QStringLiteral("Weigh-In 2:")),
           {Named(pnlWeight, edtWeight2, "edtWeight2")});
    AddRow(weight, NewLabel(pnlWeight, label, "lblEntryWeight", QStringLiteral("Entry Weight:")),
           {Named(pnlWeight, edtEntryWeight, "edtEntryWeight")});
    AddRow(weight, NewLabel(pnlWeight, label, "lblWeightChecked", QStringLiteral("Weight Check:")),
           {Named(pnlWeight, chkWeightChecked, "chkWeightChecked")});
    rows->addWidget(pnlWeight);

    // This panel and pnlRankingCategories are alternatives: ApplyAppearance shows exactly one of
    // them, depending on UseRankingCategories.
    pnlRanking = new QWidget(page);
    pnlRanking->setObjectName(QStringLiteral("pnlRanking"));
    QVBoxLayout* ranking = PageRows(pnlRanking);
    ranking->setContentsMargins(0, 0, 0, 0);
    AddRow(ranking, NewLabel(pnlRanking, lblRanking, "lblRanking", QStringLiteral("Ranking S/D:")),
           {Named(pnlRanking, edtRanking1, "edtRanking1"), Named(pnlRanking, edtRanking2, "edtRanking2"),
            Named(pnlRanking, edtRanking3, "edtRanking3")});
    AddRow(ranking, NewLabel(pnlRanking, lblPoints, "lblPoints", QStringLiteral("Points S/D:")),
           {Named(pnlRanking, edtPoints1, "edtPoints1"), Named(pnlRanking, edtPoints2, "edtPoints2"),
            Named(pnlRanking, edtPoints3, "edtPoints3")});
    AddRow(ranking, NewLabel(pnlRanking, lblRankingPro, "lblRankingPro", QStringLiteral("Ranking ATP/WTA:")),
           {Named(pnlRanking, edtRankingPro, "edtRankingPro")});
    AddRow(ranking, NewLabel(pnlRanking, lblRankingJunior, "lblRankingJunior", QStringLiteral("Ranking QVF Junior:")),
           {Named(pnlRanking, edtRankingJunior, "edtRankingJunior")});
    AddRow(ranking, NewLabel(pnlRanking, lblRGJUAK, "lblRGJUAK", QStringLiteral("RGJUAK:")),
           {Named(pnlRanking, edtRGJUAK, "edtRGJUAK")});
    AddRow(ranking, NewLabel(pnlRanking, lblRGSEN, "lblRGSEN", QStringLiteral("RGSEN:")),
           {Named(pnlRanking, edtRGSEN, "edtRGSEN")});
    rows->addWidget(pnlRanking);
    // Filled by BuildRankingCategories.
    pnlRankingCategories = new QWidget(page);
    pnlRankingCategories->setObjectName(QStringLiteral("pnlRankingCategories"));
    rows->addWidget(pnlRankingCategories);
    rows->addStretch();

    // The field is captured by value, so each connection checks its own box and not the last one
    // of the loop.
    for (QLineEdit* field : {edtRating1, edtRating2, edtRating3, edtPoints1, edtPoints2, edtPoints3})
        connect(field, &QLineEdit::textChanged, this, [this, field] { CheckNumberField(field); });
    return page;
}

// Without a tournament the lists stay empty, even of their "<None>" entry, so code reading a
// selection must cope with an index of -1.
void TfrmPlayerProperties::FillLists()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    FillSorted<TClub>(
        cbClub, *t->Clubs, [](TClub* c) { return c->FName; }, [](TClub*) { return KImageClub; });
    FillSorted<TCountry>(
        cbCountry, *t->Countries, [](TCountry* c) { return c->FName; }, [](TCountry*) { return -1; });
    FillSorted<TCountry>(
        cbCounty, *t->Counties, [](TCountry* c) { return c->FName; }, [](TCountry*) { return -1; });
    if (UseStateList) {
        // The names are separated by carriage returns, and trimming also removes a line feed left
        // at the front. "A\r\nB\r\n" splits into "A", "\nB" and "\n", which become "A", "B" and an
        // empty entry that is skipped below.
        QStringList states = StateNames.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        for (QString& s : states)
            s = s.trimmed();
        // Each name is paired with its 1-based position before sorting, so the number survives the
        // change of order. "Texas\rAlaska" lists Alaska first with 2, then Texas with 1.
        // Reordering StateNames would therefore change what a number refers to.
        std::vector<std::pair<QString, int>> items;
        for (int i = 0; i < states.size(); ++i)
            if (!states[i].isEmpty())
                items.emplace_back(states[i], i + 1);
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        cbState->addItem(QStringLiteral("<None>"));
        // The number goes in as the item's data, not as a picture. The "<None>" item has no data,
        // which reads back as 0 and cannot clash with a real position.
        for (const auto& [text, image] : items)
            cbState->addItem(text, image);
    }
    for (QComboBox* list : {cbLevel1, cbLevel2, cbLevel3, cbLevelTennisKids, cbLevelPadel})
        AddItem(list, QStringLiteral("<None>"), nullptr);
    // Levels keep the order of the collection instead of being sorted by name. A level of type 1
    // goes into all three S/D/M lists, types 2 and 3 into one list each, and another type into
    // none.
    for (TPlayerLevel* level : *t->PlayerLevels) {
        if (level->FLevelType == 1)
            for (QComboBox* list : {cbLevel1, cbLevel2, cbLevel3})
                AddItem(list, level->FName, level);
        else if (level->FLevelType == 2)
            AddItem(cbLevelTennisKids, level->FName, level);
        else if (level->FLevelType == 3)
            AddItem(cbLevelPadel, level->FName, level);
    }
    FillSorted<TParaClass>(
        cbParaClass, *t->ParaClasses, [](TParaClass* c) { return c->FName; }, [](TParaClass*) { return -1; });
    cbParaStatus->addItems({QStringLiteral("<None>"), QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("C"),
                            QStringLiteral("FRD"), QStringLiteral("CNC")});
}

// Hiding a tab leaves the page in the control with its index intact, so a page hidden by one rule
// can be shown again by a later one.
void TfrmPlayerProperties::SetPageVisible(QWidget* page, bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(page), visible);
}

// Applies the rules from general to specific, and later lines deliberately override earlier ones,
// so moving a block can change the result. It expects freshly built pages: rows it moves are not
// moved back, and some fields are hidden with no branch that shows them again.
void TfrmPlayerProperties::ApplyAppearance()
{
    TTournament* t = ::Tournament;
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const int organization = TournamentOrganization();
    const int sport = t ? int(t->FSport) : 0;
    const bool judo = sport == 13;
    auto showRow = [this](QWidget* field, bool visible) { Row(field)->setVisible(visible); };

    // General is made current first because it is the one page that no rule below hides.
    PageControl1->setCurrentWidget(tsGeneral);
    if (UseStateList) {
        edtState->hide();
        cbState->show();
    }
    pnlWeight->setVisible(judo);
    showRow(cbLevel1, UseLevel);
    showRow(cbParaClass, UseParaClasses);
    showRow(cbParaStatus, UseParaClasses);
    showRow(edtQVRSingles, UseQVR);
    if (t) {
        edtRanking2->setVisible(t->FUseDoublesRanking);
        cbLevel3->setVisible(t->FUseMixedLevel);
        edtRanking3->setVisible(t->FUseMixedRanking);
        edtRating3->setVisible(t->FUseMixedRating);
        edtRating2->setVisible(t->FUseDoublesRating);
    }
    // Runs after the tournament's own settings, so judo hides the doubles boxes even when those
    // settings ask for them.
    if (judo) {
        cbLevel2->hide();
        edtRanking2->hide();
        edtRating2->hide();
    }
    if (!UseRating)
        showRow(edtRating1, false);
    showRow(edtPoints1, UsePoints);
    edtPoints3->setVisible(UsePoints && t && t->FUseMixedPoints);
    // Builds a caption from a word and the mixed flag: "Rating" gives "Rating S/D/M:" with mixed
    // and "Rating S/D:" without.
    auto kinds = [](const QString& word, bool mixed) {
        return word + QLatin1Char(' ') + (mixed ? QStringLiteral("S/D/M:") : QStringLiteral("S/D:"));
    };
    lblRanking->setText(kinds(QStringLiteral("Ranking"), t && t->FUseMixedRanking));
    lblRating->setText(kinds(QStringLiteral("Rating"), t && t->FUseMixedRating));
    lblLevel->setText(kinds(QStringLiteral("Level"), t && t->FUseMixedLevel));
    lblPoints->setText(kinds(QStringLiteral("Points"), t && t->FUseMixedPoints));
    // Copies the finished rating caption, so it must follow the line that sets lblRating. For judo
    // the next step replaces it again.
    if (organization == KOrganizationLTA)
        lblLevel->setText(lblRating->text());
    if (judo)
        lblLevel->setText(LevelTerm + QLatin1Char(':'));
    showRow(edtBackNr, t && t->FUseBackNr);
    showRow(edtForeignID, t && t->FShowForeignID);
    if (OneOf(organization, {17, 31, 138, 145})) {
        // City, State, PostalCode rather than PostalCode, City, State.
        QWidget* postal = Row(edtPostalCode);
        // The row is taken out before the target index is looked up. Postal code, city and state
        // start at 3, 4 and 5; after the removal state is at 4, so the row goes back in at 5,
        // right below it.
        FAddressRows->removeWidget(postal);
        FAddressRows->insertWidget(FAddressRows->indexOf(Row(edtState)) + 1, postal);
        // Moving a row does not change the order of the Tab key, which follows creation, so the
        // chain is rebuilt by hand. It passes through whichever state field is visible.
        setTabOrder(edtAddress3, edtCity);
        setTabOrder(edtCity, UseStateList ? static_cast<QWidget*>(cbState) : edtState);
        setTabOrder(UseStateList ? static_cast<QWidget*>(cbState) : edtState, edtPostalCode);
        setTabOrder(edtPostalCode, cbCountry);
    }
    SetPageVisible(tsCodeViolations, federation || UseCodeViolations);
    // This organization still sees the entry details but cannot edit them.
    if (organization == 14)
        for (QWidget* w : {static_cast<QWidget*>(dtEntryDate), static_cast<QWidget*>(edtEntryTime),
                           static_cast<QWidget*>(cbEntryMethod)})
            w->setEnabled(false);
    if (organization == KOrganizationLTA)
        PageControl1->setTabText(PageControl1->indexOf(tsCodeViolations), QStringLiteral("Offences"));
    // A federation edition keeps only General and Code Violations, so the address fields it still
    // needs are moved to the general page.
    if (federation) {
        for (QWidget* page : {tsEvents, tsAddress, tsSport, tsAvailability, tsFee, tsNote, tsMessages})
            SetPageVisible(page, false);
        lblName->setText(QStringLiteral("Family Name:"));
        lblCountry->setText(QStringLiteral("Nationality:"));
        for (QWidget* field : {static_cast<QWidget*>(cbClub), static_cast<QWidget*>(dtEntryDate),
                               static_cast<QWidget*>(cbEntryMethod), static_cast<QWidget*>(edtMiddlename)})
            showRow(field, false);
        // Country, home phone and mobile take the places of club, entry date and entry method.
        const std::pair<QWidget*, QWidget*> moves[] = {
            {edtMobile, cbEntryMethod}, {edtPhoneHome, dtEntryDate}, {cbCountry, cbClub}};
        // The replaced row is hidden but still in the layout, so its index is valid and the moved
        // row lands directly beneath it. Changing a widget's parent hides it, hence the show at
        // the end.
        for (const auto& [field, place] : moves) {
            QWidget* row = Row(field);
            FAddressRows->removeWidget(row);
            row->setParent(tsGeneral);
            FGeneralRows->insertWidget(FGeneralRows->indexOf(Row(place)) + 1, row);
            row->show();
        }
    }
    // Comes after the federation block so that Availability and Note are visible here even if that
    // block has just hidden them. Email moves to just below the Back Nr row.
    if (edition == 6) {
        SetPageVisible(tsAvailability, true);
        SetPageVisible(tsNote, true);
        QWidget* row = Row(edtEmail);
        FAddressRows->removeWidget(row);
        row->setParent(tsGeneral);
        FGeneralRows->insertWidget(FGeneralRows->indexOf(Row(edtBackNr)) + 1, row);
        row->show();
    }
    showRow(chkQuad, edition == 7);
    lblMemberID->setText((federation ? QStringLiteral("QVFID") : QStringLiteral("Member ID")) + QLatin1Char(':'));
    showRow(edtBankAccount, false);
    showRow(edtBankAccountName, false);
    // Overrides the UsePoints choice made earlier. The county row is hidden for the other
    // organizations, and the KNLTB branch further down shows it again.
    if (organization == KOrganizationLTA) {
        showRow(edtPoints1, false);
        lblState->setText(QStringLiteral("County:"));
        showRow(cbCounty, true);
    } else {
        showRow(cbCounty, false);
    }
    showRow(chkAsianName, sport == 2 || UseAsianNames);
    pnlPlaysPreviousWeek->setVisible(OneOf(organization, {1, 57, 104}));
    showRow(lblPlayerNr, OneOf(organization, {1, 104}));
    showRow(edtRankingPro, OneOf(organization, {17, 31}));
    showRow(edtRankingJunior, OneOf(organization, {17, 31}));
    showRow(edtRGJUAK, organization == 52);
    showRow(edtRGSEN, organization == 52);
    pnlRankingCategories->setVisible(UseRankingCategories);
    pnlRanking->setVisible(!UseRankingCategories);
    const bool knltb = organization == KOrganizationKNLTB;
    cbLevelTennisKids->setVisible(knltb);
    if (knltb) {
        lblCounty->setText(QStringLiteral("TennisKids:"));
        showRow(cbCounty, true);
    }
    showRow(cbLevelPadel, knltb);
    ApplyPagesAppearance();
}

// Accepting, rejecting and closing the window all pass through here, so the size and zoom are
// remembered after Cancel too.
void TfrmPlayerProperties::done(int result)
{
    TConfiguration& options = Configuration();
    options.PlayerWidth = width();
    options.PlayerHeight = height();
    if (DM && ::Tournament && ::Tournament->Active()) {
        try {
            WriteSettingInteger(QStringLiteral("PlayerAvailabilityView"), AvailabilityZoom());
        } catch (const std::exception&) {
            // The zoom is a convenience: a file that cannot take it keeps the one it has.
        }
    }
    // Still reached when the setting could not be written, because the exception is caught above;
    // otherwise the dialog would not close.
    QDialog::done(result);
}

// The reverse of the button choice in the constructor. It falls back to 60 when neither of the
// other buttons is checked, so it always returns one of the three values.
int TfrmPlayerProperties::AvailabilityZoom() const
{
    return btnZoom15->isChecked() ? 15 : btnZoom30->isChecked() ? 30 : 60;
}

QWidget* TfrmPlayerProperties::BuildEventsPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* rows = PageRows(page);
    Named(page, lbPlayerEvent, "lbPlayerEvent");
    // Two columns of events, filled down first.
    lbPlayerEvent->setFlow(QListView::TopToBottom);
    lbPlayerEvent->setWrapping(true);
    lbPlayerEvent->setResizeMode(QListView::Adjust);
    rows->addWidget(lbPlayerEvent, 1);
    QLabel* label = nullptr;
    AddRow(rows, NewLabel(page, label, "lblPartner", QStringLiteral("Partner:")),
           {Named(page, cbPartner, "cbPartner")});
    cbPartner->setEnabled(false);
    Named(page, mmoEntryInfo, "mmoEntryInfo")->setReadOnly(true);
    mmoEntryInfo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe0; }"));
    mmoEntryInfo->setMaximumHeight(80);
    rows->addWidget(mmoEntryInfo);
    // itemChanged also fires when code adds a check mark or changes a text, not just when the user
    // clicks.
    connect(lbPlayerEvent, &QListWidget::itemChanged, this, &TfrmPlayerProperties::lbPlayerEventClickCheck);
    connect(lbPlayerEvent, &QListWidget::currentRowChanged, this, [this](int row) {
        // Filling the list moves the current row as well; FLoading keeps those changes from
        // refilling the partner list halfway through a load.
        if (!FLoading)
            FillPartners(row);
    });
    // activated reports the user's choices only, so selecting a partner from code does not run the
    // handler.
    connect(cbPartner, qOverload<int>(&QComboBox::activated), this, &TfrmPlayerProperties::cbPartnerSelect);
    return page;
}

QWidget* TfrmPlayerProperties::BuildAvailabilityPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* zoom = new QButtonGroup(page);
    // Button is a reference to the member pointer because the buttons do not exist yet: Named
    // creates them in the loop and fills the members through it. Factor is 60 divided by the
    // caption.
    const struct {
        QToolButton*& Button;
        const char* Name;
        const char* Caption;
        int Factor;
    } zooms[] = {
        {btnZoom15, "btnZoom15", "15", 4}, {btnZoom30, "btnZoom30", "30", 2}, {btnZoom60, "btnZoom60", "60", 1}};
    for (const auto& z : zooms) {
        Named(page, z.Button, z.Name)->setText(QLatin1String(z.Caption));
        z.Button->setCheckable(true);
        zoom->addButton(z.Button);
        bar->addWidget(z.Button);
        // Copied to a local so that the click handler holds the number itself; the table is gone
        // by the time a button is clicked.
        const int factor = z.Factor;
        // The grid is created further down. That works because the handler reads AvailabilityGrid1
        // at the moment of the click.
        connect(z.Button, &QToolButton::clicked, this, [this, factor] { AvailabilityGrid1->SetZoomFactor(factor); });
    }
    // The group allows one checked button at a time, so when the constructor checks the button for
    // the saved zoom this one is released.
    btnZoom60->setChecked(true);
    const struct {
        const char* Caption;
        const char* Colour;
    } legend[] = {{"Not available", "#ff8080"}, {"Partner not available", "#ffe0e0"}};
    for (const auto& l : legend) {
        auto* swatch = new QLabel(page);
        swatch->setFixedSize(14, 14);
        swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(QLatin1String(l.Colour)));
        bar->addSpacing(8);
        bar->addWidget(swatch);
        bar->addWidget(new QLabel(QLatin1String(l.Caption), page));
    }
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Partner:"), page));
    Named(page, cbAvailabilityPartners, "cbAvailabilityPartners");
    cbAvailabilityPartners->setMinimumWidth(160);
    bar->addWidget(cbAvailabilityPartners);
    layout->addLayout(bar);
    Named(page, AvailabilityGrid1, "AvailabilityGrid1");
    AvailabilityGrid1->SetStartHour(7);
    AvailabilityGrid1->SetMatchImageIndex(KMatchImage);
    AvailabilityGrid1->SetMultiSelect(true);
    AvailabilityGrid1->SetRightClickSelect(false);
    layout->addWidget(AvailabilityGrid1, 1);
    // A panel outside the row scheme, so ApplyAppearance shows or hides it directly and not
    // through Row().
    Named(page, pnlPlaysPreviousWeek, "pnlPlaysPreviousWeek");
    auto* bottom = new QHBoxLayout(pnlPlaysPreviousWeek);
    bottom->setContentsMargins(0, 0, 0, 0);
    Named(pnlPlaysPreviousWeek, chkPlaysPreviousWeek, "chkPlaysPreviousWeek")
        ->setText(QStringLiteral("Plays tournament in previous week"));
    bottom->addWidget(chkPlaysPreviousWeek);
    layout->addWidget(pnlPlaysPreviousWeek);

    AvailabilityGrid1->AddAvailabilityCommands(QStringLiteral("Player"), actAvailable, actNotAvailable,
                                               [this](bool notAvailable) { MarkAvailability(notAvailable); });
    connect(cbAvailabilityPartners, qOverload<int>(&QComboBox::activated), this,
            &TfrmPlayerProperties::cbAvailabilityPartnersSelect);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, page](int index) {
        // The signal comes for each change of tab, so other pages are turned away here. An index
        // of -1 gives a null widget, which does not match either.
        if (PageControl1->widget(index) != page)
            return;
        AvailabilityGrid1->SetZoomFactor(AvailabilityGrid1->ZoomFactor());
        // The partners are refilled on each visit to the tab, since they may have been changed on
        // the Events page in the meantime.
        FillAvailabilityPartners();
    });
    return page;
}
