#pragma once
// The Dutch ClieOp03 bank order: one batch of direct debits or payments as fixed records of 50 characters,
// the older of the two collection formats. The class only assembles the records; callers check the
// accounts and write the lines.
//
// Account numbers are 64-bit: a valid ten-digit Dutch account is above the 32-bit range.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// An account number as ClieOp takes it: the trimmed text as a whole number other than 0.
bool ClieOpAccountNumber(const QString& text, int64_t& number);

class TClieOp {
  public:
    // Header, per transaction AddIncasso or AddBetaling, footer. A second header restarts the totals and
    // keeps the earlier lines.
    void MakeClieOpHeader();
    // A collection from the customer's account into ours; the city record only when a city is given.
    void AddIncasso(const QString& Customer, Currency Amount, int64_t Account, const QString& City,
                    const QString& CustomerID, const QString& Description);
    // A payment from our account to the customer's.
    void AddBetaling(const QString& Customer, Currency Amount, int64_t Account, const QString& City,
                     const QString& CustomerID, const QString& Description);
    void MakeClieOpFooter();

    // The records, each ended by CR LF, in the ANSI code page.
    QByteArray AsBytes() const;

    int TransactionCount = 0;
    Currency TotalAmount;
    int64_t TotalAccount = 0; // the last ten digits of the sum of every transaction's two accounts
    int BatchNumber = 0;
    int64_t MyAccount = 0;
    QString CompanyName;
    QString GeneralDescription;
    TDateTime ProcessingDate = 0;
    QStringList Lines;
    bool Test = false;
    int ClieopType = 0; // 0 a collection batch, any other value a payment batch

  private:
    void CountTransaction(Currency amount, int64_t account);
};
