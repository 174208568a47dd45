// The player table: loading, the row save and delete, and the batch of players queued in a model
// transaction with the column set of its list type.
#include "database/Datamod.h"
#include "database/DatamodColumns.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

#include <QHash>
#include <map>
#include <tuple>
#include <vector>

namespace {

// One column of the player table: how the load reads it into the player, how the row save writes it
// (change-only) and how a batch statement binds it.
using TPlayerColumn = TRecordColumn<TPlayer>;
using namespace record_columns;

// Serves both the country and the rankingcountry column, so both ids are resolved in the same
// list. The finders share the signature (tournament, id) because PlayerColumns hands them to
// Reference as plain function pointers.
TCountry* FindCountry(const TTournament& t, int id)
{
    return t.Countries->ItemByID(id);
}
// Counties are TCountry objects too, but they live in a list of their own. The return type will
// not reveal a mix-up with FindCountry: the same id can stand for a country in one list and a
// county in the other.
TCountry* FindCounty(const TTournament& t, int id)
{
    return t.Counties->ItemByID(id);
}
// The club column is the one reference that also names a setter, SetClub, because joining a club
// changes the club's own lists as well as the player's field.
TClub* FindClub(const TTournament& t, int id)
{
    return t.Clubs->ItemByID(id);
}
TParaClass* FindParaClass(const TTournament& t, int id)
{
    return t.ParaClasses->ItemByID(id);
}

// Every stored column, in the order the load reads them.
const std::vector<TPlayerColumn>& PlayerColumns()
{
    // Built at the first call and then kept for the life of the program. PlayerColumn and the
    // binds kept by WritePlayerBatch hold pointers into this vector, so it must stay constant. A
    // column added here reaches LoadPlayers, SaveTeam, WriteTeamBatch and the whole-row case of
    // BatchColumns at once; SavePlayer writes it only when the select and the name list of the
    // edition have it too. The columns id and playertype are left out on purpose of the table: the
    // methods below handle them by hand. Column and member names can differ, as with onsiteiosfee
    // and FQVFIDFee.
    static const std::vector<TPlayerColumn> columns = {
        Text("name", &TPlayer::FName, &TPlayer::SetName),
        Text("firstname", &TPlayer::FFirstName, &TPlayer::SetFirstName),
        Text("middlename", &TPlayer::FMiddleName, &TPlayer::SetMiddleName),
        Text("memberid", &TPlayer::FMemberID, &TPlayer::SetMemberID),
        Text("foreignid", &TPlayer::FForeignID),
        Text("usercode", &TPlayer::FUserCode),
        Integer("gender", &TPlayer::FGender),
        {QStringLiteral("dob"), [](TPlayer& p, TDBField& c) { p.SetDateOfBirth(c.AsDateTime()); },
         [](const TPlayer& p, TDBField& c) { SetFieldDateTime(c, p.FDateOfBirth); },
         [](const TPlayer& p, TDBParameter& c) { c.SetAsDateTime(p.FDateOfBirth); }},
        Boolean("asianname", &TPlayer::FHasAsianName),
        Memo("memo", &TPlayer::FMemo),
        Text("address", &TPlayer::FAddress),
        Text("address2", &TPlayer::FAddress2),
        Text("address3", &TPlayer::FAddress3),
        Text("postalcode", &TPlayer::FPostalCode),
        Text("city", &TPlayer::FCity),
        Text("state", &TPlayer::FState),
        Text("phone", &TPlayer::FPhone),
        Text("office", &TPlayer::FPhoneOffice),
        Text("mobile", &TPlayer::FMobile),
        Text("fax", &TPlayer::FFax),
        Text("email", &TPlayer::FEmail),
        Text("bankaccount", &TPlayer::FBankAccount),
        Text("bankaccountname", &TPlayer::FBankAccountName),
        Reference("club", &TPlayer::FClub, &FindClub, &TPlayer::SetClub),
        Reference("country", &TPlayer::FCountry, &FindCountry),
        Reference("county", &TPlayer::FCounty, &FindCounty),
        Reference("rankingcountry", &TPlayer::FRankingCountry, &FindCountry),
        Reference("paraclass", &TPlayer::FParaClass, &FindParaClass),
        Integer("paraclassstatus", &TPlayer::FParaClassStatus),
        Text("paraclassificationcode", &TPlayer::FParaClassificationCode),
        Date("entrydate", &TPlayer::FEntryDate),
        Integer("entrymethod", &TPlayer::FEntryMethod),
        Memo("onlineentryinfo", &TPlayer::FOnlineEntryInfo),
        Integer("onlineentrantid", &TPlayer::FOnlineEntrantID),
        Date("onlineentrantdate", &TPlayer::FOnlineEntrantDate),
        Money("discount", &TPlayer::FDiscount),
        Boolean("playspreviousweek", &TPlayer::FPlaysPreviousWeek),
        Integer("ranking1", &TPlayer::FRanking1),
        Integer("ranking2", &TPlayer::FRanking2),
        Integer("ranking3", &TPlayer::FRanking3),
        Integer("ranking12", &TPlayer::FRanking12),
        Integer("ranking14", &TPlayer::FRanking14),
        Integer("ranking16", &TPlayer::FRanking16),
        Integer("ranking18", &TPlayer::FRanking18),
        Integer("ranking35", &TPlayer::FRanking35),
        Integer("ranking40", &TPlayer::FRanking40),
        Integer("ranking45", &TPlayer::FRanking45),
        Integer("ranking50", &TPlayer::FRanking50),
        Integer("ranking55", &TPlayer::FRanking55),
        Integer("ranking60", &TPlayer::FRanking60),
        Integer("ranking65", &TPlayer::FRanking65),
        Integer("ranking70", &TPlayer::FRanking70),
        Integer("ranking75", &TPlayer::FRanking75),
        Integer("ranking80", &TPlayer::FRanking80),
        Float("points1", &TPlayer::FPoints1),
        Float("points2", &TPlayer::FPoints2),
        Float("points3", &TPlayer::FPoints3),
        Text("rankingstatus", &TPlayer::FRankingStatus),
        Integer("nationalranking", &TPlayer::FNationalRanking),
        Integer("acceptnationalranking", &TPlayer::FAcceptNationalRanking),
        Integer("acceptranking", &TPlayer::FAcceptRanking),
        Integer("rankingsi7day", &TPlayer::FRankingSi7Day),
        Integer("rankingdo7day", &TPlayer::FRankingDo7Day),
        Integer("proranking1", &TPlayer::FProRanking1),
        Integer("proranking2", &TPlayer::FProRanking2),
        Integer("acceptproranking", &TPlayer::FAcceptProRanking),
        Integer("prorankingsi7day", &TPlayer::FProRankingSi7Day),
        Integer("prorankingdo7day", &TPlayer::FProRankingDo7Day),
        Integer("acceptrankingjunior", &TPlayer::FAcceptRankingJunior),
        Integer("acceptrankingjunior16", &TPlayer::FAcceptRankingJunior16),
        Integer("acceptrankingjunior14", &TPlayer::FAcceptRankingJunior14),
        Integer("acceptrankingpro", &TPlayer::FAcceptRankingPro),
        Integer("seedrankingjunior", &TPlayer::FSeedRankingJunior),
        Integer("seedrankingjunior16", &TPlayer::FSeedRankingJunior16),
        Integer("seedrankingjunior14", &TPlayer::FSeedRankingJunior14),
        Integer("seedrankingpro", &TPlayer::FSeedRankingPro),
        Boolean("dtbrlj", &TPlayer::FDTBRLJ),
        Boolean("dtbrlu", &TPlayer::FDTBRLU),
        Boolean("dtbrla", &TPlayer::FDTBRLA),
        Boolean("dtbrls", &TPlayer::FDTBRLS),
        Integer("dtbrgjuak", &TPlayer::FDTBRGJUAK),
        Integer("dtbrgsen", &TPlayer::FDTBRGSEN),
        Integer("numwins", &TPlayer::FNumWins),
        Integer("nummatches", &TPlayer::FNumMatches),
        Integer("qvfsinglesstatus", &TPlayer::FQVFSinglesStatus),
        Boolean("regonlineservice", &TPlayer::FRegOnlineService),
        Boolean("agecheck", &TPlayer::FAgeCheck),
        Boolean("qvfidobtained", &TPlayer::FQVFIDObtained),
        Boolean("hasolaccount", &TPlayer::FHasOLAccount),
        Boolean("membershipcompleted", &TPlayer::FMemberShipCompleted),
        Integer("qvfflagshandled", &TPlayer::FQVFFlagsHandled),
        Boolean("suspended", &TPlayer::FSuspended),
        Boolean("maxtournaments", &TPlayer::FMaxTournaments),
        Boolean("sanctioned", &TPlayer::FSanctioned),
        Boolean("ageflag", &TPlayer::FAgeFlag),
        Boolean("quadplayer", &TPlayer::FQuadPlayer),
        Text("concurrency", &TPlayer::FConcurrency),
        Integer("wcsinglesmain", &TPlayer::FWCSinglesMain),
        Integer("wcsinglesqual", &TPlayer::FWCSinglesQual),
        Integer("wcdoublesmain", &TPlayer::FWCDoublesMain),
        Integer("wcdoublesqual", &TPlayer::FWCDoublesQual),
        Integer("wcusageallowancesingles", &TPlayer::FWCUsageAllowanceSingles),
        Integer("wcusageallowancedoubles", &TPlayer::FWCUsageAllowanceDoubles),
        Money("currentyearpf", &TPlayer::FCurrentYearPF),
        Money("onsiteiosfee", &TPlayer::FQVFIDFee),
        Money("historicfines", &TPlayer::FHistoricFines),
        Money("currentyearfines", &TPlayer::FCurrentYearFines),
        Money("usd500fines", &TPlayer::FUSD500Fines),
        Money("totalamountdue", &TPlayer::FTotalAmountDue),
        Money("minimumpayment", &TPlayer::FMinimumPayment),
        Money("qvfentryfee", &TPlayer::FQVFEntryFee),
        Money("onsitefines", &TPlayer::FOnSiteFinesUSD),
        Money("outstandingfines", &TPlayer::FOutstandingFinesUSD),
        Money("otheritemspaid", &TPlayer::FOtherItemsPaid),
        Money("otheritemscollected", &TPlayer::FOtherItemsCollected),
        Text("otheritemspaiddescription", &TPlayer::FOtherItemsPaidDescription),
        Text("otheritemscollecteddescription", &TPlayer::FOtherItemsCollectedDescription),
        Integer("singlesround", &TPlayer::FSinglesRound),
        Integer("doublesround", &TPlayer::FDoublesRound),
        Money("prizemoneysingles", &TPlayer::FPrizeMoneySinglesInput),
        Money("prizemoneydoubles", &TPlayer::FPrizeMoneyDoublesInput),
        Float("taxpercentage", &TPlayer::FTaxPercentage),
        Money("taxamount", &TPlayer::FTaxAmount),
        Money("totalpaid", &TPlayer::FTotalPrizeMoneyPaid),
        Text("prizemoneycomment", &TPlayer::FPrizeMoneyComment),
        Money("paidincash", &TPlayer::FPaidInCash),
        Integer("paymentissued", &TPlayer::FPaymentIssued),
        Money("prizemoneydeduction", &TPlayer::FPrizeMoneyDeductionUSD),
        Money("qvfrefund", &TPlayer::FQVFRefundUSD),
        Money("qvfrefundpaid", &TPlayer::FQVFRefundPaid),
        Boolean("checkedin", &TPlayer::FCheckedIn),
        Boolean("firstcheckin", &TPlayer::FFirstCheckIn),
        Boolean("passport", &TPlayer::FPassport),
        Integer("backnr", &TPlayer::FBackNr),
        Float("weight", &TPlayer::FWeight),
        Float("weight2", &TPlayer::FWeight2),
        Float("entryweight", &TPlayer::FEntryWeight),
        Boolean("weightchecked", &TPlayer::FWeightChecked),
        Date("lasttimeoncourt", &TPlayer::FLastTimeOnCourt, true),
        Boolean("validated", &TPlayer::FValidated),
        Integer("validationflags", &TPlayer::FValidationFlags),
    };
    return columns;
}

// Turns a name from the lists below into its column description. A name without an entry throws,
// so a misspelt list entry shows up the first time its list is used, instead of a column being
// silently left out. The comparison is case-sensitive, so the lists have to use the lower-case
// spelling of PlayerColumns.
const TPlayerColumn& PlayerColumn(const QString& name)
{
    // The lambda is called on the spot, so the index is filled once, at the first lookup, and is
    // read-only from then on.
    static const QHash<QString, const TPlayerColumn*> byName = [] {
        QHash<QString, const TPlayerColumn*> hash;
        // The loop variable has to be a reference: the hash stores the address of the vector's own
        // element, and the address of a copy would dangle as soon as the loop moved on.
        for (const TPlayerColumn& c : PlayerColumns())
            hash.insert(c.Name, &c);
        return hash;
    }();
    // For an absent key value() gives a default value, which for a pointer type is null; that is
    // what the test below relies on.
    const TPlayerColumn* column = byName.value(name);
    if (!column)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *column;
}

// Skipping empty parts makes doubled or trailing blanks harmless. A missing blank is not: adjacent
// literals are joined by the compiler, so "mobile email" followed by "country" would give the
// single name "emailcountry", which PlayerColumn rejects.
QStringList Names(const char* blankSeparated)
{
    return QString::fromLatin1(blankSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every name in SaveColumns(true) must be selected here, since SavePlayer looks each one up in the
// fetched row. Columns such as payed and rating1 are selected too, but have no entry in
// PlayerColumns and are not in the save list. The text stops after "where id= " because SaveRow
// gets the id separately. The judo variant below is made by replacing " FROM Player " exactly,
// blanks and capitals included: if that piece changed here, the replacement would find nothing and
// the weight columns would be missing. It also needs this constant to be defined first.
const QString FederationSelect = QStringLiteral(
    "SELECT id, [name], firstname, middlename, country, payed, phone, mobile,email, gender, dob, memberid, "
    "foreignid, usercode,   ranking1, ranking2, rating1, rating2, entrydate, memo, ranking3,   rating3, "
    "acceptranking, rankingcountry, nationalranking, onlineentrantid, onlineentrantdate,  proranking1, "
    "proranking2, acceptproranking, prorankingsi7day, prorankingdo7day, qvfsinglesstatus, "
    "acceptrankingjunior,acceptrankingjunior16,acceptrankingjunior14, acceptrankingpro,  "
    "seedrankingjunior,seedrankingjunior16,seedrankingjunior14, seedrankingpro, hasolaccount, "
    "regonlineservice, rankingsi7day, rankingdo7day, acceptnationalranking, agecheck, qvfidobtained, "
    "concurrency, currentyearpf, onsiteiosfee, historicfines, currentyearfines, usd500fines, totalamountdue, "
    "minimumpayment, qvfflagshandled, singlesround, doublesround, prizemoneysingles, prizemoneydoubles, "
    "taxpercentage, taxamount, qvfentryfee, onsitefines, outstandingfines, otheritemspaid, "
    "otheritemspaiddescription, otheritemscollected, otheritemscollecteddescription, totalpaid, otheritems, "
    "otheritemsdescription, totalamount, prizemoneycomment, validated, validationflags,paidincash, "
    "paymentissued, prizemoneydeduction,qvfrefund,qvfrefundpaid, suspended, maxtournaments, sanctioned, "
    "ageflag, wcsinglesmain, wcsinglesqual, wcdoublesmain, wcdoublesqual, membershipcompleted, "
    "wcusageallowancesingles, wcusageallowancedoubles,lasttimeoncourt,quadplayer, "
    "playspreviousweek,paraclassificationcode FROM Player where id= ");
// The federation's row with the weigh-in's columns, for a judo file (below).
const QString FederationJudoSelect = QString(FederationSelect).replace(
    QStringLiteral(" FROM Player "), QStringLiteral(", entryweight, weight, weight2, weightchecked FROM Player "));

// The counterpart for SaveColumns(false), under the same rule that each saved column must be
// selected. The four weigh-in columns are already part of it, so a judo file needs no select of
// its own outside the federation editions.
const QString OtherSelect = QStringLiteral(
    "SELECT id, [name], firstname, middlename, club, country, payed, discount, address, postalcode, city, "
    "state, phone, office, fax,mobile, email, gender, bankaccount,bankaccountname, dob, memberid, foreignid, "
    "usercode, ranking1, ranking2, rating1, rating2, paraclass, paraclassstatus, entrydate, memo, "
    "onlineentryinfo, ranking3, county, entrymethod, totalpaid,seedrankingjunior, seedrankingpro, ranking12, "
    "ranking14, ranking16, ranking18, ranking35, ranking40, ranking45, ranking50,ranking55, ranking60, "
    "ranking65, ranking70, ranking75, ranking80, address2, address3,  rating3, points1, points2, points3, "
    "rankingstatus, dtbrlj, dtbrlu, dtbrla, dtbrls,dtbrgjuak,dtbrgsen, numwins, nummatches, passport, "
    "checkedin, firstcheckin ,validated, validationflags, paidincash, hasolaccount, regonlineservice, "
    "qvfidobtained, onsiteiosfee, qvfflagshandled,onlineentrantid, onlineentrantdate, "
    "playspreviousweek,asianname,lasttimeoncourt,backnr,entryweight,weight,weight2,weightchecked FROM Player "
    "where id= ");

// The columns the row save writes, by edition.
const QStringList& SaveColumns(bool federation)
{
    // Only columns that both FederationSelect and OtherSelect fetch can go in here, because this
    // part is saved in either edition.
    static const QStringList common =
        Names("name firstname middlename memberid foreignid usercode entrydate dob gender phone mobile email "
              "country ranking1 ranking2 ranking3 memo onlineentrantid onlineentrantdate lasttimeoncourt "
              "validated validationflags playspreviousweek");
    // Adding two lists makes a new one and leaves common as it was, so it can serve as the start
    // of both. It has to be initialised before them, which the order of these statics ensures.
    static const QStringList federationColumns =
        common +
        Names("acceptranking acceptproranking proranking1 proranking2 rankingcountry nationalranking "
              "rankingsi7day rankingdo7day prorankingsi7day prorankingdo7day acceptnationalranking "
              "regonlineservice agecheck qvfsinglesstatus qvfidobtained concurrency currentyearpf onsiteiosfee "
              "historicfines usd500fines currentyearfines totalamountdue minimumpayment qvfflagshandled "
              "singlesround doublesround prizemoneysingles prizemoneydoubles taxpercentage taxamount "
              "qvfentryfee onsitefines outstandingfines otheritemspaid otheritemspaiddescription "
              "otheritemscollected otheritemscollecteddescription totalpaid prizemoneycomment paidincash "
              "paymentissued prizemoneydeduction qvfrefund qvfrefundpaid suspended maxtournaments sanctioned "
              "ageflag wcsinglesmain wcsinglesqual wcdoublesmain wcdoublesqual wcusageallowancesingles "
              "wcusageallowancedoubles membershipcompleted acceptrankingjunior acceptrankingjunior16 "
              "acceptrankingjunior14 acceptrankingpro seedrankingjunior seedrankingjunior16 seedrankingjunior14 "
              "seedrankingpro hasolaccount quadplayer paraclassificationcode");
    // Some columns, such as totalpaid, paidincash and hasolaccount, stand both here and in the
    // federation list rather than in common, so renaming one means changing both places. Para data
    // differs by edition: paraclass and paraclassstatus are saved here, paraclassificationcode
    // there.
    static const QStringList otherColumns =
        common +
        Names("office fax address address2 address3 postalcode city state backnr entryweight weight weight2 "
              "weightchecked bankaccount bankaccountname asianname discount entrymethod onlineentryinfo "
              "checkedin firstcheckin passport club paraclass paraclassstatus county ranking12 ranking14 "
              "ranking16 ranking18 ranking35 ranking40 ranking45 ranking50 ranking55 ranking60 ranking65 "
              "ranking70 ranking75 ranking80 seedrankingjunior seedrankingpro points1 points2 points3 totalpaid "
              "rankingstatus dtbrlj dtbrlu dtbrla dtbrls dtbrgjuak dtbrgsen numwins nummatches paidincash "
              "hasolaccount regonlineservice qvfidobtained onsiteiosfee qvfflagshandled");
    return federation ? federationColumns : otherColumns;
}

// A judo file opened in a federation edition runs as judo there too, and its weigh-in saves one player at a
// time: without these columns the weights and approvals typed there would be gone at the next open.
const QStringList& FederationJudoSaveColumns()
{
    // These are the same four names that FederationJudoSelect adds to its select. The two have to
    // change together, or the save would ask the row for a column it did not fetch.
    static const QStringList columns = SaveColumns(true) + Names("entryweight weight weight2 weightchecked");
    return columns;
}

// The organisation-dependent columns of the validation and import sets.
QStringList ProfileColumns(int organization)
{
    // The result depends on the organisation and on the two global switches, and can be empty.
    // Organisation 41 with both switches on gives 4 + 1 + 2 = 7 names; organisation 52 with both
    // off gives none. WritePlayerBatch keeps its lists by exactly these inputs, so a new condition
    // here needs a matching part in its key.
    QStringList columns;
    if (organization == 41 || organization == 83 || organization == 102 || organization == 126 || organization == 141)
        columns << Names("hasolaccount membershipcompleted qvfidobtained onsiteiosfee");
    if (UseAsianNames)
        columns << QStringLiteral("asianname");
    if (UseParaClasses)
        columns << Names("paraclass paraclassstatus");
    return columns;
}

// The columns a batch of the list type writes for the tournament's organisation; empty: nothing.
QStringList BatchColumns(TPlayerListType listType, int organization)
{
    // A case that returns limits the batch to its own columns, and the columns it leaves out keep
    // what the row already holds. A list type without a returning case ends up at the whole row
    // below the switch.
    switch (listType) {
    case pltValidate:
        // The profile columns do not overlap with the fixed names here or in the import set, so no
        // column is named twice in a statement. Their place in the middle has no effect on the
        // binding, which goes by parameter name.
        return Names("name firstname middlename memberid foreignid dob gender country validationflags "
                     "concurrency") +
               ProfileColumns(organization) +
               Names("club county address address2 address3 postalcode city state phone office mobile email "
                     "validated");
    case pltImport:
        // Goes further than the validation set: it also takes rankings, points, entry date, bank
        // data, memo, back number, entry weight and discount. The concurrency column is written by
        // the validation set but not by this one.
        return Names("memberid foreignid name firstname middlename dob gender address address2 address3 "
                     "postalcode city state country phone office mobile email memo backnr club county ranking1 "
                     "ranking2 ranking3 points1 points2 points3 entrydate bankaccount bankaccountname "
                     "entryweight discount validated validationflags qvfflagshandled") +
               ProfileColumns(organization);
    case pltRanking:
        // Twenty columns: three open rankings, three points and fourteen numbered rankings from
        // ranking12 to ranking80. The seeding, acceptance, national and pro rankings are not part
        // of it.
        return Names("ranking1 ranking2 ranking3 points1 points2 points3 ranking12 ranking14 ranking16 ranking18 "
                     "ranking35 ranking40 ranking45 ranking50 ranking55 ranking60 ranking65 ranking70 ranking75 "
                     "ranking80");
    case pltValidateDB:
        // The validation completes gender, date of birth and club everywhere; organisation 52 also takes the
        // ranking-group data.
        if (organization != 52)
            return Names("gender dob club");
        // Fourteen columns instead of three. Of the rankings only ranking1 and ranking2 are taken;
        // ranking3 and the points stay as stored.
        return Names("gender dob club ranking1 ranking2 rankingstatus dtbrlj dtbrlu dtbrla dtbrls dtbrgjuak "
                     "dtbrgsen numwins nummatches");
    case pltCheckIn:
        // With a single column, a batch of check-ins cannot overwrite other data of the row with
        // older values held in memory. The weight check below works the same way and leaves the
        // weights themselves alone.
        return {QStringLiteral("checkedin")};
    case pltWeightCheck:
        return {QStringLiteral("weightchecked")};
    case pltKNLTBCheck:
    case pltQVFImport:
    case pltComplete:
        break;
    }
    // No operation queues players with these types; should one do so, the whole row is written so that
    // nothing the player holds is lost.
    QStringList all;
    // PlayerColumns has no playertype, so even a whole-row batch does not write the kind of the
    // row.
    for (const TPlayerColumn& c : PlayerColumns())
        all << c.Name;
    return all;
}

} // namespace

// Streams the whole table once and makes one TPlayer per row, person or team. The reference
// columns look their objects up by id in the tournament's clubs, countries, counties and para
// classes, so those lists have to be filled before this runs.
void TDM::LoadPlayers(TDBQuery& Q)
{
    TRecordReader<TPlayer> reader(PlayerColumns());
    // Both pointers are fetched in the first row, when the query is open and its fields exist, and
    // are reused for the rows after it, which saves two lookups by name per row. A null id marks
    // the first row; with an empty table the callback does not run and they stay null.
    TDBField* id = nullptr;
    TDBField* playerType = nullptr;
    StreamRows(Q, QStringLiteral("select * from player"), [&] {
        if (!id) {
            id = &FieldOf(Q, "id");
            playerType = &FieldOf(Q, "playertype");
        }
        // The kind comes first: a team's club keeps it among its teams, a person's among its players.
        const bool team = playerType->AsInteger() == pkTeam;
        // The new object is added to the tournament's Teams or Players at once. Only a team gets
        // its type set explicitly; a person keeps the type the new object starts with, which the
        // test for pkPerson further down relies on.
        TPlayer* player = (team ? Tournament->Teams : Tournament->Players)->Add();
        if (team)
            player->FPlayerType = pkTeam;
        player->SetID(id->AsInteger());
        reader.Read(Q, *player);
        player->LoadPicture();
        // The two kinds enter the working lists by different routes: a team through
        // CopyToTeamsList, a person by a direct Add to the owner's PlayersList. A player without
        // an owning tournament, or of a type other than pkPerson, is added to neither.
        if (team)
            player->CopyToTeamsList();
        else if (TTournament* owner = player->GetTournament(); owner && player->FPlayerType == pkPerson)
            // A player made just now is in no list yet: the list is not searched for him at every row.
            owner->PlayersList->Add(player);
    });
}

// Chooses a select and a matching list of names, lets SaveRow call back with the row to fill, and
// takes over the id SaveRow returns. Then it tells the listener and, after a first save, deals
// with waiting team players.
void TDM::SavePlayer(TPlayer* Player)
{
    const bool federation = IsFederationEdition(Edition());
    // Has to be read before the save: SetID below replaces the id with that of the stored row, and
    // after that a new player could no longer be told from an existing one.
    const bool isNew = Player->ID() <= 0;
    const TTournament* owner = Player->GetTournament();
    // The sport is known only through the owning tournament. A player without one is saved with
    // the plain federation columns.
    const bool federationJudo = federation && owner && owner->FSport == spJudo;
    // The select here and the names in the callback are chosen by the same two flags and must stay
    // paired: judo select with judo names, federation with SaveColumns(true), the rest with
    // SaveColumns(false). A name outside its select would be looked up in a row that does not have
    // it.
    const QString& select = federationJudo ? FederationJudoSelect : federation ? FederationSelect : OtherSelect;
    Player->SetID(SaveRow(select, Player->ID(), [&](TDBQuery& row) {
        for (const QString& name : federationJudo ? FederationJudoSaveColumns() : SaveColumns(federation))
            PlayerColumn(name).Write(*Player, row.FieldByName(name));
    }));
    // Comes after the save so that the handler sees the player with its final id. It is called for
    // new and changed players alike, but not when the save throws.
    if (FOnTVPlayerChanged)
        FOnTVPlayerChanged(Player);
    // Needed only when the player has just received its id. It must follow SetID, so that the id
    // is there for whatever was waiting for it.
    if (isNew)
        StoreWaitingTeamPlayers();
}

// An id of 0 means there is no row yet, so no statement is run. Only the row is removed: the
// TPlayer object and its places in the tournament's lists are left to the caller.
void TDM::DeletePlayer(TPlayer* Player)
{
    if (Player->ID() != 0)
        DeleteRow(QStringLiteral("delete from player where id= "), Player->ID());
}

// Writes the players of the list with one set of columns, picked by list type, organisation and
// the two name and class switches. The set is looked up among those already made on this thread,
// made if absent, and then handed to WriteBatch with a callback that binds one player at a time.
void TDM::WritePlayerBatch(TPlayerList& List, TPlayerListType ListType)
{
    // The columns of a kind of list and their parameters' names are made once: a take-in commits each record
    // on its own, and making them for a row of a hundred and more columns cost more than binding it. Kept per
    // thread, as the connections are.
    struct TPlayerBinds {
        // Columns names what the statement writes; Binds pairs each of those columns with its
        // parameter, such as "@ranking1" for ranking1. The column pointers lead into the static
        // vector of PlayerColumns and so outlive this cache.
        QStringList Columns;
        std::vector<std::pair<const TPlayerColumn*, QString>> Binds;
    };
    // The key holds everything the result of BatchColumns depends on. Changing a switch or opening
    // a tournament of another organisation therefore selects another entry, and nothing has to be
    // cleared. If BatchColumns came to depend on something more, that would have to join the key,
    // or an outdated set would be used.
    thread_local std::map<std::tuple<int, int, bool, bool>, TPlayerBinds> kept;
    // Without a tournament the organisation counts as 0, which matches none of the special cases:
    // pltValidateDB then writes just gender, dob and club.
    const int organization = Tournament ? Tournament->FOrganization : 0;
    auto found = kept.find({int(ListType), organization, UseAsianNames, UseParaClasses});
    if (found == kept.end()) {
        // Filled completely before it is stored. If PlayerColumn throws on an unknown name,
        // nothing has been added to the map and no half-made set is found by the next call.
        TPlayerBinds made;
        made.Columns = BatchColumns(ListType, organization);
        for (const QString& name : made.Columns)
            made.Binds.emplace_back(&PlayerColumn(name), QLatin1Char('@') + name);
        found = kept.emplace(std::make_tuple(int(ListType), organization, UseAsianNames, UseParaClasses),
                             std::move(made))
                    .first;
    }
    // Elements of a std::map keep their address when others are added, so this reference stays
    // valid while the batch is written.
    const TPlayerBinds& binds = found->second;
    if (binds.Columns.isEmpty())
        return;
    // Each value goes to its parameter by name, so the order of the columns does not matter here.
    // Every entry of Binds has its parameter because both lists were made from the same names.
    WriteBatch<TPlayer>(QStringLiteral("player"), binds.Columns, List, [&](TPlayer* player, TDBCommand& command) {
        for (const auto& [column, param] : binds.Binds)
            column->Bind(*player, command.ParamByName(param));
    });
}

// ---- teams: rows of the same table, told apart by their player type

void TDM::SaveTeam(TPlayer* Team)
{
    // Read before SetID for the same reason as in SavePlayer: afterwards the team has the id of
    // its stored row.
    const bool isNew = Team->ID() <= 0;
    // A team has no edition-specific columns: its whole row is written.
    Team->SetID(SaveRow(QStringLiteral("select * from player where id= "), Team->ID(), [&](TDBQuery& row) {
        // Writes every entry of PlayerColumns, which is why the row is fetched with "select *" and
        // not with one of the edition's selects.
        WriteRecordColumns(PlayerColumns(), *Team, row);
        // PlayerColumns does not contain playertype, so it is set by hand. Without it a new team
        // would not be stored as one, and LoadPlayers would put it among the persons at the next
        // open.
        SetFieldInteger(FieldOf(row, "playertype"), pkTeam);
    }));
    if (isNew)
        StoreWaitingTeamPlayers();
}

// Teams share the table with the players, so the statement is the same as in DeletePlayer. A team
// whose id is not positive has not been stored, and nothing is run for it.
void TDM::DeleteTeam(TPlayer* Team)
{
    if (Team->ID() > 0)
        DeleteRow(QStringLiteral("delete from player where id= "), Team->ID());
}

void TDM::WriteTeamBatch(TPlayerList& List)
{
    // One list is enough here, with no cache by key as in WritePlayerBatch, because the columns of
    // a team depend on neither organisation nor switches. It is made once and not changed
    // afterwards, so threads can share it.
    static const QStringList columns = ColumnNamesOf(PlayerColumns()) << QStringLiteral("playertype");
    WriteBatch<TPlayer>(QStringLiteral("player"), columns, List, [](TPlayer* team, TDBCommand& command) {
        // Binds all columns but the last; the line below supplies the playertype that was appended
        // to the list above. The two must stay in step, as each column named in the statement
        // needs its parameter set for every team.
        BindRecordColumns(PlayerColumns(), *team, command);
        ParamOf(command, "@playertype").SetAsInteger(pkTeam);
    });
}
