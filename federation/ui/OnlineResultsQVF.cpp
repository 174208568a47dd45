/*
 * Fetches match changes for one or two tournament keys from the federation's service, shows them
 * and applies them to the open tournament on request. A press on Download goes from
 * btnDownloadClick through DownloadResults to DownloadFromQVF, which hands each reply to FChanges;
 * FillLists then turns FChanges into rows. The rows hold plain pointers into FChanges, so they
 * must go before it is cleared. Button1Click applies the changes and, after a complete download
 * with nothing refused, stores the time that download began as the next checkpoint. While
 * FDownloading is set, neither closing nor processing gets through.
 */
#include "federation/ui/OnlineResultsQVF.h"

#include "database/DatamodSettings.h"
#include "federation/FederationService.h"
#include "federation/ui/ImportQVFExcel.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/core/UtcTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 14310;
// FillLists writes and RowChange reads a row's change under this role on colPicture; role and
// column must stay the same in both.
constexpr int kChangeRole = Qt::UserRole + 1;

const QString kCourtsMoved = QStringLiteral(
    "Some matches have been moved to different courts since your last upload. Please update the order of play in "
    "ZJ accordingly before resubmitting.");
const QString kNoResults = QStringLiteral("No results found online.");
const QString kNoKey = QStringLiteral(
    "No valid tournamentkey has been found for your tournament in the tournament properties.\r\nNo match updates "
    "can be downloaded.");

// Columns after the picture: time, event, the two sides, then two of the change's own.
enum TColumn { colPicture, colTime, colEvent, colTeam1, colTeam2, colValue1, colValue2 };

// The first five columns are the same for both lists; the caller names the last two. The parent
// owns the list, but placing it in a layout is left to the caller.
QTreeWidget* NewList(QWidget* parent, const char* name, const QString& value1, const QString& value2)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels({QString(), QStringLiteral("Time"), QStringLiteral("Event"), QStringLiteral("Team 1"),
                           QStringLiteral("Team 2"), value1, value2});
    list->headerItem()->setTextAlignment(colTeam1, Qt::AlignRight | Qt::AlignVCenter);
    // One width per TColumn, in the same order. They add up to 860, just under the 880 the
    // constructor asks for.
    const int widths[] = {20, 100, 100, 200, 200, 120, 120};
    for (int column = 0; column < int(std::size(widths)); ++column)
        list->setColumnWidth(column, widths[column]);
    return list;
}

// A side without an entry gives an empty cell.
QString EntryText(const TEntry* entry)
{
    return entry ? entry->Caption(false) : QString();
}

// font() returns a copy, so the changed font has to be set again to take effect.
void SetBold(QTreeWidgetItem* row, int column, bool bold)
{
    QFont font = row->font(column);
    font.setBold(bold);
    row->setFont(column, font);
}

} // namespace

// The image list is kept as a pointer and must outlive the window; null is allowed and gives rows
// without a picture. The lists stay empty here and are first filled by showEvent.
TfrmOnlineResultsQVF::TfrmOnlineResultsQVF(QWidget* parent, const TImageList* images) : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmOnlineResultsQVF"));
    setWindowTitle(QStringLiteral("Online Results"));
    setProperty("HelpContext", kHelpContext);

    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsDownload"));
    pcMain->addTab(page, QStringLiteral("Download"));
    auto* pageLayout = new QVBoxLayout(page);

    // The opener may know the log-on; the main window's command does not know the password.
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("User name:"), page), 0, 0);
    edtUsername = new QLineEdit(page);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    top->addWidget(edtUsername, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Password:"), page), 0, 2);
    edtPassword = new QLineEdit(page);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    top->addWidget(edtPassword, 0, 3);
    btnDownload = new QPushButton(QStringLiteral("Download"), page);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    // A button in a dialog otherwise becomes the default while it has the focus; with this off
    // here and on Button2, Enter stays with Button1.
    btnDownload->setAutoDefault(false);
    top->addWidget(btnDownload, 1, 0);
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    top->addWidget(ProgressBar1, 1, 1, 1, 3);
    lblUTCTime = new QLabel(QStringLiteral("UTC Time:"), page);
    lblUTCTime->setObjectName(QStringLiteral("lblUTCTime"));
    lblUTCTime->hide();
    top->addWidget(lblUTCTime, 2, 0);
    dtpUTCTime = new QDateTimeEdit(page);
    dtpUTCTime->setObjectName(QStringLiteral("dtpUTCTime"));
    dtpUTCTime->setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    // This is day zero of the TDateTime count, so a checkpoint of 0 still lies within the range of
    // the field.
    dtpUTCTime->setMinimumDate(QDate(1899, 12, 30));
    // Hidden until Ctrl+D, yet its value is the checkpoint sent with the request even while it
    // can't be seen.
    dtpUTCTime->hide();
    top->addWidget(dtpUTCTime, 2, 1);
    pageLayout->addLayout(top);

    lvResults = NewList(page, "lvResults", QStringLiteral("Score"), QStringLiteral("Scoring Format"));
    pageLayout->addWidget(lvResults, 1);
    lvSchedule = NewList(page, "lvSchedule", QStringLiteral("Court"), QStringLiteral("Umpire"));
    pageLayout->addWidget(lvSchedule, 1);
    pnlCourts = new QLabel(kCourtsMoved, page);
    pnlCourts->setObjectName(QStringLiteral("pnlCourts"));
    pnlCourts->setWordWrap(true);
    pnlCourts->setFrameShape(QFrame::StyledPanel);
    pnlCourts->hide();
    pageLayout->addWidget(pnlCourts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("Process"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    connect(btnDownload, &QPushButton::clicked, this, &TfrmOnlineResultsQVF::btnDownloadClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmOnlineResultsQVF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmOnlineResultsQVF::Button2Click);

    edtUsername->setText(FederationUserName());
    // The setting is read once, here. A second download in the same window starts from the same
    // checkpoint, unless the field is edited. Without a tournament it starts from 0.
    dtpUTCTime->setDateTime(DateTimeToQDateTime(::Tournament ? ReadSettingFloat(kQVFChangeDeltaDownload, 0) : 0));
    resize(880, 560);
    if (const QScreen* screen = this->screen())
        if (screen->availableGeometry().width() < width())
            resize(screen->availableGeometry().width(), height());
}

TfrmOnlineResultsQVF::~TfrmOnlineResultsQVF() = default;

// Null for no row and also for the "no results" row, which carries no change. The pointer is good
// only until FChanges is cleared.
TQVFMatchChange* TfrmOnlineResultsQVF::RowChange(const QTreeWidgetItem* row)
{
    return row ? static_cast<TQVFMatchChange*>(row->data(colPicture, kChangeRole).value<void*>()) : nullptr;
}

// The opener sets UserName and Password after construction, so they can't be taken over earlier.
// An empty one leaves its field as it was.
void TfrmOnlineResultsQVF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!UserName.isEmpty())
        edtUsername->setText(UserName);
    if (!Password.isEmpty())
        edtPassword->setText(Password);
    FillLists();
}

void TfrmOnlineResultsQVF::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must match exactly: Ctrl+Shift+D goes on to the dialog.
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        lblUTCTime->show();
        dtpUTCTime->show();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape, the close box and Button2 all end up here, so one test covers them.
void TfrmOnlineResultsQVF::reject()
{
    // The window waits for the federation while a download runs; it closes once the reply is in.
    if (FDownloading)
        return;
    QDialog::reject();
}

// A call with true must be followed by one with false on every path, or the window can't be closed
// any more.
void TfrmOnlineResultsQVF::SetDownloading(bool downloading)
{
    FDownloading = downloading;
    btnDownload->setEnabled(!downloading);
    Button1->setEnabled(!downloading);
    Button2->setEnabled(!downloading);
    if (downloading)
        ProgressBar1->setRange(0, 0);
    else {
        // The range 0 to 0 shows Qt's busy indicator, as the length of the wait is unknown; a real
        // range stops it.
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
    }
}

void TfrmOnlineResultsQVF::btnDownloadClick()
{
    if (MensTournamentKey.trimmed().isEmpty() && WomensTournamentKey.trimmed().isEmpty()) {
        MessageDlg(kNoKey, TMsgDlgType::mtError, mbOK);
        return;
    }
    // DownloadFromQVF reads these members, not the fields, so they must be set before the download
    // starts.
    UserName = edtUsername->text();
    Password = edtPassword->text();
    DownloadResults();
    FillLists();
}

void TfrmOnlineResultsQVF::DownloadResults()
{
    if (FDownloading)
        return;
    SetDownloading(true);
    // Taken before the first request: with a start at 10:00:00 and a reply at 10:00:20, a change
    // made at 10:00:10 still lies after the stored checkpoint and comes with the next download.
    LastUpdated = NowUTC();
    // The rows point at the changes that are about to go.
    lvResults->clear();
    lvSchedule->clear();
    FChanges.Clear();
    const QString mens = MensTournamentKey.trimmed();
    const QString womens = WomensTournamentKey.trimmed();
    // Keys that differ only in case count as one: "ab12" and "AB12" make a single request.
    QStringList keys;
    if (!mens.isEmpty())
        keys << mens;
    // Where both tournaments share one key its changes would otherwise be listed and applied twice.
    if (!womens.isEmpty() && womens.compare(mens, Qt::CaseInsensitive) != 0)
        keys << womens;
    // The call stands before "&& whole" so that the second key is still asked for when the first
    // has failed; the result stays false all the same.
    bool whole = true;
    for (const QString& key : keys)
        whole = DownloadFromQVF(key) && whole;
    // With no keys the loop leaves whole true, hence the separate test.
    FDownloadComplete = !keys.isEmpty() && whole;
    NumUpdates = FChanges.NumUpdates();
    SetDownloading(false);
}

// True means nothing failed, which includes an empty key. A cancelled call returns false silently,
// other failures are shown first.
bool TfrmOnlineResultsQVF::DownloadFromQVF(const QString& key)
{
    if (key.isEmpty())
        return true;
    LastDownload = QDateTimeToDateTime(dtpUTCTime->dateTime());
    const QDateTime local = DateTimeToQDateTime(LastDownload);
    // The digits are relabelled as UTC, not converted: 14:30 in the field is sent as 14:30 UTC in
    // any time zone. That fits the stored value, which comes from NowUTC; a conversion would shift
    // it by the local offset.
    const TXSDateTime checkPoint = TXSDateTime::FromDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
    std::unique_ptr<TContract> reply;
    try {
        const auto client =
            GetTournamentManagementServiceContract(false, QString(), std::make_shared<TOrvaneHTTPRIO>());
        const auto credentials = MakeClientCredentials(UserName, Password);
        // The client sends and waits on its own worker while this window keeps its events flowing.
        reply = client->GetTournamentChangeDelta(credentials.get(), key, checkPoint);
        // Reached only when the call did not throw, so a failed log-on doesn't replace the
        // remembered name.
        FederationUserName() = UserName;
    } catch (const EServiceCallCancelled&) {
        return false;
    } catch (...) {
        ReportFailure(std::current_exception());
        return false;
    }
    if (::Tournament)
        FChanges.AddReply(std::move(reply), *::Tournament);
    return true;
}

void TfrmOnlineResultsQVF::ReportFailure(std::exception_ptr failure)
{
    ShowServiceFailure(failure, QStringLiteral("The download failed."));
}

// Rebuilds both lists from FChanges, so it can be called at any time, also with nothing
// downloaded.
void TfrmOnlineResultsQVF::FillLists()
{
    pnlCourts->setVisible(FChanges.MovedCourts() > 0);
    const QIcon picture = FImages && SportMatchImage >= 0 && SportMatchImage < FImages->Count()
                              ? QIcon(FImages->Picture(SportMatchImage))
                              : QIcon();
    // Bold marks the value that the change updates; the other is shown for information. The change
    // must have a match, as it is used without a test.
    const auto addRow = [&](QTreeWidget* list, TQVFMatchChange& change, const QString& value1, bool bold1,
                            const QString& value2, bool bold2) {
        const TMatch* match = change.Match();
        auto* row = new QTreeWidgetItem(list, {QString(), match->PlayTimeAsString(), match->ShortEventName(),
                                               EntryText(match->Entry1()), EntryText(match->Entry2()), value1, value2});
        row->setIcon(colPicture, picture);
        row->setData(colPicture, kChangeRole, QVariant::fromValue(static_cast<void*>(&change)));
        row->setTextAlignment(colTeam1, Qt::AlignRight | Qt::AlignVCenter);
        SetBold(row, colValue1, bold1);
        SetBold(row, colValue2, bold2);
    };

    lvResults->clear();
    for (const auto& change : FChanges.Results())
        addRow(lvResults, *change, ScoreText(*change->QVFMatch()), change->ScoreUpdated,
               ScoringFormatText(*change->QVFMatch()), change->ScoringFormatUpdated);
    if (lvResults->topLevelItemCount() == 0) {
        new QTreeWidgetItem(lvResults, {QString(), kNoResults});
        // The time column is narrow; the sentence would otherwise be cut.
        lvResults->resizeColumnToContents(1);
    }

    lvSchedule->clear();
    for (const auto& change : FChanges.Schedules()) {
        const TCourt* court = change->QVFCourt();
        addRow(lvSchedule, *change, court ? court->FName : QString(), change->CourtUpdated, change->UmpireText(),
               change->UmpireUpdated);
    }
}

// True only when nothing was refused; Button1Click uses this to decide about the checkpoint.
bool TfrmOnlineResultsQVF::ApplyChanges()
{
    const QStringList refused = FChanges.ApplyChanges();
    if (refused.isEmpty())
        return true;
    ShowWarning(QStringLiteral("These results were not taken; they come again with the next download:\r\n\r\n") +
                refused.join(QStringLiteral("\r\n\r\n")));
    return false;
}

void TfrmOnlineResultsQVF::Button1Click()
{
    if (FDownloading)
        return;
    // Changes from an incomplete download are applied too; only the checkpoint then stays where it
    // was.
    const bool allTaken = ApplyChanges();
    // Only a download that asked for every key and got all of them, and whose results all went in, may move
    // the checkpoint past its start; otherwise the same changes come again next time, which is harmless, while
    // skipped or refused ones would be lost.
    if (FDownloadComplete && allTaken)
        WriteSettingFloat(kQVFChangeDeltaDownload, LastUpdated);
    accept();
}

void TfrmOnlineResultsQVF::Button2Click()
{
    reject();
}
