/*
 * Builds the whole publication document of the global tournament: the header, the tournament group
 * with its settings and dates, and then one group per record for list after list, all under the
 * same root. The helpers each write one kind of record and link records by number, using 0 or no
 * item where a reference is empty. WriteTournament fixes the order: the time zone is stored before
 * any match is written, and final positions are calculated before the entries. Two values outlive
 * a call, the overwrite confirmation and an optional fixed platform, and both can be set from
 * another thread.
 */
#include "online/PublishTournament.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "online/PublishRecords.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ZoneTime.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QSysInfo>
#include <atomic>
#include <cstdlib>

namespace {
constexpr int kDocOrganizationLTA = 17;
constexpr int kDocOrganizationTennisAustralia = 31;
// This organisation gets no referee group, even when the setting asks for one.
constexpr int kDocNoRefereeOrganization = 41;
constexpr int kDocProductVersionHi = 2025;
constexpr int kDocProductVersionLo = 3;
constexpr int kDocProductLanguage = 1;
constexpr int kDocIdentifierCodeLength = 35;

// Atomic, so one thread can set the flag while another writes a document, without a lock. It
// starts as false.
std::atomic<bool>& OverwriteConfirmed()
{
    static std::atomic<bool> on{false};
    return on;
}

// Guards FixedPlatform, which holds a text and two numbers and so cannot be swapped in one step.
QMutex& PlatformLock()
{
    static QMutex lock;
    return lock;
}

// Empty until SetPublishPlatform gives a value; empty means that the platform is measured. The
// caller must hold PlatformLock while it uses the reference.
std::optional<TPublishPlatform>& FixedPlatform()
{
    static std::optional<TPublishPlatform> platform;
    return platform;
}

QString DocItem(const char* text)
{
    return QString::fromLatin1(text);
}

// This and the three helpers after it read a setting and store nothing, whatever the "Set" in
// their names suggests. The second argument is the default handed to the settings reader.
QString SetText(const char* name, const QString& def = QString())
{
    return ReadSettingString(DocItem(name), def);
}

int SetInt(const char* name, int def)
{
    return ReadSettingInteger(DocItem(name), def);
}

bool SetBool(const char* name, bool def)
{
    return ReadSettingBool(DocItem(name), def);
}

double SetFloat(const char* name, double def)
{
    return ReadSettingFloat(DocItem(name), def);
}

bool OrgIsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// A long text as the service shows it: every line closed by "<br>" and a line break. A text that cannot be
// read is left out; the rest of the document does not depend on it.
void AddLongText(TXZJSync& s, TXMLNode* node, const char* item, const char* setting, bool base64)
{
    QString text;
    try {
        TStringList lines;
        ReadSettingMemo(DocItem(setting), lines);
        for (int i = 0; i < lines.Count(); ++i)
            text += lines.Strings(i) + QStringLiteral("<br>\r\n");
    } catch (...) {
        // The node has not been touched yet at this point, so a failed read leaves no half-written
        // item, even if some lines had already been joined.
        return;
    }
    // The caller picks the form: the regulations go as a binary item, the description as a plain
    // string.
    if (base64)
        s.AddBinaryItem(node, DocItem(item), text);
    else
        s.AddStringItem(node, DocItem(item), text);
}

double MoneyOf(Currency value)
{
    return value.ToDouble();
}

// A missing country gives an empty text, so callers need no test of their own.
QString OwnCountryCode(const TCountry* country)
{
    return country ? country->FOrvaneCode : QString();
}

// Sends the options as numbered settings. Most are written whatever their value, with a default
// where the file has none, so that the service gets an explicit value instead of keeping an
// earlier one.
void WriteSettings(TXZJSync& s, TXMLNode* n, const TTournament& t)
{
    const int org = t.FOrganization;
    // Each option adds its own bit, so the sum can be taken apart again: states and ranking
    // switched on give 128 + 16 = 144, and nothing switched on gives 0.
    int mask = 0;
    if (SetBool("ShowOnlineStates", false))
        mask |= 128;
    if (SetBool("ShowOnlineClubs", false))
        mask |= 64;
    if (SetBool("ShowOnlineRanking", false))
        mask |= 16;
    if (SetBool("ShowOnlineLevel", false))
        mask |= 2;
    // The rating bit exists for these three organisations only; for any other the stored option is
    // ignored.
    if (OrgIsOneOf(org, {1, 89, 104}) && SetBool("ShowOnlineRating", false))
        mask |= 4096;
    s.AddSetting(n, 1701, mask);
    s.AddSetting(n, 1704, SetBool("ShowLocationInDraws", false));
    s.AddSetting(n, 1026, TDateTime(SetFloat("PreviousWeekDate", 0)));
    // One option drives two settings, which therefore always agree. It is sent as the number 0 or
    // 1, not as a boolean.
    const int hidePlayers = SetBool("OnlineHidePlayers", false) ? 1 : 0;
    s.AddSetting(n, 1008, hidePlayers);
    s.AddSetting(n, 1009, hidePlayers);
    // Other organisations get an explicit false, whatever the file has stored.
    s.AddSetting(n, 1801, org == kDocOrganizationLTA ? SetBool("PublishFirstTimesOnly", false) : false);
    s.AddSetting(n, 1511, SetInt("MaxEntries", 3));
    s.AddSetting(n, 1512, SetInt("MaxSinglesEntries", 2));
    s.AddSetting(n, 1513, SetInt("MaxDoublesEntries", 2));
    s.AddSetting(n, 1514, SetInt("MaxMixedEntries", 2));
    s.AddSetting(n, 1504, SetBool("OnlineMemberID", true));
    s.AddSetting(n, 1503, SetBool("OnlineShowPreviousWeek", false));
    s.AddSetting(n, 1501, SetBool("ShowOnlineExtras", true));
    // The option is stored as "show" and sent reversed: remarks shown, which is also the default,
    // sends false.
    s.AddSetting(n, 1523, !SetBool("ShowOnlineRemarks", true));
    s.AddSetting(n, 1526, SetBool("PartnerRequired", false));
    if (org == kDocOrganizationTennisAustralia)
        s.AddSetting(n, 1510, SetBool("OnlineEnterOneageGroup", false));
    s.AddSetting(n, 1001, SetBool("ShowOnlineFlags", false));
    s.AddSetting(n, 1508, SetInt("MaxDaysNotAvailable", 0));
    s.AddSetting(n, 1518, SetInt("SettingWeekDaysFinishWork", 0));
    TDateTime freeUntil = SetFloat("AvailabilityFreeUntil", 0);
    // An unset date is replaced by 1 January 2000, so the service gets a real day in the past
    // instead of the zero date.
    if (freeUntil == 0)
        freeUntil = EncodeDate(2000, 1, 1);
    s.AddSetting(n, 1533, freeUntil);
    s.AddSetting(n, 1509, true);
    const int onlineResults = OnlineResultsChoice();
    // Only 0 and 1 are passed on. With another stored number the setting is left out altogether.
    if (onlineResults == 0 || onlineResults == 1)
        s.AddSetting(n, 401, onlineResults);
    s.AddSetting(n, 411, SetText("OnlineResultsPassword"));
    // The method itself goes out as 15007, and 15001 only tells whether there is one: method 3
    // sends 3 and 1, method 0 sends 0 and 0.
    const int paymentMethod = SetInt("OnlinePaymentMethod", 0);
    s.AddSetting(n, 15007, paymentMethod);
    s.AddSetting(n, 15001, paymentMethod >= 1 ? 1 : 0);
    s.AddSetting(n, 15003, SetInt("OnlinePaymentCurrency", 0));
    s.AddSetting(n, 15004, SetText("PaypalEmail"));
    s.AddSetting(n, 15005, SetText("PaypalCertificate"));
    // The service's use of this one is not settled; it has always carried the same value as 15005.
    s.AddSetting(n, 15006, SetText("PaypalCertificate"));
    s.AddSetting(n, 15008, SetText("Descriptor"));
    s.AddSetting(n, 15306, SetText("SettingStripeAccountName"));
    s.AddSetting(n, 15307, SetText("SettingStripeAccount"));
    s.AddSetting(n, 1102, SetText("StandingRules"));
    s.AddSetting(n, 1101, SetInt("PointsType", 0));
    s.AddSetting(n, 1111, t.FPointsMatchWon);
    s.AddSetting(n, 1112, t.FPointsMatchLost);
    s.AddSetting(n, 1113, t.FPointsMatchDraw);
    s.AddSetting(n, 1121, t.FPointsSetWon1);
    s.AddSetting(n, 1122, t.FPointsSetWon2);
    s.AddSetting(n, 1123, t.FPointsSetWon3);
    s.AddSetting(n, 1131, t.FPointsSetLost1);
    s.AddSetting(n, 1132, t.FPointsSetLost2);
    s.AddSetting(n, 1133, t.FPointsSetLost3);
    s.AddSetting(n, 1141, t.FPointsSetDraw);
    s.AddSetting(n, 1061, SetText("LocationTwitter"));
}

// Writes the period and kind of the online entry. With the choice at 0 nothing of this group is
// written, not even the last setting, which otherwise depends on the organisation alone.
void WriteOnlineEntry(TXZJSync& s, TXMLNode* n, const TTournament& t, const QString& zone)
{
    // The sign of the stored choice does not matter: -1 is treated as 1. A file without the
    // setting counts as 1 too.
    const int onlineEntry = std::abs(SetInt("OnlineEntry", 1));
    if (onlineEntry == 0)
        return;
    // A date is a whole number of days and a time a fraction of a day, so adding them gives the
    // moment: day 45000 and 0.75 is 18:00 on that day. DateOf first drops a time that the stored
    // date may carry.
    const TDateTime start = DateOf(SetFloat("StartEntry", 0)) + SetFloat("StartEntryTime", 0);
    // Without a stored time the entry closes at 23:59, so the last day counts in full; a default
    // of 0 would close it at the start of that day.
    const TDateTime end = DateOf(SetFloat("FinalEntry", 0)) + SetFloat("FinalEntryTime", EncodeTime(23, 59, 0, 0));
    s.AddDateTimeItem(n, DocItem("OnlineEntryStartDate"), start);
    s.AddDateTimeItem(n, DocItem("OnlineEntryEndDate"), end);
    // The same two moments again, converted from the tournament's zone. Both forms must come from
    // the same start and end, or the service would hold two different periods.
    s.AddDateTimeItem(n, DocItem("OnlineEntryUTCStartDate"), ZoneLocalToUTC(zone, start));
    s.AddDateTimeItem(n, DocItem("OnlineEntryUTCEndDate"), ZoneLocalToUTC(zone, end));
    const int org = t.FOrganization;
    // Choice 1 sends 4 for the four listed organisations and 2 for the rest, and choice 2 sends 1.
    // A higher choice sends the dates above but not this setting.
    if (onlineEntry == 1)
        s.AddSetting(n, 1012, OrgIsOneOf(org, {83, 102, 126, 141}) ? 4 : 2);
    else if (onlineEntry == 2)
        s.AddSetting(n, 1012, 1);
    if (UseWithdrawalDeadline) {
        // Put together like the entry dates, but sent in UTC only.
        const TDateTime withdrawal = DateOf(SetFloat("WithdrawalDate", 0)) + SetFloat("WithdrawalTime", 0);
        s.AddSetting(n, 14004, ZoneLocalToUTC(zone, withdrawal));
    }
    if (UseEarlyBird && SetBool("SettingEarlyBirdEnabled", false)) {
        // The last second of the day is added so that the whole of the stored day still counts.
        // The stored date is used as it is, so it must not carry a time already.
        s.AddSetting(n, 1527, TDateTime(SetFloat("EarlyBirdDate", 0) + EncodeTime(23, 59, 59, 0)));
        s.AddSetting(n, 1528, ReadSettingCurrency(DocItem("EarlyBirdAmount"), Currency()));
    }
    s.AddSetting(n, 1064, org == kDocOrganizationLTA ? 3 : org == 64 ? 2 : 1);
}

// Writes one event. Levels and the para class are sent as 0 when empty, while the league and the
// parent event are left out. The zone is only needed for the entry dates of organisation 17.
void WriteEvent(TXZJSync& s, TXMLNode* root, TEvent& e, int org, const QString& zone)
{
    TXMLNode* n = s.AddEvent(root, e.FID, e.FName);
    s.AddStringItem(n, DocItem("RemoteCode"), e.FForeignID);
    s.AddIntegerItem(n, DocItem("GameTypeID"), e.FEventType);
    s.AddIntegerItem(n, DocItem("GenderID"), e.FGender);
    s.AddIntegerItem(n, DocItem("LevelID"), e.FMaxLevel ? e.FMaxLevel->FID : 0);
    s.AddIntegerItem(n, DocItem("Min_LevelID"), e.FMinLevel ? e.FMinLevel->FID : 0);
    s.AddIntegerItem(n, DocItem("ParaClassID"), e.FParaClass ? e.FParaClass->FID : 0);
    s.AddIntegerItem(n, DocItem("Min_Age"), e.FMinAge);
    s.AddIntegerItem(n, DocItem("Max_Age"), e.FMaxAge);
    s.AddFloatItem(n, DocItem("Fee"), MoneyOf(e.FFee));
    s.AddBooleanItem(n, DocItem("AllowOnlineEntry"), e.FAllowOnlineEntry);
    if (e.FLeague)
        s.AddIntegerItem(n, DocItem("LeagueDivisionID"), e.FLeague->FID);
    if (e.FParentEvent)
        s.AddIntegerItem(n, DocItem("ParentEventID"), e.FParentEvent->FID);
    s.AddIntegerItem(n, DocItem("GradingID"), e.FGrading);
    s.AddIntegerItem(n, DocItem("SubGradingID"), e.FSubGrading);
    s.AddIntegerItem(n, DocItem("SubGrading2ID"), e.FSubGrading2);
    s.AddIntegerItem(n, DocItem("DisplayOrder"), e.FSortOrder);
    // The meaning of Points1 and Points2 depends on the organisation: 26 sends ranking figures, 72
    // both stored points, 30 only the first, and 64 an average rating as Points1. Others send
    // neither item.
    switch (org) {
    case 26:
        s.AddFloatItem(n, DocItem("Points1"), e.FNumRanked);
        s.AddFloatItem(n, DocItem("Points2"), e.Top8AVGRank());
        break;
    case 72:
        s.AddFloatItem(n, DocItem("Points1"), e.FPoints1);
        s.AddFloatItem(n, DocItem("Points2"), e.FPoints2);
        break;
    case 30:
        s.AddFloatItem(n, DocItem("Points1"), e.FPoints1);
        break;
    case 64:
        s.AddFloatItem(n, DocItem("Points1"), e.Top4AVGRating());
        break;
    default:
        break;
    }
    s.AddIntegerItem(n, DocItem("MaxOnlineEntries"), e.FMaxOnlineEntries);
    s.AddIntegerItem(n, DocItem("MaxReserveEntries"), e.FMaxReserveEntries);
    s.AddIntegerItem(n, DocItem("Min_Weight"), e.FMinWeight);
    s.AddIntegerItem(n, DocItem("Max_Weight"), e.FMaxWeight);
    s.AddDateTimeItem(n, DocItem("StartDate"), e.FStartDate);
    s.AddDateTimeItem(n, DocItem("EndDate"), e.FEndDate);
    if (org == kDocOrganizationLTA) {
        // A date of 0 means not set and must stay 0. Converted from a zone one hour ahead of UTC
        // it would become about -0.04 and look like a date that was filled in.
        const auto utc = [&zone](TDateTime value) { return value == 0 ? value : ZoneLocalToUTC(zone, value); };
        s.AddDateTimeItem(n, DocItem("EntryStartDate"), utc(e.FEntryStartDate));
        s.AddDateTimeItem(n, DocItem("EntryEndDate"), utc(e.FEntryEndDate));
        s.AddDateTimeItem(n, DocItem("WithdrawalDeadline"), utc(e.FWithdrawalDate));
        s.AddIntegerItem(n, DocItem("LTAEntryRestrictions"), e.FLTAEntryRestrictions);
    }
    if (const TEventScheduleBlock* block = e.FBlock) {
        // The block's weigh-in times count only as times of day; the date comes from the
        // tournament day of its schedule. If the schedule or its day is missing the date part is 0
        // and just the time remains.
        const TDateTime day = block->FEventSchedule && block->FEventSchedule->FTournamentDay
                                  ? DateOf(block->FEventSchedule->FTournamentDay->FDate)
                                  : 0;
        s.AddDateTimeItem(n, DocItem("WeighIn_Start"), day + TimeOf(block->FWeighStart));
        s.AddDateTimeItem(n, DocItem("WeighIn_End"), day + TimeOf(block->FWeighFinish));
    }
}

// Writes one draw under its event. The draw is const on purpose: publishing must leave the
// tournament's data as it was.
void WriteDraw(TXZJSync& s, TXMLNode* root, const TEvent& e, const TDraw& d)
{
    TXMLNode* n = s.AddDraw(root, d.FID, e.FID, d.FName);
    s.AddStringItem(n, DocItem("Code"), d.FForeignID);
    // The service counts the draw types from one lower than the model's enumeration, so the value
    // 1 is sent as 0.
    s.AddIntegerItem(n, DocItem("DrawTypeID"), int(d.FDrawType) - 1);
    s.AddIntegerItem(n, DocItem("DrawSize"), d.FDrawSize);
    s.AddIntegerItem(n, DocItem("DrawEndSize"), d.FDrawEndSize);
    s.AddIntegerItem(n, DocItem("DrawRounds"), d.FDrawRounds);
    const TStage* stage = d.FStage;
    // A draw without a stage sends 0 here and as its group. Every consolation stage shares group
    // 99 whatever its display order, and other stages use their display order as the group.
    s.AddIntegerItem(n, DocItem("StageID"), stage ? stage->FID : 0);
    s.AddIntegerItem(n, DocItem("DrawGroupID"),
                     stage ? (stage->FStageType == stConsolation ? 99 : stage->FDisplayOrder) : 0);
    s.AddIntegerItem(n, DocItem("ConsolationTypeID"), d.FConsolation);
    // Read without the draw's getter, which would store its default: the document changes no draw.
    const int lastFeedIn = d.FConsolation != ctFullFeedIn ? 0 : d.FLastFeedInRound == 0 ? 8 : d.FLastFeedInRound;
    // Only a full feed-in consolation has a value here: a stored 0 goes out as 8 and a stored 5 as
    // 5, while every other type of consolation sends 0.
    s.AddIntegerItem(n, DocItem("LastFeedinRound"), lastFeedIn);
    s.AddIntegerItem(n, DocItem("PlayOffSize"), d.FPlayOffSize);
    s.AddIntegerItem(n, DocItem("Position"), d.FPosition);
    const TStage* last = e.FStages ? e.FStages->LastStage(true) : nullptr;
    // Both tests are needed. A stage before the last one counts as qualification by its place, and
    // a qualifying stage counts by its type even where it is the event's last. A draw without a
    // stage never counts.
    const bool qualification = (stage && stage != last) ||
                               (stage && (stage->FStageType == stQualifying || stage->FStageType == stPreQualifying));
    s.AddBooleanItem(n, DocItem("Qualification"), qualification);
    s.AddIntegerItem(n, DocItem("ConsolationPlayOffSize"), d.FConsolationPlayOffSize);
    s.AddIntegerItem(n, DocItem("DisplayOrder"), d.FDisplayOrder);
    s.AddIntegerItem(n, DocItem("GradingID"), d.FGrading);
    if (d.FFixture)
        s.AddIntegerItem(n, DocItem("FixtureID"), d.FFixture->FID);
    if (d.FLocation)
        s.AddIntegerItem(n, DocItem("LocationID"), d.FLocation->FID);
    if (d.FCourt)
        s.AddIntegerItem(n, DocItem("CourtID"), d.FCourt->FID);
}

// The match type is 1 for singles, 2 for doubles and 3 for mixed, as the calls in WritePlayer
// show. A player without a level for that type gives 0.
int StrengthID(const TPlayer& p, int matchType)
{
    const TPlayerLevel* level = p.FindPlayerLevel(1, matchType);
    return level ? level->FID : 0;
}

void WritePlayer(TXZJSync& s, TXMLNode* root, const TPlayer& p)
{
    TXMLNode* n = s.AddPlayer(root, p.FID);
    if (p.FClub)
        s.AddIntegerItem(n, DocItem("ClubID"), p.FClub->FID);
    s.AddStringItem(n, DocItem("MemberID"), p.FMemberID);
    // Only a foreign ID of more than 35 characters is sent as the code: one of 36 goes out, one of
    // exactly 35 does not.
    if (p.FForeignID.length() > kDocIdentifierCodeLength)
        s.AddStringItem(n, DocItem("Code"), p.FForeignID);
    s.AddStringItem(n, DocItem("UserCode"), p.FUserCode);
    s.AddStringItem(n, DocItem("Lastname"), p.FName);
    s.AddStringItem(n, DocItem("Firstname"), p.FFirstName);
    s.AddStringItem(n, DocItem("Middlename"), p.FMiddleName);
    s.AddStringItem(n, DocItem("Email"), p.FEmail);
    s.AddStringItem(n, DocItem("Mobile"), p.FMobile);
    s.AddStringItem(n, DocItem("Phone"), p.FPhone);
    s.AddStringItem(n, DocItem("State"), p.FState);
    if (p.FCountry)
        s.AddStringItem(n, DocItem("Country"), p.FCountry->FOrvaneCode);
    s.AddIntegerItem(n, DocItem("Rank"), p.FRanking1, 0);
    s.AddIntegerItem(n, DocItem("RankDouble"), p.FRanking2, 0);
    s.AddIntegerItem(n, DocItem("RankMix"), p.FRanking3, 0);
    s.AddIntegerItem(n, DocItem("GenderID"), p.FGender);
    s.AddDateTimeItem(n, DocItem("DateOfBirth"), p.FDateOfBirth);
    // The item is written only for an Asian name; its absence stands for the ordinary name order.
    if (p.FHasAsianName)
        s.AddIntegerItem(n, DocItem("NameTypeID"), 1);
    s.AddStringItem(n, DocItem("Remarks"), p.FMemo);
    s.AddBooleanItem(n, DocItem("PlaysPreviousWeek"), p.FPlaysPreviousWeek);
    s.AddIntegerItem(n, DocItem("StrengthID_Single"), StrengthID(p, 1), 0);
    s.AddIntegerItem(n, DocItem("StrengthID_Double"), StrengthID(p, 2), 0);
    s.AddIntegerItem(n, DocItem("StrengthID_Mixed"), StrengthID(p, 3), 0);
    if (UseParaClasses)
        s.AddIntegerItem(n, DocItem("ParaClassID"), p.FParaClass ? p.FParaClass->FID : 0, 0);
}

// Returns the first stage entry of that type in the order of the entry's own list, or null. Stage
// entries without a stage are passed over, so callers can rely on the stage of the result.
const TStageEntry* StageEntryOfType(const TEntry& entry, int stageType)
{
    for (const TStageEntry* se : *entry.FStageEntries)
        if (se->FStage && se->FStage->FStageType == stageType)
            return se;
    return nullptr;
}

// The item names are parameters so that the main and the qualifying place share this code. When
// the entry has no place in that stage, nothing is written, not even an empty status.
void WriteEntryStatus(TXZJSync& s, TXMLNode* n, const TStageEntry* se, const char* status, const char* seed1,
                      const char* seed2)
{
    if (!se)
        return;
    s.AddStringItem(n, DocItem(status), se->StatusName());
    s.AddIntegerItem(n, DocItem(seed1), se->FSeed1, 0);
    s.AddIntegerItem(n, DocItem(seed2), se->FSeed2, 0);
}

void WritePlayerRanking(TXZJSync& s, TXMLNode* n, const TPlayer* p, const TEvent* e, const char* prefix)
{
    // The prefix is joined to each item name: "P1" gives P1Ranking, P1Rating and P1Points. Without
    // a player all three are passed as 0.
    const QString pre = DocItem(prefix);
    s.AddIntegerItem(n, pre + QStringLiteral("Ranking"), p ? p->EventRanking(e) : 0, 0);
    s.AddFloatItem(n, pre + QStringLiteral("Rating"), p ? p->EventRating(e) : 0, 0);
    s.AddFloatItem(n, pre + QStringLiteral("Points"), p ? p->EventPoints(e) : 0, 0);
}

// Writes one entry with its place in the main and the qualifying stage, the lists it is on, its
// final positions and its players' rankings for this event.
void WriteEntry(TXZJSync& s, TXMLNode* root, const TEntry& entry)
{
    const TEvent* e = entry.FEvent;
    TXMLNode* n = s.AddEntry(root, entry.FID, e ? e->FID : 0, entry.FPlayer1 ? entry.FPlayer1->FID : 0);
    if (entry.FPlayer2)
        s.AddIntegerItem(n, DocItem("Player2ID"), entry.FPlayer2->FID);
    // In an event with both a playoff and a main draw everything moves up one step: the playoff is
    // reported as Status and the main draw as QStatus. The qualifying stage's status and seeds are
    // then not sent by this function.
    const bool playoff =
        e && e->FStages && e->FStages->ItemByStageType(stPlayoff) && e->FStages->ItemByStageType(stMainDraw);
    const TStageEntry* main = StageEntryOfType(entry, playoff ? stPlayoff : stMainDraw);
    const TStageEntry* qual = StageEntryOfType(entry, playoff ? stMainDraw : stQualifying);
    WriteEntryStatus(s, n, main, "Status", "Seed1", "Seed2");
    WriteEntryStatus(s, n, qual, "QStatus", "QSeed1", "QSeed2");
    // Collects one bit per kind of list, so an entry in the main draw that is also on the exclude
    // list gives 1 + 16 = 17. Two stages of the same kind set the same bit and count once.
    int listType = 0;
    for (const TStageEntry* se : *entry.FStageEntries) {
        if (!se->FStage)
            continue;
        switch (se->FStage->FStageType) {
        case stMainDraw:
            listType |= 1;
            break;
        case stQualifying:
            listType |= 2;
            break;
        case stAlternates:
            listType |= 8;
            break;
        case stExclude:
            listType |= 16;
            break;
        case stPreQualifying:
            listType |= 128;
            break;
        default:
            break;
        }
    }
    s.AddIntegerItem(n, DocItem("EntryListType"), listType, 0);
    s.AddIntegerItem(n, DocItem("AcceptType"), entry.FAcceptType, 0);
    s.AddIntegerItem(n, DocItem("EntryListPosition"), entry.FAcceptPosition, 0);
    s.AddIntegerItem(n, DocItem("FinalPosition1"), entry.FPosition1, 0);
    s.AddIntegerItem(n, DocItem("FinalPosition2"), entry.FPosition2, 0);
    WritePlayerRanking(s, n, entry.FPlayer1, e, "P1");
    // The second player's figures are left out for an entry of one player, while the first
    // player's are written even when that player is missing.
    if (entry.FPlayer2)
        WritePlayerRanking(s, n, entry.FPlayer2, e, "P2");
}

// Decides whether one order of play goes out under the same choice that WriteMatch uses. Choice 0
// sets no limit of its own, and in every case an order of play that is not used stays out.
bool OrderOfPlayPublished(const TTournament& t, const TOrderOfPlay& oop, int choice)
{
    // Choice 1 holds back every order of play, even one whose matches are all decided.
    if (choice == 1)
        return false;
    if (choice >= 2) {
        // Choice 3 gives index 1, so orders of play up to and including the second tournament day
        // pass. One without a day cannot be compared and passes as well.
        const int day = choice - 2;
        // A choice past the last day lets every day through.
        if (day < t.TournamentDays->Count() && oop.FTournamentDay &&
            DateOf(oop.FTournamentDay->FDate) > DateOf(t.TournamentDays->GetItem(day)->FDate))
            return false;
    }
    return oop.IsUsed();
}

// The order of play goes first, then its courts and items, which refer back to it by its number.
void WriteOrderOfPlay(TXZJSync& s, TXMLNode* root, const TOrderOfPlay& oop)
{
    s.AddOrderOfPlay(root, oop.FID, oop.FTournamentDay ? oop.FTournamentDay->FDate : 0, oop.FNumRounds);
    for (const TCourt* court : *oop.FCourts)
        s.AddOrderOfPlayCourt(root, oop.FID, court->FID, court->FSortOrder);
    for (const TOrderOfPlayItem* item : *oop.FOrderOfPlayItems) {
        // Number 0 means that the item has no record number, so the service would have nothing to
        // know it by.
        if (item->FID == 0)
            continue;
        // The planning number holds two positions in one: 2003 is split into 3, the remainder, and
        // 2, the thousands. Both come from the same number, so the remainder part must stay below
        // 1000.
        TXMLNode* n = s.AddOrderOfPlayItem(root, item->FID, oop.FID, item->FPlanning % 1000, item->FOrderOfPlayType,
                                           item->FPlanning / 1000);
        if (item->FMatch)
            s.AddIntegerItem(n, DocItem("MatchID"), item->FMatch->FID);
        s.AddTimeItem(n, DocItem("Time"), item->FTime);
        s.AddStringItem(n, DocItem("Text"), item->FText);
        s.AddBooleanItem(n, DocItem("ToFinish"), item->FToFinish, false);
    }
}

void WriteCodeViolation(TXZJSync& s, TXMLNode* root, const TCodeViolation& v)
{
    // Any offence type other than 0 is sent as 1, and 0 as 3. The codes 22 and 25 are then set to
    // 1 in any case, so this test has to come after the first.
    int offenceType = v.FOffenceType != 0 ? 1 : 3;
    if (v.FCode == 22 || v.FCode == 25)
        offenceType = 1;
    TXMLNode* n = s.AddOffence(root, v.FID, v.FPlayer ? v.FPlayer->FID : 0, offenceType);
    if (v.FMatch)
        s.AddIntegerItem(n, DocItem("MatchID"), v.FMatch->FID);
    s.AddStringItem(n, DocItem("OffenceSubTypeCode"), CodeViolationOffenceCode(v.FCode));
    s.AddIntegerItem(n, DocItem("OffenceStep"), v.FStep);
    s.AddIntegerItem(n, DocItem("OffenceReason"), v.FReason);
    s.AddStringItem(n, DocItem("Comment"), v.FDescription);
    // Trimming removes the space that joins the names when one of them is empty.
    if (v.FOfficial)
        s.AddStringItem(n, DocItem("Official"), (v.FOfficial->FFirstName + u' ' + v.FOfficial->FName).trimmed());
    s.AddDateTimeItem(n, DocItem("OffenceDate"), v.FDate);
}
} // namespace

bool PublishOverwriteConfirmed()
{
    return OverwriteConfirmed();
}

// The confirmation holds for the whole process and is not cleared after a document. Whoever turns
// it on must turn it off again, or the next publication carries the permission too.
void SetPublishOverwriteConfirmed(bool AOn)
{
    OverwriteConfirmed() = AOn;
}

// Gives the fixed platform when one was set, and otherwise measures the screen and system anew at
// each call.
TPublishPlatform PublishPlatform()
{
    {
        // The block ends the lock before the screen is asked, so the lock covers only the fixed
        // value. The return copies that value while the lock is still held.
        QMutexLocker guard(&PlatformLock());
        if (FixedPlatform())
            return *FixedPlatform();
    }
    TPublishPlatform platform;
    // Screens exist only in a program with a graphical application object. In a console program,
    // or without a screen, the resolution keeps the default of TPublishPlatform.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Qt gives the size in logical pixels; the ratio turns it into physical ones. A screen
            // of 1280 x 720 at a ratio of 1.5 is reported as 1920 x 1080.
            const QSize size = screen->size() * screen->devicePixelRatio();
            platform.ResX = size.width();
            platform.ResY = size.height();
        }
    platform.OS = QSysInfo::prettyProductName();
    return platform;
}

// Fixes the platform for later documents, which makes their content independent of the computer.
// An empty value goes back to measuring.
void SetPublishPlatform(const std::optional<TPublishPlatform>& APlatform)
{
    QMutexLocker guard(&PlatformLock());
    FixedPlatform() = APlatform;
}

// A negative stored number counts as 0, which publishes all planned times, so callers only deal
// with 0 and up.
int ScheduledMatchesChoice()
{
    return std::max(0, ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), 0));
}

int OnlineResultsChoice()
{
    // Off unless the organiser turned them on: on, the service lets the players enter results, which the
    // dialog allows only with a password of eight characters.
    return ReadSettingInteger(QStringLiteral("OnlineResults"), 0);
}

// The tournament must be loaded, as the global pointer is used without a test. Apart from the time
// zone setting and the final positions this only reads the model and adds to the document.
void WriteTournament(TXZJSync& ASync, int AStatus)
{
    TXZJSync& s = ASync;
    TTournament& t = *::Tournament;
    const int org = t.FOrganization;

    AddSyncHeader(s, true);
    // A tournament without its information record is sent with an empty name. Everything that
    // follows is added under this root group.
    TXMLNode* root = s.AddTournament(SetText("UniCode"),
                                     t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString(), 0,
                                     t.FSport, t.FTournamentType);
    // A status of 0 or less leaves the item out, so the caller can publish without stating one.
    if (AStatus > 0)
        s.AddIntegerItem(root, DocItem("TournamentStatus"), AStatus);
    AddLongText(s, root, "Regulations", "Regulations", true);
    // Only the first downloaded information record counts; the loop stops there, so the code and
    // the two dates are written once at most.
    for (const TTournamentInformation* info : *t.TournamentInformations)
        if (info->FTournamentInformationType == titDownloaded) {
            s.AddStringItem(root, DocItem("ApplicationCode"), info->FApplicationCode);
            s.AddSetting(root, 14026, info->FStartDate);
            s.AddSetting(root, 14027, info->FEndDate);
            break;
        }
    s.AddFloatItem(root, DocItem("Event1Fee"), MoneyOf(t.FFee1));
    s.AddFloatItem(root, DocItem("Event2Fee"), MoneyOf(t.FFee2));
    s.AddFloatItem(root, DocItem("Event3Fee"), MoneyOf(t.FFee3));
    s.AddIntegerItem(root, DocItem("EntryFeeTypeID"), t.FFeeType);
    // Organisation 17 keeps the external code in a setting of its own; all others share the
    // general one.
    s.AddStringItem(root, DocItem("ExternalCode"),
                    org == kDocOrganizationLTA ? SetText("LTASiebelID") : SetText("TournamentForeignID"));
    AddLongText(s, root, "Description", "PublishDescription", false);
    // Written only after a confirmation. Without one the item is absent rather than false.
    if (PublishOverwriteConfirmed())
        s.AddBooleanItem(root, DocItem("AllowPublishOnlineTournament"), true);
    s.AddStringItem(root, DocItem("Number"), SetText("TournamentNr"));
    WriteSettings(s, root, t);

    // Must come before the match loop, as WriteMatch fetches the zone by itself for the remarks.
    // Left out, those stamps would be converted with the zone of an earlier document.
    SetPublishTimeZone(SetText("TimeZone"));
    const QString zone = PublishTimeZone();
    s.AddStringItem(root, DocItem("TimeZone"), zone);
    if (t.TournamentDays->Count() > 0) {
        // Looks for the earliest and latest day instead of taking the first and last, so the order
        // of the list does not matter: 5, 3 and 4 June give 3 to 5 June. Without days no dates are
        // sent at all.
        TDateTime first = t.TournamentDays->GetItem(0)->FDate, last = first;
        for (const TTournamentDay* day : *t.TournamentDays) {
            first = std::min(first, day->FDate);
            last = std::max(last, day->FDate);
        }
        // The end is set to the last second of the last day, so matches in the evening still fall
        // inside the tournament.
        const TDateTime start = DateOf(first), end = DateOf(last) + EncodeTime(23, 59, 59, 0);
        s.AddDateTimeItem(root, DocItem("StartDate"), start);
        s.AddDateTimeItem(root, DocItem("EndDate"), end);
        s.AddDateTimeItem(root, DocItem("UTCStartDate"), ZoneLocalToUTC(zone, start));
        s.AddDateTimeItem(root, DocItem("UTCEndDate"), ZoneLocalToUTC(zone, end));
    }
    s.AddDateTimeItem(root, DocItem("LastUpdated"), Now());
    WriteOnlineEntry(s, root, t, zone);

    TXMLNode* product = s.AddProduct(root, kDocProductVersionHi, kDocProductVersionLo, kDocProductLanguage);
    const TPublishPlatform platform = PublishPlatform();
    s.AddIntegerItem(product, DocItem("ResX"), platform.ResX);
    s.AddIntegerItem(product, DocItem("ResY"), platform.ResY);
    s.AddStringItem(product, DocItem("OS"), platform.OS);

    TXMLNode* venue = s.AddVenue(root);
    // Each pair holds the item's name in the document and the name of the setting that fills it. A
    // further venue field needs only a new pair.
    static const char* const kDocVenue[][2] = {
        {"Name", "Location"},
        {"Address1", "LocationAddress1"},
        {"Address2", "LocationAddress2"},
        {"Address3", "LocationAddress3"},
        {"PostalCode", "LocationPostalCode"},
        {"City", "LocationCity"},
        {"State", "LocationState"},
        {"Country", "LocationCountry"},
        {"Phone", "LocationPhone"},
        {"Fax", "LocationFax"},
        {"Email", "LocationEmail"},
        {"Website", "LocationWebsite"},
    };
    for (const auto& item : kDocVenue)
        s.AddStringItem(venue, DocItem(item[0]), SetText(item[1]));
    TXMLNode* contact = s.AddContact(root);
    s.AddStringItem(contact, DocItem("Name"), SetText("director"));
    s.AddStringItem(contact, DocItem("Phone"), SetText("DirectorPhone"));
    s.AddStringItem(contact, DocItem("Email"), SetText("DirectorEmail"));
    if (org != kDocNoRefereeOrganization && SetBool("OnlineReferee", false)) {
        TXMLNode* referee = s.AddReferee(root);
        s.AddStringItem(referee, DocItem("Name"), SetText("Referee"));
        s.AddStringItem(referee, DocItem("Phone"), SetText("RefereePhone"));
        s.AddStringItem(referee, DocItem("Email"), SetText("RefereeEmail"));
    }

    for (const TEntryFormItem* item : *t.EntryFormItems)
        s.AddEntryFormItem(root, item->FID, item->FFieldName, item->FFieldType, item->FMandatory, item->FFee,
                           item->FDisplayOrder);
    for (const TFixtureTemplate* ft : *t.FixtureTemplates) {
        // With an odd number of teams one is free in each round, so the count is made as for one
        // team more. Five teams count as 6 and need 5 rounds per stage, 10 for two stages; four
        // teams need 3. The template still states its real size.
        const int evenSize = ft->FDrawSize + (ft->FDrawSize % 2 != 0 ? 1 : 0);
        s.AddFixtureTemplate(root, ft->FID, ft->FName, ft->FDrawSize, (evenSize - 1) * ft->FStages, ft->FStages);
        for (const TFixtureTemplateItem* item : *ft->FFixtureTemplateItems) {
            TXMLNode* n = s.AddFixtureTemplateItem(root, ft->FID, item->FID, item->FRound, item->FMatchNr,
                                                   item->FMatchNr, item->FTeam1, item->FTeam2, item->FStage);
            s.AddIntegerItem(n, DocItem("TeamLocationID"), item->FLocation);
        }
    }
    for (const TFixture* fixture : *t.Fixtures) {
        // A fixture is sent with its template's number, so one without a template is skipped
        // together with its items.
        if (!fixture->FFixtureTemplate)
            continue;
        s.AddFixture(root, fixture->FFixtureTemplate->FID, fixture->FID, fixture->FName);
        for (const TFixtureItem* item : *fixture->FFixtureItems) {
            TXMLNode* n = s.AddFixtureItem(root, fixture->FID, item->FRound);
            s.AddDateTimeItem(n, DocItem("PlannedTime"), item->FPlayTime);
        }
    }
    for (const TScoringFormat* format : *t.ScoringFormats) {
        TXMLNode* n = s.AddScoreSetting(root, format->FID, format->FName, format->FIsDefault);
        s.AddScoreSettingItem(n, 0, format->FSettype, format->FLastSettype, format->FNumSets);
    }
    for (const TTournamentDay* day : *t.TournamentDays) {
        TXMLNode* n = s.AddDay(root, day->FDate);
        // The model stores whether players may give their availability, and the service wants the
        // opposite: allowed sends NoAbsence as false.
        s.AddBooleanItem(n, DocItem("NoAbsence"), !day->FAllowAvailability);
        s.AddTimeItem(n, DocItem("StartTime"), day->FStartAvailability);
        s.AddTimeItem(n, DocItem("EndTime"), day->FEndAvailability);
    }
    // Writes one group for each day, time and location: 2 days of 10 times at 3 locations give 60.
    // The index is checked against the day's own list too, because a day may hold fewer times than
    // the general number per day.
    for (const TTournamentDay* day : *t.TournamentDays)
        for (int i = 0; i < t.TournamentDays->FNrOfTimesPerDay && i < day->FTournamentTimes->Count(); ++i) {
            const TTournamenttime* slot = day->FTournamentTimes->GetItem(i);
            for (const TLocation* location : *t.Locations) {
                TXMLNode* n = s.AddTime(root, day->FDate, slot->FTime);
                s.AddIntegerItem(n, DocItem("LocationID"), location->FID);
                // A location without a capacity for this time is still sent, with 0 courts, so the
                // service does not have to guess what a missing group means.
                const TLocationCapacity* capacity = slot->FLocationCapacityList->ItemByLocation(location);
                s.AddIntegerItem(n, DocItem("NumCourts"), capacity ? capacity->FNumCourts : 0);
            }
        }
    for (const TLeague* league : *t.Leagues) {
        TXMLNode* n = s.AddLeagueType(root, league->FID, league->FName, league->FParent ? league->FParent->FID : 0,
                                      league->FDisplayOrder);
        s.AddIntegerItem(n, DocItem("GenderID"), league->FGender);
        s.AddIntegerItem(n, DocItem("GameTypeID"), league->FEventType);
        s.AddIntegerItem(n, DocItem("Min_Age"), league->FMinAge);
        s.AddIntegerItem(n, DocItem("Max_Age"), league->FMaxAge);
        s.AddFloatItem(n, DocItem("Fee"), MoneyOf(league->FFee));
        s.AddIntegerItem(n, DocItem("ContestTime"), league->FContestTime);
        s.AddIntegerItem(n, DocItem("Grading"), league->FGrading);
    }
    for (TEvent* event : *t.Events)
        WriteEvent(s, root, *event, org, zone);
    for (const TStage* stage : *t.Stages) {
        TXMLNode* n = s.AddStage(root, stage->FID, stage->FName, stage->FStageType);
        s.AddIntegerItem(n, DocItem("EventID"), stage->FEvent ? stage->FEvent->FID : 0);
        s.AddIntegerItem(n, DocItem("DisplayOrder"), stage->FDisplayOrder);
        if (stage->FScoringFormat)
            s.AddIntegerItem(n, DocItem("ScoreSettingID"), stage->FScoringFormat->FID);
    }
    for (const TEventSubMatch* sub : *t.EventSubMatches)
        s.AddEventMatch(root, sub->FEvent ? sub->FEvent->FID : 0, sub->FMatchType, sub->FMatchTypeNo, sub->FMatchOrder);
    for (const TClub* club : *t.Clubs) {
        // Clubs with neither players nor teams are left out, which keeps clubs the tournament does
        // not use from being published.
        if (club->FPlayers->Count() == 0 && club->FTeams->Count() == 0)
            continue;
        TXMLNode* n = s.AddClub(root, club->FID, club->FName);
        // The table holds pointers to the club's own texts, so nothing is copied. It is only valid
        // inside this pass of the loop, while the club stays in place.
        const std::pair<const char*, const QString*> items[] = {
            {"Code", &club->FClubID},
            {"Guid", &club->FForeignID},
            {"Contact", &club->FContact},
            {"Address1", &club->FAddress},
            {"Address2", &club->FAddress2},
            {"Address3", &club->FAddress3},
            {"PostalCode", &club->FPostalCode},
            {"City", &club->FCity},
            {"State", &club->FState},
            {"Phone", &club->FPhone},
            {"Phone2", &club->FPhonePrivate},
            {"Mobile", &club->FMobile},
            {"Fax", &club->FFax},
            {"Fax2", &club->FFaxPrivate},
            {"Website", &club->FWebsite},
            {"ExternalLink", &club->FExternalLink},
            {"Email", &club->FEmail},
        };
        for (const auto& [id, value] : items)
            s.AddStringItem(n, DocItem(id), *value);
        if (club->FLocation)
            s.AddIntegerItem(n, DocItem("LocationID"), club->FLocation->FID);
    }
    for (const TEvent* event : *t.Events) {
        // The draws are sorted in a list of their own, so the event's list keeps its order and the
        // publication does not rearrange the user's draws.
        TDrawList draws;
        for (TDraw* draw : *event->FDraws)
            draws.Add(draw);
        draws.Sort();
        for (const TDraw* draw : draws)
            WriteDraw(s, root, *event, *draw);
    }
    for (const TLocation* location : *t.Locations)
        WriteLocation(s, root, *location);
    for (const TCourt* court : *t.Courts)
        WriteCourt(s, root, *court);
    for (const TLink* link : *t.Links)
        s.AddLink(root, link->FID, link->FSourceDraw ? link->FSourceDraw->FID : 0, link->FSourceRanking, link->FName);
    for (const TPlayer* player : *t.Players)
        WritePlayer(s, root, *player);
    for (const TAvailability* availability : *t.Availabilities) {
        const QString bits = availability->AsBitString();
        // A record without a single "1" says nothing and is skipped: "0000" stays out, while
        // "0100" is sent with all its characters, as their position counts.
        if (!bits.contains(u'1'))
            continue;
        s.AddAvailability(root, availability->FID, availability->FObjectType, availability->FObjectID,
                          availability->FDate, bits);
    }
    // This pass must be complete before the entries are written, because WriteEntry only reads the
    // positions stored in them. The list the calculation fills is not needed here.
    for (TEvent* event : *t.Events) {
        TEntryList discarded;
        event->CalculateFinalPositions(&discarded);
    }
    for (const TEntry* entry : *t.Entries)
        WriteEntry(s, root, *entry);
    // Entries report one main and one qualifying place; here every single stage entry follows with
    // its own status and seeds. A missing stage or entry is sent as 0.
    for (const TStageEntry* se : *t.StageEntries) {
        TXMLNode* n =
            s.AddStageEntry(root, se->FID, se->FStage ? se->FStage->FID : 0, se->FEntry ? se->FEntry->FID : 0);
        s.AddIntegerItem(n, DocItem("StatusID"), se->FStatus);
        s.AddIntegerItem(n, DocItem("Seed1"), se->FSeed1, 0);
        s.AddIntegerItem(n, DocItem("Seed2"), se->FSeed2, 0);
    }
    for (const TPlayerPrizeMoney* money : *t.PlayerPrizeMoneys)
        s.AddPlayerPrizeMoney(root, money->FID, money->FEvent ? money->FEvent->FID : 0,
                              money->FPlayer ? money->FPlayer->FID : 0, money->FPosition1, money->FPosition2,
                              money->FAmount);
    // Read once, so that all matches and orders of play of this document follow the same choice.
    const int choice = ScheduledMatchesChoice();
    for (const TMatch* match : *t.Matches)
        WriteMatch(s, root, *match, choice);
    for (const TOrderOfPlay* oop : *t.OrderOfPlays)
        if (OrderOfPlayPublished(t, *oop, choice))
            WriteOrderOfPlay(s, root, *oop);
    for (const TOfficial* official : *t.Officials) {
        // An official is sent with name, club and country much like a player, with the club and
        // the country left out when empty.
        TXMLNode* n = s.AddOfficial(root, official->FID);
        s.AddStringItem(n, DocItem("MemberID"), official->FOfficialID);
        s.AddStringItem(n, DocItem("Lastname"), official->FName);
        s.AddStringItem(n, DocItem("Firstname"), official->FFirstName);
        if (official->FClub)
            s.AddIntegerItem(n, DocItem("ClubID"), official->FClub->FID);
        s.AddStringItem(n, DocItem("State"), official->FState);
        if (official->FCountry)
            s.AddStringItem(n, DocItem("Country"), OwnCountryCode(official->FCountry));
        if (official->FHasAsianName)
            s.AddIntegerItem(n, DocItem("NameTypeID"), 1);
    }
    for (const TCodeViolation* violation : *t.CodeViolations)
        WriteCodeViolation(s, root, *violation);
    for (const TMatchWarning* warning : *t.MatchWarnings) {
        // A warning without a planned time is not published.
        if (warning->FPlayTime == 0)
            continue;
        TXMLNode* n = s.AddMatchWarning(root, warning->FID, warning->FPlayer ? warning->FPlayer->FID : 0,
                                        warning->FMatch ? warning->FMatch->FID : 0);
        s.AddDateTimeItem(n, DocItem("PlannedTime"), warning->FPlayTime);
        // The time stamp is converted to UTC with the document's zone, while the planned time
        // above stays in local time like the planned times of the matches.
        s.AddDateTimeItem(n, DocItem("TimeStamp"), ZoneLocalToUTC(zone, warning->FTimeStamp));
        s.AddStringItem(n, DocItem("Description"), warning->FDrawName);
        s.AddIntegerItem(n, DocItem("Status"), warning->FStatus);
    }
    for (const TPayment* payment : *t.Payments) {
        // A payment is booked on a player's number, so one without a player cannot be sent.
        if (!payment->FPlayer)
            continue;
        TXMLNode* n = s.AddPayment(root, payment->FID, payment->FPlayer->FID, payment->FAmount);
        s.AddIntegerItem(n, DocItem("PaymentTypeID"), payment->FPaymentType);
        s.AddDateTimeItem(n, DocItem("PaymentDate"), payment->FPaymentDate);
        s.AddStringItem(n, DocItem("PaymentCode"), payment->FCode);
        s.AddStringItem(n, DocItem("PayerCode"), payment->FPayerID);
        s.AddStringItem(n, DocItem("PayerName"), payment->FPayerName);
    }
}
