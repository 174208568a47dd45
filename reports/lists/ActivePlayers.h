#pragma once
// The active players list: every player still in at least a chosen number of events with the next match
// he waits for in each, and the small dialog that asks for that number.
#include "reports/framework/ListReportBase.h"

#include <QDialog>

class QPushButton;
class QSpinBox;
class TEntry;
class TPlayer;
class TPlayerList;
class TTournament;

class TqrActivePlayers : public TListReportBase {
  public:
    TqrActivePlayers();
    void Init(const TPlayerList* players) { PlayerList = players; }

    const TPlayerList* PlayerList = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblCount = nullptr, *lblEvents = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    int FPreviousGender = -1;
};

// What an active entry waits for: "<event> (<round>)  ", empty when none of its matches gives a text.
QString ActiveEntryText(const TEntry& entry);
// The players with at least that many active events, by gender.
void GatherActivePlayers(const TTournament& tournament, int minimum, TPlayerList& players);

class TfrmActivePlayers : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmActivePlayers(QWidget* owner = nullptr);

    QSpinBox* UpDown1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  private:
    void Button1Click();
};
