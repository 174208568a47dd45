#pragma once
// "Print Weigh Cards": the cards of the checked blocks, the chosen clubs or the chosen judokas (whichever tab
// is shown), in club or name order, optionally stacked for cutting, previewed on OK. The club and player
// lists filter by a search text; what is chosen stays chosen while the filter hides it.
#include "model/OrvaneTournament.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;
class TqrWeighCards;

class TfrmPrintWeighCards : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintWeighCards(QWidget* parent = nullptr, const TImageList* images = nullptr);

    // Refills the lists from the search boxes; the rows of chosen clubs and players are checked.
    void FillClubList();
    void FillPlayerList();
    // The entries of the tab shown, each once: the checked blocks' events, the chosen clubs' players, the
    // chosen players (in the order they were chosen).
    void CollectEntries(TEntryList& entries) const;
    // "OK": keeps "Print Stacked" in the file, prints the collected entries and closes; without any it says
    // why and stays open.
    void Confirm();
    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrWeighCards& report)> Preview;

    TClubList ClubList;
    TClubList SelectedClubs;
    TPlayerList PlayerList;
    TPlayerList SelectedPlayers;

    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* lvBlock = nullptr;
    QLineEdit* edtSearchClub = nullptr;
    QTreeWidget* lvClub = nullptr;
    QLineEdit* edtSearchPlayer = nullptr;
    QTreeWidget* lvPlayer = nullptr;
    QLabel* lblSortOrder = nullptr;
    QComboBox* cbSortOrder = nullptr;
    QCheckBox* chkPrintStacked = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void ClubChecked(QTreeWidgetItem* item);
    void PlayerChecked(QTreeWidgetItem* item);

    const TImageList* FImages;
};
