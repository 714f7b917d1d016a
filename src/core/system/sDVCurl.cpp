// libcurl, loaded when the first transfer needs it rather than at every start of the program:
// the library and the twenty-odd libraries it brings (TLS, Kerberos, LDAP, ...) take a third
// of the time the dynamic loader spends before main. The functions the program calls are
// defined here under their own names and forward to the library's.
#define CURL_DISABLE_TYPECHECK
#include "sDVCurl.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

// Table of pointers to the libcurl functions that the forwarders below call. A forwarder reads it
// through Curl() and tests Loaded before it uses a pointer. A newly forwarded function needs three
// matching parts: a pointer here with the library's exact signature, a Resolve in Curl(), and a
// forwarder under the library's name.
struct TCurl {
  void* Handle = nullptr;
  CURLcode (*GlobalInit)(long) = nullptr;
  CURL* (*EasyInit)() = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*EasyPerform)(CURL*) = nullptr;
  const char* (*EasyStrerror)(CURLcode) = nullptr;
  curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
  void (*SlistFreeAll)(curl_slist*) = nullptr;
  curl_mime* (*MimeInit)(CURL*) = nullptr;
  void (*MimeFree)(curl_mime*) = nullptr;
  curl_mimepart* (*MimeAddpart)(curl_mime*) = nullptr;
  CURLcode (*MimeData)(curl_mimepart*, const char*, size_t) = nullptr;
  CURLcode (*MimeType)(curl_mimepart*, const char*) = nullptr;
  CURLcode (*MimeEncoder)(curl_mimepart*, const char*) = nullptr;
  CURLM* (*MultiInit)() = nullptr;
  CURLMcode (*MultiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*MultiPerform)(CURLM*, int*) = nullptr;
  CURLMcode (*MultiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
  CURLMsg* (*MultiInfoRead)(CURLM*, int*) = nullptr;
  CURLMcode (*MultiCleanup)(CURLM*) = nullptr;
  // True only when every pointer above was found, so one test of it covers them all.
  bool Loaded = false;
};

// Deduces the pointer type from the field it fills, so the cast follows the field's declaration;
// nothing compares that declaration with the library's real signature.
template <class F> bool Resolve(void* handle, const char* name, F& f) {
  // Looking the name up through the handle searches the library and its dependencies, not the
  // program. That matters because the program defines the same names itself, and a forwarder that
  // found itself would recurse without end.
  f = reinterpret_cast<F>(::dlsym(handle, name));
  return f != nullptr;
}

// Loads the library on the first call from any thread and returns the same table afterwards.
// Threads arriving during the load wait in call_once; later the table is only read, so it needs no
// lock.
const TCurl& Curl() {
  static TCurl curl;
  static std::once_flag once;
  std::call_once(once, [] {
    void* h = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    // A plain return still completes the call_once, so a failed load is not tried again during
    // this run and the table keeps its empty defaults.
    if (!h) return;
    TCurl c;
    c.Handle = h;
    // The chain stops at the first name not found. A library without curl_multi_poll, for example,
    // counts as not loaded, even if all the names before it resolved. The work is done on the
    // local c, so a half-filled table never reaches the callers.
    c.Loaded = Resolve(h, "curl_global_init", c.GlobalInit) && Resolve(h, "curl_easy_init", c.EasyInit) &&
               Resolve(h, "curl_easy_cleanup", c.EasyCleanup) && Resolve(h, "curl_easy_setopt", c.EasySetopt) &&
               Resolve(h, "curl_easy_getinfo", c.EasyGetinfo) && Resolve(h, "curl_easy_perform", c.EasyPerform) &&
               Resolve(h, "curl_easy_strerror", c.EasyStrerror) && Resolve(h, "curl_slist_append", c.SlistAppend) &&
               Resolve(h, "curl_slist_free_all", c.SlistFreeAll) && Resolve(h, "curl_mime_init", c.MimeInit) &&
               Resolve(h, "curl_mime_free", c.MimeFree) && Resolve(h, "curl_mime_addpart", c.MimeAddpart) &&
               Resolve(h, "curl_mime_data", c.MimeData) && Resolve(h, "curl_mime_type", c.MimeType) &&
               Resolve(h, "curl_mime_encoder", c.MimeEncoder) && Resolve(h, "curl_multi_init", c.MultiInit) &&
               Resolve(h, "curl_multi_add_handle", c.MultiAddHandle) &&
               Resolve(h, "curl_multi_remove_handle", c.MultiRemoveHandle) &&
               Resolve(h, "curl_multi_perform", c.MultiPerform) && Resolve(h, "curl_multi_poll", c.MultiPoll) &&
               Resolve(h, "curl_multi_info_read", c.MultiInfoRead) && Resolve(h, "curl_multi_cleanup", c.MultiCleanup);
    // The library stays loaded for the rest of the run (it keeps global state).
    if (c.Loaded) curl = c;
  });
  return curl;
}

} // namespace

// Asking this triggers the load if nothing has done so yet.
bool DVCurlLoaded() { return Curl().Loaded; }

const char* DVCurlMissing() { return "The transfer library (libcurl.so.4) could not be loaded."; }

extern "C" {

CURLcode curl_global_init(long flags) { return Curl().Loaded ? Curl().GlobalInit(flags) : CURLE_FAILED_INIT; }

// Null stands for a missing library as well as for the library's own failure, so a caller's one
// null check covers both.
CURL* curl_easy_init() { return Curl().Loaded ? Curl().EasyInit() : nullptr; }

void curl_easy_cleanup(CURL* curl) {
  if (curl && Curl().Loaded) Curl().EasyCleanup(curl);
}

// Every option takes one argument, whose type the option's number tells.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  // Returns before the argument is read; the option is not stored for later.
  if (!Curl().Loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode result;
  // A variadic argument can't be passed on without its type, so the option's number range picks
  // it: below 10000 a long, from 30000 up to 40000 a curl_off_t, the rest a pointer. CURLOPT_URL
  // (10002) thus goes as a pointer, CURLOPT_POSTFIELDSIZE_LARGE (30120) as a curl_off_t. Callers
  // must pass exactly that type, so a number for a long option is written 1L, not 1.
  if (option < CURLOPTTYPE_OBJECTPOINT) result = Curl().EasySetopt(curl, option, va_arg(args, long));
  else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
    result = Curl().EasySetopt(curl, option, va_arg(args, curl_off_t));
  else result = Curl().EasySetopt(curl, option, va_arg(args, void*));
  va_end(args);
  return result;
}

// Every piece of information is written through one pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  // The caller's variable stays unwritten in this case, so it needs a starting value or a check of
  // the result.
  if (!Curl().Loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  const CURLcode result = Curl().EasyGetinfo(curl, info, va_arg(args, void*));
  va_end(args);
  return result;
}

CURLcode curl_easy_perform(CURL* curl) { return Curl().Loaded ? Curl().EasyPerform(curl) : CURLE_FAILED_INIT; }

// Without the library every code, CURLE_OK included, gives the message about the missing library,
// so the failures returned by the forwarders explain themselves.
const char* curl_easy_strerror(CURLcode code) { return Curl().Loaded ? Curl().EasyStrerror(code) : DVCurlMissing(); }

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  return Curl().Loaded ? Curl().SlistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (list && Curl().Loaded) Curl().SlistFreeAll(list);
}

curl_mime* curl_mime_init(CURL* curl) { return Curl().Loaded ? Curl().MimeInit(curl) : nullptr; }

void curl_mime_free(curl_mime* mime) {
  if (mime && Curl().Loaded) Curl().MimeFree(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) { return Curl().Loaded ? Curl().MimeAddpart(mime) : nullptr; }

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
  return Curl().Loaded ? Curl().MimeData(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  return Curl().Loaded ? Curl().MimeType(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
  return Curl().Loaded ? Curl().MimeEncoder(part, encoding) : CURLE_FAILED_INIT;
}

CURLM* curl_multi_init() { return Curl().Loaded ? Curl().MultiInit() : nullptr; }

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  return Curl().Loaded ? Curl().MultiAddHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  return Curl().Loaded ? Curl().MultiRemoveHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

// Without the library running is left untouched, so a loop that waits for it to reach zero must
// also check the result.
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return Curl().Loaded ? Curl().MultiPerform(multi, running) : CURLM_INTERNAL_ERROR;
}

// Without the library this returns at once instead of waiting up to timeoutMs; a loop that ignores
// the result would spin.
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* numfds) {
  return Curl().Loaded ? Curl().MultiPoll(multi, extra, count, timeoutMs, numfds) : CURLM_INTERNAL_ERROR;
}

// Null normally means that no message is waiting; a missing library looks the same here, and left
// is not written.
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  return Curl().Loaded ? Curl().MultiInfoRead(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  // Having nothing to clean up counts as success, unlike the other multi calls, which report
  // CURLM_INTERNAL_ERROR without the library. Cleanup code can therefore pass on the null that a
  // failed curl_multi_init returned.
  if (!multi || !Curl().Loaded) return CURLM_OK;
  return Curl().MultiCleanup(multi);
}

} // extern "C"

#undef CURL_DISABLE_TYPECHECK
