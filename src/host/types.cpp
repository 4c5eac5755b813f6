#include "host/types.h"
