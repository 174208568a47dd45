/*
 * Builds the common frame of the record dialogs. The constructor sets up an empty two-column grid
 * and a button row, which AddFieldRow and AddButton then fill in the order they are called, with
 * FRows as the next free grid row.
 */
#include "dialogs/RecordDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TRecordDialog::TRecordDialog(QWidget* parent, const QString& caption) : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName("tsGeneral");
    PageControl1->addTab(tsGeneral, "General");
    FFields = new QGridLayout(tsGeneral);
    FFields->setColumnStretch(1, 1);
    layout->addWidget(PageControl1, 1);
    FButtons = new QHBoxLayout;
    FButtons->addStretch(1);
    layout->addLayout(FButtons);
}

QLabel* TRecordDialog::AddFieldRow(const QString& caption, QWidget* field, bool stretch)
{
    auto* label = new QLabel(caption, tsGeneral);
    label->setBuddy(field);
    // A stretched row takes spare height, so its caption goes to the top, beside the field's first
    // line.
    FFields->addWidget(label, FRows, 0, stretch ? Qt::AlignTop : Qt::Alignment());
    FFields->addWidget(field, FRows, 1);
    if (stretch)
        FFields->setRowStretch(FRows, 1);
    ++FRows;
    return label;
}

QPushButton* TRecordDialog::AddButton(const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, and Enter in a field could then press one.
    button->setAutoDefault(false);
    FButtons->addWidget(button);
    return button;
}
