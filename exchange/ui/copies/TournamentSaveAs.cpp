/*
 * Makes a new tournament file out of the open tournament, opens it and strips it of what the user
 * ticked. ChooseTarget guards the file name and enables Finish; SaveAsNewTournament then creates
 * the file, switches to it through OnOpenFile or the local fallback, and empties it. The order
 * matters: the emptying step is given no file name, so the new file must be the open one by then.
 * Until the switch the original stays open, and a failed switch leads back to it.
 */
#include "exchange/ui/copies/TournamentSaveAs.h"

#include "database/Datamod.h"
#include "exchange/copies/NewTournament.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int SaveAsHelpContext = 10400;

// The fallback for a missing OnOpenFile, used for the new file and for going back to the original.
// The data module is closed and the model cleared before the name changes, so nothing of the old
// tournament mixes with the new. An exception counts as not opened, which lets the caller return
// to the original.
bool OpenNewTournamentInModel(const QString& fileName)
{
    try {
        DM->Close();
        ::Tournament->Clear();
        DM->SetTournamentFileName(fileName);
        DM->Open();
        return DM->OpenTournament(1) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

QCheckBox* AddSaveAsCheck(QWidget* page, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    page->layout()->addWidget(box);
    return box;
}
} // namespace

TfrmTournamentSaveAs::TfrmTournamentSaveAs(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Save As New Tournament"), SaveAsHelpContext,
                  QStringLiteral("wizard\\importwizard.bmp"))
{
    setObjectName(QStringLiteral("frmTournamentSaveAs"));
    QWidget* page = AddPage(QStringLiteral("File"));
    page->layout()->addWidget(new QLabel(QStringLiteral("New Tournament File:"), page));
    Edit1 = AddFileRow(page, QStringLiteral("Edit1"), Button3, QStringLiteral("Button3"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("New start date:"), page));
    dtStartDate = new QDateEdit(page);
    dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
    dtStartDate->setCalendarPopup(true);
    dateRow->addWidget(dtStartDate);
    dateRow->addStretch();
    static_cast<QVBoxLayout*>(page->layout())->addLayout(dateRow);
    chkDeletePlayers = AddSaveAsCheck(page, "chkDeletePlayers", QStringLiteral("Delete all players"));
    chkDeleteOfficials = AddSaveAsCheck(page, "chkDeleteOfficials", QStringLiteral("Delete all officials"));
    chkClearCourt = AddSaveAsCheck(page, "chkClearCourt", QStringLiteral("Delete scheduled court"));
    static_cast<QVBoxLayout*>(page->layout())->addStretch();

    const bool hasDays = ::Tournament && ::Tournament->TournamentDays->Count() > 0;
    // Starts at the open tournament's first listed day, or at today when there is no tournament or
    // it has no days.
    dtStartDate->setDate(DateTimeToQDate(hasDays ? ::Tournament->TournamentDays->GetItem(0)->FDate : Date()));

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    SetPage(0, QStringLiteral("File"), QStringLiteral("Select the new tournament file name, and the start date"));
    btnBack->setEnabled(false);
    btnNext->setText(QStringLiteral("Finish"));
    // Finish stays disabled until ChooseTarget has accepted a name.
    btnNext->setEnabled(false);
}

void TfrmTournamentSaveAs::Button3Click()
{
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("Save As"), Edit1->text(),
                                                   QStringLiteral("Tournament files (*.zj)"), QStringLiteral(".ZJ"));
    if (!file.isEmpty())
        ChooseTarget(file);
}

bool TfrmTournamentSaveAs::ChooseTarget(const QString& fileName)
{
    const QFileInfo chosen(fileName);
    const QFileInfo open(DM ? DM->TournamentFileName() : QString());
    // Canonical paths resolve links and relative parts, so the open file is recognised under
    // another spelling. That path is empty for a file that does not exist, hence the exists test:
    // without it a new name would equal an empty open name, and be refused.
    if (chosen.exists() && chosen.canonicalFilePath() == open.canonicalFilePath()) {
        MessageDlg(QStringLiteral("You cannot overwrite this file."), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (chosen.exists() &&
        MessageDlg(QStringLiteral("If you overwrite the file %1, all existing data in that tournament will be lost.\r\n"
                                  "Do you want to continue?")
                       .arg(fileName),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return false;
    Edit1->setText(fileName);
    ValidFile = true;
    btnNext->setEnabled(true);
    return true;
}

void TfrmTournamentSaveAs::btnNextClick()
{
    if (!ValidFile)
        return;
    SaveAsNewTournament();
    accept();
}

bool TfrmTournamentSaveAs::SaveAsNewTournament()
{
    // Kept as a copy, because opening the target changes the data module's file name and the way
    // back needs the old one.
    const QString original = DM->TournamentFileName();
    const QString target = Edit1->text();
    const int shift = NewTournamentDayShift(QDateToDateTime(dtStartDate->date()));
    try {
        // Done before anything is closed, so a failure here only needs its message: the original
        // is still open.
        MakeNewTournamentFile(target, shift, NewTournamentUniCode());
    } catch (const Exception& e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }
    const auto open = OnOpenFile ? OnOpenFile : std::function<bool(const QString&)>(OpenNewTournamentInModel);
    if (!open(target)) {
        // Opening the target closes the original first, so the original has to be opened again.
        open(original);
        MessageDlg(QStringLiteral("The new tournament file %1 could not be opened. The tournament %2 stays open.")
                       .arg(target, original),
                   TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Keeps the user from clicking in the wizard while the new tournament is being changed.
    setEnabled(false);
    SetScreenCursor(Qt::WaitCursor);
    RenewTournamentInformations();
    const bool emptied =
        EmptyNewTournament(chkDeletePlayers->isChecked(), chkDeleteOfficials->isChecked(), chkClearCourt->isChecked());
    SetScreenCursor(Qt::ArrowCursor);
    setEnabled(true);
    return emptied;
}
