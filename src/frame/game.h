// One running game: configuration, assets, the game's objects, the main menu and the playing loop.
#pragma once

// Runs the game from start to credits; always returns 1.
int game();
