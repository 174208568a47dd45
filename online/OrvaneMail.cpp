/*
 * Sends one e-mail through libcurl. SendHTML sets up the connection, lets TakePictures rewrite the
 * HTML so that its pictures are referred to by content id, builds the MIME tree and the headers,
 * and runs the transfer in a single blocking call. During that call ServerReplies collects what
 * the server answers in a TReplyLog, from which the error box is filled when the server refused
 * something. The connect routes are shared by all mail objects of the process, while server
 * settings and message belong to the object.
 */
#include "online/OrvaneMail.h"

#include "online/HttpsTransfer.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Services.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// One list for the whole process, created on first use; SetMailConnectRoutes replaces it and
// SendHTML reads it.
QStringList& ConnectRoutes()
{
    static QStringList routes;
    return routes;
}

// Shown when the connection failed or timed out and the server had sent no refusal of its own.
const QString SocketErrorText = QStringLiteral(
    "Your mailserver can not be found. Please check your email settings in menu Extra-Options, tab Internet.\r\n"
    "You can get the right settings from your internet-provider or your system administrator.\r\n\r\n"
    "-Check the name of the mailserver.\r\n"
    "-Also you may have a firewall or virusscanner which does not allow the Brackora to send any emails.\r"
    "You can temporarily shut these down or configure them.");

// These deleters tie each libcurl object to its own release function, so every early return in
// SendHTML frees what was made so far.
struct MailCurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MailMimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct MailListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlList = std::unique_ptr<curl_slist, MailListDeleter>;

// libcurl copies the line, so a temporary may be passed. It returns the head of the list, which
// for a non-empty list is the pointer already held; without the release, reset would free the very
// list it is given. On failure the result is null and the old list stays owned and unchanged.
void Append(CurlList& list, const QByteArray& line)
{
    curl_slist* added = curl_slist_append(list.get(), line.constData());
    if (added) {
        (void)list.release();
        list.reset(added);
    }
}

// The server's replies, line by line. Only what comes in is looked at, so the
// password the client sends never passes through here.
struct TReplyLog {
    // Bytes after the last line break; a line may arrive spread over several calls.
    QByteArray Pending;
    // The lines of the reply now coming in, emptied when that reply ends.
    QStringList Lines;
    // The last refusal: a QUIT after it gets a friendly "221" that must not hide it.
    QStringList LastError;
};

// The debug callback of libcurl, called for traffic in both directions and for its own messages.
// It must return 0.
int ServerReplies(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* log = static_cast<TReplyLog*>(user);
    log->Pending.append(data, qsizetype(size));
    qsizetype end;
    while ((end = log->Pending.indexOf('\n')) >= 0) {
        // Decoding waits for the whole line, so a UTF-8 character split between two calls stays
        // intact. Trimming removes the carriage return.
        const QString line = QString::fromUtf8(log->Pending.left(end)).trimmed();
        log->Pending.remove(0, end + 1);
        log->Lines << line;
        // "250-..." goes on, "250 ..." (or a bare code) ends the reply.
        if (line.size() >= 3 && (line.size() == 3 || line.at(3) != QLatin1Char('-'))) {
            // Codes from 400 up are refusals. After "550-Mailbox unknown" and "550 Try another",
            // LastError holds both lines; a following "221 Bye" clears Lines but leaves LastError
            // alone. Text that is no number converts to 0 and is not taken for a refusal.
            if (line.left(3).toInt() >= 400)
                log->LastError = log->Lines;
            log->Lines.clear();
        }
    }
    return 0;
}

// A header value on one line: a line break in a subject or a name would start a header of its own.
QString OneLine(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Accepts codes 32 to 126, so control characters such as a tab also count as not plain. An empty
// text is plain.
bool IsPlainAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// Text outside printable ASCII travels as an encoded word.
QByteArray HeaderText(const QString& value)
{
    const QString s = OneLine(value);
    if (IsPlainAscii(s))
        return s.toUtf8();
    // Base64 of the UTF-8 bytes: "é" becomes "=?utf-8?B?w6k=?=".
    return "=?utf-8?B?" + s.toUtf8().toBase64() + "?=";
}

// A plain name goes between quotes, so a comma or bracket in it is not read as address syntax. An
// encoded word goes without quotes, since mail readers do not decode it inside them.
QByteArray DisplayName(const QString& name)
{
    const QString s = OneLine(name);
    if (!IsPlainAscii(s))
        return HeaderText(s);
    QString quoted = s;
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslashes
    // added for the quotes would be doubled too.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return '"' + quoted.toUtf8() + '"';
}

// One address per line of the list. Blank lines are dropped, so they give no empty recipient and
// no stray comma in a header.
QStringList Addresses(const TStringList& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) {
        const QString a = OneLine(list.Strings(i)).trimmed();
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

// ContentID is the source exactly as the HTML had it; FileName is that source with the image path
// in front.
struct TPicture {
    QString ContentID;
    QString FileName;
};

// The first picture tag of each line: its source becomes a content id and the line refers to it by cid.
QList<TPicture> TakePictures(TStringList& html, const QString& imagePath)
{
    static const QString Tag = QStringLiteral("<img src=\"");
    QList<TPicture> pictures;
    for (int i = 0; i < html.Count(); ++i) {
        QString line = html.Strings(i);
        // The search runs on a lower-case copy, so "<IMG SRC=" is found too. The source must
        // follow the tag name directly and stand in double quotes.
        const qsizetype p = line.toLower().indexOf(Tag);
        if (p < 0)
            continue;
        const qsizetype start = p + Tag.size();
        const qsizetype end = line.indexOf(QLatin1Char('"'), start);
        // Covers an empty source as well as a missing closing quote, where indexOf gives -1. Such
        // a line stays as it is.
        if (end <= start)
            continue;
        const QString source = line.mid(start, end - start);
        const qsizetype at = line.indexOf(source, 0, Qt::CaseInsensitive);
        line.replace(at, source.size(), QStringLiteral("cid:") + source);
        html.SetString(i, line);
        // With image path "img/", the source "logo.png" reads "cid:logo.png" in the HTML, has
        // content id "logo.png" and is loaded from "img/logo.png".
        pictures.append({source, imagePath + source});
    }
    return pictures;
}

// libcurl copies the data, so the buffer need not outlive the call. Quoted-printable keeps the
// lines short and in ASCII whatever the text holds.
void TextPart(curl_mimepart* part, const QByteArray& data, const char* type)
{
    curl_mime_data(part, data.constData(), size_t(data.size()));
    curl_mime_type(part, type);
    curl_mime_encoder(part, "quoted-printable");
}

// The part takes ownership of the new sub-tree, so the returned pointer must not be freed;
// releasing the top-level mime releases it as well.
curl_mime* Subparts(CURL* c, curl_mimepart* part, const char* type)
{
    curl_mime* sub = curl_mime_init(c);
    curl_mime_subparts(part, sub);
    curl_mime_type(part, type);
    return sub;
}

void ShowErrorBox(const QString& text)
{
    MessageDlg(text, TMsgDlgType::mtError, mbOK);
}

void ToClipboard(const QString& text)
{
    // The clipboard needs a GUI application; under a plain QCoreApplication the text is dropped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text);
}

bool IsSocketError(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return true;
    default:
        return false;
    }
}

} // namespace

QString MailPictureContentType(const QString& fileName)
{
    // The comparison ignores case, so "photo.JPG" is image/jpeg. An unknown or missing extension
    // is treated as GIF.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (ext == QLatin1String("bmp"))
        return QStringLiteral("image/bmp");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/gif");
}

void SetMailConnectRoutes(const QStringList& routes)
{
    ConnectRoutes() = routes;
}

// The picture event stays too, along with the host, port and login.
void TOrvaneMail::Clear()
{
    ATo.Clear();
    ACC.Clear();
    ABCC.Clear();
    APlainText.Clear();
    AHTML.Clear();
    Attachments.Clear();
    ASubject.clear();
    ASender.clear();
    ASenderName.clear();
    ImagePath.clear();
    RequestReadReceipt = false;
}

bool TOrvaneMail::SendHTML()
{
    if (AHTML.Count() == 0)
        return false;
    static std::once_flag once;
    // The global set-up of libcurl must run once before any handle is used; call_once also holds
    // back a second thread until it is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, MailCurlDeleter> handle(curl_easy_init());
    const QString firstTo = ATo.Count() > 0 ? ATo.Strings(0) : QString();
    // Prepared before the handle is checked, because both the failed set-up and the last error
    // branch begin with it.
    const QString otherError =
        QStringLiteral("An error occurred while sending to %1.\r\nThis is the error message:").arg(firstTo) +
        QStringLiteral("\r\n\r\n");
    if (!handle) {
        ShowErrorBox(otherError + QStringLiteral("The mail could not be set up."));
        return false;
    }
    CURL* c = handle.get();

    // Port 465 is encrypted from the first byte; on any other port the server must switch to TLS before
    // anything else is said. The configured port is the one used either way.
    const bool implicitTls = FUseSSL && FPort == 465;
    const QString url = QStringLiteral("%1://%2:%3")
                            .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), FHost)
                            .arg(FPort);
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy name also switches off a proxy set in the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    // With CURLUSESSL_ALL the transfer fails when the server does not offer TLS, instead of going
    // on unencrypted. The option is read as a long, hence the cast.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(FUseSSL ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    ApplyVerifiedTls(c);
    // libcurl keeps the pointer to a list and makes no copy, so this list, like the headers and
    // recipients below, is declared where it lives until the transfer is over.
    CurlList routes;
    for (const QString& r : ConnectRoutes())
        Append(routes, r.toUtf8());
    if (routes)
        curl_easy_setopt(c, CURLOPT_CONNECT_TO, routes.get());
    const QByteArray user = FUserName.toUtf8(), password = FPassword.toUtf8();
    if (FUseAuthentication) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    // Must come before AHTML is turned into bytes below, or the mail would go out with the old
    // picture sources.
    const QList<TPicture> pictures = TakePictures(AHTML, ImagePath);
    QList<QByteArray> pictureData;
    for (const TPicture& picture : pictures) {
        QByteArray bytes;
        // The event, when set, replaces reading from disk; it receives the name with the image
        // path already in front.
        if (FOnPictureEvent) {
            TMemoryStream stream;
            FOnPictureEvent(picture.FileName, stream);
            bytes = stream.Data();
        } else {
            QFile file(picture.FileName);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        // A picture that could not be loaded still adds an empty entry, so both lists keep the
        // same index. The loop that builds the parts skips it.
        pictureData.append(bytes);
    }
    QStringList attachments;
    for (int i = 0; i < Attachments.Count(); ++i)
        if (QFileInfo(Attachments.Strings(i)).isFile())
            attachments << Attachments.Strings(i);
    const bool hasPictures = !pictures.isEmpty();
    const bool hasAttachments = Attachments.Count() > 0;

    std::unique_ptr<curl_mime, MailMimeDeleter> mime(curl_mime_init(c));
    const QByteArray plain = APlainText.Text().toUtf8();
    const QByteArray html = AHTML.Text().toUtf8();
    // The layout: plain text and HTML as alternatives; the pictures beside the HTML in a related part; the
    // attachments beside the alternatives in a mixed message.
    curl_mime* alternatives = mime.get();
    if (hasAttachments)
        alternatives = Subparts(c, curl_mime_addpart(mime.get()), "multipart/alternative");
    // Mail readers show the last alternative they can handle, so the plain text has to come before
    // the HTML.
    TextPart(curl_mime_addpart(alternatives), plain, "text/plain; charset=utf-8");
    curl_mime* related = alternatives;
    if (hasPictures)
        related = Subparts(c, curl_mime_addpart(alternatives), "multipart/related");
    TextPart(curl_mime_addpart(related), html, "text/html; charset=utf-8");
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (pictureData[i].isEmpty())
            continue;
        curl_mimepart* part = curl_mime_addpart(related);
        curl_mime_data(part, pictureData[i].constData(), size_t(pictureData[i].size()));
        curl_mime_type(part, MailPictureContentType(pictures[i].FileName).toUtf8().constData());
        curl_mime_encoder(part, "base64");
        CurlList headers;
        // This id must equal the text behind "cid:" in the HTML, or the reader can't match the
        // picture to its tag.
        Append(headers, "Content-ID: <" + OneLine(pictures[i].ContentID).toUtf8() + '>');
        Append(headers, "Content-Disposition: inline");
        // The final 1 hands the list to the part, which frees it; release keeps the CurlList from
        // freeing it a second time.
        curl_mime_headers(part, headers.release(), 1);
    }
    for (const QString& path : attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // Here libcurl takes just the path and reads the file while sending. It also sets the file
        // name from that path, which the next line replaces with the UTF-8 name.
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, OneLine(QFileInfo(path).fileName()).toUtf8().constData());
        curl_mime_encoder(part, "base64");
        CurlList headers;
        Append(headers, "Content-Description: " + HeaderText(QFileInfo(path).fileName()));
        curl_mime_headers(part, headers.release(), 1);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const QStringList to = Addresses(ATo), cc = Addresses(ACC), bcc = Addresses(ABCC);
    const QString sender = OneLine(ASender).trimmed();
    CurlList headers;
    Append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8());
    Append(headers,
           "From: " + DisplayName(ASenderName.isEmpty() ? sender : ASenderName) + " <" + sender.toUtf8() + '>');
    if (!to.isEmpty())
        Append(headers, "To: " + to.join(QStringLiteral(", ")).toUtf8());
    if (!cc.isEmpty())
        Append(headers, "Cc: " + cc.join(QStringLiteral(", ")).toUtf8());
    Append(headers, "Subject: " + HeaderText(ASubject));
    if (RequestReadReceipt)
        Append(headers, "Disposition-Notification-To: " + sender.toUtf8());
    // Has to agree with the tree built above: mixed when the alternatives were put in a part of
    // their own, alternative when they are the message itself. libcurl adds the boundary.
    Append(headers, hasAttachments ? "Content-Type: multipart/mixed" : "Content-Type: multipart/alternative");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    const QByteArray from = '<' + sender.toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    CurlList recipients;
    // Delivery follows this list and not the headers. The blind copies appear here alone, so the
    // other recipients do not see them.
    for (const QString& a : to + cc + bcc)
        Append(recipients, '<' + a.toUtf8() + '>');
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    TReplyLog replies;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, ServerReplies);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &replies);
    // Without verbose mode libcurl does not call the debug function, and no reply would be
    // recorded.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return true;
    // The server's own refusal comes first because it is the most precise; a rejected login, for
    // instance, shows the server's text. Only then is the libcurl code looked at.
    if (!replies.LastError.isEmpty()) {
        const QString reply = replies.LastError.join(QStringLiteral("\r\n"));
        ShowErrorBox(QStringLiteral("An error occurred while sending to %1.\r\nThe following message came back from "
                                    "the mailserver:")
                         .arg(firstTo) +
                     QStringLiteral("\r\n\r\n") + reply);
        ToClipboard(reply);
    } else if (IsSocketError(code)) {
        ShowErrorBox(SocketErrorText);
    } else {
        // libcurl may leave the buffer empty; its general text for the code is shown then.
        ShowErrorBox(otherError + QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
    }
    return false;
}
