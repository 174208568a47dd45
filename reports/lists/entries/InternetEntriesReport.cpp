/*
 * Prints entry cards, one per player, each made of a fixed detail band followed by optional
 * sections for extra items, payments and availability. The constructor builds the bands and wires
 * the callbacks that drive the run: the report's OnNeedData calls NextCard, which makes a player
 * current, fills the labels and rewinds the section cursors; the section bands then pull their
 * rows from that player until their cursor reaches the end. The last band printed for a card calls
 * CardEnded, which may break the page. Init must supply the player list before the run, and the
 * report keeps only a pointer to it.
 */
#include "reports/lists/entries/InternetEntriesReport.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvanePreview.h"

#include <cmath>

namespace {
// Band heights and the arguments of CardLabel and CardMemo share one unit; the cells themselves
// are placed in tenths of it, hence the factors of 10 further down.
constexpr double KLineHeight = 4.2;
constexpr double KCardTop = 20;
// Room for the title block, the twelve rows of the left column and a small margin: 20 + 12 * 4.2 +
// 2 = 72.4.
constexpr double KCardHeight = KCardTop + 12 * KLineHeight + 2;
constexpr double KSectionHeader = 6;
constexpr double KFooterHeight = 2;
// Entry-form item field types.
constexpr int FormNumber = 1;
constexpr int FormText = 2;
constexpr int FormYesNo = 3;

// Width and height are fixed: with AutoSize and WordWrap off, a long value cannot spread into the
// next column or row.
TQRCustomLabel* CardLabel(TQRBand* band, const QString& name, double left, double top, double width,
                          double height = KLineHeight, int points = 8, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = left * 10;
    label->Top = top * 10;
    label->Width = width * 10;
    label->Height = height * 10;
    label->AutoSize = false;
    label->WordWrap = false;
    label->Alignment = alignment;
    label->ParentFont = false;
    label->Font = QFont(QStringLiteral("Arial"), points);
    return label;
}

TQRMemo* CardMemo(TQRBand* band, const QString& name, double left, double top, double width)
{
    auto* memo = band->Add<TQRMemo>();
    memo->Name = name;
    memo->Left = left * 10;
    memo->Top = top * 10;
    memo->Width = width * 10;
    memo->Height = KLineHeight * 10;
    memo->AutoSize = false;
    // Starts one line high and grows with its text, which makes the detail band taller than
    // KCardHeight. The band's BeforePrint therefore measures RunHeight instead of using the
    // constant.
    memo->AutoStretch = true;
    memo->ParentFont = false;
    memo->Font = QFont(QStringLiteral("Arial"), 8);
    return memo;
}

// A zero date stands for "not filled in" and gives an empty text rather than the calendar's day
// zero.
QString ShortDateText(TDateTime date)
{
    return date == 0 ? QString() : DateToStr(date);
}
} // namespace

// The labels whose captions change during the run. The constructor creates them; FillCard and the
// section callbacks only set their text.
struct TqrInternetEntries::TCardLabels {
    TQRCustomLabel* Title = nullptr;
    TQRCustomLabel* TournamentName = nullptr;
    TQRCustomLabel* AppTitle = nullptr;
    TQRCustomLabel* Website = nullptr;
    std::vector<TQRCustomLabel*> Left; // Name .. E-mail
    TQRMemo* Events = nullptr;
    std::vector<TQRCustomLabel*> Right; // Entry Date .. DOB
    TQRMemo* Memo = nullptr;
    TQRCustomLabel* ItemName = nullptr;
    TQRCustomLabel* ItemValue = nullptr;
    TQRCustomLabel* ItemFee = nullptr;
    TQRCustomLabel* PaymentDate = nullptr;
    TQRCustomLabel* PaymentMethod = nullptr;
    TQRCustomLabel* PaymentAmount = nullptr;
};

// Draws the outline, the date at the left and the hour cells against the right edge. Without a day
// set, only the empty outline appears.
void TQRAvailability::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(std::round(ofsX), std::round(ofsY));
    const int x0 = r.left();
    const int y0 = r.top();
    const int width = r.width();
    const int height = r.height();
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(QRectF(x0, y0, width, height));
    if (!FAvailability)
        return;
    QFont font = ParentReport() ? ParentReport()->Font : QFont();
    font.setPointSize(8);
    canvas.Font = font;
    canvas.TextOut(x0, y0, QLatin1Char(' ') + DateToStr(FAvailability->FDate));

    // The cells are as wide as the bar is high, so they are square and their number fixes the
    // bar's length.
    const int cell = height;
    const int hours = LastHour - FirstHour + 1;
    // Counts back from the right edge. For a rectangle 1900 wide and 45 high at x0 = 0, the 15
    // cells take 675, so the first starts at 1900 - 675 + 1 = 1226 and the date has the space
    // before it.
    const int first = x0 + width - hours * cell + 1;
    font.setPointSize(6);
    canvas.Font = font;
    for (int hour = FirstHour; hour <= LastHour; ++hour) {
        const int left = first + (hour - FirstHour) * cell;
        canvas.MoveTo(left, y0);
        canvas.LineTo(left, y0 + height);
        canvas.TextRect(QRectF(left, y0, cell, height), QString::number(hour),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
        // The bits run four to the hour, and two of them are looked at: for 9 o'clock bit 36 for
        // the full hour and bit 38 for half past.
        const bool fullHour = FAvailability->AvailabilityBits.Get(hour * 4);
        const bool halfPast = FAvailability->AvailabilityBits.Get(hour * 4 + 2);
        // Starts from the whole cell and narrows it to the half that is set. With a cell of 45
        // starting at 1271, bit 36 alone crosses 1271 to 1293 and bit 38 alone 1293 to 1316; with
        // neither bit the cell stays uncrossed.
        int from = left;
        int to = left + cell;
        if (fullHour && !halfPast)
            to = left + cell / 2;
        else if (halfPast && !fullHour)
            from = left + cell / 2;
        else if (!fullHour)
            continue;
        canvas.MoveTo(from, y0);
        canvas.LineTo(to, y0 + height);
        canvas.MoveTo(to, y0);
        canvas.LineTo(from, y0 + height);
    }
}

// Builds the whole layout once. The callbacks capture this and read the current player when they
// run, so nothing here depends on the player list yet.
TqrInternetEntries::TqrInternetEntries() : FLabels(std::make_unique<TCardLabels>())
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Font = QFont(QStringLiteral("Arial"), 8);
    PrintIfEmpty = true;

    TCardLabels& l = *FLabels;
    DetailBand = AddBand(rbDetail);
    DetailBand->Name = QStringLiteral("DetailBand");
    DetailBand->Height = KCardHeight;
    DetailBand->Frame.DrawTop = true;
    l.Title = CardLabel(DetailBand, QStringLiteral("qrlTitle"), 0, 1, 90, 7, 16);
    l.Title->Caption = QStringLiteral("Entry Card");
    l.TournamentName = CardLabel(DetailBand, QStringLiteral("qrlTournament"), 0, 9, 110);
    l.AppTitle = CardLabel(DetailBand, QStringLiteral("qrlAppTitle"), 0, 1, 80, KLineHeight, 8, Qt::AlignRight);
    l.Website =
        CardLabel(DetailBand, QStringLiteral("qrlWebsite"), 0, 1 + KLineHeight, 80, KLineHeight, 8, Qt::AlignRight);

    // The order of these captions must match the arrays in FillCard, which are paired with the
    // labels by index alone.
    const char* leftCaptions[] = {"Name",    "Firstname",  "Middle name",  "Address", "PostalCode", "City",
                                  "Country", "Phone Home", "Phone Office", "Mobile",  "E-mail",     "Events"};
    const char* rightCaptions[] = {"Entry Date",    "Member ID", "Club", "Single Level",
                                   "Doubles Level", "Gender",    "DOB",  "Memo"};
    for (int row = 0; row < 12; ++row) {
        const double top = KCardTop + row * KLineHeight;
        CardLabel(DetailBand, QStringLiteral("qrlCaptionLeft%1").arg(row), 0, top, 24)->Caption =
            QString::fromLatin1(leftCaptions[row]);
        // Eleven rows get a value label; the twelfth, "Events", gets the memo below instead, since
        // it can run over several lines.
        if (row < 11)
            l.Left.push_back(CardLabel(DetailBand, QStringLiteral("qrlLeft%1").arg(row), 25, top, 70));
    }
    l.Events = CardMemo(DetailBand, QStringLiteral("qrmEvents"), 25, KCardTop + 11 * KLineHeight, 70);
    for (int row = 0; row < 8; ++row) {
        const double top = KCardTop + row * KLineHeight;
        CardLabel(DetailBand, QStringLiteral("qrlCaptionRight%1").arg(row), 100, top, 24)->Caption =
            QString::fromLatin1(rightCaptions[row]);
        // Likewise seven value labels here, with a memo beside the eighth caption.
        if (row < 7)
            l.Right.push_back(CardLabel(DetailBand, QStringLiteral("qrlRight%1").arg(row), 125, top, 65));
    }
    l.Memo = CardMemo(DetailBand, QStringLiteral("qrmMemo"), 125, KCardTop + 7 * KLineHeight, 65);

    // Creates one optional section: a row band with a heading, and a separate footer band that
    // draws the closing line. The band parameters are references to the member pointers, so the
    // calls below also set the members.
    const auto section = [this](TQRBand*& band, TQRBand*& footer, const QString& name, const QString& caption) {
        band = AddBand(rbSubDetail);
        band->Name = name + QStringLiteral("Band");
        band->Height = KLineHeight;
        TQRBand* header = band->HeaderBand();
        header->Name = name + QStringLiteral("Header");
        header->Height = KSectionHeader;
        TQRCustomLabel* title = CardLabel(header, QStringLiteral("qrl%1Header").arg(name), 0, 1, 60);
        title->Font.setBold(true);
        title->Caption = caption;
        footer = AddBand(rbSubDetail);
        footer->Name = name + QStringLiteral("Footer");
        footer->Height = KFooterHeight;
        footer->Frame.DrawTop = true;
    };
    // The sections are created as extra items, payments, availability. The AfterPrint handlers
    // count on that order when they decide which band closes a card.
    section(ExtraItemsBand, ExtraItemsFooter, QStringLiteral("ExtraItems"), QStringLiteral("Extra Items"));
    l.ItemName = CardLabel(ExtraItemsBand, QStringLiteral("qrlItemName"), 0, 0, 60);
    l.ItemValue = CardLabel(ExtraItemsBand, QStringLiteral("qrlItemValue"), 62, 0, 60);
    l.ItemFee = CardLabel(ExtraItemsBand, QStringLiteral("qrlItemFee"), 124, 0, 30, KLineHeight, 8, Qt::AlignRight);
    section(PaymentsBand, PaymentsFooter, QStringLiteral("Payments"), QStringLiteral("Payments"));
    l.PaymentDate = CardLabel(PaymentsBand, QStringLiteral("qrlPaymentDate"), 0, 0, 30);
    l.PaymentMethod = CardLabel(PaymentsBand, QStringLiteral("qrlPaymentMethod"), 32, 0, 60);
    l.PaymentAmount =
        CardLabel(PaymentsBand, QStringLiteral("qrlPaymentAmount"), 94, 0, 30, KLineHeight, 8, Qt::AlignRight);
    section(AvailabilityBand, AvailabilityFooter, QStringLiteral("Availability"), QStringLiteral("Availability"));
    AvailabilityBand->Height = 5;
    QRAvailability = AvailabilityBand->Add<TQRAvailability>();
    QRAvailability->Name = QStringLiteral("QRAvailability1");
    QRAvailability->Left = 0;
    QRAvailability->Top = 2;
    // In cell units: 190 wide and 4.5 high, which together with the top offset of 0.2 fits the
    // band height of 5.
    QRAvailability->Width = 1900;
    QRAvailability->Height = 45;

    BeforePrint = [this](TQuickRep*, bool&) {
        // Starts again at the first player, so the same report object can be run more than once.
        Index = 0;
        Player = nullptr;
        const TTournament* t = ::Tournament;
        const QString name = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
        FLabels->TournamentName->Caption = name;
        FLabels->AppTitle->Caption = ApplicationTitle();
        FLabels->Website->Caption = t ? t->FWebsite : QString();
        ReportTitle = ApplicationTitle();
        // Right-aligned to the band's edge, whatever the paper.
        const double width = DetailBand->Width() * 10;
        FLabels->AppTitle->Left = width - FLabels->AppTitle->Width;
        FLabels->Website->Left = width - FLabels->Website->Width;
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // Without a list, or after the last player, the run ends.
        moreData = PlayerList && Index < PlayerList->Count();
        if (moreData)
            NextCard();
    };
    DetailBand->BeforePrint = [this](TQRBand* band, bool&) {
        // Adds up the card with its sections, to keep it on one page where possible. RunHeight
        // comes in tenths, the band heights do not. An unstretched card with two extra items, one
        // payment and three days needs 72.4 + 14.4 + 10.2 + 23 = 120.
        double needed = band->RunHeight() / 10;
        const int items = Player->FPlayerEntryFormItems->Count();
        const int payments = Player->FPayments->Count();
        const int days = Player->FAvailability->Count();
        if (items > 0)
            needed += ExtraItemsBand->HeaderBand()->Height + items * ExtraItemsBand->Height;
        if (payments > 0)
            needed += PaymentsBand->HeaderBand()->Height + payments * PaymentsBand->Height;
        if (days > 0)
            needed +=
                AvailabilityBand->HeaderBand()->Height + AvailabilityFooter->Height + days * AvailabilityBand->Height;
        // Breaks before the card, not inside it; a card that would fill the remaining space
        // exactly also moves on.
        if (needed >= SpaceLeft())
            NewPage();
    };
    DetailBand->AfterPrint = [this](TQRBand*, bool printed) {
        // One of the four AfterPrint handlers closes the card: the one whose band is the last with
        // something to print. A player with extra items and payments but no availability is closed
        // by the payments footer.
        if (printed && !HasExtraItems() && !HasPayments() && !HasAvailability())
            CardEnded();
    };

    ExtraItemsBand->OnNeedData = [this](bool& moreData) {
        // The cursor moves on with each row delivered, and NextCard sets it back to 0 for the next
        // player.
        moreData = Player && EntryFormItemIndex < Player->FPlayerEntryFormItems->Count();
        if (!moreData)
            return;
        const TPlayerEntryFormItem* answer = Player->FPlayerEntryFormItems->Get(EntryFormItemIndex++);
        // An answer may lack its form item. The row still prints, with an empty name and value and
        // no fee.
        const TEntryFormItem* item = answer->FEntryFormItem;
        TCardLabels& l = *FLabels;
        l.ItemName->Caption = item ? item->FFieldName : QString();
        QString value;
        const int type = item ? item->FFieldType : 0;
        // Number and yes/no answers both live in FQuantity, and text answers in FText. Any other
        // type leaves the value empty.
        if (type == FormNumber)
            value = QString::number(answer->FQuantity);
        else if (type == FormText)
            value = answer->FText;
        else if (type == FormYesNo)
            value = answer->FQuantity > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        l.ItemValue->Caption = value;
        // The fee counts per unit: 7.50 with a quantity of 2 gives 15.00. A total of zero or less
        // prints as a blank.
        const Currency fee = item ? item->FFee * int64_t(answer->FQuantity) : Currency();
        l.ItemFee->Caption = fee > Currency() ? CurrencyToText(fee) : QStringLiteral(" ");
    };
    ExtraItemsFooter->OnNeedData = [this](bool& moreData) {
        // A footer has no rows to count, so the flag ends it: the first request may print it, and
        // the next finds the flag set and stops. The flag is set even when the section is empty.
        // The other two footers work the same way.
        moreData = !FExtraFooterDone && HasExtraItems();
        FExtraFooterDone = true;
    };
    ExtraItemsFooter->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed && !HasPayments() && !HasAvailability())
            CardEnded();
    };
    PaymentsBand->OnNeedData = [this](bool& moreData) {
        moreData = Player && PaymentIndex < Player->FPayments->Count();
        if (!moreData)
            return;
        const TPayment* payment = Player->FPayments->GetPayment(PaymentIndex++);
        FLabels->PaymentDate->Caption = ShortDateText(payment->FPaymentDate);
        FLabels->PaymentMethod->Caption = PaymentMethodName(payment->FPaymentType);
        FLabels->PaymentAmount->Caption = CurrencyToText(payment->FAmount);
    };
    PaymentsFooter->OnNeedData = [this](bool& moreData) {
        moreData = !FPaymentsFooterDone && HasPayments();
        FPaymentsFooterDone = true;
    };
    PaymentsFooter->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed && !HasAvailability())
            CardEnded();
    };
    AvailabilityBand->OnNeedData = [this](bool& moreData) {
        moreData = Player && DayIndex < Player->FAvailability->Count();
        // Hands the day to the bar, which draws it when the band prints; the bar only borrows the
        // pointer.
        if (moreData)
            QRAvailability->FAvailability = Player->FAvailability->GetAvailability(DayIndex++);
    };
    AvailabilityFooter->OnNeedData = [this](bool& moreData) {
        moreData = !FAvailabilityFooterDone && HasAvailability();
        FAvailabilityFooterDone = true;
    };
    AvailabilityFooter->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed)
            CardEnded();
    };
}

// Defined here, where TCardLabels is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TqrInternetEntries::~TqrInternetEntries() = default;

// Stores the pointer without copying the list, so the list must outlive the printing.
void TqrInternetEntries::Init(const TPlayerList* playerList)
{
    PlayerList = playerList;
}

bool TqrInternetEntries::HasExtraItems() const
{
    return Player && Player->FPlayerEntryFormItems->Count() > 0;
}

bool TqrInternetEntries::HasPayments() const
{
    return Player && Player->FPayments->Count() > 0;
}

bool TqrInternetEntries::HasAvailability() const
{
    return Player && Player->FAvailability->Count() > 0;
}

void TqrInternetEntries::CardEnded()
{
    // NextCard has already moved Index past the current player, so this asks whether another card
    // follows. After the last of three players Index is 3 and no empty page is added.
    if (OnePerPage && PlayerList && Index < PlayerList->Count())
        NewPage();
}

// Must run before the section bands ask for data, because they read the player and the cursors set
// here.
void TqrInternetEntries::NextCard()
{
    Player = PlayerList->GetPlayer(Index);
    FillCard();
    // Puts the days in order for the bars. This sorts the player's own list in place, so the
    // change remains after the report.
    Player->FAvailability->Sort();
    DayIndex = 0;
    PaymentIndex = 0;
    EntryFormItemIndex = 0;
    FExtraFooterDone = FPaymentsFooterDone = FAvailabilityFooterDone = false;
    QRAvailability->FAvailability = nullptr;
    // Comes last because GetPlayer above needs the old value, while CardEnded counts on the new
    // one.
    ++Index;
}

void TqrInternetEntries::FillCard()
{
    const TPlayer* p = Player;
    TCardLabels& l = *FLabels;
    const TPlayerLevel* single = p->FindPlayerLevel(1, 1);
    const TPlayerLevel* doubles = p->FindPlayerLevel(1, 2);
    // Same order and length as the left captions without "Events". The loop runs over the labels,
    // so dropping a value here without its label would read past the array.
    const QString left[] = {p->FName,
                            p->FFirstName,
                            p->FMiddleName,
                            p->FAddress,
                            p->FPostalCode,
                            p->FCity,
                            p->FCountry ? p->FCountry->FName : QString(),
                            p->FPhone,
                            p->FPhoneOffice,
                            p->FMobile,
                            p->FEmail};
    for (size_t i = 0; i < l.Left.size(); ++i)
        l.Left[i]->Caption = left[i];
    const QString right[] = {ShortDateText(p->FEntryDate),           p->FMemberID,
                             p->FClub ? p->FClub->FName : QString(), single ? single->FName : QString(),
                             doubles ? doubles->FName : QString(),   GenderCode(p->FGender),
                             ShortDateText(p->FDateOfBirth)};
    for (size_t i = 0; i < l.Right.size(); ++i)
        l.Right[i]->Caption = right[i];
    QString events;
    // One line per event. Entries without an event are skipped, and a doubles entry still lacking
    // a partner shows just the event name.
    for (const TEntry* entry : *p->FEntries) {
        if (!entry->FEvent)
            continue;
        events += entry->FEvent->FullName();
        if (entry->FEvent->IsDoubles()) {
            // The player can be on either side of the entry, so the partner is whichever of the
            // two is not this player.
            const TPlayer* other = entry->FPlayer1 == p ? entry->FPlayer2 : entry->FPlayer1;
            if (other)
                events += QStringLiteral(" %1 (%2)").arg(other->FormatName(), other->FMemberID);
        }
        events += QLatin1Char('\n');
    }
    l.Events->Caption = events;
    // Both texts share one memo and are joined without a separator.
    l.Memo->Caption = p->FOnlineEntryInfo + p->FMemo;
}

void PreviewInternetEntries(const TPlayerList& players, bool onePerPage)
{
    TqrInternetEntries report;
    SetupReportPrinter(report);
    report.OnePerPage = onePerPage;
    report.Init(&players);
    // Modal, so the local report and the caller's player list stay alive until the preview is
    // closed.
    TQRCustomPreviewInterface::ShowModal(report);
}
