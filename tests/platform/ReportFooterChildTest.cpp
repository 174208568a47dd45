// A page footer with a child band: both stand above the bottom margin, the child under the footer, and the
// page's body ends above them.
#include "platform/report/QuickRep.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportFooterChildTest, AFootersChildBandEndsAtTheBottomMargin)
{
    TQuickRep report;
    report.Page.TopMargin = report.Page.BottomMargin = 10;
    int records = 0;
    report.BeforePrint = [&](TQuickRep*, bool&) { records = 0; };
    report.OnNeedData = [&](TQuickRep*, bool& more) { more = records++ < 60; };
    TQRBand* detail = report.AddBand(rbDetail);
    detail->Height = 10;
    TQRCustomLabel* line = detail->Add<TQRCustomLabel>();
    line->Caption = QStringLiteral("line");
    TQRBand* footer = report.AddBand(rbPageFooter);
    footer->Height = 20;
    footer->Add<TQRCustomLabel>()->Caption = QStringLiteral("footer");
    TQRBand* banner = footer->ChildBand();
    banner->Height = 15;
    banner->Add<TQRCustomLabel>()->Caption = QStringLiteral("banner");

    ASSERT_GE(report.Prepare(), 2);
    const TQRPrinter& printer = report.QRPrinter();
    const auto topMM = [&](const QString& text) {
        for (const TCanvasOp* op : printer.Page(1).Texts())
            if (op->Text == text)
                return op->Rect.top() * 25.4 / printer.Resolution();
        return -1.0;
    };
    const double paper = report.Page.Length();
    EXPECT_NEAR(topMM(QStringLiteral("banner")), paper - 10 - 15, 0.1);
    EXPECT_NEAR(topMM(QStringLiteral("footer")), paper - 10 - 15 - 20, 0.1);
    // 10 mm records from the top margin down to the footer: 297 - 10 - 10 - 35 = 242 mm hold 24.
    int lines = 0;
    for (const TCanvasOp* op : printer.Page(1).Texts())
        lines += op->Text == QStringLiteral("line");
    EXPECT_EQ(lines, 24);
}

} // namespace
