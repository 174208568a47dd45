/*
 * Gives memory and files one stream interface built on Read, Write and Seek. Read and Write report
 * how many bytes they moved, and ReadBuffer and WriteBuffer turn a short count into an exception,
 * so the copying and loading code above them need not check. Both kinds of stream work at a
 * current position that reads and writes advance. TFileStream can also copy between two files
 * inside the kernel and force its data to disk.
 */
#include "platform/rtl/Stream.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

int64_t TStream::Size()
{
    // The size is found by seeking to the end, so the old position is saved and put back; callers
    // can ask in the middle of reading.
    const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A count of zero succeeds without calling Read, so an empty buffer is fine even at the end of
    // the stream.
    if (count < 0 || (count != 0 && Read(buffer, count) != count))
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count))
        throw EWriteError(QStringLiteral("Stream write error"));
}

QByteArray TStream::ReadBytes(int64_t count)
{
    if (count < 0)
        throw EReadError(QStringLiteral("Stream read error"));
    // Never trust a count beyond what the stream still holds.
    const int64_t left = Size() - Position();
    if (count > left)
        throw EReadError(QStringLiteral("Stream read error"));
    // The bytes can stay uninitialized because ReadBuffer either fills them all or throws.
    QByteArray out(qsizetype(count), Qt::Uninitialized);
    ReadBuffer(out.data(), count);
    return out;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // Zero means the whole source from its start, not nothing; any other count copies from the
    // source's current position.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const int64_t total = count;
    char buf[65536];
    while (count > 0) {
        // 150000 bytes go in pieces of 65536, 65536 and 18928. If the source runs short, the
        // pieces already written stay in this stream.
        const int64_t n = std::min<int64_t>(count, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        count -= n;
    }
    return total;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // Seek does not stop at the end of the data, so the position can lie beyond it; without this
    // test the length below would be negative.
    if (count <= 0 || FPosition >= FData.size())
        return 0;
    const int64_t n = std::min<int64_t>(count, FData.size() - FPosition);
    std::memcpy(buffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const int64_t end = FPosition + count;
    // The data only grows here. Writing 3 bytes at position 4 of 10 overwrites them and leaves the
    // size at 10.
    if (end > FData.size())
        FData.resize(qsizetype(end));
    std::memcpy(FData.data() + FPosition, buffer, size_t(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::soBeginning: base = 0; break;
    case TSeekOrigin::soCurrent: base = FPosition; break;
    case TSeekOrigin::soEnd: base = FData.size(); break;
    }
    // Limited at the start only: from the end of 10 bytes, -4 gives 6 and -20 gives 0.
    FPosition = std::max<int64_t>(0, base + offset);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size)
{
    FData.resize(qsizetype(std::max<int64_t>(0, size)));
    if (FPosition > FData.size())
        FPosition = FData.size();
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const QString& fileName)
{
    TFileStream f(fileName, fmOpenRead);
    LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const QString& fileName)
{
    TFileStream f(fileName, fmCreate);
    // Writes the whole content whatever the current position, which stays where it was.
    f.WriteBytes(FData);
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    const int64_t n = source.Size();
    FData.resize(qsizetype(n));
    source.ReadBuffer(FData.data(), n);
    FPosition = 0;
}

TFileStream::TFileStream(const QString& fileName, unsigned mode) : FFileName(fileName), FFile(fileName)
{
    QIODevice::OpenMode m;
    // The create mode is compared as a whole before the others are told apart by their low two
    // bits.
    if (mode == fmCreate)
        m = QIODevice::ReadWrite | QIODevice::Truncate;
    else if ((mode & 3) == fmOpenWrite)
        m = QIODevice::WriteOnly;
    else if ((mode & 3) == fmOpenReadWrite)
        m = QIODevice::ReadWrite;
    else
        m = QIODevice::ReadOnly;
    // QFile creates a missing file when it opens for writing, so existence is checked first; only
    // the create mode may make a new file. Directories are turned away here too.
    if (mode != fmCreate && !QFileInfo(fileName).isFile()) {
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified").arg(fileName));
    }
    if (!FFile.open(m)) {
        if (mode == fmCreate)
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, FFile.errorString()));
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, FFile.errorString()));
    }
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FFile.read(static_cast<char*>(buffer), count);
    // A device error counts as zero bytes, which ReadBuffer then reports as a read error.
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FFile.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::soBeginning: base = 0; break;
    case TSeekOrigin::soCurrent: base = FFile.pos(); break;
    case TSeekOrigin::soEnd: base = FFile.size(); break;
    }
    const int64_t target = std::max<int64_t>(0, base + offset);
    // Asking for the position is a seek by 0 from the current place, and this test keeps it from
    // disturbing the file.
    if (target != FFile.pos())
        FFile.seek(target);
    return FFile.pos();
}

void TFileStream::SetSize(int64_t size)
{
    if (!FFile.resize(size))
        throw EWriteError(QStringLiteral("Stream write error"));
    if (FFile.pos() > size)
        FFile.seek(size);
}

// Returns false only while nothing has been copied and both positions are unchanged, so the caller
// can still copy through a buffer instead. Once bytes have moved, a failure is raised.
bool TFileStream::CopyInSystem(TFileStream& source, int64_t count)
{
#if defined(__linux__)
    if (count <= 0)
        return true;
    // The kernel call works on the file handles and does not see what QFile still holds in its
    // buffers.
    if (!source.FFile.flush() || !FFile.flush())
        return false;
    loff_t from = source.FFile.pos();
    loff_t to = FFile.pos();
    int64_t left = count;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(source.FFile.handle(), &from, FFile.handle(), &to, size_t(left), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        // The source ended before count bytes: the same fault as a buffered read that comes back short.
        if (n == 0)
            throw EReadError(QStringLiteral("Stream read error"));
        if (left == count && n < 0 && errno != EIO && errno != ENOSPC && errno != EFBIG)
            return false;
        throw EWriteError(QStringLiteral("Stream write error"));
    }
    // With explicit offsets the call leaves the handles' own positions alone, so both streams are
    // moved past the copied bytes here.
    source.FFile.seek(from);
    FFile.seek(to);
    return true;
#else
    (void)source;
    (void)count;
    return false;
#endif
}

bool TFileStream::FlushToDisk()
{
    // The order matters: flush hands QFile's buffer to the system, and fsync then makes the system
    // write it to the device.
    if (!FFile.flush())
        return false;
    return ::fsync(FFile.handle()) == 0;
}
