#pragma once
// The final positions per event: the dialog that picks events and the extra columns, the report that
// prints each event's entries with the places they reached, and the workbook with one sheet per event.
#include "reports/framework/ListReportBase.h"
#include "reports/lists/entries/EntryColumnLayout.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TEntryList;
class TEvent;
class TTournament;

// The report's columns in order: spacer, position, name, the member ID when asked, the location column of
// the "Show:" value (0 none, 1 country, 2 county, 3 state, 4 club), the para columns when an event has a para
// class. Captions and widths are the tournament's entry column catalogue's.
QList<TPrintColumn> FinalPositionColumns(const TTournament& tournament, bool memberID, int show,
                                         const QList<TEvent*>& events);

class TqrFinalPositions : public TListReportBase {
  public:
    TqrFinalPositions();
    ~TqrFinalPositions() override;
    // The events' entries with their final positions, in event order and then by position.
    void Init(const QList<TEvent*>& eventList);
    void LayoutColumns(const QList<TPrintColumn>& columns);
    // The group key: the current entry's event's ID.
    QString GROUPFINALPOSITION() const { return FGroupKey; }

    QList<TEvent*> EventList;
    std::unique_ptr<TEntryList> EntryList;
    const TEntry* Entry = nullptr;
    int PartnerNr = 0;

    TQRBand* QRGroup1 = nullptr;
    TQRBand* QRSubDetail1 = nullptr;
    TQRBand* QRSubDetail2 = nullptr;
    TQRCustomLabel* lblPosition = nullptr;
    TColumnLayout Layout;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    QString FGroupKey;
};

// Writes one sheet per event (one empty sheet without events, so that the file opens).
void WriteFinalPositionsWorkbook(const QString& fileName, const QList<TEvent*>& events);

class TfrmPrintFinalPositions : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintFinalPositions(QWidget* owner = nullptr);

    QList<TEvent*> CheckedEvents() const;
    // The "Show:" value chosen; 0 when none is.
    int ShowValue() const;
    void Print(bool preview);
    void ExportToExcel();

    QTreeWidget* lvEvents = nullptr;
    QCheckBox* chkMemberID = nullptr;
    QLabel* lblShow = nullptr;
    QComboBox* cbShow = nullptr;
    QPushButton *btnAll = nullptr, *btnNone = nullptr, *btnPreview = nullptr, *btnPrint = nullptr,
                *btnExcel = nullptr, *btnClose = nullptr;

  private:
    void StoreSettings();
};
