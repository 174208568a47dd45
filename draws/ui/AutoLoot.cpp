/*
 * Runs the draw wizard: it takes the user from an event and stage through the separation choices
 * to a lottery result, and writes that result into the draws. PrepareStage decides which optional
 * pages apply, and btnNextClick and btnBackClick move between the pages on the strength of its
 * flags. MakeLottery copies the controls into the one TDrawMaker, which is kept between runs and
 * holds the result until SaveDraws clears the old rows and has it saved. The separation choices
 * are loaded by ReadSettings on opening and stored by WriteSettings after a save. A few functions
 * at the end repeat lotteries and count where a test member lands.
 */
#include "draws/ui/AutoLoot.h"

#include "database/DatamodSettings.h"
#include "draws/DrawMakerEngine.h"
#include "draws/QualifierLinks.h"
#include "draws/ui/LotteryResultList.h"
#include "draws/ui/LotteryWizardParts.h"
#include "foundation/DebugLog.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

using namespace lottery_wizard;

namespace {

// The page numbers follow the order of the AddPage calls in the constructor, so a page added or
// moved there has to be renumbered here.
constexpr int AlPageEvent = 0;
constexpr int AlPageSecondStage = 1;
constexpr int AlPageQualifiers = 2;
constexpr int AlPageSeparation = 3;
constexpr int AlPageLottery = 4;
constexpr int AlPageSaving = 5;

// The separation values of the engine and of "DrawSeparation".
constexpr int SepNone = 0;
// These numbers are stored in the settings; renumbering them would make a saved choice come back
// as another button.
constexpr int SepClub = 1;
constexpr int SepDistrict = 2;
constexpr int SepState = 3;
constexpr int SepCountry = 4;
constexpr int SepLevel = 5;
constexpr int SepAvailability = 6;
// County and State share RadioButton4; the organisation decides which of the two values it stands
// for.
constexpr int SepCounty = 7;
constexpr int SepCity = 8;
constexpr int SepPostalcode = 9;
// No radio button offers this value; MakeLottery sets it for a second-stage draw.
constexpr int SepPreviousGroups = 10;

// "DrawOptimization" as make-all reads it: 2 (or no value) optimal, 1 the first round only.
constexpr int OptimizationFirstRound = 1;
constexpr int OptimizationOptimal = 2;

// For this organisation the State button becomes County and the Level button is hidden.
constexpr int CountyOrganization = 17;
// The organisation that gets the Q/LL count on the qualifiers page and the links taken from it.
constexpr int QualifierLinksOrganization = 83;
// The organisation for which EventSelected shows the consolation check box.
constexpr int ConsolationOrganization = 31;
constexpr int LogCategoryDraw = 4;
constexpr int LogActionMakeDraw = 4;
constexpr int BWFLotteries = 10000;
// Lines above this number, and the 0 for a member not found, are left out of the text.
constexpr int BWFCountedLines = 64;
// The region is appended where the caption is used, which gives for example "Separate doubles
// couples from different club".
const char* const OddCouplesCaption = "Separate doubles couples from different";

// Single selection matters to the callers: EventSelected and SelectedStage read the one current
// item.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A null item is ignored, so the result of FindItem can be passed straight in. On the event and
// stage lists the new selection also runs EventSelected or StageSelected.
void SelectItem(QTreeWidget* list, QTreeWidgetItem* item)
{
    if (!item)
        return;
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

// Compares the stored pointers by address and does not follow them; gives null when no row holds
// the object.
QTreeWidgetItem* FindItem(const QTreeWidget* list, const void* object)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (ItemObject<void>(list->topLevelItem(i)) == object)
            return list->topLevelItem(i);
    return nullptr;
}

// Without an open tournament this gives 0, which matches none of the organisations tested here.
int Organization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// Without an open tournament the sport counts as tennis.
int Sport()
{
    return ::Tournament ? int(::Tournament->FSport) : int(spTennis);
}


} // namespace

// Builds the pages, then adapts them to organisation and sport, then connects the signals, and
// fills the lists last. FillEvents, ReadSettings and ShowPage need the controls of all the pages
// to exist.
TfrmAutoLoot::TfrmAutoLoot(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Draw Wizard"), HelpEvent, QLatin1String(EventWizardPicture)),
      LinkList(std::make_unique<TLinkList>()), FDrawMaker(std::make_unique<TDrawMaker>())
{
    setObjectName(QStringLiteral("frmAutoLoot"));
    // The program's random source is seeded once at start; seeding it again here would undo the fixed
    // seed of a test.

    // Page 0: event and stage.
    QWidget* event = AddPage(QStringLiteral("tabEvent"), HelpEvent);
    auto* eventRow = new QHBoxLayout;
    lvEvent = MakeList(event, "lvEvent", {QStringLiteral("Event")});
    eventRow->addWidget(lvEvent, 2);
    auto* stageColumn = new QVBoxLayout;
    lvStage = MakeList(event, "lvStage", {QStringLiteral("Stage"), QStringLiteral("Entries"), QStringLiteral("Draws")});
    lvDraws = MakeList(event, "lvDraws", {QStringLiteral("Draw"), QStringLiteral("Size")});
    // The draws are shown for information; the lottery covers the whole stage, so there is nothing
    // to select.
    lvDraws->setSelectionMode(QAbstractItemView::NoSelection);
    stageColumn->addWidget(lvStage, 1);
    stageColumn->addWidget(lvDraws, 1);
    chkConsolation = new QCheckBox(QStringLiteral("Consolation"), event);
    chkConsolation->setObjectName(QStringLiteral("chkConsolation"));
    stageColumn->addWidget(chkConsolation);
    eventRow->addLayout(stageColumn, 3);
    static_cast<QVBoxLayout*>(event->layout())->addLayout(eventRow);

    // Page 1: the second stage.
    QWidget* second = AddPage(QStringLiteral("tabSecondStage"));
    auto* secondLayout = static_cast<QVBoxLayout*>(second->layout());
    secondLayout->addWidget(new QLabel(QStringLiteral("Separation after groups:"), second));
    rbStandardDraw = new QRadioButton(QStringLiteral("Standard Draw"), second);
    rbStandardDraw->setObjectName(QStringLiteral("rbStandardDraw"));
    rbStandardDraw->setChecked(true);
    rbSecondStageDraw = new QRadioButton(QStringLiteral("Second Stage Draw"), second);
    rbSecondStageDraw->setObjectName(QStringLiteral("rbSecondStageDraw"));
    cbSeparation2 = new QComboBox(second);
    cbSeparation2->setObjectName(QStringLiteral("cbSeparation2"));
    secondLayout->addWidget(rbStandardDraw);
    secondLayout->addWidget(rbSecondStageDraw);
    secondLayout->addWidget(cbSeparation2);
    secondLayout->addStretch();

    // Page 2: the qualifier links.
    QWidget* qualifiers = AddPage(QStringLiteral("tabQualifiers"), HelpQualifiers);
    auto* qualifiersLayout = static_cast<QVBoxLayout*>(qualifiers->layout());
    lvLink = MakeList(qualifiers, "lvLink",
                      {QString(), QStringLiteral("Link"), QStringLiteral("Status"), QStringLiteral("Team"),
                       QStringLiteral("Target")});
    lvLink->header()->resizeSection(0, 24);
    qualifiersLayout->addWidget(lvLink, 1);
    auto* qualifierRow = new QHBoxLayout;
    chkSeparateQualifiers = new QCheckBox(QStringLiteral("Separate Qualifiers"), qualifiers);
    chkSeparateQualifiers->setObjectName(QStringLiteral("chkSeparateQualifiers"));
    qualifierRow->addWidget(chkSeparateQualifiers);
    qualifierRow->addStretch();
    lblQLL = new QLabel(QStringLiteral("Number of Q/LL:"), qualifiers);
    edtQLL = new QSpinBox(qualifiers);
    edtQLL->setObjectName(QStringLiteral("edtQLL"));
    edtQLL->setRange(0, 512);
    qualifierRow->addWidget(lblQLL);
    qualifierRow->addWidget(edtQLL);
    qualifiersLayout->addLayout(qualifierRow);

    // Page 3: separation.
    QWidget* separation = AddPage(QStringLiteral("tabSeparation"), HelpSeparation);
    auto* separationLayout = static_cast<QVBoxLayout*>(separation->layout());
    auto* columns = new QHBoxLayout;
    auto* separationBox = new QGroupBox(QStringLiteral("Separation:"), separation);
    auto* separationGrid = new QGridLayout(separationBox);
    const auto radio = [](QWidget* box, const char* name, const char* caption) {
        auto* button = new QRadioButton(QLatin1String(caption), box);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    RadioButton1 = radio(separationBox, "RadioButton1", "None");
    RadioButton2 = radio(separationBox, "RadioButton2", "Club");
    RadioButton3 = radio(separationBox, "RadioButton3", "District");
    RadioButton4 = radio(separationBox, "RadioButton4", "State");
    RadioButton5 = radio(separationBox, "RadioButton5", "Country");
    RadioButton6 = radio(separationBox, "RadioButton6", "Level");
    RadioButton7 = radio(separationBox, "RadioButton7", "Availability");
    RadioButton8 = radio(separationBox, "RadioButton8", "City");
    rbPostalcode = radio(separationBox, "rbPostalcode", "Postalcode");
    RadioButton6->setText(SportLevelCaption(RadioButton6->text()));
    RadioButton1->setChecked(true);
    // The group keeps the nine buttons exclusive and offers one signal for a click on any of them.
    auto* separationGroup = new QButtonGroup(this);
    const QList<QRadioButton*> buttons = SeparationButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        separationGroup->addButton(buttons[i]);
        // Five buttons to a column: index 3 goes to row 3, column 0, and index 6 to row 1, column
        // 1.
        separationGrid->addWidget(buttons[i], i % 5, i / 5);
    }
    columns->addWidget(separationBox);
    auto* right = new QVBoxLayout;
    auto* optimizationBox = new QGroupBox(QStringLiteral("Optimization:"), separation);
    auto* optimizationLayout = new QVBoxLayout(optimizationBox);
    rgOptimalSeparation = radio(optimizationBox, "rgOptimalSeparation", "Optimal separation");
    rgFirstRoundSeparation = radio(optimizationBox, "rgFirstRoundSeparation", "Separate first round only");
    rgOptimalSeparation->setChecked(true);
    optimizationLayout->addWidget(rgOptimalSeparation);
    optimizationLayout->addWidget(rgFirstRoundSeparation);
    right->addWidget(optimizationBox);
    cbTopX = new QComboBox(separation);
    cbTopX->setObjectName(QStringLiteral("cbTopX"));
    cbTopXType = new QComboBox(separation);
    cbTopXType->setObjectName(QStringLiteral("cbTopXType"));
    right->addWidget(cbTopX);
    right->addWidget(cbTopXType);
    right->addStretch();
    columns->addLayout(right);
    separationLayout->addLayout(columns);
    chkSeparateOddCouples = new QCheckBox(QStringLiteral("Separate doubles pairs from same group"), separation);
    chkSeparateOddCouples->setObjectName(QStringLiteral("chkSeparateOddCouples"));
    chkSeparateDoublesPartners = new QCheckBox(QStringLiteral("Separate doubles partners"), separation);
    chkSeparateDoublesPartners->setObjectName(QStringLiteral("chkSeparateDoublesPartners"));
    // PrepareStage shows this for a tennis singles event, once the stage is known.
    chkSeparateDoublesPartners->setVisible(false);
    chkSeedGroups = new QCheckBox(QStringLiteral("Use group seeding (3/4, 5/8 etc)"), separation);
    chkSeedGroups->setObjectName(QStringLiteral("chkSeedGroups"));
    chkSeedGroups->setChecked(true);
    separationLayout->addWidget(chkSeparateOddCouples);
    separationLayout->addWidget(chkSeparateDoublesPartners);
    separationLayout->addWidget(chkSeedGroups);

    // Page 4: the lottery.
    QWidget* lottery = AddPage(QStringLiteral("tabLottery"), HelpLottery);
    auto* lotteryLayout = static_cast<QVBoxLayout*>(lottery->layout());
    lvLottery = new TLotteryResultList(lottery);
    lvLottery->setObjectName(QStringLiteral("lvLottery"));
    lotteryLayout->addWidget(lvLottery, 1);
    auto* lotteryRow = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Re-make Draw"), lottery);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    btnBWFdraw = new QPushButton(QStringLiteral("BWF"), lottery);
    btnBWFdraw->setObjectName(QStringLiteral("btnBWFdraw"));
    btnBWFdraw->setAutoDefault(false);
    // The button and its label appear after the developer key in keyPressEvent.
    btnBWFdraw->setVisible(false);
    lblBWF = new QLabel(lottery);
    lblBWF->setObjectName(QStringLiteral("lblBWF"));
    lblBWF->setWordWrap(true);
    lblBWF->setVisible(false);
    lotteryRow->addWidget(Button2);
    lotteryRow->addWidget(btnBWFdraw);
    lotteryRow->addWidget(lblBWF, 1);
    lotteryLayout->addLayout(lotteryRow);

    // Page 5: saving.
    QWidget* saving = AddPage(QStringLiteral("TabSave"), HelpSaving);
    auto* savingLayout = static_cast<QVBoxLayout*>(saving->layout());
    lblStatus = new QLabel(QStringLiteral("Status:"), saving);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbSave = new TProgressBar(saving);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setTextVisible(false);
    pbSave->SetMarquee(true);
    savingLayout->addWidget(lblStatus);
    savingLayout->addWidget(pbSave);
    savingLayout->addStretch();

    setFixedSize(640, 460);

    // The lists and choices that follow the organisation and the sport.
    const int org = Organization();
    if (org == CountyOrganization) {
        RadioButton4->setText(QStringLiteral("County"));
        RadioButton6->setVisible(false);
        // The hidden Level button leaves the cell of index 5 free, so Availability moves there
        // from row 1, column 1: 5 % 5 = 0 is the row and 5 / 5 = 1 the column.
        separationGrid->removeWidget(RadioButton7);
        separationGrid->addWidget(RadioButton7, 5 % 5, 5 / 5);
    }
    const bool qualifierCount = org == QualifierLinksOrganization;
    lblQLL->setVisible(qualifierCount);
    edtQLL->setVisible(qualifierCount);
    if (!qualifierCount)
        edtQLL->setValue(0);
    chkConsolation->setVisible(false);
    chkSeedGroups->setVisible(Sport() == spSquash);
    // The item data is the separation value that MakeLottery passes on as SeparationType2.
    cbSeparation2->addItem(QStringLiteral("<None>"), SepNone);
    cbSeparation2->addItem(QStringLiteral("Country"), SepCountry);
    cbSeparation2->addItem(QStringLiteral("State"), SepState);
    cbSeparation2->addItem(QStringLiteral("Club"), SepClub);
    cbSeparation2->setCurrentIndex(0);
    // The box follows the radio buttons: Second Stage Draw enables it, and going back to Standard
    // Draw resets it to <None>.
    cbSeparation2->setEnabled(false);
    // The numbers are item data, stored in the settings and passed to the maker as
    // SeparateTopXType, so they must not follow the position in the list.
    if (UseRanking)
        cbTopXType->addItem(QStringLiteral("Ranking"), 0);
    if (UsePoints)
        cbTopXType->addItem(QStringLiteral("Points"), 1);
    if (UseRating)
        cbTopXType->addItem(QStringLiteral("Rating"), 2);
    // Accept Order is offered only beside at least one of the measures above.
    if (cbTopXType->count() > 0 && (org == 24 || org == 121))
        cbTopXType->addItem(QStringLiteral("Accept Order"), 3);
    // The fallback keeps the box from being empty, so ReadSettings can always fall back on index
    // 0.
    if (cbTopXType->count() == 0)
        cbTopXType->addItem(QStringLiteral("Ranking"), 0);
    if (!UseSeparateTopX) {
        cbTopX->setVisible(false);
        cbTopXType->setVisible(false);
    }

    // The group reports clicks by the user and not setChecked, which is why ReadSettings calls
    // SeparationClick itself.
    connect(separationGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) { SeparationClick(b); });
    // The two optimization buttons are outside the group and share the handler, which tells them
    // apart from the separation buttons by pointer.
    connect(rgOptimalSeparation, &QRadioButton::clicked, this, [this] { SeparationClick(rgOptimalSeparation); });
    connect(rgFirstRoundSeparation, &QRadioButton::clicked, this, [this] { SeparationClick(rgFirstRoundSeparation); });
    connect(rbSecondStageDraw, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cbSeparation2->setEnabled(true);
    });
    connect(rbStandardDraw, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cbSeparation2->setCurrentIndex(0);
        cbSeparation2->setEnabled(false);
    });
    connect(lvEvent, &QTreeWidget::itemSelectionChanged, this, [this] { EventSelected(); });
    connect(lvStage, &QTreeWidget::itemSelectionChanged, this, [this] { StageSelected(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnBWFdraw, &QPushButton::clicked, this, [this] { CountTestMemberLines(BWFLotteries); });

    // The events are filled in after the connections, so a selection made later finds its handlers
    // in place.
    FillEvents();
    ReadSettings();
    ShowPage(AlPageEvent);
}

TfrmAutoLoot::~TfrmAutoLoot() = default;

// The constructor lays the buttons out by their index in this list, so a change of order moves
// them on the page.
QList<QRadioButton*> TfrmAutoLoot::SeparationButtons() const
{
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
            RadioButton6, RadioButton7, RadioButton8, rbPostalcode};
}

// The reverse of the switch in ReadSettings. The buttons exclude one another, so the order of the
// tests does not matter; with no other button checked the result is SepNone.
int TfrmAutoLoot::SeparationSetting() const
{
    if (RadioButton8->isChecked())
        return SepCity;
    if (RadioButton7->isChecked())
        return SepAvailability;
    if (RadioButton6->isChecked())
        return SepLevel;
    if (RadioButton5->isChecked())
        return SepCountry;
    if (RadioButton4->isChecked())
        return Organization() == CountyOrganization ? SepCounty : SepState;
    if (rbPostalcode->isChecked())
        return SepPostalcode;
    if (RadioButton3->isChecked())
        return SepDistrict;
    if (RadioButton2->isChecked())
        return SepClub;
    return SepNone;
}

// Restores the choices in a fixed order: the separation first, since SeparationClick fills cbTopX,
// then the values that are looked up in it. A stored separation that no case knows falls back to
// None.
void TfrmAutoLoot::ReadSettings()
{
    QRadioButton* checked = RadioButton1;
    switch (ReadSettingInteger(QStringLiteral("DrawSeparation"), SepNone)) {
    case SepClub:
        checked = RadioButton2;
        break;
    case SepDistrict:
        checked = RadioButton3;
        break;
    // Both values select the same button; SeparationSetting turns it back into the one that fits
    // the organisation.
    case SepState:
    case SepCounty:
        checked = RadioButton4;
        break;
    case SepCountry:
        checked = RadioButton5;
        break;
    case SepLevel:
        checked = RadioButton6;
        break;
    case SepAvailability:
        checked = RadioButton7;
        break;
    case SepCity:
        checked = RadioButton8;
        break;
    case SepPostalcode:
        checked = rbPostalcode;
        break;
    default:
        break;
    }
    checked->setChecked(true);
    // setChecked sends no click, so the handler is called directly. Until it has run, cbTopX is
    // empty and the lookup below would find nothing.
    SeparationClick(checked);
    // A stored number that is not in the list, such as the -1 written for no selection, leaves the
    // box on <None>.
    const int topX = cbTopX->findData(ReadSettingInteger(QStringLiteral("DrawSeparateTop2"), 0));
    if (topX >= 0)
        cbTopX->setCurrentIndex(topX);
    const int topXType = cbTopXType->findData(ReadSettingInteger(QStringLiteral("DrawSeparateTop2Type"), 0));
    cbTopXType->setCurrentIndex(topXType >= 0 ? topXType : 0);
    // The check box belongs to badminton; in other sports it is hidden and the stored value is not
    // read.
    if (Sport() == spBadminton) {
        chkSeparateOddCouples->setVisible(true);
        chkSeparateOddCouples->setChecked(ReadSettingBool(QStringLiteral("DrawSeparateOddCouples"), false));
    } else
        chkSeparateOddCouples->setVisible(false);
    if (ReadSettingInteger(QStringLiteral("DrawOptimization"), OptimizationOptimal) == OptimizationFirstRound)
        rgFirstRoundSeparation->setChecked(true);
    else
        rgOptimalSeparation->setChecked(true);
    // Repeats the limits that SeparationClick set for None and Availability, because the values
    // read since then may have gone against them. A stored separation 0 with a stored top 4
    // selects index 2 above and is put back to index 0 here.
    if (RadioButton1->isChecked() || RadioButton7->isChecked()) {
        cbTopX->setEnabled(false);
        cbTopXType->setEnabled(false);
        FillTopX(QStringLiteral("Group"));
        cbTopX->setCurrentIndex(0);
        chkSeparateOddCouples->setChecked(false);
        chkSeparateOddCouples->setEnabled(false);
        chkSeparateOddCouples->setText(QLatin1String(OddCouplesCaption) + QStringLiteral(" Group"));
        rgOptimalSeparation->setChecked(true);
        rgFirstRoundSeparation->setEnabled(false);
    }
    // Outside squash the box is hidden but still read by MakeLottery, so it is held at checked.
    chkSeedGroups->setChecked(Sport() == spSquash ? ReadSettingBool(QStringLiteral("DrawSeedGroups"), true) : true);
}

// SaveDraws calls this after the draw is saved, so choices from a cancelled wizard are not kept. A
// combo box without a selection is stored as -1.
void TfrmAutoLoot::WriteSettings()
{
    WriteSettingInteger(QStringLiteral("DrawSeparation"), SeparationSetting());
    WriteSettingInteger(QStringLiteral("DrawSeparateTop2"),
                        cbTopX->currentIndex() >= 0 ? cbTopX->currentData().toInt() : -1);
    WriteSettingInteger(QStringLiteral("DrawSeparateTop2Type"),
                        cbTopXType->currentIndex() >= 0 ? cbTopXType->currentData().toInt() : -1);
    WriteSettingBool(QStringLiteral("DrawSeparateOddCouples"), chkSeparateOddCouples->isChecked());
    WriteSettingBool(QStringLiteral("SeparateDoublesPartners"), chkSeparateDoublesPartners->isChecked());
    WriteSettingBool(QStringLiteral("DrawSeedGroups"), chkSeedGroups->isChecked());
    WriteSettingInteger(QStringLiteral("DrawOptimization"),
                        rgFirstRoundSeparation->isChecked() ? OptimizationFirstRound : OptimizationOptimal);
}

// Rewrites the captions for a new region and keeps the choice by its position. That works because
// the list has the same four items each time: index 2 is top 4 for "Club" as for "Country". The
// index has to be read before clear, which resets it.
void TfrmAutoLoot::FillTopX(const QString& region)
{
    const int index = std::max(0, cbTopX->currentIndex());
    cbTopX->clear();
    cbTopX->addItem(QStringLiteral("<None>"), 0);
    for (const int top : {2, 4, 8})
        cbTopX->addItem(QStringLiteral("Separate top %1 from each %2").arg(top).arg(region), top);
    cbTopX->setCurrentIndex(index);
}

// Enables all the dependent controls first and then takes away what the button pressed does not
// allow. Starting from the full set keeps limits of an earlier choice from lingering.
void TfrmAutoLoot::SeparationClick(QAbstractButton* button)
{
    cbTopX->setEnabled(true);
    cbTopXType->setEnabled(true);
    chkSeparateOddCouples->setEnabled(true);
    rgOptimalSeparation->setEnabled(true);
    rgFirstRoundSeparation->setEnabled(true);
    // None and Availability have no region to keep the best entries or couples apart in, so those
    // options are reset as well as disabled, and optimal separation is the one left.
    if (button == RadioButton1 || button == RadioButton7) {
        cbTopX->setEnabled(false);
        cbTopXType->setEnabled(false);
        FillTopX(QStringLiteral("Group"));
        cbTopX->setCurrentIndex(0);
        chkSeparateOddCouples->setChecked(false);
        chkSeparateOddCouples->setEnabled(false);
        chkSeparateOddCouples->setText(QLatin1String(OddCouplesCaption) + QStringLiteral(" Group"));
        rgOptimalSeparation->setChecked(true);
        rgFirstRoundSeparation->setEnabled(false);
        // With no separation there is nothing to optimize, so both optimization buttons go grey;
        // Availability keeps the optimal one enabled.
        if (button == RadioButton1)
            rgOptimalSeparation->setEnabled(false);
        return;
    }
    if (button == rgOptimalSeparation || button == rgFirstRoundSeparation) {
        // The optimisation buttons share the handler; the separation chosen keeps its state.
        for (QRadioButton* separation : SeparationButtons())
            if (separation->isChecked() && (separation == RadioButton1 || separation == RadioButton7)) {
                // The lines at the top have just enabled everything, so the limits of None or
                // Availability are applied again. The call passes a separation button and
                // therefore ends in the branch above, one level deep.
                SeparationClick(separation);
                return;
            }
        for (QRadioButton* separation : SeparationButtons())
            if (separation->isChecked()) {
                FillTopX(separation->text());
                chkSeparateOddCouples->setText(QLatin1String(OddCouplesCaption) + QLatin1Char(' ') +
                                               separation->text().toLower());
            }
        return;
    }
    // For Club this gives "Separate top 2 from each Club" in the list and "different club" in the
    // check box.
    FillTopX(button->text());
    chkSeparateOddCouples->setText(QLatin1String(OddCouplesCaption) + QLatin1Char(' ') + button->text().toLower());
}

void TfrmAutoLoot::FillEvents()
{
    lvEvent->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        auto* item = new QTreeWidgetItem(lvEvent, {event->FName});
        item->setData(0, Qt::UserRole, ObjectData(event));
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(event->FEventStatus))));
    }
}

// Rebuilds the stage list for the event now selected. The lottery result is emptied too, and as
// btnNextClick makes a lottery only into an empty list, the next visit to the result page draws
// anew.
void TfrmAutoLoot::EventSelected()
{
    Event = ItemObject<TEvent>(lvEvent->currentItem());
    // A tree can keep a current item while nothing is selected, so the selection decides whether
    // there is an event.
    if (lvEvent->selectedItems().isEmpty())
        Event = nullptr;
    lvLottery->clear();
    lvStage->clear();
    lvDraws->clear();
    if (!Event) {
        UpdateButtons();
        return;
    }
    QTreeWidgetItem* choice = nullptr;
    for (TStage* stage : *Event->FStages) {
        if (!stage->CanHaveDraws())
            continue;
        auto* item = new QTreeWidgetItem(lvStage, {stage->FName, QString::number(stage->FStageEntryList->Count()),
                                                   QString::number(stage->FDrawList->Count())});
        item->setData(0, Qt::UserRole, ObjectData(stage));
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(stage->FEventStatus))));
        // The first stage with both draws and entries is preferred. When there is none the first
        // row is taken, and with no rows at all the null choice is ignored by SelectItem.
        if (!choice && stage->FDrawList->Count() > 0 && stage->FStageEntryList->Count() > 0)
            choice = item;
    }
    if (!choice)
        choice = lvStage->topLevelItem(0);
    if (Organization() == ConsolationOrganization)
        chkConsolation->setVisible(true);
    SelectItem(lvStage, choice);
    // With no stage to select no signal arrives, so the direct call makes sure that the draws and
    // buttons are brought up to date.
    StageSelected();
}

// Gives null without a selection, even if the list still has a current item; callers have to test
// for it.
TStage* TfrmAutoLoot::SelectedStage() const
{
    if (lvStage->selectedItems().isEmpty())
        return nullptr;
    return ItemObject<TStage>(lvStage->currentItem());
}

void TfrmAutoLoot::StageSelected()
{
    lvDraws->clear();
    TStage* stage = SelectedStage();
    if (stage) {
        // The maker gets the stage at once, and the draws are sorted before later steps read the
        // first one as typical of the stage.
        FDrawMaker->Stage = stage;
        stage->FDrawList->Sort();
        for (TDraw* draw : *stage->FDrawList)
            new QTreeWidgetItem(lvDraws, {draw->FName, QString::number(draw->FDrawSize)});
    }
    UpdateButtons();
}

// The event has to be selected first: that runs EventSelected, which fills lvStage, and only then
// can the row of the stage be found. A stage that is not listed leaves the choice of EventSelected
// standing.
void TfrmAutoLoot::SetStage(TStage* stage)
{
    if (!stage)
        return;
    SelectItem(lvEvent, FindItem(lvEvent, stage->FEvent));
    SelectItem(lvStage, FindItem(lvStage, stage));
}

// Draw is remembered apart from the selected stage, because AddQualifierLuckyLoserLinks works on
// the draw the dialog was opened with even if another stage is picked later.
void TfrmAutoLoot::SetDraw(TDraw* draw)
{
    Draw = draw;
    if (draw)
        SetStage(draw->FStage);
}

void TfrmAutoLoot::ShowPage(int page)
{
    switch (page) {
    case AlPageEvent:
        SetPage(page, QStringLiteral("Event"),
                QStringLiteral("Select the event and the stage of draws you wish to make"));
        break;
    case AlPageQualifiers:
        SetPage(page, QStringLiteral("Qualifiers"),
                QStringLiteral("Qualifers can be mixed in with the players when making the draw"));
        break;
    case AlPageSeparation:
        SetPage(page, QStringLiteral("Separation"), QStringLiteral("Select the type of separation for your draw"));
        break;
    case AlPageLottery:
        SetPage(page, QStringLiteral("Result"),
                QStringLiteral("Please verify the result. Press finish to accept and save the changes."));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    case AlPageSaving:
        SetPage(page, QStringLiteral("Saving"), QStringLiteral("Please wait while your draw is saved."));
        break;
    default:
        // The second stage keeps the texts of the page before it.
        SetPage(page, lblPageTitle->text(), lblPageSubtitle->text());
        break;
    }
    // Comes after SetPage because the button states depend on the page now active.
    UpdateButtons();
}

// On the first page Next needs an event and a stage with at least one draw. On the saving page
// Back and Cancel stay disabled, and Next is blocked while FSaving is set.
void TfrmAutoLoot::UpdateButtons()
{
    const int page = ActivePage();
    btnBack->setEnabled(page != AlPageEvent && page != AlPageSaving);
    if (page == AlPageEvent) {
        const TStage* stage = SelectedStage();
        btnNext->setEnabled(Event && stage && stage->FDrawList->Count() > 0);
    } else
        btnNext->setEnabled(page != AlPageSaving || !FSaving);
    btnCancel->setEnabled(page != AlPageSaving);
}

// Checks the selection and works out which optional pages follow. False keeps the wizard on the
// event page, either for want of a stage or because the user declined the warning.
bool TfrmAutoLoot::PrepareStage()
{
    TStage* stage = SelectedStage();
    if (!stage || !Event)
        return false;
    QString names;
    for (const TDraw* draw : *stage->FDrawList)
        if (draw->HasEntries())
            names += QStringLiteral("- ") + draw->FName + QStringLiteral("\r\n");
    // Agreeing clears nothing yet: the old rows are emptied in SaveDraws, so the wizard can still
    // be cancelled. HideWarnings goes on without asking.
    if (!names.isEmpty() && !HideWarnings) {
        const QString text = QStringLiteral("The following draw(s) are not empty:") + QStringLiteral("\r\n") + names +
                             QStringLiteral("\r\n") +
                             QStringLiteral("Click yes to continue and clear the existing draw. Click no to cancel.");
        if (MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return false;
    }

    // The flags may be left from an earlier pass with another stage, so they are reset before they
    // are worked out.
    ShowSecondStage = false;
    RunSecondStage = false;
    const TDraw* first = stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(0) : nullptr;
    // The second-stage page is for table tennis, when the first draw of this stage is an
    // elimination draw and some other stage of the event has a round robin.
    if (Sport() == spTableTennis && first && first->FDrawType == dtElimination)
        for (const TDraw* draw : *Event->FDraws)
            if (draw->FStage != stage && draw->IsRoundRobin()) {
                ShowSecondStage = true;
                break;
            }

    // Partners can be kept apart in tennis singles alone; elsewhere the box is hidden and
    // unchecked, so that MakeLottery reads false.
    const bool partners = Sport() == spTennis && first && first->FEvent && !first->FEvent->IsDoubles();
    chkSeparateDoublesPartners->setVisible(partners);
    chkSeparateDoublesPartners->setChecked(partners &&
                                           ReadSettingBool(QStringLiteral("SeparateDoublesPartners"), false));

    LinkList->Clear();
    for (TDraw* draw : *Event->FDraws)
        if (draw->FStage && draw->FStage->FDisplayOrder > stage->FDisplayOrder)
            for (TLink* link : *draw->FLinks)
                LinkList->Add(link);
    LinkList->SortPosition();
    ShowQualifiers = LinkList->Count() > 0 && !chkConsolation->isChecked();
    // Filled even when the qualifiers page is skipped, because MakeLottery reads the ticks from
    // lvLink. The new rows start unticked, which drops ticks made for another stage.
    FillLinks();
    return true;
}

void TfrmAutoLoot::FillLinks()
{
    lvLink->clear();
    for (TLink* link : *LinkList) {
        QString status;
        switch (link->Status()) {
        case lsNotLinked:
            status = QStringLiteral("Not Linked");
            break;
        case lsLinked:
            status = QStringLiteral("Linked");
            break;
        case lsForwarded:
            if (link->IsCorrect())
                status = QStringLiteral("Forwarded");
            else {
                // A forwarded link that is not correct shows who occupies its place, read from its
                // first match row; the name is blank when there is no row or no entry.
                const TMatch* row = link->FMatches->Count() > 0 ? link->FMatches->GetMatch(0) : nullptr;
                status =
                    QStringLiteral("Occupied: %1").arg(row && row->FEntry ? row->FEntry->Caption(false) : QString());
            }
            break;
        }
        TEntry* ranked = nullptr;
        // The return value is the number of entries with that ranking. Two entries on ranking 1
        // give "2 entries have ranking #1.", a single one gives its name, and none leaves the cell
        // blank.
        const int count = link->RankedEntry(ranked);
        QString team;
        if (count > 1)
            team = QStringLiteral("%1 entries have ranking #%2.").arg(count).arg(link->FSourceRanking);
        else if (count == 1 && ranked)
            team = ranked->Caption(false);
        auto* item = new QTreeWidgetItem(lvLink, {QString(), link->FName, status, team, link->Target()});
        item->setData(0, Qt::UserRole, ObjectData(link));
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Moves on from the active page along the path PrepareStage has set. A page that asks or refuses
// simply stays where it is.
void TfrmAutoLoot::btnNextClick()
{
    switch (ActivePage()) {
    case AlPageEvent:
        if (!PrepareStage())
            return;
        // Takes the first page that applies, in the order second stage, qualifiers, separation.
        ShowPage(ShowSecondStage ? AlPageSecondStage : ShowQualifiers ? AlPageQualifiers : AlPageSeparation);
        break;
    case AlPageSecondStage:
        if (rbStandardDraw->isChecked()) {
            RunSecondStage = false;
            ShowPage(ShowQualifiers ? AlPageQualifiers : AlPageSeparation);
        } else {
            // A second-stage draw skips qualifiers and separation, because MakeLottery sets those
            // values itself. The flag has to be set before MakeLottery reads it.
            RunSecondStage = true;
            ShowPage(AlPageLottery);
            if (lvLottery->topLevelItemCount() == 0)
                MakeLottery();
        }
        break;
    case AlPageQualifiers:
        ShowPage(AlPageSeparation);
        break;
    case AlPageSeparation:
        ShowPage(AlPageLottery);
        // A result already in the list is kept when the user goes back and forth; Button2 is there
        // to draw again.
        if (lvLottery->topLevelItemCount() == 0)
            MakeLottery();
        break;
    case AlPageLottery:
        // A lottery that left its entries out is no made draw: the draw stays as it was.
        if (const QString refusal = FDrawMaker->SaveRefusal(); !refusal.isEmpty()) {
            MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
            break;
        }
        if (MessageDlg(QStringLiteral("You will now save the draw.\r\nAre you sure you want to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
            SaveDraws();
        break;
    default:
        break;
    }
}

// From the qualifiers and second-stage pages Back leads to the event page, where Next runs
// PrepareStage anew. From the result it returns to the page that led there, which RunSecondStage
// tells.
void TfrmAutoLoot::btnBackClick()
{
    switch (ActivePage()) {
    case AlPageSecondStage:
    case AlPageQualifiers:
        ShowPage(AlPageEvent);
        break;
    case AlPageSeparation:
        ShowPage(ShowQualifiers ? AlPageQualifiers : AlPageEvent);
        break;
    case AlPageLottery:
        ShowPage(RunSecondStage ? AlPageSecondStage : AlPageSeparation);
        break;
    default:
        break;
    }
}

// Calls MakeLottery directly, past the test for an empty list, so a new result replaces the one
// shown.
void TfrmAutoLoot::Button2Click()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to re-make this draw?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) == mrYes)
        MakeLottery();
}

void TfrmAutoLoot::AddQualifierLuckyLoserLinks()
{
    // The Q/LL places belong to the main draw the dialog was opened with.
    if (Organization() != QualifierLinksOrganization || !Draw || !Draw->FStage ||
        Draw->FStage->FStageType != stMainDraw || !::Tournament)
        return;
    // The links go into the maker's own list, so this has to run after MakeLottery has cleared it.
    TakeQualifierLuckyLoserLinks(Draw, edtQLL->value(), *FDrawMaker->LinkList);
}

// Hands the choices to the maker, runs the lottery, logs it and shows the places. Nothing is
// written to the draws here; the result waits in the maker for SaveDraws.
void TfrmAutoLoot::MakeLottery()
{
    TStage* stage = SelectedStage();
    if (!stage || !Event)
        return;
    TDrawMaker& maker = *FDrawMaker;
    maker.Stage = stage;
    // The maker is reused, so links from the last run would otherwise take part again.
    maker.LinkList->Clear();
    if (RunSecondStage) {
        TStageList stages;
        for (TStage* s : *Event->FStages)
            stages.Add(s);
        const int index = stages.IndexOf(stage);
        // The stage before this one in play is taken from the next place in the event's list: for
        // stage 0 of two it is stage 1. The last stage has none, and then no entries are
        // collected.
        TStage* previous = index >= 0 && index + 1 < stages.Count() ? stages.GetStage(index + 1) : nullptr;
        maker.SecondStageEntries->Clear();
        if (previous)
            for (const TStageEntry* stageEntry : *previous->FStageEntryList) {
                TEntry* entry = stageEntry->FEntry;
                // An entry goes in once, even if the previous stage lists it again.
                if (!entry || maker.SecondStageEntries->Contains(entry))
                    continue;
                for (const TMatch* row : *entry->FMatches)
                    if (row->FDraw && row->FDraw->FStage == previous && row->FEntryStats &&
                        (row->FEntryStats->Ranking() == 1 || row->FEntryStats->Ranking() == 2)) {
                        maker.SecondStageEntries->Add(entry);
                        break;
                    }
            }
        // The page for these choices was skipped, so fixed values replace whatever an earlier
        // standard lottery left in the maker.
        maker.SeparateOddCouples = false;
        maker.SeparateQualifiers = false;
        maker.SeparateDoublesPartners = false;
        maker.SeparateTopX = 2;
        maker.SeparationType = SepPreviousGroups;
        maker.PreviousStage = previous;
        maker.SeparationType2 = cbSeparation2->currentIndex() >= 0 ? cbSeparation2->currentData().toInt() : SepNone;
        maker.SeparationOptimization = OptimizationOptimal;
    } else {
        // Only ticked links join the lottery; the pointer was stored in the row by FillLinks.
        for (int i = 0; i < lvLink->topLevelItemCount(); ++i)
            if (lvLink->topLevelItem(i)->checkState(0) == Qt::Checked)
                maker.LinkList->Add(ItemObject<TLink>(lvLink->topLevelItem(i)));
        if (stage->FDrawList->Count() > 0)
            AddQualifierLuckyLoserLinks();
        maker.SeparationType = SeparationSetting();
        maker.SeparationType2 = SepNone;
        // Resets what a second-stage run may have set, since the maker keeps its fields between
        // runs.
        maker.PreviousStage = nullptr;
        maker.SeparateOddCouples = chkSeparateOddCouples->isChecked();
        maker.SeparateQualifiers = chkSeparateQualifiers->isChecked();
        maker.SeparateDoublesPartners = chkSeparateDoublesPartners->isChecked();
        maker.SeparateTopX = cbTopX->currentIndex() >= 0 ? cbTopX->currentData().toInt() : 0;
        maker.SeparateTopXType = cbTopXType->currentIndex() >= 0 ? cbTopXType->currentData().toInt() : -1;
        maker.SeparationOptimization =
            rgFirstRoundSeparation->isChecked() ? OptimizationFirstRound : OptimizationOptimal;
        maker.UseSeedGroups = chkSeedGroups->isChecked();
    }
    maker.Consolation = chkConsolation->isChecked();
    SetScreenCursor(Qt::WaitCursor);
    // The disabled window keeps clicks from starting a second lottery on the same maker.
    setEnabled(false);
    try {
        maker.Execute();
    } catch (...) {
        // Without this an exception would leave the window disabled and the wait cursor on; it is
        // passed on after both are restored.
        setEnabled(true);
        SetScreenCursor(Qt::ArrowCursor);
        throw;
    }
    setEnabled(true);
    SetScreenCursor(Qt::ArrowCursor);

    // Each lottery made here is logged, re-made ones included. The entry is written after Execute,
    // so a run that throws leaves none.
    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Makedraw button pressed"));
    log.Add(QStringLiteral("Event:") + Event->FullName());
    log.Add(QStringLiteral("Stage:") + stage->FName);
    SaveTournamentLog(LogCategoryDraw, LogActionMakeDraw, Event->ID());

    maker.LotteryDrawOrder.SortDrawName();
    const TDraw* first = stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(0) : nullptr;
    lvLottery->SetImages(Images);
    // The first draw decides the layout for the stage; without draws this is false.
    lvLottery->SetElimination(first && first->IsElimination());
    lvLottery->ShowPlaces(maker.LotteryDrawOrder, stage, TLotteryResultList::rnSequence);
}

// Replaces the old contents of the stage's draws with the lottery held by the maker, stores the
// settings and closes the wizard.
void TfrmAutoLoot::SaveDraws()
{
    TStage* stage = SelectedStage();
    TTournament* t = ::Tournament;
    if (!stage || !t)
        return;
    FSaving = true;
    ShowPage(AlPageSaving);
    // The save below blocks the event loop, so pending events are handled first to let the saving
    // page be painted.
    QApplication::processEvents();
    // Organisation 31 makes the consolation of a stage by a lottery of its own: the other half stays.
    const bool split = !chkConsolation->isHidden();
    const bool consolation = chkConsolation->isChecked();
    RunInPlanningBatch(t, [&] {
        for (TDraw* draw : *stage->FDrawList)
            for (TMatch* row : *draw->FMatches) {
                // A row without entry, link or winner has nothing to clear.
                if (!row->FEntry && !row->FLink && row->FWinner == wnNone)
                    continue;
                // split rests on isHidden because isVisible would be false for a box on a page not
                // shown now. With the box ticked, a row below ConsolationPlanning gives false !=
                // true and is skipped; unticked, the rows from ConsolationPlanning upwards are
                // skipped.
                if (split && (row->FPlanning >= ConsolationPlanning) != consolation)
                    continue;
                row->ClearScore();
            }
        // Runs after the clearing, in the same batch; the other way round the new places would be
        // wiped.
        FDrawMaker->SaveLottery();
    });
    FSaving = false;
    UpdateButtons();
    // Stored once the draws are written, so the next wizard opens with the choices that led to a
    // saved draw.
    WriteSettings();
    accept();
}

// Finds the place of the member in the last lottery, as either player of an entry, and gives
// FPlanning modulo 1000: 3017 becomes 17. The result is 0 when the member has no place with a
// match.
int TfrmAutoLoot::TestMemberLine(const QString& memberID) const
{
    for (const TMatchPlaceHolder* place : FDrawMaker->LotteryFillOrder) {
        const TEntryPlaceHolder* holder = place->FEntryPlaceHolder;
        const TEntry* entry = holder ? holder->FEntry : nullptr;
        if (!entry || !place->FMatch)
            continue;
        if ((entry->FPlayer1 && entry->FPlayer1->FMemberID == memberID) ||
            (entry->FPlayer2 && entry->FPlayer2->FMemberID == memberID))
            return place->FMatch->FPlanning % 1000;
    }
    return 0;
}

void TfrmAutoLoot::CountTestMemberLines(int lotteries)
{
    std::map<int, int> counts;
    for (int i = 0; i < lotteries; ++i) {
        FDrawMaker->Execute();
        ++counts[TestMemberLine(QLatin1String(TestMember1))];
        // Lets the window repaint between the lotteries of a long run.
        QApplication::processEvents();
    }
    QString text;
    for (int line = 1; line <= BWFCountedLines; ++line)
        if (const auto it = counts.find(line); it != counts.end())
            text += QStringLiteral("[%1:%2] ").arg(line).arg(it->second);
    lblBWF->setText(text);
}

QString TfrmAutoLoot::SaveDrawLog()
{
    return SaveDatedLog(QStringLiteral("Drawlog"), FDrawMaker->Log);
}

void TfrmAutoLoot::RunBWFSimulation()
{
    // Four steps are enough for the longest way to a result: second stage, qualifiers, separation,
    // lottery. On a shorter way the later steps go on to the questions before saving, and once the
    // saving page is active a further step does nothing.
    for (int i = 0; i < 4; ++i)
        btnNextClick();
    const QString tournament = ::Tournament && ::Tournament->TournamentInformation
                                   ? ::Tournament->TournamentInformation->FTournamentName
                                   : QString();
    // The columns are the tournament name, the line of TestMember2 and the line of TestMember1,
    // with 0 for a member not drawn.
    AppendSimulationRow(QLatin1String(SimulationFileName),
                        {CsvField(tournament), QString::number(TestMemberLine(QLatin1String(TestMember2))),
                         QString::number(TestMemberLine(QLatin1String(TestMember1)))});
}

void TfrmAutoLoot::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // All three modifiers have to be held; the mask allows others beside them, such as the keypad
    // flag.
    if ((event->modifiers() & developer) == developer) {
        if (event->key() == Qt::Key_S) {
            SaveDrawLog();
            return;
        }
        if (event->key() == Qt::Key_F5) {
            btnBWFdraw->setVisible(true);
            lblBWF->setVisible(true);
            return;
        }
    }
    // Any other key goes to the base class, so the usual keys of the wizard keep working.
    TWizardForm::keyPressEvent(event);
}
