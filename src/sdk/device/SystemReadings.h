#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// What the desktop's operating system says about the machine, for the device facts a phone would
// give. The parsers take the text of the kernel's files, so every layout the kernel may write can
// be tried without a machine that has it; the readers only fetch the files and hand them over.
// Every function answers nullopt when it cannot tell, and the caller keeps what it had.

// Total memory in whole MB, from the text of /proc/meminfo (its "MemTotal:  N kB" line).
std::optional<int> MemTotalMB(std::string_view meminfo);

// Whether the text of /proc/net/route (IPv4) or /proc/net/ipv6_route (IPv6) holds a default
// route that is up, on an interface other than loopback. Lines that do not parse are skipped:
// a table the kernel writes differently must not make the game think it is offline.
bool HasIpv4DefaultRoute(std::string_view routeTable);
bool HasIpv6DefaultRoute(std::string_view routeTable);

// The readers. procRoot is where the kernel's files are found ("/proc" on a real machine).
// Memory falls back to the page count the C library reports when meminfo cannot be read.
std::optional<int> ReadSystemMemoryMB(const std::filesystem::path& procRoot = "/proc");
// Reachable when either address family has a default route; unknown only when neither table
// can be read (a kernel without IPv6 has no ipv6_route, which is no reason to be unsure).
std::optional<bool> ReadNetworkReachable(const std::filesystem::path& procRoot = "/proc");

// The system's time zone now, minutes east of UTC (the C library's local time).
int ReadUtcOffsetMinutes();
