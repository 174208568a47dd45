#pragma once
// "Seeding Rule Properties": one seeding rule (its name, seed method, seeds per group and per section and
// how many seeds go with how many entries) and, in a dialog of the same caption, one of its items.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TSeedingRule;
class TSeedingRuleItem;

class TfrmSeedingRuleItemProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSeedingRuleItemProperties(QWidget* parent = nullptr);

    void SetSeedingRuleItem(TSeedingRuleItem* item);
    // Stores the two values; false (nothing stored) when another item of the rule has the maximum already.
    bool Save();

    QSpinBox* edtMaxEntries;
    QSpinBox* edtNumSeeds;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    TSeedingRuleItem* FItem = nullptr;
};

class TfrmSeedingRuleProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSeedingRuleProperties(QWidget* parent = nullptr);

    void SetSeedingRule(TSeedingRule* rule);
    void Save();
    // Item commands; the item dialog runs through RunItemDialog, which tests replace.
    void AddItem();
    void EditItem();
    void DeleteItem();
    void FillItems();

    // Shows the item dialog modally; true when it closed with OK.
    std::function<bool(TSeedingRuleItem*)> RunItemDialog;

    QLineEdit* edtName;
    QComboBox* cbSeedType;
    QTreeWidget* lvSeedingRuleItem;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QSpinBox* edtGroupSeeds;
    QCheckBox* chkSeedPerGroup;
    QSpinBox* edtSectionSeeds;
    QCheckBox* chkSeedPerSection;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    TSeedingRuleItem* SelectedItem() const;
    TSeedingRule* FRule = nullptr;
};
