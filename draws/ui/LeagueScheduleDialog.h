#pragma once
// The league schedule prints: the round-robin draws of every event, ticked, and the composition and schedule
// reports of the ticked ones.
#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;
class TDraw;
class TQuickRep;

class TfrmLeagueSchedule : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmLeagueSchedule(QWidget* parent = nullptr);

    // Whether a draw of the type is offered.
    static bool IsLeagueDraw(const TDraw* draw);
    // The draws of the ticked lines, in list order.
    QList<TDraw*> TickedDraws() const;

    // Shows a report; the preview window unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> OnPreview;

    QTreeWidget* lvDraw = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnComposition = nullptr;
    QPushButton* btnSchedule = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;

  private:
    void FillDraws();
    void TickAll(bool ticked);
    void CompositionClick();
    void ScheduleClick();
};
