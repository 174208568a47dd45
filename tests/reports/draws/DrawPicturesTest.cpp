// A draw view handed to the report engine: its sheet becomes a picture of canvas lines and texts, so the
// scaled print keeps the names as text at any resolution.
#include "tests/reports/draws/DrawReportFixture.h"

#include "reports/draws/DrawPictures.h"

namespace {

using DrawPicturesTest = DrawReportTest;

TEST_F(DrawPicturesTest, AViewsPictureKeepsItsNamesAsTextsAndItsLinesAsLines)
{
    TDraw* draw = LoadedDraw(dtElimination, 8);
    FillLines(draw, 8);
    TOrvaneDraw* view = ViewOf(draw);
    view->resize(800, 600);
    view->show();
    TOrvaneDrawPrintView printable(view);
    const TReportPicture picture = printable.PaintToPicture();
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.Width(), view->TotalColWidth());
    EXPECT_EQ(picture.Height(), view->TotalRowHeight());
    const PageOps ops(*picture.Record());
    const QStringList texts = ops.Texts();
    for (int line = 1; line <= 8; ++line) {
        const QString name = QStringLiteral("Player %1").arg(line, 2, 10, QLatin1Char('0'));
        bool found = false;
        for (const QString& text : texts)
            found = found || text.contains(name);
        EXPECT_TRUE(found) << line << " " << texts.join('|').toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Quarterfinals")));
    EXPECT_GE(ops.Of(TCanvasOpKind::Line).size(), 8u);
    // Everything lies on the picture (lines have no area: their ends are checked).
    const QRectF area(-1, -1, picture.Width() + 2, picture.Height() + 2);
    for (const TCanvasOp& op : picture.Record()->Ops) {
        const QRectF r = op.Rect.normalized();
        EXPECT_TRUE(area.contains(r.topLeft()) && area.contains(r.bottomRight())) << op.Text.toStdString();
    }
    EXPECT_EQ(printable.HeaderType(), view->FHeaderType);

    // A view that is not shown paints nothing.
    view->hide();
    EXPECT_TRUE(printable.PaintToPicture().IsEmpty() || printable.PaintToPicture().Record()->Ops.empty());
}

} // namespace
