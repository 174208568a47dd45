/*
 * Lets the user pick one event and hands it back in Event. The caller sets SourceEvent and Images
 * first; showing the dialog then runs FillEvents, which keeps the events that EventFits accepts
 * and stores each pointer in its row. Button1Click reads that pointer back, for OK and for a
 * double click alike. Cancel leaves Event as it was, so the caller has to look at the dialog's
 * result as well.
 */
#include "setup/SelectEvent.h"

#include "foundation/LVSearchEdit.h"
#include "model/core/EnumTexts.h"
#include "model/core/Tournament.h"
#include "model/events/Events.h"
#include "platform/ui/Graphics.h"
#include "setup/SetupForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSelectEvent::TfrmSelectEvent(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectEvent"));
    setWindowTitle(QStringLiteral("Select Event"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetHelpContext(this, 9600);
    auto* layout = new QVBoxLayout(this);

    LVSearchEdit1 = new TLVSearchEdit(this);
    LVSearchEdit1->setObjectName(QStringLiteral("LVSearchEdit1"));
    layout->addWidget(LVSearchEdit1);

    lvEvent = new QTreeWidget(this);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setColumnCount(1);
    lvEvent->setHeaderLabels({QStringLiteral("Event")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvEvent->setSelectionMode(QAbstractItemView::SingleSelection);
    lvEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lvEvent, 1);
    LVSearchEdit1->SetListview(lvEvent);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfrmSelectEvent::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvEvent, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectEvent::Button1Click);
    resize(320, 400);
}

// Adult and youth events of one gender are interchangeable: from gdBoys an entry may go to gdMen,
// gdBoys or gdAnyGender, but not to gdMixed. A source whose gender has no case of its own accepts
// every gender, as long as the game type is the same.
bool TfrmSelectEvent::EventFits(const TEvent* source, const TEvent* event)
{
    if (!source)
        return true;
    if (event->FEventType != source->FEventType)
        return false;
    const int gender = event->FGender;
    switch (source->FGender) {
    case gdMen:
    case gdBoys:
        return gender == gdMen || gender == gdBoys || gender == gdAnyGender;
    case gdWomen:
    case gdGirls:
        return gender == gdWomen || gender == gdGirls || gender == gdAnyGender;
    case gdMixed:
        return gender == gdMixed || gender == gdAnyGender;
    default:
        return true;
    }
}

void TfrmSelectEvent::FillEvents()
{
    // Repainting waits until the rows are complete; the loop has no early return, so updates are
    // turned on again at the end.
    lvEvent->setUpdatesEnabled(false);
    lvEvent->clear();
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events) {
            if (!EventFits(SourceEvent, event))
                continue;
            auto* item = new QTreeWidgetItem(lvEvent, {event->FullName()});
            // The row holds a bare pointer, so the event must outlive the row. The void* type has
            // to match the one Button1Click asks for.
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(event)));
            const int picture = EventStatusImageIndex(event->FEventStatus);
            if (Images && picture >= 0)
                item->setIcon(0, QIcon(Images->Picture(picture)));
        }
    lvEvent->setUpdatesEnabled(true);
}

void TfrmSelectEvent::Button1Click()
{
    QTreeWidgetItem* item = lvEvent->currentItem();
    // The current item can be unselected, so both are tested; otherwise a row that is not
    // highlighted could be returned.
    if (!item || !item->isSelected())
        return;
    Event = static_cast<TEvent*>(item->data(0, Qt::UserRole).value<void*>());
    accept();
}

void TfrmSelectEvent::showEvent(QShowEvent* event)
{
    // Filling anew on showing takes up events added, removed or renamed in between; an earlier
    // selection is lost.
    FillEvents();
    QDialog::showEvent(event);
}
