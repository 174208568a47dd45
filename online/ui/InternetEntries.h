#pragma once
// The online entries wizard: downloads the tournament's online entries, shows them in seven lists (new or
// changed, existing, deleted, withdrawn, not paid, group entries, not paid group entries), takes the ticked
// ones into the tournament and offers to print entry cards of the players. Also the sign-in download, which
// the main window runs without showing the wizard.
#include "controls/WizardForm.h"
#include "online/ui/InternetEntryLists.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;
class TProgressBar;
class TXZJSync;

class TfrmInternetEntries : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmInternetEntries(QWidget* parent = nullptr);
    ~TfrmInternetEntries() override;

    // The main window's small image list, which the log and the lists draw their pictures from; none shows
    // no pictures.
    TImageList* Images = nullptr;
    // The main window's list of member numbers of online entrants the organiser deleted; without it the
    // file's setting is read.
    QStringList* DeletedInternetPlayers = nullptr;
    // The main window's player list reloaded after the take-in.
    std::function<void()> OnPlayersChanged;

    void ShowPage(int page);
    void UpdateButtons();
    void PickupEntries();
    // Takes the ticked items in; false when the organiser declines to go on without a selection.
    bool ImportSelectedEntries();
    void AddLogLine(const QString& text, int imageIndex);
    void PrintEntries();

    // The sign-in download; the reply goes to the log folder only with saveFile.
    static void GetSignIn(bool saveFile = false);

    QTreeWidget* List(TInternetEntryList list) const { return FLists[list]; }
    QTabWidget* pcEntries = nullptr;
    QListWidget* lvLog = nullptr;
    QCheckBox* cbSaveFiles = nullptr;
    TProgressBar* pbProgress = nullptr;
    QRadioButton* rbAllOnline = nullptr;
    QRadioButton* rbAllNew = nullptr;
    QCheckBox* cbOnePerPage = nullptr;
    QPushButton* btnPrint = nullptr;

  private:
    void NextClicked();
    void BackClicked();
    void SetupGroupColumns();
    void AddItem(const TInternetEntryItem& item);
    void ClearLists();
    void CheckAll(bool checked);
    QTreeWidget* MakeList(const QString& name, const QString& caption);

    std::unique_ptr<TXZJSync> FSync;
    std::array<QTreeWidget*, ielCount> FLists{};
    std::array<QWidget*, ielCount> FTabs{};
    QStringList FOwnDeleted;
    bool FReading = false;
};
