#pragma once
// The SEPA payment files a bank takes as one batch: a direct-debit collection (pain.008.001.02) and a credit
// transfer (pain.001.001.03), built on the program's own XML model, and the account checks the collection
// dialog and the player dialog use. An IBAN is tested by its ISO 7064 mod 97-10 check digits.
//
// Banks read these files as they stand: element order, the fixed texts and the number formats are part of
// the contract. The writer checks no account itself; callers test them first.
#include "foundation/SimpleXML.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <memory>

// The remainder modulo 97 of the number the text spells, each letter standing for the two digits 10
// ("A") to 35 ("Z"). Raises EConvertError "TestModulo97(%s): invalid data" for any other character
// (lower-case letters and blanks included).
int TestModulo97(const QString& text);
// Longer than 15 characters, two capital letters in front, and the check digits hold over the whole
// number (characters 5 to the end, then the country, then the check digits).
bool IsValidIBAN(const QString& iban);
// A bank code of 8 or 11 characters, blanks at either end aside.
bool IsValidBIC(const QString& bic);
// 19 characters without the blanks at either end; in front a country code of two letters and two check
// digits, as a Dutch creditor identifier starts.
bool IsValidCreditorID(const QString& id);
// The text without diacritics and without every character the SEPA character set lacks (the blank,
// "()+,-./:?", digits and the letters A-Z, a-z remain).
QString SepaText(const QString& text);

enum TSEPASequenceType : int { seqtypeOneOff, seqTypeFirst, seqtypeRecurring };
// A few Dutch banks refuse a debtor agent element without content; they get "NOTPROVIDED".
enum TBankType : int { btOther, btABNAMRO, btLanschot, btRegiobank };

class TOrvaneSepa {
  public:
    TOrvaneSepa();
    ~TOrvaneSepa();
    TOrvaneSepa(const TOrvaneSepa&) = delete;
    TOrvaneSepa& operator=(const TOrvaneSepa&) = delete;

    TSimpleXML* XmlDoc() const { return FXmlDoc.get(); }
    TXMLNode* XmlRoot() const { return FXmlRoot; }

    // A collection: the document, the group header and the batch, one debit per debtor, then the totals.
    void InitIncassoXML();
    void AddIncassoHeader();
    void AddIncasso(const QString& AccountName, const QString& AccountIBAN, Currency Amount, const QString& MandateId,
                    const QString& Description, const QString& IncassoID, TDateTime SignatureDate);
    void FinalizeIncasso();

    // A credit transfer in the same steps.
    void InitPaymentXML();
    void AddPaymentHeader();
    void AddPayment(const QString& AccountName, const QString& AccountIBAN, Currency Amount,
                    const QString& Description);
    void FinalizePayment();

    // The document as UTF-8 with its declaration and without indentation, as the bank reads it.
    QByteArray AsBytes() const;

    TFormatSettings FormatSettings;
    TXMLNode* InitiationNode = nullptr;
    TXMLNode* HeaderNode = nullptr;
    int NumTransactions = 0;
    Currency TotalAmount;
    QString BatchName;
    QString MyIBAN;
    QString MyBIC;
    QString MyAccountName;
    QString IncassantID;
    TDateTime ProcessingDate = 0;
    TSEPASequenceType SequenceType = seqtypeOneOff;
    TBankType Bank = btOther;

  private:
    void InitDocument(const QString& schema, const QString& initiation, bool schemaLocation);
    void AddGroupHeader(bool withControlSum, const QString& initiatingName);
    void CountTransaction(Currency amount);
    void Finalize();
    QString Amount(Currency value) const;

    std::unique_ptr<TSimpleXML> FXmlDoc;
    TXMLNode* FXmlRoot = nullptr;
    TXMLNode* FPaymentInformation = nullptr;
};
