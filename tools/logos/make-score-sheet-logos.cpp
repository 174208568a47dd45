// Draws the organisation logos of the tennis score sheet into data/logo/: a plain badge with the
// organisation's letters for each organisation whose sheets carry a logo, and the seniors edition's tour
// logo that its draws, schedules and report headers print. Not part of the build: run it again after
// changing a badge.
//   g++ -std=c++20 -fPIC make-score-sheet-logos.cpp -o make-score-sheet-logos $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make-score-sheet-logos ../../data
// The sheet scales a logo to a fixed width and keeps its proportions, so each badge is twice as wide as high.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage Badge(const QString& letters, const QString& line, const QColor& colour)
{
    QImage img(300, 150, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(6, 6, 288, 138), 18, 18);
    p.setPen(QPen(colour, 6));
    p.drawPath(frame);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(line.isEmpty() ? 72 : 60);
    p.setFont(big);
    p.setPen(colour);
    const QRect top = line.isEmpty() ? QRect(0, 0, 300, 150) : QRect(0, 10, 300, 90);
    p.drawText(top, Qt::AlignCenter, letters);
    if (!line.isEmpty()) {
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(24);
        p.setFont(small);
        p.drawText(QRect(0, 96, 300, 40), Qt::AlignCenter, line);
    }
    return img;
}

bool Save(const QImage& image, const QString& folder, const QString& name, const char* format)
{
    QDir().mkpath(folder + QStringLiteral("/logo"));
    return image.convertToFormat(QImage::Format_RGB888)
        .save(QDir(folder).filePath(QStringLiteral("logo/") + name), format);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("../../data");
    bool ok = Save(Badge(QStringLiteral("LTA"), QString(), QColor(0x1B, 0x3F, 0x8B)), folder, QStringLiteral("lta.bmp"),
                   "BMP");
    ok = Save(Badge(QStringLiteral("ABTO"), QString(), QColor(0x2E, 0x7D, 0x32)), folder, QStringLiteral("abto.bmp"),
              "BMP") &&
         ok;
    ok = Save(Badge(QStringLiteral("QVF"), QStringLiteral("Pro Circuit"), QColor(0xC6, 0x28, 0x28)), folder,
              QStringLiteral("qvf_procircuit.png"), "PNG") &&
         ok;
    ok = Save(Badge(QStringLiteral("VDJT"), QString(), QColor(0xEF, 0x6C, 0x00)), folder, QStringLiteral("vdjt.png"),
              "PNG") &&
         ok;
    ok = Save(Badge(QStringLiteral("QVF"), QStringLiteral("Masters Tour"), QColor(0x6A, 0x1B, 0x9A)), folder,
              QStringLiteral("QVFSenior_masters.jpg"), "JPG") &&
         ok;
    return ok ? 0 : 1;
}
