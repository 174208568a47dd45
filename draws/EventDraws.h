#pragma once
// The federation editions describe an event's whole set of draws by its draw settings (main composition,
// size and maximum entries, consolation size, qualifying composition and sizes). These routines bring the
// event's draws in line with those settings: empty skeletons with standard names, stages, columns and bye
// markers, group places linked into the playoff, and the draws whose settings changed deleted and made
// again. They work on the model and the data module only, show nothing and ask nothing: callers warn the
// user before sizes change. A data-module error while making a draw reaches the caller.
#include <vector>

class TDraw;
class TEvent;

// The settings of an event that its set of draws follows.
struct TEventDrawSettings {
    int MainDrawSize = 0;
    int MainMaxEntries = 0;
    int MainDrawComposition = 0;
    int QualComposition = 0;
    int QualDrawSize = 0;
    int QualEndSize = 0;
    int QualMaxEntries = 0;
    int ConsolationSize = 0;

    static TEventDrawSettings Of(const TEvent* event);
    void StoreIn(TEvent* event) const;
    bool operator==(const TEventDrawSettings&) const = default;
};

// The main draws and playoff, then the consolation draw, then the qualifying draws.
void BuildEventDraws(TEvent* event);
void BuildMainDraws(TEvent* event);
void BuildConsolationDraw(TEvent* event);
void BuildQualifyingDraws(TEvent* event);
// The event's draws that BuildEventDraws would delete, or strip of their consolation rows, with the event's
// present settings: what a caller names before it lets a change of the settings through.
std::vector<TDraw*> DrawsReplacedByEventDraws(const TEvent* event);
// Marks the draw lines that will hold byes (DrawSize - MaxEntries of them) and saves them.
void MarkByePositions(TDraw* draw);
