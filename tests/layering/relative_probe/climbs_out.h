#pragma once
// Never built: the layering test's scan must find the include below, which reaches a header of another
// folder by climbing out of this one instead of through the include path.
#include "../../../app/session.h"
