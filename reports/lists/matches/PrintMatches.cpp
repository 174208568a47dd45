/*
 * Prints a list of matches, or writes it as a workbook, with the days, columns and order the user
 * chose. The dialog gathers the choices and SelectPrintMatches collects the matches;
 * TqrMatchesPerDay then lays them out on pages, or WriteMatchListWorkbook writes a sheet per day.
 * Both outputs share CellText, so a change there shows in both. For a printed list the order of
 * calls matters: sort the matches, set the Show flags and call Init before BuildColumns, which
 * measures the matches and widens columns by those flags. The choices are remembered between
 * sessions.
 */
#include "reports/lists/matches/PrintMatches.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/report/Canvas.h"
#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <vector>

// --- columns and selection

QList<TMatchPrintColumn> OfferedMatchColumns(const TTournament& t)
{
    // The catalogue wants a pointer that is not const. It lives only inside this function, and the
    // columns returned are copies of its values.
    TReportColumns catalogue(const_cast<TTournament*>(&t));
    catalogue.InitMatchColumns();
    // Column 1 is the match ID and column 14 the second official, as CellText fills them; both
    // depend on the sport, the others do not.
    const auto offered = [&t](int id) {
        if (id == 1)
            return t.FSport == spBadminton;
        if (id == 14)
            return t.FSport == spSquash || t.FSport == spBadminton || t.FSport == spTableTennis;
        return true;
    };
    QList<TMatchPrintColumn> columns;
    // This order is the one the user sees: the field list, the printed columns and the workbook
    // columns all follow it. An ID the catalogue does not know is left out.
    for (int id : {1, 6, 2, 3, 7, 8, 9, 4, 5, 10, 11, 13, 14, 20, 21}) {
        const TReportColumn* c = catalogue.ItemByID(id);
        if (!c || !offered(id))
            continue;
        columns.append({id, c->FCaption, c->PrintCaption(), c->FPrintWidth});
    }
    return columns;
}

namespace {

int MinuteOfDay(double dateTime)
{
    const double fraction = dateTime - std::floor(dateTime);
    return int(std::lround(fraction * 1440)) % 1440;
}

} // namespace

// Takes an hour of one or two digits: "14:30" becomes 870 / 1440, about 0.604 of a day. On invalid
// text the time is left untouched.
bool ReadPrintTime(const QString& text, double& time)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    if (!t.isValid())
        return false;
    time = (t.hour() * 60 + t.minute()) / 1440.0;
    return true;
}

// Both ends count, to the minute: 9:00 to 12:00 keeps a match at 12:00. The window does not run
// past midnight, so 22:00 to 1:00 keeps nothing. A play time of 0 counts as 0:00 and passes only
// when the window starts there.
bool InPrintWindow(double playTime, double time1, double time2)
{
    const int minute = MinuteOfDay(playTime);
    return minute >= MinuteOfDay(time1) && minute <= MinuteOfDay(time2);
}

// A null day stands for the matches that are not scheduled. The tournament fills a separate list,
// so whatever the caller's list already holds is kept.
void AppendDayMatches(const TTournament& tournament, const TTournamentDay* day, TMatchList& matches)
{
    TMatchList found;
    if (day)
        tournament.GetMatchesPerDay(day, &found);
    else
        tournament.GetNotScheduleMatches(&found);
    for (TMatch* m : found)
        matches.Add(m);
}

// Days are taken in the order given. The window applies only when both times are given; the
// workbook passes null for both and gets whole days.
void SelectPrintMatches(const TTournament& tournament, const QList<const TTournamentDay*>& days,
                        const double* time1, const double* time2, const TLocation* location, TMatchList& matches)
{
    matches.Clear();
    for (const TTournamentDay* day : days) {
        TMatchList found;
        AppendDayMatches(tournament, day, found);
        for (TMatch* m : found)
            if (!time1 || !time2 || InPrintWindow(m->FPlayTime, *time1, *time2))
                matches.Add(m);
    }
    if (location)
        for (int i = matches.Count() - 1; i >= 0; --i)
            if (matches.Get(i)->CalcLocation() != location)
                matches.Delete(i);
}

namespace {

// Pixels to tenths of a millimetre, the unit of label positions: at 96 pixels per inch, 96 pixels
// are 254 tenths.
double ScreenTenthsOf(int pixels)
{
    return pixels * 254.0 / ScreenPixelsPerInch();
}

// The way back from ScreenTenthsOf, with fractions cut off.
int WidthInPixels(const TQRCustomLabel* label)
{
    return int(label->Width * ScreenPixelsPerInch() / 254.0);
}

QString OfficialText(const TOfficial* official, bool country)
{
    if (!official)
        return {};
    QString text = official->InitialName();
    if (country && official->FCountry)
        text += QStringLiteral(" (%1)").arg(official->FCountry->FCode);
    return text;
}

// The minute is below 1440, so the hour and minute always form a valid time.
QTime TimeOfDay(double value)
{
    const int minute = MinuteOfDay(value);
    return QTime(minute / 60, minute % 60);
}

QString DayGroupText(double dateTime)
{
    return DateToShortDayText(dateTime);
}

} // namespace

// --- report

TqrMatchesPerDay::TqrMatchesPerDay() : TListReportBase(QStringLiteral("Matches"), QPageLayout::Landscape)
{
    Font = QFont(QStringLiteral("Tahoma"), 10);
    PageHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Height = 4.2;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    GroupBand = AddBand(rbGroupHeader);
    GroupBand->Name = QStringLiteral("GroupBand");
    // The group band prints nothing itself; it starts a new group when the day changes, and
    // FillRecord decides whether that also means a new page.
    GroupBand->Height = 0;
    GroupBand->OnGroupKey = [this] { return GROUPMATCHPERDAY(); };
    DetailBand1->Height = 4.2;
    // An empty cell that serves as the pattern for the columns: BuildColumns reads the font size
    // of 8 from it.
    lblDummy = AddCell(DetailBand1, QStringLiteral("lblDummy"), 0, 10);
    lblDummy->ParentFont = false;
    lblDummy->Font = QFont(Font.family(), 8);
    lblDummy->Caption.clear();
    PageFooterBand1->Height = 7.4;
}

// Adds a heading and a cell for each column, from left to right, and continues on a further line
// within the same bands when the row is full. It appends to Headings, Cells and CellTags and
// raises the band heights, so it is meant to run once per report.
void TqrMatchesPerDay::BuildColumns(const QList<TMatchPrintColumn>& columns)
{
    // Page sizes are in millimetres and the columns are laid out in screen pixels, hence the
    // division by 25.4 millimetres per inch.
    const int rowWidth = int((Page.Width() - Page.LeftMargin - Page.RightMargin) * ScreenPixelsPerInch() / 25.4);
    const QFontMetrics dialogFont(QApplication::font());
    int widestDraw = 0;
    int widestCourt = 0;
    // Without a match list the loop does not run and the widths fall back on the stored ones.
    for (int i = 0; MatchList && i < MatchList->Count(); ++i) {
        const TMatch* m = MatchList->Get(i);
        if (m->FDraw)
            widestDraw = std::max(widestDraw, dialogFont.horizontalAdvance(m->FDraw->DrawName() + QStringLiteral("  ")));
        if (m->FCourt)
            widestCourt =
                std::max(widestCourt, dialogFont.horizontalAdvance(m->FCourt->FName + QStringLiteral("   ")));
    }
    const int fontSize = lblDummy->Font.pointSize();
    // The score column takes the longest score whole: a best-of-five squash score is longer than the
    // stored width, and its last games ended in an ellipsis. Measured as the page measures it, in the cell's
    // font, in screen pixels as the columns are laid out.
    TRecordingCanvas measure(QSizeF(1, 1), ScreenPixelsPerInch());
    measure.Font = QFont(Font.family(), fontSize);
    int widestScore = 0;
    for (int i = 0; MatchList && i < MatchList->Count(); ++i) {
        const TMatch* m = MatchList->Get(i);
        // Both directions are measured, because CellText prints the score from whichever side
        // stands first.
        for (const QString& score : {m->GetScore(), m->GetReverseScore()})
            if (!score.isEmpty())
                widestScore = std::max(widestScore, int(std::ceil(measure.TextWidth(score + QStringLiteral("  ")))));
    }
    const int rowStep = ScaleToScreenDpi(20);
    int x = 0;
    int top = 0;
    for (const TMatchPrintColumn& column : columns) {
        int w = column.PrintWidth;
        switch (column.ColumnID) {
        // The draw column shrinks to its longest name, but not below 60 and never above the stored
        // width: with 120 stored, a longest name of 45 gives 60, one of 90 gives 90 and one of 200
        // gives 120. The court column below can only grow.
        case 2: w = std::min(std::max(widestDraw, 60), w); break;
        case 7: w = std::max(widestCourt, w); break;
        case 4:
        case 5:
            // Makes room for the code that SideText puts beside the name. The flags are tested in
            // the same order as in Code, so the width belongs to the code that is really printed.
            if (ShowCountry)
                w += 30;
            else if (ShowMemberID)
                w += 60;
            else if (ShowClub)
                w += 90;
            break;
        default: break;
        }
        w = ScaleToScreenDpi(w);
        // Compared after the scaling, because widestScore is already in screen pixels. The cap
        // keeps a very long score within one row of the page.
        if (column.ColumnID == 10)
            w = std::min(std::max(w, widestScore), rowWidth);
        // With a row of 1000 pixels, a column of 150 starting at 900 moves to the next line. The
        // test on x lets a column that is wider than the row stay on a line that is still empty,
        // instead of leaving a blank line above it. Both bands grow by the same step, so headings
        // and cells keep matching lines.
        if (x + w > rowWidth && x > 0) {
            top += rowStep;
            x = 0;
            ColumnHeaderBand1->Height += rowStep * 25.4 / ScreenPixelsPerInch();
            DetailBand1->Height += rowStep * 25.4 / ScreenPixelsPerInch();
        }
        // Numbers are right-aligned, and so is the first side: with the second side left-aligned
        // next to it, the two names meet in the middle.
        const bool right = column.ColumnID == 3 || column.ColumnID == 4 || column.ColumnID == 11;
        auto* heading = ColumnHeaderBand1->Add<TQRCustomLabel>();
        heading->Name = QStringLiteral("Heading%1").arg(column.ColumnID);
        heading->Caption = column.PrintCaption;
        heading->ParentFont = false;
        heading->Font = QFont(Font.family(), fontSize);
        heading->Font.setBold(true);
        heading->AutoSize = false;
        heading->WordWrap = false;
        // A caption wider than its stored column width is written smaller rather than cut.
        heading->ShrinkToFit = true;
        heading->Left = ScreenTenthsOf(x);
        heading->Top = ScreenTenthsOf(top);
        heading->Width = ScreenTenthsOf(w);
        heading->Height = 42;
        heading->Alignment = right ? Qt::AlignRight : Qt::AlignLeft;
        Headings.push_back(heading);

        auto* cell = DetailBand1->Add<TQRCustomLabel>();
        cell->Name = QStringLiteral("Cell%1").arg(column.ColumnID);
        cell->Caption = QStringLiteral(" ");
        cell->ParentFont = false;
        cell->Font = QFont(Font.family(), fontSize);
        cell->AutoSize = false;
        cell->WordWrap = false;
        cell->Ellipsis = true;
        cell->Transparent = true;
        cell->Left = ScreenTenthsOf(x);
        cell->Top = ScreenTenthsOf(top);
        cell->Width = ScreenTenthsOf(w);
        cell->Height = 42;
        cell->Alignment = right ? Qt::AlignRight : Qt::AlignLeft;
        const int tag = column.ColumnID;
        // Runs while the page is being printed and reads Match, which FillRecord has set for the
        // row by then. The column ID is copied into the lambda, since the loop variable is gone at
        // that time.
        cell->OnPrint = [this, tag](TQRCustomLabel* sender, QString& text) {
            text = QStringLiteral(" ");
            if (!Match)
                return;
            if (tag == 4 || tag == 5) {
                const bool first = tag == 4;
                text = SideText(first, false);
                // The full name is tried first, measured in the font used for printing; only when
                // it is too wide does the short form replace it. If that is still too wide, the
                // cell's ellipsis takes over.
                if (QFontMetrics(sender->PrintFont()).horizontalAdvance(text) > WidthInPixels(sender))
                    text = SideText(first, true);
                return;
            }
            const QString value = CellText(tag);
            if (!value.isEmpty())
                text = value;
        };
        // Cells and CellTags grow together, so one index serves both; FillRecord relies on this to
        // find the first side's cell.
        Cells.push_back(cell);
        CellTags.push_back(tag);
        x += w;
        // A gap of 10 after right-aligned text keeps it from touching the left-aligned column that
        // follows.
        if (right)
            x += ScaleToScreenDpi(10);
    }
}

// True when the winner is the side that Team2 shows, which then has to move to the front. Without
// a winner it is false and the usual order stands. Match must be set.
bool TqrMatchesPerDay::FirstIsTeam2() const
{
    // Team2 displays side 1 when home and away are reversed.
    const int shownSecond = Match->FReverseHomeAway ? wnSide1 : wnSide2;
    return Match->FWinner == shownSecond;
}

// The side number that is printed first. If side 2 wins with home and away as they are, Team2
// comes first and the answer is side 2. If side 2 wins while they are reversed, Team1 already
// shows side 2, and the answer is side 2 again. Without a winner it is side 1, or side 2 when
// reversed.
int TqrMatchesPerDay::FirstSide() const
{
    const bool shownFirstIsSide2 = Match->FReverseHomeAway;
    return FirstIsTeam2() != shownFirstIsSide2 ? wnSide2 : wnSide1;
}

// One code at most: the first flag that is set wins, in the order country, member ID, club, state.
QString TqrMatchesPerDay::Code(const TEntry* entry) const
{
    if (!entry)
        return {};
    if (ShowCountry)
        return entry->CountryCode();
    if (ShowMemberID)
        return entry->MemberID();
    if (ShowClub)
        return entry->Club();
    if (ShowState)
        return entry->StateCode();
    return {};
}

// The first argument chooses between the left and the right column, not between side 1 and side 2.
QString TqrMatchesPerDay::SideText(bool first, bool shortName) const
{
    // If Team2 has won, the comparison gives true for the left column and false for the right one,
    // so the teams swap. Without a winner it gives false and then true, the normal order.
    const bool team2 = FirstIsTeam2() == first;
    // Entry A is the one Team1 shows.
    const TEntry* entryA = Match->FReverseHomeAway ? Match->Entry2() : Match->Entry1();
    // The entries are swapped in the same way as the names, so that the seed and the code belong
    // to the player whose name is shown.
    const TEntry* entryB = Match->FReverseHomeAway ? Match->Entry1() : Match->Entry2();
    const TEntry* entry = team2 ? entryB : entryA;
    QString name = team2 ? Match->Team2(false, shortName, false) : Match->Team1(false, shortName, false);
    const TStage* stage = Match->FDraw ? Match->FDraw->FStage : nullptr;
    if (ShowSeed && entry && stage) {
        const QString seed = entry->StageSeed(stage);
        if (!seed.isEmpty())
            name += QStringLiteral("[%1]").arg(seed);
    }
    const QString code = Code(entry);
    if (code.isEmpty())
        return name;
    // The code goes on the inner side of each name: "Name[1] (NED)" on the left and "(GER) Name"
    // on the right, which puts the two codes next to each other between the columns.
    return first ? name + QStringLiteral(" (%1)").arg(code) : QStringLiteral("(%1) ").arg(code) + name;
}

// Holds the text of each column by its ID, for the page and for the workbook. No match, or an ID
// that is not listed, gives an empty string.
QString TqrMatchesPerDay::CellText(int columnID) const
{
    const TMatch* m = Match;
    if (!m)
        return {};
    switch (columnID) {
    case 1: return QString::number(m->ID());
    case 2: return m->FDraw ? m->FDraw->DrawName() : QString();
    case 3: return m->MatchNrStr();
    case 4: return SideText(true, false);
    case 5: return SideText(false, false);
    // Midnight counts as having no time, so such a match gets an empty cell rather than 0:00.
    case 6: return MinuteOfDay(m->FPlayTime) == 0 ? QString() : TimeToDisplayText(m->FPlayTime);
    case 7: return m->FCourt ? m->FCourt->FName : QString();
    case 8: return m->CalcLocation() ? m->CalcLocation()->FName : QString();
    case 9: return m->FRoundName;
    // Taken from the side that SideText prints first, so the score always reads in the direction
    // of the names.
    case 10: return FirstSide() == wnSide2 ? m->GetReverseScore() : m->GetScore();
    case 11: return m->FDuration == 0 ? QString() : QString::number(m->FDuration);
    case 13: return OfficialText(m->FOfficial1, ShowCountry);
    case 14: return OfficialText(m->FOfficial2, ShowCountry);
    case 20: return m->FStartTime == 0 ? QString() : TimeToDisplayText(m->FStartTime);
    case 21: return m->FEndTime == 0 ? QString() : TimeToDisplayText(m->FEndTime);
    default: return {};
    }
}

int TqrMatchesPerDay::RecordCount() const
{
    return MatchList ? MatchList->Count() : 0;
}

void TqrMatchesPerDay::FillRecord(int index)
{
    Match = MatchList->Get(index);
    // Set again for each record, so the title follows the day of the match being printed.
    Title = QStringLiteral("Matches of ") + DateToLongDayText(Match->FPlayTime);
    if (Location)
        Title += QStringLiteral(" - ") + Location->FName;
    QROrvaneHeader1->ReportTitle = Title;
    FGroupKey = DayGroupText(Match->FPlayTime);
    // Time order starts each day on a new page; court order runs the days on.
    GroupBand->ForceNewPage = VolgordeVeld == 0;
    // The last row of the list gets no line. Other rows get one where the sort field changes: the
    // court in court order, otherwise the play time.
    DetailBand1->Frame.DrawBottom = false;
    if (index + 1 < MatchList->Count()) {
        const TMatch* next = MatchList->Get(index + 1);
        DetailBand1->Frame.DrawBottom =
            VolgordeVeld == 1 ? next->FCourt != Match->FCourt : next->FPlayTime != Match->FPlayTime;
    }
    // Only the first side's column can be bold. Without a winner the comparison fails, since
    // FirstSide returns one of the two sides.
    for (size_t i = 0; i < Cells.size(); ++i)
        if (CellTags[i] == 4)
            Cells[i]->Font.setBold(Match->FWinner == FirstSide());
}

// --- workbook

bool WriteMatchListWorkbook(const QString& fileName, const TTournament& t, const QList<const TTournamentDay*>& days,
                            const TLocation* location, const QList<TMatchPrintColumn>& fields, bool byCourt,
                            int extra)
{
    // All days are collected before the writer is created. Days without matches get no sheet, and
    // if none is left the function returns false without having touched the file.
    std::vector<std::unique_ptr<TMatchList>> sheets;
    for (const TTournamentDay* day : days) {
        auto matches = std::make_unique<TMatchList>();
        SelectPrintMatches(t, {day}, nullptr, nullptr, location, *matches);
        if (matches->Count() > 0)
            sheets.push_back(std::move(matches));
    }
    if (sheets.empty())
        return false;
    // The report's cell texts serve the workbook too, with full captions.
    TqrMatchesPerDay texts;
    // The numbers are the positions in the dialog's Extra box, so the two have to change together.
    texts.ShowCountry = extra == 1;
    texts.ShowMemberID = extra == 2;
    texts.ShowClub = extra == 3;
    texts.ShowState = extra == 4;
    TXlsxWriter book(fileName);
    QStringList taken;
    const QString tournamentName = t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
    for (const auto& matches : sheets) {
        if (byCourt)
            matches->SortCourt();
        else
            matches->SortTimeMatchOrder();
        const TMatch* first = matches->Get(0);
        // A play time with day 0 has no date, which is how the list of unscheduled matches is
        // recognised. The C locale writes English day and month names whatever the computer's
        // language.
        const QString dayText = std::floor(first->FPlayTime) == 0
                                    ? QStringLiteral("Not scheduled")
                                    : QLocale::c().toString(DateTimeToQDateTime(first->FPlayTime).date(),
                                                            QStringLiteral("dddd dd MMM yyyy"));
        const QString name = TXlsxWriter::SheetNameFor(dayText, taken);
        // Each name is added before the next sheet asks for one, so SheetNameFor knows the names
        // already in use.
        taken << name;
        const int sheet = book.AddSheet(name);
        TSheetCellStyle title;
        title.Bold = true;
        title.FontSize = 12;
        book.WriteText(sheet, 0, 0, tournamentName, title);
        TSheetCellStyle date = title;
        date.FontSize = 16;
        book.WriteText(sheet, 1, 0, dayText, date);
        book.WriteText(sheet, 2, 0, ApplicationTitle() + QStringLiteral(" - ") + t.FWebsite);
        TSheetCellStyle heading;
        heading.Bold = true;
        heading.ThinBottomBorder = true;
        // Rows 0 to 2 hold the tournament, the day and the program line, row 3 the headings; the
        // matches therefore start at row 4.
        for (int c = 0; c < fields.size(); ++c)
            book.WriteText(sheet, 3, c, fields[c].Caption, heading);
        for (int r = 0; r < matches->Count(); ++r) {
            const TMatch* m = matches->Get(r);
            // The report object only formats here: it is never initialised with a list or printed,
            // so Match is set by hand for each row.
            texts.Match = m;
            // A line closes each play time, in court order too. The last row has no successor and
            // gets none.
            const bool line = r + 1 < matches->Count() && matches->Get(r + 1)->FPlayTime != m->FPlayTime;
            for (int c = 0; c < fields.size(); ++c) {
                TSheetCellStyle style;
                style.ThinBottomBorder = line;
                const int id = fields[c].ColumnID;
                const int row = 4 + r;
                // CellText puts the winner in column 4, so a decided match is bold there.
                if (id == 4)
                    style.Bold = m->FWinner != wnNone;
                switch (id) {
                // Numbers are written as numbers, so the spreadsheet can sort them and calculate
                // with them.
                case 1: book.WriteNumber(sheet, row, c, m->ID(), style); break;
                case 3: book.WriteNumber(sheet, row, c, m->FMatchNr, style); break;
                case 6: book.WriteText(sheet, row, c, m->PlayTimeAsString(), style); break;
                case 11:
                    // A duration of 0 means there is none. The empty cell is written only when it
                    // has to carry the line, which would otherwise show a gap at this column; the
                    // cases below do the same.
                    if (m->FDuration != 0)
                        book.WriteNumber(sheet, row, c, m->FDuration, style);
                    else if (line)
                        book.WriteBlank(sheet, row, c, style);
                    break;
                case 20:
                case 21: {
                    const double at = id == 20 ? m->FStartTime : m->FEndTime;
                    style.TimeOfDay = true;
                    // Only the time of day is stored: 45000.75 is written as 0.75, which is 18:00.
                    if (at != 0)
                        book.WriteDateTime(sheet, row, c, at - std::floor(at), style);
                    else if (line)
                        book.WriteBlank(sheet, row, c, style);
                    break;
                }
                default: {
                    const QString text = texts.CellText(id);
                    if (!text.isEmpty())
                        book.WriteText(sheet, row, c, text, style);
                    else if (line)
                        book.WriteBlank(sheet, row, c, style);
                }
                }
            }
        }
        book.AutoFitColumns(sheet, 1, 40);
    }
    book.Save();
    return true;
}

// --- dialog

namespace {

// The two roles may share a value because they are used on items of different lists.
constexpr int DayRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole;

} // namespace

TfrmPrintMatches::TfrmPrintMatches(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintMatches"));
    setWindowTitle(QStringLiteral("Print Matches"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    const auto list = [this](const char* name, const char* column, int width) {
        auto* view = new QTreeWidget(this);
        view->setObjectName(QLatin1String(name));
        view->setHeaderLabels({QLatin1String(column)});
        view->setColumnWidth(0, width);
        view->setRootIsDecorated(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        return view;
    };
    auto* days = new QGroupBox(QStringLiteral("Select Days"), this);
    auto* daysLayout = new QVBoxLayout(days);
    lvDay = list("lvDay", "Day", 138);
    daysLayout->addWidget(lvDay);
    auto* times = new QHBoxLayout;
    Time1 = new QLineEdit(this);
    Time1->setObjectName(QStringLiteral("Time1"));
    Time2 = new QLineEdit(this);
    Time2->setObjectName(QStringLiteral("Time2"));
    for (QLineEdit* edit : {Time1, Time2}) {
        // The mask asks for digits but not for a real time: 99:99 can be typed, and ReadPrintTime
        // refuses it when printing.
        edit->setInputMask(QStringLiteral("90:00;_"));
        edit->setMaxLength(5);
    }
    times->addWidget(new QLabel(QStringLiteral("Time :"), this));
    times->addWidget(Time1);
    times->addWidget(new QLabel(QStringLiteral("to"), this));
    times->addWidget(Time2);
    daysLayout->addLayout(times);
    grid->addWidget(days, 0, 0);

    auto* fields = new QGroupBox(QStringLiteral("Select Fields"), this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    lvFields = list("lvFields", "Field", 170);
    fieldsLayout->addWidget(lvFields);
    auto* allNone = new QHBoxLayout;
    Button6 = new QPushButton(QStringLiteral("All"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button7 = new QPushButton(QStringLiteral("None"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    allNone->addWidget(Button6);
    allNone->addWidget(Button7);
    fieldsLayout->addLayout(allNone);
    grid->addWidget(fields, 0, 1);

    auto* options = new QGridLayout;
    const auto combo = [this, options](const char* caption, const char* name, int row) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(box);
        options->addWidget(label, row, 0);
        options->addWidget(box, row, 1);
        return box;
    };
    cbLocation = combo("Location:", "cbLocation", 0);
    cbSortering = combo("Order:", "cbSortering", 1);
    cbMatchExtra = combo("Extra:", "cbMatchExtra", 2);
    grid->addLayout(options, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* caption, const char* name) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    Button3 = button("Preview", "Button3");
    Button3->setDefault(true);
    Button1 = button("Print", "Button1");
    Button4 = button("Excel", "Button4");
    Button2 = button("Close", "Button2");
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(Button3, &QPushButton::clicked, this, [this] { PrintMatchList(true); });
    connect(Button1, &QPushButton::clicked, this, [this] { PrintMatchList(false); });
    connect(Button4, &QPushButton::clicked, this, &TfrmPrintMatches::ExportMatchListXlsx);
    connect(Button2, &QPushButton::clicked, this, &TfrmPrintMatches::CloseClick);
    // The button handlers each take a copy of this lambda, so they go on working after the
    // constructor has ended.
    const auto tickAll = [this](Qt::CheckState state) {
        for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
            lvFields->topLevelItem(i)->setCheckState(0, state);
    };
    connect(Button6, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(Button7, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    // PrintMatchList hands over its finished report through this member, so assigning another
    // function changes how reports are shown or printed without touching the selection.
    Show = [](TqrMatchesPerDay& report, bool preview) {
        if (preview)
            PreviewReport(report);
        else
            report.Print();
    };

    // FormCreate
    const TTournament& t = *::Tournament;
    auto* unscheduled = new QTreeWidgetItem(lvDay);
    // This item gets no day pointer; TickedDays then reads null, which AppendDayMatches takes as
    // the matches not scheduled.
    unscheduled->setText(0, QStringLiteral("Not scheduled"));
    unscheduled->setCheckState(0, Qt::Unchecked);
    const double today = std::floor(Now());
    QTreeWidgetItem* start = nullptr;
    for (TTournamentDay* day : *t.TournamentDays) {
        auto* item = new QTreeWidgetItem(lvDay);
        item->setText(0, DateToShortDayText(day->FDate));
        item->setData(0, DayRole, QVariant::fromValue<void*>(day));
        item->setCheckState(0, Qt::Unchecked);
        if (!start && std::floor(day->FDate) >= today)
            start = item;
    }
    // The first day from today on is only made current and scrolled into view. No day is ticked
    // for the user.
    if (start) {
        lvDay->setCurrentItem(start);
        lvDay->scrollToItem(start);
    }
    // Without stored values the window runs from 0:00 to 23:59, which covers the whole day.
    const QTime from = TimeOfDay(ReadSettingFloat(QStringLiteral("PrintMatchTime1"), 0));
    const QTime to = TimeOfDay(ReadSettingFloat(QStringLiteral("PrintMatchTime2"), (23 * 60 + 59) / 1440.0));
    Time1->setText(from.toString(QStringLiteral("HH:mm")));
    Time2->setText(to.toString(QStringLiteral("HH:mm")));

    FColumns = OfferedMatchColumns(t);
    QList<int> stored;
    // Parts that are not numbers are passed over: "6,x,2" gives 6 and 2.
    for (const QString& part : Configuration().MatchFields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            stored << id;
    }
    bool anyTicked = false;
    for (const TMatchPrintColumn& c : FColumns) {
        // Row i of this list belongs to FColumns[i]. TickedFields depends on that, so the list
        // must not be sorted or filtered on its own.
        auto* item = new QTreeWidgetItem(lvFields);
        item->setText(0, c.Caption);
        item->setData(0, FieldRole, c.ColumnID);
        const bool ticked = stored.contains(c.ColumnID);
        anyTicked = anyTicked || ticked;
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    // With nothing stored, or only columns that are not offered for this sport, all fields are
    // ticked instead of none.
    if (!anyTicked)
        tickAll(Qt::Checked);

    cbLocation->addItem(QStringLiteral("<All>"));
    for (TLocation* l : *t.Locations)
        cbLocation->addItem(l->FName, QVariant::fromValue<void*>(l));
    cbLocation->setCurrentIndex(0);
    cbSortering->addItems({QStringLiteral("Time"), CourtTerms[0]});
    cbSortering->setCurrentIndex(0);
    // The edition changes only the wording of the third entry; its position, and so its meaning,
    // stays the same.
    const int edition = Edition();
    const bool qvf = edition == 1 || edition == 2 || (edition >= 5 && edition <= 8);
    cbMatchExtra->addItems({QStringLiteral("<None>"), QStringLiteral("Country"),
                            qvf ? QStringLiteral("QVFID") : QStringLiteral("Member ID"), QStringLiteral("Club"),
                            QStringLiteral("State")});
    const int extra = ReadSettingInteger(QStringLiteral("MatchReportExtra"), 0);
    // A stored number outside the list falls back to 0: with five entries, a 7 selects "<None>".
    cbMatchExtra->setCurrentIndex(extra >= 0 && extra < cbMatchExtra->count() ? extra : 0);
}

// Follows the order of the list, so the null for unscheduled matches comes first when it is
// ticked.
QList<const TTournamentDay*> TfrmPrintMatches::TickedDays() const
{
    QList<const TTournamentDay*> days;
    for (int i = 0; i < lvDay->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvDay->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            days << static_cast<const TTournamentDay*>(item->data(0, DayRole).value<void*>());
    }
    return days;
}

QList<TMatchPrintColumn> TfrmPrintMatches::TickedFields() const
{
    QList<TMatchPrintColumn> fields;
    for (int i = 0; i < lvFields->topLevelItemCount() && i < FColumns.size(); ++i)
        if (lvFields->topLevelItem(i)->checkState(0) == Qt::Checked)
            fields << FColumns[i];
    return fields;
}

// Each time is stored on its own, and an invalid one leaves the earlier setting in place.
void TfrmPrintMatches::SaveTimeWindow()
{
    double time = 0;
    if (ReadPrintTime(Time1->text(), time))
        WriteSettingFloat(QStringLiteral("PrintMatchTime1"), time);
    if (ReadPrintTime(Time2->text(), time))
        WriteSettingFloat(QStringLiteral("PrintMatchTime2"), time);
}

bool TfrmPrintMatches::PrintMatchList(bool preview)
{
    double time1 = 0, time2 = 0;
    // Stops at the first invalid field and puts the cursor there; nothing is saved or selected in
    // that case.
    for (auto [edit, time] : {std::pair{Time1, &time1}, std::pair{Time2, &time2}}) {
        if (!ReadPrintTime(edit->text(), *time)) {
            ShowError(QStringLiteral("Not a valid time"));
            edit->setFocus();
            return false;
        }
    }
    // Saved before the selection, so the window is remembered even if no match falls within it.
    SaveTimeWindow();
    bool printed = false;
    RunReportCommand({}, [&](THourglass& hourglass) {
        const auto* location = static_cast<const TLocation*>(cbLocation->currentData().value<void*>());
        TMatchList matches;
        SelectPrintMatches(*::Tournament, TickedDays(), &time1, &time2, location, matches);
        if (matches.Count() == 0) {
            hourglass.Reset();
            ShowInformation(QStringLiteral("There are no matches to print."));
            return;
        }
        TqrMatchesPerDay report;
        SetupReportPrinter(report);
        report.Location = location;
        // The sort and VolgordeVeld have to agree, because the report bases its page breaks and
        // lines on the latter without looking at the actual order.
        if (cbSortering->currentIndex() == 1) {
            matches.SortCourt();
            report.VolgordeVeld = 1;
        } else {
            matches.SortTimeMatchOrder();
            report.VolgordeVeld = 0;
        }
        const int extra = cbMatchExtra->currentIndex();
        report.ShowCountry = extra == 1;
        report.ShowMemberID = extra == 2;
        report.ShowClub = extra == 3;
        report.ShowState = extra == 4;
        report.ShowSeed = true;
        // Init comes first because BuildColumns measures the names and scores of this list.
        report.Init(&matches);
        report.BuildColumns(TickedFields());
        hourglass.Reset();
        Show(report, preview);
        // Stored only once the report has been shown, so a run without matches leaves the setting
        // as it was.
        WriteSettingInteger(QStringLiteral("MatchReportExtra"), extra);
        printed = true;
    });
    return printed;
}

// Exports whole days: the time window of the dialog is neither read nor passed on.
void TfrmPrintMatches::ExportMatchListXlsx()
{
    const TTournament& t = *::Tournament;
    const auto* location = static_cast<const TLocation*>(cbLocation->currentData().value<void*>());
    QString proposed =
        QStringLiteral("Matches of ") + (t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString());
    if (location)
        proposed += QStringLiteral(" (%1)").arg(location->FName);
    const QString file = SaveFileNameWithExtension(this, QStringLiteral("Excel"), RemoveInvalidFileNameChars(proposed),
                                                   QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    // Starts as true so that only an explicit false from the writer brings up the message below.
    bool written = true;
    RunReportCommand({}, [&](THourglass& hourglass) {
        written = WriteMatchListWorkbook(file, t, TickedDays(), location, TickedFields(),
                                         cbSortering->currentIndex() == 1, cbMatchExtra->currentIndex());
        hourglass.Reset();
    });
    // A workbook without sheets would not open: nothing is written then.
    if (!written)
        ShowInformation(QStringLiteral("There are no matches to print."));
}

// The ticked fields are stored here and nowhere else in the dialog, as a list such as "6,2,3" that
// the constructor reads back. With no field ticked the text is empty, and the next time the dialog
// opens all fields are ticked.
void TfrmPrintMatches::CloseClick()
{
    QStringList ids;
    for (const TMatchPrintColumn& c : TickedFields())
        ids << QString::number(c.ColumnID);
    Configuration().MatchFields = ids.join(QLatin1Char(','));
    Configuration().Save();
    accept();
}
