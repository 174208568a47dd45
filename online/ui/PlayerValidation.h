#pragma once
// The interactive "Player Validation": the organiser logs on, the players are sent to the online service, every
// player whose data agrees with the member database is validated at once, and the others are shown side by
// side with the service's data so that "Validate" can accept them one at a time.
#include "online/PlayerValidation.h"
#include "online/XZJSync.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TPlayerList;

class TfrmPlayerValidation : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerValidation(QWidget* parent = nullptr);
    ~TfrmPlayerValidation() override;

    void ShowValidationPage(int page);
    void UpdateButtons();
    bool RunValidation();
    void ValidateAll();
    bool ValidatePlayer(TPlayer* player, bool saveNow);
    QTreeWidgetItem* AddPlayerItem(TPlayer* player, QTreeWidget* list);
    // The player of a list row.
    static TPlayer* PlayerOfRow(const QTreeWidgetItem* row);

    // The member-number column of both lists, named as the organisation names its numbers.
    void SetMemberIDCaption(const QString& caption);

    QStackedWidget* pcMain;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLabel* lblNoLogin;
    QCheckBox* cbSaveFiles;
    QRadioButton* rbAllPlayers;
    QRadioButton* rbNonValidated;
    QTabWidget* pcLists;
    QTreeWidget* lvNonValidated;
    QTreeWidget* lvValidated;
    QTreeWidget* lvValidate;
    QPushButton* btnValidate;
    QPushButton* btnCancel;
    QPushButton* btnBack;
    QPushButton* btnNext;

    TXZJSync Sync;
    // The players validated in the batch, saved together at its end; not owning.
    std::unique_ptr<TPlayerList> PlayerListSave;
    TXMLNode* PlayersNode = nullptr;

  private:
    void NextClick();
    void ShowComparison(QTreeWidgetItem* row);
    void ValidateClick();
    void MarkRow(TPlayer* player, const QString& state);
};
