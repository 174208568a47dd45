/*
 * Covers phone dialing from the number as typed to the bytes sent or the link opened. Direct mode
 * writes to a device, here one end of a pseudo-terminal, while telephony mode passes a link to a
 * recording opener. Message boxes go to a scripted prompter that is installed for one scope,
 * supplies the answers and records texts and types. The DialPhoneNumber tests also involve a modal
 * dialog, so a timer set up before the call has to read and close it while the call is still
 * running.
 */
#include "foundation/Bel.h"
#include "foundation/DialerPlus.h"
#include "platform/system/SerialPort.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// A pseudo-terminal stands in for the modem: the dialer writes to its device, the test reads the
// other end.
class FakeModem {
  public:
    FakeModem()
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process. The device side can be opened only after grantpt and unlockpt; if a step fails,
        // FDevice stays empty, FSlave stays -1 and Ok returns false.
        FMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster >= 0 && ::grantpt(FMaster) == 0 && ::unlockpt(FMaster) == 0)
            FDevice = QString::fromLocal8Bit(::ptsname(FMaster));
        // Keeping the device open ourselves means what the dialer wrote stays readable after it closed.
        if (!FDevice.isEmpty())
            FSlave = ::open(FDevice.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    }
    ~FakeModem()
    {
        if (FSlave >= 0)
            ::close(FSlave);
        if (FMaster >= 0)
            ::close(FMaster);
    }
    bool Ok() const { return FMaster >= 0 && FSlave >= 0; }
    const QString& Device() const { return FDevice; }

    // Everything written so far: reads until count bytes arrived or nothing more comes within the bound.
    QByteArray Read(int count, int boundMs = 2000)
    {
        QByteArray got;
        // One write may arrive in several pieces, so reading goes on until count is reached. The
        // bound applies to each wait, not to the whole call, and the result can be longer than
        // count because up to 256 bytes are taken at a time.
        while (got.size() < count) {
            pollfd p{FMaster, POLLIN, 0};
            if (::poll(&p, 1, boundMs) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(FMaster, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }
    // True when nothing at all has been written (the writes are synchronous, so no waiting is needed).
    bool Silent()
    {
        pollfd p{FMaster, POLLIN, 0};
        // Zero means that no event is pending. An error or a hang-up gives another value and so
        // does not pass as silence.
        return ::poll(&p, 1, 0) == 0;
    }

  private:
    int FMaster = -1;
    int FSlave = -1;
    QString FDevice;
};

// Reads what the modem received at the moment the user is told to pick up the phone.
class ModemPrompter : public ScriptedPrompter {
  public:
    explicit ModemPrompter(FakeModem& modem) : FModem(modem) {}
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        // The read comes before the base class answers, while the dialer is still waiting in this
        // call and cannot have gone on to hang up. Expected must be set beforehand, since its
        // length decides how many bytes are awaited; if it is empty, nothing is read.
        if (text == QStringLiteral("Pick up the phone"))
            AtPickUp = FModem.Read(int(Expected.size()));
        return ScriptedPrompter::MessageDlg(text, type, buttons);
    }
    QByteArray Expected;
    QByteArray AtPickUp;

  private:
    FakeModem& FModem;
};

// Installs a ModemPrompter for one scope and puts the previous prompter back afterwards. P is
// shared with the installed slot, so the test can set Expected and read the records through it.
// The modem has to be declared first, because the prompter holds only a reference to it.
class ScopedModemPrompter {
  public:
    explicit ScopedModemPrompter(FakeModem& modem) : P(std::make_shared<ModemPrompter>(modem))
    {
        FSaved = SetPrompter(P);
    }
    ~ScopedModemPrompter() { SetPrompter(FSaved); }
    ModemPrompter* operator->() const { return P.get(); }
    std::shared_ptr<ModemPrompter> P;

  private:
    std::shared_ptr<IPrompter> FSaved;
};

// Replaces the settings provider with one that returns the captured copy, then restores the old
// one. The test of the default settings depends on that restore, as it reads whichever provider is
// installed.
class ScopedPhoneSettings {
  public:
    explicit ScopedPhoneSettings(TPhoneSettings s)
    {
        FSaved = SetPhoneSettingsProvider([s] { return s; });
    }
    ~ScopedPhoneSettings() { SetPhoneSettingsProvider(FSaved); }

  private:
    TPhoneSettingsProvider FSaved;
};

// Confirmation is left at its default, which is off: the plain direct mode test sees no message
// but the one to pick up the phone.
std::unique_ptr<TDialer> DirectDialer(const QString& port, const QString& number)
{
    auto d = std::make_unique<TDialer>();
    d->SetComPort(port);
    d->SetNumberToDial(number);
    d->SetDialCommand(QStringLiteral("ATDT"));
    d->SetMode(mDirect);
    return d;
}

QString Exec(std::unique_ptr<TDialer>& d)
{
    return d->Execute();
}
QString Exec(TDialer& d)
{
    return d.Execute();
}

} // namespace

TEST(Dialer, OnlyDialableCharactersReachTheModem)
{
    struct Case {
        const char* stored;
        const char* dialled;
    };
    // Line breaks and letters have to go, or the rest of the text would reach the modem as a
    // further command. Of "55\r\nATH0;ATZ" only 5, 5 and the 0 of ATH0 remain. Plus, star and hash
    // are kept, and text without a dialable character gives an empty string.
    for (const Case& c : {Case{"+31 (0)20-555 12 34", "+310205551234"}, Case{"*31#0612", "*31#0612"},
                          Case{"55\r\nATH0;ATZ", "550"}, Case{"abc", ""}, Case{"06/12.34", "061234"}})
        EXPECT_EQ(DialableNumber(QString::fromLatin1(c.stored)), QString::fromLatin1(c.dialled)) << c.stored;
}

TEST(Dialer, PortNamesMapToDevices)
{
    struct Case {
        const char* port;
        const char* device;
    };
    // COM ports count from 1 and ttyS devices from 0, so COM1 becomes ttyS0 and com3 becomes
    // ttyS2, whatever the letter case. COM0 has no counterpart and is taken as a plain name under
    // /dev. A path that climbs with ".." and an empty name both give an empty path.
    for (const Case& c :
         {Case{"COM1", "/dev/ttyS0"}, Case{"com3", "/dev/ttyS2"}, Case{"ttyUSB0", "/dev/ttyUSB0"},
          Case{"/dev/pts/4", "/dev/pts/4"}, Case{"../etc/passwd", ""}, Case{"", ""}, Case{"COM0", "/dev/COM0"}})
        EXPECT_EQ(TSerialPort::DevicePath(QString::fromLatin1(c.port)), QString::fromLatin1(c.device)) << c.port;
}

TEST(Dialer, DirectModeWritesTheDialCommandThenHangsUp)
{
    FakeModem modem;
    ASSERT_TRUE(modem.Ok());
    ScopedModemPrompter prompter(modem);
    // The blank in "9 55" is dropped on the way to the modem, which leaves nine bytes to wait for
    // at the pick-up message.
    prompter->Expected = QByteArrayLiteral("ATDT955\r\n");
    auto dialer = DirectDialer(modem.Device(), QStringLiteral("9 55"));
    EXPECT_EQ(Exec(dialer), QStringLiteral("OK"));
    EXPECT_EQ(prompter->AtPickUp, QByteArrayLiteral("ATDT955\r\n"));
    // The hang-up may follow only after the message has been answered. Sent earlier, it would turn
    // up in AtPickUp and be missing here.
    EXPECT_EQ(modem.Read(5), QByteArrayLiteral("ATH\r\n"));
    EXPECT_EQ(prompter->Messages, QStringList({"Pick up the phone"}));
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtInformation}));
}

TEST(Dialer, ConfirmationDeclinedDialsNothing)
{
    FakeModem modem;
    ASSERT_TRUE(modem.Ok());
    ScopedPrompter prompter;
    prompter->Answers = {mrNo};
    auto dialer = DirectDialer(modem.Device(), QStringLiteral("0612"));
    dialer->SetConfirm(true);
    // Declining is not a failure: the result is empty instead of an error code, and no second
    // message appears.
    EXPECT_EQ(Exec(dialer), QString());
    EXPECT_EQ(prompter->Messages, QStringList({"Are you sure you want to call 0612?"}));
    EXPECT_TRUE(modem.Silent());
}

TEST(Dialer, FailuresGiveTheirResultAndMessage)
{
    struct Case {
        const char* port;
        const char* number;
        const char* result;
        const char* message;
    };
    // The first two cases stop at opening the port, and the message repeats the port as it was
    // given. /dev/full can be opened, so its failure comes with the write and gives the dial error
    // instead.
    const Case cases[] = {
        {"/dev/zj-no-such-modem", "0612", "COMOPENERROR", "Cannot open /dev/zj-no-such-modem"},
        {"../tmp/modem", "0612", "COMOPENERROR", "Cannot open ../tmp/modem"},
        {"/dev/full", "0612", "DIALERROR", "This number cannot be dialed"}, // the device takes no bytes
    };
    for (const Case& c : cases) {
        ScopedPrompter prompter;
        auto dialer = DirectDialer(QString::fromLatin1(c.port), QString::fromLatin1(c.number));
        EXPECT_EQ(Exec(dialer), QString::fromLatin1(c.result)) << c.port;
        EXPECT_EQ(prompter->Messages, QStringList({QString::fromLatin1(c.message)})) << c.port;
        EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError})) << c.port;
    }
}

TEST(Dialer, ANumberWithoutDigitsIsNotSentToTheModem)
{
    FakeModem modem;
    ASSERT_TRUE(modem.Ok());
    ScopedPrompter prompter;
    auto dialer = DirectDialer(modem.Device(), QStringLiteral("ask reception"));
    // The filter leaves nothing of this text, so the dialer reports the same error as for a failed
    // write, but without sending even the dial command.
    EXPECT_EQ(Exec(dialer), QStringLiteral("DIALERROR"));
    EXPECT_EQ(prompter->Messages, QStringList({"This number cannot be dialed"}));
    EXPECT_TRUE(modem.Silent());
}

TEST(Dialer, TelephonyModeHandsATelLinkToTheDesktop)
{
    {
        // Each step has its own opener in its own scope, so the count of one link below belongs to
        // this call alone.
        ScopedOpener opener;
        TDialer dialer;
        dialer.SetMode(mTapi);
        dialer.SetNumberToDial(QStringLiteral("+31 20 555?x=1"));
        EXPECT_EQ(Exec(dialer), QStringLiteral("TapiConnected"));
        ASSERT_EQ(opener->Urls.size(), 1);
        // The filter removes "?" and "=" but keeps the digit 1, so the text after the number
        // cannot become a query part of the link.
        EXPECT_EQ(opener->Urls[0].toString(), QStringLiteral("tel:+31205551"));
    }
    {
        ScopedOpener opener;
        opener->OpenResult = false;
        TDialer dialer;
        dialer.SetMode(mTapi);
        dialer.SetNumberToDial(QStringLiteral("0612"));
        EXPECT_EQ(Exec(dialer), QStringLiteral("TapiNotAvailable"));
    }
    // 81 digits are one more than the longest number accepted, as the last step shows with 80.
    // "none" has no dialable character left after filtering. In both cases the opener must not be
    // called at all.
    for (const QString& number : {QString(81, QLatin1Char('1')), QStringLiteral("none")}) {
        ScopedOpener opener;
        TDialer dialer;
        dialer.SetMode(mTapi);
        dialer.SetNumberToDial(number);
        EXPECT_EQ(Exec(dialer), QStringLiteral("TapiInvalidAddress")) << number.toStdString();
        EXPECT_TRUE(opener->Urls.isEmpty());
    }
    ScopedOpener opener;
    TDialer dialer;
    dialer.SetMode(mTapi);
    dialer.SetNumberToDial(QString(80, QLatin1Char('1')));
    EXPECT_EQ(Exec(dialer), QStringLiteral("TapiConnected"));
}

TEST(DialPhoneNumber, ABlankNumberOnlyGivesAMessage)
{
    ScopedPrompter prompter;
    bool dialogShown = false;
    QTimer watch;
    // The zero-interval timer fires whenever an event loop runs. If a dialog did open, it would be
    // noted and closed, so the test would fail instead of hanging.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogShown = true;
            w->close();
        }
    });
    watch.start(0);
    DialPhoneNumber(nullptr, QStringLiteral("John"), QStringLiteral("   "));
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(prompter->Messages, QStringList({"No phone number has been entered"}));
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError}));
}

TEST(DialPhoneNumber, TheDialogShowsThePrefixedNumberAndOKDialsIt)
{
    FakeModem modem;
    ASSERT_TRUE(modem.Ok());
    ScopedModemPrompter prompter(modem);
    prompter->Expected = QByteArrayLiteral("ATDT955\r\n");
    // The prefix 9 in front of 55 gives the 955 that both the label and the dial command must
    // show.
    ScopedPhoneSettings settings({QStringLiteral("9"), modem.Device()});

    QString title, name, phone;
    int tries = 0;
    QTimer driver;
    // Waits (boundedly) for the modal dialog, reads it and presses OK.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<TfrmDial*>(QApplication::activeModalWidget());
        if (!dlg) {
            // After 1000 ticks without the expected dialog, any other modal window is closed so
            // that the call below can return. The texts then stay empty and the expectations fail.
            if (++tries > 1000) {
                driver.stop();
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
            }
            return;
        }
        // The timer stops before the click, because dialing may process events and a further tick
        // would press the button again.
        driver.stop();
        title = dlg->windowTitle();
        name = dlg->findChild<QLabel*>(QStringLiteral("lblName"))->text();
        phone = dlg->findChild<QLabel*>(QStringLiteral("lblPhone"))->text();
        dlg->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    driver.start(0);
    DialPhoneNumber(nullptr, QStringLiteral("John Smith"), QStringLiteral("55"));

    EXPECT_EQ(title, QStringLiteral("Dial"));
    EXPECT_EQ(name, QStringLiteral("Dialing John Smith"));
    EXPECT_EQ(phone, QStringLiteral("On nr. 955"));
    EXPECT_EQ(prompter->AtPickUp, QByteArrayLiteral("ATDT955\r\n"));
    EXPECT_EQ(modem.Read(5), QByteArrayLiteral("ATH\r\n"));
}

TEST(DialPhoneNumber, DefaultSettingsAreNoPrefixAndTheFirstPort)
{
    const TPhoneSettings s = CurrentPhoneSettings();
    EXPECT_EQ(s.PhonePrefix, QString());
    EXPECT_EQ(s.PhoneComport, QStringLiteral("COM1"));
}
