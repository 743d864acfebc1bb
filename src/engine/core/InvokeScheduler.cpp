/*
 * Keeps delayed calls to named operations and fires those that have come due. Add queues an entry
 * in pending_; FireDue moves the due ones into firing_, sorts them by due time, then by order of
 * asking, and calls each through its owner. Both Cancel forms search both lists, since one firing
 * call may cancel another in the same pass.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"

void InvokeScheduler::Add(Component* owner, std::string operation, double askedAt, double dueTime) {
  pending_.push_back(Entry{owner, std::move(operation), askedAt, dueTime, nextOrder_++});
}

void InvokeScheduler::Cancel(const Component* owner) {
  std::erase_if(pending_, [&](const Entry& e) { return e.owner == owner; });
  // Entries here are flagged rather than erased, because FireDue may be walking firing_ by index;
  // it tests the flag before it touches the owner.
  for (Entry& e : firing_)
    if (e.owner == owner) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view operation) {
  std::erase_if(pending_, [&](const Entry& e) { return e.owner == owner && e.operation == operation; });
  for (Entry& e : firing_)
    if (e.owner == owner && e.operation == operation) e.cancelled = true;
}

// A call being fired has already left pending_, so an operation asking about itself gets false
// unless it was asked for again.
bool InvokeScheduler::Has(const Component* owner, std::string_view operation) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.operation == operation; });
}

void InvokeScheduler::FireDue(double now) {
  // An operation that leads back here returns at once, so the list being walked is neither
  // refilled nor cleared.
  if (!firing_.empty()) return;
  // Due calls move out in the order they were asked for; the rest close up behind them.
  std::size_t kept = 0;
  // With A due and B and C not, B moves to slot 0 and C to slot 1; kept ends at 2 and the erase
  // drops the tail.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Entry& e = pending_[i];
    if (e.due <= now + kTimeEpsilon && now > e.asked)
      firing_.push_back(std::move(e));
    else if (kept++ != i)
      pending_[kept - 1] = std::move(e);
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
  std::sort(firing_.begin(), firing_.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // Calls made now that ask for another delayed call land in pending_ and wait for the next frame.
  for (std::size_t i = 0; i < firing_.size(); ++i) {
    if (firing_[i].cancelled) continue;
    Component* owner = firing_[i].owner;
    const std::string& name = firing_[i].operation;
    if (const Operation* op = owner->FindOperation(name)) {
      std::string error = op->Call(OperationArg{});
      if (!error.empty()) Logging::Log("Trying to Invoke method: " + std::string(owner->TypeName()) + "." + name + " couldn't be called.");
    }
  }
  firing_.clear();
}
