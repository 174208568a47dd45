/*
 * Runs a small FTP server on a thread with its own event loop. The listening server hands each
 * control connection to a session, which splits the input into lines, answers them one by one and
 * takes an upload over a second, passive connection. An upload is complete once STOR has come and
 * the data connection has closed, in either order. Commands and files are gathered under one
 * mutex, because the test reads them from its own thread.
 */
#include "tests/support/FtpStandIn.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// One control connection and its passive data connection.
struct TFtpSession {
    FtpStandIn* Owner;
    QTcpSocket* Control;
    QString User;
    bool LoggedIn = false;
    QString Folder;
    QPointer<QTcpServer> DataServer;
    QPointer<QTcpSocket> Data;
    QByteArray Received;
    bool DataClosed = false;
    bool Storing = false;
    QString StoreName;
    QByteArray Pending;

    void Reply(const QByteArray& line) { Control->write(line + "\r\n"); }

    // Lets go of the data connection: its signals no longer reach the session, and it goes once the event
    // loop is back (a socket may be dropped from within its own signal).
    void DropData()
    {
        if (Data) {
            // The signals are cut before abort(), which can emit disconnected and would then run
            // the handler that marks the data closed and finishes a store.
            Data->disconnect();
            Data->abort();
        }
        if (DataServer) {
            DataServer->disconnect();
            // The accepted data socket is a child of this server, so the deferred delete takes
            // both.
            DataServer->deleteLater();
        }
        Data = nullptr;
        DataServer = nullptr;
    }

    void OpenDataServer()
    {
        DropData();
        // Nothing of an earlier transfer may remain: a DataClosed still set would complete the
        // next STOR before its data came.
        Received.clear();
        DataClosed = false;
        DataServer = new QTcpServer(Control);
        DataServer->listen(QHostAddress::LocalHost, 0);
        QObject::connect(DataServer, &QTcpServer::newConnection, Control, [this] {
            Data = DataServer->nextPendingConnection();
            if (!Data)
                return;
            QObject::connect(Data, &QTcpSocket::readyRead, Control, [this] { Received += Data->readAll(); });
            QObject::connect(Data, &QTcpSocket::disconnected, Control, [this] {
                Received += Data->readAll();
                DataClosed = true;
                FinishStore();
            });
        });
    }

    void FinishStore()
    {
        if (!Storing || !DataClosed)
            return;
        Storing = false;
        // The file is kept before the 226 goes out, so a client that has read the 226 finds it in
        // Files().
        Owner->Keep({Folder, StoreName, Received});
        Reply("226 Transfer complete");
        DropData();
    }

    void Command(const QString& line)
    {
        Owner->Record(line);
        const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
        // Everything after the first space, so "STOR my file.txt" gives "my file.txt".
        const QString argument = line.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("USER")) {
            User = argument;
            Reply("331 Password required");
        } else if (verb == QLatin1String("PASS")) {
            // The result replaces the earlier state, so a failed PASS also ends a login that
            // stood.
            LoggedIn = User == Owner->FUser && argument == Owner->FPassword;
            Reply(LoggedIn ? "230 Logged in" : "530 Login incorrect");
        } else if (verb == QLatin1String("QUIT")) {
            Reply("221 Goodbye");
            Control->disconnectFromHost();
        } else if (!LoggedIn) {
            Reply("530 Please log in");
        } else if (verb == QLatin1String("TYPE")) {
            Reply("200 Type set");
        } else if (verb == QLatin1String("PWD")) {
            Reply("257 \"/\" is the current folder");
        } else if (verb == QLatin1String("CWD")) {
            if (Owner->RefuseFolder || !Owner->FFolders.contains(argument)) {
                Reply("550 No such folder");
            } else {
                // The argument must equal one of the given folders and replaces the current one;
                // paths are not joined.
                Folder = argument;
                Reply("250 Folder changed");
            }
        } else if (verb == QLatin1String("EPSV")) {
            if (Owner->RefuseExtendedPassive) {
                Reply("500 EPSV not understood");
                return;
            }
            OpenDataServer();
            Reply("229 Entering Extended Passive Mode (|||" + QByteArray::number(DataServer->serverPort()) + "|)");
        } else if (verb == QLatin1String("PASV")) {
            OpenDataServer();
            // The port is sent as its high and low byte: 50021 goes out as 195,101, since 195 *
            // 256 + 101 = 50021.
            const quint16 port = DataServer->serverPort();
            Reply("227 Entering Passive Mode (127,0,0,1," + QByteArray::number(port / 256) + "," +
                  QByteArray::number(port % 256) + ")");
        } else if (verb == QLatin1String("STOR")) {
            if (Owner->RefuseStore) {
                Reply("553 File name not allowed");
                DropData();
            } else if (!DataServer) {
                Reply("425 Use EPSV or PASV first");
            } else {
                Storing = true;
                StoreName = argument;
                Reply("150 Ready for the data");
                // A client may have sent everything and closed before its STOR was read. No
                // further disconnected signal comes then, so the store is completed from here.
                FinishStore();
            }
        } else {
            // MKD among them: the stand-in makes no folders.
            Reply("502 Command not implemented");
        }
    }

    void Read()
    {
        Pending += Control->readAll();
        // One read can bring several lines or part of one. After "USER a\r\nPAS" the first line is
        // carried out and "PAS" waits in Pending for the rest.
        for (qsizetype end = Pending.indexOf("\r\n"); end >= 0; end = Pending.indexOf("\r\n")) {
            const QString line = QString::fromUtf8(Pending.left(end));
            Pending.remove(0, end + 2);
            Command(line);
        }
    }
};

FtpStandIn::FtpStandIn(const QString& user, const QString& password, const QSet<QString>& folders)
    : FUser(user), FPassword(password), FFolders(folders)
{
    FThread = new QThread;
    FThread->start();
    FRoot = new QObject;
    FRoot->moveToThread(FThread);
    // The server must be created on the thread that runs its events. The call blocks until that is
    // done, so FPort is settled when the constructor returns; it stays 0 if listening failed.
    QMetaObject::invokeMethod(
        FRoot,
        [this] {
            auto* server = new QTcpServer(FRoot);
            if (!server->listen(QHostAddress::LocalHost, 0))
                return;
            FPort = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, FRoot, [this, server] {
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    auto* session = new TFtpSession{this, socket, {}, false, {}, {}, {}, {}, false, false, {}, {}};
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [session] { session->Read(); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] { socket->deleteLater(); });
                    // The session lives exactly as long as its control socket, whether that goes
                    // after a disconnect or together with FRoot.
                    QObject::connect(socket, &QObject::destroyed, [session] { delete session; });
                    session->Reply("220 Stand-in FTP server ready");
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

FtpStandIn::~FtpStandIn()
{
    // FRoot is deleted on its own thread, taking the servers and sockets below it along. This
    // needs the event loop still running, so quit() comes after it.
    QMetaObject::invokeMethod(
        FRoot, [this] { delete FRoot; }, Qt::BlockingQueuedConnection);
    FThread->quit();
    FThread->wait();
    delete FThread;
}

QString FtpStandIn::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(FPort);
}

QStringList FtpStandIn::Commands() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FCommands;
}

std::vector<TFtpStoredFile> FtpStandIn::Files() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FFiles;
}

void FtpStandIn::Record(const QString& command)
{
    std::lock_guard<std::mutex> guard(FLock);
    FCommands << command;
}

void FtpStandIn::Keep(const TFtpStoredFile& file)
{
    std::lock_guard<std::mutex> guard(FLock);
    FFiles.push_back(file);
}
