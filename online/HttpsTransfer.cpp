/*
 * Each call runs one blocking HTTPS request on a fresh libcurl handle: a POST whose reply is
 * gathered in memory, or a GET whose body goes to a device as it arrives. Both refuse a plain
 * address first, let NewHandle set address, TLS and proxy, add their own options and callbacks,
 * and turn the outcome into a THttpResult through Finish. The callbacks reach the caller's data
 * through small structs on the stack, valid only while the transfer runs. The trusted certificate
 * file is shared by all transfers and read anew for each handle.
 */
#include "online/HttpsTransfer.h"

#include <QIODevice>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <optional>

namespace {
QString& TrustedFile()
{
    static QString file;
    return file;
}

void GlobalInit()
{
    // Global set-up must come before other libcurl use; the flag makes threads that start together
    // wait until the first has finished it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;

// Gives an empty pointer when libcurl has no handle to offer; callers turn that into
// CURLE_FAILED_INIT. libcurl copies string options, so the byte arrays need to live only for this
// call.
CurlPtr NewHandle(const QString& url, const THttpProxy& proxy, const QByteArray& urlBytes, const QByteArray& ca,
                  const QByteArray& proxyBytes)
{
    GlobalInit();
    CurlPtr c(curl_easy_init());
    if (!c)
        return c;
    Q_UNUSED(url);
    curl_easy_setopt(c.get(), CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    ApplyVerifiedTls(c.get());
    // HTTPS alone, also after a redirect: a plain http address would send logins and files in clear.
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    Q_UNUSED(ca);
    if (!proxy.Server.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_PROXY, proxyBytes.constData());
        curl_easy_setopt(c.get(), CURLOPT_PROXYPORT, long(proxy.Port));
    } else {
        // An empty proxy turns off the environment's proxy too.
        curl_easy_setopt(c.get(), CURLOPT_PROXY, "");
    }
    return c;
}

// TooLarge lets HttpPost tell its own limit from other failures, since libcurl reports a refused
// piece merely as a write error.
struct TReplyBuffer {
    QByteArray* Reply = nullptr;
    qint64 Limit = 0;
    bool TooLarge = false;
};

// Returning anything but the piece's size makes libcurl stop. With a limit of 100, 90 bytes held
// and 20 arriving, 110 exceeds it, so nothing of the piece is added and the transfer ends; exactly
// 100 still passes.
size_t AppendToBuffer(char* data, size_t size, size_t count, void* user)
{
    auto* buffer = static_cast<TReplyBuffer*>(user);
    const qint64 n = qint64(size * count);
    // libcurl hands over inflated pieces, so the limit holds for what a small compressed reply expands to.
    if (buffer->Limit > 0 && buffer->Reply->size() + n > buffer->Limit) {
        buffer->TooLarge = true;
        return 0;
    }
    buffer->Reply->append(data, qsizetype(n));
    return size * count;
}

// OnStart and OnProgress must point to function objects, though these may be empty: Progress
// dereferences the pointers first and then tests the functions.
struct TDownloadState {
    QIODevice* File = nullptr;
    CURL* Handle = nullptr;
    const THttpStart* OnStart = nullptr;
    const THttpProgress* OnProgress = nullptr;
    bool Started = false;
    bool WriteFailed = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    auto* s = static_cast<TDownloadState*>(user);
    const qint64 n = qint64(size * count);
    // A short write, as on a full disk, counts as failure: returning 0 makes libcurl end the
    // transfer instead of leaving a gap in the file.
    if (s->File->write(data, n) != n) {
        s->WriteFailed = true;
        return 0;
    }
    return size * count;
}

int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto* s = static_cast<TDownloadState*>(user);
    // libcurl reports a total of 0 until it knows the size, so OnStart waits for a positive one. A
    // reply that never announces its length never triggers it.
    if (!s->Started && dltotal > 0) {
        s->Started = true;
        if (*s->OnStart)
            (*s->OnStart)(qint64(dltotal));
    }
    if (*s->OnProgress && !(*s->OnProgress)(qint64(dlnow), qint64(dltotal)))
        return 1;
    return 0;
}

// libcurl calls this during the transfer, and about once a second while no byte moves, so a cancelled
// transfer hangs up on a peer that holds its answer.
int CancelWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// The refusal of an address that is no https address, before anything is sent; none for an https one.
std::optional<THttpResult> RefusePlainAddress(const QString& url)
{
    if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return std::nullopt;
    // Cutting at the question mark keeps query values out of the message: an address ending in
    // /a?key=1 is shown ending in /a.
    return THttpResult{int(CURLE_UNSUPPORTED_PROTOCOL), 0,
                       QStringLiteral("The address %1 is no https address; only verified HTTPS is used.")
                           .arg(url.section(u'?', 0, 0))};
}

// Must run before the handle is released, as the status is read from it. Status stays 0 when no
// answer came. libcurl's detailed text is preferred; an empty buffer falls back to the general
// text for the code.
THttpResult Finish(CURL* c, CURLcode code, const char* errorBuffer)
{
    THttpResult r;
    r.CurlCode = int(code);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.Status);
    if (code != CURLE_OK)
        r.Error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    return r;
}
} // namespace

void SetTrustedCertificateFile(const QString& pemFile)
{
    TrustedFile() = pemFile;
}

QString TrustedCertificateFile()
{
    return TrustedFile();
}

void ApplyVerifiedTls(void* curlHandle)
{
    // Verification stays on: an update, a reply or a mail server we cannot identify is not to be used.
    curl_easy_setopt(curlHandle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curlHandle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curlHandle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // libcurl copies the file name, so the temporary may go.
    const QByteArray ca = TrustedFile().toLocal8Bit();
    if (!ca.isEmpty()) {
        curl_easy_setopt(curlHandle, CURLOPT_CAINFO, ca.constData());
        // Clearing the directory keeps libcurl's default certificate folder from being trusted
        // beside the chosen file.
        curl_easy_setopt(curlHandle, CURLOPT_CAPATH, nullptr);
    }
}

THttpResult HttpPost(const QString& AUrl, const QByteArray& ABody, const QString& AContentType,
                     const THttpProxy& AProxy, int ATimeoutMs, QByteArray& AReply, const THttpPostOptions& AOptions)
{
    AReply.clear();
    if (const std::optional<THttpResult> refused = RefusePlainAddress(AUrl))
        return *refused;
    if (AOptions.Cancel && AOptions.Cancel->load())
        return THttpResult{int(CURLE_ABORTED_BY_CALLBACK), 0, QStringLiteral("The transfer was cancelled.")};
    const QByteArray url = AUrl.toUtf8(), ca = TrustedFile().toLocal8Bit(), proxy = AProxy.Server.toUtf8();
    CurlPtr c = NewHandle(AUrl, AProxy, url, ca, proxy);
    if (!c)
        return THttpResult{int(CURLE_FAILED_INIT), 0, QStringLiteral("The transfer could not be set up.")};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray header = "Content-Type: " + AContentType.toUtf8();
    curl_slist* headers = curl_slist_append(nullptr, header.constData());
    for (const QByteArray& extra : AOptions.Headers)
        headers = curl_slist_append(headers, extra.constData());
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl keeps pointers to the header list and the body without copying them, so the list is
    // freed only after the transfer and ABody must stay unchanged until then.
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, ABody.constData());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ABody.size()));
    if (ATimeoutMs > 0)
        curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, long(ATimeoutMs));
    if (AOptions.ConnectTimeoutMs > 0)
        curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, long(AOptions.ConnectTimeoutMs));
    if (AOptions.StallTimeoutMs > 0) {
        curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        // libcurl counts whole seconds here, so the value is rounded up: 1500 ms gives 2499 / 1000
        // = 2, and 1 ms gives 1. Rounding down would turn 999 ms into 0, which switches the check
        // off.
        curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, long((AOptions.StallTimeoutMs + 999) / 1000));
    }
    if (AOptions.AcceptCompressed)
        curl_easy_setopt(c.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    TReplyBuffer buffer{&AReply, AOptions.MaxReplyBytes};
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, AppendToBuffer);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &buffer);
    if (AOptions.Cancel) {
        curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, CancelWhenAsked);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(AOptions.Cancel.get()));
    }
    const CURLcode code = curl_easy_perform(c.get());
    THttpResult r = Finish(c.get(), code, errorBuffer);
    curl_slist_free_all(headers);
    // Drops the part gathered before the limit, so no caller takes a truncated body for a whole
    // one, and replaces libcurl's write error text.
    if (buffer.TooLarge) {
        AReply.clear();
        r.TooLarge = true;
        r.Error = QStringLiteral("The reply is larger than %1 bytes.").arg(AOptions.MaxReplyBytes);
    }
    return r;
}

// Pieces are written as they arrive, so after a failure the device still holds whatever came
// before it.
THttpResult HttpGetToFile(const QString& AUrl, QIODevice& AFile, const THttpProxy& AProxy, int AReadTimeoutMs,
                          const THttpStart& AOnStart, const THttpProgress& AOnProgress)
{
    if (const std::optional<THttpResult> refused = RefusePlainAddress(AUrl))
        return *refused;
    const QByteArray url = AUrl.toUtf8(), ca = TrustedFile().toLocal8Bit(), proxy = AProxy.Server.toUtf8();
    CurlPtr c = NewHandle(AUrl, AProxy, url, ca, proxy);
    if (!c)
        return THttpResult{int(CURLE_FAILED_INIT), 0, QStringLiteral("The transfer could not be set up.")};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TDownloadState state;
    state.File = &AFile;
    state.Handle = c.get();
    state.OnStart = &AOnStart;
    state.OnProgress = &AOnProgress;
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.get(), CURLOPT_MAXREDIRS, 10L);
    // A failed status is no download: the body of a 404 page never lands in the file.
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    if (AReadTimeoutMs > 0) {
        // A read time-out: the transfer fails when fewer than one byte a second arrive for that long.
        curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, long((AReadTimeoutMs + 999) / 1000));
        curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, long(AReadTimeoutMs));
    }
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &state);
    const CURLcode code = curl_easy_perform(c.get());
    THttpResult r = Finish(c.get(), code, errorBuffer);
    // Gives the caller a last report in which done equals total. It is sent only if a size was
    // announced earlier, and its return value is ignored because nothing is left to abort.
    if (code == CURLE_OK && state.Started && AOnProgress) {
        curl_off_t total = 0;
        curl_easy_getinfo(c.get(), CURLINFO_SIZE_DOWNLOAD_T, &total);
        AOnProgress(qint64(total), qint64(total));
    }
    return r;
}
