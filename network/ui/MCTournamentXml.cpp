// The tournament snapshot the serving workstation sends: its settings by number, then every collection as
// records that name each other by database ID. The order of the collections, the settings and each
// record's items is what the other workstations read, so it is fixed here.
#include "foundation/VersionBlock.h"
#include "model/OrvaneTournament.h"
#include "network/ui/MCExchange.h"

#define S QStringLiteral

namespace {

// Writes one snapshot into a document and a group node that belong to the caller, so it must not
// outlive either. The short helpers fix how each kind of value is written; Settings, Collections
// and Match decide which values go out and in what order.
class TSnapshotWriter {
  public:
    TSnapshotWriter(TZJMCXml& AXml, TXMLNode* ANode) : x(AXml), FNode(ANode) {}

    // A reference written only when it names a record.
    void Ref(TXMLNode* r, const char* AName, const TModelItem* AItem)
    {
        // A missing reference leaves the item out altogether, which also keeps ID() from being
        // called on null. Where an ID is passed straight to an Add call below, a missing record is
        // written as 0 instead.
        if (AItem)
            x.AddIntegerItem(r, QLatin1String(AName), AItem->ID());
    }
    // Item names arrive as char pointers and are wrapped in QLatin1String, because QStringLiteral
    // takes only literals; names must therefore stay within Latin-1. Int and IntNot0 differ in the
    // extra 0 handed on, so swapping one for the other can change what is sent.
    void Int(TXMLNode* r, const char* AName, int AValue) { x.AddIntegerItem(r, QLatin1String(AName), AValue); }
    void IntNot0(TXMLNode* r, const char* AName, int AValue) { x.AddIntegerItem(r, QLatin1String(AName), AValue, 0); }
    void Str(TXMLNode* r, const char* AName, const QString& AValue)
    {
        x.AddStringItem(r, QLatin1String(AName), AValue);
    }
    void Bool(TXMLNode* r, const char* AName, bool AValue) { x.AddBooleanItem(r, QLatin1String(AName), AValue); }
    void BoolNotFalse(TXMLNode* r, const char* AName, bool AValue)
    {
        x.AddBooleanItem(r, QLatin1String(AName), AValue, false);
    }
    void Float(TXMLNode* r, const char* AName, double AValue) { x.AddFloatItem(r, QLatin1String(AName), AValue); }
    void FloatNot0(TXMLNode* r, const char* AName, double AValue)
    {
        x.AddFloatItem(r, QLatin1String(AName), AValue, 0);
    }
    void Date(TXMLNode* r, const char* AName, TDateTime AValue) { x.AddDateTimeItem(r, QLatin1String(AName), AValue); }
    void Country(TXMLNode* r, const TCountry* ACountry)
    {
        // A country goes out as its code, not as a database ID, so the reader needs no country
        // records to resolve it. Without a country there is no item.
        if (ACountry)
            x.AddStringItem(r, S("Country"), ACountry->FOrvaneCode);
    }

    void Settings(const TTournament& t, const QString& ACode, const TMCSnapshotOptions& AOptions);
    void Collections(const TTournament& t);

  private:
    void Match(const TMatch* m);

    TZJMCXml& x;
    TXMLNode* FNode;
};

// Each value goes out under a fixed number, which is all that identifies it to the reader, so a
// number must not be reused for another value. Enumerations, amounts and the date are converted
// first to a plain int or double.
void TSnapshotWriter::Settings(const TTournament& t, const QString& ACode, const TMCSnapshotOptions& AOptions)
{
    TXMLNode* n = FNode;
    // The information record can be missing; the name setting is then sent as an empty text rather
    // than left out.
    const QString name = t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
    x.AddSetting(n, 1000, ACode);
    x.AddSetting(n, 1004, int(t.FSport));
    x.AddSetting(n, 1001, name);
    x.AddSetting(n, 1007, t.ClubName);
    x.AddSetting(n, 1008, t.FWebsite);
    x.AddSetting(n, 1005, ProgramVersionMajor);
    x.AddSetting(n, 1006, ProgramVersionMinor);
    x.AddSetting(n, 1009, t.FOrganization);
    x.AddSetting(n, 1111, t.FPointsMatchWon);
    x.AddSetting(n, 1112, t.FPointsMatchLost);
    x.AddSetting(n, 1113, t.FPointsMatchDraw);
    x.AddSetting(n, 1103, t.FNoLoserPointsWalkover);
    x.AddSetting(n, 1121, t.FPointsSetWon1);
    x.AddSetting(n, 1122, t.FPointsSetWon2);
    x.AddSetting(n, 1123, t.FPointsSetWon3);
    x.AddSetting(n, 1131, t.FPointsSetLost1);
    x.AddSetting(n, 1132, t.FPointsSetLost2);
    x.AddSetting(n, 1133, t.FPointsSetLost3);
    x.AddSetting(n, 1141, t.FPointsSetDraw);
    x.AddSetting(n, 1101, int(t.FPointsType));
    x.AddSetting(n, 1102, t.FStandingRules);
    x.AddSetting(n, 1301, t.FShowWomenFirst);
    x.AddSetting(n, 1201, t.FFeeType);
    x.AddSetting(n, 1202, t.FFeeCalculation);
    x.AddSetting(n, 1211, t.FFee1.ToDouble());
    x.AddSetting(n, 1212, t.FFee2.ToDouble());
    x.AddSetting(n, 1213, t.FFee3.ToDouble());
    x.AddSetting(n, 1091, t.FTournamentWebsite);
    x.AddSetting(n, 1092, t.FCity);
    x.AddSetting(n, 1093, t.FCountry);
    // As a setting the date travels as the bare TDateTime number, whole days with the time as the
    // fraction. The dates in the records below go through AddDateTimeItem instead.
    x.AddSetting(n, 1094, double(t.FWeekOf));
    x.AddSetting(n, 1002, t.FTournamentType);
    x.AddSetting(n, 1003, t.FCheckInType);
    x.AddSetting(n, 1010, t.FShowFirstCheckIn);
    x.AddSetting(n, 1011, t.FCheckNextMatchWarned);
    x.AddSetting(n, 1302, t.FOfficialNeutrality);
    x.AddSetting(n, 1303, t.FPlayerBreakTime);
    x.AddSetting(n, 1304, t.FScoreSheetInfo);
    // These last three come from the caller's program options, not from the tournament.
    x.AddSetting(n, 1901, AOptions.NaamDisplay);
    x.AddSetting(n, 1902, AOptions.ShowMatchFlags);
    x.AddSetting(n, 1903, AOptions.ShowMatchColors);
}

// Writes the collections one after another, all directly under the same group node. Most
// references point back to records already written, such as a stage to its event, but some point
// forward: a draw can name a court and a court a match, and both come later. A reader therefore
// can't resolve every reference in a single pass from top to bottom.
void TSnapshotWriter::Collections(const TTournament& t)
{
    TXMLNode* n = FNode;
    for (const TTournamentDay* d : *t.TournamentDays)
        x.AddTournamentDay(n, d->ID(), d->FDate);
    for (const TScoringFormat* f : *t.ScoringFormats)
        x.AddScoringFormat(n, f->ID(), f->FName, f->FNumSets, f->FSettype, f->FLastSettype, f->FScore, f->FIsDefault);
    // Schedules and their blocks go out for judo only. They stand before the events because an
    // event names its block through BlockID.
    if (t.FSport == spJudo) {
        for (const TEventSchedule* s : *t.EventSchedules) {
            TXMLNode* r = x.AddEventSchedule(n, s->ID());
            Ref(r, "TournamentDayID", s->FTournamentDay);
            Int(r, "NumCourts", s->FNumCourts);
        }
        for (const TEventScheduleBlock* b : *t.EventScheduleBlocks) {
            // A block without a schedule is still sent, with 0 as its schedule ID.
            TXMLNode* r = x.AddEventScheduleBlock(n, b->ID(), b->FEventSchedule ? b->FEventSchedule->ID() : 0);
            Date(r, "StartTime", b->FStartTime);
            Date(r, "WeighStart", b->FWeighStart);
            Date(r, "WeighFinish", b->FWeighFinish);
        }
    }
    for (const TLeague* l : *t.Leagues) {
        TXMLNode* r = x.AddLeague(n, l->ID(), l->FName);
        Int(r, "EventTypeID", l->FEventType);
        Int(r, "GenderID", l->FGender);
        Int(r, "MinAge", l->FMinAge);
        Int(r, "MaxAge", l->FMaxAge);
        Ref(r, "MaxLevel", l->FMaxLevel);
        Ref(r, "MinLevel", l->FMinLevel);
        Int(r, "ContestTime", l->FContestTime);
        Int(r, "GoldenScoreTime", l->FGoldenScoreTime);
    }
    for (const TEvent* e : *t.Events) {
        TXMLNode* r = x.AddEvent(n, e->ID(), e->FName);
        Str(r, "Code", e->FForeignID);
        // The event type is called GameTypeID here, while the leagues above send theirs as
        // EventTypeID. The two names have to stay different, as the reader looks for each by name.
        Int(r, "GameTypeID", e->FEventType);
        Int(r, "GenderID", e->FGender);
        Ref(r, "MaxLevel", e->FMaxLevel);
        Ref(r, "MinLevel", e->FMinLevel);
        Int(r, "MinAge", e->FMinAge);
        Int(r, "MaxAge", e->FMaxAge);
        Float(r, "Fee", e->FFee.ToDouble());
        Bool(r, "SeparateSeeding", e->FSeparateSeeding);
        Bool(r, "AllowOnlineEntry", e->FAllowOnlineEntry);
        Ref(r, "LeagueID", e->FLeague);
        Ref(r, "ScoreSettingID", e->FLeagueScoringFormat);
        Int(r, "GradingID", e->FGrading);
        Int(r, "SubGradingID", e->FSubGrading);
        Int(r, "SubGrading2ID", e->FSubGrading2);
        // The other workstations read the maximum age under this second name too.
        Int(r, "Max_Age", e->FMaxAge);
        Int(r, "MinWeight", e->FMinWeight);
        Int(r, "MaxWeight", e->FMaxWeight);
        Ref(r, "BlockID", e->FBlock);
    }
    for (const TStage* s : *t.Stages) {
        // The event ID is part of the call, so a stage without an event is sent with 0 instead of
        // losing the item.
        TXMLNode* r =
            x.AddStage(n, s->ID(), s->FName, s->FEvent ? s->FEvent->ID() : 0, s->FStageType, s->FDisplayOrder);
        Ref(r, "ScoringFormat", s->FScoringFormat);
        Ref(r, "ScoringFormatCons", s->FScoringFormatCons);
    }
    for (const TDistrict* d : *t.Districts)
        x.AddDistrict(n, d->ID(), d->FName, d->FAbbreviation);
    for (const TClub* c : *t.Clubs) {
        TXMLNode* r = x.AddClub(n, c->ID(), c->FName, c->FAbbreviation);
        Ref(r, "DistrictID", c->FDistrict);
    }
    for (const TLocation* l : *t.Locations) {
        TXMLNode* r = x.AddLocation(n, l->ID(), l->FName);
        Str(r, "Code", l->FLocationID);
        // The number is sent as text, and a location numbered 0 gets no Number item.
        if (l->FLocationNr != 0)
            Str(r, "Number", QString::number(l->FLocationNr));
        Str(r, "Address1", l->FAddress);
        Str(r, "PostalCode", l->FPostalCode);
        Str(r, "City", l->FCity);
        Str(r, "State", l->FState);
        Country(r, l->FCountry);
        Str(r, "ExtraInfo", l->FExtraInfo);
        Str(r, "Description", l->FDescription);
        Str(r, "Phone", l->FPhone);
    }
    for (const TOfficial* o : *t.Officials) {
        TXMLNode* r = x.AddOfficial(n, o->ID(), o->FName);
        Str(r, "FirstName", o->FFirstName);
        Country(r, o->FCountry);
    }
    for (TDraw* d : *t.Draws) {
        TXMLNode* r = x.AddDraw(n, d->ID(), d->FEvent ? d->FEvent->ID() : 0, d->FName);
        Str(r, "Code", d->FForeignID);
        Int(r, "DrawTypeID", int(d->FDrawType));
        Int(r, "DrawSize", d->FDrawSize);
        Int(r, "DrawEndSize", d->FDrawEndSize);
        // StageID is written even when the draw has no stage, then as 0. The fixture, location and
        // court below are left out when they are missing.
        Int(r, "StageID", d->FStage ? d->FStage->ID() : 0);
        Int(r, "ConsolationTypeID", d->FConsolation);
        Int(r, "LastFeedinRound", d->GetLastFeedInRound());
        Int(r, "PlayOffSize", d->FPlayOffSize);
        Int(r, "Position", d->FPosition);
        Int(r, "ConsolationPlayOffSize", d->FConsolationPlayOffSize);
        Int(r, "DisplayOrder", d->FDisplayOrder);
        Ref(r, "FixtureID", d->FFixture);
        Ref(r, "LocationID", d->FLocation);
        Ref(r, "CourtID", d->FCourt);
        Int(r, "Columns", d->FColumns);
    }
    for (const TCourt* c : *t.Courts) {
        TXMLNode* r = x.AddCourt(n, c->ID(), c->FName);
        Ref(r, "LocationID", c->FLocation);
        // A court with no match on it has no MatchID item, so a missing item is what tells the
        // reader that the court is free.
        Ref(r, "MatchID", c->FMatch);
        Int(r, "SortOrder", c->FSortOrder);
    }
    for (const TLink* l : *t.Links)
        x.AddLink(n, l->ID(), l->FSourceDraw ? l->FSourceDraw->ID() : 0, l->FSourceRanking, l->FName);
    for (const TPlayer* p : *t.Players) {
        TXMLNode* r = x.AddPlayer(n, p->ID());
        Ref(r, "ClubID", p->FClub);
        Str(r, "MemberID", p->FMemberID);
        Str(r, "Lastname", p->FName);
        Str(r, "Firstname", p->FFirstName);
        Str(r, "Middlename", p->FMiddleName);
        Str(r, "Email", p->FEmail);
        Str(r, "State", p->FState);
        Country(r, p->FCountry);
        Str(r, "PhoneHome", p->FPhone);
        Str(r, "PhoneOffice", p->FPhoneOffice);
        Str(r, "Mobile", p->FMobile);
        IntNot0(r, "Rank", p->FRanking1);
        IntNot0(r, "RankDouble", p->FRanking2);
        IntNot0(r, "RankMix", p->FRanking3);
        Int(r, "GenderID", p->FGender);
        Date(r, "DateOfBirth", p->FDateOfBirth);
        Bool(r, "Asianname", p->FHasAsianName);
        Bool(r, "CheckedIn", p->FCheckedIn);
        Bool(r, "FirstCheckIn", p->FFirstCheckIn);
        Int(r, "BackNr", p->FBackNr);
        Date(r, "LastTimeOnCourt", p->FLastTimeOnCourt);
        Bool(r, "WeightChecked", p->FWeightChecked);
        Float(r, "EntryWeight", p->FEntryWeight);
        Float(r, "Weight", p->FWeight);
        Float(r, "Weight2", p->FWeight2);
        Float(r, "Discount", p->FDiscount.ToDouble());
    }
    for (const TPayment* p : *t.Payments) {
        TXMLNode* r = x.AddPayment(n, p->ID(), p->FAmount.ToDouble());
        Date(r, "PaymentDate", p->FPaymentDate);
        Int(r, "PaymentType", p->FPaymentType);
        Str(r, "Code", p->FCode);
        // Player and club are each written only when set, so a payment may name either, both or
        // neither.
        Ref(r, "PlayerID", p->FPlayer);
        Ref(r, "ClubID", p->FClub);
    }
    for (const TEntry* e : *t.Entries) {
        // The first player is always given, as 0 when missing; the second appears only when the
        // entry has one.
        TXMLNode* r = x.AddEntry(n, e->ID(), e->FEvent ? e->FEvent->ID() : 0, e->FPlayer1 ? e->FPlayer1->ID() : 0);
        Ref(r, "Player2ID", e->FPlayer2);
    }
    for (const TStageEntry* s : *t.StageEntries) {
        // Ties an entry to a stage, with 0 for a side that is missing. Status and seeds belong to
        // this pairing, so an entry in two stages can have different seeds in each.
        TXMLNode* r = x.AddStageEntry(n, s->ID(), s->FStage ? s->FStage->ID() : 0, s->FEntry ? s->FEntry->ID() : 0);
        Int(r, "Status", s->FStatus);
        IntNot0(r, "Seed1", s->FSeed1);
        IntNot0(r, "Seed2", s->FSeed2);
        IntNot0(r, "SeedTB", s->FSeedTB);
    }
    for (const TMatch* m : *t.Matches)
        Match(m);
    for (const TMatchWarning* w : *t.MatchWarnings) {
        TXMLNode* r = x.AddMatchWarning(n, w->ID());
        Str(r, "GUID", w->FGUID);
        Ref(r, "MatchID", w->FMatch);
        Ref(r, "PlayerID", w->FPlayer);
        Date(r, "PlayTime", w->FPlayTime);
        Int(r, "Status", w->FStatus);
        Date(r, "TimeStamp", w->FTimeStamp);
    }
    for (const TOrderOfPlay* o : *t.OrderOfPlays) {
        TXMLNode* r = x.AddOrderOfPlay(n, o->ID());
        Ref(r, "TournamentDayID", o->FTournamentDay);
        Int(r, "NumRounds", o->FNumRounds);
        // The courts are separate records under the group node, not children of the order of play,
        // so each repeats its ID. They follow the list order, and a null court is sent as 0 to
        // keep its place: courts 4, null and 7 give 4, 0 and 7.
        for (const TCourt* c : *o->FCourts)
            x.AddOrderOfPlayCourt(n, o->ID(), c ? c->ID() : 0);
    }
    for (const TOrderOfPlayItem* i : *t.OrderOfPlayItems) {
        TXMLNode* r = x.AddOrderOfPlayItem(n, i->ID());
        Ref(r, "OrderOfPlayID", i->FOrderOfPlay);
        Int(r, "Planning", i->FPlanning);
        // An item without a match has no MatchID; its Text is written either way.
        Ref(r, "MatchID", i->FMatch);
        Str(r, "Text", i->FText);
        Date(r, "Time", i->FTime);
        Int(r, "OrderOfPlayType", i->FOrderOfPlayType);
        Bool(r, "ToFinish", i->FToFinish);
    }
}

void TSnapshotWriter::Match(const TMatch* m)
{
    // One record for each row of the draw, including rows that are no match themselves; IsMatch
    // and IsPlayable below tell them apart. A row without a draw gets 0 as its draw ID.
    TXMLNode* r = x.AddMatch(FNode, m->ID(), m->FDraw ? m->FDraw->ID() : 0, m->FPlanning);
    // A known entry wins over a link: when a row has both, only EntryID is sent. The link, by name
    // and ID, goes out only while no entry is set, and a row with neither gets none of these
    // items.
    if (m->FEntry) {
        Int(r, "EntryID", m->FEntry->ID());
    } else if (m->FLink) {
        Str(r, "Link", m->FLink->FName);
        Int(r, "LinkID", m->FLink->ID());
    }
    // Neighbours in the draw are named by planning number.
    const auto planning = [&](const char* name, const TMatch* other) {
        if (other)
            Int(r, name, other->FPlanning);
    };
    // Unlike the references by ID elsewhere, these are numbers to be looked up among the rows of
    // the same draw. A row without such a neighbour lacks the item.
    planning("From1", m->FSource1);
    planning("From2", m->FSource2);
    planning("WinnerTo", m->FWinnerTo);
    planning("LoserTo", m->FLoserTo);
    IntNot0(r, "Winner", m->FWinner);
    // Both answers are worked out here by the model and sent along, so the reader need not repeat
    // the rules behind them.
    BoolNotFalse(r, "IsMatch", m->IsMatch());
    BoolNotFalse(r, "IsPlayable", m->IsPlayable());
    BoolNotFalse(r, "ReverseHomeAway", m->FReverseHomeAway);
    Int(r, "DisplayOrder", m->FMatchOrder);
    Int(r, "Round", m->FRoundNr);
    Int(r, "MatchNr", m->FFixtureMatchNr);
    Str(r, "RoundName", m->FRoundName);
    Bool(r, "ScoreSheetPrinted", m->FScoreSheetPrinted);
    Int(r, "Duration", m->FDuration);
    Int(r, "Shuttles", m->FShuttles);
    Int(r, "Status", m->FStatus);
    Str(r, "Note", m->FNote);
    Int(r, "Highlight", m->FHighlight);
    Date(r, "StartTime", m->FStartTime);
    Ref(r, "Official1ID", m->FOfficial1);
    Ref(r, "Official2ID", m->FOfficial2);
    // Goes through seven possible sets and sends those in which either side has scored. With
    // 21-15, 18-21, 21-19 and the other four at 0-0, three sets are written. The third value
    // travels with its set but doesn't cause one to be sent by itself.
    for (int set = 1; set <= 7; ++set) {
        const int t1 = m->GetScores(set, 1);
        const int t2 = m->GetScores(set, 2);
        if (t1 != 0 || t2 != 0)
            x.AddSet(r, t1, t2, m->GetScores(set, 3));
    }
    Int(r, "ScoreStatus", m->FScoreStatus);
    BoolNotFalse(r, "ForwardLoser", m->FForwardLoser);
    // A loser row's time is its feeding match's: the other workstations plan only the rows that have their own.
    if (!m->IsLoser() && m->FPlayTime != 0) {
        // Court and location are sent only together with a time. A match without a time sends
        // neither, even when its court is already set.
        Date(r, "PlannedTime", m->FPlayTime);
        Ref(r, "CourtID", m->FCourt);
        Ref(r, "LocationID", m->FLocation);
    }
    // Rows without statistics send none of the items below. The pointer is only borrowed; the
    // match keeps the statistics.
    if (const TEntryStats* s = m->FEntryStats.get()) {
        IntNot0(r, "Rank", s->Ranking());
        IntNot0(r, "MatchesPlayed", s->FNumPlayed);
        IntNot0(r, "MatchPoints", s->FMatchPoints);
        IntNot0(r, "MatchesWon", s->FMatchesWon);
        IntNot0(r, "MatchesLost", s->FMatchesLost);
        IntNot0(r, "MatchesDraw", s->FMatchesDraw);
        IntNot0(r, "SetsFor", s->FSetsFor);
        IntNot0(r, "SetsAgainst", s->FSetsAgainst);
        IntNot0(r, "SetSaldo", s->FSetSaldo);
        FloatNot0(r, "SetRatio", s->FSetRatio);
        FloatNot0(r, "SetPercentage", s->FSetPercentage);
        IntNot0(r, "GamesFor", s->FGamesFor);
        IntNot0(r, "GamesAgainst", s->FGamesAgainst);
        IntNot0(r, "GameSaldo", s->FGameSaldo);
        FloatNot0(r, "GameRatio", s->FGameRatio);
        FloatNot0(r, "GamePercentage", s->FGamePercentage);
    }
}

} // namespace

// Reads the live collections without copying them, so nothing may change the tournament while this
// runs; that is why the request is served on the main thread. Without an open tournament or a
// group node, nothing is written and no error is reported.
void AddTournamentToMCXml(TXMLNode* ATournament, TZJMCXml& AXml, const QString& ATournamentCode,
                          const TMCSnapshotOptions& AOptions)
{
    const TTournament* t = ::Tournament;
    if (!t || !ATournament)
        return;
    TSnapshotWriter writer(AXml, ATournament);
    // Settings come before the collections, as the reader expects them.
    writer.Settings(*t, ATournamentCode, AOptions);
    writer.Collections(*t);
}

#undef S
