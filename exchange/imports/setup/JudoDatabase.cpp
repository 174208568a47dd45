/*
 * Turns the rows of a judo competition database into leagues, events, clubs, players and entries
 * of the open tournament. ImportJudoDatabase loads the tables into memory and hands them to one
 * TJudoImport, whose steps run inside RunImportTransaction. The order of the steps matters: weight
 * classes look up their league, and entries look up their event, by the foreign id an earlier step
 * stored. Those ids are built from the source's numbers after IntOf, so "12" and "12.00" lead to
 * the same object. Leagues made in the run are remembered in FNewLeagues and saved again by the
 * closing step.
 */
#include "exchange/imports/setup/JudoDatabase.h"

#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QHash>

namespace {
// Numbers come as the database writes them; a number column may come as "93" or "93.00".
int IntOf(const QString& text)
{
    // Text that is no number, an empty field included, gives 0. A fraction is cut off, not
    // rounded: "59.9" fails toInt, is read as 59.9 and gives 59.
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int value = trimmed.toInt(&ok);
    if (ok)
        return value;
    const double real = trimmed.toDouble(&ok);
    return ok ? int(real) : 0;
}

// The number formed by every decimal digit of the text in order ("U18" and "-18" give 18); 0 without digits.
int DigitsOf(const QString& text)
{
    // The digits are joined before they are converted, so a sign or letter between them has no
    // effect. A row of digits too long for an int makes toInt give 0, the same as a text without
    // digits.
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.toInt();
}

struct TJudoTables {
    TMdbTable Judokas, Clubs, Selected, Categories, Weights;
};

// The rows of the competition this import reads.
QList<int> GameRows(const TMdbTable& table)
{
    QList<int> rows;
    for (int r = 0; r < table.Rows.size(); ++r)
        if (IntOf(table.Field(r, QStringLiteral("game index"))) == JudoGameIndex)
            rows << r;
    return rows;
}

// The first row holding each number of the column.
QHash<int, int> RowsByNumber(const TMdbTable& table, const QString& column)
{
    // Walking from the last row to the first lets insert overwrite, so the lowest row wins: with
    // number 7 in rows 2 and 5, row 5 is stored first and then replaced by row 2.
    QHash<int, int> rows;
    for (int r = table.Rows.size() - 1; r >= 0; --r)
        rows.insert(IntOf(table.Field(r, column)), r);
    return rows;
}

// Holds the tables and the log by reference, so both must outlive it, and takes the open
// tournament when it is constructed. Categories, WeightClasses and Judokas are to be called in
// that order, CompleteLeagues last.
class TJudoImport {
  public:
    TJudoImport(const TJudoTables& tables, const std::function<void(const QString&)>& log)
        : S(tables), FLog(log), T(*::Tournament)
    {
    }
    void Categories();
    void WeightClasses();
    void Judokas();
    // The model's league batch writes only their colour, so the new leagues are written whole afterwards.
    void CompleteLeagues()
    {
        for (TLeague* league : FNewLeagues)
            league->Save();
    }

  private:
    // Finds the club by its number or makes it from the clubs table; null when neither knows the
    // number. Judokas must have filled FClubRows first.
    TClub* ClubOf(int clubNumber);

    const TJudoTables& S;
    const std::function<void(const QString&)>& FLog;
    TTournament& T;
    // Club number to its row in S.Clubs, filled at the start of Judokas.
    QHash<int, int> FClubRows;
    // Only the leagues made by this run; leagues found from an earlier run are not in it and so
    // are not saved again.
    QList<TLeague*> FNewLeagues;
};

void TJudoImport::Categories()
{
    for (const int r : GameRows(S.Categories)) {
        const QString foreignId = QString::number(IntOf(S.Categories.Field(r, QStringLiteral("event nr"))));
        // A category imported before stays as it is, so a second run does not make it again.
        if (T.Leagues->ItemByForeignID(foreignId))
            continue;
        TLeague* league = T.Leagues->Add();
        league->FName = S.Categories.Field(r, QStringLiteral("group"));
        league->FGender = JudoGenderOfName(league->FName);
        league->FMinAge = IntOf(S.Categories.Field(r, QStringLiteral("minimum age")));
        league->FMaxAge = IntOf(S.Categories.Field(r, QStringLiteral("maximum age")));
        league->FForeignID = foreignId;
        league->Save();
        FNewLeagues << league;
    }
    FLog(QStringLiteral("%1 categorieen").arg(T.Leagues->Count()));
}

// Makes an event for each weight class of the competition whose league exists and whose key is not
// yet in use. A class that refers to an unknown category is passed over.
void TJudoImport::WeightClasses()
{
    int made = 0;
    for (const int r : GameRows(S.Weights)) {
        const int eventNr = IntOf(S.Weights.Field(r, QStringLiteral("event nr")));
        TLeague* league = T.Leagues->ItemByForeignID(QString::number(eventNr));
        if (!league)
            continue;
        // The key is the event number times ten plus the class number: event 12, class 3 gives
        // "123". Judokas builds the same key to find the event for an entry, so the two formulas
        // must stay alike. The product is taken in 64 bits to keep a large event number from
        // overflowing.
        const QString foreignId =
            QString::number(qint64(eventNr) * 10 + IntOf(S.Weights.Field(r, QStringLiteral("class nr"))));
        if (T.Events->ItemByForeignID(foreignId))
            continue;
        TEvent* event = T.Events->Add();
        event->SetLeague(league);
        event->FName = S.Weights.Field(r, QStringLiteral("weight category"));
        event->FEventType = gtSingles;
        event->FGender = JudoGenderOfName(event->FName);
        // A group such as "U18" sets the maximum age to 18. Without digits the result is 0 and
        // FMaxAge keeps the value it already had.
        if (const int maxAge = DigitsOf(S.Weights.Field(r, QStringLiteral("group"))); maxAge > 0)
            event->FMaxAge = maxAge;
        event->SetSeparateSeeding(false);
        event->FMinWeight = IntOf(S.Weights.Field(r, QStringLiteral("lower limit")));
        event->FMaxWeight = IntOf(S.Weights.Field(r, QStringLiteral("upper limit")));
        event->FForeignID = foreignId;
        event->Save();
        // The judokas' entries go to the main draw stage, which an event gets here.
        event->CheckStages();
        ++made;
    }
    FLog(QStringLiteral("%1 onderdelen").arg(made));
}

TClub* TJudoImport::ClubOf(int clubNumber)
{
    const QString clubId = QString::number(clubNumber);
    if (TClub* club = T.Clubs->FindClubID(clubId))
        return club;
    // Clubs are made on demand, so a club in the table that no new player belongs to is not
    // brought into the tournament.
    const int r = FClubRows.value(clubNumber, -1);
    if (r < 0)
        return nullptr;
    TClub* club = T.Clubs->Add();
    club->FClubID = clubId;
    club->FName = S.Clubs.Field(r, QStringLiteral("club"));
    club->Save();
    return club;
}

// Goes through the selections, not the judokas table, so a judoka who was not selected is not
// imported. Someone selected for two classes has two rows: the first makes the player, the second
// finds that player by member id and only adds an entry.
void TJudoImport::Judokas()
{
    const QHash<int, int> judokaRows = RowsByNumber(S.Judokas, QStringLiteral("indexnr"));
    FClubRows = RowsByNumber(S.Clubs, QStringLiteral("Plr_Clb_Id"));
    const int clubsBefore = T.Clubs->Count();
    int playersMade = 0;
    for (const int r : GameRows(S.Selected)) {
        const int indexNr = IntOf(S.Selected.Field(r, QStringLiteral("indexnr")));
        const QString memberId = QString::number(indexNr);
        TPlayer* player = T.Players->ItemByMemberID(memberId);
        if (!player) {
            // Without a row in the judokas table player stays null, and the test further down then
            // makes no entry for this selection.
            const int j = judokaRows.value(indexNr, -1);
            if (j >= 0) {
                player = T.Players->Add();
                player->SetMemberID(memberId);
                player->SetName(S.Judokas.Field(j, QStringLiteral("plr_lname")));
                player->SetFirstName(S.Judokas.Field(j, QStringLiteral("plr_fname")));
                const QString genus = S.Judokas.Field(j, QStringLiteral("genus"));
                // Any other text leaves the gender as the new player had it.
                if (genus == QLatin1String("M"))
                    player->FGender = gdMen;
                else if (genus == QLatin1String("F"))
                    player->FGender = gdWomen;
                // The club comes from the selection row, not from the judoka's own row. With an
                // unknown number ClubOf returns null and the player gets no club.
                player->SetClub(ClubOf(IntOf(S.Selected.Field(r, QStringLiteral("plr_clb_id")))));
                player->Save();
                ++playersMade;
            }
        }
        const qint64 eventKey = qint64(IntOf(S.Selected.Field(r, QStringLiteral("event nr")))) * 10 +
                                IntOf(S.Selected.Field(r, QStringLiteral("class nr")));
        TEvent* event = T.Events->ItemByForeignID(QString::number(eventKey));
        // FindPlayer keeps a second run, or a repeated selection row, from entering the same
        // player twice in one event.
        if (player && event && !event->FEntries->FindPlayer(player)) {
            TEntry* entry = T.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            entry->Save();
            entry->SetToStageType(stMainDraw);
        }
    }
    T.Transaction()->PlayerListType = pltValidate;
    T.Transaction()->EntryListType = eltImport;
    // Clubs are made inside ClubOf, so their number is taken as the difference in the count before
    // and after the loop.
    FLog(QStringLiteral("%1 clubs").arg(T.Clubs->Count() - clubsBefore));
    FLog(QStringLiteral("%1 judokas").arg(playersMade));
    FLog(QStringLiteral("%1 inschrijvingen").arg(T.Entries->Count()));
}
} // namespace

bool IsJudoDatabase(IJudoSource& source)
{
    TMdbTable table;
    QString error;
    return source.Table(QLatin1String(JudoJudokasTable), table, error);
}

int JudoGenderOfName(const QString& name)
{
    // "Dames" is tested first, so a name that holds both words counts as women.
    if (name.contains(QLatin1String("Dames")))
        return gdWomen;
    if (name.contains(QLatin1String("Heren")))
        return gdMen;
    return gdAnyGender;
}

bool ImportJudoDatabase(IJudoSource& source, const std::function<void(const QString&)>& log)
{
    // Everything is read before anything is written, so a table the program cannot read changes nothing.
    TJudoTables tables;
    const std::pair<const char*, TMdbTable*> reads[] = {
        {JudoCategoriesTable, &tables.Categories}, {JudoWeightsTable, &tables.Weights},
        {JudoJudokasTable, &tables.Judokas},       {JudoClubsTable, &tables.Clubs},
        {JudoSelectedTable, &tables.Selected}};
    // The reading stops at the first table that fails, and its reason is shown before any import
    // object exists.
    for (const auto& [name, table] : reads) {
        QString error;
        if (!source.Table(QLatin1String(name), *table, error)) {
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
            return false;
        }
    }
    TJudoImport import(tables, log);
    return RunImportTransaction(
        [&import] {
            import.Categories();
            import.WeightClasses();
            import.Judokas();
        },
        [&import] { import.CompleteLeagues(); });
}
