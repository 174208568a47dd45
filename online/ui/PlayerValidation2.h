#pragma once
// "Player Validation": the tournament's players (and, for a caller that gives them, its clubs) checked against
// the online service's member database. The exchanges run on a background task while the window waits; the
// service's data is copied into the players and clubs in one transaction and what is still wrong is listed.
#include "online/PlayerValidation.h"
#include "online/XZJSync.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class TClubList;
class TFormProgress;
class TPlayerList;
class TQuickRep;

// The zj.ini switch of section ORVANE that keeps copies of the exchanged documents, as "SaveFiles" does.
bool ValidationDumpSwitch();

class TfrmPlayerValidation2 : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerValidation2(QWidget* parent = nullptr);
    ~TfrmPlayerValidation2() override;

    void SetPlayerList(TPlayerList* APlayerList);
    void SetClubList(TClubList* AClubList);

    void StartValidation();
    bool ValidatePlayers();
    bool ValidateClubs();
    bool RunPlayerValidation(const QList<TPlayer*>& players);
    bool RunClubValidation(const QList<TClub*>& clubs);
    void ApplyResults();
    void ShowPlayerResults();
    void ShowClubResults();
    // What the run checked of the players and clubs it was given.
    TValidationCoverage Coverage() const;
    // The players and clubs the run was asked for, in their lists' order.
    QList<TPlayer*> PlayersAsked() const;
    QList<TClub*> ClubsAsked() const;

    // The report preview of "Print"; tests look at the report instead.
    std::function<void(TQuickRep&)> OnPreview;

    QStackedWidget* pcMain;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QCheckBox* cbSaveFiles;
    QPushButton* btnNext;
    QTabWidget* pcResults;
    QWidget* tsPlayers;
    QWidget* tsClubs;
    QTreeWidget* lvValidate;
    QTreeWidget* lvClub;
    QLabel* lblPlayersCaption;
    QLabel* lblPlayers;
    QLabel* lblEntriesCaption;
    QLabel* lblEntries;
    QLabel* lblClubsCaption;
    QLabel* lblClubs;
    QPushButton* btnClose;
    QPushButton* btnPrint;

    bool SaveValidation = false;
    bool ValidationStarted = false;
    // The run has ended, whether it completed or failed.
    bool ValidationDone = false;
    std::vector<TValidationPlayer> ValidationPlayers;
    std::vector<TValidationClub> ValidationClubs;
    TXZJSync PlayerSync;
    TXZJSync ClubSync;
    TXMLNode* PlayersNode = nullptr;
    TXMLNode* ClubsNode = nullptr;
    QString TournamentNumber;
    // Whether an exchange is under way: the window does not close meanwhile.
    bool Exchanging() const { return FExchanging; }

  public slots:
    void reject() override;
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Sends the document on a background task and processes window events until it is back.
    int Exchange(TXZJSync& sync);
    bool Dumping() const;
    void Fail(TXZJSync& sync);
    void Print();

    TPlayerList* FPlayerList = nullptr;
    TClubList* FClubList = nullptr;
    std::unique_ptr<TFormProgress> FFormProgress;
    bool FExchanging = false;
    bool FRunning = false;
    bool FFailed = false;
};
