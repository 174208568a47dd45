/*
 * Lets the user keep the open tournament's income and expenditure lines in two lists and edit the
 * name and amount of one line in a modal dialog. Both lists run through the same methods, which
 * take a type, 0 or 1, that picks the collection, the tree and the total label. Each tree item
 * carries the raw pointer of its line, so AddLine and DeleteLine refill the list once the
 * collection has changed. The line dialog writes into the line itself and saves it, and the lists
 * then read their texts back from the model, not from the dialog.
 */
#include "federation/ui/Income.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "model/finance/Finance.h"
#include "platform/report/QuickRep.h"
#include "platform/system/Services.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/money/ReportIncome.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would then press
    // the one that has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// --- line dialog

TfrmIncomeProperties::TfrmIncomeProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIncomeProperties"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* general = new QWidget(tabs);
    auto* form = new QFormLayout(general);
    edtName = new QLineEdit(general);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtAmount = new QLineEdit(general);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    form->addRow(QStringLiteral("Name:"), edtName);
    form->addRow(QStringLiteral("Amount:"), edtAmount);
    tabs->addTab(general, QStringLiteral("General"));
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    btnOK = Button(this, "btnOK", QStringLiteral("OK"));
    // Enter in either field presses OK, which stores and closes.
    btnOK->setDefault(true);
    btnApply = Button(this, "btnApply", QStringLiteral("Apply"));
    btnCancel = Button(this, "btnCancel", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // OK stores before it closes, so a caller that gets Accepted finds the line already changed
    // and saved.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        StoreIncome();
        accept();
    });
    connect(btnApply, &QPushButton::clicked, this, &TfrmIncomeProperties::StoreIncome);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Null is allowed: the fields and title stay as they are, and StoreIncome then does nothing.
void TfrmIncomeProperties::SetIncome(TIncome* income)
{
    Income = income;
    if (!income)
        return;
    setWindowTitle(income->FIncomeType == 1 ? QStringLiteral("Expenditure Properties")
                                            : QStringLiteral("Income Properties"));
    edtName->setText(income->FName);
    edtAmount->setText(IncomeAmountText(income->FAmount));
}

// Shared by OK and Apply, so it can run several times on one line. The name is taken as typed, an
// empty one included.
void TfrmIncomeProperties::StoreIncome()
{
    if (!Income)
        return;
    Income->FName = edtName->text();
    // An amount that is no number keeps what the line had.
    IncomeAmountFromText(edtAmount->text(), Income->FAmount);
    Income->Save();
}

// --- the lists

TfrmIncome::TfrmIncome(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIncome"));
    setWindowTitle(QStringLiteral("Income and Expenditure"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const int type : {0, 1}) {
        auto* page = new QWidget(PageControl1);
        auto* pageLayout = new QVBoxLayout(page);
        auto* list = new QTreeWidget(page);
        list->setObjectName(type == 0 ? QStringLiteral("lvIncome") : QStringLiteral("lvExpenditure"));
        list->setRootIsDecorated(false);
        list->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Amount")});
        // The title takes the spare width. The header stretches its last section by default, which
        // has to be off for the amount to keep its own width.
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->header()->setStretchLastSection(false);
        pageLayout->addWidget(list);
        auto* totalRow = new QHBoxLayout;
        auto* total = new QLabel(page);
        total->setObjectName(type == 0 ? QStringLiteral("lblTotalIncome") : QStringLiteral("lblTotalExpenditure"));
        totalRow->addStretch();
        totalRow->addWidget(new QLabel(QStringLiteral("Total:"), page));
        totalRow->addWidget(total);
        pageLayout->addLayout(totalRow);
        auto* buttons = new QHBoxLayout;
        QPushButton* add = Button(page, type == 0 ? "btnAddIncome" : "btnAddExpenditure", QStringLiteral("Add"));
        QPushButton* remove =
            Button(page, type == 0 ? "btnDeleteIncome" : "btnDeleteExpenditure", QStringLiteral("Delete"));
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        pageLayout->addLayout(buttons);
        PageControl1->addTab(page, type == 0 ? QStringLiteral("Income") : QStringLiteral("Expenditure"));
        // The type is captured by value, so each page's buttons stay bound to their own kind after
        // the loop has ended.
        connect(add, &QPushButton::clicked, this, [this, type] { AddLine(type); });
        connect(remove, &QPushButton::clicked, this, [this, type] { DeleteLine(type); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, type] { EditLine(type); });
        if (type == 0) {
            lvIncome = list;
            lblTotalIncome = total;
            btnAddIncome = add;
            btnDeleteIncome = remove;
        } else {
            lvExpenditure = list;
            lblTotalExpenditure = total;
            btnAddExpenditure = add;
            btnDeleteExpenditure = remove;
        }
    }
    layout->addWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    btnPrint = Button(this, "btnPrint", QStringLiteral("Print"));
    btnClose = Button(this, "btnClose", QStringLiteral("Close"));
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmIncome::PrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // FillList reads the trees and total labels from the members, so it can run only after the
    // loop has set them for both kinds.
    FillList(0);
    FillList(1);
    PageControl1->setCurrentIndex(0);
}

// The tournament is looked up at each call and not kept. Without one the answer is null: FillList
// then leaves the list empty and AddLine does nothing.
TIncomes* TfrmIncome::Lines(int type) const
{
    TTournament* t = ::Tournament;
    if (!t)
        return nullptr;
    return type == 0 ? t->Incomes.get() : t->Expenses.get();
}

void TfrmIncome::FillList(int type, const TIncome* select)
{
    QTreeWidget* list = List(type);
    list->clear();
    const TIncomes* lines = Lines(type);
    if (lines)
        for (TIncome* line : *lines) {
            auto* item = new QTreeWidgetItem(list, {line->FName, CurrencyToText(line->FAmount)});
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            // The pointer goes in as void*, which QVariant can hold without a registered type;
            // EditLine and DeleteLine cast it back to TIncome.
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(line)));
            if (line == select) {
                list->setCurrentItem(item);
                list->scrollToItem(item);
            }
        }
    (type == 0 ? lblTotalIncome : lblTotalExpenditure)->setText(CurrencyToText(lines ? lines->Total() : Currency()));
}

// The dialog lives only for this call. The answer of OnEditLine takes the place of the dialog's
// own result, so it has to be QDialog::Accepted for the line to be kept.
int TfrmIncome::RunLineDialog(TIncome* line)
{
    TfrmIncomeProperties dialog(this);
    dialog.SetIncome(line);
    return OnEditLine ? OnEditLine(dialog) : dialog.exec();
}

// The line joins the collection before the dialog opens, so that Apply has a real line to save;
// giving up the dialog therefore has to delete it again.
void TfrmIncome::AddLine(int type)
{
    TIncomes* lines = Lines(type);
    if (!lines)
        return;
    TIncome* line = lines->Add();
    // Set before the dialog opens, because SetIncome picks the window title by it.
    line->FIncomeType = type;
    if (RunLineDialog(line) == QDialog::Accepted) {
        FillList(type, line);
        return;
    }
    // A new line given up leaves nothing behind, even after Apply.
    line->Delete();
    FillList(type);
}

void TfrmIncome::EditLine(int type)
{
    QTreeWidgetItem* item = List(type)->currentItem();
    if (!item)
        return;
    auto* line = static_cast<TIncome*>(item->data(0, Qt::UserRole).value<void*>());
    if (RunLineDialog(line) == QDialog::Accepted)
        FillList(type, line);
}

void TfrmIncome::DeleteLine(int type)
{
    QTreeWidgetItem* item = List(type)->currentItem();
    if (!item)
        return;
    // Anything but Yes leaves the line alone.
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this line?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    auto* line = static_cast<TIncome*>(item->data(0, Qt::UserRole).value<void*>());
    // The pointer has been read from the item by now, and the item goes before its line, so the
    // tree holds no pointer to a deleted line. The refill then brings the total up to date.
    delete item;
    line->Delete();
    FillList(type);
}

void TfrmIncome::PrintClick()
{
    RunReportCommand({}, [this](THourglass& hourglass) {
        TqrIncome report;
        SetupReportPrinter(report);
        report.Init(Lines(0), Lines(1));
        // Reset comes before the preview, because the default preview is modal and holds this step
        // until the user closes it. The report is a local of this step and lives just as long.
        hourglass.Reset();
        if (OnPreview)
            OnPreview(report);
        else
            PreviewReport(report);
    });
}
