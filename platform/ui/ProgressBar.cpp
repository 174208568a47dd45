/*
 * Keeps minimum, maximum and position in its own fields, while Apply alone passes them on to Qt's
 * bar.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    Apply();
}

void TProgressBar::SetMin(int value)
{
    FMin = value;
    // Drags the maximum along, as std::clamp needs ordered bounds: a minimum of 150 on 0..100
    // gives 150..150.
    FMax = std::max(FMax, FMin);
    SetPositionLater(FPosition);
    Apply();
}

void TProgressBar::SetMax(int value)
{
    FMax = value;
    FMin = std::min(FMin, FMax);
    SetPositionLater(FPosition);
    Apply();
}

void TProgressBar::SetPosition(int value)
{
    SetPositionLater(value);
    Apply();
}

void TProgressBar::SetPositionLater(int value)
{
    const int position = std::clamp(value, FMin, FMax);
    if (position == FPosition)
        return;
    FPosition = position;
    emit PositionChanged(position);
}

void TProgressBar::SetMarquee(bool on)
{
    FMarquee = on;
    Apply();
}

void TProgressBar::Apply()
{
    if (FMarquee) {
        setRange(0, 0); // Qt's busy indicator
    } else if (FMax <= FMin) {
        // An empty range would also make Qt's bar busy; show it empty instead.
        setRange(0, 1);
        setValue(0);
    } else {
        // The range goes first, because Qt ignores a value outside the current range.
        setRange(FMin, FMax);
        setValue(FPosition);
    }
}
