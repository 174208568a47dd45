#pragma once
// The small dialogs of the judo mat schedule: a time block's day, start and weigh-in window; the blocks of one
// day's schedule; and the location of each age class, which the categories of that class then carry.
#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TEventSchedule;
class TEventScheduleBlock;
class TImageList;
class TLocation;

class TfrmBlockProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmBlockProperties(QWidget* parent = nullptr, TImageList* images = nullptr);

    TEventScheduleBlock* Block() const { return FBlock; }
    // Shows the block's times and its day.
    void SetBlock(TEventScheduleBlock* block);
    // Reads the three times (the first unreadable one is reported and focused, and nothing changes), moves
    // the block to the chosen day when that day has a schedule, and saves it.
    bool ValidateAndApply();

    QTabWidget* PageControl1;
    QLineEdit* edtStart;
    QLineEdit* edtWeighStart;
    QLineEdit* edtWeighFinish;
    QComboBox* cbDay;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    TEventScheduleBlock* FBlock = nullptr;
};

class TfrmEventScheduleProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEventScheduleProperties(QWidget* parent = nullptr, TImageList* images = nullptr);

    TEventSchedule* EventSchedule() const { return FEventSchedule; }
    void SetEventSchedule(TEventSchedule* schedule);
    // A new block on the schedule, kept whatever its dialog ends with.
    void AddBlock();
    // The selected block goes without asking; its categories lose their block.
    void DeleteBlock();
    void EditBlock();
    TEventScheduleBlock* SelectedBlock() const;

    // After a block came, went or changed: views showing the day build their items again before they
    // paint a deleted one.
    std::function<void()> OnBlocksChanged;

    QTabWidget* PageControl1;
    QLabel* lblName;
    QTreeWidget* lvBlock;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnEdit;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    void FillBlocks();

    TEventSchedule* FEventSchedule = nullptr;
    TImageList* FImages;
};

class TfrmLeagueLocation : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLeagueLocation(QWidget* parent = nullptr, TImageList* images = nullptr);

    // "<<": the selected location for the selected age class.
    void SetLocation();
    // "Clear": no location for the selected age class.
    void ClearLocation();
    // Gives every category of each age class its chosen location; stays open and shows why when saving
    // failed.
    void Confirm();

    // Parallel to the rows of lvLeague: the location chosen for each age class, none for no location.
    std::vector<TLocation*> Locations;

    QTreeWidget* lvLeague;
    QTreeWidget* lvLocation;
    QPushButton* btnSet;
    QPushButton* btnClear;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
