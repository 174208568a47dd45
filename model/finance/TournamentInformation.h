#pragma once
// Official tournament information records (general, men's, women's, downloaded) and time zones.
#include "model/core/ModelBase.h"

// An official tournament information record; events point at it.
class TTournamentInformation : public TModelItem {
public:
    explicit TTournamentInformation(TModelCollectionBase* collection = nullptr);
    ~TTournamentInformation() override;

    void Save();
    void Delete();
    // Both writes rebuild the round breakdown (SetPrizeMoneyTable).
    void SetPrizeMoney(int value);
    void SetPrizeMoneyCurrency(TPrizeMoneyCurrency value);
    // Fills MainPrizes and QualPrizes with the official breakdown of the currency, gender and total,
    // in the variant the women's singles draws call for. A combination whose amounts the program
    // does not know leaves the breakdown as it is.
    void SetPrizeMoneyTable();
    // The amount of a round (a TPrizeRoundCode); 0 for any other code. Doubles amounts are per team.
    double RoundMoney(int roundCode) const;
    // The total as a whole number, "+H" added when hospitality is provided.
    QString PrizeMoneyAsString() const;

    QString FReferee;  // referee
    QString FTournamentID;  // the federation's tournament ID
    TDateTime FAcceptProRankingDate{};  // ranking dates for acceptance and for seeding
    TDateTime FSeedProRankingDate{};  // ranking dates for acceptance and for seeding
    QString FTournamentName;  // tournament name
    int FPrizeMoney{};  // total prize money; write path `SetPrizeMoney`
    bool FHospitality{};  // hospitality provided
    QString FCircuit;  // circuit name
    int FGender{};  // 1 men, 2 women, 0 for the general record
    std::array<double, 12> MainPrizes{};  // main draw prize money per round (0..6 singles, 7..11 doubles)
    std::array<double, 3> QualPrizes{};  // qualifying prize money per round
    double FExchangeRate{};  // exchange rate to the currency
    QString FCurrency;  // currency of the tournament
    TDateTime FMainDrawStart{};  // start of the main draw
    double FResidentTax{};  // tax rates
    double FNonResidentTax{};  // tax rates
    int FCategory{};  // tournament category
    QString FRefereeTitle;  // referee's title
    QString FDirector;  // tournament director
    int FTournamentInformationType{};  // 1 general, 2 men, 3 women, 5 a tournament downloaded from the online service (it carries t
    QString FCircuitID;  // circuit ID
    std::unique_ptr<TEventList> FEvents;  // the events that use this record
    TDateTime FQualDrawStart{};  // start of qualifying
    int FQVFKeyType{};  // kind of the federation's key for this record
    TPrizeMoneyCurrency FPrizeMoneyCurrency = pmUSD;  // currency of the breakdown; writing it rebuilds the table (below)
    QString FApplicationCode;  // application code
    int FOrganization{};  // organisation number
    TDateTime FDownloadDate{};  // when the record was downloaded
    QString FWebCode;  // codes of the federation's web services
    QString FWebID;  // codes of the federation's web services
    QString FUnicode;  // codes of the federation's web services
    QString FLinkCode;  // codes of the federation's web services
    TDateTime FEndDate{};  // tournament dates
    TDateTime FStartDate{};  // tournament dates
};
class TTournamentInformations : public TModelCollection<TTournamentInformation> {
public:
    using TModelCollection::TModelCollection;
    // Makes sure the general (type 1), men's (2) and women's (3) records exist, adding the missing
    // ones in memory only, and points the tournament's three information references at them.
    void Init();
    // The first record that matches; IDs ignore the case of A-Z. None for type 0 (by type alone) and
    // for an empty ID (by ID alone).
    TTournamentInformation* ItemByType(int informationType) const;
    TTournamentInformation* ItemByTournamentID(const QString& tournamentID) const;
    TTournamentInformation* ItemByTypeTournamentID(int informationType, const QString& tournamentID) const;
    // The organisation number of the last downloaded record; -1 when there is none.
    int TournamentOrganization() const;
};
class TTournamentInformationList : public TTypedList<TTournamentInformation> {
public:
    TTournamentInformation* GetTournamentInformation(int index) const { return Get(index); }
    void SetTournamentInformation(int index, TTournamentInformation* item) { Put(index, item); }
};

// A time zone as the operating system names it. On this platform the key name is the IANA id, and the
// bias keeps the Windows convention of minutes west of UTC (UTC+1 is -60), so it is the negated
// standard offset.
class TOrvaneTimeZone : public TCollectionItem {
public:
    explicit TOrvaneTimeZone(TModelCollectionBase* collection = nullptr) { (void)collection; }
    // Copies every field of the other zone.
    void Assign(const TOrvaneTimeZone& source);

    QString FDisplayName;
    int FBias = 0;  // minutes
    QString FDaylightName;
    QString FStandardName;
    QString FKeyName;
};

class TOrvaneTimeZones : public TModelCollection<TOrvaneTimeZone> {
public:
    using TModelCollection::TModelCollection;
    // Writing an item copies the given zone into the item at the index.
    void SetItem(int index, const TOrvaneTimeZone& value) { this->GetItem(index)->Assign(value); }
    // Exact, case-sensitive names; none for an empty name or when absent.
    TOrvaneTimeZone* ItemByStandardName(const QString& name) const;
    TOrvaneTimeZone* ItemByKeyName(const QString& name) const;
    // Highest bias first (west to east), equal biases by display name ignoring case.
    void Sort();
};
