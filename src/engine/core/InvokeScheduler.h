#pragma once

#include <string>
#include <string_view>
#include <vector>

class Component;

// Delayed calls of named operations, in scaled game time. A call fires at the first frame whose
// scaled time has reached its due time and has moved on since it was asked for. That is the
// whole rule: the current game-speed factor is not consulted (a call that falls due in a frame
// whose Update freezes the game still fires), yet nothing fires while the factor stays 0, since
// no scaled time passes then, not even for a call with no delay.
class InvokeScheduler {
 public:
  void Add(Component* owner, std::string operation, double askedAt, double dueTime);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view operation);
  bool Has(const Component* owner, std::string_view operation) const;
  void FireDue(double now);
  std::size_t Count() const { return pending_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::string operation;
    double asked;
    double due;
    long long order;
    bool cancelled = false;
  };
  std::vector<Entry> pending_;
  std::vector<Entry> firing_;
  long long nextOrder_ = 0;
};
