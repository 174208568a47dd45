/*
 * Builds a checkable list of the tournament's draws and two dialogs on top of it: one empties
 * parts of the checked draws, the other gives them a footer and a column mask. FillDraws writes
 * each draw's pointer into its line and CheckedDraws reads the pointers back on OK, so the listed
 * draws must outlive the lines. The derived dialogs put their controls into FOptions, connect OK
 * themselves and adapt the list through DrawColumns and DrawsFilled. Clearing runs inside an
 * undoable command and a transaction; the layout dialog saves draw by draw.
 */
#include "draws/ui/DrawClear.h"

#include "controls/OrvaneDraw.h"
#include "controls/UndoneCommand.h"
#include "draws/ui/DrawDialogParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Transaction.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace draw_dialogs;

namespace {

// Reads back the pointer FillDraws stored under UserRole of column 0. The line does not own the
// draw.
TDraw* DrawOfLine(const QTreeWidgetItem* line)
{
    return VariantObject<TDraw>(line->data(0, Qt::UserRole));
}

// The dialog is disabled and the hourglass shows while the draws change.
class TBusyDialog {
  public:
    explicit TBusyDialog(QWidget* dialog) : FDialog(dialog)
    {
        FDialog->setEnabled(false);
        SetScreenCursor(Qt::WaitCursor);
    }
    ~TBusyDialog()
    {
        // Runs on an exception too, so a failed change cannot leave the dialog disabled. The arrow
        // is set outright; the cursor shown before is not remembered.
        SetScreenCursor(Qt::ArrowCursor);
        FDialog->setEnabled(true);
    }

  private:
    QWidget* FDialog;
};

} // namespace

// --- the shared list

TDrawChecklistDialog::TDrawChecklistDialog(QWidget* parent, const QString& caption, const QStringList& columns)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lvDraws = new QTreeWidget(this);
    lvDraws->setObjectName(QStringLiteral("lvDraws"));
    lvDraws->setRootIsDecorated(false);
    lvDraws->setHeaderLabels(columns);
    lvDraws->setColumnWidth(0, 240);
    top->addWidget(lvDraws, 1);
    auto* side = new QVBoxLayout;
    btnAll = new QPushButton(QStringLiteral("All"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"), this);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    side->addWidget(btnAll);
    side->addWidget(btnNone);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 1);
    FOptions = new QWidget(this);
    layout->addWidget(FOptions);
    const TButtonRow row = AddButtonRow(this, layout, false);
    btnOK = row.btnOK;
    btnCancel = row.btnCancel;
    // All and None must not take over the Enter key from OK, which AddButtonRow made the default
    // button.
    for (QPushButton* b : {btnAll, btnNone})
        b->setAutoDefault(false);
    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    resize(560, 460);
}

QStringList TDrawChecklistDialog::DrawColumns(const TDraw* draw) const
{
    (void)draw;
    return {};
}

void TDrawChecklistDialog::FillDraws(TDraw* preselected)
{
    lvDraws->clear();
    if (!::Tournament) {
        DrawsFilled();
        return;
    }
    for (const TEvent* event : *::Tournament->Events) {
        // Sorting works on a local list, so the event's own FDraws keeps its order.
        TDrawList draws;
        for (TDraw* draw : *event->FDraws)
            draws.Add(draw);
        draws.Sort();
        for (TDraw* draw : draws) {
            // DrawColumns must return its texts in the order of the headings given to the
            // constructor, after the name.
            auto* line = new QTreeWidgetItem(lvDraws, QStringList{draw->DrawName()} + DrawColumns(draw));
            line->setData(0, Qt::UserRole, ObjectVariant(draw));
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(0, draw == preselected ? Qt::Checked : Qt::Unchecked);
            if (draw == preselected)
                lvDraws->setCurrentItem(line);
        }
    }
    // Called after the last line exists, because the layout dialog's override reads the last line.
    // The path without a tournament calls it as well, with an empty list.
    DrawsFilled();
}

// Returns the draws in list order: event by event, sorted within each event.
std::vector<TDraw*> TDrawChecklistDialog::CheckedDraws() const
{
    std::vector<TDraw*> draws;
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
        if (lvDraws->topLevelItem(i)->checkState(0) == Qt::Checked)
            draws.push_back(DrawOfLine(lvDraws->topLevelItem(i)));
    return draws;
}

void TDrawChecklistDialog::CheckAll(bool checked)
{
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
        lvDraws->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// --- clearing

TfrmDrawClear::TfrmDrawClear(QWidget* parent)
    : TDrawChecklistDialog(parent, QStringLiteral("Clear Draws"),
                           {QStringLiteral("Draw"), QStringLiteral("Type"), QStringLiteral("Size"),
                            QStringLiteral("Consolation"), QStringLiteral("Playoff")})
{
    setObjectName(QStringLiteral("frmDrawClear"));
    // The base class leaves FOptions empty and without a layout; each derived dialog installs its
    // own.
    auto* options = new QHBoxLayout(FOptions);
    options->setContentsMargins(0, 0, 0, 0);
    const auto check = [this, options](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, FOptions);
        box->setObjectName(QLatin1String(name));
        options->addWidget(box);
        return box;
    };
    chkEntries = check("chkEntries", QStringLiteral("Entries"));
    chkTimes = check("chkTimes", QStringLiteral("Times"));
    chkResults = check("chkResults", QStringLiteral("Results"));
    chkOfficials = check("chkOfficials", QStringLiteral("Officials"));
    chkLinks = check("chkLinks", QStringLiteral("Links"));
    options->addStretch();
    connect(btnOK, &QPushButton::clicked, this, &TfrmDrawClear::btnOKClick);
}

// A playoff size of 0 shows as an empty text. A draw of size 32 without consolation and with
// playoff 4 gives its type name, "32", "No" and "4".
QStringList TfrmDrawClear::DrawColumns(const TDraw* draw) const
{
    return {DrawTypeName(draw->FDrawType), QString::number(draw->FDrawSize),
            draw->FConsolation != ctNone ? QStringLiteral("Yes") : QStringLiteral("No"),
            draw->FPlayOffSize != 0 ? QString::number(draw->FPlayOffSize) : QString()};
}

void TfrmDrawClear::Execute(TDraw* draw, bool entries, bool times, bool results, bool officials, bool links)
{
    // ClearOptions takes the flags in another order than this method, and its third one is fixed
    // to false. All are plain bools, so a swapped pair would still compile.
    draw->ClearOptions(times, results, false, entries, links, officials);
    if (draw->FEvent)
        draw->FEvent->UpdateStatus();
}

void TfrmDrawClear::btnOKClick()
{
    const std::vector<TDraw*> draws = CheckedDraws();
    // The draws are cleared whole or, when a step raises, not at all; the busy window is gone before the
    // user is told. The dialog closes with OK either way, so that the views show the draws as they are.
    if (::Tournament)
        RunUndoableCommand([&] {
            // Declared before the transaction and therefore destroyed after it: the dialog stays
            // disabled until the transaction has ended.
            TBusyDialog busy(this);
            TTransactionGuard transaction(::Tournament, true);
            for (TDraw* draw : draws)
                Execute(draw, chkEntries->isChecked(), chkTimes->isChecked(), chkResults->isChecked(),
                        chkOfficials->isChecked(), chkLinks->isChecked());
            // Reached when every checked draw has been cleared; an exception in the loop skips it.
            transaction.Commit();
        });
    accept();
}

// --- layout

TfrmDrawLayout::TfrmDrawLayout(QWidget* parent)
    : TDrawChecklistDialog(parent, QStringLiteral("Draw Layout"), {QStringLiteral("Draw")}),
      FDrawColumns(std::make_unique<TDrawColumns>(nullptr))
{
    setObjectName(QStringLiteral("frmDrawLayout"));
    FDrawColumns->Init();
    auto* form = new QFormLayout(FOptions);
    form->setContentsMargins(0, 0, 0, 0);
    cbFooter = NamedCombo(FOptions, "cbFooter");
    // The line data, 0 or 1, is the number that btnOKClick stores in FFooter.
    cbFooter->addItem(QStringLiteral("<None>"), 0);
    cbFooter->addItem(QStringLiteral("Seeding"), 1);
    cbFooter->setCurrentIndex(0);
    form->addRow(QStringLiteral("Footer:"), cbFooter);
    lvColumns = new QTreeWidget(FOptions);
    lvColumns->setObjectName(QStringLiteral("lvColumns"));
    lvColumns->setHeaderHidden(true);
    lvColumns->setRootIsDecorated(false);
    form->addRow(QStringLiteral("Columns:"), lvColumns);
    // Mask 0 leaves every column unchecked until PresetFromLastDraw refills the list. The final
    // true drops the rating column when UseRating is off.
    FillDrawColumnList(lvColumns, *FDrawColumns, 0, true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDrawLayout::btnOKClick);
}

// Defined here because the header only declares TDrawColumns, and the unique_ptr needs the
// complete type to delete it.
TfrmDrawLayout::~TfrmDrawLayout() = default;

void TfrmDrawLayout::PresetFromLastDraw()
{
    const int count = lvDraws->topLevelItemCount();
    if (count == 0)
        return;
    const TDraw* last = DrawOfLine(lvDraws->topLevelItem(count - 1));
    // A footer value without a line clears the selection; btnOKClick then falls back to 0.
    SelectComboValue(cbFooter, last->FFooter);
    FillDrawColumnList(lvColumns, *FDrawColumns, last->FColumns, true);
}

void TfrmDrawLayout::btnOKClick()
{
    const int footer = ComboValue(cbFooter, 0);
    const int columns = CheckedDrawColumns(lvColumns);
    {
        TBusyDialog busy(this);
        // CheckedDraws is evaluated once, before the first draw changes.
        for (TDraw* draw : CheckedDraws()) {
            draw->FFooter = footer;
            draw->SetColumns(columns);
            draw->Save();
            for (const auto& view : draw->FOrvaneDraws) {
                // Columns, header and footer are read back from the draw, so the views follow what
                // it holds after SetColumns.
                view->SetVisibleColumns(draw->FColumns);
                view->FHeaderType = draw->FHeader;
                // The footer exists on TOrvaneDraw views; a view of another kind fails the cast
                // and is skipped.
                if (auto* sheet = dynamic_cast<TOrvaneDraw*>(view.get()))
                    sheet->FFooterType = draw->FFooter;
            }
            draw->Invalidate();
        }
    }
    // The inner block has ended by now, so the dialog is enabled and the arrow is back before it
    // closes.
    accept();
}
