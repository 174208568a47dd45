#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

QString CommonAppDataFolder()
{
    const QByteArray env = qgetenv("ZJ_DATA_DIR");
    QString base;
    if (!env.isEmpty()) {
        base = QString::fromLocal8Bit(env);
    } else {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        base = QDir(base).filePath(QStringLiteral("Orvane Lumetry/ZJ"));
    }
    return QDir::cleanPath(base);
}

QString ProgramFolder()
{
    if (!ProgramFolderOverride().isEmpty())
        return ProgramFolderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { ProgramFolderOverride() = folder; }
