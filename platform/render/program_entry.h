#pragma once
// Included by the executable's file that defines main. On platforms where SDL
// must own the program's entry (the phones) its header renames main so that
// SDL starts first; on the desktop it changes nothing.

#include <SDL.h>
