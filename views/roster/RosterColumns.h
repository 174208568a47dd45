#pragma once
// Which columns each stage list of the roster shows. The choice is a pure function of the edition, the
// event's match type, the types of its stages, the organisation, the sport, the organisation profile's
// switches and the event's para class, so that every edition's sets can be checked without a window.
#include <QList>
#include <QString>

class TEvent;
class TStageList;
class TTournament;

// One column of a list: its ID in the tournament's entry column catalogue and, when the event's lists name
// it otherwise, the header that replaces the catalogue's caption.
struct TRosterColumn {
    int ID = 0;
    QString Header;
    bool operator==(const TRosterColumn&) const = default;
};
using TRosterColumnSet = QList<TRosterColumn>;

struct TRosterColumnInputs {
    int Edition = 0;
    int MatchType = 0;
    // The stage type of each list, in the order of the lists.
    QList<int> StageTypes;
    int Organization = 0;
    int Sport = 0;
    // The organisation profile's switches (the general edition only).
    bool PlayerValidation = false;
    bool Levels = false;
    bool SignIn = false;
    bool Ratings = false;
    bool ParaClasses = false;
    bool Rankings = false;
    bool Points = false;
    bool FederationRating = false;
    bool UTR = false;
    bool Clubs = false;
    bool EventHasParaClass = false;
    // The regional federation's events of players aged 12 or less rank on the national list.
    bool YoungEvent = false;
    // The beach edition checks the players of the federation's beach tour.
    bool BeachTourEvent = false;
};

// The inputs for the event's lists, one per stage of the list given, from the tournament and the profile.
TRosterColumnInputs RosterColumnInputs(const TTournament& tournament, const TEvent& event, const TStageList& stages);

// One set per list; a column named twice for a list keeps its first place.
QList<TRosterColumnSet> EntryColumnSets(const TRosterColumnInputs& inputs);

// The federation editions draw their stage lists with tall headers of up to three lines.
bool RosterTallHeaders(int edition);

// The fixed widths some columns get whatever the catalogue says; 0 when the catalogue's width holds.
int RosterFixedColumnWidth(int edition, int columnID);
