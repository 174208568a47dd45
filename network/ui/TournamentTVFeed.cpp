/*
 * Makes the tournament document for the displays and hands it to the display link, and writes a
 * second XML document with the tournament's structure to a file. A request enters
 * TDisplayFeedQueue, whose Turn runs from the event loop, drives TTournamentTVBuild step by step
 * and passes the finished lines on; commands wait in the same queue to keep their place.
 * TournamentTVLines runs the same build in one go, without the queue. The structure file takes a
 * separate path: it is built whole in memory and written at once. RegisterTournamentTVSenders
 * connects both paths to the rest of the program and has to run before changes reach them. The
 * queue has no lock and belongs to the window's thread.
 */
#include "network/ui/TournamentTVFeed.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "database/DrawSheets.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "network/LivescoreDom.h"
#include "network/TVCommand.h"
#include "network/TVFeed.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace {

// Part of the root element's name, so Head and the last step must use the same value or the
// document would not be well-formed.
constexpr int FeedYear = 2025;

// Times of day compared to the millisecond, so that 23:59 typed and 23:59 stored are the same moment.
qint64 Milliseconds(TDateTime time)
{
    // A day has 86,400,000 milliseconds, so noon, 0.5, gives 43,200,000. Rounding is needed
    // because most times have no exact binary fraction, and cutting off could land a millisecond
    // early.
    return qint64(std::llround(TimeOf(time) * 86400000.0));
}

// Both ends belong to the window and the date is ignored. With 09:00 to 12:00 a match at exactly
// 12:00 is in. A window does not run past midnight: from 22:00 to 02:00 holds no time at all.
bool WithinTimes(TDateTime value, TDateTime from, TDateTime to)
{
    const qint64 v = Milliseconds(value);
    return v >= Milliseconds(from) && v <= Milliseconds(to);
}

bool SameDay(TDateTime a, TDateTime b)
{
    // The whole part of the value is the day and the fraction the time, so 45000.25 and 45000.75
    // are the same day.
    return std::floor(a) == std::floor(b);
}

// Null means no restriction, and the callers treat it so. With a single location there is nothing
// to choose, so the stored ID is not even looked up.
const TLocation* ShownLocation(const TTournament& t, int locationID)
{
    if (t.Locations->Count() <= 1)
        return nullptr;
    return t.Locations->ItemByID(locationID);
}

// The day the document is about: today if it is a tournament day, otherwise the first day in the
// list, so displays set up a week early already show the opening day. Without tournament days the
// result is 0.
TDateTime CurrentDay(const TTournament& t, TDateTime today)
{
    if (const TTournamentDay* day = t.TournamentDays->ItemByDate(today))
        return DateOf(day->FDate);
    if (t.TournamentDays->Count() > 0)
        return DateOf(t.TournamentDays->GetItem(0)->FDate);
    return 0;
}

// Drops from the end, so the list has to be sorted with the matches to keep in front. Of 35
// matches and a limit of 30 the last five go; a negative limit counts as 0 and empties the list.
void CutTo(TMatchList& list, int most)
{
    while (list.Count() > std::max(most, 0))
        list.Delete(list.Count() - 1);
}

// The surrounding element is written even for an empty list, so the reader finds all three groups
// in every document.
void AddMatches(TStringList& lines, const QString& open, const QString& close, const TMatchList& matches)
{
    lines.Add(open);
    for (const TMatch* match : matches)
        lines.Add(match->AsXML());
    lines.Add(close);
}

// One string for the Stats attribute, in the order of StatList. The delimiter and the quote
// character must be set before DelimitedText is asked for, as they decide how it joins the
// captions.
QString StandingsCaptions(const TTournament& t)
{
    TStringList captions;
    for (const TStat* stat : *t.StatList)
        captions.Add(stat->FCaption);
    captions.Delimiter = QLatin1Char(',');
    captions.QuoteChar = QLatin1Char('\'');
    return captions.DelimitedText();
}

} // namespace

namespace {

// One build of the document, made a step at a time so that the window's thread can answer between steps.
// It keeps places, never records: between two steps the tournament may change, and each step finds its
// event, draw or order of play again by its place (a place that is gone ends that part).
class TTournamentTVBuild {
  public:
    // Keeps a copy of the query, so every step works with the same day, location and force flag
    // whatever the caller does with its own.
    explicit TTournamentTVBuild(const TTournamentTVQuery& query) : FQuery(query) {}

    // Appends the next part of the document; false once the document is whole.
    bool Step(const TTournament& t, TStringList& lines);

  private:
    // The parts in the order of the document. EventOpening and EventDraws alternate until the
    // events run out; the others are passed once.
    enum class TPart { Head, EventOpening, EventDraws, Sheets, OrdersOfPlay, Done };

    void Head(const TTournament& t, TStringList& lines);

    TTournamentTVQuery FQuery;
    TPart FPart = TPart::Head;
    // Set by Head and used again for the orders of play, so both ends of the document speak of the
    // same day.
    TDateTime FCurrentDay = 0;
    // Places in the tournament's lists, shared by the events part and the sheets part, which is
    // why they are set back to 0 in between.
    int FEvent = 0;
    int FDraw = 0;
    int FOrderOfPlay = 0;
};

// The first step: the root element, the settings and the three match lists, done in one go. It
// leaves EVENTS open for the following steps to fill and close.
void TTournamentTVBuild::Head(const TTournament& t, TStringList& lines)
{
    const TLocation* location = ShownLocation(t, FQuery.LocationID);
    const TDateTime currentDay = FCurrentDay = CurrentDay(t, FQuery.Today);
    // Without a chosen location every match passes.
    const auto inLocation = [location](const TMatch* m) { return !location || m->CalcLocation() == location; };

    lines.Add(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
    lines.Add(QStringLiteral("<TOURNAMENT%1 Product=\"ZJ\" Sport=\"%2\" Version=\"%3\" ClubName=\"%4\" "
                             "Organization=\"%5\" Stats=\"%6\">")
                  .arg(FeedYear)
                  .arg(int(t.FSport))
                  .arg(FeedYear)
                  .arg(ZJCommon::XmlAttr(t.ClubName))
                  .arg(t.FOrganization)
                  .arg(ZJCommon::XmlAttr(StandingsCaptions(t))));
    lines.Add(QStringLiteral(" <SETTINGS>"));
    // The element is written only when the flag is on; its absence means off.
    if (t.FShow0_0)
        lines.Add(QStringLiteral(" <SHOW0_0>1</SHOW0_0>"));
    lines.Add(QStringLiteral(" </SETTINGS>"));

    // Goes by the courts and not by the match lists. Neither the day, the time windows nor the
    // limits apply here, and the location compared is that of the court.
    TMatchList onCourt;
    for (const TCourt* court : *t.Courts)
        if (court->FMatch && (!location || court->FLocation == location))
            onCourt.Add(court->FMatch);

    // The day is judged by the planned time and the window by the end time. Force lifts day,
    // window and location, but not the limit further down.
    TMatchList finished;
    for (TMatch* m : *t.FinishedMatches)
        if (FQuery.Force || (SameDay(m->FPlayTime, currentDay) &&
                             WithinTimes(m->FEndTime, t.FTVFinishedTime1, t.FTVFinishedTime2) && inLocation(m)))
            finished.Add(m);
    std::vector<TMatch*> byEnd(finished.begin(), finished.end());
    // Latest end first, and by ID for equal ends, so the order does not depend on how the list was
    // stored. Ends of 14:10 (ID 7), 14:10 (ID 3) and 15:00 (ID 9) give 9, 3, 7; a limit of two
    // then keeps 9 and 3.
    std::stable_sort(byEnd.begin(), byEnd.end(), [](const TMatch* a, const TMatch* b) {
        if (a->FEndTime != b->FEndTime)
            return a->FEndTime > b->FEndTime;
        return a->FID < b->FID;
    });
    finished.Clear();
    for (TMatch* m : byEnd)
        finished.Add(m);
    CutTo(finished, t.FMaxTVFinishedMatches);

    // Starts with the upcoming matches of the day's order of play, which are taken without the
    // time and location checks below. Other scheduled matches are then added.
    TMatchList next;
    for (const TOrderOfPlay* oop : *t.OrderOfPlays)
        if (oop->FTournamentDay && SameDay(oop->FTournamentDay->FDate, currentDay)) {
            if (oop->IsUsed())
                oop->GetUpcomingMatches(&next);
            // The first order of play of the day decides, even when it is not in use and gives no
            // matches.
            break;
        }
    for (TMatch* m : *t.ScheduledMatches) {
        // Matches taken from the order of play must not appear twice, and those on court are
        // already in their own list.
        if (next.Contains(m) || m->OnCourt())
            continue;
        // With force, a match is taken unless one of its sub-matches is on court or its FDuration
        // is 5 or more. Otherwise it has to be of the day, not started, planned within the window
        // and at the shown location.
        const bool wanted = FQuery.Force ? !m->SubMatchOnCourt() && m->FDuration < 5
                                         : SameDay(m->FPlayTime, currentDay) && m->FStartTime == 0 &&
                                               WithinTimes(m->FPlayTime, t.FTVScheduledTime1, t.FTVScheduledTime2) &&
                                               inLocation(m);
        if (wanted)
            next.Add(m);
    }
    // Sorting comes before the cut, because CutTo removes the end of the list.
    next.SortTimeMatchOrder();
    CutTo(next, t.FMaxTVScheduledMatches);

    lines.Add(QStringLiteral("<MATCHES>"));
    AddMatches(lines, QStringLiteral(" <ONCOURT>"), QStringLiteral(" </ONCOURT>"), onCourt);
    AddMatches(lines, QStringLiteral(" <FINISHED>"), QStringLiteral(" </FINISHED>"), finished);
    AddMatches(lines, QStringLiteral(" <SCHEDULED>"), QStringLiteral(" </SCHEDULED>"), next);
    lines.Add(QStringLiteral("</MATCHES>"));
    lines.Add(QStringLiteral("<EVENTS>"));
}

// Each call does one part and notes in FPart where to go on. The call that returns false has still
// added the closing line, so its lines count too; calls after that add nothing. An event with two
// shown draws takes three steps: its opening, the first draw, and the second draw with the close.
bool TTournamentTVBuild::Step(const TTournament& t, TStringList& lines)
{
    switch (FPart) {
    case TPart::Head:
        Head(t, lines);
        FPart = TPart::EventOpening;
        FEvent = 0;
        return true;

    case TPart::EventOpening:
        // The count is looked at again in each step, since events may have gone meanwhile. The
        // places return to 0 because the sheets walk through the same events once more.
        if (FEvent >= t.Events->Count()) {
            lines.Add(QStringLiteral("</EVENTS>"));
            lines.Add(QStringLiteral("<ORVANEDRAWS>"));
            FPart = TPart::Sheets;
            FEvent = 0;
            FDraw = 0;
            return true;
        }
        t.Events->GetItem(FEvent)->FeedOpeningXML(&lines);
        FPart = TPart::EventDraws;
        FDraw = 0;
        return true;

    case TPart::EventDraws: {
        // One shown draw per step; the event's close comes with its last one.
        const TEvent* event = FEvent < t.Events->Count() ? t.Events->GetItem(FEvent) : nullptr;
        // If the event has gone since its opening was written, draws is null and the closing lines
        // below are still added, which keeps the elements balanced.
        const TDrawList* draws = event ? event->FDraws.get() : nullptr;
        while (draws && FDraw < draws->Count() && !draws->Get(FDraw)->FShowOnTTV)
            ++FDraw;
        if (draws && FDraw < draws->Count())
            draws->Get(FDraw++)->AsXML(&lines);
        // Looks ahead past hidden draws, so the close comes in this step and not in an empty one.
        // With one shown and two hidden draws FDraw goes from 0 to 1 and then to 3, the count, and
        // the event is closed.
        while (draws && FDraw < draws->Count() && !draws->Get(FDraw)->FShowOnTTV)
            ++FDraw;
        if (!draws || FDraw >= draws->Count()) {
            TEvent::FeedClosingXML(&lines);
            FPart = TPart::EventOpening;
            ++FEvent;
        }
        return true;
    }

    case TPart::Sheets:
        // The sheets of one draw per step: a draw's sheets are made the first time they are asked for.
        while (FEvent < t.Events->Count()) {
            const TDrawList* draws = t.Events->GetItem(FEvent)->FDraws.get();
            // Moving on to the next event does not use up a step; only a draw does.
            if (FDraw >= draws->Count()) {
                ++FEvent;
                FDraw = 0;
                continue;
            }
            // The place is advanced before the sheets are written, so the next step starts with
            // the following draw. Views that are no TOrvaneDraw are passed over.
            for (const auto& view : DrawSheets(*draws->Get(FDraw++)))
                if (const auto* sheet = dynamic_cast<const TOrvaneDraw*>(view.get()))
                    sheet->AsXML(&lines);
            return true;
        }
        lines.Add(QStringLiteral("</ORVANEDRAWS>"));
        FPart = TPart::OrdersOfPlay;
        FOrderOfPlay = 0;
        return true;

    case TPart::OrdersOfPlay:
        // Orders of play of other days, or not in use, are skipped within the same step. Unlike
        // Head this takes each one of the day, and every one gets an OOPS element of its own.
        while (FOrderOfPlay < t.OrderOfPlays->Count()) {
            const TOrderOfPlay* oop = t.OrderOfPlays->GetItem(FOrderOfPlay++);
            if (oop->FTournamentDay && SameDay(oop->FTournamentDay->FDate, FCurrentDay) && oop->IsUsed()) {
                lines.Add(QStringLiteral("<OOPS>"));
                oop->AsXML(&lines);
                lines.Add(QStringLiteral("</OOPS>"));
                return true;
            }
        }
        lines.Add(QStringLiteral("</TOURNAMENT%1>").arg(FeedYear));
        FPart = TPart::Done;
        return false;

    case TPart::Done:
        break;
    }
    return false;
}

} // namespace

// Builds the whole document before it returns, with no turn of the event loop in between. The
// lines are added to what the list already holds.
void TournamentTVLines(const TTournament& tournament, const TTournamentTVQuery& query, TStringList& lines)
{
    TTournamentTVBuild build(query);
    while (build.Step(tournament, lines)) {
    }
}

namespace {

// An empty folder means the folder of the open tournament file.
struct TStructureFileSetting {
    bool Enabled = false;
    QString Folder;
};

// One setting for the whole program, off until SetTournamentStructureFile turns it on.
TStructureFileSetting& StructureFile()
{
    static TStructureFileSetting setting;
    return setting;
}

} // namespace

namespace {

using TSendDone = std::function<void(const QString& errors)>;

// What goes to the displays, in the order it was asked for: a document, built when its turn comes, or the
// lines of a command document, which wait behind the documents asked for before them.
struct TOutgoing {
    // True for a document, which uses Force and File; false for a command, which uses Lines.
    bool Document = true;
    bool Force = false;
    QString File; // the file open when the document was asked for: another file's text is not sent for it
    TStringList Lines;
    // The callbacks of everyone who shares this document; Finish calls them together.
    std::vector<TSendDone> Dones;
};

// The display feed of the window's thread. A change asks for a document and returns: the document is built
// afterwards, a few steps per turn of the event loop, so that the window answers between the steps, and
// the changes of one burst share one build (the displays only ever show the newest document). A change made
// while the document is built starts it again, so that the text sent is that of one moment of the
// tournament. The text goes to the display link's thread as lines; it is packed there.
class TDisplayFeedQueue {
  public:
    void AskForDocument(bool force, TSendDone done);
    void Command(TStringList lines);
    // Tells whether something still waits to be built or handed over. An entry leaves the queue
    // before it is sent, so false does not mean that the displays have answered.
    bool Busy() const { return !FQueue.empty(); }

    // Above 0 it limits a turn by the number of steps; at 0 the time limit applies.
    int FStepsPerTurn = 0;
    TDisplayFeedFigures FFigures;

  private:
    void Schedule();
    void Turn();
    // False when the document can be built no more (the tournament or its file went); its askers hear of
    // no failure then, as when there is nothing to send.
    bool StillTheSameTournament() const;
    void Start(const TOutgoing& document);
    // Marks the document under way to be begun again at its next step (never in the middle of one).
    void Restart();
    static void Finish(std::vector<TSendDone> dones, const QString& errors);

    std::deque<TOutgoing> FQueue;
    std::optional<TTournamentTVBuild> FBuild; // the front document's build, once begun
    TTournamentTVQuery FQuery;
    TStringList FLines;
    // Used for comparing only. The file name is kept beside it because a newly opened tournament
    // could get the same address.
    TTournament* FTournament = nullptr;
    QString FFile;
    qint64 FChanges = -1; // the file's count of changed rows when the last step ended
    // Counts for the document at the front and goes back to 0 when that entry leaves the queue.
    int FRestarts = 0;
    bool FStale = false;
    // True while a turn is waiting in the event loop, so there is at most one.
    bool FScheduled = false;
    // The timer's context: a turn still waiting is dropped when the queue is destroyed.
    QObject FContext;
};

// A document started again this often by changes made while it was built is finished as it stands; a
// change asked for after that gets a document of its own behind it. A stream of changes must not keep the
// displays waiting for ever.
constexpr int MostRestarts = 8;
// Milliseconds of building per turn of the event loop.
constexpr int TurnMilliseconds = 5;

bool FileOpen()
{
    return ::Tournament && DM && DM->ADOConnection1.Connected();
}

// Gives -1 without an open file, so closing or opening one also shows as a difference.
qint64 FileChanges()
{
    return FileOpen() ? qint64(DM->ADOConnection1.TotalChanges()) : -1;
}

QString OpenFileName()
{
    return FileOpen() ? DM->TournamentFileName() : QString();
}

// Reading a setting throws when it cannot be had; 0 then stands for no chosen location.
int ShownLocationID()
{
    try {
        return ReadSettingInteger(QStringLiteral("TournamentTVLocation"), 0);
    } catch (const Exception&) {
        return 0;
    }
}

// Force overrules the automatic update being off, but not the lack of a tournament.
bool DocumentWanted(bool force)
{
    return (force || Configuration().UpdateCableNews) && ::Tournament;
}

// Either answers at once, when no document is wanted, or joins a waiting one, or adds a new entry.
// A caller must therefore expect done to run before this returns, with an empty error text.
void TDisplayFeedQueue::AskForDocument(bool force, TSendDone done)
{
    if (!DocumentWanted(force)) {
        if (done)
            done(QString());
        return;
    }
    // A document asked for behind one of the same kind that has not gone yet shares it.
    const QString file = OpenFileName();
    // Only the last entry can be shared: after a document, a command and another request there are
    // three entries, and the command keeps its place. The last condition excludes a document under
    // way that has used up its restarts, because it will not be begun again and would miss the new
    // change.
    if (!FQueue.empty() && FQueue.back().Document && FQueue.back().Force == force && FQueue.back().File == file &&
        !(FQueue.size() == 1 && FBuild && FRestarts >= MostRestarts)) {
        if (done)
            FQueue.back().Dones.push_back(std::move(done));
        // The document shared is already partly built, so its lines may predate the change. If it
        // is already marked, nothing more is needed and the restart is not counted twice.
        if (FQueue.size() == 1 && FBuild && !FStale)
            Restart();
        return;
    }
    TOutgoing document;
    document.Force = force;
    document.File = file;
    if (done)
        document.Dones.push_back(std::move(done));
    FQueue.push_back(std::move(document));
    Schedule();
}

// With nothing waiting the command goes out directly. Otherwise it lines up and needs no
// scheduling, since a queue that is not empty has a turn waiting or is inside one that schedules
// the next at its end.
void TDisplayFeedQueue::Command(TStringList lines)
{
    if (FQueue.empty()) {
        SendCommandToTournamentTVClients(lines);
        return;
    }
    TOutgoing command;
    command.Document = false;
    command.Lines = std::move(lines);
    FQueue.push_back(std::move(command));
}

void TDisplayFeedQueue::Schedule()
{
    if (FScheduled || FQueue.empty())
        return;
    FScheduled = true;
    // A delay of 0 runs the turn after control has returned to the event loop, so the caller never
    // waits for the building.
    QTimer::singleShot(0, &FContext, [this] { Turn(); });
}

bool TDisplayFeedQueue::StillTheSameTournament() const
{
    return ::Tournament == FTournament && OpenFileName() == FFile;
}

// Takes down everything the build is later checked against. The date and the location are read
// here once, so a restart picks up a newly chosen location while the steps of one build agree.
void TDisplayFeedQueue::Start(const TOutgoing& document)
{
    FQuery = TTournamentTVQuery();
    FQuery.Force = document.Force;
    FQuery.Today = Date();
    FQuery.LocationID = FileOpen() ? ShownLocationID() : 0;
    FBuild.emplace(FQuery);
    FLines.Clear();
    FTournament = ::Tournament;
    FFile = OpenFileName();
    FChanges = FileChanges();
}

// Only sets a mark; Turn throws the build away before the next step.
void TDisplayFeedQueue::Restart()
{
    ++FRestarts;
    ++FFigures.Restarts;
    FStale = true;
}

// Takes its own list, so a callback that asks for a new document cannot change the one being
// walked through.
void TDisplayFeedQueue::Finish(std::vector<TSendDone> dones, const QString& errors)
{
    for (const TSendDone& done : dones)
        if (done)
            done(errors);
}

// Works through the queue until it is empty or the turn is used up, then schedules the next turn.
// For a document the order of checks matters: first whether its tournament is still there, then
// whether it is out of date, then whether it has to be begun, and only then the steps.
void TDisplayFeedQueue::Turn()
{
    // Cleared first, so that a request made by a callback during this turn, or the call at the
    // end, can schedule the next one.
    FScheduled = false;
    QElapsedTimer turn;
    turn.start();
    int steps = 0;
    // Looked at between steps, so one long step can take a turn past its 5 milliseconds.
    const auto turnOver = [&] {
        return FStepsPerTurn > 0 ? steps >= FStepsPerTurn : turn.elapsed() >= TurnMilliseconds;
    };
    while (!FQueue.empty()) {
        TOutgoing& front = FQueue.front();
        if (!front.Document) {
            // Moved out before the entry is removed, because front refers to the entry itself. The
            // same holds for the callbacks below.
            TStringList lines = std::move(front.Lines);
            FQueue.pop_front();
            SendCommandToTournamentTVClients(lines);
            continue;
        }
        if (FBuild && !StillTheSameTournament()) {
            FBuild.reset();
            FStale = false;
            std::vector<TSendDone> dones = std::move(front.Dones);
            FQueue.pop_front();
            FRestarts = 0;
            Finish(std::move(dones), QString());
            continue;
        }
        // A change saved since the last step, by whatever command made it, starts the document again.
        if (FBuild && !FStale && FileChanges() != FChanges && FRestarts < MostRestarts)
            Restart();
        if (FStale) {
            // FRestarts is kept here, as it is still the same document that begins anew.
            FBuild.reset();
            FStale = false;
        }
        if (!FBuild) {
            // Asked again because the entry may have waited: the automatic update may be off by
            // now, or another file open.
            if (!DocumentWanted(front.Force) || OpenFileName() != front.File) {
                std::vector<TSendDone> dones = std::move(front.Dones);
                FQueue.pop_front();
                FRestarts = 0;
                Finish(std::move(dones), QString());
                continue;
            }
            // Cleared only at the first beginning, so the figures add up over all restarts of one
            // document.
            if (FRestarts == 0)
                FFigures = TDisplayFeedFigures{0, 0, 0, 0};
            Start(front);
        }
        // The time may already be used up by an earlier entry; the build just begun then waits for
        // the next turn.
        if (turnOver())
            break;
        bool whole = false;
        while (!whole && !FStale && !turnOver()) {
            whole = !FBuild->Step(*::Tournament, FLines);
            ++steps;
        }
        // Read after the steps, so rows changed during the steps themselves are not taken for a
        // change from outside, which would restart the document for no reason.
        FChanges = FileChanges();
        // Goes round again to begin anew, within this turn if there is time left.
        if (FStale)
            continue;
        if (!whole)
            break;
        // The entry and the build are cleared away before sending, so a request made from a
        // callback finds a clean state and gets an entry of its own. The callbacks travel along
        // and run when the link reports back.
        const bool force = front.Force;
        std::vector<TSendDone> dones = std::move(front.Dones);
        FQueue.pop_front();
        FBuild.reset();
        FRestarts = 0;
        SendToTournamentTVClients(FLines, force,
                                  [dones = std::move(dones)](const QString& errors) { Finish(dones, errors); });
        FLines.Clear();
    }
    // The time of the turn counts towards the figures of the document begun last, including a turn
    // in which it was finished.
    const qint64 spent = turn.nsecsElapsed();
    ++FFigures.Turns;
    FFigures.TotalNs += spent;
    FFigures.LongestTurnNs = std::max(FFigures.LongestTurnNs, spent);
    // Does nothing when the queue is empty, which is how the feed comes to rest.
    Schedule();
}

TDisplayFeedQueue& DisplayFeed()
{
    static TDisplayFeedQueue feed;
    return feed;
}

} // namespace

void SendTournamentTVData(bool force, std::function<void(const QString& errors)> done)
{
    DisplayFeed().AskForDocument(force, std::move(done));
}

// A forced document goes out even with the automatic update off, and its finished and scheduled
// matches are not limited to the day, the windows or the location.
void TestTournamentTV(std::function<void(const QString& errors)> done)
{
    SendTournamentTVData(true, std::move(done));
}

bool DisplayFeedBusy()
{
    return DisplayFeed().Busy();
}

// Zero or a negative number brings back the limit by time.
void SetDisplayFeedStepsPerTurn(int steps)
{
    DisplayFeed().FStepsPerTurn = std::max(steps, 0);
}

// While a document is being built these are its figures so far.
TDisplayFeedFigures LastDisplayDocumentFigures()
{
    return DisplayFeed().FFigures;
}

void SetTournamentStructureFile(bool enabled, const QString& folder)
{
    StructureFile() = {enabled, folder.trimmed()};
}

// Empty when the file is turned off, or when no folder is set and no tournament file is known. For
// a tournament in /data and no folder set the result is /data/tournamentstructure.xml.
QString TournamentStructureFileName()
{
    const TStructureFileSetting& setting = StructureFile();
    if (!setting.Enabled)
        return QString();
    QString folder = setting.Folder;
    if (folder.isEmpty()) {
        if (!DM || DM->TournamentFileName().isEmpty())
            return QString();
        folder = QFileInfo(DM->TournamentFileName()).absolutePath();
    }
    return QDir(folder).filePath(QStringLiteral("tournamentstructure.xml"));
}

namespace {

void Attribute(QXmlStreamWriter& xml, const QString& name, int value)
{
    xml.writeAttribute(name, QString::number(value));
}

// Pass text as QString: a plain string literal would choose this overload, since a pointer
// converts to bool before it converts to QString, and "true" would be written.
void Attribute(QXmlStreamWriter& xml, const QString& name, bool value)
{
    xml.writeAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void Attribute(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    xml.writeAttribute(name, value);
}

// The suffix tells the two players of an entry apart, as in Name1 and Name2. A missing player
// leaves out all of its attributes.
void PlayerAttributes(QXmlStreamWriter& xml, const TPlayer* player, const QString& suffix)
{
    if (!player)
        return;
    Attribute(xml, QStringLiteral("Name") + suffix, player->FormatName());
    Attribute(xml, QStringLiteral("ShortName") + suffix, player->InitialName());
    Attribute(xml, QStringLiteral("MemberID") + suffix, player->FMemberID);
    Attribute(xml, QStringLiteral("ForeignID") + suffix, player->FForeignID);
    if (player->FCountry)
        Attribute(xml, QStringLiteral("Country") + suffix, player->FCountry->FCode);
}

// Writes every place of the draw, with IsMatch telling whether it is a real match. Source1 and
// Source2 name other places by ID, and references that are not set are left out.
void WriteDrawMatch(QXmlStreamWriter& xml, const TMatch* m)
{
    xml.writeStartElement(QStringLiteral("MATCH"));
    Attribute(xml, QStringLiteral("ID"), m->FID);
    Attribute(xml, QStringLiteral("Planning"), m->FPlanning);
    if (m->FEntry)
        Attribute(xml, QStringLiteral("Entry"), m->FEntry->FID);
    if (m->FLink)
        Attribute(xml, QStringLiteral("Link"), m->FLink->FName);
    if (m->FCourt)
        Attribute(xml, QStringLiteral("Court"), m->FCourt->FName);
    Attribute(xml, QStringLiteral("Playtime"), m->PlayTimeAsString());
    Attribute(xml, QStringLiteral("RoundNr"), m->FRoundNr);
    Attribute(xml, QStringLiteral("RoundName"), m->FRoundName);
    Attribute(xml, QStringLiteral("MatchNr"), m->FMatchNr);
    Attribute(xml, QStringLiteral("IsMatch"), m->IsMatch());
    if (m->FSource1)
        Attribute(xml, QStringLiteral("Source1"), m->FSource1->FID);
    if (m->FSource2)
        Attribute(xml, QStringLiteral("Source2"), m->FSource2->FID);
    xml.writeStartElement(QStringLiteral("SETS"));
    for (int set = 1; set <= 7; ++set) {
        const int t1 = m->FScores.Get(set, 1);
        const int t2 = m->FScores.Get(set, 2);
        // A set without points on either side is left out, but the others keep their number:
        // 21-15, 0-0, 21-19 gives the sets 1 and 3.
        if (t1 <= 0 && t2 <= 0)
            continue;
        xml.writeStartElement(QStringLiteral("SET"));
        Attribute(xml, QStringLiteral("nr"), set);
        Attribute(xml, QStringLiteral("t1"), t1);
        Attribute(xml, QStringLiteral("t2"), t2);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// The lists refer to one another by ID: a stage entry names its entry and stage, a draw its stage
// and a match its entry.
void WriteEvent(QXmlStreamWriter& xml, const TEvent* event)
{
    xml.writeStartElement(QStringLiteral("EVENT"));
    Attribute(xml, QStringLiteral("ID"), event->FID);
    Attribute(xml, QStringLiteral("Name"), event->FullName());
    Attribute(xml, QStringLiteral("Gender"), event->FGender);
    Attribute(xml, QStringLiteral("Type"), event->FEventType);

    xml.writeStartElement(QStringLiteral("STAGES"));
    for (const TStage* stage : *event->FStages) {
        xml.writeStartElement(QStringLiteral("STAGE"));
        Attribute(xml, QStringLiteral("ID"), stage->FID);
        Attribute(xml, QStringLiteral("StageType"), stage->FStageType);
        Attribute(xml, QStringLiteral("Name"), stage->FName);
        Attribute(xml, QStringLiteral("DisplayOrder"), stage->FDisplayOrder);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("ENTRIES"));
    for (const TEntry* entry : *event->FEntries) {
        xml.writeStartElement(QStringLiteral("ENTRY"));
        Attribute(xml, QStringLiteral("ID"), entry->FID);
        PlayerAttributes(xml, entry->FPlayer1, QStringLiteral("1"));
        PlayerAttributes(xml, entry->FPlayer2, QStringLiteral("2"));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("STAGEENTRIES"));
    // A second walk through the entries, because the stage entries form a flat list of their own;
    // ENTRYID leads back to the entry.
    for (const TEntry* entry : *event->FEntries)
        for (const TStageEntry* stageEntry : *entry->FStageEntries) {
            xml.writeStartElement(QStringLiteral("STAGEENTRY"));
            Attribute(xml, QStringLiteral("ID"), stageEntry->FID);
            Attribute(xml, QStringLiteral("ENTRYID"), entry->FID);
            // Here a missing stage is written as 0, while a draw without a stage has no attribute
            // at all.
            Attribute(xml, QStringLiteral("STAGEID"), stageEntry->FStage ? stageEntry->FStage->FID : 0);
            Attribute(xml, QStringLiteral("SEED"), stageEntry->Seed());
            Attribute(xml, QStringLiteral("STATUS"), stageEntry->StatusString());
            xml.writeEndElement();
        }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("DRAWS"));
    for (const TDraw* draw : *event->FDraws) {
        xml.writeStartElement(QStringLiteral("DRAW"));
        Attribute(xml, QStringLiteral("ID"), draw->FID);
        Attribute(xml, QStringLiteral("Name"), draw->FName);
        Attribute(xml, QStringLiteral("DrawName"), draw->DrawName());
        Attribute(xml, QStringLiteral("DrawType"), int(draw->FDrawType));
        Attribute(xml, QStringLiteral("DrawSize"), draw->FDrawSize);
        Attribute(xml, QStringLiteral("DrawEndSize"), draw->FDrawEndSize);
        Attribute(xml, QStringLiteral("Columns"), draw->FColumns);
        if (draw->FStage)
            Attribute(xml, QStringLiteral("Stage"), draw->FStage->FID);
        Attribute(xml, QStringLiteral("Playoff"), draw->FPlayOffSize);
        Attribute(xml, QStringLiteral("Position"), draw->FPosition);
        xml.writeStartElement(QStringLiteral("Matches"));
        for (const TMatch* m : *draw->FMatches)
            WriteDrawMatch(xml, m);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteScheduleMatch(QXmlStreamWriter& xml, const TMatch* m)
{
    xml.writeStartElement(QStringLiteral("MATCH"));
    Attribute(xml, QStringLiteral("ID"), m->FID);
    Attribute(xml, QStringLiteral("EventID"), m->FDraw && m->FDraw->FEvent ? m->FDraw->FEvent->FID : 0);
    Attribute(xml, QStringLiteral("DrawID"), m->FDraw ? m->FDraw->FID : 0);
    Attribute(xml, QStringLiteral("DrawName"), m->FDraw ? m->FDraw->DrawName() : QString());
    if (m->FCourt)
        Attribute(xml, QStringLiteral("Court"), m->FCourt->FName);
    // Rounded to milliseconds first, so a time stored a hair below 14:30 does not become 14:29.
    // 14:30 is 52,200,000 milliseconds or 870 minutes, which gives hour 14 and minute 30.
    const qint64 minutes = Milliseconds(m->FPlayTime) / 60000;
    Attribute(xml, QStringLiteral("Hour"), int(minutes / 60));
    Attribute(xml, QStringLiteral("Minute"), int(minutes % 60));
    // A side is written only once its entry is known, so a match still waiting for a winner lacks
    // that side.
    if (m->FSource1 && m->FSource1->FEntry) {
        Attribute(xml, QStringLiteral("Source1"), m->FSource1->FID);
        Attribute(xml, QStringLiteral("Entry1"), m->FSource1->FEntry->FID);
    }
    if (m->FSource2 && m->FSource2->FEntry) {
        Attribute(xml, QStringLiteral("Source2"), m->FSource2->FID);
        Attribute(xml, QStringLiteral("Entry2"), m->FSource2->FEntry->FID);
    }
    xml.writeEndElement();
}

} // namespace

// Two parts: the events with their draws, and the schedule by day, whose matches point back into
// the first part by ID. A match whose planned day is no tournament day appears in its draw but not
// in the schedule.
QByteArray TournamentStructureDocument(const TTournament& t)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("TOURNAMENT"));
    xml.writeStartElement(QStringLiteral("EVENTS"));
    for (const TEvent* event : *t.Events)
        WriteEvent(xml, event);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("SCHEDULE"));
    for (const TTournamentDay* day : *t.TournamentDays) {
        TMatchList matches;
        for (TMatch* m : *t.ScheduledMatches)
            if (SameDay(m->FPlayTime, day->FDate))
                matches.Add(m);
        for (TMatch* m : *t.FinishedMatches)
            if (SameDay(m->FPlayTime, day->FDate))
                matches.Add(m);
        // Days without matches get no DAY element.
        if (matches.Count() == 0)
            continue;
        int year = 0, month = 0, dayOfMonth = 0;
        DecodeDate(day->FDate, year, month, dayOfMonth);
        xml.writeStartElement(QStringLiteral("DAY"));
        Attribute(xml, QStringLiteral("Y"), year);
        Attribute(xml, QStringLiteral("M"), month);
        Attribute(xml, QStringLiteral("D"), dayOfMonth);
        xml.writeStartElement(QStringLiteral("MATCHES"));
        for (const TMatch* m : matches)
            WriteScheduleMatch(xml, m);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

bool WriteTournamentStructureFile()
{
    const QString fileName = TournamentStructureFileName();
    // With the file turned off there was nothing to do, which counts as success. Turned on, a
    // missing name or tournament counts as failure.
    if (fileName.isEmpty() || !::Tournament)
        return !StructureFile().Enabled;
    // Written beside and put in place at once: a display reading the file never sees half of it, and a
    // failed write leaves the former file as it was. Unbuffered, because a failure while the buffer is
    // flushed at the commit would otherwise go unnoticed and the short file replace the former one.
    const QByteArray document = TournamentStructureDocument(*::Tournament);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A short write must not reach the commit as it is; cancelling makes the commit drop the
    // temporary file and leave the former one in place.
    if (file.write(document) != document.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// The first sender runs when the tournament feed is asked for: the document is only queued, and
// follows the automatic update setting, while the structure file is written before the sender
// returns and follows its own switch. The second splits a command into lines and sends it through
// the queue, so it cannot overtake a document asked for earlier.
void RegisterTournamentTVSenders()
{
    SetTournamentTVSender([] {
        SendTournamentTVData(false);
        WriteTournamentStructureFile();
    });
    SetTVCommandSender([](const QString& document) {
        TStringList lines;
        lines.SetText(document);
        DisplayFeed().Command(std::move(lines));
    });
}
