/*
 * Fetches one URL over http or https into a private temporary file with libcurl. HttpGetToFile
 * sets up an easy handle: WriteBody streams the body into a Sink capped at maxBodyBytes, and, when
 * requireAnnouncedLength is set, ReadHeader records the final Content-Length. Perform drives that
 * handle through a multi handle, so the abort flag is checked between waits of at most
 * kHttpAbortMs. Every failure goes through Failed, which deletes the partial file, so a caller
 * sees either a whole file or none.
 */
#include "platform/HttpGet.h"

#include "platform/HexDigits.h"
#include "platform/Profile.h"
#include "platform/TempDir.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

// call_once runs the global init once even when several threads race here; the outcome is cached,
// so a failed init is never retried and every later request fails at once.
bool CurlReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

// Accepts the text only when libcurl's URL parser takes it and yields a non-empty host.
bool NamesAHost(const std::string& url)
{
    CURLU* handle = curl_url();
    if (!handle)
        return false;
    char* host = nullptr;
    const bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    curl_url_cleanup(handle);
    return ok;
}

struct Sink {
    std::FILE* file;
    std::size_t written = 0;
    std::size_t limit;
    bool tooLong = false;
};

// written only grows when a chunk fits, so written never exceeds limit and limit - written cannot
// wrap. With a 16 MiB limit, 10 bytes left and a 20-byte chunk, tooLong is set. Returning 0, or a
// short fwrite count, makes libcurl end the transfer with a write error. tooLong lets the caller
// report the size instead of that error.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (bytes > sink.limit - sink.written) {
        sink.tooLong = true;
        return 0; // ends the transfer
    }
    sink.written += bytes;
    return std::fwrite(data, 1, bytes, sink.file);
}

// The Content-Length of the last response head (a redirect's head comes first); -1 when
// it announced none.
struct Announced {
    long long length = -1;
};

// libcurl passes each header line here separately. A status line starts a new response head, so
// after a redirect only the last head's length remains. No digits or a negative number leaves -1.
// The full size must be returned, or libcurl aborts the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto& announced = *static_cast<Announced*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        announced.length = -1;
    } else if (line.size() > 15 && ProfileNamesEqual(line.substr(0, 15), "content-length:")) {
        char* end = nullptr;
        const std::string value(line.substr(15));
        const long long length = std::strtoll(value.c_str(), &end, 10);
        announced.length = end != value.c_str() && length >= 0 ? length : -1;
    }
    return size * count;
}

bool IsHttps(const std::string& url)
{
    return url.size() >= 6 && ProfileNamesEqual(std::string_view(url).substr(0, 6), "https:");
}

// Runs the transfer to its end, looking at the abort flag between short waits for the
// connection, so a server that stalls cannot hold an abort back.
CURLcode Perform(CURL* curl, const std::atomic<int>* abort, bool& aborted)
{
    // The easy handle runs inside a multi handle because curl_multi_poll can return after
    // kHttpAbortMs even while the server is silent.
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    for (;;) {
        // The flag is checked before every step, so a flag set during a poll ends the request
        // within about one kHttpAbortMs wait.
        if (abort && *abort) {
            aborted = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // The transfer is over; its own code comes from the DONE message, and result stays
        // CURLE_OK if no such message is read.
        if (!running) {
            int left = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                    result = message->data.result;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kHttpAbortMs, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    // The easy handle is detached before the multi handle is freed, so the caller can still read
    // its status and clean it up.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

// Takes the answer by value and keeps status, aborted and noFile. Once the temporary file has been
// created, its path is set, so it is removed here.
HttpAnswer Failed(HttpAnswer answer, const std::string& reason)
{
    if (!answer.path.empty())
        std::remove(answer.path.c_str());
    answer.path.clear();
    answer.ok = false;
    answer.reason = reason;
    return answer;
}

} // namespace

bool HttpAvailable()
{
    return CurlReady();
}

std::string UsableHttpUrl(const std::string& url)
{
    if (!CurlReady())
        return {};
    if (NamesAHost(url))
        return url;
    if (NamesAHost("http://" + url))
        return "http://" + url;
    return {};
}

HttpAnswer HttpGetToFile(const std::string& url, const std::string& prefix, const HttpLimits& limits,
                         const std::atomic<int>* abort)
{
    HttpAnswer answer;
    if (!CurlReady())
        return Failed(answer, "the HTTP library could not start");
    // The path is stored in answer before anything can fail, so each later Failed deletes the
    // file.
    const int fd = CreateTempFile(prefix, "", answer.path);
    std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0)
            close(fd);
        answer.noFile = true;
        return Failed(answer, "no temporary file for the answer");
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(file);
        return Failed(answer, "the HTTP library could not start");
    }
    Sink sink{file, 0, limits.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request begun over TLS stays there: a redirect must not move it into the clear.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "OV Quendrix");
    // Never from a cache: the answers change with every registration.
    curl_slist* headers = curl_slist_append(nullptr, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Accept: */*");
    Announced announced;
    if (limits.requireAnnouncedLength) {
        // The body is read to the connection's end and measured against its announced length.
        headers = curl_slist_append(headers, "Connection: close");
        curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &announced);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // At least 1 byte per second over stallSeconds: 60 s without a byte ends the request.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    // A body the server announces as too long is refused before it comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // libcurl writes a specific message here, which is preferred to the generic text for the code.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    // A body shorter than its announced length ends in an error (CURLE_PARTIAL_FILE),
    // so a connection that drops early is never taken for a whole answer.
    const CURLcode result = Perform(curl, abort, answer.aborted);
    // Read before cleanup; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Buffered bytes can fail to reach the disk at flush or close time, so both results are
    // checked.
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;

    // The order matters. An abort also makes libcurl report an error, and an oversized body shows
    // up as a write error. Both are checked first, so the reason names the real cause.
    if (answer.aborted)
        return Failed(answer, "aborted");
    if (sink.tooLong || result == CURLE_FILESIZE_EXCEEDED)
        return Failed(answer, "the answer is longer than " + std::to_string(limits.maxBodyBytes) + " bytes");
    if (result != CURLE_OK)
        return Failed(answer, *error ? error : curl_easy_strerror(result));
    // Only a whole answer: 206 is a part of one, and a page behind a password (401,
    // 407) has nobody here to ask.
    if (answer.status != 200)
        return Failed(answer, "the server answered " + std::to_string(answer.status));
    if (!written || !closed)
        return Failed(answer, "the answer could not be written");
    if (limits.requireAnnouncedLength) {
        if (announced.length < 0)
            return Failed(answer, "the server did not announce the length of the answer");
        // The cast holds because a negative length was rejected just above. For example, 1000
        // announced and 1200 received fails with both numbers.
        if (static_cast<unsigned long long>(announced.length) != sink.written)
            return Failed(answer, "the answer is " + std::to_string(sink.written) + " bytes, not the " +
                                      std::to_string(announced.length) + " announced");
    }
    answer.ok = true;
    return answer;
}

// For example, "a b&c=1" becomes "a%20b%26c%3D1".
std::string PercentEncoded(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += HexDigit(byte >> 4);
            out += HexDigit(byte);
        }
    }
    return out;
}

} // namespace platform
