/*
 * A two-page wizard that fetches an acceptance list for a chosen tournament number and enters its
 * records into the tournament. The constructor fills the list of numbers; Next on the first page
 * switches to the progress page, runs the whole download in the same call and then closes the
 * form. Events are processed between records so that the progress bar can move, which means clicks
 * can arrive while the work is still running. DeletedInternetPlayers has to be set before the
 * download starts, as it is handed on to the entry taker there.
 */
#include "online/ui/DownloadAcceptance.h"

#include "model/OrvaneTournament.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int AcceptanceHelp = 10600;
// The tournament information records the federation publishes acceptance lists for.
constexpr int DownloadedInformation = 5;

const char* const IntroText =
    "Er zijn alleen acceptatie lijsten beschikbaar voor bepaalde KNLTB toernooien zoals JRT en NRT toernooien.\r\n\r\n"
    "Voor overige toernooien loopt de inschrijving niet via de KNLTB en kunt u geen acceptatielijsten downloaden.";
} // namespace

TfrmDownloadAcceptance::TfrmDownloadAcceptance(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("KNLTB Acceptatie Wizard"), AcceptanceHelp,
                  QStringLiteral("wizard\\knltb_wizard.bmp"))
{
    setObjectName(QStringLiteral("frmDownloadAcceptance"));
    // The help button has no topic of its own here.
    disconnect(btnHelp, &QPushButton::clicked, this, nullptr);

    QWidget* tournament = AddPage(QStringLiteral("tsTournament"));
    AddText(tournament, QString::fromLatin1(IntroText));
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Toernooinummer:"), tournament);
    caption->setMinimumWidth(CaptionWidth);
    row->addWidget(caption);
    cbTournament = new QComboBox(tournament);
    cbTournament->setObjectName(QStringLiteral("cbTournament"));
    row->addWidget(cbTournament, 1);
    static_cast<QVBoxLayout*>(tournament->layout())->addLayout(row);
    cbSaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), tournament);
    cbSaveFiles->setObjectName(QStringLiteral("cbSaveFiles"));
    cbSaveFiles->setVisible(false);
    tournament->layout()->addWidget(cbSaveFiles);
    static_cast<QVBoxLayout*>(tournament->layout())->addStretch();

    QWidget* progress = AddPage(QStringLiteral("tsProgress"));
    AddText(progress, QStringLiteral("Progress:"));
    pbProgress = new TProgressBar(progress);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    progress->layout()->addWidget(pbProgress);
    static_cast<QVBoxLayout*>(progress->layout())->addStretch();

    // Only records of type 5 in category 2 or 3 are offered. Each item carries the address of its
    // record as a number, not a copy, so the records must outlive the form.
    if (::Tournament)
        for (TTournamentInformation* info : *::Tournament->TournamentInformations)
            if (info->FTournamentInformationType == DownloadedInformation &&
                (info->FCategory == 2 || info->FCategory == 3))
                cbTournament->addItem(info->FTournamentID, QVariant::fromValue(reinterpret_cast<quintptr>(info)));
    if (cbTournament->count() > 0)
        cbTournament->setCurrentIndex(0);

    // The SaveFiles box starts hidden and unticked; this key combination is what brings it into
    // view.
    auto* showSaveFiles = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F5), this);
    connect(showSaveFiles, &QShortcut::activated, this, [this] { cbSaveFiles->setVisible(true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { NextClicked(); });
    connect(btnBack, &QPushButton::clicked, this, [this] {
        if (ActivePage() == 1)
            ShowPage(0);
    });
    ShowPage(0);
}

void TfrmDownloadAcceptance::ShowPage(int page)
{
    if (page == 0) {
        SetPage(0, QStringLiteral("Tournament"), QStringLiteral("Please select your tournament."));
    } else {
        SetPage(1, QStringLiteral("Downloading"), QStringLiteral("Your acceptance list is being downloaded."));
        btnNext->setText(QStringLiteral("Finish"));
    }
    btnBack->setEnabled(page != 0);
}

void TfrmDownloadAcceptance::NextClicked()
{
    if (ActivePage() == 1) {
        accept();
        return;
    }
    // With no number to choose from the index is -1, and Next leaves the form as it is.
    if (cbTournament->currentIndex() < 0)
        return;
    // Disabled before the work starts: a click handled during the download would find page 1
    // active and close the form halfway through.
    btnNext->setEnabled(false);
    ShowPage(1);
    DownloadAcceptanceList();
    accept();
}

void TfrmDownloadAcceptance::DownloadAcceptanceList()
{
    // Turns the stored number back into the record's address; an item without data gives null and
    // ends the download here.
    const auto* info = reinterpret_cast<const TTournamentInformation*>(cbTournament->currentData().value<quintptr>());
    if (!info)
        return;
    TScreenWaitCursor wait;
    TXZJSync sync(QString::fromLatin1(OnlineEntriesAction));
    sync.ApplySyncLogging();
    // Any result but 0 is a failure: the error is shown, no entry is taken in and the pickup time
    // stays as it was. NextClicked closes the form all the same.
    if (RequestOnlineEntries(sync, info->FWebCode) != 0) {
        ShowSyncError(sync);
        return;
    }
    // Saved before the loop below sets its marks on the records.
    if (cbSaveFiles->isChecked())
        SaveSyncDump(sync, QStringLiteral("acceptance"));
    const QList<TXMLNode*> records = OnlineEntryRecords(sync);
    pbProgress->SetMin(0);
    pbProgress->SetMax(int(records.size()));
    TOnlineEntryTaker taker(sync);
    taker.DeletedInternetPlayers = DeletedInternetPlayers;
    for (int i = 0; i < records.size(); ++i) {
        // The mark has to be on the record before the taker is given it.
        SetRecordMark(records[i], QStringLiteral("IsNew"), true);
        taker.AcceptanceEntryToTournament(records[i]);
        // The position counts finished records: with 4 records the bar goes from 1 to 4 and ends
        // full.
        pbProgress->SetPosition(i + 1);
        ProcessMessages();
    }
    // Runs once, after the last record. An empty list skips the loop but still gets here, so it
    // too stamps the pickup time and reports success.
    taker.FinishTakeIn();
    StampLastEntryPickup(Now());
    ShowInformation(QStringLiteral("De acceptatielijst is verwerkt."));
}
