/*
 * Prints one receipt per player of a list, with a single detail band that is filled again each
 * time. The constructor lays out the band and installs two handlers: BeforePrint sets the texts
 * that all receipts share and starts the count, and OnNeedData fills in the next player until the
 * list ends. Init must supply the list before the report runs. PreviewReceipts goes through these
 * steps in order and shows the result.
 */
#include "players/ReportReceipt.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/TournamentInformation.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvanePreview.h"

namespace {
// The form is laid out in pixels at 96 per inch; the engine places in tenths of a millimetre.
double Tenths(int pixels)
{
    // 96 pixels are one inch, 25.4 mm, and so come out as 254.
    return PixelsToMM(pixels) * 10;
}

// Sizes are font heights in pixels at 96 per inch.
QFont ReceiptFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    // A point is 1/72 inch, so 11 pixels become 8.25 points and 21 become 15.75.
    font.setPointSizeF(pixelHeight * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

// Places an item by its pixel position in the form. Its own font holds because ParentFont is off,
// and its box stays as given because AutoSize is off; a caller that wants a growing label turns
// AutoSize on again afterwards.
template <class T>
T* AddItem(TQRBand* band, const QString& name, int left, int top, int width, int height, const QFont& font,
           Qt::Alignment alignment = Qt::AlignLeft)
{
    T* item = band->Add<T>();
    item->Name = name;
    item->Left = Tenths(left);
    item->Top = Tenths(top);
    item->Width = Tenths(width);
    item->Height = Tenths(height);
    item->Font = font;
    item->ParentFont = false;
    item->AutoSize = false;
    item->WordWrap = false;
    item->Alignment = alignment;
    return item;
}
} // namespace

TqrReceipt::TqrReceipt()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = PixelsToMM(48);
    Page.TopMargin = PixelsToMM(48);
    // An A4 page is 794 pixels wide at 96 per inch. Less the left margin of 48 and the 698 of the
    // form, 48 remain for the right margin.
    Page.RightMargin = PixelsToMM(794 - 48 - 698);
    Page.BottomMargin = PixelsToMM(48);
    Font = ReceiptFont(11);

    DetailBand = AddBand(rbDetail);
    DetailBand->Name = QStringLiteral("DetailBand1");
    // Margins and the band height are in millimetres, unlike the items on the band, which go
    // through Tenths.
    DetailBand->Height = PixelsToMM(169);
    DetailBand->Frame.DrawBottom = true;

    const QFont normal = ReceiptFont(11);
    qrlTitle = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlTitle"), 68, 0, 200, 28, ReceiptFont(21, true));
    qrlTitle->Caption = QStringLiteral("Receipt");
    qrlAmount = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlAmount"), 584, 4, 108, 28, ReceiptFont(21, true),
                                        Qt::AlignRight);
    qrlTournament = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlTournament"), 68, 32, 350, 16, normal);
    qrlEvents = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlEvents"), 68, 48, 234, 16, normal);
    qrlEntryFee =
        AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlEntryFee"), 308, 48, 69, 16, normal, Qt::AlignRight);
    // The two memos share top, height and font, so that line n of the fees stands beside line n of
    // the items.
    qrmExtraItems = AddItem<TQRMemo>(DetailBand, QStringLiteral("qrmExtraItems"), 68, 64, 234, 78, normal);
    qrmExtraItemFees =
        AddItem<TQRMemo>(DetailBand, QStringLiteral("qrmExtraItemFees"), 308, 64, 69, 78, normal, Qt::AlignRight);
    qrlPlayer =
        AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlPlayer"), 428, 48, 264, 16, ReceiptFont(11, true));
    qrlAddress = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlAddress"), 428, 64, 264, 16, normal);
    qrlCity = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlCity"), 428, 80, 264, 16, normal);
    qrlCountry = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlCountry"), 428, 96, 264, 16, normal);
    qrlPrintedAt = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlPrintedAt"), 12, 148, 220, 16, normal);
    qrlClub = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlClub"), 244, 148, 330, 16, normal);
    qrlApplication = AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlApplication"), 581, 136, 116, 16, normal,
                                             Qt::AlignRight);
    qrlWebsite =
        AddItem<TQRCustomLabel>(DetailBand, QStringLiteral("qrlWebsite"), 616, 148, 81, 16, normal, Qt::AlignRight);
    // A website ("www.orvanelumetry.com") or a program title longer than its label grows to the left from the
    // right edge, as a sized label does, rather than lose its first letters.
    qrlApplication->AutoSize = true;
    qrlWebsite->AutoSize = true;

    // Starting again from 0 lets the same report run more than once. The time is taken here, once
    // per run, so all its receipts show the same one. Both handlers capture this, so a copy of the
    // report would still work on the original.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        qrlClub->Caption = ::Tournament ? ::Tournament->ClubName : QString();
        qrlApplication->Caption = ApplicationTitle();
        qrlWebsite->Caption = ::Tournament ? ::Tournament->FWebsite : QString();
        qrlPrintedAt->Caption = DateTimeToStr(Now());
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // With three players, the calls at index 0, 1 and 2 each fill a receipt, and the fourth
        // finds 3 < 3 false and ends the report. Without a list it ends at once.
        moreData = PlayerList && index < PlayerList->Count();
        if (!moreData)
            return;
        ShowPlayer(PlayerList->GetPlayer(index));
        ++index;
    };
}

void TqrReceipt::Init(const TPlayerList* playerList)
{
    // Only the pointer is kept, so the list must live until the report is done.
    PlayerList = playerList;
}

void TqrReceipt::SetNewPagePerReceipt(bool value)
{
    DetailBand->ForceNewPage = value;
}

void TqrReceipt::ShowPlayer(const TPlayer* player)
{
    if (!player) {
        // The labels are used again for each receipt, so a missing player must empty them or the
        // previous one's details would be printed again. The casts give the memos the same type as
        // the labels, which the braced list needs.
        for (TQRCustomLabel* label :
             {qrlTournament, qrlPlayer, qrlAddress, qrlCity, qrlCountry, qrlAmount, qrlEntryFee, qrlEvents,
              static_cast<TQRCustomLabel*>(qrmExtraItems), static_cast<TQRCustomLabel*>(qrmExtraItemFees)})
            label->Caption.clear();
        return;
    }
    const TTournament* t = ::Tournament;
    qrlTournament->Caption = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    qrlPlayer->Caption = player->FormatName();
    qrlAddress->Caption = player->FAddress;
    qrlCity->Caption = player->FPostalCode + QLatin1Char(' ') + player->FCity;
    qrlCountry->Caption = player->FCountry ? player->FCountry->FName : QString();
    // What the player owes for the tournament, whatever was paid already.
    qrlAmount->Caption = CurrencyToText(player->TotalFee() - player->FDiscount);
    // This covers the entries alone; the extra items have their fees listed one by one below.
    qrlEntryFee->Caption = CurrencyToText(t ? t->CalculateEntryFee(*player->FEntries) : Currency());

    QString events;
    for (const TEntry* entry : *player->FEntries) {
        const QString name = entry->FEvent ? entry->FEvent->FullName() : QString();
        // An event in which the entry has no matches goes in brackets: A with matches and B
        // without give "A (B) ".
        if (entry->FMatches->IsEmpty())
            events += QLatin1Char('(') + name + QStringLiteral(") ");
        else
            events += name + QLatin1Char(' ');
    }
    qrlEvents->Caption = events;

    QStringList items;
    QStringList fees;
    for (const TPlayerEntryFormItem* choice : *player->FPlayerEntryFormItems) {
        const TEntryFormItem* item = choice->FEntryFormItem;
        // Skipped before either list grows: items and fees must get their lines in pairs to stay
        // level.
        if (!item)
            continue;
        // A quantity below 1 means nothing was ordered, so a "no" or a zero takes up no line.
        if ((item->FFieldType == efNumber || item->FFieldType == efYesNo) && choice->FQuantity >= 1) {
            items << item->FFieldName + QStringLiteral(" (%1)").arg(choice->FQuantity);
            // The fee counts per piece: 3 at 2.50 print as "(3)" and 7.50. A text answer below is
            // charged once, whatever its length.
            fees << CurrencyToText(item->FFee * int64_t(choice->FQuantity));
        } else if (item->FFieldType == efText && !choice->FText.isEmpty()) {
            items << item->FFieldName + QStringLiteral(" (%1)").arg(choice->FText);
            fees << CurrencyToText(item->FFee);
        }
    }
    qrmExtraItems->SetLines(items);
    qrmExtraItemFees->SetLines(fees);
}

void PreviewReceipts(const TPlayerList& players, bool newPagePerReceipt)
{
    // The report lives on this stack and points at the caller's list, so both must last until
    // ShowModal returns. The list and the page setting have to be in place before that call, as
    // the handlers and the band use them while the report runs.
    TqrReceipt report;
    SetupReportPrinter(report);
    report.Init(&players);
    report.SetNewPagePerReceipt(newPagePerReceipt);
    TQRCustomPreviewInterface::ShowModal(report);
}
