#pragma once
// A shared library that the program opens when it first needs it, not when it starts: loading and binding a
// library with all it pulls in is start-up time spent on work the first window never does. The library stays
// open to the end of the process; without it every entry is null, and its callers fail as they would without
// memory.
#include <dlfcn.h>

class TLateLibrary {
  public:
    explicit TLateLibrary(const char* name) : FName(name), FHandle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    TLateLibrary(const TLateLibrary&) = delete;
    TLateLibrary& operator=(const TLateLibrary&) = delete;

    // The file name it was opened by, for messages that say which library is missing.
    const char* Name() const { return FName; }
    // False when the library could not be opened: not installed, or not one the loader can take.
    bool Loaded() const { return FHandle != nullptr; }

    // The library's function of that name, as the type its header declares; null without the library or the
    // function.
    template <class F> F Entry(const char* name) const
    {
        return FHandle ? reinterpret_cast<F>(dlsym(FHandle, name)) : nullptr;
    }

  private:
    const char* FName;
    void* FHandle;
};

// The library of that name, opened when it is first asked for and shared by every later call: one handle a
// name for the life of the process.
template <const char* Name> const TLateLibrary& LateLibrary()
{
    static const TLateLibrary library(Name);
    return library;
}

// The body of an entry point that stands in for the library's function of the same name: that function,
// looked up once, called with the arguments; `fallback` without it. The name is written once, so the function
// looked up is always the one defined.
#define ZJ_LATE_CALL(library, function, fallback, ...)                                                          \
    static const auto real = LateLibrary<library>().Entry<decltype(&function)>(#function);                     \
    return real ? real(__VA_ARGS__) : fallback
