// The player's own folders, as the desktop names them.
#pragma once

#include <string>

// The player's pictures folder: what `xdg-user-dir PICTURES` answers, when that program is on
// the PATH and answers a folder of its own (it answers the home folder for one it does not
// know); else ~/Imágenes or ~/Pictures, the first that is a folder. Empty when there is none.
// The program runs without a shell, with that one fixed argument, and is asked once for each
// home, configuration folder and PATH: the answer is kept.
std::string PicturesFolder();
