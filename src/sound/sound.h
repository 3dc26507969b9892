// What the player hears: the answers of the interface, the events of the island, the music loop
// and the sounds of the island in view, each at the player's volume. Only the game's window opens
// the sound device (startSound); without one every call here stays silent, and the simulation
// and the unit tests never open it.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

enum class Effect {
  Click,     // a button
  Build,     // a building placed: wood and hammer
  Road,      // a piece of road
  Demolish,  // a field cleared
  Refusal,   // the game says no
  Saved,
  Loaded,
  Coin,      // the gold reached a new mark
  Warning,   // the town is in trouble
  Resident,  // someone moved in
  Rival,     // the opponent built next to the player for the first time
  Count,     // not an effect: how many there are
};
const int EFFECT_COUNT = static_cast<int>(Effect::Count);

// Where the player is. The menus hear the music and the interface's answers; a paused game only
// the answers (its music waits where it stopped); playing hears everything.
enum class Scene { Menu, Playing, Paused };

// The player's volumes, in per cent, and the one switch that silences everything.
struct Volumes {
  int effects = 70;
  int music = 50;
  int ambience = 60;
  bool muted = false;
};
bool operator==(const Volumes& a, const Volumes& b);

// What the view shows, for the sounds of the island.
struct ViewSounds {
  double meadow = 0;  // share of the fields in view that are open meadow: wind and birds
  double town = 0;    // share that are roads and buildings: the louder the work
  int woodWork = 0;   // busy workplaces in view: lumberjacks (axes and saws),
  int stoneWork = 0;  // mines (picks),
  int otherWork = 0;  // the rest (hammers)
  int workX = 300;    // their mean x in the view (0 to 600), for left and right
};

// How loud the island sounds, from what is in view, the volumes and the scene: the wind's
// voice volume, birds and work sounds a minute, and the work's volume (volumes 0 to 255).
struct IslandMix {
  int wind = 0;
  double birdsPerMinute = 0;
  double workPerMinute = 0;
  int work = 0;
};
IslandMix islandMix(const ViewSounds& view, const Volumes& volumes, Scene scene);

// A voice's volume (0 to 255) for a volume in per cent: by the square, as the ear hears.
int voiceVolume(int percent);

// Reads the volumes from the settings (section [ton]); when `wanted` (no --no-sound), opens the
// device, loads the sounds and mixes the music, which starts at once. Without a device: one line
// on standard error, false, and the game plays silently.
bool startSound(bool wanted);
void stopSound();
bool soundOpen();

// One effect, placed left or right by the screen's x (-1: the middle). Heard or not by the
// rules: muted or at volume 0 nothing; the island's events (coin, warning, resident, rival) only
// while playing; the same effect again only after its own pause (a road laid while dragging).
void playEffect(Effect e, int x = -1);
void setScene(Scene s);
Scene soundScene();
// What the view shows now; soundStep starts the birds and the work sounds it calls for.
void setViewSounds(const ViewSounds& view);
void soundStep();

const Volumes& soundVolumes();
// Applied at once (the music's volume while the slider moves).
void setSoundVolumes(const Volumes& v);
// The mute key: everything off, or back as it was; kept in the settings.
void toggleMute();
// Writes the volumes into [ton] of the settings; false with the reason in *error.
bool keepSoundVolumes(std::string* error);
// The volumes [ton] of a settings text sets, the defaults for missing keys; a value outside 0
// to 100 is taken at the nearer end and named in `problems`.
Volumes volumesFromSettings(const std::string& text, std::vector<std::string>* problems);

// Every sample the game loads from data/sounds (effects, surroundings, instruments), and the
// bytes one of them (or the score, "music") unpacks to: false with the reason.
std::vector<std::string> soundFiles();
bool readSoundFile(const std::string& name, std::string* bytes, std::string* why);

// How many times each effect was heard by the rules above, with or without a device (tests).
long effectsHeard(Effect e);
