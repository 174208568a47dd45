/*
 * Estimates how many matches each event will need and then creates the draws, using one group of
 * settings per band of event size. TfrmCalculation loads the bands from the configuration, picks a
 * band by an event's number of complete teams, and lets the event calculate its matches from it.
 * TfrmEventCalculationProperties edits one band in place; on return the wizard stores that band
 * and recounts. Creating walks the ticked events and passes the same band settings to MakeDraws.
 * FUpdating and FChecking keep the handlers from reacting to changes that the code itself makes.
 */
#include "draws/ui/Calculation.h"

#include "controls/CourtUsage.h"
#include "database/Datamod.h"
#include "draws/DrawWizard.h"
#include "draws/ui/DrawDialogParts.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace draw_dialogs;

namespace {

constexpr const char* CalculationPicture = "wizard\\makedrawwizard.bmp";
// These indices follow the order of the AddPage calls in the TfrmCalculation constructor, so
// moving a page there means changing them here.
constexpr int PageSettings = 0;
constexpr int PageEvents = 1;
constexpr int PageCreating = 2;
// Must agree with the place of "Elimination" in QualificationTexts, because the combo box stores
// that index as its value.
constexpr int QualificationElimination = 1;

// The position in each of these tables is the stored value, so a new text must go where its value
// points. The blank first entry gives type 0 an empty text.
const char* const MainDrawTypeTexts[] = {
    "", "Elimination", "Round Robin", "Monrad", "Round Robin - Home and Away", "Compass"};
const char* const ConsolationTexts[] = {"<None>",       "First Round", "First Match",
                                        "Full Feed-In", "Custom",      "Triple Plate"};
const char* const QualificationTexts[] = {"<None>", "Elimination", "Round Robin"};

// The array size is deduced from the argument, so the check follows the table. A negative or too
// large value gives an empty string: QualificationTexts has three entries, so 2 gives "Round
// Robin" and 3 gives nothing.
template <size_t N> QString TextOf(const char* const (&texts)[N], int value)
{
    return value >= 0 && size_t(value) < N ? QLatin1String(texts[value]) : QString();
}

// Returns a pointer into the configuration, so the same function serves for reading and for
// writing. The order matches the limits in BandOf, and the band must be 0 to 7 because it is not
// checked here.
QString* BandOption(int band)
{
    TConfiguration& c = Configuration();
    QString* options[] = {&c.Event4,  &c.Event6,  &c.Event8,   &c.Event16,
                          &c.Event32, &c.Event64, &c.Event128, &c.Event256};
    return options[band];
}

QString BandCaption(int band)
{
    return QLatin1String(EventSettingsBands()[size_t(band)].Caption);
}

// The Total line carries no event, so callers set it aside before they ask for one.
TEvent* EventOfLine(const QTreeWidgetItem* item)
{
    return VariantObject<TEvent>(item->data(0, Qt::UserRole));
}

// Decides which events start ticked and which ones All ticks: no draws yet and at least two
// complete teams.
bool Offered(const TEvent* event)
{
    return event->FDraws->Count() == 0 && event->NumCompleteTeams() > 1;
}

// The number is both the text and the data of the item, so a size can be selected by value or
// looked up by its text.
void AddNumbers(QComboBox* combo, std::initializer_list<int> values)
{
    for (const int value : values)
        combo->addItem(QString::number(value), value);
}

// Both ends are included, so 2 to 32 adds 31 items.
void AddNumberRange(QComboBox* combo, int from, int to)
{
    for (int value = from; value <= to; ++value)
        combo->addItem(QString::number(value), value);
}

// An empty text does not convert, so a size box with nothing selected gives the default.
int NumberOrDefault(const QString& text, int def)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : def;
}

} // namespace

// --- one band

TfrmEventCalculationProperties::TfrmEventCalculationProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEventCalculationProperties"));
    setWindowTitle(QStringLiteral("Calculation Properties"));
    auto* layout = new QVBoxLayout(this);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    layout->addWidget(lblName);
    auto* form = new QFormLayout;
    cbMainDrawType = NamedCombo(this, "cbMainDrawType");
    cbMainDrawSize = NamedCombo(this, "cbMainDrawSize");
    cbConsolation = NamedCombo(this, "cbConsolation");
    cbPlayoffSize = NamedCombo(this, "cbPlayoffSize");
    cbConsolationPlayoffSize = NamedCombo(this, "cbConsolationPlayoffSize");
    cbQualificationType = NamedCombo(this, "cbQualificationType");
    edtNumQualifications = new QSpinBox(this);
    edtNumQualifications->setObjectName(QStringLiteral("edtNumQualifications"));
    edtNumQualifications->setRange(0, 16);
    cbQualificationSize = NamedCombo(this, "cbQualificationSize");
    form->addRow(QStringLiteral("Type:"), cbMainDrawType);
    form->addRow(QStringLiteral("Size:"), cbMainDrawSize);
    form->addRow(QStringLiteral("Consolation:"), cbConsolation);
    form->addRow(QStringLiteral("Playoff:"), cbPlayoffSize);
    form->addRow(QStringLiteral("Cons. Playoff:"), cbConsolationPlayoffSize);
    form->addRow(QStringLiteral("Qualification:"), cbQualificationType);
    form->addRow(QStringLiteral("Num.:"), edtNumQualifications);
    form->addRow(QStringLiteral("Size:"), cbQualificationSize);
    layout->addLayout(form);
    const TButtonRow row = AddButtonRow(this, layout);
    btnApply = row.btnApply;
    btnCancel = row.btnCancel;
    btnOK = row.btnOK;

    // Values are added in ascending order without gaps. For the consolation this makes index and
    // value equal, which SetEventSettings and Save rely on when they use the index directly.
    for (int type = dtElimination; type <= dtCompass; ++type)
        cbMainDrawType->addItem(TextOf(MainDrawTypeTexts, type), type);
    for (int kind = 0; kind <= ctTriplePlate; ++kind)
        cbConsolation->addItem(TextOf(ConsolationTexts, kind), kind);
    for (QComboBox* playoff : {cbPlayoffSize, cbConsolationPlayoffSize}) {
        playoff->addItem(QStringLiteral("<None>"), 0);
        playoff->addItem(QString::asprintf("Top %d", 4), 4);
    }
    for (int kind = 0; kind <= 2; ++kind)
        cbQualificationType->addItem(TextOf(QualificationTexts, kind), kind);
    // The signals are connected further down, so the handlers are called by hand to fill the two
    // size boxes and set the enabled states.
    cbMainDrawType->setCurrentIndex(0);
    MainDrawTypeChanged();
    cbQualificationType->setCurrentIndex(0);
    QualificationTypeChanged();

    // These handlers are for changes made by the user; while FUpdating is set, the running method
    // finishes the work itself.
    connect(cbMainDrawType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            MainDrawTypeChanged();
    });
    connect(cbConsolation, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            UpdateControls();
    });
    connect(cbQualificationType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            QualificationTypeChanged();
    });
    // Apply writes straight into the caller's settings and leaves the dialog open, so cancelling
    // afterwards does not take the change back.
    connect(btnApply, &QPushButton::clicked, this, &TfrmEventCalculationProperties::Save);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Save();
        accept();
    });
}

// Refills the sizes for the chosen draw type, which discards the size selected before.
// SetEventSettings therefore has to set the stored size after this call.
void TfrmEventCalculationProperties::MainDrawTypeChanged()
{
    // The old value is remembered and put back, so a nested call does not lift the guard of its
    // caller.
    const bool wasUpdating = std::exchange(FUpdating, true);
    cbMainDrawSize->clear();
    switch (ComboValue(cbMainDrawType, 0)) {
    case dtElimination:
        AddNumbers(cbMainDrawSize, {2, 4, 8, 16, 32, 64, 128});
        SelectComboValue(cbMainDrawSize, 32);
        break;
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
        AddNumberRange(cbMainDrawSize, 2, 32);
        SelectComboValue(cbMainDrawSize, 4);
        break;
    case dtMonrad:
        AddNumbers(cbMainDrawSize, {8, 16, 32, 64});
        // The first item added to an empty combo box becomes current, so the selection is removed
        // explicitly. If the user picks no size, Save falls back to 32.
        cbMainDrawSize->setCurrentIndex(-1);
        break;
    case dtCompass:
        AddNumbers(cbMainDrawSize, {16});
        cbMainDrawSize->setCurrentIndex(0);
        break;
    default:
        break;
    }
    FUpdating = wasUpdating;
    UpdateControls();
}

// Consolation and playoffs apply to elimination draws only. Boxes that get disabled return to
// <None>, so Save stores 0 for them instead of a leftover choice. For example, changing from
// elimination to round robin clears all three.
void TfrmEventCalculationProperties::UpdateControls()
{
    const bool wasUpdating = std::exchange(FUpdating, true);
    const bool elimination = ComboValue(cbMainDrawType, 0) == dtElimination;
    cbConsolation->setEnabled(elimination);
    cbPlayoffSize->setEnabled(elimination);
    const int consolation = cbConsolation->currentIndex();
    // Indices 1 to 4 run from First Round to Custom. <None> and Triple Plate, at 0 and 5, have no
    // consolation playoff.
    cbConsolationPlayoffSize->setEnabled(elimination && consolation >= 1 && consolation <= 4);
    // Resetting cbConsolation would call this method again through its signal if FUpdating were
    // not set.
    for (QComboBox* combo : {cbConsolation, cbPlayoffSize, cbConsolationPlayoffSize})
        if (!combo->isEnabled())
            combo->setCurrentIndex(0);
    FUpdating = wasUpdating;
}

// Refills the qualification sizes and resets the number of qualifiers, so stored values must be
// set after it, not before.
void TfrmEventCalculationProperties::QualificationTypeChanged()
{
    const bool wasUpdating = std::exchange(FUpdating, true);
    cbQualificationSize->clear();
    const int type = ComboValue(cbQualificationType, 0);
    if (type == 0) {
        AddNumbers(cbQualificationSize, {0});
        cbQualificationSize->setCurrentIndex(0);
        // The minimum has to drop first; with a minimum of 1 left from another type, the spin box
        // would turn the 0 into 1.
        edtNumQualifications->setMinimum(0);
        edtNumQualifications->setValue(0);
    } else {
        if (type == QualificationElimination) {
            AddNumbers(cbQualificationSize, {2, 4, 8, 16, 32, 64, 128});
            SelectComboValue(cbQualificationSize, 8);
        } else {
            AddNumberRange(cbQualificationSize, 2, 20);
            SelectComboValue(cbQualificationSize, 4);
        }
        edtNumQualifications->setMinimum(1);
        edtNumQualifications->setValue(4);
    }
    cbQualificationSize->setEnabled(type != 0);
    edtNumQualifications->setEnabled(type != 0);
    FUpdating = wasUpdating;
}

// Loads the settings into the controls and keeps the pointer for Save, so the object must outlive
// its use by the dialog. With null the controls stay as they are and Save does nothing.
void TfrmEventCalculationProperties::SetEventSettings(TEventSettings* settings)
{
    FSettings = settings;
    if (!settings)
        return;
    SelectComboValue(cbMainDrawType, settings->FMainDrawType);
    // Called explicitly because selecting a type that is already current sends no signal. It must
    // come before the size and playoff lines, since it refills the sizes and, through
    // UpdateControls, can reset the playoffs.
    MainDrawTypeChanged();
    // A stored size that the type does not offer is not found and leaves the box empty. An
    // elimination size of 12, for instance, shows nothing and is saved as 32.
    cbMainDrawSize->setCurrentIndex(cbMainDrawSize->findText(QString::number(settings->FMainDrawSize)));
    SelectComboValue(cbPlayoffSize, settings->FPlayOffSize);
    SelectComboValue(cbConsolationPlayoffSize, settings->FConsolationPlayOffSize);
    SelectComboValue(cbQualificationType, settings->FQualificationType);
    QualificationTypeChanged();
    cbConsolation->setCurrentIndex(settings->FConsolation);
    UpdateControls();
    // Set last, because QualificationTypeChanged has just put its own starting values of 4
    // qualifiers and size 8 or 4 in place.
    edtNumQualifications->setValue(settings->FNumQualifications);
    cbQualificationSize->setCurrentIndex(cbQualificationSize->findText(QString::number(settings->FQualificationSize)));
}

// Writes into the object given to SetEventSettings; storing it in the configuration is left to
// WriteBand.
void TfrmEventCalculationProperties::Save()
{
    if (!FSettings)
        return;
    FSettings->FMainDrawType = ComboValue(cbMainDrawType, dtElimination);
    FSettings->FMainDrawSize = NumberOrDefault(cbMainDrawSize->currentText(), 32);
    // An empty selection has index -1, which is stored as 0, meaning <None>.
    FSettings->FConsolation = std::max(cbConsolation->currentIndex(), 0);
    FSettings->FPlayOffSize = ComboValue(cbPlayoffSize, 0);
    FSettings->FConsolationPlayOffSize = ComboValue(cbConsolationPlayoffSize, 0);
    FSettings->FQualificationType = ComboValue(cbQualificationType, 0);
    FSettings->FNumQualifications = edtNumQualifications->value();
    FSettings->FQualificationSize = NumberOrDefault(cbQualificationSize->currentText(), 0);
}

// --- the wizard

TfrmCalculation::TfrmCalculation(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Calculation"), 0, QLatin1String(CalculationPicture))
{
    setObjectName(QStringLiteral("frmCalculation"));
    QWidget* settings = AddPage(QStringLiteral("tsSettings"));
    // The cast depends on AddPage giving the page a vertical box layout.
    auto* settingsLayout = static_cast<QVBoxLayout*>(settings->layout());
    lvSettings = new QTreeWidget(settings);
    lvSettings->setObjectName(QStringLiteral("lvSettings"));
    lvSettings->setRootIsDecorated(false);
    lvSettings->setHeaderLabels({QStringLiteral("Entries"), QStringLiteral("Type"), QStringLiteral("Size"),
                                 QStringLiteral("Consolation"), QStringLiteral("Playoff"),
                                 QStringLiteral("Qualification"), QStringLiteral("Num."), QStringLiteral("Size")});
    settingsLayout->addWidget(lvSettings, 1);
    btnProperties = new QPushButton(QStringLiteral("Properties"), settings);
    btnProperties->setObjectName(QStringLiteral("btnProperties"));
    settingsLayout->addWidget(btnProperties, 0, Qt::AlignRight);

    QWidget* events = AddPage(QStringLiteral("tsEvents"));
    auto* eventsLayout = static_cast<QVBoxLayout*>(events->layout());
    lvEvents = new QTreeWidget(events);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    lvEvents->setRootIsDecorated(false);
    lvEvents->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Incomplete"), QStringLiteral("Teams"),
                               QStringLiteral("Qualification"), QStringLiteral("Main Draw"),
                               QStringLiteral("Consolation"), QStringLiteral("Total")});
    lvEvents->setColumnWidth(0, 200);
    eventsLayout->addWidget(lvEvents, 1);
    auto* checks = new QHBoxLayout;
    btnAll = new QPushButton(QStringLiteral("All"), events);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"), events);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    checks->addWidget(btnAll);
    checks->addWidget(btnNone);
    checks->addStretch();
    eventsLayout->addLayout(checks);

    QWidget* creating = AddPage(QStringLiteral("tsCreating"));
    auto* creatingLayout = static_cast<QVBoxLayout*>(creating->layout());
    pbCreate = new TProgressBar(creating);
    pbCreate->setObjectName(QStringLiteral("pbCreate"));
    lvProgress = new QListWidget(creating);
    lvProgress->setObjectName(QStringLiteral("lvProgress"));
    creatingLayout->addWidget(pbCreate);
    creatingLayout->addWidget(lvProgress, 1);

    // The wizard's own buttons: the pages are reached by name, not in a row.
    for (QPushButton* b : {btnBack, btnNext, btnHelp, btnCancel})
        b->setVisible(false);
    auto* bottom = static_cast<QHBoxLayout*>(pnlBottom->layout());
    const auto button = [this, bottom](const char* name, const QString& text) {
        auto* b = new QPushButton(text, pnlBottom);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    btnSettings = button("btnSettings", QStringLiteral("Settings"));
    btnCalculation = button("btnCalculation", QStringLiteral("Calculation"));
    btnCreate = button("btnCreate", QStringLiteral("Create"));
    btnClose = button("btnClose", QStringLiteral("Close"));
    setFixedSize(720, 520);

    // Without a tournament, Capacity keeps its initial value and the events list holds just the
    // Total line.
    if (::Tournament) {
        TCourtUsage usage;
        usage.SetTournament(::Tournament);
        Capacity = usage.Capacity;
    }
    // An empty option falls back to the band's default text. Rows are added in band order because
    // ShowBand finds its row by the band number, and the row must exist before ShowBand is called.
    for (int band = 0; band < NumBands; ++band) {
        EventSettings[size_t(band)] = std::make_unique<TEventSettings>();
        const QString stored = *BandOption(band);
        EventSettings[size_t(band)]->SetCommaText(
            stored.isEmpty() ? QLatin1String(EventSettingsBands()[size_t(band)].Default) : stored);
        auto* row = new QTreeWidgetItem(lvSettings);
        row->setData(0, Qt::UserRole, band);
        ShowBand(band);
    }
    // Added before the events, so the totals stand on top. EventChecked takes any tick on this
    // line away again.
    TotalItem = new QTreeWidgetItem(lvEvents, {QStringLiteral("Total")});
    TotalItem->setFlags(TotalItem->flags() | Qt::ItemIsUserCheckable);
    TotalItem->setCheckState(0, Qt::Unchecked);
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events) {
            auto* row = new QTreeWidgetItem(lvEvents, {event->FullName()});
            row->setData(0, Qt::UserRole, ObjectVariant(event));
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Offered(event) ? Qt::Checked : Qt::Unchecked);
        }
    // Needs the bands, the event rows and TotalItem, so it comes after all of them.
    CalculateEvents();
    ShowEventsPage();

    // Kept as a replaceable function, so btnPropertiesClick does not depend on a particular
    // dialog. Whatever takes its place must edit the given settings directly, since nothing is
    // returned.
    RunBandDialog = [this](TEventSettings* settings, const QString& caption) {
        TfrmEventCalculationProperties dialog(this);
        dialog.lblName->setText(caption);
        dialog.SetEventSettings(settings);
        dialog.exec();
    };
    connect(btnProperties, &QPushButton::clicked, this, &TfrmCalculation::btnPropertiesClick);
    connect(lvSettings, &QTreeWidget::itemDoubleClicked, this, [this] { btnPropertiesClick(); });
    connect(btnAll, &QPushButton::clicked, this, &TfrmCalculation::btnAllClick);
    connect(btnNone, &QPushButton::clicked, this, &TfrmCalculation::btnNoneClick);
    connect(btnSettings, &QPushButton::clicked, this, &TfrmCalculation::ShowSettingsPage);
    connect(btnCalculation, &QPushButton::clicked, this, &TfrmCalculation::ShowEventsPage);
    connect(btnCreate, &QPushButton::clicked, this, &TfrmCalculation::btnCreateClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the rows have been built, so setting their first ticks does not reach
    // EventChecked.
    connect(lvEvents, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { EventChecked(item); });
}

TfrmCalculation::~TfrmCalculation() = default;

// Returns the first band whose limit is not exceeded: 5 teams exceed 4 but fit 6, giving band 1,
// and 9 teams give band 3 with limit 16. No teams at all gives band 0, and more than 256 gives -1.
int TfrmCalculation::BandOf(int completeEntries)
{
    const int upper[NumBands] = {4, 6, 8, 16, 32, 64, 128, 256};
    for (int band = 0; band < NumBands; ++band)
        if (completeEntries <= upper[band])
            return band;
    return -1;
}

// Accepts the -1 from BandOf and answers with null, so the two can be chained. The settings remain
// owned by EventSettings.
TEventSettings* TfrmCalculation::BandSettings(int band) const
{
    return band >= 0 && band < NumBands ? EventSettings[size_t(band)].get() : nullptr;
}

// The texts follow the column order of lvSettings. A playoff size of 0 is left blank, while the
// other numbers show their zero.
void TfrmCalculation::ShowBand(int band)
{
    const TEventSettings& s = *EventSettings[size_t(band)];
    QTreeWidgetItem* row = lvSettings->topLevelItem(band);
    const QStringList texts = {BandCaption(band),
                               TextOf(MainDrawTypeTexts, s.FMainDrawType),
                               QString::number(s.FMainDrawSize),
                               TextOf(ConsolationTexts, s.FConsolation),
                               s.FPlayOffSize != 0 ? QString::number(s.FPlayOffSize) : QString(),
                               TextOf(QualificationTexts, s.FQualificationType),
                               QString::number(s.FNumQualifications),
                               QString::number(s.FQualificationSize)};
    for (int c = 0; c < texts.size(); ++c)
        row->setText(c, texts[c]);
}

// Stores the band as the comma text that the constructor reads back with SetCommaText, and saves
// the configuration at once.
void TfrmCalculation::WriteBand(int band)
{
    *BandOption(band) = EventSettings[size_t(band)]->CommaText();
    Configuration().Save();
}

void TfrmCalculation::ShowSettingsPage()
{
    SetPage(PageSettings, QStringLiteral("Settings"),
            QStringLiteral("Please select the appropriate settings for your events. Double-click an item to "
                           "change the settings."));
}

// Capacity is fixed in the constructor, so the heading shows the same number on each visit.
void TfrmCalculation::ShowEventsPage()
{
    SetPage(PageEvents, QStringLiteral("Matches"),
            QStringLiteral("With your settings, the following number of matches have been calculated. Your "
                           "tournament capacity is %1.")
                .arg(Capacity));
}

// Recounts all events, ticked or not, and the totals include them all. An event above 256 complete
// teams has no band, so CalculateMatches is given null for it.
void TfrmCalculation::CalculateEvents()
{
    // Changing a text or icon also sends itemChanged. Without the guard, a ticked line could be
    // treated as if the user had just ticked it.
    const bool wasChecking = std::exchange(FChecking, true);
    int totals[6] = {};
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvEvents->topLevelItem(i);
        if (row == TotalItem)
            continue;
        TEvent* event = EventOfLine(row);
        event->CalculateMatches(BandSettings(BandOf(event->NumCompleteTeams())));
        // CalculateMatches must have run first, as the match counts are read from the event. The
        // order matches columns 1 to 6 of the header.
        const int values[6] = {event->NumIncompleteTeams(),    event->NumCompleteTeams(),
                               event->NumQualificationMatches, event->NumMainDrawMatches,
                               event->NumConsolationMatches,   event->TotalMatches};
        for (int c = 0; c < 6; ++c) {
            row->setText(c + 1, QString::number(values[c]));
            totals[c] += values[c];
        }
        if (Images)
            row->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(event->FEventStatus))));
    }
    for (int c = 0; c < 6; ++c)
        TotalItem->setText(c + 1, QString::number(totals[c]));
    FChecking = wasChecking;
}

void TfrmCalculation::btnPropertiesClick()
{
    QTreeWidgetItem* row = lvSettings->currentItem();
    if (!row) {
        MessageDlg(QStringLiteral("Please select an item"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // The band number comes from the row's data, as set in the constructor.
    const int band = row->data(0, Qt::UserRole).toInt();
    RunBandDialog(EventSettings[size_t(band)].get(), BandCaption(band));
    // The band is stored however the dialog closed.
    ShowBand(band);
    WriteBand(band);
    // The edited band may apply to several events, so the whole list and its totals are
    // recalculated.
    CalculateEvents();
}

// itemChanged reports text and icon changes as well as ticks, and unticking needs no check, so
// just a line that is now ticked gets past this test.
void TfrmCalculation::EventChecked(QTreeWidgetItem* item)
{
    if (FChecking || item->checkState(0) != Qt::Checked)
        return;
    const bool wasChecking = std::exchange(FChecking, true);
    if (item == TotalItem) {
        item->setCheckState(0, Qt::Unchecked);
    } else if (EventOfLine(item)->FDraws->Count() > 0) {
        // The tick is removed before the message appears, so the list is already right while the
        // user reads it. FChecking keeps that removal from calling this handler again.
        item->setCheckState(0, Qt::Unchecked);
        MessageDlg(QStringLiteral("This event already has draws."), TMsgDlgType::mtInformation, mbOK);
    }
    FChecking = wasChecking;
}

// Adds ticks to the offered events and leaves the other lines as they are, so it does not clear
// anything.
void TfrmCalculation::btnAllClick()
{
    const bool wasChecking = std::exchange(FChecking, true);
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvEvents->topLevelItem(i);
        if (row != TotalItem && Offered(EventOfLine(row)))
            row->setCheckState(0, Qt::Checked);
    }
    FChecking = wasChecking;
}

// Clears the Total line along with the events, which needs no exception because its normal state
// is unticked.
void TfrmCalculation::btnNoneClick()
{
    const bool wasChecking = std::exchange(FChecking, true);
    for (int i = 0; i < lvEvents->topLevelItemCount(); ++i)
        lvEvents->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    FChecking = wasChecking;
}

// Creates the draws of the ticked events one after another in list order, and closes the dialog as
// accepted once the loop has finished.
void TfrmCalculation::btnCreateClick()
{
    if (MessageDlg(QStringLiteral("You will now create all the draws for the selected events with your "
                                  "settings.\r\nAre you sure you want to continue?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SetPage(PageCreating, QStringLiteral("Creating..."), QStringLiteral("Please wait while your draws are created"));
    // ProcessMessages lets clicks through during the run, so the buttons are disabled first;
    // otherwise Create could be started again or the dialog closed halfway.
    for (QPushButton* b : {btnSettings, btnCalculation, btnCreate, btnClose})
        b->setEnabled(false);
    repaint();
    ProcessMessages();
    if (DM)
        DM->SetOnDrawProgressUpdate([this](TDM*, int value, int max) {
            pbCreate->SetMax(max);
            pbCreate->SetPosition(value);
        });
    const QIcon busy = style()->standardIcon(QStyle::SP_BrowserReload);
    const QIcon done = style()->standardIcon(QStyle::SP_DialogApplyButton);
    try {
        for (int i = 0; i < lvEvents->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = lvEvents->topLevelItem(i);
            if (row == TotalItem || row->checkState(0) != Qt::Checked)
                continue;
            TEvent* event = EventOfLine(row);
            TEventSettings* settings = BandSettings(BandOf(event->NumCompleteTeams()));
            // An event too large for the last band is passed over and gets no progress line.
            if (!settings)
                continue;
            // The settings object is shared by all events of a band, so the names and stages are
            // set anew for each one. Otherwise the second event of a band would start with the
            // values left from the first.
            settings->FQualificationName = settings->FQualificationType == QualificationElimination
                                               ? QStringLiteral("Qualification")
                                               : QStringLiteral("Group");
            settings->FMainDrawName = event->FullName();
            // Each event's draws go into stages of its own.
            settings->FPreQualificationStage = nullptr;
            settings->FQualificationStage = nullptr;
            settings->FMainDrawStage = nullptr;
            auto* progress =
                new QListWidgetItem(busy, QStringLiteral("Creating %1").arg(event->FullName()), lvProgress);
            lvProgress->scrollToItem(progress);
            // Lets the new progress line be painted before MakeDraws takes over the thread.
            ProcessMessages();
            MakeDraws(event, settings);
            progress->setIcon(done);
        }
    } catch (...) {
        if (DM)
            DM->SetOnDrawProgressUpdate(nullptr);
        // Passes the same exception on to the caller. Draws made for earlier events are not undone
        // here.
        throw;
    }
    if (DM)
        DM->SetOnDrawProgressUpdate(nullptr);
    accept();
}
