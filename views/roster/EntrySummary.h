#pragma once
// The entry summary below the roster's stage lists: how many entries of the shown list have each draw
// status, are signed in, came by each acceptance method, are ranked, seeded and partnered. Each federation
// edition counts and lays out its own summary; the builders are pure functions of the list so that every
// edition's document can be checked text for text without a window. The panel holds counts and fixed
// labels only: no name of a player, event or club reaches it.
#include <QList>
#include <QString>

class TEntry;
class TEvent;
class TStage;

struct TEntrySummaryInput {
    // Ranking values are read for this event; the codes below are its own.
    const TEvent* Event = nullptr;
    int MatchType = 0;
    int EventType = 0;
    // The stage type of the list; only Main Draw and Qualifying lists are counted.
    int StageType = 0;
    int MaxAge = 0;
    // Every row of the list, selected or not, in list order; each entry carries its stage entries.
    QList<const TEntry*> Entries;
    // The entries of the stage, as the list's tab counts them: the total of the players' or teams' table,
    // whatever status each entry has or lacks.
    int EntryCount = 0;
};

// The input of the list of a stage of the event.
TEntrySummaryInput EntrySummaryInput(const TEvent& event, const TStage* stage, QList<const TEntry*> entries);

// The document of each edition's summary, its lines joined with CR LF.
QString EntrySummaryPro(const TEntrySummaryInput& input);
QString EntrySummaryJuniors(const TEntrySummaryInput& input);
QString EntrySummaryVendra(const TEntrySummaryInput& input);
QString EntrySummarySeniors(const TEntrySummaryInput& input);
QString EntrySummaryWheelchair(const TEntrySummaryInput& input);
QString EntrySummaryBeach(const TEntrySummaryInput& input);

// The document of the edition's builder; empty for an edition without a summary and without a list.
QString EntrySummaryDocument(int edition, const TEntrySummaryInput* input);

// The editions that show the panel at all.
bool EditionShowsEntrySummary(int edition);
