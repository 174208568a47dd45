#pragma once
// An opener for tests: records what would have been opened or started and starts nothing.
#include "platform/system/Opener.h"

#include <QList>

class RecordingOpener : public IOpener {
  public:
    struct Start {
        QString Program;
        QStringList Arguments;
        QString WorkingFolder;
    };
    bool OpenUrl(const QUrl& url) override
    {
        Urls << url;
        return OpenResult;
    }
    qint64 StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        Starts.append({program, arguments, workingFolder});
        return StartResult;
    }
    QList<QUrl> Urls;
    QList<Start> Starts;
    bool OpenResult = true;
    qint64 StartResult = 4242;
};

// Installs a RecordingOpener for the lifetime of the object.
class ScopedOpener {
  public:
    ScopedOpener() : FOpener(std::make_shared<RecordingOpener>()), FSaved(SetOpener(FOpener)) {}
    ~ScopedOpener() { SetOpener(FSaved); }
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;
    RecordingOpener* operator->() { return FOpener.get(); }
    RecordingOpener& operator*() { return *FOpener; }

  private:
    std::shared_ptr<RecordingOpener> FOpener;
    std::shared_ptr<IOpener> FSaved;
};
