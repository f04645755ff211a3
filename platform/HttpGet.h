#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Bounds of one request, so a server that stops answering or sends without end
// cannot hold the program or fill the disk.
struct HttpLimits {
    long connectTimeoutMs = 30000;
    long totalTimeoutMs = 10 * 60 * 1000;
    // No byte for this long ends the request (whole seconds).
    long stallSeconds = 60;
    std::size_t maxBodyBytes = 16u << 20;
    // Only a body whose length the server announced (Content-Length) and that came at
    // exactly that length counts: the connection is read to its end, so a body longer
    // than announced shows too. For files that replace installed ones.
    bool requireAnnouncedLength = false;
};

// The outcome of one GET.
struct HttpAnswer {
    bool ok = false;
    long status = 0;    // the HTTP status, 0 when none arrived
    std::string path;   // the file holding the body, when ok
    std::string reason; // why it failed, for logs
    bool noFile = false; // it failed for want of a temporary file, before any request
    bool aborted = false; // the abort flag ended it
};

// False when the HTTP library cannot start: every request would fail.
bool HttpAvailable();

// The URL a request will use: url itself when it names a host, else url with
// "http://" in front when that does; empty when neither does.
std::string UsableHttpUrl(const std::string& url);

// One blocking GET of url (http or https, redirects followed but never from https to
// http, certificates verified, the system's proxy settings, no cache). Only a whole "200 OK" body within the limits counts: it is
// written to a new file of the user's private temporary folder named prefix...,
// which the caller owns. On any failure no file is left. An abort flag, when given, is
// watched from another thread: once it is set the request ends within kHttpAbortMs,
// wherever it stands (connecting, waiting for an answer that stalls, receiving).
HttpAnswer HttpGetToFile(const std::string& url, const std::string& prefix, const HttpLimits& limits = {},
                         const std::atomic<int>* abort = nullptr);

// How long a request may go on once its abort flag is set (the flag is looked at this often).
inline constexpr int kHttpAbortMs = 50;

// The text as a URL query value: every byte but letters, digits and "-_.~" as %XX, so a
// blank, '&' or '=' in it can neither end the value nor add a parameter.
std::string PercentEncoded(std::string_view text);

} // namespace platform
