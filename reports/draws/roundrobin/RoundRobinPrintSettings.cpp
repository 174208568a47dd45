/*
 * Gives one set of print choices to all sheets of several draws at once. The constructor lists the
 * round-robin draws and takes the starting values from a single sheet of the last one listed. OK
 * runs Apply, which gathers the ticked draws, locks the dialog, then sets the values on each sheet
 * and saves it. The dialog closes only when Apply returns true.
 */
#include "reports/draws/roundrobin/RoundRobinPrintSettings.h"

#include "database/Datamod.h"
#include "database/DrawSheets.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The role under which a row keeps its draw, as a void pointer that Apply casts back.
constexpr int SettingsDrawRole = Qt::UserRole;

} // namespace

TfrmRoundRobinPrintSettings::TfrmRoundRobinPrintSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoundRobinPrintSettings"));
    setWindowTitle(QStringLiteral("Round Robin Print Settings"));
    resize(420, 420);
    auto* grid = new QGridLayout(this);
    lvDraws = new QTreeWidget(this);
    lvDraws->setObjectName(QStringLiteral("lvDraws"));
    lvDraws->setRootIsDecorated(false);
    lvDraws->setHeaderLabels({QStringLiteral("Draw")});
    btnAll = new QPushButton(QStringLiteral("All"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnNone = new QPushButton(QStringLiteral("None"), this);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    auto* zoom = new QLabel(QStringLiteral("Zoom:"), this);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    // Any text can be typed here, so Apply reads the box through ZoomOf and not by index.
    cbZoom->setEditable(true);
    zoom->setBuddy(cbZoom);
    auto* orientation = new QLabel(QStringLiteral("Orientation:"), this);
    cbOrientation = new QComboBox(this);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    orientation->setBuddy(cbOrientation);
    chkCenter = new QCheckBox(QStringLiteral("&Center To Page"), this);
    chkCenter->setObjectName(QStringLiteral("chkCenter"));
    chkFitToPage = new QCheckBox(QStringLiteral("&Fit To Page"), this);
    chkFitToPage->setObjectName(QStringLiteral("chkFitToPage"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    grid->addWidget(lvDraws, 0, 0, 1, 3);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(btnAll);
    ticks->addWidget(btnNone);
    ticks->addStretch();
    grid->addLayout(ticks, 1, 0, 1, 3);
    grid->addWidget(zoom, 2, 0);
    grid->addWidget(cbZoom, 2, 1);
    grid->addWidget(orientation, 3, 0);
    grid->addWidget(cbOrientation, 3, 1);
    grid->addWidget(chkCenter, 4, 0, 1, 3);
    grid->addWidget(chkFitToPage, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 6, 0, 1, 3);

    connect(btnAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    // Apply's result decides about closing: after the message about missing ticks the user is back
    // in the open dialog.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Apply())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    cbZoom->addItems({QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                      QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("400")});
    // These values stay when there is no tournament, no round-robin draw or no sheet to read from.
    // Orientation then shows no choice at all, and Apply takes that as portrait, since only index
    // 1 means landscape.
    cbZoom->setCurrentText(QStringLiteral("100"));
    cbOrientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    cbOrientation->setCurrentIndex(-1);
    if (!::Tournament)
        return;
    TDraw* last = nullptr;
    for (TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws) {
            if (!draw->IsRoundRobin())
                continue;
            auto* item = new QTreeWidgetItem(lvDraws);
            item->setText(0, draw->DrawName());
            item->setData(0, SettingsDrawRole, QVariant::fromValue<void*>(draw));
            // Rows start unticked, so OK without any tick ends in Apply's message and changes
            // nothing.
            item->setCheckState(0, Qt::Unchecked);
            // Ends up as the last round-robin draw in event order; draws of other types after it
            // do not count.
            last = draw;
        }
    // The boxes show the values of one sheet only. Other draws may hold different ones, and Apply
    // overwrites those for each draw that is ticked.
    if (last && !DrawSheets(*last).empty()) {
        const TDrawViewBase* view = last->FOrvaneDraws.front().get();
        // The box is editable, so a zoom that is not in its list, such as 130, is shown as well.
        cbZoom->setCurrentText(QString::number(view->GetPrintZoom()));
        chkCenter->setChecked(view->GetCenter());
        chkFitToPage->setChecked(view->GetFitToPage());
        cbOrientation->setCurrentIndex(view->GetPaperOrientation() == TPaperOrientation::Landscape ? 1 : 0);
    }
}

void TfrmRoundRobinPrintSettings::CheckAll(bool checked)
{
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i)
        lvDraws->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int TfrmRoundRobinPrintSettings::ZoomOf(const QString& text)
{
    // The flag tells a failed conversion from a real zero. " 75 " gives 75, while "75%", an empty
    // text, 1 and 2001 all give 100.
    bool number = false;
    const int zoom = text.trimmed().toInt(&number);
    // The draw printer refuses a zoom outside 2 to 2000; storing one would leave the draw unprintable.
    return number && zoom >= 2 && zoom <= 2000 ? zoom : 100;
}

bool TfrmRoundRobinPrintSettings::Apply()
{
    // Gathered before anything is changed, so the return for an empty list comes before the dialog
    // is disabled or any sheet is touched.
    QList<TDraw*> ticked;
    for (int i = 0; i < lvDraws->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvDraws->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << static_cast<TDraw*>(item->data(0, SettingsDrawRole).value<void*>());
    }
    if (ticked.isEmpty()) {
        MessageDlg(QStringLiteral("You have not ticked any draw."), TMsgDlgType::mtInformation, mbOK | mbCancel);
        return false;
    }
    // Cursor and dialog come back also when a write fails.
    struct TBusy {
        QWidget* Dialog;
        explicit TBusy(QWidget* dialog) : Dialog(dialog)
        {
            Dialog->setEnabled(false);
            // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor,
            // which the destructor makes.
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TBusy()
        {
            QApplication::restoreOverrideCursor();
            Dialog->setEnabled(true);
        }
    } busy(this);
    // Read once before the loop, so all sheets get the same zoom; a text that is not a valid zoom
    // sets them all to 100.
    const int zoom = ZoomOf(cbZoom->currentText());
    const TPaperOrientation orientation =
        cbOrientation->currentIndex() == 1 ? TPaperOrientation::Landscape : TPaperOrientation::Portrait;
    for (TDraw* draw : ticked)
        for (const auto& view : DrawSheets(*draw)) {
            // All four values are set before the save, because the save is handed the sheet itself
            // and not the values.
            view->SetCenter(chkCenter->isChecked());
            view->SetFitToPage(chkFitToPage->isChecked());
            view->SetPaperOrientation(orientation);
            view->SetPrintZoom(zoom);
            // Without the data module the new values live only in the loaded sheets, and Apply
            // still reports success.
            if (DM)
                DM->SaveOrvaneDrawSettings(view.get());
        }
    return true;
}
