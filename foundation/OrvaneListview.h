#pragma once
// A report-style list with click-to-sort columns, a sort arrow, a tinted sort column, a header with
// its own font and height that the list may draw itself, a check-box event and nested bulk updates.
#include <QFont>
#include <QHeaderView>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <functional>

class QFontMetrics;

class TOrvaneListview;
class TOrvaneHeader;

using TLVSortEvent = std::function<void(TOrvaneListview* Sender)>;
using TLVCompareEvent = std::function<int(TOrvaneListview* Sender, QTreeWidgetItem* Item1, QTreeWidgetItem* Item2)>;
using TLVColumnClickEvent = std::function<void(TOrvaneListview* Sender, int Column)>;
using TLVChangeEvent = std::function<void(TOrvaneListview* Sender, QTreeWidgetItem* Item)>;
using TLVCheckItemEvent = std::function<void(TOrvaneListview* Sender, QTreeWidgetItem* Item, bool Checked)>;
using TOrvaneDrawHeaderItem =
    std::function<void(TOrvaneListview* Sender, QPainter* Canvas, const QRect& Rect, int Column, QStyle::State State)>;

class TOrvaneListview : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TOrvaneListview(QWidget* AOwner = nullptr);
    ~TOrvaneListview() override;

    // The sort arrows, squares whose side follows the list's font; null when the font is too small.
    QPixmap UpBmp;
    QPixmap DownBmp;
    // The arrow side for a text height: even, 6 less than the height (5 for an odd one); below 1 none.
    static int SortArrowSide(int textHeight);

    int SortColumn() const { return FSortColumn; }
    void SetSortColumn(int value) { FSortColumn = value; }
    bool SortAscending() const { return FSortAscending; }
    void SetSortAscending(bool value) { FSortAscending = value; }
    const QFont& HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const QFont& value) { FHeaderFont = value; }
    bool HeaderOwnerDraw() const { return FHeaderOwnerDraw; }
    void SetHeaderOwnerDraw(bool value);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int value);
    bool HeaderMultiLine() const { return FHeaderMultiLine; }
    void SetHeaderMultiLine(bool value) { FHeaderMultiLine = value; }
    // A multi-line caption breaks where the program put a carriage return and, within a line, between
    // words where the section is too narrow for the line.
    static QStringList WrapHeaderCaption(const QFontMetrics& fm, const QString& caption, int width);
    // The least width of a section that shows its caption uncut: the longest word of a wrapping caption,
    // the whole caption otherwise, with the margins and the sort arrow's place.
    int HeaderCaptionWidth(int column) const;
    // The program supplies the items itself: a column click raises OnSort instead of sorting.
    bool OwnerData() const { return FOwnerData; }
    void SetOwnerData(bool value) { FOwnerData = value; }

    // Events: the program's sort of an owner-data list, the item comparison of a sort, a column click,
    // any change of an item, a changed check box, and the drawing of owner-drawn header sections.
    TLVSortEvent OnSort;
    TLVCompareEvent OnCompare;
    TLVColumnClickEvent OnColumnClick;
    TLVChangeEvent OnChange;
    TLVCheckItemEvent OnCheckItem;
    TOrvaneDrawHeaderItem OnDrawHeaderItem;

    void BeginUpdate();
    void EndUpdate();
    void ShowSortArrow();
    void ReorganizeHeader();
    // Sorts the items by OnCompare (by caption without one), keeping the order of equal items.
    void AlphaSort();
    // What the list does once its form has set it up: the header gets its font and height.
    void Loaded();

    void DefaultDrawHeaderItem(QPainter* Canvas, const QRect& Rect, QStyle::State State, int Column);
    // Whether the header draws with the desktop's theme; a tall header is drawn plain.
    bool HeaderThemed() const { return FHeaderThemed; }
    TOrvaneHeader* HeaderHandle() const { return FHeader; }

    int UpdateCount = 0;
    bool WMNotifyBusy = false;
    bool HeaderReorganizeNeeded = true;
    bool ForceHeaderReOrganize = false;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    friend class TOrvaneHeader;
    void ColClick(int column);
    void CreateSortBitmaps();
    void ApplyHeaderFontHeight(int h);
    void DrawHeaderSection(QPainter* painter, const QRect& rect, int column, QStyle::State state);
    void ItemChanged(QTreeWidgetItem* item);
    void RememberCheckStates(const QModelIndex& parent, int first, int last);
    // Header notifications.
    void HeaderEndTrack();
    void HeaderDividerDblClick();
    void HeaderItemClick();
    void HeaderItemChanged();
    void RearrangeFromNotification();

    QFont FHeaderFont;
    QFont FHeaderHeightFont;
    int FSortColumn = 0;
    bool FSortAscending = true;
    bool FOldCheck = false;
    bool FHeaderOwnerDraw = false;
    int FHeaderHeight = 13;
    bool FHeaderMultiLine = false;
    bool FOwnerData = false;
    bool FHeaderThemed = true;
    bool FLoaded = false;
    bool FRememberingChecks = false;
    TOrvaneHeader* FHeader;
};

// The list's header: sections may be drawn by the list.
class TOrvaneHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit TOrvaneHeader(TOrvaneListview* list);
    // Set by the list's rearrangement: the sections are drawn by the list from then on.
    bool SectionsOwnerDraw = false;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TOrvaneListview* FList;
    int FPressedSection = -1;
    bool FTracking = false;
};
