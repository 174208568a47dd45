#pragma once
// The frame of the import wizards: the file page, the pages that link the sheet's columns to the import's
// fields, the result with tick-all and type-to-find, and the importing page, with the rule of the buttons and
// the way from page to page that they share. Each import fills the frame with its own fields and texts, and
// reads, shows and writes its own rows; pages of its own (a source, events, a download) it handles itself.
#include "controls/WizardForm.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QComboBox;
class QGridLayout;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TExcelImport;

// One field of an import: the list on a fields page that links it to a column of the sheet.
struct TImportField {
    QString Label{};       // the caption before the list
    QString ComboName{};   // the list's object name
    QString DefaultName{}; // the header that links the field by itself
    QString Alternative{}; // the header looked for when the default one is missing; empty for none
    int Page = 0;          // which of the import's fields pages holds it, counted from 0
    // A hidden field still has its list, out of sight, so that it takes part in the reading.
    bool Shown = true;
    bool Searched = true; // whether the default header is looked for

    // The field as an import's table of fields describes it (caption, list name, default header, and where
    // the table has them the alternative header and the page, counted from 1).
    template <class TInfo> static TImportField Of(const TInfo& info)
    {
        TImportField field{.Label = QLatin1String(info.Label),
                           .ComboName = QLatin1String(info.ComboName),
                           .DefaultName = QLatin1String(info.DefaultName)};
        if constexpr (requires { info.Alternative; })
            field.Alternative = QLatin1String(info.Alternative);
        if constexpr (requires { info.Page; })
            field.Page = info.Page - 1;
        return field;
    }
    template <class TInfo, size_t N> static std::vector<TImportField> All(const std::array<TInfo, N>& infos)
    {
        std::vector<TImportField> fields;
        for (const TInfo& info : infos)
            fields.push_back(Of(info));
        return fields;
    }
};

class TImportWizard : public TWizardForm {
    Q_OBJECT
  public:
    // The texts in which the imports differ.
    struct TTexts {
        QString Name{}; // the window's object name
        QString Caption = QStringLiteral("Import");
        int HelpContext = 0;
        QString Picture = QStringLiteral("wizard\\importwizard.bmp"); // a member of the system data archive
        QString FileFilter = QStringLiteral("Excel files (*.xls *.xlsx)");
        // What is imported ("officials"): the importing page waits while "the officials are imported" and the
        // question asks to import "the officials into the database".
        QString What{};
        QString Importing{}; // the importing page's subtitle where the one made of What is not it
        QString ResultSubtitle{};
        QString Into = QStringLiteral("the database");
        QString Next = QStringLiteral("Next >"); // on the file and fields pages
        // Finish on the result page and Close after the import; else Next on the result page and Finish after.
        bool FinishOnResult = true;
    };
    // The texts of the imports of one sheet into the tournament that take a few columns.
    static TTexts PlainTexts(const QString& name, const QString& what);

    ~TImportWizard() override;

    // Asks for the file through the file chooser and opens it.
    void btnFileClick();
    // Takes the file when it can be read, telling why not; false (and Next disabled) when it is not taken. By
    // default the file is the workbook whose columns the fields link.
    virtual bool OpenImportFile(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    // Links each searched field to the column of its default header (or the alternative), and names what it
    // looked for in the reader's LinkedNames.
    virtual void LinkFields();

    std::unique_ptr<TExcelImport> ExcelImport;
    bool ValidFile = false;
    QString FileName; // the file taken
    // The field lists and their captions, in the order the fields were added.
    QList<QComboBox*> Combos;
    QList<QLabel*> Labels;

    QLineEdit* edtFileName = nullptr;
    QPushButton* btnFile = nullptr;
    QTreeWidget* lvResult = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    QLineEdit* edtSearch = nullptr;
    QLabel* lblStatus = nullptr;
    TProgressBar* pbImport = nullptr;

  protected:
    TImportWizard(QWidget* parent, const TTexts& texts);

    // The file button as a short "..." beside the name, or as "Browse" after a "Filename:" caption.
    enum class TFileRow { Short, Captioned };
    // What the result page offers besides the list: nothing, All and None with the search below the list, or
    // only the search above it.
    enum class TResultTools { None, TickAndFind, FindAbove };

    // The file page with the lines about the sheet; the import adds what else it reads, then the file row.
    QWidget* AddFilePage();
    // The names the fields link to by themselves, in a list under a bold caption.
    static QListWidget* AddDefaultNames(QWidget* page, const QStringList& names);
    // The row of the file name; the page ends in empty room unless a list fills it.
    void AddFileChoice(QWidget* page, TFileRow row);
    // The lists and captions of the fields, in columns of at most perColumn lines (two columns share the
    // width); hidden fields stay out of the grid. The grid is not yet on the page.
    QGridLayout* AddFieldGrid(QWidget* page, std::span<const TImportField> fields, int perColumn, bool twoColumns);
    // The same for fields spread over pages, a grid for each page, by the fields' page numbers.
    QList<QGridLayout*> AddFieldGrids(const QList<QWidget*>& pages, std::span<const TImportField> fields, int perColumn,
                                      bool twoColumns);
    // One fields page per name, each with the fields of its number, in the order of the names; the pages
    // the wizard goes through are these.
    QList<QWidget*> AddFieldPages(const QStringList& names, std::span<const TImportField> fields, int perColumn,
                                  bool twoColumns);
    // The pages of an import of one sheet, shown from the first: the file (with the short file button), one
    // page of fields, the result and the importing page.
    void AddSheetPages(std::span<const TImportField> fields, int perColumn, bool twoColumns, const QStringList& headers,
                       TResultTools tools);
    QWidget* AddResultPage(const QStringList& headers, TResultTools tools);
    QWidget* AddImportPage();

    // The pages in their roles; first is the one without Back (the file page unless a page comes before it).
    void SetFirstPage(int page) { FFirstPage = page; }
    void SetFieldPages(const QList<int>& pages) { FFieldPages = pages; }
    // A page of work (besides the importing page) that only the end of the work lets close.
    void AddWorkPage(int page) { FWorkPages << page; }
    // After a failed import the wizard closes with Cancel (which then reads "Close") instead of with Next.
    void SetClosesWithCancel(bool cancel) { FClosesWithCancel = cancel; }

    // The reader's column chosen in each field list, -1 for none, in the order of the fields.
    void FieldColumns(std::span<int> columns) const;
    template <class TColumns> TColumns ColumnsOf() const
    {
        TColumns columns;
        columns.fill(-1);
        FieldColumns(columns);
        return columns;
    }
    // Opens the workbook whose columns the fields link (an .xls or .xlsx file) and lists its columns in every
    // field list; a refused file clears the name shown.
    bool OpenWorkbook(const QString& fileName);
    // Lists the columns of the reader's sheet in every field list, and shows the file taken.
    void ListColumns(const QString& fileName);
    // Takes the file as the one to read, or none: a taken file is shown and its columns listed.
    bool TakeFile(const QString& fileName, bool taken);

    // Whether the file's columns are linked on the fields pages; a file that is read whole goes from the file
    // page straight to the result.
    virtual bool ReadsFields() const { return true; }
    // Whether the links allow reading, telling why not; the wizard then stays on the fields page.
    virtual bool FieldsComplete() { return true; }
    // Reads the file into the import's rows and shows them; false, having told why, goes back to the fields.
    virtual bool ReadFile() = 0;
    // Next on the result page: by default the question, then the importing page and the import.
    virtual void ResultNext();
    virtual void DoImport() = 0;
    virtual QString ResultSubtitle() const { return FTexts.ResultSubtitle; }
    // The pages of the import's own, shown and left.
    virtual void ShowOtherPage(int page) { SetPage(page, QString(), QString()); }
    virtual void OtherNext(int /*page*/) {}
    virtual void OtherBack(int /*page*/) {}

    void ShowPage(int page);
    void UpdateButtons();
    // Reads the rows while Back, Next and Cancel wait (with the progress window the read moves, where asked):
    // the read gives why rows were refused, empty when none was, and the reason, or the error that ended
    // the read, is told. False when rows were refused.
    using TReadProgress = std::function<void(int percent)>;
    bool ReadRows(const std::function<QString(const TReadProgress& progress)>& read, bool progressWindow);
    // Goes to the result page and reads the file; back to the last fields page when it was refused.
    void ShowResult();
    // The question before the import; true for Yes.
    bool ConfirmImport() const;
    // Reading or writing: Back, Next and Cancel wait and the hourglass shows, or all is as before.
    void SetWorking(bool busy);
    // The work of a work page: while it runs nothing may interrupt; after it only closing is left.
    void StartWork();
    void EndWork();
    // The import's run on the importing page: the bar from the first row to the last, a step for each row
    // (with the status, when one is given), and the end, after which only closing is left.
    void StartImport(int rows);
    void ImportStep(int index, const QString& status = QString());
    void EndImport();
    // The status of an import that wrote nothing, the reason having been told; Cancel reads "Close" where it
    // is the one that closes.
    void ShowNothingImported();
    bool ImportDone() const { return FDone; }

    // A result line with a tick, ticked; and whether each line of the result is ticked, in the list's order.
    static QTreeWidgetItem* TickedLine(const QStringList& texts);
    // Lists the rows read, one line each, made by the import.
    void FillResult(int rows, const std::function<QTreeWidgetItem*(int row)>& line);
    QList<bool> TickedLines() const;
    void TickAll(bool ticked);
    // Makes the first line whose first column starts with the text (ignoring case) the current one.
    void FindInResult(const QString& text);

    const TTexts FTexts;
    int FFilePage = -1;
    int FResultPage = -1;
    int FImportingPage = -1;

  private:
    int FFirstPage = -1;
    QList<int> FFieldPages;
    QList<int> FWorkPages;
    std::vector<TImportField> FFields;
    bool FClosesWithCancel = false;
    bool FBusy = false;
    bool FDone = false;
};
