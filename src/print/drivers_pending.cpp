#include "print/drivers.h"

// The drivers are not written yet: they print nothing and report success.
PageLayout pageLayout = {};

const uint8_t* GreyTable(GreyOutput, int16_t) {
  static const uint8_t kEnd[] = {0x80};
  return kEnd;
}
void BuildGreyMap(int16_t, const uint8_t*) {}
int16_t SetupHalftoneLaser() {
  return 0;
}
int16_t SetupHalftoneDotMatrix() {
  return 0;
}
int16_t SetupHalftoneThinkJet() {
  return 0;
}
void FreeHalftone() {}
int16_t PrintEpson(void*, OutputFn) {
  return 0;
}
int16_t PrintLaserJet(void*, OutputFn) {
  return 0;
}
int16_t PrintThinkJet(void*, OutputFn) {
  return 0;
}
int16_t WriteTiff(void*, OutputFn) {
  return 0;
}
int16_t WritePcx(void*, OutputFn) {
  return 0;
}
int16_t PrintTextItem(void*, int16_t, int16_t, OutputFn) {
  return 0;
}
