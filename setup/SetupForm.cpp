/*
 * Supplies the frame and helpers for dialogs that edit a record. A derived constructor adds its
 * rows with AddFieldRow or AddFullRow, which share the counter FRows, and then calls AddFooter
 * once. Both storing buttons go through the derived ApplyChanges, whose result decides only
 * whether OK closes the dialog. The free functions serve help, error focus, combo box data and
 * stepping through a list, and work on the widgets handed to them.
 */
#include "setup/SetupForm.h"

#include "foundation/HTMLHelp.h"
#include "platform/system/Services.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

TSetupForm::TSetupForm(QWidget* parent, const QString& caption) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FLayout = new QVBoxLayout(this);
    FFields = new QGridLayout;
    // The field column takes the extra width when the dialog grows; the captions keep theirs.
    FFields->setColumnStretch(1, 1);
    FLayout->addLayout(FFields);
}

QLabel* TSetupForm::AddFieldRow(const QString& caption, QWidget* field, const char* labelName)
{
    auto* label = new QLabel(caption, this);
    if (labelName)
        label->setObjectName(QLatin1String(labelName));
    label->setBuddy(field);
    FFields->addWidget(label, FRows, 0);
    FFields->addWidget(field, FRows, 1);
    ++FRows;
    return label;
}

void TSetupForm::AddFullRow(QWidget* widget)
{
    FFields->addWidget(widget, FRows, 0, 1, 2);
    ++FRows;
}

void TSetupForm::AddFooter(bool withApply, const char* applyName, const char* cancelName, const char* okName)
{
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    if (withApply) {
        btnApply = new QPushButton(QStringLiteral("Apply"), this);
        btnApply->setObjectName(QLatin1String(applyName));
        // An auto-default button becomes the default while it has the focus; turning this off here
        // and for Cancel keeps Enter on OK.
        btnApply->setAutoDefault(false);
        footer->addWidget(btnApply);
        connect(btnApply, &QPushButton::clicked, this, &TSetupForm::ApplyClick);
    }
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QLatin1String(cancelName));
    btnCancel->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QLatin1String(okName));
    btnOK->setDefault(true);
    footer->addWidget(btnCancel);
    footer->addWidget(btnOK);
    FLayout->addStretch();
    FLayout->addLayout(footer);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &TSetupForm::OKClick);
}

void TSetupForm::ApplyClick()
{
    // The result can be ignored because the dialog stays open either way.
    ApplyChanges();
}

void TSetupForm::OKClick()
{
    if (ApplyChanges())
        accept();
}

void ShowFieldError(const QString& text, QWidget* field)
{
    MessageDlg(text, TMsgDlgType::mtError, mbOK);
    if (field)
        field->setFocus();
}

int FindItemData(const QComboBox* box, const QVariant& value)
{
    // The first match wins. Values compare as QVariant, so a pointer must be wrapped in the same
    // type as in the items.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i) == value)
            return i;
    return -1;
}

void SelectItemData(QComboBox* box, const QVariant& value)
{
    // An index of -1 clears the box instead of leaving the previous item selected, which would
    // pass for the value.
    box->setCurrentIndex(FindItemData(box, value));
}

void SetHelpContext(QWidget* dialog, int helpContext)
{
    dialog->setProperty("HelpContext", helpContext);
    // Call this once per dialog: a second F1 shortcut would make the key ambiguous, and activated
    // would no longer fire.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(help, &QShortcut::activated, dialog, [helpContext] { HTMLHelp().ShowContext(helpContext); });
}

int HelpContextOf(const QWidget* dialog)
{
    return dialog->property("HelpContext").toInt();
}

QTreeWidgetItem* StepListRow(QTreeWidget* list, int step)
{
    QTreeWidgetItem* current = list ? list->currentItem() : nullptr;
    if (!current || !current->isSelected())
        return nullptr;
    // On row 4 of five, counted from 0, a step of 1 gives 5 and stops here, while -1 gives row 3.
    const int index = list->indexOfTopLevelItem(current) + step;
    if (index < 0 || index >= list->topLevelItemCount())
        return nullptr;
    QTreeWidgetItem* next = list->topLevelItem(index);
    list->clearSelection();
    list->setCurrentItem(next);
    next->setSelected(true);
    list->scrollToItem(next);
    return next;
}
