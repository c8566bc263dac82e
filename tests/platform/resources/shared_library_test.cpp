// Libraries opened at run time: a missing library or entry point is reported
// by name; the libraries the app opens this way bind every entry point it uses.
#include "platform/resources/shared_library.hpp"

#include "platform/device/notification_display.hpp"
#include "platform/net/curl_library.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SharedLibraryTest, MissingLibrariesAndEntryPointsAreNamed) {
  SharedLibrary missing("libplumora-no-such-library.so.1");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libplumora-no-such-library.so.1 cannot be opened"), std::string::npos);
  void (*fn)() = nullptr;
  EXPECT_FALSE(missing.Bind("anything", fn));

  SharedLibrary libm("libm.so.6");
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libm.Bind("cos", cosine));
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_TRUE(libm.ok());
  EXPECT_FALSE(libm.Bind("plumora_no_such_function", fn));
  EXPECT_FALSE(libm.ok());
  EXPECT_EQ(libm.error(), "libm.so.6 has no plumora_no_such_function");
}

TEST(SharedLibraryTest, CurlAndLibnotifyBindEverythingTheAppCalls) {
  std::string error;
  EXPECT_NE(net::Curl(&error), nullptr) << error;
  // Without a session bus the display is unreachable, but for a reason other than loading libnotify.
  std::string why;
  if (!device::CreateNotificationDisplay(false)->Reachable(&why)) {
    EXPECT_EQ(why.find("cannot be opened"), std::string::npos) << why;
    EXPECT_EQ(why.find(" has no "), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace engine
