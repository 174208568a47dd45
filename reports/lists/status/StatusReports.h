#pragma once
// The status lists: finished matches that ended by a chosen score status (walkovers, retirements ...) and
// stage entries with a chosen entry status (wild cards, withdrawals ...), each with the small dialog that asks
// which statuses to print.
#include "reports/framework/ListReportBase.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QPushButton;
class QTreeWidget;
class TEntry;
class TEntryList;
class TMatch;
class TMatchList;
class TStageEntry;
class TStageEntryList;
class TTournament;

using TStatusRow = QPair<QString, int>;
// The rows the dialogs offer: score statuses by organisation, entry statuses by sport.
QList<TStatusRow> MatchStatusRows(int organisation);
QList<TStatusRow> EntryStatusRows(int sport);

// The finished matches whose score status is checked (the walkover kinds count as a walkover), sorted by
// event, draw and time.
void GatherStatusMatches(const TTournament& tournament, const QList<int>& statuses, TMatchList& matches);
// The stage entries whose status is checked: events, stages and stage entries in their list orders, each once.
void GatherStatusEntries(const TTournament& tournament, const QList<int>& statuses, TStageEntryList& entries);

class TqrWalkovers : public TListReportBase {
  public:
    TqrWalkovers();
    void Init(const TMatchList* matchList) { MatchList = matchList; }
    QString GROUPWALKOVERS() const { return FGroupKey; }

    const TMatchList* MatchList = nullptr;
    TQRBand* GroupBand = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblDraw = nullptr, *lblRound = nullptr, *lblTeam1a = nullptr,
                   *lblTeam1b = nullptr, *lblTeam2a = nullptr, *lblTeam2b = nullptr, *lblTime = nullptr,
                   *lblResult = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    QString FGroupKey;
};

class TqrWithdrawn : public TListReportBase {
  public:
    TqrWithdrawn();
    void Init(const TStageEntryList* stageEntryList) { StageEntryList = stageEntryList; }
    void Init(const TEntryList* entryList) { EntryList = entryList; }
    QString GROUPWITHDRAWN() const { return FGroupKey; }

    const TStageEntryList* StageEntryList = nullptr;
    const TEntryList* EntryList = nullptr;
    TQRBand* GroupBand = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblEntry = nullptr, *lblList = nullptr, *lblMStatus = nullptr,
                   *lblQStatus = nullptr, *lblWithdrawDate = nullptr, *lblReason = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    QString FGroupKey;
};

// The name column of the entry status list: initials and last names with country codes, then the members'
// IDs ("123/" when the partner has none).
QString WithdrawnEntryText(const TEntry& entry);
// The list column: the stage's name and the line number of the entry's draw line in that stage.
QString WithdrawnListText(const TStageEntry& stageEntry);

// The check-list dialog both status lists share.
class TfrmStatusList : public QDialog {
    Q_OBJECT
  public:
    TfrmStatusList(const char* objectName, const QList<TStatusRow>& rows, QWidget* owner);
    QList<int> CheckedStatuses() const;

    QTreeWidget* lvStatus = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    virtual void OKClick() = 0;
};

class TfrmPrintWalkovers : public TfrmStatusList {
    Q_OBJECT
  public:
    explicit TfrmPrintWalkovers(QWidget* owner = nullptr);

  protected:
    void OKClick() override;
};

class TfrmPrintWithdrawn : public TfrmStatusList {
    Q_OBJECT
  public:
    explicit TfrmPrintWithdrawn(QWidget* owner = nullptr);

  protected:
    void OKClick() override;
};
