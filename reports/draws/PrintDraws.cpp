/*
 * Runs the dialog in which the user ticks draws, sets print options and sends the draws out. Each
 * list row stands for one sheet of a draw and carries a pointer to its view. On OK the ticked
 * views are split by PrintsInSections into scaled jobs and section reports, or go into one file
 * together when the current printer is the PDF printer. Options are copied onto the views just
 * before output, and scope guards take the scheduled-match settings back afterwards. The dialog's
 * own settings are loaded at the end of construction and saved on destruction.
 */
#include "reports/draws/PrintDraws.h"

#include "controls/OrvaneDraw.h"
#include "database/DatamodSettings.h"
#include "database/DrawSheets.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/report/Printers.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/DrawSections.h"
#include "reports/framework/OrvanePrinter.h"
#include "reports/framework/QROrvanePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A box with nothing selected has an empty text, which also ends in the fallback.
int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TfrmPrintDraws::TfrmPrintDraws(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Draws"));
    resize(720, 460);
    auto* layout = new QVBoxLayout(this);
    auto* printerRow = new QHBoxLayout;
    lblPrinter = new QLabel(this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    btnPrinter = DialogButton(QStringLiteral("Printer"), QStringLiteral("btnPrinter"), this);
    printerRow->addWidget(lblPrinter, 1);
    printerRow->addWidget(btnPrinter);
    layout->addLayout(printerRow);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    auto* drawsPage = new QWidget(PageControl1);
    auto* drawsLayout = new QVBoxLayout(drawsPage);
    lvDraw = new QTreeWidget(drawsPage);
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    lvDraw->setHeaderLabels({QStringLiteral("Draw"), QStringLiteral("Stage"), QStringLiteral("Zoom"),
                             QStringLiteral("Fit To Page"), QStringLiteral("Center"), QStringLiteral("Orientation"),
                             QStringLiteral("Modified")});
    // Starting widths in pixels, one per header label; FillDrawList treats them as minimums.
    const int widths[] = {180, 45, 50, 85, 65, 70, 60};
    for (int i = 0; i < 7; ++i)
        lvDraw->setColumnWidth(i, widths[i]);
    drawsLayout->addWidget(lvDraw, 1);
    auto* drawButtons = new QHBoxLayout;
    btnAll = DialogButton(QStringLiteral("All"), QStringLiteral("btnAll"), drawsPage);
    btnNone = DialogButton(QStringLiteral("None"), QStringLiteral("btnNone"), drawsPage);
    btnSettings = DialogButton(QStringLiteral("Settings"), QStringLiteral("btnSettings"), drawsPage);
    btnFooter = DialogButton(QStringLiteral("Footer..."), QStringLiteral("btnFooter"), drawsPage);
    lblHint = new QLabel(QStringLiteral("Double click any draw to preview and adjust settings"), drawsPage);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    for (QPushButton* b : {btnAll, btnNone, btnSettings, btnFooter})
        drawButtons->addWidget(b);
    drawButtons->addWidget(lblHint, 1);
    drawsLayout->addLayout(drawButtons);
    PageControl1->addTab(drawsPage, QStringLiteral("Draws"));

    auto* optionsPage = new QWidget(PageControl1);
    auto* options = new QVBoxLayout(optionsPage);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(new QLabel(QStringLiteral("Show scheduled matches:"), optionsPage));
    cbDays = new QComboBox(optionsPage);
    cbDays->setObjectName(QStringLiteral("cbDays"));
    daysRow->addWidget(cbDays, 1);
    options->addLayout(daysRow);
    chkPrintColorDraw = new QCheckBox(QStringLiteral("Print color"), optionsPage);
    chkPrintColorDraw->setObjectName(QStringLiteral("chkPrintColorDraw"));
    chkGroupDraws = new QCheckBox(QStringLiteral("Print draws in same stage together"), optionsPage);
    chkGroupDraws->setObjectName(QStringLiteral("chkGroupDraws"));
    rbScaled = new QRadioButton(QStringLiteral("Print scaled"), optionsPage);
    rbScaled->setObjectName(QStringLiteral("rbScaled"));
    rbSections = new QRadioButton(QStringLiteral("Print in sections"), optionsPage);
    rbSections->setObjectName(QStringLiteral("rbSections"));
    // Stands as the choice when the stored setting is neither 0 nor 1. The two radio buttons
    // exclude each other because they share a parent.
    rbSections->setChecked(true);
    options->addWidget(chkPrintColorDraw);
    options->addWidget(chkGroupDraws);
    options->addWidget(rbScaled);
    options->addWidget(new QLabel(QStringLiteral("Use this option to print the draws exactly as they appear on your "
                                                 "screen. You can set the scaling of each draw."),
                                  optionsPage));
    options->addWidget(rbSections);
    options->addWidget(new QLabel(
        QStringLiteral("Check this option to print the draws in sections of 8, 16, 32 or 64."), optionsPage));
    auto* elimination = new QGroupBox(QStringLiteral("Elimination draws"), optionsPage);
    auto* eliminationLayout = new QVBoxLayout(elimination);
    cbMaxDoubles = new QComboBox(elimination);
    cbMaxDoubles->setObjectName(QStringLiteral("cbMaxDoubles"));
    // The texts must stay plain numbers: LoadSettings finds the stored value by text, and MaxLines
    // and SaveSettings convert the text back.
    cbMaxDoubles->addItems({QStringLiteral("16"), QStringLiteral("32")});
    cbMaxSingles = new QComboBox(elimination);
    cbMaxSingles->setObjectName(QStringLiteral("cbMaxSingles"));
    cbMaxSingles->addItems({QStringLiteral("16"), QStringLiteral("32"), QStringLiteral("64")});
    auto* doublesRow = new QHBoxLayout;
    doublesRow->addWidget(new QLabel(QStringLiteral("Max lines per page for doubles:"), elimination));
    doublesRow->addWidget(cbMaxDoubles);
    auto* singlesRow = new QHBoxLayout;
    singlesRow->addWidget(new QLabel(QStringLiteral("Max lines per page for singles:"), elimination));
    singlesRow->addWidget(cbMaxSingles);
    eliminationLayout->addLayout(doublesRow);
    eliminationLayout->addLayout(singlesRow);
    options->addWidget(elimination);
    auto* roundRobin = new QGroupBox(QStringLiteral("Round robin draws"), optionsPage);
    auto* roundRobinLayout = new QHBoxLayout(roundRobin);
    btnRoundRobinSettings =
        DialogButton(QStringLiteral("Settings"), QStringLiteral("btnRoundRobinSettings"), roundRobin);
    // The round-robin print settings come with the round-robin reports.
    btnRoundRobinSettings->setEnabled(Launchers().Has(RoundRobinPrintSettingsLauncherName()));
    roundRobinLayout->addWidget(btnRoundRobinSettings);
    roundRobinLayout->addStretch();
    options->addWidget(roundRobin);
    options->addStretch();
    PageControl1->addTab(optionsPage, QStringLiteral("Options"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btnOK"), this);
    btnOK->setDefault(true);
    btnCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnPrinter, &QPushButton::clicked, this, [this] { PrinterClicked(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(btnSettings, &QPushButton::clicked, this, [this] { SettingsClicked(); });
    connect(lvDraw, &QTreeWidget::itemDoubleClicked, this, [this] { SettingsClicked(); });
    // Ticking a box makes its row the current one, so that Settings and Footer act on the draw
    // just ticked. Only column 0 holds the box. The signal does not tell a click from a change
    // made by code.
    connect(lvDraw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column == 0)
            lvDraw->setCurrentItem(row);
    });
    connect(btnFooter, &QPushButton::clicked, this, [this] { FooterClicked(); });
    connect(btnRoundRobinSettings, &QPushButton::clicked, this, [this] { RoundRobinSettingsClicked(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    PageControl1->setCurrentIndex(0);
    // The rows must exist before LoadSettings runs, since the stored day position is checked
    // against their number.
    FillDayChoice(cbDays, [](const TTournamentDay& day) { return DateToShortDayText(day.FDate); });
    FillDrawList();
    ShowPrinterName();
    LoadSettings();
}

// Runs after Cancel as well as OK, so changed options are kept either way. The boxes can still be
// read here because the base class deletes the child widgets only after this body.
TfrmPrintDraws::~TfrmPrintDraws()
{
    SaveSettings();
}

void TfrmPrintDraws::ShowPrinterName()
{
    const auto printer = CurrentPrinter();
    lblPrinter->setText(printer ? printer->Name() : QString());
}

// Rebuilds the list from the model, so ticks the user has set are replaced by the modified state
// of each draw. A draw with several sheets gets several rows.
void TfrmPrintDraws::FillDrawList()
{
    lvDraw->clear();
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws)
            for (const auto& base : DrawSheets(*draw)) {
                // Sheets of another class cannot be printed from here and get no row.
                auto* view = dynamic_cast<TOrvaneDraw*>(base.get());
                if (!view)
                    continue;
                auto* row = new QTreeWidgetItem(lvDraw);
                SetRowDrawView(row, view);
                row->setCheckState(0, draw->FPrintModified ? Qt::Checked : Qt::Unchecked);
                RefreshRow(row);
            }
    // A long draw name ("Seniors Men -60 kg - Group A"), a stage's name or "Landscape" widens its column
    // beyond the design width rather than end in "..."; the list scrolls sideways when it needs more than
    // the dialog's width.
    for (int column = 0; column < lvDraw->columnCount(); ++column) {
        // The width is taken before resizing, as fitting to the contents can also narrow a column:
        // 45 with contents of 30 stays 45. On a refill the current width is the minimum, so
        // columns only grow.
        const int designed = lvDraw->header()->sectionSize(column);
        lvDraw->resizeColumnToContents(column);
        lvDraw->header()->resizeSection(column, std::max(designed, lvDraw->header()->sectionSize(column)));
    }
}

// The row must carry a view that has a draw; neither is checked.
void TfrmPrintDraws::RefreshRow(QTreeWidgetItem* row)
{
    const TOrvaneDraw* view = RowDrawView(row);
    const TDraw* draw = view->FDraw;
    // Without the block the new text in column 0 would raise itemChanged and move the current row.
    const QSignalBlocker block(lvDraw);
    row->setText(0, view->DrawName());
    row->setText(1, draw->FStage ? draw->FStage->FName : QString());
    row->setText(2, QString::number(view->PrintZoom));
    row->setText(3, YesNo(view->FitToPage));
    row->setText(4, YesNo(view->Center));
    row->setText(5, view->PaperOrientation == TPaperOrientation::Landscape ? QStringLiteral("Landscape")
                                                                           : QStringLiteral("Portrait"));
    row->setText(6, YesNo(draw->FPrintModified));
}

void TfrmPrintDraws::LoadSettings()
{
    int days = 0;
    // Reading the per-file setting can throw; the dialog then opens with "All".
    try {
        days = ReadSettingInteger(ScheduledMatchesSetting(), 0);
    } catch (const std::exception&) {
        days = 0;
    }
    SelectDayChoice(cbDays, days);
    const TConfiguration& config = Configuration();
    chkPrintColorDraw->setChecked(config.PrintColorDraw);
    chkGroupDraws->setChecked(config.PrintGroupDraws);
    if (config.PrintSections == 0)
        rbSections->setChecked(true);
    else if (config.PrintSections == 1)
        rbScaled->setChecked(true);
    // A stored number that is not among the rows gives index -1 and an empty box. MaxLines then
    // counts 32 lines, and SaveSettings stores its fallback.
    cbMaxSingles->setCurrentIndex(cbMaxSingles->findText(QString::number(config.PrintSectionsSingles)));
    cbMaxDoubles->setCurrentIndex(cbMaxDoubles->findText(QString::number(config.PrintSectionsDoubles)));
}

void TfrmPrintDraws::SaveSettings()
{
    // The choice is stored as a row position and not as a date, so it points to another day if the
    // tournament's days change. A failure here does not keep the settings below from being saved.
    if (cbDays->currentIndex() >= 0)
        try {
            WriteSettingInteger(ScheduledMatchesSetting(), cbDays->currentIndex());
        } catch (const std::exception&) {
            // Without an open file there is nowhere to keep the choice.
        }
    TConfiguration& config = Configuration();
    config.PrintColorDraw = chkPrintColorDraw->isChecked();
    config.PrintGroupDraws = chkGroupDraws->isChecked();
    config.PrintSections = rbScaled->isChecked() ? 1 : 0;
    config.PrintSectionsSingles = NumberOr(cbMaxSingles->currentText(), 64);
    config.PrintSectionsDoubles = NumberOr(cbMaxDoubles->currentText(), 32);
}

// Takes the highlighted row, which is independent of the ticks; null when none is highlighted.
TOrvaneDraw* TfrmPrintDraws::SelectedView() const
{
    const QList<QTreeWidgetItem*> selected = lvDraw->selectedItems();
    return selected.isEmpty() ? nullptr : RowDrawView(selected.front());
}

// Goes through all rows and ticks or unticks each, so a view that is not in the list leaves
// nothing ticked.
void TfrmPrintDraws::CheckOnly(TOrvaneDraw* view)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvDraw->topLevelItem(i);
        const bool mine = RowDrawView(row) == view;
        row->setCheckState(0, mine ? Qt::Checked : Qt::Unchecked);
        if (mine) {
            lvDraw->setCurrentItem(row);
            row->setSelected(true);
            lvDraw->scrollToItem(row);
        }
    }
}

void TfrmPrintDraws::SetAllChecked(bool checked)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        lvDraw->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// The one test that sorts views into the two ways of printing. A draw type that cannot be cut
// prints scaled even when sections are chosen. The view must not be null.
bool TfrmPrintDraws::PrintsInSections(const TOrvaneDraw* view) const
{
    return rbSections->isChecked() && IsGeneralSectionable(view->FDraw);
}

// A view without an event is counted as singles.
int TfrmPrintDraws::MaxLines(const TOrvaneDraw* view) const
{
    const bool doubles = view->FDraw && view->FDraw->FEvent && view->FDraw->FEvent->IsDoubles();
    return LinesPerPageFromText((doubles ? cbMaxDoubles : cbMaxSingles)->currentText());
}

void TfrmPrintDraws::PrinterClicked()
{
    RunPrintSetupDialog(this);
    ShowPrinterName();
}

void TfrmPrintDraws::RoundRobinSettingsClicked()
{
    bool ok = false;
    if (auto launcher = Launchers().Find<bool(QWidget*)>(RoundRobinPrintSettingsLauncherName()))
        ok = (*launcher)(this);
    // OK refills the list, which also sets the ticks back to the modified state of the draws.
    if (ok)
        FillDrawList();
}

// Shows the selected draw the way it would be printed: a draw in sections opens a modal preview,
// any other the page set-up window, whose OK changes the view and its row.
void TfrmPrintDraws::SettingsClicked()
{
    TOrvaneDraw* view = SelectedView();
    if (!view) {
        ShowError(QStringLiteral("Please select a draw"));
        return;
    }
    if (PrintsInSections(view)) {
        PrintSections({view}, true);
        return;
    }
    // Armed before the view is changed, so the scheduled-match state also goes back when the
    // window is cancelled or throws.
    TPrintStateReset reset([view] { ResetPrintState(view); });
    // Needed before ApplyDayChoice, which leaves the date alone for "All" and "None".
    view->FPrintScheduledDate = NoScheduledDateLimit();
    ApplyDayChoice(view, cbDays);
    view->PrintColor = chkPrintColorDraw->isChecked();
    if (ScaledPageSetup(view, this))
        RefreshRow(lvDraw->selectedItems().front());
}

void TfrmPrintDraws::FooterClicked()
{
    TOrvaneDraw* view = SelectedView();
    if (!view) {
        ShowError(QStringLiteral("Please select a draw"));
        return;
    }
    TfrmDrawFooterProperties footer(this);
    // The footer belongs to the draw and not to the sheet, so the rows of one draw all lead to the
    // same footer.
    footer.SetDraw(view->FDraw);
    footer.exec();
}

// Collects the ticked views in list order and closes the dialog after printing. With nothing
// ticked it stays open.
void TfrmPrintDraws::OKClicked()
{
    QList<TOrvaneDraw*> ticked;
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        if (lvDraw->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << RowDrawView(lvDraw->topLevelItem(i));
    // OK would close as if something had been printed.
    if (ticked.isEmpty()) {
        ShowInformation(QStringLiteral("Tick the draws to print first."));
        return;
    }
    // A printer prints the scaled jobs first, then the sections; the PDF printer would make a file of each
    // job, so there the ticked draws go into one file in the order of the list.
    if (!ticked.isEmpty() && PrintsToPdfFile()) {
        PrintToOneFile(ticked);
        accept();
        return;
    }
    TDrawViewList scaled;
    // Only the scaled views are prepared in this pass. PrintScaled ends by resetting the
    // scheduled-match state of every view in the tournament, so anything set on the sectioned
    // views now would be lost before their turn.
    for (TOrvaneDraw* view : ticked)
        if (!PrintsInSections(view)) {
            view->PrintColor = chkPrintColorDraw->isChecked();
            scaled << view;
            // Clears the mark by which FillDrawList ticks rows, so a draw already sent starts
            // unticked the next time.
            view->FDraw->SetPrintModified(false);
            view->FPrintScheduledDate = NoScheduledDateLimit();
            ApplyDayChoice(view, cbDays);
        }
    if (!scaled.isEmpty())
        PrintScaled(scaled);
    if (rbSections->isChecked()) {
        TDrawViewList sectioned;
        for (TOrvaneDraw* view : ticked)
            if (PrintsInSections(view)) {
                view->PrintColor = chkPrintColorDraw->isChecked();
                sectioned << view;
                view->FDraw->SetPrintModified(false);
                // The date limit need not be put back here, because PrintSections does so for each
                // view and applies the day choice again.
                ApplyDayChoice(view, cbDays);
            }
        if (!sectioned.isEmpty())
            PrintSections(sectioned, false);
    }
    accept();
}

// Writes the views into one shared job, mixing sections and scaled pages in list order. Each
// view's settings are set immediately before its pages are made.
void TfrmPrintDraws::PrintToOneFile(const TDrawViewList& views)
{
    TSharedPrintJob job;
    // Returns before any view or global state is changed.
    if (!StartDrawsJob(job, views))
        return;
    TPrintStateReset reset(ResetAllPrintStates);
    DisablePreviewExports();
    // Guards run in reverse order of declaration, so exports come back first and the print states
    // after them, on an error too.
    TPrintStateReset exports(EnablePreviewExports);
    // Remembers what has gone into the file, because grouping pulls later views forward. For A1,
    // B1, A2 with both A views in one stage, the pages come as A1, A2, B1, and A2 is skipped when
    // the loop reaches it.
    TDrawViewList done;
    for (TOrvaneDraw* view : views) {
        if (done.contains(view))
            continue;
        view->FDraw->SetPrintModified(false);
        view->PrintColor = chkPrintColorDraw->isChecked();
        view->FPrintScheduledDate = NoScheduledDateLimit();
        ApplyDayChoice(view, cbDays);
        done << view;
        if (PrintsInSections(view)) {
            TDrawSectionList sections;
            // Declared after the list, so it frees the sections before the list itself goes, at
            // the end of each round of the loop and after the report has used them.
            TPrintStateReset freeSections([&sections] { sections.FreeSections(); });
            AddGeneralDrawSections(view, MaxLines(view), sections);
            RunSectionReport(sections, job, OnSectionReport);
            continue;
        }
        // The draws of the same event and stage that go with it, as in a printer's job.
        TDrawViewList together{view};
        // Searches the whole list, but takes only views that are not yet done and would print
        // scaled themselves. Comparing events and stages by pointer matches what ScaledJobs does
        // for a printer.
        if (chkGroupDraws->isChecked())
            for (TOrvaneDraw* other : views)
                if (!done.contains(other) && !PrintsInSections(other) && other->FDraw && view->FDraw &&
                    other->FDraw->FEvent == view->FDraw->FEvent && other->FDraw->FStage == view->FDraw->FStage) {
                    other->FDraw->SetPrintModified(false);
                    other->PrintColor = chkPrintColorDraw->isChecked();
                    other->FPrintScheduledDate = NoScheduledDateLimit();
                    ApplyDayChoice(other, cbDays);
                    together << other;
                    done << other;
                }
        // Passes one ready group, as the grouping has been done above.
        PrintScaledJobs({together}, job, this, OnScaledJob);
    }
    // The file counts as written only when the job finishes, so errors of the closing step are
    // reported here.
    if (!job.Finish())
        ShowError(QStringLiteral("The draws could not be written to the file."));
}

// Empties the caller's list, since ScaledJobs takes the views out of it. The null writer sends the
// jobs to the printer.
void TfrmPrintDraws::PrintScaled(TDrawViewList& views)
{
    TPrintStateReset reset(ResetAllPrintStates);
    PrintScaledJobs(ScaledJobs(views, chkGroupDraws->isChecked()), nullptr, this, OnScaledJob);
}

void TfrmPrintDraws::PrintSections(const TDrawViewList& views, bool preview)
{
    // The guard holds its own copy of the list and so does not depend on the caller's.
    TPrintStateReset reset([views] { ResetPrintState(views); });
    TDrawSectionList sections;
    // The report's runs point to these sections, so they may be freed only after RunSectionReport
    // has returned. Being declared later than the list, the guard still finds it alive.
    TPrintStateReset freeSections([&sections] { sections.FreeSections(); });
    for (TOrvaneDraw* view : views) {
        view->FPrintScheduledDate = NoScheduledDateLimit();
        ApplyDayChoice(view, cbDays);
        view->PrintColor = chkPrintColorDraw->isChecked();
        // The sections of all views go into one list, so neighbouring draws of the same
        // orientation share a report and a print job. A view that yields no sections adds no page.
        AddGeneralDrawSections(view, MaxLines(view), sections);
    }
    DisablePreviewExports();
    // Turns the preview exports on again when the preview or printing ends, also by an error.
    TPrintStateReset exports(EnablePreviewExports);
    RunSectionReport(sections, preview, nullptr, OnSectionReport);
}
