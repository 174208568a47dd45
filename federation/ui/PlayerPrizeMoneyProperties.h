#pragma once
// One prize money item of a player: the event, the position range from the event's table and the amount.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TImageList;
class TPlayerPrizeMoney;

class TfrmPlayerPrizeMoneyProperties : public QDialog {
  public:
    // The events are listed at once, with their status pictures when images are given.
    explicit TfrmPlayerPrizeMoneyProperties(QWidget* parent = nullptr, const TImageList* images = nullptr);

    void SetPlayerPrizeMoney(TPlayerPrizeMoney* item);
    // Stores the event, the amount and the chosen line's positions; false (nothing stored) without an event.
    bool ApplyPrizeMoney();

    void cbEventChange();
    void cbPositionChange();

    TPlayerPrizeMoney* PlayerPrizeMoney = nullptr;
    QComboBox* cbEvent = nullptr;
    QComboBox* cbPosition = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    const TImageList* FImages = nullptr;
};
