#pragma once
// The wizard that places the winners of an event's qualifying draws and its lucky losers into the
// qualifier places of its main draws (first-round lines with a link and no entry) by a plain lottery.
// Pages: 0 event, 1 entries, 2 the lottery's result, 3 saving. Nothing reaches the draws before Finish;
// only the entries' in-memory check marks follow the check boxes.
#include "controls/WizardForm.h"

#include <QList>
#include <memory>

class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDraw;
class TDrawList;
class TEntry;
class TEntryPlaceHolders;
class TEntryRowDelegate;
class TEvent;
class TImageList;
class TLotteryResultList;
class TMatchPlaceHolders;
class TMatchPlaceHolderList;
class TProgressBar;
class TStage;

class TfrmMakeDrawQualifiers : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmMakeDrawQualifiers(QWidget* parent = nullptr);
    ~TfrmMakeDrawQualifiers() override;

    // Keeps the draw and its stage and selects the draw's event.
    void SetDraw(TDraw* draw);
    // Every event with a qualifying draw and an elimination draw.
    void ShowEvents();

    void btnNextClick();
    void btnBackClick();
    void Button2Click();
    // A new lottery of the checked entries over the places, shown in the result list.
    void MakeLottery();
    // Copies the check marks into the entries and counts them.
    void CountEntries();
    // The entries of a candidate list in its order.
    QList<TEntry*> ListEntries(const QTreeWidget* list) const;
    // Sorts a candidate list by a column (the same column again reverses the order).
    void SortList(QTreeWidget* list, int column);

    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TStage* Stage = nullptr;
    std::unique_ptr<TDrawList> QualDraws;
    std::unique_ptr<TDrawList> MainDraws;
    std::unique_ptr<TMatchPlaceHolders> MatchPlaceHolders;
    std::unique_ptr<TEntryPlaceHolders> EntryPlaceHolders;
    int MaxNumEntries = 0;
    int NumSelectedEntries = 0;
    int EntrySortColumn = 2;
    TImageList* Images = nullptr;

    // The columns of the candidate lists.
    enum TEntryColumn { ecCheck, ecNumber, ecIcon, ecName, ecSeed, ecRating, ecRanking, ecDate, ecCount };
    static constexpr int QualifierImageIndex = 160;
    static constexpr int LuckyLoserImageIndex = 161;

    QTreeWidget* lvEvent;
    QLabel* lblMatches;
    QLabel* lblEntryInformation;
    QTabWidget* tabEntries;
    QTreeWidget* lvQualifiers;
    QTreeWidget* lvLuckyLosers;
    TLotteryResultList* lvLottery;
    QPushButton* Button2;
    QLabel* lblStatus;
    TProgressBar* pbSave;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void EventSelected();
    void FillCandidates();
    void FillList(QTreeWidget* list, const QList<TEntry*>& entries, int imageIndex);
    void CheckAll(QTreeWidget* list, bool checked);
    void EntryDoubleClicked(QTreeWidget* list, QTreeWidgetItem* item);
    void SaveDraws();
    QTreeWidget* MakeEntryList(QWidget* parent, const char* name);

    std::unique_ptr<TMatchPlaceHolderList> FPlaces;
    TEntryRowDelegate* FQualifierRows = nullptr;
    TEntryRowDelegate* FLuckyLoserRows = nullptr;
    int FSortColumn = -1;
    bool FSortAscending = true;
    bool FFilling = false;
    bool FSaving = false;
};
