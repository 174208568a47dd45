// The paint-time fill of a draw sheet: each laid-out cell takes its texts, colours, flags and pictures
// from the match of its place just before it is painted or exported, and the places related to the
// current one are tinted, so the sheet never holds a copy of the model.
#include "controls/OrvaneDraw.h"

#include "controls/MatchHighlightColor.h"
#include "controls/OrvaneDrawLayoutParts.h"
#include "foundation/Helpers.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

using namespace DrawLayoutParts;

// Item types of the place cells that only the fill needs to name.
constexpr int FillEntryBlock = 5;
constexpr int FillPicture1 = 201;
constexpr int FillPicture2 = 202;

constexpr TColor RelatedPlaceColor = RGB(0xF0, 0xF0, 0xF0);
constexpr TColor SameEntryColor = RGB(0xF1, 0xF7, 0xFE);
constexpr TColor OpenLineSourceColor = RGB(0x40, 0xC0, 0x40);
// The state image that marks the home side of a round-robin result.
constexpr int HomeStateImage = 185;

// The grids of the round robins; a Swiss ladder is listed by rounds instead.
bool IsRoundRobinGrid(const TDraw* draw)
{
    return draw && draw->IsRoundRobin() && draw->FDrawType != dtSwissLadder;
}

// Extra-column kinds: the header type's tens with 1 (first player) or 2 (second player).
bool IsExtraColumnKind(int itemType)
{
    const int kind = itemType / 10;
    const int side = itemType % 10;
    // For example, 161 has kind 16 and side 1, the first player's club, while the header type 160
    // fails on its side. Kind 20 is left out because 201 and 202 are the pictures, which are
    // filled separately.
    return itemType >= 101 && itemType <= 242 && kind != 20 && (side == 1 || side == 2);
}

// Callers test for 0 first: a number outside 1 to 6 comes back as black, which would fill the
// whole cell.
TColor HighlightTColor(int highlight)
{
    return QColorToColor(MatchHighlightColor(highlight, false));
}

QString PlayTimeText(TDateTime playTime)
{
    return DateToDisplayText(playTime) + QLatin1Char(' ') + TimeToDisplayText(playTime);
}

// The professional edition shows a pro ranking as it is and a federation ranking marked with "*".
QString ProfessionalRankingText(const TPlayer* p, const TEvent* event)
{
    // This text stays when both rankings are 0. A pro ranking above 0 goes before any federation
    // ranking; with a pro ranking of 0 and a federation ranking of 12 the result is "*12".
    QString text = p->EventRankingAsString(event);
    if (p->FProRanking1 > 0 || p->FRanking1 <= 0) {
        if (p->FProRanking1 != 0)
            text = QString::number(p->FProRanking1);
    } else if (p->FRanking1 != 0) {
        text = QLatin1Char('*') + QString::number(p->FRanking1);
    }
    return text;
}

} // namespace

// The cast relies on Data holding what InitMatches stored there, a match or null. A cell with a
// match is filled from it alone; only cells without one are looked at as standings. The order of
// colouring matters, since each later step may replace the colour of an earlier one.
void TOrvaneDraw::UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter* aCanvas)
{
    TOrvaneTableCell* cell = OrvaneTableCell;
    if (!cell || cell->Items.Count() == 0)
        return;
    if (auto* m = static_cast<TMatch*>(cell->Data)) {
        // Starting again from the highlight or window colour removes the tint left by the place
        // that was current before.
        cell->Color = m->FHighlight != 0 ? HighlightTColor(m->FHighlight) : clWindow;
        // The tints follow the cursor, so they are kept off paper.
        if (!IsPrinting && FDraw)
            FillRelationColours(cell, m);
        for (TOrvaneTableCellItem* item : cell->Items)
            FillMatchItem(item, m, cell->Width(), aCanvas);
        return;
    }
    for (TOrvaneTableCellItem* item : cell->Items)
        if (item->ItemType == ItemStanding)
            FillStandingsItem(cell, item);
        else if (item->ItemType == ItemStandingsTitle && FDraw)
            item->Text = FDraw->IsCalculated() ? QStringLiteral("Standings") : QStringLiteral("Standings - Manual");
}

void TOrvaneDraw::FillRelationColours(TOrvaneTableCell* Cell, const TMatch* M)
{
    const TMatch* S = SelectedMatch();
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    // With no current cell the tag is 0, which matches neither branch of the grid below.
    const int T = current ? current->Tag : 0;
    const int type = FDraw->FDrawType;
    const int tag = Cell->Tag;
    if (IsRoundRobinGrid(FDraw)) {
        // The repeated columns of a round robin played several times fold onto the first set.
        const int size = FDraw->FDrawSize;
        // With a size of 4, columns 5 to 8 become 1 to 4, and 4 itself stays 4 where a plain
        // remainder would give 0. The test of the size keeps the loop from running forever on a
        // draw of size 0.
        const auto fold = [size](int n) {
            while (size > 0 && n > size)
                n -= size;
            return n;
        };
        // A grid tag is the line times 1000 plus the column, and a multiple of 1000 is the entry's
        // own cell. From the result 2003 the cells 2000 and 3000 are tinted, the two sides of that
        // meeting.
        if (T > 0 && T % 1000 != 0) {
            if (tag == T / 1000 * 1000 || tag == fold(T % 1000) * 1000)
                Cell->Color = RelatedPlaceColor;
        } else if (T > 0) {
            // From an entry cell the whole line and column of that entry are tinted: 2000 picks
            // 2001 and 3002 and, with a size of 4, also 3006, whose column folds onto 2.
            const int p = fold(T / 1000);
            if (fold(tag / 1000) == p || fold(tag % 1000) == p)
                Cell->Color = RelatedPlaceColor;
        }
    } else if (type == dtSwissLadder) {
        // The source's planning number is cut down to its thousands, so a source planned as 4002
        // tints the cell tagged 4000, not the place 4002 itself.
        if (S)
            for (const TMatch* source : {S->FSource1, S->FSource2})
                if (source && tag == source->FPlanning / 1000 * 1000)
                    Cell->Color = RelatedPlaceColor;
    } else if (S && M->FEntry && M->FEntry == S->FEntry) {
        // This follows the selected entry through all its places on the sheet. Two places that are
        // both still empty do not count as the same entry.
        Cell->Color = SameEntryColor;
    }
    if (!S)
        return;
    // These tints come after the one for the same entry and replace it where both apply. Outside a
    // progressive knock-out only the place that receives the loser of the first source match is
    // marked.
    if (type == dtProgressiveKnockout) {
        for (const TMatch* related : {S->FWinnerTo, S->FLoserTo, S->FSource1, S->FSource2})
            if (related && tag == related->FPlanning)
                Cell->Color = RelatedPlaceColor;
    } else if (S->FSource1 && S->FSource1->FLoserTo && tag == S->FSource1->FLoserTo->FPlanning) {
        Cell->Color = RelatedPlaceColor;
    }
}

// The item's type decides what is written. Pictures and extra columns are dealt with first and
// return; a type that the switch does not name leaves the item as it was laid out, so captions
// keep their text.
void TOrvaneDraw::FillMatchItem(TOrvaneTableCellItem* Item, TMatch* M, int CellWidth, QPainter* aCanvas)
{
    const TTournament* t = ::Tournament;
    const int type = Item->ItemType;
    const auto playerLine = [&](bool second) {
        Item->FontColor = RGB(0, 0, 0);
        Item->FontBold = t && t->FShowSeedsBold && M->HasSeed();
        // The line falls back to initials when the name does not fit in the font it is painted in; an
        // export has no canvas and keeps the full name.
        TTextWidth measure;
        // The canvas is shared with the painting, so its font is kept here and put back once the
        // line is made. Bold is decided before this point because it widens the name and so
        // affects whether it fits.
        QFont saved;
        if (aCanvas && !Exporting) {
            saved = aCanvas->font();
            QFont painted = saved;
            painted.setPointSize(Item->FontSize);
            painted.setBold(Item->FontBold);
            aCanvas->setFont(painted);
            const QFontMetricsF metrics(painted, aCanvas->device());
            measure = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
        }
        Item->Text = second ? M->Player2Line(measure, CellWidth, FPrintScheduledMatches, FPrintScheduledDate)
                            : M->Player1Line(measure, CellWidth, FPrintScheduledMatches, FPrintScheduledDate);
        if (aCanvas && !Exporting)
            aCanvas->setFont(saved);
    };
    if (type == FillPicture1 || type == FillPicture2) {
        Item->Text.clear();
        Item->ImageIndex = -1;
        const TEntry* e = M->FEntry;
        const TPlayer* p = e ? (type == FillPicture1 ? e->FPlayer1 : e->FPlayer2) : nullptr;
        // The item only borrows the picture from the player. A missing or null one clears the
        // pointer, so the picture of an earlier entry cannot stay in the cell.
        Item->Picture = p && p->FPicture && !p->FPicture->isNull() ? p->FPicture.get() : nullptr;
        return;
    }
    if (IsExtraColumnKind(type)) {
        UpdateExtraColumnInformation(M, type, Item->Text, Item->ImageIndex, Item->StateIndex);
        return;
    }
    switch (type) {
    case ItemPlayer1:
        playerLine(false);
        break;
    case ItemPlayer1OrSource:
        if (M->FEntry) {
            playerLine(false);
        } else {
            if (M->FSource1)
                Item->FontColor = OpenLineSourceColor;
            Item->Text = M->SourceName(true);
        }
        break;
    case ItemPlayer2:
        playerLine(true);
        break;
    case ItemScore:
        Item->Text = M->ScoreLine(FPrintScheduledMatches, FPrintScheduledDate);
        if (IsRoundRobinGrid(FDraw)) {
            Item->StateIndex = M->FReverseHomeAway ? -1 : HomeStateImage;
            // A grid shows each meeting from both sides, and the highlight is read from the real
            // match, so a mirrored result looks up its counterpart first. This runs after the
            // relation tints, so a highlighted result keeps its colour even when it is related to
            // the current place.
            const TMatch* real = M->IsMatch() ? M : M->GetReverseMatch();
            if (real && real->FHighlight != 0)
                if (TOrvaneTableCell* cell = Item->OrvaneTableCell())
                    cell->Color = HighlightTColor(real->FHighlight);
        }
        break;
    case FillEntryBlock:
        Item->Text = EntryBlockText(M);
        break;
    case ItemSource:
        if (FDraw && FDraw->FConsolation == ctTriplePlate && M->IsConsolation() && M->IsBye())
            Item->Text.clear();
        else
            Item->Text = M->SourceName(false);
        break;
    case ItemOfficial: {
        // Paper follows the view's own option and the screen the tournament's, while an export
        // that is not a print shows no officials.
        const bool shows = IsPrinting ? FPrintOfficials : !Exporting && t && t->FShowOfficials;
        Item->Text = shows && M->FOfficial1 ? M->FOfficial1->InitialName() : QString();
        break;
    }
    case ItemNextScore:
        // The score is that of the match the winner goes on to, not of this place; a place that
        // leads nowhere stays empty.
        Item->Text = M->FWinnerTo ? M->FWinnerTo->ScoreLine(FPrintScheduledMatches, FPrintScheduledDate) : QString();
        break;
    default:
        break;
    }
}

// The first thing known wins: the entry's names, then the name of the link, then the source or the
// play time.
QString TOrvaneDraw::EntryBlockText(const TMatch* M) const
{
    const TTournament* t = ::Tournament;
    const bool monrad = FDraw && FDraw->FDrawType == dtMonrad;
    QString text;
    if (const TEntry* e = M->FEntry) {
        if (e->FPlayer1)
            text = e->FPlayer1->FormatName();
        // The seed is added before the second player, so in doubles it closes the first line, as
        // in "A [1]" with "B" below it.
        const QString seed = e->StageSeed(FDraw ? FDraw->FStage : nullptr);
        if (!seed.isEmpty())
            text += QStringLiteral(" [%1]").arg(seed);
        if (e->FPlayer2)
            text += QLatin1Char('\n') + e->FPlayer2->FormatName();
        else if (e->FPartnerWanted)
            text += QStringLiteral("\n<Partner Wanted>");
        // A win by side 2 takes the reverse score, so that the line reads from the winner's side.
        // A match without one of these three results adds no score line.
        if (monrad) {
            if (M->FWinner == wnSide1 || M->FWinner == wnDrawn)
                text += QStringLiteral("\r\n") + M->GetScore();
            else if (M->FWinner == wnSide2)
                text += QStringLiteral("\r\n") + M->GetReverseScore();
        }
        return text;
    }
    if (M->FLink)
        return M->FLink->FName;
    const bool scheduled = FPrintScheduledMatches && M->FPlayTime != 0;
    if (monrad) {
        text = M->SourceName(false);
        // A loser's place gets the source name alone, with neither match number nor time.
        if (!M->IsLoser()) {
            if (!IsFederationEdition(Edition())) {
                text += QStringLiteral("\r\n");
                if (t && t->FShowMatchNrsInDraws)
                    text += QStringLiteral("%1: ").arg(M->MatchNrStr());
            }
            if (scheduled)
                text += PlayTimeText(M->FPlayTime);
        }
        return text;
    }
    if (M->FPlayTime == 0)
        return M->SourceName(false);
    // A match that has a time while scheduled matches are switched off leaves the block empty; it
    // does not fall back to the source name.
    return scheduled ? PlayTimeText(M->FPlayTime) : QString();
}

void TOrvaneDraw::FillStandingsItem(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item)
{
    if (!FDraw)
        return;
    // A standings cell's tag is -(rank * 1000 + column).
    const int k = std::abs(Cell->Tag) / 1000 - 1;
    // A tag of -3002 gives 2, the third line of the ranking list, and a tag of 0 gives -1 and
    // stops here. Lines beyond the end of the list keep the text they have.
    if (k < 0 || k >= FDraw->FRankingList->Count())
        return;
    const TMatch* R = (*FDraw->FRankingList)[k];
    if (Item->Tag == sstName) {
        const TEntry* e = R->FEntry;
        QString names;
        if (e && e->FPlayer1)
            names = e->FPlayer1->FormatName();
        if (e && e->FPlayer2)
            names += QLatin1Char('\n') + e->FPlayer2->FormatName();
        Item->Text = names;
        return;
    }
    // The cell's tag has chosen the line; the item's own tag chooses which value of it is shown.
    Item->Text = R->StandingValue(Item->Tag);
    if (Item->Tag == sstRanking)
        Item->Text += QLatin1Char(' ');
}

void TOrvaneDraw::UpdateExtraColumnInformation(const TMatch* Match, int CellType, QString& Text, int& ImageIndex,
                                               int& StateIndex) const
{
    // All three results are reset before any test, so each early return leaves a blank cell and
    // not the value of the match shown before.
    Text.clear();
    ImageIndex = -1;
    StateIndex = -1;
    const TEntry* e = Match ? Match->FEntry : nullptr;
    if (!e)
        return;
    // The last digit picks the player and the tens pick the column: 162 is the second player's
    // club. A place without that player stays blank.
    const bool second = CellType % 10 == 2;
    const TPlayer* p = second ? e->FPlayer2 : e->FPlayer1;
    if (!p)
        return;
    const TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    const TStage* stage = FDraw ? FDraw->FStage : nullptr;
    const bool doubles = event && event->IsDoubles();
    const int organization = ::Tournament ? ::Tournament->FOrganization : 0;
    switch (CellType / 10) {
    case 10:
        Text = p->FMemberID;
        break;
    case 11:
        Text = p->EventLevelAsString(event);
        break;
    case 12:
        if (p->FDateOfBirth != 0)
            Text = DateToEditionText(p->FDateOfBirth);
        break;
    case 13:
        // The status belongs to the entry in this stage and not to a player, so it is written
        // once, on the first player's line.
        if (!second)
            if (const TStageEntry* se = e->FStageEntries->FindStage(stage))
                Text = se->StatusName();
        break;
    case 14: {
        // In doubles, editions 1 and 7 write a value on the first player's line only and blank the
        // second, while 2, 5 and 8 ask the entry for each player in turn. The other editions show
        // the player's event ranking in singles and doubles alike.
        const int edition = Edition();
        if (edition == 1) {
            if (second)
                Text = doubles ? QString() : p->EventRankingAsString(event);
            else
                Text = doubles ? e->GetStringValue(43, p, stage) : ProfessionalRankingText(p, event);
        } else if (edition == 2 || edition == 5 || edition == 8) {
            const int column = edition == 8 ? 11 : 62;
            Text = doubles ? e->GetStringValue(column, p, stage) : p->EventRankingAsString(event);
        } else if (edition == 7) {
            if (second)
                Text = doubles ? QString() : p->EventRankingAsString(event);
            else
                Text = e->GetStringValue(doubles ? 105 : 87, p, stage);
        } else {
            Text = p->EventRankingAsString(event);
        }
        break;
    }
    case 15:
        // The district is reached through the club, so a player without a club shows none.
        if (p->FClub && p->FClub->FDistrict)
            Text = p->FClub->FDistrict->FCode;
        break;
    case 16:
        if (p->FClub)
            Text = p->FClub->DisplayName();
        break;
    case 17:
        // County and state share one column; this is the same test by which TDrawColumns::Init
        // chooses its title.
        if (organization == KOrganizationLTA)
            Text = p->FCounty ? p->FCounty->FCode : QString();
        else
            Text = p->FState;
        break;
    case 18:
        if (p->FCountry)
            Text = p->FCountry->FCode;
        break;
    case 19:
        if (p->FCountry)
            ImageIndex = p->FCountry->FImageIndex;
        break;
    case 21:
        Text = p->EventRatingAsString(event);
        break;
    case 22:
        Text = p->FCity;
        break;
    case 23:
        // The star comes first and the events follow, two spaces apart, as in "*  Event A  Event
        // B". The event of this draw is left out, as are entries that are no longer active;
        // without a draw no event is excluded.
        if (p->FPlaysPreviousWeek)
            Text = QStringLiteral("*");
        for (const TEntry* other : *p->FEntries)
            if (other->FEvent && other->FEvent != event && other->Active()) {
                if (!Text.isEmpty())
                    Text += QStringLiteral("  ");
                Text += other->FEvent->FullName();
            }
        break;
    case 24:
        Text = p->EventQVRAsString(event);
        break;
    default:
        break;
    }
}
