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
    ZJ_LATE_CALL(kLibraryName, curl_global_init, CURLE_FAILED_INIT, flags);
}

curl_version_info_data*(curl_version_info)(CURLversion version)
{
    ZJ_LATE_CALL(kLibraryName, curl_version_info, nullptr, version);
}

CURL*(curl_easy_init)(void)
{
    ZJ_LATE_CALL(kLibraryName, curl_easy_init, nullptr);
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
    ZJ_LATE_CALL(kLibraryName, curl_easy_perform, CURLE_FAILED_INIT, curl);
}

void(curl_easy_cleanup)(CURL* curl)
{
    ZJ_LATE_CALL(kLibraryName, curl_easy_cleanup, void(), curl);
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
    ZJ_LATE_CALL(kLibraryName, curl_easy_strerror, "The transfer library libcurl.so.4 could not be loaded", code);
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* data)
{
    ZJ_LATE_CALL(kLibraryName, curl_slist_append, nullptr, list, data);
}

void(curl_slist_free_all)(curl_slist* list)
{
    ZJ_LATE_CALL(kLibraryName, curl_slist_free_all, void(), list);
}

curl_mime*(curl_mime_init)(CURL* easy)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_init, nullptr, easy);
}

void(curl_mime_free)(curl_mime* mime)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_free, void(), mime);
}

curl_mimepart*(curl_mime_addpart)(curl_mime* mime)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_addpart, nullptr, mime);
}

CURLcode(curl_mime_data)(curl_mimepart* part, const char* data, size_t size)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_data, CURLE_FAILED_INIT, part, data, size);
}

CURLcode(curl_mime_filedata)(curl_mimepart* part, const char* fileName)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_filedata, CURLE_FAILED_INIT, part, fileName);
}

CURLcode(curl_mime_filename)(curl_mimepart* part, const char* fileName)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_filename, CURLE_FAILED_INIT, part, fileName);
}

CURLcode(curl_mime_type)(curl_mimepart* part, const char* type)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_type, CURLE_FAILED_INIT, part, type);
}

CURLcode(curl_mime_encoder)(curl_mimepart* part, const char* encoding)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_encoder, CURLE_FAILED_INIT, part, encoding);
}

CURLcode(curl_mime_headers)(curl_mimepart* part, curl_slist* headers, int takeOwnership)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_headers, CURLE_FAILED_INIT, part, headers, takeOwnership);
}

CURLcode(curl_mime_subparts)(curl_mimepart* part, curl_mime* subparts)
{
    ZJ_LATE_CALL(kLibraryName, curl_mime_subparts, CURLE_FAILED_INIT, part, subparts);
}

} // extern "C"
