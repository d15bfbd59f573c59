#include "host/controls/published.h"
// Registry implementation follows.
