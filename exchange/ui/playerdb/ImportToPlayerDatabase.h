#pragma once
// The wizard that imports a list of people into the player database: pages 0 file, 1 person fields,
// 2 levels and ratings, 3 result, 4 importing. The readers and the writing are exchange/imports/playerdb.
#include "controls/ImportWizard.h"
#include "exchange/imports/playerdb/PlayerDbImport.h"

class TDBConnection;

// The wizard opened modally over the owner, by name (the players view's "Import To Player Database...").
using TImportToPlayerDatabaseLauncher = void(QWidget* owner);
inline constexpr const char* ImportToPlayerDatabaseLauncherName = "ImportToPlayerDatabase";

class TfrmImport : public TImportWizard {
    Q_OBJECT
  public:
    enum TImportType { itNone, itExcel, itTennisGermany, itTASXML, itKNLTB };
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    // database: the player database written to.
    explicit TfrmImport(TDBConnection& database, QWidget* parent = nullptr);
    ~TfrmImport() override;

    // Accepts the file by its extension and content; false (Next disabled) when it is not taken.
    bool OpenImportFile(const QString& fileName) override;
    bool ReadFile() override;
    void DoImport() override;
    TPlayerDbColumns MappedColumns() const;
    const TPlayerDbRows& Rows() const { return FRows; }

    TImportType ImportType = itNone;
    TGermanList ImportFile; // a German list

  protected:
    // The German and Dutch lists are read whole; only a spreadsheet's columns are linked.
    bool ReadsFields() const override { return ImportType == itExcel; }

  private:
    void ShowRows();
    TDBConnection& FDatabase;
    TPlayerDbRows FRows;
};
