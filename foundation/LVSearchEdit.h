#pragma once
// An edit box that selects the first item of a list whose caption starts with the typed text,
// ignoring case and accents; Up and Down move through the list while typing.
#include <QLineEdit>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class TLVSearchEdit;

using TSearchItemEvent = std::function<void(TLVSearchEdit* Sender, QTreeWidgetItem*& Item)>;

class TLVSearchEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TLVSearchEdit(QWidget* AOwner = nullptr);

    // The list to search; not owned.
    QTreeWidget* Listview() const { return FListView; }
    void SetListview(QTreeWidget* value) { FListView = value; }
    // May replace the item found.
    TSearchItemEvent OnSearchItem;
    // The edit's own change event, raised before the search.
    std::function<void(TLVSearchEdit* Sender)> OnChange;

    // Selects Item alone (none clears the selection) and scrolls it to the middle of the visible rows.
    static void ShowItem(QTreeWidget* Listview, QTreeWidgetItem* Item);
    // The key two captions are compared by: accents removed, a to z upper-cased.
    static QString SearchKey(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Change();
    QTreeWidget* FListView = nullptr;
};
