// The sheets of every draw type: a fixed choice of brackets, planning offsets, sizes and captions per draw
// type and sheet.
#include "controls/OrvaneDrawDesigner.h"

#include "model/draws/DrawGeneratorRows.h"
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"

#include <span>

namespace {

// One play-off bracket of a place section: its planning offset, size and the places it plays for.
struct TPlaceBracket {
    // One less than From in each table here, so the bracket for places 5 to 8 starts at planning
    // offset 4.
    int Offset;
    // Size alone decides the bracket that is laid; From and To only reach the caption.
    int Size;
    int From;
    int To;
};

// The order matters twice: brackets are stacked in table order, and callers split this table by
// position. first(2) takes the two brackets for places 5 to 8, subspan(2) the four for 9 to 16, so
// a new entry must not move that boundary.
constexpr TPlaceBracket Places5_16[] = {{4, 4, 5, 8},   {6, 2, 7, 8},     {8, 8, 9, 16},
                                        {10, 2, 11, 12}, {12, 4, 13, 16}, {14, 2, 15, 16}};
constexpr TPlaceBracket Places17_32[] = {{16, 16, 17, 24}, {18, 2, 19, 20}, {20, 4, 21, 24}, {22, 2, 23, 24},
                                         {24, 8, 25, 32},  {26, 2, 27, 28}, {28, 4, 29, 32}, {30, 2, 31, 32}};
constexpr TPlaceBracket Places33_36[] = {{32, 32, 33, 36}, {34, 2, 35, 36}};
constexpr TPlaceBracket Places37_48[] = {{36, 4, 37, 40},  {38, 2, 39, 40}, {40, 8, 41, 48},
                                         {42, 2, 43, 44}, {44, 4, 45, 48}, {46, 2, 47, 48}};
constexpr TPlaceBracket Places49_64[] = {{48, 16, 49, 56}, {50, 2, 51, 52}, {52, 4, 53, 56}, {54, 2, 55, 56},
                                         {56, 8, 57, 64},  {58, 2, 59, 60}, {60, 4, 61, 64}, {62, 2, 63, 64}};
constexpr TPlaceBracket Places65_68[] = {{64, 64, 65, 68}, {66, 2, 67, 68}};
constexpr TPlaceBracket Places69_80[] = {{68, 4, 69, 72},  {70, 2, 71, 72}, {72, 8, 73, 80},
                                         {74, 2, 75, 76}, {76, 4, 77, 80}, {78, 2, 79, 80}};
constexpr TPlaceBracket Places81_96[] = {{80, 16, 81, 96}, {82, 2, 83, 84}, {84, 4, 85, 88}, {86, 2, 87, 88},
                                         {88, 8, 89, 96},  {90, 2, 91, 92}, {92, 4, 93, 96}, {94, 2, 95, 96}};
constexpr TPlaceBracket Places97_100[] = {{96, 32, 97, 100}, {98, 2, 99, 100}};
constexpr TPlaceBracket Places101_112[] = {{100, 4, 101, 104},  {102, 2, 103, 104}, {104, 8, 105, 112},
                                           {106, 2, 107, 108}, {108, 4, 109, 112}, {110, 2, 111, 112}};
constexpr TPlaceBracket Places113_128[] = {{112, 16, 113, 120}, {114, 2, 115, 116}, {116, 4, 117, 120},
                                           {118, 2, 119, 120},  {120, 8, 121, 128}, {122, 2, 123, 124},
                                           {124, 4, 125, 128},  {126, 2, 127, 128}};

// The place sections that the elimination and Monrad sheets share.
std::span<const TPlaceBracket> SharedPlaceSection(TOrvaneDrawSubType subType)
{
    // The spans view constant arrays of static lifetime, so they stay valid after the return. An
    // empty span means that the sheet is not a place section, and both renderers then lay nothing.
    switch (subType) {
    case vdPlate17_32: return Places17_32;
    case vdPlate33_36: return Places33_36;
    case vdPlate37_48: return Places37_48;
    case vdPlate49_64: return Places49_64;
    default: return {};
    }
}

// The Monrad sheets of places beyond 64.
std::span<const TPlaceBracket> MonradPlaceSection(TOrvaneDrawSubType subType)
{
    switch (subType) {
    // Monrad takes all six brackets of this table on one sheet, whereas the elimination and
    // qualifying sheets pick its two parts under separate conditions.
    case vdPlate5_8: return Places5_16;
    case vdPlate65_128: return Places65_68;
    case vdPlate69_80: return Places69_80;
    case vdPlate81_96: return Places81_96;
    case vdPlate97_100: return Places97_100;
    case vdPlate101_112: return Places101_112;
    case vdPlate113_128: return Places113_128;
    default: return SharedPlaceSection(subType);
    }
}

// The 2-, 4- and 8-line play-off brackets of a continuous feed-in draw, for the offsets 4 to 31.
constexpr int ContinuousPlayOffSizes[] = {2, 1, 2, 1, 4, 1, 2, 1, 4, 1, 2, 1, 8, 1,
                                          2, 1, 4, 1, 2, 1, 8, 1, 2, 1, 4, 1, 2, 1};

// One compass bracket: planning offset, size as a divisor of the draw size (0 for the 2-line bracket of
// the section's places 3 and 4), caption.
struct TCompassBracket {
    int Offset;
    // With a draw of 32, a divisor of 4 gives an 8-line bracket and a divisor of 8 a 4-line one.
    int Divisor;
    const char* Caption;
};

// The brackets a draw gives by default: right-aligned, numbered by level, at the draw's position, marked
// as qualifying for a qualifying stage, and with the consolation spacing while the layout says so.
class TSheetRenderer {
  public:
    // Keeps references to both objects, so they must outlive the renderer. The draw's settings are
    // copied once here; the render functions then overwrite the copies where a draw type needs
    // other values, which leaves the draw itself unchanged.
    TSheetRenderer(TDrawDesigner& designer, TDraw& draw)
        : FDesigner(designer), FDraw(draw), Position(draw.FirstPosition()),
          IsQualification(draw.ShowAsQualification()), LastFeedInRound(draw.GetLastFeedInRound())
    {
    }

    // Combines its arguments with the current Position, IsQualification, Consolation and
    // LastFeedInRound, so a change to one of these affects only the brackets laid afterwards. Set
    // them before the call.
    void Bracket(int offset, int size, int rounds, const QString& caption = QString(),
                 TBracketType type = btStandard, bool autoPlanning = false, bool rightAlign = true)
    {
        // The argument order differs from this method's own: autoPlanning comes second here. bool
        // and int convert into each other silently, so a swapped pair would still compile.
        FDesigner.DrawBracket(offset, autoPlanning, size, rounds, type, rightAlign, Position, IsQualification,
                              Consolation, LastFeedInRound, caption);
    }

    // "Position 5-8" for the draw's places 5 to 8.
    QString P(int from, int to) const
    {
        // Places count from the draw's first position, hence the minus 1: with Position 9, places
        // 5 to 8 become 9 + 4 and 9 + 7, "Position 13-16".
        return QStringLiteral("Position") +
               QStringLiteral(" %1-%2").arg(CheckedAdd(Position, from - 1)).arg(CheckedAdd(Position, to - 1));
    }
    // Leaves the wording to the draw and passes the places as they are, without adding Position as
    // P does.
    QString F(int from, int to) const { return FDraw.FormatPlaces(from, to); }

    void PlaceSection(std::span<const TPlaceBracket> brackets, bool formatPlaces = false)
    {
        // Every bracket of a section is laid with a rounds value of 1, whatever end size the draw
        // has.
        for (const TPlaceBracket& b : brackets)
            Bracket(b.Offset, b.Size, 1, formatPlaces ? F(b.From, b.To) : P(b.From, b.To));
    }

    // The consolation sheet of an elimination or qualifying draw: a repechage layout alone, or the
    // consolation bracket with its play-off for third place below.
    void ConsolationSheet(int rounds)
    {
        const int drawSize = FDraw.FDrawSize;
        TBracketType type = btStandard;
        switch (FDraw.FConsolation) {
        // Both repechage cases return at once, so the consolation size, the rounds argument and
        // the play-off below have no effect on them.
        case ctRepechageSemiFinalist:
            FDesigner.DrawRepechage(100000, drawSize);
            return;
        case ctRepechageAllRounds:
            FDesigner.DrawFullRepechage(100000, drawSize);
            return;
        case ctFirstMatch: type = btFirstMatch; break;
        case ctFullFeedIn: type = btFullFeedin; break;
        default: break;
        }
        // The federation editions keep the consolation's own size; 0 there means half the draw as well.
        const int size =
            IsFederationEdition(Edition()) && FDraw.FConsolationSize != 0 ? FDraw.FConsolationSize : drawSize / 2;
        // The flag is raised for the consolation bracket alone and put back before the play-off,
        // which therefore keeps the sheet's own setting: false for an elimination draw, but
        // possibly true for a qualifying draw whose stage is a consolation.
        const bool layoutFlag = Consolation;
        Consolation = true;
        Bracket(100000, size, rounds, QString(), type);
        Consolation = layoutFlag;
        // The play-off sits 2 above its bracket's offset, 100002 after 100000, the same step as 0
        // and 2 on the main sheet.
        if (FDraw.FConsolationPlayOffSize >= 4)
            Bracket(100002, 2, 1, P(3, 4));
    }

    void Compass(std::span<const TCompassBracket> brackets)
    {
        // These captions are fixed texts from the tables, so unlike those from P they do not move
        // with Position.
        for (const TCompassBracket& b : brackets) {
            const QString caption = b.Caption ? QString::fromLatin1(b.Caption) : QString();
            // Divisor 0 has to be caught before the division below. Such a bracket also gets a
            // rounds value of 1 instead of the draw's end size.
            if (b.Divisor == 0)
                Bracket(b.Offset, 2, 1, caption);
            else
                Bracket(b.Offset, FDraw.FDrawSize / b.Divisor, FDraw.FDrawEndSize, caption);
        }
    }

    TDrawDesigner& FDesigner;
    TDraw& FDraw;
    int Position;
    bool IsQualification;
    // Starts false; the render functions switch it on for whole sheets or from a certain bracket
    // on, and ConsolationSheet only for one bracket.
    bool Consolation = false;
    int LastFeedInRound;
};

constexpr TCompassBracket Compass32Main[] = {{0, 1, nullptr}, {2, 0, nullptr}};
constexpr TCompassBracket Compass32West[] = {{100000, 2, nullptr}, {100002, 0, nullptr}};
// Three pairs stacked on one sheet, each a bracket followed by its 2-line play-off at offset + 2.
// For a draw of 32 the leading brackets have 4, 8 and 4 lines.
constexpr TCompassBracket Compass32North[] = {{200000, 8, "MD Pos 5-8"}, {200002, 0, nullptr},
                                              {400000, 4, nullptr},      {400002, 0, nullptr},
                                              {500000, 8, "MD Pos 13-16"}, {500002, 0, nullptr}};
constexpr TCompassBracket Compass32South[] = {{300000, 8, "CD Pos 21-24"}, {300002, 0, nullptr},
                                              {600000, 4, nullptr},        {600002, 0, nullptr},
                                              {700000, 8, "CD Pos 29-32"}, {700002, 0, nullptr}};

void RenderElimination(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    TDraw& d = r.FDraw;
    const int size = d.FDrawSize;
    const int end = d.FDrawEndSize;
    switch (subType) {
    case odMain:
        r.Bracket(0, size, end);
        if (d.FPlayOffSize >= 4)
            r.Bracket(2, 2, 1, r.P(3, 4));
        // Up to size 16 the brackets for places 5 to 8 fit on the main sheet; above that the
        // vdPlate5_8 sheet lays them. The two size tests complement each other, so change them
        // together or the brackets appear twice or not at all.
        if (size <= 16 && d.FPlayOffSize >= 8) {
            r.Bracket(4, 4, 1, r.P(5, 8));
            r.Bracket(6, 2, 1, r.P(7, 8));
        }
        break;
    case vdConsolation:
        r.ConsolationSheet(end);
        break;
    case vdPlate:
    case vdSpecialPlate:
    case vdConsolationPlate:
        // Set before the choice below so that all three plates get the consolation spacing. For a
        // draw of 32 they have 16, 16 and 8 lines, each with its own planning offset.
        r.Consolation = true;
        if (subType == vdPlate)
            r.Bracket(100000, size / 2, end);
        else if (subType == vdSpecialPlate)
            r.Bracket(200000, size / 2, end);
        else
            r.Bracket(300000, size / 4, end);
        break;
    case vdPlate5_8:
        // The columns are added before either test, so the sheet has them even when no bracket
        // follows. Size 32 gives 5 + 1 = 6.
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::RoundLog2(size), 1));
        if (size > 16 && d.FPlayOffSize >= 8)
            r.PlaceSection(std::span(Places5_16).first(2));
        // Independent of the test above: a draw of 16 with a play-off size of 16 gets only places
        // 9 to 16 here, because its main sheet already has 5 to 8.
        if (d.FPlayOffSize >= 16 && end < 16)
            r.PlaceSection(std::span(Places5_16).subspan(2), true);
        break;
    default: {
        // These sections are laid without looking at the play-off size; the choice of sub-draw
        // alone decides.
        const auto section = SharedPlaceSection(subType);
        if (section.empty())
            break;
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::RoundLog2(size), 1));
        r.PlaceSection(section);
        break;
    }
    }
}

void RenderMonrad(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    const int size = r.FDraw.FDrawSize;
    if (subType == odMain) {
        r.Bracket(0, size, r.FDraw.FDrawEndSize);
        // Unlike in an elimination draw, the play-off for third place does not depend on the
        // play-off size.
        r.Bracket(2, 2, 1, r.P(3, 4));
        // Only a draw of 8 carries places 5 to 8 on its main sheet.
        if (size == 8)
            r.PlaceSection(std::span(Places5_16).first(2));
        return;
    }
    const auto section = MonradPlaceSection(subType);
    if (section.empty())
        return;
    r.FDesigner.SetMinColumns(CheckedAdd(drawgen::RoundLog2(size), 1));
    r.PlaceSection(section);
}

void RenderCompass(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    const int size = r.FDraw.FDrawSize;
    // Only sizes 32 and 64 have compass sheets; any other size lays nothing.
    if (size == 32) {
        switch (subType) {
        case odMain: r.Compass(Compass32Main); break;
        case vdCompassW: r.Compass(Compass32West); break;
        case vdCompassN:
            // The largest bracket on this sheet has 32 / 4 = 8 lines, and the columns of 8, 4, 2
            // and 1 lines make four.
            r.FDesigner.SetMinColumns(4);
            r.Compass(Compass32North);
            break;
        case vdCompassS:
            r.FDesigner.SetMinColumns(4);
            r.Compass(Compass32South);
            break;
        default: break;
        }
    } else if (size == 64) {
        struct TCompassSection {
            TOrvaneDrawSubType SubType;
            TCompassBracket Bracket;
        };
        static constexpr TCompassSection sections[] = {
            {odMain, {0, 1, nullptr}},          {vdCompassW, {100000, 2, nullptr}},
            {vdCompassNE, {200000, 8, nullptr}}, {vdCompassSW, {300000, 8, nullptr}},
            {vdCompassN, {400000, 4, nullptr}},  {vdCompassNW, {500000, 8, nullptr}},
            {vdCompassS, {600000, 4, nullptr}},  {vdCompassSE, {700000, 8, nullptr}}};
        // Each sub-draw occurs once in the table, so at most one bracket is laid, wrapped as a
        // span of one element to reuse Compass. An unlisted sub-draw leaves the sheet empty.
        for (const TCompassSection& s : sections)
            if (s.SubType == subType)
                r.Compass(std::span(&s.Bracket, 1));
    }
}

void RenderQualifying(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    TDraw& d = r.FDraw;
    const int size = d.FDrawSize;
    const int end = d.FDrawEndSize;
    // A draw without a stage counts as stage type 0.
    const int stageType = d.FStage ? d.FStage->FStageType : 0;
    r.Consolation = stageType == stConsolation || stageType == stQConsolation;
    switch (subType) {
    case odMain:
        r.Bracket(0, size, end);
        // The end size must be below the last place played for: under 4 here, under 8 and 16 for
        // the sections of vdPlate5_8.
        if (d.FPlayOffSize >= 4 && end < 4)
            r.Bracket(2, 2, 1, r.P(3, 4));
        break;
    case vdConsolation:
        r.ConsolationSheet(0);
        break;
    case vdPlate5_8:
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::CeilLog2(size), 1));
        // No size test is needed as in the elimination draw, since the qualifying main sheet never
        // lays places 5 to 8.
        if (d.FPlayOffSize >= 8 && end < 8)
            r.PlaceSection(std::span(Places5_16).first(2), true);
        if (d.FPlayOffSize >= 16 && end < 16)
            r.PlaceSection(std::span(Places5_16).subspan(2), true);
        break;
    case vdPlate17_32:
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::CeilLog2(size), 1));
        r.PlaceSection(Places17_32, true);
        break;
    default: break;
    }
}

void RenderContinuousFeedIn(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    const int size = r.FDraw.FDrawSize;
    if (subType == odMain) {
        r.Bracket(0, size, r.FDraw.FDrawEndSize);
    } else if (subType == vdPlayOff) {
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::RoundLog2(size), 1));
        // The places are final positions 1 to 32 whatever the draw's own position.
        r.Position = 1;
        r.IsQualification = false;
        r.LastFeedInRound = 0;
        // The offset comes only from the position in the table: the fifth entry, 4, lands at
        // offset 8 and the thirteenth, 8, at offset 16. Removing one of the size 1 entries would
        // shift every bracket after it.
        int offset = 4;
        for (int playOffSize : ContinuousPlayOffSizes)
            r.Bracket(offset++, playOffSize, 1);
    }
}

void RenderRankingSystem(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    const int size = r.FDraw.FDrawSize;
    if (subType == odMain) {
        // The flag changes halfway: the first two brackets are laid without consolation spacing,
        // the two from offset 4 on with it. The order of these statements is therefore part of the
        // layout.
        r.Consolation = false;
        r.Bracket(0, size, 0);
        r.Bracket(2, 2, 0, r.P(3, 4), btStandard, true);
        r.Consolation = true;
        r.Bracket(4, size / 2, 0, QString(), btFirstMatch, true);
        r.Bracket(6, 2, 0, r.P(7, 8), btStandard, true);
    } else if (subType == vdPlate) {
        r.Consolation = true;
        r.FDesigner.SetMinColumns(4);
        // These sizes are fixed and do not follow the draw size, and the planning numbers are not
        // auto-increased as on the main sheet.
        r.Bracket(8, 4, 0, r.P(9, 12));
        r.Bracket(10, 2, 0, r.P(11, 12));
        r.Bracket(12, 4, 0, r.P(13, 16));
        r.Bracket(14, 2, 0, r.P(15, 16));
    }
}

void RenderProgressiveKnockout(TDrawDesigner& designer, TDraw& draw)
{
    // The handler must fill the list during the call, as it is local. Without a tournament or a
    // handler it stays empty, and RenderFromStrings, which starts at the second line, lays
    // nothing. The sub-draw plays no part, so each one gets the same sheet.
    TStringList drawTemplate;
    if (TTournament* t = draw.GetTournament(); t && t->FOnReadDrawTemplate)
        t->FOnReadDrawTemplate(&draw, &drawTemplate);
    designer.RenderFromStrings(drawTemplate);
}

void RenderDoubleElimination(TSheetRenderer& r, TOrvaneDrawSubType subType)
{
    const int size = r.FDraw.FDrawSize;
    // The losers' bracket is a full feed-in of half the draw, taking losers up to its last round.
    r.LastFeedInRound = 2;
    r.Consolation = true;
    if (subType == odMain) {
        // Reserves the columns before the layout is drawn: a draw of 8 gets 3 + 3 = 6.
        r.FDesigner.SetMinColumns(CheckedAdd(drawgen::RoundLog2(size), 3));
        r.FDesigner.DrawDoubleElimination(size);
        // Larger draws show their losers' bracket on the consolation sheet only.
        if (size == 4 || size == 8 || size == 16)
            r.Bracket(100000, size / 2, 0, QString(), btFullFeedin, false, false);
    } else if (subType == vdConsolation) {
        // The same bracket and planning offset as on the main sheet, but right-aligned and for
        // every size, so draws of 4, 8 and 16 show it on both sheets.
        r.Bracket(100000, size / 2, 0, QString(), btFullFeedin, false, true);
    }
}

} // namespace

void TDrawDesigner::RenderDraw(TDraw* Draw, TOrvaneDrawSubType OrvaneDrawSubType, int OutputType)
{
    (void)OutputType; // screen and print share one layout
    // Draw must not be null, since it is read without a check.
    FDrawType = Draw->FDrawType;
    // Bracket numbers restart, but the columns are not cleared. A second call on the same designer
    // appends below the first sheet and reuses its bracket numbers, so use a fresh designer where
    // these must be unique.
    BracketID = 0;
    TSheetRenderer r(*this, *Draw);
    switch (Draw->FDrawType) {
    case dtElimination: RenderElimination(r, OrvaneDrawSubType); break;
    case dtMonrad: RenderMonrad(r, OrvaneDrawSubType); break;
    case dtCompass: RenderCompass(r, OrvaneDrawSubType); break;
    case dtQualifying: RenderQualifying(r, OrvaneDrawSubType); break;
    // Match play ignores the sub-draw and lays the same sheet for each.
    case dtMatchplay: DrawMatchPlay(Draw->FDrawSize); break;
    case dtContinuousFeedIn: RenderContinuousFeedIn(r, OrvaneDrawSubType); break;
    case dtRankingSystem16_5: RenderRankingSystem(r, OrvaneDrawSubType); break;
    case dtProgressiveKnockout: RenderProgressiveKnockout(*this, *Draw); break;
    case dtDoubleElimination: RenderDoubleElimination(r, OrvaneDrawSubType); break;
    default: break; // round robins, ladders and AMT draws have no bracket sheet
    }
}
