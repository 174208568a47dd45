/*
 * Shows a list of questions with tick boxes and keeps OK disabled until ChipListConfirmed accepts
 * the ticks. The caller sets the type and the Stage first, then the entry, whose event's match
 * type completes the choice of questions. From then on a changed row makes the tree run
 * lvChipChange, which reads all the ticks again and sets the button.
 */
#include "federation/ui/ChipList.h"

#include "federation/ChipListQuestions.h"
#include "model/OrvaneTournament.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ChipListHelpContext = 6006;
}

QTreeWidget* MakeQuestionList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("lvChip"));
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

TfrmChipList::TfrmChipList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChipList"));
    setWindowTitle(QStringLiteral("Chip List"));
    setProperty("HelpContext", ChipListHelpContext);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Check before producing Chip List:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    lvChip = MakeQuestionList(this);
    lvChip->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvChip->setColumnWidth(0, 320);
    lvChip->setMinimumWidth(340);
    layout->addWidget(lvChip, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // OK starts disabled and stays so until lvChipChange has judged the list, which first happens
    // at the end of SetEntry.
    btnOK->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(btnOK);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvChip, &QTreeWidget::itemChanged, this, [this] { lvChipChange(); });
}

void TfrmChipList::SetType(int aType)
{
    MyType = aType;
    if (aType == ckAutomaticDraw)
        setWindowTitle(QStringLiteral("Automatic Draw"));
}

void TfrmChipList::SetEntry(TEntry* aEntry)
{
    Entry = aEntry;
    if (!aEntry || !aEntry->FEvent)
        return;
    // Stage has to be set before this call. Without one the questions are those of a stage that is
    // not qualifying.
    const bool qualifying = Stage && Stage->FStageType == stQualifying;
    // Giving a row its check state emits itemChanged, which would judge a half-built list at every
    // question. The direct call to lvChipChange below still works, since blocking stops signals
    // and not calls.
    const QSignalBlocker quiet(lvChip);
    for (const QString& question : ChipListQuestions(aEntry->FEvent->MatchType(), qualifying, MyType)) {
        auto* item = new QTreeWidgetItem(lvChip, {question});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // An event without questions has nothing to confirm: it must not be stuck behind a disabled OK.
    lvChipChange();
}

void TfrmChipList::lvChipChange()
{
    // The ticks are read afresh from the rows each time, so there is no separate count that could
    // drift from what is shown.
    QList<bool> ticked;
    for (int i = 0; i < lvChip->topLevelItemCount(); ++i)
        ticked << (lvChip->topLevelItem(i)->checkState(0) == Qt::Checked);
    btnOK->setEnabled(ChipListConfirmed(ticked));
}
