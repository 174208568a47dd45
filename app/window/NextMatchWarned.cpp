/*
 * Builds the form's controls, fills them from a finished match and writes the check box back to
 * the players of the match its winner goes to. SetMatch has to run before StoreWarned, since both
 * work on the match kept in Match. Without a next match, both return before they touch a control
 * or a player.
 */
#include "app/window/NextMatchWarned.h"

#include "model/entries/Entries.h"
#include "model/matches/Matches.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

TfrmNextMatchWarned::TfrmNextMatchWarned(QWidget* parent, const QPixmap& picture)
    : TPropertiesForm(parent, QStringLiteral("Next Match winner"), picture)
{
    setObjectName(QStringLiteral("frmNextMatchWarned"));
    lblPlayTime = new QLabel(tsGeneral);
    lblPlayTime->setObjectName(QStringLiteral("lblPlayTime"));
    AddFullRow(lblPlayTime);
    chkWarned = new QCheckBox(tsGeneral);
    chkWarned->setObjectName(QStringLiteral("chkWarned"));
    AddFieldRow(QStringLiteral("Warned:"), chkWarned);
    AddFullRow(new QWidget(tsGeneral), true);
    resize(360, 180);
}

void TfrmNextMatchWarned::SetMatch(TMatch* aMatch)
{
    // Kept even when there is no next match, so a later StoreWarned does not work on the match set
    // before.
    Match = aMatch;
    TMatch* next = Match ? Match->FWinnerTo : nullptr;
    if (!next)
        return;
    // A play time of 0 empties the label, so no time from an earlier call stays there.
    lblPlayTime->setText(next->FPlayTime == 0 ? QString()
                                              : QStringLiteral("Scheduled %1").arg(next->PlayTimeAsString()));
    // The next match may show its sides the other way round.
    int side = Match->FWinner == wnSide1 ? 1 : Match->FWinner == wnSide2 ? 2 : 0;
    if (side != 0 && next->FReverseHomeAway)
        side = 3 - side;
    if (side == 1) {
        TEntry* entry = Match->Entry1();
        chkWarned->setText(entry ? entry->Caption(false) : QString());
        TPlayer* player = next->Player1();
        chkWarned->setChecked(player && next->IsPlayerWarned(player));
    } else if (side == 2) {
        TEntry* entry = Match->Entry2();
        chkWarned->setText(entry ? entry->Caption(false) : QString());
        TPlayer* player = next->Player3();
        chkWarned->setChecked(player && next->IsPlayerWarned(player));
    }
}

void TfrmNextMatchWarned::StoreWarned()
{
    TMatch* next = Match ? Match->FWinnerTo : nullptr;
    // Without the FEntry test, a missing winner would compare equal to a next side that has no
    // entry yet.
    if (!next || !Match->FEntry)
        return;
    const bool warned = chkWarned->isChecked();
    const auto setWarned = [next, warned](TPlayer* player) {
        if (player)
            next->SetPlayerWarned(player, warned);
    };
    // The side is found by comparing entries, so a reversed next match needs no extra step here.
    if (next->Entry1() == Match->FEntry) {
        setWarned(next->Player1());
        setWarned(next->Player2());
    } else if (next->Entry2() == Match->FEntry) {
        setWarned(next->Player3());
        setWarned(next->Player4());
    }
}
