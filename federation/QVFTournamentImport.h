#pragma once
// The federation's description of a tournament taken into the open tournament: first its settings, days,
// events with their stages, draw sizes and empty standard draws, then its entry lists as players, entries,
// stage entries and the offences of players who withdrew online. The source is the service's tournament
// package or the e-mailed Tournament file. The import wizard runs both steps on the main thread after each
// download; they only add: what a former import made is found and kept, never made twice.
#include "platform/rtl/DateTime.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TCodeViolation;
class TContract;
class TEvent;
class TPlayer;
struct TQVFEntry;
struct TQVFEntryPlayer;
struct TQVFEntryList;
struct TQVFPackage;
struct TQVFPackagePlayer;
struct TQVFTournament;

class TQVFTournamentImport {
  public:
    TQVFTournamentImport();

    // Progress: position out of maximum (10 for the tournament, the entries of a list for the lists).
    std::function<void(int position, int maximum)> OnProgress;
    // Completes a new player from the player database's master list before he is saved; by default the
    // master-list update of the federation editions.
    std::function<void(TPlayer*)> OnUpdatePlayer;

    // Key type 1 leaves the sizes of all but the men's events alone, 2 all but the women's.
    void ImportTournament(const TContract& package, int keyType);
    // False, with nothing changed, when the file holds no tournament with details.
    bool ImportTournamentXML(const QString& xml, int keyType);
    // The first event, in the tournament's order, of the federation's codes; none when no event fits.
    TEvent* FindEvent(int matchTypeId, int playerTypeId, int grading, int ageCategoryId) const;
    TEvent* CreateEvent(int matchTypeId, int playerTypeId, int grading, int ageCategoryId);
    // A day for every date from the start to the end that has none; nothing when either date is 0.
    void AddTournamentDays(TDateTime endDate, TDateTime startDate);

    // The package's entry lists after its tournament has been imported. The wizard waits for them as for a
    // background task; they run on the main thread, since the model and its views carry no locks.
    void InitQVFEntries(const TContract& package);
    void ImportEntryLists(const TContract& package);
    // Missing parts of the file are reported in error boxes.
    void ImportEntryListsXML(const QString& xml);
    // What the import could not build as the file describes it, one line each (an event whose group places
    // cannot all reach its knock-out); the wizard shows them when it ends.
    const QStringList& Notes() const { return FNotes; }
    // An entry withdrawn online is always taken, whatever its section and status.
    static bool IsEntryToImport(int sectionId, int statusId, const QString& withdrawalCode1,
                                const QString& withdrawalCode2);
    // The two withdrawal codes of the federation's online withdrawal.
    static bool IsOnlineWithdrawalCode(const QString& code);

  private:
    void Progress(int position, int maximum) const;
    void ImportTournamentData(const TQVFTournament& tournament, int keyType, bool fromFile);
    void WriteRankingDates(const TQVFTournament& tournament);
    void WriteSettings(const TQVFTournament& tournament);
    // Keeps the tournament's key for the key type it was imported with when the tour did not place it.
    void KeepTournamentKey(const TQVFTournament& tournament, int keyType);
    void WriteOfficials(const TQVFTournament& tournament);
    void ImportDrawSheets(const TQVFTournament& tournament);
    void UpdateEventSizes(const TQVFTournament& tournament, int keyType);
    void CheckGroupLinks(const TEvent* event, int knockOutSize);

    // fromFile: the e-mailed file's rules (a status 10 entry goes to the main stage before its acceptance).
    void ImportPackageEntries(const TQVFPackage& package, bool fromFile);
    void ImportEntry(TEvent* event, const TQVFEntry& entry, bool fromFile, int& position, int& lastSection);
    TPlayer* EntryPlayer(const TQVFEntryPlayer& entryPlayer);

    // Read once per entry-list import.
    int FCategory = 0;
    int FTournamentType = 0;
    QHash<QString, const TQVFPackagePlayer*> FPackagePlayers;
    QHash<QString, TPlayer*> FPlayersByForeignID;
    // The offences of an entry-list import, saved once their players have ids.
    std::vector<TCodeViolation*> FOffences;
    QStringList FNotes;
};
