/*
 * Turns the filter values of the player database lists into one select on the players table.
 * PreparePlayerDBQuery first builds the text, adding a condition for each filter that is set, and
 * then binds a value for each parameter it has put there. ContainsPattern makes the LIKE values,
 * while PairChoice and TournamentMemberIDs prepare filter fields for the dialogs.
 */
#include "players/database/PlayerDBFilter.h"

#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/db/DataSet.h"

#include <QJsonArray>
#include <QJsonDocument>

int PairChoice(bool first, bool second)
{
    if (first == second)
        return 0;
    return first ? 1 : 2;
}

QStringList TournamentMemberIDs(const TTournament& tournament)
{
    QStringList ids;
    for (const TPlayer* player : *tournament.Players)
        if (!player->FMemberID.trimmed().isEmpty())
            ids << player->FMemberID;
    return ids;
}

QString ContainsPattern(const QString& text)
{
    QString out = text;
    // The backslash has to go first; replaced later, it would double the ones just put before %
    // and _. For example a_b% becomes a\_b\% and, with the outer signs, %a\_b\%%.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("\\%"));
    out.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + out + QLatin1Char('%');
}

void PreparePlayerDBQuery(TDBQuery& query, const QString& columns, const TPlayerDBFilter& f)
{
    // A bracket in the name search meant a character class to the old engine; it is dropped.
    const QString name = f.NameContains.trimmed().remove(QLatin1Char('['));
    const QString member = f.MemberContains.trimmed();
    const QString club = f.ClubContains.trimmed();
    // Without member numbers there is nobody to leave out, so the condition is dropped.
    const bool notEntered = f.NotEntered && !f.TournamentMemberIDs.isEmpty();
    // The condition 1=1 lets each one after it start with AND.
    QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from players Where 1=1 ");
    if (!name.isEmpty())
        sql += QStringLiteral("AND name like :name escape '\\' ");
    if (!member.isEmpty())
        sql += QStringLiteral("AND memberid like :member escape '\\' ");
    if (f.Gender != 0)
        sql += QStringLiteral("AND gender = :gender ");
    if (f.MinDob > 0)
        sql += QStringLiteral("AND DOB >= :mindob ");
    if (f.MaxDob > 0)
        sql += QStringLiteral("AND DOB <= :maxdob ");
    // coalesce makes a null count as empty, so such a row belongs to those without.
    if (f.Email == 1)
        sql += QStringLiteral("AND coalesce(email, '') <> '' ");
    else if (f.Email == 2)
        sql += QStringLiteral("AND coalesce(email, '') = '' ");
    if (f.Mobile == 1)
        sql += QStringLiteral("AND coalesce(mobile, '') <> '' ");
    else if (f.Mobile == 2)
        sql += QStringLiteral("AND coalesce(mobile, '') = '' ");
    if (!club.isEmpty())
        sql += QStringLiteral("AND club like :club escape '\\' ");
    // The member numbers travel as one bound JSON array, however many there are.
    if (notEntered)
        sql +=
            QStringLiteral("AND coalesce(memberid, '') COLLATE NOCASE not in (select value from json_each(:members)) ");
    sql += QStringLiteral("order by name COLLATE NOCASE, firstname COLLATE NOCASE, middlename COLLATE NOCASE");
    query.SetSQL(sql);
    // Each test below repeats the one that added the placeholder above. Change them in pairs, or a
    // parameter is bound that the text lacks or one stays unbound.
    TDBParameters& p = query.Parameters();
    if (!name.isEmpty())
        p.ParamByName(QStringLiteral("name")).SetAsString(ContainsPattern(name));
    if (!member.isEmpty())
        p.ParamByName(QStringLiteral("member")).SetAsString(ContainsPattern(member));
    if (f.Gender != 0)
        p.ParamByName(QStringLiteral("gender")).SetAsInteger(f.Gender);
    if (f.MinDob > 0)
        p.ParamByName(QStringLiteral("mindob")).SetAsFloat(f.MinDob);
    if (f.MaxDob > 0)
        p.ParamByName(QStringLiteral("maxdob")).SetAsFloat(f.MaxDob);
    if (!club.isEmpty())
        p.ParamByName(QStringLiteral("club")).SetAsString(ContainsPattern(club));
    // The condition wraps memberid in coalesce because null not in a list is null in SQL, which
    // would drop players without a number.
    if (notEntered)
        p.ParamByName(QStringLiteral("members"))
            .SetAsString(QString::fromUtf8(
                QJsonDocument(QJsonArray::fromStringList(f.TournamentMemberIDs)).toJson(QJsonDocument::Compact)));
}
