/*
 * Works out the program's titles and folders anew at each call. The data folder is built from the
 * base, the maker's name and the application title, so a change of title or edition moves it too.
 * Title and program folder can be overridden through two local statics, where an empty text means
 * no override.
 */
#include "platform/system/Folders.h"

#include "platform/system/Edition.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString& ApplicationTitleOverride()
{
    static QString title;
    return title;
}
} // namespace

QString MakerFolderName()
{
    return QStringLiteral("Orvane Lumetry");
}

QString EditionTitle(int edition)
{
    switch (edition) {
    case 1:
        return QStringLiteral("QVF Brackora");
    case 2:
        return QStringLiteral("QVF Junior Brackora");
    case 5:
        return QStringLiteral("Tennis Vendra Brackora");
    case 6:
        return QStringLiteral("QVF Masters Brackora");
    case 7:
        return QStringLiteral("QVF Wheelchair Tennis Brackora");
    case 8:
        return QStringLiteral("QVF Beach Tennis Brackora");
    default:
        return QStringLiteral("Tennis Brackora");
    }
}

QString ApplicationTitle()
{
    const QString& title = ApplicationTitleOverride();
    return title.isEmpty() ? EditionTitle(Edition()) : title;
}

void SetApplicationTitle(const QString& title)
{
    ApplicationTitleOverride() = title;
}

QString CommonAppDataBase()
{
    const QByteArray env = qgetenv("ZJ_DATA_DIR");
    // A variable set to an empty text counts as unset.
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString CommonAppDataFolder()
{
    return QDir::cleanPath(CommonAppDataBase() + QLatin1Char('/') + MakerFolderName() + QLatin1Char('/') +
                           ApplicationTitle());
}

QString ProgramFolder()
{
    if (!ProgramFolderOverride().isEmpty())
        return ProgramFolderOverride();
    // applicationDirPath needs an application object; before one exists, the current folder stands
    // in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    ProgramFolderOverride() = folder;
}
