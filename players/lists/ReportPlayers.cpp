/*
 * Prints the player list in columns, with an optional band of event lines under each player.
 * LayoutFields runs once per report, after the paper is known and before any record: it creates a
 * heading and a cell per field and notes the cells in FCells. For each player FillRecord then puts
 * new text into those same cells and resets EntryIndex. The events band reads Player and
 * EntryIndex to work through that player's entries.
 */
#include "players/lists/ReportPlayers.h"

#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"

#include <QRegularExpression>

namespace {
// In layout pixels, like the field widths. LayoutTenths converts it for positions inside a band,
// and band heights take a tenth of that result.
constexpr int LineHeight = 16;
// Right-aligned cells keep two blanks off the column's edge.
const QString TrailingBlanks = QStringLiteral("  ");

bool RightAligned(int id)
{
    return id == 27 || id == 43;
}

bool MultiLine(int id)
{
    return id == 26 || id == 42;
}
} // namespace

TqrPlayers::TqrPlayers() : TListReportBase(QStringLiteral("Players"), QPageLayout::Landscape)
{
    SubDetailBand1 = AddBand(rbSubDetail);
    SubDetailBand1->Name = QStringLiteral("SubDetailBand1");
    SubDetailBand1->Height = LayoutTenths(LineHeight) / 10;
    lblEvent = AddCell(SubDetailBand1, QStringLiteral("lblEvent"), 0, 600);
    // Supplies one event line per call and ends the band by leaving moreData false. With 3 entries
    // it prints indexes 0, 1 and 2 and draws the bottom rule under 2. A player without entries
    // still gets one line, empty and without a rule, because the limit is at least 1.
    SubDetailBand1->OnNeedData = [this](bool& moreData) {
        moreData = false;
        if (!PrintEvents || !Player)
            return;
        const int count = Player->FEntries->Count();
        if (EntryIndex >= std::max(1, count))
            return;
        moreData = true;
        lblEvent->Caption = EventLine(Player, EntryIndex);
        SubDetailBand1->Frame.DrawBottom = count > 0 && EntryIndex == count - 1;
        ++EntryIndex;
    };
}

void TqrPlayers::LayoutFields(const QList<TPlayerField>& fields)
{
    // The band's width in layout pixels: the page between the margins.
    const double bandWidth = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 96.0 / 25.4;
    int x = 0;
    int top = 0;
    FLines = 1;
    PrintEvents = false;
    bool wrapped = false;
    for (const TPlayerField& field : fields) {
        // Events take no room in the columns, so x stays where it is and the next field follows
        // directly.
        if (field.ID == 99) {
            PrintEvents = true;
            continue;
        }
        const int w = field.Width;
        // With a band 1000 wide, a field of 80 at x 950 would end at 1030 and moves to the start
        // of the next line, 16 lower. The test for x > 0 keeps a field wider than the whole band
        // from opening an empty line before itself.
        if (x + w > bandWidth && x > 0) {
            x = 0;
            top += LineHeight;
            ++FLines;
            wrapped = true;
            // Headings and cells wrap at the same places, so both bands grow by one line together.
            ColumnHeaderBand1->Height += LayoutTenths(LineHeight) / 10;
            DetailBand1->Height += LayoutTenths(LineHeight) / 10;
        }
        const bool right = RightAligned(field.ID);
        TQRCustomLabel* heading = AddCell(ColumnHeaderBand1, QStringLiteral("lblHeader%1").arg(field.ID), x, w,
                                          right ? field.Header + TrailingBlanks : field.Header, right, true, top);
        heading->Top = LayoutTenths(top);
        TQRCustomLabel* cell = nullptr;
        if (MultiLine(field.ID)) {
            auto* memo = DetailBand1->Add<TQRMemo>();
            memo->Name = QStringLiteral("memo%1").arg(field.ID);
            memo->Left = LayoutTenths(x);
            memo->Top = LayoutTenths(top);
            memo->Width = LayoutTenths(w);
            memo->Height = LayoutTenths(LineHeight);
            memo->AutoSize = false;
            memo->AutoStretch = true;
            memo->Transparent = true;
            cell = memo;
        } else {
            cell = AddCell(DetailBand1, QStringLiteral("lbl%1").arg(field.ID), x, w, QString(), right, false, top);
        }
        // The Memo flag must agree with the object created above, since FillRecord casts the label
        // to TQRMemo on its word.
        FCells << TCell{cell, field.ID, right, MultiLine(field.ID)};
        x += w;
    }
    // Once a player takes several lines, a rule separates one from the next. With events printed,
    // the events band draws it under the last entry instead.
    DetailBand1->Frame.DrawBottom = wrapped && !PrintEvents;
}

int TqrPlayers::RecordCount() const
{
    return PlayerList ? PlayerList->Count() : 0;
}

void TqrPlayers::StartRecords()
{
    // Data exported from the preview carries no page furniture.
    const bool exporting = QRPrinter().ExportFilter() != nullptr;
    // Set on every run, so printing after an export gets its headers and footer back.
    PageHeaderBand1->Enabled = !exporting;
    ColumnHeaderBand1->Enabled = !exporting;
    PageFooterBand1->Enabled = !exporting;
    Player = nullptr;
}

void TqrPlayers::FillRecord(int index)
{
    Player = PlayerList->GetPlayer(index);
    // Without the reset the next player's events would start at the index where the previous
    // player's stopped.
    EntryIndex = 0;
    for (const TCell& cell : FCells) {
        if (cell.Memo) {
            const QString text = Player->GetStringValue(cell.ID);
            // The pair \r\n stands first so that it counts as one break; tried after \r it would
            // add an empty line.
            static_cast<TQRMemo*>(cell.Label)->SetLines(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
        } else {
            const QString text = CellText(Player, cell.ID);
            cell.Label->Caption = cell.Right ? text + TrailingBlanks : text;
        }
    }
}

// Without a player the text is a single blank; a form item the player did not answer gives an
// empty text. A numeric answer of 0 prints as "0".
QString TqrPlayers::CellText(const TPlayer* player, int id)
{
    if (!player)
        return QStringLiteral(" ");
    if (id <= 100000)
        return player->GetStringValue(id);
    for (const TPlayerEntryFormItem* choice : *player->FPlayerEntryFormItems) {
        const TEntryFormItem* item = choice->FEntryFormItem;
        if (!item || item->FID != id - 100000)
            continue;
        switch (item->FFieldType) {
        case efNumber:
            return QString::number(choice->FQuantity);
        case efText:
            return choice->FText;
        case efYesNo:
            return choice->FQuantity != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        default:
            return QString();
        }
    }
    return QString();
}

QString TqrPlayers::EventLine(const TPlayer* player, int entryIndex)
{
    if (!player || entryIndex < 0 || entryIndex >= player->FEntries->Count())
        return QString();
    const TEntry* entry = player->FEntries->Get(entryIndex);
    if (!entry->FEvent)
        return QString();
    QString line = entry->FEvent->FullName();
    // The partner is the other player of the entry, so each of the two sees the other's name.
    // "<Partner Wanted>" appears only for the first player of a doubles entry that has no second.
    if (entry->FEvent->IsDoubles() && entry->FPlayer1 == player) {
        if (entry->FPlayer2)
            line += QStringLiteral(" ") + QStringLiteral("with") + QStringLiteral(" ") + entry->FPlayer2->FormatName();
        else if (entry->FPartnerWanted)
            line += QStringLiteral(" ") + QStringLiteral("<Partner Wanted>");
    } else if (entry->FPlayer2 == player && entry->FPlayer1) {
        line += QStringLiteral(" ") + QStringLiteral("with") + QStringLiteral(" ") + entry->FPlayer1->FormatName();
    }
    return line;
}
