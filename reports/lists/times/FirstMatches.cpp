/*
 * Builds first-match records and prints them grouped under the player's contact data.
 * MakeFirstMatchRecords and MakeNotWarnedRecords have the tournament remake the lists its players
 * hold, then gather those records into one list and put it in printing order. Init takes that
 * list; FillRecord fills the player and match labels and sets the group key, and a change of key
 * starts a new header band. The page number noted after each printed band tells KeepPlayerTogether
 * whether a move to a new page would gain anything.
 */
#include "reports/lists/times/FirstMatches.h"

#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "model/core/Transaction.h"
#include "platform/rtl/SysUtils.h"
#include "reports/lists/times/MmLayout.h"
#include "platform/system/Services.h"

namespace {

// The smart pointers stay with the player and the list gets the bare addresses, so it is good only
// as long as those records live.
void AddFirstMatchRecords(const TPlayer* player, TFirstMatchList& records)
{
    for (const auto& record : player->FirstMatches)
        records.Add(record.get());
}

} // namespace

// A missing entry or event gives an empty text, and singles give the event name alone. In doubles
// the other player of the entry is named: the second for the first, the first for the second.
// "<Partner Wanted>" can appear only for the first player, when the second place is empty.
QString FirstMatchEventText(const TFirstMatch& record)
{
    const TEntry* entry = record.FEntry;
    const TEvent* event = entry ? entry->FEvent : nullptr;
    if (!event)
        return QString();
    QString text = event->FullName();
    if (!event->IsDoubles())
        return text;
    if (entry->FPlayer1 == record.FPlayer) {
        if (entry->FPlayer2)
            text += QStringLiteral(" with ") + entry->FPlayer2->FormatName();
        else if (entry->FPartnerWanted)
            text += QStringLiteral(" <Partner Wanted>");
    } else if (entry->FPlayer2 == record.FPlayer && entry->FPlayer1) {
        text += QStringLiteral(" with ") + entry->FPlayer1->FormatName();
    }
    return text;
}

// Appends without clearing, so the callers empty the list first. Teams are held as TPlayer too and
// follow after all the players.
void GatherFirstMatches(const TTournament& tournament, TFirstMatchList& records)
{
    for (const TPlayer* player : *tournament.Players)
        AddFirstMatchRecords(player, records);
    for (const TPlayer* team : *tournament.Teams)
        AddFirstMatchRecords(team, records);
}

TqrFirstMatches::TqrFirstMatches() : TListReportBase(QStringLiteral("First Matches"), QPageLayout::Portrait)
{
    ColumnHeaderBand1->Height = 9.0;
    ColumnHeaderBand1->Frame.DrawBottom = true;
    AddHeading(QStringLiteral("lblNameHeading"), 0, MmPx(36), QStringLiteral("Name"));
    AddHeading(QStringLiteral("lblGenderHeading"), MmPx(37.0), MmPx(4), QStringLiteral("G"));
    AddHeading(QStringLiteral("lblPhoneHomeHeading"), MmPx(41.3), MmPx(23), QStringLiteral("Phone Home"));
    AddHeading(QStringLiteral("lblPhoneOfficeHeading"), MmPx(65.1), MmPx(23), QStringLiteral("Phone Office"));
    AddHeading(QStringLiteral("lblMobileHeading"), MmPx(88.4), MmPx(22), QStringLiteral("Mobile"));
    AddHeading(QStringLiteral("lblClubHeading"), MmPx(110.6), MmPx(29), QStringLiteral("Club"));
    AddHeading(QStringLiteral("lblCountryHeading"), MmPx(140.2), MmPx(44), QStringLiteral("Country"));
    // The header has two rows: the headings at 4.2 stand above the match cells of the detail band,
    // the ones before them above the player cells of the group header.
    AddCell(ColumnHeaderBand1, QStringLiteral("lblLocationHeading"), MmPx(63.0), MmPx(47), QStringLiteral("Location"),
            false, true, MmPx(4.2));
    lblCourtHeading = AddCell(ColumnHeaderBand1, QStringLiteral("lblCourtHeading"), MmPx(111.1), MmPx(11), CourtTerms[0],
                              false, true, MmPx(4.2));
    AddCell(ColumnHeaderBand1, QStringLiteral("lblStatusHeading"), MmPx(122.5), MmPx(23), QStringLiteral("Status"), false,
            true, MmPx(4.2));
    AddCell(ColumnHeaderBand1, QStringLiteral("lblTimeHeading"), MmPx(145.8), MmPx(38), QStringLiteral("Time"), false,
            true, MmPx(4.2));

    GroupHeaderBand1 = AddBand(rbGroupHeader);
    GroupHeaderBand1->Name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->Height = 4.2;
    GroupHeaderBand1->Frame.DrawTop = true;
    GroupHeaderBand1->OnGroupKey = [this] { return FGroupKey; };
    GroupHeaderBand1->BeforePrint = [this](TQRBand*, bool&) { KeepPlayerTogether(); };
    GroupHeaderBand1->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed)
            FPrintedOnPage = QRPrinter().PageNumber();
    };
    lblName = AddCell(GroupHeaderBand1, QStringLiteral("lblName"), 0, MmPx(36));
    lblGender = AddCell(GroupHeaderBand1, QStringLiteral("lblGender"), MmPx(37.0), MmPx(4));
    lblPhoneHome = AddCell(GroupHeaderBand1, QStringLiteral("lblPhoneHome"), MmPx(41.3), MmPx(23));
    lblPhoneOffice = AddCell(GroupHeaderBand1, QStringLiteral("lblPhoneOffice"), MmPx(65.1), MmPx(23));
    lblMobile = AddCell(GroupHeaderBand1, QStringLiteral("lblMobile"), MmPx(88.4), MmPx(22));
    lblClub = AddCell(GroupHeaderBand1, QStringLiteral("lblClub"), MmPx(110.6), MmPx(29));
    lblCountry = AddCell(GroupHeaderBand1, QStringLiteral("lblCountry"), MmPx(140.2), MmPx(44));

    DetailBand1->Height = 4.2;
    DetailBand1->AfterPrint = [this](TQRBand*, bool printed) {
        if (printed)
            FPrintedOnPage = QRPrinter().PageNumber();
    };
    lblEvent = AddCell(DetailBand1, QStringLiteral("lblEvent"), MmPx(8.5), MmPx(54));
    lblLocation = AddCell(DetailBand1, QStringLiteral("lblLocation"), MmPx(63.5), MmPx(47));
    lblCourt = AddCell(DetailBand1, QStringLiteral("lblCourt"), MmPx(111.1), MmPx(11));
    lblStatus = AddCell(DetailBand1, QStringLiteral("lblStatus"), MmPx(122.5), MmPx(23));
    lblTime = AddCell(DetailBand1, QStringLiteral("lblTime"), MmPx(145.8), MmPx(38));
}

void TqrFirstMatches::Init(TFirstMatchList* firstMatchList)
{
    FirstMatchList = firstMatchList;
}

int TqrFirstMatches::RecordCount() const
{
    return FirstMatchList ? FirstMatchList->Count() : 0;
}

// The fields outlive a pass. A page number left from the pass before could match the current page
// and make the first player seem to share it with others, so it goes back to 0.
void TqrFirstMatches::StartRecords()
{
    FirstMatch = nullptr;
    FGroupKey.clear();
    FPrintedOnPage = 0;
    lblCourtHeading->Caption = CourtTerms[0];
}

void TqrFirstMatches::FillRecord(int i)
{
    FirstMatch = FirstMatchList->GetFirstMatch(i);
    const TPlayer* player = FirstMatch->FPlayer;
    lblName->Caption = player ? player->FormatName() : QString();
    const int gender = player ? player->FGender : 0;
    lblGender->Caption = gender == 1 ? QStringLiteral("M") : gender == 2 ? QStringLiteral("F") : QStringLiteral(" ");
    lblPhoneHome->Caption = player ? player->FPhone : QString();
    lblPhoneOffice->Caption = player ? player->FPhoneOffice : QString();
    lblMobile->Caption = player ? player->FMobile : QString();
    lblClub->Caption = player && player->FClub ? player->FClub->FName : QStringLiteral(" ");
    lblCountry->Caption = player && player->FCountry ? player->FCountry->FName : QStringLiteral(" ");

    lblEvent->Caption = FirstMatchEventText(*FirstMatch);
    lblStatus->Caption = FirstMatchStatusName(FirstMatch->FStatus);
    const TMatch* match = FirstMatch->FMatch;
    if (match) {
        lblTime->Caption = DateToDisplayText(match->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(match->FPlayTime);
        const TCourt* court = match->FCourt;
        lblCourt->Caption = court ? court->FName : QString();
        lblLocation->Caption = court && court->FLocation ? court->FLocation->FName : QString();
    } else {
        // The labels keep their text from one record to the next, so without a match they must be
        // emptied, or the previous record's time and court would print again.
        lblTime->Caption.clear();
        lblCourt->Caption.clear();
        lblLocation->Caption.clear();
    }
    // The record itself identifies the player: a team and a player may share an ID.
    FGroupKey = player ? QString::number(quintptr(player)) : QString();
}

// Adds up the header and one detail height for each of the player's records: three matches need
// 4.2 + 3 * 4.2 = 16.8. The count covers the whole list, so it fits the printed group only while
// the player's records are adjacent.
void TqrFirstMatches::KeepPlayerTogether()
{
    if (!FirstMatch)
        return;
    double needed = GroupHeaderBand1->Height;
    for (const TFirstMatch* record : *FirstMatchList)
        if (record->FPlayer == FirstMatch->FPlayer)
            needed += DetailBand1->Height;
    const bool atTop = FPrintedOnPage != QRPrinter().PageNumber();
    // An exact fit moves too. On an unused page the group stays, since a group too tall for this
    // page would not fit on the next either.
    if (needed >= SpaceLeft() && !atTop)
        NewColumn();
}

// Either answer remakes the lists; only Yes marks the players, and closing the question any other
// way counts as No. Commit comes last, so that lists and marks are kept together.
bool AskAndMakeFirstMatchLists(TTournament& tournament, const TPlayerList& players)
{
    bool warned = false;
    // The marks are written whole or, when a save raises, not at all; the error goes on to the command.
    TTransactionGuard transaction(&tournament);
    warned = MessageDlg(QStringLiteral("Would you like to set the player status as warned for their first matches?"),
                        TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    tournament.MakeFirstMatchList(&players, warned, false);
    transaction.Commit();
    return warned;
}

// The lists must be remade before the gathering, which takes the addresses of the records the
// players hold at that moment. It walks every player and team, not just the chosen ones.
bool MakeFirstMatchRecords(TTournament& tournament, const TPlayerList& players, TFirstMatchList& records)
{
    const bool warned = AskAndMakeFirstMatchLists(tournament, players);
    records.Clear();
    GatherFirstMatches(tournament, records);
    records.SortPlayerName();
    return warned;
}

void MakeNotWarnedRecords(TTournament& tournament, TFirstMatchList& records)
{
    TPlayerList everyone;
    for (TPlayer* player : *tournament.Players)
        everyone.Add(player);
    tournament.MakeNotWarnedList(&everyone);
    records.Clear();
    GatherFirstMatches(tournament, records);
    // The order of these two calls matters, because the grouping starts from the time order. A at
    // 09:00, B at 09:30 and A at 11:00 become A, A, B, so that A gets one header instead of two.
    records.SortTime();
    records.GroupPlayers();
}
