/*
 * Builds a dialog for editing the name and the measurements of a label sheet, and hands the values
 * in and out through getter and setter pairs. The constructor creates the widgets and lays them
 * out; each accessor then reads or writes its widget directly, so the widgets are the only
 * storage. A caller fills the fields before showing the dialog and reads them once it closes.
 * Cancel does not restore the earlier values, so the dialog's result has to decide whether the
 * fields are used.
 */
#include "reports/lists/labels/LabelProperties.h"

#include "foundation/ArchiveGraphic.h"
#include "platform/ui/Forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes one whole-number field, starting at 0, and gives it the object name under which it can be
// found among the parent's children. The parent owns the field.
QSpinBox* MeasureField(QWidget* parent, const char* name)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    // QSpinBox holds any value set later to this range: 120 becomes 100 and -3 becomes 0, so the
    // getters never return anything outside it.
    field->setRange(0, 100);
    field->setSingleStep(1);
    field->setValue(0);
    return field;
}

} // namespace

TfrmLabelProperties::TfrmLabelProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLabelProperties"));
    setWindowTitle(QStringLiteral("Label Properties"));
    // QDialog declares no such property, so Qt keeps the number on the object as a dynamic
    // property, to be read back by the same name.
    setProperty("HelpContext", 6004);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, QStringLiteral("General"));

    // The label is made even when no picture can be loaded, so imgSample is never null after
    // construction and the page layout below can add it unconditionally.
    imgSample = new QLabel(general);
    imgSample->setObjectName(QStringLiteral("imgSample"));
    QImage picture;
    LoadGraphicFromArchive(picture, QStringLiteral("label.bmp"));
    if (!picture.isNull())
        imgSample->setPixmap(QPixmap::fromImage(picture));

    // Qt's default tab order follows the order of creation, so these fields are made in the same
    // order as their rows appear in the form.
    edtNaam = new QLineEdit(general);
    edtNaam->setObjectName(QStringLiteral("edtNaam"));
    edtLinkerMarge = MeasureField(general, "edtLinkerMarge");
    edtRechterMarge = MeasureField(general, "edtRechterMarge");
    edtBovenMarge = MeasureField(general, "edtBovenMarge");
    edtOnderMarge = MeasureField(general, "edtOnderMarge");
    edtKolommen = MeasureField(general, "edtKolommen");
    edtTussenRuimte = MeasureField(general, "edtTussenRuimte");
    edtHoogte = MeasureField(general, "edtHoogte");

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), edtNaam);
    auto* note = new QLabel(QStringLiteral("All Measurements in MM"), general);
    note->setObjectName(QStringLiteral("lblMeasurements"));
    // A row given a single widget spans both the caption and the field column.
    fields->addRow(note);
    fields->addRow(QStringLiteral("Left margin:"), edtLinkerMarge);
    fields->addRow(QStringLiteral("Right margin:"), edtRechterMarge);
    fields->addRow(QStringLiteral("Top margin:"), edtBovenMarge);
    fields->addRow(QStringLiteral("Bottom margin:"), edtOnderMarge);
    fields->addRow(QStringLiteral("Columns:"), edtKolommen);
    fields->addRow(QStringLiteral("Horizontal spacing:"), edtTussenRuimte);
    fields->addRow(QStringLiteral("Height:"), edtHoogte);
    auto* pageLayout = new QHBoxLayout(general);
    pageLayout->addWidget(imgSample, 0, Qt::AlignTop);
    pageLayout->addLayout(fields);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Both buttons only close the dialog with their result; the contents of the fields are not
    // checked here.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CenterOnMainForm(this);
}

// The text exactly as typed; an emptied field gives an empty string.
QString TfrmLabelProperties::LabelName() const
{
    return edtNaam->text();
}
void TfrmLabelProperties::SetLabelName(const QString& value)
{
    edtNaam->setText(value);
}
int TfrmLabelProperties::LinkerMarge() const
{
    return edtLinkerMarge->value();
}
void TfrmLabelProperties::SetLinkerMarge(int value)
{
    edtLinkerMarge->setValue(value);
}
int TfrmLabelProperties::RechterMarge() const
{
    return edtRechterMarge->value();
}
void TfrmLabelProperties::SetRechterMarge(int value)
{
    edtRechterMarge->setValue(value);
}
int TfrmLabelProperties::BovenMarge() const
{
    return edtBovenMarge->value();
}
void TfrmLabelProperties::SetBovenMarge(int value)
{
    edtBovenMarge->setValue(value);
}
int TfrmLabelProperties::OnderMarge() const
{
    return edtOnderMarge->value();
}
void TfrmLabelProperties::SetOnderMarge(int value)
{
    edtOnderMarge->setValue(value);
}
// A number of columns, not a length, though its field has the same limits as the millimetre
// fields.
int TfrmLabelProperties::Kolommen() const
{
    return edtKolommen->value();
}
void TfrmLabelProperties::SetKolommen(int value)
{
    edtKolommen->setValue(value);
}
int TfrmLabelProperties::TussenRuimte() const
{
    return edtTussenRuimte->value();
}
void TfrmLabelProperties::SetTussenRuimte(int value)
{
    edtTussenRuimte->setValue(value);
}
int TfrmLabelProperties::Hoogte() const
{
    return edtHoogte->value();
}
void TfrmLabelProperties::SetHoogte(int value)
{
    edtHoogte->setValue(value);
}
