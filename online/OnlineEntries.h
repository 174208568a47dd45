#pragma once
// The online entries download: the one request that fetches a tournament's entries from the online service,
// and its reply as every reader of it reads it (the entries wizard, the sign-in and acceptance downloads, the
// setup wizard and the taking-in of records). The reply's records are the children of its result group:
// entrant records (one person with the events entered) and group-entry records (a club's registration).
//
// Items and groups are found by their ID attribute, ignoring case, the first match counting; a missing item
// reads as empty text, 0, false or a zero date. The children of a group that holds lines are read in document
// order whatever their element names, since only the IDs inside them are the service's promise.
#include "model/core/ModelTypes.h"
#include "online/XZJSync.h"

#include <QList>

class TEvent;

inline constexpr const char* OnlineEntriesAction = "GETONLINEENTRIES";

// Accept types of an event line or group entry; the others (4-7, 10-12) are the program's own and are taken
// over as they are.
constexpr int OnlineAcceptMain = 1;
constexpr int OnlineAcceptQualifying = 2;
constexpr int OnlineAcceptAlternate = 3;
constexpr int OnlineAcceptQualifyingMainWildCard = 5; // "Q WCM"
constexpr int OnlineAcceptAlternateMainWildCard = 6;  // "A WCM"
constexpr int OnlineAcceptAlternateQualWildCard = 7;  // "A WCQ"
constexpr int OnlineAcceptWithdrawn = 100;
constexpr int OnlineAcceptDeleted = 101;
// The organiser's wild-card decision.
constexpr int OnlineOrganizerMainWildCard = 3;
constexpr int OnlineOrganizerQualWildCard = 5;
// Status of a record or an event line.
constexpr int OnlineStatusWithdrawn = 100;
// How the entry was made.
constexpr int OnlineMethodGroup = 2;
constexpr int OnlineMethodGroupAlso = 12;
constexpr int OnlineMethodFullPartner = 13;
// PartnerStatus of an event line, and of a group entry.
constexpr int OnlineLinePartnerWanted = 1;
constexpr int OnlineGroupToExcludeList = 2;
constexpr int OnlineGroupPartnerWanted = 3;
// PaymentStatus of the Incasso group.
constexpr int OnlineIncassoUnpaid = 7;

// The sign-in status an entry signed in online gets, and the one of entries that need none.
constexpr int OnlineSignedIn = 9;    // "Online"
constexpr int NotRequiredSignIn = 5; // "Not Req."
// A stage entry the organiser put into the main draw.
constexpr int WildCardStageStatus = 1; // "Wild Card"

// The tournament's code on the service, as every sender but the acceptance download sends it.
QString OnlineEntriesSiteCode();
// Makes the request in the document (header with the official-tournament check, then the code) and sends it;
// the result code of the exchange (0: the reply is in the document).
int RequestOnlineEntries(TXZJSync& sync, const QString& code);
// After a successful pickup: when the entries were last fetched.
void StampLastEntryPickup(TDateTime now);

// The records of the reply, in document order; none without a result group.
QList<TXMLNode*> OnlineEntryRecords(const TXZJSync& reply);
// The children of the node's line group of that ID (Events, OnlinePayments, Availability, FormItems,
// GroupEntries), in document order; none without the group.
QList<TXMLNode*> ReplyLines(const TOrvaneXml& reply, TXMLNode* node, const QString& group);
// A registration that carries several entries: it has a GroupEntries group or entry method 2 or 12.
bool IsGroupEntryRecord(const TOrvaneXml& reply, TXMLNode* record);
// A Float amount as money with four decimals: the amount times 10000, rounded.
Currency ReplyAmount(const TOrvaneXml& reply, TXMLNode* node, const QString& id);

// The payment method of the tournament's payment records for a provider of the service; 0 for a provider the
// program does not know, whose payments are never booked.
int PaymentProviderToPaymentType(int providerID);
// The provider's name as the payment method shows it; empty for an unknown provider.
QString PaymentProviderName(int providerID);

// The quarter hours an availability text marks as unavailable: character i stands for the quarter hour that
// starts i x 15 minutes after midnight, "1" marks it; anything else, and every quarter hour past the end of a
// shorter text, stays available.
TAvailabilityBits ReplyAvailabilityBits(const QString& text);

// The tournament event of a line: the one whose foreign ID is the code, else (empty code or no event with it)
// the one with the ID; none when neither names one.
TEvent* FindReplyEvent(int eventID, const QString& eventCode);
// The same for an event line, by its RemoteCode, or by Code when RemoteCode is empty and the reader takes
// that fallback.
TEvent* ReplyLineEvent(const TOrvaneXml& reply, TXMLNode* line, bool codeFallback);

// The marks the client writes on a record (IsNew, IsChanged, Deleted, NotPaid): they live only in the
// downloaded document.
bool RecordMark(TXMLNode* record, const QString& mark);
void SetRecordMark(TXMLNode* record, const QString& mark, bool value);
