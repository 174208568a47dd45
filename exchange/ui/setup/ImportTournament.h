#pragma once
// The wizard that copies the set-up of an earlier tournament file into the open tournament: the parts to copy on
// the first page, a page of rows to tick for each list part, and the log of the import on the last page.
#include "controls/WizardForm.h"
#include "exchange/imports/setup/ImportTournament.h"
#include "exchange/imports/setup/JudoDatabase.h"

#include <array>
#include <memory>

class QCheckBox;
class QListWidget;
class QTreeWidget;

class TfrmImportTournament : public TWizardForm {
    Q_OBJECT
  public:
    // The kind of source: none yet, a tournament file, or a judo federation database.
    enum TImportType { itNone, itZJ, itJBN };
    // The pages by index; the wizard moves by these.
    enum { pgFile = 0, pgEvents, pgLocations, pgExtraItems, pgScoringFormats, pgOfficials, pgImport };

    explicit TfrmImportTournament(QWidget* parent = nullptr);
    ~TfrmImportTournament() override;

    // Browse: asks for the source and accepts it.
    void btnBrowseClick();
    // Accepts the file as source; false (the reason shown where there is one) when it is not accepted.
    bool AcceptSource(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    // Next is enabled exactly when a source is open and a part is ticked.
    void UpdateNext();
    // The parts ticked on the first page, with the ticked rows of the lists.
    TSetupImportChoice Choice() const;
    // True once the import ran to the end.
    bool Imported() const { return FImported; }

    TImportType ImportType = itNone;
    bool ValidFile = false;

    QLineEdit* edtFileName;
    QPushButton* btnBrowse;
    QCheckBox* cbOrganizer;
    QCheckBox* cbAddress;
    QCheckBox* cbEvents;
    QCheckBox* cbLocations;
    QCheckBox* cbEntryFee;
    QCheckBox* cbExtraItems;
    QCheckBox* cbOfficials;
    QCheckBox* cbScoringFormats;
    QCheckBox* cbTimes;
    QPushButton* btnAll;
    QPushButton* btnNone;
    // The lists of pages 1 to 5.
    QTreeWidget* lvEvents;
    QTreeWidget* lvLocations;
    QTreeWidget* lvExtraItems;
    QTreeWidget* lvScoringFormats;
    QTreeWidget* lvOfficials;
    QListWidget* lbLog;

  private:
    void ShowPage(int page);
    // The list page's part is ticked on the first page.
    bool PageTicked(int page) const;
    QTreeWidget* PageList(int page) const;
    void FillLists();
    void RunImport();
    void Log(const QString& line);

    TTournamentSetupImport FImport;
    std::unique_ptr<IJudoSource> FJudoSource;
    bool FImported = false;

  public:
    // The reader of judo databases; tests point it at a stand-in program.
    TMdbExport FMdbReader;
};
