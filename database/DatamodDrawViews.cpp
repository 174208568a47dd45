// The grid views of a loaded draw, one per sheet, with the print settings stored for each (table
// printsettings), and the grid view of an order of play. Which sheets a draw has is decided here; the
// views only lay out what they are asked to.
#include "database/Datamod.h"
#include "database/DrawSheets.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr int MainSheet = 1;
constexpr int ConsolationSheet = 3;
// A view's id is the draw's id times this plus the view's position.
constexpr int64_t ViewIDsPerDraw = 10000;

using TDrawViewLayout = std::function<void(TDrawViewBase&)>;

// One view to make: the sheet it shows and the renderer that lays it out (none: it stays empty).
struct TDrawViewPlan {
    TOrvaneDrawSubType SubType = odMain;
    TDrawViewLayout Layout;
    int SheetID = MainSheet;
    bool IsConsolation = false;
};

TDrawViewLayout GenericLayout(int size, int tab)
{
    return [size, tab](TDrawViewBase& v) { v.DrawGeneric(size, tab); };
}

TDrawViewLayout CompassLayout(int size, int tab)
{
    return [size, tab](TDrawViewBase& v) { v.DrawCompass(size, tab); };
}

TDrawViewLayout ContinuousLayout(int size, int tab)
{
    return [size, tab](TDrawViewBase& v) { v.DrawContinuous(size, tab); };
}

TDrawViewLayout RoundRobinLayout(int size, int numDouble)
{
    return [size, numDouble](TDrawViewBase& v) { v.DrawRoundRobin(size, numDouble); };
}

TDrawViewLayout EliminationLayout(int size)
{
    return [size](TDrawViewBase& v) { v.DrawElimination(size); };
}

TDrawViewLayout EliminationConsolationLayout(int size)
{
    return [size](TDrawViewBase& v) { v.DrawEliminationConsolation(size); };
}

// The main sheet's layout by draw type; the round robins played five and six times have none.
TDrawViewLayout MainSheetLayout(const TDraw& draw)
{
    const int size = draw.FDrawSize;
    switch (draw.FDrawType) {
    case dtElimination:
    case dtMonrad:
    case dtRankingSystem16_5:
    case dtDoubleElimination:
        return GenericLayout(size, 1);
    case dtRoundRobin:
    case dtRoundRobinHomeAndAway:
        return RoundRobinLayout(size, 1);
    case dtRoundRobin3Times:
    case dtRoundRobin4Times:
        return RoundRobinLayout(size, 2);
    case dtCompass:
        return CompassLayout(size, 1);
    case dtQualifying:
        return GenericLayout(size, draw.FDrawEndSize);
    case dtMatchplay:
        return [size](TDrawViewBase& v) { v.DrawMatchplay(size); };
    case dtContinuousFeedIn:
        return ContinuousLayout(size, 1);
    case dtAMT:
        return EliminationLayout(size);
    case dtProgressiveKnockout:
        return [size](TDrawViewBase& v) {
            // A size without a template lays out nothing.
            TStringList lines;
            TDM::LoadProgressiveKnockoutTemplate(lines, size);
            v.LoadFromTemplate(lines);
        };
    case dtSwissLadder: {
        const int rounds = draw.FDrawRounds;
        return [size, rounds](TDrawViewBase& v) { v.DrawSwissLadder(size, rounds); };
    }
    default:
        return {};
    }
}

// Plate sheets laid out by DrawGeneric, each with its own tab.
void AddGenericPlates(std::vector<TDrawViewPlan>& plans, int size,
                      std::initializer_list<std::pair<TOrvaneDrawSubType, int>> sheets)
{
    for (const auto& [subType, tab] : sheets)
        plans.push_back({subType, GenericLayout(size, tab)});
}

// The sheets a draw type shows beside its main sheet.
void AddDrawTypeSheets(std::vector<TDrawViewPlan>& plans, const TDraw& draw)
{
    const int size = draw.FDrawSize;
    const int endSize = draw.FDrawEndSize;
    const int playOff = draw.FPlayOffSize;
    switch (draw.FDrawType) {
    case dtRankingSystem16_5:
        plans.push_back({vdPlate, GenericLayout(size, 2)});
        break;
    case dtCompass: {
        std::vector<std::pair<TOrvaneDrawSubType, int>> sections;
        if (size == 32)
            sections = {{vdCompassW, 2}, {vdCompassN, 3}, {vdCompassS, 6}};
        else if (size == 64)
            sections = {{vdCompassW, 2}, {vdCompassN, 3}, {vdCompassNE, 4}, {vdCompassNW, 5},
                        {vdCompassS, 6}, {vdCompassSW, 7}, {vdCompassSE, 8}};
        for (const auto& [subType, tab] : sections)
            plans.push_back({subType, CompassLayout(size, tab)});
        break;
    }
    case dtDoubleElimination:
        if (size >= 32)
            plans.push_back({vdConsolation, GenericLayout(size, 2), ConsolationSheet, true});
        break;
    case dtContinuousFeedIn:
        // This consolation is part of the main sheet set: sheet 1, no consolation flag.
        if (size >= 16)
            plans.push_back({vdConsolation, ContinuousLayout(size, 2)});
        if (size >= 32)
            plans.push_back({vdPlayOff, ContinuousLayout(size, 3)});
        break;
    case dtElimination:
        if (playOff >= 16 || (size > 16 && playOff >= 8))
            AddGenericPlates(plans, size, {{vdPlate5_8, endSize}});
        if (playOff >= 32)
            AddGenericPlates(plans, size, {{vdPlate17_32, endSize}});
        if (playOff >= 64)
            AddGenericPlates(plans, size, {{vdPlate33_36, endSize}, {vdPlate37_48, endSize}, {vdPlate49_64, endSize}});
        break;
    case dtQualifying:
        if ((playOff >= 8 && endSize < 8) || (playOff >= 16 && endSize < 16))
            AddGenericPlates(plans, size, {{vdPlate5_8, endSize}});
        if (playOff >= 32 && endSize < 32)
            AddGenericPlates(plans, size, {{vdPlate17_32, endSize}});
        break;
    case dtMonrad:
        if (size >= 16)
            AddGenericPlates(plans, size, {{vdPlate5_8, 2}});
        if (size >= 32)
            AddGenericPlates(plans, size, {{vdPlate17_32, 3}});
        if (size >= 64)
            AddGenericPlates(plans, size, {{vdPlate33_36, 5}, {vdPlate37_48, 6}, {vdPlate49_64, 7}});
        if (size >= 128)
            AddGenericPlates(plans, size,
                             {{vdPlate65_128, 9}, {vdPlate69_80, 10}, {vdPlate81_96, 11}, {vdPlate97_100, 12},
                              {vdPlate101_112, 13}, {vdPlate113_128, 14}});
        break;
    default:
        break;
    }
}

// The consolation sheets of the draw's consolation type, whatever its draw type. Only the knock-out
// draws (types 1 and 6) get a layout for the first of them; on other draws it stays empty.
void AddConsolationSheets(std::vector<TDrawViewPlan>& plans, const TDraw& draw)
{
    const int consolation = draw.FConsolation;
    if (consolation <= ctNone)
        return;
    const int size = draw.FDrawSize;
    TDrawViewLayout layout;
    if (draw.FDrawType == dtElimination || draw.FDrawType == dtQualifying) {
        switch (consolation) {
        case ctFirstRound:
        case ctFirstMatch:
        case ctFullFeedIn:
        case ctRepechageSemiFinalist:
        case ctRepechageAllRounds:
            layout = GenericLayout(size, 2);
            break;
        case ctTriplePlate:
            layout = EliminationLayout(size / 2);
            break;
        case ctCustom:
            layout = EliminationLayout(draw.FConsolationSize != 0 ? draw.FConsolationSize : size / 2);
            break;
        default:
            break;
        }
    }
    plans.push_back({consolation == ctTriplePlate ? vdPlate : vdConsolation, layout, ConsolationSheet, true});
    if (consolation == ctTriplePlate) {
        plans.push_back({vdSpecialPlate, EliminationConsolationLayout(size / 2), ConsolationSheet});
        plans.push_back({vdConsolationPlate, EliminationConsolationLayout(size / 4), ConsolationSheet});
    }
}

// The stored settings of one view: its row of printsettings, found by view id and sheet.
QString PrintSettingsSelect(const TDrawViewBase& view)
{
    return QStringLiteral("select * from printsettings where drawid= ") + QString::number(view.FID) +
           QStringLiteral(" and sheet= ") + QString::number(view.FSheetID);
}

// The view id column holds more than 32 bits for draws with large ids.
void SetFieldViewID(TDBField& field, int64_t value)
{
    if (field.AsLargeInt() != value)
        field.SetAsInteger(value);
}

// What a view without stored settings starts with: the wide knock-out sheets print across the page,
// and the draw types that spread widely fit to it. Everything else keeps the view's own setting.
void ApplyDefaultPrintSettings(TDrawViewBase& view)
{
    if (!view.FDraw)
        return;
    const TDraw& draw = *view.FDraw;
    if (draw.FDrawType == dtElimination && view.FSheetID == MainSheet) {
        switch (draw.FDrawSize) {
        case 16:
            view.SetPaperOrientation(TPaperOrientation::Landscape);
            view.SetFitToPage(true);
            break;
        case 32:
            view.SetPaperOrientation(TPaperOrientation::Landscape);
            view.SetPrintZoom(90);
            break;
        case 64:
            view.SetPaperOrientation(TPaperOrientation::Landscape);
            view.SetPrintZoom(75);
            break;
        default:
            break;
        }
    }
    switch (draw.FDrawType) {
    case dtCompass:
    case dtMonrad:
    case dtMatchplay:
    case dtContinuousFeedIn:
    case dtSwissLadder:
        view.SetFitToPage(true);
        break;
    default:
        break;
    }
}

} // namespace

void TDM::LoadOrvaneDraw(TDraw* ADraw)
{
    if (!ADraw || !FDrawViewFactory)
        return;
    TDraw& draw = *ADraw;
    std::vector<TDrawViewPlan> plans;
    plans.push_back({odMain, MainSheetLayout(draw)});
    AddDrawTypeSheets(plans, draw);
    AddConsolationSheets(plans, draw);

    for (const TDrawViewPlan& plan : plans) {
        std::unique_ptr<TDrawViewBase> made = FDrawViewFactory();
        if (!made)
            continue;
        TDrawViewBase& view = *made;
        view.FDraw = &draw;
        draw.FOrvaneDraws.push_back(std::move(made));
        view.FID = int64_t(draw.ID()) * ViewIDsPerDraw + int64_t(draw.FOrvaneDraws.size());
        view.IsConsolation = plan.IsConsolation;
        view.FDrawSubType = plan.SubType;
        view.FSheetID = plan.SheetID;
        // The other sheets keep the view's own font.
        if (draw.FOrvaneDraws.size() == 1)
            view.SetFontName(QStringLiteral("Tahoma"));
        if (plan.Layout)
            plan.Layout(view);
        view.InitMatches();
    }

    for (const std::unique_ptr<TDrawViewBase>& view : draw.FOrvaneDraws) {
        view->SetVisibleColumns(draw.FColumns);
        view->FHeaderType = draw.FHeader;
        view->InitCursor();
        LoadOrvaneDrawSettings(view.get());
    }
}

const TDrawSheets& DrawSheets(TDraw& draw)
{
    // A maker that makes views always makes the main sheet, so a draw with sheets is never made twice.
    if (draw.FOrvaneDraws.empty() && !draw.FDrawLoading && DM && DM->ADOConnection1.Connected())
        DM->LoadOrvaneDraw(&draw);
    return draw.FOrvaneDraws;
}

void TDM::LoadOrvaneDrawSettings(TDrawViewBase* AView)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(PrintSettingsSelect(*AView));
    query.Open();
    if (query.Eof()) {
        ApplyDefaultPrintSettings(*AView);
        return;
    }
    AView->SetPrintZoom(FieldOf(query, "zoom").AsInteger());
    AView->SetFitToPage(FieldOf(query, "fittopage").AsBoolean());
    AView->SetCenter(FieldOf(query, "center").AsBoolean());
    AView->SetPaperOrientation(TPaperOrientation(FieldOf(query, "orientation").AsInteger()));
}

void TDM::SaveOrvaneDrawSettings(TDrawViewBase* AView)
{
    TDBQuery row(&ADOConnection1);
    row.SetSQL(PrintSettingsSelect(*AView));
    row.Open();
    if (row.Eof())
        row.Append();
    else
        row.Edit();
    SetFieldViewID(FieldOf(row, "drawid"), AView->FID);
    SetFieldInteger(FieldOf(row, "sheet"), AView->FSheetID);
    SetFieldInteger(FieldOf(row, "zoom"), AView->GetPrintZoom());
    SetFieldBoolean(FieldOf(row, "fittopage"), AView->GetFitToPage());
    SetFieldBoolean(FieldOf(row, "center"), AView->GetCenter());
    SetFieldInteger(FieldOf(row, "orientation"), int(AView->GetPaperOrientation()));
    row.Post();
}

void TDM::LoadOrderOfPlay(TOrderOfPlay* OrderOfPlay)
{
    if (!FOrderOfPlayViewFactory)
        return;
    std::unique_ptr<TOrderOfPlayViewBase> view = FOrderOfPlayViewFactory();
    if (!view)
        return;
    view->FOrderOfPlay = OrderOfPlay;
    OrderOfPlay->FOrvaneOrderOfPlay = view.get();
    view->SetFontName(QStringLiteral("Tahoma"));
    view->SetFitToPage(true);
    FOrderOfPlayViews.push_back(std::move(view));
}
