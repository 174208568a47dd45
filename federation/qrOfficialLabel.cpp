/*
 * Works out the texts of one official's row and draws them as a framed row in two parts. Print
 * hands the official, the global tournament and the edition to OfficialRowTexts, which takes the
 * column dates from TournamentDayRange and a chair umpire's figures from ChairUmpireMatchesPerDay.
 * Print then places the finished texts in boxes and decides nothing about their content except
 * where the mark for a non-registered official goes. Without an official or a tournament nothing
 * is drawn.
 */
#include "federation/qrOfficialLabel.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "reports/framework/OrvaneQRTools.h"

#include <cmath>

namespace {

constexpr int ChairUmpire = 10;
constexpr int ChiefUmpire = 9;

// A status that is not listed here, including one added to the enumeration later, does not count
// until it gets its own case.
bool CountsOnTheForm(const TMatch* match)
{
    switch (match->FScoreStatus) {
    case ssNormal:
    case ssRetired:
    case ssDefaultMisconduct:
    case ssDefaultOther:
        return true;
    default:
        return false;
    }
}

// Cells that are null or belong to no order of play are passed over. Dates are compared without
// their time, and the strict comparison keeps the first cell found among those of the same date.
// The result can be null, which the caller has to test.
const TTournamentDay* MatchDay(const TTournament& tournament, const TMatch* match)
{
    const TTournamentDay* earliest = nullptr;
    for (const TOrderOfPlayItem* item : *match->FOrderOfPlayItems) {
        const TTournamentDay* day =
            item && item->FOrderOfPlay ? item->FOrderOfPlay->FTournamentDay : static_cast<TTournamentDay*>(nullptr);
        if (day && (!earliest || DateOf(day->FDate) < DateOf(earliest->FDate)))
            earliest = day;
    }
    return earliest ? earliest : tournament.TournamentDays->ItemByDate(match->FPlayTime);
}

// The whole day number, so that comparisons ignore the time of day: 45000.75 gives 45000. Rounding
// down, unlike a bare cast, also holds for negative values: -1.5 gives -2.
int Days(TDateTime value)
{
    return int(std::floor(value));
}

} // namespace

std::map<const TTournamentDay*, int> ChairUmpireMatchesPerDay(const TTournament& tournament, const TOfficial& official)
{
    std::map<const TTournamentDay*, int> counts;
    // A day gets an entry only with its first counted match, so a missing key means no matches and
    // readers must look it up with find.
    for (const TMatch* match : *official.FMatches)
        if (match && CountsOnTheForm(match))
            if (const TTournamentDay* day = MatchDay(tournament, match))
                ++counts[day];
    return counts;
}

void TournamentDayRange(const TTournament& tournament, TDateTime& first, TDateTime& last)
{
    // The start values are the wrong way round so that the first day replaces both. This relies on
    // tournament dates lying between the two; without days, first stays after last and no column
    // gets a caption.
    first = EncodeDate(3000, 1, 1);
    last = EncodeDate(2000, 1, 1);
    for (const TTournamentDay* day : *tournament.TournamentDays) {
        first = std::min(first, DateOf(day->FDate));
        last = std::max(last, DateOf(day->FDate));
    }
}

TOfficialRow OfficialRowTexts(const TTournament& tournament, const TOfficial& official, int edition)
{
    TOfficialRow row;
    TDateTime first = 0, last = 0;
    TournamentDayRange(tournament, first, last);
    const bool chairUmpire = official.FQVFfunction == ChairUmpire;
    const auto counts =
        chairUmpire ? ChairUmpireMatchesPerDay(tournament, official) : std::map<const TTournamentDay*, int>();
    int marked = 0;
    // The columns start one day before the first tournament day: if that is the 10th, column 0 is
    // the 9th and column 11 the 20th. Captions stop after the last day.
    for (int i = 0; i < 12; ++i) {
        const TDateTime date = first - 1 + i;
        if (Days(date) <= Days(last))
            row.DayCaptions[i] = FormatDateTime(QStringLiteral("ddd"), date);
        if (chairUmpire) {
            if (const TTournamentDay* day = tournament.TournamentDays->ItemByDate(date)) {
                // The counts are keyed by the day object, not its date, so this finds an entry
                // only if the order of play refers to the same object. A tournament day without
                // matches shows 0, while a date that is no tournament day stays blank.
                const auto found = counts.find(day);
                row.DayValues[i] = QString::number(found == counts.end() ? 0 : found->second);
            }
        } else if (Days(date) >= Days(official.FStartDate) && Days(date) <= Days(official.FEndDate)) {
            // Both ends count: an official working from the 12th to the 15th gets four crosses,
            // and the total is the number of crosses.
            row.DayValues[i] = QStringLiteral("X");
            ++marked;
        }
    }
    int total = marked;
    if (chairUmpire) {
        // Summed over the counts rather than the columns: in a 14-day tournament days 12 to 14
        // have no column, yet their matches are in the total.
        total = 0;
        for (const auto& [day, count] : counts)
            total += count;
    }
    row.Total = QString::number(total);

    const int function = official.FQVFfunction;
    QString badge;
    if (function >= 1 && function <= 7)
        badge = OfficialBadgeName(official.FRefereeCertification);
    else if (function == ChiefUmpire)
        badge = OfficialBadgeName(official.FChiefUmpireCertification);
    else if (function == ChairUmpire)
        badge = OfficialBadgeName(official.FChairUmpireCertification);
    const bool certified = (function >= 1 && function <= 7) || function == ChiefUmpire || function == ChairUmpire;
    row.Certification = certified ? QStringLiteral(" ") + badge : QString();
    row.NonRegistered = official.FOfficialID.trimmed().isEmpty();
    row.Nationality = QStringLiteral(" ") + (official.FCountry ? official.FCountry->FCode : QString());
    row.Remarks = QStringLiteral(" ");
    if (official.FWorkedQualies) {
        const bool shortText = edition == 2 || edition == 5 || edition == 6 || edition == 7;
        row.Remarks += shortText ? QStringLiteral("Worked as Off-court Umpire")
                                 : QStringLiteral("Worked qualifying as Off-court Umpire");
        row.Remarks += QStringLiteral("  ");
    }
    row.Remarks += official.FRemarks;
    return row;
}

TQROfficialLabel::TQROfficialLabel()
{
    Height = 151;
}

void TQROfficialLabel::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !FOfficial || !::Tournament)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const TOfficialRow row = OfficialRowTexts(*::Tournament, *FOfficial, Edition());
    // Millimetres from the row's top-left corner in printer pixels.
    const auto x = [&](double mm) { return r.left() + printer.XSize(mm * 10); };
    const auto y = [&](double mm) { return r.top() + printer.YSize(mm * 10); };
    const int right = r.right();
    const int bottom = r.bottom();
    const double middle = 7.5;
    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    const auto font = [&](double points, bool bold) {
        QFont f = face;
        f.setPointSizeF(points);
        f.setBold(bold);
        canvas.Font = f;
    };
    const int line = Qt::TextSingleLine | Qt::AlignTop;
    // The value starts 3 mm below the box's top, under the caption. Texts keep one pixel off the
    // border, and trailing blanks count towards the width, so they act as a margin in
    // right-aligned text.
    const auto box = [&](int left, int top, int boxRight, int boxBottom, const QString& caption, const QString& value,
                         bool boldValue, Qt::Alignment alignment) {
        canvas.Rectangle(QRect(QPoint(left, top), QPoint(boxRight, boxBottom)));
        font(6, false);
        canvas.TextRect(QRect(QPoint(left + 1, top + 1), QPoint(boxRight - 1, boxBottom - 1)), caption,
                        line | int(alignment == Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::TextIncludeTrailingSpaces);
        font(8, boldValue);
        canvas.TextRect(QRect(QPoint(left + 1, top + printer.YSize(30)), QPoint(boxRight - 1, boxBottom - 1)), value,
                        line | int(alignment) | Qt::TextIncludeTrailingSpaces);
    };

    // The clear brush must be set before the first box, since later rectangles, the closing frame
    // above all, are drawn over finished texts.
    canvas.Brush = Qt::NoBrush;
    canvas.FontColor = Qt::black;
    SetReportPen(&printer, canvas, 0, 1);
    // Upper part.
    box(x(0), y(0), x(35), y(middle), QStringLiteral(" Family Name"), QStringLiteral(" ") + FOfficial->FName, true,
        Qt::AlignLeft);
    box(x(35), y(0), x(65), y(middle), QStringLiteral(" First Name"), QStringLiteral(" ") + FOfficial->FFirstName, true,
        Qt::AlignLeft);
    // Twelve columns of 8 mm run from 65 to 161 mm, exactly where the total begins; another number
    // or width of columns would move that box too.
    for (int i = 0; i < 12; ++i)
        box(x(65 + 8 * i), y(0), x(73 + 8 * i), y(middle), row.DayCaptions[i], row.DayValues[i], false,
            Qt::AlignHCenter);
    box(x(161), y(0), x(173), y(middle), QStringLiteral("Total"), row.Total, true, Qt::AlignHCenter);
    // Lower part.
    box(x(0), y(middle), x(35), bottom, QStringLiteral(" QVF Certification/Nat'l Certif."), row.Certification, false,
        Qt::AlignLeft);
    // Shares the line of the certification, which stands at the left of the same box while this
    // mark stands at its right.
    if (row.NonRegistered) {
        font(8, true);
        canvas.TextRect(QRect(QPoint(x(0) + 1, y(middle) + printer.YSize(30)), QPoint(x(35) - 1, bottom - 1)),
                        QStringLiteral("NON REG") + QStringLiteral(" "),
                        line | Qt::AlignRight | Qt::TextIncludeTrailingSpaces);
    }
    box(x(35), y(middle), x(65), bottom, QStringLiteral(" Nationality"), row.Nationality, false, Qt::AlignLeft);
    box(x(65), y(middle), right, bottom, QStringLiteral(" Remarks"), row.Remarks, false, Qt::AlignLeft);
    // The last column over both parts stays empty.
    canvas.Rectangle(QRect(QPoint(x(173), y(0)), QPoint(right, bottom)));
    // The heavier outline comes last so that it covers the thin box borders along the row's edge.
    SetReportPen(&printer, canvas, 0, 4);
    canvas.Rectangle(r);
}
