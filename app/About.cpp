/*
 * Builds the product box as a fixed picture with two text labels laid over it at pixel positions.
 * The constructor does all the work: picture first, then the version line read from a program
 * file's version block, then the notice, and last the placement on screen. The picture sets the
 * dialog's size, and the label positions are constants that fit its layout, so a picture of
 * another size needs new constants.
 */
#include "app/About.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"
#include "platform/system/Folders.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {
// The labels sit on the light strip at the bottom of the picture, which the drawing keeps free for them.
constexpr int kLabelLeft = 9;
// Each label is 18 pixels high, so the version line covers 256 to 274 and the notice starts two
// pixels below it.
constexpr int kVersionTop = 256;
constexpr int kNoticeTop = 276;
// Left of the maker's name that the picture carries at its bottom right.
constexpr int kLabelWidth = 285;
constexpr int kFirstYear = 1998;
} // namespace

QString BuildTimeText(const TVSFixedFileInfo& info)
{
    return BuildDateText(info);
}

TfrmAbout::TfrmAbout(QWidget* parent, const QString& programFile) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("About %1").arg(ApplicationTitle()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    QImage picture;
    LoadGraphicFromArchive(picture, QStringLiteral("qvf\\splash_qvf_masters.bmp"));
    // Without a picture the dialog keeps its default size, and the labels still get their
    // positions.
    if (!picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->setGeometry(0, 0, picture.width(), picture.height());
        setFixedSize(picture.size());
    }

    // Created after Image1, so it is stacked above the picture; siblings made earlier lie
    // underneath.
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    TVSFixedFileInfo info;
    const QString file = programFile.isEmpty() ? ProgramVersionFileName() : programFile;
    // When no version block can be read, the label stays empty.
    if (ReadFixedFileInfo(file, info))
        lblVersion->setText(QStringLiteral("Version %1").arg(FileVersionText(info)) +
                            QStringLiteral(" (%1)").arg(BuildTimeText(info)));
    lblVersion->setGeometry(kLabelLeft, kVersionTop, kLabelWidth, 18);

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    // The closing year is the program's major version number, so it moves with the version and not
    // with the clock.
    lblCopyright->setText(QStringLiteral("\u00A9 %1-%2 Orvane Lumetry").arg(kFirstYear).arg(ProgramVersionMajor));
    lblCopyright->setGeometry(kLabelLeft, kNoticeTop, kLabelWidth, 18);
    for (QLabel* label : {lblVersion, lblCopyright}) {
        QPalette ink = label->palette();
        // Black is set explicitly because a dark desktop palette would give light text on the
        // light strip.
        ink.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(ink);
        QFont small = label->font();
        small.setPointSize(8);
        label->setFont(small);
    }
    CenterOnMainForm(this);
}
