#pragma once

#include <curl/curl.h>

namespace velmora {

/// The functions of the HTTP library that the client calls, taken from it once it is opened as the game runs
/// (`LoadedLibrary`), so that the libraries that it brings cost the start nothing.
struct CurlCalls {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_global_cleanup) globalCleanup;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_cleanup) multiCleanup;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_perform) multiPerform;
    decltype(&::curl_multi_info_read) multiInfoRead;
    decltype(&::curl_multi_poll) multiPoll;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
};

/// Opens the library on the first call, on the caller's thread, while any other caller waits; throws an Error when it
/// cannot. The same functions for the rest of the process.
const CurlCalls& curlCalls();

}  // namespace velmora
