#pragma once
// The "Scoresheets" dialog: the matches of one tournament day within a time window, of one event and one
// location, sorted by time or by court, previewed as score sheets; and the choice of those matches on its own.
#include "platform/rtl/DateTime.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TEvent;
class TImageList;
class TLocation;
class TMatchList;
class TOrvaneComboBoxEx;
class TTournamentDay;

struct TScoreSheetSelection {
    const TTournamentDay* Day = nullptr;
    // Times of day; both ends are in the window, compared to the millisecond.
    TDateTime Time1 = 0;
    TDateTime Time2 = 0;
    bool SkipUnknown = true;
    bool SkipPrinted = true;
    // None for all.
    const TEvent* Event = nullptr;
    const TLocation* Location = nullptr;
};

// The day's scheduled and finished matches left after the filters: not completed, within the window, both
// sides known (when asked), not yet printed (when asked), of the event and at the location.
void CollectScoreSheetMatches(const TScoreSheetSelection& selection, TMatchList& matches);

class TfrmPrintScoreSheets : public QDialog {
    Q_OBJECT
  public:
    // Images: the main window's small pictures for the day and location rows; may be none.
    explicit TfrmPrintScoreSheets(QWidget* owner = nullptr, const TImageList* images = nullptr);

    QTreeWidget* lvDay = nullptr;
    QLabel* lblTime = nullptr;
    QLineEdit* Time1 = nullptr;
    QLabel* lblTo = nullptr;
    QLineEdit* Time2 = nullptr;
    QLabel* Label2 = nullptr;
    TOrvaneComboBoxEx* cbLocation = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cbOrder = nullptr;
    QCheckBox* chkSkipUnknown = nullptr;
    QCheckBox* chkSkipPrinted = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cbShow = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cbEvent = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void LoadSettings();
    void SaveSettings();
    // OK: checks the times, collects and sorts the matches and previews their sheets.
    void Button1Click();

  private:
    void FormCreate(const TImageList* images);
};
