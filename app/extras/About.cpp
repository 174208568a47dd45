#include "app/extras/About.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "model/core/Tournament.h"
#include "platform/system/Folders.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// The labels sit on the light strip at the bottom of the picture, which the drawing keeps free for them.
constexpr int kLabelLeft = 9;
constexpr int kVersionTop = 256;
constexpr int kNoticeTop = 276;
// Left of the maker's name that the picture carries at its bottom right.
constexpr int kLabelWidth = 285;
constexpr int kFirstYear = 1998;
// The seniors edition's picture carries its name and its sport, tennis, in its drawing.
const char* const kEditionPicture = "qvf\\splash_qvf_masters.bmp";
const char* const kEditionPictureTitle = "QVF Masters Brackora";
// Where the name and the sport's line stand on a sport's picture: left of its playing area, as the
// edition's picture has them.
const QRect kProductBox(18, 40, 250, 76);
const QRect kSportBox(20, 130, 240, 40);
constexpr int kProductPointSize = 22;
constexpr int kSmallestProductPointSize = 12;

int RunningSport()
{
    return ::Tournament ? int(::Tournament->FSport) : int(spTennis);
}

// The sport's name ("Table Tennis"); tennis for a sport without words of its own, which runs as tennis.
QString RunningSportName(int sport)
{
    return HasSportTerms(sport) ? SportName(sport) : SportName(spTennis);
}

// "QVF Wheelchair Tennis" / "Brackora": the last word on a line of its own, the rest above it, and the
// font made smaller until the longer line fits the box.
std::pair<QFont, QString> ProductNameLayout(const QString& title)
{
    QString first = title;
    QString second;
    if (const int space = title.lastIndexOf(u' '); space > 0) {
        first = title.left(space);
        second = title.mid(space + 1);
    }
    QFont font(QStringLiteral("DejaVu Sans"), kProductPointSize, QFont::Bold);
    for (int size = kProductPointSize; size >= kSmallestProductPointSize; --size) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        if (std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)) <= kProductBox.width())
            break;
    }
    return {font, second.isEmpty() ? first : first + u'\n' + second};
}

QString SportLine(int sport)
{
    return QStringLiteral("Draws, schedules and results\nfor %1 tournaments").arg(RunningSportName(sport).toLower());
}

QFont SportLineFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

const QColor kProductInk(255, 255, 255);
const QColor kSportInk(200, 222, 235);
} // namespace

QString AboutPictureMember(const QString& title, int sport)
{
    if (sport == spTennis && title == QLatin1String(kEditionPictureTitle))
        return QLatin1String(kEditionPicture);
    return QStringLiteral("splash\\%1.png").arg(RunningSportName(sport).toLower().remove(u' '));
}

bool PictureCarriesNames(const QString& member)
{
    return member == QLatin1String(kEditionPicture);
}

void WriteProgramAndSport(QImage& picture, const QString& title, int sport)
{
    QPainter painter(&picture);
    const auto [font, name] = ProductNameLayout(title);
    painter.setFont(font);
    painter.setPen(kProductInk);
    painter.drawText(kProductBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.setFont(SportLineFont());
    painter.setPen(kSportInk);
    painter.drawText(kSportBox, Qt::AlignLeft | Qt::AlignTop, SportLine(sport));
}

QString BuildTimeText(const TVSFixedFileInfo& info)
{
    return BuildDateText(info);
}

namespace {
QString VersionLine(const TVSFixedFileInfo& info)
{
    return QStringLiteral("Version %1 (%2)").arg(FileVersionText(info), BuildTimeText(info));
}
} // namespace

QString ProgramVersionLine(const QString& programFile)
{
    TVSFixedFileInfo info;
    return ReadFixedFileInfo(programFile, info) ? VersionLine(info) : QString();
}

int ReportProgramVersion(const QString& programFile, QTextStream& out, QTextStream& err)
{
    TVSFixedFileInfo info;
    if (!ReadFixedFileInfo(programFile, info)) {
        err << QStringLiteral("No version block was found in %1.").arg(programFile) << Qt::endl;
        return 1;
    }
    const TVSFixedFileInfo& built = ProgramFixedFileInfo();
    if (std::memcmp(&info, &built, sizeof info) != 0) {
        err << QStringLiteral("The version block read from %1 (%2) is not the one the program was built with (%3).")
                   .arg(programFile, VersionLine(info), VersionLine(built))
            << Qt::endl;
        return 1;
    }
    out << VersionLine(info) << Qt::endl;
    return 0;
}

TfrmAbout::TfrmAbout(QWidget* parent, const QString& programFile) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QString title = ApplicationTitle();
    setWindowTitle(QStringLiteral("About %1").arg(title));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const int sport = RunningSport();
    PictureMember = AboutPictureMember(title, sport);
    QImage picture;
    LoadGraphicFromArchive(picture, PictureMember);
    if (!picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->setGeometry(0, 0, picture.width(), picture.height());
        setFixedSize(picture.size());
    }

    // A sport's picture shows no words: the name and the sport are written over it.
    const bool named = !PictureCarriesNames(PictureMember);
    lblProduct = new QLabel(this);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    lblProduct->setGeometry(kProductBox);
    lblProduct->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto [productFont, productName] = ProductNameLayout(title);
    lblProduct->setFont(productFont);
    lblProduct->setText(productName);
    lblSport = new QLabel(this);
    lblSport->setObjectName(QStringLiteral("lblSport"));
    lblSport->setGeometry(kSportBox);
    lblSport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSport->setFont(SportLineFont());
    lblSport->setText(SportLine(sport));
    for (const auto& [label, ink] :
         {std::pair{lblProduct, kProductInk}, std::pair{lblSport, kSportInk}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ink);
        label->setPalette(palette);
        label->setVisible(named);
    }

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setText(ProgramVersionLine(programFile.isEmpty() ? ProgramVersionFileName() : programFile));
    lblVersion->setGeometry(kLabelLeft, kVersionTop, kLabelWidth, 18);

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setText(QStringLiteral("\u00A9 %1-%2 Orvane Lumetry").arg(kFirstYear).arg(ProgramVersionMajor));
    lblCopyright->setGeometry(kLabelLeft, kNoticeTop, kLabelWidth, 18);
    for (QLabel* label : {lblVersion, lblCopyright}) {
        QPalette ink = label->palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(ink);
        QFont small = label->font();
        small.setPointSize(8);
        label->setFont(small);
    }
    CenterOnMainForm(this);
}
