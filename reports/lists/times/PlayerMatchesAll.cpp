/*
 * Turns a chosen list of players into a preview of the matches each still has to play and, when
 * asked, records on those matches that the player was told. OK runs one pass over the dialog's own
 * PlayerList, which drops players, writes the marks and reports progress, and then hands the same,
 * perhaps shorter, list to the PreviewMatches callback. The marks are therefore written before
 * anything is shown, and OK closes the dialog only when the pass ended without an exception.
 */
#include "reports/lists/times/PlayerMatchesAll.h"

#include "foundation/Progress.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

int PlayerToldBits(const TMatch* match, const TPlayer* player)
{
    int bits = 0;
    const auto side = [&](const TEntry* entry, int firstBit, int secondBit) {
        // A side without an entry adds no bits, so a half-filled match can be asked about too.
        if (!entry)
            return;
        if (entry->FPlayer1 == player)
            bits |= firstBit;
        if (entry->FPlayer2 == player)
            bits |= secondBit;
    };
    // Both sides add to the same word: the second player of side 2 gives 0x80, a player in neither
    // entry gives 0.
    side(match->Entry1(), 0x10, 0x20);
    side(match->Entry2(), 0x40, 0x80);
    return bits;
}

void MarkPlayerMatches(TPlayerList& players, bool skipWithoutMatches, bool setWarned,
                       const std::function<void(int percent)>& progress)
{
    // Taken before any player is dropped, so the divisor stays fixed: of 4 players with 1 dropped,
    // the reports are 25, 50 and 75.
    const int total = players.Count();
    int done = 0;
    // The header has no step because a deletion moves the next player into index i; i advances
    // only past a player who is kept.
    for (int i = 0; i < players.Count();) {
        TPlayer* player = players.Get(i);
        TMatchList matches;
        player->MatchesToPlay(&matches, false, false);
        matches.Sort();
        if (matches.Count() == 0 && skipWithoutMatches) {
            players.Delete(i);
            continue;
        }
        if (setWarned) {
            for (TMatch* match : matches) {
                // Bits are only added, so those already set for the other players of the match
                // stay.
                const int status = match->FStatus | PlayerToldBits(match, player);
                if (status != match->FStatus) {
                    match->FStatus = status;
                    match->Save();
                }
                match->SetPlayerWarned(player, true);
            }
        }
        ++i;
        ++done;
        if (progress && total > 0)
            progress(int(Round(done * 100.0 / total)));
    }
}

TfrmPlayerMatchesAll::TfrmPlayerMatchesAll(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerMatchesAll"));
    setWindowTitle(QStringLiteral("Player Matches"));
    auto* layout = new QVBoxLayout(this);
    const auto box = [&](const char* name, const char* caption, bool checked) {
        auto* check = new QCheckBox(QString::fromLatin1(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        layout->addWidget(check);
        return check;
    };
    cbOnePagePerPlayer = box("cbOnePagePerPlayer", "1 page per player", true);
    cbSetWarned = box("cbSetWarned", "Set player status to warned", false);
    cbSkipWithoutMatches = box("cbSkipWithoutMatches", "Skip players without matches", true);
    cbAddressHeader = box("cbAddressHeader", "Include address header", true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // OK does not go straight to accept, because a failed pass has to leave the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { btnOKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmPlayerMatchesAll::btnOKClick()
{
    ShowProgressWindow(windowTitle());
    try {
        // The list is changed in place: players dropped before a failure are also missing on the
        // next try.
        MarkPlayerMatches(PlayerList, cbSkipWithoutMatches->isChecked(), cbSetWarned->isChecked(),
                          [](int percent) { SetProgressPosition(percent); });
    } catch (...) {
        // Nothing past the button catches it: the user learns what the file refused, and the dialog stays
        // for another try or Cancel.
        CloseProgressWindow();
        // The exception is current only while this handler runs, so its text has to be taken here.
        MessageDlg(ExceptionText(std::current_exception()), TMsgDlgType::mtError, mbOK);
        return;
    }
    CloseProgressWindow();
    // The marks stay written whether or not the list is then printed.
    if (PreviewMatches)
        PreviewMatches(PlayerList, cbAddressHeader->isChecked(), cbOnePagePerPlayer->isChecked());
    accept();
}
