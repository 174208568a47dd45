#pragma once
// Officials and their match assignments, code violations, withdrawals and match validations.
#include "model/core/ModelBase.h"

// An official (umpire, referee ...) of the tournament.
class TOfficial : public TModelItem {
public:
    explicit TOfficial(TModelCollectionBase* collection = nullptr);
    ~TOfficial() override;

    void Save();
    void Delete();
    // A date of 0 becomes today.
    void SetStartDate(TDateTime value);
    void SetEndDate(TDateTime value);

    // Name texts; with FHasAsianName every one but InitialName is the family-name-first form.
    QString FLName() const;
    QString LFName() const;
    QString AsianName() const;
    QString FormatName() const;
    QString InitialName() const;

    QString FName;  // last name
    std::unique_ptr<TMatchOfficialList> FMatchOfficials;  // the official's match assignments (`TMatchOfficial`); list owned, items not; kept by `TMatc
    QString FEmail;  // e-mail address
    QString FPhoneHome;  // home telephone number
    QString FPhoneOffice;  // office telephone number
    QString FMobile;  // mobile telephone number
    std::unique_ptr<TMatchList> FMatches;  // the matches the official is assigned to; list owned, matches not; kept by the match's offi
    TCountry* FCountry{};  // country; nil when none
    QString FFirstName;  // first name
    QString FMiddleName;  // middle name
    int FCertification{};  // certification level
    TDateTime FEndDate{};  // last working day; today when created
    TDateTime FStartDate{};  // first working day; today when created
    int FQVFfunction{};  // the official's function at the tournament; names from the official-function vocabulary (Pa
    bool FWorkedQualies{};  // the official worked in the qualifying event
    QString FRemarks;  // remarks
    bool FEvaluation{};  // an evaluation of the official is recorded
    std::unique_ptr<TSubMatchList> FSubMatches;  // the rubbers the official is assigned to; list owned, rubbers not; kept by the rubber's off
    QString FState;  // state or province
    QString FOfficialID;  // identification text of the official, by which imports find the official again
    int FGender{};  // gender number (as for players)
    int FChairUmpireCertification{};  // certification levels as chair umpire, referee and chief umpire
    int FRefereeCertification{};  // certification levels as chair umpire, referee and chief umpire
    int FChiefUmpireCertification{};  // certification levels as chair umpire, referee and chief umpire
    TClub* FClub{};  // club; nil when none
    bool FHasAsianName{};  // the name is written family name first
};
// An entry of the catalogue of functions an official can have in a match.
class TOfficialfunction : public TModelItem {
public:
    explicit TOfficialfunction(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();

    QString FName;
};

// One official working one match in one function.
class TMatchOfficial : public TModelItem {
public:
    explicit TMatchOfficial(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    void SetMatch(TMatch* value);
    void SetOfficial(TOfficial* value);
    void SetOfficialFunction(TOfficialfunction* value) { FOfficialFunction = value; }

    TMatch* FMatch = nullptr;
    TOfficial* FOfficial = nullptr;
    TOfficialfunction* FOfficialFunction = nullptr;
};

class TOfficials : public TModelCollection<TOfficial> {
public:
    using TModelCollection::TModelCollection;
    // None for a blank last name; otherwise both names compare as given, ignoring case.
    TOfficial* ItemByName(const QString& lastName, const QString& firstName) const;
    // None for an empty identification; a value of blanks is compared as it is.
    TOfficial* ItemByOfficialID(const QString& officialID) const;
};
class TOfficialFunctions : public TModelCollection<TOfficialfunction> {
public:
    using TModelCollection::TModelCollection;
};
class TMatchOfficials : public TModelCollection<TMatchOfficial> {
public:
    using TModelCollection::TModelCollection;
};
class TOfficialList : public TTypedList<TOfficial> {
public:
    TOfficial* GetOfficial(int index) const { return Get(index); }
    void SetOfficial(int index, TOfficial* item) { Put(index, item); }
    // As the collection's, except that a blank identification finds nobody.
    TOfficial* ItemByOfficialID(const QString& officialID) const;
    // Ignoring case: <0, 0, >0.
    static int CompareName(const TOfficial* official1, const TOfficial* official2);
    static int CompareEmail(const TOfficial* official1, const TOfficial* official2);
    static int CompareMobile(const TOfficial* official1, const TOfficial* official2);
    static int ComparePhoneHome(const TOfficial* official1, const TOfficial* official2);
    static int ComparePhoneOffice(const TOfficial* official1, const TOfficial* official2);
    void SortName();
    // Function, then certification level, then last and first name.
    void SortFunction();
};
class TMatchOfficialList : public TTypedList<TMatchOfficial> {
public:
    TMatchOfficial* GetMatchOfficial(int index) const { return Get(index); }
    void SetMatchOfficial(int index, TMatchOfficial* item) { Put(index, item); }
};

// A code violation in a match or rubber, or an entry offence of a player.
class TCodeViolation : public TModelItem {
public:
    explicit TCodeViolation(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetMatch(TMatch* value);
    void SetSubMatch(TSubMatch* value);
    void SetPlayer(TPlayer* value);
    // Gives an entry offence with a player its offence code; anything else keeps its code.
    void CalculateOffence();
    // The section of the federation offences report.
    QString QVFReportSection() const;
    // Whether the offence is appealed without the player asking.
    bool AutoAppeal() const;

    int FStep{};  // penalty step; names from the code-violation penalty vocabulary (: 1 warning, 2 poi
    int FCode{};  // offence code; short and long names and the federation report code from the offence vocabul
    QString FGameScore;  // game score when the violation was called
    QString FPointsScore;  // points score when the violation was called
    QString FSetScore;  // set score when the violation was called
    QString FDescription;  // free description
    TMatch* FMatch{};  // match in which it happened; written through `Match`, which keeps `TMatch.CodeViolations` u
    TPlayer* FPlayer{};  // player who committed it; written through `Player`, which keeps `TPlayer.CodeViolations` up
    int FSortOrder{};  // sort order, the last key of the sorts
    TOfficial* FOfficial{};  // official who called it
    TSubMatch* FSubMatch{};  // rubber in which it happened; written through `SubMatch`, which keeps `TSubMatch.CodeViolat
    TDateTime FDate{};  // day of the violation; today (date only) when created
    Currency FFine;  // fine
    int FOffenceType{};  // 1 for an entry offence (per player and event); other values for a code violation in a matc
    int FWithdrawalMethod{};  // how a withdrawal was notified; names from the withdrawal-notification vocabulary (
    int FReason{};  // reason of a late withdrawal, 1 to 9; names from the late-withdrawal-reason vocabulary (Par
    bool FFollowUp{};  // the offence needs follow-up
    int FEntryOffence{};  // kind of entry offence; names from the entry-offence vocabulary: 1 late withdraw
    QString FTournamentKey;  // tournament key (text)
    TEvent* FEvent{};  // event of an entry offence
    QString FForeignID;  // identifier in an outside system
};
class TCodeViolations : public TModelCollection<TCodeViolation> {
public:
    using TModelCollection::TModelCollection;
};
class TCodeViolationList : public TTypedList<TCodeViolation> {
public:
    TCodeViolation* GetCodeViolation(int index) const { return Get(index); }
    void SetCodeViolation(int index, TCodeViolation* item) { Put(index, item); }
    // The player's entry offence in the event; code violations in matches do not count.
    TCodeViolation* FindEntryOffence(const TPlayer* player, const TEvent* event) const;
    Currency TotalFines() const;
    // Player's names, match, sort order.
    void Sort();
    // Short offence code, day, player's names, match, step, sort order.
    void SortCode();
    // Report section, day, player's names, match, sort order.
    void SortQVF();
};

// A withdrawal or retirement of a player from an event.
class TWithDrawal : public TModelItem {
public:
    explicit TWithDrawal(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetEvent(TEvent* value) { FEvent = value; }
    void SetPlayer(TPlayer* value);
    // The text of a column of the withdrawals list; empty for an unknown column.
    QString GetStringValue(int value) const;

    TDateTime FDate{};  // date and time of the withdrawal; now when created
    QString FRound;  // round in which the player withdrew or retired
    int FWithdrawalType{};  // 1 withdrawal ("Withdrawal", short "W/D"), 2 retirement ("Retirement", short "Ret."); 1 whe
    QString FReason;  // reason
    bool FFollowUp{};  // needs follow-up; true when created
    QString FNextTournamentKey;  // key of the player's next tournament (text)
    TEvent* FEvent{};  // event withdrawn from; written through `Event` (plain store)
    TPlayer* FPlayer{};  // the player; written through `Player`, which keeps `TPlayer.Withdrawals` up to date
    bool FMedicalCertificate{};  // a medical certificate was handed in
};
class TWithdrawals : public TModelCollection<TWithDrawal> {
public:
    using TModelCollection::TModelCollection;
    // The first withdrawal of the player from the event; none when either is missing.
    TWithDrawal* ItemByPlayerEvent(const TPlayer* player, const TEvent* event) const;
};
class TWithdrawalList : public TTypedList<TWithDrawal> {
public:
    TWithDrawal* GetWithdrawal(int index) const { return Get(index); }
    void SetWithdrawal(int index, TWithDrawal* item) { Put(index, item); }
    // The list keeps the order in which the withdrawals were added.
    void Sort() {}
};

// A finding of the schedule checks; not stored.
class TMatchValidation : public TCollectionItem {
public:
    explicit TMatchValidation(TModelCollectionBase* collection = nullptr) { (void)collection; }
    TMatch* FMatch = nullptr;
    int FReason = 0;
    TPlayer* FPlayer = nullptr;
    int FNumMatches = 0;
    TEvent* FEvent = nullptr;
    QString FComment;
};

// An owning collection that the schedule checks create on their own.
class TMatchValidations : public TModelCollection<TMatchValidation> {
public:
    TMatchValidations() : TModelCollection(nullptr) {}
};
