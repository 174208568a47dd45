#pragma once
// "Tournament Wizard": the organiser logs on to the online service, names the tournament by its key (typed,
// or picked from the list of his tournaments) and the set-up comes down into the open file. For the Dutch
// federation a page follows where every downloaded event is linked to an event of the file before the
// tournament is built; for the federations that keep a master list, the player database and the online
// entries come down with the set-up.
//
// The wizard also serves without being shown: the command line's unattended download and the player
// database download call its operations directly.
#include "controls/WizardForm.h"
#include "online/XZJSync.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TEvent;
class TFormProgress;
class TImageList;
class TTournamentListModel;

// One tournament of the organiser's list.
class TTournamentApplication {
  public:
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    QString TournamentKey;
    QString TournamentName;
    int NumEvents = 0;
    QString GroupName;
    QString GroupNumber;
};

class TfrmTournamentWizard : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmTournamentWizard(QWidget* parent = nullptr);
    ~TfrmTournamentWizard() override;

    // Page 0, log-on.
    QLabel* lblUserName;
    QLabel* lblPassword;
    QLabel* lblTournamentKey;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLineEdit* edtTournamentKey;
    QLabel* lblUsernameHint;
    QLabel* lblInfo;
    QLabel* imgInfo;
    // Support controls, hidden until their keys show them.
    QCheckBox* chkSaveFiles;
    QCheckBox* chkMasterList;
    QPushButton* Button1;
    QLabel* lblFromDate;
    QDateEdit* dtStartDate;
    QPushButton* btnMasterlist;
    // Page 1, the organiser's tournaments.
    QTreeView* lvTournament;
    QLineEdit* edtSearch;
    // Page 2, event linking.
    QTreeWidget* lvOnderdeel;
    QTreeWidget* lvEvent;
    QPushButton* btnLink;
    QPushButton* btnClear;
    QLineEdit* edtFee1;
    QLineEdit* edtFee2;

    bool MappingCompleted = false;
    bool UseEventMapping = false;
    // The set-up request and reply; the reply stays for the linking page and the build.
    std::unique_ptr<TXZJSync> TournamentSync;
    std::vector<std::unique_ptr<TTournamentApplication>> TournamentApplicationList;
    QList<TTournamentApplication*> TournamentApplicationListFiltered;
    // The task window of the running import; none outside an import.
    TFormProgress* FormProgress = nullptr;

    // The main window's pictures for the lists (image 48 for a tournament, 60 for an event).
    void SetImages(const TImageList* images) { FImages = images; }
    // Empties the player database before the master list comes in; the main window owns that database.
    std::function<void()> OnClearMasterList;
    // When set, failures are handed here instead of being shown, for a download nobody watches.
    std::function<void(const QString& error)> OnError;

    void ShowPage(int PageNr);
    // Downloads the set-up of the key and keeps it; with AutoProcess the tournament is built at once.
    bool DownloadTournament(const QString& TournamentKey, bool AutoProcess);
    void DownloadEntries();
    // False with the reason told when the list could not be downloaded or stored.
    bool DownloadMasterList();
    void InitMasterListRankingCategories();

    void UpdateButtons();
    bool DownloadTournamentList();
    void FilterTournaments();
    // True when the set-up came down (and, with AutoProcess, was built).
    bool ImportTournament(const QString& TournamentKey, bool AutoProcess);
    void ShowEventLinking();
    void AutoLinkEvents();
    void FillDefinitionEventList();
    void FillEventList();
    bool IsEventLinked(const TEvent* event) const;
    bool CanLinkEvent(TEvent* event, TXMLNode* definition);
    TXMLNode* FindDefinitionEvent(const QString& code) const;
    void ApplyEventLinks();
    void FinishEventLinking();
    void SetProgress(int Position, int Maximum);

    // The buttons and the drop on the definition list.
    void btnNextClick();
    void btnBackClick();
    void btnLinkClick();
    void btnClearClick();
    void Button1Click();
    void btnMasterlistClick();
    void DropOnDefinition(QTreeWidgetItem* target);
    void InfoClick();

    // The set-up of the last download, when it came down; the linking page works on nothing else.
    bool SetupDownloaded() const { return FSetupDownloaded; }
    // The definition event of a list item, and the event linked to it (none when unlinked).
    TXMLNode* DefinitionOf(QTreeWidgetItem* item) const;
    TEvent* LinkedEventOf(QTreeWidgetItem* item) const;
    TEvent* EventOf(QTreeWidgetItem* item) const;

    // The key without surrounding blanks and control characters.
    static QString CleanKey(const QString& key);
    // The page of the service's site that explains the downloads.
    static QString InfoAddress();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public slots:
    void reject() override;

  private:
    void BuildLogonPage();
    void BuildTournamentPage();
    void BuildEventsPage();
    void Fail(const QString& text);
    void ShowSyncFailure(const TXZJSync& sync);
    bool SaveReplies() const;
    void LinkEvent(QTreeWidgetItem* definitionItem, TEvent* event);
    bool CanClose() const;
    // The downloaded definition events, the children of the reply's Events group.
    QList<TXMLNode*> DefinitionEvents() const;
    QString DefinitionNumber() const;
    void RenumberQVFOrder();

    const TImageList* FImages = nullptr;
    TTournamentListModel* FListModel = nullptr;
    bool FSetupDownloaded = false;
};
