/*
 * Works out which columns and lines of a draw go on which printed page. The two Add functions
 * follow the same plan: they find the number of columns, divide them into bands that fit a page,
 * slice the earlier bands by lines and append one section for each piece. Neighbouring bands share
 * a column. The general rules take the columns from the view and the lines from the dialog, while
 * the federation rules derive both from the draw. The new sections belong to the caller, who
 * releases them with FreeSections.
 */
#include "reports/draws/DrawSections.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>

#include <cmath>

namespace {

int RoundedLog2(int value)
{
    return value > 0 ? int(Round(std::log2(double(value)))) : 0;
}

// Integer division rounding up, for the positive counts of columns and bands.
int CeilDiv(int a, int b)
{
    return b > 0 ? (a + b - 1) / b : 0;
}

bool IsPlateOfPlaces(TOrvaneDrawSubType subType)
{
    // Relies on the order of the enumeration: a value inserted between these two counts as a plate
    // of places.
    return subType >= vdPlate5_8 && subType <= vdPlate113_128;
}

// The lines of the view's sheet: the draw size shrunk by the part of the draw the sheet shows.
int SheetLines(const TOrvaneDraw& view)
{
    const int size = view.FDraw ? view.FDraw->FDrawSize : 0;
    switch (view.FDrawSubType) {
    case vdConsolation:
    case vdPlate:
    case vdSpecialPlate:
    case vdCompassW:
        return size / 2;
    case vdConsolationPlate:
    case vdCompassS:
    case vdCompassN:
        return size / 4;
    case vdCompassSW:
    case vdCompassSE:
    case vdCompassNW:
    case vdCompassNE:
        return size / 8;
    default:
        return size;
    }
}

// Brackets whose rows cross from one column to any other, and the repechage consolations, lose their
// structure when a column is drawn over the one before it.
bool MayWrap(const TOrvaneDraw& view)
{
    const TDraw* draw = view.FDraw;
    if (!draw)
        return true;
    switch (draw->FDrawType) {
    case dtProgressiveKnockout:
    case dtMonrad:
    case dtDoubleElimination:
        return false;
    default:
        break;
    }
    return !(view.FDrawSubType == vdConsolation &&
             (draw->FConsolation == ctRepechageSemiFinalist || draw->FConsolation == ctRepechageAllRounds));
}

TDrawSection* NewSection(TOrvaneDraw* view, int x1, int x2, int q1, int q2, bool wrap)
{
    auto* section = new TDrawSection;
    section->X1 = x1;
    section->X2 = x2;
    section->Q1 = q1;
    section->Q2 = q2;
    section->WrapLastColumn = wrap;
    section->OrvaneDraw = view;
    return section;
}

} // namespace

void TDrawSectionList::FreeSections()
{
    // The sections are deleted before Clear, which drops the only pointers the list has to them.
    for (int i = 0; i < Count(); ++i)
        delete Get(i);
    Clear();
}

int LinesPerPageFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 32;
}

// A view of 7 columns and 64 lines at 32 lines per page: C is 6, so B is 2 bands of W = 4 columns.
// Columns 1 to 4 are printed in two slices and columns 4 to 7 in one, three sections in all.
int AddGeneralDrawSections(TOrvaneDraw* view, int maxLines, TDrawSectionList& list)
{
    if (!view || !view->FDraw)
        return 0;
    const TOrvaneDrawSubType subType = view->FDrawSubType;
    // The last test depends on the enumeration too: every sub type after vdCompassNE adds no
    // sections.
    if (subType == vdPlayOff || subType == vdConsolationPlayoff || subType > vdCompassNE)
        return 0;
    int M = maxLines;
    // A consolation sheet has half the lines of its draw, so halving the limit as well cuts it
    // into as many slices as the main sheet.
    if (subType == vdConsolation)
        M /= 2;
    if (IsPlateOfPlaces(subType)) {
        // Plates of places get a single uncut section; the line limit plays no part.
        list.Add(NewSection(view, 1, RoundedLog2(view->FDraw->FDrawSize) + 1, 1, 1, false));
        return 1;
    }
    const int C = RoundedLog2(M) + 1;
    const int L = SheetLines(*view);
    const int N = view->NumCols();
    const int B = CeilDiv(N, C);
    if (B <= 0)
        return 0;
    const int W = CeilDiv(N, B);
    const bool mayWrap = MayWrap(*view);
    int added = 0;
    int c1 = 1;
    for (int band = 1; band <= B; ++band) {
        int slices = M > 0 && M < L ? L / M : 1;
        int c2 = c1 + W - 1;
        // The last band ends at the last column whatever W says. When bands precede it, it stays
        // in one piece, as the later rounds have few lines left.
        if (band == B) {
            c2 = N;
            if (B > 1)
                slices = 1;
        }
        for (int q = 1; q <= slices; ++q) {
            // The difference of more than 4 means at least six columns, since both ends are
            // included.
            list.Add(NewSection(view, c1, c2, q, slices, mayWrap && c2 - c1 > 4));
            ++added;
        }
        // The next band starts with this band's last column, so its winners lead the next page.
        c1 = c2;
    }
    return added;
}

// A singles main draw of 128 has N = 8 columns and C = 7, so P is 2 and W is 4. Columns 1 to 4
// come in two parts of 64 lines, columns 4 to 8 in one part.
int AddFederationDrawSections(TOrvaneDraw* view, TDrawSectionList& list)
{
    if (!view || !view->FDraw)
        return 0;
    const TDraw* draw = view->FDraw;
    const TOrvaneDrawSubType subType = view->FDrawSubType;
    const bool doubles = draw->FEvent && draw->FEvent->IsDoubles();
    const int L = doubles ? 32 : 64;
    const int C = RoundedLog2(L) + 1;
    switch (subType) {
    case odMain:
    case vdConsolation:
    case vdPlate:
    case vdSpecialPlate:
    case vdConsolationPlate: {
        int S = draw->FDrawSize;
        if (subType == vdConsolation || subType == vdPlate || subType == vdSpecialPlate)
            S = IsFederationEdition(Edition()) ? draw->FConsolationSize : draw->FDrawSize / 2;
        else if (subType == vdConsolationPlate)
            S = draw->FDrawSize / 4;
        int N = RoundedLog2(S) + 1;
        if (subType == vdConsolation) {
            // A full feed-in consolation has extra rounds for the players coming in: size 16 gives
            // 3 + 2 * (4 - 2) = 7 columns. The max keeps the logarithm defined for size 0.
            if (draw->FConsolation == ctFullFeedIn)
                N = 3 + 2 * int(Round(std::log2(double(std::max(S, 1))) - 2));
            else if (draw->FConsolation == ctFirstMatch)
                N = RoundedLog2(S) + 2;
        }
        // Qualifying stops at its end size, so the rounds below it are dropped: size 32 down to 4
        // leaves 6 - 2 = 4 columns.
        if (draw->FDrawType == dtQualifying)
            N -= RoundedLog2(draw->FDrawEndSize);
        const int P = CeilDiv(N, C);
        if (P <= 0)
            return 0;
        const int W = CeilDiv(N, P);
        int added = 0;
        int x1 = 1;
        for (int page = 1; page <= P; ++page) {
            int x2 = x1 + W - 1;
            if (page == P)
                x2 = N;
            int parts = S > L ? S / L : 1;
            if (page == P && P > 1)
                parts = 1;
            for (int q = 1; q <= parts; ++q) {
                // Five or more columns wrap here, one fewer than in the general rules, and MayWrap
                // is not asked.
                list.Add(NewSection(view, x1, x2, q, parts, x2 - x1 >= 4));
                ++added;
            }
            x1 = x2;
        }
        return added;
    }
    case vdPlate5_8:
    case vdPlate17_32:
    case vdPlate33_36:
    case vdPlate37_48:
    case vdPlate49_64:
        list.Add(NewSection(view, 1, RoundedLog2(draw->FDrawSize) + 1, 1, 1, false));
        return 1;
    default:
        return 0;
    }
}

bool IsGeneralSectionable(const TDraw* draw)
{
    if (!draw)
        return false;
    switch (draw->FDrawType) {
    case dtElimination:
    case dtMonrad:
    case dtQualifying:
    case dtAMT:
    case dtRankingSystem16_5:
    case dtProgressiveKnockout:
    case dtDoubleElimination:
        return true;
    case dtCompass:
        // Compass draws of other sizes are left to scaled printing.
        return draw->FDrawSize == 32 || draw->FDrawSize == 64;
    default:
        return false;
    }
}

bool IsFederationSectionable(const TDraw* draw)
{
    return draw && (draw->FDrawType == dtElimination || draw->FDrawType == dtMonrad || draw->FDrawType == dtQualifying);
}
