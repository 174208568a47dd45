#pragma once
// Dividing a rating event's entries into rating sections, automatically or by hand, splitting the event
// into one sub-event per section and undoing that split. The window only shows the lines and asks; the
// work lives here so it runs without a window.
#include "model/core/ModelTypes.h"

#include <QString>

#include <vector>

// The events the rating window offers: every parent of another event and every event whose sub-grading
// marks a rating event, once each, in display order.
std::vector<TEvent*> RatingEvents();
// An event counts as split once any of its sub-events has entries.
bool IsRatingSplit(const TEvent* event);
// The events whose parent is the event, in the tournament's event order.
std::vector<TEvent*> RatingSubEvents(const TEvent* event);

class TRatingSectioning {
  public:
    explicit TRatingSectioning(TEvent* event = nullptr) : FEvent(event) {}

    void SetEvent(TEvent* event);
    TEvent* Event() const { return FEvent; }
    bool IsSplit() const { return IsRatingSplit(FEvent); }

    // Sorts the event's entries by rating and fills Lines with the ones shown: doubles entries without a
    // partner and entries on the alternates or exclude stage stay out. The range of every section that
    // holds a shown entry is taken from its entries again.
    void LoadEntries();
    const std::vector<TEntry*>& Lines() const { return FLines; }
    // The section letter, "A" for the event's first section.
    QString Letter(const TRatingSection* section) const;
    // "<letter> (<low> - <high>)"
    QString SectionName(const TRatingSection* section) const;
    // The group heading above the line: the section's name and count, or "NIET INGEDEELD".
    QString Heading(const TRatingSection* section) const;

    // Sections the lines from `fromLine` to the end anew; reloads the lines.
    void AutoSections(int fromLine);
    // "Auto": every section goes, then everything is sectioned from the first line.
    void Auto();
    // "Reset" of the sections: every section of the event goes.
    void ClearSections();
    // "Toevoegen": a section by hand of the selected lines (ascending). Asks and refuses in Dutch; true when
    // a section was made.
    bool AddSection(std::vector<int> lines);
    // "Verwijderen": the section whose range holds the selected line's rating, after the question.
    bool DeleteSection(int line);
    // Popup "Start Group" and "Remove Group" on a line.
    void StartGroup(int line);
    void RemoveGroup(int line);
    // "Splitsen" and the event's "Reset"; true when the tournament was changed.
    bool Split();
    bool ResetSplit();

    double FTopShift = 1.0;  // the spread allowed in an event's only section
    bool FDownShift = false;  // sections from 8 on take a spread of 5
    int FMinEntries = 3;  // smaller sections are dropped after sectioning automatically

  private:
    void DeleteAllSections();
    int FirstLineOf(const TRatingSection* section) const;

    TEvent* FEvent = nullptr;
    std::vector<TEntry*> FLines;
};

// "MinEntriesPerSection" of the open file, 3 when it was never set.
int ReadMinEntries();
