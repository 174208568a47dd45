/*
 * Lets the user pick one surface from the list SurfaceList gives for an organization. Each row
 * carries its surface number, and OK and a double click both end in ChooseSelected, which puts
 * that number in SelectedSurface and accepts the dialog. Cancel rejects without touching
 * SelectedSurface, so a caller should read it only after acceptance.
 */
#include "app/window/SelectSurface.h"

#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "players/ListItems.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSelectSurface::TfrmSelectSurface(int organization, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSurface"));
    setWindowTitle(QStringLiteral("Select Surface"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    lvSurface = new QTreeWidget(this);
    lvSurface->setObjectName(QStringLiteral("lvSurface"));
    lvSurface->setColumnCount(1);
    lvSurface->setHeaderLabels({QStringLiteral("Surface")});
    lvSurface->header()->resizeSection(0, 240);
    lvSurface->setRootIsDecorated(false);
    lvSurface->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSurface->setSelectionMode(QAbstractItemView::SingleSelection);
    lvSurface->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto& [number, name] : SurfaceList(organization)) {
        auto* item = new QTreeWidgetItem(lvSurface, {name});
        // The row shows only the name; the number travels with the item, so the result depends on
        // neither row position nor text.
        item->setData(0, Qt::UserRole, number);
    }
    layout->addWidget(lvSurface, 1);

    lblCourtSurfaceInfo = new QLabel(CourtSurfaceHint, this);
    lblCourtSurfaceInfo->setObjectName(QStringLiteral("lblCourtSurfaceInfo"));
    lblCourtSurfaceInfo->setWordWrap(true);
    layout->addWidget(lblCourtSurfaceInfo);

    // The connections below use both buttons, so this row must be made before them.
    AddOkCancelRow(this, layout, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectSurface::ChooseSelected);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvSurface, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectSurface::ChooseSelected);
    // OK without a surface would do nothing: it waits for one.
    btnOK->setEnabled(false);
    connect(lvSurface, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(!lvSurface->selectedItems().isEmpty()); });
    resize(300, 320);
}

void TfrmSelectSurface::ChooseSelected()
{
    QTreeWidgetItem* item = lvSurface->currentItem();
    // An item can stay current after Ctrl+click has deselected it, so being current is not enough.
    if (!item || !item->isSelected())
        return;
    // Set before accept(), whose signals may already lead a listener to read it.
    SelectedSurface = item->data(0, Qt::UserRole).toInt();
    accept();
}
