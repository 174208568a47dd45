/*
 * Matches the tournament's players by member ID with the rows of the player database, copies data
 * from the matching rows into them and shows one status line per player. Showing the dialog queues
 * Run, which calls ValidatePlayersAgainstDB inside an undoable command and fills the list from the
 * rows it returns. The database is read into memory first, then the players are changed and saved
 * within one transaction. The rows point to the tournament's own players, so they are usable only
 * as long as those exist.
 */
#include "players/database/PlayerValidationDB.h"

#include "controls/UndoneCommand.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/core/Transaction.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/db/DataSet.h"
#include "platform/system/Services.h"
#include "players/database/PlayerDatabase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One database row held in memory, so the table is read once and not queried again for each
// player.
struct TDBMember {
    QString MemberID, ClubID, Club, RankingStatus;
    int Gender = 0;
    TDateTime DOB = 0;
    bool DTBRLJ = false, DTBRLU = false, DTBRLA = false, DTBRLS = false;
    int DTBRGJUAK = 0, DTBRGSEN = 0, NumWins = 0, NumMatches = 0;
};

} // namespace

// Returns one row per tournament player, sorted by name. Without a connection the lookup stays
// empty, so a player with a member ID gets "Not found" and one without gets "Empty".
QList<TPlayerValidationRow> ValidatePlayersAgainstDB(TTournament& t, TDBConnection* connection)
{
    QList<TPlayerValidationRow> rows;
    // The database rows by member ID, exactly as stored (the first of equal IDs counts).
    QHash<QString, TDBMember> members;
    if (connection) {
        TDBQuery q(connection);
        q.SetSQL(QStringLiteral("select * from players"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            auto text = [&q](const char* column) { return q.FieldByName(QLatin1String(column)).AsString(); };
            auto number = [&q](const char* column) { return q.FieldByName(QLatin1String(column)).AsInteger(); };
            auto flag = [&q](const char* column) { return q.FieldByName(QLatin1String(column)).AsBoolean(); };
            TDBMember m;
            m.MemberID = text("memberid");
            // Without this skip, insert would replace the earlier row. The query sets no order, so
            // the first of equal IDs is whichever the database delivers first.
            if (members.contains(m.MemberID))
                continue;
            m.ClubID = text("clubid");
            m.Club = text("club");
            m.RankingStatus = text("rankingstatus");
            m.Gender = number("gender");
            m.DOB = q.FieldByName(QLatin1String("dob")).AsDateTime();
            m.DTBRLJ = flag("dtbrlj");
            m.DTBRLU = flag("dtbrlu");
            m.DTBRLA = flag("dtbrla");
            m.DTBRLS = flag("dtbrls");
            m.DTBRGJUAK = number("dtbrgjuak");
            m.DTBRGSEN = number("dtbrgsen");
            m.NumWins = number("numwins");
            m.NumMatches = number("nummatches");
            members.insert(m.MemberID, m);
        }
    }

    const QString caption = PlayerDBMemberIDCaption();
    // The players are validated whole or, when a save raises, not at all.
    TTransactionGuard batch(&t);
    // A separate list is sorted, which leaves the order of t.Players as it is.
    TPlayerList players;
    for (TPlayer* player : *t.Players)
        players.Add(player);
    players.SortName();
    for (TPlayer* player : players) {
        TPlayerValidationRow row{player, player->FormatName(), player->FMemberID, QString()};
        const auto found = members.constFind(player->FMemberID);
        // Tested before the lookup result, because a database row with a blank member ID could
        // match a player without one. Only this test trims: an ID with a stray space counts as
        // filled but has to match the stored text exactly.
        if (player->FMemberID.trimmed().isEmpty()) {
            row.Status = QStringLiteral("Empty") + QLatin1Char(' ') + caption;
        } else if (found == members.constEnd()) {
            row.Status = QStringLiteral("Not found");
        } else {
            const TDBMember& m = *found;
            row.Status = QStringLiteral("Updated");
            // Gender and date of birth only fill gaps: 0 means not known, and a value already
            // entered in the tournament wins over the database.
            if (player->FGender == 0)
                player->FGender = m.Gender;
            if (player->FDateOfBirth == 0)
                player->SetDateOfBirth(m.DOB);
            // The club is sought by ID, then by name, and created only when both fail and the name
            // is more than spaces. A row with an unknown club ID and no name therefore creates
            // nothing.
            TClub* club = m.ClubID.isEmpty() ? nullptr : t.Clubs->FindClubID(m.ClubID);
            if (!club && !m.Club.isEmpty())
                club = t.Clubs->FindName(m.Club);
            if (!club && !m.Club.trimmed().isEmpty()) {
                club = t.Clubs->Add();
                club->FName = m.Club;
                club->FClubID = m.ClubID;
                club->Save();
            }
            // A row that names no club leaves the player's club as it is.
            if (club)
                player->SetClub(club);
            // Unlike gender and date of birth, these values overwrite what the player had.
            if (t.FOrganization == 52) {
                player->FRankingStatus = m.RankingStatus;
                player->FDTBRLJ = m.DTBRLJ;
                player->FDTBRLU = m.DTBRLU;
                player->FDTBRLA = m.DTBRLA;
                player->FDTBRLS = m.DTBRLS;
                player->FDTBRGJUAK = m.DTBRGJUAK;
                player->FDTBRGSEN = m.DTBRGSEN;
                player->FNumWins = m.NumWins;
                player->FNumMatches = m.NumMatches;
                // Age decides which value becomes both rankings: at 20 it is DTBRGJUAK, at 30
                // DTBRGSEN, and from 21 to 29 the rankings stay unchanged. The date of birth has
                // to be filled in above first.
                const int age = player->Age();
                if (age < 21)
                    player->FRanking1 = player->FRanking2 = m.DTBRGJUAK;
                else if (age > 29)
                    player->FRanking1 = player->FRanking2 = m.DTBRGSEN;
            }
        }
        player->Save();
        rows << row;
    }
    // Set before the commit, while the transaction is still open.
    batch->PlayerListType = pltValidateDB;
    batch.Commit();
    return rows;
}

TfrmPlayerValidationDB::TfrmPlayerValidationDB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerValidationDB"));
    setWindowTitle(QStringLiteral("Player Validation"));
    setProperty("HelpContext", 12600);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Player Validation"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    root->addWidget(title);
    lvPlayer = new QTreeWidget(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setRootIsDecorated(false);
    lvPlayer->setHeaderLabels({QStringLiteral("Player"), PlayerDBMemberIDCaption(), QStringLiteral("Status")});
    lvPlayer->header()->resizeSection(0, 140);
    lvPlayer->header()->resizeSection(1, 80);
    lvPlayer->header()->resizeSection(2, 120);
    root->addWidget(lvPlayer, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnNext = new QPushButton(QStringLiteral("Close"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    buttons->addWidget(btnNext);
    root->addLayout(buttons);
    connect(btnNext, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 460);
}

// The timer is bound to the dialog, so Run is not called if the dialog is destroyed first.
void TfrmPlayerValidationDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the window is on screen, once per opening.
    QTimer::singleShot(0, this, &TfrmPlayerValidationDB::Run);
}

void TfrmPlayerValidationDB::Run()
{
    if (FDone || !::Tournament)
        return;
    // Set before the work starts, so a later show event does not validate again, even after a
    // failed run.
    FDone = true;
    lvPlayer->clear();
    // Declared outside the command so that the result outlives it; when the command fails, the
    // list stays empty.
    QList<TPlayerValidationRow> rows;
    // Nothing past the dialog would catch an error: the user is told, and nothing of the run is stored.
    if (!RunUndoableCommand(
            [&rows] {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // Restores the cursor also when the validation throws.
                const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
                rows = ValidatePlayersAgainstDB(*::Tournament,
                                                DM && DM->ADOConnection2.Connected() ? &DM->ADOConnection2 : nullptr);
            },
            this))
        return;
    for (const TPlayerValidationRow& row : rows) {
        auto* item = new QTreeWidgetItem(lvPlayer, {row.Name, row.MemberID, row.Status});
        // Stores 173 for women and 172 for everyone else, including a row without a player.
        item->setData(0, Qt::UserRole, row.Player && row.Player->FGender == gdWomen ? 173 : 172);
        lvPlayer->scrollToItem(item);
    }
}
