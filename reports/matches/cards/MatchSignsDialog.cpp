/*
 * Lets the user pick a day, a time window, a location and some layout options, and previews court
 * signs for the matches that fit. The constructor fills the lists from the open tournament and
 * restores earlier choices from the settings. OK runs Print, which checks the day and both times,
 * stores the choices, has SelectMatches build and sort the list, and hands it to a report shown
 * through Preview. A play time is a day number whose fraction is the time of day, so days are
 * compared by their whole part and times by the rest.
 */
#include "reports/matches/cards/MatchSignsDialog.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/matches/cards/MatchSigns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

namespace {

// Holds the whole day number on a line of lvDays.
constexpr int ValueRole = Qt::UserRole;

// Minutes of the day of a time text "hh:nn"; false for a text that is no time.
bool ParseTime(const QString& text, QTime& time)
{
    // The result goes straight into the caller's variable, so after a failure that holds an
    // invalid time and not its former value.
    time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    return time.isValid();
}

// Turns the fraction of a day number into a clock time: 45000.75 leaves 0.75, which is 64800000
// ms, so 18:00. Rounding matters because a binary fraction can fall just short of the minute, and
// cutting it off would turn 10:30 into 10:29:59.999, which a window starting at 10:30 would shut
// out. The remainder turns a fraction that rounds up to a full day into 00:00.
QTime TimeOfDay(double value)
{
    const double fraction = value - std::floor(value);
    return QTime(0, 0).addMSecs(int(std::lround(fraction * 86400000.0)) % 86400000);
}

} // namespace

TfrmMatchSigns::TfrmMatchSigns(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatchSigns"));
    setWindowTitle(QStringLiteral("Match Signs"));
    auto* grid = new QGridLayout(this);
    lvDays = new QTreeWidget(this);
    lvDays->setObjectName(QStringLiteral("lvDays"));
    lvDays->setRootIsDecorated(false);
    lvDays->setHeaderLabels({QStringLiteral("Day")});
    edtTime1 = new QLineEdit(this);
    edtTime1->setObjectName(QStringLiteral("edtTime1"));
    edtTime2 = new QLineEdit(this);
    edtTime2->setObjectName(QStringLiteral("edtTime2"));
    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    cbShow = new QComboBox(this);
    cbShow->setObjectName(QStringLiteral("cbShow"));
    cbOrder = new QComboBox(this);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    chkSkipUnknown = new QCheckBox(QStringLiteral("Skip if not all players are known"), this);
    chkSkipUnknown->setObjectName(QStringLiteral("chkSkipUnknown"));
    chkShowRound = new QCheckBox(QStringLiteral("Show round"), this);
    chkShowRound->setObjectName(QStringLiteral("chkShowRound"));
    chkShowMatchNr = new QCheckBox(QStringLiteral("Show matchnr"), this);
    chkShowMatchNr->setObjectName(QStringLiteral("chkShowMatchNr"));
    rbOnePerPage = new QRadioButton(QStringLiteral("1 per page"), this);
    rbOnePerPage->setObjectName(QStringLiteral("rbOnePerPage"));
    rbTwoPerPage = new QRadioButton(QStringLiteral("2 per page"), this);
    rbTwoPerPage->setObjectName(QStringLiteral("rbTwoPerPage"));
    auto* btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    grid->addWidget(lvDays, 0, 0, 8, 1);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("Time :"), this));
    times->addWidget(edtTime1);
    times->addWidget(new QLabel(QStringLiteral("to"), this));
    times->addWidget(edtTime2);
    grid->addLayout(times, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Location:"), this), 1, 1);
    grid->addWidget(cbLocation, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Show:"), this), 2, 1);
    grid->addWidget(cbShow, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Order:"), this), 3, 1);
    grid->addWidget(cbOrder, 3, 2);
    grid->addWidget(chkSkipUnknown, 4, 1, 1, 2);
    grid->addWidget(chkShowRound, 5, 1, 1, 2);
    grid->addWidget(chkShowMatchNr, 6, 1, 1, 2);
    auto* pages = new QHBoxLayout;
    pages->addWidget(rbOnePerPage);
    pages->addWidget(rbTwoPerPage);
    grid->addLayout(pages, 7, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 8, 0, 1, 3);
    // A refused Print leaves the dialog open, so the user can correct the day or the time.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Print())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The report is a local variable of Print, so whatever is put here instead must be done with
    // it on return.
    Preview = [](TqrMatchSigns& report) { TQRCustomPreviewInterface::ShowModal(report); };

    // The days, the first one from today on chosen.
    const double today = std::floor(Now());
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays) {
            auto* item = new QTreeWidgetItem(lvDays);
            item->setText(0, DayNameText(day->FDate) + QLatin1Char(' ') + DateToDisplayText(day->FDate));
            // Stored as a whole number because SelectMatches compares it for equality with the
            // floor of a play time.
            item->setData(0, ValueRole, std::floor(day->FDate));
            // Testing for a current item lets the first fitting day win; when all days are past,
            // none is chosen here.
            if (!lvDays->currentItem() && std::floor(day->FDate) >= today) {
                lvDays->setCurrentItem(item);
                lvDays->scrollToItem(item);
            }
        }
    const QTime time1 = ReadSettingFloat(QStringLiteral("MatchCardsTime1"), 0) == 0
                            ? QTime(0, 0)
                            : TimeOfDay(ReadSettingFloat(QStringLiteral("MatchCardsTime1"), 0));
    // With nothing stored the window ends at 1439/1440 of a day, which is 23:59.
    const double stored2 = ReadSettingFloat(QStringLiteral("MatchCardsTime2"), (23 * 60 + 59) / 1440.0);
    edtTime1->setText(time1.toString(QStringLiteral("HH:mm")));
    edtTime2->setText(TimeOfDay(stored2).toString(QStringLiteral("HH:mm")));

    QList<std::pair<QString, TLocation*>> locations;
    if (::Tournament)
        for (TLocation* location : *::Tournament->Locations)
            locations << std::make_pair(location->FName, location);
    // The null pointer stands for all locations: SelectMatches then skips its location test.
    locations << std::make_pair(QStringLiteral("<All>"), nullptr);
    std::sort(locations.begin(), locations.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [name, location] : locations)
        cbLocation->addItem(name, QVariant::fromValue<void*>(location));
    // Looked up by text, because the sort decides where this entry ends up.
    cbLocation->setCurrentIndex(cbLocation->findText(QStringLiteral("<All>")));

    const bool county = ::Tournament && ::Tournament->FOrganization == 17;
    cbShow->addItem(QStringLiteral("<None>"), 0);
    cbShow->addItem(QStringLiteral("Country"), 1);
    cbShow->addItem(county ? QStringLiteral("County") : QStringLiteral("State"), county ? 2 : 3);
    cbShow->addItem(QStringLiteral("Club"), 4);
    // Looked up by value, not position, as the third entry carries 2 or 3. A stored 3 where County
    // is offered finds nothing and gives -1, which leaves the box empty, and StoreSettings then
    // keeps the stored value.
    cbShow->setCurrentIndex(cbShow->findData(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0)));
    cbOrder->addItems({QStringLiteral("Time"), CourtTerms[0]});
    // Not kept in the settings, so each new dialog starts with it ticked.
    chkSkipUnknown->setChecked(true);
    chkShowRound->setChecked(ReadSettingBool(QStringLiteral("MatchSignRound"), false));
    chkShowMatchNr->setChecked(ReadSettingBool(QStringLiteral("MatchSignMatchNr"), false));
    (ReadSettingInteger(QStringLiteral("NrMatchSigns"), 1) == 2 ? rbTwoPerPage : rbOnePerPage)->setChecked(true);
}

// Collects the day's matches, strikes those that fail a test, then sorts the rest. The day must be
// a whole number, or no match equals it. The list is emptied first, so without a tournament it
// comes back empty.
void TfrmMatchSigns::SelectMatches(double day, const QTime& from, const QTime& to, const TLocation* location,
                                   bool skipUnknown, bool byCourt, TMatchList& matches)
{
    matches.Clear();
    if (!::Tournament)
        return;
    for (TMatch* m : *::Tournament->Matches)
        if (m->IsMatch() && m->FPlayTime != 0 && std::floor(m->FPlayTime) == day)
            matches.Add(m);
    // Runs backwards so that a deletion does not shift the matches still to be tested.
    for (int i = matches.Count() - 1; i >= 0; --i) {
        const TMatch* m = matches.Get(i);
        const QTime at = TimeOfDay(m->FPlayTime);
        const bool unknown = !m->FSource1 || !m->FSource1->FEntry || !m->FSource2 || !m->FSource2->FEntry;
        // Both ends of the window count: 10:00 to 12:00 keeps a match at 10:00 and one at 12:00. A
        // window that ends before it starts keeps nothing.
        if (m->FWinner != wnNone || (skipUnknown && unknown) || at < from || at > to ||
            (location && m->CalcLocation() != location))
            matches.Delete(i);
    }
    if (byCourt)
        matches.SortCourt();
    else
        matches.SortTimeMatchOrder();
}

void TfrmMatchSigns::StoreSettings()
{
    QTime time;
    // A text that is no time leaves the stored one alone. 09:00 is written as 32400000 / 86400000
    // = 0.375, the form the constructor reads back.
    if (ParseTime(edtTime1->text(), time))
        WriteSettingFloat(QStringLiteral("MatchCardsTime1"), time.msecsSinceStartOfDay() / 86400000.0);
    if (ParseTime(edtTime2->text(), time))
        WriteSettingFloat(QStringLiteral("MatchCardsTime2"), time.msecsSinceStartOfDay() / 86400000.0);
    WriteSettingBool(QStringLiteral("MatchSignRound"), chkShowRound->isChecked());
    WriteSettingBool(QStringLiteral("MatchSignMatchNr"), chkShowMatchNr->isChecked());
    if (cbShow->currentIndex() >= 0) {
        WriteSettingInteger(QStringLiteral("ScoreSheetShow"), cbShow->currentData().toInt());
        if (::Tournament)
            ::Tournament->FScoreSheetInfo = ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0);
    }
    WriteSettingInteger(QStringLiteral("NrMatchSigns"), rbTwoPerPage->isChecked() ? 2 : 1);
}

// The day and both times are checked before anything is stored, so a refused OK changes no
// setting. A selection without matches is not refused: the report is previewed with an empty list
// and the dialog closes.
bool TfrmMatchSigns::Print()
{
    const QTreeWidgetItem* day = lvDays->currentItem();
    if (!day)
        return false;
    QTime from;
    QTime to;
    for (auto [edit, time] : {std::make_pair(edtTime1, &from), std::make_pair(edtTime2, &to)})
        if (!ParseTime(edit->text(), *time)) {
            MessageDlg(QStringLiteral("Not a valid time"), TMsgDlgType::mtError, mbOK);
            edit->setFocus();
            return false;
        }
    StoreSettings();
    // Declared before the report, which only points to the list, so that the list is destroyed
    // after it.
    TMatchList matches;
    SelectMatches(day->data(0, ValueRole).toDouble(), from, to,
                  static_cast<const TLocation*>(cbLocation->currentData().value<void*>()), chkSkipUnknown->isChecked(),
                  cbOrder->currentIndex() == 1, matches);
    TqrMatchSigns report;
    SetupReportPrinter(report);
    report.Init(&matches);
    report.ShowRound = chkShowRound->isChecked();
    report.ShowMatchNr = chkShowMatchNr->isChecked();
    if (rbTwoPerPage->isChecked())
        report.SetSignsPerPage(2);
    Preview(report);
    StoreSettings();
    return true;
}
