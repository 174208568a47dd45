/*
 * Runs the schedule checks for one tournament day and lists what they find, grouped by rule, in a
 * dialog with a list page and a settings page. The constructor builds the widgets, loads the
 * settings and validates once; after that, choosing another day or returning to the list page
 * validates again. Validate takes the rules from the widgets through Rules, lets ValidateSchedule
 * fill FMatchValidations and builds the rows from it, and Print previews that same collection.
 * Closing the dialog writes the settings back. The rows and the day box hold raw addresses, so the
 * findings and the tournament's days must outlive them.
 */
#include "scheduling/ui/ScheduleValidation.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ScheduleChecks.h"
#include "reports/framework/DayChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The row of a finding keeps the address of its TMatchValidation under this role. Group headers
// never get it, which is how "Show Match" tells a finding without a match from a header.
constexpr int ValidationRecordRole = Qt::UserRole + 2;

// The order of this table is the order of the groups on screen, because Validate creates the
// headers by walking it. A finding whose reason has no entry here gets no row.
const struct {
    int reason;
    const char* header;
} ValidationGroups[] = {{srLateFinish, "Late Finish - Early Start"},
              {srSinglesAfterDoubles, "Singles after doubles"},
              {srRestTime, "Rest Time"},
              {srMaxMatches, "Max matches"},
              {srMaxSingles, "Max singles"},
              {srMaxPerEvent, "Max matches per event"},
              {srMultipleLocations, "Playing on multiple locations"},
              {srAvailability, "Availability"}};

// A float setting; a file without the float table keeps the default (and keeps nothing written).
double ReadFloat(const QString& name, double def)
{
    try {
        return ReadSettingFloat(name, def);
    } catch (const Exception&) {
        return def;
    }
}
void WriteFloat(const QString& name, double value)
{
    // A failed write must not escape: WriteSettings runs inside done, ahead of the inherited call,
    // so an exception here would keep the dialog from closing.
    try {
        WriteSettingFloat(name, value);
    } catch (const Exception&) {
    }
}

// QSpinBox clamps what it is given to the range set here. A stored maximum of 0 in a box of 1 to
// 99 therefore shows as 1, and Rules then checks with 1.
QSpinBox* SettingsSpinBox(QWidget* parent, const char* name, int low, int high, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

QCheckBox* SettingsCheckBox(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The mask controls the shape of the text but not its range, so "29:75" can be typed.
// ParseValidationTime has to turn such a text down.
QLineEdit* SettingsTimeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Five characters: an optional first hour digit, then digits required.
    edit->setInputMask(QStringLiteral("09:99;_"));
    edit->setMaximumWidth(60);
    return edit;
}

// The validation's own limits, for a limit the planners have switched off.
TPlanningLimits ValidationFallbackLimits()
{
    // The values go by position: 60 minutes of rest, 2 matches a day, 1 match per event, 1 singles
    // a day. Reordering the fields of TPlanningLimits would silently swap these limits.
    return {60, 2, 1, 1};
}

} // namespace

bool ParseValidationTime(const QString& text, TDateTime& time)
{
    // Blanks of the input mask may still stand in the text as underscores; they go first, so that
    // "_9:30" reads as "9:30".
    const QString cleaned = QString(text).remove(QLatin1Char('_')).trimmed();
    const QStringList parts = cleaned.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].trimmed().toInt(&okHour);
    const int minute = parts[1].trimmed().toInt(&okMinute);
    // Minutes need both digits: "9:5" is refused instead of being read as 9:05. An empty hour, as
    // in ":30", already fails in toInt.
    if (!okHour || !okMinute || parts[1].trimmed().size() != 2)
        return false;
    // The range of hour and minute is checked only here, so "24:10" gets this far and its result
    // is that of TryEncodeTime.
    return TryEncodeTime(hour, minute, 0, 0, time);
}

// The order of the steps matters. The base constructor must have made the toolbar and lvMatch, the
// day and the settings must be in place before the first Validate, and the signals are connected
// last so that filling the day box does not validate with settings not yet read.
TfrmScheduleValidation::TfrmScheduleValidation(QWidget* owner, TImageList* images)
    : TfrmCheckList(owner, images, QStringLiteral("Schedule Validation"), QStringLiteral("frmScheduleValidation")),
      FMatchValidations(std::make_unique<TMatchValidations>())
{
    resize(760, 520);
    SetCheckHelpTopic(this, 4430);
    const auto add = [this](const QString& caption, auto slot) {
        QAction* action = tbMatch->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("Match Properties"), [this] { MatchProperties(); });
    add(QStringLiteral("Show Draw"), [this] { ShowDraw(); });
    QAction* show = add(QStringLiteral("Show Match"), [this] {
        // A row without match only closes the dialog.
        if (SelectedMatch())
            ShowMatch();
        else if (lvMatch->currentItem() && lvMatch->currentItem()->data(0, ValidationRecordRole).isValid())
            accept();
    });
    if (FImages)
        show->setIcon(QIcon(FImages->Picture(SportMatchImage)));
    add(QStringLiteral("Print"), [this] { Print(); });
    add(QStringLiteral("Close"), [this] { reject(); });

    // The list moves onto the "List" page, below the day.
    Body()->removeWidget(lvMatch);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Body()->addWidget(PageControl1, 1);
    auto* listPage = new QWidget(PageControl1);
    listPage->setObjectName(QStringLiteral("tsList"));
    auto* listLayout = new QVBoxLayout(listPage);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Day:"), listPage));
    cbDay = new QComboBox(listPage);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    cbDay->setMaxVisibleItems(15);
    top->addWidget(cbDay);
    top->addStretch(1);
    listLayout->addLayout(top);
    lvMatch->setParent(listPage);
    // The findings are children of the group headers, so the top level needs the arrows that open
    // and close a group.
    lvMatch->setRootIsDecorated(true);
    listLayout->addWidget(lvMatch, 1);
    PageControl1->addTab(listPage, QStringLiteral("List"));
    // Column 0 is the icon, so these captions are columns 1 to 5. "Comment" lands in column 5, the
    // index Validate writes to; both must change together.
    SetColumns({QStringLiteral("Name"), QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Time"),
                QStringLiteral("Comment")},
               {120, 120, 60, 130, 260});

    auto* settings = new QWidget(PageControl1);
    settings->setObjectName(QStringLiteral("tsSettings"));
    auto* grid = new QGridLayout(settings);
    int row = 0;
    // Draws a line across all six columns in a grid row of its own and moves row on to the next.
    const auto bevel = [&] {
        auto* line = new QFrame(settings);
        line->setFrameShape(QFrame::HLine);
        grid->addWidget(line, row++, 0, 1, 6);
    };
    // Puts the caption in the given column and the editor in the one after it: column 3 fills 3
    // and 4. It leaves row alone so that several pairs can share a line; the caller moves on.
    const auto labelled = [&](const char* caption, QWidget* editor, int column) {
        grid->addWidget(new QLabel(QLatin1String(caption), settings), row, column);
        grid->addWidget(editor, row, column + 1);
    };
    chkRestTime = SettingsCheckBox(settings, "chkRestTime", "Rest Time");
    udRestTime = SettingsSpinBox(settings, "udRestTime", 0, 1440, 5);
    udOOPRestTime = SettingsSpinBox(settings, "udOOPRestTime", 0, 99);
    grid->addWidget(chkRestTime, row, 0);
    labelled("Rest Time:", udRestTime, 1);
    labelled("OOP:", udOOPRestTime, 3);
    ++row;
    bevel();
    chkSinglesDoubles = SettingsCheckBox(settings, "chkSinglesDoubles", "Singles after doubles");
    grid->addWidget(chkSinglesDoubles, row++, 0);
    bevel();
    chkLateFinish = SettingsCheckBox(settings, "chkLateFinish", "Late Finish - Early Start");
    edtTime1 = SettingsTimeEdit(settings, "edtTime1");
    edtTime2 = SettingsTimeEdit(settings, "edtTime2");
    udOOPTime1 = SettingsSpinBox(settings, "udOOPTime1", 0, 99);
    udOOPTime2 = SettingsSpinBox(settings, "udOOPTime2", 0, 99);
    grid->addWidget(chkLateFinish, row, 0);
    labelled("Finish After:", edtTime1, 1);
    labelled("Start Before:", edtTime2, 3);
    ++row;
    labelled("OOP After:", udOOPTime1, 1);
    labelled("OOP Before:", udOOPTime2, 3);
    ++row;
    bevel();
    chkMaxMatches = SettingsCheckBox(settings, "chkMaxMatches", "Max matches per day");
    udMaxMatches = SettingsSpinBox(settings, "udMaxMatches", 1, 99);
    grid->addWidget(chkMaxMatches, row, 0);
    grid->addWidget(udMaxMatches, row++, 2);
    bevel();
    chkMaxMatchesPerEvent = SettingsCheckBox(settings, "chkMaxMatchesPerEvent", "Max per event per day");
    udMaxMatchesPerEvent = SettingsSpinBox(settings, "udMaxMatchesPerEvent", 1, 99);
    grid->addWidget(chkMaxMatchesPerEvent, row, 0);
    grid->addWidget(udMaxMatchesPerEvent, row++, 2);
    bevel();
    chkMaxSingles = SettingsCheckBox(settings, "chkMaxSingles", "Max singles per day");
    udMaxSingles = SettingsSpinBox(settings, "udMaxSingles", 1, 99);
    grid->addWidget(chkMaxSingles, row, 0);
    grid->addWidget(udMaxSingles, row++, 2);
    bevel();
    chkMultipleLocations = SettingsCheckBox(settings, "chkMultipleLocations", "Playing multiple locations");
    grid->addWidget(chkMultipleLocations, row++, 0);
    bevel();
    chkAvailability = SettingsCheckBox(settings, "chkAvailability", "Playing when not available");
    grid->addWidget(chkAvailability, row++, 0);
    // The unused row below the last setting takes the spare height, which keeps the settings
    // together at the top.
    grid->setRowStretch(row, 1);
    PageControl1->addTab(settings, QStringLiteral("Settings"));
    PageControl1->setCurrentIndex(0);

    // Without an open tournament the box stays empty, SelectedDay gives null and Validate leaves
    // the list empty.
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            cbDay->addItem(CheckDayText(day->FDate), QVariant::fromValue<quintptr>(quintptr(day)));
    // The day chosen when the dialog was last closed, or 0 when none is stored. If the tournament
    // has no such day, its first day is taken.
    const TDateTime chosen = ReadFloat(QStringLiteral("SVDate"), 0);
    cbDay->setCurrentIndex(-1);
    for (int i = 0; i < cbDay->count(); ++i)
        if (IsSameDay(reinterpret_cast<TTournamentDay*>(cbDay->itemData(i).value<quintptr>())->FDate, chosen))
            cbDay->setCurrentIndex(i);
    if (cbDay->currentIndex() < 0 && cbDay->count() > 0)
        cbDay->setCurrentIndex(0);
    ReadSettings();
    Validate();
    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { Validate(); });
    // Editing a setting does not validate by itself. Going back to page 0, the list, applies all
    // edits in one run.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            Validate();
    });
}

TfrmScheduleValidation::~TfrmScheduleValidation() = default;

TTournamentDay* TfrmScheduleValidation::SelectedDay() const
{
    if (cbDay->currentIndex() < 0)
        return nullptr;
    // Reverses the cast made when the constructor filled the box; both must use the same pointer
    // type.
    return reinterpret_cast<TTournamentDay*>(cbDay->currentData().value<quintptr>());
}

// Every rule defaults to on, so a file without stored settings is checked by all of them. Each key
// must be spelled as in WriteSettings, or a setting would no longer survive closing the dialog.
void TfrmScheduleValidation::ReadSettings()
{
    chkRestTime->setChecked(ReadSettingBool(QStringLiteral("checkrest"), true));
    // The limits start from, and follow, those the planners schedule with until the user sets others.
    const TPlanningLimits planners = PlannersLimits(ValidationFallbackLimits());
    udRestTime->setValue(ReadCheckLimit(QStringLiteral("checkresttime"), planners.RestTime));
    udOOPRestTime->setValue(ReadSettingInteger(QStringLiteral("checkresttimeOOP"), 2));
    chkSinglesDoubles->setChecked(ReadSettingBool(QStringLiteral("CheckSinglesDoubles"), true));
    chkLateFinish->setChecked(ReadSettingBool(QStringLiteral("CheckLateFinish"), true));
    edtTime1->setText(TimeToHHNN(ReadFloat(QStringLiteral("LateAfter"), EncodeTime(19, 0, 0, 0))));
    edtTime2->setText(TimeToHHNN(ReadFloat(QStringLiteral("LateBefore"), EncodeTime(10, 0, 0, 0))));
    udOOPTime1->setValue(ReadSettingInteger(QStringLiteral("Early1OOP"), 2));
    udOOPTime2->setValue(ReadSettingInteger(QStringLiteral("Early2OOP"), 2));
    chkMaxMatches->setChecked(ReadSettingBool(QStringLiteral("CheckMaxMatches"), true));
    udMaxMatches->setValue(ReadCheckLimit(QStringLiteral("CheckMaxMatchesNr"), planners.MaxMatchesPerDay));
    chkMaxSingles->setChecked(ReadSettingBool(QStringLiteral("CheckMaxSingles"), true));
    udMaxSingles->setValue(ReadCheckLimit(QStringLiteral("CheckMaxSinglesNr"), planners.MaxSinglesPerDay));
    chkMaxMatchesPerEvent->setChecked(ReadSettingBool(QStringLiteral("CheckMaxPerEvent"), true));
    udMaxMatchesPerEvent->setValue(ReadCheckLimit(QStringLiteral("CheckMaxPerEventNr"), planners.MaxMatchesPerEvent));
    chkMultipleLocations->setChecked(ReadSettingBool(QStringLiteral("CheckMultipleLocations"), true));
    chkAvailability->setChecked(ReadSettingBool(QStringLiteral("CheckAvailability"), true));
}

void TfrmScheduleValidation::WriteSettings()
{
    // Without a chosen day the stored date stays as it was.
    if (const TTournamentDay* day = SelectedDay())
        WriteFloat(QStringLiteral("SVDate"), day->FDate);
    // The planners' limits are read again because WriteCheckLimit compares with their present
    // value. With a planners' rest time of 90, a box showing 90 is not kept as the file's own
    // limit, while 120 is.
    const TPlanningLimits planners = PlannersLimits(ValidationFallbackLimits());
    WriteSettingBool(QStringLiteral("checkrest"), chkRestTime->isChecked());
    WriteCheckLimit(QStringLiteral("checkresttime"), udRestTime->value(), planners.RestTime);
    WriteSettingInteger(QStringLiteral("checkresttimeOOP"), udOOPRestTime->value());
    WriteSettingBool(QStringLiteral("CheckSinglesDoubles"), chkSinglesDoubles->isChecked());
    WriteSettingBool(QStringLiteral("CheckLateFinish"), chkLateFinish->isChecked());
    // A time text that is no valid time keeps the stored limit.
    TDateTime time = 0;
    if (ParseValidationTime(edtTime1->text(), time))
        WriteFloat(QStringLiteral("LateAfter"), time);
    if (ParseValidationTime(edtTime2->text(), time))
        WriteFloat(QStringLiteral("LateBefore"), time);
    WriteSettingInteger(QStringLiteral("Early1OOP"), udOOPTime1->value());
    WriteSettingInteger(QStringLiteral("Early2OOP"), udOOPTime2->value());
    WriteSettingBool(QStringLiteral("CheckMaxMatches"), chkMaxMatches->isChecked());
    WriteCheckLimit(QStringLiteral("CheckMaxMatchesNr"), udMaxMatches->value(), planners.MaxMatchesPerDay);
    WriteSettingBool(QStringLiteral("CheckMaxSingles"), chkMaxSingles->isChecked());
    WriteCheckLimit(QStringLiteral("CheckMaxSinglesNr"), udMaxSingles->value(), planners.MaxSinglesPerDay);
    WriteSettingBool(QStringLiteral("CheckMaxPerEvent"), chkMaxMatchesPerEvent->isChecked());
    WriteCheckLimit(QStringLiteral("CheckMaxPerEventNr"), udMaxMatchesPerEvent->value(), planners.MaxMatchesPerEvent);
    WriteSettingBool(QStringLiteral("CheckMultipleLocations"), chkMultipleLocations->isChecked());
    WriteSettingBool(QStringLiteral("CheckAvailability"), chkAvailability->isChecked());
}

// QDialog's accept and reject both end here, so the settings are saved however the dialog is
// closed; there is no way to leave and discard them.
void TfrmScheduleValidation::done(int result)
{
    WriteSettings();
    TfrmCheckList::done(result);
}

// Reads the widgets and not the stored settings, so that Validate already follows edits that are
// saved only on closing. Limits are copied whether or not their rule is on.
TScheduleValidationRules TfrmScheduleValidation::Rules() const
{
    TScheduleValidationRules rules;
    rules.RestTime = chkRestTime->isChecked();
    rules.RestMinutes = udRestTime->value();
    rules.RestLines = udOOPRestTime->value();
    rules.SinglesDoubles = chkSinglesDoubles->isChecked();
    rules.LateFinish = chkLateFinish->isChecked();
    if (!ParseValidationTime(edtTime1->text(), rules.Late.FinishAfter))
        rules.Late.FinishAfter = EncodeTime(20, 0, 0, 0);
    if (!ParseValidationTime(edtTime2->text(), rules.Late.StartBefore))
        rules.Late.StartBefore = EncodeTime(10, 0, 0, 0);
    rules.Late.OOPAfter = udOOPTime1->value();
    rules.Late.OOPBefore = udOOPTime2->value();
    rules.MaxMatches = chkMaxMatches->isChecked();
    rules.MaxMatchesNr = udMaxMatches->value();
    rules.MaxSingles = chkMaxSingles->isChecked();
    rules.MaxSinglesNr = udMaxSingles->value();
    rules.MaxPerEvent = chkMaxMatchesPerEvent->isChecked();
    rules.MaxPerEventNr = udMaxMatchesPerEvent->value();
    rules.MultipleLocations = chkMultipleLocations->isChecked();
    rules.Availability = chkAvailability->isChecked();
    return rules;
}

void TfrmScheduleValidation::Validate()
{
    // Repainting is off while the rows are rebuilt. A return added before the matching call below
    // would leave the list frozen.
    lvMatch->setUpdatesEnabled(false);
    // The rows go before the findings, because they hold the addresses of the findings.
    lvMatch->clear();
    FMatchValidations->Clear();
    const TTournamentDay* day = SelectedDay();
    if (day && ::Tournament) {
        const TScheduleValidationRules rules = Rules();
        ValidateSchedule(*::Tournament, day->FDate, rules, *FMatchValidations);
        // A rule that runs shows its group, also when it finds nothing.
        const bool counts = rules.MaxMatches || rules.MaxSingles || rules.MaxPerEvent;
        // The three count rules share one answer, so with only the singles maximum on, all three
        // of their headers show. The default branch serves srAvailability; a new reason in
        // ValidationGroups needs its own case, or it would follow the availability box.
        const auto runs = [&](int reason) {
            switch (reason) {
            case srLateFinish: return rules.LateFinish;
            case srRestTime: return rules.RestTime;
            case srSinglesAfterDoubles: return rules.SinglesDoubles;
            case srMaxMatches:
            case srMaxSingles:
            case srMaxPerEvent: return counts;
            case srMultipleLocations: return rules.MultipleLocations;
            default: return rules.Availability;
            }
        };
        QHash<int, QTreeWidgetItem*> groups;
        for (const auto& g : ValidationGroups)
            if (runs(g.reason)) {
                auto* header = new QTreeWidgetItem(lvMatch);
                header->setText(0, QLatin1String(g.header));
                // Spanning works only once the item is in a tree, which the constructor with
                // lvMatch has already seen to.
                header->setFirstColumnSpanned(true);
                QFont bold = header->font(0);
                bold.setBold(true);
                header->setFont(0, bold);
                // Leaving out the selectable flag keeps headers from being selected, so a selected
                // row is a finding.
                header->setFlags(Qt::ItemIsEnabled);
                header->setExpanded(true);
                groups.insert(g.reason, header);
            }
        for (TMatchValidation* v : *FMatchValidations) {
            // QHash gives null for a reason without a header, and that finding is left out of the
            // list though it stays in FMatchValidations.
            QTreeWidgetItem* group = groups.value(v->FReason);
            if (!group)
                continue;
            QTreeWidgetItem* item = AddRow(v->FPlayer, v->FMatch, group);
            // Clears the icon AddRow may have set, so a completed match shows none.
            if (v->FMatch && v->FMatch->Completed())
                item->setIcon(0, QIcon());
            // A finding about a player as such has no match, so the row shows the player instead.
            // Gender 2 gets the female picture; another gender or a missing player gets the male
            // one.
            if (!v->FMatch && FImages)
                item->setIcon(0, QIcon(FImages->Picture(v->FPlayer && v->FPlayer->FGender == 2 ? CheckFemalePlayerImage
                                                                                              : CheckMalePlayerImage)));
            item->setText(5, v->FComment);
            item->setData(0, ValidationRecordRole, QVariant::fromValue<quintptr>(quintptr(v)));
            group->setExpanded(true);
        }
    }
    lvMatch->setUpdatesEnabled(true);
    // The first run comes from the constructor, before the window is visible, and selects nothing.
    if (isVisible())
        SelectFirstRow();
}

// Prints the findings of the last Validate without running the rules again. The check for a chosen
// day must come first, since the title reads the day's date.
void TfrmScheduleValidation::Print()
{
    const TTournamentDay* day = SelectedDay();
    if (!CheckDayChosen(day))
        return;
    PreviewConflictsReport(*FMatchValidations, QStringLiteral("Conflicts ") + CheckDayText(day->FDate), FImages);
}
