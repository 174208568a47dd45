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

constexpr int ColumnLevel = 2;
constexpr int ColumnDistrict = 32;
constexpr int ColumnClub = 64;
constexpr int ColumnRating = 4096;
constexpr int ColumnSchool = 16384;
constexpr int ColumnQVR = 32768;

} // namespace

int DialogOrganization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

int DialogSport()
{
    return ::Tournament ? int(::Tournament->FSport) : int(spTennis);
}

QVariant ObjectVariant(const void* object)
{
    return QVariant::fromValue(const_cast<void*>(object));
}

TButtonRow AddButtonRow(QDialog* dialog, QBoxLayout* layout, bool withApply)
{
    TButtonRow row;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [dialog, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, dialog);
        b->setObjectName(QLatin1String(name));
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
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : fallback;
}

bool SelectComboValue(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index);
    return index >= 0;
}

bool DrawColumnOffered(int bit, bool ratingByProfile)
{
    switch (bit) {
    case ColumnLevel: return UseLevel;
    case ColumnQVR: return UseQVR;
    case ColumnClub:
    case ColumnDistrict: return ShowClubColumns;
    case ColumnSchool: return ShowScheduleColumn;
    case ColumnRating: return !ratingByProfile || UseRating;
    default: return true;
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
