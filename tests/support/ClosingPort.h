#pragma once
// A loopback port that accepts every connection and closes it at once, as a server does that drops a client
// before any greeting: a client's handshake fails there without any server of its protocol. Free of
// GoogleTest.
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class ClosingPort {
  public:
    ClosingPort()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (FSocket < 0)
            return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(FSocket, 8) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(FSocket);
            FSocket = -1;
            return;
        }
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] {
            while (!FStop) {
                pollfd waiting{FSocket, POLLIN, 0};
                // A bounded wait, so that the destructor's stop is seen.
                if (::poll(&waiting, 1, 50) <= 0)
                    continue;
                const int client = ::accept(FSocket, nullptr, nullptr);
                if (client >= 0) {
                    ++FAccepted;
                    ::close(client);
                }
            }
        });
    }
    ~ClosingPort()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FSocket >= 0)
            ::close(FSocket);
    }
    ClosingPort(const ClosingPort&) = delete;
    ClosingPort& operator=(const ClosingPort&) = delete;

    bool Listening() const { return FSocket >= 0; }
    int Port() const { return FPort; }
    // "127.0.0.1:port"
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
    int Accepted() const { return FAccepted; }

  private:
    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::thread FThread;
};
