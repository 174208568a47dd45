// The defaults of a new tournament: the records and per-file settings that the edition, the sport and the
// organisation call for, written into the new file before it is opened, then the settings, questions and
// downloads of the organisation once it is open.
#include "app/window/MainNewTournament.h"
#include "app/window/Main.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "foundation/DebugLog.h"
#include "model/finance/Finance.h"
#include "model/events/Leagues.h"
#include "model/matches/Matches.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/players/PlayerRecords.h"
#include "model/schedule/Schedule.h"
#include "model/finance/TournamentInformation.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <initializer_list>

namespace {
// The set types the defaults use (the score model's codes).
constexpr int kNewSetDefault = 0;
constexpr int kNewSetMatchTieBreak10 = 101;
constexpr int kNewSetTieBreak7 = 103;
constexpr int kNewSetShortSet = 104;
constexpr int kNewSetMiniMatchTieBreak = 106;
constexpr int kNewSetMiniTieBreak = 107;
constexpr int kNewSetProSet = 108;
constexpr int kNewSetFast4 = 109;
constexpr int kNewSetFirstTo4 = 111;
constexpr int kNewSetTieBreakFirstTo7 = 112;
constexpr int kNewSetMatchTieBreak15 = 113;
constexpr int kNewSet11Points = 301;
constexpr int kNewSet11Points15 = 304;
constexpr int kNewSet11Points13 = 305;
constexpr int kNewSet15Points21 = 306;
constexpr int kNewSetAcceptAnything = 1000;

// A format of the tournament's current number of sets.
constexpr int kNewDefaultSets = -1;

// Stored in FIncomeType of the records added to Expenses. Records added to Incomes keep the type
// that Add gave them.
constexpr int kNewIncomeExpense = 1;
constexpr int kNewLevelTypeGrade = 2;
// Courts are named and sorted from 1 up to this number, so 4 gives sort orders 1, 2, 3 and 4.
constexpr int kNewCourtsOfNewTournament = 4;
constexpr int kNewDefaultDrawColumns = 64;
// The parser of the fixture lines reads the fields at index 0 to 7, so a line needs at least this
// many. Raise it together with any new column that is read there.
constexpr int kNewFixtureFields = 8;

// One row of the format tables. The last set has a type of its own because a match may be decided
// by another kind of set than the ones before it. The rows are filled by position, so the order of
// these fields is part of every table below.
struct TNewScoringFormatDef {
    const char* Name;
    int Sets; // kNewDefaultSets: the tournament's number of sets
    int SetType;
    int LastSetType;
};

// Each row leaves the number of sets to the tournament, so the number in a name is only text and
// does not set FNumSets.
const TNewScoringFormatDef kEdition8Formats[] = {
    {"2 Tiebreak sets + match tiebreak", kNewDefaultSets, kNewSetDefault, kNewSetMatchTieBreak10},
    {"3 Tiebreak sets", kNewDefaultSets, kNewSetDefault, kNewSetDefault},
    {"3 Shorts sets with tiebreak at 4-all", kNewDefaultSets, kNewSetShortSet, kNewSetShortSet},
    {"1 Set with tiebreak at 8-all", kNewDefaultSets, kNewSetProSet, kNewSetProSet},
    {"2 Tiebreak games(10) + 1 Match tiebreak(15)", kNewDefaultSets, kNewSetMatchTieBreak10, kNewSetMatchTieBreak15},
};
const TNewScoringFormatDef kShortSetFormats[] = {
    {"Best of 3 short sets", kNewDefaultSets, kNewSetShortSet, kNewSetShortSet},
    {"2 short sets + match tiebreak", kNewDefaultSets, kNewSetShortSet, kNewSetMatchTieBreak10},
};
// These rows name their number of sets, because formats of five and of three sets stand side by
// side and cannot both follow the tournament's number.
const TNewScoringFormatDef kBadmintonFormats[] = {
    {"5x11", 5, kNewSet11Points, kNewSet11Points},
    {"5x11 (15)", 5, kNewSet11Points15, kNewSet11Points15},
    {"5x11 (13)", 5, kNewSet11Points13, kNewSet11Points13},
    {"3x15 (21)", 3, kNewSet15Points21, kNewSet15Points21},
};
// The count of sets includes the deciding one: "2 x Tie-break Sets + Match Tie-break" is stored as
// 3 sets, two of the normal type and a last one of the match tie-break type. A single-set format
// repeats its type as the last set's type.
const TNewScoringFormatDef kLTAFormats[] = {
    {"3 x Tie-breaks (7 Points)", 3, kNewSetMiniTieBreak, kNewSetMiniTieBreak},
    {"1 x Match Tie-break (10 points)", 1, kNewSetMiniMatchTieBreak, kNewSetMiniMatchTieBreak},
    {"1 x Tie-break Set", 1, kNewSetDefault, kNewSetDefault},
    {"2 x Tie-break Sets + Match Tie-break", 3, kNewSetDefault, kNewSetMatchTieBreak10},
    {"1 x FAST4 Set", 1, kNewSetFast4, kNewSetFast4},
    {"2 x FAST4 Sets + Match Tie-break", 3, kNewSetFast4, kNewSetMatchTieBreak10},
    {"Accept anything", 1, kNewSetAcceptAnything, kNewSetAcceptAnything},
};
const TNewScoringFormatDef kOrganization84Formats[] = {
    {"2 short sets + match tiebreak", kNewDefaultSets, kNewSetShortSet, kNewSetMatchTieBreak10},
    {"2 tiebreak sets + match tiebreak", kNewDefaultSets, kNewSetDefault, kNewSetMatchTieBreak10},
};
const TNewScoringFormatDef kOrganization99Formats[] = {
    {"2 tiebreak sets + match tiebreak", kNewDefaultSets, kNewSetDefault, kNewSetMatchTieBreak10},
    {"Short Set (Tie-break at 4-4)", kNewDefaultSets, kNewSetShortSet, kNewSetShortSet},
    {"Sprint", kNewDefaultSets, kNewSetTieBreak7, kNewSetTieBreak7},
    {"Annat", kNewDefaultSets, kNewSetTieBreak7, kNewSetTieBreak7},
};
// The first format follows the tournament's number of sets, the second is fixed at one set
// whatever that number is.
const TNewScoringFormatDef kOrganization69Formats[] = {
    {"Pro set (tb at 8-8)", kNewDefaultSets, kNewSetProSet, kNewSetProSet},
    {"1 x Short Set", 1, kNewSetShortSet, kNewSetShortSet},
};
const TNewScoringFormatDef kOrganization126Formats[] = {
    {"2 short sets + match tiebreak", kNewDefaultSets, kNewSetShortSet, kNewSetMatchTieBreak10},
};
// The deciding set is counted here too: "Groen" is 3 sets, short sets with a tie-break as the last
// one, while "Rood" and "Oranje" are one set each.
const TNewScoringFormatDef kKNLTBFormats[] = {
    {"2 x Normale Set + Match Tie Break", 3, kNewSetDefault, kNewSetMatchTieBreak10},
    {"Rood", 1, kNewSetTieBreakFirstTo7, kNewSetTieBreakFirstTo7},
    {"Oranje", 1, kNewSetFirstTo4, kNewSetFirstTo4},
    {"Groen", 3, kNewSetShortSet, kNewSetTieBreak7},
};

const char* const kLTAIncomes[] = {
    "Entry Fees",
    "Sponsorship",
    "Food and beverage profit",
    "LTA Administration Fee Expected",
    "Programme",
    "Advertising",
    "LTA Funding (Prize money etc)",
    "Social Functions e.g. Raffle, BBQ etc",
    "Other (Give details e.g. used balls)",
};
const char* const kLTAExpenses[] = {
    "Referee (inc expenses)",
    "On-court Officials (inc expense)",
    "Prizes (including trophies)",
    "Total prize money (not for juniors)",
    "Balls",
    "Printing, publicity and advertising",
    "Floodlight and Court costs",
};

// Filled by position, so the order of the fields matters: {dcRoundRobinPlayoff, 11, 5, 2, 4, 2}
// means at most 11 entries, groups of at most 5, 2 to the playoff, a playoff size of 4 and group
// method 2.
struct TNewDrawFormatItemDef {
    int Composition;
    int MaxEntries;
    int MaxGroupSize;
    int NumToPlayoff;
    int PlayoffSize;
    int GroupMethod;
};
// The list in Items refers to an array it does not own. That works for the constant table below,
// whose arrays live as long as the program; a definition assembled at run time from a temporary
// list would be left pointing at dead memory.
struct TNewDrawFormatDef {
    const char* Name;
    bool IsDefault;
    std::initializer_list<TNewDrawFormatItemDef> Items;
};
// Within each format the items stand in rising order of MaxEntries and are saved in that order.
// "11U Weeklong", for example, has a round robin up to 5 entries and an elimination up to 128. It
// is also the one format marked as default; keep it to one when adding rows.
const TNewDrawFormatDef kLTADrawFormats[] = {
    {"9U",
     false,
     {{dcRoundRobin, 7, 7, 1, 0, 2},
      {dcRoundRobinPlayoff, 11, 5, 2, 4, 2},
      {dcRoundRobinCompass, 23, 4, 2, 0, 3},
      {dcRoundRobinCompass, 24, 3, 2, 0, 3},
      {dcCompass, 32, 4, 1, 0, 2}}},
    {"10U",
     false,
     {{dcRoundRobin, 7, 7, 1, 0, 2},
      {dcCompass, 8, 4, 1, 0, 2},
      {dcRoundRobinCompass, 9, 3, 2, 0, 2},
      {dcRoundRobinPlayoff, 11, 5, 2, 4, 2},
      {dcRoundRobinCompass, 23, 4, 2, 0, 2},
      {dcRoundRobinCompass, 24, 3, 2, 0, 3},
      {dcCompass, 32, 4, 1, 0, 2}}},
    {"11U One Day",
     false,
     {{dcRoundRobin, 5, 5, 1, 0, 2},
      {dcCompass, 8, 4, 1, 0, 2},
      {dcRoundRobinPlayoff, 9, 3, 2, 4, 2},
      {dcCompass, 16, 4, 1, 0, 2}}},
    {"11U Weeklong", true, {{dcRoundRobin, 5, 5, 1, 0, 2}, {dcElimination, 128, 4, 1, 0, 2}}},
};

// Asked by several organisations, but a Yes does not lead to the same moment for all: some start
// the import at once, others only set the flag that makes InitNewTournament run it later.
const char* const kOfficialTournamentQuestion =
    "Do you want to start an official tournament?\r\nIn that case please download the tournament definition now.";
const char* const kQVFImportQuestion = "Do you want to import data from the QVF?";

// The string table's names of some settings.
const char* const kSettingDrawOptimization = "DrawOptimization";
const char* const kSettingDrawSeparation = "DrawSeparation";
const char* const kSettingDrawSeparateTop2 = "DrawSeparateTop2";
const char* const kSettingSeparateDoublesPartners = "SeparateDoublesPartners";
const char* const kSettingLink12 = "Link12";

// A plain search through the list; an empty list gives false.
bool NewIsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

QString NewSettingName(const char* name)
{
    return QLatin1String(name);
}

void NewWriteInteger(const char* name, int value)
{
    WriteSettingInteger(NewSettingName(name), value);
}
void NewWriteBool(const char* name, bool value)
{
    WriteSettingBool(NewSettingName(name), value);
}
// The name is taken as Latin-1 and the value as UTF-8, so a text with accents may be given as a
// value but not as a setting's name.
void NewWriteText(const char* name, const char* value)
{
    WriteSettingString(NewSettingName(name), QString::fromUtf8(value));
}

// Only the Yes button counts as consent. Any other way of leaving the box gives false, and the
// callers then skip the import or download.
bool NewAskConfirmation(const char* question)
{
    return MessageDlg(QString::fromUtf8(question), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// Fills a new format and saves it last, so every field must be set before that call. The model's
// FOnSaveScoringFormat has to be in place first; InitNewTournament sets it before it adds its
// first format. Formats are not the default unless the caller says so.
void AddScoringFormat(TTournament& t, const QString& name, int sets, int setType, int lastSetType,
                      bool isDefault = false)
{
    TScoringFormat* format = t.ScoringFormats->Add();
    format->FName = name;
    // With kNewDefaultSets, which is -1, the number that Add gave the format stays. A row such as
    // "5x11" replaces it with 5.
    if (sets != kNewDefaultSets)
        format->FNumSets = sets;
    format->FSettype = setType;
    format->FLastSettype = lastSetType;
    format->FIsDefault = isDefault;
    format->Save();
}

// Taking the table by reference keeps its length N known, so the loop covers exactly its rows and
// a bare pointer does not compile. The formats are saved in table order and none becomes the
// default.
template <size_t N> void AddScoringFormats(TTournament& t, const TNewScoringFormatDef (&formats)[N])
{
    for (const TNewScoringFormatDef& def : formats)
        AddScoringFormat(t, QString::fromUtf8(def.Name), def.Sets, def.SetType, def.LastSetType);
}

// The default format's name: the number of sets and the sport's name of its normal set.
QString DefaultScoringFormatName(int sport, int edition)
{
    // The edition is tested before the sport, so edition 6 gets this name even for badminton or
    // squash. Only the name depends on either: the caller gives the format the same set types in
    // all cases.
    if (edition == 6)
        return QStringLiteral("Best of 3 tiebreak sets");
    switch (sport) {
    case spTennis:
    case spPadel:
        return QStringLiteral("3 x Normal set (Tie-break at 6-6)");
    case spBadminton:
        return QStringLiteral("3 x 21 points (30)");
    case spSquash:
        return QStringLiteral("5 x Par 11");
    default:
        return QStringLiteral("Standard");
    }
}

// The rule is returned unsaved so that the caller can still set its numbers of seeds. The caller
// must call Save itself.
TSeedingRule* NewSeedingRule(TTournament& t, const QString& name, bool isDefault, TSeedMethod method)
{
    TSeedingRule* rule = t.SeedingRules->Add();
    rule->FName = name;
    rule->FIsDefault = isDefault;
    rule->FSeedType = method;
    return rule;
}

// The fixture file of the organisation in the system archive; none for the others.
QString FixtureFileOf(int organization)
{
    // Organisations may share a file, as 16 and 24 do. The empty string of the default case tells
    // AddDefaultFixtureTemplates to stop without touching the archive.
    switch (organization) {
    case 16:
    case 24:
        return QStringLiteral("fixtures\\bwf.csv");
    case 4:
        return QStringLiteral("fixtures\\NTTB.csv");
    case 66:
        return QStringLiteral("fixtures\\ITTF.csv");
    case 65:
        return QStringLiteral("fixtures\\ffbad.csv");
    case 91:
    case 93:
        return QStringLiteral("fixtures\\jbn.csv");
    case 131:
        return QStringLiteral("fixtures\\TennisCroatia.csv");
    default:
        return QString();
    }
}

// A cell as a whole number: a numeric cell's integer part, a text cell that reads as a number, else 0.
int CellInteger(const TSheet& sheet, int row, int col)
{
    // A number loses its fraction, so 5.9 gives 5. Text must read as a whole number once trimmed:
    // " 24 " gives 24, while "5.9" typed as text gives 0, the same as an empty cell.
    const TSheetCell& cell = sheet.Cell(row, col);
    switch (cell.Kind) {
    case TSheetCellKind::Number:
        return int(cell.Number);
    case TSheetCellKind::Text:
        return StrToIntDef(Trim(cell.Text), 0);
    default:
        return 0;
    }
}
} // namespace

// Turns the lines into templates with their matches. A new template starts where the first field
// holds a name other than the current one; a line with an empty or the same name adds a match to
// the current template. Lines named A, empty, A and B thus give template A with matches 1, 2 and 3
// and template B with match 1. A name that returns after another one starts a second template of
// that name.
void AddFixtureTemplatesFromLines(TTournament& tournament, const TStringList& lines)
{
    // Kept across the lines, since a match line finds its template through it. It is null until
    // the first named line has been read.
    TFixtureTemplate* current = nullptr;
    int matchNr = 1;
    // The first line names the columns.
    for (int i = 1; i < lines.Count(); ++i) {
        const QString& line = lines.Strings(i);
        if (Trim(line).isEmpty())
            continue;
        // Empty fields are kept by the split, so a match line that leaves its template columns
        // blank, such as ";;;;1;2;1;1", still counts eight fields and keeps its numbers at index 4
        // to 7.
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < kNewFixtureFields) {
            WriteDebugLog(QStringLiteral("Fixture template line %1 has fewer than %2 fields: %3")
                              .arg(i + 1)
                              .arg(kNewFixtureFields)
                              .arg(line));
            continue;
        }
        // A blank or unreadable number becomes 0 and does not reject the line. The lambda refers
        // to this line's fields, so it must not outlive the pass through the loop.
        const auto number = [&fields](int field) { return StrToIntDef(Trim(fields[field]), 0); };
        const QString name = Trim(fields[0]);
        if (!name.isEmpty() && (!current || name != current->FName)) {
            current = tournament.FixtureTemplates->Add();
            current->FName = name;
            current->FDrawSize = number(1);
            current->FStages = number(2);
            // Any text in the fourth column marks the template as default, even "0" or "no"; only
            // a blank field leaves it unmarked.
            current->FIsDefault = !Trim(fields[3]).isEmpty();
            // The template is saved before the items that refer to it are made and saved.
            current->Save();
            matchNr = 1;
        }
        // Match lines ahead of the first named line belong to no template and are skipped.
        if (!current)
            continue;
        TFixtureTemplateItem* item = tournament.FixtureTemplateItems->Add();
        item->SetFixtureTemplate(current);
        item->FTeam1 = number(4);
        item->FTeam2 = number(5);
        item->FRound = number(6);
        item->FStage = number(7);
        item->FMatchNr = matchNr++;
        item->Save();
    }
}

// Reads the organisation from the first column, the class's ID from the second and its name from
// the third, and takes the rows of the given organisation. An unreadable organisation reads as 0,
// which matches none of the organisations that AddDefaultParaClasses lets through.
void AddParaClassesFromSheet(TTournament& tournament, const TSheet& sheet, int organization)
{
    // Every row from the second to the last used one; the header is the first.
    for (int row = 1; row < sheet.RowCount(); ++row) {
        if (CellInteger(sheet, row, 0) != organization)
            continue;
        TParaClass* paraClass = tournament.ParaClasses->Add();
        // The ID is the sheet's own number, not one handed out by the model, so changing it in the
        // sheet changes the identity of the class in new tournaments.
        paraClass->SetID(CellInteger(sheet, row, 1));
        paraClass->FName = Trim(sheet.Text(row, 2));
        paraClass->Save();
    }
}

void TfrmMain::AddDefaultFixtureTemplates()
{
    TTournament& t = *::Tournament;
    // Both callbacks are set before the return for organisations without a fixture file, so the
    // model has them for those tournaments too.
    t.FOnSaveFixtureTemplate = [](TFixtureTemplate* item) { DM->SaveFixtureTemplate(item); };
    t.FOnSaveFixtureTemplateItem = [](TFixtureTemplateItem* item) { DM->SaveFixtureTemplateItem(item); };
    const QString file = FixtureFileOf(t.FOrganization);
    if (file.isEmpty())
        return;
    TStringList lines;
    // A list that stays empty does no harm: the parser starts at the second line and then adds
    // nothing.
    LoadStringsFromArchive(lines, file);
    AddFixtureTemplatesFromLines(t, lines);
}

void TfrmMain::AddDefaultParaClasses()
{
    TTournament& t = *::Tournament;
    // Set ahead of the tests below, so the model can save para classes even when no default ones
    // are added.
    t.FOnSaveParaClass = [](TParaClass* paraClass) { DM->SaveParaClass(paraClass); };
    // Both the program's switch and the organisation must allow para classes. An organisation
    // added to the sheet also has to be added to this list, or its rows are never read.
    if (!UseParaClasses || !NewIsOneOf(t.FOrganization, {5, 14, 24, 34, 71, 121}))
        return;
    TMemoryStream stream;
    LoadStreamFromArchive(stream, QStringLiteral("para\\para.xlsx"));
    // Without any data there is no workbook to read, and the tournament is made without para
    // classes and without a message.
    if (stream.Size() == 0)
        return;
    // The workbook reader reads files.
    QTemporaryFile copy;
    // Unlike an unreadable workbook, which is reported below and then passed over, this exception
    // leaves the method and stops the making of the tournament's defaults unless a caller catches
    // it.
    if (!copy.open())
        throw Exception(QStringLiteral("The para classes could not be read: no temporary file can be made."));
    // Closing writes out what is still buffered, so that the reader, which opens the file by name,
    // finds all of it. The file stays on disk after the close and is removed when copy goes out of
    // scope.
    copy.write(stream.Data());
    copy.close();
    TWorkbook workbook;
    try {
        workbook = ReadXlsxWorkbook(copy.fileName());
    } catch (const ESheetError& e) {
        // The tournament's other defaults are still worth having.
        ShowError(QStringLiteral("The para classes of %1 could not be read.\r\n%2")
                      .arg(QLatin1String(SystemArchiveName), e.Message()));
        return;
    }
    // Only the first sheet is read; a workbook without sheets adds nothing.
    if (workbook.SheetCount() > 0)
        AddParaClassesFromSheet(t, workbook.Sheet(0), t.FOrganization);
}

void TfrmMain::AddLTAScoringFormats()
{
    AddScoringFormats(*::Tournament, kLTAFormats);
}

// Writes the scoring formats, finance lines, seeding rules and draw formats in turn. It runs
// before InitNewTournament closes and reopens the file, so each record has to be saved here to be
// there afterwards.
void TfrmMain::AddLTADefaults()
{
    TTournament& t = *::Tournament;
    AddLTAScoringFormats();
    // One callback serves both lists below, because an expense is a TIncome too and differs by its
    // FIncomeType.
    t.FOnSaveIncome = [](TIncome* income) { DM->SaveIncome(income); };
    for (const char* name : kLTAIncomes) {
        TIncome* income = t.Incomes->Add();
        income->FName = QString::fromUtf8(name);
        income->Save();
    }
    for (const char* name : kLTAExpenses) {
        TIncome* expense = t.Expenses->Add();
        expense->FName = QString::fromUtf8(name);
        expense->FIncomeType = kNewIncomeExpense;
        expense->Save();
    }
    const struct {
        const char* Name;
        bool IsDefault;
        TSeedMethod Method;
    } rules[] = {
        {"QVR & Ranking", true, smQVRRanking},
        {"Ranking", false, smRanking},
        {"Recent Form", false, smRecentForm},
    };
    // Each rule gets two seeds per group and is saved before its default items are made. Just the
    // first of the three is the default.
    for (const auto& def : rules) {
        TSeedingRule* rule = NewSeedingRule(t, QString::fromUtf8(def.Name), def.IsDefault, def.Method);
        rule->FNumSeedsPerGroup = 2;
        rule->Save();
        rule->InitDefaultItems();
    }
    for (const TNewDrawFormatDef& def : kLTADrawFormats) {
        TDrawFormat* format = t.DrawFormats->Add();
        format->FName = QString::fromUtf8(def.Name);
        format->FIsDefault = def.IsDefault;
        // The format is saved before the items that refer to it.
        format->Save();
        for (const TNewDrawFormatItemDef& itemDef : def.Items) {
            TDrawFormatItem* item = t.DrawFormatItems->Add();
            item->SetDrawFormat(format);
            item->FDrawComposition = itemDef.Composition;
            item->FConsolation = ctNone;
            item->FMaxEntries = itemDef.MaxEntries;
            item->FMaxGroupSize = itemDef.MaxGroupSize;
            item->SetNumToPlayoff(itemDef.NumToPlayoff);
            item->FPlayoffSize = itemDef.PlayoffSize;
            item->SetGroupMethod(itemDef.GroupMethod);
            item->Save();
        }
    }
    NewWriteText("LocationCountry", "GBR");
}

// A name without an action gives false, and the test for null keeps Run from being called on
// nothing. InitNewTournament and AddOrganizationSettings ignore the result, so for them a command
// that is not registered is simply a step that does not happen.
bool TfrmMain::RunRegisteredCommand(const char* name)
{
    TCommandAction* action = Action(QLatin1String(name));
    return action && action->Run();
}

void TfrmMain::InitNewTournament()
{
    // This reference is used on both sides of CloseTournament and OpenFile, so those two must keep
    // the same TTournament object and only change its contents. The edition, organisation and
    // sport are copied before the file is closed and decide the steps after it as well.
    TTournament& t = *::Tournament;
    const int edition = Edition();
    const int organization = t.FOrganization;
    const int sport = t.FSport;

    // The new file has this program's structure. Marked so, its first open does not run the conversions of
    // older files, which would give it a second location and format of their own.
    WriteSettingInteger(QStringLiteral("Version"), CurrentStructureVersion);

    // Levels and scoring formats are saved from here on, so their callbacks have to be set first.
    t.FOnSavePlayerLevel = [](TPlayerLevel* level) { DM->SavePlayerLevel(level); };
    t.FOnSaveScoringFormat = [](TScoringFormat* format) { DM->SaveScoringFormat(format); };

    TStringList levelNames;
    // PlayerLevelNames holds one name per line, and each line becomes a level in that order.
    levelNames.SetText(PlayerLevelNames);
    for (int i = 0; i < levelNames.Count(); ++i) {
        TPlayerLevel* level = t.PlayerLevels->Add();
        level->FName = levelNames.Strings(i);
        level->Save();
    }

    AddDefaultFixtureTemplates();
    AddDefaultParaClasses();

    // The one scoring format added as the default; the tables that follow add theirs unmarked. It
    // comes first, and its number of sets is the tournament's own.
    AddScoringFormat(t, DefaultScoringFormatName(sport, edition), kNewDefaultSets, kNewSetDefault, kNewSetDefault,
                     true);

    if (edition == 8)
        AddScoringFormats(t, kEdition8Formats);
    // The format is the same for all five editions, only its name differs. Together with the
    // short-set formats below, edition 6 has four formats at this point for tennis: the default,
    // this one and two with short sets. Edition 1 has two.
    if (NewIsOneOf(edition, {1, 2, 5, 6, 7}))
        AddScoringFormat(
            t, edition == 6 ? QStringLiteral("2 tiebreak sets + match tiebreak") : QStringLiteral("Match Tie-break"),
            kNewDefaultSets, kNewSetDefault, kNewSetMatchTieBreak10);
    if (edition == 6 || edition == 2)
        AddScoringFormats(t, kShortSetFormats);
    if (sport == spBadminton)
        AddScoringFormats(t, kBadmintonFormats);

    if (organization == KOrganizationLTA)
        AddLTADefaults();

    // From here on the file is open as any tournament, and the model holds what was written above.
    const QString fileName = DM->TournamentFileName();
    CloseTournament();
    OpenFile(fileName, false);
    // If the file did not open, the rest is skipped: everything below writes into the open
    // tournament.
    if (!t.Active())
        return;
    // Only the last extension is cut off, so a file called "Spring.Open.xyz" gives the name
    // "Spring.Open". The name then goes to the model, the settings and the list of recent files,
    // which should agree.
    const QString name = QFileInfo(fileName).completeBaseName();
    t.TournamentInformation->FTournamentName = name;
    WriteSettingString(QStringLiteral("Tournament"), name);
    Configuration().AddRecentFile(name, fileName);
    UpdateWindowCaption();
    ShowOverviewHTML();

    // A starting value: organisations 17, 69, 99, 123 and KOrganizationKNLTB write their own
    // number in AddOrganizationSettings, so this must stay ahead of that call.
    NewWriteInteger("DefaultDrawColumns", kNewDefaultDrawColumns);
    // The courts of a new tournament are available during all of its times until the user says otherwise
    // (a court's availability, or the court availability setting); capacities entered per time slot would
    // leave the planners no court at all until every slot had been filled in.
    NewWriteInteger("CourtAvailability", caByCourtAvailability);
    // Set in the model as well as in the file, since the file was opened before the setting was
    // written.
    t.FCourtAvailability = caByCourtAvailability;

    if (sport == spJudo) {
        NewWriteInteger("EventWidth", 180);
        NewWriteBool("ShowMatchNrsInDraws", true);
        t.FPointsType = ptJudo;
        NewWriteInteger("PointsType", ptJudo);
        NewWriteInteger("CheckIn", 1);
        // Draw formats that the file already has, such as those of AddLTADefaults, are kept, and
        // the judo set does not come on top of them.
        if (t.DrawFormats->Count() == 0)
            DM->InitDrawFormats();
    }

    // Saved before the courts below, which refer to it.
    TLocation* location = t.Locations->Add();
    location->FName = QStringLiteral("Main Location");
    location->Save();

    // The list stays empty for other organisations, and the setting is then written as an empty
    // text.
    TStringList regulations;
    if (organization == KOrganizationTennisAustralia)
        LoadStringsFromArchive(regulations, QStringLiteral("txt\\reg_aus.txt"));
    WriteSettingMemo(QStringLiteral("Regulations"), regulations);

    const bool federation = IsFederationEdition(edition);
    if (federation || NewIsOneOf(organization, {83, 102, 126, 141}) || sport == spJudo) {
        for (int i = 1; i <= kNewCourtsOfNewTournament; ++i) {
            TCourt* court = t.Courts->Add();
            // A federation edition names its courts "Court 1" to "Court 4"; the organisations
            // listed above and judo get the bare numbers "1" to "4". The sort order is the same in
            // both cases.
            court->FName = federation ? QStringLiteral("Court %1").arg(i) : QString::number(i);
            court->SetLocation(location);
            court->FSortOrder = i;
            court->Save();
        }
    }

    // The edition is tested first, so users of other editions do not see the question.
    if (IsQVFEdition(edition) && NewAskConfirmation(kQVFImportQuestion))
        RunRegisteredCommand("ImportQVFData");

    if (organization == 81) {
        const std::pair<int, const char*> grades[] = {{101, "G1"}, {102, "G2"}, {111, "O1"},
                                                      {112, "O2"}, {121, "R1"}, {122, "R2"}};
        // These grades come on top of the levels written from PlayerLevelNames, with fixed IDs and
        // a level type of their own.
        for (const auto& [id, gradeName] : grades)
            t.PlayerLevels->AddLevel(id, kNewLevelTypeGrade, QString::fromUtf8(gradeName))->Save();
    }

    if (organization == 84) {
        NewWriteInteger("PointsType", ptQVF);
        AddScoringFormats(t, kOrganization84Formats);
    }
    if (organization == 99)
        AddScoringFormats(t, kOrganization99Formats);
    if (organization == 69)
        AddScoringFormats(t, kOrganization69Formats);
    if (organization == 126)
        AddScoringFormats(t, kOrganization126Formats);

    // No organisation is both in one of these two lists and among the cases of
    // AddOrganizationSettings that write a currency. If one were, the later write there would win.
    if (NewIsOneOf(organization, {1, 2, 3, 4, 14, 16, 52, 58, 65, 71, 91, 93, 104, 130}))
        NewWriteInteger("OnlinePaymentCurrency", 1);
    else if (NewIsOneOf(organization, {35, 42, 124}))
        NewWriteInteger("OnlinePaymentCurrency", 6);

    if (DefaultUseOOP)
        NewWriteBool("UseOOP", true);

    // The result is kept instead of acted on, so that the points type reaches the model before the
    // import runs.
    const bool download = AddOrganizationSettings();

    // The organisations mostly write the points type to the file alone, and this brings the model
    // in line; without the setting it becomes type 0. It also settles conflicts: for judo under
    // organisation 48 the ptJudo set earlier gives way to ptNTF.
    t.FPointsType = TPointsType(ReadSettingInteger(QStringLiteral("PointsType"), 0));

    if (download) {
        RunRegisteredCommand("TournamentImportTournament");
        if (organization == KOrganizationKNLTB) {
            // Written again after the import, although AddOrganizationSettings wrote it before, so
            // the type is 1 whatever the import left in the setting.
            NewWriteInteger("TournamentType", 1);
            t.FTournamentType = ReadSettingInteger(QStringLiteral("TournamentType"), 0);
        }
    }

    RunRegisteredCommand("TournamentProperties");

    // Comes after the import and the properties, so it takes the courts as they stand by then.
    // Clearing each list first keeps a court from appearing twice. Without orders of play nothing
    // happens, and the view is told only when it has set its callback.
    for (TOrderOfPlay* orderOfPlay : *t.OrderOfPlays) {
        orderOfPlay->FCourts->Clear();
        for (TCourt* court : *t.Courts)
            orderOfPlay->FCourts->Add(court);
        orderOfPlay->Save();
        if (FOnInitOrderOfPlayView)
            FOnInitOrderOfPlayView(orderOfPlay);
    }
}

// Writes the settings of the tournament's organisation and returns whether its download is still
// to be run. An organisation that downloads at once through downloadNow returns false, so that the
// import does not run a second time.
bool TfrmMain::AddOrganizationSettings()
{
    TTournament& t = *::Tournament;
    bool laterDownload = false;
    // A download now runs the tournament wizard at once; a later one after the remaining defaults.
    const auto downloadNow = [this] { RunRegisteredCommand("TournamentImportTournament"); };
    switch (t.FOrganization) {
    case 1:
        NewWriteText("LocationCountry", "NED");
        break;
    case 3:
    case 31:
    case 41:
        laterDownload = true;
        break;
    case 17:
        NewWriteBool("PartnerRequired", false);
        NewWriteInteger(kSettingDrawOptimization, 2);
        NewWriteInteger(kSettingDrawSeparation, 7);
        // The answer decides only about the download; the settings of this case are written either
        // way.
        if (NewAskConfirmation("Do you want to download a sanctioned tournament?"))
            laterDownload = true;
        NewWriteBool("OnlineReferee", true);
        NewWriteInteger("OnlinePaymentCurrency", 6);
        NewWriteInteger("OnlinePaymentMethod", 17);
        NewWriteInteger("DefaultDrawColumns", 32920);
        break;
    case 21:
        NewWriteText("LocationCountry", "IRL");
        // Country and currency are in the file before the import below runs, so the import may
        // replace them. Organisation 98 does it the other way round.
        NewWriteInteger("OnlinePaymentCurrency", 1);
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            downloadNow();
        break;
    case 24:
    case 121:
        NewWriteText("TimeZone", "Singapore Standard Time");
        laterDownload = true;
        break;
    case 27:
        NewWriteText("LocationCountry", "FIN");
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            laterDownload = true;
        break;
    case 28:
        NewWriteInteger("PrintSchedulesMatches", 1);
        break;
    case 30:
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            laterDownload = true;
        NewWriteText("LocationCountry", "AUT");
        break;
    case 42:
    case 97:
        NewWriteInteger("PointsType", ptBWF);
        break;
    case 47:
        NewWriteText("LocationCountry", "NZL");
        NewWriteInteger("OnlinePaymentCurrency", 5);
        break;
    case 48:
        NewWriteText("LocationCountry", "NOR");
        NewWriteInteger("PointsType", ptNTF);
        break;
    case 54:
        NewWriteText("LocationCountry", "SWE");
        NewWriteInteger("PointsType", ptBWF);
        break;
    case 64:
        NewWriteBool("ShowOnlineClubs", true);
        NewWriteText("LocationCountry", "FIN");
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            downloadNow();
        break;
    case 67:
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            downloadNow();
        break;
    case 69:
        NewWriteInteger("DefaultDrawColumns", 89);
        NewWriteInteger("PointsType", ptQVF);
        NewWriteInteger("OnlinePaymentCurrency", 13);
        break;
    case 72:
        NewWriteText("LocationCountry", "CAN");
        NewWriteInteger("PointsType", ptQVF);
        break;
    case 83:
        laterDownload = true;
        NewWriteBool("ShowOnlineFlags", true);
        break;
    case 91:
    case 93:
        NewWriteInteger("OnlineEntry", 2);
        if (NewAskConfirmation("Heeft u een officieel toernooi aangevraagd bij de JBN?\r\nU dient dan nu de "
                               "toernooidefinitie te downloaden."))
            downloadNow();
        break;
    case 98:
        // The import runs before the settings below are written, so the country, points type and
        // currency given here replace whatever it brought.
        if (NewAskConfirmation(kOfficialTournamentQuestion))
            downloadNow();
        NewWriteText("LocationCountry", "DEN");
        NewWriteInteger("PointsType", ptDTF);
        NewWriteInteger("OnlinePaymentCurrency", 9);
        break;
    case 99:
        NewWriteText("LocationCountry", "SWE");
        NewWriteInteger("OnlinePaymentCurrency", 17);
        NewWriteBool("ShowByeNrs", false);
        NewWriteInteger(kSettingDrawSeparation, 1);
        NewWriteInteger("PlayerBreakTime", 90);
        NewWriteInteger("ShowWomenFirst", 1);
        NewWriteText("StandingRules", "1,15,2,3,10");
        NewWriteBool(kSettingSeparateDoublesPartners, true);
        NewWriteInteger("DefaultDrawColumns", 584);
        break;
    case 102:
    case 141:
        laterDownload = true;
        NewWriteBool("ShowOnlineFlags", true);
        NewWriteInteger(kSettingDrawSeparation, 4);
        NewWriteInteger(kSettingDrawOptimization, 1);
        NewWriteInteger(kSettingDrawSeparateTop2, 2);
        break;
    case KOrganizationKNLTB:
        NewWriteText("LocationCountry", "NED");
        NewWriteBool("ShowOnlineRating", true);
        NewWriteInteger("DefaultDrawColumns", 4099);
        AddScoringFormats(t, kKNLTBFormats);
        // Without the callback, or with any answer but 1, the tournament stays an ordinary one and
        // nothing is downloaded. On 1 the type goes to the file and, read back from there, to the
        // model at once.
        if (FOnStartTournament && FOnStartTournament() == 1) {
            laterDownload = true;
            NewWriteInteger("TournamentType", 1);
            t.FTournamentType = ReadSettingInteger(QStringLiteral("TournamentType"), 0);
        }
        break;
    case 123:
        // No flag is set here, so this organisation does not download.
        AddOrganization123Settings();
        break;
    case 126:
        // The same settings as organisations 102 and 141, with a points type added; a change to
        // the shared ones has to be made in both places.
        laterDownload = true;
        NewWriteBool("ShowOnlineFlags", true);
        NewWriteInteger(kSettingDrawSeparation, 4);
        NewWriteInteger(kSettingDrawOptimization, 1);
        NewWriteInteger(kSettingDrawSeparateTop2, 2);
        NewWriteInteger("PointsType", ptQVF);
        break;
    case 127:
        NewWriteText("LocationCountry", "LTU");
        NewWriteInteger("OnlinePaymentCurrency", 1);
        break;
    case 131:
        NewWriteInteger(kSettingLink12, 0);
        NewWriteText("LocationCountry", "CRO");
        NewWriteInteger("OnlinePaymentCurrency", 32);
        break;
    case 134:
        NewWriteText("LocationCountry", "LAT");
        NewWriteInteger("OnlinePaymentCurrency", 1);
        break;
    case 137:
        NewWriteText("LocationCountry", "JAM");
        break;
    case 142:
        NewWriteText("LocationCountry", "ISL");
        break;
    case 144:
        laterDownload = true;
        NewWriteText("LocationCountry", "SUI");
        NewWriteBool("PartnerRequired", true);
        break;
    default:
        break;
    }
    return laterDownload;
}

// Writes the settings first and the seeding rules after them. Most values go to the file alone;
// the points type and the standing rules are also passed to the model right away.
void TfrmMain::AddOrganization123Settings()
{
    TTournament& t = *::Tournament;
    NewWriteInteger("OnlineEntry", 0);
    NewWriteBool("AutoUploadResults", true);
    NewWriteBool("OnlineHidePlayers", true);
    NewWriteInteger("MaxMatchesPerDay", 10);
    NewWriteInteger("MaxMatchesPerEvent", 10);
    NewWriteInteger("MaxSinglesPerDay", 10);
    NewWriteInteger("ScheduleMatchDuration", 5);
    NewWriteInteger("RoundPlanningRestTime", 45);
    NewWriteInteger("AutoSeedType", 2);
    NewWriteInteger("GroupNames", 2);
    NewWriteInteger("CheckIn", 1);
    NewWriteInteger("PointsType", ptPointsPerMatch);
    t.FPointsType = TPointsType(ReadSettingInteger(QStringLiteral("PointsType"), 0));
    NewWriteText("StandingRules", "1,5,6,7,2,3,10,15");
    // The model takes the rules from the setting just written, so it works with the same text and
    // order that the file will give at the next opening.
    t.SetStandingRules(ReadSettingString(QStringLiteral("StandingRules"), QString()));
    NewWriteInteger("MatchPointsWon", 2);
    NewWriteInteger("MatchPointsLost", 0);
    NewWriteInteger("MatchPointsDraw", 1);
    NewWriteInteger("PlayerBreakTime", 15);
    NewWriteInteger(kSettingDrawOptimization, 2);
    NewWriteInteger(kSettingDrawSeparateTop2, 0);
    NewWriteInteger("DrawSeparateTop2Type", 1);
    NewWriteInteger("DefaultDrawColumns", 72);
    // The federation's own rule becomes the default; the rule the file had so far is stored as no longer
    // being it, so that file and model agree.
    if (t.SeedingRules->Count() > 0) {
        TSeedingRule* first = t.SeedingRules->GetItem(0);
        first->FIsDefault = false;
        first->Save();
    }
    // Seeds are counted per section here, two in each, and not per group as in the rules of
    // AddLTADefaults. The rule is saved before it is returned, so the steps are added to a rule
    // that is already stored.
    const auto addRule = [&t](const char* name, bool isDefault) {
        TSeedingRule* rule = NewSeedingRule(t, QString::fromUtf8(name), isDefault, smPoints);
        rule->FSeedPerGroup = false;
        rule->FNumSeedsPerGroup = 1;
        rule->FSeedPerSection = true;
        rule->FNumSeedsPerSection = 2;
        rule->Save();
        return rule;
    };
    TSeedingRule* denmark = addRule("Badminton Denmark", true);
    // Each pair is a bound on the entries and its number of seeds. The seeds are an eighth of the
    // bound plus one: 15 gives 2, 31 gives 4 and 255 gives 32. Keep to that pattern when extending
    // the row.
    const std::pair<int, int> denmarkItems[] = {{15, 2}, {31, 4}, {63, 8}, {127, 16}, {255, 32}};
    for (const auto& [maxEntries, seeds] : denmarkItems)
        denmark->AddSeedingRule(maxEntries, seeds);
    // A single step with a bound of 256 and 0 seeds, which lets the user pick a rule that seeds
    // nobody.
    addRule("No Seeding", false)->AddSeedingRule(256, 0);
    NewWriteInteger(kSettingDrawSeparation, 1);
}
