#pragma once
// A port held for the holder's life with nothing listening on it, so that a connection to 127.0.0.1 there is
// refused. A port taken free and let go again does not stay so: another program of a parallel test run may
// be given it, as its listener's free port or as the local end of a connection, and then a connection meant
// to be refused reaches something. While this socket holds the number, the system gives it to no other IPv4
// socket.
//
// It is bound on every address with SO_REUSEADDR and never listens: a server of the test that binds the port
// with SO_REUSEADDR too (QTcpServer does, and so does sshd; a plain socket must set it) can still listen on
// it, and once that server stops, connections are refused again without the port having been free a moment.
// Only TCP is held: a server that also binds the number for datagrams can lose it to another program. Free
// of GoogleTest.
#include <QtGlobal>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TReservedPort {
  public:
    TReservedPort()
    {
        // Not handed on to a program the test starts, which would hold the port on after the test.
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (FSocket < 0)
            return;
        const int on = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
            ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(FSocket);
            FSocket = -1;
            return;
        }
        FPort = ntohs(address.sin_port);
    }
    ~TReservedPort()
    {
        if (FSocket >= 0)
            ::close(FSocket);
    }
    TReservedPort(const TReservedPort&) = delete;
    TReservedPort& operator=(const TReservedPort&) = delete;

    // 0 when no port could be held.
    quint16 Port() const { return FPort; }

  private:
    int FSocket = -1;
    quint16 FPort = 0;
};
