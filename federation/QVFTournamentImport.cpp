/*
 * Brings a federation tournament, read from a package or from a file's XML, into the open
 * tournament. Both ways in turn their source into the same plain tournament data and hand it to
 * ImportTournamentData, which adds the days, writes the settings, finds or creates an event per
 * draw sheet and then sizes the events and builds their draws. That order matters: the sizing step
 * walks over the events the sheet step has left behind and matches each to its sheets again by
 * match type, player type, age category and grading. The tables and conversions at the top
 * translate the federation's codes for these steps. The steps work on the global tournament and
 * its settings, and what the referee has to know about group links is gathered in FNotes.
 */
#include "federation/QVFTournamentImport.h"

#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "federation/MasterListUpdate.h"
#include "federation/PlayerDBImport.h"
#include "federation/QVFImportData.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/Forms.h"

#include <initializer_list>

// File-local names go in a named namespace: the unity build joins this file with the other sources of the
// library, whose anonymous namespaces would be the same one.
namespace qvf_tournament_import {

using namespace qvf_editions;

// The federation's codes of a draw sheet.
constexpr int KMainDrawSheet = 1;
constexpr int KQualifyingSheet = 2;
// Two classifications are consolation draws.
constexpr int KConsolationSheet = 60;
constexpr int KOtherConsolationSheet = 106;
// The structure is looked at for main draw sheets alone, where the mix of knock-out and group
// sheets decides the composition of the event.
constexpr int KKnockOutStructure = 1;
constexpr int KGroupStructure = 2;

// The scoring formats the editions give their stages.
constexpr int KDoublesScoringFormatID = 2;
constexpr int KPlayoffScoringFormatID = 1;
// Looked up by name, so the text must match the tournament's scoring format exactly; without a
// match the beach stages keep the format they have.
const char* const KBeachScoringFormat = "2 Tiebreak sets + match tiebreak";

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int each : values)
        if (value == each)
            return true;
    return false;
}

// Player types 6 and 7 are the other way round in the program.
int GenderOfPlayerType(int playerTypeId)
{
    switch (playerTypeId) {
    case 1:
        return gdMen;
    case 2:
        return gdWomen;
    case 3:
        return gdMixed;
    case 4:
        return gdBoys;
    case 5:
        return gdGirls;
    case 6:
        return gdQuad;
    case 7:
        return gdAnyGender;
    default:
        return gdNone;
    }
}

// The way back from GenderOfPlayerType, with which UpdateEventSizes finds the sheets of an event.
// Women, mixed, boys and girls return the program's own constant, so this relies on those
// constants having the federation's values 2 to 5; renumbering them would break the match without
// an error. Men and anything not listed give 1.
int PlayerTypeOfGender(int gender)
{
    switch (gender) {
    case gdWomen:
    case gdMixed:
    case gdBoys:
    case gdGirls:
        return gender;
    case gdAnyGender:
        return 7;
    case gdQuad:
        return 6;
    default:
        return 1;
    }
}

// The ages of an age category: a maximum of 18 for the juniors, else a minimum age; false for a category
// the federation does not define.
struct TAges {
    // A 0 in either field means no limit on that side, so two zeros are an open event.
    int Min = 0;
    int Max = 0;
};
// The ages are reset before anything is decided, so a refused category leaves zeros and not the
// values of an earlier call.
bool AgesOfCategory(int ageCategoryId, TAges& ages)
{
    ages = TAges();
    if (ageCategoryId == 0)
        return true;
    if (ageCategoryId == 1) {
        ages.Max = 18;
        return true;
    }
    if (ageCategoryId >= 4 && ageCategoryId <= 14) {
        // Steps of five years from 35: category 4 gives 35, 6 gives 45 and 14 gives 85. Ages 30
        // and 90 lie outside this run and have categories 15 and 16 of their own.
        ages.Min = 35 + 5 * (ageCategoryId - 4);
        return true;
    }
    if (ageCategoryId == 15) {
        ages.Min = 30;
        return true;
    }
    if (ageCategoryId == 16) {
        ages.Min = 90;
        return true;
    }
    return false;
}

// Reverses AgesOfCategory by trying its categories: a minimum age of 45 stops at category 6, one
// of 90 at 16. The maximum of 18 is tested first and wins over any minimum age. An event whose
// ages belong to no category gives 0, the same as an open event.
int AgeCategoryOfEvent(const TEvent& event)
{
    if (event.FMaxAge == 18)
        return 1;
    for (int category = 4; category <= 16; ++category) {
        TAges ages;
        if (AgesOfCategory(category, ages) && ages.Min == event.FMinAge && event.FMinAge != 0)
            return category;
    }
    return 0;
}

// A gender without a letter gives a null character, which CreateEvent tests for and leaves out of
// the event's name.
QChar GenderLetter(int gender)
{
    switch (gender) {
    case gdMen:
        return QLatin1Char('M');
    case gdWomen:
        return QLatin1Char('W');
    case gdMixed:
        return QLatin1Char('X');
    case gdBoys:
        return QLatin1Char('B');
    case gdGirls:
        return QLatin1Char('G');
    case gdAnyGender:
        return QLatin1Char('J');
    case gdQuad:
        return QLatin1Char('Q');
    default:
        return QChar();
    }
}

// An empty result means the code is not known here; WriteSettings then leaves the stored currency
// alone.
QString CurrencyOfCode(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("USD");
    case 2:
        return QStringLiteral("EUR");
    case 3:
        return QStringLiteral("GBP");
    case 4:
        return QStringLiteral("AUD");
    default:
        return QString();
    }
}

// A stage takes the format only when the tournament has it: an unknown id keeps the format the stage has.
void GiveScoringFormat(TStage* stage, int formatID)
{
    if (!stage)
        return;
    TTournament* t = stage->GetTournament();
    if (TScoringFormat* format = t ? t->ScoringFormats->ItemByID(formatID) : nullptr)
        stage->SetScoringFormat(format);
}

// Stage and format are both checked before anything is set, so a stage is saved only when it
// really takes a format. A stage type the event does not have is passed over, which lets callers
// name several types without asking first.
void GiveStageTypeScoringFormat(TEvent* event, int stageType, int formatID)
{
    TStage* stage = event->FStages->ItemByStageType(stageType);
    TTournament* t = event->GetTournament();
    if (!stage || !t || !t->ScoringFormats->ItemByID(formatID))
        return;
    GiveScoringFormat(stage, formatID);
    stage->Save();
}

// Which ranking list's date a setting keeps: the list's body (1 the federation, 2 or 3 the professional
// tours), player type, age category and rank category, and the match type of its rule. The last two rows
// take any list of their category.
struct TRankingDateRow {
    bool Seeding;
    // True takes lists of body 2 or 3, false those of body 1.
    bool Professional;
    int PlayerTypeId;
    // Compared with the match type of the ranking rule the list came in, not with anything in the
    // list itself.
    int RuleMatchTypeId;
    int AgeCategoryId;
    int RankCategoryId;
    const char* Setting;
    // Any value but 0 makes the row go by this category alone, apart from Seeding; the other
    // columns are then not compared.
    int TennisCategoryId = 0;
};
// A federation list of men (player type 1, rank category 1, no age category) in the entry rankings
// of a singles rule ends in AcceptRankingDateMens; the same list among the seeding rankings ends
// in SeedRankingDateMens. A list that fits no row leaves no date.
const TRankingDateRow KRankingDateRows[] = {
    {false, true, 1, 1, 0, 1, "AcceptProRankingDateMens"},     {false, false, 1, 1, 0, 1, "AcceptRankingDateMens"},
    {false, false, 1, 2, 0, 2, "AcceptRankingDateMD"},         {false, true, 2, 1, 0, 1, "AcceptProRankingDateWomens"},
    {false, false, 2, 1, 0, 1, "AcceptRankingDateWomens"},     {false, false, 2, 2, 0, 2, "AcceptRankingDateWD"},
    {false, false, 4, 1, 1, 3, "AcceptRankingDateBoys"},       {false, false, 5, 1, 1, 3, "AcceptRankingDateGirls"},
    {true, true, 1, 1, 0, 1, "SeedProRankingDateMens"},        {true, true, 1, 2, 0, 2, "SeedProRankingDateMD"},
    {true, false, 1, 1, 0, 1, "SeedRankingDateMens"},          {true, false, 1, 2, 0, 2, "SeedRankingDateMD"},
    {true, true, 2, 1, 0, 1, "SeedProRankingDateWomens"},      {true, true, 2, 2, 0, 2, "SeedProRankingDateWD"},
    {true, false, 2, 1, 0, 1, "SeedRankingDateWomens"},        {true, false, 2, 2, 0, 2, "SeedRankingDateWD"},
    {true, false, 4, 1, 1, 3, "SeedRankingDateBoys"},          {true, false, 5, 1, 1, 3, "SeedRankingDateGirls"},
    {true, false, 0, 0, 0, 0, "SeedRankingDateWheelchair", 5}, {true, false, 0, 0, 0, 0, "SeedRankingDateBeach", 6},
};

bool Fits(const TRankingDateRow& row, bool seeding, int ruleMatchTypeId, const TQVFRankingList& list)
{
    if (row.Seeding != seeding)
        return false;
    // Must come before the comparison below: the rows for categories 5 and 6 have zeros in their
    // other columns, which stand for "not asked" and not for a value to match.
    if (row.TennisCategoryId != 0)
        return list.TennisCategoryId == row.TennisCategoryId;
    const bool bodyFits = row.Professional ? IsOneOf(list.TennisBodyId, {2, 3}) : list.TennisBodyId == 1;
    return bodyFits && list.PlayerTypeId == row.PlayerTypeId && ruleMatchTypeId == row.RuleMatchTypeId &&
           list.AgeCategoryId == row.AgeCategoryId && list.RankCategoryId == row.RankCategoryId;
}

// The search does not stop at the first fitting row, so one list can set several dates, such as a
// category 5 list that also fits a row by its player type. Where several lists fit the same row,
// for instance one of body 2 and one of body 3, the later one in the rule stays.
void WriteRankingListDates(bool seeding, int ruleMatchTypeId, const std::vector<TQVFRankingList>& lists)
{
    for (const TQVFRankingList& list : lists)
        for (const TRankingDateRow& row : KRankingDateRows)
            if (Fits(row, seeding, ruleMatchTypeId, list))
                WriteSettingFloat(QLatin1String(row.Setting), list.RankDate);
}

QString OfficialName(const TQVFOfficial& official)
{
    // The trim removes the space that is left over when one of the two names is empty.
    return Trim(official.GivenName + QLatin1Char(' ') + official.FamilyName);
}

// The tournament's update bracket for the length of an import.
class TUpdateBracket {
  public:
    explicit TUpdateBracket(TTournament* tournament) : FTournament(tournament) { FTournament->BeginUpdate(); }
    // Ending the update in the destructor keeps the calls paired when the import leaves early or
    // an exception passes through.
    ~TUpdateBracket() { FTournament->EndUpdate(); }
    // A copy would end the update a second time for a single BeginUpdate.
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

  private:
    TTournament* FTournament;
};

// The file's root element: the first top-level element that is no declaration.
const TXMLNode* RootElement(const TSimpleXML& document)
{
    // Declarations and processing instructions stand beside the root at top level, so taking
    // simply the first node could return the XML header.
    for (const TXMLNode* node : document.Document()->Nodes())
        if (!node->Name().startsWith(QLatin1Char('!')) && !node->Name().startsWith(QLatin1Char('?')))
            return node;
    return nullptr;
}

} // namespace qvf_tournament_import

using namespace qvf_tournament_import;

TQVFTournamentImport::TQVFTournamentImport() : OnUpdatePlayer(UpdatePlayerFromMasterList) {}

// The hook is optional; without one the import runs silently. Positions are reported on a scale of
// 10.
void TQVFTournamentImport::Progress(int position, int maximum) const
{
    if (OnProgress)
        OnProgress(position, maximum);
}

// --- the tournament

void TQVFTournamentImport::ImportTournament(const TContract& package, int keyType)
{
    // A package may hold several tournaments, for instance one per gender. They go one after the
    // other into the same open tournament, so settings that are not kept per gender end with the
    // values of the last one.
    const TQVFPackage data = ReadQVFPackage(package);
    for (const TQVFTournament& tournament : data.Tournaments)
        ImportTournamentData(tournament, keyType, false);
}

// Returns false, with nothing written, when the text has no tournament at the expected place or
// its details are empty. The caller can tell by this that the file is of another kind.
bool TQVFTournamentImport::ImportTournamentXML(const QString& xml, int keyType)
{
    TScreenWaitCursor wait;
    TSimpleXML document;
    document.LoadFromString(xml);
    const TXMLNode* root = RootElement(document);
    const TXMLNode* tournaments = root ? root->FindNode(QStringLiteral("Tournaments")) : nullptr;
    // Each lookup passes on a null from the one before, so the single test of the details below
    // covers every level of the path.
    const TXMLNode* tournament =
        tournaments ? tournaments->FindNode(QStringLiteral("TournamentDataContractV1")) : nullptr;
    const TXMLNode* details = tournament ? tournament->FindNode(QStringLiteral("TournamentDetails")) : nullptr;
    if (!details || details->Nodes().Count() == 0)
        return false;
    ImportTournamentData(ReadQVFFileTournament(tournament), keyType, true);
    return true;
}

void TQVFTournamentImport::ImportTournamentData(const TQVFTournament& tournament, int keyType, bool fromFile)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // Saved one by one, not in a model transaction: the transaction's batches leave out the draw sizes of
    // events and the scoring formats of stages, and the draws, which are stored at once, need their event's
    // and stages' ids.
    TUpdateBracket bracket(t);
    // The days must span the whole event, so the stated dates are only a beginning: details and
    // sheets can move the start forward and the end back.
    TDateTime start = tournament.StartDate;
    TDateTime end = tournament.EndDate;
    // A date of 0 means none given. With a tournament start of 0, a detail on day 45000 and a
    // sheet on day 44998, the start becomes 45000 and then 44998; a further sheet without a date
    // changes nothing.
    const auto earlierStart = [&start](TDateTime other) {
        if (start == 0 || (other > 0 && other < start))
            start = other;
    };
    for (const TQVFTournamentDetail& detail : tournament.Details) {
        earlierStart(detail.StartDate);
        for (const TQVFDrawSheet& sheet : detail.DrawSheets)
            earlierStart(sheet.StartDate);
        // No test for 0 is needed here, as an absent date is never later than a real one.
        if (detail.EndDate > end)
            end = detail.EndDate;
        // The sheets' end dates count for a file alone; for a package the end comes from the
        // tournament and its details.
        if (fromFile)
            for (const TQVFDrawSheet& sheet : detail.DrawSheets)
                if (sheet.EndDate > end)
                    end = sheet.EndDate;
    }
    // The end date is the first argument. Swapped dates would compile, and a tournament of several
    // days would then get no days at all.
    AddTournamentDays(end, start);
    Progress(1, 10);

    WriteRankingDates(tournament);
    Progress(2, 10);
    WriteSettings(tournament);
    KeepTournamentKey(tournament, keyType);
    Progress(3, 10);
    WriteOfficials(tournament);
    Progress(4, 10);
    // Has to precede UpdateEventSizes, which creates no events itself and would pass over a sheet
    // whose event does not exist yet.
    ImportDrawSheets(tournament);
    UpdateEventSizes(tournament, keyType);

    // Category 1 marks the men's import as complete, 2 the women's, and 3 to 6 both, since such a
    // tournament covers the two. Other categories leave both marks as they are.
    const int category = tournament.TennisCategoryId;
    if (category == 1 || (category >= 3 && category <= 6))
        WriteSettingBool(QStringLiteral("ImportCompleteMens"), true);
    if (category == 2 || (category >= 3 && category <= 6))
        WriteSettingBool(QStringLiteral("ImportCompleteWomens"), true);
    // UpdateEventSizes reports per event, so this closes the progress also for a tournament
    // without events.
    Progress(10, 10);
}

void TQVFTournamentImport::WriteRankingDates(const TQVFTournament& tournament)
{
    for (const TQVFRankingRule& rule : tournament.RankingRules) {
        WriteRankingListDates(false, rule.MatchTypeId, rule.EntryRankings);
        WriteRankingListDates(true, rule.MatchTypeId, rule.SeedingRankings);
    }
}

// Categories 1 and 2 write the settings of their own gender and leave the other's, so a men's and
// a women's tournament can be imported one after the other into one. Categories 3 to 6 write the
// same key and hospitality for both. The settings ahead of that split are overwritten by each
// import. ImportTournamentData has already checked that a tournament is open.
void TQVFTournamentImport::WriteSettings(const TQVFTournament& tournament)
{
    TTournament* t = ::Tournament;
    WriteSettingInteger(QStringLiteral("Category"), tournament.TournamentCategoryId);
    WriteSettingFloat(QStringLiteral("WeekOf"), tournament.StartDate);
    WriteSettingString(QStringLiteral("Location"), tournament.Location);
    WriteSettingString(QStringLiteral("LocationCity"), tournament.Location);
    WriteSettingInteger(QStringLiteral("TournamentYear"), tournament.CalendarYear);
    // A country code that is not in the list leaves the host nation and the location's country as
    // they were.
    const TCountry* country = t->Countries->FindISOCode(tournament.CountryCode);
    if (country) {
        WriteSettingString(QStringLiteral("HostNation"), country->FCode);
        WriteSettingString(QStringLiteral("LocationCountry"), country->FCode);
    }

    const int category = tournament.TennisCategoryId;
    if (category == 1 || category == 2) {
        // The federation's region 13 takes precedence over the country: a tournament there gets 1
        // even when the host is the USA, one elsewhere in the USA gets 2, and the rest get 0.
        int region = 0;
        if (tournament.RegionId == 13)
            region = 1;
        else if (country && country->FCode == QLatin1String("USA"))
            region = 2;
        WriteSettingInteger(QStringLiteral("Region"), region);
        if (region == 1)
            WriteSettingInteger(QStringLiteral("PrizeMoneyCurrency"), 1);

        const bool mens = category == 1;
        WriteSettingString(mens ? QStringLiteral("TournamentIDMens") : QStringLiteral("TournamentIDWomens"),
                           tournament.ProviderTournamentId);
        // The two names differ in the case of their n, as the tournament dialog reads them.
        WriteSettingString(mens ? QStringLiteral("TournamentnameMens") : QStringLiteral("TournamentNameWomens"),
                           tournament.MediaName);
        WriteSettingBool(mens ? QStringLiteral("HospitalityMens") : QStringLiteral("HospitalityWomens"),
                         tournament.HospitalityPaidFlag);
        WriteSettingInteger(mens ? QStringLiteral("PrizeMoneyMens") : QStringLiteral("PrizeMoneyWomens"),
                            tournament.PrizeMoney);
        // The prize money is held twice, as a setting and in the information record of the gender,
        // and the two have to be changed together.
        if (TTournamentInformation* information = mens ? t->MensInformation : t->WomensInformation)
            information->SetPrizeMoney(tournament.PrizeMoney);
        const QString currency = CurrencyOfCode(tournament.PrizeMoneyCurrencyTypeId);
        if (!currency.isEmpty())
            WriteSettingString(mens ? QStringLiteral("CurrencyMens") : QStringLiteral("CurrencyWomens"), currency);
    } else if (category >= 3 && category <= 6) {
        WriteSettingString(QStringLiteral("TournamentIDMens"), tournament.ProviderTournamentId);
        WriteSettingString(QStringLiteral("TournamentIDWomens"), tournament.ProviderTournamentId);
        WriteSettingString(QStringLiteral("Tournament"), tournament.MediaName);
        WriteSettingBool(QStringLiteral("HospitalityMens"), tournament.HospitalityPaidFlag);
        WriteSettingBool(QStringLiteral("HospitalityWomens"), tournament.HospitalityPaidFlag);
    }
    // The type comes from a different field by category: the entry category for 4, the tournament
    // category for 5 and 6. Categories 1 to 3 leave the setting untouched.
    if (category == 4)
        WriteSettingInteger(QStringLiteral("TournamentType"), tournament.TournamentEntryCategoryId);
    else if (category == 5 || category == 6)
        WriteSettingInteger(QStringLiteral("TournamentType"), tournament.TournamentCategoryId);
}

// Acts only where WriteSettings has stored no key, that is outside categories 1 to 6. The caller's
// keyType then chooses the place: women's for fktWomen, men's for any other value. A key that is
// blank after trimming does not overwrite a stored one.
void TQVFTournamentImport::KeepTournamentKey(const TQVFTournament& tournament, int keyType)
{
    // The e-mailed files do not always name the tour that chooses where the key goes. Without it the tournament
    // would have no key at all, and every later federation command (its properties, the re-download, the
    // offences report) would find none.
    const int category = tournament.TennisCategoryId;
    const QString key = tournament.ProviderTournamentId.trimmed();
    if ((category >= 1 && category <= 6) || key.isEmpty())
        return;
    WriteSettingString(keyType == fktWomen ? QStringLiteral("TournamentIDWomens") : QStringLiteral("TournamentIDMens"),
                       key);
}

// An official who is not present keeps the settings entered before, while one who is present
// replaces them all, empty phone or e-mail included.
void TQVFTournamentImport::WriteOfficials(const TQVFTournament& tournament)
{
    if (tournament.Director.Present) {
        WriteSettingString(QStringLiteral("director"), OfficialName(tournament.Director));
        WriteSettingString(QStringLiteral("DirectorPhone"), tournament.Director.OnsiteTelephoneNumber);
        WriteSettingString(QStringLiteral("DirectorEmail"), tournament.Director.EmailAddress);
    }
    if (tournament.Referee.Present) {
        WriteSettingString(QStringLiteral("Referee"), OfficialName(tournament.Referee));
        WriteSettingString(QStringLiteral("RefereeEmail"), tournament.Referee.EmailAddress);
    }
}

void TQVFTournamentImport::ImportDrawSheets(const TQVFTournament& tournament)
{
    const int edition = Edition();
    for (const TQVFTournamentDetail& detail : tournament.Details)
        for (const TQVFDrawSheet& sheet : detail.DrawSheets) {
            // Outside the wheelchair edition the grading is held at 0, here and in
            // UpdateEventSizes alike, so that a value in the sheet cannot keep it from its event.
            const int grading = edition == KWheelchair ? sheet.WheelchairDrawTypeId : 0;
            // Main, qualifying and consolation sheets of one competition share these four values
            // and so lead to the same event; the first of them creates it and the later ones find
            // it.
            TEvent* event = FindEvent(sheet.MatchTypeId, sheet.PlayerTypeId, grading, sheet.AgeCategoryId);
            if (!event)
                event = CreateEvent(sheet.MatchTypeId, sheet.PlayerTypeId, grading, sheet.AgeCategoryId);
            const int matchType = event->MatchType();
            const bool mensSingles = matchType == mtcMenSingles || matchType == mtcBoysSingles;
            const bool womensSingles = matchType == mtcWomenSingles || matchType == mtcGirlsSingles;
            // Men's and boys' singles share one start setting, and women's and girls' another, so
            // the sheet read last decides. Sheets other than main and qualifying do no more here
            // than make sure that the event exists.
            if (sheet.ClassificationId == KMainDrawSheet) {
                if (mensSingles)
                    WriteSettingFloat(QStringLiteral("MensSiMainDrawStart"), sheet.StartDate);
                else if (womensSingles)
                    WriteSettingFloat(QStringLiteral("WomensSiMainDrawStart"), sheet.StartDate);
                if (TStage* stage = event->FStages->ItemByStageType(stMainDraw)) {
                    GiveScoringFormat(stage, sheet.MatchScoringFormatId);
                    stage->Save();
                }
            } else if (sheet.ClassificationId == KQualifyingSheet) {
                if (mensSingles)
                    WriteSettingFloat(QStringLiteral("MensSiQualDrawStart"), sheet.StartDate);
                else if (womensSingles)
                    WriteSettingFloat(QStringLiteral("WomensSiQualDrawStart"), sheet.StartDate);
                if (TStage* stage = event->FStages->ItemByStageType(stQualifying)) {
                    GiveScoringFormat(stage, sheet.MatchScoringFormatId);
                    stage->Save();
                }
                // CreateEvent turns separate seeding off for beach events; a qualifying sheet is
                // what turns it on again.
                if (edition == KBeach) {
                    event->SetSeparateSeeding(true);
                    event->Save();
                }
            }
        }
}

void TQVFTournamentImport::UpdateEventSizes(const TQVFTournament& tournament, int keyType)
{
    TTournament* t = ::Tournament;
    const int edition = Edition();
    const int count = t->Events->Count();
    for (int index = 0; index < count; ++index) {
        TEvent* event = t->Events->GetItem(index);
        // A men's or women's import must not resize and rebuild the events of the other gender.
        // Any other keyType takes all events.
        const bool skip = (keyType == 1 && event->FGender != gdMen) || (keyType == 2 && event->FGender != gdWomen);
        if (!skip) {
            // The event's own data are turned back into the federation's codes to find its sheets:
            // women's singles from age 45 look for match type 1, player type 2 and age category 6.
            // An event that matches no sheet keeps its main draw's composition and size, but still
            // goes through the check, the save and BuildEventDraws.
            const int matchTypeId = event->IsDoubles() ? 2 : 1;
            const int playerTypeId = PlayerTypeOfGender(event->FGender);
            const int ageCategoryId = AgeCategoryOfEvent(*event);
            const int grading = edition == KWheelchair ? event->FGrading : 0;

            // Group sizes are added up, while the knock-out size is merely the last one seen,
            // which is enough because it is used only when there is exactly one knock-out.
            int knockOuts = 0, groups = 0, knockOutSize = 0, groupSum = 0;
            for (const TQVFTournamentDetail& detail : tournament.Details)
                for (const TQVFDrawSheet& sheet : detail.DrawSheets) {
                    const int sheetGrading = edition == KWheelchair ? sheet.WheelchairDrawTypeId : 0;
                    if (sheet.MatchTypeId != matchTypeId || sheet.PlayerTypeId != playerTypeId ||
                        sheet.AgeCategoryId != ageCategoryId || sheetGrading != grading)
                        continue;
                    if (sheet.ClassificationId == KMainDrawSheet) {
                        if (sheet.StructureId == KKnockOutStructure) {
                            ++knockOuts;
                            knockOutSize = sheet.DrawsizeFrom;
                        } else if (sheet.StructureId == KGroupStructure) {
                            ++groups;
                            groupSum += sheet.DrawsizeFrom;
                        }
                    } else if (sheet.ClassificationId == KQualifyingSheet) {
                        event->FQualDrawSize = sheet.DrawsizeFrom;
                        // A target size of 0 means the sheet gives none, and the event keeps the
                        // number of qualifiers it has.
                        if (sheet.DrawsizeTo != 0)
                            event->FQualEndSize = sheet.DrawsizeTo;
                    } else if (IsOneOf(sheet.ClassificationId, {KConsolationSheet, KOtherConsolationSheet})) {
                        event->FConsolationSize = sheet.DrawsizeFrom;
                    }
                }
            // Four group sheets of 4 with one knock-out of 4 make a round robin with playoff of
            // size 16: the main draw size counts the places in the groups, and the knock-out's 4
            // serve the check further down. Combinations not listed, such as two knock-outs, leave
            // composition and size unchanged.
            if (knockOuts == 1 && groups == 0) {
                event->FMainDrawComposition = dcElimination;
                event->FMainDrawSize = knockOutSize;
            } else if (knockOuts == 0 && groups == 1) {
                event->FMainDrawComposition = dcRoundRobin;
                event->FMainDrawSize = groupSum;
            } else if (knockOuts == 1 && groups >= 2) {
                event->FMainDrawComposition = dcRoundRobinPlayoff;
                event->FMainDrawSize = groupSum;
            }

            // In the professional edition only singles with separate seeding keep a qualifying
            // draw, whatever the sheets said. For seniors, wheelchair and beach it works the other
            // way round: the qualifying size decides about separate seeding.
            if (edition == KProfessional) {
                if (!event->FSeparateSeeding || event->IsDoubles()) {
                    event->FQualDrawSize = 0;
                    event->FQualEndSize = 0;
                }
            } else if (edition == KSeniors || edition == KWheelchair || edition == KBeach) {
                event->SetSeparateSeeding(event->FQualDrawSize != 0);
            }

            // The check comes before the save, so that the file keeps the sizes the draws are made with.
            event->CheckQVFDrawSize();
            event->Save();
            BuildEventDraws(event);
            // Looks at the finished draws and therefore has to follow BuildEventDraws. The
            // condition is the one that chose the playoff composition above.
            if (knockOuts == 1 && groups >= 2)
                CheckGroupLinks(event, knockOutSize);
            // Replaces the main draw format that ImportDrawSheets took from the sheet: in a
            // juniors event with groups, the groups and the knock-out after them are played in
            // different formats.
            if (edition == KJuniors && event->FMainDrawComposition == dcRoundRobinPlayoff) {
                GiveStageTypeScoringFormat(event, stMainDraw, KDoublesScoringFormatID);
                GiveStageTypeScoringFormat(event, stPlayoff, KPlayoffScoringFormatID);
            }
        }
        // The events share the second half of the scale: with five of them the positions are 6, 7,
        // 8, 9 and 10. Skipped events count too, so the end is reached in any case.
        Progress(5 + int(Round(5.0 * (index + 1) / count)), 10);
    }
}

// The knock-out after the groups is filled through the links of the group places alone: where the draws made
// cannot carry the file's groups into its knock-out, the referee learns it now rather than when the groups end.
void TQVFTournamentImport::CheckGroupLinks(const TEvent* event, int knockOutSize)
{
    // Reads the draws and changes none of them; the findings go to FNotes as text for the referee.
    // Of several playoff draws the first is taken as the knock-out, and a draw without a stage
    // counts as neither group nor knock-out.
    std::vector<const TDraw*> groups;
    const TDraw* knockOut = nullptr;
    for (const TDraw* draw : *event->FDraws) {
        const int stageType = draw->FStage ? draw->FStage->FStageType : 0;
        if (stageType == stMainDraw && draw->IsRoundRobin())
            groups.push_back(draw);
        else if (stageType == stPlayoff && !knockOut)
            knockOut = draw;
    }
    if (groups.empty() || !knockOut) {
        FNotes << QStringLiteral("%1: the groups of the file (%2 places in all) could not be made with a knock-out "
                                 "after them; the event has no groups and no knock-out.")
                      .arg(event->FName)
                      .arg(event->FMainDrawSize);
        return;
    }
    // A group counts as linked when some row of the knock-out without an FSource1 has a link to
    // ranking 1 of that group. A link to the second place alone does not help, as the winner would
    // still have nowhere to go.
    int unlinked = 0;
    for (const TDraw* group : groups) {
        bool linked = false;
        for (const TMatch* row : *knockOut->FMatches)
            linked = linked || (!row->FSource1 && row->FLink && row->FLink->FSourceDraw == group &&
                                row->FLink->FSourceRanking == 1);
        if (!linked)
            ++unlinked;
    }
    if (unlinked > 0)
        FNotes << QStringLiteral("%1: the winners of %2 of its %3 groups are not linked into \"%4\"; its lines must be "
                                 "filled by hand.")
                      .arg(event->FName)
                      .arg(unlinked)
                      .arg(groups.size())
                      .arg(knockOut->FName);
    // Independent of the note above, so an event can get both. A size of 0 means the file named
    // none, and there is nothing to compare.
    if (knockOutSize > 0 && knockOutSize != knockOut->FDrawSize)
        FNotes << QStringLiteral("%1: the file's knock-out has %2 places; \"%3\" is made with %4 lines, which the "
                                 "group places linked into it fill.")
                      .arg(event->FName)
                      .arg(knockOutSize)
                      .arg(knockOut->FName)
                      .arg(knockOut->FDrawSize);
}

// --- events and days

TEvent* TQVFTournamentImport::FindEvent(int matchTypeId, int playerTypeId, int grading, int ageCategoryId) const
{
    TTournament* t = ::Tournament;
    // An age category that AgesOfCategory refuses finds no event, the same answer as when nothing
    // fits.
    TAges ages;
    if (!t || !AgesOfCategory(ageCategoryId, ages))
        return nullptr;
    int gender = GenderOfPlayerType(playerTypeId);
    if (gender == gdNone)
        gender = gdMen;
    const bool wheelchair = Edition() == KWheelchair;
    // The first fitting event in list order is taken. Only the limit that the category sets is
    // compared: category 1 asks for a maximum age of 18, category 6 for a minimum of 45.
    for (TEvent* event : *t->Events) {
        if (event->FEventType != matchTypeId || event->FGender != gender)
            continue;
        if (wheelchair && event->FGrading != grading)
            continue;
        // An open category needs an open event: a seniors' event of the same kind has a minimum age.
        if (ageCategoryId == 0 ? (event->FMaxAge == 0 && event->FMinAge == 0)
            : ages.Max != 0    ? event->FMaxAge == ages.Max
                               : event->FMinAge == ages.Min)
            return event;
    }
    return nullptr;
}

// The fields come first because the name, the draw sizes and the stages are worked out from them;
// the event is saved before CheckStages, and the scoring formats come last because they are given
// to stages. Sizes and formats are a starting point that the sheets may replace later in the
// import.
TEvent* TQVFTournamentImport::CreateEvent(int matchTypeId, int playerTypeId, int grading, int ageCategoryId)
{
    TTournament* t = ::Tournament;
    if (!t)
        return nullptr;
    const int edition = Edition();
    TEvent* event = t->Events->Add();
    event->FEventType = matchTypeId;
    event->FGender = GenderOfPlayerType(playerTypeId);
    TAges ages;
    AgesOfCategory(ageCategoryId, ages);
    event->FMinAge = ages.Min;
    event->FMaxAge = ages.Max;
    const bool singles = event->FEventType == gtSingles;

    if (edition == KJuniors)
        event->SetSeparateSeeding(singles);
    else if (edition == KProfessional)
        event->SetSeparateSeeding(singles || event->FGender == gdWomen);

    // Built from letter, kind and ages: women's singles from 45 become WS45, boys' doubles up to
    // 18 become BD18.
    QString name;
    if (const QChar letter = GenderLetter(event->FGender); !letter.isNull())
        name += letter;
    if (singles)
        name += QLatin1Char('S');
    else if (event->IsDoubles())
        name += QLatin1Char('D');
    if (event->FMaxAge != 0)
        name += QString::number(event->FMaxAge);
    if (event->FMinAge != 0)
        name += QString::number(event->FMinAge);

    // Takes back the separate seeding that women's doubles were given above in the professional
    // edition, so doubles end without it in both editions.
    if ((edition == KProfessional || edition == KJuniors) && event->IsDoubles())
        event->SetSeparateSeeding(false);
    if (edition == KJuniors) {
        event->FQualDrawSize = 0;
        event->FQualEndSize = 0;
    }
    if (edition == KWheelchair) {
        event->FGrading = grading;
        // The grading shows in the name for value 4 alone: quad singles are QS2 with it and QS
        // with any other.
        if (grading == 4)
            name += QLatin1Char('2');
    }
    // Comes after the other parts of the name, because the prefix goes before the finished text:
    // mixed doubles become QVF XD.
    if (edition == KBeach) {
        event->SetSeparateSeeding(false);
        event->FSubGrading2 = QVFBeachSubGrading;
        name = QStringLiteral("QVF ") + name;
    }
    event->FName = name;

    event->InitQVFDrawSize();
    event->Save();
    event->CheckStages();

    if (edition == KProfessional || edition == KJuniors) {
        if (event->IsDoubles()) {
            // Doubles take the format in the main draw, qualifying and consolation; singles take
            // it in qualifying only and keep the main draw's own format.
            for (int stageType : {stMainDraw, stQualifying, stConsolation})
                GiveStageTypeScoringFormat(event, stageType, KDoublesScoringFormatID);
        } else {
            GiveStageTypeScoringFormat(event, stQualifying, KDoublesScoringFormatID);
        }
    }
    if (edition == KBeach) {
        if (TScoringFormat* format = t->ScoringFormats->ItemByName(QLatin1String(KBeachScoringFormat)))
            for (TStage* stage : *event->FStages)
                if (stage->CanHaveDraws()) {
                    stage->SetScoringFormat(format);
                    // The consolation format is held separately on the stage, so it has to be set
                    // as well or consolation matches would keep another format.
                    stage->SetScoringFormatCons(format);
                    stage->Save();
                }
    }
    return event;
}

// Adds the days that are not there yet and removes none, so importing again does not duplicate or
// lose a day. Without both dates nothing is added.
void TQVFTournamentImport::AddTournamentDays(TDateTime endDate, TDateTime startDate)
{
    TTournament* t = ::Tournament;
    if (!t || endDate == 0 || startDate == 0)
        return;
    TTournamentDays& days = *t->TournamentDays;
    // Times of day are cut off on both sides. From the 1st at 18:00 to the 3rd at 09:00 gives
    // three days; with the times kept, the 3rd would be lost.
    for (TDateTime day = DateOf(startDate); day <= DateOf(endDate); day += 1) {
        if (days.ItemByDate(day))
            continue;
        TTournamentDay* added = days.Add();
        added->FDate = day;
        added->Save();
    }
    // New days may lie before existing ones, so the list is put in order once after the loop.
    days.Sort();
}
