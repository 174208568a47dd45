/*
 * Builds the lists of candidate events that the pickers offer and derives the names those events
 * get. EventCandidates picks one route: two organisation numbers take their rows from an
 * event-list source, otherwise the edition chooses the wheelchair, beach or general builder, each
 * appending to one TCandidates in the order offered. Naming is separate: StandardEventName joins a
 * code for gender and type with the text of Qualifiers, and EventCategoryName uses that text
 * alone, so events that differ only in gender or type share a category. No state is kept between
 * calls.
 */
#include "setup/events/pickers/StandardEvents.h"

#include "exchange/imports/ImportExcel.h"
#include "foundation/ArchiveGraphic.h"
#include "platform/rtl/Stream.h"
#include "platform/sheet/XlsxReader.h"

#include <QTemporaryDir>
#include <QFile>
#include <exception>

namespace {

// The sport changes how Qualifiers writes an upper age, and for judo also which code Code returns.
constexpr int sportSquash = 1;
constexpr int sportBadminton = 2;
constexpr int sportJudo = 13;

// Gender and type pairs of the lists.
struct TPair {
    int Gender;
    int Type;
};
constexpr TPair MS{1, 1}, WS{2, 1}, MD{1, 2}, WD{2, 2}, XD{3, 2};
// MixedSingles has no code of its own: Code returns an empty string for gender 3 with type 1.
// Others offers it only under organisation 17, which spells its names out.
constexpr TPair BS{4, 1}, GS{5, 1}, BD{4, 2}, GD{5, 2}, MixedSingles{3, 1};
// The order matters: Others pairs its caption arrays with these entries by index, so "HE Rating"
// must meet MS and "GD Rating" must meet XD.
constexpr TPair TheFive[] = {MS, WS, MD, WD, XD};

class TCandidates {
  public:
    std::vector<TEventCandidate> List;

    // The reference points into the vector and holds only until the next Add, which may move the
    // elements. Callers therefore fill in the remaining fields before adding another candidate.
    TEventCandidate& Add(TPair pair, const QString& caption = QString())
    {
        TEventCandidate c;
        c.Gender = pair.Gender;
        c.EventType = pair.Type;
        c.Caption = caption;
        List.push_back(c);
        return List.back();
    }
    void Five(const QString& level, int minAge, int maxAge)
    {
        for (TPair pair : TheFive) {
            TEventCandidate& c = Add(pair);
            c.Level = level;
            c.MinAge = minAge;
            c.MaxAge = maxAge;
        }
    }
};

// Several rows share one gender and type, such as MS, MS2, MSC and MS2C, all with pair {1, 1}.
// Only the caption tells them apart, so it must be set on every row.
void Wheelchair(TCandidates& out)
{
    const struct {
        const char* Code;
        TPair Pair;
    } rows[] = {{"MS", MS},       {"MS2", MS},   {"WS", WS},   {"WS2", WS},   {"QS", {7, 1}}, {"QS2", {7, 1}},
                {"JS", {6, 1}},   {"BS", BS},    {"GS", GS},   {"MD", MD},    {"MD2", MD},    {"WD", WD},
                {"QD", {7, 2}},   {"JD", {6, 2}}, {"BD", BD},  {"GD", GD},    {"XD", XD},     {"MSC", MS},
                {"MS2C", MS},     {"WSC", WS},   {"WS2C", WS}, {"QSC", {7, 1}}, {"QS2C", {7, 1}}, {"JSC", {6, 1}},
                {"BSC", BS},      {"GSC", GS}};
    for (const auto& r : rows)
        out.Add(r.Pair, QLatin1String(r.Code));
}

void Beach(TCandidates& out, TEventPickerKind kind)
{
    const bool codes = kind == TEventPickerKind::Codes;
    // The caption is copied into a QString within the call, so a qPrintable buffer, which lives
    // only until the end of the calling statement, is enough.
    const auto add = [&out](TPair pair, const char* caption, int minAge, int maxAge) {
        TEventCandidate& c = out.Add(pair, QLatin1String(caption));
        c.MinAge = minAge;
        c.MaxAge = maxAge;
    };
    if (codes) {
        add(MD, "QVF MD", 0, 0);
        add(WD, "QVF WD", 0, 0);
        add(BD, "QVF BD18", 0, 18);
        add(GD, "QVF GD18", 0, 18);
        add(XD, "XD", 0, 0);
        add(XD, "XD18", 0, 18);
    } else {
        add(MD, "MD", 0, 0);
        add(WD, "WD", 0, 0);
        add(XD, "XD", 0, 0);
    }
    for (int age : {12, 14, 16}) {
        add(BD, qPrintable(QStringLiteral("BD%1").arg(age)), 0, age);
        add(GD, qPrintable(QStringLiteral("GD%1").arg(age)), 0, age);
        add(XD, qPrintable(QStringLiteral("XD%1").arg(age)), 0, age);
    }
    // The code list already has its under-18 doubles above, under other captions; the category
    // list gets them in age order after 16.
    if (!codes) {
        add(BD, "BD18", 0, 18);
        add(GD, "GD18", 0, 18);
        add(XD, "XD18", 0, 18);
    }
    for (int age : {35, 40, 50}) {
        add(MD, qPrintable(QStringLiteral("MD%1").arg(age)), age, 0);
        add(WD, qPrintable(QStringLiteral("WD%1").arg(age)), age, 0);
        add(XD, qPrintable(QStringLiteral("XD%1").arg(age)), age, 0);
    }
    // With 0 the open singles fall into the same category as the open doubles, because
    // EventCategoryName would turn an upper age of 99 into text of its own.
    add(MS, "MS", 0, codes ? 99 : 0);
    add(WS, "WS", 0, codes ? 99 : 0);
    for (int age : {12, 14, 16, 18}) {
        add(BS, qPrintable(QStringLiteral("BS%1").arg(age)), 0, age);
        add(GS, qPrintable(QStringLiteral("GS%1").arg(age)), 0, age);
    }
    for (int age : {35, 40, 50}) {
        add(MS, qPrintable(QStringLiteral("MS%1").arg(age)), age, 0);
        add(WS, qPrintable(QStringLiteral("WS%1").arg(age)), age, 0);
    }
    if (codes)
        for (const char* suffix : {" Promo", " [Non-QVF]"}) {
            add(MD, qPrintable(QStringLiteral("MD") + QLatin1String(suffix)), 0, 99);
            add(WD, qPrintable(QStringLiteral("WD") + QLatin1String(suffix)), 0, 99);
            add(XD, qPrintable(QStringLiteral("XD") + QLatin1String(suffix)), 0, 99);
        }
}

// Edition 6 leaves out the open events, the levels and the youth ages; the senior ages at the end
// are added for every edition that comes through this builder.
void Others(TCandidates& out, const TEventCandidateInputs& in, TEventPickerKind kind)
{
    const bool seniors = in.Edition == 6;
    const bool codes = kind == TEventPickerKind::Codes;
    const int org = in.Organization;
    if (!seniors) {
        out.Five(QString(), 0, 0);
        // For organisation 33 the extra blank adds to the one Qualifiers writes, so level "A"
        // gives "MS  A" with two blanks.
        for (const QString& level : in.Levels)
            out.Five(org == 33 ? QLatin1Char(' ') + level : level, 0, 0);
    }
    if (org == 104) {
        const char* ratings[] = {"HE Rating", "DE Rating", "HD Rating", "DD Rating", "GD Rating"};
        for (int i = 0; i < 5; ++i) {
            TEventCandidate& c = out.Add(TheFive[i], QLatin1String(ratings[i]));
            // The code list marks these rows by sub-grading, the category list by a category of
            // their own, without which they would be grouped with the open events.
            if (codes)
                c.SubGrading = 605;
            else
                c.Category = QStringLiteral("Rating");
        }
        if (codes) {
            const char* padel[] = {"HE Padel", "DE Padel", "HD Padel", "DD Padel", "GD Padel"};
            for (int i = 0; i < 5; ++i) {
                TEventCandidate& c = out.Add(TheFive[i], QLatin1String(padel[i]));
                c.Grading = 14;
                c.SubGrading = 1206;
            }
        }
    }
    if (org == 17) {
        const struct {
            const char* Text;
            TPair Pair;
            const char* Category;
        } rows[] = {{"Boys", BS, "JR Ratings Matches"},
                    {"Girls", GS, "JR Ratings Matches"},
                    {"Men's", MS, "Ratings Matches"},
                    {"Women's", WS, "Ratings Matches"}};
        for (const auto& r : rows) {
            TEventCandidate& c = out.Add(r.Pair, QLatin1String(r.Text) + QStringLiteral(" Ratings Matches"));
            if (!codes)
                c.Category = QLatin1String(r.Category);
        }
    }
    if (!seniors) {
        // By default the ages are 8, 10, 12, 14, 16 and 18. Organisation 27 gets each age from 10
        // to 19; organisations 17 and 99, and 106 in the code list, get each age from 8 to 18.
        int start = 8, end = 18, step = 2, mixedLimit = 0;
        if (org == 27) {
            start = 10;
            end = 19;
            step = 1;
        } else if (org == 17) {
            step = 1;
            mixedLimit = 10;
        } else if (org == 99 || (codes && org == 106)) {
            step = 1;
        }
        for (int age = start; age <= end; age += step) {
            for (TPair pair : {BS, GS, BD, GD})
                out.Add(pair).MaxAge = age;
            // A limit of 0 switches mixed singles off, since the ages start at 8. Organisation 17
            // gets them for 8, 9 and 10.
            if (age <= mixedLimit)
                out.Add(MixedSingles).MaxAge = age;
            out.Add(XD).MaxAge = age;
        }
        if (org == 17)
            out.Five(QString(), 0, 21);
        if (org == 54) {
            out.Five(QString(), 0, 21);
            out.Five(QString(), 0, 22);
        }
    }
    if (org == 54) {
        const char* rows[] = {"HS E+U19", "DS E+U19", "HD E+U19", "DD E+U19", "MD E+U19"};
        for (int i = 0; i < 5; ++i) {
            TEventCandidate& c = out.Add(TheFive[i], QLatin1String(rows[i]));
            c.MinAge = 16;
            if (!codes)
                c.Category = QStringLiteral("E+U19");
        }
    }
    if (codes && org == 5)
        out.Five(QString(), 0, 22);
    // The last age is included: from 35 the steps reach 85 in eleven ages, or 70 in eight for
    // organisation 27, with five events per age. A start age above the limit adds nothing.
    const int lastSenior = org == 27 ? 70 : 85;
    for (int age = in.SeniorStartAge; age <= lastSenior; age += 5)
        out.Five(QString(), age, 0);
    // The category picker leaves the four mixed age pairs out: their names would not fit its grid's rows.
    if (codes && org == 17) {
        const struct {
            const char* Caption;
            int MinAge;
        } rows[] = {{"Mixed Doubles (45/40)", 40},
                    {"Mixed Doubles (55/50)", 50},
                    {"Mixed Doubles (65/60)", 60},
                    {"Mixed Doubles (70/65)", 65}};
        // The minimum age is the lower one of the pair in the caption, 40 for "45/40".
        for (const auto& r : rows)
            out.Add(XD, QLatin1String(r.Caption)).MinAge = r.MinAge;
    }
}

// Empty for gender 6 and unknown values; StandardEventName then leaves out the blank after it as
// well.
QString Org17GenderText(int gender)
{
    switch (gender) {
    case 1:
        return QStringLiteral("Men's");
    case 2:
        return QStringLiteral("Women's");
    case 3:
        return QStringLiteral("Mixed");
    case 4:
        return QStringLiteral("Boys");
    case 5:
        return QStringLiteral("Girls");
    case 7:
        return QStringLiteral("Quad");
    default:
        return QString();
    }
}

QString TypeText(int eventType)
{
    return eventType == 1 ? QStringLiteral("Singles") : QStringLiteral("Doubles");
}

// The tables are tried in order: organisation 54, judo, then the general one. A gender that a
// table doesn't cover falls through to the next, and an empty result means that no code exists.
QString Code(int organization, int sport, int gender, int eventType)
{
    const bool singles = eventType == 1;
    if (organization == 54) {
        switch (gender) {
        case 1:
        case 4:
            return singles ? QStringLiteral("HS") : QStringLiteral("HD");
        case 2:
        case 5:
            return singles ? QStringLiteral("DS") : QStringLiteral("DD");
        case 3:
            if (!singles)
                return QStringLiteral("MD");
            break;
        case 6:
            return singles ? QStringLiteral("S") : QStringLiteral("D");
        default:
            break;
        }
    }
    // Judo codes ignore singles and doubles. Gender 3 isn't listed, so it goes on to the general
    // codes, "XD" for doubles.
    if (sport == sportJudo) {
        switch (gender) {
        case 1:
            return QStringLiteral("Men");
        case 2:
            return QStringLiteral("Women");
        case 4:
            return QStringLiteral("Boys");
        case 5:
            return QStringLiteral("Girls");
        case 6:
        case 7:
            return QStringLiteral("S");
        default:
            break;
        }
    }
    if (singles) {
        switch (gender) {
        case 1:
            return QStringLiteral("MS");
        case 2:
            return QStringLiteral("WS");
        case 4:
            return QStringLiteral("BS");
        case 5:
            return QStringLiteral("GS");
        case 6:
        case 7:
            return QStringLiteral("S");
        default:
            return QString();
        }
    }
    switch (gender) {
    case 1:
        return QStringLiteral("MD");
    case 2:
        return QStringLiteral("WD");
    case 3:
        return QStringLiteral("XD");
    case 4:
        return QStringLiteral("BD");
    case 5:
        return QStringLiteral("GD");
    case 6:
    case 7:
        return QStringLiteral("D");
    default:
        return QString();
    }
}

// The parts after the code: level, ages and weights.
QString Qualifiers(int organization, int sport, const TEventCandidate& c)
{
    // Each part brings its own leading blank, so the parts can be appended in any combination and
    // the result can follow a code directly. With no parts it stays empty.
    QString name;
    if (!c.Level.isEmpty())
        name += QLatin1Char(' ') + c.Level;
    if (organization == 54 && c.Level.isEmpty() && c.MinAge == 0 && c.MaxAge == 0)
        name += QStringLiteral(" Elit");
    // For judo an upper age replaces the lower one in the text. Organisation 54 writes a lower age
    // of 35 as "V35", others as "35".
    if (c.MinAge != 0 && !(sport == sportJudo && c.MaxAge != 0))
        name += (organization == 54 ? QStringLiteral(" V") : QStringLiteral(" ")) + QString::number(c.MinAge);
    // MaxAge is the last age allowed, while some sports name the first age that is too old: 18
    // becomes "U19" for squash and badminton, "19" for judo and "18" elsewhere.
    if (c.MaxAge != 0) {
        if (sport == sportSquash || sport == sportBadminton)
            name += QStringLiteral(" U") + QString::number(c.MaxAge + 1);
        else if (sport == sportJudo)
            name += QLatin1Char(' ') + QString::number(c.MaxAge + 1);
        else
            name += QLatin1Char(' ') + QString::number(c.MaxAge);
    }
    // Zero means no limit: 60 and 66 give "60-66 kg", only an upper 66 gives "-66 kg", only a
    // lower 100 gives "+100 kg".
    if (c.MinWeight != 0 && c.MaxWeight != 0)
        name += QString::asprintf(" %d-%d kg", c.MinWeight, c.MaxWeight);
    else if (c.MaxWeight != 0)
        name += QString::asprintf(" -%d kg", c.MaxWeight);
    else if (c.MinWeight != 0)
        name += QString::asprintf(" +%d kg", c.MinWeight);
    return name;
}

TEventCandidate RowCandidate(const TSheet& sheet, int row)
{
    TEventCandidate c;
    c.Caption = sheet.Text(row, 0).trimmed();
    // Only the first letter counts, and in upper case: F or W is women, X is mixed, and anything
    // else, a blank cell included, is men.
    const QString gender = sheet.Text(row, 1).trimmed().left(1);
    c.Gender = gender == QLatin1String("F") || gender == QLatin1String("W") ? 2 : gender == QLatin1String("X") ? 3 : 1;
    c.EventType = sheet.Text(row, 2).trimmed().left(1) == QLatin1String("D") ? 2 : 1;
    c.Level = sheet.Text(row, 3).trimmed();
    // This helper takes the column before the row, the reverse of sheet.Text above.
    c.MinAge = WorksheetCellAsInteger(sheet, 4, row);
    c.MaxAge = WorksheetCellAsInteger(sheet, 5, row);
    c.MinWeight = WorksheetCellAsInteger(sheet, 6, row);
    c.MaxWeight = WorksheetCellAsInteger(sheet, 7, row);
    c.ContestTime = WorksheetCellAsInteger(sheet, 8, row);
    return c;
}

} // namespace

std::vector<TEventCandidate> EventCandidates(const TEventCandidateInputs& inputs, TEventPickerKind kind,
                                             const TEventListSource& eventList)
{
    if (inputs.Organization == 91 || inputs.Organization == 93) {
        // An empty source function counts as a source without rows. Categories are cleared so that
        // none supplied by the source overrides the derived one.
        std::vector<TEventCandidate> rows = eventList ? eventList() : std::vector<TEventCandidate>();
        for (TEventCandidate& c : rows)
            c.Category.clear();
        return rows;
    }
    TCandidates out;
    if (inputs.Edition == 7)
        Wheelchair(out);
    else if (inputs.Edition == 8)
        Beach(out, kind);
    else
        Others(out, inputs, kind);
    return out.List;
}

// Organisation 17 spells names out: upper age 12 with boys' singles gives "12U Boys Singles",
// lower age 35 with men's singles "Men's 35 Singles". Other ages take the general path, where 22
// is appended as a qualifier. Elsewhere the code leads, as in "MS U19" for badminton.
QString StandardEventName(int organization, int sport, const TEventCandidate& c)
{
    const QString type = TypeText(c.EventType);
    const QString gender = Org17GenderText(c.Gender);
    if (organization == 17) {
        if (c.MaxAge >= 5 && c.MaxAge <= 21)
            return QStringLiteral("%1U ").arg(c.MaxAge) + (gender.isEmpty() ? QString() : gender + QLatin1Char(' ')) +
                   type;
        if (c.MaxAge == 0 && c.MinAge != 0)
            return (gender.isEmpty() ? QString() : gender + QLatin1Char(' ')) + QString::number(c.MinAge) +
                   QLatin1Char(' ') + type;
    }
    QString name = organization == 17 ? (gender.isEmpty() ? QString() : gender + QLatin1Char(' ')) + type
                                      : Code(organization, sport, c.Gender, c.EventType);
    return name + Qualifiers(organization, sport, c);
}

QString EventCategoryName(int organization, int sport, const TEventCandidate& c)
{
    return Qualifiers(organization, sport, c);
}

QString CandidateCaption(int organization, int sport, const TEventCandidate& c)
{
    return c.Caption.isEmpty() ? StandardEventName(organization, sport, c) : c.Caption;
}

std::vector<TEventCandidate> ReadEventListSheet(const TSheet& sheet)
{
    std::vector<TEventCandidate> rows;
    // Every data row through the last one: the heading row is the only one left out.
    for (int row = 1; row < sheet.RowCount(); ++row)
        rows.push_back(RowCandidate(sheet, row));
    return rows;
}

std::vector<TEventCandidate> ReadEventListWorkbook()
{
    // Every failure ends in an empty list rather than an exception: no archive data, no temporary
    // folder, an incomplete write, a workbook without sheets or a reader that throws.
    try {
        TMemoryStream stream;
        LoadStreamFromArchive(stream, QStringLiteral("events\\jbn.xlsx"));
        if (stream.Data().isEmpty())
            return {};
        // The workbook reader takes a file: the archive's copy goes to a private temporary folder.
        QTemporaryDir dir;
        if (!dir.isValid())
            return {};
        const QString file = dir.filePath(QStringLiteral("jbn.xlsx"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(stream.Data()) != stream.Data().size())
            return {};
        // Closing flushes the data to disk before the reader opens the file by its name.
        out.close();
        const TWorkbook book = ReadXlsxWorkbook(file);
        if (book.SheetCount() == 0)
            return {};
        return ReadEventListSheet(book.Sheet(0));
    } catch (const std::exception&) {
        return {};
    }
}
