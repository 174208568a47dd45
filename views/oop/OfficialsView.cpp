// The officials page: the officials with their search box, the day's scheduled matches with the umpire and
// service-judge places to drop an official on, the two assignment buttons and the statistics.
#include "views/oop/OfficialsView.h"

#include "views/ItemData.h"

#include "controls/FlagPictures.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// Position in the heading list set in the constructor; the painting and FitCourtColumn rely on it,
// so a column put before it must move this number too.
constexpr int CourtColumn = 3;
// Both the painting of the two places and the hit test in DropOfficial use this column.
constexpr int OfficialsColumn = 6;
// Each match row holds two lines: the first side (or umpire) above, the second (or service judge) below.
constexpr int MatchRowHeight = 34;
// Half of MatchRowHeight, 34 / 2: where the flags of the second line start.
constexpr int SecondLineTop = 17;
constexpr int TextInset = 4;
// The places of the selected official: the umpire's half light yellow, the service judge's light green.
const QColor UmpireMark(0xFF, 0xFF, 0x80);
const QColor ServiceJudgeMark(0x80, 0xFF, 0x80);

// A null row gives null, so callers can pass currentItem() or itemAt() unchecked and test just the
// result.
template <class T> T* DataOf(const QTreeWidgetItem* row)
{
    return row ? DataOf<T>(row->data(0, Qt::UserRole)) : nullptr;
}

// The object is stored in column 0 alone, so the index is first moved there; a delegate can then
// ask from whichever column it paints.
template <class T> T* DataOf(const QModelIndex& index)
{
    return DataOf<T>(index.siblingAtColumn(0).data(Qt::UserRole));
}

QString CountryCode(const TCountry* country)
{
    return country ? country->FCode : QString();
}

// The flag of a country in the window's flag pictures; -1 without a country.
int FlagOf(const TCountry* country)
{
    return country ? country->FImageIndex : -1;
}

// Widens each column that is not of fixed width to its heading; a column the user widened stays as wide.
void FitHeadings(QTreeWidget* list)
{
    // Fixed columns and those without a heading are left out. For the rest the larger value wins:
    // a width of 40 with a heading that needs 55 becomes 55, a width of 90 stays 90.
    QHeaderView* header = list->header();
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionResizeMode(column) != QHeaderView::Fixed && !list->headerItem()->text(column).isEmpty())
            header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

// The two lines of a match row's cell: the upper and the lower text.
QString TwoLines(const QString& upper, const QString& lower)
{
    return upper + QLatin1Char('\n') + lower;
}

// The list holds one day: its time column shows the time of day, which its narrow width holds.
QString PlayTimeText(const TMatch& match)
{
    return TimeToDisplayText(match.FPlayTime);
}

// The row's background and the pen for its texts: highlight colours for the selected row, else the window's.
bool PaintRowBackground(QPainter& painter, const QStyleOptionViewItem& option)
{
    const bool selected = option.state & QStyle::State_Selected;
    // Fills the whole cell, so it must come before the contents are drawn. The pen set after it
    // stays in force for the texts that follow.
    painter.fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    return selected;
}

// Paints a match row of the day's list: the match picture, the event and time word-wrapped, the court, the two
// sides on their lines with their players' flags, and the umpire and service judge, the selected official's
// place marked.
class TOfficialMatchDelegate : public QStyledItemDelegate {
  public:
    // The selected official is asked for through a function at each painting, not stored, so a
    // change of selection needs a repaint and nothing else.
    TOfficialMatchDelegate(const TImageList* images, std::function<const TOfficial*()> selected, QObject* parent)
        : QStyledItemDelegate(parent), FImages(images), FSelected(std::move(selected))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for two lines in a large font: a font height of 14 gives 2 * 14 + 4 = 32, so 34
        // stays; a height of 18 gives 40.
        size.setHeight(std::max(MatchRowHeight, 2 * option.fontMetrics.height() + 4));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TMatch* match = DataOf<TMatch>(index);
        // The painter is shared with the view's other cells, so pen changes made here are undone
        // by the restore at the end. The contents go between the background, which would cover
        // them, and the grid lines, which lie on top.
        painter->save();
        PaintRowBackground(*painter, option);
        if (match)
            PaintCell(*painter, option, index.column(), *match);
        // The list's grid lines, right and below each cell.
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

  private:
    // Draws one column of a match from the match itself, not from the row's texts. A changed match
    // therefore shows after a repaint, while the texts have to be renewed separately, as
    // RepaintMatches does for the officials.
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, int column, const TMatch& match) const
    {
        const QRect cell = option.rect;
        const QRect inset = cell.adjusted(TextInset, 0, 0, 0);
        const TImageList& flags = CountryFlagPictures();
        switch (column) {
        case 0:
            // Centres the picture in the row's height: in a row of 34 a picture of 16 starts (34 -
            // 16) / 2 = 9 pixels down.
            if (FImages)
                FImages->Draw(painter, cell.left(), cell.top() + (cell.height() - FImages->Height()) / 2,
                              SportMatchImage);
            break;
        case 1: {
            const TEvent* event = match.FDraw ? match.FDraw->FEvent : nullptr;
            painter.drawText(inset, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             event ? event->FullName() : QString());
            break;
        }
        case 2:
            painter.drawText(inset, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, PlayTimeText(match));
            break;
        case CourtColumn:
            painter.drawText(inset, Qt::AlignLeft | Qt::AlignTop,
                             match.FCourt ? match.FCourt->FName : QStringLiteral(" "));
            break;
        case 4: {
            // Ends three pixels early, so that the lower side's text keeps clear of the grid line
            // at the bottom.
            const QRect lines = cell.adjusted(0, 0, 0, -3);
            painter.drawText(lines, Qt::AlignHCenter | Qt::AlignTop, match.Team1(false, false, false));
            painter.drawText(lines, Qt::AlignHCenter | Qt::AlignBottom, match.Team2(false, false, false));
            break;
        }
        case 5:
            // The first side's flags start a pixel below the top and the second's at
            // SecondLineTop, so that they stand beside the two lines of the officials and sides
            // columns.
            PaintSideFlags(painter, flags, cell.left(), cell.top() + 1, match.FSource1);
            PaintSideFlags(painter, flags, cell.left(), cell.top() + SecondLineTop, match.FSource2);
            break;
        case OfficialsColumn:
            PaintOfficials(painter, option, flags, match);
            break;
        default:
            break;
        }
    }

    // A side's flags: two when its players' flags differ, else one.
    static void PaintSideFlags(QPainter& painter, const TImageList& flags, int left, int top, const TMatch* side)
    {
        const TEntry* entry = side ? side->FEntry : nullptr;
        if (!entry)
            return;
        // A missing player counts as -1, the same as a player without a country.
        const int first = entry->FPlayer1 ? FlagOf(entry->FPlayer1->FCountry) : -1;
        const int second = entry->FPlayer2 ? FlagOf(entry->FPlayer2->FCountry) : -1;
        // Compares picture numbers, not countries: 12 and 12 give one flag at left + 2, while 12
        // and 30 give two, at left + 2 and left + 24.
        if (first == second) {
            flags.Draw(painter, left + 2, top, first);
            return;
        }
        flags.Draw(painter, left + 2, top, first);
        flags.Draw(painter, left + 24, top, second);
    }

    // Draws the umpire above and the service judge below, each with a flag at the right edge. A
    // place without an official stays empty, and the selected official's place gets its colour
    // before the name is drawn over it.
    void PaintOfficials(QPainter& painter, const QStyleOptionViewItem& option, const TImageList& flags,
                        const TMatch& match) const
    {
        const QRect cell = option.rect.adjusted(0, 0, 0, -3);
        const QRect text = cell.adjusted(TextInset, 0, 0, 0);
        const TOfficial* selected = FSelected ? FSelected() : nullptr;
        // QRect's bottom is top + height - 1. A row of 34 less the 3 pixels at the bottom is 31
        // high, so half is 30 / 2 = 15: the umpire's mark takes 15 pixels and the service judge's
        // the other 16.
        const int half = (cell.bottom() - cell.top()) / 2;
        if (const TOfficial* umpire = match.FOfficial1) {
            if (umpire == selected) {
                painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), half), UmpireMark);
                // On a selected row the pen has the highlighted text colour, meant for the
                // highlight background; on the light mark the normal text colour is needed.
                painter.setPen(option.palette.color(QPalette::Text));
            }
            painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, umpire->LFName());
            // right() is the last pixel inside the cell, so right() + 1 is its edge and the flag
            // starts 23 pixels before it.
            flags.Draw(painter, cell.right() + 1 - 23, cell.top() + 1, FlagOf(umpire->FCountry));
        }
        if (const TOfficial* judge = match.FOfficial2) {
            if (judge == selected) {
                painter.fillRect(QRect(cell.left(), cell.top() + half, cell.width(), cell.height() - half),
                                 ServiceJudgeMark);
                painter.setPen(option.palette.color(QPalette::Text));
            }
            painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, judge->LFName());
            flags.Draw(painter, cell.right() + 1 - 23, cell.top() + SecondLineTop, FlagOf(judge->FCountry));
        }
    }

    const TImageList* FImages;
    std::function<const TOfficial*()> FSelected;
};

// Paints an official's row: the official's picture, the name last name first and the country's flag.
class TOfficialRowDelegate : public QStyledItemDelegate {
  public:
    TOfficialRowDelegate(const TImageList* images, QObject* parent) : QStyledItemDelegate(parent), FImages(images) {}

    // A row as high as its picture and its flag (drawn a pixel down) need.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Without a picture list just the flag's height counts; the larger of this and the text's
        // own height decides the row.
        const int pictures = std::max(FImages ? FImages->Height() + 2 : 0, CountryFlagPictures().Height() + 3);
        size.setHeight(std::max(size.height(), pictures));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TOfficial* official = DataOf<TOfficial>(index);
        painter->save();
        PaintRowBackground(*painter, option);
        const QRect cell = option.rect;
        // A row without an official gets its background and nothing more.
        if (official)
            switch (index.column()) {
            case 0:
                if (FImages)
                    FImages->Draw(*painter, cell.left() + 2, cell.top() + (cell.height() - FImages->Height()) / 2,
                                  OfficialImage);
                break;
            case 1:
                painter->drawText(cell.adjusted(TextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                  official->LFName());
                break;
            case 2:
                CountryFlagPictures().Draw(*painter, cell.left() + 2, cell.top() + 1, FlagOf(official->FCountry));
                break;
            default:
                break;
            }
        painter->restore();
    }

    // The picture of an official, as the statistics show it.
    static constexpr int OfficialImage = 51;

  private:
    const TImageList* FImages;
};
} // namespace

// Builds both tabs and then connects them. The view reads the scheduled matches through the
// function it is given, each time a day is shown, and keeps no list of its own. FillOfficials and
// FillDays put the data in.
TOfficialsView::TOfficialsView(QWidget* page, std::function<const TMatchList*()> scheduledMatches,
                               const TImageList* smallImages)
    : FScheduledMatches(std::move(scheduledMatches)), FSmallImages(smallImages)
{
    // A host without the page still gets working lists, on a page of the view's own.
    if (!page) {
        // FOwnPage keeps this page alive as long as the view; a page passed in stays its owner's.
        FOwnPage = std::make_unique<QWidget>();
        page = FOwnPage.get();
    }
    // A page that already has a layout keeps it, since Qt does not let a second one be set on the
    // same widget.
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    FPageControl = new QTabWidget(page);
    FPageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(FPageControl);

    auto* matchesPage = new QWidget;
    auto* row = new QHBoxLayout(matchesPage);
    auto* left = new QVBoxLayout;
    FSearch = new QLineEdit(matchesPage);
    FSearch->setObjectName(QStringLiteral("edtSearchOfficial"));
    left->addWidget(FSearch);
    FOfficials = new QTreeWidget(matchesPage);
    FOfficials->setObjectName(QStringLiteral("lvOfficial"));
    FOfficials->setHeaderLabels({QString(), QStringLiteral("Name"), QString()});
    FOfficials->setColumnWidth(0, 20);
    FOfficials->setColumnWidth(1, 100);
    FOfficials->setColumnWidth(2, 25);
    FOfficials->setRootIsDecorated(false);
    FOfficials->setSelectionBehavior(QAbstractItemView::SelectRows);
    FOfficials->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own item drag is enough here: the filter knows it by its source, and DropOfficial takes
    // the official from the current row.
    FOfficials->setDragEnabled(true);
    FOfficials->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    FOfficials->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    FOfficials->setUniformRowHeights(true);
    FOfficials->setItemDelegate(new TOfficialRowDelegate(smallImages, FOfficials));
    left->addWidget(FOfficials);
    row->addLayout(left);
    auto* buttons = new QVBoxLayout;
    auto* umpire = new QPushButton(QStringLiteral("U>"), matchesPage);
    umpire->setObjectName(QStringLiteral("Button2"));
    auto* serviceJudge = new QPushButton(QStringLiteral("SJ>"), matchesPage);
    serviceJudge->setObjectName(QStringLiteral("Button3"));
    buttons->addStretch(1);
    buttons->addWidget(umpire);
    buttons->addWidget(serviceJudge);
    buttons->addStretch(1);
    row->addLayout(buttons);
    auto* right = new QVBoxLayout;
    FDays = new QComboBox(matchesPage);
    FDays->setObjectName(QStringLiteral("cbOfficialDay"));
    right->addWidget(FDays);
    FMatches = new QTreeWidget(matchesPage);
    FMatches->setObjectName(QStringLiteral("lvOfficialMatch"));
    FMatches->setHeaderLabels({QString(), QStringLiteral("Event"), QStringLiteral("Time"), QStringLiteral("Court"),
                               QStringLiteral("Match"), QStringLiteral("Country"),
                               QStringLiteral("Umpire/Servicejudge")});
    // Starting widths, one for each heading above and in the same order; FitHeadings widens those
    // that cut their heading.
    const int widths[] = {20, 60, 40, 30, 200, 100, 120};
    for (int c = 0; c < 7; ++c)
        FMatches->setColumnWidth(c, widths[c]);
    FMatches->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    FMatches->setRootIsDecorated(false);
    FMatches->setUniformRowHeights(true);
    // Reads FSelectedOfficial when a cell is painted, which is why the selection handler below has
    // just to ask for a repaint.
    FMatches->setItemDelegate(new TOfficialMatchDelegate(
        smallImages, [this]() -> const TOfficial* { return FSelectedOfficial; }, FMatches));
    FMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    FMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FMatches->setAcceptDrops(true);
    FMatches->viewport()->setAcceptDrops(true);
    // Two filters on one list: drag and drop events arrive at the viewport, while key presses
    // arrive at the list that has the focus. eventFilter tells them apart by the watched object.
    FMatches->viewport()->installEventFilter(this);
    FMatches->installEventFilter(this);
    right->addWidget(FMatches, 1);
    row->addLayout(right, 1);
    FPageControl->addTab(matchesPage, QStringLiteral("Matches"));

    FStatistics = new QTreeWidget;
    FStatistics->setObjectName(QStringLiteral("lvOfficialStatistics"));
    FStatistics->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Country"), QStringLiteral("Umpire"), QStringLiteral("Service Judge")});
    const int statWidths[] = {140, 65, 55, 85};
    for (int c = 0; c < 4; ++c)
        FStatistics->setColumnWidth(c, statWidths[c]);
    FStatistics->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FStatistics->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    FStatistics->setRootIsDecorated(false);
    FStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // addTab gives the list a parent, which then deletes it; it was made without one.
    FPageControl->addTab(FStatistics, QStringLiteral("Statistics"));
    for (QTreeWidget* list : {FOfficials, FMatches, FStatistics})
        FitHeadings(list);

    // The connections come after both tabs are built, so none of these handlers runs on a
    // half-made page.
    connect(FDays, &QComboBox::currentIndexChanged, this, [this] { cbOfficialDayChange(); });
    connect(FOfficials, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The marks follow the selection, so an emptied selection takes them away. Assigning uses
        // the list's current row instead.
        const QList<QTreeWidgetItem*> selected = FOfficials->selectedItems();
        FSelectedOfficial = selected.isEmpty() ? nullptr : DataOf<TOfficial>(selected.front());
        // Rows of the selected official mark its places.
        RepaintMatches();
    });
    connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) { SearchOfficial(text); });
    connect(umpire, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(serviceJudge, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the Statistics tab, the second one added. It is counted anew each time it
        // opens, so assignments need not keep it up to date.
        if (index == 1)
            ShowOfficialStatistics();
    });
}

// Defined here, where QWidget is a complete type, as deleting the page held by FOwnPage requires.
TOfficialsView::~TOfficialsView() = default;

// Reloads the list from the tournament; without one it stays empty. The rows hold bare pointers to
// the officials, so the list must be refilled or cleared when those objects change.
void TOfficialsView::FillOfficials()
{
    FOfficials->clear();
    // Reset by hand along with the rows, so that the match list does not go on marking an official
    // of the former list.
    FSelectedOfficial = nullptr;
    TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TOfficial* official : *t->Officials) {
        // The texts are what the list sorts and searches by; the row paints the name and the flag itself.
        auto* row = new QTreeWidgetItem(FOfficials, {QString(), official->LFName(), CountryCode(official->FCountry)});
        row->setData(0, Qt::UserRole, DataFor(official));
    }
    // Sorted once after the rows are in, by the name in column 1. SearchOfficial thus finds the
    // first name in this order.
    FOfficials->sortItems(1, Qt::AscendingOrder);
}

// Chooses the first row whose name begins with the text, in upper or lower case alike. Empty text
// or a text without a hit leaves the selection as it was.
void TOfficialsView::SearchOfficial(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < FOfficials->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FOfficials->topLevelItem(i);
        if (row->text(1).startsWith(text, Qt::CaseInsensitive)) {
            // Making the row current also selects it, so the selection handler updates
            // FSelectedOfficial and the marks without further code here.
            FOfficials->setCurrentItem(row);
            FOfficials->scrollToItem(row);
            return;
        }
    }
}

// Offers the tournament's days and chooses today's if it is among them, else the first. Without
// days the index is -1 and the match list is emptied.
void TOfficialsView::FillDays()
{
    TTournament* t = ::Tournament;
    // Clearing and adding would each change the combo box's index and refill the match list; with
    // its signals held back the list is filled once, by the call at the end.
    const QSignalBlocker block(FDays);
    FDays->clear();
    if (t) {
        const double today = std::trunc(Date());
        int chosen = 0;
        for (TTournamentDay* day : *t->TournamentDays) {
            // The count before adding is the index the day is about to get: with two days in the
            // box, the third gets index 2.
            if (std::trunc(day->FDate) == today)
                chosen = FDays->count();
            FDays->addItem(day->AsString(), DataFor(day));
        }
        FDays->setCurrentIndex(FDays->count() > 0 ? chosen : -1);
    }
    // Called directly because the blocked signals did not do it; it also covers the case without a
    // tournament.
    cbOfficialDayChange();
}

// Rebuilds the match list for the chosen day, both when the user picks one and from FillDays. An
// empty box has no data, which reads as a null day.
void TOfficialsView::cbOfficialDayChange()
{
    const auto* day = reinterpret_cast<TTournamentDay*>(FDays->currentData().value<quintptr>());
    if (!day) {
        FMatches->clear();
        // A tournament without days still shows the list's headings whole.
        FitCourtColumn();
        return;
    }
    // Keeps the list from redrawing row by row; the early return above comes before this, so
    // updates are switched on again on the way out.
    FMatches->setUpdatesEnabled(false);
    FMatches->clear();
    const TMatchList* scheduled = FScheduledMatches ? FScheduledMatches() : nullptr;
    if (scheduled)
        for (TMatch* match : *scheduled) {
            // Compares whole days and ignores the time: a match at 45000.625 belongs to the day
            // 45000.
            if (std::trunc(match->FPlayTime) != std::trunc(day->FDate))
                continue;
            // The row paints itself from the match; the texts are what a search or a reader of the list finds.
            auto* row = new QTreeWidgetItem(FMatches);
            // The painting, the buttons and the drop all find the match through this entry, so a
            // row must have it.
            row->setData(0, Qt::UserRole, DataFor(match));
            const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
            row->setText(1, event ? event->FullName() : QString());
            row->setText(2, PlayTimeText(*match));
            row->setText(3, match->FCourt ? match->FCourt->FName : QStringLiteral(" "));
            row->setText(4, TwoLines(match->Team1(false, false, false), match->Team2(false, false, false)));
            // The one text that changes while the day stays shown; RepaintMatches writes it again
            // in the same form.
            row->setText(6, TwoLines(match->FOfficial1 ? match->FOfficial1->LFName() : QString(),
                                     match->FOfficial2 ? match->FOfficial2->LFName() : QString()));
        }
    // Follows the filling, since it measures the court names in the rows.
    FitCourtColumn();
    FMatches->setUpdatesEnabled(true);
}

void TOfficialsView::FitCourtColumn()
{
    // The design's widths cut headings ("Umpire/Servicejudge") whatever the rows hold; the event and the
    // sides wrap in their cells, so only the headings widen those columns.
    FitHeadings(FMatches);
    // At its first 30 pixels the column cut its heading and the courts the federation editions name
    // "Court 1" to "Cour". A column the user widened stays as wide.
    int width = std::max(FMatches->columnWidth(CourtColumn), FMatches->header()->sectionSizeHint(CourtColumn));
    const QFontMetrics metrics(FMatches->font());
    // The widest court name counts with an inset on both sides: a text of 45 pixels asks for 45 +
    // 2 * 4 = 53. The width starts from the current one, so it can grow but not shrink.
    for (int i = 0; i < FMatches->topLevelItemCount(); ++i)
        width =
            std::max(width, metrics.horizontalAdvance(FMatches->topLevelItem(i)->text(CourtColumn)) + 2 * TextInset);
    FMatches->setColumnWidth(CourtColumn, width);
}

// Used by the drop and by both buttons. Place 1 is the umpire; another value means the service
// judge. False when the match or the official is missing or the user declines, and the match is
// then left unchanged.
bool TOfficialsView::AssignOfficial(TMatch* match, TOfficial* official, int place)
{
    if (!match || !official)
        return false;
    // A play time of 0 stands for no time, so there is nothing to clash with.
    if (match->FPlayTime != 0) {
        // The same moment to the millisecond; one question per clashing match.
        const qint64 at = qRound64(match->FPlayTime * 86400000.0);
        for (TMatch* other : *official->FMatches) {
            // Times are fractions of a day, and 0.5 becomes 43200000 ms. Rounding makes two times
            // equal that differ just in the last digits of the double, where comparing directly
            // could miss the clash.
            if (qRound64(other->FPlayTime * 86400000.0) != at)
                continue;
            if (MessageDlg(QStringLiteral("This official already has a match assigned on this time. Are you sure you "
                                          "want to assign the official to this match also?"),
                           TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
                return false;
        }
    }
    // Reached after the questions are answered, so that a refusal at the second clash does not
    // leave a half-done assignment.
    if (place == 1)
        match->SetOfficial1(official);
    else
        match->SetOfficial2(official);
    match->Save();
    return true;
}

// The position is in the viewport's coordinates, as itemAt and visualItemRect use them. The row
// gives the match, and the height within the row gives the place. Below the last row there is no
// match and nothing happens.
void TOfficialsView::DropOfficial(const QPoint& position)
{
    QTreeWidgetItem* row = FMatches->itemAt(position);
    TMatch* match = DataOf<TMatch>(row);
    if (!match)
        return;
    // The dragged official is taken to be the list's current row, since pressing a row to drag it
    // makes it current; the drop's own data is not read.
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    const QRect cell = FMatches->visualItemRect(row);
    // sectionViewportPosition allows for sideways scrolling and moved columns, so the test holds
    // wherever the column stands. Its right edge belongs to the next column.
    const int left = FMatches->header()->sectionViewportPosition(OfficialsColumn);
    const int right = left + FMatches->header()->sectionSize(OfficialsColumn);
    if (official && position.x() >= left && position.x() < right) {
        // Delphi's div: the half is rounded toward zero.
        const int half = (cell.bottom() - cell.top()) / 2;
        // For a row from 34 to 67, half is 33 / 2 = 16, so y = 49 gives the umpire and y = 50 the
        // service judge.
        const int place = position.y() < cell.top() + half ? 1 : 2;
        AssignOfficial(match, official, place);
    }
    match->Save();
    RepaintMatches();
}

// Renews the officials' texts and redraws. It does not reload the day, so the rows, their order
// and the selection stay. It counts on a match in each row, which cbOfficialDayChange provides.
void TOfficialsView::RepaintMatches()
{
    for (int i = 0; i < FMatches->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = FMatches->topLevelItem(i);
        const TMatch* m = DataOf<TMatch>(r);
        r->setText(6, TwoLines(m->FOfficial1 ? m->FOfficial1->LFName() : QString(),
                               m->FOfficial2 ? m->FOfficial2->LFName() : QString()));
    }
    // Needed even when no text changed: a new selection in the officials list moves just the
    // marks, which exist in the painting alone.
    FMatches->viewport()->update();
}

// The current row's match, or null when no row is current; the callers test for that.
TMatch* TOfficialsView::SelectedMatch() const
{
    return DataOf<TMatch>(FMatches->currentItem());
}

// Assigns the selected official as umpire. CheckAssignment has told the user if something is
// missing, so nothing is reported here.
void TOfficialsView::Button2Click()
{
    TMatch* match = SelectedMatch();
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    if (CheckAssignment(match, official))
        AssignOfficial(match, official, 1);
    RepaintMatches();
}

// The same for the service judge's place.
void TOfficialsView::Button3Click()
{
    TMatch* match = SelectedMatch();
    TOfficial* official = DataOf<TOfficial>(FOfficials->currentItem());
    if (CheckAssignment(match, official))
        AssignOfficial(match, official, 2);
    RepaintMatches();
}

// True when both are there; otherwise one message says what is missing. The official comes first,
// so with neither chosen the user is asked for the official. An empty list gets its own wording,
// as asking to select from it would not help.
bool TOfficialsView::CheckAssignment(const TMatch* match, const TOfficial* official) const
{
    if (match && official)
        return true;
    if (!official)
        ShowInformation(FOfficials->topLevelItemCount() == 0 ? QStringLiteral("There are no officials to assign.")
                                                             : QStringLiteral("Please select an official."));
    else
        ShowInformation(FMatches->topLevelItemCount() == 0
                            ? QStringLiteral("There are no matches on the chosen day to assign an official to.")
                            : QStringLiteral("Please select a match."));
    return false;
}

// Empties both places of the current match, with one save after both changes. The Delete key in
// the match list leads here.
void TOfficialsView::ClearSelectedMatch()
{
    TMatch* match = SelectedMatch();
    if (!match)
        return;
    match->SetOfficial1(nullptr);
    match->SetOfficial2(nullptr);
    match->Save();
    RepaintMatches();
}

// Counts, for each official, the matches as umpire and as service judge from the official's own
// match list, and rebuilds the tab's rows.
void TOfficialsView::ShowOfficialStatistics()
{
    // Lets waiting events run first, so that the newly opened tab can appear before the counting
    // begins.
    QApplication::processEvents();
    // Qt stacks override cursors, so this needs its restoreOverrideCursor at the end; a return put
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FStatistics->setUpdatesEnabled(false);
    FStatistics->clear();
    if (TTournament* t = ::Tournament)
        for (TOfficial* official : *t->Officials) {
            int umpire = 0;
            int serviceJudge = 0;
            for (const TMatch* match : *official->FMatches) {
                // Two separate tests, not an either-or: an official with both places in one match
                // counts once in each column.
                if (match->FOfficial1 == official)
                    ++umpire;
                if (match->FOfficial2 == official)
                    ++serviceJudge;
            }
            auto* row = new QTreeWidgetItem(FStatistics, {official->LFName(), CountryCode(official->FCountry),
                                                          QString::number(umpire), QString::number(serviceJudge)});
            if (FSmallImages)
                row->setIcon(0, FSmallImages->Picture(TOfficialRowDelegate::OfficialImage));
            // Lines the numbers up under their headings, which the constructor aligned to the
            // right as well.
            row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    FitHeadings(FStatistics);
    FStatistics->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Drops the rows and the selected official, which point to the tournament's objects without owning
// them. Call it before those objects go away.
void TOfficialsView::Clear()
{
    FOfficials->clear();
    FMatches->clear();
    FStatistics->clear();
    // Emptying the days would otherwise call cbOfficialDayChange; the match list has been cleared
    // already.
    const QSignalBlocker block(FDays);
    FDays->clear();
    FSelectedOfficial = nullptr;
}

bool TOfficialsView::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses are watched on the list itself. Returning true keeps the Delete key from the
    // list's own handling.
    if (watched == FMatches && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ClearSelectedMatch();
        return true;
    }
    // From here on just the viewport's events matter; other keys of the list pass on unchanged.
    if (watched != FMatches->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Accepts a drag just from the officials list, whether Qt names the list or its viewport
        // as the source. Whether the mouse is over a match and the right column is decided at the
        // drop.
        if (drag->source() == FOfficials || drag->source() == FOfficials->viewport())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        DropOfficial(drop->position().toPoint());
        drop->acceptProposedAction();
        // True keeps the drop from the tree widget, which would otherwise try to handle it as a
        // drop of its own items.
        return true;
    }
    default:
        return false;
    }
}
