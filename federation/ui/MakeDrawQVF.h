#pragma once
// "Draw Wizard" of the federation editions: makes the draw of one stage under the federation's regulations.
// It counts and numbers the seeds (the referee may change them where the regulations allow), reserves the
// places of qualifiers and lucky losers still to come, runs the lottery with the edition's separation and
// writes the lottery into the draw rows in one batch. Pages: 0 the draw, 1 the numbers, 2 the seeds, 3 the
// lottery, 4 saving.
#include "controls/WizardForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TDrawMaker;
class TEntryRowDelegate;
class TEvent;
class TImageList;
class TLotteryResultList;
class TStage;
class TStageEntry;

class TfrmMakeDrawQVF : public TWizardForm {
    Q_OBJECT
  public:
    enum TPage { pgStart, pgNumEntries, pgSeeds, pgLottery, pgSave };

    explicit TfrmMakeDrawQVF(QWidget* parent = nullptr);
    ~TfrmMakeDrawQVF() override;

    // Prepares the wizard for the stage; none leaves it as it is.
    void SetStage(TStage* stage);
    // The numbers page: draw size, entries, Q/LL places and byes.
    void UpdateByeInfo();
    // The developer run of the command line: the first two pages, then that many lotteries, each appending
    // the line every chip drew to "QVFDrawTest.csv" in the log folder (one column per chip number).
    void RunQVFSimulation();
    // Counts and numbers the seeds of the stage.
    void CalculateSeeds(bool qualifying);
    // Makes a lottery and shows it.
    void MakeLottery();
    void FillLotteryList();
    // Writes the lottery into the draw rows.
    void SaveDraw();
    // The beach editions' refusal of players without a federation ID; true when the draw may go on.
    bool CheckBeachMembership();
    // Asks for a new seed of the selected row of the seeds page and applies it.
    void ChangeSeed(QTreeWidgetItem* item);
    // Ctrl+Alt+Shift+S: the engine's logs into dated files in the log folder; their names.
    QStringList SaveDrawLogs();

    void btnNextClick();
    void btnBackClick();
    void Button2Click();
    TDrawMaker& DrawMaker() const { return *FDrawMaker; }
    // The seeds page's rows, in their order.
    std::vector<TStageEntry*> SeedRows() const;

    static constexpr const char* SimulationFileName = "QVFDrawTest.csv";

    int NumSeeds = 0;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
    bool HasModifiedSeeding = false;
    bool HasSeeding = false;
    bool Simulation = false;
    bool MainDraw = false;
    bool Qualifying = false;
    bool Consolation = false;
    // The lotteries of the developer run: the wizard's own count starts from the program's, which tests lower.
    inline static int SimulationRuns = 8000;
    int SimulationLotteries = SimulationRuns;
    // The small images of the main window (the draws' picture); none draws none.
    TImageList* Images = nullptr;

    QLabel* lblDrawInfo;
    QLabel* lblDrawInfo2;
    QPlainTextEdit* mmoDraw;
    QSpinBox* edtQLL;
    QLabel* lblDrawSize;
    QLabel* lblEntries;
    QLabel* lblByes;
    QPlainTextEdit* mmoQLL;
    QTreeWidget* lvEntries;
    TLotteryResultList* lvLottery;
    QPushButton* Button2;
    QCheckBox* chkShowTopX;
    QProgressBar* ProgressBar1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPage(int page);
    void FillEntryList();
    QString DrawName(const QString& name) const;
    bool NextFromStart();
    // The stage's draw carries the consolation as rows of its own (planning numbers above 100000), the way
    // of a general-edition draw; the federation's consolation stage is a draw of its own instead.
    bool ConsolationInsideDraw() const;

    std::unique_ptr<TDrawMaker> FDrawMaker;
    TEntryRowDelegate* FEntryDelegate = nullptr;
};
