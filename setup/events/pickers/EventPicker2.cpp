/*
 * Offers the standard events as a grid with one row per category and one box per match type, and
 * on OK adds the ticked ones to the tournament and saves them. The constructor sends each
 * candidate through AddEvent, which puts it both in the plain candidate list and in
 * EventCategoryList. The grid rows carry pointers to those categories; the delegate asks the form
 * for text and tick state, and a mouse press changes the Selected flags that Button1Click later
 * reads. Grid columns 1 to 5 are the values of TEventItem::MatchType, so painting, ticking and
 * saving all depend on that numbering.
 */
#include "setup/events/pickers/EventPicker2.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "setup/events/pickers/EventPicker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Data role on column 0 of a grid row that holds the address of its TEventCategory.
// EventCategoryList owns the category, so it must live as long as the rows are painted or pressed.
constexpr int CategoryRole = Qt::UserRole + 1;
constexpr int GridRowHeight = 32;

TEventCandidateInputs PickerInputs(const TTournament* t, int edition)
{
    TEventCandidateInputs in;
    in.Edition = edition;
    // Without a tournament the organisation, sport and levels keep the defaults of
    // TEventCandidateInputs, and the dialog can still be built.
    if (t) {
        in.Organization = t->FOrganization;
        in.Sport = t->FSport;
        for (const TPlayerLevel* level : *t->PlayerLevels)
            in.Levels << level->FName;
    }
    in.SeniorStartAge = SeniorAgeFrom;
    return in;
}

// Draws the category grid's rows: the name, then a box per match type holding its short name, ticked cells
// in the highlight colour, and "All".
class TCategoryGridDelegate : public QStyledItemDelegate {
  public:
    explicit TCategoryGridDelegate(TfrmPickEvent2* form) : QStyledItemDelegate(form), FForm(form) {}

    // Text and tick state come from the form and not from the model, and the selection state in
    // option is ignored. The highlight colour therefore means ticked, never just the current row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, palette.color(QPalette::Base));
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(r.topLeft(), r.topRight());
        // The grid is flat, so the model row is also the top-level index that CellText and
        // CellTicked expect.
        const int row = index.row();
        const int column = index.column();
        if (column == 0) {
            painter->setPen(palette.color(QPalette::Text));
            painter->drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              FForm->CellText(row, 0));
        } else {
            // The inset leaves a gap between neighbouring boxes: of the 32 pixels of a row, 4 go
            // at the top and 4 at the bottom, so a box is 24 high.
            const QRect cell = r.adjusted(2, 4, -2, -4);
            const QString text = FForm->CellText(row, column);
            // An empty text means the category has no event to show for this match type; the cell
            // then gets no box at all.
            if (!text.isEmpty()) {
                const bool ticked = FForm->CellTicked(row, column);
                if (ticked)
                    painter->fillRect(cell, palette.color(QPalette::Highlight));
                painter->setPen(QColor(192, 192, 192));
                // With a one-pixel pen drawRect covers one pixel more than the rectangle's width
                // and height, so it is shrunk by one to keep the frame inside the filled cell.
                painter->drawRect(cell.adjusted(0, 0, -1, -1));
                painter->setPen(palette.color(ticked ? QPalette::HighlightedText : QPalette::Text));
                painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
            }
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(GridRowHeight);
        return size;
    }

  private:
    TfrmPickEvent2* FForm;
};

} // namespace

// Name is a snapshot of the fields at the time of the call, so this has to run after they are set
// and again if one of them changes.
void TEventItem::CalculateName(int organization, int sport)
{
    // In the order of the candidate's fields; the name reads no more than these.
    Name = StandardEventName(
        organization, sport,
        TEventCandidate{EventGender, EventType, Level, MinAge, MaxAge, MinWeight, MaxWeight, 0, 0, 0, {}, {}});
}

// Adult and junior events have their own letters although they share a grid column: boys' singles
// gives BS where men's singles gives MS. A combination without letters, such as mixed singles,
// gives an empty text, and its cell stays blank.
QString TEventItem::ShortName() const
{
    if (EventType == 1) {
        switch (EventGender) {
        case 1:
            return QStringLiteral("MS");
        case 2:
            return QStringLiteral("WS");
        case 4:
            return QStringLiteral("BS");
        case 5:
            return QStringLiteral("GS");
        default:
            return QString();
        }
    }
    if (EventType == 2) {
        switch (EventGender) {
        case 1:
            return QStringLiteral("MD");
        case 2:
            return QStringLiteral("WD");
        case 3:
            return QStringLiteral("XD");
        case 4:
            return QStringLiteral("BD");
        case 5:
            return QStringLiteral("GD");
        default:
            return QString();
        }
    }
    return QString();
}

// The result doubles as the grid column: 1 men's singles, 2 women's singles, 3 men's doubles, 4
// women's doubles, 5 mixed doubles. Boys count as men and girls as women, so gender 5 with type 2
// gives 4. A result of 0, as for mixed singles, belongs to no column.
int TEventItem::MatchType() const
{
    const bool male = EventGender == 1 || EventGender == 4;
    const bool female = EventGender == 2 || EventGender == 5;
    if (EventType == 1)
        return male ? 1 : female ? 2 : 0;
    if (EventType == 2)
        return male ? 3 : female ? 4 : EventGender == 3 ? 5 : 0;
    return 0;
}

TEventItem* TEventItemList::Add()
{
    // Each item is allocated on its own, so the returned pointer stays valid when the list grows.
    // The list keeps ownership.
    FItems.push_back(std::make_unique<TEventItem>());
    return FItems.back().get();
}

bool TEventCategory::HasMatchType(int matchType) const
{
    return EventByMatychType(matchType) != nullptr;
}

TEventItem* TEventCategory::EventByMatychType(int matchType) const
{
    // The search does not stop at the first hit, so with several events of one match type the one
    // added last is returned. If men's and then boys' singles share a category, column 1 stands
    // for the boys' event.
    TEventItem* found = nullptr;
    for (const auto& item : *EventItemList)
        if (item->MatchType() == matchType)
            found = item.get();
    return found;
}

TEventItem* TEventCategoryList::AddEvent(const QString& CategoryName, const QString& Level, int EventGender,
                                         int EventType, int MinAge, int MaxAge, int MinWeight, int MaxWeight,
                                         int Duration, int Grading, int SubGrading, int organization, int sport)
{
    // Events without a category name are gathered under one common row. The substitution comes
    // before the search, so that a second nameless event finds the first one's category.
    const QString name = CategoryName.isEmpty() ? QStringLiteral("OPEN") : CategoryName;
    TEventCategory* category = nullptr;
    // Names are compared exactly, including case. Categories stay in the order of their first
    // event, which is also the order of the grid rows.
    for (const auto& c : FCategories)
        if (c->EventItemList->Count() > 0 && c->Name == name) {
            category = c.get();
            break;
        }
    if (!category) {
        FCategories.push_back(std::make_unique<TEventCategory>());
        category = FCategories.back().get();
        category->Name = name;
    }
    TEventItem* item = category->EventItemList->Add();
    item->EventGender = EventGender;
    item->EventType = EventType;
    item->Level = Level;
    item->MinAge = MinAge;
    item->MaxAge = MaxAge;
    item->MinWeight = MinWeight;
    item->MaxWeight = MaxWeight;
    item->Duration = Duration;
    item->Grading = Grading;
    item->SubGrading = SubGrading;
    // This comes last because the name is worked out from the fields assigned above.
    item->CalculateName(organization, sport);
    return item;
}

TfrmPickEvent2::TfrmPickEvent2(QWidget* owner, TTournament* tournament, int edition, TImageList* images,
                               const TEventListSource& eventList)
    : TEventPickerDialog(owner, QStringLiteral("frmPickEvent2"), QSize(470, 551), PickerInputs(tournament, edition),
                         images),
      EventCategoryList(std::make_unique<TEventCategoryList>()), FTournament(tournament)
{
    // The candidate list is held to a strip of 72 pixels; the grid, inserted with the stretch,
    // gets the rest of the window.
    lvEvent->setFixedHeight(72);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Seven columns: the name, five match types without a caption because the boxes carry their
    // own letters, and the "All" column at index 6.
    ListView1->setHeaderLabels(
        {QStringLiteral("Categorie"), QString(), QString(), QString(), QString(), QString(), QString()});
    ListView1->setColumnWidth(0, 120);
    ListView1->setColumnWidth(6, 60);
    ListView1->setItemDelegate(new TCategoryGridDelegate(this));
    AddOwnList(ListView1);
    // The tick changes on the press, not on the release. The item is turned into its row number
    // because the form's cell methods work with rows.
    connect(ListView1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item, int column) {
        ListView1MouseDown(ListView1->indexOfTopLevelItem(item), column);
    });

    // EventCategoryList must exist by now, since AddEvent files every candidate in it. This is why
    // it is created in the initialiser list.
    for (const TEventCandidate& c : EventCandidates(FInputs, TEventPickerKind::Categories, eventList))
        AddEvent(c.Gender, c.EventType, c.Level, c.MinAge, c.MaxAge, c.MinWeight, c.MaxWeight, c.ContestTime, c.Grading,
                 c.SubGrading, c.Caption, c.Category);
    // The judo federation's workbook and the wheelchair codes have no categories to tick.
    if (FInputs.Organization == 91 || FInputs.Organization == 93 || edition == 7)
        return;
    for (int i = 0; i < EventCategoryList->Count(); ++i) {
        TEventCategory* category = EventCategoryList->Items(i);
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, category->Name);
        // The address is stored as an integer in the item's data and cast back in CellText,
        // CellTicked and ListView1MouseDown. Each category is a heap object of its own, so the
        // address does not change while the list exists.
        item->setData(0, CategoryRole, QVariant::fromValue<quintptr>(quintptr(category)));
        for (int type = 1; type <= 5; ++type) {
            // The delegate paints what CellText returns, so this text is not what the user sees: a
            // boys' singles cell shows BS.
            item->setText(type, category->HasMatchType(type) ? QStringLiteral("MS") : QString());
            item->setTextAlignment(type, Qt::AlignCenter);
        }
        item->setText(6, QStringLiteral("All"));
        item->setTextAlignment(6, Qt::AlignCenter);
    }
}

TfrmPickEvent2::~TfrmPickEvent2() = default;

void TfrmPickEvent2::AddEvent(int gender, int eventType, const QString& level, int minAge, int maxAge, int minWeight,
                              int maxWeight, int contestTime, int grading, int subGrading, const QString& caption,
                              const QString& category)
{
    // The returned candidate is needed when no category was passed: the category name is then
    // derived from its values. A category given by the caller takes precedence.
    const TEventCandidate c = AddCandidateRow(gender, eventType, level, minAge, maxAge, minWeight, maxWeight,
                                              contestTime, grading, subGrading, caption);
    const QString name = category.isEmpty() ? EventCategoryName(FInputs.Organization, FInputs.Sport, c) : category;
    EventCategoryList->AddEvent(name, level, gender, eventType, minAge, maxAge, minWeight, maxWeight, contestTime,
                                grading, subGrading, FInputs.Organization, FInputs.Sport);
}

QString TfrmPickEvent2::CellText(int row, int column) const
{
    // A row outside the grid gives no item, and so an empty text instead of an access through a
    // null pointer.
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    const auto* category =
        item ? reinterpret_cast<TEventCategory*>(item->data(0, CategoryRole).value<quintptr>()) : nullptr;
    if (!category)
        return QString();
    if (column == 0)
        return category->Name;
    if (column == 6)
        return QStringLiteral("All");
    // Between the name and "All" the column number is used directly as the match type.
    const TEventItem* event = category->EventByMatychType(column);
    return event ? event->ShortName() : QString();
}

bool TfrmPickEvent2::CellTicked(int row, int column) const
{
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    const auto* category =
        item ? reinterpret_cast<TEventCategory*>(item->data(0, CategoryRole).value<quintptr>()) : nullptr;
    // The name column is never ticked, so only columns 1 to 6 get past this check.
    if (!category || column < 1 || column > 6)
        return false;
    // The "All" box shows the category's own flag, which ListView1MouseDown keeps in step with the
    // flags of its events.
    if (column == 6)
        return category->Selected;
    const TEventItem* event = category->EventByMatychType(column);
    return event && event->Selected;
}

void TfrmPickEvent2::ListView1MouseDown(int row, int column)
{
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    auto* category = item ? reinterpret_cast<TEventCategory*>(item->data(0, CategoryRole).value<quintptr>()) : nullptr;
    // A press on the category name, or one that belongs to no top-level row, changes nothing.
    if (!category || column < 1 || column > 6)
        return;
    if (column <= 5) {
        TEventItem* event = category->EventByMatychType(column);
        if (event)
            event->Selected = !event->Selected;
        // "All" is worked out anew after each single tick, over every event of the category. With
        // men's singles ticked and women's singles the only other event, ticking the latter also
        // ticks "All"; unticking either clears it again.
        bool all = true;
        for (const auto& e : *category->EventItemList)
            all = all && e->Selected;
        category->Selected = all;
    } else {
        // The new state is copied to every event. From one ticked event out of three, the first
        // press on "All" ticks all three and the next clears them, since "All" was off while some
        // were missing.
        category->Selected = !category->Selected;
        for (const auto& e : *category->EventItemList)
            e->Selected = category->Selected;
    }
    // The ticks live in the category objects and not in the model, so the view is not told of the
    // change and has to be asked to repaint.
    ListView1->viewport()->update();
}

void TfrmPickEvent2::Button1Click()
{
    Currency fee;
    // The fee is checked before any event is made, so a bad amount leaves the tournament untouched
    // and the dialog open.
    if (!ReadFee(fee))
        return;
    const int edition = FInputs.Edition;
    // Editions 1, 5, 6, 7 and 8 seed some match types separately; in edition 2, 3 or 4 the flag is
    // not touched.
    const bool separateSeeding = edition == 1 || (edition >= 5 && edition <= 8);
    // Without a tournament nothing is added, yet the dialog still closes as accepted.
    if (FTournament)
        for (int i = 0; i < EventCategoryList->Count(); ++i) {
            const TEventCategory* category = EventCategoryList->Items(i);
            for (int type = 1; type <= 5; ++type) {
                // The same lookup as in the grid, so the event added is the one whose box was
                // ticked. Events are created by category and, within it, in column order.
                const TEventItem* item = category->EventByMatychType(type);
                if (!item || !item->Selected)
                    continue;
                TEvent* event = AddPickedEvent(*FTournament, item->Name, item->EventGender, item->EventType,
                                               item->Level, item->MinAge, item->MaxAge);
                // Asked only after AddPickedEvent, which has set the gender and type where their
                // codes are not 0; the match type is read from the event.
                if (separateSeeding && PickedEventSeededSeparately(*event))
                    event->SetSeparateSeeding(true);
                event->FFee = fee;
                event->InitQVFDrawSize();
                // Saving comes last so that seeding, fee and draw size are stored with the event.
                // Each event is saved on its own inside the loop.
                event->Save();
            }
        }
    accept();
}
