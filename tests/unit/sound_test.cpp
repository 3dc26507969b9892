// The sounds as made by the generator and heard by the rules: every sample short, clean and not
// loud, the music a seamless loop of over two minutes, bad files refused, each effect heard where
// it belongs, the island's events and view turned into sound, the volumes read from the settings.
// No test opens a sound device.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cues.h"
#include "economy_fixture.h"
#include "frame/interface_clock.h"
#include "sound/score.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "support/headless.h"
#include "support/invariants.h"
#include "world/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

double db(double share) { return share > 0 ? 20 * std::log10(share) : -999; }

// The loudest tenth of a second, as the generator sets its level.
double loudest(const Wave& w) {
  // A tenth of a second counted in samples, with all channels together: at a rate of 22050 and one
  // channel that is 2205 samples.
  const size_t window = static_cast<size_t>(w.rate / 10) * w.channels;
  double best = 0;
  // The windows overlap by three quarters, stepping a quarter window each time, so a loud burst
  // that lies across two windows is still measured whole in one of them.
  for (size_t at = 0; at < w.samples.size(); at += window / 4) best = std::max(best, waveRms(w.samples, at, window));
  return best;
}

// Reads a named sound through readSoundFile and parses it. Both checks are non-fatal EXPECTs, so
// after a failure the caller goes on with whatever Wave the failed read left.
Wave packedWave(const std::string& name) {
  std::string bytes, why;
  Wave w;
  EXPECT_TRUE(readSoundFile(name, &bytes, &why)) << name << ": " << why;
  EXPECT_TRUE(readWave(bytes, &w, &why)) << name << ": " << why;
  return w;
}

// Two neighbouring frames of a loop: the step between them against the steps inside it.
void expectSeamless(const Wave& w, const std::string& what) {
  // Needs at least two frames, so that steps is not empty when its 99th percentile is taken.
  const size_t frames = w.frames();
  std::vector<int> steps;
  // Only the first channel's frame-to-frame steps make up the yardstick, even for stereo.
  for (size_t i = 1; i < frames; i++) steps.push_back(std::abs(w.samples[i * w.channels] - w.samples[(i - 1) * w.channels]));
  std::sort(steps.begin(), steps.end());
  for (int c = 0; c < w.channels; c++) {
    const int seam = std::abs(w.samples[c] - w.samples[(frames - 1) * w.channels + c]);
    // With 1000 frames there are 999 steps, and index 999 * 99 / 100 = 989 picks the 99th
    // percentile. The jump from the last frame back to the first, checked for each channel, may be
    // no larger than that.
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << what << ": a click where the loop starts again";
  }
}

// Each test gets default volumes, the Playing scene and an interface clock pinned to `clock`, so
// the effects' pauses are measured on time the test sets by hand.
class SoundRules : public ::testing::Test {
 protected:
  void SetUp() override {
    setSoundVolumes(Volumes());
    setScene(Scene::Playing);
    setInterfaceMillis(clock);
  }
  // Puts back the defaults, the menu scene and the steady clock, so later tests outside this
  // fixture run on real time again.
  void TearDown() override {
    setSoundVolumes(Volumes());
    setScene(Scene::Menu);
    useSteadyInterfaceClock();
  }
  // How often each effect is heard while `act` runs, the clock moved on a minute first so no
  // effect is still in its pause.
  std::vector<long> heardDuring(const std::function<void()>& act) {
    // Moving the clock a whole minute forward puts every pause from earlier calls behind it.
    // Lambdas that capture `clock` by reference read this new value.
    setInterfaceMillis(clock += 60000);
    std::vector<long> before;
    for (int e = 0; e < EFFECT_COUNT; e++) before.push_back(effectsHeard(Effect(e)));
    act();
    // The vector of counts taken before is reused to hold the differences, one per effect.
    for (int e = 0; e < EFFECT_COUNT; e++) before[e] = effectsHeard(Effect(e)) - before[e];
    return before;
  }
  // With times 0 the result is all zeros, which is how the tests say "nothing heard".
  static std::vector<long> only(Effect e, long times = 1) {
    std::vector<long> v(EFFECT_COUNT, 0);
    v[static_cast<int>(e)] = times;
    return v;
  }
  // Starts high and only ever grows, so the clock never goes back before a time an effect was last
  // heard.
  int64_t clock = 1000000;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The generator's samples, as the game reads them from data/sounds

TEST(SoundFiles, EverySampleIsShortCleanAndNotLoud) {
  startHeadlessAllegro();
  ScratchGame scratch;
  const std::vector<std::string> files = soundFiles();
  // The list must hold exactly this many names before any file is looked at.
  ASSERT_EQ(files.size(), size_t(EFFECT_COUNT + 8 + INSTRUMENT_COUNT));
  for (const std::string& name : files) {
    const Wave w = packedWave(name);
    ASSERT_EQ(w.channels, 1) << name;
    ASSERT_EQ(w.rate, SOUND_RATE) << name;
    // Frames over the rate: 4410 frames at 44100 make 0.1 seconds.
    const double seconds = static_cast<double>(w.frames()) / w.rate;
    const bool instrument = std::any_of(std::begin(INSTRUMENTS), std::end(INSTRUMENTS),
                                        [&](const InstrumentRow& r) { return name == r.file; });
    // Instruments are mixed by the score and may fill their range; the rest is heard as it is.
    const double peakAtMost = instrument ? -2.9 : -6.0;
    // A peak of -6 dB is about half of full scale and -2.9 dB about 0.72, so effects keep twice
    // the headroom that instruments do.
    EXPECT_LE(db(wavePeak(w.samples)), peakAtMost) << name << ": too loud or clipped";
    EXPECT_GE(db(loudest(w)), instrument ? -16.0 : -32.0) << name << ": hardly heard";
    // The wind is the loop among the samples. It is bounded to 10 to 20 seconds and checked at its
    // seam, and `continue` spares it the fade and shortness checks below.
    if (name == "wind") {
      EXPECT_GE(seconds, 10.0) << name;
      EXPECT_LE(seconds, 20.0) << name;
      expectSeamless(w, name);
      continue;
    }
    EXPECT_GE(seconds, instrument ? 3.0 : 0.04) << name;
    EXPECT_LE(seconds, instrument ? 9.0 : 1.7) << name << ": an effect is short";
    // Rising from silence and dying away into it: no step a listener hears as a click.
    EXPECT_LE(std::abs(w.samples.front()), 100) << name << ": starts with a step";
    EXPECT_LE(std::abs(w.samples.back()), 100) << name << ": ends with a step";
    // The sum starts as 0.0, so it is added up in double and cannot overflow int. Dividing by the
    // count gives the offset from zero.
    EXPECT_LE(std::fabs(std::accumulate(w.samples.begin(), w.samples.end(), 0.0) / w.samples.size()), 200.0)
        << name << ": off centre";
  }
}

TEST(SoundFiles, TheMusicIsASeamlessLoopOfOverTwoMinutesNeverSilentNorClipped) {
  startHeadlessAllegro();
  ScratchGame scratch;
  std::vector<Wave> instruments;
  // Loaded in INSTRUMENTS order, the same index that each note's instrument field and the count
  // below go by.
  for (const InstrumentRow& r : INSTRUMENTS) instruments.push_back(packedWave(r.file));
  std::string bytes, why;
  Score score;
  ASSERT_TRUE(readSoundFile("music", &bytes, &why)) << why;
  ASSERT_TRUE(readScore(bytes, &score, &why)) << why;
  // Every instrument plays, the tune among them.
  for (int i = 0; i < INSTRUMENT_COUNT; i++)
    EXPECT_GT(std::count_if(score.notes.begin(), score.notes.end(), [i](const Note& n) { return n.instrument == i; }), 50)
        << INSTRUMENTS[i].file;
  const Wave music = renderScore(score, instruments);
  ASSERT_EQ(music.channels, 2);
  // Two minutes of frames, whatever the rate.
  EXPECT_GE(music.frames(), size_t(120 * SOUND_RATE));
  EXPECT_NEAR(wavePeak(music.samples), MUSIC_PEAK, 0.01);
  EXPECT_GT(db(waveRms(music.samples)), -24.0);
  EXPECT_LT(db(waveRms(music.samples)), -16.0);
  // Calm, but never a gap: each four seconds has its sound.
  const size_t span = 4 * SOUND_RATE * 2;
  for (size_t at = 0; at + span <= music.samples.size(); at += span) EXPECT_GT(db(waveRms(music.samples, at, span)), -30.0) << at;
  // The two sides differ: the instruments stand apart.
  double difference = 0;
  // Every seventh frame, left minus right. Dividing by frames / 7.0 gives roughly the mean
  // difference per frame it looked at.
  for (size_t i = 0; i < music.frames(); i += 7) difference += std::abs(music.samples[2 * i] - music.samples[2 * i + 1]);
  EXPECT_GT(difference / (music.frames() / 7.0), 100.0);
  expectSeamless(music, "music");
}

// ---------------------------------------------------------------------------------------------
// Bad files

TEST(SoundFormat, AWaveOrAScoreThatIsNoneIsRefusedWithItsReason) {
  Wave good;
  good.channels = 2;
  good.samples = {1, -1, 200, -200};
  const std::string wav = waveBytes(good);
  Wave back;
  std::string why;
  ASSERT_TRUE(readWave(wav, &back, &why)) << why;
  EXPECT_EQ(back.samples, good.samples);
  // Copies the valid file, drops `cut` bytes from its end and overwrites bytes at `at`. The
  // offsets are those of the standard 44-byte WAVE header: 12 the format chunk's id, 20 the audio
  // format, 22 the channels, 24 the rate, 34 the bits per sample and 40 the size of the data.
  auto patched = [&](size_t at, std::string bytes, size_t cut = 0) {
    std::string s = wav.substr(0, wav.size() - cut);
    return s.replace(at, bytes.size(), bytes);
  };
  // Two stereo frames take 4 bytes each. A data size of 6 is therefore 1.5 frames, and a size of 8
  // with one byte cut claims 8 bytes where only 7 remain.
  const struct {
    std::string bytes;
    const char* says;
  } waves[] = {
      {"", "not a WAV file"},
      {std::string("RIFF\0\0\0\0WAVE", 12), "no format part"},
      {patched(34, std::string("\x08\0", 2)), "not 16-bit PCM"},
      {patched(20, std::string("\x03\0", 2)), "not 16-bit PCM"},
      {patched(22, std::string("\x03\0", 2)), "neither one nor two channels"},
      {patched(22, std::string("\0\0", 2)), "neither one nor two channels"},
      {patched(24, std::string("\x3F\x1F\0\0", 4)), "not between 8000 and 48000"},    // 7999
      {patched(24, std::string("\x81\xBB\0\0", 4)), "not between 8000 and 48000"},    // 48001
      {patched(12, "data"), "samples come before their format"},
      {patched(40, std::string("\x06\0\0\0", 4)), "in the middle of a frame"},
      {patched(40, std::string("\0\0\0\0", 4)), "holds no samples"},
      {patched(40, std::string("\x08\0\0\0", 4), 1), "longer than the file"},
  };
  for (const auto& c : waves) {
    why.clear();
    EXPECT_FALSE(readWave(c.bytes, &back, &why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.says << " / " << why;
  }
  // Both ends of the rate range are accepted, so the bounds are inclusive.
  Wave lowest = good, highest = good;
  lowest.rate = 8000;
  highest.rate = 48000;
  for (const Wave& w : {lowest, highest}) EXPECT_TRUE(readWave(waveBytes(w), &back, &why)) << w.rate;

  Score score;
  score.frames = 1000;
  // These notes sit exactly at the limits that the bad notes below step past by one: a start one
  // frame before the loop's end, a note 24 away from 62 or from 38, and volume and side at their
  // ends.
  score.notes = {Note{999, 10, 1, 62 + 24, 1000, 100}, Note{0, 10, 3, 38 - 24, 0, -100}};
  Score read;
  ASSERT_TRUE(readScore(scoreBytes(score), &read, &why)) << why;
  EXPECT_EQ(read.notes.size(), 2u);
  EXPECT_EQ(read.notes[0].note, 86);
  EXPECT_EQ(read.notes[1].pan, -100);
  const struct {
    Note note;
    const char* says;
  } notes[] = {
      {Note{0, 10, INSTRUMENT_COUNT, 62, 500, 0}, "no instrument of the game"},
      {Note{1000, 10, 0, 62, 500, 0}, "begins after the loop's end"},
      {Note{0, 0, 0, 62, 500, 0}, "empty or longer than a minute"},
      {Note{0, MAX_NOTE_FRAMES + 1, 0, 62, 500, 0}, "empty or longer than a minute"},
      {Note{0, 10, 0, 62 + 25, 500, 0}, "more than two octaves"},
      {Note{0, 10, 3, 38 - 25, 500, 0}, "more than two octaves"},
      {Note{0, 10, 0, 62, 1001, 0}, "louder than full"},
      {Note{0, 10, 0, 62, 500, 101}, "beyond a side"},
      {Note{0, 10, 0, 62, 500, -101}, "beyond a side"},
  };
  for (const auto& c : notes) {
    Score bad = score;
    bad.notes.push_back(c.note);
    EXPECT_FALSE(readScore(scoreBytes(bad), &read, &why)) << c.says;
    // The bad note is appended as the third note. The reason starts with its number, counted from
    // 1.
    EXPECT_EQ(why.rfind("note 3 ", 0), 0u) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  const std::string bytes = scoreBytes(score);
  // Header fields by offset: 4 the version, 6 the instrument count, 8 the four-byte rate and 12
  // the loop length. A score one byte short or one byte long no longer matches its note count.
  const struct {
    std::string bytes;
    const char* says;
  } scores[] = {
      {"VSC", "not a score"},
      {std::string(bytes).replace(4, 1, "\x02"), "another version"},
      {std::string(bytes).replace(6, 1, "\x03"), "for 3 instruments, not 4"},
      {std::string(bytes).replace(8, 4, std::string("\0\0\0\0", 4)), "rate is not between"},
      {std::string(bytes).replace(12, 4, std::string("\0\0\0\0", 4)), "loop is empty"},
      {bytes.substr(0, bytes.size() - 1), "does not match its 2 notes"},
      {bytes + "x", "does not match its 2 notes"},
  };
  for (const auto& c : scores) {
    EXPECT_FALSE(readScore(c.bytes, &read, &why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.says << " / " << why;
  }
}

// ---------------------------------------------------------------------------------------------
// What is heard when

TEST_F(SoundRules, EachEffectIsHeardInTheScenesItBelongsToAndNeverMuted) {
  // Effects of the island's events. All the others answer the player.
  const Effect island[] = {Effect::Coin, Effect::Warning, Effect::Resident, Effect::Rival};
  const struct {
    Scene scene;
    Volumes volumes;
    bool answers, events;  // the answers to the player heard; the island's events heard
  } cases[] = {
      {Scene::Playing, Volumes(), true, true},
      {Scene::Menu, Volumes(), true, false},
      {Scene::Paused, Volumes(), true, false},
      {Scene::Playing, Volumes{0, 50, 60, false}, false, false},
      {Scene::Playing, Volumes{1, 0, 0, false}, true, true},
      {Scene::Playing, Volumes{100, 100, 100, true}, false, false},
      {Scene::Menu, Volumes{100, 100, 100, true}, false, false},
  };
  // Volumes are {effects, music, surroundings, muted}. Effects at 0 silence everything even with
  // the other sliders up, 1% is still heard, and muting silences every effect even in the menu.
  for (const auto& c : cases) {
    setScene(c.scene);
    setSoundVolumes(c.volumes);
    for (int e = 0; e < EFFECT_COUNT; e++) {
      const bool ofIsland = std::find(std::begin(island), std::end(island), Effect(e)) != std::end(island);
      const bool expected = ofIsland ? c.events : c.answers;
      EXPECT_EQ(heardDuring([e] { playEffect(Effect(e), 400); }), expected ? only(Effect(e)) : only(Effect(e), 0))
          << "effect " << e << " in scene " << int(c.scene) << " at " << c.volumes.effects << " %"
          << (c.volumes.muted ? " muted" : "");
    }
  }
}

// Each case gives the effect's pause in milliseconds: just before it nothing is heard, and at it
// the effect is heard again.
TEST_F(SoundRules, AnEffectAgainIsHeardOnlyAfterItsOwnPause) {
  // Effect, its pause in milliseconds: just before it nothing, at it the effect again.
  const struct {
    Effect effect;
    int pause;
  } cases[] = {{Effect::Click, 40}, {Effect::Road, 110}, {Effect::Demolish, 150}, {Effect::Refusal, 400},
               {Effect::Coin, 1000}, {Effect::Warning, 1500}, {Effect::Resident, 2500}};
  for (const auto& c : cases) {
    // The lambda reads `clock` after heardDuring has moved it, so both times count from the first
    // play. Only the first and third plays are heard, which makes 2.
    const std::vector<long> got = heardDuring([&] {
      playEffect(c.effect);
      setInterfaceMillis(clock + c.pause - 1);
      playEffect(c.effect);
      setInterfaceMillis(clock + c.pause);
      playEffect(c.effect);
    });
    EXPECT_EQ(got, only(c.effect, 2)) << int(c.effect);
  }
  // A building, a save, a load and the rival are heard each time.
  for (Effect e : {Effect::Build, Effect::Saved, Effect::Loaded, Effect::Rival})
    EXPECT_EQ(heardDuring([e] { playEffect(e), playEffect(e); }), only(e, 2)) << int(e);
}

TEST(SoundMix, TheIslandSoundsFollowTheViewTheVolumeAndTheScene) {
  const ViewSounds meadow{1.0, 0.0, 0, 0, 0, 300}, town{0.2, 0.6, 3, 2, 5, 100}, edge{0.9, 0.05, 1, 0, 0, 500};
  const Volumes normal, quiet{70, 50, 20, false}, off{70, 50, 0, false}, muted{70, 50, 60, true};
  const struct {
    const char* what;
    ViewSounds view;
    Volumes volumes;
    Scene scene;
    int wind;
    double birds, work;
    int workVolume;
  } cases[] = {
      {"meadow", meadow, normal, Scene::Playing, 74, 16, 0, 0},
      {"a busy town", town, normal, Scene::Playing, 37, 3.2, 12 * std::sqrt(10.0), 92},
      {"a workplace at the edge", edge, normal, Scene::Playing, 69, 14.4, 12, 40},
      {"meadow, quiet", meadow, quiet, Scene::Playing, 8, 16, 0, 0},
      {"a town, quiet", town, quiet, Scene::Playing, 4, 3.2, 12 * std::sqrt(10.0), 10},
      {"surroundings off", town, off, Scene::Playing, 0, 0, 0, 0},
      {"muted", town, muted, Scene::Playing, 0, 0, 0, 0},
      {"paused", town, normal, Scene::Paused, 0, 0, 0, 0},
      {"in the menu", town, normal, Scene::Menu, 0, 0, 0, 0},
  };
  // Birds and work per minute come from floating-point arithmetic (12 times the square root of 10
  // is about 37.95), so they are compared within 0.01. Surroundings off, muted, paused and menu
  // all give silence.
  for (const auto& c : cases) {
    const IslandMix m = islandMix(c.view, c.volumes, c.scene);
    EXPECT_EQ(m.wind, c.wind) << c.what;
    EXPECT_NEAR(m.birdsPerMinute, c.birds, 0.01) << c.what;
    EXPECT_NEAR(m.workPerMinute, c.work, 0.01) << c.what;
    EXPECT_EQ(m.work, c.workVolume) << c.what;
  }
  // The volume goes by its square: half the slider is a quarter of the level.
  const int percent[] = {-5, 0, 1, 10, 50, 70, 100, 101};
  const int voice[] = {0, 0, 1, 3, 64, 125, 255, 255};
  for (int i = 0; i < 8; i++) EXPECT_EQ(voiceVolume(percent[i]), voice[i]) << percent[i];
}

// Default Volumes are {70, 50, 60, false}. Section and key match without regard to case, another
// section's keys are ignored, and only the first problem is compared.
TEST(SoundSettings, TheVolumesComeFromTonAndAValueOutOfRangeIsTakenAtItsEndAndNamed) {
  const struct {
    const char* text;
    Volumes volumes;
    const char* problem;
  } cases[] = {
      {"", Volumes(), ""},
      {"[ton]\neffekte = 0\nmusik = 100\numgebung = 1\nstumm = 1\n", Volumes{0, 100, 1, true}, ""},
      {"[Ton]\nMusik = 20\n", Volumes{70, 20, 60, false}, ""},
      {"[ton]\nmusik = 101\n", Volumes{70, 100, 60, false}, "[ton] musik = 101 is beyond 0 to 100; it reads as 100"},
      {"[ton]\neffekte = -1\n", Volumes{0, 50, 60, false}, "[ton] effekte = -1 is beyond 0 to 100; it reads as 0"},
      {"[ton]\numgebung = laut\nstumm = ja\n", Volumes{70, 50, 0, false}, ""},  // named as no number elsewhere
      {"[fenster]\nmusik = 5\n", Volumes(), ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(volumesFromSettings(c.text, &problems), c.volumes) << c.text;
    EXPECT_EQ(problems.empty() ? "" : problems[0], std::string(c.problem)) << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// The island's events and view

TEST_F(SoundRules, TheIslandIsHeardForThePlayersNewResidentsGoldAndTheRivalNextDoorOnlyOnce) {
  // Each side gets a house, one at 30,30 and one at 90,90, and the player's gold starts below
  // every mark, so the cases below begin from a known state.
  IslandGame game(economyIni());
  Insel& insel = game.insel();
  Lager* mine = insel.give_lager();
  Lager* theirs = insel.give_ki_lager();
  ASSERT_EQ(insel.build_haus(30, 30, mine, 1), 1);
  ASSERT_EQ(insel.build_haus(90, 90, theirs, 2), 1);
  mine->setgold(100, 0);
  SoundCues cues;
  // Reset takes the island as it stands, so only the changes made after it can be heard.
  cues.Reset(insel);
  // Builds a closure that steps n times: n is captured by value and cues and insel by reference,
  // so it can run after steps has returned.
  auto steps = [&](int n) {
    return [&, n] {
      for (int i = 0; i < n; i++) cues.Step(insel);
    };
  };
  const struct {
    const char* what;
    std::function<void()> change;
    int steps;
    std::vector<long> heard;
  } cases[] = {
      {"a resident moves into the player's house", [&] { addResident(*insel.Give_einwohner()); }, 1, only(Effect::Resident)},
      {"one into the opponent's", [&] { addResident(*insel.Give_ki_einwohner()); }, 1, only(Effect::Resident, 0)},
      {"the player's gold just below a mark", [&] { mine->setgold(9999.9, 0); }, 1, only(Effect::Coin)},  // 5000 passed
      {"at the mark", [&] { mine->setgold(10000, 0); }, 1, only(Effect::Coin)},
      {"down and up again", [&] { mine->setgold(100, 0), cues.Step(insel), mine->setgold(19999, 0); }, 1, only(Effect::Coin, 0)},
      {"the opponent's gold", [&] { theirs->setgold(1e9, 0); }, 1, only(Effect::Coin, 0)},
      {"an opponent's road next to the player", [&] { insel.build_feldweg(33, 33, theirs, 2); }, RIVAL_EVERY, only(Effect::Rival, 0)},
      {"a building one field too far", [&] { insel.build_farm(37, 30, theirs, 2); }, RIVAL_EVERY, only(Effect::Rival, 0)},
      {"a building at the distance, heard within a second of steps", [&] { insel.build_farm(36, 36, theirs, 2); }, RIVAL_EVERY, only(Effect::Rival)},
      {"the next one is no news", [&] { insel.build_farm(31, 31, theirs, 2); }, RIVAL_EVERY, only(Effect::Rival, 0)},
  };
  // The cases run in order on the same island, so each one starts from what the previous one left,
  // such as the gold already at 10000.
  for (const auto& c : cases) {
    EXPECT_EQ(heardDuring([&] {
      c.change();
      steps(c.steps)();
    }), c.heard) << c.what;
  }
  // A loaded game that already has them all is heard as nothing.
  mine->setgold(60000, 0);
  addResident(*insel.Give_einwohner());
  EXPECT_EQ(heardDuring([&] {
    cues.Reset(insel);
    steps(RIVAL_EVERY)();
  }), std::vector<long>(EFFECT_COUNT, 0));
  // Below the first mark the result is 0. At 20000 and at 2e6 a value that is itself a mark comes
  // back unchanged.
  EXPECT_EQ(goldMark(4999), 0);
  EXPECT_EQ(goldMark(20000), 20000);
  EXPECT_EQ(goldMark(2e6), 2e6);
}
