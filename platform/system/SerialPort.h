#pragma once
// A serial device opened for writing only, as a modem takes its commands: raw bytes, no line-end
// translation, no flow control, not shared with other programs while open.
#include <QByteArray>
#include <QString>

class TSerialPort {
  public:
    TSerialPort() = default;
    ~TSerialPort() { Close(); }
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;

    // The device of a port name: "COM1" is the first serial device (/dev/ttyS0), a bare name lies in
    // /dev, an absolute path is taken as it is; empty for a name that is none of these.
    static QString DevicePath(const QString& portName);

    // Opens an existing device; false when it does not exist or is in use.
    bool Open(const QString& portName);
    bool IsOpen() const { return FHandle >= 0; }
    // Writes every byte; false when the device refused some.
    bool Write(const QByteArray& bytes);
    void Close();

  private:
    int FHandle = -1;
};
