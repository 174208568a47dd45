#pragma once
// "Insert Player": one player, or a pair, entered into an event and one of its stages, taken from the player
// database's master list (made or refreshed in the tournament first) or from the tournament's players.
#include "players/InsertPlayerMasterList.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class TEntry;
class TEvent;
class TPlayer;
class TPlayerList;
class TStage;
class TStageEntry;
class TInsertPlayerListModel;

class TfrmInsertPlayer : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmInsertPlayer(QWidget* parent = nullptr);
    ~TfrmInsertPlayer() override;

    void Init(TEvent* aEvent, int aEntryList, TStage* aStage);
    void SetCurrentPlayer(int value);
    int CurrentPlayer() const { return FCurrentPlayer; }

    void RefillMasterList();
    void RefillPlayerList();
    // "Insert" or a double click on the active page.
    void Insert();
    void Back();

    enum class TCheck { Pass, Refuse, RefuseAndClose };
    TCheck CheckPlayer(TPlayer* player);
    // The tournament player made or refreshed from the master-list row of the member ID; none when the
    // player database has no such row.
    TPlayer* PlayerFromMasterList(const QString& memberID);
    void InsertEntry(TPlayer* player1, TPlayer* player2);

    // The master-list row's cells as shown (member ID, name, nationality, DOB, edition columns) and status.
    QStringList MasterListCells(int row);
    int MasterListRowStatus(int row, QString* text = nullptr);
    bool MasterListCellRed(int row, int column);

    // How the main window shows an entry in its entry list; set by the application.
    static void SetShowPlayerInEntryList(std::function<void(TEntry*, TStageEntry*)> hook);
    // Shows the entry there through that hook; nothing while none is set.
    static void ShowInEntryList(TEntry* entry, TStageEntry* stageEntry);

    TEvent* Event = nullptr;
    int EntryList = 0;
    TStage* Stage = nullptr;
    int Gender = 0;
    bool Quad = false;
    int NumPlayers = 1;
    std::unique_ptr<TPlayerList> PlayerList;
    TMasterListSearch Search;
    TPlayer* Player1 = nullptr;
    TPlayer* Player2 = nullptr;
    QString MemberID1, MemberID2;
    TEntry* Entry = nullptr;

    QLineEdit* edtSearch;
    QTabWidget* PageControl1;
    QWidget* TabMasterList;
    QWidget* TabPlayerList;
    QTreeView* lvMasterlist;
    QTreeView* lvPlayerList;
    QPushButton* btnNext;
    QPushButton* Button2;
    QPushButton* btnBack;

  private:
    void ChooseFromMasterList();
    void ChooseFromPlayerList();
    void AskPartner();
    void RefillActive();
    void SelectFirst(QTreeView* view);
    int SelectedRow(QTreeView* view) const;
    void TakeOutOfEvent(TPlayer* player);

    int FCurrentPlayer = 1;
    TInsertPlayerListModel* FMasterModel;
    TInsertPlayerListModel* FPlayerModel;
};
