#pragma once

#include "tests/remote/peer/PeerTestSupport.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>

// A listening installation: its folders, its reader and the headless host.
class ListeningInstallation {
public:
    explicit ListeningInstallation(const std::string& consent)
    {
        mkdir(root.File("data").c_str(), 0700);
        mkdir(root.File("config").c_str(), 0700);
        test::WriteText(root.File("data/Devices.cfg"), peertest::kDevices);
        reader = std::make_unique<test::ReaderProcess>(
            std::vector<std::string>{"--image-bytes", "512", "--log", ReaderLog()});
        if (!reader->Ok())
            return;
        map = std::make_unique<test::ScopedPortMap>("COM1=" + reader->Path() + "\n");
        host = std::make_unique<test::SimProcess>(
            "peer", std::vector<std::string>{"--port", "0", "--data", root.File("data/"), "--config",
                                             root.File("config/"), "--consent", consent, "--model-xml", ModelXml(),
                                             "--zero-pauses", "--echo-chat", "--log", Log()});
    }

    bool Ok() const { return host && host->Ok(); }
    int Port() const { return std::atoi(host->FirstLine().c_str()); }
    // Where a peer reaches it.
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
    // Started, and its reader's configuration read; the limit only ends a broken start on a
    // loaded machine.
    bool Ready() const { return Ok() && !WaitFor("log: reader Test Reader read: 0", 20000).empty(); }
    std::string ModelXml() const { return root.File("model.xml"); }
    std::string Log() const { return root.File("events"); }
    std::string ReaderLog() const { return root.File("received"); }

    // Waits for an event line that starts with text, after skip such lines; the line or "".
    // The limit only ends a broken run: a loaded machine may take seconds to start the program.
    std::string WaitFor(const std::string& text, int limitMs = 30000, int skip = 0) const
    {
        for (int i = 0; i < limitMs / 10; ++i) {
            const std::string log = test::ReadText(Log());
            int seen = 0;
            for (std::size_t at = 0; at < log.size();) {
                const std::size_t end = log.find('\n', at);
                const std::string line = log.substr(at, end - at);
                if (line.starts_with(text) && seen++ == skip && end != std::string::npos)
                    return line;
                if (end == std::string::npos)
                    break;
                at = end + 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    // The bytes the reader received from offset on, once there are at least count of them (it
    // writes as the bytes come), two seconds at most.
    std::string ReaderBytesFrom(std::size_t offset, std::size_t count) const
    {
        std::string log;
        for (int i = 0; i < 200; ++i) {
            log = test::ReadText(ReaderLog());
            if (log.size() >= offset + count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return log.size() > offset ? log.substr(offset) : std::string();
    }

    // The reader's log once it holds text (it writes as the bytes come), two seconds at most.
    std::string ReaderLogWith(const std::string& text) const
    {
        std::string log;
        for (int i = 0; i < 200; ++i) {
            log = test::ReadText(ReaderLog());
            if (log.find(text) != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return log;
    }

private:
    test::ScratchFolder root;
    std::unique_ptr<test::ReaderProcess> reader;
    std::unique_ptr<test::ScopedPortMap> map;
    std::unique_ptr<test::SimProcess> host;
};
