/*
 * Prints score sheets by having the report ask for one page at a time: the constructor installs
 * three hooks, and each request for data refills the one shared TQRTelFormulier from the list
 * entry at FIndex. Advance then moves the position on, so once a request returns, FIndex can
 * already stand on the next entry while the sheet still holds the current one. After a run that
 * went to a printer, the entries of the active list are marked and saved. The static
 * FillPlayerFields overloads use no state of the report and write only to the sheet they are
 * given.
 */
#include "reports/scoresheets/qrScoreSheet.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelTypes.h"
#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/TournamentInformation.h"
#include "model/matches/Matches.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "model/players/PlayerTexts.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "platform/system/Folders.h"
#include "reports/scoresheets/QRTelFormulier.h"

namespace {

constexpr double BandHeight = 184.4;
constexpr double PageMargin = 12.7;

// A back number of 0 counts as none, so the field stays blank instead of showing "0".
QString BackNumber(const TPlayer* player)
{
    return player && player->FBackNr != 0 ? QString::number(player->FBackNr) : QString();
}

QString PlayerName(const TPlayer* player)
{
    return player ? player->FormatName() : QString();
}

QString CountryCode(const TOfficial* official)
{
    return official && official->FCountry ? official->FCountry->FCode : QString();
}

} // namespace

TqrScoreSheet::TqrScoreSheet()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = PageMargin;
    Font = QFont(QStringLiteral("Tahoma"));
    PrintIfEmpty = true;
    // The squash, table-tennis and volleyball sheets are taller than a landscape page.
    const int sport = ::Tournament ? int(::Tournament->FSport) : int(spTennis);
    // The sport decides the paper once, at construction, while CopyTournament reads it again for
    // each page; a report object kept while another tournament is opened keeps its first
    // orientation.
    if (sport == spSquash || sport == spTableTennis || sport == spVolleyball)
        Page.Orientation = QPageLayout::Portrait;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = BandHeight;
    QRTelFormulier1 = DetailBand1->Add<TQRTelFormulier>();

    // The hooks capture this, so they hold only while the report object stays alive at the same
    // address.
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
    AfterPrint = [this](TQuickRep*) { QuickRepAfterPrint(); };
}

void TqrScoreSheet::SetMatchList(TMatchList* matches)
{
    // The other list has to be dropped here: QuickRepNeedData tests FSubMatchList first, so one
    // left from an earlier call would win over the new matches.
    FMatchList = matches;
    FSubMatchList = nullptr;
}

void TqrScoreSheet::SetSubMatchList(TSubMatchList* subMatches)
{
    FSubMatchList = subMatches;
    FMatchList = nullptr;
}

void TqrScoreSheet::QuickRepBeforePrint()
{
    // Position and tennis page start over with each run, so the same report object can be
    // previewed and then printed from the first entry.
    FIndex = 0;
    TQRTelFormulier& sheet = *QRTelFormulier1;
    sheet.TennisPage = 0;
    sheet.Font = Font;
    const TTournamentInformation* info = ::Tournament ? ::Tournament->TournamentInformation : nullptr;
    sheet.TournamentName = info ? info->FTournamentName : QString();
    sheet.Shading = Configuration().ScoreSheetShading;
    sheet.Left = 0;
    sheet.Top = 0;
    // The sheet measures in tenths of the band's unit: a band height of 184.4 becomes 1844.
    sheet.Width = DetailBand1->Width() * 10;
    sheet.Height = DetailBand1->Height * 10;
    ReportTitle = ApplicationTitle();
    if (QRPrinter().ToPrinter())
        IsPrinted = true;
}

// Without an open tournament the texts become empty and the sport falls back to tennis, which also
// makes Advance give each entry two pages. With the flag false, the sheet's title and referee are
// left as they were.
void TqrScoreSheet::CopyTournament(bool withTitleAndReferee)
{
    TQRTelFormulier& sheet = *QRTelFormulier1;
    const TTournament* t = ::Tournament;
    const TTournamentInformation* info = t ? t->TournamentInformation : nullptr;
    sheet.TournamentName = info ? info->FTournamentName : QString();
    sheet.Sport = t ? int(t->FSport) : int(spTennis);
    sheet.ScoreSheetInfo = t ? t->FScoreSheetInfo : 0;
    sheet.Website = t ? t->FWebsite : QString();
    sheet.TournamentLogo = t ? t->FLogo : QString();
    if (withTitleAndReferee) {
        sheet.ReportAppTitle = t ? t->FReportAppTitle : QString();
        sheet.Referee = info ? info->FReferee : QString();
    }
}

void TqrScoreSheet::QuickRepNeedData(bool& moreData)
{
    TQRTelFormulier& sheet = *QRTelFormulier1;
    const TTournament* t = ::Tournament;
    if (FSubMatchList) {
        // The end of the list is reported before the sheet is touched. A null entry is not the
        // end: it still gets the tournament's fields and its pages, just no match data.
        moreData = FIndex < FSubMatchList->Count();
        if (!moreData)
            return;
        // Every band starts from an empty sheet: a blank entry must not show the previous match.
        sheet.ClearMatchFields();
        CopyTournament(false);
        FSubMatch = FSubMatchList->Get(FIndex);
        FillPlayerFields(sheet, FSubMatch);
        sheet.BestOfSets = t ? t->NumSets : 0;
        if (FSubMatch) {
            const TMatch* team = FSubMatch->FMatch;
            sheet.SubMatchNrString = FSubMatch->GetMatchTypeName();
            sheet.EventName = team && team->FDraw ? team->FDraw->DrawName() : QString();
            // The number is built from up to three parts, and a zero part is left out: if the code
            // is "MS", type number 2 with order 5 gives "MS2 (5)", and zeros for both give plain
            // "MS".
            QString no = MatchTypeCode(FSubMatch->FMatchType);
            if (FSubMatch->FMatchTypeNo != 0)
                no += QString::number(FSubMatch->FMatchTypeNo);
            if (FSubMatch->FMatchOrder != 0)
                no += QStringLiteral(" (%1)").arg(FSubMatch->FMatchOrder);
            sheet.NoString = no;
            if (team) {
                sheet.PlayDateString = DateToDisplayText(team->FPlayTime);
                sheet.PlayTimeString = TimeToDisplayText(team->FPlayTime);
                sheet.CourtName = team->FCourt ? team->FCourt->FName : QString();
            }
        }
        Advance();
        return;
    }

    moreData = FMatchList && FIndex < FMatchList->Count();
    if (!moreData)
        return;
    sheet.ClearMatchFields();
    // Has to come before the fields below: it sets ScoreSheetInfo, which picks the region text of
    // the players, and Sport, which decides the event name, the number text and the page count in
    // Advance.
    CopyTournament(true);
    FMatch = FMatchList->Get(FIndex);
    FillPlayerFields(sheet, FMatch, sheet.ScoreSheetInfo);
    // The tournament's number of sets is the default; the match's own scoring format, when it has
    // one, replaces it further down.
    sheet.BestOfSets = t ? t->NumSets : 0;
    if (const TMatch* match = FMatch) {
        const TDraw* draw = match->FDraw;
        const TEvent* event = draw ? draw->FEvent : nullptr;
        sheet.IsDoubles = event && event->IsDoubles();
        if (sheet.Sport == spSquash)
            sheet.EventName = event ? event->FullName() : QString();
        else
            sheet.EventName = draw ? draw->DrawName() : QString();
        sheet.RoundName = match->FRoundName;
        sheet.DrawName = draw ? draw->FName : QString();
        if (const TScoringFormat* format = match->GetMatchScoringFormat())
            sheet.BestOfSets = format->FNumSets;
        // With round name "R16" and match number text "12", tennis shows "R16" and the other
        // sports "R16 - 12".
        sheet.NoString = sheet.Sport == spTennis ? match->FRoundName
                                                 : match->FRoundName + QStringLiteral(" - ") + match->MatchNrStr();
        sheet.MatchNr = match->FMatchNr;
        sheet.PlayDateString = DateToDisplayText(match->FPlayTime);
        sheet.PlayTimeString = TimeToDisplayText(match->FPlayTime);
        sheet.PlayDate = match->FPlayTime;
        sheet.CourtName = match->FCourt ? match->FCourt->FName : QString();
        sheet.Official1 = match->FOfficial1 ? match->FOfficial1->FLName() : QString();
        sheet.Official1Country = CountryCode(match->FOfficial1);
        sheet.Official2 = match->FOfficial2 ? match->FOfficial2->FLName() : QString();
        sheet.Official2Country = CountryCode(match->FOfficial2);
    }
    Advance();
}

void TqrScoreSheet::Advance()
{
    TQRTelFormulier& sheet = *QRTelFormulier1;
    // A tennis match takes two pages: the first with TennisPage 1, the second with 0.
    if (sheet.Sport == spTennis && sheet.TennisPage == 0) {
        // FIndex stays put here, so the next request fills the same match again for its second
        // page. Two tennis matches are thus requested as entries 0, 0, 1, 1; in other sports
        // FIndex moves on with each request.
        sheet.TennisPage = 1;
        return;
    }
    sheet.TennisPage = 0;
    ++FIndex;
}

void TqrScoreSheet::QuickRepAfterPrint()
{
    if (!IsPrinted)
        return;
    // Entries already marked are skipped, so printing a list again saves only those that are new
    // to it.
    if (FMatchList)
        for (int i = 0; i < FMatchList->Count(); ++i)
            if (TMatch* match = FMatchList->Get(i); match && !match->FScoreSheetPrinted) {
                match->FScoreSheetPrinted = true;
                match->Save();
            }
    if (FSubMatchList)
        for (int i = 0; i < FSubMatchList->Count(); ++i)
            if (TSubMatch* rubber = FSubMatchList->Get(i); rubber && !rubber->FScoreSheetPrinted) {
                rubber->FScoreSheetPrinted = true;
                rubber->Save();
            }
}

void TqrScoreSheet::FillPlayerFields(TQRTelFormulier& sheet, const TMatch* match, int regionKind)
{
    // Cleared first because the code below writes only the fields it has a value for; a missing
    // partner would otherwise keep the name from an earlier fill.
    for (QString* text : {&sheet.T1P1, &sheet.T1P2, &sheet.T2P1, &sheet.T2P2, &sheet.Club1, &sheet.Club2,
                          &sheet.Club3, &sheet.Club4, &sheet.BackNr1, &sheet.BackNr2, &sheet.BackNr3, &sheet.BackNr4})
        text->clear();
    if (!match)
        return;
    struct Side {
        const TEntry* Entry;
        TPlayer* First;
        TPlayer* Second;
    };
    Side first{match->Entry1(), match->Player1(), match->Player2()};
    Side second{match->Entry2(), match->Player3(), match->Player4()};
    // Entry and players swap as one unit, so a reversed match prints Player3 and Player4 in the T1
    // fields with their own back numbers and clubs.
    if (match->FReverseHomeAway)
        std::swap(first, second);
    const auto fill = [regionKind](const Side& side, const QString& sideText, QString& name1, QString& back1,
                                   QString& club1, QString& name2, QString& back2, QString& club2) {
        // Without an entry the players are not looked at, even if set. For the second side club1
        // is the sheet's Club3, so its text lands there.
        if (!side.Entry) {
            club1 = sideText;
            return;
        }
        if (side.First) {
            name1 = PlayerName(side.First);
            back1 = BackNumber(side.First);
            club1 = PlayerRegionName(side.First, regionKind);
        }
        if (side.Second) {
            name2 = PlayerName(side.Second);
            back2 = BackNumber(side.Second);
            club2 = PlayerRegionName(side.Second, regionKind);
        }
    };
    fill(first, match->Team1(false, false, false), sheet.T1P1, sheet.BackNr1, sheet.Club1, sheet.T1P2, sheet.BackNr2,
         sheet.Club2);
    fill(second, match->Team2(false, false, false), sheet.T2P1, sheet.BackNr3, sheet.Club3, sheet.T2P2,
         sheet.BackNr4, sheet.Club4);
}

void TqrScoreSheet::FillPlayerFields(TQRTelFormulier& sheet, const TSubMatch* subMatch)
{
    // A null match makes the other overload clear the fields and return before it reads the region
    // kind, so the 0 has no effect.
    FillPlayerFields(sheet, static_cast<const TMatch*>(nullptr), 0);
    if (!subMatch)
        return;
    const TMatch* team = subMatch->FMatch;
    const QString home = team ? team->Team1(false, false, false) : QString();
    const QString away = team ? team->Team2(false, false, false) : QString();
    // In a rubber the club fields carry the team's name instead of a region. It is written only
    // beside a player, so a rubber with one player a side leaves Club2 and Club4 empty.
    const auto put = [](const TPlayer* player, const QString& side, QString& name, QString& back, QString& club) {
        if (!player)
            return;
        name = PlayerName(player);
        back = BackNumber(player);
        club = side;
    };
    put(subMatch->HomeTeamPlayer1(), home, sheet.T1P1, sheet.BackNr1, sheet.Club1);
    put(subMatch->HomeTeamPlayer2(), home, sheet.T1P2, sheet.BackNr2, sheet.Club2);
    put(subMatch->AwayTeamPlayer1(), away, sheet.T2P1, sheet.BackNr3, sheet.Club3);
    put(subMatch->AwayTeamPlayer2(), away, sheet.T2P2, sheet.BackNr4, sheet.Club4);
}
