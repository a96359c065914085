/*
 * Returns an SDL key code as exit status, calling no loop.
 */
#include "app/loop.h"
#include "platform/engine/log.h"
int main() { return SDLK_F11; }
