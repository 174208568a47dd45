// Draws the start-up picture of the seniors edition into data/qvf/splash_qvf_masters.bmp (400 by 300, 256
// colours). The program writes the version into the light strip at the bottom, from (9, 260) to (242, 280),
// in black, so that strip stays free. Not part of the build: run it again after changing the picture.
//   g++ -std=c++20 -fPIC make-splash.cpp -o make-splash $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make-splash ../../data/qvf/splash_qvf_masters.bmp
//
// With --sports it draws instead the About box's picture of each sport, data/splash/<sport>.png: the same
// panel with the sport's playing area and without words, for the program writes the product's name and
// its sport on it (a judo program's About must not show a tennis court or say "tennis").
//   QT_QPA_PLATFORM=offscreen ./make-splash --sports ../../data/splash
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

const QColor kPanel(18, 56, 104);
const QColor kLine(245, 245, 245);

void DrawPanel(QPainter& p)
{
    p.fillRect(0, 0, 400, 250, kPanel);
    p.fillRect(0, 250, 400, 50, QColor(240, 240, 236));
    p.fillRect(0, 248, 400, 3, QColor(214, 160, 40));
    p.setPen(QColor(90, 90, 90));
    p.setFont(QFont("DejaVu Sans", 8));
    p.drawText(QRect(250, 262, 140, 20), Qt::AlignRight | Qt::AlignVCenter, "Orvane Lumetry");
}

// The playing area seen from above, tilted into the right part of the panel as the tennis court is.
void Tilted(QPainter& p, const std::function<void()>& draw, QPointF centre = QPointF(335, 128))
{
    p.save();
    p.translate(centre);
    p.scale(0.78, 0.78);
    p.rotate(-18);
    draw();
    p.restore();
}

void Ball(QPainter& p, QPointF at, double radius, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

void Tennis(QPainter& p)
{
    Tilted(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 140, 90));
        p.drawRect(-70, -110, 140, 220);
        p.setPen(QPen(kLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(-60, -100, 120, 200);
        p.drawLine(-45, -100, -45, 100);
        p.drawLine(45, -100, 45, 100);
        p.drawLine(-45, -55, 45, -55);
        p.drawLine(-45, 55, 45, 55);
        p.drawLine(0, -55, 0, 55);
        p.setPen(QPen(QColor(30, 30, 30), 3));
        p.drawLine(-66, 0, 66, 0);
    });
    Ball(p, QPointF(282, 70), 9, QColor(214, 230, 60));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(270, 58, 24, 24), 30 * 16, 120 * 16);
}

void Padel(QPainter& p)
{
    Tilted(p, [&] {
        // The glass and mesh walls around the court.
        p.setPen(QPen(QColor(170, 200, 225), 4));
        p.setBrush(QColor(36, 96, 170));
        p.drawRect(-64, -104, 128, 208);
        p.setPen(QPen(kLine, 2));
        p.drawLine(-60, -70, 60, -70);
        p.drawLine(-60, 70, 60, 70);
        p.drawLine(0, -70, 0, 70);
        p.setPen(QPen(QColor(30, 30, 30), 3));
        p.drawLine(-64, 0, 64, 0);
    });
    Ball(p, QPointF(282, 70), 9, QColor(214, 230, 60));
}

void Pickleball(QPainter& p)
{
    Tilted(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 140, 90));
        p.drawRect(-62, -116, 124, 232);
        p.setBrush(QColor(40, 90, 160));
        p.drawRect(-46, -100, 92, 200);
        p.setPen(QPen(kLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(-46, -100, 92, 200);
        // The kitchen on both sides of the net, the centre lines from it to the baselines.
        p.drawLine(-46, -32, 46, -32);
        p.drawLine(-46, 32, 46, 32);
        p.drawLine(0, -100, 0, -32);
        p.drawLine(0, 32, 0, 100);
        p.setPen(QPen(QColor(30, 30, 30), 3));
        p.drawLine(-52, 0, 52, 0);
    });
    // The ball with its holes.
    Ball(p, QPointF(282, 70), 10, QColor(236, 222, 50));
    for (const QPointF hole : {QPointF(279, 66), QPointF(286, 68), QPointF(281, 74), QPointF(287, 75)})
        Ball(p, hole, 1.6, QColor(150, 140, 30));
}

void Badminton(QPainter& p)
{
    Tilted(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 130, 80));
        p.drawRect(-66, -122, 132, 244);
        p.setPen(QPen(kLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(-56, -112, 112, 224);
        p.drawLine(-48, -112, -48, 112);
        p.drawLine(48, -112, 48, 112);
        p.drawLine(-56, -35, 56, -35);
        p.drawLine(-56, 35, 56, 35);
        p.drawLine(-56, -99, 56, -99);
        p.drawLine(-56, 99, 56, 99);
        p.drawLine(0, -112, 0, -35);
        p.drawLine(0, 35, 0, 112);
        p.setPen(QPen(QColor(30, 30, 30), 3));
        p.drawLine(-62, 0, 62, 0);
    });
    // A shuttlecock: its cork and its skirt.
    p.save();
    p.translate(282, 68);
    p.rotate(-35);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setBrush(QColor(250, 250, 250));
    QPainterPath skirt;
    skirt.moveTo(-5, 0);
    skirt.lineTo(-11, -22);
    skirt.lineTo(11, -22);
    skirt.lineTo(5, 0);
    skirt.closeSubpath();
    p.drawPath(skirt);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 225, 200));
    p.drawEllipse(QPointF(0, 3), 6, 6);
    p.restore();
}

void Squash(QPainter& p)
{
    Tilted(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(222, 190, 140));
        p.drawRect(-64, -98, 128, 196);
        // The front wall at the top, the short line, the half-court line and the service boxes.
        p.setBrush(QColor(240, 236, 228));
        p.drawRect(-64, -108, 128, 10);
        const QPen red(QColor(200, 40, 40), 2);
        p.setPen(red);
        p.setBrush(Qt::NoBrush);
        p.drawLine(-64, 12, 64, 12);
        p.drawLine(0, 12, 0, 98);
        p.drawRect(-64, 12, 32, 32);
        p.drawRect(32, 12, 32, 32);
        p.drawLine(-64, -104, 64, -104);
    });
    Ball(p, QPointF(282, 70), 7, QColor(20, 20, 20));
    Ball(p, QPointF(280, 68), 1.6, QColor(240, 220, 40));
}

void TableTennis(QPainter& p)
{
    Tilted(p, [&] {
        p.setPen(QPen(kLine, 3));
        p.setBrush(QColor(30, 80, 150));
        p.drawRect(-56, -100, 112, 200);
        p.setPen(QPen(kLine, 1.2));
        p.drawLine(0, -100, 0, 100);
        // The net with its posts, standing out of the table's sides.
        p.setPen(QPen(QColor(30, 30, 30), 4));
        p.drawLine(-64, 0, 64, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(-68, -3, 5, 6);
        p.drawRect(63, -3, 5, 6);
    });
    Ball(p, QPointF(282, 70), 7, QColor(250, 140, 30));
}

void Darts(QPainter& p)
{
    const QPointF centre(325, 125);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(centre, 92, 92);
    const QColor dark(25, 25, 25), light(236, 224, 190), red(200, 40, 40), green(30, 140, 70);
    const auto ring = [&](double outer, double inner, bool numbersColours) {
        for (int k = 0; k < 20; ++k) {
            const double start = 90 - 9 - 18 * k;
            QPainterPath segment;
            const QRectF out(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
            const QRectF in(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
            segment.arcMoveTo(out, start);
            segment.arcTo(out, start, 18);
            segment.arcTo(in, start + 18, -18);
            segment.closeSubpath();
            p.setBrush(numbersColours ? (k % 2 ? green : red) : (k % 2 ? light : dark));
            p.drawPath(segment);
        }
    };
    ring(76, 68, true);
    ring(68, 44, false);
    ring(44, 37, true);
    ring(37, 9, false);
    p.setBrush(green);
    p.drawEllipse(centre, 9, 9);
    p.setBrush(red);
    p.drawEllipse(centre, 4, 4);
}

void Judo(QPainter& p)
{
    Tilted(
        p,
        [&] {
            // The safety area around the contest area, the mats' seams and the two start marks.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 100, 175));
            p.drawRect(-84, -84, 168, 168);
            p.setBrush(QColor(232, 192, 72));
            p.drawRect(-56, -56, 112, 112);
            p.setPen(QPen(QColor(0, 0, 0, 40), 1));
            for (int x = -84 + 14; x < 84; x += 14)
                p.drawLine(x, -84, x, 84);
            for (int y = -84 + 28; y < 84; y += 28)
                p.drawLine(-84, y, 84, y);
            p.setPen(QPen(QColor(250, 250, 250), 4));
            p.drawLine(-8, -18, 8, -18);
            p.setPen(QPen(QColor(30, 70, 170), 4));
            p.drawLine(-8, 18, 8, 18);
        },
        QPointF(312, 125));
}

struct TSportPicture {
    const char* Name;
    void (*Draw)(QPainter&);
};

const TSportPicture kSports[] = {
    {"tennis", Tennis}, {"squash", Squash}, {"badminton", Badminton}, {"tabletennis", TableTennis},
    {"darts", Darts},   {"judo", Judo},     {"padel", Padel},         {"pickleball", Pickleball},
};

QImage Picture(const std::function<void(QPainter&)>& draw)
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPanel(p);
    draw(p);
    p.end();
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::PreferDither);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--sports") == 0) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        for (const TSportPicture& sport : kSports)
            if (!Picture(sport.Draw).save(folder.filePath(QString::fromLatin1(sport.Name) + ".png"), "PNG"))
                return 1;
        return 0;
    }
    const QImage masters = Picture([](QPainter& p) {
        Tennis(p);
        p.setPen(QColor(255, 255, 255));
        p.setFont(QFont("DejaVu Sans", 22, QFont::Bold));
        p.drawText(QRect(18, 40, 260, 40), Qt::AlignLeft | Qt::AlignVCenter, "QVF Masters");
        p.drawText(QRect(18, 76, 260, 40), Qt::AlignLeft | Qt::AlignVCenter, "Brackora");
        p.setFont(QFont("DejaVu Sans", 10));
        p.setPen(QColor(200, 222, 235));
        p.drawText(QRect(20, 130, 240, 60), Qt::AlignLeft | Qt::TextWordWrap,
                   "Draws, schedules and results\nfor tennis tournaments");
    });
    return masters.save(argv[1], "BMP") ? 0 : 1;
}
