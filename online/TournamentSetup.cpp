/*
 * Turns a downloaded tournament definition, held in the reply's result node, into settings and
 * records of the open tournament. StoreTournamentInformation makes or refreshes the record of the
 * download and releases events that the definition has dropped. BuildTournament finds that record
 * again by its number and fills in days, settings, venues, leagues and events, so the record has
 * to be stored first if the events are to be tied to it. For events, BuildEvent passes the draw
 * lines on to BuildDrawDefinition, which sets stages and sizes and may make real draws. What the
 * file already holds is matched and reused where possible, so a definition can be downloaded
 * again.
 */
#include "online/TournamentSetup.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/EventDraws.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/TournamentInformation.h"
#include "online/OnlineEntries.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QByteArray>
#include <QSet>
#include <QStringDecoder>

namespace {

constexpr int kProgressMaximum = 10;
constexpr int kRegionalEdition = 5;
constexpr int kKNLTB = KOrganizationKNLTB;
// Organisations whose events take separate seeding for singles only.
constexpr int kSinglesSeedingOrganizations[] = {41, 83, 102, 126, 141};
constexpr int kAlwaysSeparateSeeding = 24;
// Organisations that make their draws themselves, not from the event's draw settings.
constexpr int kOwnDrawsOrganization = 42;
// The scoring format the regional edition gives its qualifying and doubles stages.
constexpr int kRegionalScoringFormatID = 2;
// Tournament categories whose record never hands its codes over to the file.
constexpr int kCategoriesWithoutSiteCode[] = {2, 3, 14};
constexpr int kPadelCategory = 14;
constexpr int kTennisCategories[] = {1, 11};
// The grading of a KNLTB event whose draws come with the definition, and the one that seeds separately.
constexpr int kDefinitionDrawsGrading = 2;
constexpr int kSeparateSeedingGrading = 3;
// The action log's category "Event" and its import action.
constexpr int kLogCategoryEvent = 9;
constexpr int kLogActionImport = 18;

// The array's length is deduced from its type, so a list above can grow without a count to keep in
// step. It takes real arrays, not pointers.
template <std::size_t N> bool IsOneOf(int value, const int (&set)[N])
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

// Dereferences the global without a test, so a tournament has to be open.
// StoreTournamentInformation and BuildTournament return early when there is none, and
// AddTournamentDays tests for itself.
TTournament& T()
{
    return *::Tournament;
}

// A date-time kept as two settings: the whole days and the fraction of a day.
void WriteDateAndTime(const QString& dateName, const QString& timeName, TDateTime value)
{
    // A value of 45000.75 is kept as 45000 and 0.75, the latter being 18:00. Adding the two
    // settings gives the moment back, as StoreEntryDates does for the withdrawal deadline.
    WriteSettingFloat(dateName, DateOf(value));
    WriteSettingFloat(timeName, TimeOf(value));
}

// Boys count as men and girls as women.
int AdultGender(int gender)
{
    // BuildEvent turns men into boys and women into girls for young events. FindDefinitionEvent
    // passes both sides through here, so such an event still matches a definition that says men.
    // Other values pass unchanged.
    if (gender == gdBoys)
        return gdMen;
    if (gender == gdGirls)
        return gdWomen;
    return gender;
}

QList<TXMLNode*> Children(const TOrvaneXml& reply, TXMLNode* node, const char* group)
{
    return ReplyLines(reply, node, QString::fromLatin1(group));
}

TStage* StageOfType(const TEvent* event, int stageType)
{
    return event->FStages->ItemByStageType(stageType);
}

// A null format leaves the stages as they are, so callers can pass on a lookup that found nothing.
// Stage types the event lacks are skipped, not added.
void GiveScoringFormat(TEvent* event, std::initializer_list<int> stageTypes, TScoringFormat* format)
{
    if (!format)
        return;
    for (int stageType : stageTypes)
        if (TStage* stage = StageOfType(event, stageType)) {
            stage->SetScoringFormat(format);
            stage->Save();
        }
}

} // namespace

// Four codes have a draw type of their own; another code, such as 1, gives dtNone.
// BuildDrawDefinition stores the untranslated code in the composition fields and needs this
// mapping only for the draws made by AddDefinitionDraw.
TDrawType DefinitionDrawType(int drawTypeID)
{
    switch (drawTypeID) {
    case 0:
        return dtElimination;
    case 2:
        return dtMonrad;
    case 3:
        return dtRoundRobin;
    case 9:
        return dtQualifying;
    default:
        return dtNone;
    }
}

// Three consolation types keep their number and the rest, 0 included, become ctNone.
// AddDefinitionDraw uses the result both to recognise an existing draw and to decide whether a
// consolation is made.
int DefinitionConsolation(int consolationTypeID)
{
    switch (consolationTypeID) {
    case ctFirstRound:
    case ctFirstMatch:
    case ctCustom:
        return consolationTypeID;
    default:
        return ctNone;
    }
}

// Half the main draw for powers of two, while a size in between goes with the power of two below
// it: 16 and 24 both give 8, 32 and 48 both give 16. A size that is not listed, such as 20, gives
// 0.
int ConsolationSizeOfMainDraw(int mainDrawSize)
{
    switch (mainDrawSize) {
    case 4:
        return 2;
    case 8:
    case 12:
        return 4;
    case 16:
    case 24:
        return 8;
    case 32:
    case 48:
        return 16;
    case 64:
    case 96:
        return 32;
    case 128:
        return 64;
    default:
        return 0;
    }
}

// The four listed sizes halve down to 6: 48, 24, 12, 6. Other sizes end at 8 for a main draw of 32
// or more and at 4 below that, so 32 qualifiers for a main draw of 64 end at 8. A qualifying size
// of 0 also yields 4 or 8, which BuildEvent resets afterwards.
int QualifyingEndSize(int qualDrawSize, int mainDrawSize)
{
    if (qualDrawSize == 12 || qualDrawSize == 24 || qualDrawSize == 48 || qualDrawSize == 96)
        return 6;
    return mainDrawSize >= 32 ? 8 : 4;
}

// The values 1 and 2 change places between the service and the file: 1 becomes 2, and 2 becomes 1.
// An unknown value returns false and leaves the output untouched, so that StoreSettings keeps the
// setting it has.
bool OnlineEntryOfSetupValue(int value, int& onlineEntry)
{
    switch (value) {
    case 0:
        onlineEntry = 0;
        return true;
    case 1:
        onlineEntry = 2;
        return true;
    case 2:
    // Publication writes 4 for the organisations whose online entry is individual only (83, 102, 126, 141):
    // it is the same "on" that 2 stands for elsewhere.
    case 4:
        onlineEntry = 1;
        return true;
    default:
        return false;
    }
}

TTournamentSetup::TTournamentSetup(const TXZJSync& reply) : FReply(reply) {}

TXMLNode* TTournamentSetup::Result() const
{
    return FReply.ResultNode();
}

// Searches with the same type and number that StoreTournamentInformation files the record under.
// It returns null if that method has not stored the download, and BuildEvent then leaves the
// event's link alone.
TTournamentInformation* TTournamentSetup::DownloadedRecord() const
{
    TXMLNode* result = Result();
    if (!result)
        return nullptr;
    return T().TournamentInformations->ItemByTypeTournamentID(DownloadedTournamentInformation,
                                                              FReply.GetItemAsString(result, QStringLiteral("Number")));
}

void TTournamentSetup::Progress(int position)
{
    if (OnProgress)
        OnProgress(position, kProgressMaximum);
}

// --- the information record

void TTournamentSetup::StoreTournamentInformation()
{
    TXMLNode* result = Result();
    if (!result || !::Tournament)
        return;
    TTournament& t = T();
    // Counted before a record may be added below, since the new one would otherwise count itself
    // and the test for a first download would fail.
    int downloadedBefore = 0;
    for (const TTournamentInformation* info : *t.TournamentInformations)
        if (info->FTournamentInformationType == DownloadedTournamentInformation)
            ++downloadedBefore;

    const QString number = FReply.GetItemAsString(result, QStringLiteral("Number"));
    const QString name = FReply.GetItemAsString(result, QStringLiteral("Name"));
    const QString code = FReply.GetItemAsString(result, QStringLiteral("Code"));
    const QString linkCode = FReply.GetItemAsString(result, QStringLiteral("WebsiteCode"));
    const QString uniCode = FReply.GetItemAsString(result, QStringLiteral("XZJCode"));
    TTournamentInformation* record =
        t.TournamentInformations->ItemByTypeTournamentID(DownloadedTournamentInformation, number);
    // These fields are set once, when the record is made. A repeated download refreshes the name,
    // dates and codes but keeps the category and application code of the first one, and the tests
    // on FCategory below use that kept category.
    if (!record) {
        record = t.TournamentInformations->Add();
        record->FOrganization = t.FOrganization;
        record->FTournamentInformationType = DownloadedTournamentInformation;
        record->FTournamentID = number;
        record->FApplicationCode = FReply.GetItemAsString(result, QStringLiteral("ApplicationCode"));
        record->FCategory = FReply.GetItemAsInteger(result, QStringLiteral("CategoryID"));
    }
    record->FTournamentName = name;
    record->FDownloadDate = Now();
    record->FWebCode = code;
    record->FLinkCode = linkCode;
    record->FUnicode = uniCode;
    record->FWebID = FReply.GetItemAsString(result, QStringLiteral("ID"));
    record->FStartDate = FReply.GetItemAsDateTime(result, QStringLiteral("StartDate"));
    record->FEndDate = FReply.GetItemAsDateTime(result, QStringLiteral("EndDate"));
    record->Save();

    // The general number stays with the tournament that filled it first, while the men's and
    // women's numbers follow the latest download.
    if (ReadSettingString(QStringLiteral("TournamentNr"), QString()).isEmpty())
        WriteSettingString(QStringLiteral("TournamentNr"), number);
    WriteSettingString(QStringLiteral("TournamentIDMens"), number);
    WriteSettingString(QStringLiteral("TournamentIDWomens"), number);
    WriteSettingString(QStringLiteral("Tournament"), name);

    // A site code already in the file is kept. If it is empty, the first download hands over its
    // codes whatever its category; once a downloaded record was there before this call, categories
    // 2, 3 and 14 hand over nothing. The four settings are written together because they identify
    // the same online tournament.
    if (ReadSettingString(QStringLiteral("SiteCode"), QString()).isEmpty() &&
        (downloadedBefore == 0 || !IsOneOf(record->FCategory, kCategoriesWithoutSiteCode))) {
        WriteSettingString(QStringLiteral("SiteCode"), code);
        WriteSettingString(QStringLiteral("LinkCode"), linkCode);
        WriteSettingString(QStringLiteral("UniCode"), uniCode);
        WriteSettingInteger(QStringLiteral("WebID"), FReply.GetItemAsInteger(result, QStringLiteral("ID")));
    }

    if (t.FOrganization == kKNLTB) {
        TStringList regulations;
        ReadSettingMemo(QStringLiteral("Regulations"), regulations);
        // The standard text is put in only where the memo is blank, so regulations typed by the
        // organiser survive. BuildTournament may later replace either text with the definition's
        // own through StoreRegulations.
        if (regulations.Text().trimmed().isEmpty()) {
            // A memo of blanks alone counts as empty. Clearing it means that a category without a
            // standard text writes back an empty memo instead of the old blanks.
            regulations.Clear();
            if (record->FCategory == kPadelCategory)
                LoadStringsFromArchive(regulations, QStringLiteral("txt\\knltb_padel.txt"));
            else if (IsOneOf(record->FCategory, kTennisCategories))
                LoadStringsFromArchive(regulations, QStringLiteral("txt\\knltb_tennis.txt"));
        }
        WriteSettingMemo(QStringLiteral("Regulations"), regulations);
    }

    // Both sides are put in upper case, so a code that differs only in case still counts as
    // present.
    QSet<QString> codes;
    for (TXMLNode* definition : Children(FReply, result, "Events"))
        codes.insert(FReply.GetItemAsString(definition, QStringLiteral("Code")).toUpper());
    for (TEvent* event : *t.Events) {
        if (event->FTournamentInformation != record)
            continue;
        if (!event->FForeignID.isEmpty() && codes.contains(event->FForeignID.toUpper()))
            continue;
        // An event that has left the definition, or was tied to the record without a code, is
        // released and not deleted, so its entries and draws are not touched here. Without a
        // foreign code and with gradings of 0 it becomes a candidate again in FindDefinitionEvent,
        // which lets BuildEvent pick it up under a new code.
        event->FForeignID.clear();
        event->SetTournamentInformation(nullptr);
        event->FGrading = 0;
        event->FSubGrading = 0;
        event->FSubGrading2 = 0;
        event->Save();
    }
}

// --- the build

void TTournamentSetup::BuildTournament()
{
    TXMLNode* result = Result();
    if (!result || !::Tournament)
        return;
    TTournamentInformation* record = DownloadedRecord();
    WriteSettingInteger(QStringLiteral("TournamentType"),
                        FReply.GetItemAsInteger(result, QStringLiteral("CategoryID")));

    // A draw may begin before the tournament itself: with a tournament from the 10th and a
    // qualifying draw on the 8th, the days run from the 8th. A draw date of 0 is passed over, as
    // it would otherwise count as the earliest.
    TDateTime start = FReply.GetItemAsDateTime(result, QStringLiteral("StartDate"));
    for (TXMLNode* definition : Children(FReply, result, "Events"))
        for (TXMLNode* draw : Children(FReply, definition, "Draws")) {
            const TDateTime drawStart = FReply.GetItemAsDateTime(draw, QStringLiteral("StartDate"));
            if (drawStart > 0 && drawStart < start)
                start = drawStart;
        }
    AddTournamentDays(FReply.GetItemAsDateTime(result, QStringLiteral("EndDate")), start);

    WriteSettingFloat(QStringLiteral("WeekOf"), FReply.GetItemAsDateTime(result, QStringLiteral("WeekOfDate")));
    StoreRegulations(result);
    // The order of these steps decides which source wins. The dates written here can be replaced
    // by StoreCustomFields, and the withdrawal deadline once more by setting 14004 in
    // StoreSettings.
    StoreEntryDates(result);
    Progress(1);
    StoreOrganization(result);
    Progress(2);
    StoreCustomFields(result);
    StoreSettings(result);
    BuildVenues(result);
    Progress(3);
    // Leagues come before events because BuildEvent looks up an event's league by its code and
    // copies the contest time from it.
    BuildLeagues(result);
    const QList<TXMLNode*> definitions = Children(FReply, result, "Events");
    const int n = int(definitions.size());
    for (int i = 0; i < n; ++i) {
        // The events share the positions from 4 up to 9. With four events the second reports 4 +
        // Round(1.25) = 5 and the last 4 + Round(3.75) = 8. Without events the loop is not
        // entered, so there is no division by zero.
        Progress(4 + int(Round(5.0 * i / n)));
        BuildEvent(definitions[i], record);
    }
    Progress(9);
    // These flags are set after the last event, so an import that breaks off earlier does not mark
    // itself complete.
    WriteSettingBool(QStringLiteral("ImportCompleteMens"), true);
    WriteSettingBool(QStringLiteral("ImportCompleteWomens"), true);
    Progress(10);
}

void TTournamentSetup::StoreRegulations(TXMLNode* result)
{
    // The text arrives as UTF-8 wrapped in Base64. The abort option makes a foreign character fail
    // the decoding, where the default would skip it and decode the rest into something else. A
    // missing item decodes to an empty text and leaves the memo alone.
    const QByteArray encoded = FReply.GetItemAsString(result, QStringLiteral("Regulations")).toLatin1();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return;
    // Stateless decoding reports a character cut off at the end of the data as an error, instead
    // of holding it back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Naming the type QString makes the conversion happen here. The decoder's call operator
    // returns a lazy object, and with auto the error test below would run before anything had been
    // decoded.
    const QString text = utf8(*decoded);
    // A text that is no UTF-8 would be stored garbled: the regulations stay as they were.
    if (utf8.hasError() || text.isEmpty())
        return;
    TStringList lines;
    lines.SetText(text);
    WriteSettingMemo(QStringLiteral("Regulations"), lines);
}

void TTournamentSetup::StoreEntryDates(TXMLNode* result)
{
    const TDateTime entryStart = FReply.GetItemAsDateTime(result, QStringLiteral("EntryStartDate"));
    if (entryStart != 0)
        WriteDateAndTime(QStringLiteral("StartEntry"), QStringLiteral("StartEntryTime"), entryStart);
    TDateTime entryEnd = FReply.GetItemAsDateTime(result, QStringLiteral("EntryEndDate"));
    if (entryEnd == 0)
        return;
    // A closing day without an hour closes at its end.
    if (TimeOf(entryEnd) == 0)
        entryEnd = DateOf(entryEnd) + EncodeTime(23, 59, 0, 0);
    WriteDateAndTime(QStringLiteral("FinalEntry"), QStringLiteral("FinalEntryTime"), entryEnd);
    // The deadline is put together from its two settings and reads as 0 when unset. It is only
    // moved forward: entries closing on the 12th push a deadline of the 10th to the 12th, while a
    // deadline of the 15th stays.
    const TDateTime withdrawal =
        ReadSettingFloat(QStringLiteral("WithdrawalDate"), 0) + ReadSettingFloat(QStringLiteral("WithdrawalTime"), 0);
    if (entryEnd > withdrawal)
        WriteDateAndTime(QStringLiteral("WithdrawalDate"), QStringLiteral("WithdrawalTime"), entryEnd);
}

void TTournamentSetup::StoreOrganization(TXMLNode* result)
{
    TXMLNode* organization = FReply.GetGroup(result, QStringLiteral("Organization"));
    if (!organization)
        return;
    WriteSettingString(QStringLiteral("director"), FReply.GetItemAsString(organization, QStringLiteral("Contact")));
    QString phone = FReply.GetItemAsString(organization, QStringLiteral("Mobile"));
    if (phone.isEmpty())
        phone = FReply.GetItemAsString(organization, QStringLiteral("Phone"));
    // Written even when both numbers are empty. That removes an old number and lets
    // StoreCustomFields, which runs later, fill in the venue's.
    WriteSettingString(QStringLiteral("DirectorPhone"), phone);
    WriteSettingString(QStringLiteral("DirectorEmail"), FReply.GetItemAsString(organization, QStringLiteral("Email")));
    WriteSettingString(QStringLiteral("Referee"), FReply.GetItemAsString(organization, QStringLiteral("NameReferee")));
}

void TTournamentSetup::StoreCustomFields(TXMLNode* result)
{
    TXMLNode* fields = FReply.GetGroup(result, QStringLiteral("CustomFields"));
    if (!fields)
        return;
    const TDateTime open = FReply.GetItemAsDateTime(fields, QStringLiteral("entryopen"));
    if (open != 0)
        WriteDateAndTime(QStringLiteral("StartEntry"), QStringLiteral("StartEntryTime"), open);
    // Unlike the closing date in StoreEntryDates, this one is stored as given: a date without an
    // hour stays at midnight and the withdrawal deadline does not move along with it.
    const TDateTime close = FReply.GetItemAsDateTime(fields, QStringLiteral("entryclose"));
    if (close != 0)
        WriteDateAndTime(QStringLiteral("FinalEntry"), QStringLiteral("FinalEntryTime"), close);
    WriteSettingString(QStringLiteral("RefereeEmail"), FReply.GetItemAsString(fields, QStringLiteral("refereemail")));
    WriteSettingString(QStringLiteral("RefereePhone"), FReply.GetItemAsString(fields, QStringLiteral("refereephone")));
    if (ReadSettingString(QStringLiteral("DirectorPhone"), QString()).isEmpty())
        WriteSettingString(QStringLiteral("DirectorPhone"),
                           FReply.GetItemAsString(fields, QStringLiteral("venuephoneduring")));
    const TDateTime withdrawal = FReply.GetItemAsDateTime(fields, QStringLiteral("withdrawaldeadline"));
    if (withdrawal > 0)
        WriteDateAndTime(QStringLiteral("WithdrawalDate"), QStringLiteral("WithdrawalTime"), withdrawal);
}

void TTournamentSetup::StoreSettings(TXMLNode* result)
{
    const QString value = QStringLiteral("Value");
    for (TXMLNode* setting : Children(FReply, result, "Settings")) {
        // Settings are recognised by number and may come in any order; a number without a case is
        // ignored. A setting that the reply leaves out keeps its present value, since nothing is
        // cleared beforehand.
        switch (FReply.GetItemAsInteger(setting, QStringLiteral("ID"))) {
        case 1012: {
            int onlineEntry = 0;
            if (OnlineEntryOfSetupValue(FReply.GetItemAsInteger(setting, value), onlineEntry))
                WriteSettingInteger(QStringLiteral("OnlineEntry"), onlineEntry);
            break;
        }
        case 1022:
            // The service asks whether the referee is off line.
            WriteSettingBool(QStringLiteral("OnlineReferee"), !FReply.GetItemAsBoolean(setting, value));
            break;
        case 1511:
            WriteSettingInteger(QStringLiteral("MaxEntries"), FReply.GetItemAsInteger(setting, value));
            break;
        case 1512:
            WriteSettingInteger(QStringLiteral("MaxSinglesEntries"), FReply.GetItemAsInteger(setting, value));
            break;
        case 1513:
            WriteSettingInteger(QStringLiteral("MaxDoublesEntries"), FReply.GetItemAsInteger(setting, value));
            break;
        case 1514:
            WriteSettingInteger(QStringLiteral("MaxMixedEntries"), FReply.GetItemAsInteger(setting, value));
            break;
        case 14004: {
            const TDateTime deadline = FReply.GetItemAsDateTime(setting, value);
            if (deadline > 0)
                WriteDateAndTime(QStringLiteral("WithdrawalDate"), QStringLiteral("WithdrawalTime"), deadline);
            break;
        }
        case 15003:
            WriteSettingInteger(QStringLiteral("OnlinePaymentCurrency"), FReply.GetItemAsInteger(setting, value));
            break;
        case 15004:
            WriteSettingString(QStringLiteral("PaypalEmail"), FReply.GetItemAsString(setting, value));
            break;
        // Publication sends the one certificate under both numbers, so either brings it back.
        case 15005:
        case 15006:
            WriteSettingString(QStringLiteral("PaypalCertificate"), FReply.GetItemAsString(setting, value));
            break;
        // Taking over a payment method also sets the payment type to 1. The two are written
        // together here, so a reply without this setting changes neither.
        case 15007:
            WriteSettingInteger(QStringLiteral("OnlinePaymentMethod"), FReply.GetItemAsInteger(setting, value));
            WriteSettingInteger(QStringLiteral("OnlinePaymentType"), 1);
            break;
        case 15306:
            WriteSettingString(QStringLiteral("SettingStripeAccountName"), FReply.GetItemAsString(setting, value));
            break;
        case 15307:
            WriteSettingString(QStringLiteral("SettingStripeAccount"), FReply.GetItemAsString(setting, value));
            break;
        default:
            break;
        }
    }
}

// Makes or updates a location with its courts for each venue; the first venue also fills the
// tournament's own location settings. Locations that the definition does not mention are left in
// place. The custom fields serve as a fallback for items that a venue leaves out.
void TTournamentSetup::BuildVenues(TXMLNode* result)
{
    TTournament& t = T();
    TXMLNode* fields = FReply.GetGroup(result, QStringLiteral("CustomFields"));
    const auto text = [this](TXMLNode* node, const char* id) {
        return FReply.GetItemAsString(node, QLatin1String(id));
    };
    const QList<TXMLNode*> venues = Children(FReply, result, "Venues");
    for (int i = 0; i < venues.size(); ++i) {
        TXMLNode* venue = venues[i];
        const QString name = text(venue, "name");
        const QString countryCode = text(venue, "Country");
        TCountry* country = countryCode.isEmpty() ? nullptr : t.Countries->FindOrvaneCode(countryCode);
        if (i == 0) {
            WriteSettingString(QStringLiteral("Location"), name);
            // Pairs of a setting and the reply item it is copied from. An item the venue leaves
            // empty empties the setting too.
            const char* const same[][2] = {{"LocationWebsite", "Website"},   {"LocationPhone", "Phone"},
                                           {"LocationFax", "Fax"},           {"LocationEmail", "Email"},
                                           {"LocationAddress1", "Address1"}, {"LocationAddress2", "Address2"},
                                           {"LocationAddress3", "Address3"}, {"LocationPostalCode", "PostalCode"},
                                           {"LocationCity", "City"}};
            for (const auto& pair : same)
                WriteSettingString(QLatin1String(pair[0]), text(venue, pair[1]));
            // The fallback to the custom field serves this setting only; the location record below
            // takes the venue's own state, empty or not.
            QString state = text(venue, "State");
            if (state.isEmpty() && fields)
                state = text(fields, "tournamentstate");
            WriteSettingString(QStringLiteral("LocationState"), state);
            if (!countryCode.isEmpty())
                WriteSettingString(QStringLiteral("LocationCountry"), countryCode);
            if (country)
                WriteSettingString(QStringLiteral("HostNation"), country->FCode);
        }

        TLocation* location = t.Locations->ItemByName(name);
        // The first venue is the tournament's one location, however the file named it.
        if (!location && i == 0 && t.Locations->Count() == 1)
            location = t.Locations->GetItem(0);
        if (!location)
            location = t.Locations->Add();
        if (!name.isEmpty())
            location->FName = name;
        location->FAddress = text(venue, "Address1");
        location->FPostalCode = text(venue, "PostalCode");
        location->FCity = text(venue, "City");
        location->FState = text(venue, "State");
        location->FPhone = text(venue, "Phone");
        // Without a country code the location keeps its country. A code that finds no country
        // stores null, so the old one does not linger beside a new address.
        if (!countryCode.isEmpty())
            location->FCountry = country;
        location->Save();

        int surface = FReply.GetItemAsInteger(venue, QStringLiteral("CourtSurfaceTypeID"));
        if (surface == 0 && fields)
            surface = FReply.GetItemAsInteger(fields, QStringLiteral("venuecourtsurface"));
        // This loop reaches the courts the location already has; courts added further down get
        // their surface when they are made. A surface of 0 means the reply gave none and changes
        // nothing on existing courts.
        if (UseCourtSurfaces && surface > 0)
            for (TCourt* court : *location->FCourts) {
                court->FCourtSurface = surface;
                court->Save();
            }

        int courts = FReply.GetItemAsInteger(venue, QStringLiteral("NumCourts"));
        if (courts == 0 && fields)
            courts = FReply.GetItemAsInteger(fields, QStringLiteral("numberofcourts"));
        // With two courts present and four asked for, k of 1 and 2 are skipped and courts 3 and 4
        // are added. Asking for fewer courts than there are removes none.
        for (int k = 1; k <= courts; ++k) {
            // Courts the location has already stay, under their own names.
            if (location->FCourts->Count() >= k)
                continue;
            TCourt* court = t.Courts->Add();
            court->SetLocation(location);
            // From ten courts on, the names are padded to two digits, 01 to 12 for twelve courts,
            // so that sorting them as text keeps the numeric order.
            court->FName = courts < 10 ? QString::number(k) : QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (UseCourtSurfaces)
                court->FCourtSurface = surface;
            court->FSortOrder = location->FCourts->Count();
            court->Save();
        }
    }
}

void TTournamentSetup::BuildLeagues(TXMLNode* result)
{
    TTournament& t = T();
    // Because a known league is left alone, the contest time the organiser gave it is also what
    // BuildEvent copies to the events of that league.
    for (TXMLNode* type : Children(FReply, result, "LeagueTypes")) {
        const QString code = FReply.GetItemAsString(type, QStringLiteral("Code"));
        // A league the file has already keeps what the organiser made of it.
        if (t.Leagues->ItemByForeignID(code))
            continue;
        TLeague* league = t.Leagues->Add();
        league->FName = FReply.GetItemAsString(type, QStringLiteral("Name"));
        league->FForeignID = code;
        league->FGender = FReply.GetItemAsInteger(type, QStringLiteral("GenderID"));
        league->SetEventType(FReply.GetItemAsInteger(type, QStringLiteral("GameTypeID")));
        league->FMinAge = FReply.GetItemAsInteger(type, QStringLiteral("Min_Age"));
        league->FMaxAge = FReply.GetItemAsInteger(type, QStringLiteral("Max_Age"));
        league->FGrading = FReply.GetItemAsInteger(type, QStringLiteral("GradingID"));
        league->FFee = ReplyAmount(FReply, type, QStringLiteral("Fee"));
        league->FContestTime = FReply.GetItemAsInteger(type, QStringLiteral("ContestTime"));
        league->FDisplayOrder = t.Leagues->Count();
        league->InitGoldenScoreTime();
        league->Save();
    }
}

// --- events

TEvent* TTournamentSetup::FindDefinitionEvent(TXMLNode* definition) const
{
    TTournament& t = T();
    if (TEvent* event = t.Events->ItemByForeignID(FReply.GetItemAsString(definition, QStringLiteral("Code"))))
        return event;
    const auto item = [&](const char* id) { return FReply.GetItemAsInteger(definition, QLatin1String(id)); };
    const int gender = AdultGender(item("GenderID"));
    const int minAge = item("Min_Age");
    const int maxAge = item("Max_Age");
    TPlayerLevel* maxLevel = t.PlayerLevels->ItemByID(item("LevelID"));
    const int grading = item("GradingID");
    const int subGrading = item("SubGradingID");
    const int subGrading2 = item("SubGrading2ID");
    for (TEvent* event : *t.Events) {
        if (!event->FForeignID.isEmpty() || event->FParentEvent)
            continue;
        if (AdultGender(event->FGender) != gender || event->FEventType != item("GameTypeID") ||
            event->FMinAge != minAge)
            continue;
        // An open-ended senior event (up to 99) takes any upper age the service gives it.
        if (event->FMaxAge != maxAge && !(event->FMaxAge == 99 && event->FMinAge > 0))
            continue;
        if (event->FMaxLevel != maxLevel)
            continue;
        // A grading of 0 on the event fits whatever the definition has, but the reverse does not
        // hold: an event with grading 3 is refused by a definition with 0. Released events have
        // their gradings set to 0 and so pass this test.
        if ((event->FGrading != grading && event->FGrading != 0) ||
            (event->FSubGrading != subGrading && event->FSubGrading != 0) ||
            (event->FSubGrading2 != subGrading2 && event->FSubGrading2 != 0))
            continue;
        return event;
    }
    return nullptr;
}

// The steps depend on one another: the fields are filled and saved, then the stages are checked,
// then scoring formats go to the stages, and last the draw lines set the sizes from which
// BuildEventDraws works. An event found in the file has its name, ages and gradings overwritten by
// the definition.
void TTournamentSetup::BuildEvent(TXMLNode* definition, TTournamentInformation* record)
{
    TTournament& t = T();
    const int organization = t.FOrganization;
    const int edition = Edition();
    const auto item = [&](const char* id) { return FReply.GetItemAsInteger(definition, QLatin1String(id)); };
    const auto date = [&](const char* id) { return FReply.GetItemAsDateTime(definition, QLatin1String(id)); };
    const QString code = FReply.GetItemAsString(definition, QStringLiteral("Code"));

    TEvent* event = FindDefinitionEvent(definition);
    if (!event)
        event = t.Events->Add();
    event->FName = FReply.GetItemAsString(definition, QStringLiteral("Name"));
    event->FForeignID = code;
    event->FGender = item("GenderID");
    event->FEventType = item("GameTypeID");
    event->FMinAge = item("Min_Age");
    event->FMaxAge = item("Max_Age");
    event->FMinWeight = item("Min_Weight");
    event->FMaxWeight = item("Max_Weight");
    event->FMinLevel = t.PlayerLevels->ItemByID(item("Min_LevelID"));
    event->FMaxLevel = t.PlayerLevels->ItemByID(item("LevelID"));
    event->FParaClass = t.ParaClasses->ItemByID(item("ParaClassID"));
    event->FGrading = item("GradingID");
    event->FSubGrading = item("SubGradingID");
    event->FSubGrading2 = item("SubGrading2ID");

    // The definition's fee comes first. Without one, an event that has a fee keeps it; with event
    // mapping on, an event at zero takes the typed singles fee or, for other types, the doubles
    // fee. Text that is no amount counts as zero.
    const Currency fee = ReplyAmount(FReply, definition, QStringLiteral("Fee"));
    if (fee != Currency())
        event->FFee = fee;
    else if (UseEventMapping && event->FFee == Currency()) {
        Currency typed;
        if (!Currency::TryParse(event->FEventType == gtSingles ? SinglesFeeText : DoublesFeeText, typed))
            typed = Currency();
        event->FFee = typed;
    }

    const QString leagueCode = FReply.GetItemAsString(definition, QStringLiteral("LeagueTypeCode"));
    // An event without a league code keeps its league. A code that finds no league clears it, and
    // the contest time then stays as it was.
    if (!leagueCode.isEmpty()) {
        event->SetLeague(t.Leagues->ItemByForeignID(leagueCode));
        if (event->FLeague)
            event->FContestTime = event->FLeague->FContestTime;
    }

    // Overrides the gender just read: men up to 14 become boys, men up to 21 stay men. An upper
    // age of 0 lies outside the range and changes nothing.
    if (event->FMaxAge >= 1 && event->FMaxAge <= 19) {
        if (event->FGender == gdMen)
            event->FGender = gdBoys;
        else if (event->FGender == gdWomen)
            event->FGender = gdGirls;
    }

    // Clears qualifying sizes left by an earlier import before the draw lines are read.
    if (edition == kRegionalEdition) {
        if (event->FMaxAge == 12) {
            event->SetSeparateSeeding(false);
            event->FQualDrawSize = 0;
            event->FQualEndSize = 0;
        }
        if (event->IsDoubles()) {
            event->FQualDrawSize = 0;
            event->FQualEndSize = 0;
        }
    }

    event->FStartDate = date("StartDate");
    event->FEndDate = date("EndDate");
    event->FEntryStartDate = date("EntryStartDate");
    event->FEntryEndDate = date("EntryEndDate");
    event->FWithdrawalDate = date("WithdrawalDeadline");
    event->FLTAEntryRestrictions = item("LTAEntryRestrictions");
    if (record)
        event->SetTournamentInformation(record);

    // The choice rests on the organisation and, for one of them, on the grading stored above, so
    // it has to follow those fields. BuildDrawDefinition can still turn separate seeding on for an
    // event up to age 12 with qualifying.
    if (IsOneOf(organization, kSinglesSeedingOrganizations))
        event->SetSeparateSeeding(event->FEventType == gtSingles);
    else if (organization == kAlwaysSeparateSeeding)
        event->SetSeparateSeeding(true);
    else if (organization == kKNLTB)
        event->SetSeparateSeeding(event->FGrading == kSeparateSeedingGrading);
    else
        event->SetSeparateSeeding(false);

    event->Save();
    event->CheckStages();
    TTournamentLog& log = TheTournamentLog();
    log.Add(QStringLiteral("IMPORT Event"));
    log.Add(QStringLiteral("ID:") + QString::number(event->ID()));
    log.Add(QStringLiteral("Name:") + event->FName);
    log.Add(QStringLiteral("ForeignID:") + code);
    log.Add(QStringLiteral("Properties:") + event->PropertiesLog());
    SaveTournamentLog(kLogCategoryEvent, kLogActionImport, 0);

    // Formats go only to stages that exist by now, hence the place after CheckStages. In the
    // regional edition, doubles get this one in three stages and singles in qualifying alone.
    TScoringFormat* regionalFormat = t.ScoringFormats->ItemByID(kRegionalScoringFormatID);
    if (edition == kRegionalEdition) {
        if (event->IsDoubles())
            GiveScoringFormat(event, {stMainDraw, stQualifying, stConsolation}, regionalFormat);
        else
            GiveScoringFormat(event, {stQualifying}, regionalFormat);
    }
    if (organization == kKNLTB) {
        TScoringFormat* format = nullptr;
        // A sub-grading without a case leaves the format null, and GiveScoringFormat then changes
        // nothing.
        switch (event->FSubGrading) {
        case 110:
            format = t.ScoringFormats->ItemByType(1, 112, 112);
            break;
        case 111:
            format = t.ScoringFormats->ItemByType(1, 111, 111);
            break;
        case 112:
            format = t.ScoringFormats->ItemByType(3, 104, 103);
            break;
        default:
            break;
        }
        GiveScoringFormat(event, {stMainDraw, stQualifying, stConsolation}, format);
    }
    if (edition == kRegionalEdition) {
        // The grading is taken from the definition and filed per age group: an upper age of 14
        // writes "Category14". A grading above 90 blocks event editing, and a later event with a
        // lower grading does not lift that.
        const int grading = item("GradingID");
        if (event->FMaxAge == 12 || event->FMaxAge == 14 || event->FMaxAge == 16)
            WriteSettingInteger(QStringLiteral("Category%1").arg(event->FMaxAge), grading);
        if (grading > 90)
            WriteSettingBool(QStringLiteral("BlockEventEdit"), true);
    }

    TXMLNode* draws = FReply.GetGroup(definition, QStringLiteral("Draws"));
    // Without a Draws group the event keeps the sizes it has and no draws are built. A group that
    // is present but empty does go on to BuildEventDraws.
    if (!draws)
        return;
    for (TXMLNode* draw : Children(FReply, definition, "Draws"))
        BuildDrawDefinition(event, draw);
    // QualifyingEndSize gives 4 or 8 even for a qualifying size of 0, and an end size makes no
    // sense without a qualifying draw.
    if (event->FQualDrawSize == 0)
        event->FQualEndSize = 0;
    event->CheckQVFDrawSize();
    event->Save();
    // For the KNLTB, draws come from AddDefinitionDraw, and then only for one grading; building
    // from the settings as well would give such an event its draws twice.
    if (organization != kOwnDrawsOrganization && organization != kKNLTB) {
        BuildEventDraws(event);
        event->FStages->CheckDisplayOrder();
    }
}

void TTournamentSetup::BuildDrawDefinition(TEvent* event, TXMLNode* draw)
{
    TTournament& t = T();
    const int edition = Edition();
    const auto item = [&](const char* id) { return FReply.GetItemAsInteger(draw, QLatin1String(id)); };
    const int stageType = item("StageTypeID");
    const int drawTypeID = item("DrawTypeID");
    const int drawSize = item("DrawSize");

    switch (stageType) {
    // A stage is added only when the event lacks it, so reading the same definition again adds no
    // second one. In tennis the lucky losers go directly behind a newly added qualifying stage.
    case stQualifying:
        if (!StageOfType(event, stQualifying)) {
            TStage* qualifying = event->AddStageType(stQualifying);
            if (t.FSport == spTennis && !StageOfType(event, stLuckyLosers))
                event->InsertStageTypeAfter(stLuckyLosers, qualifying);
        }
        break;
    case stPreQualifying:
        if (!StageOfType(event, stPreQualifying))
            event->AddStageType(stPreQualifying);
        break;
    case stConsolation:
        // The consolation stage goes straight after the main draw instead of at the end of the
        // list.
        if (!StageOfType(event, stConsolation))
            event->InsertStageTypeAfter(stConsolation, StageOfType(event, stMainDraw));
        break;
    default:
        break;
    }

    // A Monrad plays every place out: it has no consolation of its own.
    const int consolationTypeID = drawTypeID == 2 ? 0 : item("ConsolationTypeID");

    if (stageType == stMainDraw) {
        event->FMainDrawSize = drawSize;
        event->FMainDrawComposition = drawTypeID;
    } else if (stageType == stQualifying) {
        event->FQualDrawSize = drawSize;
        // Uses the main draw size known at this moment, from an earlier draw line or from the
        // event itself, so the main draw line has to come before the qualifying line to count
        // here.
        event->FQualEndSize = QualifyingEndSize(drawSize, event->FMainDrawSize);
        if (edition == kRegionalEdition) {
            event->FQualComposition = drawTypeID;
            if (drawTypeID != 0)
                event->FQualEndSize = 0;
        }
    }

    // Has to come before the regional rule below, which drops the qualifying sizes of events
    // without separate seeding. Turning it on first lets singles up to age 12 keep their
    // qualifying.
    if (event->FMaxAge == 12 && event->FQualDrawSize > 0) {
        event->SetSeparateSeeding(true);
        event->Save();
    }

    // Repeated for each draw line, because a qualifying line has just set these sizes again.
    if (edition == kRegionalEdition) {
        if (!event->FSeparateSeeding || event->IsDoubles()) {
            event->FQualDrawSize = 0;
            event->FQualEndSize = 0;
        }
        // The qualifying stage may have been added a moment ago, after BuildEvent gave out its
        // formats, so it gets its format here.
        if (event->FMaxAge == 12 && drawTypeID == 1)
            GiveScoringFormat(event, {stQualifying}, t.ScoringFormats->ItemByID(kRegionalScoringFormatID));
    }
    // Derived from the main draw and not from the line's own size: a main draw of 32 gives a
    // consolation of 16.
    if (consolationTypeID > 0)
        event->FConsolationSize = ConsolationSizeOfMainDraw(event->FMainDrawSize);

    if (t.FOrganization == kKNLTB && event->FGrading == kDefinitionDrawsGrading)
        AddDefinitionDraw(event, FReply.GetItemAsString(draw, QStringLiteral("Name")), StageOfType(event, stageType),
                          consolationTypeID, item("DrawEndSize"), drawSize, drawTypeID);
}

void TTournamentSetup::AddDefinitionDraw(TEvent* event, const QString& drawName, TStage* stage, int consolationTypeID,
                                         int drawEndSize, int drawSize, int drawTypeID)
{
    const TDrawType drawType = DefinitionDrawType(drawTypeID);
    // Compared with what the draw stores, so that a full feed-in definition finds its draw again.
    const int consolation = DefinitionConsolation(consolationTypeID);
    // A draw equal in type, size, consolation, name and stage is taken as already made, so a
    // repeated download does not double it. A draw the organiser has renamed no longer matches,
    // and another is made beside it.
    for (const TDraw* existing : *event->FDraws)
        if (existing->FDrawType == drawType && existing->FDrawSize == drawSize &&
            existing->FConsolation == consolation && existing->FName == drawName && existing->FStage == stage)
            return;
    TDraw* draw = T().Draws->Add();
    draw->SetEvent(event);
    draw->FDrawType = drawType;
    draw->FDrawSize = drawSize;
    // Only a qualifying draw stores an end size; a definition that gives 0 gets 4.
    if (drawType == dtQualifying)
        draw->FDrawEndSize = drawEndSize == 0 ? 4 : drawEndSize;
    draw->FPlayOffSize = 0;
    draw->SetStage(stage);
    draw->FConsolation = consolation;
    draw->FName = drawName;
    draw->Save();
    // No progress callback is active while the draw is made, and none is put back afterwards. The
    // draw is then created and loaded before its consolation is added, and loaded once more after
    // that.
    DM->SetOnDrawProgressUpdate(nullptr);
    DM->CreateDraw(draw);
    DM->LoadDraw(draw);
    if (consolation != ctNone) {
        DM->AddConsolation(draw);
        DM->LoadDraw(draw);
    }
}

// Adds the missing days from start to end, both included, and leaves existing days with their
// availability as they are. From the 10th to the 12th with the 11th present, the 10th and 12th are
// added. Days outside the range are not removed, and a date of 0 on either side adds nothing.
void TTournamentSetup::AddTournamentDays(TDateTime endDate, TDateTime startDate)
{
    if (endDate == 0 || startDate == 0 || !::Tournament)
        return;
    TTournamentDays& days = *T().TournamentDays;
    // Both ends are cut to whole days; otherwise a start at 18:00 and an end at 09:00 would lose
    // the last day.
    for (TDateTime day = DateOf(startDate); day <= DateOf(endDate); day += 1) {
        if (days.ItemByDate(day))
            continue;
        TTournamentDay* added = days.Add();
        added->FDate = day;
        added->FAllowAvailability = DayAllowsAvailability;
        added->Save();
    }
    // New days can lie before or between those already there, so the list is put in order once at
    // the end.
    days.Sort();
}
