/*
 * Lets the user pick, create and edit label sheets and prints labels on the chosen one. The base
 * dialog does the shared work: OK runs PrintLabels, which finds the sheet, has the derived dialog
 * fill the labels through MakeLabels, lays out the report and passes it to ShowLabels. The derived
 * dialogs differ in where their labels come from, and the first match dialog adds a sort choice.
 * The sheets themselves live in the shared label manager, and the combo box stores each one's
 * index there.
 */
#include "reports/lists/labels/LabelDialogs.h"

#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "reports/framework/LabelManager.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/labels/LabelProperties.h"
#include "reports/lists/labels/LabelTexts.h"
#include "reports/lists/labels/PrintLabels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The folder the save dialog of a new sheet starts in: where the sheets are loaded from.
QString SheetFolder()
{
    // With no directory set in the manager, the default label folder is used.
    const QString folder = LabelManager().FDirectory;
    return folder.isEmpty() ? LabelFolder() : folder;
}

} // namespace

TLabelDialog::TLabelDialog(const QString& objectName, const QString& caption, int helpContext,
                           const QString& newSheetName, QWidget* parent)
    : QDialog(parent), FNewSheetName(newSheetName)
{
    // The derived part does not exist yet while this constructor runs, so MakeLabels must not be
    // called from here.
    setObjectName(objectName);
    setWindowTitle(caption);
    setProperty("HelpContext", helpContext);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    gbLabels = new QGroupBox(QStringLiteral("Labels"), this);
    gbLabels->setObjectName(QStringLiteral("gbLabels"));
    cbEtiketten = new QComboBox(gbLabels);
    cbEtiketten->setObjectName(QStringLiteral("cbEtiketten"));
    cbEtiketten->setMinimumContentsLength(24);
    btnNieuwe = new QPushButton(QStringLiteral("New..."), gbLabels);
    btnNieuwe->setObjectName(QStringLiteral("btnNieuwe"));
    btnDetails = new QPushButton(QStringLiteral("Details..."), gbLabels);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    auto* sheetLayout = new QGridLayout(gbLabels);
    sheetLayout->addWidget(new QLabel(QStringLiteral("Name:"), gbLabels), 0, 0);
    sheetLayout->addWidget(cbEtiketten, 0, 1, 1, 2);
    sheetLayout->addWidget(btnNieuwe, 1, 1);
    sheetLayout->addWidget(btnDetails, 1, 2);
    connect(btnNieuwe, &QPushButton::clicked, this, [this] { btnNieuweClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // An error must not cross the event loop: it is shown as any command's error is.
        try {
            PrintLabels();
        } catch (...) {
            ShowError(ExceptionText(std::current_exception()));
        }
        // Also reached after an error has been shown and when PrintLabels found nothing to print,
        // so OK closes the dialog in those cases too.
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbLabels);
    layout->addLayout(buttons);
    // Ties the window to its size hint: it makes room for a group that a derived dialog inserts,
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The preview is the default and can be replaced by assigning another function. The report is
    // a local of PrintLabels, so a replacement must be done with it before returning.
    ShowLabels = [](TqrLabels& report) { TQRCustomPreviewInterface::ShowModal(report); };
    FillcbEtiketten();
    if (cbEtiketten->count() > 0)
        cbEtiketten->setCurrentIndex(0);
    CenterOnMainForm(this);
}

void TLabelDialog::FillcbEtiketten()
{
    // Sorting separates an item's position from its sheet's index, so the index is kept as item
    // data. Sheets B, a, b with indexes 0, 1, 2 are listed as a, B, b with data 1, 0, 2, as the
    // comparison ignores case. Clearing loses the user's choice, so a caller has to select an item
    // afterwards.
    cbEtiketten->clear();
    const TLabelManager& manager = LabelManager();
    for (int i = 0; i < manager.Count(); ++i) {
        const QString name = manager.GetLabels(i)->FName;
        // A sorted list: each name goes before the first that sorts after it, so equal names keep the
        // sheet list's order.
        int at = 0;
        while (at < cbEtiketten->count() && AnsiCompareText(cbEtiketten->itemText(at), name) <= 0)
            ++at;
        cbEtiketten->insertItem(at, name, i);
    }
}

bool TLabelDialog::EditDetails(int index)
{
    // Copies the sheet into the properties dialog and writes the values back only when it is
    // accepted, so Cancel leaves the sheet as it was. The change is made in memory; saving to file
    // is up to the caller, who gets true for it.
    TLabelData* sheet = LabelManager().GetLabels(index);
    if (!sheet)
        return false;
    TfrmLabelProperties properties(this);
    properties.SetLabelName(sheet->FName);
    properties.SetBovenMarge(sheet->FMarginTopMM);
    properties.SetLinkerMarge(sheet->FMarginLeftMM);
    properties.SetRechterMarge(sheet->FMarginRightMM);
    properties.SetOnderMarge(sheet->FMarginBottomMM);
    properties.SetHoogte(sheet->FLabelHeightMM);
    properties.SetTussenRuimte(sheet->FSpaceBetweenLabelsHorzMM);
    properties.SetKolommen(sheet->FNrHorzLabels);
    if (properties.exec() != QDialog::Accepted)
        return false;
    sheet->FName = properties.LabelName();
    sheet->FMarginTopMM = properties.BovenMarge();
    sheet->FMarginLeftMM = properties.LinkerMarge();
    sheet->FMarginRightMM = properties.RechterMarge();
    sheet->FMarginBottomMM = properties.OnderMarge();
    sheet->FLabelHeightMM = properties.Hoogte();
    sheet->FSpaceBetweenLabelsHorzMM = properties.TussenRuimte();
    sheet->FNrHorzLabels = properties.Kolommen();
    return true;
}

void TLabelDialog::btnNieuweClick()
{
    TLabelManager& manager = LabelManager();
    const int index = manager.New();
    TLabelData* sheet = manager.GetLabels(index);
    sheet->FName = FNewSheetName;
    if (!EditDetails(index))
        return;
    const QString fileName =
        SaveFileNameWithExtension(this, QStringLiteral("Save Etiket"), SheetFolder(),
                                  QStringLiteral("Orvane Etiketten (*.oll)"), QStringLiteral(".oll"));
    if (fileName.isEmpty())
        return;
    // Save takes no argument, so the file name has to be in the sheet beforehand.
    sheet->FFilename = fileName;
    try {
        sheet->Save();
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    // The new sheet is selected by its index and not by its name, which another sheet may share.
    FillcbEtiketten();
    cbEtiketten->setCurrentIndex(cbEtiketten->findData(index));
}

void TLabelDialog::btnDetailsClick()
{
    if (cbEtiketten->currentIndex() < 0)
        return;
    // The manager's index comes from the item data; the position in the sorted box would point to
    // a different sheet.
    const int index = cbEtiketten->currentData().toInt();
    if (!EditDetails(index))
        return;
    // The list keeps the old name until it is filled again.
    try {
        LabelManager().GetLabels(index)->Save();
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TLabelDialog::PrintLabels()
{
    if (cbEtiketten->currentIndex() < 0)
        return;
    const TLabelData* sheet = LabelManager().GetLabelByName(cbEtiketten->currentText());
    if (!sheet)
        return;
    // The report is given a pointer to the labels. Declaring them first means they are destroyed
    // after the report that uses them.
    TPrintLabels labels;
    MakeLabels(labels);
    TqrLabels report;
    SetupReportPrinter(report);
    LayoutLabelSheet(report, *sheet);
    report.Init(&labels);
    ShowLabels(report);
}

TfrmAdresLabels::TfrmAdresLabels(QWidget* parent)
    : TLabelDialog(QStringLiteral("frmAdresLabels"), QStringLiteral("Address Labels"), 6000, QStringLiteral("<New>"),
                   parent)
{
}

void TfrmAdresLabels::MakeLabels(TPrintLabels& labels)
{
    MakeAddressLabels(PlayerList, labels);
}

TfrmEersteTijdLabels::TfrmEersteTijdLabels(QWidget* parent)
    : TLabelDialog(QStringLiteral("frmEersteTijdLabels"), QStringLiteral("First Match Labels"), 6001,
                   QStringLiteral("<No Name>"), parent)
{
    rgSort = new QGroupBox(QStringLiteral("Sort"), this);
    rgSort->setObjectName(QStringLiteral("rgSort"));
    rbName = new QRadioButton(QStringLiteral("Name"), rgSort);
    rbName->setObjectName(QStringLiteral("rbName"));
    rbPostalCode = new QRadioButton(QStringLiteral("PostalCode"), rgSort);
    rbPostalCode->setObjectName(QStringLiteral("rbPostalCode"));
    auto* sortLayout = new QVBoxLayout(rgSort);
    sortLayout->addWidget(rbName);
    sortLayout->addWidget(rbPostalCode);
    // One button is checked from the start, so there is a defined order even if the user touches
    // neither.
    rbName->setChecked(true);
    // The base layout holds the label group at 0 and the buttons at 1, so inserting at 1 puts the
    // sort group between them. The cast relies on the base constructor having installed a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, rgSort);
}

int TfrmEersteTijdLabels::SortIndex() const
{
    return rbPostalCode->isChecked() ? 1 : 0;
}

void TfrmEersteTijdLabels::MakeLabels(TPrintLabels& labels)
{
    // Without a tournament the labels stay empty, and PrintLabels carries on with an empty set.
    if (!::Tournament)
        return;
    TFirstMatchList records;
    GatherPlayersFirstMatches(*::Tournament, records);
    // The records are gathered first and the sort choice is applied here, while the labels are
    // made from them.
    MakeFirstMatchLabels(records, SortIndex() == 1 ? flsPostalCode : flsName, labels);
}

TfrmKwitantieLabels::TfrmKwitantieLabels(QWidget* parent)
    : TLabelDialog(QStringLiteral("frmKwitantieLabels"), QStringLiteral("Payment Labels"), 16020,
                   QStringLiteral("<No Name>"), parent)
{
}

void TfrmKwitantieLabels::MakeLabels(TPrintLabels& labels)
{
    // Takes MasterPlayerList, where the address labels take PlayerList.
    MakePaymentLabels(MasterPlayerList, labels);
}
