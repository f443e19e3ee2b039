#include "script/image_commands.h"

char lastImageName[kImageNameSize] = "";
