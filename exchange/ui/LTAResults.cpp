#include "exchange/ui/LTAResults.h"

#include "exchange/exports/LTAResults.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmLTAResults::TfrmLTAResults(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLTAResults"));
    setWindowTitle(QStringLiteral("LTA Results"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new QVBoxLayout(this);
    lvLog = new QTreeWidget(this);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setColumnCount(1);
    lvLog->setHeaderLabels({QStringLiteral("Log")});
    lvLog->setColumnWidth(0, 480);
    lvLog->setRootIsDecorated(false);
    lvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lvLog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnUpload = new QPushButton(QStringLiteral("Upload"), this);
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    btnUpload->setEnabled(false);
    btnUpload->setToolTip(QStringLiteral("Sending the results to the federation is not available yet; save the "
                                         "workbook and send it yourself."));
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setEnabled(false);
    btnOK = new QPushButton(QStringLiteral("Close"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    for (QPushButton* b : {btnUpload, btnSave, btnOK})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
    FWorkbook = std::make_unique<TXlsWriter>();
}

TfrmLTAResults::~TfrmLTAResults() = default;

void TfrmLTAResults::AddLog(const QString& text, bool error)
{
    auto* item = new QTreeWidgetItem(lvLog, {text});
    item->setIcon(0, style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation));
}

void TfrmLTAResults::BuildWorkbook()
{
    FWorkbook = std::make_unique<TXlsWriter>();
    BuildLTAWorkbook(*FWorkbook);
}

void TfrmLTAResults::FormShow()
{
    lvLog->clear();
    for (const QString& line : LTAResultsChecks())
        AddLog(line, true);
    try {
        BuildWorkbook();
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    btnSave->setEnabled(true);
}

void TfrmLTAResults::btnSaveClick()
{
    const QString fileName = SaveFileNameWithExtension(this, QStringLiteral("Save"), LTASaveName(),
                                                       QStringLiteral("XLS (*.xls)"), QStringLiteral(".xls"));
    if (fileName.isEmpty())
        return;
    try {
        FWorkbook->SaveToFile(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TfrmLTAResults::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmLTAResults::Execute(QWidget* owner)
{
    TfrmLTAResults dialog(owner);
    if (owner)
        dialog.move(owner->geometry().center() - dialog.rect().center());
    dialog.exec();
}
