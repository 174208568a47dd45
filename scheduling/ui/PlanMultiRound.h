#pragma once
// "Schedule Per Day": which draw rounds are played on a day and where. Rounds are dragged from the round
// list onto a location of the day's schedule list (a tournament-schedule row each), moved inside it or
// dragged back to remove them; the load of each location is set against its capacity; Schedule generates
// the day (GenerateTournamentSchedule.h) and Clear takes the day's open matches off the schedule.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QMimeData;
class QPushButton;
class TImageList;

class TLocationInfo {
  public:
    TLocation* FLocation = nullptr;
    int FCapacity = 0;
    int FUsedCapacity = 0;
};

class TLocationInfoList {
  public:
    int Count() const { return int(FItems.size()); }
    TLocationInfo* Get(int index) const { return FItems.at(size_t(index)).get(); }
    TLocationInfo* Add();
    void Clear() { FItems.clear(); }
    TLocationInfo* Find(const TLocation* location) const;

  private:
    std::vector<std::unique_ptr<TLocationInfo>> FItems;
};

// What a round shows by its icon.
enum TRoundState { rsNotScheduled, rsPartial, rsFull, rsAllScheduled };

// The two lists' drag data: which list the drag came from; the dragged lines are that list's selection.
inline const QString RoundsMimeType = QStringLiteral("application/x-zj-schedule-rounds");
inline const QString ScheduleRowsMimeType = QStringLiteral("application/x-zj-schedule-rows");

// A list that drags its selection under its own type and hands drops to its dialog.
class TMultiRoundList : public QTreeWidget {
    Q_OBJECT
  public:
    TMultiRoundList(QWidget* parent, const QString& ownType, QStringList acceptedTypes);
    std::function<void(const QMimeData*, QTreeWidgetItem* target)> OnDrop;
    // The line under the drag while it moves inside the list: its top edge shows where the rows go.
    QTreeWidgetItem* DropLine = nullptr;
    // The drop handler (public, so that tests hand it synthetic drops).
    void dropEvent(QDropEvent* event) override;

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool Accepts(const QMimeData* data) const;
    QString FOwnType;
    QStringList FAcceptedTypes;
};

class TfrmPlanMultiRound : public QDialog {
    Q_OBJECT
  public:
    // UseOrderOfPlay offers "Schedule using OOP".
    explicit TfrmPlanMultiRound(QWidget* AOwner = nullptr, bool UseOrderOfPlay = false);
    ~TfrmPlanMultiRound() override;

    void FillRoundList();
    void UpdateRoundStates();
    void FillScheduleList();
    void UpdateLocationCapacity();
    void lvRoundNameChange(QTreeWidgetItem* item);
    void cbDayChange();
    void cbScheduleTypeChange();
    // The drops, with the line under the cursor (none: below every line).
    void DropRoundsOnSchedule(QTreeWidgetItem* target);
    void MoveScheduleRows(QTreeWidgetItem* target);
    void DropRowsOnRounds();
    void lvTournamentScheduleDblClick(QTreeWidgetItem* item);
    void btnScheduleClick();
    void btnClearClick();

    TTournamentDay* SelectedDay() const;
    int SelectedScheduleType() const;
    static TRoundState RoundState(const QTreeWidgetItem* item);
    // The schedule list's group of the location, and its lines.
    QTreeWidgetItem* LocationGroup(const TLocation* location) const;
    static TTournamentSchedule* RowOf(const QTreeWidgetItem* item);
    static TMatch* RoundOf(const QTreeWidgetItem* item);
    static TLocation* LocationOf(const QTreeWidgetItem* item);

    std::unique_ptr<TMatchList> Rounds;
    std::unique_ptr<TTournamentScheduleList> TournamentScheduleList;
    std::unique_ptr<TLocationInfoList> LocationInfoList;

    QComboBox* cbDay;
    QTreeWidget* lvRoundName;
    TMultiRoundList* lvRound;
    TMultiRoundList* lvTournamentSchedule;
    QComboBox* cbScheduleType;
    QPushButton* btnSchedule;
    QPushButton* btnClear;
    QPushButton* btnClose;

  protected:
    void done(int r) override;

  private:
    void BuildRounds();
    void FillRoundNames();
    void RenumberSortOrders();
    void AddRow(TMatch* round, TLocation* location, int sortOrder, int insertAt, int filter = 0);
    void StoreSettings();

    TTournament* FTournament;
    bool FFilling = false;
};
