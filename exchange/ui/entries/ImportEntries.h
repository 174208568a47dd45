#pragma once
// The entries import wizard: players and their entries into the open tournament from a spreadsheet, another
// tournament file, an accreditation list or (regional-federation edition) a workbook with one sheet per event.
// Pages: 0 file, 1 person fields, 2 entry fields, 3 result, 4 events, 5 importing. The readers live in
// exchange/imports/entries; the wizard maps, shows and confirms.
#include "controls/ImportWizard.h"
#include "exchange/imports/entries/EntrySources.h"
#include "exchange/imports/entries/EntryWriter.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QTreeWidget;
class TImageList;

// The wizard opened modally over the owner, by name.
using TImportEntriesLauncher = void(QWidget* owner);
inline constexpr const char* ImportEntriesLauncherName = "ImportEntries";

class TfrmImportEntries : public TImportWizard {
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

    // Accepts the file by its extension; false (and Next disabled) when it is not taken.
    bool OpenImportFile(const QString& fileName) override;
    // Fills the mapping combo boxes of the default column names found among the headers.
    void LinkFields() override;
    // Reads the accepted file into the staging rows and shows them.
    bool ReadFile() override;
    // Writes the checked rows into the tournament (page 5) and closes the window; when the writing fails
    // nothing is written and only Close is left.
    void DoImport() override;
    // The columns chosen in the mapping combo boxes.
    TEntryImportColumns MappedColumns() const;
    QComboBox* Combo(TEntryImportField field) const { return Combos[field]; }
    // The staging rows whose result row is checked, with their result row index.
    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }

    TImportType ImportType = itNone;

    QListWidget* lbDefaultNames;
    QTreeWidget* lvEvents;
    QCheckBox* cbLinkPartners;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Only a spreadsheet's columns are linked; the other files are read whole.
    bool ReadsFields() const override { return ImportType == itExcel; }
    // The events page, or the import straight away where the rows name their events.
    void ResultNext() override;
    QString ResultSubtitle() const override;
    void ShowOtherPage(int page) override;
    void OtherNext(int page) override;
    void OtherBack(int page) override;

  private:
    void FillEvents();
    void ShowRows();
    void ShowLinkedNames();
    bool EventColumnChosen() const;
    TEntrySourceKind SourceKind() const;
    const TImageList* FImages;
    TImportPlayers FImportPlayers;
};
