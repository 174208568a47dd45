// Draws the sample sheet of the label sheet dialog into data/label.bmp: a page of labels in three columns
// with the margins, the column spacing and the label height marked, so the fields beside it read at a
// glance. Not part of the build: run it again after changing the picture.
//   g++ -std=c++20 -fPIC make-label-picture.cpp -o make-label-picture $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make-label-picture ../../data
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// A measurement arrow between two points with its caption beside the middle.
void Arrow(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    for (const auto& [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
        const QPointF back = tip + dir * 4;
        p.drawLine(tip, back + n * 2.5);
        p.drawLine(tip, back - n * 2.5);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int w = 150, h = 200;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0xEC, 0xEC, 0xEC));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The page with a drop shadow.
    const QRectF page(14, 10, 118, 170);
    p.fillRect(page.translated(3, 3), QColor(0xB8, 0xB8, 0xB8));
    p.fillRect(page, Qt::white);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRect(page);

    // Three columns of labels inside the margins.
    const double left = 10, right = 10, top = 16, bottom = 16, gap = 5, rows = 6;
    const double labelW = (page.width() - left - right - 2 * gap) / 3;
    const double labelH = (page.height() - top - bottom) / rows;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < rows; ++r) {
            const QRectF label(page.left() + left + c * (labelW + gap), page.top() + top + r * labelH, labelW,
                               labelH - 2);
            p.setPen(QPen(QColor(0x3A, 0x6E, 0xA5), 1));
            p.setBrush(QColor(0xE4, 0xEE, 0xF8));
            p.drawRoundedRect(label, 3, 3);
            p.setPen(QPen(QColor(0x90, 0xA8, 0xC0), 1));
            for (int line = 0; line < 3; ++line)
                p.drawLine(QPointF(label.left() + 4, label.top() + 6 + line * 5),
                           QPointF(label.right() - 4 - line * 3, label.top() + 6 + line * 5));
        }

    // The measurements the dialog asks for, in red.
    p.setPen(QPen(QColor(0xC8, 0x20, 0x20), 1));
    p.setBrush(Qt::NoBrush);
    const double mid = page.top() + top + labelH * 2.5;
    Arrow(p, QPointF(page.left(), mid), QPointF(page.left() + left, mid));
    Arrow(p, QPointF(page.right() - right, mid), QPointF(page.right(), mid));
    const double cx = page.left() + left + labelW * 1.5 + gap;
    Arrow(p, QPointF(cx, page.top()), QPointF(cx, page.top() + top));
    Arrow(p, QPointF(cx, page.bottom() - bottom), QPointF(cx, page.bottom()));
    const double gy = page.top() + top + labelH * 4.5;
    p.drawLine(QPointF(page.left() + left + labelW, gy), QPointF(page.left() + left + labelW + gap, gy));
    const double hx = page.left() + left + 2 * (labelW + gap) + labelW - 6;
    Arrow(p, QPointF(hx, page.top() + top + labelH), QPointF(hx, page.top() + top + 2 * labelH - 2));
    p.end();

    QDir().mkpath(folder);
    return img.convertToFormat(QImage::Format_RGB888).save(QDir(folder).filePath(QStringLiteral("label.bmp")), "BMP")
               ? 0
               : 1;
}
