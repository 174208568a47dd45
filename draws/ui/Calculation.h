#pragma once
// "Calculation": plans and makes the draws of many events at once from eight draw settings chosen by field
// size (2-4 ... 129-256 complete entries), kept in the program options; shows every event's qualifying,
// main-draw and consolation matches against the tournament's capacity. "Calculation Properties" edits one
// band.
#include "controls/WizardForm.h"

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TEvent;
class TEventSettings;
class TImageList;

class TfrmEventCalculationProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEventCalculationProperties(QWidget* parent = nullptr);

    void SetEventSettings(TEventSettings* settings);
    // Stores the shown values into the settings.
    void Save();
    void MainDrawTypeChanged();
    void QualificationTypeChanged();
    void UpdateControls();

    QLabel* lblName;
    QComboBox* cbMainDrawType;
    QComboBox* cbMainDrawSize;
    QComboBox* cbConsolation;
    QComboBox* cbPlayoffSize;
    QComboBox* cbConsolationPlayoffSize;
    QComboBox* cbQualificationType;
    QSpinBox* edtNumQualifications;
    QComboBox* cbQualificationSize;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    TEventSettings* FSettings = nullptr;
    bool FUpdating = false;
};

class TfrmCalculation : public TWizardForm {
    Q_OBJECT
  public:
    static constexpr int NumBands = 8;

    explicit TfrmCalculation(QWidget* parent = nullptr);
    ~TfrmCalculation() override;

    // The band of an event with that many complete entries; -1 above 256.
    static int BandOf(int completeEntries);
    // The settings of the band (none for -1).
    TEventSettings* BandSettings(int band) const;
    void ShowSettingsPage();
    void ShowEventsPage();
    // Counts every event again with its band's settings and refreshes the totals.
    void CalculateEvents();
    // Edits the selected band; the band dialog runs through RunBandDialog, which tests replace.
    void btnPropertiesClick();
    void btnAllClick();
    void btnNoneClick();
    // Asks, then makes the draws of the checked events and closes.
    void btnCreateClick();

    std::function<void(TEventSettings*, const QString& caption)> RunBandDialog;
    TImageList* Images = nullptr;

    int Capacity = 0;
    std::array<std::unique_ptr<TEventSettings>, NumBands> EventSettings;
    QTreeWidgetItem* TotalItem = nullptr;

    QTreeWidget* lvSettings;
    QPushButton* btnProperties;
    QTreeWidget* lvEvents;
    QPushButton* btnAll;
    QPushButton* btnNone;
    TProgressBar* pbCreate;
    QListWidget* lvProgress;
    QPushButton* btnSettings;
    QPushButton* btnCalculation;
    QPushButton* btnCreate;
    QPushButton* btnClose;

  private:
    void ShowBand(int band);
    void WriteBand(int band);
    void EventChecked(QTreeWidgetItem* item);
    bool FChecking = false;
};
