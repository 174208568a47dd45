#pragma once
// The entry lists: the dialog that picks stages, columns and an order, the report that prints one list per
// stage with wrapping columns, and the workbook with one sheet per stage and the players' availability.
#include "reports/framework/ListReportBase.h"
#include "reports/lists/entries/EntryColumnLayout.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TEntryListList;
class TEvent;
class TStage;
class TStageEntryList;
class TTournament;

// The columns the dialog offers, in list order, for the tournament's edition, sport and organisation.
QList<TPrintColumn> OfferedEntryColumns(const TTournament& tournament);

// An order of the dialog: its caption and sort number.
struct TEntryOrder {
    QString Caption;
    int Number = 0;
};
QList<TEntryOrder> OfferedEntryOrders(const TTournament& tournament);
// Sorts the stage's own list by the order's sort number (an unknown number sorts by name).
void SortStageEntries(TStageEntryList& list, int sortNumber);

class TqrEntries : public TListReportBase {
  public:
    TqrEntries();
    // Keeps both lists; the report prints the stages' stage entries in their current order.
    void Init(const QList<TStage*>& stageList, const TEntryListList* entryListList = nullptr);
    // Lays out the chosen columns on the column header and the two row bands.
    void BuildColumns(const QList<TPrintColumn>& columns);
    // The group key: the current stage's position in the list.
    QString GROUPENTRIES() const { return FGroupKey; }

    QList<TStage*> StageList;
    const TEntryListList* EntryListList = nullptr;
    const TStage* Stage = nullptr;
    const TEntry* Entry = nullptr;
    int PartnerNr = 0;
    int NumLines = 1;

    TQRBand* GroupBand = nullptr;
    TQRBand* QRSubDetail1 = nullptr;
    TQRBand* QRSubDetail2 = nullptr;
    TQRCustomLabel* lblNr = nullptr;
    TColumnLayout Layout;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    // One record per stage entry: the stage's position and the stage entry's.
    std::vector<std::pair<int, int>> FRecords;
    QString FGroupKey;
    int FRowCounter = 0;
};

// Writes the workbook of the stages (those with stage entries get a sheet each, in order) with the fields,
// each stage's list first sorted by the order's number. A workbook without such a stage keeps one empty
// sheet, so that it opens.
void WriteEntriesWorkbook(const QString& fileName, const TTournament& tournament, const QList<TStage*>& stages,
                          const QList<TPrintColumn>& fields, int sortNumber);
// The sheet names of the stages, unique and within the format's limit.
QStringList EntrySheetNames(const QList<TStage*>& stages);

class TfrmPrintEntries : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintEntries(QWidget* owner = nullptr);

    // Selects and shows the first row of the event's stages; it stays unchecked.
    void SetEvent(const TEvent* event);
    void PrintInschrijvingsLijsten(bool preview);
    void ExportToExcel();

    // The checked stages with stage entries and the checked fields, in list order; the chosen order's number.
    QList<TStage*> CheckedStages() const;
    QList<TPrintColumn> CheckedFields() const;
    int OrderNumber() const;

    QTreeWidget* lvEvent = nullptr;
    QTreeWidget* lvFields = nullptr;
    QComboBox* cbOrder = nullptr;
    QPushButton *btnAllEvents = nullptr, *btnNoneEvents = nullptr, *btnAllFields = nullptr,
                *btnNoneFields = nullptr;
    QPushButton *btnPreview = nullptr, *btnPrint = nullptr, *btnExcel = nullptr, *btnClose = nullptr;

  private:
    void FormCreate();
    void CloseClick();
    QList<TPrintColumn> FColumns;
};
