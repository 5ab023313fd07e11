#include "autoplay/PlaySession.h"

#include <cmath>

#include "Game/Data/UserDataSystem.h"
#include "Game/World/StageNavSurface.h"
#include "autoplay/AutoplayRun.h"
#include "autoplay/HeadlessGame.h"
#include "autoplay/MinuteReport.h"

namespace autoplay {

PlaySession::PlaySession(HeadlessGame& game, const AutoplayOptions& options, std::FILE* out, std::FILE* err)
    : game(game),
      options(options),
      out(out),
      err(err),
      mode(*game.Data()->CurMode()),
      player(game.Fingers(), game.StickCentre(), [] { return StageNavMesh(); }) {
    Read();
    events.Update(reading.world);
    checks.emplace(*game.Data(), options.waitLimitSeconds, reading);
    lastLineWall = std::chrono::steady_clock::now();
    lastLineFrames = game.Frames();
}

int PlaySession::Run() {
    const double end = options.minutes * 60;
    while (game.Seconds() < end)
        if (std::optional<int> status = Step()) return *status;
    // A run that ends between two minutes reports its end too.
    if (nextMinute - 60 < end) PrintLine(static_cast<int64_t>(std::floor(game.Seconds())));
    return kExitPlayed;
}

std::optional<int> PlaySession::Step() {
    player.Update(reading.world, game.Seconds());
    game.RunFrame();
    if (!game.Stage() || !game.Player()) {
        std::fprintf(err, "autoplay: the stage or the player's otter went away at t=%.0f\n", game.Seconds());
        return kExitFailed;
    }
    Read();
    served.Update(reading.queued);
    events.Update(reading.world);
    if (std::optional<BrokenRule> broken = checks->Check(reading, game.Seconds())) {
        PrintLine(static_cast<int64_t>(std::floor(game.Seconds())));
        std::fprintf(out, "invariant broken: %s: %s\n", broken->rule.c_str(), broken->details.c_str());
        std::fflush(out);
        return kExitInvariant;
    }
    if (game.Seconds() >= nextMinute) {
        PrintLine(static_cast<int64_t>(nextMinute));
        nextMinute += 60;
    }
    return std::nullopt;
}

void PlaySession::Read() {
    reader.Read(*game.Stage(), *game.Player(), mode.GetStageData(), mode.GetMoney().Value(), reading);
}

void PlaySession::PrintLine(int64_t seconds) {
    const auto wall = std::chrono::steady_clock::now();
    const double wallSeconds = std::chrono::duration<double>(wall - lastLineWall).count();
    const uint64_t frames = game.Frames() - lastLineFrames;
    lastLineWall = wall;
    lastLineFrames = game.Frames();

    MinuteReport line;
    line.seconds = seconds;
    line.stage = mode.GetStageData().StageIdx;
    line.money = reading.world.money;
    line.open = reading.openFacilities;
    line.served = served.Served();
    line.fps = wallSeconds > 0 ? std::llround(static_cast<double>(frames) / wallSeconds) : 0;
    line.credited = checks->Money().Credited();
    line.paid = checks->Money().Paid();
    line.items = static_cast<int64_t>(checks->Items().InPlay());
    line.customers = static_cast<int32_t>(reading.customers.size());
    line.queue = static_cast<int32_t>(reading.queued.size());
    line.load = static_cast<int32_t>(reading.world.player.load.size());
    line.longestWait = std::llround(checks->Waits().LongestWait(game.Seconds()));
    // Dishes are the kinds the stations cook (two stations may cook the same one).
    for (size_t k = 0; k < reading.world.stations.size(); ++k) {
        const int32_t dish = reading.world.stations[k].dishKind;
        bool counted = false;
        for (size_t j = 0; j < k; ++j) counted = counted || reading.world.stations[j].dishKind == dish;
        if (counted) continue;
        line.cooked += checks->Items().CreatedOf(dish);
        line.dishSold += checks->Items().SoldOf(dish);
    }
    line.naps = events.Naps();
    line.wakes = events.Wakes();
    line.breaks = events.Breaks();
    line.repairs = events.Repairs();
    line.vehicleIn = events.VehicleArrivals();
    line.vehicleOut = events.VehicleDepartures();
    line.goal = GoalName(player.CurrentGoal().kind);
    std::fprintf(out, "%s\n", line.Line().c_str());
    std::fflush(out);
}

}  // namespace autoplay
