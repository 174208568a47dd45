#pragma once
// "Draw Format Properties": the name of a draw format and its items for the main draw and the qualifying
// draw, each list sorted by the maximum number of entries. Items are added, changed and deleted at once
// through the item dialog; Apply and OK store the name.
#include "setup/SetupForm.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDrawFormat;
class TDrawFormatItem;
class TDrawFormatItemList;

class TfrmDrawFormatProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmDrawFormatProperties(QWidget* parent = nullptr);

    void SetDrawFormat(TDrawFormat* aDrawFormat);
    // Checks and stores the name; false when a check fails.
    bool ApplyDrawFormat();
    // Sorts both item lists and shows them again.
    void LoadItems();

    // The commands of the two lists; stageType 1 is the main list, 2 the qualifying list.
    void AddItem(int stageType);
    void EditItem(QTreeWidget* list);
    void DeleteItem(QTreeWidget* list);

    TDrawFormat* DrawFormat = nullptr; // not owned
    QLineEdit* edtName;
    QLabel* lblMain;
    QTreeWidget* lvMain;
    QPushButton* btnAddMain;
    QPushButton* btnEditMain;
    QPushButton* btnDeleteMain;
    QLabel* lblQual;
    QTreeWidget* lvQual;
    QPushButton* btnAddQual;
    QPushButton* btnEditQual;
    QPushButton* btnDeleteQual;

  protected:
    bool ApplyChanges() override { return ApplyDrawFormat(); }

  private:
    // Opens the item dialog; whether it closed with OK.
    bool ShowItemDialog(TDrawFormatItem* item);
    static TDrawFormatItem* ItemOf(const QTreeWidgetItem* line);
};
