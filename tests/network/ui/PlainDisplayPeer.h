#pragma once
// A display on 127.0.0.1 made of plain sockets and zlib only: it takes one connection at a time, in the
// order they come, reads each to its end and keeps the bytes. Frame() checks the length prefix and unpacks
// the gzip member, so nothing of the program's own framing or packing reads what the program sent.
#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TPlainDisplayPeer {
  public:
    // Listens on the port (0: a free one). A port a TReservedPort holds can be listened on, and is refused
    // again once the peer is gone.
    explicit TPlainDisplayPeer(quint16 port = 0)
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        socklen_t size = sizeof(address);
        const int on = 1;
        if (FSocket < 0 || ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
            ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(FSocket, 16) != 0 || ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Serve(); });
    }
    ~TPlainDisplayPeer()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FSocket >= 0)
            ::close(FSocket);
    }
    TPlainDisplayPeer(const TPlainDisplayPeer&) = delete;
    TPlainDisplayPeer& operator=(const TPlainDisplayPeer&) = delete;

    // 0 when it could not listen.
    quint16 Port() const { return FPort; }

    // Waits, at most ten seconds, until `count` connections have ended.
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(FLock);
        return FArrived.wait_for(lock, std::chrono::seconds(10), [&] { return FReceived.size() >= count; });
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(FLock);
        return FReceived.size();
    }

    // The text of the n-th connection: its frame's payload unpacked; none when the bytes are no whole frame
    // of one gzip member.
    std::optional<QByteArray> Frame(size_t n)
    {
        QByteArray bytes;
        {
            std::lock_guard<std::mutex> lock(FLock);
            if (n >= FReceived.size())
                return std::nullopt;
            bytes = FReceived[n];
        }
        if (bytes.size() < 4)
            return std::nullopt;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        const quint32 length = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
        if (qsizetype(length) != bytes.size() - 4)
            return std::nullopt;
        return Gunzip(bytes.mid(4));
    }

  private:
    static std::optional<QByteArray> Gunzip(const QByteArray& packed)
    {
        z_stream stream{};
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            return std::nullopt;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        stream.avail_in = uInt(packed.size());
        QByteArray text;
        char chunk[65536];
        int status = Z_OK;
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof(chunk);
            status = inflate(&stream, Z_NO_FLUSH);
            text.append(chunk, qsizetype(sizeof(chunk) - stream.avail_out));
        }
        const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
        inflateEnd(&stream);
        return whole ? std::optional<QByteArray>(text) : std::nullopt;
    }

    // Waits up to 50 ms for the socket to become readable; false when the peer is stopping.
    bool Readable(int socket)
    {
        for (;;) {
            if (FStop)
                return false;
            pollfd p{socket, POLLIN, 0};
            const int ready = ::poll(&p, 1, 50);
            if (ready > 0)
                return true;
            if (ready < 0)
                return false;
        }
    }

    void Serve()
    {
        while (Readable(FSocket)) {
            const int connection = ::accept(FSocket, nullptr, nullptr);
            if (connection < 0)
                continue;
            QByteArray bytes;
            char chunk[65536];
            while (Readable(connection)) {
                const ssize_t got = ::recv(connection, chunk, sizeof(chunk), 0);
                if (got <= 0)
                    break;
                bytes.append(chunk, qsizetype(got));
            }
            ::close(connection);
            std::lock_guard<std::mutex> lock(FLock);
            FReceived.push_back(bytes);
            FArrived.notify_all();
        }
    }

    int FSocket = -1;
    quint16 FPort = 0;
    std::atomic<bool> FStop{false};
    std::mutex FLock;
    std::condition_variable FArrived;
    std::vector<QByteArray> FReceived;
    std::thread FThread;
};
