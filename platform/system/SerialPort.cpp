/*
 * A port name becomes a device path, and the opened descriptor is kept in FHandle, where -1 means
 * closed. Open drops an earlier device first and stores the new descriptor only after its setup,
 * so a failed Open leaves the port closed.
 */
#include "platform/system/SerialPort.h"

#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

QString TSerialPort::DevicePath(const QString& portName)
{
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Takes COM1 to COM999 in either case: "com3" gives /dev/ttyS2. "COM0" does not match and is
    // treated as a bare name.
    const QRegularExpressionMatch m = comName.match(portName);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    if (portName.isEmpty() || portName.contains(QLatin1Char('/')) || portName == QLatin1String("..") ||
        portName == QLatin1String("."))
        return {};
    return QStringLiteral("/dev/") + portName;
}

bool TSerialPort::Open(const QString& portName)
{
    Close();
    const QString path = DevicePath(portName);
    if (path.isEmpty())
        return false;
    // Without O_NONBLOCK the open could wait for the modem's carrier; without O_CREAT a missing device
    // is an error and never becomes a new file.
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::isatty(fd)) {
        // Exclusive mode makes later opens of the terminal by ordinary users fail until it is
        // released.
        if (::ioctl(fd, TIOCEXCL) != 0) {
            ::close(fd);
            return false;
        }
        termios tio{};
        if (::tcgetattr(fd, &tio) == 0) {
            // Raw bytes: the command must reach the modem exactly as written, CR LF included.
            ::cfmakeraw(&tio);
            // CLOCAL ignores the carrier line, so a write does not depend on it once the
            // descriptor blocks again.
            tio.c_cflag |= CLOCAL;
            tio.c_cflag &= ~CRTSCTS;
            tio.c_iflag &= ~(IXON | IXOFF | IXANY);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Back to blocking: Write takes a full output buffer's EAGAIN for a refusal.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FHandle = fd;
    return true;
}

bool TSerialPort::Write(const QByteArray& bytes)
{
    if (FHandle < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // One call may take only a part: if 4 of 10 bytes go out, the next starts at offset 4 with
        // 6. After a false return some bytes may already be sent.
        const ssize_t n = ::write(FHandle, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void TSerialPort::Close()
{
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
}
