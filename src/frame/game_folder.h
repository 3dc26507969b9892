// The folder the game plays in: where it is started, a folder given with --data, or the player's own copy of the installed data.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

// File in a game folder made from the installed data, naming the version it was made or last
// refreshed from. A folder without it is the player's own and is never changed.
#define STAMP_FILE ".vantorra-version"

// Where the installed pristine data lives (a folder holding data/ and hilfe/): found beside the
// running program (<prefix>/bin/vantorra → <prefix>/share/vantorra), else the install folder
// chosen at build time. "" when neither holds data/game.ini.
std::string installedDataDir();

// The player's game folder: $XDG_DATA_HOME/vantorra when that is an absolute path, else
// $HOME/.local/share/vantorra; "" when neither variable helps.
std::string userGameDir();

// Makes `dir` a game folder from the pristine copy in `share`:
// - without data/game.ini it is created and everything is copied (game.ini last, so an
//   interrupted copy is simply finished on the next start);
// - with data/game.ini but no stamp it is the player's own folder and stays untouched;
// - otherwise missing files are copied again, and when the stamp names another version the
//   files a player cannot have changed (packed assets *.ani, fonts *.dat, credits.txt and the
//   help texts) are replaced; saves, game.ini and language.ini never are, but the keys and text
//   numbers the installed game.ini and language.ini have and theirs lack are added to them.
// Every file is written beside its place and then renamed over it. False with a message that
// names the folder or file when something cannot be done.
bool prepareGameDir(const std::string& dir, const std::string& share, const std::string& version,
                    std::string* error);

// What setting up the folder had to tell the player (a language file restored or kept as it is),
// said on standard error already and shown by the game once it runs.
const std::vector<std::string>& gameFolderNotes();

// Locks `dir` for this process until it ends, so that no second game plays in it; false with
// "vantorra is already running in DIR" when another process holds it.
bool lockGameDir(const std::string& dir, std::string* error);

// Locks `dir`, removes what interrupted writers left there, prepares it from the installed data
// (see prepareGameDir), then makes it the working folder.
bool enterGameDir(const std::string& dir, std::string* error);

// Stays (and locks) when the working folder holds data/game.ini (a build tree, a copied game);
// otherwise enters the player's game folder as enterGameDir does.
bool enterDefaultGameDir(std::string* error);

// The folder a program that only reads (the simulator) takes its data from, without setting up
// or changing anything: `given` when not empty, else the working folder when it holds
// data/game.ini, else the player's game folder when it does, else the installed data. "" with
// a message when there is none.
std::string gameDirToRead(const std::string& given, std::string* error);

// A private temporary folder ($TMPDIR/vantorra-sim-PID-XXXXXX) whose data/ mirrors `dir`'s data/
// through links, for a program that must unpack assets without writing into a game folder;
// removed when the process ends, and by the next one when this one was killed. "" with a message
// when it cannot be made.
std::string privateGameDir(const std::string& dir, std::string* error);

// Removes the private folder now (a program ended by a signal does not reach its exit).
void removePrivateGameDir();

// Makes `to` a copy of the folder `from` whose folders are real and whose files are links to
// `from`'s: what is written or removed in `to` replaces a link, never a file of `from`. False,
// with the reason in `error`, when it cannot.
bool mirrorFolder(const std::string& from, const std::string& to, std::string* error);

// The game's start: "--data DIR" (or "--data=DIR") enters DIR, else the default folder.
// Arguments other than --data are left to others.
bool enterGameDirFromArgs(int argc, char** argv, std::string* error);
