#pragma once
// "Select Matches": the matches of ticked tournament days, from a time on the first ticked day until a time
// on the last, at the ticked locations and events, in one of four orders. The list is rebuilt on every tick
// and time change so the count is always that of what "OK" hands over. Stores nothing.
#include <QDialog>
#include <QTime>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TMatchList;

class TfrmSelectMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectMatches(QWidget* parent = nullptr);
    ~TfrmSelectMatches() override;

    // The chosen matches in print order; owned by the dialog.
    std::unique_ptr<TMatchList> MatchList;
    // When false, completed matches are left out; set it before the list matters (it refreshes).
    bool IncludeFinishedMatches = true;
    void SetIncludeFinishedMatches(bool value);
    // 0 time, 1 location, 2 event, 3 court.
    int SortOrder = 0;
    bool NewPage = true;

    // Rebuilds MatchList from the ticks and times.
    void Refresh();
    // "OK": false (the dialog stays) with no match chosen; else the list sorted by the chosen order.
    bool Confirm();
    // "Cancel".
    void Cancel();

  private:
    void SetAll(QTreeWidget* list, bool ticked);
    void TimeChanged(QLineEdit* edit);
    void OrderChanged();
    bool ReadTime(QLineEdit* edit, QTime& time);

    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* lvDays = nullptr;
    QTreeWidget* lvLocations = nullptr;
    QTreeWidget* lvEvents = nullptr;
    QLineEdit* edtTime1 = nullptr;
    QLineEdit* edtTime2 = nullptr;
    QComboBox* cbOrder = nullptr;
    QCheckBox* chkNewPage = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnOK = nullptr;
    bool FFilling = false;
};
