#pragma once
// A drop-down list that finds its items by the first letters typed, kept sorted by text.
#include <QComboBox>
#include <cstdint>
#include <functional>

class TOrvaneComboBoxEx : public QComboBox {
    Q_OBJECT
  public:
    explicit TOrvaneComboBoxEx(QWidget* AOwner = nullptr);

    bool Sorted() const { return FSorted; }
    // Stores the flag; a sorted list is sorted by text at once and after every addition.
    void SetSorted(bool value);
    // Bulk changes: no sorting until EndUpdate, which sorts once when the list is sorted.
    void BeginUpdate();
    void EndUpdate();

    // Raised when the user picks an item, also by typing.
    std::function<void(TOrvaneComboBoxEx* Sender)> OnChange;

    const QString& SearchString() const { return FSearchString; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SortItems();
    void ItemsInserted();

    QString FSearchString;
    uint32_t FTickCount = 0;
    bool FSorted = true;
    int FUpdateCount = 0;
    bool FSorting = false;
};
