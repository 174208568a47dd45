/*
 * Lists candidates in a small dialog and keeps the record behind the row that is chosen. The base
 * class builds the list and buttons and leaves the choice to the virtual Choose; the derived
 * classes add rows with an untyped record pointer and cast it back to the type they put in. The
 * draw and order-of-play pickers read the selection when Choose runs, while the entry-list picker
 * follows it as it changes. Rows must be added before SelectFirst has one to select.
 */
#include "players/FindPlayerPickers.h"

#include "players/ListItems.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFindPlayerPicker::TFindPlayerPicker(QWidget* parent, const QString& caption, const QString& listName,
                                     const QStringList& columns)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    lvList = new QTreeWidget(this);
    lvList->setObjectName(listName);
    lvList->setRootIsDecorated(false);
    lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvList->setHeaderLabels(columns);
    lvList->setColumnWidth(0, 240);
    layout->addWidget(lvList, 1);
    AddOkCancelRow(this, layout, btnOK, btnCancel);
    // The lambda calls Choose when the click comes, not while this constructor runs, so the
    // override of the derived class answers.
    connect(btnOK, &QPushButton::clicked, this, [this] { Choose(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvList, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    resize(380, 300);
}

// The record's type is lost here. Each picker must add one type only, since its Choose casts to
// that type unchecked.
void TFindPlayerPicker::AddRow(const QStringList& texts, void* record, const QIcon& icon)
{
    auto* item = new TListItem(lvList, texts);
    item->SetRecord(record);
    if (!icon.isNull())
        item->setIcon(0, icon);
}

void* TFindPlayerPicker::SelectedData() const
{
    return SelectedRecord<void>(lvList);
}

void TFindPlayerPicker::SelectFirst()
{
    // An empty list has no first item and is left without selection or focus.
    if (QTreeWidgetItem* first = lvList->topLevelItem(0)) {
        lvList->setCurrentItem(first);
        first->setSelected(true);
        lvList->setFocus();
    }
}

TfrmFindPlayerInDraw::TfrmFindPlayerInDraw(QWidget* parent)
    : TFindPlayerPicker(parent, QStringLiteral("Select Draw"), QStringLiteral("lvDraw"), {QStringLiteral("Draw")})
{
    setObjectName(QStringLiteral("frmFindPlayerInDraw"));
}

void TfrmFindPlayerInDraw::AddDraw(const QString& drawName, TMatch* match, const QIcon& icon)
{
    AddRow({drawName}, match, icon);
}

// Without a selected row SelectedData gives null, so the dialog stays open and Match keeps its
// value.
void TfrmFindPlayerInDraw::Choose()
{
    if (auto* match = static_cast<TMatch*>(SelectedData())) {
        Match = match;
        accept();
    }
}

TfrmFindPlayerInOOP::TfrmFindPlayerInOOP(QWidget* parent)
    : TFindPlayerPicker(parent, QStringLiteral("Select Order Of Play"), QStringLiteral("lvOOP"),
                        {QStringLiteral("Match"), QStringLiteral("Time")})
{
    setObjectName(QStringLiteral("frmFindPlayerInOOP"));
}

void TfrmFindPlayerInOOP::AddItem(const QString& match, const QString& time, TOrderOfPlayItem* item)
{
    AddRow({match, time}, item);
}

void TfrmFindPlayerInOOP::Choose()
{
    if (auto* item = static_cast<TOrderOfPlayItem*>(SelectedData())) {
        OOPItem = item;
        accept();
    }
}

TfrmFindPlayerInEntryLists::TfrmFindPlayerInEntryLists(QWidget* parent)
    : TFindPlayerPicker(parent, QStringLiteral("Select Entrylist"), QStringLiteral("lvEntryList"),
                        {QStringLiteral("Event"), QStringLiteral("List")})
{
    setObjectName(QStringLiteral("frmFindPlayerInEntryLists"));
    // Losing the selection also sends this signal, which sets StageEntry back to null and so keeps
    // Choose from accepting.
    connect(lvList, &QTreeWidget::itemSelectionChanged, this,
            [this] { StageEntry = static_cast<TStageEntry*>(SelectedData()); });
}

void TfrmFindPlayerInEntryLists::AddStageEntry(const QString& event, const QString& list, TStageEntry* stageEntry)
{
    AddRow({event, list}, stageEntry);
}

void TfrmFindPlayerInEntryLists::Choose()
{
    if (StageEntry)
        accept();
}
