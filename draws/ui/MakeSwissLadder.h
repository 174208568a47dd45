#pragma once
// "Generate Swiss Ladder Matches": the pairings of one round of a Swiss ladder draw. The draw's lines and
// results become the input of the pairing engine; the proposal is shown in an editable grid, checked, and
// stored as the sources of the round's cells (cell a×1000 + round holds lines a and b, and its twin cell the
// other way round).
#include <QDialog>

#include <memory>

class QLabel;
class QTableWidget;
class QTreeWidget;
class TDraw;
class TEntryList;
class TImageList;
class TMatch;
class TSwissEntries;
class TSwissEntry;

class TfrmMakeSwissLadder : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMakeSwissLadder(QWidget* parent = nullptr);
    ~TfrmMakeSwissLadder() override;

    void SetDraw(TDraw* aDraw);
    void SetRound(int aRoundNr);

    // "Make": a fresh proposal from the draw and the ticks; nothing is written to the draw.
    void MakeMatches();
    // Every problem of the grid in one error box; true when there is none.
    bool ValidateMatches();
    // Stores the grid's pairings in one transaction.
    void SaveMatches();
    // "Clear": removes the round's pairings unless a cell of the round has a result.
    void ClearRound();
    // "OK": checks, stores and closes.
    void Save();

    // Gives the bye to the lowest-ranked participant among those with the fewest earlier byes that did not
    // win its previous-round match; when every candidate won it, to the lowest-ranked with the fewest byes.
    // The participants are in rank order; the one chosen, or none when no participant is left.
    static TSwissEntry* ChooseByeReceiver(TSwissEntries& participants);

    // The grid's line numbers of a row (columns 1 and 4), 0 for none.
    int GridLine(int row, int column) const;
    void SetGridLine(int row, int column, int line);
    // The line whose tick in the entry list is set.
    void SetTicked(int index, bool ticked);

    TDraw* Draw = nullptr;
    int RoundNR = 0;
    std::unique_ptr<TEntryList> EntryList;
    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void InitGrid();
    void LoadEntries();
    void ShowEntries();
    void ClearGrid();
    TMatch* LineRow(int line) const;
    TMatch* Cell(int line, int round) const;

    QTreeWidget* lvEntries = nullptr;
    QTableWidget* sgMatches = nullptr;
    QLabel* lblRoundValue = nullptr;
    bool FShown = false;
};
