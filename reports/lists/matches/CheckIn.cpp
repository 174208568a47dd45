/*
 * Builds the sheet on which a day's players sign in, and the dialog that asks for it. The OK
 * handler passes the chosen day and location to SignInMatches, CollectSignInPlayers reduces the
 * resulting matches to distinct players sorted by name, and the report prints a row for each. The
 * report holds only a pointer to that player list, so the list has to live until the preview
 * returns. The dialog takes its days, locations and matches from the global Tournament.
 */
#include "reports/lists/matches/CheckIn.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/status/OffenceReports.h"
#include "reports/framework/DayChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <unordered_set>

// Players are told apart by pointer: someone with three unfinished matches enters the set once and
// gets one row. A missing entry or partner is null and is passed over.
void CollectSignInPlayers(const TMatchList& matches, TPlayerList& players)
{
    players.Clear();
    std::unordered_set<const TPlayer*> listed;
    const auto add = [&](TPlayer* player) {
        if (player && listed.insert(player).second)
            players.Add(player);
    };
    for (const TMatch* match : matches) {
        // A decided match asks for no signature, but its players still get a row if another match
        // in the list has no winner yet.
        if (match->FWinner != wnNone)
            continue;
        for (const TEntry* entry : {match->Entry1(), match->Entry2()})
            if (entry) {
                add(entry->FPlayer1);
                add(entry->FPlayer2);
            }
    }
    players.SortName();
}

void SignInMatches(const TTournament& tournament, const TTournamentDay& day, const TLocation* location,
                   TMatchList& matches)
{
    tournament.GetMatchesPerDay(&day, &matches);
    if (!location)
        return;
    // Runs from the back, so a deletion shifts only entries already checked. A match whose
    // CalcLocation gives null goes too, because a location was asked for.
    for (int i = matches.Count() - 1; i >= 0; --i)
        if (matches.Get(i)->CalcLocation() != location)
            matches.Delete(i);
}

// --- report

namespace {

// Draws the upright edges only; the bands draw the horizontal lines, so the boxes of successive
// rows join into one column. The sizes are tenths of a millimetre: 63.5 fills the band height of
// 6.35 mm, and 402 + 362 ends the box at 76.4 mm, just before the Time heading at 77.5.
void SignatureBox(TQRBand* band, const QString& name)
{
    auto* box = band->Add<TQRCustomLabel>();
    box->Name = name;
    box->Left = 402;
    box->Top = 0;
    box->Width = 362;
    box->Height = 63.5;
    box->AutoSize = false;
    box->Frame.DrawLeft = box->Frame.DrawRight = true;
}

// Left and top are in millimetres, but the height set afterwards is in tenths, so 50 means 5 mm.
TQRCustomLabel* BoldText(TQRBand* band, const char* name, double left, double top, const QString& caption, int size)
{
    TQRCustomLabel* label = AddMMCell(band, QLatin1String(name), left, top, 34, caption, Qt::AlignLeft, true);
    label->Font.setPointSize(size);
    label->Height = 50;
    return label;
}

} // namespace

TqrCheckIn::TqrCheckIn() : TListReportBase(QStringLiteral("Sign In"), QPageLayout::Portrait)
{
    Font = QFont(QStringLiteral("Tahoma"), 8);
    Page.Columns = 2;
    Page.ColumnSpace = 2;
    PageHeaderBand1->Frame.DrawBottom = true;
    TQRBand* notice = PageHeaderBand1->ChildBand();
    notice->Name = QStringLiteral("ChildBand1");
    notice->Height = 9;
    TQRCustomLabel* personally = BoldText(notice, "lblPersonally", 42.6, 1.6,
                                          QStringLiteral("All players must sign in PERSONALLY on arrival"), 12);
    // The 34 mm from BoldText would be too narrow for this sentence; 1400 is 140 mm.
    personally->Width = 1400;
    ColumnHeaderBand1->Height = 6.35;
    ColumnHeaderBand1->Frame.DrawTop = ColumnHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Frame.DrawLeft = ColumnHeaderBand1->Frame.DrawRight = true;
    BoldText(ColumnHeaderBand1, "lblNameHeading", 1.3, 1.1, QStringLiteral("Name"), 10);
    SignatureBox(ColumnHeaderBand1, QStringLiteral("shpHeadingBox"));
    BoldText(ColumnHeaderBand1, "lblSignHeading", 42.6, 1.1, QStringLiteral("Sign"), 10);
    BoldText(ColumnHeaderBand1, "lblTimeHeading", 77.5, 1.1, QStringLiteral("Time"), 10);
    DetailBand1->Height = 6.35;
    DetailBand1->Frame.DrawLeft = DetailBand1->Frame.DrawRight = DetailBand1->Frame.DrawBottom = true;
    lblPlayer = AddMMCell(DetailBand1, QStringLiteral("lblPlayer"), 1.3, 1.1, 38);
    lblPlayer->ParentFont = false;
    lblPlayer->Font = Font;
    lblPlayer->Font.setPointSize(10);
    lblPlayer->Height = 50;
    SignatureBox(DetailBand1, QStringLiteral("shpBox"));
    PageFooterBand1->Height = 7.4;
}

int TqrCheckIn::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

// Needs a list from Init and an index below RecordCount.
void TqrCheckIn::FillRecord(int index)
{
    const TPlayer* player = PlayerList->Get(index);
    lblPlayer->Caption = player->FName + QStringLiteral(", ") + player->FFirstName;
}

// --- dialog

TfrmCheckIn::TfrmCheckIn(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCheckIn"));
    setWindowTitle(QStringLiteral("Sign In"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->setColumnWidth(0, 220);
    lvDay->setRootIsDecorated(false);
    grid->addWidget(lvDay, 0, 0, 1, 2);
    auto* location = new QLabel(QStringLiteral("Location:"), this);
    cbLocation = new QComboBox(this);
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    location->setBuddy(cbLocation);
    grid->addWidget(location, 1, 0);
    grid->addWidget(cbLocation, 1, 1);
    // OkCancelRow sets Button1 and Button2, so the connect below has to come after it.
    QHBoxLayout* buttons = OkCancelRow(this, Button1, Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &TfrmCheckIn::Button1Click);

    // FormCreate
    const double today = std::floor(Now());
    // The first listed day that is today or later is preselected: with days on the 10th, 11th and
    // 12th, opening on the 11th picks the 11th. Once every day is past, start stays null and
    // nothing is preselected.
    QTreeWidgetItem* start = nullptr;
    for (TTournamentDay* day : *::Tournament->TournamentDays) {
        auto* item = new QTreeWidgetItem(lvDay);
        item->setText(0, DateToShortDayText(day->FDate));
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(day));
        if (!start && std::floor(day->FDate) >= today)
            start = item;
    }
    if (start) {
        lvDay->setCurrentItem(start);
        start->setSelected(true);
    }
    // Sorts a copy, which leaves the tournament's own order of locations alone.
    QList<TLocation*> locations;
    for (TLocation* l : *::Tournament->Locations)
        locations << l;
    std::stable_sort(locations.begin(), locations.end(),
                     [](const TLocation* a, const TLocation* b) { return a->FName.compare(b->FName) < 0; });
    // This entry carries no data, so reading its pointer later gives null, which SignInMatches
    // takes as every location.
    cbLocation->addItem(QStringLiteral("<All>"));
    for (TLocation* l : locations)
        cbLocation->addItem(l->FName, QVariant::fromValue<void*>(l));
    cbLocation->setCurrentIndex(0);
}

void TfrmCheckIn::Button1Click()
{
    const QList<QTreeWidgetItem*> selected = lvDay->selectedItems();
    // Nothing selected is passed as null; a failed check leaves the dialog open.
    if (!CheckDayChosen(selected.isEmpty() ? nullptr : selected.first()))
        return;
    const auto* day = static_cast<const TTournamentDay*>(selected.first()->data(0, Qt::UserRole).value<void*>());
    const auto* location = static_cast<const TLocation*>(cbLocation->currentData().value<void*>());
    // A return inside the lambda ends only the lambda, so this flag tells the code after it not to
    // close the dialog.
    bool empty = false;
    RunReportCommand({}, [&](THourglass& hourglass) {
        TMatchList matches;
        SignInMatches(*::Tournament, *day, location, matches);
        TPlayerList players;
        CollectSignInPlayers(matches, players);
        // A sheet without names would only be headings: say why instead, and leave the dialog open for another
        // day or location.
        if (players.Count() == 0) {
            empty = true;
            hourglass.Reset();
            ShowInformation(QStringLiteral("There is nobody to sign in: no match still to be played on %1%2 has its "
                                           "players yet.")
                                .arg(DateToLongDayText(day->FDate),
                                     location ? QStringLiteral(" at ") + location->FName : QString()));
            return;
        }
        TqrCheckIn report;
        report.Title = QStringLiteral("Sign In %1").arg(DateToLongDayText(day->FDate));
        report.Init(&players);
        hourglass.Reset();
        PreviewReport(report);
    });
    if (!empty)
        accept();
}
