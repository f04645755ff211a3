/*
 * Keeps what the peer link hands its owner in a deque of entries, in arrival order. Each
 * PeerConnection's waiting field counts its queued requests, and departedWaiting_ totals those of
 * peers that have left. Push appends an entry (or merges progress), Depart and Forget prune what a
 * connection leaves behind, and Pop hands out the front and uncounts a request as it goes. Lines
 * about callers turned away or gone unseen gather in at most one open Tally per kind, whose entry
 * sits where its first line was queued; Pop turns that Tally into one call that replays its named
 * lines and then a summary.
 */
#include "remote/peer/PeerDeliveryQueue.h"

#include "remote/peer/RemoteLinkOwner.h"

#include <algorithm>
#include <vector>

namespace {

std::string Requests(long count)
{
    return count == 1 ? "1 request" : std::to_string(count) + " requests";
}

// Why requests of a peer that left were dropped.
std::string Full(int maxWaiting)
{
    return ": " + Requests(maxWaiting) + " of installations that have left wait already";
}

} // namespace

// An open tally keeps up to kNamed calls for replay and only counts past them, so its memory stays
// bounded however many callers come.
struct PeerDeliveryQueue::Tally {
    TallyOf of;
    std::vector<PeerDelivery::Call> named;
    // Past the named ones: how many more, and the requests of theirs that were dropped.
    long more = 0;
    long moreDropped = 0;
};

bool PeerDeliveryQueue::Push(PeerDelivery delivery)
{
    switch (delivery.kind) {
    case PeerDelivery::Kind::Progress:
        // Replaces the progress of the same file still waiting: the connection's last entry.
        for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
            if (e->delivery.from == delivery.from) {
                // Any other kind as the connection's newest entry keeps the order: the new
                // progress is appended after it rather than overwriting an older progress ahead of
                // it.
                if (e->delivery.kind != PeerDelivery::Kind::Progress)
                    break;
                e->delivery.call = std::move(delivery.call);
                return true;
            }
        break;
    case PeerDelivery::Kind::Request:
        // Example with maxWaiting 8: a connection's ninth unpopped request is refused and not
        // queued; the count drops again as Pop, Forget or Depart remove its requests.
        if (delivery.from->waiting >= maxWaiting_)
            return false;
        ++delivery.from->waiting;
        // A request of a peer that has already left also counts in departedWaiting_, which Unwait
        // lowers in step.
        if (delivery.from->departed)
            ++departedWaiting_;
        break;
    case PeerDelivery::Kind::Notice:
    case PeerDelivery::Kind::Tally:
        break;
    }
    entries_.push_back({std::move(delivery), nullptr});
    return true;
}

void PeerDeliveryQueue::Count(TallyOf of, std::uint64_t listening, PeerDelivery::Call named, int dropped)
{
    // open_ is indexed by TallyOf. The first line of a kind with no open tally creates it and
    // queues its single Tally entry now, so the tally is delivered at this position and later
    // lines of the kind only add to it.
    std::shared_ptr<Tally>& open = open_[static_cast<int>(of)];
    if (!open) {
        open = std::make_shared<Tally>(Tally{of, {}, 0, 0});
        PeerDelivery delivery;
        delivery.kind = PeerDelivery::Kind::Tally;
        delivery.listening = listening;
        entries_.push_back({std::move(delivery), open});
    }
    // Example: the 17th discarded caller of one tally only raises more to 1, and Pop then adds
    // "... and 1 more incoming connection request was discarded".
    if (open->named.size() < kNamed) {
        open->named.push_back(std::move(named));
    } else {
        ++open->more;
        open->moreDropped += dropped;
    }
}

void PeerDeliveryQueue::Discarded(const PeerConnectionPtr& caller)
{
    // Listening 0 ties the tally to no listening, so ForgetListening keeps it.
    Count(TallyOf::Discarded, 0,
          [caller](IRemoteLinkOwner& owner) {
              PeerConnectionSocket socket(caller);
              owner.OnPeerConnection(socket, 0);
          },
          0);
}

void PeerDeliveryQueue::Depart(const PeerConnectionPtr& peer, bool cut, const std::string& reason, bool inHand)
{
    // Forget runs first, so room is figured on what still stands: one-way requests when the peer
    // closed, and nothing when this side cut.
    Forget(peer, cut);
    // What stands of it waits among the requests of peers that have left; its latest go past
    // their bound.
    int dropped = 0;
    // room is what the departed total still allows. Example: maxWaiting 8 with 5 departed requests
    // waiting leaves 3, so a peer leaving with 6 loses its 3 newest.
    const int room = std::max(0, maxWaiting_ - departedWaiting_);
    for (auto at = entries_.end(); peer->waiting > room && at != entries_.begin();) {
        --at;
        if (at->delivery.from == peer && at->delivery.kind == PeerDelivery::Kind::Request) {
            --peer->waiting;
            ++dropped;
            // erase returns the element after the erased one, which the next --at steps back over,
            // so the scan keeps moving toward the front.
            at = entries_.erase(at);
        }
    }
    peer->departed = true;
    // From here its remaining requests count toward the departed total, and each later Unwait on
    // it lowers that total again.
    departedWaiting_ += peer->waiting;

    // Came and went before the owner heard of it, and left nothing to hand on: one line says so.
    const auto acceptance = std::find_if(entries_.begin(), entries_.end(), [&peer](const Entry& e) {
        return e.delivery.from == peer && e.delivery.acceptance;
    });
    // The acceptance is erased and replaced by a line in the Left tally only when it is still
    // queued, nothing of the peer waits and the owner holds none of its requests. Otherwise a
    // disconnect notice follows the acceptance.
    if (acceptance != entries_.end() && peer->waiting == 0 && !inHand) {
        entries_.erase(acceptance);
        std::string line = "The remote installation " + peer->address + " connected and left while the program was busy";
        if (dropped > 0)
            line += (dropped == 1 ? "; its request was dropped" : "; its " + Requests(dropped) + " were dropped") +
                    Full(maxWaiting_);
        // When the line falls past kNamed, dropped feeds the tally's moreDropped.
        Count(TallyOf::Left, peer->listening,
              [reason, line](IRemoteLinkOwner& owner) {
                  if (!reason.empty())
                      owner.OnLinkNotice(reason);
                  owner.OnLinkNotice(line);
              },
              dropped);
        return;
    }
    std::string why = reason;
    if (dropped > 0)
        why += (why.empty() ? "" : "; ") + Requests(dropped) + " of the remote installation " + peer->address +
               (dropped == 1 ? " was dropped" : " were dropped") + Full(maxWaiting_);
    // Pushed as a Notice, so a later Forget of this connection leaves it in place.
    Push({PeerDelivery::Kind::Notice, peer, false, false,
          [why](IRemoteLinkOwner& owner) { owner.OnPeerDisconnected(why); }, peer->listening});
}

// Keeps both counts in step whenever a request entry leaves the queue, by Pop, Forget or
// ForgetListening.
void PeerDeliveryQueue::Unwait(const PeerConnectionPtr& c)
{
    --c->waiting;
    if (c->departed)
        --departedWaiting_;
}

void PeerDeliveryQueue::Forget(const PeerConnectionPtr& c, bool cut)
{
    std::erase_if(entries_, [this, &c, cut](const Entry& e) {
        const PeerDelivery& d = e.delivery;
        // Kept are other connections' entries, notices, and one-way requests unless cut; anything
        // else of c goes.
        if (d.from != c || d.kind == PeerDelivery::Kind::Notice || (d.oneWay && !cut))
            return false;
        if (d.kind == PeerDelivery::Kind::Request)
            Unwait(c);
        return true;
    });
}

void PeerDeliveryQueue::ForgetListening()
{
    std::erase_if(entries_, [this](const Entry& e) {
        const PeerDelivery& d = e.delivery;
        // Tallies go only when tied to a nonzero listening; Discarded tallies, queued with 0,
        // stay.
        if (d.kind == PeerDelivery::Kind::Tally)
            return d.listening != 0;
        // Entries with no connection, or of a connection that is not the listening side's peer,
        // stay. Every entry of a peer goes, notices included.
        if (!d.from || !d.from->peer)
            return false;
        if (d.kind == PeerDelivery::Kind::Request)
            Unwait(d.from);
        return true;
    });
    // Later Left lines start a fresh tally rather than join one whose entry may just have been
    // erased.
    open_[static_cast<int>(TallyOf::Left)].reset();
}

std::optional<PeerDelivery> PeerDeliveryQueue::Pop()
{
    if (entries_.empty())
        return std::nullopt;
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    PeerDelivery& d = entry.delivery;
    // A request stops counting as it is handed out, so its connection may queue another while the
    // owner handles this one.
    if (d.kind == PeerDelivery::Kind::Request)
        Unwait(d.from);
    if (entry.tally) {
        // Counted no more: what comes next starts a tally of its own.
        for (std::shared_ptr<Tally>& open : open_)
            if (open == entry.tally)
                open.reset();
        // The popped Tally entry had no call of its own. It gets one that runs the named lines in
        // order and then, when more is nonzero, one summary line.
        d.call = [tally = std::move(entry.tally)](IRemoteLinkOwner& owner) {
            for (const PeerDelivery::Call& call : tally->named)
                call(owner);
            if (tally->more == 0)
                return;
            if (tally->of == TallyOf::Discarded) {
                owner.OnLinkNotice("... and " + std::to_string(tally->more) + " more incoming connection " +
                                   (tally->more == 1 ? "request was discarded" : "requests were discarded"));
                return;
            }
            // Example: more 2 with moreDropped 1 gives "... and 2 more remote installations
            // connected and left while the program was busy; 1 request of theirs was dropped".
            std::string line = "... and " + std::to_string(tally->more) + " more remote " +
                               (tally->more == 1 ? "installation" : "installations") +
                               " connected and left while the program was busy";
            if (tally->moreDropped > 0)
                line += "; " + Requests(tally->moreDropped) + " of theirs " +
                        (tally->moreDropped == 1 ? "was dropped" : "were dropped");
            owner.OnLinkNotice(line);
        };
    }
    return std::move(d);
}

void PeerDeliveryQueue::Clear()
{
    entries_.clear();
    // Nothing waits any more, so the departed total restarts at zero; the connections' own waiting
    // counts are not touched here.
    departedWaiting_ = 0;
    for (std::shared_ptr<Tally>& open : open_)
        open.reset();
}
