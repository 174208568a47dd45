#pragma once
// A progress bar that keeps its range and position as numbers of its own, also while it shows the
// marquee (busy) style, in which Qt's bar has no range at all.
#include <QProgressBar>

class TProgressBar : public QProgressBar {
    Q_OBJECT
  public:
    explicit TProgressBar(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    int Step() const { return FStep; }
    bool Marquee() const { return FMarquee; }

    // The position always lies within Min..Max: a smaller maximum pulls it down.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    void SetStep(int value) { FStep = value; }
    void SetMarquee(bool on);
    // Moves by Step, or by delta; both stop at the ends of the range.
    void StepIt() { SetPosition(FPosition + FStep); }
    void StepBy(int delta) { SetPosition(FPosition + delta); }
    // Sets the position without drawing it: for work that reports far more often than the screen is
    // brought up to date, which calls ShowPosition first.
    void SetPositionLater(int value);
    void ShowPosition() { Apply(); }

  signals:
    // The position changed, drawn yet or not.
    void PositionChanged(int position);

  private:
    void Apply();
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FMarquee = false;
};
