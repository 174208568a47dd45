/*
 * Sends the entries request and reads its reply into values of the tournament model: node lists,
 * money, payment types, availability bits and events. RequestOnlineEntries leaves the reply in the
 * TXZJSync it was given, and the readers then walk that same document. The lists hold plain
 * pointers into it, and nothing here copies or frees a node. Event lookups go to the global
 * tournament.
 */
#include "online/OnlineEntries.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/SyncServices.h"
#include "platform/rtl/SysUtils.h"

QString OnlineEntriesSiteCode()
{
    return ReadSettingString(QStringLiteral("SiteCode"), QString());
}

int RequestOnlineEntries(TXZJSync& sync, const QString& code)
{
    sync.Init(QString::fromLatin1(OnlineEntriesAction));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), code);
    return sync.Synchronize();
}

void StampLastEntryPickup(TDateTime now)
{
    WriteSettingFloat(QStringLiteral("LastEntryPickup"), now);
}

QList<TXMLNode*> OnlineEntryRecords(const TXZJSync& reply)
{
    QList<TXMLNode*> records;
    if (TXMLNode* result = reply.ResultNode())
        for (int i = 0; i < result->Nodes().Count(); ++i)
            records << result->Nodes().Items(i);
    return records;
}

QList<TXMLNode*> ReplyLines(const TOrvaneXml& reply, TXMLNode* node, const QString& group)
{
    QList<TXMLNode*> lines;
    // A null node and a missing group both end as an empty list, so callers can loop without a
    // test.
    TXMLNode* lineGroup = node ? reply.GetGroup(node, group) : nullptr;
    if (lineGroup)
        for (int i = 0; i < lineGroup->Nodes().Count(); ++i)
            lines << lineGroup->Nodes().Items(i);
    return lines;
}

bool IsGroupEntryRecord(const TOrvaneXml& reply, TXMLNode* record)
{
    if (reply.GetGroup(record, QStringLiteral("GroupEntries")))
        return true;
    const int method = reply.GetItemAsInteger(record, QStringLiteral("OnlineEntryMethodID"));
    return method == OnlineMethodGroup || method == OnlineMethodGroupAlso;
}

Currency ReplyAmount(const TOrvaneXml& reply, TXMLNode* node, const QString& id)
{
    // Rounded, not cut: a double can lie just below the decimal amount, and a cut would lose a
    // ten-thousandth. 12.5 becomes the raw value 125000.
    return Currency::FromRaw(Round(reply.GetItemAsFloat(node, id) * double(Currency::Scale)));
}

namespace {
struct TProvider {
    int ID;
    int PaymentType;
    const char* Name;
};
// The first four rows differ in ID and payment type (provider 5 books as type 10), so one must not
// stand in for the other.
constexpr TProvider Providers[] = {
    {2, 6, "Paypal"},     {3, 7, "Active"},        {4, 8, "NuPay"},       {5, 10, "iDeal"},
    {13, 13, "GMO"},      {14, 14, "MTC"},         {16, 16, "iDeal2"},    {17, 17, "Stripe"},
    {18, 18, "PayEx"},    {19, 19, "CyberSource"}, {20, 20, "Paytrail"},  {21, 21, "MakeCommerce"},
    {22, 22, "Quickpay"}, {23, 23, "PayDollar"},   {1000, 1000, "Admin"},
};
const TProvider* ProviderOf(int providerID)
{
    for (const TProvider& p : Providers)
        if (p.ID == providerID)
            return &p;
    return nullptr;
}
} // namespace

int PaymentProviderToPaymentType(int providerID)
{
    const TProvider* p = ProviderOf(providerID);
    return p ? p->PaymentType : 0;
}

QString PaymentProviderName(int providerID)
{
    const TProvider* p = ProviderOf(providerID);
    return p ? QString::fromLatin1(p->Name) : QString();
}

TAvailabilityBits ReplyAvailabilityBits(const QString& text)
{
    TAvailabilityBits bits;
    // 96 is 24 hours of four quarters; longer text is ignored from there on. "0011" sets bits 2
    // and 3, 00:30 to 01:00.
    const int quarters = int(std::min<qsizetype>(text.size(), 96));
    for (int i = 0; i < quarters; ++i)
        if (text[i] == u'1')
            bits.Set(i);
    return bits;
}

TEvent* FindReplyEvent(int eventID, const QString& eventCode)
{
    TTournament* t = ::Tournament;
    if (!t)
        return nullptr;
    if (!eventCode.isEmpty())
        if (TEvent* event = t->Events->ItemByForeignID(eventCode))
            return event;
    return t->Events->ItemByID(eventID);
}

TEvent* ReplyLineEvent(const TOrvaneXml& reply, TXMLNode* line, bool codeFallback)
{
    QString code = reply.GetItemAsString(line, QStringLiteral("RemoteCode"));
    // Code is read only when RemoteCode is empty. A RemoteCode that no event carries goes straight
    // on to the ID.
    if (code.isEmpty() && codeFallback)
        code = reply.GetItemAsString(line, QStringLiteral("Code"));
    return FindReplyEvent(reply.GetItemAsInteger(line, QStringLiteral("ID")), code);
}

bool RecordMark(TXMLNode* record, const QString& mark)
{
    const TXMLAttribute* a = record->FindAttribute(mark);
    return a && a->ValueAsBoolean();
}

void SetRecordMark(TXMLNode* record, const QString& mark, bool value)
{
    const QString text = value ? QStringLiteral("true") : QStringLiteral("false");
    // An existing mark is overwritten, so a record does not collect the same attribute twice;
    // false is written out, not removed.
    if (TXMLAttribute* a = record->FindAttribute(mark))
        a->SetValue(text);
    else
        record->Attributes().AddAttribute(mark, text);
}
