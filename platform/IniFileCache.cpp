#include "platform/IniFileCache.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// A file whose last change is older than this when it is read cannot change again
// without a new stamp: longer than the coarsest file time in use (2 s on FAT) plus the
// lag of the kernel's coarse clock, which stamps files, behind the real-time clock.
constexpr std::int64_t kSettleNs = 3'000'000'000;
// Settings files, the port map and the device databases, with room to spare.
constexpr std::size_t kMaxFiles = 32;

struct Entry {
    FileStamp stamp;
    std::shared_ptr<const IniDocument> doc;
    bool settled = false; // the stamp alone proves the file unchanged
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t uses = 0;
    std::atomic<std::uint64_t> parses{0};
};

// Never destroyed: static destructors elsewhere may still read settings.
Cache& TheCache()
{
    static Cache* const cache = new Cache;
    return *cache;
}

const std::shared_ptr<const IniDocument>& EmptyDocument()
{
    static const auto* const empty = new std::shared_ptr<const IniDocument>(std::make_shared<const IniDocument>());
    return *empty;
}

std::int64_t RealTimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void EvictLeastUsed(Cache& cache)
{
    while (cache.entries.size() > kMaxFiles) {
        const auto oldest = std::min_element(cache.entries.begin(), cache.entries.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        cache.entries.erase(oldest);
    }
}

} // namespace

std::shared_ptr<const IniDocument> LoadIniFile(const std::string& path)
{
    Cache& cache = TheCache();
    const auto current = StatRegularFile(path);
    if (!current) {
        ForgetIniFile(path);
        return EmptyDocument();
    }
    {
        std::lock_guard lock(cache.mutex);
        const auto found = cache.entries.find(path);
        if (found != cache.entries.end() && found->second.settled && found->second.stamp == *current) {
            found->second.lastUse = ++cache.uses;
            return found->second.doc;
        }
    }

    const std::int64_t readAt = RealTimeNs();
    FileStamp stamp;
    auto bytes = ReadFileBytes(path, &stamp);
    if (!bytes) {
        ForgetIniFile(path);
        return EmptyDocument();
    }
    const bool settled = stamp.changedNs + kSettleNs < readAt;
    {
        std::lock_guard lock(cache.mutex);
        const auto found = cache.entries.find(path);
        if (found != cache.entries.end() && found->second.stamp == stamp
            && (found->second.settled || found->second.doc->Source() == *bytes)) {
            Entry& entry = found->second;
            entry.settled = entry.settled || settled;
            entry.lastUse = ++cache.uses;
            return entry.doc;
        }
    }

    // Parsed outside the lock: other files stay readable meanwhile.
    auto doc = std::make_shared<const IniDocument>(IniDocument::Parse(std::move(*bytes)));
    ++cache.parses;
    std::lock_guard lock(cache.mutex);
    Entry& entry = cache.entries[path];
    entry.stamp = stamp;
    entry.doc = doc;
    entry.settled = settled;
    entry.lastUse = ++cache.uses;
    EvictLeastUsed(cache);
    return doc;
}

void ForgetIniFile(const std::string& path)
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.entries.erase(path);
}

void ForgetIniFiles()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

std::uint64_t IniFileParseCount()
{
    return TheCache().parses.load();
}

} // namespace platform
