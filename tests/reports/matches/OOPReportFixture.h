#pragma once
// The order of play of the model tests (courts 1 to 3 with IDs 1 to 3, a knock-out of four players) shown in
// an order-of-play view, with the tournament's information records, and helpers that print the reports on
// the recording canvas at 300 dpi in DejaVu Sans, so that measured text is the same on every machine.
#include "controls/OrvaneOrderOfPlay.h"
#include "model/finance/TournamentInformation.h"
#include "platform/report/QuickRep.h"
#include "reports/matches/OOPReportParts.h"
#include "reports/matches/OOPSections.h"
#include "tests/model/OrderOfPlayFixture.h"

#include <QStringList>
#include <vector>

constexpr int TestDpi = 300;

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class OOPReportTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        T->TournamentInformations->Init();
        Info = T->TournamentInformation;
        View.SetOrderOfPlay(Oop);
    }

    // Print courts 1 to count in column order (IDs 1 to count), made as needed.
    void UsePrintCourts(int count)
    {
        TCourt* courts[] = {Court1, Court2, Court3};
        Oop->FPrintCourts->Clear();
        for (int k = 1; k <= count; ++k) {
            TCourt* court = k <= 3 ? courts[k - 1] : nullptr;
            if (!court) {
                court = T->Courts->Add();
                court->FID = k;
                court->FName = QStringLiteral("Court %1").arg(k);
                court->SetLocation(Location);
                Oop->FCourts->Add(court);
            }
            Oop->FPrintCourts->Add(court);
        }
    }
    TCourt* PrintCourt(int column) const { return Oop->FPrintCourts->Get(column - 1); }

    // Cuts the order of play for its print courts into the fixture's list.
    void Cut(TQuickRep& report) { BuildOOPSections(Sections, Store, &View, report, Oop->FPrintCourts->Count()); }

    // Prepares the report as the tests see it: DejaVu Sans at the test resolution.
    static int Prepare(TOOPReportBase& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        report.QRPrinter().SetResolution(TestDpi);
        return report.Prepare();
    }

    static std::vector<const TCanvasOp*> Ops(const TQuickRep& report, int page, TCanvasOpKind kind)
    {
        std::vector<const TCanvasOp*> ops;
        for (const TCanvasOp& op : report.QRPrinter().Page(page).Ops)
            if (op.Kind == kind)
                ops.push_back(&op);
        return ops;
    }
    static QStringList Texts(const TQuickRep& report, int page)
    {
        QStringList texts;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            texts << op->Text;
        return texts;
    }
    // The first text op with exactly this text; none when absent.
    static const TCanvasOp* FindText(const TQuickRep& report, int page, const QString& text)
    {
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // The text ops lying inside the box.
    static std::vector<const TCanvasOp*> TextsIn(const TQuickRep& report, int page, const QRectF& box)
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            if (box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(op->Rect.center()))
                found.push_back(op);
        return found;
    }
    // Pen width in printer pixels of a length in tenths of a millimetre.
    static int Pixels(double tenths) { return int(Round(tenths * TestDpi / 254.0)); }

    TTournamentInformation* Info = nullptr;
    TOrvaneOrderOfPlay View;
    TOOPSectionList Sections;
    TOOPSectionStore Store;
};
