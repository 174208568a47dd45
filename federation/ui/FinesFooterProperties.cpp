/*
 * A dialog that edits four contact texts kept in the settings and picks a header that is not kept
 * with them. The constructor builds the widgets, wires the buttons and then loads the texts. OK
 * and Apply both go through ApplySettings, which writes the texts first and then insists on a
 * header; OK closes the dialog only when that succeeds. The picked header is read through
 * HeaderText.
 */
#include "federation/ui/FinesFooterProperties.h"

#include "database/DatamodSettings.h"
#include "platform/system/Services.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page is the parent of the new box and deletes it, so callers keep the returned pointer
// without owning it.
QLineEdit* AddLineEdit(QWidget* page, QFormLayout* form, const char* name, const QString& label)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromLatin1(name));
    form->addRow(label, box);
    return box;
}

} // namespace

TfrmFinesFooterProperties::TfrmFinesFooterProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFinesFooterProperties"));
    setWindowTitle(QStringLiteral("Fines Footer Properties"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(page, style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("General"));
    auto* form = new QFormLayout(page);

    cbHeader = new QComboBox(page);
    cbHeader->setObjectName(QStringLiteral("cbHeader"));
    cbHeader->addItems({QString(), QStringLiteral("Midweek"), QStringLiteral("Final")});
    // Qt selects the first item when an empty box is filled, so the index is put back to -1,
    // meaning nothing picked yet.
    cbHeader->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Header:"), cbHeader);
    edtPerson = AddLineEdit(page, form, "edtPerson", QStringLiteral("Person responsible for the transfer:"));
    edtTelephone = AddLineEdit(page, form, "edtTelephone", QStringLiteral("Telephone:"));
    edtFax = AddLineEdit(page, form, "edtFax", QStringLiteral("Fax Number:"));
    edtEmail = AddLineEdit(page, form, "edtEmail", QStringLiteral("Email Address:"));
    lblRefunds = new QLabel(QStringLiteral("Refunds:"), page);
    lblRefunds->setObjectName(QStringLiteral("lblRefunds"));
    edtRefunds = new QLineEdit(page);
    edtRefunds->setObjectName(QStringLiteral("edtRefunds"));
    form->addRow(lblRefunds, edtRefunds);
    lblRefunds->hide();
    edtRefunds->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Apply"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button3, &QPushButton::clicked, this, &TfrmFinesFooterProperties::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFinesFooterProperties::Button1Click);
    // Cancel bypasses ApplySettings, so it writes nothing, but texts stored by an earlier Apply
    // stay stored.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because it fills the line edits created above.
    LoadSettings();
}

// The keys must stay the same as in SaveSettings. The header is not restored, so it has to be
// picked each time the dialog is created.
void TfrmFinesFooterProperties::LoadSettings()
{
    edtPerson->setText(ReadSettingString(QStringLiteral("FinesPerson"), QString()));
    edtTelephone->setText(ReadSettingString(QStringLiteral("FinesTelephone"), QString()));
    edtFax->setText(ReadSettingString(QStringLiteral("FinesFax"), QString()));
    edtEmail->setText(ReadSettingString(QStringLiteral("FinesEmail"), QString()));
}

void TfrmFinesFooterProperties::SaveSettings()
{
    WriteSettingString(QStringLiteral("FinesPerson"), edtPerson->text());
    WriteSettingString(QStringLiteral("FinesTelephone"), edtTelephone->text());
    WriteSettingString(QStringLiteral("FinesFax"), edtFax->text());
    WriteSettingString(QStringLiteral("FinesEmail"), edtEmail->text());
}

// Returns false when no header is picked; the texts have been written by then all the same.
bool TfrmFinesFooterProperties::ApplySettings()
{
    SaveSettings();
    // Both -1 (nothing picked) and 0 (the blank item) are refused; 1 (Midweek) and 2 (Final) pass.
    if (cbHeader->currentIndex() < 1) {
        ShowInformation(QStringLiteral("Please select the correct header."));
        cbHeader->setFocus();
        return false;
    }
    return true;
}

// Gives an empty string for index -1 and for the blank item alike, and "Midweek" for index 1.
QString TfrmFinesFooterProperties::HeaderText() const
{
    return cbHeader->currentIndex() >= 0 ? cbHeader->currentText() : QString();
}

void TfrmFinesFooterProperties::Button3Click()
{
    if (ApplySettings())
        accept();
}

// The result is ignored because the dialog stays open either way.
void TfrmFinesFooterProperties::Button1Click()
{
    ApplySettings();
}
