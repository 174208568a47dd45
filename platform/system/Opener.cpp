/*
 * One opener serves the whole process, made at first use and replaced through the same slot that
 * Opener() reads.
 */
#include "platform/system/Opener.h"

#include <QDesktopServices>
#include <QProcess>

namespace {
class DesktopOpener : public IOpener {
  public:
    bool OpenUrl(const QUrl& url) override { return url.isValid() && QDesktopServices::openUrl(url); }

    qint64 StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        qint64 pid = 0;
        if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
            return 0;
        return pid;
    }
};

std::shared_ptr<IOpener>& Current()
{
    static std::shared_ptr<IOpener> opener = std::make_shared<DesktopOpener>();
    return opener;
}
} // namespace

IOpener& Opener()
{
    return *Current();
}

// A reference taken earlier from Opener() still points to the previous object, so keep the
// returned pointer for as long as such a reference is in use.
std::shared_ptr<IOpener> SetOpener(std::shared_ptr<IOpener> opener)
{
    std::shared_ptr<IOpener> previous = Current();
    Current() = opener ? std::move(opener) : std::make_shared<DesktopOpener>();
    return previous;
}
