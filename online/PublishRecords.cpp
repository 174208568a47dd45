/*
 * Writes one location, court or match as a group under the tournament node of a service document
 * and returns that group, so the caller can add to it. Other records are referred to by their
 * numbers, and a missing one leaves its item out or sends 0. The only state kept between calls is
 * the publication's time zone, held behind a lock because a second thread reads it. WriteMatch
 * uses that zone for the time stamp of the remarks, so the zone has to be set before matches are
 * written.
 */
#include "online/PublishRecords.h"

#include "model/OrvaneTournament.h"
#include "online/XZJSync.h"
#include "online/ZoneTime.h"
#include "platform/system/Edition.h"

#include <QMutex>
#include <QRegularExpression>

namespace {
// The edition that sends no match durations.
constexpr int kEditionWithoutDuration = 5;
constexpr int kChoiceAll = 0;
constexpr int kChoiceDecidedOnly = 1;
// From here on a choice carries a day: the choice minus this value is the zero-based index into
// TournamentDays, so 2 is the first day and 4 the third.
constexpr int kChoiceFirstDay = 2;

// Static inside a function, so it is built at the first call, which C++ makes thread-safe, and
// does not depend on the start-up order of other files.
QMutex& ZoneLock()
{
    static QMutex lock;
    return lock;
}

// Hands out a reference to the shared text itself; the caller must hold ZoneLock for as long as it
// uses it.
QString& ZoneName()
{
    static QString name;
    return name;
}

QString Key(const char* text)
{
    return QString::fromLatin1(text);
}

// The scheduled-matches choice lets the match's planned time, court and location be published.
bool PlanningPublished(const TMatch& AMatch, int AChoice)
{
    if (AChoice <= kChoiceAll)
        return true;
    if (AChoice == kChoiceDecidedOnly)
        return AMatch.FWinner != wnNone;
    const TTournament* t = AMatch.GetTournament();
    // Choices 0 and 1 have returned above, so the index cannot be negative here.
    const int day = AChoice - kChoiceFirstDay;
    // A tournament with fewer days than the choice names publishes every day.
    if (!t || !t->TournamentDays || day >= t->TournamentDays->Count())
        return true;
    // Only the dates are compared: with 5 June chosen, a match at 21:30 that evening is published
    // and one at 00:15 on 6 June is not.
    return DateOf(AMatch.FPlayTime) <= DateOf(t->TournamentDays->GetItem(day)->FDate);
}
} // namespace

// The copy is made while the lock is still held, so a reader never sees a name that is half
// replaced.
QString PublishTimeZone()
{
    QMutexLocker guard(&ZoneLock());
    return ZoneName();
}

void SetPublishTimeZone(const QString& AZoneName)
{
    QMutexLocker guard(&ZoneLock());
    ZoneName() = AZoneName;
}

QString LinesToHtmlBreaks(const QString& AText)
{
    // The pair "\r\n" has to come first in the pattern. With "\r" first, a Windows line end would
    // count as two breaks and give an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = AText.split(lineBreak);
    // A final line break ends the last line; it starts no empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Only one empty line is dropped, at the end: "a\r\n\r\nb\r\n" becomes "a<br><br>b". An empty
    // text is a single empty line, is kept by the size test and stays empty.
    return lines.join(QStringLiteral("<br>"));
}

TXMLNode* WriteLocation(TXZJSync& ASync, TXMLNode* ATournament, const TLocation& ALocation)
{
    TXMLNode* n = ASync.AddLocation(ATournament, ALocation.FID, ALocation.FName);
    ASync.AddStringItem(n, Key("Code"), ALocation.FLocationID);
    // A location number of 0 counts as not filled in and gives no item.
    if (ALocation.FLocationNr != 0)
        ASync.AddStringItem(n, Key("Number"), QString::number(ALocation.FLocationNr));
    ASync.AddStringItem(n, Key("Address1"), ALocation.FAddress);
    ASync.AddStringItem(n, Key("PostalCode"), ALocation.FPostalCode);
    ASync.AddStringItem(n, Key("City"), ALocation.FCity);
    ASync.AddStringItem(n, Key("State"), ALocation.FState);
    if (ALocation.FCountry)
        ASync.AddStringItem(n, Key("Country"), ALocation.FCountry->FOrvaneCode);
    ASync.AddStringItem(n, Key("ExtraInfo"), LinesToHtmlBreaks(ALocation.FExtraInfo));
    ASync.AddStringItem(n, Key("Description"), LinesToHtmlBreaks(ALocation.FDescription));
    ASync.AddStringItem(n, Key("Phone"), ALocation.FPhone);
    // A location without a club ID has no club, even where a club lacks its ID too.
    const TTournament* t = ALocation.GetTournament();
    // The location stores the club's ID text, while the service gets the club's record number,
    // hence the lookup. Without a match the item is left out.
    if (const TClub* club = t && t->Clubs ? t->Clubs->FindClubID(ALocation.FClubID) : nullptr)
        ASync.AddIntegerItem(n, Key("ClubID"), club->FID);
    ASync.AddFloatItem(n, Key("Longitude"), ALocation.FLongitude);
    ASync.AddFloatItem(n, Key("Latitude"), ALocation.FLatitude);
    ASync.AddStringItem(n, Key("Contact"), ALocation.FContact);
    return n;
}

TXMLNode* WriteCourt(TXZJSync& ASync, TXMLNode* ATournament, const TCourt& ACourt)
{
    TXMLNode* n = ASync.AddCourt(ATournament, ACourt.FID, ACourt.FName);
    ASync.AddIntegerItem(n, Key("DisplayOrder"), ACourt.FSortOrder);
    if (ACourt.FLocation)
        ASync.AddIntegerItem(n, Key("LocationID"), ACourt.FLocation->FID);
    if (ACourt.FMatch)
        ASync.AddIntegerItem(n, Key("MatchID"), ACourt.FMatch->FID);
    if (ACourt.FCourtSurface > 0)
        ASync.AddIntegerItem(n, Key("SurfaceTypeID"), ACourt.FCourtSurface);
    return n;
}

// Takes the match as const and only reads it. A match without a draw is sent with draw number 0.
TXMLNode* WriteMatch(TXZJSync& ASync, TXMLNode* ATournament, const TMatch& AMatch, int AScheduledMatches)
{
    const TMatch& m = AMatch;
    TXMLNode* n = ASync.AddMatch(ATournament, m.FID, m.FDraw ? m.FDraw->FID : 0, m.FPlanning);
    ASync.AddDateTimeItem(n, Key("LastUpdatedUTC"), m.FLastUpdatedUTC);
    if (m.FEntry)
        ASync.AddIntegerItem(n, Key("EntryID"), m.FEntry->FID);
    if (m.FLink) {
        ASync.AddIntegerItem(n, Key("LinkID"), m.FLink->FID);
        ASync.AddStringItem(n, Key("Link"), m.FLink->FName);
    }
    // The four neighbours in the draw are given by planning number, not by record number as the
    // entry and the link are. Mixing the two would point the service at other matches.
    if (m.FSource1)
        ASync.AddIntegerItem(n, Key("From1"), m.FSource1->FPlanning);
    if (m.FSource2)
        ASync.AddIntegerItem(n, Key("From2"), m.FSource2->FPlanning);
    if (m.FWinnerTo)
        ASync.AddIntegerItem(n, Key("WinnerTo"), m.FWinnerTo->FPlanning);
    if (m.FLoserTo)
        ASync.AddIntegerItem(n, Key("LoserTo"), m.FLoserTo->FPlanning);
    ASync.AddIntegerItem(n, Key("Winner"), m.FWinner, wnNone);
    ASync.AddBooleanItem(n, Key("IsMatch"), m.IsMatch(), false);
    ASync.AddBooleanItem(n, Key("IsPlayable"), m.IsPlayable(), false);
    ASync.AddBooleanItem(n, Key("ReverseHomeAway"), m.FReverseHomeAway, false);
    ASync.AddIntegerItem(n, Key("DisplayOrder"), m.FMatchOrder);
    ASync.AddIntegerItem(n, Key("Round"), m.FRoundNr);
    ASync.AddStringItem(n, Key("RoundName"), m.FRoundName);
    if (m.FScoringFormat)
        ASync.AddIntegerItem(n, Key("ScoreSettingID"), m.FScoringFormat->FID);
    if (m.FOfficial1)
        ASync.AddIntegerItem(n, Key("Official1ID"), m.FOfficial1->FID);
    if (m.FOfficial2)
        ASync.AddIntegerItem(n, Key("Official2ID"), m.FOfficial2->FID);
    // Sets are tested one by one, so a gap does not end the loop. A set of 0-0 gets no group,
    // while 0-6 does because one side has games.
    for (int set = 1; set <= 7; ++set) {
        const int games1 = m.GetScores(set, 1), games2 = m.GetScores(set, 2);
        if (games1 > 0 || games2 > 0)
            ASync.AddSet(n, games1, games2, m.GetScores(set, 3));
    }
    ASync.AddIntegerItem(n, Key("ScoreStatus"), m.FScoreStatus);
    if (Edition() != kEditionWithoutDuration)
        ASync.AddIntegerItem(n, Key("Duration"), m.FDuration);
    // The planned and original times go out for every match that passes this test. The
    // scheduled-matches choice below only decides about PlannedTime, the court and the location.
    if (!m.IsLoser() && m.FPlayTime != 0) {
        ASync.AddDateTimeItem(n, Key("ProvisionalPlannedTime"), m.FPlayTime);
        ASync.AddDateTimeItem(n, Key("OriginalPlannedTime"), m.FPrevPlayTime);
        if (PlanningPublished(m, AScheduledMatches)) {
            ASync.AddDateTimeItem(n, Key("PlannedTime"), m.FPlayTime);
            if (m.FCourt)
                ASync.AddIntegerItem(n, Key("CourtID"), m.FCourt->FID);
            if (const TLocation* location = m.CalcLocation())
                ASync.AddIntegerItem(n, Key("LocationID"), location->FID);
        }
    }
    ASync.AddDateTimeItem(n, Key("StartTime"), m.FStartTime);
    ASync.AddDateTimeItem(n, Key("EndTime"), m.FEndTime);
    ASync.AddIntegerItem(n, Key("PlayerStatus"), m.FStatus);
    ASync.AddIntegerItem(n, Key("Highlight"), m.FHighlight);
    ASync.AddStringItem(n, Key("Remarks"), m.FNote);
    // The stamp is kept in the tournament's local time and converted here; 0 means there is no
    // stamp, and converting it would produce a meaningless date.
    if (m.FNoteTimeStamp != 0)
        ASync.AddDateTimeItem(n, Key("RemarksLastChanged"), ZoneLocalToUTC(PublishTimeZone(), m.FNoteTimeStamp));
    // A match without statistics gets none of the standing's items, rather than a row of zeros.
    if (const TEntryStats* s = m.FEntryStats.get()) {
        ASync.AddIntegerItem(n, Key("Rank"), s->Ranking(), 0);
        ASync.AddIntegerItem(n, Key("MatchesPlayed"), s->FNumPlayed, 0);
        ASync.AddIntegerItem(n, Key("MatchPoints"), s->FMatchPoints, 0);
        ASync.AddIntegerItem(n, Key("MatchesWon"), s->FMatchesWon, 0);
        ASync.AddIntegerItem(n, Key("MatchesLost"), s->FMatchesLost, 0);
        ASync.AddIntegerItem(n, Key("MatchesDraw"), s->FMatchesDraw, 0);
        ASync.AddIntegerItem(n, Key("SetsFor"), s->FSetsFor, 0);
        ASync.AddIntegerItem(n, Key("SetsAgainst"), s->FSetsAgainst, 0);
        ASync.AddIntegerItem(n, Key("SetSaldo"), s->FSetSaldo, 0);
        ASync.AddFloatItem(n, Key("SetRatio"), s->FSetRatio, 0);
        ASync.AddFloatItem(n, Key("SetPercentage"), s->FSetPercentage, 0);
        ASync.AddIntegerItem(n, Key("GamesFor"), s->FGamesFor, 0);
        ASync.AddIntegerItem(n, Key("GamesAgainst"), s->FGamesAgainst, 0);
        ASync.AddIntegerItem(n, Key("GameSaldo"), s->FGameSaldo, 0);
        ASync.AddFloatItem(n, Key("GameRatio"), s->FGameRatio, 0);
        ASync.AddFloatItem(n, Key("GamePercentage"), s->FGamePercentage, 0);
        ASync.AddIntegerItem(n, Key("BHZ"), s->FBHZ, 0);
    }
    return n;
}
