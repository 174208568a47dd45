// Draws the pictures of the overview start page into data/: the header band of each edition, the left
// column's background and bottom edge, the recent-file picture, the web site logo and the payment
// provider badges; and the header band of the "Tournament Online" dialog. Not part of the build: run it
// again after changing a picture.
//   g++ -std=c++20 -fPIC make-overview-pictures.cpp -o make-overview-pictures $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make-overview-pictures ../../data
// The page's body leaves 101 pixels free at the top for the header band; the left column is 244 pixels
// wide (200 plus its padding) and its background starts one pixel in.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor Red(0xCF, 0x20, 0x14);
const QColor Navy(18, 56, 104);
const QColor Column(0xF4, 0xF4, 0xF4);
const QColor ColumnEdge(0xE5, 0xE5, 0xE5);

bool Save(const QImage& image, const QString& folder, const QString& name)
{
    const QString file = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return image.convertToFormat(QImage::Format_RGB888).save(file, "BMP");
}

// A band 760 by 100 that fades into the white page on its right, so that its end does not show. The ball
// belongs to the tennis editions' bands only: the general edition's band heads the page in every sport.
QImage Header(const QString& title, const QString& subtitle, const QColor& colour, bool ball)
{
    QImage img(760, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fade(0, 0, 760, 0);
    fade.setColorAt(0.0, colour);
    fade.setColorAt(0.6, colour);
    fade.setColorAt(1.0, Qt::white);
    p.fillRect(0, 0, 760, 86, fade);
    QLinearGradient line(0, 0, 760, 0);
    line.setColorAt(0.0, Red);
    line.setColorAt(0.6, Red);
    line.setColorAt(1.0, Qt::white);
    p.fillRect(0, 86, 760, 4, line);
    if (ball) {
        // A ball in flight over the band.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 230, 60));
        p.drawEllipse(QPointF(392, 30), 10, 10);
        p.setPen(QPen(QColor(255, 255, 255), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(379, 17, 26, 26), 30 * 16, 120 * 16);
    }
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    p.drawText(QRect(24, 12, 360, 36), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(QFont("DejaVu Sans", 10));
    p.setPen(QColor(220, 230, 240));
    p.drawText(QRect(26, 48, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return img;
}

QImage ColumnStrip()
{
    QImage img(250, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 243, 8, Column);
    p.fillRect(243, 0, 1, 8, ColumnEdge);
    return img;
}

QImage ColumnBottom()
{
    QImage img(250, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath edge;
    edge.moveTo(0, 0);
    edge.lineTo(243, 0);
    edge.lineTo(243, 6);
    edge.quadTo(243, 14, 235, 14);
    edge.lineTo(0, 14);
    edge.closeSubpath();
    p.fillPath(edge, Column);
    p.setPen(ColumnEdge);
    p.drawPath(edge);
    return img;
}

// A sheet with a folded corner and the court lines of a draw on it.
QImage FilePicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(6.5, 1.5);
    sheet.lineTo(20.5, 1.5);
    sheet.lineTo(26.5, 7.5);
    sheet.lineTo(26.5, 30.5);
    sheet.lineTo(6.5, 30.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(sheet);
    p.setBrush(QColor(225, 225, 225));
    p.drawPolygon(QPolygonF({QPointF(20.5, 1.5), QPointF(20.5, 7.5), QPointF(26.5, 7.5)}));
    p.fillRect(QRectF(6.5, 24, 20, 6.5), Red);
    p.setPen(QPen(Navy, 1.5));
    for (int y : {9, 15, 21})
        p.drawLine(QPointF(10, y), QPointF(16, y));
    p.drawLine(QPointF(16, 9), QPointF(16, 15));
    p.drawLine(QPointF(16, 12), QPointF(22, 12));
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 5, QFont::Bold));
    p.drawText(QRectF(6.5, 24, 20, 6.5), Qt::AlignCenter, "ZJ");
    return img;
}

QImage Badge(int width, int height, const QString& text, const QColor& fill, const QColor& ink, int points)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), height / 5.0, height / 5.0);
    p.setPen(ink);
    p.setFont(QFont("DejaVu Sans", points, QFont::Bold));
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    return img;
}

QImage WebsiteLogo()
{
    QImage img(200, 44, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    p.drawEllipse(QRectF(4, 6, 32, 32));
    p.setBrush(Red);
    p.drawEllipse(QRectF(14, 16, 12, 12));
    p.setPen(Navy);
    p.setFont(QFont("DejaVu Sans", 12, QFont::Bold));
    p.drawText(QRect(44, 4, 156, 20), Qt::AlignLeft | Qt::AlignVCenter, "Orvane Lumetry");
    p.setPen(QColor(110, 110, 110));
    p.setFont(QFont("DejaVu Sans", 8));
    p.drawText(QRect(44, 23, 156, 16), Qt::AlignLeft | Qt::AlignVCenter, "tournament software");
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString data = QString::fromLocal8Bit(argv[1]);
    struct {
        const char* Name;
        const char* Title;
        QColor Colour;
        bool Ball;
    } const headers[] = {
        {"images/header_bg.bmp", "Brackora", QColor(40, 70, 110), false},
        {"qvf/header_qvf.bmp", "QVF Brackora", Navy, true},
        {"qvf/header_qvf_junior.bmp", "QVF Juniors Brackora", QColor(20, 96, 120), true},
        {"vendra/header_tennisvendra.bmp", "Tennis Vendra Brackora", QColor(30, 100, 60), true},
        {"qvf/header_qvf_masters.bmp", "QVF Masters Brackora", Navy, true},
        {"qvf/header_qvf_wheelchair.bmp", "QVF Wheelchair Brackora", QColor(70, 50, 120), true},
        {"qvf/header_qvf_beach.bmp", "QVF Beach Brackora", QColor(190, 120, 40), true},
    };
    bool ok = true;
    for (const auto& h : headers)
        ok &= Save(Header(h.Title, "Draws, schedules and results", h.Colour, h.Ball), data, h.Name);
    ok &= Save(Header("Tournament Online", "Publish your tournament on the web", QColor(40, 70, 110), false), data,
               "images/header_publish.bmp");
    ok &= Save(ColumnStrip(), data, "images/leftcolumn_bg.bmp");
    ok &= Save(ColumnBottom(), data, "images/leftcolumn_bottom_bg.bmp");
    ok &= Save(FilePicture(), data, "images/zjfile_32.bmp");
    ok &= Save(WebsiteLogo(), data, "images/website_logo.bmp");
    ok &= Save(Badge(60, 24, "iDEAL", QColor(204, 0, 102), Qt::white, 9), data, "logo/ideal-klein.bmp");
    ok &= Save(Badge(120, 48, "iDEAL", QColor(204, 0, 102), Qt::white, 16), data, "logo/ideal.bmp");
    ok &= Save(Badge(120, 48, "stripe", QColor(99, 91, 255), Qt::white, 16), data, "logo/Stripe.bmp");
    return ok ? 0 : 1;
}
