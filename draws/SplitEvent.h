#pragma once
// Splitting a large event into sections of comparable strength: the sections are the event's rating
// sections (their first value is the section's size), the preview cuts the ordered entries into
// consecutive blocks, and the split makes one child event per section. The split dialog shows; these
// functions order and write, so that tests run them without a window.
#include <QString>

#include <vector>

class TEntry;
class TEvent;

// The split types: the order of the preview.
enum TSplitType { stpRating = 0, stpNumberOfEntries = 1, stpRanking = 2, stpPoints = 3, stpQVR = 4 };

// "A", "B", ... for the sections 0, 1, ...
QString SectionLetter(int index);

// Deletes the last sections or adds sections (size 16, 0 for the Ranking type) until the event has n.
void SetSectionCount(TEvent* event, int n, int splitType);

struct TSplitRow {
    TEntry* Entry = nullptr;
    int Section = -1;  // -1: the reserve
    int Number = 0;    // the number within the section
};
struct TSplitPreview {
    std::vector<TSplitRow> Rows;  // the listed entries in order
    int Used = 0;                 // entries placed in sections
    int EntriesLeft = 0;          // listed entries in no section
};
// The event's entries in the split type's order; an entry that is incomplete, excluded or an alternate is
// not listed but still uses up its position.
TSplitPreview MakeSplitPreview(const TEvent* event, int splitType);

// Asks, refuses a second split, then makes the section events and moves their entries; false when nothing
// was split.
bool SplitEvent(TEvent* event, const TSplitPreview& preview);
// Refuses while a section event has draws, asks, then moves the entries back and deletes the section
// events; false when nothing was merged.
bool UnsplitEvent(TEvent* event);
