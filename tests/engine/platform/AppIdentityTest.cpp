// The engine names nothing of its own: the window title and the HTTP user agent are the identity the
// executable gives it (the data folder's names are covered with the data folder in FilesTest).
#include "engine/platform/AppIdentity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "engine/platform/SdlPlatform.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"

namespace eng {
namespace {

class AppIdentityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppIdentity identity;
        identity.windowTitle = "Identity Test Window";
        identity.userAgent = "IdentityTest/2.5";
        AppIdentity::Set(identity);
    }
    void TearDown() override { AppIdentity::Set(saved_); }

  private:
    AppIdentity saved_ = AppIdentity::Get();
};

TEST_F(AppIdentityTest, HttpRequestsCarryTheUserAgent) {
    test::LocalHttpServer server(test::LocalHttpServer::Reply("200 OK", "", "ok"));
    HttpClient client;
    const auto request = client.Get(server.Url("/"), 5.0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_NE(server.LastRequest().find("\r\nUser-Agent: IdentityTest/2.5\r\n"), std::string::npos)
        << server.LastRequest();
}

TEST_F(AppIdentityTest, TheWindowIsTitledByIt) {
    testing_support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    SdlPlatform platform;
    std::string error;
    ASSERT_TRUE(platform.Open({.window = true}, &error)) << error;
    ASSERT_NE(platform.Window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(platform.Window()), "Identity Test Window");
}

}  // namespace
}  // namespace eng
