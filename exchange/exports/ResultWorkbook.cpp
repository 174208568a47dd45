/*
 * Writes result workbooks through a temporary file and holds the model lookups the exports share.
 * A TResultWorkbook reserves a hidden file beside the target, collects cells through its writer,
 * and in Save renames that file over the target; without a completed Save the destructor deletes
 * it. The free functions walk the matches of the global tournament and turn model values into
 * codes, positions and settings, with an empty text or 0 where there is nothing to give.
 */
#include "exchange/exports/ResultWorkbook.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

TResultWorkbook::TResultWorkbook(const QString& fileName) : FTarget(fileName)
{
    const QFileInfo target(fileName);
    // Beside the target, so that the final rename stays on one file system and replaces the old file whole.
    QTemporaryFile reserve(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // The file must outlive this local object: it keeps the unique name reserved until the writer
    // uses it.
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throw ESheetError(QStringLiteral("%1: cannot write in this folder").arg(fileName));
    FTempName = reserve.fileName();
    reserve.close();
    FWriter = std::make_unique<TXlsxWriter>(FTempName);
}

TResultWorkbook::~TResultWorkbook()
{
    // The writer goes first, so that it cannot still hold the file when it is removed.
    FWriter.reset();
    if (!FSaved && !FTempName.isEmpty())
        QFile::remove(FTempName);
}

// The returned number addresses the sheet in all the cell methods. Data rows have to start below
// headerRow, which the caller keeps track of.
int TResultWorkbook::AddSheet(const QString& name, const QStringList& headers, int headerRow)
{
    const int sheet = FWriter->AddSheet(name);
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    for (int col = 0; col < headers.size(); ++col)
        FWriter->WriteText(sheet, headerRow, col, headers[col], header);
    return sheet;
}

void TResultWorkbook::Text(int sheet, int row, int col, const QString& text)
{
    if (!text.isEmpty())
        FWriter->WriteText(sheet, row, col, text);
}

// Unlike an empty text, a 0 is written; callers that want a blank cell must skip the call.
void TResultWorkbook::Int(int sheet, int row, int col, int value)
{
    FWriter->WriteNumber(sheet, row, col, value);
}

void TResultWorkbook::DateTime(int sheet, int row, int col, TDateTime value)
{
    FWriter->WriteDateTime(sheet, row, col, value);
}

// The cast cuts off the time of day: 45000.75 is written as 45000.
void TResultWorkbook::Date(int sheet, int row, int col, TDateTime value)
{
    FWriter->WriteDate(sheet, row, col, double(qint64(value)));
}

// Keeps the part that Date cuts off: 45000.75 leaves 0.75, which the time style shows as 18:00.
void TResultWorkbook::Time(int sheet, int row, int col, TDateTime value)
{
    TSheetCellStyle time;
    time.TimeOfDay = true;
    FWriter->WriteNumber(sheet, row, col, value - double(qint64(value)), time);
}

void TResultWorkbook::Save()
{
    FWriter->Save();
    // The file takes the usual permissions of a document rather than the temporary file's private ones.
    QFile::setPermissions(FTempName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
    // On failure FSaved is still false, so the destructor removes the temporary file and the old
    // target remains.
    if (std::rename(QFile::encodeName(FTempName).constData(), QFile::encodeName(FTarget).constData()) != 0)
        throw ESheetError(QStringLiteral("%1: cannot replace the file").arg(FTarget));
    FSaved = true;
}

// An empty takeEvent accepts all events. The draws are sorted in place, but the matches come in
// their list order. The visitor runs inside these loops and should not add to or remove from the
// lists.
void ForEachResultMatch(const std::function<bool(const TEvent*)>& takeEvent,
                        const std::function<void(TEvent*, TDraw*, TMatch*)>& visit)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TEvent* event : *t->Events) {
        if (takeEvent && !takeEvent(event))
            continue;
        event->FDraws->Sort();
        for (TDraw* draw : *event->FDraws)
            for (TMatch* match : *draw->FMatches)
                if (match->IsMatch())
                    visit(event, draw, match);
    }
}

int RoundRobinPosition(const TDraw* draw, const TEntry* entry, bool anyRoundRobin)
{
    if (!draw || !entry)
        return 0;
    // With anyRoundRobin the draw's own IsRoundRobin decides; otherwise just the four types listed
    // here count.
    const bool ranked = anyRoundRobin
                            ? draw->IsRoundRobin()
                            : (draw->FDrawType == dtRoundRobin || draw->FDrawType == dtRoundRobinHomeAndAway ||
                               draw->FDrawType == dtRoundRobin3Times || draw->FDrawType == dtRoundRobin4Times);
    if (!ranked)
        return 0;
    // The ranking list is made of TMatch lines that carry an entry and its statistics; a line
    // without statistics is passed over.
    for (const TMatch* line : *draw->FRankingList)
        if (line->FEntry == entry && line->FEntryStats)
            return line->FEntryStats->Ranking();
    return 0;
}

// An undecided match gives the score as seen from side 1.
QString ScoreFromWinnerSide(const TMatch* match)
{
    return match->FWinner == wnSide2 ? match->GetReverseScore() : match->GetScore();
}

// Boys count as men and girls as women, so a qualifying draw of girls' doubles gives "WDQ". Other
// event types or genders give no base code, and a qualifying draw then yields "Q" alone.
QString BadmintonCategoryCode(const TDraw* draw)
{
    QString code;
    const TEvent* event = draw->FEvent;
    if (event) {
        const bool men = event->FGender == gdMen || event->FGender == gdBoys;
        const bool women = event->FGender == gdWomen || event->FGender == gdGirls;
        if (event->FEventType == gtSingles)
            code = men ? QStringLiteral("MS") : women ? QStringLiteral("WS") : QString();
        else if (event->FEventType == gtDoubles)
            code = men                         ? QStringLiteral("MD")
                   : women                     ? QStringLiteral("WD")
                   : event->FGender == gdMixed ? QStringLiteral("MX")
                                               : QString();
    }
    if (draw->FStage && draw->FStage->FStageType == stQualifying)
        code += QLatin1Char('Q');
    return code;
}

// The whole trimmed text must be a number that fits an int: " 0123 " gives 123, while "12A", an
// empty text and an overflow give 0.
int MemberIDNumber(const QString& memberID)
{
    bool ok = false;
    const int value = memberID.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString CountryCodeOf(const TPlayer* player)
{
    return player && player->FCountry ? player->FCountry->FCode : QString();
}

// Without DM the setting is not read and the caller's default is returned.
QString ResultSettingString(const QString& name, const QString& def)
{
    return DM ? ReadSettingString(name, def) : def;
}

double ResultSettingFloat(const QString& name, double def)
{
    return DM ? ReadSettingFloat(name, def) : def;
}

QString ResultTournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}
