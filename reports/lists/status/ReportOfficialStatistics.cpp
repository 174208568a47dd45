/*
 * Counts for each official the matches worked in the two official roles and prints them as a
 * landscape table with grand totals. For a run, StartRecords clears the totals and sets the
 * headings for the sport; then FillRecord counts one official through CountOfficialMatches, fills
 * the row and adds to the totals. The summary labels read those totals only when they print, after
 * the rows have been added. Whether the second role is shown in the rows depends on the sport of
 * the global tournament.
 */
#include "reports/lists/status/ReportOfficialStatistics.h"

#include "model/OrvaneTournament.h"
#include "reports/lists/status/OffenceReports.h"

// Several match types share a column: 1, 7, 11 and 101 all give 0, while 5 alone gives 4. The
// result indexes the five-element count arrays, so callers must rule out -1 first.
int OfficialKindOfMatchType(int matchType)
{
    switch (matchType) {
    case 1: case 7: case 11: case 101: return 0;
    case 2: case 12: return 1;
    case 3: case 13: case 17: case 102: return 2;
    case 4: case 14: return 3;
    case 5: return 4;
    default: return -1;
    }
}

// Goes through the official's matches and then the rubbers, comparing the two official fields by
// address. Entries with status ssWalkover or ssNoMatch count nowhere. An official who holds both
// roles in a match is counted once in each.
TOfficialCounts CountOfficialMatches(const TOfficial& official)
{
    TOfficialCounts counts;
    const auto skipped = [](int status) { return status == ssWalkover || status == ssNoMatch; };
    for (const TMatch* match : *official.FMatches) {
        if (skipped(match->FScoreStatus))
            continue;
        const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
        // A match without a draw or event, or of a type outside the five kinds, gets -1 and counts
        // in the totals only. An official with three umpired matches of kind 0 and one of no kind
        // ends with Umpire[0] at 3 and TotalUmpire at 4.
        const int kind = event ? OfficialKindOfMatchType(event->MatchType()) : -1;
        if (match->FOfficial1 == &official) {
            ++counts.TotalUmpire;
            if (kind >= 0)
                ++counts.Umpire[size_t(kind)];
        }
        if (match->FOfficial2 == &official) {
            ++counts.TotalSJ;
            if (kind >= 0)
                ++counts.ServiceJudge[size_t(kind)];
        }
    }
    // Rubbers add to no kind column, so an official's totals can exceed the sum of the five
    // columns.
    for (const TSubMatch* rubber : *official.FSubMatches) {
        if (skipped(rubber->FScoreStatus))
            continue;
        if (rubber->FOfficial1 == &official)
            ++counts.TotalUmpire;
        if (rubber->FOfficial2 == &official)
            ++counts.TotalSJ;
    }
    return counts;
}

namespace {

// Row cells leave a zero blank; the grand totals do not pass through here and print 0.
QString Count(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

// The order must match the indexes OfficialKindOfMatchType returns, since the same index picks
// caption, position and count.
const char* const KindCaptions[5] = {"MS", "WS", "MD", "WD", "XD"};

} // namespace

TqrOfficialStatistics::TqrOfficialStatistics()
    : TListReportBase(QStringLiteral("Official Statistics"), QPageLayout::Landscape)
{
    PageHeaderBand1->Frame.DrawBottom = true;
    ColumnHeaderBand1->Height = 8.5;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    const auto heading = [this](const QString& name, double left, double top, const QString& caption) {
        return AddMMCell(ColumnHeaderBand1, name, left, top, 16, caption, Qt::AlignLeft, true);
    };
    heading(QStringLiteral("lblNameHeading"), 0, 4.5, QStringLiteral("Name"));
    heading(QStringLiteral("lblCountryHeading"), 66.7, 4.5, QStringLiteral("Country"));
    const double umpireAt[5] = {99.0, 119.9, 140.8, 162.2, 183.1};
    const double sjAt[5] = {104.5, 125.4, 147.4, 167.7, 188.9};
    const double kindAt[5] = {101.9, 122.0, 143.1, 164.3, 185.5};
    const double countUmpire[5] = {95.3, 116.4, 137.6, 158.8, 179.9};
    const double countSJ[5] = {102.4, 123.6, 145.5, 165.9, 187.1};
    DetailBand1->Height = 4.2;
    lblName = AddMMCell(DetailBand1, QStringLiteral("lblName"), 0, 0, 64.8);
    lblCountry = AddMMCell(DetailBand1, QStringLiteral("lblCountry"), 66.7, 0, 20);
    for (int k = 0; k < 5; ++k) {
        const QString kind = QLatin1String(KindCaptions[k]);
        heading(QStringLiteral("lblKind") + kind, kindAt[k], 0.5, kind);
        heading(QStringLiteral("lblU") + kind, umpireAt[k], 4.5, QStringLiteral("U:"));
        // This heading is kept in a member because StartRecords changes its text with the sport;
        // the U: heading stays as it is.
        lblKindSJHeading[size_t(k)] = heading(QStringLiteral("lblSJ") + kind, sjAt[k], 4.5, QStringLiteral("SJ:"));
        lblKindUmpire[size_t(k)] =
            AddMMCell(DetailBand1, QStringLiteral("lblUmpire") + kind, countUmpire[k], 0, 6.4, {}, Qt::AlignRight);
        lblKindSJ[size_t(k)] =
            AddMMCell(DetailBand1, QStringLiteral("lblSJ") + kind, countSJ[k], 0, 6.4, {}, Qt::AlignRight);
    }
    lblUmpireHeading = heading(QStringLiteral("lblUmpireHeading"), 228.6, 4.5, QStringLiteral("Umpire"));
    lblSJHeading = heading(QStringLiteral("lblSJHeading"), 246.1, 4.5, QStringLiteral("SJ"));
    lblTotalHeading = heading(QStringLiteral("lblTotalHeading"), 251.4, 4.5, QStringLiteral("Total"));
    lblUmpire = AddMMCell(DetailBand1, QStringLiteral("lblUmpire"), 231.8, 0, 7.9, {}, Qt::AlignRight);
    lblSJ = AddMMCell(DetailBand1, QStringLiteral("lblSJ"), 241.8, 0, 7.9, {}, Qt::AlignRight);
    lblSum = AddMMCell(DetailBand1, QStringLiteral("lblSum"), 251.4, 0, 7.9, {}, Qt::AlignRight);

    SummaryBand = AddBand(rbSummary);
    SummaryBand->Name = QStringLiteral("SummaryBand");
    SummaryBand->Height = 4.2;
    SummaryBand->Frame.DrawTop = true;
    AddMMCell(SummaryBand, QStringLiteral("lblTotal"), 0, 0, 30, QStringLiteral("Total"), Qt::AlignLeft, true);
    lblTotalUmpire = AddMMCell(SummaryBand, QStringLiteral("lblTotalUmpire"), 231.8, 0, 7.9, {}, Qt::AlignRight, true);
    lblTotalSJ = AddMMCell(SummaryBand, QStringLiteral("lblTotalSJ"), 241.8, 0, 7.9, {}, Qt::AlignRight, true);
    // The text is made at print time, because the totals are still 0 when the constructor runs.
    lblTotalUmpire->OnPrint = [this](TQRCustomLabel*, QString& text) { text = QString::number(TotalUmpire); };
    lblTotalSJ->OnPrint = [this](TQRCustomLabel*, QString& text) { text = QString::number(TotalSJ); };
    PageFooterBand1->Height = 7.4;
}

bool TqrOfficialStatistics::ServiceJudges() const
{
    const TSport sport = ::Tournament ? ::Tournament->FSport : 0;
    return sport == spSquash || sport == spBadminton || sport == spTableTennis;
}

void TqrOfficialStatistics::StartRecords()
{
    // The totals build up in FillRecord, so without this reset a second run of the same report
    // would add to the first.
    TotalUmpire = 0;
    TotalSJ = 0;
    const bool squash = ::Tournament && ::Tournament->FSport == spSquash;
    lblUmpireHeading->Caption = squash ? QStringLiteral("Referee") : QStringLiteral("Umpire");
    const bool sj = ServiceJudges();
    lblSJHeading->Caption = !sj ? QStringLiteral(" ") : squash ? QStringLiteral("Marker") : QStringLiteral("SJ");
    lblTotalHeading->Caption = sj ? QStringLiteral("Total") : QStringLiteral(" ");
    for (TQRCustomLabel* label : lblKindSJHeading)
        label->Caption = sj ? QStringLiteral("SJ:") : QStringLiteral(" ");
}

int TqrOfficialStatistics::RecordCount() const
{
    return OfficialList ? OfficialList->Count() : 0;
}

void TqrOfficialStatistics::FillRecord(int index)
{
    const TOfficial* official = OfficialList->Get(index);
    lblName->Caption = official->LFName();
    lblCountry->Caption = official->FCountry ? official->FCountry->FCode : QStringLiteral(" ");
    const TOfficialCounts counts = CountOfficialMatches(*official);
    const bool sj = ServiceJudges();
    for (size_t k = 0; k < 5; ++k) {
        lblKindUmpire[k]->Caption = Count(counts.Umpire[k]);
        lblKindSJ[k]->Caption = sj ? Count(counts.ServiceJudge[k]) : QStringLiteral(" ");
    }
    lblUmpire->Caption = Count(counts.TotalUmpire);
    lblSJ->Caption = sj ? Count(counts.TotalSJ) : QStringLiteral(" ");
    lblSum->Caption = sj ? Count(counts.TotalUmpire + counts.TotalSJ) : QStringLiteral(" ");
    // Each call adds to the totals, so a record must be filled just once per run.
    TotalUmpire += counts.TotalUmpire;
    TotalSJ += counts.TotalSJ;
}
