/*
 * Resolves the curl functions that the client needs by name from a library opened at run time, and
 * keeps them in one table for the process. The static's initialiser does all the work, so the
 * language itself makes other threads wait and lets a later call retry after an exception.
 */
#include "host/net/curl_calls.h"

#include "host/loaded_library.h"

namespace velmora {

const CurlCalls& curlCalls() {
    // Set once, on the first call; a call that fails leaves it to the next one to try again.
    static const CurlCalls calls = [] {
        const LoadedLibrary library(VELMORA_CURL_LIBRARY);
        // Each decltype takes only a function's type from curl's header, which checks the
        // signatures without linking to the library. The designators must keep the order in which
        // CurlCalls declares its fields, or this does not compile.
        return CurlCalls{
            .globalInit = library.function<decltype(::curl_global_init)>("curl_global_init"),
            .globalCleanup = library.function<decltype(::curl_global_cleanup)>("curl_global_cleanup"),
            .multiInit = library.function<decltype(::curl_multi_init)>("curl_multi_init"),
            .multiCleanup = library.function<decltype(::curl_multi_cleanup)>("curl_multi_cleanup"),
            .multiAddHandle = library.function<decltype(::curl_multi_add_handle)>("curl_multi_add_handle"),
            .multiRemoveHandle = library.function<decltype(::curl_multi_remove_handle)>("curl_multi_remove_handle"),
            .multiPerform = library.function<decltype(::curl_multi_perform)>("curl_multi_perform"),
            .multiInfoRead = library.function<decltype(::curl_multi_info_read)>("curl_multi_info_read"),
            .multiPoll = library.function<decltype(::curl_multi_poll)>("curl_multi_poll"),
            .easyInit = library.function<decltype(::curl_easy_init)>("curl_easy_init"),
            .easyCleanup = library.function<decltype(::curl_easy_cleanup)>("curl_easy_cleanup"),
            .easySetopt = library.function<decltype(::curl_easy_setopt)>("curl_easy_setopt"),
            .easyGetinfo = library.function<decltype(::curl_easy_getinfo)>("curl_easy_getinfo"),
        };
    }();
    return calls;
}

}  // namespace velmora
