#include "reports/matches/courtschedule/qrCourtSchedule.h"

#include "foundation/Helpers.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/matches/OOPReportParts.h"
#include "reports/matches/courtschedule/CourtScheduleSections.h"

namespace {

// Pens in tenths of a millimetre, and the number column and heading row as the printed order of play has.
constexpr int ScheduleOuterPen = 4;
constexpr int ScheduleInnerPen = 1;
constexpr double ScheduleNumberWidth = 150;
constexpr double ScheduleHeadingHeight = 60;
constexpr int ScheduleCellLines = 8;
constexpr int ScheduleStartPoints = 40;
constexpr int ScheduleLowestPoints = 5;
constexpr int ScheduleTextLowest = 4;
constexpr double ScheduleFooterHeight = 7.4;

QRectF ScheduleBox(int left, int top, int right, int bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

void ScheduleFrame(TCanvas& canvas, const QRectF& r)
{
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
}

void SchedulePoints(TCanvas& canvas, int points)
{
    canvas.Font.setPointSize(points);
}

void ScheduleShrink(TCanvas& canvas, const QString& text, double width, int lowest)
{
    while (canvas.TextWidth(text) > width && canvas.Font.pointSize() > lowest)
        SchedulePoints(canvas, canvas.Font.pointSize() - 1);
}

QFont ScheduleFont(int points, bool bold)
{
    QFont font(QString::fromLatin1(OOPReportFontFamily), points);
    font.setBold(bold);
    return font;
}

} // namespace

QString CourtScheduleCaption()
{
    return QStringLiteral("%1 Schedule").arg(CourtTerms[0]);
}

// --- TQRCourtScheduleSection ---

TQRCourtScheduleSection::TQRCourtScheduleSection()
    : DayMatchList(std::make_unique<TMatchList>()), TournamentTimeList(std::make_unique<TTournamentTimeList>())
{
    Name = QStringLiteral("QRCourtScheduleSection");
}

TQRCourtScheduleSection::~TQRCourtScheduleSection() = default;

void TQRCourtScheduleSection::SetCourtScheduleSection(TCourtScheduleSection* section)
{
    FSection = section;
    DayMatchList->Clear();
    TournamentTimeList->Clear();
    if (!section || !::Tournament)
        return;
    ::Tournament->GetMatchesPerDay(section->TournamentDay, DayMatchList.get());
    GetCourtScheduleTimes(section->TournamentDay, *TournamentTimeList);
}

void TQRCourtScheduleSection::Print(double ofsX, double ofsY)
{
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing() || !FSection)
        return;
    DrawCourtScheduleSection(PrintRect(ofsX, ofsY));
}

void TQRCourtScheduleSection::DrawCourtScheduleSection(const QRect& r)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    canvas.Font = ParentReport() ? ParentReport()->Font : QFont();
    canvas.Font.setBold(false);
    canvas.Font.setItalic(false);
    canvas.FontColor = Qt::black;

    const int left = r.left();
    const int top = r.top();
    SetReportPen(&printer, canvas, psSolid, ScheduleOuterPen);
    ScheduleFrame(canvas, QRectF(r));
    SetReportPen(&printer, canvas, psSolid, ScheduleInnerPen);

    const int numberRight = left + printer.XSize(ScheduleNumberWidth);
    const int headingBottom = top + printer.YSize(ScheduleHeadingHeight);
    const int rows = FSection->Y2 - FSection->Y1 + 1;
    const int columns = FSection->X2 - FSection->X1 + 1;
    // A day without slots has no rows: its page keeps only the outer frame.
    double h = double(r.height() - (headingBottom - top)) / std::max(rows, 1);
    const double w = double(r.width() - (numberRight - left)) / std::max(columns, 1);
    if (h > w)
        h = w;
    const auto rowTop = [&](int k) { return headingBottom + int(Round(k * h)); };
    const auto columnLeft = [&](int k) { return numberRight + int(Round(k * w)); };

    const TCourtList& courts = *FSection->CourtList;
    const int oneLine = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    TMatchList slotMatches;
    for (int i = FSection->Y1; i <= FSection->Y2; ++i) {
        const int k = i - FSection->Y1;
        const int cellTop = rowTop(k);
        const int cellBottom = rowTop(k + 1);
        std::vector<TMatch*> row;
        if (i <= TournamentTimeList->Count()) {
            GetSlotMatches(*DayMatchList, TournamentTimeList->GetTournamentTime(i - 1)->FTime, slotMatches);
            row = AssignSlotMatchesToColumns(courts, slotMatches);
        }
        for (int j = FSection->X1; j <= FSection->X2; ++j) {
            const int c = j - FSection->X1;
            const int cellLeft = columnLeft(c);
            const int cellRight = columnLeft(c + 1);
            if (i == FSection->Y1) {
                const QRectF heading = ScheduleBox(cellLeft, top, cellRight, headingBottom);
                ScheduleFrame(canvas, heading);
                const TCourt* court = j <= courts.Count() ? courts.GetCourt(j - 1) : nullptr;
                const int previousPoints = canvas.Font.pointSize();
                canvas.Font.setBold(true);
                if (court) {
                    SchedulePoints(canvas, 12);
                    ScheduleShrink(canvas, court->FName, heading.width(), ScheduleTextLowest);
                    canvas.TextRect(heading, court->FName, oneLine);
                }
                SchedulePoints(canvas, previousPoints);
                canvas.Font.setBold(false);
            }
            const TMatch* match = j <= int(row.size()) ? row[size_t(j - 1)] : nullptr;
            DrawCourtScheduleCell(QRect(QPoint(cellLeft, cellTop), QPoint(cellRight - 1, cellBottom - 1)), match);
        }
        const QRectF number = ScheduleBox(left, cellTop, numberRight, cellBottom);
        ScheduleFrame(canvas, number);
        canvas.Font.setBold(true);
        canvas.Font.setItalic(false);
        const int numberTop = cellTop + (cellBottom - cellTop) / 8;
        canvas.TextRect(ScheduleBox(left, numberTop, numberRight, cellBottom), QString::number(i),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    }
}

void TQRCourtScheduleSection::DrawCourtScheduleCell(const QRect& cell, const TMatch* match)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRectF box(cell.left(), cell.top(), cell.width(), cell.height());
    ScheduleFrame(canvas, box);
    const int lineHeight = cell.height() / ScheduleCellLines;
    SchedulePoints(canvas, ScheduleStartPoints);
    while (canvas.TextHeight(QStringLiteral("0")) > lineHeight && canvas.Font.pointSize() > ScheduleLowestPoints)
        SchedulePoints(canvas, canvas.Font.pointSize() - 1);
    if (!match)
        return;
    const int cellPoints = canvas.Font.pointSize();
    const int extra = ::Tournament ? ::Tournament->FOOPExtra : oeNone;

    for (int line = 1; line <= ScheduleCellLines; ++line) {
        bool bold = false;
        bool italic = false;
        QString text;
        switch (line) {
        case 1:
            text = TimeToDisplayText(match->FPlayTime);
            bold = true;
            break;
        case 2:
            text = (match->FDraw ? match->FDraw->FName : QString()) + QLatin1Char(' ') + match->FRoundName +
                   QLatin1Char(' ') + match->MatchNrStr();
            italic = true;
            break;
        case 3:
            text = match->OOPLine(2, bold, italic, extra, vsNormal);
            break;
        case 4:
            text = match->OOPLine(1, bold, italic, extra, vsNormal);
            break;
        case 5:
            text = QStringLiteral("vs.");
            break;
        case 6:
            text = match->OOPLine(3, bold, italic, extra, vsNormal);
            break;
        case 7:
            text = match->OOPLine(4, bold, italic, extra, vsNormal);
            break;
        default:
            if (match->FWinner == wnNone) {
                const QString score = match->GetScore();
                text = score.isEmpty() ? QString() : QStringLiteral("To finish ") + score;
            } else {
                text = match->FWinner == wnSide2 ? match->GetReverseScore() : match->GetScore();
            }
            break;
        }
        canvas.Font.setBold(bold);
        canvas.Font.setItalic(italic);
        if (text.isEmpty())
            continue;
        ScheduleShrink(canvas, text, box.width(), ScheduleTextLowest);
        const QRectF band(box.left(), box.top() + lineHeight * (line - 1), box.width(), lineHeight);
        canvas.TextRect(band, text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
        SchedulePoints(canvas, cellPoints);
    }
}

// --- TqrCourtSchedule2 ---

TqrCourtSchedule2::TqrCourtSchedule2()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = OOPReportMargin;
    Font = ScheduleFont(10, false);
    FirstPageHeader = true;
    LastPageFooter = true;

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = ScheduleFont(16, true);
    QROrvaneHeader1->Font2 = ScheduleFont(12, true);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QRCourtScheduleSection1 = DetailBand1->Add<TQRCourtScheduleSection>();
    QRCourtScheduleSection1->Name = QStringLiteral("QRCourtScheduleSection1");

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = ScheduleFooterHeight;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = ScheduleFooterHeight * 10;

    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
    SizeBands();
}

void TqrCourtSchedule2::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
}

void TqrCourtSchedule2::SizeBands()
{
    DetailBand1->Height =
        Page.Length() - Page.TopMargin - Page.BottomMargin - PageHeaderBand1->Height - PageFooterBand1->Height;
    QRCourtScheduleSection1->Left = 0;
    QRCourtScheduleSection1->Top = 0;
    QRCourtScheduleSection1->Width = DetailBand1->Width() * 10;
    QRCourtScheduleSection1->Height = DetailBand1->Height * 10;
}

void TqrCourtSchedule2::Init(TCourtScheduleSectionList* sections)
{
    CourtScheduleSectionList = sections;
    SizeBands();
}

void TqrCourtSchedule2::QuickRepBeforePrint()
{
    FIndex = 0;
    // The page may have turned since Init (a printer chosen in the preview).
    SizeBands();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneHeader1->Height = PageHeaderBand1->Height * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    ReportTitle = ApplicationTitle();
    if (CourtScheduleSectionList && CourtScheduleSectionList->Count() > 0) {
        const TTournamentDay* day = CourtScheduleSectionList->OOPSections(0)->TournamentDay;
        QROrvaneHeader1->ReportTitle = CourtScheduleCaption() + QLatin1Char(' ') +
                                       FormatDateTime(QStringLiteral("dddd ddddd"), day ? day->FDate : 0);
    }
}

void TqrCourtSchedule2::QuickRepNeedData(bool& moreData)
{
    moreData = CourtScheduleSectionList && FIndex < CourtScheduleSectionList->Count();
    if (!moreData)
        return;
    QRCourtScheduleSection1->SetCourtScheduleSection(CourtScheduleSectionList->OOPSections(FIndex));
    ++FIndex;
}
