/*
 * Prints the winners per draw and holds the dialog that starts the report. On OK the dialog has
 * the global tournament build the winners list, hands it to the report together with the chosen
 * extra column, shows the preview, and only then saves the choices. The extra column is a plain
 * number: 0 nothing, 1 country, 2 club, 3 state. The order of the combo box items, the heading in
 * StartRecords and the cases in WinnerExtraText must all agree on it.
 */
#include "reports/lists/Winners.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// --- report

TqrWinners::TqrWinners() : TListReportBase(QStringLiteral("Winners"), QPageLayout::Portrait)
{
    PageHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblEventHeading"), 0, 180, QStringLiteral("Event"));
    AddHeading(QStringLiteral("lblPosHeading"), 183, 34, QStringLiteral("Pos."));
    AddHeading(QStringLiteral("lblNameHeading"), 220, 232, QStringLiteral("Name"));
    // Left empty here because ExtraInfo is set after construction; StartRecords fills in the word.
    lblExtraHeading = AddHeading(QStringLiteral("lblExtraHeading"), 456, 240, QString());

    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = LayoutTenths(20) / 10;
    GroupHeaderBand1->Frame.DrawTop = true;
    GroupHeaderBand1->OnGroupKey = [this] { return GROUPWINNER(); };
    lblEvent = AddCell(GroupHeaderBand1, QStringLiteral("lblEvent"), 0, 600, {}, false, false, 2);

    lblPos = AddCell(DetailBand1, QStringLiteral("lblPos"), 183, 34);
    lblTeam = AddCell(DetailBand1, QStringLiteral("lblTeam"), 220, 232);
    lblClub = AddCell(DetailBand1, QStringLiteral("lblClub"), 456, 240);
}

void TqrWinners::StartRecords()
{
    switch (ExtraInfo) {
    case 1: lblExtraHeading->Caption = QStringLiteral("Country"); break;
    case 2: lblExtraHeading->Caption = QStringLiteral("Club"); break;
    case 3: lblExtraHeading->Caption = QStringLiteral("State"); break;
    // Any other value, 0 included, clears the heading, so an earlier run's word does not stay
    // behind.
    default: lblExtraHeading->Caption.clear();
    }
}

int TqrWinners::RecordCount() const
{
    return EventWinnerList ? EventWinnerList->Count() : 0;
}

namespace {

// The first text, and the second after "/" when it is there and differs.
QString JoinDiffering(const QString& first, const QString& second, bool differs)
{
    QString text = first;
    // "A" and a differing "B" give "A/B", an empty first text gives just "B" without a slash, and
    // equal or missing second texts give "A".
    if (differs && !second.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('/');
        text += second;
    }
    return text;
}

} // namespace

// Gives the country, club or state text for a winner. A row without an entry or first player
// yields an empty text. The partner only counts in a doubles event, so a second player on any
// other entry is ignored.
QString WinnerExtraText(const TEventWinner& row, int extraInfo)
{
    const TEntry* entry = row.FEntry;
    if (!entry || !entry->FPlayer1)
        return {};
    const TPlayer* p1 = entry->FPlayer1;
    const TPlayer* p2 = row.FEvent && row.FEvent->IsDoubles() ? entry->FPlayer2 : nullptr;
    switch (extraInfo) {
    case 1: {
        const QString first = p1->FCountry ? p1->FCountry->FName : QString();
        if (!p2 || !p2->FCountry)
            return first;
        // Countries, like the clubs below, are compared as objects, so two different ones with the
        // same name would print as "X/X".
        return JoinDiffering(first, p2->FCountry->FName, p2->FCountry != p1->FCountry);
    }
    case 2: {
        const QString first = p1->FClub ? p1->FClub->FName : QString();
        if (!p2 || !p2->FClub)
            return first;
        return JoinDiffering(first, p2->FClub->FName, p2->FClub != p1->FClub);
    }
    case 3:
        if (!p2)
            return p1->FState;
        // States are plain text and are compared without regard to case: "Utah" and "UTAH" print
        // once, in the first player's spelling.
        return JoinDiffering(p1->FState, p2->FState, p1->FState.compare(p2->FState, Qt::CaseInsensitive) != 0);
    default: return {};
    }
}

void TqrWinners::FillRecord(int index)
{
    const TEventWinner* row = EventWinnerList->GetItem(index);
    const int position = row->FPosition;
    // The sign selects the form: 1 prints as "1", -2 as "C-2" and 0 as blank.
    lblPos->Caption = position > 0   ? QString::number(position)
                      : position < 0 ? QStringLiteral("C-%1").arg(-position)
                                     : QString();
    lblEvent->Caption = row->FDraw ? row->FDraw->DrawName() : QString();
    lblTeam->Caption = row->FEntry ? row->FEntry->Caption(false) : QString();
    lblClub->Caption = WinnerExtraText(*row, ExtraInfo);
    // Event and draw id together make the key, so event 5 with draw 12 gives "5-12" and each draw
    // gets its own heading. A missing event counts as 0 and a missing draw leaves the part after
    // the dash empty.
    FGroupKey = QString::number(row->FEvent ? row->FEvent->FID : 0) + QLatin1Char('-') +
                (row->FDraw ? QString::number(row->FDraw->FID) : QString());
}

// --- dialog

TfrmPrintWinners::TfrmPrintWinners(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintWinners"));
    setWindowTitle(QStringLiteral("Winners"));
    auto* grid = new QGridLayout(this);
    chkSemis = new QCheckBox(QStringLiteral("Print semi finalists"), this);
    chkSemis->setObjectName(QStringLiteral("chkSemis"));
    chkConsWinner = new QCheckBox(QStringLiteral("Print consolation winners"), this);
    chkConsWinner->setObjectName(QStringLiteral("chkConsWinner"));
    chkConsRunnerUp = new QCheckBox(QStringLiteral("Print consolation runner-up"), this);
    chkConsRunnerUp->setObjectName(QStringLiteral("chkConsRunnerUp"));
    auto* show = new QLabel(QStringLiteral("Show:"), this);
    cbWinnerExtra = new QComboBox(this);
    cbWinnerExtra->setObjectName(QStringLiteral("cbWinnerExtra"));
    show->setBuddy(cbWinnerExtra);
    grid->addWidget(chkSemis, 0, 0, 1, 2);
    grid->addWidget(chkConsWinner, 1, 0, 1, 2);
    grid->addWidget(chkConsRunnerUp, 2, 0, 1, 2);
    grid->addWidget(show, 3, 0);
    grid->addWidget(cbWinnerExtra, 3, 1);
    // This supplies Button1 and Button2, so it has to come before the connect that uses Button1.
    QHBoxLayout* buttons = OkCancelRow(this, Button1, Button2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &TfrmPrintWinners::Button1Click);

    // FormCreate
    cbWinnerExtra->addItems({QStringLiteral("<None>"), QStringLiteral("Country"), QStringLiteral("Club"),
                             QStringLiteral("State")});
    // The items must be in the box before an index can be selected. The stored number is forced
    // into their range, so 7 becomes 3 and -1 becomes 0; without a stored value it is 2, the club.
    cbWinnerExtra->setCurrentIndex(std::clamp(ReadSettingInteger(QStringLiteral("WinnerExtra"), 2), 0, 3));
    LoadSettings();
}

// Restores the check boxes only; the combo box is restored in the constructor, while SaveSettings
// writes all four. Without stored values, just the consolation winners are ticked.
void TfrmPrintWinners::LoadSettings()
{
    chkSemis->setChecked(ReadSettingBool(QStringLiteral("WinnersSemis"), false));
    chkConsWinner->setChecked(ReadSettingBool(QStringLiteral("WinnersCons1"), true));
    chkConsRunnerUp->setChecked(ReadSettingBool(QStringLiteral("WinnersCons2"), false));
}

void TfrmPrintWinners::SaveSettings()
{
    WriteSettingBool(QStringLiteral("WinnersSemis"), chkSemis->isChecked());
    WriteSettingBool(QStringLiteral("WinnersCons1"), chkConsWinner->isChecked());
    WriteSettingBool(QStringLiteral("WinnersCons2"), chkConsRunnerUp->isChecked());
    WriteSettingInteger(QStringLiteral("WinnerExtra"), cbWinnerExtra->currentIndex());
}

void TfrmPrintWinners::Button1Click()
{
    // An error here happens inside the dialog's own event loop: it is shown in the error box and the
    // settings stay as they were.
    const bool done = RunReportCommand({}, [this](THourglass& hourglass) {
        // The list is declared before the report, which keeps a pointer to it, so it is destroyed
        // after the report. Both end with this function, so the preview must be finished with them
        // when PreviewReport returns.
        TEventWinnerList winners(::Tournament);
        ::Tournament->MakeEventWinnerList(&winners, chkSemis->isChecked(), chkConsWinner->isChecked(),
                                          chkConsRunnerUp->isChecked());
        hourglass.Reset();
        TqrWinners report;
        report.ExtraInfo = cbWinnerExtra->currentIndex();
        report.Init(&winners);
        PreviewReport(report);
    });
    // After a failure the dialog stays open, so the user can change the choices and try again.
    if (!done)
        return;
    SaveSettings();
    accept();
}
