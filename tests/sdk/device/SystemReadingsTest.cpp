/*
 * Checks how network reachability and total memory are worked out from the text of the kernel's
 * route tables and meminfo. Tables of cases feed strings straight to the parsers, and an empty
 * optional stands for "cannot tell", which is kept apart from false and from 0. The folder readers
 * then run against a temporary directory laid out like /proc, where files can be missing or
 * replaced between calls. The last test reads the running machine's own files and asks only for
 * plausible values, since the real ones differ from machine to machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/device/SystemReadings.h"

namespace {

// Header and column layout as the kernel writes them; rows are added per case.
const std::string kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Flags are hexadecimal bits: 0003 is up (1) plus gateway (2). Destination and mask are both zero,
// which is what makes a row the default route.
const std::string kIpv4DefaultUp = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// This row is up as well, so only its non-zero destination and mask keep it from counting as a
// default route.
const std::string kIpv4LinkRoute = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

// Every kernel with IPv6 lists these: local addresses, and the "unreachable" catch-all on lo.
const std::string kIpv6Always =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// The columns are destination, prefix length, source, source prefix, next hop, metric, reference
// count, use, flags and interface. A default route has an all-zero destination and prefix 00;
// flags 00000003 again mean up plus gateway.
const std::string kIpv6DefaultUp =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n";

TEST(SystemReadingsTest, ADefaultRouteThatIsUpOffLoopbackMakesTheNetworkReachable) {
  struct Case {
    const char* what;
    std::string ipv4;
    std::string ipv6;
    bool reachable;
  };
  // Most of the false cases spoil one property of a good row. Flags 0002 lack the up bit; 0201 has
  // it but also carries the reject bit 0200. An IPv6 prefix of 08 makes a zero destination an
  // ordinary network. Flags must be bare hex digits, so zz03 and 0x3 both void their row, and an
  // IPv6 row without an interface name or with too few destination digits is dropped. A bad row is
  // skipped without hiding a good one after it.
  const Case cases[] = {
      {"empty tables", "", "", false},
      {"no default route", kIpv4Header + kIpv4LinkRoute, kIpv6Always, false},
      {"IPv4 default route up", kIpv4Header + kIpv4LinkRoute + kIpv4DefaultUp, kIpv6Always, true},
      {"IPv4 default route down", kIpv4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
       kIpv6Always, false},
      {"IPv4 default route rejecting", kIpv4Header + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n",
       "", false},
      {"IPv4 default route only on loopback",
       kIpv4Header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", kIpv6Always, false},
      {"IPv4 route up to a network other than the default", kIpv4Header + kIpv4LinkRoute, "", false},
      {"IPv6 only", kIpv4Header, kIpv6Always + kIpv6DefaultUp, true},
      {"IPv6 default route down",
       kIpv4Header,
       kIpv6Always +
           "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
           "fd000000000000000000000000000001 00000400 00000003 00000000 00000002     eth0\n",
       false},
      {"IPv6 zero destination with a prefix is not the default",
       kIpv4Header,
       "00000000000000000000000000000000 08 00000000000000000000000000000000 00 "
       "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n",
       false},
      {"IPv6 default route only on loopback",
       kIpv4Header,
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "00000000000000000000000000000000 00000400 00000003 00000000 00000003       lo\n",
       false},
      {"both families", kIpv4Header + kIpv4DefaultUp, kIpv6Always + kIpv6DefaultUp, true},
      {"last line without a newline", kIpv4Header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000", "", true},
      {"malformed lines around a good one",
       kIpv4Header + "eth0\t00000000\n" + "eth0\t00000000\t010200C0\tzz03\t0\t0\t0\t00000000\t0\t0\t0\n" +
           "eth0\t00000000\t010200C0\t0x3\t0\t0\t0\t00000000\t0\t0\t0\n" + "\n\n" + kIpv4DefaultUp + "garbage\n",
       "0000 00 eth0\n"
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "fd000000000000000000000000000001 00000400 00000003 00000000 00000003\n",
       true},
      {"only malformed lines",
       "eth0\t00000000\n" "eth0\t00000000\t010200C0\tzz03\t0\t0\t0\t00000000\t0\t0\t0\n",
       "0000 00 eth0\n"
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "fd000000000000000000000000000001 00000400 00000003 00000000 00000003\n"
       "000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n",
       false},
  };
  for (const Case& c : cases) {
    // One family is enough for reachability, so the two answers are joined with "or"; the case's
    // name is printed on failure because all cases share this line.
    EXPECT_EQ(HasIpv4DefaultRoute(c.ipv4) || HasIpv6DefaultRoute(c.ipv6), c.reachable) << c.what;
    // Each table is read on its own: the other family's text must never pass for it.
    EXPECT_FALSE(HasIpv4DefaultRoute(c.ipv6)) << c.what;
    EXPECT_FALSE(HasIpv6DefaultRoute(c.ipv4)) << c.what;
  }
}

TEST(SystemReadingsTest, MemoryIsTheTotalInWholeMegabytes) {
  struct Case {
    const char* what;
    std::string meminfo;
    std::optional<int> mb;
  };
  // The kB figure is divided by 1024 and rounded down: 24678064 / 1024 is 24099.67, so 24099.
  // Below 1024 kB the answer is a real 0, not an empty optional. A figure too large for an int is
  // held at 2147483647 instead of wrapping, while a missing, negative or non-kB total gives no
  // value.
  const Case cases[] = {
      {"a real machine", "MemTotal:       24678064 kB\nMemFree:        19604272 kB\n", 24099},
      {"rounded down", "MemTotal: 2047 kB\n", 1},
      {"under a megabyte", "MemTotal: 1023 kB\n", 0},
      {"not the first line", "MemFree: 1024 kB\nMemTotal: 4194304 kB\n", 4096},
      {"available is not total", "MemAvailable: 4194304 kB\n", std::nullopt},
      {"no unit", "MemTotal: 4194304\n", std::nullopt},
      {"another unit", "MemTotal: 4096 MB\n", std::nullopt},
      {"not a number", "MemTotal: lots kB\n", std::nullopt},
      {"negative", "MemTotal: -4194304 kB\n", std::nullopt},
      {"a malformed line before a good one", "MemTotal: x kB\nMemTotal: 2048 kB\n", 2},
      {"more than an int of megabytes", "MemTotal: 99999999999999 kB\n", 2147483647},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MemTotalMB(c.meminfo), c.mb) << c.what;
}

// The readers against a folder laid out as /proc is, so a missing file is tried on any machine.
class ProcFolder : public ::testing::Test {
 protected:
  // mkdtemp overwrites the X characters in place, so it needs a writable string, and each test
  // gets a folder of its own.
  ProcFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "redmarch-proc-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    // An ofstream does not create directories, so net has to exist before a test writes net/route.
    std::filesystem::create_directories(root / "net");
  }
  ~ProcFolder() override {
    // The error_code overload reports a failed removal through ec instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Opening truncates, so a second Write to the same name replaces the text. The temporary stream
  // closes at the end of the statement, so the reader called next sees the whole file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

  std::filesystem::path root;
};

// The steps build on one another in the same folder. With no table the answer is unknown; once
// net/route exists, the missing IPv6 table no longer prevents an answer.
TEST_F(ProcFolder, AKernelWithoutIpv6StillTellsReachability) {
  EXPECT_EQ(ReadNetworkReachable(root), std::nullopt) << "neither table: cannot tell";
  Write("net/route", kIpv4Header + kIpv4DefaultUp);
  EXPECT_EQ(ReadNetworkReachable(root), true);
  Write("net/route", kIpv4Header);
  // A readable table without a default route is a definite "no", not "cannot tell".
  EXPECT_EQ(ReadNetworkReachable(root), false);
  // The IPv4 table still holds only its header, so this "yes" can come only from the IPv6 table.
  Write("net/ipv6_route", kIpv6Always + kIpv6DefaultUp);
  EXPECT_EQ(ReadNetworkReachable(root), true);
}

TEST_F(ProcFolder, MemoryComesFromMeminfoAndFallsBackToThePageCount) {
  Write("meminfo", "MemTotal: 3145728 kB\n");
  // 3145728 kB / 1024 = 3072 MB.
  EXPECT_EQ(ReadSystemMemoryMB(root), 3072);
  Write("meminfo", "nothing useful\n");
  // The file is there but has no total, so the figure has to come from the machine itself. Its
  // size is unknown here, and the test can ask only that it is positive.
  const auto fallback = ReadSystemMemoryMB(root);
  ASSERT_TRUE(fallback.has_value());
  EXPECT_GT(*fallback, 0);
}

// The parser must accept the layout this kernel really writes, not only the fixtures above.
TEST(SystemReadingsTest, TheRunningKernelsFilesParse) {
  std::ifstream in("/proc/meminfo");
  if (!in) GTEST_SKIP() << "no /proc/meminfo here";
  // Files under /proc report a size of 0, so the text is read to the end of the stream rather than
  // by file size.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto mb = MemTotalMB(text);
  ASSERT_TRUE(mb.has_value()) << text.substr(0, 200);
  EXPECT_GT(*mb, 0);
  // Only an answer is required, not "reachable": the machine running the test may be offline.
  EXPECT_TRUE(ReadNetworkReachable().has_value());
}

}  // namespace
