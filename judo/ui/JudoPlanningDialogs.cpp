/*
 * Three dialogs for planning a judo day: the times and day of one block, the list of a day's
 * blocks, and the location of each age class. They work directly on the objects of the global
 * Tournament and keep plain pointers to them in list rows and combo box entries, so those objects
 * must outlive the rows. The block list opens the block dialog for adding and editing, then
 * rebuilds its rows and calls OnBlocksChanged. The block dialog writes to its block only once its
 * time fields have been accepted. The location dialog collects its choices in Locations and
 * touches the events only on OK.
 */
#include "judo/ui/JudoPlanningDialogs.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "scheduling/TimeOfDayText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int DialogDayImage = 83;
constexpr int DialogLeagueImage = 60;
constexpr int DialogLocationImage = 49;
// The role under which rows keep their model object as a void pointer. The pointer carries no
// type, so a reader must cast it back to the class that was stored in that list: blocks in
// lvBlock, leagues in lvLeague, locations in lvLocation.
constexpr int DialogObjectRole = Qt::UserRole + 1;

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QIcon DialogImageIcon(const TImageList* images, int index)
{
    // The image list is optional: without one the rows simply have no icon.
    return images ? QIcon(images->Picture(index)) : QIcon();
}

// The block dialog's large picture: a clock face.
QPixmap BlockClockPicture()
{
    // The circle's box runs from 3 to 45, which puts its centre at 24, where both hands start. The
    // pen of width 3 reaches 1.5 beyond the box, to 46.5 at most, and so stays inside the 48
    // pixels.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 130), 3));
    painter.setBrush(QColor(235, 242, 252));
    painter.drawEllipse(QRectF(3, 3, 42, 42));
    painter.drawLine(QPointF(24, 24), QPointF(24, 11));
    painter.drawLine(QPointF(24, 24), QPointF(33, 28));
    return picture;
}

QHBoxLayout* DialogButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right edge, in the order they are
    // passed.
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

// ---- the block ---------------------------------------------------------------------------------------------

TfrmBlockProperties::TfrmBlockProperties(QWidget* parent, TImageList* images) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBlockProperties"));
    setWindowTitle(QStringLiteral("Block Properties"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent: addTab hands the page over to the tab widget, which deletes it.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(general, QStringLiteral("General"));

    auto* picture = new QLabel(general);
    picture->setObjectName(QStringLiteral("imgBlock"));
    picture->setPixmap(BlockClockPicture());
    edtStart = new QLineEdit(general);
    edtStart->setObjectName(QStringLiteral("edtStart"));
    edtWeighStart = new QLineEdit(general);
    edtWeighStart->setObjectName(QStringLiteral("edtWeighStart"));
    edtWeighFinish = new QLineEdit(general);
    edtWeighFinish->setObjectName(QStringLiteral("edtWeighFinish"));
    cbDay = new QComboBox(general);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    auto* weighIn = new QLabel(QStringLiteral("Weigh-in"), general);
    // The label's own font is copied and only made bold, so family and size stay those of the
    // dialog.
    QFont bold = weighIn->font();
    bold.setBold(true);
    weighIn->setFont(bold);

    auto* fields = new QFormLayout;
    fields->addRow(QString(), cbDay);
    fields->addRow(QStringLiteral("Start:"), edtStart);
    // A row of one widget spans both columns and works as a heading. It tells the weigh-in's
    // "Start:" below from the block's "Start:" above.
    fields->addRow(weighIn);
    fields->addRow(QStringLiteral("Start:"), edtWeighStart);
    fields->addRow(QStringLiteral("End:"), edtWeighFinish);
    auto* page = new QHBoxLayout(general);
    page->addWidget(picture, 0, Qt::AlignTop);
    page->addLayout(fields, 1);

    btnApply = DialogButton(this, "btnApply", QStringLiteral("Apply"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnOK = DialogButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(DialogButtonRow({btnApply, btnCancel, btnOK}));
    resize(360, 250);

    // The days are listed once, when the dialog is built, so SetBlock can select among them later.
    // Without a tournament the box stays empty, and applying then leaves the block's schedule as
    // it is.
    if (const TTournament* t = ::Tournament)
        for (TTournamentDay* day : *t->TournamentDays)
            cbDay->addItem(DialogImageIcon(images, DialogDayImage), DateToShortDayText(day->FDate),
                           QVariant::fromValue(static_cast<void*>(day)));

    // Apply stores the fields and keeps the dialog open; OK does the same but closes only when
    // everything was accepted, so a mistyped time can be corrected.
    connect(btnApply, &QPushButton::clicked, this, [this] { ValidateAndApply(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ValidateAndApply())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBlockProperties::SetBlock(TEventScheduleBlock* block)
{
    FBlock = block;
    if (!block)
        return;
    edtStart->setText(TimeToDisplayText(block->FStartTime));
    edtWeighStart->setText(TimeToDisplayText(block->FWeighStart));
    edtWeighFinish->setText(TimeToDisplayText(block->FWeighFinish));
    // The day is reached through the block's schedule and compared by address with the entries, so
    // it has to be the same object that the tournament's day list holds.
    const TTournamentDay* day = block->FEventSchedule ? block->FEventSchedule->FTournamentDay : nullptr;
    for (int i = 0; i < cbDay->count(); ++i)
        if (cbDay->itemData(i).value<void*>() == day)
            cbDay->setCurrentIndex(i);
}

bool TfrmBlockProperties::ValidateAndApply()
{
    if (!FBlock)
        return false;
    // The times are read into this array first and copied to the block only after the loop. If the
    // third field is refused, the first two have not reached the block either. An empty weigh-in
    // field keeps its zero entry, which clears a time set earlier.
    TDateTime times[3] = {};
    QLineEdit* const edits[3] = {edtStart, edtWeighStart, edtWeighFinish};
    for (int i = 0; i < 3; ++i) {
        const QString text = edits[i]->text().trimmed();
        // A weigh-in time left empty is none, as an unset one is shown; a block cannot do without its start.
        if (text.isEmpty() && i > 0)
            continue;
        // Only the start field can get here empty, as the loop has skipped empty weigh-in fields.
        // That is why the message for an empty text speaks of the start time.
        if (text.isEmpty() || !TryReadTimeOfDay(text, times[i])) {
            MessageDlg(text.isEmpty() ? QStringLiteral("Please enter the block's start time.")
                                      : QStringLiteral("%1 is not a valid time.").arg(text),
                       TMsgDlgType::mtError, mbOK);
            // The loop stops at the first refused field and puts the cursor there, so the user
            // gets one message at a time.
            edits[i]->setFocus();
            return false;
        }
    }
    FBlock->FStartTime = times[0];
    FBlock->FWeighStart = times[1];
    FBlock->FWeighFinish = times[2];
    // An empty box returns an invalid variant, whose pointer is null; the day check below then
    // skips the move.
    const auto* day = static_cast<const TTournamentDay*>(cbDay->currentData().value<void*>());
    // The block moves only when the chosen day has a schedule; otherwise it keeps its present one.
    // This comes before Save, so that times and day are written together.
    if (const TTournament* t = ::Tournament; t && day)
        if (TEventSchedule* schedule = t->EventSchedules->ItemByDay(day))
            FBlock->SetEventSchedule(schedule);
    FBlock->Save();
    return true;
}

// ---- the blocks of a day -------------------------------------------------------------------------------------

TfrmEventScheduleProperties::TfrmEventScheduleProperties(QWidget* parent, TImageList* images)
    : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmEventScheduleProperties"));
    setWindowTitle(QStringLiteral("Schedule Properties"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(general, QStringLiteral("General"));
    lblName = new QLabel(general);
    lblName->setObjectName(QStringLiteral("lblName"));
    lvBlock = new QTreeWidget(general);
    lvBlock->setObjectName(QStringLiteral("lvBlock"));
    lvBlock->setHeaderLabels({QStringLiteral("Start"), QStringLiteral("End")});
    lvBlock->setRootIsDecorated(false);
    btnAdd = DialogButton(general, "btnAdd", QStringLiteral("Add"));
    btnDelete = DialogButton(general, "btnDelete", QStringLiteral("Delete"));
    btnEdit = DialogButton(general, "btnEdit", QStringLiteral("Edit"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Blocks:"), general));
    heading->addWidget(lblName, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(btnAdd);
    side->addWidget(btnDelete);
    side->addWidget(btnEdit);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(lvBlock, 1);
    body->addLayout(side);
    auto* page = new QVBoxLayout(general);
    page->addLayout(heading);
    page->addLayout(body, 1);

    btnApply = DialogButton(this, "btnApply", QStringLiteral("Apply"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnOK = DialogButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(DialogButtonRow({btnApply, btnCancel, btnOK}));
    resize(380, 320);

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddBlock(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteBlock(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditBlock(); });
    // The first click of a double click makes the row current and selected, so EditBlock finds it
    // through SelectedBlock as it does for the button.
    connect(lvBlock, &QTreeWidget::itemDoubleClicked, this, [this] { EditBlock(); });
    // OK has nothing left to store: Add, Delete and Edit have each acted on the blocks at once,
    // and Cancel does not take them back.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEventScheduleProperties::SetEventSchedule(TEventSchedule* schedule)
{
    FEventSchedule = schedule;
    // Without a schedule or a day the name is blank, and FillBlocks then leaves the list empty as
    // well.
    lblName->setText(schedule && schedule->FTournamentDay ? schedule->FTournamentDay->AsString() : QString());
    FillBlocks();
}

void TfrmEventScheduleProperties::FillBlocks()
{
    // The rows are thrown away and built anew, which also drops the selection. A caller that wants
    // a row selected afterwards has to look it up again, as EditBlock does.
    lvBlock->clear();
    if (!FEventSchedule)
        return;
    for (TEventScheduleBlock* block : *FEventSchedule->FBlocks) {
        auto* row = new QTreeWidgetItem(lvBlock, {TimeToHHNN(block->FStartTime)});
        row->setData(0, DialogObjectRole, QVariant::fromValue(static_cast<void*>(block)));
    }
}

TEventScheduleBlock* TfrmEventScheduleProperties::SelectedBlock() const
{
    // A tree can have a current row that is not selected, for example after a Ctrl click has
    // deselected it. Both are asked for, so Delete and Edit never act on a row that is not
    // highlighted.
    const QTreeWidgetItem* row = lvBlock->currentItem();
    return row && row->isSelected() ? static_cast<TEventScheduleBlock*>(row->data(0, DialogObjectRole).value<void*>())
                                    : nullptr;
}

void TfrmEventScheduleProperties::AddBlock()
{
    TTournament* t = ::Tournament;
    if (!t || !FEventSchedule)
        return;
    TEventScheduleBlock* block = t->EventScheduleBlocks->Add();
    // The block joins the schedule before the dialog opens, because SetBlock takes the day to show
    // from the block's schedule.
    block->SetEventSchedule(FEventSchedule);
    block->Save();
    TfrmBlockProperties dialog(this, FImages);
    dialog.SetBlock(block);
    dialog.exec();
    // Refreshed however the dialog was closed, since the block was already added and saved before
    // it opened.
    FillBlocks();
    if (OnBlocksChanged)
        OnBlocksChanged();
}

void TfrmEventScheduleProperties::DeleteBlock()
{
    if (TEventScheduleBlock* block = SelectedBlock()) {
        // The pointer is not used after this call. FillBlocks follows at once, so that the row
        // still holding it goes away too.
        block->Delete();
        FillBlocks();
        if (OnBlocksChanged)
            OnBlocksChanged();
    }
}

void TfrmEventScheduleProperties::EditBlock()
{
    TEventScheduleBlock* block = SelectedBlock();
    if (!block)
        return;
    TfrmBlockProperties dialog(this, FImages);
    dialog.SetBlock(block);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillBlocks();
    if (OnBlocksChanged)
        OnBlocksChanged();
    // FillBlocks has replaced the rows, so the edited block is found again by its pointer. A block
    // that is no longer in this schedule's list matches no row, and nothing gets selected.
    for (int row = 0; row < lvBlock->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvBlock->topLevelItem(row);
        if (item->data(0, DialogObjectRole).value<void*>() == block) {
            lvBlock->setCurrentItem(item);
            lvBlock->scrollToItem(item);
        }
    }
}

// ---- the locations of the age classes -------------------------------------------------------------------------

TfrmLeagueLocation::TfrmLeagueLocation(QWidget* parent, TImageList* images) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLeagueLocation"));
    setWindowTitle(QStringLiteral("Category Location"));
    lvLeague = new QTreeWidget(this);
    lvLeague->setObjectName(QStringLiteral("lvLeague"));
    lvLeague->setHeaderLabels({QStringLiteral("Category"), QStringLiteral("Location")});
    lvLeague->setRootIsDecorated(false);
    lvLeague->setColumnWidth(0, 180);
    lvLocation = new QTreeWidget(this);
    lvLocation->setObjectName(QStringLiteral("lvLocation"));
    lvLocation->setHeaderLabels({QStringLiteral("Location")});
    lvLocation->setRootIsDecorated(false);
    btnSet = DialogButton(this, "btnSet", QStringLiteral("<<"));
    btnClear = DialogButton(this, "btnClear", QStringLiteral("Clear"));
    btnOK = DialogButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnSet);
    middle->addWidget(btnClear);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvLeague, 3);
    lists->addLayout(middle);
    lists->addWidget(lvLocation, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(DialogButtonRow({btnOK, btnCancel}));
    resize(560, 360);

    if (const TTournament* t = ::Tournament) {
        for (TLeague* league : *t->Leagues) {
            // A category has no location of its own here: that of its first event stands for all
            // of them. With events in hall A, hall B and hall A the row shows hall A. A category
            // without events shows none.
            TLocation* location = league->FEvents->Count() > 0 ? league->FEvents->Get(0)->FLocation : nullptr;
            auto* row = new QTreeWidgetItem(lvLeague, {league->FName, location ? location->FName : QString()});
            row->setIcon(0, DialogImageIcon(images, DialogLeagueImage));
            row->setData(0, DialogObjectRole, QVariant::fromValue(static_cast<void*>(league)));
            // One entry is added per row, also for a category without a location, so that
            // Locations[i] belongs to row i of lvLeague. Sorting or removing rows without doing
            // the same to Locations would give categories the wrong location.
            Locations.push_back(location);
        }
        for (TLocation* location : *t->Locations) {
            auto* row = new QTreeWidgetItem(lvLocation, {location->FName});
            row->setIcon(0, DialogImageIcon(images, DialogLocationImage));
            row->setData(0, DialogObjectRole, QVariant::fromValue(static_cast<void*>(location)));
        }
        // The first location is selected from the start, so picking a category is enough for the
        // "<<" button to work.
        if (lvLocation->topLevelItemCount() > 0)
            lvLocation->setCurrentItem(lvLocation->topLevelItem(0));
    }

    connect(btnSet, &QPushButton::clicked, this, [this] { SetLocation(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearLocation(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLeagueLocation::SetLocation()
{
    // The category is checked before the location, so with neither selected only the first message
    // appears.
    QTreeWidgetItem* category = lvLeague->currentItem();
    if (!category || !category->isSelected()) {
        MessageDlg(QStringLiteral("Please select a category."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const QTreeWidgetItem* chosen = lvLocation->currentItem();
    if (!chosen || !chosen->isSelected()) {
        MessageDlg(QStringLiteral("Please select a location."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    auto* location = static_cast<TLocation*>(chosen->data(0, DialogObjectRole).value<void*>());
    // The choice is kept in the dialog only; the events get it in Confirm, so Cancel drops it
    // without anything to undo.
    Locations[size_t(lvLeague->indexOfTopLevelItem(category))] = location;
    category->setText(1, location->FName);
}

void TfrmLeagueLocation::ClearLocation()
{
    QTreeWidgetItem* category = lvLeague->currentItem();
    if (!category || !category->isSelected())
        return;
    // Null is a choice like any other: on OK, Confirm takes the location away from every event of
    // this category. Without a selected category the button does nothing.
    Locations[size_t(lvLeague->indexOfTopLevelItem(category))] = nullptr;
    category->setText(1, QString());
}

void TfrmLeagueLocation::Confirm()
{
    try {
        // Declared inside the try block, so its scope has ended by the time the handler below
        // shows the message.
        TScreenWaitCursor wait;
        for (int row = 0; row < lvLeague->topLevelItemCount(); ++row) {
            const auto* league =
                static_cast<const TLeague*>(lvLeague->topLevelItem(row)->data(0, DialogObjectRole).value<void*>());
            TLocation* location = Locations[size_t(row)];
            // Every event of the category gets the location, but only those that differ are saved.
            // With events in A, B and A and A chosen, a single event is written.
            for (TEvent* event : *league->FEvents)
                if (event->FLocation != location) {
                    TLocation* previous = event->FLocation;
                    // Save writes the event as it stands, so the location has to be set before the
                    // call and put back if the call throws.
                    event->FLocation = location;
                    try {
                        event->Save();
                    } catch (...) {
                        // The category keeps what its file holds, so that a second OK writes it again.
                        event->FLocation = previous;
                        // Passed on to the outer handler, which ends the whole run. Events saved
                        // before the failure keep their new location, and a second OK passes over
                        // them because they no longer differ.
                        throw;
                    }
                }
        }
    } catch (const std::exception& error) {
        MessageDlg(QString::fromUtf8(error.what()), TMsgDlgType::mtError, mbOK);
        // The dialog stays open with the choices in Locations intact, so the user can try again or
        // cancel.
        return;
    }
    accept();
}
