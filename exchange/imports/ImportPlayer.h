#pragma once
// The staging rows of the import wizards: what a wizard reads is kept here, shown on its result page and
// written only once the user confirms. A row is a person, or a club in the club import. Also the header
// texts by which the wizards preselect their mapping combo boxes.
#include "model/core/ModelTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TImportPlayer : public TCollectionItem {
  public:
    // The organisation whose names are written family name first.
    static constexpr int AsianNameOrganization = 69;

    TImportPlayer();
    // 1 for a gender starting with M, 2 for one starting with F (either case), else 0.
    int GenderID() const;

    QString MemberID;
    QString ForeignID;
    QString Name;
    QString FirstName;
    QString MiddleName;
    bool HasAsianName = false;
    QString Address, Address2, Address3;
    QString PostalCode, City, State, Country, County;
    QString PhoneHome, PhoneWork, Mobile, Email, Website;
    QString Gender;
    TDateTime DOB = 0;
    QString Level1, Level2, Level3;
    QString Club;
    QString Abbreviation;
    QString ClubID, District, DistrictID;
    int Ranking1 = 0, Ranking2 = 0, Ranking3 = 0;
    double Rating1 = 0, Rating2 = 0, Rating3 = 0;
    double Points1 = 0, Points2 = 0, Points3 = 0;
    QString BankAccount, AccountName;
    Currency Paid, Discount;
    QString Memo;
    QString Event;
    QString Seed;
    QString EventForeignID, EventPartnerID;
    int BackNr = 0;
    double Weight = 0;
    QString RankingStatus;
    bool DTBRLJ = false, DTBRLU = false, DTBRLA = false, DTBRLS = false;
    int DTBRGJUAK = 0, DTBRGSEN = 0;
    int NumMatches = 0, NumWins = 0;
    int EventID = 0;
    int AcceptRankingJunior = 0, SeedRankingJunior = 0;
    QString AcceptType;
    int AcceptPosition = 0;
    TPlayer* Player = nullptr;
    TImportPlayer* Partner = nullptr;
    QString ParaClass, ParaClassStatus;
};

class TImportPlayers : public TOwnedCollection<TImportPlayer> {
  public:
    TImportPlayer* Add() { return Emplace(); }
    TImportPlayer* Items(int index) const { return GetItem(index); }
    // The first row whose member id equals the text ignoring the case of A-Z; none for a text that is
    // empty once blanks and control characters are trimmed. The text itself is compared untrimmed.
    TImportPlayer* FindMemberID(const QString& memberID) const;
};

// The rows of an import by member id, for looking up every player of a tournament: the same answers as
// TImportPlayers::FindMemberID without a pass over the rows for each player. The rows must not change
// while it is used.
class TImportPlayerIndex {
  public:
    explicit TImportPlayerIndex(const TImportPlayers& rows);
    TImportPlayer* Find(const QString& memberID) const;

  private:
    QHash<QString, TImportPlayer*> FByID;
};

class TImportRanking : public TCollectionItem {
  public:
    QString MemberID;
    int Ranking = 0;
    double Points = 0;
    TRankingCategory* Category = nullptr;
    TPlayer* Player = nullptr;
};

class TImportRankings : public TOwnedCollection<TImportRanking> {
  public:
    TImportRanking* Add() { return Emplace(); }
    TImportRanking* Items(int index) const { return GetItem(index); }
    TImportRanking* FindMemberID(const QString& memberID) const;
};

// The header texts the wizards look for, in this order.
const QStringList& ImportColumnNames();
