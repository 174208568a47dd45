#include "app/extras/About.h"

#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"
#include "platform/system/Folders.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextStream>
#include <cstring>

namespace {
// The labels sit on the light strip at the bottom of the picture, which the drawing keeps free for them.
constexpr int kLabelLeft = 9;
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
    setWindowTitle(QStringLiteral("About %1").arg(ApplicationTitle()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    QImage picture;
    LoadGraphicFromArchive(picture, QStringLiteral("qvf\\splash_qvf_masters.bmp"));
    if (!picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->setGeometry(0, 0, picture.width(), picture.height());
        setFixedSize(picture.size());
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
