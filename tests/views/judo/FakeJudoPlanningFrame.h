#pragma once
// A judo planning frame that records the commands it is given and changes its page when told; its widget is
// placed on a view's page, which then owns it, and is deleted with the frame when no page took it.
#include "views/judo/JudoViews.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class FakeJudoPlanningFrame : public TJudoPlanningFrame {
  public:
    ~FakeJudoPlanningFrame() override { delete FWidget.data(); }
    QWidget* Widget() override { return FWidget; }
    void Init() override { Calls << "Init"; }
    void GenerateSchedule() override { Calls << "GenerateSchedule"; }
    void ClearSchedule() override { Calls << "ClearSchedule"; }
    void ScheduleProperties() override { Calls << "ScheduleProperties"; }
    void MakeEvent() override { Calls << "MakeEvent"; }
    void PrintEvent(bool preview) override { Calls << (preview ? "Preview" : "Print"); }
    void ShowEvent() override { Calls << "ShowEvent"; }
    void lvBlockProperties() override { Calls << "BlockProperties"; }
    void SplitESItem() override { Calls << "Split"; }
    void DeleteEventDraws() override { Calls << "DeleteDraws"; }
    int ActivePage() const override { return Page; }
    void SetOnPageChanged(std::function<void()> handler) override { PageChanged = std::move(handler); }
    void ChangePage(int page)
    {
        Page = page;
        if (PageChanged)
            PageChanged();
    }
    QStringList Calls;
    int Page = 0;
    std::function<void()> PageChanged;
    QPointer<QWidget> FWidget = new QWidget;
};
