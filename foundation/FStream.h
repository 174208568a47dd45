#pragma once
// The streams that carry an archive to disk: a file stream with a 16 KiB buffer for reading or writing,
// and a stream of one logical byte sequence stored as a 16-byte volume header plus the data, cut into
// volume files of a maximum size when one is set (a missing volume is asked for through an event).
#include "platform/rtl/Stream.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TStreamState : uint8_t { ssUnknown = 0, ssRead = 1, ssWrite = 2 };

class TBufferedFileStream : public TStream {
public:
    // Raises the platform's open errors when the file cannot be opened with Mode.
    TBufferedFileStream(const QString& FileName, unsigned Mode);
    // Writes what is pending; a failure there is lost, so writers call FlushToDisk first.
    ~TBufferedFileStream() override;

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    // soEnd counts a positive Offset back from the end of the file. Seeking to the current position
    // keeps the buffer. Raises EStreamError "Seek error." when pending bytes cannot be written or the
    // target lies before the first byte.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t Size) override;

    int32_t BufferSize() const { return FBufferSize; }
    TStreamState State() const { return FState; }
    // Writes the pending bytes and has the system put the file on the disk; false when any of it failed.
    bool FlushToDisk();

protected:
    // The only places where data reach or leave the file.
    virtual int64_t ReadFromFile(void* Buffer, int64_t Count, TFileStream& AStream);
    virtual int64_t WriteToFile(const void* Buffer, int64_t Count, TFileStream& AStream);

private:
    bool FillBuffer();
    bool FlushBuffer();
    int64_t LogicalPosition();

    int32_t FBufferSize = 16384;
    TStreamState FState = ssUnknown;
    std::vector<uint8_t> DataBuffer;
    std::unique_ptr<TFileStream> Stream;
    int32_t BufferIndex = 0;
    int32_t ActualBufferSize = 0;
};

// The 16 bytes at the start of the first volume file, little-endian.
class TFragmentedStreamHeader {
public:
    TFragmentedStreamHeader() { New(); }
    void New() { FVersion = 100; }
    static constexpr int32_t Size() { return 16; }
    // Raises EStreamError "Write header error.".
    void SaveToStream(TStream& AStream);
    // Raises EStreamError "Read header error." or "Version error.".
    void LoadFromStream(TStream& AStream);

    uint32_t Version() const { return FVersion; }
    // Negative (-1 written) for a single volume.
    int32_t MaxFragmentSize() const { return FMaxFragmentSize; }
    void SetMaxFragmentSize(int32_t AValue) { FMaxFragmentSize = AValue; }
    int32_t LastFragmentNr() const { return FLastFragmentNr; }
    void SetLastFragmentNr(int32_t AValue) { FLastFragmentNr = AValue; }
    int32_t LastFragmentSize() const { return FLastFragmentSize; }
    void SetLastFragmentSize(int32_t AValue) { FLastFragmentSize = AValue; }
    int32_t NrFragments() const { return FLastFragmentNr + 1; }

private:
    uint32_t FVersion = 100;
    int32_t FMaxFragmentSize = -1;
    int32_t FLastFragmentNr = 0;
    int32_t FLastFragmentSize = 0;
};

enum TDiskChangeAction : uint8_t { daRetry = 0, daCancel = 1 };

// Asks for volume AFragmentNr (1-based) named AFilename; the handler may give another folder, or cancel.
using TDiskChangeEvent =
    std::function<void(QString& ADirectory, const QString& AFilename, TDiskChangeAction& AAction, int32_t AFragmentNr)>;

class TFragmentedStream : public TStream {
public:
    // AMode: fmCreate, fmOpenRead, or fmOpenRead | fmShareDenyNone; anything else raises EStreamError
    // "Unsupported filemode." before a file is touched. AMaxFragmentSize applies to a new stream; 0 means
    // no limit, as a negative size does.
    TFragmentedStream(const QString& AFileName, unsigned AMode, int32_t AMaxFragmentSize);
    // A stream being written rewrites its volume header; failures there are lost, so writers call Finish.
    ~TFragmentedStream() override;

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    // soEnd counts a positive Offset back from the end. A target before the first byte raises
    // EStreamError "Seek error.".
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Raises EStreamError: the volumes are not cut back.
    void SetSize(int64_t Size) override;
    int64_t Size() override;

    int32_t NrFragments() const { return Header.NrFragments(); }
    const TDiskChangeEvent& OnDiskChange() const { return FOnDiskChange; }
    void SetOnDiskChange(TDiskChangeEvent AValue) { FOnDiskChange = std::move(AValue); }
    // For a stream being written: the volume header gets the final sizes and every volume is put on the
    // disk. False when any byte could not be written.
    bool Finish();

    // The name of volume k: the first is the file name itself, the others the name up to its last "."
    // (kept whole when there is none) followed by k.
    static QString FragmentName(const QString& AFileName, int32_t AFragmentNr);

protected:
    // For a stream over another stream: no volume files.
    TFragmentedStream();

    TFragmentedStreamHeader Header;
    int32_t CurrentFragmentOffset = 0;

private:
    bool Limited() const { return Header.MaxFragmentSize() > 0; }
    int64_t CurrentPosition() const;
    bool OpenFragment(int32_t AFragmentNr, int32_t AOffset);
    bool CreateNextFragment();
    void CloseFragment();

    std::unique_ptr<TBufferedFileStream> Stream;
    int32_t CurrentFragmentNr = 0;
    QString Filename;
    unsigned Mode = fmOpenRead;
    TDiskChangeEvent FOnDiskChange;
    bool FWriteFailed = false;
    bool FFinished = false;
};

// The same view of an archive held in a caller's stream from its position 0 (not owned).
class TFragmentedMemoryStream : public TFragmentedStream {
public:
    // Reads the volume header at the stream's position; errors as TFragmentedStreamHeader's.
    explicit TFragmentedMemoryStream(TStream& AStream);
    int64_t Read(void* Buffer, int64_t Count) override { return MStream.Read(Buffer, Count); }
    int64_t Write(const void* Buffer, int64_t Count) override { return MStream.Write(Buffer, Count); }
    // As the file view's: a target before the first byte after the volume header raises EStreamError
    // "Seek error.".
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;

private:
    TStream& MStream;
};
