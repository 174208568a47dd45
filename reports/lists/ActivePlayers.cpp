/*
 * Builds the active players report and the dialog that starts it. The dialog stores the chosen
 * minimum, gathers the matching players and previews the report, which fills one row per player
 * from the list it was given. The report only points to that list, so the list must outlive it.
 * Rows rely on the players being sorted by gender and filled in index order.
 */
#include "reports/lists/ActivePlayers.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// --- report

TqrActivePlayers::TqrActivePlayers() : TListReportBase(QStringLiteral("Active Players"), QPageLayout::Portrait)
{
    // Headings and cells repeat the same left and width values, so a column has to be moved in
    // both places.
    AddHeading(QStringLiteral("lblNameHeading"), 0, 245, QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblCountHeading"), 245, 20, QStringLiteral("#"), true);
    AddHeading(QStringLiteral("lblEventHeading"), 278, 420, QStringLiteral("Event"));
    ColumnHeaderBand1->Frame.DrawBottom = true;
    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 0, 245);
    lblCount = AddCell(DetailBand1, QStringLiteral("lblCount"), 245, 20, {}, true);
    lblEvents = AddCell(DetailBand1, QStringLiteral("lblEvents"), 278, 420);
}

int TqrActivePlayers::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

QString ActiveEntryText(const TEntry& entry)
{
    const QString event = entry.FEvent ? entry.FEvent->FullName() : QString();
    // The two trailing blanks separate the events that FillRecord joins in one label. Both values
    // go into one arg call, so a "%2" within an event name is not replaced.
    const auto text = [&event](const QString& round) { return QStringLiteral("%1 (%2)  ").arg(event, round); };
    for (int m = 0; m < entry.FMatches->Count(); ++m) {
        const TMatch* match = entry.FMatches->GetMatch(m);
        // A round-robin entry still waits while any match of its group has no winner, not just its
        // own. Once the group is complete the loop moves on to the entry's next match.
        if (match->FDraw && match->FDraw->IsRoundRobin()) {
            TMatchList group;
            match->GetPouleMatches(&group);
            for (int g = 0; g < group.Count(); ++g)
                if (group.GetMatch(g)->FWinner == wnNone)
                    return text(match->FRoundName);
        } else if (const TMatch* next = match->FWinnerTo) {
            if (next->FWinner == wnNone && next->FScoreStatus == ssNormal)
                return text(next->FRoundName);
        }
    }
    return {};
}

void TqrActivePlayers::FillRecord(int index)
{
    const TPlayer* player = PlayerList->GetPlayer(index);
    // Starting from the first player's own gender keeps the line off the top row, also when the
    // report runs a second time for an export.
    if (index == 0)
        FPreviousGender = player->FGender;
    // Each gender block is set off by a line.
    DetailBand1->Frame.DrawTop = player->FGender != FPreviousGender;
    FPreviousGender = player->FGender;
    QString name = player->LFName();
    if (player->FCountry)
        name += QStringLiteral(" (%1)").arg(player->FCountry->FCode);
    lblName->Caption = name;
    QString events;
    int count = 0;
    for (int i = 0; i < player->FEntries->Count(); ++i) {
        const TEntry* entry = player->FEntries->GetEntry(i);
        if (!entry->Active())
            continue;
        // The count covers the entries that give a text, so it agrees with the events listed
        // beside it.
        const QString text = ActiveEntryText(*entry);
        if (text.isEmpty())
            continue;
        events += text;
        ++count;
    }
    lblCount->Caption = QString::number(count);
    lblEvents->Caption = events;
}

void GatherActivePlayers(const TTournament& tournament, int minimum, TPlayerList& players)
{
    for (int i = 0; i < tournament.Players->Count(); ++i) {
        TPlayer* player = tournament.Players->GetItem(i);
        if (player->ActiveEvents() >= minimum)
            players.Add(player);
    }
    // FillRecord draws its line where the gender changes, so players of one gender must stand
    // together.
    players.SortGender();
}

// --- dialog

TfrmActivePlayers::TfrmActivePlayers(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmActivePlayers"));
    setWindowTitle(QStringLiteral("Active Players"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Select the minimum number of events:"), this);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // Set before the stored number is loaded, so the box holds that number within the range: a
    // stored 25 shows as 10.
    UpDown1->setRange(1, 10);
    label->setBuddy(UpDown1);
    layout->addWidget(label);
    layout->addWidget(UpDown1);
    QHBoxLayout* buttons = OkCancelRow(this, Button1, Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TfrmActivePlayers::Button1Click);
    // FormCreate
    UpDown1->setValue(ReadSettingInteger(QStringLiteral("NumActivePlayers"), 1));
}

void TfrmActivePlayers::Button1Click()
{
    const int minimum = UpDown1->value();
    // Stored before the report is built, also when the report then fails.
    WriteSettingInteger(QStringLiteral("NumActivePlayers"), minimum);
    const bool done = RunReportCommand({}, [minimum](THourglass& hourglass) {
        // Declared before the report, so it is destroyed after the report that points to it.
        TPlayerList players;
        GatherActivePlayers(*::Tournament, minimum, players);
        TqrActivePlayers report;
        report.Init(&players);
        hourglass.Reset();
        PreviewReport(report);
    });
    // After an error the dialog stays open with the number still in it.
    if (done)
        accept();
}
