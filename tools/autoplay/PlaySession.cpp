/*
 * Drives one headless game frame by frame, acting as its player, and turns what it sees into
 * report lines and an exit status. Step reads the screens, lets either the hand or the player act,
 * runs the frame, then reads the world anew and checks it. That reading is shared: the player acts
 * on the previous frame's, the checks and counters on the new one. When the save's stage number
 * changes, BeginMove switches Step over to StepMove until EndMove has taken the new stage as the
 * starting point.
 */
#include "autoplay/PlaySession.h"

#include <fmt/format.h>
#include <algorithm>

#include <cmath>
#include <utility>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/World/InGameStage.h"
#include "Game/World/StageNavSurface.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Define/UpgradeInfo.h"
#include "Quilmar/Table/Tables.h"
#include "autoplay/AutoplayRun.h"
#include "autoplay/HeadlessGame.h"
#include "autoplay/MinuteReport.h"
#include "autoplay/ScreenReader.h"

namespace autoplay {

namespace {

int64_t Floor(double seconds) {
    return static_cast<int64_t>(std::floor(seconds));
}

// Dishes cooked and sold on the stage: the kinds its stations cook (two stations may cook the same one).
std::pair<int64_t, int64_t> DishCounts(const StageReading& reading, const ItemLedger& items) {
    // A station counts only if no earlier one cooks the same kind: with kinds 3, 5, 3 the third is
    // skipped, as the ledger's count for kind 3 already covers both.
    std::pair<int64_t, int64_t> counts{0, 0};
    const std::vector<StationView>& stations = reading.world.stations;
    for (size_t k = 0; k < stations.size(); ++k) {
        bool counted = false;
        for (size_t j = 0; j < k; ++j) counted = counted || stations[j].dishKind == stations[k].dishKind;
        if (counted) continue;
        counts.first += items.CreatedOf(stations[k].dishKind);
        counts.second += items.SoldOf(stations[k].dishKind);
    }
    return counts;
}

}  // namespace

PlaySession::PlaySession(HeadlessGame& game, const AutoplayOptions& options, std::FILE* out, std::FILE* err)
    : game(game),
      options(options),
      out(out),
      err(err),
      mode(*game.Data()->CurMode()),
      player(game.Fingers(), game.StickCentre(), [] { return StageNavMesh(); }),
      hand(game.Fingers()) {
    // The first Read must come before the lines below: the events, the checks and the level and
    // upgrade bases all start from it.
    stageIdx = mode.GetStageData().StageIdx;
    Read();
    events.Update(reading.world);
    checks.emplace(*game.Data(), mode, options.waitLimitSeconds, reading);
    stageLevelsBase = reading.purchases.levelsGained;
    stageUpgradesBase = reading.purchases.upgradesBought;
    lastLineWall = std::chrono::steady_clock::now();
    lastLineFrames = game.Frames();
}

// A status from Step ends the run at once. Otherwise a run of 2.5 minutes stops at 150 with
// nextMinute at 180, and since 120 is below 150 a last line is printed; a run of exactly 2 minutes
// has just printed its line for 120 and adds none.
int PlaySession::Run() {
    const double end = options.minutes * 60;
    while (game.Seconds() < end)
        if (std::optional<int> status = Step()) return *status;
    // A run that ends between two minutes reports its end too.
    if (nextMinute - 60 < end) PrintLine(Floor(game.Seconds()));
    // Reaching the wanted stage by a move returns from EndMove, so a higher stage still wanted
    // here means time ran out.
    if (options.untilStage > stageIdx) {
        std::fprintf(err, "autoplay: stage %d did not arrive within %g game minutes (still on stage %d)\n",
                     options.untilStage, options.minutes, stageIdx);
        return kExitTooSlow;
    }
    return kExitPlayed;
}

std::optional<int> PlaySession::Step() {
    if (moving) return StepMove();
    ReadScreens();
    // The hand and the player are both built on the same input driver, so the hand goes first and
    // the player rests while it is busy.
    hand.Update(screens, game.Seconds(), player.CurrentGoal().kind != Goal::Kind::Unlock);
    if (hand.Busy())
        player.Rest();
    else
        player.Update(reading.world, game.Seconds());
    game.RunFrame();
    // Tested before Read, so that BeginMove still finds the old stage's last reading.
    if (mode.GetStageData().StageIdx != stageIdx) {
        BeginMove();
        return std::nullopt;
    }
    // Read dereferences both pointers, so a missing one has to end the run here.
    if (!game.Stage() || !game.Player()) {
        std::fprintf(err, "autoplay: the stage or the player's otter went away at t=%.0f\n", game.Seconds());
        return kExitFailed;
    }
    Read();
    served.Update(reading.queued);
    events.Update(reading.world);
    if (guidance.Update(game.Root()->NaviSystem()))
        Tell(fmt::format("guidance ended at t={}", Floor(game.Seconds())));
    if (std::optional<std::string> told = tutorials.Update(game.Root()->TutorialSystem(), game.Seconds()))
        Tell(*told);
    if (std::optional<BrokenRule> broken = checks->Check(reading, game.Seconds())) return Broken(*broken);
    // Advancing by 60 from the planned time, not the actual one, keeps the lines from drifting: a
    // frame ending at 120.01 prints t=120 and the next is due at 180.
    if (game.Seconds() >= nextMinute) {
        PrintLine(static_cast<int64_t>(nextMinute));
        nextMinute += 60;
    }
    return std::nullopt;
}

void PlaySession::Tell(const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

// The report line goes out first, so the state at the break stands just above the rule it broke.
std::optional<int> PlaySession::Broken(const BrokenRule& broken) {
    PrintLine(Floor(game.Seconds()));
    Tell(fmt::format("invariant broken: {}: {}", broken.rule, broken.details));
    return kExitInvariant;
}

// The frame that ran took the player off the stage (the save's stage changed): the old stage's last
// reading stands for it, its world goes away, and until the next stage plays only the money is checked.
void PlaySession::BeginMove() {
    Tell(fmt::format("stage {} cleared at t={}", stageIdx, Floor(game.Seconds())));
    const auto [cooked, sold] = DishCounts(reading, checks->Items());
    cookedBefore += cooked;
    dishSoldBefore += sold;
    // Only the gain on this stage is carried over: 7 levels now with a base of 2 add 5.
    levelsBefore += reading.purchases.levelsGained - stageLevelsBase;
    upgradesBefore += reading.purchases.upgradesBought - stageUpgradesBase;
    // The id tells the old stage object from the new one in StepMove; 0 stands in when the old one
    // is already gone.
    leftStage = game.Stage() ? IdOf(*game.Stage()) : 0;
    checks->BeginMove();
    player.Rest();
    moving = true;
    moveStarted = game.Seconds();
}

std::optional<int> PlaySession::StepMove() {
    game.TapAwayDragHint();
    game.RunFrame();
    if (std::optional<BrokenRule> broken = checks->CheckMoving(mode.GetMoney().Value()))
        return Broken(*broken);
    const InGameStage* stage = game.Stage();
    // The save's stage number changes before the new stage plays, so the move ends only once the
    // game is playable with a stage of another id.
    if (game.Playable() && stage && IdOf(*stage) != leftStage) return EndMove();
    // The limit counts game seconds since BeginMove, not wall time.
    if (game.Seconds() - moveStarted > kMoveLimitSeconds) {
        std::fprintf(err, "autoplay: stage %d did not start within %.0f game seconds of the move\n",
                     mode.GetStageData().StageIdx, kMoveLimitSeconds);
        return kExitFailed;
    }
    return std::nullopt;
}

std::optional<int> PlaySession::EndMove() {
    moving = false;
    stageIdx = mode.GetStageData().StageIdx;
    // A fresh reader keeps nothing from the old stage, so this has to precede the first Read of
    // the new one.
    reader = StageWorldReader();
    Read();
    const Quilmar::StageInfo* stages = Quilmar::Tables::Find<Quilmar::StageInfo>();
    const Quilmar::StageInfoData* row = stages ? stages->GetData(stageIdx) : nullptr;
    // A missing table or row counts as seed money of 0, so a credit made after the reset would
    // then be reported as a broken rule.
    const eng::BigInteger seed(row ? row->seedmoney_value() : 0);
    if (std::optional<BrokenRule> broken = checks->EndMove(reading, seed)) return Broken(*broken);
    // Bases move to the new stage's first reading, so what its records already hold is not counted
    // as gained.
    stageLevelsBase = reading.purchases.levelsGained;
    stageUpgradesBase = reading.purchases.upgradesBought;
    events.NewStage();
    events.Update(reading.world);
    hand.NewStage();
    // An untilStage of 0 or less sets no goal, and the run goes on until its time is up.
    if (options.untilStage > 0 && stageIdx >= options.untilStage) {
        PrintLine(Floor(game.Seconds()));
        return kExitPlayed;
    }
    return std::nullopt;
}

void PlaySession::Read() {
    reader.Read(*game.Stage(), *game.Player(), mode.GetStageData(), mode.GetMoney().Value(), reading);
    workerDrops.TakeInto(reading.items.workerDropsByKind);
    reading.purchases = ReadPurchaseRecords(mode, Quilmar::Tables::Find<Quilmar::UpgradeInfo>(),
                                            Quilmar::Tables::Find<Quilmar::FacilityUpgrade>());
}

// Runs before the frame, so the purse is filled from the reading taken after the previous one.
void PlaySession::ReadScreens() {
    autoplay::ReadScreens(*game.Root(), screens);
    screens.purse.money = reading.world.money;
    const auto& spot = reading.world.nextUnlock;
    // The reserve is what the next unlock spot still lacks, or 0 when there is no such spot or it
    // is paid up.
    screens.purse.reserve = spot && spot->stillToPay > 0 ? spot->stillToPay : eng::BigInteger(0);
    screens.purse.fisherHired = reading.purchases.fisherHired;
    const WorldSnapshot& world = reading.world;
    // Earning takes both an open counter and at least one open rack.
    screens.purse.earning =
        world.counter && world.counter->open &&
        std::any_of(world.racks.begin(), world.racks.end(), [](const RackView& r) { return r.open; });
    screens.offers = reading.purchases.offers;
}

void PlaySession::PrintLine(int64_t seconds) {
    const auto wall = std::chrono::steady_clock::now();
    // Both marks are renewed at each line, so the rate covers only the span since the last one:
    // 3600 frames in 2.4 wall seconds give 1500.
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
    const auto [cooked, sold] = DishCounts(reading, checks->Items());
    line.cooked = cookedBefore + cooked;
    line.dishSold = dishSoldBefore + sold;
    line.naps = events.Naps();
    line.wakes = events.Wakes();
    line.breaks = events.Breaks();
    line.repairs = events.Repairs();
    line.vehicleIn = events.VehicleArrivals();
    line.vehicleOut = events.VehicleDepartures();
    line.levels = levelsBefore + reading.purchases.levelsGained - stageLevelsBase;
    line.upgrades = upgradesBefore + reading.purchases.upgradesBought - stageUpgradesBase;
    line.navi = guidance.StepsShown();
    // The hand's task is named ahead of the player's goal, since the player rests while the hand
    // is busy; a null from Doing falls back to the goal.
    const char* doing = hand.Doing();
    line.goal = doing ? doing : GoalName(player.CurrentGoal().kind);
    Tell(line.Line());
}

}  // namespace autoplay
