/*
 * Builds the borderless start-up window. The constructor puts one label in a layout without
 * margins, and FormCreate then fills it: it works out the picture's member from title and sport,
 * loads it, writes the texts into the image and hands a finished pixmap to the label. The version
 * is painted by a static method that needs only an image, so the warm-up run draws exactly what
 * the real one does.
 */
#include "app/window/Splash.h"

#include "app/extras/About.h"
#include "app/window/Main.h"
#include "model/core/SportTerminology.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The picture covers the whole window: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    FImage1 = new QLabel(this);
    FImage1->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FImage1);
    FormCreate();
}

void TfrmSplash::FormCreate()
{
    // No tournament exists yet: the sport is the one the window will start with.
    const int sport = TfrmMain::StartSport();
    const QString title = ProductTitleOf(sport);
    FPictureMember = AboutPictureMember(title, sport);
    LoadGraphicFromArchive(FPicture, FPictureMember);
    // Without a picture the label stays empty, and the window is neither sized nor centred.
    if (FPicture.isNull())
        return;
    // QPainter cannot draw on an indexed image, so the format changes before any text is written.
    FPicture = FPicture.convertToFormat(QImage::Format_RGB32);
    if (!PictureCarriesNames(FPictureMember))
        WriteProgramAndSport(FPicture, title, sport);
    DrawVersionText(FPicture);
    FImage1->setPixmap(QPixmap::fromImage(FPicture));
    // The size comes first because centring uses rect(): a 400 x 300 window is moved by its centre
    // point (199, 149).
    setFixedSize(FPicture.size());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::DrawVersionText(QImage& picture)
{
    QPainter painter(&picture);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(VersionTextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QStringLiteral("Version ") + ProgramVersionText());
}

void TfrmSplash::PrepareVersionText()
{
    // Just large enough to contain the text rectangle: 242 x 280, as its right is 241 and its
    // bottom 279.
    QImage scratch(VersionTextRect.right() + 1, VersionTextRect.bottom() + 1, QImage::Format_RGB32);
    DrawVersionText(scratch);
}
