#pragma once
// "Ranking Properties": a player's rank and points in one ranking category. The categories of the other
// gender are never offered; for a new entry neither are those the player ranks in already.
#include "players/PropertiesFrame.h"

class QComboBox;
class QLineEdit;
class TRankingEntry;

class TfrmRankingEntryProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmRankingEntryProperties(QWidget* parent = nullptr);

    void SetRankingEntry(TRankingEntry* entry);
    bool Store() override;

    TRankingEntry* RankingEntry = nullptr; // not owned
    QComboBox* cbCategory;
    QLineEdit* edtRank;
    QLineEdit* edtPoints;
};
