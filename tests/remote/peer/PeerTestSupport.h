#pragma once

#include "model/document/DocumentFrame.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/Clock.h"
#include "remote/peer/RemoteLink.h"
#include "remote/peer/RemoteSocket.h"
#include "tests/remote/peer/RawPeers.h"
#include "tests/support/TestClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peertest {

// A device database with one advanced reader, as the simulated reader answers by default.
inline constexpr const char* kDevices =
    "[Devices]\nDev1=Test Reader\nDev2=Test Station\n\n"
    "[Test Reader]\nKind=2\nType=38\nCCD=1\nPDF=1\nTrigger=2\nAnswer1=TEST READER 1.00\n\n"
    "[TEST READER 1.00]\nName_Device1=Test Reader\nSWRelease=310\nSW_Release=3.10\n\n"
    "[Test Station]\nKind=4\nType=3\nCCD=0\nPDF=0\nTrigger=3\nAnswer1=STATION 1.00\n\n"
    "[STATION 1.00]\nName_Device1=Test Station\nSWRelease=100\nSW_Release=1.00\n";

// The main window's remote entry points, recorded in call order ("ShowChatMessage hi").
class RecordingDocFrame : public IDocumentFrame {
public:
    void UpdateConnectionState() override { calls.push_back("UpdateConnectionState"); }
    void ReadConfiguration() override { calls.push_back("ReadConfiguration"); }
    void AddRemoteLogLine(const std::string& text) override { calls.push_back("Log " + text); }
    void OfferIpAddressMail(const std::string& text) override { calls.push_back("OfferIpAddressMail " + text); }
    void BeginRemoteDownload(long size, const std::string& path) override
    {
        calls.push_back("BeginRemoteDownload " + std::to_string(size));
        beginPath = path;
    }
    void StepRemoteDownload(long received) override { calls.push_back("StepRemoteDownload " + std::to_string(received)); }
    void EndRemoteDownload() override { calls.push_back("EndRemoteDownload"); }
    void ShowChatMessage(const std::string& text) override { calls.push_back("ShowChatMessage " + text); }
    void RunRemoteCommand(const std::string& command) override { calls.push_back("RunRemoteCommand " + command); }
    void ListeningStopped() override { calls.push_back("ListeningStopped"); }

    bool Has(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    std::vector<std::string> calls;
    std::string beginPath;
};

// The socket a request came in on, keeping what the document answers.
class RecordingSocket : public IRemoteSocket {
public:
    int Send(const std::string& text) override
    {
        sent.push_back(text);
        return 1;
    }
    std::string PeerAddress() const override { return "10.0.0.7"; }
    bool IsConnected() const override { return !gone->Fired(); }
    std::shared_ptr<ui::CancelSignal> Gone() const override { return gone; }
    bool IsCut() const override { return cut->Fired(); }
    std::shared_ptr<ui::CancelSignal> Cut() const override { return cut; }
    // This side cuts the connection: it ends too.
    void CutIt()
    {
        cut->Fire();
        gone->Fire();
    }
    std::vector<std::string> sent;
    // Fire to have the peer go away.
    std::shared_ptr<ui::CancelSignal> gone = std::make_shared<ui::CancelSignal>();
    std::shared_ptr<ui::CancelSignal> cut = std::make_shared<ui::CancelSignal>();
};

// Puts the document in listening mode on a free port of the loopback address; the port, or
// 0 when it could not listen.
inline int ListenOnLoopback(CTVCConfigDoc& doc)
{
    doc.connectionMode = 3;
    doc.remoteLink->SetListenAddress("127.0.0.1");
    return doc.StartListening() == 1 ? doc.remoteLink->GetListenPort() : 0;
}

// Moves the test clock on while it lives, so a wait measured on the clock ends in
// milliseconds of real time.
class TimeLapse {
public:
    explicit TimeLapse(test::TestClock& clock, int stepMs = 5000)
        : worker([this, &clock, stepMs] {
              while (!done) {
                  clock.Advance(stepMs);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~TimeLapse()
    {
        done = true;
        worker.join();
    }

private:
    std::atomic<bool> done{false};
    std::thread worker;
};

// The test clock, with a call on every reading of the time from a thread other than the test's
// (the link's worker), which can hold that thread where it reads the time.
class WatchedClock final : public platform::IClock {
public:
    explicit WatchedClock(platform::IClock& inner) : inner_(inner) { platform::SetClock(this); }
    ~WatchedClock() override { platform::SetClock(&inner_); }
    WatchedClock(const WatchedClock&) = delete;
    WatchedClock& operator=(const WatchedClock&) = delete;

    void SleepMs(int ms) override { inner_.SleepMs(ms); }
    void IoWait(int ms) override { inner_.IoWait(ms); }
    std::int64_t NowMs() override
    {
        if (std::this_thread::get_id() != testThread_) {
            std::function<void()> call;
            {
                std::lock_guard lock(mutex_);
                call = onWorker_;
            }
            if (call)
                call();
        }
        return inner_.NowMs();
    }
    void OnWorker(std::function<void()> call)
    {
        std::lock_guard lock(mutex_);
        onWorker_ = std::move(call);
    }

private:
    platform::IClock& inner_;
    const std::thread::id testThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::function<void()> onWorker_;
};

// Holds the link's worker where it next reads the time (every round with a peer connected
// does) until Release, so that what peers do meanwhile meets it in one round. It installs its
// clock for its lifetime: it must outlive the links whose workers read the time.
class WorkerHold {
public:
    explicit WorkerHold(platform::IClock& inner) : watched_(inner) {}
    ~WorkerHold()
    {
        Release();
        watched_.OnWorker(nullptr);
    }
    WorkerHold(const WorkerHold&) = delete;
    WorkerHold& operator=(const WorkerHold&) = delete;

    // Returns once the worker is held; false when it was not within ten seconds.
    bool Hold()
    {
        const auto state = state_;
        {
            std::lock_guard lock(state->mutex);
            state->step = Step::Holding;
        }
        watched_.OnWorker([state] {
            std::unique_lock lock(state->mutex);
            if (state->step != Step::Holding)
                return;
            state->step = Step::Held;
            state->moved.notify_all();
            state->moved.wait(lock, [&state] { return state->step != Step::Held; });
        });
        return WaitHeld();
    }
    void Release()
    {
        std::lock_guard lock(state_->mutex);
        state_->step = Step::Released;
        state_->moved.notify_all();
    }

private:
    bool WaitHeld()
    {
        std::unique_lock lock(state_->mutex);
        return state_->moved.wait_for(lock, std::chrono::seconds(10), [this] { return state_->step == Step::Held; });
    }

    enum class Step { Released, Holding, Held };
    // Shared with the worker, which may still be leaving the hold as this goes.
    struct State {
        std::mutex mutex;
        std::condition_variable moved;
        Step step = Step::Released;
    };
    WatchedClock watched_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Callers a log accounts for: its lines "Log " + named one each, and N of each counting line
// "Log ... and N" + counted.
inline int Accounted(const std::vector<std::string>& calls, const std::string& named, const std::string& counted)
{
    int total = 0;
    const std::string more = "Log ... and ";
    for (const std::string& call : calls) {
        if (call.starts_with("Log " + named))
            ++total;
        if (call.starts_with(more) && call.find(counted) != std::string::npos)
            total += std::atoi(call.c_str() + more.size());
    }
    return total;
}

// The reader commands that reached the recording main window, in order.
inline std::vector<std::string> RanCommands(const std::vector<std::string>& calls)
{
    std::vector<std::string> ran;
    for (const std::string& call : calls)
        if (call.starts_with("RunRemoteCommand "))
            ran.push_back(call);
    return ran;
}

// What RanCommands gives for the reader commands named prefix + from .. prefix + (to - 1).
inline std::vector<std::string> Commands(const std::string& prefix, int from, int to)
{
    std::vector<std::string> ran;
    for (int i = from; i < to; ++i)
        ran.push_back("RunRemoteCommand $+" + prefix + std::to_string(i));
    return ran;
}

// Waits in real time until done holds; the limit only ends a broken test.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    for (int i = 0; i < limitMs && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// A relay's way with the listening side: one connection for what it has to send, closed once
// sent. True once the link took the caller as its peer and saw it go.
inline bool RelayInTurn(const CRemoteLink& link, int port, const std::string& bytes)
{
    RawPeer caller(port);
    if (!caller.connected || !WaitUntil([&link] { return link.HasPeer(); }))
        return false;
    const bool sent = caller.Send(bytes);
    caller.Close();
    return sent && WaitUntil([&link] { return !link.HasPeer(); });
}

} // namespace peertest
