/*
 * Builds and re-reads the messages of the workstation network and writes tournament records into
 * them as nested groups of items. A new message gets its envelope first, then the credentials and
 * the Client group; a loaded one has its node pointers looked up again by LocateNodes. The record
 * writers all go through AddRecord, which finds or makes the collection group under the given
 * parent, and then fill the new record group either item by item or through the
 * TournamentRecordItems helpers. The returned node belongs to the document, so it is usable only
 * until the next load. The address provider is the one piece of state shared between instances,
 * and it is guarded by a mutex.
 */
#include "network/ZJMCXml.h"

#include "online/TournamentRecordItems.h"
#include "platform/net/FrameTransport.h"

#include <mutex>

// Works on string literals only, as QStringLiteral builds the text at compile time. The short name
// is undefined again at the end so that it cannot clash with other code in the same translation
// unit.
#define S QStringLiteral

namespace {
// A function-local static is initialised on first use, and thread-safely, so the lock works even
// when called during the start-up of other static objects.
std::mutex& ProviderLock()
{
    static std::mutex lock;
    return lock;
}
// Hands out a reference to the shared provider itself, so a caller must hold ProviderLock for as
// long as it reads or assigns through it.
std::function<QStringList()>& Provider()
{
    static std::function<QStringList()> provider;
    return provider;
}
} // namespace

TZJMCXml::TZJMCXml(const QString& AAction, const QString& APassword, const QString& AUnicode)
{
    // Has to come first: the lines below append to FXmlAction and FXmlRoot, which belong to the
    // envelope.
    BuildEnvelope(AAction);
    AddStringItem(FXmlAction, S("Password"), APassword);
    AddStringItem(FXmlAction, S("Unicode"), AUnicode);
    // The Client group is made even when no local address is known; only its IP item depends on
    // the address.
    FXmlClient = AddGroup(FXmlRoot, S("Client"));
    AddStringItem(FXmlClient, S("IP"), GetLocalIP());
}

void TZJMCXml::LocateNodes()
{
    // A load has freed the nodes of the previous document: none of them may be kept, or a writer would
    // append to freed memory.
    TZJActionXml::LocateNodes();
    // Relies on the base class having just refreshed FXmlRoot. Without a root the pointer is
    // cleared instead of keeping the group of the previous document.
    FXmlClient = FXmlRoot ? GetGroup(FXmlRoot, S("Client")) : nullptr;
}

QString TZJMCXml::GetLocalIP()
{
    // The provider is copied under the lock and called after the lock is released. A slow provider
    // therefore holds up no other thread, and one that itself calls SetLocalAddressProvider does
    // not deadlock on the non-recursive mutex.
    std::function<QStringList()> provider;
    {
        std::lock_guard guard(ProviderLock());
        provider = Provider();
    }
    const QStringList addresses = provider ? provider() : LocalIPv4Addresses();
    // With several addresses the first one in the list wins, so the order in which the provider or
    // the network stack lists them decides what the message carries.
    return addresses.isEmpty() ? QString() : addresses.first();
}

// A GetLocalIP call that has already taken its copy still finishes with the old provider; calls
// that take the lock later see the new one.
void TZJMCXml::SetLocalAddressProvider(std::function<QStringList()> AProvider)
{
    std::lock_guard guard(ProviderLock());
    Provider() = std::move(AProvider);
}

// Two AddSet calls on one Match show the effect: the first finds no Sets group, makes it and puts
// a Set inside; the second finds that Sets group and adds another Set to it. ANode is dereferenced
// at once and must not be null.
TXMLNode* TZJMCXml::AddRecord(TXMLNode* ANode, const QString& ACollection, const QString& ARecord)
{
    // Only a collection group that is the parent's own child counts: the record group of an event schedule
    // bears its collection's name.
    TXMLNode* collection = nullptr;
    // Stops at the first match. The scan runs over the parent's direct children for each record
    // added, so a parent with many other children makes each call slower.
    for (int i = 0; i < ANode->Nodes().Count() && !collection; ++i) {
        TXMLNode* child = ANode->Nodes().Items(i);
        if (child->Name() == QLatin1String("GROUP") && child->AttributeAsString(S("ID")) == ACollection)
            collection = child;
    }
    // Made only when a record is about to follow, so a parent without records of this kind gets no
    // empty collection from here.
    if (!collection)
        collection = AddGroup(ANode, ACollection);
    // A record group is added on each call without looking at those already there: writing the
    // same ID twice gives two records.
    return AddGroup(collection, ARecord);
}

TXMLNode* TZJMCXml::AddDistrict(TXMLNode* ANode, int AID, const QString& AName, const QString& AAbbreviation)
{
    TXMLNode* record = AddRecord(ANode, S("Districts"), S("District"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddStringItem(record, S("Abbreviation"), AAbbreviation);
    return record;
}

TXMLNode* TZJMCXml::AddClub(TXMLNode* ANode, int AID, const QString& AName, const QString& AAbbreviation)
{
    TXMLNode* record = AddRecord(ANode, S("Clubs"), S("Club"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddStringItem(record, S("Abbreviation"), AAbbreviation);
    return record;
}

TXMLNode* TZJMCXml::AddLocation(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Locations"), S("Location"));
    // The items come from the helper shared with AddCourt, AddEvent and AddTeam, so a change to
    // IdName changes all four record kinds.
    TournamentRecordItems::IdName(*this, record, AID, AName);
    return record;
}

TXMLNode* TZJMCXml::AddCourt(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Courts"), S("Court"));
    TournamentRecordItems::IdName(*this, record, AID, AName);
    return record;
}

TXMLNode* TZJMCXml::AddLeagueScoringFormat(TXMLNode* ANode, int AID, const QString& AName, bool AIsDefault)
{
    TXMLNode* record = AddRecord(ANode, S("LeagueScoringFormats"), S("LeagueScoringFormat"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddBooleanItem(record, S("IsDefault"), AIsDefault);
    return record;
}

TXMLNode* TZJMCXml::AddLeagueScoringFormatItem(TXMLNode* ANode, int AID, int ALeagueScoringFormatID, int AMatchTypeID,
                                               int AScoringFormatID)
{
    // The item names its format through LeagueScoringFormatID and not through nesting; nothing
    // here checks that a format with that ID has been written.
    TXMLNode* record = AddRecord(ANode, S("LeagueScoringFormatItems"), S("LeagueScoringFormatItem"));
    AddIntegerItem(record, S("ID"), AID);
    AddIntegerItem(record, S("LeagueScoringFormatID"), ALeagueScoringFormatID);
    AddIntegerItem(record, S("MatchTypeID"), AMatchTypeID);
    AddIntegerItem(record, S("ScoringFormatID"), AScoringFormatID);
    return record;
}

TXMLNode* TZJMCXml::AddScoringFormat(TXMLNode* ANode, int AID, const QString& AName, int ANumSets, int ASetType,
                                     int ALastSetType, int AScore, bool AIsDefault)
{
    TXMLNode* record = AddRecord(ANode, S("ScoringFormats"), S("ScoringFormat"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddIntegerItem(record, S("NumSets"), ANumSets);
    AddIntegerItem(record, S("SetType"), ASetType);
    AddIntegerItem(record, S("LastSetType"), ALastSetType);
    AddIntegerItem(record, S("Score"), AScore);
    AddBooleanItem(record, S("IsDefault"), AIsDefault);
    return record;
}

TXMLNode* TZJMCXml::AddLeague(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Leagues"), S("League"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    return record;
}

TXMLNode* TZJMCXml::AddEvent(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Events"), S("Event"));
    TournamentRecordItems::IdName(*this, record, AID, AName);
    return record;
}

TXMLNode* TZJMCXml::AddStage(TXMLNode* ANode, int AID, const QString& AName, int AEventID, int AStageType,
                             int ADisplayOrder)
{
    // The stage is tied to its event by the EventID item, whatever node is given as the parent.
    TXMLNode* record = AddRecord(ANode, S("Stages"), S("Stage"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    AddIntegerItem(record, S("EventID"), AEventID);
    AddIntegerItem(record, S("StageType"), AStageType);
    AddIntegerItem(record, S("DisplayOrder"), ADisplayOrder);
    return record;
}

TXMLNode* TZJMCXml::AddDraw(TXMLNode* ANode, int AID, int AEventID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Draws"), S("Draw"));
    TournamentRecordItems::Draw(*this, record, AID, AEventID, AName);
    return record;
}

TXMLNode* TZJMCXml::AddPayment(TXMLNode* ANode, int AID, double AAmount)
{
    TXMLNode* record = AddRecord(ANode, S("Payments"), S("Payment"));
    AddIntegerItem(record, S("ID"), AID);
    // Writes the amount as given, so the division must already be done by the caller: a
    // fixed-point 125000 is passed as 12.5.
    AddFloatItem(record, S("Amount"), AAmount);
    return record;
}

// Takes no ID of its own: the pair of team and player identifies the record.
TXMLNode* TZJMCXml::AddTeamPlayer(TXMLNode* ANode, int ATeamID, int APlayerID)
{
    TXMLNode* record = AddRecord(ANode, S("TeamPlayers"), S("TeamPlayer"));
    TournamentRecordItems::TeamPlayer(*this, record, ATeamID, APlayerID);
    return record;
}

TXMLNode* TZJMCXml::AddTournamentDay(TXMLNode* ANode, int AID, TDateTime ADate)
{
    TXMLNode* record = AddRecord(ANode, S("TournamentDays"), S("TournamentDay"));
    AddIntegerItem(record, S("ID"), AID);
    // With a date of 0 this item is left out, and the record then holds just its ID.
    AddDateTimeItem(record, S("Date"), ADate);
    return record;
}

TXMLNode* TZJMCXml::AddPlayer(TXMLNode* ANode, int AID)
{
    TXMLNode* record = AddRecord(ANode, S("Players"), S("Player"));
    TournamentRecordItems::Player(*this, record, AID);
    return record;
}

TXMLNode* TZJMCXml::AddTeam(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Teams"), S("Team"));
    TournamentRecordItems::IdName(*this, record, AID, AName);
    return record;
}

TXMLNode* TZJMCXml::AddEventMatch(TXMLNode* ANode, int AEventID, int AMatchTypeID, int AMatchTypeNo, int ADisplayOrder)
{
    TXMLNode* record = AddRecord(ANode, S("EventMatches"), S("EventMatch"));
    TournamentRecordItems::EventMatch(*this, record, AEventID, AMatchTypeID, AMatchTypeNo, ADisplayOrder);
    return record;
}

TXMLNode* TZJMCXml::AddPlayerMatch(TXMLNode* ANode, int AID, int ATeamMatchID, int AMatchTypeID, int AMatchTypeNo)
{
    TXMLNode* record = AddRecord(ANode, S("PlayerMatches"), S("PlayerMatch"));
    TournamentRecordItems::PlayerMatch(*this, record, AID, ATeamMatchID, AMatchTypeID, AMatchTypeNo);
    return record;
}

TXMLNode* TZJMCXml::AddOfficial(TXMLNode* ANode, int AID, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Officials"), S("Official"));
    AddIntegerItem(record, S("ID"), AID);
    AddStringItem(record, S("Name"), AName);
    return record;
}

TXMLNode* TZJMCXml::AddEntry(TXMLNode* ANode, int AID, int AEventID, int APlayer1ID)
{
    TXMLNode* record = AddRecord(ANode, S("Entries"), S("Entry"));
    TournamentRecordItems::Entry(*this, record, AID, AEventID, APlayer1ID);
    return record;
}

TXMLNode* TZJMCXml::AddStageEntry(TXMLNode* ANode, int AID, int AStageID, int AEntryID)
{
    TXMLNode* record = AddRecord(ANode, S("StageEntries"), S("StageEntry"));
    TournamentRecordItems::StageEntry(*this, record, AID, AStageID, AEntryID);
    return record;
}

TXMLNode* TZJMCXml::AddMatchWarning(TXMLNode* ANode, int AID)
{
    TXMLNode* record = AddRecord(ANode, S("MatchWarnings"), S("MatchWarning"));
    // Only the ID is written here; further items are for the caller to add to the returned record.
    AddIntegerItem(record, S("ID"), AID);
    return record;
}

TXMLNode* TZJMCXml::AddOrderOfPlay(TXMLNode* ANode, int AID)
{
    TXMLNode* record = AddRecord(ANode, S("OrderOfPlays"), S("OrderOfPlay"));
    AddIntegerItem(record, S("ID"), AID);
    return record;
}

TXMLNode* TZJMCXml::AddOrderOfPlayCourt(TXMLNode* ANode, int AOOPID, int ACourtID)
{
    // Tied together by the two IDs alone, the order of play and the court; the record has no ID of
    // its own.
    TXMLNode* record = AddRecord(ANode, S("OrderOfPlayCourts"), S("OrderOfPlayCourt"));
    AddIntegerItem(record, S("OOPID"), AOOPID);
    AddIntegerItem(record, S("CourtID"), ACourtID);
    return record;
}

TXMLNode* TZJMCXml::AddOrderOfPlayItem(TXMLNode* ANode, int AID)
{
    TXMLNode* record = AddRecord(ANode, S("OrderOfPlayItems"), S("OrderOfPlayItem"));
    AddIntegerItem(record, S("ID"), AID);
    return record;
}

TXMLNode* TZJMCXml::AddEventSchedule(TXMLNode* ANode, int AID)
{
    // Pass the parent of the collection as ANode, not the collection: since both levels bear the
    // same name, AddRecord would take the first record inside it for the collection and nest the
    // new one a level too deep.
    TXMLNode* record = AddRecord(ANode, S("EventSchedules"), S("EventSchedules"));
    AddIntegerItem(record, S("ID"), AID);
    return record;
}

TXMLNode* TZJMCXml::AddEventScheduleBlock(TXMLNode* ANode, int AID, int AEventScheduleID)
{
    TXMLNode* record = AddRecord(ANode, S("EventScheduleBlocks"), S("EventScheduleBlock"));
    AddIntegerItem(record, S("ID"), AID);
    AddIntegerItem(record, S("EventScheduleID"), AEventScheduleID);
    return record;
}

TXMLNode* TZJMCXml::AddLink(TXMLNode* ANode, int AID, int ADrawID, int APosition, const QString& AName)
{
    TXMLNode* record = AddRecord(ANode, S("Links"), S("Link"));
    TournamentRecordItems::Link(*this, record, AID, ADrawID, APosition, AName);
    return record;
}

TXMLNode* TZJMCXml::AddMatch(TXMLNode* ANode, int AID, int ADrawID, int APlanningID)
{
    TXMLNode* record = AddRecord(ANode, S("Matches"), S("Match"));
    TournamentRecordItems::Match(*this, record, AID, ADrawID, APlanningID);
    return record;
}

// No set number is passed, so nothing given here tells the first set from the second; call it in
// playing order.
TXMLNode* TZJMCXml::AddSet(TXMLNode* ANode, int ATeam1, int ATeam2, int ATieBreak)
{
    TXMLNode* record = AddRecord(ANode, S("Sets"), S("Set"));
    TournamentRecordItems::Set(*this, record, ATeam1, ATeam2, ATieBreak);
    return record;
}

TXMLNode* TZJMCXml::AddSetting(TXMLNode* ANode, int AID, const QString& AValue)
{
    TXMLNode* record = AddRecord(ANode, S("Settings"), S("Setting"));
    TournamentRecordItems::Setting(*this, record, AID, AValue);
    return record;
}

// Unscoped enums also arrive here by promotion. A wider integer such as a 64-bit one is ambiguous
// between the int, bool and double overloads and has to be cast.
TXMLNode* TZJMCXml::AddSetting(TXMLNode* ANode, int AID, int AValue)
{
    TXMLNode* record = AddRecord(ANode, S("Settings"), S("Setting"));
    TournamentRecordItems::Setting(*this, record, AID, AValue);
    return record;
}

// A string literal would convert to bool before QString and end up here if the class had no const
// char* overload.
TXMLNode* TZJMCXml::AddSetting(TXMLNode* ANode, int AID, bool AValue)
{
    TXMLNode* record = AddRecord(ANode, S("Settings"), S("Setting"));
    TournamentRecordItems::Setting(*this, record, AID, AValue);
    return record;
}

TXMLNode* TZJMCXml::AddSetting(TXMLNode* ANode, int AID, double AValue)
{
    TXMLNode* record = AddRecord(ANode, S("Settings"), S("Setting"));
    // The ID and the value are written separately here because the value goes through
    // AddFloatItem. A float argument is promoted to double and lands here too, while a plain 1
    // goes to the int overload.
    TournamentRecordItems::SettingId(*this, record, AID);
    AddFloatItem(record, S("Value"), AValue);
    return record;
}

#undef S
