// The sound device, the game's sounds loaded from data/sounds, the player's volumes and the
// rules of what is heard when.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound.h"

#include "frame/config.h"
#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/interface_clock.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "sound/score.h"
#include "sound/wave.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <random>
#include <strings.h>
#include <unistd.h>
#include <utility>

namespace {

// Each effect: its file below data/sounds, whether it belongs to the island (heard only while
// playing) or answers the player, and the least time before it sounds again.
struct EffectRow {
  Effect effect;
  const char* file;
  bool island;
  int gapMs;
};
const EffectRow EFFECTS[] = {
    {Effect::Click, "click", false, 40},       {Effect::Build, "build", false, 0},
    {Effect::Road, "road", false, 110},        {Effect::Demolish, "demolish", false, 150},
    {Effect::Refusal, "refusal", false, 400},  {Effect::Saved, "saved", false, 0},
    {Effect::Loaded, "loaded", false, 0},      {Effect::Coin, "coin", true, 1000},
    {Effect::Warning, "warning", true, 1500},  {Effect::Resident, "resident", true, 2500},
    {Effect::Rival, "rival", true, 0},
};
static_assert(sizeof EFFECTS / sizeof EFFECTS[0] == EFFECT_COUNT, "a row for every effect");

// The island's own sounds: the wind's loop, birds, and the work of each kind of workplace.
const char* const WIND = "wind";
const char* const BIRDS[] = {"bird1", "bird2", "bird3"};
const char* const WOOD_WORK[] = {"chop", "saw"};
const char* const STONE_WORK[] = {"pick"};
const char* const OTHER_WORK[] = {"hammer"};
const char* const SCORE_FILE = "music";

const char* const SECTION = "ton";
// The keys of [ton] and where each volume lives.
struct VolumeKey {
  const char* key;
  int Volumes::*field;
};
const VolumeKey VOLUME_KEYS[] = {{"effekte", &Volumes::effects}, {"musik", &Volumes::music}, {"umgebung", &Volumes::ambience}};
const char* const MUTE_KEY = "stumm";

// A packed sound file unpacks to no more than this (the largest, an instrument, is well below).
const size_t MAX_SOUND_BYTES = 16u << 20;

Volumes volumes;
Scene scene = Scene::Menu;
ViewSounds view;
long heard[EFFECT_COUNT];
int64_t lastPlayed[EFFECT_COUNT];
bool playedOnce[EFFECT_COUNT];

// How long a loop takes to fade in or out: no step a listener would hear as a click.
const int FADE_MS = 150;

// A sample that loops on its own voice (the music, the wind): it fades to its volume, and fades
// out before it stops, keeping its place for when it goes on.
struct Loop {
  int voice = -1;
  bool running = false;
  int volume = -1;        // the volume it was last sent to
  int64_t stopAt = -1;    // interfaceMillis() when its fade out has ended
};

// What the device plays; all empty while there is none.
struct Device {
  bool open = false;
  SAMPLE* effects[EFFECT_COUNT] = {};
  SAMPLE* music = nullptr;
  SAMPLE* wind = nullptr;
  std::vector<SAMPLE*> birds, wood, stone, other;
  Loop musicLoop, windLoop;
  int64_t lastStep = 0;  // interfaceMillis() of the last soundStep
  std::minstd_rand random{20240611};  // its own: the game's rand() draws stay as they were
};
Device device;

// ALSA writes its complaints (no card, no mixer) on standard error by itself; the game says in
// one line of its own what they come to. While the device opens, the last complaint is kept.
std::atomic<bool> listening{false};
char alsaSaid[256];

extern "C" void quietAlsa(const char*, int, const char*, int, const char* format, ...) {
  if (!listening.load()) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(alsaSaid, sizeof alsaSaid, format, args);
  va_end(args);
}

// The library loads ALSA with its sound module when it starts; when it has, its complaints go to
// quietAlsa from now on. Looked up at run time: the game needs no ALSA of its own.
void silenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsa);
  dlclose(alsa);  // the sound module holds it
}

// The bytes a packed sound file unpacks to; false with the reason.
bool readPacked(const std::string& path, std::string* bytes, std::string* why) {
  const int plain = openPlainFile(path, why);  // a FIFO in its place would hold the start
  if (plain < 0) return false;
  ::close(plain);
  errno = 0;
  PACKFILE* in = pack_fopen(path.c_str(), "rp");
  if (!in) {
    *why = errno && errno != EDOM ? std::strerror(errno) : "not a packed file";
    return false;
  }
  char buffer[65536];
  long got;
  bytes->clear();
  while ((got = pack_fread(buffer, sizeof buffer, in)) > 0 && bytes->size() <= MAX_SOUND_BYTES)
    bytes->append(buffer, static_cast<size_t>(got));
  pack_fclose(in);
  if (bytes->size() > MAX_SOUND_BYTES) {
    *why = "it unpacks to more than any sound of the game";
    return false;
  }
  return true;
}

std::string soundPath(const std::string& name) { return resolvePath("data//sounds//" + name + ".ani"); }

// The sounds that could not be read: the first is named, the rest counted.
struct Missing {
  std::string first;
  int count = 0;
  void add(const char* name, const std::string& why) {
    if (count++ == 0) first = std::string("data/sounds/") + name + ".ani: " + why;
  }
};

bool loadWave(const char* name, Wave* w, Missing* missing) {
  std::string bytes, why;
  if (readSoundFile(name, &bytes, &why) && readWave(bytes, w, &why)) return true;
  missing->add(name, why);
  return false;
}

// The library keeps 16-bit samples unsigned.
SAMPLE* toSample(const Wave& w) {
  SAMPLE* s = create_sample(16, w.channels == 2, w.rate, static_cast<int>(w.frames()));
  if (!s) return nullptr;
  uint16_t* data = static_cast<uint16_t*>(s->data);
  for (size_t i = 0; i < w.samples.size(); i++) data[i] = static_cast<uint16_t>(w.samples[i] + 32768);
  return s;
}

SAMPLE* loadSample(const char* name, Missing* missing) {
  Wave w;
  return loadWave(name, &w, missing) && w.channels == 1 ? toSample(w) : nullptr;
}

template <size_t N>
void loadAll(const char* const (&names)[N], std::vector<SAMPLE*>* into, Missing* missing) {
  for (const char* n : names)
    if (SAMPLE* s = loadSample(n, missing)) into->push_back(s);
}

// The music: the instruments' notes mixed by the score into one loop.
SAMPLE* mixMusic(Missing* missing) {
  std::vector<Wave> instruments(INSTRUMENT_COUNT);
  for (int i = 0; i < INSTRUMENT_COUNT; i++)
    if (!loadWave(INSTRUMENTS[i].file, &instruments[i], missing)) return nullptr;
  std::string bytes, why;
  Score score;
  if (!readSoundFile(SCORE_FILE, &bytes, &why) || !readScore(bytes, &score, &why)) {
    missing->add(SCORE_FILE, why);
    return nullptr;
  }
  return toSample(renderScore(score, instruments));
}

int pan(int x) { return x < 0 ? 128 : std::clamp(x * 255 / 800, 24, 231); }

void setLoop(Loop& loop, int target, int fadeMs) {
  if (!device.open || loop.voice < 0 || target == loop.volume) return;
  if (target > 0) {
    if (!loop.running) {
      voice_set_volume(loop.voice, 0);
      voice_start(loop.voice);
      loop.running = true;
    }
    voice_ramp_volume(loop.voice, fadeMs, target);
    loop.stopAt = -1;
  } else if (loop.running) {
    voice_ramp_volume(loop.voice, fadeMs, 0);
    loop.stopAt = interfaceMillis() + fadeMs;
  }
  loop.volume = target;
}

// A loop whose fade out has ended stops where it is.
void settle(Loop& loop) {
  if (loop.stopAt < 0 || interfaceMillis() < loop.stopAt) return;
  voice_stop(loop.voice);
  loop.running = false;
  loop.stopAt = -1;
}

// The music runs, waits where it is, or changes its volume as the scene and the volumes say.
void updateMusic() {
  const bool wanted = !volumes.muted && scene != Scene::Paused;
  setLoop(device.musicLoop, wanted ? voiceVolume(volumes.music) : 0, FADE_MS);
}

// The wind follows the view slowly, as wind does.
void updateWind() { setLoop(device.windLoop, islandMix(view, volumes, scene).wind, 400); }

// One of `samples` at volume `volume`, placed at `where` (0 to 255), a little higher or lower.
void playOne(const std::vector<SAMPLE*>& samples, int volume, int where) {
  if (samples.empty() || volume <= 0) return;
  SAMPLE* s = samples[device.random() % samples.size()];
  std::uniform_int_distribution<int> pitch(920, 1080);
  play_sample(s, volume, std::clamp(where, 0, 255), pitch(device.random), 0);
}

// True once in `perMinute` a minute, on average, for `elapsed` milliseconds.
bool due(double perMinute, int64_t elapsed) {
  if (perMinute <= 0 || elapsed <= 0) return false;
  std::uniform_real_distribution<double> u(0.0, 1.0);
  return u(device.random) < perMinute * static_cast<double>(elapsed) / 60000.0;
}

}  // namespace

bool operator==(const Volumes& a, const Volumes& b) {
  return a.effects == b.effects && a.music == b.music && a.ambience == b.ambience && a.muted == b.muted;
}

int voiceVolume(int percent) {
  const int p = std::clamp(percent, 0, 100);
  return p == 0 ? 0 : std::max(1, (255 * p * p + 5000) / 10000);  // the least volume is still heard
}

IslandMix islandMix(const ViewSounds& v, const Volumes& vol, Scene s) {
  IslandMix m;
  if (vol.muted || s != Scene::Playing || vol.ambience <= 0) return m;
  const int full = voiceVolume(vol.ambience);
  const double meadow = std::clamp(v.meadow, 0.0, 1.0), town = std::clamp(v.town, 0.0, 1.0);
  // The wind blows everywhere, more over open land; birds sing over the meadow.
  m.wind = static_cast<int>(std::lround(full * (0.3 + 0.5 * meadow)));
  m.birdsPerMinute = 16 * meadow;
  const int busy = std::max(0, v.woodWork) + std::max(0, v.stoneWork) + std::max(0, v.otherWork);
  if (busy > 0) {
    m.workPerMinute = std::min(90.0, 12.0 * std::sqrt(static_cast<double>(busy)));
    // The more of the view is town, the closer the work sounds.
    m.work = static_cast<int>(std::lround(full * (0.35 + 0.65 * std::min(1.0, town / 0.4))));
  }
  return m;
}

Volumes volumesFromSettings(const std::string& text, std::vector<std::string>* problems) {
  Volumes v;
  for (const SettingsEntry& e : entriesOf(text)) {
    if (strcasecmp(e.section.c_str(), SECTION) != 0) continue;
    // Read as the library reads a number; a text that is none is named with the other settings.
    const long read = std::strtol(e.value.c_str(), nullptr, 0);
    if (strcasecmp(e.key.c_str(), MUTE_KEY) == 0) {
      v.muted = read != 0;
      continue;
    }
    for (const VolumeKey& k : VOLUME_KEYS) {
      if (strcasecmp(e.key.c_str(), k.key) != 0) continue;
      const long taken = std::clamp(read, 0L, 100L);
      if (taken != read && problems)
        problems->push_back(std::string("[") + SECTION + "] " + e.key + " = " + e.value +
                            " is beyond 0 to 100; it reads as " + std::to_string(taken));
      v.*k.field = static_cast<int>(taken);
    }
  }
  return v;
}

bool startSound(bool wanted) {
  std::string text;
  readWholeFile(resolvePath(GAME_INI), &text);
  std::vector<std::string> problems;
  volumes = volumesFromSettings(text, &problems);
  for (const std::string& p : problems) std::fprintf(stderr, "vantorra: %s: %s\n", GAME_INI, p.c_str());
  if (!wanted || device.open) return device.open;

  silenceAlsa();
  alsaSaid[0] = 0;
  listening = true;
  // The music, the wind, and room for effects, birds and work at once.
  reserve_voices(16, 0);
  set_volume_per_voice(0);  // a voice at full volume is full scale; the sounds leave the room
  const int installed = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
  listening = false;
  if (installed != 0) {
    std::fprintf(stderr, "vantorra: playing without sound: %s\n", alsaSaid[0] ? alsaSaid : allegro_error);
    return false;
  }
  device.open = true;
  set_mixer_quality(2);  // interpolated: the sounds' rate is half the device's

  Missing missing;
  for (const EffectRow& r : EFFECTS) device.effects[static_cast<int>(r.effect)] = loadSample(r.file, &missing);
  device.wind = loadSample(WIND, &missing);
  loadAll(BIRDS, &device.birds, &missing);
  loadAll(WOOD_WORK, &device.wood, &missing);
  loadAll(STONE_WORK, &device.stone, &missing);
  loadAll(OTHER_WORK, &device.other, &missing);
  device.music = mixMusic(&missing);
  if (missing.count > 0)
    std::fprintf(stderr, "vantorra: %s%s\n", missing.first.c_str(),
                 missing.count > 1 ? (" (and " + std::to_string(missing.count - 1) +
                                      (missing.count == 2 ? " more sound); they stay silent" : " more sounds); they stay silent"))
                                         .c_str()
                                   : "; it stays silent");

  // The loops keep their voices: no effect ever takes them.
  for (auto [sample, loop] : {std::pair{device.music, &device.musicLoop}, std::pair{device.wind, &device.windLoop}}) {
    if (!sample || (loop->voice = allocate_voice(sample)) < 0) continue;
    voice_set_playmode(loop->voice, PLAYMODE_LOOP);
    voice_set_priority(loop->voice, 255);
    voice_set_pan(loop->voice, 128);
  }
  device.lastStep = interfaceMillis();
  updateMusic();
  updateWind();
  return true;
}

void stopSound() {
  if (!device.open) return;
  for (const Loop* loop : {&device.musicLoop, &device.windLoop})
    if (loop->voice >= 0) deallocate_voice(loop->voice);
  remove_sound();
  for (SAMPLE*& s : device.effects)
    if (s) destroy_sample(s);
  for (SAMPLE* s : {device.music, device.wind})
    if (s) destroy_sample(s);
  for (auto* list : {&device.birds, &device.wood, &device.stone, &device.other})
    for (SAMPLE* s : *list) destroy_sample(s);
  device = Device();
}

bool soundOpen() { return device.open; }

void playEffect(Effect e, int x) {
  const int i = static_cast<int>(e);
  if (i < 0 || i >= EFFECT_COUNT || volumes.muted || volumes.effects <= 0) return;
  const EffectRow& row = EFFECTS[i];
  if (row.island && scene != Scene::Playing) return;
  const int64_t now = interfaceMillis();
  // A clock set back (a test's) counts as long ago.
  if (playedOnce[i] && now >= lastPlayed[i] && now - lastPlayed[i] < row.gapMs) return;
  playedOnce[i] = true;
  lastPlayed[i] = now;
  heard[i]++;
  if (device.open && device.effects[i]) play_sample(device.effects[i], voiceVolume(volumes.effects), pan(x), 1000, 0);
}

void setScene(Scene s) {
  if (s == scene) return;
  scene = s;
  updateMusic();
  updateWind();
}

Scene soundScene() { return scene; }

void setViewSounds(const ViewSounds& v) {
  view = v;
  updateWind();
}

void soundStep() {
  if (!device.open) return;
  settle(device.musicLoop);
  settle(device.windLoop);
  const int64_t now = interfaceMillis();
  // A long wait (the menu, a slow frame) does not pour out its birds at once.
  const int64_t elapsed = std::min<int64_t>(now - device.lastStep, 250);
  device.lastStep = now;
  const IslandMix m = islandMix(view, volumes, scene);
  std::uniform_int_distribution<int> side(40, 215), near(-50, 50), loud(60, 100);
  if (due(m.birdsPerMinute, elapsed)) playOne(device.birds, m.wind * loud(device.random) / 100, side(device.random));
  if (due(m.workPerMinute, elapsed)) {
    // A kind of work as often as its workplaces are in view.
    const int total = view.woodWork + view.stoneWork + view.otherWork;
    const int pick = std::uniform_int_distribution<int>(0, std::max(0, total - 1))(device.random);
    const std::vector<SAMPLE*>& kind =
        pick < view.woodWork ? device.wood : pick < view.woodWork + view.stoneWork ? device.stone : device.other;
    playOne(kind, m.work * loud(device.random) / 100, pan(VIEW_LEFT + view.workX) + near(device.random));
  }
}

const Volumes& soundVolumes() { return volumes; }

void setSoundVolumes(const Volumes& v) {
  volumes = v;
  updateMusic();
  updateWind();
}

void toggleMute() {
  Volumes v = volumes;
  v.muted = !v.muted;
  setSoundVolumes(v);
}

bool keepSoundVolumes(std::string* error) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const VolumeKey& k : VOLUME_KEYS) keys.emplace_back(k.key, std::to_string(volumes.*k.field));
  keys.emplace_back(MUTE_KEY, volumes.muted ? "1" : "0");
  return writeSettings(SECTION, keys, error);
}

std::vector<std::string> soundFiles() {
  std::vector<std::string> names;
  for (const EffectRow& r : EFFECTS) names.push_back(r.file);
  names.push_back(WIND);
  for (const char* n : BIRDS) names.push_back(n);
  for (const char* n : WOOD_WORK) names.push_back(n);
  for (const char* n : STONE_WORK) names.push_back(n);
  for (const char* n : OTHER_WORK) names.push_back(n);
  for (const InstrumentRow& r : INSTRUMENTS) names.push_back(r.file);
  return names;
}

bool readSoundFile(const std::string& name, std::string* bytes, std::string* why) {
  return readPacked(soundPath(name), bytes, why);
}

long effectsHeard(Effect e) {
  const int i = static_cast<int>(e);
  return i >= 0 && i < EFFECT_COUNT ? heard[i] : 0;
}
