#include "players/MergePlayer.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "players/ListItems.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Hands each record of the list to the kept player through the record's own setter, which takes it out of
// the merged player's list. A setter that leaves the record in place would loop forever, so that ends the
// walk.
template <class List, class Move> void MoveAllToKept(List& list, Move move)
{
    while (!list.IsEmpty()) {
        auto* record = list.Get(0);
        move(record);
        if (!list.IsEmpty() && list.Get(0) == record)
            break;
    }
}

void MoveRecords(TPlayer* kept, TPlayer* merged)
{
    MoveAllToKept(*merged->FEntries, [&](TEntry* entry) {
        if (entry->FPlayer1 == merged)
            entry->SetPlayer1(kept);
        if (entry->FPlayer2 == merged)
            entry->SetPlayer2(kept);
        entry->Save();
    });
    MoveAllToKept(*merged->FPayments, [&](TPayment* p) {
        p->SetPlayer(kept);
        p->Save();
    });
    MoveAllToKept(*merged->FTournamentMessages, [&](TTournamentMessage* m) {
        m->SetPlayer(kept);
        m->Save();
    });
    // These record what happened - fines, withdrawals, results, notifications sent - and would be lost with
    // the merged player.
    MoveAllToKept(*merged->FCodeViolations, [&](TCodeViolation* cv) {
        cv->SetPlayer(kept);
        cv->Save();
    });
    MoveAllToKept(*merged->FWithdrawals, [&](TWithDrawal* w) {
        w->SetPlayer(kept);
        w->Save();
    });
    MoveAllToKept(*merged->FMatchWarnings, [&](TMatchWarning* w) {
        w->SetPlayer(kept);
        w->Save();
    });
    MoveAllToKept(*merged->FPlayerPrizeMoneys, [&](TPlayerPrizeMoney* p) {
        p->SetPlayer(kept);
        p->Save();
    });
    merged->Delete();
}
} // namespace

TfrmMergePlayer::TfrmMergePlayer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMergePlayer"));
    setWindowTitle(QStringLiteral("Merge Player"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    const struct {
        QLabel*& Label;
        const char* LabelName;
        QListWidget*& List;
        const char* ListName;
    } sides[] = {{lblPlayer1, "lblPlayer1", lbEvents1, "lbEvents1"}, {lblPlayer2, "lblPlayer2", lbEvents2, "lbEvents2"}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        side.Label = new QLabel(this);
        side.Label->setObjectName(QLatin1String(side.LabelName));
        side.List = new QListWidget(this);
        side.List->setObjectName(QLatin1String(side.ListName));
        side.List->setToolTip(QStringLiteral("Event"));
        column->addWidget(side.Label);
        column->addWidget(new QLabel(QStringLiteral("Event"), this));
        column->addWidget(side.List, 1);
        columns->addLayout(column);
    }
    layout->addLayout(columns, 1);
    rgPlayer = new QGroupBox(QStringLiteral("Which player do you want to keep?"), this);
    rgPlayer->setObjectName(QStringLiteral("rgPlayer"));
    auto* choices = new QVBoxLayout(rgPlayer);
    rbPlayer1 = new QRadioButton(rgPlayer);
    rbPlayer2 = new QRadioButton(rgPlayer);
    choices->addWidget(rbPlayer1);
    choices->addWidget(rbPlayer2);
    rbPlayer2->setChecked(true);
    layout->addWidget(rgPlayer);
    AddOkCancelRow(this, layout, btnOK, btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMergePlayer::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMergePlayer::SetPlayers(TPlayer* player1, TPlayer* player2)
{
    Player1 = player1;
    Player2 = player2;
    const std::pair<TPlayer*, std::pair<QLabel*, QListWidget*>> sides[] = {{player1, {lblPlayer1, lbEvents1}},
                                                                          {player2, {lblPlayer2, lbEvents2}}};
    for (const auto& [player, widgets] : sides) {
        const auto& [label, list] = widgets;
        list->clear();
        if (!player)
            continue;
        label->setText(QStringLiteral("%1 (%2)").arg(player->FormatName(), player->FMemberID));
        for (TEntry* entry : *player->FEntries)
            list->addItem(entry->FEvent ? entry->FEvent->FullName() : QString());
    }
    rbPlayer1->setText(lblPlayer1->text());
    rbPlayer2->setText(lblPlayer2->text());
    rbPlayer2->setChecked(true);
}

void TfrmMergePlayer::btnOKClick()
{
    if (!Player1 || !Player2 || Player1 == Player2)
        return;
    TPlayer* kept = rbPlayer1->isChecked() ? Player1 : Player2;
    TPlayer* merged = kept == Player1 ? Player2 : Player1;
    // A merge that could not be written has read the tournament again: both players are gone from memory.
    if (MergePlayers(kept, merged))
        accept();
    else
        reject();
}

bool MergePlayers(TPlayer* kept, TPlayer* merged)
{
    TOrvaneTransaction& tr = *::Tournament->Transaction();
    TDBConnection* db = DM && DM->ADOConnection1.Connected() ? &DM->ADOConnection1 : nullptr;
    if (!db) {
        // A model without a file has nothing to keep whole; its saves go to whoever handles them.
        MoveRecords(kept, merged);
        return true;
    }

    // One database transaction around one model transaction: the rows saved at once nest in it, and so do
    // the batches of the commit. Entries, payments and the rest either all move or none does.
    const int modelLevel = tr.FUpdateCount;
    db->BeginTrans();
    tr.BeginTransaction();
    QString failure;
    try {
        MoveRecords(kept, merged);
        tr.Commit();
        // A batch that the file refused was rolled back and left its queue filled.
        if (!ImportQueuesEmpty())
            failure = QStringLiteral("Not every record could be written to the tournament file.");
        else
            db->CommitTrans();
    } catch (...) {
        failure = ExceptionText(std::current_exception());
    }
    if (failure.isEmpty())
        return true;

    tr.FUpdateCount = modelLevel;
    try {
        db->RollbackTrans();
    } catch (...) {
        // The connection has ended the transaction itself; what it wrote is gone with it.
    }
    ReloadTournamentFromFile();
    MessageDlg(QStringLiteral("The players could not be merged, and nothing of the merge was written:\r\n%1")
                   .arg(failure),
               TMsgDlgType::mtError, mbOK);
    return false;
}
