#pragma once
// The dialogs of one part of the program opened from another. A part lower in the build cannot name a window
// that lands above it, so the window's dialog is reached by its name: the part that owns the dialog (or the
// main window, which links every part) registers a launcher once, and callers look it up with the signature
// they expect. A caller that finds none treats its command as not available yet; tests install recording
// launchers in scope with TScopedLauncher.
#include <QString>
#include <any>
#include <functional>
#include <map>

class TLaunchers {
  public:
    // False (and nothing changed) when the name has a launcher already: the first to land attaches it.
    template <class Signature> bool Register(const QString& name, std::function<Signature> launcher)
    {
        if (!launcher || FLaunchers.count(name))
            return false;
        FLaunchers.emplace(name, std::move(launcher));
        return true;
    }
    // The launcher of the name with this signature; none for an unknown name or another signature.
    template <class Signature> const std::function<Signature>* Find(const QString& name) const
    {
        auto found = FLaunchers.find(name);
        return found == FLaunchers.end() ? nullptr : std::any_cast<std::function<Signature>>(&found->second);
    }
    bool Has(const QString& name) const { return FLaunchers.count(name) != 0; }
    void Unregister(const QString& name) { FLaunchers.erase(name); }

    // Replaces whatever the name holds and hands back what it held (for scoped test launchers).
    std::any Exchange(const QString& name, std::any launcher);

  private:
    std::map<QString, std::any> FLaunchers;
};

// The program's one registry.
TLaunchers& Launchers();

// Runs the launcher of the name when one with this signature is registered; false when none ran.
template <class Signature, class... Args> bool Launch(const QString& name, Args&&... args)
{
    if (auto launcher = Launchers().Find<Signature>(name)) {
        (*launcher)(std::forward<Args>(args)...);
        return true;
    }
    return false;
}

// Installs a launcher for the life of the object and puts back what was there before.
template <class Signature> class TScopedLauncher {
  public:
    TScopedLauncher(const QString& name, std::function<Signature> launcher)
        : FName(name), FPrevious(Launchers().Exchange(name, std::any(std::move(launcher))))
    {
    }
    ~TScopedLauncher() { Launchers().Exchange(FName, std::move(FPrevious)); }
    TScopedLauncher(const TScopedLauncher&) = delete;
    TScopedLauncher& operator=(const TScopedLauncher&) = delete;

  private:
    QString FName;
    std::any FPrevious;
};
