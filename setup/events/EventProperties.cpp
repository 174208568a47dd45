#include "setup/events/EventProperties.h"

#include "controls/AvailabilityGrid.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "setup/SetupAmounts.h"
#include "setup/events/GradingVocabularies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int kWheelchairEdition = 7;
constexpr int kPicturePrevious = 112;
constexpr int kPictureNext = 113;

QVariant PointerData(void* p)
{
    return QVariant::fromValue(p);
}

int Organization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

bool IsJudo()
{
    return ::Tournament && ::Tournament->FSport == spJudo;
}

// The organisations that lock the identity fields of an event that came with an information record.
bool LocksDownloadedEvents(int organization)
{
    return organization == 1 || organization == 17 || organization == 104;
}

// The organisations whose users may not offer events for any gender.
bool RefusesAnyGender(int organization)
{
    for (int o : {28, 31, 39, 41, 57, 59, 85})
        if (o == organization)
            return true;
    return false;
}

// Editions that show an event's gradings, and those that store them: the wheelchair edition shows them
// only.
bool LoadsGradings(int edition)
{
    return !IsFederationEdition(edition) || edition == kWheelchairEdition;
}
bool StoresGradings(int edition)
{
    return !IsFederationEdition(edition);
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    return spin;
}

QLabel* AddRow(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* field, const char* labelName)
{
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

QDateEdit* NewDate(QWidget* parent, const char* name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setCalendarPopup(true);
    return date;
}

QLineEdit* NewTime(QWidget* parent, const char* name)
{
    auto* time = new QLineEdit(QStringLiteral("00:00"), parent);
    time->setObjectName(QLatin1String(name));
    time->setMaximumWidth(60);
    return time;
}

TDateTime ReadTimeOfDay(const QString& text)
{
    QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
    return time.isValid() ? QTimeToDateTime(time) : 0.0;
}

} // namespace

TfrmEventProperties::TfrmEventProperties(QWidget* parent, TImageList* images)
    : TSetupForm(parent, QStringLiteral("Event Properties")), FImages(images)
{
    setObjectName(QStringLiteral("frmEventProperties"));
    SetHelpContext(this, 11020);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    FLayout->insertWidget(0, PageControl1, 1);
    PageControl1->addTab(TabSheet1 = BuildGeneralPage(), QStringLiteral("General"));
    PageControl1->addTab(TabDraws = BuildDrawsPage(), QStringLiteral("Draws"));
    PageControl1->addTab(TabStages = BuildStagesPage(), QStringLiteral("Stages"));
    PageControl1->addTab(TabGrading = BuildGradingPage(), QStringLiteral("Grading"));
    PageControl1->addTab(tabAvailability = BuildAvailabilityPage(), QStringLiteral("Availability"));
    PageControl1->addTab(TabPrizeMoney = BuildPrizeMoneyPage(), QStringLiteral("Prize Money"));
    PageControl1->addTab(tabDates = BuildDatesPage(), QStringLiteral("Dates"));

    AddFooter(true);
    btnPrevious = new QPushButton(this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    if (auto* footer = qobject_cast<QHBoxLayout*>(FLayout->itemAt(FLayout->count() - 1)->layout())) {
        footer->insertWidget(0, btnPrevious);
        footer->insertWidget(1, btnNext);
    }
    for (QPushButton* b : {btnPrevious, btnNext})
        b->setAutoDefault(false);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmEventProperties::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEventProperties::btnNextClick);
    btnPrevious->setToolTip(QStringLiteral("Previous"));
    btnNext->setToolTip(QStringLiteral("Next"));
    // Without the main window's pictures the buttons show the style's arrows.
    const QIcon up = FImages ? QIcon(FImages->Picture(kPicturePrevious)) : style()->standardIcon(QStyle::SP_ArrowUp);
    const QIcon down = FImages ? QIcon(FImages->Picture(kPictureNext)) : style()->standardIcon(QStyle::SP_ArrowDown);
    btnPrevious->setIcon(up);
    btnNext->setIcon(down);
    btnStageUp->setIcon(up);
    btnStageDown->setIcon(down);
    scPrevious = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    scPrevious->setObjectName(QStringLiteral("scPrevious"));
    connect(scPrevious, &QShortcut::activated, this, &TfrmEventProperties::btnPreviousClick);
    scNext = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    scNext->setObjectName(QStringLiteral("scNext"));
    connect(scNext, &QShortcut::activated, this, &TfrmEventProperties::btnNextClick);
    scUnlock = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E), this);
    scUnlock->setObjectName(QStringLiteral("scUnlock"));
    connect(scUnlock, &QShortcut::activated, this, &TfrmEventProperties::ToggleLockedControls);

    AvailabilityGrid->SetTournament(::Tournament);
    AvailabilityGrid->SetRightClickSelect(false);
    FillLists();

    const int organization = Organization();
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    for (QWidget* w : std::initializer_list<QWidget*>{lblParaClass, cbParaClass})
        w->setVisible(UseParaClasses);
    SetPageVisible(TabPrizeMoney, organization == 31);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMinWeight, edtMinWeight, lblMaxWeight, edtMaxWeight})
        w->setVisible(IsJudo());
    if (federation) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblLevel, cbLevel, lblMinAge, edtMinAge, lblMaxAge, edtMaxAge,
                                                          lblFee, edtFee})
            w->setVisible(false);
        lblSeparateSeeding->setText(QStringLiteral("Qual. Event:"));
        for (QWidget* w : std::initializer_list<QWidget*>{edtName, cbGender, cbType})
            w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblMaxEntries, edtMaxEntries, chkReserveList})
        w->setVisible(UseOnlineEntryLimits);
    SetPageVisible(tabAvailability, !federation);
    SetPageVisible(TabDraws, federation);

    for (QWidget* w : std::initializer_list<QWidget*>{lblPoints1, edtPoints1, lblPoints2, edtPoints2, lblEntryStartDate,
                                                      dtpEntryStartDate, edtEntryStartTime, lblEntryEndDate,
                                                      dtpEntryEndDate, edtEntryEndTime, lblWithdrawalDate,
                                                      dtpWithdrawalDate, edtWithdrawalTime, lblLTAEntryRestrictions,
                                                      cbLTAEntryRestrictions})
        w->setVisible(false);
    SetPageVisible(tabDates, organization == 99);
    InitGradings();

    SetBlockEdit(false);
    // Only an open tournament file carries the link.
    if (DM && DM->ADOConnection1.Connected() && HasLTASiebelID()) {
        SetBlockEdit(true);
        MessageDlg(QStringLiteral("This tournament has been created by connecting to the LTA database.\r\nThis "
                                  "enables you to use online entry and payment and upload your results "
                                  "automatically for ratings and rankings.\r\nClick ok to edit the Event Fee, "
                                  "Scoring Format and Event Availability.\r\nIf you need to add additional events "
                                  "to your league please contact your local County office."),
                   TMsgDlgType::mtInformation, mbOK);
    }
    PageControl1->setCurrentIndex(0);
    resize(560, 460);
}

TfrmEventProperties::~TfrmEventProperties() = default;

QWidget* TfrmEventProperties::BuildGeneralPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    edtName = new QLineEdit(page);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblName = AddRow(grid, page, QStringLiteral("Name:"), edtName, "lblName");
    cbType = new QComboBox(page);
    cbType->setObjectName(QStringLiteral("cbType"));
    lblType = AddRow(grid, page, QStringLiteral("Type:"), cbType, "lblType");
    cbGender = new QComboBox(page);
    cbGender->setObjectName(QStringLiteral("cbGender"));
    lblGender = AddRow(grid, page, QStringLiteral("Gender:"), cbGender, "lblGender");
    cbLevel = new QComboBox(page);
    cbLevel->setObjectName(QStringLiteral("cbLevel"));
    lblLevel = AddRow(grid, page, SportLevelCaption(QStringLiteral("Level")) + QLatin1Char(':'), cbLevel, "lblLevel");
    edtMinAge = NewSpin(page, "edtMinAge", 100);
    lblMinAge = AddRow(grid, page, QStringLiteral("Min. Age:"), edtMinAge, "lblMinAge");
    edtMaxAge = NewSpin(page, "edtMaxAge", 100);
    lblMaxAge = AddRow(grid, page, QStringLiteral("Max. Age:"), edtMaxAge, "lblMaxAge");
    edtFee = new QLineEdit(page);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    lblFee = AddRow(grid, page, QStringLiteral("Fee:"), edtFee, "lblFee");
    chkSeparateSeeding = new QCheckBox(page);
    chkSeparateSeeding->setObjectName(QStringLiteral("chkSeparateSeeding"));
    lblSeparateSeeding = AddRow(grid, page, QStringLiteral("Sep. Seeding:"), chkSeparateSeeding, "lblSeparateSeeding");
    edtMinWeight = NewSpin(page, "edtMinWeight", 200);
    lblMinWeight = AddRow(grid, page, QStringLiteral("Min. Weight:"), edtMinWeight, "lblMinWeight");
    edtMaxWeight = NewSpin(page, "edtMaxWeight", 200);
    lblMaxWeight = AddRow(grid, page, QStringLiteral("Max. Weight:"), edtMaxWeight, "lblMaxWeight");
    auto* entries = new QWidget(page);
    auto* entriesRow = new QHBoxLayout(entries);
    entriesRow->setContentsMargins(0, 0, 0, 0);
    edtMaxEntries = NewSpin(entries, "edtMaxEntries", 999);
    chkReserveList = new QCheckBox(QStringLiteral("Reserve list"), entries);
    chkReserveList->setObjectName(QStringLiteral("chkReserveList"));
    entriesRow->addWidget(edtMaxEntries);
    entriesRow->addWidget(chkReserveList);
    entriesRow->addStretch();
    lblMaxEntries = AddRow(grid, page, QStringLiteral("Max Entries:"), entries, "lblMaxEntries");
    lblMaxEntries->setBuddy(edtMaxEntries);
    cbParaClass = new QComboBox(page);
    cbParaClass->setObjectName(QStringLiteral("cbParaClass"));
    lblParaClass = AddRow(grid, page, QStringLiteral("Para Class:"), cbParaClass, "lblParaClass");
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* TfrmEventProperties::BuildGradingPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabGrading"));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    cbGrading = new QComboBox(page);
    cbGrading->setObjectName(QStringLiteral("cbGrading"));
    lblGrading = AddRow(grid, page, QStringLiteral("Grading:"), cbGrading, "lblGrading");
    cbSubGrading = new QComboBox(page);
    cbSubGrading->setObjectName(QStringLiteral("cbSubGrading"));
    lblSubGrading = AddRow(grid, page, QStringLiteral("Grading:"), cbSubGrading, "lblSubGrading");
    cbSubGrading2 = new QComboBox(page);
    cbSubGrading2->setObjectName(QStringLiteral("cbSubGrading2"));
    lblSubGrading2 = AddRow(grid, page, QStringLiteral("Grading:"), cbSubGrading2, "lblSubGrading2");
    edtPoints1 = new QLineEdit(page);
    edtPoints1->setObjectName(QStringLiteral("edtPoints1"));
    lblPoints1 = AddRow(grid, page, QStringLiteral("Nat. Points:"), edtPoints1, "lblPoints1");
    edtPoints2 = new QLineEdit(page);
    edtPoints2->setObjectName(QStringLiteral("edtPoints2"));
    lblPoints2 = AddRow(grid, page, QStringLiteral("Prov. Points:"), edtPoints2, "lblPoints2");
    grid->setRowStretch(grid->rowCount(), 1);
    connect(cbGrading, &QComboBox::activated, this, &TfrmEventProperties::cbGradingSelect);
    connect(cbSubGrading, &QComboBox::activated, this, &TfrmEventProperties::cbSubGradingSelect);
    return page;
}

QWidget* TfrmEventProperties::BuildDatesPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabDates"));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(2, 1);
    chkStartDate = new QCheckBox(QStringLiteral("Use start date"), page);
    chkStartDate->setObjectName(QStringLiteral("chkStartDate"));
    dtpStartDate = NewDate(page, "dtpStartDate");
    grid->addWidget(chkStartDate, 0, 0);
    grid->addWidget(dtpStartDate, 0, 1);
    chkEndDate = new QCheckBox(QStringLiteral("Use end date"), page);
    chkEndDate->setObjectName(QStringLiteral("chkEndDate"));
    dtpEndDate = NewDate(page, "dtpEndDate");
    grid->addWidget(chkEndDate, 1, 0);
    grid->addWidget(dtpEndDate, 1, 1);
    struct Row {
        QLabel*& Label;
        const char* LabelName;
        QString Caption;
        QDateEdit*& Date;
        const char* DateName;
        QLineEdit*& Time;
        const char* TimeName;
    };
    Row rows[] = {
        {lblEntryStartDate, "lblEntryStartDate", QStringLiteral("Entry Start:"), dtpEntryStartDate,
         "dtpEntryStartDate", edtEntryStartTime, "edtEntryStartTime"},
        {lblEntryEndDate, "lblEntryEndDate", QStringLiteral("Final Entry:"), dtpEntryEndDate, "dtpEntryEndDate",
         edtEntryEndTime, "edtEntryEndTime"},
        {lblWithdrawalDate, "lblWithdrawalDate", QStringLiteral("Withdrawal:"), dtpWithdrawalDate,
         "dtpWithdrawalDate", edtWithdrawalTime, "edtWithdrawalTime"},
    };
    int r = 2;
    for (Row& row : rows) {
        row.Label = new QLabel(row.Caption, page);
        row.Label->setObjectName(QLatin1String(row.LabelName));
        row.Date = NewDate(page, row.DateName);
        row.Time = NewTime(page, row.TimeName);
        grid->addWidget(row.Label, r, 0);
        grid->addWidget(row.Date, r, 1);
        grid->addWidget(row.Time, r, 2, Qt::AlignLeft);
        ++r;
    }
    cbLTAEntryRestrictions = new QComboBox(page);
    cbLTAEntryRestrictions->setObjectName(QStringLiteral("cbLTAEntryRestrictions"));
    lblLTAEntryRestrictions = new QLabel(QStringLiteral("Entry Restrictions"), page);
    lblLTAEntryRestrictions->setObjectName(QStringLiteral("lblLTAEntryRestrictions"));
    grid->addWidget(lblLTAEntryRestrictions, r, 0);
    grid->addWidget(cbLTAEntryRestrictions, r, 1);
    grid->setRowStretch(r + 1, 1);
    connect(chkStartDate, &QCheckBox::clicked, this, &TfrmEventProperties::chkStartDateClick);
    connect(chkEndDate, &QCheckBox::clicked, this, &TfrmEventProperties::chkEndDateClick);
    return page;
}

void TfrmEventProperties::SetPageVisible(QWidget* page, bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(page), visible);
}

void TfrmEventProperties::FillLists()
{
    cbType->addItem(GameTypeName(gtSingles), int(gtSingles));
    if (!IsJudo())
        cbType->addItem(GameTypeName(gtDoubles), int(gtDoubles));
    for (int gender = 1; gender <= 5; ++gender)
        cbGender->addItem(GenderName(gender), gender);
    const bool wheelchair = Edition() == kWheelchairEdition;
    if (wheelchair || !RefusesAnyGender(Organization()))
        cbGender->addItem(GenderName(gdAnyGender), int(gdAnyGender));
    if (wheelchair || Organization() == 72)
        cbGender->addItem(GenderName(gdQuad), int(gdQuad));
    const QString restrictions[] = {QStringLiteral("None"), QStringLiteral("Staged"), QStringLiteral("Weeklong"),
                                    QStringLiteral("County")};
    for (int i = 0; i < 4; ++i)
        cbLTAEntryRestrictions->addItem(restrictions[i], i);

    cbLevel->addItem(QStringLiteral("<None>"), PointerData(nullptr));
    cbParaClass->addItem(QStringLiteral("<None>"), PointerData(nullptr));
    if (::Tournament) {
        for (TPlayerLevel* level : *::Tournament->PlayerLevels)
            if (level->FLevelType == 1 || level->FLevelType == 2)
                cbLevel->addItem(level->FName, PointerData(level));
        for (TParaClass* paraClass : *::Tournament->ParaClasses)
            cbParaClass->addItem(paraClass->FName, PointerData(paraClass));
    }
    cbLevel->setCurrentIndex(0);
    cbParaClass->setCurrentIndex(0);
}

// --- gradings

void TfrmEventProperties::InitGradings()
{
    SetPageVisible(TabGrading, false);
    for (QWidget* w : std::initializer_list<QWidget*>{cbGrading, cbSubGrading, cbSubGrading2, lblGrading, lblSubGrading,
                                                      lblSubGrading2}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    for (QLabel* l : {lblGrading, lblSubGrading, lblSubGrading2})
        l->setText(QStringLiteral("Grading:"));

    EventGradings.Clear();
    EventSubGradings.Clear();
    EventSubGrading2s.Clear();
    const QString none = QStringLiteral("<None>");
    EventGradings.AddGrading(0, none);
    EventSubGradings.AddSubGrading(0, 0, none);
    EventSubGrading2s.AddSubGrading2(0, 0, 0, none);

    const int organization = Organization();
    if (const TGradingVocabulary* vocabulary = FindGradingVocabulary(organization)) {
        SetPageVisible(TabGrading, true);
        const struct {
            const TGradingBoxLook& Look;
            QComboBox* Box;
            QLabel* Label;
        } boxes[] = {{vocabulary->Grading, cbGrading, lblGrading},
                     {vocabulary->SubGrading, cbSubGrading, lblSubGrading},
                     {vocabulary->SubGrading2, cbSubGrading2, lblSubGrading2}};
        for (const auto& b : boxes) {
            for (QWidget* w : std::initializer_list<QWidget*>{b.Box, b.Label}) {
                w->setVisible(b.Look.Shown);
                w->setEnabled(b.Look.Shown && b.Look.Enabled);
            }
            if (b.Look.Label)
                b.Label->setText(QString::fromUtf8(b.Look.Label));
        }
        for (const TGradingRow& row : vocabulary->Gradings)
            EventGradings.AddGrading(row.ID, QString::fromUtf8(row.Name));
        for (const TSubGradingRow& row : vocabulary->SubGradings)
            EventSubGradings.AddSubGrading(row.ID, row.GradingID, QString::fromUtf8(row.Name));
        for (const TSubGrading2Row& row : vocabulary->SubGrading2s)
            EventSubGrading2s.AddSubGrading2(row.ID, row.GradingID, row.SubGradingID, QString::fromUtf8(row.Name));
    }
    if (organization == 104 && ::Tournament) {
        bool clubChampionship = false;
        for (const TTournamentInformation* info : *::Tournament->TournamentInformations)
            if (info->FTournamentInformationType == 5 && info->FCategory == 6)
                clubChampionship = true;
        if (clubChampionship) {
            EventGradings.Clear();
            for (const TGradingRow& row : ClubChampionshipGradings())
                EventGradings.AddGrading(row.ID, QString::fromUtf8(row.Name));
            cbGrading->setEnabled(true);
            lblGrading->setEnabled(true);
        }
    }
    if (organization == 72)
        for (QWidget* w : std::initializer_list<QWidget*>{lblPoints1, edtPoints1, lblPoints2, edtPoints2})
            w->setVisible(true);
    // The wheelchair edition shows an event's gradings but does not store them: they cannot be changed there.
    if (Edition() == kWheelchairEdition)
        for (QComboBox* box : {cbGrading, cbSubGrading, cbSubGrading2})
            box->setEnabled(false);
    FillGradingLists();
}

void TfrmEventProperties::FillGradingLists()
{
    cbGrading->clear();
    for (const auto& g : EventGradings)
        cbGrading->addItem(g->Name(), g->ID());
    cbGrading->setCurrentIndex(-1);
    cbSubGrading->clear();
    for (const auto& s : EventSubGradings)
        cbSubGrading->addItem(s->Name(), s->ID());
    cbSubGrading->setCurrentIndex(-1);
    cbSubGrading2->clear();
    for (const auto& s : EventSubGrading2s)
        cbSubGrading2->addItem(s->Name(), s->ID());
    cbSubGrading2->setCurrentIndex(-1);
}

void TfrmEventProperties::cbGradingSelect()
{
    const int index = cbGrading->currentIndex();
    if (index < 0)
        return;
    const int grading = EventGradings.Items(index)->ID();
    cbSubGrading->clear();
    for (const auto& s : EventSubGradings)
        if (s->GradingID() == 0 || s->GradingID() == grading)
            cbSubGrading->addItem(s->Name(), s->ID());
    cbSubGrading->setCurrentIndex(-1);
}

void TfrmEventProperties::cbSubGradingSelect()
{
    if (cbSubGrading->currentIndex() < 0)
        return;
    const int subGrading = cbSubGrading->currentData().toInt();
    cbSubGrading2->clear();
    for (const auto& s : EventSubGrading2s)
        if (s->SubGradingID() == 0 || s->SubGradingID() == subGrading)
            cbSubGrading2->addItem(s->Name(), s->ID());
    cbSubGrading2->setCurrentIndex(-1);
}

// --- locks

void TfrmEventProperties::SetBlockEdit(bool value)
{
    FBlockEdit = value;
    ApplyIdentityLocks(FEventLocked);
}

void TfrmEventProperties::ApplyIdentityLocks(bool eventLocked)
{
    FEventLocked = eventLocked;
    const bool locked = FBlockEdit || eventLocked;
    const bool federation = IsFederationEdition(Edition());
    edtName->setReadOnly(locked);
    for (QWidget* w : std::initializer_list<QWidget*>{edtName, cbGender, cbType})
        w->setEnabled(!locked && !federation);
    for (QWidget* w : std::initializer_list<QWidget*>{cbLevel, edtMinAge, edtMaxAge})
        w->setEnabled(!locked);
    // A downloaded event keeps its identity but may still be seeded separately.
    chkSeparateSeeding->setEnabled(!locked || eventLocked);
}

void TfrmEventProperties::ToggleLockedControls()
{
    const int organization = Organization();
    if (organization == 17) {
        tabDates->setEnabled(!tabDates->isEnabled());
        cbGrading->setEnabled(!cbGrading->isEnabled());
        edtMinAge->setEnabled(!edtMinAge->isEnabled());
        edtMaxAge->setEnabled(!edtMaxAge->isEnabled());
    } else if (organization == 31) {
        cbGrading->setEnabled(!cbGrading->isEnabled());
        cbSubGrading->setEnabled(!cbSubGrading->isEnabled());
    }
}

// --- loading

void TfrmEventProperties::SetEvent(TEvent* aEvent)
{
    Event = aEvent;
    if (!Event)
        return;
    CheckSum = Event->PropertiesLog();
    LoadStages();
    const int organization = Organization();
    // Every event is judged on its own: a lock of the previous one does not carry over.
    ApplyIdentityLocks(LocksDownloadedEvents(organization) && Event->FTournamentInformation);

    AvailabilityChanged = false;
    AvailabilityGrid->SetAvailabilityList(Event->FAvailability.get());

    edtName->setText(Event->FName);
    edtFee->setText(AmountToText(Event->FFee));
    SelectItemData(cbType, Event->FEventType);
    SelectItemData(cbGender, Event->FGender);
    SelectItemData(cbLevel, PointerData(Event->FMaxLevel));
    SelectItemData(cbParaClass, PointerData(Event->FParaClass));
    chkSeparateSeeding->setChecked(Event->FSeparateSeeding);
    edtMinAge->setValue(Event->FMinAge);
    edtMaxAge->setValue(Event->FMaxAge);
    edtMinWeight->setValue(Event->FMinWeight);
    edtMaxWeight->setValue(Event->FMaxWeight);
    if (organization == 72) {
        edtPoints1->setText(QString::number(qRound64(Event->FPoints1)));
        edtPoints2->setText(QString::number(qRound64(Event->FPoints2)));
    }
    if (UseOnlineEntryLimits) {
        edtMaxEntries->setValue(Event->FMaxOnlineEntries);
        chkReserveList->setChecked(Event->FMaxReserveEntries > 0);
    }

    if (LoadsGradings(Edition())) {
        SelectItemData(cbGrading, Event->FGrading);
        cbGradingSelect();
        SelectItemData(cbSubGrading, Event->FSubGrading);
        cbSubGradingSelect();
        SelectItemData(cbSubGrading2, Event->FSubGrading2);
    }

    const TTournamentDays* days = ::Tournament ? ::Tournament->TournamentDays.get() : nullptr;
    const bool hasDays = days && days->Count() > 0;
    const QDate firstDay = hasDays ? DateTimeToQDate(days->GetItem(0)->FDate) : DateTimeToQDate(Date());
    const QDate lastDay = hasDays ? DateTimeToQDate(days->GetItem(days->Count() - 1)->FDate) : DateTimeToQDate(Date());
    chkStartDate->setChecked(Event->FStartDate != 0);
    dtpStartDate->setDate(Event->FStartDate != 0 ? DateTimeToQDate(Event->FStartDate) : firstDay);
    chkEndDate->setChecked(Event->FEndDate != 0);
    dtpEndDate->setDate(Event->FEndDate != 0 ? DateTimeToQDate(Event->FEndDate) : lastDay);
    chkStartDateClick();
    chkEndDateClick();
    if (organization == 17) {
        SetPageVisible(tabDates, true);
        tabDates->setEnabled(false);
        chkStartDate->setVisible(false);
        chkEndDate->setVisible(false);
        dtpStartDate->setEnabled(true);
        dtpEndDate->setEnabled(true);
        const struct {
            TDateTime Value;
            QDateEdit* Date;
            QLineEdit* Time;
            QLabel* Label;
        } rows[] = {{Event->FEntryStartDate, dtpEntryStartDate, edtEntryStartTime, lblEntryStartDate},
                    {Event->FEntryEndDate, dtpEntryEndDate, edtEntryEndTime, lblEntryEndDate},
                    {Event->FWithdrawalDate, dtpWithdrawalDate, edtWithdrawalTime, lblWithdrawalDate}};
        for (const auto& row : rows) {
            for (QWidget* w : std::initializer_list<QWidget*>{row.Date, row.Time, row.Label})
                w->setVisible(true);
            row.Time->setText(QStringLiteral("00:00"));
            if (row.Value != 0) {
                row.Date->setDate(DateTimeToQDate(row.Value));
                row.Time->setText(DateTimeToQTime(row.Value).toString(QStringLiteral("hh:mm")));
            }
        }
        lblLTAEntryRestrictions->setVisible(true);
        cbLTAEntryRestrictions->setVisible(true);
        SelectItemData(cbLTAEntryRestrictions, Event->FLTAEntryRestrictions);
    }
    LoadDrawSettings();
    LoadPrizeMoney();
}

void TfrmEventProperties::chkStartDateClick()
{
    dtpStartDate->setEnabled(chkStartDate->isChecked());
    const TTournamentDays* days = ::Tournament ? ::Tournament->TournamentDays.get() : nullptr;
    if (chkStartDate->isChecked() && Event && Event->FStartDate == 0 && days && days->Count() > 0)
        dtpStartDate->setDate(DateTimeToQDate(days->GetItem(0)->FDate));
}

void TfrmEventProperties::chkEndDateClick()
{
    dtpEndDate->setEnabled(chkEndDate->isChecked());
    const TTournamentDays* days = ::Tournament ? ::Tournament->TournamentDays.get() : nullptr;
    if (chkEndDate->isChecked() && Event && Event->FEndDate == 0 && days && days->Count() > 0)
        dtpEndDate->setDate(DateTimeToQDate(days->GetItem(days->Count() - 1)->FDate));
}

// --- storing

bool TfrmEventProperties::ApplyChanges()
{
    if (!Event)
        return false;
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("Please enter an event name"), edtName);
        return false;
    }
    // The fee is read now but stored with the other fields, so that a later refusal leaves the event as it was.
    Currency fee;
    if (!LocaleTextToAmount(edtFee->text(), fee) || fee.Raw() < 0) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("Invalid amount entered"), edtFee);
        return false;
    }
    if (edtMaxAge->value() > 0 && edtMaxAge->value() < edtMinAge->value()) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowFieldError(QStringLiteral("The minimum age must be lower as the maximum age."), edtMaxAge);
        return false;
    }
    const int organization = Organization();
    const bool gradingMissing = organization == 72 && cbGrading->currentIndex() <= 0;
    const bool subGradingAlone = !cbGrading->isHidden() && !cbSubGrading->isHidden() &&
                                 cbSubGrading->currentIndex() > 0 && cbGrading->currentIndex() <= 0;
    if (gradingMissing || subGradingAlone) {
        PageControl1->setCurrentWidget(TabGrading);
        ShowFieldError(QStringLiteral("Please set a grading for this event."), cbGrading);
        return false;
    }
    // The federation editions confirm and store their draw sizes before anything else is stored: a refused
    // change leaves the whole event as it was.
    if (!StoreDrawSettings())
        return false;

    Event->FName = name;
    Event->FFee = fee;
    // A stored value the lists do not offer shows no selection and is kept.
    if (cbGender->currentIndex() >= 0)
        Event->FGender = cbGender->currentData().toInt();
    if (cbType->currentIndex() >= 0)
        Event->FEventType = cbType->currentData().toInt();
    if (cbLevel->currentIndex() >= 0)
        Event->FMaxLevel = static_cast<TPlayerLevel*>(cbLevel->currentData().value<void*>());
    if (cbParaClass->currentIndex() >= 0)
        Event->FParaClass = static_cast<TParaClass*>(cbParaClass->currentData().value<void*>());
    Event->SetSeparateSeeding(chkSeparateSeeding->isChecked());
    Event->FMinAge = edtMinAge->value();
    Event->FMaxAge = edtMaxAge->value();
    Event->FMinWeight = edtMinWeight->value();
    Event->FMaxWeight = edtMaxWeight->value();

    if (organization == 17) {
        Event->FStartDate = QDateToDateTime(dtpStartDate->date());
        Event->FEndDate = QDateToDateTime(dtpEndDate->date());
        Event->FEntryStartDate = QDateToDateTime(dtpEntryStartDate->date()) + ReadTimeOfDay(edtEntryStartTime->text());
        Event->FEntryEndDate = QDateToDateTime(dtpEntryEndDate->date()) + ReadTimeOfDay(edtEntryEndTime->text());
        Event->FWithdrawalDate = QDateToDateTime(dtpWithdrawalDate->date()) + ReadTimeOfDay(edtWithdrawalTime->text());
        Event->FLTAEntryRestrictions =
            cbLTAEntryRestrictions->currentIndex() >= 0 ? cbLTAEntryRestrictions->currentData().toInt() : 0;
    } else {
        Event->FStartDate = chkStartDate->isChecked() ? QDateToDateTime(dtpStartDate->date()) : 0.0;
        Event->FEndDate = chkEndDate->isChecked() ? QDateToDateTime(dtpEndDate->date()) : 0.0;
    }
    if (UseOnlineEntryLimits) {
        Event->FMaxOnlineEntries = edtMaxEntries->value();
        Event->FMaxReserveEntries = chkReserveList->isChecked() ? 9999 : 0;
    }
    if (StoresGradings(Edition())) {
        if (cbGrading->currentIndex() >= 0)
            Event->FGrading = cbGrading->currentData().toInt();
        if (cbSubGrading->currentIndex() >= 0)
            Event->FSubGrading = cbSubGrading->currentData().toInt();
        if (cbSubGrading2->currentIndex() >= 0)
            Event->FSubGrading2 = cbSubGrading2->currentData().toInt();
    }
    if (organization == 72) {
        Event->FPoints1 = edtPoints1->text().trimmed().toInt();
        Event->FPoints2 = edtPoints2->text().trimmed().toInt();
    }

    Event->Save();
    const QString properties = Event->PropertiesLog();
    if (properties != CheckSum) {
        TTournamentLog& log = TheTournamentLog();
        log.Add(QStringLiteral("EDIT Event"));
        log.Add(QStringLiteral("ID:") + QString::number(Event->ID()));
        log.Add(QStringLiteral("Name:") + Event->FName);
        log.Add(QStringLiteral("ForeignID:") + Event->FForeignID);
        log.Add(QStringLiteral("Properties:") + properties);
        log.Add(QStringLiteral("Prev Properties:") + CheckSum);
        SaveTournamentLog(9, 20, 0);
    }
    if (AvailabilityChanged)
        SaveAvailability();
    return true;
}
