// vantorra-sim's --match and --tournament: games played side by side in child processes, tables in seed order.
//
// Every game is played in a process of its own, forked from the simulator before any game began,
// so each starts from exactly what a single run with its --seed starts from, whatever ran before
// or beside it. Each child works in a folder of its own below the simulator's private folder (the
// game's start unpacks and removes files there), writes its end into memory shared with the
// parent, and its standard error into a file the parent copies out when the game's row is due.
// Rows are printed in seed order once every earlier game is in, so the output is the same bytes
// for any number of games at once.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "match.h"

#include "frame/game_folder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sched.h>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where a child leaves the end of its game for the parent.
struct Slot {
  Outcome outcome;
  int written;
};

// A game that ended, kept until its row is due.
struct Finished {
  bool ok = false;
  Outcome outcome;
  int errors = -1;  // the file holding its standard error, or -1
};

// Copies what a game wrote to standard error to ours, after the rows printed so far.
void relay(int errors) {
  if (errors < 0) return;
  std::fflush(stdout);
  if (lseek(errors, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(errors, buffer, sizeof buffer)) > 0)
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = write(STDERR_FILENO, buffer + done, static_cast<size_t>(n - done));
        if (w <= 0) break;
        done += w;
      }
  }
  close(errors);
}

// The child's part: its own folder, the game, its end into the slot. Never returns.
[[noreturn]] void playInChild(const MatchPlan& plan, unsigned long index, Slot& slot, int errors,
                              const std::function<int(unsigned long, Outcome&)>& play) {
  if (plan.inGame) plan.inGame();
  // The scripts' cout lines would tear the table: a match shows only the ends.
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDOUT_FILENO);
  if (errors >= 0) dup2(errors, STDERR_FILENO);
  const std::string folder = "game-" + std::to_string(getpid());
  std::string error;
  int status = 1;
  if (!mirrorFolder("data", folder + "/data", &error) || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "vantorra-sim: cannot prepare a folder for game %lu: %s\n", index + 1,
                 error.empty() ? std::strerror(errno) : error.c_str());
  } else {
    Outcome out;
    status = play(index, out);
    slot.outcome = out;
    slot.written = status == 0;
    if (chdir("..") != 0) status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::fflush(stderr);
  _exit(status == 0 ? 0 : 1);
}

// Plays games 0 .. count - 1, at most `jobs` at once, and hands each end to `report` in the
// order of the games, with the game's standard error copied out just before.
void playAll(const MatchPlan& plan, unsigned long count, int jobs,
             const std::function<int(unsigned long, Outcome&)>& play,
             const std::function<void(unsigned long, bool, const Outcome&)>& report) {
  if (jobs < 1) jobs = 1;
  if (count < static_cast<unsigned long>(jobs)) jobs = static_cast<int>(count);
  if (jobs == 0) return;
  void* shared = mmap(nullptr, sizeof(Slot) * static_cast<size_t>(jobs), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  Slot* slots = shared == MAP_FAILED ? nullptr : static_cast<Slot*>(shared);
  if (!slots) std::fprintf(stderr, "vantorra-sim: no memory to share with the games: %s\n", std::strerror(errno));
  std::vector<bool> slotFree(static_cast<size_t>(jobs), true);
  struct Running {
    unsigned long index;
    size_t slot;
    int errors;
  };
  std::map<pid_t, Running> running;
  std::map<unsigned long, Finished> finished;
  // Games are started at most this far ahead of the next row, so that a slow game does not
  // leave an unbounded number of ended ones waiting, each with its file open.
  const unsigned long ahead = 4 * static_cast<unsigned long>(jobs) + 16;
  unsigned long next = 0, reported = 0;

  while (reported < count) {
    if (plan.stopped && plan.stopped()) {
      // Asked to stop: the running games end now, the rows not yet printed are not.
      for (const auto& [pid, r] : running) kill(pid, SIGKILL);
      for (const auto& [pid, r] : running) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (r.errors >= 0) close(r.errors);
      }
      for (auto& [index, f] : finished)
        if (f.errors >= 0) close(f.errors);
      break;
    }
    while (slots && running.size() < static_cast<size_t>(jobs) && next < count && next - reported < ahead) {
      const unsigned long index = next++;
      const size_t s = static_cast<size_t>(std::find(slotFree.begin(), slotFree.end(), true) - slotFree.begin());
      slots[s].written = 0;
      const int errors = memfd_create("vantorra-sim-game", MFD_CLOEXEC);
      std::cout.flush();
      std::fflush(stdout);
      std::fflush(stderr);
      const pid_t pid = fork();
      if (pid == 0) playInChild(plan, index, slots[s], errors, play);
      if (pid < 0) {
        std::fprintf(stderr, "vantorra-sim: cannot start game %lu: %s\n", index + 1, std::strerror(errno));
        if (errors >= 0) close(errors);
        finished[index] = Finished();
        continue;
      }
      slotFree[s] = false;
      running[pid] = Running{index, s, errors};
    }
    if (!slots) {
      // Nothing can be played: every game fails.
      finished[next++] = Finished();
    } else if (!finished.count(reported)) {
      int status = 0;
      const pid_t pid = waitpid(-1, &status, 0);
      if (pid < 0 && errno == EINTR) continue;
      if (pid < 0) break;  // no child left to wait for: cannot happen while games run
      const auto it = running.find(pid);
      if (it == running.end()) continue;
      const Running r = it->second;
      running.erase(it);
      Finished& f = finished[r.index];
      f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && slots[r.slot].written;
      f.outcome = slots[r.slot].outcome;
      f.errors = r.errors;
      slotFree[r.slot] = true;
    }
    for (auto it = finished.find(reported); it != finished.end(); it = finished.find(reported)) {
      relay(it->second.errors);
      report(reported, it->second.ok, it->second.outcome);
      finished.erase(it);
      reported++;
    }
  }
  if (slots) munmap(shared, sizeof(Slot) * static_cast<size_t>(jobs));
}

// Owner 1 or 2 ahead on residents, then on gold; 0 when even.
int ahead(const Outcome& r) {
  if (r.residents[0] != r.residents[1]) return r.residents[0] > r.residents[1] ? 1 : 2;
  if (r.gold[0] != r.gold[1]) return r.gold[0] > r.gold[1] ? 1 : 2;
  return 0;
}

const char* aheadWord(int a) { return a == 0 ? "even" : a == 1 ? "1" : "2"; }

std::string gameLength(const MatchPlan& plan) {
  return std::to_string(plan.steps / plan.stepsPerMinute) + " minutes" +
         (plan.steps % plan.stepsPerMinute ? " and some steps" : "");
}

std::string seedsText(const MatchPlan& plan) {
  return plan.firstSeed == plan.lastSeed ? std::to_string(plan.firstSeed)
                                         : std::to_string(plan.firstSeed) + "-" + std::to_string(plan.lastSeed);
}

// A field of a CSV line: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

int jobsFor(const MatchPlan& plan) { return plan.jobs > 0 ? plan.jobs : processorCount(); }

}  // namespace

int processorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

int playMatch(const MatchPlan& plan, const Entrant& player, const Entrant& opponent, const GameRunner& run) {
  const std::string second = opponent.name.empty() ? "the packed script" : opponent.name;
  if (plan.csv) {
    std::printf("seed,residents1,residents2,gold1,gold2,buildings1,buildings2,ahead\n");
  } else {
    std::printf("Owner 1: %s; owner 2: %s; %s a seed\n", player.name.c_str(), second.c_str(), gameLength(plan).c_str());
    std::printf("%6s %11s %11s %12s %12s %11s %11s %6s\n", "seed", "residents 1", "residents 2", "gold 1", "gold 2",
                "buildings 1", "buildings 2", "ahead");
  }
  int wins[3] = {0, 0, 0};
  double residents[2] = {0, 0}, gold[2] = {0, 0};
  int games = 0;
  int status = 0;
  const unsigned long count = static_cast<unsigned long>(plan.lastSeed - plan.firstSeed) + 1;
  playAll(
      plan, count, jobsFor(plan),
      [&](unsigned long i, Outcome& out) {
        return run(static_cast<unsigned>(plan.firstSeed + static_cast<long>(i)), player, opponent, out);
      },
      [&](unsigned long i, bool ok, const Outcome& r) {
        const long seed = plan.firstSeed + static_cast<long>(i);
        if (!ok) {
          std::printf(plan.csv ? "%ld,,,,,,,failed\n" : "%6ld  the game failed\n", seed);
          status = 1;
          return;
        }
        const int a = ahead(r);
        if (plan.csv)
          std::printf("%ld,%d,%d,%.10g,%.10g,%d,%d,%s\n", seed, r.residents[0], r.residents[1], r.gold[0], r.gold[1],
                      r.buildings[0], r.buildings[1], aheadWord(a));
        else
          std::printf("%6ld %11d %11d %12.0f %12.0f %11d %11d %6s\n", seed, r.residents[0], r.residents[1], r.gold[0],
                      r.gold[1], r.buildings[0], r.buildings[1], aheadWord(a));
        wins[a]++;
        games++;
        for (int k = 0; k < 2; k++) {
          residents[k] += r.residents[k];
          gold[k] += r.gold[k];
        }
      });
  if (games > 0 && !plan.csv)
    std::printf("Owner 1 ahead in %d of %d games, owner 2 in %d, even %d; mean residents %.0f : %.0f, mean gold %.0f : %.0f\n",
                wins[1], games, wins[2], wins[0], residents[0] / games, residents[1] / games, gold[0] / games,
                gold[1] / games);
  std::fflush(stdout);
  return status;
}

int playTournament(const MatchPlan& plan, const std::vector<Entrant>& entrants, const GameRunner& run) {
  struct Standing {
    size_t entrant;
    int games = 0, won = 0, lost = 0, even = 0;
    double residents = 0, gold = 0;
    double meanResidents() const { return games ? residents / games : 0; }
    double meanGold() const { return games ? gold / games : 0; }
  };
  const unsigned long n = entrants.size();
  const unsigned long seeds = static_cast<unsigned long>(plan.lastSeed - plan.firstSeed) + 1;
  const unsigned long pairs = n * (n - 1);
  std::vector<Standing> table(n);
  for (size_t e = 0; e < n; e++) table[e].entrant = e;
  int failed = 0;
  // Game i: the pair i / seeds (owner 1 a, owner 2 each other entrant in turn), the seed i % seeds.
  auto owners = [&](unsigned long i, size_t& a, size_t& b) {
    const unsigned long pair = i / seeds;
    a = pair / (n - 1);
    b = pair % (n - 1);
    if (b >= a) b++;
  };
  playAll(
      plan, pairs * seeds, jobsFor(plan),
      [&](unsigned long i, Outcome& out) {
        size_t a, b;
        owners(i, a, b);
        return run(static_cast<unsigned>(plan.firstSeed + static_cast<long>(i % seeds)), entrants[a], entrants[b], out);
      },
      [&](unsigned long i, bool ok, const Outcome& r) {
        if (!ok) {
          failed++;
          return;
        }
        size_t e[2];
        owners(i, e[0], e[1]);
        const int a = ahead(r);
        for (int k = 0; k < 2; k++) {
          Standing& s = table[e[k]];
          s.games++;
          s.residents += r.residents[k];
          s.gold += r.gold[k];
          if (a == 0) s.even++;
          else if (a == k + 1) s.won++;
          else s.lost++;
        }
      });
  // Most games won first, then the larger town, then the richer treasury; ties keep the order given.
  std::stable_sort(table.begin(), table.end(), [](const Standing& x, const Standing& y) {
    if (x.won != y.won) return x.won > y.won;
    if (x.meanResidents() != y.meanResidents()) return x.meanResidents() > y.meanResidents();
    return x.meanGold() > y.meanGold();
  });
  if (plan.csv) {
    std::printf("rank,script,games,won,lost,even,mean_residents,mean_gold\n");
    for (size_t k = 0; k < n; k++) {
      const Standing& s = table[k];
      std::printf("%zu,%s,%d,%d,%d,%d,%.10g,%.10g\n", k + 1, csvField(entrants[s.entrant].name).c_str(), s.games,
                  s.won, s.lost, s.even, s.meanResidents(), s.meanGold());
    }
  } else {
    int width = 6;
    for (const Entrant& e : entrants) width = std::max(width, static_cast<int>(e.name.size()));
    std::printf("Tournament of %lu scripts, each pair both ways over seeds %s, %s a game: %lu games\n", n,
                seedsText(plan).c_str(), gameLength(plan).c_str(), pairs * seeds);
    std::printf("%4s  %-*s %6s %6s %6s %6s %15s %12s\n", "rank", width, "script", "games", "won", "lost", "even",
                "mean residents", "mean gold");
    for (size_t k = 0; k < n; k++) {
      const Standing& s = table[k];
      std::printf("%4zu  %-*s %6d %6d %6d %6d %15.0f %12.0f\n", k + 1, width, entrants[s.entrant].name.c_str(), s.games,
                  s.won, s.lost, s.even, s.meanResidents(), s.meanGold());
    }
    if (failed) std::printf("%d %s failed and %s not counted\n", failed, failed == 1 ? "game" : "games",
                            failed == 1 ? "is" : "are");
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}
