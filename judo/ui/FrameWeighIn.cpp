/*
 * Builds the weigh-in screen: a player table where weights are typed and approvals ticked, a page
 * of event checkmarks that narrows that table, and a usage grid listing the entries behind its
 * selected event. Players pass two stages: FillPlayerList turns the club, approval and event
 * choices into FPlayerList, then ApplyNameSearch cuts this down to FFilteredPlayerList, which the
 * model shows. Cell texts and colours are computed from the player on request, so a repaint is
 * enough after a value changes, while a changed set of rows needs a refill. Approvals,
 * classification and weighings are written through RunUndoableCommand. One line edit, laid over
 * the table, serves both weight columns, and a non-null FEditPlayer marks it as in use.
 */
#include "judo/ui/FrameWeighIn.h"

#include "controls/UndoneCommand.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "judo/WeighIn.h"
#include "judo/ui/WeighInLauncher.h"
#include "model/core/NumberTexts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "views/draws/DrawLaunchers.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Shared by the model's background role and the delegate, so both mark a cell in the same colour.
constexpr TColor WeightWarning = RGB(255, 128, 128);
constexpr TColor MaleColor = RGB(70, 110, 200);
constexpr TColor FemaleColor = RGB(220, 90, 150);
// Holds only until the first edit: StartWeightEdit then gives the editor the full rectangle of the
// cell.
constexpr int EditorHeight = 17;
// Leaves room for what the delegate draws: the picture takes 1 + 16 = 17 pixels from the top, the
// tick box 2 + 14 = 16.
constexpr int RowHeight = 18;

// The position in the array is the column number, so the order here and in ColumnWidths has to
// follow the wc constants.
const char* const ColumnCaptions[wcColumnCount] = {"",      "Player",     "Entry Weight", "Weight 1", "Weight 2",
                                                   "Event", "Auto Event", "Club",         "Starttime"};
const int ColumnWidths[wcColumnCount] = {20, 180, 80, 70, 70, 160, 160, 140, 110};

// Stands for the image list's male and female pictures: a filled head and shoulders of the gender's colour.
void DrawGenderPicture(QPainter& painter, const QRect& box, int gender)
{
    // The delegate goes on to draw text with the same painter; without save and restore the
    // missing pen would make that text invisible.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A player with no gender set gets the male colour as well, since the test is for women alone.
    painter.setBrush(ColorToQColor(gender == gdWomen ? FemaleColor : MaleColor));
    const QRectF head(box.left() + 4.5, box.top() + 1, 6, 6);
    painter.drawEllipse(head);
    painter.drawRoundedRect(QRectF(box.left() + 2, box.top() + 8, 11, 7), 3, 3);
    painter.restore();
}

// Gives null for the "[No event]" row, which stores no pointer; callers use that to tell it apart.
// The row does not own the event, so the pointer is good only as long as the event lives.
TEvent* RowEvent(const QListWidgetItem* item)
{
    return static_cast<TEvent*>(item->data(Qt::UserRole).value<void*>());
}
} // namespace

// ---- the rows ------------------------------------------------------------------------------------------

void TWeighInPlayerModel::Refill()
{
    // The list has already been rewritten by the caller; the reset makes the view take over the
    // new row count. It also clears the view's current row and selection, so SelectedPlayer gives
    // null until a row is chosen again.
    beginResetModel();
    FRows = FPlayers.Count();
    endResetModel();
}

// Checks the row against both the count the view was told and the list's present length, as the
// two can differ between a rewrite of the list and Refill. With FRows at 10 and 3 players left,
// row 5 gives null. An invalid index has row -1 and gives null too.
TPlayer* TWeighInPlayerModel::PlayerAt(int row) const
{
    return row >= 0 && row < FRows && row < FPlayers.Count() ? FPlayers[row] : nullptr;
}

int TWeighInPlayerModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat. A tree view also asks for the children of a row, and a count other than
    // zero there would nest the table inside itself.
    return parent.isValid() ? 0 : FRows;
}

int TWeighInPlayerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : wcColumnCount;
}

// Static, because the delegate and the weight editor take their text from here as well; a change
// of format shows up in both.
QString TWeighInPlayerModel::CellText(const TPlayer& player, int column)
{
    switch (column) {
    case wcPlayer:
        return player.LFName();
    case wcEntryWeight:
        return WeightToText(player.FEntryWeight);
    case wcWeight1:
        return WeightToText(player.FWeight);
    case wcWeight2:
        return WeightToText(player.FWeight2);
    // Joins the names of the entered events, each followed by a space: entries in events A and B
    // give "A B ". Entries without an event are passed over.
    case wcEvent: {
        QString text;
        for (const TEntry* entry : *player.FEntries)
            if (entry->FEvent)
                text += entry->FEvent->FullName() + QLatin1Char(' ');
        return text;
    }
    case wcAutoEvent: {
        // The column speaks up only when there is something to do: it stays blank if the player is
        // already entered in the calculated event, and names that event otherwise.
        if (const TEvent* automatic = player.CalculateJudoEvent())
            return player.FEntries->FindEvent(automatic) ? QString() : automatic->FullName();
        QString text;
        // Without a calculated event the text says what is missing. A player lacking both gender
        // and date of birth gets "[No gender] [No DOB] ".
        if (player.FGender == gdNone)
            text += QStringLiteral("[No gender]") + QLatin1Char(' ');
        if (player.FDateOfBirth == 0)
            text += QStringLiteral("[No DOB]") + QLatin1Char(' ');
        // Gender and date of birth are known here, so a league that can still be found leaves the
        // weight as the open part: league "U15" gives "[U15 - WEIGHT]". With no league the cell
        // stays empty.
        if (text.isEmpty())
            if (const TLeague* league = player.CalculateJudoLeague())
                text = QStringLiteral("[%1 - WEIGHT]").arg(league->FName);
        return text;
    }
    case wcClub:
        return player.GetStringValue(15);
    case wcStarttime: {
        const TEvent* event = WeighInCategory(player);
        // Stays empty for a player without a category and for a category not yet put in a block.
        return event && event->FBlock ? event->FBlock->AsDateString() : QString();
    }
    default:
        return QString();
    }
}

// Decides on the warning colour for both the delegate and the background role. A player without a
// category never gets a marked weight, as there is no event to measure it against.
bool TWeighInPlayerModel::CellHighlighted(const TPlayer& player, int column)
{
    const TEvent* event = WeighInCategory(player);
    switch (column) {
    case wcWeight1:
        return event && WeightHighlighted(*event, player.FWeight);
    case wcWeight2:
        return event && WeightHighlighted(*event, player.FWeight2);
    case wcEvent:
        // Compares pointers, so two nulls count as agreement: a player with neither a category nor
        // a calculated event is not marked, while one with just one of them is.
        return event != player.CalculateJudoEvent();
    case wcAutoEvent:
        // The same conditions under which CellText writes the "[league - WEIGHT]" hint; a missing
        // gender or date of birth is told in words but not coloured. Keep the two in step.
        return !player.CalculateJudoEvent() && player.FGender != gdNone && player.FDateOfBirth != 0 &&
               player.CalculateJudoLeague();
    default:
        return false;
    }
}

// The delegate paints straight from the player and does not ask for these roles. They answer the
// view's other queries, such as the type-ahead search on the display text, and should agree with
// what is painted.
QVariant TWeighInPlayerModel::data(const QModelIndex& index, int role) const
{
    const TPlayer* player = PlayerAt(index.row());
    if (!player)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(*player, index.column());
    case Qt::CheckStateRole:
        if (index.column() == wcApproved)
            return player->FWeightChecked ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::BackgroundRole:
        if (CellHighlighted(*player, index.column()))
            return ColorToQColor(WeightWarning);
        break;
    case Qt::DecorationRole:
        if (index.column() == wcPlayer)
            return ColorToQColor(player->FGender == gdWomen ? FemaleColor : MaleColor);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TWeighInPlayerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bounds are tested before the caption array is indexed; other sections and roles get an
    // empty variant.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < wcColumnCount)
        return QString::fromLatin1(ColumnCaptions[section]);
    return QVariant();
}

void TWeighInPlayerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    // The cast is unchecked, so this delegate works only on a view whose model is
    // TWeighInPlayerModel itself. A sorting or filtering proxy in between would break it.
    const auto* model = static_cast<const TWeighInPlayerModel*>(index.model());
    const TPlayer* player = model->PlayerAt(index.row());
    if (!player)
        return;
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    QColor foreground = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    // The warning wins over the selection, so a doubtful weight stays visible in the selected row.
    // The text colour is reset too, as the selection's own is chosen for a different background.
    if (TWeighInPlayerModel::CellHighlighted(*player, index.column())) {
        background = ColorToQColor(WeightWarning);
        foreground = palette.color(QPalette::Text);
    }
    painter->save();
    painter->fillRect(cell, background);
    painter->setPen(foreground);
    QRect textRect = cell.adjusted(4, 1, 0, 0);
    switch (index.column()) {
    case wcApproved: {
        QStyleOptionButton box;
        box.rect = QRect(cell.left() + 2, cell.top() + 2, 14, 14);
        box.state = QStyle::State_Enabled | (player->FWeightChecked ? QStyle::State_On : QStyle::State_Off);
        // Takes the style of the view where there is one, so the box follows a style set on that
        // widget.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        // This case leaves early, before the text is drawn, and so has to restore the painter
        // itself.
        painter->restore();
        return;
    }
    case wcPlayer:
        DrawGenderPicture(*painter, QRect(cell.left() + 2, cell.top() + 1, 16, 16), player->FGender);
        // Moves the text clear of the picture: 2 + 16 + 4 puts it 22 pixels from the cell's left
        // edge instead of 4.
        textRect.setLeft(cell.left() + 2 + 16 + 4);
        break;
    default:
        break;
    }
    const QString text = TWeighInPlayerModel::CellText(*player, index.column());
    painter->setFont(option.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize TWeighInPlayerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // The view uses uniform row heights, so this one height holds for the whole list.
    return QSize(option.rect.width(), RowHeight);
}

// ---- the frame -----------------------------------------------------------------------------------------

TFrame_WeighIn::TFrame_WeighIn(QWidget* AOwner)
    : QWidget(AOwner), FPlayerList(std::make_unique<TPlayerList>()),
      FFilteredPlayerList(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("Frame_WeighIn1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    FSearch = new QLineEdit(top);
    FSearch->setObjectName(QStringLiteral("edtSearchName"));
    FSearch->setPlaceholderText(QStringLiteral("Search"));
    FSearch->setToolTip(QStringLiteral("Search"));
    FSearch->setClearButtonEnabled(true);
    FSearch->setMaximumWidth(220);
    topLayout->addWidget(FSearch);
    topLayout->addSpacing(12);
    topLayout->addWidget(new QLabel(QStringLiteral("Club-filter:"), top));
    FClubFilter = new TOrvaneComboBoxEx(top);
    FClubFilter->setObjectName(QStringLiteral("cbClubFilter"));
    // FillClubFilter puts "<All>" first and sorts the clubs itself, so the box has to keep the
    // order in which items are added.
    FClubFilter->SetSorted(false);
    FClubFilter->setMinimumWidth(200);
    topLayout->addWidget(FClubFilter);
    FNotApproved = new QCheckBox(QStringLiteral("Not approved"), top);
    FNotApproved->setObjectName(QStringLiteral("chkNotapproved"));
    topLayout->addWidget(FNotApproved);
    topLayout->addStretch(1);
    layout->addWidget(top);

    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("PageControl1"));
    auto* players = new QWidget;
    players->setObjectName(QStringLiteral("tsPlayers"));
    auto* events = new QWidget;
    events->setObjectName(QStringLiteral("tsEvents"));
    auto* overview = new QWidget;
    overview->setObjectName(QStringLiteral("tsOverview"));
    FPages->addTab(players, QStringLiteral("Players"));
    FPages->addTab(events, QStringLiteral("Events"));
    FPages->addTab(overview, QStringLiteral("Overview"));
    layout->addWidget(FPages, 1);
    // All three pages are built before the signals are connected below: FillPlayerList reads the
    // event list of the second page, and PageChanged reaches the usage grid of the third.
    BuildPlayersTab(players);
    BuildEventsTab(events);
    BuildOverviewTab(overview);
    FPages->setCurrentIndex(0);

    connect(FSearch, &QLineEdit::textChanged, this, [this] { edtSearchNameChange(); });
    FClubFilter->OnChange = [this](TOrvaneComboBoxEx*) { FillPlayerList(); };
    connect(FClubFilter, qOverload<int>(&QComboBox::activated), this, [this] { FillPlayerList(); });
    connect(FNotApproved, &QCheckBox::clicked, this, [this] { FillPlayerList(); });
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
}

TFrame_WeighIn::~TFrame_WeighIn()
{
    // The editor's focus leaving while the widgets go must store nothing.
    FEditPlayer = nullptr;
    // The editor is a child widget and is deleted later, by the base class; with the filter
    // removed its last events no longer come here.
    if (FEditor)
        FEditor->removeEventFilter(this);
}

void TFrame_WeighIn::BuildPlayersTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    // The model keeps reading this same list object, so later fills have to change its contents in
    // place and not put a new list in the pointer.
    FModel = new TWeighInPlayerModel(*FFilteredPlayerList, this);
    FPlayerView = new QTreeView(tab);
    FPlayerView->setObjectName(QStringLiteral("lvPlayer"));
    FPlayerView->setModel(FModel);
    // The view does not take ownership of a delegate it is given; having the view as parent is
    // what gets it deleted.
    FPlayerView->setItemDelegate(new TWeighInPlayerDelegate(FPlayerView));
    FPlayerView->setRootIsDecorated(false);
    FPlayerView->setUniformRowHeights(true);
    FPlayerView->setSelectionMode(QAbstractItemView::SingleSelection);
    FPlayerView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own cell editing is off because weights are typed into FEditor, which StartWeightEdit
    // lays over the cell.
    FPlayerView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPlayerView->setAllColumnsShowFocus(true);
    FPlayerView->header()->setStretchLastSection(false);
    for (int c = 0; c < wcColumnCount; ++c)
        FPlayerView->setColumnWidth(c, ColumnWidths[c]);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the presses.
    FPlayerView->viewport()->installEventFilter(this);
    layout->addWidget(FPlayerView, 1);
    connect(FPlayerView, &QTreeView::clicked, this, [this](const QModelIndex& index) { PlayerClicked(index); });
    connect(FPlayerView, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { PlayerDoubleClicked(index); });
    // The list scrolling under an open editor would leave it over another row's weight.
    connect(FPlayerView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (FEditPlayer)
            WeightEditorExit();
    });

    // A child of the viewport, so that the rectangle from visualRect can be used as the editor's
    // geometry without conversion.
    FEditor = new QLineEdit(FPlayerView->viewport());
    FEditor->setObjectName(QStringLiteral("ListViewEditor"));
    FEditor->resize(FEditor->width(), EditorHeight);
    FEditor->setFrame(false);
    FEditor->hide();
    FEditor->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("All"), tab);
    all->setObjectName(QStringLiteral("btnApproveAll"));
    auto* none = new QPushButton(QStringLiteral("None"), tab);
    none->setObjectName(QStringLiteral("btnApproveNone"));
    auto* classify = new QPushButton(QStringLiteral("Classify"), tab);
    classify->setObjectName(QStringLiteral("btnClassify"));
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addWidget(classify);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { AskAndSetAllApproved(true); });
    connect(none, &QPushButton::clicked, this, [this] { AskAndSetAllApproved(false); });
    connect(classify, &QPushButton::clicked, this, [this] { ClassifyListed(); });
}

void TFrame_WeighIn::BuildEventsTab(QWidget* tab)
{
    auto* layout = new QHBoxLayout(tab);
    FEventFilter = new QWidget(tab);
    FEventFilter->setObjectName(QStringLiteral("pnlEventFilter"));
    // The panel has no layout: its boxes are placed by hand, and FillBlockFilter later adds more
    // below the Block label.
    FEventFilter->setFixedWidth(200);
    QFont bold = FEventFilter->font();
    bold.setBold(true);
    auto* gender = new QLabel(QStringLiteral("Gender"), FEventFilter);
    gender->setFont(bold);
    gender->move(8, 8);
    FMen = new QCheckBox(QStringLiteral("Men"), FEventFilter);
    FMen->setObjectName(QStringLiteral("chkWeightMen"));
    FMen->move(20, 28);
    FWomen = new QCheckBox(QStringLiteral("Women"), FEventFilter);
    FWomen->setObjectName(QStringLiteral("chkWeightWomen"));
    FWomen->move(20, 51);
    FBlockLabel = new QLabel(QStringLiteral("Block"), FEventFilter);
    FBlockLabel->setObjectName(QStringLiteral("lblBlock"));
    FBlockLabel->setFont(bold);
    FBlockLabel->move(8, 84);
    layout->addWidget(FEventFilter);
    // Clicking here rewrites the checkmarks in the event list and nothing else; the player table
    // follows when its page is shown again and PageChanged calls FillPlayerList.
    connect(FMen, &QCheckBox::clicked, this, [this] { ApplyEventFilter(); });
    connect(FWomen, &QCheckBox::clicked, this, [this] { ApplyEventFilter(); });

    auto* right = new QVBoxLayout;
    FEventList = new QListWidget(tab);
    FEventList->setObjectName(QStringLiteral("lvEvent"));
    right->addWidget(FEventList, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("All"), tab);
    all->setObjectName(QStringLiteral("btnEventsAll"));
    auto* none = new QPushButton(QStringLiteral("None"), tab);
    none->setObjectName(QStringLiteral("btnEventsNone"));
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    right->addLayout(buttons);
    layout->addLayout(right, 1);
    // Covers the "[No event]" row too, unlike ApplyEventFilter, which leaves that row as the user
    // set it.
    const auto checkAll = [this](bool checked) {
        for (int i = 0; i < FEventList->count(); ++i)
            FEventList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(false); });
}

void TFrame_WeighIn::BuildOverviewTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    FWeightUsage = new TWeightUsage(tab);
    FWeightUsage->setObjectName(QStringLiteral("WeightUsage1"));
    FWeightUsage->SetBorderWidth(5);
    FWeightUsage->SetSelectionColor(RGB(0xB2, 0xD7, 0xF0));
    FWeightUsage->SetRightClickSelect(true);
    layout->addWidget(FWeightUsage, 3);
    FTabSet = new QTabBar(tab);
    FTabSet->setObjectName(QStringLiteral("TabSet1"));
    FTabSet->setShape(QTabBar::RoundedSouth);
    FTabSet->addTab(QStringLiteral("Approved"));
    FTabSet->addTab(QStringLiteral("Not approved"));
    FTabSet->addTab(QStringLiteral("Entered"));
    layout->addWidget(FTabSet);
    FEntries = new QTreeWidget(tab);
    FEntries->setObjectName(QStringLiteral("lvEntries"));
    FEntries->setRootIsDecorated(false);
    FEntries->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("EntryWeight"), QStringLiteral("DOB"), QStringLiteral("Club")});
    FEntries->setColumnWidth(0, 200);
    layout->addWidget(FEntries, 2);
    connect(FTabSet, &QTabBar::currentChanged, this, [this](int index) {
        // Ties tab positions to usage types: 1 is not approved, 2 is entered, and the rest falls
        // to approved. Reordering the tabs means changing this line.
        FWeightUsage->SetWeightUsageType(index == 1 ? wuNotApproved : index == 2 ? wuEntered : wuApproved);
    });
    FWeightUsage->OnChange = [this](QWidget*) { FillEntries(); };
}

int TFrame_WeighIn::ActivePage() const
{
    return FPages->currentIndex();
}

void TFrame_WeighIn::RepaintPlayerList()
{
    // Redraws the listed rows with their present values; which players are listed, and in what
    // order, changes only with a refill.
    FPlayerView->viewport()->update();
}

void TFrame_WeighIn::InitFrame()
{
    // The order matters: FillPlayerList reads its filter from the club box and the event list, so
    // both have to be filled first. The block boxes are left to PageChanged, which makes them when
    // the events page is opened.
    FillClubFilter();
    FillEventList();
    FillPlayerList();
}

void TFrame_WeighIn::PageChanged(int index)
{
    if (FEditPlayer)
        WeightEditorExit();
    // Each page is brought up to date when it is entered, so choices made on the events page reach
    // the player table on the way back.
    if (index == 0)
        FillPlayerList();
    else if (index == 1)
        FillBlockFilter();
    else if (index == 2) {
        FWeightUsage->SetTournament(::Tournament);
        // The rebuilt grid keeps its current cell: the list below shows that cell's players.
        FillEntries();
    }
}

void TFrame_WeighIn::FillClubFilter()
{
    // Filling must not refill the list at every item.
    auto handler = std::move(FClubFilter->OnChange);
    // The box reports a choice in two ways, through OnChange and through Qt's signals. Taking the
    // handler out silences the first, and this blocker the second.
    const QSignalBlocker blocker(FClubFilter);
    FClubFilter->clear();
    // Carries no data, so FillPlayerList reads a null club from it.
    FClubFilter->addItem(QStringLiteral("<All>"));
    if (::Tournament) {
        // Sorts a local copy, leaving the tournament's own order of clubs alone.
        TClubList clubs;
        for (TClub* club : *::Tournament->Clubs)
            clubs.Add(club);
        clubs.Sort();
        for (TClub* club : clubs)
            FClubFilter->addItem(club->FName, QVariant::fromValue<void*>(club));
    }
    FClubFilter->setCurrentIndex(0);
    FClubFilter->OnChange = std::move(handler);
}

void TFrame_WeighIn::FillEventList()
{
    FEventList->clear();
    // Has no event pointer stored, which is how RowEvent and its callers recognise it.
    auto* none = new QListWidgetItem(QStringLiteral("[No event]"), FEventList);
    none->setFlags(none->flags() | Qt::ItemIsUserCheckable);
    none->setCheckState(Qt::Checked);
    if (!::Tournament)
        return;
    for (TEvent* event : *::Tournament->Events) {
        auto* row = new QListWidgetItem(event->FullName(), FEventList);
        row->setData(Qt::UserRole, QVariant::fromValue<void*>(event));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Events start checked, like the row above, so a fresh frame lists players without
        // narrowing them by event.
        row->setCheckState(Qt::Checked);
    }
}

void TFrame_WeighIn::FillBlockFilter()
{
    // The boxes are made anew, unticked, on each visit to the events page, while the event list
    // keeps its checkmarks from before.
    for (QCheckBox* box : FBlockChecks)
        delete box;
    FBlockChecks.clear();
    if (!::Tournament)
        return;
    int i = 0;
    for (TEventScheduleBlock* block : *::Tournament->EventScheduleBlocks) {
        auto* box = new QCheckBox(block->AsDateString(), FEventFilter);
        box->setObjectName(QStringLiteral("chkBlock%1").arg(i));
        // The box remembers the block's position in EventScheduleBlocks, and ApplyEventFilter uses
        // that number to find the block again.
        box->setProperty("tag", i);
        // Rows are 23 pixels apart below the label: with the label at 84, box 0 sits at 84 + 20 =
        // 104 and box 2 at 104 + 46 = 150.
        box->setGeometry(20, FBlockLabel->y() + 20 + 23 * i, 160, 21);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        box->show();
        connect(box, &QCheckBox::clicked, this, [this] { ApplyEventFilter(); });
        FBlockChecks.push_back(box);
        ++i;
    }
}

void TFrame_WeighIn::ApplyEventFilter()
{
    // Collects the blocks behind the ticked boxes first, so that each event below can be tested
    // against the whole set at once. A position that yields no block is skipped.
    std::unordered_set<const TEventScheduleBlock*> checkedBlocks;
    if (::Tournament)
        for (QCheckBox* box : FBlockChecks)
            if (box->isChecked())
                if (TEventScheduleBlock* block =
                        ::Tournament->EventScheduleBlocks->GetItem(box->property("tag").toInt()))
                    checkedBlocks.insert(block);
    for (int i = 0; i < FEventList->count(); ++i) {
        QListWidgetItem* row = FEventList->item(i);
        if (const TEvent* event = RowEvent(row))
            row->setCheckState(EventPassesWeighInFilter(*event, FMen->isChecked(), FWomen->isChecked(), checkedBlocks)
                                   ? Qt::Checked
                                   : Qt::Unchecked);
    }
}

void TFrame_WeighIn::FillPlayerList()
{
    // The refill can move or drop the row under an open editor, so the edit is dealt with while
    // its player is still listed.
    if (FEditPlayer)
        WeightEditorExit();
    TWeighInFilter filter;
    filter.Club = static_cast<const TClub*>(FClubFilter->currentData().value<void*>());
    filter.NotApproved = FNotApproved->isChecked();
    filter.NoEvent = false;
    for (int i = 0; i < FEventList->count(); ++i) {
        const QListWidgetItem* row = FEventList->item(i);
        if (row->checkState() != Qt::Checked)
            continue;
        // The row without an event cannot go into the set of events; it becomes a flag of its own.
        if (const TEvent* event = RowEvent(row))
            filter.Events.insert(event);
        else
            filter.NoEvent = true;
    }
    // Without a tournament the list is emptied, and the search below still runs so that the table
    // drops its old rows.
    if (::Tournament)
        FilterWeighInPlayers(*::Tournament, filter, *FPlayerList);
    else
        FPlayerList->Clear();
    ApplyNameSearch();
}

void TFrame_WeighIn::ApplyNameSearch()
{
    if (FEditPlayer)
        WeightEditorExit();
    // Starts again from the wider FPlayerList at each call, so deleting a letter from the search
    // brings names back without filtering the tournament again.
    ApplyWeighInNameSearch(*FPlayerList, FSearch->text(), *FFilteredPlayerList);
    FModel->Refill();
    FPlayerView->viewport()->update();
}

TPlayer* TFrame_WeighIn::SelectedPlayer() const
{
    const QModelIndex current = FPlayerView->selectionModel()->currentIndex();
    // The current row and the selection are separate things in Qt, and a row can be current
    // without being selected. Both are required, so a command does not act on a row the user does
    // not see marked.
    if (!current.isValid() || !FPlayerView->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return nullptr;
    return FModel->PlayerAt(current.row());
}

void TFrame_WeighIn::ClassifyPlayers(const TPlayerList& players)
{
    if (!::Tournament)
        return;
    // The lambda refers to the caller's list and not to a copy, so it has to be finished with the
    // list when RunUndoableCommand returns. The leading :: picks the free function over this
    // method of the same name.
    RunUndoableCommand([&players] { ::ClassifyPlayers(*::Tournament, players); });
}

void TFrame_WeighIn::ClassifyPlayerSelection()
{
    TPlayer* player = SelectedPlayer();
    if (!player)
        return;
    // Refuses before a command is started, so a player in a draw is left unchanged.
    if (WeighInPlayerInDraw(*player)) {
        MessageDlg(QStringLiteral("%1 is in a draw of %2 and cannot be moved.")
                       .arg(player->FLName(), WeighInCategory(*player)->FullName()),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    TPlayerList one;
    one.Add(player);
    ClassifyPlayers(one);
    // A new event may take the player out of the current filter, so the rows are gathered again
    // and not just repainted.
    FillPlayerList();
}

void TFrame_WeighIn::ClassifyListed()
{
    if (MessageDlg(QStringLiteral("Are you sure you want to automatically re-assign the events for these players?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The list refills after the run: classify a copy of its rows.
    TPlayerList listed;
    for (TPlayer* player : *FFilteredPlayerList)
        listed.Add(player);
    ClassifyPlayers(listed);
    FillPlayerList();
}

void TFrame_WeighIn::SetAllApproved(bool approved)
{
    if (::Tournament) {
        // Works on the rows left after the filters and the name search, so "all" in the question
        // means the listed players. They are copied because the refill below rewrites the list,
        // and are changed in one command.
        TPlayerList listed;
        for (TPlayer* player : *FFilteredPlayerList)
            listed.Add(player);
        RunUndoableCommand([&listed, approved] { ::SetAllApproved(*::Tournament, listed, approved); });
    }
    FillPlayerList();
}

void TFrame_WeighIn::AskAndSetAllApproved(bool approved)
{
    const QString question = approved ? QStringLiteral("Are you sure you want to approve all?")
                                      : QStringLiteral("Are you sure you want to disapprove all?");
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        SetAllApproved(approved);
}

void TFrame_WeighIn::ToggleApproval(int row)
{
    TPlayer* player = FModel->PlayerAt(row);
    // WeightApprovedCheckbox switches the ticking of single players on or off; the All and None
    // buttons do not ask it.
    if (!player || !WeightApprovedCheckbox)
        return;
    RunUndoableCommand([player] { SetApproval(*player, !player->FWeightChecked); });
    // Just a repaint: with "Not approved" checked, a player ticked here stays in the list until
    // the next refill, so a wrong click can be taken back at once.
    FPlayerView->viewport()->update();
}

void TFrame_WeighIn::PlayerClicked(const QModelIndex& index)
{
    if (!index.isValid() || (index.column() != wcWeight1 && index.column() != wcWeight2)) {
        if (FEditPlayer)
            WeightEditorExit();
        FEditor->hide();
        return;
    }
    // The editor opens once the click is through, so that the list's own handling of it cannot take the
    // focus back from the editor.
    const int row = index.row();
    const int column = index.column();
    FEditColumn = column;
    // Row and column travel as plain numbers because a model index may be out of date by the time
    // the queued call runs; StartWeightEdit looks the player up again.
    QMetaObject::invokeMethod(
        this, [this, row, column] { StartWeightEdit(row, column); }, Qt::QueuedConnection);
}

void TFrame_WeighIn::StartWeightEdit(int row, int column)
{
    TPlayer* player = FModel->PlayerAt(row);
    // The list may have been refilled since the click, so the row is tested anew.
    if (!player || (column != wcWeight1 && column != wcWeight2))
        return;
    if (FEditPlayer)
        WeightEditorExit();
    FEditIndex = row;
    FEditColumn = column;
    const QModelIndex index = FModel->index(row, column);
    // Comes before the cell's rectangle is read, since scrolling moves the cell, and before
    // FEditPlayer is set below, since the scroll handler ends an edit under way.
    FPlayerView->scrollTo(index);
    const QRect cell = FPlayerView->visualRect(index);
    FEditor->setGeometry(cell.left(), cell.top(), cell.width(), cell.height());
    FEditor->setText(TWeighInPlayerModel::CellText(*player, column));
    FEditor->show();
    FEditor->raise();
    FEditPlayer = player;
    // Each edit starts with no refused text on record, so a bad weight is reported again even if
    // the last edit ended with the same one.
    FRefusal.Forget();
    FEditor->setFocus();
    FEditor->selectAll();
}

void TFrame_WeighIn::WeightEditorExit(TEditEnd end)
{
    // Does nothing without an open edit, or while an earlier call is still in its message or
    // command; either can shift the focus and lead back here.
    if (!FEditPlayer || FStoringWeight)
        return;
    const QString text = FEditor->text();
    double weight = 0;
    if (!ReadWeighInWeight(text, weight)) {
        // Enter asks to store again and is told again; leaving with a text already refused is not.
        if (end == TEditEnd::Enter || FRefusal.IsNew(text)) {
            FStoringWeight = true;
            MessageDlg(QStringLiteral("This is not a valid weight."), TMsgDlgType::mtInformation, mbOK);
            FStoringWeight = false;
            FRefusal.Note(text);
        }
        // Leaving with an unreadable text drops the edit and keeps the stored weight. Typing "abc"
        // and pressing Enter shows the message and keeps the editor open; clicking away afterwards
        // closes it without a second message.
        if (end == TEditEnd::Leave) {
            CancelWeightEdit();
            return;
        }
        // Reached after Enter: the editor stays open with the whole text selected, ready to be
        // overtyped.
        FEditor->show();
        FEditor->setFocus();
        FEditor->selectAll();
        return;
    }
    FStoringWeight = true;
    // The player is kept in a local and the edit state cleared before the editor is hidden,
    // because hiding it takes the focus away and a late focus check must find no open edit.
    TPlayer* player = FEditPlayer;
    FEditPlayer = nullptr;
    FEditIndex = -1;
    FRefusal.Forget();
    FEditor->hide();
    const int weighing = FEditColumn == wcWeight2 ? 2 : 1;
    RunUndoableCommand([player, weighing, weight] { StoreWeighing(*player, weighing, weight); });
    FStoringWeight = false;
    FPlayerView->viewport()->update();
}

void TFrame_WeighIn::CancelWeightEdit()
{
    if (!FEditPlayer)
        return;
    // Has to be asked before the editor is hidden, as a hidden widget no longer has the focus.
    const bool focused = FEditor->hasFocus();
    FEditPlayer = nullptr;
    FEditIndex = -1;
    FRefusal.Forget();
    FEditor->hide();
    // The keyboard stays in the list rather than going wherever Qt sends it from a hidden editor.
    if (focused)
        FPlayerView->setFocus();
    FPlayerView->viewport()->update();
}

QMenu* TFrame_WeighIn::PopupWeighIn() const
{
    // A menu set on the frame goes first; otherwise the top-level window is searched by object
    // name. The result can be null, and the right-click then only selects the row.
    if (FPopup)
        return FPopup;
    return window() ? window()->findChild<QMenu*>(QStringLiteral("popupWeighIn")) : nullptr;
}

void TFrame_WeighIn::PlayerDoubleClicked(const QModelIndex& index)
{
    TPlayer* player = FModel->PlayerAt(index.row());
    // Clicks in these columns already have a meaning, the weight editor or the approval tick, so
    // they do not open the player's properties.
    if (!player || index.column() == wcWeight1 || index.column() == wcWeight2 || index.column() == wcApproved)
        return;
    if (Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), static_cast<QWidget*>(this), player,
                                          static_cast<TEvent*>(nullptr)))
        FPlayerView->viewport()->update();
}

void TFrame_WeighIn::FillEntries()
{
    FEntries->clear();
    const TEvent* event = FWeightUsage->SelectedEvent();
    if (!event)
        return;
    TPlayerList players;
    for (const TEntry* entry : *event->FEntries) {
        TPlayer* player = entry->FPlayer1;
        if (!player)
            continue;
        const TWeightUsageType type = FWeightUsage->WeightUsageType();
        // The entered type passes both tests, so it lists approved and unapproved players alike.
        if ((type == wuApproved && !player->FWeightChecked) || (type == wuNotApproved && player->FWeightChecked))
            continue;
        players.Add(player);
    }
    players.SortName();
    for (TPlayer* player : players) {
        // The texts follow the order of the header labels set in BuildOverviewTab: name, entry
        // weight, date of birth, club.
        auto* row = new QTreeWidgetItem(FEntries, {player->LFName(), WeightToText(player->FEntryWeight),
                                                   player->GetStringValue(12), player->GetStringValue(15)});
        QPixmap picture(16, 16);
        // A new pixmap has undefined contents, so it is cleared before the figure is drawn on it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        DrawGenderPicture(painter, picture.rect(), player->FGender);
        // The painter has to let go of the pixmap before the icon is made from it.
        painter.end();
        row->setIcon(0, QIcon(picture));
    }
}

bool TFrame_WeighIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEditor) {
        // Qt asks with this event before it tries shortcuts; once accepted, Escape arrives as an
        // ordinary KeyPress and is handled below.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape belongs to the editor while it is open, not to a command of the window.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Both the main and the keypad key count. Returning true keeps the key from the line
            // edit's own handling.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                WeightEditorExit(TEditEnd::Enter);
                return true;
            }
            if (key == Qt::Key_Escape) {
                CancelWeightEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A message about the weight takes the focus too; that is not the user leaving.
            if (!FStoringWeight)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Checked when the queued call runs, not when the focus left: by then the
                        // edit may be over, the focus back in the editor, or a modal window open,
                        // and in those cases the edit is left alone.
                        if (FEditPlayer && !FEditor->hasFocus() && QApplication::activeModalWidget() == nullptr)
                            WeightEditorExit();
                    },
                    Qt::QueuedConnection);
        }
    } else if (FPlayerView && watched == FPlayerView->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = FPlayerView->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton) {
            // Selects the row under the mouse before the menu opens, so that a command such as
            // ClassifyPlayerSelection acts on the player that was clicked.
            if (index.isValid())
                FPlayerView->setCurrentIndex(index);
            if (QMenu* popup = PopupWeighIn())
                popup->popup(mouse->globalPosition().toPoint());
            return true;
        }
        // Toggles on the press and lets the event go on to the view, so the row is still selected
        // as usual.
        if (mouse->button() == Qt::LeftButton && index.isValid() && index.column() == wcApproved)
            ToggleApproval(index.row());
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterWeighInFrame()
{
    // Makes the frame available by name as a TWeighInFrame. The constructor builds just the
    // widgets; the lists stay empty until InitFrame is called.
    Launchers().Register<TWeighInFrameMaker>(WeighInFrameName(), [](QWidget* page) -> TWeighInFrame* {
        // The page owns the frame's widget.
        return new TFrame_WeighIn(page);
    });
}
