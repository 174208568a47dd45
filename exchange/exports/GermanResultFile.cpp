/*
 * Writes the tournament as a text file of records, one per line, with fields separated by
 * semicolons. ExportTennisGermanyResultFile collects the lines in order: the header, the
 * tournament, then for each draw a competition record followed by its matches, with the
 * consolation as a competition of its own. The AddResultFile functions append either whole lines
 * or fields to a line being built, and ResultFileRecord joins and quotes the fields at the end.
 * Since a field is known only by its place, missing values within a match record are written as
 * empty fields.
 */
#include "exchange/exports/GermanResultFile.h"
#include "exchange/exports/ResultWorkbook.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QSaveFile>

namespace {

QString GermanDate(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// Quotes a field only when it holds a space, a control character, a semicolon or a quotation mark;
// an empty field stays empty. Inner quotation marks are doubled, so that they are not read as the
// end of the field.
QString QuotedField(const QString& field)
{
    bool quote = false;
    for (const QChar c : field)
        if (c == QLatin1Char(' ') || c.unicode() < 32 || c == QLatin1Char(';') || c == QLatin1Char('"')) {
            quote = true;
            break;
        }
    if (!quote)
        return field;
    QString inner = field;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool IsPlainRoundRobin(int drawType)
{
    return drawType == dtRoundRobin || drawType == dtRoundRobinHomeAndAway || drawType == dtRoundRobin3Times ||
           drawType == dtRoundRobin4Times;
}

// "J" for youth (maximum age 1 to 21), "A" for the open class (minimum age below 30), else "S".
QChar AgeClass(const TEvent* event)
{
    // Youth is tested first, so an event from 0 to 18 is "J" although its minimum age would also
    // make it "A". A maximum of 0 does not count as youth.
    if (event->FMaxAge >= 1 && event->FMaxAge <= 21)
        return QLatin1Char('J');
    if (event->FMinAge < 30)
        return QLatin1Char('A');
    return QLatin1Char('S');
}

// Puts together gender, a leading "D" for men's or women's doubles, and two digits for the age:
// boys' doubles up to 14 gives "DM14", women's singles from 40 "W40", and open mixed "X00". Mixed
// gets no "D".
QString CompetitionCode(const TEvent* event)
{
    QString code;
    const bool men = event->FGender == gdMen || event->FGender == gdBoys;
    const bool women = event->FGender == gdWomen || event->FGender == gdGirls;
    if (men)
        code = QStringLiteral("M");
    else if (women)
        code = QStringLiteral("W");
    else if (event->FGender == gdMixed)
        code = QStringLiteral("X");
    if (event->IsDoubles() && (men || women))
        code.prepend(QLatin1Char('D'));
    const QChar ageClass = AgeClass(event);
    const int age = ageClass == QLatin1Char('J') ? event->FMaxAge : ageClass == QLatin1Char('S') ? event->FMinAge : 0;
    return code + QStringLiteral("%1").arg(age, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ResultFileRecord(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << QuotedField(field);
    return quoted.join(QLatin1Char(';'));
}

void AddResultFileHeader(QStringList& lines)
{
    lines << ResultFileRecord({"D", "000", "TZJ", "20101", "", "100"});
}

void AddResultFileTournament(QStringList& lines)
{
    QStringList fields{QStringLiteral("T"), GermanDate(Date()),
                       ResultSettingString(QStringLiteral("TournamentNr")).left(8),
                       ResultSettingString(QStringLiteral("Tournament")).left(40)};
    TTournament* t = ::Tournament;
    if (t && t->TournamentDays->Count() > 0) {
        // Sorts the tournament's own list in place, so that its first and last items can serve as
        // start and end. Without days the record ends after the name.
        t->TournamentDays->Sort();
        fields << GermanDate(t->TournamentDays->GetItem(0)->FDate)
               << GermanDate(t->TournamentDays->GetItem(t->TournamentDays->Count() - 1)->FDate);
    }
    lines << ResultFileRecord(fields);
}

// Gives the round as a code with, for later blocks of the draw, the first place played for. Plain
// round robins have none, and draw types other than elimination and Monrad keep their own round
// name.
QString ResultFileRoundCode(const TMatch* match)
{
    const TDraw* draw = match->FDraw;
    const int drawType = draw ? int(draw->FDrawType) : int(dtNone);
    if (IsPlainRoundRobin(drawType))
        return QString();
    if (drawType != dtElimination && drawType != dtMonrad)
        return match->FRoundName;
    if (match->FPlanning == 1003 || match->FPlanning == 91001)
        return QStringLiteral("KF");
    static const char* const kLevels[] = {"FIN", "HF", "VF", "8F", "16F", "32F", "64F", "128F"};
    // The remainder drops the consolation's 100000, so 102001 is read like 2001 and gives "HF".
    const int level = (match->FPlanning % 100000) / 1000;
    // This also keeps the index into kLevels within its eight entries.
    if (level < 1 || level > 8)
        return match->FRoundName;
    QString code = QLatin1String(kLevels[level - 1]);
    const int width = 1 << (level - 1);
    const int position = match->FPlanning % 1000;
    // Each block has as many matches as the level has in the main row. Planning 3003 has width 4
    // and block 1 and gives "VF"; 3005 falls in block 2 and gives "VF5", from 1 * 4 + 1.
    const int block = (position + width - 1) / width;
    if (block > 1)
        code += QString::number((block - 1) * width + 1);
    return code;
}

void AddResultFilePlayer(QStringList& fields, const TPlayer* player)
{
    if (!player) {
        // Seven empty fields, as many as a known player fills below, so that the fields after them
        // keep their place.
        for (int i = 0; i < 7; ++i)
            fields << QString();
        return;
    }
    fields << player->FMemberID << QString() << QString() << QString() << player->FName << player->FFirstName
           << GermanDate(player->FDateOfBirth);
}

void AddResultFileSet(QStringList& fields, const TMatch* match, int setNr)
{
    const int g1 = match->GetScores(setNr, 1);
    const int g2 = match->GetScores(setNr, 2);
    const int lost = match->GetScores(setNr, 3);
    QString tb1, tb2;
    // Score 3 holds the points of the tie-break's loser, with -1 for no tie-break. The winner's
    // points follow from it: 4 gives 7:4, while 8 gives 10:8, as play goes on to a lead of two.
    if (lost != -1) {
        const int won = lost <= 5 ? 7 : lost + 2;
        // The side with more games won the tie-break; with equal games side 2 is taken to.
        const bool side1Won = g1 > g2;
        tb1 = QString::number(side1Won ? won : lost);
        tb2 = QString::number(side1Won ? lost : won);
    }
    if ((g1 == 0 && g2 == 0) || (match->FWinner != wnSide1 && match->FWinner != wnSide2)) {
        fields << QString() << QString() << QString() << QString();
        return;
    }
    // The match winner's games come first: a 4:6 set in a match won by side 2 is written as 6 and
    // 4, with the tie-break turned round as well.
    if (match->FWinner == wnSide1)
        fields << QString::number(g1) << QString::number(g2) << tb1 << tb2;
    else
        fields << QString::number(g2) << QString::number(g1) << tb2 << tb1;
}

void AddResultFileMatch(QStringList& lines, const TMatch* m, bool doubles)
{
    const bool roundRobin = m->FDraw && IsPlainRoundRobin(m->FDraw->FDrawType);
    const int roundNr = roundRobin ? 1 : m->FRoundNr;
    // The match number joins round and place in the round: round 2 with planning 3004 gives 204.
    // All matches of a plain round robin count as round 1.
    QStringList fields{QStringLiteral("E"), QString::number(roundNr), ResultFileRoundCode(m),
                       QString::number(roundNr * 100 + m->FPlanning % 1000),
                       m->FPlayTime != 0 ? GermanDate(m->FPlayTime) : QString()};
    // These stay null while the match has no winner, and both players are then written as empty
    // fields.
    const TPlayer *winner = nullptr, *winnerPartner = nullptr, *loser = nullptr, *loserPartner = nullptr;
    if (m->FWinner == wnSide1) {
        winner = m->Player1();
        winnerPartner = m->Player2();
        loser = m->Player3();
        loserPartner = m->Player4();
    } else if (m->FWinner == wnSide2) {
        winner = m->Player3();
        winnerPartner = m->Player4();
        loser = m->Player1();
        loserPartner = m->Player2();
    }
    AddResultFilePlayer(fields, winner);
    AddResultFilePlayer(fields, loser);
    QString result;
    if (m->FWinner != wnNone) {
        const int sets = m->SetCount();
        // The status is tested before the sets, so a match given up after two sets is "AV" and not
        // "2S".
        if (m->FScoreStatus == ssWalkover)
            result = QStringLiteral("NB");
        else if (m->FScoreStatus == ssRetired || m->FScoreStatus == ssWalkoverMedical)
            result = QStringLiteral("AV");
        else if (sets >= 1 && sets <= 5)
            result = QStringLiteral("%1S").arg(sets);
        else if (!m->Player1() || !m->Player3())
            result = QStringLiteral("SE");
    }
    fields << result;
    const bool noSets = m->FScoreStatus == ssWalkover || m->FScoreStatus == ssWalkoverMedical;
    // Five sets of four fields are always written, blank after a walkover, because the partners of
    // a doubles match follow them and must keep their place.
    for (int set = 1; set <= 5; ++set)
        if (noSets)
            fields << QString() << QString() << QString() << QString();
        else
            AddResultFileSet(fields, m, set);
    if (doubles) {
        AddResultFilePlayer(fields, winnerPartner);
        AddResultFilePlayer(fields, loserPartner);
    }
    lines << ResultFileRecord(fields);
}

void AddResultFileCompetition(QStringList& lines, TDraw* draw, bool consolation)
{
    const TEvent* event = draw->FEvent;
    if (!event)
        return;
    QString gender;
    if (event->FGender == gdMen || event->FGender == gdBoys)
        gender = QStringLiteral("1");
    else if (event->FGender == gdWomen || event->FGender == gdGirls)
        gender = QStringLiteral("2");
    else if (event->FGender == gdMixed)
        gender = QStringLiteral("3");
    const QString discipline = !event->IsDoubles()         ? QStringLiteral("E")
                               : event->FGender == gdMixed ? QStringLiteral("X")
                                                           : QStringLiteral("D");
    const QString part = consolation                                                ? QStringLiteral("C")
                         : draw->FStage && draw->FStage->FStageType == stQualifying ? QStringLiteral("Q")
                                                                                    : QStringLiteral("H");
    // The consolation is given half the size of the main draw: 16 for a draw of 32.
    lines << ResultFileRecord({QStringLiteral("K"), QStringLiteral("T"), gender, QString(AgeClass(event)),
                               CompetitionCode(event), discipline, part,
                               draw->IsRoundRobin() ? QStringLiteral("RR") : QStringLiteral("KO"),
                               QString::number(consolation ? draw->FDrawSize / 2 : draw->FDrawSize)});
    for (const TMatch* m : *draw->FMatches) {
        if (!m->IsMatch())
            continue;
        // Planning numbers above 100000 belong to the consolation, so each of the two calls for a
        // draw takes its own share of the same match list.
        if (consolation ? m->FPlanning < 100000 : m->FPlanning > 100000)
            continue;
        AddResultFileMatch(lines, m, event->IsDoubles());
    }
}

void ExportTennisGermanyResultFile(const QString& fileName)
{
    QStringList lines;
    AddResultFileHeader(lines);
    AddResultFileTournament(lines);
    if (TTournament* t = ::Tournament)
        for (TDraw* draw : *t->Draws) {
            AddResultFileCompetition(lines, draw, false);
            if (draw->FConsolation != ctNone)
                AddResultFileCompetition(lines, draw, true);
        }
    QByteArray bytes;
    // Each line is converted to Windows-1252 and ended with CR and LF, the last one included.
    for (const QString& line : lines)
        bytes += ToWindows1252(line) + "\r\n";
    // Written whole or not at all: an existing file stays as it was when the writing fails.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName, file.errorString()));
}
