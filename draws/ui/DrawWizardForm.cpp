/*
 * Leads the user page by page from a choice of draw structure to finished draws. The structure
 * picks a row of defaults, which fills one shared TEventSettings object and the size lists; the
 * pages then refine it, and at the summary page the remaining widgets are copied in before
 * MakeDraws gets the object. The Next and Back handlers choose the route for the structure, and
 * ShowPage prepares the page's controls each time it opens, so a page's proposals may be renewed
 * when the user returns to it. FUpdating is raised while lists are rebuilt in code, so that signal
 * handlers do not take those changes for the user's. Stage choices need SetEvent, because it fills
 * the stage lists.
 */
#include "draws/ui/DrawWizardForm.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/DrawWizard.h"
#include "draws/ui/DrawDialogParts.h"
#include "foundation/ArchiveGraphic.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace draw_dialogs;

namespace {

constexpr const char* WizardPicture = "wizard\\makedrawwizard.bmp";
// For this organisation FillSummary shows at most two main draws under the fixed names "Main Draw"
// and "Second Draw" instead of the entered name or a position range.
constexpr int MainAndSecondDrawOrganization = 126;
constexpr int RankingSystemOrganization = 16;
// Limit in characters for the three name edits: group, qualifying and main draw.
constexpr int NameLength = 20;

// The starting values of one structure. A structure played in a single stage has zeros in the
// qualification fields, apart from a name; the end sizes are filled where a stage stops early, as
// in a qualifying draw of 32 that leaves 4.
struct TStructureDefaults {
    int No;
    int QualificationType;
    int QualificationSize;
    int NumQualifications;
    int QualificationEndSize;
    const char* QualificationName;
    int MainDrawType;
    int MainDrawSize;
    int MainDrawEndSize;
    const char* Description;
};

// Rows are found by their No, so their order here is free. A structure without a row cannot be
// selected: SelectStructure returns before it changes anything.
const TStructureDefaults StructureDefaults[] = {
    {dsElimination, 0, 0, 0, 0, "Qualification", dtElimination, 32, 0,
     "An elimination draw is a knock-out system. You can have a consolation draw with it."},
    {dsRoundRobin, 0, 0, 0, 0, "Qualification", dtRoundRobin, 4, 0,
     "In a round robin every player plays against every other player."},
    {dsGroupsEliminationPlayoff, dtRoundRobin, 3, 8, 0, "Group", dtElimination, 8, 0,
     "In the group stage several round robin's are played. The winners will proceed to the elimination playoff "
     "stage."},
    {dsGroupsRoundRobinPlayoff, dtRoundRobin, 3, 3, 0, "Group", dtRoundRobin, 3, 0,
     "In the group stage several round robin's are played. The winners will proceed to the round robin playoff "
     "stage."},
    {dsQualifyingThenMainDraw, dtQualifying, 32, 1, 4, "Qualification", dtElimination, 32, 0,
     "In the qualifying stage an eliminations is played. The qualifiers will proceed to the main draw. Others might "
     "directly enter the main draw."},
    {dsRoundRobinHomeAndAway, 0, 0, 0, 0, "Qualification", dtRoundRobinHomeAndAway, 4, 0,
     "In a full round robin every player plays against every other player twice. Home and away"},
    {dsMonrad, 0, 0, 0, 0, "Qualification", dtMonrad, 8, 0,
     "A monrad is an elimination with built-in consolation. Losers of the first round move to the bottom half."},
    {dsCompass, 0, 0, 0, 0, "Qualification", dtCompass, 16, 0,
     "A compass draw guarantees each player at least 3 matches."},
    {dsQualifying, 0, 0, 0, 0, "Qualification", dtQualifying, 16, 0,
     "A qualifying draw is a knock-out system which stops after a few rounds."},
    {dsRoundRobinWithPlayoffs, dtRoundRobin, 4, 2, 0, "Group", dtQualifying, 8, 4,
     "2 groups of 4 are played with playoff for places 1-8."},
    {dsMatchplay, 0, 0, 0, 0, "Qualification", dtMatchplay, 16, 0, "Matchplay description."},
    {dsContinuousFeedIn, 0, 0, 0, 0, "Qualification", dtContinuousFeedIn, 16, 0,
     "A loser in the first round can still finish 3rd."},
    {dsAMT, 0, 0, 0, 0, "Qualification", dtAMT, 32, 0, "64/32 elimination draw with feed-ins of 8 and 4."},
    {dsRankingSystem16_5, 0, 0, 0, 0, "Qualification", dtRankingSystem16_5, 16, 0, ""},
    {dsSwissLadder, 0, 0, 0, 0, "Qualification", dtSwissLadder, 16, 0, ""},
    {dsGroupsCompassPlayoff, dtRoundRobin, 3, 8, 0, "Group", dtCompass, 8, 0,
     "In the group stage several round robin's are played. The winners will proceed to the compass playoff stage."},
    {dsDoubleElimination, 0, 0, 0, 0, "Qualification", dtDoubleElimination, 16, 0,
     "Players need to lose twice before they are out of the tournament."},
};

// Linear search by structure number. The result points into the static table and needs no freeing;
// a number without a row gives nullptr, which the caller has to test.
const TStructureDefaults* DefaultsOf(int structure)
{
    for (const TStructureDefaults& d : StructureDefaults)
        if (d.No == structure)
            return &d;
    return nullptr;
}

// The structures whose first stage is a set of groups. dsQualifyingThenMainDraw also has a first
// stage but is left out on purpose: it has its own page, name edit and stage list, so callers test
// for it separately.
bool IsGroupStructure(int s)
{
    return s == dsGroupsEliminationPlayoff || s == dsGroupsRoundRobinPlayoff || s == dsRoundRobinWithPlayoffs ||
           s == dsGroupsCompassPlayoff;
}

// Reads the number after the '>' of a size text: "32 > 4" gives 4. A text without '>' or without a
// whole number behind it gives -1, which callers can tell from a real end size.
int WizardEndSizeOf(const QString& text)
{
    const int at = text.indexOf(QLatin1Char('>'));
    if (at < 0)
        return -1;
    bool ok = false;
    const int value = text.mid(at + 1).trimmed().toInt(&ok);
    return ok ? value : -1;
}

// Adds the values with both ends included, each with the number as text and as item data; from 4
// to 32 in steps of 4 gives eight rows. The step has to be positive or the loop does not end.
void AddNumbers(QComboBox* combo, int from, int to, int step = 1)
{
    for (int value = from; value <= to; value += step)
        combo->addItem(QString::number(value), value);
}

// Adds a value and its doublings up to the limit, so 8 to 32 gives 8, 16 and 32. The start has to
// be positive, since doubling zero stays at zero and the loop would not end.
void AddPowers(QComboBox* combo, int from, int to)
{
    for (int value = from; value <= to; value *= 2)
        combo->addItem(QString::number(value), value);
}

// The item data holds just the start size in front of the '>', 32 for "32 > 4". Texts with the
// same start size therefore carry equal data, and the end size has to be read from the text with
// WizardEndSizeOf.
void AddQualifyingList(QComboBox* combo)
{
    for (const QString& text : QualifyingSizeTexts())
        combo->addItem(text, text.section(QLatin1Char('>'), 0, 0).trimmed().toInt());
}

// Returns -1 when there is no event or no stage of that type, which differs from 0 for a stage
// that is still empty. ShowPage relies on this: -1 makes it look elsewhere or propose a size of 8.
int EntriesOfStage(const TEvent* event, int stageType)
{
    const TStage* stage = event ? event->FStages->ItemByStageType(stageType) : nullptr;
    return stage ? stage->FStageEntryList->Count() : -1;
}

// The kind is the position of its radio button in ConsolationButtons, so both lists have to keep
// the same order. Kind 0 and numbers outside the table give an empty text, which leaves the
// summary column blank.
QString ConsolationKindName(int kind)
{
    const char* const names[] = {"", "First Round", "First Match", "Full Feed In", "Custom", "Triple Plate"};
    return kind >= 0 && kind <= 5 ? QLatin1String(names[kind]) : QString();
}

QString TopText(int size)
{
    return size > 0 ? QString::asprintf("Top %d", size) : QString();
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order matters here: the widgets come first, then the lists, then the first structure, which
// writes into nearly all of them, then the stored settings. Signals are connected last so that
// none of this filling triggers the handlers; the dependent states are brought up to date by
// direct calls at the end.
TfrmDrawWizard::TfrmDrawWizard(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Draw Wizard"), 3310, QLatin1String(WizardPicture)),
      EventSettings(std::make_unique<TEventSettings>()), DrawColumns(std::make_unique<TDrawColumns>(nullptr))
{
    setObjectName(QStringLiteral("frmDrawWizard"));
    setFixedSize(640, 480);
    lblEventInfo = new QLabel(pnlHeader);
    lblEventInfo->setObjectName(QStringLiteral("lblEventInfo"));
    // The cast is unchecked, so pnlHeader must keep a box layout; position 1 puts the event name
    // after the layout's first item.
    static_cast<QBoxLayout*>(pnlHeader->layout())->insertWidget(1, lblEventInfo);

    // 0: the structure
    QWidget* page = AddPage(QStringLiteral("TabDrawType"), 3310);
    // The cast is unchecked and relies on AddPage giving the page a QVBoxLayout. The pages below
    // depend on the same thing.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    cbDrawSelection = NamedCombo(page, "cbDrawSelection");
    layout->addWidget(cbDrawSelection);
    auto* row = new QHBoxLayout;
    imgDrawType = new QLabel(page);
    imgDrawType->setObjectName(QStringLiteral("imgDrawType"));
    row->addWidget(imgDrawType);
    lblDrawDescription = WrappedLabel(QString(), page);
    lblDrawDescription->setObjectName(QStringLiteral("lblDrawDescription"));
    row->addWidget(lblDrawDescription, 1);
    layout->addLayout(row, 1);

    // 1: the group stage
    page = AddPage(QStringLiteral("TabQualification"), 3320);
    auto* form = new QFormLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    edtNumGroups = new QSpinBox(page);
    edtNumGroups->setObjectName(QStringLiteral("edtNumGroups"));
    edtNumGroups->setRange(0, 128);
    // This value does not last: SelectStructure, called further down, leads to FillStructureLists,
    // which sets the structure's own number of groups.
    edtNumGroups->setValue(4);
    cbGroupSize = NamedCombo(page, "cbGroupSize");
    edtQualificationName = new QLineEdit(page);
    edtQualificationName->setObjectName(QStringLiteral("edtQualificationName"));
    edtQualificationName->setMaxLength(NameLength);
    // Letters and Numbers have the same parent widget, so Qt makes them exclusive without a button
    // group. The two "per group" buttons on the links page work the same way.
    rgLetters = new QRadioButton(QStringLiteral("Letters"), page);
    rgLetters->setObjectName(QStringLiteral("rgLetters"));
    rgLetters->setChecked(true);
    rgNumbers = new QRadioButton(QStringLiteral("Numbers"), page);
    rgNumbers->setObjectName(QStringLiteral("rgNumbers"));
    auto* naming = new QHBoxLayout;
    naming->addWidget(rgLetters);
    naming->addWidget(rgNumbers);
    lblSample = new QLabel(page);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblMaxEntries = new QLabel(page);
    lblMaxEntries->setObjectName(QStringLiteral("lblMaxEntries"));
    cbGroupStage = NamedCombo(page, "cbGroupStage");
    form->addRow(QStringLiteral("Groups:"), edtNumGroups);
    form->addRow(QStringLiteral("Group size:"), cbGroupSize);
    form->addRow(QStringLiteral("Name:"), edtQualificationName);
    form->addRow(naming);
    form->addRow(lblSample);
    form->addRow(lblMaxEntries);
    form->addRow(QStringLiteral("Stage:"), cbGroupStage);

    // 2: the qualifying stage
    page = AddPage(QStringLiteral("tabQualifying"));
    form = new QFormLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    cbQualifyingsize = NamedCombo(page, "cbQualifyingsize");
    edtQualifyingName = new QLineEdit(page);
    edtQualifyingName->setObjectName(QStringLiteral("edtQualifyingName"));
    edtQualifyingName->setMaxLength(NameLength);
    cbQualifyingStage = NamedCombo(page, "cbQualifyingStage");
    form->addRow(QStringLiteral("Size Of Qualifying Draw"), cbQualifyingsize);
    form->addRow(QStringLiteral("Name:"), edtQualifyingName);
    form->addRow(QStringLiteral("Stage:"), cbQualifyingStage);

    // 3: links
    page = AddPage(QStringLiteral("TabLinks"), 3325);
    layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(new QLabel(QStringLiteral("How many players advance to the main draw?"), page));
    rbLink1PerGroup = new QRadioButton(QStringLiteral("1 per group"), page);
    rbLink1PerGroup->setObjectName(QStringLiteral("rbLink1PerGroup"));
    rbLink1PerGroup->setChecked(true);
    rbLink2PerGroup = new QRadioButton(QStringLiteral("2 per group"), page);
    rbLink2PerGroup->setObjectName(QStringLiteral("rbLink2PerGroup"));
    chkSetupLinks = new QCheckBox(QStringLiteral("Create links from groups to playoff"), page);
    chkSetupLinks->setObjectName(QStringLiteral("chkSetupLinks"));
    chkSetupLinks->setChecked(true);
    chkExtraPlayoffs = new QCheckBox(QStringLiteral("Create extra playoff for Nrs 2,3,4"), page);
    chkExtraPlayoffs->setObjectName(QStringLiteral("chkExtraPlayoffs"));
    // The two "Best nr" boxes are created here but added to the layout after the note below, so
    // that the note about links that are not forwarded stands directly above them.
    chkLinkBestNr2 = new QCheckBox(QStringLiteral("Best nr 2"), page);
    chkLinkBestNr2->setObjectName(QStringLiteral("chkLinkBestNr2"));
    chkLinkBestNr3 = new QCheckBox(QStringLiteral("Best nr 3"), page);
    chkLinkBestNr3->setObjectName(QStringLiteral("chkLinkBestNr3"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{rbLink1PerGroup, rbLink2PerGroup, chkSetupLinks, chkExtraPlayoffs})
        layout->addWidget(w);
    layout->addWidget(WrappedLabel(
        QStringLiteral("The following links can be added but will not be forwarded automatically."), page));
    layout->addWidget(chkLinkBestNr2);
    layout->addWidget(chkLinkBestNr3);
    layout->addWidget(WrappedLabel(QStringLiteral("If you want to create additional links you can do this using "
                                                  "[draw - links] from the main menu."),
                                   page));
    layout->addStretch();

    // 4: the main or play-off stage
    page = AddPage(QStringLiteral("TabMainDraw"), 3330);
    form = new QFormLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    cbMainStage = NamedCombo(page, "cbMainStage");
    cbMainDrawSize = NamedCombo(page, "cbMainDrawSize");
    edtMainDrawName = new QLineEdit(page);
    edtMainDrawName->setObjectName(QStringLiteral("edtMainDrawName"));
    edtMainDrawName->setMaxLength(NameLength);
    cbPlayoffSize = NamedCombo(page, "cbPlayoffSize");
    lblPlayoffSize = new QLabel(QStringLiteral("Playoff:"), page);
    chkPlayoffGroups = new QCheckBox(QStringLiteral("Add draws for nr's 2, 3 etc."), page);
    chkPlayoffGroups->setObjectName(QStringLiteral("chkPlayoffGroups"));
    cbDrawRounds = NamedCombo(page, "cbDrawRounds");
    // This label and the play-off label are kept as members because they follow their lists:
    // cbMainDrawSizeChange hides the rounds label with its list and ShowPage disables the play-off
    // label with its own.
    lblDrawRounds = new QLabel(QStringLiteral("Rounds:"), page);
    UdPosition = new QSpinBox(page);
    UdPosition->setObjectName(QStringLiteral("UdPosition"));
    UdPosition->setRange(1, 1000);
    UdPosition->setValue(1);
    form->addRow(QStringLiteral("Stage:"), cbMainStage);
    form->addRow(QStringLiteral("Size:"), cbMainDrawSize);
    form->addRow(QStringLiteral("Name:"), edtMainDrawName);
    form->addRow(lblPlayoffSize, cbPlayoffSize);
    form->addRow(chkPlayoffGroups);
    form->addRow(lblDrawRounds, cbDrawRounds);
    form->addRow(QStringLiteral("Position:"), UdPosition);

    // 5: the consolation
    page = AddPage(QStringLiteral("TabConsolation"), 3340);
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    // The rows stand in the order of the consolation kinds, 0 for none up to 5 for the triple
    // plate. Button is the address of the member pointer, so that the loop can create the button
    // and store it in the member in one go.
    const struct {
        QRadioButton** Button;
        const char* Name;
        const char* Text;
        const char* Explanation;
    } kinds[] = {
        {&RadioButton1, "RadioButton1", "None", "No consolation draw."},
        {&RadioButton2, "RadioButton2", "First Round", "The losers of the first round play on."},
        {&RadioButton3, "RadioButton3", "First Match", "Everyone who loses a first match plays on."},
        {&RadioButton4, "RadioButton4", "Full Feed In",
         "Losers feed into the consolation up to the last feed-in round."},
        {&RadioButton5, "RadioButton5", "Custom", "A consolation laid out by hand."},
        {&RadioButton6, "RadioButton6", "Triple Plate", "Three plates for the losers of the first rounds."},
    };
    auto* group = new QButtonGroup(page);
    int r = 0;
    for (const auto& kind : kinds) {
        *kind.Button = new QRadioButton(QLatin1String(kind.Text), page);
        (*kind.Button)->setObjectName(QLatin1String(kind.Name));
        group->addButton(*kind.Button);
        auto* explanation = WrappedLabel(QLatin1String(kind.Explanation), page);
        grid->addWidget(*kind.Button, r, 0);
        grid->addWidget(explanation, r, 1);
        // This one explanation is remembered because it has to disappear together with its button
        // for KOrganizationLTA.
        if (kind.Button == &RadioButton6)
            lblTriplePlate = explanation;
        ++r;
    }
    RadioButton1->setChecked(true);
    lblLastFeedIn = new QLabel(QStringLiteral("Last feed-in:"), page);
    cbLastFeedIn = NamedCombo(page, "cbLastFeedIn");
    cbConsolationPlayoffSize = NamedCombo(page, "cbConsolationPlayoffSize");
    grid->addWidget(lblLastFeedIn, r, 0);
    // After the six kinds r is 6, so the last feed-in takes row 6 for both label and list; the
    // increment in this call moves the consolation play-off to row 7.
    grid->addWidget(cbLastFeedIn, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cons. Playoff:"), page), r, 0);
    grid->addWidget(cbConsolationPlayoffSize, r, 1);

    // 6: layout
    page = AddPage(QStringLiteral("TabLayout"), 3350);
    form = new QFormLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    cbFooter = NamedCombo(page, "cbFooter");
    lvColumns = new QTreeWidget(page);
    lvColumns->setObjectName(QStringLiteral("lvColumns"));
    lvColumns->setHeaderLabels({QStringLiteral("Column")});
    lvColumns->setRootIsDecorated(false);
    form->addRow(QStringLiteral("Footer:"), cbFooter);
    form->addRow(QStringLiteral("Columns:"), lvColumns);

    // 7: the summary
    page = AddPage(QStringLiteral("TabDrawList"), 3360);
    lvDraw = new QTreeWidget(page);
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    // Seven columns. FillSummary builds its rows by position, so a column added or moved here
    // needs the same change in both of its row lists.
    lvDraw->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
                             QStringLiteral("Stage"), QStringLiteral("Playoff"), QStringLiteral("Consolation"),
                             QStringLiteral("Cons.Playoff")});
    page->layout()->addWidget(lvDraw);

    // 8: busy
    page = AddPage(QStringLiteral("TabBusy"), 3360);
    page->layout()->addWidget(new QLabel(QStringLiteral("Status:"), page));
    pbBusy = new TProgressBar(page);
    pbBusy->setObjectName(QStringLiteral("pbBusy"));
    page->layout()->addWidget(pbBusy);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();

    // The lists of creation.
    const int org = DialogOrganization();
    const int sport = DialogSport();
    // The structure number goes into the item data and the text stays empty for now; the texts are
    // filled in one loop once the selection for this organisation and sport is complete.
    const auto structure = [this](int no) { cbDrawSelection->addItem(QString(), no); };
    for (const int no : {0, 1, 2})
        structure(no);
    // KOrganizationLTA gets the group stage with compass play-off, which is offered to no other
    // organisation here, and in return goes without the round robin play-off, home and away, and
    // Monrad structures.
    if (org == KOrganizationLTA) {
        structure(4);
        structure(20);
    } else {
        for (const int no : {3, 4, 5, 6})
            structure(no);
    }
    structure(7);
    structure(8);
    if (org != KOrganizationLTA)
        structure(9);
    structure(10);
    if (org != KOrganizationLTA)
        structure(12);
    if (org == KOrganizationTennisAustralia)
        structure(15);
    if (org == RankingSystemOrganization)
        structure(18);
    if (sport == spBadminton || sport == spTableTennis)
        structure(19);
    if (sport == spBadminton || sport == 11 || sport == 16)
        structure(21);
    // Indexed by structure number, from 0 to 21. The empty texts hold the places of numbers that
    // are not offered and must stay, or the later names shift. The loop below does not check the
    // index, so a structure with a higher number needs a text here before it is added to the list.
    const char* const texts[] = {"Elimination",
                                 "Round Robin",
                                 "Group stage with elimination play-off",
                                 "Group stage with round robin play-off",
                                 "Elimination qualifying stage with elimination main draw",
                                 "Round Robin - Home and Away",
                                 "Monrad",
                                 "Compass",
                                 "Qualifying",
                                 "Round Robin with Play-offs",
                                 "Matchplay",
                                 "",
                                 "Continous Feed-in",
                                 "",
                                 "",
                                 "Australian Money Tournament",
                                 "",
                                 "",
                                 "Ranking System 16/5",
                                 "Swiss Ladder",
                                 "Group stage with compass play-off",
                                 "Double Elimination"};
    for (int i = 0; i < cbDrawSelection->count(); ++i)
        cbDrawSelection->setItemText(i, QLatin1String(texts[cbDrawSelection->itemData(i).toInt()]));
    // The buttons are hidden rather than left out, so that the kind numbers, which are positions
    // in ConsolationButtons, stay the same for all organisations.
    if (org == KOrganizationLTA) {
        RadioButton6->setVisible(false);
        lblTriplePlate->setVisible(false);
    }
    AddNumbers(cbDrawRounds, 1, 8);
    // The data of a round is the number of players in it: 16 for "R16", 8 for the quarter-final, 2
    // for the final. That lets CollectSettings limit the round by comparing it with the draw size.
    for (const int round : {64, 32, 16})
        cbLastFeedIn->addItem(QString::asprintf("R%d", round), round);
    cbLastFeedIn->addItem(QStringLiteral("QF"), 8);
    cbLastFeedIn->addItem(QStringLiteral("SF"), 4);
    cbLastFeedIn->addItem(QStringLiteral("Final"), 2);
    // Row 1 is "R32". OfferLastFeedInRounds rebuilds the list when the consolation page opens and
    // takes this choice as its starting point, lowering it to what the draw size allows.
    cbLastFeedIn->setCurrentIndex(1);
    cbConsolationPlayoffSize->addItem(QStringLiteral("<None>"), 0);
    cbConsolationPlayoffSize->addItem(QString::asprintf("Top %d", 4), 4);
    cbConsolationPlayoffSize->setCurrentIndex(0);

    cbDrawSelection->setCurrentIndex(0);
    // Called directly because the signals are not connected yet. It has to come after the widgets
    // and the structure list exist, since it fills the sizes, names, description and picture.
    SelectStructure(cbDrawSelection->itemData(0).toInt());
    DrawColumns->Init();
    cbFooter->addItem(QStringLiteral("<None>"), 0);
    cbFooter->addItem(QStringLiteral("Seeding"), 1);
    cbFooter->setCurrentIndex(0);
    // The tournament's last draw serves as the model for the footer and columns of the new ones.
    // Without a tournament or without draws the footer stays at "<None>" and the column bits at 0.
    const TDraw* last = ::Tournament && ::Tournament->Draws->Count() > 0
                            ? ::Tournament->Draws->GetItem(::Tournament->Draws->Count() - 1)
                            : nullptr;
    if (last)
        SelectComboValue(cbFooter, last->FFooter);
    FillDrawColumnList(lvColumns, *DrawColumns, last ? last->FColumns : 0, true);
    ReadSettings();
    ShowPage(pgDrawType);

    // The activated signal fires on a choice by the user and not on setCurrentIndex, so
    // SelectStructure can move this list itself without being called again.
    connect(cbDrawSelection, &QComboBox::activated, this, [this] { cbDrawSelectionSelect(); });
    connect(cbMainDrawSize, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            cbMainDrawSizeChange();
    });
    // Just the number and the entry limit are updated at once. The main draw size is fitted to the
    // new number of groups when ShowPage opens the main draw page.
    connect(edtNumGroups, &QSpinBox::valueChanged, this, [this](int value) {
        if (FUpdating)
            return;
        EventSettings->FNumQualifications = value;
        UpdateMaxEntries();
    });
    // The guard matters when FillStructureLists clears this list: the change signal then arrives
    // with an empty text, which would store a group size of 0 just before that method looks up the
    // size to select.
    connect(cbGroupSize, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdating)
            return;
        EventSettings->FQualificationSize = cbGroupSize->currentText().toInt();
        UpdateMaxEntries();
    });
    // One text supplies both numbers: "32 > 4" stores 32 as the size, from the item data, and 4 as
    // the end size, from the text. Without a selected row there is nothing to read, and the stored
    // values stay.
    connect(cbQualifyingsize, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdating || cbQualifyingsize->currentIndex() < 0)
            return;
        EventSettings->FQualificationSize = cbQualifyingsize->currentData().toInt();
        EventSettings->FQualificationEndSize = WizardEndSizeOf(cbQualifyingsize->currentText());
    });
    for (QLineEdit* name : {edtQualificationName, edtQualifyingName, edtMainDrawName})
        connect(name, &QLineEdit::textChanged, this, [this] { UpdateSample(); });
    for (QRadioButton* naming : {rgLetters, rgNumbers})
        connect(naming, &QRadioButton::toggled, this, [this] { UpdateSample(); });
    for (QComboBox* combo : {cbMainStage, cbGroupStage, cbQualifyingStage, cbPlayoffSize})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!FUpdating)
                UpdateConsolationScreen();
        });
    // toggled fires for the button that goes off as well as for the one that comes on, so one
    // choice can run ConsolationClick twice. It works from the current state alone, so the repeat
    // changes nothing.
    for (QRadioButton* kind : ConsolationButtons())
        connect(kind, &QRadioButton::toggled, this, [this] { ConsolationClick(); });
    // One button of the pair is enough: the two are exclusive, so this one toggles whenever the
    // choice changes.
    connect(rbLink1PerGroup, &QRadioButton::toggled, this, [this] { LinksClick(); });
    connect(chkExtraPlayoffs, &QCheckBox::toggled, this, [this] { LinksClick(); });
    connect(btnNext, &QPushButton::clicked, this, &TfrmDrawWizard::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmDrawWizard::btnBackClick);
    btnNext->setDefault(true);
    // ReadSettings ran before the signals were connected, so the states that follow from the
    // restored choices are worked out here by hand.
    ConsolationClick();
    LinksClick();
    UpdateSample();
}

TfrmDrawWizard::~TfrmDrawWizard() = default;

// The order is a contract: the position is the consolation kind that goes into the event settings,
// and the position plus one is what the stored setting holds.
QList<QRadioButton*> TfrmDrawWizard::ConsolationButtons() const
{
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
}

// The structure numbers offered for the current organisation and sport, in the order of the list.
QList<int> TfrmDrawWizard::Structures() const
{
    QList<int> structures;
    for (int i = 0; i < cbDrawSelection->count(); ++i)
        structures << cbDrawSelection->itemData(i).toInt();
    return structures;
}

// Returns the position of the checked button. With no button checked the answer is 0, the same as
// for "None".
int TfrmDrawWizard::ConsolationKind() const
{
    const QList<QRadioButton*> kinds = ConsolationButtons();
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i]->isChecked())
            return i;
    return 0;
}

// Gives nullptr both for "<New Stage>" and for an empty selection. Where the difference matters,
// as in CheckMainPage, the list's current index has to be tested first.
TStage* TfrmDrawWizard::StageOf(const QComboBox* combo) const
{
    return combo->currentIndex() >= 0 ? VariantObject<TStage>(combo->currentData()) : nullptr;
}

// A null stage finds the "<New Stage>" row, whose data is a null object. A stage that is not
// listed, for instance because it cannot have draws, falls back to row 0, which is that same row.
void TfrmDrawWizard::SelectStage(QComboBox* combo, const TStage* stage)
{
    const int index = combo->findData(ObjectVariant(stage));
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Refills the three stage lists from the event. With a null event the rest of the form stays as it
// was, and the code that reads Event copes with null.
void TfrmDrawWizard::SetEvent(TEvent* event)
{
    Event = event;
    if (!event)
        return;
    lblEventInfo->setText(event->FullName());
    const bool wasUpdating = std::exchange(FUpdating, true);
    for (QComboBox* combo : {cbMainStage, cbGroupStage, cbQualifyingStage}) {
        combo->clear();
        combo->addItem(QStringLiteral("<New Stage>"), ObjectVariant(nullptr));
        for (TStage* stage : *event->FStages)
            if (stage->CanHaveDraws())
                combo->addItem(QStringLiteral("%1 - %2 entries").arg(stage->FName).arg(stage->FStageEntryList->Count()),
                               ObjectVariant(stage));
        // No stage is chosen yet on purpose: ShowPage proposes one for the qualifying and main
        // stage lists as long as their index is negative.
        combo->setCurrentIndex(-1);
    }
    FUpdating = wasUpdating;
    // The stored value is a set of bits, one per column: 5 ticks the columns with the values 1 and
    // 4. Ticks are added and not removed, so columns taken over from the last draw in the
    // constructor stay on.
    const int defaults = ReadSettingInteger(QStringLiteral("DefaultDrawColumns"), 0);
    for (int i = 0; i < lvColumns->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvColumns->topLevelItem(i);
        if (defaults & item->data(0, Qt::UserRole).toInt())
            item->setCheckState(0, Qt::Checked);
    }
}

// Restores the choices of the last completed run, with defaults for a first one. The two-way
// choices are stored as 1 or 2, and a value other than 2 selects the first option.
void TfrmDrawWizard::ReadSettings()
{
    // The stored number starts at 1, so 1 means "None" and 4 means "Full Feed In". A number
    // outside 1 to 6 is ignored, and the button checked in the constructor stays.
    const int consolation = ReadSettingInteger(QStringLiteral("DrawConsolation"), 1);
    const QList<QRadioButton*> kinds = ConsolationButtons();
    if (consolation >= 1 && consolation <= kinds.size())
        kinds[consolation - 1]->setChecked(true);
    (ReadSettingInteger(QStringLiteral("Link12"), 1) == 2 ? rbLink2PerGroup : rbLink1PerGroup)->setChecked(true);
    chkExtraPlayoffs->setChecked(ReadSettingBool(QStringLiteral("ExtraPlayoff"), false));
    chkSetupLinks->setChecked(ReadSettingBool(QStringLiteral("SetupLinks"), true));
    (ReadSettingInteger(QStringLiteral("GroupNames"), 1) == 2 ? rgNumbers : rgLetters)->setChecked(true);
}

// Called by MakeTheDraws after the draws have been made, so a cancelled or failed run leaves these
// settings as they were.
void TfrmDrawWizard::WriteSettings()
{
    // Other structures do not store their kind: UpdateConsolationScreen sets "None" for most of
    // them, and saving that would wipe out the preference the user has for elimination draws.
    if (MyDrawSelection == dsElimination)
        WriteSettingInteger(QStringLiteral("DrawConsolation"), ConsolationKind() + 1);
    WriteSettingInteger(QStringLiteral("Link12"), rbLink2PerGroup->isChecked() ? 2 : 1);
    WriteSettingBool(QStringLiteral("ExtraPlayoff"), chkExtraPlayoffs->isChecked());
    WriteSettingBool(QStringLiteral("SetupLinks"), chkSetupLinks->isChecked());
    WriteSettingInteger(QStringLiteral("GroupNames"), rgNumbers->isChecked() ? 2 : 1);
}

void TfrmDrawWizard::cbDrawSelectionSelect()
{
    if (cbDrawSelection->currentIndex() >= 0)
        SelectStructure(cbDrawSelection->currentData().toInt());
}

// Makes a structure current: resets the shared settings to its defaults, rebuilds the lists and
// clears the stage choices. Sizes the user had changed for the former structure are lost. A
// structure that has defaults but is not in the list is still accepted; the list then keeps its
// old row.
void TfrmDrawWizard::SelectStructure(int structure)
{
    const TStructureDefaults* d = DefaultsOf(structure);
    if (!d)
        return;
    const int index = cbDrawSelection->findData(structure);
    if (index >= 0)
        cbDrawSelection->setCurrentIndex(index);
    MyDrawSelection = structure;
    TEventSettings& es = *EventSettings;
    es.FSelectedDrawStructure = structure;
    // The settings object is reused for each structure chosen, so values left from the former one,
    // such as a play-off or an end size, are cleared before the defaults go in.
    es.FPreQualificationType = 0;
    es.FPreQualificationSize = 0;
    es.FNumPreQualifications = 0;
    es.FQualificationEndSize = 0;
    es.FMainDrawEndSize = 0;
    es.FPlayOffSize = 0;
    es.FConsolation = 0;
    es.FConsolationPlayOffSize = 0;
    es.FQualificationType = d->QualificationType;
    es.FQualificationSize = d->QualificationSize;
    es.FNumQualifications = d->NumQualifications;
    es.FQualificationEndSize = d->QualificationEndSize;
    es.FMainDrawType = d->MainDrawType;
    es.FMainDrawSize = d->MainDrawSize;
    es.FMainDrawEndSize = d->MainDrawEndSize;
    // ShowPage selects this number in the rounds list, and CollectSettings reads the user's choice
    // back from there.
    if (structure == dsSwissLadder)
        es.FMainDrawRounds = 4;
    edtQualificationName->setText(QLatin1String(d->QualificationName));
    lblDrawDescription->setText(QLatin1String(d->Description));
    // Needs the defaults in the settings already, because it picks the group size range from the
    // qualification type and selects the rows that match the stored sizes.
    FillStructureLists();
    const bool wasUpdating = std::exchange(FUpdating, true);
    // Clearing the choice makes ShowPage propose a stage again that fits the new structure. The
    // group stage list needs no clearing, as ShowPage selects its stage each time that page opens.
    cbMainStage->setCurrentIndex(-1);
    cbQualifyingStage->setCurrentIndex(-1);
    FUpdating = wasUpdating;
    ShowStructurePicture();
}

// Rebuilds the group size, number of groups, main draw size and qualifying size lists for the
// current structure and organisation, then selects the sizes in the settings. Handlers are muted
// during the work, so the two updates they would have made follow at the end.
void TfrmDrawWizard::FillStructureLists()
{
    const int org = DialogOrganization();
    const int s = MyDrawSelection;
    TEventSettings& es = *EventSettings;
    // Clearing and filling a list emits change signals that would write half-built values back
    // into the settings. The old flag is put back afterwards instead of false, so that the method
    // also works inside another muted block.
    const bool wasUpdating = std::exchange(FUpdating, true);
    cbGroupSize->clear();
    if (org == KOrganizationLTA && s == dsGroupsRoundRobinPlayoff)
        AddNumbers(cbGroupSize, 3, 4);
    else if (s == dsRoundRobinWithPlayoffs)
        AddNumbers(cbGroupSize, 4, 4);
    else if (es.FQualificationType == dtElimination)
        AddPowers(cbGroupSize, 2, 128);
    else
        AddNumbers(cbGroupSize, 3, 32);
    // The range is set before the value further down, because a spin box forces its value into the
    // range. With play-offs the range is 2 to 2, which fixes the number of groups.
    if (org == KOrganizationLTA && s == dsGroupsRoundRobinPlayoff)
        edtNumGroups->setRange(3, 4);
    else if (s == dsRoundRobinWithPlayoffs)
        edtNumGroups->setRange(2, 2);
    else
        edtNumGroups->setRange(0, 128);

    cbMainDrawSize->clear();
    cbQualifyingsize->clear();
    switch (s) {
    case dsElimination:
    case dsGroupsEliminationPlayoff:
    case dsGroupsCompassPlayoff:
        AddPowers(cbMainDrawSize, 2, 512);
        break;
    case dsQualifyingThenMainDraw:
        AddPowers(cbMainDrawSize, 2, 512);
        AddQualifyingList(cbQualifyingsize);
        // Selected by text because the start size alone may not single out a row. It matches the
        // 32 and 4 in the defaults of this structure, which stay valid since the handler is muted
        // here.
        cbQualifyingsize->setCurrentIndex(cbQualifyingsize->findText(QStringLiteral("32 > 4")));
        break;
    case dsRoundRobin:
    case dsRoundRobinHomeAndAway:
        AddNumbers(cbMainDrawSize, 2, 32);
        break;
    case dsGroupsRoundRobinPlayoff:
        if (org == KOrganizationLTA)
            AddNumbers(cbMainDrawSize, 3, 4);
        else
            AddNumbers(cbMainDrawSize, 2, 32);
        break;
    case dsMonrad:
        AddPowers(cbMainDrawSize, 8, 128);
        break;
    case dsCompass:
        AddPowers(cbMainDrawSize, 8, 32);
        // Continues the list above, which ends at 32, so it runs 8, 16, 32, 64.
        if (org != KOrganizationLTA)
            AddPowers(cbMainDrawSize, 64, 64);
        break;
    case dsQualifying:
        AddQualifyingList(cbMainDrawSize);
        break;
    case dsRoundRobinWithPlayoffs:
        // The data is the number in front of the '>', the players of both groups together.
        // cbMainDrawSizeChange halves it: "10 > 5" means two groups of 5.
        for (const char* text : {"6 > 3", "8 > 4", "10 > 5", "12 > 6"})
            cbMainDrawSize->addItem(QLatin1String(text),
                                    QString::fromLatin1(text).section(QLatin1Char('>'), 0, 0).trimmed().toInt());
        break;
    case dsMatchplay:
        AddNumbers(cbMainDrawSize, 4, 32, 4);
        break;
    case dsContinuousFeedIn:
        AddPowers(cbMainDrawSize, 16, 32);
        break;
    case dsAMT:
        AddPowers(cbMainDrawSize, 32, 64);
        break;
    case dsRankingSystem16_5:
        AddPowers(cbMainDrawSize, 16, 16);
        break;
    case dsSwissLadder:
        AddNumbers(cbMainDrawSize, 6, 100);
        break;
    case dsDoubleElimination:
        AddPowers(cbMainDrawSize, 4, 64);
        break;
    default:
        break;
    }
    edtNumGroups->setValue(es.FNumQualifications);
    // Structures without a group stage have size 0 here, which is not in the list, so no row is
    // selected.
    cbGroupSize->setCurrentIndex(cbGroupSize->findText(QString::number(es.FQualificationSize)));
    SelectComboValue(cbMainDrawSize, es.FMainDrawSize);
    FUpdating = wasUpdating;
    UpdateMaxEntries();
    // Called directly, as the muted handler did not run. It brings the play-off list, the end size
    // and the visibility of the optional controls in line with the selected size.
    cbMainDrawSizeChange();
}

// Loads the picture that bears the structure's number, such as draw2 for structure 2, and writes
// the stage captions into it for the structures listed below. When there is no picture the label
// is emptied, so that the picture of the former structure does not stay.
void TfrmDrawWizard::ShowStructurePicture()
{
    SetScreenCursor(Qt::WaitCursor);
    QImage picture;
    LoadGraphicFromArchive(picture, QStringLiteral("wizard\\draw%1.bmp").arg(MyDrawSelection));
    SetScreenCursor(Qt::ArrowCursor);
    QString left, right;
    if (MyDrawSelection == dsGroupsEliminationPlayoff || MyDrawSelection == dsGroupsRoundRobinPlayoff ||
        MyDrawSelection == dsRoundRobinWithPlayoffs) {
        left = QStringLiteral("Group Stage");
        right = QStringLiteral("Playoff");
    } else if (MyDrawSelection == dsQualifyingThenMainDraw) {
        left = QStringLiteral("Qualifying Stage");
        right = QStringLiteral("Main Draw");
    }
    if (!picture.isNull() && !left.isEmpty()) {
        // QPainter cannot draw on images with a colour table, which a bitmap may well be, so the
        // picture is converted before the captions are painted.
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&picture);
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        const int half = picture.width() / 2;
        const int line = painter.fontMetrics().height() + 4;
        painter.drawText(QRect(0, 2, half, line), Qt::AlignCenter, left);
        // The right half takes the remaining width, so that an odd width is fully used: 301 pixels
        // split into 150 and 151.
        painter.drawText(QRect(half, 2, picture.width() - half, line), Qt::AlignCenter, right);
    }
    imgDrawType->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// Stores the chosen main draw size and derives what depends on it. Without a selection it returns
// at once and the last size stays in the settings. ShowPage also calls it directly after proposing
// a size, which puts the play-off choice of an elimination draw back to "<None>".
void TfrmDrawWizard::cbMainDrawSizeChange()
{
    if (cbMainDrawSize->currentIndex() < 0)
        return;
    const bool wasUpdating = std::exchange(FUpdating, true);
    TEventSettings& es = *EventSettings;
    const int size = cbMainDrawSize->currentData().toInt();
    es.FMainDrawSize = size;
    if (es.FMainDrawType == dtElimination) {
        cbPlayoffSize->clear();
        cbPlayoffSize->addItem(QStringLiteral("<None>"), 0);
        cbPlayoffSize->setEnabled(size >= 4);
        // Offers each play-off that is no larger than the draw: size 16 gives 4, 8 and 16. For
        // KOrganizationLTA just 4 remains.
        for (const int playoff : {4, 8, 16, 32, 64})
            if (size > playoff - 1 && (playoff == 4 || DialogOrganization() != KOrganizationLTA))
                cbPlayoffSize->addItem(PlayOffPlacesText(playoff), playoff);
        cbPlayoffSize->setCurrentIndex(0);
    }
    if (es.FMainDrawType == dtQualifying)
        es.FMainDrawEndSize = WizardEndSizeOf(cbMainDrawSize->currentText());
    // Here the main draw size decides the groups as well: 12 gives two groups of 6. The group size
    // list is cut down to that one value, so the user cannot pick a size that contradicts it.
    if (MyDrawSelection == dsRoundRobinWithPlayoffs) {
        es.FQualificationSize = size / 2;
        es.FNumQualifications = 2;
        edtNumGroups->setValue(2);
        cbGroupSize->clear();
        AddNumbers(cbGroupSize, size / 2, size / 2);
        cbGroupSize->setCurrentIndex(0);
    }
    // The extra draws are offered when the play-off holds exactly one player per group, as with 3
    // groups and a size of 3; the numbers 2, 3 and so on then fill draws of the same size. The box
    // is unchecked when hidden, because CollectSettings reads it without looking at its
    // visibility.
    const bool playoffGroups = MyDrawSelection == dsGroupsRoundRobinPlayoff && size == es.FNumQualifications;
    chkPlayoffGroups->setVisible(playoffGroups);
    if (!playoffGroups)
        chkPlayoffGroups->setChecked(false);
    lblDrawRounds->setVisible(MyDrawSelection == dsSwissLadder);
    cbDrawRounds->setVisible(MyDrawSelection == dsSwissLadder);
    FUpdating = wasUpdating;
    UpdateMaxEntries();
    UpdateConsolationScreen();
}

// Run each time the consolation page opens, as the main draw size may have changed since the last
// time.
void TfrmDrawWizard::OfferLastFeedInRounds()
{
    // Only the rounds the main draw has: an 8-draw offered "R32", which the plan then lowered to the
    // quarter-final anyway. The round chosen before stays chosen when the draw has it, otherwise its first
    // round (the one the plan would have lowered it to) is.
    const int size = EventSettings->FMainDrawSize;
    // Has to be read before the list is cleared. With nothing selected it starts from 32, the same
    // round the constructor proposes.
    const int chosen = cbLastFeedIn->currentIndex() >= 0 ? cbLastFeedIn->currentData().toInt() : 32;
    const struct {
        const char* Text;
        int Round;
    } rounds[] = {{"R64", 64}, {"R32", 32}, {"R16", 16}, {"QF", 8}, {"SF", 4}, {"Final", 2}};
    cbLastFeedIn->clear();
    for (const auto& round : rounds)
        if (round.Round <= size || round.Round == 2)
            cbLastFeedIn->addItem(QLatin1String(round.Text), round.Round);
    // The choice is lowered to the draw size: 64 chosen in a 16-draw becomes 16. For a size of 12
    // the result is 12, which is no round, so the loop below takes the first entry that is not
    // larger, the quarter-final with 8.
    const int wanted = std::min(chosen, std::max(size, 2));
    int index = cbLastFeedIn->findData(wanted);
    if (index < 0) // a size between two rounds (a 12-draw): its first whole round
        for (int i = 0; i < cbLastFeedIn->count() && index < 0; ++i)
            if (cbLastFeedIn->itemData(i).toInt() <= wanted)
                index = i;
    cbLastFeedIn->setCurrentIndex(std::max(index, 0));
}

// Decides whether the consolation page is part of the route and which kinds can be chosen. It
// first enables all kinds, to undo what an earlier structure had disabled. btnNextClick and
// btnBackClick call it right before they read ShowConsolationScreen.
void TfrmDrawWizard::UpdateConsolationScreen()
{
    for (QRadioButton* kind : ConsolationButtons())
        kind->setEnabled(true);
    ShowConsolationScreen = true;
    if (MyDrawSelection == dsElimination) {
        // An elimination draw of 4 or fewer skips the page. The checked kind stays as it is, but
        // CollectSettings then stores no consolation, so it has no effect.
        ShowConsolationScreen = EventSettings->FMainDrawSize > 4;
    } else if (DialogOrganization() == KOrganizationTennisAustralia && MyDrawSelection == dsQualifying) {
        for (QRadioButton* kind : {RadioButton2, RadioButton3, RadioButton6})
            kind->setEnabled(false);
    } else {
        // The structures left over have no consolation, so "None" is checked and ConsolationKind
        // returns 0 for them.
        RadioButton1->setChecked(true);
        ShowConsolationScreen = false;
    }
}

// Adjusts the lists to the checked kind: no consolation (0) and the triple plate (5) have no
// consolation play-off, and the last feed-in round applies to the full feed-in (3). The play-off
// is also put back to "<None>", because CollectSettings reads a disabled list like an enabled one.
void TfrmDrawWizard::ConsolationClick()
{
    const int kind = ConsolationKind();
    const bool noPlayoff = kind == 0 || kind == 5;
    if (noPlayoff)
        cbConsolationPlayoffSize->setCurrentIndex(0);
    cbConsolationPlayoffSize->setEnabled(!noPlayoff);
    cbLastFeedIn->setEnabled(kind == 3);
    lblLastFeedIn->setEnabled(kind == 3);
}

// Keeps the link options from overlapping. Both "Best nr" boxes are enabled first and then
// switched off where the same players already go on in another way. A box that is switched off is
// unchecked too, since CollectSettings reads it even when it is disabled.
void TfrmDrawWizard::LinksClick()
{
    chkLinkBestNr2->setEnabled(true);
    chkLinkBestNr3->setEnabled(true);
    const bool extra = chkExtraPlayoffs->isChecked();
    if (rbLink1PerGroup->isChecked()) {
        chkExtraPlayoffs->setText(QStringLiteral("Create extra playoff for Nrs 2,3,4"));
        if (extra)
            for (QCheckBox* best : {chkLinkBestNr2, chkLinkBestNr3}) {
                best->setEnabled(false);
                best->setChecked(false);
            }
    } else {
        chkExtraPlayoffs->setText(QStringLiteral("Create extra playoff for Nrs 3 and 4"));
        // With two players per group the numbers 2 advance anyway, so a link for the best number 2
        // would be a duplicate. The best number 3 stays possible until the extra play-off takes
        // the numbers 3.
        chkLinkBestNr2->setEnabled(false);
        chkLinkBestNr2->setChecked(false);
        if (extra) {
            chkLinkBestNr3->setEnabled(false);
            chkLinkBestNr3->setChecked(false);
        }
    }
}

// Shows four example names, such as "Group A, Group B, Group C, Group D". The summary builds its
// names with the real number of groups through PadNumber and GroupLetters, so they can look
// different there.
void TfrmDrawWizard::UpdateSample()
{
    QStringList names;
    const QString base = edtQualificationName->text();
    for (int i = 0; i < 4; ++i)
        names << base + QLatin1Char(' ') +
                     (rgNumbers->isChecked() ? QString::number(i + 1) : QString(QLatin1Char(char('A' + i))));
    lblSample->setText(QStringLiteral("Sample:") + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
}

// The product of the number of groups and their size: 8 groups of 3 give 24. It reads the settings
// and not the widgets, so those have to be stored before the call.
void TfrmDrawWizard::UpdateMaxEntries()
{
    lblMaxEntries->setText(QStringLiteral("A maximum of %1 entries can be used in the group stage.")
                               .arg(EventSettings->FNumQualifications * EventSettings->FQualificationSize));
}

// Prepares the controls and titles of a page and then switches to it. This happens on the way back
// as well as forward, so proposals made here without a test for an existing choice, such as the
// main draw size, replace what the user had set.
void TfrmDrawWizard::ShowPage(int page)
{
    const int s = MyDrawSelection;
    const int org = DialogOrganization();
    QString title, subtitle;
    switch (page) {
    case pgDrawType:
        title = QStringLiteral("Draw Arrangement");
        subtitle = QStringLiteral("Please select the appropriate type for this event");
        break;
    case pgQualification: {
        title = QStringLiteral("Group Stage");
        subtitle = QStringLiteral("Provide settings for the group stage");
        const TStage* stage =
            Event ? Event->FStages->ItemByStageType(org == KOrganizationLTA ? stQualifying : stMainDraw) : nullptr;
        // Selected anew each time the page opens. Without an event or without a stage of the
        // wanted type this gives "<New Stage>".
        SelectStage(cbGroupStage, stage);
        break;
    }
    case pgQualifying:
        title = QStringLiteral("Qualifying Stage");
        subtitle = QStringLiteral("Provide settings for the qualifying stage");
        if (cbQualifyingStage->currentIndex() < 0)
            SelectStage(cbQualifyingStage, Event ? Event->FStages->ItemByStageType(stQualifying) : nullptr);
        break;
    case pgLinks: {
        title = QStringLiteral("Links");
        subtitle = QStringLiteral("Please select the number of links to the main draw");
        // Extra play-offs need groups of at least 3. The box is unchecked when hidden, so that an
        // earlier or stored choice cannot create additional draws.
        const bool extra =
            (s == dsGroupsEliminationPlayoff || s == dsGroupsCompassPlayoff) && EventSettings->FQualificationSize >= 3;
        chkExtraPlayoffs->setVisible(extra);
        if (!extra)
            chkExtraPlayoffs->setChecked(false);
        break;
    }
    case pgMainDraw: {
        if (IsGroupStructure(s)) {
            title = QStringLiteral("Play-off Stage");
            subtitle = QStringLiteral("Provide settings for the play-off stage");
        } else if (s == dsQualifyingThenMainDraw) {
            title = QStringLiteral("Main Stage");
            subtitle = QStringLiteral("Provide settings for the main stage");
        } else {
            title = cbDrawSelection->currentText();
            subtitle = QStringLiteral("Provide settings for your draw");
        }
        const bool playoff = s == dsElimination || s == dsGroupsEliminationPlayoff || s == dsQualifyingThenMainDraw;
        cbPlayoffSize->setEnabled(playoff);
        lblPlayoffSize->setEnabled(playoff);
        // The play-off list is refilled just for elimination main draws, so it may still hold the
        // rows of the former structure. Going back to "<None>", or to no row when the list is
        // empty, keeps CollectSettings from picking up an old size.
        if (!playoff)
            cbPlayoffSize->setCurrentIndex(cbPlayoffSize->count() > 0 ? 0 : -1);
        const int groups = EventSettings->FNumQualifications;
        const auto byValue = [this](int value) { SelectComboValue(cbMainDrawSize, value); };
        // Unlike a search by value, this clears the selection when the text is missing. With 40
        // groups and a round robin list that ends at 32 no size is selected, and CheckMainPage
        // asks for one before the user can go on.
        const auto byText = [this](const QString& text) {
            cbMainDrawSize->setCurrentIndex(cbMainDrawSize->findText(text));
        };
        // The proposal is made with the handler muted; cbMainDrawSizeChange then runs once, after
        // the size is settled.
        const bool wasUpdating = std::exchange(FUpdating, true);
        switch (s) {
        case dsElimination: {
            const int entries = EntriesOfStage(Event, stMainDraw);
            // Proposes the power of two that holds the entries of the main stage, 32 for 20
            // entries, kept between 2 and 512 like the list. An empty stage counts as one entry,
            // and without such a stage the proposal is 8.
            byValue(entries < 0 ? 8 : std::clamp(NextPowerOfTwo(std::max(entries, 1)), 2, 512));
            break;
        }
        case dsGroupsEliminationPlayoff:
        case dsGroupsCompassPlayoff:
            // The play-off has to hold all players who advance: 6 groups with two each are 12
            // players and give a 16-draw, with one each they give an 8-draw. At least 1 goes into
            // the calculation because the number of groups can be 0.
            if (rbLink2PerGroup->isChecked())
                byText(QString::number(NextPowerOfTwo(std::max(2 * groups, 1))));
            else
                byValue(NextPowerOfTwo(std::max(groups, 1)));
            break;
        case dsGroupsRoundRobinPlayoff:
            byText(QString::number(groups));
            break;
        case dsQualifyingThenMainDraw:
            byText(QString::number(EventSettings->FMainDrawSize));
            break;
        case dsQualifying: {
            int entries = EntriesOfStage(Event, stQualifying);
            // Without a qualifying stage the entries of the main stage are the measure; if that is
            // missing too, 8 is proposed.
            if (entries < 0)
                entries = EntriesOfStage(Event, stMainDraw);
            byValue(entries < 0 ? 8 : std::max(NextPowerOfTwo(std::max(entries, 1)), 2));
            break;
        }
        case dsContinuousFeedIn:
        case dsRankingSystem16_5:
            byText(QStringLiteral("16"));
            break;
        case dsAMT:
            byText(QStringLiteral("64"));
            break;
        case dsSwissLadder:
            byText(QStringLiteral("16"));
            SelectComboValue(cbDrawRounds, EventSettings->FMainDrawRounds);
            break;
        default:
            break;
        }
        FUpdating = wasUpdating;
        cbMainDrawSizeChange();
        // A stage is proposed as long as none is chosen, so the user's own choice survives going
        // back and forth until another structure is selected.
        if (cbMainStage->currentIndex() < 0 && Event) {
            const TStage* proposed = nullptr;
            if (org == KOrganizationLTA) {
                proposed = Event->FStages->ItemByStageType(stMainDraw);
            } else {
                const bool noType =
                    s == dsQualifyingThenMainDraw || s == dsRoundRobinWithPlayoffs || s == dsGroupsCompassPlayoff;
                const int type = noType ? dtNone : EventSettings->FMainDrawType;
                // The first draw of the event with the same type suggests its stage. For the three
                // structures above the search is for dtNone, so ordinary draws do not count and
                // the fallback below decides.
                for (const TDraw* draw : *Event->FDraws)
                    if (draw->FDrawType == type) {
                        proposed = draw->FStage;
                        break;
                    }
            }
            if (!proposed)
                proposed = Event->FStages->ItemByStageType(IsGroupStructure(s) && org != KOrganizationLTA ? stPlayoff
                                                                                                          : stMainDraw);
            // A stage that already has draws is not proposed; SelectStage turns the null into
            // "<New Stage>". The user can still choose the filled stage by hand.
            if (proposed && proposed->FDrawList->Count() > 0)
                proposed = nullptr;
            SelectStage(cbMainStage, proposed);
        }
        break;
    }
    case pgConsolation:
        title = QStringLiteral("Consolation");
        subtitle = QStringLiteral("Select the type of consolation you wish to play with your main draw");
        UpdateConsolationScreen();
        // The order counts: the available kinds are settled first, then the rounds are cut to the
        // draw size, and ConsolationClick finally enables the lists that fit the checked kind.
        OfferLastFeedInRounds();
        ConsolationClick();
        break;
    case pgLayout:
        title = QStringLiteral("Layout");
        subtitle = QStringLiteral("Select the footer and the extra columns to be displayed on each draw");
        break;
    case pgDrawList:
        title = QStringLiteral("Finish");
        subtitle = QStringLiteral("Please verify all your settings before proceeding");
        break;
    case pgBusy:
        title = QStringLiteral("Creating...");
        subtitle = QStringLiteral("Please wait while your draws are created");
        break;
    default:
        break;
    }
    SetPage(page, title, subtitle);
    if (page == pgDrawList)
        btnNext->setText(QStringLiteral("Finish"));
    btnBack->setEnabled(page != pgDrawType);
}

// Guards the way out of the main draw page. The checks run from size to name to stage; the first
// one that fails shows its message, puts the focus on the control concerned and returns false.
bool TfrmDrawWizard::CheckMainPage()
{
    const auto refuse = [](const char* text, QWidget* focus) {
        MessageDlg(QLatin1String(text), TMsgDlgType::mtError, mbOK);
        focus->setFocus();
        return false;
    };
    if (cbMainDrawSize->currentIndex() < 0)
        return refuse("Please select the size of the main draw", cbMainDrawSize);
    if (edtMainDrawName->text().trimmed().isEmpty())
        return refuse("Please enter a name for this draw", edtMainDrawName);
    if (cbMainStage->currentIndex() < 0)
        return refuse("Please select a stage for the main draw", cbMainStage);
    // A null stage here means "<New Stage>", since an empty selection was refused above. The
    // comparisons below skip it, so leaving both stages at "<New Stage>" is accepted, while the
    // same existing stage for both is not.
    const TStage* main = StageOf(cbMainStage);
    if (IsGroupStructure(MyDrawSelection) && main && StageOf(cbGroupStage) == main)
        return refuse("Your group stage and play-off stage cannot be the same.", cbMainStage);
    if (MyDrawSelection == dsQualifyingThenMainDraw && main && StageOf(cbQualifyingStage) == main)
        return refuse("Your qualifying stage and main draw stage cannot be the same.", cbMainStage);
    return true;
}

// Asks ConsolationPlayOffAllowed whether the chosen kind goes with the main draw's play-off and
// size. No consolation passes without that test.
bool TfrmDrawWizard::CheckConsolationPage()
{
    const int kind = ConsolationKind();
    const int playoff = ComboValue(cbPlayoffSize, 0);
    if (kind == 0 || ConsolationPlayOffAllowed(kind, playoff, 0, 0, EventSettings->FMainDrawSize))
        return true;
    MessageDlg(QStringLiteral("The combination of playoffsize and consolation you have selected is not possible."),
               TMsgDlgType::mtError, mbOK);
    return false;
}

// Moves one page on, after checking the page being left; a refused check leaves the user where he
// is. Group structures pass the group page and usually the links page, the qualifying structure
// its own page, and the others go straight to the main draw page.
void TfrmDrawWizard::btnNextClick()
{
    const int s = MyDrawSelection;
    switch (ActivePage()) {
    case pgDrawType:
        // Set each time the first page is left, so a position or name entered earlier is replaced
        // when the user goes all the way back and starts again.
        UdPosition->setValue(1);
        edtMainDrawName->setText(s == dsQualifying ? QStringLiteral("Qualification")
                                                   : (Event ? Event->FullName() : QString()));
        if (IsGroupStructure(s)) {
            ShowPage(pgQualification);
        } else if (s == dsQualifyingThenMainDraw) {
            edtQualifyingName->setText(QStringLiteral("Qualification"));
            ShowPage(pgQualifying);
        } else {
            ShowPage(pgMainDraw);
        }
        break;
    case pgQualification:
        // With play-offs for all places the two groups feed a fixed draw, so there is nothing to
        // choose on the links page.
        ShowPage(s == dsRoundRobinWithPlayoffs ? pgMainDraw : pgLinks);
        break;
    case pgQualifying:
        if (edtQualifyingName->text().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Please enter a name for this draw"), TMsgDlgType::mtError, mbOK);
            edtQualifyingName->setFocus();
            return;
        }
        ShowPage(pgMainDraw);
        break;
    case pgLinks:
        ShowPage(pgMainDraw);
        break;
    case pgMainDraw:
        if (!CheckMainPage())
            return;
        // The size may just have changed, and with it the question whether the consolation page is
        // shown, so the flag is worked out before it is used.
        UpdateConsolationScreen();
        ShowPage(ShowConsolationScreen ? pgConsolation : pgLayout);
        break;
    case pgConsolation:
        if (!CheckConsolationPage())
            return;
        ShowPage(pgLayout);
        break;
    case pgLayout:
        if (cbFooter->currentIndex() < 0) {
            MessageDlg(QStringLiteral("Please select a footer"), TMsgDlgType::mtError, mbOK);
            cbFooter->setFocus();
            return;
        }
        // The page is shown and painted first and filled afterwards by CollectSettings, which also
        // writes the summary rows.
        ShowPage(pgDrawList);
        ProcessMessages();
        CollectSettings();
        break;
    case pgDrawList:
        MakeTheDraws();
        break;
    default:
        break;
    }
}

// The mirror image of btnNextClick: a page skipped on the way forward has to be skipped here too,
// so a change of route belongs in both methods. The first and the busy page have no way back.
void TfrmDrawWizard::btnBackClick()
{
    const int s = MyDrawSelection;
    switch (ActivePage()) {
    case pgQualification:
    case pgQualifying:
        ShowPage(pgDrawType);
        break;
    case pgLinks:
        ShowPage(pgQualification);
        break;
    case pgMainDraw:
        if (s == dsGroupsEliminationPlayoff || s == dsGroupsCompassPlayoff)
            ShowPage(pgLinks);
        else if (s == dsGroupsRoundRobinPlayoff || s == dsRoundRobinWithPlayoffs)
            ShowPage(pgQualification);
        else if (s == dsQualifyingThenMainDraw)
            ShowPage(pgQualifying);
        else
            ShowPage(pgDrawType);
        break;
    case pgConsolation:
        ShowPage(pgMainDraw);
        break;
    case pgLayout:
        UpdateConsolationScreen();
        ShowPage(ShowConsolationScreen ? pgConsolation : pgMainDraw);
        break;
    case pgDrawList:
        ShowPage(pgLayout);
        break;
    default:
        break;
    }
}

// Copies the remaining choices into the settings object; types and sizes were stored earlier by
// the handlers. It runs each time the summary is reached, so values that are set conditionally,
// such as the consolation and the number of main draws, start from their defaults again.
void TfrmDrawWizard::CollectSettings()
{
    TEventSettings& es = *EventSettings;
    const int s = MyDrawSelection;
    if (IsGroupStructure(s) || s == dsQualifyingThenMainDraw)
        es.FQualificationStage = StageOf(s == dsQualifyingThenMainDraw ? cbQualifyingStage : cbGroupStage);
    es.FMainDrawStage = StageOf(cbMainStage);
    es.FMainDrawName = edtMainDrawName->text();
    es.FFooter = ComboValue(cbFooter, 0);
    es.FColumns = CheckedDrawColumns(lvColumns);
    // Stored as soon as the summary is reached, before any draw is made, unlike the choices in
    // WriteSettings. SetEvent reads it for the next wizard.
    WriteSettingInteger(QStringLiteral("DefaultDrawColumns"), es.FColumns);
    es.FQualificationName = s == dsQualifyingThenMainDraw ? edtQualifyingName->text() : edtQualificationName->text();
    es.FNumbers = rgNumbers->isChecked();
    es.FPlayOffSize = ComboValue(cbPlayoffSize, 0);
    es.FConsolation = 0;
    es.FConsolationPlayOffSize = 0;
    es.FLastFeedInRound = 0;
    // When the page was not part of the route the zeros above stand, whatever its buttons show.
    if (ShowConsolationScreen) {
        es.FConsolation = ConsolationKind();
        es.FConsolationPlayOffSize = ComboValue(cbConsolationPlayoffSize, 0);
        // The round cannot be larger than the draw: "R32" in a 16-draw is stored as 16. A full
        // feed-in that runs to the semi-final or final, a value of 4 or 2, has its consolation
        // play-off dropped.
        es.FLastFeedInRound = std::min(ComboValue(cbLastFeedIn, 0), es.FMainDrawSize);
        if (es.FConsolation == ctFullFeedIn && es.FLastFeedInRound <= 4)
            es.FConsolationPlayOffSize = 0;
    }
    es.FNumLinks = rbLink2PerGroup->isChecked() ? 2 : 1;
    es.FSetupLinks = chkSetupLinks->isChecked();
    es.FExtraPlayoffs = chkExtraPlayoffs->isChecked();
    es.FLinkBestNr2 = chkLinkBestNr2->isChecked();
    es.FLinkBestNr3 = chkLinkBestNr3->isChecked();
    es.FNumMainDraws = 1;
    if ((s == dsGroupsEliminationPlayoff || s == dsGroupsCompassPlayoff) && es.FExtraPlayoffs) {
        // One draw per finishing place. With one player per group, groups of 3 give three draws
        // and larger groups four. With two per group there are two draws: one for the numbers 1
        // and 2, one for the numbers 3 and 4.
        es.FNumMainDraws = 2;
        if (rbLink1PerGroup->isChecked()) {
            if (es.FQualificationSize > 3)
                es.FNumMainDraws = 4;
            else if (es.FQualificationSize > 2)
                es.FNumMainDraws = 3;
        }
    }
    // One round robin per finishing place: groups of 4 give four play-off draws.
    if (s == dsGroupsRoundRobinPlayoff && chkPlayoffGroups->isChecked())
        es.FNumMainDraws = es.FQualificationSize;
    if (s == dsSwissLadder)
        es.FMainDrawRounds = ComboValue(cbDrawRounds, 3);
    es.FMainDrawPosition = UdPosition->value();
    // Comes last because the summary is built from the settings and not from the widgets.
    FillSummary();
}

// Previews the draws without making any: first a row per group or qualifying draw, then a row per
// main draw. It relies on CollectSettings having filled the settings.
void TfrmDrawWizard::FillSummary()
{
    const TEventSettings& es = *EventSettings;
    lvDraw->clear();
    const auto stageName = [](const TStage* stage) { return stage ? stage->FName : QStringLiteral("<New Stage>"); };
    // Writes 32 with end size 4 as "32 > 4" and leaves out the second part when the end size is 0
    // or less.
    const auto sizeText = [](int size, int endSize) {
        return endSize > 0 ? QString::number(size) + QString::asprintf(" > %d", endSize) : QString::number(size);
    };
    // Structures with a single stage list no first-stage draws, whatever number the settings hold.
    const int qualifications =
        IsGroupStructure(MyDrawSelection) || MyDrawSelection == dsQualifyingThenMainDraw ? es.FNumQualifications : 0;
    for (int i = 1; i <= qualifications; ++i) {
        // A single draw keeps the plain name; several get a number or letters after it. The total
        // is passed along so that the suffix can be made to suit the whole series.
        const QString name = qualifications == 1
                                 ? es.FQualificationName
                                 : es.FQualificationName + QLatin1Char(' ') +
                                       (es.FNumbers ? PadNumber(i, qualifications) : GroupLetters(i, qualifications));
        // The new item belongs to lvDraw through its constructor, and the clear at the top deletes
        // it on the next pass.
        new QTreeWidgetItem(lvDraw, {name, DrawTypeName(es.FQualificationType),
                                     sizeText(es.FQualificationSize, es.FQualificationEndSize),
                                     stageName(es.FQualificationStage), QString(), QString(), QString()});
    }
    const bool mainAndSecond = DialogOrganization() == MainAndSecondDrawOrganization && es.FNumMainDraws <= 2;
    // The highest position the groups can supply, passed to PadNumber along with the positions: 8
    // groups of 3 give 24.
    const int lastEntrant = es.FNumQualifications * es.FQualificationSize;
    for (int j = 1; j <= es.FNumMainDraws; ++j) {
        QString name;
        if (es.FNumMainDraws == 1) {
            name = es.FMainDrawName.isEmpty() && Event ? Event->FullName() : es.FMainDrawName;
        } else {
            // Each draw covers the next block of places. Starting at position 1 with a size of 8,
            // the draws get 1-8, 9-16 and 17-24.
            const int first = es.FMainDrawPosition + (j - 1) * es.FMainDrawSize;
            name = QStringLiteral("Position") +
                   QStringLiteral(" %1-%2").arg(PadNumber(first, lastEntrant),
                                                PadNumber(first + es.FMainDrawSize - 1, lastEntrant));
        }
        if (mainAndSecond)
            name = j == 1 ? QStringLiteral("Main Draw") : QStringLiteral("Second Draw");
        new QTreeWidgetItem(lvDraw,
                            {name, DrawTypeName(es.FMainDrawType),
                             sizeText(es.FMainDrawSize, es.FMainDrawType == dtQualifying ? es.FMainDrawEndSize : 0),
                             stageName(es.FMainDrawStage), TopText(es.FPlayOffSize),
                             ConsolationKindName(es.FConsolation), TopText(es.FConsolationPlayOffSize)});
    }
}

// Makes the draws from the collected settings and closes the dialog with success. The buttons are
// disabled first, so that messages handled during the work cannot start a second run or close the
// form through them.
void TfrmDrawWizard::MakeTheDraws()
{
    ShowPage(pgBusy);
    for (QPushButton* b : {btnBack, btnNext, btnCancel, btnHelp})
        b->setEnabled(false);
    // Lets the busy page appear before the long work begins.
    ProcessMessages();
    // The callback holds a pointer to this form, so it has to be removed before the form goes
    // away. That is why release runs on the normal path and also before an exception is passed on.
    if (DM)
        DM->SetOnDrawProgressUpdate([this](TDM*, int value, int max) {
            pbBusy->SetMax(max);
            pbBusy->SetPosition(value);
        });
    const auto release = [] {
        if (DM)
            DM->SetOnDrawProgressUpdate(nullptr);
    };
    try {
        MakeDraws(Event, EventSettings.get());
        // Runs after MakeDraws, so that stages added for the new draws are included in the check.
        if (Event)
            Event->FStages->CheckDisplayOrder();
    } catch (...) {
        release();
        throw;
    }
    release();
    // Reached only when no exception was thrown, so the choices are remembered for a run that
    // succeeded.
    WriteSettings();
    accept();
}
