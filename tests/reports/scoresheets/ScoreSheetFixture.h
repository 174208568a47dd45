#pragma once
// A badminton tournament for the score sheets: the model fixture's players and knock-out, its information
// records (the tournament name), and helpers that print a score-sheet report on the recording canvas at
// 300 dpi in DejaVu Sans and read its pages back.
#include "foundation/Configuration.h"
#include "model/finance/TournamentInformation.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/qrScoreSheet.h"
#include "tests/model/ModelFixture.h"

#include <QStringList>
#include <vector>

constexpr int SheetDpi = 300;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class ScoreSheetTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        T->FSport = spBadminton;
        T->NumSets = 3;
        SavedShading = Configuration().ScoreSheetShading;
    }
    void TearDown() override { Configuration().ScoreSheetShading = SavedShading; }

    // A scheduled match of two new players in a new singles event at the time.
    TMatch* Scheduled(const QString& event, TDateTime time)
    {
        TMatch* match = MatchInNewEvent(event, AddPlayer(event + QStringLiteral(" Player"), 1), time);
        T->ScheduledMatches->Add(match);
        return match;
    }

    static int Prepare(TqrScoreSheet& report)
    {
        report.Font = QFont(QStringLiteral("DejaVu Sans"));
        report.QRPrinter().SetResolution(SheetDpi);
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
    static const TCanvasOp* FindText(const TQuickRep& report, int page, const QString& text)
    {
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // Printer pixels of a page position in tenths of a millimetre.
    static int Px(double tenths) { return int(Round(tenths * SheetDpi / 254.0)); }
    // The sheet's origin on the page: the 12.7 mm margins.
    static constexpr double Margin = 127;

    int SavedShading = 2;
};
