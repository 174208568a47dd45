#pragma once
// Turning tournament files made before stages existed into stages. Such a file keeps, per event, only
// draws numbered by a draw group and entries with seeds, a status, tie-breaks and the code of the list
// they stood in. The working objects below hold one event's rows while its draw groups are classified
// as main draw, qualifying, pre-qualifying, consolation, play-off or extra stages; TDM::UpdateStagesDB2020
// reads them from the file, lets the converter classify and complete them, and writes the stages back.
#include "platform/rtl/Collection.h"

#include <QString>
#include <memory>
#include <vector>

// One draw row of the event.
struct TTempDraw {
    int DrawID = 0;
    int DrawGroup = 0;
    QString Name;
    int SchemaType = 0; // the draw's draw type
    int SchemaSize = 0;
    bool Qualification = false;
    int Position = 0;
};

// One entry row of the event with the old per-list values it carried before stages.
struct TTempEntry {
    int EntryID = 0;
    int Seed1 = 0;
    int Seed2 = 0;
    int Status = 0;
    int SeedTB = 0;
    int Chip = 0;
    int QSeed1 = 0;
    int QSeed2 = 0;
    int QStatus = 0;
    int QSeedTB = 0;
    int QChip = 0;
    int AlternateTB = 0;
    int LLTB = 0;
    int EntryList = 0; // the list bits the entry stood in
    int NumStages = 0; // stages the entry was put into
};

// Entries that a list only points at.
class TTempEntryList : public TTypedList<TTempEntry> {
  public:
    // The entry with the id, null when none (a plain walk: an event has few entries).
    TTempEntry* FindID(int id) const;
};

// A stage in the making: a draw group while it is read, a classified stage once the rules ran.
class TTempStage {
  public:
    int StageID = 0; // the id of the written stage row
    int DisplayOrder = 0;
    int StageType = 0; // 0 while unclassified
    int EventID = 0;
    QString Name;
    int DrawGroup = 0;
    int ScoringFormat = 0;
    int ScoringFormatCons = 0;
    std::vector<std::unique_ptr<TTempDraw>> DrawList;
    TTempEntryList EntryList;

    // A stage keeps the first type it is given; display orders, by contrast, follow the last rule.
    void SetStageType(int stageType);
    bool Classified() const { return StageType != 0; }
    int MainDraws() const;
    int QualificationDraws() const;
    bool MainOnly() const { return MainDraws() > 0 && QualificationDraws() == 0; }
    bool QualificationOnly() const { return QualificationDraws() > 0 && MainDraws() == 0; }
    // Every draw is named as a play-off.
    bool IsElimination() const;
    // Every draw is of a knock-out kind (types 1, 3, 5, 6).
    bool IsPlayOff() const;
    // Every draw is a round robin (types 2, 4, 8, 9, 12, 13).
    bool IsRoundRobin() const;
    // Whether the stage's entries take their qualifying seeds, status, tie-break and chip.
    bool TakesQualificationValues() const;
    // Whether the stage plays with the event's qualifying scoring format rather than its main one.
    bool UsesQualifyingFormat() const;
    // Adds the entry to the stage once and counts the stage on the entry.
    void AddEntry(TTempEntry* entry);
};

class TTempEvent {
  public:
    int OrganizationID = 0;
    int EventID = 0;
    bool SeparateSeeding = false;
    int ScoringFormatMain = 0;
    int ScoringFormatQual = 0;
    int ScoringFormatCons = 0;
    QString EventName;
    std::vector<std::unique_ptr<TTempStage>> StageList; // in order of making
    std::vector<std::unique_ptr<TTempEntry>> Entries;   // owns the entries
    TTempEntryList EntryList;                           // the same entries, for lookups

    TTempEntry* AddEntry();
    TTempStage* AddStage(int drawGroup);

    // Classifies the draw groups: consolation and extra stages first, then the unclassified rest.
    void Convert();
    // The stages every event has: a main draw, with separate seeding qualifying and lucky losers, and
    // always alternates and exclude.
    void AddFixedStages();
    void NameStages();
    void FillDisplayOrders();

    // The first stage of the type, null when none.
    TTempStage* FirstStageOfType(int stageType) const;

  private:
    using TStageRefs = std::vector<TTempStage*>;
    void CheckConsolation();
    void CheckPositionNot1();
    bool ConvertOneOrTwo(const TStageRefs& u);
    // The rules on the unclassified stages, in their order; each returns whether it applied.
    bool LTAPQM(const TStageRefs& u);
    bool FirstStageMainOnly(const TStageRefs& u);
    bool LastStageMainOnly(const TStageRefs& u);
    bool TwoStage1MainOnly(const TStageRefs& u);
    bool OneStageMainPosition1(const TStageRefs& u);
    bool OneStage1Elimination(const TStageRefs& u);
    bool AllStagesMain(const TStageRefs& u);
    bool FirstQThenM(const TStageRefs& u);
    bool AllQual(const TStageRefs& u);
    bool DrawIsEventName(const TStageRefs& u);
    void DoRemaining(const TStageRefs& u);
};

class TStageConverter {
  public:
    std::vector<std::unique_ptr<TTempEvent>> EventList;
    // Classifies and completes every event, in list order.
    void Convert();
};
