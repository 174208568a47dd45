#pragma once
// Points the program's data location (ZJ_DATA_DIR) elsewhere for the lifetime of the object.
#include <QFile>
#include <QTemporaryDir>

class ScopedDataDir {
  public:
    explicit ScopedDataDir(const QString& path) : FSaved(qgetenv("ZJ_DATA_DIR"))
    {
        qputenv("ZJ_DATA_DIR", QFile::encodeName(path));
    }
    ~ScopedDataDir() { qputenv("ZJ_DATA_DIR", FSaved); }
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

  private:
    QByteArray FSaved;
};

// A data location where no folder can be made: a plain file stands in its place.
class ScopedBlockedDataDir {
  public:
    ScopedBlockedDataDir() : FBlocker(Blocker(FDir)), FData(FBlocker) {}

  private:
    static QString Blocker(const QTemporaryDir& dir)
    {
        QFile file(dir.filePath(QStringLiteral("plain-file")));
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }
    QTemporaryDir FDir;
    QString FBlocker;
    ScopedDataDir FData;
};
