/*
 * Shows a modal list of scores fetched from the online service and, on request, hands them to the
 * tournament. Activating the window or pressing Download runs one synchronisation, whose reply is
 * parsed into FResults and then filtered into rows. Process works from FResults rather than from
 * the rows, so it depends on the last download and does not contact the service itself through
 * FSync. FDownloading ties the two triggers together by keeping a download's own message box from
 * starting another one.
 */
#include "online/ui/OnlineResults.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString EntryCaption(const TEntry* entry)
{
    return entry ? entry->Caption(false) : QString();
}
} // namespace

TfrmOnlineResults::TfrmOnlineResults(QWidget* owner)
    : QDialog(owner), FSync(QStringLiteral("GETONLINEMATCHRESULTLIST"))
{
    setObjectName(QStringLiteral("frmOnlineResults"));
    setWindowTitle(QStringLiteral("Online Results"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lvResults = new QTreeWidget(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setHeaderLabels({QString(), QStringLiteral("Time"), QStringLiteral("Draw"), QStringLiteral("Team 1"),
                                QStringLiteral("Team 2"), QStringLiteral("Score")});
    lvResults->setRootIsDecorated(false);
    layout->addWidget(lvResults);
    auto* buttons = new QHBoxLayout;
    chkSaveFiles = new QCheckBox(QStringLiteral("Save files"), this);
    chkSaveFiles->setObjectName(QStringLiteral("SaveFiles"));
    chkSaveFiles->setVisible(false);
    buttons->addWidget(chkSaveFiles);
    buttons->addStretch();
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Otherwise Qt makes buttons in a dialog auto-default, and Enter could start a download or
        // process the results unintentionally.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnDownload = button("btnDownload", QStringLiteral("Download"));
    btnProcess = button("btnProcess", QStringLiteral("Process"));
    btnCancel = button("btnCancel", QStringLiteral("Cancel"));
    layout->addLayout(buttons);
    connect(btnDownload, &QPushButton::clicked, this, [this] { DownloadResults(); });
    connect(btnProcess, &QPushButton::clicked, this, [this] {
        ProcessResults();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

// The first showing activates the window too, so the list fills without a click on Download. The
// event still goes on to QDialog in either case.
bool TfrmOnlineResults::event(QEvent* event)
{
    // A message box of the download itself hands the activation back when it closes: that is no return
    // from another window, and fetching again would only show the same message again.
    if (event->type() == QEvent::WindowActivate && !FDownloading)
        DownloadResults();
    return QDialog::event(event);
}

void TfrmOnlineResults::keyPressEvent(QKeyEvent* event)
{
    // The mask ignores other modifiers such as the keypad flag. Ctrl+Alt+Shift+F5 reveals the save
    // option, which takes effect at the next successful download.
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if ((event->modifiers() & all) == all && event->key() == Qt::Key_F5) {
        chkSaveFiles->setVisible(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmOnlineResults::DownloadResults()
{
    FDownloading = true;
    InitOnlineResultsRequest(FSync);
    // Emptied before the request, so after a failed download there are no earlier results left for
    // ProcessResults to apply.
    FResults.clear();
    lvResults->clear();
    const int result = FSync.Synchronize();
    if (result != 0) {
        ShowSyncError(FSync);
    } else {
        if (chkSaveFiles->isChecked())
            SaveSyncDump(FSync, QStringLiteral("onlineresults"));
        ReadOnlineResults(FSync, FResults);
        TTournament* t = ::Tournament;
        for (const TOnlineResult& online : FResults) {
            TMatch* match = t ? t->Matches->ItemByID(online.MatchID) : nullptr;
            // Leaves out only the row: the result stays in FResults, which ProcessResults passes
            // on whole. Without a tournament every result is skipped here.
            if (!match || match->FWinner != wnNone)
                continue;
            auto* row = new QTreeWidgetItem(lvResults);
            row->setText(1, match->FPlayTime > 0 ? FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), match->FPlayTime)
                                                 : QString());
            row->setText(2, match->FDraw ? match->FDraw->FName : QString());
            row->setText(3, EntryCaption(match->Entry1()));
            row->setText(4, EntryCaption(match->Entry2()));
            row->setText(5, OnlineScoreText(online));
        }
    }
    // Distinguishes an empty outcome from a failure, which leaves the list blank after its error
    // message. The text goes in column 1 because column 0 has no caption.
    if (result == 0 && lvResults->topLevelItemCount() == 0)
        new QTreeWidgetItem(lvResults, {QString(), QStringLiteral("No results found online.")});
    // The activation that the closing message box hands back arrives after this returns.
    QMetaObject::invokeMethod(this, [this] { FDownloading = false; }, Qt::QueuedConnection);
}

void TfrmOnlineResults::ProcessResults()
{
    QStringList refused;
    // Refusals are collected during the whole run and shown together, after which the Process
    // button closes the dialog even if some were refused.
    ApplyOnlineResults(FResults, ReadSettingString(QStringLiteral("TimeZone"), QString()), &refused);
    if (!refused.isEmpty())
        ShowWarning(QStringLiteral("These results were not taken:\r\n\r\n") + refused.join(QStringLiteral("\r\n\r\n")));
}
