#pragma once
// "Selection on national ranking": the free qualifying places of a professional singles event shared out
// between nations. The grid lists each nation with its chip numbers; the organiser types the chips drawn per
// nation and Set QA gives those players the status QA. Both Set QA and Print wait until every check
// question is ticked.
#include "federation/NationalRankingSelection.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class TEntryList;
class TEvent;

class TfrmSelectNationalRanking : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSelectNationalRanking(QWidget* parent = nullptr);
    ~TfrmSelectNationalRanking() override;

    void SetEvent(TEvent* aEvent);
    // The selection of the event into the list, with the counts of this dialog.
    void GetNatRankEntries(TEvent* aEvent, TEntryList& list);
    void FillNationGrid();
    void UpdateChipTotal();
    void lvChipChange();
    void btnQAClick();
    void btnPrintClick();

    TEvent* Event = nullptr;
    TNationalRankingSelection Selection;
    std::unique_ptr<TEntryList> EntryList;

    QLabel* Label1 = nullptr;
    QTreeWidget* lvChip = nullptr;
    QPushButton* btnPrint = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* lblPositions = nullptr;
    QPushButton* btnQA = nullptr;
    QPushButton* Button1 = nullptr;

  private:
    // The nation of each grid row, from row 1 on.
    QList<TNationRow> FRows;
};
