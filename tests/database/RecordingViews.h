#pragma once
// Draw and order-of-play views that record what the data module sets and calls on them, and makers of
// them that count the views alive.
#include "database/Datamod.h"
#include "platform/rtl/StringList.h"

#include <QStringList>

// The print settings every recording view starts with, so a test sees which ones the load changed.
struct RecordedPrint {
    int Zoom = 100;
    bool Fit = false;
    bool Centre = false;
    TPaperOrientation Orientation = TPaperOrientation::Portrait;
};

template <class Base> class RecordingTableView : public Base {
  public:
    void SetFontName(const QString& name) override { FontName = name; }
    void InitCursor() override { Calls << QStringLiteral("InitCursor"); }
    int GetPrintZoom() const override { return Print.Zoom; }
    void SetPrintZoom(int zoom) override { Print.Zoom = zoom; }
    bool GetFitToPage() const override { return Print.Fit; }
    void SetFitToPage(bool value) override { Print.Fit = value; }
    bool GetCenter() const override { return Print.Centre; }
    void SetCenter(bool value) override { Print.Centre = value; }
    TPaperOrientation GetPaperOrientation() const override { return Print.Orientation; }
    void SetPaperOrientation(TPaperOrientation value) override { Print.Orientation = value; }

    QString FontName;
    RecordedPrint Print;
    // The calls, in their order, with their arguments.
    QStringList Calls;
};

class RecordingDrawView : public RecordingTableView<TDrawViewBase> {
  public:
    explicit RecordingDrawView(int& alive) : FAlive(alive) { ++FAlive; }
    ~RecordingDrawView() override { --FAlive; }
    RecordingDrawView(const RecordingDrawView&) = delete;
    RecordingDrawView& operator=(const RecordingDrawView&) = delete;

    void LoadFromTemplate(const TStringList& DrawTemplate) override
    {
        Calls << QStringLiteral("LoadFromTemplate(%1 lines)").arg(DrawTemplate.Count());
    }
    void DrawGeneric(int Size, int Tab) override { Record("DrawGeneric", {Size, Tab}); }
    void DrawElimination(int Size) override { Record("DrawElimination", {Size}); }
    void DrawEliminationConsolation(int Size) override { Record("DrawEliminationConsolation", {Size}); }
    void DrawRoundRobin(int Size, int NumDouble) override { Record("DrawRoundRobin", {Size, NumDouble}); }
    void DrawSwissLadder(int Size, int NumRounds) override { Record("DrawSwissLadder", {Size, NumRounds}); }
    void DrawContinuous(int Size, int Tab) override { Record("DrawContinuous", {Size, Tab}); }
    void DrawCompass(int Size, int Tab) override { Record("DrawCompass", {Size, Tab}); }
    void DrawMatchplay(int Size) override { Record("DrawMatchplay", {Size}); }
    void InitMatches() override
    {
        Calls << QStringLiteral("InitMatches");
        // What the view can bind its places to at that moment.
        MatchesAtInit = FDraw ? FDraw->FMatches->Count() : -1;
        LoadingAtInit = FDraw && FDraw->FDrawLoading;
    }
    void SetVisibleColumns(int Columns) override { Record("SetVisibleColumns", {Columns}); }

    // The renderer call alone ("-" for none).
    QString Layout() const
    {
        for (const QString& call : Calls)
            if (call.startsWith(QLatin1String("Draw")) || call.startsWith(QLatin1String("LoadFrom")))
                return call;
        return QStringLiteral("-");
    }

    int MatchesAtInit = -1;
    bool LoadingAtInit = false;

  private:
    void Record(const char* name, std::initializer_list<int> args)
    {
        QStringList texts;
        for (int a : args)
            texts << QString::number(a);
        Calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), texts.join(QLatin1Char(',')));
    }
    int& FAlive;
};

class RecordingOrderOfPlayView : public RecordingTableView<TOrderOfPlayViewBase> {
  public:
    void CheckConflicts() override
    {
        Calls << QStringLiteral("CheckConflicts");
        if (OnCheckConflicts)
            OnCheckConflicts(*this);
    }
    std::function<void(RecordingOrderOfPlayView&)> OnCheckConflicts;
};

// The draw views of a draw as the recording views they are.
inline RecordingDrawView& RecordedView(const TDraw& draw, int index)
{
    return static_cast<RecordingDrawView&>(*draw.FOrvaneDraws.at(size_t(index)));
}

// Sets a maker of recording draw views on the data module; alive counts the views not yet freed.
inline void MakeRecordingDrawViews(TDM& dm, int& alive)
{
    dm.SetDrawViewFactory([&alive]() -> std::unique_ptr<TDrawViewBase> {
        return std::make_unique<RecordingDrawView>(alive);
    });
}
