/*
 * Holds two dialogs for the start times of playing days: one generates a series of times from
 * start, interval, staggers and stop, the other picks a day to copy from and the days to copy to.
 * The first shows its result in a preview row and, once accepted, is asked by the caller to write
 * the same series into rows of the real grid. The second changes no times itself; the caller reads
 * the chosen days from it as date serials. Both are set up by the caller between construction and
 * exec.
 */
#include "setup/times/MaakTijden.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "setup/times/StringGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Pads both parts to two digits, so 545 gives 09:05 with the usual colon. The fixed width matters:
// MaakTijden compares and sorts times as text.
QString MinutesText(int minutes)
{
    return QString::asprintf("%.02d", minutes / 60) + FormatSettings().TimeSeparator +
           QString::asprintf("%.02d", minutes % 60);
}

QComboBox* AddChoice(QWidget* parent, QGridLayout* grid, const QString& caption, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

QPushButton* AddDialogButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// No choice counts as 0, which MaakTijden treats as no interval or no staggers.
int ChoiceValue(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}
} // namespace

TfrmMaakTijden::TfrmMaakTijden(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaakTijden"));
    setWindowTitle(QStringLiteral("Times"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    cbStart = AddChoice(this, grid, QStringLiteral("Start:"), "cbStart");
    cbInterval = AddChoice(this, grid, QStringLiteral("Interval:"), "cbInterval");
    cbStaggers = AddChoice(this, grid, QStringLiteral("Nr of Staggers:"), "cbStaggers");
    cbStaggerInterval = AddChoice(this, grid, QStringLiteral("Stagger Interval:"), "cbStaggerInterval");
    cbStop = AddChoice(this, grid, QStringLiteral("Stop:"), "cbStop");
    udMaxTimes = new QSpinBox(this);
    udMaxTimes->setObjectName(QStringLiteral("udMaxTimes"));
    udMaxTimes->setRange(0, 100);
    udMaxTimes->setValue(0);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Max. Times:"), this), row, 0);
    grid->addWidget(udMaxTimes, row, 1);

    // Start and stop offer 06:00 to 23:55 in steps of five minutes, with the minutes since
    // midnight as item data. The defaults below are looked up by that data, so they must be
    // multiples of five within the range or nothing would be selected.
    for (int minutes = 6 * 60; minutes < 24 * 60; minutes += 5) {
        cbStart->addItem(MinutesText(minutes), minutes);
        cbStop->addItem(MinutesText(minutes), minutes);
    }
    cbStart->setCurrentIndex(cbStart->findData(9 * 60));
    cbStop->setCurrentIndex(cbStop->findData(23 * 60 + 55));
    for (int minutes = 10; minutes <= 180; minutes += 5)
        cbInterval->addItem(QString::number(minutes) + QStringLiteral(" minutes"), minutes);
    // Tennis and padel start from 75 minutes, other sports from 40; without a tournament 75 is
    // used as well.
    const bool longMatches = !::Tournament || ::Tournament->FSport == spTennis || ::Tournament->FSport == spPadel;
    cbInterval->setCurrentIndex(cbInterval->findData(longMatches ? 75 : 40));
    for (int count = 1; count <= 10; ++count)
        cbStaggers->addItem(QString::number(count), count);
    cbStaggers->setCurrentIndex(0);
    for (int minutes = 5; minutes <= 30; minutes += 5)
        cbStaggerInterval->addItem(QString::number(minutes) + QStringLiteral(" minutes"), minutes);
    cbStaggerInterval->setCurrentIndex(0);

    auto* mode = new QHBoxLayout;
    rbReplace = new QRadioButton(QStringLiteral("Replace"), this);
    rbReplace->setObjectName(QStringLiteral("rbReplace"));
    rbReplace->setChecked(true);
    rbAdd = new QRadioButton(QStringLiteral("Add"), this);
    rbAdd->setObjectName(QStringLiteral("rbAdd"));
    mode->addWidget(rbReplace);
    mode->addWidget(rbAdd);
    mode->addStretch();
    layout->addLayout(mode);

    sgPreview = new TStringGrid(this);
    sgPreview->setObjectName(QStringLiteral("sgPreview"));
    sgPreview->SetRowCount(2);
    sgPreview->SetColCount(2);
    sgPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPreview->verticalHeader()->hide();
    sgPreview->setMaximumHeight(70);
    layout->addWidget(sgPreview);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnOK = AddDialogButton(this, footer, QStringLiteral("OK"), "btnOK");
    btnOK->setDefault(true);
    btnCancel = AddDialogButton(this, footer, QStringLiteral("Cancel"), "btnCancel");
    layout->addLayout(footer);

    // Connected after the boxes are filled and the preview exists, since filling them emits the
    // same signals and UpdatePreview writes to the preview grid.
    for (QComboBox* box : {cbStart, cbInterval, cbStaggers, cbStaggerInterval, cbStop})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmMaakTijden::UpdatePreview);
    connect(udMaxTimes, &QSpinBox::valueChanged, this, &TfrmMaakTijden::UpdatePreview);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMaakTijden::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 330);
}

// The caller sets the existing times and the number of preview columns after construction, which
// by itself emits no signal handled here, so the preview is computed again when the dialog
// appears.
void TfrmMaakTijden::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdatePreview();
}

// Uses the same MaakTijden as the real grid, on row 1 of the preview, so both follow the same
// rules.
void TfrmMaakTijden::UpdatePreview()
{
    for (int col = 1; col < sgPreview->ColCount(); ++col)
        sgPreview->SetCell(col, 0, QStringLiteral("#%1").arg(col));
    MaakTijden(sgPreview, 1, udMaxTimes->value(), rbReplace->isChecked());
}

// Clears the row's time cells, builds the series as text, sorts it and writes it from column 1.
// With start 09:00, interval 75, two staggers and a stagger interval of 5, the first pass gives
// 09:00 and 09:05, the second 10:15 and 10:20. The caller must have read any times it wants to
// keep before this clears them.
void TfrmMaakTijden::MaakTijden(TStringGrid* StringGrid, int Day, int MaxTimes, bool Replace)
{
    for (int col = 1; col < StringGrid->ColCount(); ++col)
        StringGrid->SetCell(col, Day, QString());
    // With adding, the existing times take part from the start: they count towards MaxTimes and
    // are not entered twice.
    QStringList times;
    if (!Replace)
        times = ExistingTimes;
    const int start = ChoiceValue(cbStart);
    const int interval = ChoiceValue(cbInterval);
    const int stop = ChoiceValue(cbStop);
    const int staggers = ChoiceValue(cbStaggers);
    const int staggerInterval = ChoiceValue(cbStaggerInterval);
    // Without an interval the passes would never pass the stop.
    if (interval > 0 || staggers > 0) {
        // The last computed time decides whether another pass follows; computed makes sure the
        // first pass runs even when the start is not before the stop.
        int last = start;
        bool computed = false;
        for (int pass = 1; times.size() <= MaxTimes && (!computed || last < stop); ++pass) {
            for (int k = 0; k < staggers; ++k) {
                // Passes are one interval apart and staggers are offsets within a pass. Pass 2,
                // second stagger, with 540, 75 and 5 gives 540 + 75 + 5 = 620, which is 10:20.
                const int t = start + interval * (pass - 1) + staggerInterval * k;
                // Set before the checks below, so a time beyond the stop, or one not entered
                // because the row is full, still moves the outer loop towards its end.
                last = t;
                computed = true;
                // A time equal to the stop is still entered; the first one past it ends the pass.
                if (times.size() >= MaxTimes || t > stop)
                    break;
                const QString text = MinutesText(t);
                // Compared as text, so an existing 09:00 stops a second 09:00, while the same time
                // written differently would count as another.
                if (!times.contains(text))
                    times.append(text);
            }
            // With interval 0 a second pass would repeat the first one's times, so a single pass
            // is made.
            if (interval <= 0)
                break;
        }
    }
    // Needed because staggers can overlap the next interval and existing times come first. With
    // interval 10, three staggers of 30 and at most 4 times, the order made is 09:00, 09:30,
    // 10:00, 09:10; sorted, 09:10 becomes the second. Two-digit hours make text order equal time
    // order.
    std::stable_sort(times.begin(), times.end(),
                     [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
    // Times beyond the grid's last column are dropped, which can happen when more times existed
    // than there are columns.
    for (int i = 1; i <= times.size() && i < StringGrid->ColCount(); ++i)
        StringGrid->SetCell(i, Day, times[i - 1]);
}

void TfrmMaakTijden::OKClick()
{
    if (cbStart->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Select a start time"), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (cbInterval->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Select an interval"), TMsgDlgType::mtError, mbOK);
        return;
    }
    accept();
}

TfrmCopyDays::TfrmCopyDays(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopyDays"));
    setWindowTitle(QStringLiteral("Select Days"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* fromColumn = new QVBoxLayout;
    fromColumn->addWidget(new QLabel(QStringLiteral("From:"), this));
    lbFrom = new QListWidget(this);
    lbFrom->setObjectName(QStringLiteral("lbFrom"));
    lbFrom->setSelectionMode(QAbstractItemView::SingleSelection);
    fromColumn->addWidget(lbFrom);
    auto* toColumn = new QVBoxLayout;
    toColumn->addWidget(new QLabel(QStringLiteral("To:"), this));
    lbTo = new QListWidget(this);
    lbTo->setObjectName(QStringLiteral("lbTo"));
    toColumn->addWidget(lbTo);
    auto* toButtons = new QHBoxLayout;
    btnAll = AddDialogButton(this, toButtons, QStringLiteral("All"), "btnAll");
    btnNone = AddDialogButton(this, toButtons, QStringLiteral("None"), "btnNone");
    toColumn->addLayout(toButtons);
    lists->addLayout(fromColumn);
    lists->addLayout(toColumn);
    layout->addLayout(lists);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    btnOK = AddDialogButton(this, footer, QStringLiteral("OK"), "btnOK");
    btnOK->setDefault(true);
    btnCancel = AddDialogButton(this, footer, QStringLiteral("Cancel"), "btnCancel");
    layout->addLayout(footer);

    // Starts with the model's days. A caller with its own list, such as days not yet stored,
    // replaces them through SetDays.
    QList<TCopyDay> days;
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            days.append({day->AsString(), DateOf(day->FDate)});
    SetDays(days);

    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmCopyDays::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click in either list does the same as OK, including the test for a chosen source
    // day.
    connect(lbFrom, &QListWidget::itemDoubleClicked, this, &TfrmCopyDays::OKClick);
    connect(lbTo, &QListWidget::itemDoubleClicked, this, &TfrmCopyDays::OKClick);
    resize(420, 320);
}

// Replaces both lists, which also drops the selection, so SetDay has to be called after it. Each
// day goes into both lists with its serial as item data, and the target days start checked.
void TfrmCopyDays::SetDays(const QList<TCopyDay>& days)
{
    lbFrom->clear();
    lbTo->clear();
    const QIcon dayIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const TCopyDay& day : days) {
        auto* from = new QListWidgetItem(dayIcon, day.Text, lbFrom);
        from->setData(Qt::UserRole, day.Serial);
        auto* to = new QListWidgetItem(dayIcon, day.Text, lbTo);
        to->setData(Qt::UserRole, day.Serial);
        to->setFlags(to->flags() | Qt::ItemIsUserCheckable);
        to->setCheckState(Qt::Checked);
    }
}

void TfrmCopyDays::SetDay(TTournamentDay* aTournamentDay)
{
    if (aTournamentDay)
        SetDay(DateOf(aTournamentDay->FDate));
}

// Compares the dates without time of day and selects the first match. When the date is not listed
// the selection stays as it is.
void TfrmCopyDays::SetDay(double serial)
{
    for (int i = 0; i < lbFrom->count(); ++i)
        if (DateOf(lbFrom->item(i)->data(Qt::UserRole).toDouble()) == DateOf(serial)) {
            lbFrom->setCurrentRow(i);
            lbFrom->item(i)->setSelected(true);
            return;
        }
}

// Without a selected day this returns false and leaves serial unchanged.
bool TfrmCopyDays::FromDay(double& serial) const
{
    const QList<QListWidgetItem*> selected = lbFrom->selectedItems();
    if (selected.isEmpty())
        return false;
    serial = selected.first()->data(Qt::UserRole).toDouble();
    return true;
}

// Gives the checked days in list order. The source day is not filtered out; the caller has to skip
// it.
QList<double> TfrmCopyDays::ToDays() const
{
    QList<double> days;
    for (int i = 0; i < lbTo->count(); ++i)
        if (lbTo->item(i)->checkState() == Qt::Checked)
            days.append(lbTo->item(i)->data(Qt::UserRole).toDouble());
    return days;
}

void TfrmCopyDays::CheckAll(bool checked)
{
    for (int i = 0; i < lbTo->count(); ++i)
        lbTo->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Without a source day the dialog simply stays open, so an accepted dialog has one.
void TfrmCopyDays::OKClick()
{
    double serial = 0;
    if (FromDay(serial))
        accept();
}
