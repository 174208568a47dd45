/*
 * Builds the split dialog, whose section list and preview are redrawn from the event after a
 * change instead of being edited in place. A new section count or size goes to the event's rating
 * sections at once, while the split type is kept in the dialog. Split and UnSplit run as undoable
 * commands and refresh the preview when they succeed. SetEvent has to be called before the
 * controls are used, since the handlers work on Event.
 */
#include "draws/ui/SplitEventDialog.h"
#include "controls/UndoneCommand.h"

#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

// Apply stores and leaves the dialog open, OK closes it only if Store succeeds, and Cancel just
// closes, so a size already applied stays saved.
TfrmEventSectionProperties::TfrmEventSectionProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEventSectionProperties"));
    setWindowTitle(QStringLiteral("Section Properties"));
    edtSize = new QLineEdit;
    edtSize->setObjectName(QStringLiteral("edtSize"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Entries:")));
    row->addWidget(edtSize, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, text] : {std::pair{"btnOK", "OK"}, {"btnCancel", "Cancel"}, {"btnApply", "Apply"}}) {
        auto* button = new QPushButton(QLatin1String(text));
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
        if (QLatin1String(name) == QLatin1String("btnOK")) {
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this] {
                if (Store())
                    accept();
            });
        } else if (QLatin1String(name) == QLatin1String("btnApply")) {
            connect(button, &QPushButton::clicked, this, [this] { Store(); });
        } else {
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

// The section's size in entries is kept in FRating1 and rounded for display: 15.6 shows as 16. A
// null section empties the field.
void TfrmEventSectionProperties::SetSection(TRatingSection* section)
{
    Section = section;
    edtSize->setText(section ? QString::number(qRound(section->FRating1)) : QString());
}

// Checks the text before anything is written, so a refused text leaves the section as it was. " 16
// " is trimmed and stored as 16; an empty text and -1 are refused. Without a section a valid
// number still returns true.
bool TfrmEventSectionProperties::Store()
{
    bool number = false;
    const int size = edtSize->text().trimmed().toInt(&number);
    if (!number || size == -1) {
        ShowError(QStringLiteral("Please enter a valid number"));
        return false;
    }
    if (Section) {
        Section->SetRating1(size);
        Section->Save();
    }
    return true;
}

TfrmSplitEvent::TfrmSplitEvent(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplitEvent"));
    setWindowTitle(QStringLiteral("Split Event"));
    resize(760, 560);
    EditSectionSize = [this](TRatingSection* section) {
        TfrmEventSectionProperties dialog(this);
        dialog.SetSection(section);
        return dialog.exec() == QDialog::Accepted;
    };

    cbSplitType = new QComboBox;
    cbSplitType->setObjectName(QStringLiteral("cbSplitType"));
    // The type travels as item data because the index is no guide to it: with UseRanking off,
    // Points moves from index 2 to 1.
    cbSplitType->addItem(QStringLiteral("Number of entries"), int(stpNumberOfEntries));
    if (UseRanking)
        cbSplitType->addItem(QStringLiteral("Ranking"), int(stpRanking));
    if (UsePoints)
        cbSplitType->addItem(QStringLiteral("Points"), int(stpPoints));
    if (UseRating)
        cbSplitType->addItem(QStringLiteral("Rating"), int(stpRating));
    if (UseQVR)
        cbSplitType->addItem(QStringLiteral("QVR"), int(stpQVR));
    udSections = new QSpinBox;
    udSections->setObjectName(QStringLiteral("udSections"));
    udSections->setRange(2, 10);
    udSections->setValue(2);
    lvSection = new QTreeWidget;
    lvSection->setObjectName(QStringLiteral("lvSection"));
    lvSection->setRootIsDecorated(false);
    lvSection->setHeaderLabels({QStringLiteral("Section"), QStringLiteral("Entries")});
    lvEntries = new QTreeWidget;
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    // These columns must follow the order and the flags by which ShowPreview builds its texts, or
    // values end up under the wrong header.
    QStringList headers{QString(), QString(), QStringLiteral("Name")};
    if (UseRanking)
        headers << QStringLiteral("Ranking");
    if (UsePoints)
        headers << QStringLiteral("Points");
    if (UseRating)
        headers << QStringLiteral("Rating");
    if (UseQVR)
        headers << QStringLiteral("QVR");
    lvEntries->setHeaderLabels(headers);
    lblEntries = new QLabel(QStringLiteral("Entries:"));
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblUsed = new QLabel(QStringLiteral("Used:"));
    lblUsed->setObjectName(QStringLiteral("lblUsed"));
    lblEntriesLeft = new QLabel(QStringLiteral("Entries left:"));
    lblEntriesLeft->setObjectName(QStringLiteral("lblEntriesLeft"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Sections:")));
    top->addWidget(udSections);
    top->addWidget(cbSplitType);
    top->addStretch();
    top->addWidget(lblEntries);
    top->addWidget(lblUsed);
    top->addWidget(lblEntriesLeft);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvSection, 1);
    lists->addWidget(lvEntries, 3);
    auto* buttons = new QHBoxLayout;
    const auto makeButton = [this, buttons](const char* name, const QString& text, void (TfrmSplitEvent::*slot)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    makeButton("btnEdit", QStringLiteral("Edit"), &TfrmSplitEvent::EditSection);
    makeButton("btnSplit", QStringLiteral("Split"), &TfrmSplitEvent::Split);
    makeButton("btnUnSplit", QStringLiteral("UnSplit"), &TfrmSplitEvent::UnSplit);
    buttons->addStretch();
    auto* btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Connected last: adding the first combo item and setting the spin box emit these same
    // signals, which would run the handlers while Event is still null.
    connect(udSections, &QSpinBox::valueChanged, this, &TfrmSplitEvent::SetSectionCount);
    connect(cbSplitType, &QComboBox::currentIndexChanged, this,
            [this] { SetSplitType(cbSplitType->currentData().toInt()); });
    connect(lvSection, &QTreeWidget::itemDoubleClicked, this, [this] { EditSection(); });
}

void TfrmSplitEvent::SetEvent(TEvent* event)
{
    Event = event;
    if (!event)
        return;
    lblEntries->setText(QStringLiteral("Entries: %1").arg(event->FEntries->Count()));
    {
        // Without the blocker, setting the box would call SetSectionCount and change the event's
        // sections merely by showing it. The clamp follows the box's range, so 12 sections show as
        // 10.
        const QSignalBlocker block(udSections);
        udSections->setValue(std::clamp(int(event->FRatingSections->Count()), 2, 10));
    }
    ShowSections();
    ShowPreview();
}

// The leading :: is required, as the method hides the function of the same name that it calls on
// the event. Both views are rebuilt after it because sections may have come or gone.
void TfrmSplitEvent::SetSectionCount(int n)
{
    ::SetSectionCount(Event, n, SplitType);
    ShowSections();
    ShowPreview();
}

void TfrmSplitEvent::SetSplitType(int splitType)
{
    SplitType = splitType;
    ShowSections();
    ShowPreview();
}

void TfrmSplitEvent::ShowSections()
{
    // Read before clear, which deletes the items. The pointer is afterwards compared but not
    // followed, so a section removed in the meantime simply finds no row to select again.
    const TRatingSection* selected = ItemObject<TRatingSection>(lvSection->currentItem());
    lvSection->clear();
    lvSection->headerItem()->setText(1, SplitType == stpNumberOfEntries ? QStringLiteral("Entries") : QString());
    if (!Event)
        return;
    for (int s = 0; s < Event->FRatingSections->Count(); ++s) {
        TRatingSection* section = Event->FRatingSections->GetRatingSection(s);
        auto* item = new QTreeWidgetItem(
            lvSection, {SectionLetter(s),
                        SplitType == stpNumberOfEntries ? QString::number(qRound(section->FRating1)) : QString()});
        item->setData(0, Qt::UserRole, ObjectData(section));
        if (section == selected)
            lvSection->setCurrentItem(item);
    }
}

void TfrmSplitEvent::ShowPreview()
{
    lvEntries->clear();
    if (!Event)
        return;
    const TSplitPreview preview = MakeSplitPreview(Event, SplitType);
    NumEntriesLeft = preview.EntriesLeft;
    std::vector<QTreeWidgetItem*> groups;
    // One group per section, in section order, so that row.Section can serve as the index. With 3
    // sections the values 0 to 2 find their group, and -1 or 3 goes to Reserve.
    for (int s = 0; s < Event->FRatingSections->Count(); ++s)
        groups.push_back(new QTreeWidgetItem(lvEntries, {SectionLetter(s)}));
    QTreeWidgetItem* reserve = new QTreeWidgetItem(lvEntries, {QStringLiteral("Reserve")});
    for (const TSplitRow& row : preview.Rows) {
        const TEntry* entry = row.Entry;
        QStringList texts{QString(), QString::number(row.Number), entry->FLCaption()};
        // A ranking of 999999 or more and points of 0 or less show as blanks, but the empty text
        // is still appended, or the later columns would shift left.
        if (UseRanking)
            texts << (entry->Ranking() >= 999999 ? QString() : QString::number(entry->Ranking()));
        if (UsePoints)
            texts << (entry->Points() <= 0 ? QString() : QString::number(entry->Points()));
        if (UseRating)
            texts << QString::number(entry->Rating());
        if (UseQVR)
            texts << QString::number(entry->QVR());
        QTreeWidgetItem* parent = row.Section >= 0 && row.Section < int(groups.size()) ? groups[row.Section] : reserve;
        auto* item = new QTreeWidgetItem(parent, texts);
        item->setData(0, Qt::UserRole, ObjectData(entry));
        if (Images)
            item->setIcon(0, QIcon(Images->Picture(EntryImageIndex)));
    }
    // New tree items start collapsed, so the rebuilt groups have to be opened each time.
    lvEntries->expandAll();
    lblUsed->setText(QStringLiteral("Used: %1").arg(preview.Used));
    lblEntriesLeft->setText(QStringLiteral("Entries left: %1").arg(NumEntriesLeft));
}

void TfrmSplitEvent::EditSection()
{
    TRatingSection* section = ItemObject<TRatingSection>(lvSection->currentItem());
    if (!section) {
        ShowError(QStringLiteral("Please select a section."));
        return;
    }
    if (EditSectionSize)
        EditSectionSize(section);
    // Both views are redrawn whatever the editor returns, because Apply may have saved a size
    // before the dialog was cancelled.
    ShowSections();
    ShowPreview();
}

// Works out the preview afresh inside the command, so the split follows the sections and the type
// as they stand now, not the tree shown. If the command fails or SplitEvent returns false, the
// lists stay as they are.
void TfrmSplitEvent::Split()
{
    bool split = false;
    if (!RunUndoableCommand([&] { split = SplitEvent(Event, MakeSplitPreview(Event, SplitType)); }, this) || !split)
        return;
    ShowPreview();
}

// Both the command's result and UnsplitEvent's own, brought out through the captured flag, must be
// true before the preview is rebuilt.
void TfrmSplitEvent::UnSplit()
{
    bool unsplit = false;
    if (!RunUndoableCommand([&] { unsplit = UnsplitEvent(Event); }, this) || !unsplit)
        return;
    ShowPreview();
}
