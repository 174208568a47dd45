#pragma once
// Scoring formats, matches (every row of a draw is a TMatch: draw lines, slots and real matches),
// rubbers of team matches, and the typed match and rubber lists.
#include "model/core/ModelBase.h"
#include "platform/rtl/OwnedOnDemand.h"

#include <vector>

// A scoring format: number of sets and the type of each set.
class TScoringFormat : public TModelItem {
public:
    explicit TScoringFormat(TModelCollectionBase* collection = nullptr);
    ~TScoringFormat() override;

    void Save();
    void Delete();
    // 1 for a single set, else a majority of the sets (2 of 3, 3 of 5, 3 of 4).
    int NumSetsToWin() const;
    // The last-set type for set number NumSets, the set type for every other set.
    int SetTypeForSet(int setNr) const;
    // What the set of that number is played to.
    int SetScore(int setNr) const;
    // Unmarks (and saves) every other default format of the tournament, then marks and saves this one.
    void MakeDefault();
    bool CanDelete() const { return true; }

    int FScore{};  // target of a set of set type 999 (Custom); at creation the tournament's `DefaultScore`
    int FNumSets{};  // number of sets (best of); at creation the tournament's `NumSets`
    QString FName;  // display name
    bool FIsDefault{};  // the tournament's default format; false at creation
    int FSettype{};  // set type of every set but the last; 0 at creation
    int FLastSettype{};  // set type of the last set (set number `NumSets`); 0 at creation
    std::unique_ptr<TLeagueScoringFormatItemList> FLeagueScoringFormatItems;  // league scoring items that use this format (kept by their setter)
    std::unique_ptr<TStageList> FStages;  // stages that use it as their main format (kept by the stage's setter)
    std::unique_ptr<TStageList> FConsStages;  // stages that use it as their consolation format
};
class TScoringFormats : public TModelCollection<TScoringFormat> {
public:
    using TModelCollection::TModelCollection;
    // The first format marked default, else the first format, else a new saved format "Default".
    TScoringFormat* DefaultScoring();
    // The same without making one: none when the tournament has no format.
    TScoringFormat* FindDefaultScoring() const { return DefaultItem(); }
    // Ignoring the case of A to Z.
    TScoringFormat* ItemByName(const QString& name) const;
    TScoringFormat* ItemByType(int numSets, int setType, int lastSetType) const;
};
class TScoringFormatList : public TTypedList<TScoringFormat> {
public:
    TScoringFormat* GetScoringFormat(int index) const { return Get(index); }
    void SetScoringFormat(int index, TScoringFormat* item) { Put(index, item); }
};

// A row of a draw: a draw line, a slot, or a real match with its score, schedule and officials.
class TMatch : public TModelItem {
public:
    explicit TMatch(TModelCollectionBase* collection = nullptr);
    ~TMatch() override;

    void Save();
    void Delete();

    // Writes of the references whose partners keep back-reference lists.
    void SetDraw(TDraw* value);
    void SetCourt(TCourt* value);
    void SetLocation(TLocation* value);
    void SetEntry(TEntry* value);
    void SetLink(TLink* value);
    void SetOfficial1(TOfficial* value);
    void SetOfficial2(TOfficial* value);
    void SetTournamentSchedule(TTournamentSchedule* value) { FTournamentSchedule = value; }
    // Plain values whose writes have effects: a changed winner, score status or play time marks the
    // row modified, and a modified row marks its draw for reprinting. A winner taken back also takes the
    // finish (ClearFinish).
    void SetWinner(int value);
    void SetScoreStatus(int value);
    void SetPlayTime(TDateTime value);
    void SetModified(bool value);
    void SetLivescore(int value);
    void SetVideoStreaming(int value);
    // Minutes; 1000 or more is taken as 999.
    void SetDuration(int value) { FDuration = value >= 1000 ? 999 : value; }
    // Takes the day and court of the last order-of-play cell that holds the match (no time of day),
    // recomputes the running order and gives the twin row the same day.
    void SetPlayTimeFromOOP();
    // The running order after the other matches at the same play time.
    void CalculateMatchOrder();
    // Of this match and the others at its play time, the one a time-and-match-order sort puts last.
    const TMatch* LastMatchAtTime() const;

    // Player notifications of the match's time. Check: drops the player's unsent notifications of
    // another time, then returns the one for the current time, making one when needed (none for a
    // decided match, or without a time and without a confirmed one). Clean: keeps the last confirmed,
    // the last unconfirmed (unless older than the confirmed) and the last sent one.
    TMatchWarning* CheckMatchPlayerWarnings(TPlayer* player);
    void CleanMatchWarnings(TPlayer* player);
    void CheckMatchWarnings();
    // Marks (or unmarks) the player's notification of the current time as confirmed.
    void SetPlayerWarned(TPlayer* player, bool warned);
    // The player's last confirmed notification announces exactly the current play time.
    bool IsPlayerWarned(TPlayer* player) const;

    // The entered and the calculated score, set 1..7 and value 1..3; other indexes are range errors.
    int GetScores(int setNr, int valueNr) const;
    void SetScores(int setNr, int valueNr, int value);
    int GetCalcScores(int setNr, int valueNr) const;
    void SetCalcScores(int setNr, int valueNr, int value);
    // Completes the entered score into the calculated one under the row's scoring format.
    void InitCalcSore();
    // The row's own format, else its stage's for its kind of row, else the tournament's default.
    TScoringFormat* GetMatchScoringFormat() const;
    // The same for readers that must leave the file alone: where the tournament has no format at all it is
    // none, instead of a "Default" made and saved.
    TScoringFormat* FindMatchScoringFormat() const;

    // Clearing; each ends with saving the row.
    void ClearAll();
    // The user's clear of a row: the score, the planning, the entry or the link, by the kind of row and
    // what it holds; the twin row is cleared alike.
    void Clear();
    // Through PlaceParticipant: a result a bye alone decided for the participant goes with it.
    void ClearEntry();
    void ClearLink();
    void ClearPlanning();
    // Also withdraws the results that only byes carried on from this row.
    void ClearScore();
    void ClearSchedule();
    void ClearMatch(bool clearTime, bool clearResult, bool clearCourt, bool clearPlayer, bool clearLink,
                    bool clearOfficials);
    // What entering a result sets and what means nothing without one: the end of play and the minutes
    // played. Every road that takes a result away comes here: the clearing operations and a winner taken
    // back (SetWinner). Does not save.
    void ClearFinish();

    // Requests to the window.
    void Show();
    // The window edits the match; the draw's standings are recalculated and the draw repainted.
    void Properties();
    void ShowOOP();
    void ShowInDraw();
    // The window opens the properties of the row's entry or of its stage entry; the draw is repainted.
    void EntryProperties();
    void StageEntryProperties();
    // Toggles home and away of the row and of its twin, saving both.
    void SwapHomeAway();

    // Two sources, not a loser row, and not the mirrored cell of a round-robin grid.
    bool IsMatch() const;
    // Both sides are known; for a consolation fed by first-round losers also the feeding match is decided.
    bool IsPlayable() const;
    // The row is the loser destination of one of its sources.
    bool IsLoser() const;
    bool IsConsolation() const { return FPlanning > 100000; }
    // 0 main, 1 play-off, 2 consolation.
    int MatchDrawType() const;
    // An empty draw line.
    bool IsBye() const;
    // No participant, and either a draw line or decided without one.
    bool HasBye() const;
    bool IsByeWinner() const;
    int LineNr() const;
    int EliminationSection() const;
    // The places the row plays for, e.g. "5-8".
    QString PlayoffTitle() const;
    // "#12", empty without a match number.
    QString MatchNrStr() const;
    // The draw's name; in the federation editions consolation rows say so.
    QString DrawName() const;
    TEntry* Entry1() const;
    TEntry* Entry2() const;
    // Side 1's players, then side 2's.
    TPlayer* Player1() const;
    TPlayer* Player2() const;
    TPlayer* Player3() const;
    TPlayer* Player4() const;
    bool IsPlayerConfirmed(const TPlayer* player) const;
    // Adds the row's own entry's players, each once.
    void GetEntryPlayers(TPlayerList* playerList) const;
    // Adds, per side, the players of the feeding row's entry, or those of the two rows feeding it.
    void GetPotentialPlayers(TPlayerList* playerList) const;
    // How many of the potential players play a tournament the week before.
    int NumPlayersPreviouwWeek() const;
    bool IsEntryWinner(const TEntry* entry) const;
    bool HasSeed() const;
    bool SetPlayed(int setNr) const;
    // Games of side 1 and of side 2 in the calculated score; a deciding tie-break counts as one game.
    int GamesFor() const;
    int GamesAgainst() const;
    // Either side has a game in the calculated score.
    bool HasScore() const;
    // Sets won by side 1 less sets won by side 2 in the calculated score.
    int SetSaldo() const;
    // The points a side (0 side 1, 1 side 2) earns from the match under the tournament's points type.
    int MatchPoints(int side) const;
    // A team match's score from its rubbers under the tournament's sub points type; an output the type
    // does not set keeps the caller's value.
    void CalculateTeamScore(int& score1, int& score2);
    // The team score of a real match, from 0; 0 for any other row.
    int Team1CalcScore();
    int Team2CalcScore();
    // Sums of the rubbers' own counts; 0 without rubbers.
    int TeamGamesFor() const;
    int TeamGamesAgainst() const;
    int TeamSetsFor() const;
    int TeamSetsAgainst() const;
    int TeamGameSaldo() const { return TeamGamesFor() - TeamGamesAgainst(); }
    int TeamSetSaldo() const { return TeamSetsFor() - TeamSetsAgainst(); }
    // The text of a standings column of a draw line; empty without statistics or for another column.
    QString StandingValue(int statID) const;
    // The status of the row's entry in the stage of the row's draw; 0 without one.
    int StageEntryStatus() const;
    // A winner, or ended without one (no match, abandoned, not played).
    bool Completed() const;
    bool TeamMatchCompleted() const;
    bool SubMatchesInProgress() const;
    bool SubMatchesFinished() const;
    // Every rubber has all the players its match type needs.
    bool SubMatchesComplete() const;
    // The players are present (or checked in, when the tournament checks players in).
    bool IsComplete() const;
    bool ReadyToPlay() const;
    bool OnCourt() const;
    bool SubMatchOnCourt() const;
    QString AsCSV() const;
    // The twin row: the mirrored cell of a round-robin grid, or a match's loser row and back.
    TMatch* GetReverseMatch() const;
    // The court's location, else the match's own, else the location of the draw's court, else the draw's.
    TLocation* CalcLocation() const;
    // The real matches of the same round-robin draw in which this draw line plays.
    void GetPouleMatches(TMatchList* matchList) const;
    // Creates the standings row of a draw line when it is missing.
    void AddRankingStats();
    // 1 with an entry or a link, 0 with a winner but neither, else what the two feeding rows reach
    // (less one for a loser row).
    int ReachableEntryCount() const;
    // Of a loser row: how many of the participants feeding it came through byes or ended results.
    int FeederByeCount() const;

    // Texts that name the two sides of a row and its result.
    // The name of a row that has no participant yet: "Winner  5-8", "Loser #12", "Bye", ...
    QString SourceName(bool showWinner) const;
    // The text of an empty draw line.
    QString ByeName() const;
    // The display text of each side, as the row shows its home and away.
    QString Team1(bool showCountry, bool shortName, bool showSeed) const;
    QString Team2(bool showCountry, bool shortName, bool showSeed) const;
    // Name line 1 to 4 of the match in an order-of-play cell (lines 1 and 2 the side shown first), with the
    // extra information of `OOPExtra` (TOOPExtraCode); bold on the winner's lines, italic while the side is
    // undecided.
    QString OOPLine(int ItemType, bool& FontBold, bool& FontItalic, int OOPExtra, TOOPViewStyle ViewStyle) const;
    // The player on name line 1 to 4 of an order-of-play cell, counted from the middle outwards.
    TPlayer* GetPlayerOnLine(int LineNr) const;
    // The two possible participants of a side that is still undecided.
    void PossibleTeam1(QString& team1, QString& team2) const;
    void PossibleTeam2(QString& team1, QString& team2) const;
    // The score text from side 1's and from side 2's point of view.
    QString GetScore() const;
    QString GetReverseScore() const;
    // Sets won by side 1 and by side 2 in the calculated score.
    int SetsFor() const;
    int SetsAgainst() const;
    // Side 1's games less side 2's, a deciding tie-break counting one.
    int GameSaldo() const;
    // The highest set played; 1 for a decided match without sets when "0-0" is shown.
    int SetCount() const;
    // Winner, score status, score text and court, as the change notice of Save compares them.
    QString CacheText() const;
    // Takes the snapshot the next Save compares against.
    void CacheUpdate();

    // How a result moves the draw on.
    // Applies Winner (set with the score status and the scores first) to the draw: the winner takes
    // the row, the loser goes to its loser row or is held back, the twin row takes the mirrored
    // result, and byes that follow are decided.
    void ProcessWinner();
    // A result that was not played out (walkover and the like) and whose loser row leads on to a
    // further match: the user decides whether the loser goes on.
    bool ManualForwardLoser() const;
    // Decides an undecided elimination row at once when one side faces a bye; true when it did.
    bool ForwardBye();
    // A result changed after its participant has played on. The draw cannot follow such a change: the
    // later match would keep a winner who no longer stands on its row, so the change is refused until the
    // later result is cleared.
    // A winner or a score status.
    bool HasResult() const;
    // The nearest later match that already has a result and in which the participant this row holds plays
    // on: the next match of an elimination row, the matches of a group's line, and past the end of a draw
    // the rows its links fill. Results that a bye alone decided follow the row and are looked through.
    const TMatch* PlayedOnIn() const;
    // The later match that stops this match's winner from becoming `newWinner`: a result taken away or given
    // to the other side once the winner or the loser it carried on has played on, or, in a group, once a
    // place the group carries on has. None when the change may go in (the same winner, nothing carried on).
    const TMatch* ResultChangeBlocker(int newWinner) const;
    // The refusal to show or report: why, the later match by event and draw, round, number and players,
    // and that its result must be cleared first.
    static QString PlayedOnMessage(const TMatch* later);
    // Shows that refusal as an error when there is a later match; true when it did.
    static bool SayPlayedOn(const TMatch* later);
    // Putting a participant on a row (a draw line, or a consolation row the user fills). A result that a bye
    // alone decided from the row no longer stands once the row holds someone else (an entry or a link on a
    // bye line, another participant on the line that faced the bye): it is taken back, and its later match
    // must not have a result yet.
    // The later match that stops the row from taking `entry` (with `link`): the participant on it has played
    // on, or the winner of a result a bye alone decided from it has. Without arguments: any other participant.
    const TMatch* PlacementBlocker() const;
    const TMatch* PlacementBlocker(const TEntry* entry, const TLink* link) const;
    // Puts the participant on the row and saves it; a result a bye alone decided from the row that no longer
    // stands is taken back (its row empties), and a bye still facing the row decides the match again.
    void PlaceParticipant(TEntry* entry, TLink* link);
    // A row that holds no participant yet but may still get one: a match not decided yet whose sides may
    // bring someone, a loser still to come, a loser held back for the referee, an empty line of a group.
    // An empty knock-out line, a row a bye decided and a loser row of a bye are byes: they never do.
    bool WaitsForParticipant() const;
    // The matches that must be decided before this match can be, because a side waits on them.
    std::vector<const TMatch*> MatchesToDecideFirst() const;
    // Double elimination: the winners' side player won the final, so the deciding match is not played; the
    // final put the champion on its row.
    bool IsDecidedByFinal() const;
    // Why the match cannot take a result with winner `newWinner`, score status `newScoreStatus` and, when
    // `withScore`, games entered: a side still waits for its participant (the message names the matches to
    // decide first), a bye would win or play (a bye only loses, without score or score status), or the final
    // decided the match. Empty when it may go in; taking a result away (no winner, no status, no score) always
    // may. The message is for a dialog; RefusedResultText makes one line of it for a summary or a log.
    QString ResultRefusal(int newWinner, int newScoreStatus, bool withScore) const;
    // Shows that refusal as an error; true when the result is refused.
    bool SayResultRefused(int newWinner, int newScoreStatus, bool withScore) const;
    // Whether a side can win: it holds a participant, or still waits for one. A bye cannot.
    bool SideCanWin(int side) const;
    // Real matches still to play for the row's participant up to the final, following forward links
    // into later stages when asked.
    int MaxRoundsToFinal(bool countFinishedMatches, bool rrLink1Only, bool countForwardLinks) const;
    int RoundsToPlay(bool countFinishedMatches) const;
    // Matches of the row's participant counted on its path through a triple plate.
    int EntryMatchesPlayedInTriplePlate() const;
    // Asks the window to replace the partner of the row's doubles entry; the draw is repainted.
    void ReplacePartner();
    // Ask the window to fill an empty row, offering the entries and links that may still go there;
    // the draw is repainted afterwards.
    void SelectEntry();
    void SelectConsolationEntry();

    // Makes, renumbers and removes the rubbers of a team match after the rubber templates of its
    // event; the rubbers end in play order.
    void CreateSubMatches();
    // Gives the rubbers of a standard team composition the first standard play order in which no
    // player plays two rubbers in a row, else the composition's default order.
    void AutoOrderMatches();
    // The federation's reference of the match (the QVFREF of its exchanges) and of a team match; the
    // team-match reference is empty where the federation keys no team matches.
    QString QVFMatchID() const;
    QString QVFTeamMatchID() const;
    // The federation's status of the match ("WO", "PC", "TP", ...; empty for the other score statuses)
    // and its number in the junior results (1 not started ... 9 retired; 0 for the other statuses).
    QString QVFMatchStatus() const;
    int QVFJuniorMatchStatus() const;

    // Short texts of the match for draws, lists, the press and the log.
    // The event's code with the stage and consolation marks ("WD RR", "MSQ", "MSC").
    QString ShortEventName() const;
    // "[position/positions of the round]" in elimination and qualifying draws, else empty.
    QString QVFRoundName() const;
    // The two text lines of a draw line in the bracket. A given measurer switches a name that is at least
    // `width` wide to the initials; scheduled matches show their court and location only when asked and
    // when their day is not after `printScheduledDate`.
    QString Player1Line(const TTextWidth& measure, int width, bool printScheduledMatches,
                        TDateTime printScheduledDate) const;
    QString Player2Line(const TTextWidth& measure, int width, bool printScheduledMatches,
                        TDateTime printScheduledDate) const;
    // The line beneath a row in the bracket: the result, or the round, date, time and court still to come.
    QString ScoreLine(bool printScheduledMatches, TDateTime printScheduledDate) const;
    // The play date and time, with " #round" of the latest order-of-play cell.
    QString PlayTimeAsString() const;
    // "Winner def. loser score." with names by `nameFormat` (0 full, 1 initials, 2 last name) and the extra
    // information of `extra` (6 state, 7 country, 15 club).
    QString AsPress(int nameFormat, int extra) const;
    QString AsTeamPress() const;
    QString LogInfo() const;

    // The row's element of the draw feed, appended as lines; its rubbers are listed by ID.
    void DrawXML(TStringList* xml) const;
    // The match's element of the television feed, lines separated by CR LF; every value is escaped.
    QString AsXML() const;

    int FPlanning{};  // planning number, the row's place in the draw skeleton; above 100000 for conso
    TScore FScores = TScore::Cleared();  // the score as entered
    TScore FCalcScores;  // the calculated score; indexed property `CalcScores`
    TMatch* FSource2{};  // the row that feeds side 2; nil for a draw line
    TMatch* FSource1{};  // the row that feeds side 1; nil for a draw line
    TMatch* FLoserTo{};  // the row that receives this row's participant when it loses the match this row feeds
    TMatch* FWinnerTo{};  // the match row that this row feeds
    TDateTime FPlayTime{};  // scheduled day and time; 0 = not scheduled; a time part of 0 = a day without a time
    int FWinner{};  // 0 none, 1 side 1, 2 side 2, 3 drawn
    TEntry* FEntry{};  // the row's participant: the entry placed on a draw line, the winner of a match row
    TLink* FLink{};  // the link that fills the row from another draw while no entry is known
    TDraw* FDraw{};  // the row's draw
    TCourt* FCourt{};  // court
    std::unique_ptr<TEntryStats> FEntryStats;  // standings statistics of a draw line
    TOwnedOnDemand<TMatchOfficialList> FMatchOfficials;  // officials of the match
    int FDuration{};  // duration in minutes
    int FStatus{};  // presence flags of the players: 1 player 1, 2 player 2, 4 player 3, 8 player 4 (see Player1
    TOwnedOnDemand<TSubMatchList> FSubMatches;  // rubbers of a team match
    bool FModified{};  // changed since the last save
    int FRoundNr{};  // round number
    int FMatchNr{};  // match number; 0 = none
    int FMatchOrder{};  // running order among matches with the same play time
    int FTeam1PenaltyPoints{};  // penalty points of side 1
    int FTeam2PenaltyPoints{};  // penalty points of side 2
    int FScoreStatus{};  // score status
    TDateTime FStartTime{};  // actual start
    int FHighlight{};  // highlight mark of the views
    QString FNote;  // free note
    TDateTime FNoteTimeStamp{};  // when the note was written
    bool FScoreSheetPrinted{};  // score sheet printed
    bool FReverseHomeAway{};  // the sides are shown swapped
    TOfficial* FOfficial1{};  // first official
    TOfficial* FOfficial2{};  // second official
    bool FForwardLoser{};  // forward the loser into the consolation even after a walkover-like result
    bool FCompositionPrinted{};  // team composition printed
    bool FMatchFormPrinted{};  // match form printed
    int FShuttles{};  // shuttles used
    TDateTime FEndTime{};  // actual end
    TOwnedOnDemand<TCodeViolationList> FCodeViolations;  // code violations
    TDateTime FPrevPlayTime{};  // the play time before the last change
    TOwnedOnDemand<TOrderOfPlayItemList> FOrderOfPlayItems;  // order-of-play items holding the match
    bool FShowBye{};  // show the word "Bye" on this empty draw line in the federation editions
    bool FUpdatePreviousPlayTime{};  // keep the former play time in `PrevPlayTime`; true at creation
    TLocation* FLocation{};  // the match's own location
    int FScoringFormat_old{};  // scoring-format number kept from older files
    TDateTime FOrgPlayTime{};  // play time kept by the court planner while it edits a day, to compare and restore
    TCourt* FOrgCourt{};  // court kept by the court planner in the same way
    QString FRoundName;  // round name
    int FFixtureMatchNr{};  // match number within a league fixture
    int FStage{};  // stage number of a fixture match
    int FTeamLocation{};  // location of a fixture match
    int FTeam2PenaltyPointsRubbers{};  // penalty points of side 2 over the rubbers
    int FTeam1PenaltyPointsRubbers{};  // penalty points of side 1 over the rubbers
    TOwnedOnDemand<TMessageMatchList> FMessageMatches;  // messages that concern the match
    TScoringFormat* FScoringFormat{};  // the match's own scoring format; nil = the stage's
    int FShootOutWinner{};  // winner of a shoot-out
    bool FStoreDrawInfo{};  // when set, the database layer also writes the row's place in the draw (draw, event, plannin
    int FLivescore{};  // live-score state; above 0 = followed by a live-score device
    TOwnedOnDemand<TMatchWarningList> FMatchWarnings;  // notifications of players about this match
    int FRandomTag{};  // random key of the random sort
    QString FForeignID;  // key of the match in an outside system
    int FRoundNameID{};  // number of the round name
    QString FCacheString;  // snapshot of result and court taken by `CacheUpdate` (see Save)
    TDateTime FTeamNominationStartTime{};  // start of the team nomination window
    TDateTime FTeamNominationStartTimeDoubles{};  // the same for doubles
    TDateTime FTeamNominationEndTime{};  // end of the team nomination window
    TDateTime FTeamNominationEndTimeDoubles{};  // the same for doubles
    TTournamentSchedule* FTournamentSchedule{};  // the schedule record of the match, or nil
    QString FTeam2ShirtColor;  // shirt colour of side 2 (team matches)
    QString FTeam2ShortColor;  // shorts colour of side 2
    QString FTeam1ShirtColor;  // shirt colour of side 1
    QString FTeam1ShortColor;  // shorts colour of side 1
    QString FCode;  // code of the match
    int FVideoStreaming{};  // video-streaming state
    TDateTime FLastUpdatedUTC{};  // time of the last save in UTC
    int FResultOverride{};  // reason of an overridden result, chosen in the match dialog of edition 1: 0 "<None>", 1 "Te
    int SchedulePriority{};  // public field

    // Scheduling questions of the planners and the walks over the rows tied to this one.
    // Stored in SchedulePriority: 4 when side 1's entry (the side 2 entry when side 1 is empty) is seeded
    // in the draw's stage, a quarter of the unavailable share, and 4 per match the busiest player may
    // still play to a final.
    int CalculateSchedulePriority();
    // Share (0..100) of the remaining days' time slots in which a player of the match is unavailable;
    // 0 while a side has no entry, 100 when no slot remains.
    int NotAvailablePercentage() const;
    // Hands the match to the planner; without tournament days the user is told and nothing happens.
    void Plan();
    // Raises aTime to the latest play time of the undecided matches that must be played first.
    void FindMatchFirstTime(TDateTime& aTime) const;
    // Lowers aTime (0 = no bound) to the earliest play time of the matches the participants go on to.
    void FindMatchLastTime(TDateTime& aTime, bool StartRecursion) const;
    // Adds the players who can still appear in the match; true when both sides can be traced.
    bool FindMatchPlayers(TPlayerList* players) const;
    void FindLinkPlayers(TPlayerList* players, const TLink* link) const;
    // Whether the participant of this row can end up at the link's place.
    bool CanReachLink(const TLink* link) const;
    void GetFollowingMatches(const TEntry* entry, TMatchList* matchList, bool includeFinished) const;
    void GetMatchesBefore(TMatchList* matchList) const;
    void GetMatchesAfter(TMatchList* matchList) const;
    // Appends without checking for matches already listed.
    void GetOtherRoundRobinMatches(TMatchList* matchList, bool includeLinks) const;
    void GetSwissByeMatches(TMatchList* matchList) const;
    void MatchesInSameRound(TMatchList* matchList, bool onlyThisDraw) const;
    void MatchesInSameRoundName(TMatchList* matchList, bool onlyThisDraw) const;
    // Two matches of one knock-out draw that can never share a participant.
    bool IsExclusiveWith(const TMatch* match) const;
    // The match's state for support, shown through the prompter.
    QString DebugInfo() const;
    void ShowDebugInfo() const;
    // Two scheduled matches that hold each other up: at the same time (or, scheduled by day only, in
    // the same round of the day's order of play) in different draws, and not exclusive.
    bool Conflicts(const TMatch* match) const;
    // True when the official is NOT neutral: of the country or club of one of the match's players.
    bool CheckOfficalNeutrality(const TOfficial* official) const;
    // Running order among the scheduled matches at the same time; false when there is no neighbour
    // at exactly this time.
    bool MoveUp();
    bool MoveDown();
    // Matches whose players are all present move ahead of those still waiting, and back.
    void MoveCompleteMatch();
    void MoveIncompleteMatch();
    // A team match takes the day and a court of its rubbers.
    void CalculatePlayTimeFromSubMatches();
    // The player's earliest scheduled match later on this match's day (not earlier in the day, nor in an
    // earlier round of that day's order of play); nil when none.
    TMatch* PlayerNextMatchOnThisDay(const TPlayer* player) const;

private:
    // Re-classifies the row and, along the draw, every row it feeds.
    void ClassifyPath();
    // Every set back to 0, 0 without a tie-break.
    void ClearSets();
    // No winner, score status, end time, duration or sets.
    void ClearResult();
    // The entry's stage entry for the stage of the row's draw, if any.
    TStageEntry* DrawStageEntry() const;
    QString ScoreText(bool reverse) const;
    // The last step of Save: the upload notice when the snapshot of CacheUpdate differs.
    void NoticeChange();
    int SideGames(int side) const;
};
class TMatches : public TModelCollection<TMatch> {
public:
    using TModelCollection::TModelCollection;
    // None for a blank ID; else the first match with that foreign ID, ignoring case.
    TMatch* ItemByForeignID(const QString& foreignID) const;
    // None for a planning number of 0 or less.
    TMatch* MatchByDrawPlanning(int drawID, int planning) const;
    // None for a blank text; else the first match whose federation reference is the text, ignoring case.
    TMatch* ItemByQVFREF(const QString& qvfRef) const;
};

// A list of matches it does not own, with a sort kind and a lock.
class TMatchList : public TLockedList<TMatch> {
public:
    TMatch* GetMatch(int index) const { return Get(index); }
    void SetMatch(int index, TMatch* match) { Put(index, match); }
    // None for 0; else the first match in list order with that ID.
    TMatch* ItemByID(int id) const;

    // Sorts by the list's sort kind. The order of equal keys follows the quick sort the lists use.
    void Sort();
    // Puts the match into the list, which is sorted by its sort kind, at the place that sort gives it
    // (a binary search, not a sort of the whole list).
    void AddSorted(TMatch* match);
    void SortTime();
    void SortTimeMatchOrder();
    // The order a time-and-match-order sort gives two matches (ascending): below 0 when a goes first.
    static int CompareTimeMatchOrder(const TMatch* a, const TMatch* b);
    void SortEndTime();
    void SortLocation();
    void SortCourt();
    void SortMatchNrTime();
    void SortEventDrawTime();
    void SortDrawEventTime();
    void SortPriority();
    void SortLocationTime();
    // Gives every match a new random tag first.
    void SortRandom();
    void SortOrderOfPlay();
    void SortMatchOrder();
    // Higher planning numbers first.
    void SortPlanning();
    void SortPlanningAsc();
    void SortEventRound();
    void SortDateCourtTime();
    void SortRoundNr();
    void SortInitMatchNr();
    // By the side texts without flags, ignoring case; the other side, then the ID, break ties.
    void SortTeam1();
    void SortTeam2();
    // Appends an HTML table of the matches in list order, for publishing.
    void AsHTML(TStringList& html) const;
    // None for planning 0; else the first match in list order with that planning in that draw.
    TMatch* ItemByDrawPlanning(int drawID, int planning) const;
    // Keeps the uncompleted matches of a round that pass the filter (0 to 6).
    void FilterMatches(int matchFilter);

    bool FSortAscending = true;
    TMatchSort FMatchSort = msTime;

private:
    friend class TMatchListSorter;
};

// A rubber of a team match.
class TSubMatch : public TModelItem {
public:
    explicit TSubMatch(TModelCollectionBase* collection = nullptr);
    ~TSubMatch() override;

    void Save();
    void Delete();
    void SetMatch(TMatch* value);
    void SetTeam1Player1(TPlayer* value);
    void SetTeam1Player2(TPlayer* value);
    void SetTeam1Player3(TPlayer* value);
    void SetTeam2Player1(TPlayer* value);
    void SetTeam2Player2(TPlayer* value);
    void SetTeam2Player3(TPlayer* value);
    void SetOfficial1(TOfficial* value);
    void SetOfficial2(TOfficial* value);
    void SetCourt(TCourt* value);
    // A winner, or no match or not played.
    bool Completed() const;
    // By the match type: doubles types, triples (103), and the players each side needs.
    bool IsDoubles() const;
    bool IsTriples() const;
    int NumPlayersPerTeam() const;
    bool PlayersComplete() const;
    bool OnCourt() const;
    // Takes the result, the first two players of each side, court and officials away; saves nothing.
    void Clear();
    // Re-orders the partners of each side as the tournament shows them; saves a stored rubber that
    // changed. The player setters call it unless players are being updated.
    void ArrangePartners();
    void BeginUpdatePlayers() { ++FUpdatePlayers; }
    // The outermost end arranges the partners once for all the slots set in between.
    void EndUpdatePlayers();
    // The short name of the match type, followed by the number within the type when that is not 0.
    QString GetMatchTypeName() const;
    // The team match's federation reference with the play order, the kind of rubber and the code;
    // empty while the team match has none.
    QString QVFMatchID() const;

    // Sets the three slots of one side with the partners re-ordered once.
    void SetTeam1Players(TPlayer* player1, TPlayer* player2, TPlayer* player3);
    void SetTeam2Players(TPlayer* player1, TPlayer* player2, TPlayer* player3);
    // Store the state and tell the tournament whether live scoring or streaming is now on or off.
    void SetLivescore(int value);
    void SetVideoStreaming(int value);
    // The match type is open to players of that gender.
    bool IsGenderAllowed(int gender) const;
    // Either side has a game in the completed score.
    bool HasScore() const;
    // Either side has games in that set of the entered score; false above set 7.
    bool SetPlayed(int setNr) const;

    // The entered and the completed score, set 1..7 and value 1..3; other indexes are range errors.
    int GetScores(int setNr, int valueNr) const { return FScores.Get(setNr, valueNr); }
    void SetScores(int setNr, int valueNr, int value) { FScores.Set(setNr, valueNr, value); }
    int GetCalcScores(int setNr, int valueNr) const { return FCalcScores.Get(setNr, valueNr); }
    void SetCalcScores(int setNr, int valueNr, int value) { FCalcScores.Set(setNr, valueNr, value); }
    // The rubber's own format, else the one its team's league scoring format gives its match type,
    // else the tournament's default.
    TScoringFormat* GetMatchScoringFormat() const;
    // Completes the entered score into the one the team result and the standings count.
    void InitCalcScore();

    // What each side earns from the rubber under the tournament's sub points type, its bonus rubber
    // included.
    int TeamPoints1() const;
    int TeamPoints2() const;
    // Over the completed score; a deciding tie-break counts one game, and the set types that count
    // only some rubbers of a team match count nothing in the others.
    int GamesFor() const;
    int GamesAgainst() const;
    int SetsFor() const;
    int SetsAgainst() const;
    // Over the entered score.
    int GamesPlayed() const;
    int SetsPlayed() const;

    // The players as the team match shows its home and away sides.
    TPlayer* HomeTeamPlayer1() const;
    TPlayer* HomeTeamPlayer2() const;
    TPlayer* HomeTeamPlayer3() const;
    TPlayer* AwayTeamPlayer1() const;
    TPlayer* AwayTeamPlayer2() const;
    TPlayer* AwayTeamPlayer3() const;
    // The player on a name line (1..4, counted from the middle outwards) of an order-of-play cell.
    TPlayer* GetPlayerOnLine(int lineNr) const;
    // The player's order in its first team, 0 without one; as text "3: " or empty.
    int PlayerOrder(const TPlayer* player) const;
    QString PlayerOrderAsString(const TPlayer* player) const;
    // How many of this rubber's players also play in the other one.
    int NumSamePlayers(const TSubMatch* other) const;
    // Makes every player of a side a member of that side's team where it is not one yet.
    void CheckTeamPlayers();

    // "w.o." for a walkover; else the sets, then the status word.
    QString GetScore() const;
    QString GetReverseScore() const;
    // A line for the press: match type, the names in the name format (0 full, 1 initials, 2 last
    // name), and the score.
    QString AsPress(int nameFormat) const;
    QString LogInfo() const;
    // Appends the rubber's element of the television feed; every value is escaped.
    void AsXML(QString& xml) const;
    // Takes the snapshot the next Save compares against to notice a changed result.
    void CacheUpdate();

    TScore FScores = TScore::Cleared();  // the entered score
    TScore FCalcScores;  // the score completed for counting
    TMatch* FMatch{};  // the team match
    TPlayer* FTeam1Player1{};  // first player of side 1
    TPlayer* FTeam2Player2{};  // second player of side 2
    TPlayer* FTeam1Player2{};  // second player of side 1
    TPlayer* FTeam2Player1{};  // first player of side 2
    bool FRetired{};  // retired flag, stored with the rubber; the texts of this Part go by the score status instea
    bool FWalkover{};  // walkover flag; while set the score text is only "w.o."
    int FWinner{};  // 0 none, 1 side 1, 2 side 2, 3 drawn
    int FMatchOrder{};  // play order of the rubber within its team match
    int FMatchTypeNo{};  // number of the rubber within its match type: 0 when the event has one rubber of that type, 
    int FDuration{};  // duration in minutes
    int FMatchType{};  // match-type code (table below)
    int FMatchID{};  // id of the team match, copied when the team match is set
    TCourt* FCourt{};  // court of the rubber
    int FScoreStatus{};  // score status (codes)
    bool FScoreSheetPrinted{};  // the score sheet has been printed
    int FShuttles{};  // shuttles used
    TOfficial* FOfficial2{};  // second official
    TOfficial* FOfficial1{};  // first official
    TDateTime FStartTime{};  // start of play
    TDateTime FEndTime{};  // end of play
    std::unique_ptr<TCodeViolationList> FCodeViolations;  // code violations given in the rubber (the list is owned, its items are not)
    TScoringFormat* FScoringFormat{};  // the rubber's own scoring format; nil = derived (see Algorithms)
    int FLivescore{};  // live-score state
    std::unique_ptr<TOrderOfPlayItemList> FOrderOfPlayItems;  // order-of-play cells that show the rubber (the list is owned, its items are not)
    int FUpdatePlayers{};  // nesting depth of `BeginUpdatePlayers`
    QString FCacheString;  // result snapshot taken before an edit, for change detection
    TDateTime FResultEntered{};  // when the result was entered
    bool FTeam1BonusMatch{};  // side 1 chose this rubber as its bonus rubber
    bool FTeam2BonusMatch{};  // side 2 chose this rubber as its bonus rubber
    TPlayer* FTeam2Player3{};  // third player of side 2 (triples)
    TPlayer* FTeam1Player3{};  // third player of side 1 (triples)
    QString FCode;  // unique code of the rubber: a new GUID as upper-case text without braces, given when the ru
    int FVideoStreaming{};  // video-streaming state
    int FResultOverride{};  // result override value, stored and published; the model does not interpret it

private:
    void SetPlayerSlot(TPlayer*& slot, TPlayer* value);
    int SidePoints(int side) const;
    int SideGames(int side) const;
    QString ScoreText(bool reverse) const;
    // Winner, score status and score text: what the upload notice of Save compares.
    QString CacheText() const;
};
class TSubMatches : public TModelCollection<TSubMatch> {
public:
    using TModelCollection::TModelCollection;
    // None for a text that is blank after trimming; else the first rubber whose federation reference
    // is the text, ignoring case.
    TSubMatch* ItemByQVFREF(const QString& qvfRef) const;
};
class TSubMatchList : public TLockedList<TSubMatch> {
public:
    TSubMatch* GetSubMatch(int index) const { return Get(index); }
    void SetSubMatch(int index, TSubMatch* item) { Put(index, item); }
    // None for type 0; else the first rubber of that type and number.
    TSubMatch* ItemByMatchType(int matchType, int matchTypeNo) const;

    // Exchange sorts; rubbers with equal keys keep the order the exchanges leave them in.
    // Team match's time (a day without a time last in its day), team match, match type.
    void Sort();
    // Team match, play order, rank of the match type, number within the type.
    void SortPlayOrder();
    // Team match's date and time, team match, rank of the match type, number within the type, play order.
    void SortMatchTypeOrder();
    // Team match's date, then (both on a court) court order and court name, then time of day.
    void SortDateCourtTime();
};
