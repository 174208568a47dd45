#pragma once
// The commands of the Draw menu, the draw toolbar, the draw popup and the roster's draw-list popup. Most
// forward to the active draw view or open a dialog of draw making, scheduling, setup or the draw reports
// by name (views/draws/DrawCommandLaunchers.h) and refresh the views afterwards. A command whose dialog has
// no launcher yet is left without a handler, so it stays disabled; Attach runs again when a tournament
// opens, which picks up dialogs registered since.
#include <QString>
#include <functional>

class QWidget;
class TDraw;
class TEvent;
class TMainViews;
class TOrvaneDraw;
class TResultEntry;
class TViewHost;

// Shows the round-robin results of a draw view inside the dialog; true when it closed with OK. The view is
// lent: the dialog may take it in but must not free it, and the caller puts it back on its sheet.
using TRoundRobinResultsLauncher = bool(QWidget*, TOrvaneDraw*);
inline QString RoundRobinResultsLauncherName()
{
    return QStringLiteral("Round Robin Results");
}

class TDrawCommands {
  public:
    TDrawCommands(TViewHost& host, TMainViews& views, TResultEntry& results);
    ~TDrawCommands();
    TDrawCommands(const TDrawCommands&) = delete;
    TDrawCommands& operator=(const TDrawCommands&) = delete;

    // Attaches every command that can run now; safe to call again.
    void Attach();

    // The commands with steps of their own.
    void DeleteDraws();
    void DrawPropertiesExecute();
    void ScheduleRound(bool roundRobin);
    void ClearRoundSchedule();
    void GenerateSwissLadder();
    void RoundRobinResults();
    void AddDraw();

  private:
    QWidget* Parent() const;
    TOrvaneDraw* ActiveView() const;
    TDraw* ActiveDraw() const;
    TEvent* RosterEvent() const;
    // The draw of the roster list's chosen row: the current one when selected, else the first selected.
    TDraw* SelectedRosterDraw() const;
    void Repaint(TOrvaneDraw* view) const;
    // Attaches the command when the launcher of the name is registered (or none is needed).
    void AttachCommand(const char* name, const QString& launcher, std::function<void()> handler);

    TViewHost& FHost;
    TMainViews& FViews;
    TResultEntry& FResults;
    QList<QString> FAttached;
};
