#pragma once
// The envelope that the court, TV and workstation messages share: the ORVANEXML root (VERSION "1.0"), a
// Header group with the Version group (Hi 1, Lo 1) and an Action group whose ID item names the action.
// Replies are messages for the action "REPLY" that carry the request's action and a result code.
#include "foundation/OrvaneXML.h"

class TZJActionXml : public TOrvaneXml {
  public:
    // An empty document, to be filled by loading a received text.
    TZJActionXml();
    // A new message for the action (no ID item when it is empty).
    explicit TZJActionXml(const QString& AAction);

    TXMLNode* XmlHeader() const { return FXmlHeader; }
    TXMLNode* XmlAction() const { return FXmlAction; }

    // After every load: the root is the element ORVANEXML right under the document (its name in any
    // case) and the Header and Action groups are found under it; without that element all three are none.
    void AfterLoad() override { LocateNodes(); }
    virtual void LocateNodes();

    // Items of the Action group; without an Action group nothing is written and none is returned.
    TXMLNode* AddActionData(const QString& AID, const QString& AValue);
    TXMLNode* AddActionData(const QString& AID, const char* AValue)
    {
        return AddActionData(AID, QString::fromUtf8(AValue));
    }
    TXMLNode* AddActionData(const QString& AID, int AValue);
    TXMLNode* AddActionData(const QString& AID, bool AValue);
    // The items Action, Result and Message (each String item left out when empty). Raise "No Action
    // Node" without an Action group.
    void AddActionResult(const QString& AAction, int AResult, const QString& AMessage);
    void AddActionResult(const QString& AAction, int AResult);
    TXMLNode* AddActionResultCode(int ACode);

  protected:
    // The Action group; raises "No Action Node" when there is none.
    TXMLNode* ActionNode() const;
    // The root, Header (with Version) and Action groups of a new message.
    void BuildEnvelope(const QString& AAction);

    TXMLNode* FXmlHeader = nullptr;
    TXMLNode* FXmlAction = nullptr;
};
