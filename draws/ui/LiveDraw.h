#pragma once
// "LiveDraw": the public draw ceremony on the television feed. The operator picks a stage, finds an entry by
// name and places it into the next free line of a draw of that stage, one after the other; each placement
// is saved at once and the feed updated. One modeless window at a time.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class TDraw;
class TImageList;
class TStage;
class TStageEntry;

class TfrmLiveDraw : public QDialog {
    Q_OBJECT
  public:
    // SendTournamentTV sends the feed's matches and tournament documents (empty: nothing).
    explicit TfrmLiveDraw(QWidget* parent, std::function<void()> sendTournamentTV);
    ~TfrmLiveDraw() override;

    // The open window, or none.
    static TfrmLiveDraw* Instance();

    // Refills both lists from the stage and the search text, keeping the selections.
    void FillLists();
    void CopyInDraw();
    void Remove();
    void ShowProfile();
    void ShowDraws();
    void ShowDraw();
    void Update();

    TStage* SelectedStage() const;
    TStageEntry* SelectedStageEntry() const;
    TDraw* SelectedDraw() const;
    void SelectStageEntry(const TStageEntry* stageEntry);
    void SelectDraw(const TDraw* draw);

    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;
    static constexpr int DrawImageIndex = 57;

  private:
    void SendFeed();
    void ShowSelectedDrawInMain();

    std::function<void()> FSendTournamentTV;
    QComboBox* cbStage = nullptr;
    QLineEdit* edtSearch = nullptr;
    QTreeWidget* lvStageEntries = nullptr;
    QTreeWidget* lvDraw = nullptr;
    QCheckBox* chkAutoShowDraw = nullptr;
    bool FFilling = false;
};

// Makes the window when none is open and shows it (not modally); the window.
TfrmLiveDraw* ShowLiveDraw(QWidget* parent, std::function<void()> sendTournamentTV);
