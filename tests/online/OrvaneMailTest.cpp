/*
 * Sends mail with TOrvaneMail to an SMTP server run by the test itself and compares what arrived,
 * or what the user was told, with what is expected. The fixture makes a certificate and has it
 * trusted for the length of a test; Configure then fills in a sender and a small message, which a
 * test changes before it calls SendHTML. The server's sessions record the handshake, login,
 * recipients and data, while a ScopedPrompter collects the messages meant for the user. Trust and
 * connect routes are shared by all senders, so they are put back after each test.
 */
#include "online/OrvaneMail.h"
#include "online/HttpsTransfer.h"
#include "platform/rtl/Stream.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/SmtpStandIn.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The stand-ins' certificate is trusted for the test's length only.
class OrvaneMailTest : public ::testing::Test {
  protected:
    // The old trust file is read before it is replaced, since TearDown needs it to restore the
    // setting. A fatal failure here makes Googletest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("mail"));
        FSavedTrust = TrustedCertificateFile();
        SetTrustedCertificateFile(FCertificate.CertFile);
    }
    void TearDown() override
    {
        SetTrustedCertificateFile(FSavedTrust);
        SetMailConnectRoutes({});
    }

    // A sender for the stand-in on the configured port; a port that is not the stand-in's own is routed to it.
    void Configure(TOrvaneMail& mail, const SmtpStandIn& server, quint16 port, bool ssl = true)
    {
        // The server settings come before Clear, which leaves them alone and empties the message,
        // and the message is filled in after it. Tests that add lines, recipients or attachments
        // must do so after Configure, or Clear would drop them.
        mail.SetHost(QStringLiteral("127.0.0.1"));
        mail.SetPort(port);
        mail.SetUserName(QStringLiteral("organiser"));
        mail.SetPassword(QStringLiteral("s3cret"));
        mail.SetUseAuthentication(true);
        mail.SetUseSSL(ssl);
        if (port != server.Port())
            SetMailConnectRoutes({QStringLiteral("127.0.0.1:%1:127.0.0.1:%2").arg(port).arg(server.Port())});
        mail.Clear();
        mail.ATo.Add(QStringLiteral("a@b.nl"));
        mail.ASubject = QStringLiteral("Order of play");
        mail.ASender = QStringLiteral("desk@club.nl");
        mail.APlainText.Add(QStringLiteral("Hello"));
        mail.AHTML.Add(QStringLiteral("<p>Hello</p>"));
    }

    // Writes a file in the fixture's directory and returns its full path. QFile closes when it
    // goes out of scope, so the data is on disk by the time the caller uses the path.
    QString WriteFile(const QString& name, const QByteArray& data)
    {
        const QString path = FDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }

    // Removed with everything in it when the fixture is destroyed, so certificates and attachments
    // need no cleaning up.
    QTemporaryDir FDir;
    TTestCertificate FCertificate;
    QString FSavedTrust;
};

// The message with its random boundaries named B1, B2, ... in order of appearance and the date fixed, so that
// the layout can be compared byte for byte.
QString Normalised(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    // Matches with an equals sign only. The loop depends on that to tell boundaries still to be
    // renamed from those already done.
    static const QRegularExpression boundary(QStringLiteral("boundary=([-0-9A-Za-z]+)"));
    int n = 0;
    for (;;) {
        const QRegularExpressionMatch m = boundary.match(text);
        if (!m.hasMatch())
            break;
        // Replaces the boundary wherever it occurs, so the separator lines between the parts
        // change along with the header that declares it.
        text.replace(m.captured(1), QStringLiteral("B%1").arg(++n));
        // The colon hides a renamed boundary from the next search. Without it the first header
        // would match again as B1, become B2, and the loop would not end. After the loop the
        // colons become equals signs again.
        text.replace(QStringLiteral("boundary=B%1").arg(n), QStringLiteral("boundary:B%1").arg(n));
    }
    text.replace(QStringLiteral("boundary:"), QStringLiteral("boundary="));
    // The multiline option lets ^ match at the start of a header line inside the message, not just
    // at the start of the text.
    static const QRegularExpression date(QStringLiteral("^Date: [^\r]*\r\n"), QRegularExpression::MultilineOption);
    text.replace(date, QStringLiteral("Date: D\r\n"));
    return text;
}

// Ends in an empty line because the line break before the next separator is included here.
const char* const PlainPart = "Content-Type: text/plain; charset=utf-8\r\n"
                              "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                              "Hello\r\n\r\n";
// Has a single line break at its end, unlike the plain part: in the picture cases another HTML
// line follows, so the expected texts add the last break themselves.
const char* const HtmlPart = "Content-Type: text/html; charset=utf-8\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                             "<p>Hello</p>\r\n";
// The data line is the base64 of the six bytes the picture event supplies. The content id keeps
// the capitals of the src attribute, while the type is found from the extension in any case.
const char* const PicturePart = "Content-Type: image/png\r\n"
                                "Content-Transfer-Encoding: base64\r\n"
                                "Content-ID: <Logo.PNG>\r\n"
                                "Content-Disposition: inline\r\n\r\n"
                                "iVBORw0K\r\n";
// The data line is the base64 of the ten bytes written to list.pdf. The name appears without its
// directory, although the attachment is added by full path.
const char* const AttachmentPart = "Content-Disposition: attachment; filename=\"list.pdf\"\r\n"
                                   "Content-Type: application/pdf\r\n"
                                   "Content-Transfer-Encoding: base64\r\n"
                                   "Content-Description: list.pdf\r\n\r\n"
                                   "JVBERi0xLjQgeA==\r\n";

// The headers of the whole message as Normalised leaves them. The outermost boundary is the first
// to appear, so it is B1 in each layout. With no sender name set, the address serves as the name
// too.
QString Head(const char* type)
{
    return QStringLiteral("Content-Type: %1; boundary=B1\r\nMime-Version: 1.0\r\nDate: D\r\n"
                          "From: \"desk@club.nl\" <desk@club.nl>\r\nTo: a@b.nl\r\nSubject: Order of play\r\n\r\n")
        .arg(QLatin1String(type));
}

// One combination of picture and attachment, with the complete message expected for it.
struct TLayoutCase {
    const char* Name;
    bool Picture;
    bool Attachment;
    QString Expected;
};

// The nesting grows with the content. Plain text and HTML form an alternative group; a picture
// puts the HTML in a related group together with it; an attachment puts all of that in a mixed
// group. With both, mixed is B1, alternative B2 and related B3, and the groups close in the
// reverse order.
TEST_F(OrvaneMailTest, TheFourLayoutsAreBuiltByteForByte)
{
    const QString plain = QLatin1String(PlainPart), html = QLatin1String(HtmlPart),
                  picture = QLatin1String(PicturePart), attachment = QLatin1String(AttachmentPart);
    // The src now points to the content id, and each equals sign is written as =3D by the
    // quoted-printable encoding.
    const QString htmlWithCid = html + QStringLiteral("<IMG SRC=3D\"cid:Logo.PNG\" alt=3D\"logo.png\">\r\n");
    const TLayoutCase cases[] = {
        {"picture and attachment", true, true,
         Head("multipart/mixed") + "--B1\r\nContent-Type: multipart/alternative; boundary=B2\r\n\r\n--B2\r\n" + plain +
             "--B2\r\nContent-Type: multipart/related; boundary=B3\r\n\r\n--B3\r\n" + htmlWithCid + "\r\n--B3\r\n" +
             picture + "--B3--\r\n\r\n--B2--\r\n\r\n--B1\r\n" + attachment + "--B1--\r\n"},
        {"attachment only", false, true,
         Head("multipart/mixed") + "--B1\r\nContent-Type: multipart/alternative; boundary=B2\r\n\r\n--B2\r\n" + plain +
             "--B2\r\n" + html + "\r\n--B2--\r\n\r\n--B1\r\n" + attachment + "--B1--\r\n"},
        {"picture only", true, false,
         Head("multipart/alternative") + "--B1\r\n" + plain +
             "--B1\r\nContent-Type: multipart/related; boundary=B2\r\n\r\n--B2\r\n" + htmlWithCid + "\r\n--B2\r\n" +
             picture + "--B2--\r\n\r\n--B1--\r\n"},
        {"neither", false, false,
         Head("multipart/alternative") + "--B1\r\n" + plain + "--B1\r\n" + html + "\r\n--B1--\r\n"},
    };
    const QString pdf = WriteFile(QStringLiteral("list.pdf"), "%PDF-1.4 x");
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server and sender for each case, so that the session checked below is the one of
        // this case.
        SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
        ASSERT_TRUE(server.Listening());
        ScopedPrompter prompter;
        TOrvaneMail mail;
        Configure(mail, server, 587);
        if (c.Picture)
            mail.AHTML.Add(QStringLiteral("<IMG SRC=\"Logo.PNG\" alt=\"logo.png\">"));
        if (c.Attachment)
            mail.Attachments.Add(pdf);
        // The length is given because the bytes are no ordinary text; the six bytes are the 0x89,
        // PNG and a line break.
        mail.SetOnPictureEvent([](const QString& name, TMemoryStream& s) {
            if (name == QLatin1String("Logo.PNG"))
                s.Data() = QByteArray("\x89PNG\r\n", 6);
        });
        EXPECT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
        EXPECT_TRUE(prompter->Messages.isEmpty());
        const auto sessions = server.Sessions();
        // Asserted before the first session is used: with an empty list sessions[0] would be out
        // of range.
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(Normalised(sessions[0].Data).toStdString(), c.Expected.toStdString());
    }
}

// The HTML part as it arrived, undoing the quoted-printable of "=" only (the tests' lines hold no other).
QString HtmlOf(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    // Looks for the part's type first, so the header end found next is that of the HTML part and
    // not of the message or the plain part. The 4 steps over the empty line itself.
    const qsizetype start = text.indexOf(QStringLiteral("text/html"));
    const qsizetype body = text.indexOf(QStringLiteral("\r\n\r\n"), start) + 4;
    // The search stops at the break directly before the separator, so the HTML's own last line
    // break stays in the text: "Hi", break, break, separator gives "Hi" and one break.
    const qsizetype end = text.indexOf(QStringLiteral("\r\n--"), body);
    return text.mid(body, end - body).replace(QStringLiteral("=3D"), QStringLiteral("="));
}

TEST_F(OrvaneMailTest, OnePicturePerLineByContentIdAsWrittenAndEmptyPicturesDropped)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, quint16(server.Port()));
    // Drops the paragraph Configure added, so the HTML consists of exactly the three lines below.
    mail.AHTML.Clear();
    mail.AHTML.Add(QStringLiteral("<img src=\"Top.Jpg\"><img src=\"second.png\">"));
    mail.AHTML.Add(QStringLiteral("<p>no picture</p><IMG Src=\"missing.gif\">"));
    mail.AHTML.Add(QStringLiteral("<IMG src=\"empty.webp\">"));
    QStringList asked;
    // Put in front of the name as it is, so the slash has to be part of it. The content ids later
    // show the name without this path.
    mail.ImagePath = QStringLiteral("pics/");
    // With an event set, the event supplies the pictures and no file is needed: missing.gif gets
    // its bytes here just as Top.Jpg does. For empty.webp the stream is left empty.
    mail.SetOnPictureEvent([&asked](const QString& name, TMemoryStream& s) {
        asked << name;
        if (name != QLatin1String("pics/empty.webp"))
            s.Data() = "bytes";
    });
    ASSERT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    // The second tag of a line is not taken; the tag itself is found in any case.
    EXPECT_EQ(asked, (QStringList{"pics/Top.Jpg", "pics/missing.gif", "pics/empty.webp"}));
    const QByteArray data = server.Sessions().at(0).Data;
    EXPECT_EQ(HtmlOf(data).toStdString(), QStringLiteral("<img src=\"cid:Top.Jpg\"><img src=\"second.png\">\r\n"
                                                         "<p>no picture</p><IMG Src=\"cid:missing.gif\">\r\n"
                                                         "<IMG src=\"cid:empty.webp\">\r\n")
                                              .toStdString());
    EXPECT_TRUE(data.contains("Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n"
                              "Content-ID: <Top.Jpg>\r\nContent-Disposition: inline\r\n"));
    // The picture event gave nothing for it, so the part is left out and the HTML still names it.
    EXPECT_FALSE(data.contains("Content-ID: <empty.webp>"));
}

TEST_F(OrvaneMailTest, PictureTypesFollowTheExtension)
{
    // Capitals in the extension make no difference. An extension that is not known, such as svg,
    // or a name without one falls back to image/gif.
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "image/png"},  {"a.PNG", "image/png"},   {"a.bmp", "image/bmp"},
        {"a.jpg", "image/jpeg"}, {"a.JPEG", "image/jpeg"}, {"a.webp", "image/webp"},
        {"a.gif", "image/gif"},  {"a.svg", "image/gif"},   {"a", "image/gif"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(MailPictureContentType(QLatin1String(name)), QLatin1String(type)) << name;
}

TEST_F(OrvaneMailTest, WithoutAPictureEventOnlyExistingFilesAreAttached)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, quint16(server.Port()));
    // The first picture exists on disk, the second picture and the attachment do not. Without an
    // event the sender has to find them by path, which is why ImagePath is the fixture's directory
    // with a slash added.
    WriteFile(QStringLiteral("here.png"), "png");
    mail.ImagePath = FDir.path() + QLatin1Char('/');
    mail.AHTML.Add(QStringLiteral("<img src=\"here.png\">"));
    mail.AHTML.Add(QStringLiteral("<img src=\"gone.png\">"));
    mail.Attachments.Add(FDir.filePath(QStringLiteral("gone.pdf")));
    ASSERT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    const QByteArray data = server.Sessions().at(0).Data;
    // cG5n is the base64 of the three letters written to the file, so the part holds the file's
    // real content.
    EXPECT_TRUE(data.contains("Content-ID: <here.png>\r\nContent-Disposition: inline\r\n\r\ncG5n\r\n"));
    EXPECT_FALSE(data.contains("Content-ID: <gone.png>"));
    // A missing attachment is skipped silently; the message stays "mixed" as one was asked for.
    EXPECT_TRUE(data.startsWith("Content-Type: multipart/mixed"));
    EXPECT_FALSE(data.contains("gone.pdf"));
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(OrvaneMailTest, AnEmptyHtmlPartSendsNothing)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, quint16(server.Port()));
    mail.AHTML.Clear();
    // An attachment alone is not enough to send a message. SendHTML returns false and shows the
    // user nothing.
    mail.Attachments.Add(WriteFile(QStringLiteral("list.pdf"), "x"));
    EXPECT_FALSE(mail.SendHTML());
    EXPECT_TRUE(prompter->Messages.isEmpty());
    // A session of its own afterwards shows the stand-in had had none.
    mail.AHTML.Add(QStringLiteral("<p>now</p>"));
    EXPECT_TRUE(mail.SendHTML());
    // One session, though SendHTML was called twice: the first call returned before it made a
    // connection.
    EXPECT_EQ(server.Sessions().size(), 1u);
}

struct TTlsCase {
    const char* Name;
    SmtpStandIn::TMode Mode;
    quint16 Port; // 0: the stand-in's own
    const char* Mechanisms;
    bool ImplicitTls;
};

TEST_F(OrvaneMailTest, TheConfiguredPortDecidesBetweenImplicitTlsAndStartTls)
{
    const TTlsCase cases[] = {
        {"587 with STARTTLS, PLAIN", SmtpStandIn::TMode::StartTls, 587, "PLAIN", false},
        {"25 with STARTTLS, LOGIN", SmtpStandIn::TMode::StartTls, 25, "LOGIN", false},
        {"its own port with STARTTLS", SmtpStandIn::TMode::StartTls, 0, "PLAIN LOGIN", false},
        {"465 implicit, PLAIN", SmtpStandIn::TMode::ImplicitTls, 465, "PLAIN", true},
        {"465 implicit, LOGIN", SmtpStandIn::TMode::ImplicitTls, 465, "LOGIN", true},
    };
    for (const TTlsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SmtpStandIn server(FCertificate, c.Mode);
        server.Mechanisms = QLatin1String(c.Mechanisms);
        ScopedPrompter prompter;
        TOrvaneMail mail;
        Configure(mail, server, c.Port ? c.Port : quint16(server.Port()));
        EXPECT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
        const auto sessions = server.Sessions();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].TlsAtStart, c.ImplicitTls);
        EXPECT_EQ(sessions[0].StartTls, !c.ImplicitTls);
        // Whichever way TLS began, the login has to come after it.
        EXPECT_TRUE(sessions[0].AuthOverTls);
        // Any mechanism the server offered will do, so the case offering both PLAIN and LOGIN does
        // not prescribe which one the sender picks.
        EXPECT_TRUE(QString::fromLatin1(c.Mechanisms).split(' ').contains(sessions[0].AuthMechanism));
        EXPECT_EQ(sessions[0].AuthUser, QStringLiteral("organiser"));
        EXPECT_EQ(sessions[0].AuthPassword, QStringLiteral("s3cret"));
        EXPECT_EQ(sessions[0].Recipients, QStringList{QStringLiteral("a@b.nl")});
        EXPECT_FALSE(sessions[0].Data.isEmpty());
    }
}

TEST_F(OrvaneMailTest, A465ConnectionIsNeverTriedWithStartTls)
{
    // A server that waits for STARTTLS on 465 hears TLS from the first byte and nothing in clear.
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, 465);
    EXPECT_FALSE(mail.SendHTML());
    // A single message shows that the failure is reported once, with no second attempt that brings
    // a message of its own.
    EXPECT_EQ(prompter->Messages.size(), 1);
    // How many sessions were recorded is left open; what matters is that none of them got a login
    // or a mail.
    for (const TSmtpSession& s : server.Sessions()) {
        EXPECT_TRUE(s.AuthMechanism.isEmpty());
        EXPECT_TRUE(s.Data.isEmpty());
    }
}

TEST_F(OrvaneMailTest, AServerWithAnUntrustedCertificateGetsNeitherPasswordNorMail)
{
    // The trust file holds the fixture's own certificate, not this one, so the sender must refuse
    // the server although both were made in the same way.
    const TTestCertificate stranger = MakeTestCertificate(FDir.path(), QStringLiteral("stranger"));
    for (const SmtpStandIn::TMode mode : {SmtpStandIn::TMode::StartTls, SmtpStandIn::TMode::ImplicitTls}) {
        SmtpStandIn server(stranger, mode);
        ScopedPrompter prompter;
        TOrvaneMail mail;
        // Each mode is reached through a port that fits it, so the certificate is the reason for
        // the failure and not the way TLS starts.
        Configure(mail, server, mode == SmtpStandIn::TMode::ImplicitTls ? 465 : 587);
        EXPECT_FALSE(mail.SendHTML());
        ASSERT_EQ(prompter->Messages.size(), 1);
        // No server reply exists at this point, so the text speaks of an error message and not of
        // something that came back from the mailserver. What follows is left unchecked.
        EXPECT_TRUE(prompter->Messages[0].startsWith(
            QStringLiteral("An error occurred while sending to a@b.nl.\r\nThis is the error message:\r\n\r\n")))
            << prompter->Messages[0].toStdString();
        EXPECT_EQ(prompter->Types.at(0), TMsgDlgType::mtError);
        const auto sessions = server.Sessions();
        ASSERT_EQ(sessions.size(), 1u);
        // The connection was made and broke off in the handshake, before the login and the data.
        EXPECT_TRUE(sessions[0].HandshakeFailed);
        EXPECT_TRUE(sessions[0].AuthMechanism.isEmpty());
        EXPECT_TRUE(sessions[0].Data.isEmpty());
    }
}

TEST_F(OrvaneMailTest, ARefusedRecipientShowsTheServersReplyAndPutsItOnTheClipboard)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    server.RecipientReplies[QStringLiteral("a@b.nl")] = QStringLiteral("550 5.1.1 No such user here");
    ScopedPrompter prompter;
    // Emptied first, so that the text found there at the end must come from this send.
    QGuiApplication::clipboard()->clear();
    TOrvaneMail mail;
    Configure(mail, server, 587);
    EXPECT_FALSE(mail.SendHTML());
    ASSERT_EQ(prompter->Messages.size(), 1);
    // The reply is shown word for word, including its code, after a fixed introduction. The
    // clipboard gets the reply without that introduction.
    EXPECT_EQ(prompter->Messages[0].toStdString(), "An error occurred while sending to a@b.nl.\r\nThe following "
                                                   "message came back from the mailserver:\r\n\r\n"
                                                   "550 5.1.1 No such user here");
    EXPECT_EQ(prompter->Types.at(0), TMsgDlgType::mtError);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "550 5.1.1 No such user here");
    EXPECT_TRUE(server.Sessions().at(0).Data.isEmpty());
}

TEST_F(OrvaneMailTest, AWrongPasswordShowsTheServersReply)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    // Configure gives the sender a different password, so the login fails while the connection and
    // TLS are in order.
    server.Password = QStringLiteral("other");
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, 587);
    EXPECT_FALSE(mail.SendHTML());
    ASSERT_EQ(prompter->Messages.size(), 1);
    // Just the end is compared: the server's reply, preceded by the same introduction as for a
    // refused recipient.
    EXPECT_TRUE(prompter->Messages[0].endsWith(QStringLiteral("mailserver:\r\n\r\n535 5.7.8 Authentication "
                                                              "credentials invalid")))
        << prompter->Messages[0].toStdString();
}

TEST_F(OrvaneMailTest, AServerThatCannotBeReachedShowsTheSettingsHelp)
{
    // Nothing listens there.
    const TReservedPort refusing;
    // Port 0 would mean that no port could be reserved, and the test would then say nothing about
    // a refused connection.
    ASSERT_NE(refusing.Port(), 0);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    mail.SetHost(QStringLiteral("127.0.0.1"));
    mail.SetPort(refusing.Port());
    mail.ATo.Add(QStringLiteral("a@b.nl"));
    mail.AHTML.Add(QStringLiteral("<p>x</p>"));
    EXPECT_FALSE(mail.SendHTML());
    ASSERT_EQ(prompter->Messages.size(), 1);
    // A failed connection gets a help text about settings instead of the technical error. Its
    // start and end are compared, not the part between.
    EXPECT_TRUE(prompter->Messages[0].startsWith(QStringLiteral("Your mailserver can not be found.")));
    EXPECT_TRUE(prompter->Messages[0].endsWith(
        QStringLiteral("send any emails.\rYou can temporarily shut these down or configure them.")));
}

TEST_F(OrvaneMailTest, AddressesAndHeadersOfTheMessage)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, 587);
    // Added to the recipient Configure has already put in, which gives two addresses on the To
    // line.
    mail.ATo.Add(QStringLiteral("c@d.nl"));
    mail.ACC.Add(QStringLiteral("copy@d.nl"));
    mail.ABCC.Add(QStringLiteral("hidden@d.nl"));
    mail.ASenderName = QStringLiteral("Desk \"Club\"");
    // A line break in the subject cannot start a header of its own.
    mail.ASubject = QStringLiteral("Draw\r\nBcc: evil@x.nl");
    mail.RequestReadReceipt = true;
    ASSERT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    const TSmtpSession s = server.Sessions().at(0);
    EXPECT_EQ(s.MailFrom, QStringLiteral("<desk@club.nl>"));
    // The recipients given to the server are those of To, Cc and Bcc, in that order. The hidden
    // one gets its mail through this list, as the headers must not mention it.
    EXPECT_EQ(s.Recipients, (QStringList{"a@b.nl", "c@d.nl", "copy@d.nl", "hidden@d.nl"}));
    // Cuts the message at the first empty line. The added 2 keep the line break of the last
    // header, so a search text ending in a break can match that header as well.
    const QByteArray head = s.Data.left(s.Data.indexOf("\r\n\r\n") + 2);
    EXPECT_TRUE(head.contains("From: \"Desk \\\"Club\\\"\" <desk@club.nl>\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("To: a@b.nl, c@d.nl\r\n"));
    EXPECT_TRUE(head.contains("Cc: copy@d.nl\r\n"));
    EXPECT_TRUE(head.contains("Subject: Draw  Bcc: evil@x.nl\r\n"));
    EXPECT_TRUE(head.contains("Disposition-Notification-To: desk@club.nl\r\n"));
    EXPECT_FALSE(head.contains("hidden"));
    // The line break in front matters: the letters Bcc do occur within the subject, and the check
    // is that no header line starts with them.
    EXPECT_FALSE(head.contains("\r\nBcc:"));
}

TEST_F(OrvaneMailTest, TextOutsideAsciiIsEncodedInHeadersAndUtf8InTheParts)
{
    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    ScopedPrompter prompter;
    TOrvaneMail mail;
    Configure(mail, server, 587);
    mail.ASubject = QStringLiteral("Planning März");
    mail.ASenderName = QStringLiteral("Jürgen");
    mail.AHTML.Clear();
    mail.AHTML.Add(QStringLiteral("Zoë"));
    ASSERT_TRUE(mail.SendHTML()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    const QByteArray data = server.Sessions().at(0).Data;
    // A header with letters outside ASCII is written as one encoded word: the character set, a B
    // for base64 and the encoded UTF-8 bytes. In the From line the name is encoded and the address
    // stays readable.
    EXPECT_TRUE(data.contains("Subject: =?utf-8?B?" + QStringLiteral("Planning März").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(data.contains("From: =?utf-8?B?" + QStringLiteral("Jürgen").toUtf8().toBase64() + "?= <desk@club.nl>"));
    // In the body the same kind of letter goes out as quoted-printable: the ë is the two UTF-8
    // bytes C3 and AB, so it becomes =C3=AB.
    EXPECT_TRUE(data.contains("Zo=C3=AB"));
}

// Needs no server, as nothing is sent. One sender can be used for several messages: Clear empties
// the recipients, subject, receipt request and image path, while host, port and the use of SSL
// stay. Configure relies on this when it calls Clear after the settings.
TEST_F(OrvaneMailTest, ClearKeepsTheServerSettings)
{
    TOrvaneMail mail;
    mail.SetHost(QStringLiteral("smtp.club.nl"));
    mail.SetPort(587);
    mail.SetUseSSL(true);
    mail.ATo.Add(QStringLiteral("a@b.nl"));
    mail.ASubject = QStringLiteral("s");
    mail.RequestReadReceipt = true;
    mail.ImagePath = QStringLiteral("x");
    mail.Clear();
    EXPECT_EQ(mail.ATo.Count(), 0);
    EXPECT_TRUE(mail.ASubject.isEmpty());
    EXPECT_FALSE(mail.RequestReadReceipt);
    EXPECT_TRUE(mail.ImagePath.isEmpty());
    EXPECT_EQ(mail.Host(), QStringLiteral("smtp.club.nl"));
    EXPECT_EQ(mail.Port(), 587);
    EXPECT_TRUE(mail.UseSSL());
}

} // namespace
