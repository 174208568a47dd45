/*
 * Produces press results in two separate ways. The dialog lists the tournament's days; on OK,
 * ExportDay turns the selected day into text with PressResultLines and stores it with
 * WritePressFile, and the name and extra choices are saved to be preset next time. The report
 * prints a given match list under event and round headings, for which FillRecord sets the captions
 * and the two group keys. Both need the matches of an event and round to stand together: the text
 * output sorts them itself, the report keeps the order of its list.
 */
#include "reports/lists/status/PressResults.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

namespace {

QString TournamentName(const TTournament& t)
{
    return t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
}

const TEvent* EventOf(const TMatch* match)
{
    // A match may have no draw; its event is then null, and the callers use an empty event name.
    return match->FDraw ? match->FDraw->FEvent : nullptr;
}

} // namespace

int PressExtraCode(int position)
{
    // Position 0 and the -1 of a combo box without a selection both end in the default, so country
    // is the fallback.
    switch (position) {
    case 1: return 15;
    case 2: return 6;
    default: return 7;
    }
}

QStringList PressResultLines(const TTournament& tournament, const TTournamentDay& day, int nameFormat, int extra)
{
    TMatchList matches;
    tournament.GetMatchesPerDay(&day, &matches);
    // The headings below are written on a change from the match before, so matches of one event or
    // round that were not next to each other would get their heading again.
    matches.SortEventRound();
    QStringList lines{TournamentName(tournament), DateToLongDayText(day.FDate)};
    const TEvent* lastEvent = nullptr;
    bool written = false;
    QString round;
    for (const TMatch* match : matches) {
        // Undecided matches are skipped before the heading check, so an event or round without a
        // result gets no heading.
        if (match->FWinner == wnNone)
            continue;
        const TEvent* event = EventOf(match);
        // written is needed when the first match has no event: its null would equal the initial
        // lastEvent and the heading block would be left out. For event A with two decided matches
        // in R1 and one in R2, the lines are an empty one, A, R1, two sentences, R2 and one
        // sentence.
        if (!written || event != lastEvent) {
            lines << QString() << (event ? event->FullName() : QString()) << match->FRoundName;
            // A new event names its round even if the event before ended with a round of the same
            // name.
            round = match->FRoundName;
        } else if (match->FRoundName != round) {
            lines << match->FRoundName;
            round = match->FRoundName;
        }
        lines << match->AsPress(nameFormat, extra);
        lastEvent = event;
        written = true;
    }
    return lines;
}

void WritePressFile(const QString& fileName, const QStringList& lines)
{
    // The whole text is put together first, so that a single write and a single size check cover
    // it.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToWindows1252(line) + "\r\n";
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}

// --- dialog

TfrmPressResults::TfrmPressResults(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPressResults"));
    setWindowTitle(QStringLiteral("Press Results"));
    auto* grid = new QGridLayout(this);
    lvDay = new QTreeWidget(this);
    lvDay->setObjectName(QStringLiteral("lvDay"));
    lvDay->setHeaderLabels({QStringLiteral("Day")});
    lvDay->setColumnWidth(0, 220);
    lvDay->setRootIsDecorated(false);
    grid->addWidget(lvDay, 0, 0, 1, 2);
    auto* names = new QLabel(QStringLiteral("Names:"), this);
    cbName = new QComboBox(this);
    cbName->setObjectName(QStringLiteral("cbName"));
    names->setBuddy(cbName);
    auto* extra = new QLabel(QStringLiteral("Extra:"), this);
    cbMatchExtra = new QComboBox(this);
    cbMatchExtra->setObjectName(QStringLiteral("cbMatchExtra"));
    extra->setBuddy(cbMatchExtra);
    grid->addWidget(names, 1, 0);
    grid->addWidget(cbName, 1, 1);
    grid->addWidget(extra, 2, 0);
    grid->addWidget(cbMatchExtra, 2, 1);
    QHBoxLayout* buttons = OkCancelRow(this, Button1, Button2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &TfrmPressResults::Button1Click);

    // FormCreate
    const double today = std::floor(Now());
    QTreeWidgetItem* start = nullptr;
    for (TTournamentDay* day : *::Tournament->TournamentDays) {
        auto* item = new QTreeWidgetItem(lvDay);
        item->setText(0, DateToShortDayText(day->FDate));
        // The item holds a plain pointer to the tournament's own day, so the days must outlive the
        // dialog. ExportDay casts the void pointer back to the same type.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(day));
        // Whole days are compared, so today's day still counts in the afternoon: 45000.0 against a
        // time of 45000.6 gives 45000 >= 45000. The first such day in list order is taken; when
        // all days are past, no day is preselected here.
        if (!start && std::floor(day->FDate) >= today)
            start = item;
    }
    if (start) {
        lvDay->setCurrentItem(start);
        start->setSelected(true);
        lvDay->scrollToItem(start);
        lvDay->setFocus();
    }
    cbName->addItems({QStringLiteral("Full name"), QStringLiteral("Initial and last name"),
                      QStringLiteral("Last name only")});
    // The entries have to be added first, as an empty box has no position to select.
    cbName->setCurrentIndex(ReadSettingInteger(QStringLiteral("PressResultsName"), 0));
    cbMatchExtra->addItems({QStringLiteral("Country"), QStringLiteral("Club"), QStringLiteral("State")});
    cbMatchExtra->setCurrentIndex(ReadSettingInteger(QStringLiteral("MatchReportExtra"), 0));
}

void TfrmPressResults::ExportDay()
{
    const QList<QTreeWidgetItem*> selected = lvDay->selectedItems();
    if (selected.isEmpty())
        return;
    const auto* day = static_cast<const TTournamentDay*>(selected.first()->data(0, Qt::UserRole).value<void*>());
    const QString proposed =
        RemoveInvalidFileNameChars(QStringLiteral("Matches ") + TournamentName(*::Tournament));
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("Press Results"), proposed,
                                                   QStringLiteral("TXT (*.txt)"), QStringLiteral(".txt"));
    if (file.isEmpty())
        return;
    RunReportCommand({}, [&](THourglass&) {
        // A box without a selection gives -1, which max turns into the first name format and
        // PressExtraCode into the country code.
        WritePressFile(file, PressResultLines(*::Tournament, *day, std::max(0, cbName->currentIndex()),
                                              PressExtraCode(cbMatchExtra->currentIndex())));
    });
}

void TfrmPressResults::Button1Click()
{
    ExportDay();
    // Stored whether a file was written or not.
    WriteSettingInteger(QStringLiteral("PressResultsName"), cbName->currentIndex());
    WriteSettingInteger(QStringLiteral("MatchReportExtra"), cbMatchExtra->currentIndex());
    // The dialog closes even when ExportDay returned early because no day was selected or no file
    // name was given.
    accept();
}

// --- report

TqrPressReport::TqrPressReport() : TListReportBase(QStringLiteral("Press Overview"), QPageLayout::Portrait)
{
    // The header prints at each event instead of on every page.
    PageHeaderBand1->Enabled = false;
    ColumnHeaderBand1->Enabled = false;
    EventBand = AddBand(rbGroupHeader);
    EventBand->Name = QStringLiteral("EventBand");
    EventBand->Height = TQROrvaneHeader::HeaderHeight();
    // The key is read when the band asks for it, so it is the one FillRecord stored last.
    EventBand->OnGroupKey = [this] { return GROUPPRESSEVENT(); };
    EventHeader = EventBand->Add<TQROrvaneHeader>();
    EventHeader->Name = QStringLiteral("QROrvaneHeader2");
    EventHeader->Font1 = QROrvaneHeader1->Font1;
    EventHeader->Font2 = QROrvaneHeader1->Font2;
    // Band heights are in millimetres and those of the controls in tenths, hence the factor 10
    // here and the division by 10 for RoundBand.
    EventHeader->Height = TQROrvaneHeader::HeaderHeight() * 10;
    RoundBand = AddBand(rbGroupHeader);
    RoundBand->Name = QStringLiteral("RoundBand");
    RoundBand->Height = LayoutTenths(20) / 10;
    RoundBand->OnGroupKey = [this] { return GROUPPRESSROUND(); };
    lblRound = AddCell(RoundBand, QStringLiteral("lblRound"), 20, 400, {}, false, true, 2);
    lblTeam1 = AddCell(DetailBand1, QStringLiteral("lblTeam1"), 0, 270, {}, true);
    lblDash = AddCell(DetailBand1, QStringLiteral("lblDash"), 272, 12, QStringLiteral(" - "));
    lblTeam2 = AddCell(DetailBand1, QStringLiteral("lblTeam2"), 286, 276);
    lblScore = AddCell(DetailBand1, QStringLiteral("lblScore"), 564, 130);
}

void TqrPressReport::StartRecords()
{
    // Copied at the start of a run, so the event header takes the width the page header has by
    // then, not the one it had at construction.
    EventHeader->Width = QROrvaneHeader1->Width;
}

int TqrPressReport::RecordCount() const
{
    return MatchList ? MatchList->Count() : 0;
}

void TqrPressReport::FillRecord(int index)
{
    const TMatch* match = MatchList->Get(index);
    const TEvent* event = EventOf(match);
    lblRound->Caption = match->FRoundName;
    EventHeader->ReportTitle = (event ? event->FullName() : QString()) + QStringLiteral(" - ") +
                               (match->FDraw ? match->FDraw->FName : QString());
    // When side 2 won, the teams change places and the score is reversed with them, which keeps
    // the winner on the left. Any other value prints side 1 first, an undecided match included, as
    // nothing is filtered here.
    if (match->FWinner == wnSide2) {
        lblTeam1->Caption = match->Team2(false, false, true);
        lblTeam2->Caption = match->Team1(false, false, true);
        lblScore->Caption = match->GetReverseScore() + QLatin1Char(';');
    } else {
        lblTeam1->Caption = match->Team1(false, false, true);
        lblTeam2->Caption = match->Team2(false, false, true);
        lblScore->Caption = match->GetScore() + QLatin1Char(';');
    }
    // Matches without an event share the empty key, so neighbours of that kind fall into one event
    // group.
    FEventKey = event ? event->FullName() : QString();
    FRoundKey = lblRound->Caption;
}
