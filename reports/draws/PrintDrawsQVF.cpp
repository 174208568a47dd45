/*
 * Lists the draw sheets of the open tournament with a tick box each, and prints or previews the
 * ticked ones. PrintClicked writes the dialog's choices into the views, splits them into sectioned
 * and scaled ones and hands them to PrintSections, PrintScaled or PreviewScaledDraw, or to
 * PrintToOneFile when the printer makes a PDF file. The choices travel in the views and not as
 * arguments, so each print path holds a TPrintStateReset that runs when it leaves, also on an
 * exception. The logo, website and day choice are read at the end of the constructor and written
 * in the destructor.
 */
#include "reports/draws/PrintDrawsQVF.h"

#include "reports/framework/OrvanePrinter.h"

#include "controls/OrvaneDraw.h"
#include "database/DatamodSettings.h"
#include "database/DrawSheets.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/DrawSections.h"
#include "reports/framework/OrvanePrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// LoadSettings and SaveSettings must use the same names; a changed name no longer finds what was
// stored under the old one.
const QString LogoSetting = QStringLiteral("DrawNationalLogo");
const QString WebsiteSetting = QStringLiteral("Website");
constexpr int TypedTextLength = 50;

// Qt reads no metafiles, so the chooser offers only the picture types of the list that it can show.
const QString LogoFilter = QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;"
                                          "JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)");

// Replaces only the first occurrence and leaves a text without the wording as it is, which lets
// DrawText try each of its replacements in turn.
void ReplaceFirst(QString& text, const QString& what, const QString& by)
{
    const int at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), by);
}

bool InEditions(std::initializer_list<int> editions)
{
    const int edition = Edition();
    for (int e : editions)
        if (e == edition)
            return true;
    return false;
}

} // namespace

TfrmPrintDrawsQVF::TfrmPrintDrawsQVF(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Draws"));
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    lvDraw = new QTreeWidget(this);
    lvDraw->setObjectName(QStringLiteral("lvDraw"));
    lvDraw->setRootIsDecorated(false);
    lvDraw->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDraw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDraw->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Draw")});
    lvDraw->setColumnWidth(0, 200);
    layout->addWidget(lvDraw, 1);
    auto* listButtons = new QHBoxLayout;
    btnAll = DialogButton(QStringLiteral("All"), QStringLiteral("btnAll"), this);
    btnNone = DialogButton(QStringLiteral("None"), QStringLiteral("btnNone"), this);
    listButtons->addWidget(btnAll);
    listButtons->addWidget(btnNone);
    listButtons->addStretch();
    layout->addLayout(listButtons);

    auto* grid = new QGridLayout;
    chkShowOfficials = new QCheckBox(QStringLiteral("Show Officials"), this);
    chkShowOfficials->setObjectName(QStringLiteral("chkShowOfficials"));
    grid->addWidget(chkShowOfficials, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Show scheduled matches:"), this), 1, 0);
    cbDays = new QComboBox(this);
    cbDays->setObjectName(QStringLiteral("cbDays"));
    grid->addWidget(cbDays, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("National TA Logo:"), this), 2, 0);
    edtLogo = new QLineEdit(this);
    edtLogo->setObjectName(QStringLiteral("edtLogo"));
    edtLogo->setMaxLength(TypedTextLength);
    grid->addWidget(edtLogo, 2, 1);
    btnBrowse = DialogButton(QStringLiteral("Browse"), QStringLiteral("btnBrowse"), this);
    grid->addWidget(btnBrowse, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Website:"), this), 3, 0);
    edtWebsite = new QLineEdit(this);
    edtWebsite->setObjectName(QStringLiteral("edtWebsite"));
    edtWebsite->setMaxLength(TypedTextLength);
    grid->addWidget(edtWebsite, 3, 1, 1, 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPreview = DialogButton(QStringLiteral("Preview"), QStringLiteral("btnPreview"), this);
    btnPreview->setDefault(true);
    btnPrint = DialogButton(QStringLiteral("Print"), QStringLiteral("btnPrint"), this);
    btnClose = DialogButton(QStringLiteral("Close"), QStringLiteral("btnClose"), this);
    for (QPushButton* b : {btnPreview, btnPrint, btnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // A double click on a row takes the same path as Preview, so it too works on the ticked rows.
    // Close only rejects the dialog; the settings are still written, by the destructor.
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { BrowseClicked(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintClicked(true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintClicked(false); });
    connect(lvDraw, &QTreeWidget::itemDoubleClicked, this, [this] { PrintClicked(true); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Typing again limits the text to what may be typed; a longer browsed path stays until then.
    connect(edtLogo, &QLineEdit::textEdited, this, [this] { edtLogo->setMaxLength(TypedTextLength); });

    // The day choice must have its entries before LoadSettings runs, because that selects one of
    // them by the stored index.
    FillDayChoice(cbDays, [](const TTournamentDay& day) {
        return FormatDateTime(QStringLiteral("ddd"), day.FDate) + QLatin1Char(' ') + day.AsString();
    });
    FillDrawList();
    LoadSettings();
}

TfrmPrintDrawsQVF::~TfrmPrintDrawsQVF()
{
    // The child widgets are still there at this point, as QObject deletes them only after this
    // body has run, so their texts can be read. SaveSettings catches standard exceptions itself;
    // one that left a destructor would end the program.
    SaveSettings();
}

// The order of the steps matters, since each one works on the text the step before it made. In
// edition 5 the consolation of "Main Draw" becomes "Main DrawConsolation", then "Consolation",
// then "Bonus Draw". A plate swaps its wording for "Main Draw" inside the name, so "Main Draw"
// with vdPlate17_32 reads "Plate 17-32", while a name without those words keeps its text.
QString TfrmPrintDrawsQVF::DrawText(const TOrvaneDraw* view)
{
    QString text = view->FDraw ? view->FDraw->FName : QString();
    if (view->FDrawSubType == vdConsolation) {
        text += QStringLiteral("Consolation");
        if (InEditions({2, 5, 7, 8}))
            ReplaceFirst(text, QStringLiteral("Main Draw"), QString());
    }
    if (InEditions({5, 6}))
        ReplaceFirst(text, QStringLiteral("Consolation"), QStringLiteral("Bonus Draw"));
    const std::pair<TOrvaneDrawSubType, const char*> plates[] = {{vdPlate5_8, "Plate 5-8, 9-16"},
                                                                 {vdPlate17_32, "Plate 17-32"},
                                                                 {vdPlate33_36, "Plate 33-36"},
                                                                 {vdPlate37_48, "Plate 37-48"},
                                                                 {vdPlate49_64, "Plate 49-64"}};
    for (const auto& [subType, plate] : plates)
        if (view->FDrawSubType == subType)
            ReplaceFirst(text, QStringLiteral("Main Draw"), QString::fromLatin1(plate));
    return text;
}

void TfrmPrintDrawsQVF::FillDrawList()
{
    lvDraw->setUpdatesEnabled(false);
    lvDraw->clear();
    // Without an open tournament the list stays empty. Each row keeps a pointer to its view, which
    // RowDrawView gives back later, so the rows are of use only as long as those views exist.
    // Sheets that are no TOrvaneDraw get no row.
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events)
            for (TDraw* draw : *event->FDraws)
                for (const auto& base : DrawSheets(*draw))
                    if (auto* view = dynamic_cast<TOrvaneDraw*>(base.get())) {
                        auto* row = new QTreeWidgetItem(lvDraw, {event->FName, DrawText(view)});
                        SetRowDrawView(row, view);
                        row->setCheckState(0, Qt::Unchecked);
                    }
    lvDraw->setUpdatesEnabled(true);
}

void TfrmPrintDrawsQVF::SetLogoText(const QString& text)
{
    // The limit has to be raised before the text is set, because QLineEdit cuts a text at its
    // maximum length. A path of 80 characters raises it to 80, a short one keeps 50. setText does
    // not emit textEdited, so the handler that lowers the limit again runs only when the user
    // types.
    edtLogo->setMaxLength(std::max<int>(TypedTextLength, text.size()));
    edtLogo->setText(text);
}

void TfrmPrintDrawsQVF::LoadSettings()
{
    int days = 0;
    // A failed read skips the reads after it, so the fields it did not reach stay empty and the
    // day choice falls back to entry 0.
    try {
        SetLogoText(ReadSettingMemoString(LogoSetting));
        edtWebsite->setText(ReadSettingMemoString(WebsiteSetting));
        days = ReadSettingInteger(ScheduledMatchesSetting(), 0);
    } catch (const std::exception&) {
        days = 0;
    }
    SelectDayChoice(cbDays, days);
}

void TfrmPrintDrawsQVF::SaveSettings()
{
    try {
        WriteSettingMemoString(LogoSetting, edtLogo->text());
        WriteSettingMemoString(WebsiteSetting, edtWebsite->text());
        // The stored number is the position in the combo box, not a date. With nothing selected
        // the index is -1, and the stored value is left alone.
        if (cbDays->currentIndex() >= 0)
            WriteSettingInteger(ScheduledMatchesSetting(), cbDays->currentIndex());
    } catch (const std::exception&) {
        // Without an open file there is nowhere to keep the choices.
    }
}

void TfrmPrintDrawsQVF::CheckOnly(TOrvaneDraw* view)
{
    // The loop goes on after the match, because the rows behind it still have to be unticked. A
    // view that has no row leaves the whole list unticked.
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

void TfrmPrintDrawsQVF::SetAllChecked(bool checked)
{
    for (int i = 0; i < lvDraw->topLevelItemCount(); ++i)
        lvDraw->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmPrintDrawsQVF::BrowseClicked()
{
    const QString current = edtLogo->text();
    // A path that no longer exists is not passed on as the place to start; the chooser then gets
    // an empty one. An empty answer keeps the present text.
    const QString start = !current.isEmpty() && QFileInfo::exists(current) ? current : QString();
    const QString chosen = FileChooser().OpenFileName(this, QStringLiteral("Open"), start, LogoFilter);
    if (!chosen.isEmpty())
        SetLogoText(chosen);
}

// Called again by PrintSections and PrintToOneFile, which can be used without PrintClicked. Both
// set NoScheduledDateLimit first, so that a limit from the day choice comes on top of it and is
// not wiped out.
void TfrmPrintDrawsQVF::ApplyChoices(TOrvaneDraw* view)
{
    view->FPrintOfficials = chkShowOfficials->isChecked();
    ApplyDayChoice(view, cbDays);
}

void TfrmPrintDrawsQVF::PrintClicked(bool preview)
{
    // Without a checked row Print would close as if something had been printed, and Preview show nothing.
    bool any = false;
    for (int i = 0; i < lvDraw->topLevelItemCount() && !any; ++i)
        any = lvDraw->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!any) {
        ShowInformation(preview ? QStringLiteral("Tick the draws to preview first.")
                                : QStringLiteral("Tick the draws to print first."));
        return;
    }
    // The logo and website go into the tournament before any output starts, as the sheets take
    // them from there and not from this dialog.
    if (::Tournament) {
        ::Tournament->FDrawNationalLogo = edtLogo->text();
        ::Tournament->FTournamentWebsite = edtWebsite->text();
    }
    btnPrint->setEnabled(false);
    btnPreview->setEnabled(false);
    {
        // Enables the buttons at the end of this block, before accept() and also when printing
        // throws.
        TPrintStateReset enable([this] {
            btnPrint->setEnabled(true);
            btnPreview->setEnabled(true);
        });
        TDrawViewList sectioned;
        TDrawViewList scaled;
        TDrawViewList ordered;
        const bool askFooter = InEditions({1, 2, 5});
        for (int i = 0; i < lvDraw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = lvDraw->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            TOrvaneDraw* view = RowDrawView(row);
            TDraw* draw = view->FDraw;
            // The footer is asked for only while the draw has no last direct acceptance, so a
            // second ticked sheet of the same draw does not ask again once it is filled in. The
            // dialog's result is not looked at: printing goes on either way.
            if (askFooter && draw->FLastDirectAcceptance.isEmpty()) {
                TfrmDrawFooterProperties footer(this);
                footer.SetDraw(draw);
                footer.exec();
            }
            view->PrintColor = false;
            draw->SetPrintModified(false);
            ApplyChoices(view);
            (IsFederationSectionable(draw) ? sectioned : scaled) << view;
            ordered << view;
        }
        // The PDF printer would make a file of each job: there the checked draws go into one file, in the
        // order of the list.
        if (!preview && !ordered.isEmpty() && PrintsToPdfFile())
            PrintToOneFile(ordered);
        else if (!sectioned.isEmpty())
            PrintSections(sectioned, preview, nullptr);
        // After PrintToOneFile the scaled views are already in the file and must not be printed
        // again. A preview shows only the first scaled view, whatever the number ticked.
        if (!scaled.isEmpty() && (preview || !PrintsToPdfFile())) {
            if (preview)
                PreviewScaledDraw(scaled.front());
            else
                PrintScaled(scaled, nullptr);
        }
    }
    if (!preview)
        accept();
}

void TfrmPrintDrawsQVF::PrintSections(const TDrawViewList& views, bool preview, QPdfWriter* pdfDocument)
{
    // Resets only its own views: in PrintClicked the scaled ones are still waiting with their
    // choices when this returns. freeSections is declared after the list it frees, so it runs
    // while the list still exists.
    TPrintStateReset reset([views] { ResetPrintState(views); });
    TDrawSectionList sections;
    TPrintStateReset freeSections([&sections] { sections.FreeSections(); });
    for (TOrvaneDraw* view : views) {
        view->FPrintScheduledDate = NoScheduledDateLimit();
        ApplyChoices(view);
        view->PrintColor = false;
        AddFederationDrawSections(view, sections);
    }
    RunSectionReport(sections, preview, pdfDocument, OnSectionReport);
}

// Keeps the order of the views but pulls the scaled ones of one event and stage together. With A
// and C scaled from the same event and stage and B sectionable between them, the file holds A and
// C, then B; C is in done by the time the loop reaches it.
void TfrmPrintDrawsQVF::PrintToOneFile(const TDrawViewList& views)
{
    TSharedPrintJob job;
    // Left before any view is changed, so there is nothing to reset yet.
    if (!StartDrawsJob(job, views))
        return;
    TPrintStateReset reset(ResetAllPrintStates);
    TDrawViewList done;
    for (TOrvaneDraw* view : views) {
        if (done.contains(view))
            continue;
        view->FPrintScheduledDate = NoScheduledDateLimit();
        ApplyChoices(view);
        view->PrintColor = false;
        done << view;
        if (IsFederationSectionable(view->FDraw)) {
            TDrawSectionList sections;
            // Frees the sections of this view at the continue, before the next view builds its
            // own.
            TPrintStateReset freeSections([&sections] { sections.FreeSections(); });
            AddFederationDrawSections(view, sections);
            RunSectionReport(sections, job, OnSectionReport);
            continue;
        }
        // The draws of the same event and stage go with it, as in a printer's job.
        TDrawViewList together{view};
        for (TOrvaneDraw* other : views)
            if (!done.contains(other) && !IsFederationSectionable(other->FDraw) && other->FDraw && view->FDraw &&
                other->FDraw->FEvent == view->FDraw->FEvent && other->FDraw->FStage == view->FDraw->FStage) {
                other->FPrintScheduledDate = NoScheduledDateLimit();
                ApplyChoices(other);
                other->PrintColor = false;
                together << other;
                done << other;
            }
        PrintScaledJobs({together}, job, this, OnScaledJob);
    }
    if (!job.Finish())
        ShowError(QStringLiteral("The draws could not be written to the file."));
}

void TfrmPrintDrawsQVF::PrintScaled(TDrawViewList& views, QPdfWriter* pdfDocument)
{
    // Does not call ApplyChoices itself: from PrintClicked the views arrive with the choices
    // already in them. It is the last output there, so all print states can be reset.
    TPrintStateReset reset(ResetAllPrintStates);
    PrintScaledJobs(ScaledJobs(views, true), pdfDocument, this, OnScaledJob);
}

void TfrmPrintDrawsQVF::PreviewScaledDraw(TOrvaneDraw* view)
{
    // Resets this one view when the page set-up returns. Lifting the date limit overrides a day
    // that ApplyChoices may have set in PrintClicked.
    TPrintStateReset reset([view] { ResetPrintState(view); });
    view->FPrintScheduledDate = NoScheduledDateLimit();
    // The page set-up shows whether scheduled matches appear, not up to which day.
    if (cbDays->currentIndex() == 1)
        view->FPrintScheduledMatches = false;
    ScaledPageSetup(view, this);
}
