/*
 * Shows the tournament's stages in a checkable list and makes, deletes or reseeds the draws of the
 * checked ones in one go. MakeStages owns one maker per stage, and each list row carries a plain
 * pointer to its maker. RefreshStageList recalculates the makers from the chosen draw format and
 * seeding rule and then copies their figures into the rows, so it runs after every change of the
 * combos, settings, draws or seeds. The button handlers collect their work through CheckedStages;
 * generating and deleting report each stage to a progress window.
 */
#include "draws/ui/MakeAllDrawsForm.h"

#include "controls/CourtUsage.h"
#include "draws/DrawMakerEngine.h"
#include "draws/ui/DrawDialogParts.h"
#include "draws/ui/MakeDrawsSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/FProgress.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MessagePrompter.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr const char* MakeDrawPicture = "wizard\\makedrawwizard.bmp";
constexpr int ColEntries = 2;
constexpr int ColDrawType = 3;
constexpr int ColSeeds = 4;
constexpr int ColMatches = 5;

// Zero and negative counts become an empty cell instead of a number.
QString PositiveText(int value)
{
    return value > 0 ? QString::number(value) : QString();
}

// Null when nothing is chosen. The cast from void* is unchecked, so T must be the type that
// FillObjects stored in this combo.
template <class T> T* ComboObject(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? static_cast<T*>(combo->currentData().value<void*>()) : nullptr;
}

// Fills the combo with the objects by name and chooses the one chosen before, else the default one.
template <class Collection, class Item> void FillObjects(QComboBox* combo, Collection& items, const Item* def)
{
    // The previous choice is remembered by address before the combo is cleared, and is only
    // compared here, never followed. If that object is gone from the collection, the search fails
    // and the default is taken; with no default either, the index stays -1 and nothing is
    // selected.
    const void* kept = combo->currentIndex() >= 0 ? combo->currentData().value<void*>() : nullptr;
    combo->clear();
    for (Item* item : items)
        combo->addItem(item->FName, draw_dialogs::ObjectVariant(item));
    int index = kept ? combo->findData(draw_dialogs::ObjectVariant(kept)) : -1;
    if (index < 0 && def)
        index = combo->findData(draw_dialogs::ObjectVariant(def));
    combo->setCurrentIndex(index);
}

// The first rule marked as default, else the first rule of the list, or null when there are no
// rules.
TSeedingRule* DefaultSeedingRule(const TSeedingRules& rules)
{
    for (TSeedingRule* rule : rules)
        if (rule->FIsDefault)
            return rule;
    return rules.Count() > 0 ? rules.GetItem(0) : nullptr;
}

// The item must not be null. The maker stays owned by MakeStages, so callers must not delete it.
TStageDrawMaker* MakerOf(const QTreeWidgetItem* item)
{
    return static_cast<TStageDrawMaker*>(item->data(0, Qt::UserRole).value<void*>());
}

} // namespace

TfrmMakeAllDraws::TfrmMakeAllDraws(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Make all draws"), 0, QLatin1String(MakeDrawPicture))
{
    setObjectName(QStringLiteral("frmMakeAllDraws"));
    Randomize();
    QWidget* page = AddPage(QStringLiteral("tsEvent"));
    SetPage(0, QStringLiteral("Seed and make all draws"),
            QStringLiteral("Please use the settings buttons to check your required draw-sizes and seeds."));
    // The dialog has its own buttons on the page; the wizard's row has nothing to do here.
    pnlBottom->setVisible(false);

    // The cast relies on AddPage giving the page a vertical box layout.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* form = new QFormLayout;
    cbDrawFormat = new QComboBox(page);
    cbDrawFormat->setObjectName(QStringLiteral("cbDrawFormat"));
    cbSeeding = new QComboBox(page);
    cbSeeding->setObjectName(QStringLiteral("cbSeeding"));
    form->addRow(QStringLiteral("Draw Format:"), cbDrawFormat);
    form->addRow(QStringLiteral("Seeding:"), cbSeeding);
    layout->addLayout(form);

    lvStage = new QTreeWidget(page);
    lvStage->setObjectName(QStringLiteral("lvStage"));
    lvStage->setRootIsDecorated(false);
    lvStage->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Stage"), QStringLiteral("Entries"),
                              QStringLiteral("Drawtype"), QStringLiteral("Seeds"), QStringLiteral("Matches")});
    lvStage->header()->resizeSection(0, 180);
    lvStage->header()->resizeSection(ColDrawType, 180);
    layout->addWidget(lvStage, 1);

    auto* counts = new QHBoxLayout;
    const auto label = [page, counts](const char* name) {
        auto* l = new QLabel(page);
        l->setObjectName(QLatin1String(name));
        counts->addWidget(l);
        return l;
    };
    lblMatches = label("lblMatches");
    lblCapacity = label("lblCapacity");
    lblStages = label("lblStages");
    counts->addStretch();
    layout->addLayout(counts);

    auto* buttons = new QHBoxLayout;
    const auto button = [page, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default ones, so without this the Enter key could
        // click one of them, such as Generate or Delete Draws.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnGenerate = button("btnGenerate", QStringLiteral("Generate"));
    btnSettings = button("btnSettings", QStringLiteral("Settings"));
    btnAll = button("btnAll", QStringLiteral("All"));
    btnNone = button("btnNone", QStringLiteral("None"));
    btnDeleteDraws = button("btnDeleteDraws", QStringLiteral("Delete Draws"));
    btnResetSeeds = button("btnResetSeeds", QStringLiteral("Reset Seeds"));
    buttons->addStretch();
    btnClose = button("btnClose", QStringLiteral("Close"));
    layout->addLayout(buttons);
    setFixedSize(760, 540);

    // The combos are filled before the list is built and before their signals are connected, so
    // the first RefreshStageList below already finds a format and a rule to calculate with.
    FillCombos();
    if (::Tournament) {
        // The capacity that the main window's court usage shows for the tournament.
        TCourtUsage usage;
        usage.SetTournament(::Tournament);
        Capacity = usage.Capacity;
        // The member hides the free function of the same name inside the class, hence the leading
        // colons.
        MakeStages = ::MakeStages(::Tournament);
    }
    lblCapacity->setText(QStringLiteral("Capacity: %1").arg(Capacity));
    for (const auto& maker : MakeStages) {
        const TStage* stage = maker->FStage;
        auto* item = new QTreeWidgetItem(lvStage, {stage->FEvent->FullName()});
        // The row keeps a bare pointer into MakeStages, so the makers must live as long as the
        // rows; replacing MakeStages means rebuilding the list as well.
        item->setData(0, Qt::UserRole, draw_dialogs::ObjectVariant(maker.get()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only stages without draws and with at least two complete entries start out checked, so
        // Generate can be pressed at once without touching finished stages.
        const bool fresh = stage->FDrawList->Count() == 0 && stage->FStageEntryList->NumCompleteEntries() > 1;
        item->setCheckState(0, fresh ? Qt::Checked : Qt::Unchecked);
    }
    RefreshStageList();

    // Held as a function so that the way the settings are shown can be replaced; btnSettingsClick
    // calls whatever is stored here.
    RunSettingsDialog = [this] {
        TfrmMakeDrawsSettings settings(this);
        settings.exec();
    };
    connect(cbDrawFormat, &QComboBox::currentIndexChanged, this, [this] { RefreshStageList(); });
    connect(cbSeeding, &QComboBox::currentIndexChanged, this, [this] { RefreshStageList(); });
    connect(btnGenerate, &QPushButton::clicked, this, &TfrmMakeAllDraws::btnGenerateClick);
    connect(btnSettings, &QPushButton::clicked, this, &TfrmMakeAllDraws::btnSettingsClick);
    connect(btnAll, &QPushButton::clicked, this, &TfrmMakeAllDraws::btnAllClick);
    connect(btnNone, &QPushButton::clicked, this, &TfrmMakeAllDraws::btnNoneClick);
    connect(btnDeleteDraws, &QPushButton::clicked, this, &TfrmMakeAllDraws::BtnDeleteDrawsClick);
    connect(btnResetSeeds, &QPushButton::clicked, this, &TfrmMakeAllDraws::BtnResetSeedsClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmMakeAllDraws::~TfrmMakeAllDraws() = default;

void TfrmMakeAllDraws::FillCombos()
{
    if (!::Tournament)
        return;
    // Clearing and refilling change the current index, and each change would run RefreshStageList
    // with half-filled combos. The signals stay blocked until both are complete, so the caller has
    // to refresh the list itself afterwards.
    const QSignalBlocker formats(cbDrawFormat);
    const QSignalBlocker rules(cbSeeding);
    FillObjects(cbDrawFormat, *::Tournament->DrawFormats, ::Tournament->DrawFormats->DefaultFormat());
    FillObjects(cbSeeding, *::Tournament->SeedingRules, DefaultSeedingRule(*::Tournament->SeedingRules));
}

TDrawFormat* TfrmMakeAllDraws::SelectedDrawFormat() const
{
    return ComboObject<TDrawFormat>(cbDrawFormat);
}

TSeedingRule* TfrmMakeAllDraws::SelectedSeedingRule() const
{
    return ComboObject<TSeedingRule>(cbSeeding);
}

// The same text names a stage in the progress tasks, the list of skipped stages and the error
// lines, so that they can be matched.
QString TfrmMakeAllDraws::StageTaskName(const TStage* stage)
{
    return stage->FEvent->FName + QStringLiteral(" - ") + stage->FName;
}

void TfrmMakeAllDraws::UpdateIcon(QTreeWidgetItem* item)
{
    // The status is read from the stage on each call, so a row has to be updated again after its
    // draws were made or deleted. Without Images the row is left as it is.
    if (Images)
        item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(MakerOf(item)->FStage->FEventStatus))));
}

void TfrmMakeAllDraws::RefreshStageList()
{
    // Must come before the loop, because the rows show what the makers hold after the calculation.
    // The total covers all stages in MakeStages, not just the checked ones.
    const int total = CalculateStages(MakeStages, SelectedDrawFormat(), SelectedSeedingRule());
    for (int i = 0; i < lvStage->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvStage->topLevelItem(i);
        const TStageDrawMaker* maker = MakerOf(item);
        const TStageEntryList& entries = *maker->FStage->FStageEntryList;
        // The entries that the maker does not count appear in brackets: a stage with 12 entries of
        // which the maker counts 10 shows "10 (2)", and one with all 12 counted shows "12".
        const int incomplete = entries.Count() - maker->FNumEntries;
        item->setText(1, maker->FStage->FName);
        item->setText(ColEntries, incomplete > 0 ? QString::asprintf("%d (%d)", maker->FNumEntries, incomplete)
                                                 : QString::number(maker->FNumEntries));
        // A stage for which the maker has no draw format item gets an empty draw type.
        item->setText(ColDrawType, maker->FDrawFormatItem ? maker->FDrawFormatItem->FullName() : QString());
        item->setText(ColSeeds, PositiveText(maker->FNumSeeds));
        item->setText(ColMatches, PositiveText(maker->FNumMatches));
        UpdateIcon(item);
    }
    lblMatches->setText(QStringLiteral("Matches: %1").arg(total));
    lblStages->setText(QStringLiteral("Stages: %1").arg(MakeStages.size()));
    // Long event and draw type names ("Elimination (Repechage (All rounds))") widen their columns rather
    // than end in "..."; the list scrolls sideways when they need more than the dialog's width.
    for (int column : {0, 1, ColDrawType}) {
        // Fitting to the contents can also narrow a column, so the former width is the lower
        // limit: a column of 180 whose contents need 140 stays at 180, and one that needs 230
        // grows to 230.
        const int before = lvStage->header()->sectionSize(column);
        lvStage->resizeColumnToContents(column);
        lvStage->header()->resizeSection(column, std::max(before, lvStage->header()->sectionSize(column)));
    }
}

// The checked rows with their makers, in list order. The result is a snapshot, so later changes of
// the check marks do not affect a run that uses it.
std::vector<std::pair<QTreeWidgetItem*, TStageDrawMaker*>> TfrmMakeAllDraws::CheckedStages() const
{
    std::vector<std::pair<QTreeWidgetItem*, TStageDrawMaker*>> checked;
    for (int i = 0; i < lvStage->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvStage->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            checked.emplace_back(item, MakerOf(item));
    }
    return checked;
}

void TfrmMakeAllDraws::btnGenerateClick()
{
    // Brings the makers in line with the current combos and entries before any of them is
    // executed.
    RefreshStageList();
    std::vector<std::pair<QTreeWidgetItem*, TStageDrawMaker*>> tasks;
    QString skipped;
    for (const auto& [item, maker] : CheckedStages()) {
        // Existing draws are never replaced here: a checked stage that has some is only named in
        // the message below, and its draws must be deleted before it can be generated.
        if (maker->FStage->FDrawList->Count() > 0)
            skipped += StageTaskName(maker->FStage) + QStringLiteral("\r\n");
        else
            tasks.emplace_back(item, maker);
    }
    TFormProgress progress(this);
    progress.setWindowTitle(QStringLiteral("Generate Draws"));
    progress.SetAutoProgress(true);
    for (const auto& task : tasks)
        progress.AddTask(StageTaskName(task.second->FStage));
    // Shown before the check for an empty task list, so the user learns why nothing happens when
    // every checked stage already has draws.
    if (!skipped.isEmpty())
        MessageDlg(QStringLiteral("This following stage(s) already have draws and will not be generated:") +
                       QStringLiteral("\r\n\r\n") + skipped,
                   TMsgDlgType::mtInformation, mbOK);
    if (tasks.empty())
        return;
    progress.show();
    progress.BeginFirstTask();
    SetScreenCursor(Qt::WaitCursor);
    for (const auto& [item, maker] : tasks) {
        // Cancelling takes effect between stages: a stage being made is finished, and the draws
        // made so far are kept.
        if (progress.Cancelled())
            break;
        // The loop runs in the user interface thread, so pending events are handled here to let
        // the progress window repaint and receive clicks.
        ProcessMessages();
        try {
            maker->Execute();
            // The icon changes stage by stage during the run, while the other columns wait for the
            // refresh at the end. The task is completed on the error path too, which keeps the
            // progress in step with the loop.
            UpdateIcon(item);
            progress.CompleteTask(0);
        } catch (const std::exception& e) {
            // A stage that cannot be made leaves the others to be made.
            progress.AddError(StageTaskName(maker->FStage) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            UpdateIcon(item);
            progress.CompleteTask(0);
        }
    }
    SetScreenCursor(Qt::ArrowCursor);
    RefreshStageList();
    // Opens the progress window again as a modal dialog so that the collected errors can be read
    // before it disappears with this function. On a headless platform nobody could close it, so it
    // is skipped there.
    if (progress.ErrorOccurred() && !IsHeadlessPlatform())
        progress.exec();
}

void TfrmMakeAllDraws::btnSettingsClick()
{
    RunSettingsDialog();
    // The settings may have changed the formats or rules behind the combos, so these are refilled
    // first, keeping the choice where it still exists. The explicit refresh is needed because
    // FillCombos blocks the combos' signals.
    FillCombos();
    RefreshStageList();
}

void TfrmMakeAllDraws::btnAllClick()
{
    // Stages that already have draws are checked as well; btnGenerateClick skips them, but
    // deleting draws and resetting seeds do act on them.
    for (int i = 0; i < lvStage->topLevelItemCount(); ++i)
        lvStage->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmMakeAllDraws::btnNoneClick()
{
    for (int i = 0; i < lvStage->topLevelItemCount(); ++i)
        lvStage->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmMakeAllDraws::BtnDeleteDrawsClick()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to delete all draws for the selected stages?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Read once, after the user has agreed. The check marks are left alone, so the same stages can
    // be generated again straight after deleting.
    const auto checked = CheckedStages();
    TFormProgress progress(this);
    progress.setWindowTitle(QStringLiteral("Delete Draws"));
    progress.SetAutoProgress(true);
    for (const auto& task : checked)
        progress.AddTask(StageTaskName(task.second->FStage));
    if (checked.empty())
        return;
    progress.show();
    progress.BeginFirstTask();
    SetScreenCursor(Qt::WaitCursor);
    for (const auto& [item, maker] : checked) {
        ProcessMessages();
        DeleteStageDraws(maker->FStage);
        // Shows the stage's new status at once; the counts and draw types follow with
        // RefreshStageList after the loop.
        UpdateIcon(item);
        progress.CompleteTask(0);
    }
    SetScreenCursor(Qt::ArrowCursor);
    RefreshStageList();
}

void TfrmMakeAllDraws::BtnResetSeedsClick()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to reset all seedings for the selected stages?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The stages are gathered first because ResetStageSeeds takes them all in one call.
    std::vector<TStage*> stages;
    for (const auto& checked : CheckedStages())
        stages.push_back(checked.second->FStage);
    ResetStageSeeds(stages);
    // The makers' figures are recalculated from the changed seeds, otherwise the list would keep
    // showing the old ones.
    RefreshStageList();
}

// Writes the log of the shared draw engine into a file named after the current time and returns
// its full path. The result is empty when there is no engine, or when the folder or the file
// cannot be created. The folder is made first because opening a file does not create missing
// directories.
QString TfrmMakeAllDraws::SaveSharedDrawLog()
{
    const TDrawMaker* engine = SharedDrawMaker();
    if (!engine)
        return QString();
    const QString folder = TDebugLog::Folder();
    // A developer aid: a failed write only loses the copy of the log.
    if (!QDir().mkpath(folder))
        return QString();
    const QString name = QDir(folder).filePath(
        QStringLiteral("Drawlog-%1.txt").arg(Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    // Declared after the file, so it is destroyed first and flushes its buffered text while the
    // file is still open.
    QTextStream out(&file);
    for (const QString& line : engine->Log)
        out << line << '\n';
    return name;
}

void TfrmMakeAllDraws::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // The mask lets the shortcut work only with Ctrl, Alt and Shift held together, while ignoring
    // other modifiers such as the keypad flag. The key is consumed here; all other keys go on to
    // the wizard form.
    if (event->key() == Qt::Key_S && (event->modifiers() & all) == all) {
        SaveSharedDrawLog();
        return;
    }
    TWizardForm::keyPressEvent(event);
}
