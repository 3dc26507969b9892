// Packed picture and script assets: unpacked beside themselves at game start, removed in two stages.
#pragma once

void UnpackAllFiles();
void DoUnpacking(const char* name);
void DoUnpacking_tga(const char* name);
void DeleteUnpackedFiles();
void DeleteRestUnpackedFiles();
void DeleteFile(const char* name);
void DeleteFile_tga(const char* name);
