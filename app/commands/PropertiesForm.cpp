/*
 * Builds the dialog's widgets in the constructor and leaves the grid empty for derived classes.
 * They fill it through AddFieldRow and AddFullRow, which draw on one row counter, so rows appear
 * in the order of the calls. The button handlers reach the derived class through the virtual
 * Store.
 */
#include "app/commands/PropertiesForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TPropertiesForm::TPropertiesForm(QWidget* parent, const QString& caption, const QPixmap& picture) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(tsGeneral, QStringLiteral("General"));
    auto* page = new QHBoxLayout(tsGeneral);
    imgGeneral = new QLabel(tsGeneral);
    imgGeneral->setObjectName(QStringLiteral("imgGeneral"));
    imgGeneral->setPixmap(picture);
    imgGeneral->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    imgGeneral->setMinimumWidth(40);
    page->addWidget(imgGeneral);
    FFields = new QGridLayout;
    // Spare width goes to the fields in column 1; captions in column 0 stay as narrow as their
    // text allows.
    FFields->setColumnStretch(1, 1);
    page->addLayout(FFields, 1);
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    btnOK = button("btnOK", "OK");
    btnApply = button("btnApply", "Apply");
    btnCancel = button("btnCancel", "Cancel");
    btnOK->setDefault(true);
    layout->addLayout(buttons);

    // Store is pure virtual here; it runs on a click, once the derived object is complete. It
    // returns no result, so accept follows whenever it returns.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPropertiesForm::AddFullRow(QWidget* widget, bool stretch)
{
    // With FRows at 2, the widget takes row 2 across columns 0 and 1, and the next call gets row
    // 3.
    const int row = FRows++;
    FFields->addWidget(widget, row, 0, 1, 2);
    if (stretch)
        FFields->setRowStretch(row, 1);
}

void TPropertiesForm::AddFieldRow(const QString& caption, QWidget* field)
{
    const int row = FRows++;
    auto* label = new QLabel(caption, tsGeneral);
    // An ampersand in the caption makes a shortcut that moves the focus to the field.
    label->setBuddy(field);
    FFields->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    FFields->addWidget(field, row, 1);
}
