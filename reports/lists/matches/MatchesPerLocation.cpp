/*
 * Prints the matches on one location's courts over a range of days. PrintSelection reads the
 * dialog's choices, SelectMatchesPerLocation builds the list, and the report prints it row by row;
 * when the list is empty, NoMatchesPerLocationText words the reason instead. Days are compared as
 * whole numbers, with the time of day cut off by floor. The report does not sort: its day groups
 * and the lines between play times follow from the order in which the list arrives.
 */
#include "reports/lists/matches/MatchesPerLocation.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/status/OffenceReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

// Starts from all matches of the location and removes those outside the range. A play time of
// 45000.75 belongs to day 45000, so it is kept when both ends are 45000. When from is after to,
// each day fails one of the two tests and the list ends up empty.
void SelectMatchesPerLocation(const TTournament& tournament, const TLocation& location, double from, double to,
                              TMatchList& matches)
{
    tournament.GetMatchesPerLocation(&location, &matches);
    const double first = std::floor(from);
    const double last = std::floor(to);
    // Deleting from the back keeps the indexes still to be visited valid.
    for (int i = matches.Count() - 1; i >= 0; --i) {
        const double day = std::floor(matches.Get(i)->FPlayTime);
        if (day < first || day > last)
            matches.Delete(i);
    }
}

// Meant for a selection that has already come out empty: it does not check this itself, it only
// looks for the reason.
QString NoMatchesPerLocationText(const TTournament& tournament, const TLocation& location, double from, double to)
{
    const double first = std::floor(from);
    const double last = std::floor(to);
    if (first > last)
        return QStringLiteral("There are no matches to print: \"From:\" is after \"To:\".");
    const QString days = first == last
                             ? QStringLiteral("on %1").arg(DateToShortDayText(first))
                             : QStringLiteral("from %1 to %2").arg(DateToShortDayText(first), DateToShortDayText(last));
    QString text =
        QStringLiteral("There are no matches to print: no match %1 is on a court of %2.").arg(days, location.FName);
    // Counts matches in both lists that have a time within the range but no court. A play time of
    // 0 means no time was given, so such a match is not counted.
    int withoutCourt = 0;
    for (const TMatchList* list : {tournament.ScheduledMatches.get(), tournament.FinishedMatches.get()})
        for (const TMatch* match : *list) {
            const double day = std::floor(match->FPlayTime);
            if (!match->FCourt && match->FPlayTime != 0 && day >= first && day <= last)
                ++withoutCourt;
        }
    const QString when = first == last ? QStringLiteral("that day") : QStringLiteral("those days");
    // A count of zero adds nothing. Three such matches on a single day add " 3 matches of that day
    // have a time but no court yet."
    if (withoutCourt == 1)
        text += QStringLiteral(" 1 match of %1 has a time but no court yet.").arg(when);
    else if (withoutCourt > 1)
        text += QStringLiteral(" %1 matches of %2 have a time but no court yet.").arg(withoutCourt).arg(when);
    return text;
}

// --- report

TqrMatchesPerLocation::TqrMatchesPerLocation()
    : TListReportBase(QStringLiteral("Matches"), QPageLayout::Landscape)
{
    Font = QFont(QStringLiteral("Tahoma"), 10);
    // The band keeps the header's own height (the base's): a lower band let the header's lower lines and its
    // rule run over the column headings and the first row.
    ColumnHeaderBand1->Height = 4.2;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    // The caption also ends the label's name, so captions have to differ from each other.
    const auto heading = [this](const char* caption, double left) {
        TQRCustomLabel* label = AddMMCell(ColumnHeaderBand1, QStringLiteral("lblHeading") + QLatin1String(caption),
                                          left, 0, 30, QLatin1String(caption), Qt::AlignLeft, true);
        label->Font.setPointSize(8);
    };
    heading("Event", 0);
    heading("Nr", 56.1);
    heading("Time", 62.4);
    heading("Court", 76.2);
    heading("Round", 90.0);
    heading("Team 1", 104.8);
    heading("Team 2", 167.2);
    heading("Score", 229.7);
    // With height 0 the band takes no room on the page; it is there for its key, which changes
    // with the day. The key is read through the lambda at print time, after FillRecord has set
    // FGroupKey.
    GroupBand = AddBand(rbGroupHeader);
    GroupBand->Name = QStringLiteral("GroupBand");
    GroupBand->Height = 0;
    GroupBand->OnGroupKey = [this] { return GROUPMATCHPERLOCATION(); };
    DetailBand1->Height = 4.2;
    // Left positions have to agree with those of the headings above; the two sets of numbers are
    // not linked.
    const auto cell = [this](const char* name, double left, double width, Qt::Alignment alignment = Qt::AlignLeft) {
        TQRCustomLabel* label =
            AddMMCell(DetailBand1, QLatin1String(name), left, 0.3, width, {}, alignment, false);
        label->ParentFont = false;
        label->Font = Font;
        label->Font.setPointSize(8);
        return label;
    };
    lblEvent = cell("lblEvent", 0, 51);
    // Right-aligned between 51.9 and 59.5 mm, which leaves 2.9 mm before the time column.
    lblNr = cell("lblNr", 51.9, 7.6, Qt::AlignRight);
    lblTime = cell("lblTime", 62.4, 9.8);
    // A court's column reaches to the round's ("Court 12" is wider than 11.9 mm).
    lblCourt = cell("lblCourt", 76.2, 13.4);
    lblRound = cell("lblRound", 90.0, 14.0);
    lblTeam1 = cell("lblTeam1", 104.8, 61.6);
    lblTeam2 = cell("lblTeam2", 167.2, 61.6);
    lblScore = cell("lblScore", 229.7, 41.5);
    // Names of any length end in an ellipsis at their column's edge rather than cut mid-letter.
    for (TQRCustomLabel* name : {lblEvent, lblCourt, lblRound, lblTeam1, lblTeam2})
        name->Ellipsis = true;
    PageFooterBand1->Height = 7.4;
}

int TqrMatchesPerLocation::RecordCount() const
{
    return MatchList ? MatchList->Count() : 0;
}

void TqrMatchesPerLocation::FillRecord(int index)
{
    Match = MatchList->Get(index);
    lblEvent->Caption = Match->FDraw ? Match->FDraw->DrawName() : QString();
    lblNr->Caption = Match->MatchNrStr();
    lblTime->Caption = TimeToDisplayText(Match->FPlayTime);
    lblCourt->Caption = Match->FCourt ? Match->FCourt->FName : QString();
    lblRound->Caption = Match->FRoundName;
    // The winner is shown first. When side 2 has won, the names change places and the score is
    // reversed with them, so it still reads from the left-hand team's point of view. A match
    // without a winner keeps its own order.
    if (Match->FWinner == wnSide2) {
        lblTeam1->Caption = Match->Team2(false, false, true);
        lblTeam2->Caption = Match->Team1(false, false, true);
        lblScore->Caption = Match->GetReverseScore();
    } else {
        lblTeam1->Caption = Match->Team1(false, false, true);
        lblTeam2->Caption = Match->Team2(false, false, true);
        lblScore->Caption = Match->GetScore();
    }
    // Bold marks the winner, who stands in this column whenever there is one.
    lblTeam1->Font.setBold(Match->FWinner != wnNone);
    // The title takes the location from the first match, which holds for the whole list because
    // the selection covers a single location. Match 0 exists here, since a record is being filled.
    const TMatch* first = MatchList->Get(0);
    const TLocation* location = first->FCourt ? first->FCourt->FLocation : nullptr;
    Title = QStringLiteral("Matches ") + QLatin1Char(' ') + (location ? location->FName : QString());
    QROrvaneHeader1->ReportTitle = Title;
    FGroupKey = DateToShortDayText(Match->FPlayTime);
    // A line under the last match of each play time.
    DetailBand1->Frame.DrawBottom =
        index + 1 >= MatchList->Count() || MatchList->Get(index + 1)->FPlayTime != Match->FPlayTime;
}

// --- dialog

TfrmMatchesPerLocation::TfrmMatchesPerLocation(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMatchesPerLocation"));
    setWindowTitle(QStringLiteral("Matches Per Location"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    lvLocation = new QTreeWidget(this);
    lvLocation->setObjectName(QStringLiteral("lvLocation"));
    lvLocation->setHeaderLabels({QStringLiteral("Location")});
    lvLocation->setColumnWidth(0, 220);
    lvLocation->setRootIsDecorated(false);
    lvLocation->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(lvLocation, 0, 0, 1, 2);
    auto* from = new QLabel(QStringLiteral("From:"), this);
    cbDayStart = new QComboBox(this);
    cbDayStart->setObjectName(QStringLiteral("cbDayStart"));
    from->setBuddy(cbDayStart);
    auto* to = new QLabel(QStringLiteral("To:"), this);
    cbDayEnd = new QComboBox(this);
    cbDayEnd->setObjectName(QStringLiteral("cbDayEnd"));
    to->setBuddy(cbDayEnd);
    grid->addWidget(from, 1, 0);
    grid->addWidget(cbDayStart, 1, 1);
    grid->addWidget(to, 2, 0);
    grid->addWidget(cbDayEnd, 2, 1);
    auto* buttons = new QHBoxLayout;
    // In this dialog Button2 is OK and Button1 is Cancel, the reverse of the sign-in dialog.
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // OK closes the dialog only after a preview was shown; a refusal leaves it open for another
    // choice.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (PrintSelection())
            accept();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // A double click previews too, but the dialog stays open for the next location.
    connect(lvLocation, &QTreeWidget::itemDoubleClicked, this, [this] { PrintSelection(); });

    // FormCreate
    for (TLocation* location : *::Tournament->Locations) {
        auto* item = new QTreeWidgetItem(lvLocation);
        item->setText(0, location->FName);
        // The item holds a bare pointer to the tournament's location, which must therefore exist
        // as long as the dialog does.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(location));
    }
    lvLocation->sortItems(0, Qt::AscendingOrder);
    if (lvLocation->topLevelItemCount() > 0) {
        lvLocation->setCurrentItem(lvLocation->topLevelItem(0));
        lvLocation->topLevelItem(0)->setSelected(true);
    }
    for (const TTournamentDay* day : *::Tournament->TournamentDays) {
        // Both boxes get the same days in the same order, each entry carrying its date as a number
        // for PrintSelection.
        cbDayStart->addItem(DateToShortDayText(day->FDate), day->FDate);
        cbDayEnd->addItem(DateToShortDayText(day->FDate), day->FDate);
    }
    // The proposed range is the whole list of days, from first to last. Without days both indexes
    // become -1.
    cbDayStart->setCurrentIndex(cbDayStart->count() > 0 ? 0 : -1);
    cbDayEnd->setCurrentIndex(cbDayEnd->count() - 1);
}

bool TfrmMatchesPerLocation::PrintSelection()
{
    const QList<QTreeWidgetItem*> selected = lvLocation->selectedItems();
    if (selected.isEmpty()) {
        ShowInformation(lvLocation->topLevelItemCount() == 0
                            ? QStringLiteral("There are no matches to print: the tournament has no locations.")
                            : QStringLiteral("Choose the location whose matches you want to print."));
        return false;
    }
    if (cbDayStart->count() == 0) {
        ShowInformation(QStringLiteral("There are no matches to print: the tournament has no days."));
        return false;
    }
    const auto* location = static_cast<const TLocation*>(selected.first()->data(0, Qt::UserRole).value<void*>());
    // With neither box set, the fallbacks 1 and 0 make a range that ends before it starts and so
    // selects nothing.
    const double from = cbDayStart->currentIndex() < 0 ? 1 : cbDayStart->currentData().toDouble();
    const double to = cbDayEnd->currentIndex() < 0 ? 0 : cbDayEnd->currentData().toDouble();
    // Becomes true only after the preview, so an empty selection returns false and keeps the
    // dialog open.
    bool printed = false;
    RunReportCommand({}, [&](THourglass& hourglass) {
        TMatchList matches;
        SelectMatchesPerLocation(*::Tournament, *location, from, to, matches);
        if (matches.Count() == 0) {
            hourglass.Reset();
            ShowInformation(NoMatchesPerLocationText(*::Tournament, *location, from, to));
            return;
        }
        // The report points into the local match list, which lives until the lambda ends, after
        // the preview.
        TqrMatchesPerLocation report;
        report.Init(&matches);
        hourglass.Reset();
        PreviewReport(report);
        printed = true;
    });
    return printed;
}
