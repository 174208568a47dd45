#pragma once
// The winners list: the first and second places of each event draw (on request the semi-finalists and the
// consolation places) with a chosen extra column, and the small dialog that asks what to include.
#include "reports/framework/ListReportBase.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class TEventWinner;
class TEventWinnerList;

class TqrWinners : public TListReportBase {
  public:
    TqrWinners();
    void Init(const TEventWinnerList* winners) { EventWinnerList = winners; }
    // The key of the winners' group band: the row's event and draw.
    QString GROUPWINNER() const { return FGroupKey; }

    const TEventWinnerList* EventWinnerList = nullptr;
    // 0 none, 1 country, 2 club, 3 state.
    int ExtraInfo = 0;

    TQRCustomLabel* lblExtraHeading = nullptr;
    TQRBand* GroupHeaderBand1 = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblPos = nullptr, *lblTeam = nullptr, *lblClub = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    QString FGroupKey;
};

// The extra column's text of a row: the first player's country, club or state, and in doubles the
// partner's when it differs.
QString WinnerExtraText(const TEventWinner& row, int extraInfo);

class TfrmPrintWinners : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintWinners(QWidget* owner = nullptr);

    QCheckBox* chkSemis = nullptr;
    QCheckBox* chkConsWinner = nullptr;
    QCheckBox* chkConsRunnerUp = nullptr;
    QComboBox* cbWinnerExtra = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void LoadSettings();
    void SaveSettings();

  private:
    void Button1Click();
};
