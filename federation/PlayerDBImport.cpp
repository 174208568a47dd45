/*
 * Fills the player database with players, officials, rankings and ratings, either from replies of
 * the QVF service or from XML files. Both sources end in the same writers, with filePath telling
 * them apart where their rules differ. A download or a file is read before the database is
 * touched; the deletes and inserts then run inside RunStep, which owns the transaction, turns
 * exceptions into reports to the sink and tells whether the step was committed. Cancelling works
 * by an exception from CheckCancel, so the old rows come back.
 */
#include "federation/PlayerDBImport.h"

#include "database/DatabaseCompaction.h"
#include "database/Datamod.h"
#include "database/DatamodFields.h"
#include "database/OrvaneDBTools.h"
#include "federation/FederationContractTypes.h"
#include "federation/PlayerDBImportRankings.h"
#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>
#include <QLocale>
#include <optional>

namespace {
// Thrown inside a step to end it: the transaction rolls back and the task reports why.
struct TStepCancelled {};
// Neither this nor TStepCancelled derives from Exception, so a handler for database errors inside
// a step cannot swallow them; RunStep catches both by their own type.
struct TStepRefused {
    QString Message;
};

// A null node gives null, so lookups can be chained without a test at each level.
TXMLNode* Child(const TXMLNode* node, const char* name)
{
    return node ? node->FindNode(QLatin1String(name)) : nullptr;
}
// A missing element and an empty one both give an empty text; callers cannot tell them apart.
QString ChildText(const TXMLNode* node, const char* name)
{
    const TXMLNode* child = Child(node, name);
    return child ? child->Text() : QString();
}
// Text that is no whole number gives 0, the same as a missing element.
int ChildInt(const TXMLNode* node, const char* name)
{
    return ChildText(node, name).trimmed().toInt();
}
// True for the word "true" in any case; a missing element or another text reads as false.
bool ChildBool(const TXMLNode* node, const char* name)
{
    return ChildText(node, name).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The document's top element; raises when the file holds none.
TXMLNode* RootElement(TSimpleXML& xml, const QString& fileName)
{
    // The returned node belongs to xml, so the caller keeps xml alive for as long as it reads
    // nodes.
    xml.LoadFromFile(fileName);
    if (xml.Document()->Nodes().Count() == 0)
        throw Exception(QStringLiteral("%1 holds no XML document.").arg(fileName));
    return xml.Document()->Nodes().Items(0);
}
// Raises instead of returning null, so that a file of the wrong kind ends the import while the
// stored rows are still untouched. Going on with an empty list would delete them and put nothing
// back.
TXMLNode* RequiredNode(TXMLNode* parent, const char* name)
{
    TXMLNode* node = Child(parent, name);
    if (!node)
        throw Exception(QStringLiteral("%1 node not found in XML").arg(QLatin1String(name)));
    return node;
}

// The genders whose master list a key type replaces; the service's beach key replaces none.
QList<int> KeyTypeGenders(int keyType, bool filePath)
{
    // Gender 1 is men and 2 is women. Juniors, seniors and wheelchair players come as one list of
    // both genders, so such an import clears both.
    switch (keyType) {
    case fktMen:
        return {1};
    case fktWomen:
        return {2};
    case fktJuniors:
    case fktSeniors:
    case fktWheelchair:
        return {1, 2};
    case fktBeach:
        return filePath ? QList<int>{1, 2} : QList<int>{};
    // An empty list means that nothing is deleted: the rows read are added to those already there.
    default:
        return {};
    }
}

// Without an open database the answer is 0, the same as for a setting not yet stored; the seed
// dates in RunRankings take 0 as no date chosen.
double DefaultReadFloat(const QString& name)
{
    return DM && DM->ADOConnection1.Connected() ? ReadSettingFloat(name, 0) : 0;
}
// Without an open database the value is dropped without a report.
void DefaultWriteFloat(const QString& name, double value)
{
    if (DM && DM->ADOConnection1.Connected())
        WriteSettingFloat(name, value);
}
} // namespace

// The kind is the position in this array, so the order of the names is fixed: kind 0 is
// "qvf18ranking" and kind 5 is "ranking1". A kind outside 0 to 8 gives an empty name.
QString RankingKindColumn(int kind)
{
    static const char* const columns[] = {"qvf18ranking",     "proranking1",        "proranking2",
                                          "acceptproranking", "qvf18acceptranking", "ranking1",
                                          "ranking2",         "acceptranking",      "acceptrankingD"};
    return kind >= 0 && kind < int(std::size(columns)) ? QLatin1String(columns[kind]) : QString();
}

// Keeps ASCII digits, parentheses, plus and minus in their order and drops the rest: "+00 (0)12-34
// 56" becomes "+00(0)12-3456".
QString CleanPhoneNumber(const QString& number)
{
    QString out;
    out.reserve(number.size());
    for (const QChar c : number)
        if ((c >= u'0' && c <= u'9') || c == u'(' || c == u')' || c == u'+' || c == u'-')
            out += c;
    return out;
}

// Reads year, month and day from fixed positions and ignores what stands between and after them:
// "2031-03-05T00:00:00" gives 2031, 3 and 5. The result 0 stands for no date, whether the element
// is missing, unreadable or names a day that does not exist.
TDateTime XMLNodeDate(const TXMLNode* node, const QString& child)
{
    const TXMLNode* found = node ? node->FindNode(child) : nullptr;
    if (!found)
        return 0;
    const QString text = found->Text();
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.mid(0, 4).toInt(&okYear);
    const int month = text.mid(5, 2).toInt(&okMonth);
    const int day = text.mid(8, 2).toInt(&okDay);
    TDateTime result = 0;
    if (!okYear || !okMonth || !okDay || year == 0 || month == 0 || day == 0 ||
        !TryEncodeDate(year, month, day, result))
        return 0;
    return result;
}

double XMLNodeFloat(const TXMLNode* node, const QString& child)
{
    const TXMLNode* found = node ? node->FindNode(child) : nullptr;
    if (!found)
        return 0;
    QString text = found->Text().trimmed();
    // A decimal comma is accepted by turning it into a point, so "12,50" and "12.50" both give
    // 12.5 whatever the regional settings are.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0;
}

// ==== The master list ====

struct TPlayerDBImport::TPlayRow {
    // One player between source and insert statement; the service and the file both fill this
    // form, so one writer serves both.
    QString MemberID, PlayerID, Name, FirstName, Country, Phone, Mobile, Email, Concurrency, ParaClass;
    bool QVFIDObtained = false, Suspended = false, Sanctioned = false, AgeFlag = false, QuadPlayer = false,
         PlayedPreviousWeek = false;
    int Gender = 0;
    // The optional fields tell an unknown value from a zero: one without a value is stored as
    // NULL.
    std::optional<TDateTime> DOB;
    std::optional<double> Fees, HistoricFines, CurrentYearFines, MinimumPayment;
    // The four main and qualifying allowances come from a file only; a service import leaves them
    // at 0 and does not write their columns.
    int WCSingles = 0, WCDoubles = 0, WCSinglesMain = 0, WCSinglesQual = 0, WCDoublesMain = 0, WCDoublesQual = 0;
};

TPlayerDBImport::TPlayerDBImport(TDBConnection& connection, TPlayerDBImportSink& sink)
    : ReadFloatSetting(DefaultReadFloat), WriteFloatSetting(DefaultWriteFloat), FConnection(connection), FSink(sink)
{
}

TPlayerDBImport::~TPlayerDBImport() = default;

// Must be called inside a RunStep, the one place that catches this exception. The loops call it
// between rows or lists, so a cancel takes effect there.
void TPlayerDBImport::CheckCancel()
{
    if (FSink.Cancelled())
        throw TStepCancelled{};
}

// Runs write as one transaction: either everything in it is committed or nothing is. The return
// value is true once the commit has succeeded. Failures are not thrown on to the caller but
// reported to the sink, so callers just pass the result along.
bool TPlayerDBImport::RunStep(const QString& task, const std::function<void()>& write)
{
    // Kept in a field because write may change it while it runs: RunRankings sets it to the list
    // in hand, and a failure is then reported under that name.
    FRunningTask = task;
    QString error;
    bool cancelled = false, failed = false;
    // True from a successful BeginTrans until CommitTrans has returned. If the commit itself fails
    // it is still true, so a rollback is attempted; if BeginTrans fails there is nothing to roll
    // back.
    bool began = false;
    try {
        FConnection.BeginTrans();
        began = true;
        write();
        FConnection.CommitTrans();
        began = false;
    } catch (const TStepCancelled&) {
        cancelled = true;
    } catch (const TStepRefused& e) {
        failed = true;
        error = e.Message;
    } catch (const Exception& e) {
        failed = true;
        error = e.Message();
    } catch (const std::exception& e) {
        failed = true;
        error = QString::fromLocal8Bit(e.what());
    }
    // The rollback comes before the reports, so that the sink hears of the failure when the
    // transaction has already ended.
    if (began) {
        try {
            FConnection.RollbackTrans();
        } catch (const Exception&) {
            // the connection lost the transaction with its error; nothing of it was committed
        }
    }
    // A cancel is the user's own choice, so the task is marked but no error is shown.
    if (cancelled) {
        FSink.TaskFailed(FRunningTask, kStepCancelled);
        return false;
    }
    if (failed) {
        FSink.TaskFailed(FRunningTask, error);
        FSink.ShowError(error);
        return false;
    }
    // Compacting closes the connection, so it has to wait until the transaction is committed.
    if (CompactAfterStep)
        CompactPlayerDatabase();
    return true;
}

// Closes the connection, compacts the file and opens it again. RunStep has committed by then, so
// trouble here does not change the result of the step.
void TPlayerDBImport::CompactPlayerDatabase()
{
    // The name is taken while the connection is open, as it is needed to open the file again. A
    // database without a file on disk is left alone.
    const QString fileName = FConnection.FileName();
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    FConnection.Close();
    try {
        CompactDatabaseFile(fileName, DatabasePassword());
    } catch (const Exception&) {
        // The rows are committed; the file is only larger than it needs to be.
    }
    // Reopening stands in its own try and runs after a failed compaction too; otherwise the
    // program would be left with a closed database.
    try {
        FConnection.Open(fileName, DatabasePassword());
    } catch (const Exception& e) {
        FSink.ShowError(e.Message());
    }
}

// Common end of the service and the file import. The callback read fills row i and returns false
// to skip it, so the writer need not know where the rows come from.
bool TPlayerDBImport::ReplaceMasterList(int keyType, bool filePath, int count, const TReadPlayRow& read)
{
    const QList<int> genders = KeyTypeGenders(keyType, filePath);
    if (!genders.isEmpty() && OnRecreatePlayerDatabase && FConnection.Connected()) {
        // PlayerID is written as text. When the column playerid of playerqvr has a whole-number
        // type, the hook OnRecreatePlayerDatabase is called, and that happens before the
        // transaction begins.
        const TFieldType type =
            FConnection.ColumnType(QStringLiteral("playerqvr"), QStringLiteral("playerid")).DataType;
        if (type == TFieldType::ftInteger || type == TFieldType::ftSmallint || type == TFieldType::ftLargeint)
            OnRecreatePlayerDatabase();
    }
    return RunStep(kTaskMasterList, [&] {
        // Deleting and inserting share one transaction: if row 500 fails, the players deleted here
        // are back after the rollback.
        if (!genders.isEmpty()) {
            TDBCommand clear(&FConnection);
            clear.SetCommandText(QStringLiteral("delete from players where gender = :gender"));
            for (const int gender : genders) {
                clear.ParamByName(QStringLiteral("gender")).SetAsInteger(gender);
                clear.Execute();
            }
        }
        InsertMasterList(count, read, filePath);
    });
}

// Inserts the rows with one prepared statement. The statement names only those columns that the
// schema of this database has, so a table with fewer columns can still be filled.
void TPlayerDBImport::InsertMasterList(int count, const TReadPlayRow& read, bool filePath)
{
    static const char* const serviceColumns[] = {"memberid",
                                                 "playerid",
                                                 "qvfidobtained",
                                                 "name",
                                                 "firstname",
                                                 "country",
                                                 "dob",
                                                 "gender",
                                                 "phonehome",
                                                 "mobile",
                                                 "email",
                                                 "concurrency",
                                                 "onsiteiosfee",
                                                 "historicfines",
                                                 "currentyearfines",
                                                 "minimumpayment",
                                                 "totalamountdue",
                                                 "suspended",
                                                 "sanctioned",
                                                 "ageflag",
                                                 "membershipcompleted",
                                                 "wcusageallowancesingles",
                                                 "wcusageallowancedoubles",
                                                 "quadplayer",
                                                 "paraclass",
                                                 "playedpreviousweek",
                                                 "updated"};
    static const char* const fileColumns[] = {"wcsinglesmain", "wcsinglesqual", "wcdoublesmain", "wcdoublesqual"};

    TOrvaneDBSchema& schema = OrvaneDBSchemas().FindSchema(QStringLiteral("playerdb"), &FConnection);
    TOrvaneDBTable* table = schema.OrvaneDBTables.Find(QStringLiteral("players"));
    // Raised inside the step, so the delete that came before it is rolled back.
    if (!table)
        throw Exception(QStringLiteral("The player database has no table players."));
    TOrvaneQueryBuilder builder;
    builder.SetTable(table);
    // A column the table lacks is passed over here and gets no parameter; param below then hands
    // out a dummy for it, and the loop can set every value without asking.
    auto add = [&](const char* column) {
        if (TOrvaneDBField* field = table->OrvaneDBFields.Find(QString::fromLatin1(column).toLower()))
            builder.Params << field;
    };
    for (const char* column : serviceColumns)
        add(column);
    // The service does not deliver these four, so its statement leaves them out instead of storing
    // zeros as if they were known.
    if (filePath)
        for (const char* column : fileColumns)
            add(column);
    TDBCommand insert(&FConnection);
    insert.SetCommandText(builder.InsertCommand());
    insert.Prepare();
    auto param = [&](const char* name) -> TDBParameter& {
        TDBParameter* p = insert.Parameters().FindParam(QLatin1String(name));
        // a column the file lacks is left out of the statement; its value goes nowhere
        static thread_local TDBParameter none{QString()};
        return p ? *p : none;
    };
    // The parameters are looked up once, before the loop, so that a list of many thousands of
    // players costs no search by name per row.
    TDBParameter &memberid = param("memberid"), &playerid = param("playerid"), &qvfid = param("qvfidobtained"),
                 &name = param("name"), &firstname = param("firstname"), &country = param("country"),
                 &dob = param("dob"), &gender = param("gender"), &phone = param("phonehome"), &mobile = param("mobile"),
                 &email = param("email"), &concurrency = param("concurrency"), &fees = param("onsiteiosfee"),
                 &historic = param("historicfines"), &current = param("currentyearfines"),
                 &minimum = param("minimumpayment"), &total = param("totalamountdue"), &suspended = param("suspended"),
                 &sanctioned = param("sanctioned"), &ageflag = param("ageflag"),
                 &completed = param("membershipcompleted"), &wcSingles = param("wcusageallowancesingles"),
                 &wcDoubles = param("wcusageallowancedoubles"), &quad = param("quadplayer"),
                 &paraclass = param("paraclass"), &previousWeek = param("playedpreviousweek"),
                 &updated = param("updated"), &singlesMain = param("wcsinglesmain"),
                 &singlesQual = param("wcsinglesqual"), &doublesMain = param("wcdoublesmain"),
                 &doublesQual = param("wcdoublesqual");
    // One moment for the whole import, so that all its rows carry the same value in updated.
    const TDateTime now = Now();
    // A value that was not given clears the parameter and is stored as NULL, not as 0.
    auto amount = [](TDBParameter& p, const std::optional<double>& value) {
        if (value)
            p.SetAsCurrency(Currency::FromDouble(*value));
        else
            p.Clear();
    };
    // A number of up to 20 characters is stored as it was typed, blanks included; a longer one
    // loses all but digits and the signs that CleanPhoneNumber keeps.
    auto phoneText = [](const QString& number) { return number.size() > 20 ? CleanPhoneNumber(number) : number; };
    // One row object serves the whole loop, so a value that read does not set carries over from
    // the player before. A callback therefore has to assign each field that is written.
    TPlayRow r;
    for (int i = 0; i < count; ++i) {
        CheckCancel();
        // Reports each hundredth row and the last: 250 rows give 100, 200 and 250. It stands
        // before the skip test, so rows that are not stored count as well.
        if ((i + 1) % 100 == 0 || i + 1 == count)
            FSink.Progress(i + 1, count);
        // A player without a membership number is not stored. A missing family name rules a player
        // out only in a service import; a row from a file is kept without it.
        if (!read(i, r) || r.MemberID.isEmpty() || (!filePath && r.Name.isEmpty()))
            continue;
        memberid.SetAsString(r.MemberID);
        playerid.SetAsString(r.PlayerID);
        qvfid.SetAsBoolean(r.QVFIDObtained);
        name.SetAsString(r.Name);
        firstname.SetAsString(r.FirstName);
        country.SetAsString(r.Country);
        if (r.DOB)
            dob.SetAsDateTime(*r.DOB);
        else
            dob.Clear();
        gender.SetAsInteger(r.Gender);
        phone.SetAsString(phoneText(r.Phone));
        mobile.SetAsString(phoneText(r.Mobile));
        email.SetAsString(r.Email);
        concurrency.SetAsString(r.Concurrency);
        amount(fees, r.Fees);
        amount(historic, r.HistoricFines);
        amount(current, r.CurrentYearFines);
        amount(minimum, r.MinimumPayment);
        // Missing parts count as 0, so the total has a value even when its parts are NULL: fees of
        // 10, no historic fines and current fines of 5.50 give 15.50. The minimum payment is not
        // part of the sum. Each part is turned into Currency first, so the addition is not done in
        // binary fractions.
        total.SetAsCurrency(Currency::FromDouble(r.Fees.value_or(0)) +
                            Currency::FromDouble(r.HistoricFines.value_or(0)) +
                            Currency::FromDouble(r.CurrentYearFines.value_or(0)));
        suspended.SetAsBoolean(r.Suspended);
        sanctioned.SetAsBoolean(r.Sanctioned);
        ageflag.SetAsBoolean(r.AgeFlag);
        // The same flag as qvfidobtained: both columns follow the completed registration.
        completed.SetAsBoolean(r.QVFIDObtained);
        wcSingles.SetAsInteger(r.WCSingles);
        wcDoubles.SetAsInteger(r.WCDoubles);
        quad.SetAsBoolean(r.QuadPlayer);
        paraclass.SetAsString(r.ParaClass);
        previousWeek.SetAsBoolean(r.PlayedPreviousWeek);
        updated.SetAsDateTime(now);
        if (filePath) {
            singlesMain.SetAsInteger(r.WCSinglesMain);
            singlesQual.SetAsInteger(r.WCSinglesQual);
            doublesMain.SetAsInteger(r.WCDoublesMain);
            doublesQual.SetAsInteger(r.WCDoublesQual);
        }
        insert.Execute();
    }
}

namespace {
// The element indexes of a play status, found once for the whole list.
struct TPlayStatusIndexes {
    // T has to stay the first member, since members are initialised in the order of declaration
    // and the indexes below are looked up in it.
    const TContractType& T = PlayerPlayStatusDataContractType();
    int MembershipId = T.IndexOf("MembershipId"), PublicPlayerId = T.IndexOf("PublicPlayerId"),
        Completed = T.IndexOf("MembershipRegistrationCompletedFlag"), FamilyName = T.IndexOf("FamilyName"),
        GivenName = T.IndexOf("GivenName"), Country = T.IndexOf("NationalityCountryCode"),
        BirthDate = T.IndexOf("BirthDate"), GenderId = T.IndexOf("GenderId"),
        Landline = T.IndexOf("LandlineTelephoneNumber"), Mobile = T.IndexOf("MobileTelephoneNumber"),
        Email = T.IndexOf("EmailAddress"), Commitment = T.IndexOf("TournamentCommitment"),
        Fees = T.IndexOf("MembershipFeesOutstanding"), Historic = T.IndexOf("PreviousYearsFinesOutstanding"),
        Current = T.IndexOf("CurrentYearFinesOutstanding"), Minimum = T.IndexOf("MinimumPaymentRequired"),
        Suspended = T.IndexOf("SuspendedFlag"), Sanctioned = T.IndexOf("SanctionedFlag"),
        Age = T.IndexOf("AgeEligibilityRulesBreachedFlag"), WCSingles = T.IndexOf("SinglesWildCardAllowance"),
        WCDoubles = T.IndexOf("DoublesWildCardAllowance"), Quad = T.IndexOf("QuadPlayerFlag"),
        Para = T.IndexOf("DisabilitySportsClassificationCode"),
        Previous = T.IndexOf("SeniorsPlayedInPreviousWeeksWorldTeamChampsFlag");
};

// Keeps the difference between an amount that was not sent and one that is 0; the first ends as
// NULL in the table.
std::optional<double> Amount(const TContract::TValue& v)
{
    return v.Present ? std::optional<double>(TextToFloat(v.Text)) : std::nullopt;
}
} // namespace

// Reads each player straight from the reply while the transaction runs, without a list of rows in
// between. The reply has to stay unchanged until the call returns.
bool TPlayerDBImport::ImportMasterList(int keyType, const TContract& playStatuses)
{
    // Static, so the names are looked up at the first import and the indexes are reused for later
    // ones.
    static const TPlayStatusIndexes x;
    const auto& players = playStatuses.Items("Players");
    return ReplaceMasterList(keyType, false, int(players.size()), [&](int i, TPlayRow& r) {
        // An empty place in the list is skipped by returning false.
        const TContract* p = players[size_t(i)].get();
        if (!p)
            return false;
        r.MemberID = p->Value(x.MembershipId).Text;
        r.Name = p->Value(x.FamilyName).Text;
        // an element that is not stored is not read further
        if (r.MemberID.isEmpty() || r.Name.isEmpty())
            return false;
        r.PlayerID = p->Value(x.PublicPlayerId).Text;
        r.QVFIDObtained = p->Value(x.Completed).Number != 0;
        r.FirstName = p->Value(x.GivenName).Text;
        r.Country = p->Value(x.Country).Text;
        // The row still holds the previous player's birth date; without the reset a player without
        // one would inherit it.
        r.DOB.reset();
        if (p->Value(x.BirthDate).Present) {
            const TDateTime day = UtcDayOf(p->Value(x.BirthDate).Text);
            // The value 0 stands for no day, so DOB stays empty and the column becomes NULL.
            if (day != 0)
                r.DOB = day;
        }
        // Numbers and flags come already converted in Number; a flag is set for any value other
        // than 0.
        r.Gender = int(p->Value(x.GenderId).Number);
        r.Phone = p->Value(x.Landline).Text;
        r.Mobile = p->Value(x.Mobile).Text;
        r.Email = p->Value(x.Email).Text;
        r.Concurrency = p->Value(x.Commitment).Text;
        r.Fees = Amount(p->Value(x.Fees));
        r.HistoricFines = Amount(p->Value(x.Historic));
        r.CurrentYearFines = Amount(p->Value(x.Current));
        r.MinimumPayment = Amount(p->Value(x.Minimum));
        r.Suspended = p->Value(x.Suspended).Number != 0;
        r.Sanctioned = p->Value(x.Sanctioned).Number != 0;
        r.AgeFlag = p->Value(x.Age).Number != 0;
        r.WCSingles = int(p->Value(x.WCSingles).Number);
        r.WCDoubles = int(p->Value(x.WCDoubles).Number);
        r.QuadPlayer = p->Value(x.Quad).Number != 0;
        r.ParaClass = p->Value(x.Para).Text;
        r.PlayedPreviousWeek = p->Value(x.Previous).Number != 0;
        return true;
    });
}

// Fetches before any transaction is open, so a failed download leaves the stored list as it was.
// An error is both marked on the task and shown; a reply that is null marks the task without
// showing an error.
bool TPlayerDBImport::DownloadMasterList(int keyType, const TFetch& fetch)
{
    std::unique_ptr<TContract> reply;
    try {
        reply = fetch();
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskMasterList, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    if (!reply) {
        FSink.TaskFailed(kTaskMasterList, QStringLiteral("The QVF sent no players."));
        return false;
    }
    return ImportMasterList(keyType, *reply);
}

// Reads the whole file into rows before the step begins. An unreadable file is therefore reported
// here, and the delete in ReplaceMasterList is not reached.
bool TPlayerDBImport::ImportMasterListXML(int keyType, const QString& fileName)
{
    std::vector<TPlayRow> rows;
    try {
        TSimpleXML xml;
        TXMLNode* players = RequiredNode(RootElement(xml, fileName), "Players");
        rows.reserve(size_t(players->Nodes().Count()));
        for (TXMLNode* p : players->Nodes()) {
            // Elements of another name under Players are passed over, so the reserved size is an
            // upper limit.
            if (p->Name().compare(QLatin1String("PlayerPlayStatusDataContractV1"), Qt::CaseInsensitive) != 0)
                continue;
            // A fresh row per player, so nothing carries over from the one before.
            TPlayRow r;
            r.MemberID = ChildText(p, "MembershipId");
            r.PlayerID = ChildText(p, "PublicPlayerId");
            r.QVFIDObtained = ChildBool(p, "MembershipRegistrationCompletedFlag");
            r.Name = ChildText(p, "FamilyName");
            r.FirstName = ChildText(p, "GivenName");
            r.Country = ChildText(p, "NationalityCountryCode");
            const TDateTime dob = XMLNodeDate(p, QStringLiteral("BirthDate"));
            if (dob != 0)
                r.DOB = dob;
            r.Gender = ChildInt(p, "GenderId");
            r.Phone = ChildText(p, "LandlineTelephoneNumber");
            r.Mobile = ChildText(p, "MobileTelephoneNumber");
            r.Email = ChildText(p, "EmailAddress");
            r.Concurrency = ChildText(p, "TournamentCommitment");
            // XMLNodeFloat gives 0 for a missing element, so the four amounts always have a value
            // here: a file import stores 0 where a service import stores NULL.
            r.Fees = XMLNodeFloat(p, QStringLiteral("MembershipFeesOutstanding"));
            r.HistoricFines = XMLNodeFloat(p, QStringLiteral("PreviousYearsFinesOutstanding"));
            r.CurrentYearFines = XMLNodeFloat(p, QStringLiteral("CurrentYearFinesOutstanding"));
            r.MinimumPayment = XMLNodeFloat(p, QStringLiteral("MinimumPaymentRequired"));
            r.Suspended = ChildBool(p, "SuspendedFlag");
            r.Sanctioned = ChildBool(p, "SanctionedFlag");
            r.AgeFlag = ChildBool(p, "AgeEligibilityRulesBreachedFlag");
            r.WCSingles = ChildInt(p, "SinglesWildCardAllowance");
            r.WCDoubles = ChildInt(p, "DoublesWildCardAllowance");
            // These four allowances are read from the file only and go into the columns that
            // filePath adds to the statement.
            r.WCSinglesMain = ChildInt(p, "SinglesMainDrawWildCardAllowance");
            r.WCSinglesQual = ChildInt(p, "SinglesQualifyingDrawWildCardAllowance");
            r.WCDoublesMain = ChildInt(p, "DoublesMainDrawWildCardAllowance");
            r.WCDoublesQual = ChildInt(p, "DoublesQualifyingDrawWildCardAllowance");
            r.QuadPlayer = ChildBool(p, "QuadPlayerFlag");
            r.ParaClass = ChildText(p, "DisabilitySportsClassificationCode");
            r.PlayedPreviousWeek = ChildBool(p, "SeniorsPlayedInPreviousWeeksWorldTeamChampsFlag");
            rows.push_back(std::move(r));
        }
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskMasterList, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    // True marks the rows as coming from a file: a missing name is accepted and the four extra
    // wild card columns are written.
    return ReplaceMasterList(keyType, true, int(rows.size()), [&](int i, TPlayRow& r) {
        r = rows[size_t(i)];
        return true;
    });
}

// ==== The officials ====

namespace {
// One official as both sources deliver it. The gender and the three certifications are numbers, 0
// when the source gives none.
struct TOfficialRow {
    QString ID, Name, FirstName, Country;
    int Gender = 0, Chair = 0, Chief = 0, Referee = 0;
};

// Replaces the whole table and relies on the caller's transaction: it has to run inside RunStep,
// or a cancel would leave the table half filled.
void WriteOfficials(TDBConnection& connection, TPlayerDBImportSink& sink, const std::vector<TOfficialRow>& rows,
                    const std::function<void()>& checkCancel)
{
    connection.Execute(QStringLiteral("delete from officials"));
    TDBQuery q(&connection);
    q.SetSQL(QStringLiteral("select * from officials"));
    // Opened after the delete, so the query starts without rows.
    q.Open();
    const TDateTime now = Now();
    const int count = int(rows.size());
    for (int i = 0; i < count; ++i) {
        checkCancel();
        if ((i + 1) % 10 == 0 || i + 1 == count)
            sink.Progress(i + 1, count);
        const TOfficialRow& r = rows[size_t(i)];
        if (r.ID.isEmpty())
            continue;
        try {
            // The table was emptied above, so a hit can only be an official written earlier from
            // this same list. An identifier that occurs twice thus gives one row, with the values
            // of the later entry.
            if (q.Locate(QStringLiteral("officialid"), r.ID))
                q.Edit();
            else
                q.Append();
            SetFieldString(FieldOf(q, "officialid"), r.ID);
            SetFieldString(FieldOf(q, "name"), r.Name);
            SetFieldString(FieldOf(q, "firstname"), r.FirstName);
            SetFieldString(FieldOf(q, "country"), r.Country);
            SetFieldInteger(FieldOf(q, "gender"), r.Gender);
            SetFieldInteger(FieldOf(q, "chairumpirecertification"), r.Chair);
            SetFieldInteger(FieldOf(q, "chiefumpirecertification"), r.Chief);
            SetFieldInteger(FieldOf(q, "refereecertification"), r.Referee);
            SetFieldDateTime(FieldOf(q, "updated"), now);
            q.Post();
        } catch (const Exception&) {
            // one official the database refuses does not keep the others out
            q.Cancel();
        }
    }
}
} // namespace

// Copies the reply into rows first and opens the transaction after that. A reply without officials
// still runs the step, and the table is then left empty.
bool TPlayerDBImport::ImportOfficials(const TContract& officials)
{
    std::vector<TOfficialRow> rows;
    for (const auto& o : officials.Items("Officials")) {
        if (!o)
            continue;
        TOfficialRow r;
        r.ID = o->String("PublicOfficialId");
        r.Name = o->String("FamilyName");
        r.FirstName = o->String("GivenName");
        r.Country = o->String("NationalityCountryCode");
        r.Gender = int(o->Int("GenderId"));
        r.Chair = int(o->Int("ChairUmpireCertificationId"));
        r.Chief = int(o->Int("ChiefUmpireCertificationId"));
        r.Referee = int(o->Int("RefereeCertificationId"));
        rows.push_back(std::move(r));
    }
    return RunStep(kTaskOfficials, [&] { WriteOfficials(FConnection, FSink, rows, [this] { CheckCancel(); }); });
}

// Works as DownloadMasterList does: the fetch is over before the transaction begins, so a failure
// keeps the stored officials.
bool TPlayerDBImport::DownloadOfficials(const TFetch& fetch)
{
    std::unique_ptr<TContract> reply;
    try {
        reply = fetch();
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskOfficials, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    if (!reply) {
        FSink.TaskFailed(kTaskOfficials, QStringLiteral("The QVF sent no officials."));
        return false;
    }
    return ImportOfficials(*reply);
}

// A file without an Officials element is refused before the step starts; one with an empty
// Officials element is accepted and empties the table.
bool TPlayerDBImport::ImportOfficialsXML(const QString& fileName)
{
    std::vector<TOfficialRow> rows;
    try {
        TSimpleXML xml;
        TXMLNode* officials = RequiredNode(RootElement(xml, fileName), "Officials");
        for (TXMLNode* o : officials->Nodes()) {
            if (o->Name().compare(QLatin1String("OfficialDataContractV1"), Qt::CaseInsensitive) != 0)
                continue;
            TOfficialRow r;
            r.ID = ChildText(o, "PublicOfficialID");
            r.Name = ChildText(o, "FamilyName");
            r.FirstName = ChildText(o, "GivenName");
            r.Country = ChildText(o, "NationalityCountryCode");
            r.Gender = ChildInt(o, "GenderId");
            r.Chair = ChildInt(o, "ChairUmpireCertificationId");
            r.Chief = ChildInt(o, "ChiefUmpireCertificationId");
            r.Referee = ChildInt(o, "RefereeCertificationId");
            rows.push_back(std::move(r));
        }
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskOfficials, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    return RunStep(kTaskOfficials, [&] { WriteOfficials(FConnection, FSink, rows, [this] { CheckCancel(); }); });
}

// ==== The ranking lists ====

bool TPlayerDBImport::RunRankings(int keyType, bool filePath, const TRankingData& data)
{
    // The edition decides the form of storage: 6 to 8 keep the lists as categories with entries,
    // the others write them to ranking columns by slot.
    const int edition = Edition();
    // Collected during the step and stored after the commit, so that a rolled-back import does not
    // leave the dates of lists that are not in the database.
    std::vector<std::pair<QString, double>> settings;
    const bool ok = RunStep(kTaskRankingCategories, [&] {
        // The writer gets the cancel check as a function, so that it can also stop in the middle
        // of a long list.
        TRankingWriter writer(FConnection, FSink, [this] { CheckCancel(); });
        const int count = int(data.World.size());
        if (edition >= 6 && edition <= 8) {
            FConnection.Execute(QStringLiteral("delete from rankingentry"));
            FConnection.Execute(QStringLiteral("delete from rankingcategory"));
            double seed = 0;
            // A file import in edition 8 looks at another pair of seeding dates than the rest. In
            // both branches the second setting is read only when the first is 0.
            if (filePath && edition == 8) {
                seed = ReadFloatSetting(QStringLiteral("SeedRankingDateMD"));
                if (seed == 0)
                    seed = ReadFloatSetting(QStringLiteral("SeedRankingDateWD"));
            } else {
                seed = ReadFloatSetting(QStringLiteral("SeedProRankingDateMens"));
                if (seed == 0)
                    seed = ReadFloatSetting(QStringLiteral("SeedProRankingDateWomens"));
            }
            for (int i = 0; i < count; ++i) {
                const TRankingList& list = data.World[size_t(i)];
                FSink.Progress(i + 1, count);
                // With no seeding date every list is taken; otherwise only the lists of that same
                // day are. The tables were emptied above, so a date that matches no list leaves
                // them empty.
                if (seed == 0 || IsSameDay(seed, list.RankDate)) {
                    // The setting name depends on the edition alone, so several lists write to the
                    // same setting and the last one accepted decides its value.
                    settings.emplace_back(RankingCategoryDateSetting(edition), list.RankDate);
                    writer.WriteCategory(list, edition, filePath);
                }
                CheckCancel();
            }
            FSink.TaskDone(kTaskRankingCategories);
        } else {
            // Assigns the lists received to the slots; a slot for which there is none holds null.
            const TRankingSlots filled = FillRankingSlots(data.World, ReadFloatSetting);
            for (const TSlotWrite& w : SlotWrites(keyType)) {
                const QString slotName = RankingSlotName(w.Slot);
                // From here on a failure is reported under the name of this slot instead of the
                // general task.
                FRunningTask = slotName;
                const TRankingList* list = filled[size_t(w.Slot)];
                if (!list) {
                    // What may be missing depends on the source: a service reply must have the
                    // slots marked Required, a file just the junior ones.
                    const bool required = filePath ? IsJuniorSlot(w.Slot) : w.Required;
                    // Ends the whole step, so the columns already written for earlier slots are
                    // rolled back as well.
                    if (required)
                        throw TStepRefused{QString::fromLatin1(w.Message)};
                    // An optional list that the service did not send marks its task as failed
                    // without a text, and the step goes on. For a file it is passed over without a
                    // report.
                    if (!filePath)
                        FSink.TaskFailed(slotName, QString());
                    continue;
                }
                writer.WriteColumn(*list, w.Kind);
                FSink.TaskDone(slotName);
                CheckCancel();
            }
        }
        // National rankings go with the men's and women's keys; for wheelchair they are taken from
        // a file but not from the service.
        const bool national = keyType == fktMen || keyType == fktWomen || (filePath && keyType == fktWheelchair);
        if (national) {
            FRunningTask = kTaskNationalRankings;
            // Missing national rankings mark their task and nothing more; the rankings written
            // before are still committed.
            if (data.National.empty()) {
                FSink.TaskFailed(kTaskNationalRankings, QString());
            } else {
                const int lists = int(data.National.size());
                for (int i = 0; i < lists; ++i) {
                    FSink.Progress(i + 1, lists);
                    writer.WriteNational(data.National[size_t(i)]);
                    CheckCancel();
                }
                FSink.TaskDone(kTaskNationalRankings);
            }
        }
        // Ratings are handled here for a service import. A rankings file leaves playerqvr alone,
        // and ImportRatingListsXML fills it in a step of its own.
        if (!filePath) {
            FRunningTask = kTaskRatings;
            FConnection.Execute(QStringLiteral("delete from playerqvr"));
            // The delete above runs in any edition, but only editions 1, 2 and 6 fill the table
            // again.
            if ((edition == 1 || edition == 2 || edition == 6) && !data.Ratings.empty()) {
                const TRatingList* last = nullptr;
                // Runs through to the end on purpose, so the last list of player type 0 wins: with
                // the types 0, 1, 0 the third list is written. Without such a list the table stays
                // empty and no task is marked done.
                for (const TRatingList& list : data.Ratings)
                    if (list.PlayerTypeId == 0)
                        last = &list;
                if (last) {
                    writer.WriteRatings(*last, 1);
                    FSink.TaskDone(kTaskRatings);
                }
            }
        }
    });
    // Reached after the commit; with a failed or cancelled step the settings keep their earlier
    // values.
    if (ok)
        for (const auto& [name, value] : settings)
            WriteFloatSetting(name, value);
    return ok;
}

// The package is read completely before RunRankings opens its transaction.
bool TPlayerDBImport::ImportRankings(int keyType, const TContract& rankingPackage)
{
    return RunRankings(keyType, false, ReadRankingPackage(rankingPackage));
}

// Problems with the fetch are reported under the ranking categories, since no single list is in
// hand yet.
bool TPlayerDBImport::DownloadRankings(int keyType, const TFetch& fetch)
{
    std::unique_ptr<TContract> reply;
    try {
        reply = fetch();
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskRankingCategories, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    if (!reply) {
        FSink.TaskFailed(kTaskRankingCategories, QStringLiteral("The QVF sent no rankings."));
        return false;
    }
    return ImportRankings(keyType, *reply);
}

// The data is declared outside the block, so it outlives the XML document it was read from.
// Reading errors end here with the stored rankings untouched.
bool TPlayerDBImport::ImportRankingsXML(const QString& fileName, int keyType)
{
    TRankingData data;
    try {
        TSimpleXML xml;
        data = ReadRankingFile(RootElement(xml, fileName));
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskRankingCategories, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    return RunRankings(keyType, true, data);
}

// Uses the same reader as ImportRankingsXML but takes only the ratings from its result; rankings
// in the file are ignored.
bool TPlayerDBImport::ImportRatingListsXML(const QString& fileName)
{
    TRankingData data;
    try {
        TSimpleXML xml;
        data = ReadRankingFile(RootElement(xml, fileName));
    } catch (const Exception& e) {
        FSink.TaskFailed(kTaskRatings, e.Message());
        FSink.ShowError(e.Message());
        return false;
    }
    // The rating lists are optional in the file: without one the table is still emptied, since the step
    // replaces what it held, and only the task tells that no rating came; the step itself succeeded.
    return RunStep(kTaskRatings, [&] {
        TRankingWriter writer(FConnection, FSink, [this] { CheckCancel(); });
        FConnection.Execute(QStringLiteral("delete from playerqvr"));
        if (data.Ratings.empty())
            FSink.TaskFailed(kTaskRatings, QString());
        // All lists are written, whatever their player type, unlike in RunRankings, where one list
        // is chosen. The task is reported as done after each of them.
        for (const TRatingList& list : data.Ratings) {
            writer.WriteRatings(list, 1);
            FSink.TaskDone(kTaskRatings);
        }
    });
}
