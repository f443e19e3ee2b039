/*
 * Supplies fixed answers in place of user input; clearing runFlag in ModalWait makes the options
 * dialog's ModalEnded test true.
 */
#include "print/pending_dialogs.h"

#include "core/mainloop.h"

char* prompt(const char*, const char*) {
  return nullptr;
}
int16_t ModalWait(Window*, int16_t) {
  runFlag = false;
  return 0;
}
int16_t ErrorChoice(const char*) {
  return 'A';
}
void ErrorOk(const char*) {}
int16_t ButtonEnter(Hotspot*) {
  return 0;
}
int16_t ButtonLeave(Hotspot*) {
  return 0;
}
