#pragma once
// A tournament as the online service holds it, downloaded for one tournament key with
// "GETTOURNAMENTSETUP": its identity, dates, contacts, entry and payment settings, venues with their courts,
// league types and events with their draw definitions. The setup wizard keeps the reply and calls these
// steps on it; they need no window, so tests and other callers run them on any reply document.
//
// Everything goes through the model's own operations and the file's settings: each object is saved as it
// is made, and nothing is rolled back when a later step fails. A missing group skips its step and a missing
// item reads as empty, 0 or false.
#include "model/core/ModelTypes.h"
#include "online/XZJSync.h"

#include <functional>

class TEvent;
class TStage;
class TTournamentInformation;

inline constexpr const char* TournamentSetupAction = "GETTOURNAMENTSETUP";

// The information record a download is kept as.
constexpr int DownloadedTournamentInformation = 5;

// The draw type of a draw definition's type number: 0 elimination, 2 Monrad, 3 round robin, 9 qualifying
// draw; any other number gives no draw type.
TDrawType DefinitionDrawType(int drawTypeID);
// The consolation a definition's consolation type gives the draw: first round, first match and custom are
// taken over, a full feed-in (3) and every other type give none.
int DefinitionConsolation(int consolationTypeID);
// The consolation draw size that goes with a main draw size; 0 for a size without one.
int ConsolationSizeOfMainDraw(int mainDrawSize);
// The number of qualifiers of a qualifying definition of that size before a main draw of that size.
int QualifyingEndSize(int qualDrawSize, int mainDrawSize);
// The "OnlineEntry" setting of the service's online entry value; false for a value that writes nothing.
bool OnlineEntryOfSetupValue(int value, int& onlineEntry);

class TTournamentSetup {
  public:
    // The reply stays the caller's and must outlive this object.
    explicit TTournamentSetup(const TXZJSync& reply);

    // The wizard's event-linking page: when it is in use, events without a fee of their own take the fee
    // typed for singles or for doubles events (a text that is no amount gives 0).
    bool UseEventMapping = false;
    QString SinglesFeeText;
    QString DoublesFeeText;
    // Progress of the build, position out of maximum; unset: no progress is shown.
    std::function<void(int position, int maximum)> OnProgress;

    // Keeps the download as the tournament's information record of its key and in the file's settings, and
    // unlinks the events of that record whose code the reply no longer holds.
    void StoreTournamentInformation();
    // Creates or updates days, settings, locations and courts, leagues, events, stages and draws.
    void BuildTournament();
    // A day for every date of the range that has none; nothing when either date is 0.
    void AddTournamentDays(TDateTime endDate, TDateTime startDate);
    // A draw of a definition, unless the event has the same one already; its rows are made at once.
    void AddDefinitionDraw(TEvent* event, const QString& drawName, TStage* stage, int consolationTypeID,
                           int drawEndSize, int drawSize, int drawTypeID);

  private:
    TXMLNode* Result() const;
    TTournamentInformation* DownloadedRecord() const;
    void Progress(int position);
    void StoreEntryDates(TXMLNode* result);
    void StoreOrganization(TXMLNode* result);
    void StoreCustomFields(TXMLNode* result);
    void StoreSettings(TXMLNode* result);
    void StoreRegulations(TXMLNode* result);
    void BuildVenues(TXMLNode* result);
    void BuildLeagues(TXMLNode* result);
    void BuildEvent(TXMLNode* definition, TTournamentInformation* record);
    TEvent* FindDefinitionEvent(TXMLNode* definition) const;
    void BuildDrawDefinition(TEvent* event, TXMLNode* draw);

    const TXZJSync& FReply;
};
