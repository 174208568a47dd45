/*
 * Builds the rating sections window and turns its controls into calls on the TRatingSectioning it
 * holds. Commands that need the settings first copy them there with TakeSettings, then run and
 * call LoadEntries, which rebuilds the tree from the new state. Tree lines carry an index into
 * FSectioning.Lines(), and SelectedLines and CurrentLine hand those indexes back to the commands.
 * An index therefore holds only until the next load, so the tree must be refilled whenever the
 * lines change.
 */
#include "setup/rating/Rating.h"

#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Qt makes push buttons in a dialog auto-default, so Enter in a spin or combo box could press one
// of them; switching that off leaves each command to an explicit click.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Joins first name and name per player and trims, so a missing half leaves no stray space. A null
// player gives an empty text, and the plus sign appears only when there is a second player.
QString EntryName(const TEntry* entry)
{
    const auto name = [](const TPlayer* p) { return p ? (p->FFirstName + QLatin1Char(' ') + p->FName).trimmed() : QString(); };
    QString text = name(entry->FPlayer1);
    if (entry->FPlayer2)
        text += QLatin1Char('+') + name(entry->FPlayer2);
    return text;
}

} // namespace

TfrmRating::TfrmRating(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRating"));
    setWindowTitle(QStringLiteral("Rating Secties"));
    resize(620, 560);

    cbEvent = new QComboBox(this);
    cbEvent->setObjectName(QStringLiteral("cbEvent"));
    seMinEntries = new QSpinBox(this);
    seMinEntries->setObjectName(QStringLiteral("seMinEntries"));
    seMinEntries->setRange(1, 32);
    btnAddSection = Button(QStringLiteral("Toevoegen"), "btnAddSection", this);
    btnDeleteSection = Button(QStringLiteral("Verwijderen"), "btnDeleteSection", this);
    btnAutoSection = Button(QStringLiteral("Auto"), "btnAutoSection", this);
    btnResetSection = Button(QStringLiteral("Reset"), "btnResetSection", this);
    cbTopShift = new QComboBox(this);
    cbTopShift->setObjectName(QStringLiteral("cbTopShift"));
    cbDownShift = new QCheckBox(QStringLiteral("Down-shift vanaf 8,000"), this);
    cbDownShift->setObjectName(QStringLiteral("cbDownShift"));
    lvEntries = new QTreeWidget(this);
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    lvEntries->setColumnCount(3);
    lvEntries->setHeaderLabels({QString(), QStringLiteral("Rating"), QStringLiteral("Verschil")});
    lvEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvEntries->setRootIsDecorated(false);
    lvEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    lvEntries->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnSplit = Button(QStringLiteral("Splitsen"), "btnSplit", this);
    btnReset = Button(QStringLiteral("Reset"), "btnReset", this);
    btnClose = Button(QStringLiteral("Sluiten"), "btnClose", this);
    pmEntries = new QMenu(this);
    pmEntries->setObjectName(QStringLiteral("pmEntries"));
    QAction* startGroup = pmEntries->addAction(QStringLiteral("Start Group"));
    startGroup->setObjectName(QStringLiteral("miStartGroup"));
    QAction* removeGroup = pmEntries->addAction(QStringLiteral("Remove Group"));
    removeGroup->setObjectName(QStringLiteral("miRemoveGroup"));

    // The top-shift carries its value times 100 so that no rounding of the text decides it.
    const QLocale locale;
    // Items run from 1.00 to 2.00 in steps of 0.01, shown in the user's locale. The item data
    // holds the whole number, so the choice 1.25 is stored as 125 and TakeSettings turns it back
    // into 1.25.
    for (int v = 100; v <= 200; ++v)
        cbTopShift->addItem(locale.toString(v / 100.0, 'f', 2), v);
    cbTopShift->setCurrentIndex(0);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Onderdeel:"), this), 0, 0);
    grid->addWidget(cbEvent, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Min. spelers per sectie:"), this), 1, 0);
    grid->addWidget(seMinEntries, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sectie:"), this), 2, 0);
    auto* sectionButtons = new QHBoxLayout;
    for (QPushButton* b : {btnAddSection, btnDeleteSection, btnAutoSection, btnResetSection})
        sectionButtons->addWidget(b);
    sectionButtons->addStretch();
    grid->addLayout(sectionButtons, 2, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Top-shift:"), this), 3, 0);
    grid->addWidget(cbTopShift, 3, 1);
    grid->addWidget(cbDownShift, 3, 2, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnSplit);
    bottom->addWidget(btnReset);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lvEntries, 1);
    layout->addLayout(bottom);

    // The event pointer travels as void* in the item data, and EventChanged casts it back to
    // TEvent*; both sides must keep the same type. The combo is filled before its signal is
    // connected, so filling it triggers no loads.
    for (TEvent* event : RatingEvents())
        cbEvent->addItem(event->FName, QVariant::fromValue(static_cast<void*>(event)));
    // The spin box range is set earlier, so a stored value outside 1 to 32 is clamped here.
    seMinEntries->setValue(ReadMinEntries());

    connect(cbEvent, &QComboBox::currentIndexChanged, this, [this] { EventChanged(); });
    connect(cbTopShift, &QComboBox::currentIndexChanged, this, [this] {
        UpdateButtons();
        LoadEntries();
    });
    connect(btnAutoSection, &QPushButton::clicked, this, [this] {
        TakeSettings();
        FSectioning.Auto();
        LoadEntries();
    });
    // Clearing uses none of the settings, so they are not taken over first.
    connect(btnResetSection, &QPushButton::clicked, this, [this] {
        FSectioning.ClearSections();
        LoadEntries();
    });
    connect(btnAddSection, &QPushButton::clicked, this, [this] {
        TakeSettings();
        if (FSectioning.AddSection(SelectedLines()))
            LoadEntries();
    });
    // With nothing selected CurrentLine gives -1, which DeleteSection answers with an error
    // message; the two menu commands below return silently instead.
    connect(btnDeleteSection, &QPushButton::clicked, this, [this] {
        if (FSectioning.DeleteSection(CurrentLine()))
            LoadEntries();
    });
    connect(startGroup, &QAction::triggered, this, [this] {
        // UpdateButtons does not disable the menu actions, so a split event has to be turned away
        // here.
        if (IsSplit() || CurrentLine() < 0)
            return;
        TakeSettings();
        FSectioning.StartGroup(CurrentLine());
        LoadEntries();
    });
    connect(removeGroup, &QAction::triggered, this, [this] {
        if (IsSplit() || CurrentLine() < 0)
            return;
        TakeSettings();
        FSectioning.RemoveGroup(CurrentLine());
        LoadEntries();
    });
    // The requested position is in viewport coordinates, while popup expects screen coordinates.
    connect(lvEntries, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmEntries->popup(lvEntries->viewport()->mapToGlobal(at));
    });
    // A split changes what IsSplit reports, so both the tree and the enabled buttons are
    // refreshed. This also runs when the user declines the question, and then shows the same state
    // again.
    connect(btnSplit, &QPushButton::clicked, this, [this] {
        TakeSettings();
        FSectioning.Split();
        LoadEntries();
        UpdateButtons();
    });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        FSectioning.ResetSplit();
        LoadEntries();
        UpdateButtons();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // Adding the first item already made it current, before the signal was connected, and setting
    // the same index emits nothing. EventChanged is therefore called by hand to load the first
    // event.
    if (cbEvent->count() > 0) {
        cbEvent->setCurrentIndex(0);
        EventChanged();
    } else {
        UpdateButtons();
    }
}

// The leading :: picks the free function; without it this method would call itself.
int TfrmRating::ReadMinEntries() const
{
    return ::ReadMinEntries();
}

// FShown limits the message to the first time the window is shown. The zero timer postpones it
// until control is back in the event loop, so the message does not block inside the show event.
void TfrmRating::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    if (cbEvent->count() == 0)
        QTimer::singleShot(0, this, [] {
            ShowError(QStringLiteral("Er zijn geen rating onderdelen gevonden in dit toernooi.\r\n"
                                     "De rating onderdelen komen alleen binnen via de KNLTB toernooi definitie "
                                     "download.\r\n"
                                     "Als u rating onderdelen mist dan dient u contact op te nemen met de KNLTB.\r\n"
                                     "De KNLTB kan de definitie aanpassen, waarna u opnieuw kunt downloaden."));
        });
}

// SetEvent must come first, because UpdateButtons and LoadEntries both read the event from
// FSectioning. An index of -1 passes null, which leaves the tree empty.
void TfrmRating::EventChanged()
{
    const int index = cbEvent->currentIndex();
    FSectioning.SetEvent(index < 0 ? nullptr : static_cast<TEvent*>(cbEvent->itemData(index).value<void*>()));
    UpdateButtons();
    LoadEntries();
}

// Settings reach FSectioning only here, just before a command uses them; changing a box does not
// by itself regroup entries.
void TfrmRating::TakeSettings()
{
    FSectioning.FMinEntries = seMinEntries->value();
    FSectioning.FTopShift = cbTopShift->currentData().toInt() / 100.0;
    FSectioning.FDownShift = cbDownShift->isChecked();
}

// Sections can be changed only while the event is unsplit, and the undo is offered only once it is
// split. Without an event everything here is disabled.
void TfrmRating::UpdateButtons()
{
    const bool chosen = FSectioning.Event() != nullptr;
    const bool split = chosen && IsSplit();
    for (QPushButton* b : {btnAddSection, btnDeleteSection, btnAutoSection, btnResetSection, btnSplit})
        b->setEnabled(chosen && !split);
    btnReset->setEnabled(split);
}

void TfrmRating::AutoSections(int fromLine)
{
    TakeSettings();
    FSectioning.AutoSections(fromLine);
    LoadEntries();
}

// Reloads the sectioning first, so that the indexes stored below match the current Lines().
void TfrmRating::LoadEntries()
{
    FSectioning.LoadEntries();
    lvEntries->clear();
    TEvent* event = FSectioning.Event();
    if (!event)
        return;
    if (IsSplit()) {
        // This line carries no index and cannot be selected, so SelectedLines skips it.
        auto* line = new QTreeWidgetItem(lvEntries, {QStringLiteral("Dit onderdeel is al gesplitst.")});
        line->setFlags(Qt::ItemIsEnabled);
        return;
    }
    QTreeWidgetItem* group = nullptr;
    const TRatingSection* previous = nullptr;
    const std::vector<TEntry*>& lines = FSectioning.Lines();
    for (int i = 0; i < int(lines.size()); ++i) {
        TEntry* entry = lines[i];
        const TRatingSection* section = entry->FRatingSection;
        // A heading starts whenever the section differs from that of the line before. The test on
        // group is needed for a first entry without a section, where section and previous are both
        // null. Unassigned entries between two members of one section make its heading appear
        // twice.
        if (!group || section != previous) {
            group = new QTreeWidgetItem(lvEntries, {FSectioning.Heading(section)});
            group->setFlags(Qt::ItemIsEnabled);
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setExpanded(true);
        }
        previous = section;
        auto* line = new QTreeWidgetItem(group, {EntryName(entry), RatingToText(entry->AvgRating())});
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The check mark only displays whether the entry has a section: the flags above leave out
        // user checking, so a click cannot toggle it.
        line->setCheckState(0, section ? Qt::Checked : Qt::Unchecked);
        line->setData(0, Qt::UserRole, i);
        // The third column is the absolute gap between the partners' ratings, for example 6.5 and
        // 7.25 give 0.75; it stays empty for singles.
        if (event->IsDoubles() && entry->FPlayer1 && entry->FPlayer2)
            line->setText(2, RatingToText(std::fabs(entry->FPlayer1->FindPlayerRating(1, 2) -
                                                    entry->FPlayer2->FindPlayerRating(1, 2))));
        group->setExpanded(true);
    }
    lvEntries->expandAll();
}

// The order of selectedItems is not the order on screen, hence the sort. Items without an index
// are skipped.
std::vector<int> TfrmRating::SelectedLines() const
{
    std::vector<int> selected;
    for (QTreeWidgetItem* item : lvEntries->selectedItems()) {
        const QVariant line = item->data(0, Qt::UserRole);
        if (line.isValid())
            selected.push_back(line.toInt());
    }
    std::sort(selected.begin(), selected.end());
    return selected;
}

// The current item counts only if it is also selected, since a Ctrl-click can deselect it and
// leave it current. Otherwise the lowest selected line is taken, and -1 means there is none.
int TfrmRating::CurrentLine() const
{
    QTreeWidgetItem* item = lvEntries->currentItem();
    if (item && item->isSelected()) {
        const QVariant line = item->data(0, Qt::UserRole);
        if (line.isValid())
            return line.toInt();
    }
    const std::vector<int> selected = SelectedLines();
    return selected.empty() ? -1 : selected.front();
}
