#pragma once
// Clubs, districts, and the country and county records.
#include "model/core/ModelBase.h"

class TClub : public TModelItem {
public:
    explicit TClub(TModelCollectionBase* collection = nullptr);
    ~TClub() override;


    // Queued in the open transaction once per save (each save is written), else OnSaveClub.
    void Save();
    void Delete();
    // A club with players or teams is never deleted.
    bool CanDelete() const;
    // The abbreviation, or the name when there is none.
    QString DisplayName() const;
    void SetDistrict(TDistrict* value);
    int NumCourts(int index) const;  // index 1..7
    void SetNumCourts(int index, int value);
    // The tournament's entry fee of all entries of the club's players taken together: a doubles entry of two
    // members counts once for each, and the first, second and further fees run over the whole club.
    Currency TotalFee() const;
    // TotalFee less what the club has paid.
    Currency AmountDue() const;
    // Entries of the club's players in events whose schedule block lies on the day; an entry counts once
    // per member that holds it.
    int JudoPlayers(const TTournamentDay* day) const;
    // One card per started group of players-per-coach judo entries of the day, at most the maximum of
    // coaches.
    int CoachCards(const TTournamentDay* day) const;
    // Adds the teams' scheduled matches (finished ones too) to the day and time counters of home and
    // away; the counters are made and cleared by the caller.
    void CountHomeAway();

    QString FName;  // club name
    TDistrict* FDistrict{};  // the district; changed only through `SetDistrict`
    QString FClubID;  // the club's identifier given by its federation
    std::unique_ptr<TPlayerList> FPlayers;  // the club's players (kept by the player's club setter)
    std::unique_ptr<TPlayerList> FTeams;  // the club's teams (team records are players of the team type)
    std::unique_ptr<TDayHomeAwayCounters> FDayHomeAwayCounters;  // per tournament day a home and away counter with per-time counters
    std::array<int, 7> FNumCourts{};  // court counts of the club, indexes 1 to 7 through NumCourts
    QString FWebsite;  // contact and address data
    QString FEmail;  // contact and address data
    QString FFax;  // contact and address data
    QString FMobile;  // contact and address data
    QString FPostalCode;  // contact and address data
    QString FPhone;  // contact and address data
    QString FCity;  // contact and address data
    QString FAddress;  // contact and address data
    QString FContact;  // contact and address data
    TLocation* FLocation{};  // the club's location (venue)
    QString FFaxPrivate;  // further contact and address lines
    QString FPhonePrivate;  // further contact and address lines
    QString FAddress2;  // further contact and address lines
    QString FAddress3;  // further contact and address lines
    QString FState;  // further contact and address lines
    TCountry* FCountry{};  // the club's country
    QString FExternalLink;  // link to the club in an outside system
    QString FForeignID;  // identifier of the club in an outside system (imports)
    std::unique_ptr<TPaymentList> FPayments;  // payments made by the club (kept by the payment's club setter)
    QString FAbbreviation;  // short name
    QString FMemo;  // free notes
    bool FValidated{};  // validation mark; false for a new club
};

class TDistrict : public TModelItem {
public:
    explicit TDistrict(TModelCollectionBase* collection = nullptr);
    ~TDistrict() override;

    void Save();
    void Delete();
    // A district with clubs is never deleted.
    bool CanDelete() const;
    // The abbreviation, or the name when there is none.
    QString DisplayName() const;

    QString FName;
    QString FCode;  // the district code
    std::unique_ptr<TClubList> FClubs;  // the district's clubs, kept by TClub::SetDistrict
    QString FAbbreviation;
};

// A country or a county (counties use the same record). Not stored through events: the tables
// fill them at start.
class TCountry : public TModelItem {
public:
    explicit TCountry(TModelCollectionBase* collection = nullptr);

    // Countries are not stored through events: both do nothing.
    void Save() {}
    void Delete() {}

    QString FName;
    QString FCode;  // the code shown in entries and lists
    int FImageIndex = -1;  // index of the flag picture; -1 none
    QString FISOCode;
    QString FOrvaneCode;  // the program's own code of the country
};

// The text lookups of clubs, districts and countries take the argument as given (blanks are not trimmed)
// and ignore the case of A-Z only; a blank argument finds nothing, not even a record whose field is empty.
class TClubs : public TModelCollection<TClub> {
public:
    using TModelCollection::TModelCollection;
    TClub* ItemByForeignID(const QString& foreignID) const;
    TClub* FindForeignID(const QString& foreignID) const;
    TClub* FindName(const QString& name) const;
    TClub* FindClubID(const QString& clubID) const;
    TClub* FindAbbreviation(const QString& abbreviation) const;
};

class TDistricts : public TModelCollection<TDistrict> {
public:
    using TModelCollection::TModelCollection;
    TDistrict* FindDistrictCode(const QString& code) const;
    TDistrict* FindName(const QString& name) const;
};

class TCountries : public TModelCollection<TCountry> {
public:
    using TModelCollection::TModelCollection;
    TCountry* FindCode(const QString& code) const;
    TCountry* FindOrvaneCode(const QString& code) const;
    TCountry* FindISOCode(const QString& code) const;
    TCountry* FindName(const QString& name) const;
};

class TClubList : public TTypedList<TClub> {
public:
    TClub* GetClub(int index) const { return Get(index); }
    void SetClub(int index, TClub* club) { Put(index, club); }
    // By name ignoring the case of A-Z, equal names by ID.
    void Sort();
};

class TDistrictList : public TTypedList<TDistrict> {
public:
    TDistrict* GetDistrict(int index) const { return Get(index); }
    void SetDistrict(int index, TDistrict* district) { Put(index, district); }
};

class TCountryList : public TTypedList<TCountry> {
public:
    TCountry* GetCountry(int index) const { return Get(index); }
    void SetCountry(int index, TCountry* country) { Put(index, country); }
    // By name ignoring the case of A-Z; equal names keep no particular order.
    void Sort();
};
