#pragma once
// The two printables of the order-of-play reports: one section of the day's grid, filling the detail band,
// and the framed block of notes, release time and officials at the foot of every page.
#include "platform/report/QuickRep.h"
#include "platform/rtl/DateTime.h"

class TOOPSection;
class TOrderOfPlay;
class TOrderOfPlayItem;

class TQROOPSection : public TQRPrintable {
  public:
    TQROOPSection();

    // The section drawn; not owned.
    TOOPSection* OOPSection = nullptr;

    // Draws the section in the final pass: the outer frame, the court headings, the line numbers and a
    // cell per court and line.
    void Print(double ofsX, double ofsY) override;

  private:
    void DrawOOPSection(const QRect& r);
    void DrawOOPCell(const QRect& cell, const TOrderOfPlay& oop, const TOrderOfPlayItem* item);
};

class TQROOPFooter : public TQRPrintable {
  public:
    TQROOPFooter();

    // The order of play whose notes are printed; none leaves the note cells empty. Not owned.
    const TOrderOfPlay* OOP = nullptr;
    // When the order of play was released; 0 leaves the release cell empty.
    TDateTime Released = 0;

    void Print(double ofsX, double ofsY) override;
};
