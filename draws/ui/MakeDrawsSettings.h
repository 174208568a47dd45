#pragma once
// "Make Draws Settings": the tournament's draw formats and seeding rules, and the draw-making settings
// that every automatic lottery reads (separation, its optimisation, top-X separation, the default optional
// draw columns). Formats are edited in the set-up's format dialog, opened by name; rules in the seeding-rule
// dialog.
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDrawColumns;
class TDrawFormat;
class TSeedingRule;

class TfrmMakeDrawsSettings : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMakeDrawsSettings(QWidget* parent = nullptr);
    ~TfrmMakeDrawsSettings() override;

    // Stores the five settings of the "Make Draws" page.
    void SaveSettings();
    void FillDrawFormats();
    void FillSeedingRules();
    void AddDrawFormat();
    void EditDrawFormat();
    void DeleteDrawFormat();
    void SetDefaultDrawFormat();
    void AddSeedingRule();
    void EditSeedingRule();
    void DeleteSeedingRule();
    void SetDefaultSeedingRule();
    // Rebuilds the top-X list for the chosen separation, keeping the chosen position.
    void FillTopX();

    TDrawFormat* SelectedDrawFormat() const;
    TSeedingRule* SelectedSeedingRule() const;

    // The format and rule dialogs, modally; true when they closed with OK. Tests replace them.
    std::function<bool(TDrawFormat*)> RunDrawFormatDialog;
    std::function<bool(TSeedingRule*)> RunSeedingRuleDialog;

    QTabWidget* PageControl;
    QTreeWidget* lvDrawFormat;
    QPushButton* btnAddFormat;
    QPushButton* btnEditFormat;
    QPushButton* btnDeleteFormat;
    QPushButton* btnDefaultFormat;
    QTreeWidget* lvSeedingRule;
    QPushButton* btnAddRule;
    QPushButton* btnEditRule;
    QPushButton* btnDeleteRule;
    QPushButton* btnDefaultRule;
    QComboBox* cbSeparation;
    QComboBox* cbOptimization;
    QLabel* lblTopX;
    QComboBox* cbTopX;
    QLabel* lblTopXType;
    QComboBox* cbTopXType;
    QTreeWidget* lvColumns;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    void SelectObject(QTreeWidget* list, const void* object);
    std::unique_ptr<TDrawColumns> FDrawColumns;
};
