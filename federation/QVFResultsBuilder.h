#pragma once
// The results the federation editions hand to the federation: the tournament package of the online
// submission (draw sheets with their matches and players, the players' identifiers, the order of play and
// the officials), the code-of-conduct and fines records sent after it, and the juniors results file that
// goes by other means. No widgets: the submission wizard and the main window's "Generate XML" use it alike.
//
// Building changes nothing in the model but the courts' order. A day of the order of play sent for the
// first time is given a release time in the package only; the wizard calls CommitReleases once the
// federation has accepted the upload, so a failed or refused upload leaves the day unreleased and the next
// upload reports the moment it really went out.
#include "federation/FederationContractTypes.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <memory>
#include <vector>

class TDraw;
class TDrawList;
class TEvent;
class TEventList;
class TMatch;
class TOrderOfPlay;
class TPlayer;
class TPlayerList;
class TScoringFormat;
class TStringList;
class TTournament;

class TQVFResultsBuilder {
  public:
    explicit TQVFResultsBuilder(TTournament* tournament);

    // Consolation rows travel with their draws (editions 6 and 8).
    bool UploadConsolation = false;
    // The federation's keys of the men's (or only) and the women's tournament: the per-file settings
    // "TournamentIDMens" and "TournamentIDWomens" (ReadTournamentKeys).
    QString TournamentIDMens;
    QString TournamentIDWomens;
    void ReadTournamentKeys();

    // The whole package of the submission, in the edition's shape: one tournament record per gender with
    // events in edition 1 (men, then women), one otherwise; the officials, the players and the order of
    // play up to the publication date (0: no day). PlayerList receives the package's player list, which
    // the code-of-conduct and fines records take.
    std::unique_ptr<TContract> BuildPackage(TDateTime publicationDate, TPlayerList* playerList);
    // The events a submission covers: every event, in edition 8 only the federation's beach events.
    void SubmissionEvents(TEventList* events) const;

    // A tournament record: gender 0 takes the edition's events, 1 and 2 the men's and women's (edition 1);
    // RecordNr numbers the records from 1.
    void BuildTournament(TContract& record, int gender, int recordNr);
    void BuildDrawsheet(TContract& sheet, TDraw* draw, bool consolation, int subGroup);
    void BuildMatch(TContract& match, const TMatch* row) const;
    // The package's player list: per player of the tournament the players of its entries that have rows
    // (edition 8: of beach events only), then the player itself when it has code violations.
    void CollectPlayers(TPlayerList* playerList) const;
    // One record per listed player that has an entry with rows.
    void BuildPlayers(TContract& package, const TPlayerList* playerList) const;
    void BuildOrderOfPlay(TContract& package, TDateTime publicationDate);
    void BuildOfficials(TContract& package, int tournamentRecords) const;
    // The caller has set PublicTournamentId.
    void BuildCodeOfConduct(TContract& record, const TPlayerList* playerList) const;
    void BuildFinesCollected(TContract& record, const TPlayerList* playerList) const;
    // After the code of conduct was accepted: each violation takes the federation id of its record. The
    // operation returns nothing, so this is the id the program sent; the federation's own ids are never
    // learnt this way.
    void StoreOffenceIds(const TContract& record) const;

    // The release times the last package gave to days never released; CommitReleases stores and saves
    // them, for the wizard to call once the upload has been accepted.
    struct TPendingRelease {
        TOrderOfPlay* OrderOfPlay;
        TDateTime Released;
    };
    const std::vector<TPendingRelease>& PendingReleases() const { return FPendingReleases; }
    void CommitReleases();

    // The juniors results file of the events, one line per list item; the federation's key of the first
    // event's gender names the tournament.
    void ExportQVFJunior_Results(TStringList* resultLines, const TEventList* events);
    // The lines as the federation reads them: UTF-8 without byte-order mark, CR LF after every line.
    static QByteArray JuniorResultsText(const TStringList& lines);

    // Conversions shared by the package and the file.
    static int QVFMatchStatus(const TMatch* row);
    static int QVFEntryClassification(int entryStatus);
    static int QVFTournamentStatus(const TEventList* events);
    // The tie-break points of both sides of a set from its games and the stored points of its loser (-1: no
    // tie-break).
    static void SplitTieBreak(int games1, int games2, int tieBreak, int& points1, int& points2);
    static int SubGroupNumber(const TDrawList* draws, int index);
    static int QVFPlayerType(int eventGender);
    static QString FormatDateTimeText(TDateTime value);
    // The federation's format code: 2 for a match tie-break in place of the final set, else 1.
    static int ScoringFormatCode(const TScoringFormat* format);

  private:
    // The juniors file's writers; they append to the list of the running export.
    void WriteXmlLine(int indent, const QString& text);
    void WriteXmlElement(int indent, const QString& name, const QString& value);
    void WriteXmlDate(int indent, const QString& name, TDateTime date);
    void WriteXmlDrawsheet(TDraw* draw, int indent, int subGroup);
    void WriteXmlMatch(const TMatch* row, int indent, int runningNr);
    void WriteXmlPlayers(TDraw* draw, int indent);

    void BuildDrawsheetPlayers(TContract& sheet, TDraw* draw, bool consolation) const;
    // The earliest and latest whole-day play dates of the draw's rows; today for both without any.
    void PlayDates(const TDraw* draw, TDateTime& first, TDateTime& last) const;
    bool DrawPasses(const TDraw* draw, int gender) const;

    TTournament* FTournament;
    std::vector<TPendingRelease> FPendingReleases;
    TStringList* FLines = nullptr;
};
