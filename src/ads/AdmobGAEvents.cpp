#include "ads/AdmobGAEvents.h"

#include <array>

namespace {

#define REDMARCH_ADMOB_GA_NAME(name) #name,
constexpr std::array<std::string_view, kAdmobGAEventCount> kNames = {
    REDMARCH_ADMOB_GA_EVENTS(REDMARCH_ADMOB_GA_NAME)};
#undef REDMARCH_ADMOB_GA_NAME

// An array longer than the list would leave empty names at its end; shorter does not compile.
static_assert(!kNames.back().empty(), "the event list is shorter than kAdmobGAEventCount");

}  // namespace

std::string_view NameOf(AdmobGAEvents event) {
  const auto index = static_cast<std::size_t>(event);  // a negative value wraps far past the end
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::span<const std::string_view> AdmobGAEventNames() { return kNames; }
