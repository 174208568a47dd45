#pragma once
// "Automatic Acceptance": the event's entries in an acceptance order, the sizes of the main draw,
// qualifying and pre-qualifying lists, and "Assign" and "Clear", which write at once.
#include "draws/AutoAccept.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class TEvent;
class TImageList;

class TfrmAutoAccept : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAutoAccept(QWidget* parent = nullptr);
    ~TfrmAutoAccept() override;

    void SetEvent(TEvent* event);
    // Counts the wild cards, sorts in the order in force and refills the list.
    void RefreshList();
    void Assign();
    void Clear();
    void SetSizes(int mainSize, int qualSize, int preQualSize);

    TAcceptSettings Settings() const;

    TAcceptOrder AcceptOrder = acceptRanking;
    TEvent* Event = nullptr;
    std::vector<TEntry*> EntryList;
    int MainWC = 0;
    int QualWC = 0;
    int PreQualWC = 0;
    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;

  private:
    void ShowRows();
    void CountReserves();
    void SelectOrder(TAcceptOrder order);

    QComboBox* cbAcceptOrder = nullptr;
    QCheckBox* chkOAG = nullptr;
    QCheckBox* chkAcceptMethod = nullptr;
    QSpinBox* udMain = nullptr;
    QSpinBox* udQual = nullptr;
    QSpinBox* udPreQual = nullptr;
    QLabel* lblQual = nullptr;
    QLabel* lblPreQual = nullptr;
    QLabel* lblNumEntries = nullptr;
    QLabel* lblNumReserves = nullptr;
    QLabel* lblMainWC = nullptr;
    QLabel* lblQualWC = nullptr;
    QLabel* lblPreQualWC = nullptr;
    QTreeWidget* lvEntries = nullptr;
};
