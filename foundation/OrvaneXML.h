#pragma once
// The typed message envelope every XML message of the program uses: one document whose ORVANEXML root holds
// GROUP elements and typed ITEM elements (ID, TYPE and one value in a fixed form). The TV, live-score,
// workstation and synchronisation messages derive from it and add only their actions, groups and items.
#include "foundation/SimpleXML.h"

#include <memory>

// Locale identifiers of the message families: English (United States) and the invariant locale.
constexpr int LOCALE_EN_US = 1033;
constexpr int LOCALE_INVARIANT = 127;

// The number format of a locale identifier; unknown identifiers take the user's locale.
TFormatSettings FormatSettingsOfLocale(int lcid);

class TOrvaneXml {
  public:
    explicit TOrvaneXml(int ALCID);
    TOrvaneXml(); // the invariant locale
    virtual ~TOrvaneXml();
    TOrvaneXml(const TOrvaneXml&) = delete;
    TOrvaneXml& operator=(const TOrvaneXml&) = delete;

    // Only Float items are written and read with it.
    TFormatSettings LocalFormatSettings;

    TSimpleXML* XmlDoc() const { return FXmlDoc.get(); }
    TXMLNode* XmlRoot() const { return FXmlRoot; }
    void SetXmlRoot(TXMLNode* root) { FXmlRoot = root; }

    // Called at the end of every load; message classes find their root and groups again here.
    virtual void AfterLoad() {}

    TXMLNode* AddGroup(TXMLNode* ANode, const QString& AID);
    TXMLNode* GetGroup(TXMLNode* ANode, const QString& AID) const;
    bool NodeExists(TXMLNode* ANode, const QString& AID) const;

    // Writers append a new ITEM to ANode and return it, or return none when they write nothing.
    TXMLNode* AddStringItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty = true);
    TXMLNode* AddHtmlItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty = true);
    TXMLNode* AddIntegerItem(TXMLNode* ANode, const QString& AID, int AValue);
    TXMLNode* AddIntegerItem(TXMLNode* ANode, const QString& AID, int AValue, int ANotIfValue);
    TXMLNode* AddBooleanItem(TXMLNode* ANode, const QString& AID, bool AValue);
    TXMLNode* AddBooleanItem(TXMLNode* ANode, const QString& AID, bool AValue, bool ANotIfValue);
    TXMLNode* AddFloatItem(TXMLNode* ANode, const QString& AID, double AValue);
    TXMLNode* AddFloatItem(TXMLNode* ANode, const QString& AID, double AValue, double ANotIfValue);
    TXMLNode* AddDateTimeItem(TXMLNode* ANode, const QString& AID, TDateTime AValue);
    TXMLNode* AddTimeItem(TXMLNode* ANode, const QString& AID, TDateTime AValue);
    // The stream's bytes from its position to its end.
    TXMLNode* AddBinaryItem(TXMLNode* ANode, const QString& AID, TStream& AValue);
    TXMLNode* AddBinaryItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty = true);
    TXMLNode* AddBinaryItem(TXMLNode* ANode, const QString& AID, const char* AValue, bool AIgnoreEmpty = true)
    {
        return AddBinaryItem(ANode, AID, QString::fromUtf8(AValue), AIgnoreEmpty);
    }

    // Readers look at the direct ITEM children of ANode only and take the first whose ID matches; an empty AID
    // takes the first ITEM. Missing data gives the type's default.
    QString GetItemAsString(TXMLNode* ANode, const QString& AID) const;
    QString GetItemAsHtml(TXMLNode* ANode, const QString& AID) const;
    QString GetItemAsBinaryItemString(TXMLNode* ANode, const QString& AID) const;
    int GetItemAsInteger(TXMLNode* ANode, const QString& AID, int ADefault = 0) const;
    bool GetItemAsBoolean(TXMLNode* ANode, const QString& AID, bool ADefault = false) const;
    TDateTime GetItemAsDateTime(TXMLNode* ANode, const QString& AID) const;
    TDateTime GetItemAsTime(TXMLNode* ANode, const QString& AID) const;
    double GetItemAsFloat(TXMLNode* ANode, const QString& AID) const;

    // Each load clears the document first and calls AfterLoad at its end.
    void LoadFromFile(const QString& AFilename);
    void LoadFromStream(TStream& AStream); // from position 0
    void LoadFromString(const QString& AXml);
    // At position 0, UTF-8 with byte-order mark and a final CR LF; the stream is not truncated.
    void SaveToStream(TStream& AStream) const;
    void SaveToFile(const QString& AFilename) const;
    // Prolog, CR LF and the whole tree on one line: the form the network links send.
    QString AsUnicodeString() const;
    void Clear();
    bool IsEmpty() const;

  protected:
    std::unique_ptr<TSimpleXML> FXmlDoc;
    TXMLNode* FXmlRoot = nullptr;

  private:
    TXMLNode* AddItem(TXMLNode* ANode, const QString& AID, const QString& AType);
};
