/*
 * Puts weigh-in entries in printing order and prints a card for each of them. The entries are
 * gathered and ordered first, then handed to Init before the report runs. Each run starts again at
 * the first entry and gives the one card element the next player until the list ends.
 */
#include "judo/ReportWeighCards.h"

#include "judo/ReportWeighList.h"
#include "judo/qrWeightCardLabel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Folders.h"

#include <QSet>

namespace {

// Two columns of two bands: A4 less its margins is 271.6 mm high and two bands of 134.9 take
// 269.8. A change of band height or columns must be followed here.
constexpr int CardsPerPage = 4;

} // namespace

void AddPlayerWeighEntries(const TPlayer* player, TEntryList& entries)
{
    if (player)
        AddEntriesNotListed(*player->FEntries, entries);
}

void OrderWeighCards(TEntryList& entries, bool byPlayerName, bool stacked)
{
    if (byPlayerName)
        entries.SortName();
    else
        entries.SortClubPlayer();
    // Comes after the sort, since it deals out the order it finds.
    if (stacked)
        entries.SortStacked(CardsPerPage);
}

TqrWeighCards::TqrWeighCards()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
    Page.Columns = 2;
    Page.ColumnSpace = 0;
    Font = QFont(JudoFormFontFamily(), 8);
    ReportTitle = ApplicationTitle();

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = 134.9;
    QRWeightCardLabel1 = DetailBand1->Add<TQRWeightCardLabel>();
    QRWeightCardLabel1->Name = QStringLiteral("QRWeightCardLabel1");
    QRWeightCardLabel1->Width = 923;
    QRWeightCardLabel1->Height = 1347;

    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        QRWeightCardLabel1->FPlayer = nullptr;
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = EntryList && index < EntryList->Count();
        if (!moreData)
            return;
        const TEntry* entry = EntryList->GetEntry(index++);
        QRWeightCardLabel1->FPlayer = entry ? entry->FPlayer1 : nullptr;
    };
}

void TqrWeighCards::Init(const TEntryList* entryList)
{
    // Only the pointer is kept, so the list must outlive the printing.
    EntryList = entryList;
}
