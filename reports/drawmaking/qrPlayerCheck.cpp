/*
 * Prints the findings of a player check as a table on portrait A4. The constructor builds the
 * bands and labels and hooks two callbacks; Init must store the list before printing.
 * QuickRepBeforePrint then rewinds the index and fits header and footer to the page, and
 * QuickRepNeedData fills the detail labels from the next finding until the list runs out. Because
 * the same labels serve every line, each call that yields a line has to set all of them.
 */
#include "reports/drawmaking/qrPlayerCheck.h"

#include "platform/rtl/DateTime.h"
#include "model/core/Tournament.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"

namespace {

// The report form's face; a machine without it substitutes.
const char* const PlayerCheckFontFamily = "Tahoma";
// Lengths from here on are millimetres; with both margins off, A4 portrait leaves 210 - 25.4 =
// 184.6 mm for the columns.
constexpr double Margin = 12.7;
constexpr double LineHeight = 4.2;
constexpr double FooterHeight = 7.4;
// The left edges leave 1 mm between columns: the ID ends at 24, the name at 74, gender at 80, date
// of birth at 101 and the comment at 184. Changing one means checking the widths given in the
// constructor for both headings and lines.
constexpr double MemberIDLeft = 0;
constexpr double NameLeft = 25;
constexpr double GenderLeft = 75;
constexpr double DOBLeft = 81;
constexpr double CommentLeft = 102;

QFont ReportFont(int points, bool bold)
{
    QFont font(QString::fromLatin1(PlayerCheckFontFamily), points);
    font.setBold(bold);
    return font;
}

QString GenderLetter(int gender)
{
    if (gender == gdMen)
        return QStringLiteral("M");
    if (gender == gdWomen)
        return QStringLiteral("F");
    // Other gender values print blank.
    return QString();
}

} // namespace

TqrPlayerCheck::TqrPlayerCheck()
{
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = Margin;
    Font = ReportFont(10, false);
    ReportTitle = QStringLiteral("Check Players");

    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Font1 = ReportFont(16, true);
    QROrvaneHeader1->Font2 = ReportFont(12, true);

    ColumnHeaderBand1 = AddBand(rbColumnHeader);
    ColumnHeaderBand1->Name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 6.3;
    // Headings and detail labels use the same left constants and widths, which keeps them aligned.
    const auto heading = [this](const QString& name, const QString& caption, double left, double width) {
        TQROrvaneLabel* label = AddLabel(ColumnHeaderBand1, name, left, width);
        label->Font.setBold(true);
        label->Caption = caption;
    };
    heading(QStringLiteral("lblMemberIDHeading"), QStringLiteral("MemberID"), MemberIDLeft, 24);
    heading(QStringLiteral("lblNameHeading"), QStringLiteral("Name"), NameLeft, 49);
    heading(QStringLiteral("lblGenderHeading"), QStringLiteral("G"), GenderLeft, 5);
    heading(QStringLiteral("lblDOBHeading"), QStringLiteral("DOB"), DOBLeft, 20);
    heading(QStringLiteral("lblCommentHeading"), QStringLiteral("Comment"), CommentLeft, 82);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = LineHeight;
    lblMemberID = AddLabel(DetailBand1, QStringLiteral("lblMemberID"), MemberIDLeft, 24);
    lblName = AddLabel(DetailBand1, QStringLiteral("lblName"), NameLeft, 49);
    lblGender = AddLabel(DetailBand1, QStringLiteral("lblGender"), GenderLeft, 5);
    lblDOB = AddLabel(DetailBand1, QStringLiteral("lblDOB"), DOBLeft, 20);
    lblComment = AddLabel(DetailBand1, QStringLiteral("lblComment"), CommentLeft, 82);

    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = FooterHeight;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = FooterHeight * 10;

    // The callbacks capture this, so the report must stay at its address while they are installed.
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
}

TqrPlayerCheck::~TqrPlayerCheck() = default;

void TqrPlayerCheck::Init(TPlayerCheckList* list)
{
    PlayerCheckList = list;
}

// Converts millimetres to the tenths used by printables: the comment's left of 102 becomes 1020.
// The band keeps the label.
TQROrvaneLabel* TqrPlayerCheck::AddLabel(TQRBand* band, const QString& name, double left, double width)
{
    auto* label = band->Add<TQROrvaneLabel>();
    label->Name = name;
    label->Left = left * 10;
    label->Width = width * 10;
    label->Height = LineHeight * 10;
    label->WordWrap = false;
    label->AutoSize = false;
    label->ParentFont = false;
    label->Font = ReportFont(8, false);
    return label;
}

void TqrPlayerCheck::UseFontFamily(const QString& family)
{
    Font.setFamily(family);
    QROrvaneHeader1->Font1.setFamily(family);
    QROrvaneHeader1->Font2.setFamily(family);
    // A band added to the form must be listed here too, or its labels keep their old face. The
    // cast selects labels and skips other printables.
    for (TQRBand* band : {PageHeaderBand1, ColumnHeaderBand1, DetailBand1, PageFooterBand1})
        for (const auto& printable : band->Printables())
            if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                label->Font.setFamily(family);
}

void TqrPlayerCheck::QuickRepBeforePrint()
{
    FIndex = 0;
    PageHeaderBand1->Height = TQROrvaneHeader::HeaderHeight();
    // Band widths are read at print time, so a page changed after construction is still followed.
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
    // The header block shows the application title with the report's own title under it.
    ReportTitle = ApplicationTitle();
    QROrvaneHeader1->ReportTitle = QStringLiteral("Check Players");
}

void TqrPlayerCheck::QuickRepNeedData(bool& moreData)
{
    // A missing list gives a report without detail lines.
    moreData = PlayerCheckList && FIndex < PlayerCheckList->Count();
    if (!moreData)
        return;
    const TPlayerCheck* line = PlayerCheckList->GetItem(FIndex);
    const TPlayer* player = line->FPlayer;
    // A finding without a player still prints its comment; the other four cells are cleared so
    // that nothing stays from the line before.
    lblMemberID->Caption = player ? player->FMemberID : QString();
    lblName->Caption = player ? player->LFName() : QString();
    lblGender->Caption = player ? GenderLetter(player->FGender) : QString();
    // Zero stands for no date of birth and leaves the cell blank.
    lblDOB->Caption = player && player->FDateOfBirth != 0 ? DateToStr(player->FDateOfBirth) : QString();
    lblComment->Caption = line->FComment;
    ++FIndex;
}
