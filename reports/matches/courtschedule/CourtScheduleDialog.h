#pragma once
// The court schedule's dialog: the days to print, the courts and slots a page takes, the orientation and the
// player detail after the names, which is the tournament's own and shared with the order of play.
#include <QDialog>

#include <functional>

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TqrCourtSchedule2;

class TfrmCourtSchedule : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCourtSchedule(QWidget* parent = nullptr);

    // "OK": stores the choices, then builds and previews one schedule per ticked day in list order; a day with
    // nothing to print is named in one message afterwards. False, after saying so, when no day is ticked.
    bool Button1Click();

    // Shows one day's report; the preview window unless a test looks at the report instead.
    std::function<void(TqrCourtSchedule2& report)> Preview;

    QTreeWidget* lvDay = nullptr;
    QSpinBox* udCourtsPerPage = nullptr;
    QSpinBox* udRoundsPerPage = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QComboBox* cbMatchExtra = nullptr;

  private:
    void LoadSettings();
    void SaveSettings();

    // False in the editions that fix the player detail: the choice is hidden and the stored one kept.
    bool FExtraOffered = true;
};
