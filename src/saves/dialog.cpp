// Saving from the main menu: the name dialog, then the slot file is written.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "saves/saves.h"

#include "frame/picture_file.h"
#include "frame/config.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "frame/window.h"
#include "gfx/texte.h"

#include <allegro.h>

#include <string>

namespace {

// The name field holds at most 10 characters; the buffer leaves room for the library's needs.
char nameInput[64];

// A picture of the dialog, at the size of its object. A picture that cannot be read is no reason
// to lose the game the player wants to save: a plain one stands in.
BITMAP* loadDialogPicture(const char* key, int w, int h, int colour) {
  BITMAP* picture = create_bitmap(w, h);
  if (!picture) return nullptr;
  clear_to_color(picture, colour);
  const char* file = get_config_string(PICTURE_SECTION, key, nullptr);
  BITMAP* loaded = file ? loadPictureFile(resolvePath(file)) : nullptr;
  if (loaded) {
    stretch_blit(loaded, picture, 0, 0, loaded->w, loaded->h, 0, 0, w, h);
    destroy_bitmap(loaded);
  }
  return picture;
}

// The library's edit field closes its dialog on Enter only, not on the keypad's Enter: both
// confirm the name here, as the OK button does.
int nameField(int msg, DIALOG* d, int c) {
  if (msg == MSG_CHAR && (c >> 8) == KEY_ENTER_PAD) c = (KEY_ENTER << 8) | (c & 0xFF);
  return d_edit_proc(msg, d, c);
}

void freePicture(DIALOG& d) {
  if (d.dp) destroy_bitmap(static_cast<BITMAP*>(d.dp));
  d.dp = nullptr;
}

}  // namespace

// Indices of the name dialog's entries.
enum { INPUT_PICTURE = 0, INPUT_NAME = 1, INPUT_OK = 2, INPUT_CANCEL = 3, INPUT_ENTRIES = 4 };

// clang-format off
DIALOG inputDlg[] = {
  // proc          x    y   w    h    fg bg key flags   d1  d2 dp       dp2      dp3
  {d_bitmap_proc,  0,   0,  320, 124, 0, 0, 0,  0,      0,  0, nullptr, nullptr, nullptr},
  {nameField,      8,   48, 304, 8,   0, 0, 0,  D_EXIT, 10, 0, nameInput, nullptr, nullptr},
  {d_icon_proc,    192, 76, 120, 40,  0, 0, 0,  D_EXIT, 0,  0, nullptr, nullptr, nullptr},
  {d_icon_proc,    8,   76, 120, 40,  0, 0, 0,  D_EXIT, 0,  0, nullptr, nullptr, nullptr},
  {nullptr,        0,   0,  0,   0,   0, 0, 0,  0,      0,  0, nullptr, nullptr, nullptr},
};
// clang-format on
static_assert(sizeof(inputDlg) / sizeof(inputDlg[0]) == INPUT_ENTRIES + 1, "inputDlg: its entries and the end");

int speichern(Insel* insel, const char* nummer, Texte* texte, std::string* failure) {
  inputDlg[INPUT_PICTURE].dp = loadDialogPicture("button_INPUT_", 320, 124, makecol(238, 226, 196));
  inputDlg[INPUT_CANCEL].dp = loadDialogPicture("button_ABBRECHEN_", 120, 40, makecol(96, 72, 48));
  inputDlg[INPUT_OK].dp = loadDialogPicture("button_OK_", 120, 40, makecol(96, 72, 48));

  texte->Set_font(2);
  texte->Set_search_dir("menu");
  texte->Show_text("10160", 10, 10, static_cast<BITMAP*>(inputDlg[INPUT_PICTURE].dp));
  texte->Show_text_centred("10170", static_cast<BITMAP*>(inputDlg[INPUT_CANCEL].dp));
  texte->Show_text_centred("10180", static_cast<BITMAP*>(inputDlg[INPUT_OK].dp));
  texte->Reset_search_dir();
  texte->Set_font(1);

  nameInput[0] = '\0';
  inputDlg[INPUT_NAME].d2 = 0;
  for (int i = 0; i < INPUT_ENTRIES; i++) inputDlg[i].flags &= ~(D_SELECTED | D_GOTFOCUS | D_GOTMOUSE);
  centre_dialog(inputDlg);
  set_dialog_color(inputDlg, makecol(255, 255, 255), makecol(0, 0, 0));
  const int end = doDialog(inputDlg, INPUT_NAME);

  // Enter in the name field confirms like the OK button: a player who typed a name and pressed
  // Enter expects the game to be saved.
  int saved = 0;
  if (end == INPUT_OK || end == INPUT_NAME) {
    std::string reason;
    saved = writeSaveFile(insel, nummer, nameInput, &reason);
    if (!saved && failure) {
      *failure = reason;
    } else if (!saved) {
      texte->Set_search_dir("menu");
      char* title = texte->GetString("10200");
      texte->Reset_search_dir();
      showMessage(title, resolvePath(nummer).c_str(), reason.c_str());
      delete[] title;
    }
  }
  freePicture(inputDlg[INPUT_PICTURE]);
  freePicture(inputDlg[INPUT_CANCEL]);
  freePicture(inputDlg[INPUT_OK]);
  return saved;
}
