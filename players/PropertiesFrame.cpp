/*
 * Builds the tabbed frame and its buttons, and leaves the fields and the writing to derived
 * dialogs. Their constructors fill tsGeneral through AddRow; Store is pure virtual here and is
 * called only from button clicks, never during construction.
 */
#include "players/PropertiesFrame.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TPlayersPropertiesForm::TPlayersPropertiesForm(QWidget* parent, const QString& caption) : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // AddPage needs PageControl1, so the tab widget has to exist first.
    tsGeneral = AddPage(QStringLiteral("General"), QStringLiteral("tsGeneral"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    for (QPushButton* button : {btnApply, btnCancel, btnOK}) {
        // Buttons in a dialog are auto-default from the start, and a focused one would take over
        // Enter. Only OK gets this back below.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    btnOK->setAutoDefault(true);
    layout->addLayout(buttons);

    connect(btnApply, &QPushButton::clicked, this, [this] { Store(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Store())
            accept();
    });
}

QWidget* TPlayersPropertiesForm::AddPage(const QString& caption, const QString& name)
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(name);
    // Given the page as parent, the layout installs itself there and belongs to it; PageLayout
    // fetches it again.
    new QFormLayout(page);
    PageControl1->addTab(page, caption);
    return page;
}

QFormLayout* TPlayersPropertiesForm::PageLayout(QWidget* page) const
{
    // Gives null for a page with another kind of layout, and AddRow does not test for that, so
    // pages must come from AddPage.
    return qobject_cast<QFormLayout*>(page->layout());
}

void TPlayersPropertiesForm::AddRow(QWidget* page, const QString& caption, QWidget* field)
{
    if (caption.isEmpty())
        PageLayout(page)->addRow(field);
    else
        PageLayout(page)->addRow(caption, field);
}
