/*
 * Finds players in the player database for a picker list and judges whether a player may be
 * entered. A search keeps just the ids of the matching players; a full record is fetched by id
 * when its list position is asked for and is then cached until the next search. A second way in
 * reads one record directly by member ID, without touching that cache. Both ways fill the record
 * through the same column reader, and the status function then works on the filled record alone,
 * apart from the tournament IDs it takes from the global Tournament.
 */
#include "players/InsertPlayerMasterList.h"

#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"

namespace {
// LIKE patterns take the text literally: its own wildcards and the escape character are escaped.
QString LikeLiteral(const QString& text)
{
    // The backslash has to be doubled first. Done last, it would also double the backslashes just
    // put before % and _, and those would act as wildcards again. For example, a_b% becomes
    // a\_b\%.
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("\\%"));
    out.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return out;
}

// Formats for display with two decimals, so 12.5 gives 12.50; the comparisons in MasterListStatus
// use the Currency values themselves.
QString Amount(Currency value)
{
    return QString::number(value.ToDouble(), 'f', 2);
}
} // namespace

// The query must already stand on a record. Columns are found by name, so their order in the table
// doesn't matter, but the select has to deliver each of them, which is why both callers use select
// *.
void ReadMasterListRow(TDBQuery& q, TMasterListRow& r)
{
    auto text = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    auto integer = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
    auto boolean = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsBoolean(); };
    auto money = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsCurrency(); };
    r.ID = integer("id");
    r.MemberID = text("memberid");
    r.PlayerID = text("playerid");
    r.Name = text("name");
    r.FirstName = text("firstname");
    r.MiddleName = text("middlename");
    r.Country = text("country");
    r.RankingCountry = text("rankingcountry");
    r.Concurrency = text("concurrency");
    r.Phone = text("phonehome");
    r.Mobile = text("mobile");
    r.Gender = integer("gender");
    // A null date of birth becomes 0, the same value an unfilled row has.
    r.DOB = q.FieldByName(QLatin1String("dob")).IsNull() ? TDateTime(0) : q.FieldByName(QLatin1String("dob")).AsDateTime();
    r.NationalRanking = integer("nationalranking");
    r.Ranking1 = integer("ranking1");
    r.Ranking2 = integer("ranking2");
    r.ProRanking1 = integer("proranking1");
    r.ProRanking2 = integer("proranking2");
    r.QVF18Ranking = integer("qvf18ranking");
    r.VDR14SeedRanking = integer("vdr14seedranking");
    r.VDR16SeedRanking = integer("vdr16seedranking");
    r.HasOLAccount = boolean("hasolaccount");
    r.QuadPlayer = boolean("quadplayer");
    r.MembershipCompleted = boolean("membershipcompleted");
    r.QVFIDObtained = boolean("qvfidobtained");
    r.Suspended = boolean("suspended");
    r.MaxTournaments = boolean("maxtournaments");
    r.Sanctioned = boolean("sanctioned");
    r.AgeFlag = boolean("ageflag");
    r.CurrentYearPF = money("currentyearpf");
    r.OnsiteIOSFee = money("onsiteiosfee");
    r.HistoricFines = money("historicfines");
    r.USD500Fines = money("usd500fines");
    r.CurrentYearFines = money("currentyearfines");
    r.TotalAmountDue = money("totalamountdue");
    r.MinimumPayment = money("minimumpayment");
    r.WCSinglesMain = integer("wcsinglesmain");
    r.WCSinglesQual = integer("wcsinglesqual");
    r.WCDoublesMain = integer("wcdoublesmain");
    r.WCDoublesQual = integer("wcdoublesqual");
    r.WCUsageAllowanceSingles = integer("wcusageallowancesingles");
    r.WCUsageAllowanceDoubles = integer("wcusageallowancedoubles");
}

void TMasterListSearch::Refill(const QString& search, int gender, bool quad)
{
    // Both containers are emptied before the connection test, so a search without a connection
    // gives an empty list instead of the old one. Dropping the cached rows also makes changed
    // records be read afresh.
    FIDs.clear();
    FRows.clear();
    if (!FConnection || !FConnection->Connected())
        return;
    const QString text = search.trimmed();
    // The condition 1=1 is always true and lets each optional filter be appended with AND,
    // whichever of them are present.
    QString sql = QStringLiteral("select id from players Where 1=1 ");
    if (!text.isEmpty())
        sql += QStringLiteral("AND (name like :start escape '\\' OR memberid like :inside escape '\\') ");
    if (gender != 0)
        sql += QStringLiteral("AND gender = :gender ");
    if (quad)
        sql += QStringLiteral("AND quadplayer = 1 ");
    sql += QStringLiteral("order by name,firstname,middlename");
    TDBQuery q(FConnection);
    q.SetSQL(sql);
    // Parameters are bound under the same tests that added their conditions above; the two sets of
    // tests must be changed together. The text smi is bound as smi% for the name and %smi% for the
    // member ID.
    if (!text.isEmpty()) {
        q.Parameters().ParamByName(QStringLiteral("start")).SetAsString(LikeLiteral(text) + QLatin1Char('%'));
        q.Parameters().ParamByName(QStringLiteral("inside")).SetAsString(QLatin1Char('%') + LikeLiteral(text) +
                                                                         QLatin1Char('%'));
    }
    if (gender != 0)
        q.Parameters().ParamByName(QStringLiteral("gender")).SetAsInteger(gender);
    q.Open();
    FIDs.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next())
        FIDs.push_back(q.Fields(0).AsInteger());
}

const TMasterListRow& TMasterListSearch::Row(int index)
{
    static const TMasterListRow none;
    // Positions outside the list get a shared empty row, so the returned reference is valid here
    // too.
    if (index < 0 || index >= FIDs.size())
        return none;
    const int id = FIDs[index];
    auto it = FRows.find(id);
    if (it != FRows.end())
        return *it;
    TMasterListRow row;
    TDBQuery q(FConnection);
    q.SetSQL(QStringLiteral("select * from players where id = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.Open();
    if (!q.IsEmpty()) {
        q.First();
        ReadMasterListRow(q, row);
    }
    // An id that no longer has a record is cached as an empty row as well, so it isn't queried
    // again until the next Refill. The reference points into the hash: use it before calling Row
    // or Refill again.
    return *FRows.insert(id, row);
}

bool ReadMasterListRow(TDBConnection* connection, const QString& memberID, TMasterListRow& row)
{
    // An empty member ID is turned down before the query, so it can't match a record whose ID is
    // blank. On each false return the caller's row is left unchanged.
    if (!connection || !connection->Connected() || memberID.isEmpty())
        return false;
    TDBQuery q(connection);
    q.SetSQL(QStringLiteral("select * from players where memberid = :memberid"));
    q.Parameters().ParamByName(QStringLiteral("memberid")).SetAsString(memberID);
    q.Open();
    if (q.IsEmpty())
        return false;
    q.First();
    ReadMasterListRow(q, row);
    return true;
}

int MasterListStatus(const TMasterListRow& r, int edition, QString& text)
{
    // The tests run from mild to severe and each overwrites the status, so the highest finding
    // wins: a suspended player with historic fines ends at 3, not 1. The text is built separately
    // and collects several findings. The age flag, the endorsement and the wildcard counters
    // appear only there and don't raise the status.
    int status = 0;
    if (r.HistoricFines > Currency() || r.CurrentYearFines > Currency() || r.TotalAmountDue > Currency())
        status = 1;
    if (r.OnsiteIOSFee > Currency() || r.MinimumPayment > Currency() || (edition == 5 && !r.HasOLAccount))
        status = 2;
    if (!r.MembershipCompleted || r.Suspended || r.MaxTournaments)
        status = 3;
    bool concurrent = false;
    // A concurrency entry counts only when it names a tournament other than the open one for the
    // player's gender; upper and lower case are treated alike. For a gender other than men or
    // women there is no ID to compare with, so nothing is reported.
    if (!r.Concurrency.isEmpty() && ::Tournament) {
        const TTournamentInformation* info = r.Gender == gdMen     ? ::Tournament->MensInformation
                                             : r.Gender == gdWomen ? ::Tournament->WomensInformation
                                                                   : nullptr;
        if (info && r.Concurrency.compare(info->FTournamentID, Qt::CaseInsensitive) != 0) {
            concurrent = true;
            status = 3;
        }
    }
    const QChar cr(u'\r');
    text.clear();
    if (concurrent)
        text += QStringLiteral("Concurrency") + QStringLiteral(": %1").arg(r.Concurrency) + cr;
    if (!r.MembershipCompleted)
        text += QStringLiteral("QVFID not registered") + cr;
    if (r.AgeFlag)
        text += QStringLiteral("Age Eligibility check") + cr;
    if (edition == 1 && r.Suspended)
        text += QStringLiteral("Suspended - See separate document") + cr;
    if (edition == 5) {
        if (r.Suspended)
            text += QStringLiteral("Suspended") + cr;
        if (r.MaxTournaments)
            text += QStringLiteral("Max tournaments reached") + cr;
    }
    if (edition == 2) {
        if (r.Suspended)
            text += QStringLiteral("Suspended - See QVF Suspension List") + cr;
        if (!r.Sanctioned)
            text += QStringLiteral("Not endorsed") + cr;
    }
    if (edition == 5 && !r.HasOLAccount)
        text += QStringLiteral("No Tennis Vendra Account") + cr;
    const std::pair<const char*, Currency> amounts[] = {
        {"Current Year PF", r.CurrentYearPF},   {"QVFID Fee", r.OnsiteIOSFee},
        {"Historic Fines", r.HistoricFines},    {"Current Year Fines", r.CurrentYearFines},
        {"Total Amount Due", r.TotalAmountDue}, {"Minimum Payment", r.MinimumPayment}};
    // Any nonzero amount is listed, negative ones included, while the status tests above react
    // only to amounts over zero. A total due of -20 thus shows as -20.00 without raising the
    // status.
    for (const auto& [label, amount] : amounts)
        if (amount != Currency())
            text += QString::fromLatin1(label) + QStringLiteral(": %1").arg(Amount(amount)) + cr;
    const std::tuple<const char*, const char*, int> counters[] = {
        {"Si: ", "Max Main Draw WC reached (%1)", r.WCSinglesMain},
        {"Si: ", "Max Qualifying WC reached (%1)", r.WCSinglesQual},
        {"Si: ", "Max total WC reached (%1)", r.WCUsageAllowanceSingles},
        {"Do: ", "Max Main Draw WC reached (%1)", r.WCDoublesMain},
        {"Do: ", "Max Qualifying WC reached (%1)", r.WCDoublesQual},
        {"Do: ", "Max total WC reached (%1)", r.WCUsageAllowanceDoubles}};
    // Zero counters are left out; a WCSinglesMain of 2 gives the line "Si: Max Main Draw WC
    // reached (2)".
    for (const auto& [prefix, format, count] : counters)
        if (count > 0)
            text += QString::fromLatin1(prefix) + QString::fromLatin1(format).arg(count) + cr;
    return status;
}
