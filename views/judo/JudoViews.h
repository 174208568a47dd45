#pragma once
// The judo views: the mat schedule (view 10, page "tabJudoPlanning") and the weigh-in (view 11, page
// "tabWeighIn") are frames of the judo part placed on the window's pages. The window owns their commands and
// forwards each to its frame; until a frame is there its commands stay disabled.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;
class TImageList;
class TViewHost;

// What the window asks of the mat schedule frame.
class TJudoPlanningFrame {
  public:
    virtual ~TJudoPlanningFrame() = default;
    virtual QWidget* Widget() = 0;
    // Builds the frame afresh from the tournament; the window runs it whenever the view is shown.
    virtual void Init() {}
    // The window's small pictures for its lists and day views.
    virtual void SetImages(const TImageList* images) { (void)images; }
    virtual void GenerateSchedule() = 0;
    virtual void ClearSchedule() = 0;
    virtual void ScheduleProperties() = 0;
    virtual void MakeEvent() = 0;
    virtual void PrintEvent(bool preview) = 0;
    virtual void ShowEvent() = 0;
    virtual void lvBlockProperties() = 0;
    virtual void SplitESItem() = 0;
    virtual void DeleteEventDraws() = 0;
    // The page of its page control: 0 the settings, then one per day.
    virtual int ActivePage() const = 0;
    // The frame tells the window when its page changed.
    virtual void SetOnPageChanged(std::function<void()> handler) = 0;
};

// What the window asks of the weigh-in frame.
class TWeighInFrame {
  public:
    virtual ~TWeighInFrame() = default;
    virtual QWidget* Widget() = 0;
    virtual void ClassifyPlayerSelection() = 0;
    virtual void InitFrame() = 0;
    // Repaints its player list.
    virtual void RepaintPlayerList() = 0;
    // 0 for the player list page.
    virtual int ActivePage() const = 0;
};

// The judo part registers its frames under these names (platform/ui/Launchers.h): each makes its frame on
// the page it is given; the page owns the frame's widget.
using TJudoPlanningFrameMaker = TJudoPlanningFrame*(QWidget* page);
using TWeighInFrameMaker = TWeighInFrame*(QWidget* page);
inline QString JudoPlanningFrameName()
{
    return QStringLiteral("JudoPlanningFrame");
}
inline QString WeighInFrameName()
{
    return QStringLiteral("WeighInFrame");
}

class TJudoViews : public QObject {
    Q_OBJECT
  public:
    explicit TJudoViews(TViewHost& host);
    ~TJudoViews() override;

    // The commands the views attach with the registered frames' makers, and of those the schedule commands
    // that wait for a day's page (unavailable until one is shown).
    static QStringList CommandNames();
    static QStringList DayPageCommandNames();

    // Places the frames (the registered makers' unless given) and attaches the commands of those present.
    void SetPlanningFrame(TJudoPlanningFrame* frame);
    void SetWeighInFrame(TWeighInFrame* frame);
    TJudoPlanningFrame* PlanningFrame() const { return FPlanning; }
    TWeighInFrame* WeighInFrame() const { return FWeighIn; }

    // The schedule commands work on a day's page only.
    void UpdateJudoActions();
    // After weigh-in data changed: the weigh-in list repaints when it is on screen.
    void UpdateWeightScreen();

  private:
    void Attach(const char* name, std::function<void()> handler);

    TViewHost& FHost;
    TJudoPlanningFrame* FPlanning = nullptr;
    TWeighInFrame* FWeighIn = nullptr;
    QPointer<QWidget> FPlanningWidget;
    QPointer<QWidget> FWeighInWidget;
    QStringList FAttached;
};
