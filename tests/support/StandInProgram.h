#pragma once
// A small shell program written into a folder, standing in for an outside program the code runs.
#include <QDir>
#include <QFile>
#include <QString>

inline QString WriteStandInProgram(const QString& folder, const QString& name, const QByteArray& script)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\n" + script + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Puts a folder first on the search path for the lifetime of the object.
class ScopedSearchPath {
  public:
    explicit ScopedSearchPath(const QString& folder) : FSaved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder) + ":" + FSaved);
    }
    ~ScopedSearchPath() { qputenv("PATH", FSaved); }
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;

  private:
    QByteArray FSaved;
};
