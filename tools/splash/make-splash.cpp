// Draws the start-up picture of the seniors edition into data/qvf/splash_qvf_masters.bmp (400 by 300, 256
// colours). The program writes the version into the light strip at the bottom, from (9, 260) to (242, 280),
// in black, so that strip stays free. Not part of the build: run it again after changing the picture.
//   g++ -std=c++20 -fPIC make-splash.cpp -o make-splash $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make-splash ../../data/qvf/splash_qvf_masters.bmp
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, 400, 250, QColor(18, 56, 104));
    p.fillRect(0, 250, 400, 50, QColor(240, 240, 236));
    p.fillRect(0, 248, 400, 3, QColor(214, 160, 40));
    // A court seen from above, tilted into the corner.
    p.save();
    p.translate(335, 128);
    p.scale(0.78, 0.78);
    p.rotate(-18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 90));
    p.drawRect(-70, -110, 140, 220);
    p.setPen(QPen(QColor(245, 245, 245), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(-60, -100, 120, 200);
    p.drawLine(-45, -100, -45, 100);
    p.drawLine(45, -100, 45, 100);
    p.drawLine(-45, -55, 45, -55);
    p.drawLine(-45, 55, 45, 55);
    p.drawLine(0, -55, 0, 55);
    p.setPen(QPen(QColor(30, 30, 30), 3));
    p.drawLine(-66, 0, 66, 0);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 230, 60));
    p.drawEllipse(QPointF(282, 70), 9, 9);
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(270, 58, 24, 24), 30 * 16, 120 * 16);
    p.setPen(QColor(255, 255, 255));
    QFont title("DejaVu Sans", 22, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(18, 40, 260, 40), Qt::AlignLeft | Qt::AlignVCenter, "QVF Masters");
    p.drawText(QRect(18, 76, 260, 40), Qt::AlignLeft | Qt::AlignVCenter, "Brackora");
    QFont sub("DejaVu Sans", 10);
    p.setFont(sub);
    p.setPen(QColor(200, 222, 235));
    p.drawText(QRect(20, 130, 240, 60), Qt::AlignLeft | Qt::TextWordWrap,
               "Draws, schedules and results\nfor tennis tournaments");
    p.setPen(QColor(90, 90, 90));
    QFont small("DejaVu Sans", 8);
    p.setFont(small);
    p.drawText(QRect(250, 262, 140, 20), Qt::AlignRight | Qt::AlignVCenter, "Orvane Lumetry");
    p.end();
    QImage indexed = img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::PreferDither);
    return indexed.save(argv[1], "BMP") ? 0 : 1;
}
