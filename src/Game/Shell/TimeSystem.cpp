/*
 * Holds one static start time and derives the current time from it on each call. The fetch is a
 * coroutine that polls its request once per frame, and both paths through it set the start time
 * before running onLoad, so the callback can already use GetCurTime.
 */
#include "Game/Shell/TimeSystem.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"

eng::DateTime TimeSystem::standardTime{};
TimeSystem::Settings TimeSystem::settings{};

void TimeSystem::SetSettings(Settings value) {
    settings = std::move(value);
}

const TimeSystem::Settings& TimeSystem::GetSettings() {
    return settings;
}

eng::Routine TimeSystem::FetchNetworkTime(std::function<void()> onLoad) {
    if (settings.fixedStartTime) {
        standardTime = *settings.fixedStartTime;
        if (onLoad) onLoad();
        co_return;
    }
    // The client lives in this routine's frame: one request per process needs no shared client.
    eng::HttpClient client;
    const std::shared_ptr<eng::HttpRequest> request =
        client.Get(settings.timeSourceUrl, settings.timeoutSeconds);
    // Polled once before the first wait, so a request that is already done costs no frame.
    client.Poll();
    while (!request->IsDone()) {
        co_await eng::NextFrame();
        client.Poll();
    }
    const std::optional<std::string> date = request->Header("date");
    standardTime = StartTimeFrom(request->Succeeded(), date ? &*date : nullptr);
    if (onLoad) onLoad();
}

eng::DateTime TimeSystem::StartTimeFrom(bool succeeded, const std::string* dateHeader) {
    // A failed request is not used even when it carries a date header; an unparsable date falls
    // through to the device clock as well.
    if (succeeded && dateHeader) {
        if (std::optional<eng::DateTime> server = eng::DateTime::ParseHttpDate(*dateHeader))
            return server->ToLocalFromUtc();
    }
    return eng::DateTime::UtcNow().ToLocalFromUtc();
}

eng::DateTime TimeSystem::GetCurTime() {
    return standardTime.AddSeconds(eng::Time::RealtimeSinceStartup());
}

eng::TimeSpan TimeSystem::TimeSince(eng::DateTime earlier) {
    const eng::TimeSpan span = GetCurTime() - earlier;
    return span < eng::TimeSpan{} ? eng::TimeSpan{} : span;
}
