/*
 * Shows a report list that sorts by a clicked column and can draw its own header. A header click
 * reaches ColClick, which updates the sort column and direction before it sorts or raises OnSort.
 * Header settings are stored first; ReorganizeHeader applies the height on the first show, at the
 * outermost EndUpdate and on header notifications. TOrvaneHeader tracks presses and width drags
 * and passes the inside of owner-drawn sections back to the list. The last seen check state is
 * stored in the item itself, which lets ItemChanged tell a changed check box from other edits.
 */
#include "foundation/OrvaneListview.h"

#include "platform/rtl/SysUtils.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace {

constexpr int LastCheckRole = Qt::UserRole + 0x4C56; // the check state the list saw last
constexpr int DefaultHeaderHeight = 13;

// Cells of the sort column are tinted light grey, every other cell white.
class TSortColumnDelegate : public QStyledItemDelegate {
  public:
    explicit TSortColumnDelegate(TOrvaneListview* list) : QStyledItemDelegate(list), FList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Filled first, so that the text, check box and selection painted by the base class lie on
        // top.
        painter->fillRect(option.rect, index.column() == FList->SortColumn() ? QColor(247, 247, 247) : Qt::white);
        QStyledItemDelegate::paint(painter, option, index);
    }

  private:
    TOrvaneListview* FList;
};

// Draws the outline of a triangle on the button colour, dark on some edges and light on the
// others. With side 8 the up arrow has its tip at (4, 0) and its base from (0, 7) to (7, 7).
QPixmap SortArrow(int side, bool up, const QPalette& pal)
{
    QPixmap pm(side, side);
    pm.fill(pal.color(QPalette::Button));
    QPainter p(&pm);
    const QColor highlight = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);
    const int last = side - 1;
    const int mid = side / 2;
    if (up) {
        p.setPen(shadow);
        p.drawLine(mid, 0, 0, last);
        p.setPen(highlight);
        p.drawLine(0, last, last, last);
        p.drawLine(last, last, mid, 0);
    } else {
        p.setPen(shadow);
        p.drawLine(last, 0, 0, 0);
        p.drawLine(0, 0, mid, last);
        p.setPen(highlight);
        p.drawLine(mid, last, last, 0);
    }
    return pm;
}

} // namespace

TOrvaneListview::TOrvaneListview(QWidget* AOwner) : QTreeWidget(AOwner), FHeader(new TOrvaneHeader(this))
{
    // FHeaderFont is the font that callers set; FHeaderHeightFont is a copy of it whose pixel size
    // carries the header height.
    FHeaderFont = font();
    FHeaderHeightFont = font();
    setHeader(FHeader);
    // A report: one row per item, no tree lines, whole rows.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Qt's own sorting stays off because ColClick chooses between AlphaSort and OnSort.
    setSortingEnabled(false);
    setItemDelegate(new TSortColumnDelegate(this));
    FHeader->setSectionsClickable(true);
    CreateSortBitmaps();

    connect(FHeader, &QHeaderView::sectionClicked, this, [this](int column) { ColClick(column); });
    connect(FHeader, &QHeaderView::sectionPressed, this, [this](int) { HeaderItemClick(); });
    connect(FHeader, &QHeaderView::sectionHandleDoubleClicked, this, [this](int) { HeaderDividerDblClick(); });
    connect(FHeader, &QHeaderView::sectionResized, this, [this](int, int, int) { HeaderItemChanged(); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemChanged(item); });
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { RememberCheckStates(parent, first, last); });
}

TOrvaneListview::~TOrvaneListview() = default;

int TOrvaneListview::SortArrowSide(int textHeight)
{
    // Both branches give an even side: text heights 15 and 16 both lead to 10.
    return textHeight % 2 != 0 ? textHeight - 5 : textHeight - 6;
}

void TOrvaneListview::CreateSortBitmaps()
{
    const int side = SortArrowSide(QFontMetrics(font()).height());
    // A text height of 6 gives side 0. The null pixmaps have width 0, so the header drawing skips
    // the arrow and HeaderCaptionWidth reserves no place for it.
    if (side < 1) {
        UpBmp = QPixmap();
        DownBmp = QPixmap();
        return;
    }
    UpBmp = SortArrow(side, true, palette());
    DownBmp = SortArrow(side, false, palette());
}

void TOrvaneListview::SetHeaderOwnerDraw(bool value)
{
    FHeaderOwnerDraw = value;
    // The setting reaches the header at the next ReorganizeHeader; this flag lets the next section
    // resize trigger it.
    HeaderReorganizeNeeded = true;
}

void TOrvaneListview::SetHeaderHeight(int value)
{
    FHeaderHeight = value;
    HeaderReorganizeNeeded = true;
}

void TOrvaneListview::BeginUpdate()
{
    if (UpdateCount == 0)
        setUpdatesEnabled(false);
    ++UpdateCount;
}

void TOrvaneListview::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, so the count cannot go below zero.
    if (UpdateCount == 0)
        return;
    if (--UpdateCount == 0) {
        setUpdatesEnabled(true);
        ReorganizeHeader();
    }
}

void TOrvaneListview::ColClick(int column)
{
    // The list starts on column 0 ascending, so a first click on column 0 turns it descending,
    // while a first click on column 2 sorts that one ascending.
    if (column == FSortColumn) {
        FSortAscending = !FSortAscending;
    } else {
        FSortColumn = column;
        FSortAscending = true;
    }
    // Column and direction are already updated here, so OnSort and OnCompare can read them from
    // the list.
    if (FOwnerData) {
        if (OnSort)
            OnSort(this);
    } else {
        AlphaSort();
    }
    ShowSortArrow();
    // The tint follows the sort column, so the cells must be repainted even if no row moved.
    viewport()->update();
    if (OnColumnClick)
        OnColumnClick(this, column);
}

void TOrvaneListview::AlphaSort()
{
    const int count = topLevelItemCount();
    if (count < 2)
        return;
    // Taking items out of the tree drops the selection and the current item, so both are noted
    // first and restored at the end. The pointers stay valid because taking an item does not
    // delete it.
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(size_t(count));
    for (int i = count - 1; i >= 0; --i)
        items.push_back(takeTopLevelItem(i));
    // The items were taken from the last to the first; reversing them restores the old order,
    // which the stable sort needs to keep equal items in place.
    std::reverse(items.begin(), items.end());
    // The direction is not applied here: OnCompare has to take SortAscending into account itself.
    // The fallback compares the captions of column 0, whichever column was clicked.
    std::stable_sort(items.begin(), items.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        if (OnCompare)
            return OnCompare(this, a, b) < 0;
        return AnsiCompareStr(a->text(0), b->text(0)) < 0;
    });
    addTopLevelItems(QList<QTreeWidgetItem*>(items.begin(), items.end()));
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    // NoUpdate moves the current item without disturbing the selection just restored.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

void TOrvaneListview::ShowSortArrow()
{
    FHeader->setSortIndicatorShown(true);
    // As Qt's sorting is off, this moves the indicator and does not reorder rows.
    FHeader->setSortIndicator(FSortColumn, FSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TOrvaneListview::ReorganizeHeader()
{
    if (!FHeader)
        return;
    // FHeaderHeight counts in owner-draw mode alone; otherwise the header gets the default of 13.
    if (!FHeaderOwnerDraw) {
        ApplyHeaderFontHeight(DefaultHeaderHeight);
    } else {
        FHeader->SectionsOwnerDraw = true;
        ApplyHeaderFontHeight(FHeaderHeight);
    }
}

void TOrvaneListview::ApplyHeaderFontHeight(int h)
{
    // Runs from a height of 14 upwards and once per list, since FHeaderThemed is then false and is
    // not set back.
    if (h > DefaultHeaderHeight && FHeaderThemed) {
        // The themed header keeps its own height; a plain one follows its font.
        if (QStyle* plain = QStyleFactory::create(QStringLiteral("Fusion"))) {
            plain->setParent(FHeader); // lives as long as the header that uses it
            FHeader->setStyle(plain);
        }
        FHeaderThemed = false;
    }
    // Copied afresh, so a changed FHeaderFont is picked up. The header's height follows its font,
    // so the wanted height goes in as the pixel size, which must be at least 1.
    FHeaderHeightFont = FHeaderFont;
    FHeaderHeightFont.setPixelSize(std::max(h, 1));
    FHeader->setFont(FHeaderHeightFont);
    FHeader->updateGeometry();
    updateGeometries();
    update();
}

void TOrvaneListview::Loaded()
{
    FLoaded = true;
    ReorganizeHeader();
}

void TOrvaneListview::showEvent(QShowEvent* event)
{
    // Covers a list on which Loaded was not called before it is first shown; later shows leave the
    // header as it is.
    if (!FLoaded)
        Loaded();
    QTreeWidget::showEvent(event);
}

void TOrvaneListview::DrawHeaderSection(QPainter* painter, const QRect& rect, int column, QStyle::State state)
{
    // Whatever pen, brush or font OnDrawHeaderItem sets is undone by the restore, so it does not
    // carry over to the next section.
    painter->save();
    painter->setBrush(palette().color(QPalette::Button));
    if (OnDrawHeaderItem)
        OnDrawHeaderItem(this, painter, rect, column, state);
    else
        DefaultDrawHeaderItem(painter, rect, state, column);
    painter->restore();
}

void TOrvaneListview::DefaultDrawHeaderItem(QPainter* Canvas, const QRect& Rect, QStyle::State State, int Column)
{
    QRect r = Rect.adjusted(4, 0, -4, 0);
    // A pressed section shifts its contents by one pixel to the right and down.
    if (State & QStyle::State_Sunken)
        r.translate(1, 1);
    Canvas->setFont(FHeaderFont);
    Canvas->setPen(palette().color(QPalette::ButtonText));
    const Qt::Alignment columnAlign = Qt::Alignment(headerItem()->textAlignment(Column)) & Qt::AlignHorizontal_Mask;
    Qt::Alignment align = Qt::AlignLeft;
    if (columnAlign & Qt::AlignRight)
        align = Qt::AlignRight;
    else if (columnAlign & Qt::AlignHCenter)
        align = Qt::AlignHCenter;

    const int w = UpBmp.width();
    if (Column == FSortColumn && !UpBmp.isNull() && 2 * w < r.width()) {
        // Drawn the other way round than the desktop's header arrow, as the list always showed it.
        const QPixmap& arrow = FSortAscending ? DownBmp : UpBmp;
        // The arrow sits in a strip twice its width at the right end. With a 10-pixel arrow and
        // r.right() at 99 it starts at x 85, and the caption then ends at 79.
        Canvas->drawPixmap(r.right() + 1 - 2 * w + w / 2, r.top() + (r.height() - arrow.height()) / 2, arrow);
        r.setRight(r.right() - 2 * w);
    }

    const QFontMetrics fm(FHeaderFont);
    const QString caption = headerItem()->text(Column);
    if (FHeaderOwnerDraw && FHeaderMultiLine) {
        const QStringList lines = WrapHeaderCaption(fm, caption, r.width());
        const int lineHeight = fm.height();
        // The lines that fit in the header's height; a last line that would be cut says so with "…".
        const int fitting = std::max(1, std::min<int>(int(lines.size()), Rect.height() / std::max(lineHeight, 1)));
        int top = r.top();
        for (int i = 0; i < fitting; ++i) {
            QString line = lines[i];
            // The lines that do not fit are joined to the last visible one before it is elided:
            // with three lines and room for two, the second carries the text of the third as well.
            if (i == fitting - 1 && fitting < lines.size())
                line += QStringLiteral(" ") + lines.mid(i + 1).join(QLatin1Char(' '));
            const QRect lineRect(r.left(), top, r.width(), lineHeight);
            Canvas->drawText(lineRect, int(align | Qt::AlignTop | Qt::TextSingleLine),
                             fm.elidedText(line, Qt::ElideRight, r.width()));
            top += lineHeight;
        }
    } else {
        Canvas->drawText(r, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                         fm.elidedText(caption, Qt::ElideRight, r.width()));
    }
}

QStringList TOrvaneListview::WrapHeaderCaption(const QFontMetrics& fm, const QString& caption, int width)
{
    QStringList lines;
    // A split at carriage returns yields at least one part, even for an empty caption, so the
    // result has at least one line. An empty part stays as an empty line.
    for (const QString& given : caption.split(QLatin1Char('\r'))) {
        QString line;
        for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is taken whatever its width, so a word wider than the
            // section gets a line of its own and is elided when drawn.
            if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    return lines;
}

int TOrvaneListview::HeaderCaptionWidth(int column) const
{
    // Must be the font the caption is drawn with: the list uses FHeaderFont, while the header
    // itself uses the one set in ApplyHeaderFontHeight.
    const QFontMetrics fm(FHeaderOwnerDraw ? FHeaderFont : FHeader->font());
    const QString caption = headerItem()->text(column);
    int text = 0;
    if (FHeaderOwnerDraw && FHeaderMultiLine) {
        // Wrapped at blanks, a caption needs its longest word; the lines given by the program stay whole.
        const int lines = std::max(1, FHeaderHeight / std::max(fm.height(), 1));
        const QStringList given = caption.split(QLatin1Char('\r'));
        for (const QString& line : given) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // When the given breaks already fill the lines that fit, wrapping would need more
            // lines than there are, so the whole line counts. A height of 30 with a line height of
            // 13 gives two lines.
            if (int(given.size()) >= lines || words.size() <= 1) {
                text = std::max(text, fm.horizontalAdvance(line));
                continue;
            }
            for (const QString& word : words)
                text = std::max(text, fm.horizontalAdvance(word));
        }
    } else {
        text = fm.horizontalAdvance(caption);
    }
    constexpr int Margins = 8;
    // Room for the sort arrow, which the drawing places right of the caption when the column is sorted.
    const int arrow = 2 * UpBmp.width();
    // The margin of 8 matches the two insets of 4 in DefaultDrawHeaderItem. A 50-pixel caption and
    // a 10-pixel arrow give 80; the insets leave 72 and the arrow's strip 52. The arrow's place is
    // included for unsorted columns too.
    return text + Margins + arrow + 2;
}

void TOrvaneListview::ItemChanged(QTreeWidgetItem* item)
{
    // Storing the check state in the item raises itemChanged again; the flag ends that inner call
    // here.
    if (FRememberingChecks)
        return;
    FOldCheck = item->data(0, LastCheckRole).toBool();
    if (OnChange)
        OnChange(this, item);
    // Read after OnChange, so a check state altered by that handler is the one stored and
    // reported. A partly checked box counts as unchecked.
    const bool checked = item->checkState(0) == Qt::Checked;
    FRememberingChecks = true;
    item->setData(0, LastCheckRole, checked);
    FRememberingChecks = false;
    if (checked != FOldCheck && OnCheckItem)
        OnCheckItem(this, item, checked);
}

void TOrvaneListview::RememberCheckStates(const QModelIndex& parent, int first, int last)
{
    // New rows start with their present check state as the last seen one, so a later text edit
    // does not raise OnCheckItem. The flag also keeps these writes from raising OnChange.
    FRememberingChecks = true;
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent)))
            item->setData(0, LastCheckRole, item->checkState(0) == Qt::Checked);
    FRememberingChecks = false;
}

void TOrvaneListview::HeaderEndTrack()
{
    ShowSortArrow();
    // Arms the flag once a width drag is over, so the next section resize rearranges the header
    // again.
    HeaderReorganizeNeeded = true;
}

void TOrvaneListview::HeaderDividerDblClick()
{
    // Rearranges whether or not HeaderReorganizeNeeded is set, unlike a plain resize.
    RearrangeFromNotification();
}

void TOrvaneListview::HeaderItemClick()
{
    ForceHeaderReOrganize = false;
}

void TOrvaneListview::HeaderItemChanged()
{
    if (WMNotifyBusy || !HeaderReorganizeNeeded)
        return;
    RearrangeFromNotification();
    // With ForceHeaderReOrganize false, one rearrangement clears the request and further resizes
    // pass by until the flag is set again. With it true, later resizes keep rearranging.
    HeaderReorganizeNeeded = ForceHeaderReOrganize;
}

void TOrvaneListview::RearrangeFromNotification()
{
    // The rearrangement itself changes the header; what it reports meanwhile is ours.
    if (WMNotifyBusy)
        return;
    // ReorganizeHeader can resize sections and so lead back to HeaderItemChanged, which returns
    // while this flag is set.
    WMNotifyBusy = true;
    ReorganizeHeader();
    WMNotifyBusy = false;
}

TOrvaneHeader::TOrvaneHeader(TOrvaneListview* list) : QHeaderView(Qt::Horizontal, list), FList(list) {}

void TOrvaneHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!SectionsOwnerDraw || logicalIndex >= FList->columnCount()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The desktop draws the section's frame; the list draws what is inside.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state |= QStyle::State_Enabled;
    // The sunken state is also handed to the list, where it shifts the caption of the pressed
    // section.
    if (logicalIndex == FPressedSection)
        opt.state |= QStyle::State_Sunken;
    else
        opt.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    FList->DrawHeaderSection(painter, rect, logicalIndex, opt.state);
}

void TOrvaneHeader::mousePressEvent(QMouseEvent* event)
{
    const int pos = event->position().toPoint().x();
    // Beyond the last section this is -1, which counts neither as a press nor as a drag. For a
    // section from 0 to 100, a press at 97 is 3 pixels from the divider and starts a drag; one at
    // 50 presses the section.
    const int section = logicalIndexAt(pos);
    // A press near a divider starts a width drag; elsewhere it presses the section.
    const bool nearDivider = section >= 0 && (qAbs(sectionViewportPosition(section) - pos) <= 4 ||
                                              qAbs(sectionViewportPosition(section) + sectionSize(section) - pos) <= 4);
    FTracking = nearDivider;
    // Set before the base handler runs, so a repaint that it causes already shows the right
    // section sunken.
    FPressedSection = nearDivider ? -1 : section;
    QHeaderView::mousePressEvent(event);
}

void TOrvaneHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first: it finishes the resize or raises sectionClicked, which leads to
    // ColClick, before the press and drag state is cleared.
    QHeaderView::mouseReleaseEvent(event);
    FPressedSection = -1;
    if (FTracking) {
        FTracking = false;
        FList->HeaderEndTrack();
    }
    // Repaints the header so that the released section is drawn raised again.
    viewport()->update();
}
