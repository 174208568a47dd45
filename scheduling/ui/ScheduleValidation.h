#pragma once
// The schedule validation: every rule that is on checked for one tournament day, the findings grouped by
// rule, and a settings page for the rules and their limits (per-file settings). It never changes the model.
#include "scheduling/ui/ScheduleCheckLists.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;
struct TScheduleValidationRules;

class TfrmScheduleValidation : public TfrmCheckList {
    Q_OBJECT

  public:
    explicit TfrmScheduleValidation(QWidget* owner = nullptr, TImageList* images = nullptr);
    ~TfrmScheduleValidation() override;

    TMatchValidations& MatchValidations() const { return *FMatchValidations; }
    TTournamentDay* SelectedDay() const;
    // Clears the list and the findings and runs the rules that are on for the chosen day.
    void Validate();
    void Print() override;
    // The rules and limits of the settings page; an invalid time counts as 20:00 or 10:00.
    TScheduleValidationRules Rules() const;

    QTabWidget* PageControl1 = nullptr;
    QComboBox* cbDay = nullptr;
    QCheckBox* chkRestTime = nullptr;
    QSpinBox* udRestTime = nullptr;
    QSpinBox* udOOPRestTime = nullptr;
    QCheckBox* chkSinglesDoubles = nullptr;
    QCheckBox* chkLateFinish = nullptr;
    QLineEdit* edtTime1 = nullptr;
    QLineEdit* edtTime2 = nullptr;
    QSpinBox* udOOPTime1 = nullptr;
    QSpinBox* udOOPTime2 = nullptr;
    QCheckBox* chkMaxMatches = nullptr;
    QSpinBox* udMaxMatches = nullptr;
    QCheckBox* chkMaxMatchesPerEvent = nullptr;
    QSpinBox* udMaxMatchesPerEvent = nullptr;
    QCheckBox* chkMaxSingles = nullptr;
    QSpinBox* udMaxSingles = nullptr;
    QCheckBox* chkMultipleLocations = nullptr;
    QCheckBox* chkAvailability = nullptr;

  protected:
    void done(int result) override;

  private:
    void ReadSettings();
    void WriteSettings();

    std::unique_ptr<TMatchValidations> FMatchValidations;
};

// A time text of the edits ("hh:nn"); false when it is no valid time.
bool ParseValidationTime(const QString& text, TDateTime& time);
