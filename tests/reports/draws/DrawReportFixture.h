#pragma once
// Real draws of a tournament file with the views the data module makes for them, entries on their lines,
// and the helpers that print sections and read what the pages hold.
#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"
#include "platform/report/Canvas.h"
#include "platform/system/Edition.h"
#include "reports/draws/DrawSections.h"
#include "reports/draws/QRDrawSection.h"
#include "tests/draws/DrawFileFixture.h"

#include <memory>
#include <vector>

class DrawReportTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        FModule.SetDrawViewFactory(OrvaneDrawMaker({}));
        Event = AddEvent(QStringLiteral("Men's Singles"));
        for (TStage* stage : *Event->FStages)
            if (stage->FStageType == stMainDraw)
                MainStage = stage;
        ASSERT_NE(MainStage, nullptr);
    }
    void TearDown() override
    {
        Sections.FreeSections();
        DrawFileTest::TearDown();
    }

    // A draw of the stage, stored with its rows and loaded again as opening the file loads it.
    TDraw* LoadedDraw(int drawType, int size, int consolation = ctNone, TStage* stage = nullptr,
                      const QString& name = QStringLiteral("Main Draw"))
    {
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = name;
        draw->SetEvent(stage ? stage->FEvent : Event);
        draw->SetStage(stage ? stage : MainStage);
        draw->FDrawType = uint8_t(drawType);
        draw->FDrawSize = size;
        draw->FConsolation = consolation;
        draw->FConsolationSize = size / 2;
        draw->FDrawEndSize = 1;
        draw->Save();
        FModule.CreateDraw(draw);
        if (consolation != ctNone)
            FModule.AddConsolation(draw);
        FModule.LoadDraw(draw);
        // Its sheets, as showing it asks for them.
        DrawSheets(*draw);
        return draw;
    }
    static TOrvaneDraw* ViewOf(const TDraw* draw, TOrvaneDrawSubType subType = odMain)
    {
        for (const auto& view : draw->FOrvaneDraws)
            if (view->FDrawSubType == subType)
                return dynamic_cast<TOrvaneDraw*>(view.get());
        return nullptr;
    }
    // An entry of a new player, in the draw's stage (seeded when seed is not 0).
    TEntry* NewEntry(const QString& name, TStage* stage, int seed = 0)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(stage->FEvent);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->FSeed1 = seed;
        stageEntry->Save();
        return entry;
    }
    // Entries "Player 01", "Player 02" ... on the draw's lines.
    void FillLines(TDraw* draw, int count)
    {
        for (int line = 1; line <= count; ++line) {
            TMatch* row = draw->EntryMatchByLineNr(line);
            ASSERT_NE(row, nullptr) << line;
            row->SetEntry(NewEntry(QStringLiteral("Player %1").arg(line, 2, 10, QLatin1Char('0')), draw->FStage));
        }
    }

    // Sections of one view cut at lines per page.
    std::vector<TDrawSection*> Cut(TOrvaneDraw* view, int maxLines)
    {
        const int first = Sections.Count();
        AddGeneralDrawSections(view, maxLines, Sections);
        std::vector<TDrawSection*> added;
        for (int i = first; i < Sections.Count(); ++i)
            added.push_back(Sections.Get(i));
        return added;
    }
    TDrawSection* Section(TOrvaneDraw* view, int x1, int x2, int q1 = 1, int q2 = 1, bool wrap = false)
    {
        auto* section = new TDrawSection;
        section->OrvaneDraw = view;
        section->X1 = x1;
        section->X2 = x2;
        section->Q1 = q1;
        section->Q2 = q2;
        section->WrapLastColumn = wrap;
        Sections.Add(section);
        return section;
    }

    TEvent* Event = nullptr;
    TStage* MainStage = nullptr;
    TDrawSectionList Sections;
};

// A report of one detail band holding only a section printable, one page per section: the painter seen
// without header and footer.
class TSectionReport : public TQuickRep {
  public:
    explicit TSectionReport(std::vector<TDrawSection*> sections) : FSections(std::move(sections))
    {
        Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 12.7;
        TQRBand* detail = AddBand(rbDetail);
        detail->Height = Page.Length() - Page.TopMargin - Page.BottomMargin;
        Printable = detail->Add<TQRDrawSection>();
        Printable->Width = detail->Width() * 10;
        Printable->Height = detail->Height * 10;
        BeforePrint = [this](TQuickRep*, bool&) { FNext = 0; };
        OnNeedData = [this](TQuickRep*, bool& more) {
            more = FNext < FSections.size();
            if (more)
                Printable->DrawSection = FSections[FNext++];
        };
    }
    TQRDrawSection* Printable = nullptr;

  private:
    std::vector<TDrawSection*> FSections;
    size_t FNext = 0;
};

// What a page holds.
struct PageOps {
    explicit PageOps(const TCanvasRecord& record) : Record(record) {}
    const TCanvasRecord& Record;

    std::vector<const TCanvasOp*> Of(TCanvasOpKind kind) const
    {
        std::vector<const TCanvasOp*> ops;
        for (const TCanvasOp& op : Record.Ops)
            if (op.Kind == kind)
                ops.push_back(&op);
        return ops;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TCanvasOp* op : Of(TCanvasOpKind::Text))
            texts << op->Text;
        return texts;
    }
    const TCanvasOp* Text(const QString& text) const
    {
        for (const TCanvasOp* op : Of(TCanvasOpKind::Text))
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // Horizontal lines at y (a pixel either way) that cover x.
    bool HasLineAt(double y, double x) const
    {
        for (const TCanvasOp* op : Of(TCanvasOpKind::Line)) {
            const QRectF& r = op->Rect;
            if (std::abs(r.top() - r.bottom()) < 0.5 && std::abs(r.top() - y) <= 1 &&
                std::min(r.left(), r.right()) <= x + 1 && std::max(r.left(), r.right()) >= x - 1)
                return true;
        }
        return false;
    }
};
