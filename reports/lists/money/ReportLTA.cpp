/*
 * Lays out two fixed paper forms by absolute position, building them from plain texts and framed
 * boxes on report bands. The constructors draw the whole layout once and keep pointers just to the
 * cells that are filled in later. For the administration form Init supplies the events and the
 * code, BeforePrint fills the heading and rewinds the row counter, and OnNeedData then fills one
 * detail row per call. The income form puts its entire content in the title band and asks for no
 * detail rows.
 */
#include "reports/lists/money/ReportLTA.h"

#include "model/OrvaneTournament.h"
#include "model/core/Tournament.h"
#include "model/events/Events.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"

namespace {

// Positions in millimetres on the printable width of A4 portrait with 10 mm margins (190 mm).
constexpr double FormWidth = 190;

// Takes millimetres and stores tenths of a millimetre, the unit of a label's position and size: a
// left of 154 becomes 1540. The size is fixed and long captions wrap inside it, so a caption
// cannot push its neighbours out of the grid. The band keeps the label; the pointer returned is
// for later changes.
TQRCustomLabel* Text(TQRBand* band, double left, double top, double width, double height, const QString& caption,
                     bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Left = left * 10;
    label->Top = top * 10;
    label->Width = width * 10;
    label->Height = height * 10;
    label->AutoSize = false;
    label->WordWrap = true;
    label->Caption = caption;
    label->Alignment = alignment;
    if (bold) {
        label->ParentFont = false;
        // The report's font is copied at this moment and then made bold. SetUpForm must therefore
        // have set the font before a bold text is added, and a later change of the report's font
        // does not reach it.
        label->Font = band->ParentReport()->Font;
        label->Font.setBold(true);
    }
    return label;
}

// A box drawn around a text that keeps a millimetre clear of it; returns the text.
TQRCustomLabel* Box(TQRBand* band, double left, double top, double width, double height, const QString& caption = {},
                    bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The frame is a label of its own with no caption, and the text is a second label inset at
    // both sides. A box at 154 with width 36 has its frame from 154 to 190 and its text from 155
    // to 189. Callers that change the caption get the inner label, so the frame stays as drawn.
    TQRCustomLabel* frame = Text(band, left, top, width, height, {});
    frame->Frame.DrawTop = frame->Frame.DrawBottom = frame->Frame.DrawLeft = frame->Frame.DrawRight = true;
    return Text(band, left + 1, top, width - 2, height, caption, bold, alignment);
}

// Has to run before the other bands are filled, because bold texts copy the font set here. The two
// reference parameters hand the footer band and its content back to the form's own members.
void SetUpForm(TQuickRep& report, TQRBand*& footerBand, TQROrvaneFooter*& footer)
{
    report.Page.PaperSize = QPageSize(QPageSize::A4);
    report.Page.Orientation = QPageLayout::Portrait;
    report.Page.LeftMargin = report.Page.RightMargin = report.Page.TopMargin = report.Page.BottomMargin = 10;
    report.Font = QFont(QStringLiteral("Arial"), 9);
    report.ReportTitle = ApplicationTitle();
    footerBand = report.AddBand(rbPageFooter);
    footerBand->Name = QStringLiteral("PageFooterBand1");
    // Band heights are in millimetres while the cells on a band use tenths: the footer starts 1 mm
    // down and is 6 mm high, which leaves 1 mm of the 8 below it.
    footerBand->Height = 8;
    footer = footerBand->Add<TQROrvaneFooter>();
    footer->Name = QStringLiteral("QROrvaneFooter1");
    footer->Top = 10;
    footer->Height = 60;
}

} // namespace

TqrLTA_Administration::TqrLTA_Administration()
{
    GraphicReport = true;
    SetUpForm(*this, PageFooterBand1, QROrvaneFooter1);
    TitleBand1 = AddBand(rbPageHeader);
    TitleBand1->Name = QStringLiteral("TitleBand1");
    // The lowest boxes of the heading start at 77 and are 14 high, so the band must be 91 to hold
    // them and let the first detail row join on directly.
    TitleBand1->Height = 91;
    FirstPageHeader = true;
    TQRBand* b = TitleBand1;
    Text(b, 0, 0, FormWidth, 7, QStringLiteral("LTA Sanctioned Tournament Administration / Entry Analysis Form"), true);
    Text(b, 0, 7, FormWidth, 6,
         QStringLiteral("Information recorded on this form will provide vital statistical information that will aid "
                        "future planning."));
    Text(b, 0, 15, 30, 6, QStringLiteral("Section 1:"), true);
    // Section 1: name and official on the left, code and dates on the right.
    Box(b, 0, 21, 50, 12, QStringLiteral("Name of Tournament\n(as stated in E&T Guide)"));
    lblTournamentName = Box(b, 50, 21, 70, 12);
    Box(b, 0, 33, 50, 8, QStringLiteral("Reporting Official"));
    Box(b, 50, 33, 70, 8);
    // The right-hand column has two rows of 10 where the left has 12 and 8, so both end at 41 and
    // the frames line up.
    Box(b, 120, 21, 34, 10, QStringLiteral("Tournament Code"));
    lblTournamentCode = Box(b, 154, 21, 36, 10);
    Box(b, 120, 31, 34, 10, QStringLiteral("Tournament Dates"));
    lblTournamentDates = Box(b, 154, 31, 36, 10);
    Box(b, 0, 44, FormWidth, 16,
        QStringLiteral("Please return this form to Competitions and Ratings Department at the LTA, together with the\n"
                       "completed results sheets and tournament draws (including scores)\n"
                       "within fourteen days of your tournament finishing"),
        true, Qt::AlignCenter);
    Text(b, 0, 63, 30, 6, QStringLiteral("Section 2:"), true);
    Box(b, 0, 69, FormWidth, 8,
        QStringLiteral("This section to be completed to indicate the entry levels for each of your singles events"),
        false, Qt::AlignCenter);
    Box(b, 0, 77, 60, 14, QStringLiteral("Events"), true, Qt::AlignCenter);
    Box(b, 60, 77, 30, 14, QStringLiteral("Total entries for event"), true, Qt::AlignCenter);
    Box(b, 90, 77, 100, 14, QStringLiteral("Entry levels in relation to tournament committee's perception"), true,
        Qt::AlignCenter);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 8;
    // The three boxes repeat the widths of the headings above, 60, 30 and 100, and fill the band's
    // full height, so successive rows form a closed grid. Changing one width means changing its
    // heading too.
    lblEvent = Box(DetailBand1, 0, 0, 60, 8);
    lblEntries = Box(DetailBand1, 60, 0, 30, 8, {}, false, Qt::AlignRight | Qt::AlignVCenter);
    Box(DetailBand1, 90, 0, 100, 8);
    const char* const ticks[] = {"Good", "Acceptable", "Unsatisfactory"};
    for (int i = 0; i < 3; ++i) {
        // "Unsatisfactory" is wider than the 22 mm before its box: written smaller, not cut.
        Text(DetailBand1, 93 + i * 33, 1, 22, 6, QString::fromLatin1(ticks[i]))->ShrinkToFit = true;
        // With a step of 33 the tick boxes start at 116, 149 and 182. The last ends at 186, inside
        // the frame that closes at 190, and each caption ends 1 mm before its box.
        Box(DetailBand1, 116 + i * 33, 2, 4, 4);
    }

    BeforePrint = [this](TQuickRep*, bool&) {
        // Without the rewind a second run of the same report object would start past the last
        // event. The tournament is also read here, at print time, so the name and dates are those
        // of the one open then.
        FRow = 0;
        ReportTitle = ApplicationTitle();
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        const TTournament* t = ::Tournament;
        lblTournamentName->Caption = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
        lblTournamentDates->Caption = t ? t->PlayingDates() : QString();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        const int count = EventList ? EventList->Count() : 0;
        // Without a singles event one empty row still shows the form's columns.
        moreData = FRow < std::max(count, 1);
        if (!moreData)
            return;
        // With three events, calls 0 to 2 fill a row and the fourth ends the run. With none, the
        // first call finds no event and blanks both cells, and the second ends the run.
        const TEvent* event = FRow < count ? EventList->GetEvent(FRow) : nullptr;
        lblEvent->Caption = event ? event->FName : QString();
        lblEntries->Caption = event ? QString::number(event->NumEntries()) : QString();
        ++FRow;
    };
}

void TqrLTA_Administration::Init(const TEventList* eventList, const QString& tournamentCode)
{
    EventList = eventList;
    // Written straight into the label, unlike the name and dates, which BeforePrint sets; the code
    // stays until Init is called again.
    lblTournamentCode->Caption = tournamentCode;
}

TqrLTA_Income::TqrLTA_Income()
{
    GraphicReport = true;
    SetUpForm(*this, PageFooterBand1, QROrvaneFooter1);
    TitleBand1 = AddBand(rbPageHeader);
    TitleBand1->Name = QStringLiteral("TitleBand1");
    TQRBand* b = TitleBand1;
    Text(b, 0, 0, FormWidth, 7, QStringLiteral("LTA Sanctioned Tournament Income and Expenditure Summary"), true);
    Text(b, 0, 7, FormWidth, 10,
         QStringLiteral("Please provide details of your tournament finances below. If your income and expenditure has "
                        "still to be finalised, an approximation where possible will be satisfactory."));
    const char* const income[] = {"LTA Administration Fee expected (see LTA Conditions of Sanction)",
                                  "LTA Prize Money (Winter Series events only)",
                                  "Sponsorship",
                                  "Advertising",
                                  "Entry Fees",
                                  "Catering Profit",
                                  "Social Functions",
                                  "Raffles",
                                  "Donations",
                                  "Uses ball sales",
                                  "Other"};
    const char* const expenditure[] = {"Facility (only if run at a commercial centre)",
                                       "Balls",
                                       "Total Prize Money",
                                       "Prizes (including trophies)",
                                       "Printing",
                                       "Publicity and Advertising",
                                       "Administration",
                                       "Floodlights",
                                       "Referee",
                                       "On-court Officials",
                                       "Other"};
    constexpr double Row = 7;
    constexpr double AmountLeft = 140;
    double top = 20;
    // Draws a caption row, one row per text and a total row, and moves the shared top down past
    // them. Eleven texts take 13 rows of 7, or 91 mm, so the first block runs from 20 to 111 and
    // the second from there to 202. Call order is therefore the order on paper.
    auto block = [&](const QString& caption, const auto& rows, const QString& total) {
        const double start = top;
        Box(b, 0, top, AmountLeft, Row, caption, true);
        top += Row;
        for (const char* row : rows) {
            Box(b, 0, top, AmountLeft, Row, QString::fromLatin1(row));
            top += Row;
        }
        Box(b, 0, top, AmountLeft, Row, total, true, Qt::AlignRight | Qt::AlignVCenter);
        top += Row;
        // The amounts are written by hand in one column beside the whole block.
        Box(b, AmountLeft, start, FormWidth - AmountLeft, top - start);
    };
    block(QStringLiteral("Income:"), income, QStringLiteral("Total Income:"));
    block(QStringLiteral("Expenditure:"), expenditure, QStringLiteral("Total Expenditure:"));
    Box(b, 0, top, AmountLeft, Row, QStringLiteral("Surpluss/(Shortfall) of INCOME over EXPENDITURE:"), true,
        Qt::AlignRight | Qt::AlignVCenter);
    Box(b, AmountLeft, top, FormWidth - AmountLeft, Row);
    top += Row + 6;
    // The signature block: a line to write on after each caption.
    Box(b, 0, top, FormWidth, 2 * Row + 6);
    Text(b, 2, top + 2, 45, Row, QStringLiteral("Name of reporting official"));
    Text(b, 47, top + 2, 60, Row, QStringLiteral("__________________________________"));
    Text(b, 110, top + 2, 20, Row, QStringLiteral("Position"));
    Text(b, 130, top + 2, 58, Row, QStringLiteral("_____________________________"));
    Text(b, 2, top + 4 + Row, 45, Row, QStringLiteral("Signed"));
    Text(b, 47, top + 4 + Row, 60, Row, QStringLiteral("__________________________________"));
    Text(b, 110, top + 4 + Row, 20, Row, QStringLiteral("Dated"));
    Text(b, 130, top + 4 + Row, 58, Row, QStringLiteral("_____________________________"));
    // Here top is 215 and the signature box is 20 high, so the band of 237 ends 2 mm below it. The
    // height depends on the rows drawn above and can be set only after them.
    TitleBand1->Height = top + 2 * Row + 8;

    // The form is the same for every tournament: no records, the title band alone.
    BeforePrint = [this](TQuickRep*, bool&) {
        FRow = 0;
        ReportTitle = ApplicationTitle();
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    };
    OnNeedData = [](TQuickRep*, bool& moreData) { moreData = false; };
}
