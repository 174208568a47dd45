/*
 * Builds and reads the envelope of the network messages, keeping pointers to its root, Header and
 * Action nodes. A new message gets them from BuildEnvelope, a received one from LocateNodes after
 * the load. The methods that add items then write into the Action group: AddActionData gives up
 * quietly when there is none, while the result methods raise.
 */
#include "network/ZJActionXml.h"

namespace {
const QString kRoot = QStringLiteral("ORVANEXML");
}

TZJActionXml::TZJActionXml() : TOrvaneXml(LOCALE_EN_US) {}

TZJActionXml::TZJActionXml(const QString& AAction) : TOrvaneXml(LOCALE_EN_US)
{
    BuildEnvelope(AAction);
}

void TZJActionXml::BuildEnvelope(const QString& AAction)
{
    // The root comes first because the groups are added beneath it; for the action "REPLY" the
    // Action group then starts with the ID item "REPLY".
    FXmlRoot = FXmlDoc->Document()->Nodes().Add(kRoot);
    FXmlRoot->Attributes().AddAttribute(QStringLiteral("VERSION"), QStringLiteral("1.0"));
    FXmlHeader = AddGroup(FXmlRoot, QStringLiteral("Header"));
    TXMLNode* version = AddGroup(FXmlHeader, QStringLiteral("Version"));
    AddIntegerItem(version, QStringLiteral("Hi"), 1);
    AddIntegerItem(version, QStringLiteral("Lo"), 1);
    FXmlAction = AddGroup(FXmlRoot, QStringLiteral("Action"));
    AddStringItem(FXmlAction, QStringLiteral("ID"), AAction);
}

void TZJActionXml::LocateNodes()
{
    // Cleared before the search, so that a document without the expected root leaves no pointer
    // from an earlier one.
    FXmlRoot = nullptr;
    FXmlHeader = nullptr;
    FXmlAction = nullptr;
    const TXMLNodes& nodes = FXmlDoc->Document()->Nodes();
    // Looks only at the nodes directly under the document and stops at the first match.
    for (int i = 0; i < nodes.Count() && !FXmlRoot; ++i)
        if (nodes.Items(i)->Name().compare(kRoot, Qt::CaseInsensitive) == 0)
            FXmlRoot = nodes.Items(i);
    if (!FXmlRoot)
        return;
    FXmlHeader = GetGroup(FXmlRoot, QStringLiteral("Header"));
    FXmlAction = GetGroup(FXmlRoot, QStringLiteral("Action"));
}

TXMLNode* TZJActionXml::ActionNode() const
{
    if (!FXmlAction)
        throw Exception(QStringLiteral("No Action Node"));
    return FXmlAction;
}

TXMLNode* TZJActionXml::AddActionData(const QString& AID, const QString& AValue)
{
    return FXmlAction ? AddStringItem(FXmlAction, AID, AValue) : nullptr;
}

TXMLNode* TZJActionXml::AddActionData(const QString& AID, int AValue)
{
    return FXmlAction ? AddIntegerItem(FXmlAction, AID, AValue) : nullptr;
}

// A string literal would convert to bool sooner than to QString; the const char* overload in the
// header keeps it from ending up here.
TXMLNode* TZJActionXml::AddActionData(const QString& AID, bool AValue)
{
    return FXmlAction ? AddBooleanItem(FXmlAction, AID, AValue) : nullptr;
}

// The request's action goes into an item named Action beside the ID item, so a reply keeps its own
// ID "REPLY" and still tells which action it answers.
void TZJActionXml::AddActionResult(const QString& AAction, int AResult, const QString& AMessage)
{
    TXMLNode* action = ActionNode();
    AddStringItem(action, QStringLiteral("Action"), AAction);
    AddIntegerItem(action, QStringLiteral("Result"), AResult);
    AddStringItem(action, QStringLiteral("Message"), AMessage);
}

void TZJActionXml::AddActionResult(const QString& AAction, int AResult)
{
    TXMLNode* action = ActionNode();
    AddStringItem(action, QStringLiteral("Action"), AAction);
    AddIntegerItem(action, QStringLiteral("Result"), AResult);
}

// ResultCode is an item apart from Result; TZJBase::SendXml judges a reply by Result alone.
TXMLNode* TZJActionXml::AddActionResultCode(int ACode)
{
    return AddIntegerItem(ActionNode(), QStringLiteral("ResultCode"), ACode);
}
