#pragma once
// A small chart of one tournament day: per time slot the planning courts available (a grey step line)
// and used (bars and a coloured step line), the selected slot shaded. The numbers are the slots' counts
// as the tournament last computed them, so a driver that changes the planning courts here recomputes the
// tournament-wide counts that the planning engine's court row reads too: set the engine's courts first.
#include <QImage>
#include <QWidget>

#include <memory>

class TCourt;
class TCourtList;
class TLocation;
class TTournament;
class TTournamentDay;
class TTournamenttime;

class TCourtUsageGraph : public QWidget {
    Q_OBJECT
  public:
    explicit TCourtUsageGraph(QWidget* AOwner = nullptr);
    ~TCourtUsageGraph() override;

    TTournamentDay* TournamentDay() const { return FTournamentDay; }
    void SetTournamentDay(TTournamentDay* Value);
    TTournamenttime* TournamentTime() const { return FTournamentTime; }
    void SetTournamentTime(TTournamenttime* Value);
    TTournament* Tournament() const { return FTournament; }
    // Also takes every court of the tournament as planning courts.
    void SetTournament(TTournament* Value);
    TCourtList* PlanCourts() const { return FPlanCourts.get(); }
    TLocation* Location() const { return FLocation; }
    // Also takes the location's courts as planning courts.
    void SetLocation(TLocation* Value);

    // The planning courts: the one court, else the location's courts, else every court; then Recalculate.
    void UpdatePlanCourts(TLocation* Location, TCourt* Court);
    // Recounts the tournament's slots for the planning courts and repaints.
    void Recalculate();

    // The value axis of the day shown: its top value and the step between grid lines (1, 1 without a day).
    void CalculateScale(int& Top, int& Step) const;
    // Paints the inner area (inside the sunken edge) into BmpOffScreen as a paint does, and returns it.
    const QImage& PaintOffScreen();

    QImage BmpOffScreen;

    // Left, top, right and bottom space around the plot inside the inner area.
    int MarginLeft = 0;
    int MarginTop = 5;
    int MarginRight = 10;
    int MarginBottom = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Invalidate();

    bool PaintBusy = false;
    TTournamentDay* FTournamentDay = nullptr;
    TTournament* FTournament = nullptr;
    std::unique_ptr<TCourtList> FPlanCourts;
    TTournamenttime* FTournamentTime = nullptr;
    TLocation* FLocation = nullptr;
};
