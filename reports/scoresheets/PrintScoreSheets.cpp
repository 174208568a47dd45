/*
 * Lets the user pick a tournament day, a time window and filters, then previews score sheets for
 * the matches that fit. The constructor builds the widgets and FormCreate fills them from the
 * global tournament, ending with LoadSettings, which restores the stored choices. Rows and combo
 * entries carry their model objects as untyped pointers; in the combos null stands for no filter.
 * On OK, Button1Click saves the settings, copies the widgets into a TScoreSheetSelection, lets
 * CollectScoreSheetMatches filter the day, sorts the result and hands it to the report.
 * CollectScoreSheetMatches itself needs no dialog, only the global tournament.
 */
#include "reports/scoresheets/PrintScoreSheets.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/framework/ScoreSheetShow.h"
#include "reports/scoresheets/qrScoreSheet.h"
#include "scheduling/TimeOfDayText.h"
#include "reports/framework/DayChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int DayImage = 83;
constexpr int LocationImage = 49;
// Fallback end of the window when no setting is stored; with the fallback start of 0 the window
// runs from 00:00 up to and including 23:59.
const TDateTime DefaultTime2 = EncodeTime(23, 59, 0, 0);

// The time of day of a date-time in whole milliseconds.
int64_t TimeOfDayMs(TDateTime value)
{
    const double days = double(value);
    // Only the fraction of the day counts, so a play time that carries a date compares with a bare
    // time: 09:30 has the fraction 0.3958333 and becomes 34200000. Rounding absorbs the
    // floating-point error that would otherwise make two equal times differ by a millisecond.
    const double fraction = days - std::floor(days);
    return int64_t(std::llround(fraction * 86400000.0));
}

// The mask limits the input to digits, not to real times: 75:99 fits it. The text therefore has to
// go through TryReadTimeOfDay before it is used.
QLineEdit* TimeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Two digits of hours and two of minutes.
    edit->setInputMask(QStringLiteral("90:00;_"));
    edit->setMaxLength(5);
    return edit;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// T must be the type whose pointer was stored in the entry, because the void pointer carries no
// type to check. The result is null both when nothing is selected and for the "<All>" entry, and
// both mean no filter.
template <class T> T* ItemData(const QComboBox* box)
{
    return box->currentIndex() < 0 ? nullptr : static_cast<T*>(box->currentData().value<void*>());
}

} // namespace

// Appends to the list without clearing it, so the caller passes an empty one. The matches keep the
// order in which GetMatchesPerDay gives them; sorting is left to the caller. Without a tournament
// or a day the list stays untouched.
void CollectScoreSheetMatches(const TScoreSheetSelection& selection, TMatchList& matches)
{
    const TTournament* t = ::Tournament;
    if (!t || !selection.Day)
        return;
    TMatchList day;
    t->GetMatchesPerDay(selection.Day, &day);
    // Whole milliseconds make both ends exact. With an end of 23:59 (86340000) a match at 23:59:00
    // is kept and one at 23:59:30 (86370000) is dropped. A start later than the end matches
    // nothing.
    const int64_t from = TimeOfDayMs(selection.Time1);
    const int64_t to = TimeOfDayMs(selection.Time2);
    for (TMatch* match : day) {
        if (match->Completed())
            continue;
        const int64_t at = TimeOfDayMs(match->FPlayTime);
        if (at < from || at > to)
            continue;
        // A side counts as known only when its source exists and already has an entry; one unknown
        // side is enough to drop the match.
        if (selection.SkipUnknown &&
            (!match->FSource1 || !match->FSource1->FEntry || !match->FSource2 || !match->FSource2->FEntry))
            continue;
        if (selection.SkipPrinted && match->FScoreSheetPrinted)
            continue;
        // A match without a draw belongs to no event: it drops out as soon as an event is chosen
        // but stays in when all events are wanted.
        if (selection.Event && (!match->FDraw || match->FDraw->FEvent != selection.Event))
            continue;
        // Locations, like events, are compared by pointer, so the selection must hold the
        // tournament's own objects, not copies.
        if (selection.Location && match->CalcLocation() != selection.Location)
            continue;
        matches.Add(match);
    }
}

TfrmPrintScoreSheets::TfrmPrintScoreSheets(QWidget* owner, const TImageList* images) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintScoreSheets"));
    setWindowTitle(QStringLiteral("Scoresheets"));
    setProperty("HelpContext", 16160);

    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->setColumnWidth(0, 220);
    lvDay->setRootIsDecorated(false);
    lvDay->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDay->setEditTriggers(QAbstractItemView::NoEditTriggers);

    lblTime = NamedLabel(this, "lblTime", QStringLiteral("Time :"));
    Time1 = TimeEdit(this, "Time1");
    lblTo = NamedLabel(this, "lblTo", QStringLiteral("to"));
    Time2 = TimeEdit(this, "Time2");
    Label2 = NamedLabel(this, "Label2", QStringLiteral("Location:"));
    cbLocation = new TOrvaneComboBoxEx(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    cbLocation->setMaxVisibleItems(20);
    Label1 = NamedLabel(this, "Label1", QStringLiteral("Order:"));
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    chkSkipUnknown = new QCheckBox(QStringLiteral("Skip if not all players are known"), this);
    chkSkipUnknown->setObjectName(QStringLiteral("chkSkipUnknown"));
    chkSkipPrinted = new QCheckBox(QStringLiteral("Skip if already printed"), this);
    chkSkipPrinted->setObjectName(QStringLiteral("chkSkipPrinted"));
    Label4 = NamedLabel(this, "Label4", QStringLiteral("Show:"));
    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    Label5 = NamedLabel(this, "Label5", QStringLiteral("Event:"));
    cbEvent = new QComboBox(this);
    cbEvent->setObjectName(QStringLiteral("cbEvent"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvDay);
    auto* window = new QHBoxLayout;
    window->addWidget(lblTime);
    window->addWidget(Time1);
    window->addWidget(lblTo);
    window->addWidget(Time2);
    window->addStretch();
    layout->addLayout(window);
    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(cbLocation, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(cbOrder, 1, 1);
    layout->addLayout(grid);
    layout->addWidget(chkSkipUnknown);
    layout->addWidget(chkSkipPrinted);
    auto* more = new QGridLayout;
    more->addWidget(Label4, 0, 0);
    more->addWidget(cbShow, 0, 1);
    more->addWidget(Label5, 1, 0);
    more->addWidget(cbEvent, 1, 1);
    layout->addLayout(more);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    // The size is fixed before FormCreate loads any rows or entries, so long names do not widen
    // the dialog and hiding the time fields does not shrink it.
    setFixedSize(sizeHint());

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because FormCreate and LoadSettings write to widgets that must exist by then.
    FormCreate(images);
}

void TfrmPrintScoreSheets::FormCreate(const TImageList* images)
{
    const TTournament* t = ::Tournament;
    // Gives an empty icon when there is no image list or it is too short, so rows can be built
    // either way.
    const auto picture = [images](int index) {
        return images && index < images->Count() ? QIcon(images->Picture(index)) : QIcon();
    };
    const TDateTime today = DateOf(Now());
    if (t)
        for (TTournamentDay* day : *t->TournamentDays) {
            auto* row = new QTreeWidgetItem(lvDay, {DateToShortDayText(day->FDate)});
            row->setIcon(0, picture(DayImage));
            row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(day)));
            // Compares whole days, ignoring any time part, and makes today's row current. If the
            // tournament has no day today, no row is chosen here.
            if (std::floor(double(day->FDate)) == std::floor(double(today)))
                lvDay->setCurrentItem(row);
        }

    // Button1Click goes by position: index 1 sorts by court, anything else by time. Reordering
    // these entries would swap the sorting.
    cbOrder->addItems({QStringLiteral("Time"), CourtTerms[0]});
    cbOrder->setCurrentIndex(0);

    const int edition = Edition();
    // These editions hide the time fields, but LoadSettings still fills them and Button1Click
    // still reads them, so the window goes on filtering.
    if (edition == 1 || edition == 2 || edition == 5)
        for (QWidget* w : std::initializer_list<QWidget*>{lblTime, lblTo, Time1, Time2})
            w->hide();

    cbEvent->addItem(QStringLiteral("<All>"), QVariant::fromValue(static_cast<void*>(nullptr)));
    if (t)
        for (TEvent* event : *t->Events)
            cbEvent->addItem(event->FName, QVariant::fromValue(static_cast<void*>(event)));
    cbEvent->setCurrentIndex(0);

    cbLocation->BeginUpdate();
    cbLocation->addItem(QStringLiteral("<All>"), QVariant::fromValue(static_cast<void*>(nullptr)));
    if (t)
        for (TLocation* location : *t->Locations)
            cbLocation->addItem(picture(LocationImage), location->FName,
                                QVariant::fromValue(static_cast<void*>(location)));
    cbLocation->EndUpdate();
    // Looks the entry up by its text instead of relying on its position in the list.
    cbLocation->setCurrentIndex(cbLocation->findText(QStringLiteral("<All>")));

    LoadSettings();
}

void TfrmPrintScoreSheets::LoadSettings()
{
    Time1->setText(TimeToHHNN(ReadSettingFloat(QStringLiteral("ScoresheetTime1"), 0)));
    Time2->setText(TimeToHHNN(ReadSettingFloat(QStringLiteral("ScoresheetTime2"), DefaultTime2)));
    chkSkipUnknown->setChecked(ReadSettingBool(QStringLiteral("ScoreSheetSkipUnknown"), true));
    chkSkipPrinted->setChecked(ReadSettingBool(QStringLiteral("ScoreSheetSkipPrinted"), true));
    LoadScoreSheetShow(*cbShow);
}

// A time that cannot be read is not written, so the stored value stays and the next dialog opens
// with the last readable one.
void TfrmPrintScoreSheets::SaveSettings()
{
    TDateTime time = 0;
    if (TryReadTimeOfDay(Time1->text(), time))
        WriteSettingFloat(QStringLiteral("ScoresheetTime1"), time);
    if (TryReadTimeOfDay(Time2->text(), time))
        WriteSettingFloat(QStringLiteral("ScoresheetTime2"), time);
    WriteSettingBool(QStringLiteral("ScoreSheetSkipUnknown"), chkSkipUnknown->isChecked());
    WriteSettingBool(QStringLiteral("ScoreSheetSkipPrinted"), chkSkipPrinted->isChecked());
    SaveScoreSheetShow(*cbShow);
}

void TfrmPrintScoreSheets::Button1Click()
{
    // Keeps a second click from starting another run while a message or the preview is open. The
    // destructor of the local struct enables the button again on every way out, including the
    // early returns and an exception.
    Button1->setEnabled(false);
    struct Enable {
        QPushButton* Button;
        ~Enable() { Button->setEnabled(true); }
    } enable{Button1};
    // Runs before any check, so the choices are stored even if no day is chosen or a time is
    // wrong. The Show choice is not part of the selection and leaves the dialog only through this
    // call.
    SaveSettings();
    const QTreeWidgetItem* dayRow = lvDay->currentItem();
    // A row can be current without being selected; that is passed as null, meaning no day chosen.
    // The code below dereferences dayRow and relies on this check to stop a null.
    if (!CheckDayChosen(dayRow && dayRow->isSelected() ? dayRow : nullptr))
        return;
    TScoreSheetSelection selection;
    selection.Day = static_cast<const TTournamentDay*>(dayRow->data(0, Qt::UserRole).value<void*>());
    // Writes each time straight into the selection through the paired pointer. The first field
    // that fails gets the message and then the focus, and the dialog stays open.
    for (auto [edit, time] : {std::pair{Time1, &selection.Time1}, std::pair{Time2, &selection.Time2}})
        if (!TryReadTimeOfDay(edit->text(), *time)) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            edit->setFocus();
            return;
        }
    selection.SkipUnknown = chkSkipUnknown->isChecked();
    selection.SkipPrinted = chkSkipPrinted->isChecked();
    selection.Location = ItemData<TLocation>(cbLocation);
    selection.Event = ItemData<TEvent>(cbEvent);

    TMatchList matches;
    CollectScoreSheetMatches(selection, matches);
    // Declared after the match list, so it is destroyed first: the report holds a pointer to that
    // list.
    TqrScoreSheet report;
    if (cbOrder->currentIndex() == 1)
        matches.SortCourt();
    else
        matches.SortTimeMatchOrder();
    report.SetMatchList(&matches);
    PreviewReport(report);
    accept();
}
