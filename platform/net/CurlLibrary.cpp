// libcurl is opened when a transfer first needs it, not when the program starts: with what it pulls in (TLS,
// SSH, LDAP, Kerberos, IDN, HTTP/2) it is some twenty shared libraries that the first window never uses, and
// loading and binding them was a good part of the start. These are libcurl's own entry points, as curl.h
// declares them, so the code that transfers is written against the plain API; each finds the library's
// function on its first call. Without the library a transfer fails to set up, as it would without memory.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include "platform/system/LateLibrary.h"

#include <cstdarg>

namespace {

// The library whose curl.h this program is built with.
constexpr char kLibraryName[] = "libcurl.so.4";

template <class F> F Entry(const char* name)
{
    return LateLibrary<kLibraryName>().Entry<F>(name);
}

} // namespace

// The names stand in parentheses: curl.h may make some of them macros that check argument types.
extern "C" {

CURLcode(curl_global_init)(long flags)
{
    static const auto real = Entry<decltype(&curl_global_init)>("curl_global_init");
    return real ? real(flags) : CURLE_FAILED_INIT;
}

curl_version_info_data*(curl_version_info)(CURLversion version)
{
    static const auto real = Entry<decltype(&curl_version_info)>("curl_version_info");
    return real ? real(version) : nullptr;
}

CURL*(curl_easy_init)(void)
{
    static const auto real = Entry<decltype(&curl_easy_init)>("curl_easy_init");
    return real ? real() : nullptr;
}

CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...)
{
    static const auto real = Entry<decltype(&curl_easy_setopt)>("curl_easy_setopt");
    if (!real)
        return CURLE_FAILED_INIT;
    // Every option takes one argument, of the type its number's range says, as libcurl itself reads it.
    va_list args;
    va_start(args, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = real(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        code = real(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        code = real(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        code = real(curl, option, va_arg(args, curl_off_t));
    else
        code = real(curl, option, va_arg(args, void*));
    va_end(args);
    return code;
}

CURLcode(curl_easy_perform)(CURL* curl)
{
    static const auto real = Entry<decltype(&curl_easy_perform)>("curl_easy_perform");
    return real ? real(curl) : CURLE_FAILED_INIT;
}

void(curl_easy_cleanup)(CURL* curl)
{
    static const auto real = Entry<decltype(&curl_easy_cleanup)>("curl_easy_cleanup");
    if (real)
        real(curl);
}

CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...)
{
    static const auto real = Entry<decltype(&curl_easy_getinfo)>("curl_easy_getinfo");
    if (!real)
        return CURLE_FAILED_INIT;
    // Every item is answered through one pointer.
    va_list args;
    va_start(args, info);
    const CURLcode code = real(curl, info, va_arg(args, void*));
    va_end(args);
    return code;
}

const char*(curl_easy_strerror)(CURLcode code)
{
    static const auto real = Entry<decltype(&curl_easy_strerror)>("curl_easy_strerror");
    return real ? real(code) : "The transfer library libcurl.so.4 could not be loaded";
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* data)
{
    static const auto real = Entry<decltype(&curl_slist_append)>("curl_slist_append");
    return real ? real(list, data) : nullptr;
}

void(curl_slist_free_all)(curl_slist* list)
{
    static const auto real = Entry<decltype(&curl_slist_free_all)>("curl_slist_free_all");
    if (real)
        real(list);
}

curl_mime*(curl_mime_init)(CURL* easy)
{
    static const auto real = Entry<decltype(&curl_mime_init)>("curl_mime_init");
    return real ? real(easy) : nullptr;
}

void(curl_mime_free)(curl_mime* mime)
{
    static const auto real = Entry<decltype(&curl_mime_free)>("curl_mime_free");
    if (real)
        real(mime);
}

curl_mimepart*(curl_mime_addpart)(curl_mime* mime)
{
    static const auto real = Entry<decltype(&curl_mime_addpart)>("curl_mime_addpart");
    return real ? real(mime) : nullptr;
}

CURLcode(curl_mime_data)(curl_mimepart* part, const char* data, size_t size)
{
    static const auto real = Entry<decltype(&curl_mime_data)>("curl_mime_data");
    return real ? real(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_filedata)(curl_mimepart* part, const char* fileName)
{
    static const auto real = Entry<decltype(&curl_mime_filedata)>("curl_mime_filedata");
    return real ? real(part, fileName) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_filename)(curl_mimepart* part, const char* fileName)
{
    static const auto real = Entry<decltype(&curl_mime_filename)>("curl_mime_filename");
    return real ? real(part, fileName) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_type)(curl_mimepart* part, const char* type)
{
    static const auto real = Entry<decltype(&curl_mime_type)>("curl_mime_type");
    return real ? real(part, type) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_encoder)(curl_mimepart* part, const char* encoding)
{
    static const auto real = Entry<decltype(&curl_mime_encoder)>("curl_mime_encoder");
    return real ? real(part, encoding) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_headers)(curl_mimepart* part, curl_slist* headers, int takeOwnership)
{
    static const auto real = Entry<decltype(&curl_mime_headers)>("curl_mime_headers");
    return real ? real(part, headers, takeOwnership) : CURLE_FAILED_INIT;
}

CURLcode(curl_mime_subparts)(curl_mimepart* part, curl_mime* subparts)
{
    static const auto real = Entry<decltype(&curl_mime_subparts)>("curl_mime_subparts");
    return real ? real(part, subparts) : CURLE_FAILED_INIT;
}

} // extern "C"
