#pragma once
// The entries import wizard: players and their entries into the open tournament from a spreadsheet, another
// tournament file, an accreditation list or (regional-federation edition) a workbook with one sheet per event.
// Pages: 0 file, 1 person fields, 2 entry fields, 3 result, 4 events, 5 importing. The readers live in
// exchange/imports/entries; the wizard maps, shows and confirms.
#include "controls/WizardForm.h"
#include "exchange/imports/entries/EntrySources.h"
#include "exchange/imports/entries/EntryWriter.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TExcelImport;
class TImageList;

// The wizard opened modally over the owner, by name.
using TImportEntriesLauncher = void(QWidget* owner);
inline constexpr const char* ImportEntriesLauncherName = "ImportEntries";

class TfrmImportEntries : public TWizardForm {
    Q_OBJECT
  public:
    enum TImportType { itNone, itExcel, itTournament, itVENDRA, itSICC };
    enum TPage { pgFile, pgPerson, pgEntry, pgResult, pgEvents, pgImporting };
    // The item data of a result row and an event row: the staging row, and the event with its stage marker.
    static constexpr int RowIndexRole = Qt::UserRole;
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    static constexpr int EventRole = Qt::UserRole + 2;
    static constexpr int StageMarkerRole = Qt::UserRole + 3;

    // images: the main window's small images for the gender and event-status icons; none in tests.
    explicit TfrmImportEntries(QWidget* parent = nullptr, const TImageList* images = nullptr);
    ~TfrmImportEntries() override;

    // Asks for the file through the file chooser and accepts it.
    void btnFileClick();
    // Accepts the file by its extension; false (and Next disabled) when it is not taken.
    bool OpenImportFile(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    // Fills the mapping combo boxes of the default column names found among the headers.
    void AutoMapFields();
    // Reads the accepted file into the staging rows and shows them.
    void ReadFile();
    // Writes the checked rows into the tournament (page 5) and closes the window; when the writing fails
    // nothing is written and only Close is left.
    void DoImportEntries();
    // The columns chosen in the mapping combo boxes.
    TEntryImportColumns MappedColumns() const;
    QComboBox* Combo(TEntryImportField field) const { return Combos[size_t(field)]; }
    // The staging rows whose result row is checked, with their result row index.
    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }

    std::unique_ptr<TExcelImport> ExcelImport;
    TImportType ImportType = itNone;
    bool ValidFile = false;
    QString FileName;

    QListWidget* lbDefaultNames;
    QLineEdit* edtFileName;
    QPushButton* btnFile;
    std::array<QComboBox*, EntryImportFieldCount> Combos{};
    std::array<QLabel*, EntryImportFieldCount> Labels{};
    QTreeWidget* lvResult;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QLineEdit* edtSearch;
    QTreeWidget* lvEvents;
    QCheckBox* cbLinkPartners;
    QLabel* lblStatus;
    TProgressBar* pbImport;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void FillEvents();
    void FillResult();
    void SetAllChecked(bool checked);
    void SearchResult(const QString& text);
    void ShowLinkedNames();
    bool EventColumnChosen() const;
    TEntrySourceKind SourceKind() const;
    const TImageList* FImages;
    TImportPlayers FImportPlayers;
    bool FBusy = false;
    bool FImporting = false;
    bool FImportDone = false;
};
