#pragma once
// The judo schedule dialog: the day's blocks with the time each needs per mat, checked where nothing has been
// fought yet, and the longest time a category may take on one mat. OK plans the checked blocks again.
#include <QDialog>

class QPushButton;
class QSpinBox;
class QTreeWidget;
class TEventSchedule;
class TImageList;

class TfrmGenerateScheduleJudo : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmGenerateScheduleJudo(QWidget* parent = nullptr, TImageList* images = nullptr);

    void SetEventSchedule(TEventSchedule* schedule);
    // Stores the maximum, plans the checked blocks and closes with OK.
    void Generate();
    // The time per mat of a block's total minutes over the mats, rounded up to a quarter of an hour.
    static int MinutesPerMat(int totalMinutes, int mats);

    QSpinBox* edtMaxDuration;
    QTreeWidget* lvBlocks;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    TEventSchedule* FEVentSchedule = nullptr;

  private:
    TImageList* FImages;
};
