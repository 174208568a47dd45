#pragma once
// The data module: the connections to the open tournament file and to the player database, and the
// tables of the per-file settings. There is one instance, DM, made by the program block.
#include "database/DatamodFields.h"
#include "database/DatamodSettings.h"
#include "model/core/ModelTypes.h"
#include "model/core/OrvaneViews.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Collection.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TModelItem;
class TDrawGenerator;
class TStringList;

class TDM;
// Progress of the long draw and time-slot operations: the data module, a value and its maximum.
using TProgressUpdate = std::function<void(TDM* Sender, int AValue, int AMax)>;
// Makers of the grid views, set by the window layer: they give each view its window-side parts (event
// handlers, image lists, placement). A maker may return nothing, and then that view is not made.
using TDrawViewFactory = std::function<std::unique_ptr<TDrawViewBase>()>;
using TOrderOfPlayViewFactory = std::function<std::unique_ptr<TOrderOfPlayViewBase>()>;

class TDM {
  public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // The components, in the order the module creates them.
    TDBConnection ADOConnection1; // the open tournament file
    TDBTable tbSettings;          // "Settings": texts, integers, booleans
    TDBTable tbSettingsMemo;      // "SettingsMemo": long texts and string lists
    TDBConnection ADOConnection2; // the player database, opened by the application frame
    TDBTable tbSettingsFloat;     // "SettingsFloat": floating-point numbers and money

    // The file Open connects to, set by the caller before Open (what the connection string held).
    void SetTournamentFileName(const QString& fileName) { FTournamentFileName = fileName; }
    const QString& TournamentFileName() const { return FTournamentFileName; }

    // Connects the tournament file with the database password setting and opens the settings tables.
    // A file without "SettingsFloat" still opens; the float settings then fail on use. Any other
    // failure raises to the caller.
    void Open();
    // Opens the settings tables again on the open connection: after a change of the file's structure,
    // which may have made "SettingsFloat".
    void OpenSettingsTables();
    // Disconnects; the settings tables close with the connection.
    void Close();

    // The sequence every row save shares: opens the select text followed by the id in decimal, appends
    // a row when it finds none and edits the row otherwise, lets fill assign the columns (through the
    // change-only writers), posts, and returns the row's id, all in one transaction of the connection (a
    // savepoint inside an open one). An error rolls that back and reaches the caller: the row is not
    // posted and the id is not read.
    int SaveRow(const QString& selectText, int id, const std::function<void(TDBQuery& row)>& fill);
    // Runs the delete text followed by the id in decimal.
    void DeleteRow(const QString& deleteText, int id);

    // One step of loading a tournament: sets the query's text (closing the previous result), opens it
    // and calls row for each row while the query stands on it. With progress, the progress window
    // receives row number * 100 / row count, rounded half to even, before each row.
    static void LoadRows(TDBQuery& Q, const QString& SQL, const std::function<void()>& row,
                         bool progress = true);
    // As LoadRows with progress, reading the rows forward only and holding just the current one: for the
    // large tables, whose copy would cost the load more than the objects made of it.
    static void StreamRows(TDBQuery& Q, const QString& SQL, const std::function<void()>& row);

    // The frame every per-kind save writer of the commit shares. Prepares, from the cached schema
    // "tournament" of the tournament file, an INSERT and an UPDATE (keyed on "@id") of the columns in
    // the order given, each parameter named "@" and the column; then, in one database transaction,
    // writes each object of the list in order: a new one (ID 0 or below) through the INSERT, after
    // which it takes the new id, any other through the UPDATE. bind assigns every parameter from the
    // object. Any error while writing rolls the whole list back, gives the objects inserted before it
    // their former ids again, tells the user (the table, the number of records and the error) and sets
    // FBatchRolledBack instead of passing the error on; an error while preparing (a table or column the file
    // lacks) reaches the caller before anything is written. Without insertNew there is no INSERT and
    // a new object is skipped.
    // T is any record with ID() and SetID(int): a collection item, or a record a player owns.
    template <class T>
    void WriteBatch(const QString& table, const QStringList& columns, const TTypedList<T>& list,
                    const std::function<void(T* item, TDBCommand& command)>& bind, bool insertNew = true)
    {
        WriteBatchRows(table, columns, list.Count(), [&](int i) { return list[i]->ID(); },
                       [&](int i, int id) { list[i]->SetID(id); },
                       [&](int i, TDBCommand& command) { bind(list[i], command); }, insertNew);
    }
    // A reference as the value of a nullable integer column: the record's ID, invalid (NULL) without one.
    static QVariant ReferenceValue(const TModelItem* item);
    // A reference column of a batch statement: the referenced record's ID, NULL without one.
    static void BindReference(TDBParameter& param, const TModelItem* item);

    // Deletes the rows of the ids from the table in one database transaction; on any error nothing
    // of the list is deleted, the user is told, FBatchRolledBack is set and the error is not passed on.
    void DeleteBatch(const QString& tableName, const QList<int>& ids);

    // ==== Loading, the commit of model transactions, federation data checks, event binding ====

    // Binds the tournament's save and delete events to the row handlers of this module; made once at
    // start-up, before any file is opened. Binding again changes nothing.
    void ConnectDB();
    // The handlers of the tournament's transaction events. The commit writes every queue the model
    // transaction filled, one batch per kind in a fixed order, then deletes the queued ids, emptying
    // each queue it has stored; a queue whose batch rolled back stays filled, so the model reports it
    // and the next commit stores it; a writer that cannot start stops it and its error reaches the caller.
    // A command's transaction (begun by its guard) is also one transaction of the file, so that a command
    // that fails part-way leaves the file as it found it: begun with the command, committed after the
    // commit's writes, rolled back when the command ends without its commit.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    // Level checks of the federations whose scale of player levels changed: run by the load right after
    // the level definitions are read, one at most, chosen by the tournament's organisation. Each
    // compares the definitions with the profile's list of levels and, where they do not match, replaces
    // them (most after asking the user).
    void CheckLTA();
    void CheckSBN();
    void CheckBadmintonAustria();
    void CheckBadmintonBelgie();
    void CheckBadmintonFrance();
    void CheckTennisFinland();
    void CheckBadmintonSwiss();
    void CheckBadmintonEngland();
    void CheckSVTF();
    void CheckKNLTB2019Padel();
    // The check of the organisation's scale, nothing for an organisation without one.
    void CheckFederationData(int organization);
    // Removes what an earlier download from the Dutch tennis federation left in the file: its attached
    // files, the events' federation keys and the download settings.
    void KNLTBCleanUp();

    // ==== Tournament, finance and message tables; availability and note tables ====

    // Load steps, each running its whole query on Q. The information records are completed in memory
    // (general, men's and women's records, key types by edition); a payment of the retired type 2 is
    // converted and saved at once.
    void LoadTournamentInformation(TDBQuery& Q);
    void LoadEventPrizeMoney(TDBQuery& Q);
    void LoadPayments(TDBQuery& Q);
    void LoadIncome(TDBQuery& Q);
    void LoadPlayerPrizeMoney(TDBQuery& Q);
    void LoadMessages(TDBQuery& Q);
    void LoadMessageMatches(TDBQuery& Q);
    void LoadMatchWarnings(TDBQuery& Q);
    void LoadTournamentFiles(TDBQuery& Q);
    void LoadMailTemplates(TDBQuery& Q);
    // The availabilities of one object type (1 player, 3 court, 4 event), linked to their objects.
    void LoadAvailabilities(TDBQuery& Q, int ObjectType);
    void LoadNotes(TDBQuery& Q);

    // Row saves and deletes of the tournament's save and delete events.
    void SaveTournamentInformation(TTournamentInformation* info);
    void DeleteTournamentInformation(TTournamentInformation* info);
    // Stores the bytes of the file named by FFileName (raises when it cannot be read).
    void SaveTournamentFile(TTournamentFile* file);
    void DeleteTournamentFile(TTournamentFile* file);
    // Fetches the stored bytes of the file into its Stream; nothing when its row is gone.
    void LoadTournamentFileData(TTournamentFile* file);
    // Appends one row to the action log; log rows are never changed or deleted.
    void SaveTournamentLog(int ActionGroup, int Action, const QString& Log, int Data);
    void SavePayment(TPayment* payment);
    void DeletePayment(TPayment* payment);
    void SaveIncome(TIncome* income);
    void DeleteIncome(TIncome* income);
    void SaveEventPrizeMoney(TEventPrizeMoney* prize);
    void DeleteEventPrizeMoney(TEventPrizeMoney* prize);
    void SavePlayerPrizeMoney(TPlayerPrizeMoney* prize);
    void DeletePlayerPrizeMoney(TPlayerPrizeMoney* prize);
    void SaveMailTemplate(TMailTemplate* mailTemplate);
    void DeleteMailTemplate(TMailTemplate* mailTemplate);
    void SaveMessage(TTournamentMessage* message);
    void DeleteMessage(TTournamentMessage* message);
    void SaveMessageMatch(TMessageMatch* link);
    void DeleteMessageMatch(TMessageMatch* link);
    void SaveMatchWarning(TMatchWarning* warning);
    void DeleteMatchWarning(TMatchWarning* warning);
    // Rewrites the bitmap on every save.
    void SaveAvailability(TAvailability* availability);
    void DeleteAvailability(TAvailability* availability);
    void SaveNote(TNote* note);
    void DeleteNote(TNote* note);

    // Batch writers of the commit.
    void WritePaymentBatch(TPaymentList& list);
    void WriteMessageBatch(TTournamentMessageList& list);
    void WriteMessageMatchBatch(TMessageMatchList& list);
    void WriteMatchWarningBatch(TMatchWarningList& list);
    void WriteAvailabilityBatch(TAvailabilityList& list);

    // ==== Player, club and district tables ====

    // "select * from district", "select * from club" and "select * from player", in the file's order.
    // References to districts, clubs, countries, counties and para classes that name no loaded record
    // stay empty; a player row of player type 2 is a team, every other one a person.
    void LoadDistricts(TDBQuery& Q);
    void LoadClubs(TDBQuery& Q);
    void LoadPlayers(TDBQuery& Q);
    // The row save writes the columns of the build's edition: the federation editions their ranking,
    // fee, fine, prize-money and wildcard columns, the others address, club, age rankings, check-in
    // and weigh-in; the other set keeps what the file has.
    void SavePlayer(TPlayer* Player);
    // A player that was never given a row (ID 0) runs no statement.
    void DeletePlayer(TPlayer* Player);
    // The queued players with the column set of the list type; a set that is empty for the tournament's
    // organisation writes nothing.
    void WritePlayerBatch(TPlayerList& List, TPlayerListType ListType);
    // Teams are rows of the player table too, of player type 2; a team's save writes its whole row.
    void SaveTeam(TPlayer* Team);
    void DeleteTeam(TPlayer* Team);
    void WriteTeamBatch(TPlayerList& List);
    void SaveClub(TClub* Club);
    void DeleteClub(TClub* Club);
    // Only name and club ID, for the flag 0; any other flag writes nothing.
    void WriteClubBatch(TClubList& List, int Flag);
    void SaveDistrict(TDistrict* District);
    void DeleteDistrict(TDistrict* District);

    // ==== Entry tables; draw and link tables ====

    // Load steps of the entry tables. An entry row without a player 1 that the file knows is deleted
    // through the model (and so from the file) instead of being loaded.
    void LoadEntryFormItems(TDBQuery& Q);
    void LoadEntries(TDBQuery& Q);
    void LoadStageEntries(TDBQuery& Q);
    void LoadOnlineEntries(TDBQuery& Q);
    void LoadPlayerEntryFormItems(TDBQuery& Q);
    // Links come before the draws: they load without a source draw, which the link pass after the
    // matches sets.
    void LoadLinks(TDBQuery& Q);
    // A stored draw type outside 0..20 raises ERangeError.
    void LoadDraws(TDBQuery& Q);

    // Row handlers of the tournament's save and delete events.
    void SaveEntry(TEntry* AEntry);
    void DeleteEntry(TEntry* AEntry);
    void SaveStageEntry(TStageEntry* AStageEntry);
    void DeleteStageEntry(TStageEntry* AStageEntry);
    void SaveOnlineEntry(TOnlineEntry* AOnlineEntry);
    void DeleteOnlineEntry(TOnlineEntry* AOnlineEntry);
    void SaveEntryFormItem(TEntryFormItem* AItem);
    void DeleteEntryFormItem(TEntryFormItem* AItem);
    void SavePlayerEntryFormItem(TPlayerEntryFormItem* AItem);
    void DeletePlayerEntryFormItem(TPlayerEntryFormItem* AItem);
    void SaveDraw(TDraw* ADraw);
    void DeleteDraw(TDraw* ADraw);
    void SaveLink(TLink* ALink);
    void DeleteLink(TLink* ALink);

    // Writers of the commit. The entry writer binds the columns of the list type only and skips
    // entries without an event.
    void WriteEntryBatch(TEntryList& AList, TEntryListType AListType);
    void WriteStageEntryBatch(TStageEntryList& AList);
    void WritePlayerEntryFormItemBatch(TPlayerEntryFormItemList& AList);
    void WriteLinkBatch(TLinkList& AList);

    // A reference column of an open row: the record's ID, or NULL without one. A column that already
    // holds that value is left alone, so an unchanged save writes nothing; with rewriteNull a missing
    // reference is written as NULL at every save, also over NULL.
    static void SetFieldReference(TDBField& field, const TModelItem* item, bool rewriteNull = false);

    // ==== Event and stage tables; league and fixture tables ====

    // Load steps, each with its own query text. Events resolve their parent in a second walk over the
    // same rows, so a parent stored in a later row is found. A stage without an event is deleted
    // through the model (and so from the file).
    void LoadLeagues(TDBQuery& Q);
    // League scoring formats after the scoring formats, their items after them, both before the events.
    void LoadLeagueScoringFormats(TDBQuery& Q);
    void LoadLeagueScoringFormatItems(TDBQuery& Q);
    void LoadEvents(TDBQuery& Q);
    void LoadStages(TDBQuery& Q);
    void LoadFixtureTemplates(TDBQuery& Q);
    void LoadFixtureTemplateItems(TDBQuery& Q);
    void LoadFixtures(TDBQuery& Q);
    void LoadFixtureItems(TDBQuery& Q);
    void LoadReplacements(TDBQuery& Q);
    void LoadRatingSections(TDBQuery& Q);
    void LoadEventParts(TDBQuery& Q);

    // Row saves and deletes. Deleting an event first writes an entry to the tournament's action log.
    void SaveEvent(TEvent* AEvent);
    void DeleteEvent(TEvent* AEvent);
    void SaveStage(TStage* AStage);
    void DeleteStage(TStage* AStage);
    void SaveRatingSection(TRatingSection* ARatingSection);
    void DeleteRatingSection(TRatingSection* ARatingSection);
    void SaveReplacement(TReplacement* AReplacement);
    void DeleteReplacement(TReplacement* AReplacement);
    void SaveEventPart(TEventPart* AEventPart);
    void DeleteEventPart(TEventPart* AEventPart);
    void SaveLeague(TLeague* ALeague);
    void DeleteLeague(TLeague* ALeague);
    void SaveLeagueScoringFormat(TLeagueScoringFormat* AFormat);
    void DeleteLeagueScoringFormat(TLeagueScoringFormat* AFormat);
    void SaveLeagueScoringFormatItem(TLeagueScoringFormatItem* AItem);
    void DeleteLeagueScoringFormatItem(TLeagueScoringFormatItem* AItem);
    void SaveFixtureTemplate(TFixtureTemplate* AFixtureTemplate);
    void DeleteFixtureTemplate(TFixtureTemplate* AFixtureTemplate);
    void SaveFixtureTemplateItem(TFixtureTemplateItem* AFixtureTemplateItem);
    void DeleteFixtureTemplateItem(TFixtureTemplateItem* AFixtureTemplateItem);
    void SaveFixture(TFixture* AFixture);
    void DeleteFixture(TFixture* AFixture);
    void SaveFixtureItem(TFixtureItem* AFixtureItem);
    void DeleteFixtureItem(TFixtureItem* AFixtureItem);

    // Batch writers of the commit. Events and stages write their batch column sets; the league writer
    // with selector 0 writes the colour alone (the only set there is; another selector writes nothing).
    void WriteEventBatch(TEventList& AList);
    void WriteStageBatch(TStageList& AList);
    void WriteLeagueBatch(TLeagueList& AList, int AListType);

    // ==== Team memberships, rubber templates of team events, rubbers of team matches ====

    // Load steps: memberships after the players and teams (in the order they were stored, which is the
    // order of a team's members), templates after the events, rubbers after the matches, each team
    // match's rubbers in play order. A row whose team, person, event or team match is not loaded is
    // left in the file and not loaded.
    void LoadTeamPlayers(TDBQuery& Q);
    void LoadEventSubMatches(TDBQuery& Q);
    void LoadSubMatches(TDBQuery& Q);
    // The model saves a membership at once, also inside a transaction. One whose team or person has
    // no row yet waits (its id becomes -1) until the save or commit that gives that row stores it.
    void SaveTeamPlayer(TTeamPlayer* Membership);
    void DeleteTeamPlayer(TTeamPlayer* Membership);
    // Stores every waiting membership whose team and person now have rows.
    void StoreWaitingTeamPlayers();
    void SaveEventSubMatch(TEventSubMatch* Template);
    void DeleteEventSubMatch(TEventSubMatch* Template);
    void SaveSubMatch(TSubMatch* SubMatch);
    void DeleteSubMatch(TSubMatch* SubMatch);
    // Writers of the commit.
    void WriteEventSubMatchBatch(TEventSubMatchList& List);
    void WriteSubMatchBatch(TSubMatchList& List);

    // ==== Draw formats, seeding rules, levels, rankings, ratings, officials, scoring formats, violations ====

    void LoadDrawFormats(TDBQuery& Q);
    void LoadDrawFormatItems(TDBQuery& Q);
    void LoadSeedingRules(TDBQuery& Q);
    void LoadSeedingRuleItems(TDBQuery& Q);
    // Add the default format (with its items) or the default rule (with its items) and write them
    // through the tournament's save events. The load calls them when the file has none; a new
    // tournament calls them too.
    void InitDrawFormats();
    void InitSeedingRules();
    void SaveDrawFormat(TDrawFormat* ADrawFormat);
    void DeleteDrawFormat(TDrawFormat* ADrawFormat);
    void SaveDrawFormatItem(TDrawFormatItem* AItem);
    void DeleteDrawFormatItem(TDrawFormatItem* AItem);
    void SaveSeedingRule(TSeedingRule* ASeedingRule);
    void DeleteSeedingRule(TSeedingRule* ASeedingRule);
    void SaveSeedingRuleItem(TSeedingRuleItem* AItem);
    void DeleteSeedingRuleItem(TSeedingRuleItem* AItem);

    void LoadPlayerLevels(TDBQuery& Q);
    void LoadParaClasses(TDBQuery& Q);
    void LoadPlayerLevelEntries(TDBQuery& Q);
    void LoadRatingEntries(TDBQuery& Q);
    void LoadRankingCategories(TDBQuery& Q);
    void LoadRankingEntries(TDBQuery& Q);
    void LoadPlayerQVRs(TDBQuery& Q);
    void LoadPlayerUTRs(TDBQuery& Q);
    // Levels and para classes carry the id the model gave them; a level's row is the pair of id and
    // level type.
    void SavePlayerLevel(TPlayerLevel* ALevel);
    void DeletePlayerLevel(TPlayerLevel* ALevel);
    void SaveParaClass(TParaClass* AParaClass);
    void SavePlayerLevelEntry(TPlayerLevelEntry* AEntry);
    void DeletePlayerLevelEntry(TPlayerLevelEntry* AEntry);
    void SaveRatingEntry(TRatingEntry* AEntry);
    void DeleteRatingEntry(TRatingEntry* AEntry);
    void SaveRankingCategory(TRankingCategory* ACategory);
    void DeleteRankingCategory(TRankingCategory* ACategory);
    void SaveRankingEntry(TRankingEntry* AEntry);
    void DeleteRankingEntry(TRankingEntry* AEntry);
    void SavePlayerQVR(TPlayerQVR* AQVR);
    void DeletePlayerQVR(TPlayerQVR* AQVR);
    void SavePlayerUTR(TPlayerUTR* AUTR);
    void DeletePlayerUTR(TPlayerUTR* AUTR);
    void WritePlayerLevelEntryBatch(TPlayerLevelEntryList& AList);
    void WriteRatingEntryBatch(TRatingEntryList& AList);
    void WriteRankingEntryBatch(TRankingEntryList& AList);
    void WritePlayerQVRBatch(TPlayerQVRList& AList);
    void WritePlayerUTRBatch(TPlayerUTRList& AList);

    void LoadScoringFormats(TDBQuery& Q);
    void LoadOfficials(TDBQuery& Q);
    void LoadOfficialFunctions(TDBQuery& Q);
    void LoadCodeViolations(TDBQuery& Q);
    void LoadWithdrawals(TDBQuery& Q);
    void SaveOfficial(TOfficial* AOfficial);
    // An official that was never given a key (ID 0) has no row to delete.
    void DeleteOfficial(TOfficial* AOfficial);
    void SaveScoringFormat(TScoringFormat* AScoringFormat);
    void DeleteScoringFormat(TScoringFormat* AScoringFormat);
    void SaveCodeViolation(TCodeViolation* ACodeViolation);
    void DeleteCodeViolation(TCodeViolation* ACodeViolation);
    void SaveWithdrawal(TWithDrawal* AWithdrawal);
    void DeleteWithdrawal(TWithDrawal* AWithdrawal);

    // ==== Match table and draw loading; court, location, day and time tables ====

    // The row of a match. Its place in the draw (draw, event, planning and the sources) is written only
    // for a match whose draw-info flag is set; the code never here. Changed columns only.
    void SaveMatch(TMatch* match);
    void DeleteMatch(TMatch* match);
    // Updates (never inserts) the rows of the listed matches, writing the columns of the list type, in
    // one database transaction; an error rolls every row of the list back and is not passed on.
    void WriteMatchBatch(TMatchList& list, TMatchListType listType);
    // Runs saves of matches inside one model transaction whose commit writes the columns of listType
    // only. The commit runs also when a save raises, so what was queued before reaches the file.
    static void CommitMatchSaves(TOrvaneTransaction& transaction, TMatchListType listType,
                                 const std::function<void()>& saves);
    // Loads the rows of the draw, or of every draw when none is given, into matches: existing matches
    // of the rows are kept, the draw tree is rebuilt from the planning numbers, and each loaded draw is
    // finished (winner repair, missing third-place row).
    void LoadDraw(TDraw* ADraw = nullptr);

    // The skeleton rows of a saved draw, written from the draw generator; the caller loads them with
    // LoadDraw afterwards. Each sets the draw's FNeedInit and writes in one database transaction: an
    // error rolls back every row it wrote and reaches the caller. A draw or consolation type without a
    // skeleton gives no rows.
    // The rows of the draw's type, with the event's scoring format.
    void CreateDraw(TDraw* ADraw);
    // The rows of the draw's consolation type; the main rows that feed them send their losers there.
    void AddConsolation(TDraw* ADraw);
    // Brings the main rows of a draw of type 1, 2, 4, 6 or 17 in line with its new size, end size,
    // play-off size or rounds: rows the new skeleton lacks go through TMatch::Delete; kept rows get new
    // codes and links, except links into the consolation part (and a Swiss ladder's sources).
    // Consolation rows stay as they are.
    void ResizeDraw(TDraw* ADraw);
    // Adds the rows a round robin (type 2 or 4) of the new size lacks; the others stay.
    void ResizeRoundRobin(TDraw* ADraw, int ASize);
    // Adds the consolation play-off rows; those already there only take the skeleton's loser link.
    void AddConsolationPlayoff(TDraw* ADraw);
    // Creates and saves the draw's outgoing links for its type; needs no rows.
    void AddLinks(TDraw* ADraw);

    void SaveLocation(TLocation* location);
    void DeleteLocation(TLocation* location);
    void SaveCourtType(TCourtType* courtType);
    void DeleteCourtType(TCourtType* courtType);
    void SaveCourt(TCourt* court);
    void DeleteCourt(TCourt* court);
    void SaveTournamentDay(TTournamentDay* day);
    void DeleteTournamentDay(TTournamentDay* day);
    void SaveTournamentTime(TTournamenttime* slot);
    void DeleteTournamentTime(TTournamenttime* slot);
    // Rewrites the whole time-slot table from the model's days, slots and location capacities,
    // reporting the day reached through OnDrawProgressUpdate (through RewriteTournamentTimes).
    void SaveTournamentTimes();
    void RewriteTournamentTimes();

    void LoadLocations(TDBQuery& Q);
    void LoadCourtTypes(TDBQuery& Q);
    void LoadCourts(TDBQuery& Q);
    void LoadTournamentDays(TDBQuery& Q);
    // Reads the time slots with a query of its own on Q's connection, without progress.
    void LoadTournamentTimes(TDBQuery& Q);

    // ==== Order of play and schedule tables ====

    // Orders of play with their courts (a second query per order of play, courts shown in court order);
    // an order of play whose day is gone is deleted through the model at once.
    void LoadOrdersOfPlay(TDBQuery& Q);
    void LoadOrderOfPlayItems(TDBQuery& Q);
    void LoadTournamentSchedules(TDBQuery& Q);
    // The three event (mat) schedule tables; the load reads them for judo tournaments only.
    void LoadEventSchedules(TDBQuery& Q);
    void LoadEventScheduleBlocks(TDBQuery& Q);
    void LoadEventScheduleItems(TDBQuery& Q);

    // Writes the order of play's row, then rewrites its court rows from its court list.
    void SaveOrderOfPlay(TOrderOfPlay* OrderOfPlay);
    // Deletes the row only: the court rows stay until an order of play with that id is saved again.
    void DeleteOrderOfPlay(TOrderOfPlay* OrderOfPlay);
    void SaveOrderOfPlayItem(TOrderOfPlayItem* Item);
    void DeleteOrderOfPlayItem(TOrderOfPlayItem* Item);
    void SaveTournamentSchedule(TTournamentSchedule* Schedule);
    void DeleteTournamentSchedule(TTournamentSchedule* Schedule);
    void SaveEventSchedule(TEventSchedule* Schedule);
    void DeleteEventSchedule(TEventSchedule* Schedule);
    void SaveEventScheduleBlock(TEventScheduleBlock* Block);
    void DeleteEventScheduleBlock(TEventScheduleBlock* Block);
    void SaveEventScheduleItem(TEventScheduleItem* Item);
    void DeleteEventScheduleItem(TEventScheduleItem* Item);

    // The commit's writers of the queued order-of-play items and tournament-schedule rows.
    void WriteOrderOfPlayItemBatch(TOrderOfPlayItemList& List);
    void WriteTournamentScheduleBatch(TTournamentScheduleList& List);

    // ==== Draw views and their print settings; order-of-play views; the TV feed's notices ====

    // Without a maker no views are made: tools and the tests of other tables load draws and orders of
    // play without any.
    void SetDrawViewFactory(const TDrawViewFactory& factory) { FDrawViewFactory = factory; }
    void SetOrderOfPlayViewFactory(const TOrderOfPlayViewFactory& factory) { FOrderOfPlayViewFactory = factory; }
    // Hooks of the TV feed, called after a player's or a match's row save has posted (never from a
    // batch, nor when the save raised). The feed itself decides whether it is on.
    void SetOnTVPlayerChanged(const std::function<void(TPlayer*)>& hook) { FOnTVPlayerChanged = hook; }
    void SetOnTVMatchChanged(const std::function<void(TMatch*)>& hook) { FOnTVMatchChanged = hook; }

    // Makes every view of the draw, in a fixed order: the main sheet, the extra sheets of its draw type,
    // the consolation sheets; each gets its layout, its matches, the draw's columns and header, and its
    // print settings. The draw's earlier views must have been freed. Nothing without a draw.
    void LoadOrvaneDraw(TDraw* ADraw);
    // The print settings stored for the view's id and sheet, or the defaults of the draw's type and size
    // when none are stored (then nothing is written).
    void LoadOrvaneDrawSettings(TDrawViewBase* AView);
    // Stores the view's print settings in its row of the id and sheet, writing changed values only.
    void SaveOrvaneDrawSettings(TDrawViewBase* AView);
    // Makes the grid view of the order of play. The data module keeps the view: freeing the order of
    // play leaves it.
    void LoadOrderOfPlay(TOrderOfPlay* OrderOfPlay);
    const std::vector<std::unique_ptr<TOrderOfPlayViewBase>>& OrderOfPlayViews() const { return FOrderOfPlayViews; }
    // The lines of the progressive knock-out template of the size; none for a size without one.
    static void LoadProgressiveKnockoutTemplate(TStringList& lines, int size);

    // ==== loading ====

    // Reads the whole open file into the empty model, every table in a fixed order, then classifies the
    // matches, gives matches without a code one (QVF editions) and puts each event's draws and stages in
    // order. Result 0 when done; -1 when the first attempt (AttemptNr 1) met an error of the engine or
    // of the data access layer, with nothing shown, so the caller upgrades the structure and tries again;
    // -2 when the error was shown to the user. What was read before an error stays in the model.
    int OpenTournament(int AttemptNr);
    // The tables of the load and the passes between them, on the one query of the load.
    void LoadTournamentTables(TDBQuery& Q);

    // ==== data migrations ====

    // Moves the data of a file that had the version fileVersion ("Version" as read when the file was
    // opened, before the structure upgrade wrote the current one) from its old layout into the current
    // one: every migration below made for a later version runs, oldest first, the play-off repair last,
    // all in one database transaction. On an error the transaction rolls back, "Version" is set back to
    // fileVersion so that the next open tries again, and the error reaches the caller. A file of the
    // current version runs nothing.
    void UpdateDataOfVersion(int fileVersion);

    // The migrations, each named after the version that introduced its layout. They work on the rows of
    // the file, not on the model; those that say so skip a row whose change fails, the others stop at
    // the first error.
    // Walkover and retired flags into the score status (skips failing rows).
    void UpdateMatchTable200310();
    // The exclude flag of entries into the entry type (skips failing rows).
    void UpdateEntryTable200502();
    // The entry type into the entry list: alternates and excluded (skips failing rows).
    void UpdateEntryTable200602();
    // Every event open to online entry (skips failing rows).
    void UpdateEventTable200604();
    // The three extra items of the settings into entry-form items, and the players' quantities of them
    // into player entry-form items (skips a failing item or row).
    void UpdateExtraItems200805();
    // The paid amount of each player into a payment.
    void UpdatePayments200904();
    // The default scoring format, when there is none.
    void UpdateScoring200907();
    // A main location when there is none, holding every court and time slot without a location.
    void UpdateLocationCourts200911();
    // The court list of each order of play into its court rows.
    void UpdateOOPCourts201104();
    // Every draw shown on the TV feed.
    void UpdateTTVDraw201105();
    // Events and files of a federation download marked as such (skips failing rows).
    void UpdateEvent201402();
    // Judo: one league per gender and age range of the events (skips failing events).
    void UpdateLeague2014182();
    // Federation editions: the draw groups of each event renumbered.
    void UpdateDraws20191VendraQvf();
    // The player levels into level entries of level type 1.
    void UpdatePlayerLevelID20192();
    // The ranking columns of the players into ranking entries of the tournament's categories (skips
    // failing rows).
    void UpdatePlayerRankings20192();
    // The rating columns of the players into rating entries of rating type 1.
    void UpdatePlayerRating20193();
    // Changes nothing: that version brought no data to move, yet it keeps its place in the run order.
    void UpdateMatchCode20241();
    // Old play-off planning numbers and play-off flags of draws into the present ones.
    void UpdatePlayoff201011();

    // Converts every event of a file made before stages (one without any stage row) into stages: its
    // draw groups become classified stages, the fixed stages are added, each draw points at its stage
    // and each entry gets a stage entry per stage it belongs to. Runs in one database transaction (a
    // savepoint inside an open one); any error rolls the whole conversion back and reaches the caller.
    // Events that already have stages are left alone, so running it again changes nothing.
    void UpdateStagesDB2020();

    // ==== end of the tables ====

    const TProgressUpdate& OnDrawProgressUpdate() const { return FOnProgressUpdate; }
    void SetOnDrawProgressUpdate(const TProgressUpdate& handler) { FOnProgressUpdate = handler; }

  private:
    // Runs the writes in a database transaction: committed when they finish, rolled back and passed on
    // when they raise.
    void RunInTransaction(const std::function<void()>& writes);
    // The levels, then for the LTA the rankings into the default ranking categories, which are written
    // for that; the categories leave the model again, since the load reads them from the file.
    void UpdatePlayerData20192();
    void OpenDrawRows(TDBQuery& Q, const TDraw& draw);
    // Progress before skeleton row index of count, when a handler is assigned.
    void ReportSkeletonProgress(int index, int count);
    void InsertSkeletonRows(const TDraw& draw, const TDrawGenerator& generator, bool withScoringFormat);
    // Appends the skeleton rows the draw lacks; with updateLoserTo a row already there takes the
    // skeleton row's loser link.
    void AddMissingSkeletonRows(const TDraw& draw, const TDrawGenerator& generator, bool updateLoserTo);
    void WriteBatchRows(const QString& table, const QStringList& columns, int count,
                        const std::function<int(int)>& id, const std::function<void(int, int)>& setID,
                        const std::function<void(int, TDBCommand&)>& bind, bool insertNew);
    // The batch writers' statement of the text on the tournament file, prepared on its first use and kept
    // while the file stays open with its structure: a commit writes the same few kinds again and again (a
    // take-in of online entries commits each record), and preparing a statement of a table of a hundred
    // columns costs more than writing its row. Raises as TDBCommand::Prepare, keeping nothing.
    TDBCommand& BatchCommand(const QString& sql);
    // Lets the kept statements go when the file or its structure changed since they were prepared.
    void CheckBatchCommands();
    // BatchCommand once CheckBatchCommands was asked: a batch takes up to three statements at a time.
    TDBCommand& KeptBatchCommand(const QString& sql);
    std::map<QString, std::unique_ptr<TDBCommand>> FBatchCommands;
    // The insert and update texts of the batch writers, by table and columns.
    struct TBatchTexts {
        QString Insert, Update;
    };
    TBatchTexts BatchTexts(const QString& table, const QStringList& columns);
    QHash<QString, TBatchTexts> FBatchTexts;
    // The texts of long column lists that their writers keep from one commit to the next, by the list itself:
    // holding a copy keeps the list's shared data, so that the same data means the same names.
    struct TBatchTextsOfList {
        QString Table;
        QStringList Columns;
        TBatchTexts Texts;
    };
    std::vector<TBatchTextsOfList> FBatchTextsOfLists;
    QString FBatchCommandsFile;       // the file they were prepared on
    int64_t FBatchCommandsSchema = 0; // and its structure's version then

    // Set by a batch write or delete that had to roll back; the commit keeps that queue filled.
    bool FBatchRolledBack = false;
    // The level of the file's transaction a command's guard opened; 0 when none is open.
    int FCommandTransactionLevel = 0;
    void CommitCommandTransaction();

    QString FTournamentFileName;
    TProgressUpdate FOnProgressUpdate;
    TDrawViewFactory FDrawViewFactory;
    TOrderOfPlayViewFactory FOrderOfPlayViewFactory;
    std::function<void(TPlayer*)> FOnTVPlayerChanged;
    std::function<void(TMatch*)> FOnTVMatchChanged;
    // The views of the orders of play of the file last loaded, in the order they were made.
    std::vector<std::unique_ptr<TOrderOfPlayViewBase>> FOrderOfPlayViews;
};

// The one data module of the program; null until the program block makes it.
extern TDM* DM;
