#pragma once

#include "remote/peer/PeerConnection.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IRemoteLinkOwner;

// One thing the peer link hands its owner on the user-interface thread.
struct PeerDelivery {
    using Call = std::function<void(IRemoteLinkOwner&)>;
    enum class Kind {
        Notice,   // a caller taken or gone, something about the link itself
        Request,  // a request, or a file's start or end: counts against its connection's bound
        Progress, // a file's progress: a later one replaces one still waiting
        Tally,    // callers the owner is told of in bulk
    };
    Kind kind = Kind::Notice;
    PeerConnectionPtr from;
    // A request that wants no answer: it stands when its peer closes the connection and goes
    // only when this side cuts it. Any other request or file event goes with its connection.
    bool oneWay = false;
    // The notice that a caller was taken as the listening side's peer.
    bool acceptance = false;
    Call call;
    // A notice about callers of this listening (counted from 1; 0: of none), told only while
    // it lasts.
    std::uint64_t listening = 0;
};

// What waits for the owner of the peer link, in the order it came, and the bounds that keep
// it small whatever callers do:
// - a connection has at most maxWaiting requests waiting (Push refuses the next);
// - the requests of peers that have left wait maxWaiting in all; one past that is dropped and
//   the owner told;
// - a peer that came and went with nothing of it left to hand on (its acceptance not yet
//   handed on either) is told of in one line, and callers turned away one line each: past
//   kNamed lines, a last line counts the rest. Each kind has one such tally waiting at most,
//   where its first line came, so a later line of it may come before what came in between;
// - a file's progress waits once behind each of its connection's other entries.
// Not thread-safe: the link calls it under its own lock.
class PeerDeliveryQueue {
public:
    // Lines of one kind told one by one before the rest are counted.
    static constexpr std::size_t kNamed = 16;

    explicit PeerDeliveryQueue(int maxWaiting) : maxWaiting_(maxWaiting) {}

    // Queues a delivery; false (nothing queued) for a request of a connection that has
    // maxWaiting waiting already.
    bool Push(PeerDelivery delivery);
    // A caller turned away: the owner hears of it through OnPeerConnection(socket, 0).
    void Discarded(const PeerConnectionPtr& caller);
    // The listening side's peer has gone (cut: this side ended it): what it had waiting that
    // no longer stands is forgotten, what stands joins the requests of peers that have left,
    // as far as they have room, and the owner is told (OnPeerDisconnected, with reason and
    // the requests dropped; or one line, when it came and went unseen). inHand: one of its
    // requests is with the owner.
    void Depart(const PeerConnectionPtr& peer, bool cut, const std::string& reason, bool inHand);
    // Forgets what a connection that has ended had waiting: all of it when this side cut it,
    // else all but its one-way requests. Its notices stay.
    void Forget(const PeerConnectionPtr& c, bool cut);
    // Listening ended: every request and notice of its callers goes, those of peers that have
    // left included. The lines about callers turned away stay: they change nothing, and each
    // caller turned away is accounted for.
    void ForgetListening();
    // The next delivery; a request popped counts no more.
    std::optional<PeerDelivery> Pop();
    void Clear();

private:
    enum class TallyOf { Discarded, Left };
    struct Tally;
    struct Entry {
        PeerDelivery delivery;
        std::shared_ptr<Tally> tally;
    };

    void Unwait(const PeerConnectionPtr& c);
    void Count(TallyOf of, std::uint64_t listening, PeerDelivery::Call named, int dropped);

    std::deque<Entry> entries_;
    const int maxWaiting_;
    int departedWaiting_ = 0;
    // The tally of each kind still waiting, if any.
    std::shared_ptr<Tally> open_[2];
};
