#pragma once
// "Event Properties" of a judo weight category: its minimum and maximum weight, which also name it, and the
// scoring format of its main draw. Apply, OK, Previous and Next store; a later Cancel keeps what they stored.
#include "setup/SetupForm.h"

class QComboBox;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TEvent;
class TImageList;
class TScoringFormat;
class TStage;

// The name of a weight category: "60-66 kg" with both weights, "-60 kg" with a maximum only, "+100 kg" with
// a minimum only, empty without weights.
QString JudoWeightLabel(int minWeight, int maxWeight);

class TfrmJudoEventProperties : public TSetupForm {
    Q_OBJECT
  public:
    // The pictures of Previous and Next come from the main window's small images; none shows the style's.
    explicit TfrmJudoEventProperties(QWidget* parent = nullptr, TImageList* images = nullptr);
    ~TfrmJudoEventProperties() override;

    // Loads the event's weights and its main draw's scoring format; again by Previous and Next.
    void SetEvent(TEvent* aEvent);

    // Previous and Next: store, then load the event of the row above or below in LV.
    void btnPreviousClick();
    void btnNextClick();
    // Page Up and Page Down run Previous and Next, whichever control has the focus; true when the key was one.
    bool FormKeyDown(int key);

    // The caller's events list (rows carry their event as Qt::UserRole data) that Previous and Next walk;
    // none when the dialog edits a new weight category.
    QTreeWidget* LV = nullptr;
    TEvent* Event = nullptr; // not owned

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QSpinBox* edtMinWeight = nullptr; // the field and its up-down buttons in one
    QSpinBox* edtMaxWeight = nullptr;
    QComboBox* cbScoringFormat = nullptr;
    QLabel* lblMinWeight = nullptr;
    QLabel* lblMaxWeight = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;

  protected:
    bool ApplyChanges() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WalkList(int step);
    TStage* MainDrawStage() const;
};
