#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What runs when a tier of an ad format gives up (no inventory, failed show) and the next tier
// is to be tried: a list of callables, each bound to the object and the operation it stands for.
//
// The list is a value that never changes once published: a reader takes the current list with
// one atomic load and owns it for as long as it holds it. Invoke therefore calls exactly the
// entries present when it began, in order, even when an entry adds or removes entries (or the
// network's thread does) while it runs; those changes reach the next Invoke, and a removed entry
// stays alive until the invoke that still holds it returns. A writer copies the current list,
// makes its change and publishes the copy with a compare-and-swap against the list it copied;
// if another writer published first, the swap fails and it starts over from the newer list. So
// two adds at the same moment both land and no change is ever lost, without anyone holding a
// lock while entries run. The published pointer itself is read and swapped under a spin lock
// held for one pointer copy (as the standard atomic shared pointer of g++ 12 does, whose unlock
// after a read does not order that read before the next swap); nothing waits on an entry.
//
// Removal takes out the last entry bound to the same object and operation, so an add followed by
// its remove undoes exactly that add, whatever was added before it. Adding the same binding twice
// keeps two entries and Invoke calls both: a load behind such an entry must itself refuse to
// start a second request while its format is already loading.
class NextTierHook {
 public:
  struct Entry {
    const void* target = nullptr;  // the object the callable works on; identity only
    std::string operation;         // the operation it stands for, e.g. "LoadMediumBanner"
    std::function<void()> call;
  };

  // Appends at the end. An entry without a callable is refused (std::invalid_argument).
  void Add(Entry entry);
  // Takes out the last entry bound to `target` and `operation`; false, and the list unchanged,
  // when there is none.
  bool Remove(const void* target, std::string_view operation);
  // Calls every entry of the list as it is now, in order.
  void Invoke() const;
  std::size_t Count() const;
  void Clear();

 private:
  using List = std::vector<Entry>;

  // The published list: loaded and compared-and-swapped whole. A list a swap replaces is let go
  // after the lock, since its entries may hold anything.
  class Published {
   public:
    std::shared_ptr<const List> load() const;
    // Publishes `desired` if the list is still `expected`; otherwise `expected` becomes the list.
    bool compare_exchange_weak(std::shared_ptr<const List>& expected, std::shared_ptr<const List> desired);
    void store(std::shared_ptr<const List> desired);

   private:
    void Lock() const;
    void Unlock() const;
    mutable std::atomic_flag busy_;
    std::shared_ptr<const List> list_;
  };

  // Null stands for the empty list, so a hook that is a static needs no dynamic initialisation.
  Published list_;
};
