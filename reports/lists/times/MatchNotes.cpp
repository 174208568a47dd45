/*
 * Lists the matches that carry a note, one band each, growing with the note's text.
 * GatherMatchNotes picks and sorts the matches, Init takes that list, and FillRecord writes each
 * match into the labels and the memo.
 */
#include "reports/lists/times/MatchNotes.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"
#include "reports/lists/times/MmLayout.h"

bool HasMatchNote(const TMatch* match)
{
    // The trimmed text serves the test alone; FillRecord prints the note with its blanks. A null
    // match counts as having no note.
    return match && !Trim(match->FNote).isEmpty();
}

// Matches already in the list stay there and are sorted along with the new ones.
void GatherMatchNotes(const TTournament& tournament, TMatchList& matches)
{
    for (TMatch* match : *tournament.Matches)
        if (HasMatchNote(match))
            matches.Add(match);
    matches.SortEventDrawTime();
}

TqrMatchNotes::TqrMatchNotes() : TListReportBase(QStringLiteral("Match Notes"), QPageLayout::Portrait)
{
    // The column header of the other lists has no place here.
    ColumnHeaderBand1->Enabled = false;
    ColumnHeaderBand1->Height = 0;

    DetailBand1->Height = 17.2;
    DetailBand1->Frame.DrawTop = true;
    lblDraw = AddCell(DetailBand1, QStringLiteral("lblDraw"), 0, MmPx(30.0));
    lblMatchNr = AddCell(DetailBand1, QStringLiteral("lblMatchNr"), MmPx(30.7), MmPx(8.0));
    lblRound = AddCell(DetailBand1, QStringLiteral("lblRound"), MmPx(39.2), MmPx(28.0));
    lblTime = AddCell(DetailBand1, QStringLiteral("lblTime"), MmPx(67.7), MmPx(60.0));
    lblTeam1 = AddCell(DetailBand1, QStringLiteral("lblTeam1"), MmPx(46.6), MmPx(61.6), {}, false, false, MmPx(4.2));
    lblTeam2 = AddCell(DetailBand1, QStringLiteral("lblTeam2"), MmPx(109.0), MmPx(61.6), {}, false, false, MmPx(4.2));
    AddCell(DetailBand1, QStringLiteral("lblModifiedCaption"), 0, MmPx(30.0), QStringLiteral("Modified:"), false, true,
            MmPx(8.5));
    lblModified = AddCell(DetailBand1, QStringLiteral("lblModified"), MmPx(31.8), MmPx(60.0), {}, false, false, MmPx(8.5));

    // The note stretches the band to hold every line, so the next match starts below it.
    memNote = DetailBand1->Add<TQRMemo>();
    memNote->Name = QStringLiteral("memNote");
    memNote->Left = 0;
    // The memo begins under the rows at 0, 4.2 and 8.5, so no label sits below it that a long note
    // could run over.
    memNote->Top = LayoutTenths(MmPx(12.7));
    memNote->Width = 1844;
    memNote->Height = LayoutTenths(16);
}

void TqrMatchNotes::Init(TMatchList* matchList)
{
    MatchList = matchList;
}

int TqrMatchNotes::RecordCount() const
{
    return MatchList ? MatchList->Count() : 0;
}

void TqrMatchNotes::FillRecord(int i)
{
    const TMatch* match = MatchList->Get(i);
    lblDraw->Caption = match->FDraw ? match->FDraw->DrawName() : QString();
    // A number of 0 prints as a blank, 7 as "#7".
    lblMatchNr->Caption = match->FMatchNr != 0 ? QStringLiteral("#%1").arg(match->FMatchNr) : QString();
    lblRound->Caption = match->FRoundName;
    lblTime->Caption = match->PlayTimeAsString();
    lblTeam1->Caption = match->Team1(false, false, false);
    lblTeam2->Caption = match->Team2(false, false, false);
    lblModified->Caption = DateTimeToDisplayText(match->FNoteTimeStamp);
    // Line breaks of any platform end a line.
    QString note = match->FNote;
    // The pair is replaced first: turning each \r into \n beforehand would make two line breaks of
    // "\r\n". "a\r\nb\rc" ends as "a\nb\nc".
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memNote->Caption = note;
}
