#pragma once
// "Player Matches": prints for the chosen players every match each still has to play, and can record that
// each of them has now been told of those matches.
#include "model/OrvaneTournament.h"

#include <QDialog>
#include <functional>

class QCheckBox;

// The told bits of the match's status word for the player on either side: 0x10 and 0x20 for the first and
// second player of side 1, 0x40 and 0x80 for side 2.
int PlayerToldBits(const TMatch* match, const TPlayer* player);

// Gathers each player's matches to play; drops the players without any when asked (they are neither told
// nor printed), and marks the players as told of their matches when asked. A match is saved only when its
// status word changed. The percentage done is reported after each player kept.
void MarkPlayerMatches(TPlayerList& players, bool skipWithoutMatches, bool setWarned,
                       const std::function<void(int percent)>& progress = {});

class TfrmPlayerMatchesAll : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerMatchesAll(QWidget* parent = nullptr);

    // The chosen players; the caller fills it.
    TPlayerList PlayerList;
    // Previews the players' match lists (address header, one page per player); set by the main window.
    std::function<void(const TPlayerList& players, bool showAddress, bool onePlayerPerPage)> PreviewMatches;

    QCheckBox* cbOnePagePerPlayer = nullptr;
    QCheckBox* cbSetWarned = nullptr;
    QCheckBox* cbSkipWithoutMatches = nullptr;
    QCheckBox* cbAddressHeader = nullptr;

    // "OK": marks, previews and closes.
    void btnOKClick();
};
