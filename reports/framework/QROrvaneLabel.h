#pragma once
// A text cell with more control than the engine's label: a vertical layout, shrinking the font until the text
// fits on one line, centring by the measured text width, and four separately styled border lines drawn
// besides the engine's frame.
#include "platform/report/QuickRep.h"
#include "reports/framework/OrvaneQRTools.h"

#include <memory>

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TQROrvaneLabel : public TQRCustomLabel {
  public:
    TQROrvaneLabel();
    ~TQROrvaneLabel() override;

    TTextLayout Layout = tlTop;
    // One line, the font lowered a point at a time until the text fits (not below four points).
    bool ShrinkToFit = false;
    TQROrvaneFrame& OrvaneFrame() { return *FQROrvaneFrame; }
    const TQROrvaneFrame& OrvaneFrame() const { return *FQROrvaneFrame; }

    void Print(double ofsX, double ofsY) override;

  private:
    std::unique_ptr<TQROrvaneFrame> FQROrvaneFrame;
};
