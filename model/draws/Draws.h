#pragma once
// Draws with their rows, links between draws, round-robin standings rows, final positions,
// replacements and rating sections.
#include "model/core/ModelBase.h"
#include "model/core/OrvaneViews.h"

#include <QHash>
#include <vector>

// A draw of an event stage: its type, size, rows (matches) and links.
class TDraw : public TModelItem {
public:
    explicit TDraw(TModelCollectionBase* collection = nullptr);
    ~TDraw() override;

    void Save();
    void Delete();
    bool IsRoundRobin() const;
    bool IsElimination() const { return !IsRoundRobin(); }
    // Counts the draw's entries and its real, playable matches by result and schedule.
    void CalculateStats();
    // The federation's status of the draw from its matches' statuses: "TP" to be played, "IP" in progress,
    // "C" complete; the junior number 1 not started, 2 in progress, 3 complete.
    QString QVFStatusCode() const;
    int QVFJuniorStatusCode() const;
    // Appends the draw's element of the television feed: its rows, its entries and its standings.
    void AsXML(TStringList* xml) const;

    void SetEvent(TEvent* value);
    void SetStage(TStage* value);
    void SetPosition(int value) { FPosition = value <= 0 ? 1 : value; }
    void SetColumns(int value) { FColumns = value; }
    // The last round a full feed-in consolation (type 3) still feeds; 8 when none is set, which is
    // then kept. Other consolation types have none: 0.
    int GetLastFeedInRound()
    {
        if (FConsolation != ctFullFeedIn)
            return 0;
        if (FLastFeedInRound == 0)
            FLastFeedInRound = 8;
        return FLastFeedInRound;
    }
    // Stores the reprint flag and saves, unless the draw is loading or the flag is unchanged.
    void SetPrintModified(bool value);
    // Stores the flag without saving (used while loading).
    void InitPrintModified(bool value) { FPrintModified = value; }
    // Fires OnInvalidateDraw: the window repaints the draw's views.
    void Invalidate();
    // The name of the draw in lists: with its event's name unless the event has one draw only.
    QString DrawName() const;
    // Recomputes the standings of a round robin from its results (an elimination draw only refreshes
    // the calculated scores of its rows); RankingList holds the lines in standings order afterwards.
    void CalculateRanking();
    // No two lines share a rank other than the last place.
    bool IsRankingUnique() const;
    // The later match that forbids new ranks of a round robin's lines (lines missing from newRanks keep
    // theirs): a participant carried on from its place through a link to a line that holds it has a result
    // there, and the new ranks take it off that place or put another line beside it. None when they may go in.
    const TMatch* PlaceChangeBlocker(const QHash<const TMatch*, int>& newRanks) const;
    // Empties the list and adds the draw lines of a round robin in the order of Matches.
    void GetRoundRobinEntryMatches(TMatchList* matchList) const;
    // A round robin whose ranking list is filled and does not start with a manual rank.
    bool IsCalculated() const;
    // Final positions: the records of the places the draw's rows give (round robins and the draw
    // types with a fixed place layout), the entries at a place (1 to 4; -1 and -2 for the winner and
    // runner-up of the consolation), the worst place the draw gives and the label of a place range.
    void CalculateFinalPositions();
    void WinnerByPos(TEntryList* entryList, int position);
    int MaxPosition() const;
    QString FormatPlaces(int p1, int p2) const;
    // Round numbers of the rows and match numbers of the real matches, from the draw's structure.
    void InitRoundNrs();
    // The levels of the main tree: the draw size's rounded base-2 logarithm, 0 for an empty draw.
    int MainLevels() const;
    // The levels the consolation rows span (the highest less the lowest consolation row, per 1000);
    // 0 without a consolation.
    int ConsolationLevels() const;
    void InitMatchNrs();
    // The first default fixture template that fits this round robin becomes its template and numbers
    // its matches; false when none fits (or the draw is no round robin).
    bool ApplyDefaultFixtureTemplate();
    // The first real match of each distinct round name (Rounds, UniqueRoundNames) or round number,
    // sorted by round.
    void Rounds(TMatchList* matchList) const;
    void UniqueRoundNames(TMatchList* matchList) const;
    void UniqueRoundNrs(TMatchList* matchList) const;
    // Names the round of every row ("Final", "SF", "RR2", ...); names are not stored.
    void InitRoundNames();
    // Rewires the consolation rows whose feeders depend on results (semi-finalist repechage, triple
    // plate) after a change that can move a player; nothing while loading or already rewiring.
    void UpdateDrawStructure();

    // The first final position the draw awards, at least 1.
    int FirstPosition() const { return FPosition < 1 ? 1 : FPosition; }
    // The level (planning number div 1000) of the draw lines of a knock-out draw; 0 for the types
    // without one and for an empty draw.
    int DrawLineLevel() const;

    // Clearing; every row clears and saves itself.
    void Clear();
    void ClearPlanning();
    void ClearSchedule();
    void ClearOptions(bool clearTimes, bool clearResults, bool clearCourts, bool clearPlayers, bool clearLinks,
                      bool clearOfficials);

    // No row holds an entry.
    bool IsEmpty() const;
    // Some row holds an entry or a link.
    bool HasEntries() const;
    // Every real match that is playable or won is decided, and there is at least one.
    bool Ready() const;
    // No real match of the round lacks a winner.
    bool IsRoundCompleted(int roundNr) const;
    bool IsSameStage(const TDraw* otherDraw) const;
    // The draw belongs to a qualifying or pre-qualifying stage.
    bool ShowAsQualification() const;
    static bool IsConsolationPlayoff(int planning);
    // Links of the draw that have target rows but not every entry yet, and forwarded ones whose entry
    // is no longer the one at the place.
    int UnforwardedLinks() const;
    int InCorrectLinks() const;
    // A row of aDraw is filled by a link from this draw.
    bool LinksTo(const TDraw* aDraw) const;

    // The draw-line row of a line, or its consolation draw-line row; nil when the draw has none.
    TMatch* EntryMatchByLineNr(int lineNr) const;
    TMatch* EntryConsolationMatchByLineNr(int lineNr) const;
    // Real matches between the two sides as their texts show them (ignoring case).
    TMatch* FindMatch(const QString& t1, const QString& t2) const;
    void FindMatches(const QString& t1, const QString& t2, TMatchList* matchList) const;
    // The first real match of the home team against the away team.
    TMatch* FindMatchHomeAway(const TPlayer* team1, const TPlayer* team2) const;
    // The unfinished match scheduled last; nil when none is scheduled.
    TMatch* LastScheduledMatch() const;
    // Appends the first real match of every round the list does not hold yet.
    void GetMatchForEachRound(TMatchList* matchList) const;
    // The line of an odd round-robin group that has no match in the round; 0 when none.
    int FreeTeamInRound(int roundNr) const;

    // Carries the entries of byes on through an elimination draw.
    void ForwardByes();
    // Brings every bye of a knock-out to what the rows now hold: a result a bye alone decided that no longer
    // stands is taken back, and a row facing a bye (in a draw where losers play on, also two byes) is decided.
    void SettleByes();
    // Some loser plays on: a consolation, a play-off, a layout whose rows take losers, or the draw of a
    // consolation stage, which takes the losers of another draw.
    bool LosersPlayOn() const;
    void CreateSubMatches();
    // Deletes the consolation rows (or the consolation play-off rows), first taking every loser
    // destination that points there off its row.
    void RemoveConsolation();
    void RemoveConsolationPlayoff();
    void RemoveLinks();
    // Numbers a round robin's matches in the order of their play times, round by round and leg by leg.
    void GenerateScheduledFixture();

    // The event's full name, " - " and the draw's name.
    QString FullDrawName() const;
    // The size as shown in lists; a qualifying draw adds its end size.
    QString DrawSizeString() const;
    void AsHTML(TStringList* html) const;

    QString FName;  // the draw's own name within its event
    TEvent* FEvent{};  // owning event; set through `Event`, which keeps `TEvent.Draws` up to date
    int FDrawSize{};  // number of draw lines (for a knock-out draw the bracket size, for a round robin the group s
    TDrawType FDrawType{};  // draw type, see the table below
    std::unique_ptr<TMatchList> FMatches;  // the draw's rows (draw lines, slots and matches); the list is owned, the rows are not; `TMa
    std::unique_ptr<TLinkList> FLinks;  // the links whose source is this draw; list owned, links not
    std::vector<std::unique_ptr<TDrawViewBase>> FOrvaneDraws;  // the draw views that show this draw; owned
    int FConsolation{};  // consolation type, see the table below; 0 none
    std::unique_ptr<TMatchList> FRankingList;  // the rows of the standings of a round robin; list owned, rows not
    int FColumns{};  // number of columns shown by the draw view; written through `Columns`
    int FHeader{};  // header choice of the printed draw
    bool FPrintModified{};  // the draw changed since it was last printed (reprint flag)
    bool FDrawLoading{};  // set while the draw is being loaded, deleted or restructured; suppresses saves and structur
    TLocation* FLocation{};  // default location of the draw's matches
    bool FConsolationPlayOff{};  // consolation play-off present (initially false)
    bool RemovingConsolation{};  // set while a consolation is being removed (initially false)
    int FDrawEndSize{};  // end size of a qualifying draw (draw type 6): the number of places it plays down to
    std::unique_ptr<TReplacementList> FReplacements;  // replacements recorded in this draw; list owned, items not
    TDateTime FDrawDate{};  // date and time at which the draw was made, shown in the draw-sheet footer
    TPlayer* FRepresentative2{};  // second players' representative shown in the draw-sheet footer
    QString FTopAcc;  // draw-sheet footer text: top acceptance
    TPlayer* FRepresentative1{};  // first players' representative shown in the draw-sheet footer
    QString FCutOff;  // draw-sheet footer text: cut-off
    QString FLastDirectAcceptance;  // draw-sheet footer text: last direct acceptance
    QString FLastSeed;  // draw-sheet footer text: last seed
    QString FTopSeed;  // draw-sheet footer text: top seed
    TCourt* FCourt{};  // default court of the draw's matches
    int FMaxEntries{};  // maximum entries of the draw (the QVF editions and the Tennis Vendra edition show it instea
    QString FForeignID;  // identifier of the draw in an outside system (imports, online service)
    bool FRevised{};  // the draw sheet has been revised
    bool FShowOnTTV{};  // the draw is shown on the tournament television feed (initially true)
    int FDisplayOrder{};  // display order (initially 0)
    TFixture* FFixture{};  // league fixture that plays this draw; when set, round numbers come from the fi
    int FLastFeedInRound{};  // last round of a full feed-in consolation that still takes losers; read through `LastFeedIn
    int FConsolationSize{};  // size of the consolation draw
    TDateTime FStartDate{};  // first and last day of the draw
    TDateTime FEndDate{};  // first and last day of the draw
    bool FNeedInit{};  // the draw's round and match numbers must be computed (set by the database layer after loadi
    int FPosition{};  // first final position that the draw awards (at least 1)
    int FPlayOffSize{};  // number of places played off in the main draw (0 none)
    int FConsolationPlayOffSize{};  // number of places played off in the consolation
    int FNumEntriesDown{};  // numbers of bottom and top places of a round-robin group that the draw view marks
    int FNumEntriesUp{};  // numbers of bottom and top places of a round-robin group that the draw view marks
    TFixtureTemplate* FFixtureTemplate{};  // fixture template applied to a round robin
    int FFooter{};  // footer choice of the printed draw
    TStage* FStage{};  // owning stage; set through `Stage`, which keeps `TStage.DrawList` up to date
    int IsUpdatingStructure{};  // re-entry counter of `UpdateDrawStructure`
    // While ForwardByes runs, the knock-out standings are computed once at its end rather than after every
    // bye: each computation goes over every row of the draw, and a large draw forwards dozens of byes.
    int FRankingDeferred{};
    bool FRankingDue{};
    // Set while a change works through the draw: the byes are settled once, when the outermost change ends.
    int FByesSettling{};
    int FQVFClassification{};  // the federation's stage classification of the draw (used for federation match identifiers, 
    int FQVFSubGroup{};  // the federation's sub-group number of the draw (same use)
    int FGrading{};  // grading of the draw
    int FDrawRounds{};  // number of rounds (Swiss ladders: rounds to play)
    std::unique_ptr<TDrawStats> FDrawStats;  // statistics of the draw; owned
    std::unique_ptr<TDrawFinalPositionList> DrawFinalPositionList;  // final positions of the draw's entries; owned
};
class TDraws : public TModelCollection<TDraw> {
public:
    using TModelCollection::TModelCollection;
    // Appends a new draw; reports status change 201 while the file is open and not loading.
    TDraw* Add();
    // The first draw with that outside identifier (ignoring case); nil for a blank one.
    TDraw* ItemByForeignID(const QString& foreignID) const;
    void CalculateRanking();
};
class TDrawList : public TTypedList<TDraw> {
public:
    TDraw* GetDraw(int index) const { return Get(index); }
    void SetDraw(int index, TDraw* item) { Put(index, item); }
    // The first draw of that name, ignoring case.
    TDraw* ItemByName(const QString& name) const;
    // Exchange sorts. Sort and SortFinalPositions: event ID, stage display order, position and name
    // (ignoring case); SortPlayOrder puts a draw that feeds another before it.
    void Sort();
    void SortFinalPositions();
    void SortPlayOrder();
    void SortSize();
    void SortSizeDesc();
};

// The standings row of a round-robin draw line.
class TEntryStats {
public:
    // The manual ranking when set, else the calculated one.
    int Ranking() const { return FManualRanking != 0 ? FManualRanking : FCalcRanking; }

    int FMatchesLost{};  // counted matches lost
    int FMatchesWon{};  // counted matches won (Swiss ladders: plus one per bye)
    int FMatchPoints{};  // match points plus bonus points, less penalty points
    int FSortValue{};  // key of the ranking step being run; lower ranks higher
    int FMatchesDraw{};  // counted matches drawn
    int FSetSaldo{};  // sets won minus sets lost
    int FGameSaldo{};  // games won minus games lost
    int FGamesFor{};  // games won, less rubber penalty points; the rubber rules (11, 12, 18, 22) read this field
    int FGamesAgainst{};  // games lost
    int FNumPlayed{};  // counted matches that have a winner
    double FGameRatio{};  // GamesFor / GamesAgainst; 999999 when nothing against
    double FSetRatio{};  // SetsFor / SetsAgainst; 999999 when nothing against
    int FManualRanking{};  // rank set by hand; 0 = none
    int FCalcRanking{};  // rank computed by the steps
    int FSetsAgainst{};  // sets lost
    int FSetsFor{};  // sets won
    int FTeamSetsFor{};  // sets won over all rubbers of the line's team matches
    int FTeamGamesAgainst{};  // games lost over all rubbers
    int FTeamSetsAgainst{};  // sets lost over all rubbers
    int FTeamGamesFor{};  // games won over all rubbers
    int FPenaltyPoints{};  // minus the sum of the team penalty points of the line's side in its counted matches
    double FSetPercentage{};  // SetsFor / (SetsFor + SetsAgainst); 0 when no sets
    double FGamePercentage{};  // GamesFor / (GamesFor + GamesAgainst); 0 when no games
    int FPartijPuntenVoor{};  // points for, shown instead of sets for under points type 2
    int FPartijPuntenTegen{};  // points against, shown instead of sets against under points type 2
    int FPenaltyPointsRubbers{};  // minus the sum of the rubber penalty points of the line's side
    int FBHZ{};  // sum of the opponents' `MatchesWon` (Swiss-ladder tie-break)
    double FMatchPercentage{};  // MatchesWon / NumPlayed; 0 when none played
    int TempFor{};  // scratch sum of the tie-group ratio and percentage steps
    int TempAgainst{};  // scratch sum of the tie-group ratio and percentage steps
};

// The place range a draw gives an entry.
class TDrawFinalPosition {
public:
    TEntry* Entry = nullptr;
    TDraw* Draw = nullptr;
    int Position1 = 0;
    int Position2 = 0;
};

// An owning list of final positions.
class TDrawFinalPositionList {
public:
    int Count() const { return int(FItems.size()); }
    TDrawFinalPosition* Get(int index) const;
    TDrawFinalPosition* Add();
    void Clear() { FItems.clear(); }
    // Frees the records of the entry.
    void RemoveEntry(const TEntry* entry);
    // Exchange sort by first place, then last place.
    void Sort();
    // The entry's first record; none when it has none.
    TDrawFinalPosition* FindEntry(const TEntry* entry) const;

private:
    std::vector<std::unique_ptr<TDrawFinalPosition>> FItems;
};

// A feed from a place in one draw into rows of another.
class TLink : public TModelItem {
public:
    explicit TLink(TModelCollectionBase* collection = nullptr);
    ~TLink() override;

    void Save();
    void Delete();
    void SetSourceDraw(TDraw* value);
    // The source draw's stage comes after the stage of the target row's draw.
    bool IsLaterStage(const TMatch* linkMatch) const;
    // Some target row uses the link; every target row holds an entry.
    bool Linked() const;
    bool Forwarded() const;
    TLinkStatus Status() const;
    // The forwarded entry is still the one the source draw places there.
    bool IsCorrect() const;
    // The entry at the link's place (nil while it is not known or shared) and how many share it.
    int RankedEntry(TEntry*& entry) const;
    // The row of the source draw whose entry fills the place.
    TMatch* SourceMatch() const;
    // Where the link leads: the draw and line of its target row.
    QString Target() const;
    // The rows the link was put on. A row a bye carried the link on to (one of its sources holds the link) is
    // left out: it follows its line once the line takes someone.
    std::vector<TMatch*> Lines() const;
    // The link takes a qualifier's loser: whoever comes through it is a lucky loser.
    bool IsLoserLink() const;
    // The one entry the source draw has decided for the link's place; nil while it is open or shared.
    TEntry* DecidedEntry() const;
    // Makes the entry that comes through the link onto the row a member of the row's stage. Coming from an
    // earlier stage into a main draw without a status there, he becomes a qualifier, or a lucky loser through a
    // loser link; into a play-off out of a main draw he keeps his seeds.
    void AdmitToStage(TEntry* entry, const TMatch* row) const;
    // A loser's place of an event that keeps a Lucky Losers list: who comes through it is that list's to say,
    // not the final the place names.
    bool FillsFromLuckyLosers() const;
    // Puts the entry the link brings on the row, admitted to its stage with the status the link gives. A lucky
    // loser who comes as a qualifier leaves the lucky loser's lines of that stage he held, each of which takes
    // who its place brings now (the Lucky Losers list's next) or keeps only its placeholder.
    void PlaceComing(TEntry* entry, TMatch* row) const;
    // Who comes through the link onto a line of the stage once its place is decided: the entry at the place,
    // or for a place the Lucky Losers list fills, that list's next lucky loser (none when it offers nobody).
    TEntry* ComingEntry(const TStage* stage) const;
    // For a line the link is newly put on: the entry its source has already decided, admitted to the line's
    // stage, for the caller to put on the line with the link. Nil while the place is open or shared, and for an
    // entry who already stands in a draw of that stage (he is not put there twice).
    TEntry* ArrivalFor(const TMatch* row) const;
    // Puts the entry at the place onto the link's lines, asking before it replaces another entry unless
    // messages are suppressed. A line whose participant, or the winner of a bye beside it, has played on is
    // left as it is: the refusal is shown, or written to the daily log when messages are suppressed.
    void AutoForward(bool supressMessages);
    // Names the link after its source draw and place; without a source draw the name stays.
    void GenerateName();

    TDraw* FSourceDraw = nullptr;  // the draw whose place the link takes
    int FSourceRanking = 0;  // n >= 1 the n-th place; -n the loser of qualifier n; 0 none
    QString FName;  // the name shown on target lines
    std::unique_ptr<TMatchList> FMatches;  // the target rows that use the link; rows not owned
    int FInternalSourceRanking = 0;  // the place the link was made for
};

class TLinks : public TModelCollection<TLink> {
public:
    using TModelCollection::TModelCollection;
};
class TLinkList : public TTypedList<TLink> {
public:
    TLink* GetLink(int index) const { return Get(index); }
    void SetLink(int index, TLink* item) { Put(index, item); }
    // The first link of that place.
    TLink* FindRanking(int ranking) const;
    // Places first, then links without a place, then losers; by place, then by source draw name.
    void SortPosition();
};

// A player replaced by another in a draw.
class TReplacement : public TModelItem {
public:
    explicit TReplacement(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetDraw(TDraw* value);

    TPlayer* FReplacing1{};  // the (first) player who was replaced, or nil
    TDraw* FDraw{};  // the draw; set through `SetDraw`; nil at creation
    TPlayer* FPlayer2{};  // the second player who came in (doubles), or nil
    TPlayer* FPlayer1{};  // the (first) player who came in, or nil
    TPlayer* FReplacing2{};  // the second player who was replaced (doubles), or nil
};
// A rating range of an event's entries.
class TRatingSection : public TModelItem {
public:
    explicit TRatingSection(TModelCollectionBase* collection = nullptr);
    ~TRatingSection() override;

    void Save();
    void Delete();
    void SetEvent(TEvent* value);
    void SetRating1(double value) { FRating1 = value; }
    void SetRating2(double value) { FRating2 = value; }
    // The range runs from the average rating of the first entry put into the section to that of the
    // last; a section without entries keeps its range.
    void Recalculate();

    double FRating2{};  // upper end of the section's rating range
    double FRating1{};  // lower end of the section's rating range
    TEvent* FEvent{};  // the event; set through `SetEvent`
    std::unique_ptr<TEntryList> Entries;  // the entries in the section (kept by the entry's rating-section setter)
};
class TReplacements : public TModelCollection<TReplacement> {
public:
    using TModelCollection::TModelCollection;
};
class TRatingSections : public TModelCollection<TRatingSection> {
public:
    using TModelCollection::TModelCollection;
    // Ascending by lower end, exchanging in place.
    void Sort();
};
class TReplacementList : public TTypedList<TReplacement> {
public:
    TReplacement* GetReplacement(int index) const { return Get(index); }
    void SetReplacement(int index, TReplacement* item) { Put(index, item); }
};
class TRatingSectionList : public TTypedList<TRatingSection> {
public:
    TRatingSection* GetRatingSection(int index) const { return Get(index); }
    void SetRatingSection(int index, TRatingSection* item) { Put(index, item); }
    // The first section whose range holds the rating, both ends included.
    TRatingSection* FindSection(double rating) const;
    // Ascending by lower end.
    void Sort();
    TRatingSection* ItemByID(int id) const;
};
