#pragma once
// What taking entrant records and group entries into the tournament share: the all-or-nothing write of one
// record and the few entry and player moves both make.
#include "foundation/OrvaneXML.h"
#include "model/core/ModelTypes.h"

#include <QList>
#include <functional>

// Runs the writes of one record in one transaction of the file: true when all of it reached the file; on a
// failure nothing of it did, the tournament was read again from the file and the failure was told. The
// commit's batch of clubs writes only their names and club IDs: the clubs the writes saved are saved again,
// whole, in the same transaction.
bool WriteOnlineRecord(const std::function<void()>& writes, const QList<TClub*>& savedClubs);
// Writes what the open model transaction queued into the file's open transaction, so that the records made
// so far have their IDs (records that copy an ID, or are saved at once, need them); raises when a row was
// refused.
void WriteQueuedRows();
// The entry's stage entry of a stage type, made when missing, the entry's only one from then on.
TStageEntry* MoveToStageType(TEntry* entry, int stageType);
// Takes the player out of the entry; a partner left behind becomes the first player.
void TakeOutOfEntry(TEntry* entry, TPlayer* player);
// A new entry of the player alone in the event, saved and put into the main draw stage.
TEntry* AddLoneEntry(TEvent* event, TPlayer* player);
// Whether the event has a qualifying stage.
bool HasQualifyingStage(const TEvent* event);
// The comments appended to a memo on a line of their own, once.
void AppendComments(QString& memo, const QString& comments);

// The reply's readers by a literal ID.
inline QString ReplyText(const TOrvaneXml& x, TXMLNode* node, const char* id)
{
    return x.GetItemAsString(node, QString::fromLatin1(id));
}
inline int ReplyInt(const TOrvaneXml& x, TXMLNode* node, const char* id)
{
    return x.GetItemAsInteger(node, QString::fromLatin1(id));
}
inline TXMLNode* ReplyGroup(const TOrvaneXml& x, TXMLNode* node, const char* id)
{
    return x.GetGroup(node, QString::fromLatin1(id));
}
// How a player entered.
constexpr int EnteredOnline = 1;
