#pragma once
// One running copy of the program per name: a lock file in the user's runtime folder. A lock left behind by
// a process that no longer runs does not count, however old it is or young the running one is.
#include <QString>
#include <memory>

class QLockFile;

// The user's runtime folder (XDG_RUNTIME_DIR), else the user's cache folder, else the temporary folder.
QString InstanceLockFolder();

class TSingleInstance {
  public:
    // name: the application title at start, so that editions with other titles run side by side.
    explicit TSingleInstance(const QString& name, const QString& folder = InstanceLockFolder());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // Takes the lock; false when another running process holds it.
    bool Acquire();
    void Release();
    bool Held() const { return FHeld; }
    QString LockFileName() const;

  private:
    std::unique_ptr<QLockFile> FLock;
    bool FHeld = false;
};
