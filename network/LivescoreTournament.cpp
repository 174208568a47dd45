/*
 * Saves a tournament with its courts, sets, games and scores to a compact binary stream and loads
 * it back, and holds the copying, searching and locking of courts. Tables of property names and
 * member pointers drive the writer, the reader and the court copy alike. Saving nests from courts
 * down to scores, and loading mirrors that nesting, looking properties up by name. A load fills a
 * separate court list and hands it over only after the whole stream has been read. The court
 * list's lock guards that exchange, and saving locks each court as well.
 */
#include "network/LivescoreTournament.h"

#include "network/LivescoreCourtLock.h"
#include "network/LivescoreDom.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <variant>

#define S QStringLiteral

namespace ZJCommon {

namespace {

// ---------------------------------------------------------------------------------------------------------
// The tournament file: a property stream of our own. Every list is a run of properties, each a name (one
// length byte, 0 ending the list) and a typed value; a collection value is a run of item lists, each
// opened by a list marker and the run closed by an end marker. Readers skip what they do not know, so a
// later program may add properties without breaking older files.

const QByteArray kSignature = QByteArrayLiteral("ZJLT");
// The loader accepts exactly this number. A new property needs no higher version, since readers
// skip unknown names; a change to the layout itself does.
constexpr quint8 kVersion = 1;

// These numbers are written to the file as type bytes and must keep their values. vaNull also
// closes item lists and collections, and a name reader sees that same zero byte as a name of
// length 0.
enum TValueType : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt = 2,
    vaString = 3,
    vaFalse = 4,
    vaTrue = 5,
    vaDate = 6,
    vaCollection = 7,
};

// The largest text the reader takes; a length beyond it is a damaged file, not a name.
constexpr qint32 kMaxText = 16 * 1024 * 1024;

class TPropertyWriter {
  public:
    explicit TPropertyWriter(TStream& stream) : FStream(stream) {}
    void Bytes(const QByteArray& bytes) { FStream.WriteBytes(bytes); }
    void Byte(quint8 value) { FStream.WriteValue<quint8>(value); }
    void Name(const char* name)
    {
        // The length has a single byte, so a name may be at most 255 bytes. An empty name must not
        // be written, because its zero length would read as the end of the list.
        const QByteArray bytes(name);
        Byte(quint8(bytes.size()));
        Bytes(bytes);
    }
    void Value(const QString& value)
    {
        // The length counts UTF-8 bytes, not characters: a single "é" is stored with length 2.
        const QByteArray bytes = value.toUtf8();
        Byte(vaString);
        FStream.WriteValue<qint32>(qint32(bytes.size()));
        Bytes(bytes);
    }
    void Value(int value)
    {
        Byte(vaInt);
        FStream.WriteValue<qint32>(value);
    }
    // The type byte carries the whole value, so nothing follows it. Pass text as QString: a plain
    // string literal would convert to bool and land in this overload.
    void Value(bool value) { Byte(value ? vaTrue : vaFalse); }
    void Date(TDateTime value)
    {
        Byte(vaDate);
        FStream.WriteValue<double>(value);
    }
    void EndList() { Byte(vaNull); }

  private:
    TStream& FStream;
};

class TPropertyReader {
  public:
    explicit TPropertyReader(TStream& stream) : FStream(stream) {}
    quint8 Byte() { return FStream.ReadValue<quint8>(); }
    void Expect(quint8 type)
    {
        if (Byte() != type)
            throw EReadError(S("Invalid property value"));
    }
    // The next property's name; empty at the end of the list.
    QByteArray Name()
    {
        const quint8 length = Byte();
        return length == 0 ? QByteArray() : FStream.ReadBytes(length);
    }
    QString Text()
    {
        const qint32 length = FStream.ReadValue<qint32>();
        // The check comes before ReadBytes, so a damaged length is refused rather than used as a
        // size to read. The limit counts bytes and is itself still allowed.
        if (length < 0 || length > kMaxText)
            throw EReadError(S("Invalid property value"));
        return QString::fromUtf8(FStream.ReadBytes(length));
    }
    int Integer() { return FStream.ReadValue<qint32>(); }
    double Date() { return FStream.ReadValue<double>(); }
    // Skips a value whose type byte has been read.
    void Skip(quint8 type)
    {
        // Each case must consume exactly what the matching writer method produced, or the next
        // name would be read from the middle of a value.
        switch (type) {
        case vaInt:
            Integer();
            break;
        case vaString:
            Text();
            break;
        case vaFalse:
        case vaTrue:
            break;
        case vaDate:
            Date();
            break;
        case vaCollection:
            // Collections recurse through SkipList back into Skip, so an unknown collection is
            // passed over with everything nested in it.
            for (quint8 marker = Byte(); marker != vaNull; marker = Byte()) {
                if (marker != vaList)
                    throw EReadError(S("Invalid property value"));
                SkipList();
            }
            break;
        // An unknown type has no known length and cannot be skipped, so reading stops here. Later
        // additions to the format must therefore use the existing value types. vaNull and vaList
        // are refused too, as neither is a value by itself.
        default:
            throw EReadError(S("Invalid property value"));
        }
    }
    void SkipList()
    {
        // The name is only tested for being empty; the type byte after it decides how much to
        // skip.
        for (QByteArray name = Name(); !name.isEmpty(); name = Name())
            Skip(Byte());
    }

  private:
    TStream& FStream;
};

// A published property of a record: its name and the field it reads and writes.
template <class T> struct TProperty {
    const char* Name;
    // The alternatives are the only field types a table can hold. A field of another type needs an
    // alternative here plus a branch in both WriteProperty and ReadProperty.
    std::variant<QString T::*, int T::*, bool T::*, TDateTime T::*> Field;
};

template <class T> void WriteProperty(TPropertyWriter& writer, const T& item, const TProperty<T>& property)
{
    writer.Name(property.Name);
    std::visit(
        [&](auto field) {
            using V = std::remove_cvref_t<decltype(item.*field)>;
            // Dates need their own branch because Value has no overload for double, and a double
            // would convert equally well to int and to bool.
            if constexpr (std::is_same_v<V, double>)
                writer.Date(item.*field);
            else
                writer.Value(item.*field);
        },
        property.Field);
}

// Reads the value into the field when its type fits; a value of another type is skipped.
template <class T> void ReadProperty(TPropertyReader& reader, quint8 type, T& item, const TProperty<T>& property)
{
    std::visit(
        [&](auto field) {
            using V = std::remove_cvref_t<decltype(item.*field)>;
            // The type is tested before anything is read, and a fitting value returns from the
            // lambda at once. Only a mismatch reaches Skip at the end: a string stored for an int
            // field is read past and the field keeps the value it had.
            if constexpr (std::is_same_v<V, QString>) {
                if (type == vaString)
                    return void(item.*field = reader.Text());
            } else if constexpr (std::is_same_v<V, bool>) {
                if (type == vaTrue || type == vaFalse)
                    return void(item.*field = type == vaTrue);
            } else if constexpr (std::is_same_v<V, int>) {
                if (type == vaInt)
                    return void(item.*field = reader.Integer());
            } else {
                if (type == vaDate)
                    return void(item.*field = reader.Date());
            }
            reader.Skip(type);
        },
        property.Field);
}

// The array reference gives the table's size, so no count has to be passed. A name that is not in
// the table yields null, which ReadItem takes as the sign to skip the value.
template <class T, size_t N> const TProperty<T>* FindProperty(const TProperty<T> (&table)[N], const QByteArray& name)
{
    for (const TProperty<T>& property : table)
        if (name == property.Name)
            return &property;
    return nullptr;
}

// Turns P(Team1, FTeam1) into the pair "Team1" and &Record::FTeam1. Record is looked up where P is
// used, so it must be defined as the record type before each table and undefined after it.
#define P(name, field)                                                                                                 \
    {                                                                                                                  \
#name, &Record::field                                                                                          \
    }

#define Record TScore
// The names are the keys in the file, so renaming one makes the value in existing files unknown
// and skipped. The receiver, the server and the right-hand players of a score are not in this
// table and are not saved.
const TProperty<TScore> kScoreProperties[] = {
    P(Action, FAction),
    P(Team1Score, FTeam1Score),
    P(Team2Score, FTeam2Score),
    P(SecondService, FSecondService),
    P(Team1ChallengesRemaining, FTeam1ChallengesRemaining),
    P(Team2ChallengesRemaining, FTeam2ChallengesRemaining),
    P(ServiceOver, FServiceOver),
    P(SwapTeams, FSwapTeams),
    P(RallyType, FRallyType),
    P(Team1GamePoint, FTeam1GamePoint),
    P(Team2GamePoint, FTeam2GamePoint),
    P(StartSeconds, FStartSeconds),
    P(EndSeconds, FEndSeconds),
    P(Team1Player1Situation, FTeam1Player1Situation),
    P(Team1Player2Situation, FTeam1Player2Situation),
    P(Team1Player3Situation, FTeam1Player3Situation),
    P(Team2Player1Situation, FTeam2Player1Situation),
    P(Team2Player2Situation, FTeam2Player2Situation),
    P(Team2Player3Situation, FTeam2Player3Situation),
};
#undef Record

#define Record TGame
// GameType must stay the first entry: WriteGames writes entry 0, then the scores, then the
// remaining entries.
const TProperty<TGame> kGameProperties[] = {
    P(GameType, FGameType),
    P(Winner, FWinner),
    P(Team1Points, FTeam1Points),
    P(Team2Points, FTeam2Points),
};
#undef Record

#define Record TSet
const TProperty<TSet> kSetProperties[] = {
    P(SetType, FSetType), P(Team1Points, FTeam1Points), P(Team2Points, FTeam2Points),
    P(Winner, FWinner),   P(SettingID, FSettingID),     P(StartTime, FStartTime),
};
#undef Record

#define Record TCourt
// This table serves the file and TCourt::Assign, so a field added here is both saved and copied.
// Its order sets the order in the file, but reading goes by name and does not depend on it.
const TProperty<TCourt> kCourtProperties[] = {
    P(Team1, FTeam1),
    P(Team2, FTeam2),
    P(Team1Player1NameTypeID, FTeam1Player1NameTypeID),
    P(Team1Player2NameTypeID, FTeam1Player2NameTypeID),
    P(Team2Player1NameTypeID, FTeam2Player1NameTypeID),
    P(Team2Player2NameTypeID, FTeam2Player2NameTypeID),
    P(Team1Player2FirstName, FTeam1Player2FirstName),
    P(Team1Player1FirstName, FTeam1Player1FirstName),
    P(Team2Player2FirstName, FTeam2Player2FirstName),
    P(Team2Player1FirstName, FTeam2Player1FirstName),
    P(Team1Player2LastName, FTeam1Player2LastName),
    P(Team1Player1LastName, FTeam1Player1LastName),
    P(Team2Player2LastName, FTeam2Player2LastName),
    P(Team2Player1LastName, FTeam2Player1LastName),
    P(Team1Player2MiddleName, FTeam1Player2MiddleName),
    P(Team1Player1MiddleName, FTeam1Player1MiddleName),
    P(Team2Player2MiddleName, FTeam2Player2MiddleName),
    P(Team2Player1MiddleName, FTeam2Player1MiddleName),
    P(ID, FID),
    P(Name, FName),
    P(TournamentName, FTournamentName),
    P(Event, FEvent),
    P(DoubleEvent, FDoubleEvent),
    P(EventType, FEventType),
    P(PlannedTime, FPlannedTime),
    P(SecondService, FSecondService),
    P(Team1Flag, FTeam1Flag),
    P(Team2Flag, FTeam2Flag),
    P(Team1Country, FTeam1Country),
    P(Team2Country, FTeam2Country),
    P(Team1Points, FTeam1Points),
    P(Team2Points, FTeam2Points),
    P(MatchID, FMatchID),
    P(Winner, FWinner),
    P(State, FState),
    P(DeviceCode, FDeviceCode),
    P(Team1Player2Flag, FTeam1Player2Flag),
    P(Team1Player1Flag, FTeam1Player1Flag),
    P(Team2Player2Flag, FTeam2Player2Flag),
    P(Team2Player1Flag, FTeam2Player1Flag),
    P(Team1Player2Country, FTeam1Player2Country),
    P(Team1Player1Country, FTeam1Player1Country),
    P(Team2Player2Country, FTeam2Player2Country),
    P(Team2Player1Country, FTeam2Player1Country),
    P(EventGender, FEventGender),
    P(Code, FCode),
    P(SportID, FSportID),
    P(Team2XZJID, FTeam2XZJID),
    P(Team1XZJID, FTeam1XZJID),
    P(Team2Player2XZJID, FTeam2Player2XZJID),
    P(Team2Player1XZJID, FTeam2Player1XZJID),
    P(Team1Player2XZJID, FTeam1Player2XZJID),
    P(Team1Player1XZJID, FTeam1Player1XZJID),
    P(Team1Player1MemberID, FTeam1Player1MemberID),
    P(Team1Player2MemberID, FTeam1Player2MemberID),
    P(Team2Player1MemberID, FTeam2Player1MemberID),
    P(Team2Player2MemberID, FTeam2Player2MemberID),
    P(DefaultDeviceCode, FDefaultDeviceCode),
    P(ViewState, FViewState),
    P(PublishToInternet, FPublishToInternet),
    P(ShuttlesUsed, FShuttlesUsed),
    P(Round, FRound),
    P(Uploaded, FUploaded),
    P(Printed, FPrinted),
    P(EndTime, FEndTime),
    P(StartTime, FStartTime),
    P(LocalStartTime, FLocalStartTime),
    P(WinnerScoreStatus, FWinnerScoreStatus),
    P(Duration, FDuration),
    P(Draw, FDraw),
    P(MatchNr, FMatchNr),
    P(TournamentCode, FTournamentCode),
    P(Official1Country, FOfficial1Country),
    P(Official2FirstName, FOfficial2FirstName),
    P(Official1FirstName, FOfficial1FirstName),
    P(Official2Name, FOfficial2Name),
    P(Official1Name, FOfficial1Name),
    P(Official2Country, FOfficial2Country),
    P(TimeStamp, FTimeStamp),
    P(TimeStampChanged, FTimeStampChanged),
    P(TenMinuteRuleActive, FTenMinuteRuleActive),
    P(Team1Player1Number, FTeam1Player1Number),
    P(Team2Player2Number, FTeam2Player2Number),
    P(Team2Player1Number, FTeam2Player1Number),
    P(Team1Player2Number, FTeam1Player2Number),
    P(Team2Seed2, FTeam2Seed2),
    P(Team2Seed1, FTeam2Seed1),
    P(Team1Seed2, FTeam1Seed2),
    P(Team1Seed1, FTeam1Seed1),
    P(Team1Player1Club, FTeam1Player1Club),
    P(Team2Player2Club, FTeam2Player2Club),
    P(Team2Player1Club, FTeam2Player1Club),
    P(Team1Player2Club, FTeam1Player2Club),
    P(PacketID, FPacketID),
    P(MatchState, FMatchState),
    P(HeartBeatTimeStamp, FHeartBeatTimeStamp),
    P(HeartBeatCounter, FHeartBeatCounter),
    P(TournamentLink, FTournamentLink),
    P(Team2ChallengesRemaining, FTeam2ChallengesRemaining),
    P(Team1ChallengesRemaining, FTeam1ChallengesRemaining),
    P(TeamMatchID, FTeamMatchID),
    P(Team1Player1ForeignID, FTeam1Player1ForeignID),
    P(Team2Player2ForeignID, FTeam2Player2ForeignID),
    P(Team2Player1ForeignID, FTeam2Player1ForeignID),
    P(Team1Player2ForeignID, FTeam1Player2ForeignID),
    P(Team1InitScore, FTeam1InitScore),
    P(Team2InitScore, FTeam2InitScore),
    P(BallInPlay, FBallInPlay),
    P(UseBallInPlay, FUseBallInPlay),
    P(DialogState, FDialogState),
    P(Team1Player3ForeignID, FTeam1Player3ForeignID),
    P(Team1Player3MemberID, FTeam1Player3MemberID),
    P(Team1Player3XZJID, FTeam1Player3XZJID),
    P(Team1Player3MiddleName, FTeam1Player3MiddleName),
    P(Team2Player3FirstName, FTeam2Player3FirstName),
    P(Team1Player3FirstName, FTeam1Player3FirstName),
    P(Team2Player3LastName, FTeam2Player3LastName),
    P(Team2Player3Flag, FTeam2Player3Flag),
    P(Team2Player3NameTypeID, FTeam2Player3NameTypeID),
    P(Team1Player3LastName, FTeam1Player3LastName),
    P(Team1Player3Flag, FTeam1Player3Flag),
    P(Team1Player3NameTypeID, FTeam1Player3NameTypeID),
    P(Team2Player3Club, FTeam2Player3Club),
    P(Team2Player3Country, FTeam2Player3Country),
    P(Team2Player3Number, FTeam2Player3Number),
    P(Team2Player3ForeignID, FTeam2Player3ForeignID),
    P(Team1Player3Club, FTeam1Player3Club),
    P(Team2Player3MemberID, FTeam2Player3MemberID),
    P(Team2Player3XZJID, FTeam2Player3XZJID),
    P(Team1Player3Country, FTeam1Player3Country),
    P(Team2Player3MiddleName, FTeam2Player3MiddleName),
    P(Team1Player3Number, FTeam1Player3Number),
    P(TripleServiceOrder, FTripleServiceOrder),
    P(Official2MemberID, FOfficial2MemberID),
    P(Official1MemberID, FOfficial1MemberID),
    P(CameraPosition, FCameraPosition),
    P(Official2NameTypeID, FOfficial2NameTypeID),
    P(Official1NameTypeID, FOfficial1NameTypeID),
};
#undef Record
#undef P

void WriteScores(TPropertyWriter& writer, const TScores& scores)
{
    // An empty collection is the two bytes 7 and 0. With one item it is 7, then 1, the item's
    // properties, a 0 closing the item and a 0 closing the collection.
    writer.Byte(vaCollection);
    for (const TScore* score : scores) {
        writer.Byte(vaList);
        for (const auto& property : kScoreProperties)
            WriteProperty(writer, *score, property);
        writer.EndList();
    }
    writer.EndList();
}

void WriteGames(TPropertyWriter& writer, const TGames& games)
{
    writer.Byte(vaCollection);
    for (const TGame* game : games) {
        writer.Byte(vaList);
        WriteProperty(writer, *game, kGameProperties[0]);
        // The name goes out first and WriteScores adds the type byte and value, so the nested
        // collection looks like any other property of the game.
        writer.Name("Scores");
        WriteScores(writer, game->FScores);
        for (size_t i = 1; i < std::size(kGameProperties); ++i)
            WriteProperty(writer, *game, kGameProperties[i]);
        writer.EndList();
    }
    writer.EndList();
}

void WriteSets(TPropertyWriter& writer, const TSets& sets)
{
    writer.Byte(vaCollection);
    for (const TSet* set : sets) {
        writer.Byte(vaList);
        for (const auto& property : kSetProperties)
            WriteProperty(writer, *set, property);
        writer.Name("Games");
        WriteGames(writer, set->FGames);
        writer.EndList();
    }
    writer.EndList();
}

// Writes no name of its own, which lets SaveToFile use it both for the value of the Courts
// property and for the separate collection after the property list.
void WriteCourts(TPropertyWriter& writer, const TCourts& courts)
{
    writer.Byte(vaCollection);
    for (const TCourt* court : courts) {
        writer.Byte(vaList);
        for (const auto& property : kCourtProperties)
            WriteProperty(writer, *court, property);
        writer.Name("Sets");
        WriteSets(writer, court->FSets);
        writer.EndList();
    }
    writer.EndList();
}

// Calls AReadItem for each item list of a collection value whose type byte has been read.
template <class F> void ReadCollection(TPropertyReader& reader, quint8 type, F AReadItem)
{
    if (type != vaCollection)
        throw EReadError(S("Invalid property value"));
    for (quint8 marker = reader.Byte(); marker != vaNull; marker = reader.Byte()) {
        if (marker != vaList)
            throw EReadError(S("Invalid property value"));
        // The callback must read its item up to and including the closing zero. Stopping earlier
        // would make the next property byte pass for a marker.
        AReadItem();
    }
}

// Reads the properties of one item list; ANested handles the nested collections by name and says
// whether it took the value.
template <class T, size_t N, class F>
void ReadItem(TPropertyReader& reader, T& item, const TProperty<T> (&table)[N], F ANested)
{
    for (QByteArray name = reader.Name(); !name.isEmpty(); name = reader.Name()) {
        const quint8 type = reader.Byte();
        // ANested is asked first, with name and type already read. If it returns true it must have
        // consumed the value; if it returns false it must have read nothing, because the table
        // lookup or Skip then reads that value.
        if (ANested(name, type))
            continue;
        if (const TProperty<T>* property = FindProperty(table, name))
            ReadProperty(reader, type, item, *property);
        else
            reader.Skip(type);
    }
}

void ReadScores(TPropertyReader& reader, quint8 type, TScores& scores)
{
    // Clearing first makes the collection replace the list rather than add to it, also when the
    // same property occurs twice.
    scores.Clear();
    ReadCollection(reader, type, [&] {
        // Scores hold no nested collections, so the callback declines each name and all properties
        // go through the table.
        ReadItem(reader, *scores.Add(), kScoreProperties, [](const QByteArray&, quint8) { return false; });
    });
}

void ReadGames(TPropertyReader& reader, quint8 type, TGames& games)
{
    games.Clear();
    ReadCollection(reader, type, [&] {
        // The game joins the list before its properties are read, so a failure leaves it there
        // half filled. LoadFromFile avoids trouble from that by reading into a list of its own.
        TGame* game = games.Add();
        ReadItem(reader, *game, kGameProperties, [&](const QByteArray& name, quint8 valueType) {
            if (name != "Scores")
                return false;
            ReadScores(reader, valueType, game->FScores);
            return true;
        });
    });
}

void ReadSets(TPropertyReader& reader, quint8 type, TSets& sets)
{
    sets.Clear();
    ReadCollection(reader, type, [&] {
        TSet* set = sets.Add();
        ReadItem(reader, *set, kSetProperties, [&](const QByteArray& name, quint8 valueType) {
            // The names tested in these callbacks must match the ones WriteGames, WriteSets and
            // WriteCourts pass to Name. With another spelling the whole nested collection would be
            // skipped without an error.
            if (name != "Games")
                return false;
            ReadGames(reader, valueType, set->FGames);
            return true;
        });
    });
}

void ReadCourts(TPropertyReader& reader, quint8 type, TCourts& courts)
{
    // The clear matters in LoadFromFile, which calls this twice on the same list: the second
    // collection takes the place of the first instead of doubling the courts.
    courts.Clear();
    ReadCollection(reader, type, [&] {
        TCourt* court = courts.Add();
        ReadItem(reader, *court, kCourtProperties, [&](const QByteArray& name, quint8 valueType) {
            if (name != "Sets")
                return false;
            ReadSets(reader, valueType, court->FSets);
            return true;
        });
    });
}

// Copies by hand, level by level, into new objects, so the two courts share no sets, games or
// scores. Unlike court fields, a new field of a set, game or score must be added here as well as
// to its table.
void CopySets(const TSets& from, TSets& to)
{
    to.Clear();
    for (const TSet* set : from) {
        TSet* copy = to.Add();
        copy->FTeam1Points = set->FTeam1Points;
        copy->FTeam2Points = set->FTeam2Points;
        copy->FWinner = set->FWinner;
        copy->FSettingID = set->FSettingID;
        copy->FStartTime = set->FStartTime;
        copy->FSetType = set->FSetType;
        copy->Team1Stats = set->Team1Stats;
        copy->Team2Stats = set->Team2Stats;
        for (const TGame* game : set->FGames) {
            TGame* gameCopy = copy->FGames.Add();
            gameCopy->FGameType = game->FGameType;
            gameCopy->FWinner = game->FWinner;
            gameCopy->FTeam1Points = game->FTeam1Points;
            gameCopy->FTeam2Points = game->FTeam2Points;
            gameCopy->Team1Stats = game->Team1Stats;
            gameCopy->Team2Stats = game->Team2Stats;
            for (const TScore* score : game->FScores) {
                TScore* scoreCopy = gameCopy->FScores.Add();
                // The receiver, the server and the right-hand players are copied although the
                // score table lacks them, so a copied court keeps more than a saved one.
                scoreCopy->FReceiver = score->FReceiver;
                scoreCopy->FService = score->FService;
                scoreCopy->FTeam1Score = score->FTeam1Score;
                scoreCopy->FTeam2Score = score->FTeam2Score;
                scoreCopy->FAction = score->FAction;
                scoreCopy->FSecondService = score->FSecondService;
                scoreCopy->FRallyType = score->FRallyType;
                scoreCopy->FTeam1GamePoint = score->FTeam1GamePoint;
                scoreCopy->FTeam2GamePoint = score->FTeam2GamePoint;
                scoreCopy->FEndSeconds = score->FEndSeconds;
                scoreCopy->FStartSeconds = score->FStartSeconds;
                scoreCopy->FRightPlayerTeam1 = score->FRightPlayerTeam1;
                scoreCopy->FRightPlayerTeam2 = score->FRightPlayerTeam2;
                scoreCopy->FSwapTeams = score->FSwapTeams;
                scoreCopy->FTeam1Player1Situation = score->FTeam1Player1Situation;
                scoreCopy->FTeam1Player2Situation = score->FTeam1Player2Situation;
                scoreCopy->FTeam1Player3Situation = score->FTeam1Player3Situation;
                scoreCopy->FTeam2Player1Situation = score->FTeam2Player1Situation;
                scoreCopy->FTeam2Player2Situation = score->FTeam2Player2Situation;
                scoreCopy->FTeam2Player3Situation = score->FTeam2Player3Situation;
                scoreCopy->FServiceOver = score->FServiceOver;
                scoreCopy->FTeam1ChallengesRemaining = score->FTeam1ChallengesRemaining;
                scoreCopy->FTeam2ChallengesRemaining = score->FTeam2ChallengesRemaining;
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Court copy

void TCourt::Assign(const TCourt& ASource)
{
    // Without this test, copying a court onto itself would empty its sets, since CopySets clears
    // the target before reading the source.
    if (&ASource == this)
        return;
    // Each table entry is applied to both courts through the same member pointer, whatever the
    // type of the field.
    for (const auto& property : kCourtProperties)
        std::visit([&](auto field) { this->*field = ASource.*field; }, property.Field);
    // The public fields the file does not keep are copied too: a copy is the same court.
    FService = ASource.FService;
    FReceiver = ASource.FReceiver;
    FBestOfSets = ASource.FBestOfSets;
    FSetFormat = ASource.FSetFormat;
    FLastSetFormat = ASource.FLastSetFormat;
    FGameFormat = ASource.FGameFormat;
    Team1Stats = ASource.Team1Stats;
    Team2Stats = ASource.Team2Stats;
    CopySets(ASource.FSets, FSets);
}

// ---------------------------------------------------------------------------------------------------------
// Court list

void TCourts::Lock(bool ACourts)
{
    // The list is locked before its courts, so the loop runs over a list that other holders of
    // this lock cannot change. Code that takes both kinds of lock should keep this order to avoid
    // a deadlock.
    CriticalSection.lock();
    if (ACourts)
        for (TCourt* court : *this)
            court->Lock();
}

void TCourts::Unlock(bool ACourts)
{
    // Courts are released before the list, because the loop still needs the list to stay as it is.
    // ACourts must have the same value as in the matching Lock call.
    if (ACourts)
        for (TCourt* court : *this)
            court->Unlock();
    CriticalSection.unlock();
}

TCourt* TCourts::FindCourt(int AID) const
{
    // The first match in list order wins, as in the other searches here; null means that none was
    // found.
    for (TCourt* court : *this)
        if (court->FID == AID)
            return court;
    return nullptr;
}

TCourt* TCourts::FindCourt(const QString& ACode) const
{
    for (TCourt* court : *this)
        if (court->FCode == ACode)
            return court;
    return nullptr;
}

TCourt* TCourts::FindMatch(int AMatchID) const
{
    // A cleared court carries match -1 and an unstored match has ID -1: they must not find each other.
    if (AMatchID < 1)
        return nullptr;
    for (TCourt* court : *this)
        if (court->FMatchID == AMatchID)
            return court;
    return nullptr;
}

void TCourts::SetCourt(int AIndex, const TCourt& ACourt)
{
    // Copies into the court already at that position instead of replacing the object, so pointers
    // to it remain valid.
    GetItem(AIndex)->Assign(ACourt);
}

void TCourts::LoadFromPath(const QString& APath)
{
    // The old courts go first, so a folder without matching files leaves the list empty.
    Clear();
    QStringList files;
    FindFiles(APath, false, files);
    for (const QString& file : files)
        if (QFileInfo(file).suffix().compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
            Add()->LoadFromXMLFile(file);
}

// ---------------------------------------------------------------------------------------------------------
// Devices

void TDevice::Assign(const TDevice& ASource)
{
    FIP = ASource.FIP;
    FName = ASource.FName;
    FCourtCode = ASource.FCourtCode;
    FState = ASource.FState;
    FPower = ASource.FPower;
    FBattery = ASource.FBattery;
    FBatteryLife = ASource.FBatteryLife;
    FCode = ASource.FCode;
}

TDevice* TDevices::FindDevice(const QString& ACode) const
{
    for (TDevice* device : *this)
        if (device->FCode == ACode)
            return device;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Tournament

void TTournament::Clear()
{
    // FLinkCode, FEnabled and FileName are left as they are, so a cleared tournament can still be
    // saved under its current file name.
    FCourts.Clear();
    FName.clear();
    FID.clear();
    FCode.clear();
    FSportID = -1;
}

void TTournament::LoadFromFile(const QString& AFileName)
{
    // Set before the existence check, so a later Save writes to this path even when there was no
    // file to load.
    FileName = AFileName;
    if (!QFileInfo::exists(AFileName)) {
        Clear();
        return;
    }
    // Only the list is locked, not the individual courts, as the load replaces the list's
    // contents.
    FCourts.Lock(false);
    // Read into a copy first: a file that breaks off half-way changes nothing but what Clear resets.
    QString name = FName, code = FCode, linkCode = FLinkCode, id = FID;
    // The locals start with the current values, so a property that is absent from the file, or
    // stored with another type, leaves the tournament's value unchanged.
    int sportID = FSportID;
    bool enabled = FEnabled;
    TCourts courts;
    try {
        TFileStream file(AFileName, fmOpenRead);
        TPropertyReader reader(file);
        // The signature is compared before the version byte is read, so a foreign file is turned
        // away at its first bytes.
        if (file.ReadBytes(kSignature.size()) != kSignature || reader.Byte() != kVersion)
            throw EReadError(S("Invalid stream format"));
        for (QByteArray property = reader.Name(); !property.isEmpty(); property = reader.Name()) {
            const quint8 type = reader.Byte();
            // The type belongs to each condition, so a known name with an unexpected type falls
            // through to Skip. Courts is the exception: with any type but a collection,
            // ReadCollection throws and the load fails.
            if (property == "Name" && type == vaString)
                name = reader.Text();
            else if (property == "SportID" && type == vaInt)
                sportID = reader.Integer();
            else if (property == "Code" && type == vaString)
                code = reader.Text();
            else if (property == "LinkCode" && type == vaString)
                linkCode = reader.Text();
            else if (property == "ID" && type == vaString)
                id = reader.Text();
            else if (property == "Enabled" && (type == vaTrue || type == vaFalse))
                enabled = type == vaTrue;
            else if (property == "Courts")
                ReadCourts(reader, type, courts);
            else
                reader.Skip(type);
        }
        // The courts follow once more as a collection of their own; they replace those read above.
        ReadCourts(reader, reader.Byte(), courts);
        // From here on the whole stream has been read, including the second court collection, so
        // the assignments start only after the last possible format error.
        FName = name;
        FSportID = sportID;
        FCode = code;
        FLinkCode = linkCode;
        FID = id;
        FEnabled = enabled;
        FCourts.Clear();
        // Moves the court objects across rather than copying them. Taking the first one each time
        // keeps their order, and the loop ends because each Extract shortens the source list.
        while (courts.Count() > 0)
            FCourts.AddItem(courts.Extract(courts.GetItem(0)));
    } catch (const std::exception&) {
        // A failed load is not reported to the caller; it shows as a tournament without courts and
        // with SportID -1. Control then goes on to the Unlock below.
        Clear();
    }
    FCourts.Unlock(false);
}

void TTournament::Save()
{
    // A tournament that was never given a file name is not saved, and no error is raised.
    if (!FileName.isEmpty())
        SaveToFile(FileName);
}

void TTournament::SaveToFile(const QString& AFileName)
{
    // The courts are locked too, since every field of each court is read while writing and the
    // file should show one moment.
    FCourts.Lock(true);
    try {
        // Everything is built in memory first, so an exception while the properties are written
        // leaves an existing file untouched. The disk is reached only at the final SaveToFile.
        TMemoryStream buffer;
        TPropertyWriter writer(buffer);
        writer.Bytes(kSignature);
        writer.Byte(kVersion);
        writer.Name("Name");
        writer.Value(FName);
        writer.Name("SportID");
        writer.Value(FSportID);
        writer.Name("Code");
        writer.Value(FCode);
        writer.Name("LinkCode");
        writer.Value(FLinkCode);
        writer.Name("ID");
        writer.Value(FID);
        writer.Name("Enabled");
        writer.Value(FEnabled);
        writer.Name("Courts");
        WriteCourts(writer, FCourts);
        writer.EndList();
        // The second copy is part of the format: LoadFromFile reads a court collection after the
        // property list and fails if it is missing.
        WriteCourts(writer, FCourts);
        buffer.SaveToFile(AFileName);
    } catch (...) {
        // The locks must be released on this path as well, before the error goes on to the caller;
        // otherwise the list and its courts would stay locked.
        FCourts.Unlock(true);
        throw;
    }
    FCourts.Unlock(true);
}

void TTournament::UpdatePacketID(TCourt& ACourt)
{
    // Courts without a stored match get no number and keep the FPacketID they have.
    if (ACourt.FMatchID <= 0)
        return;
    // One step under the list's lock, so two threads never hand out the same number.
    auto* packets = FPacketIDList.LockPointer();
    const auto found = packets->find(ACourt.FMatchID);
    // The count belongs to the match, not the court. The first call for match 12 gives 0, the next
    // 1, then 2, and the match continues from there if it moves to another court.
    ACourt.FPacketID = found == packets->end() ? 0 : found->second + 1;
    (*packets)[ACourt.FMatchID] = ACourt.FPacketID;
    // The map pointer and the iterator must not be used after this call, as another thread may
    // then change the map.
    FPacketIDList.UnlockPointer();
}

} // namespace ZJCommon

#undef S
