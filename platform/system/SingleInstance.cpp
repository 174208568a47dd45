#include "platform/system/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

QString InstanceLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    // Without a runtime folder the user's cache folder keeps the lock per user and home folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        return cache;
    return QDir::tempPath();
}

namespace {

// A title may hold characters a file name may not.
QString InstanceLockName(const QString& name)
{
    QString fileName = name;
    for (QChar& c : fileName)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    return fileName + QStringLiteral(".lock");
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, const QString& folder)
    : FLock(std::make_unique<QLockFile>(QDir(folder).filePath(InstanceLockName(name))))
{
    // A lock is left behind only by a process that has ended, which its process id shows; its age says
    // nothing, since the program runs for days.
    FLock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance()
{
    Release();
}

bool TSingleInstance::Acquire()
{
    if (!FHeld)
        FHeld = FLock->tryLock(0);
    return FHeld;
}

void TSingleInstance::Release()
{
    if (FHeld)
        FLock->unlock();
    FHeld = false;
}

QString TSingleInstance::LockFileName() const
{
    return FLock->fileName();
}
