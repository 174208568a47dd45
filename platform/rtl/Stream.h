#pragma once
// Byte streams as the archive, compressors and readers use them: read/write/seek over memory or a file.
#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to count bytes; returns how many were read (fewer at the end).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes count bytes; returns how many were written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(int64_t size) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    virtual int64_t Size();

    // Raise EReadError "Stream read error" / EWriteError "Stream write error" on a short transfer.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    void WriteBytes(const QByteArray& bytes) { WriteBuffer(bytes.constData(), bytes.size()); }
    QByteArray ReadBytes(int64_t count);  // raises on a short read
    // Copies count bytes from source's position; count 0 copies the whole source from its start.
    int64_t CopyFrom(TStream& source, int64_t count);

    template <class T>
    T ReadValue()
    {
        // Integers of the system's binary formats are little-endian, as is this machine.
        T v{};
        ReadBuffer(&v, sizeof(T));
        return v;
    }
    template <class T>
    void WriteValue(const T& v)
    {
        WriteBuffer(&v, sizeof(T));
    }
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(const QByteArray& data) : FData(data) {}
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;
    int64_t Size() override { return FData.size(); }
    void Clear();
    const QByteArray& Data() const { return FData; }
    QByteArray& Data() { return FData; }
    void LoadFromFile(const QString& fileName);  // raises EFOpenError
    void SaveToFile(const QString& fileName);    // raises EFCreateError or EWriteError
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& dest) { dest.WriteBytes(FData); }

private:
    QByteArray FData;
    int64_t FPosition = 0;
};

enum TFileMode : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareDenyNone = 0x0040,  // others may read and write too; combined with a read or write mode
    fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
    // Raises EFOpenError (or EFCreateError with fmCreate) when the file cannot be opened.
    TFileStream(const QString& fileName, unsigned mode);
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;
    int64_t Size() override { return FFile.size(); }
    const QString& FileName() const { return FFileName; }
    // Flushes the operating system's buffers to the disk; false when that failed.
    bool FlushToDisk();
    // Copies count bytes from the source's position to this stream's position inside the operating system,
    // without passing them through the program, and moves both positions past them. False, having copied
    // nothing, where the system cannot (another platform, or files it cannot copy between); EWriteError
    // when it failed part way.
    bool CopyInSystem(TFileStream& source, int64_t count);

private:
    QString FFileName;
    QFile FFile;
};
