#pragma once
// "Select Entry": what goes into one line of a draw. The dialog only returns the choice; it writes stage
// entries and links only where the choice needs them (an event entry joins the draw's stage, a placeholder
// link is named and saved). The draws view places the choice itself.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TEntry;
class TImageList;
class TLink;
class TLinkList;
class TMatch;
class TStageEntry;
class TStageEntryList;

class TfrmSelectEntry : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectEntry(QWidget* parent = nullptr);
    ~TfrmSelectEntry() override;

    void SetMatch(TMatch* aMatch);
    void SetStageEntries(const TStageEntryList* list);
    void SetAllEntries(const TStageEntryList* list);
    // None hides the links page.
    void SetLinks(const TLinkList* list);

    // OK and the lists' double click: the choice of the page shown. False when it was refused.
    bool ChooseSelected();
    void ChooseBye();
    // The placeholder buttons: "&Q", "&LL", "&A" and "Q/LL".
    enum TPlaceholder { phQualifier, phLuckyLoser, phAlternate, phQualifierOrLuckyLoser };
    void ChoosePlaceholder(TPlaceholder placeholder);
    // Selects what the search text finds in the list of the page shown.
    void Search(const QString& text);

    // The page's list the search box is bound to.
    QTreeWidget* SearchList() const;
    // The stage entry of a list row.
    static TStageEntry* RowStageEntry(const QTreeWidgetItem* item);

    TImageList* Images = nullptr;
    TMatch* Match = nullptr;
    TEntry* Entry = nullptr;
    TLink* Link = nullptr;
    bool ByeSelected = false;
    // "&LL" chose the Lucky Losers list's next lucky loser: Entry, to go on the line with Link.
    bool LuckyLoser = false;
    // Whether the draws view swaps the chosen entry's two players. The lists carry no ticks, so an entry
    // chosen never asks for a swap.
    bool SwitchPlayer12 = true;

    // The column tags: the report columns the entry's values come from.
    enum TColumnTag {
        ctName = 5,
        ctRating = 10,
        ctRanking = 11,
        ctOrder = 29,
        ctChip = 201,
        ctSeed = 202,
        ctStatus = 203,
        ctStage = 300
    };
    static constexpr int EntryImageIndex = 62;

  private:
    void FillEntries(QTreeWidget* list, const TStageEntryList* source);
    void ApplyEditionButtons();
    void ShowPageCaption(QTreeWidget* list, const QString& caption);

    QTabWidget* FPages = nullptr;
    QTreeWidget* lvMain = nullptr;
    QTreeWidget* lvAllEntries = nullptr;
    QTreeWidget* lvLink = nullptr;
    QLineEdit* LVSearchEdit1 = nullptr;
    QPushButton* btnBye = nullptr;
    QPushButton* btnQ = nullptr;
    QPushButton* btnLL = nullptr;
    QPushButton* btnA = nullptr;
    QPushButton* btnQLL = nullptr;
    QString FAllEntriesCaption;
};
