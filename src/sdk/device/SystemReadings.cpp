/*
 * Reads memory size, network reachability and time zone from a Linux system. The readers fetch a
 * kernel file whole and pass its text to a parser, which cuts it into lines, then blank-separated
 * fields, and converts numbers strictly. A file that cannot be opened is kept apart from one that
 * holds no match, because reachability answers "unknown" for the first and "no" for the second. No
 * state is kept between calls.
 */
#include "sdk/device/SystemReadings.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Route flags, as the kernel's route.h numbers them.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// A run of blanks counts as one separator, so no field is ever empty. The views point into `line`
// and are valid only as long as its text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    visit(text.substr(0, end));
    // This break is needed: npos + 1 wraps to 0, so remove_prefix would drop nothing and the loop
    // would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The whole field must be the number: "12ab" is not 12.
template <typename T>
std::optional<T> Number(std::string_view field, int base) {
  T value{};
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value, base);
  // An overflowing number sets ec, and leftover characters leave ptr short of end; both are
  // refused.
  if (ec != std::errc() || ptr != end || field.empty()) return std::nullopt;
  return value;
}

bool AllZeros(std::string_view hex) {
  return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// A route the game could leave the machine by: up, not a reject route, not on loopback.
bool Usable(std::string_view flagsField, std::string_view iface) {
  const auto flags = Number<unsigned long>(flagsField, 16);
  // For example, flags "0003" have the up bit and pass, while "0201" also carry the reject bit and
  // fail.
  return flags && (*flags & kRouteUp) && !(*flags & kRouteReject) && iface != "lo";
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  // The kernel's files report a size of 0, so read until the end rather than by size.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

std::optional<int> MemTotalMB(std::string_view meminfo) {
  std::optional<int> result;
  ForEachLine(meminfo, [&](std::string_view line) {
    // ForEachLine cannot stop early, so later lines are skipped here once one has matched.
    if (result) return;
    const auto f = Fields(line);
    if (f.size() != 3 || f[0] != "MemTotal:" || f[2] != "kB") return;
    const auto kB = Number<unsigned long long>(f[1], 10);
    if (!kB) return;
    // 16384000 kB gives 16000 MB; any remainder is dropped.
    const unsigned long long mb = *kB / 1024;
    result = mb > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(mb);
  });
  return result;
}

bool HasIpv4DefaultRoute(std::string_view routeTable) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
  bool found = false;
  ForEachLine(routeTable, [&](std::string_view line) {
    const auto f = Fields(line);
    if (f.size() < 8) return;
    // The column header line needs no special case, since its second field is "Destination" and
    // not zeros.
    if (f[1] == "00000000" && Usable(f[3], f[0])) found = true;
  });
  return found;
}

bool HasIpv6DefaultRoute(std::string_view routeTable) {
  // Destination DestPrefix Source SourcePrefix NextHop Metric RefCnt Use Flags Iface
  bool found = false;
  ForEachLine(routeTable, [&](std::string_view line) {
    const auto f = Fields(line);
    // Here the interface comes last and the address is 32 hex digits, so the indexes differ from
    // the IPv4 table.
    if (f.size() != 10 || f[0].size() != 32) return;
    if (AllZeros(f[0]) && f[1] == "00" && Usable(f[8], f[9])) found = true;
  });
  return found;
}

std::optional<int> ReadSystemMemoryMB(const std::filesystem::path& procRoot) {
  if (const auto text = ReadWhole(procRoot / "meminfo"))
    if (const auto mb = MemTotalMB(*text)) return mb;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  // Both factors are widened before multiplying, so a 32-bit long cannot overflow: 4096000 pages
  // of 4096 bytes give 16000 MB.
  const unsigned long long mb =
      static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / (1024 * 1024);
  return mb > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(mb);
}

std::optional<bool> ReadNetworkReachable(const std::filesystem::path& procRoot) {
  const auto ipv4 = ReadWhole(procRoot / "net" / "route");
  const auto ipv6 = ReadWhole(procRoot / "net" / "ipv6_route");
  // One readable table is enough for an answer; the missing one then counts as having no route.
  if (!ipv4 && !ipv6) return std::nullopt;
  return (ipv4 && HasIpv4DefaultRoute(*ipv4)) || (ipv6 && HasIpv6DefaultRoute(*ipv6));
}

int ReadUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330; zones to the west come out
  // negative.
  return static_cast<int>(local.tm_gmtoff / 60);
}
