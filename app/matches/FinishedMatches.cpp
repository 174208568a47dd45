/*
 * Lists finished live-score matches beside their counterparts in the tournament and carries the
 * checked results over. A row stores just the match ID; processing uses it to look up both the
 * tournament match and the live match again, lets RefusedResultText judge the result, and then
 * writes scores, winner and status. A row taken in leaves both the window and the client's list,
 * while unchecked, refused and declined matches stay with the client. ZJClient must be set before
 * the dialog is shown, or the list stays empty.
 */
#include "app/matches/FinishedMatches.h"

#include "app/commands/CommandHost.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/draws/Draws.h"
#include "model/matches/Matches.h"
#include "model/matches/RefusedResults.h"
#include "model/schedule/Schedule.h"
#include "network/TVFeed.h"
#include "network/ZJLivescore.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The sets a match's score holds.
constexpr int kFinishedMaxSets = 7;

// fcCount comes last and so equals the number of columns; fcCourt also carries the row's check box
// and match ID.
enum TFinishedColumn { fcCourt, fcEvent, fcPlayer1, fcPlayer2, fcPlayer3, fcPlayer4, fcScore, fcCount };

// The games the match holds once the live score is in: the games of the live score's first set are the match's
// sets, as ProcessLiveScore takes them; the sets it does not carry keep their games.
TScore ScoreWith(const TMatch& match, const ZJLivescore::TMatch& live)
{
    // Works on a copy, so that a refusal leaves the match as it was. If the live first set holds
    // two games that ended 11-7 and 9-11, set 1 becomes 11-7 and set 2 becomes 9-11, and sets 3 to
    // 7 keep what the match had.
    TScore score = match.FScores;
    if (live.FSets.Count() == 0)
        return score;
    const ZJCommon::TSet* first = live.FSets.GetSet(0);
    for (int k = 0; k < first->FGames.Count() && k < kFinishedMaxSets; ++k)
        if (const ZJCommon::TScore* last = first->FGames.GetGame(k)->LastScore()) {
            score.Set(k + 1, 1, last->FTeam1Score);
            score.Set(k + 1, 2, last->FTeam2Score);
        }
    return score;
}

// Closes the TV batch on every way out of the processing.
class TTVUpdateBatch {
  public:
    TTVUpdateBatch() { BeginTVUpdate(); }
    ~TTVUpdateBatch() { EndTVUpdate(); }
    // A copy would call EndTVUpdate a second time for a single BeginTVUpdate.
    TTVUpdateBatch(const TTVUpdateBatch&) = delete;
    TTVUpdateBatch& operator=(const TTVUpdateBatch&) = delete;
};
} // namespace

TfrmFinishedMatches::TfrmFinishedMatches(TCommandHost& main) : QDialog(main.DialogOwner()), FMain(main)
{
    setObjectName(QStringLiteral("frmFinishedMatches"));
    setWindowTitle(QStringLiteral("Finished Matches"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    lvMatches = new QTreeWidget(this);
    lvMatches->setObjectName(QStringLiteral("lvMatches"));
    lvMatches->setColumnCount(fcCount);
    lvMatches->setHeaderLabels({CourtTerms[0], QStringLiteral("Event"), QStringLiteral("Player1"),
                                QStringLiteral("Player2"), QStringLiteral("Player3"), QStringLiteral("Player4"),
                                QStringLiteral("Score")});
    const int widths[fcCount] = {80, 120, 100, 100, 100, 100, 100};
    for (int column = 0; column < fcCount; ++column)
        lvMatches->header()->resizeSection(column, widths[column]);
    lvMatches->setRootIsDecorated(false);
    lvMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMatches->setSortingEnabled(true);
    lvMatches->sortByColumn(fcCourt, Qt::AscendingOrder);
    layout->addWidget(lvMatches, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    btnRefresh = button("btnRefresh", "Refresh");
    btnProcessScore = button("btnProcessScore", "Process Score");
    buttons->addStretch();
    btnClose = button("btnClose", "Close");
    // Enter closes the window unless another button has the focus.
    btnClose->setDefault(true);
    layout->addLayout(buttons);

    connect(btnRefresh, &QPushButton::clicked, this, &TfrmFinishedMatches::RefreshList);
    connect(btnProcessScore, &QPushButton::clicked, this, &TfrmFinishedMatches::ProcessScores);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 360);
}

void TfrmFinishedMatches::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refilling on each show event also checks every row again, so ticks the user had removed do
    // not survive it.
    RefreshList();
}

void TfrmFinishedMatches::RefreshList()
{
    // Cleared before the guard, so that no old rows linger when the client or the tournament is
    // gone.
    lvMatches->clear();
    if (!ZJClient || !::Tournament)
        return;
    TTournament& t = *::Tournament;
    // Sorting while filling would move the rows under the loop; the list sorts once at the end.
    lvMatches->setSortingEnabled(false);
    for (const ZJLivescore::TMatch* live : ZJClient->FinishedMatches()) {
        TMatch* match = t.Matches->ItemByID(live->FID);
        if (!match)
            continue;
        auto* item = new QTreeWidgetItem(lvMatches);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(fcCourt, Qt::Checked);
        item->setData(fcCourt, Qt::UserRole, live->FID);
        item->setText(fcCourt, match->FCourt ? match->FCourt->FName : QString());
        item->setText(fcEvent, match->DrawName());
        item->setText(fcPlayer1, live->FTeam1Player1);
        item->setText(fcPlayer2, live->FTeam1Player2);
        item->setText(fcPlayer3, live->FTeam2Player1);
        item->setText(fcPlayer4, live->FTeam2Player2);
        item->setText(fcScore, live->FSets.AsString(t.FSport));
    }
    lvMatches->setSortingEnabled(true);
    lvMatches->sortByColumn(fcCourt, Qt::AscendingOrder);
}

void TfrmFinishedMatches::ProcessScores()
{
    QStringList refused;
    if (::Tournament && ZJClient) {
        TTournament& t = *::Tournament;
        TTVUpdateBatch batch;
        // Goes from the last row to the first because taking a row out shifts those below it: with
        // rows 0 to 3, removing row 2 moves row 3 to position 2, and that one has already been
        // handled.
        for (int row = lvMatches->topLevelItemCount() - 1; row >= 0; --row) {
            QTreeWidgetItem* item = lvMatches->topLevelItem(row);
            if (item->checkState(fcCourt) != Qt::Checked)
                continue;
            const int id = item->data(fcCourt, Qt::UserRole).toInt();
            TMatch* match = t.Matches->ItemByID(id);
            if (!match)
                continue;
            ZJLivescore::TMatches& finished = ZJClient->FinishedMatches();
            ZJLivescore::TMatch* live = nullptr;
            // Searches from the end, so of several entries with the same ID the last one is used,
            // and only that one is removed below.
            for (int i = finished.Count() - 1; i >= 0 && !live; --i)
                if (finished[i]->FID == id)
                    live = finished[i];
            if (!live)
                continue;
            // A refused match is not asked about: it stays in the list and with the client until its later
            // result is cleared, or its players are known; a game the format cannot end with is the referee's to
            // put right in the match's dialog, which takes the court's result with its questions.
            if (const QString why =
                    RefusedResultText(*match, live->FWinner, live->FWinnerScoreStatus, ScoreWith(*match, *live));
                !why.isEmpty()) {
                WriteDebugLog(QStringLiteral("Finished match from live score not taken: ") + why);
                refused << why;
                continue;
            }
            if (match->FWinner != wnNone &&
                MessageDlg(QStringLiteral("A winner is already entered. Do you still want to process the score?"),
                           TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                continue;
            ProcessLiveScore(*live, *match);
            delete lvMatches->takeTopLevelItem(row);
            // Comes after ProcessLiveScore, which still reads from live; nothing uses live once it
            // has left the list.
            finished.Remove(live);
        }
    }
    // The batch ended with the block above, so this send comes after EndTVUpdate.
    SendTournamentTV();
    ProcessMessages();
    if (!refused.isEmpty())
        MessageDlg(QStringLiteral("These finished matches were not taken in; they stay among the finished "
                                  "matches:\r\n\r\n") +
                       refused.join(QStringLiteral("\r\n\r\n")),
                   TMsgDlgType::mtWarning, mbOK);
    accept();
}

void TfrmFinishedMatches::ProcessLiveScore(const ZJLivescore::TMatch& liveMatch, TMatch& match)
{
    if (liveMatch.FSets.Count() > 0) {
        const ZJCommon::TSet* first = liveMatch.FSets.GetSet(0);
        // The games of the first set are the match's sets; a score holds no more sets than these.
        for (int k = 0; k < first->FGames.Count() && k < kFinishedMaxSets; ++k) {
            // A game without a score leaves the match's set unchanged. The index k stops at 6, so
            // at most sets 1 to 7 are written and an eighth game is ignored.
            const ZJCommon::TScore* last = first->FGames.GetGame(k)->LastScore();
            if (!last)
                continue;
            match.SetScores(k + 1, 1, last->FTeam1Score);
            match.SetScores(k + 1, 2, last->FTeam2Score);
        }
    }
    match.SetWinner(liveMatch.FWinner);
    match.SetScoreStatus(liveMatch.FWinnerScoreStatus);
    match.SetDuration(liveMatch.FDuration);
    // Takes no arguments and has just the match to go by, so the scores, winner and status are
    // stored first.
    match.ProcessWinner();
    // Tests the match's own winner, so a result without one leaves the match on its court.
    if (match.FWinner != wnNone)
        FMain.MatchOffCourt(&match);
}
