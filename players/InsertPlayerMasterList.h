#pragma once
// The player database side of the insert player dialog: the master-list search (keys of the matching rows in
// name order, each row read only when the list shows it) and the federation status of a row.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QHash>
#include <QString>
#include <QVector>

class TDBConnection;
class TDBQuery;

// One row of the player database's players table as the dialog shows and judges it.
struct TMasterListRow {
    int ID = 0;
    QString MemberID, PlayerID, Name, FirstName, MiddleName, Country, RankingCountry, Concurrency, Phone, Mobile;
    int Gender = 0;
    TDateTime DOB = 0;
    int NationalRanking = 0, Ranking1 = 0, Ranking2 = 0, ProRanking1 = 0, ProRanking2 = 0, QVF18Ranking = 0;
    int VDR14SeedRanking = 0, VDR16SeedRanking = 0;
    bool HasOLAccount = false, QuadPlayer = false, MembershipCompleted = false, QVFIDObtained = false;
    bool Suspended = false, MaxTournaments = false, Sanctioned = false, AgeFlag = false;
    Currency CurrentYearPF, OnsiteIOSFee, HistoricFines, USD500Fines, CurrentYearFines, TotalAmountDue,
        MinimumPayment;
    int WCSinglesMain = 0, WCSinglesQual = 0, WCDoublesMain = 0, WCDoublesQual = 0;
    int WCUsageAllowanceSingles = 0, WCUsageAllowanceDoubles = 0;
};

class TMasterListSearch {
  public:
    explicit TMasterListSearch(TDBConnection* connection) : FConnection(connection) {}

    // The rows whose last name starts with the trimmed text or whose member ID contains it (any row for an
    // empty text), of the gender (0: any), quad players only when asked; by last, first and middle name.
    void Refill(const QString& search, int gender, bool quad);
    int Count() const { return int(FIDs.size()); }
    // The row at the list position, read from the database the first time it is asked for; a row that is
    // gone meanwhile reads as an empty row with ID 0.
    const TMasterListRow& Row(int index);

  private:
    TDBConnection* FConnection;
    QVector<int> FIDs;
    QHash<int, TMasterListRow> FRows;
};

// The current row of a query on the players table, every column of the row read.
void ReadMasterListRow(TDBQuery& q, TMasterListRow& r);
// The row read by member ID (an exact match, the ID bound as it is); false when there is none.
bool ReadMasterListRow(TDBConnection* connection, const QString& memberID, TMasterListRow& row);

// The federation status 0 to 3 of a row in the edition, and its text: one line per finding, each ended by CR.
int MasterListStatus(const TMasterListRow& row, int edition, QString& text);
