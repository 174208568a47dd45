/*
 * Fills the staging rows of an entries import from three kinds of source: another tournament file,
 * an accreditation list separated by bars, and a workbook with one sheet per event. Each reader
 * clears the rows first and then adds one row per person it accepts. Failures are told
 * differently: the accreditation reader returns a message, empty on success, while the tournament
 * reader throws when there are too many players. Countries, counties and events are looked up in
 * the open tournament, so the two readers that need them test for one.
 */
#include "exchange/imports/entries/EntrySources.h"

#include "exchange/imports/ImportExcel.h"
#include "model/OrvaneTournament.h"
#include "model/events/Events.h"
#include "model/players/Clubs.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Encoding.h"
#include "platform/sheet/XlsReader.h"

#include <QFile>
#include <QSet>
#include <cmath>

namespace {
// The organisation for which ReadTournamentPlayers also fills the county.
constexpr int SourceLTAOrganization = 17;
// The level type of the levels every sport has.
constexpr int SourceGeneralLevelType = 1;

// The select list of another tournament's players. Columns that older or other files lack read as empty or 0,
// and every column has its own alias: joined tables share names such as "name".
QString TournamentPlayersSql(TDBConnection& connection)
{
    // Names are kept in lower case because the lookups below use lower-case literals.
    QSet<QString> columns;
    for (const TDBColumnInfo& c : connection.GetColumns(QStringLiteral("player")))
        columns.insert(c.Name.toLower());
    // With a city column this gives "p.city AS p_city", without one "'' AS p_city". The alias
    // exists either way, so the reader can ask for every field whatever the file holds.
    const auto column = [&columns](const char* name, const char* empty) {
        const QString n = QLatin1String(name);
        return (columns.contains(n) ? QStringLiteral("p.") + n : QLatin1String(empty)) + QStringLiteral(" AS p_") + n;
    };
    QStringList select;
    for (const char* text : {"name", "firstname", "middlename", "memberid", "address", "address2", "address3",
                             "postalcode", "city", "state", "phone", "office", "mobile", "email"})
        select << column(text, "''");
    for (const char* number : {"gender", "dob", "country", "county", "club", "ranking1", "ranking2", "ranking3",
                               "rating1", "rating2", "rating3", "points1", "points2", "points3"})
        select << column(number, "0");
    // Both tables are needed, since the subquery joins them; otherwise the three level names read
    // as empty.
    const bool levels = connection.TableExists(QStringLiteral("playerlevelentry")) &&
                        connection.TableExists(QStringLiteral("playerlevel"));
    // For level 2, %1 becomes 2 in both "e.level2" and "level2_name". A subquery with LIMIT 1
    // yields at most one name, so a player with several level entries still makes one row.
    for (int level = 1; level <= 3; ++level)
        select << (levels ? QStringLiteral("(SELECT l.name FROM playerlevelentry e JOIN playerlevel l ON l.leveltype = "
                                           "e.leveltype AND l.id = e.level%1 WHERE e.playerid = p.id AND e.leveltype "
                                           "= %2 LIMIT 1) AS level%1_name")
                                .arg(level)
                                .arg(SourceGeneralLevelType)
                          : QStringLiteral("'' AS level%1_name").arg(level));
    // The join needs the club table and the player's club column. It is a LEFT JOIN so that
    // players without a club stay in the result.
    const bool clubs = connection.TableExists(QStringLiteral("club")) && columns.contains(QStringLiteral("club"));
    select << (clubs ? QStringLiteral("c.name AS club_name") : QStringLiteral("'' AS club_name"));
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM player p") +
           (clubs ? QStringLiteral(" LEFT JOIN club c ON p.club = c.id") : QString()) +
           QStringLiteral(" ORDER BY p.name, p.firstname");
}

QString SourceText(TDBDataSet& q, const char* name)
{
    return q.FieldByName(QLatin1String(name)).AsString();
}
double SourceNumber(TDBDataSet& q, const char* name)
{
    return q.FieldByName(QLatin1String(name)).AsFloat();
}

// The fields of one accreditation line; a trailing field without text is still a field.
QStringList SplitAccreditationLine(const QString& line)
{
    return line.split(QLatin1Char('|'));
}
} // namespace

// Copies the players of another tournament file, opened read-only, into the rows. The query
// supplies every alias read below, so a field added here must be added to TournamentPlayersSql as
// well.
void ReadTournamentPlayers(const QString& fileName, TImportPlayers& rows,
                           const std::function<void(int percent)>& progress, const TEntrySourceLimits& limits)
{
    rows.Clear();
    TDBConnection connection;
    connection.OpenReadOnly(fileName, DatabasePassword());
    TDBDataSet q(&connection);
    q.SetSQL(TournamentPlayersSql(connection));
    q.Open();
    const int count = q.RecordCount();
    // The limit is tested before the first row is added, so too large a file leaves the rows
    // empty. With a limit of 500 and 501 players the message names player 501.
    if (count > limits.Lines)
        throw Exception(QStringLiteral("Player %1: the file holds %2 players; at most %3 can be imported.")
                            .arg(limits.Lines + 1)
                            .arg(count)
                            .arg(limits.Lines));
    const bool lta = ::Tournament && ::Tournament->FOrganization == SourceLTAOrganization;
    for (q.First(); !q.Eof(); q.Next()) {
        // The test for count keeps the division from zero. The percentage is rounded: record 1 of
        // 8 is 12.5 and is told as 13.
        if (progress && count > 0)
            progress(int(std::lround(q.RecNo() * 100.0 / count)));
        TImportPlayer* p = rows.Add();
        p->Name = SourceText(q, "p_name");
        p->FirstName = SourceText(q, "p_firstname");
        p->MiddleName = SourceText(q, "p_middlename");
        p->MemberID = SourceText(q, "p_memberid");
        p->DOB = q.FieldByName(QLatin1String("p_dob")).AsDateTime();
        // The numbers 1 and 2 become the letters that TImportPlayer::GenderID turns back into 1
        // and 2; another number leaves the gender empty.
        const int gender = q.FieldByName(QLatin1String("p_gender")).AsInteger();
        p->Gender = gender == 1 ? QStringLiteral("M") : gender == 2 ? QStringLiteral("F") : QString();
        p->Address = SourceText(q, "p_address");
        p->Address2 = SourceText(q, "p_address2");
        p->Address3 = SourceText(q, "p_address3");
        p->PostalCode = SourceText(q, "p_postalcode");
        p->City = SourceText(q, "p_city");
        p->State = SourceText(q, "p_state");
        // Countries are not stored in the file: the number is the row of the fixed table, as in ours.
        if (::Tournament)
            if (const TCountry* country =
                    ::Tournament->Countries->ItemByID(q.FieldByName(QLatin1String("p_country")).AsInteger()))
                p->Country = country->FName;
        p->PhoneHome = SourceText(q, "p_phone");
        p->PhoneWork = SourceText(q, "p_office");
        p->Mobile = SourceText(q, "p_mobile");
        p->Email = SourceText(q, "p_email");
        p->Level1 = SourceText(q, "level1_name");
        p->Level2 = SourceText(q, "level2_name");
        p->Level3 = SourceText(q, "level3_name");
        p->Ranking1 = q.FieldByName(QLatin1String("p_ranking1")).AsInteger();
        p->Ranking2 = q.FieldByName(QLatin1String("p_ranking2")).AsInteger();
        p->Ranking3 = q.FieldByName(QLatin1String("p_ranking3")).AsInteger();
        p->Rating1 = SourceNumber(q, "p_rating1");
        p->Rating2 = SourceNumber(q, "p_rating2");
        p->Rating3 = SourceNumber(q, "p_rating3");
        p->Points1 = SourceNumber(q, "p_points1");
        p->Points2 = SourceNumber(q, "p_points2");
        p->Points3 = SourceNumber(q, "p_points3");
        p->Club = SourceText(q, "club_name");
        // lta is true only with a tournament open, so Counties needs no further test. The county
        // is kept as its code, unlike the country, which is kept as its name.
        if (lta)
            if (const TCountry* county =
                    ::Tournament->Counties->ItemByID(q.FieldByName(QLatin1String("p_county")).AsInteger()))
                p->County = county->FCode;
    }
}

// Reads a text list whose first line names the columns. Every check that returns a message comes
// before the first row is added, so after a failure the rows are empty and never half filled.
QString ReadAccreditationList(const QString& fileName, TImportPlayers& rows, const TEntrySourceLimits& limits)
{
    rows.Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file %1 cannot be read.").arg(fileName);
    // The size is tested before readAll, so a file over the limit is not loaded into memory.
    if (file.size() > limits.FileBytes)
        return QStringLiteral("The file is larger than %1 bytes and is not read.").arg(limits.FileBytes);
    const QString text = TEncoding::DecodeText(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Only empty lines at the end are dropped, so a closing line break does not count towards the
    // limit. Empty lines in between stay, which keeps the line numbers in the messages equal to
    // those of the file.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > limits.Lines)
        return QStringLiteral("Line %1: the list holds more than %2 lines and is not read.")
            .arg(limits.Lines + 1)
            .arg(limits.Lines);
    // The header line is checked as well, and l + 1 gives the line number counted from 1.
    for (int l = 0; l < lines.size(); ++l)
        for (const QString& field : SplitAccreditationLine(lines[l]))
            if (field.size() > limits.FieldChars)
                return QStringLiteral("Line %1: a field is longer than %2 characters; the list is not read.")
                    .arg(l + 1)
                    .arg(limits.FieldChars);
    // Must come before lines.first(), which needs a line; an empty file gets the message of a
    // missing first column.
    if (lines.isEmpty())
        return QStringLiteral("Column AD_NO not found");
    const QStringList header = SplitAccreditationLine(lines.first());
    // Gives the position of the first header equal to the name, ignoring blanks around it and
    // case, or -1. The columns may thus stand in any order.
    const auto columnOf = [&header](const char* name) {
        for (int i = 0; i < header.size(); ++i)
            if (SameText(Trim(header[i]), QLatin1String(name)))
                return i;
        return -1;
    };
    const int adNo = columnOf("AD_NO"), dob = columnOf("DOB"), gender = columnOf("GENDER"), ifNo = columnOf("IF NO"),
              noc = columnOf("NOC_CD"), family = columnOf("FAMILY_NAME"), given = columnOf("GIVEN_NAME");
    // Only AD_NO and FAMILY_NAME are required; another missing column stays -1 and its values read
    // as empty.
    if (adNo < 0)
        return QStringLiteral("Column AD_NO not found");
    if (family < 0)
        return QStringLiteral("Column FAMILY_NAME not found");
    for (int l = 1; l < lines.size(); ++l) {
        const QStringList fields = SplitAccreditationLine(lines[l]);
        // Covers both a missing column and a line with fewer fields than the header; either gives
        // an empty text instead of an index out of range.
        const auto value = [&fields](int column) {
            return column >= 0 && column < fields.size() ? Trim(fields[column]) : QString();
        };
        // A line with neither name makes no row, which also passes over empty lines within the
        // list.
        if (value(family).isEmpty() && value(given).isEmpty())
            continue;
        TImportPlayer* p = rows.Add();
        p->Name = value(family);
        p->FirstName = value(given);
        p->MemberID = value(ifNo);
        p->ForeignID = value(adNo);
        p->Country = value(noc);
        // Only the first letter counts, and it must be a capital: M gives M; V, F or W gives F;
        // anything else leaves the gender empty.
        const QString g = value(gender);
        if (g.startsWith(QLatin1Char('M')))
            p->Gender = QStringLiteral("M");
        else if (g.startsWith(QLatin1Char('V')) || g.startsWith(QLatin1Char('F')) || g.startsWith(QLatin1Char('W')))
            p->Gender = QStringLiteral("F");
        // A pattern must fit the whole text, so the three are tried in turn. "1990-05-17 08:30"
        // fails the first and fits the second; "1990-05-17" fits only the last and is taken as
        // midnight.
        const QString d = value(dob);
        QDateTime when = QDateTime::fromString(d, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid())
            when = QDateTime::fromString(d, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!when.isValid())
            when = QDateTime(QDate::fromString(d, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        // 0 stands for no date, the default of DOB.
        p->DOB = when.isValid() ? QDateTimeToDateTime(when) : 0;
    }
    return QString();
}

// Reads the sheets named after an event of the open tournament, each row becoming an entrant of
// that event. Without a tournament there is nothing to match, and the rows stay empty.
void ReadEventWorkbook(const QString& fileName, TImportPlayers& rows)
{
    rows.Clear();
    const TWorkbook book = ReadWorkbook(fileName);
    if (!::Tournament)
        return;
    for (int s = 0; s < book.SheetCount(); ++s) {
        const TSheet& sheet = book.Sheet(s);
        TEvent* event = nullptr;
        // The sheet name is compared with the event names ignoring case, and the first equal event
        // is taken.
        for (TEvent* e : *::Tournament->Events)
            if (SameText(e->FName, sheet.Name())) {
                event = e;
                break;
            }
        // A sheet without an event of its name, or with a doubles event, is passed over.
        if (!event || event->IsDoubles())
            continue;
        // The sheet has no gender column here, so the gender follows from the event; a match type
        // other than these four leaves it empty.
        const int matchType = event->MatchType();
        QString gender;
        if (matchType == mtcMenSingles || matchType == mtcBoysSingles)
            gender = QStringLiteral("M");
        else if (matchType == mtcWomenSingles || matchType == mtcGirlsSingles)
            gender = QStringLiteral("F");
        // The position starts afresh for each sheet, as these are declared inside the sheet loop.
        QString previousType;
        int position = 0;
        bool first = true;
        // Row 0 is taken as the header and skipped.
        for (int row = 1; row < sheet.RowCount(); ++row) {
            const QString name = sheet.Text(row, 1);
            // A row without a name is left out and does not interrupt the count of positions.
            if (name.isEmpty())
                continue;
            TImportPlayer* p = rows.Add();
            p->Name = name;
            p->FirstName = sheet.Text(row, 2);
            // At most three characters are kept, so a longer text is cut.
            p->Country = sheet.Text(row, 3).left(3);
            // The helper takes column before row, while sheet.Text takes row before column. Only a
            // number cell gives a date.
            p->DOB = WorksheetCellAsDateTime(sheet, 4, row);
            p->AcceptRankingJunior = WorksheetCellAsInteger(sheet, 5, row);
            p->AcceptType = sheet.Text(row, 6);
            p->SeedRankingJunior = WorksheetCellAsInteger(sheet, 7, row);
            p->Gender = gender;
            p->EventID = event->ID();
            // Counts within a run of equal accept types in sheet order: types A, A, B, B, A give
            // positions 1, 2, 1, 2, 1. The rows must therefore be grouped by type for the numbers
            // to run on.
            position = !first && p->AcceptType == previousType ? position + 1 : 1;
            p->AcceptPosition = position;
            previousType = p->AcceptType;
            first = false;
        }
    }
}
