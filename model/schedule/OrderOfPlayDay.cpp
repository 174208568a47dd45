// The operations on a whole order-of-play day: emptying and pruning its cells, what it uses, the next
// match of each court, and the day as HTML (publishing) and as XML (the television feed).
#include "model/OrvaneTournament.h"

#include "foundation/SimpleXML.h"
#include "platform/rtl/StringList.h"

using namespace model;

// Empties the cells but keeps the items themselves, so the grid of rounds and courts stays in
// place. Cells that hold neither a match nor a rubber are passed over and not saved again.
void TOrderOfPlay::Clear()
{
    for (int i = 0; i < FOrderOfPlayItems->Count(); ++i) {
        TOrderOfPlayItem* item = FOrderOfPlayItems->Get(i);
        if (!item->FMatch && !item->FSubMatch)
            continue;
        // Kept before SetMatch(nullptr) drops the cell's pointer, since the match must work out
        // its play time again once the cell no longer holds it.
        TMatch* freed = item->FMatch;
        item->SetMatch(nullptr);
        item->SetSubMatch(nullptr);
        item->Save();
        if (freed)
            freed->SetPlayTimeFromOOP();
    }
}

// Deletes the cells that have fallen outside the grid, whether their court has left the day or
// their round is past FNumRounds: with five rounds, a cell of round 6 goes.
void TOrderOfPlay::CheckCourtMatches()
{
    // Runs from the end so that a deletion does not shift the items still to be visited. The count
    // is read again on each pass, in case a deletion shortens the list by more than one.
    for (int i = FOrderOfPlayItems->Count() - 1; i >= 0; --i) {
        if (i >= FOrderOfPlayItems->Count())
            continue;
        TOrderOfPlayItem* item = FOrderOfPlayItems->Get(i);
        if (!FCourts->Contains(item->Court()) || item->RoundNr() > FNumRounds)
            item->Delete();
    }
}

bool TOrderOfPlay::IsUsed() const
{
    for (const TOrderOfPlayItem* item : *FOrderOfPlayItems)
        if (item->FMatch || item->FSubMatch)
            return true;
    return false;
}

// Goes by the court set on the match, not by the court in the cell's planning code.
bool TOrderOfPlay::CourtIsUsed(const TCourt* court) const
{
    for (const TOrderOfPlayItem* item : *FOrderOfPlayItems)
        if (item->FMatch && item->FMatch->FCourt == court)
            return true;
    return false;
}

// The round asked about does not count itself: for 4, a match in round 5 gives true and one in
// round 4 does not.
bool TOrderOfPlay::RoundHigherIsUsed(int ARoundNr) const
{
    for (const TOrderOfPlayItem* item : *FOrderOfPlayItems)
        if (item->FMatch && item->RoundNr() > ARoundNr)
            return true;
    return false;
}

// Appends at most one match per court, in the order of FCourts, and leaves what the list already
// holds. A court with nothing waiting adds no entry.
void TOrderOfPlay::GetUpcomingMatches(TMatchList* MatchList) const
{
    for (const TCourt* court : *FCourts) {
        TMatchList waiting;
        for (const TOrderOfPlayItem* item : *FOrderOfPlayItems) {
            TMatch* match = item->FMatch;
            // Waiting means planned on this court, without a winner and not being played now.
            if (match && match->FCourt == court && match->FWinner == wnNone && !match->OnCourt())
                waiting.Add(match);
        }
        if (waiting.IsEmpty())
            continue;
        waiting.SortTimeMatchOrder();
        MatchList->Add(waiting.Get(0));
    }
}

// Line numbers serve directly as line kinds; 0 stands for a number outside the cell.
int TOrderOfPlay::LineType(int LineNr) const
{
    return LineNr >= 1 && LineNr <= OOPLinesPerMatch() ? LineNr : 0;
}

// Builds one table: a caption row per court, then two rows per match, the first with heading and
// event, the second with both sides and the score.
void TOrderOfPlay::AsHTML(TStringList* HTML) const
{
    if (!HTML)
        return;
    // Every text is escaped before it is joined: the page goes out to the tournament site, and a name
    // such as "<b>A & B</b>" must show as written, not as markup.
    const auto cellText = [](const TOrderOfPlayItem* item, int kind) {
        // GetString demands both flags, but the page does not use them.
        bool bold = false;
        bool italic = false;
        return item->GetString(kind, bold, italic, vsNormal).toHtmlEscaped();
    };
    HTML->Add(QStringLiteral("<TABLE><TBODY>"));
    for (const TCourt* court : *FCourts) {
        HTML->Add(
            QStringLiteral("<TR><TH class=\"caption\" colspan=\"3\">%1</TH></TR>").arg(court->FName.toHtmlEscaped()));
        for (int round = 1; round <= FNumRounds; ++round) {
            // Looking cells up by round and court gives the rows in round order, however the items
            // are stored.
            const TOrderOfPlayItem* item = FOrderOfPlayItems->ItemByPlanning(OrderOfPlayCellCode(round, court));
            if (!item || !item->FMatch)
                continue;
            const TMatch* match = item->FMatch;
            const QString upperA = cellText(item, oclSideAUpper);
            const QString lowerA = cellText(item, oclSideALower);
            const QString upperB = cellText(item, oclSideBUpper);
            const QString lowerB = cellText(item, oclSideBLower);
            // In singles side A's name stands on its lower line and side B's on its upper one, so
            // the break is added only when the other line has text. It is joined after the
            // escaping and so stays markup.
            const QString sideA = upperA.isEmpty() ? lowerA : upperA + QStringLiteral("<br>") + lowerA;
            const QString sideB = lowerB.isEmpty() ? upperB : upperB + QStringLiteral("<br>") + lowerB;
            HTML->Add(QStringLiteral("<TR>"));
            HTML->Add(QStringLiteral("<TH>%1</TH>").arg(cellText(item, oclHeading)));
            HTML->Add(QStringLiteral("<TH>%1</TH>").arg(match->ShortEventName().toHtmlEscaped()));
            HTML->Add(QStringLiteral("<TH></TH>"));
            HTML->Add(QStringLiteral("</TR>"));
            HTML->Add(QStringLiteral("<TR>"));
            // All three texts go in through one arg call, so a "%2" inside a player's name is not
            // taken for a placeholder.
            const QString row = QStringLiteral("<TD>%1</TD><TD>%2</TD><TD>%3</TD>");
            if (match->FWinner == wnSide2)
                HTML->Add(row.arg(sideB, sideA, match->GetReverseScore().toHtmlEscaped()));
            else
                HTML->Add(row.arg(sideA, sideB, match->GetScore().toHtmlEscaped()));
            HTML->Add(QStringLiteral("</TR>"));
        }
    }
    HTML->Add(QStringLiteral("</TBODY></TABLE>"));
}

// Writes the courts with their cells nested inside them, in round order; the match's own XML goes
// inside its cell.
void TOrderOfPlay::AsXML(TStringList* XML) const
{
    if (!XML)
        return;
    // Names and headings are escaped so that no court name or text can end an attribute of the feed.
    XML->Add(QStringLiteral("  <OOP ID=\"%1\" >").arg(FID));
    XML->Add(QStringLiteral("  <COURTS>"));
    for (const TCourt* court : *FCourts) {
        XML->Add(QStringLiteral("    <COURT ID=\"%1\" NAME=\"%2\">").arg(court->FID).arg(XMLEncodeText(court->FName)));
        for (int round = 1; round <= FNumRounds; ++round) {
            const TOrderOfPlayItem* item = FOrderOfPlayItems->ItemByPlanning(OrderOfPlayCellCode(round, court));
            // Only a missing cell is left out. An empty one is still written, with an empty title,
            // as GetString gives a heading only to a cell with a match or rubber.
            if (!item)
                continue;
            bool bold = false;
            bool italic = false;
            const QString title = item->GetString(oclHeading, bold, italic, vsNormal);
            XML->Add(QStringLiteral("      <OOPITEM ORDER=\"%1\" TITLE=\"%2\" >").arg(round).arg(XMLEncodeText(title)));
            if (item->FMatch)
                XML->Add(item->FMatch->AsXML());
            XML->Add(QStringLiteral("      </OOPITEM>"));
        }
        XML->Add(QStringLiteral("    </COURT>"));
    }
    XML->Add(QStringLiteral("  </COURTS>"));
    XML->Add(QStringLiteral("  </OOP>"));
}
