/*
 * Provides a buffered file stream and, on top of it, an archive stream spread over numbered volume
 * files. TBufferedFileStream has one buffer for either reading or writing, told apart by FState,
 * which is written out or dropped when the direction or the position changes. TFragmentedStream
 * turns a position counted after the header into a volume number and an offset; its Seek only
 * records them, and the next read or write opens the volume. The header in volume 0 is provisional
 * until Finish writes it again. TFragmentedMemoryStream gives the same header-relative positions
 * over a stream supplied by the caller.
 */
#include "foundation/FStream.h"

#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// The position a seek aims at: from the beginning, from ACurrent, or a positive Offset back from the end
// (AEnd is asked only then). A target before the first byte raises instead of being taken as 0: the
// positions come from archive tables, and a damaged one must not read the bytes at the start instead.
int64_t SeekTarget(int64_t Offset, TSeekOrigin Origin, int64_t ACurrent, const std::function<int64_t()>& AEnd)
{
    int64_t target = 0;
    switch (Origin) {
    case TSeekOrigin::soBeginning: target = Offset; break;
    case TSeekOrigin::soCurrent: target = ACurrent + Offset; break;
    // With an end of 100, an Offset of 10 aims at 90 and an Offset of 0 at the end itself.
    case TSeekOrigin::soEnd: target = AEnd() - Offset; break;
    default: throw EStreamError(QStringLiteral("Invalid seek origin."));
    }
    if (target < 0)
        throw EStreamError(QStringLiteral("Seek error."));
    return target;
}
}  // namespace

TBufferedFileStream::TBufferedFileStream(const QString& FileName, unsigned Mode)
    : DataBuffer(size_t(FBufferSize) + 10), Stream(std::make_unique<TFileStream>(FileName, Mode))
{
}

TBufferedFileStream::~TBufferedFileStream()
{
    // Only a buffer being written holds anything the file lacks; read data can simply be dropped.
    if (FState == ssWrite)
        FlushBuffer();
}

int64_t TBufferedFileStream::ReadFromFile(void* Buffer, int64_t Count, TFileStream& AStream)
{
    return AStream.Read(Buffer, Count);
}

int64_t TBufferedFileStream::WriteToFile(const void* Buffer, int64_t Count, TFileStream& AStream)
{
    return AStream.Write(Buffer, Count);
}

// The file stands ahead of the caller when reading and behind when writing. After a fill of 100
// bytes from the start with 30 taken, 100 - (100 - 30) gives 30; with 20 bytes waiting at file
// position 50 it gives 70.
int64_t TBufferedFileStream::LogicalPosition()
{
    const int64_t filePos = Stream->Position();
    if (FState == ssRead)
        return filePos - (ActualBufferSize - BufferIndex);
    if (FState == ssWrite)
        return filePos + BufferIndex;
    return filePos;
}

bool TBufferedFileStream::FillBuffer()
{
    ActualBufferSize = int32_t(ReadFromFile(DataBuffer.data(), FBufferSize, *Stream));
    if (ActualBufferSize < 0)
        ActualBufferSize = 0;
    BufferIndex = 0;
    // An empty fill leaves the state unknown, so a later read tries the file again.
    FState = ActualBufferSize > 0 ? ssRead : ssUnknown;
    return ActualBufferSize > 0;
}

bool TBufferedFileStream::FlushBuffer()
{
    const int32_t pending = BufferIndex;
    const bool ok = pending == 0 || WriteToFile(DataBuffer.data(), pending, *Stream) == pending;
    // The buffer counts as empty whatever the outcome; the returned false is the only sign that
    // not all bytes were written.
    FState = ssUnknown;
    BufferIndex = 0;
    ActualBufferSize = 0;
    return ok;
}

int64_t TBufferedFileStream::Read(void* Buffer, int64_t Count)
{
    // The bytes waiting to be written share the buffer that the next fill overwrites, so they have
    // to leave it first.
    if (FState == ssWrite)
        FlushBuffer();
    auto* out = static_cast<uint8_t*>(Buffer);
    int64_t done = 0;
    while (done < Count) {
        if (FState == ssUnknown || BufferIndex >= ActualBufferSize) {
            if (!FillBuffer())
                break;
        }
        // With 10 bytes left in the buffer and 25 asked for, this takes 10, the next round refills
        // and takes 15. The count comes out short only when a fill brings nothing.
        const int64_t n = std::min<int64_t>(ActualBufferSize - BufferIndex, Count - done);
        std::memcpy(out + done, DataBuffer.data() + BufferIndex, size_t(n));
        BufferIndex += int32_t(n);
        done += n;
    }
    return done;
}

int64_t TBufferedFileStream::Write(const void* Buffer, int64_t Count)
{
    if (FState == ssRead) {
        // After a fill the file stands at the end of the buffered block, not where the caller is.
        // It goes back before the first write, and LogicalPosition must be asked while the state
        // still says reading.
        Stream->Seek(LogicalPosition(), TSeekOrigin::soBeginning);
        FState = ssUnknown;
    }
    if (FState == ssUnknown) {
        BufferIndex = 0;
        ActualBufferSize = 0;
    }
    const auto* in = static_cast<const uint8_t*>(Buffer);
    int64_t done = 0;
    while (done < Count) {
        // A full buffer is written out only when more bytes follow, so it may stay pending after
        // this returns.
        if (BufferIndex >= FBufferSize) {
            if (!FlushBuffer())
                break;
        }
        const int64_t n = std::min<int64_t>(FBufferSize - BufferIndex, Count - done);
        std::memcpy(DataBuffer.data() + BufferIndex, in + done, size_t(n));
        BufferIndex += int32_t(n);
        done += n;
    }
    // A flush inside the loop leaves the state unknown, so it is set again from what is waiting
    // now. Without this the destructor and Seek would not know there are bytes to write.
    FState = BufferIndex > 0 ? ssWrite : ssUnknown;
    return done;
}

int64_t TBufferedFileStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t target = SeekTarget(Offset, Origin, LogicalPosition(), [this] {
        // The end includes what is still in the buffer: write it out first, or a seek to the end would
        // land inside the data just written and the next write would overwrite it.
        if (FState == ssWrite && !FlushBuffer())
            throw EStreamError(QStringLiteral("Seek error."));
        return Stream->Size();
    });
    // A seek to the present place keeps the buffer, so repeated seeks of that kind cost no file
    // access.
    if (target == LogicalPosition())
        return target;
    // The waiting bytes belong at the old position and must be written before the file moves.
    if (FState == ssWrite && !FlushBuffer())
        throw EStreamError(QStringLiteral("Seek error."));
    Stream->Seek(target, TSeekOrigin::soBeginning);
    FState = ssUnknown;
    BufferIndex = 0;
    ActualBufferSize = 0;
    return target;
}

void TBufferedFileStream::SetSize(int64_t Size)
{
    // Taken before the buffer is dropped: when reading, the file position alone would lie ahead of
    // the caller.
    const int64_t pos = LogicalPosition();
    if (FState == ssWrite && !FlushBuffer())
        throw EWriteError(QStringLiteral("Stream write error"));
    FState = ssUnknown;
    BufferIndex = ActualBufferSize = 0;
    Stream->SetSize(Size);
    // A position past the new end is brought back to it: 80 becomes 50 when the size is set to 50,
    // while growing the file leaves it at 80.
    Stream->Seek(std::min(pos, Size), TSeekOrigin::soBeginning);
}

bool TBufferedFileStream::FlushToDisk()
{
    // The own buffer goes first; in the other order its bytes would miss the flush of the file
    // below.
    if (FState == ssWrite && !FlushBuffer())
        return false;
    return Stream->FlushToDisk();
}

void TFragmentedStreamHeader::SaveToStream(TStream& AStream)
{
    // Four 32-bit values in the machine's byte order, 16 bytes in all; LoadFromStream reads them
    // in the same order, so the two must change together.
    const int32_t fields[4] = {int32_t(FVersion), FMaxFragmentSize, FLastFragmentNr, FLastFragmentSize};
    if (AStream.Write(fields, sizeof fields) != int64_t(sizeof fields))
        throw EStreamError(QStringLiteral("Write header error."));
}

void TFragmentedStreamHeader::LoadFromStream(TStream& AStream)
{
    uint32_t version = 0;
    if (AStream.Read(&version, 4) != 4)
        throw EStreamError(QStringLiteral("Read header error."));
    if (version != 100)
        throw EStreamError(QStringLiteral("Version error."));
    int32_t fields[3];
    if (AStream.Read(fields, sizeof fields) != int64_t(sizeof fields))
        throw EStreamError(QStringLiteral("Read header error."));
    // The members are set only after everything was read and the version accepted, so a failed
    // load leaves the header as it was.
    FVersion = version;
    FMaxFragmentSize = fields[0];
    FLastFragmentNr = fields[1];
    FLastFragmentSize = fields[2];
}

// Volume 0 is the archive file itself; later ones carry their number in place of the extension.
// "data.zip" continues in "data.1" and "data.2", and a name without a dot gets the number
// appended, as in "data1".
QString TFragmentedStream::FragmentName(const QString& AFileName, int32_t AFragmentNr)
{
    if (AFragmentNr == 0)
        return AFileName;
    const qsizetype dot = AFileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? AFileName : AFileName.left(dot + 1);
    return stem + QString::number(AFragmentNr);
}

TFragmentedStream::TFragmentedStream() = default;

TFragmentedStream::TFragmentedStream(const QString& AFileName, unsigned AMode, int32_t AMaxFragmentSize)
    : Filename(AFileName), Mode(AMode)
{
    if (AMode != fmCreate && AMode != fmOpenRead && AMode != (fmOpenRead | fmShareDenyNone))
        throw EStreamError(QStringLiteral("Unsupported filemode."));
    Stream = std::make_unique<TBufferedFileStream>(AFileName, AMode);
    if (AMode == fmCreate) {
        // A size of 0 would divide every position by zero; it means no limit, written as the usual -1.
        Header.SetMaxFragmentSize(AMaxFragmentSize == 0 ? -1 : AMaxFragmentSize);
        Header.SetLastFragmentNr(0);
        Header.SetLastFragmentSize(0);
        Header.SaveToStream(*Stream);
        // In memory the size now counts the header, which takes up the first bytes of volume 0.
        // The header just saved still says 0, until Finish replaces it.
        Header.SetLastFragmentSize(TFragmentedStreamHeader::Size());
    } else {
        Header.LoadFromStream(*Stream);
    }
    CurrentFragmentNr = 0;
    // The offset stands just past the header, which is logical position 0.
    CurrentFragmentOffset = int32_t(Stream->Position());
}

TFragmentedStream::~TFragmentedStream()
{
    if (Mode == fmCreate && !FFinished && !Filename.isEmpty()) {
        try {
            Finish();
        } catch (...) {
            // A destructor cannot report; writers that care call Finish themselves.
        }
    }
}

bool TFragmentedStream::Finish()
{
    if (Mode != fmCreate || Filename.isEmpty())
        return true;
    // Set before the attempt, so that the destructor does not start a second one, even if this one
    // fails.
    FFinished = true;
    bool ok = !FWriteFailed;
    // Back to the first byte of volume 0, to write the header over the provisional one now that
    // the last volume and its size are known.
    if (OpenFragment(0, 0)) {
        try {
            Header.SaveToStream(*Stream);
        } catch (const EStreamError&) {
            ok = false;
        }
        ok = Stream->FlushToDisk() && ok;
    } else {
        ok = false;
    }
    Stream.reset();
    return ok;
}

void TFragmentedStream::CloseFragment()
{
    // Volumes of a stream being written are put on the disk as they are left, so a failure is noticed.
    if (Stream && Mode == fmCreate && !Stream->FlushToDisk())
        FWriteFailed = true;
    Stream.reset();
}

bool TFragmentedStream::OpenFragment(int32_t AFragmentNr, int32_t AOffset)
{
    try {
        // A volume that is already open is only repositioned; a different one, or none open, goes
        // through the search below.
        if (AFragmentNr != CurrentFragmentNr || !Stream) {
            CloseFragment();
            CurrentFragmentNr = AFragmentNr;
            QString name = FragmentName(Filename, AFragmentNr);
            // Repeats until the file is found or the handler cancels; without a handler a missing
            // volume fails at once. The handler may give another folder, but the file name stays
            // the same, and it receives the volume number counted from 1.
            while (!QFileInfo(name).isFile()) {
                if (!FOnDiskChange)
                    return false;
                const QFileInfo info(name);
                QString folder = info.path();
                TDiskChangeAction action = daRetry;
                FOnDiskChange(folder, info.fileName(), action, AFragmentNr + 1);
                if (action == daCancel)
                    return false;
                if (!folder.endsWith(QLatin1Char('/')))
                    folder += QLatin1Char('/');
                name = folder + info.fileName();
            }
            // A volume of an archive being written is reopened for reading and writing, because
            // fmCreate would empty it.
            Stream = std::make_unique<TBufferedFileStream>(name, Mode == fmCreate ? unsigned(fmOpenReadWrite)
                                                                                  : unsigned(fmOpenRead));
        }
        Stream->Seek(AOffset, TSeekOrigin::soBeginning);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TFragmentedStream::CreateNextFragment()
{
    try {
        CloseFragment();
        Stream = std::make_unique<TBufferedFileStream>(FragmentName(Filename, CurrentFragmentNr), fmCreate);
        // A volume beyond the last known one becomes the last, with size 0 until Write records
        // what went into it.
        if (CurrentFragmentNr > Header.LastFragmentNr()) {
            Header.SetLastFragmentNr(CurrentFragmentNr);
            Header.SetLastFragmentSize(0);
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

int64_t TFragmentedStream::Read(void* Buffer, int64_t Count)
{
    auto* out = static_cast<uint8_t*>(Buffer);
    const int64_t m = Header.MaxFragmentSize();
    int64_t done = 0;
    while (done < Count) {
        // One volume holds everything without a limit; its end ends the read.
        int64_t step = Count - done;
        if (Limited()) {
            if (CurrentFragmentOffset >= m) {
                // Past the last volume there is nothing to ask the user for.
                if (CurrentFragmentNr >= Header.LastFragmentNr())
                    break;
                CloseFragment();
                ++CurrentFragmentNr;
                CurrentFragmentOffset = 0;
            }
            // With a limit of 100, a read of 20 bytes at offset 95 takes 5 here and the other 15
            // from the start of the next volume.
            step = std::min(step, m - CurrentFragmentOffset);
        }
        if (!OpenFragment(CurrentFragmentNr, CurrentFragmentOffset))
            break;
        const int64_t got = Stream->Read(out + done, step);
        done += got;
        CurrentFragmentOffset += int32_t(got);
        // Fewer bytes than asked for means the volume ended early, and the read stops instead of
        // going on in the next one.
        if (got < step)
            break;
    }
    return done;
}

int64_t TFragmentedStream::Write(const void* Buffer, int64_t Count)
{
    const auto* in = static_cast<const uint8_t*>(Buffer);
    const int64_t m = Header.MaxFragmentSize();
    int64_t done = 0;
    while (done < Count) {
        if (!OpenFragment(CurrentFragmentNr, CurrentFragmentOffset))
            break;
        int64_t step = Count - done;
        if (Limited()) {
            // The next volume is made only when there are more bytes to write, so data ending
            // exactly at the limit leaves no empty volume behind.
            if (Stream->Position() >= m) {
                ++CurrentFragmentNr;
                CurrentFragmentOffset = 0;
                if (!CreateNextFragment())
                    break;
            }
            // With a limit of 100 and position 90, a write of 25 puts 10 here and 15 in the next
            // volume.
            step = std::min(step, m - Stream->Position());
        } else if (int64_t(CurrentFragmentOffset) + step > std::numeric_limits<int32_t>::max()) {
            throw ERangeError(QStringLiteral("Range check error"));
        }
        const int64_t put = Stream->Write(in + done, step);
        done += put;
        CurrentFragmentOffset += int32_t(put);
        if (put < step)
            break;
    }
    // The recorded size only grows; writing again inside the last volume leaves it alone.
    if (Stream && CurrentFragmentNr == Header.LastFragmentNr() && CurrentFragmentOffset > Header.LastFragmentSize())
        Header.SetLastFragmentSize(CurrentFragmentOffset);
    return done;
}

int64_t TFragmentedStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t target = SeekTarget(Offset, Origin, CurrentPosition(), [this] { return Size(); });
    // The header counts in volume 0, so it is added before the division. With a limit of 100 and a
    // header of 16 bytes, position 250 is byte 266, which is volume 2 at offset 66.
    const int64_t byte = target + TFragmentedStreamHeader::Size();
    int32_t nr = 0;
    int64_t offset = byte;
    if (Limited()) {
        nr = int32_t(byte / Header.MaxFragmentSize());
        offset = byte % Header.MaxFragmentSize();
    }
    if (offset > std::numeric_limits<int32_t>::max())
        throw ERangeError(QStringLiteral("Range check error"));
    if (nr != CurrentFragmentNr) {
        // Nothing is opened here, so a volume that is missing shows up at the next read or write
        // and not in the seek.
        CloseFragment();
        CurrentFragmentNr = nr;
    }
    CurrentFragmentOffset = int32_t(offset);
    return target;
}

void TFragmentedStream::SetSize(int64_t)
{
    throw EStreamError(QStringLiteral("Stream write error"));
}

int64_t TFragmentedStream::CurrentPosition() const
{
    // The reverse of the split in Seek: 2 * 100 + 66 - 16 gives 250 again. Without a limit the
    // volume number stays 0, so the factor does not matter.
    const int64_t m = Limited() ? Header.MaxFragmentSize() : 0;
    return int64_t(CurrentFragmentNr) * m + CurrentFragmentOffset - TFragmentedStreamHeader::Size();
}

int64_t TFragmentedStream::Size()
{
    const int64_t m = Limited() ? Header.MaxFragmentSize() : 0;
    // Taken from the header alone, without opening a volume; it relies on each volume before the
    // last being filled to the limit.
    return int64_t(Header.LastFragmentNr()) * m + Header.LastFragmentSize() - TFragmentedStreamHeader::Size();
}

TFragmentedMemoryStream::TFragmentedMemoryStream(TStream& AStream) : MStream(AStream)
{
    // The supplied stream must stand at its first byte here, because loading reads from the
    // present place while Seek counts the header from the start.
    Header.LoadFromStream(MStream);
    CurrentFragmentOffset = int32_t(MStream.Position());
}

int64_t TFragmentedMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // Positions count after the volume header: a target before it would read the header as data.
    constexpr int64_t headerSize = TFragmentedStreamHeader::Size();
    const int64_t target = SeekTarget(Offset, Origin, MStream.Position() - headerSize,
                                      [this] { return MStream.Size() - headerSize; });
    return MStream.Seek(target + headerSize, TSeekOrigin::soBeginning) - headerSize;
}
