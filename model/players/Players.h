#pragma once
// Players and teams (a team is a player record of type 2), their collection and typed list, and the
// two rating records every player owns.
#include "model/core/ModelBase.h"
#include "platform/rtl/OwnedOnDemand.h"

#include <QHash>

class TPlayer : public TModelItem {
public:
    explicit TPlayer(TModelCollectionBase* collection = nullptr);
    ~TPlayer() override;


    // Stores the player: joins PlayersList (a team TeamsList), then queues it in the open
    // transaction or fires OnSavePlayer (OnSaveTeam).
    void Save();
    // The cascade: detaches and deletes everything that belongs to the player, then the player.
    void Delete();
    bool CanDelete() const;
    void CopyToPlayersList();
    void CopyToTeamsList();

    void SetClub(TClub* value);
    // The name writes trim characters below code 33 at both ends; the last and first names then
    // follow the tournament's last-name and first-name formats (1 capitalised, 2 upper case).
    void SetName(const QString& value);
    void SetFirstName(const QString& value);
    void SetMiddleName(const QString& value);
    void SetMemberID(const QString& value);
    // Keeps the date only; a year after the current one is taken as the same day 100 years earlier.
    void SetDateOfBirth(TDateTime value);
    // The photo named by the member ID in the tournament's picture folder, when smaller than 70 KB;
    // a file that cannot be read leaves the picture as it was.
    void LoadPicture();

    // Name texts, made on reading from the stored names and the tournament's player name format.
    QString AsianName() const;
    QString LFName() const;
    QString FLName() const;
    QString FormatName() const;
    QString InitialName() const;
    // Family name first for Asian names (last, first), else first, middle when given, last.
    QString Initials() const;

    // Calendar age on the date: the difference of the years, one less before the birthday.
    int AgeAtDate(TDateTime date) const;
    // The age on 31 December of the season: the year of the last tournament day, else the current year.
    int SeasonAge() const;
    // Whole years of 365.25 days up to now; in the professional, wheelchair and beach editions up to
    // the start of the men's qualifying (men) or the women's main draw (women), none for no gender.
    int Age() const;
    // Whole years of 365.25 days up to the main draw of the player's gender, else the first day.
    int QVFAge() const;
    int entryAgeGroup() const;
    // The number at the end of the name ("Team 12" is 12); 0 without one or when it is too large.
    int FindTeamNr() const;
    // The address label's lines joined by CR LF.
    QString AsLabel() const;
    // The short codes of the player's code violations, each ended by CR LF.
    QString CodeViolationAsString() const;

    // Federation status: one line per finding, each ended by CR, and a severity of 0 (nothing) to
    // 3 (blocking). The entry decides which wild-card counters count; none leaves them out. The
    // federation editions and a few organisations use the federation's rules, the others the
    // register validation.
    QString Flags(const TEntry* entry) const;
    int FlagStatus(const TEntry* entry) const;
    QString QVFFlags(const TEntry* entry) const;
    int QVFFlagStatus(const TEntry* entry) const;
    // Accepted in another tournament than this one.
    bool HasCommittedTournament() const;
    bool QVFIDVisible() const;
    QString QVFIDDisplay() const;
    Currency QVFCollectedFines() const;
    // The fee of the player's entries and entry-form choices, and what of it is still open (negative
    // when overpaid).
    Currency TotalFee() const;
    Currency AmountDue() const;
    // Fills the computed prize money values from the inputs and the exchange rate of the
    // information record of the player's gender; saves nothing.
    void CalculatePrizeMoney();
    // Derives the singles status from the first singles entry and saves the player when it changed.
    void CalculateSinglesStatus();
    // The level of the player's level record of the type for match type 1 singles, 2 doubles, 3 mixed;
    // none without such a record.
    TPlayerLevel* FindPlayerLevel(int levelType, int matchType) const;
    // The level that counts for the event; none when the player has none.
    TPlayerLevel* EventLevel(const TEvent* event) const;

    // Which ranking, rating, level and points value counts for an event: by edition, organisation,
    // the tournament's ranking switches and the profile. 0 (nil) means none.
    int EventRanking(const TEvent* event) const;
    TRankingCategory* EventRankingCategory(const TEvent* event) const;
    int Rank(const TEvent* event) const;
    QString RankAsString(const TEvent* event) const;
    QString EventRankingAsString(const TEvent* event) const;
    int TeamRanking(const TPlayer* team) const;
    int WheelSeedRank(const TEvent* event) const;
    int BeachSeedRank(const TEvent* event) const;
    int SeniorSeedRank(const TEvent* event) const;
    double SeniorSeedPoints(const TEvent* event) const;
    double SeniorSeedPointsDoubles(const TEvent* event) const;
    double OAGPoints(const TEvent* event) const;
    double SiOAGPoints(const TEvent* event) const;
    double DoOAGPoints(const TEvent* event) const;
    double EventPoints(const TEvent* event) const;
    QString EventPointsAsString(const TEvent* event) const;
    int EventAcceptRanking(const TEvent* event) const;
    // A junior seed position derived from the professional seed ranking; 999999 for none.
    int VirtualSeedRanking(const TEvent* event = nullptr) const;
    int RankingGroup() const;
    double FindPlayerRating(int ratingType, int matchType) const;
    double EventRating(const TEvent* event) const;
    QString EventRatingAsString(const TEvent* event) const;
    QString EventLevelAsString(const TEvent* event) const;
    double EventQVR(const TEvent* event) const;
    int EventQVRConfidence(const TEvent* event) const;
    QString EventQVRAsString(const TEvent* event) const;
    QString EventQVRConfAsString(const TEvent* event) const;
    double EventUTR(const TEvent* event) const;
    int EventUTRStatus(const TEvent* event) const;
    QString EventUTRAsString(const TEvent* event) const;
    QString EventUTRCBRAsString(const TEvent* event) const;
    // Average points of the team's best-rated players, up to numPlayers of them.
    double LTATeamRating(int numPlayers) const;
    QString Rating1AsString() const;
    QString Rating2AsString() const;
    QString Rating3AsString() const;
    QString RatingPAsString() const;
    QString Points1AsString() const;
    QString Points2AsString() const;
    QString Points3AsString() const;
    QString QVR1AsString() const;
    QString QVR2AsString() const;

    // The player's matches over all entries.
    bool HasMatches() const;
    int EventsPlayed() const;
    int ActiveEvents() const;
    TCourt* IsOnCourt() const;
    // Refill each entry's scheduled matches first (ScheduledMatches does); these sum them per entry,
    // and PerEvent takes the largest entry's count.
    int MatchesOnDate(TDateTime date, const TMatch* match) const;
    int MatchesOnDatePerEvent(TDateTime date, const TMatch* match) const;
    // Both fill the list afresh, in match order.
    void ScheduledMatches(TMatchList* list) const;
    void MatchesToPlay(TMatchList* list, bool includeFinished, bool includeNotScheduled) const;
    int MaxMatchesToFinal() const;
    // Fills Conflicts with one CR LF separated line per clashing pair of unfinished scheduled matches
    // and shows it as a warning when asked; true when there is a clash.
    bool CheckConflicts(bool showMessage);
    // Appends a first-match record per entry that still plays (or has no draw rows yet). With
    // setWarnedStatus the found match is marked as told to the player.
    void MakeFirstMatches(bool setWarnedStatus);
    // Whole minutes of rest the player still needs after leaving the court; 0 when rested.
    int BreakTime() const;
    // Share (0..100, half to even) of the tournament's time slots in which the player is unavailable,
    // from today's date on when asked; 100 without any slot.
    int NotAvailablePercentage(bool fromToday) const;
    // Weigh-in weight, else declared weight, else the weight given with the entry.
    double CurrentWeight() const;
    // The youngest age class (by the leagues' age order) of the player's gender whose first event
    // admits the date of birth; none when no league fits.
    TLeague* CalculateJudoLeague() const;
    // The weight class of the league for CurrentWeight: the narrowest class that takes the weight.
    TEvent* CalculateJudoEvent(const TLeague* league) const;
    // The same for the player's own age class; none without gender, date of birth or weight.
    TEvent* CalculateJudoEvent() const;

    // Texts and numbers of the player columns of lists, prints and exports. Column 99 sorts the
    // player's entries into event order first. Unknown columns give "" or 0.
    QString GetStringValue(int id) const;
    int GetIntegerValue(int id) const;

    // Fields are public: other subsystems read them directly. Properties with a write path are the
    // Set... operations.
    QString FName;  // last name; for a team, the team name (set through `SetName`)
    TCountry* FCountry{};  // nationality; nil = none
    TClub* FClub{};  // club; changed through `SetClub`
    QString FEmail;  // e-mail address
    QString FContact;  // contact person
    TDateTime FEntryDate{};  // date and time of entry; 0 = none
    QString FState;  // state or province
    QString FPostalCode;  // postal code
    QString FAddress;  // first address line
    QString FCity;  // city
    QString FFax;  // fax number
    QString FPhoneOffice;  // office phone
    QString FPhone;  // home phone (property `PhoneHome`)
    QString FMobile;  // mobile phone
    Currency FDiscount;  // discount granted on the fee
    QString FMemberID;  // membership number at the player's association or federation; trimmed by its setter,
                        // which also keeps the collection's look-up by member ID in step: write it through that
    QString FFirstName;  // first name (written through the property `FirstName`, see the name writes below)
    QString FMiddleName;  // middle name; trimmed by its setter
    int FRanking1{};  // singles ranking position; 0 = none
    int FRanking2{};  // doubles ranking position; 0 = none
    QString FMemo;  // free remarks, may hold line breaks
    TDateTime FDateOfBirth{};  // date of birth; 0 = unknown (written through the property `DateOfBirth`, below)
    int FGender{};  // 0 unknown, 1 male ("M"), 2 female ("F")
    TOwnedOnDemand<TEntryList> FEntries;  // the player's entries (elements belong to the tournament's entries)
    TOwnedOnDemand<TAvailabilityList> FAvailability;  // the player's availability records, one per date
    int FPlayerType{};  // 1 player, 2 team; set to 1 by the constructor
    int FRanking3{};  // mixed-doubles ranking position; 0 = none
    TOwnedOnDemand<TTeamPlayerList> FTeamPlayers;  // team memberships that name this record, as the player (for a person) or as the team (for a
    TOwnedOnDemand<TSubMatchList> FSubMatches;  // rubbers of team matches in which the player plays
    int FEntryMethod{};  // how the player entered: 0 "Manual", 1 "Internet"
    TOwnedOnDemand<QImage> FPicture;  // the player's photo (see LoadPicture)
    TCountry* FCounty{};  // county, from the counties table; nil = none
    bool FIsPlaying{};  // the player plays a rubber that is on court now (kept by the tournament); false
    int FRanking14{};  // under-14 ranking
    int FRanking50{};  // 50+ ranking
    int FRanking35{};  // 35+ ranking
    int FRanking55{};  // 55+ ranking
    int FRanking45{};  // 45+ ranking
    int FRanking65{};  // 65+ ranking
    int FRanking60{};  // 60+ ranking
    int FRanking12{};  // under-12 ranking
    int FRanking18{};  // under-18 ranking
    int FRanking40{};  // 40+ ranking
    int FRanking16{};  // under-16 ranking
    int FRanking70{};  // 70+ ranking
    uint16_t FDayOfWeek{};  // a day of the week, 1 to 7 (column 90); 0 = none
    QString FAddress3;  // third address line
    QString FAddress2;  // second address line
    int FNationalRanking{};  // national ranking
    TCountry* FRankingCountry{};  // country of the national ranking
    int FAcceptRanking{};  // ranking used for acceptance
    int FOnlineEntrantID{};  // ID of the player in the online entry service; 0 = none
    TDateTime FOnlineEntrantDate{};  // date of the online entry
    QString FBankAccount;  // bank account number (prize money payment)
    QString FBankAccountName;  // name of the account holder
    bool FRegOnlineService{};  // the player is registered with the online service
    int FAcceptNationalRanking{};  // national ranking used for acceptance
    bool FAgeCheck{};  // false for a new player
    int FRankingSi7Day{};  // singles ranking of the seven-day list
    int FRankingDo7Day{};  // doubles ranking of the seven-day list
    bool FQVFIDObtained{};  // the player has obtained the federation's player ID
    Currency FMinimumPayment;  // minimum payment the federation asks of the player
    Currency FCurrentYearPF;  // current-year amount of the federation's account of the player; carried
    Currency FCurrentYearFines;  // fines of the current year owed to the federation
    QString FConcurrency;  // ID of another tournament of the same dates in which the player is accepted; empty = none (
    Currency FQVFIDFee;  // fee for the federation's player ID still owed
    Currency FHistoricFines;  // fines of earlier years owed to the federation
    Currency FTotalAmountDue;  // total the federation reports as due
    int FQVFFlagsHandled{};  // bit set of federation flags marked as dealt with
    bool FHasAsianName{};  // names are shown last name first (see name formats)
    Currency FTaxAmount;  // fixed tax on prize money
    double FTaxPercentage{};  // tax on prize money in percent
    Currency FTotalPrizeMoneyPaid;  // prize money paid out
    int FDoublesRound{};  // round reached in doubles (prize money)
    int FSinglesRound{};  // round reached in singles (prize money)
    Currency FQVFEntryFee;  // federation entry fee deducted from prize money
    Currency FOtherItemsPaid;  // other items paid to the player
    Currency FOtherItemsCollected;  // other items collected from the player
    QString FOtherItemsPaidDescription;  // what the other paid items are
    QString FOtherItemsCollectedDescription;  // what the other collected items are
    Currency FTotalAmount;  // total amount of the prize money statement; carried
    Currency FPrizeMoneyDoublesInput;  // doubles prize money as entered
    Currency FPrizeMoneySinglesInput;  // singles prize money as entered
    QString FPrizeMoneyComment;  // remark on the prize money statement
    Currency FTotalAfterTaxesAndFee;  // computed, read-only property
    Currency FTotalTax;  // computed, read-only property
    Currency FTotalPrizeMoney;  // computed, read-only property
    Currency FPrizeMoneyGrandTotal;  // computed, read-only property
    Currency FTotalPrizeMoneyInput;  // computed, read-only property
    Currency FSinglesPrizeMoney;  // computed, read-only property
    Currency FTotalDeductions;  // computed, read-only property
    Currency FDoublesPrizeMoney;  // computed, read-only property
    Currency FExchangeRate;  // exchange rate copied from the tournament information, read-only property
    Currency FOnSiteFinesUSD;  // on-site fines in dollars
    Currency FOutstandingFinesUSD;  // outstanding fines in dollars
    int FRanking75{};  // 75+ ranking
    int FRanking80{};  // 80+ ranking
    bool FValidated{};  // the player's data passed the association's validation (set by the import and check functio
    Currency FUSD500Fines;  // fines of the 500-dollar class; carried
    Currency FPaidInCash;  // fines paid in cash on site
    int FPaymentIssued{};  // payment issued indicator (a sort key)
    Currency FPrizeMoneyDeductionUSD;  // fines deducted from prize money, in dollars
    Currency FPrizeMoneyDeduction;  // the same converted with the exchange rate (computed)
    bool FPlaysPreviousWeek{};  // the player plays a tournament in the previous week
    QString FTeamNr;  // team number text
    QString FAgeGroup;  // age-group text
    QString FJugend;  // youth-class text
    QString FStamSpeler;  // regular-player text
    TLocation* FLocation{};  // location assigned to the player
    bool FSuspended{};  // the player is suspended
    bool FAgeFlag{};  // age eligibility must be checked
    int FWCDoublesQual{};  // qualifying wild cards used in doubles; positive = limit reached
    int FWCSinglesMain{};  // main-draw wild cards used in singles; positive = limit reached
    bool FMemberShipCompleted{};  // the federation membership (player ID registration) is complete
    int FWCDoublesMain{};  // main-draw wild cards used in doubles; positive = limit reached
    int FWCSinglesQual{};  // qualifying wild cards used in singles; positive = limit reached
    int FWCUsageAllowanceSingles{};  // total singles wild-card allowance used; positive = limit reached
    int FWCUsageAllowanceDoubles{};  // total doubles wild-card allowance used; positive = limit reached
    TDateTime FLastTimeOnCourt{};  // moment the player last left the court; the rest time of  counts from it
    int FAcceptRankingPro{};  // professional acceptance ranking
    int FSeedRankingPro{};  // professional seeding ranking
    int FAcceptRankingJunior{};  // junior acceptance ranking
    int FSeedRankingJunior{};  // junior seeding ranking
    TOwnedOnDemand<TPlayerEntryFormItemList> FPlayerEntryFormItems;  // the player's choices of entry-form items
    double FPoints2{};  // doubles ranking points
    double FPoints3{};  // mixed ranking points
    double FPoints1{};  // singles ranking points
    QString FForeignID;  // identifier in an outside system
    TOwnedOnDemand<TPaymentList> FPayments;  // the player's payments
    TOwnedOnDemand<TTournamentMessageList> FTournamentMessages;  // messages addressed to the player
    QString FOnlineEntryInfo;  // remarks of the online entry
    bool FSanctioned{};  // the player is endorsed by the federation
    Currency FQVFRefundUSD;  // refund owed to the player, in dollars
    Currency FQVFRefundPaid;  // refund paid
    int FAcceptRankingJunior16{};  // under-16 junior acceptance ranking
    int FAcceptRankingJunior14{};  // under-14 junior acceptance ranking
    int FSeedRankingJunior16{};  // under-16 junior seeding ranking
    int FSeedRankingJunior14{};  // under-14 junior seeding ranking
    bool FHasOLAccount{};  // the player has an account on the maker's web service
    TDateTime FPlanTime{};  // a planned time of day for the player (column 89)
    int FNumWins{};  // number of wins (statistics)
    int FNumMatches{};  // number of matches (statistics)
    bool FDTBRLS{};  // one of four flags for the DTB ranking lists; carried
    QString FRankingStatus;  // ranking status text
    bool FDTBRLU{};  // one of four flags for the DTB ranking lists; carried
    bool FDTBRLJ{};  // one of four flags for the DTB ranking lists; carried
    bool FDTBRLA{};  // one of four flags for the DTB ranking lists; carried
    bool FPassport{};  // passport seen
    bool FCheckedIn{};  // the player has checked in at the venue
    TOwnedOnDemand<TCodeViolationList> FCodeViolations;  // the player's code violations
    int FBackNr{};  // back number; 0 = none; 0 for a new player
    bool FNeedTVUpdate{};  // the player must be sent again to the TV display; false for a new player
    TOwnedOnDemand<TRankingEntryList> FRankingEntries;  // the player's ranking entries per ranking category
    int FDTBRGJUAK{};  // DTB youth ranking, used for events of minimum age below 30
    int FDTBRGSEN{};  // DTB seniors ranking, used for events of minimum age 30 or more
    int FValidationFlags{};  // bit set of the register validation
    TOwnedOnDemand<TPlayerPrizeMoneyList> FPlayerPrizeMoneys;  // the player's prize money records
    QString FUserCode;  // user code
    TLocation* FPreferredLocation2{};  // second preferred location
    TLocation* FPreferredLocation1{};  // first preferred location
    QString FCompany;  // company
    TOwnedOnDemand<TWithdrawalList> FWithdrawals;  // the player's withdrawals
    QString FShirtColor;  // shirt colour
    TOwnedOnDemand<TMatchWarningList> FMatchWarnings;  // notifications of match times sent to the player
    int FRandomTag{};  // random number for the random orders of 
    int FDrawID{};  // ID of a draw assigned to the player; 0 = none; 0 for a new player
    bool FQuadPlayer{};  // wheelchair quad player
    double FWeight{};  // declared body weight (judo)
    int FEventID{};  // ID of an event assigned to the player
    bool FWeightChecked{};  // the weight was checked at the weigh-in
    double FWeight2{};  // weight measured at the weigh-in
    double FEntryWeight{};  // weight given with the entry
    QString FSquadID;  // squad identifier
    QString FNominationCode;  // nomination code
    TParaClass* FParaClass{};  // para classification class
    int FParaClassStatus{};  // status of the para classification
    TOwnedOnDemand<TOnlineEntryList> FOnlineEntries;  // the player's online entries
    TOwnedOnDemand<TPlayerLevelEntryList> FPlayerLevelEntries;  // the player's level records
    bool FFirstCheckIn{};  // first check-in of the player
    int FProRanking2{};  // professional doubles ranking
    int FProRanking1{};  // professional singles ranking
    int FAcceptProRanking{};  // professional acceptance ranking
    int FProRankingSi7Day{};  // professional singles ranking of the seven-day list
    int FProRankingDo7Day{};  // professional doubles ranking of the seven-day list
    int FQVFSinglesStatus{};  // singles status derived by `CalculateSinglesStatus`
    TOwnedOnDemand<TRatingEntryList> FRatingEntries;  // the player's rating records per rating type
    QString FParaClassificationCode;  // para classification code
    std::unique_ptr<TPlayerQVR> FTPlayerQVR;  // the player's record of the federation's rating number
    bool FMaxTournaments{};  // the player has reached the maximum number of tournaments
    std::unique_ptr<TPlayerUTR> FTPlayerUTR;  // the player's UTR record
    QString Conflicts;  // text of the last conflict check
    // The player's first-match records; the list owns them.
    std::vector<std::unique_ptr<TFirstMatch>> FirstMatches;
private:
    friend class TPlayers;
    // The key the player's collection files him under by member ID; empty while he is filed under none.
    QString FMemberIDKey;
    // The player's UTR values in the text form of the event values; empty without a UTR record.
    QString UTR1AsString() const;
    QString UTR2AsString() const;
    // The points in the category of the ages, or the weighted points of an older category when higher.
    double SeniorCategoryPoints(int gender, int gameType, int maxAge, int minAge) const;
};

// Percentage (rounded half to even) of the time slots of the tournament days that countDay admits (by
// position and day) in which one of the players is unavailable; 100 without any slot.
int UnavailableSlotPercentage(const TTournament* tournament, std::initializer_list<const TPlayer*> players,
                              const std::function<bool(int dayIndex, const TTournamentDay* day)>& countDay);

// The alphabetical order of two partners: family names without accents, then first names, both
// ignoring the case of A-Z.
int ComparePartnerNames(const TPlayer* a, const TPlayer* b);

// The ranking group from a junior and a professional seed ranking: odd groups from the junior rank,
// even ones from the professional rank, the smaller counts; 0 when neither applies.
int PlayerRankingGroup(int seedRankingJunior, int seedRankingPro, int gender);

class TPlayers : public TModelCollection<TPlayer> {
public:
    using TModelCollection::TModelCollection;
    // Binary search on the assumption that IDs ascend, then a linear scan; none for ID 0.
    TPlayer* ItemByID(int id) const;
    // The key as given, ignoring case; none for a key that is blank. The first such player of the collection:
    // found by an index that additions, removals and the players' SetMemberID keep in step (an import looks
    // every entrant up by it), so a member ID written past SetMemberID is not found.
    TPlayer* ItemByMemberID(const QString& memberID) const;
    TPlayer* ItemByForeignID(const QString& foreignID) const;
    // None for 0.
    TPlayer* ItemByOnlineEntrantID(int onlineEntrantID) const;
    // All three names equal ignoring case; none for a blank last name. The event form also needs an
    // entry of the player in the event.
    TPlayer* ItemByName(const QString& name, const QString& firstName, const QString& middleName) const;
    TPlayer* ItemByNameEvent(const QString& name, const QString& firstName, const QString& middleName,
                             const TEvent* event) const;

private:
    friend class TPlayer;
    // Files the player under his member ID again.
    void MemberIDChanged(TPlayer* player);
    void FileByMemberID(TPlayer* player);
    void UnfileByMemberID(TPlayer* player);
    void ItemAdded(TCollectionItem* item) override;
    void ItemRemoving(TCollectionItem* item) override;
    void ItemsClearing() override;
    // The players by member ID with A-Z in lower case (the case the look-up ignores); players without one are
    // filed under none.
    QHash<QString, QList<TPlayer*>> FByMemberID;
};

// Players or teams; the list does not own them. The sorts follow FSortAscending by reversing the
// whole key chain, tie-breaks included; SortCompany and SortPostalCode are always ascending.
class TPlayerList : public TLockedList<TPlayer> {
public:
    TPlayer* GetPlayer(int index) const { return Get(index); }
    void SetPlayer(int index, TPlayer* player) { Put(index, player); }
    // None for a key that is blank; else the first player with that member ID, ignoring case.
    TPlayer* ItemByMemberID(const QString& memberID) const;

    void SortName();
    void SortNr();
    void SortPostalCode();
    void SortCompany();
    void SortClub();
    void SortClubRandom();
    void SortYOBRandom();
    void SortGenderRandom();
    void SortLevelRandom();
    void SortState();
    void SortMemo();
    void SortTotalFee();
    void SortAmountDue();
    // Re-sorts every player's entry list into event order as a side effect.
    void SortEvents();
    void SortCountry();
    void SortCounty();
    void SortDOB();
    void SortDraw();
    void SortBackNr();
    void SortEntryDate();
    void SortEmail();
    void SortTeam();
    void SortContact();
    void SortPhoneHome();
    void SortPhoneOffice();
    void SortMobile();
    void SortNumPlayers();
    void SortGender();
    void SortGenderIssued();
    void SortRanking1();
    // Keeps the event as RankingEvent; without an event the order is by name.
    void SortEventRanking(TEvent* event);
    void SortQVR1();
    void SortQVR2();
    // Highest first when ratings run low to high, else lowest first; unrated players last.
    void SortRating1();
    void SortRating2();
    void SortRating3();
    void SortLevel1();
    void SortLevel2();
    void SortLevel3();
    void SortLevelKids();
    void SortMatchCount();
    void SortCheckedIn();
    void SortMemberID();
    void SortForeignID();

    // Key comparers, ascending. Text keys ignore the case of A-Z only; a missing ranking, rating
    // or level sorts after every real one.
    static int CompareName(const TPlayer* a, const TPlayer* b);
    static int CompareBackNr(const TPlayer* a, const TPlayer* b);
    static int ComparePostalCode(const TPlayer* a, const TPlayer* b);
    static int CompareTeam(const TPlayer* a, const TPlayer* b);
    static int CompareNumPlayers(const TPlayer* a, const TPlayer* b);
    static int CompareMatchCount(const TPlayer* a, const TPlayer* b);
    static int CompareMemberID(const TPlayer* a, const TPlayer* b);
    static int CompareForeignID(const TPlayer* a, const TPlayer* b);
    static int CompareContact(const TPlayer* a, const TPlayer* b);
    static int ComparePhoneHome(const TPlayer* a, const TPlayer* b);
    static int ComparePhoneOffice(const TPlayer* a, const TPlayer* b);
    static int CompareMobile(const TPlayer* a, const TPlayer* b);
    static int CompareEmail(const TPlayer* a, const TPlayer* b);
    static int CompareState(const TPlayer* a, const TPlayer* b);
    static int CompareGender(const TPlayer* a, const TPlayer* b);
    static int CompareEntryDate(const TPlayer* a, const TPlayer* b);
    // Builds both players' event texts, re-sorting their entry lists.
    static int CompareEvents(const TPlayer* a, const TPlayer* b);
    static int CompareCountry(const TPlayer* a, const TPlayer* b);
    static int CompareCounty(const TPlayer* a, const TPlayer* b);
    static int CompareClub(const TPlayer* a, const TPlayer* b);
    static int CompareTotalFee(const TPlayer* a, const TPlayer* b);
    static int CompareAmountDue(const TPlayer* a, const TPlayer* b);
    static int ComparePaid(const TPlayer* a, const TPlayer* b);
    static int CompareRandom(const TPlayer* a, const TPlayer* b);
    static int CompareRanking1(const TPlayer* a, const TPlayer* b);
    static int CompareRating1(const TPlayer* a, const TPlayer* b);
    static int CompareRating2(const TPlayer* a, const TPlayer* b);
    static int CompareRating3(const TPlayer* a, const TPlayer* b);
    // Highest first.
    static int ComparePoints1(const TPlayer* a, const TPlayer* b);
    static int ComparePoints2(const TPlayer* a, const TPlayer* b);
    static int ComparePoints3(const TPlayer* a, const TPlayer* b);
    static int CompareLevel1(const TPlayer* a, const TPlayer* b);
    static int CompareLevel2(const TPlayer* a, const TPlayer* b);
    static int CompareLevel3(const TPlayer* a, const TPlayer* b);
    static int CompareLevelKids(const TPlayer* a, const TPlayer* b);
    static int CompareDOB(const TPlayer* a, const TPlayer* b);
    static int CompareYOB(const TPlayer* a, const TPlayer* b);

    TEvent* RankingEvent = nullptr;
    bool FSortAscending = true;

private:
    using TPlayerKey = int (*)(const TPlayer*, const TPlayer*);
    // The list's quicksort over the keys in turn, reversed when descending.
    void SortKeys(std::initializer_list<TPlayerKey> keys);
    template <class Chain>
    void QuickSortDirected(Chain chain);
};

// The federation rating-number record of a player; not a collection item, it lives with its player.
class TPlayerQVR {
public:
    void Save();
    // Leaves the save queue and fires OnDeletePlayerQVR; the record stays with its player.
    void Delete();
    void SetPlayer(TPlayer* value) { FPlayer = value; }
    int ID() const { return FID; }
    void SetID(int id) { FID = id; }

    int FID{};  // key of the stored row; 0 until stored
    TPlayer* FPlayer{};  // the owning player; `SetPlayer` only stores it
    int FQVRSinglesConfidence{};  // confidence of the singles value
    double FQVRSinglesPoints{};  // singles value of the federation rating number; 0 for none
    int FQVRDoublesConfidence{};  // confidence of the doubles value
    double FQVRDoublesPoints{};  // doubles value; 0 for none
};

// The UTR record of a player; lives with its player like TPlayerQVR.
class TPlayerUTR {
public:
    void Save();
    void Delete();
    void SetPlayer(TPlayer* value) { FPlayer = value; }
    int ID() const { return FID; }
    void SetID(int id) { FID = id; }

    int FID{};  // key of the stored row; 0 until stored
    TPlayer* FPlayer{};  // the owning player; `SetPlayer` only stores it
    double FSinglesPoints{};  // singles UTR value
    double FDoublesPoints{};  // doubles UTR value
    double FSinglesPoints2{};  // second singles value
    double FDoublesPoints2{};  // second doubles value
    int FSinglesStatus{};  // status of the singles value
    int FDoublesStatus{};  // status of the doubles value
    int FDoublesMasked{};  // the doubles value is masked
    int FSinglesMasked{};  // the singles value is masked
    int FColorBallRatingValue{};  // colour-ball rating value
    int FColorBallRating{};  // colour-ball rating code
};

class TPlayerQVRList : public TTypedList<TPlayerQVR> {
public:
    TPlayerQVR* GetPlayerQVR(int index) const { return Get(index); }
    void SetPlayerQVR(int index, TPlayerQVR* item) { Put(index, item); }
};

class TPlayerUTRList : public TTypedList<TPlayerUTR> {
public:
    TPlayerUTR* GetPlayerUTR(int index) const { return Get(index); }
    void SetPlayerUTR(int index, TPlayerUTR* item) { Put(index, item); }
};

// A player's first match (report data, not stored).
class TFirstMatch {
public:
    TMatch* FMatch = nullptr;
    TPlayer* FPlayer = nullptr;
    TFirstMatchStatus FStatus = fmNotInDraw;
    TEntry* FEntry = nullptr;
};

class TFirstMatchList : public TTypedList<TFirstMatch> {
public:
    TFirstMatch* GetFirstMatch(int index) const { return Get(index); }
    void SetFirstMatch(int index, TFirstMatch* item) { Put(index, item); }
    // Every later record of a player moves up behind the player's first record.
    void GroupPlayers();
    void SortPlayerName();
    void SortPostalCode();
    // By the match's play time to the minute, records without a match first.
    void SortTime();
};
