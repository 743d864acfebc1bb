/*
 * Add and Remove each load the current list, build a changed copy and try to publish it, and a
 * failed swap hands them the newer list for another round. Invoke and Count work on one loaded
 * snapshot. All of them go through Published, whose short lock covers only pointer work, never a
 * list copy or an entry's call.
 */
#include "ads/NextTierHook.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

void NextTierHook::Add(Entry entry) {
  // Checked before the list is touched, so Invoke can call each entry without testing it.
  if (!entry.call)
    throw std::invalid_argument("a next-tier entry for '" + entry.operation +
                                "' has nothing to call");
  std::shared_ptr<const List> current = list_.load();
  std::shared_ptr<const List> next;
  do {
    auto built = current ? std::make_shared<List>(*current) : std::make_shared<List>();
    built->push_back(entry);  // a copy: after a failed swap the entry is added to the newer list
    next = std::move(built);
  } while (!list_.compare_exchange_weak(current, next));
}

bool NextTierHook::Remove(const void* target, std::string_view operation) {
  std::shared_ptr<const List> current = list_.load();
  std::shared_ptr<const List> next;
  do {
    // Tested again each round, since a Clear in between leaves null here.
    if (!current) return false;
    const auto match = std::find_if(current->rbegin(), current->rend(), [&](const Entry& e) {
      return e.target == target && e.operation == operation;
    });
    if (match == current->rend()) return false;
    // base() points one past the match: for A, B, A the last A gives 3 - 1 = index 2.
    const auto index = std::distance(current->begin(), match.base()) - 1;
    auto built = std::make_shared<List>(*current);
    built->erase(built->begin() + index);
    next = std::move(built);
  } while (!list_.compare_exchange_weak(current, next));
  return true;
}

void NextTierHook::Invoke() const {
  const std::shared_ptr<const List> snapshot = list_.load();
  if (!snapshot) return;
  for (const Entry& entry : *snapshot) entry.call();
}

std::size_t NextTierHook::Count() const {
  const std::shared_ptr<const List> snapshot = list_.load();
  return snapshot ? snapshot->size() : 0;
}

void NextTierHook::Clear() {
  list_.store(nullptr);
}

// ---- The published list ----------------------------------------------------------------------

void NextTierHook::Published::Lock() const {
  while (busy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void NextTierHook::Published::Unlock() const { busy_.clear(std::memory_order_release); }

std::shared_ptr<const NextTierHook::List> NextTierHook::Published::load() const {
  Lock();
  std::shared_ptr<const List> copy = list_;
  Unlock();
  return copy;
}

bool NextTierHook::Published::compare_exchange_weak(std::shared_ptr<const List>& expected,
                                                    std::shared_ptr<const List> desired) {
  Lock();
  // Compares pointers, not contents; the caller's hold on `expected` keeps that address from being
  // reused by a newer list.
  if (list_ == expected) {
    list_.swap(desired);  // the list replaced now sits in `desired`, let go after the lock
    Unlock();
    return true;
  }
  std::shared_ptr<const List> current = list_;
  Unlock();
  // Swapped after unlocking, because freeing the old list may run entry destructors that call this
  // hook, and the lock is not reentrant.
  expected.swap(current);
  return false;
}

void NextTierHook::Published::store(std::shared_ptr<const List> desired) {
  Lock();
  list_.swap(desired);
  Unlock();
}
