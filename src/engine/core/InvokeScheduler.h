#pragma once

#include <string>
#include <string_view>
#include <vector>

class Component;

// Delayed calls of named operations. Due times are in scaled game time, so nothing fires while
// the game-speed factor is 0.
class InvokeScheduler {
 public:
  void Add(Component* owner, std::string operation, double dueTime);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view operation);
  bool Has(const Component* owner, std::string_view operation) const;
  void FireDue(double now, float timeScale);
  std::size_t Count() const { return pending_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::string operation;
    double due;
    long long order;
    bool cancelled = false;
  };
  std::vector<Entry> pending_;
  std::vector<Entry> firing_;
  long long nextOrder_ = 0;
};
