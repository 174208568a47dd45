/*
 * Turns the clubs of a tournament into a coach list or into admission cards for one day. The two
 * gathering functions fill a list that the caller owns, with one entry per club or one per card. A
 * report takes that list through Init and the day through its TournamentDay member, and reads both
 * while it prints, so they must be set first and stay alive until it is done. The list report
 * fills two cells for each record. The card report walks the list with its own counter and hands
 * each club to its single label, which draws the whole card.
 */
#include "reports/lists/coaches/CoachReports.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"
#include "reports/framework/RasterPicture.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"

#include <QFileInfo>

namespace {

// Layout pixels (96 per inch) of the list's columns.
constexpr int CoachesHeadingLeft = 228;
// The right edge of the number column: 276 less the width of 48 gives 228, the left edge of its
// heading, so heading and numbers span the same pixels.
constexpr int CoachesRight = 276;
constexpr int CoachesWidth = 48;
constexpr int NameWidth = 220;

// Card lengths in tenths of a millimetre.
constexpr double CardWidth = 923;
// Two cards of 134.9 mm take 269.8 mm of the 271.6 mm that A4 leaves between margins of 12.7 mm; a
// card 1 mm taller would no longer fit twice in a column.
constexpr double CardHeight = 1349;
constexpr int CardInset = 20;
constexpr int LogoSize = 200;
constexpr int TitleHeight = 300;
constexpr int RowHeight = 100;

constexpr int OneLineCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

QString DayText(const TTournamentDay* day)
{
    return day ? day->AsString() : QString();
}

} // namespace

void GatherCoachClubs(const TTournament& tournament, const TTournamentDay* day, TClubList& clubs)
{
    // Cleared before the day is checked, so that without a day the caller gets an empty list and
    // not the clubs of an earlier call.
    clubs.Clear();
    if (!day)
        return;
    for (TClub* club : *tournament.Clubs)
        if (club->CoachCards(day) >= 1)
            clubs.Add(club);
    clubs.Sort();
}

void GatherCoachCards(const TTournament& tournament, const TTournamentDay* day, TClubList& clubs)
{
    clubs.Clear();
    if (!day)
        return;
    // A club with 3 cards is added 3 times and one with 0 not at all, so the length of the list is
    // the number of cards to print.
    for (TClub* club : *tournament.Clubs)
        for (int i = club->CoachCards(day); i > 0; --i)
            clubs.Add(club);
    clubs.Sort();
}

// ---- the card ---------------------------------------------------------------------------------------------

void TQRCoachCardLabel::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const auto x = [&printer](int tenths) { return printer.XSize(tenths); };
    const auto y = [&printer](int tenths) { return printer.YSize(tenths); };
    const QRect band = PrintRect(ofsX, ofsY);
    // The frame stays 2 mm inside the card on each side. Cards side by side have no column space
    // between them, so this inset alone keeps their frames 4 mm apart.
    const QRect r = band.adjusted(x(CardInset), y(CardInset), -x(CardInset), -y(CardInset));
    const TTournament* t = ::Tournament;
    const QFont family = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Arial"));
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);

    // Moves 20 mm to the right when the logo file exists, so the title is centred in the space
    // beside the logo and not across it.
    int titleLeft = r.left();
    const QString logoPath = t ? t->FLogo.trimmed() : QString();
    if (!logoPath.isEmpty()) {
        const QRect box(r.left(), r.top(), x(LogoSize), y(LogoSize));
        if (QFileInfo(logoPath).isFile()) {
            titleLeft += x(LogoSize);
            const QImage logo = LoadRasterPicture(logoPath);
            if (!logo.isNull())
                DrawPictureProportional(canvas, logo, box.left(), box.top(), box.width(), box.height());
        }
    }

    SetReportPen(&printer, canvas, psSolid, 4);
    // The frame is drawn after the logo, so a filled rectangle would cover the picture.
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
    SetReportPen(&printer, canvas, psSolid, 1);

    const auto font = [&family](int points, bool bold) {
        QFont f = family;
        f.setPointSize(points);
        f.setBold(bold);
        return f;
    };
    canvas.Font = font(12, true);
    const QString title = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    DrawTextShrinkToFit(canvas, title, QRect(QPoint(titleLeft, r.top()), QPoint(r.right(), r.top() + y(TitleHeight))),
                        OneLineCentred);

    // Without a day or a club the row stays blank; a 0 would read as a real count.
    const QString players = FTournamentDay && FClub ? QString::number(FClub->JudoPlayers(FTournamentDay)) : QString();
    // Each pair is the large centred value and the small caption in the row's corner; the order
    // here is the order down the card.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("COACH"), QStringLiteral("Name")},
        {FClub ? FClub->FName : QString(), QStringLiteral("Club")},
        {FClub && FClub->FCountry ? FClub->FCountry->FCode : QString(), QStringLiteral("Country")},
        {DayText(FTournamentDay), QStringLiteral("Date")},
        {players, QStringLiteral("Num. players")},
    };
    // The title takes 30 mm and each row 10 mm, so the five rows end 80 mm below the top of the
    // frame, which is 130.9 mm high.
    int top = r.top() + y(TitleHeight);
    for (const auto& [value, field] : rows) {
        const QRect row(QPoint(r.left(), top), QPoint(r.right(), top + y(RowHeight)));
        canvas.Rectangle(row);
        canvas.Font = font(12, true);
        DrawTextShrinkToFit(canvas, value, row, OneLineCentred);
        canvas.Font = font(5, false);
        canvas.TextRect(row, QLatin1Char(' ') + field, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
        top += y(RowHeight);
    }
}

// ---- the list ---------------------------------------------------------------------------------------------

TqrCoachList::TqrCoachList() : TListReportBase(QStringLiteral("Coaches"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblNameHeading"), 0, NameWidth, QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblCoachesHeading"), CoachesHeadingLeft, CoachesWidth, QStringLiteral("Coaches"));
    lblName = AddCell(DetailBand1, QStringLiteral("lblName"), 0, NameWidth);
    lblCoaches1 =
        AddCell(DetailBand1, QStringLiteral("lblCoaches1"), CoachesRight - CoachesWidth, CoachesWidth, QString(), true);
}

void TqrCoachList::Init(TClubList* clubList)
{
    // Only the pointer is kept, so the list must outlive the printing.
    ClubList = clubList;
}

void TqrCoachList::StartRecords()
{
    // The titles are built here and not in the constructor because TournamentDay is assigned after
    // construction.
    const QString day = DayText(TournamentDay);
    Title = QStringLiteral("Coaches ") + day;
    QROrvaneHeader1->ReportTitle = Title;
    ReportTitle = ApplicationTitle() + QLatin1Char(' ') + day;
    QRPrinter().Title = ReportTitle;
}

int TqrCoachList::RecordCount() const
{
    // A missing list counts as empty; FillRecord uses ClubList without a check of its own.
    return ClubList ? ClubList->Count() : 0;
}

void TqrCoachList::FillRecord(int index)
{
    const TClub* club = ClubList->GetClub(index);
    lblName->Caption = club ? club->FName : QString();
    lblCoaches1->Caption = club && TournamentDay ? QString::number(club->CoachCards(TournamentDay)) : QString();
}

// ---- the cards --------------------------------------------------------------------------------------------

TqrCoachCards::TqrCoachCards()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Page.Columns = 2;
    // A4 is 210 mm wide; less two margins of 12.7 mm that leaves 184.6 mm, exactly two columns of
    // 92.3 mm, the card's width. Any space between the columns would make them narrower than a
    // card.
    Page.ColumnSpace = 0;
    Font = QFont(QStringLiteral("Arial"), 8);
    ReportTitle = ApplicationTitle();

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    // The band is measured in millimetres but the label in tenths, hence 1349 / 10 = 134.9.
    DetailBand1->Height = CardHeight / 10;
    QRCoachCardLabel1 = DetailBand1->Add<TQRCoachCardLabel>();
    QRCoachCardLabel1->Name = QStringLiteral("QRCoachCardLabel1");
    QRCoachCardLabel1->Width = CardWidth;
    QRCoachCardLabel1->Height = CardHeight;

    // Starts again at the first club for each run, or a second run of the same report would find
    // the counter at the end and print no cards.
    BeforePrint = [this](TQuickRep*, bool&) { counter = 0; };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = ClubList && counter < ClubList->Count();
        if (!moreData)
            return;
        // One label serves all cards: its club and day are replaced before each detail band, and
        // Print reads them when it draws.
        QRCoachCardLabel1->FClub = ClubList->GetClub(counter);
        QRCoachCardLabel1->FTournamentDay = TournamentDay;
        ++counter;
    };
}

void TqrCoachCards::Init(TClubList* clubList)
{
    ClubList = clubList;
}
