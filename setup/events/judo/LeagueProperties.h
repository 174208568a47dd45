#pragma once
// "Division Properties": one league, in judo an age class, with its weight categories. Saving the league
// copies its gender, ages, levels, fee, contest time, draw format and grading onto every weight category and
// names each by its weights. Apply, Add, Delete and the moves write at once; Cancel keeps what they wrote.
#include "setup/SetupForm.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TEvent;
class TImageList;
class TLeague;

class TfrmLeagueProperties : public TSetupForm {
    Q_OBJECT
  public:
    // The rows' status pictures and the weight dialog's buttons come from the main window's small images.
    explicit TfrmLeagueProperties(QWidget* parent = nullptr, TImageList* images = nullptr);
    ~TfrmLeagueProperties() override;

    // Loads the league into the fields and lists its weight categories.
    void SetLeague(TLeague* league);

    // The commands of the Weights page, as their buttons run them.
    void Button4Click();  // Add
    void Button5Click();  // Edit, also a double click on a row
    void Button6Click();  // Delete
    void Button21Click(); // Move Up
    void Button22Click(); // Move Down
    // The rows' order: ascending sort order of their events.
    static int lvEventCompare(const TEvent* event1, const TEvent* event2);

    TLeague* League() const { return FLeague; }
    // The event of a row of lvEvent; none for none.
    static TEvent* RowEvent(const QTreeWidgetItem* row);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* tabEvents = nullptr;
    QWidget* tsGrading = nullptr;

    QLineEdit* edtName = nullptr;
    QComboBox* cbGender = nullptr;
    QComboBox* cbMinLevel = nullptr;
    QComboBox* cbMaxLevel = nullptr;
    QSpinBox* edtMinAge = nullptr; // each field with its up-down buttons
    QSpinBox* edtMaxAge = nullptr;
    QLineEdit* edtFee = nullptr;
    QSpinBox* edtContestTime = nullptr;
    QSpinBox* edtGoldenScoreTime = nullptr;
    QComboBox* cbMatchBreak = nullptr;
    QComboBox* cbDrawFormat = nullptr;

    QTreeWidget* lvEvent = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button21 = nullptr;
    QPushButton* Button22 = nullptr;

    QComboBox* cbGrading = nullptr;

  protected:
    bool ApplyChanges() override;

  private:
    void FillEvents();
    void SelectEvent(TEvent* event);
    TEvent* SelectedEvent() const;
    // Opens the weight dialog on the event, walking lvEvent when asked; whether it closed with OK.
    bool EditWeights(TEvent* event, bool withList);

    TLeague* FLeague = nullptr;
    TImageList* FImages;
};
