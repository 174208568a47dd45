#pragma once
// "Replace Partner": swaps one player of a doubles entry for a player who entered the event alone; the
// replaced player takes the newcomer's single entry, so nobody leaves the event. A newcomer who already
// plays at the very moment the pair plays cannot be chosen.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TEntry;
class TMatch;
class TMatchList;
class TPlayer;

class TfrmReplacePartner : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmReplacePartner(QWidget* parent = nullptr);

    void SetEntry(TEntry* entry);
    // Lists the chosen partner's matches and checks them against the pair's; OK follows the result.
    void PartnerChanged();
    // The swap behind OK; false (nothing changes) without a partner or with a clash.
    bool Replace();

    // The first clash in list order: a partner match at exactly the play time (with a time of day) of an
    // entry match. False when none; the indexes of both rows when one.
    static bool FindClash(const TMatchList& entryMatches, const TMatchList& partnerMatches, int& entryRow,
                          int& partnerRow);

    TEntry* Entry = nullptr; // not owned
    QGroupBox* rgSpelers;
    QRadioButton* rbPlayer1;
    QRadioButton* rbPlayer2;
    QComboBox* cbPartners;
    QTreeWidget* lvPlayerMatch;
    QLabel* lblPartnerMatch;
    QTreeWidget* lvPartnerMatch;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  private:
    bool FClash = false;
};
