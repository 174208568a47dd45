/*
 * Supplies the draw dialogs with their organisation and sport, their button row, and conversions
 * between list or combo lines and the values behind them. Lines carry an integer or an object
 * pointer as item data, and the helpers read and select by that data, not by the shown text.
 * FillDrawColumnList and CheckedDrawColumns are a pair: one turns a column mask into check marks,
 * the other turns the marks back into a mask. Organisation and sport come from the global
 * Tournament on every call.
 */
#include "draws/ui/DrawDialogParts.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace draw_dialogs {

namespace {

// Each value is one bit of a draw's column mask and is compared with a column's FID; 32 and 64
// together make the mask 96.
constexpr int ColumnLevel = 2;
constexpr int ColumnDistrict = 32;
constexpr int ColumnClub = 64;
constexpr int ColumnRating = 4096;
constexpr int ColumnSchool = 16384;
constexpr int ColumnQVR = 32768;

// The properties dialog reads the draw size before ">" and the end size after it, so new entries
// must keep the form "32 > 8".
const char* const QualifyingSizes17[] = {"4 > 2",  "8 > 4",    "8 > 2",    "16 > 8",   "16 > 4",  "16 > 2",  "32 > 16",
                                         "32 > 8", "32 > 4",   "32 > 2",   "64 > 32",  "64 > 16", "64 > 8",  "64 > 4",
                                         "64 > 2", "128 > 64", "128 > 32", "128 > 16", "128 > 8", "128 > 4", "128 > 2"};
const char* const QualifyingSizes[] = {
    "2 > 1",    "4 > 2",     "4 > 1",    "6 > 3",    "8 > 4",    "8 > 2",    "8 > 1",    "10 > 5",  "12 > 6",
    "12 > 3",   "16 > 8",    "16 > 4",   "16 > 2",   "20 > 5",   "24 > 6",   "24 > 3",   "32 > 16", "32 > 8",
    "32 > 4",   "32 > 2",    "48 > 12",  "48 > 6",   "48 > 3",   "64 > 32",  "64 > 16",  "64 > 8",  "64 > 4",
    "64 > 2",   "96 > 24",   "96 > 12",  "96 > 6",   "128 > 64", "128 > 32", "128 > 16", "128 > 8", "128 > 4",
    "128 > 2",  "256 > 128", "256 > 64", "256 > 32", "256 > 16", "256 > 8",  "256 > 4",  "256 > 2", "512 > 128",
    "512 > 64", "512 > 32",  "512 > 16", "512 > 8",  "512 > 4",  "512 > 2"};

} // namespace

QStringList QualifyingSizeTexts()
{
    QStringList texts;
    if (DialogOrganization() == KOrganizationLTA)
        for (const char* text : QualifyingSizes17)
            texts << QLatin1String(text);
    else
        for (const char* text : QualifyingSizes)
            texts << QLatin1String(text);
    return texts;
}

// Without a tournament the organisation is 0 and, below, the sport is tennis, so a dialog can be
// built without one.
int DialogOrganization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

int DialogSport()
{
    return ::Tournament ? int(::Tournament->FSport) : int(spTennis);
}

// The pointer travels as void* with its type lost: VariantObject must name the same class that was
// passed in here.
QVariant ObjectVariant(const void* object)
{
    return QVariant::fromValue(const_cast<void*>(object));
}

TButtonRow AddButtonRow(QDialog* dialog, QBoxLayout* layout, bool withApply)
{
    TButtonRow row;
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the buttons to the right; they then stand in the order they are created.
    buttons->addStretch();
    const auto button = [dialog, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, dialog);
        b->setObjectName(QLatin1String(name));
        // Keeps a focused Cancel or Apply from becoming the button that Enter presses; OK is made
        // the default below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    if (withApply)
        row.btnApply = button("btnApply", QStringLiteral("Apply"));
    row.btnCancel = button("btnCancel", QStringLiteral("Cancel"));
    row.btnOK = button("btnOK", QStringLiteral("OK"));
    row.btnOK->setDefault(true);
    QObject::connect(row.btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(buttons);
    return row;
}

QComboBox* NamedCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

int ComboValue(const QComboBox* combo, int fallback)
{
    // A selected line whose data is no number yields 0, not the fallback.
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : fallback;
}

bool SelectComboValue(QComboBox* combo, int value)
{
    // With duplicate values the first line wins. A missing value gives -1, which clears the
    // selection.
    const int index = combo->findData(value);
    combo->setCurrentIndex(index);
    return index >= 0;
}

bool DrawColumnOffered(int bit, bool ratingByProfile)
{
    switch (bit) {
    case ColumnLevel:
        return UseLevel;
    case ColumnQVR:
        return UseQVR;
    case ColumnClub:
    case ColumnDistrict:
        return ShowClubColumns;
    case ColumnSchool:
        return ShowScheduleColumn;
    case ColumnRating:
        // Without ratingByProfile the rating column is offered whatever UseRating says.
        return !ratingByProfile || UseRating;
    // Bits without a rule of their own are offered to every organisation.
    default:
        return true;
    }
}

void FillDrawColumnList(QTreeWidget* list, const TDrawColumns& columns, int mask, bool ratingByProfile)
{
    list->clear();
    for (const TDrawColumn* column : columns) {
        if (!DrawColumnOffered(column->FID, ratingByProfile))
            continue;
        auto* item = new QTreeWidgetItem(list, {column->FTitle});
        item->setData(0, Qt::UserRole, column->FID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With mask 96 the lines of bits 32 and 64 are checked. A bit whose column is not offered
        // has no line, so CheckedDrawColumns cannot return it.
        item->setCheckState(0, (mask & column->FID) != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

int CheckedDrawColumns(const QTreeWidget* list)
{
    int mask = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            mask |= item->data(0, Qt::UserRole).toInt();
    }
    return mask;
}

} // namespace draw_dialogs
