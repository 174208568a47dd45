// The federation's acceptance list taken into the tournament: the federation, not the organiser, decided who
// plays where, so every accepted line becomes an entry with its accept type, position and stage.
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/OnlineEntryWrites.h"

namespace {
// The grading of the events whose alternates the federation moves to the level below.
constexpr int GradingWithLowerLevel = 3;
// The level (of level type 1) that the lower-level event takes players up to.
constexpr int LowerLevelID = 2;

// The accept types 0, withdrawn and deleted do not count as accepted. AcceptanceEntryToTournament
// needs one line that passes here before it takes the record.
bool IsAcceptedLine(const TOrvaneXml& x, TXMLNode* line)
{
    const int acceptType = ReplyInt(x, line, "AcceptTypeID");
    return acceptType != 0 && acceptType != OnlineAcceptWithdrawn && acceptType != OnlineAcceptDeleted;
}

// The event of the same gender and kind whose players reach up to the lower level; none when there is none.
TEvent* LowerLevelEvent(const TEvent* event)
{
    // The level is compared as a pointer, so without a level of type 1 and ID 2 there is nothing
    // to match. If several events fit, the first in the tournament's order is taken.
    TTournament& t = *::Tournament;
    const TPlayerLevel* level = t.PlayerLevels->ItemByLevelTypeID(1, LowerLevelID);
    if (!level)
        return nullptr;
    for (TEvent* other : *t.Events)
        if (other->FMaxLevel == level && other->FGender == event->FGender && other->FEventType == event->FEventType)
            return other;
    return nullptr;
}
} // namespace

// Takes one record inside a single WriteOnlineRecord call. A record without an accepted line
// returns true with nothing written, so the caller does not count it as a failure.
bool TOnlineEntryTaker::AcceptanceEntryToTournament(TXMLNode* record)
{
    bool accepted = false;
    for (TXMLNode* line : ReplyLines(FReply, record, QStringLiteral("Events")))
        if (IsAcceptedLine(FReply, line))
            accepted = true;
    if (!accepted)
        return true;
    // This list lives outside the record being written, so a copy is kept and put back when the
    // write fails.
    const QStringList deletedBefore = DeletedInternetPlayers ? *DeletedInternetPlayers : QStringList();
    // Cleared before and after the write, so that only the clubs saved for this record are handed
    // over and none stay behind for the next.
    FSavedClubs.clear();
    const bool written = WriteOnlineRecord([&] { TakeAcceptance(record); }, FSavedClubs);
    FSavedClubs.clear();
    if (!written && DeletedInternetPlayers)
        *DeletedInternetPlayers = deletedBefore;
    return written;
}

// Runs as the body of the record write: first the player, then one entry for each line whose event
// is found, and last the comments.
void TOnlineEntryTaker::TakeAcceptance(TXMLNode* record)
{
    TTournament& t = *::Tournament;
    const TOrvaneXml& x = FReply;
    const int onlineEntryID = ReplyInt(x, record, "OnlineEntryID");
    TPlayer* player = KnownEntrant(record);
    if (!player)
        player = t.Players->Add();

    TakePersonalData(record, player, false);
    TakeClub(record, player);
    if (TXMLNode* options = ReplyGroup(x, record, "Options"))
        player->FPlaysPreviousWeek = x.GetItemAsBoolean(options, QStringLiteral("PlayInPreviousWeek"));
    player->FOnlineEntrantID = onlineEntryID;
    player->FOnlineEntrantDate = x.GetItemAsDateTime(record, QStringLiteral("EntryDate"));
    player->CopyToPlayersList();
    player->Save();
    // Save can leave the player without a positive ID. The queued rows are then written here,
    // before entries are made for him.
    if (player->ID() <= 0)
        WriteQueuedRows();

    const bool fullPartner = ReplyInt(x, record, "OnlineEntryMethodID") == OnlineMethodFullPartner;
    for (TXMLNode* line : ReplyLines(x, record, QStringLiteral("Events"))) {
        TEvent* event = ReplyLineEvent(x, line, false);
        if (!event)
            continue;
        TakeLevels(line, player);
        TPlayer* partner = nullptr;
        // The partner stays null unless the event is doubles, the entry method is full partner and
        // the line has a Partner group. SetPlayer2 below gets that null as well.
        if (event->IsDoubles() && fullPartner && ReplyGroup(x, line, "Partner")) {
            QString partnerMemberID;
            partner = FullPartner(line, event, partnerMemberID, false);
        }
        int acceptType = ReplyInt(x, line, "AcceptTypeID");
        int acceptPosition = ReplyInt(x, line, "AcceptPosition");
        const int organizerAcceptType = ReplyInt(x, line, "OrganizerAcceptTypeID");
        // For example, alternate number 7 of a grading 3 event becomes a main draw entry with
        // position 0 in the lower event, and this line makes no entry in the event it named.
        // Without a lower event the line keeps its own event, type and position.
        if (t.FOrganization == KOrganizationKNLTB && event->FGrading == GradingWithLowerLevel &&
            acceptType == OnlineAcceptAlternate)
            if (TEvent* lower = LowerLevelEvent(event)) {
                event = lower;
                acceptType = OnlineAcceptMain;
                acceptPosition = 0;
            }

        // An entry the player already has in the event is reused, so taking the list again updates
        // it instead of adding a second one.
        TEntry* entry = player->FEntries->FindEvent(event);
        if (!entry)
            entry = t.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->SetPlayer2(partner);
        entry->FAcceptType = acceptType;
        entry->FAcceptPosition = acceptPosition;
        // The stage follows from the federation's accept type alone. An alternate goes to
        // qualifying when the event has such a stage, otherwise to the alternates.
        int stageType = stMainDraw;
        if (acceptType == OnlineAcceptQualifying || acceptType == OnlineAcceptAlternate)
            stageType = HasQualifyingStage(event) ? stQualifying : stAlternates;
        else if (acceptType == OnlineAcceptWithdrawn)
            stageType = stExclude;
        // The organiser's wild card changes only the accept type stored, as the stage has been
        // chosen already: a qualifying player with a main draw wild card is still put in the
        // qualifying stage.
        if (acceptType == OnlineAcceptQualifying && organizerAcceptType == OnlineOrganizerMainWildCard)
            entry->FAcceptType = OnlineAcceptQualifyingMainWildCard;
        else if (acceptType == OnlineAcceptAlternate && organizerAcceptType == OnlineOrganizerMainWildCard)
            entry->FAcceptType = OnlineAcceptAlternateMainWildCard;
        else if (acceptType == OnlineAcceptAlternate && organizerAcceptType == OnlineOrganizerQualWildCard)
            entry->FAcceptType = OnlineAcceptAlternateQualWildCard;
        entry->Save();
        MoveToStageType(entry, stageType);
    }

    // These fields change after the player was first saved, so he is saved once more.
    player->FOnlineEntryInfo.clear();
    AppendComments(player->FMemo, ReplyText(x, record, "Comments"));
    player->Save();
}
