/*
 * Lets the user pick one sheet of a workbook and hands its index back. Choose builds the dialog,
 * SetXLS fills the list, and the modal run ends either in Button1Click, which stores the choice in
 * Sheet, or in a rejection, which leaves it at -1. SetXLS has to run before the dialog is shown,
 * as it both fills the list and resets Sheet.
 */
#include "exchange/ui/SelectSheet.h"

#include "platform/sheet/Workbook.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectSheet::TfrmSelectSheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectSheet"));
    setWindowTitle(QStringLiteral("Select Sheet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    lvSheet = new QListWidget(this);
    lvSheet->setObjectName(QStringLiteral("lvSheet"));
    layout->addWidget(lvSheet, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("OK"), bottom);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), bottom);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addWidget(bottom);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(lvSheet, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, 260);
}

void TfrmSelectSheet::SetXLS(const TWorkbook& workbook)
{
    Sheet = -1;
    lvSheet->clear();
    for (int i = 0; i < workbook.SheetCount(); ++i) {
        auto* item = new QListWidgetItem(workbook.Sheet(i).Name(), lvSheet);
        // The index travels with the item, so two sheets of the same name stay distinct: picking
        // the second of three lines yields 1.
        item->setData(Qt::UserRole, i);
    }
}

void TfrmSelectSheet::Button1Click()
{
    QListWidgetItem* item = lvSheet->currentItem();
    // A current item can be unselected, for example after a Ctrl+click on it, so both are tested.
    if (!item || !item->isSelected())
        return;
    Sheet = item->data(Qt::UserRole).toInt();
    accept();
}

void TfrmSelectSheet::Choose(QWidget* owner, const TWorkbook& workbook, int& sheetIndex)
{
    TfrmSelectSheet form(owner);
    form.SetXLS(workbook);
    form.exec();
    sheetIndex = form.Sheet;
}
