/*
 * Shows the items of a draw format in two lists, main draw and qualifying draw, and edits its
 * name. Each line carries a pointer to its item, which ItemOf reads back for the edit and delete
 * commands. Adding, editing and deleting work on the model directly and end in LoadItems, which
 * sorts and rebuilds both lists, because one changed maximum can alter the order and the
 * neighbouring ranges. ApplyDrawFormat therefore has just the name left to check and save.
 */
#include "setup/DrawFormatProperties.h"

#include "model/core/EnumTexts.h"
#include "model/core/Tournament.h"
#include "model/events/Leagues.h"
#include "platform/system/Services.h"
#include "setup/DrawFormatItemProperties.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// A range of one number is shown as that number: 5 and 8 give "5-8", 8 and 8 give "8".
QString EntriesRange(int first, int maximum)
{
    return first == maximum ? QString::asprintf("%d", maximum) : QString::asprintf("%d-%d", first, maximum);
}

// Decides whether the "Max" column of the main list is filled; for other draw types it stays
// blank.
bool ShowsGroupSize(int drawComposition)
{
    return drawComposition == dcRoundRobinPlayoff || drawComposition == dcRoundRobinAllPositions ||
           drawComposition == dcRoundRobinCompass;
}

// An item stores only its maximum, so the lower end of its range comes from the item before it.
// Maximums 8, 16 and 32 show as "2-8", "9-16" and "17-32". This depends on sorting first, and the
// sort reorders the model's own list, not a copy.
void FillList(QTreeWidget* list, TDrawFormatItemList& items, bool main)
{
    items.Sort();
    list->clear();
    // The first range starts at 2, the smallest maximum the item dialog accepts.
    int first = 2;
    for (TDrawFormatItem* item : items) {
        QStringList columns = {EntriesRange(first, item->FMaxEntries)};
        if (main)
            columns << item->FullName()
                    << (ShowsGroupSize(item->FDrawComposition) ? QString::number(item->FMaxGroupSize) : QString());
        else
            columns << DrawFormatTypeName(item->FDrawComposition) << QString::number(item->FNumQualifiers);
        auto* line = new QTreeWidgetItem(list, columns);
        // The line refers to the item without owning it, so it must not outlive the item.
        line->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
        first = item->FMaxEntries + 1;
    }
}
} // namespace

TfrmDrawFormatProperties::TfrmDrawFormatProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Draw Format Properties"))
{
    setObjectName(QStringLiteral("frmDrawFormatProperties"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    AddFieldRow(QStringLiteral("Name:"), edtName);

    auto makeList = [this](const char* name, const QStringList& headings) {
        auto* list = new QTreeWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setHeaderLabels(headings);
        list->setRootIsDecorated(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setColumnWidth(0, 70);
        list->setColumnWidth(1, 200);
        return list;
    };
    auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // Keeps Enter in the name field from pressing one of the list buttons.
        button->setAutoDefault(false);
        return button;
    };
    auto addSection = [this](QLabel* heading, QTreeWidget* list, std::initializer_list<QPushButton*> buttons) {
        AddFullRow(heading);
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        // The list takes the spare width; the stretch below the buttons keeps them at the top.
        layout->addWidget(list, 1);
        auto* column = new QVBoxLayout;
        for (QPushButton* button : buttons)
            column->addWidget(button);
        column->addStretch();
        layout->addLayout(column);
        AddFullRow(row);
        // Returned so that a section can be hidden with its list and buttons in one go, as is done
        // for judo.
        return row;
    };

    lblMain = new QLabel(QStringLiteral("Main Draw"), this);
    lblMain->setObjectName(QStringLiteral("lblMain"));
    lvMain = makeList("lvMain", {QStringLiteral("Entries"), QStringLiteral("Draw Type"), QStringLiteral("Max")});
    btnAddMain = makeButton("btnAddMain", QStringLiteral("Add"));
    btnEditMain = makeButton("btnEditMain", QStringLiteral("Edit"));
    btnDeleteMain = makeButton("btnDeleteMain", QStringLiteral("Delete"));
    addSection(lblMain, lvMain, {btnAddMain, btnEditMain, btnDeleteMain});

    lblQual = new QLabel(QStringLiteral("Qualifying Draw"), this);
    lblQual->setObjectName(QStringLiteral("lblQual"));
    lvQual = makeList("lvQual", {QStringLiteral("Entries"), QStringLiteral("Draw Type"), QStringLiteral("Qual")});
    btnAddQual = makeButton("btnAddQual", QStringLiteral("Add"));
    btnEditQual = makeButton("btnEditQual", QStringLiteral("Edit"));
    btnDeleteQual = makeButton("btnDeleteQual", QStringLiteral("Delete"));
    QWidget* qualRow = addSection(lblQual, lvQual, {btnAddQual, btnEditQual, btnDeleteQual});
    AddFooter(true);

    // Judo makes no qualifying draws.
    if (::Tournament && ::Tournament->FSport == spJudo) {
        lblQual->setVisible(false);
        qualRow->setVisible(false);
    }

    connect(btnAddMain, &QPushButton::clicked, this, [this] { AddItem(stMainDraw); });
    connect(btnAddQual, &QPushButton::clicked, this, [this] { AddItem(stQualifying); });
    connect(btnEditMain, &QPushButton::clicked, this, [this] { EditItem(lvMain); });
    connect(btnEditQual, &QPushButton::clicked, this, [this] { EditItem(lvQual); });
    connect(lvMain, &QTreeWidget::itemDoubleClicked, this, [this] { EditItem(lvMain); });
    connect(lvQual, &QTreeWidget::itemDoubleClicked, this, [this] { EditItem(lvQual); });
    connect(btnDeleteMain, &QPushButton::clicked, this, [this] { DeleteItem(lvMain); });
    connect(btnDeleteQual, &QPushButton::clicked, this, [this] { DeleteItem(lvQual); });
    resize(460, 520);
}

void TfrmDrawFormatProperties::SetDrawFormat(TDrawFormat* aDrawFormat)
{
    DrawFormat = aDrawFormat;
    if (!DrawFormat)
        return;
    edtName->setText(DrawFormat->FName);
    LoadItems();
}

// Clearing the lists destroys their lines, so a QTreeWidgetItem pointer taken before this call is
// invalid afterwards and the selection is gone.
void TfrmDrawFormatProperties::LoadItems()
{
    if (!DrawFormat)
        return;
    FillList(lvMain, *DrawFormat->FMainDrawFormatItems, true);
    FillList(lvQual, *DrawFormat->FQualDrawFormatItems, false);
}

// The pointer was stored as void*, so it has to be read as void* and cast back to the type it came
// from. A null line gives null.
TDrawFormatItem* TfrmDrawFormatProperties::ItemOf(const QTreeWidgetItem* line)
{
    return line ? static_cast<TDrawFormatItem*>(line->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

bool TfrmDrawFormatProperties::ShowItemDialog(TDrawFormatItem* item)
{
    TfrmDrawFormatItemProperties dialog(this);
    dialog.SetDrawFormatItem(item);
    return dialog.exec() == QDialog::Accepted;
}

// The item dialog edits an existing item, so the item is created first and removed again if the
// dialog is not accepted.
void TfrmDrawFormatProperties::AddItem(int stageType)
{
    if (!DrawFormat || !::Tournament)
        return;
    TDrawFormatItem* item = ::Tournament->DrawFormatItems->Add();
    item->FStageType = stageType;
    // A qualifying item starts as a qualifying draw for up to 128 entries; a main draw item keeps
    // the values it was created with.
    if (stageType != stMainDraw) {
        item->FDrawComposition = dcQualifyingDraw;
        item->FMaxEntries = 128;
    }
    // Stage type and draw format must be set before the dialog opens: the first decides which draw
    // types it offers, the second which items its check for equal maximums compares.
    item->SetDrawFormat(DrawFormat);
    if (!ShowItemDialog(item))
        item->Delete();
    LoadItems();
}

void TfrmDrawFormatProperties::EditItem(QTreeWidget* list)
{
    QTreeWidgetItem* line = list->currentItem();
    // A line can be current without being selected, for instance after it was deselected; the
    // command then does nothing.
    if (!line || !line->isSelected())
        return;
    ShowItemDialog(ItemOf(line));
    // Reloads whatever the dialog returned, since its Apply may have saved changes before it was
    // cancelled. Raising 16 to 24 in 8, 16, 32 also turns the last range into "25-32".
    LoadItems();
}

void TfrmDrawFormatProperties::DeleteItem(QTreeWidget* list)
{
    QTreeWidgetItem* line = list->currentItem();
    if (!line || !line->isSelected())
        return;
    // Checked before asking for confirmation, and for each list separately, so neither can be
    // emptied from here.
    if (list->topLevelItemCount() == 1) {
        MessageDlg(QStringLiteral("You must keep at least 1 item."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this item?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // Row and item are read while the line still exists.
    const int row = list->indexOfTopLevelItem(line);
    TDrawFormatItem* item = ItemOf(line);
    // The line goes first so that the list never holds a pointer to a deleted item; deleting it
    // also takes it out of the tree.
    delete line;
    item->Delete();
    LoadItems();
    if (list->topLevelItemCount() > 0) {
        // Selects the line that moved into the freed row, or the last one: deleting row 2 of three
        // lines leaves two, and min(2, 1) selects row 1.
        QTreeWidgetItem* focused = list->topLevelItem(std::min(row, list->topLevelItemCount() - 1));
        list->setCurrentItem(focused);
        focused->setSelected(true);
    }
}

bool TfrmDrawFormatProperties::ApplyDrawFormat()
{
    if (!DrawFormat)
        return false;
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        ShowFieldError(QStringLiteral("Please enter a name for this draw format."), edtName);
        return false;
    }
    // Names are compared trimmed and without regard to case, so "Club" and " club " count as the
    // same. The format itself is skipped, or saving it under its present name would fail.
    if (::Tournament)
        for (TDrawFormat* other : *::Tournament->DrawFormats)
            if (other != DrawFormat && other->FName.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                ShowFieldError(QStringLiteral("You already have a draw format with this name."), edtName);
                return false;
            }
    // The trimmed name is stored, without the spaces typed around it.
    DrawFormat->FName = name;
    DrawFormat->Save();
    return true;
}
