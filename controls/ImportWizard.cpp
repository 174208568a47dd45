/*
 * Builds the shared pages of an import wizard and leads the user through them: file, fields,
 * result, importing. The Add methods record each page's index under its role, and ShowPage,
 * UpdateButtons and the two click handlers decide by those roles; a page without a role goes to
 * the virtual Other hooks. The field definitions and their combo boxes are kept in parallel lists,
 * so a field's number finds its sheet column. Reading and writing the rows is left to ReadFile and
 * DoImport, and the flags FBusy and FDone, set around such work, drive the buttons.
 */
#include "controls/ImportWizard.h"

#include "exchange/imports/ImportExcel.h"
#include "foundation/Progress.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessagePrompter.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPushButton* ImportButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog Qt lets an auto-default button take the Enter key while it has the focus;
    // switched off, Enter stays with the default button, Next.
    button->setAutoDefault(false);
    return button;
}

// The cast is unchecked: it relies on the page having been given a vertical box layout, so a page
// with another kind of layout must not be passed.
QVBoxLayout* PageLayout(QWidget* page)
{
    return static_cast<QVBoxLayout*>(page->layout());
}
} // namespace

// Members not named here keep the defaults of TTexts, so these imports still show Finish on the
// result page and ask about "the database". The initializers have to follow the order in which
// TTexts declares its members.
TImportWizard::TTexts TImportWizard::PlainTexts(const QString& name, const QString& what)
{
    return {.Name = name,
            .Picture = QStringLiteral("wizard\\importofficial.bmp"),
            .What = what,
            .ResultSubtitle = QStringLiteral("Verify the result before finally importing it into the tournament"),
            .Next = QStringLiteral("Next")};
}

TImportWizard::TImportWizard(QWidget* parent, const TTexts& texts)
    : TWizardForm(parent, texts.Caption, texts.HelpContext, texts.Picture),
      ExcelImport(std::make_unique<TExcelImport>()), FTexts(texts)
{
    setObjectName(texts.Name);
    btnNext->setDefault(true);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
}

// Defined here because the header only declares TExcelImport, and the unique_ptr needs the
// complete type to delete it.
TImportWizard::~TImportWizard() = default;

QWidget* TImportWizard::AddFilePage()
{
    QWidget* file = AddPage(QStringLiteral("tsFile"));
    FFilePage = PageControl->indexOf(file);
    // A first page set earlier through SetFirstPage is kept, so a page placed before the file page
    // stays the one without Back.
    if (FFirstPage < 0)
        FFirstPage = FFilePage;
    AddText(file, QStringLiteral("This wizard allows you to import several file types:"));
    AddText(file, QStringLiteral("Excel files"), true);
    AddText(file,
            QStringLiteral("Make sure the data is on the first sheet and the first row contains the field names."));
    return file;
}

QListWidget* TImportWizard::AddDefaultNames(QWidget* page, const QStringList& names)
{
    AddText(page, QStringLiteral("Default column names"), true);
    auto* list = new QListWidget(page);
    list->setObjectName(QStringLiteral("lbDefaultNames"));
    list->addItems(names);
    page->layout()->addWidget(list);
    return list;
}

// Call this after AddDefaultNames when the page has that list: the list is looked up by its object
// name, and if it is not there yet the page gets the stretch as well.
void TImportWizard::AddFileChoice(QWidget* page, TFileRow row)
{
    if (row == TFileRow::Captioned) {
        edtFileName = AddFileRow(page, QStringLiteral("edtFileName"), btnFile, QStringLiteral("btnFile"));
    } else {
        auto* fileRow = new QHBoxLayout;
        edtFileName = new QLineEdit(page);
        edtFileName->setObjectName(QStringLiteral("edtFileName"));
        edtFileName->setReadOnly(true);
        btnFile = ImportButton(page, "btnFile", QStringLiteral("..."));
        btnFile->setFixedWidth(32);
        fileRow->addWidget(edtFileName, 1);
        fileRow->addWidget(btnFile);
        PageLayout(page)->addLayout(fileRow);
    }
    // A list of default names takes the room that is left.
    if (!page->findChild<QListWidget*>(QStringLiteral("lbDefaultNames")))
        PageLayout(page)->addStretch();
    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
}

QGridLayout* TImportWizard::AddFieldGrid(QWidget* page, std::span<const TImportField> fields, int perColumn,
                                         bool twoColumns)
{
    // The page numbers are reset in a copy because AddFieldGrids uses them to index its pages, and
    // here there is just one, at 0.
    std::vector<TImportField> onPage(fields.begin(), fields.end());
    for (TImportField& field : onPage)
        field.Page = 0;
    return AddFieldGrids({page}, onPage, perColumn, twoColumns).first();
}

QList<QGridLayout*> TImportWizard::AddFieldGrids(const QList<QWidget*>& pages, std::span<const TImportField> fields,
                                                 int perColumn, bool twoColumns)
{
    QList<QGridLayout*> grids;
    QList<int> used;
    for (int p = 0; p < pages.size(); ++p) {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(1, 1);
        if (twoColumns)
            grid->setColumnStretch(3, 1);
        grids << grid;
        used << 0;
    }
    // The lists are made in the order of the fields, whichever page holds them, so that the fields' numbers
    // are the lists' numbers.
    for (const TImportField& field : fields) {
        // The page number is used unchecked, so it must lie between 0 and the number of pages less
        // one.
        QWidget* page = pages[field.Page];
        auto* combo = new QComboBox(page);
        combo->setObjectName(field.ComboName);
        auto* label = new QLabel(field.Label, page);
        label->setBuddy(combo);
        // The definition, combo and label are appended together, hidden fields included.
        // LinkFields and FieldColumns rely on the same number meaning the same field in each list.
        FFields.push_back(field);
        Combos << combo;
        Labels << label;
        combo->setVisible(field.Shown);
        label->setVisible(field.Shown);
        if (!field.Shown)
            continue;
        // Counts the visible fields placed on this page so far; a hidden field leaves no gap. With
        // perColumn 10, the thirteenth visible field has n = 12 and lands in row 2, its label in
        // grid column 2 and its combo in column 3.
        int& n = used[field.Page];
        grids[field.Page]->addWidget(label, n % perColumn, (n / perColumn) * 2);
        grids[field.Page]->addWidget(combo, n % perColumn, (n / perColumn) * 2 + 1);
        ++n;
    }
    return grids;
}

QList<QWidget*> TImportWizard::AddFieldPages(const QStringList& names, std::span<const TImportField> fields,
                                             int perColumn, bool twoColumns)
{
    QList<QWidget*> pages;
    for (const QString& name : names) {
        pages << AddPage(name);
        // The order of these indexes is the order in which Next and Back walk the fields pages.
        FFieldPages << PageControl->indexOf(pages.last());
    }
    const QList<QGridLayout*> grids = AddFieldGrids(pages, fields, perColumn, twoColumns);
    for (int p = 0; p < pages.size(); ++p) {
        PageLayout(pages[p])->addLayout(grids[p]);
        PageLayout(pages[p])->addStretch();
    }
    return pages;
}

void TImportWizard::AddSheetPages(std::span<const TImportField> fields, int perColumn, bool twoColumns,
                                  const QStringList& headers, TResultTools tools)
{
    AddFileChoice(AddFilePage(), TFileRow::Short);
    AddFieldPages({QStringLiteral("tsFields")}, fields, perColumn, twoColumns);
    AddResultPage(headers, tools);
    AddImportPage();
    ShowPage(FFilePage);
}

QWidget* TImportWizard::AddResultPage(const QStringList& headers, TResultTools tools)
{
    QWidget* result = AddPage(QStringLiteral("tsResult"));
    FResultPage = PageControl->indexOf(result);
    if (tools != TResultTools::None) {
        edtSearch = new QLineEdit(result);
        edtSearch->setObjectName(QStringLiteral("edtSearch"));
        connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { FindInResult(text); });
    }
    if (tools == TResultTools::FindAbove)
        result->layout()->addWidget(edtSearch);
    lvResult = new QTreeWidget(result);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setHeaderLabels(headers);
    lvResult->setRootIsDecorated(false);
    lvResult->setUniformRowHeights(true);
    result->layout()->addWidget(lvResult);
    if (tools == TResultTools::TickAndFind) {
        auto* row = new QHBoxLayout;
        btnAll = ImportButton(result, "btnAll", QStringLiteral("All"));
        btnNone = ImportButton(result, "btnNone", QStringLiteral("None"));
        row->addWidget(btnAll);
        row->addWidget(btnNone);
        row->addStretch();
        row->addWidget(edtSearch);
        PageLayout(result)->addLayout(row);
        connect(btnAll, &QPushButton::clicked, this, [this] { TickAll(true); });
        connect(btnNone, &QPushButton::clicked, this, [this] { TickAll(false); });
    }
    return result;
}

QWidget* TImportWizard::AddImportPage()
{
    QWidget* importing = AddImportingPage(lblStatus, pbImport);
    FImportingPage = PageControl->indexOf(importing);
    // As a work page it cannot be left with Back, and its other buttons wait for FDone.
    FWorkPages << FImportingPage;
    return importing;
}

void TImportWizard::FieldColumns(std::span<int> columns) const
{
    // Stops at the shorter of the two lists. Entries beyond the last combo are left untouched,
    // which is why ColumnsOf fills its array with -1 first.
    for (size_t f = 0; f < columns.size() && f < size_t(Combos.size()); ++f)
        columns[f] = TExcelImport::ComboColumn(Combos[qsizetype(f)]);
}

bool TImportWizard::OpenWorkbook(const QString& fileName)
{
    return OpenLinkWorkbook(*ExcelImport, fileName, this, edtFileName,
                            std::span<QComboBox* const>(Combos.constData(), size_t(Combos.size())));
}

bool TImportWizard::OpenImportFile(const QString& fileName)
{
    // A refused file leaves no valid file, and no earlier one either: its sheet is no longer the one shown.
    ValidFile = OpenWorkbook(fileName);
    UpdateButtons();
    return ValidFile;
}

void TImportWizard::ListColumns(const QString& fileName)
{
    edtFileName->setText(fileName);
    for (QComboBox* combo : Combos)
        ExcelImport->ListFieldNames(combo);
}

bool TImportWizard::TakeFile(const QString& fileName, bool taken)
{
    // When the file is not taken, FileName and the lists stay as they were; it is ValidFile being
    // false that keeps Next from using them.
    ValidFile = taken;
    if (taken) {
        FileName = fileName;
        ListColumns(fileName);
    }
    UpdateButtons();
    return taken;
}

void TImportWizard::LinkFields()
{
    // Runs each time Next leaves the file page, so the names from an earlier pass are dropped
    // before the fields are searched again.
    ExcelImport->LinkedNames.clear();
    for (size_t f = 0; f < FFields.size(); ++f)
        if (FFields[f].Searched)
            ExcelImport->SearchField(Combos[qsizetype(f)], FFields[f].DefaultName, FFields[f].Alternative);
}

void TImportWizard::btnFileClick()
{
    const QString fileName = FileChooser().OpenFileName(this, QStringLiteral("Open"), QString(), FTexts.FileFilter);
    // A cancelled chooser gives an empty name; the file opened before, if any, then stays valid.
    if (!fileName.isEmpty())
        OpenImportFile(fileName);
}

void TImportWizard::ShowPage(int page)
{
    if (page == FFilePage) {
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the file to import from"));
        btnNext->setText(FTexts.Next);
    } else if (FFieldPages.contains(page)) {
        SetPage(page, QStringLiteral("Fields"), QStringLiteral("Please select the fields to link to"));
        btnNext->setText(FTexts.Next);
    } else if (page == FResultPage) {
        // Without FinishOnResult the caption of Next is not touched here, so the button keeps the
        // text of the page before.
        SetPage(page, QStringLiteral("Result"), ResultSubtitle());
        if (FTexts.FinishOnResult)
            btnNext->setText(QStringLiteral("Finish"));
    } else if (page == FImportingPage) {
        SetPage(page, QStringLiteral("Importing"),
                FTexts.Importing.isEmpty() ? QStringLiteral("Please wait while the %1 are imported").arg(FTexts.What)
                                           : FTexts.Importing);
        btnNext->setText(FTexts.FinishOnResult ? QStringLiteral("Close") : QStringLiteral("Finish"));
    } else {
        ShowOtherPage(page);
    }
    // Has to come after the page change, since the button states are worked out from the active
    // page.
    UpdateButtons();
}

void TImportWizard::UpdateButtons()
{
    const int page = ActivePage();
    const bool working = FWorkPages.contains(page);
    // Two things block Back besides the first page: FBusy while rows are read on an ordinary page,
    // and a work page, which stays closed to Back even when its work is done.
    btnBack->setEnabled(!FBusy && !working && page != FFirstPage);
    if (working) {
        // While the rows are written nothing may interrupt; afterwards only closing is left.
        btnNext->setEnabled(FDone && !FClosesWithCancel);
        btnCancel->setEnabled(FDone && FClosesWithCancel);
    } else {
        btnNext->setEnabled(!FBusy && (page != FFilePage || ValidFile));
        btnCancel->setEnabled(!FBusy);
    }
}

void TImportWizard::btnNextClick()
{
    const int page = ActivePage();
    if (page == FFilePage) {
        if (!ValidFile)
            return;
        if (ReadsFields()) {
            // The links are made before the first fields page appears, so the user sees the
            // proposed columns and can change them.
            LinkFields();
            ShowPage(FFieldPages.first());
        } else {
            ShowResult();
        }
    } else if (FFieldPages.contains(page)) {
        // FieldsComplete is asked only on leaving the last fields page, so it can judge the links
        // of all the pages together.
        if (page != FFieldPages.last())
            ShowPage(FFieldPages[FFieldPages.indexOf(page) + 1]);
        else if (FieldsComplete())
            ShowResult();
    } else if (page == FResultPage) {
        ResultNext();
    } else if (FWorkPages.contains(page)) {
        // Not reached by a click while the work runs, as the button is disabled then; the test
        // also holds for a direct call.
        if (FDone)
            accept();
    } else {
        OtherNext(page);
    }
}

void TImportWizard::btnBackClick()
{
    const int page = ActivePage();
    if (page == FFirstPage || FWorkPages.contains(page))
        return;
    if (page == FFilePage)
        ShowPage(FFirstPage);
    else if (FFieldPages.contains(page))
        ShowPage(page == FFieldPages.first() ? FFilePage : FFieldPages[FFieldPages.indexOf(page) - 1]);
    // Back from the result returns to where the rows came from.
    else if (page == FResultPage)
        ShowPage(ReadsFields() ? FFieldPages.last() : FFilePage);
    else
        OtherBack(page);
}

void TImportWizard::ShowResult()
{
    ShowPage(FResultPage);
    // Lets the result page paint before the read blocks the event loop. User input is held back,
    // so no click can start a second step in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!ReadFile())
        ShowPage(FFieldPages.last());
}

// The message is shown last, once the progress window is closed and the cursor and buttons are
// restored, so the user does not answer it under an hourglass.
bool TImportWizard::ReadRows(const std::function<QString(const TReadProgress& progress)>& read, bool progressWindow)
{
    SetWorking(true);
    if (progressWindow)
        ShowProgressWindow(windowTitle());
    QString refused;
    // Both kinds of exception become a refusal text, so an error thrown by the read still passes
    // through the clean-up below instead of leaving the wizard busy.
    try {
        refused = read([](int percent) { SetProgressPosition(percent); });
    } catch (const Exception& e) {
        refused = e.Message();
    } catch (const std::exception& e) {
        refused = QString::fromUtf8(e.what());
    }
    if (progressWindow)
        CloseProgressWindow();
    SetWorking(false);
    if (!refused.isEmpty())
        MessageDlg(refused, TMsgDlgType::mtError, mbOK);
    return refused.isEmpty();
}

void TImportWizard::ResultNext()
{
    // Answering No leaves the result page and its ticks as they are.
    if (!ConfirmImport())
        return;
    ShowPage(FImportingPage);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DoImport();
}

bool TImportWizard::ConfirmImport() const
{
    return MessageDlg(QStringLiteral("You will now import the %1 into %2.\r\nAre you sure you want to continue?")
                          .arg(FTexts.What, FTexts.Into),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// FBusy is a flag and not a count: calls do not nest, and the first SetWorking(false) frees the
// buttons even if an outer piece of work is still running.
void TImportWizard::SetWorking(bool busy)
{
    FBusy = busy;
    SetScreenCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
    UpdateButtons();
}

void TImportWizard::StartWork()
{
    // Cleared before SetWorking refreshes the buttons; a wizard with two work pages would
    // otherwise enter the second with the first one's FDone and offer to close.
    FDone = false;
    SetWorking(true);
}

void TImportWizard::EndWork()
{
    // Set before SetWorking, because that call refreshes the buttons from FDone. In the other
    // order neither Next nor Cancel would be enabled on the work page.
    FDone = true;
    SetWorking(false);
}

void TImportWizard::StartImport(int rows)
{
    StartWork();
    pbImport->SetMin(0);
    // The bar runs over row indexes: 50 rows give 0 to 49, matching the index passed to
    // ImportStep. With no rows the maximum is held at 0 and not -1.
    pbImport->SetMax(std::max(0, rows - 1));
    pbImport->SetPosition(0);
}

void TImportWizard::ImportStep(int index, const QString& status)
{
    // A null string, the default, keeps the last status; an empty string that is not null clears
    // it.
    if (!status.isNull())
        lblStatus->setText(status);
    pbImport->SetPosition(index);
    // The import runs inside one event handler, so the bar and status repaint only if events are
    // handled here; user input stays excluded to keep the import from being interrupted.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TImportWizard::EndImport()
{
    // Moves the bar to its end even when the last rows made no step.
    pbImport->SetPosition(pbImport->Max());
    EndWork();
}

// Changes texts only; the work still has to be ended with EndImport or EndWork before a button can
// close the wizard.
void TImportWizard::ShowNothingImported()
{
    lblStatus->setText(QStringLiteral("Status: nothing was imported."));
    if (FClosesWithCancel)
        btnCancel->setText(QStringLiteral("Close"));
}

QTreeWidgetItem* TImportWizard::TickedLine(const QStringList& texts)
{
    auto* line = new QTreeWidgetItem(texts);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    // The tick sits in column 0, the column TickedLines and TickAll use.
    line->setCheckState(0, Qt::Checked);
    return line;
}

// Clearing deletes the earlier lines, and the tree takes ownership of the new ones. Line i stands
// for row i, which lets an import match the answers of TickedLines to its rows. The lines are
// added in one call rather than one by one.
void TImportWizard::FillResult(int rows, const std::function<QTreeWidgetItem*(int row)>& line)
{
    lvResult->clear();
    QList<QTreeWidgetItem*> lines;
    for (int row = 0; row < rows; ++row)
        lines << line(row);
    lvResult->addTopLevelItems(lines);
}

QList<bool> TImportWizard::TickedLines() const
{
    QList<bool> ticked;
    // Only a full tick counts; a line that was never given a check state reads as unticked.
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        ticked << (lvResult->topLevelItem(i)->checkState(0) == Qt::Checked);
    return ticked;
}

void TImportWizard::TickAll(bool ticked)
{
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i)
        lvResult->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TImportWizard::FindInResult(const QString& text)
{
    // Every text starts with the empty one, so without this test clearing the search would jump to
    // the first line.
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = lvResult->topLevelItem(i);
        // Typing "sm" makes the first line beginning with "Smith" or "SMALL" current, whichever
        // comes first in the list. When nothing matches, the current line stays.
        if (line->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvResult->setCurrentItem(line);
            lvResult->scrollToItem(line);
            return;
        }
    }
}
