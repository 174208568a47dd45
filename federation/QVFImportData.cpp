/*
 * Turns a federation tournament package into the plain TQVF structures, from either the service's
 * contract or the nodes of the e-mailed XML, so that the entry import works on one shape. The
 * service route goes through ReadQVFPackage, which builds tournaments and players together. On the
 * file route the caller reads each player and the tournament node separately and puts the package
 * together itself. Both routes share templates for ranking lists and officials, while field names,
 * dates, decimals and prize money follow the rules of their own source. No state is kept between
 * calls, and a missing or unreadable date becomes 0.
 */
#include "federation/QVFImportData.h"

#include "federation/FederationContracts.h"
#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// File-local names go in a named namespace: the unity build joins this file with the other sources of the
// library, whose anonymous namespaces would be the same one.
namespace qvf_import_data {

int ContractInt(const TContract& c, const char* name)
{
    return int(c.Int(name));
}

// Gives 0 both when the contract has no such date and when QVFServiceDate cannot read its text.
// The entry import relies on that 0: it sets a new player's date of birth only when the value
// differs from 0.
TDateTime ContractDate(const TContract& c, const char* name)
{
    const std::optional<TXSDateTime> value = c.DateTime(name);
    return value ? QVFServiceDate(value->Text) : 0;
}

// A ranking list and an official carry the same names in the service's reply and in the e-mailed file: one
// reader of each, over the fields of either source.
template <class Fields> TQVFRankingList ReadRankingList(const Fields& f)
{
    TQVFRankingList list;
    // Fields is resolved at compile time: a source needs Int and Date members taking a field name
    // for this reader, and Text for the officials. A name added here is asked of both sources, so
    // it must be spelled the same in both.
    list.TennisBodyId = f.Int("TennisBodyId");
    list.PlayerTypeId = f.Int("PlayerTypeId");
    list.AgeCategoryId = f.Int("AgeCategoryId");
    list.RankCategoryId = f.Int("RankCategoryId");
    list.TennisCategoryId = f.Int("TennisCategoryId");
    list.RankDate = f.Date("RankDate");
    return list;
}

template <class Fields> TQVFOfficial ReadOfficial(const Fields& f)
{
    TQVFOfficial official;
    // Marks that the source had a contract or node for the official, even if all its texts are
    // empty. ServiceOfficial and FileOfficial return a default-constructed official when there is
    // none, without coming through here.
    official.Present = true;
    official.GivenName = f.Text("GivenName");
    official.FamilyName = f.Text("FamilyName");
    official.OnsiteTelephoneNumber = f.Text("OnsiteTelephoneNumber");
    official.EmailAddress = f.Text("EmailAddress");
    return official;
}

// Gives the shared readers the contract's fields under the member names they call. It holds a
// reference and no copy, so it may live no longer than the contract; here it is only a temporary
// within one call.
struct TServiceFields {
    const TContract& C;
    int Int(const char* name) const { return ContractInt(C, name); }
    QString Text(const char* name) const { return C.String(name); }
    TDateTime Date(const char* name) const { return ContractDate(C, name); }
};

TQVFRankingList ServiceRankingList(const TContract& c)
{
    return ReadRankingList(TServiceFields{c});
}

TQVFOfficial ServiceOfficial(const TContract* c)
{
    return c ? ReadOfficial(TServiceFields{*c}) : TQVFOfficial();
}

// Copies the contract level by level: each nested record is built fresh inside its loop and moved
// into its parent once complete, so no value of one item carries over into the next and lists keep
// the order of the service.
TQVFTournament ServiceTournament(const TContract& c)
{
    TQVFTournament t;
    t.StartDate = ContractDate(c, "StartDate");
    t.EndDate = ContractDate(c, "EndDate");
    t.TournamentCategoryId = ContractInt(c, "TournamentCategoryId");
    t.TournamentEntryCategoryId = ContractInt(c, "TournamentEntryCategoryId");
    t.TennisCategoryId = ContractInt(c, "TennisCategoryId");
    t.CalendarYear = ContractInt(c, "CalendarYear");
    t.RegionId = ContractInt(c, "RegionId");
    t.PrizeMoneyCurrencyTypeId = ContractInt(c, "PrizeMoneyCurrencyTypeId");
    const std::optional<TXSDecimal> prizeMoney = c.Decimal("PrizeMoney");
    // An absent amount gives 0. A present one is rounded, whereas the file's amount is cut at the
    // point: 1000.75 becomes 1001 here and 1000 from the file.
    t.PrizeMoney = prizeMoney ? QVFServicePrizeMoney(prizeMoney->Text) : 0;
    t.HospitalityPaidFlag = c.Boolean("HospitalityPaidFlag");
    t.Location = c.String("Location");
    t.CountryCode = c.String("CountryCode");
    t.ProviderTournamentId = c.String("ProviderTournamentId");
    t.MediaName = c.String("MediaName");

    // Every detail of the service is taken, each with its own draw sheets, unlike the file's
    // reader, which stops after the first.
    for (const auto& detail : c.Items("TournamentDetails")) {
        TQVFTournamentDetail d;
        d.StartDate = ContractDate(*detail, "StartDate");
        d.EndDate = ContractDate(*detail, "EndDate");
        for (const auto& sheet : detail->Items("Drawsheets")) {
            TQVFDrawSheet s;
            s.AgeCategoryId = ContractInt(*sheet, "AgeCategoryId");
            s.ClassificationId = ContractInt(*sheet, "ClassificationId");
            s.DrawsizeFrom = ContractInt(*sheet, "DrawsizeFrom");
            s.DrawsizeTo = ContractInt(*sheet, "DrawsizeTo");
            s.MatchScoringFormatId = ContractInt(*sheet, "MatchScoringFormatId");
            s.MatchTypeId = ContractInt(*sheet, "MatchTypeId");
            s.PlayerTypeId = ContractInt(*sheet, "PlayerTypeId");
            s.StructureId = ContractInt(*sheet, "StructureId");
            s.WheelchairDrawTypeId = ContractInt(*sheet, "WheelchairDrawTypeId");
            s.StartDate = ContractDate(*sheet, "StartDate");
            s.EndDate = ContractDate(*sheet, "EndDate");
            d.DrawSheets.push_back(s);
        }
        t.Details.push_back(std::move(d));
    }

    for (const auto& rule : c.Items("TournamentRankingProcessingRules")) {
        TQVFRankingRule r;
        r.MatchTypeId = ContractInt(*rule, "MatchTypeId");
        for (const auto& list : rule->Items("EntryRankings"))
            r.EntryRankings.push_back(ServiceRankingList(*list));
        for (const auto& list : rule->Items("SeedingRankings"))
            r.SeedingRankings.push_back(ServiceRankingList(*list));
        t.RankingRules.push_back(std::move(r));
    }

    // Without this contract neither official is assigned and both keep their default state; with
    // it, either one may still be missing on its own, which ServiceOfficial handles.
    if (const TContract* supplementary = c.Contract("TournamentSupplementary")) {
        t.Director = ServiceOfficial(supplementary->Contract("TournamentDirector"));
        t.Referee = ServiceOfficial(supplementary->Contract("TournamentReferee"));
    }

    for (const auto& list : c.Items("TournamentEntryLists")) {
        TQVFEntryList l;
        l.MatchTypeId = ContractInt(*list, "MatchTypeId");
        l.PlayerTypeId = ContractInt(*list, "PlayerTypeId");
        l.AgeCategoryId = ContractInt(*list, "AgeCategoryId");
        l.WheelchairDrawTypeId = ContractInt(*list, "WheelchairDrawTypeId");
        l.Entries.reserve(list->Items("Entries").size());
        // The order of the entries carries meaning. The import counts acceptance positions while
        // walking the list and starts again at 1 whenever the section changes: three ordinary
        // entries of sections 1, 1, 2 get the positions 1, 2, 1. Sorting or regrouping here would
        // change them.
        for (const auto& entry : list->Items("Entries")) {
            TQVFEntry e;
            e.Position = ContractInt(*entry, "Position");
            e.SectionId = ContractInt(*entry, "SectionId");
            e.SpecialCategoryId = ContractInt(*entry, "SpecialCategoryId");
            e.StatusId = ContractInt(*entry, "StatusId");
            // The order of the players matters too: the import makes the first one player 1 of the
            // pair and takes the protected ranking from the last one.
            for (const auto& player : entry->Items("Players")) {
                TQVFEntryPlayer p;
                p.PlayerId = player->String("PlayerId");
                p.NationalRank = ContractInt(*player, "NationalRank");
                p.NationalRankCountryCode = player->String("NationalRankCountryCode");
                p.ProtectedRank = ContractInt(*player, "ProtectedRank");
                p.ProtectedRankUsedFlag = player->Boolean("ProtectedRankUsedFlag");
                p.WithdrawalDate = ContractDate(*player, "WithdrawalDate");
                // The import checks this code for the first two players. An online withdrawal code
                // brings the entry in even if its section or status would leave it out, and
                // WithdrawalDate then becomes the date of the offence.
                p.WithdrawalReasonCode = player->String("WithdrawalReasonCode");
                // The flag keeps a missing rating apart from a rating of 0: the import writes
                // singles points for a new player only when it is set, so without a rating nothing
                // is written.
                if (const std::optional<TXSDecimal> rating = player->Decimal("WorldRating")) {
                    p.HasWorldRating = true;
                    p.WorldRating = TextToFloat(rating->Text);
                }
                e.Players.push_back(std::move(p));
            }
            l.Entries.push_back(std::move(e));
        }
        t.EntryLists.push_back(std::move(l));
    }
    return t;
}

// --- the e-mailed file

// The children of the named child, in order; none when it is missing.
const TXMLNodes* ChildNodes(const TXMLNode* parent, const char* name)
{
    // A null parent is accepted, so a missing level simply yields null. Callers test the result
    // before looping. The pointer leads into the XML document and is valid only while that
    // document lives.
    const TXMLNode* node = parent ? parent->FindNode(QLatin1String(name)) : nullptr;
    return node ? &node->Nodes() : nullptr;
}

// Unlike ChildNodes, this and FileString use the parent without a test, so callers must pass a
// real node.
int FileInt(const TXMLNode* parent, const char* name)
{
    return parent->NodeAsInteger(QLatin1String(name));
}

QString FileString(const TXMLNode* parent, const char* name)
{
    return parent->NodeAsString(QLatin1String(name));
}

TDateTime FileDate(const TXMLNode* parent, const char* name)
{
    return QVFFileDate(parent, QLatin1String(name));
}

// The file's counterpart of TServiceFields. It only borrows the node, which must not be null;
// FileOfficial tests for that before making one.
struct TFileFields {
    const TXMLNode* Node;
    int Int(const char* name) const { return FileInt(Node, name); }
    QString Text(const char* name) const { return FileString(Node, name); }
    TDateTime Date(const char* name) const { return FileDate(Node, name); }
};

TQVFRankingList FileRankingList(const TXMLNode* node)
{
    return ReadRankingList(TFileFields{node});
}

TQVFOfficial FileOfficial(const TXMLNode* node)
{
    return node ? ReadOfficial(TFileFields{node}) : TQVFOfficial();
}

// The file's decimals are written with a decimal point whatever the sender's language.
double FileDecimal(const TXMLNode* parent, const char* name)
{
    // The C locale keeps the result independent of the computer's regional settings: "12.5" reads
    // as 12.5 everywhere. Empty or unreadable text leaves ok false and gives 0.
    bool ok = false;
    const double value = QLocale::c().toDouble(FileString(parent, name).trimmed(), &ok);
    return ok ? value : 0;
}

} // namespace qvf_import_data

using namespace qvf_import_data;

TDateTime QVFServiceDate(const QString& text)
{
    QDateTime value = TXSDateTime{text}.AsDateTime();
    if (!value.isValid())
        return 0;
    // A date written without a zone is the federation's UTC.
    if (value.timeSpec() == Qt::LocalTime)
        value.setTimeZone(QTimeZone::utc());
    // The zone has to be set before this conversion. setTimeZone keeps the clock reading, while
    // toUTC on a local time would shift it: midnight on a computer two hours ahead of UTC would
    // become 22:00 of the day before. A value with an offset of its own is converted by that
    // offset and may change its day.
    return QDateTimeToDateTime(value.toUTC());
}

int QVFServicePrizeMoney(const QString& decimal)
{
    return int(Round(TextToFloat(decimal)));
}

int QVFFilePrizeMoney(const QString& text)
{
    // Only the part before the first point counts, so "12500.75" gives 12500. Text that is no
    // whole number after the cut, such as an empty one or ".50", gives 0.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return StrToIntDef(point < 0 ? text : text.left(point), 0);
}

TDateTime QVFFileDate(const TXMLNode* parent, const QString& name)
{
    const TXMLNode* node = parent ? parent->FindNode(name) : nullptr;
    if (!node)
        return 0;
    const QString text = node->Text();
    // The parts are read at fixed places, as in "2024-05-06T10:30:00": characters 0 to 3, 5 to 6
    // and 8 to 9. The time and any zone are ignored, so the day stays as written, with no
    // conversion to UTC as for the service. Text that is too short leaves a part at 0.
    const int year = StrToIntDef(text.mid(0, 4), 0);
    const int month = StrToIntDef(text.mid(5, 2), 0);
    const int day = StrToIntDef(text.mid(8, 2), 0);
    // The calendar check stops dates whose parts are numbers but which do not exist, such as
    // 2023-02-30, before they reach EncodeDate; they count as no date.
    if (year <= 0 || month <= 0 || day <= 0 || !QDate::isValid(year, month, day))
        return 0;
    return EncodeDate(year, month, day);
}

// Entries refer to players only by id, and nothing is joined here. The import matches each
// PlayerId to a ProviderPlayerId, takes the first description when an id occurs twice, and skips
// an entry whose first player has none.
TQVFPackage ReadQVFPackage(const TContract& package)
{
    TQVFPackage result;
    for (const auto& tournament : package.Items("Tournaments"))
        result.Tournaments.push_back(ServiceTournament(*tournament));
    const auto& players = package.Items("Players");
    result.Players.reserve(players.size());
    for (const auto& player : players) {
        TQVFPackagePlayer p;
        p.ProviderPlayerId = player->String("ProviderPlayerId");
        p.FamilyName = player->String("FamilyName");
        p.GivenName = player->String("GivenName");
        p.GenderId = ContractInt(*player, "GenderId");
        p.BirthDate = ContractDate(*player, "BirthDate");
        p.NationalityCountryCode = player->String("NationalityCountryCode");
        result.Players.push_back(std::move(p));
    }
    return result;
}

// The node must not be null. Missing lists are left empty, so a tournament with gaps is still
// returned; the caller checks beforehand that the entry lists are there.
TQVFTournament ReadQVFFileTournament(const TXMLNode* node)
{
    TQVFTournament t;
    t.StartDate = FileDate(node, "StartDate");
    t.EndDate = FileDate(node, "EndDate");
    t.TournamentCategoryId = FileInt(node, "TournamentCategoryId");
    t.TournamentEntryCategoryId = FileInt(node, "TournamentEntryCategoryId");
    t.TennisCategoryId = FileInt(node, "TennisCategoryId");
    t.CalendarYear = FileInt(node, "CalendarYear");
    t.RegionId = FileInt(node, "RegionId");
    // Some names are spelled differently in the two sources: this one and SectionID end in a
    // capital D in the file, and DrawSheets has a capital S that the service's name lacks. Each
    // reader has to keep the spelling of its own source.
    t.PrizeMoneyCurrencyTypeId = FileInt(node, "PrizeMoneyCurrencyTypeID");
    t.PrizeMoney = QVFFilePrizeMoney(FileString(node, "PrizeMoney"));
    t.HospitalityPaidFlag = node->NodeAsBoolean(QStringLiteral("HospitalityPaidFlag"));
    t.Location = FileString(node, "Location");
    t.CountryCode = FileString(node, "CountryCode");
    t.ProviderTournamentId = FileString(node, "ProviderTournamentId");
    t.MediaName = FileString(node, "MediaName");

    // The file carries the first detail only.
    if (const TXMLNodes* details = ChildNodes(node, "TournamentDetails")) {
        // The count is tested before the first item is fetched, so an empty node adds no detail.
        if (const TXMLNode* detail = details->Count() > 0 ? details->Items(0) : nullptr) {
            TQVFTournamentDetail d;
            d.StartDate = FileDate(detail, "StartDate");
            d.EndDate = FileDate(detail, "EndDate");
            if (const TXMLNodes* sheets = ChildNodes(detail, "DrawSheets"))
                for (const TXMLNode* sheet : *sheets) {
                    TQVFDrawSheet s;
                    s.AgeCategoryId = FileInt(sheet, "AgeCategoryId");
                    s.ClassificationId = FileInt(sheet, "ClassificationId");
                    s.DrawsizeFrom = FileInt(sheet, "DrawsizeFrom");
                    s.DrawsizeTo = FileInt(sheet, "DrawsizeTo");
                    s.MatchScoringFormatId = FileInt(sheet, "MatchScoringFormatId");
                    s.MatchTypeId = FileInt(sheet, "MatchTypeId");
                    s.PlayerTypeId = FileInt(sheet, "PlayerTypeId");
                    s.StructureId = FileInt(sheet, "StructureId");
                    s.WheelchairDrawTypeId = FileInt(sheet, "WheelchairDrawTypeId");
                    s.StartDate = FileDate(sheet, "StartDate");
                    s.EndDate = FileDate(sheet, "EndDate");
                    d.DrawSheets.push_back(s);
                }
            t.Details.push_back(std::move(d));
        }
    }

    if (const TXMLNodes* rules = ChildNodes(node, "TournamentRankingProcessingRules"))
        for (const TXMLNode* rule : *rules) {
            TQVFRankingRule r;
            r.MatchTypeId = FileInt(rule, "MatchTypeId");
            if (const TXMLNodes* lists = ChildNodes(rule, "EntryRankings"))
                for (const TXMLNode* list : *lists)
                    r.EntryRankings.push_back(FileRankingList(list));
            if (const TXMLNodes* lists = ChildNodes(rule, "SeedingRankings"))
                for (const TXMLNode* list : *lists)
                    r.SeedingRankings.push_back(FileRankingList(list));
            t.RankingRules.push_back(std::move(r));
        }

    if (const TXMLNode* supplementary = node->FindNode(QStringLiteral("TournamentSupplementary"))) {
        t.Director = FileOfficial(supplementary->FindNode(QStringLiteral("TournamentDirector")));
        t.Referee = FileOfficial(supplementary->FindNode(QStringLiteral("TournamentReferee")));
    }

    if (const TXMLNodes* lists = ChildNodes(node, "TournamentEntryLists"))
        for (const TXMLNode* list : *lists) {
            TQVFEntryList l;
            l.MatchTypeId = FileInt(list, "MatchTypeId");
            l.PlayerTypeId = FileInt(list, "PlayerTypeId");
            l.AgeCategoryId = FileInt(list, "AgeCategoryId");
            l.WheelchairDrawTypeId = FileInt(list, "WheelchairDrawTypeId");
            if (const TXMLNodes* entries = ChildNodes(list, "Entries"))
                for (const TXMLNode* entry : *entries) {
                    TQVFEntry e;
                    e.Position = FileInt(entry, "Position");
                    e.SectionId = FileInt(entry, "SectionID");
                    e.SpecialCategoryId = FileInt(entry, "SpecialCategoryId");
                    e.StatusId = FileInt(entry, "StatusId");
                    // An entry without players is still added, with an empty player list; the
                    // import then finds no first player and passes over it.
                    if (const TXMLNodes* players = ChildNodes(entry, "Players"))
                        for (const TXMLNode* player : *players) {
                            TQVFEntryPlayer p;
                            p.PlayerId = FileString(player, "PlayerId");
                            p.NationalRank = FileInt(player, "NationalRank");
                            p.NationalRankCountryCode = FileString(player, "NationalRankCountryCode");
                            p.ProtectedRank = FileInt(player, "ProtectedRank");
                            p.ProtectedRankUsedFlag = player->NodeAsBoolean(QStringLiteral("ProtectedRankUsedFlag"));
                            p.WithdrawalDate = FileDate(player, "WithdrawalDate");
                            p.WithdrawalReasonCode = FileString(player, "WithdrawalReasonCode");
                            // The file's new players always get a rating value, 0 when it names none.
                            p.HasWorldRating = true;
                            p.WorldRating = FileDecimal(player, "WorldRating");
                            e.Players.push_back(std::move(p));
                        }
                    l.Entries.push_back(std::move(e));
                }
            t.EntryLists.push_back(std::move(l));
        }
    return t;
}

// Fills the same structure as the player loop of ReadQVFPackage, one node at a time, so a field
// added to one should be considered in the other. The birth date is taken as written in the file,
// and is 0 when missing or invalid.
TQVFPackagePlayer ReadQVFFilePlayer(const TXMLNode* node)
{
    TQVFPackagePlayer p;
    p.ProviderPlayerId = FileString(node, "ProviderPlayerId");
    p.FamilyName = FileString(node, "FamilyName");
    p.GivenName = FileString(node, "GivenName");
    p.GenderId = FileInt(node, "GenderId");
    p.BirthDate = FileDate(node, "BirthDate");
    p.NationalityCountryCode = FileString(node, "NationalityCountryCode");
    return p;
}
