#include "sdk/Device.h"

// Everything is inline; this file gives the folder's library something to build until the
// other stand-ins arrive.
